// What the sibling application's components are handed: activity records, chart data and the whole document.
#include "filters/qor/handover/handover.h"

#include "core/document/components/doc_components.h"
#include "core/model/properties/property_lists.h"
#include "filters/qor/handover/chart_data.h"
#include "filters/qor/handover/string_table.h"
#include "filters/qor/raw_records.h"
#include "platform/base/io/storage.h"
#include "support/core/chart_test.h"
#include "support/core/test_server.h"

namespace ledgrove::qor {
namespace {

using testing::ElementsAre;

// Stands in for the component that receives chart data. Each call adds one list of its arguments,
// so a single comparison checks both the values and the order of the calls.
struct RecordingChartData final : ComObject<IQorChartData> {
    STDMETHODIMP SetChartIndex(std::int16_t index) override { return Record({index}); }
    STDMETHODIMP SetOptions(int a, int b, int c, int d, int e, int f, int g, int h) override {
        return Record({a, b, c, d, e, f, g, h});
    }
    STDMETHODIMP SetValues(const std::int32_t* values, std::uint32_t count) override {
        // The numbers are copied because the array belongs to the caller.
        return Record({values, values + count});
    }
    HRESULT Record(std::vector<int> arguments) {
        calls.push_back(std::move(arguments));
        return S_OK;
    }

    std::vector<std::vector<int>> calls;
};

class QorHandoverTest : public testing::Test {
protected:
    QorHandoverTest() {
        qor.AddChart("Gone", ChartKind::Empty);
        qor.AddChart("Orders");
        qor.AddLane("Sales", 1000);
        // The item is in the second lane, so its lane index of 1 can be told from a default of 0.
        key = qor.AddItem(qor.AddLane("Stores", 1000), "Pack", {});
    }

    QorHandle MakeActivity() {
        // The function that maps numbers adds 100, so a mapped number can be told from one that
        // was merely copied.
        return QorMakeActivityRecord(qor.document, qor.Chart(), key, [](int number) { return number + 100; });
    }

