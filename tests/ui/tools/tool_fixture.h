// A diagram view in a frame of its own with the frame's tracker stack and tool manager, over a chart that a test
// fills. The test drives the tools through the view's messages, with the keys and buttons held in a fake input.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/document/grov_doc.h"
#include "core/document/windows/active_view_tracker.h"
#include "core/model/chart/chart.h"
#include "core/model/selection/selection.h"
#include "core/ports/port.h"
#include "platform/base/io/bytes.h"
#include "platform/framework/frame.h"
#include "platform/framework/window.h"
#include "support/core/chart_test.h"
#include "support/ui/tool_frame.h"
#include "support/windows.h"
#include "ui/tools/tool_manager.h"
#include "ui/tools/trackers/tracker.h"
#include "ui/view/diagram_view_port.h"
#include "ui/view/grov_view.h"

namespace ledgrove {

class CTextBlock;

/// The main window of the tests: it takes the tool commands and records the private messages that it is sent, and
/// the context menus that its view asks for.
class ToolTestFrame final : public test::WithTools<CFrameWnd> {
public:
    std::vector<UINT> messages;

    bool OnCmdMsg(const CommandMessage& message) override { return tools && tools->OnCmdMsg(message); }
    bool OnWndMsg(Message& message) override;
};

class ToolTestPort final : public DiagramViewPort {
public:
    HWND GetMainWindow() override { return mainWindow; }
    HWND mainWindow = nullptr;
};

/// A 640 by 480 view at 100 %, its origin at the chart's origin, the selector current and snapping off.
class ToolTest : public testing::Test {
public:
    static constexpr Size kClientSize{640, 480};

protected:
    ToolTest();
    ~ToolTest() override;

    HWND ViewWindow() const { return view->GetSafeHwnd(); }
    Point Client(Point logical) const { return view->LogicalToClient(logical); }
    /// Units of one client pixel.
    int UnitsPerPixel() const;

    // Input as a person gives it, at logical points. The buttons are held in the fake input while they are down.
    void Press(Point logical, UINT flags = 0);
    void MoveTo(Point logical, UINT flags = MK_LBUTTON);
    void Release(Point logical, UINT flags = 0);
    void Click(Point logical, UINT flags = 0);
    void Drag(Point from, Point to, UINT flags = 0, int steps = 4);
    void KeyDown(UINT virtualKey, bool repeat = false);
    void KeyUp(UINT virtualKey);
    /// Waits while the thread's timers run. The system's own pointer input is dropped: all of a test's input is sent
    /// to the view, and what the display makes of the real pointer (a move into the window that holds the capture, as
    /// other programs' windows come and go under it) would reach a gesture at a moment of its own.
    void PumpFor(int milliseconds);
    /// As `PumpFor`, until the condition holds, for ten seconds at the most: a timer that is due runs late on a busy
    /// machine. Answers whether it came to hold.
    bool PumpUntil(const std::function<bool()>& condition);

    CTool* CurrentTool() const { return tools->GetCurrentTool(); }
    std::vector<CDiagramObject*> Selected() const { return ListOf(chart.GetSelection().GetObjects()); }
    bool Undo() { return UndoLastEdit(document); }
    bool Redo() { return RedoLastEdit(document); }
    /// The chart's last change is one step: Undo takes it back to `before`, and Redo forward again.
    void ExpectOneStep(const Bytes& before);
    /// A shape an inch wide and half an inch high, an inch down and two inches apart from an inch in by its column,
    /// whose number is `number` (as "3.1.2").
    CShape& Numbered(std::string_view number, int column);
    /// A figure drawn with the polygon tool through the corners and ended with Escape: the one figure of the chart,
    /// or null (a failure) when there is not exactly one.
    CTextBlock* DrawPolygon(std::span<const Point> corners);
    /// The corners of a pentagon whose frame is two inches square, an inch in from the chart's origin.
    static std::vector<Point> PentagonCorners();
    /// The pentagon of `PentagonCorners` drawn with the polygon tool, and no step left in the history: as
    /// `DrawPolygon`.
    CTextBlock* DrawPentagon();
    /// A command of the current tool itself, which the view offers to its trackers first.
    void ToolCommand(CommandId id);
    /// A command of the frame, as its menu or a key sends it, with what it posts handled.
    void Command(CommandId id);

    CGrovDoc document;
    CChart& chart = StartDocument(document);
    ToolTestPort port;
    ScopedPort<ViewPort> installed{port};
    test::FakeInput input;
    ToolTestFrame frame;
    CGrovView* view = nullptr;
    std::unique_ptr<CTrackerStack> trackers;
    std::unique_ptr<CActiveViewTracker> activeViews;
    std::unique_ptr<CToolManager> tools;

private:
    bool m_snap;
    CWnd* m_mainWnd = nullptr;
    std::uint32_t m_undoLevels;
};

}  // namespace ledgrove
