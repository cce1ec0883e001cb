// The grid control of snap sheets: a table of rows and columns.
#include <algorithm>

#include "core/model/embedded/grid_control.h"
#include "platform/base/exceptions.h"
#include "platform/graphics/drawing/draw_info.h"

namespace ledgrove {
namespace {

// Keeps a table of rows and columns in one rectangle and places objects into its cells. Lines are
// stored as shares of the rectangle's extent and turned into coordinates whenever they are needed,
// so moving or resizing touches the rectangle alone. Snap turns a point into a cell and an anchor
// that remembers it, and Place turns such an anchor back into a position. Handles shift inner
// lines, which resizes the cells on both sides.
constexpr std::int32_t kStoredVersion = 1;
// Init and Divisions::Read share this limit, so the line counts that Init accepts can be read back
// after Save.
constexpr int kMaxCellsPerAxis = 1000;

/// The lines across one axis, in millionths of the grid's extent so that resizing loses nothing.
class Divisions {
public:
    // Needs at least one cell, which Init checks. MulDiv rounds to the nearest: three cells give
    // 0, 333333, 666667 and 1000000.
    static Divisions Even(int cells) {
        Divisions result;
        result.m_lines.resize(cells + 1);
        for (int i = 0; i <= cells; ++i)
            result.m_lines[i] = ::MulDiv(kWhole, i, cells);
        return result;
    }

    static Divisions Read(ByteSource& in) {
        Divisions result;
        result.m_lines = in.ReadArray<std::int32_t>();
        const auto& lines = result.m_lines;
        // Sorted lines between 0 and kWhole give MoveLine a valid clamp range. Equal neighbours
        // pass, since MoveLine can squeeze a cell to nothing.
        if (lines.size() < 2 || lines.size() > kMaxCellsPerAxis + 1 || lines.front() != 0 || lines.back() != kWhole ||
            !std::ranges::is_sorted(lines))
            ThrowArchiveException();
        return result;
    }
    void Write(ByteSink& out) const { out.WriteArray<std::int32_t>(m_lines); }

    int GetCellCount() const { return static_cast<int>(m_lines.size()) - 1; }

    int LineAt(int line, int start, int extent) const {
        return SaturatedSum(start, ::MulDiv(extent, m_lines[line], kWhole));
    }

    // A coordinate on a line belongs to the cell after it: with lines at 0, 100, 200 and 300, both
    // 100 and 199 give cell 1. Coordinates before the start give the first cell, those past the
    // end the last.
    int CellAt(int coordinate, int start, int extent) const {
        int cell = 0;
        while (cell + 1 < GetCellCount() && LineAt(cell + 1, start, extent) <= coordinate)
            ++cell;
        return cell;
    }

    /// An inner line stays between its neighbours.
    void MoveLine(int line, int coordinate, int start, int extent) {
        // `line` has to be an inner one, as both neighbours are read. An extent of 0 cannot be
        // divided by, so the line then stays put.
        if (extent > 0)
            m_lines[line] = std::clamp(::MulDiv(SaturatedDifference(coordinate, start), kWhole, extent),
                                       m_lines[line - 1], m_lines[line + 1]);
    }

private:
    static constexpr int kWhole = 1'000'000;
    std::vector<std::int32_t> m_lines{0, kWhole};
};

// Holds indexes, not coordinates, so Place finds the cell again after its lines or the rectangle
// have moved.
class CellAnchor final : public GridAnchor {
public:
    void Load(ByteSource& in) override { cell = ReadPoint(in); }
    void Save(ByteSink& out) const override { WritePoint(out, cell); }

    Point cell;  ///< Column and row.
};

/// The largest rectangle of those proportions in the middle of the cell.
Rect FitInside(const Rect& cell, Size proportions) {
    if (proportions.cx <= 0 || proportions.cy <= 0)
        return cell;
    // Cross-multiplying compares the proportions without rounding, in 64 bits because the products
    // can exceed an int. For a 200 by 100 cell and proportions of 50 by 50, 200 * 50 exceeds 100 *
    // 50, so the height limits and the result is 100 by 100.
    const bool widthLimits =
        std::int64_t{cell.Width()} * proportions.cy <= std::int64_t{cell.Height()} * proportions.cx;
    const Size size = widthLimits ? Size{cell.Width(), ::MulDiv(cell.Width(), proportions.cy, proportions.cx)}
                                  : Size{::MulDiv(cell.Height(), proportions.cx, proportions.cy), cell.Height()};
    return Rect::FromSize(cell.Center() - Point{size.cx / 2, size.cy / 2}, size);
}

class TableGrid final : public GridControl {
public:
    bool Init(const GridLayout& layout) override {
        const auto isCellCount = [](int count) { return count >= 1 && count <= kMaxCellsPerAxis; };
        const Rect rect = Rect::FromSize({}, layout.size);
        if (!isCellCount(layout.rows) || !isCellCount(layout.columns) || rect.IsEmpty())
            return false;
        // The members are written after the checks, so a refused layout leaves the table as it
        // was.
        m_rect = rect;
        m_columns = Divisions::Even(layout.columns);
        m_rows = Divisions::Even(layout.rows);
        return true;
    }

