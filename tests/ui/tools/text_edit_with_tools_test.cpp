// Editing text in place while the selector is the current tool: a double click opens the text, the keys go to the
// editor, and Escape or a press elsewhere ends the edit in one undo step.
#include "tool_fixture.h"

#include "core/editing/commands/command_ids.h"
#include "core/text/editing/text_edit.h"
#include "core/text/model/rich_text.h"
#include "platform/graphics/drawing/gdi.h"
#include "ui/view/drawing_view.h"
#include "ui/view/in_place_editor.h"

#include <functional>

namespace ledgrove {
namespace {

// Drives in-place text editing through window messages and checks both the text that is kept and
// the tool that is left behind. The base fixture supplies the view, the frame and the tool
// manager, and this one adds the in-place editor. An edit is opened by mouse, key, command or a
// direct `BeginTextEdit`; typing then goes to the editor's own window, reached through
// `editor.Get().GetEditor()`. Posted messages are pumped before results that depend on them are
// read.
class TextEditWithTools : public ToolTest {
protected:
    ScopedInPlaceTextEditor editor;
};

TEST_F(TextEditWithTools, ADoubleClickOpensTheTextAndEscapeEndsTheEditInOneStep) {
    CShape& shape =
        AddShape(chart, Rect::FromSize({kUnitsPerInch, kUnitsPerInch}, {2 * kUnitsPerInch, kUnitsPerInch}), "Pack");
    const Point middle = shape.GetBounds().Center();
    // Windows reports a double click as down, up, double-click, up. `Click` gives the first pair
    // and the two messages below give the second.
    Click(middle);
    test::SendMouse(ViewWindow(), WM_LBUTTONDBLCLK, Client(middle));
    test::SendMouse(ViewWindow(), WM_LBUTTONUP, Client(middle));
    test::PumpMessages();
    ASSERT_NE(editor.Get().GetEditor(), nullptr);
    const HWND window = editor.Get().GetEditor()->GetSafeHwnd();
    // End goes first so that the typing is appended, whatever caret or selection the double click
    // left: "Pack" becomes "Pack goods".
    test::SendKey(window, VK_END);
    test::TypeText(window, " goods");
    test::SendKey(window, VK_ESCAPE);
    test::PumpMessages();
    EXPECT_FALSE(IsTextEditActive());
    EXPECT_EQ(shape.GetTextArea(0)->GetText(), "Pack goods");
    // Six characters were typed, yet a single undo has to bring back "Pack".
    EXPECT_TRUE(Undo());
    EXPECT_EQ(shape.GetTextArea(0)->GetText(), "Pack");
}

TEST_F(TextEditWithTools, TheSelectionsHandlesGoAtOnceWhenAnEditOpensAndComeBackWhenItEnds) {
    CShape& shape =
        AddShape(chart, Rect::FromSize({kUnitsPerInch, kUnitsPerInch}, {2 * kUnitsPerInch, kUnitsPerInch}), "Pack");
    chart.GetSelection().SelectOnly(shape);
    view->UpdateWindow();
    test::PumpMessages();
    // Reads what is on the window now, so a change shows here only after `UpdateWindow` has
    // painted it.
    const auto pixelAt = [&](Point client) {
        const WindowDC dc(ViewWindow());
        return ::GetPixel(dc, client.x, client.y);
    };
    // Just outside the shape's corners, where only their handle squares draw.
    const Point corners[] = {Client(shape.GetBounds().TopLeft()) - Point{2, 2},
                             Client(shape.GetBounds().BottomRight()) + Point{2, 2}};
    // The reference colour comes from 40 pixels up and left of the frame, clear of the shape and
    // its handles, so the test assumes no particular background.
    const COLORREF paper = pixelAt(Client(shape.GetBounds().TopLeft()) - Point{40, 40});
    for (const Point corner : corners)
        ASSERT_NE(pixelAt(corner), paper) << "the handles are drawn before the edit";

    ASSERT_TRUE(BeginTextEdit(chart, {.selectAll = true}));
    // `GetUpdateRgn` fills a region that already exists, hence the empty one. It has to be read
    // before the next `UpdateWindow`, because painting empties the window's update region.
    const GdiRegion waiting{::CreateRectRgn(0, 0, 0, 0)};
    ::GetUpdateRgn(ViewWindow(), waiting.Get(), FALSE);
    for (const Point corner : corners)
        EXPECT_TRUE(::PtInRegion(waiting.Get(), corner.x, corner.y))
            << "the handle at " << corner.x << "," << corner.y << " is repainted";
    // Until this paint the old handle squares are still in the window's pixels.
    view->UpdateWindow();
    for (const Point corner : corners)
        EXPECT_EQ(pixelAt(corner), paper)
            << "no handle at " << corner.x << "," << corner.y << " while the text is edited";

    test::SendKey(editor.Get().GetEditor()->GetSafeHwnd(), VK_ESCAPE);
    test::PumpMessages();
    ASSERT_FALSE(IsTextEditActive());
    view->UpdateWindow();
    for (const Point corner : corners)
        EXPECT_NE(pixelAt(corner), paper)
            << "the handle at " << corner.x << "," << corner.y << " is back after the edit";
}

TEST_F(TextEditWithTools, EscapeInATextThatTheTextToolMadeEndsTheEditAndLeavesThePlainSelector) {
    tools->ResetTool(SelectorMode::Text, false);
    Click(Point{2 * kUnitsPerInch, 2 * kUnitsPerInch});
    // The click needs this time before it makes its text: with a double-click time of 500 ms the
    // wait is 500 / 2 + 50 = 300 ms.
    PumpFor(static_cast<int>(::GetDoubleClickTime()) / 2 + 50);
    ASSERT_NE(editor.Get().GetEditor(), nullptr);
    const HWND window = editor.Get().GetEditor()->GetSafeHwnd();
    test::TypeText(window, "Note");
    test::SendKey(window, VK_ESCAPE);
    test::PumpMessages();
    EXPECT_FALSE(IsTextEditActive());
    EXPECT_TRUE(IsToolOfKind(CurrentTool(), ToolKind::Selector));
}

TEST_F(TextEditWithTools, APressOutsideTheTextEndsTheEdit) {
    CShape& shape =
        AddShape(chart, Rect::FromSize({kUnitsPerInch, kUnitsPerInch}, {2 * kUnitsPerInch, kUnitsPerInch}), "Pack");
    chart.GetSelection().SelectOnly(shape);
    // With the whole text selected, typing replaces it: the result is "Load", not "PackLoad".
    ASSERT_TRUE(BeginTextEdit(chart, {.selectAll = true}));
    ASSERT_NE(editor.Get().GetEditor(), nullptr);
    test::TypeText(editor.Get().GetEditor()->GetSafeHwnd(), "Load");
    // The shape spans 1 to 3 inches across and 1 to 2 down, so (5, 3) lies outside it. The press
    // must keep the typed text, not drop it.
    Click({5 * kUnitsPerInch, 3 * kUnitsPerInch});
    EXPECT_FALSE(IsTextEditActive());
    EXPECT_EQ(shape.GetTextArea(0)->GetText(), "Load");
}

TEST_F(TextEditWithTools, TypingAndEditTextEditInTextModeAndEveryEndOfTheEditLeavesThePlainSelector) {
    CShape& shape =
        AddShape(chart, Rect::FromSize({kUnitsPerInch, kUnitsPerInch}, {2 * kUnitsPerInch, kUnitsPerInch}), "Pack");
    // Counted after the shape is added, so a text made by a stray press shows up as one object
    // more.
    const std::size_t objects = chart.GetAllObjects().GetCount();
    const auto expectPlainSelectorAfter = [&](const char* ending, const std::function<void()>& end) {
        SCOPED_TRACE(ending);
        // A failed assertion here leaves only the lambda, so the later endings are still tried.
        ASSERT_TRUE(IsTextEditActive());
        EXPECT_TRUE(IsToolOfKind(CurrentTool(), ToolKind::SelectorText));
        // The ending looks up the editor when it runs, not when it is passed in, because each
        // round opens an edit of its own.
        end();
        test::PumpMessages();
        EXPECT_FALSE(IsTextEditActive());
        EXPECT_TRUE(IsToolOfKind(CurrentTool(), ToolKind::Selector));
        // A press away from the shape then makes nothing.
        Click({5 * kUnitsPerInch, 4 * kUnitsPerInch});
        // A text tool left current would make its text only after this wait, so counting sooner
        // could miss it.
        PumpFor(static_cast<int>(::GetDoubleClickTime()) / 2 + 50);
        EXPECT_EQ(chart.GetAllObjects().GetCount(), objects);
        EXPECT_FALSE(IsTextEditActive());
    };
    // The character goes to the view, since no editor is open yet, and the view opens the edit.
    // The shape is selected anew because a previous round ended with a press away from it.
    const auto type = [&] {
        chart.GetSelection().SelectOnly(shape);
        view->SendMessage(WM_CHAR, 'a', 0);
        test::PumpMessages();
    };
    const auto editText = [&] {
        chart.GetSelection().SelectOnly(shape);
        view->SendMessage(WM_COMMAND, cmd::kEditText, 0);
        test::PumpMessages();
    };
    type();
    expectPlainSelectorAfter("Escape", [&] { test::SendKey(editor.Get().GetEditor()->GetSafeHwnd(), VK_ESCAPE); });
    editText();
    expectPlainSelectorAfter("Cancel", [&] { view->SendMessage(WM_COMMAND, view_commands::kCancelEdit, 0); });
    type();
    expectPlainSelectorAfter("a command", [&] { view->SendMessage(WM_COMMAND, cmd::kBringToFront, 0); });
    editText();
    expectPlainSelectorAfter("a press", [&] { Click({5 * kUnitsPerInch, 3 * kUnitsPerInch}); });
}

}  // namespace
}  // namespace ledgrove
