// The named property lists of a document, a diagram or a diagram object in the dual model: the collection of one
// owner's lists, one list, and one named value in it.
#pragma once

#include "automation/objectmodel/model_dual.h"

namespace ledgrove {

class CPropertyList;
class CPropertyLists;
class CPropertyValue;

/// `COmPropertyLists`, linked to its container of lists.
class COmPropertyLists final : public OmClass<COmPropertyLists, IOmPropertyListsGlue<COmPropertyLists>, COmLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmPropertyLists); }

    std::int32_t GetCount() const;
    /// A text names a list exactly (IDE_OM_NO_OBJECT_FROM_HANDLER when none has it); a number is its position from
    /// 1 (IDE_OM_ITEM_NOT_FOUND).
    ComPtr<IOmPropertyList> GetItem(const VARIANT& index) const;
    /// IDE_OM_NAME_IN_USE for the name of a list; IDE_OM_BAD_ARGUMENT for an empty name, which no list can have.
    ComPtr<IOmPropertyList> Add(const std::string& name);
    bool Exists(const std::string& name) const;
    ComPtr<IUnknown> GetNewEnum() const;
    ComPtr<IOmApplication> GetApplication() const;
    /// The object, diagram or document that the lists belong to; the Application for lists of no owner.
    ComPtr<IDispatch> GetParent() const;

private:
    CPropertyLists& Native() const { return *static_cast<CPropertyLists*>(GetOwnerObject()); }
};

/// `COmPropertyList`, linked to its list: gone once the list is removed or its owner destroyed.
class COmPropertyList final : public OmClass<COmPropertyList, IOmPropertyListGlue<COmPropertyList>, COmLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmPropertyList); }

    std::int32_t GetCount() const;
    /// A text names a property exactly (IDE_OM_NO_SUCH_PROPERTY); a number is its position from 1
    /// (IDE_OM_ITEM_NOT_FOUND).
    ComPtr<IOmProperty> GetItem(const VARIANT& index) const;
    /// A new property with no value; IDE_OM_NAME_IN_USE for the name of one.
    ComPtr<IOmProperty> Add(const std::string& name);
    bool Exists(const std::string& name) const;
    std::string GetName() const;
    void DoDelete();
    ComPtr<IUnknown> GetNewEnum() const;
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmPropertyLists> GetParent() const;

private:
    CPropertyList& Native() const { return *static_cast<CPropertyList*>(GetOwnerObject()); }
};

/// `COmProperty`, linked to its entry and to the list that holds it.
class COmProperty final : public OmClass<COmProperty, IOmPropertyGlue<COmProperty>, COmLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmProperty); }

    Variant GetValue() const;
    /// A value that differs from the old one, or any object, tells the list's owner of the change.
    void SetValue(const VARIANT& value);
    ComPtr<IOmApplication> GetApplication() const;
    void DoDelete();
    ComPtr<IOmPropertyList> GetParent() const;
    std::string GetName() const;

private:
    CPropertyValue& Native() const { return *static_cast<CPropertyValue*>(GetOwnerObject()); }
};

HRESULT GetOmPropertyLists(CPropertyLists* lists, int version, IOmPropertyLists** result);
HRESULT GetOmPropertyList(CPropertyList* list, int version, IOmPropertyList** result);
HRESULT GetOmProperty(CPropertyValue* property, CPropertyList* list, int version, IOmProperty** result);

}  // namespace ledgrove
