// The table's geometry, its stored form and its edits.
#include "table_grid.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace tablex {
namespace {

/// The first form held lines only; the second gives every row and column its id; the third adds the cells' text.
constexpr std::int32_t kLinesOnlyVersion = 1;
// Load compares with these by order, so a later form has all that an earlier one has: version 2
// reads ids but no texts, version 3 reads both.
constexpr std::int32_t kIdsVersion = 2;
constexpr std::int32_t kStoredVersion = 3;

// Ends a read by exception. The readers fill local objects, so the caller's grid is untouched when
// this is thrown.
[[noreturn]] void Refuse() {
    throw std::runtime_error{"not a table's state"};
}

}  // namespace

// Ids start out equal to the positions: three cells get 0, 1 and 2, and the next inserted one gets
// 3. They part ways with the positions after the first insertion or removal.
Axis Axis::Even(int cells) {
    Axis axis;
    axis.m_ids.resize(static_cast<std::size_t>(cells));
    std::iota(axis.m_ids.begin(), axis.m_ids.end(), 0);
    axis.m_nextId = cells;
    axis.MakeEven();
    return axis;
}

// Lines are fractions of kWhole, one more than there are cells. Each is computed from its index
// and not from the line before, so rounding does not add up and the last is exactly kWhole. The
// ids stay, so texts keep their cells. At least one cell is required.
void Axis::MakeEven() {
    const int cells = GetCellCount();
    m_lines.resize(static_cast<std::size_t>(cells) + 1);
    for (int i = 0; i <= cells; ++i)
        m_lines[static_cast<std::size_t>(i)] = ::MulDiv(kWhole, i, cells);
}

Axis Axis::ReadLines(ByteSource& in) {
    Axis axis;
    axis.m_lines = in.ReadArray<std::int32_t>();
    const auto& lines = axis.m_lines;
    // At least one cell, from 0 to kWhole, in ascending order. Equal neighbours pass, as MoveLine
    // can push a line right onto the next and leave a cell without width.
    if (lines.size() < 2 || lines.size() > kMaxCellsPerAxis + 1 || lines.front() != 0 || lines.back() != kWhole ||
        !std::ranges::is_sorted(lines))
        Refuse();
    axis.m_ids.resize(lines.size() - 1);
    std::iota(axis.m_ids.begin(), axis.m_ids.end(), 0);
    axis.m_nextId = static_cast<std::int32_t>(axis.m_ids.size());
    return axis;
}

// Reads in the order of Write: ids, lines, next id. ReadLines numbers the cells provisionally, and
// the stored ids replace those numbers once checked.
Axis Axis::Read(ByteSource& in) {
    const std::vector<std::int32_t> ids = in.ReadArray<std::int32_t>();
    Axis axis = ReadLines(in);
    axis.m_nextId = in.Read<std::int32_t>();
    if (ids.size() != axis.m_ids.size())
        Refuse();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // An id must lie below the next id, or a later insertion could hand it out again, and must
        // not occur among those before it. The search covers the first i entries and returns their
        // end when the id is new.
        if (ids[i] < 0 || ids[i] >= axis.m_nextId || std::find(ids.begin(), ids.begin() + i, ids[i]) != ids.begin() + i)
            Refuse();
    }
    axis.m_ids = ids;
    return axis;
}

void Axis::Write(ByteSink& out) const {
    out.WriteArray<std::int32_t>(m_ids);
    out.WriteArray<std::int32_t>(m_lines);
    out.Write<std::int32_t>(m_nextId);
}

std::optional<int> Axis::IndexOf(std::int32_t id) const {
    const auto found = std::ranges::find(m_ids, id);
    return found == m_ids.end() ? std::nullopt : std::optional{static_cast<int>(found - m_ids.begin())};
}

// Scales the line's fraction to the extent: with start 100 and extent 200, a line at half of
// kWhole lies at 200. The sum saturates instead of overflowing.
int Axis::LineAt(int line, int start, int extent) const {
    return ledgrove::SaturatedSum(start, ::MulDiv(extent, m_lines[static_cast<std::size_t>(line)], kWhole));
}

// A coordinate exactly on a line belongs to the cell after it. One before the start gives the
// first cell and one past the end the last, so the result is always a valid index.
int Axis::CellAt(int coordinate, int start, int extent) const {
    int cell = 0;
    while (cell + 1 < GetCellCount() && LineAt(cell + 1, start, extent) <= coordinate)
        ++cell;
    return cell;
}

