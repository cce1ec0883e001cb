// A file of the oldest version goes through every upgrade to the diagram that a current file gives.
#include "filters/qor/import_fixture.h"
#include "filters/qor/old_qor_builder.h"

namespace ledgrove::qor {
namespace {

/// The current form of OldQorBuilder::AddOrderProcess.
void AddOrderProcess(QorBuilder& qor) {
    PutAll(qor.AddChart("Orders"), {{0, 900}, {0x59, 300}, {0x9D, 900}});
    qor.AddLane("Sales", 1500);
    qor.AddLane("Stores", 1400);
    const ItemKey take = qor.AddItem(0, "Take order", {200, 300, 1400, 1100});
    const ItemKey inStock = qor.AddItem(0, "In stock?", {2000, 300, 3200, 1100}, 1);
    const ItemKey ship = qor.AddItem(0, "Ship", {4000, 300, 5200, 1100});
    const ItemKey reorder = qor.AddItem(1, "Reorder", {2000, 300, 3200, 1100}, 28);
    qor.AddGraphic({5000, 2200, 6000, 2600}, "Daily");
    qor.AddOutcome(inStock, "No", 7000, 1);
    qor.AddGraphic({3010, 1400, 3410, 1600}).Set(graphic_record::kKind, 4);
    qor.AddOutcome(inStock, "Yes", 3000, 2);
    qor.AddGraphic({4100, 710, 4500, 910}).Set(graphic_record::kKind, 4);
    // Items are placed within their lane, routes on the chart, 900 further right and 300 further
    // down. The bottom of "In stock?" is thus at 1100 + 300 = 1400, and its middle at 2600 + 900 =
    // 3500. Moves alternate between across and down, so the leading 0 makes the route start
    // downwards. 700 lead to 2100, the top of "Reorder": 300 + 1500 for the first lane + 300.
    qor.AddRoute(inStock, reorder, {3500, 1400}, {0, 700});
    qor.AddRoute(inStock, ship, {4100, 1000}, {800});
    qor.AddRoute(take, inStock, {2300, 1000}, {600});
}

/// Each object's text and place.
std::vector<std::tuple<std::string, int, int, int, int>> Describe(const CChart& chart) {
    std::vector<std::tuple<std::string, int, int, int, int>> objects;
    // The filter accepts every object, so lines and labels are compared as well as shapes, and in
    // their order on the chart.
    for (CDiagramObject* object : ListOf(CObjectIterator{chart, [](const CDiagramObject&) { return true; }})) {
        const Rect bounds = object->GetBounds();
        objects.emplace_back(object->GetText(), bounds.left, bounds.top, bounds.right, bounds.bottom);
    }
    return objects;
}

using QorOldVersionTest = ImportFixture;

TEST_F(QorOldVersionTest, GivesTheSameDiagram) {
    AddOrderProcess(qor);
    const auto current = Describe(ImportChart());
    // Two charts that both lost their routes would also be equal, so the count is checked first.
    ASSERT_EQ(ObjectsOf(document->GetChart(0), ObjectType::Line).size(), 3u);
    document.reset();  // it holds the file

    OldQorBuilder old;
    old.AddOrderProcess();
    for (const int version : {14, 19}) {
        // Declared inside the loop, the document is gone before the next import writes to the same
        // path.
        const std::unique_ptr<CGrovDoc> upgraded = Import(old.ToFile(version));
        ASSERT_TRUE(upgraded) << version;
        EXPECT_EQ(Describe(upgraded->GetChart(0)), current) << version;
    }
}

}  // namespace
}  // namespace ledgrove::qor
