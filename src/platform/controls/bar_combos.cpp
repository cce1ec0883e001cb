// The zoom box and the pen-style box.
#include "platform/controls/bar_combos.h"

#include <charconv>

#include "platform/base/text/resource_strings.h"
#include "platform/controls/painting.h"

namespace ledgrove {
namespace {

/// The zoom's text, with "%1" for the percentage.
constexpr ResourceId kZoomFormat = 61347;

}  // namespace

// The pen-style box.

void CPenStyleCombo::Fill() {
    // The box may already hold entries, so the styles are counted from its old length. This relies
    // on PS_SOLID being 0 and on the new entries landing at the end: after two older entries,
    // style 1 belongs to index 3.
    const auto first = static_cast<int>(SendMessage(CB_GETCOUNT));
    for (int style = PS_SOLID; style <= PS_DASHDOTDOT; ++style)
        SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(""));
    for (int style = PS_SOLID; style <= PS_DASHDOTDOT; ++style)
        SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(first + style), style);
}

void CPenStyleCombo::DrawEntireItem(const DRAWITEMSTRUCT& item, int inset) {
    SolidRect(item.hDC, FromWin32(item.rcItem), GetSysColor(COLOR_WINDOW));
    // Without this, GDI would fill the gaps of a dashed line with the background colour.
    const ScopedBkMode transparent{item.hDC, TRANSPARENT};
    const ScopedTextColor text{item.hDC, GetSysColor(COLOR_WINDOWTEXT)};
    // The style is the item data that Fill stored. GDI draws the dashed styles only with pens of
    // width 1 or less, hence the 0. The pen is declared before its selection, so it is destroyed
    // after it.
    const GdiPen pen{GetSysColor(COLOR_WINDOWTEXT), 0, static_cast<int>(item.itemData)};
    const ScopedSelect selected{item.hDC, pen};
    const Rect line = FromWin32(item.rcItem).Inflated(inset).Inflated(-2, 0);
    const int middle = (line.top + line.bottom) / 2;
    MoveToEx(item.hDC, line.left, middle, nullptr);
    LineTo(item.hDC, line.right, middle);
    // The frames come after the line, so that it cannot paint over them.
    DrawSelectionFrame(item, 0);
    DrawFocusFrame(item, -1);
}

// The zoom box.

const std::vector<int>& CZoomCombo::GetZoomLevels() {
    static const std::vector<int> levels{400, 200, 150, 100, 75, 50, 25};
    return levels;
}

void CZoomCombo::Register() {
    RegisterObjectClass(kClassName, "ComboBox", [] { return std::make_unique<CZoomCombo>(); });
}

void CZoomCombo::ResetCommands(bool addCommands) {
    std::vector<CommandId> commands;
    if (addCommands)
        commands = {kZoomToSelection, kZoomToFit};
    // ShowUpdate comes through here on each update, so an unchanged, filled list is left alone
    // rather than rebuilt.
    if (commands == m_commands && SendMessage(CB_GETCOUNT) > 0)
        return;
    m_commands = std::move(commands);
    FillList();
}

void CZoomCombo::FillList() {
    // Before the window exists the commands are just remembered in m_commands; OnWndMsg fills the
    // list once WM_CREATE has succeeded.
    if (!m_hWnd)
        return;
    // Emptying the list empties the box's text too, which is the zoom shown or what the person is typing.
    const std::string shown = GetWindowText();
    SendMessage(CB_RESETCONTENT);
    for (const int level : GetZoomLevels()) {
        const std::string text = FormatResString(kZoomFormat, level);
        const auto index = SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        // Item data 0 marks a zoom level and a command id marks a command; OnCbnSelChange tells
        // them apart by it. The index comes from the box's answer, which holds even where the box
        // sorts its entries.
        SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), 0);
    }
    for (const CommandId command : m_commands) {
        // The command's tool tip names it.
        const std::string text = LoadResString(command);
        const std::size_t lineBreak = text.find('\n');
        // Takes what follows the first line break, or the whole text when there is none.
        const std::string name = lineBreak == std::string::npos ? text : text.substr(lineBreak + 1);
        const auto index = SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), command);
    }
    SetWindowText(shown);
}

