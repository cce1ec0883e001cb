// The framed box of a dialog around a text being typed, and the note window's print job.
#include "editor_fixture.h"

#include "core/text/editing/text_edit.h"
#include "core/text/fonts/font_desc.h"
#include "core/text/model/rich_text.h"
#include "support/dialog_driver.h"

#include <winspool.h>
#include "ui/text/note_print_job.h"
#include "ui/text/rich_text_container.h"

namespace ledgrove {
namespace {

/// A dialog's stand-in: it holds the box and keeps the commands that reach it.
class BoxParent final : public CWnd {
public:
    // The low word of wParam is the command's identifier; the notification code in the high word
    // is dropped. Returning true reports the command as handled, so it goes no further than this
    // list.
    bool OnCommand(WPARAM wParam, LPARAM) override {
        commands.push_back(LOWORD(wParam));
        return true;
    }
    std::vector<WORD> commands;
};

class TextBoxTest : public ChartTest {
protected:
    // The order matters: the box's window class must be registered before CreateWindowExA can find
    // it by name, and the parent must exist before a child is made in it.
    TextBoxTest() {
        test::UseOwnDesktop();
        EXPECT_TRUE(RegisterRichTextContainer());
        EXPECT_TRUE(parent.CreateEx(0, CWnd::RegisterWindowClass(0), "Header", WS_POPUP | WS_VISIBLE, {0, 0, 400, 300},
                                    nullptr, 0));
        boxWindow = ::CreateWindowExA(0, CRichTextContainer::kClassName, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 10, 10,
                                      200, 80, parent.GetSafeHwnd(), nullptr, nullptr, nullptr);
        // The cast gives null if the handle does not lead to a container object, which is why the
        // tests that use the box assert it first.
        box = dynamic_cast<CRichTextContainer*>(CWnd::FromHandle(boxWindow));
    }
    // Windows destroys child windows along with their parent, so the box needs no call of its own.
    ~TextBoxTest() override { parent.DestroyWindow(); }

    /// Six lines in a box that shows about three of them.
    std::unique_ptr<CRichText> MakeLines() {
        // At 10 points a line takes somewhat more than 10/72 of an inch, so the half inch (36
        // points) given below holds about three.
        const CFontDesc font{.face = "Arial", .size = PointsToSize(10), .rotation = 0, .vertical = 0};
        auto text = CRichText::Create(TextFlags{TextFlag::Left} | TextFlag::Top | TextFlag::MayScroll,
                                      document.GetFontTable(), {2 * kUnitsPerInch, kUnitsPerInch / 2}, font, 0);
        text->InsertAt(0, "one\rtwo\rthree\rfour\rfive\rsix");
        text->MoveCaret(0);
        return text;
    }

    SCROLLINFO ScrollInfo() const {
        // GetScrollInfo needs cbSize filled in beforehand; SIF_ALL asks for range, page and
        // position together.
        SCROLLINFO info{.cbSize = sizeof(SCROLLINFO), .fMask = SIF_ALL};
        ::GetScrollInfo(boxWindow, SB_VERT, &info);
        return info;
    }

    BoxParent parent;
    HWND boxWindow = nullptr;
    CRichTextContainer* box = nullptr;
};

TEST_F(TextBoxTest, ABoxWithoutTextShowsADisabledBarAndIgnoresScrolling) {
    ASSERT_NE(box, nullptr) << "the box has its object from its first message";
    // The size message makes the box work out its bar without a text; a range ending at 0 leaves
    // the line-down below nowhere to go.
    box->SendMessage(WM_SIZE);
    EXPECT_EQ(ScrollInfo().nMax, 0);
    box->SendMessage(WM_VSCROLL, SB_LINEDOWN);
    EXPECT_EQ(ScrollInfo().nPos, 0);
    EXPECT_FALSE(test::TakeScreenshot(parent.GetSafeHwnd(), "text_box_empty").empty());
}

TEST_F(TextBoxTest, TheBarScrollsTheTextALineAtATimeAndItsThumbBringsALineToTheTop) {
    ASSERT_NE(box, nullptr);
    const std::unique_ptr<CRichText> text = MakeLines();
    box->SetText(text.get());
    const CRTLineTable& lines = text->GetLines();
    // The bar runs in the text's own units and not in line numbers: its maximum is the bottom of
    // the sixth line, index 5.
    EXPECT_EQ(ScrollInfo().nMax, lines[5].Bottom());
    // The text must be higher than its frame, or the steps below would have nothing to scroll.
    ASSERT_GT(text->GetTextHeight(), text->GetHeight()) << lines.GetCount();
    box->SendMessage(WM_VSCROLL, SB_PAGEDOWN);
    EXPECT_EQ(text->GetFirstVisibleLine(), 1) << "a page is a line";
    box->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, lines[4].top + 1));
    EXPECT_EQ(text->GetFirstVisibleLine(), 4);
    box->SendMessage(WM_VSCROLL, SB_TOP);
    EXPECT_EQ(text->GetFirstVisibleLine(), 0);
}

