// The gallery pages of a document's palettes, shown and hidden as documents come and go.
#include "ui/palettes/palette_panes.h"

#include "core/document/grov_doc.h"
#include "ui/palettes/gallery_bar.h"
#include "ui/palettes/palette_host.h"

namespace ledgrove {
namespace {

/// The main window's gallery; null without one.
CGalleryWnd* MainGallery() {
    const CShapePaletteHost* host = GetMainPaletteHost();
    CGalleryBar* bar = host ? host->GetGalleryBar() : nullptr;
    return bar && bar->GetGallery().IsWindow() ? &bar->GetGallery() : nullptr;
}

/// The page of the listed palette; null while the palette is not open.
HWND PaneOf(const PaletteName& palette) {
    const CShapePaletteHost* host = GetMainPaletteHost();
    const CShapePalette* open = host ? host->FindPaletteByNames(palette.subject, palette.collection) : nullptr;
    return open ? open->GetWindowHandle() : nullptr;
}

/// Whether another document, the one in front, lists the palette too, so that its page stays in sight.
bool ListedInFront(const CGrovDoc& leaving, const PaletteName& palette) {
    const CGrovDoc* front = GetActiveDocument();
    return front && front != &leaving && std::ranges::count(front->GetPalettes(), palette) > 0;
}

}  // namespace

void ShowPalettePanes(CGrovDoc& document, bool show) {
    CGalleryWnd* gallery = MainGallery();
    if (!gallery)
        return;
    std::int32_t& selected = document.GetOptions().selectedPalette;
    const HWND current = gallery->GetCurrentPage();
    if (!show)
        selected = -1;
    const std::vector<PaletteName> palettes = document.GetPalettes();
    for (std::size_t index = 0; index < palettes.size(); ++index) {
        const HWND pane = PaneOf(palettes[index]);
        if (!pane)
            continue;
        if (!show && pane == current)
            selected = static_cast<std::int32_t>(index);
        gallery->ShowPane(pane, show);
        if (show && static_cast<std::int32_t>(index) == selected)
            gallery->SetCurSel(pane);
    }
}

void OnActiveDocumentChanged(CGrovDoc* previous, CGrovDoc* next) {
    if (previous == next || !next)
        return;
    if (previous)
        ShowPalettePanes(*previous, false);
    ShowPalettePanes(*next, true);
}

bool RemoveDocumentPalette(CGrovDoc& document, const PaletteName& palette) {
    if (std::ranges::count(document.GetPalettes(), palette) == 0)
        return false;
    if (CGalleryWnd* gallery = MainGallery(); gallery && !ListedInFront(document, palette))
        gallery->ShowPane(PaneOf(palette), false);
    return document.RemovePalette(palette);
}

void RemoveDocumentPalettes(CGrovDoc& document) {
    CGalleryWnd* gallery = MainGallery();
    const HWND current = gallery ? gallery->GetCurrentPage() : nullptr;
    const std::vector<PaletteName> palettes = document.GetPalettes();
    for (const PaletteName& palette : palettes)
        RemoveDocumentPalette(document, palette);
    if (gallery && current)
        gallery->SetCurSel(current);
}

}  // namespace ledgrove
