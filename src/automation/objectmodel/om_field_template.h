// The data field definitions of a document in the dual model: the collection, and one field's template.
#pragma once

#include <cstdint>
#include <string>

#include "automation/objectmodel/model_dual.h"
#include "core/data/fields/field_id.h"
#include "core/data/values/field_type.h"

namespace ledgrove {

class CGrovDoc;
struct FieldTemplate;

/// The model's type numbers: 0 text, 1 duration, 2 date, 3 currency, 4 percent, 5 number; 5 for no family.
std::int32_t FieldTypeNumberOf(FieldFamily family);
/// The family of a type number 0-5; no family for any other.
FieldFamily FamilyOfFieldTypeNumber(std::int32_t number);

/// `COmFieldTemplates`, linked to the document, one wrapper a document: its templates in the order of its table,
/// hidden ones among them.
class COmFieldTemplates final
    : public OmClass<COmFieldTemplates, IOmFieldTemplatesGlue<COmFieldTemplates>, COmLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmFieldTemplates); }

    /// A new visible field of the type's family (a number for a type outside 0-5), summed; a name longer than a field
    /// holds is cut. A field of that name and family, or a text field's name that any field has, stays alone and
    /// succeeds; E_FAIL when the table is full. Not undoable.
    void Add(const std::string& name, std::int32_t type);
    std::int32_t GetCount() const;
    /// By name without regard to case, or by position from 1; IDE_OM_ITEM_NOT_FOUND otherwise.
    ComPtr<IOmFieldTemplate> GetItem(const VARIANT& index) const;
    ComPtr<IUnknown> GetNewEnum() const;
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmDocument> GetParent() const;

private:
    CGrovDoc& Native() const { return *static_cast<CGrovDoc*>(GetOwnerObject()); }
};

/// `COmFieldTemplate`, linked to the document; it keeps the field's id and finds the template afresh on every call.
/// Once the template is gone its readers answer as for an empty template. New on every request. None of its changes
/// is undoable: each converts and shows again the values of every diagram of the document.
class COmFieldTemplate final : public OmClass<COmFieldTemplate, IOmFieldTemplateGlue<COmFieldTemplate>, COmLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmFieldTemplate); }

    /// Removes the template and every object's value of the field; the wrapper then stands for no template.
    void DoDelete();
    /// The field accumulated over the objects of the document's current diagram: its base value.
    double GetAccumulation() const;
    /// 0-8; the methods of a field's family are the value engine's.
    std::int32_t GetAccumulationMethod() const;
    /// IDE_OM_BAD_FIELD_SETTING outside 0-8; E_UNEXPECTED when the template is gone.
    void SetAccumulationMethod(std::int32_t method);
    /// 0-34, one a type code in the order of the codes: 0 text, 1-17 durations, 18-22 dates, 23-26 currencies,
    /// 27-28 percentages, 29-34 numbers.
    std::int32_t GetFormat() const;
    /// IDE_OM_FIELD_FORMAT_REFUSED outside 0-34, for a template that is gone, and for a change that would give two
    /// fields of one family one name.
    void SetFormat(std::int32_t format);
    bool GetHidden() const;
    void SetHidden(bool hidden);
    std::string GetName() const;
    /// IDE_OM_NO_OBJECT_FROM_HANDLER for an empty name; IDE_OM_FIELD_NAME_REFUSED for a template that is gone or a
    /// name that a field of the same family has.
    void SetName(const std::string& name);
    std::int32_t GetType() const;
    /// The family's first format; IDE_OM_BAD_FIELD_TYPE outside 0-5, for a template that is gone and for a clash.
    void SetType(std::int32_t type);
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmFieldTemplates> GetParent() const;

private:
    CGrovDoc& Native() const { return *static_cast<CGrovDoc*>(GetOwnerObject()); }
    const FieldTemplate* FindField() const;

    friend HRESULT GetOmFieldTemplate(CGrovDoc*, FieldId, int, IOmFieldTemplate**);

    FieldId m_id = kNoFieldId;
};

/// A new template object of the document's field on every call; it exists also when the field does not.
HRESULT GetOmFieldTemplate(CGrovDoc* document, FieldId id, int version, IOmFieldTemplate** result);
HRESULT GetOmFieldTemplates(CGrovDoc* document, int version, IOmFieldTemplates** result);

}  // namespace ledgrove
