// Places entities in rows inside a shape, or along the middle of a line, and draws them.
#include <algorithm>
#include <utility>

#include "core/data/simulation/entity.h"
#include "core/data/simulation/runplan_data.h"
#include "core/lines/line.h"
#include "core/model/chart/chart.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"
#include "platform/graphics/symbols/symbol.h"

namespace ledgrove {
namespace {

// Gives each entity at a location its rectangle and repaints what that changes. Relayout asks the
// simulation data to lay out the whole location, because one entity's size or absence shifts the
// others; LayOut then computes the rectangles and hands each to SetDisplayRect. That method also
// notes the bounds of the location, which Draw compares with the current ones to notice that a
// shape or line has moved since.
constexpr int kGap = 24;
constexpr int kRepaintMargin = 5;
constexpr int kWholeLine = 100;  // per cent

/// To the right of the entity that arrived before, or when there is no room, at the start of the next row.
Rect PlaceInShape(const Rect& shape, const std::optional<Rect>& previous, Size size) {
    const Point first = shape.TopLeft() + Point{kGap, kGap};
    if (!previous)
        return Rect::FromSize(first, size);
    const int step = previous->Width() + kGap;
    // With entities 100 wide in a shape from 0 to 400, the first three start at 24, 148 and 272. A
    // fourth would need 372 + 100 + 24 = 496, so it goes to the next row, 124 further down. The
    // sum is made in 64 bits so that it cannot overflow near the coordinate limit.
    const bool fits = std::int64_t{previous->right} + size.cx + kGap < shape.right;
    return Rect::FromSize(fits ? previous->TopLeft() + Point{step, 0} : Point{first.x, previous->top} + Point{0, step},
                          size);
}

/// Where the entity with that index among `count` stands, in per cent of the line.
int GetPercentOnLine(int index, int count) {
    constexpr int kUsualStep = 8;
    if (count == 1)
        return kWholeLine / 2;
    // Up to 11 entities stand 8 per cent apart; from 12 on the step depends on their number.
    const int step = kUsualStep * (count + 1) > kWholeLine ? kWholeLine / count + 1 : kUsualStep;
    // Three entities stand at 42, 50 and 58. An even number is shifted back by half a step so that
    // one still stands in the middle: two are at 42 and 50. With 20 the step is 6 and the ends
    // come to -10 and 104, which is why the result is clamped.
    const int percent = step * index - (count - 1) * step / 2 - (count % 2 == 0 ? step / 2 : 0) + kWholeLine / 2;
    return std::clamp(percent, 0, kWholeLine);
}

bool PointsAgainstPath(const CLine& line, const CRunPath& path) {
    PathCursor cursor{PathCursor::Kind::Destination};
    while (const CDiagramObject* object = path.Prev(cursor)) {
        if (object == &line) {
            const CDiagramObject* before = path.Prev(cursor);
            // The path runs against the line when it comes from the object at the line's end. A
            // line that starts and ends at the same object counts as running with the path, as
            // does one that the path does not contain.
            return before && line.EndsAt(*before) && !line.StartsAt(*before);
        }
    }
    return false;
}

Rect GetPlaceBounds(const CDiagramObject* location) {
    return location && (location->AsShape() || location->AsLine()) ? location->GetBounds() : Rect{};
}

}  // namespace

Point PointOnLine(const CLine& line, int percent) {
    return percent < 0 || percent > kWholeLine ? Point{} : line.GetPointAtPosition(percent * kEndPosition / kWholeLine);
}

Rect CEntity::GetLocationBounds() const {
    return GetPlaceBounds(FindLocation());
}

void CEntity::Relayout() {
    if (const CDiagramObject* location = FindLocation(); location && m_listedIn)
        m_listedIn->LayOutEntitiesAt(*location);
}

void CEntity::LayOut(std::span<CEntity* const> entities, const CDiagramObject& location) {
    const Rect bounds = GetPlaceBounds(&location);
    const int count = static_cast<int>(entities.size());
    std::optional<Rect> previous;
    for (int index = 0; index < count; ++index) {
        CEntity& entity = *entities[index];
        Rect rect;
        if (location.AsShape())
            previous = rect = PlaceInShape(bounds, previous, entity.m_size);
        else if (const CLine* line = location.AsLine())
            rect = entity.ComputeRectOnLine(*line, GetPercentOnLine(index, count));
        // Requires that each entity is in a list. Hidden entities get an empty rectangle, so their
        // old place is repainted and Draw passes over them.
        entity.SetDisplayRect(entity.m_listedIn->AreEntitiesShown() ? rect : Rect{}, bounds);
    }
}

Rect CEntity::ComputeRectOnLine(const CLine& line, int percent) const {
    // Percentages count from the start of the line, so an entity travelling the other way is
    // mirrored: 42 becomes 58.
    const bool mirrored = m_progress.currentPath && PointsAgainstPath(line, *m_progress.currentPath);
    const Point centre = PointOnLine(line, mirrored ? kWholeLine - percent : percent);
    return Rect::FromSize(centre - Point{m_size.cx / 2, m_size.cy / 2}, m_size);
}

void CEntity::SetDisplayRect(const Rect& rect, const Rect& locationBounds) {
    // Stored even when the rectangle stays the same; otherwise Draw would find a difference and
    // lay out again at each paint.
    m_locationBounds = locationBounds;
    if (rect == m_displayRect)
        return;
    // The entity stands in its new place before either place is repainted: where no edit is open, a view paints
    // at once, and would draw it again where it was.
    const Rect old = std::exchange(m_displayRect, rect);
    RepaintAround(old);
    RepaintAround(m_displayRect);
}

void CEntity::Invalidate() {
    RepaintAround(m_displayRect);
}

void CEntity::RepaintAround(const Rect& place) const {
    const CDiagramObject* location = FindLocation();
    if (location && location->GetChart() && !place.IsEmpty())
        location->GetChart()->InvalidateRect(place.Inflated(kRepaintMargin));
}

CPosition2D CEntity::GetPosition() const {
    return CPosition2D{m_displayRect};
}

void CEntity::SetPosition(const CPosition2D& position, PositionChange /*change*/) {
    m_displayRect = position.GetRect();
}

void CEntity::Draw(CDrawInfo& drawInfo) {
    const CDiagramObject* location = FindLocation();
    if (!m_symbol || !location || !location->GetChart() || location->GetChart()->IsMasterLayerCurrent())
        return;
    // This must come before the clip test, since it may change m_displayRect.
    if (GetPlaceBounds(location) != m_locationBounds)
        Relayout();
    // A run repaints around each entity that moves: the others lie outside what is drawn.
    const std::optional<Rect>& clip = drawInfo.GetClipRect();
    if (!m_displayRect.IsEmpty() && (!clip || clip->Touches(m_displayRect.Inflated(kRepaintMargin))))
        m_symbol->Draw(drawInfo, {.position = GetPosition()});
}

void CEntity::RenderSymbolBitmap(HDC dc, COLORREF background, Size size) const {
    constexpr int kMargin = 3;
    if (!m_symbol)
        return;
    const Rect whole = Rect::FromSize({}, size);
    const RECT filled = ToWin32(whole);
    FillRect(dc, &filled, GdiBrush{background});

    const Size room = whole.Inflated(-kMargin).GetSize();
    // The smaller ratio keeps the proportions and lets both sides fit. A symbol of 100 by 100 in a
    // bitmap of 32 by 32 has 26 by 26 to fill, so it is scaled by 0.26 and starts at 3, 3.
    const double scale = std::min(static_cast<double>(room.cx) / m_size.cx, static_cast<double>(room.cy) / m_size.cy);
    const Size fitted{RoundToCoordinate(m_size.cx * scale), RoundToCoordinate(m_size.cy * scale)};
    const Rect symbol = Rect::FromSize({}, m_size);
    CDrawInfo drawInfo{dc};
    drawInfo.SetLogicalRect(symbol);
    drawInfo.SetOutputRect(Rect::FromSize({(size.cx - fitted.cx) / 2, (size.cy - fitted.cy) / 2}, fitted));
    m_symbol->Draw(drawInfo, {.position = CPosition2D{symbol}});
}

}  // namespace ledgrove
