// Printing a document for a container through its printing interface: the checks of the call, the page set it fills,
// the pages it prints, and a container that stops the job.
#include "ui/view/document_print.h"

#include <gtest/gtest.h>

#include <winspool.h>

#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "filters/print/print_job.h"
#include "platform/base/io/file.h"
#include "platform/base/text/strings.h"
#include "samples/charts/sample_charts.h"
#include "support/sandbox.h"
#include "support/test_printer.h"

namespace ledgrove {
namespace {

/// Answers each question with `answer`, and counts them.
class ContinueCallback final : public ComObject<IContinueCallback> {
public:
    // Both methods return this. A test sets it before calling Print: S_OK lets the job go on,
    // S_FALSE stops it.
    HRESULT answer = S_OK;
    // Counts calls of FContinuePrinting only; FContinue answers without touching it.
    int asked = 0;
    STDMETHODIMP FContinue() override { return answer; }
    STDMETHODIMP FContinuePrinting(LONG, LONG, LPOLESTR) override {
        ++asked;
        return answer;
    }
};

// Holds the test printer for one test. Members are destroyed in reverse order, so the server
// reference goes before the document it was made with, and the printer lock goes last.
class DocumentPrint : public testing::Test {
protected:
    const test::PrinterLock printing;

    DocumentPrint() {
        ::SetDefaultPrinterA(test::InstallTestPrinter());
        samples::BuildOrderProcess(document);
        server = MakeRef<CDocObjectPrintServer>(document);
    }

    /// The test printer, writing into `path`.
    static DVTARGETDEVICE* PrinterTo(const std::string& path) {
        // Kept in a named local because the names and settings passed to BuildTargetDevice come
        // from it. The tests release the returned device with CoTaskMemFree.
        const test::PrinterChoice choice = test::ChooseTestPrinter(path);
        return BuildTargetDevice(choice.GetNames(), choice.GetSettings());
    }

