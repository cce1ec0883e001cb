// The property-list collection, the property list and the property.
#include "automation/objectmodel/om_property_list.h"

#include "automation/com/enumerator.h"
#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_diagram.h"
#include "automation/objectmodel/om_document.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_variants.h"
#include "core/model/properties/property_lists.h"
#include "core/ports/port.h"

namespace ledgrove {
namespace {

// Turns a failed HRESULT into an exception, so callers can return the wrapper without a check. The
// list must exist: callers test for null before they dereference it.
ComPtr<IOmPropertyList> ListWrapper(CPropertyList& list) {
    ComPtr<IOmPropertyList> wrapper;
    ThrowIfFailed(GetOmPropertyList(&list, kOmModelVersion, wrapper.Put()));
    return wrapper;
}

// Hands over the owning list along with the property, because the wrapper's DoDelete and GetParent
// reach the list through that second link.
ComPtr<IOmProperty> PropertyWrapper(CPropertyValue& property) {
    ComPtr<IOmProperty> wrapper;
    ThrowIfFailed(GetOmProperty(&property, &property.GetList(), kOmModelVersion, wrapper.Put()));
    return wrapper;
}

/// A name is a text of its own type, or a script's variable that holds one.
bool IsName(const VARIANT& index) {
    // Both forms of a text count, the string itself and a reference to one. Anything else is left
    // for the callers to try as a position.
    const VARIANT value = ArgumentValue(index);
    return value.vt == VT_BSTR || value.vt == (VT_BSTR | VT_BYREF);
}

}  // namespace

// Lists

std::int32_t COmPropertyLists::GetCount() const {
    return Native().GetCount();
}

ComPtr<IOmPropertyList> COmPropertyLists::GetItem(const VARIANT& index) const {
    CPropertyLists& lists = Native();
    // The name test comes before the number test, so a text made of digits is still a name: "2"
    // looks for a list called 2, while the number 2 asks for the second list.
    if (IsName(index)) {
        std::string name;
        VariantToCString(index, name);
        // An empty name is never looked up; it ends in the same error as an unknown one.
        CPropertyList* list = name.empty() ? nullptr : lists.FindList(name);
        if (!list)
            ThrowOmError(IDE_OM_NO_OBJECT_FROM_HANDLER);
        return ListWrapper(*list);
    }
    std::int32_t position = 0;
    // The position is passed on without a range check here, so a null from GetListAt is what marks
    // it as out of range. An index that is no number gives null as well.
    CPropertyList* list = VariantToLong(index, position) ? lists.GetListAt(position) : nullptr;
    if (!list)
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    return ListWrapper(*list);
}

ComPtr<IOmPropertyList> COmPropertyLists::Add(const std::string& name) {
    CPropertyLists& lists = Native();
    if (name.empty())
        ThrowOmError(IDE_OM_BAD_ARGUMENT, {1});
    // This check has to come before GetList below. FindList only looks, while GetList is the call
    // that brings the new list into being, so a name already in use must be refused first.
    if (lists.FindList(name))
        ThrowOmError(IDE_OM_NAME_IN_USE);
    return ListWrapper(*lists.GetList(name));
}

bool COmPropertyLists::Exists(const std::string& name) const {
    return !name.empty() && Native().FindList(name) != nullptr;
}

ComPtr<IUnknown> COmPropertyLists::GetNewEnum() const {
    // Goes through ListWrapper as GetItem does, so both ways of reaching a list use that list's
    // own wrapper cache.
    return MakeObjectEnumerator(Native().GetLists(), [&](CPropertyList& list) { return ListWrapper(list); });
}

ComPtr<IOmApplication> COmPropertyLists::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IDispatch> COmPropertyLists::GetParent() const {
    CPropertyLists& lists = Native();
    // The owners are tried in turn and the first that is there wins: object, then chart, then
    // document. Lists with none of the three fall through to the application at the end.
    if (CDiagramObject* object = lists.GetOwnerObject()) {
        ComPtr<IDispatch> wrapper = Port<WrapperPort>::Get().GetOmObject(*object);
        if (!wrapper)
            ThrowOmError(E_FAIL);
        return wrapper;
    }
    if (CChart* chart = lists.GetOwnerChart()) {
        ComPtr<IOmDiagram> diagram;
        ThrowIfFailed(GetOmDiagram(chart, kOmModelVersion, diagram.Put()));
        return diagram;
    }
    if (CGrovDoc* document = lists.GetOwnerDocument()) {
        ComPtr<IOmDocument> wrapper;
        ThrowIfFailed(GetOmDocument(document, kOmModelVersion, wrapper.Put()));
        return wrapper;
    }
    return ComPtr<IDispatch>{GetOmApplicationInterface().Get()};
}

// List

std::int32_t COmPropertyList::GetCount() const {
    return Native().GetCount();
}

ComPtr<IOmProperty> COmPropertyList::GetItem(const VARIANT& index) const {
    CPropertyList& list = Native();
    if (IsName(index)) {
        std::string name;
        VariantToCString(index, name);
        // Unlike a list's name, an empty property name is not singled out here; it is looked up
        // like any other.
        CPropertyValue* property = list.FindProperty(name);
        if (!property)
            ThrowOmError(IDE_OM_NO_SUCH_PROPERTY);
        return PropertyWrapper(*property);
    }
    std::int32_t position = 0;
    CPropertyValue* property = VariantToLong(index, position) ? list.GetPropertyAt(position) : nullptr;
    if (!property)
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    return PropertyWrapper(*property);
}

ComPtr<IOmProperty> COmPropertyList::Add(const std::string& name) {
    CPropertyList& list = Native();
    if (list.FindProperty(name))
        ThrowOmError(IDE_OM_NAME_IN_USE);
    // Storing an empty value is what creates the entry. SetValue's result is not used, so the
    // entry is looked up again by name to get something to wrap, and E_FAIL answers when it is not
    // there.
    list.SetValue(name, Variant{});
    CPropertyValue* added = list.FindProperty(name);
    if (!added)
        ThrowOmError(E_FAIL);
    return PropertyWrapper(*added);
}

bool COmPropertyList::Exists(const std::string& name) const {
    return Native().FindProperty(name) != nullptr;
}

std::string COmPropertyList::GetName() const {
    return std::string{Native().GetName()};
}

// RemoveList gets a copy of the name, which lives until the call returns, so the removal does not
// depend on text inside the list that it destroys. Native() must not be used after that call.
void COmPropertyList::DoDelete() {
    CPropertyList& list = Native();
    // Destroys the list, and so unlinks this wrapper.
    list.GetOwner().RemoveList(std::string{list.GetName()});
}

ComPtr<IUnknown> COmPropertyList::GetNewEnum() const {
    return MakeObjectEnumerator(Native().GetProperties(),
                                [&](CPropertyValue& property) { return PropertyWrapper(property); });
}

ComPtr<IOmApplication> COmPropertyList::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmPropertyLists> COmPropertyList::GetParent() const {
    ComPtr<IOmPropertyLists> lists;
    ThrowIfFailed(GetOmPropertyLists(&Native().GetOwner(), kOmModelVersion, lists.Put()));
    return lists;
}

// Property

Variant COmProperty::GetValue() const {
    return Variant{Native().GetValue()};
}

void COmProperty::SetValue(const VARIANT& value) {
    Native().Set(value);
}

ComPtr<IOmApplication> COmProperty::GetApplication() const {
    return GetOmApplicationInterface();
}

void COmProperty::DoDelete() {
    // Link 1 is the list that GetOmProperty passes as the extra link, after the property itself.
    // The cast is unchecked, so the order of the links there and the index here and in GetParent
    // must change together.
    auto* list = static_cast<CPropertyList*>(GetLinkedObject(1));
    if (!list)
        ThrowOmError(E_UNEXPECTED);
    // Destroys the entry, and so unlinks this wrapper.
    list->RemoveProperty(std::string{Native().GetName()});
}

ComPtr<IOmPropertyList> COmProperty::GetParent() const {
    auto* list = static_cast<CPropertyList*>(GetLinkedObject(1));
    if (!list)
        ThrowOmError(E_UNEXPECTED);
    return ListWrapper(*list);
}

std::string COmProperty::GetName() const {
    return std::string{Native().GetName()};
}

HRESULT GetOmPropertyLists(CPropertyLists* lists, int version, IOmPropertyLists** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    return GetCachedOm<COmPropertyLists>(result, {lists, lists ? &lists->GetWrapperCache() : nullptr});
}

HRESULT GetOmPropertyList(CPropertyList* list, int version, IOmPropertyList** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    return GetCachedOm<COmPropertyList>(result, {list, list ? &list->GetWrapperCache() : nullptr});
}

HRESULT GetOmProperty(CPropertyValue* property, CPropertyList* list, int version, IOmProperty** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    // The property is the wrapper's main link, which Native() reads, and its cache is the one
    // used. The list follows as link 1. A null property or list is passed on with a null cache, so
    // neither is dereferenced here.
    return GetCachedOm<COmProperty>(result, {property, property ? &property->GetWrapperCache() : nullptr},
                                    {{list, list ? &list->GetWrapperCache() : nullptr}});
}

}  // namespace ledgrove
