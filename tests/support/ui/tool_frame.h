// A test's window that keeps tools of its own, as the editor's frames do: the views inside it track their gestures
// on the stack of the tool manager that the test gives it.
#pragma once

#include <concepts>

#include "platform/framework/window.h"
#include "ui/tools/tool_manager.h"

namespace ledgrove::test {

template <std::derived_from<CWnd> Window>
class WithTools : public Window, public CToolFrame {
public:
    /// The fixture owns it, with its stack, and lets it go before the window.
    CToolManager* tools = nullptr;

    CToolManager* GetTools() const override { return tools; }
};

}  // namespace ledgrove::test
