// Making changes to labels undoable. Each is called before the change, and does nothing outside a transaction.
#pragma once

namespace ledgrove {

class CShapeLabel;
class CShapeLabelList;

void RecordLabelChange(const CShapeLabel& label);
void RecordLabelRemoval(const CShapeLabel& label);
/// For a label that is about to be appended.
void RecordLabelAddition(CShapeLabelList& list);

}  // namespace ledgrove
