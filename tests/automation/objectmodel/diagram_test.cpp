// The diagram object and the collections of documents, diagrams and department names, from C++ and from both
// script engines: names that must be unique, positions and names as indexes, a diagram's events with their cancel.
#include <cstring>

#include <gmock/gmock.h>

#include "automation/objectmodel/om_diagram.h"
#include "automation/objectmodel/om_diagram_class.h"
#include "automation/objectmodel/om_diagrams.h"
#include "automation/objectmodel/om_document.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/wrapper_port.h"
#include "core/app/grov_app.h"
#include "core/diagramtypes/diagram_class.h"
#include "core/diagramtypes/diagram_type.h"
#include "core/editing/transfer/components/chart_management.h"
#include "core/editing/transfer/components/component_transfer.h"
#include "core/model/events/events.h"
#include "core/model/events/macro_events.h"
#include "core/model/page/page_layout.h"
#include "core/model/selection/selection.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "resources/document_ids.h"
#include "resources/extensions_ids.h"
#include "support/automation/script_host.h"
#include "support/automation/scripted_fixture.h"
#include "support/core/diagram_types.h"
#include "support/core/document_fixture.h"
#include "support/core/event_log.h"
#include "support/sandbox.h"
#include "test_items.h"
#include "ui/search/find_scope.h"

namespace ledgrove::test {
namespace {

// Copies the text into a std::string and frees the BSTR, as the caller owns what a getter hands
// out. The pointer passed in is dead afterwards: a test that uses its name variable again must
// first let another call write to it.
std::string Take(BSTR text) {
    const UniqueBstr owned{text};
    return BstrToAnsi(owned.get());
}

class DiagramObjects : public DocumentFixture {
protected:
    // The members are built before this body runs, so the wrapper port is already installed when
    // the first wrapper is asked for. The fixture's own chart becomes "First" and is item 1 of the
    // collection; the charts that a test adds follow it.
    DiagramObjects() {
        chart.SetName("First");
        EXPECT_EQ(GetOmDocument(&document, kOmModelVersion, m_document.Put()), S_OK);
        EXPECT_EQ(m_document->get_Diagrams(m_diagrams.Put()), S_OK);
    }

    // The expected failure is a parameter, so a lookup that must fail is a single line whose
    // result is dropped. EXPECT is used because GoogleTest's ASSERT macros cannot stand in a
    // function that returns a value.
    ComPtr<IOmDiagram> Item(const VARIANT& index, HRESULT expected = S_OK) {
        ComPtr<IOmDiagram> diagram;
        EXPECT_EQ(m_diagrams->get_Item(index, diagram.Put()), expected);
        return diagram;
    }
    std::int32_t Count() {
        // Starts at -1, so a call that answers S_OK without writing a count is not taken for an
        // empty collection.
        LONG count = -1;
        EXPECT_EQ(m_diagrams->get_Count(&count), S_OK);
        return count;
    }
    std::string NameOf(IOmDiagram& diagram) {
        BSTR name = nullptr;
        EXPECT_EQ(diagram.get_Name(&name), S_OK);
        return Take(name);
    }

