// The upgrade of the charts that are kept for the sibling application's components.
#include "filters/qor/old_qor_builder.h"

namespace ledgrove::qor {
namespace {

TEST(QorSetupUpgradeTest, CarriesTheInfoBlockAndItsTablesFrom14To23) {
    OldQorBuilder old;
    // Together with the builder's own font the table now has three entries: that one, one with
    // nothing put in it, and one whose record has only the 1 at offset 11. The last check of this
    // test expects a single font to remain.
    old.AddToDocument(0x60, 4, {});
    old.AddToDocument(0x60, 4, {{0, Block(old.document.heap, 15, {{11, 1}})}});
    const QorRecord oldInfo = old.AddChart(ChartKind::Setup, 120);
    QorHeap& oldHeap = old.Heap();
    const QorHandle flags = Block(oldHeap, 10, {{0, U8{0x0D}}});
    // The two 10-byte numbers shrink to 8 bytes, so the second moves from 12 to 10. The six bytes
    // at 0x16 part into three pairs at 0x12, 0x16 and 0x1A, with two zero bytes after each of the
    // first two. The last twelve move from 0x22 to 0x2E and end the new record at 58.
    const QorHandle generatorItem = Block(oldHeap, 46,
                                          {{1, U8{0x81}},
                                           {2, Extended(1.5)},
                                           {12, Extended(-3)},
                                           {0x16, Offsets(0x16, 6)},
                                           {0x1C, U16{2}},
                                           {0x1E, flags},
                                           {0x22, Offsets(0x22, 12)}});
    // The leading byte is not carried in place: the eight bytes after it move to the front, and a
    // 1 is expected behind them at offset 8.
    const QorHandle resourceItem = Block(oldHeap, 9, {{0, U8{3}}, {1, Offsets(1, 8)}});
    // Most runs hold their own offsets, but the one at 0x36 holds 0x41 to 0x44, so its bytes can
    // be told from the others when they turn up at offset 3.
    PutAll(oldInfo, {{0, Offsets(0, 11)},
                     {0x0F, U16{2}},
                     {0x11, Extended(0.1)},
                     {0x25, Extended(86400)},
                     {0x2F, U16{1}},
                     {0x31, Block(oldHeap, 11, {{0, Extended(2)}, {10, U8{0xFF}}})},
                     {0x35, U8{1}},
                     {0x36, Offsets(0x41, 4)},
                     {0x3A, U16{1}},
                     {0x3C, Block(oldHeap, 25, {{5, U16{1}}, {7, resourceItem}})},
                     {0x40, U16{1}},
                     {0x42, Block(oldHeap, 19, {{5, U16{1}}, {7, generatorItem}})},
                     {0x46, U16{2}},
                     {0x48, Block(oldHeap, 38, {{0, U8{0xF1}}, {19, U8{0x0E}}})},
                     {0x58, Offsets(0x58, 32)}});

    const QorDocEntry document = old.Upgrade();
    const QorHeap& heap = document.charts[0].heap;
    const QorRecord info = document.charts[0].GetInfo();
    // Every one of the 143 bytes is compared, and those not listed must be zero. A Kept handle is
    // compared with itself and so proves nothing; the blocks behind these handles are followed
    // below. The pair at 0x39 equals the first bytes of the old runs at 0x36 and 0x58.
    EXPECT_TRUE(Holds(info, 143,
                      {{0, Offsets(0, 3)},
                       {3, Offsets(0x41, 4)},
                       {7, Offsets(3, 8)},
                       Kept(info, 0x13),
                       {0x17, U16{1}},
                       Kept(info, 0x19),
                       {0x1D, 374400},
                       {0x21, 0.1},
                       {0x31, 86400.0},
                       {0x39, Bytes{0x41, 0x58}},
                       {0x3B, U16{1}},
                       Kept(info, 0x3D),
                       {0x41, U16{1}},
                       Kept(info, 0x43),
                       {0x47, U16{2}},
                       Kept(info, 0x49),
                       {0x6B, Offsets(0x58, 32)}}));
    EXPECT_EQ(Follow(heap, info, 0x13).GetText(), "Standard");
    // The 10-byte number becomes a double, which brings the flags from offset 10 to 8. Of 0xFF
    // only the low five bits stay, giving 0x1F.
    EXPECT_TRUE(Holds(Follow(heap, info, 0x19), 13, {{0, 2.0}, {8, U8{0x1F}}}));
    EXPECT_TRUE(Holds(Follow(heap, Follow(heap, info, 0x3D), 7), 35, {{0, Offsets(1, 8)}, {8, U8{1}}}));
    // These two entries keep their 19 bytes, and only the flag byte at the start of each is
    // recoded: 0xF1 to 0x09 and 0x0E to 0x02.
    EXPECT_TRUE(Holds(Follow(heap, info, 0x49), 38, {{0, U8{0x09}}, {19, U8{0x02}}}));

    const QorRecord item = Follow(heap, Follow(heap, info, 0x43), 7);
    EXPECT_TRUE(Holds(item, 58,
                      {{1, U8{0x41}},
                       {2, 1.5},
                       {10, -3.0},
                       {0x12, Offsets(0x16, 2)},
                       {0x16, Offsets(0x18, 2)},
                       {0x1A, Offsets(0x1A, 2)},
                       Kept(item, 0x1E),
                       {0x28, U16{2}},
                       {0x2A, flags},
                       {0x2E, Offsets(0x22, 12)}}));
    EXPECT_EQ(Follow(heap, item, 0x1E).GetText(), "Start");
    // The flag block is changed under its old handle, which is why the handle from before the file
    // was written still finds it. Its first byte loses the lowest bit, 0x0D to 0x0C, and a 2
    // appears at offset 5.
    EXPECT_TRUE(Holds(heap.At(flags), 10, {{0, U8{0x0C}}, {5, U8{2}}}));
    EXPECT_EQ(document.GetInfo().Get(doc_info::kFonts.count), 1);
}

TEST(QorSetupUpgradeTest, WidensTheTablesOfVersion20AndCountsTheStandardName) {
    QorBuilder qor;
    QorHeap& documentHeap = qor.document.heap;
    // The two names differ only in case and both start with a count of 4. Just the second is
    // expected to rise to 5, so the match is exact.
    for (const char* name : {"standard", "Standard"})
        PutAll(documentHeap.Append(qor.document.GetInfo(), TableAt(0x90, 8)),
               {{0, 4}, {4, documentHeap.StoreText(name)}});
    const QorRecord oldInfo = qor.AddChart("Setup", ChartKind::Setup, 142);
    QorHeap& oldHeap = qor.Heap();
    // Sets every byte to 0xFF before the caller's fields overwrite some. Bits that the upgrade
    // clears and bytes that it adds as zeros then stand out, which a zeroed record would hide.
    const auto filled = [&](std::size_t size, std::vector<Put> fields) {
        fields.insert(fields.begin(), {0, Bytes(size, 0xFF)});
        return Block(oldHeap, size, fields);
    };
    // Three tables of one entry each. In the new info block their handles lie one byte further on,
    // at 0x5B, 0x61 and 0x67.
    PutAll(oldInfo, {{0x58, U16{1}},
                     {0x5A, filled(19, {{5, U16{2}}, {7, filled(18, {})}})},
                     {0x5E, U16{1}},
                     {0x60, filled(15, {})},
                     {0x64, U16{1}},
                     {0x66, filled(13, {{5, 2}, {9, filled(16, {})}})}});

    const QorDocEntry document = QorReadDocument(qor.ToFile(20));
    const QorHeap& heap = document.charts[0].heap;
    const QorRecord first = Follow(heap, document.charts[0].GetInfo(), 0x5B);
    // The entry keeps its 19 bytes, but the first changes from 0xFF to 0xE3 and those after the
    // handle, 11 to 18, are cleared.
    EXPECT_TRUE(Holds(first, 19, {{0, U8{0xE3}}, {1, -1}, {5, U16{2}}, Kept(first, 7)}));
    // The two inner entries grow from 9 to 13 bytes, so the second starts at 13 and four zeros
    // follow each.
    EXPECT_TRUE(Holds(Follow(heap, first, 7), 26, {{0, Bytes(9, 0xFF)}, {13, Bytes(9, 0xFF)}}));
    // Grows from 15 to 23 bytes. The old ones stay in place, except that byte 6 loses its top bit.
    EXPECT_TRUE(Holds(Follow(heap, document.charts[0].GetInfo(), 0x61), 23, {{0, Bytes(15, 0xFF)}, {6, U8{0x7F}}}));
    const QorRecord third = Follow(heap, document.charts[0].GetInfo(), 0x67);
    // Grows from 13 to 21 bytes, with the first byte cut to its two low bits. Its inner entries go
    // from 8 to 9 bytes, one zero after each.
    EXPECT_TRUE(Holds(third, 21, {{0, U8{3}}, {1, -1}, {5, 2}, Kept(third, 9)}));
    EXPECT_TRUE(Holds(Follow(heap, third, 9), 18, {{0, Bytes(8, 0xFF)}, {9, Bytes(8, 0xFF)}}));
    const QorArray names = document.heap.Entries(document.GetInfo(), doc_info::kNamedEntries);
    // The first 8 bytes are enough for the count; the zeros after it show that the name's handle
    // no longer lies at offset 4.
    EXPECT_TRUE(Holds(names[0], 8, {{0, 4}}));
    EXPECT_TRUE(Holds(names[1], 8, {{0, 5}}));
}

class QorReportUpgradeTest : public testing::Test {
protected:
    QorReportUpgradeTest() {
        PutAll(oldInfo, {{0x0A, U16{10}}, {0x0C, U16{10}}, {0x14, U16{2}}, {0x16, Texts({"Ann", "Bob"})}});
    }

