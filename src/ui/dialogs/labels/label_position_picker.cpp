// The label position picker: a model shape with the spots where a label may go, the marks of the labels placed, and a
// pick by the pointer.
#include "ui/dialogs/labels/label_dialogs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "core/data/textfields/text_field.h"
#include "core/document/grov_doc.h"
#include "core/editing/format/text_format_target.h"
#include "core/model/chart/chart.h"
#include "core/model/labels/label_undo.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/transactions.h"
#include "platform/base/text/resource_strings.h"
#include "platform/controls/painting.h"
#include "platform/graphics/drawing/gdi.h"
#include "resources/properties_ids.h"
#include "ui/dialogs/fields/insert_field_dialog.h"
#include "ui/dialogs/font/font_sheet.h"
#include "ui/view/drawing_view.h"

// After windows.h, whose types it uses.
#include <commctrl.h>

namespace ledgrove {

namespace {

/// The model shape lies this far inside the picker's frame.
constexpr int kModelInsetX = 35;
constexpr int kModelInsetY = 20;
// A nominal label that turns a preset into a spot: MakeSpots keeps just the centre of its bounds.
constexpr Size kSpotLabel{20, 15};
// The frame drawn for a placed label, before Paint shrinks it on each side: by 2 pixels to 26 by
// 11 for a picked one, by 3 to 24 by 9 for another.
constexpr Size kMarkLabel{30, 15};
constexpr int kDiamond = 2;

/// The place of a position on the model shape, with its offset left out.
LabelPosition WithoutOffset(LabelPosition position) {
    position.offset = {0, 0};
    return position;
}

// Without the offset, a label that was moved away from its preset is still marked at the place it
// was moved from.
Rect MarkRect(const Rect& model, Size label, const LabelPosition& position) {
    return ComputeLabelBounds(CPosition2D{model}, label, WithoutOffset(position));
}

}  // namespace

// A window that is subclassed already has its size, so no WM_SIZE need follow; without this call
// there might be no spots to draw or hit.
void CLabelPositionPicker::PreSubclassWindow() {
    MakeSpots();
}

Rect CLabelPositionPicker::ModelShape() const {
    return GetClientRect().Inflated(-kModelInsetX, -kModelInsetY);
}

// The index in m_spots is the preset's number, which Pick casts back, so there must be one entry
// per preset, in order. The spots depend on the client size and are made anew when it changes.
void CLabelPositionPicker::MakeSpots() {
    m_spots.clear();
    const Rect model = ModelShape();
    for (int preset = 0; preset < kSpotCount; ++preset) {
        const Rect bounds = MarkRect(model, kSpotLabel, LabelPosition::FromPreset(static_cast<LabelPreset>(preset)));
        m_spots.push_back({(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2});
    }
}

// A preset out of range, or a call before the spots are made, gives the point 0, 0.
Point CLabelPositionPicker::GetSpot(int preset) const {
    return preset >= 0 && preset < std::ssize(m_spots) ? m_spots[static_cast<std::size_t>(preset)] : Point{};
}

// Compares squared distances, which order the spots as the distances would: 3 and 4 pixels away
// gives 25 and wins over 5 and 1, which gives 26. On a tie the lower preset stays. The result is
// -1 only when there are no spots.
int CLabelPositionPicker::NearestSpot(Point client) const {
    int nearest = -1;
    std::int64_t best = 0;
    for (int index = 0; index < std::ssize(m_spots); ++index) {
        const std::int64_t dx = m_spots[static_cast<std::size_t>(index)].x - client.x;
        const std::int64_t dy = m_spots[static_cast<std::size_t>(index)].y - client.y;
        const std::int64_t distance = dx * dx + dy * dy;
        if (nearest < 0 || distance < best) {
            nearest = index;
            best = distance;
        }
    }
    return nearest;
}

LabelRotation CLabelPositionPicker::MajorityRotation() const {
    int counts[3]{};
    // The clamp keeps an unexpected rotation value inside the three counters.
    for (const LabelPosition& position : m_picked)
        ++counts[std::clamp(static_cast<int>(position.rotation), 0, 2)];
    // None wins a tie with the leader of the other two, and Upward wins a tie with Downward:
    // counts of 2, 2, 1 give None, and 1, 2, 2 give Upward. With nothing picked the result is
    // None.
    if (counts[1] <= counts[0] && counts[2] <= counts[0])
        return LabelRotation::None;
    return counts[2] > counts[1] ? LabelRotation::Downward : LabelRotation::Upward;
}

void CLabelPositionPicker::SetPosition(const LabelPosition& position) {
    // Stored before the parent is told, because SendMessage returns only after the parent's
    // handler has run, and that handler may read GetPosition. All picked marks become this one;
    // m_others stays as it was.
    m_picked = {position};
    Invalidate(true);
    if (HWND parent = ::GetParent(m_hWnd))
        ::SendMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), kPicked), reinterpret_cast<LPARAM>(m_hWnd));
}