// The reverse of LineAt: with start 100 and extent 200, coordinate 150 becomes a quarter of
// kWhole. The outer lines are fixed, and the clamp to both neighbours keeps the lines sorted. An
// empty extent is turned away because it is the divisor.
void Axis::MoveLine(int line, int coordinate, int start, int extent) {
    if (extent <= 0 || line <= 0 || line >= GetCellCount())
        return;
    const auto at = static_cast<std::size_t>(line);
    m_lines[at] = std::clamp(::MulDiv(ledgrove::SaturatedDifference(coordinate, start), kWhole, extent),
                             m_lines[at - 1], m_lines[at + 1]);
}

bool Axis::InsertBefore(int index) {
    if (GetCellCount() >= kMaxCellsPerAxis || index < 0 || index >= GetCellCount() || m_nextId == INT32_MAX)
        return false;
    const auto at = static_cast<std::size_t>(index);
    const std::int32_t middle = m_lines[at] + (m_lines[at + 1] - m_lines[at]) / 2;
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at) + 1, middle);
    m_ids.insert(m_ids.begin() + static_cast<std::ptrdiff_t>(at), m_nextId++);
    return true;
}

// Takes out cells first to last, both included, but refuses to remove them all, since an axis
// needs at least one cell.
bool Axis::Remove(int first, int last) {
    if (first < 0 || last < first || last >= GetCellCount() || last - first + 1 >= GetCellCount())
        return false;
    const int cells = GetCellCount();
    m_ids.erase(m_ids.begin() + first, m_ids.begin() + last + 1);
    // The removed room goes to the neighbours: at an edge to the one cell beside it, else half to each side.
    const auto line = [&](int index) { return m_lines.begin() + index; };
    if (first == 0) {
        m_lines.erase(line(1), line(last + 2));
    } else if (last == cells - 1) {
        m_lines.erase(line(first), line(last + 1));
    } else {
        const std::int32_t from = m_lines[static_cast<std::size_t>(first)];
        const std::int32_t to = m_lines[static_cast<std::size_t>(last) + 1];
        m_lines.erase(line(first + 1), line(last + 2));
        m_lines[static_cast<std::size_t>(first)] = from + (to - from) / 2;
    }
    return true;
}

bool TableGrid::Init(int rows, int columns, const Rect& rect) {
    const auto isCellCount = [](int count) { return count >= 1 && count <= kMaxCellsPerAxis; };
    if (!isCellCount(rows) || !isCellCount(columns) || rect.Normalized().IsEmpty())
        return false;
    m_rect = rect.Normalized();
    m_columns = Axis::Even(columns);
    m_rows = Axis::Even(rows);
    m_selection.reset();
    m_texts.clear();
    return true;
}

// Everything is read and checked in locals before the first member changes, so a refused state
// leaves the grid as it was.
void TableGrid::Load(ByteSource& in) {
    const auto version = in.Read<std::int32_t>();
    if (version < kLinesOnlyVersion || version > kStoredVersion)
        Refuse();
    const Rect rect = ledgrove::ReadRect(in);
    Axis columns = version >= kIdsVersion ? Axis::Read(in) : Axis::ReadLines(in);
    Axis rows = version >= kIdsVersion ? Axis::Read(in) : Axis::ReadLines(in);
    decltype(m_texts) texts;
    if (version >= kStoredVersion) {
        const auto count = in.Read<std::int32_t>();
        if (count < 0 || count > columns.GetCellCount() * rows.GetCellCount())
            Refuse();
        for (std::int32_t i = 0; i < count; ++i) {
            const auto column = in.Read<std::int32_t>();
            const auto row = in.Read<std::int32_t>();
            std::string text = in.ReadString();
            // The same rules that SetText keeps: a text belongs to an existing cell, is not empty
            // and is not too long. A second text for one cell is refused too.
            if (!columns.IndexOf(column) || !rows.IndexOf(row) || text.empty() || text.size() > kMaxCellText ||
                !texts.try_emplace({column, row}, std::move(text)).second)
                Refuse();
        }
    }
    SetRect(rect);
    m_columns = std::move(columns);
    m_rows = std::move(rows);
    m_texts = std::move(texts);
    m_selection.reset();
}

