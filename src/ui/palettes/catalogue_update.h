// The shapes of a library brought up to date from the media catalogue: each class that carries a script is looked up
// by its identifier, and a catalogue item that is newer than the class's script replaces the class's content.
#pragma once

namespace ledgrove {

class CShapeClassList;

/// The number of newer items found. Interactively, the user is told when there are none and asked before any class
/// changes; a changed class is marked so that the Shape Library has its shapes follow.
int UpdateShapeClassesFromCatalogue(CShapeClassList& library, bool interactive);

}  // namespace ledgrove
