// The OLE object of the dual model, over a server of the test's own: its server's automation, its type and its
// verbs, from C++ and from both script engines.
#include <gmock/gmock.h>

#include "automation/objectmodel/om_diagram.h"
#include "automation/objectmodel/om_diagram_object.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_field_template.h"
#include "automation/objectmodel/om_ole_object.h"
#include "automation/objectmodel/om_selection.h"
#include "automation/objectmodel/wrapper_port.h"
#include "core/data/fields/field_access.h"
#include "core/editing/transfer/formats/clip_formats.h"
#include "core/model/embedded/container_item.h"
#include "core/model/embedded/ole_object.h"
#include "core/model/selection/selection.h"
#include "core/model/undo/undo_manager.h"
#include "platform/base/io/storage.h"
#include "platform/graphics/drawing/draw_info.h"
#include "support/automation/om_script_objects.h"
#include "support/automation/script_host.h"
#include "support/automation/scripted_fixture.h"
#include "support/core/document_fixture.h"
#include "support/core/test_server.h"
#include "support/sandbox.h"

namespace ledgrove::test {
namespace {

/// Whether the last call left error information, which is taken.
bool HasErrorInformation() {
    ComPtr<IErrorInfo> information;
    // GetErrorInfo returns S_FALSE, which is also a success code, when there is nothing to take.
    // The comparison must therefore be with S_OK.
    return ::GetErrorInfo(0, information.Put()) == S_OK;
}

// Gives each test one embedded swatch on the chart, with its object wrapper and the OLE wrapper
// obtained from it. The swatch's server runs from a class registered for the life of the fixture,
// so tests can look into the server and set how it answers.
class OleObjects : public DocumentFixture {
protected:
    OleObjects() {
        Swatch::automated = false;
        EXPECT_EQ(GetOmObject(m_native, kOmModelVersion, m_object.Put()), S_OK);
        EXPECT_EQ(m_object->get_OLE(m_ole.Put()), S_OK);
    }
    // The flag is static and outlives the fixture. The members, m_native among them, are made
    // before the constructor's body runs, so this reset is what keeps one test's setting from
    // reaching the next test's first swatch.
    ~OleObjects() override { Swatch::automated = false; }

    // Calls a string getter through a member pointer. The caller owns the returned BSTR, and
    // UniqueBstr frees it after the text has been copied out.
    std::string Text(HRESULT (STDMETHODCALLTYPE IOmOleObject::*reader)(BSTR*)) {
        BSTR raw = nullptr;
        EXPECT_EQ((m_ole.Get()->*reader)(&raw), S_OK);
        const UniqueBstr text{raw};
        return BstrToAnsi(text.get());
    }

