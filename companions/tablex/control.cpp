// The control's drawing, snapping, stored state and in-place edits, with its anchors, cell sets and undo units.
#include "control.h"

#include <algorithm>
#include <stdexcept>

#include "edit_bar.h"
#include "platform/base/io/storage.h"
#include "tablex_ids.h"

namespace tablex {
namespace {

using ledgrove::ByteReader;
using ledgrove::Bytes;
using ledgrove::ByteWriter;
using ledgrove::GridPlacement;

// One format's default size and its palette, used by Init and GetFormatInfo.
struct FormatEntry {
    FormatSpec spec;
    /// The shape palette that goes with the format.
    std::int32_t subjectId;
};

// The position is the format's number: FindFormat takes it from the order of kTablexFormats, and
// GetFormatInfo adds it to resource ids. A change of order here must be made in those places too.
constexpr FormatEntry kFormats[ledgrove::kTablexFormatCount] = {
    {{2, 2}, IDS_SUBJECT_FLOWCHART},    {{3, 3}, IDS_SUBJECT_FLOWCHART}, {{4, 4}, IDS_SUBJECT_FLOWCHART},
    {{1, 4}, IDS_SUBJECT_FLOWCHART},    {{4, 1}, IDS_SUBJECT_FLOWCHART}, {{1, 6}, IDS_SUBJECT_FLOWCHART},
    {{3, 4}, IDS_SUBJECT_SWIMLANES},    {{4, 3}, IDS_SUBJECT_SWIMLANES}, {{2, 3}, IDS_SUBJECT_ORGANISATION},
    {{3, 2}, IDS_SUBJECT_ORGANISATION}, {{2, 5}, IDS_SUBJECT_CAUSE},     {{5, 5}, IDS_SUBJECT_FLOWCHART},
};

/// The largest rectangle of those proportions in the middle of the cell.
Rect FitInside(const Rect& cell, LONG width, LONG height) {
    // Without proportions to keep, the whole cell is the answer.
    if (width <= 0 || height <= 0)
        return cell;
    // Compares the two scales by cross-multiplying, in 64 bits because the products can pass 32. A
    // 200 by 100 object in a 300 by 100 cell: 30000 <= 20000 is false, so the height limits and
    // the size becomes 200 by 100.
    const bool widthLimits = std::int64_t{cell.Width()} * height <= std::int64_t{cell.Height()} * width;
    const ledgrove::Size size = widthLimits ? ledgrove::Size{cell.Width(), ::MulDiv(cell.Width(), height, width)}
                                            : ledgrove::Size{::MulDiv(cell.Height(), width, height), cell.Height()};
    return Rect::FromSize(cell.Center() - Point{size.cx / 2, size.cy / 2}, size);
}

Rect FromRECT(const RECT& r) {
    return {r.left, r.top, r.right, r.bottom};
}

RECT ToRECT(const Rect& r) {
    return {r.left, r.top, r.right, r.bottom};
}

void Line(IGridDrawContext& target, Point from, Point to) {
    POINT points[] = {{from.x, from.y}, {to.x, to.y}};
    // GDI gets the points after the context has mapped them, so callers work in the grid's own
    // coordinates.
    target.MapPoints(points, 2);
    ::MoveToEx(target.GetDC(), points[0].x, points[0].y, nullptr);
    ::LineTo(target.GetDC(), points[1].x, points[1].y);
}

/// The room for a cell's text on the output: the cell less a margin of half a character.
RECT TextBox(IGridDrawContext& target, const Rect& cell, int margin) {
    POINT corners[] = {{cell.left, cell.top}, {cell.right, cell.bottom}};
    target.MapPoints(corners, 2);
    // The mapping may turn an axis round, so the corners are put in order again. Taking off the
    // margin can still turn a tiny box inside out, which DrawCellText tests for.
    RECT box{std::min(corners[0].x, corners[1].x), std::min(corners[0].y, corners[1].y),
             std::max(corners[0].x, corners[1].x), std::max(corners[0].y, corners[1].y)};
    ::InflateRect(&box, -margin, -margin);
    return box;
}

/// Selects the context's text font for a scope, with the margin that it gives a cell's text.
class TextScope {
public:
    explicit TextScope(IGridDrawContext& target) : m_dc(target.GetDC()), m_font(target.GetTextFont()) {
        // With no context or font, the old font stays null: IsReady then answers false and the
        // destructor has nothing to put back.
        if (!m_dc || !m_font)
            return;
        m_oldFont = ::SelectObject(m_dc, m_font);
        ::GetTextMetricsA(m_dc, &m_metrics);
    }
    // Puts the earlier font back, so that the context's font does not stay selected after the
    // scope.
    ~TextScope() {
        if (m_oldFont)
            ::SelectObject(m_dc, m_oldFont);
    }
    // A copy would put the old font back a second time, at the end of its own scope.
    TextScope(const TextScope&) = delete;
    TextScope& operator=(const TextScope&) = delete;

