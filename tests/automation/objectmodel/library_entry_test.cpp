// A diagram class's shape library and its entries through the dual model: finding, adding and removing entries, their
// names, shown flag and class as undo steps of the document, a shape replaced from an entry; and the same through
// scripts.
#include <gmock/gmock.h>

#include "automation/objectmodel/om_graphic.h"
#include "automation/objectmodel/om_graphic_link.h"
#include "automation/objectmodel/om_library_entry.h"
#include "automation/objectmodel/om_shape.h"
#include "automation/objectmodel/om_shape_library.h"
#include "automation/objectmodel/wrapper_port.h"
#include "core/diagramtypes/shapeclasses/shape_class_list.h"
#include "core/diagramtypes/shapeclasses/shape_lib_entry.h"
#include "core/model/chart/chart.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/undo_manager.h"
#include "platform/base/com/variant.h"
#include "platform/base/text/resource_strings.h"
#include "platform/graphics/symbols/symbol.h"
#include "resources/chart_ids.h"
#include "resources/object_model_ids.h"
#include "support/automation/scripted_fixture.h"
#include "support/core/calling_undo.h"
#include "support/core/document_fixture.h"

namespace ledgrove::test {
namespace {

// Tests the shape library of a chart's class and the wrappers of its entries: looking up, adding,
// changing and deleting entries, and replacing a shape from one. Tests act through m_library and
// the entry wrappers, then compare with the native library reached through Library and Native. The
// library starts with one entry, which the expected counts include. Most changes are checked a
// second time after Undo, and the last test repeats the main path in both script engines.
class ClassLibrary : public DocumentFixture {
protected:
    ClassLibrary() { EXPECT_EQ(GetOmDiagramClassShapes(&Library(), kOmModelVersion, m_library.Put()), S_OK); }

    CShapeClassList& Library() { return chart.GetShapeClassList(); }
    // Starts at -1, so a getter that leaves the value untouched cannot pass for an empty library.
    LONG Count() {
        LONG count = -1;
        EXPECT_EQ(m_library->get_Count(&count), S_OK);
        return count;
    }
    ComPtr<IOmLibraryEntry> Item(const Variant& index, HRESULT expected = S_OK) {
        ComPtr<IOmLibraryEntry> entry;
        EXPECT_EQ(m_library->get_Item(index, entry.Put()), expected);
        return entry;
    }
    /// A graphic of a rectangle that nothing owns, whose coordinate space is the rectangle.
    static ComPtr<IOmGraphic> FreeGraphic(const Rect& space) {
        // The rectangle sets the proportions from which AddGraphic later derives a size.
        Ref<CSymbol> symbol = CreateRectangle(space);
        ComPtr<IOmGraphic> graphic;
        EXPECT_EQ(GetOmGraphic(COmGraphicLink::Create(symbol.Get()), 0, kOmModelVersion, graphic.Put()), S_OK);
        // The local reference would end with this function while the graphic's wrapper is still in
        // use, so the static list keeps the symbol.
        s_kept.push_back(std::move(symbol));
        return graphic;
    }
    // A width or height of 0 leaves that side to be worked out from the graphic.
    ComPtr<IOmLibraryEntry> AddGraphic(const char* name, const Rect& space = {0, 0, 200, 100}, short width = 0,
                                       short height = 0) {
        ComPtr<IOmLibraryEntry> entry;
        EXPECT_EQ(m_library->AddGraphic(FreeGraphic(space).Get(), MakeBstr(name).get(), width, height, entry.Put()),
                  S_OK);
        return entry;
    }
    // Takes the getter as a pointer to member, so that one helper reads the first, second and
    // third name.
    static std::string Text(HRESULT (IOmLibraryEntry::*getter)(BSTR*), IOmLibraryEntry& entry) {
        BSTR text = nullptr;
        EXPECT_EQ((entry.*getter)(&text), S_OK);
        // Takes over the string the getter allocated, which frees it after the copy has been made.
        const UniqueBstr owned{text};
        return BstrToAnsi(owned.get());
    }
    // The cast is not checked at run time: the entry must come from this object model and still
    // exist behind its wrapper.
    static CShapeLibEntry& Native(IOmLibraryEntry& entry) { return static_cast<COmLibraryEntry&>(entry).GetEntry(); }
    ComPtr<IOmShape> ShapeWrapper(CShape& shape) {
        ComPtr<IOmShape> wrapper;
        EXPECT_EQ(GetOmShape(&shape, kOmModelVersion, wrapper.Put()), S_OK);
        return wrapper;
    }
    // Scripts see the library and the fixture's one shape, under the names Library and Box.
    void AddScriptObjects(ScriptHost& host) {
        host.AddObject("Library", m_library.Get());
        host.AddObject("Box", ShapeWrapper(m_shape).Get());
    }