void CZoomCombo::SetZoom(int percent) {
    // The zoom is stored even when the text stays as it is, so GetZoom is current while
    // IsTextChanged keeps the box from being overwritten.
    m_zoom = percent;
    if (m_hWnd && !IsTextChanged())
        SetWindowText(FormatResString(kZoomFormat, percent));
}

// Takes blanks, a whole number above 0, blanks and at most one percent sign. " 150 %" gives 150;
// "12.5%" gives nothing, because ".5%" is left over. A number too large for an int fails as well.
// The typed range is checked in CanCommitEdit, not here.
std::optional<int> CZoomCombo::ParseZoom(const std::string& text) {
    std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos)
        return std::nullopt;
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data() + start, end, value);
    if (error != std::errc{} || value <= 0)
        return std::nullopt;
    std::string_view after{rest, static_cast<std::size_t>(end - rest)};
    // Without the minimum, a rest with nothing but blanks would ask to remove npos characters.
    after.remove_prefix(std::min(after.find_first_not_of(" \t"), after.size()));
    if (!after.empty() && after != "%")
        return std::nullopt;
    return value;
}

void CZoomCombo::ShowUpdate(const std::string& text) {
    ResetCommands(true);
    // A text that is no zoom is ignored, and an unchanged zoom does not touch the box.
    if (const auto zoom = ParseZoom(text); zoom && *zoom != m_zoom)
        SetZoom(*zoom);
}

void CZoomCombo::Notify(UINT code) const {
    // The note lives on the stack, which works because SendMessage returns after the owner has
    // handled it; it could not be posted. Its percentage is m_zoom, so with kZoomBoxError it is
    // the last accepted zoom, not the typed one.
    ZoomBoxNotification note{{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), code}, m_zoom};
    // A child window has no owner, so its parent is told instead.
    HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    if (!owner)
        owner = ::GetParent(m_hWnd);
    ::SendMessageA(owner, WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(&note));
}

bool CZoomCombo::CanCommitEdit() {
    if (const auto zoom = ParseZoom(GetWindowText()); zoom && *zoom >= kMinTypedZoom && *zoom <= kMaxTypedZoom)
        return true;
    Notify(kZoomBoxError);
    return false;
}

bool CZoomCombo::OnCbnSelChange(HWND, int) {
    const auto index = static_cast<int>(SendMessage(CB_GETCURSEL));
    std::string text;
    if (index >= 0) {
        // A command of the list runs as a menu's would.
        if (const auto command = static_cast<CommandId>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index)))) {
            // Follows parents and owners to the top, so a box in an owned floating window still
            // reaches the main one. The command is posted, and so runs after this handler has
            // returned.
            HWND frame = ::GetAncestor(m_hWnd, GA_ROOTOWNER);
            SetZoom(m_zoom);
            ::PostMessageA(frame, WM_COMMAND, MAKEWPARAM(command, 0), 0);
            return false;
        }
        const auto length = SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index));
        // One byte more for the terminator that CB_GETLBTEXT writes, cut off again below: "150%"
        // needs 5 bytes and ends as 4. An error length of -1 counts as 0.
        text.resize(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1);
        SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<std::size_t>(std::max<LRESULT>(length, 0)));
    } else {
        text = GetWindowText();
    }
    if (const auto zoom = ParseZoom(text)) {
        // Must be set before Notify, which sends m_zoom to the owner.
        m_zoom = *zoom;
        Notify(kZoomBoxChanged);
    }
    return false;
}

void CZoomCombo::OnEditCommitted() {
    // A typed zoom taken with Enter shows as the box shows any zoom, and the keys go back to the window they came
    // from, as after a choice from a menu.
    SetWindowText(FormatResString(kZoomFormat, m_zoom));
    if (const HWND before = GetFocusBefore())
        ::SetFocus(before);
}

bool CZoomCombo::OnWndMsg(Message& message) {
    // The base class goes first, so that its creation work is done and its result known before the
    // list is filled.
    const bool handled = CComboCtl::OnWndMsg(message);
    if (message.id == WM_CREATE && message.result == 0) {
        SetFont(GetComboFont(), false);
        // FillList puts back the text it found, so the zoom has to be shown after it.
        FillList();
        SetZoom(m_zoom);
    }
    return handled;
}

}  // namespace ledgrove