    // Order matters here: m_installed refers to m_port and must come after it. Members are
    // destroyed in reverse, so the two ComPtrs let go of their wrappers while the port is still
    // installed.
    OmWrapperPort m_port;
    ScopedPort<WrapperPort> m_installed{m_port};
    ComPtr<IOmDocument> m_document;
    ComPtr<IOmDiagrams> m_diagrams;
};

TEST_F(DiagramObjects, FindsADiagramByItsExactNameOrItsPosition) {
    document.AddChart("Second");
    EXPECT_EQ(Count(), 2);
    const ComPtr<IOmDiagram> byName = Item(Variant::FromText("Second"));
    const ComPtr<IOmDiagram> byPosition = Item(Variant::FromInt(2));
    // The pointers themselves are compared: a chart has one wrapper, and a lookup by name and one
    // by position must both give it.
    EXPECT_EQ(byName.Get(), byPosition.Get());
    EXPECT_EQ(Item(Variant::FromShort(1)).Get(), Item(Variant::FromText("First")).Get());
    // Names are matched by case, so "second" misses "Second". A missing name and a missing
    // position give different errors, which a script can tell apart.
    Item(Variant::FromText("second"), IDE_OM_NO_SUCH_DIAGRAM);
    // Positions run from 1 to the count. With two diagrams, 0 and 3 are the nearest values
    // outside.
    Item(Variant::FromInt(0), IDE_OM_ITEM_NOT_FOUND);
    Item(Variant::FromInt(3), IDE_OM_ITEM_NOT_FOUND);
    // A double is no position even when its value is a whole number in range: 1.0 is refused,
    // where the short 1 above found the first diagram.
    const Variant real = Variant::FromDouble(1);
    Item(real, IDE_OM_ITEM_NOT_FOUND);

    ComPtr<IOmDocument> parent;
    ASSERT_EQ(byName->get_Parent(parent.Put()), S_OK);
    EXPECT_EQ(parent.Get(), m_document.Get());
    ComPtr<IOmDiagram> itself;
    ASSERT_EQ(byName->get_Diagram(itself.Put()), S_OK);
    EXPECT_EQ(itself.Get(), byName.Get());
    // The port leads from a chart to the same wrapper, and FindNative below leads back from the
    // wrapper to its chart and document. GetChart counts from 0, so GetChart(1) is the diagram at
    // position 2.
    EXPECT_EQ(Port<WrapperPort>::Get().GetOmDiagram(document.GetChart(1)).Get(), static_cast<IDispatch*>(byName.Get()));
    const std::optional<NativeObject> found = m_port.FindNative(byName.Get());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->chart, &document.GetChart(1));
    EXPECT_EQ(found->document, &document);
}

TEST_F(DiagramObjects, AddsDiagramsUnderNamesThatNoneHas) {
    ComPtr<IOmDiagram> added;
    // A name in use is refused before anything is made: the out pointer stays empty and the count
    // stays 1.
    EXPECT_EQ(m_diagrams->Add(MakeBstr("First").get(), Variant{}, added.Put()), IDE_OM_NAME_IN_USE);
    EXPECT_FALSE(added);
    EXPECT_EQ(Count(), 1);
    // Cleared so that the flag found set further down can come from Add alone.
    document.SetModifiedFlag(false);
    ASSERT_EQ(m_diagrams->Add(MakeBstr("Page 2").get(), Variant::FromBool(false), added.Put()), S_OK);
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(document.GetChart(1).GetName(), "Page 2");
    EXPECT_EQ(NameOf(*added.Get()), "Page 2");
    EXPECT_TRUE(document.IsModified());

    const std::string base = document.GetDefaultComponentName();
    // The gap after 2 is deliberate. The default name takes the highest number in use plus one, so
    // 1, 2 and 5 give 6 and not the free 3.
    for (const char* number : {"1", "2", "5"})
        document.AddChart(base + number);
    BSTR name = nullptr;
    ASSERT_EQ(m_diagrams->DefaultName(&name), S_OK);
    EXPECT_EQ(Take(name), base + "6");
}

TEST_F(DiagramObjects, TheDefaultNameOfADiagramIsTheProgramsOwnWhateverTheDocumentsType) {
    constexpr GUID kFishbone{0xF15B0E, 6, 6, {}};
    RegisterDiagramType(kFishbone, "Fishbone", {});
    // The type is set for the next document that starts, so this must come before StartDocument.
    // The ASSERT on the component name below checks that the document did take it.
    SetNewDocumentType(kFishbone);
    CGrovDoc typed;
    StartDocument(typed);
    ASSERT_EQ(typed.GetDefaultComponentName(), "Fishbone");
    const std::string base = LoadResString(IDS_DEFAULT_COMPONENT_NAME);
    // Two numbering series in one document. The answer must be the program's base name with 4,
    // from its own 3; counting the 7 of "Fishbone7" would give 8, and using the type's name would
    // give "Fishbone8".
    typed.AddChart(base + "3");
    typed.AddChart("Fishbone7");
    ComPtr<IOmDiagrams> diagrams;
    // A collection belongs to one document, so this one is fetched for the typed document;
    // m_diagrams would answer for the fixture's.
    ASSERT_EQ(GetOmDiagrams(&typed, kOmModelVersion, diagrams.Put()), S_OK);
    BSTR name = nullptr;
    ASSERT_EQ(diagrams->DefaultName(&name), S_OK);
    EXPECT_EQ(Take(name), base + "4");
}

TEST_F(DiagramObjects, AddsDiagramsOfARegisteredTypeAndNamesTheDocumentsType) {
    constexpr GUID kFishbone{0xF15B0E, 3, 3, {}};
    const CDiagramType& registered = RegisterDiagramType(kFishbone, "Fishbone", {});
    ComPtr<IOmDiagramClass> fishbone;
    // A diagram class wrapper is made either from a registered type, as here, or from a class in a
    // document's list, as for stray below. The argument that does not apply is null.
    ASSERT_EQ(GetOmDiagramClass(nullptr, &registered, kOmModelVersion, fishbone.Put()), S_OK);
    ComPtr<IOmDiagramClass> stray;  // a class of the document whose type is not registered here
    ASSERT_EQ(GetOmDiagramClass(&document.GetDiagramClassList().AddDiagramClass(GUID{0xF15B0E, 4, 4, {}}), nullptr,
                                kOmModelVersion, stray.Put()),
              S_OK);

    BSTR name = nullptr;
    ASSERT_EQ(m_diagrams->DefaultNameOfClass(fishbone.Get(), &name), S_OK);
    EXPECT_EQ(Take(name), "Fishbone1");
    EXPECT_EQ(m_diagrams->DefaultNameOfClass(nullptr, &name), IDE_OM_BAD_ARGUMENT);

    ComPtr<IOmDiagram> added;
    // All attempts write to the same added pointer, so after the last one it holds the newest
    // diagram, "Fishbone4".
    const auto add = [&](const char* page, IOmDiagramClass* diagramClass) {
        return m_diagrams->AddOfClass(MakeBstr(page).get(), diagramClass, Variant{}, added.Put());
    };
    // The three refusals have three causes: a name in use, no class at all, and a class whose type
    // is not registered. Count() then shows that none of them left a diagram behind.
    EXPECT_EQ(add("First", fishbone.Get()), IDE_OM_NAME_IN_USE);
    EXPECT_EQ(add("Fishbone1", nullptr), IDE_OM_BAD_ARGUMENT);
    EXPECT_EQ(add("Fishbone1", stray.Get()), IDE_OM_NO_SUCH_DIAGRAM_TYPE) << "the class's own failure";
    EXPECT_EQ(Count(), 1);
    // Taken after stray has put its class in the list, so the later difference of one comes from
    // the two Fishbone diagrams, which share a single class.
    const std::size_t classes = document.GetDiagramClassList().GetClasses().size();
    document.SetModifiedFlag(false);
    ASSERT_EQ(add("Fishbone1", fishbone.Get()), S_OK);
    ASSERT_EQ(add("Fishbone4", fishbone.Get()), S_OK);
    EXPECT_EQ(Count(), 3);
    EXPECT_EQ(NameOf(*added.Get()), "Fishbone4");
    EXPECT_EQ(document.GetChart(1).GetDiagramClass().GetTypeGuid(), kFishbone);
    EXPECT_EQ(&document.GetChart(2).GetDiagramClass(), &document.GetChart(1).GetDiagramClass()) << "one class a type";
    EXPECT_EQ(document.GetDiagramClassList().GetClasses().size(), classes + 1);
    EXPECT_TRUE(document.IsModified());
    ASSERT_EQ(m_diagrams->DefaultNameOfClass(fishbone.Get(), &name), S_OK);
    // The highest Fishbone number is now 4, from a name that was given and not proposed, so the
    // next default is 5 although 2 and 3 are free.
    EXPECT_EQ(Take(name), "Fishbone5");

    // The document's type is the built-in one; its classes are those of its list.
    ComPtr<IOmDiagramClass> type;
    ASSERT_EQ(m_document->get_DiagramType(type.Put()), S_OK);
    ASSERT_EQ(type->get_ClassID(&name), S_OK);
    EXPECT_EQ(Take(name), GuidToText(GUID{}));
    ComPtr<IOmDiagramClasses> list;
    ASSERT_EQ(m_document->get_DiagramClasses(list.Put()), S_OK);
    LONG count = 0;
    ASSERT_EQ(list->get_Count(&count), S_OK);
    EXPECT_EQ(count, static_cast<LONG>(classes + 1));
}

TEST_F(DiagramObjects, CopiesADiagramOutOfAnotherFile) {
    const std::string path = WriteDiagram("other.gro", {"Alpha", "Beta"});
    ComPtr<IOmDiagram> added;
    // Three failures with one cause each: a diagram that the file lacks, a file that does not
    // exist, and a new name already taken in this document. The other arguments are good each
    // time, so the error can only come from the one that is wrong.
    EXPECT_EQ(m_diagrams->AddFromFile(MakeBstr("Copy").get(), MakeBstr(path).get(), MakeBstr("Gamma").get(), Variant{},
                                      added.Put()),
              IDE_OM_SOURCE_NOT_IN_DOCUMENT);
    EXPECT_EQ(m_diagrams->AddFromFile(MakeBstr("Copy").get(), MakeBstr(test::TempPath("none.gro")).get(),
                                      MakeBstr("Beta").get(), Variant{}, added.Put()),
              IDE_OM_FILE_NOT_FOUND);
    EXPECT_EQ(m_diagrams->AddFromFile(MakeBstr("First").get(), MakeBstr(path).get(), MakeBstr("Beta").get(), Variant{},
                                      added.Put()),
              IDE_OM_NAME_IN_USE);
    EXPECT_EQ(Count(), 1);
    // Reading a diagram out of another file involves a second document. The current document is
    // set here so that the check at the end can show that the call leaves it as it was.
    GetGrovApp().SetCurrentDocument(&document);
    ASSERT_EQ(m_diagrams->AddFromFile(MakeBstr("Copy").get(), MakeBstr(path).get(), MakeBstr("Beta").get(), Variant{},
                                      added.Put()),
              S_OK);
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(NameOf(*added.Get()), "Copy");
    EXPECT_EQ(GetGrovApp().GetCurrentDocument(), &document);
}

TEST_F(DiagramObjects, RenamesOnlyToANameThatNoDiagramHas) {
    document.AddChart("Second");
    const ComPtr<IOmDiagram> first = Item(Variant::FromInt(1));
    // A diagram's own present name counts as taken, so renaming it to itself fails as well.
    EXPECT_EQ(first->put_Name(MakeBstr("First").get()), IDE_OM_NAME_IN_USE);
    EXPECT_EQ(first->put_Name(MakeBstr("Second").get()), IDE_OM_NAME_IN_USE);
    // The comparison goes by case here too: "SECOND" is free although another diagram is called
    // "Second".
    EXPECT_EQ(first->put_Name(MakeBstr("SECOND").get()), S_OK);
    EXPECT_EQ(chart.GetName(), "SECOND");
    chart.SetProtected(true);
    LONG mark = 0;
    EXPECT_EQ(first->get_Protected(&mark), S_OK);
    EXPECT_EQ(mark, 1);
    // "Third" is a free name, so this failure is due to the protection and not to the name.
    EXPECT_EQ(first->put_Name(MakeBstr("Third").get()), E_FAIL);
    // A value out of range is refused with an error of its own and is not read as true. The mark
    // is still set afterwards, and the next call takes it off.
    EXPECT_EQ(first->put_Protected(2), IDE_OM_BAD_VALUE);
    EXPECT_EQ(first->put_Protected(0), S_OK);
    EXPECT_FALSE(chart.IsProtected());
    // The document's protection is not the diagram's own mark.
    document.SetProtectionPassword("");
    EXPECT_EQ(first->get_Protected(&mark), S_OK);
    EXPECT_EQ(mark, 0);
    // But a protected document renames none of its diagrams.
    EXPECT_EQ(first->put_Name(MakeBstr("Third").get()), E_FAIL);
    EXPECT_EQ(chart.GetName(), "SECOND");
}

TEST_F(DiagramObjects, ShowsNodesInTheStylesThatExist) {
    const ComPtr<IOmDiagram> diagram = Item(Variant::FromInt(1));
    EXPECT_EQ(diagram->put_NodeStyle(2), S_OK);
    EXPECT_TRUE(chart.GetSettings().ShowsNodes());
    // A style that does not exist changes nothing: the getter below still answers the 2 that was
    // set before.
    EXPECT_EQ(diagram->put_NodeStyle(4), IDE_OM_BAD_NODE_STYLE);
    LONG style = 0;
    EXPECT_EQ(diagram->get_NodeStyle(&style), S_OK);
    EXPECT_EQ(style, 2);
    EXPECT_EQ(diagram->put_NodeStyle(0), S_OK);
    EXPECT_FALSE(chart.GetSettings().ShowsNodes());
    EXPECT_EQ(diagram->put_NodeColor(0x0000FF), S_OK);
    LONG color = 0;
    EXPECT_EQ(diagram->get_NodeColor(&color), S_OK);
    EXPECT_EQ(color, 0x0000FF);
}

TEST_F(DiagramObjects, CountsTheObjectsOfEveryLayer) {
    const ComPtr<IOmDiagram> diagram = Item(Variant::FromInt(1));
    ComPtr<IOmObjects> objects;
    // The collection is fetched while the chart is empty and asked again after shapes are added.
    // It must count the chart's objects at the time of the call: 0 first, then 2 over both layers.
    ASSERT_EQ(diagram->get_Objects(objects.Put()), S_OK);
    LONG count = -1;
    EXPECT_EQ(objects->get_Count(&count), S_OK);
    EXPECT_EQ(count, 0);
    AddShapeAt(0);
    chart.AddLayer({.name = "Upper"});
    AddShapeAt(1);
    EXPECT_EQ(objects->get_Count(&count), S_OK);
    EXPECT_EQ(count, 2);
    ComPtr<IOmDiagram> parent;
    ASSERT_EQ(objects->get_Parent(parent.Put()), S_OK);
    EXPECT_EQ(parent.Get(), diagram.Get());
}

TEST_F(DiagramObjects, PrintsOnlyAPageRangeThatExists) {
    const ComPtr<IOmDiagram> diagram = Item(Variant::FromInt(1));
    PageSetup setup = chart.GetPageLayout().GetSetup();
    // GetSetup's result is copied into a local, so the change reaches the chart only through
    // SetSetup. With two pages across, the valid page numbers are 1 and 2.
    setup.pagesAcross = 2;
    chart.GetPageLayout().SetSetup(setup);
    // Every row must fail, so no row prints. Page 0 and page 3 lie outside the two pages, and a
    // last page of 1 comes before a first page of 2. In the last row -1 passes for both ends,
    // since the error is the one about the copies.
    for (const auto& [from, to, copies, failure] : {std::tuple{0, 1, 1, IDE_OM_BAD_FIRST_PAGE},
                                                    {3, -1, 1, IDE_OM_BAD_FIRST_PAGE},
                                                    {2, 1, 1, IDE_OM_BAD_LAST_PAGE},
                                                    {1, 3, 1, IDE_OM_BAD_LAST_PAGE},
                                                    {-1, -1, 0, IDE_OM_NO_COPIES}})
        EXPECT_EQ(diagram->PrintOut(from, to, copies), failure) << from << " " << to << " " << copies;
}

TEST_F(DiagramObjects, ReplacesTextInEveryDiagramOfTheDocument) {
    AddShapeAt(0, 0, "red fox");
    CChart& second = document.AddChart("Second");
    AddShape(second, {0, 0, 1440, 720}, "Red and red");
    const ComPtr<IOmDiagram> diagram = Item(Variant::FromInt(1));
    LONG count = -1;
    // Case counts in this call, so "red fox" gives one hit and "Red and red" gives one more, which
    // makes 2. The texts are then "blue fox" and "Red and blue", which leaves a single "Red" for
    // the last call.
    EXPECT_EQ(
        diagram->ReplaceText(MakeBstr("red").get(), MakeBstr("blue").get(), 1, VARIANT_TRUE, VARIANT_FALSE, &count),
        S_OK);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(GetRememberedFindScopeEntry(), 1) << "the Find dialog's place to search next";
    // Scope 4 does not exist. The call is refused before it stores the scope, so the remembered
    // entry is still the 1 of the call before.
    EXPECT_EQ(diagram->ReplaceText(MakeBstr("Red").get(), MakeBstr("x").get(), 4, VARIANT_FALSE, VARIANT_FALSE, &count),
              IDE_OM_BAD_ARGUMENT);
    EXPECT_EQ(GetRememberedFindScopeEntry(), 1);
    EXPECT_EQ(
        diagram->ReplaceText(MakeBstr("Red").get(), MakeBstr("Green").get(), 0, VARIANT_FALSE, VARIANT_TRUE, &count),
        S_OK);
    EXPECT_EQ(count, 1);
}

class DiagramClipboard : public DiagramObjects {
protected:
    // The clipboard is shared by all programs of the session, so a test that fills it and reads it
    // back must hold this lock for its whole length.
    ClipboardLock lock;
};

TEST_F(DiagramClipboard, CopiesItselfAsAComponentAndPastesObjects) {
    const ComPtr<IOmDiagram> diagram = Item(Variant::FromInt(1));
    AddShapeAt(0, 0, "kept");
    // Nothing has been selected yet: the diagram is copied as a whole. Pasting it into another
    // document gives one component whose chart holds the one shape.
    EXPECT_EQ(diagram->CopyAsComponent(), S_OK);
    CGrovDoc other;
    ASSERT_TRUE(other.OnNewDocument());
    const std::vector<CComponentItem> pasted = PasteComponentsFromClipboard(other);
    ASSERT_EQ(pasted.size(), 1u);
    ASSERT_NE(pasted.front().GetChart(), nullptr);
    EXPECT_EQ(pasted.front().GetChart()->GetObjectCount(), 1);

    // Copy, unlike CopyAsComponent, takes the selected objects, so the shape must be selected
    // first. The paste goes into the same chart and raises its count from 1 to 2.
    chart.GetSelection().Add(*ObjectsOf(chart, ObjectType::Shape).front());
    EXPECT_EQ(diagram->Copy(), S_OK);
    VARIANT_BOOL done = VARIANT_FALSE;
    EXPECT_EQ(diagram->Paste(5000, 5000, &done), S_OK);
    EXPECT_EQ(done, VARIANT_TRUE);
    EXPECT_EQ(chart.GetObjectCount(), 2);
}

TEST_F(DiagramClipboard, PastesSpecialOnlyTheFormatThatItsCodeNames) {
    const ComPtr<IOmDiagram> diagram = Item(Variant::FromInt(1));
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    static constexpr char kText[] = "plain words";
    // CF_TEXT needs the closing zero, which sizeof counts: 11 characters and the zero are 12
    // bytes. SetClipboardData wants movable memory, and once it succeeds the system owns the
    // block, so the test does not free it.
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, sizeof(kText));
    std::memcpy(::GlobalLock(memory), kText, sizeof(kText));
    ::GlobalUnlock(memory);
    ::SetClipboardData(CF_TEXT, memory);
    ::CloseClipboard();
    // Codes 0, 5, 6 and 7 name a format that the clipboard does not hold; 3, which names none, takes the best there is.
    for (const LONG code : {0, 5, 6, 7}) {
        // Starts as true, so the call has to write the false itself. A format that is missing is
        // no error: the result is S_OK and only this flag tells that nothing was pasted.
        VARIANT_BOOL done = VARIANT_TRUE;
        EXPECT_EQ(diagram->PasteSpecial(100, 100, code, 0, &done), S_OK) << code;
        EXPECT_EQ(done, VARIANT_FALSE) << code;
    }
    EXPECT_EQ(chart.GetObjectCount(), 0);
    VARIANT_BOOL done = VARIANT_FALSE;
    EXPECT_EQ(diagram->PasteSpecial(100, 100, 3, 0, &done), S_OK);
    EXPECT_EQ(done, VARIANT_TRUE);
    EXPECT_EQ(chart.GetObjectCount(), 1);

