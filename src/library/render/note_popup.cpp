// The small yellow window in which the render interface shows a shape's note.
#include "library/render/note_popup.h"

#include "core/text/model/rich_text.h"
#include "platform/base/text/resource_strings.h"
#include "platform/graphics/drawing/gdi.h"

namespace ledgrove {
namespace {

// Turns a note into plain text and shows it in a yellow window of just the size of that text.
// LayOutPopupText breaks the note into lines, and the CNotePopup constructor measures the result,
// then creates and shows the window. Procedure finds the object through the window's user data and
// paints from the text kept there, so the object must stay at its address while the window exists.
constexpr char kClassName[] = "LedgroveNotePopup";
constexpr char kWindowName[] = "yellowNote";
constexpr COLORREF kYellow = RGB(255, 255, 0);
/// In logical units.
constexpr Size kNoteBox{6000, 275};

/// Unregistered with the library, so that a later load does not meet a window procedure that is gone.
class WindowClass : NonCopyable {
public:
    explicit WindowClass(WNDPROC procedure) {
        WNDCLASSA description{};
        description.style = CS_BYTEALIGNCLIENT;
        description.lpfnWndProc = procedure;
        // The class belongs to this module, and creating a window or unregistering the class has
        // to name the same one.
        description.hInstance = GetOwnModule();
        description.lpszClassName = kClassName;
        ::RegisterClassA(&description);
    }
    ~WindowClass() { ::UnregisterClassA(kClassName, GetOwnModule()); }
};

Rect PlaceText(const std::string& text, Point corner) {
    // DT_CALCRECT draws nothing and only sets the rectangle to the text's size. DT_NOPREFIX has to
    // match the flag in OnPaint, or an ampersand would be measured and drawn differently.
    RECT needed{};
    ::DrawTextA(WindowDC{}, text.c_str(), -1, &needed, DT_CALCRECT | DT_NOPREFIX);
    // The box grows left and up from its limited right and bottom edges. On a screen 1920 wide, a
    // corner at 1900 and a text of 100 give a box from 1820 to 1920.
    const int right = std::min<int>(corner.x + needed.right, ::GetSystemMetrics(SM_CXFULLSCREEN));
    const int bottom = std::min(corner.y, ::GetSystemMetrics(SM_CYFULLSCREEN));
    return {right - needed.right, bottom - needed.bottom, right, bottom};
}

}  // namespace

std::string LayOutPopupText(CRichText& note) {
    TextFlags flags = note.GetFlags();
    // With the width fixed the lines wrap at kNoteBox.cx, and the height takes as many as there
    // are.
    flags.Set(TextFlag::GrowHeight).Clear(TextFlag::GrowWidth);
    note.SetLayout(flags, kNoteBox.cx, kNoteBox.cy);
    note.Reformat();

    std::string text;
    for (const CRTLine& line : note.GetLines().lines) {
        const std::string characters = note.GetChars().GetText(line.range, {});
        // Lines without characters leave no gap: "ab", "" and "cd" give "ab", one line feed and
        // "cd".
        if (!text.empty() && !characters.empty())
            text += '\n';
        text += characters;
    }
    return text;
}

CNotePopup::CNotePopup(Point corner, std::string text) : m_text{std::move(text)} {
    static const WindowClass windowClass{Procedure};
    const Rect place = PlaceText(m_text, corner);
    // Created hidden, because the user data must hold the object before the first WM_PAINT.
    // Procedure meets a null there for the messages sent during creation.
    m_window.reset(::CreateWindowExA(0, kClassName, kWindowName, WS_POPUP, place.left, place.top, place.Width(),
                                     place.Height(), nullptr, nullptr, GetOwnModule(), nullptr));
    ::SetWindowLongPtrA(m_window.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ::SetWindowPos(m_window.get(), HWND_TOP, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOOWNERZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

LRESULT CALLBACK CNotePopup::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto* self = reinterpret_cast<const CNotePopup*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
    if (message == WM_PAINT && self) {
        self->OnPaint();
        return 0;
    }
    // The hit passes to the window of the same thread beneath, so the host keeps getting the moves
    // that later take the pop-up away.
    if (message == WM_NCHITTEST)
        return HTTRANSPARENT;  // the mouse stays with the host
    return ::DefWindowProcA(window, message, wParam, lParam);
}

void CNotePopup::OnPaint() const {
    PAINTSTRUCT paint{};
    // BeginPaint also validates the window; without it the system would go on sending WM_PAINT.
    const HDC dc = ::BeginPaint(m_window.get(), &paint);
    RECT client{};
    ::GetClientRect(m_window.get(), &client);
    ::FillRect(dc, &client, GdiBrush{kYellow});
    ::SetBkColor(dc, kYellow);
    ::DrawTextA(dc, m_text.c_str(), -1, &client, DT_NOPREFIX);
    ::EndPaint(m_window.get(), &paint);
}

}  // namespace ledgrove
