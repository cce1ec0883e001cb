// A chart through its records and back, whole and damaged.
#include "core/data/legend/legend.h"
#include "core/diagramtypes/lanes/department.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/lines/connections/connection.h"
#include "core/model/chart/chart_record_ids.h"
#include "core/model/embedded/grid_control.h"
#include "core/model/embedded/snap_sheet.h"
#include "core/model/guides/guidelines.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/records/object_record.h"
#include "platform/base/exceptions.h"
#include "support/core/chart_edit_test.h"
#include "support/core/test_server.h"

#include <sstream>

namespace ledgrove {
namespace {

using testing::Contains;
using testing::IsSupersetOf;
using testing::Not;

/// A line for each object in drawing order: what and where it is, and what it is tied to.
std::vector<std::string> Describe(const CChart& chart) {
    std::vector<std::string> lines;
    for (const CDiagramObject& object : CObjectIterator{chart, IteratorKind::MasterAndLayers}) {
        const Rect bounds = object.GetBounds();
        std::ostringstream line;
        line << object.GetId() << " type " << ToUnderlying(object.GetType()) << " layer " << object.GetLayerIndex()
             << " at " << bounds.left << ' ' << bounds.top << ' ' << bounds.right << ' ' << bounds.bottom << " '"
             << object.GetText() << "'";
        if (object.GetGroup())
            line << " group " << object.GetGroup()->GetId();
        if (const CShape* const shape = object.AsShape(); shape && shape->GetDepartment())
            line << " lane " << shape->GetDepartment()->GetId();
        for (const CConnection* connection : HostConnections(object))
            line << " on " << connection->GetHost().GetId() << '/'
                 << ToUnderlying(connection->GetHostPoint().GetKind());
        lines.push_back(line.str());
    }
    return lines;
}

// Yields only the ids, in the order they were read: the callback takes no contents from a record.
// push_back returns nothing, so the comma expression supplies the true that the reader expects as
// its answer.
std::vector<ChartRecord> ListRecords(const Bytes& body) {
    CMemFile file{body};
    CArchiveEx ar{file, ArchiveMode::Load};
    std::vector<ChartRecord> ids;
    ar.ReadRecords(ChartRecord::End, [&](ChartRecord id) { return ids.push_back(id), true; });
    return ids;
}

class ChartRecordsTest : public ChartEditTest {
protected:
    void Add(const CObjectRef& object, const Rect& bounds) {
        Edit([&] { chart.AddObject(*object); });
        Place(*object, bounds);
    }

    // The ASSERT_TRUE below returns from this function alone. If it fails, the calling test still
    // goes on, with a chart that lacks everything added after the grid.
    void AddEveryKindOfObject() {
        Edit([&] {
            chart.GetDepartments().AppendDepartment("Sales");
            chart.GetDepartments().AppendDepartment("Stock");
        });
        // The qualified name reaches the namespace function even where a base class declares a
        // member called AddShape, which would otherwise hide it.
        CShape& first = ledgrove::AddShape(chart, {2000, 300, 3500, 1000}, "First");
        CShape& second = ledgrove::AddShape(chart, {6000, 2600, 7500, 3300}, "Second");
        CLine& line = AddLine(first, second);
        CTextBlock& label = AddTextBlock(chart, {4000, 500}, "yes");
        Edit([&] { line.AttachText(label, kTextOnFirstSegment); }, CObjectSet{label});
        AddGroup(chart, SetOf({&second, &first}));
        // Makes the drawing order differ from the order of creation, so a reader that restored
        // objects by id or age would fail the comparison of descriptions.
        chart.GetEditLayer().SendToBack(second);

        chart.AddLayer({.name = "Hidden", .locked = true, .printable = false});
        AddTextBlock(chart, {2000, 3000}, "remark");
        Add(MakeRef<CLegend>(), {8000, 300, 9500, 1500});
        const auto sheet = MakeRef<CSnapSheet>();
        ASSERT_TRUE(sheet->CreateControl(kTableGridClass) && sheet->InitControl({2, 2, {1800, 1800}}));
        Add(sheet, {9000, 1800, 10800, 3600});
        AddSwatch(chart, {3960, 2880, 5040, 3600});  // Stored in 1/320 inch.
        // Left empty, and current from now on, as a newly added layer becomes the current one.
        // Layer 1 is therefore hidden only once its objects are in and it is no longer current.
        chart.AddLayer();
        chart.SetLayerVisible(1, false);

        // The master layer is current just for this one text, so the text lands there; switching
        // back makes layer 2 current again.
        chart.SetMasterLayerCurrent(true);
        AddTextBlock(chart, {200, 9000}, "on every page");
        chart.SetMasterLayerCurrent(false);
    }