    ComPtr<IOmObject> found;
    // The chart now holds this one object, so its id plus 100 is an id that no object has.
    const ObjectId id = ListOf(CObjectIterator{chart, IteratorKind::AllLayers}).front()->GetId();
    EXPECT_EQ(diagram->ObjectFromID(static_cast<LONG>(id), found.Put()), S_OK);
    EXPECT_NE(found.Get(), nullptr);
    EXPECT_EQ(diagram->ObjectFromID(static_cast<LONG>(id) + 100, found.Put()), IDE_OM_ITEM_NOT_FOUND);
    EXPECT_EQ(found.Get(), nullptr);
    ComPtr<IDispatch> answered;
    // No handler answers the query in this test, and QueryObject reports that as an error of its
    // own rather than as success with a null object.
    EXPECT_EQ(diagram->QueryObject(MakeBstr("anything").get(), answered.Put()), IDE_OM_NO_OBJECT_FROM_HANDLER);
    EXPECT_EQ(answered.Get(), nullptr);
}

TEST_F(DiagramObjects, FailsCleanlyOnceItsChartIsGone) {
    document.AddChart("Second");
    // The wrapper is held across the removal and outlives its chart. Position 2 is index 1 for
    // RemoveChart. Calls on the wrapper must then answer E_UNEXPECTED and not reach for the
    // deleted chart.
    const ComPtr<IOmDiagram> second = Item(Variant::FromInt(2));
    document.RemoveChart(1);
    BSTR name = nullptr;
    EXPECT_EQ(second->get_Name(&name), E_UNEXPECTED);
    EXPECT_EQ(second->Repaint(), E_UNEXPECTED);
    EXPECT_EQ(second->Copy(), E_UNEXPECTED);
    EXPECT_EQ(Count(), 1);
}

