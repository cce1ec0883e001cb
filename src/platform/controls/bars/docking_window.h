// A docking window: a tool window of a frame with a caption of its own, docked at a side of the frame's client area
// or floating in a small frame, resized by its edge, and saved with its place and visibility in the profile.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/base/io/bytes.h"
#include "platform/controls/bars/bar_window.h"
#include "platform/controls/painting.h"
#include "platform/framework/control_bar.h"
#include "platform/framework/frame.h"

namespace ledgrove {

/// Where a docking window lies, as nine 32-bit words in this order: the side it docks at (`DockSide`, floating 1);
/// the floating frame's screen rectangle (left, top, right, bottom); its width and height docked at the top or the
/// bottom; its width and height docked at the left or the right.
struct DockingPosition {
    DockSide side = DockSide::Floating;
    Rect floatRect{100, 100, 400, 300};
    Size horizontalSize{500, 150};
    Size verticalSize{200, 500};

    std::array<std::uint32_t, 9> ToWords() const;
    /// The side is the first alignment bit set (left, top, right, bottom), floating for none. Null when a rectangle
    /// or a size is negative or beyond what a screen holds.
    static std::optional<DockingPosition> FromWords(std::span<const std::uint32_t, 9> words);
    /// The position for a screen of another resolution: the sizes keep their length in inches, the floating frame
    /// its top left corner.
    DockingPosition Scaled(int fromDotsPerInch, int toDotsPerInch) const;

    bool operator==(const DockingPosition&) const = default;
};

/// The parts of a docking window, in screen pixels.
namespace docking_measures {
inline int CaptionHeight() {
    return ScaleToScreen(18);
}
inline int EdgeWidth() {
    return ScaleToScreen(5);
}
/// The space between the frame and the client inside it.
inline int Margin() {
    return ScaleToScreen(2);
}
/// How near an edge of the frame a drop must land to dock there.
inline int DockZone() {
    return ScaleToScreen(24);
}
}  // namespace docking_measures

class CDockingFrame;

class CDockingWindow : public CControlBar {
public:
    /// The profile section in which the docking windows keep their states by default.
    static constexpr const char* m_szApp = "DockingWindows";

    /// `owner` is the frame that the window docks in; it may be given later, before the window is made. `name`
    /// names the window's saved state.
    CDockingWindow(CFrameWnd* owner, std::string name);
    ~CDockingWindow() override;

    /// Lets docking windows dock at the sides of the frame; without it they only float.
    static void EnableWindowDocking(CFrameWnd& frame, DWORD sides = 0xF000);
    /// The sides at which docking windows may dock in the frame (the DockSide bits).
    static DWORD GetDockingSides(const CFrameWnd& frame);

    CFrameWnd* GetOwnerFrame() const { return m_owner; }
    void SetOwnerFrame(CFrameWnd& owner) { m_owner = &owner; }
    const std::string& GetName() const { return m_name; }
    /// The caption, of the window and of its floating frame.
    void SetTitle(const std::string& title);
    std::string GetTitle() const { return m_title; }
    /// Repaints the caption after the title changed, in the floating frame too.
    void OnUpdateTitleBar();

    /// Makes the window (its client through `OnCreateWindow`) where its position says, shown when its visible state
    /// says so. False without an owner frame or when the system fails.
    bool Create();
    /// Makes the window when it has none yet.
    void MaybeCreate();
    /// The window that `OnCreateWindow` made.
    HWND GetClientWindow() const { return m_client; }

    /// Whether the window is to be shown; it is shown when it exists.
    bool GetVisibleState() const { return m_visible; }
    /// Shows the window (making it first when it has none) or hides it.
    void SetVisibleState(bool visible);
    /// Keeps the visible state, the position, the hidden state and the client's state in the profile's section,
    /// under the window's name. False when there is no application to keep them.
    bool SaveVisibleState(const std::string& section = m_szApp) const;
    /// Takes them back; false, with everything as it was, when nothing is saved or the saved value does not read.
    bool RestoreVisibleState(const std::string& section = m_szApp);

