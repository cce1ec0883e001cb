// An open shape palette of the editor through the dual model: its subject's names and count, selecting entries by
// name or number, closing it; and the same through scripts.
#include <gmock/gmock.h>

#include <cstdint>
#include <limits>

#include "automation/objectmodel/om_diagram.h"
#include "automation/objectmodel/om_diagram_object.h"
#include "automation/objectmodel/om_graphic.h"
#include "automation/objectmodel/om_graphic_link.h"
#include "automation/objectmodel/om_library_entry.h"
#include "automation/objectmodel/om_palette.h"
#include "automation/objectmodel/om_shape.h"
#include "automation/objectmodel/om_shape_library.h"
#include "core/diagramtypes/shapeclasses/shape_lib_entry.h"
#include "core/model/chart/chart.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/transactions.h"
#include "core/model/undo/undo_manager.h"
#include "platform/base/com/variant.h"
#include "platform/base/text/resource_strings.h"
#include "platform/graphics/symbols/symbol.h"
#include "resources/chart_ids.h"
#include "resources/object_model_ids.h"
#include "support/automation/script_host.h"
#include "support/core/chart_test.h"
#include "ui/palettes/palettes_fixture.h"

namespace ledgrove {
namespace {

// Holds one open palette twice: as the editor's own object and as the wrapper that scripts see.
// Tests act through the wrapper and compare with the editor's object. Indices of the editor's
// object start at 0 and the wrapper's numbers at 1, so item 2 is index 1.
class PaletteWrappers : public Palettes {
protected:
    void SetUp() override {
        Start();
        m_palette = host()->GetPaletteAt(0);
        // Kept as a copy, because the test that changes the subject still needs the name after
        // this palette has gone.
        m_collection = m_palette->GetCollection();
        ASSERT_EQ(GetOmPalette(m_palette, kOmModelVersion, m_wrapper.Put()), S_OK);
    }
    /// The one entry selected in the palette's subject, or -1.
    int Selected() const {
        // Several selected entries also give -1, so a test that expects an index also proves that
        // nothing else is selected.
        ICatalogSubject* subject = m_palette->GetSubjectInterface();
        return subject->GetSelectionCount() == 1 ? subject->GetSelectedIndex(0) : -1;
    }
    // Keeps two outcomes apart: a name that matches nothing succeeds with a false answer, while an
    // argument of the wrong type fails with its own code. The flag starts false, so a failed call
    // that writes nothing returns false.
    bool Select(const Variant& entry, HRESULT expected = S_OK) {
        VARIANT_BOOL found = VARIANT_FALSE;
        EXPECT_EQ(m_wrapper->SelectShape(entry, &found), expected);
        return found == VARIANT_TRUE;
    }

    // Numbers start at 1. When a refusal is expected the returned pointer is of no use to the
    // caller, and the tests drop it.
    ComPtr<IOmLibraryEntry> Item(const Variant& index, HRESULT expected = S_OK) {
        ComPtr<IOmLibraryEntry> entry;
        EXPECT_EQ(m_wrapper->get_Item(index, entry.Put()), expected);
        return entry;
    }
    static std::string NameOf(IOmLibraryEntry& entry) {
        BSTR name = nullptr;
        EXPECT_EQ(entry.get_Name(&name), S_OK);
        // The caller owns the returned string; this frees it after the conversion.
        const UniqueBstr held{name};
        return BstrToAnsi(name);
    }
    /// A shape on the chart of the editor's view.
    ComPtr<IOmShape> Shape(const char* text = "") {
        CChart* chart = view()->GetChart();
        EXPECT_NE(chart, nullptr);
        ComPtr<IOmShape> shape;
        // The shape is really drawn on the chart, so each use of this helper raises the chart's
        // object count by one.
        EXPECT_EQ(GetOmShape(&AddShape(*chart, {0, 0, 1440, 720}, text), kOmModelVersion, shape.Put()), S_OK);
        return shape;
    }

