// The geometry of a printed page, and notes that run over several pages.
#include <gmock/gmock.h>

#include "core/model/page/header_footer.h"
#include "core/model/shapes/shape_notes.h"
#include "filters/print/note_printer.h"
#include "filters/print/page_renderer.h"
#include "platform/base/text/strings.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"
#include "support/core/chart_test.h"

namespace ledgrove {
namespace {

using testing::ElementsAre;
using testing::EndsWith;

/// The strings that the next page draws, in order.
std::vector<std::string> PrintPage(NotePrinter& printer) {
    // The page is drawn into an enhanced metafile rather than onto pixels, so its strings can be
    // read back from the records exactly as they were drawn.
    EnhMetafileDC dc;
    {
        // The inner braces end the drawing info before Close turns the device context into the
        // finished metafile.
        CDrawInfo info{dc};
        printer.PrintNotePage(info);
    }
    std::vector<std::string> texts;
    // A lambda without captures converts to the plain function pointer that Windows wants, so the
    // vector has to travel through the LPARAM.
    const ENHMFENUMPROC collect = [](HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM target) {
        if (record->iType == EMR_EXTTEXTOUTW) {
            const EMRTEXT& text = reinterpret_cast<const EMREXTTEXTOUTW*>(record)->emrtext;
            // offString counts bytes from the start of the record, so the addition is done on a
            // char pointer before the cast to wide characters.
            const auto* characters =
                reinterpret_cast<const wchar_t*>(reinterpret_cast<const char*>(record) + text.offString);
            // The length comes from nChars, since a string in a record need not end in a null.
            reinterpret_cast<std::vector<std::string>*>(target)->push_back(ToAnsi({characters, text.nChars}));
        }
        // Zero would end the enumeration at the first record.
        return 1;
    };
    ::EnumEnhMetaFile(nullptr, dc.Close(), collect, &texts, nullptr);
    return texts;
}

using Pages = ChartTest;

TEST_F(Pages, TheOutputLiesInsideTheMarginsAndWhatTheDeviceCanReach) {
    PageSetup setup;
    setup.margins = {1440, 1440, 0, 720};
    chart.GetPageLayout().SetSetup(setup);
    const PageDevice device{.pixelsPerInch = {200, 100}, .paper = {1700, 1100}, .printable = {50, 20, 1650, 1080}};
    // In pixels from the printable corner: left is one inch, 200, less 50; top is 100 less 20. The
    // right margin is 0, so the printable edge decides: 1650 less 50. The bottom is 1100 less half
    // an inch, 50, and less 20, which gives 1030.
    EXPECT_EQ(PageRenderer(nullptr, device).GetOutputRect(chart.GetPageLayout()), (Rect{150, 80, 1600, 1030}));
}

TEST_F(Pages, ALongNotePrintsEachLineOnceUnderARepeatedHeading) {
    constexpr int kLines = 400;
    std::vector<std::string> lines;
    std::string text;
    // The break goes before each line but the first, so the note has exactly 400 lines and no
    // empty one at its end.
    for (int line = 0; line < kLines; ++line)
        text += (line ? "\r\n" : "") + lines.emplace_back("line" + IntToText(line));
    SetShapeNoteText(chart, AddShapeAt(0), text);

    // The second height has no room even for the heading.
    for (const int height : {9000, 100}) {
        NotePrinter printer{chart, {9000, height}};
        std::vector<std::string> printed;
        while (printer.HasMore()) {
            const std::vector<std::string> page = PrintPage(printer);
            // Each page has to bring at least one line besides its heading. The assertion also
            // leaves the test when one does not, where the loop might otherwise never end.
            ASSERT_GT(page.size(), 1u);
            // Nothing has been collected only on the first page, so that heading ends in the
            // chart's name and the later ones in the mark of a continuation.
            EXPECT_THAT(page.front(), EndsWith(printed.empty() ? chart.GetName() : "(continued)"));
            printed.insert(printed.end(), page.begin() + 1, page.end());
        }
        // Comparing the whole list finds a line that is lost, repeated or out of order at a page
        // break.
        EXPECT_EQ(printed, lines);
    }
}

TEST_F(Pages, NotesFollowTheShapesNumbersAndDoNotStartInTheLastInch) {
    // The shapes are added as 3, 1, 2, so printing in the order of creation would fail.
    for (const std::uint32_t number : {3, 1, 2}) {
        CShape& shape = AddShapeAt(number);
        shape.SetNumberValue({number});
        SetShapeNoteText(chart, shape, "note" + IntToText(number));
    }
    // An empty note must give neither a heading nor a page; HasMore is false below although this
    // shape was added last.
    SetShapeNoteText(chart, AddShapeAt(5), "");
    NotePrinter printer{chart, {9000, 2600}};
    EXPECT_THAT(PrintPage(printer), ElementsAre(testing::_, "note1", testing::_, "note2"));
    // The third note moves to the next page whole, heading included, instead of starting in what
    // is left of the first.
    EXPECT_THAT(PrintPage(printer), ElementsAre("Note: Shape 3, " + chart.GetName(), "note3"));
    EXPECT_FALSE(printer.HasMore());
}

/// The box around the pixels of a colour on the first page, drawn at 100 pixels an inch.
Rect FindOnFirstPage(CChart& chart, COLORREF color) {
    constexpr int kPixelsPerInch = 100;
    const CPageLayout& layout = chart.GetPageLayout();
    const Size paper = layout.GetSetup().paper;
    const Size pixels{::MulDiv(paper.cx, kPixelsPerInch, kUnitsPerInch),
                      ::MulDiv(paper.cy, kPixelsPerInch, kUnitsPerInch)};
    const BitmapCanvas canvas{pixels};
    PageRenderer{canvas, PageDevice::OfBitmap(pixels, kPixelsPerInch)}.RenderPage(chart, layout.GetPageRef(0));
    // Stays empty when no pixel matches. The match is exact, so a pixel of a blended colour at an
    // edge is not counted.
    Rect found;
    for (int y = 0; y < pixels.cy; ++y)
        for (int x = 0; x < pixels.cx; ++x)
            if (canvas.GetPixel({x, y}) == color)
                found = found.Union(Rect::FromSize({x, y}, {1, 1}));
    return found;
}

TEST_F(Pages, ASquareStaysSquareUnderAHeaderAtAnyScale) {
    CPageLayout& layout = chart.GetPageLayout();
    // The three lines make both bands tall, so room taken from the page in one direction only
    // would show as a square that is no longer square.
    layout.GetHeaderFooter().SetPlainText(PageBand::Header, BandPart::Left, "One\rTwo\rThree");
    layout.GetHeaderFooter().SetPlainText(PageBand::Footer, BandPart::Left, "One\rTwo\rThree");
    // 1440 units are one inch, so the square should measure 100 pixels at full scale, 50 at half
    // and 200 at double.
    AddShape(chart, Rect::FromSize({720, 720}, {1440, 1440}))
        .SetAttributeValue(Attribute::FillColor, RGB(255, 0, 0), UndoMode::OwnTransaction);
    for (const bool overlap : {true, false}) {
        for (const double scale : {1.0, 0.5, 2.0}) {
            // A fresh setup each round keeps one combination from carrying over into the next.
            PageSetup setup;
            setup.overlapPages = overlap;
            setup.scale = scale;
            layout.SetSetup(setup);
            const Rect red = FindOnFirstPage(chart, RGB(255, 0, 0));
            EXPECT_NEAR(red.Width(), 100 * scale, 2) << overlap << " " << scale;
            EXPECT_NEAR(red.Height(), 100 * scale, 2) << overlap << " " << scale;
        }
    }
}

}  // namespace
}  // namespace ledgrove
