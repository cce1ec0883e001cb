// The text fields collection and one text field.
#include "automation/objectmodel/om_text_field.h"

#include <algorithm>

#include "automation/com/enumerator.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_diagram_object.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_field_template.h"
#include "automation/objectmodel/om_numbering.h"
#include "automation/objectmodel/om_text_range.h"
#include "automation/objectmodel/om_variants.h"
#include "core/data/textfields/expression_field.h"
#include "core/data/textfields/standard_fields.h"
#include "core/data/textfields/text_field.h"
#include "core/model/labels/label_undo.h"
#include "core/model/labels/shape_label.h"
#include "core/text/areas/text_area_ref.h"
#include "core/text/model/rich_text.h"
#include "resources/data_ids.h"
#include "resources/object_model_ids.h"

namespace ledgrove {
namespace {

// Lets automation clients reach the fields inside a text range, as a collection and one by one, by
// their index in the text's field array. COmTextFields stores the range's positions and scans the
// array again for a count, a lookup or an enumeration, so its numbering follows the text as it
// stands. COmTextField stores one array index that FindField resolves on use, except under a shape
// label, where the label's own field is taken. Members that suit certain kinds of field test the
// kind first and throw for the others; IsDateKind is that test for the format.
bool IsDateKind(TextFieldKind kind) {
    return kind == TextFieldKind::CurrentDate || kind == TextFieldKind::CreationDate || kind == TextFieldKind::SaveDate;
}

}  // namespace

// COmTextFields

std::vector<int> COmTextFields::CollectFields() const {
    const CTextAreaRef ref = MakeRef();
    const CRichText* text = FindText(ref);
    std::vector<int> inside;
    // An owner without text gives an empty list, so the count is 0 and GetItem refuses any number.
    if (!text)
        return inside;
    const CTextFieldArray& fields = text->GetFields();
    for (int index = 0; index < fields.GetCount(); ++index) {
        // The last position is included, so a field may end right after it.
        const TextRange& range = fields[index].range;
        // With m_first 5 and m_last 9, a field with first 7 and end 10 is inside, since 10 <= 9 +
        // 1; one that starts at 4 or ends at 11 is left out, even though it overlaps. The sum is
        // made in 64 bits because m_last + 1 would overflow an int at its largest value.
        if (range.first >= m_first && range.end <= std::int64_t{m_last} + 1)
            inside.push_back(index);
    }
    return inside;
}

std::int32_t COmTextFields::GetCount() const {
    return static_cast<std::int32_t>(CollectFields().size());
}

ComPtr<IOmTextField> COmTextFields::GetItem(const VARIANT& index) const {
    std::int32_t number = 0;
    VariantToLong(index, number);
    const std::vector<int> inside = CollectFields();
    // An index that names no field of the range is refused without error information.
    if (number < 1 || number > static_cast<std::int32_t>(inside.size()))
        ThrowOmResultOnly(E_FAIL);
    ComPtr<IOmTextField> field;
    // Turns the client's number within the range into an index of the whole text's array. If
    // `inside` holds 2 and 4, number 2 reads inside[1] and the wrapper gets index 4.
    ThrowIfFailed(GetOmTextField(MakeRef(), GetAddress().area, inside[static_cast<std::size_t>(number - 1)],
                                 GetAddress().note, kOmModelVersion, field.Put()));
    return field;
}

ComPtr<IUnknown> COmTextFields::GetNewEnum() const {
    const CTextAreaRef ref = MakeRef();
    // The list of indexes is fixed by this call, so a field inserted later does not join the
    // enumeration. The callback borrows the local ref and must not be called after the method
    // returns.
    return MakeObjectEnumerator(CollectFields(), [&](const int index) {
        ComPtr<IOmTextField> field;
        ThrowIfFailed(GetOmTextField(ref, GetAddress().area, index, GetAddress().note, kOmModelVersion, field.Put()));
        return field;
    });
}

ComPtr<IOmApplication> COmTextFields::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmTextRange> COmTextFields::GetParent() const {
    ComPtr<IOmTextRange> range;
    // The range is made from the stored positions, as the collection keeps no pointer to the range
    // it came from.
    ThrowIfFailed(
        GetOmTextRange(MakeRef(), GetAddress().area, m_first, m_last, GetAddress().note, kOmModelVersion, range.Put()));
    return range;
}

HRESULT GetOmTextFields(const CTextAreaRef& owner, int area, int first, int last, bool note, int version,
                        IOmTextFields** result) {
    // The positions are no part of the address, so the callback sets them on the new wrapper.
    return MakeOmText<COmTextFields>(owner, {.area = area, .note = note}, version, result,
                                     [&](COmTextFields& made) { made.SetPositions(first, last); });
}

// COmTextField

CShapeLabel* COmTextField::GetLabel() const {
    // The owner's tag must be tested before the cast, as static_cast does not check the object's
    // type at run time.
    return GetAddress().owner == OmTextOwner::Label ? static_cast<CShapeLabel*>(GetOwnerObject()) : nullptr;
}

CTextField& COmTextField::FindField(const CTextAreaRef& ref) const {
    // A label has one field of its own, so m_index plays no part on this path.
    if (const CShapeLabel* label = GetLabel()) {
        if (!label->GetField())
            ThrowOmError(IDE_OM_TEXT_FIELD_GONE);
        return *label->GetField();
    }
    CRichText* text = FindText(ref);
    // The index is tested on each lookup because edits can shrink the array. It is not tied to one
    // field: when field 0 is deleted, a wrapper with index 2 addresses what was field 3.
    if (!text || m_index < 0 || m_index >= text->GetFields().GetCount())
        ThrowOmError(IDE_OM_TEXT_FIELD_GONE);
    return AsTextField(*text->GetFields()[m_index].field);
}

CDiagramObject* COmTextField::GetFieldOwner() const {
    // A label's field belongs to the object that carries the label, and GetText evaluates it for
    // that object.
    if (const CShapeLabel* label = GetLabel())
        return label->GetHost();
    return GetOwningObject();
}

std::int32_t COmTextField::GetType() const {
    return static_cast<std::int32_t>(FindField(MakeRef()).GetKind());
}

std::string COmTextField::GetText() const {
    return FindField(MakeRef()).GetText(GetFieldOwner());
}

ComPtr<IOmApplication> COmTextField::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmObject> COmTextField::GetParent() const {
    ComPtr<IOmObject> object;
    if (CDiagramObject* owner = GetFieldOwner())
        ThrowIfFailed(GetOmObject(owner, kOmModelVersion, object.Put()));
    else
        ThrowIfFailed(MakeOm<COmObject>(object.Put(), {}));
    return object;
}

bool COmTextField::Delete() {
    // A label's field is the label's whole text: it is refused without error information.
    if (GetLabel())
        ThrowOmResultOnly(E_FAIL);
    CTextAreaRef ref = MakeRef();
    // Called for its exception: it proves that the text exists and that m_index is in range, which
    // the unchecked array access below relies on.
    FindField(ref);
    CRichText& text = COmTextLinkBase::GetText(ref);
    // A copy, because the deletion also removes the entry that holds the range, and a reference to
    // it would dangle.
    const TextRange range = text.GetFields()[m_index].range;
    if (!BeginChange(ref, IDS_UNDO_INSERT_FIELD))
        return false;
    // The field's entry goes with its characters.
    const bool deleted = text.DeleteChars(range);
    // Runs whether or not characters were deleted, so the opened change is closed either way.
    EndChange(ref, &text);
    return deleted;
}

std::int32_t COmTextField::GetFormat() const {
    const CTextField& field = FindField(MakeRef());
    if (!IsDateKind(field.GetKind()))
        ThrowOmError(IDE_OM_FIELD_NOT_KIND_4_TO_6);
    return field.GetParameter();
}

void COmTextField::SetFormat(std::int32_t format) {
    CTextAreaRef ref = MakeRef();
    if (!IsDateKind(FindField(ref).GetKind()))
        ThrowOmError(IDE_OM_FIELD_NOT_KIND_4_TO_6);
    if (CShapeLabel* label = GetLabel()) {
        // A label takes its own route: the change is opened on the ref itself and the label's
        // state is recorded before the format is set. The link base's BeginChange and EndChange
        // below serve fields that sit in a rich text.
        if (!ref.BeginChange(IDS_UNDO_INSERT_FIELD))
            return;
        RecordLabelChange(*label);
        FindField(ref).SetFormat(format);
        ref.CommitChange();
        return;
    }
    if (!BeginChange(ref, IDS_UNDO_INSERT_FIELD))
        return;
    // The field is looked up again now that the change is open, so no reference from before is
    // carried across its start.
    FindField(ref).SetFormat(format);
    // The text that holds the field, the note's among them, shows the new format at once.
    CRichText& text = COmTextLinkBase::GetText(ref);
    text.RefreshField(m_index);
    EndChange(ref, &text);
}

ComPtr<IOmNumbering> COmTextField::GetNumbering() const {
    const CTextField& field = FindField(MakeRef());
    if (field.GetKind() != TextFieldKind::ShapeNumber)
        ThrowOmError(IDE_OM_FIELD_NOT_KIND_4_TO_6);
    ComPtr<IOmNumbering> numbering;
    // The numbering is addressed by area, field index and note flag, and is not handed the field
    // found above.
    ThrowIfFailed(
        GetOmNumbering(MakeRef(), GetAddress().area, m_index, GetAddress().note, kOmModelVersion, numbering.Put()));
    return numbering;
}

std::string COmTextField::GetExpression() const {
    const CTextField& field = FindField(MakeRef());
    if (field.GetKind() != TextFieldKind::Expression)
        ThrowOmError(IDE_OM_FIELD_NOT_KIND_10);
    // The kind test above is what makes this cast valid, as static_cast checks nothing at run
    // time. GetFieldTemplate relies on its DataValue test in the same way.
    return static_cast<const CExpressionTextField&>(field).GetExpression();
}

ComPtr<IOmFieldTemplate> COmTextField::GetFieldTemplate() const {
    const CTextAreaRef ref = MakeRef();
    const CTextField& field = FindField(ref);
    if (field.GetKind() != TextFieldKind::DataValue)
        ThrowOmError(IDE_OM_FIELD_NOT_DATA);
    ComPtr<IOmFieldTemplate> fieldTemplate;
    // The field holds just an id, so the template is requested from the ref's document by that id.
    ThrowIfFailed(GetOmFieldTemplate(ref.GetDocument(), static_cast<const CDataTextField&>(field).GetFieldId(),
                                     kOmModelVersion, fieldTemplate.Put()));
    return fieldTemplate;
}

HRESULT GetOmTextField(const CTextAreaRef& owner, int area, int index, bool note, int version, IOmTextField** result) {
    // The index is stored without a test here; FindField refuses one out of range when the wrapper
    // is used.
    return MakeOmText<COmTextField>(owner, {.area = area, .note = note}, version, result,
                                    [&](COmTextField& made) { made.SetIndex(index); });
}

}  // namespace ledgrove
