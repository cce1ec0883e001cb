// The sample documents, as a host and as an outside tool see them.
#include <gmock/gmock.h>

#include "bench/measure.h"
#include "core/data/legend/legend.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/document/grov_doc.h"
#include "core/lines/line.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/object_iterator.h"
#include "core/ports/port.h"
#include "host.h"
#include "library/filters.h"
#include "platform/base/io/atomic_file.h"
#include "platform/base/io/file.h"
#include "platform/graphics/drawing/gdi.h"
#include "samples/charts/diagram_builder.h"
#include "samples/charts/sample_charts.h"
#include "samples/charts/sample_files.h"
#include "support/sandbox.h"
#include "support/unix_command.h"

namespace ledgrove {
namespace {

using test::TempPath;
using testing::HasSubstr;

// Fills the test's folder with the sample documents. The members below are initialised before the
// constructor's body, so the filters are already installed when the samples are written.
class Samples : public testing::Test, protected Exports {
protected:
    Samples() { samples::WriteSampleDocuments(test::TempFolder()); }

    /// The share of the first page that is not white.
    double LoadAndDraw(const std::string& name) {
        // The bitmap has 37,400 pixels, so the share of 0.05 that the sample files must exceed is
        // 1,870 pixels that are not pure white.
        constexpr Size kPixels{220, 170};
        constexpr RECT kWhole{0, 0, kPixels.cx, kPixels.cy};
        const BitmapCanvas canvas{kPixels};
        DrawingHandle* drawing = LoadDrawing(TempPath(name).c_str());
        EXPECT_TRUE(DrawPage(drawing, canvas, &kWhole, &kWhole, 0, 0, TRUE)) << name;
        // The drawing can go before the counting, as the pixels belong to the canvas.
        FreeDrawing(drawing);
        return 1 - static_cast<double>(std::ranges::count(canvas.GetPixels(), 0xFFFFFFu)) / canvas.GetPixels().size();
    }