    static inline std::vector<Ref<CSymbol>> s_kept;
    // The port comes before m_library and is installed before the constructor's body makes the
    // first wrapper.
    OmWrapperPort m_port;
    ScopedPort<WrapperPort> m_installed{m_port};
    CShape& m_shape = AddShapeAt(0, 0, "Order");
    ComPtr<IOmPalette> m_library;
};

TEST_F(ClassLibrary, FindsEntriesByNumberOrTheExactFirstNameAndEnumeratesThemInOrder) {
    AddGraphic("Wide");
    AddGraphic("Tall");
    ASSERT_EQ(Count(), 3);
    EXPECT_EQ(Text(&IOmLibraryEntry::get_Name, *Item(Variant::FromInt(2))), "Wide");
    // A short is accepted as a number just as a long is.
    EXPECT_EQ(Text(&IOmLibraryEntry::get_Name, *Item(Variant::FromShort(3))), "Tall");
    // Number 3 is at index 2 of the native list.
    EXPECT_EQ(&Native(*Item(Variant::FromText("Tall"))), Library().GetEntries()[2].Get());
    // Both temporaries live until the end of the statement, so a freed address cannot be reused
    // and make two wrappers look like one.
    EXPECT_NE(Item(Variant::FromInt(2)).Get(), Item(Variant::FromInt(2)).Get()) << "a new wrapper on every call";
    // Names must match in case, and with three entries the numbers run from 1 to 3.
    for (const Variant& refused : {Variant::FromText("wide"), Variant::FromInt(0), Variant::FromInt(4)})
        Item(refused, IDE_OM_ITEM_NOT_FOUND);

    ComPtr<IUnknown> enumerator;
    ASSERT_EQ(m_library->get__NewEnum(enumerator.Put()), S_OK);
    const ComPtr<IEnumVARIANT> entries = QueryAs<IEnumVARIANT>(enumerator.Get());
    std::vector<std::string> names;
    Variant item;
    // Next may be given no place for the fetched count because one item is asked for; at the end
    // it no longer answers S_OK.
    while (entries->Next(1, &item, nullptr) == S_OK) {
        names.push_back(Text(&IOmLibraryEntry::get_Name, *QueryAs<IOmLibraryEntry>(item.pdispVal)));
        // Lets go of the entry before Next writes into the variant again.
        item = Variant{};
    }
    EXPECT_THAT(names, testing::ElementsAre(Library().GetEntries()[0]->GetName(), "Wide", "Tall"));
    EXPECT_EQ(m_library->get__NewEnum(nullptr), E_POINTER);
}

TEST_F(ClassLibrary, AGraphicGivesAShownEntryOfItsProportionsAsOneUndoStep) {
    const int inch = kUnitsPerInch;
    // Without a given size the longer side becomes one inch and the other follows: 200 by 100
    // gives an inch by half an inch. Given sizes are taken as they are, even out of proportion, as
    // with 2000 by 500. A negative side counts as not given, so the height of the last case comes
    // from the square.
    const struct {
        Rect space;
        short width;
        short height;
        Size expected;
    } cases[] = {{{0, 0, 200, 100}, 0, 0, {inch, inch / 2}},
                 {{0, 0, 100, 200}, 0, 0, {inch / 2, inch}},
                 {{0, 0, 200, 100}, 2000, 500, {2000, 500}},
                 {{0, 0, 100, 100}, 300, -1, {300, inch}}};
    for (const auto& [space, width, height, expected] : cases) {
        const ComPtr<IOmLibraryEntry> entry = AddGraphic("Sized", space, width, height);
        ASSERT_TRUE(entry);
        const CShapeClass& made = Native(*entry).GetShapeClass();
        EXPECT_EQ(made.GetSize(), expected) << width << " by " << height;
        EXPECT_EQ(made.GetName(), "Sized");
        // The class made from a bare graphic also gets connection points.
        EXPECT_FALSE(made.GetConnectPoints().empty());
        EXPECT_TRUE(Native(*entry).IsShown());
    }
    // One entry from the start and four added; that all four are called "Sized" is no obstacle.
    ASSERT_EQ(Count(), 5);
    // An empty name is replaced by a text from the resources. This is the sixth entry, and the one
    // Undo below returns the count to 5.
    EXPECT_EQ(Text(&IOmLibraryEntry::get_Name, *AddGraphic("")), LoadResString(IDS_CONVERTED_SHAPE_NAME));
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Count(), 5);

