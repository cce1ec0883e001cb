// The page grid, the passing of paper to and from printers, headers and footers, and their records.
#include "core/model/page/page_layout.h"
#include "core/data/textfields/page_fields.h"
#include "core/model/page/header_footer.h"
#include "core/text/model/rich_text.h"
#include "platform/base/exceptions.h"
#include "support/core/chart_edit_test.h"

namespace ledgrove {
namespace {

// The tests drive one chart's page layout through page numbering, fitting, printer settings, text
// bands and stored records. The fixture resets the layout, and each test then sets a PageSetup and
// checks the resulting geometry, where a default page is 7 by 9.5 inches and neighbours share a
// quarter inch. Write and Read pass a layout through an in-memory file, so that a test can copy it
// or damage its bytes. The header and footer belong to the layout, so their texts change the page
// sizes as well.
constexpr int kWidth = 7 * kUnitsPerInch;
constexpr int kHeight = 19 * kUnitsPerInch / 2;
constexpr int kOverlap = kUnitsPerInch / 4;

class PageLayoutTest : public ChartEditTest {
protected:
    // Emptying the header centre leaves no bands around the page body, so the tests can count on
    // the full page height until they add a text.
    PageLayoutTest() {
        layout.SetSetup({});
        texts.SetPlainText(PageBand::Header, BandPart::Center, "");
    }

    static Bytes Write(const CPageLayout& source) {
        CMemFile file;
        CMemoryArchive ar{file, ArchiveMode::Store, &source.GetDocument()};
        source.Write(ar);
        return file.GetBytes();
    }

    // The archive is bound to the target's own document, not to that of the layout which wrote the
    // bytes.
    static void Read(CPageLayout& target, const Bytes& bytes) {
        CMemFile file{bytes};
        CMemoryArchive ar{file, ArchiveMode::Load, &target.GetDocument()};
        target.Read(ar);
    }

    CPageLayout& layout = chart.GetPageLayout();
    CPageHeaderFooter& texts = layout.GetHeaderFooter();
};

TEST_F(PageLayoutTest, PagesOverlapAndAreNumberedInEitherOrder) {
    layout.SetSetup({.pagesDown = 2, .pagesAcross = 3, .pageOrder = PageOrder::DownThenAcross});
    // With two pages down and numbering going down first, page 5 is column 5 / 2 = 2 and row 5 % 2
    // = 1.
    const CPageRef last = layout.GetPageRef(5);
    EXPECT_EQ(std::tuple(last.column, last.row, last.GetPageIndex()), std::tuple(2, 1, 5));
    EXPECT_EQ(last.GetPageRect(), Rect::FromSize({2 * (kWidth - kOverlap), kHeight - kOverlap}, {kWidth, kHeight}));
    EXPECT_EQ(layout.GetDrawingArea().BottomRight(), last.GetPageRect().BottomRight());
    // This point lies in the strip that the first two columns share, and the earlier page wins.
    // Two units further on, page 0 has ended, and column 1, row 0 is page 1 * 2 + 0 = 2.
    EXPECT_EQ(layout.PageFromPoint({kWidth - 1, 0}).GetPageIndex(), 0);
    EXPECT_EQ(layout.PageFromPoint({kWidth + 1, 0}).GetPageIndex(), 2);
    layout.SetSetup({.pagesDown = 2, .pagesAcross = 3});
    // The default order goes across first, so column 1 of row 1 in a grid three pages wide is page
    // 1 * 3 + 1 = 4.
    EXPECT_EQ(layout.PageFromPoint({kWidth + 1, kHeight + 1}).GetPageIndex(), 4);
}

TEST_F(PageLayoutTest, FittingTakesTheFewestPagesThatCoverTheExtent) {
    // A footer takes height from the pages, so the counts down and across are not tested on bare
    // paper alone.
    texts.SetPlainText(PageBand::Footer, BandPart::Left, "footer");
    for (const PageSetup& setup :
         {PageSetup{}, {.overlapPages = false}, {.scale = 0.37}, {.scale = 3, .overlapPages = false}}) {
        // The extents sit on and just past page edges. For example, 2 * kWidth - kOverlap is
        // exactly where two overlapping pages end at scale 1, and one unit of error would add or
        // lose a page. Extent 0 must still give one page.
        for (const int extent : {0, kWidth, kWidth + 1, 2 * kWidth, 2 * kWidth - kOverlap, kHeight, 100000}) {
            layout.SetSetup(setup);
            layout.FitToExtent({extent, extent});
            EXPECT_TRUE(layout.GetDrawingArea().Contains(Rect{0, 0, extent, extent})) << extent;
            // A second fit to the same extent finds nothing to change and says so by returning
            // false.
            EXPECT_FALSE(layout.FitToExtent({extent, extent}));

            PageSetup fewer = layout.GetSetup();
            // The postfix decrements hand out the fitted counts while leaving one page less each
            // way in fewer. That smaller grid must fall short of the extent, unless the count was
            // already 1.
            const auto [across, down] = std::pair{fewer.pagesAcross--, fewer.pagesDown--};
            layout.SetSetup(fewer);
            EXPECT_TRUE(across == 1 || layout.GetDrawingArea().right < extent) << extent;
            EXPECT_TRUE(down == 1 || layout.GetDrawingArea().bottom < extent) << extent;
        }
    }
}

TEST_F(PageLayoutTest, FixedPagesChooseTheScale) {
    layout.SetSetup({.scaleMode = PageScaleMode::FixedPages});
    // Here the page count stays and the scale gives way: an extent two pages wide on a single page
    // needs a scale of 1/2. The height of 100 is no constraint.
    EXPECT_TRUE(layout.FitToExtent({2 * kWidth, 100}));
    EXPECT_DOUBLE_EQ(layout.GetSetup().scale, 0.5);
    // An empty extent offers nothing to divide by, so the scale returns to 1.
    EXPECT_TRUE(layout.FitToExtent({}));
    EXPECT_DOUBLE_EQ(layout.GetSetup().scale, 1.0);
}

TEST_F(PageLayoutTest, PaperGoesToAPrinterAndBack) {
    DEVMODEA a4{};
    a4.dmFields = DM_PAPERSIZE | DM_ORIENTATION;
    a4.dmPaperSize = DMPAPER_A4;
    a4.dmOrientation = DMORIENT_LANDSCAPE;
    // The second pass applies landscape to paper that already lies on its side. The size must not
    // be swapped back to portrait.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_TRUE(layout.ApplyDevMode(a4));
        EXPECT_EQ(layout.GetSetup().paper, (Size{16838, 11906}));
    }
    // The paper code is found although the stored width and height are swapped.
    EXPECT_EQ(layout.FindPaperCode(), DMPAPER_A4);

