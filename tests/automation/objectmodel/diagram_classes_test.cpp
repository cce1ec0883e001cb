// Diagram classes through the dual model: a document's classes and the registered types, their names, identity,
// shape library and template file, the document's template-update prompt, and the event that only the class's kept
// wrapper receives; and the same through scripts.
#include <gmock/gmock.h>

#include <fstream>

#include "automation/objectmodel/om_diagram.h"
#include "automation/objectmodel/om_diagram_class.h"
#include "automation/objectmodel/om_document.h"
#include "automation/objectmodel/wrapper_port.h"
#include "core/diagramtypes/diagram_class.h"
#include "core/diagramtypes/diagram_type.h"
#include "core/diagramtypes/shapeclasses/shape_class_list.h"
#include "core/diagramtypes/shapeclasses/shape_lib_entry.h"
#include "core/diagramtypes/shapeclasses/shape_source.h"
#include "core/document/grov_doc.h"
#include "platform/base/com/variant.h"
#include "platform/base/text/strings.h"
#include "recording_sink.h"
#include "resources/object_model_ids.h"
#include "support/automation/om_script_objects.h"
#include "support/automation/scripted_fixture.h"
#include "support/core/diagram_types.h"
#include "support/core/document_fixture.h"
#include "support/sandbox.h"

namespace ledgrove::test {
namespace {

// Checks diagram class objects from two lists: one got without a document, which holds the
// registered types, and one that holds the classes of the fixture's document. The same interface
// serves both, so the tests show which questions a bare type refuses and what a document's class
// answers from the core model. Events go through the installed port to sinks that note the
// dispatch ids they hear, and this constant is the id expected once custom data has been set up.
// The script tests reach the two lists as Types and Classes.
constexpr DISPID kOnSetupCustomDataFinished = 3;

class DiagramClasses : public DocumentFixture {
protected:
    // The built-in type is added before the lists are got, and tests look it up among the
    // registered types. A null document asks for those types instead of a document's classes.
    DiagramClasses() {
        AddBuiltInDiagramType();
        EXPECT_EQ(GetOmDiagramClasses(nullptr, kOmModelVersion, m_types.Put()), S_OK);
        EXPECT_EQ(GetOmDiagramClasses(&document, kOmModelVersion, m_classes.Put()), S_OK);
    }

    // Numbers count from 1. The list gives a plain dispatch pointer, so the class interface has to
    // be queried from it.
    static ComPtr<IOmDiagramClass> Item(IOmDiagramClasses& list, LONG number) {
        ComPtr<IDispatch> item;
        EXPECT_EQ(list.get_Item(Variant::FromInt(number), item.Put()), S_OK);
        return QueryAs<IOmDiagramClass>(item.Get());
    }

    // Takes the getter as a member pointer so that one helper reads any of the text properties. It
    // takes ownership of the returned string and frees it; use it only for calls that should
    // succeed.
    static std::string Text(HRESULT (IOmDiagramClass::*getter)(BSTR*), IOmDiagramClass& wrapper) {
        BSTR text = nullptr;
        EXPECT_EQ((wrapper.*getter)(&text), S_OK);
        const UniqueBstr owned{text};
        return BstrToAnsi(owned.get());
    }

    /// Connects a sink to the wrapper's dispatch events; it records what it hears.
    void Connect(IOmDiagramClass& wrapper, std::vector<DISPID>& heard) {
        const ComPtr<IConnectionPointContainer> container = QueryAs<IConnectionPointContainer>(&wrapper);
        ASSERT_TRUE(container);
        ComPtr<IConnectionPoint> point;
        ASSERT_EQ(container->FindConnectionPoint(__uuidof(IOmDiagramClassEventsDisp), point.Put()), S_OK);
        DWORD cookie = 0;
        ASSERT_EQ(point->Advise(MakeRef<RecordingSink>(__uuidof(IOmDiagramClassEventsDisp), heard).Get(), &cookie),
                  S_OK);
        // Keeps the connection point alive after the caller's wrapper pointer has gone.
        m_points.push_back(point);
    }

