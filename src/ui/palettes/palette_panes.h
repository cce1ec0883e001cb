// A document's palettes in the main window's gallery: their pages give way to those of the document that becomes
// active, the page that was current comes back with its document, and a document that closes takes its pages away.
#pragma once

namespace ledgrove {

class CGrovDoc;
struct PaletteName;

/// Shows or hides the gallery pages of the document's palettes. Hiding notes which of them was the gallery's current
/// page (in the document's selected palette, -1 for none); showing makes that page current again.
void ShowPalettePanes(CGrovDoc& document, bool show);
/// The active document changed: the previous one's pages give way to the next one's. Either may be null.
void OnActiveDocumentChanged(CGrovDoc* previous, CGrovDoc* next);
/// Hides the palette's page, unless the document in front lists it too, and takes the palette out of the document's
/// list; false when the list does not hold it.
bool RemoveDocumentPalette(CGrovDoc& document, const PaletteName& palette);
/// The document closes: every palette of it leaves its list and the gallery, and the gallery keeps its current page
/// when that stays.
void RemoveDocumentPalettes(CGrovDoc& document);

}  // namespace ledgrove