TEST_F(DiagramObjects, NamesNoDepartmentWhereNoChartHasLanes) {
    ComPtr<IOmDepartmentNames> names;
    ASSERT_EQ(m_document->get_DepartmentNames(names.Put()), S_OK);
    LONG count = 0;
    EXPECT_EQ(names->get_Count(&count), S_OK);
    // The list is not empty without lanes: it holds one entry, the text that stands for no
    // department.
    EXPECT_EQ(count, 1);
    BSTR name = nullptr;
    EXPECT_EQ(names->get_Item(Variant::FromInt(1), &name), S_OK);
    EXPECT_EQ(Take(name), LoadResString(IDS_NO_DEPARTMENT));
    // name still holds the pointer that Take has freed, so the failing call must overwrite it with
    // null. Otherwise a caller that frees its out value would free it twice.
    EXPECT_EQ(names->get_Item(Variant::FromInt(2), &name), IDE_OM_ITEM_NOT_FOUND);
    EXPECT_EQ(name, nullptr);
}

TEST(DocumentsCollection, HoldsOnlyTheDocumentsOfTheApplicationsWindows) {
    ComPtr<IOmDocuments> documents;
    ASSERT_EQ(GetOmDocuments(kOmModelVersion, documents.Put()), S_OK);
    // This document exists throughout the test, yet the collection counts 0 and finds nothing at
    // position 1.
    CGrovDoc unlisted;  // made by no template
    LONG count = -1;
    EXPECT_EQ(documents->get_Count(&count), S_OK);
    EXPECT_EQ(count, 0);
    ComPtr<IOmDocument> document;
    EXPECT_EQ(documents->get_Item(Variant::FromInt(1), document.Put()), IDE_OM_ITEM_NOT_FOUND);
    EXPECT_EQ(documents->Open(MakeBstr(test::TempPath("missing.gro")).get(), document.Put()), IDE_OM_FILE_NOT_FOUND);
    // The file exists this time, so the failure that follows differs from the one for a missing
    // file.
    const std::string path = WriteDiagram("exists.gro", {"Page"});
    // Without windows no document can be opened for a script.
    EXPECT_EQ(documents->Open(MakeBstr(path).get(), document.Put()), IDE_OM_NO_DOCUMENT_RESULTED);
    EXPECT_EQ(documents->Add(document.Put()), E_FAIL);
    EXPECT_FALSE(document);

    // Registered first, because the next lines take the front of the list of types.
    AddBuiltInDiagramType();
    ComPtr<IOmDiagramClass> builtIn;
    ASSERT_EQ(GetOmDiagramClass(nullptr, &GetDiagramTypes().front(), kOmModelVersion, builtIn.Put()), S_OK);
    EXPECT_EQ(documents->AddOfClass(nullptr, document.Put()), IDE_OM_BAD_ARGUMENT);
    ComPtr<IOmDiagramClass> stray;
    ASSERT_EQ(GetOmDiagramClass(&unlisted.GetDiagramClassList().AddDiagramClass(GUID{0xF15B0E, 4, 4, {}}), nullptr,
                                kOmModelVersion, stray.Put()),
              S_OK);
    EXPECT_EQ(documents->AddOfClass(stray.Get(), document.Put()), IDE_OM_BAD_ARGUMENT) << "it answers no class id";
    // A type is already waiting when AddOfClass is called. After the failure neither this one nor
    // the one asked for may remain, or the next document made would take it.
    SetNewDocumentType(GUID{0xF15B0E, 5, 5, {}});
    EXPECT_EQ(documents->AddOfClass(builtIn.Get(), document.Put()), E_FAIL);
    EXPECT_FALSE(document);
    EXPECT_EQ(TakeNewDocumentType(), GUID{}) << "the type was the next document's for that request only";
}