    ComPtr<IOmLibraryEntry> refused;
    // A shape where a graphic is expected is refused with this code, and nothing is added.
    EXPECT_EQ(m_library->AddGraphic(ShapeWrapper(m_shape).Get(), nullptr, 0, 0, refused.Put()), IDE_OM_NOT_TEXT_BLOCK);
    EXPECT_EQ(Count(), 5);
}

TEST_F(ClassLibrary, AnEntrysNamesShownFlagAndClassChangeAsUndoSteps) {
    const ComPtr<IOmLibraryEntry> entry = AddGraphic("First");
    ASSERT_EQ(entry->put_Name2(MakeBstr("Second").get()), S_OK);
    ASSERT_EQ(entry->put_Name3(MakeBstr("Third").get()), S_OK);
    // The third name is written twice so that Undo has an earlier value to return to, not just an
    // empty one.
    ASSERT_EQ(entry->put_Name3(MakeBstr("Changed").get()), S_OK);
    EXPECT_EQ(Text(&IOmLibraryEntry::get_Name3, *entry), "Changed");
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Text(&IOmLibraryEntry::get_Name3, *entry), "Third");
    EXPECT_EQ(Text(&IOmLibraryEntry::get_Name2, *entry), "Second");
    EXPECT_EQ(Text(&IOmLibraryEntry::get_Name, *entry), "First");

    VARIANT_BOOL shown = VARIANT_FALSE;
    ASSERT_EQ(entry->put_Shown(VARIANT_FALSE), S_OK);
    EXPECT_EQ(entry->get_Shown(&shown), S_OK);
    EXPECT_EQ(shown, VARIANT_FALSE);
    ASSERT_TRUE(Undo());
    EXPECT_TRUE(Native(*entry).IsShown());
    // Only VARIANT_TRUE itself shows the entry: 1 hides it.
    ASSERT_EQ(entry->put_Shown(1), S_OK);
    EXPECT_FALSE(Native(*entry).IsShown());
    ASSERT_EQ(entry->put_Shown(VARIANT_TRUE), S_OK);
    EXPECT_TRUE(Native(*entry).IsShown());
    // The first Undo takes back the showing and leaves the entry hidden, and the second takes back
    // the write of 1. The entry then has the state it had before both.
    ASSERT_TRUE(Undo());
    ASSERT_TRUE(Undo());
    EXPECT_TRUE(Native(*entry).IsShown());

    // The class that the entry has already records nothing: the next Undo takes back the first third name.
    ComPtr<IOmShapeClass> own;
    ASSERT_EQ(entry->get_ShapeClass(own.Put()), S_OK);
    EXPECT_EQ(entry->putref_ShapeClass(own.Get()), S_OK);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Text(&IOmLibraryEntry::get_Name3, *entry), "");
    EXPECT_EQ(Text(&IOmLibraryEntry::get_Name2, *entry), "Second");

    CShapeClass* before = &Native(*entry).GetShapeClass();
    ComPtr<IOmShapeClass> other;
    ASSERT_EQ(ShapeWrapper(m_shape)->get_ShapeClass(other.Put()), S_OK);
    EXPECT_EQ(entry->putref_ShapeClass(other.Get()), S_OK);
    // The entry now refers to the shape's own class, not to a copy of it.
    EXPECT_EQ(&Native(*entry).GetShapeClass(), m_shape.GetShapeClass());
    // An object that is not a class is ignored with S_OK and records nothing: the next Undo takes
    // back the change of class before it.
    EXPECT_EQ(entry->putref_ShapeClass(ShapeWrapper(m_shape).Get()), S_OK) << "no class behind it";
    ASSERT_TRUE(Undo());
    EXPECT_EQ(&Native(*entry).GetShapeClass(), before);

    ComPtr<IUnknown> data;
    // There is no data behind an entry, which is told by a null object and not by a failure.
    EXPECT_EQ(entry->get_Data(data.Put()), S_OK);
    EXPECT_FALSE(data);
}

