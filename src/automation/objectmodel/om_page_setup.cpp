// The page setup: each writer one undo step of the chart, announced to the diagram's handlers, or of a component's
// document.
#include "automation/objectmodel/om_page_setup.h"

#include <cmath>

#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_component.h"
#include "automation/objectmodel/om_diagram.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_header_footer.h"
#include "core/document/components/doc_component.h"
#include "core/lines/line.h"
#include "core/lines/offpage/off_page_connectors.h"
#include "core/model/chart/chart.h"
#include "core/model/page/header_footer.h"
#include "core/model/page/page_layout.h"
#include "core/model/page/page_layout_undo.h"
#include "core/model/page/paper_sizes.h"
#include "core/model/undo/transactions.h"
#include "core/model/undo/undo_manager.h"
#include "resources/chart_ids.h"

namespace ledgrove {
namespace {

/// How far a paper may lie from a listed size and still be it.
constexpr int kPaperTolerance = 100;

/// A flag of the model: 0 or 1, else the member's code.
bool ToChoice(std::int32_t value, HRESULT refused) {
    // Flags arrive as plain 32-bit numbers and only 0 and 1 pass. Other numbers, such as 2 or -1,
    // raise the caller's own code instead of counting as true.
    if (value != 0 && value != 1)
        ThrowOmError(refused);
    return value == 1;
}

}  // namespace

const PageSetup& COmPageSetup::Setup() const {
    return Native().GetSetup();
}

// The path that the setters share. `change` edits a copy of the setup, a trial layout shows
// whether that copy can stand, and only then is the real layout written inside a transaction. The
// refusal is thrown before a transaction opens, so it leaves neither a change nor an undo step
// behind.
template <class Change>
void COmPageSetup::ChangeSetup(Change&& change, bool always) {
    CPageLayout& layout = Native();
    // The trial layout takes the edited setup first, so whatever SetSetup corrects shows up here
    // while the real layout still holds the old values.
    CPageLayout changed{layout};
    PageSetup setup = layout.GetSetup();
    change(setup);
    // Reading the setup back from the trial is the validity test. If a margin was asked for and a
    // different one comes back, the comparison below fails and the call is refused.
    changed.SetSetup(setup);
    // The layout mends what no page can have: such a value is refused rather than replaced.
    if (!(changed.GetSetup() == setup))
        ThrowOmError(IDE_OM_BAD_VALUE);
    // Writing the value already held ends here, with no undo step and no event. `always` skips
    // this test for a caller that wants the step even when the setup stays equal.
    if (!always && setup == layout.GetSetup())
        return;
    // A null chart marks the layout of a component, which takes the shorter branch below.
    CChart* chart = layout.GetChart();
    if (!chart) {
        // A component's layout: a step of the document, which no diagram's handlers hear of.
        CUndoTransaction edit{layout.GetDocument(), IDS_UNDO_PAGE_SETUP};
        // When the transaction does not begin, the setter returns without an error and the layout
        // keeps its old setup.
        if (!edit.Begin())
            return;
        // The undo record is made from the layout while it still holds the old setup, so it must
        // come before SetSetup.
        edit.GetUndoManager().Record<CPageLayoutUndo>(layout);
        layout.SetSetup(setup);
        layout.UpdateFromOwner();
        edit.End();
        return;
    }
    CChartTransaction edit{*chart, IDS_UNDO_PAGE_SETUP};
    if (!edit.Begin())
        return;
    // As in the component's branch, the record has to be made before the setup is overwritten.
    edit.GetUndoManager().Record<CPageLayoutUndo>(layout);
    layout.SetSetup(setup);
    // The new pages can part the ends of lines or join them; what hangs on a line follows it as the step ends.
    layout.UpdateFromOwner();
    // The lines that FollowPages returns are marked before End, so that they belong to this step
    // and what hangs on them can follow as it ends.
    for (CLine* line : chart->GetOffPageConnectors().FollowPages())
        chart->MarkDirty(*line);
    edit.End();
    // The pages' change is the diagram's event too; a handler may close the chart meanwhile.
    if (!IsOwnerGone()) {
        // The layout is brought up to date a second time, because what followed the lines at the
        // step's end may have moved since the first time. Handlers are told after that.
        layout.UpdateFromOwner();
        chart->NotifyPagesChanged();
    }
}

std::int32_t COmPageSetup::GetOrientation() const {
    return Setup().orientation == PageOrientation::Landscape ? 1 : 0;
}

// Turns the page as a whole. A paper of 8500 by 11000 becomes 11000 by 8500, and margins of left
// 100, top 200, right 300 and bottom 400 become left 200, top 100, right 400 and bottom 300.
void COmPageSetup::SetOrientation(std::int32_t orientation) {
    const bool landscape = ToChoice(orientation, IDE_OM_PAGE_SETUP_FLAG_2);
    // This test cannot be left to ChangeSetup. Asking for landscape twice would swap the paper and
    // the margins back under an unchanged orientation, and ChangeSetup would take that for a real
    // change.
    if (landscape == Native().IsLandscape())
        return;
    ChangeSetup([&](PageSetup& setup) {
        setup.orientation = landscape ? PageOrientation::Landscape : PageOrientation::Portrait;
        std::swap(setup.paper.cx, setup.paper.cy);
        std::swap(setup.margins.left, setup.margins.top);
        std::swap(setup.margins.right, setup.margins.bottom);
    });
}

std::int32_t COmPageSetup::GetPrintToScale() const {
    return Setup().scaleMode == PageScaleMode::FixedScale ? 1 : 0;
}

void COmPageSetup::SetPrintToScale(std::int32_t toScale) {
    const bool fixed = ToChoice(toScale, IDE_OM_PAGE_SETUP_FLAG_3);
    ChangeSetup(
        [&](PageSetup& setup) { setup.scaleMode = fixed ? PageScaleMode::FixedScale : PageScaleMode::FixedPages; });
}

double COmPageSetup::GetScale() const {
    return Setup().scale;
}

// No range is tested here. A scale that the layout would correct is refused by ChangeSetup with
// IDE_OM_BAD_VALUE.
void COmPageSetup::SetScale(double scale) {
    ChangeSetup([&](PageSetup& setup) { setup.scale = scale; });
}

std::int32_t COmPageSetup::GetPagesAcross() const {
    return Setup().pagesAcross;
}

void COmPageSetup::SetPagesAcross(std::int32_t pages) {
    // Tested ahead of ChangeSetup so that the caller gets the code for this count and not the
    // general IDE_OM_BAD_VALUE.
    if (pages < 1)
        ThrowOmError(IDE_OM_PAGE_COUNT_1);
    ChangeSetup([&](PageSetup& setup) { setup.pagesAcross = pages; });
}

std::int32_t COmPageSetup::GetPagesDown() const {
    return Setup().pagesDown;
}

void COmPageSetup::SetPagesDown(std::int32_t pages) {
    if (pages < 1)
        ThrowOmError(IDE_OM_PAGE_COUNT_2);
    ChangeSetup([&](PageSetup& setup) { setup.pagesDown = pages; });
}

std::int32_t COmPageSetup::GetPageWidth() const {
    return Setup().paper.cx;
}

// Changes one side of the paper as it lies. The orientation is not derived from the new sides
// here.
void COmPageSetup::SetPageWidth(std::int32_t width) {
    ChangeSetup([&](PageSetup& setup) { setup.paper.cx = width; });
}

std::int32_t COmPageSetup::GetPageHeight() const {
    return Setup().paper.cy;
}

void COmPageSetup::SetPageHeight(std::int32_t height) {
    ChangeSetup([&](PageSetup& setup) { setup.paper.cy = height; });
}

std::int32_t COmPageSetup::GetMarginBottom() const {
    return Setup().margins.bottom;
}

void COmPageSetup::SetMarginBottom(std::int32_t margin) {
    ChangeSetup([&](PageSetup& setup) { setup.margins.bottom = margin; });
}

std::int32_t COmPageSetup::GetMarginLeft() const {
    return Setup().margins.left;
}

void COmPageSetup::SetMarginLeft(std::int32_t margin) {
    ChangeSetup([&](PageSetup& setup) { setup.margins.left = margin; });
}

std::int32_t COmPageSetup::GetMarginRight() const {
    return Setup().margins.right;
}

void COmPageSetup::SetMarginRight(std::int32_t margin) {
    ChangeSetup([&](PageSetup& setup) { setup.margins.right = margin; });
}

std::int32_t COmPageSetup::GetMarginTop() const {
    return Setup().margins.top;
}

void COmPageSetup::SetMarginTop(std::int32_t margin) {
    ChangeSetup([&](PageSetup& setup) { setup.margins.top = margin; });
}

std::int32_t COmPageSetup::GetPageOrder() const {
    return Setup().pageOrder == PageOrder::AcrossThenDown ? 1 : 0;
}

void COmPageSetup::SetPageOrder(std::int32_t order) {
    const bool across = ToChoice(order, IDE_OM_PAGE_SETUP_FLAG_1);
    ChangeSetup(
        [&](PageSetup& setup) { setup.pageOrder = across ? PageOrder::AcrossThenDown : PageOrder::DownThenAcross; });
}

// Walks the table from the start, and the first size within the tolerance on both sides wins.
// Against a listed 8500 by 11000, a paper of 8450 by 11100 matches, being off by 50 and 100, while
// a width of 8399 is off by 101 and does not.
std::int32_t COmPageSetup::GetPaperSize() const {
    const std::span<const PaperSizeEntry> entries = CPaperSizeList::Get().GetEntries();
    // Comparing the portrait size lets a sheet give the same index whichever way it lies.
    const Size portrait = Native().GetPortraitPaperSize();
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const Size listed = entries[index].size;
        if (std::abs(portrait.cx - listed.cx) <= kPaperTolerance &&
            std::abs(portrait.cy - listed.cy) <= kPaperTolerance)
            return static_cast<std::int32_t>(index);
    }
    // The number of sizes stands for "not listed". It is no index of the table, and SetPaperSize
    // refuses it.
    return static_cast<std::int32_t>(entries.size());
}