class ScriptedDiagrams : public DiagramObjects {
protected:
    // Page is the wrapper of the first diagram, the chart named "First". BindEvents joins an
    // object to the script's handlers by name, so Page_OnRename hears Page. Items is not bound;
    // the JScript test uses it to reach the arguments of the running event.
    void AddScriptObjects(ScriptHost& host) {
        EXPECT_EQ(GetTestItems(m_items.Put(), &m_natives), S_OK);
        ComPtr<IOmDiagram> first = Item(Variant::FromInt(1));
        host.AddObject("Doc", m_document.Get());
        host.AddObject("Page", first.Get());
        host.AddObject("Items", m_items.Get());
        host.BindEvents("Page");
        host.BindEvents("Doc");
    }

    NativeItems m_natives;
    ComPtr<ITestItems> m_items;
};

using VBScriptDiagrams = InVBScript<ScriptedDiagrams>;
using JScriptDiagrams = InJScript<ScriptedDiagrams>;

TEST_F(VBScriptDiagrams, AddsAndRenamesInOneUndoStepSavesAndFindsItAllAgain) {
    const std::string path = test::TempPath("scripted.gro");
    // The rename happens inside the transaction and Add after it has ended. The handler gets the
    // old name, so heard begins with "renamed First;", and the user event adds its name and data,
    // "note7;".
    ASSERT_TRUE(
        m_host.Run("Dim heard\n"
                   "Sub Page_OnRename(OldName) : heard = heard & \"renamed \" & OldName & \";\" : End Sub\n"
                   "Sub Page_OnUserEvent(Name, Data) : heard = heard & Name & Data & \";\" : End Sub\n"
                   "Set step = Doc.BeginTransaction(\"Script\")\n"
                   "Page.Name = \"Overview\"\n"
                   "Page.NodeStyle = 1\n"
                   "step.EndUndoBlock\n"
                   "Set diagrams = Doc.Diagrams\n"
                   "Set added = diagrams.Add(\"Details\")\n"
                   "Page.UserEvent \"note\", 7\n"
                   "Dim names\n"
                   "For Each d In diagrams : names = names & d.Name & \";\" : Next\n"
                   "Doc.SaveAs \"" +
                   path + "\"\n"))
        << m_host.DescribeError();
    EXPECT_EQ(Evaluate("heard"), "renamed First;note7;");
    EXPECT_EQ(Evaluate("names"), "Overview;Details;");
    EXPECT_EQ(Evaluate("diagrams.Count"), "2");
    // The collection's default member is its lookup, and a script too gets the same object for the
    // same diagram, so Is holds.
    EXPECT_EQ(Evaluate("CStr(diagrams(\"Details\") Is added)"), "True");

    // Read back from the file into a second document, so the names and the node setting checked
    // below have been through saving and loading.
    const std::unique_ptr<CGrovDoc> reopened = OpenDocument(path);
    ASSERT_TRUE(reopened);
    ASSERT_EQ(reopened->GetChartCount(), 2);
    EXPECT_EQ(reopened->GetChart(0).GetName(), "Overview");
    EXPECT_EQ(reopened->GetChart(1).GetName(), "Details");
    EXPECT_TRUE(reopened->GetChart(0).GetSettings().ShowsNodes());
}

