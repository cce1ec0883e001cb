// The Shapes bar: the buttons of a shape library's shown entries in the Shapes item of a bar, and those of its other
// entries in the main window's bar of the same name, which drops down from that item.
#pragma once

namespace ledgrove {

class CCmdUI;
class CGrovDoc;
class CShapeClassList;

/// The update of the Shapes command from a bar item: the item and the main window's Shapes bar are brought to the
/// library's entries; an update from anything else changes nothing.
void UpdateShapesButtons(CCmdUI& ui, CShapeClassList& library);

/// Draws the pictures of the buttons of every library of the document again.
void UpdateShapesBarImages(CGrovDoc& document);

}  // namespace ledgrove