void COmPageSetup::SetPaperSize(std::int32_t index) {
    const std::span<const PaperSizeEntry> entries = CPaperSizeList::Get().GetEntries();
    // Negative numbers are turned away before the cast to an unsigned index below, where they
    // would become huge.
    if (index < 0 || index >= static_cast<std::int32_t>(entries.size()))
        ThrowOmError(IDE_OM_BAD_PAGE_SIZE);
    Size paper = entries[static_cast<std::size_t>(index)].size;
    // The table is matched as portrait, so its sides are swapped for a landscape layout. Otherwise
    // the paper would contradict the orientation flag.
    if (Native().IsLandscape())
        std::swap(paper.cx, paper.cy);
    // `always` is set, so choosing the size already in place still makes an undo step and, on a
    // chart, still announces the pages.
    ChangeSetup([&](PageSetup& setup) { setup.paper = paper; }, true);
}

std::int32_t COmPageSetup::GetOverlapWidth() const {
    return Setup().overlapWidth;
}

void COmPageSetup::SetOverlapWidth(std::int32_t width) {
    ChangeSetup([&](PageSetup& setup) { setup.overlapWidth = width; });
}

bool COmPageSetup::GetPrintBorder() const {
    return Setup().printBorder;
}

void COmPageSetup::SetPrintBorder(bool print) {
    ChangeSetup([&](PageSetup& setup) { setup.printBorder = print; });
}

