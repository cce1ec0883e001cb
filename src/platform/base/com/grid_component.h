// What the grid component and the snap sheets that embed it agree on: its two libraries and their entry points, the
// table formats it offers, the control and its region anchors, the in-place edit with the site through which the
// control reports its changes, and the pages that the control adds to the sheet's properties.
#pragma once

#include "platform/base/system/win32.h"

#include <prsht.h>

#include <array>
#include <cstdint>

namespace ledgrove {

/// The code library and the library of its strings and icons, both beside ours.
inline constexpr char kGridLibraryFileName[] = "Tablex80.dll";
inline constexpr char kGridResourcesFileName[] = "TablexRes.dll";

/// What the component says of one of its formats: ids of strings and of an icon of its resource library.
struct TablexFormatInfo {
    std::int32_t nameId;
    std::int32_t iconId;
    std::int32_t descriptionId;
    std::int32_t collectionId;
    std::int32_t subjectId;
};
static_assert(sizeof(TablexFormatInfo) == 20);

/// Export 1: fills the record for a format that the component has.
using GetTablexFormatInfoProc = BOOLEAN(__stdcall*)(const CLSID* format, TablexFormatInfo* info);
inline constexpr int kGetFormatInfoOrdinal = 1;
/// Export 2: a new control of the format, with one reference.
using CreateTablexControlProc = BOOL(__stdcall*)(const CLSID* format, IUnknown** control);
inline constexpr int kCreateControlOrdinal = 2;

/// The table formats: one family, told apart by the last byte of the first field.
constexpr CLSID TablexFormat(std::uint8_t index) {
    return {0x6B1F5D00U + index, 0x8D47, 0x4E3A, {0x9C, 0x52, 0x1E, 0x7A, 0x30, 0xD4, 0x88, 0x01}};
}
inline constexpr std::size_t kTablexFormatCount = 12;
inline constexpr auto kTablexFormats = [] {
    std::array<CLSID, kTablexFormatCount> formats{};
    for (std::size_t i = 0; i < formats.size(); ++i)
        formats[i] = TablexFormat(static_cast<std::uint8_t>(i));
    return formats;
}();
/// The sheets of older documents, which are read without a control.
inline constexpr CLSID kOlderSheetClass{0x6B1F5C22, 0x8D47, 0x4E3A, {0x9C, 0x52, 0x1E, 0x7A, 0x30, 0xD4, 0x88, 0x01}};

/// What a control draws into: the device context, and the mapping of logical points onto it.
class IGridDrawContext {
public:
    virtual HDC STDMETHODCALLTYPE GetDC() = 0;
    virtual void STDMETHODCALLTYPE MapPoints(POINT* points, int count) = 0;
    /// The chart's text font made for this output, its height in device units; the context keeps it.
    virtual HFONT STDMETHODCALLTYPE GetTextFont() = 0;
    /// The colour of the chart's text on this output.
    virtual COLORREF STDMETHODCALLTYPE GetTextColor() = 0;
};

/// Names one region of a grid, wherever that region moves.
class IGridAnchor : public IUnknown {
public:
    /// The column and row that the region has now; S_FALSE when it is no more.
    virtual HRESULT STDMETHODCALLTYPE GetCell(POINT* cell) = 0;
    virtual HRESULT STDMETHODCALLTYPE Load(IStream* stream) = 0;
    virtual HRESULT STDMETHODCALLTYPE Save(IStream* stream) = 0;
};

/// A region of a grid as the grid hands it to scripts. Besides IDispatch's, the program uses its first method, which
/// answers the grid that owns the region, and its second, which names the region by a new anchor.
class IGridRegion : public IDispatch {
public:
    /// The owning control, with a reference.
    virtual HRESULT STDMETHODCALLTYPE GetControl(IUnknown** control) = 0;
    /// An anchor of the owning control that names this region; S_FALSE when the region is no more.
    virtual HRESULT STDMETHODCALLTYPE CreateAnchor(IGridAnchor** anchor) = 0;
};

/// A block of cells that an edit removes.
class IGridCellSet : public IUnknown {
public:
    virtual HRESULT STDMETHODCALLTYPE GetFirstCell(POINT* cell) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetLastCell(POINT* cell) = 0;
    virtual std::int32_t STDMETHODCALLTYPE GetCellCount() = 0;
    /// Whether the anchor names a region of the set.
    virtual BOOL STDMETHODCALLTYPE Contains(IGridAnchor* anchor) = 0;
};

/// One change of the control, which it can take back and make again.
class IGridUndoUnit : public IUnknown {
public:
    virtual HRESULT STDMETHODCALLTYPE Undo() = 0;
    virtual HRESULT STDMETHODCALLTYPE Redo() = 0;
};

/// What the control reports while it is edited in place.
class IGridSite : public IUnknown {
public:
    /// The user has finished the edit.
    virtual HRESULT STDMETHODCALLTYPE OnExit() = 0;
    virtual HRESULT STDMETHODCALLTYPE BeginChange() = 0;
    /// Kind 0: the change has this undo unit. Kind 1: the selected objects are to go.
    virtual HRESULT STDMETHODCALLTYPE OnNotify(std::int32_t kind, IGridUndoUnit* unit) = 0;
    virtual HRESULT STDMETHODCALLTYPE EndChange() = 0;
    /// The objects in those cells are to go with them.
    virtual HRESULT STDMETHODCALLTYPE DeleteObjects(IGridCellSet* cells) = 0;
};

inline constexpr std::int32_t kGridNotifyUndoUnit = 0;
inline constexpr std::int32_t kGridNotifyDeleteSelection = 1;

/// The commands of an in-place edit.
namespace grid_commands {
inline constexpr std::int32_t kInsertRow = 101;
inline constexpr std::int32_t kInsertColumn = 102;
/// Removes the selected columns when the selection holds whole columns, else the selected rows.
inline constexpr std::int32_t kDelete = 103;
inline constexpr std::int32_t kDeleteRows = 104;
inline constexpr std::int32_t kDeleteColumns = 105;
inline constexpr std::int32_t kEvenSizes = 106;
inline constexpr std::int32_t kFinish = 107;
}  // namespace grid_commands

/// The control's in-place edit: the window that shows it, the site that hears of it.
class IGridEdit : public IUnknown {
public:
    virtual HRESULT STDMETHODCALLTYPE BeginEdit(HWND window, IGridSite* site) = 0;
    virtual HRESULT STDMETHODCALLTYPE EndEdit() = 0;
    /// The frame of the edit and the selected cells, with the selected pen.
    virtual HRESULT STDMETHODCALLTYPE DrawEditFrame(IGridDrawContext* target) = 0;
    virtual HRESULT STDMETHODCALLTYPE DoCommand(std::int32_t command) = 0;
    /// A key for the text of the cell being typed in: S_FALSE when the edit does not take it.
    virtual HRESULT STDMETHODCALLTYPE KeyDown(UINT virtualKey, BOOL shift) = 0;
    /// A typed character: it goes into the cell being typed in, or into the one selected cell.
    virtual HRESULT STDMETHODCALLTYPE Character(UINT character) = 0;
    /// Ends the typing in a cell, as one change when its text changed: S_FALSE when none was typed in.
    virtual HRESULT STDMETHODCALLTYPE EndTyping() = 0;
};

/// Where an object is, or is to be: a rectangle in logical units.
struct GridPlacement {
    RECT rect;
    BOOL keepAspectRatio;
    /// The pointer chooses the region in place of the rectangle's centre.
    BOOL hasPointer;
    POINT pointer;
};

/// Movement flags of a handle.
inline constexpr DWORD kGridHandleMovesDown = 0x1;
inline constexpr DWORD kGridHandleMovesAcross = 0x10;

/// A new control. Every rectangle is in the units of the snap sheet that holds it.
struct GridInit {
    std::int32_t rows;
    std::int32_t columns;
    RECT rect;
};

class IGridControl : public IUnknown {
public:
    /// Draws, with the selected pen, the line that the handle would move to the point.
    virtual HRESULT STDMETHODCALLTYPE DrawHandleFeedback(IGridDrawContext* target, std::int32_t handle,
                                                         POINT point) = 0;
    /// The lines of the grid, with the selected pen.
    virtual HRESULT STDMETHODCALLTYPE Draw(IGridDrawContext* target) = 0;
    /// The text of the cells, each clipped to its cell, in the context's text font and colour.
    virtual HRESULT STDMETHODCALLTYPE DrawCellText(IGridDrawContext* target) = 0;
    virtual std::int32_t STDMETHODCALLTYPE GetHandleCount() = 0;
    /// Finds the region that takes the object, and its place there: S_FALSE when none does.
    virtual HRESULT STDMETHODCALLTYPE Snap(const GridPlacement* request, GridPlacement* result,
                                           IGridAnchor** anchor) = 0;
    /// The object's place in the anchor's region: S_FALSE when that region is no more.
    virtual HRESULT STDMETHODCALLTYPE Place(const GridPlacement* request, IGridAnchor* anchor,
                                            GridPlacement* result) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetHandle(std::int32_t handle, POINT* point, DWORD* flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE ClearCellSelection() = 0;
    /// Selects the cell under the point.
    virtual HRESULT STDMETHODCALLTYPE SelectCellAt(POINT point) = 0;
    /// The selected block, by its first and last cell: S_FALSE when none is selected.
    virtual HRESULT STDMETHODCALLTYPE GetCellSelection(POINT* first, POINT* last) = 0;
    /// Selects the cells that the rectangle touches.
    virtual HRESULT STDMETHODCALLTYPE SelectCells(const RECT* band) = 0;
    /// S_FALSE for a layout that the control cannot have.
    virtual HRESULT STDMETHODCALLTYPE Init(const GridInit* init) = 0;
    virtual HRESULT STDMETHODCALLTYPE Load(IStream* stream) = 0;
    virtual HRESULT STDMETHODCALLTYPE Save(IStream* stream) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetRect(RECT* rect) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetRect(const RECT* rect) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateAnchor(IGridAnchor** anchor) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetHandlePoint(std::int32_t handle, POINT point) = 0;
};

/// The control's own pages for the snap sheet's properties.
/// Takes a copy of one page's descriptor for the sheet.
using AddGridPageProc = BOOL(CALLBACK*)(const PROPSHEETPAGEA* page, LPARAM sheet);

class IGridPageProvider : public IUnknown {
public:
    virtual HRESULT STDMETHODCALLTYPE AddPages(AddGridPageProc addPage, LPARAM sheet) = 0;
};

}  // namespace ledgrove

__CRT_UUID_DECL(ledgrove::IGridAnchor, 0x6b1f5d40, 0x8d47, 0x4e3a, 0x9c, 0x52, 0x1e, 0x7a, 0x30, 0xd4, 0x88, 0x01)
__CRT_UUID_DECL(ledgrove::IGridCellSet, 0x6b1f5d41, 0x8d47, 0x4e3a, 0x9c, 0x52, 0x1e, 0x7a, 0x30, 0xd4, 0x88, 0x01)
__CRT_UUID_DECL(ledgrove::IGridUndoUnit, 0x6b1f5d42, 0x8d47, 0x4e3a, 0x9c, 0x52, 0x1e, 0x7a, 0x30, 0xd4, 0x88, 0x01)
__CRT_UUID_DECL(ledgrove::IGridSite, 0x6b1f5d43, 0x8d47, 0x4e3a, 0x9c, 0x52, 0x1e, 0x7a, 0x30, 0xd4, 0x88, 0x01)
__CRT_UUID_DECL(ledgrove::IGridEdit, 0x6b1f5d44, 0x8d47, 0x4e3a, 0x9c, 0x52, 0x1e, 0x7a, 0x30, 0xd4, 0x88, 0x01)
__CRT_UUID_DECL(ledgrove::IGridControl, 0x6b1f5d45, 0x8d47, 0x4e3a, 0x9c, 0x52, 0x1e, 0x7a, 0x30, 0xd4, 0x88, 0x01)
__CRT_UUID_DECL(ledgrove::IGridPageProvider, 0x6b1f5d46, 0x8d47, 0x4e3a, 0x9c, 0x52, 0x1e, 0x7a, 0x30, 0xd4, 0x88, 0x01)
__CRT_UUID_DECL(ledgrove::IGridRegion, 0x6b1f5d47, 0x8d47, 0x4e3a, 0x9c, 0x52, 0x1e, 0x7a, 0x30, 0xd4, 0x88, 0x01)
