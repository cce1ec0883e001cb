// The open palettes of the editor through both object models: the dual model's collection by number and its Open,
// the dispatch model's collection by names, number and running search, and a palette's selection and shape ids.
#include <gmock/gmock.h>

#include "automation/dispatch/object.h"
#include "automation/dispatch/palettes.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_palette.h"
#include "automation/objectmodel/om_shape_library.h"
#include "core/diagramtypes/shapeclasses/shape_class_list.h"
#include "core/diagramtypes/shapeclasses/shape_lib_entry.h"
#include "core/diagramtypes/shapeclasses/shape_source.h"
#include "core/lines/line.h"
#include "core/model/chart/chart.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/undo_manager.h"
#include "platform/base/com/media_catalog.h"
#include "platform/base/com/variant.h"
#include "platform/graphics/attributes/attribute_set.h"
#include "resources/object_model_ids.h"
#include "support/automation/script_host.h"
#include "support/core/chart_test.h"
#include "ui/palettes/media_catalog_link.h"
#include "ui/palettes/palettes_fixture.h"
#include "ui/palettes/shape_palette.h"
#include "ui/tools/tool_manager.h"

namespace ledgrove {
namespace {

// Drives the editor's open palettes through two automation wrappers and compares the answers with
// the native palettes of the host. One fixture holds the dual collection, whose palettes are
// compared by interface pointer; the other holds the dispatch collection, whose items are traced
// back to a native palette by window handle. Both start the editor first, because the collections
// are made from its host. The dispatch collection remembers a search position between calls, so
// the order of the Item calls in a test is part of what is tested. Scripts then go over the same
// ground with late binding.
constexpr const char* kCollection = "Business Diagrams";

class PaletteCollections : public Palettes {
protected:
    void SetUp() override {
        // The model's Application, as the library's start makes it: the collection's parent.
        SetOmApplicationMaker(MakeOmApplication);
        Start();
        ASSERT_EQ(GetOmPalettes(host(), kOmModelVersion, m_palettes.Put()), S_OK);
    }

    // The result is checked with EXPECT, since an ASSERT can't leave a function that returns a
    // value. A test that goes on to use the palette must therefore assert the pointer itself.
    ComPtr<IOmPalette> Open(const char* collection, const char* subject) {
        ComPtr<IDispatch> opened;
        EXPECT_EQ(m_palettes->Open(MakeBstr(collection).get(), MakeBstr(subject).get(), opened.Put()), S_OK);
        return QueryAs<IOmPalette>(opened.Get());
    }