    layout.SetSetup({.paper = {4 * kUnitsPerInch, 6 * kUnitsPerInch}});
    DEVMODEA custom = a4;
    // No paper code fits 4 by 6 inches, so the size flag inherited from a4 has to go and explicit
    // lengths take its place. They are in tenths of a millimetre: 4 * 254 = 1016 and 6 * 254 =
    // 1524.
    layout.FillDevMode(custom);
    EXPECT_EQ(custom.dmFields, DWORD{DM_ORIENTATION | DM_PAPERLENGTH | DM_PAPERWIDTH});
    EXPECT_EQ(std::tuple(custom.dmPaperSize, custom.dmPaperWidth, custom.dmPaperLength), std::tuple(0, 1016, 1524));
    // Going to A4 in between makes sure that the size checked below was really read from custom.
    layout.ApplyDevMode(a4);
    layout.ApplyDevMode(custom);
    EXPECT_EQ(layout.GetSetup().paper, (Size{4 * kUnitsPerInch, 6 * kUnitsPerInch}));
}

TEST_F(PageLayoutTest, BandsAreAsHighAsTheirTextsAndShrinkThePages) {
    layout.SetSetup({.overlapPages = false});
    EXPECT_EQ(layout.GetPageBands(), Margins{});
    texts.SetPlainText(PageBand::Header, BandPart::Right, "one\rtwo");
    texts.SetPlainText(PageBand::Footer, BandPart::Center, "one");
    const Margins bands = layout.GetPageBands();
    EXPECT_GT(bands.bottom, 0);
    // The carriage return splits the header into two lines against one in the footer, so its band
    // is twice as high. A band follows its highest part, whichever of the three that is.
    EXPECT_EQ(bands.top, 2 * bands.bottom);
    EXPECT_EQ(layout.GetDrawingArea(), texts.GetBodyRect());
    // The origin is the corner of the body, not of the paper. The header therefore ends at y = 0
    // and lies at negative y.
    EXPECT_EQ(texts.GetTextRect(PageBand::Header, BandPart::Right).BottomRight(), (Point{kWidth, 0}));
    EXPECT_NEAR(texts.GetTextRect(PageBand::Footer, BandPart::Center).Center().x, kWidth / 2, 1);
}

TEST_F(PageLayoutTest, CopiesAndRecordsKeepTheSetupAndBindFieldsToTheirNewOwner) {
    layout.SetSetup(
        {.scaleMode = PageScaleMode::FixedPages, .pagesDown = 2, .margins = {1, 2, 3, 4}, .printBorder = true});
    // The swap makes the copies prove that they keep a turned paper and its margins, not just the
    // values passed to SetSetup.
    layout.SwapOrientation();
    texts.GetText(PageBand::Footer, BandPart::Left)
        .InsertField(CreateDateTextFieldOfChart(chart, TextFieldKind::ChartName));
    CPageLayout& assigned = document.AddChart("Assigned").GetPageLayout();
    CPageLayout& read = document.AddChart("Read").GetPageLayout();
    assigned = layout;
    Read(read, Write(layout));
    for (const CPageLayout* copy : {&assigned, &read}) {
        EXPECT_EQ(copy->GetSetup(), layout.GetSetup());
        // The field shows the name of the chart it is bound to. A copy still bound to the source
        // chart would show that chart's name instead of "Assigned" or "Read".
        EXPECT_EQ(copy->GetHeaderFooter().GetPlainText(PageBand::Footer, BandPart::Left), copy->GetChart()->GetName());
    }
}

TEST_F(PageLayoutTest, RecordsHoldTheFieldsAsTheyShowNowWheneverTheyWereLastAskedFor) {
    texts.GetText(PageBand::Footer, BandPart::Left)
        .InsertField(CreateDateTextFieldOfChart(chart, TextFieldKind::ChartName));
    // Asking once makes the old name the last text shown, which is what a stale record would
    // contain after the renaming.
    EXPECT_EQ(texts.GetPlainText(PageBand::Footer, BandPart::Left), chart.GetName());
    chart.SetName("A much longer name than before");
    const Bytes unasked = Write(layout);
    EXPECT_EQ(texts.GetPlainText(PageBand::Footer, BandPart::Left), "A much longer name than before");
    // Asking for the text between the two writes must make no difference to the bytes.
    EXPECT_EQ(Write(layout), unasked);
}

TEST_F(PageLayoutTest, ARecordOfAnotherFamilyIsReportedAndTheRecordsAfterItAreStillRead) {
    // Builds a whole record of 12 bytes: the id in little-endian order, a length of 4, and four
    // zero bytes as the body.
    const auto record = [](std::uint32_t id) {
        Bytes bytes(12, 0);
        for (int i = 0; i < 4; ++i) {
            bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(id >> (8 * i));
        }
        bytes[4] = 4;
        return bytes;
    };
    layout.SetSetup({.margins = {100, 200, 300, 400}});
    const Bytes sound = Write(layout);
    // Before the paper, the first record: everything that the layout holds follows it.
    Bytes damaged = record(0x00BB0001);
    const Bytes unknown = record(0x00AA0123);
    damaged.insert(damaged.end(), unknown.begin(), unknown.end());
    damaged.insert(damaged.end(), sound.begin(), sound.end());

    CPageLayout& read = document.AddChart("Read").GetPageLayout();
    CMemFile file{damaged};
    CMemoryArchive ar{file, ArchiveMode::Load, &document};
    read.Read(ar);
    // The two foreign records are counted differently, one as bad and one as unknown. Both are
    // stepped over by their length, so the margins that follow still arrive.
    EXPECT_EQ(ar.GetBadRecordCount(), 1);
    EXPECT_EQ(ar.GetUnknownRecordCount(), 1);
    EXPECT_EQ(read.GetSetup().margins, (Margins{100, 200, 300, 400}));
}

TEST_F(PageLayoutTest, NoDamagedValueBreaksTheArithmetic) {
    const Bytes sound = Write(layout);
    // Every offset is tried in the first 60 and about the last 110 bytes, while the stretch
    // between is sampled every 50 bytes to keep the test short.
    for (std::size_t at = 0; at + 4 <= sound.size(); at += at < 60 || at + 110 > sound.size() ? 1 : 50) {
        for (const std::uint8_t fill : {0x00, 0x7F, 0xFF}) {
            Bytes damaged = sound;
            // Four equal bytes turn a 32-bit field into 0, a huge positive number or -1. At
            // offsets between fields they damage two neighbours at once.
            std::fill_n(damaged.begin() + at, 4, fill);
            // Each round starts from a copy of the intact layout, so damage does not add up.
            CPageLayout read{layout};
            // Refusing the bytes is as good as reading them. Either way the layout must stay
            // usable with whatever had been read by then.
            try {
                Read(read, damaged);
            } catch (const CArchiveException&) {
            }
            read.FitToExtent({50000, 50000});
            ASSERT_FALSE(read.GetDrawingArea().IsEmpty()) << at;
            ASSERT_GE(read.PageFromPoint({30000, 30000}).GetPageIndex(), 0) << at;
        }
    }
}

}  // namespace
}  // namespace ledgrove
