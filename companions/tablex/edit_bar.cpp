// The edit bar: a tool window with one button a command, owned by the view's top window so that it stays above it.
#include "edit_bar.h"

#include <iterator>

#include "control.h"
#include "platform/base/text/resource_strings.h"
#include "tablex_ids.h"

// Builds the bar's window with its column of buttons and turns clicks into commands of the control
// that owns the bar. The constructor measures the font, sizes the window around the buttons and
// only then routes messages to the bar through the window's user data. Most clicks run in the
// control at once, while finishing goes through a posted message. Update has to be called again
// when the selection changes, since the bar reads it from the control and keeps no copy.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace tablex {
namespace {

namespace commands = ledgrove::grid_commands;

constexpr char kClassName[] = "LedgroveTableEditBar";
constexpr std::int32_t kButtons[] = {commands::kInsertRow,     commands::kInsertColumn, commands::kDeleteRows,
                                     commands::kDeleteColumns, commands::kEvenSizes,    commands::kFinish};
/// In dialog units of the default GUI font, as a dialog would lay them out.
constexpr int kButtonWidth = 64;
constexpr int kButtonHeight = 14;
constexpr int kMargin = 4;
/// A button's text has the id of its command and this.
constexpr UINT kLabelBase = IDS_EDIT_INSERT_ROW - ledgrove::grid_commands::kInsertRow;
/// Ends the edit once the button's click is over: the end destroys the bar.
constexpr UINT kFinishLater = WM_APP + 1;

// The address of the module's own header is its instance handle, so class and windows belong to
// this module even when it is a DLL in another program's process.
HINSTANCE OwnInstance() {
    return reinterpret_cast<HINSTANCE>(&__ImageBase);
}

// The buffer starts zeroed, so an id without a string gives an empty text. A text beyond 255
// characters is cut.
std::string LoadText(HMODULE resources, UINT id) {
    char text[256] = {};
    ::LoadStringA(resources, id, text, static_cast<int>(std::size(text)));
    return text;
}

// The static local runs the registration once, however many bars are made. The class starts with
// the system's procedure; the constructor puts the bar's own in its place per window.
void RegisterBarClass() {
    static const bool registered = [] {
        WNDCLASSEXA windowClass{.cbSize = sizeof(WNDCLASSEXA)};
        windowClass.lpfnWndProc = ::DefWindowProcA;
        windowClass.hInstance = OwnInstance();
        windowClass.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = kClassName;
        return ::RegisterClassExA(&windowClass) != 0;
    }();
    (void)registered;
}

}  // namespace

EditBar::EditBar(TablexControl& control, HWND view) : m_control(control) {
    if (!view)
        return;  // an edit without a window shows no bar
    RegisterBarClass();
    const ledgrove::LibraryHandle resources = ledgrove::LoadCompanionResources(ledgrove::kGridResourcesFileName);
    NONCLIENTMETRICSA metrics{.cbSize = sizeof(NONCLIENTMETRICSA)};
    ::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    m_font = ::CreateFontIndirectA(&metrics.lfMessageFont);

    // Dialog units of the font: a quarter of its average width, an eighth of its height.
    const HDC screen = ::GetDC(nullptr);
    const HGDIOBJ old = ::SelectObject(screen, m_font);
    TEXTMETRICA text{};
    ::GetTextMetricsA(screen, &text);
    SIZE alphabet{};
    ::GetTextExtentPoint32A(screen, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &alphabet);
    ::SelectObject(screen, old);
    ::ReleaseDC(nullptr, screen);
    // The alphabet has 52 letters, so its width over 26 is twice the average; adding 1 before
    // halving rounds it. A width of 312 gives 12, then 13 / 2 = 6. With a text height of 13, a
    // button is 96 by 23 pixels and the margin 6.
    const int unitX = (alphabet.cx / 26 + 1) / 2;
    const int unitY = text.tmHeight;
    const int width = ::MulDiv(kButtonWidth, unitX, 4);
    const int height = ::MulDiv(kButtonHeight, unitY, 8);
    const int margin = ::MulDiv(kMargin, unitX, 4);
    const int count = static_cast<int>(std::size(kButtons));

    // One margin above each button and one below the last: six buttons of height 23 with margin 6
    // need 6 * 29 + 6 = 180 pixels.
    RECT client{0, 0, width + 2 * margin, count * (height + margin) + margin};
    constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    constexpr DWORD kExStyle = WS_EX_TOOLWINDOW;
    ::AdjustWindowRectEx(&client, kStyle, FALSE, kExStyle);
    RECT area{};
    ::GetWindowRect(view, &area);
    // The adjusted rectangle now includes caption and borders. It may start at negative
    // coordinates, so only its differences are used, and the creation below must pass the same
    // styles.
    const int outerWidth = client.right - client.left;
    const HWND owner = ::GetAncestor(view, GA_ROOT);
    m_window = ::CreateWindowExA(kExStyle, kClassName, LoadText(resources.get(), IDS_EDIT_BAR_TITLE).c_str(), kStyle,
                                 area.right - outerWidth - 16, area.top + 16, outerWidth, client.bottom - client.top,
                                 owner, nullptr, OwnInstance(), nullptr);
    // Without a window the bar stays inert: Update and the destructor both test for it, and the
    // font is still deleted.
    if (!m_window)
        return;
    ::SetWindowLongPtrA(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ::SetWindowLongPtrA(m_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EditBar::WindowProc));
    int top = margin;
    // The command doubles as the button's control id, which is how OnCommand and Update recognise
    // it.
    for (const std::int32_t command : kButtons) {
        const std::string label = LoadText(resources.get(), kLabelBase + static_cast<UINT>(command));
        const HWND button = ::CreateWindowExA(
            0, "BUTTON", label.c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, margin, top, width, height,
            m_window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(command)), OwnInstance(), nullptr);
        ::SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
        top += height + margin;
    }
    Update();
    ::ShowWindow(m_window, SW_SHOWNOACTIVATE);
}

