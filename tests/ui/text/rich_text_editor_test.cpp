// The editor window over a shape: what it is, where it opens, typing and keys, and ending the edit in one undo step.
#include "editor_fixture.h"

#include "core/model/selection/selection.h"
#include "core/text/areas/text_areas.h"
#include "core/text/editing/text_blocks.h"
#include "core/text/editing/text_edit.h"
#include "core/text/model/rich_text.h"

namespace ledgrove {
namespace {

using InPlaceEditor = EditorTest;

// Opens the in-place editor over a shape, a text block or a connector's label, sends it keys,
// characters and mouse messages, and checks the text, the selection and the windows. OpenEditor
// selects the whole text, so the first character typed replaces it unless a key moves the caret
// first. What the editor posts to its view takes effect only when Pump runs, while EndTextEdit
// closes an edit directly. After the edit the checks turn to the chart: the stored text, the undo
// steps and the pixels drawn.
std::string ClassOf(HWND window) {
    char name[64]{};
    ::GetClassNameA(window, name, sizeof name);
    return name;
}

// Reads the text from the shape itself, so it also works when the editor is gone.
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
    // Two pixels of slack on each side allow for rounding between chart units and pixels.
    EXPECT_TRUE(frameInView.Inflated(2).Contains(placed)) << placed.left << "," << placed.top;
    // Keeps a tiny window from passing, which would also lie inside the frame.
    EXPECT_GT(placed.Width(), frameInView.Width() / 2);
}

TEST_F(InPlaceEditor, TypingReplacesTheSelectedTextAndKeysMoveTheCaret) {
    const HWND window = OpenEditor(*shape).GetSafeHwnd();
    test::TypeText(window, "Pack");
    EXPECT_EQ(GetActiveTextEditor()->GetText(), "Pack");
    // From the end of "Pack" two steps left put the caret at 2, so the "r" lands between "a" and
    // "c" and the caret stands at 3.
    test::SendKey(window, VK_LEFT);
    test::SendKey(window, VK_LEFT);
    test::TypeText(window, "r");
    EXPECT_EQ(GetActiveTextEditor()->GetText(), "Parck");
    // Backspace takes the "r" before the caret and Delete the "c" after it, which leaves "Pak".
    test::SendKey(window, VK_BACK);
    test::SendKey(window, VK_DELETE);
    EXPECT_EQ(GetActiveTextEditor()->GetText(), "Pak");
    test::SendKey(window, VK_HOME);
    // A typed tab goes into the text as a character and does not move the focus.
    test::TypeText(window, "\t");
    EXPECT_EQ(GetActiveTextEditor()->GetText(PlainTextOption::KeepTabs), "\tPak");
    test::SendKey(window, VK_END);
    test::SendKey(window, VK_RETURN);
    test::TypeText(window, "x");
    // Return is stored as a single carriage return.
    EXPECT_EQ(GetActiveTextEditor()->GetText(PlainTextOption::KeepTabs), "\tPak\rx");
}

TEST_F(InPlaceEditor, EscapeEndsTheEditAndOneUndoTakesBackAllOfIt) {
    const HWND window = OpenEditor(*shape).GetSafeHwnd();
    test::TypeText(window, "Ship");
    // Gives "Shi", and the next typing makes it "Ship order". Typing, deleting and typing again
    // must still end up in one undo step.
    test::SendKey(window, VK_BACK);
    test::TypeText(window, "p order");
    test::SendKey(window, VK_ESCAPE);
    // Lets the view act on what Escape made the editor post; the checks on the closed window come
    // after it.
    Pump();
    EXPECT_FALSE(IsTextEditActive());
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(::GetFocus(), view->GetSafeHwnd());
    // Escape keeps what was typed; it does not cancel the edit.
    EXPECT_EQ(ShapeText(*shape), "Ship order");
    EXPECT_TRUE(Undo());
    EXPECT_EQ(ShapeText(*shape), "Check stock");
    EXPECT_TRUE(Redo());
    EXPECT_EQ(ShapeText(*shape), "Ship order");
}

TEST_F(InPlaceEditor, APressOutsideTheEditorEndsTheEdit) {
    const HWND window = OpenEditor(*shape).GetSafeHwnd();
    test::TypeText(window, "Done");
    // The point is near the lower right corner of the 640 by 480 window, away from the shape. The
    // messages go to the view and not to the editor.
    test::SendMouse(view->GetSafeHwnd(), WM_LBUTTONDOWN, {600, 450});
    test::SendMouse(view->GetSafeHwnd(), WM_LBUTTONUP, {600, 450});
    Pump();
    EXPECT_FALSE(IsTextEditActive());
    EXPECT_EQ(ShapeText(*shape), "Done");
}

/// The client point of the editor at a character's left edge, half way down its line.
Point PointAtChar(const CRichTextEditor& editor, int position) {
    const CRichText& text = editor.GetText();
    const CRTLineTable& lines = text.GetLines();
    // GetXInLine counts from the start of its line: in a line that begins at character 20,
    // position 23 is offset 3. The one added to x keeps the point just inside the character and
    // off its edge.
    const int line = lines.FindLine(position);
    const Point inText{text.GetXInLine(line, position - lines[line].range.first) + 1,
                       lines[line].top + lines.origin - text.GetScrollOffset() + lines[line].height / 2};
    return editor.TextToClient(inText);
}

TEST_F(InPlaceEditor, TheMouseSelectsByDragAndAWordByDoubleClick) {
    CRichTextEditor& opened = OpenEditor(*shape);
    const HWND window = opened.GetSafeHwnd();
    CRichText& text = opened.GetText();
    // "Check stock": a press before the s and a drag to the end select "stock".
    test::Drag(window, PointAtChar(opened, 6), PointAtChar(opened, 11) + Point{20, 0});
    EXPECT_EQ(text.GetSelection(), (TextRange{6, 11}));
    EXPECT_EQ(text.GetInsertionPosition(), 11);
    // The double click falls inside "Check" and selects the characters 0 to 5, without the space
    // after the word.
    test::SendMouse(window, WM_LBUTTONDBLCLK, PointAtChar(opened, 2));
    test::SendMouse(window, WM_LBUTTONUP, PointAtChar(opened, 2));
    EXPECT_EQ(text.GetSelection(), (TextRange{0, 5}));
    // Shift extends from where the selection began.
    input.Press(VK_SHIFT);
    // Shift is given twice, as a held key in the fake input and as a flag of the message, so both
    // ways of asking for it agree.
    test::SendMouse(window, WM_LBUTTONDOWN, PointAtChar(opened, 8), MK_SHIFT);
    test::SendMouse(window, WM_LBUTTONUP, PointAtChar(opened, 8), MK_SHIFT);
    input.Release(VK_SHIFT);
    // The word chosen before began at 0, so that end stays and only the other one moves, from 5 to
    // 8.
    EXPECT_EQ(text.GetSelection(), (TextRange{0, 8}));
    test::TypeText(window, "X");
    // "Check st" was selected, so "X" replaces it and "ock" is left.
    EXPECT_EQ(text.GetText(), "Xock");
}

TEST_F(InPlaceEditor, AsksItsViewForItsMenuAndTellsItNothingOfTheCaretsMoves) {
    CRichTextEditor& opened = OpenEditor(*shape);
    const HWND window = opened.GetSafeHwnd();
    test::SendKey(window, VK_HOME);
    test::SendKey(window, VK_RIGHT);
    input.Press(VK_SHIFT);
    test::SendKey(window, VK_RIGHT);
    input.Release(VK_SHIFT);
    // Makes sure that the caret and the selection did move; otherwise the missing notices below
    // would prove nothing.
    ASSERT_EQ(opened.GetText().GetSelection(), (TextRange{1, 2}));
    MSG message{};
    // Looks into the queue without a Pump before it, which would take the notices out unseen.
    EXPECT_FALSE(::PeekMessageA(&message, view->GetSafeHwnd(), editor_notices::kSelectionChanged,
                                editor_notices::kCaretMoved, PM_REMOVE))
        << "the view takes no notice of them";
    test::SendMouse(window, WM_RBUTTONUP, {4, 4});
    ASSERT_TRUE(
        ::PeekMessageA(&message, view->GetSafeHwnd(), editor_notices::kRequest, editor_notices::kRequest, PM_REMOVE));
    EXPECT_EQ(message.wParam, editor_notices::kContextMenuRequest);
}

TEST_F(InPlaceEditor, TheKeysThatTheLoopHandsItMoveWithTheirModifiersAndCommandKeysGoOn) {
    CRichTextEditor& opened = OpenEditor(*shape);
    const HWND window = opened.GetSafeHwnd();
    test::SendKey(window, VK_HOME);
    // Hands the key over as a message loop does before it dispatches. True means that the editor
    // used the key up, false that it goes on to others.
    const auto handed = [&](WPARAM key) {
        MSG message{.hwnd = window, .message = WM_KEYDOWN, .wParam = key, .lParam = 1};
        return opened.PreTranslateMessage(message);
    };
    input.Press(VK_SHIFT);
    EXPECT_TRUE(handed(VK_RIGHT));
    EXPECT_TRUE(handed(VK_RIGHT));
    input.Release(VK_SHIFT);
    EXPECT_EQ(opened.GetText().GetSelection(), (TextRange{0, 2}));
    // End without Shift drops the selection and puts the caret after the last of the 11
    // characters.
    EXPECT_TRUE(handed(VK_END));
    EXPECT_FALSE(opened.GetText().HasSelection());
    EXPECT_EQ(opened.GetText().GetInsertionPosition(), 11);
    // The frame's accelerators take the function keys and the keys with Ctrl or Alt.
    EXPECT_FALSE(handed(VK_F5));
    input.Press(VK_CONTROL);
    EXPECT_FALSE(handed(VK_RIGHT));
    input.Release(VK_CONTROL);
    // The caret has not moved, so a key that was passed on had no effect in the editor either.
    EXPECT_EQ(opened.GetText().GetInsertionPosition(), 11);
}

TEST_F(InPlaceEditor, ADoubleClickInTheShapesTextPutsTheCaretThere) {
    view->SendMessage(WM_SETFOCUS);
    const Rect frame = view->LogicalToClient(shape->GetBounds()).Normalized();
    test::SendMouse(view->GetSafeHwnd(), WM_LBUTTONDBLCLK, frame.Center());
    Pump();
    ASSERT_TRUE(IsTextEditActive());
    ASSERT_NE(GetEditor(), nullptr);
    const CRichText& text = GetEditor()->GetText();
    // Unlike OpenEditor, a double click selects nothing: it only places the caret.
    EXPECT_FALSE(text.HasSelection());
    // "Check stock" is centred: the middle of the shape lies near the middle of the text.
    EXPECT_GE(text.GetInsertionPosition(), 3);
    // The middle of 11 characters is at 5 or 6; the range from 3 to 8 leaves room for letters of
    // different widths.
    EXPECT_LE(text.GetInsertionPosition(), 8);
}

TEST_F(InPlaceEditor, ANewTextBlockGrowsWithWhatIsTypedAndKeepsItsSize) {
    CTextBlock* block = CreateTextBlockAt(chart, {kUnitsPerInch, 4 * kUnitsPerInch});
    ASSERT_NE(block, nullptr);
    const int startWidth = block->GetBounds().Width();
    CRichTextEditor& opened = OpenEditor(*block);
    // Screen pixels, while startWidth is in chart units; the two are compared separately, the
    // window during the edit and the block after it.
    const int startPixels = opened.GetWindowRect().Width();
    test::TypeText(opened.GetSafeHwnd(), "Goods leave the store");
    EXPECT_GT(opened.GetWindowRect().Width(), startPixels + 50) << "the window follows the text";
    test::SendKey(opened.GetSafeHwnd(), VK_ESCAPE);
    Pump();
    ASSERT_FALSE(IsTextEditActive());
    // The block keeps its new width when the edit ends: it must have grown by more than half an
    // inch.
    EXPECT_GT(block->GetBounds().Width(), startWidth + kUnitsPerInch / 2);
    EXPECT_EQ(block->GetTextArea(0)->GetText(), "Goods leave the store");
}

TEST_F(InPlaceEditor, TypingOnASelectedShapeOrConnectorOpensItsTextWithTheCharacter) {
    chart.GetSelection().SelectOnly(*shape);
    // The character goes to the view, which opens the editor and passes it on, so it replaces
    // "Check stock" like any first character.
    test::TypeText(view->GetSafeHwnd(), "Q");
    ASSERT_NE(GetEditor(), nullptr);
    EXPECT_EQ(GetEditor()->GetText().GetText(), "Q");
    EXPECT_EQ(::GetFocus(), EditorWindow());
    EndTextEdit();

    CShape& other = AddShape(chart, Rect::FromSize({4 * kUnitsPerInch, kUnitsPerInch}, {kUnitsPerInch, kUnitsPerInch}));
    CLine& line = AddLine(*shape, other);
    chart.GetSelection().SelectOnly(line);
    // Puts the keyboard back on the view, as the next character has to be sent from there again.
    view->SetFocus();
    test::TypeText(view->GetSafeHwnd(), "y");
    ASSERT_NE(GetEditor(), nullptr) << "the connector is given a label";
    // The rest of the word goes to the editor, which has the keyboard now.
    test::TypeText(EditorWindow(), "es");
    EXPECT_EQ(GetEditor()->GetText().GetText(), "yes");
    EndTextEdit();
    // The connector's label is a text block of its own, and this one is the only block in the
    // chart.
    EXPECT_EQ(ObjectsOf(chart, ObjectType::TextBlock).size(), 1U);
    // Tab, Escape and Return open nothing.
    chart.GetSelection().SelectOnly(*shape);
    view->SetFocus();
    test::SendKey(view->GetSafeHwnd(), VK_RETURN);
    EXPECT_FALSE(IsTextEditActive());
}

TEST_F(InPlaceEditor, AnEmptiedTextBlockWithoutAFillIsRemoved) {
    CTextBlock& block = AddTextBlock(chart, {kUnitsPerInch, 4 * kUnitsPerInch}, "Note");
    const HWND window = OpenEditor(block).GetSafeHwnd();
    // The whole text is selected, so one Delete empties the block.
    test::SendKey(window, VK_DELETE);
    test::SendKey(window, VK_ESCAPE);
    Pump();
    // The block has left the chart but still exists, and Undo puts the same object back; that is
    // why the reference can be used here.
    EXPECT_EQ(block.GetChart(), nullptr);
    EXPECT_TRUE(Undo());
    EXPECT_EQ(block.GetChart(), &chart);
}

TEST_F(InPlaceEditor, AnInputMethodsCharacterIsTypedOnce) {
    CRichTextEditor& opened = OpenEditor(*shape);
    opened.SendMessage(WM_IME_CHAR, 'e', 1);
    // Windows' default handling turns WM_IME_CHAR into a WM_CHAR. The pump lets such a second
    // message arrive, which would make the text "ee".
    Pump();
    EXPECT_EQ(opened.GetText().GetText(), "e");
}

TEST_F(InPlaceEditor, ALineWiderThanAWindowThatHoldsItsSizeScrollsSideways) {
    // Below 100 % the window of a text block keeps its size, while the block's lines do not wrap.
    view->SetZoomPercent(50);
    CTextBlock* block = CreateTextBlockAt(chart, {kUnitsPerInch, 4 * kUnitsPerInch});
    ASSERT_NE(block, nullptr);
    CRichTextEditor& opened = OpenEditor(*block);
    test::TypeText(opened.GetSafeHwnd(), "Goods that leave the store are counted twice");
    EXPECT_GT(opened.GetHorizontalScroll(), 0);
    const Rect caret = opened.GetCaretRect();
    // The line has scrolled just so far that the caret at its end shows inside the window.
    EXPECT_TRUE(opened.GetClientRect().Contains(caret.TopLeft())) << caret.left;
    test::SendKey(opened.GetSafeHwnd(), VK_HOME);
    EXPECT_EQ(opened.GetHorizontalScroll(), 0);
}

TEST_F(InPlaceEditor, AtAnyZoomAnEditThatChangesNothingLeavesTheBlockAsItWasAndUndoRestoresIt) {
    // Blocks that grow with their text or keep their size, with the flags by which the editor's window keeps its size
    // or without them, as stored files have them.
    for (const int percent : {33, 100, 200})
        for (const TextSizing sizing : {TextSizing::GrowToFit, TextSizing::Fixed})
            for (const bool holds : {true, false}) {
                // Names the zoom, the sizing and the flag choice in a failure message, as the
                // loops run twelve cases through the same checks. Each case adds one more block to
                // the same chart.
                SCOPED_TRACE(testing::Message() << percent << "% " << static_cast<int>(sizing) << " " << holds);
                view->SetZoomPercent(percent);
                CTextBlock& block = AddTextBlock(chart, {kUnitsPerInch, 4 * kUnitsPerInch}, "Goods in");
                block.SetTextSizing(sizing);
                CRichText& text = *block.GetTextArea(0);
                if (sizing == TextSizing::Fixed)
                    text.SetFlags(WithField(text.GetFlags(), kGrowFlags, 0));
                if (!holds)
                    text.SetFlags(text.GetFlags().Clear(TextFlag::HoldWidth).Clear(TextFlag::HoldHeight));
                // Brings the block into line with its new flags before the records are taken, so
                // that later differences can come only from the edit.
                block.Recalc();
                // The stored form of the whole chart, compared byte for byte, so a changed size or
                // flag shows up as well as changed text.
                const Bytes records = GetRecords(chart);
                const TextFlags flags = text.GetFlags();

                OpenEditor(block);
                EndTextEdit();
                EXPECT_EQ(block.GetTextArea(0)->GetFlags(), flags);
                // Opening and closing without typing must not leave a trace, not even of flags
                // that the editor may set for its own window.
                EXPECT_EQ(GetRecords(chart), records);

                test::TypeText(OpenEditor(block).GetSafeHwnd(), "Goods leave the store every day");
                EndTextEdit();
                EXPECT_EQ(block.GetTextArea(0)->GetFlags(), flags);
                ASSERT_TRUE(Undo());
                EXPECT_EQ(block.GetTextArea(0)->GetText(), "Goods in");
                // Undo has to restore the block's layout too, not only its words.
                EXPECT_EQ(GetRecords(chart), records);
            }
}

TEST_F(InPlaceEditor, ADragBelowTheWindowScrollsTheTextByTheTimer) {
    CRichTextEditor& opened = OpenEditor(*shape);
    const HWND window = opened.GetSafeHwnd();
    for (const char* line : {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine"}) {
        test::TypeText(window, line);
        test::SendKey(window, VK_RETURN);
    }
    CRichText& text = opened.GetText();
    // The text must be taller than its area, or there would be nothing to scroll.
    ASSERT_GT(text.GetTextHeight(), text.GetHeight());
    // Ctrl+Home takes the caret to the start of the whole text, which brings the first line back
    // into view.
    input.Press(VK_CONTROL);
    test::SendKey(window, VK_HOME);
    input.Release(VK_CONTROL);
    ASSERT_EQ(text.GetFirstVisibleLine(), 0);
    const int below = opened.GetClientRect().bottom + 20;
    test::SendMouse(window, WM_LBUTTONDOWN, {5, 3});
    // The only move that is sent. Whatever scrolls after it comes from the timer and not from the
    // mouse.
    test::SendMouse(window, WM_MOUSEMOVE, {5, below}, MK_LBUTTON);
    ::Sleep(3 * CRichTextEditor::kAutoScrollInterval);
    // Timer messages are handled only when the queue is read, so the wait alone would scroll
    // nothing.
    Pump();
    EXPECT_GT(text.GetFirstVisibleLine(), 0);
    // "one" and its Return fill the characters 0 to 3, so an end beyond 4 lies past the start of
    // the second line.
    EXPECT_GT(text.GetSelection().end, 4);
    test::SendMouse(window, WM_LBUTTONUP, {5, below});
    const int stopped = text.GetFirstVisibleLine();
    ::Sleep(3 * CRichTextEditor::kAutoScrollInterval);
    Pump();
    EXPECT_EQ(text.GetFirstVisibleLine(), stopped) << "the release stops the scrolling";
}

TEST_F(InPlaceEditor, FollowsTheViewsZoomAndScroll) {
    CRichTextEditor& opened = OpenEditor(*shape);
    const double atFull = opened.GetScale();
    // Changes the zoom while the editor is open; the editor must take over the new scale without
    // being opened again.
    view->SetZoomPercent(200);
    EXPECT_NEAR(opened.GetScale(), 2 * atFull, 1e-9);
    const Rect frameInView = view->LogicalToClient(shape->GetBounds()).Normalized();
    const Rect placed = view->ScreenToClient(opened.GetWindowRect());
    EXPECT_TRUE(frameInView.Inflated(2).Contains(placed));
    EXPECT_GT(placed.Width(), frameInView.Width() / 2);
}

/// The dark pixels of the frame's client area inside `within`, leaving out `skip`: where the letters are.
Rect FindInk(HWND window, const Rect& within, const Rect& skip = {}) {
    RECT client{};
    ::GetClientRect(window, &client);
    const std::vector<std::uint32_t> pixels = test::ClientPixels(window);
    Rect ink;
    // Cut to the client area, so that the index into the pixels stays in range. They lie row by
    // row: in a window 640 wide, the point (3, 2) is pixel 2 * 640 + 3 = 1283.
    for (int y = std::max(within.top, 0); y < std::min<int>(within.bottom, client.bottom); ++y) {
        for (int x = std::max(within.left, 0); x < std::min<int>(within.right, client.right); ++x) {
            const std::uint32_t pixel = pixels[static_cast<std::size_t>(y * client.right + x)];
            // All three colour bytes must be below half, so black letters count and a pure red or
            // blue does not. The order of the bytes makes no difference.
            const bool dark = (pixel & 0xFF) < 0x80 && (pixel >> 8 & 0xFF) < 0x80 && (pixel >> 16 & 0xFF) < 0x80;
            if (dark && !skip.Contains(Point{x, y}))
                ink = ink.IsEmpty() ? Rect{x, y, x + 1, y + 1} : ink.Union({x, y, x + 1, y + 1});
        }
    }
    // Stays empty when nothing dark was found, which callers have to rule out before they compare
    // edges.
    return ink;
}

TEST_F(InPlaceEditor, TheTextBeingTypedLiesWhereTheShapeDrawsItAndTakesClicksThere) {
    const TextInsets wide{200, 100, 200, 100, LayoutMode::Relative};
    for (const int zoom : {100, 200}) {
        for (const TextInsets& insets : {TextInsets{}, wide}) {
            for (const HorizontalAlignment alignment :
                 {HorizontalAlignment::Left, HorizontalAlignment::Center, HorizontalAlignment::Right}) {
                SCOPED_TRACE(testing::Message()
                             << zoom << " %, inset " << insets.left << ", alignment " << static_cast<int>(alignment));
                view->SetZoomPercent(zoom);
                shape->GetTextAreas()->SetInsets(insets);
                // The editor works on this same text object, so the caret checks further down can
                // read the position here.
                CRichText& text = *shape->GetTextArea(0);
                text.SetFlags(WithAlignment(text.GetFlags(), alignment));
                shape->SetText(0, "Ab", true);
                // The insets and the alignment were set directly, so the lines are laid out again
                // before anything is drawn or opened.
                shape->GetTextAreas()->UpdateTextLayout(*shape);
                view->Invalidate();

                CRichTextEditor& opened = OpenEditor(*shape);
                // Drops the selection, whose colours would upset the search for dark letters, and
                // puts the caret after the "b".
                test::SendKey(opened.GetSafeHwnd(), VK_END);
                Pump();
                const Rect placed = view->ScreenToClient(opened.GetWindowRect());
                // The caret is given in the editor's own pixels; adding the editor's corner turns
                // it into the view's, which are also the frame's, since the view fills it from its
                // corner.
                const Rect caret = opened.GetCaretRect().Translated(placed.TopLeft());
                // The letters' rows, away from the shape's outline.
                const Rect inside = view->LogicalToClient(shape->GetBounds()).Normalized().Inflated(-3);
                const Rect band{inside.left, caret.top, inside.right, caret.bottom};
                ::RedrawWindow(frame.GetSafeHwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
                // Leaves out the caret and a pixel around it, because a caret that is showing is
                // as dark as a letter.
                const Rect typed = FindInk(frame.GetSafeHwnd(), band, caret.Inflated(1));
                const bool pictured = insets == wide;
                const std::string picture =
                    "text_edit_place_" + std::to_string(static_cast<int>(alignment)) + "_" + std::to_string(zoom);
                if (pictured)
                    test::TakeScreenshot(frame.GetSafeHwnd(), picture + "_typed");

                EndTextEdit();
                // Without this the marks of the selected shape could be drawn and counted as ink.
                chart.GetSelection().RemoveAll();
                Pump();
                ::RedrawWindow(frame.GetSafeHwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
                // Searches the same band as for the typed text. The caret is gone, so nothing has
                // to be skipped.
                const Rect drawn = FindInk(frame.GetSafeHwnd(), band);
                if (pictured)
                    test::TakeScreenshot(frame.GetSafeHwnd(), picture + "_drawn");
                // An empty rectangle has no edges to compare, and a text that was not drawn at all
                // must not pass.
                ASSERT_FALSE(drawn.IsEmpty());
                EXPECT_NEAR(typed.left, drawn.left, 1) << "the letters stay where they were typed";
                // One pixel more than on the left, as the strip left out around the caret may cut
                // into the last letter.
                EXPECT_NEAR(typed.right, drawn.right, 2);
                EXPECT_NEAR(caret.left, drawn.right, 3) << "the caret stands after the last letter";

                // A press at the drawn letters' left edge puts the caret before the first, and one at their right
                // edge after the last.
                const HWND window = OpenEditor(*shape).GetSafeHwnd();
                // One pixel inside each edge of the drawn letters: the left one means position 0,
                // the right one 2, the length of "Ab".
                for (const auto& [x, position] : {std::pair{drawn.left + 1, 0}, std::pair{drawn.right - 1, 2}}) {
                    // Turns a point of the view into one of the editor. The corner is from the
                    // first opening and still holds, because the text, the zoom and the shape are
                    // unchanged.
                    const Point point = Point{x, (drawn.top + drawn.bottom) / 2} - placed.TopLeft();
                    test::SendMouse(window, WM_LBUTTONDOWN, point, MK_LBUTTON);
                    test::SendMouse(window, WM_LBUTTONUP, point);
                    EXPECT_EQ(text.GetInsertionPosition(), position) << "a press at " << x;
                }
                // Closes the edit and clears the selection, so that the next case starts as this
                // one did.
                EndTextEdit();
                chart.GetSelection().RemoveAll();
                Pump();
            }
        }
    }
}

TEST_F(InPlaceEditor, ScreenshotsOfEditingInAShapeAt100And200Percent) {
    CRichTextEditor& opened = OpenEditor(*shape);
    const HWND window = opened.GetSafeHwnd();
    // Drops the selection of the whole text, so the typing is added to it: "Check stock levels".
    test::SendKey(window, VK_END);
    test::TypeText(window, " levels");
    input.Press(VK_SHIFT);
    // Six steps back select "levels" and leave the space before it out, so the pictures show a
    // selection as well as plain text.
    for (int step = 0; step < 6; ++step)
        test::SendKey(window, VK_LEFT);
    input.Release(VK_SHIFT);
    // The picture is not compared with another one; only an empty result of the screenshot fails
    // here.
    EXPECT_FALSE(test::TakeScreenshot(frame.GetSafeHwnd(), "text_edit_100").empty());
    view->SetZoomPercent(200);
    Pump();
    EXPECT_FALSE(test::TakeScreenshot(frame.GetSafeHwnd(), "text_edit_200").empty());
}

}  // namespace
}  // namespace ledgrove