TEST_F(VBScriptDiagrams, MarksTheShapesWithLinksOrANoteThroughItsTwoIndicators) {
    ASSERT_TRUE(
        m_host.Run("Page.NumberFormat.Indicator = \"L\"\n"
                   "Page.NumberOptions.Indicator = \"-X\"\n"
                   "Page.NumberOptions.Shadow = True\n"
                   "same = CStr(Page.NumberFormat Is Page.NumberFormat And Page.NumberOptions.Parent Is Page)\n"))
        << m_host.DescribeError();
    // The property names do not show what they reach: NumberFormat is the indicator for links and
    // NumberOptions the one for notes. The shadow is stored the other way round, so Shadow = True
    // leaves noNoteShadow false.
    CChart& first = document.GetChart(0);
    EXPECT_EQ(first.GetSettings().linkIndicator.GetText(), "L");
    EXPECT_EQ(first.GetSettings().noteIndicator.GetText(), "-X");
    EXPECT_FALSE(first.GetSettings().noNoteShadow);
    EXPECT_EQ(Evaluate("same"), "True");
    EXPECT_EQ(Evaluate("TypeName(Page.NumberFormat) & \";\" & TypeName(Page.NumberOptions)"),
              "IOmLinkIndicator;IOmNoteIndicator");
}