// The user data is cleared first, so messages sent during the destruction reach the system's
// procedure and not a half-destroyed bar. The buttons go with their parent, and the font goes last
// because they draw with it until then.
EditBar::~EditBar() {
    if (m_window) {
        ::SetWindowLongPtrA(m_window, GWLP_USERDATA, 0);
        ::DestroyWindow(m_window);
    }
    if (m_font)
        ::DeleteObject(m_font);
}

// Only the delete commands depend on a selection; inserting falls back to the last row or column
// without one.
void EditBar::Update() {
    if (!m_window)
        return;
    const bool selected = m_control.GetGrid().GetSelection().has_value();
    for (const std::int32_t command : {commands::kDeleteRows, commands::kDeleteColumns})
        ::EnableWindow(::GetDlgItem(m_window, command), selected);
}

bool EditBar::OnCommand(ledgrove::Message& message) {
    if (HIWORD(message.wParam) != BN_CLICKED)
        return false;
    if (LOWORD(message.wParam) == commands::kFinish)
        ::PostMessageA(message.window, kFinishLater, 0, 0);
    else
        m_control.DoCommand(LOWORD(message.wParam));
    return true;
}

// Taking the message keeps the system's procedure from destroying the window itself, which would
// leave m_window stale and the edit still open.
bool EditBar::OnClose(ledgrove::Message& message) {
    ::PostMessageA(message.window, kFinishLater, 0, 0);
    return true;
}

// The bar may be gone when DoCommand returns, so nothing after it touches a member.
bool EditBar::OnFinishLater(ledgrove::Message&) {
    m_control.DoCommand(commands::kFinish);
    return true;
}

// Messages that come before the user data is set or after it is cleared find no bar and get the
// default handling, as do those that no handler takes.
LRESULT CALLBACK EditBar::WindowProc(HWND window, UINT id, WPARAM wParam, LPARAM lParam) {
    using ledgrove::On;
    static constexpr ledgrove::MessageEntry<EditBar> kMessages[] = {
        On<WM_COMMAND, &EditBar::OnCommand>(),
        On<WM_CLOSE, &EditBar::OnClose>(),
        On<kFinishLater, &EditBar::OnFinishLater>(),
    };
    ledgrove::Message message{.window = window, .id = id, .wParam = wParam, .lParam = lParam};
    if (auto* bar = reinterpret_cast<EditBar*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
        bar && ledgrove::Dispatch(*bar, kMessages, message))
        return message.result;
    return ::DefWindowProcA(window, id, wParam, lParam);
}

}  // namespace tablex
