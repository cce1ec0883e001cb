// Bars that a frame lays out along its edges: toolbars, the status bar, rulers and tab bars.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/framework/window.h"

namespace ledgrove {

/// Where a bar sits in its frame, as the bar's style bits and the stored layouts have it; 1 is floating.
enum class BarSide : std::uint32_t { Floating = 0x1, Left = 0x1000, Top = 0x2000, Right = 0x4000, Bottom = 0x8000 };
constexpr DWORD kBarSideMask = 0xF000;
/// A bar whose style has this shows the tips of its tools (`OnToolHitTest`).
constexpr DWORD kBarToolTips = 0x0010;

/// A child of a frame that takes a strip of the frame's client area at one side. The frame asks each bar for its size
/// (`CalcFixedLayout`) when it lays itself out, and the bar keeps its commands' states up to date at idle time.
class CControlBar : public CWnd {
public:
    /// The window class of every bar.
    static constexpr const char* kWindowClass = "AfxControlBar42";
    /// The style of a bar: a visible child with the alignment bits (0x5000F000 with the side of the bar).
    static constexpr DWORD kDefaultStyle = WS_CHILD | WS_VISIBLE | 0xF000;

    /// Creates the bar in its frame. `id` is its child id, which names it in the frame's lists.
    bool Create(CWnd& parent, DWORD style, UINT id);

    /// The size that the bar wants: its height for a horizontal bar (`horizontal`), its width otherwise. `stretch`
    /// asks it to take the whole length of its side.
    virtual Size CalcFixedLayout(bool stretch, bool horizontal);
    /// Paints the bar's contents into a buffered context (its background is already drawn).
    virtual void DoPaint(HDC dc);
    /// Updates the states of the bar's items through `target`, the frame's command route.
    virtual void OnUpdateCmdUI(CCmdTarget& /*target*/, bool /*disableIfNoHandler*/) {}

    /// The bar's side (kBarSideMask) and tips (kBarToolTips), which are bits of its window style.
    DWORD GetBarStyle() const { return GetStyle() & (kBarSideMask | kBarToolTips); }
    void SetBarStyle(DWORD style);

    /// A bar that its frame deletes when it is destroyed.
    void SetAutoDelete(bool autoDelete) { m_autoDelete = autoDelete; }
    bool IsHorizontal() const;

    bool OnWndMsg(Message& message) override;

protected:
    void PostNcDestroy() override;
    /// Puts the bar at `place` in the frame's layout, when the layout is to be carried out.
    void MoveInLayout(SizeParentParams& layout, const Rect& place);

private:
    void OnPaint(PaintContext& paint);
    LRESULT OnSizeParent(WPARAM, LPARAM sizeParentParams);
    LRESULT OnIdleUpdateCmdUI(WPARAM disableIfNoHandler, LPARAM);

    bool m_autoDelete = false;
};

/// The bar at the bottom of the main frame: a prompt pane and panes of fixed width for indicators.
class CStatusBar : public CControlBar {
public:
    struct Pane {
        /// The string id whose text the pane shows, or a command id whose update test gives the text.
        UINT id = 0;
        /// In pixels; 0 makes the pane take the room the others leave.
        int width = 0;
    };

    /// The id of the main frame's status bar.
    static constexpr UINT kStatusBarId = 0xE801;

    bool Create(CWnd& parent, std::span<const Pane> panes, UINT id = kStatusBarId);
    void SetPaneText(int index, const std::string& text);
    std::string GetPaneText(int index) const;
    int GetPaneCount() const { return static_cast<int>(m_panes.size()); }
    /// The prompt pane's idle text ("Ready").
    void SetIdleText(std::string text) { m_idleText = std::move(text); }
    const std::string& GetIdleText() const { return m_idleText; }

    Size CalcFixedLayout(bool stretch, bool horizontal) override;
    void OnUpdateCmdUI(CCmdTarget& target, bool disableIfNoHandler) override;
    bool OnWndMsg(Message& message) override;

private:
    void LayOutPanes(int width);

    std::vector<Pane> m_panes;
    std::string m_idleText;
    HWND m_statusWindow = nullptr;
};

}  // namespace ledgrove