    ComPtr<IOmPalettes> m_palettes;
};

TEST_F(PaletteCollections, TheDualCollectionNumbersTheTabsAndOpensEachSubjectOnce) {
    // Palettes may be open from the start, so the test counts the growth from here and not a fixed
    // number.
    const std::size_t before = host()->GetPalettes().size();
    const ComPtr<IOmPalette> organization = Open(kCollection, "Organization Chart");
    ASSERT_TRUE(organization);
    EXPECT_EQ(Open("business diagrams", "ORGANIZATION CHART").Get(), organization.Get()) << "another case";
    // Two calls of Open have added one palette, so the second call found the first one's.
    EXPECT_EQ(host()->GetPalettes().size(), before + 1);

    LONG count = 0;
    EXPECT_EQ(m_palettes->get_Count(&count), S_OK);
    EXPECT_EQ(count, static_cast<LONG>(before + 1));
    ComPtr<IDispatch> item;
    // Numbers count from 1 and follow the order of the tabs: the count itself names the last one,
    // which is the palette just opened.
    EXPECT_EQ(m_palettes->get_Item(Variant::FromInt(count), item.Put()), S_OK);
    EXPECT_EQ(QueryAs<IOmPalette>(item.Get()).Get(), organization.Get());
    ComPtr<IOmPalette> first;
    ASSERT_EQ(GetOmPalette(host()->GetPaletteAt(0), kOmModelVersion, first.Put()), S_OK);
    // A short is taken as well as a long, and number 1 is the host's palette at index 0.
    EXPECT_EQ(m_palettes->get_Item(Variant::FromShort(1), item.Put()), S_OK);
    EXPECT_EQ(QueryAs<IOmPalette>(item.Get()).Get(), first.Get());
    // One step outside each end, and a digit as text, which is not turned into a number. With
    // three palettes open the refused numbers are 0 and 4.
    for (const Variant& refused : {Variant::FromInt(0), Variant::FromInt(count + 1), Variant::FromText("1")})
        EXPECT_EQ(m_palettes->get_Item(refused, item.Put()), IDE_OM_ITEM_NOT_FOUND);

    ComPtr<IOmPalettes> again;
    ASSERT_EQ(GetOmPalettes(host(), kOmModelVersion, again.Put()), S_OK);
    EXPECT_EQ(again.Get(), m_palettes.Get()) << "one wrapper a host";
    ComPtr<IOmPalettes> orphan;
    // A wrapper can be made without a host; it is the later use of it that fails.
    ASSERT_EQ(GetOmPalettes(nullptr, kOmModelVersion, orphan.Put()), S_OK);
    EXPECT_EQ(orphan->get_Count(&count), E_UNEXPECTED);
}

// The catalogue is asked directly here, so the test sees what Open has added to it and not just
// what the palettes say.
TEST_F(PaletteCollections, OpenGivesTheLoadedCatalogueTheCollectionAndSubjectThatItLacks) {
    const auto getCatalog = reinterpret_cast<VsGetCatalogProc>(FindLoadedCatalogEntry("VsGetCatalog"));
    ASSERT_TRUE(getCatalog) << "the editor has loaded its catalogue";
    // Adopt takes over the reference that the function hands out, without counting another, and As
    // then asks the object for the catalogue's interface.
    const ComPtr<ICatalog> catalog = ComPtr<IUnknown>{Ref<IUnknown>::Adopt(getCatalog())}.As<ICatalog>();
    ASSERT_TRUE(catalog);
    // A negative index means not found. Without this check, finding the collection later would not
    // show that Open had added it.
    ASSERT_LT(catalog->FindCollection("Own Shapes"), 0);

    const ComPtr<IOmPalette> opened = Open("Own Shapes", "Own Flow");
    ASSERT_TRUE(opened);
    const std::int32_t index = catalog->FindCollection("Own Shapes");
    ASSERT_GE(index, 0) << "the collection was added";
    const Ref<ICatalogCollection> collection = Ref<ICatalogCollection>::Adopt(catalog->GetCollection(index));
    ASSERT_TRUE(collection);
    const std::int32_t subject = collection->FindSubject("Own Flow");
    ASSERT_GE(subject, 0) << "and the subject in it";
    EXPECT_NE(collection->GetSubjectFlag(subject), 0) << "marked as added";
    EXPECT_EQ(Open("OWN SHAPES", "own flow").Get(), opened.Get()) << "found again in another case";
    EXPECT_EQ(catalog->FindCollection("OWN SHAPES"), index) << "and not added twice";

    ComPtr<IDispatch> parent;
    ASSERT_EQ(m_palettes->get_Parent(parent.Put()), S_OK);
    ComPtr<IDispatch> application;
    ASSERT_EQ(m_palettes->get_Application(application.Put()), S_OK);
    EXPECT_TRUE(QueryAs<IOmApplication>(parent.Get()));
    EXPECT_EQ(parent.Get(), application.Get()) << "the parent is the Application";
    // A null out pointer is answered with an error and not written through.
    EXPECT_EQ(m_palettes->get__NewEnum(nullptr), E_POINTER);
}

TEST_F(PaletteCollections, AClassLibrarysSelectShapeMakesTheMainWindowsToolDrawItsEntryOverThePalettesPick) {
    CChart& chart = *view()->GetChart();
    CShapeClassList& library = chart.GetShapeClassList();
    // The next line takes the front entry, which an empty list doesn't have.
    ASSERT_FALSE(library.GetEntries().empty());
    const CShapeLibEntry& entry = *library.GetEntries().front();
    ComPtr<IOmPalette> shapes;
    // A diagram class's library is wrapped in the same interface as a palette, so SelectShape can
    // be called on it in the same way.
    ASSERT_EQ(GetOmDiagramClassShapes(&library, kOmModelVersion, shapes.Put()), S_OK);
    CToolManager* tools = MainWindowTools();
    ASSERT_TRUE(tools);
    // Starting from the text selector makes the change to the shape selector below the work of
    // SelectShape.
    tools->ResetTool(SelectorMode::Text, false);
    ASSERT_TRUE(IsToolOfKind(tools->GetCurrentTool(), ToolKind::SelectorText));
    // A person has just picked a palette's item, which no tool has drawn yet.
    ASSERT_TRUE(host()->GetPaletteAt(0)->SelectShapeAt(2));

    VARIANT_BOOL found = VARIANT_FALSE;
    // Number 1 is the library's first entry, the one held in entry.
    ASSERT_EQ(shapes->SelectShape(Variant::FromInt(1), &found), S_OK);
    EXPECT_EQ(found, VARIANT_TRUE);
    EXPECT_TRUE(IsToolOfKind(tools->GetCurrentTool(), ToolKind::SelectorShape))
        << "the main window's tool draws shapes";
    ASSERT_TRUE(chart.GetCurrentShapeClass());
    // The addresses are compared, so another definition with an equal name would not pass.
    EXPECT_EQ(&chart.GetCurrentShapeClass()->GetShapeDefinition(), &entry) << "the entry, not the palette's pick";

    // The second round starts with no tool set and picks the entry by its name, the other form of
    // argument.
    tools->SetTool(nullptr);
    ASSERT_EQ(shapes->SelectShape(Variant::FromText(entry.GetName()), &found), S_OK);
    EXPECT_TRUE(IsToolOfKind(tools->GetCurrentTool(), ToolKind::SelectorShape)) << "from the plain selector too";
}

TEST_F(PaletteCollections, ScriptsOpenAndEnumerateThePalettes) {
    // Both languages use the same collection, so the palette that the first script opened is still
    // there when the second one opens it by the same names.
    for (const ScriptLanguage language : {ScriptLanguage::VBScript, ScriptLanguage::JScript}) {
        test::ScriptHost script{language};
        script.AddObject("Palettes", m_palettes.Get());
        const bool vb = language == ScriptLanguage::VBScript;
        // For Each and Enumerator both go through the collection's _NewEnum, each in its own
        // engine's way.
        ASSERT_TRUE(script.Run(vb ? "Set p = Palettes.Open(\"Business Diagrams\", \"Cause and Effect\")\n"
                                    "For Each pal In Palettes : names = names & pal.Subject & \";\" : Next\n"
                                  : "var p = Palettes.Open('Business Diagrams', 'Cause and Effect');\n"
                                    "var names = '';\n"
                                    "for (var e = new Enumerator(Palettes); !e.atEnd(); e.moveNext())\n"
                                    "    names += e.item().Subject + ';';\n"))
            << script.DescribeError();
        // Other open palettes are in the list too, so only a part of it is compared.
        EXPECT_THAT(script.EvaluateText("names"), testing::HasSubstr("Cause and Effect;"));
        EXPECT_EQ(script.EvaluateText("p.Subject"), "Cause and Effect");
    }
}

class DispatchPalettes : public Palettes {
protected:
    void SetUp() override {
        Start();
        host()->OpenShapePalette("Organization Chart", kCollection, nullptr, true, nullptr);
        host()->OpenShapePalette("Cause and Effect", kCollection, nullptr, true, nullptr);
        // Messages that the opening has left in the queue are handled before the palettes are
        // counted.
        test::PumpMessages();
        // The search test reads the palette at index 2, so three must be open.
        ASSERT_GE(host()->GetPalettes().size(), 3u);
        m_palettes = MakeRef<CAutoPalettes>(host());
    }

