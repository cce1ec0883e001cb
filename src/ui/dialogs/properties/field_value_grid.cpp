// The field value grid: its rows, the in-place editor, moving between rows, and the write of the working copy.
#include "ui/dialogs/properties/field_value_grid.h"

#include <algorithm>
#include <vector>

#include "core/data/fields/field_access.h"
#include "core/data/fields/field_passes.h"
#include "core/data/values/field_names.h"
#include "core/model/chart/chart.h"
#include "core/model/events/events.h"
#include "core/model/events/macro_events.h"
#include "core/model/selection/selection.h"
#include "core/model/undo/object_data_undo.h"
#include "core/model/undo/transactions.h"
#include "platform/base/text/resource_strings.h"
#include "platform/controls/painting.h"
#include "platform/framework/input_state.h"
#include "resources/data_ids.h"
#include "resources/properties_ids.h"
#include "ui/dialogs/properties/data_field_page.h"
#include "ui/dialogs/properties/shape_properties_sheet.h"

namespace ledgrove {
namespace {

/// What the name column needs beyond its widest name, and where the value cell begins after it.
constexpr int kNameCellExtra = 10;
// The value text starts this many pixels inside the cell's one-pixel frame. Together they make
// `kEditorInset`, so the two constants change together.
constexpr int kValueTextInset = 4;
// One pixel of cell frame plus the 4 of `kValueTextInset`: the edit box opens exactly where
// `DrawItem` put the text, and the value does not jump when editing starts.
constexpr int kEditorInset = 5;
// Measured in place of an empty value, so that the editor still gets the height of a line of text.
constexpr char kEmptyValueSample[] = "WXyg";
constexpr std::size_t kMaxTipText = 79;

// Returns a font of the grid's own, built from the description of `font`, so it does not depend on
// how long the parent keeps its handle. A window without a font of its own reports null, and the
// stock GUI font then serves as the model. A weight of 0 keeps the weight of the model.
GdiFont CopyFont(HFONT font, LONG weight) {
    LOGFONTA description{};
    ::GetObjectA(font ? font : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)), sizeof description,
                 &description);
    if (weight)
        description.lfWeight = weight;
    return GdiFont{description};
}

// Takes system colour indexes, not colours. The light edges stop one pixel short and the dark
// edges run the full length, so the top right and bottom left corners are dark. `DrawItem` nests
// two of these for the raised look of the selected name.
void Draw3dRect(HDC dc, const Rect& rect, int topLeft, int bottomRight) {
    const COLORREF light = GetSafeSysColor(topLeft);
    const COLORREF dark = GetSafeSysColor(bottomRight);
    SolidRect(dc, {rect.left, rect.top, rect.right - 1, rect.top + 1}, light);
    SolidRect(dc, {rect.left, rect.top, rect.left + 1, rect.bottom - 1}, light);
    SolidRect(dc, {rect.right - 1, rect.top, rect.right, rect.bottom}, dark);
    SolidRect(dc, {rect.left, rect.bottom - 1, rect.right, rect.bottom}, dark);
}

/// The family of a type and its format, or the family alone where the format has no other name.
std::string DescribeType(FieldType type) {
    const std::string family = GetFieldFamilyName(type);
    const std::string format = GetFieldFormatName(type);
    // A family "Date" with a format "Short" would give "Date (Short)"; with a format "Date", or
    // none, just "Date".
    return format.empty() || format == family ? family : family + " (" + format + ")";
}

