// A table of rows and columns: its lines, the regions between them and the block of cells selected in an edit.
// Every row and column keeps an id of its own, so that a region is named by the same pair wherever inserts, deletes
// and moved lines take it.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/geometry/primitives.h"

namespace tablex {

using ledgrove::ByteSink;
using ledgrove::ByteSource;
using ledgrove::Point;
using ledgrove::Rect;

inline constexpr int kMaxCellsPerAxis = 1000;
/// The characters that one cell holds at most.
inline constexpr std::size_t kMaxCellText = 1000;

/// One region: the ids of its column and its row.
struct CellId {
    std::int32_t column = 0;
    std::int32_t row = 0;

    friend constexpr bool operator==(CellId, CellId) = default;
};

/// The lines across one axis, in millionths of the grid's extent so that resizing loses nothing.
class Axis {
public:
    static Axis Even(int cells);
    /// The older form: lines only, whose ids are their indices.
    static Axis ReadLines(ByteSource& in);
    static Axis Read(ByteSource& in);
    void Write(ByteSink& out) const;

    int GetCellCount() const { return static_cast<int>(m_ids.size()); }
    std::optional<int> IndexOf(std::int32_t id) const;
    std::int32_t IdAt(int index) const { return m_ids[static_cast<std::size_t>(index)]; }

    int LineAt(int line, int start, int extent) const;
    int CellAt(int coordinate, int start, int extent) const;
    /// An inner line stays between its neighbours.
    void MoveLine(int line, int coordinate, int start, int extent);

    /// Splits the cell in two equal halves; the new one comes first.
    bool InsertBefore(int index);
    /// Removes the cells first..last; the lines beside them share their room. False when no cell would be left.
    bool Remove(int first, int last);
    void MakeEven();

private:
    static constexpr int kWhole = 1'000'000;
    std::vector<std::int32_t> m_ids{0};
    std::vector<std::int32_t> m_lines{0, kWhole};
    std::int32_t m_nextId = 1;
};

/// The first and last cell of a selected block, by index.
struct CellBlock {
    Point first;
    Point last;

    bool Contains(Point cell) const {
        return cell.x >= first.x && cell.x <= last.x && cell.y >= first.y && cell.y <= last.y;
    }
};

class TableGrid {
public:
    bool Init(int rows, int columns, const Rect& rect);
    void Load(ByteSource& in);
    void Save(ByteSink& out) const;

    const Rect& GetRect() const { return m_rect; }
    void SetRect(const Rect& rect) { m_rect = rect.Normalized(); }
    int GetColumnCount() const { return m_columns.GetCellCount(); }
    int GetRowCount() const { return m_rows.GetCellCount(); }

    int X(int line) const { return m_columns.LineAt(line, m_rect.left, m_rect.Width()); }
    int Y(int line) const { return m_rows.LineAt(line, m_rect.top, m_rect.Height()); }
    Rect CellRect(Point cell) const { return {X(cell.x), Y(cell.y), X(cell.x + 1), Y(cell.y + 1)}; }
    /// Nothing outside the grid.
    std::optional<Point> CellAt(Point point) const;
    CellId IdOf(Point cell) const { return {m_columns.IdAt(cell.x), m_rows.IdAt(cell.y)}; }
    /// Nothing when the region is no more.
    std::optional<Point> CellOf(CellId id) const;

    /// Empty for a cell without text.
    const std::string& GetText(CellId id) const;
    /// Cut to kMaxCellText; nothing for a region that is no more.
    void SetText(CellId id, std::string text);
    /// Each cell that has text, by index, with its text.
    template <class Visit>
    void ForEachText(Visit&& visit) const {
        for (const auto& [key, text] : m_texts) {
            if (const std::optional<Point> cell = CellOf({key.first, key.second}))
                visit(*cell, text);
        }
    }

    /// The inner column lines along the top edge, then the inner row lines along the left edge.
    int GetHandleCount() const { return GetColumnCount() - 1 + GetRowCount() - 1; }
    bool IsColumnHandle(int handle) const { return handle < GetColumnCount() - 1; }
    Point GetHandlePoint(int handle) const;
    void SetHandlePoint(int handle, Point point);

    std::optional<CellBlock> GetSelection() const { return m_selection; }
    void Select(std::optional<CellBlock> block) { m_selection = block; }
    bool SelectsWholeColumns() const;
    bool SelectsWholeRows() const;

    bool InsertRow();
    bool InsertColumn();
    /// The ids of the removed cells' columns or rows are given back through the block, by index before the removal.
    bool DeleteRows();
    bool DeleteColumns();
    void MakeEven();

private:
    Rect m_rect;
    Axis m_columns;
    Axis m_rows;
    std::optional<CellBlock> m_selection;
    /// By the ids of column and row, so that a text stays with its region.
    std::map<std::pair<std::int32_t, std::int32_t>, std::string> m_texts;

    void ForgetRemovedTexts();
};

}  // namespace tablex
