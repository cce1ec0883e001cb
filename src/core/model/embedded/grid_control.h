// What a snap sheet asks of the grid that it shows.
#pragma once

#include <optional>
#include <vector>

#include "platform/base/com/com_ptr.h"
#include "platform/base/com/grid_component.h"
#include "platform/base/io/bytes.h"
#include "platform/base/ref.h"
#include "platform/graphics/geometry/position.h"
#include "platform/graphics/symbols/form_fit.h"

namespace ledgrove {

class CChart;
class CDrawInfo;

/// An object that wants a place in a grid.
struct CPlacementRequest {
    /// Normalized.
    CPosition2D position;
    bool keepAspectRatio = false;
    /// The pointer, which chooses the region in place of the object's centre.
    std::optional<Point> anchorPoint;
};

struct CPlacementResult {
    CPosition2D position;
    /// For a region that is not a rectangle.
    std::optional<CFormFit> formFit;
};

/// The grid component stays loaded while anything of it is held.
class GridLibraryUse {
public:
    GridLibraryUse();
    ~GridLibraryUse();
    GridLibraryUse(const GridLibraryUse&) : GridLibraryUse() {}
    GridLibraryUse& operator=(const GridLibraryUse&) = delete;

    /// Whether the library was loaded for this use.
    bool IsHeld() const { return m_held; }

private:
    bool m_held;
};

/// Names one region of a grid, wherever that region moves.
class GridAnchor : public RefCounted {
public:
    explicit GridAnchor(ComPtr<IGridAnchor> anchor) : m_anchor(std::move(anchor)) {}

    /// From the rest of the source.
    void Load(ByteSource& in);
    void Save(ByteSink& out) const;
    IGridAnchor* GetInterface() const { return m_anchor.Get(); }

private:
    GridLibraryUse m_use;
    ComPtr<IGridAnchor> m_anchor;
};

struct GridSnap {
    CPlacementResult placement;
    Ref<GridAnchor> anchor;
};

/// A point by which the user drags one of the grid's lines.
struct GridHandle {
    Point point;
    bool movesHorizontally = false;
    bool movesVertically = false;
};

/// A count of 0 leaves it to the control's format.
struct GridLayout {
    int rows = 0;
    int columns = 0;
    Size size;
};

/// The grid component's control, as a snap sheet uses it.
class GridControl : public RefCounted {
public:
    explicit GridControl(ComPtr<IGridControl> control) : m_control(std::move(control)) {}

    /// Sets up a new grid at the origin. Answers whether the layout is one that the grid can have.
    bool Init(const GridLayout& layout);
    /// From the rest of the source.
    void Load(ByteSource& in);
    void Save(ByteSink& out) const;

    Rect GetRect() const;
    void SetRect(const Rect& rect);
    /// With the selected pen.
    void Draw(CDrawInfo& info) const;
    /// The cells' text, in the chart's text font and colour.
    void DrawCellText(CDrawInfo& info, const CChart* chart) const;

    /// An anchor to load a stored one into.
    Ref<GridAnchor> CreateAnchor() const;
    /// Finds the region that takes the object, and its place there.
    std::optional<GridSnap> Snap(const CPlacementRequest& request) const;
    /// Nothing when the anchor's region is no more.
    std::optional<CPlacementResult> Place(const CPlacementRequest& request, const GridAnchor& anchor) const;

    std::vector<GridHandle> GetHandles() const;
    void SetHandlePoint(std::size_t index, Point point);
    /// Draws, with the selected pen, the line that the handle would move to the point.
    void DrawHandleFeedback(CDrawInfo& info, std::size_t index, Point point) const;

    /// Null when the control cannot be edited in place.
    ComPtr<IGridEdit> GetEditInterface() const { return m_control.As<IGridEdit>(); }
    IGridControl* GetInterface() const { return m_control.Get(); }

private:
    GridLibraryUse m_use;
    ComPtr<IGridControl> m_control;
};

/// The first of the component's table formats, the one that new sheets have unless another is chosen.
inline constexpr CLSID kTableGridClass = kTablexFormats[0];

/// Null for a class that the grid component does not have, or when there is no grid component.
Ref<GridControl> CreateGridControl(const CLSID& classId);

/// What a control draws through: the drawing information's context and mapping, and the text style of the chart, or
/// the default style without one.
class CDrawContextAdapter final : public IGridDrawContext {
public:
    explicit CDrawContextAdapter(CDrawInfo& info, const CChart* chart = nullptr) : m_info(info), m_chart(chart) {}
    HDC STDMETHODCALLTYPE GetDC() override;
    void STDMETHODCALLTYPE MapPoints(POINT* points, int count) override;
    HFONT STDMETHODCALLTYPE GetTextFont() override;
    COLORREF STDMETHODCALLTYPE GetTextColor() override;

private:
    CDrawInfo& m_info;
    const CChart* m_chart;
};

}  // namespace ledgrove