TEST_F(ClassLibrary, DeleteRemovesAnEntryOnceAndAGoneEntrysWrapperAnswersUnexpected) {
    const ComPtr<IOmLibraryEntry> entry = AddGraphic("Doomed");
    ASSERT_EQ(Count(), 2);
    VARIANT_BOOL removed = VARIANT_FALSE;
    ASSERT_EQ(entry->Delete(&removed), S_OK);
    EXPECT_EQ(removed, VARIANT_TRUE);
    EXPECT_EQ(Count(), 1);
    // The wrapper still reaches the entry after its removal, so a second Delete succeeds and
    // reports that nothing was removed.
    ASSERT_EQ(entry->Delete(&removed), S_OK);
    EXPECT_EQ(removed, VARIANT_FALSE) << "no longer in the library";
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Count(), 2);
    // Undo puts the entry back at its former number.
    EXPECT_EQ(Text(&IOmLibraryEntry::get_Name, *Item(Variant::FromInt(2))), "Doomed");

    // Removed with nothing that keeps it, the entry is destroyed.
    ComPtr<IOmLibraryEntry> lost;
    {
        // The reference ends with this block, after which the library is what keeps the entry
        // alive; the wrapper does not.
        const auto added = MakeRef<CShapeLibEntry>();
        Library().AppendEntry(*added);
        ASSERT_EQ(GetOmDiagramClassEntry(added.Get(), &Library(), lost.Put()), S_OK);
    }
    // Removes the entry through the native library and not through Delete, so no undo step holds
    // on to it.
    ASSERT_TRUE(Library().RemoveEntry(Native(*lost)));
    BSTR name = nullptr;
    EXPECT_EQ(lost->get_Name(&name), E_UNEXPECTED);
    // Differs from the second Delete above, which still had an entry and answered S_OK with
    // VARIANT_FALSE.
    EXPECT_EQ(lost->Delete(&removed), E_UNEXPECTED);
}

TEST_F(ClassLibrary, AShapeGivesAnEntryThatSharesItsClassAndAnEqualEntryIsNotAddedTwice) {
    ComPtr<IOmLibraryEntry> entry;
    ASSERT_EQ(m_library->AddShape(ShapeWrapper(m_shape).Get(), MakeBstr("From the shape").get(), entry.Put()), S_OK);
    EXPECT_EQ(&Native(*entry).GetShapeClass(), m_shape.GetShapeClass());
    EXPECT_EQ(Native(*entry).GetName(), "From the shape");
    // The later counts are relative to this one: withShape - 1 is the library without the shape's
    // entry.
    const LONG withShape = Count();
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Count(), withShape - 1);

    const ComPtr<IOmLibraryEntry> first = Item(Variant::FromInt(1));
    // With VARIANT_FALSE an entry equal to one already there is passed over, and the call still
    // answers S_OK.
    ASSERT_EQ(m_library->Add(first.Get(), VARIANT_FALSE), S_OK);
    EXPECT_EQ(Count(), withShape - 1) << "the library has an equal entry";
    ASSERT_EQ(m_library->Add(first.Get(), VARIANT_TRUE), S_OK);
    EXPECT_EQ(Count(), withShape);
    // With VARIANT_TRUE the added entry gets a class with a GUID of its own, so it is not a second
    // reference to the first entry's class.
    EXPECT_NE(Library().GetEntries().back()->GetShapeClass().GetGuid(),
              Library().GetEntries().front()->GetShapeClass().GetGuid());
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Count(), withShape - 1);

    // Add ignores an object that is not an entry, as it does null, while AddShape below refuses an
    // object that is not a shape.
    EXPECT_EQ(m_library->Add(ShapeWrapper(m_shape).Get(), VARIANT_TRUE), S_OK) << "no entry: nothing";
    EXPECT_EQ(m_library->Add(nullptr, VARIANT_TRUE), S_OK);
    EXPECT_EQ(Count(), withShape - 1);
    EXPECT_EQ(m_library->AddShape(first.Get(), nullptr, entry.Put()), IDE_OM_NOT_SHAPE);
}

