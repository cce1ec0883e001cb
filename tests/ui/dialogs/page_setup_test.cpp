// The Page Setup sheet: its pages edit a copy of the layout, OK gives it to the layout in one undo step, and the
// checks refuse a layout with nothing to print on and page counts beyond 1 to 999.
#include <gmock/gmock.h>

#include <commctrl.h>
#include <prsht.h>
#include <windows.h>

#include "core/lines/offpage/off_page_connectors.h"
#include "core/model/page/header_footer.h"
#include "core/text/model/rich_text.h"
#include "platform/controls/image_controls.h"
#include "support/core/chart_state.h"
#include "support/core/chart_test.h"
#include "support/dialog_driver.h"
#include "support/windows.h"
#include "ui/dialogs/page_setup.h"
#include "ui/view/drawing_view.h"

namespace ledgrove {
namespace {

using test::DialogAtHand;
using test::DialogDriver;

// Starts every test from the same sheet of paper, 8.5 by 11 inches in portrait, so that the
// expected field texts and page counts don't hang on the chart's defaults. A test first tells the
// driver what to do in the sheet, then calls DoPageSetup, and last reads the result through
// Current and Header.
class PageSetupSheet : public ChartTest {
protected:
    PageSetupSheet() {
        // Changes a copy and hands it back whole, so the settings not named here keep the values
        // the layout came with.
        PageSetup setup = Layout().GetSetup();
        // The multiplication comes first to keep the half inch: 17 / 2 on its own would be cut to
        // 8 in whole numbers.
        setup.paper = {kUnitsPerInch * 17 / 2, kUnitsPerInch * 11};
        setup.orientation = PageOrientation::Portrait;
        Layout().SetSetup(setup);
    }
    CPageLayout& Layout() { return chart.GetPageLayout(); }
    // Gives a reference to the layout's setup, not a snapshot. A test that compares with an
    // earlier state must copy it into a PageSetup before the sheet runs.
    const PageSetup& Current() { return Layout().GetSetup(); }
    // Reads the text with its fields filled in, so a page number field shows here as "Page 1 of 1"
    // and not as its code.
    std::string Header(BandPart part) { return Layout().GetHeaderFooter().GetPlainText(PageBand::Header, part); }

