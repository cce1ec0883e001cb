// A diagram view in a window of its own, over a document, with the views' port installed.
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "core/document/grov_doc.h"
#include "core/document/windows/active_view_tracker.h"
#include "core/model/chart/chart.h"
#include "core/ports/port.h"
#include "platform/framework/window.h"
#include "support/ui/tool_frame.h"
#include "support/windows.h"
#include "ui/tools/tool_manager.h"
#include "ui/tools/trackers/tracker.h"
#include "ui/view/diagram_view_port.h"
#include "ui/view/grov_view.h"

namespace ledgrove {

/// The window that stands for the main window: it keeps the tools, with their tracker stack, and the active-view
/// tracker.
class ViewTestPort final : public DiagramViewPort {
public:
    HWND GetMainWindow() override { return mainWindow; }

    HWND mainWindow = nullptr;
    int commandUIRefreshes = 0;
    void OnTransactionEnded() override {
        ++commandUIRefreshes;
        DiagramViewPort::OnTransactionEnded();
    }
};

/// A top-level window with a diagram view as its pane, 640 by 480 client pixels.
class ViewTest : public testing::Test {
public:
    static constexpr Size kClientSize{640, 480};

protected:
    ViewTest();
    ~ViewTest() override;

    /// Another view of the document in a window of its own.
    CGrovView& OpenSecondView();
    /// The view's area that waits to be painted, in client pixels; empty when none.
    Rect GetUpdateRect(const CGrovView& view) const;
    /// Paints what waits, so that a test starts from a clean window.
    void Validate(CGrovView& view);

    CGrovDoc document;
    ViewTestPort port;
    ScopedPort<ViewPort> installed{port};
    test::WithTools<CWnd> frame;
    CGrovView* view = nullptr;
    std::unique_ptr<CTrackerStack> trackers;
    std::unique_ptr<CToolManager> tools;
    std::unique_ptr<CActiveViewTracker> activeViews;

private:
    CGrovView& MakeView(CWnd& parent);
    std::vector<std::unique_ptr<CWnd>> m_extraFrames;
};

}  // namespace ledgrove