    QorBuilder qor;
    ItemKey key;
    CGrovDoc document;
    // The list belongs to the document, so the document has to be declared first.
    CPropertyList& list = *document.GetPropertyLists().GetList("Activities");
};

TEST_F(QorHandoverTest, AnActivityRecordHasItsOwnCopiesAndTheDocumentsStringIndices) {
    QorHeap& heap = qor.Heap();
    QorInternString(qor.document, "rate");
    for (const char* text : {"Cost", "Rate"})
        qor.SetText(heap.Append(qor.ChartInfo(), chart_info::kStrings), {2}, text);
    const QorHandle text = heap.StoreText("a+b");
    // Bytes with all bits set show which bits are carried over: the first two come out as 0x7F and
    // 0x1F.
    const QorHandle details =
        Block(heap, 40, {{0, Bytes{0xFF, 0xFF, 0xFF}}, {11, U16{6}}, {13, U8{2}}, {33, U8{0xFF}}});
    PutAll(qor.Item(key), {{0x33, 7},
                           {0x72, U8{9}},
                           {0x7C, Bytes{1, 2}},
                           {0xCB, U8{1}},
                           {0x84, Bytes{0x81, 0x05, 0xFA}},
                           {0x9C, text},
                           {0xB7, U16{1}},
                           {0xB9, Block(heap, 5, {{0, U8{0xFE}}})},
                           {0xCC, U16{2}},
                           {0xCE, details},
                           {0xEC, U8{0xFF}},
                           {0x101, Block(heap, 8, {{4, 5}})}});

    const QorRecord record = heap.At(MakeActivity());
    // The fields marked Kept hold handles whose values cannot be known beforehand; they are
    // checked below by following them.
    EXPECT_TRUE(Holds(record, 103,
                      {{0, 7},
                       {4, 1},
                       {8, U8{9}},
                       {0x11, Bytes{2, 2}},
                       {0x19, Bytes{0x81, 5, 2}},
                       Kept(record, 0x28),
                       {0x3E, U16{1}},
                       Kept(record, 0x40),
                       {0x52, U8{2}},
                       {0x53, U16{2}},
                       Kept(record, 0x55),
                       Kept(record, 0x59),
                       {0x5D, Bytes{3, 0x1F}}}));
    // The record refers to a copy of the text: the handles differ, but the text is the same.
    EXPECT_NE(record.Get(HandleField{0x28}), text);
    EXPECT_EQ(Follow(heap, record, 0x28).GetText(), "a+b");
    EXPECT_TRUE(Holds(Follow(heap, record, 0x40), 5, {{0, U8{2}}}));
    // The 2 at offset 13 went through the mapping function and became 102, while the 6 at offset
    // 11 was copied.
    EXPECT_TRUE(Holds(Follow(heap, record, 0x55), 30,
                      {{0, Bytes{0x7F, 0x1F}}, {11, U16{6}}, {13, U16{102}}, {28, U16{0xFFFF}}}));
    EXPECT_TRUE(Holds(Follow(heap, record, 0x59), 8, {{4, 5}}));
    const QorArray strings = qor.document.heap.Entries(qor.document.GetInfo(), doc_info::kStrings);
    ASSERT_EQ(strings.size(), 3u);
    EXPECT_EQ(strings[1].Get(string_entry::kUses), 0);
    EXPECT_EQ(strings[2].Get(string_entry::kUses), 2);

    qor.Item(key).Set(lane_item::kHasLink, true);
    PutAll(qor.Item(key), {{0xEC, U8{0xFE}}, {0xED, text}});
    // Just the low two bits of this byte are carried over: 0xFF gave 3 above, and 0xFE gives 2.
    EXPECT_TRUE(Holds(heap.At(MakeActivity()).From(0x5D), 10, {{0, U8{2}}}));
}

TEST_F(QorHandoverTest, TheChartDataGoesToItsComponentAndTheDrawingIsFreed) {
    const auto data = MakeRef<RecordingChartData>();
    // The class is registered only while this object exists, so it has to outlive the call that
    // creates the component. The component handed out is the one that the test looks at.
    const ScopedComClass registered{kChartDataClassId, [&] { return ComPtr<IUnknown>{data->GetUnknown()}; }};
    // This segment is the drawing, which the chart's info names at 0x6B. It is freed once the data
    // is attached.
    qor.Heap().SetSegment(20, QorSegment{1000});
    PutAll(qor.ChartInfo(), {{0x35, 2},
                             {0x39, Block(qor.Heap(), 8, {{0, 5}, {4, -1}})},
                             {0x3D, U8{0x67}},
                             {0x6B, U16{20}},
                             {0x6D, U16{10}}});
    const QorHandle activity = MakeActivity();

    QorAttachChartData(qor.Chart(), list);
    // The chart index comes first, then the options, then the values. The index is 1 because the
    // empty chart counts too.
    EXPECT_THAT(data->calls, ElementsAre(ElementsAre(1), ElementsAre(1, 0, 0, 0, 0, 0, 1, 0), ElementsAre(5, -1)));
    EXPECT_EQ(list.FindProperty("QORCHARTDATA")->GetValue().punkVal, data->GetUnknown());
    EXPECT_FALSE(qor.Heap().GetSegments().contains(20));
    // An activity record made before the drawing was freed is still readable in the chart's heap.
    EXPECT_EQ(qor.Heap().At(activity).Get(LongField{4}), 1u);
}

TEST_F(QorHandoverTest, ReferencesComeToNameDepartmentsAndActivityRecords) {
    QorHeap& heap = qor.document.heap;
    const QorRecord lanes = heap.Append(qor.document.GetInfo(), doc_info::kLaneReferenceLists);
    // The pairs are a chart and a lane. Chart 1 has lanes 0 and 1, so lane 2 and chart 2 do not
    // exist.
    for (const auto& [chart, lane] : {std::pair<U16, U8>{1, 1}, {1, 0}, {1, 2}, {2, 0}})
        PutAll(heap.Append(lanes, TableAt(0, 5)), {{2, chart}, {4, lane}});
    const QorRecord activities = heap.Append(qor.document.GetInfo(), doc_info::kActivityReferenceLists);
    for (const char* chart : {"ORDERS", "Gone"})
        PutAll(heap.Append(activities, TableAt(0, 7)), {{0, heap.StoreText(chart)}, {4, U8{1}}});
    // These become formats 1 and 2, as format 0 is there from the start.
    for (const int pattern : {1, 2})
        qor.Format(qor.AddFormat()).Set(format_entry::kFillPattern, pattern);
    const QorHandle activity = MakeActivity();
    QorAttachChartData(qor.Chart(), list);
    // This chart was given no data, so nothing is attached.
    EXPECT_EQ(list.GetCount(), 0);

    QorPrepareForSave(qor.document, std::vector<std::string>{"sales", "Stores", "Stores"});
    // Entries grow from 5 to 6 bytes, as the lane's byte gives way to a word with the index of the
    // department, or -1. Lane 1, "Stores", finds the first of two equal names at 1. Lane 0,
    // "Sales", does not match "sales", because case counts here.
    EXPECT_THAT(ByteReader{Follow(heap, lanes, 2).GetBytes()}.ReadArray<std::int16_t>(12),
                ElementsAre(0, 1, 1, 0, 1, -1, 0, 1, -1, 0, 2, -1));
    const QorRecord references = Follow(heap, activities, 2);
    // The activity's handle is filled in for "ORDERS", since chart names match without regard to
    // case. Each entry has grown from 7 to 8 bytes.
    EXPECT_TRUE(Holds(references, 16, {Kept(references, 0), {4, activity}, Kept(references, 8)}));
    EXPECT_EQ(Follow(heap, references, 0).GetText(), "ORDERS");
    // Pattern 1 becomes 10 in format 1, but format 0 keeps its 1, and other patterns such as 2 are
    // left alone.
    for (const auto& [index, pattern] : {std::pair{0, 1}, {1, 10}, {2, 2}})
        EXPECT_EQ(qor.Format(index).Get(format_entry::kFillPattern), pattern);
}

TEST_F(QorHandoverTest, TheDocumentIsSavedAsVersion30) {
    const ComPtr<IStorage> storage = CreateMemoryStorage();
    ASSERT_TRUE(QorSaveToStorage(qor.document, document, storage.Get()));
    // The document is written again after the save, so both sides include whatever the save
    // changed in it.
    EXPECT_EQ(ReadStream(*storage, "Contents"), QorWriteDocument(qor.document, 30));
    // Without a storage the save returns false and does not throw.
    EXPECT_FALSE(QorSaveToStorage(qor.document, document, nullptr));
}

TEST_F(QorHandoverTest, AStorageThatTakesNoStreamFailsTheSave) {
    ComPtr<ILockBytes> memory;
    // The bytes live in this object and not in the storage, so they are still there when the
    // storage is closed and opened again.
    ThrowIfFailed(::CreateILockBytesOnHGlobal(nullptr, TRUE, memory.Put()));
    ComPtr<IStorage> storage;
    ThrowIfFailed(::StgCreateDocfileOnILockBytes(memory.Get(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                                                 storage.Put()));
    // The storage was opened for exclusive use and must be released before the same bytes can be
    // opened again.
    storage.Reset();
    // Opened for reading only, the storage refuses to create a stream, which is how the failure is
    // provoked.
    ThrowIfFailed(::StgOpenStorageOnILockBytes(memory.Get(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0,
                                               storage.Put()));
    EXPECT_THROW(QorSaveToStorage(qor.document, document, storage.Get()), CException);
    // A save that fails leaves no components behind in the document.
    EXPECT_TRUE(document.GetComponents().GetAll().empty());
}

}  // namespace
}  // namespace ledgrove::qor