TEST_F(TextBoxTest, EscapeInTheTextCancelsTheDialog) {
    ASSERT_NE(box, nullptr);
    const std::unique_ptr<CRichText> text = MakeLines();
    box->SetText(text.get());
    CRichTextEditor editor;
    // The editor is a child of the box and not of the dialog, so Escape has to be passed up
    // through the box to reach the parent. The last argument is the scale in pixels per text unit.
    ASSERT_TRUE(editor.Create(*text, box->GetClientRect().Inflated(-4), ::GetSysColor(COLOR_WINDOW), boxWindow, 1,
                              96.0 / kUnitsPerInch));
    test::SendKey(editor.GetSafeHwnd(), VK_ESCAPE);
    test::PumpMessages();
    // Comparing the whole list also catches a second cancel or a stray command.
    EXPECT_EQ(parent.commands, std::vector<WORD>{IDCANCEL});
    EXPECT_FALSE(test::TakeScreenshot(parent.GetSafeHwnd(), "text_box").empty());
}

TEST_F(TextBoxTest, TheHolderHearsOfTheSelectionAndTheCaretWithOneCaretNoticeWaitingAtMost) {
    const std::unique_ptr<CRichText> text = MakeLines();
    CRichTextEditor editor;
    ASSERT_TRUE(editor.Create(*text, {0, 0, 100, 40}, kWhite, parent.GetSafeHwnd(), 1, 0.05));
    // Counts and removes the waiting messages of one number only, so each call starts from what
    // arrived since the last one. PeekMessage returns posted messages, not sent ones, so this
    // works only for notices that are posted.
    const auto take = [&](UINT notice) {
        int taken = 0;
        for (MSG message{}; ::PeekMessageA(&message, parent.GetSafeHwnd(), notice, notice, PM_REMOVE);)
            ++taken;
        return taken;
    };
    test::FakeInput input;
    // With Shift held, End selects "one" as 0 to 3, and the two Left keys shrink that to 0 to 2
    // and then 0 to 1. That makes three selection notices, while the three caret moves share the
    // one still waiting in the queue.
    input.Press(VK_SHIFT);
    test::SendKey(editor.GetSafeHwnd(), VK_END);
    test::SendKey(editor.GetSafeHwnd(), VK_LEFT);
    test::SendKey(editor.GetSafeHwnd(), VK_LEFT);
    input.Release(VK_SHIFT);
    ASSERT_EQ(text->GetSelection(), (TextRange{0, 1}));
    EXPECT_EQ(take(editor_notices::kCaretMoved), 1);
    EXPECT_EQ(take(editor_notices::kSelectionChanged), 3);
    test::SendKey(editor.GetSafeHwnd(), VK_HOME);
    EXPECT_EQ(take(editor_notices::kCaretMoved), 1) << "the next move after the holder took the notice";
}

