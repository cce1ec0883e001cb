// Shape classes and libraries: uses and retirement, records, copies between documents, and default connect points.
#include "core/diagramtypes/shapeclasses/connect_points.h"
#include "core/diagramtypes/shapeclasses/shape_class_list.h"
#include "core/diagramtypes/shapeclasses/shape_class_transfer.h"
#include "core/diagramtypes/shapeclasses/shape_library_undo.h"
#include "core/diagramtypes/shapeclasses/shape_source.h"
#include "core/model/labels/shape_label_list.h"
#include "core/model/objects/object_record_list.h"
#include "core/model/properties/property_lists.h"
#include "core/model/records/memory_archive.h"
#include "core/model/shapes/shape.h"
#include "platform/base/io/storage.h"
#include "platform/graphics/symbols/symbol.h"
#include "support/core/chart_test.h"
#include "support/core/shape_class_paste.h"

namespace ledgrove {
namespace {

using testing::ElementsAre;

// Exercises a chart's library of shape classes by drawing shapes from entries and checking what
// the library, the shape and the undo steps then hold. Entries are built outside any library and
// join one when a shape is drawn from them or when they are added directly. The later tests send
// the same entries through pasting, cloning and archives, and compare what arrives with the
// source. The last test stands apart, as it needs no chart and works on bare symbols.
Ref<CShapeLibEntry> MakeEllipseEntry(int width = 900) {
    const auto entry = MakeRef<CShapeLibEntry>();
    entry->GetShapeClass().SetSymbol(CreateEllipse({0, 0, 100, 100}));
    entry->GetShapeClass().SetSize({width, 600});
    return entry;
}

// The source lives only for this call, so the chart may not keep its address. The result is
// dereferenced unchecked, so the entry must be one that yields a shape.
CShape& DrawFrom(CChart& chart, const Ref<CShapeLibEntry>& entry) {
    LibraryShapeSource source{entry};
    return *chart.DrawShape({3000, 3000}, &source);
}

class ShapeLibraryTest : public ChartTest {
protected:
    // Refers into the chart of the base class, which is constructed first.
    CShapeClassList& library = chart.GetShapeClassList();
    const Ref<CShapeLibEntry> ellipse = MakeEllipseEntry();
    // Must stay declared after the entry, since members are initialised in order and this one
    // points into it.
    CShapeClass& ellipseClass = ellipse->GetShapeClass();
};

TEST_F(ShapeLibraryTest, AClassIsInTheLibraryExactlyWhileAShapeUsesIt) {
    const auto isListed = [&] { return library.IndexOfClass(ellipseClass) >= 0; };
    CShape& shape = DrawFrom(chart, ellipse);
    EXPECT_TRUE(isListed());
    EXPECT_FALSE(library.CanRemove(*ellipse));
    // The clone counts as a user of its own: taking its class away must not end the use by the
    // original, so the class stays listed.
    shape.Clone()->AsShape()->SetShapeClass(nullptr);
    EXPECT_TRUE(isListed());

    DeleteObject(shape);
    EXPECT_FALSE(isListed());
    // Retired is not forgotten. The class can still be found by its GUID, which lets an undone
    // deletion bring it back.
    EXPECT_EQ(library.FindClassByGuid(ellipseClass.GetGuid()), &ellipseClass);
    // Undoing the deletion lists the class, and undoing the drawing as well takes it off. The two
    // redo steps then pass through the same states forwards: listed once drawn, unlisted once
    // deleted.
    for (const auto& [step, listed] : {std::pair{-1, true}, {-1, false}, {1, true}, {1, false}}) {
        ASSERT_TRUE(step < 0 ? Undo() : Redo());
        EXPECT_EQ(isListed(), listed);
    }
}

TEST_F(ShapeLibraryTest, EntriesAreSharedOrderedAndShownAfterLoading) {
    EXPECT_EQ(&library.AddEntry(*ellipse), ellipse.Get());
    // A second entry with equal content is not added. The caller gets the one already there, so
    // the returned reference has to be used instead of the argument.
    EXPECT_EQ(&library.AddEntry(*MakeEllipseEntry()), ellipse.Get());
    EXPECT_TRUE(library.MoveDown(*ellipse));
    EXPECT_TRUE(library.MoveUp(*ellipse));
    // One step down and one up have brought the entry back to its place, from where a further step
    // up is refused with false.
    EXPECT_FALSE(library.MoveUp(*ellipse));

    // Each width gives a class of its own. With equal widths the entries would be merged and the
    // counts below would not be reached.
    for (int width = 1; width <= 6; ++width)
        DrawFrom(chart, MakeEllipseEntry(width));
    library.InitAfterLoad();
    // Only the ellipse has no shape using it and so retires. The chart's initial entry and the six
    // drawn ones make seven, of which five are shown.
    EXPECT_THAT(library.GetRetiredEntries(), ElementsAre(ellipse));
    EXPECT_EQ(library.GetEntries().size(), 7u);
    EXPECT_EQ(library.GetShownCount(), 5);
}

TEST_F(ShapeLibraryTest, LibraryEditsAreUndone) {
    CShape& shape = AddShapeAt(0);
    CShapeClass* const first = shape.GetShapeClass();
    CChartTransaction edit{chart, kNoUndoLabel};
    // All that is recorded up to the end of the transaction forms one step, so a single undo must
    // take back all five changes.
    ASSERT_TRUE(edit.Begin());
    CUndoManager& undo = chart.GetUndoManager();
    // Each action is recorded ahead of the change it covers, while the old state is still there to
    // be kept.
    undo.Record<CShapeLibEntryUndo>(library, *ellipse);
    library.AddEntry(*ellipse);
    undo.Record<CLibEntryShownAction>(*ellipse);
    ellipse->SetShown(true);
    undo.Record<CLibEntryNameAction>(*ellipse, EntryName::Third, RefreshImages::Yes);
    ellipse->SetName("Third", EntryName::Third);
    undo.Record<CShapeClassNameAction>(ellipseClass);
    ellipseClass.SetName("Oval");
    undo.Record<CShapeClassAction>(shape);
    shape.SetShapeClass(&ellipseClass);
    edit.End();

    const auto state = [&] {
        return std::tuple{library.GetEntries().size(), ellipse->IsShown(), ellipse->GetName(EntryName::Third),
                          ellipseClass.GetName(), shape.GetShapeClass()};
    };
    const auto edited = state();
    Undo();
    // Only the entry that the chart started with is left. The shape itself survives, as it was
    // added before the transaction, and has its first class again.
    EXPECT_EQ(state(), std::tuple(1u, false, "", "", first));
    Redo();
    EXPECT_EQ(state(), edited);
}

TEST_F(ShapeLibraryTest, AnEntryMadeFromAShapeMakesThatShapeInAnotherDocument) {
    CShape& shape = AddShape(chart, {0, 0, 2000, 500});
    // A shape without changes yields a class that uses the default format. The entry for the copy
    // is therefore built again after the edits below.
    EXPECT_TRUE(BuildLibEntryFromShape(shape, WithProject::No, NewGuid::No)->GetShapeClass().UsesDefaultFormat());
    shape.SetName("Check");
    shape.SetAttributes({{Attribute::FillColor, 255}});
    shape.SetControlPoints({{10, 20}});
    shape.GetRecordList().Add("Yes", 0.5);
    shape.SetNumberShown(true, RecordUndo::No);
    CFontStyle bold;
    bold.bold = OnOff::On;
    shape.SetCharFormat(bold, 0);
    const auto entry = BuildLibEntryFromShape(shape, WithProject::No, NewGuid::No);
    EXPECT_EQ(entry->GetShapeClass().GetGuid(), shape.GetShapeClass()->GetGuid());

    CGrovDoc other;
    CChart& target = StartDocument(other);
    // The clone belongs to the other document and has a new GUID. Drawing from it leaves the class
    // of the first entry without a user.
    CShape& made = DrawFrom(target, entry->Clone(&other, NewGuid::Yes, WithProject::No));
    // Only the size is compared, because the shape was drawn at another point than the original.
    EXPECT_EQ(made.GetBounds().GetSize(), (Size{2000, 500}));
    EXPECT_EQ(made.GetName(), "Check");
    EXPECT_EQ(made.GetAttributeValue(Attribute::FillColor), 255);
    EXPECT_EQ(made.GetControlPoints(), shape.GetControlPoints());
    EXPECT_TRUE(made.HasRecords() && made.IsNumberShown());
    CFontStyle style;
    made.GetCharFormat(style, 0);
    EXPECT_EQ(style.bold, OnOff::On);

    // Without a drawing point the shape keeps the origin. It is gone after this line, so the class
    // must be unused again.
    EXPECT_EQ(entry->CreateShape(target)->GetBounds(), (Rect{0, 0, 2000, 500}));
    EXPECT_TRUE(entry->GetShapeClass().IsUnused());
}

TEST_F(ShapeLibraryTest, PastingSharesEqualClassesAndKeepsAChangedOneApart) {
    CShape& shape = DrawFrom(chart, ellipse);
    CGrovDoc other;
    CChart& target = StartDocument(other);
    EXPECT_EQ(PasteShapeClassOf(shape, chart), &ellipseClass);
    // The class of a plain shape equals the one each new chart starts with, so pasting finds that
    // one.
    EXPECT_EQ(PasteShapeClassOf(AddShapeAt(0), target), &target.GetShapeClassList().GetEntries()[0]->GetShapeClass());

    CShapeClass* pasted = PasteShapeClassOf(shape, target);
    EXPECT_EQ(PasteShapeClassOf(shape, target), pasted);
    // From here the source differs from the copy pasted earlier. The next paste must make a new
    // class under another GUID, or shapes already in the target would change with it.
    ellipseClass.SetConnectPoints({{1, 1}});
    CShapeClass* changed = PasteShapeClassOf(shape, target);
    EXPECT_NE(changed->GetGuid(), pasted->GetGuid());
    // The changed class is recognised on a repeated paste, although its GUID was replaced.
    EXPECT_EQ(PasteShapeClassOf(shape, target), changed);
}

TEST_F(ShapeLibraryTest, AScriptProjectTravelsWithItsClassUnderAFreeName) {
    // The return type is spelled out because a deduced one would drop the reference and try to
    // copy the shape. The root storage has to exist before the project's storage is created in it.
    const auto giveProject = [](CChart& home, const Ref<CShapeLibEntry>& entry, std::uint8_t content) -> CShape& {
        ShapeClassProject& project = entry->GetShapeClass().GetProject();
        project.exists = true;
        project.codeText = "Sub Main";
        home.GetDocument().CreateTemporaryRootStorage();
        WriteStream(*CreateSubStorage(*home.GetDocument().GetRootStorage(), "Formlet"), "Code", Bytes{content});
        return DrawFrom(home, entry);
    };
    CGrovDoc other;
    CChart& target = StartDocument(other);
    // Width 5 keeps this class unequal to the ellipse, so the paste cannot share it. Both projects
    // lie in a storage of the same name, and only their bytes, 1 and 2, tell them apart.
    giveProject(target, MakeEllipseEntry(5), 1);

    const ShapeClassProject& project = PasteShapeClassOf(giveProject(chart, ellipse, 2), target)->GetProject();
    EXPECT_EQ(project.codeText, "Sub Main");
    EXPECT_EQ(ReadStream(*OpenSubStorage(*other.GetRootStorage(), project.storageName), "Code"), Bytes{2});
    // The project already in the target keeps its name and content; the arriving one has to give
    // way.
    EXPECT_EQ(ReadStream(*OpenSubStorage(*other.GetRootStorage(), "Formlet"), "Code"), Bytes{1});
}

TEST_F(ShapeLibraryTest, ReadingStopsAtTheEndOfTheEntriesWhateverTheirCountSays) {
    library.AddEntry(*ellipse);
    CMemFile file;
    CMemoryArchive out{file, ArchiveMode::Store, &document};
    library.Write(out);
    Bytes bytes = file.TakeBytes();
    // In a little-endian count of four bytes this is the top one, so 2 becomes 0x7F000002, over
    // two thousand million. Reading must end with the data and still give both entries.
    bytes[CArchiveEx::kRecordHeaderSize + 3] = 0x7F;

    CMemFile damaged{bytes};
    CMemoryArchive in{damaged, ArchiveMode::Load, &document};
    CShapeClassList read;
    read.Read(in);
    ASSERT_EQ(read.GetEntries().size(), 2u);
    EXPECT_TRUE(read.GetEntries()[0]->IsShown());
    EXPECT_TRUE(read.GetEntries()[1]->GetShapeClass().IsEqual(ellipseClass, CompareGuid::Yes));
}

TEST_F(ShapeLibraryTest, AnEntryWithDamagedPropertyListsIsRefusedWhenItIsReadNotWhenAShapeIsMade) {
    CShape& shape = AddShape(chart, {0, 0, 2000, 500});
    shape.GetPropertyLists().GetList("Costs")->SetValue("Rate", Variant::FromInt(7));
    CMemFile file;
    CMemoryArchive out{file, ArchiveMode::Store, &document};
    BuildLibEntryFromShape(shape, WithProject::No, NewGuid::No)->Write(out);
    Bytes bytes = file.TakeBytes();
    // Captures the bytes by reference, so the damage done further down is seen by the second call.
    // The entry outlives its archive.
    const auto read = [&] {
        CMemFile stored{bytes};
        CMemoryArchive in{stored, ArchiveMode::Load, &document};
        const auto entry = MakeRef<CShapeLibEntry>();
        entry->Read(in);
        return entry;
    };
    // Proves first that the undamaged bytes carry the list into a shape; otherwise the exception
    // below could have another cause.
    const CPropertyList* lists = DrawFrom(chart, read()).GetPropertyLists().FindList("Costs");
    ASSERT_TRUE(lists && lists->FindProperty("Rate"));

    constexpr std::uint8_t kListsRecordId[] = {0x02, 0x20, 0x0C, 0x00};
    const auto found = std::ranges::search(bytes, kListsRecordId);
    // Without a match the writes below would land past the end of the bytes.
    ASSERT_FALSE(found.empty());
    // The count of lists, far more than the record holds.
    const auto count = found.begin() + CArchiveEx::kRecordHeaderSize;
    count[0] = count[1] = 0xFF;
    // No shape is drawn here, so the exception can come only from reading the entry.
    EXPECT_THROW(read(), CArchiveException);
}

TEST(ConnectPointsTest, TheyLieWhereTheCentreLinesMeetTheGraphic) {
    const auto at = [](int x, int y) {
        // Allows 2 units of rounding on a scale where the graphic's width and height each count as
        // 1000.
        return testing::Truly([=](Point p) { return std::abs(p.x - x) <= 2 && std::abs(p.y - y) <= 2; });
    };
    const auto triangle = CreatePolygon(std::vector<Point>{{50, 0}, {100, 100}, {0, 100}}, true);
    // At half height, y = 50, the sides of the triangle lie at x = 75 and x = 25, hence 750 and
    // 250. The expected order is right, left, top, bottom.
    EXPECT_THAT(GenerateConnectPoints(triangle.Get()),
                ElementsAre(at(750, 500), at(250, 500), at(500, 0), at(500, 1000)));
    // The horizontal centre line runs through the gap between 30 and 70 and meets nothing, so it
    // gives no points. The vertical one crosses both bars, but only its outermost crossings count.
    const auto blobs = CreateGroup({CreateRectangle({0, 0, 100, 30}), CreateRectangle({0, 70, 100, 100})});
    EXPECT_THAT(GenerateConnectPoints(blobs.Get()), ElementsAre(at(500, 0), at(500, 1000)));
    EXPECT_TRUE(GenerateConnectPoints(nullptr).empty());
}

}  // namespace
}  // namespace ledgrove
