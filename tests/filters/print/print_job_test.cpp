// Print jobs through Wine's PostScript driver, read back by Ghostscript.
#include "filters/print/print_job.h"

#include <gmock/gmock.h>

#include "core/model/page/header_footer.h"
#include "core/model/shapes/shape_notes.h"
#include "platform/base/io/atomic_file.h"
#include "platform/base/io/file.h"
#include "platform/base/text/strings.h"
#include "support/core/chart_test.h"
#include "support/core/recording_ports.h"
#include "support/failing_writes.h"
#include "support/sandbox.h"
#include "support/test_printer.h"
#include "support/unix_command.h"

#include <winspool.h>

namespace ledgrove {
namespace {

// Empty when the printer cannot be opened. Print below then passes null, and the test fails on the
// result instead of dereferencing nothing.
std::optional<Printer> OpenTestPrinter() {
    return Printer::Open(test::InstallTestPrinter());
}

class Printing : public ChartTest {
protected:
    // A member of the fixture, so it is held from before the test body until the fixture is
    // destroyed.
    const test::PrinterLock printing;

    /// Two pages across and two down, with a shape of its own colour in the middle of each.
    void FillFourPages(PageOrientation orientation) {
        // The turn comes before the size is read, since the places of the shapes are worked out
        // from the turned page.
        if (orientation == PageOrientation::Landscape)
            layout.SwapOrientation();
        const Size page = layout.GetPrintableSize();
        for (int index = 0; index < 4; ++index) {
            // The remainder gives the column and the quotient the row: index 1 is to the right of
            // the first page, 2 below it, and 3 lies at one and a half pages both ways. This point
            // is the shape's top left corner, not its centre.
            const Point place{page.cx / 2 + index % 2 * page.cx, page.cy / 2 + index / 2 * page.cy};
            AddShape(chart, Rect::FromSize(place, {900, 600}))
                .SetAttributeValue(Attribute::FillColor, kColors[index], UndoMode::OwnTransaction);
        }
        // A failed assertion in a helper returns from the helper alone; the test that called it
        // still goes on.
        ASSERT_EQ(layout.GetPageCount(), 4);
    }

    // The request is taken by value because the output file is filled in here, over whatever the
    // caller gave. DrawSheets reads the same job.ps, so it has to follow a successful Print.
    PrintResult Print(PrintRequest request) {
        request.outputFile = test::TempPath("job.ps");
        const std::optional<Printer> printer = OpenTestPrinter();
        return CPrintJob::Print(document, printer ? &*printer : nullptr, request);
    }

    /// Each sheet as Ghostscript draws it, at 30 pixels an inch: red, green and blue of each pixel.
    static std::vector<std::string> DrawSheets() {
        // Three bytes a pixel without any header: 255 by 330 pixels make 252450 bytes a sheet.
        constexpr std::size_t kSheetBytes = kSheet.cx * kSheet.cy * 3;
        // With -q Ghostscript says nothing about a good job, so any output counts as a failure.
        // The file names are bare, so the command relies on running in the folder that TempPath
        // names.
        EXPECT_EQ(test::RunUnixCommand(
                      "gs -q -dBATCH -dNOPAUSE -sDEVICE=bitrgb -dGrayValues=256 -r30 -sOutputFile=sheets job.ps"),
                  "");
        // All sheets stand one after another in a single file, and only their fixed size tells
        // where the next begins.
        const Bytes all = ReadWholeFile(test::TempPath("sheets"));
        std::vector<std::string> sheets;
        for (ByteReader in{all}; !in.AtEnd();)
            sheets.push_back(in.ReadChars(kSheetBytes));
        return sheets;
    }