    // Packs the handles of the texts into one block, in the given order. Pairs of names are passed
    // flat, as name, column, name, column.
    QorHandle Texts(std::initializer_list<const char*> texts) {
        ByteWriter handles;
        for (const char* text : texts)
            handles.Write<QorHandle>(oldHeap.StoreText(text));
        return oldHeap.Store(handles.GetBytes());
    }

    /// With one group, and the members Bob and Ann.
    void AddScenario(const std::vector<Put>& scenarioFields, const std::vector<Put>& runFields) {
        // Groups and members are lists of 16-bit indexes into the report's names. The group list
        // is a single 0. The member list is 1 and then 0, which puts Bob before Ann although the
        // report lists Ann first, so a test notices when the two orders are mixed up.
        const QorHandle scenario = Block(oldHeap, 78,
                                         {{0, U16{1}},
                                          {2, Block(oldHeap, 2)},
                                          {6, U16{2}},
                                          {8, Block(oldHeap, 4, {{0, U16{1}}})},
                                          {0x12, U16{1}},
                                          {0x14, Block(oldHeap, 43, runFields)}});
        // Applied after the common fields, so a test can add to them or replace them.
        PutAll(oldHeap.At(scenario), scenarioFields);
        PutAll(oldInfo, {{0x0E, U16{1}}, {0x10, scenario}});
    }

