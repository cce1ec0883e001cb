// The Format Font sheet and its pages on shapes' texts, through their real controls: what reaches the text, how many
// undo steps OK and Apply make, and the pages' own rules.
#include <gmock/gmock.h>

#include "core/editing/commands/command_ids.h"
#include "core/editing/format/text_format_target.h"
#include "core/model/selection/selection.h"
#include "core/text/editing/formatter.h"
#include "core/text/fonts/font_desc.h"
#include "core/text/fonts/screen_font_list.h"
#include "core/text/model/rich_text.h"
#include "platform/framework/application.h"
#include "resources/font_ids.h"
#include "support/core/chart_test.h"
#include "support/dialog_driver.h"
#include "support/windows.h"
#include "ui/commands/chart_window_cmd_target.h"
#include "ui/dialogs/font/bullet_page.h"
#include "ui/dialogs/font/font_sheet.h"

namespace ledgrove {
namespace {

using test::DialogAtHand;
using test::DialogDriver;
using testing::ElementsAre;

// Runs the real modal sheet over two shapes, of which `a` is selected at the start. A test queues
// its answer with the driver, calls RunSheet, which returns when the answer has closed the sheet,
// and then looks at the texts and the undo steps.
class FontSheet : public ChartTest {
protected:
    FontSheet() {
        test::UseOwnDesktop();
        main.CreateEx(0, "Static", "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 700, 500}, nullptr, 0);
        app.SetMainWnd(&main);
        Select({&a});
    }
    // The application lets go of the main window here because `main` is destroyed before `app`.
    ~FontSheet() override { app.SetMainWnd(nullptr); }

    // Clears the selection first, so the sheet's target is exactly the objects given and nothing
    // left from an earlier step.
    void Select(std::initializer_list<CDiagramObject*> objects) {
        chart.GetSelection().DeselectAll();
        for (CDiagramObject* object : objects)
            chart.GetSelection().Add(*object);
    }
    // Gives a reference to the font of the first character. A test that needs the old values after
    // an edit has to copy them first.
    static const CFontDesc& FontOf(const CShape& shape) {
        const CRichText& text = *shape.GetTextArea(0);
        return text.GetFormatFontDesc(text.GetFormatAt(0));
    }
    static const CRTParagraph& ParagraphOf(const CShape& shape) { return shape.GetTextArea(0)->GetParagraphs()[0]; }
    static int PageCount(const DialogAtHand& sheet) {
        return TabCtrl_GetItemCount(PropSheet_GetTabControl(sheet.GetHwnd()));
    }
    static int CurrentPage(const DialogAtHand& sheet) {
        return TabCtrl_GetCurSel(PropSheet_GetTabControl(sheet.GetHwnd()));
    }
    /// The steps that can be undone, counted by undoing them all and redoing them again; `a` is selected again.
    int CountUndoSteps() {
        // Undo returns false when no step is left, which ends the count. Adding the shapes may
        // already have left steps, so callers compare with a count taken earlier instead of
        // expecting a fixed number.
        int count = 0;
        while (Undo())
            ++count;
        // Exactly as many steps are redone as were undone, so the chart ends in the state it had
        // before the count and a following Undo takes back the newest step.
        for (int step = 0; step < count; ++step)
            EXPECT_TRUE(Redo());
        // The sheet works on the selection, so it is set again for the next run. A test that had
        // selected `b` as well must select it anew.
        Select({&a});
        return count;
    }
    // Makes a new target for each run, so the sheet starts from the current selection and texts.
    // Leaving out the alignment page moves the bullets page from index 2 to index 1, and
    // `firstPage` counts the pages that are really there.
    INT_PTR RunSheet(int firstPage = 0, bool alignment = true, bool bullets = true) {
        CTextFormatTarget target{chart, true};
        return DoFormatFontSheet(target, firstPage, alignment, bullets);
    }

    CWinApp app{"", "test.ini"};
    CWnd main;
    DialogDriver driver;
    CShape& a = AddShapeAt(0, 0, "Alpha");
    CShape& b = AddShapeAt(1, 0, "Beta");
};

TEST_F(FontSheet, TheFontBulletsAndSpacingOfAShapeChangeInOneStep) {
    // A copy, since the sheet changes the font this is compared with afterwards.
    const CFontDesc before = FontOf(a);
    const int steps = CountUndoSteps();
    // Edits the first and third pages and passes through the second before a single OK, so the
    // step count below shows that the pages write together and not one by one.
    driver.Expect(0, [&](DialogAtHand& sheet) {
        EXPECT_EQ(sheet.GetTitle(), "Font");
        EXPECT_EQ(PageCount(sheet), 3);
        EXPECT_EQ(sheet.GetItemText(IDC_FONT_FACE), before.face);
        sheet.SetText(IDC_FONT_SIZE, "14");
        sheet.Press(IDC_FONT_BOLD);
        test::PumpMessages();
        test::TakeScreenshot(sheet.GetHwnd(), "font_sheet_font_page");
        sheet.SelectPage(1);
        test::PumpMessages();
        test::TakeScreenshot(sheet.GetHwnd(), "font_sheet_alignment_page");
        sheet.SelectPage(2);
        sheet.Select(IDC_BULLET_PICKER, 1);
        // A bullet raises the indent to one level.
        EXPECT_EQ(sheet.GetItemText(IDC_BULLET_INDENT), "1");
        // Item 0 of the unit list is lines. The unit is chosen before the value is typed, so that
        // 1.15 is read as lines and not as points.
        sheet.Select(IDC_SPACING_UNIT, 0);
        sheet.SetText(IDC_SPACING_VALUE, "1.15");
        test::PumpMessages();
        test::TakeScreenshot(sheet.GetHwnd(), "font_sheet_bullets_page");
        sheet.PressSheetButton(PSBTN_OK);
    });
    EXPECT_EQ(RunSheet(), IDOK);
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_EQ(FontOf(a).size, PointsToSize(14));
    EXPECT_TRUE(FontOf(a).style.Has(FontEffect::Bold));
    EXPECT_EQ(FontOf(a).face, before.face);
    EXPECT_EQ(ParagraphOf(a).bulletChar, 0x9F);
    // 1.15 lines is stored as 115 hundredths, not truncated to 114.
    EXPECT_EQ(ParagraphOf(a).spacing.value, 115);
    // `b` was not selected, so the sheet must leave it alone.
    EXPECT_EQ(FontOf(b).size, before.size);

    // One step more than before, though a size, a style, a bullet and a spacing changed. The count
    // redoes everything, so the Undo that follows takes back the sheet's step.
    EXPECT_EQ(CountUndoSteps(), steps + 1);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(FontOf(a).size, before.size);
    EXPECT_FALSE(FontOf(a).style.Has(FontEffect::Bold));
    EXPECT_FALSE(ParagraphOf(a).HasBullet());
    ASSERT_TRUE(Redo());
    EXPECT_EQ(FontOf(a).size, PointsToSize(14));
    EXPECT_TRUE(ParagraphOf(a).HasBullet());
}

TEST_F(FontSheet, TheBulletsPageAlignsAndBulletsTheSamplesOwnParagraphs) {
    CRichText& text = *a.GetTextArea(0);
    // The carriage return parts the text into two paragraphs. Only the first then gets a bullet,
    // so the sample has one of each kind to tell apart.
    text.SetText("Listed\rPlain");
    ASSERT_GE(text.GetParagraphs().GetCount(), 2);
    ASSERT_TRUE(text.SetBullets(0));
    // These two helpers take the text as a parameter, so the same reading serves both the shape's
    // text and the sample's.
    const auto alignments = [](const CRichText& of) {
        return std::vector{of.GetParagraphs()[0].alignment, of.GetParagraphs()[1].alignment};
    };
    const auto bullets = [](const CRichText& of) {
        return std::vector{of.GetParagraphs()[0].HasBullet(), of.GetParagraphs()[1].HasBullet()};
    };
    const std::vector<HorizontalAlignment> before = alignments(text);
    driver.Expect(0, [&](DialogAtHand& sheet) {
        sheet.SelectPage(2);
        test::PumpMessages();
        // The sample's text is a separate object from the shape's. It is fetched while the sheet
        // is open, after the page has been shown and its messages handled.
        const CRichText* sample = GetFontSample();
        ASSERT_NE(sample, nullptr);
        EXPECT_THAT(bullets(*sample), ElementsAre(true, false));
        // Right alignment leaves the bulleted paragraph at the left, and stays through the repaints.
        sheet.Select(IDC_PARAGRAPH_ALIGN, 2);
        // Handling the messages lets the sample repaint; if a repaint set the paragraphs back to
        // the shape's own values, the next check would fail.
        test::PumpMessages();
        EXPECT_THAT(alignments(*sample), ElementsAre(HorizontalAlignment::Left, HorizontalAlignment::Right));
        sheet.Select(IDC_PARAGRAPH_ALIGN, 1);
        test::PumpMessages();
        EXPECT_THAT(alignments(*sample), ElementsAre(HorizontalAlignment::Left, HorizontalAlignment::Center));
        // A bullet goes on every paragraph, none takes them all off; the alignment is kept meanwhile.
        sheet.Select(IDC_BULLET_PICKER, 2);
        test::PumpMessages();
        EXPECT_THAT(bullets(*sample), ElementsAre(true, true));
        EXPECT_EQ(sample->GetParagraphs()[1].bulletChar, BulletIndexToChar(2));
        sheet.Select(IDC_BULLET_PICKER, 0);
        test::PumpMessages();
        EXPECT_THAT(bullets(*sample), ElementsAre(false, false));
        // The second paragraph was centred before the bullets came and went, and must still be
        // centred without them.
        EXPECT_EQ(sample->GetParagraphs()[1].alignment, HorizontalAlignment::Center);
        sheet.PressSheetButton(PSBTN_CANCEL);
    });
    // Everything above was done to the sample alone, so after Cancel the shape's text must still
    // have its first alignments and its one bullet.
    EXPECT_EQ(RunSheet(), IDCANCEL);
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_EQ(alignments(text), before) << "only the sample changed";
    EXPECT_THAT(bullets(text), ElementsAre(true, false));
}

TEST_F(FontSheet, OnlyAPressThatChangedSomethingIsAStep) {
    const int steps = CountUndoSteps();
    // Looked at and confirmed: nothing.
    driver.Expect(0, [&](DialogAtHand& sheet) {
        // Goes through all three pages without touching a control, because a page that was shown
        // takes part in OK and must then find nothing to write.
        sheet.SelectPage(1);
        sheet.SelectPage(2);
        sheet.SelectPage(0);
        sheet.PressSheetButton(PSBTN_OK);
    });
    EXPECT_EQ(RunSheet(), IDOK);
    EXPECT_EQ(CountUndoSteps(), steps);

    // Apply after a change, Apply again without one, then another change with OK: two steps.
    driver.Expect(0, [&](DialogAtHand& sheet) {
        sheet.SetText(IDC_FONT_SIZE, "20");
        sheet.PressSheetButton(PSBTN_APPLYNOW);
        // Read while the sheet is still open: Apply writes to the text at once and does not wait
        // for OK.
        EXPECT_EQ(FontOf(a).size, PointsToSize(20));
        sheet.PressSheetButton(PSBTN_APPLYNOW);
        sheet.Press(IDC_FONT_ITALIC);
        sheet.PressSheetButton(PSBTN_OK);
    });
    EXPECT_EQ(RunSheet(), IDOK);
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_TRUE(FontOf(a).style.Has(FontEffect::Italic));
    // The size from the first Apply and the italic from OK make two steps; the Apply between them
    // had nothing new and made none.
    EXPECT_EQ(CountUndoSteps(), steps + 2);

    // Cancel keeps what Apply gave, and adds nothing more.
    driver.Expect(0, [&](DialogAtHand& sheet) {
        sheet.SetText(IDC_FONT_SIZE, "9");
        sheet.PressSheetButton(PSBTN_APPLYNOW);
        // Pressed after the last Apply, so it has not reached the text when Cancel drops it.
        sheet.Press(IDC_FONT_UNDERLINE);
        sheet.PressSheetButton(PSBTN_CANCEL);
    });
    EXPECT_EQ(RunSheet(), IDCANCEL);
    EXPECT_EQ(FontOf(a).size, PointsToSize(9));
    EXPECT_FALSE(FontOf(a).style.Has(FontEffect::Underline));
    // Counted from the start of the test: two steps from the run before and one from the Apply of
    // size 9.
    EXPECT_EQ(CountUndoSteps(), steps + 3);
}

TEST_F(FontSheet, TextsOfDifferentFacesKeepThemWhenOnlyTheSizeChanges) {
    const auto fonts = GetScreenFonts().GetFonts();
    ASSERT_GE(fonts.size(), 2U);
    // The names are copied, so the later checks compare with the faces as they were at the start.
    const std::string faces[] = {fonts[0].face, fonts[1].face};
    for (int index = 0; index < 2; ++index) {
        // Only the face name is set in this style, so the two texts come to differ in their face
        // alone.
        CFontStyle face;
        face.faceName = faces[index];
        CRTFormatter{*(index == 0 ? a : b).GetTextArea(0)}.ApplyFontStyle(face);
    }
    Select({&a, &b});
    driver.Expect(0, [&](DialogAtHand& sheet) {
        // Two faces have no common name to show, so the box is empty. Left empty, it must not be
        // written back, or both texts would lose their own face when the size is applied.
        EXPECT_EQ(sheet.GetItemText(IDC_FONT_FACE), "");
        sheet.SetText(IDC_FONT_SIZE, "18");
        sheet.PressSheetButton(PSBTN_OK);
    });
    EXPECT_EQ(RunSheet(), IDOK);
    EXPECT_EQ(FontOf(a).face, faces[0]);
    EXPECT_EQ(FontOf(b).face, faces[1]);
    EXPECT_EQ(FontOf(a).size, PointsToSize(18));
    EXPECT_EQ(FontOf(b).size, PointsToSize(18));
}

TEST_F(FontSheet, WithoutTheAlignmentPageTheSecondIndexIsTheBulletsPageAndABadSizeIsRefused) {
    const int size = FontOf(a).size;
    std::string prompt;
    driver.Expect(0, [&](DialogAtHand& sheet) {
        EXPECT_EQ(PageCount(sheet), 2);
        // The sheet was opened at index 1, which is the bullets page here because the alignment
        // page is left out.
        EXPECT_EQ(CurrentPage(sheet), 1);
        EXPECT_NE(sheet.GetItem(IDC_BULLET_PICKER), nullptr);
        // Typing into the indent does nothing: only its arrows change it.
        ::SendMessageA(sheet.GetItem(IDC_BULLET_INDENT), WM_CHAR, '7', 0);
        EXPECT_NE(sheet.GetItemText(IDC_BULLET_INDENT), "7");
        sheet.SelectPage(0);
        // The largest size taken is 72, so 99 is refused when OK is pressed.
        sheet.SetText(IDC_FONT_SIZE, "99");
        // Queued before the press, since the message box is modal and comes up while OK is still
        // being handled.
        driver.ExpectMessageBox(IDOK, &prompt);
        sheet.PressSheetButton(PSBTN_OK);
        // The refused OK leaves the sheet open, which is why a Cancel is still needed to end it.
        EXPECT_TRUE(::IsWindow(sheet.GetHwnd()));
        sheet.PressSheetButton(PSBTN_CANCEL);
    });
    EXPECT_EQ(RunSheet(1, false, true), IDCANCEL);
    EXPECT_TRUE(driver.AllAnswered());
    // The message tells the user the limit, so its text must contain 72.
    EXPECT_NE(prompt.find("72"), std::string::npos);
    EXPECT_EQ(FontOf(a).size, size);
}

TEST_F(FontSheet, TheChartsFontCommandsOpenTheSheetAtTheirPages) {
    for (const auto& [command, page] : {std::pair{cmd::kFont, 0}, std::pair{cmd::kFormatParagraph, 1}}) {
        // The page number is copied into the answer under its own name, since a structured binding
        // could not be captured directly before C++20.
        driver.Expect(0, [&, page = page](DialogAtHand& sheet) {
            EXPECT_EQ(PageCount(sheet), 3);
            EXPECT_EQ(CurrentPage(sheet), page);
            sheet.PressSheetButton(PSBTN_CANCEL);
        });
        // The command runs the modal sheet, so it returns after the answer has closed it and the
        // driver can be asked at once.
        CChartWindowCmdTarget{chart}.OnCmdMsg(CommandMessage::Execute(command));
        EXPECT_TRUE(driver.AllAnswered());
    }
    // With nothing selected the default text style changes, on its font page alone.
    chart.GetSelection().DeselectAll();
    driver.Expect(0, [&](DialogAtHand& sheet) {
        EXPECT_EQ(sheet.GetTitle(), "Default Font");
        EXPECT_EQ(PageCount(sheet), 1);
        sheet.SetText(IDC_FONT_SIZE, "16");
        sheet.PressSheetButton(PSBTN_OK);
    });
    CChartWindowCmdTarget{chart}.OnCmdMsg(CommandMessage::Execute(cmd::kFont));
    EXPECT_TRUE(driver.AllAnswered());
    // With no shape selected the size lands in the chart's default style for shapes, which is read
    // here directly.
    EXPECT_EQ(chart.GetDefaultFontStyle(DefaultFont::Shape).size, PointsToSize(16));
}

TEST(BulletPage, SpacingConvertsBetweenLinesAndPointsWithTheTallestLine) {
    // 1.15 lines of 200 units is 230 units, 11.5 points, rounded to 12; 12 points is 240 units, 1.2 lines.
    EXPECT_DOUBLE_EQ(CBulletParagraphPage::ToPoints(1.15, 200), 12.0);
    EXPECT_DOUBLE_EQ(CBulletParagraphPage::ToLines(12.0, 200), 1.2);
    // What comes out too small to read falls back on one line or ten points.
    EXPECT_DOUBLE_EQ(CBulletParagraphPage::ToLines(0.0, 200), 1.0);
    // 0.001 lines of 200 units is 0.2 units, or 0.01 points, which rounds to 0 and therefore gives
    // the ten points.
    EXPECT_DOUBLE_EQ(CBulletParagraphPage::ToPoints(0.001, 200), 10.0);
}

}  // namespace
}  // namespace ledgrove
