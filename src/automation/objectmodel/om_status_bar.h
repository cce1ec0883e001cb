// The main window's status bar, as a program reads and sets it.
#pragma once

#include <string>

#include "automation/objectmodel/model_dual.h"

namespace ledgrove {

/// `COmStatusBar`: no owner, no state. Without the editor's main frame there is no status bar: the texts are empty,
/// it is not visible, and the puts change nothing.
class COmStatusBar final : public OmClass<COmStatusBar, IOmStatusBarGlue<COmStatusBar>> {
public:
    static const GUID& GetClassId() { return __uuidof(OmStatusBar); }

    std::string GetText() const;
    /// Shows at once.
    void SetText(const std::string& text);
    bool GetVisible() const;
    void SetVisible(bool visible);
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmApplication> GetParent() const { return GetApplication(); }
};

HRESULT GetOmStatusBar(IOmStatusBar** result, int version);

}  // namespace ledgrove
