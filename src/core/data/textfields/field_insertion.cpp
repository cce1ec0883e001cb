// Inserts fields into objects' texts, with or without an undo step.
#include "core/data/textfields/field_insertion.h"

#include "core/model/undo/transactions.h"
#include "core/text/model/rich_text.h"
#include "resources/data_ids.h"

namespace ledgrove {
namespace {

// Puts a field into the text of one area of an object, either directly or inside an object
// transaction. The field is handed to the text only after the checks have passed, so a refusal
// destroys it and leaves the text without it.
CTextField* InsertTextField(CRichText& text, std::unique_ptr<CTextField> field, TextUndo undo) {
    const CTextFieldRef* inserted = text.InsertField(std::move(field), undo);
    return inserted ? &AsTextField(*inserted->field) : nullptr;
}

}  // namespace

CTextField* InsertFieldIntoObject(CDiagramObject& object, int area, std::unique_ptr<CTextField> field, bool undoable) {
    CRichText* text = field && area >= 0 ? object.GetTextArea(area) : nullptr;
    if (!text)
        return nullptr;
    text->SetOwner(&object);
    // The transaction is built on the chart, so an object outside a chart gets its field without
    // an undo step even if one was asked for.
    if (!undoable || !object.GetChart())
        return InsertTextField(*text, std::move(field), TextUndo::Skip);

    CObjectTransaction edit{*object.GetChart(), IDS_UNDO_INSERT_FIELD, CObjectSet{object}};
    if (!edit.Begin())
        return nullptr;
    CTextField* inserted = InsertTextField(*text, std::move(field), TextUndo::Record);
    // End also runs when the insertion gave null, so a begun transaction does not stay open.
    edit.End();
    return inserted;
}

CTextField* CreateAndInsertField(CDiagramObject& object, int area, TextFieldKind kind, std::int32_t parameter,
                                 std::uint32_t tag, bool undoable) {
    return InsertFieldIntoObject(object, area, CreateTextField(kind, parameter, tag), undoable);
}

}  // namespace ledgrove