    // Not owned: it must not be used once the palette is closed or another subject has taken its
    // place.
    CShapePalette* m_palette = nullptr;
    std::string m_collection;
    ComPtr<IOmPalette> m_wrapper;
};

TEST_F(PaletteWrappers, NamesItsSubjectAndCountsItsEntries) {
    ComPtr<IOmPalette> again;
    ASSERT_EQ(GetOmPalette(m_palette, kOmModelVersion, again.Put()), S_OK);
    // While a wrapper is held, asking again for the same palette gives the same object, not a
    // second one.
    EXPECT_EQ(again.Get(), m_wrapper.Get());
    LONG count = 0;
    EXPECT_EQ(m_wrapper->get_Count(&count), S_OK);
    EXPECT_EQ(count, m_palette->GetItemCount());
    // Other tests address items 1 and 2 and rely on their being there.
    EXPECT_GT(count, 2);
    BSTR text = nullptr;
    ASSERT_EQ(m_wrapper->get_Subject(&text), S_OK);
    EXPECT_EQ(BstrToAnsi(text), "Flowchart");
    ::SysFreeString(text);
    ASSERT_EQ(m_wrapper->get_Collection(&text), S_OK);
    EXPECT_EQ(BstrToAnsi(text), m_palette->GetCollection());
    ::SysFreeString(text);
}

TEST_F(PaletteWrappers, SelectsAnEqualNameBeforeOneThatContainsItAndNumbersFromOne) {
    // The search ignores case. With the second argument false the whole name must match; with
    // true, as below, a part of it is enough.
    const int decision = m_palette->FindItem("decision", false, false);
    ASSERT_GE(decision, 0);
    EXPECT_TRUE(Select(Variant::FromText("DECISION")));
    EXPECT_EQ(Selected(), decision);
    // No entry has this as its whole name, so the search falls back to names that contain it and
    // must reach the same entry as the palette's own partial search.
    EXPECT_TRUE(Select(Variant::FromText("ecisio")));
    EXPECT_EQ(Selected(), m_palette->FindItem("ecisio", true, false));
    EXPECT_FALSE(Select(Variant::FromText("no such shape at all")));

    EXPECT_TRUE(Select(Variant::FromInt(2)));
    EXPECT_EQ(Selected(), 1);
    // One past the end starts again at the first entry: with 10 entries, number 11 selects index
    // 0. A 16-bit number is taken as well as a 32-bit one.
    EXPECT_TRUE(Select(Variant::FromShort(static_cast<std::int16_t>(m_palette->GetItemCount() + 1))));
    EXPECT_EQ(Selected(), 0);
    // A truth value is neither a name nor a number and is refused, not read as -1.
    EXPECT_FALSE(Select(Variant::FromBool(true), IDE_OM_ITEM_NOT_FOUND));
}

TEST_F(PaletteWrappers, AClosedPaletteAnswersUnexpected) {
    EXPECT_EQ(m_wrapper->Close(), S_OK);
    // The palette's end is completed through the message queue, so messages are handled before the
    // open palettes are listed.
    test::PumpMessages();
    EXPECT_THAT(PaletteNames(), testing::IsEmpty());
    LONG count = 0;
    // The wrapper outlives its palette and is still a valid object to call; it reports the loss
    // where it would otherwise reach a palette that has gone.
    EXPECT_EQ(m_wrapper->get_Count(&count), E_UNEXPECTED);
}

TEST_F(PaletteWrappers, ItemsAreReadAfreshAsEntriesOfTheirOwn) {
    const ComPtr<IOmLibraryEntry> first = Item(Variant::FromInt(1));
    ASSERT_TRUE(first);
    // The first entry is still held here, so different addresses prove two objects and not one
    // address used again.
    EXPECT_NE(Item(Variant::FromShort(1)).Get(), first.Get());
    EXPECT_EQ(NameOf(*first), m_palette->GetItemName(0));
    const LONG count = m_palette->GetItemCount();
    // Unlike SelectShape, an item number does not wrap past the end, and the text "1" is not
    // converted. The smallest integer is included because taking 1 from it to get an index would
    // overflow.
    for (const Variant& refused : {Variant::FromInt(0), Variant::FromInt(count + 1), Variant::FromText("1"),
                                   Variant::FromInt(std::numeric_limits<std::int32_t>::min())})
        Item(refused, IDE_OM_NO_SUCH_PALETTE_ENTRY);

    VARIANT_BOOL flag = VARIANT_FALSE;
    // The change is accepted without an error but has no effect, as the next two checks show.
    EXPECT_EQ(first->put_Shown(VARIANT_FALSE), S_OK);
    EXPECT_EQ(first->get_Shown(&flag), S_OK);
    EXPECT_EQ(flag, VARIANT_TRUE) << "a palette entry is always shown";
    // The flag still holds true from the call before, so false must come from Delete: the call
    // succeeds and tells that nothing was deleted. The count of listed entries below confirms it.
    EXPECT_EQ(first->Delete(&flag), S_OK);
    EXPECT_EQ(flag, VARIANT_FALSE);
    ComPtr<IUnknown> data;
    EXPECT_EQ(first->get_Data(data.Put()), S_OK);
    EXPECT_TRUE(QueryAs<IDataObject>(data.Get())) << "the item's data";

    ComPtr<IUnknown> enumerator;
    ASSERT_EQ(m_wrapper->get__NewEnum(enumerator.Put()), S_OK);
    LONG listed = 0;
    Variant item;
    // Next answers S_FALSE once no entry is left, which ends the loop.
    while (QueryAs<IEnumVARIANT>(enumerator.Get())->Next(1, &item, nullptr) == S_OK) {
        // The entries must come in the palette's order; the counter serves as the expected index
        // and then as the total.
        EXPECT_EQ(NameOf(*QueryAs<IOmLibraryEntry>(item.pdispVal)), m_palette->GetItemName(listed++));
        // Next writes over the variant without releasing its content, so the entry is let go
        // first.
        item = Variant{};
    }
    EXPECT_EQ(listed, count);
    EXPECT_EQ(m_wrapper->get__NewEnum(nullptr), E_POINTER);
    ComPtr<IErrorInfo> information;
    // S_FALSE means that the thread holds no error object, not even one from the numbers refused
    // above.
    EXPECT_EQ(::GetErrorInfo(0, information.Put()), S_FALSE) << "E_POINTER comes without error information";
}

// Each block bounds the life of one wrapper, since letting go of the last reference is itself a
// way to write an entry back.
TEST_F(PaletteWrappers, AChangedEntryIsWrittenBackBySaveOrWhenItsWrapperGoes) {
    const std::string before = m_palette->GetItemName(1);
    {
        const ComPtr<IOmLibraryEntry> unchanged = Item(Variant::FromInt(2));
        // Saving without a change succeeds, and neither it nor the release that follows alters the
        // item.
        EXPECT_EQ(unchanged->Save(), S_OK);
    }
    EXPECT_EQ(m_palette->GetItemName(1), before);
    {
        const ComPtr<IOmLibraryEntry> renamed = Item(Variant::FromInt(2));
        ASSERT_EQ(renamed->put_Name(MakeBstr("Renamed by a script").get()), S_OK);
        EXPECT_EQ(m_palette->GetItemName(1), before) << "the wrapper's own copy until it is written";
        EXPECT_EQ(renamed->Save(), S_OK);
        EXPECT_EQ(m_palette->GetItemName(1), "Renamed by a script");
    }
    {
        const ComPtr<IOmLibraryEntry> released = Item(Variant::FromInt(2));
        // Save is left out on purpose: the end of the block releases the wrapper, and that alone
        // must write the name.
        ASSERT_EQ(released->put_Name(MakeBstr("Released").get()), S_OK);
    }
    EXPECT_EQ(m_palette->GetItemName(1), "Released");
    // A newly made wrapper reads the written name too, so it is the item that changed and not just
    // one copy.
    EXPECT_EQ(NameOf(*Item(Variant::FromInt(2))), "Released");
}

// New items go to the end. With 10 items at the start, the first addition is index 10 and number
// 11, which is why the checks count on from the first total.
TEST_F(PaletteWrappers, ShapesGraphicsAndEntriesBecomeNewItems) {
    const int count = m_palette->GetItemCount();
    ComPtr<IOmLibraryEntry> added;
    ASSERT_EQ(m_wrapper->AddShape(Shape("Box").Get(), MakeBstr("Scripted shape").get(), added.Put()), S_OK);
    ASSERT_EQ(m_palette->GetItemCount(), count + 1);
    EXPECT_EQ(m_palette->GetItemName(count), "Scripted shape");
    EXPECT_EQ(NameOf(*Item(Variant::FromInt(count + 1))), "Scripted shape");

    ComPtr<IOmGraphic> graphic;
    ASSERT_EQ(Shape()->get_Graphic(graphic.Put()), S_OK);
    ASSERT_EQ(m_wrapper->AddGraphic(graphic.Get(), MakeBstr("Scripted graphic").get(), 300, 200, added.Put()), S_OK);
    ASSERT_EQ(m_palette->GetItemCount(), count + 2);
    const ComPtr<IOmLibraryEntry> read = Item(Variant::FromInt(count + 2));
    // The cast reaches the model behind the interface. It works because the wrapper is an object
    // of this process and not a proxy.
    EXPECT_EQ(static_cast<COmLibraryEntry&>(*read).GetEntry().GetShapeClass().GetSize(), (Size{300, 200}));

    // Taken by value before Add, which with VARIANT_TRUE gives the argument's own class another
    // identity; a reference would follow that change.
    const GUID identity = static_cast<COmLibraryEntry&>(*read).GetEntry().GetShapeClass().GetGuid();
    EXPECT_EQ(m_wrapper->Add(read.Get(), VARIANT_TRUE), S_OK);
    EXPECT_EQ(m_palette->GetItemCount(), count + 3);
    EXPECT_NE(static_cast<COmLibraryEntry&>(*read).GetEntry().GetShapeClass().GetGuid(), identity)
        << "the argument's own class has a new identity";
    // Add passes over an object that is no entry and still succeeds, whereas AddShape and
    // AddGraphic below answer an error for the wrong kind.
    EXPECT_EQ(m_wrapper->Add(Shape().Get(), VARIANT_FALSE), S_OK);
    EXPECT_EQ(m_palette->GetItemCount(), count + 3) << "no entry: nothing";

    // Each method is given the other's kind of object; neither may leave an item behind.
    EXPECT_EQ(m_wrapper->AddShape(graphic.Get(), nullptr, added.Put()), IDE_OM_NOT_SHAPE);
    EXPECT_EQ(m_wrapper->AddGraphic(Shape().Get(), nullptr, 0, 0, added.Put()), IDE_OM_NOT_TEXT_BLOCK);
    EXPECT_EQ(m_palette->GetItemCount(), count + 3);
}

TEST_F(PaletteWrappers, AGraphicWithoutSizeOrNameTakesItsProportionsAndTheNewShapesName) {
    // A graphic twice as high as its space is wide.
    const Ref<CSymbol> tall = CreateRectangle({0, 0, 100, 200});
    // The space of 100 by 200 sets the proportion of 1 to 2 that the expected sizes follow.
    tall->SetCoordinateSpace({0, 0, 100, 200});
    ComPtr<IOmGraphic> graphic;
    ASSERT_EQ(GetOmGraphic(COmGraphicLink::Create(tall.Get()), 0, kOmModelVersion, graphic.Put()), S_OK);
    const int count = m_palette->GetItemCount();
    struct Case {
        std::int16_t width, height;
        Size size;
    };
    // A size that is not above zero counts as not given and becomes one inch, and the width is
    // then scaled by 100/200. So 0 by 0 gives half an inch by one inch, and 300 by -1 gives 300 *
    // 100 / 200 = 150 by one inch. Where both are given, 300 by 200 stays as it is, whatever the
    // graphic's proportion.
    for (const Case& given : {Case{0, 0, {kUnitsPerInch / 2, kUnitsPerInch}}, Case{300, 200, {300, 200}},
                              Case{300, -1, {150, kUnitsPerInch}}}) {
        ComPtr<IOmLibraryEntry> added;
        ASSERT_EQ(m_wrapper->AddGraphic(graphic.Get(), nullptr, given.width, given.height, added.Put()), S_OK);
        EXPECT_EQ(static_cast<COmLibraryEntry&>(*added).GetEntry().GetShapeClass().GetSize(), given.size)
            << given.width << " by " << given.height;
        // A null name is replaced by the text for converted shapes, both in the returned entry and
        // in the palette's item.
        EXPECT_EQ(NameOf(*added), LoadResString(IDS_CONVERTED_SHAPE_NAME));
        EXPECT_EQ(m_palette->GetItemName(m_palette->GetItemCount() - 1), LoadResString(IDS_CONVERTED_SHAPE_NAME));
    }
    // The count was taken before the loop, so this is the item of the first case, now read back
    // from the palette instead of from the returned wrapper.
    const ComPtr<IOmLibraryEntry> read = Item(Variant::FromInt(count + 1));
    EXPECT_EQ(static_cast<COmLibraryEntry&>(*read).GetEntry().GetShapeClass().GetSize(),
              (Size{kUnitsPerInch / 2, kUnitsPerInch}));
}

TEST_F(PaletteWrappers, AnAddedEntryKeepsItsClassesIdentityAndAnAddedShapeGetsANewOne) {
    const int count = m_palette->GetItemCount();
    const ComPtr<IOmLibraryEntry> first = Item(Variant::FromInt(1));
    const GUID identity = static_cast<COmLibraryEntry&>(*first).GetEntry().GetShapeClass().GetGuid();
    // VARIANT_FALSE keeps the identity, so two items of the palette now share one class identity.
    ASSERT_EQ(m_wrapper->Add(first.Get(), VARIANT_FALSE), S_OK);
    const ComPtr<IOmLibraryEntry> copy = Item(Variant::FromInt(count + 1));
    EXPECT_EQ(static_cast<COmLibraryEntry&>(*copy).GetEntry().GetShapeClass().GetGuid(), identity);
    EXPECT_EQ(NameOf(*copy), NameOf(*first));

    ComPtr<IOmObjects> objects;
    ComPtr<IOmDiagram> diagram;
    ASSERT_EQ(GetOmDiagram(view()->GetChart(), kOmModelVersion, diagram.Put()), S_OK);
    ASSERT_EQ(diagram->get_Objects(objects.Put()), S_OK);
    ComPtr<IOmShape> drawn;
    // The shape is drawn from the first entry so that its class starts with a known identity and
    // name, against which the new item can be compared.
    ASSERT_EQ(objects->AddShape(2000, 1500, first.Get(), VARIANT_FALSE, drawn.Put()), S_OK);
    ComPtr<IOmLibraryEntry> fromShape;
    ASSERT_EQ(m_wrapper->AddShape(drawn.Get(), nullptr, fromShape.Put()), S_OK);
    // The copy took number count + 1, so the item made from the shape is count + 2.
    const ComPtr<IOmLibraryEntry> item = Item(Variant::FromInt(count + 2));
    const GUID made = static_cast<COmLibraryEntry&>(*item).GetEntry().GetShapeClass().GetGuid();
    EXPECT_NE(made, identity) << "the shape's class is not the new entry's";
    // The returned wrapper and the palette's item must agree on the new identity, not each have
    // one of its own.
    EXPECT_EQ(static_cast<COmLibraryEntry&>(*fromShape).GetEntry().GetShapeClass().GetGuid(), made);
    EXPECT_EQ(NameOf(*item), NameOf(*first)) << "an empty name keeps the shape's";
}

TEST_F(PaletteWrappers, AnotherSubjectTakesThePalettesPlaceAndTheWrapperStaysWithItsOwn) {
    // A bare subject name is enough here; the palette that replaces this one is found in the same
    // collection below.
    ASSERT_EQ(m_wrapper->put_Subject(MakeBstr("Organization Chart").get()), S_OK);
    test::PumpMessages();
    EXPECT_THAT(PaletteNames(), testing::Contains("Organization Chart"));
    EXPECT_THAT(PaletteNames(), testing::Not(testing::Contains("Flowchart")));
    LONG count = 0;
    // The old wrapper does not move on to the new subject; a script has to fetch the palette
    // again.
    EXPECT_EQ(m_wrapper->get_Count(&count), E_UNEXPECTED);

    // The replaced palette must not be touched any more, so the new one is looked up by its names.
    CShapePalette* shown = host()->FindPaletteByNames("Organization Chart", m_collection);
    ASSERT_NE(shown, nullptr);
    ComPtr<IOmPalette> other;
    ASSERT_EQ(GetOmPalette(shown, kOmModelVersion, other.Put()), S_OK);
    // The subject may also be given with its collection in front, parted by a backslash.
    ASSERT_EQ(other->put_Subject(MakeBstr(m_collection + "\\Flowchart").get()), S_OK);
    test::PumpMessages();
    EXPECT_THAT(PaletteNames(), testing::Contains("Flowchart"));
    EXPECT_THAT(PaletteNames(), testing::Not(testing::Contains("Organization Chart")));
}

TEST_F(PaletteWrappers, AnEntryGivenToADiagramIsDrawnThereAsItsShapeInOneStep) {
    CChart& chart = *view()->GetChart();
    ComPtr<IOmDiagram> diagram;
    ComPtr<IOmObjects> objects;
    ASSERT_EQ(GetOmDiagram(&chart, kOmModelVersion, diagram.Put()), S_OK);
    ASSERT_EQ(diagram->get_Objects(objects.Put()), S_OK);
    const int decision = m_palette->FindItem("decision", false, false);
    ASSERT_GE(decision, 0);
    // Another entry is selected on purpose: had the call drawn the palette's current shape, the
    // result would be a Process and not a Decision.
    ASSERT_TRUE(Select(Variant::FromText("Process")));
    const int before = chart.GetObjectCount();
    // Remembered so that a single undo can be shown to lead back to exactly this step.
    const std::uint64_t step = chart.GetUndoManager().GetLastDoneStep();

    ComPtr<IOmShape> added;
    // FindItem counts from 0 and Item from 1.
    ASSERT_EQ(objects->AddShape(2000, 1500, Item(Variant::FromInt(decision + 1)).Get(), VARIANT_FALSE, added.Put()),
              S_OK);
    ASSERT_NE(added, nullptr);
    ComPtr<IOmObject> object;
    LONG id = 0;
    ASSERT_EQ(added->get_Object(object.Put()), S_OK);
    ASSERT_EQ(object->get_UniqueID(&id), S_OK);
    // The wrapper tells the object's number, and the chart finds the drawn object by it, so the
    // checks below look at the model itself.
    const CDiagramObject* drawn = chart.FindObjectById(static_cast<std::uint32_t>(id));
    ASSERT_TRUE(drawn && drawn->AsShape());
    const CShape& shape = *drawn->AsShape();
    ASSERT_NE(shape.GetShapeClass(), nullptr);
    EXPECT_EQ(shape.GetShapeClass()->GetName(), "Decision") << "the entry, not the palette's current shape";
    // The position given is the shape's centre, not its corner.
    EXPECT_EQ(shape.GetBounds().Center(), (Point{2000, 1500}));
    EXPECT_EQ(chart.GetObjectCount(), before + 1);
    // One undo must take back both the object and the step; had drawing recorded two steps, the
    // step number would differ.
    ASSERT_TRUE(UndoLastEdit(chart.GetDocument()));
    EXPECT_EQ(chart.GetUndoManager().GetLastDoneStep(), step);
    EXPECT_EQ(chart.GetObjectCount(), before);

    // Another object of the model stands for no entry.
    EXPECT_EQ(objects->AddShape(2000, 1500, Shape().Get(), VARIANT_FALSE, added.Put()), IDE_OM_BAD_ARGUMENT);
    EXPECT_EQ(added, nullptr);
    EXPECT_EQ(chart.GetObjectCount(), before + 1) << "only the shape that the test itself drew";
}

TEST_F(PaletteWrappers, AnEntryOfAnAddedSubjectIsNotWrittenBack) {
    ComPtr<IOmPalettes> palettes;
    ASSERT_EQ(GetOmPalettes(host(), kOmModelVersion, palettes.Put()), S_OK);
    ComPtr<IDispatch> opened;
    ASSERT_EQ(palettes->Open(MakeBstr("Business Diagrams").get(), MakeBstr("Added by a script").get(), opened.Put()),
              S_OK);
    const ComPtr<IOmPalette> added = QueryAs<IOmPalette>(opened.Get());
    ComPtr<IOmLibraryEntry> entry;
    // The subject starts empty, so this entry becomes number 1.
    ASSERT_EQ(added->AddShape(Shape().Get(), MakeBstr("Kept as it is").get(), entry.Put()), S_OK);
    // The wrapper that AddShape returned is exchanged for one read from the palette, the kind that
    // writes back in a subject that allows it.
    ASSERT_EQ(added->get_Item(Variant::FromInt(1), entry.Put()), S_OK);
    ASSERT_EQ(entry->put_Name(MakeBstr("Changed").get()), S_OK);
    EXPECT_EQ(entry->Save(), IDE_OM_READ_ONLY_ENTRY);
    // Letting go of a changed entry is the other way to write it back, and here it must leave the
    // item alone too. The fresh read that follows would show a written change.
    entry.Reset();
    ASSERT_EQ(added->get_Item(Variant::FromInt(1), entry.Put()), S_OK);
    EXPECT_EQ(NameOf(*entry), "Kept as it is");
}

TEST_F(PaletteWrappers, ScriptsSelectAndReadThroughThePalette) {
    // The same steps run in both engines on one palette, since each reaches the wrapper by name in
    // its own way.
    for (const ScriptLanguage language : {ScriptLanguage::VBScript, ScriptLanguage::JScript}) {
        test::ScriptHost script{language};
        script.AddObject("Shapes", m_wrapper.Get());
        const bool vb = language == ScriptLanguage::VBScript;
        ASSERT_TRUE(script.Run(vb ? "found = Shapes.SelectShape(\"Process\")\n"
                                    "subject = Shapes.Subject\n"
                                  : "var found = Shapes.SelectShape('Process');\n"
                                    "var subject = Shapes.Subject;\n"))
            << script.DescribeError();
        const std::optional<Variant> found = script.Evaluate("found");
        ASSERT_TRUE(found);
        // The type is checked before the value, because boolVal has a meaning only for VT_BOOL.
        EXPECT_EQ(found->vt, VT_BOOL);
        EXPECT_EQ(found->boolVal, VARIANT_TRUE);
        EXPECT_EQ(Selected(), m_palette->FindItem("Process", false, false));
        const std::optional<Variant> subject = script.Evaluate("subject");
        ASSERT_TRUE(subject);
        EXPECT_EQ(subject->ToText(), "Flowchart");
    }
}

TEST_F(PaletteWrappers, ScriptsAddAndEnumerateEntries) {
    for (const ScriptLanguage language : {ScriptLanguage::VBScript, ScriptLanguage::JScript}) {
        // Counted anew in each round, because the round before has added an entry.
        const int count = m_palette->GetItemCount();
        test::ScriptHost script{language};
        script.AddObject("Shapes", m_wrapper.Get());
        script.AddObject("Box", Shape("Box").Get());
        const bool vb = language == ScriptLanguage::VBScript;
        // New entries go to the end, so the last name listed is that of the entry just made. In
        // VBScript n needs no start value, as an unset variable counts as 0; JScript has to set
        // it. Replacing the box's shape by item 1 is checked only by the script running without an
        // error.
        ASSERT_TRUE(script.Run(vb ? "Set made = Shapes.AddShape(Box, \"From VBScript\")\n"
                                    "For Each e In Shapes : n = n + 1 : last = e.Name : Next\n"
                                    "Box.ReplaceShape Shapes.Item(1)\n"
                                  : "var made = Shapes.AddShape(Box, 'From JScript');\n"
                                    "var n = 0, last = '';\n"
                                    "for (var e = new Enumerator(Shapes); !e.atEnd(); e.moveNext()) {\n"
                                    "    n++; last = e.item().Name;\n"
                                    "}\n"
                                    "Box.ReplaceShape(Shapes.Item(1));\n"))
            << script.DescribeError();
        // The total is the count before the script plus the one entry that it added.
        EXPECT_EQ(script.EvaluateText("n"), std::to_string(count + 1));
        EXPECT_EQ(script.EvaluateText("last"), vb ? "From VBScript" : "From JScript");
        EXPECT_EQ(script.EvaluateText("made.Name"), script.EvaluateText("last"));
    }
}

}  // namespace
}  // namespace ledgrove
