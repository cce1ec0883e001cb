// The names of the installed screen fonts, as a collection that a program reads.
#pragma once

#include <string>

#include "automation/objectmodel/model_dual.h"

namespace ledgrove {

/// `COmFontNames`: no owner, no state; it reads the screen font list on every call.
class COmFontNames final : public OmClass<COmFontNames, IOmFontNamesGlue<COmFontNames>> {
public:
    static const GUID& GetClassId() { return __uuidof(OmFontNames); }

    std::int32_t GetCount() const;
    /// From 1; 0x80050600 for an index that is no number or lies outside.
    std::string GetItem(const VARIANT& index) const;
    /// The names as they are now, in the order of `Item`.
    ComPtr<IUnknown> GetNewEnum() const;
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmApplication> GetParent() const { return GetApplication(); }
};

HRESULT GetOmFontNames(IOmFontNames** result, int version);

}  // namespace ledgrove
