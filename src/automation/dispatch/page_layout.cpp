// The page setup of a chart in the dispatch model.
#include "automation/dispatch/page_layout.h"

#include <algorithm>
#include <span>

#include "automation/dispatch/application_access.h"
#include "automation/dispatch/chart.h"
#include "automation/dispatch/coercion.h"
#include "automation/dispatch/dispatch_dispatch.h"
#include "automation/dispatch/preferences.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/events/events.h"
#include "core/model/page/page_layout.h"
#include "core/model/page/paper_sizes.h"
#include "core/ports/view_port.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"

namespace ledgrove {
namespace {

// Asks for the user's unit on every call, so the same stored length reads differently once that
// preference changes.
double PageLengthToUser(int units) {
    return AutoInternalToUserUnits(units, AutoIsMetric());
}

/// How near a page must be to a listed paper, each way, to bear its name.
constexpr int kPaperTolerance = 100;

/// The first paper whose name is the text in any case, or else the first whose name holds it; none for no text.
const PaperSizeEntry* FindPaperByName(const std::string& text) {
    // Every string holds the empty one, so without this test the second search would answer the
    // first paper listed.
    if (text.empty())
        return nullptr;
    const std::span<const PaperSizeEntry> papers = CPaperSizeList::Get().GetEntries();
    const auto named = [&](const PaperSizeEntry& paper) { return EqualsNoCase(LoadResString(paper.stringId), text); };
    // The whole list is tried for an equal name before a partial match counts: with "Legal Extra"
    // listed ahead of "Legal", the text "legal" must still give "Legal".
    auto found = std::ranges::find_if(papers, named);
    if (found == papers.end()) {
        const std::string wanted = ToUpper(text);
        found = std::ranges::find_if(papers, [&](const PaperSizeEntry& paper) {
            return ToUpper(LoadResString(paper.stringId)).find(wanted) != std::string::npos;
        });
    }
    // The pointer leads into the shared paper list, so the caller does not own it.
    return found == papers.end() ? nullptr : &*found;
}

}  // namespace

const DispatchTable& CAutoPageLayout::ClassDispatchTable() {
    return dispatch_tables::IAutoPageLayout<CAutoPageLayout>();
}

// Holds a reference to the chart's wrapper, not to the chart, so this object can outlive the chart
// and has to look it up again at each use. Null stands where the palette wrappers give the id of
// an events interface.
CAutoPageLayout::CAutoPageLayout(CAutoChart& chart) : m_chart{&chart} {
    SetInterfaceIDs(&__uuidof(IAutoPageLayout), nullptr);
}

CAutoPageLayout::~CAutoPageLayout() = default;

// The layout belongs to the chart; callers test the pointer for null, use it within the one call
// and do not keep it.
CPageLayout* CAutoPageLayout::GetLayout() const {
    CChart* chart = m_chart->GetChart();
    return chart ? &chart->GetPageLayout() : nullptr;
}

ComPtr<IDispatch> CAutoPageLayout::GetApplication() const {
    return GetApplicationDispatch();
}

ComPtr<IDispatch> CAutoPageLayout::GetParent() const {
    return m_chart->Share();
}

// The setters pass a callback that edits a copy of the setup and reports an outcome. Refused ends
// the call with no announcement; Kept skips straight to the announcement; Changed writes the copy
// back if it differs, refreshes the layout, marks the document modified and updates the views
// before the announcement, so handlers of OnPageSetupChanged already see the new pages. Nothing
// tells the caller which outcome it was.
void CAutoPageLayout::Change(const std::function<Outcome(CPageLayout&, PageSetup&)>& change) {
    CChart* chart = m_chart->GetChart();
    if (!chart)
        return;
    CGrovDoc& document = chart->GetDocument();
    if (!QueryDocumentEvent(document, ChartEvent::OnQueryPageSetupChange))
        return;
    // A handler may have closed the chart.
    chart = m_chart->GetChart();
    if (!chart)
        return;
    CPageLayout& layout = chart->GetPageLayout();
    // The copy is taken after the query so that it includes whatever a handler changed. Until it
    // is written back, a refusal can simply drop it.
    PageSetup setup = layout.GetSetup();
    const Outcome outcome = change(layout, setup);
    if (outcome == Outcome::Refused)
        return;
    if (outcome == Outcome::Changed) {
        // The two are equal when the callback worked on the layout or the document's options
        // directly, as SetOrientation and SetPrintBlankPages do, or when the value was in force
        // already. The steps below run all the same.
        if (setup != layout.GetSetup())
            layout.SetSetup(setup);
        layout.UpdateFromOwner();
        document.SetModifiedFlag(true);
        chart->UpdateAllViews(ViewHint::PagesChanged);
    }
    FireChartEvent(*chart, ChartEvent::OnPageSetupChanged);
}

double CAutoPageLayout::GetHeight() const {
    const CPageLayout* layout = GetLayout();
    if (!layout)
        return 0;
    const PageSetup& setup = layout->GetSetup();
    // The margins come off in logical units, before the single conversion: a page 1100 high with
    // margins of 50 and 50 converts 1000.
    return PageLengthToUser(setup.paper.cy - setup.margins.top - setup.margins.bottom);
}

double CAutoPageLayout::GetWidth() const {
    const CPageLayout* layout = GetLayout();
    return layout ? layout->GetSetup().paper.cx : 0;
}

double CAutoPageLayout::GetMarginBottom() const {
    const CPageLayout* layout = GetLayout();
    return layout ? PageLengthToUser(layout->GetSetup().margins.bottom) : 0;
}

void CAutoPageLayout::SetMarginBottom(double value) {
    SetMargin(&Margins::bottom, value);
}

double CAutoPageLayout::GetMarginLeft() const {
    const CPageLayout* layout = GetLayout();
    return layout ? PageLengthToUser(layout->GetSetup().margins.left) : 0;
}

void CAutoPageLayout::SetMarginLeft(double value) {
    SetMargin(&Margins::left, value);
}

double CAutoPageLayout::GetMarginRight() const {
    const CPageLayout* layout = GetLayout();
    return layout ? PageLengthToUser(layout->GetSetup().margins.right) : 0;
}

void CAutoPageLayout::SetMarginRight(double value) {
    SetMargin(&Margins::right, value);
}

double CAutoPageLayout::GetMarginTop() const {
    const CPageLayout* layout = GetLayout();
    return layout ? PageLengthToUser(layout->GetSetup().margins.top) : 0;
}

void CAutoPageLayout::SetMarginTop(double value) {
    SetMargin(&Margins::top, value);
}

// One body serves all four margins: `side` picks the field of the copy to overwrite, and the other
// three keep their values.
void CAutoPageLayout::SetMargin(int Margins::*side, double value) {
    Change([&](CPageLayout&, PageSetup& setup) {
        const std::optional<std::int32_t> length = AutoUserUnitsToInternal(value, AutoIsMetric());
        if (!length)
            return Outcome::Refused;
        setup.margins.*side = *length;
        return Outcome::Changed;
    });
}

std::int16_t CAutoPageLayout::GetOrientation() const {
    const CPageLayout* layout = GetLayout();
    return layout && layout->IsLandscape() ? 1 : 0;
}

void CAutoPageLayout::SetOrientation(std::int16_t value) {
    Change([&](CPageLayout& layout, PageSetup& setup) {
        // Any value but 1 asks for portrait, so 2 on an upright page is Kept: nothing turns and
        // the document is not marked modified.
        if ((value == 1) == layout.IsLandscape())
            return Outcome::Kept;
        // The paper turns with its margins; its sizes are kept as it now lies.
        layout.SwapOrientation();
        // The swap has altered the live layout, so the copy taken before it is stale. Without this
        // line Change would see a difference and write the old orientation back.
        setup = layout.GetSetup();
        return Outcome::Changed;
    });
}

double CAutoPageLayout::GetPageHeight() const {
    const CPageLayout* layout = GetLayout();
    return layout ? PageLengthToUser(layout->GetSetup().paper.cy) : 0;
}

void CAutoPageLayout::SetPageHeight(double value) {
    SetPaperLength(true, value);
}

double CAutoPageLayout::GetPageWidth() const {
    const CPageLayout* layout = GetLayout();
    return layout ? PageLengthToUser(layout->GetSetup().paper.cx) : 0;
}

void CAutoPageLayout::SetPageWidth(double value) {
    SetPaperLength(false, value);
}

void CAutoPageLayout::SetPaperLength(bool height, double value) {
    Change([&](CPageLayout&, PageSetup& setup) {
        const bool metric = AutoIsMetric();
        const int margins =
            height ? setup.margins.top + setup.margins.bottom : setup.margins.left + setup.margins.right;
        // The limits are worked out in the user's unit, to be compared with the value as given:
        // margins of 1 and 1 inch make 3 inches the least length, margins of 2 and 2 cm make 6.54
        // cm.
        const double smallest = AutoInternalToUserUnits(margins, metric) + (metric ? 2.54 : 1.0);
        const double largest = metric ? 254.0 : 100.0;
        const std::optional<std::int32_t> length = AutoUserUnitsToInternal(value, metric);
        // Written as a negated range so that a NaN, for which both comparisons are false, is
        // refused too. The two limits themselves are allowed.
        if (!(value >= smallest && value <= largest) || !length)
            return Outcome::Refused;
        (height ? setup.paper.cy : setup.paper.cx) = *length;
        return Outcome::Changed;
    });
}

std::int16_t CAutoPageLayout::GetPageOrder() const {
    const CPageLayout* layout = GetLayout();
    return layout && layout->GetSetup().pageOrder == PageOrder::DownThenAcross ? 1 : 0;
}

void CAutoPageLayout::SetPageOrder(std::int16_t value) {
    Change([&](CPageLayout&, PageSetup& setup) {
        // Any value but 1 means across then down. The present order is not compared, so setting it
        // again still marks the document modified.
        setup.pageOrder = value == 1 ? PageOrder::DownThenAcross : PageOrder::AcrossThenDown;
        return Outcome::Changed;
    });
}

std::string CAutoPageLayout::GetPaperSize() const {
    const CPageLayout* layout = GetLayout();
    if (!layout)
        return {};
    // The page is looked up upright whichever way it lies, so a landscape page of 1100 by 850 is
    // sought as 850 by 1100.
    const PaperSizeEntry* paper = CPaperSizeList::Get().FindBySize(layout->GetPortraitPaperSize(), kPaperTolerance);
    return paper ? LoadResString(paper->stringId) : std::string{};
}

void CAutoPageLayout::SetPaperSize(const std::string& value) {
    Change([&](CPageLayout& layout, PageSetup& setup) {
        // A text that names no paper is Kept, not Refused: page and modified mark stay as they
        // are, but the change event still fires.
        const PaperSizeEntry* paper = FindPaperByName(value);
        if (!paper)
            return Outcome::Kept;
        // Listed sizes are upright, so the sides trade places on a landscape page: 850 by 1100
        // goes in as 1100 by 850 and the orientation survives.
        setup.paper = layout.IsLandscape() ? Size{paper->size.cy, paper->size.cx} : paper->size;
        return Outcome::Changed;
    });
}

// The document stores the opposite flag, hence the negation here and in the setter. Without a
// chart the answer is false.
bool CAutoPageLayout::GetPrintBlankPages() const {
    const CChart* chart = m_chart->GetChart();
    return chart && !chart->GetDocument().GetOptions().skipBlankPages;
}

// The flag lives in the document's options, not in the setup, but going through Change still gives
// it the query, the modified mark, the view update and the announcement.
void CAutoPageLayout::SetPrintBlankPages(bool value) {
    Change([&](CPageLayout& layout, PageSetup&) {
        layout.GetDocument().GetOptions().skipBlankPages = !value;
        return Outcome::Changed;
    });
}

std::int16_t CAutoPageLayout::GetPagesAcross() const {
    const CPageLayout* layout = GetLayout();
    return layout ? static_cast<std::int16_t>(layout->GetSetup().pagesAcross) : 0;
}

void CAutoPageLayout::SetPagesAcross(std::int16_t value) {
    Change([&](CPageLayout&, PageSetup& setup) {
        // Counts that the person gives are kept: the scale follows them.
        setup.scaleMode = PageScaleMode::FixedPages;
        // Zero and negative counts become 1 instead of being refused. The scale mode covers both
        // directions, so the count down becomes fixed too, at its present value.
        setup.pagesAcross = std::max<int>(value, 1);
        return Outcome::Changed;
    });
}

std::int16_t CAutoPageLayout::GetPagesDown() const {
    const CPageLayout* layout = GetLayout();
    return layout ? static_cast<std::int16_t>(layout->GetSetup().pagesDown) : 0;
}

void CAutoPageLayout::SetPagesDown(std::int16_t value) {
    Change([&](CPageLayout&, PageSetup& setup) {
        // Counts that the person gives are kept: the scale follows them.
        setup.scaleMode = PageScaleMode::FixedPages;
        // Here too 0 or -3 gives 1, and the count across is fixed at what it was.
        setup.pagesDown = std::max<int>(value, 1);
        return Outcome::Changed;
    });
}

}  // namespace ledgrove
