// Copying, renaming and deleting whole charts.
#include "transfer_test.h"

#include "core/data/fields/field_access.h"
#include "core/data/fields/field_passes.h"
#include "core/data/fields/field_templates.h"
#include "core/data/fields/field_value_list.h"
#include "core/data/legend/legend.h"
#include "core/editing/transfer/components/chart_management.h"
#include "core/editing/transfer/components/component_transfer.h"
#include "core/lines/connections/connection_list.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/undo/transactions.h"
#include "platform/base/io/storage.h"

namespace ledgrove {
namespace {

using Components = TransferTest;

// Takes whole charts from one document to another and checks what has to change on the way: names,
// object ids, and font and field numbers. The fixture's `document` and `chart` are the source,
// `other` and `target` the destination, which is given contents of its own where numbers could
// clash. One route writes component items to the clipboard or a storage and reads them back;
// another takes a chart straight from an opened template. Renaming and deleting work in place on
// the destination.
TEST_F(Components, ChartsCrossTheClipboardWithNewNamesIdsAndFieldNumbers) {
    const test::ClipboardLock lock;
    chart.SetName("Route");
    CShape& shape = AddShapeAt(0, 0, "Start");
    AddLine(shape, AddShapeAt(1));
    SetFace(shape, "Courier New");
    SetFieldValue(EnsureFieldValues(shape), AddFieldTemplate(document.GetFieldTemplates(), {"Cost"}),
                  FieldValue{FieldType::Text, "12"});
    target.SetName("Route1");
    // The destination gets its own shape, font and field first, so copied data that merely kept
    // its old numbers would point to the wrong things.
    CShape& resident = AddShape(target, {0, 0, 900, 900}, "Resident");
    SetFace(resident, "Times New Roman");
    AddFieldTemplate(other.GetFieldTemplates(), {"Owner"});

    ASSERT_TRUE(
        CopyComponentsToClipboard(std::array{CComponentItem{chart}, CComponentItem{document.AddChart("Route2")}}));
    const std::vector<CComponentItem> pasted = PasteComponentsFromClipboard(other);
    ASSERT_EQ(pasted.size(), 2U);
    // Route1 is taken in the destination, so the copy of Route becomes Route2; that name is then
    // taken too, and the copy of Route2 becomes Route3.
    EXPECT_EQ(pasted[0].GetName(), "Route2");
    EXPECT_EQ(pasted[1].GetName(), "Route3");

    // The checks run on a saved and reopened document, so they see what was really stored. Chart 0
    // is the target, and chart 1 the first one pasted.
    const auto reopened = SaveAndReopen(other);
    const CDiagramObject& copy = *reopened->GetChart(1).GetAllObjects().GetFirstObject();
    EXPECT_GT(copy.GetId(), resident.GetId());
    EXPECT_EQ(GetFace(copy), "Courier New");
    EXPECT_TRUE(copy.GetSymbol());
    // One line joined to two shapes counts as two connections, one for each end.
    EXPECT_EQ(reopened->GetChart(1).GetConnections().GetCount(), 2U);
    EXPECT_EQ(pasted[0].GetChart()->GetAllObjects().GetFirstObject()->GetFieldValues()->entries.at(0).id,
              FindFieldTemplateByName(other.GetFieldTemplates(), "Cost")->id);
}

TEST_F(Components, MissingAndDamagedItemsAreSkipped) {
    AddShapeAt(0);
    const ComPtr<IStorage> root = CreateMemoryStorage();
    ASSERT_TRUE(WriteComponentItems(std::vector(3, CComponentItem{chart}), *root));
    // Of three equal items, the first is now missing and the second loses its last four bytes
    // below, so only the third can be read.
    RemoveElement(*root, "0");
    {
        const ComPtr<IStorage> item = OpenSubStorage(*root, "1", kStorageReadWrite);
        const Bytes contents = *ReadStream(*item, "Contents");
        WriteStream(*item, "Contents", ByteSpan{contents}.first(contents.size() - 4));
    }
    EXPECT_EQ(ReadComponentItems(*root, other).size(), 1U);
    // The target and the one sound item: the damaged item leaves no half-read chart behind.
    EXPECT_EQ(other.GetChartCount(), 2);
}

TEST_F(Components, AChartIsTakenFromATemplateWhichThenCloses) {
    CShape& start = AddShapeAt(0, 0, "Start");
    // A legend is as large as the totals that it shows, and the shapes that hold them are read after it.
    const FieldId cost = AddFieldTemplate(document.GetFieldTemplates(), {"Cost", FieldType::Currency});
    CFieldAccess{document}.SetValue(start, cost, "1234567");
    const auto legend = MakeRef<CLegend>();
    {
        CChartTransaction edit{chart, kNoUndoLabel};
        ASSERT_TRUE(edit.Begin());
        chart.AddObject(*legend);
        // The rectangle is one unit wide and high, so the size compared at the end has to come
        // from laying the legend out.
        legend->SetPosition(CPosition2D{Rect{2000, 0, 2001, 1}}, PositionChange::Placement);
        edit.End();
    }
    const std::string path = SaveCopy(document);
    std::unique_ptr<CGrovDoc> source = OpenTemplateDocument(path);
    // The owning pointer is passed by reference and comes back empty, so nothing may use the
    // source document or its chart after this call.
    const CComponentItem item =
        CopyItemBetweenDocuments(CComponentItem{source->GetChart(0)}, "Plan", other, source, path);
    EXPECT_FALSE(source);
    EXPECT_EQ(item.GetName(), "Plan1");
    const CDiagramObject* copiedLegend = nullptr;
    // The walk covers the master and all layers, so an object other than the legend and the Start
    // shape would also be noticed.
    for (CDiagramObject& object : CObjectIterator{*item.GetChart(), IteratorKind::MasterAndLayers}) {
        if (object.IsKindOf(ObjectType::Legend))
            copiedLegend = &object;
        else
            EXPECT_EQ(object.GetText(), "Start");
    }
    ASSERT_NE(copiedLegend, nullptr);
    EXPECT_EQ(copiedLegend->GetBounds(), legend->GetBounds()) << "it is laid out as a page that is opened";
}

TEST_F(Components, RenamingAndDeletingRespectNamesAndProtection) {
    CChart& second = other.AddChart("Second");
    EXPECT_FALSE(RenameChart(target, "Second"));
    // Names are compared with their case, so "second" is free beside "Second".
    EXPECT_TRUE(RenameChart(target, "second"));
    second.SetProtected(true);
    EXPECT_FALSE(RenameChart(second, "Third"));
    EXPECT_FALSE(DeleteChart(second));
    second.SetProtected(false);

    AddShape(second, {0, 0, 900, 900});
    EXPECT_TRUE(DeleteChart(second));
    // Deleting a chart leaves nothing to undo, even though a shape was added to that chart just
    // before.
    EXPECT_FALSE(other.GetUndoManager().CanUndo());
    EXPECT_TRUE(DeleteChart(target));
    // The target was the last chart, and a document is not left without one: a new chart with the
    // default name and the number 1 takes its place.
    ASSERT_EQ(other.GetChartCount(), 1);
    EXPECT_EQ(other.GetChart(0).GetName(), other.GetDefaultComponentName() + "1");
}

}  // namespace
}  // namespace ledgrove