LabelPosition CLabelPositionPicker::GetPosition() const {
    return m_picked.empty() ? LabelPosition{} : m_picked.front();
}

// Unlike SetPosition this does not notify the parent, so the parent can refresh the marks from its
// own handler without a loop. Equal positions among the others are drawn once; the picked ones
// keep their duplicates, since MajorityRotation counts each of them.
void CLabelPositionPicker::SetMarks(std::vector<LabelPosition> picked, std::vector<LabelPosition> others) {
    m_picked = std::move(picked);
    m_others.clear();
    for (const LabelPosition& position : others) {
        if (std::ranges::find(m_others, position) == m_others.end())
            m_others.push_back(position);
    }
    if (m_hWnd)
        Invalidate(true);
}

void CLabelPositionPicker::Pick(int spot) {
    if (spot < 0)
        return;
    LabelPosition position = LabelPosition::FromPreset(static_cast<LabelPreset>(spot));
    // Must be read before SetPosition replaces the picked positions it is counted from.
    position.rotation = MajorityRotation();
    SetPosition(position);
}

void CLabelPositionPicker::Paint(HDC dc) const {
    const Rect client = GetClientRect();
    const bool enabled = IsWindowEnabled();
    SolidRect(dc, client, GetSafeSysColor(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
    RECT edge{client.left, client.top, client.right, client.bottom};
    ::DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
    const COLORREF ink = GetSafeSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
    const COLORREF grey = GetSafeSysColor(COLOR_GRAYTEXT);
    const Rect model = ModelShape();
    {
        const GdiPen pen{ink};
        const ScopedSelect selectedPen{dc, pen.Get()};
        const ScopedSelect hollow{dc, ::GetStockObject(NULL_BRUSH)};
        ::Rectangle(dc, model.left, model.top, model.right, model.bottom);
    }
    const auto frame = [&](const LabelPosition& position, int shrink, COLORREF color, int style) {
        const Rect mark = MarkRect(model, kMarkLabel, position).Inflated(-shrink, -shrink);
        const GdiPen pen{color, 0, style};
        const ScopedSelect selectedPen{dc, pen.Get()};
        const ScopedSelect hollow{dc, ::GetStockObject(NULL_BRUSH)};
        // Leaves the gaps of the dotted pen unpainted, so what lies beneath shows through.
        const ScopedBkMode transparent{dc, TRANSPARENT};
        ::Rectangle(dc, mark.left, mark.top, mark.right, mark.bottom);
    };
    // Drawn first, so that the picked marks and then the spots lie on top where they overlap.
    for (const LabelPosition& position : m_others)
        frame(position, 3, grey, PS_DOT);
    // A single picked position has the full ink; several are grey, as none of them is the one
    // position.
    for (const LabelPosition& position : m_picked)
        frame(position, 2, m_picked.size() == 1 ? ink : grey, PS_SOLID);
    const GdiBrush background{GetSafeSysColor(enabled ? COLOR_WINDOW : COLOR_BTNFACE)};
    const GdiPen outline{ink};
    const ScopedSelect selectedPen{dc, outline.Get()};
    for (int index = 0; index < std::ssize(m_spots); ++index) {
        const Point spot = m_spots[static_cast<std::size_t>(index)];
        // For a spot at 50, 30 the corners are 48, 30, then 50, 28, then 52, 30 and 50, 32.
        const POINT diamond[] = {{spot.x - kDiamond, spot.y},
                                 {spot.x, spot.y - kDiamond},
                                 {spot.x + kDiamond, spot.y},
                                 {spot.x, spot.y + kDiamond}};
        const ScopedSelect brush{dc, index == m_hotSpot ? ::GetStockObject(BLACK_BRUSH) : background.Get()};
        ::Polygon(dc, diamond, 4);
    }
}

bool CLabelPositionPicker::OnWndMsg(Message& message) {
    static constexpr MessageEntry<CLabelPositionPicker> kMessages[] = {
        On<WM_PAINT, &CLabelPositionPicker::OnSelfPaint>(),
        On<WM_ERASEBKGND, &CLabelPositionPicker::OnSelfPaint>(),
        On<WM_SIZE, &CLabelPositionPicker::OnSize>(),
        On<WM_NCHITTEST, &CLabelPositionPicker::OnNcHitTest>(),
        On<WM_MOUSEMOVE, &CLabelPositionPicker::OnMouseMove>(),
        On<WM_LBUTTONDOWN, &CLabelPositionPicker::OnLButtonDown>(),
        On<WM_LBUTTONUP, &CLabelPositionPicker::OnLButtonUp>(),
    };
    return Dispatch(*this, kMessages, message) || CWnd::OnWndMsg(message);
}

// With no picked position there is no label to place, so the pointer is ignored as if the picker
// were disabled.
bool CLabelPositionPicker::TakesMouse() const {
    return IsWindowEnabled() && !m_picked.empty();
}

// Answers both WM_PAINT and WM_ERASEBKGND; Paint fills the whole client area itself, so it needs
// no background erased before it.
bool CLabelPositionPicker::OnSelfPaint(Message& message) {
    return AnswerSelfPaint(m_hWnd, message, [this](HDC dc) {
        const PaintCache cache{GetClientRect(), dc};
        Paint(cache.GetDC());
    });
}

bool CLabelPositionPicker::OnSize(Message&) {
    MakeSpots();
    // Not marked as handled, so the base class gets the message too.
    return false;
}

// Claims each point as client area, so that mouse messages arrive even where the window's own
// class would answer HTTRANSPARENT, as a static control can.
LRESULT CLabelPositionPicker::OnNcHitTest(WPARAM, LPARAM) {
    return HTCLIENT;
}

void CLabelPositionPicker::OnMouseMove(const MouseEvent& mouse) {
    if (!TakesMouse())
        return;
    const Point point = mouse.point;
    const Rect client = GetClientRect();
    const bool outside = point.x < 0 || point.y < 0 || point.x >= client.right || point.y >= client.bottom;
    // The capture taken below is what lets this window hear of a pointer that has left it. With
    // the button up the highlight goes and the capture is given back; with it down the drag
    // continues outside and still snaps to the nearest spot.
    if (::GetCapture() == m_hWnd && outside && !mouse.IsLeftButtonDown() && m_hotSpot >= 0) {
        m_hotSpot = -1;
        m_dragging = false;
        ::ReleaseCapture();
        Invalidate(true);
        return;
    }
    if (::GetCapture() != m_hWnd)
        ::SetCapture(m_hWnd);
    const int spot = NearestSpot(point);
    if (spot != m_hotSpot) {
        m_hotSpot = spot;
        Invalidate(true);
        // Reached only when the nearest spot changes, so a drag sends the parent one message per
        // new spot, not one per mouse move.
        if (m_dragging)
            Pick(spot);
    }
}

void CLabelPositionPicker::OnLButtonDown(const MouseEvent& mouse) {
    if (!TakesMouse())
        return;
    m_hotSpot = NearestSpot(mouse.point);
    // A press picks at once, without waiting for a move or the release; the flag set next lets
    // later moves pick as well.
    Pick(m_hotSpot);
    m_dragging = true;
}

// The capture is kept, because hovering still needs it; OnMouseMove releases it once the pointer
// is outside.
void CLabelPositionPicker::OnLButtonUp() {
    m_dragging = false;
}

}  // namespace ledgrove
