// The help ids of windows and of what lies under the pointer.
#include <gmock/gmock.h>

#include "platform/framework/dynamic_command.h"
#include "platform/framework/frame.h"
#include "support/windows.h"
#include "ui/common/dialog_base.h"
#include "ui/extensions/extension_commands.h"
#include "ui/shell/context_help.h"

namespace ledgrove {
namespace {

/// A control that answers the help-id message with its own id.
class AnsweringControl : public CWnd {
public:
    DWORD helpId = 0;
    bool OnWndMsg(Message& message) override {
        // An id of 0 means that the control has no answer. The message then goes to CWnd like any
        // other, which lets a test switch the answer on later by setting helpId.
        if (message.id == GetWindowHelpIdMessage() && helpId != 0) {
            *reinterpret_cast<DWORD*>(message.lParam) = helpId;
            // The id travels through the DWORD that lParam points to, while the result of 1 tells
            // the sender that it was written.
            message.result = 1;
            return true;
        }
        return CWnd::OnWndMsg(message);
    }
};

HWND MakeTopLevel(const char* className = "STATIC") {
    return ::CreateWindowExA(0, className, "", WS_OVERLAPPEDWINDOW, 0, 0, 300, 300, nullptr, nullptr, nullptr, nullptr);
}

// The chain here is label, panel, top. The label is a plain static window, so whatever id it gets
// has to come from a window above it.
TEST(WindowHelpId, AWindowThatKnowsItsIdAnswersAndOthersAskTheirParents) {
    const HWND top = MakeTopLevel();
    AnsweringControl panel;
    ASSERT_TRUE(panel.CreateEx(0, CWnd::RegisterWindowClass(0), "", WS_CHILD, {0, 0, 100, 100}, top, 5));
    const HWND label =
        ::CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, panel.GetSafeHwnd(), nullptr, nullptr, nullptr);
    // With the panel's id still 0, no window on the way up answers and the search ends with 0.
    EXPECT_EQ(GetWindowHelpId(label), 0u);
    panel.helpId = 0x20123;
    EXPECT_EQ(GetWindowHelpId(label), 0x20123u);
    // The search goes upwards: the panel's id serves its child but not its parent.
    EXPECT_EQ(GetWindowHelpId(top), 0u);
    ::DestroyWindow(top);

    // The media catalogue's window never answers, yet has its id.
    WNDCLASSA catalogue{.lpfnWndProc = ::DefWindowProcA, .lpszClassName = kCatalogueWindowClass};
    ::RegisterClassA(&catalogue);
    const HWND window = MakeTopLevel(kCatalogueWindowClass);
    // The window's procedure is DefWindowProcA alone, so the class name is what the id is found
    // by.
    EXPECT_EQ(GetWindowHelpId(window), kCatalogueWindowHelpId);
    ::DestroyWindow(window);
}

TEST(WindowHelpId, AFloatingFramesControlIsFoundThroughItsFirstChildAndClimbsNoFurther) {
    const HWND owner = MakeTopLevel();
    CWnd ownerWindow;
    ASSERT_TRUE(ownerWindow.SubclassWindow(owner));
    CMiniFrameWnd floating;
    ASSERT_TRUE(floating.Create("Bar", WS_VISIBLE, {10, 10, 200, 100}, ownerWindow));
    AnsweringControl bar;
    // The bar is the frame's child, so this search goes down one step, unlike the climb from a
    // label to its panel.
    ASSERT_TRUE(bar.CreateEx(0, CWnd::RegisterWindowClass(0), "", WS_CHILD | WS_VISIBLE, {0, 0, 50, 50},
                             floating.GetSafeHwnd(), 1));
    EXPECT_EQ(GetWindowHelpId(floating.GetSafeHwnd()), 0u);
    // The sum is 0x18003. It has to come back whole, with the bits above the low word intact.
    bar.helpId = 0x10000 + 32771;
    EXPECT_EQ(GetWindowHelpId(floating.GetSafeHwnd()), bar.helpId);
    floating.DestroyWindow();
    // The window was made with CreateWindowExA and merely lent to ownerWindow, so it is detached
    // before it is destroyed by its handle.
    ownerWindow.UnsubclassWindow();
    ::DestroyWindow(owner);
}

TEST(WindowHelpId, ADialogAnswersItsTemplatesId) {
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, CWnd::RegisterWindowClass(0), "", WS_OVERLAPPEDWINDOW, {0, 0, 300, 300}, nullptr, 0));
    CDlgEx dialog{186, &owner};
    ASSERT_TRUE(dialog.Create());
    const HWND cancel = dialog.GetDlgItem(IDCANCEL);
    EXPECT_EQ(GetWindowHelpId(dialog.GetSafeHwnd()), 186u);
    // The Cancel button gets 186 by way of its parent, the dialog, which answers with its
    // template's number unchanged.
    EXPECT_EQ(GetWindowHelpId(cancel), 186u);
    dialog.DestroyWindow();
    owner.DestroyWindow();
}

TEST(HelpTarget, ThePlaceUnderThePointerGivesTheClientsIdOrThatOfTheFramesPart) {
    CFrameWnd frame;
    ASSERT_TRUE(frame.LoadFrame(1, WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, nullptr));
    frame.MoveWindow({50, 50, 450, 350});
    // The point is looked up on the real screen, so the frame has to be shown and in place before
    // its rectangles are read.
    test::PumpMessages();
    const Rect client = frame.ClientToScreen(frame.GetClientRect());
    DWORD helpId = 0;
    HWND window = nullptr;
    ASSERT_TRUE(GetHelpTargetAt({client.left + 20, client.top + 20}, helpId, &window));
    EXPECT_EQ(window, frame.GetSafeHwnd());
    EXPECT_EQ(helpId, HelpHitTest(frame.GetSafeHwnd(), {client.left + 20, client.top + 20}));
    // The caption.
    const Rect outer = frame.GetWindowRect();
    // The point is halfway across the frame and 8 pixels below its top edge, which is in the
    // caption. The caller may pass null when it has no use for the window.
    ASSERT_TRUE(GetHelpTargetAt({(outer.left + outer.right) / 2, outer.top + 8}, helpId, nullptr));
    EXPECT_EQ(helpId, kNonClientHelpBase + HTCAPTION);
    frame.DestroyWindow();
}

/// An extension's command that counts the times it was asked for its help.
class HelpCountingCommand : public CDynamicCommand {
public:
    int helpShown = 0;
    void Execute() override {}
    void ShowHelp() override { ++helpShown; }
};

TEST(FrameHelp, AnExtensionsCommandShowsItsOwnHelp) {
    Ref<HelpCountingCommand> command{new HelpCountingCommand};
    // The group hands out the id, so the help id can't be a constant: it is kCommandBase plus
    // whatever id was given.
    const CommandId id = CCommandGroup::GetDefault().AddCommand(*command);
    // A dynamic command of no extension is left to the help library.
    InPlaceFrameWinHelp(help_ids::kCommandBase + id, HELP_CONTEXT);
    EXPECT_EQ(command->helpShown, 0);
    // The registry entry is the one thing that changes between the two calls, so it alone decides
    // whether ShowHelp is called.
    GetExtensionBarRegistry().Add(id);
    InPlaceFrameWinHelp(help_ids::kCommandBase + id, HELP_CONTEXT);
    EXPECT_EQ(command->helpShown, 1);
    // The default group outlives the test, so the command is taken out before the reference to it
    // goes.
    CCommandGroup::GetDefault().RemoveCommand(*command);
}

}  // namespace
}  // namespace ledgrove
