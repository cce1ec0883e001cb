// The combo box base.
#include "platform/controls/combo_control.h"

#include "platform/controls/painting.h"
#include "platform/framework/input_state.h"

namespace ledgrove {
namespace {

// The state that all combo boxes share sits in function-local statics: a count of live boxes, one
// font, and the edit fields' previous procedure. On WM_CREATE a box subclasses its edit field,
// whose procedure then marks typing as changed, commits it on Enter and takes it back on Escape. A
// commit runs the same handler as a choice from the list. Notifications and owner-draw requests
// come back from the parent as reflected messages, which `OnChildNotify` turns into virtual calls
// for derived boxes to override.
int& LiveBoxes() {
    static int count = 0;
    return count;
}

HFONT& SharedFont() {
    static HFONT font = nullptr;
    return font;
}

/// The procedure of the edit fields before they were subclassed: the system's one class, so one value for all.
WNDPROC& PreviousEditProc() {
    static WNDPROC proc = nullptr;
    return proc;
}

UINT& GrovIUnknownMessage() {
    static UINT message = 0;
    return message;
}

/// The height of a list item in a font of the combo box's control table, less two.
constexpr int kComboFontHeight = 13;

}  // namespace

// A failed registration leaves 0 stored, so the next call tries again.
UINT RegisterGrovMessages() {
    if (GrovIUnknownMessage() == 0)
        GrovIUnknownMessage() = RegisterWindowMessageA("GrovGetIUnknown");
    return GrovIUnknownMessage();
}

UINT GetGrovIUnknownMessage() {
    return RegisterGrovMessages();
}

CComboCtl::CComboCtl() {
    ++LiveBoxes();
}

// The edit field can outlive this object, so it gets its old procedure back; otherwise its
// messages would still run through `ComboEditWndProc`. The count kept by the constructor decides
// when the shared font goes.
CComboCtl::~CComboCtl() {
    if (m_edit && PreviousEditProc() && ::IsWindow(m_edit))
        SetWindowLongPtrA(m_edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PreviousEditProc()));
    if (--LiveBoxes() == 0)
        ReleaseComboFont();
}

// The handle stays shared: callers must not delete it, nor use it after the last box is gone. If
// making the font fails, null is returned and the next call tries again.
HFONT CComboCtl::GetComboFont() {
    if (!SharedFont())
        SharedFont() = GetDefaultGUIFont(kComboFontHeight).Detach();
    return SharedFont();
}

void CComboCtl::ReleaseComboFont() {
    // The stored handle is cleared as the font is deleted, so a later `GetComboFont` makes a new
    // font and never returns a dead handle.
    if (SharedFont())
        DeleteObject(std::exchange(SharedFont(), nullptr));
}

void CComboCtl::NotifyOwner() {
    HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    if (!owner)
        owner = ::GetParent(m_hWnd);
    ::SendMessageA(owner, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), 0), reinterpret_cast<LPARAM>(m_hWnd));
}

bool CComboCtl::OnCbnErrSpace(HWND, int) {
    return true;
}
bool CComboCtl::OnCbnDblClk(HWND, int) {
    return true;
}
bool CComboCtl::OnCbnSetFocus(HWND, int) {
    return true;
}
bool CComboCtl::OnCbnKillFocus(HWND, int) {
    CancelEdit();
    return true;
}
bool CComboCtl::OnCbnSelChange(HWND, int) {
    return true;
}
bool CComboCtl::OnCbnDropDown(HWND, int) {
    return true;
}
bool CComboCtl::OnCbnCloseUp(HWND, int) {
    return true;
}
bool CComboCtl::OnCbnEditChange(HWND, int) {
    return true;
}
bool CComboCtl::OnCbnEditUpdate(HWND, int) {
    return true;
}
bool CComboCtl::OnCbnSelEndCancel(HWND, int) {
    return true;
}

bool CComboCtl::CanCommitEdit() {
    return true;
}

void CComboCtl::DrawEntireItem(const DRAWITEMSTRUCT&, int) {}

// No font is selected into the DC here, so the height follows the DC's own font and not
// `GetComboFont`. With a text height of 16, an internal leading of 3 and no overhang, an item is
// 19 pixels high.
int CComboCtl::GetItemHeight() const {
    const WindowDC screen;
    TEXTMETRICA metrics{};
    GetTextMetricsA(screen, &metrics);
    return metrics.tmHeight + metrics.tmInternalLeading - metrics.tmOverhang;
}

