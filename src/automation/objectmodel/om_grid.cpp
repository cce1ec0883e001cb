// The grid object: the documents' grid units, the preferences of the grid, and the spacing of routed lines.
#include "automation/objectmodel/om_grid.h"

#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_variants.h"
#include "core/app/grov_app.h"
#include "core/app/preferences.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/guides/grid_snap.h"
#include "ui/view/drawing_view.h"
#include "ui/view/grov_view.h"

namespace ledgrove {
namespace {

/// The grid units: an eighth, a twelfth and a sixteenth of an inch, half, a fifth and a tenth of a centimetre.
constexpr std::int32_t kGridUnitCount = 6;

}  // namespace

// The two distances are kept as a pair, so each setter below reads the other half and writes it
// back with the new one.
std::int32_t COmGrid::GetLineSpacingX() const {
    return GetLineSpacing().cx;
}

void COmGrid::SetLineSpacingX(std::int32_t spacing) {
    SetLineSpacing({spacing, GetLineSpacing().cy});
}

std::int32_t COmGrid::GetLineSpacingY() const {
    return GetLineSpacing().cy;
}

void COmGrid::SetLineSpacingY(std::int32_t spacing) {
    SetLineSpacing({GetLineSpacing().cx, spacing});
}

// A missing view or chart leaves the document null, so both cases end in the same error. The grid
// unit is held in the document's `alignToRulers` option.
std::int32_t COmGrid::GetSpacing() const {
    CGrovView* view = GetActiveGrovView();
    CChart* chart = view ? view->GetChart() : nullptr;
    CGrovDoc* document = chart ? &chart->GetDocument() : nullptr;
    if (!document)
        ThrowOmError(IDE_OM_NO_ACTIVE_DIAGRAM_VIEW);
    return document->GetOptions().alignToRulers;
}

void COmGrid::SetSpacing(std::int32_t spacing) {
    // Tested before the loop, so a bad value cannot reach some of the documents and not others.
    if (spacing < 0 || spacing >= kGridUnitCount)
        ThrowOmError(IDE_OM_BAD_GRID_SPACING);
    for (CGrovDoc* document : GetGrovApp().GetOpenDocuments())
        document->GetOptions().alignToRulers = spacing;
}

bool COmGrid::GetShowGridDots() const {
    return GetPreferences().showGridDots;
}

// The preference is stored before the views are told, so that they repaint with the new value.
void COmGrid::SetShowGridDots(bool show) {
    GetPreferences().showGridDots = show;
    UpdateViewsOfAllDocuments(ViewUpdate::Repaint);
}

bool COmGrid::GetSnapToGrid() const {
    return GetPreferences().snapToGrid;
}

void COmGrid::SetSnapToGrid(bool snap) {
    GetPreferences().snapToGrid = snap;
}

STDMETHODIMP COmGrid::SnapPoint(LONG x, LONG y, VARIANT* snappedX, VARIANT* snappedY) {
    // Comes before the document is looked up, so a null pointer answers E_POINTER even when no
    // document is current.
    if (!snappedX || !snappedY)
        return Guard([] { return E_POINTER; });
    return Guard([&] {
        // Uses the current document, while GetSpacing goes through the active view.
        CGrovDoc* document = GetGrovApp().GetCurrentDocument();
        if (!document)
            ThrowOmError(IDE_OM_NO_CURRENT_DOCUMENT);
        // Both coordinates are worked out before either variable is written. The qualified name
        // calls the namespace's function.
        const Point snapped = ::ledgrove::SnapToGrid(document->GetOptions().alignToRulers, Point{x, y});
        WriteNumber(snappedX, snapped.x);
        WriteNumber(snappedY, snapped.y);
    });
}

ComPtr<IOmApplication> COmGrid::GetApplication() const {
    return GetOmApplicationInterface();
}

// Anything but S_OK from the version check is returned as it is, and no object is created.
HRESULT GetOmGrid(IOmGrid** result, int version) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    return CreateOmObject<COmGrid>(result);
}

}  // namespace ledgrove
