// Bare GDI drawing of the benchmark chart.
#include "bench/floor.h"

#include "core/lines/line.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/page/page_layout.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"

namespace ledgrove::bench {

// The constructor reads the chart once and keeps device coordinates and copies of the texts;
// `Draw` replays them without looking at the chart, so timing it covers neither the walk over the
// objects nor the mapping.
FloorPicture::FloorPicture(const CChart& chart, Size pixels) {
    constexpr int kPoints = 10;
    constexpr Point kHeadCorner{kUnitsPerInch / 10, kUnitsPerInch / 24};
    CDrawInfo mapping;
    mapping.SetLogicalRect(chart.GetPageLayout().GetDrawingArea());
    mapping.SetOutputRect(Rect::FromSize({}, pixels));
    const auto place = [&](Point point) { return ToWin32(mapping.LPtoDP(point)); };
    // Needs both rectangles of the mapping set, since the ten points become logical units first
    // and pixels second.
    m_fontHeight = mapping.Scale(CDrawInfo::PointSizetoLP(kPoints));

    for (const CDiagramObject& object : CObjectIterator{chart, IteratorKind::AllLayers}) {
        if (const CLine* line = object.AsLine()) {
            const Point tip = line->GetLastPoint();
            Connector& connector = m_connectors.emplace_back();
            std::ranges::transform(line->GetPoints(), std::back_inserter(connector.route), place);
            // Both back corners lie a tenth of an inch before the tip in x, whichever way the
            // line's last segment runs.
            connector.head = {place(tip), place(tip - kHeadCorner), place(tip + Point{-kHeadCorner.x, kHeadCorner.y})};
        } else {
            // Whatever is not a line counts as a box of its bounds, whatever its real outline.
            m_steps.push_back({mapping.LPtoDP(object.GetBounds()), object.GetText()});
        }
    }
}

void FloorPicture::Draw(HDC dc) const {
    // A negative height asks GDI for the height of the characters, not of the cell.
    const GdiFont font{LOGFONTA{.lfHeight = -m_fontHeight, .lfFaceName = "Arial"}};
    // Declared after `font`, so the font is out of the context again before it is deleted.
    const ScopedSelect selectedFont{dc, font};
    const ScopedBkMode transparent{dc, TRANSPARENT};
    const ScopedTextAlign centered{dc, TA_CENTER | TA_BASELINE};
    for (const auto& [frame, text] : m_steps) {
        ::Rectangle(dc, frame.left, frame.top, frame.right, frame.bottom);
        ::TextOutA(dc, frame.Center().x, frame.Center().y, text.data(), static_cast<int>(text.size()));
    }
    // Selected only after the boxes are drawn: `Rectangle` fills with the current brush too and
    // would black them out.
    const ScopedSelect black{dc, ::GetStockObject(BLACK_BRUSH)};
    for (const auto& [route, head] : m_connectors) {
        ::Polyline(dc, route.data(), static_cast<int>(route.size()));
        ::Polygon(dc, head.data(), head.size());
    }
}

}  // namespace ledgrove::bench
