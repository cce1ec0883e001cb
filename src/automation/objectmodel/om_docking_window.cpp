// The docking window object: visibility, place and size, side, hidden state and saved state of one tool window.
#include "automation/objectmodel/om_docking_window.h"

#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_application_window.h"
#include "automation/objectmodel/om_dock_position.h"
#include "automation/objectmodel/om_error.h"
#include "platform/controls/bars/docking_window.h"
#include "platform/framework/frame.h"
#include "ui/dialogs/properties/shape_properties_sheet.h"
#include "ui/documents/components_dialog.h"
#include "ui/palettes/gallery_bar.h"
#include "ui/shell/output_window.h"
#include "ui/simulation/entity_manager.h"
#include "ui/view/note_viewer.h"

namespace ledgrove {

// Serves the script-facing members of one tool window by looking the real window up from a stored
// handle each time. Window() is the gate most members pass, and it throws once the handle is dead;
// Docking() narrows its result to a docking window, and ScreenRect() measures it. Members that
// also suit plain windows try the cast themselves and fall back on Win32 calls. Dock side, saved
// state and hidden state go through Docking() and so refuse a plain window. The four place and
// size setters share Move, which treats docked, floating and plain windows differently.
CWnd& COmDockingWindow::Window() const {
    CWnd* window = m_window && ::IsWindow(m_window) ? CWnd::FromHandle(m_window) : nullptr;
    // A window that is gone is no failure of the caller's to describe.
    if (!window)
        ThrowOmResultOnly(E_UNEXPECTED);
    return *window;
}

CDockingWindow& COmDockingWindow::Docking() const {
    // Window() runs first, so a destroyed window gives E_UNEXPECTED, and only a live window of
    // another kind gets the error below.
    auto* docking = dynamic_cast<CDockingWindow*>(&Window());
    if (!docking)
        ThrowOmError(IDE_OM_NOT_DOCKING_WINDOW);
    return *docking;
}

RECT COmDockingWindow::ScreenRect() const {
    RECT rect{};
    ::GetWindowRect(Window().GetSafeHwnd(), &rect);
    return rect;
}

bool COmDockingWindow::GetVisible() const {
    CWnd& window = Window();
    // A docking window answers from its own visible state. IsWindowVisible, used for the rest,
    // also needs each parent to be visible, so a plain window inside a hidden parent counts as
    // hidden.
    if (const auto* docking = dynamic_cast<const CDockingWindow*>(&window))
        return docking->GetVisibleState();
    return ::IsWindowVisible(window.GetSafeHwnd()) != FALSE;
}

STDMETHODIMP COmDockingWindow::put_Visible(VARIANT_BOOL visible) {
    return Guard([&] { SetVisible(visible == VARIANT_TRUE); });
}

void COmDockingWindow::SetVisible(bool visible) {
    CWnd& window = Window();
    if (auto* docking = dynamic_cast<CDockingWindow*>(&window))
        docking->SetVisibleState(visible);
    else
        ::ShowWindow(window.GetSafeHwnd(), visible ? SW_SHOW : SW_HIDE);
}

bool COmDockingWindow::GetDockable() const {
    return dynamic_cast<const CDockingWindow*>(&Window()) != nullptr;
}

// Measured in screen coordinates, so a window on a monitor to the left of the primary one gives a
// negative number.
std::int16_t COmDockingWindow::GetLeft() const {
    return static_cast<std::int16_t>(ScreenRect().left);
}

std::int16_t COmDockingWindow::GetTop() const {
    return static_cast<std::int16_t>(ScreenRect().top);
}

std::int16_t COmDockingWindow::GetWidth() const {
    const RECT rect = ScreenRect();
    return static_cast<std::int16_t>(rect.right - rect.left);
}

std::int16_t COmDockingWindow::GetHeight() const {
    const RECT rect = ScreenRect();
    return static_cast<std::int16_t>(rect.bottom - rect.top);
}

// Changes one value and keeps the other three. Place is given in screen coordinates and is refused
// for a docked window; size is accepted for a docked window too, where it goes into the docking
// position instead of to MoveWindow.
void COmDockingWindow::Move(Edge edge, int value) {
    CWnd& window = Window();
    auto* docking = dynamic_cast<CDockingWindow*>(&window);
    const RECT own = ScreenRect();
    if (edge == Edge::Left || edge == Edge::Top) {
        if (docking && !docking->IsFloating())
            ThrowOmError(IDE_OM_WINDOW_DOCKED);
        // The distance is measured on the window itself, then applied to whichever window is
        // moved. With the window at 300 inside a frame at 296, a left of 340 gives dx 40: the
        // frame goes to 336 and the window lands on 340.
        const int dx = edge == Edge::Left ? value - own.left : 0;
        const int dy = edge == Edge::Top ? value - own.top : 0;
        // A floating docking window moves with its small frame, which keeps it where it lies inside.
        CWnd* moved = docking && docking->GetFloatingFrame() ? docking->GetFloatingFrame() : &window;
        RECT place{};
        ::GetWindowRect(moved->GetSafeHwnd(), &place);
        // MoveWindow wants parent client coordinates for a child window but screen coordinates for
        // a top-level one. GetParent also returns the owner of a popup, hence the WS_CHILD test.
        // Mapping two points converts both corners of the rectangle.
        if (HWND parent = ::GetParent(moved->GetSafeHwnd());
            parent && (::GetWindowLongA(moved->GetSafeHwnd(), GWL_STYLE) & WS_CHILD))
            ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
        ::MoveWindow(moved->GetSafeHwnd(), place.left + dx, place.top + dy, place.right - place.left,
                     place.bottom - place.top, TRUE);
        return;
    }
    // Tested only after the place branch has returned, because a negative left or top is valid.
    if (value < 0)
        return;
    const bool width = edge == Edge::Width;
    if (docking && !docking->IsFloating()) {
        const DockSide side = docking->GetDockingSide();
        const bool upright = side == DockSide::Left || side == DockSide::Right;
        // A docked window has one dimension of its own: width at the left or right, height at the
        // top or bottom. A width asked for at the top finds upright false and width true, and is
        // dropped without an error.
        if (upright != width)
            return;
        // The whole record is read, one size changed and the record written back, so the remaining
        // docking data stays as it was. The frame is laid out after that, once the new size is in
        // place.
        DockingPosition position = docking->GetPositionInfo();
        if (width)
            position.verticalSize.cx = value;
        else
            position.horizontalSize.cy = value;
        docking->SetPositionInfo(position);
        if (CFrameWnd* frame = docking->GetOwnerFrame())
            frame->RecalcLayout(true);
        return;
    }
    // Here the value is the outer size of the frame: a width of 250 makes the small frame 250
    // wide, borders included.
    CWnd* sized = docking && docking->GetFloatingFrame() ? docking->GetFloatingFrame() : &window;
    RECT place{};
    ::GetWindowRect(sized->GetSafeHwnd(), &place);
    if (HWND parent = ::GetParent(sized->GetSafeHwnd());
        parent && (::GetWindowLongA(sized->GetSafeHwnd(), GWL_STYLE) & WS_CHILD))
        ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
    ::MoveWindow(sized->GetSafeHwnd(), place.left, place.top, width ? value : place.right - place.left,
                 width ? place.bottom - place.top : value, TRUE);
}

void COmDockingWindow::SetLeft(std::int16_t left) {
    Move(Edge::Left, left);
}

void COmDockingWindow::SetTop(std::int16_t top) {
    Move(Edge::Top, top);
}

void COmDockingWindow::SetWidth(std::int16_t width) {
    Move(Edge::Width, width);
}

void COmDockingWindow::SetHeight(std::int16_t height) {
    Move(Edge::Height, height);
}

std::int32_t COmDockingWindow::GetDockPosition() const {
    return DockPositionOfSide(Docking().GetDockingSide());
}

void COmDockingWindow::SetDockPosition(std::int32_t position) {
    // Checked before the window is looked up, so a bad number gives IDE_OM_BAD_VALUE even for a
    // plain or destroyed window.
    if (position < 0 || position > 4)
        ThrowOmError(IDE_OM_BAD_VALUE);
    CDockingWindow& docking = Docking();
    if (position == 4)
        docking.Float(docking.GetPositionInfo().floatRect.TopLeft());
    else
        docking.Dock(DockSideOfPosition(position));
}

std::int32_t COmDockingWindow::GetType() const {
    CWnd& window = Window();
    HWND handle = window.GetSafeHwnd();
    HWND main = OmMainHandle();
    // Matched by handle against the Components window of the main frame, while the next five kinds
    // are told apart by their C++ type. Without a main window this test is skipped.
    if (const CComponentsDlg* components = main ? CComponentsDlg::Find(main) : nullptr;
        components && components->GetSafeHwnd() == handle)
        return 1;
    if (dynamic_cast<const CEntityManagerDlg*>(&window))
        return 6;
    if (dynamic_cast<const CNoteViewer*>(&window))
        return 5;
    if (dynamic_cast<const CGalleryBar*>(&window))
        return 0;
    if (dynamic_cast<const COutputWindow*>(&window))
        return 4;
    if (dynamic_cast<const CShapePropertiesSheet*>(&window))
        return 2;
    // The outside host has no C++ type to test here, so it is found by window class. The handle is
    // never null at this point, so a failed search cannot match.
    if (handle == ::FindWindowA(kOutsideHostClass, nullptr))
        return 3;
    ThrowOmError(IDE_OM_NOT_DOCKING_WINDOW);
}

ComPtr<IOmApplication> COmDockingWindow::GetApplication() const {
    // The result is dropped on purpose: the call is there for its throw, which makes a destroyed
    // window answer E_UNEXPECTED here too.
    Window();
    return GetOmApplicationInterface();
}

void COmDockingWindow::SaveState(const std::string& section) {
    if (!Docking().SaveVisibleState(section))
        ThrowOmError(E_FAIL);
}

void COmDockingWindow::RestoreState(const std::string& section) {
    if (!Docking().RestoreVisibleState(section))
        ThrowOmResultOnly(E_FAIL);
}

void COmDockingWindow::DoClose() {
    // The handle is tested directly instead of through Window(), which would throw for a window
    // already gone. SendMessage returns only after the window has dealt with WM_CLOSE.
    if (m_window && ::IsWindow(m_window))
        ::SendMessageA(m_window, WM_CLOSE, 0, 0);
}

bool COmDockingWindow::GetHidden() const {
    return Docking().IsHidden();
}

void COmDockingWindow::SetHidden(bool hidden) {
    Docking().Hide(hidden);
}

HRESULT GetOmDockingWindow(CWnd* window, int version, IOmDockingWindow** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    if (const HRESULT made = CreateOmObject<COmDockingWindow>(result); FAILED(made))
        return made;
    // The cast holds because the object was created as this class just above. A null window is
    // accepted and leaves a null handle, so members that need the window answer E_UNEXPECTED.
    static_cast<COmDockingWindow*>(*result)->SetWindow(window ? window->GetSafeHwnd() : nullptr);
    return S_OK;
}

}  // namespace ledgrove
