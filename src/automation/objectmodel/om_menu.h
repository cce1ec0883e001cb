// The menu definitions of the command table in the dual model: their collection, and one definition.
#pragma once

#include "automation/objectmodel/model_dual.h"

namespace ledgrove {

class CBarDef;

/// `COmMenus`: the command table's definitions in their order; no owner.
class COmMenus final : public OmClass<COmMenus, IOmMenusGlue<COmMenus>> {
public:
    static const GUID& GetClassId() { return __uuidof(OmMenus); }

    /// A new named definition at the end; a name in use is no failure.
    ComPtr<IOmMenu> Add(const std::string& name);
    std::int32_t GetCount() const;
    /// By position from 1 only; E_FAIL for anything else.
    ComPtr<IOmMenu> GetItem(const VARIANT& index) const;
    ComPtr<IUnknown> GetNewEnum() const;
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmApplication> GetParent() const { return GetApplication(); }
    /// Exact and case-sensitive; null when no definition has the name.
    ComPtr<IOmMenu> Find(const std::string& name) const;
};

/// `COmMenu`: one definition; E_UNEXPECTED once it has left the command table.
class COmMenu final : public OmClass<COmMenu, IOmMenuGlue<COmMenu>, COmLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmMenu); }

    bool GetBuiltIn() const;
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmApplication> GetParent() const { return GetApplication(); }
    std::string GetName() const;
    /// A built-in definition keeps its name.
    void SetName(const std::string& name);
    ComPtr<IOmCommandBarItems> GetItems() const;
    /// IDE_OM_MENU_NOT_REMOVABLE for a built-in definition.
    void DoDelete();

private:
    CBarDef& Definition() const;
};

HRESULT GetOmMenus(int version, IOmMenus** result);
HRESULT GetOmMenu(CBarDef* definition, int version, IOmMenu** result);

}  // namespace ledgrove
