// Turns a selection into a page of its own and a shape that links to it.
#include "core/data/links/group_and_link.h"

#include <algorithm>

#include "core/data/links/link_array.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/transactions.h"
#include "resources/data_ids.h"

namespace ledgrove {
namespace {

// Moves the selected objects to a new page and leaves a shape whose link names that page, all
// within one chart transaction. The shape is drawn first, and only when that succeeds is a page
// added, under the first free name: "New Link", then "New Link 2". The objects are then copied to
// the page, and the originals are removed from the chart.
std::string MakeFreePageName(const CGrovDoc& document) {
    const std::string base = "New Link";
    std::string name = base;
    for (int number = 2; document.FindChartByName(name); ++number)
        name = base + ' ' + std::to_string(number);
    return name;
}

/// What brings the bounds to the middle of the page's view, or without one an inch from its corner.
Size GetOffsetOnPage(const CChart& page, const Rect& bounds) {
    const Rect visible = page.GetVisibleRect();
    const Point target = visible.IsEmpty() ? Point{kUnitsPerInch, kUnitsPerInch}
                                           : visible.Center() - Point{bounds.Width() / 2, bounds.Height() / 2};
    // The target is kept from going negative: with a target of -100 and bounds starting at 900,
    // the offset is 0 - 900 = -900.
    const Point offset = Point{std::max(target.x, 0), std::max(target.y, 0)} - bounds.TopLeft();
    return {offset.x, offset.y};
}

void MoveToPage(CChart& chart, const CObjectSet& objects, const Rect& bounds, CChart& page) {
    // The duplication works on a set of its own, since `objects` must go on naming the originals
    // for the removal.
    CObjectSet copies = objects;
    page.DuplicateObjects(copies, GetOffsetOnPage(page, bounds), false);

    CObjectTransaction removal{chart, IDS_UNDO_GROUP_AND_LINK, objects};
    if (!removal.Begin())
        return;
    for (CDiagramObject& object : objects.CopyExpanded()) {
        // An object that an earlier removal has already taken off the chart is skipped.
        if (object.GetChart() == &chart)
            chart.RemoveObject(object);
    }
    removal.End();
}

}  // namespace

CShape* GroupAndLinkSelection(CChart& chart, std::optional<Point> centre, std::optional<bool> accumulate) {
    // Taken before the shape is drawn, so that the shape is not among the objects to move.
    const CObjectSet objects = chart.GetSelection().GetTopLevelObjects();
    CChartTransaction edit{chart, IDS_UNDO_GROUP_AND_LINK};
    if (objects.IsEmpty() || !edit.Begin())
        return nullptr;
    const Rect bounds = objects.GetBounds(BoundsOption::NoMargin);
    const Ref<CShape> shape{chart.DrawShape(centre.value_or(bounds.Center()))};
    if (shape) {
        CGrovDoc& document = chart.GetDocument();
        CChart& page = document.AddChart(MakeFreePageName(document), &chart.GetDiagramClass());
        auto link = std::make_unique<CLink>();
        link->SetChart(page);
        if (accumulate)
            link->SetAccumulateData(*accumulate);
        shape->GetLinks()->GetAt(shape->GetLinks()->Add(std::move(link)))->Execute(true);
        MoveToPage(chart, objects, bounds, page);
    }
    edit.End();
    // The shape may be off the chart once the edit has ended, and then the answer is null.
    return shape && shape->GetChart() ? shape.Get() : nullptr;
}

}  // namespace ledgrove
