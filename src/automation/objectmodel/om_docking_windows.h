// The docking and tool windows of the main window that a program may reach.
#pragma once

#include <vector>

#include "automation/objectmodel/model_dual.h"

namespace ledgrove {

/// `COmDockingWindows`: no owner. Each member lists the windows anew, so the numbering follows the windows as they
/// open and close.
class COmDockingWindows final : public OmClass<COmDockingWindows, IOmDockingWindowsGlue<COmDockingWindows>> {
public:
    static const GUID& GetClassId() { return __uuidof(OmDockingWindows); }

    std::int32_t GetCount();
    /// By position from 1 in the list as it is now; IDE_OM_ITEM_NOT_FOUND otherwise.
    ComPtr<IOmDockingWindow> GetItem(const VARIANT& index);
    ComPtr<IUnknown> GetNewEnum();
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmApplication> GetParent() const { return GetApplication(); }

private:
    void Refresh();

    std::vector<HWND> m_windows;
};

HRESULT GetOmDockingWindows(IOmDockingWindows** result, int version);

}  // namespace ledgrove