    CGrovDoc document;
    Ref<CDocObjectPrintServer> server;
};

TEST_F(DocumentPrint, MissingArgumentsAndBadPageSetsAreRefused) {
    LONG printed = 0;
    DVTARGETDEVICE* none = nullptr;
    PAGESET* pages = nullptr;
    // The three calls differ in one argument each: no place for the device, no place for the
    // printed count, and a place for the device that holds null. Only the last is E_INVALIDARG;
    // the others are E_POINTER.
    EXPECT_EQ(server->Print(0, nullptr, &pages, nullptr, nullptr, 1, &printed, nullptr), E_POINTER);
    EXPECT_EQ(server->Print(0, &none, &pages, nullptr, nullptr, 1, nullptr, nullptr), E_POINTER);
    EXPECT_EQ(server->Print(0, &none, &pages, nullptr, nullptr, 1, &printed, nullptr), E_INVALIDARG);

    DVTARGETDEVICE* device = GetDefaultPrinterTargetDevice();
    ASSERT_NE(device, nullptr);
    // A page set takes 16 bytes before its ranges and 8 for each range, so one range needs 24. A
    // size of 20 would end in the middle of the range that cPageRange announces.
    PAGESET small{.cbStruct = 20, .cPageRange = 1};
    PAGESET* given = &small;
    EXPECT_EQ(server->Print(PRINTFLAG_PROMPTUSER, &device, &given, nullptr, nullptr, 1, &printed, nullptr),
              E_INVALIDARG);
    ::CoTaskMemFree(device);
}

TEST_F(DocumentPrint, PromptingFillsAPageSetOfAllPagesAndNotPrintingPrintsNothing) {
    DVTARGETDEVICE* device = GetDefaultPrinterTargetDevice();
    ASSERT_NE(device, nullptr);
    PAGESET* pages = nullptr;
    // Starts at -1 so that the 0 expected below proves that Print wrote the count.
    LONG printed = -1;
    EXPECT_EQ(server->Print(PRINTFLAG_PROMPTUSER | PRINTFLAG_DONTACTUALLYPRINT, &device, &pages, nullptr, nullptr, 1,
                            &printed, nullptr),
              S_OK);
    ASSERT_NE(pages, nullptr);
    // 16 bytes of fixed fields plus one range of 8 bytes.
    EXPECT_EQ(pages->cbStruct, 24u);
    EXPECT_EQ(pages->cPageRange, 1u);
    EXPECT_EQ(pages->rgPages[0].nFromPage, 1);
    // The open end stands for the last page, so the range covers the document without a page
    // count.
    EXPECT_EQ(pages->rgPages[0].nToPage, PAGESET_TOLASTPAGE);
    EXPECT_EQ(printed, 0);
    ::CoTaskMemFree(pages);
    ::CoTaskMemFree(device);
}

/// The sheets of a PostScript job.
int CountSheets(const std::string& path) {
    const Bytes bytes = ReadWholeFile(path);
    const std::string_view postScript{reinterpret_cast<const char*>(bytes.data()), bytes.size()};
    int sheets = 0;
    // The colon is part of the search text, so the "%%Pages:" line, which gives a total, is not
    // counted as a sheet.
    for (std::size_t at = postScript.find("%%Page:"); at != std::string_view::npos;
         at = postScript.find("%%Page:", at + 1))
        ++sheets;
    return sheets;
}

TEST_F(DocumentPrint, EverySheetPrintedIsCountedThoseOfNotesTooAndTheLastPageIsSaid) {
    // The "+ 1" in the checks below is the sheet of notes, so the test means nothing unless the
    // sample prints them.
    ASSERT_TRUE(document.GetChart(0).GetPageLayout().GetSetup().printNotes) << "the sample's note follows its pages";
    const std::string path = test::TempPath("container.ps");
    DVTARGETDEVICE* device = PrinterTo(path);
    ASSERT_NE(device, nullptr);
    PAGESET* pages = nullptr;
    LONG printed = 0;
    LONG last = 0;
    const auto callback = MakeRef<ContinueCallback>();
    // Without the prompt flag a null page set is accepted.
    EXPECT_EQ(server->Print(PRINTFLAG_PRINTTOFILE, &device, &pages, nullptr, callback.Get(), 1, &printed, &last), S_OK);
    int pagesOfCharts = 0;
    for (CChart& chart : document.GetCharts())
        pagesOfCharts += CPrintJob::CountPages({.chart = &chart});
    // The sheets found in the file and the count that Print reports are checked separately, so a
    // sheet that is printed but not counted shows up.
    EXPECT_EQ(CountSheets(path), pagesOfCharts + 1);
    EXPECT_EQ(printed, pagesOfCharts + 1);
    EXPECT_GE(last, 1);
    // A lower bound only: the container may be asked more often than once for each chart page.
    EXPECT_GE(callback->asked, pagesOfCharts);
    ::CoTaskMemFree(device);
}

TEST_F(DocumentPrint, AContainerThatStopsAtOnceGetsNoPage) {
    DVTARGETDEVICE* device = PrinterTo(test::TempPath("stopped.ps"));
    ASSERT_NE(device, nullptr);
    PAGESET* pages = nullptr;
    LONG printed = -1;
    const auto callback = MakeRef<ContinueCallback>();
    // Set before Print, so the first question already gets the refusal.
    callback->answer = S_FALSE;
    EXPECT_EQ(server->Print(PRINTFLAG_PRINTTOFILE, &device, &pages, nullptr, callback.Get(), 1, &printed, nullptr),
              static_cast<HRESULT>(0x80040160L))
        << "cancelled";
    // Print writes the count even when it returns a failure; the -1 set above would show
    // otherwise.
    EXPECT_EQ(printed, 0);
    ::CoTaskMemFree(device);
}

}  // namespace
}  // namespace ledgrove