TEST_F(ClassLibrary, AShapeWithAGraphicOfItsOwnGivesAnEntryOfANewClass) {
    CShape& drawn = AddShapeAt(2, 0, "Drawn");
    CShapeClass* drawnClass = drawn.GetShapeClass();
    // From here on the shape's graphic differs from its class's, which decides whether AddShape
    // shares the class or makes a new one.
    drawn.SetSymbol(CreateRectangle({0, 0, 300, 100}));
    ComPtr<IOmLibraryEntry> own;
    ASSERT_EQ(m_library->AddShape(ShapeWrapper(drawn).Get(), MakeBstr("Own").get(), own.Put()), S_OK);
    const CShapeClass& made = Native(*own).GetShapeClass();
    EXPECT_NE(&made, drawnClass) << "a graphic of its own makes a class of its own";
    EXPECT_NE(made.GetGuid(), drawnClass->GetGuid());
    // Were the symbol shared, a later change to the shape's graphic would show in the library too.
    EXPECT_NE(made.GetSymbol(), drawn.GetSymbol()) << "with a copy of the graphic";
    EXPECT_EQ(made.GetName(), "Own");
    // Making the entry does not move the shape over to the new class.
    EXPECT_EQ(drawn.GetShapeClass(), drawnClass);
}

TEST_F(ClassLibrary, WhileTheHistoryUndoesNothingIsAddedAndTheMakersAnswerUnexpected) {
    // The arguments are made beforehand, so that the calls under test are the ones that run during
    // the undo.
    const ComPtr<IOmLibraryEntry> first = Item(Variant::FromInt(1));
    const ComPtr<IOmGraphic> graphic = FreeGraphic({0, 0, 200, 100});
    const ComPtr<IOmShape> shape = ShapeWrapper(m_shape);
    // Each result starts at a value other than the expected one, so the test fails if the recorded
    // call does not run.
    HRESULT added = S_FALSE;
    HRESULT fromGraphic = S_OK;
    HRESULT fromShape = S_OK;
    bool errorInfo = true;
    CUndoManager& undo = document.GetUndoManager();
    undo.BeginBlock(kNoUndoLabel);
    // Records a step whose undoing runs this function, which puts the calls in the middle of an
    // Undo.
    undo.Record<CallingUndo>([&] {
        added = m_library->Add(first.Get(), VARIANT_TRUE);
        ComPtr<IOmLibraryEntry> entry;
        // A failure that leaves information of its own first: none of it may pass for the refusal's.
        EXPECT_EQ(m_library->Close(), IDE_OM_NOT_FOR_CLASS_SHAPES);
        fromGraphic = m_library->AddGraphic(graphic.Get(), MakeBstr("Busy").get(), 0, 0, entry.Put());
        ComPtr<IErrorInfo> info;
        // Read before AddShape is called, so that it tells about AddGraphic's refusal alone.
        errorInfo = ::GetErrorInfo(0, info.Put()) == S_OK && info;
        fromShape = m_library->AddShape(shape.Get(), nullptr, entry.Put());
    });
    undo.EndBlock();
    const LONG before = Count();
    ASSERT_TRUE(undo.Undo());
    // Add has no object to hand back and passes over the refusal with S_OK. The two makers owe the
    // caller an entry, so they fail.
    EXPECT_EQ(added, S_OK);
    EXPECT_EQ(fromGraphic, E_UNEXPECTED);
    EXPECT_FALSE(errorInfo) << "without error information";
    EXPECT_EQ(fromShape, E_UNEXPECTED);
    EXPECT_EQ(Count(), before);
}

TEST_F(ClassLibrary, AnAddedEntryIsSavedWithTheDocument) {
    AddGraphic("Kept")->put_Name2(MakeBstr("Also kept").get());
    const std::unique_ptr<CGrovDoc> reopened = SaveAndReopen(document);
    const CShapeClassList& library = reopened->GetChart(0).GetShapeClassList();
    // The entry the library starts with and the one added, in the same order after loading.
    ASSERT_EQ(library.GetEntries().size(), 2u);
    EXPECT_EQ(library.GetEntries()[1]->GetName(), "Kept");
    EXPECT_EQ(library.GetEntries()[1]->GetName(EntryName::Second), "Also kept");
    // The size derived from the 200 by 100 graphic, an inch by half an inch, is saved with the
    // class.
    EXPECT_EQ(library.GetEntries()[1]->GetShapeClass().GetSize(), (Size{kUnitsPerInch, kUnitsPerInch / 2}));
}

