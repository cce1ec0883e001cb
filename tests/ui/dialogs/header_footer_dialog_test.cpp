// The header and footer editor: typing into the three boxes, the field buttons acting on the box that had the focus
// last, OK storing the texts into the layout, Cancel leaving it, and the Page Setup page's buttons that open it.
#include <gmock/gmock.h>

#include <prsht.h>
#include <windows.h>

#include "core/data/textfields/text_field.h"
#include "core/model/page/header_footer.h"
#include "core/text/fonts/font_desc.h"
#include "core/text/model/rich_text.h"
#include "resources/font_ids.h"
#include "resources/properties_ids.h"
#include "support/core/chart_test.h"
#include "support/dialog_driver.h"
#include "support/windows.h"
#include "ui/dialogs/header_footer_dialog.h"
#include "ui/dialogs/page_setup.h"

namespace ledgrove {
namespace {

using test::DialogAtHand;
using test::DialogDriver;
namespace commands = header_footer_commands;

// Each test registers its handlers before it opens the editor, since the modal call returns only
// when the dialog has closed. The handlers work on the live windows; the checks after the call
// read what reached the chart's page layout.
class HeaderFooterEditor : public ChartTest {
protected:
    CPageLayout& Layout() { return chart.GetPageLayout(); }
    // Gives a reference into the layout, not a copy, so a text that must be compared across a
    // later edit has to be copied first.
    CRichText& Text(PageBand band, BandPart part) { return Layout().GetHeaderFooter().GetText(band, part); }

    /// The editor window inside a box of the dialog.
    static HWND Box(DialogAtHand& dialog, int id) { return ::GetWindow(dialog.GetItem(id), GW_CHILD); }
    // Setting the focus is part of the job: it also makes this the box that the next field command
    // acts on.
    static void TypeInto(DialogAtHand& dialog, int id, const std::string& text) {
        ::SetFocus(Box(dialog, id));
        test::TypeText(Box(dialog, id), text);
    }
    // Sends the command as the toolbar would, with the bar as its sender and without a mouse
    // click, so this helper does not move the focus itself. SendMessage waits for the handler, so
    // a dialog that the command opens has closed again before this returns.
    static void PressField(DialogAtHand& dialog, UINT command) {
        const HWND bar = dialog.GetItem(IDC_HEADER_FOOTER_FIELDS);
        ::SendMessageA(dialog.GetHwnd(), WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), reinterpret_cast<LPARAM>(bar));
    }
    /// The kinds and parameters of a text's fields, in order.
    static std::vector<std::pair<TextFieldKind, int>> Fields(const CRichText& text) {
        std::vector<std::pair<TextFieldKind, int>> fields;
        for (const CTextFieldRef& reference : text.GetFields()) {
            // A field of another class has no parameter to read and is listed with -1, so it still
            // counts in the comparison.
            const auto* field = dynamic_cast<const CTextField*>(reference.field.get());
            fields.emplace_back(reference.field->GetKind(), field ? field->GetParameter() : -1);
        }
        return fields;
    }

    // Selects from the caret back to the start of the line, so it takes in the whole text only
    // when called right after typing. A key message does not say whether Shift is down, so Shift
    // is faked as held until Home has been handled.
    static void SelectTyped(DialogAtHand& dialog, int id) {
        test::FakeInput input;
        input.Press(VK_SHIFT);
        ::SendMessageA(Box(dialog, id), WM_KEYDOWN, VK_HOME, 0);
        input.Release(VK_SHIFT);
    }
    // Goes through the format that applies at the character, so the answer holds for that
    // position, not for the whole text.
    static const CFontDesc& FontAt(const CRichText& text, int at) {
        return text.GetFormatFontDesc(text.GetFormatAt(at));
    }

