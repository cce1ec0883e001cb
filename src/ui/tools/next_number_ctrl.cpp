// The next-number control: its text, its typing rules and its arrows.
#include "ui/tools/next_number_ctrl.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "core/model/chart/chart.h"
#include "core/model/labels/shape_label_list.h"
#include "core/model/numbering/shape_number.h"
#include "core/model/selection/selection.h"
#include "core/model/selection/selection_format.h"
#include "core/ports/view_port.h"
#include "platform/controls/bar_combos.h"
#include "platform/controls/bars/bar_window.h"
#include "platform/framework/common_controls.h"
#include "ui/tools/renumber_tool.h"

namespace ledgrove {
namespace {

constexpr UINT kEditId = 1;
constexpr UINT kSpinId = 2;
// This does not limit the number in the box. OnSpinNotify refuses the arrows' own move, so their
// position stays put and OnDeltaPos does the counting.
constexpr int kSpinRange = 32767;

/// Decimal levels joined by periods.
std::string FormatCounters(const NumberCounters& counters, int levels) {
    std::string text;
    for (int level = 0; level < levels; ++level) {
        if (level > 0)
            text += '.';
        text += std::to_string(level < std::ssize(counters) ? counters[static_cast<std::size_t>(level)] : 0U);
    }
    return text;
}

// Both are character positions, the end being one past the last selected character. They are equal
// when there is a caret without a selection.
std::pair<int, int> GetSelection(HWND edit) {
    DWORD start = 0;
    DWORD end = 0;
    ::SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {static_cast<int>(start), static_cast<int>(end)};
}

// Levels count from 0, by the periods before the position. In "10.2.5", position 2 is in level 0
// and position 3, just after the first period, is in level 1. The clamp keeps the count inside the
// text if the position lies beyond it.
int LevelAt(const std::string& text, int position) {
    return static_cast<int>(std::count(text.begin(), text.begin() + std::clamp(position, 0, int(text.size())), '.'));
}

}  // namespace

/// The edit, which takes only what a number can hold.
class CNextNumberCtrl::CNumberEdit final : public CWnd {
public:
    explicit CNumberEdit(CNextNumberCtrl& owner) : m_owner(owner) {}

    /// What the table leaves goes to the edit control's own procedure.
    bool OnWndMsg(Message& message) override {
        static constexpr MessageEntry<CNumberEdit> kMessages[] = {
            On<EM_SETSEL, &CNumberEdit::OnSetSel>(),    On<WM_KEYDOWN, &CNumberEdit::OnKeyDown>(),
            On<WM_KEYUP, &CNumberEdit::OnCaretMoved>(), On<WM_LBUTTONUP, &CNumberEdit::OnCaretMoved>(),
            On<WM_CHAR, &CNumberEdit::OnChar>(),
        };
        return Dispatch(*this, kMessages, message);
    }

private:
    // Selecting everything, as a dialog does on focus, would hide the levels.
    bool OnSetSel(Message& message) { return message.wParam == 0 && static_cast<int>(message.lParam) == -1; }
    /// Delete is refused: a number loses no digit but by typing over it.
    bool OnKeyDown(Message& message) { return message.wParam == VK_DELETE; }
    /// The edit's own handling first, then the level under the caret is selected.
    LRESULT OnCaretMoved(WPARAM, LPARAM) {
        // The selection is read after the edit has dealt with the message, so FollowCaret sees
        // where the caret ended up.
        const LRESULT result = Default();
        FollowCaret();
        return result;
    }

    // True swallows the character and false lets the edit take it. A digit goes through and
    // replaces the selected level.
    bool OnChar(Message& message) {
        const char typed = static_cast<char>(message.wParam);
        // A period is not entered as text: it moves the selection to the next level. On the last
        // level SelectLevel finds no such level and leaves the selection alone.
        if (typed == '.') {
            m_owner.SelectLevel(m_owner.GetCaretLevel() + 1);
            return true;
        }
        if (typed >= '0' && typed <= '9')
            return false;
        if (typed == '\b') {
            const auto [start, end] = GetSelection(m_hWnd);
            const std::string text = m_owner.GetText();
            // Backspace is refused when a bare caret stands just after a period, since that would
            // join two levels: "1.2" with the caret at 2 would become "12". At position 0 the test
            // on start keeps the index from going below the text.
            return start == end && start > 0 && text[static_cast<std::size_t>(start) - 1] == '.';
        }
        return true;
    }
    // The level is selected again when the caret has entered another one or the selection reaches
    // over a period. Within one level the caret is left where the user put it, so that single
    // digits can be edited.
    void FollowCaret() {
        const auto [start, end] = GetSelection(m_hWnd);
        const std::string text = m_owner.GetText();
        const int level = LevelAt(text, start);
        if (level != m_owner.m_caretLevel || LevelAt(text, end) != level)
            m_owner.SelectLevel(level);
    }