TEST_F(ClassLibrary, AShapeReplacedFromAnEntryTakesItsClassAndKeepsItsPlaceAsOneUndoStep) {
    const ComPtr<IOmLibraryEntry> entry = AddGraphic("Replacement");
    CShapeClass* before = m_shape.GetShapeClass();
    // Kept to show that the new class, which has a size of its own, does not resize or move the
    // shape.
    const Rect place = m_shape.GetPosition().GetRect();
    const ComPtr<IOmShape> shape = ShapeWrapper(m_shape);
    ASSERT_EQ(shape->ReplaceShape(entry.Get()), S_OK);
    EXPECT_EQ(m_shape.GetShapeClass(), &Native(*entry).GetShapeClass());
    EXPECT_EQ(m_shape.GetPosition().GetRect(), place);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(m_shape.GetShapeClass(), before);

    // A missing entry and an object of the wrong kind have different codes, and both leave the
    // shape's class as it was.
    EXPECT_EQ(shape->ReplaceShape(nullptr), IDE_OM_BAD_ARGUMENT);
    EXPECT_EQ(shape->ReplaceShape(shape.Get()), IDE_OM_NOT_SHAPE);
    EXPECT_EQ(m_shape.GetShapeClass(), before);
}

class ScriptedClassLibrary : public ClassLibrary, public testing::WithParamInterface<ScriptLanguage> {
protected:
    // The base fixture is complete by now, so its library and shape can be given to the host. As a
    // member of the derived class the host is destroyed before them.
    ScriptedClassLibrary() : m_host{GetParam()} { AddScriptObjects(m_host); }
    ScriptHost m_host;
};

TEST_P(ScriptedClassLibrary, ScriptsAddNameReplaceFromAndDeleteEntries) {
    const bool vb = GetParam() == ScriptLanguage::VBScript;
    // Both scripts do the same: add an entry from Box, replace Box from entry 1, list the names,
    // delete "Made" and look for "made". That last lookup would fail on case alone, and by then
    // the entry is gone as well.
    ASSERT_TRUE(m_host.Run(vb ? "Set made = Library.AddShape(Box, \"Made\")\n"
                                "made.Name3 = \"Third\"\n"
                                "Box.ReplaceShape Library.Item(1)\n"
                                "For Each e In Library : names = names & e.Name & \";\" : Next\n"
                                "removed = Library.Item(\"Made\").Delete\n"
                                "On Error Resume Next\n"
                                "Set missing = Library.Item(\"made\")\n"
                                "refused = Hex(Err.Number)\n"
                              : "var made = Library.AddShape(Box, 'Made');\n"
                                "made.Name3 = 'Third';\n"
                                "Box.ReplaceShape(Library.Item(1));\n"
                                "var names = '';\n"
                                "for (var e = new Enumerator(Library); !e.atEnd(); e.moveNext())\n"
                                "    names += e.item().Name + ';';\n"
                                "var removed = Library.Item('Made').Delete();\n"
                                "var refused = '';\n"
                                "try { var missing = Library.Item('made'); }\n"
                                "catch (e) { refused = (e.number >>> 0).toString(16); }\n"))
        << m_host.DescribeError();
    EXPECT_EQ(m_host.EvaluateText("names"), Library().GetEntries()[0]->GetName() + ";Made;");
    // Read after the entry was deleted: the script's wrapper still answers for it.
    EXPECT_EQ(m_host.EvaluateText("made.Name3"), "Third");
    // The engines spell a true value differently, so the expected text depends on the language.
    EXPECT_EQ(m_host.EvaluateText(vb ? "CStr(removed)" : "String(removed)"), vb ? "True" : "true");
    EXPECT_THAT(m_host.EvaluateText("refused"), testing::StrCaseEq("80050600"));
    EXPECT_EQ(Count(), 1);
}

INSTANTIATE_TEST_SUITE_P(BothEngines, ScriptedClassLibrary,
                         testing::Values(ScriptLanguage::VBScript, ScriptLanguage::JScript));

}  // namespace
}  // namespace ledgrove::test
