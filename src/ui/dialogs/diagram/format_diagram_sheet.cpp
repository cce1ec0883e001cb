// The Format Diagram sheet's copies, its one write into the lanes, the lane sample, and its modal run.
#include "ui/dialogs/diagram/format_diagram_sheet.h"

#include <cmath>

#include "core/diagramtypes/lanes/department.h"
#include "core/model/chart/chart.h"
#include "core/model/undo/transactions.h"
#include "platform/base/text/resource_strings.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/symbols/symbol.h"
#include "resources/diagram_format_ids.h"
#include "ui/dialogs/diagram/diagram_defaults_page.h"
#include "ui/dialogs/diagram/lane_header_page.h"
#include "ui/dialogs/diagram/lane_lines_page.h"
#include "ui/dialogs/diagram/lane_sizes_page.h"
#include "ui/dialogs/diagram/off_page_page.h"
#include "ui/dialogs/font/indicators_page.h"

namespace ledgrove {
namespace {

// Edits the look and sizes of a chart's lanes through one set of copies held by the sheet. The
// constructor reads the formats, margins and header placement from the lanes, the lane pages
// change the copies, and the sample draws straight from them, so it shows edits not yet written.
// Apply compares the copies with the last written state and stores them in one transaction. The
// placement is a small enum whose values are the low header flag bits, and two functions convert
// it both ways.
constexpr Flags<LaneHeader> kPlacementBits =
    Flags<LaneHeader>{LaneHeader::AtStart, LaneHeader::AtEnd, LaneHeader::Hidden};

}  // namespace

// The mask drops the other header flags first. Both end bits together make 3, BothEnds; 1, 0 and
// mixes with the hidden bit, such as 5, fall to the default, AtStart.
HeaderPlacement PlacementOfHeaders(Flags<LaneHeader> headers) {
    switch ((headers & kPlacementBits).ToBits()) {
    case 2:
        return HeaderPlacement::AtEnd;
    case 3:
        return HeaderPlacement::BothEnds;
    case 4:
        return HeaderPlacement::None;
    default:
        return HeaderPlacement::AtStart;
    }
}

// The enum's values are the bits themselves: BothEnds, 3, sets AtStart and AtEnd together.
Flags<LaneHeader> HeadersOfPlacement(HeaderPlacement placement) {
    return Flags<LaneHeader>::FromBits(static_cast<Flags<LaneHeader>::Bits>(placement));
}

CProcessPropSheet::CProcessPropSheet(std::string caption, CDepartments& departments, CWnd* parent, UINT firstPage)
    : CGrovPropertySheet(std::move(caption), parent, firstPage), m_departments(departments) {
    LaneFormatSets formats = departments.GetFormats();
    // The order must follow SetIndex, by which Apply and the sample pick a set.
    m_sets = {std::move(formats.areaAndFrame), std::move(formats.headerDivider), std::move(formats.laneDivider)};
    const LaneLayout& layout = departments.GetLayout();
    m_values = {.placement = PlacementOfHeaders(layout.headers),
                .pageHeaders = layout.pageHeaders,
                .laneMargin = layout.laneMargin,
                .endMargin = layout.endMargin,
                .defaultLaneSize = departments.GetDefaultLaneSize()};
    // What the lanes hold needs no writing: OK with nothing changed leaves the document as it was, also on a page
    // without lanes, where the step would record nothing and yet mark the document changed.
    m_written = {m_sets, m_values};
}

CAttributeSet& CProcessPropSheet::GetAttributes(int index) {
    return index >= 0 && index < static_cast<int>(m_sets.size()) ? m_sets[static_cast<std::size_t>(index)] : m_sets[0];
}

CChart& CProcessPropSheet::GetChart() const {
    return *m_departments.GetChart();
}

bool CProcessPropSheet::Apply() {
    const Written now{m_sets, m_values};
    if (m_written == now)
        return true;
    CChart& chart = GetChart();
    CObjectTransaction edit{chart, IDS_FORMAT_DIAGRAM};
    if (m_departments.IsEnabled()) {
        if (CDepartment* head = m_departments.GetLastLane())
            edit.GetObjects().AddUnique(*head);
    }
    // When no step begins, m_written keeps its old value, so the next call tries again.
    if (!edit.Begin())
        return true;
    m_departments.SetHeaderFormat(m_sets[HeaderFormat]);
    m_departments.SetHeaderDividerFormat(m_sets[HeaderDivider]);
    m_departments.SetLaneDividerFormat(m_sets[LaneDivider]);
    const Flags<LaneHeader> before = m_departments.GetLayout().headers;
    Flags<LaneHeader> headers = before;
    // Just the placement bits are replaced; other header flags pass through. From AtStart to
    // BothEnds, the low bits go from 1 to 3.
    headers.Clear(kPlacementBits);
    headers |= HeadersOfPlacement(m_values.placement);
    m_departments.SetHeaderFlags(headers);
    // A changed placement brings each lane into the step's objects; an unchanged one adds none
    // here.
    if ((before & kPlacementBits) != (headers & kPlacementBits)) {
        for (CDepartment* lane : m_departments.GetLanes())
            edit.GetObjects().AddUnique(*lane);
    }
    m_departments.SetDefaultLaneSize(m_values.defaultLaneSize);
    // Read again after SetHeaderFlags: an earlier copy would carry the old flags, and SetLayout
    // would put them back.
    LaneLayout layout = m_departments.GetLayout();
    layout.laneMargin = m_values.laneMargin;
    layout.endMargin = m_values.endMargin;
    layout.pageHeaders = m_values.pageHeaders;
    m_departments.SetLayout(layout);
    edit.End();
    m_written = now;
    return true;
}

void CLaneSample::Draw(CDrawInfo& info, Rect target) {
    if (target.Width() <= 0 || target.Height() <= 0)
        return;
    const int dpiX = std::max(1, ::GetDeviceCaps(info.GetDC(), LOGPIXELSX));
    const int dpiY = std::max(1, ::GetDeviceCaps(info.GetDC(), LOGPIXELSY));
    const auto logicalX = [&](int x) { return PixelsToLogical(x, dpiX); };
    const auto logicalY = [&](int y) { return PixelsToLogical(y, dpiY); };
    // The same area in logical units and in pixels: together the two rectangles map what is drawn
    // onto the target.
    const Rect logical{logicalX(target.left), logicalY(target.top), logicalX(target.right), logicalY(target.bottom)};
    info.SetLogicalRect(logical);
    info.SetOutputRect(target);

    // Fresh figures take the sets as their own, and are drawn where their points lie.
    const auto draw = [&](const Ref<CSymbol>& figure, const CAttributeSet& attributes) {
        figure->SetAttributes(attributes);
        figure->DrawInNativeCoordinateSpace(info);
    };
    const auto drawLine = [&](Point from, Point to, const CAttributeSet& attributes) {
        const Point points[] = {from, to};
        draw(CreatePolygon(points, false), attributes);
    };
    draw(CreateRectangle(logical), m_sheet.GetAttributes(CProcessPropSheet::HeaderFormat));

    const CAttributeSet& divider = m_sheet.GetAttributes(CProcessPropSheet::HeaderDivider);
    const HeaderPlacement placement = m_sheet.GetValues().placement;
    // Positions are worked out in pixels and then converted. A target from 0 to 300 gives dividers
    // at 100 and 200; BothEnds draws both, None neither.
    const int third = target.Width() / 3;
    const auto drawDivider = [&](int x) {
        drawLine({logicalX(x), logical.top}, {logicalX(x), logical.bottom}, divider);
    };
    if (placement == HeaderPlacement::AtStart || placement == HeaderPlacement::BothEnds)
        drawDivider(target.left + third);
    if (placement == HeaderPlacement::AtEnd || placement == HeaderPlacement::BothEnds)
        drawDivider(target.right - third);

    const int middle = logicalY(target.top + target.Height() / 2);
    drawLine({logical.left, middle}, {logical.right, middle}, m_sheet.GetAttributes(CProcessPropSheet::LaneDivider));

    const Point corners[] = {
        logical.TopLeft(), {logical.right, logical.top}, logical.BottomRight(), {logical.left, logical.bottom}};
    // The frame is drawn last, in the header divider's format; without a fill it leaves the area
    // and the dividers under it visible.
    CAttributeSet outline = divider;
    outline.SetAttribute(Attribute::FillKind, FillKind::None);
    draw(CreatePolygon(corners, true), outline);
}

INT_PTR DoFormatDiagramSheet(CDepartments& departments, CWnd* parent) {
    // The sheet comes first because the pages are built on it or on its chart, and as locals they
    // live through DoModal. The off-page and indicators pages get the chart itself, not the
    // sheet's copies.
    CProcessPropSheet sheet{LoadResString(IDS_FORMAT_DIAGRAM), departments, parent, 0};
    CLaneHeaderPage header{sheet};
    CLaneLinesPage lines{sheet};
    CLaneSizesPage sizes{sheet};
    COffPageConnectorsPage offPage{sheet.GetChart()};
    CDiagramDefaultsPage defaults{sheet};
    CIndicatorsPage indicators{&sheet.GetChart()};
    // The pages are added in this order. The element type is spelled out because the pages have
    // different classes, from which no common pointer type would be deduced.
    for (CPropertyPage* page :
         std::initializer_list<CPropertyPage*>{&header, &lines, &sizes, &offPage, &defaults, &indicators})
        sheet.AddPage(*page);
    sheet.EnableStackedTabs(true);
    return sheet.DoModal();
}

}  // namespace ledgrove