// Reads the whole text of a window. For a text of 3 characters the buffer holds 4, because the
// call writes a terminator too, and the resize then cuts the terminator off.
std::string GetText(HWND window) {
    const int length = ::GetWindowTextLengthA(window);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    ::GetWindowTextA(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

}  // namespace

// --- The editor ---

bool CFieldValueEdit::OnWndMsg(Message& message) {
    static constexpr MessageEntry<CFieldValueEdit> kMessages[] = {
        On<WM_GETDLGCODE, &CFieldValueEdit::OnGetDlgCode>(),
        On<WM_SETCURSOR, &CFieldValueEdit::OnSetCursor>(),
        On<WM_CHAR, &CFieldValueEdit::OnChar>(),
        On<WM_KEYDOWN, &CFieldValueEdit::OnKeyDown>(),
        On<WM_KILLFOCUS, &CFieldValueEdit::OnKillFocus>(),
    };
    return Dispatch(*this, kMessages, message) || CEdit::OnWndMsg(message);
}

LRESULT CFieldValueEdit::OnGetDlgCode(WPARAM, LPARAM lParam) {
    // Ctrl with Tab, Page Down or Page Up turns the sheet's pages, as everywhere in a property sheet; the edit ends
    // as the focus leaves it.
    const auto* message = reinterpret_cast<const MSG*>(lParam);
    if (message && message->message == WM_KEYDOWN && InputState::Get().IsKeyDown(VK_CONTROL) &&
        (message->wParam == VK_TAB || message->wParam == VK_NEXT || message->wParam == VK_PRIOR))
        return DLGC_WANTARROWS;
    // Asking for all keys keeps the dialog manager from taking Tab, Enter and Esc for itself, so
    // that they reach `OnKeyDown`. A query without a message gets this answer as well.
    return DLGC_WANTARROWS | DLGC_WANTALLKEYS;
}

LRESULT CFieldValueEdit::OnSetCursor(WPARAM, LPARAM) {
    ::SetCursor(::LoadCursorA(nullptr, IDC_IBEAM));
    return TRUE;
}

bool CFieldValueEdit::OnChar(Message& message) {
    // Enter, Esc and Tab are keys of the grid, and must not beep.
    return message.wParam == VK_RETURN || message.wParam == VK_ESCAPE || message.wParam == VK_TAB;
}

// `EndEdit` destroys this window and moves this object to the grid's `m_retired`, where the next
// edit to end frees it. The grid reference and the Shift state are therefore taken into locals
// first, and no member is read after `EndEdit`. `m_ending` has to be set before the call, because
// the loss of focus arrives during it.
bool CFieldValueEdit::OnKeyDown(Message& message) {
    const bool shift = ::GetKeyState(VK_SHIFT) < 0;
    CFieldValueGrid& grid = m_grid;
    switch (message.wParam) {
    // Esc closes the editor without storing. The row stays selected and shows the value of the
    // working copy again.
    case VK_ESCAPE:
        m_ending = true;
        grid.EndEdit(false);
        return true;
    // Enter and Down carry no leave flag, so they stay in the grid: on the last row `Navigate`
    // opens the editor on that same row again.
    case VK_RETURN:
    case VK_DOWN:
        m_ending = true;
        grid.EndEdit(true);
        grid.Navigate(CFieldValueGrid::kNext);
        return true;
    case VK_UP:
        m_ending = true;
        grid.EndEdit(true);
        grid.Navigate(CFieldValueGrid::kPrevious);
        return true;
    // Tab does carry a leave flag, so from the last row it goes on to the next control of the
    // page, and Shift+Tab from the first row goes back to the previous one.
    case VK_TAB:
        m_ending = true;
        grid.EndEdit(true);
        grid.Navigate(shift ? CFieldValueGrid::kPrevious | CFieldValueGrid::kLeaveBefore
                            : CFieldValueGrid::kNext | CFieldValueGrid::kLeaveAfter);
        return true;
    default:
        return false;
    }
}

// Ending the edit destroys this window, so the default handling must run before it, and its result
// waits in a local.
LRESULT CFieldValueEdit::OnKillFocus(WPARAM, LPARAM) {
    const LRESULT result = Default();
    if (!m_ending)
        m_grid.EndEdit(true);
    return result;
}

// --- The grid ---

CFieldValueGrid::CFieldValueGrid(CDataFieldPage& page) : m_page{page} {
    EnableToolTips(true);
}

// Setting `m_ending` first turns the `EndEdit` that the loss of focus asks for into a no-op. Text
// still in the editor is dropped here; nothing is stored while the grid goes away.
CFieldValueGrid::~CFieldValueGrid() {
    m_ending = true;
    DestroyEditor();
}

// The height has to be read here, before `SetObject` first resizes the list: it is the upper limit
// for every later resize. The bold font is for the name of the selected row.
void CFieldValueGrid::PreSubclassWindow() {
    const HFONT parentFont = reinterpret_cast<HFONT>(::SendMessageA(::GetParent(m_hWnd), WM_GETFONT, 0, 0));
    m_normalFont = CopyFont(parentFont, 0);
    m_boldFont = CopyFont(parentFont, FW_BOLD);
    m_designedHeight = GetClientRect().Height();
}

// False also without a shape or when the shape is in no chart, so code that has seen true here may
// dereference both.
bool CFieldValueGrid::HasTemplates() const {
    return m_object && m_object->GetChart() && CFieldAccess{*m_object->GetChart()}.GetTemplateCount() > 0;
}

// A field without a stored value reads as an empty text, the same as a value that is empty.
// `EndEdit` compares against this text, so leaving an empty editor on an unset field changes
// nothing.
std::string CFieldValueGrid::GetValueText(FieldId id) const {
    return GetFieldValueText(m_values.get(), id).value_or("");
}

// Starts the working copy afresh from the shape and forgets which fields were edited, so changes
// that were not committed are lost. A shape without a value list gives a null copy, which the
// readers of `m_values` accept.
void CFieldValueGrid::CopyValues() {
    const FieldValueList* stored = m_object ? m_object->GetFieldValues() : nullptr;
    m_values = stored ? std::make_unique<FieldValueList>(*stored) : nullptr;
    m_edited.clear();
}

// Replaces only the copy: it neither repaints the list nor touches an open editor.
void CFieldValueGrid::ReloadValues() {
    if (m_object)
        CopyValues();
}

void CFieldValueGrid::SetObject(CDiagramObject* object) {
    if (object == m_object.Get() && m_hWnd && m_loaded) {
        Invalidate(true);
        return;
    }
    // `EndEdit` looks up the field through `m_object`, so the editor must close while the former
    // shape is still set and before the rows are thrown away.
    if (m_editor)
        EndEdit(true);
    m_object = CObjectRef{object};
    CopyValues();
    // Before the list has a window only the shape and its values are kept. `m_loaded` stays false,
    // so the first call with a window fills the rows even for the same shape.
    if (!m_hWnd)
        return;
    m_loaded = true;
    ResetContent();
    int rowHeight = GetItemHeight(0);
    if (rowHeight <= 0)
        rowHeight = GetItemRect(0).Height();
    int height = rowHeight + 2;
    HWND page = m_page.GetSafeHwnd();
    if (m_object && HasTemplates()) {
        const CFieldAccess fields{*m_object->GetChart()};
        const int count = fields.GetTemplateCount();
        for (int index = 0; index < count; ++index) {
            const FieldTemplate& field = *fields.GetTemplateInfo(index);
            // The row carries the id of its field. Editing and drawing find the value through this
            // id and not through the row number.
            SetItemData(AddString(field.name), static_cast<LPARAM>(field.id));
        }
        // Five rows of 16 pixels with a designed height of 200 give 82; the 2 come off again
        // below, which leaves a client area of 80, exactly five rows.
        height = count * rowHeight > m_designedHeight ? m_designedHeight : count * rowHeight + 2;
    } else {
        // One empty row is needed, because the message about missing fields or shapes is painted
        // by `DrawItem`, which runs only for a row.
        AddString("");
        ::SetDlgItemTextA(page, IDC_DATA_FIELD_TYPE, "");
    }
    RECT frame{};
    ::GetWindowRect(m_hWnd, &frame);
    // The 2 pixels of the border are in the height already, and the list scrolls beyond its designed height.
    const int border = frame.bottom - frame.top - GetClientRect().Height();
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, frame.right - frame.left, std::min(height, m_designedHeight + 2) - 2 + border,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The editor opens on the first row at once and takes the focus. Without templates `BeginEdit`
    // only clears the two texts below the list.
    if (m_object) {
        SetCurSel(0);
        BeginEdit(0);
    }
    Invalidate(true);
}

// Both columns include their left edge and exclude their right one. With a name width of 90, x =
// 89 is in the name column, 90 and 91 are in neither, and 92 is in the value column. The result
// depends on `m_nameWidth`, which is 0 until the names are first measured.
int CFieldValueGrid::HitTest(Point client, bool valueColumn) const {
    const int count = GetCount();
    for (int row = 0; row < count; ++row) {
        Rect item = GetItemRect(row);
        if (valueColumn)
            item.left = m_nameWidth + 2;
        else
            item.right = item.left + m_nameWidth;
        if (client.x >= item.left && client.x < item.right && client.y >= item.top && client.y < item.bottom)
            return row;
    }
    return -1;
}

// Opens the editor over the value of a row, after storing and closing the one on another row. True
// does not promise an editor: a grid without templates also returns true, so callers that need the
// editor test `m_editor` as well.
bool CFieldValueGrid::BeginEdit(int row) {
    if (row < 0 || !m_object || !m_hWnd)
        return false;
    const auto id = static_cast<FieldId>(GetItemData(row));
    // The editor already stands on this field. It stays as it is, with the text typed so far.
    if (m_editor && m_editor->GetFieldId() == id && HasTemplates())
        return true;
    if (m_editor)
        EndEdit(true);
    // Selecting by code sends no selection change notification, so this does not come back here
    // through `OnChildNotify`.
    SetCurSel(row);
    HWND page = m_page.GetSafeHwnd();
    if (!HasTemplates()) {
        ::SetDlgItemTextA(page, IDC_DATA_FIELD_TYPE, "");
        ::SetDlgItemTextA(page, IDC_DATA_FIELD_HIDDEN, "");
        return true;
    }
    const Rect item = GetItemRect(row);
    const std::string text = GetValueText(id);
    SIZE extent{};
    {
        const WindowDC dc{m_hWnd};
        const ScopedSelect selected{dc, m_normalFont.Get()};
        const std::string sample = text.empty() ? kEmptyValueSample : text;
        ::GetTextExtentPoint32A(dc, sample.c_str(), static_cast<int>(sample.size()), &extent);
    }
    // `m_valueX` is normally set by `DrawItem`. The first edit can start before anything was
    // painted, and then the position is worked out here.
    if (m_valueX == 0) {
        const WindowDC dc{m_hWnd};
        MeasureNameColumn(dc);
        m_valueX = m_nameWidth + kNameCellExtra + 3;
    }
    Rect editor{m_valueX + kEditorInset, 0, item.right - 1, 0};
    // Centres one line of text in the row: for a row from 32 to 48 and a text height of 13, the
    // top is 40 - 6 = 34 and the bottom 47.
    editor.top = (item.top + 1 + item.bottom - 1) / 2 - extent.cy / 2;
    editor.bottom = editor.top + extent.cy;
    m_editor = std::make_unique<CFieldValueEdit>(id, *this);
    if (!m_editor->CreateEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, editor, m_hWnd,
                            static_cast<UINT_PTR>(-1))) {
        m_editor.reset();
        return false;
    }
    // A control does not own the font it is given, so the font must outlive each editor; being
    // static, it does.
    static const GdiFont interfaceFont = GetDefaultGUIFont();
    m_editor->SetFont(interfaceFont.Get(), true);
    // The typed text stands where the value was drawn.
    m_editor->SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
    m_editor->SetWindowText(text);
    // Clears the selection, so that the first character typed does not replace the whole value.
    m_editor->SetSel(-1, -1);
    m_editor->SetFocus();
    const CFieldAccess fields{*m_object->GetChart()};
    const FieldTemplate* field = fields.FindTemplate(id);
    ::SetDlgItemTextA(page, IDC_DATA_FIELD_TYPE, field ? DescribeType(field->type).c_str() : "");
    ::SetDlgItemTextA(page, IDC_DATA_FIELD_HIDDEN,
                      field && field->hidden ? LoadResString(IDS_FIELD_IS_HIDDEN).c_str() : "");
    return true;
}