    /// The box around the sheet's pixels that pass the test.
    static Rect Find(const std::string& sheet, const std::function<bool(COLORREF)>& matches) {
        Rect found;
        // The pixels run row by row, so number 256 on a sheet 255 wide is at column 1 of row 1.
        for (int pixel = 0; pixel < kSheet.cx * kSheet.cy; ++pixel) {
            // The characters may be signed, but RGB casts each to a byte, so 255 stays 255.
            if (matches(RGB(sheet[3 * pixel], sheet[3 * pixel + 1], sheet[3 * pixel + 2])))
                found = found.Union(Rect::FromSize({pixel % kSheet.cx, pixel / kSheet.cx}, {1, 1}));
        }
        return found;
    }
    static Rect Find(const std::string& sheet, COLORREF color) {
        return Find(sheet, [&](COLORREF pixel) { return pixel == color; });
    }

    // Letter paper, 8.5 by 11 inches, at the 30 pixels an inch given to Ghostscript. The two must
    // be changed together.
    static constexpr Size kSheet{255, 330};
    // The order is that of the pages in FillFourPages, so the index of a colour is also the index
    // of its sheet. None is white or black, which keeps the shapes apart from paper and text.
    static constexpr std::array<COLORREF, 4> kColors{RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 0)};
    CPageLayout& layout = chart.GetPageLayout();
};

class PrintingTurned : public Printing, public testing::WithParamInterface<PageOrientation> {};
INSTANTIATE_TEST_SUITE_P(, PrintingTurned, testing::Values(PageOrientation::Portrait, PageOrientation::Landscape));

TEST_P(PrintingTurned, EachSheetShowsItsOwnPageAtItsTrueSizeInsideTheMargins) {
    layout.GetHeaderFooter().SetPlainText(PageBand::Header, BandPart::Left, "Header");
    FillFourPages(GetParam());
    // The note adds a fifth sheet after the four pages of the chart.
    SetShapeNoteText(chart, *chart.FindObjectById(1), "A note");
    ASSERT_EQ(Print({.chart = &chart}), PrintResult::Printed);

    const std::vector<std::string> sheets = DrawSheets();
    ASSERT_EQ(sheets.size(), 5u);
    for (std::size_t sheet = 0; sheet < sheets.size(); ++sheet) {
        // Each sheet must show its own colour and none of the others. For the sheet of notes,
        // index 4, no page is equal, so all four colours have to be missing.
        for (std::size_t page = 0; page < kColors.size(); ++page)
            EXPECT_EQ(Find(sheets[sheet], kColors[page]).IsEmpty(), page != sheet) << sheet;
        const Rect ink = Find(sheets[sheet], [](COLORREF pixel) { return pixel != RGB(255, 255, 255); });
        // 21 pixels are 0.7 inch at this resolution, and no ink may come nearer to any edge of the
        // sheet.
        EXPECT_TRUE(Rect::FromSize({}, kSheet).Inflated(-21).Contains(ink)) << sheet;
        // The header, or the first note's heading, starts in a corner of the margins.
        EXPECT_NEAR(ink.left, 23, 2) << sheet;
    }
    const Size shape = Find(sheets[3], kColors[3]).GetSize();
    // The shape is 900 units wide, 18.75 pixels, and 600 high, 12.5 pixels. A landscape page lies
    // turned on the upright sheet, so its width is measured downwards there; a wrong turn would
    // give about 12 and fail.
    EXPECT_NEAR(GetParam() == PageOrientation::Portrait ? shape.cx : shape.cy, 18, 2);
}

TEST_F(Printing, OneShapesNotePrintsAloneOnItsOwnSheet) {
    FillFourPages(PageOrientation::Portrait);
    const CShape& noted = *chart.FindObjectById(1)->AsShape();
    SetShapeNoteText(chart, *chart.FindObjectById(1), "A note");
    // The second note is there to be left out: a job that printed all notes would draw it too.
    SetShapeNoteText(chart, *chart.FindObjectById(2), "Another note");
    ASSERT_EQ(Print({.chart = &chart, .note = &noted}), PrintResult::Printed);
    const std::vector<std::string> sheets = DrawSheets();
    ASSERT_EQ(sheets.size(), 1u) << "no page of the chart, and the other note is left out";
    for (const COLORREF color : kColors)
        EXPECT_TRUE(Find(sheets[0], color).IsEmpty());
    const Rect ink = Find(sheets[0], [](COLORREF pixel) { return pixel != RGB(255, 255, 255); });
    EXPECT_FALSE(ink.IsEmpty());
    EXPECT_LT(ink.Height(), 20) << "one heading and one line";
}

TEST_F(Printing, ARangePrintsOnlyItsPagesOnceACopy) {
    FillFourPages(PageOrientation::Portrait);
    std::vector<std::string> statuses;
    // The comma stores the status and then yields true, which lets the job go on.
    const auto record = [&](const std::string& status) { return statuses.push_back(status), true; };
    ASSERT_EQ(Print({.chart = &chart, .pages = {2, 3}, .copies = 2, .onProgress = record}), PrintResult::Printed);
    // The third report names page 3 by its number in the chart, though it is only the second page
    // of the range.
    EXPECT_EQ(statuses.at(2), "Page 3 of '" + chart.GetName() + "'");

    const std::vector<std::string> sheets = DrawSheets();
    ASSERT_EQ(sheets.size(), 4u);
    // Two pages in two copies come as 2, 3, 2, 3, so the third sheet shows page 2 in the second
    // colour. Sheets sorted as 2, 2, 3, 3 would show page 3 here.
    EXPECT_FALSE(Find(sheets[2], kColors[1]).IsEmpty());
}

TEST_F(Printing, CancellingIsQuietAndAMissingPrinterIsReported) {
    const ScriptedUser user;
    FillFourPages(PageOrientation::Portrait);
    int reports = 0;
    // The first two reports return true and the third false. The count must then stay at 3, so the
    // callback is not asked again once it has refused.
    EXPECT_EQ(Print({.onProgress = [&](const std::string&) { return ++reports < 3; }}), PrintResult::Cancelled);
    EXPECT_EQ(reports, 3);
    EXPECT_TRUE(user.messages.empty());

    EXPECT_FALSE(Printer::Open("No such printer"));
    EXPECT_EQ(CPrintJob::Print(document, nullptr, {}), PrintResult::Failed);
    // The count covers both the failed Open and the failed Print, so the user sees one message for
    // the two, not one for each.
    EXPECT_EQ(user.messages.size(), 1u);
}

TEST_F(Printing, AJobThatCannotBeWrittenOrIsCancelledLeavesTheOldFileWhole) {
    const ScriptedUser user;
    FillFourPages(PageOrientation::Portrait);
    const std::string path = test::TempPath("job.ps");
    const Bytes old = ToBytes(AsBytes("an older job"));
    const auto writeOld = [&] { CDiskFile{path, CDiskFile::Access::Create}.Write(old); };
    const std::optional<Printer> printer = OpenTestPrinter();  // which writes a file of its own
    ASSERT_TRUE(printer);
    const int points = test::FailEachPointInTurn([&](const test::FailingWrites& failing) {
        // A round that succeeds replaces the file, so the old content is put back at the start of
        // each.
        writeOld();
        const PrintResult result = CPrintJob::Print(document, &*printer, {.chart = &chart, .outputFile = path});
        EXPECT_EQ(result, failing.HasFailed() ? PrintResult::Failed : PrintResult::Printed);
        const Bytes written = ReadWholeFile(path);
        if (failing.HasFailed()) {
            EXPECT_EQ(written, old);
        } else {
            // PostScript files begin with these characters, which shows that the new job really
            // took the place of the old one.
            EXPECT_TRUE(AsText(written).starts_with("%!PS")) << AsText(written).substr(0, 20);
        }
        // Whether the round failed or not, no temporary file may be left beside the job.
        EXPECT_THAT(test::ListFolder(), testing::ElementsAre("job.ps"));
    });
    EXPECT_EQ(points, 2);  // the new file is made, and put in place

    writeOld();
    // Refuses at the first report, so the job is cancelled at the earliest moment that the
    // callback can choose.
    const PrintRequest cancelled{.outputFile = path, .onProgress = [](const std::string&) { return false; }};
    EXPECT_EQ(CPrintJob::Print(document, &*printer, cancelled), PrintResult::Cancelled);
    EXPECT_EQ(ReadWholeFile(path), old);
}

}  // namespace
}  // namespace ledgrove