    // Holds the answers to dialogs that are still to open. AllAnswered, checked after the modal
    // call, tells that the steps given to Expect were really run.
    DialogDriver driver;
};

TEST_F(PageSetupSheet, ThePagesEditACopyThatTheLayoutTakesOnOkInOneUndoStep) {
    const PageSetup before = Current();
    const std::string headerBefore = Header(BandPart::Center);
    // The steps must be handed over before DoPageSetup, which doesn't return while its sheet is
    // open. They run inside that call and must end with OK or Cancel, or the test would wait
    // there.
    driver.Expect(0, [](DialogAtHand& sheet) {
        EXPECT_EQ(sheet.GetItemText(IDC_PAPER_WIDTH), "8.5");
        EXPECT_EQ(sheet.GetItemText(IDC_PAPER_HEIGHT), "11");
        EXPECT_EQ(sheet.GetItemText(IDC_PAPER_SCALE), "100%");
        EXPECT_FALSE(sheet.IsEnabled(IDC_PAPER_ACROSS)) << "the page counts are for fitting";
        // Gives -1 when the control is not an image label. That matches none of the expected
        // indexes 0 to 3, so a control of the wrong class fails the check instead of crashing it.
        const auto pictureOf = [&](int id) {
            const auto* label = dynamic_cast<CImageLabelCtrl*>(CWnd::FromHandle(sheet.GetItem(id)));
            return label ? label->GetImage() : -1;
        };
        EXPECT_EQ(pictureOf(IDC_PAPER_PORTRAIT_PICTURE), 0);
        EXPECT_EQ(pictureOf(IDC_PAPER_LANDSCAPE_PICTURE), 1);
        EXPECT_FALSE(test::TakeScreenshot(sheet.GetHwnd(), "page-setup-paper").empty());
        // Turning the paper swaps its sides at once: the width field goes from 8.5 to 11. The
        // height is checked through the stored paper after OK.
        sheet.Press(IDC_PAPER_LANDSCAPE);
        EXPECT_EQ(sheet.GetItemText(IDC_PAPER_WIDTH), "11");
        // The field shows "100%" but also takes a number without the sign: 50 becomes a scale of
        // 0.5.
        sheet.SetText(IDC_PAPER_SCALE, "50");
        sheet.SelectPage(1);
        auto* preview = dynamic_cast<CMarginPreview*>(CWnd::FromHandle(sheet.GetItem(IDC_MARGIN_PREVIEW)));
        ASSERT_NE(preview, nullptr) << "the margins page shows its preview";
        ::SetFocus(sheet.GetItem(IDC_MARGIN_BOTTOM));
        // SetFocus delivers its messages before it returns, so the preview must already mark the
        // edge whose field has the focus.
        EXPECT_EQ(preview->GetHighlight(), CMarginPreview::kBottom);
        ::SetFocus(sheet.GetItem(IDC_MARGIN_LEFT));
        EXPECT_EQ(preview->GetHighlight(), CMarginPreview::kLeft);
        EXPECT_FALSE(test::TakeScreenshot(sheet.GetHwnd(), "page-setup-margins").empty());
        sheet.SetText(IDC_MARGIN_LEFT, "1.5");
        sheet.SelectPage(2);
        sheet.Select(IDC_HEADER_LIST, 2);  // "Page 1 of 1" in the centre
        sheet.Select(IDC_FOOTER_LIST, 0);  // none
        EXPECT_FALSE(test::TakeScreenshot(sheet.GetHwnd(), "page-setup-header-footer").empty());
        sheet.SelectPage(3);
        EXPECT_EQ(pictureOf(IDC_ORDER_ACROSS_PICTURE), 2);
        EXPECT_EQ(pictureOf(IDC_ORDER_DOWN_PICTURE), 3);
        EXPECT_FALSE(test::TakeScreenshot(sheet.GetHwnd(), "page-setup-layout").empty());
        sheet.Press(IDC_ORDER_DOWN);
        sheet.Press(IDC_PRINT_FRAME);
        sheet.Press(IDC_OVERLAP_OFF);
        // Without overlapping pages the width of the overlap has no use, so its field is disabled
        // as soon as the choice is made, before OK.
        EXPECT_FALSE(sheet.IsEnabled(IDC_OVERLAP));
        EXPECT_TRUE(sheet.IsEnabled(IDC_LANES_PAGE_OPTION));
        sheet.PressSheetButton(PSBTN_OK);
    });
    // Runs the whole sheet, and answers true because the steps ended with OK.
    EXPECT_TRUE(DoPageSetup(chart));
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_EQ(Current().orientation, PageOrientation::Landscape);
    // Landscape is held twice, in the orientation and in the swapped paper size, 11 by 8.5 inches.
    // Both must agree after OK.
    EXPECT_EQ(Current().paper, (Size{kUnitsPerInch * 11, kUnitsPerInch * 17 / 2}));
    EXPECT_DOUBLE_EQ(Current().scale, 0.5);
    EXPECT_EQ(Current().margins.left, kUnitsPerInch * 3 / 2);
    EXPECT_EQ(Current().pageOrder, PageOrder::DownThenAcross);
    EXPECT_TRUE(Current().printBorder);
    EXPECT_FALSE(Current().overlapPages);
    EXPECT_EQ(Header(BandPart::Center), "Page 1 of 1");

    // A single Undo must take back both the setup and the header. Were they stored in two steps,
    // one of the next two checks would fail.
    ASSERT_TRUE(Undo());
    // Compares the whole setup, so settings that the steps above left alone are covered too.
    EXPECT_EQ(Current(), before);
    EXPECT_EQ(Header(BandPart::Center), headerBefore);
    ASSERT_TRUE(Redo());
    EXPECT_EQ(Current().orientation, PageOrientation::Landscape);
    EXPECT_EQ(Header(BandPart::Center), "Page 1 of 1");
}

// Off-page connectors follow the pages that Page Setup chooses within its step, and Undo and Redo give every line back
// as it was with the pages of each state: smaller paper parts the ends of one line, landscape paper joins another's.
TEST_F(PageSetupSheet, LinesWhoseEndsTheNewPagesPartOrJoinChangeInTheSameStep) {
    // Must come before the lines are added, because their marks are read straight after that.
    chart.GetOffPageConnectors().SetEnabled(true);
    // Positions 0 and 1 lie close enough for one page of 8.5 inches; positions 0 and 4, used for
    // the next line, do not.
    CLine& near = AddLine(AddShapeAt(0), AddShapeAt(1));
    CLine& far = AddLine(AddShapeAt(0, 1), AddShapeAt(4, 1), Side::Right, Side::Left, RoutingStyle::Curved);
    ASSERT_FALSE(near.IsOffPageMarked());
    ASSERT_TRUE(far.IsOffPageMarked()) << "its ends lie on two pages of 8.5 inches";
    // One paper size and the marks that the two lines must have once it is applied.
    struct Case {
        const char* name;
        Size paper;
        bool nearMarked;
        bool farMarked;
    };
    // Paper of 3 inches puts even the near shapes on two pages, while 14 inches of width hold both
    // ends of the far line. So each case changes the mark of just one line compared with the
    // starting paper.
    for (const Case test : {Case{"small paper", {kUnitsPerInch * 3, kUnitsPerInch * 3}, true, true},
                            Case{"landscape", {kUnitsPerInch * 14, kUnitsPerInch * 17 / 2}, false, false}}) {
        SCOPED_TRACE(test.name);
        const Bytes before = GetState(chart);
        // Does by hand what the sheet does: edits a copy of the layout, which ApplyPageSetup then
        // gives to the chart's own one. No dialog opens in this test.
        CPageLayout working{Layout()};
        PageSetup setup = working.GetSetup();
        setup.paper = test.paper;
        working.SetSetup(setup);
        ApplyPageSetup(Layout(), working, false);
        EXPECT_EQ(near.IsOffPageMarked(), test.nearMarked);
        EXPECT_EQ(far.IsOffPageMarked(), test.farMarked);
        // Taken before Undo, since Redo must later lead to this same state.
        const Bytes after = GetState(chart);
        ASSERT_TRUE(Undo());
        // The state covers more than the marks, so anything about the lines that Undo failed to
        // restore would show here as well.
        EXPECT_TRUE(IsSameState(GetState(chart), before));
        ASSERT_TRUE(Redo());
        EXPECT_TRUE(IsSameState(GetState(chart), after));
        // Puts the 8.5 inch paper back, so the next case starts from the same pages and marks as
        // the first.
        ASSERT_TRUE(Undo());
    }
}

/// What a window paints now inside its frame: the number of its dark pixels, and the height of the rows that hold
/// them.
struct Ink {
    int pixels = 0;
    int height = 0;
};

// Has the window repaint at once, copies its client area into a bitmap in memory and looks at the
// pixels there. The copy comes from the screen, so the window has to be visible and uncovered.
Ink FindInk(HWND window) {
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    RECT client{};
    ::GetClientRect(window, &client);
    const HDC screen = ::GetDC(window);
    const HDC memory = ::CreateCompatibleDC(screen);
    // Made to match the screen and not the memory context: a new memory context holds a monochrome
    // bitmap, and one made to match it would lose the colours that the threshold below needs.
    const HBITMAP bitmap = ::CreateCompatibleBitmap(screen, client.right, client.bottom);
    // The former bitmap is kept to be selected again before the clean-up, as a bitmap can't be
    // deleted while a context holds it.
    const HGDIOBJ old = ::SelectObject(memory, bitmap);
    ::BitBlt(memory, 0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);
    Ink ink;
    // Both start beyond the opposite end, so the first dark pixel sets them both. If there is
    // none, bottom stays below top and the height becomes 0.
    int top = client.bottom;
    int bottom = -1;
    // Leaves out 4 pixels on each side, where the window's frame would count as ink. A client area
    // of 8 pixels or less in either direction gives no ink at all.
    for (int y = 4; y < client.bottom - 4; ++y) {
        for (int x = 4; x < client.right - 4; ++x) {
            const COLORREF pixel = ::GetPixel(memory, x, y);
            // The three colour parts are added up: black gives 0 and counts, a middle grey of 128
            // each gives 384 and does not. Light edges of smoothed letters are left out in this
            // way.
            if (GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel) < 300) {
                ++ink.pixels;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    // Both rows belong to the ink, hence the 1: dark rows from 10 to 22 give a height of 13.
    ink.height = bottom >= top ? bottom - top + 1 : 0;
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(window, screen);
    return ink;
}

// Repaints and copies the window on each call, so two calls around a change in the sheet see the
// state before and after it.
int CountDarkPixels(HWND window) {
    return FindInk(window).pixels;
}

TEST_F(PageSetupSheet, ThePreviewsShowTheBandsAsTheyAreChosen) {
    driver.Expect(0, [](DialogAtHand& sheet) {
        sheet.SelectPage(2);
        // A property sheet makes a page's window when the page is first shown, so the previews are
        // looked up after the switch to their page.
        const HWND header = sheet.GetItem(IDC_HEADER_PREVIEW);
        const HWND footer = sheet.GetItem(IDC_FOOTER_PREVIEW);
        ASSERT_NE(header, nullptr);
        ASSERT_NE(footer, nullptr);
        sheet.Select(IDC_HEADER_LIST, 2);  // "Page 1 of 1" in the centre
        sheet.Select(IDC_FOOTER_LIST, 0);  // none
        // More than 20 dark pixels stand for some text, whatever the font. The empty band must
        // have none at all, which works because FindInk skips the frame.
        EXPECT_GT(CountDarkPixels(header), 20);
        EXPECT_EQ(CountDarkPixels(footer), 0);
        // The text as large as a page at 100 % shows it, where 10 points are some 13 pixels high, so that it can
        // be read.
        const HDC screen = ::GetDC(nullptr);
        const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
        ::ReleaseDC(nullptr, screen);
        // Scales the lower limit with the screen: 10 pixels at 96 dots per inch, 15 at 144. The
        // measured height runs from the top of the capitals to the foot of the "g".
        EXPECT_GE(FindInk(header).height, ::MulDiv(10, dpi, 96));
        EXPECT_FALSE(test::TakeScreenshot(sheet.GetHwnd(), "page-setup-previews").empty());
        // Swaps the two choices, so each preview has to drop or gain its text while the sheet
        // stays open.
        sheet.Select(IDC_HEADER_LIST, 0);
        sheet.Select(IDC_FOOTER_LIST, 2);
        EXPECT_EQ(CountDarkPixels(header), 0);
        EXPECT_GT(CountDarkPixels(footer), 20);
        sheet.PressSheetButton(PSBTN_CANCEL);
    });
    EXPECT_FALSE(DoPageSetup(chart));
    EXPECT_TRUE(driver.AllAnswered());
}

TEST_F(PageSetupSheet, ThePreviewShowsTheFieldsAsTheyAreNowNotAsTheyWereLastLaidOut) {
    // A narrow name at first, so that a preview still showing it would have far fewer dark pixels
    // than the limit below.
    chart.SetName("I");
    // The tabs put the field in the centre. Its code $2+0 stands for the chart's name, as the next
    // check shows by reading "I" back.
    CHeaderFooterEntry::FromBuiltIn("\t$2+0\t").StoreInto(Layout(), PageBand::Header);
    ASSERT_EQ(Header(BandPart::Center), "I");
    // A page renamed since, as a document saved under a name of its own changes its file name field.
    chart.SetName("WWWWWWWWWWWWWWWW");
    driver.Expect(0, [](DialogAtHand& sheet) {
        sheet.SelectPage(2);
        // Sixteen wide letters pass 150 dark pixels easily; the single "I" of the earlier layout
        // would not.
        EXPECT_GT(CountDarkPixels(sheet.GetItem(IDC_HEADER_PREVIEW)), 150) << "the page's name as it is now";
        sheet.PressSheetButton(PSBTN_CANCEL);
    });
    EXPECT_FALSE(DoPageSetup(chart));
    EXPECT_TRUE(driver.AllAnswered());
}

TEST_F(PageSetupSheet, TheArrowsBesideTheFieldsStepThemOnEachPage) {
    const PageSetup before = Current();
    driver.Expect(0, [](DialogAtHand& sheet) {
        // The upper arrow reports -1, and makes the value larger.
        const auto step = [&](int spin, int delta) {
            const HWND arrows = sheet.GetItem(spin);
            // Sends the page the notification that an up-down control sends when its arrow is
            // clicked. The position is given as 0, so the page has to take the current value from
            // the text field to get from 8.5 to 8.6.
            NMUPDOWN change{{arrows, static_cast<UINT_PTR>(spin), UDN_DELTAPOS}, 0, delta};
            ::SendMessageA(::GetParent(arrows), WM_NOTIFY, static_cast<WPARAM>(spin),
                           reinterpret_cast<LPARAM>(&change));
        };
        step(IDC_PAPER_WIDTH_SPIN, -1);
        EXPECT_EQ(sheet.GetItemText(IDC_PAPER_WIDTH), "8.6");
        // The lower arrow reports 1 and makes the scale smaller. The size of that step is left
        // open: the check after OK looks at the direction.
        step(IDC_PAPER_SCALE_SPIN, 1);
        sheet.SelectPage(1);
        // Two steps of a tenth of an inch add up to the fifth expected below, which shows that the
        // second step starts from the result of the first.
        step(IDC_MARGIN_TOP_SPIN, -1);
        step(IDC_MARGIN_TOP_SPIN, -1);
        sheet.SelectPage(3);
        step(IDC_OVERLAP_SPIN, -1);
        sheet.PressSheetButton(PSBTN_OK);
    });
    ASSERT_TRUE(DoPageSetup(chart));
    EXPECT_EQ(Current().paper.cx, before.paper.cx + kUnitsPerInch / 10);
    EXPECT_LT(Current().scale, before.scale);
    EXPECT_EQ(Current().margins.top, before.margins.top + kUnitsPerInch / 5);
    // The overlap moves by an eighth of an inch for one step, unlike the paper and the margins
    // with their tenths.
    EXPECT_EQ(Current().overlapWidth, before.overlapWidth + kUnitsPerInch / 8);
}

TEST_F(PageSetupSheet, CancelLeavesTheLayoutAsItWas) {
    const PageSetup before = Current();
    // Counts the fields and not the characters, because a header turned into plain text could read
    // the same and yet no longer follow the page number.
    const int fields = Layout().GetHeaderFooter().GetText(PageBand::Header, BandPart::Center).GetFields().GetCount();
    driver.Expect(0, [](DialogAtHand& sheet) {
        sheet.Press(IDC_PAPER_LANDSCAPE);
        sheet.SelectPage(2);
        // Takes the header away in the sheet's copy, which Cancel has to drop together with the
        // landscape paper.
        sheet.Select(IDC_HEADER_LIST, 0);
        sheet.PressSheetButton(PSBTN_CANCEL);
    });
    EXPECT_FALSE(DoPageSetup(chart));
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_EQ(Current(), before);
    EXPECT_EQ(Layout().GetHeaderFooter().GetText(PageBand::Header, BandPart::Center).GetFields().GetCount(), fields)
        << "the header keeps its field";
}

TEST_F(PageSetupSheet, RefusesMarginsWiderThanThePaperAndPageCountsOutsideOneTo999) {
    // Filled through pointers while DoPageSetup runs, so both strings live outside the steps and
    // are compared after the sheet has closed.
    std::string area;
    std::string pages;
    driver.Expect(0, [&](DialogAtHand& sheet) {
        sheet.SelectPage(1);
        sheet.SetText(IDC_MARGIN_LEFT, "8");
        // The box opens inside the next call, SelectPage, and blocks it. Its answer must therefore
        // be prepared first.
        driver.ExpectMessageBox(IDOK, &area);
        // The margins are checked when their page is left. The refusal keeps the sheet on page 1,
        // which is why the next line can still reach the margin field.
        sheet.SelectPage(0);
        sheet.SetText(IDC_MARGIN_LEFT, "1");
        sheet.SelectPage(0);
        // Makes the page counts available, which are disabled while a scale is used.
        sheet.Press(IDC_PAPER_FIT_MODE);
        sheet.SetText(IDC_PAPER_ACROSS, "0");
        driver.ExpectMessageBox(IDOK, &pages);
        // This switch is refused as well, so the sheet remains on the paper page and the count can
        // be corrected there.
        sheet.SelectPage(1);
        sheet.SetText(IDC_PAPER_ACROSS, "2");
        sheet.PressSheetButton(PSBTN_OK);
    });
    EXPECT_TRUE(DoPageSetup(chart));
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_EQ(area, "The margins leave no room to print on the paper. Make the paper larger or the margins smaller.");
    EXPECT_EQ(pages, "Enter a number between 1 and 999.");
    EXPECT_EQ(Current().margins.left, kUnitsPerInch);
    EXPECT_EQ(Current().scaleMode, PageScaleMode::FixedPages);
    EXPECT_EQ(Current().pagesAcross, 2);
}

TEST_F(PageSetupSheet, AnUnchangedOkKeepsLengthsThatTheFieldsShowRounded) {
    // A4 is 8.27 by 11.69 inches, a margin of a third of an inch is 0.85 cm: none is a twentieth of the unit.
    constexpr Size kA4{11906, 16838};
    // A third of an inch has no exact decimal form in either unit, so the text of a field can't
    // carry it.
    constexpr int kThirdInch = kUnitsPerInch / 3;
    // Each unit rounds the same lengths differently, so the layout is set up afresh and tried once
    // in each.
    for (const MeasurementUnit unit : {MeasurementUnit::Inches, MeasurementUnit::Centimeters}) {
        CDrawingView::SetMeasurementUnit(unit);
        PageSetup setup = Current();
        setup.paper = kA4;
        setup.margins = {kThirdInch, kThirdInch, kThirdInch, kThirdInch};
        Layout().SetSetup(setup);
        const PageSetup before = Current();
        // Visits the pages with lengths, so that their fields are filled and read again. Taken
        // back from its text, a paper width shown as 8.27 inches would become about 11909 units
        // and not 11906.
        driver.Expect(0, [](DialogAtHand& sheet) {
            sheet.SelectPage(1);
            sheet.SelectPage(3);
            sheet.PressSheetButton(PSBTN_OK);
        });
        EXPECT_TRUE(DoPageSetup(chart));
        EXPECT_TRUE(driver.AllAnswered());
        EXPECT_EQ(Current().paper, before.paper) << "unit " << static_cast<int>(unit);
        EXPECT_EQ(Current().margins, before.margins) << "unit " << static_cast<int>(unit);
    }
    // The unit is shared by the whole program and other tests expect inches. The checks in the
    // loop don't return early, so this line is reached even when one fails.
    CDrawingView::SetMeasurementUnit(MeasurementUnit::Inches);
}

TEST(HeaderFooterEntries, TabsPartTheSectionsAndCodesBecomeFields) {
    // Two tabs part three sections, left, centre and right. Here the centre is empty but still has
    // its place.
    const auto entry = CHeaderFooterEntry::FromBuiltIn("$4+0\t\tPage $0+0");
    EXPECT_EQ(entry.sections[0].source, "$4+0");
    EXPECT_EQ(entry.sections[1].source, "");
    EXPECT_EQ(entry.sections[2].source, "Page $0+0");
    // Must hold before the next lines index the list, so a failure stops the test here.
    ASSERT_EQ(entry.sections[2].fields.size(), 1u);
    // "Page " takes positions 0 to 4, so the code starts at 5. Its four characters end before 9:
    // the end is not part of the field.
    EXPECT_EQ(entry.sections[2].fields[0].first, 5);
    EXPECT_EQ(entry.sections[2].fields[0].end, 9);
    // The kind is the digit after the dollar sign, 4 for "$4+0".
    EXPECT_EQ(entry.sections[0].fields[0].kind, 4);

    const auto plain = CHeaderFooterEntry::FromBuiltIn("Notes only");
    EXPECT_EQ(plain.sections[2].source, "Notes only") << "no tab: all on the right";
    EXPECT_EQ(GetBuiltInHeaderFooters().size(), 11u);
}

TEST_F(PageSetupSheet, ACombinedTextJoinsTheSidesThatAreNotEmpty) {
    // With both sides empty, the centre stands alone and no separator is added.
    EXPECT_EQ(CHeaderFooterEntry::FromBuiltIn("\tPage $0+0 of $1+0\t").GetCombinedText(Layout(), ";"), "Page 1 of 1");
    // The empty left side brings no separator, while the centre and the right side are parted by
    // one.
    EXPECT_EQ(CHeaderFooterEntry::FromBuiltIn("\t$2+0\tPage $0+0").GetCombinedText(Layout(), ";"),
              chart.GetName() + ";Page 1");
    // Here both sides have text and the centre has none. The left text is not compared, just the
    // end of the whole.
    const std::string dated = CHeaderFooterEntry::FromBuiltIn("$4+0\t\tPage $0+0").GetCombinedText(Layout(), ";");
    EXPECT_THAT(dated, testing::EndsWith(";;Page 1")) << "an empty centre leaves both separators";
}

}  // namespace
}  // namespace ledgrove