    // The document's first class, the same one that Item(*m_classes, 1) wraps.
    CDiagramClass& Class() { return *document.GetDiagramClassList().GetClasses().front(); }

    void AddScriptObjects(ScriptHost& host) {
        host.AddObject("Types", m_types.Get());
        host.AddObject("Classes", m_classes.Get());
    }

    OmWrapperPort m_port;
    ScopedPort<WrapperPort> m_installed{m_port};
    ComPtr<IOmDiagramClasses> m_types;
    ComPtr<IOmDiagramClasses> m_classes;
    std::vector<ComPtr<IConnectionPoint>> m_points;
};

TEST_F(DiagramClasses, AClassThatWentAwayAnswersItsApplicationAndNoLibrary) {
    const ComPtr<IOmDiagramClass> gone = Item(*m_classes, 1);
    // Cuts the wrappers off from the class while the test still holds one, the state in which a
    // client is left when the class goes away.
    Class().GetWrapperCache().UnlinkAll();
    // The Application is asked for still, and this process has none to give.
    ComPtr<IDispatch> answer;
    EXPECT_EQ(gone->get_Application(answer.Put()), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(gone->get_ShapeLibrary(answer.Put()), IDE_OM_CLASS_NOT_LOADED);
    // Neither failed call may leave a pointer behind in the result.
    EXPECT_FALSE(answer);
    BSTR text = nullptr;
    EXPECT_EQ(gone->get_TemplateFile(&text), E_UNEXPECTED);
    EXPECT_EQ(gone->get_ProgID(&text), E_UNEXPECTED);
}

TEST_F(DiagramClasses, ARegisteredTypeAnswersItsNamesButNothingOfADocument) {
    LONG count = 0;
    EXPECT_EQ(m_types->get_Count(&count), S_OK);
    EXPECT_EQ(count, static_cast<LONG>(GetDiagramTypes().size()));
    // Looked up instead of taken as the first, since types registered by other tests in the same
    // process share this list. The distance from the beginning plus 1 is the item's number.
    const auto builtIn = std::ranges::find(GetDiagramTypes(), GUID{}, &CDiagramType::guid);
    ASSERT_NE(builtIn, GetDiagramTypes().end());
    const ComPtr<IOmDiagramClass> type = Item(*m_types, static_cast<LONG>(builtIn - GetDiagramTypes().begin()) + 1);
    EXPECT_EQ(Text(&IOmDiagramClass::get_ProgID, *type), "Orvane.BasicDiagram");
    EXPECT_EQ(Text(&IOmDiagramClass::get_ClassID, *type), "{00000000-0000-0000-0000-000000000000}");
    EXPECT_EQ(Text(&IOmDiagramClass::get_PluralName, *type), builtIn->pluralName);

    ComPtr<IDispatch> none;
    BSTR path = nullptr;
    VARIANT_BOOL flag = VARIANT_FALSE;
    DATE date = 0;
    // These calls need a class that belongs to a document, so a registered type refuses them with
    // one shared code. VBProject and Parent still succeed.
    EXPECT_EQ(type->get_ShapeLibrary(none.Put()), IDE_OM_CLASS_NOT_LOADED);
    EXPECT_EQ(type->get_TemplateFile(&path), IDE_OM_CLASS_NOT_LOADED);
    EXPECT_EQ(type->UpdateFromTemplate(), IDE_OM_CLASS_NOT_LOADED);
    EXPECT_EQ(type->get_TemplateDate(&date), IDE_OM_CLASS_NOT_LOADED);
    EXPECT_EQ(type->get_PromptForTemplateUpdate(&flag), IDE_OM_CLASS_NOT_LOADED);
    EXPECT_EQ(type->Reserved(1, 2, 3), IDE_OM_CLASS_NOT_LOADED);
    EXPECT_EQ(type->get_VBProject(none.Put()), S_OK);
    EXPECT_EQ(type->get_Parent(none.Put()), S_OK);
    EXPECT_EQ(QueryAs<IOmDiagramClasses>(none.Get())->get_Count(&count), S_OK);
    EXPECT_EQ(count, static_cast<LONG>(GetDiagramTypes().size())) << "the registered types";

    // Refuses the numbers just outside the list on either side, and a text even where it spells a
    // valid number.
    for (const Variant& refused : {Variant::FromInt(0), Variant::FromInt(count + 1), Variant::FromText("1")}) {
        EXPECT_EQ(m_types->get_Item(refused, none.Put()), E_FAIL);
        EXPECT_FALSE(TakesErrorInfo()) << "the code alone";
    }
    // Both temporary pointers live until the end of the statement, so the second wrapper cannot
    // have been given the address of a first one already released.
    EXPECT_NE(Item(*m_types, 1).Get(), Item(*m_types, 1).Get()) << "a new wrapper on every call";
}

TEST_F(DiagramClasses, ADocumentsClassHasItsShapeLibraryAndSharesTheDocumentsPrompt) {
    // No type is registered under this id, so the class is listed and counted but has no ProgID to
    // give.
    document.GetDiagramClassList().AddDiagramClass(GUID{0x1234, 0x5678, 0x9abc, {1, 2, 3, 4, 5, 6, 7, 8}});
    LONG count = 0;
    EXPECT_EQ(m_classes->get_Count(&count), S_OK);
    EXPECT_EQ(count, 2);
    const ComPtr<IOmDiagramClass> first = Item(*m_classes, 1);
    const ComPtr<IOmDiagramClass> second = Item(*m_classes, 2);
    ComPtr<IDispatch> library;
    ASSERT_EQ(first->get_ShapeLibrary(library.Put()), S_OK);
    ComPtr<IOmPalette> shapes = QueryAs<IOmPalette>(library.Get());
    ASSERT_TRUE(shapes);
    EXPECT_EQ(shapes->get_Count(&count), S_OK);
    EXPECT_EQ(count, static_cast<LONG>(Class().GetShapeClassList().GetEntries().size()));
    BSTR text = nullptr;
    EXPECT_EQ(second->get_ProgID(&text), IDE_OM_NO_SUCH_DIAGRAM_TYPE) << "not registered here";
    // A document's class answers with another code than a registered type, which gives
    // IDE_OM_CLASS_NOT_LOADED for the same call.
    EXPECT_EQ(first->Reserved(0, 0, 0), E_NOTIMPL);
    EXPECT_FALSE(TakesErrorInfo()) << "the code alone";

    // Cleared first, so that the check at the end speaks only of the two settings made in between.
    document.SetModifiedFlag(false);
    EXPECT_EQ(first->put_PromptForTemplateUpdate(VARIANT_FALSE), S_OK);
    VARIANT_BOOL prompt = VARIANT_TRUE;
    // Set through one class and read through the other: the value belongs to the document.
    EXPECT_EQ(second->get_PromptForTemplateUpdate(&prompt), S_OK);
    EXPECT_EQ(prompt, VARIANT_FALSE);
    // 5 is neither VARIANT_TRUE nor VARIANT_FALSE, and is taken as true.
    EXPECT_EQ(second->put_PromptForTemplateUpdate(5), S_OK);
    EXPECT_TRUE(document.GetOptions().templateUpdateCheck);
    EXPECT_FALSE(document.IsModified()) << "set at once, without a change of the document";

    ComPtr<IDispatch> parent;
    EXPECT_EQ(m_classes->get_Parent(parent.Put()), S_OK);
    ComPtr<IOmDocument> owner;
    ASSERT_EQ(GetOmDocument(&document, kOmModelVersion, owner.Put()), S_OK);
    EXPECT_EQ(QueryAs<IOmDocument>(parent.Get()).Get(), owner.Get());
}

TEST_F(DiagramClasses, AClassLibraryAnswersAsAPaletteAndChoosesTheShapeToolsEntry) {
    ComPtr<IDispatch> library;
    ASSERT_EQ(Item(*m_classes, 1)->get_ShapeLibrary(library.Put()), S_OK);
    const ComPtr<IOmPalette> shapes = QueryAs<IOmPalette>(library.Get());
    ASSERT_TRUE(shapes);
    CShapeClassList& entries = Class().GetShapeClassList();
    // Without an entry, the front() below would be undefined.
    ASSERT_FALSE(entries.GetEntries().empty());
    const CShapeLibEntry& first = *entries.GetEntries().front();
    VARIANT_BOOL found = VARIANT_FALSE;
    EXPECT_EQ(shapes->SelectShape(Variant::FromText(first.GetName()), &found), S_OK);
    EXPECT_EQ(found, VARIANT_TRUE);
    // Compares addresses: the choice must reach the class's own list and point at that very entry.
    EXPECT_EQ(&entries.GetCurrentShape()->GetShapeDefinition(), &first);
    EXPECT_EQ(shapes->SelectShape(Variant::FromInt(1), &found), S_OK);
    // Numbers count from 1, so the size itself is the last valid one and this is the first beyond
    // it.
    const LONG past = static_cast<LONG>(entries.GetEntries().size()) + 1;
    EXPECT_EQ(shapes->SelectShape(Variant::FromInt(past), &found), IDE_OM_ITEM_NOT_FOUND);
    // A name that runs on past the entry's own finds nothing.
    EXPECT_EQ(shapes->SelectShape(Variant::FromText(ToLower(first.GetName()) + "?"), &found), IDE_OM_ITEM_NOT_FOUND);

    BSTR text = nullptr;
    EXPECT_EQ(shapes->get_Subject(&text), S_OK);
    EXPECT_FALSE(BstrToAnsi(UniqueBstr{text}.get()).empty());
    // The subject can be read, but a library that belongs to a class can be neither renamed nor
    // closed through this interface.
    EXPECT_EQ(shapes->put_Subject(MakeBstr("Other").get()), IDE_OM_NOT_FOR_CLASS_SHAPES);
    EXPECT_EQ(shapes->Close(), IDE_OM_NOT_FOR_CLASS_SHAPES);
    ComPtr<IDispatch> parent;
    ASSERT_EQ(shapes->get_Parent(parent.Put()), S_OK);
    const ComPtr<IOmDiagramClass> owner = QueryAs<IOmDiagramClass>(parent.Get());
    ASSERT_TRUE(owner);
    EXPECT_EQ(Text(&IOmDiagramClass::get_ClassID, *owner), "{00000000-0000-0000-0000-000000000000}");
    ComPtr<IDispatch> again;
    ASSERT_EQ(owner->get_ShapeLibrary(again.Put()), S_OK);
    EXPECT_EQ(again.Get(), library.Get()) << "one wrapper a library";
}

TEST_F(DiagramClasses, TheTemplateIsCurrentWhileTheFileKeepsTheTimeThatTheClassRead) {
    const std::string path = TempPath("process.gvt");
    // The stream is a temporary and closes at the end of the statement, so the file has its
    // content and its time before the class is given the path. The text is deliberately no
    // template storage, which matters for the update below.
    std::ofstream{path} << "no template storage";
    Class().SetTemplateFile(path, {});
    const ComPtr<IOmDiagramClass> wrapper = Item(*m_classes, 1);
    VARIANT_BOOL current = VARIANT_FALSE;
    EXPECT_EQ(wrapper->get_IsTemplateCurrent(&current), S_OK);
    EXPECT_EQ(current, VARIANT_TRUE);
    DATE read = 0, written = 0;
    EXPECT_EQ(wrapper->get_TemplateDate(&read), S_OK);
    EXPECT_EQ(wrapper->get_TemplateFileDate(&written), S_OK);
    EXPECT_EQ(read, written);

    // The file is replaced an hour later.
    const HANDLE file = ::CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    FILETIME time{};
    ::GetFileTime(file, nullptr, nullptr, &time);
    // Joins the two halves of the time into one 64-bit number, so that the addition carries from
    // the low half into the high one.
    ULARGE_INTEGER later{{time.dwLowDateTime, time.dwHighDateTime}};
    // File times count in steps of 100 nanoseconds: 36,000,000,000 of them are 3,600 seconds, one
    // hour.
    later.QuadPart += 36'000'000'000ULL;
    time = {later.LowPart, later.HighPart};
    ::SetFileTime(file, nullptr, nullptr, &time);
    ::CloseHandle(file);
    EXPECT_EQ(wrapper->get_IsTemplateCurrent(&current), S_OK);
    EXPECT_EQ(current, VARIANT_FALSE);
    EXPECT_EQ(wrapper->get_TemplateFileDate(&written), S_OK);
    EXPECT_GT(written, read);
    // The call succeeds although it found nothing to read, and the class does not take over the
    // file's new time either.
    EXPECT_EQ(wrapper->UpdateFromTemplate(), S_OK);
    EXPECT_EQ(wrapper->get_IsTemplateCurrent(&current), S_OK);
    EXPECT_EQ(current, VARIANT_FALSE) << "a file without a template storage changes nothing";

    ::DeleteFileA(path.c_str());
    BSTR kept = nullptr;
    // The path is the class's own and can be read after the file has gone. The dates are refused
    // then, even the one that the class had read.
    EXPECT_EQ(wrapper->get_TemplateFile(&kept), S_OK);
    EXPECT_EQ(BstrToAnsi(UniqueBstr{kept}.get()), Class().GetTemplateFileRef().GetPath());
    EXPECT_EQ(wrapper->get_IsTemplateCurrent(&current), IDE_OM_TEMPLATE_FILE_MISSING);
    EXPECT_EQ(wrapper->get_TemplateDate(&read), IDE_OM_TEMPLATE_FILE_MISSING);
    EXPECT_EQ(wrapper->get_TemplateFileDate(&written), IDE_OM_TEMPLATE_FILE_MISSING);
}

TEST_F(DiagramClasses, OnlyTheKeptWrapperHearsThatTheCustomDataWasSetUp) {
    ComPtr<IOmDiagram> diagram;
    ASSERT_EQ(GetOmDiagram(&chart, kOmModelVersion, diagram.Put()), S_OK);
    ComPtr<IOmDiagramClass> kept;
    ASSERT_EQ(diagram->get_DiagramClass(kept.Put()), S_OK);
    ComPtr<IOmDiagramClass> again;
    ASSERT_EQ(GetOwnOmDiagramClass(chart.GetDiagramClass(), again.Put()), S_OK);
    // Both ways lead to the one wrapper that the class keeps, unlike items of a list, which are
    // made anew.
    EXPECT_EQ(kept.Get(), again.Get());

    std::vector<DISPID> keptHeard, itemHeard;
    Connect(*kept, keptHeard);
    // Connects to another wrapper of the same class, to show that it is passed over.
    Connect(*Item(*m_classes, 1), itemHeard);
    m_port.OnSetupCustomDataFinished(chart.GetDiagramClass());
    EXPECT_EQ(keptHeard, std::vector<DISPID>{kOnSetupCustomDataFinished});
    EXPECT_TRUE(itemHeard.empty());
    // A client can also raise an event by calling the event method on the wrapper, and the sink
    // then hears its id, 1, as the latest entry.
    EXPECT_EQ(QueryAs<IOmDiagramClassEvents>(kept.Get())->OnEvent1(), S_OK);
    EXPECT_EQ(keptHeard.back(), 1) << "a client's call of an event method is delivered";
}

TEST_F(DiagramClasses, ADiagramTakesTheTypeOfAClassThatHasOne) {
    constexpr GUID kFishbone{0xF15B0E, 3, 3, {}};
    RegisterDiagramType(kFishbone, "Fishbone", "Fishbones");
    // Searched after the registration, since before it the type would not be in the list.
    const auto fishbone = std::ranges::find(GetDiagramTypes(), kFishbone, &CDiagramType::guid);
    ComPtr<IOmDiagram> diagram;
    ASSERT_EQ(GetOmDiagram(&chart, kOmModelVersion, diagram.Put()), S_OK);
    // Starts as true so that the false expected below must have been written by the call.
    VARIANT_BOOL changed = VARIANT_TRUE;
    EXPECT_EQ(diagram->ChangeDiagramClass(Item(*m_classes, 1).Get(), &changed), S_OK);
    EXPECT_EQ(changed, VARIANT_FALSE) << "the type it has";
    EXPECT_EQ(diagram->ChangeDiagramClass(nullptr, &changed), IDE_OM_BAD_ARGUMENT);

    // Comes from the registered types, so the diagram is given a type for which its document has
    // no class yet.
    const ComPtr<IOmDiagramClass> type = Item(*m_types, static_cast<LONG>(fishbone - GetDiagramTypes().begin()) + 1);
    EXPECT_EQ(diagram->ChangeDiagramClass(type.Get(), &changed), S_OK);
    EXPECT_EQ(changed, VARIANT_TRUE);
    EXPECT_EQ(chart.GetDiagramClass().GetTypeGuid(), kFishbone);
    ComPtr<IOmDiagramClass> kept;
    ASSERT_EQ(diagram->get_DiagramClass(kept.Put()), S_OK);
    EXPECT_EQ(Text(&IOmDiagramClass::get_PluralName, *kept), "Fishbones");

    document.GetDiagramClassList().AddDiagramClass(GUID{0xF15B0E, 4, 4, {}});
    // The built-in class was there first and the change of type brought in a second, so the class
    // just added is the third.
    EXPECT_EQ(diagram->ChangeDiagramClass(Item(*m_classes, 3).Get(), &changed), IDE_OM_BAD_ARGUMENT)
        << "a class whose type is not registered here has no class id";
}

using VBScriptDiagramClasses = InVBScript<DiagramClasses>;
using JScriptDiagramClasses = InJScript<DiagramClasses>;

TEST_F(VBScriptDiagramClasses, ReadsTheClassAndRefusesWhatATypeCannotAnswer) {
    // Errors are let pass only after the class has been read, so a failure in the first three
    // lines still fails the run. After that the refused TemplateFile leaves its code in Err, which
    // the script keeps as hexadecimal text.
    ASSERT_TRUE(
        m_host.Run("Set c = Classes.Item(1)\n"
                   "count = c.ShapeLibrary.Count\n"
                   "names = c.ClassID & \";\" & c.ProgID\n"
                   "On Error Resume Next\n"
                   "Set t = Types.Item(1)\n"
                   "path = t.TemplateFile\n"
                   "refused = Hex(Err.Number)\n"))
        << m_host.DescribeError();
    EXPECT_EQ(Evaluate("names & \",\" & refused & \",\" & (count > 0)"),
              "{00000000-0000-0000-0000-000000000000};Orvane.BasicDiagram,8005066F,True");
}

TEST_F(JScriptDiagramClasses, EnumeratesTheRegisteredTypes) {
    ASSERT_TRUE(
        m_host.Run("var n = 0;\n"
                   "for (var e = new Enumerator(Types); !e.atEnd(); e.moveNext()) n++;\n"))
        << m_host.DescribeError();
    // The walk must give as many items as the Count that the script reads and as the core list
    // holds.
    EXPECT_EQ(Evaluate("(n == Types.Count) + ',' + n"), "true," + std::to_string(GetDiagramTypes().size()));
}

}  // namespace
}  // namespace ledgrove::test