void CComboCtl::CommitEdit() {
    if (!m_textChanged)
        return;
    if (!CanCommitEdit()) {
        CancelEdit();
        return;
    }
    // The flag is still set during this call, so an override can tell typing from a pick in the
    // list through `IsTextChanged`. By `OnEditCommitted` it is cleared.
    OnCbnSelChange(m_hWnd, GetDlgCtrlID());
    m_textChanged = false;
    OnEditCommitted();
}

// The old text is not stored here: the edit field's own undo brings it back. Without pending
// typing neither the text nor the focus changes.
void CComboCtl::CancelEdit() {
    if (m_textChanged && m_edit) {
        ::SendMessageA(m_edit, WM_UNDO, 0, 0);
        ::SetFocus(m_edit);
    }
    m_textChanged = false;
}

// The window was remembered when the edit field took the focus and may have been destroyed, hidden
// or disabled since, so it is checked again at each call.
HWND CComboCtl::GetFocusBefore() const {
    return m_focusBefore && ::IsWindow(m_focusBefore) && ::IsWindowVisible(m_focusBefore) &&
                   ::IsWindowEnabled(m_focusBefore)
               ? m_focusBefore
               : nullptr;
}

// The edit field must already exist. Each step goes to the first child of the window just looked
// at, so the search runs downwards and does not visit siblings.
void CComboCtl::SubclassEdit() {
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_CHILD)) {
        char name[16]{};
        GetClassNameA(child, name, sizeof(name));
        if (lstrcmpiA(name, "Edit") == 0) {
            m_edit = child;
            const auto previous = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrA(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ComboEditWndProc)));
            // If the field already has our procedure, storing that as the previous one would make
            // `ComboEditWndProc` call itself without end.
            if (previous != &ComboEditWndProc)
                PreviousEditProc() = previous;
            return;
        }
    }
}

LRESULT CALLBACK CComboCtl::ComboEditWndProc(HWND edit, UINT id, WPARAM wParam, LPARAM lParam) {
    const WNDPROC previous = PreviousEditProc();
    const auto callPrevious = [&] {
        return previous ? CallWindowProcA(previous, edit, id, wParam, lParam)
                        : ::DefWindowProcA(edit, id, wParam, lParam);
    };
    if (id != WM_KEYUP && id != WM_CHAR && id != WM_SETFOCUS)
        return callPrevious();
    auto* box = dynamic_cast<CComboCtl*>(CWnd::FromHandle(::GetParent(edit)));
    if (!box)
        return callPrevious();
    // wParam is the window losing the focus. Moves within the box are ignored, so `m_focusBefore`
    // keeps the last window outside it, or null if there was none.
    if (id == WM_SETFOCUS) {
        const auto previous = reinterpret_cast<HWND>(wParam);
        if (previous != box->m_hWnd && !::IsChild(box->m_hWnd, previous))
            box->m_focusBefore = previous;
        return callPrevious();
    }
    // WM_CHAR and WM_KEYUP both carry 13 for Enter and 27 for Escape, so one test serves both.
    // Enter's WM_CHAR commits and clears the flag; if its WM_KEYUP also arrives here, `CommitEdit`
    // returns at once. Returning 0 keeps both from the edit field.
    if (wParam == VK_RETURN) {
        box->SendMessage(CB_SHOWDROPDOWN, FALSE);
        box->CommitEdit();
        return 0;
    }
    if (wParam == VK_ESCAPE) {
        box->SendMessage(CB_SHOWDROPDOWN, FALSE);
        box->CancelEdit();
        return 0;
    }
    // Key releases count as well as characters: Delete sends no WM_CHAR, so its release is what
    // marks the text as changed. The release of an arrow key sets the flag too.
    box->m_textChanged = true;
    return callPrevious();
}

bool CComboCtl::PreTranslateMessage(MSG& message) {
    if (CWnd::PreTranslateMessage(message))
        return true;
    if (message.message < WM_KEYDOWN || message.message > WM_KEYLAST)
        return false;
    // These are left to the caller: the key-down of Tab and Escape, and any key while Alt is down.
    // Other keyboard messages are translated and dispatched right here, and true stops further
    // handling of them.
    const bool navigation = message.message == WM_KEYDOWN && (message.wParam == VK_TAB || message.wParam == VK_ESCAPE);
    const bool alt = IsAltDown();
    if (navigation || alt)
        return false;
    ::TranslateMessage(&message);
    ::DispatchMessageA(&message);
    return true;
}

bool CComboCtl::OnWndMsg(Message& message) {
    if (message.id == WM_CREATE) {
        // The system's own handling of WM_CREATE makes the edit field, so it must run before
        // `SubclassEdit` looks for it. A result of -1 makes the creation of the window fail and is
        // passed on.
        if (Default() == -1) {
            message.result = -1;
            return true;
        }
        SubclassEdit();
        message.result = 0;
        return true;
    }
    return CWnd::OnWndMsg(message);
}

