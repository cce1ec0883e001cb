// The blots, the ring and the frame, each drawn on a context taken for the one drawing.
#include "ui/tools/trackers/connect_feedback.h"

#include <array>
#include <cstring>

#include "platform/graphics/drawing/gdi.h"
#include "ui/tools/view_mapping.h"

namespace ledgrove {
namespace {

/// The complement of blue: what an inverting pen of it leaves on white paper shows blue.
constexpr COLORREF kInvertedBlue = RGB(0xFF, 0xFF, 0);
// PATINVERT combines it with the screen by exclusive or, so on white paper the blots show green:
// FFFFFF xor FF00FF is 00FF00.
constexpr COLORREF kMagenta = RGB(0xFF, 0, 0xFF);

}  // namespace

/// The ring blinks at the caret's rate; its data is one device point.
class CConnectFeedback::CRing final : public CBlinkingFeedback {
public:
    explicit CRing(CTrackerHost& view) : CBlinkingFeedback(view, ::GetCaretBlinkTime(), sizeof(Point)) {}

protected:
    // Show and Hide run the same drawing: with an exclusive-or pen the second pass restores what
    // the first one changed. The other phases must not draw, or the two would fall out of step.
    void DrawPhase(CTrackerHost& view, BlinkPhase phase, const void* data) override {
        if (phase != BlinkPhase::Show && phase != BlinkPhase::Hide)
            return;
        Point point;
        std::memcpy(&point, data, sizeof point);
        const int x = point.x;
        const int y = point.y;
        // Eight corners of a ring six pixels across; the ninth point repeats the first, because
        // Polyline does not close a figure by itself.
        const std::array<POINT, 9> ring{{{x - 3, y - 1},
                                         {x - 3, y + 1},
                                         {x - 1, y + 3},
                                         {x + 1, y + 3},
                                         {x + 3, y + 1},
                                         {x + 3, y - 1},
                                         {x + 1, y - 3},
                                         {x - 1, y - 3},
                                         {x - 3, y - 1}}};
        const HostDC dc(view);
        const GdiPen pen(kInvertedBlue);
        const GdiBrush brush(kInvertedBlue);
        const ScopedSelect pens(dc, pen);
        const ScopedSelect brushes(dc, brush);
        const ScopedRop2 rop(dc, R2_XORPEN);
        ::Polyline(dc, ring.data(), static_cast<int>(ring.size()));
    }
    bool IsSameData(const void* current, const void* data) const override {
        return std::memcmp(current, data, sizeof(Point)) == 0;
    }
};

// The connection feedback.

CConnectFeedback::CConnectFeedback(CTrackerHost& view)
    : CScrollSafeFeedback(view), m_blink(std::make_unique<CRing>(view)) {}

// Marks drawn by inversion stay on the screen until they are drawn again, so both kinds are taken
// off here. Each call does nothing when its marks are not up.
CConnectFeedback::~CConnectFeedback() {
    StopBlinking();
    HideTargetPoints();
}

void CConnectFeedback::ShowPoint(Point logical) {
    m_point = GetView().ToClient(logical);
    m_blink->Start(&m_point);
    m_blinking = true;
}

void CConnectFeedback::StopBlinking() {
    if (!m_blinking)
        return;
    m_blink->Stop();
    m_blinking = false;
}

// Null means the last target again, with its points collected afresh; if that object is gone,
// nothing is shown. Asking for the object already shown returns early, which avoids flicker.
void CConnectFeedback::ShowTargetPoints(CDiagramObject* object) {
    if (m_pointsShown && object && object == m_target.Get())
        return;
    // The old blots are erased by redrawing m_points, so this must happen before
    // CollectTargetPoints replaces them.
    HideTargetPoints();
    if (!object) {
        m_stale = true;
        object = m_target.Get();
        if (!object)
            return;
    }
    CollectTargetPoints(*object);
    DrawTargetPoints();
    m_pointsShown = true;
}

void CConnectFeedback::HideTargetPoints() {
    if (!m_pointsShown)
        return;
    // The second drawing erases the first. This works only while m_pointsShown agrees with what is
    // on the screen.
    DrawTargetPoints();
    m_pointsShown = false;
}

void CConnectFeedback::CollectTargetPoints(CDiagramObject& object) {
    // The points are kept in client pixels, so they serve again for the same object until
    // something marks them stale.
    if (&object == m_target.Get() && !m_stale)
        return;
    m_points =
        object.GetConnectPoints({ConnectPointKind::ClassPoints, ConnectPointKind::Outline, ConnectPointKind::Centre});
    for (Point& point : m_points)
        point = GetView().ToClient(point);
    m_stale = false;
    m_target = &object;
}

void CConnectFeedback::DrawTargetPoints() const {
    if (m_points.empty())
        return;
    const HostDC dc(GetView());
    const GdiBrush brush(kMagenta);
    const ScopedSelect brushes(dc, brush);
    // The three strips of a blot must not overlap, since a pixel inverted twice would vanish. For
    // a point at y = 10 they cover rows 8 to 11, row 7 and row 12.
    for (const Point point : m_points) {
        ::PatBlt(dc, point.x - 2, point.y - 2, 5, 4, PATINVERT);
        ::PatBlt(dc, point.x - 1, point.y - 3, 3, 1, PATINVERT);
        ::PatBlt(dc, point.x - 1, point.y + 2, 3, 1, PATINVERT);
    }
}

int CConnectFeedback::Hide() {
    // Read before HideTargetPoints clears it. The result is the state that Show takes to decide
    // whether the blots return; the ring is stopped and Show does not start it again.
    const bool shown = m_pointsShown;
    HideTargetPoints();
    StopBlinking();
    return shown ? 1 : 0;
}

void CConnectFeedback::Show(int state) {
    // The scroll moved the target: its points are collected again at their new place.
    m_stale = true;
    if (state)
        ShowTargetPoints(nullptr);
}

void CConnectFeedback::Invalidate(bool showAgain) {
    m_stale = true;
    if (showAgain) {
        // Clearing the flag without drawing skips the erasure, which is right only when the blots
        // are already gone from the window. Otherwise the old ones would remain. Without
        // showAgain, blots still on the screen can be erased from the unchanged m_points.
        m_pointsShown = false;
        ShowTargetPoints(nullptr);
    }
}

// The snap target's frame.

CSnapTargetFeedback::CSnapTargetFeedback(CTrackerHost& view) : CScrollSafeFeedback(view) {}

CSnapTargetFeedback::~CSnapTargetFeedback() {
    if (m_drawn)
        DrawFrame();
}

void CSnapTargetFeedback::SetTarget(CDiagramObject* object) {
    if (object == m_target.Get())
        return;
    // The old frame is erased while m_rect still holds the place where it was drawn.
    if (m_drawn) {
        DrawFrame();
        m_drawn = false;
    }
    m_target = object;
    if (!object)
        return;
    const Rect bounds = object->GetBounds();
    m_rect = Rect::FromCorners(GetView().ToClient(bounds.TopLeft()), GetView().ToClient(bounds.BottomRight()));
    DrawFrame();
    m_drawn = true;
}

void CSnapTargetFeedback::Refresh(CDiagramObject* object) {
    if (!object)
        return;
    // SetTarget returns at once for an unchanged object, so the target is cleared first to make it
    // read the bounds again.
    SetTarget(nullptr);
    SetTarget(object);
}

// The target is kept, so that Show can draw the frame at the object's new place.
int CSnapTargetFeedback::Hide() {
    if (!m_drawn)
        return 0;
    DrawFrame();
    m_drawn = false;
    return 1;
}

void CSnapTargetFeedback::Show(int state) {
    if (state)
        Refresh(m_target.Get());
}

// Four bars, three pixels thick, just outside the bounds. With a null pen, Rectangle fills one
// pixel less to the right and below: for bounds from 10 to 50 across, the left bar covers columns
// 7 to 9, the top and bottom ones 10 to 50 and the right one 51 to 53. They must not overlap,
// since exclusive or would cancel the shared pixels; a second call erases the frame.
void CSnapTargetFeedback::DrawFrame() const {
    const HostDC dc(GetView());
    const GdiBrush brush(kInvertedBlue);
    const ScopedSelect pens(dc, ::GetStockObject(NULL_PEN));
    const ScopedSelect brushes(dc, brush);
    const ScopedRop2 rop(dc, R2_XORPEN);
    const int l = m_rect.left;
    const int t = m_rect.top;
    const int r = m_rect.right + 1;
    const int b = m_rect.bottom + 1;
    ::Rectangle(dc, l - 3, t - 3, l + 1, b + 4);
    ::Rectangle(dc, r, t - 3, r + 4, b + 4);
    ::Rectangle(dc, l, t - 3, r + 1, t + 1);
    ::Rectangle(dc, l, b, r + 1, b + 4);
}

}  // namespace ledgrove
