// Drawing the lanes: their area, bodies, headers and the lines between them.
#include "core/diagramtypes/lanes/department.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/text/areas/text_areas.h"
#include "core/text/model/rich_text.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/symbols/symbol.h"

namespace ledgrove {

namespace {

// Paints the lanes from back to front: CDepartments::Draw fills the whole area, lets the lanes
// paint their bodies and headers, then lays the dividers and finally the frame on top. Fills and
// lines all become temporary figures that are given an attribute set and drawn here; only header
// text takes another way. Places are computed along and across the lanes, and MakePoint turns them
// into page points, so the same code serves both orientations.
void DrawFigure(CDrawInfo& info, const Ref<CSymbol>& figure, const CAttributeSet& attributes) {
    figure->SetAttributes(attributes);
    figure->DrawInNativeCoordinateSpace(info);
}

/// Without a border.
void FillLaneRect(CDrawInfo& info, const Rect& rect, const CFillBundle& fill) {
    // The null line style suppresses the border that the rectangle would otherwise get.
    CAttributeSet attributes{{Attribute::LineStyle, LineStyle::Null}, {Attribute::LineColor, kWindowColor}};
    AttrSetFromFillBundle(attributes, fill);
    DrawFigure(info, CreateRectangle(rect), attributes);
}

// The missing fill matters most for the frame, a rectangle over the whole area that is drawn last
// and would otherwise cover the lanes.
CAttributeSet HollowWith(const CLineBundle& line) {
    CAttributeSet attributes{{Attribute::FillKind, FillKind::None}};
    AttrSetFromLineBundle(attributes, line);
    return attributes;
}

void DrawLine(CDrawInfo& info, Point from, Point to, const CLineBundle& line) {
    DrawFigure(info, CreatePolygon(std::array{from, to}, false), HollowWith(line));
}

}  // namespace

void CDepartment::Draw(CDrawInfo& info) {
    if (!m_owner || (info.GetClipRect() && !info.GetClipRect()->Touches(GetStrip()))) {
        return;
    }
    InitDefaultText(0);
    ShowNameInHeader();

    const LaneLayout& layout = m_owner->GetLayout();
    // The body begins one unit behind the header: with a header width of 300 it starts at 301, or
    // at 0 if the headers stand only at the end.
    const int bodyStart = m_owner->HasHeadersAtEndOnly() ? 0 : layout.headerWidth + 1;
    FillLaneRect(info, GetPart(bodyStart, layout.length), m_laneFill);
    if (layout.headers.Has(LaneHeader::Hidden)) {
        return;
    }
    DrawHeader(info, GetHeaderBox());
    if (layout.headers.Has({LaneHeader::AtStart, LaneHeader::AtEnd})) {
        DrawHeader(info, GetPart(layout.length - layout.headerWidth, layout.length));
    }
}

void CDepartment::DrawHeader(CDrawInfo& info, const Rect& box) const {
    FillLaneRect(info, box, m_headerFill);
    if (!m_text || info.HasOption(DrawOption::NoText)) {
        return;
    }
    // The text area is laid out for the box of GetHeaderBox. For that box the shift is zero; the
    // header at the far end reuses the same layout, moved by the distance between the two boxes.
    const Point shift = box.TopLeft() - GetHeaderBox().TopLeft();
    const Rect rect = m_textAreas->GetAreaRect(*this, 0, AreaMargin::With).Translated(shift);
    m_text->Draw(info, rect, rect.TopLeft(), m_textAreas->GetAreaAngle(*this, 0), kWindowColor,
                 info.IsScreen() ? TextDrawFlags{TextDrawFlag::Screen} : TextDrawFlags{});
}

void CDepartments::Draw(CDrawInfo& info) {
    if (!m_enabled) {
        return;
    }
    const Rect area = GetArea();
    FillLaneRect(info, area, m_formats.area);
    if (!m_layout.headers.Has(LaneHeader::Hidden)) {
        for (CDepartment* lane : GetLanes()) {
            lane->Draw(info);
        }
    }

    const auto drawHeaderDivider = [&](int along) {
        DrawLine(info, MakePoint(along, Across(area.TopLeft())), MakePoint(along, Across(area.BottomRight())),
                 m_formats.headerDivider);
    };
    if (m_layout.headers.Has(LaneHeader::AtStart)) {
        drawHeaderDivider(m_layout.headerWidth);
    }
    if (m_layout.headers.Has(LaneHeader::AtEnd)) {
        // Meets the edge where the far header begins: a length of 5000 and a width of 300 give
        // 4700.
        drawHeaderDivider(m_layout.length - m_layout.headerWidth);
    }
    // The frame closes the last lane.
    for (const CDepartment* lane : GetLanes()) {
        // Each divider lies at the start of its lane, so lanes at 0, 100 and 250 get lines at 100
        // and 250.
        if (lane != GetFirstLane()) {
            const int across = GetOffset(*lane);
            DrawLine(info, MakePoint(0, across), MakePoint(m_layout.length, across), m_formats.laneDivider);
        }
    }
    DrawFigure(info, CreateRectangle(area), HollowWith(m_formats.frame));
}

}  // namespace ledgrove
