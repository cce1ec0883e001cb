// Reading and writing Qor files, and the decoders of their records.
#include "filters/qor/old_qor_builder.h"
#include "platform/base/io/atomic_file.h"
#include "platform/framework/ole_client_item.h"
#include "support/sandbox.h"

namespace ledgrove::qor {
namespace {

using testing::ElementsAre;

// Chart 0 is empty, so the chart with content has index 1 in the tests that use this.
QorBuilder SmallDocument() {
    QorBuilder qor;
    qor.AddChart("Gone", ChartKind::Empty);
    qor.AddChart("Orders");
    qor.AddItem(qor.AddLane("Sales", 1000), "Take order", {0, 0, 100, 100});
    return qor;
}

TEST(QorFileTest, ReadsChartsAndAttachments) {
    QorBuilder qor = SmallDocument();
    qor.document.GetInfo().Set(LongField{212}, 0xDEADBEEF);
    PutAll(qor.AddChart("Results", ChartKind::Report), {{0xBC + 14 + 8, U16{1}}});
    qor.AddAttachment(AsBytes("picture"));
    qor.AddAttachment(AsBytes("no item"), true);
    qor.AddAttachment(AsBytes("cut off"));
    // Removing the file's last byte cuts only the third attachment short. The charts and the first
    // attachment still have to be read.
    Bytes file = qor.ToFile();
    file.pop_back();

    const QorDocEntry document = QorReadDocument(file);
    // The value set above does not survive: the reader leaves this field at zero.
    EXPECT_EQ(document.GetInfo().Get(LongField{212}), 0u);
    EXPECT_EQ(document.charts[0].heap.GetSize(), 0u);
    const QorChartEntry& chart = document.charts[1];
    EXPECT_EQ(chart.name, "Orders");
    EXPECT_EQ(Follow(chart.heap, QorGetLaneItem(chart, {0, 0}).value(), 0x4A).GetText(), "Take order");
    EXPECT_TRUE(Holds(document.charts[2].GetInfo().From(0xBC), 42, {{14 + 3, U8{0x80}}, {14 + 8, U16{1}}}));

    EXPECT_EQ(AsText(QorLoadAttachment(document, 0).value()), "picture");
    // Neither call throws for an index out of range (-1 and 3), an attachment without an item (1)
    // or one cut short (2); each returns an empty result.
    for (const int index : {-1, 1, 2, 3}) {
        EXPECT_FALSE(QorLoadAttachment(document, index)) << index;
        EXPECT_FALSE(QorLoadEmbeddedItem(document, index, nullptr)) << index;
    }
}

TEST(QorFileTest, ProbesTheSignatureAlone) {
    const std::string path = test::TempPath("probe.qor");
    // The file does not exist yet, which counts as not being a Qor file and is no error.
    EXPECT_FALSE(QorProbeFile(path));
    // Six bytes are enough to decide. One fewer, or another first byte, is refused.
    const std::pair<Bytes, bool> cases[] = {{{4, 0, 0x77, 0x66, 0x55, 0x44}, true},
                                            {{4, 0, 0x77, 0x66, 0x55}, false},
                                            {{5, 0, 0x77, 0x66, 0x55, 0x44}, false}};
    for (const auto& [bytes, isQor] : cases) {
        WriteFileAtomically(path, bytes);
        EXPECT_EQ(QorProbeFile(path), isQor);
    }
}

TEST(QorFileTest, TakesBackTheSegmentsThatAnOldChartKeptInTheDocument) {
    QorBuilder qor;
    qor.AddChart("Old", static_cast<ChartKind>(9));
    // The chart's segment 10 links to segment 15, which is put in the document's heap. In version
    // 20 reading follows the link and moves the segment to the chart; from version 21 it stays
    // where it is.
    qor.Heap().GetSegments().at(10).SetNext(15);
    qor.document.heap.SetSegment(15, QorSegment{1000});
    for (const int version : {20, 21}) {
        const QorDocEntry document = QorReadDocument(qor.ToFile(version));
        EXPECT_EQ(document.charts[0].heap.GetSegments().contains(15), version == 20);
        EXPECT_EQ(document.heap.GetSegments().contains(15), version != 20);
    }
}

TEST(QorFileTest, WritesTheStreamFormWithoutNamesOrAttachments) {
    const QorDocEntry document = QorReadDocument(SmallDocument().ToFile());
    const Bytes stream = QorWriteDocument(document, 30);
    ByteWriter documentHeap;
    // The two heaps are written on their own first, to learn their size and the exact bytes to
    // look for in the stream.
    QorWriteHeap(documentHeap, document.heap, StreamTag::DocumentHeap);
    ByteWriter chartHeap;
    QorWriteHeap(chartHeap, document.charts[1].heap, StreamTag::ChartHeap);

    ByteReader reader{stream};
    EXPECT_THAT(reader.ReadArray<U16>(5), ElementsAre(4, 0x6677, 0x4455, 30, 2));
    // The document's heap follows a header of 28 bytes.
    EXPECT_EQ(reader.SeekTo(28).ReadBytes(documentHeap.GetSize()), documentHeap.GetBytes());
    EXPECT_THAT(reader.ReadArray<U16>(2), ElementsAre(5, 0));
    // The 5 is a word by itself. The 0 after it begins the first chart's record of 25 bytes, so 23
    // remain.
    reader.Skip(23);
    const QorRecord second{reader.ReadBytes(25)};
    EXPECT_EQ(second.Get(WordField{0}), 0);
    // The second record holds the offset of its chart's heap, which is right where the records
    // end. The empty chart contributes no heap, so that one is also the rest of the stream.
    EXPECT_EQ(second.Get(LongField{2}), reader.GetPosition());
    EXPECT_EQ(reader.ReadRest(), chartHeap.GetBytes());
}

TEST(QorFileTest, AnswersEveryDamagedByteWithADocumentOrAnException) {
    OldQorBuilder old;
    old.AddOrderProcess();
    const Bytes file = old.ToFile();
    int refused = 0;
    // Flips one bit of each byte in turn, a different one from byte to byte. A damaged file may
    // still read as a document; only an exception of another type, or a crash, fails the loop.
    for (std::size_t at = 0; at < file.size(); ++at) {
        Bytes damaged = file;
        damaged[at] ^= static_cast<U8>(1 << at % 8);
        try {
            QorReadDocument(damaged);
        } catch (const CException&) {
            ++refused;
        }
    }
    // Guards against a reader that accepts everything, with which the loop above would pass too.
    EXPECT_GT(refused, 100);
    EXPECT_THROW(QorReadDocument({file.begin(), file.end() - 1}), CArchiveException);
}

// Moves alternate between across and down, beginning with across, and a move of 0 adds no point.
// 0x7FFF with -0x7FFF after it marks a break, from which the route goes on where it was: 10, 0 and
// then 5 down. With any other value after it, 0x7FFF is part of a longer move in the same
// direction, 32767 + 3 = 32770. The end side is the direction of the last move, and the start side
// is opposite to the first one that is not 0.
TEST(QorDecodersTest, DecodesRoutes) {
    using enum RouteSide;
    const struct {
        std::vector<std::int16_t> moves;
        std::vector<Point> points;
        RouteSide start, end;
    } cases[] = {
        {{}, {{0, 0}}, Right, Right},
        {{50, 30, -20}, {{0, 0}, {50, 0}, {50, 30}, {30, 30}}, Left, Left},
        {{-50, -30}, {{0, 0}, {-50, 0}, {-50, -30}}, Right, Up},
        {{0, 40, 25}, {{0, 0}, {0, 40}, {25, 40}}, Up, Right},
        {{0, -30}, {{0, 0}, {0, -30}}, Down, Up},
        {{10, 0x7FFF, -0x7FFF, 5}, {{0, 0}, {10, 0}, kBreakPoint, {10, 5}}, Left, Down},
        {{0x7FFF, 3}, {{0, 0}, {32770, 0}}, Left, Right},
    };
    QorBuilder qor = SmallDocument();
    for (const auto& [moves, points, start, end] : cases) {
        SCOPED_TRACE(testing::PrintToString(moves));
        const QorRecord route = qor.AddRoute({0, 0}, {0, 0}, {}, moves);
        EXPECT_EQ(QorGetRoutePoints(qor.Heap(), route, RoutePiece::Alternate), points);
        EXPECT_EQ(QorGetRouteEndSide(qor.Heap(), route, RouteEnd::Start, RoutePiece::Own), start);
        EXPECT_EQ(QorGetRouteEndSide(qor.Heap(), route, RouteEnd::End, RoutePiece::Own), end);
        EXPECT_EQ(QorRouteHasBreak(qor.Heap(), route, RoutePiece::Own), std::ranges::any_of(points, QorIsBreakPoint));
    }
}

TEST(QorDecodersTest, DecodesFontsAndFormats) {
    QorBuilder qor;
    // The bits from the lowest up are 0, 1, 1, 0 for the four flags, and the remaining 10 is the
    // number 2.
    PutAll(qor.Font(qor.AddFont(std::string(40, 'x'), 12)), {{2, U8{0b100110}}, {3, 0x123456}});
    const QorFontRecord font = QorReadFontRecord(qor.document, 1);
    // A face name is cut to 31 characters.
    EXPECT_THAT(font, testing::FieldsAre(12, false, true, true, false, 2, 0x123456, std::string(31, 'x')));
    // An index without a font gives a record with a size of 0 instead of failing.
    EXPECT_EQ(QorReadFontRecord(qor.document, 2).points, 0);

    // The five whole numbers all differ, so two fields read from each other's place would show.
    PutAll(qor.Format(0), {{0, Bytes{0xE3, 0x0A, 0x29, 0x8F, 0xC7}}, {5, 11}, {9, 12}, {13, 13}, {17, 14}, {21, 15}});
    EXPECT_THAT(QorReadFormatRecord(qor.document, 0),
                testing::FieldsAre(3, 11, 12, 2, 13, true, 14, 1, 15, 7, 5, 2, 0, 2, true));
    EXPECT_EQ(QorReadFormatRecord(qor.document, -1).fillColor, 0xFFFFFFu);
}

TEST(QorDecodersTest, DropsSoftBreaksAndLineFeeds) {
    // A soft break, two carriage returns and a line feed, disappears, while a hard one keeps its
    // carriage return alone.
    EXPECT_EQ(QorConvertLineBreaks("p\r\r\nq\r\nr", LineBreaks::Keep), "pq\rr");
    // Here a hard break becomes a blank, and the two carriage returns at the end go although no
    // line feed follows them.
    EXPECT_EQ(QorConvertLineBreaks("p\r\nq\r\r", LineBreaks::ToBlanks), "p q");
}

}  // namespace
}  // namespace ledgrove::qor