    Filters filters;
    // Declared after the filters that it is given, so it is destroyed before them and the port
    // does not outlive its filters.
    ScopedPort<FilterPort> installed{filters};
};

TEST_F(Samples, OfEveryFormatOpenAndDraw) {
    // Goes by what is in the folder, so a sample added later is tested without a change here.
    for (const std::string& name : test::ListFolder())
        EXPECT_GT(LoadAndDraw(name), 0.05) << name;
}

TEST_F(Samples, AreCompoundFilesThatAnotherReaderTakes) {
    // The space before and the line break after make each a whole name at the end of a line, so
    // that a longer name such as Diagram20 would not do for Diagram2.
    EXPECT_THAT(test::RunUnixCommand("gsf list order-process.gro"),
                testing::AllOf(HasSubstr(" Contents\n"), HasSubstr(" Diagram2\n")));
}

TEST_F(Samples, TheLegendOfTheProcessMapAddsUpItsSteps) {
    CGrovDoc document;
    ASSERT_TRUE(document.OnOpenDocument(TempPath("order-process.gro")));
    CObjectIterator legends{document.GetChart(0),
                            [](const CDiagramObject& object) { return object.IsKindOf(ObjectType::Legend); }};
    // The cast gives null both when there is no legend and when the object is of another type, and
    // the next check stops the test before it is used.
    const auto* legend = dynamic_cast<const CLegend*>(legends.First());
    ASSERT_NE(legend, nullptr);
    // Exactly two rows are expected. Of the second total just the number is checked, whatever else
    // stands around it.
    EXPECT_THAT(legend->GetRows(), testing::ElementsAre(testing::Field(&LegendRow::total, "75 min"),
                                                        testing::Field(&LegendRow::total, HasSubstr("57.00"))));
}

/// Each shape and text by its text, with its bounds and the shapes that its lines lead to.
std::map<std::string, std::pair<Rect, std::multiset<std::string>>> DescribeProcess(const CChart& chart) {
    // Keyed by text, so objects with the same text share an entry and the last one's bounds stay.
    // A multiset keeps two lines to the same shape apart from one.
    std::map<std::string, std::pair<Rect, std::multiset<std::string>>> objects;
    for (const CDiagramObject& object : CObjectIterator{chart, IteratorKind::AllLayers}) {
        const CLine* const line = object.AsLine();
        const CDiagramObject* const from = line ? line->GetConnectedObject(LineEnd::Source) : nullptr;
        const CDiagramObject* const to = line ? line->GetConnectedObject(LineEnd::Destination) : nullptr;
        if (object.AsShape() || object.AsTextBlock())
            objects[object.GetText()].first = object.GetBounds();
        else if (from && to)
            objects[from->GetText()].second.insert(to->GetText());
    }
    return objects;
}

TEST_F(Samples, TheOlderVersionsHoldTheSameProcessLessItsLanesAndLegend) {
    CGrovDoc original;
    original.OnNewDocument();
    samples::BuildOrderPageAlone(original);
    const auto expected = DescribeProcess(original.GetChart(0));
    // Makes sure that there is something to compare, as an empty description would let the loop
    // below pass without a check.
    ASSERT_GT(expected.size(), 10u);
    for (const char* const name : {"order-process.tam", "order-process.tg3", "order-process.tg2"}) {
        CGrovDoc document;
        ASSERT_TRUE(document.OnOpenDocument(TempPath(name))) << name;
        const auto read = DescribeProcess(document.GetChart(0));
        // Equal sizes, together with finding each expected text below, mean that the older file
        // holds no extra entries either.
        ASSERT_EQ(read.size(), expected.size()) << name;
        for (const auto& [text, object] : expected) {
            ASSERT_TRUE(read.contains(text)) << name << ": " << text;
            const Rect& bounds = read.at(text).first;
            // Each edge may be off by up to 5 units, while the connections further down must agree
            // exactly.
            for (const auto& [got, wanted] : {std::pair{bounds.left, object.first.left},
                                              {bounds.top, object.first.top},
                                              {bounds.right, object.first.right},
                                              {bounds.bottom, object.first.bottom}})
                EXPECT_NEAR(got, wanted, 5) << name << ": " << text;
            EXPECT_EQ(read.at(text).second, object.second) << name << ": " << text;
        }
        EXPECT_EQ(document.GetChart(0).GetDepartments().GetLaneCount(), 0) << name;
    }
}

/// Wine counts neither GDI objects nor handles, but the number of a new one rises with every one that is kept.
int NextGdiNumber() {
    // The brush is deleted on return, so asking for the number does not itself raise it. The index
    // is in the low word of the handle.
    const UniqueHandle<HBRUSH, DeleteObject> brush{::CreateSolidBrush(0)};
    return LOWORD(brush.get());
}

int NextHandleNumber() {
    const KernelHandle event{::CreateEventA(nullptr, FALSE, FALSE, nullptr)};
    return LOWORD(event.get());
}

/// Two steps, a connector with a label, and a title: a little of each kind of object, so that a round is short.
void WriteSmallDocument(const std::string& path) {
    CGrovDoc document;
    document.OnNewDocument();
    samples::DiagramBuilder page{document, "Small"};
    CShape& first = page.AddShape(samples::Figure::RoundedBox, samples::At(2, 2), {1440, 720}, "Order", samples::kBlue);
    CShape& second =
        page.AddShape(samples::Figure::Decision, samples::At(5, 3), {1440, 1080}, "Paid?", samples::kAmber);
    page.AddLabel(page.Connect(first, Side::Right, second, Side::Left), "then", 1);
    page.AddTitle(samples::At(0.5, 0.3), "Small", "one of each");
    ASSERT_TRUE(document.OnSaveDocument(path, SaveName::Keep));
}

TEST_F(Samples, LoadingDrawingAndFreeingAThousandTimesLeavesMemoryGdiObjectsAndHandlesFlat) {
    constexpr int kWarmUpRounds = 20;
    constexpr int kRounds = 1000;
    // A leak of 64 bytes, or of one object in 60 rounds, would pass neither. The system keeps a few handles of its
    // own now and then, so their numbers are not quite steady.
    constexpr double kHeapSlack = 1.0 / 16;
    constexpr int kNumberSlack = 16;
    WriteSmallDocument(TempPath("small.gro"));
    // The expectation makes sure that something was drawn, as rounds that failed to load would
    // leave memory flat as well.
    const auto round = [this] { EXPECT_GT(LoadAndDraw("small.gro"), 0.01); };
    // Lets whatever is set up once and kept, such as caches, settle before the first measurement,
    // so that it is not taken for a leak.
    for (int count = 0; count < kWarmUpRounds; ++count)
        round();
    const double before = bench::HeapMebibytes();
    const int gdiBefore = NextGdiNumber();
    const int handleBefore = NextHandleNumber();
    for (int count = 0; count < kRounds; ++count)
        round();
    EXPECT_LT(bench::HeapMebibytes() - before, kHeapSlack);
    // An object lost in each round would raise the number by about 1,000 against the 16 allowed.
    EXPECT_LE(NextGdiNumber() - gdiBefore, kNumberSlack);
    EXPECT_LE(NextHandleNumber() - handleBefore, kNumberSlack);
}

/// What a chart holds, counted by the kinds that tell a process map, an organisation chart and a fishbone apart.
struct ChartKind {
    int lanes = 0;
    int legends = 0;
    int shapes = 0;
    std::map<RoutingStyle, int> lines;