    /// A hidden docking window folds to its caption (`GetHideSize`), leaving its client out of sight.
    virtual void Hide(bool hide);
    bool IsHidden() const { return m_hidden; }
    /// Whether the window offers to fold: its caption then has a button for it.
    virtual bool HasHideState() const { return true; }

    DockingPosition GetPositionInfo() const;
    /// Takes the position: a window that exists moves to its side and takes its sizes.
    void SetPositionInfo(const DockingPosition& position);
    DockSide GetDockingSide() const { return m_position.side; }
    bool IsFloating() const { return m_position.side == DockSide::Floating; }
    /// Docks the window at a side of its owner frame.
    void Dock(DockSide side);
    /// Floats the window in a small frame whose top left corner is at the screen point.
    void Float(Point screenTopLeft);
    /// The small frame of a floating window, or null.
    CMiniFrameWnd* GetFloatingFrame() const;

    /// Where the caption's buttons and the edge lie, in client pixels; empty when not shown.
    Rect GetCaptionRect() const;
    Rect GetCloseButtonRect() const;
    Rect GetHideButtonRect() const;
    /// The edge that faces the view, by which a docked window is resized.
    Rect GetSizingEdgeRect() const;
    /// The side at which a drop at the screen point docks the window; Floating when it lands away from the edges.
    DockSide DockSideAt(Point screen) const;

    /// Every docking window of the process, in the order of their construction.
    static std::span<CDockingWindow* const> GetAll();

    Size CalcFixedLayout(bool stretch, bool horizontal) override;
    void DoPaint(HDC dc) override;
    bool OnWndMsg(Message& message) override;

protected:
    /// Called once the client is made.
    virtual void InitWindow() {}
    /// The client's own part of the saved state.
    virtual void SaveChildWindowState(ByteSink& /*sink*/) const {}
    /// False when the client's part does not read.
    virtual bool RestoreChildWindowState(ByteSource& /*source*/) { return true; }
    /// Makes the window's client as a child of this window, and answers it; null for none.
    virtual HWND OnCreateWindow() { return nullptr; }
    /// The size of a folded window: its caption, with the edge.
    virtual Size GetHideSize() const;
    /// The size of a folded window that keeps that much of its client in sight: below the caption at the top or the
    /// bottom, beside the edge at the left or the right.
    Size GetFoldedSizeAround(Size client) const;

private:
    friend class CDockingFrame;

    /// Folded at the left or the right: the caption is as narrow as the window, with its buttons one above the other.
    bool IsFoldedUpright() const;
    void LayOutClient();
    LRESULT OnSizeParent(WPARAM, LPARAM sizeParentParams);
    void OnLButtonDown(const MouseEvent& mouse);
    void OnLButtonDblClk(const MouseEvent& mouse);
    void OnMouseMove(const MouseEvent& mouse);
    void OnLButtonUp(const MouseEvent& mouse);
    LRESULT OnSetCursor(WPARAM, LPARAM);
    void OnSize();
    void EndDrag();
    void DrawDragFrame(const Rect& screen) const;
    /// The rectangle that a drop at the screen point gives the window, in screen pixels.
    Rect DropRect(Point screen) const;
    void RequestLayout() const;
    /// The docked thickness at the window's side.
    int DockedThickness() const;
    void FloatingFrameMoved();
    void FloatingFrameClosed();

    CFrameWnd* m_owner;
    std::string m_name;
    std::string m_title;
    DockingPosition m_position;
    bool m_visible = false;
    bool m_hidden = false;
    HWND m_client = nullptr;
    /// The floating frame; it lives while the window floats.
    std::unique_ptr<CDockingFrame> m_frame;
    /// The side to dock at again when a floating window is double-clicked; the last side docked at.
    DockSide m_lastDockSide = DockSide::Bottom;

    enum class Drag { None, Pending, Move, Size } m_drag = Drag::None;
    Point m_dragStart;
    Point m_grabOffset;
    std::optional<Rect> m_dragFrame;
    int m_startThickness = 0;
};

}  // namespace ledgrove