// Closes the editor and, with `store`, moves its text into the working copy. The shape itself is
// not changed before `Commit`. Without an editor, or while an edit is already ending, nothing
// happens.
void CFieldValueGrid::EndEdit(bool store) {
    // Destroying the editor takes its focus away, which would end the edit a second time.
    if (m_ending || !m_editor)
        return;
    m_ending = true;
    if (store && m_editor->IsWindow() && m_object && m_object->GetChart()) {
        const FieldId id = m_editor->GetFieldId();
        // The qualified name is needed: the list's own `GetText`, which takes a row, hides the
        // free function inside this class.
        const std::string text = ::ledgrove::GetText(m_editor->GetSafeHwnd());
        // Only a real change counts, so walking through the rows with the arrow keys does not mark
        // the page as modified.
        if (text != GetValueText(id)) {
            const CFieldAccess fields{*m_object->GetChart()};
            const ScopedWorkTime workTime{GetWorkTime(*m_object)};
            // The text is set in a copy. If `SetValueInList` refuses it, the copy is dropped and
            // the previous value stays in the working copy.
            FieldValueList candidate = m_values ? *m_values : FieldValueList{};
            if (fields.SetValueInList(candidate, id, text)) {
                m_values = std::make_unique<FieldValueList>(std::move(candidate));
                // `Commit` considers only fields in this set, so a value stored without this entry
                // would never reach the shape.
                m_edited.insert(id);
                m_page.SetModified(true);
                if (HWND sheet = ::GetParent(m_page.GetSafeHwnd()))
                    ::SendMessageA(sheet, PSM_CHANGED, reinterpret_cast<WPARAM>(m_page.GetSafeHwnd()), 0);
            }
        }
    }
    DestroyEditor();
    m_ending = false;
    if (m_hWnd)
        Invalidate(false);
}

