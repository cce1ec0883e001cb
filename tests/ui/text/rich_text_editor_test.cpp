// The editor window over a shape: what it is, where it opens, typing and keys, and ending the edit in one undo step.
#include "editor_fixture.h"

#include "core/model/selection/selection.h"
#include "core/text/editing/text_edit.h"
#include "core/text/model/rich_text.h"

namespace ledgrove {
namespace {

using InPlaceEditor = EditorTest;

std::string ClassOf(HWND window) {
    char name[64]{};
    ::GetClassNameA(window, name, sizeof name);
    return name;
}

std::string ShapeText(const CShape& shape) {
    return shape.GetTextArea(0)->GetText();
}

TEST_F(InPlaceEditor, OpensOverTheShapesTextWithTheFocus) {
    CRichTextEditor& opened = OpenEditor(*shape);
    EXPECT_EQ(ClassOf(opened.GetSafeHwnd()), CRichTextEditor::kClassName);
    EXPECT_EQ(::GetParent(opened.GetSafeHwnd()), view->GetSafeHwnd());
    EXPECT_EQ(::GetFocus(), opened.GetSafeHwnd());
    EXPECT_EQ(GetFocusedRichText(), &opened.GetText());
    // The window lies inside the shape's frame, in the view's pixels.
    const Rect frameInView = view->LogicalToClient(shape->GetBounds()).Normalized();
    Rect placed = opened.GetWindowRect();
    placed = view->ScreenToClient(placed);
    EXPECT_TRUE(frameInView.Inflated(2).Contains(placed)) << placed.left << "," << placed.top;
    EXPECT_GT(placed.Width(), frameInView.Width() / 2);
}

TEST_F(InPlaceEditor, TypingReplacesTheSelectedTextAndKeysMoveTheCaret) {
    const HWND window = OpenEditor(*shape).GetSafeHwnd();
    test::TypeText(window, "Pack");
    EXPECT_EQ(GetActiveTextEditor()->GetText(), "Pack");
    test::SendKey(window, VK_LEFT);
    test::SendKey(window, VK_LEFT);
    test::TypeText(window, "r");
    EXPECT_EQ(GetActiveTextEditor()->GetText(), "Parck");
    test::SendKey(window, VK_BACK);
    test::SendKey(window, VK_DELETE);
    EXPECT_EQ(GetActiveTextEditor()->GetText(), "Pak");
    test::SendKey(window, VK_HOME);
    test::TypeText(window, "\t");
    EXPECT_EQ(GetActiveTextEditor()->GetText(PlainTextOption::KeepTabs), "\tPak");
    test::SendKey(window, VK_END);
    test::SendKey(window, VK_RETURN);
    test::TypeText(window, "x");
    EXPECT_EQ(GetActiveTextEditor()->GetText(PlainTextOption::KeepTabs), "\tPak\rx");
}

TEST_F(InPlaceEditor, EscapeEndsTheEditAndOneUndoTakesBackAllOfIt) {
    const HWND window = OpenEditor(*shape).GetSafeHwnd();
    test::TypeText(window, "Ship");
    test::SendKey(window, VK_BACK);
    test::TypeText(window, "p order");
    test::SendKey(window, VK_ESCAPE);
    Pump();
    EXPECT_FALSE(IsTextEditActive());
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(::GetFocus(), view->GetSafeHwnd());
    EXPECT_EQ(ShapeText(*shape), "Ship order");
    EXPECT_TRUE(Undo());
    EXPECT_EQ(ShapeText(*shape), "Check stock");
    EXPECT_TRUE(Redo());
    EXPECT_EQ(ShapeText(*shape), "Ship order");
}

TEST_F(InPlaceEditor, APressOutsideTheEditorEndsTheEdit) {
    const HWND window = OpenEditor(*shape).GetSafeHwnd();
    test::TypeText(window, "Done");
    test::SendMouse(view->GetSafeHwnd(), WM_LBUTTONDOWN, {600, 450});
    test::SendMouse(view->GetSafeHwnd(), WM_LBUTTONUP, {600, 450});
    Pump();
    EXPECT_FALSE(IsTextEditActive());
    EXPECT_EQ(ShapeText(*shape), "Done");
}

}  // namespace
}  // namespace ledgrove