bool COmPageSetup::GetPrintNotes() const {
    return Setup().printNotes;
}

void COmPageSetup::SetPrintNotes(bool print) {
    ChangeSetup([&](PageSetup& setup) { setup.printNotes = print; });
}

std::int32_t COmPageSetup::GetPageCount() const {
    return Native().GetPageCount();
}

std::int32_t COmPageSetup::GetHeaderHeight() const {
    return Native().GetHeaderFooter().GetHeaderHeight();
}

std::int32_t COmPageSetup::GetFooterHeight() const {
    return Native().GetHeaderFooter().GetFooterHeight();
}

ComPtr<IOmApplication> COmPageSetup::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IDispatch> COmPageSetup::GetParent() const {
    // A layout without a chart belongs to a component, and its parent is then the component's
    // wrapper instead of a diagram's.
    if (CChart* chart = Native().GetChart(); !chart) {
        ComPtr<IOmDocComponent> component;
        ThrowIfFailed(
            GetOmDocComponent(static_cast<CDocComponent*>(Native().GetComponent()), kOmModelVersion, component.Put()));
        // The returned pointer holds a reference of its own, because `component` releases its
        // reference on leaving the block.
        return ComPtr<IDispatch>{component.Get()};
    }
    ComPtr<IOmDiagram> diagram;
    ThrowIfFailed(GetOmDiagram(Native().GetChart(), kOmModelVersion, diagram.Put()));
    return ComPtr<IDispatch>{diagram.Get()};
}