// The pointer is moved before the window is destroyed, so messages sent during the destruction
// already find `m_editor` null. Retiring an editor frees the one retired before it.
void CFieldValueGrid::DestroyEditor() {
    if (!m_editor)
        return;
    // The editor may be the window whose message is being handled: its object is kept until the next edit ends.
    m_retired = std::move(m_editor);
    if (m_retired->IsWindow())
        m_retired->DestroyWindow();
}

// Moves one row on or back and opens the editor there; callers end the current edit first. With a
// leave flag, a step past the first or last row goes to the neighbouring control of the page.
// Without one, the row is clamped: in a list of three rows, next from row 2 gives min(3, 2) and
// stays on row 2.
void CFieldValueGrid::Navigate(unsigned flags) {
    HWND page = m_page.GetSafeHwnd();
    const int current = GetCurSel();
    const int last = GetCount() - 1;
    HWND after = (flags & kLeaveAfter) ? ::GetNextDlgTabItem(page, m_hWnd, FALSE) : nullptr;
    HWND before = nullptr;
    if (flags & kLeaveBefore) {
        before = ::GetNextDlgTabItem(page, m_hWnd, TRUE);
        // With no other control before the list, the search goes forward instead.
        if (!before || before == m_hWnd)
            before = ::GetNextDlgTabItem(page, m_hWnd, FALSE);
    }
    // The dialog manager moves the focus when it gets this message, which also keeps its default
    // button right. A plain `SetFocus` would not.
    const auto leave = [&](HWND target) {
        if (target && target != m_hWnd)
            ::SendMessageA(page, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(target), TRUE);
    };
    // No row is selected, so there is nothing to step from and only the leave flags have an
    // effect.
    if (current < 0) {
        leave(after ? after : before);
        return;
    }
    if (flags & kNext) {
        if (current == last && after && after != m_hWnd) {
            leave(after);
            return;
        }
        const int row = std::min(current + 1, last);
        SetCurSel(row);
        BeginEdit(row);
    } else if (flags & kPrevious) {
        if (current == 0 && before && before != m_hWnd) {
            leave(before);
            return;
        }
        const int row = std::max(current - 1, 0);
        SetCurSel(row);
        BeginEdit(row);
    }
}