TEST_F(TextBoxTest, AnEditorInTheMinimumHeightModeIsALittleHigherThanItsLinesButNeverLowerThanTheLeast) {
    const CFontDesc font{.face = "Arial", .size = PointsToSize(10), .rotation = 0, .vertical = 0};
    auto text = CRichText::Create(TextFlags{TextFlag::Left} | TextFlag::Bottom | TextFlag::MinimumHeight,
                                  document.GetFontTable(), {2 * kUnitsPerInch, kUnitsPerInch}, font, 0);
    // One inch at 96 pixels is the 96-pixel height of the rectangle given to Create, from 20 to
    // 116.
    text->SetMinimumEditorHeight(kUnitsPerInch);
    text->InsertAt(0, "one");
    constexpr double kScale = 96.0 / kUnitsPerInch;
    CRichTextEditor editor;
    ASSERT_TRUE(editor.Create(*text, {10, 20, 202, 116}, kWhite, parent.GetSafeHwnd(), 1, kScale));
    // GetWindowRect answers in screen coordinates. Mapping the rectangle as two points brings it
    // into the parent's client area, where the rectangle given to Create is measured.
    const auto place = [&] {
        RECT rect{};
        ::GetWindowRect(editor.GetSafeHwnd(), &rect);
        ::MapWindowPoints(nullptr, parent.GetSafeHwnd(), reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    };
    EXPECT_EQ(place().top, 20);
    EXPECT_EQ(place().bottom, 116) << "one line keeps the least height";

    // Eight passes add eight lines to the first, enough to outgrow the least height; the assertion
    // after the loop makes sure of it.
    for (int line = 0; line < 8; ++line) {
        test::SendKey(editor.GetSafeHwnd(), VK_RETURN);
        test::TypeText(editor.GetSafeHwnd(), "x");
    }
    // The extra height is 11/320 of an inch, rounded to the nearest unit by adding half the
    // divisor. With 100 units to the inch it would be (1100 + 160) / 320 = 3.
    const int spare = (11 * kUnitsPerInch + 160) / 320;
    ASSERT_GT(text->GetTextHeight(), kUnitsPerInch);
    EXPECT_EQ(text->GetHeight(), text->GetTextHeight() + spare);
    EXPECT_EQ(place().top, 20) << "the top stays whatever the vertical alignment";
    // The window height is rounded up, so a fraction of a pixel at the bottom still gets a whole
    // one.
    EXPECT_EQ(place().bottom - place().top, static_cast<int>(std::ceil(text->GetHeight() * kScale)));
    EXPECT_EQ(text->GetFirstVisibleLine(), 0) << "no line is scrolled away";

    // Deleting everything after "one" leaves a single line, so the editor must shrink again, but
    // only back to the least height.
    text->SetSelection(3, text->GetCharCount());
    test::SendKey(editor.GetSafeHwnd(), VK_DELETE);
    EXPECT_EQ(text->GetHeight(), kUnitsPerInch);
    EXPECT_EQ(place().bottom, 116);
}

TEST_F(TextBoxTest, EachEditorThatTakesTheFocusIsStampedLaterThanTheOnesBefore) {
    // The texts are declared before the editors and so are destroyed after them; each editor is
    // created on a reference to its text.
    const std::unique_ptr<CRichText> left = MakeLines();
    const std::unique_ptr<CRichText> right = MakeLines();
    CRichTextEditor first;
    CRichTextEditor second;
    ASSERT_TRUE(first.Create(*left, {0, 0, 100, 40}, kWhite, parent.GetSafeHwnd(), 1, 0.05));
    ASSERT_TRUE(second.Create(*right, {0, 50, 100, 90}, kWhite, parent.GetSafeHwnd(), 2, 0.05));
    // Nothing has called SetFocus yet, so creating an editor must itself give it a later stamp.
    EXPECT_GT(CRichTextEditor::GetFocusStamp(second.GetSafeHwnd()),
              CRichTextEditor::GetFocusStamp(first.GetSafeHwnd()));
    first.SetFocus();
    EXPECT_GT(CRichTextEditor::GetFocusStamp(first.GetSafeHwnd()),
              CRichTextEditor::GetFocusStamp(second.GetSafeHwnd()));
    EXPECT_EQ(GetFocusedRichText(), left.get());
    EXPECT_EQ(CRichTextEditor::GetFocusStamp(parent.GetSafeHwnd()), 0) << "no editor";
}

TEST(NotePrintJob, CancelledItHoldsNothingAndChosenItHoldsThePrintersSettings) {
    test::UseOwnDesktop();
    {
        CNotePrintJob job;
        test::DialogDriver driver;
        // The answer is set up before the call below, which does not return until the dialog is
        // closed.
        driver.Expect(0, [](test::DialogAtHand& dialog) { dialog.Press(IDCANCEL); });
        EXPECT_EQ(job.ShowPrintDialog(0, nullptr), 0);
        EXPECT_TRUE(driver.AllAnswered());
        ASSERT_TRUE(job.GetDialog().has_value());
        // The caller passed no flags, so the job adds this one itself. The dialog's data stays
        // readable after a cancel, but there is no device context.
        EXPECT_TRUE(job.GetDialog()->Flags & PD_USEDEVMODECOPIESANDCOLLATE);
        EXPECT_EQ(job.GetPrinterDC(), nullptr);
    }
    char printer[256]{};
    DWORD size = sizeof printer;
    if (!::GetDefaultPrinterA(printer, &size))
        return;  // Without a printer the dialog cannot answer OK.
    CNotePrintJob job;
    test::DialogDriver driver;
    driver.Expect(0, [](test::DialogAtHand& dialog) { dialog.Press(IDOK); });
    EXPECT_EQ(job.ShowPrintDialog(PD_RETURNDC, nullptr), IDOK);
    EXPECT_NE(job.GetDevMode(), nullptr);
    EXPECT_NE(job.GetDevNames(), nullptr);
}

}  // namespace
}  // namespace ledgrove
