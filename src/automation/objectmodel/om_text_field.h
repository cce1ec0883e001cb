// The fields inside a range of a text through the dual model, and one such field.
#pragma once

#include <cstdint>
#include <string>

#include "automation/objectmodel/om_text.h"

namespace ledgrove {

class CRichText;
class CShapeLabel;
class CTextField;
struct CTextFieldRef;

/// `COmTextFields`: the fields of a text whose characters lie from a first to a last position, both 0-based and
/// included, in the order of the text's field list and numbered from 1. New on every request.
class COmTextFields final : public OmClass<COmTextFields, IOmTextFieldsGlue<COmTextFields>, COmTextLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmTextFields); }

    void SetPositions(std::int32_t first, std::int32_t last) {
        m_first = first;
        m_last = last;
    }

    std::int32_t GetCount() const;
    /// E_FAIL for an index that is no number from 1 to the count.
    ComPtr<IOmTextField> GetItem(const VARIANT& index) const;
    ComPtr<IUnknown> GetNewEnum() const;
    ComPtr<IOmApplication> GetApplication() const;
    /// The range whose fields these are.
    ComPtr<IOmTextRange> GetParent() const;

private:
    /// The indexes in the text's whole field list of the fields inside the range.
    std::vector<int> CollectFields() const;

    std::int32_t m_first = 0;
    std::int32_t m_last = 0;
};

/// `COmTextField`: the field at an index of its text's field list, found again on every call, so that it addresses
/// whatever field has its index now; a label's field is the label's own. IDE_OM_TEXT_FIELD_GONE without one.
class COmTextField final : public OmClass<COmTextField, IOmTextFieldGlue<COmTextField>, COmTextLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmTextField); }

    void SetIndex(std::int32_t index) { m_index = index; }

    std::int32_t GetType() const;
    /// As the field shows now, for the object that owns its text.
    std::string GetText() const;
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmObject> GetParent() const;
    /// Takes the field and its characters out of the text, one undo step; E_FAIL for a label's field.
    bool Delete();
    /// The display format of a date or time field; IDE_OM_FIELD_NOT_KIND_4_TO_6 for another kind.
    std::int32_t GetFormat() const;
    /// Any value is stored, and the field's text computed again; one undo step.
    void SetFormat(std::int32_t format);
    /// The scheme of a shape-number field; IDE_OM_FIELD_NOT_KIND_4_TO_6 for another kind.
    ComPtr<IOmNumbering> GetNumbering() const;
    /// IDE_OM_FIELD_NOT_KIND_10 for a field that is no expression.
    std::string GetExpression() const;
    /// The template of a data field, in the document of the field's text; IDE_OM_FIELD_NOT_DATA for another kind.
    ComPtr<IOmFieldTemplate> GetFieldTemplate() const;

private:
    CShapeLabel* GetLabel() const;
    /// The text that holds the field, and the field; IDE_OM_TEXT_FIELD_GONE.
    CTextField& FindField(const CTextAreaRef& ref) const;
    /// The object that the field's text belongs to; for a label, the label's shape.
    CDiagramObject* GetFieldOwner() const;

    std::int32_t m_index = 0;
};

/// A new collection of the fields from `first` to `last` of a text of the owner; E_FAIL for another owner or model
/// version.
HRESULT GetOmTextFields(const CTextAreaRef& owner, int area, int first, int last, bool note, int version,
                        IOmTextFields** result);
/// A new wrapper of the field at `index` of the text's field list.
HRESULT GetOmTextField(const CTextAreaRef& owner, int area, int index, bool note, int version, IOmTextField** result);

}  // namespace ledgrove
