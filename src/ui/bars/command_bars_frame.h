// The frames that keep the program's command bars, and how the bars of a frame are found from its window.
#pragma once

#include "platform/base/system/win32.h"
#include "platform/controls/bars/bar_manager.h"

namespace ledgrove {

class CFrameCommandBars;

/// A frame that keeps the program's command bars: the editor's main frame, on which they dock, or the frame of a
/// diagram edited in another program's window, whose bars dock on that program's frame and send it their commands.
class CCommandBarsFrame : public CBarFrame {
public:
    /// Null while the frame keeps none.
    virtual CFrameCommandBars* GetCommandBars() const = 0;
    /// The manager of the bars that it keeps.
    CBarMgr* GetBarManager() const final;

protected:
    ~CCommandBarsFrame() = default;
};

/// The command bars that the window keeps, or null.
CFrameCommandBars* CommandBarsOf(HWND window);

}  // namespace ledgrove
