// Inserts a text field into the text of a diagram object.
#pragma once

#include "core/data/textfields/text_field.h"

namespace ledgrove {

/// Inserts at the caret of the area's text, as an undo step of its own if asked. Answers the field, which the text now
/// owns, or null when there is no field, the area has no text or the edit cannot begin.
CTextField* InsertFieldIntoObject(CDiagramObject& object, int area, std::unique_ptr<CTextField> field, bool undoable);

CTextField* CreateAndInsertField(CDiagramObject& object, int area, TextFieldKind kind, std::int32_t parameter,
                                 std::uint32_t tag, bool undoable);

}  // namespace ledgrove