TEST_F(VBScriptDiagrams, HearsAClickADoubleClickAndARightButtonWhereNoObjectIsAndAChangeOfThePages) {
    ASSERT_TRUE(
        m_host.Run("Dim heard, keep\n"
                   "Sub Page_OnClick(x, y, Cancel) : heard = heard & \"click \" & x & \" \" & y & \";\" : "
                   "Cancel = keep : End Sub\n"
                   "Sub Page_OnDoubleClick(x, y, Cancel) : heard = heard & \"double;\" : Cancel = keep : End Sub\n"
                   "Sub Page_OnRightMouseDown(x, y, Cancel) : heard = heard & \"right;\" : Cancel = keep : End Sub\n"
                   "Sub Page_OnPageSetupChange() : heard = heard & \"pages;\" : End Sub\n"))
        << m_host.DescribeError();
    // Records the events that reach the chart's receivers, which lets the test tell what the
    // script heard from what was passed on.
    EventLog events;
    const EventArguments point = PointArgument{{1500, 2500}};
    for (const bool keep : {false, true}) {
        ASSERT_TRUE(m_host.Run(std::string{"heard = \"\" : keep = "} + (keep ? "True" : "False")));
        // A handler that cancels takes a click or a right button, and keeps each from the chart's receivers.
        EXPECT_EQ(FireChartEvent(chart, ChartEvent::OnClick, point).cancelled, keep);
        // A double click is not reported as cancelled even when its handler sets Cancel. The count
        // at the end of the round shows that the receivers still do not get it: 3 events without
        // Cancel, 0 with it.
        EXPECT_EQ(FireChartEvent(chart, ChartEvent::OnDoubleClick, point).cancelled, false);
        EXPECT_EQ(FireChartEvent(chart, ChartEvent::OnRightMouseDown, point).cancelled, keep);
        EXPECT_EQ(Evaluate("heard"), "click 1500 2500;double;right;") << keep;
        EXPECT_EQ(events.Take<ChartEvent>().size(), keep ? 0U : 3U) << keep;
    }
    ASSERT_TRUE(m_host.Run("heard = \"\""));
    chart.NotifyPagesChanged();
    EXPECT_EQ(Evaluate("heard"), "pages;");
    // Take empties the log, so only the page change is left to count.
    EXPECT_EQ(events.Take<ChartEvent>().size(), 1U);
}

