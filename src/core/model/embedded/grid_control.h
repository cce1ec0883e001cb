// What a snap sheet asks of the grid that it shows.
#pragma once

#include <optional>
#include <vector>

#include "platform/base/io/bytes.h"
#include "platform/base/ref.h"
#include "platform/graphics/geometry/position.h"
#include "platform/graphics/symbols/form_fit.h"

namespace ledgrove {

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

/// Names one region of a grid, wherever that region moves.
class GridAnchor : public RefCounted {
public:
    virtual void Load(ByteSource& in) = 0;
    virtual void Save(ByteSink& out) const = 0;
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

struct GridLayout {
    int rows = 1;
    int columns = 1;
    Size size;
};

class GridControl : public RefCounted {
public:
    /// Sets up a new grid at the origin. Answers whether the layout is one that the grid can have.
    virtual bool Init(const GridLayout& layout) = 0;
    virtual void Load(ByteSource& in) = 0;
    virtual void Save(ByteSink& out) const = 0;

    virtual Rect GetRect() const = 0;
    virtual void SetRect(const Rect& rect) = 0;
    /// With the selected pen.
    virtual void Draw(CDrawInfo& info) const = 0;

    /// An anchor to load a stored one into.
    virtual Ref<GridAnchor> CreateAnchor() const = 0;
    /// Finds the region that takes the object, and its place there.
    virtual std::optional<GridSnap> Snap(const CPlacementRequest& request) const = 0;
    /// Nothing when the anchor's region is no more.
    virtual std::optional<CPlacementResult> Place(const CPlacementRequest& request, const GridAnchor& anchor) const = 0;

    virtual std::vector<GridHandle> GetHandles() const = 0;
    virtual void SetHandlePoint(std::size_t index, Point point) = 0;
    /// Draws, with the selected pen, the line that the handle would move to the point.
    virtual void DrawHandleFeedback(CDrawInfo& info, std::size_t index, Point point) const = 0;
};

/// A table of rows and columns, in which an object fills its cell.
inline constexpr CLSID kTableGridClass{0x6B1F5C21, 0x8D47, 0x4E3A, {0x9C, 0x52, 0x1E, 0x7A, 0x30, 0xD4, 0x88, 0x01}};
/// The sheets of older documents, which are read without a control.
inline constexpr CLSID kOlderSheetClass{0x6B1F5C22, 0x8D47, 0x4E3A, {0x9C, 0x52, 0x1E, 0x7A, 0x30, 0xD4, 0x88, 0x01}};

/// Null for a class that we do not have.
Ref<GridControl> CreateGridControl(const CLSID& classId);

}  // namespace ledgrove
