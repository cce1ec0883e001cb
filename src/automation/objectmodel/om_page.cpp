// The pages collection and the page object.
#include "automation/objectmodel/om_page.h"

#include <algorithm>
#include <cmath>

#include "automation/com/enumerator.h"
#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_diagram.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_selection.h"
#include "automation/objectmodel/om_variants.h"
#include "core/model/chart/chart.h"
#include "core/model/page/page_layout.h"
#include "core/model/selection/selection.h"

namespace ledgrove {
namespace {

// Hands out a chart's printed pages as automation objects, each standing for a column and row of
// the page grid. The collection turns a page number into such a place, checks it against the
// current setup and makes a page object that stores just the two numbers. A page's edges and size
// are then worked out from the layout on each call, after a new check, since the grid may have
// changed. Its objects are found by intersecting their bounds with that rectangle.
struct GridPlace {
    int column = 0;
    int row = 0;
};

/// The column and row from 1 of a page number from 1, in the layout's page order.
GridPlace PageNumberToColumnRow(const PageSetup& setup, int page) {
    if (setup.pageOrder == PageOrder::DownThenAcross) {
        // Pages fill a column before the next begins. With 3 pages down, page 4 leaves 1, so row
        // 1, and 4/3 rounds up to column 2. Page 3 leaves 0, which means the last row, 3, and 3/3
        // keeps it in column 1. The setup's count must not be zero here.
        const int row = page % setup.pagesDown;
        return {static_cast<int>(std::ceil(static_cast<double>(page) / setup.pagesDown)),
                row == 0 ? setup.pagesDown : row};
    }
    // The same with the axes exchanged: with 4 pages across, page 5 is column 1 of row 2, and page
    // 8 leaves 0 and so is column 4 of row 2. The division is done in double because integer
    // division would round down before ceil could round up.
    const int column = page % setup.pagesAcross;
    return {column == 0 ? setup.pagesAcross : column,
            static_cast<int>(std::ceil(static_cast<double>(page) / setup.pagesAcross))};
}

// Both bounds are inclusive: a grid of 2 across and 3 down has column 2, row 3, but neither column
// 0 nor column 3.
bool IsInGrid(const PageSetup& setup, int column, int row) {
    return column >= 1 && column <= setup.pagesAcross && row >= 1 && row <= setup.pagesDown;
}

ComPtr<IOmPage> PageAt(CChart& chart, GridPlace place) {
    ComPtr<IOmPage> page;
    ThrowIfFailed(GetOmPage(&chart, place.column, place.row, kOmModelVersion, page.Put()));
    return page;
}

ComPtr<IOmDiagram> PageDiagram(CChart& chart) {
    ComPtr<IOmDiagram> wrapper;
    ThrowIfFailed(GetOmDiagram(&chart, kOmModelVersion, wrapper.Put()));
    return wrapper;
}

}  // namespace

std::int32_t COmPages::GetCount() const {
    return Native().GetPageLayout().GetPageCount();
}

ComPtr<IOmPage> COmPages::GetItem(std::int16_t index, const VARIANT& row) const {
    const PageSetup& setup = Native().GetPageLayout().GetSetup();
    // Stays -1 when no row is given. COM passes an omitted optional argument as VT_ERROR, and
    // VT_EMPTY is treated alike; anything else must convert to a number.
    std::int32_t rowNumber = -1;
    if (row.vt != VT_ERROR && row.vt != VT_EMPTY && !VariantToLong(row, rowNumber))
        ThrowOmError(IDE_OM_BAD_ARGUMENT, {2});
    GridPlace place{index, rowNumber};
    if (rowNumber == -1) {
        // Tested before the conversion, which expects a number from 1 and would turn 0 into column
        // 0 or row 0.
        if (index < 1 || index > GetCount())
            ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
        place = PageNumberToColumnRow(setup, index);
    }
    // Decides the case of an explicit column and row. A row of 0 or -2 does not count as omitted
    // and is refused here.
    if (!IsInGrid(setup, place.column, place.row))
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    return PageAt(Native(), place);
}

ComPtr<IUnknown> COmPages::GetNewEnum() const {
    CChart& chart = Native();
    const PageSetup& setup = chart.GetPageLayout().GetSetup();
    // Uses the same conversion as GetItem, so the enumeration follows the page numbers.
    return MakeObjectEnumerator(1, GetCount(),
                                [&](int page) { return PageAt(chart, PageNumberToColumnRow(setup, page)); });
}

ComPtr<IOmApplication> COmPages::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmDiagram> COmPages::GetParent() const {
    return PageDiagram(Native());
}

std::int16_t COmPages::GetPagesAcross() const {
    return static_cast<std::int16_t>(Native().GetPageLayout().GetSetup().pagesAcross);
}

std::int16_t COmPages::GetPagesDown() const {
    return static_cast<std::int16_t>(Native().GetPageLayout().GetSetup().pagesDown);
}

Rect COmPage::PageRect() const {
    const CPageLayout& layout = Native().GetPageLayout();
    // Checked on each call, as the page setup can shrink after this object was handed out.
    if (!IsInGrid(layout.GetSetup(), m_column, m_row))
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    // CPageRef counts from 0, so column 2, row 1 becomes 1 and 0.
    return CPageRef{&layout, m_column - 1, m_row - 1}.GetPageRect();
}

std::int32_t COmPage::GetWidth() const {
    // Read once, so that both edges come from the same rectangle.
    const Rect page = PageRect();
    return page.right - page.left;
}

std::int32_t COmPage::GetHeight() const {
    const Rect page = PageRect();
    return page.bottom - page.top;
}

ComPtr<IOmApplication> COmPage::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmDiagram> COmPage::GetParent() const {
    return PageDiagram(Native());
}

HRESULT GetOmPages(CChart* chart, int version, IOmPages** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    return MakeOm<COmPages>(result, {chart, chart ? &chart->GetWrapperCache() : nullptr});
}

HRESULT GetOmPage(CChart* chart, int column, int row, int version, IOmPage** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    // The place is stored without a check against the grid; PageRect makes that check when the
    // page is used.
    return MakeOm<COmPage>(result, {chart, chart ? &chart->GetWrapperCache() : nullptr}, {},
                           [&](COmPage& made) { made.SetPlace(column, row); });
}

ComPtr<IOmSelection> COmPage::GetObjects() const {
    CChart& chart = Native();
    // Normalized puts left before right and top before bottom, which the intersection below relies
    // on.
    const Rect page = PageRect().Normalized();
    CObjectSet objects;
    const CSelection& all = chart.GetAllObjects();
    for (int index = 0; index < all.GetCount(); ++index) {
        CDiagramObject& object = *all.GetAt(index);
        const Rect bounds = object.GetBounds().Normalized();
        // The overlap of the two rectangles. For a page from 0 to 100 across, an object from 90 to
        // 150 gives 90 to 100, while one from 100 to 150 gives 100 to 100.
        const Rect meet{std::max(bounds.left, page.left), std::max(bounds.top, page.top),
                        std::min(bounds.right, page.right), std::min(bounds.bottom, page.bottom)};
        // Strict comparisons, so an object that merely touches the page's edge does not count. One
        // that spans two pages is found on both.
        if (meet.right > meet.left && meet.bottom > meet.top)
            objects.AddUnique(object);
    }
    ComPtr<IOmSelection> selection;
    // The selection is newly built and its ownership moves into the wrapper, so the chart's own
    // selection is left alone. A page without objects gives an empty set, not an error.
    ThrowIfFailed(
        MakeOmSelection(std::make_unique<CSelection>(chart, std::move(objects)), kOmModelVersion, selection.Put()));
    return selection;
}

}  // namespace ledgrove
