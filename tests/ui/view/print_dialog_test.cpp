// The print dialog on the program's template: what it prints, its page range, and the preview in place of printing.
#include "view_fixture.h"

#include <dlgs.h>

#include "core/app/grov_app.h"
#include "core/model/page/page_layout.h"
#include "platform/base/io/file.h"
#include "platform/base/paths/paths.h"
#include "support/core/event_log.h"
#include "support/dialog_driver.h"
#include "support/sandbox.h"
#include "support/test_printer.h"
#include "ui/view/print_commands.h"
#include "ui/view/print_setup.h"

#include <winspool.h>

namespace ledgrove {
namespace {

class PrintDialog : public ViewTest {
protected:
    const test::PrinterLock printing;

    PrintDialog() {
        ::SetDefaultPrinterA(test::InstallTestPrinter());
        view->GetChart()->SetName("Sales");
    }

    /// The print preview's command, when the main window has one waiting.
    bool TakePreviewCommand() {
        MSG message{};
        while (::PeekMessageA(&message, frame.GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
            if (LOWORD(message.wParam) == view_commands::kPrintPreview)
                return true;
        }
        return false;
    }

    /// The job's file is asked for: named at `path`, or the question cancelled.
    void ExpectFileAsked(bool named, const std::string& path) {
        driver.Expect(0, [this, named, path](test::DialogAtHand& dialog) {
            EXPECT_EQ(dialog.GetTitle(), "Print to File");
            EXPECT_EQ(dialog.GetItemText(cmb13), GetFileTitleString(document.GetTitle())) << "the document's name";
            if (!named)
                return dialog.Press(IDCANCEL);
            dialog.SetText(cmb13, path);
            dialog.Press(IDOK);
        });
    }

    test::DialogDriver driver;
};

/// The window stands in the middle of the screen's work area, to a pixel or two.
void ExpectInTheMiddleOfTheScreen(HWND window) {
    RECT own{};
    RECT screen{};
    ::GetWindowRect(window, &own);
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &screen, 0);
    EXPECT_NEAR(own.left, (screen.left + screen.right - (own.right - own.left)) / 2, 2);
    EXPECT_NEAR(own.top, (screen.top + screen.bottom - (own.bottom - own.top)) / 2, 2);
}

TEST_F(PrintDialog, NamesTheItemShownAndPreviewEndsItWithoutPrinting) {
    driver.Expect(CGrovPrintDialog::kTemplateId, [](test::DialogAtHand& dialog) {
        EXPECT_EQ(dialog.GetItemText(CGrovPrintDialog::kCurrentItem), "Sales");
        EXPECT_TRUE(dialog.IsChecked(CGrovPrintDialog::kCurrentItem));
        EXPECT_TRUE(dialog.IsChecked(rad1));
        EXPECT_TRUE(dialog.IsEnabled(chx2)) << "collate";
        EXPECT_FALSE(test::TakeScreenshot(dialog.GetHwnd(), "print-dialog").empty());
        // In the middle of the screen, as the program's other dialogs, not at the main window's corner.
        ExpectInTheMiddleOfTheScreen(dialog.GetHwnd());
        dialog.Press(CGrovPrintDialog::kPreview);
    });
    EXPECT_FALSE(PrintDocument(document, PrintMode::WithDialog));
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_EQ(::FindWindowA(nullptr, "Printing"), nullptr) << "no job ran";
    EXPECT_TRUE(TakePreviewCommand());
}

TEST_F(PrintDialog, CancelPrintsNothingAndAsksForNoPreviewAndThePrintEventsStillFire) {
    EventLog events;
    driver.Expect(CGrovPrintDialog::kTemplateId, [&](test::DialogAtHand& dialog) {
        EXPECT_EQ(events.Take<DocumentMacroEvent>(), (LoggedEvents{{DocumentMacroEvent::OnPrint}}))
            << "before the dialog";
        dialog.Press(IDCANCEL);
    });
    EXPECT_FALSE(PrintDocument(document, PrintMode::WithDialog));
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_FALSE(TakePreviewCommand());
    EXPECT_EQ(events.Take<DocumentMacroEvent>(), (LoggedEvents{{DocumentMacroEvent::OnPrintFinished}}));
}

TEST_F(PrintDialog, TheEntireDocumentHasNoPageRangeAndTheItemKeepsItsOwn) {
    struct Case {
        bool allItems;
        PageRange pages;
    };
    for (const Case& expected : {Case{false, {2, 3}}, Case{true, {}}}) {
        CGrovPrintDialog dialog;
        dialog.SetItemName("Sales");
        dialog.SetPageCount(4);
        driver.Expect(CGrovPrintDialog::kTemplateId, [&](test::DialogAtHand& at) {
            at.Press(CGrovPrintDialog::kAllItems);
            EXPECT_FALSE(at.IsEnabled(edt1));
            EXPECT_FALSE(at.IsEnabled(rad3));
            at.Press(CGrovPrintDialog::kCurrentItem);
            EXPECT_TRUE(at.IsEnabled(edt1));
            at.Press(rad3);
            at.SetText(edt1, "2");
            at.SetText(edt2, "3");
            if (expected.allItems)
                at.Press(CGrovPrintDialog::kAllItems);
            at.Press(IDOK);
        });
        ASSERT_EQ(dialog.DoModal(), CGrovPrintDialog::Choice::Print);
        EXPECT_TRUE(driver.AllAnswered());
        EXPECT_EQ(dialog.PrintsAllItems(), expected.allItems);
        EXPECT_EQ(dialog.GetPages().first, expected.pages.first);
        EXPECT_EQ(dialog.GetPages().last, expected.pages.last);
        EXPECT_TRUE(dialog.TakePrinter().has_value());
    }
}

TEST_F(PrintDialog, PrintSetupChoosesThePrinterAndPaperOfTheJobsAndPageLayoutsThatFollowAndCancelKeepsThem) {
    const std::string printer = test::InstallTestPrinter();
    const CPageLayout before{*view->GetChart()};
    ASSERT_FALSE(before.IsLandscape());
    std::string paper;
    driver.Expect(0, [&](test::DialogAtHand& dialog) {
        EXPECT_EQ(dialog.GetItemText(cmb1), printer);
        // The test printer knows one paper: it is chosen, turned.
        EXPECT_TRUE(dialog.IsChecked(rad1));
        paper = dialog.GetItemText(cmb2);
        EXPECT_FALSE(paper.empty());
        dialog.Press(rad2);
        test::TakeScreenshot(dialog.GetHwnd(), "print-setup");
        // In the middle of the screen, as the print dialog, not at the main window's corner.
        ExpectInTheMiddleOfTheScreen(dialog.GetHwnd());
        dialog.Press(IDOK);
    });
    ASSERT_TRUE(RunPrintSetup(frame.GetSafeHwnd()));
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_EQ(FindDefaultPrinter(), printer);
    ASSERT_NE(GetProgramPrinterSettings(), nullptr);
    EXPECT_EQ(GetProgramPrinterSettings()->dmOrientation, DMORIENT_LANDSCAPE);

    // A page layout made now takes the paper and its turn; one made before keeps its own.
    const CPageLayout after{*view->GetChart()};
    EXPECT_TRUE(after.IsLandscape());
    EXPECT_EQ(after.GetPortraitPaperSize(), before.GetPortraitPaperSize()) << paper;
    EXPECT_FALSE(before.IsLandscape());

    // The setup opens again on what was chosen, and so does the print dialog; Cancel changes nothing.
    driver.Expect(0, [&](test::DialogAtHand& dialog) {
        EXPECT_EQ(dialog.GetItemText(cmb2), paper);
        EXPECT_TRUE(dialog.IsChecked(rad2));
        dialog.Press(rad1);
        dialog.Press(IDCANCEL);
    });
    EXPECT_FALSE(RunPrintSetup(frame.GetSafeHwnd()));
    EXPECT_EQ(GetProgramPrinterSettings()->dmOrientation, DMORIENT_LANDSCAPE);
    driver.Expect(CGrovPrintDialog::kTemplateId, [&](test::DialogAtHand& dialog) {
        EXPECT_EQ(dialog.GetItemText(cmb4), printer);
        dialog.Press(IDCANCEL);
    });
    EXPECT_FALSE(PrintDocument(document, PrintMode::WithDialog));
    EXPECT_TRUE(driver.AllAnswered());
}

/// A named job is the printer's PostScript in its file; a cancelled one wrote nothing.
void ExpectJobIn(bool named, const std::string& path) {
    if (named)
        EXPECT_EQ(std::string{AsText(ReadWholeFile(path)).substr(0, 4)}, "%!PS")
            << "the printer's PostScript, in the file";
    else
        EXPECT_EQ(::GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(PrintDialog, PrintToFileAsksForTheFileThatTheJobGoesIntoAndCancelPrintsNothing) {
    // The job's progress window shows while it runs, and goes by itself.
    driver.LetOthersBe();
    // The test printer's port is a file: without Print to file ticked the job still asks for its file.
    struct Case {
        bool ticked;
        bool named;
    };
    for (const auto& [ticked, named] : {Case{true, true}, Case{true, false}, Case{false, true}}) {
        const std::string path = test::TempPath(!named ? "cancelled.prn" : ticked ? "job.prn" : "port.prn");
        driver.Expect(CGrovPrintDialog::kTemplateId, [ticked](test::DialogAtHand& dialog) {
            if (ticked)
                dialog.Press(chx1);
            ASSERT_EQ(dialog.IsChecked(chx1), ticked) << "Print to file";
            dialog.Press(IDOK);
        });
        ExpectFileAsked(named, path);
        EXPECT_EQ(PrintDocument(document, PrintMode::WithDialog), named);
        EXPECT_TRUE(driver.AllAnswered());
        ExpectJobIn(named, path);
    }
}

TEST_F(PrintDialog, PrintDirectToAPrinterWhosePortIsAFileAsksForTheFileAndCancelPrintsNothing) {
    driver.LetOthersBe();
    for (const bool named : {true, false}) {
        const std::string path = test::TempPath(named ? "direct.prn" : "direct-cancelled.prn");
        ExpectFileAsked(named, path);
        EXPECT_EQ(PrintDocument(document, PrintMode::Directly), named);
        EXPECT_TRUE(driver.AllAnswered());
        ExpectJobIn(named, path);
    }
}

}  // namespace
}  // namespace ledgrove