    // Must run before At, which follows handles in the upgraded document that is kept here.
    QorRecord Upgrade() {
        document = old.Upgrade();
        return document.charts[0].GetInfo();
    }
    QorRecord At(const QorRecord& record, std::size_t offset) {
        return Follow(document.charts[0].heap, record, offset);
    }

    // The order of these members matters: the chart has to be added to the builder before its heap
    // can be bound, and the constructor's body then uses both.
    OldQorBuilder old;
    QorRecord oldInfo = old.AddChart(ChartKind::Report, 102);
    QorHeap& oldHeap = old.Heap();
    QorDocEntry document;
};

TEST_F(QorReportUpgradeTest, TurnsNamePairsIntoMatrices) {
    // Four pairs with the values 1 to 4. The rows follow the scenario's members, Bob and Ann, and
    // the columns are Cost and Time. Bob has 3 for Cost and 2 for Time; Ann has 1 for Cost and no
    // pair for Time, which leaves 0. Eve is no member, so her 4 is dropped.
    PutAll(oldInfo, {{0x32, U16{4}}, {0x34, Texts({"Ann", "Cost", "Bob", "Time", "Bob", "Cost", "Eve", "Time"})}});
    // The group's matrix: its one row is the group Team, whom the second pair does not name.
    PutAll(
        oldInfo,
        {{0x1A, U16{1}}, {0x1C, Texts({"Team"})}, {0x38, U16{2}}, {0x3A, Texts({"Team", "Cost", "Nobody", "Time"})}});
    // The indexes 0 to 3 of the pairs that the scenario uses, the first being the zero that the
    // block starts with. They line up with the four doubles in the run.
    const QorHandle used = Block(oldHeap, 8, {{2, U16{1}}, {4, U16{2}}, {6, U16{3}}});
    AddScenario(
        {{0x24, U16{4}}, {0x26, used}, {0x2A, U16{2}}, {0x2C, Block(oldHeap, 4, {{2, U16{1}}})}, {0x44, Extended(7)}},
        {{35, Block(oldHeap, 32, {{0, 1.0}, {8, 2.0}, {16, 3.0}, {24, 4.0}})},
         {39, Block(oldHeap, 16, {{0, 5.0}, {8, 6.0}})}});

    const QorRecord info = Upgrade();
    EXPECT_EQ(info.Get(WordField{0xAA}), 2);
    EXPECT_EQ(At(At(info, 0xAC), 4).GetText(), "Time");
    const QorRecord scenario = At(info, 0x88);
    // Now counts the two columns, where the old field counted four pairs.
    EXPECT_EQ(scenario.Get(WordField{0x24}), 2);
    EXPECT_EQ(scenario.Get(DoubleField{0x40}), 7);
    const QorRecord matrix = At(At(scenario, 0x14), 33);
    EXPECT_TRUE(Holds(At(matrix, 0), 16, {{0, 3.0}, {8, 2.0}}));
    EXPECT_TRUE(Holds(At(matrix, 4), 16, {{0, 1.0}}));

    EXPECT_EQ(info.Get(WordField{0xB0}), 2);
    EXPECT_EQ(At(At(info, 0xB2), 4).GetText(), "Time");
    EXPECT_EQ(scenario.Get(WordField{0x2A}), 2);
    // Team gets 5 for Cost and 0 for Time. The 6 belongs to a name that is not a group and
    // vanishes.
    EXPECT_TRUE(Holds(At(At(At(scenario, 0x14), 37), 0), 16, {{0, 5.0}}));
}

TEST_F(QorReportUpgradeTest, WidensResultsAndTotals) {
    // Two results of 54 bytes with only the second filled, so a wrong entry size shows up as
    // shifted bytes.
    const auto results = [&] { return Block(oldHeap, 108, {{54, Offsets(0, 44)}, {98, Extended(2.5)}}); };
    // A handle to further results and then one result in place, 4 + 54 = 58 bytes.
    const QorHandle group = Block(oldHeap, 58, {{0, results()}, {4, Offsets(0, 44)}, {48, Extended(2.5)}});
    const QorHandle items = Block(oldHeap, 14, {{0, 1}, {4, group}, {8, U16{2}}, {10, results()}});
    const auto totals = [&] { return Block(oldHeap, 48, {{0, 9}, {4, Extended(5)}, {14, Extended(2)}}); };
    const QorHandle triple = Block(oldHeap, 34, {{0, 8}, {4, Extended(1)}, {14, Extended(7)}, {24, Extended(3)}});
    AddScenario({{0x0C, U16{1}}, {0x18, U16{1}}}, {{0, 77},
                                                   {15, Block(oldHeap, 4, {{0, items}})},
                                                   {19, totals()},
                                                   {23, Block(oldHeap, 4, {{0, totals()}})},
                                                   {27, triple}});

    // The run's handles lie two bytes lower than before, 13 for the old 15 and so on. The 77 from
    // the start of the old run is now found in the item, at offset 10.
    const QorRecord run = At(At(Upgrade(), 0x88), 0x14);
    const QorRecord item = At(At(run, 13), 0).From(4);
    EXPECT_TRUE(Holds(item, 63, {Kept(item, 0), {4, U16{2}}, Kept(item, 6), {10, 77}, {62, U8{2}}}));
    // The 44 plain bytes split into 4, 12 and 28, placed at 0, 8 and 24, and the number follows at
    // 52 as a double. The three places are the item's own results, the group's result and the
    // results below the group.
    for (const QorRecord& result : {At(item, 6).From(68), At(item, 0).From(4), At(At(item, 0), 0).From(68)})
        EXPECT_TRUE(Holds(result, 68, {{0, Offsets(0, 4)}, {8, Offsets(4, 12)}, {24, Offsets(16, 28)}, {52, 2.5}}));
    // The value at 0x2C is not stored in the old record but is the difference of its two numbers,
    // 5 - 2 = 3. In the triple it is 7 - 3 = 4, and the number that came first moves to 0x104.
    for (const QorRecord& total : {At(run, 17), At(At(run, 21), 0)})
        EXPECT_TRUE(Holds(total, 244, {{0, 9}, {0x14, 5.0}, {0x2C, 3.0}, {0x44, 2.0}}));
    EXPECT_TRUE(Holds(At(run, 25), 268, {{0, 8}, {0x14, 7.0}, {0x2C, 4.0}, {0x44, 3.0}, {0x104, 1.0}}));
}

TEST_F(QorReportUpgradeTest, RecodesElements) {
    const QorHandle column = oldHeap.StoreText("Cost");
    const QorHandle cached = Block(oldHeap, 4, {{0, Block(oldHeap, 6)}});
    PutAll(oldInfo, {{0x1A, U16{2}}, {0x1C, Texts({"Team", "Crew"})}});
    // Four elements of 59 bytes, at 0, 59, 118 and 177. The second and third share the code 2 at
    // offset 4 but differ in kind, and the first and last share the flags 0x18, so the test shows
    // that both are recoded by kind.
    const QorHandle elements = Block(oldHeap, 4 * 59,
                                     {{0, U16{5}},
                                      {4, U16{29}},
                                      {6, oldHeap.StoreText("Bob")},
                                      {10, column},
                                      {0x35, U8{0x18}},
                                      {59 + 4, U16{2}},
                                      {59 + 0x37, Block(oldHeap, 40, {{0, U16{1}}, {8, cached}})},
                                      {118, U16{1}},
                                      {118 + 4, U16{2}},
                                      {177, U16{6}},
                                      {177 + 6, oldHeap.StoreText("Crew")},
                                      {177 + 10, column},
                                      {177 + 0x35, U8{0x18}}});
    PutAll(oldInfo, {{0x3E, U16{4}}, {0x40, elements}});

    const QorRecord element = At(Upgrade(), 0xC6);
    // The code 29 becomes 44. Bob's name is replaced by a list of one index, 1, since he is second
    // after Ann.
    EXPECT_TRUE(Holds(element, 113,
                      {{0, U8{5}},
                       {2, U8{44}},
                       {4, U8{5}},
                       {6, column},
                       {10, column},
                       {0x29, U16{1}},
                       Kept(element, 0x2B),
                       {0x35, Bytes{0x08, 0x04}},
                       {0x3B, Bytes(10, 0xFF)},
                       {0x4B, Bytes(8, 0xFF)},
                       {0x53, U16{0x7FFF}}}));
    EXPECT_EQ(At(element, 0x2B).Get(WordField{0}), 1);
    // The same old code 2 becomes 9 for kind 0 and stays 2 for kind 1.
    EXPECT_EQ(element.Get(ByteField{113 + 2}), 9);
    EXPECT_EQ(element.Get(ByteField{226 + 2}), 2);
    // The block grows from 40 to 54 bytes, and the handle to the cached data at offset 8 is
    // expected to be gone.
    EXPECT_TRUE(Holds(At(element, 113 + 0x37), 54, {{0, U16{1}}, {0x28, U16{1}}}));

    // Crew is the second group, so its index is 1 as well, but it is listed at 0x23 instead of at
    // 0x29, where members are.
    const QorRecord group = element.From(3 * 113);
    EXPECT_TRUE(Holds(group, 113,
                      {{0, U8{6}},
                       {4, U8{4}},
                       {6, column},
                       {10, column},
                       {0x23, U16{1}},
                       Kept(group, 0x25),
                       {0x35, Bytes{0x10, 0x04}},
                       {0x3B, Bytes(10, 0xFF)},
                       {0x4B, Bytes(8, 0xFF)},
                       {0x53, U16{0x7FFF}}}));
    EXPECT_EQ(At(group, 0x25).Get(WordField{0}), 1);
}

}  // namespace
}  // namespace ledgrove::qor