    CNextNumberCtrl& m_owner;
};

// The edit object exists from the start, but its window comes later in CreateParts. Other methods
// therefore test its window handle, not the pointer.
CNextNumberCtrl::CNextNumberCtrl() : m_edit(std::make_unique<CNumberEdit>(*this)) {}

// The edit window may still exist here. It is detached from its object first, because m_edit is
// destroyed with this control and must get no more messages.
CNextNumberCtrl::~CNextNumberCtrl() {
    if (m_edit && m_edit->GetSafeHwnd())
        m_edit->UnsubclassWindow();
}

bool CNextNumberCtrl::Create(HWND parent, const Rect& rect, UINT id) {
    if (!CreateEx(0, RegisterWindowClass(0, ::LoadCursor(nullptr, IDC_ARROW)), "", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                  rect, parent, id))
        return false;
    // The font is set once CreateEx has returned. By then OnCreate has made the edit, so OnSetFont
    // has a window to hand the font to.
    if (const HWND dialog = parent)
        SetFont(reinterpret_cast<HFONT>(::SendMessageA(dialog, WM_GETFONT, 0, 0)), false);
    return true;
}

void CNextNumberCtrl::Register() {
    RegisterObjectClass(kClassName, "Static", [] { return std::make_unique<CNextNumberCtrl>(); });
}

void CNextNumberCtrl::CreateParts() {
    // A second call does nothing, so the parts are made once.
    if (m_edit->GetSafeHwnd())
        return;
    const Rect client = GetClientRect();
    m_edit->CreateEx(WS_EX_CLIENTEDGE, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
                     {0, 0, client.Width(), client.Height()}, m_hWnd, kEditId);
    // The edit must exist before the arrows, which take it as their buddy. UDS_SETBUDDYINT is left
    // out on purpose of the flags: the arrows would otherwise write their own position over the
    // levels.
    m_spin = CreateChildControl(UPDOWN_CLASSA, "", WS_VISIBLE | UDS_ARROWKEYS | UDS_ALIGNRIGHT, {}, m_hWnd, kSpinId,
                                nullptr);
    ::SendMessageA(m_spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(m_edit->GetSafeHwnd()), 0);
    ::SendMessageA(m_spin, UDM_SETRANGE32, static_cast<WPARAM>(-kSpinRange), kSpinRange);
    // The box is lettered in the interface font, as the bar's other boxes are.
    m_edit->SetFont(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)), false);
    ShowCounters();
}