TEST_F(VBScriptDiagrams, ADiagramsHandlerKeepsItsDocumentOpen) {
    ASSERT_TRUE(
        m_host.Run("Dim heard\n"
                   "Sub Page_OnQueryClose(Cancel) : heard = heard & \"page;\" : Cancel = True : End Sub\n"
                   "Sub Doc_OnClose() : heard = heard & \"closed;\" : End Sub\n"
                   "Doc.Close\n"
                   "On Error Resume Next\n"
                   "Set found = Page.QueryObject(\"x\")\n"
                   "number = Hex(Err.Number)\n"))
        << m_host.DescribeError();
    // The handler of one diagram is enough to refuse the close: Doc_OnClose does not run, so
    // "closed;" is missing.
    EXPECT_EQ(Evaluate("heard"), "page;");
    // Resuming after errors lets the script run past the failing query and keep its number. No
    // handler for the query exists here, so this is the code for a query that nobody answered.
    EXPECT_EQ(Evaluate("number"), "80050603");
}

TEST_F(VBScriptDiagrams, WithEventsSwitchedOffNoHandlerHearsOrAnswersAQueryOrAUserEvent) {
    ASSERT_TRUE(m_host.Run(
        "Dim heard\n"
        "Sub Page_OnQueryObject(Name, Object) : heard = heard & \"page query;\" : Set Object = Page : End Sub\n"
        "Sub Page_OnUserEvent(Name, Data) : heard = heard & \"page \" & Name & \";\" : End Sub\n"
        "Sub Doc_OnQueryObject(Name, Object) : heard = heard & \"doc query;\" : Set Object = Doc : End Sub\n"
        "Sub Doc_OnUserEvent(Name, Value) : heard = heard & \"doc \" & Name & \";\" : End Sub\n"))
        << m_host.DescribeError();
    // The same calls run twice, first with events off and then on. Err.Clear stops the page's
    // error from showing up as the document's, and found is reset so that it holds no object from
    // an earlier query.
    const std::string calls =
        "On Error Resume Next\n"
        "Set found = Nothing : Set found = Page.QueryObject(\"x\") : pageNumber = Hex(Err.Number) : Err.Clear\n"
        "Set found = Nothing : Set found = Doc.QueryObject(\"x\") : docNumber = Hex(Err.Number) : Err.Clear\n"
        "Page.UserEvent \"ping\", 1 : Doc.UserEvent \"ping\", 2\n";
    {
        // Lives only in this block, so events are on again before the second run.
        const ScopedEventsOff off;
        ASSERT_TRUE(m_host.Run(calls)) << m_host.DescribeError();
    }
    EXPECT_EQ(Evaluate("heard"), "");
    EXPECT_EQ(Evaluate("pageNumber & \",\" & docNumber"), "80050603,80050603");
    ASSERT_TRUE(m_host.Run(calls)) << m_host.DescribeError();
    EXPECT_EQ(Evaluate("heard"), "page query;doc query;page ping;doc ping;");
    // Both queries are answered now, so Err.Number is 0 in each case.
    EXPECT_EQ(Evaluate("pageNumber & \",\" & docNumber"), "0,0");
}

TEST_F(JScriptDiagrams, RenamesAndCancelsTheCloseThroughTheEventArgumentObject) {
    // JScript passes arguments by value, so assigning to the cancel parameter would change nothing
    // outside the function. The handler sets Cancel on the event argument object instead.
    ASSERT_TRUE(
        m_host.Run("var heard = '';\n"
                   "function Page_OnRename(oldName) { heard += 'renamed ' + oldName + ';'; }\n"
                   "function Page_OnQueryClose(cancel) { heard += 'page;'; Items.EventInfo.Cancel = true; }\n"
                   "function Doc_OnClose() { heard += 'closed;'; }\n"
                   "Page.Name = 'Overview';\n"
                   "var taken = 0;\n"
                   "try { Doc.Diagrams.Add('Overview'); } catch (e) { taken = e.number; }\n"
                   "Doc.Diagrams.Add('Details', false);\n"
                   "Doc.Close();\n"))
        << m_host.DescribeError();
    EXPECT_EQ(Evaluate("heard"), "renamed First;page;");
    // JScript gives the error as a signed 32-bit number, here -2147154395. Adding 0x100000000
    // makes it 2147812901, which is 80050625 in hexadecimal.
    EXPECT_EQ(Evaluate("(taken + 0x100000000).toString(16)"), "80050625");
    // The refused "Overview" added nothing, so the two are the renamed first diagram and
    // "Details". That they can still be read shows the document stayed open.
    EXPECT_EQ(Evaluate("Doc.Diagrams.Count"), "2");
    EXPECT_EQ(Evaluate("Doc.Diagrams.Item(2).Name"), "Details");
}

}  // namespace
}  // namespace ledgrove::test
