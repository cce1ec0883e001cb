// The current tool of one frame window, and the switch from one tool to the next. A frame without another tool has
// the selector.
#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>

#include "core/editing/commands/command_ids.h"
#include "platform/framework/command_target.h"
#include "ui/tools/tool.h"

namespace ledgrove {

class CSelectorTool;

/// Commands of the frame that change the tool.
namespace tool_commands {
using cmd::kFinished;
constexpr CommandId kSelectorTool = cmd::kSelectorTool;
using cmd::kShapeTool;
using cmd::kTextTool;
constexpr CommandId kPreviousTool = 32830;
constexpr CommandId kReset = cmd::kReset;
constexpr CommandId kCancel = cmd::kCancel;
}  // namespace tool_commands

/// The sub-modes in which the selector restarts.
enum class SelectorMode : int { Plain = 0, Shape = 1, Text = 2, Line = 3 };

/// Owns the frame's current tool, and makes its tools. The frame owns it, with the tracker stack that it holds, and
/// routes its tool commands here (`OnCmdMsg`).
class CToolManager : public CCmdTarget {
public:
    /// The tools of the frame window `frame`, whose gestures are tracked on `trackers`; `inPlace` for the frame of a
    /// diagram edited in another program's window.
    CToolManager(CTrackerStack& trackers, HWND frame, bool inPlace);
    ~CToolManager() override;

    /// The window to which its tools post their commands and on which their options bars stand.
    HWND GetFrame() const { return m_frame; }
    CTrackerStack& GetTrackerStack() const { return m_trackers; }
    /// A tool of this manager's frame, to be made current by `SetTool`.
    template <std::derived_from<CTool> Tool, class... Args>
    std::unique_ptr<Tool> MakeTool(Args&&... args) {
        return std::make_unique<Tool>(*this, std::forward<Args>(args)...);
    }
    /// Makes a tool of this manager's frame and makes it current.
    template <std::derived_from<CTool> Tool, class... Args>
    void UseTool(Args&&... args) {
        SetTool(MakeTool<Tool>(std::forward<Args>(args)...));
    }
    CTool* GetCurrentTool() const { return m_current.get(); }
    ToolKind GetPreviousKind() const { return m_previousKind; }
    bool IsFinished() const { return m_finished; }
    void ClearFinished() { m_finished = false; }
    void ClearPreviousKind() { m_previousKind = ToolKind::Selector; }
    bool IsInPlace() const { return m_inPlace; }
    /// Where the last tool's options bar was, for the next one.
    const std::optional<Rect>& GetSavedBarRect() const { return m_savedBarRect; }
    std::uint32_t GetSavedBarDockState() const { return m_savedBarDockState; }
    void SaveBarPlace(const std::optional<Rect>& rect, std::uint32_t dockState) {
        if (rect)
            m_savedBarRect = rect;
        m_savedBarDockState = dockState;
    }

    /// Makes the tool current; null makes a fresh selector. The previous tool is finished and deleted.
    void SetTool(std::unique_ptr<CTool> tool);
    /// Restarts the current tool after an interruption, as the selector in a mode unless the tool stays active.
    void ResetTool(SelectorMode mode, bool singleUse);

    bool OnCmdMsg(const CommandMessage& message) override;

private:
    void OnFinished();
    void OnSelectorTool() { SetTool(nullptr); }
    /// A double click on the button keeps the mode on after each use.
    void OnShapeMode();
    void OnTextTool();
    void OnPreviousTool();
    /// The selector's, the shape mode's and the text mode's buttons are checked while their tool is the current one.
    void OnUpdateToolButton(CCmdUI& ui);

    bool m_finished = false;
    CTrackerStack& m_trackers;
    HWND m_frame;
    std::unique_ptr<CTool> m_current;
    ToolKind m_previousKind = ToolKind::Selector;
    bool m_inPlace;
    std::optional<Rect> m_savedBarRect;
    /// Floating at first.
    std::uint32_t m_savedBarDockState = 0x1;
};

/// A frame window that keeps tools of its own: the program's main frame, and the frame of a diagram edited in another
/// program's window. The views inside it track their gestures on its manager's stack.
class CToolFrame {
public:
    /// Null until the frame has made its tools.
    virtual CToolManager* GetTools() const = 0;

protected:
    ~CToolFrame() = default;
};

/// The tools of the window when it is a frame that keeps them, else null.
CToolManager* ToolManagerOf(HWND frame);
/// The tools of the application's main window.
CToolManager* MainWindowTools();

/// Whether the frame's active view is a diagram view.
bool IsDiagramViewActive(const CToolManager& manager);
/// The selector's mode that stands for a tool kind, if any.
std::optional<SelectorMode> SelectorModeOfKind(ToolKind kind);
/// Restores a tool of the kind: the selector's kinds put the main window's selector in their mode and answer null;
/// null too for a kind that no tool of this library has, and the caller then keeps the selector.
std::unique_ptr<CTool> CreateToolOfKind(CToolManager& manager, ToolKind kind);

}  // namespace ledgrove