// Measures in the bold font, the wider case, because the name of the selected row is drawn bold;
// the column thus keeps its width as the selection moves. The space added to each name leaves some
// room. The width is capped at two thirds of the client area: for 300 pixels, a widest name of 250
// gives 200, and longer names end in an ellipsis.
void CFieldValueGrid::MeasureNameColumn(HDC dc) {
    const ScopedSelect selected{dc, m_boldFont.Get()};
    int widest = 0;
    const int count = GetCount();
    for (int row = 0; row < count; ++row) {
        std::string text = GetText(row);
        if (text.empty())
            continue;
        text += ' ';
        SIZE extent{};
        ::GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        widest = std::max<int>(widest, extent.cx);
    }
    m_nameWidth = std::min(widest, ::MulDiv(GetClientRect().Width(), 2, 3));
}

void CFieldValueGrid::DrawItem(const DRAWITEMSTRUCT& item) {
    HDC dc = item.hDC;
    Rect row{item.rcItem.left, item.rcItem.top, item.rcItem.right, item.rcItem.bottom};
    const ScopedSelect font{dc, m_normalFont.Get()};
    const ScopedBkMode mode{dc, OPAQUE};
    // The single placeholder row shows why there is nothing to edit: several shapes selected, no
    // shape, or a document without fields.
    if (!m_object || !HasTemplates()) {
        SolidRect(dc, row, GetSafeSysColor(COLOR_BTNFACE));
        UINT id = IDS_GRID_NO_FIELDS;
        if (!m_object) {
            const CChart& chart = m_page.GetSheet().GetChart();
            id = chart.GetSelection().GetCount() > 1 ? IDS_GRID_SEVERAL_SHAPES : IDS_GRID_NO_SHAPE;
        }
        const std::string text = LoadResString(id);
        const ScopedBkColor back{dc, GetSafeSysColor(COLOR_BTNFACE)};
        RECT rect = item.rcItem;
        ::DrawTextA(dc, text.c_str(), -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        return;
    }
    // Measured again for each row painted, since hit testing, tips and the editor also use the
    // resulting widths.
    MeasureNameColumn(dc);
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    Rect name = row;
    name.right = m_nameWidth + kNameCellExtra;
    SolidRect(dc, name, GetSafeSysColor(COLOR_BTNFACE));
    // Both branches shrink the cell by 2 pixels on each side, so the name does not shift when the
    // row gets selected.
    if (selected) {
        Draw3dRect(dc, name, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW);
        name = name.Inflated(-1, -1);
        Draw3dRect(dc, name, COLOR_BTNFACE, COLOR_BTNSHADOW);
        name = name.Inflated(-1, -1);
    } else {
        Draw3dRect(dc, name, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
        name = name.Inflated(-2, -2);
    }
    // A list box without items asks for item -1 to be drawn. No name or value belongs to it.
    if (item.itemID == static_cast<UINT>(-1))
        return;
    Rect value = row;
    // With a name width of 90 the name cell ends at 100, shrinks to 98, and the value starts at
    // 101. `BeginEdit` places the editor from the same number.
    value.left = name.right + 3;
    m_valueX = value.left;
    {
        const ScopedSelect bold{dc, (selected ? m_boldFont : m_normalFont).Get()};
        const ScopedBkColor back{dc, GetSafeSysColor(COLOR_BTNFACE)};
        const ScopedTextColor color{dc, GetSafeSysColor(IsWindowEnabled() ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT)};
        const std::string text = GetText(static_cast<int>(item.itemID));
        RECT rect{name.left, name.top, name.right - 4, name.bottom};
        ::DrawTextA(dc, text.c_str(), -1, &rect, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
    const ScopedBkColor back{dc, GetSafeSysColor(COLOR_WINDOW)};
    const GdiPen grid{GetSafeSysColor(COLOR_BTNFACE)};
    {
        const ScopedSelect pen{dc, grid.Get()};
        const POINT frame[] = {{value.left, value.top},
                               {value.right - 1, value.top},
                               {value.right - 1, value.bottom - 1},
                               {value.left, value.bottom - 1},
                               {value.left, value.top}};
        ::Polyline(dc, frame, 5);
    }
    value = value.Inflated(-1, -1);
    value.left += kValueTextInset;
    // The text comes from the working copy, so the list shows edits that have not been applied
    // yet.
    const std::string text = GetValueText(static_cast<FieldId>(item.itemData));
    const ScopedTextColor color{dc, GetSafeSysColor(IsWindowEnabled() ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT)};
    RECT rect{value.left, value.top, value.right, value.bottom};
    ::DrawTextA(dc, text.c_str(), -1, &rect, DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void CFieldValueGrid::OnLButtonDown(Message& message) {
    // The halves are read as signed numbers, because coordinates can be negative.
    const Point point{static_cast<short>(LOWORD(message.lParam)), static_cast<short>(HIWORD(message.lParam))};
    const int row = m_object && HasTemplates() ? HitTest(point, true) : -1;
    // The click is passed on to the new editor in its own coordinates, so that the caret lands
    // where the user pointed. The matching button-up follows at once, or the edit would go on
    // selecting with the mouse. The list's default handling is skipped: it would take the focus,
    // and losing that ends the edit.
    if (row >= 0 && BeginEdit(row) && m_editor) {
        const Point inEditor = m_editor->ScreenToClient(ClientToScreen(point));
        m_editor->SendMessage(WM_LBUTTONDOWN, message.wParam, MAKELPARAM(inEditor.x, inEditor.y));
        m_editor->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(inEditor.x, inEditor.y));
        message.result = 0;
        return;
    }
    message.result = Default();
}

bool CFieldValueGrid::GetToolTipText(std::string& text) const {
    if (!m_object || !HasTemplates())
        return false;
    const int row = HitTest(ScreenToClient(InputState::Get().GetCursorPos()), false);
    if (row < 0)
        return false;
    text = GetText(row).substr(0, kMaxTipText);
    return true;
}

// The tip covers only the name cell. The tool id is the row plus one, so row 0 does not get the id
// 0, and -1 means no tip here.
int CFieldValueGrid::OnToolHitTest(Point client, ToolHit& hit) const {
    const int row = m_object && HasTemplates() ? HitTest(client, false) : -1;
    if (row < 0)
        return -1;
    const Rect item = GetItemRect(row);
    hit.window = m_hWnd;
    hit.id = static_cast<UINT_PTR>(row + 1);
    hit.rect = {item.left, item.top, item.left + m_nameWidth, item.bottom};
    hit.text = GetText(row).substr(0, kMaxTipText);
    return row;
}

bool CFieldValueGrid::OnChildNotify(Message& reflected) {
    if (reflected.id == Reflected(WM_DRAWITEM)) {
        DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(reflected.lParam));
        reflected.result = TRUE;
        return true;
    }
    // This notification comes from the user's own selection with mouse or keys; the editor follows
    // to the new row.
    if (reflected.id == Reflected(WM_COMMAND) && HIWORD(reflected.wParam) == LBN_SELCHANGE) {
        BeginEdit(GetCurSel());
        return true;
    }
    return CListBox::OnChildNotify(reflected);
}

bool CFieldValueGrid::OnWndMsg(Message& message) {
    static constexpr MessageEntry<CFieldValueGrid> kMessages[] = {
        On<WM_LBUTTONDOWN, &CFieldValueGrid::OnLButtonDownMessage>(),
        On<WM_SETCURSOR, &CFieldValueGrid::OnSetCursor>(),
    };
    return Dispatch(*this, kMessages, message) || CListBox::OnWndMsg(message);
}

// Returns true in both cases, because `OnLButtonDown` has already run the default handling where
// it is wanted.
bool CFieldValueGrid::OnLButtonDownMessage(Message& message) {
    OnLButtonDown(message);
    return true;
}

bool CFieldValueGrid::OnSetCursor(Message& message) {
    const Point client = ScreenToClient(InputState::Get().GetCursorPos());
    if (HitTest(client, true) < 0 || (m_object && !HasTemplates()))
        return false;
    ::SetCursor(::LoadCursorA(nullptr, IDC_IBEAM));
    message.result = TRUE;
    return true;
}

// Runs in a fixed order: take in the open editor, collect what differs, let the changing event
// refuse fields, write the rest in one transaction, then report each change. It ends by reloading
// the working copy, so the grid shows what the shape really holds.
void CFieldValueGrid::Commit() {
    // Text still in the editor must reach the working copy first, or Apply would leave out the
    // value being typed.
    if (m_editor)
        EndEdit(true);
    CDiagramObject* object = m_object.Get();
    CChart* chart = object ? object->GetChart() : nullptr;
    if (!chart) {
        CopyValues();
        return;
    }
    // The event handlers run foreign code that may release the shape; this reference holds it
    // until the end.
    const CObjectRef keepAlive = m_object;
    // Only the values that the user edited and that differ from the stored ones are written, in template order.
    const CFieldAccess fields{*chart};
    std::vector<FieldId> changed;
    for (int index = 0; index < fields.GetTemplateCount(); ++index) {
        const FieldId id = fields.GetTemplateInfo(index)->id;
        const FieldValue* edited = FindFieldValue(m_values.get(), id);
        const FieldValue* stored = FindFieldValue(object->GetFieldValues(), id);
        // True when just one side has a value, or when both have one and they are not equal. A
        // field missing on both sides does not differ.
        const bool differs = (edited == nullptr) != (stored == nullptr) || (edited && !(*edited == *stored));
        if (m_edited.contains(id) && differs)
            changed.push_back(id);
    }
    // A handler can refuse the change of a single field. That field leaves the list, and its edit
    // is lost with the reload at the end.
    std::erase_if(changed, [&](FieldId id) { return !FireOnFieldValueChanging(*object, id); });
    // The chart is asked for again, because a handler may have taken the shape out of it.
    if (!changed.empty() && object->GetChart()) {
        CObjectTransaction edit{*chart, IDS_UNDO_FIELD_VALUE, CObjectSet{*object}};
        if (edit.Begin()) {
            // The old values must be recorded before the first write, or undo would restore the
            // new ones.
            chart->GetUndoManager().Record<CFieldValuesUndo>(*object);
            for (const FieldId id : changed) {
                // A field without a value in the working copy is removed from the shape; otherwise
                // the shape's list is created if needed and the value set.
                if (const FieldValue* value = FindFieldValue(m_values.get(), id))
                    SetFieldValue(EnsureFieldValues(*object), id, *value);
                else if (FieldValueList* list = object->GetFieldValues())
                    RemoveFieldValue(*list, id);
            }
            object->Refresh();
            edit.End();
            // The changed events go out after the transaction has ended, so handlers find all the
            // new values in place and not half of them.
            for (const FieldId id : changed) {
                FireOnFieldValueChanged(*object, id);
                FireObjectEvent(*object, ObjectEvent::OnFieldValueChanged, FieldArgument{id});
            }
        }
        chart->RefreshLegends();
    }
    CopyValues();
    if (m_hWnd)
        Invalidate(true);
}

}  // namespace ledgrove
