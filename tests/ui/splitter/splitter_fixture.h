// A frame whose client is a diagram window's splitter over a sample document, with the views' port installed and a
// main window that counts what the splitter and the rulers tell it.
#pragma once

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "core/document/grov_doc.h"
#include "core/document/windows/active_view_tracker.h"
#include "core/ports/port.h"
#include "platform/framework/frame.h"
#include "support/ui/tool_frame.h"
#include "support/windows.h"
#include "ui/splitter/ruler.h"
#include "ui/splitter/tab_bar.h"
#include "ui/splitter/view_splitters.h"
#include "ui/tools/tool_manager.h"
#include "ui/tools/trackers/tracker.h"
#include "ui/view/diagram_view_port.h"
#include "ui/view/grov_view.h"

namespace ledgrove {

/// Stands for the main window: counts the start and end of gestures, keeps the commands it is sent and answers that
/// tool tips are off.
class CountingMainWindow final : public test::WithTools<CWnd> {
public:
    int started = 0;
    int ended = 0;
    std::vector<UINT> commands;
    bool OnWndMsg(Message& message) override;
};

class SplitterTestPort final : public DiagramViewPort {
public:
    HWND GetMainWindow() override { return mainWindow; }
    HWND mainWindow = nullptr;
};

/// The diagram frame of the tests: its client is the splitter.
class SplitterTestFrame final : public CFrameWnd {
public:
    CGrovSplitter* splitter = nullptr;

protected:
    bool OnCreateClient(const CREATESTRUCTA& create, CCreateContext* context) override;
};

class SplitterTest : public testing::Test {
public:
    static constexpr Size kClientSize{720, 520};

protected:
    SplitterTest();
    ~SplitterTest() override;

    CGrovView* Pane(int row, int column) const { return dynamic_cast<CGrovView*>(splitter->GetPane(row, column)); }
    CRuler* Ruler(UINT id) const {
        return dynamic_cast<CRuler*>(CWnd::FromHandle(splitter->GetDlgItem(static_cast<int>(id))));
    }
    CTabBar& Tabs() const { return *splitter->GetTabBarObject(); }
    HWND Window() const { return splitter->GetSafeHwnd(); }
    /// A child's rectangle in the splitter's client pixels.
    Rect ChildRect(HWND child) const;
    /// Runs the idle update that the frames run between messages.
    void Idle();

    CGrovDoc document;
    SplitterTestPort port;
    ScopedPort<ViewPort> installed{port};
    CountingMainWindow mainWindow;
    SplitterTestFrame frame;
    CGrovSplitter* splitter = nullptr;
    std::unique_ptr<CTrackerStack> trackers;
    std::unique_ptr<CToolManager> tools;
    std::unique_ptr<CActiveViewTracker> activeViews;
};

}  // namespace ledgrove