    bool operator==(const ChartKind&) const = default;
};

ChartKind DescribeKind(const CChart& chart) {
    ChartKind kind{.lanes = chart.GetDepartments().GetLaneCount()};
    for (const CDiagramObject& object : CObjectIterator{chart, IteratorKind::AllLayers}) {
        // An entry appears with the first line of its style, so styles without lines stay out of
        // the map. An expected map must not list them with a zero, or the two would differ.
        if (const CLine* const line = object.AsLine())
            ++kind.lines[line->GetRoutingStyle()];
        // The tests are added as 0 or 1. The process map expects one legend and no shapes, so a
        // legend must not count as a shape too.
        kind.shapes += object.AsShape() != nullptr;
        kind.legends += object.IsKindOf(ObjectType::Legend);
    }
    return kind;
}

TEST(Templates, OpenAsDocumentsOfTheirKind) {
    samples::WriteTemplateDocuments(test::TempFolder());
    // The names also serve as the expected listing of the folder, so they have to stand in the
    // order in which ListFolder gives them.
    const std::pair<const char*, ChartKind> expected[] = {
        {"Cause and effect.tgt", {.shapes = 1, .lines = {{RoutingStyle::CauseAndEffect, 7}}}},
        {"Organization chart.tgt",
         {.shapes = 5, .lines = {{RoutingStyle::OrgChart, 3}, {RoutingStyle::RightAngle, 1}}}},
        {"Process map.tgt", {.lanes = 3, .legends = 1}},
    };
    ASSERT_THAT(test::ListFolder(), testing::ElementsAre(expected[0].first, expected[1].first, expected[2].first));
    for (const auto& [name, kind] : expected) {
        CGrovDoc document;
        ASSERT_TRUE(document.OnOpenDocument(TempPath(name))) << name;
        ASSERT_EQ(document.GetChartCount(), 1) << name;
        EXPECT_EQ(DescribeKind(document.GetChart(0)), kind) << name;
    }
}

TEST(Templates, AreNotWrittenOverOnceThere) {
    constexpr std::string_view kChanged = "changed by a person";
    const std::string changed = TempPath("Process map.tgt");
    // Puts a file with one template's name there first. Writing the templates must leave its bytes
    // alone and still add the other two, which makes three files.
    WriteFileAtomically(changed, AsBytes(kChanged));
    samples::WriteTemplateDocuments(test::TempFolder());
    EXPECT_EQ(ReadWholeFile(changed), Bytes(kChanged.begin(), kChanged.end()));
    EXPECT_EQ(test::ListFolder().size(), 3u);
}

TEST(BenchmarkChart, HasTheConnectorsThatItsFiguresAssume) {
    CGrovDoc document;
    document.OnNewDocument();
    // 1,018 objects in all: the 500 asked for and 518 connectors. A change to how the grid is
    // joined up shows here.
    EXPECT_EQ(samples::BuildGrid(document, 500).GetObjectCount(), 500 + 518);
}

}  // namespace
}  // namespace ledgrove