std::int32_t COmPageSetup::GetOverlap() const {
    return Setup().overlapPages ? 1 : 0;
}

void COmPageSetup::SetOverlap(std::int32_t overlap) {
    const bool overlaps = ToChoice(overlap, IDE_OM_PAGE_SETUP_FLAG_4);
    ChangeSetup([&](PageSetup& setup) { setup.overlapPages = overlaps; });
}

// Slots 0, 1 and 2 are left, centre and right in both bands. The six getters below differ only in
// the band and slot they pass.
ComPtr<IOmHeaderFooter> COmPageSetup::MakeBandText(bool header, int slot) const {
    ComPtr<IOmHeaderFooter> text;
    ThrowIfFailed(
        GetOmHeaderFooter(Native(), header ? PageBand::Header : PageBand::Footer, slot, kOmModelVersion, text.Put()));
    return text;
}

ComPtr<IOmHeaderFooter> COmPageSetup::GetLeftHeader() const {
    return MakeBandText(true, 0);
}

ComPtr<IOmHeaderFooter> COmPageSetup::GetCenterHeader() const {
    return MakeBandText(true, 1);
}

ComPtr<IOmHeaderFooter> COmPageSetup::GetRightHeader() const {
    return MakeBandText(true, 2);
}

ComPtr<IOmHeaderFooter> COmPageSetup::GetLeftFooter() const {
    return MakeBandText(false, 0);
}

ComPtr<IOmHeaderFooter> COmPageSetup::GetCenterFooter() const {
    return MakeBandText(false, 1);
}

ComPtr<IOmHeaderFooter> COmPageSetup::GetRightFooter() const {
    return MakeBandText(false, 2);
}

HRESULT GetOmPageSetup(CPageLayout* layout, int version, IOmPageSetup** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    CChart* chart = layout ? layout->GetChart() : nullptr;
    // A component's layouts die with it.
    if (auto* component = static_cast<CDocComponent*>(layout && !chart ? layout->GetComponent() : nullptr))
        return GetCachedOm<COmPageSetup>(result, {layout, &component->GetWrapperCache()});
    // Reached by a null layout, by one with neither chart nor component, and by a chart's layout
    // that is not the one GetPageLayout returns. The order matters, since the chart is tested
    // before it is used.
    if (!chart || &chart->GetPageLayout() != layout)
        return E_FAIL;
    return GetCachedOm<COmPageSetup>(result, {layout, &chart->GetWrapperCache()});
}

}  // namespace ledgrove