    // Turns what Item answers into the native palette, so that tests can compare it with the
    // host's own pointers. Null stands for no item as well as for a wrapper that isn't valid. The
    // handle goes through intptr_t to get a pointer's width before it becomes an HWND.
    CShapePalette* Found(const VARIANT& index) {
        const ComPtr<IDispatch> item = m_palettes->Item(index);
        // A dynamic_cast of a null pointer gives null, so an item that wasn't found needs no check
        // of its own.
        auto* palette = dynamic_cast<CAutoPalette*>(item.Get());
        return palette && palette->GetValid() ? host()->FindPaletteByWindow(reinterpret_cast<HWND>(
                                                    static_cast<std::intptr_t>(palette->GetWindowHandle())))
                                              : nullptr;
    }

    // Keeps the search position from one Item call to the next. A test that must begin at the
    // first palette calls ResetSearch.
    Ref<CAutoPalettes> m_palettes;
};

TEST_F(DispatchPalettes, ItemFindsByNamesThenByPartsOfThem) {
    CShapePalette* organization = host()->FindPaletteByNames("Organization Chart", kCollection);
    // A backslash parts the collection from the subject, and case doesn't count.
    EXPECT_EQ(Found(Variant::FromText("Business Diagrams\\organization chart")), organization);
    EXPECT_EQ(Found(Variant::FromText("organization")), organization) << "the second pass, by a part";
    // Both halves may be parts: "diagrams" is found in "Business Diagrams" and "effect" in "Cause
    // and Effect".
    EXPECT_EQ(Found(Variant::FromText("diagrams\\effect")),
              host()->FindPaletteByNames("Cause and Effect", kCollection));
    EXPECT_EQ(Found(Variant::FromText("no such subject")), nullptr);
    // Both temporaries live until the comparison is done, so equal addresses mean one object and
    // not a reused piece of memory.
    EXPECT_EQ(m_palettes->Item(Variant::FromInt(1)).Get(), m_palettes->Item(Variant::FromInt(1)).Get())
        << "one wrapper a palette";
}

TEST_F(DispatchPalettes, TheSearchGoesOnFromANumberAndStartsAgainAfterTheEnd) {
    const std::size_t count = host()->GetPalettes().size();
    // A number also moves the search: after number 2, which is index 1, an empty argument gives
    // index 2.
    EXPECT_EQ(Found(Variant::FromInt(2)), host()->GetPaletteAt(1));
    EXPECT_EQ(Found(Variant{}), host()->GetPaletteAt(2));
    m_palettes->ResetSearch();
    for (std::size_t index = 0; index < count; ++index)
        EXPECT_EQ(Found(Variant{}), host()->GetPaletteAt(index)) << index;
    // The end is answered once with nothing, then the search begins again. With three palettes,
    // empty arguments give index 0, 1, 2, nothing and 0.
    EXPECT_EQ(Found(Variant{}), nullptr) << "once after the last";
    EXPECT_EQ(Found(Variant{}), host()->GetPaletteAt(0));
    EXPECT_EQ(Found(Variant::FromInt(static_cast<std::int32_t>(count) + 1)), nullptr);
}

TEST_F(DispatchPalettes, AnArgumentThatIsNeitherANameNorANumberGoesOnWithTheSearch) {
    Variant object;
    object.vt = VT_DISPATCH;
    object.pdispVal = m_palettes->GetDispatch();
    // A variant that holds an object owns a reference to it, so one is added on its behalf.
    object.pdispVal->AddRef();
    // An empty text, a number far beyond a 32-bit integer's 2,147,483,647, and an object.
    const Variant neither[] = {Variant::FromText(""), Variant::FromDouble(1e12), object};
    for (const Variant& argument : neither) {
        // Each argument starts from the first palette, or the position left by the one before
        // would decide the answer.
        m_palettes->ResetSearch();
        EXPECT_EQ(Found(argument), host()->GetPaletteAt(0)) << argument.vt;
        EXPECT_EQ(Found(Variant{}), host()->GetPaletteAt(1)) << "the search goes on";
    }

    const ComPtr<IDispatch> item = m_palettes->Item(Variant::FromInt(1));
    // The cast to a reference throws if the item is of another type, so the test can't go on with
    // a wrong one. The item must stay in scope, as it holds the object.
    auto& palette = dynamic_cast<CAutoPalette&>(*item.Get());
    // The palette has no search to go on with, so the arguments that the collection takes as
    // "next" are refused here.
    for (const Variant& argument : neither) {
        EXPECT_FALSE(palette.SelectShape(argument)) << argument.vt;
        EXPECT_FALSE(palette.AssignShapeID(argument, 7)) << argument.vt;
    }
    // The refused calls above used the id 7, so this shows that they left nothing behind.
    EXPECT_FALSE(palette.SelectShapeByID(7)) << "no item was given the id";
}

TEST_F(DispatchPalettes, APaletteSelectsByNameNumberAndShapeIdAndAnswersDefaultsOnceClosed) {
    const ComPtr<IDispatch> item = m_palettes->Item(Variant::FromInt(1));
    auto& palette = dynamic_cast<CAutoPalette&>(*item.Get());
    CShapePalette& native = *host()->GetPaletteAt(0);
    // Gives the index, from 0, of a lone selected item. None or several give -1, so a leftover
    // second selection fails the comparisons below.
    const auto selected = [&] {
        ICatalogSubject* subject = native.GetSubjectInterface();
        return subject->GetSelectionCount() == 1 ? subject->GetSelectedIndex(0) : -1;
    };
    EXPECT_EQ(palette.GetSubject(), native.GetCollection() + "\\" + native.GetSubject());
    EXPECT_TRUE(palette.SelectShape(Variant::FromInt(native.GetItemCount() + 5)));
    EXPECT_EQ(selected(), 0) << "a number past the items selects the first";
    // Items count from 1 here: item 3 gets the id 7, and selecting by that id gives index 2.
    EXPECT_TRUE(palette.AssignShapeID(Variant::FromInt(3), 7));
    EXPECT_TRUE(palette.SelectShapeByID(7));
    EXPECT_EQ(selected(), 2);
    EXPECT_FALSE(palette.SelectShapeByID(8));
    const std::string name = native.GetItemName(1);
    EXPECT_TRUE(palette.SelectShape(Variant::FromText(name)));
    EXPECT_EQ(selected(), 1);
    EXPECT_FALSE(palette.SelectShape(Variant::FromText("no such shape")));

    // The native palette may be gone once the messages are handled, so from here on only the
    // wrapper is asked, and neither native nor selected() is used.
    palette.Close();
    test::PumpMessages();
    EXPECT_TRUE(palette.GetDeleted());
    // Valid stays true for a closed palette; Deleted is what tells a caller that it has gone.
    EXPECT_TRUE(palette.GetValid());
    EXPECT_EQ(palette.GetSubject(), "");
    EXPECT_FALSE(palette.SelectShape(Variant::FromInt(1)));
}

TEST_F(DispatchPalettes, AShapeTakesThePaletteShapeOfANameOrAPathOrThePickAndKeepsItsOwnLook) {
    CChart& chart = *view()->GetChart();
    CShape& shape = *chart.DrawShape({2000, 2000});
    CShape& other = *chart.DrawShape({5000, 2000});
    // The line shows that connections outlast the replacement, and later serves as an object whose
    // shape can't be replaced.
    const CLine& line = AddLine(shape, other);
    shape.SetAttributeValue(Attribute::FillColor, RGB(10, 20, 30), UndoMode::None);
    CShapePalette& palette = *host()->GetPaletteAt(0);
    ASSERT_GE(palette.GetItemCount(), 3);
    const std::string named = palette.GetItemName(1);
    const std::string pathed = palette.GetItemName(2);
    // If the shape already had this name, the replacement could not be seen.
    ASSERT_NE(shape.GetShapeClass()->GetName(), named);

    test::ScriptHost script{ScriptLanguage::VBScript};
    script.AddObject("Box", CAutoObject::GetObjectDispatch(&shape).Get());
    // AddLine gives a const line, while the wrapper takes a pointer that isn't const.
    script.AddObject("Line", CAutoObject::GetObjectDispatch(const_cast<CLine*>(&line)).Get());
    const std::string drawn = shape.GetShapeClass()->GetName();
    const std::uint64_t before = chart.GetUndoManager().GetLastDoneStep();
    // The answer reads -1 when the shape was replaced and 0 when it was not.
    EXPECT_EQ(script.EvaluateText("Box.Shape.ReplaceShape(\"" + named + "\")"), "-1");
    EXPECT_EQ(shape.GetShapeClass()->GetName(), named);
    EXPECT_EQ(shape.GetAttributeValue(Attribute::FillColor), static_cast<std::int32_t>(RGB(10, 20, 30)))
        << "the shape keeps its own look";
    EXPECT_TRUE(line.StartsAt(shape));
    ASSERT_TRUE(chart.GetUndoManager().Undo());
    EXPECT_EQ(chart.GetUndoManager().GetLastDoneStep(), before) << "one step";
    EXPECT_EQ(shape.GetShapeClass()->GetName(), drawn);
    // The replacement is put back, since the count of undo steps at the end of the test builds on
    // it.
    ASSERT_TRUE(chart.GetUndoManager().Redo());

    // The long form has three parts: collection, subject and shape name, with a backslash between
    // them.
    const std::string path = palette.GetCollection() + "\\" + palette.GetSubject() + "\\" + pathed;
    EXPECT_EQ(script.EvaluateText("Box.Shape.ReplaceShape(\"" + path + "\")"), "-1");
    EXPECT_EQ(shape.GetShapeClass()->GetName(), pathed);
    EXPECT_EQ(script.EvaluateText("Box.Shape.ReplaceShape(\"" + palette.GetCollection() + "\\" + palette.GetSubject() +
                                  "\\No such shape\")"),
              "0");
    EXPECT_EQ(shape.GetShapeClass()->GetName(), pathed);

    ASSERT_NE(chart.GetCurrentShapeClass(), nullptr);
    // Without an argument the chart's current shape class is used, hence the check above that
    // there is one.
    EXPECT_EQ(script.EvaluateText("Box.Shape.ReplaceShape()"), "-1");
    EXPECT_EQ(shape.GetShapeClass()->GetName(), chart.GetCurrentShapeClass()->GetShapeDefinition().GetName());
    EXPECT_EQ(script.EvaluateText("Line.Shape.ReplaceShape(\"" + named + "\")"), "0");

    // The steps done by now are the named shape, the path's shape and the pick. Undoing two leaves
    // the named one, which also shows that the two refused calls added no step.
    ASSERT_TRUE(chart.GetUndoManager().Undo());
    ASSERT_TRUE(chart.GetUndoManager().Undo());
    EXPECT_EQ(shape.GetShapeClass()->GetName(), named);
}

TEST_F(DispatchPalettes, ScriptsWalkThePalettesAndHideThem) {
    for (const ScriptLanguage language : {ScriptLanguage::VBScript, ScriptLanguage::JScript}) {
        test::ScriptHost script{language};
        script.AddObject("Palettes", m_palettes.Get());
        const bool vb = language == ScriptLanguage::VBScript;
        ASSERT_TRUE(script.Run(vb ? "Set p = Palettes.Item(\"Cause and Effect\")\n"
                                    "n = Palettes.Count\n"
                                    "Palettes.Visible = False\n"
                                  : "var p = Palettes.Item('Cause and Effect');\n"
                                    "var n = Palettes.Count;\n"
                                    "Palettes.Visible = false;\n"))
            << script.DescribeError();
        EXPECT_EQ(script.EvaluateText("p.Collection"), kCollection);
        EXPECT_EQ(script.EvaluateText("n"), std::to_string(host()->GetPalettes().size()));
        EXPECT_FALSE(host()->ArePalettesVisible());
        // The palettes are shown again so that the second language has something to hide.
        host()->ShowPalettes(true);
    }
}

}  // namespace
}  // namespace ledgrove
