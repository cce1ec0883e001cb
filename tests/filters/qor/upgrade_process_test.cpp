// The upgrade of a document's own records and of its process charts.
#include "filters/qor/file/activity_fields.h"
#include "filters/qor/old_qor_builder.h"
#include "filters/qor/upgrade/formats.h"
#include "filters/qor/upgrade/version20/item.h"

namespace ledgrove::qor {
namespace {

QorRecord FormatOf(const QorDocEntry& document, int index) {
    return document.heap.FindIn(document.GetInfo(), doc_info::kFormats, index).value();
}

class QorUpgradeTest : public testing::Test {
protected:
    OldQorBuilder old;
    // The document's heap, not that of a chart, so fixtures for the process tests can be stored
    // before a chart exists.
    QorHeap& oldHeap = old.document.heap;
};

TEST_F(QorUpgradeTest, MakesRoomForTheNewSymbolsAndListsFilledFigures) {
    ByteWriter picture;
    // A Windows metafile header of nine words: type 1, nine words long, version 0x300. Each record
    // after it has four words, namely its length as 32 bits, its function and one parameter;
    // function 0 ends the picture.
    picture.WriteElements<U16>(std::array<U16, 9>{1, 9, 0x300});
    for (const U16 function : {META_SETROP2, META_RECTANGLE, META_POLYLINE, META_ELLIPSE, 0})
        picture.WriteElements<U16>(std::array<U16, 4>{4, 0, function, 0});
    const QorHandle bits = oldHeap.Store(picture.GetBytes());
    old.AddToDocument(0x44, 45, {{0, U8{6}}, {3, Offsets(3, 20)}, {0x17, bits}, {0x1B, 58}, {0x23, U16{77}}});
    // Refers to the symbol just added, number 18. Eleven new symbols are inserted before it, so
    // the upgraded entry must say 29.
    old.AddToDocument(0x4A, 4, {{0, U16{18}}, {2, U16{6}}});
    old.AddProcessChart();

    const QorDocEntry document = old.Upgrade();
    const QorArray symbols = document.heap.Entries(document.GetInfo(), doc_info::kSymbols);
    ASSERT_EQ(symbols.size(), 30u);
    // Without a picture there is no list of figures, which the count of -1 marks.
    EXPECT_TRUE(Holds(symbols[17], 49, {{0, U8{1}}, {3, U16{1200}}, {5, U16{840}}, {0x1F, -1}}));
    EXPECT_TRUE(Holds(symbols[28], 49,
                      {{0, U8{1}}, {3, U16{1200}}, {5, U16{360}}, {7, U16{100}}, {9, U16{125}}, {0x27, U16{28}}}));
    EXPECT_TRUE(Holds(symbols[29], 49,
                      {{0, U8{1}},
                       {3, Offsets(3, 20)},
                       {0x17, bits},
                       {0x1B, 58},
                       {0x1F, 2},
                       Kept(symbols[29], 0x23),
                       {0x27, U16{77}}}));
    // The positions of the rectangle and the ellipse, counting the records from 0. The polyline at
    // 2 is not filled and is left out.
    EXPECT_TRUE(Holds(Follow(document.heap, symbols[29], 0x23), 8, {{0, 1}, {4, 3}}));
    EXPECT_TRUE(
        Holds(Follow(document.heap, document.GetInfo(), 0x6C), 46,
              {{0, U16{29}}, {2, -1}, {8, U8{2}}, {15, ToBytes(AsBytes("Set Symbol"))}, {36, Bytes(10, 0xFF)}}));
}

TEST_F(QorUpgradeTest, RecodesFormatsAndDerivesTheDefaults) {
    // The bytes from 3 on are only moved to 5, since the three bytes before them become five: 27 +
    // 2 = 29.
    const QorHandle format = Block(oldHeap, 27, {{0, Bytes{0x21, 0b10'101'1'11, 0x16}}, {3, Offsets(3, 24)}});
    old.AddToDocument(0x66, 4, {{0, format}});
    // An entry with nothing put in it, which is expected to hold a complete white format
    // afterwards.
    old.AddToDocument(0x66, 4, {});
    old.AddProcessChart();

    const QorDocEntry document = old.Upgrade();
    EXPECT_TRUE(
        Holds(FormatOf(document, 1), 29, {{0, Bytes{0x21, 0x5C, 16 << 3 | 2, 0x50, 0x20}}, {5, Offsets(3, 24)}}));
    // The use count of 3 at offset 25 matches the three words in the info block that name format
    // 2, checked below.
    EXPECT_TRUE(Holds(FormatOf(document, 2), 29, {{0, Bytes{0, 4, 4, 0x50, 0x80}}, {5, 0xFFFFFF}, {25, 3}}));
    EXPECT_EQ(FormatOf(document, 0).Get(format_entry::kUses), 1u + 7 + 2 - 1);
    EXPECT_TRUE(Holds(document.GetInfo().From(0x20), 0x20,
                      {{6, U16{2}}, {10, U16{2}}, {14, U16{2}}, {0x14, U16{0xFFFF}}, {0x1E, U16{0xFFFF}}}));
}

TEST_F(QorUpgradeTest, MergesTextListsAndSplitsWindowRecords) {
    // An entry has 6 bytes with the handle of its text at offset 2.
    const auto entry = [](QorHeap& heap, std::size_t at, const char* text) {
        return Put{at + 2, heap.StoreText(text)};
    };
    // The second entry starts with a 1 and carries its short text in its own bytes in place of a
    // handle.
    const QorHandle first = Block(oldHeap, 12, {entry(oldHeap, 0, "Cost"), {6, Bytes{1, 0, 'h', 'r', 0}}});
    old.AddToDocument(0x20, 17, {{0, Offsets(0, 7)}, {7, U16{2}}, {9, first}, {13, 99}});
    // Repeats "Cost", so three entries in two lists must merge to a count of 2. "Rate", which both
    // charts hold, must likewise be counted once.
    old.AddToDocument(0x20, 17, {{7, U16{1}}, {9, Block(oldHeap, 6, {entry(oldHeap, 0, "Cost")})}});
    for (int chart = 0; chart < 2; ++chart) {
        const QorRecord info = old.AddProcessChart();
        PutAll(info, {{0x58, U16{1}}, {0x5A, Block(old.Heap(), 6, {entry(old.Heap(), 0, "Rate")})}});
    }
    // The later field overwrites the first byte of the run, and of 0xF9 only the lowest bit is
    // expected to remain.
    PutAll(oldHeap.Append(old.document.charts[0].record, TableAt(11, 58)), {{0, Offsets(0, 58)}, {0, U8{0xF9}}});

    const QorDocEntry document = old.Upgrade();
    const QorRecord info = document.GetInfo();
    // The old count and handle drop out of the middle, so the 99 moves from 13 to 7.
    EXPECT_TRUE(Holds(Follow(document.heap, info, 0x42), 22, {{0, Offsets(0, 7)}, {7, 99}}));
    EXPECT_EQ(info.Get(WordField{0xC0}), 2);
    EXPECT_EQ(info.Get(WordField{0xC6}), 1);
    EXPECT_EQ(Follow(document.heap, Follow(document.heap, info, 0xC8), 2).GetText(), "Rate");

    // The old 58 bytes are shared out in turn. The window keeps 1 to 5, 10 to 25, 30 to 33 and 46
    // to 49. The block behind its handle at 50 gets 6 to 9, 26 to 29 and 34 to 45.
    const QorRecord window = Follow(document.heap, document.charts[0].record, 13);
    EXPECT_TRUE(Holds(window, 54,
                      {{0, U8{1}},
                       {1, Offsets(1, 5)},
                       {6, Offsets(10, 16)},
                       {26, Offsets(30, 4)},
                       {42, Offsets(46, 4)},
                       Kept(window, 50)}));
    EXPECT_TRUE(
        Holds(Follow(document.heap, window, 50), 28, {{0, Offsets(6, 4)}, {4, Offsets(26, 4)}, {12, Offsets(34, 12)}}));
}

TEST_F(QorUpgradeTest, NumbersItemsAndTurnsBranchesIntoOutcomes) {
    old.AddToDocument(0x32, 10, {});
    old.AddOrderProcess();
    const QorDocEntry document = old.Upgrade();
    const QorChartEntry& chart = document.charts[0];
    const QorHeap& heap = chart.heap;

    const QorRecord first = QorGetLaneItem(chart, {0, 0}).value();
    EXPECT_TRUE(Holds(first.From(0x33), 8, {{0, 22695478}, {4, 1}}));
    EXPECT_EQ(Follow(heap, first, 0xE8).GetText(), "Start");
    EXPECT_EQ(QorGetLaneItem(chart, {1, 0})->Get(lane_item::kSymbol), 28);
    EXPECT_EQ(chart.GetInfo().Get(LongField{0x55}), 1u + (1 + 1 + 2 + 1) + (1 + 1));
    EXPECT_TRUE(Holds(Follow(document.heap, Follow(document.heap, document.GetInfo(), 0x54), 2), 10,
                      {{0, U16{3}}, {5, U16{1}}, {9, U8{1}}}));
    // The end point (3500, 2100) comes first; from offset 20 on follow the two points of the path,
    // the start at (3500, 1400) and then the end again.
    EXPECT_TRUE(Holds(heap.FindIn(chart.GetInfo(), chart_info::kRoutes, 1)->From(0x16), 36,
                      {{0, 3500}, {4, 2100}, {20, 3500}, {24, 1400}, {28, 3500}, {32, 2100}}));

    const QorRecord decision = QorGetLaneItem(chart, {0, 1}).value();
    EXPECT_EQ(decision.Get(ByteField{0x84}), 0x49);
    EXPECT_EQ(Follow(heap, decision, 0xA4).GetText(), "YesNo");
    // The old references were 0, 2 and 5. "No" is now the first outcome, so its route, with
    // reference 2, goes ahead of that of "Yes".
    EXPECT_TRUE(Holds(Follow(heap, decision, 0x41), 6, {{0, U16{2}}, {2, U16{0}}, {4, U16{5}}}));
    const QorArray outcomes = heap.Entries(decision, lane_item::kOutcomes);
    EXPECT_EQ(Follow(heap, outcomes[0], 0).GetText(), "No");
    // Probabilities are in hundredths of a percent: 30 percent for "Yes" gives 3000 and leaves
    // 7000 for "No".
    EXPECT_EQ(outcomes[0].Get(outcome_entry::kProbability), 7000);
    EXPECT_EQ(outcomes[1].Get(outcome_entry::kProbability), 3000);

    // The label of "Yes", with the 400 by 200 of its branch. It is placed from the start of route
    // 0 at (4100, 1000), moved by -290 vertically, which gives 710.
    const QorRecord label = heap.FindIn(chart.GetInfo(), chart_info::kGraphics, 2).value();
    EXPECT_TRUE(Holds(label, 80,
                      {{0, 4100},
                       {4, 710},
                       {12, -290},
                       {16, 400},
                       {20, 200},
                       {24, 200},
                       {30, U16{1}},
                       {34, U8{0x2B}},
                       {37, U16{1}},
                       {39, U16{3}},
                       {41, -1},
                       {45, -1},
                       Kept(label, 49),
                       {53, U8{4}},
                       {54, 2},
                       {58, -1},
                       {62, -1},
                       {74, U16{1}},
                       {76, U16{1}}}));
}

TEST_F(QorUpgradeTest, GivesEachKindOfItemItsActivity) {
    // Each case gives the old kind and its fields, then the four flag bytes expected. A textAt of
    // 0 means that no text is checked.
    const struct {
        U8 kind;
        std::vector<Put> old;
        Bytes flags;  // at 0x72, 0x84, 0x85 and 0x86
        std::size_t textAt = 0;
        std::string text;
    } cases[] = {
        {2, {{0x3B, U8{0b10}}}, {0, 1, 0, 1}},
        {4, {{0x3B, U8{0b10}}}, {0x16, 5, 0, 0}, 0x74, "a+b"},
        {5, {{0x3B, U8{0b101}}, {0x33, 0}, {0x3C, U16{12}}}, {0xCE, 1, 0, 0}, 0x74, "12"},
        {5, {{0x3B, U8{0b010}}}, {0x0A, 1, 0, 0}},
        {6, {{0x3B, U8{1}}}, {0, 0x19, 0, 0}},
        {6, {{0x3C, U8{0xFD}}}, {0, 0x11, 0, 0}, 0x9C, "-3"},
        {6, {{0x3B, U8{0b010}}}, {0, 1, 0, 0}},
        {7, {{0x3B, U8{0b11000}}}, {0x2D, 1, 0, 0}, 0x74, "a+b"},
        {7, {{0x3B, U8{1}}}, {0x19, 1, 0, 0}},
        {8, {}, {0, 1, 0x80, 0}, 0xF1, "Start"},
        {9, {}, {0, 0x21, 2, 0}},
    };
    old.AddProcessChart();
    old.AddLane("Lane", 1000);
    // The case's fields come after the common text, so a 0 at 0x33 takes that text away and the
    // amount at 0x3C must be used instead: 12 becomes "12". For kind 6 the amount is a signed
    // byte, so 0xFD becomes "-3".
    for (const auto& each : cases)
        PutAll(old.AddItem(each.kind, "", {}, {{0x33, old.Heap().StoreText("a+b")}}), each.old);

    const QorDocEntry document = old.Upgrade();
    const QorChartEntry& chart = document.charts[0];
    for (int index = 0; index < std::ssize(cases); ++index) {
        SCOPED_TRACE(index);
        const QorRecord item = QorGetLaneItem(chart, {0, index}).value();
        // The three bytes from 0x84 are adjacent; the one at 0x72 is put in front to match the
        // order in the cases.
        Bytes flags = ToBytes(item.Slice(0x84, 3).GetBytes());
        flags.insert(flags.begin(), item.Get(ByteField{0x72}));
        EXPECT_EQ(flags, cases[index].flags);
        EXPECT_EQ(item.Get(lane_item::kSnapSheetName), QorHandle::Null);
        if (cases[index].textAt != 0) {
            EXPECT_EQ(Follow(chart.heap, item, cases[index].textAt).GetText(), cases[index].text);
        }
    }
}

TEST_F(QorUpgradeTest, KeepsAssignmentsAndResourceAmounts) {
    old.AddProcessChart();
    old.AddLane("Lane", 1000);
    const QorHandle other = old.Heap().StoreText("Durations = 2");
    const QorHandle duration = old.Heap().StoreText("Duration = 5");
    // Two entries of 5 bytes, a byte and then a handle. "Durations" only begins like "Duration",
    // so it must stay in the list while the other assignment leaves it for a field of its own.
    old.AddItem(0, "", {}, {{0x34, U16{2}}, {0x36, Block(old.Heap(), 10, {{1, other}, {6, duration}})}});
    old.AddItem(3, "", {}, {{0x3B, U8{0b1000}}, {0x3D, U8{4}}, {0x42, U16{25}}});

    const QorDocEntry document = old.Upgrade();
    const QorChartEntry& chart = document.charts[0];
    const QorRecord work = QorGetLaneItem(chart, {0, 0}).value();
    EXPECT_EQ(work.Get(HandleField{0xED}), duration);
    EXPECT_EQ(work.Get(WordField{0xAD}), 1);
    EXPECT_TRUE(Holds(Follow(chart.heap, work, 0xAF), 5, {{0, U8{2}}, {1, other}}));
    // The second detail, as each takes 20 bytes. The amount 25, a number in the old item, is now a
    // text.
    const QorRecord detail = Follow(chart.heap, QorGetLaneItem(chart, {0, 1}).value(), 0xCE).From(20);
    EXPECT_TRUE(Holds(detail, 20, {{0, Bytes{0x44, 4}}, Kept(detail, 3), {0x0B, U16{4}}, {0x0D, U8{0xFF}}}));
    EXPECT_EQ(Follow(chart.heap, detail, 3).GetText(), "25");
}

TEST(QorItemRowsTest, AreTheLongestOfAnItemsListsAndItsLanesLeftOut) {
    QorBuilder qor;
    qor.AddChart("Process");
    const QorRecord item = qor.Item(qor.AddItem(kExtraLane, "Step", {0, 0, 900, 900}));
    const QorHeap& heap = qor.Heap();
    EXPECT_EQ(QorItemRowCount(heap, item), 1u);

    // The span runs from lane 7 back to lane 1, so the ends come in descending order. Lane 3 is a
    // further lane of the span and is not among those left out.
    const QorRecord span = qor.Heap().NewRecord(item, lane_item::kSpan, lane_span::kSize);
    span.Set(lane_span::kFirstLane, 7);
    span.Set(lane_span::kSecondLane, 1);
    qor.Heap().Append(span, lane_span::kFurtherLanes).Set(lane_span::kFurtherLaneEntry, 3);
    EXPECT_EQ(QorItemRowCount(heap, item), 1u);  // only details that name departments count lanes
    item.Set(item_activity::kDetailsNameDepartments, true);
    EXPECT_EQ(QorItemRowCount(heap, item), 4u);  // 2, 4, 5 and 6

    // Only the counts are set, without entries behind them. Each is larger than all before, 4,
    // then 5, then 6, because the earlier ones stay set and the longest decides.
    for (const auto& [table, count] : {std::pair{item_activity::kListB, 5}, {lane_item::kLabels, 6}}) {
        item.Set(table.count, static_cast<std::uint16_t>(count));
        EXPECT_EQ(QorItemRowCount(heap, item), static_cast<std::uint32_t>(count));
    }
}

TEST_F(QorUpgradeTest, FailsWhenAWidenedTableFitsNoSegment) {
    // The 2000 entries of 4 bytes fill 8000 bytes. At the 46 bytes checked for an upgraded entry
    // in the symbol test they would need 92,000, more than 16 bits can count.
    PutAll(old.document.GetInfo(), {{0x4A, U16{2000}}, {0x4C, Block(oldHeap, 8000)}});
    old.AddProcessChart();
    EXPECT_THROW(old.Upgrade(), CMemoryException);
}

TEST(QorUpgradeFrom20Test, WidensTheDocumentsTablesAndFetchesTheDataBlock) {
    QorBuilder qor;
    QorHeap& heap = qor.document.heap;
    // The runs start at 1, so no byte that is moved can be mistaken for a zero that the upgrade
    // adds.
    for (const auto& [table, size] : {std::pair{0x90, 8}, {0x9C, 8}, {0xB4, 18}})
        PutAll(heap.Append(qor.document.GetInfo(), TableAt(table, size)), {{0, Offsets(1, size)}});
    // The block is stored in the document's heap although the handle lies in the chart's info.
    // After reading, it must be found in the chart's own heap.
    PutAll(qor.AddChart("Orders"), {{0x35, 2}, {0x39, Block(heap, 8, {{0, Offsets(1, 8)}})}});

    const QorDocEntry document = QorReadDocument(qor.ToFile(20));
    // Takes the offset of the handle, which is two more than that of the table's count.
    const auto table = [&](std::size_t at) { return Follow(document.heap, document.GetInfo(), at); };
    EXPECT_TRUE(Holds(table(0x92), 13, {{0, Offsets(1, 4)}, {8, Offsets(5, 4)}}));
    EXPECT_TRUE(Holds(table(0x9E), 9, {{0, Offsets(1, 8)}}));
    EXPECT_TRUE(Holds(table(0xB6), 20, {{0, Offsets(1, 8)}, {8, U16{7}}, {10, U8{9}}, {12, Offsets(11, 8)}}));
    EXPECT_TRUE(Holds(Follow(document.charts[0].heap, document.charts[0].GetInfo(), 0x39), 8, {{0, Offsets(1, 8)}}));
}

TEST(QorSplitStyleTest, AddsAFormatWithoutArrowheadsOnceAndThenSharesIt) {
    QorBuilder qor;
    // Becomes format 1 after the builder's format 0, so the first one split off is number 2.
    const std::int16_t arrow = qor.AddFormat(0x0000FF);
    qor.Format(arrow).Set(format_entry::kEndArrowhead, 3);
    qor.Format(arrow).Set(format_entry::kUses, 2);

    // A format without arrowheads is returned as it is, and so is -1, which stands for no format.
    EXPECT_EQ(QorSplitStyle(qor.document, 0), 0);
    EXPECT_EQ(QorSplitStyle(qor.document, -1), -1);
    EXPECT_EQ(QorSplitStyle(qor.document, arrow), 2);
    // Finds the format that the call before added. Its use count is then 2, one for each call.
    EXPECT_EQ(QorSplitStyle(qor.document, arrow), 2);
    EXPECT_TRUE(Holds(qor.Format(2), 29, {{3, U8{0x50}}, {5, 0x0000FF}, {25, 2}}));
    // After both calls the arrow format still has one use; its count does not drop to 0.
    EXPECT_EQ(qor.Format(arrow).Get(format_entry::kUses), 1u);
}

}  // namespace
}  // namespace ledgrove::qor
