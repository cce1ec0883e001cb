// A test's window that keeps what the editor's frames keep: the views inside it track their gestures on the stack of
// the tool manager that the test gives it, its active view on the test's tracker, its tools' bars stand among the
// test's bars, and it keeps a note viewer and a Shape Properties sheet as the main frame does.
#pragma once

#include <concepts>

#include "core/document/windows/active_view_tracker.h"
#include "platform/controls/bars/bar_manager.h"
#include "platform/framework/window.h"
#include "ui/bars/command_bars_frame.h"
#include "ui/dialogs/properties/shape_properties_frame.h"
#include "ui/tools/tool_manager.h"
#include "ui/view/note_viewer.h"

namespace ledgrove::test {

template <std::derived_from<CWnd> Window>
class WithTools : public Window,
                  public CToolFrame,
                  public CActiveViewFrame,
                  public CCommandBarsFrame,
                  public CNoteViewerFrame,
                  public CShapePropertiesFrame {
public:
    // The fixture owns them, and lets them go before the window.
    CToolManager* tools = nullptr;
    CActiveViewTracker* activeViews = nullptr;
    CFrameCommandBars* bars = nullptr;

    CToolManager* GetTools() const override { return tools; }
    CActiveViewTracker* GetActiveViews() const override { return activeViews; }
    CFrameCommandBars* GetCommandBars() const override { return bars; }
};

}  // namespace ledgrove::test
