// Encodes and decodes the shared parts of the chart blocks.
#include "filters/older/blocks/chart_parts.h"

#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/page/page_layout.h"

#include <ctime>

namespace ledgrove::older {
namespace {

// Turns a chart's marks, page setup and work time into blocks, and blocks back into changes of the
// chart. The encoders return a new block and leave the chart alone; the decoders overwrite
// settings in place, so what a block does not hold keeps its value. Marks are written in one go
// but read by three separate decoders. Page measures pass through CDrawInfo's unit conversion in
// both directions. The chart type lies in the document's options, so decoding it reaches beyond
// the chart.
constexpr int kLargestStoredExtent = 32000;
constexpr int kFirstCountedYear = 1900;

}  // namespace

FixedBlock EncodeMarks(const CChart& chart) {
    const ChartSettings& settings = chart.GetSettings();
    FixedBlock block{marks::kSize};
    block.Set(marks::kShowNodes, settings.ShowsNodes());
    block.Set(marks::kLinkMarking, settings.linkMarking);
    block.Set(marks::kLinkIndicator, settings.linkIndicator.GetText());
    block.Set(marks::kNoNoteShadow, settings.noNoteShadow);
    block.Set(marks::kNoteIndicator, settings.noteIndicator.GetText());
    block.Set(marks::kNumberFont, settings.legacy.valueA);
    block.Set(marks::kNumberColor, settings.legacy.colorA);
    block.Set(marks::kFieldDisplay, settings.fieldDisplay.ToWord());
    block.Set(marks::kFieldFont, settings.legacy.valueB);
    block.Set(marks::kFieldColor, settings.legacy.colorB);
    for (std::size_t index = 0; index < settings.numberPositions.size(); ++index)
        block.Set(marks::kNumberPositions[index], settings.numberPositions[index]);
    return block;
}

void DecodeIndicators(const FixedBlock& block, CChart& chart) {
    ChartSettings& settings = chart.GetSettings();
    settings.linkMarking = static_cast<LinkMarking>(block.Get(marks::kLinkMarking));
    settings.linkIndicator = IndicatorText{block.Get(marks::kLinkIndicator)};
    settings.noNoteShadow = block.Get(marks::kNoNoteShadow) != 0;
    settings.noteIndicator = IndicatorText{block.Get(marks::kNoteIndicator)};
}

// One flag carries the node style, so reading gives Circle or None, whatever the exact style was
// when the marks were written.
void DecodeNodeStyle(const FixedBlock& block, CChart& chart) {
    chart.GetSettings().nodeStyle = block.Get(marks::kShowNodes) != 0 ? NodeStyle::Circle : NodeStyle::None;
}

void DecodeLabelPlaces(const FixedBlock& block, CChart& chart) {
    ChartSettings& settings = chart.GetSettings();
    settings.fieldDisplay = FieldDisplay::FromWord(block.Get(marks::kFieldDisplay));
    for (std::size_t index = 0; index < settings.numberPositions.size(); ++index)
        settings.numberPositions[index] = block.Get(marks::kNumberPositions[index]);
}

FixedBlock EncodePage(const CChart& chart) {
    const PageSetup& setup = chart.GetPageLayout().GetSetup();
    const Margins& margins = setup.margins;
    FixedBlock block{page::kSize};
    block.Set(page::kMargins,
              CDrawInfo::LPtoOlderUnits(Rect{margins.left, margins.top, margins.right, margins.bottom}));
    block.Set(page::kPaper, CDrawInfo::LPtoOlderUnits(Point{setup.paper.cx, setup.paper.cy}));
    block.Set(page::kSetupByte, 0);
    block.Set(page::kLandscape, chart.GetPageLayout().IsLandscape());
    return block;
}

void DecodePage(const FixedBlock& block, CChart& chart) {
    const Rect margins = CDrawInfo::OlderUnitstoLP(block.Get(page::kMargins));
    const Point paper = CDrawInfo::OlderUnitstoLP(block.Get(page::kPaper));
    const bool landscape = block.Get(page::kLandscape) != 0;
    // A landscape sheet is stored either upright or, as we write it, already turned.
    const bool isTurned = landscape && paper.x > paper.y;

    // Orientation is set in two steps. With the landscape mark, paper of 1100 by 850 counts as
    // turned and goes in as Landscape; 850 by 1100, or a square sheet, goes in as Portrait, and
    // SwapOrientation follows if the layout then disagrees with the mark. Starting from a copy of
    // the setup keeps its other members.
    CPageLayout& layout = chart.GetPageLayout();
    PageSetup setup = layout.GetSetup();
    setup.margins = {margins.left, margins.top, margins.right, margins.bottom};
    setup.paper = {paper.x, paper.y};
    setup.orientation = isTurned ? PageOrientation::Landscape : PageOrientation::Portrait;
    layout.SetSetup(setup);
    if (layout.IsLandscape() != landscape)
        layout.SwapOrientation();
}

FixedBlock EncodePageGrid(const CChart& chart, Size extent) {
    const Size paper = CDrawInfo::LPtoOlderUnits(chart.GetPageLayout().GetSetup().paper);
    // The cap comes before the division and lies below the 16-bit limit, so a huge extent is
    // stored as 32000 without marking the block as cut, and the page counts agree with the stored
    // extent.
    const Point stored{std::min(CDrawInfo::LPtoOlderUnits(extent.cx), kLargestStoredExtent),
                       std::min(CDrawInfo::LPtoOlderUnits(extent.cy), kLargestStoredExtent)};
    FixedBlock block{page_grid::kSize};
    // A started sheet counts in full: 2500 units across paper 850 wide give 2500 / 850 + 1 = 3. A
    // paper side of 0 is taken as 1, which keeps the division defined.
    block.Set(page_grid::kPageCounts, {stored.x / std::max(paper.cx, 1) + 1, stored.y / std::max(paper.cy, 1) + 1});
    block.Set(page_grid::kExtent, stored);
    return block;
}

FixedBlock EncodeWork(const CChart& chart) {
    FixedBlock block{work::kSize};
    block.Set(work::kHoursPerDay, chart.GetSettings().hoursPerDay);
    block.Set(work::kDaysPerWeek, chart.GetSettings().daysPerWeek);
    block.Set(work::kChartType, chart.GetDocument().GetOptions().chartTypeProgram);
    return block;
}

void DecodeWorkTime(const FixedBlock& block, CChart& chart) {
    chart.GetSettings().hoursPerDay = block.Get(work::kHoursPerDay);
    chart.GetSettings().daysPerWeek = block.Get(work::kDaysPerWeek);
}

void DecodeWork(const FixedBlock& block, CChart& chart) {
    DecodeWorkTime(block, chart);
    chart.GetDocument().GetOptions().chartTypeProgram = block.Get(work::kChartType);
}

ShownMasterItems DecodeMasterItems(const FixedBlock& chartBlock, PartField table, CMemoryArchive& ar) {
    ar.GetDefaultObjectOptions().onMasterLayer = chartBlock.Get(preamble::kMasterItemPlace) == preamble::kOnMasterLayer;
    ShownMasterItems shown{};
    for (std::size_t slot = 0; slot < shown.size(); ++slot)
        shown[slot] = chartBlock.Get(table[slot]).Get(master_entry::kShown) != 0;
    return shown;
}

std::array<int, 9> BreakDownDate(double oleDate) {
    SYSTEMTIME date{};
    // The zero test comes first because 0 is itself a valid OLE date, 30 December 1899, and would
    // convert. A date that cannot be converted also ends up as the present.
    if (oleDate == 0 || !VariantTimeToSystemTime(oleDate, &date))
        GetLocalTime(&date);
    std::tm time{};
    time.tm_sec = date.wSecond;
    time.tm_min = date.wMinute;
    time.tm_hour = date.wHour;
    time.tm_mday = date.wDay;
    // SYSTEMTIME counts months from 1 and years in full, std::tm months from 0 and years from
    // 1900: March 2024 becomes 2 and 124.
    time.tm_mon = date.wMonth - 1;
    time.tm_year = date.wYear - kFirstCountedYear;
    // A negative value makes mktime work out whether daylight saving applies; 0 would claim
    // standard time and could shift the hour in summer.
    time.tm_isdst = -1;
    std::mktime(&time);  // Fills in the last three fields.
    // EncodePreamble stores these in sequence, so their order is the order in the block. 1 March
    // 2024 has weekday 5 and day of the year 60.
    return {time.tm_sec,  time.tm_min,  time.tm_hour, time.tm_mday, time.tm_mon,
            time.tm_year, time.tm_wday, time.tm_yday, time.tm_isdst};
}

}  // namespace ledgrove::older