std::string CNextNumberCtrl::GetText() const {
    const HWND edit = m_edit->GetSafeHwnd();
    // The extra character is room for the terminating null. The text is then cut to the count
    // really copied, as the length asked for beforehand may be larger.
    std::string text(static_cast<std::size_t>(::GetWindowTextLengthA(edit)) + 1, '\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextA(edit, text.data(), static_cast<int>(text.size()))));
    return text;
}

// A count set by SetLevelCount comes first, then the chart decides. The result is at least 1 on
// each path, so the box has a level to show even without a chart, and a set count of 0 gives 1.
int CNextNumberCtrl::GetLevelCount() const {
    if (m_levelCount >= 0)
        return std::max(m_levelCount, 1);
    CChart* chart = GetActiveChart();
    if (!chart)
        return 1;
    if (IsRenumberToolActive()) {
        // The numbers of the shapes being numbered: the selected ones, or all of the chart's.
        CSelection& selection = chart->GetSelection();
        const SelectionFormat& format =
            selection.IsEmpty() ? chart->GetAllObjects().GetFormat() : selection.GetFormat();
        return std::max(1, format.numberDepth);
    }
    // Else the number that new shapes are given.
    const CShapeLabelList& defaults = chart->GetNumberTextItems();
    return defaults.GetCurrentItem() ? std::max(1, defaults.GetNumberFormat().GetLevelCount()) : 1;
}

// Nothing is announced from here, so showing the chart's number does not send the command back to
// the chart.
void CNextNumberCtrl::SetCounters(NumberCounters counters) {
    m_counters = std::move(counters);
    ShowCounters();
}

void CNextNumberCtrl::SetLevelCount(int count) {
    m_levelCount = count;
    ShowCounters();
}

void CNextNumberCtrl::ShowCounters() {
    if (!m_edit->GetSafeHwnd())
        return;
    const std::string text = FormatCounters(m_counters, GetLevelCount());
    // Equal text is not written again, because setting a window's text would lose the caret and
    // selection while the user types.
    if (text == GetText())
        return;
    // Setting the text makes the edit send EN_CHANGE before the call returns. The flag tells
    // OnEditChange that the change is the control's own, so it is neither parsed nor announced.
    m_updating = true;
    ::SetWindowTextA(m_edit->GetSafeHwnd(), text.c_str());
    m_updating = false;
}

int CNextNumberCtrl::GetCaretLevel() const {
    return LevelAt(GetText(), GetSelection(m_edit->GetSafeHwnd()).first);
}

// Selects the digits of one level without its periods. In "12.3.4", level 1 starts at 3, after the
// first period, and ends at 4, before the second.
void CNextNumberCtrl::SelectLevel(int level) {
    const std::string text = GetText();
    // The last level equals the number of periods in the text. This check guarantees that each
    // search in the loop below finds its period.
    if (level < 0 || level > LevelAt(text, static_cast<int>(text.size())))
        return;
    std::size_t start = 0;
    for (int passed = 0; passed < level; ++passed)
        start = text.find('.', start) + 1;
    // The last level has no period after it, so the failed search is cut down to the end of the
    // text.
    const std::size_t end = std::min(text.find('.', start), text.size());
    m_caretLevel = level;
    ::SendMessageA(m_edit->GetSafeHwnd(), EM_SETSEL, start, static_cast<LPARAM>(end));
    ::SendMessageA(m_edit->GetSafeHwnd(), EM_SCROLLCARET, 0, 0);
}

void CNextNumberCtrl::OnEditChange() {
    if (m_updating)
        return;
    // The selection is saved first and put back afterwards, since ShowCounters may rewrite the
    // text and move the caret.
    const auto [start, end] = GetSelection(m_edit->GetSafeHwnd());
    // The typed text is turned into counters and shown again from them, so the box reads as the
    // stored number does.
    m_counters = CShapeNumber{}.Parse(GetText());
    ShowCounters();
    ::SendMessageA(m_edit->GetSafeHwnd(), EM_SETSEL, static_cast<WPARAM>(start), end);
    ::SendMessageA(m_edit->GetSafeHwnd(), EM_SCROLLCARET, 0, 0);
    Announce();
}

void CNextNumberCtrl::OnDeltaPos(int delta) {
    const int level = GetCaretLevel();
    // The sum is made in 64 signed bits: 0 with a delta of -1 gives -1 and is refused below, where
    // unsigned counters would wrap to a huge number.
    const std::int64_t value =
        std::int64_t{level < std::ssize(m_counters) ? m_counters[static_cast<std::size_t>(level)] : 0U} + delta;
    if (value < 0)
        return;
    // A shown level may have no counter yet. With counters {1} and the caret in level 2, the list
    // grows to three before the new value is stored.
    if (level >= std::ssize(m_counters))
        m_counters.resize(static_cast<std::size_t>(level) + 1);
    m_counters[static_cast<std::size_t>(level)] = static_cast<std::uint32_t>(value);
    ShowCounters();
    // Rewriting the text drops the selection. Selecting the level again lets the next press of an
    // arrow change the same one.
    SelectLevel(level);
    Announce();
}

// The message carries this window's handle, by which UpdateNextNumberBox recognises the sender.
// SendMessage returns after the main window has handled it, so m_counters must be up to date
// before this call.
void CNextNumberCtrl::Announce() const {
    if (const HWND main = Port<ViewPort>::Get().GetMainWindow())
        ::SendMessageA(main, WM_COMMAND, MAKEWPARAM(kNextShapeNumber, 0), reinterpret_cast<LPARAM>(m_hWnd));
}

bool CNextNumberCtrl::OnWndMsg(Message& message) {
    static constexpr MessageEntry<CNextNumberCtrl> kMessages[] = {
        On<WM_CREATE, &CNextNumberCtrl::OnCreate>(),     On<WM_COMMAND, &CNextNumberCtrl::OnEditCommand>(),
        On<WM_NOTIFY, &CNextNumberCtrl::OnSpinNotify>(), On<WM_SIZE, &CNextNumberCtrl::OnSize>(),
        On<WM_SETFOCUS, &CNextNumberCtrl::OnSetFocus>(), On<WM_SETFONT, &CNextNumberCtrl::OnSetFont>(),
    };
    // A handler that returns false, and a message outside the table, go on to the base class.
    return Dispatch(*this, kMessages, message) || CWnd::OnWndMsg(message);
}

bool CNextNumberCtrl::OnCreate(Message&) {
    // Made by its class, as on a bar, or by Create: the edit and the arrows come with the window.
    CreateParts();
    return false;
}

bool CNextNumberCtrl::OnEditCommand(Message& message) {
    // The edit is a child of this window, so its notices arrive here. Other notices and other
    // senders are left to the base class.
    if (LOWORD(message.wParam) != kEditId || HIWORD(message.wParam) != EN_CHANGE)
        return false;
    OnEditChange();
    return true;
}

bool CNextNumberCtrl::OnSpinNotify(Message& message) {
    const auto* header = reinterpret_cast<const NMHDR*>(message.lParam);
    if (header->idFrom != kSpinId || header->code != UDN_DELTAPOS)
        return false;
    OnDeltaPos(reinterpret_cast<const NMUPDOWN*>(message.lParam)->iDelta);
    // A nonzero result to UDN_DELTAPOS stops the arrows from moving their own position. The number
    // is kept in m_counters alone.
    message.result = TRUE;
    return true;
}

bool CNextNumberCtrl::OnSize(Message&) {
    // The edit is first stretched over the whole client area. Setting it as the buddy again makes
    // the arrows line up at its right edge and narrow it to make room, so the two steps must stay
    // in this order.
    const Rect client = GetClientRect();
    ::MoveWindow(m_edit->GetSafeHwnd(), 0, 0, client.Width(), client.Height(), TRUE);
    ::SendMessageA(m_spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(m_edit->GetSafeHwnd()), 0);
    return false;
}

void CNextNumberCtrl::OnSetFocus() {
    ::SetFocus(m_edit->GetSafeHwnd());
}

bool CNextNumberCtrl::OnSetFont(Message& message) {
    ::SendMessageA(m_edit->GetSafeHwnd(), WM_SETFONT, message.wParam, message.lParam);
    return false;
}

void UpdateNextNumberBox(CCmdUI& ui, CChart* chart) {
    // From a menu the command is off. The box on the renumber tool's bar shows the number the next click gives, and
    // the command that a box sends is on.
    const CBarItem* item = CBarWnd::GetCmdUIItem(ui);
    // Null for a menu item, and for a bar item whose window is not a number box.
    auto* shown = item ? dynamic_cast<CNextNumberCtrl*>(CWnd::FromHandle(item->GetControlWindow())) : nullptr;
    const MSG& sent = CWnd::GetCurrentMessage();
    // When the command itself is being checked there may be no bar item to look at. The message
    // being handled then tells where it came from: its lParam is the window that Announce put
    // there.
    const bool fromBox = sent.message == WM_COMMAND && LOWORD(sent.wParam) == kNextShapeNumber &&
                         dynamic_cast<CNextNumberCtrl*>(CWnd::FromHandle(reinterpret_cast<HWND>(sent.lParam)));
    ui.Enable((shown || fromBox) && chart && !chart->IsProtected());
    // The number is shown on a protected chart too, though the box is disabled there.
    if (shown && chart)
        shown->SetCounters(chart->GetNextNumber());
}

}  // namespace ledgrove