    OmWrapperPort m_port;
    ScopedPort<WrapperPort> m_installed{m_port};
    // Registered ahead of m_native, because members are made in declaration order and the swatch
    // is created from this class.
    ScopedComClass m_server = Swatch::Register();
    COleObject* m_native = &AddSwatch(chart, {100, 100, 600, 400});
    ComPtr<IOmObject> m_object;
    ComPtr<IOmOleObject> m_ole;
};

// Compares interface pointers, not contents: asking twice for the OLE wrapper, going back to the
// object and looking it up by its ID all have to end at the same wrappers.
TEST_F(OleObjects, AreOneWrapperAnObjectThatLeadsBackToItsDiagram) {
    ComPtr<IOmOleObject> again;
    ASSERT_EQ(m_object->get_OLE(again.Put()), S_OK);
    EXPECT_EQ(again.Get(), m_ole.Get());
    ComPtr<IOmObject> object;
    ASSERT_EQ(m_ole->get_DiagramObject(object.Put()), S_OK);
    EXPECT_EQ(object.Get(), m_object.Get());
    ComPtr<IOmDiagram> diagram;
    ASSERT_EQ(m_ole->get_Parent(diagram.Put()), S_OK);
    ComPtr<IOmObject> found;
    long id = 0;
    ASSERT_EQ(m_object->get_UniqueID(&id), S_OK);
    ASSERT_EQ(diagram->ObjectFromID(id, found.Put()), S_OK);
    EXPECT_EQ(found.Get(), m_object.Get());

    ComPtr<IOmObject> shape;
    ASSERT_EQ(GetOmObject(&AddShape(chart, {0, 0, 50, 50}), kOmModelVersion, shape.Put()), S_OK);
    ComPtr<IOmOleObject> none;
    // A plain shape has an object wrapper too, but get_OLE refuses it with an error of its own and
    // leaves the result null.
    EXPECT_EQ(shape->get_OLE(none.Put()), IDE_OM_NOT_OLE_OBJECT);
    EXPECT_EQ(none.Get(), nullptr);
}

// Adds a way to see which of two forms a copied object takes on the clipboard. The lock is held as
// a member for the whole test, since the clipboard is shared by every process on the desktop.
class OleClipboard : public OleObjects {
protected:
    /// Whether a copy of the object alone offers the diagram's own shape data, which its item does not.
    bool CopiesAsObjects() {
        // The selection is built from m_native alone, because the choice under test is the one
        // made for a single object.
        ComPtr<IOmSelection> alone;
        EXPECT_EQ(
            MakeOmSelection(std::make_unique<CSelection>(chart, CObjectSet{*m_native}), kOmModelVersion, alone.Put()),
            S_OK);
        EXPECT_EQ(alone->Copy(), S_OK);
        EXPECT_TRUE(::OpenClipboard(nullptr));
        // Both formats are queried before the clipboard is closed, and it is closed before
        // returning so that the next copy can open it.
        const bool objects = ::IsClipboardFormatAvailable(GetNativeClipboardFormat());
        const bool item = ::IsClipboardFormatAvailable(::RegisterClipboardFormatA("Embedded Object"));
        ::CloseClipboard();
        // Without this check, a copy that put neither format on the clipboard would return false
        // and pass for a copy of the item.
        EXPECT_TRUE(objects || item);
        return objects;
    }

