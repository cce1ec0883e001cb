// The menu definitions collection and one definition.
#include "automation/objectmodel/om_menu.h"

#include <algorithm>

#include "automation/com/enumerator.h"
#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_command_bar_item.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_variants.h"
#include "ui/bars/command_bar_refs.h"
#include "ui/common/command_table.h"

namespace ledgrove {
namespace {

// Shows the command table's bar definitions to scripts as a collection of menu objects.
// Definitions() returns the table's own vector by reference, so adding and deleting here change
// the table itself. A menu object holds only the address of its definition and is not told when
// that definition is destroyed. COmMenu::Definition() therefore looks the address up in the table
// before a member uses it.
std::vector<std::unique_ptr<CBarDef>>& Definitions() {
    return CCommandTable::Get().GetDefaultBars();
}

ComPtr<IOmMenu> MenuWrapper(CBarDef& definition) {
    ComPtr<IOmMenu> wrapper;
    // The definition comes by reference, so the null case of GetOmMenu cannot arise here; other
    // failures become exceptions.
    ThrowIfFailed(GetOmMenu(&definition, kOmModelVersion, wrapper.Put()));
    return wrapper;
}

}  // namespace

// Menus

ComPtr<IOmMenu> COmMenus::Add(const std::string& name) {
    // The vector owns the definition through a unique_ptr. When it grows, only the pointers move,
    // so the addresses held by existing menu objects stay valid.
    Definitions().push_back(std::make_unique<CNamedBarDef>(name));
    return MenuWrapper(*Definitions().back());
}

std::int32_t COmMenus::GetCount() const {
    return static_cast<std::int32_t>(Definitions().size());
}

ComPtr<IOmMenu> COmMenus::GetItem(const VARIANT& index) const {
    std::int32_t number = 0;
    // The menus set no error information.
    if (!VariantToLong(index, number) || number < 1 || number > GetCount())
        ThrowOmResultOnly(E_FAIL);
    // Positions start at 1: with three definitions, 3 reads element 2, while 0 and 4 were refused
    // above.
    return MenuWrapper(*Definitions()[static_cast<std::size_t>(number - 1)]);
}

ComPtr<IUnknown> COmMenus::GetNewEnum() const {
    return MakeObjectEnumerator(Definitions(), [&](const auto& definition) { return MenuWrapper(*definition); });
}

ComPtr<IOmApplication> COmMenus::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmMenu> COmMenus::Find(const std::string& name) const {
    // Add allows a name twice, so the first match in table order is the one answered.
    for (const auto& definition : Definitions()) {
        if (definition->GetName() == name)
            return MenuWrapper(*definition);
    }
    return nullptr;
}

// Menu

CBarDef& COmMenu::Definition() const {
    auto* definition = static_cast<CBarDef*>(GetOwnerObject());
    // The address is checked before anything reads through it, because another menu object may
    // have deleted the definition and left this pointer dangling.
    if (!IsBarDefListed(definition))
        ThrowOmError(E_UNEXPECTED);
    return *definition;
}

bool COmMenu::GetBuiltIn() const {
    return Definition().IsBuiltIn();
}

ComPtr<IOmApplication> COmMenu::GetApplication() const {
    return GetOmApplicationInterface();
}

std::string COmMenu::GetName() const {
    return Definition().GetName();
}

void COmMenu::SetName(const std::string& name) {
    Definition().SetName(name);
}

ComPtr<IOmCommandBarItems> COmMenu::GetItems() const {
    ComPtr<IOmCommandBarItems> items;
    // The items object takes ownership of the bar reference, which is made anew for each request.
    ThrowIfFailed(GetOmCommandBarItems(std::make_unique<CBarRef>(CCommandGroupRef{}, Definition()), kOmModelVersion,
                                       items.Put()));
    return items;
}

void COmMenu::DoDelete() {
    // Definition() throws when the entry has already left the table, so a second delete through
    // any menu object ends here.
    CBarDef& definition = Definition();
    if (definition.IsBuiltIn())
        ThrowOmError(IDE_OM_MENU_NOT_REMOVABLE);
    // The match is by address, as names may repeat. Erasing destroys the definition, so
    // `definition` must not be used after this line; other menu objects for it find out at their
    // next call to Definition().
    std::erase_if(Definitions(), [&](const auto& listed) { return listed.get() == &definition; });
}

// Accessors

HRESULT GetOmMenus(int version, IOmMenus** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    return CreateOmObject<COmMenus>(result);
}

HRESULT GetOmMenu(CBarDef* definition, int version, IOmMenu** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    if (!definition)
        return E_INVALIDARG;
    // The definition keeps no wrappers: the menu object asks the command table whether it is still there.
    return MakeOm<COmMenu>(result, {definition, nullptr});
}

}  // namespace ledgrove