bool CComboCtl::DispatchNotification(UINT code) {
    const HWND box = m_hWnd;
    const int id = GetDlgCtrlID();
    // The code arrives as an unsigned 16-bit word, but CBN_ERRSPACE is -1: 0xFFFF becomes -1 only
    // through the cast to short. Codes without a case, such as CBN_SELENDOK, answer true and so go
    // on to the parent.
    switch (static_cast<int>(static_cast<short>(code))) {
    case CBN_ERRSPACE:
        return OnCbnErrSpace(box, id);
    case CBN_SELCHANGE:
        return OnCbnSelChange(box, id);
    case CBN_DBLCLK:
        return OnCbnDblClk(box, id);
    case CBN_SETFOCUS:
        return OnCbnSetFocus(box, id);
    case CBN_KILLFOCUS:
        return OnCbnKillFocus(box, id);
    case CBN_EDITCHANGE:
        return OnCbnEditChange(box, id);
    case CBN_EDITUPDATE:
        return OnCbnEditUpdate(box, id);
    case CBN_DROPDOWN:
        return OnCbnDropDown(box, id);
    case CBN_CLOSEUP:
        return OnCbnCloseUp(box, id);
    case CBN_SELENDCANCEL:
        return OnCbnSelEndCancel(box, id);
    default:
        return true;
    }
}

bool CComboCtl::OnChildNotify(Message& reflected) {
    static constexpr MessageEntry<CComboCtl> kReflectedMessages[] = {
        On<Reflected(WM_COMMAND), &CComboCtl::OnReflectedCommand>(),
        On<Reflected(WM_DRAWITEM), &CComboCtl::OnReflectedDrawItem>(),
        On<Reflected(WM_MEASUREITEM), &CComboCtl::OnReflectedMeasureItem>(),
        On<Reflected(WM_COMPAREITEM), &CComboCtl::OnReflectedCompareItem>(),
    };
    return Dispatch(*this, kReflectedMessages, reflected) || CWnd::OnChildNotify(reflected);
}

bool CComboCtl::OnReflectedCommand(Message& reflected) {
    // A handler's false takes the notification; true leaves it to the parent.
    return !DispatchNotification(HIWORD(reflected.wParam));
}

LRESULT CComboCtl::OnReflectedDrawItem(WPARAM, LPARAM item) {
    DrawItem(*reinterpret_cast<DRAWITEMSTRUCT*>(item));
    return TRUE;
}

LRESULT CComboCtl::OnReflectedMeasureItem(WPARAM, LPARAM item) {
    MeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(item));
    return TRUE;
}

LRESULT CComboCtl::OnReflectedCompareItem(WPARAM, LPARAM) {
    return 0;
}

// Content and frames lie in nested rings, so a change of selection or focus repaints one frame
// without the content. For an item of 100 by 20 pixels the selection frame is at the edge, the
// focus frame runs 1 pixel inside it and the content starts 4 pixels in. An itemID of -1 means an
// empty box, which gets just the focus frame.
void CComboCtl::DrawItem(const DRAWITEMSTRUCT& item) {
    if (item.itemID != static_cast<UINT>(-1) && (item.itemAction & ODA_DRAWENTIRE) != 0) {
        DrawEntireItem(item, -4);
        DrawSelectionFrame(item, 0);
        DrawFocusFrame(item, -1);
    } else if (item.itemID != static_cast<UINT>(-1) && (item.itemAction & ODA_SELECT) != 0) {
        DrawSelectionFrame(item, 0);
    } else {
        DrawFocusFrame(item, -1);
    }
}

void CComboCtl::MeasureItem(MEASUREITEMSTRUCT& item) {
    item.itemHeight = static_cast<UINT>(GetItemHeight());
}

// An unselected item is framed in the window colour, which wipes out an earlier highlight.
void CComboCtl::DrawSelectionFrame(const DRAWITEMSTRUCT& item, int inset) const {
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    const GdiBrush brush{GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW)};
    FrameRectangle(item.hDC, FromWin32(item.rcItem).Inflated(inset), brush);
}

// Without the focus the frame is drawn in the window colour to erase the grey one. The grey brush
// is a stock object and needs no deleting.
void CComboCtl::DrawFocusFrame(const DRAWITEMSTRUCT& item, int inset) const {
    const bool focused = (item.itemState & ODS_FOCUS) != 0;
    const GdiBrush window{GetSysColor(COLOR_WINDOW)};
    FrameRectangle(item.hDC, FromWin32(item.rcItem).Inflated(inset),
                   focused ? static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)) : window.Get());
}

}  // namespace ledgrove