    void Load(ByteSource& in) override {
        if (in.Read<std::int32_t>() != kStoredVersion)
            ThrowArchiveException(CArchiveException::Cause::BadSchema);
        SetRect(ReadRect(in));
        m_columns = Divisions::Read(in);
        m_rows = Divisions::Read(in);
    }

    void Save(ByteSink& out) const override {
        out.Write<std::int32_t>(kStoredVersion);
        WriteRect(out, m_rect);
        m_columns.Write(out);
        m_rows.Write(out);
    }

    Rect GetRect() const override { return m_rect; }
    // Normalizing keeps the extents from being negative; CellAt counts on lines that do not run
    // backwards.
    void SetRect(const Rect& rect) override { m_rect = rect.Normalized(); }

    void Draw(CDrawInfo& info) const override {
        for (int line = 0; line <= m_columns.GetCellCount(); ++line)
            DrawColumnLine(info, X(line));
        for (int line = 0; line <= m_rows.GetCellCount(); ++line)
            DrawRowLine(info, Y(line));
    }

    Ref<GridAnchor> CreateAnchor() const override { return MakeRef<CellAnchor>(); }

    std::optional<GridSnap> Snap(const CPlacementRequest& request) const override {
        const Point point = request.anchorPoint.value_or(request.position.GetRectBounds().Center());
        if (!m_rect.Contains(point))
            return std::nullopt;
        const auto anchor = MakeRef<CellAnchor>();
        anchor->cell = {m_columns.CellAt(point.x, m_rect.left, m_rect.Width()),
                        m_rows.CellAt(point.y, m_rect.top, m_rect.Height())};
        return GridSnap{PlaceInCell(request, anchor->cell), anchor};
    }

    std::optional<CPlacementResult> Place(const CPlacementRequest& request, const GridAnchor& anchor) const override {
        const auto* own = dynamic_cast<const CellAnchor*>(&anchor);
        // CellAnchor::Load takes any point, so the range is tested here: PlaceInCell reads the
        // lines at the cell's index and at the one after it.
        if (!own || !Rect{0, 0, m_columns.GetCellCount(), m_rows.GetCellCount()}.Contains(own->cell))
            return std::nullopt;
        return PlaceInCell(request, own->cell);
    }

    /// The inner column lines along the top edge, then the inner row lines along the left edge.
    std::vector<GridHandle> GetHandles() const override {
        std::vector<GridHandle> handles;
        for (int line = 1; line < m_columns.GetCellCount(); ++line)
            handles.push_back({.point = {X(line), m_rect.top}, .movesHorizontally = true});
        for (int line = 1; line < m_rows.GetCellCount(); ++line)
            handles.push_back({.point = {m_rect.left, Y(line)}, .movesVertically = true});
        return handles;
    }

    void SetHandlePoint(std::size_t index, Point point) override {
        if (index < ColumnHandleCount()) {
            m_columns.MoveLine(static_cast<int>(index) + 1, point.x, m_rect.left, m_rect.Width());
        } else if (index < GetHandles().size()) {
            m_rows.MoveLine(static_cast<int>(index - ColumnHandleCount()) + 1, point.y, m_rect.top, m_rect.Height());
        }
    }

    void DrawHandleFeedback(CDrawInfo& info, std::size_t index, Point point) const override {
        index < ColumnHandleCount() ? DrawColumnLine(info, point.x) : DrawRowLine(info, point.y);
    }

private:
    int X(int line) const { return m_columns.LineAt(line, m_rect.left, m_rect.Width()); }
    int Y(int line) const { return m_rows.LineAt(line, m_rect.top, m_rect.Height()); }
    // There is at least one column, so the subtraction does not go below zero; a single column has
    // no handles.
    std::size_t ColumnHandleCount() const { return m_columns.GetCellCount() - 1; }

    CPlacementResult PlaceInCell(const CPlacementRequest& request, Point cell) const {
        // Neighbouring cells take their common edge from the same line, so rounding leaves no gap
        // between them.
        const Rect area{X(cell.x), Y(cell.y), X(cell.x + 1), Y(cell.y + 1)};
        const Size size{request.position.width, request.position.height};
        return {CPosition2D{request.keepAspectRatio ? FitInside(area, size) : area}};
    }

    void DrawColumnLine(CDrawInfo& info, int x) const {
        info.MoveTo({x, m_rect.top});
        info.LineTo({x, m_rect.bottom});
    }

    void DrawRowLine(CDrawInfo& info, int y) const {
        info.MoveTo({m_rect.left, y});
        info.LineTo({m_rect.right, y});
    }

    Rect m_rect;
    Divisions m_columns;
    Divisions m_rows;
};

}  // namespace

Ref<GridControl> CreateGridControl(const CLSID& classId) {
    return classId == kTableGridClass ? MakeRef<TableGrid>() : nullptr;
}

}  // namespace ledgrove
