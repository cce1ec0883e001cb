// The viewer's window: paints the page, turns pages, and hands the mouse to the library.
#include "page_window.h"

#include "canvas.h"
#include "drawing.h"

#include <windowsx.h>

#include <algorithm>

namespace viewer {
namespace {

// Shows one page at a time in a window whose user data points back to its `PageWindow`.
// `ShowInWindow` runs the message loop, which brings each message through `Procedure` to `Handle`;
// what `Handle` does not take goes on to the system's default. Keys and the library's registered
// page message both end in `TurnTo`, which moves the library's current page and `m_page` together
// and asks for a repaint. `Paint` draws on an off-screen canvas and copies it to the window, while
// mouse moves and double clicks are passed to the library.
constexpr char kAppName[] = "Ledgrove Viewer";
/// The least space around the page, in pixels.
constexpr LONG kBorder = 12;

/// The largest rectangle with the proportions of `page` that fits in the middle of `client`.
RECT FitPage(SIZE page, const RECT& client) {
    // For a client of 1024 by 768 and a page of 850 by 1100 this gives 1000 by 744. The full width
    // would need a height of 1294, so the height stays and the width becomes 575, with the corner
    // at (224, 12). The floor of 1 keeps a tiny window from giving a negative size.
    SIZE size{std::max(client.right - 2 * kBorder, 1L), std::max(client.bottom - 2 * kBorder, 1L)};
    if (const int height = MulDiv(size.cx, page.cy, page.cx); height <= size.cy)
        size.cy = height;
    else
        size.cx = MulDiv(size.cy, page.cx, page.cy);
    const POINT corner{(client.right - size.cx) / 2, (client.bottom - size.cy) / 2};
    return {corner.x, corner.y, corner.x + size.cx, corner.y + size.cy};
}

class PageWindow {
public:
    PageWindow(const Drawing& drawing, std::string fileName) : m_drawing{drawing}, m_fileName{std::move(fileName)} {
        WNDCLASSA windowClass{};
        windowClass.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
        windowClass.lpfnWndProc = Procedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
        windowClass.lpszClassName = kAppName;
        RegisterClassA(&windowClass);
        // Messages sent during this call find no user data yet, so `Procedure` leaves them to the
        // default.
        m_window = CreateWindowA(kAppName, kAppName, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                 CW_USEDEFAULT, nullptr, nullptr, windowClass.hInstance, nullptr);
        if (!m_window)
            throw std::runtime_error{"cannot open a window"};
        SetWindowLongPtrA(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }

    void Show(int page) {
        TurnTo(page);
        ShowWindow(m_window, SW_SHOWDEFAULT);
    }

private:
    // An exception must not pass through the system's call, so its text becomes the title and the
    // message gets its default handling. For WM_PAINT that default also validates the window, so a
    // failed paint is not asked for again at once.
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<PageWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        try {
            if (self && self->Handle(message, wParam, lParam))
                return 0;
        } catch (const std::exception& error) {
            SetWindowTextA(window, error.what());
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }

    bool Handle(UINT message, WPARAM wParam, LPARAM lParam) {
        const int x = GET_X_LPARAM(lParam);
        const int y = GET_Y_LPARAM(lParam);
        // Registered messages get their numbers at run time, so they cannot be the case labels of
        // a switch.
        if (message == WM_PAINT)
            Paint();
        else if (message == WM_KEYDOWN)
            OnKey(wParam);
        else if (message == WM_MOUSEMOVE)
            Hover(x, y);
        else if (message == WM_MOUSELEAVE)
            HideNote();
        else if (message == WM_LBUTTONDBLCLK)
            LButtonDblClk(m_drawing.Handle(), m_window, 0, x, y);
        else if (message == m_pageToMessage)
            TurnTo(static_cast<int>(wParam));
        else if (message == m_fileOpenMessage)
            ShowLink(reinterpret_cast<const char*>(lParam));
        else if (message == WM_DESTROY)
            PostQuitMessage(0);
        else
            return false;
        return true;
    }

    // Neither end is checked here: on page 1, going back asks `TurnTo` for page 0, and a number
    // the library refuses leaves the page as it is.
    void OnKey(WPARAM key) {
        if (key == VK_NEXT || key == VK_RIGHT || key == VK_DOWN || key == VK_SPACE)
            TurnTo(m_page + 1);
        else if (key == VK_PRIOR || key == VK_LEFT || key == VK_UP || key == VK_BACK)
            TurnTo(m_page - 1);
        else if (key == VK_HOME)
            TurnTo(1);
        else if (key == VK_END)
            TurnTo(m_drawing.PageCount());
        else if (key == VK_ESCAPE)
            DestroyWindow(m_window);
    }

    void TurnTo(int page) {
        if (!SetCurrentPage(m_drawing.Handle(), page))
            return;
        m_page = page;
        HideNote();
        const std::string title = m_drawing.PageName(page) + " (page " + std::to_string(page) + " of " +
                                  std::to_string(m_drawing.PageCount()) + ") - " + m_fileName;
        SetWindowTextA(m_window, title.c_str());
        // Nothing is erased first, since `Paint` covers the whole client area; erasing would only
        // flicker.
        InvalidateRect(m_window, nullptr, FALSE);
    }

    void Hover(int x, int y) const {
        // One request ends with the WM_MOUSELEAVE it brings, so each move asks again.
        TRACKMOUSEEVENT tracking{sizeof tracking, TME_LEAVE, m_window, 0};
        TrackMouseEvent(&tracking);
        MouseMove(m_drawing.Handle(), m_window, 0, x, y);
    }

    /// No shape lies that far outside the page.
    void HideNote() const { MouseMove(m_drawing.Handle(), m_window, 0, SHRT_MIN, SHRT_MIN); }

    /// The target comes from the document, so it is shown and not run.
    void ShowLink(const char* target) const {
        HideNote();
        MessageBoxA(m_window, ("This shape links to:\n" + std::string{target}).c_str(), kAppName, MB_ICONINFORMATION);
    }

    void Paint() const {
        RECT client{};
        GetClientRect(m_window, &client);
        const RECT paper = FitPage(m_drawing.PageSize(m_page), client);
        // A minimised window has an empty client area, hence at least one pixel each way.
        const Canvas canvas{{std::max(client.right, 1L), std::max(client.bottom, 1L)}};
        FillRect(canvas.Dc(), &client, GetSysColorBrush(COLOR_APPWORKSPACE));
        m_drawing.Paint(canvas.Dc(), paper);

        // Begun only after the canvas is drawn, so an exception from the drawing leaves no
        // BeginPaint without its EndPaint.
        PAINTSTRUCT paint{};
        const HDC dc = BeginPaint(m_window, &paint);
        BitBlt(dc, 0, 0, client.right, client.bottom, canvas.Dc(), 0, 0, SRCCOPY);
        // The mouse functions need to have seen the window's own context. Clipped away, this draw changes no pixel.
        IntersectClipRect(dc, 0, 0, 0, 0);
        DrawPage(m_drawing.Handle(), dc, &paper, &paper, 0, 0, FALSE);
        EndPaint(m_window, &paint);
    }

    const Drawing& m_drawing;
    std::string m_fileName;
    HWND m_window = nullptr;
    int m_page = 1;
    // The same name gives the same number throughout the session, which is how sender and window
    // agree.
    const UINT m_pageToMessage = RegisterWindowMessageA(LEDGROVE_MESSAGE_PAGE_TO);
    const UINT m_fileOpenMessage = RegisterWindowMessageA(LEDGROVE_MESSAGE_FILE_OPEN);
};

}  // namespace

void ShowInWindow(const Drawing& drawing, const std::string& fileName, int page) {
    PageWindow window{drawing, fileName};
    window.Show(page);
    // Ends at WM_QUIT, posted on WM_DESTROY, or on an error (-1). Keys are read from WM_KEYDOWN,
    // so no TranslateMessage is needed.
    for (MSG message{}; GetMessageA(&message, nullptr, 0, 0) > 0;)
        DispatchMessageA(&message);
}

}  // namespace viewer
