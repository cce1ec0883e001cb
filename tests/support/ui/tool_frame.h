// A test's window that keeps what the editor's frames keep: the views inside it track their gestures on the stack of
// the tool manager that the test gives it, its active view on the test's tracker, and its tools' bars stand among the
// test's bars.
#pragma once

#include <concepts>

#include "core/document/windows/active_view_tracker.h"
#include "platform/controls/bars/bar_manager.h"
#include "platform/framework/window.h"
#include "ui/tools/tool_manager.h"
#include "ui/view/note_viewer.h"

namespace ledgrove::test {

template <std::derived_from<CWnd> Window>
class WithTools : public Window, public CToolFrame, public CActiveViewFrame, public CBarFrame, public CNoteViewerFrame {
public:
    // The fixture owns them, and lets them go before the window.
    CToolManager* tools = nullptr;
    CActiveViewTracker* activeViews = nullptr;
    CBarMgr* bars = nullptr;

    CToolManager* GetTools() const override { return tools; }
    CActiveViewTracker* GetActiveViews() const override { return activeViews; }
    CBarMgr* GetBarManager() const override { return bars; }
};

}  // namespace ledgrove::test
