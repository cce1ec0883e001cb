// Making changes to labels undoable. Each is called before the change, and does nothing outside a transaction.
#pragma once

namespace ledgrove {

class CShapeLabel;
class CShapeLabelList;
class CUndoManager;

void RecordLabelChange(const CShapeLabel& label);
void RecordLabelRemoval(const CShapeLabel& label);
/// For a label that is about to be appended.
void RecordLabelAddition(CShapeLabelList& list);
/// For a list without a host, such as a chart's default labels, that is about to be changed as a whole.
void RecordLabelListChange(CUndoManager& undo, CShapeLabelList& list);

}  // namespace ledgrove
