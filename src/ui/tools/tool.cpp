// The tool base: the default right button, keys and wheel, and the selection handles.
#include "ui/tools/tool.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <span>
#include <unordered_map>
#include <vector>

#include "core/lines/line.h"
#include "core/model/chart/chart.h"
#include "core/model/events/events.h"
#include "core/model/labels/shape_label.h"
#include "core/model/labels/shape_label_list.h"
#include "core/model/objects/diagram_object.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "core/text/editing/text_edit.h"
#include "platform/framework/input_state.h"
#include "platform/framework/window.h"
#include "ui/tools/tool_manager.h"
#include "ui/tools/trackers/guideline_tracker.h"
#include "ui/tools/trackers/right_click_tracker.h"
#include "ui/tools/trackers/xor_draw.h"
#include "ui/tools/view_mapping.h"

namespace ledgrove {
namespace {

/// How far beyond the points of its handles an object's marks reach, in pixels: the frame band and the squares on it.
constexpr int kHandleMarkReach = 4 * kHandleHalfSize;

/// The system cursors that stand for the library's own where it has none.
struct CursorStandIn {
    int id;
    int system;
};
constexpr auto kStandIns = std::to_array<CursorStandIn>({
    {tool_cursors::kHorizontalGuide, system_cursors::kSizeNS},
    {tool_cursors::kVerticalGuide, system_cursors::kSizeWE},
    {tool_cursors::kMove, system_cursors::kSizeAll},
    {tool_cursors::kCopy, system_cursors::kSizeAll},
    {tool_cursors::kConnect, system_cursors::kCross},
    {tool_cursors::kControlPoint, system_cursors::kCross},
    {tool_cursors::kLaneSize, system_cursors::kSizeAll},
    {tool_cursors::kRotate, system_cursors::kCross},
    {guideline_cursors::kCopyHorizontal, system_cursors::kSizeNS},
    {guideline_cursors::kCopyVertical, system_cursors::kSizeWE},
    {tool_cursors::kNoDrop, system_cursors::kNo},
    {tool_cursors::kSmoothedPolygon, system_cursors::kCross},
    {tool_cursors::kRectangle, system_cursors::kCross},
    {tool_cursors::kEllipse, system_cursors::kCross},
    {tool_cursors::kPolygon, system_cursors::kCross},
    {tool_cursors::kAddPoint, system_cursors::kCross},
    {tool_cursors::kCurve, system_cursors::kCross},
    {tool_cursors::kCurvePoint, system_cursors::kSizeAll},
    {tool_cursors::kDeletePoint, system_cursors::kCross},
    {tool_cursors::kEditFigure, system_cursors::kCross},
    {tool_cursors::kEditPoint, system_cursors::kSizeAll},
    {tool_cursors::kRenumber, system_cursors::kHand},
});

/// The cursor of each of the eight frame handles, in their order.
constexpr std::array<int, kSizingHandleCount> kResizeCursors{
    system_cursors::kSizeNWSE, system_cursors::kSizeNS,   system_cursors::kSizeNESW, system_cursors::kSizeWE,
    system_cursors::kSizeWE,   system_cursors::kSizeNESW, system_cursors::kSizeNS,   system_cursors::kSizeNWSE};

constexpr COLORREF kBlue = RGB(0, 0, 0xFF);

/// Departments show and answer only their right, bottom and bottom-right handles.
constexpr bool IsDepartmentHandle(int index) {
    return index == CPosition2D::kRight || index == CPosition2D::kBottom || index == CPosition2D::kBottomRight;
}

/// Side handles of an object that keeps its proportions are drawn grey and show the arrow.
constexpr bool IsSideHandle(int index) {
    return index == CPosition2D::kTop || index == CPosition2D::kLeft || index == CPosition2D::kRight ||
           index == CPosition2D::kBottom;
}

/// The corners beside each handle of eight; a corner is beside itself.
constexpr std::array<std::array<int, 2>, kSizingHandleCount> kCornersBeside{{
    {CPosition2D::kTopLeft, CPosition2D::kTopLeft},
    {CPosition2D::kTopLeft, CPosition2D::kTopRight},
    {CPosition2D::kTopRight, CPosition2D::kTopRight},
    {CPosition2D::kTopLeft, CPosition2D::kBottomLeft},
    {CPosition2D::kTopRight, CPosition2D::kBottomRight},
    {CPosition2D::kBottomLeft, CPosition2D::kBottomLeft},
    {CPosition2D::kBottomLeft, CPosition2D::kBottomRight},
    {CPosition2D::kBottomRight, CPosition2D::kBottomRight},
}};
static_assert(kSizingHandleCount == CPosition2D::kHandleCount);

/// Which of an object's eight frame handles, at their device points, are drawn. On a frame too small for a side
/// handle's square to stand clear of the corners beside it, the squares would cross, and their crossing, inverted
/// twice, would cut the marks into bars: such a side handle is not drawn. It still answers a press between the
/// corners, where its cursor shows, so that a one-line text can still be made wider.
std::array<bool, kSizingHandleCount> ShownFrameHandles(std::span<const Point> device) {
    std::array<bool, kSizingHandleCount> shown{};
    for (int index = 0; index < kSizingHandleCount; ++index) {
        const Rect square = HandleSquare(device[static_cast<std::size_t>(index)]);
        shown[static_cast<std::size_t>(index)] =
            !IsSideHandle(index) ||
            std::ranges::none_of(kCornersBeside[static_cast<std::size_t>(index)], [&](int corner) {
                return square.Intersects(HandleSquare(device[static_cast<std::size_t>(corner)]));
            });
    }
    return shown;
}

/// Whether an object's own handles are the eight of a frame, as a box-like object's are (a line's are its points).
bool HasFrameHandles(const CDiagramObject& object, std::size_t count) {
    return !object.AsLine() && count == static_cast<std::size_t>(kSizingHandleCount);
}

int LineCursor(const CLine& line, int index) {
    switch (line.GetRoutingStyle()) {
    case RoutingStyle::Direct:
    case RoutingStyle::LightningBolt:
    case RoutingStyle::Free:
        return tool_cursors::kLineStraight;
    case RoutingStyle::RightAngle:
    case RoutingStyle::RightAngleEdited:
        return tool_cursors::kLineRightAngle;
    case RoutingStyle::Curved:
    case RoutingStyle::CurvedEdited:
        return tool_cursors::kLineCurved;
    case RoutingStyle::OrgChart:
    case RoutingStyle::OrgChartEdited:
        return tool_cursors::kLineOther;
    case RoutingStyle::CauseAndEffect:
        return index == 0 ? tool_cursors::kBoneHead : tool_cursors::kMove;
    default:
        return tool_cursors::kMove;
    }
}

/// The rectangles, in device pixels, of the labels that a shape shows.
std::vector<Rect> ShownLabelRects(const CDiagramObject& object, CDrawInfo& info) {
    const CShape* const shape = object.AsShape();
    const CShapeLabelList* const labels = shape ? shape->FindNumberTextItems() : nullptr;
    std::vector<Rect> rects;
    for (int index = 0; labels && index < labels->GetCount(); ++index) {
        const CShapeLabel& label = labels->GetAt(index);
        if (!label.IsHidden() && label.GetText())
            rects.push_back(info.LPtoDP(label.GetBounds()).Normalized());
    }
    return rects;
}

/// Where a selection frame lies, in device pixels: the object's outline, the handles of that outline grown by half a
/// square, which of their squares are drawn, and the bounds of the band between the outline and the squares' outer
/// edges.
struct SelectionFrame {
    std::array<Point, 4> inner;
    std::array<Point, CPosition2D::kHandleCount> handles;
    std::array<bool, kSizingHandleCount> drawn;
    Rect outer;
};

SelectionFrame PlaceSelectionFrame(const CDiagramObject& object, CDrawInfo& info) {
    SelectionFrame frame{};
    const CPosition2D position = object.GetNormalizedPosition();
    frame.inner = position.GetOutline();
    info.MapPoints(frame.inner);
    // The squares sit on the handles of the outline grown by their half-size, in the band.
    CPosition2D grown = position;
    const int halfUnits = std::max(1, info.DPtoLP(Point{kHandleHalfSize, 0}).x - info.DPtoLP(Point{0, 0}).x);
    grown.Inflate(halfUnits, halfUnits);
    frame.handles = grown.GetHandles();
    info.MapPoints(frame.handles);
    const bool department = object.IsKindOf(ObjectType::Department);
    const std::array<bool, kSizingHandleCount> shown = ShownFrameHandles(frame.handles);
    for (int index = 0; index < kSizingHandleCount; ++index) {
        frame.drawn[static_cast<std::size_t>(index)] =
            department ? IsDepartmentHandle(index) : shown[static_cast<std::size_t>(index)];
    }
    // The band ends where the squares end: the grown outline, mapped back to pixels, may fall a pixel short of a
    // handle's size on one side.
    const std::array<Point, 4>& inner = frame.inner;
    frame.outer = Rect::FromCorners(inner[0], inner[2]).Hull(Rect::FromCorners(inner[1], inner[3]));
    for (const Point& handle : std::span{frame.handles}.first(static_cast<std::size_t>(kSizingHandleCount)))
        frame.outer = frame.outer.Hull(HandleSquare(handle));
    return frame;
}

/// The squares of the handles that are drawn.
std::vector<Rect> DrawnSquares(const SelectionFrame& frame) {
    std::vector<Rect> squares;
    for (std::size_t index = 0; index < frame.drawn.size(); ++index) {
        if (frame.drawn[index])
            squares.push_back(HandleSquare(frame.handles[index]));
    }
    return squares;
}

/// The band that the halftone covers: the frame's bounds less the outline's inside, the squares and the labels that
/// a shape shows beside its outline.
GdiRegion SelectionBand(const SelectionFrame& frame, const CDiagramObject& object, CDrawInfo& info) {
    const Rect& outer = frame.outer;
    GdiRegion band{::CreateRectRgn(outer.left, outer.top, outer.right, outer.bottom)};
    std::array<POINT, 4> innerPolygon{};
    for (std::size_t i = 0; i < frame.inner.size(); ++i)
        innerPolygon[i] = ToWin32(frame.inner[i]);
    {
        // A polygon's region leaves out its right and bottom edges, on which the outline is drawn too: the hole takes
        // the polygon moved a pixel right, down and both as well, so that the band inverts none of the outline.
        const GdiRegion hole{::CreatePolygonRgn(innerPolygon.data(), 4, ALTERNATE)};
        for (const POINT step : {POINT{1, 0}, POINT{0, 1}, POINT{1, 1}}) {
            const GdiRegion moved{::CreatePolygonRgn(innerPolygon.data(), 4, ALTERNATE)};
            ::OffsetRgn(moved, step.x, step.y);
            ::CombineRgn(hole, hole, moved, RGN_OR);
        }
        ::CombineRgn(band, band, hole, RGN_DIFF);
    }
    // The labels that a shape shows beside its outline lie in the band wherever their gap is narrower than a handle,
    // as it is at the zooms of everyday use: the halftone passes them by, so that they stay legible, and only the
    // squares lie on them.
    std::vector<Rect> cuts = DrawnSquares(frame);
    std::ranges::copy(ShownLabelRects(object, info), std::back_inserter(cuts));
    for (const Rect& cut : cuts) {
        const GdiRegion region{::CreateRectRgn(cut.left, cut.top, cut.right, cut.bottom)};
        ::CombineRgn(band, band, region, RGN_DIFF);
    }
    return band;
}

/// Inverts the band in a halftone whose pattern starts at the frame's top left.
void InvertHalftone(HDC dc, const GdiRegion& band, const Rect& outer) {
    static constexpr std::array<WORD, 8> kHalftone{0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
    const GdiBitmap pattern{::CreateBitmap(8, 8, 1, 1, kHalftone.data())};
    const GdiBrush brush{::CreatePatternBrush(pattern)};
    const ScopedSelect brushes(dc, brush);
    const ScopedBkMode mode(dc, TRANSPARENT);
    const ScopedBkColor background(dc, RGB(0xFF, 0xFF, 0xFF));
    const ScopedTextColor text(dc, RGB(0, 0, 0));
    // Regions and the brush origin are in the surface's pixels, which a paint buffer shifts by its viewport origin
    // against the coordinates drawn in; the paint's own clip stays in force.
    POINT surface{};
    ::GetViewportOrgEx(dc, &surface);
    ::OffsetRgn(band, surface.x, surface.y);
    ::SetBrushOrgEx(dc, outer.left + surface.x, outer.top + surface.y, nullptr);
    const int saved = ::SaveDC(dc);
    ::ExtSelectClipRgn(dc, band, RGN_AND);
    PatInvertRect(dc, outer);
    ::RestoreDC(dc, saved);
}

/// The selection frame of a shape, group or text: the band between the outline and the outline grown by a handle,
/// in a halftone, and the handle squares inverted.
void DrawSelectionFrame(HDC dc, const CDiagramObject& object, CDrawInfo& info) {
    const SelectionFrame frame = PlaceSelectionFrame(object, info);
    InvertHalftone(dc, SelectionBand(frame, object, info), frame.outer);
    for (const Rect& square : DrawnSquares(frame))
        ::PatBlt(dc, square.left, square.top, square.Width(), square.Height(), DSTINVERT);
}

}  // namespace

std::vector<ControlPoint> GetControlPoints(const CDiagramObject& object) {
    std::vector<ControlPoint> points;
    if (object.IsKindOf(ObjectType::TextBlock)) {
        // A text's one control point is where it attaches.
        const std::vector<Point> attach = object.GetSnapPoints();
        for (std::size_t index = 0; index < attach.size(); ++index)
            points.push_back({attach[index], object.GetHandleType(static_cast<int>(index))});
    } else if (object.IsKindOf(ObjectType::Shape)) {
        const std::vector<Point> own = object.GetHandles();
        for (std::size_t index = kSizingHandleCount; index < own.size(); ++index)
            points.push_back({own[index], object.GetHandleType(static_cast<int>(index))});
    }
    return points;
}

void SetToolCursor(int cursor) {
    int system = system_cursors::kArrow;
    if (cursor >= system_cursors::kArrow) {
        system = cursor;
    } else if (const auto* standIn = std::ranges::find(kStandIns, cursor, &CursorStandIn::id);
               standIn != kStandIns.end()) {
        system = standIn->system;
    }
    // The system's cursors are shared: a handle once loaded stays valid for the process.
    static std::unordered_map<int, HCURSOR> loaded;
    const auto [found, isNew] = loaded.try_emplace(system);
    if (isNew)
        found->second = ::LoadCursor(nullptr, MAKEINTRESOURCE(system));
    ::SetCursor(found->second);
}

bool HasSelectionFrame(const CDiagramObject& object) {
    return object.IsKindOf(ObjectType::Shape) || object.IsKindOf(ObjectType::Group) ||
           object.HasCapability(Capability::EditableText);
}

Point ToObjectThousandths(const CDiagramObject& object, Point logical) {
    return object.GetPosition().UnMapPoint(kThousandths, logical);
}

/// A line is held by the points through which it is grabbed; other objects by their handles.
std::vector<Point> GetOwnHandles(const CDiagramObject& object) {
    const CLine* const line = object.AsLine();
    return line ? line->GetSnapPoints() : object.GetHandles();
}

std::vector<Point> GetHitHandlePoints(const CDiagramObject& object, int halfSizeUnits) {
    if (!HasSelectionFrame(object))
        return GetOwnHandles(object);
    CPosition2D grown = object.GetNormalizedPosition();
    grown.Inflate(halfSizeUnits, halfSizeUnits);
    const auto resize = grown.GetHandles();
    std::vector<Point> points{resize.begin(), resize.end()};
    if (object.IsKindOf(ObjectType::Department)) {
        for (int index = 0; index < kSizingHandleCount; ++index) {
            if (!IsDepartmentHandle(index))
                points[static_cast<std::size_t>(index)] = {-5000, -5000};
        }
    }
    for (const ControlPoint& control : GetControlPoints(object))
        points.push_back(control.point);
    return points;
}

// Life and defaults.

CTool::CTool(CToolManager& tools, ToolKind kind)
    : CTracker(kToolOptions, ClickMode::Immediate, &tools.GetTrackerStack()), m_tools(tools), m_kind(kind) {}

HWND CTool::GetFrame() const {
    return m_tools.GetFrame();
}

CTool::~CTool() {
    CloseOptionsBar();
}

void CTool::CancelChildTracker() {
    CTracker* current = CTracker::GetCurrent();
    if (current && !current->IsTool())
        current->Cancel();
}

bool CTool::OnRButtonDown(CTrackerHost& host, UINT keyFlags, Point logical) {
    CChart* chart = GetChart();
    if (!chart)
        return true;
    host.CaptureMouse();
    CDiagramObject* object = host.HitTestObject(logical, ObjectType::Any);
    const EventReply reply = object ? FireObjectEvent(*object, ObjectEvent::OnRightMouseDown,
                                                      PointArgument{ToObjectThousandths(*object, logical)})
                                    : FireChartEvent(*chart, ChartEvent::OnRightMouseDown, PointArgument{logical});
    const bool held = host.HoldsMouse();
    if (held)
        host.ReleaseMouse();
    // Unless a handler took the click, the press selects and its release shows the context menu.
    if (!reply.cancelled && held) {
        CTracker* tracker = MakeGesture<CRightClickTracker>(true);
        if (!tracker->RButtonDown(host, keyFlags, logical))
            host.EndTracking(tracker);
    }
    return true;
}

bool CTool::OnRButtonDblClk(CTrackerHost& host, UINT, Point logical) {
    CChart* chart = GetChart();
    if (!chart)
        return true;
    if (CDiagramObject* object = host.HitTestObject(logical, ObjectType::Any))
        FireObjectEvent(*object, ObjectEvent::OnRightDoubleClick);
    else
        FireChartEvent(*chart, ChartEvent::OnRightDoubleClick);
    return true;
}

bool CTool::OnKeyDown(CTrackerHost& host, UINT virtualKey, UINT) {
    if (virtualKey == VK_ESCAPE)
        return false;
    if (IsTextEditActive())
        return true;
    if (virtualKey == VK_DELETE) {
        CChart* chart = host.GetChart();
        if (chart && !chart->IsProtected() && !chart->GetSelection().IsEmpty()) {
            CObjectSet objects = chart->GetSelection().GetObjects();
            chart->DeleteObjects(objects);
        }
    }
    return true;
}

void CTool::OnCtrlWheel(CTrackerHost& host, int delta, Point screen) {
    host.ZoomByWheel(delta, host.ScreenToView(screen));
}

// Handles.

void CTool::DrawAllHandles(CChart& chart, CDrawInfo& info, bool show) {
    // With everything selected, drawing the marks that the window cannot show would cost more than the drawing.
    RECT clip{};
    const int clipKind = info.GetDC() ? ::GetClipBox(info.GetDC(), &clip) : ERROR;
    const std::optional<Rect> shown =
        clipKind == ERROR ? std::nullopt : std::optional{FromWin32(clip).Inflated(kHandleMarkReach)};
    const CObjectSet selected = chart.GetSelection().GetObjects();
    for (CDiagramObject& object : selected) {
        if (const std::optional<Rect> bounds = shown ? GetHandleBounds(object) : std::nullopt;
            bounds && !shown->Intersects(info.LPtoDP(*bounds).Normalized().Inflated(1)))
            continue;
        DrawObjectHandles(object, info, show);
    }
}

std::optional<Rect> CTool::GetHandleBounds(const CDiagramObject& object) const {
    std::vector<Point> points;
    if (HasSelectionFrame(object)) {
        const std::array outline = object.GetNormalizedPosition().GetOutline();
        points.assign(outline.begin(), outline.end());
        for (const ControlPoint& control : GetControlPoints(object))
            points.push_back(control.point);
    } else {
        points = GetOwnHandles(object);
    }
    if (points.empty())
        return std::nullopt;
    Rect bounds = Rect::FromCorners(points.front(), points.front());
    for (const Point point : points)
        bounds = bounds.Hull(Rect::FromCorners(point, point));
    return bounds;
}

void CTool::RedrawHandles(CTrackerHost& host, bool show) {
    CChart* chart = host.GetChart();
    if (!chart)
        return;
    const HostDC dc(host);
    CDrawInfo info(dc);
    host.PrepareDrawInfo(info);
    DrawAllHandles(*chart, info, show);
}

void CTool::InvalidateHandles(const CTrackerHost& host) const {
    CChart* chart = host.GetChart();
    if (!chart)
        return;
    for (const CDiagramObject& object : chart->GetSelection().GetObjects()) {
        const std::optional<Rect> bounds = GetHandleBounds(object);
        if (!bounds) {
            host.InvalidatePixels(nullptr, false);
            return;
        }
        const Point topLeft = host.ToClient(bounds->TopLeft());
        const Point bottomRight = host.ToClient(bounds->BottomRight());
        const Rect pixels =
            Rect{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y}.Normalized().Inflated(kHandleMarkReach + 1);
        host.InvalidatePixels(&pixels, false);
    }
}

void CTool::DrawObjectHandles(CDiagramObject& object, CDrawInfo& info, bool) {
    const HDC target = info.GetDC();
    if (!target)
        return;
    const CXorDrawDC dc(target);
    const std::vector<Point> own = GetOwnHandles(object);
    if (!HasSelectionFrame(object)) {
        // Lines and other objects: their own points are their handles.
        const bool keepsProportions = object.HasOption(ObjectOption::KeepAspectRatio) && own.size() == 8;
        std::vector<Point> device;
        std::ranges::transform(own, std::back_inserter(device), [&](Point point) { return info.LPtoDP(point); });
        const bool frame = HasFrameHandles(object, own.size());
        const std::array<bool, 8> shown = frame ? ShownFrameHandles(device) : std::array<bool, 8>{};
        for (std::size_t index = 0; index < own.size(); ++index) {
            if (frame && !shown[index])
                continue;
            HandleMark kind =
                object.HasCapability(Capability::FixedPosition) ? HandleMark::GreyFrame : HandleMark::FramedBox;
            if (keepsProportions)
                kind = IsSideHandle(static_cast<int>(index)) ? HandleMark::GreyFrame : HandleMark::FramedBox;
            const auto* line = object.AsLine();
            const bool connectedEnd = line && (index == 0 || index + 1 == own.size()) &&
                                      line->GetConnectedObject(index == 0 ? LineEnd::Source : LineEnd::Destination);
            DrawHandleMark(dc, connectedEnd ? HandleMark::CyanBox : kind, device[index]);
        }
        return;
    }
    DrawSelectionFrame(dc, object, info);
    for (const ControlPoint& control : GetControlPoints(object)) {
        const Point device = info.LPtoDP(control.point);
        switch (control.kind) {
        case HandleType::BezierControl:
            DrawPointMark(dc, PointMark::OpenCorners, device);
            break;
        case HandleType::Vertex:
            DrawHandleMark(dc, HandleMark::FramedBox, device);
            break;
        case HandleType::ShapeHandle:
            DrawPointMark(dc, PointMark::Diamond, device);
            break;
        case HandleType::TextAttach:
            DrawHandleMark(dc, HandleMark::CyanBox, device);
            break;
        case HandleType::None:
            break;
        }
    }
}

std::optional<HandleHit> CTool::HitTestHandles(CTrackerHost& host, Point logical) {
    CChart* chart = host.GetChart();
    if (!chart)
        return std::nullopt;
    const CObjectSet selected = chart->GetSelection().GetObjects();
    for (CDiagramObject& object : selected) {
        if (auto hit = HitTestObjectHandles(host, object, logical))
            return hit;
    }
    return std::nullopt;
}

std::optional<HandleHit> CTool::HitTestObjectHandles(CTrackerHost& host, CDiagramObject& object, Point logical) {
    const int halfUnits = host.HandleUnits();
    const Point device = host.ToClient(logical);
    const std::vector<Point> points = GetHitHandlePoints(object, halfUnits);
    const int handleCount = HasSelectionFrame(object) ? kSizingHandleCount : static_cast<int>(points.size());
    for (int index = 0; index < static_cast<int>(points.size()); ++index) {
        const Point handle = host.ToClient(points[static_cast<std::size_t>(index)]);
        const Rect square = tool_view::PointRect(handle).Inflated(kHandleHalfSize);
        if (!square.Contains(device))
            continue;
        HandleHit hit{
            .rect = square, .point = points[static_cast<std::size_t>(index)], .object = &object, .index = index};
        if (const CLine* line = object.AsLine()) {
            const int style = static_cast<int>(line->GetRoutingStyle());
            const bool curved = style == 2 || style == 4;
            hit.markerKind = curved && (index == 1 || index == 2 || index == 4 || index == 5) ? 1 : 2;
            hit.cursor = LineCursor(*line, index);
            hit.code = style == 7 && index > 0 ? handle_codes::kFrameBand : -1 - index;
        } else if (index >= handleCount) {
            const HandleType type = GetControlPoints(object)[static_cast<std::size_t>(index - handleCount)].kind;
            if (object.IsKindOf(ObjectType::TextBlock) && type == HandleType::TextAttach) {
                hit.markerKind = 2;
                hit.code = handle_codes::kTextAttach;
            } else {
                hit.markerKind = static_cast<int>(type);
                hit.code = static_cast<int>(type);
            }
            hit.cursor = tool_cursors::kControlPoint;
        } else if (HasSelectionFrame(object)) {
            hit.code = index;
            const bool arrow = object.HasOption(ObjectOption::KeepAspectRatio) && IsSideHandle(index);
            hit.cursor = arrow ? system_cursors::kArrow : kResizeCursors[static_cast<std::size_t>(index)];
        } else {
            hit.markerKind = static_cast<int>(object.GetHandleType(index));
            hit.code = hit.markerKind;
            hit.cursor = tool_cursors::kControlPoint;
        }
        return hit;
    }
    if (!HasSelectionFrame(object))
        return std::nullopt;
    const CPosition2D position = object.GetNormalizedPosition();
    if (position.HitTest(logical) || !position.Near(logical, 2 * halfUnits))
        return std::nullopt;
    return HandleHit{.markerKind = 4,
                     .point = logical,
                     .object = &object,
                     .cursor = tool_cursors::kMove,
                     .code = handle_codes::kFrameBand,
                     .index = -1};
}

}  // namespace ledgrove