    ClipboardLock lock;
};

// Each condition is switched on by itself and, where another follows, switched off again: icon
// aspect, then an open server window, then a data field. A change in the result can then be laid
// to one cause.
TEST_F(OleClipboard, AnObjectAloneGoesAsItsItemUnlessItCarriesDataOrShowsAnIcon) {
    EXPECT_FALSE(CopiesAsObjects());
    m_native->GetItem()->SetDrawAspect(DVASPECT_ICON);
    EXPECT_TRUE(CopiesAsObjects());
    m_native->GetItem()->SetDrawAspect(DVASPECT_CONTENT);
    EXPECT_FALSE(CopiesAsObjects());
    // Open in its server's window, it still goes as its item.
    ComPtr<IOleClientSite> site;
    ASSERT_EQ(Swatch::Of(*m_native).GetClientSite(site.Put()), S_OK);
    // OnShowWindow is the call that a server makes on its container when the object's window
    // opens. The test makes it in the server's place, which puts the item in the Open state
    // without a real window.
    ASSERT_EQ(site->OnShowWindow(TRUE), S_OK);
    ASSERT_EQ(m_native->GetItem()->GetItemState(), COleClientItem::State::Open);
    EXPECT_FALSE(CopiesAsObjects());
    ASSERT_EQ(site->OnShowWindow(FALSE), S_OK);

    ComPtr<IOmFieldTemplates> templates;
    ASSERT_EQ(GetOmFieldTemplates(&document, kOmModelVersion, templates.Put()), S_OK);
    ASSERT_EQ(templates->Add(MakeBstr("Cost").get(), 3), S_OK);
    CFieldAccess fields{document};
    // A single field value is enough to change the form: the native format is now offered,
    // although the object is shown as content and its window is closed.
    ASSERT_TRUE(fields.SetValue(*m_native, fields.FindTemplateByName("Cost")->id, "12"));
    EXPECT_TRUE(CopiesAsObjects());
}

TEST_F(OleObjects, HandOutTheServersOwnAutomationWhenItHasOne) {
    ComPtr<IDispatch> automation;
    ASSERT_EQ(m_ole->get_Object(automation.Put()), S_OK);
    // A server without automation is not an error: the call succeeds and returns a null pointer,
    // which callers must check for.
    EXPECT_EQ(automation.Get(), nullptr);

    // Set before the second swatch is made. The first was made with the flag off and has served as
    // the case without automation.
    Swatch::automated = true;
    ComPtr<IOmObject> object;
    ASSERT_EQ(GetOmObject(&AddSwatch(chart, {700, 100, 900, 300}), kOmModelVersion, object.Put()), S_OK);
    ComPtr<IOmOleObject> ole;
    ASSERT_EQ(object->get_OLE(ole.Put()), S_OK);
    // The second round shows that releasing the dispatch pointer at the end of the first does not
    // end the server's automation.
    for (int request = 0; request < 2; ++request) {
        ASSERT_EQ(ole->get_Object(automation.Put()), S_OK);
        ASSERT_NE(automation.Get(), nullptr);
        Variant color;
        DISPPARAMS none{};
        // Invoked by dispatch ID, with no name look-up and an empty argument list. The Color
        // property answers with the swatch's starting colour, RGB(200, 0, 0).
        ASSERT_EQ(automation->Invoke(1, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &color, nullptr, nullptr), S_OK);
        EXPECT_EQ(static_cast<COLORREF>(color.lVal), RGB(200, 0, 0));
        automation.Reset();  // the object goes on without the caller's reference
    }
}

TEST_F(OleObjects, TellTheirTypeAsTheServerGivesIt) {
    EXPECT_EQ(Text(&IOmOleObject::get_ObjectType), "Colour Swatch");
    LPOLESTR progId = nullptr;
    // The system's own failure code is kept as the expected value, so the test does not depend on
    // which code Windows picks for a class missing from the registry.
    const HRESULT lookUp = ::ProgIDFromCLSID(Swatch::kClass, &progId);
    ASSERT_TRUE(FAILED(lookUp));  // the class is served by this process alone
    BSTR raw = nullptr;
    // Plants error information from an unrelated failure. If get_ProgID left it in place, a client
    // would read it as the description of the look-up's failure.
    ReportOmError(GUID_NULL, GUID_NULL, IDE_OM_BAD_VALUE);
    EXPECT_EQ(m_ole->get_ProgID(&raw), lookUp);
    EXPECT_EQ(raw, nullptr);
    // The look-up's failure is passed on unreported: no error information, not even an earlier call's.
    ComPtr<IErrorInfo> info;
    EXPECT_NE(::GetErrorInfo(0, info.Put()), S_OK);
}

TEST_F(OleObjects, RunVerbsAndFailOnlyDoVerbWhenTheServerRefuses) {
    Swatch& server = Swatch::Of(*m_native);
    ASSERT_EQ(m_ole->DoVerb(OLEIVERB_PRIMARY), S_OK);
    ASSERT_EQ(m_ole->Show(), S_OK);
    ASSERT_EQ(m_ole->Open(), S_OK);
    ASSERT_EQ(m_ole->Activate(3), S_OK);
    // Show and Open reach the server as the standard verbs OLEIVERB_SHOW and OLEIVERB_OPEN, while
    // DoVerb and Activate pass on the number they are given.
    EXPECT_THAT(server.verbs, testing::ElementsAre(OLEIVERB_PRIMARY, OLEIVERB_SHOW, OLEIVERB_OPEN, 3));
    EXPECT_TRUE(TakeMessages().empty());

    server.verbResult = E_FAIL;
    EXPECT_EQ(m_ole->DoVerb(1), IDE_OM_VERB_FAILED);
    EXPECT_EQ(TakeMessages().size(), 1U);  // the person is told, as after a double-click
    // With the server still refusing, these three report success and show no message. Only DoVerb
    // lets the caller know of the refusal.
    EXPECT_EQ(m_ole->Show(), S_OK);
    EXPECT_EQ(m_ole->Open(), S_OK);
    EXPECT_EQ(m_ole->Activate(OLEIVERB_PRIMARY), S_OK);
    EXPECT_TRUE(TakeMessages().empty());
    // Four verbs before the refusal and four after it make 8, so a refused verb still arrives at
    // the server.
    EXPECT_EQ(server.verbs.size(), 8U);
}

// Three kinds of file are turned down: one that is missing, one whose class has no server and one
// of the program's own documents. Each gives a bare E_FAIL without error information, and the
// object count stays as it was.
TEST_F(OleObjects, AreAddedFromAFileOrNotAtAll) {
    ComPtr<IOmDiagram> diagram;
    ASSERT_EQ(m_ole->get_Parent(diagram.Put()), S_OK);
    ComPtr<IOmObjects> objects;
    ASSERT_EQ(diagram->get_Objects(objects.Put()), S_OK);
    const int before = chart.GetObjectCount();
    const std::uint64_t step = document.GetUndoManager().GetLastDoneStep();
    ComPtr<IOmOleObject> added;
    // Embedding and linking take the same file argument but differ in this flag, so the missing
    // file is tried both ways.
    for (const VARIANT_BOOL link : {VARIANT_FALSE, VARIANT_TRUE}) {
        EXPECT_EQ(objects->AddOleObject(MakeBstr(test::TempPath("missing.swatch")).get(), 0, 0, VARIANT_FALSE, link,
                                        added.Put()),
                  E_FAIL);
        EXPECT_FALSE(HasErrorInformation());  // the code alone
        EXPECT_EQ(added.Get(), nullptr);
    }
    EXPECT_EQ(chart.GetObjectCount(), before);
    EXPECT_EQ(document.GetUndoManager().GetLastDoneStep(), step);

    // A file of a class that no server serves starts nothing.
    const std::string unserved = test::TempPath("unserved.dat");
    {
        // The inner block releases the storage before the file is used. A compound file still open
        // for writing here could make AddOleObject fail on sharing, and not because of its class.
        const ComPtr<IStorage> file = CreateStorageFile(unserved);
        // The class ID is written on the root storage, which is where OLE looks to find the server
        // for a compound file.
        ASSERT_EQ(file->SetClass(CLSID{0x51A7C400, 1, 1, {0, 0, 0, 0, 0, 0, 0, 9}}), S_OK);
        ASSERT_EQ(file->Commit(STGC_DEFAULT), S_OK);
    }
    EXPECT_EQ(objects->AddOleObject(MakeBstr(unserved).get(), 0, 0, VARIANT_FALSE, VARIANT_FALSE, added.Put()), E_FAIL);
    EXPECT_FALSE(HasErrorInformation());
    EXPECT_EQ(added.Get(), nullptr);
    EXPECT_EQ(chart.GetObjectCount(), before);
    EXPECT_EQ(document.GetUndoManager().GetLastDoneStep(), step);

    // A document of this program is not embedded in itself.
    const std::string own = SaveCopy(document, "own.gro");
    EXPECT_EQ(objects->AddOleObject(MakeBstr(own).get(), 0, 0, VARIANT_FALSE, VARIANT_FALSE, added.Put()), E_FAIL);
    EXPECT_FALSE(HasErrorInformation());
    EXPECT_EQ(chart.GetObjectCount(), before);
}

// The new object takes its size from the server's extent of 2540 by 1270 HIMETRIC units. One such
// unit is 0.01 mm, so the object is 1 inch wide and half an inch high before conversion to the
// chart's units.
TEST_F(OleObjects, AFileOfAServersClassIsEmbeddedAsOneStepAtTheSizeThatTheServerGives) {
    const ScopedComClass files = SwatchFile::Register();
    const std::string path = test::TempPath("green.swatch");
    SwatchFile::Write(path, RGB(0, 160, 0));
    ComPtr<IOmDiagram> diagram;
    ASSERT_EQ(m_ole->get_Parent(diagram.Put()), S_OK);
    ComPtr<IOmObjects> objects;
    ASSERT_EQ(diagram->get_Objects(objects.Put()), S_OK);
    const int before = chart.GetObjectCount();
    ComPtr<IOmOleObject> added;
    ASSERT_EQ(objects->AddOleObject(MakeBstr(path).get(), 0, 0, VARIANT_FALSE, VARIANT_FALSE, added.Put()), S_OK);
    ASSERT_TRUE(added);
    ASSERT_EQ(chart.GetObjectCount(), before + 1);
    std::vector<CDiagramObject*> embedded = ObjectsOf(chart, ObjectType::OleObject);
    // The fixture's own swatch is the other one, and the object just added is expected last in the
    // list.
    ASSERT_EQ(embedded.size(), 2u);
    auto* object = dynamic_cast<COleObject*>(embedded.back());
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(Swatch::Of(*object).color, RGB(0, 160, 0)) << "the file's content, as a swatch";
    // The extent of a new swatch.
    EXPECT_EQ(object->GetPosition().GetRect().GetSize(), CDrawInfo::HIMETRICtoLP(Size{2540, 1270}));
    BSTR type = nullptr;
    ASSERT_EQ(added->get_ObjectType(&type), S_OK);
    EXPECT_EQ(BstrToAnsi(UniqueBstr{type}.get()), "Colour Swatch");
    // One undo brings the count back, so adding the object and filling it from the file form a
    // single step.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(chart.GetObjectCount(), before);
}

class ScriptedOleObject : public OleObjects {
protected:
    void AddScriptObjects(ScriptHost& host) {
        // Set before the swatch is made, so the object that scripts see as Obj has automation,
        // unlike the fixture's first one.
        Swatch::automated = true;
        COleObject& automated = AddSwatch(chart, {700, 100, 900, 300});
        AddOmObject(host, "Obj", automated);
        // The refusal is arranged in advance because a script cannot reach the server's test
        // settings. Show, Open and Activate still succeed under it, so the scripts can call them
        // without error handling.
        Swatch::Of(automated).verbResult = E_FAIL;
    }
};

using VBScriptOleObject = InVBScript<ScriptedOleObject>;
using JScriptOleObject = InJScript<ScriptedOleObject>;

// Error trapping starts just before DoVerb. An error raised by any earlier statement would
// therefore end the script and fail the Run check.
TEST_F(VBScriptOleObject, ReachesTheServerAndHearsItRefuseAVerb) {
    ASSERT_TRUE(
        m_host.Run("Set ole = Obj.OLE\n"
                   "color = ole.Object.Color\n"
                   "kind = ole.ObjectType & \"/\" & ole.DiagramObject.Type & \"/\" & ole.Parent.Name\n"
                   "ole.Show : ole.Open : ole.Activate 0\n"
                   "On Error Resume Next\n"
                   "ole.DoVerb 0\n"
                   "failed = Hex(Err.Number)\n"))
        << m_host.DescribeError();
    EXPECT_EQ(m_host.EvaluateText("color"), std::to_string(RGB(200, 0, 0)));
    EXPECT_EQ(m_host.EvaluateText("kind"), "Colour Swatch/3/" + chart.GetName());
    EXPECT_EQ(m_host.EvaluateText("failed"), "8005063C");
}

// JScript holds the error number as a signed 32-bit value. The shift by zero makes it unsigned, so
// the text is 8005063c and not -7ffaf9c4.
TEST_F(JScriptOleObject, ReachesTheServerAndHearsItRefuseAVerb) {
    ASSERT_TRUE(
        m_host.Run("var ole = Obj.OLE;\n"
                   "var color = ole.Object.Color;\n"
                   "ole.Show(); ole.Open();\n"
                   "var failed = '';\n"
                   "try { ole.DoVerb(-1); } catch (e) { failed = (e.number >>> 0).toString(16); }\n"))
        << m_host.DescribeError();
    EXPECT_EQ(m_host.EvaluateText("color"), std::to_string(RGB(200, 0, 0)));
    EXPECT_EQ(m_host.EvaluateText("failed"), "8005063c");
    EXPECT_EQ(m_host.EvaluateText("ole.ObjectType"), "Colour Swatch");
}

}  // namespace
}  // namespace ledgrove::test
