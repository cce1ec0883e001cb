// The loaded extensions' projects in the dual model.
#pragma once

#include "automation/objectmodel/model_dual.h"

namespace ledgrove {

/// `COmExtensions`: the extension projects that the macro host holds, in the order they were loaded; no owner.
class COmExtensions final : public OmClass<COmExtensions, IOmExtensionsGlue<COmExtensions>> {
public:
    static const GUID& GetClassId() { return __uuidof(OmExtensions); }

    /// 0 while no macro host runs.
    std::int32_t GetCount() const;
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmApplication> GetParent() const { return GetApplication(); }
};

HRESULT GetOmExtensions(int version, IOmExtensions** result);

}  // namespace ledgrove