    bool IsReady() const { return m_oldFont != nullptr; }
    HDC GetDC() const { return m_dc; }
    const TEXTMETRICA& GetMetrics() const { return m_metrics; }
    // At least one pixel, even for a very narrow font.
    int GetMargin() const { return std::max(1, static_cast<int>(m_metrics.tmAveCharWidth / 2)); }

private:
    HDC m_dc;
    HFONT m_font;
    HGDIOBJ m_oldFont = nullptr;
    TEXTMETRICA m_metrics{};
};

/// A rectangle's outline in the context's pen, drawn `inset` device pixels inside it.
void Frame(IGridDrawContext& target, const Rect& r, int inset = 0) {
    POINT corners[] = {{r.left, r.top}, {r.right, r.bottom}};
    target.MapPoints(corners, 2);
    const LONG left = std::min(corners[0].x, corners[1].x) + inset;
    const LONG top = std::min(corners[0].y, corners[1].y) + inset;
    // Keeps the right side from passing the left when the inset is too large: from 10 to 14 with
    // inset 3, left is 13 and right would be 11, so it becomes 13. The bottom is held the same
    // way.
    const LONG right = std::max(std::max(corners[0].x, corners[1].x) - inset, left);
    const LONG bottom = std::max(std::max(corners[0].y, corners[1].y) - inset, top);
    // The first corner comes again at the end because Polyline does not close the figure.
    POINT points[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
    ::Polyline(target.GetDC(), points, 5);
}

/// The width of the pen that the context holds, in device pixels.
int PenWidth(HDC dc) {
    LOGPEN pen{};
    const HGDIOBJ current = ::GetCurrentObject(dc, OBJ_PEN);
    // An extended pen gives a structure of another size, and then the width is taken as one pixel.
    if (!current || ::GetObjectA(current, sizeof pen, &pen) != sizeof pen)
        return 1;
    return std::max(static_cast<int>(pen.lopnWidth.x), 1);
}

// Ties an object on the sheet to a cell by the cell's id, not its position: each GetCell asks the
// grid where that id is now. The anchor holds a reference to the control, which therefore lives at
// least as long as its anchors.
class CellAnchor final : public ledgrove::ComObject<ICellAnchor> {
public:
    explicit CellAnchor(TablexControl& owner, CellId id = {}) : m_owner(&owner), m_id(id) {}

    // S_FALSE means that the grid no longer has the cell. `cell` may be null when that answer is
    // all that is wanted.
    STDMETHODIMP GetCell(POINT* cell) override {
        const std::optional<Point> found = m_owner->GetGrid().CellOf(m_id);
        if (cell && found)
            *cell = {found->x, found->y};
        return found ? S_OK : S_FALSE;
    }

    STDMETHODIMP Load(IStream* stream) override {
        if (!stream)
            return E_POINTER;
        try {
            const Bytes state = ledgrove::ReadStream(*stream);
            ByteReader in{state};
            // The braces fix the order of the two reads, column before row, as Save writes them.
            // The id is assigned after both, so a read that throws leaves the old one.
            m_id = {in.Read<std::int32_t>(), in.Read<std::int32_t>()};
            return S_OK;
        } catch (...) {
            return E_FAIL;
        }
    }

    STDMETHODIMP Save(IStream* stream) override {
        if (!stream)
            return E_POINTER;
        ByteWriter out;
        out.Write<std::int32_t>(m_id.column);
        out.Write<std::int32_t>(m_id.row);
        return stream->Write(out.GetBytes().data(), static_cast<ULONG>(out.GetSize()), nullptr);
    }

    CellId STDMETHODCALLTYPE GetId() override { return m_id; }
    void STDMETHODCALLTYPE SetId(CellId id) override { m_id = id; }

private:
    ComPtr<TablexControl> m_owner;
    CellId m_id;
};

// An anchor without the ICellAnchor interface has no id here, and Place and Contains then treat it
// as belonging to no cell.
std::optional<CellId> IdOfAnchor(IGridAnchor* anchor) {
    const ComPtr<ICellAnchor> own = ledgrove::QueryAs<ICellAnchor>(anchor);
    return own ? std::optional{own->GetId()} : std::nullopt;
}

/// The rows or the columns that an edit removed, by their ids.
class RemovedCells final : public ledgrove::ComObject<IGridCellSet> {
public:
    RemovedCells(CellBlock block, std::vector<std::int32_t> ids, bool columns)
        : m_block(block), m_ids(std::move(ids)), m_columns(columns) {}

    STDMETHODIMP GetFirstCell(POINT* cell) override { return Put(cell, m_block.first); }
    STDMETHODIMP GetLastCell(POINT* cell) override { return Put(cell, m_block.last); }
    std::int32_t STDMETHODCALLTYPE GetCellCount() override {
        // Both ends belong to the block: from (0,1) to (3,2) there are 4 * 2 = 8 cells.
        return (m_block.last.x - m_block.first.x + 1) * (m_block.last.y - m_block.first.y + 1);
    }
    // Compares one half of the id: when columns were removed, an anchor in any row of such a
    // column counts, and the other way round for rows.
    BOOL STDMETHODCALLTYPE Contains(IGridAnchor* anchor) override {
        const std::optional<CellId> id = IdOfAnchor(anchor);
        return id && std::ranges::find(m_ids, m_columns ? id->column : id->row) != m_ids.end();
    }

private:
    static HRESULT Put(POINT* out, Point cell) {
        if (!out)
            return E_POINTER;
        *out = {cell.x, cell.y};
        return S_OK;
    }

    CellBlock m_block;
    // Gathered before the edit, since the grid cannot give the ids of rows or columns that are
    // gone, while anchors still carry them.
    std::vector<std::int32_t> m_ids;
    bool m_columns;
};

// One step of undo, as the grid's whole state before and after the change. Undo and redo are thus
// the same operation with different bytes, and no edit needs an inverse of its own. The unit keeps
// the control alive.
class StateUndo final : public ledgrove::ComObject<IGridUndoUnit> {
public:
    StateUndo(TablexControl& control, Bytes before, Bytes after)
        : m_control(&control), m_before(std::move(before)), m_after(std::move(after)) {}

    STDMETHODIMP Undo() override { return Restore(m_before); }
    STDMETHODIMP Redo() override { return Restore(m_after); }

private:
    HRESULT Restore(const Bytes& state) {
        try {
            m_control->Restore(state);
            return S_OK;
        } catch (...) {
            return E_FAIL;
        }
    }

    ComPtr<TablexControl> m_control;
    Bytes m_before;
    Bytes m_after;
};

// The bytes serve for storage, for undo, and for telling whether an edit changed anything.
Bytes SaveGrid(const TableGrid& grid) {
    ByteWriter out;
    grid.Save(out);
    return out.TakeBytes();
}

// One coordinate is enough for each id, so the other is fixed at 0; both ends of the block are
// included.
std::vector<std::int32_t> IdsOf(const TableGrid& grid, CellBlock block, bool columns) {
    std::vector<std::int32_t> ids;
    const int first = columns ? block.first.x : block.first.y;
    const int last = columns ? block.last.x : block.last.y;
    for (int index = first; index <= last; ++index)
        ids.push_back(columns ? grid.IdOf({index, 0}).column : grid.IdOf({0, index}).row);
    return ids;
}

}  // namespace

std::optional<std::size_t> FindFormat(const CLSID& format) {
    // The class of the tables that stored their lines only is the first format's.
    static constexpr CLSID kFirstTable{0x6B1F5C21, 0x8D47, 0x4E3A, {0x9C, 0x52, 0x1E, 0x7A, 0x30, 0xD4, 0x88, 0x01}};
    if (format == kFirstTable)
        return 0;
    for (std::size_t i = 0; i < ledgrove::kTablexFormats.size(); ++i) {
        if (ledgrove::kTablexFormats[i] == format)
            return i;
    }
    return std::nullopt;
}

// The index is not checked, so it must be below kTablexFormatCount, as the indexes from FindFormat
// are.
const FormatSpec& GetFormatSpec(std::size_t format) {
    return kFormats[format].spec;
}

ledgrove::TablexFormatInfo GetFormatInfo(std::size_t format) {
    const auto index = static_cast<std::int32_t>(format);
    // The names, icons and descriptions are found by adding the index, so the resource ids of each
    // kind must run without gaps in the order of the formats.
    return {IDS_FORMAT_NAME + index, IDI_FORMAT + index, IDS_FORMAT_DESCRIPTION + index, IDS_COLLECTION,
            kFormats[format].subjectId};
}

TablexControl::TablexControl(std::size_t format) : m_format(format) {}

TablexControl::~TablexControl() = default;

void TablexControl::Restore(const Bytes& state) {
    ByteReader in{state};
    // The typing is dropped, not ended: its saved state belongs to the grid that is being
    // replaced, and EndTyping would record an undo unit in the middle of an undo.
    m_typing.reset();
    const std::optional<CellBlock> selection = m_grid.GetSelection();
    m_grid.Load(in);
    // The selection is put back if it still lies in the table. Testing the last cell is enough,
    // since the first one does not come after it.
    if (selection && selection->last.x < m_grid.GetColumnCount() && selection->last.y < m_grid.GetRowCount())
        m_grid.Select(selection);
}

STDMETHODIMP TablexControl::DrawHandleFeedback(IGridDrawContext* target, std::int32_t handle, POINT point) {
    if (!target || handle < 0 || handle >= m_grid.GetHandleCount())
        return E_INVALIDARG;
    const Rect& rect = m_grid.GetRect();
    // A column's handle moves across, so its line stands upright at the pointer over the table's
    // full height; a row's lies across the full width. The grid itself is not changed.
    if (m_grid.IsColumnHandle(handle))
        Line(*target, {point.x, rect.top}, {point.x, rect.bottom});
    else
        Line(*target, {rect.left, point.y}, {rect.right, point.y});
    return S_OK;
}

STDMETHODIMP TablexControl::Draw(IGridDrawContext* target) {
    if (!target)
        return E_POINTER;
    const Rect& rect = m_grid.GetRect();
    for (int line = 0; line <= m_grid.GetColumnCount(); ++line)
        Line(*target, {m_grid.X(line), rect.top}, {m_grid.X(line), rect.bottom});
    for (int line = 0; line <= m_grid.GetRowCount(); ++line)
        Line(*target, {rect.left, m_grid.Y(line)}, {rect.right, m_grid.Y(line)});
    return S_OK;
}

STDMETHODIMP TablexControl::DrawCellText(IGridDrawContext* target) {
    if (!target)
        return E_POINTER;
    const TextScope text{*target};
    if (!text.IsReady())
        return S_FALSE;
    const HDC dc = text.GetDC();
    const COLORREF oldColor = ::SetTextColor(dc, target->GetTextColor());
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    // DrawText expects this alignment; another one left in the context would move the text out of
    // its box. The old colour, mode and alignment are set back at the end, because the context is
    // not the control's own.
    const UINT oldAlign = ::SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    m_grid.ForEachText([&](Point cell, const std::string& value) {
        RECT box = TextBox(*target, m_grid.CellRect(cell), text.GetMargin());
        // A cell too small for its margins shows no text.
        if (box.right > box.left && box.bottom > box.top)
            ::DrawTextA(dc, value.data(), static_cast<int>(value.size()), &box,
                        DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    });
    ::SetTextAlign(dc, oldAlign);
    ::SetBkMode(dc, oldMode);
    ::SetTextColor(dc, oldColor);
    return S_OK;
}

STDMETHODIMP TablexControl::Snap(const GridPlacement* request, GridPlacement* result, IGridAnchor** anchor) {
    if (!request || !result || !anchor)
        return E_POINTER;
    *anchor = nullptr;
    // A rectangle drawn from right to left or upwards has its sides exchanged, so they are put in
    // order first.
    const Rect rect = FromRECT(request->rect).Normalized();
    // The pointer decides the cell when there is one; otherwise the middle of the rectangle does.
    // Outside the table the answer is S_FALSE with a null anchor.
    const std::optional<Point> cell =
        m_grid.CellAt(request->hasPointer ? Point{request->pointer.x, request->pointer.y} : rect.Center());
    if (!cell)
        return S_FALSE;
    const Rect area = m_grid.CellRect(*cell);
    *result = *request;
    result->rect = ToRECT(request->keepAspectRatio ? FitInside(area, rect.Width(), rect.Height()) : area);
    // The anchor takes the cell's id, so that Place can find the cell again after the table has
    // changed. CopyTo gives the caller a reference of its own.
    ComPtr<IGridAnchor>{ledgrove::MakeRef<CellAnchor>(*this, m_grid.IdOf(*cell)).Get()}.CopyTo(anchor);
    return S_OK;
}

STDMETHODIMP TablexControl::Place(const GridPlacement* request, IGridAnchor* anchor, GridPlacement* result) {
    if (!request || !result)
        return E_POINTER;
    // The reverse of Snap: the cell comes from the anchor and not from the rectangle, so an object
    // follows its cell when lines move. An anchor whose cell is gone gives S_FALSE and leaves the
    // result alone.
    const std::optional<CellId> id = IdOfAnchor(anchor);
    const std::optional<Point> cell = id ? m_grid.CellOf(*id) : std::nullopt;
    if (!cell)
        return S_FALSE;
    const Rect rect = FromRECT(request->rect).Normalized();
    const Rect area = m_grid.CellRect(*cell);
    *result = *request;
    result->rect = ToRECT(request->keepAspectRatio ? FitInside(area, rect.Width(), rect.Height()) : area);
    return S_OK;
}

STDMETHODIMP TablexControl::GetHandle(std::int32_t handle, POINT* point, DWORD* flags) {
    if (handle < 0 || handle >= m_grid.GetHandleCount())
        return E_INVALIDARG;
    const Point at = m_grid.GetHandlePoint(handle);
    if (point)
        *point = {at.x, at.y};
    if (flags)
        *flags = m_grid.IsColumnHandle(handle) ? ledgrove::kGridHandleMovesAcross : ledgrove::kGridHandleMovesDown;
    return S_OK;
}

STDMETHODIMP TablexControl::SetHandlePoint(std::int32_t handle, POINT point) {
    m_grid.SetHandlePoint(handle, {point.x, point.y});
    return S_OK;
}

void TablexControl::SelectionChanged() {
    // The bar exists between BeginEdit and EndEdit; at other times there is nothing to update.
    if (m_bar)
        m_bar->Update();
}

STDMETHODIMP TablexControl::ClearCellSelection() {
    // Ends the typing before the selection goes, so that the typed text is recorded as a change.
    EndTyping();
    m_grid.Select(std::nullopt);
    SelectionChanged();
    return S_OK;
}

STDMETHODIMP TablexControl::SelectCellAt(POINT point) {
    if (const std::optional<Point> cell = m_grid.CellAt({point.x, point.y})) {
        // Selects the cell and starts typing in it, so a click is enough to begin writing.
        TypeIn(*cell);
        return S_OK;
    }
    EndTyping();
    m_grid.Select(std::nullopt);
    SelectionChanged();
    return S_FALSE;
}

STDMETHODIMP TablexControl::GetCellSelection(POINT* first, POINT* last) {
    const std::optional<CellBlock> block = m_grid.GetSelection();
    if (!block)
        return S_FALSE;
    if (first)
        *first = {block->first.x, block->first.y};
    if (last)
        *last = {block->last.x, block->last.y};
    return S_OK;
}

STDMETHODIMP TablexControl::SelectCells(const RECT* band) {
    if (!band)
        return E_POINTER;
    // Cut to the table, so that both corners lie in a cell; the two lookups below are used without
    // a test and depend on it.
    const Rect touched = FromRECT(*band).Normalized().Intersection(m_grid.GetRect());
    if (touched.IsEmpty()) {
        EndTyping();
        m_grid.Select(std::nullopt);
        SelectionChanged();
        return S_FALSE;
    }
    const Point first = *m_grid.CellAt({touched.left, touched.top});
    // The right and bottom sides lie outside the band. With columns 100 wide, a band from 0 to 200
    // ends at 199, in column 1, and not in column 2.
    const Point last = *m_grid.CellAt({touched.right - 1, touched.bottom - 1});
    // A band within one cell acts like a click in it; a larger one selects cells without typing.
    if (first == last) {
        TypeIn(first);
        return S_OK;
    }
    EndTyping();
    m_grid.Select(CellBlock{first, last});
    SelectionChanged();
    return S_OK;
}

STDMETHODIMP TablexControl::Init(const ledgrove::GridInit* init) {
    if (!init)
        return E_POINTER;
    const FormatSpec& spec = GetFormatSpec(m_format);
    // A count of zero or less asks for the format's own size.
    const int rows = init->rows > 0 ? init->rows : spec.rows;
    const int columns = init->columns > 0 ? init->columns : spec.columns;
    return m_grid.Init(rows, columns, FromRECT(init->rect)) ? S_OK : S_FALSE;
}

STDMETHODIMP TablexControl::Load(IStream* stream) {
    if (!stream)
        return E_POINTER;
    try {
        Restore(ledgrove::ReadStream(*stream));
        // Restore keeps a selection that still fits, which is right for undo but not for a table
        // that has just been loaded.
        m_grid.Select(std::nullopt);
        return S_OK;
    } catch (...) {
        return E_FAIL;
    }
}

STDMETHODIMP TablexControl::Save(IStream* stream) {
    if (!stream)
        return E_POINTER;
    const Bytes state = SaveGrid(m_grid);
    return stream->Write(state.data(), static_cast<ULONG>(state.size()), nullptr);
}

STDMETHODIMP TablexControl::GetRect(RECT* rect) {
    if (!rect)
        return E_POINTER;
    *rect = ToRECT(m_grid.GetRect());
    return S_OK;
}

STDMETHODIMP TablexControl::SetRect(const RECT* rect) {
    if (!rect)
        return E_POINTER;
    m_grid.SetRect(FromRECT(*rect));
    return S_OK;
}

STDMETHODIMP TablexControl::CreateAnchor(IGridAnchor** anchor) {
    if (!anchor)
        return E_POINTER;
    // This anchor has no cell yet; its Load or SetId gives it one.
    ComPtr<IGridAnchor>{ledgrove::MakeRef<CellAnchor>(*this).Get()}.CopyTo(anchor);
    return S_OK;
}

// The edit in place.

STDMETHODIMP TablexControl::BeginEdit(HWND window, IGridSite* site) {
    m_site = site;
    m_typing.reset();
    m_grid.Select(std::nullopt);
    // The bar works on this control by reference, so it must go no later than the control; EndEdit
    // takes it away.
    m_bar = std::make_unique<EditBar>(*this, window);
    return S_OK;
}

STDMETHODIMP TablexControl::EndEdit() {
    // The order matters: EndTyping records the last typed text through the site, so the site is
    // released afterwards.
    EndTyping();
    m_bar.reset();
    m_site.Reset();
    m_grid.Select(std::nullopt);
    return S_OK;
}

STDMETHODIMP TablexControl::DrawEditFrame(IGridDrawContext* target) {
    if (!target)
        return E_POINTER;
    Frame(*target, m_grid.GetRect());
    if (const std::optional<CellBlock> block = m_grid.GetSelection()) {
        // The first and the last cell give the opposite corners of the whole selected block.
        const Rect first = m_grid.CellRect(block->first);
        const Rect last = m_grid.CellRect(block->last);
        // Inside the sheet's frame: drawn by exclusive-or, two frames cancel where they meet, and a cell along the
        // sheet's edge would show as a gap in its frame.
        Frame(*target, Rect{first.left, first.top, last.right, last.bottom}, PenWidth(target->GetDC()));
    }
    // The caret: a line as high as the font, inverted so that drawing it twice takes it away.
    const std::optional<Point> cell = GetTypingCell();
    const TextScope text{*target};
    if (!cell || !text.IsReady())
        return S_OK;
    const HDC dc = text.GetDC();
    const RECT box = TextBox(*target, m_grid.CellRect(*cell), text.GetMargin());
    const std::string& value = m_grid.GetText(m_typing->cell);
    // The width of the text before the caret, which gives the caret's place in the cell.
    SIZE extent{};
    ::GetTextExtentPoint32A(dc, value.data(), static_cast<int>(std::min(m_typing->caret, value.size())), &extent);
    const int height = text.GetMetrics().tmHeight > 0 ? static_cast<int>(text.GetMetrics().tmHeight) : 1;
    // The line is centred on this: with height 15 and middle 100 it runs from 93 to 108, and
    // LineTo leaves out the last point, so 15 pixels are drawn.
    const int middle = (box.top + box.bottom) / 2;
    // Holds the caret at the box's edge when the text is wider than the cell. The inner max keeps
    // the upper bound from falling below the lower one, which clamp does not allow.
    const int x = std::clamp(static_cast<int>(box.left + extent.cx), static_cast<int>(box.left),
                             std::max(static_cast<int>(box.left), static_cast<int>(box.right) - 1));
    // The thickness follows the font: height 40 gives 2 pixels. The old pen is selected again
    // before this one is deleted, since a pen in use cannot be.
    const HPEN pen = ::CreatePen(PS_SOLID, std::max(1, height / 20), RGB(0, 0, 0));
    const HGDIOBJ oldPen = ::SelectObject(dc, pen);
    const int oldRop = ::SetROP2(dc, R2_NOT);
    ::MoveToEx(dc, x, std::max(static_cast<int>(box.top), middle - height / 2), nullptr);
    ::LineTo(dc, x, std::min(static_cast<int>(box.bottom), middle + (height + 1) / 2));
    ::SetROP2(dc, oldRop);
    ::SelectObject(dc, oldPen);
    ::DeleteObject(pen);
    return S_OK;
}

// The common course of the edits by command: save the state, run the edit, and record an undo unit
// if it answers that it changed something. `removed` names cells whose objects have to go too.
template <class Edit>
bool TablexControl::Change(Edit&& edit, ComPtr<IGridCellSet> removed) {
    // A reference of its own, so that the end of the change goes to the same site as its
    // beginning, even if m_site is released meanwhile.
    const ComPtr<IGridSite> site = m_site;
    if (site)
        site->BeginChange();
    Bytes before = SaveGrid(m_grid);
    const bool changed = edit();
    // Recorded before EndChange, so that the undo unit and the deleted objects belong to the same
    // change.
    if (changed)
        Record(std::move(before), removed.Get());
    if (site)
        site->EndChange();
    return changed;
}

void TablexControl::Record(Bytes before, IGridCellSet* removed) {
    const ComPtr<IGridSite> site = m_site;
    // Outside an edit in place there is no site, and the change stands without an undo unit.
    if (!site)
        return;
    // The state after the change is taken here, so the edit must be complete before this call.
    const auto unit = ledgrove::MakeRef<StateUndo>(*this, std::move(before), SaveGrid(m_grid));
    site->OnNotify(ledgrove::kGridNotifyUndoUnit, unit.Get());
    // Follows the undo unit, so the site hears of the table's change before that of the objects in
    // the removed cells.
    if (removed)
        site->DeleteObjects(removed);
}

// Typing in the cells.

std::optional<Point> TablexControl::GetTypingCell() const {
    // Nothing when no typing is going on, and also when the cell typed in is no longer in the
    // grid.
    return m_typing ? m_grid.CellOf(m_typing->cell) : std::nullopt;
}

void TablexControl::TypeIn(Point cell) {
    // The last cell's typing becomes an undo unit of its own before the state for the new one is
    // saved below.
    EndTyping();
    m_grid.Select(CellBlock{cell, cell});
    const CellId id = m_grid.IdOf(cell);
    // The caret starts behind the existing text. The saved state is what EndTyping compares with
    // and what undo goes back to, so a whole stay in a cell is one step.
    m_typing = Typing{id, m_grid.GetText(id).size(), SaveGrid(m_grid)};
    SelectionChanged();
}

STDMETHODIMP TablexControl::EndTyping() {
    if (!m_typing)
        return S_FALSE;
    Bytes before = std::move(m_typing->before);
    // Cleared before the site is called: a call that comes back here then finds no typing and
    // records nothing twice.
    m_typing.reset();
    // Text that was typed and taken away again leaves equal bytes, and so no undo unit.
    if (SaveGrid(m_grid) == before)
        return S_OK;
    // Keeps the control alive until the end, should the site let go of its last reference during
    // these calls.
    const ComPtr<TablexControl> alive{this};
    if (const ComPtr<IGridSite> site = m_site) {
        site->BeginChange();
        Record(std::move(before), nullptr);
        site->EndChange();
    }
    return S_OK;
}

std::optional<Point> TablexControl::Neighbour(Point cell, UINT virtualKey, bool shift) const {
    const int columns = m_grid.GetColumnCount();
    const int rows = m_grid.GetRowCount();
    Point next = cell;
    if (virtualKey == VK_TAB) {
        // Numbers the cells row by row. With three columns, Tab from (2,0) gives 0 * 3 + 2 + 1 =
        // 3, which is (0,1), the start of the next row; Shift+Tab from (0,0) gives -1, no
        // neighbour.
        const int index = cell.y * columns + cell.x + (shift ? -1 : 1);
        if (index < 0 || index >= columns * rows)
            return std::nullopt;
        next = {index % columns, index / columns};
    } else {
        // Up and Shift+Return go one row up, Down and Return one row down; the column stays.
        next.y += virtualKey == VK_UP || (virtualKey == VK_RETURN && shift) ? -1 : 1;
        if (next.y < 0 || next.y >= rows)
            return std::nullopt;
    }
    return next;
}

STDMETHODIMP TablexControl::KeyDown(UINT virtualKey, BOOL shift) {
    const std::optional<Point> cell = GetTypingCell();
    if (!cell)
        return S_FALSE;
    std::string text = m_grid.GetText(m_typing->cell);
    // A reference into m_typing, which TypeIn and EndTyping replace or clear: it must not be used
    // after the cases that call them.
    std::size_t& caret = m_typing->caret;
    caret = std::min(caret, text.size());
    switch (virtualKey) {
    case VK_LEFT:
        caret -= caret > 0 ? 1 : 0;
        break;
    case VK_RIGHT:
        caret += caret < text.size() ? 1 : 0;
        break;
    case VK_HOME:
        caret = 0;
        break;
    case VK_END:
        caret = text.size();
        break;
    case VK_BACK:
        if (caret > 0) {
            // The caret steps back first: in "abc" with the caret at 2 this removes the "b" and
            // leaves the caret at 1.
            text.erase(--caret, 1);
            m_grid.SetText(m_typing->cell, std::move(text));
        }
        break;
    case VK_DELETE:
        if (caret < text.size()) {
            text.erase(caret, 1);
            m_grid.SetText(m_typing->cell, std::move(text));
        }
        break;
    case VK_TAB:
    case VK_RETURN:
    case VK_UP:
    case VK_DOWN:
        // At the table's edge the typing ends as a change, and goes on in the same cell.
        TypeIn(Neighbour(*cell, virtualKey, shift != FALSE).value_or(*cell));
        break;
    case VK_ESCAPE:
        // Escape ends the typing but keeps the text as a change. The cell stays selected, so the
        // next character starts typing there again.
        EndTyping();
        break;
    default:
        return S_FALSE;
    }
    return S_OK;
}

STDMETHODIMP TablexControl::Character(UINT character) {
    // Control characters come with the keys that KeyDown takes.
    const bool printable = character >= 0x20 && character <= 0xFF && character != 0x7F;
    // A single selected cell takes up typing with the first printable character; a block of
    // several cells does not.
    if (!m_typing) {
        const std::optional<CellBlock> block = m_grid.GetSelection();
        if (!printable || !block || !(block->first == block->last))
            return S_FALSE;
        TypeIn(block->first);
    }
    // During typing, a control character counts as taken although it changes nothing.
    if (!printable || !GetTypingCell())
        return S_OK;
    std::string text = m_grid.GetText(m_typing->cell);
    if (text.size() >= kMaxCellText) {
        ::MessageBeep(MB_OK);
        return S_OK;
    }
    const std::size_t caret = std::min(m_typing->caret, text.size());
    text.insert(caret, 1, static_cast<char>(character));
    m_grid.SetText(m_typing->cell, std::move(text));
    m_typing->caret = caret + 1;
    return S_OK;
}

bool TablexControl::DeleteRows() {
    const std::optional<CellBlock> block = m_grid.GetSelection();
    if (!block)
        return false;
    // The selection only says which rows: with four columns, (1,2) to (2,3) widens to (0,2) to
    // (3,3).
    const CellBlock rows{{0, block->first.y}, {m_grid.GetColumnCount() - 1, block->last.y}};
    // Made before the edit, while the grid still knows the ids. If the grid then refuses to
    // delete, Change does not pass the set on and the objects stay.
    const auto removed = ledgrove::MakeRef<RemovedCells>(rows, IdsOf(m_grid, rows, false), false);
    return Change([&] { return m_grid.DeleteRows(); }, removed.Get());
}

bool TablexControl::DeleteColumns() {
    const std::optional<CellBlock> block = m_grid.GetSelection();
    if (!block)
        return false;
    // As for rows, but widened to the full height, with the column half of the ids.
    const CellBlock columns{{block->first.x, 0}, {block->last.x, m_grid.GetRowCount() - 1}};
    const auto removed = ledgrove::MakeRef<RemovedCells>(columns, IdsOf(m_grid, columns, true), true);
    return Change([&] { return m_grid.DeleteColumns(); }, removed.Get());
}

STDMETHODIMP TablexControl::DoCommand(std::int32_t command) {
    namespace commands = ledgrove::grid_commands;
    // The site may drop its reference while the command runs, above all when it is told to leave
    // the edit.
    const ComPtr<TablexControl> alive{this};
    // Typed text gets its own undo unit first, so that undoing the command does not take the text
    // with it.
    EndTyping();
    bool done = false;
    switch (command) {
    case commands::kInsertRow:
        done = Change([&] { return m_grid.InsertRow(); });
        break;
    case commands::kInsertColumn:
        done = Change([&] { return m_grid.InsertColumn(); });
        break;
    case commands::kDelete:
        if (!m_grid.GetSelection()) {
            // Without selected cells, Delete is for the objects selected on the sheet.
            if (m_site) {
                const ComPtr<IGridSite> site = m_site;
                site->BeginChange();
                site->OnNotify(ledgrove::kGridNotifyDeleteSelection, nullptr);
                site->EndChange();
            }
            return S_OK;
        }
        // A selection of whole columns removes columns; any other removes the rows that it
        // touches.
        done = m_grid.SelectsWholeColumns() ? DeleteColumns() : DeleteRows();
        break;
    case commands::kDeleteRows:
        done = DeleteRows();
        break;
    case commands::kDeleteColumns:
        done = DeleteColumns();
        break;
    case commands::kEvenSizes:
        // MakeEven gives no answer, so the saved bytes tell whether anything moved; a table that
        // is already even gets no undo unit.
        done = Change([&] {
            const Bytes before = SaveGrid(m_grid);
            m_grid.MakeEven();
            return SaveGrid(m_grid) != before;
        });
        break;
    case commands::kFinish:
        if (const ComPtr<IGridSite> site = m_site)
            site->OnExit();
        // Returns at once, without the update below, as the edit may be over by now.
        return S_OK;
    default:
        return E_INVALIDARG;
    }
    SelectionChanged();
    return done ? S_OK : S_FALSE;
}

}  // namespace tablex