// Writes the newest form, even for a table loaded from an older one. Texts go by column id and row
// id, not by position.
void TableGrid::Save(ByteSink& out) const {
    out.Write<std::int32_t>(kStoredVersion);
    ledgrove::WriteRect(out, m_rect);
    m_columns.Write(out);
    m_rows.Write(out);
    out.Write<std::int32_t>(static_cast<std::int32_t>(m_texts.size()));
    for (const auto& [key, text] : m_texts) {
        out.Write<std::int32_t>(key.first);
        out.Write<std::int32_t>(key.second);
        out.WriteString(text);
    }
}

std::optional<Point> TableGrid::CellAt(Point point) const {
    if (!m_rect.Contains(point))
        return std::nullopt;
    return Point{m_columns.CellAt(point.x, m_rect.left, m_rect.Width()),
                 m_rows.CellAt(point.y, m_rect.top, m_rect.Height())};
}

std::optional<Point> TableGrid::CellOf(CellId id) const {
    const std::optional<int> column = m_columns.IndexOf(id.column);
    const std::optional<int> row = m_rows.IndexOf(id.row);
    return column && row ? std::optional{Point{*column, *row}} : std::nullopt;
}

// The shared empty string lets a cell without text return a reference too. A found text is a
// reference into m_texts, so it must not be held across edits.
const std::string& TableGrid::GetText(CellId id) const {
    static const std::string kNone;
    const auto found = m_texts.find({id.column, id.row});
    return found == m_texts.end() ? kNone : found->second;
}

// An empty text removes the entry, because Load refuses a stored empty one. Longer texts are cut
// to kMaxCellText, and an id that is no longer in the table is ignored.
void TableGrid::SetText(CellId id, std::string text) {
    if (!CellOf(id))
        return;
    if (text.empty()) {
        m_texts.erase({id.column, id.row});
        return;
    }
    text.resize(std::min(text.size(), kMaxCellText));
    m_texts[{id.column, id.row}] = std::move(text);
}

void TableGrid::ForgetRemovedTexts() {
    std::erase_if(m_texts, [&](const auto& entry) { return !CellOf({entry.first.first, entry.first.second}); });
}

Point TableGrid::GetHandlePoint(int handle) const {
    if (IsColumnHandle(handle))
        return {X(handle + 1), m_rect.top};
    return {m_rect.left, Y(handle - (GetColumnCount() - 1) + 1)};
}

void TableGrid::SetHandlePoint(int handle, Point point) {
    if (handle < 0 || handle >= GetHandleCount())
        return;
    if (IsColumnHandle(handle))
        m_columns.MoveLine(handle + 1, point.x, m_rect.left, m_rect.Width());
    else
        m_rows.MoveLine(handle - (GetColumnCount() - 1) + 1, point.y, m_rect.top, m_rect.Height());
}

bool TableGrid::SelectsWholeColumns() const {
    return m_selection && m_selection->first.y == 0 && m_selection->last.y == GetRowCount() - 1;
}

bool TableGrid::SelectsWholeRows() const {
    return m_selection && m_selection->first.x == 0 && m_selection->last.x == GetColumnCount() - 1;
}

bool TableGrid::InsertRow() {
    // Without a selection the last row is split, so the new row comes just above it. With one, the
    // selection moves to the new row and keeps its columns.
    const int at = m_selection ? m_selection->first.y : GetRowCount() - 1;
    if (!m_rows.InsertBefore(at))
        return false;
    if (m_selection)
        m_selection = CellBlock{{m_selection->first.x, at}, {m_selection->last.x, at}};
    return true;
}

bool TableGrid::InsertColumn() {
    const int at = m_selection ? m_selection->first.x : GetColumnCount() - 1;
    if (!m_columns.InsertBefore(at))
        return false;
    if (m_selection)
        m_selection = CellBlock{{at, m_selection->first.y}, {at, m_selection->last.y}};
    return true;
}

// Removes every row that the selection touches, across all columns. The texts are cleared after
// the axis has changed, because ForgetRemovedTexts finds the orphans by ids that no longer
// resolve.
bool TableGrid::DeleteRows() {
    if (!m_selection || !m_rows.Remove(m_selection->first.y, m_selection->last.y))
        return false;
    m_selection.reset();
    ForgetRemovedTexts();
    return true;
}

bool TableGrid::DeleteColumns() {
    if (!m_selection || !m_columns.Remove(m_selection->first.x, m_selection->last.x))
        return false;
    m_selection.reset();
    ForgetRemovedTexts();
    return true;
}

void TableGrid::MakeEven() {
    m_columns.MakeEven();
    m_rows.MakeEven();
}

}  // namespace tablex