    // A member, so that the class stays registered through the whole test body, both when the
    // swatch is added and when its record is read back.
    const ScopedComClass swatchClass = Swatch::Register();
};

// Describe covers the objects only, so layers, guidelines, settings and the next number are
// compared one by one. Writing the copy again must then give the same record ids in the same
// order.
TEST_F(ChartRecordsTest, EveryKindOfObjectComesBackInOrderWithItsIdAndAttachments) {
    AddEveryKindOfObject();
    chart.GetGuidelines().Add(GuidelineKind::Vertical, 2880);
    chart.GetGuidelines().Add(GuidelineKind::Horizontal, 720);
    chart.SetTitle("Title");
    ChartSettings& settings = chart.GetSettings();
    settings.linkMarking = LinkMarking::IndicatorText;
    settings.linkIndicator = IndicatorText{"abcdef"};
    settings.fieldDisplay = {.placement = 2, .opaque = true};
    settings.hoursPerDay = 6;
    settings.zigzagStep = {50, 70};
    settings.fieldFont.faceName = "Courier New";
    settings.fieldFont.bold = OnOff::On;
    settings.fieldFont.color = RGB(0, 0, 0xFF);

    const Bytes records = GetRecords(chart);
    CChart& copy = ReadChart(records);
    EXPECT_THAT(Describe(copy), testing::ContainerEq(Describe(chart)));
    ASSERT_EQ(copy.GetLayerCount(), 3);
    // The name and the lock come from AddLayer. Of the two false values, one is the printable flag
    // given there and the other the visibility that SetLayerVisible took away afterwards.
    EXPECT_EQ(copy.GetLayer(1)->GetProperties(), (LayerProperties{"Hidden", true, false, false}));
    EXPECT_EQ(copy.GetCurrentLayerIndex(), 2);
    EXPECT_EQ(copy.GetGuidelines(), chart.GetGuidelines());
    EXPECT_EQ(copy.GetSettings(), settings);
    EXPECT_EQ(copy.GetNextNumber(), chart.GetNextNumber());
    EXPECT_EQ(ListRecords(GetRecords(copy)), ListRecords(records));
}

TEST_F(ChartRecordsTest, TheNoteShadowByteIsStoredAsItIsAndReadBackTheSame) {
    // A new chart stores 1: shapes with a note cast no shadow.
    ASSERT_TRUE(chart.GetSettings().noNoteShadow);
    const Bytes without = GetRecords(chart);
    chart.GetSettings().noNoteShadow = false;
    const Bytes with = GetRecords(chart);
    // Must stop the test on a mismatch: the loop below uses one index for both bodies.
    ASSERT_EQ(with.size(), without.size());
    std::vector<std::pair<int, int>> differing;
    for (std::size_t at = 0; at < with.size(); ++at) {
        if (with[at] != without[at])
            differing.emplace_back(without[at], with[at]);
    }
    // Each pair is the byte without the shadow, then with it. A single {1, 0} shows that the flag
    // is stored as it is and that nothing else in the body depends on it.
    EXPECT_EQ(differing, (std::vector<std::pair<int, int>>{{1, 0}}));
    for (const auto& [records, noShadow] : {std::pair{&without, true}, std::pair{&with, false}}) {
        CChart& copy = ReadChart(*records);
        EXPECT_EQ(copy.GetSettings().noNoteShadow, noShadow);
        EXPECT_EQ(GetRecords(copy), *records);
    }
}

TEST_F(ChartRecordsTest, WritesOnlyTheRecordsThatItNeeds) {
    using enum ChartRecord;
    for (const ChartRecord id : {Departments, Department, Group, NumberTextItems, FieldFont})
        EXPECT_THAT(ListRecords(GetRecords(chart)), Not(Contains(id)));
    AddEveryKindOfObject();
    chart.SetMasterLayerCurrent(true);
    EXPECT_THAT(ListRecords(GetRecords(chart)), IsSupersetOf({Departments, Department, Group, DiagramClass}));
    // The master layer was current when the chart was stored, and that is not restored: the copy
    // starts on layer 0, not on layer 2, which was current before.
    EXPECT_EQ(ReadChart(GetRecords(chart)).GetCurrentLayerIndex(), 0);

    CMemFile file;
    CMemoryArchive copy{file, ArchiveMode::Store, &document};
    // Has to be set before the body is written, as it is what makes WriteBody leave out the
    // diagram class.
    copy.SetCopy();
    chart.WriteBody(copy);
    EXPECT_THAT(ListRecords(file.GetBytes()), Not(Contains(DiagramClass)));
}

TEST_F(ChartRecordsTest, AnOddBodyStillGivesASoundChart) {
    CMemFile file;
    CMemoryArchive out{file, ArchiveMode::Store, &document};
    // Names layer 9 in a chart that has one layer; the reader is expected to fall back to layer 0.
    out.WriteRecord(ChartRecord::CurrentLayer, [&] { out.WriteElements<std::int32_t>(std::array{9, 0}); });
    out.WriteRecord(0x10026);
    out.WriteRecord(0x14001);
    out.WriteRecord(ChartRecord::Markings, [&] { out.WriteChars(std::string(24, 'x')); });
    // The shape is added to the fixture's chart, not to the one being read, so the single object
    // counted below can only come from this record.
    out.WriteRecord(ChartRecord::Group, [&] { WriteObjectRecord(AddShape(Point{0, 0}), out); });
    out.WriteRecord(ChartRecord::End);

    // Writing left the position at the end of the file, where the reader would find nothing.
    file.SeekTo(0);
    CMemoryArchive in{file, ArchiveMode::Load, &document};
    CChart& read = document.AddChart("Odd");
    read.ReadBody(in);
    EXPECT_EQ(in.GetBadRecordCount(), 1);
    EXPECT_EQ(std::tuple(read.GetLayerCount(), read.GetCurrentLayerIndex(), read.GetEditLayer().GetCount()),
              std::tuple(1, 0, 1));
    // All 24 characters are x with no terminator among them, and the indicator still comes back as
    // three characters.
    EXPECT_EQ(read.GetSettings().linkIndicator.GetText(), "xxx");
    EXPECT_EQ(read.GetTitle(), "Odd");
}

// Tries the prefixes of 0, 197, 394 and so on bytes, all shorter than the whole body, so each one
// ends before the reader is done.
TEST_F(ChartRecordsTest, ABodyThatIsCutShortIsRefusedAndLeavesAChartThatCanBeDestroyed) {
    AddEveryKindOfObject();
    const Bytes records = GetRecords(chart);
    for (std::size_t length = 0; length < records.size(); length += 197) {
        EXPECT_THROW(ReadChart(Bytes(records.begin(), records.begin() + length)), CArchiveException) << length;
        // The chart joins the document before its body is read, so it is still there at index 1
        // after the exception, with at least one layer even when no byte could be read.
        EXPECT_GE(document.GetChart(1).GetLayerCount(), 1);
        // Destroys the half-read chart, and also frees index 1 for the chart of the next round.
        document.RemoveChart(1);
    }
}

}  // namespace
}  // namespace ledgrove
