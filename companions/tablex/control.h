// The grid control that snap sheets embed: a table of one format, drawn and snapped to, and edited in place with a
// small bar of its own. Each edit is a change that the site hears of, with an undo unit that can take it back.
#pragma once

#include <optional>

#include "platform/base/com/com_object.h"
#include "platform/base/com/grid_component.h"
#include "table_grid.h"

namespace tablex {

using ledgrove::ComPtr;
using ledgrove::IGridAnchor;
using ledgrove::IGridCellSet;
using ledgrove::IGridControl;
using ledgrove::IGridDrawContext;
using ledgrove::IGridEdit;
using ledgrove::IGridSite;
using ledgrove::IGridUndoUnit;

/// What a table's own anchors tell it: the ids of their region.
class ICellAnchor : public IGridAnchor {
public:
    virtual CellId STDMETHODCALLTYPE GetId() = 0;
    virtual void STDMETHODCALLTYPE SetId(CellId id) = 0;
};

/// The formats: a name, a description and the palette that goes with each, and the table that a new sheet starts as.
struct FormatSpec {
    int rows;
    int columns;
};
/// Nothing for a class that is not one of ours.
std::optional<std::size_t> FindFormat(const CLSID& format);
const FormatSpec& GetFormatSpec(std::size_t format);
ledgrove::TablexFormatInfo GetFormatInfo(std::size_t format);

class EditBar;

class TablexControl final : public ledgrove::ComObject<IGridControl, IGridEdit> {
public:
    explicit TablexControl(std::size_t format);
    ~TablexControl() override;

    const TableGrid& GetGrid() const { return m_grid; }
    /// The state that an undo unit gives back.
    void Restore(const ledgrove::Bytes& state);

    // IGridControl
    STDMETHODIMP DrawHandleFeedback(IGridDrawContext* target, std::int32_t handle, POINT point) override;
    STDMETHODIMP Draw(IGridDrawContext* target) override;
    STDMETHODIMP DrawCellText(IGridDrawContext* target) override;
    std::int32_t STDMETHODCALLTYPE GetHandleCount() override { return m_grid.GetHandleCount(); }
    STDMETHODIMP Snap(const ledgrove::GridPlacement* request, ledgrove::GridPlacement* result,
                      IGridAnchor** anchor) override;
    STDMETHODIMP Place(const ledgrove::GridPlacement* request, IGridAnchor* anchor,
                       ledgrove::GridPlacement* result) override;
    STDMETHODIMP GetHandle(std::int32_t handle, POINT* point, DWORD* flags) override;
    STDMETHODIMP ClearCellSelection() override;
    STDMETHODIMP SelectCellAt(POINT point) override;
    STDMETHODIMP GetCellSelection(POINT* first, POINT* last) override;
    STDMETHODIMP SelectCells(const RECT* band) override;
    STDMETHODIMP Init(const ledgrove::GridInit* init) override;
    STDMETHODIMP Load(IStream* stream) override;
    STDMETHODIMP Save(IStream* stream) override;
    STDMETHODIMP GetRect(RECT* rect) override;
    STDMETHODIMP SetRect(const RECT* rect) override;
    STDMETHODIMP CreateAnchor(IGridAnchor** anchor) override;
    STDMETHODIMP SetHandlePoint(std::int32_t handle, POINT point) override;

    // IGridEdit
    STDMETHODIMP BeginEdit(HWND window, IGridSite* site) override;
    STDMETHODIMP EndEdit() override;
    STDMETHODIMP DrawEditFrame(IGridDrawContext* target) override;
    STDMETHODIMP DoCommand(std::int32_t command) override;
    STDMETHODIMP KeyDown(UINT virtualKey, BOOL shift) override;
    STDMETHODIMP Character(UINT character) override;
    STDMETHODIMP EndTyping() override;

    /// The cell being typed in, with the caret's place in its text.
    std::optional<Point> GetTypingCell() const;
    std::size_t GetCaret() const { return m_typing ? m_typing->caret : 0; }

private:
    /// Typing in a cell: its state before the first key is the undo unit's when the typing ends.
    struct Typing {
        CellId cell;
        std::size_t caret = 0;
        ledgrove::Bytes before;
    };

    /// Ends any typing, selects the cell and puts the caret at the end of its text.
    void TypeIn(Point cell);
    /// Tells the site of a change from the state before to the grid's now, inside its Begin and EndChange.
    void Record(ledgrove::Bytes before, IGridCellSet* removed);
    /// The next or previous cell, row by row; the one below or above; nothing past the table's edge.
    std::optional<Point> Neighbour(Point cell, UINT virtualKey, bool shift) const;

    /// One edit, reported to the site: the grid's state before and after is its undo unit. Answers whether the edit
    /// changed anything.
    template <class Edit>
    bool Change(Edit&& edit, ComPtr<IGridCellSet> removed = nullptr);
    void SelectionChanged();
    bool DeleteRows();
    bool DeleteColumns();

    std::size_t m_format;
    TableGrid m_grid;
    ComPtr<IGridSite> m_site;
    std::unique_ptr<EditBar> m_bar;
    std::optional<Typing> m_typing;
};

}  // namespace tablex

__CRT_UUID_DECL(tablex::ICellAnchor, 0x6b1f5d50, 0x8d47, 0x4e3a, 0x9c, 0x52, 0x1e, 0x7a, 0x30, 0xd4, 0x88, 0x01)