    DialogDriver driver;
};

using FieldList = std::vector<std::pair<TextFieldKind, int>>;

TEST_F(HeaderFooterEditor, FieldsGoIntoTheBoxThatHadTheFocusLastAndOkStoresTheThreeTexts) {
    // Checked beforehand because the later claim that the untouched middle box keeps its field
    // means nothing unless there was one.
    ASSERT_THAT(Fields(Text(PageBand::Header, BandPart::Center)),
                testing::ElementsAre(testing::Pair(TextFieldKind::FileName, 0)));
    driver.Expect(IDD_HEADER_FOOTER_EDIT, [](DialogAtHand& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Header");
        ASSERT_NE(Box(dialog, IDC_HEADER_FOOTER_LEFT), nullptr);
        EXPECT_EQ(::GetFocus(), Box(dialog, IDC_HEADER_FOOTER_LEFT)) << "the left box starts with the focus";
        for (const UINT command : {commands::kSelectFont, commands::kInsertField})
            EXPECT_TRUE(::SendMessageA(dialog.GetItem(IDC_HEADER_FOOTER_FIELDS), TB_ISBUTTONENABLED, command, 0));
        TypeInto(dialog, IDC_HEADER_FOOTER_LEFT, "Draft ");
        PressField(dialog, commands::kInsertPageNumber);
        TypeInto(dialog, IDC_HEADER_FOOTER_RIGHT, "Printed ");
        // The right box has the focus now, so both fields go there, although the left box was used
        // before.
        PressField(dialog, commands::kInsertDate);
        PressField(dialog, commands::kInsertTime);
        EXPECT_FALSE(test::TakeScreenshot(dialog.GetHwnd(), "header-footer-editor").empty());
        dialog.Press(IDOK);
    });
    ASSERT_TRUE(EditHeaderFooter(nullptr, Layout(), PageBand::Header));
    EXPECT_TRUE(driver.AllAnswered());

    const CRichText& left = Text(PageBand::Header, BandPart::Left);
    // Only the start is compared, since what a field shows can follow the typed text, and a date
    // or time differs from run to run.
    EXPECT_THAT(left.GetText(), testing::StartsWith("Draft "));
    EXPECT_THAT(Fields(left), testing::ElementsAre(testing::Pair(TextFieldKind::PageNumber, 0)));
    // "Draft " has six characters, at 0 to 5, so a field inserted at the caret begins at 6.
    EXPECT_EQ(left.GetFields()[0].range.first, 6) << "at the caret, after what was typed";
    const CRichText& right = Text(PageBand::Header, BandPart::Right);
    EXPECT_THAT(right.GetText(), testing::StartsWith("Printed "));
    // Date and time are fields of the same kind, told apart by their parameter: 1 for the date and
    // 12 for the time.
    EXPECT_THAT(Fields(right), testing::ElementsAre(testing::Pair(TextFieldKind::CurrentDate, 1),
                                                    testing::Pair(TextFieldKind::CurrentDate, 12)));
    // The two ranges may touch but not overlap.
    EXPECT_LE(right.GetFields()[0].range.end, right.GetFields()[1].range.first) << "the time after the date";
    EXPECT_THAT(Fields(Text(PageBand::Header, BandPart::Center)),
                testing::ElementsAre(testing::Pair(TextFieldKind::FileName, 0)))
        << "the untouched box keeps its field";
    EXPECT_TRUE(Text(PageBand::Footer, BandPart::Left).IsEmpty()) << "the other band is not edited";
    EXPECT_GT(Layout().GetHeaderFooter().GetHeaderHeight(), 0);
}

// Two runs on the same footer: the first stores a text with OK, which the second then changes and
// gives up with Cancel.
TEST_F(HeaderFooterEditor, ASelectionBecomesTheFieldAndCancelLeavesTheLayout) {
    driver.Expect(IDD_HEADER_FOOTER_EDIT, [](DialogAtHand& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Footer");
        TypeInto(dialog, IDC_HEADER_FOOTER_CENTER, "Page x");
        // Shift+Left selects the x, which the field replaces.
        test::FakeInput input;
        input.Press(VK_SHIFT);
        ::SendMessageA(Box(dialog, IDC_HEADER_FOOTER_CENTER), WM_KEYDOWN, VK_LEFT, 0);
        input.Release(VK_SHIFT);
        PressField(dialog, commands::kInsertPageNumber);
        dialog.Press(IDOK);
    });
    ASSERT_TRUE(EditHeaderFooter(nullptr, Layout(), PageBand::Footer));
    const CRichText& centre = Text(PageBand::Footer, BandPart::Center);
    ASSERT_THAT(Fields(centre), testing::ElementsAre(testing::Pair(TextFieldKind::PageNumber, 0)));
    // The x stood at 5, after the five characters of "Page ", and the field begins exactly there.
    EXPECT_EQ(centre.GetFields()[0].range.first, 5);
    EXPECT_THAT(centre.GetText(), testing::Not(testing::HasSubstr("x")));

    // A copy is needed, because centre refers to the layout's own text and would follow any change
    // to it.
    const std::string before = centre.GetText();
    driver.Expect(IDD_HEADER_FOOTER_EDIT, [](DialogAtHand& dialog) {
        TypeInto(dialog, IDC_HEADER_FOOTER_CENTER, "changed");
        // Had the cancelled edit leaked through, the text would differ and this field would be a
        // second one beside the page number.
        PressField(dialog, commands::kInsertFileName);
        dialog.Press(IDCANCEL);
    });
    EXPECT_FALSE(EditHeaderFooter(nullptr, Layout(), PageBand::Footer));
    EXPECT_EQ(Text(PageBand::Footer, BandPart::Center).GetText(), before);
    EXPECT_EQ(Fields(Text(PageBand::Footer, BandPart::Center)).size(), 1U);
}

// The selection has to outlast a change of focus: it is made in the right box, the left box is
// typed into, and the right box is then entered again without selecting anew.
TEST_F(HeaderFooterEditor, SelectFontChangesTheSelectionOfTheBoxThatHadTheFocusAndKeepsItsAlignment) {
    driver.Expect(IDD_HEADER_FOOTER_EDIT, [](DialogAtHand& dialog) {
        TypeInto(dialog, IDC_HEADER_FOOTER_RIGHT, "Draft");
        SelectTyped(dialog, IDC_HEADER_FOOTER_RIGHT);
        TypeInto(dialog, IDC_HEADER_FOOTER_LEFT, "Plain");
        // The right box again, with its selection.
        ::SetFocus(Box(dialog, IDC_HEADER_FOOTER_RIGHT));
        // The font sheet opens and closes inside this call, answered by the second handler below,
        // so the focus check after it sees the state once the sheet has gone.
        PressField(dialog, commands::kSelectFont);
        EXPECT_EQ(::GetFocus(), Box(dialog, IDC_HEADER_FOOTER_RIGHT)) << "typing goes on where it was";
        ::SendMessageA(Box(dialog, IDC_HEADER_FOOTER_RIGHT), WM_KEYDOWN, VK_END, 0);
        // End has dropped the selection first; otherwise the typed text would replace "Draft"
        // instead of following it.
        TypeInto(dialog, IDC_HEADER_FOOTER_RIGHT, " copy");
        dialog.Press(IDOK);
    });
    // The sheet is expected under 0 rather than a template id, so its title is what tells that the
    // right one came up.
    driver.Expect(0, [](DialogAtHand& sheet) {
        EXPECT_EQ(sheet.GetTitle(), "Font of the Selected Text");
        sheet.SetText(IDC_FONT_SIZE, "18");
        sheet.Press(IDC_FONT_BOLD);
        sheet.PressSheetButton(PSBTN_OK);
    });
    ASSERT_TRUE(EditHeaderFooter(nullptr, Layout(), PageBand::Header));
    EXPECT_TRUE(driver.AllAnswered());

    const CRichText& right = Text(PageBand::Header, BandPart::Right);
    ASSERT_THAT(right.GetText(), testing::StartsWith("Draft copy"));
    // Positions 0 and 4 are the first and last letters of "Draft", so the new font is checked at
    // both ends of what was selected.
    EXPECT_TRUE(FontAt(right, 0).style.Has(FontEffect::Bold));
    EXPECT_EQ(FontAt(right, 4).size, PointsToSize(18));
    EXPECT_TRUE(TextFlags{right.GetFlags()}.Has(TextFlag::Right)) << "still at the right";
    const CRichText& left = Text(PageBand::Header, BandPart::Left);
    EXPECT_FALSE(FontAt(left, 0).style.Has(FontEffect::Bold)) << "the other box keeps its font";
    EXPECT_NE(FontAt(left, 0).size, PointsToSize(18));
}

// The three presses meet the three handlers below in turn: a field that is taken, one that is
// refused and a cancelled choice. Only the first may leave a field in the text.
TEST_F(HeaderFooterEditor, InsertFieldTakesTheFieldsThatAPageBandCanShowAndRefusesTheOthers) {
    driver.Expect(IDD_HEADER_FOOTER_EDIT, [](DialogAtHand& dialog) {
        TypeInto(dialog, IDC_HEADER_FOOTER_LEFT, "Saved ");
        PressField(dialog, commands::kInsertField);
        PressField(dialog, commands::kInsertField);
        PressField(dialog, commands::kInsertField);
        dialog.Press(IDOK);
    });
    driver.Expect(IDD_INSERT_FIELD, [](DialogAtHand& dialog) {
        dialog.SelectTreeItem(IDC_INSERT_FIELD_TREE, "Date Last Saved");
        dialog.Press(IDOK);
    });
    // A shape's number has no shape to count in a band.
    driver.Expect(IDD_INSERT_FIELD, [](DialogAtHand& dialog) {
        dialog.SelectTreeItem(IDC_INSERT_FIELD_TREE, "Shape Number");
        dialog.Press(IDOK);
    });
    driver.Expect(IDD_INSERT_FIELD, [](DialogAtHand& dialog) { dialog.Press(IDCANCEL); });
    ASSERT_TRUE(EditHeaderFooter(nullptr, Layout(), PageBand::Header));
    // Confirms that the refused field did not end the editor: the third choice was still offered
    // and answered.
    EXPECT_TRUE(driver.AllAnswered());

    const CRichText& left = Text(PageBand::Header, BandPart::Left);
    ASSERT_THAT(Fields(left), testing::ElementsAre(testing::Pair(TextFieldKind::SaveDate, 0)));
    EXPECT_EQ(left.GetFields()[0].range.first, 6) << "at the caret";
    EXPECT_THAT(Layout().GetHeaderFooter().GetPlainText(PageBand::Header, BandPart::Left),
                testing::StartsWith("Saved "));
}

TEST_F(HeaderFooterEditor, ThePageSetupButtonsOpenItAndTheListShowsTheEditedBand) {
    // Filled in while the sheet is open, because its controls are gone by the time DoPageSetup
    // returns.
    std::string shown;
    driver.Expect(0, [&](DialogAtHand& sheet) {
        sheet.SelectPage(2);
        // The editor runs inside this press, so the list can be read straight afterwards and
        // already has to show the new footer.
        sheet.Press(IDC_EDIT_FOOTER);
        shown = sheet.GetItemText(IDC_FOOTER_LIST);
        sheet.PressSheetButton(PSBTN_OK);
    });
    driver.Expect(IDD_HEADER_FOOTER_EDIT, [](DialogAtHand& dialog) {
        TypeInto(dialog, IDC_HEADER_FOOTER_RIGHT, "Internal");
        dialog.Press(IDOK);
    });
    ASSERT_TRUE(DoPageSetup(chart));
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_THAT(shown, testing::EndsWith("Internal")) << "the list selects the edited footer";
    // The text is also looked up in the layout itself, so a list that merely displays it is not
    // enough.
    EXPECT_EQ(Layout().GetHeaderFooter().GetPlainText(PageBand::Footer, BandPart::Right), "Internal");
}

}  // namespace
}  // namespace ledgrove
