// The document object: its state, saving and protection, transactions that make one undo step, and its events
// with their cancel, from C++ and from both script engines.
#include <gmock/gmock.h>

#include <filesystem>

#include "automation/objectmodel/om_diagram.h"
#include "automation/objectmodel/om_diagram_object.h"
#include "automation/objectmodel/om_document.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/wrapper_port.h"
#include "core/data/textfields/standard_fields.h"
#include "core/data/textfields/text_field.h"
#include "core/model/styles/font_style.h"
#include "core/model/undo/undo_manager.h"
#include "core/text/areas/text_area_ref.h"
#include "core/text/model/rich_text.h"
#include "platform/base/exceptions.h"
#include "support/automation/om_script_objects.h"
#include "support/automation/script_host.h"
#include "support/automation/scripted_fixture.h"
#include "support/core/document_fixture.h"
#include "test_items.h"

namespace ledgrove::test {
namespace {

/// A client's own undo step that counts its replays.
class CountingUnit final : public IOmUndoUnit {
public:
    STDMETHODIMP QueryInterface(REFIID id, void** result) override {
        if (id == IID_IUnknown || id == __uuidof(IOmUndoUnit)) {
            *result = static_cast<IOmUndoUnit*>(this);
            AddRef();
            return S_OK;
        }
        *result = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++references; }
    STDMETHODIMP_(ULONG) Release() override { return --references; }
    STDMETHODIMP Undo() override {
        ++undone;
        return undoAnswer;
    }
    STDMETHODIMP Redo() override {
        ++redone;
        return redoAnswer;
    }

    ULONG references = 1;
    int undone = 0;
    int redone = 0;
    HRESULT undoAnswer = S_OK;
    HRESULT redoAnswer = S_OK;
};

/// An object whose first method after IUnknown's is the one that a transaction's end calls.
class CountingListener final : public IUnknown {
public:
    STDMETHODIMP QueryInterface(REFIID id, void** result) override {
        *result = id == IID_IUnknown ? static_cast<IUnknown*>(this) : nullptr;
        if (!*result)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++references; }
    STDMETHODIMP_(ULONG) Release() override { return --references; }
    virtual HRESULT STDMETHODCALLTYPE Notify() {
        ++calls;
        return S_OK;
    }

    ULONG references = 1;
    int calls = 0;
};

class DocumentObject : public DocumentFixture {
protected:
    DocumentObject() { EXPECT_EQ(GetOmDocument(&document, kOmModelVersion, m_document.Put()), S_OK); }

    std::string Text(HRESULT (STDMETHODCALLTYPE IOmDocument::*reader)(BSTR*)) {
        BSTR raw = nullptr;
        EXPECT_EQ((m_document.Get()->*reader)(&raw), S_OK);
        const UniqueBstr text{raw};
        return BstrToAnsi(text.get());
    }
    bool Flag(HRESULT (STDMETHODCALLTYPE IOmDocument::*reader)(VARIANT_BOOL*)) {
        VARIANT_BOOL flag = VARIANT_FALSE;
        EXPECT_EQ((m_document.Get()->*reader)(&flag), S_OK);
        return flag != VARIANT_FALSE;
    }
    ComPtr<IOmUndoTransaction> Begin(const char* description) {
        ComPtr<IOmUndoTransaction> transaction;
        EXPECT_EQ(m_document->BeginTransaction(MakeBstr(description).get(), transaction.Put()), S_OK);
        return transaction;
    }

    OmWrapperPort m_port;
    ScopedPort<WrapperPort> m_installed{m_port};
    ComPtr<IOmDocument> m_document;
};

TEST_F(DocumentObject, IsOneWrapperADocumentThatTheCoreFindsAgain) {
    ComPtr<IOmDocument> again;
    ASSERT_EQ(GetOmDocument(&document, kOmModelVersion, again.Put()), S_OK);
    EXPECT_EQ(again.Get(), m_document.Get());
    EXPECT_EQ(Port<WrapperPort>::Get().GetOmDocument(document).Get(), static_cast<IDispatch*>(m_document.Get()));
    ComPtr<IOmDocument> itself;
    ASSERT_EQ(m_document->get_Document(itself.Put()), S_OK);
    EXPECT_EQ(itself.Get(), m_document.Get());
    const std::optional<NativeObject> found = m_port.FindNative(m_document.Get());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->document, &document);
    EXPECT_EQ(GetOmDocument(&document, 7, again.Put()), E_FAIL);
    EXPECT_FALSE(again);

    // A new, empty list of the document's diagrams on every call.
    ComPtr<IOmObjectList> first;
    ComPtr<IOmObjectList> second;
    ASSERT_EQ(m_document->CreateObjectList(first.Put()), S_OK);
    ASSERT_EQ(m_document->CreateObjectList(second.Put()), S_OK);
    EXPECT_NE(first.Get(), second.Get());
    LONG count = -1;
    EXPECT_EQ(first->get_Count(&count), S_OK);
    EXPECT_EQ(count, 0);
    ComPtr<IOmDocument> parent;
    ASSERT_EQ(first->get_Parent(parent.Put()), S_OK);
    EXPECT_EQ(parent.Get(), m_document.Get());
}

TEST_F(DocumentObject, NamesItsFileOnlyOnceASaveSucceeded) {
    document.SetTitle("Plan");
    EXPECT_EQ(Text(&IOmDocument::get_FullName), "Plan");
    EXPECT_EQ(Text(&IOmDocument::get_Path), "");
    EXPECT_FALSE(Flag(&IOmDocument::get_HasDiskFile));

    // A folder that does not exist: the save fails, and the document keeps its name.
    const std::string nowhere = test::TempPath("missing\\plan.gro");
    EXPECT_EQ(m_document->SaveAs(MakeBstr(nowhere).get()), E_FAIL);
    EXPECT_EQ(Text(&IOmDocument::get_FullName), "Plan");

    const std::string path = test::TempPath("plan.gro");
    EXPECT_EQ(m_document->SaveAs(MakeBstr(path).get()), S_OK);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(Text(&IOmDocument::get_FullName), path);
    EXPECT_EQ(Text(&IOmDocument::get_Path), path.substr(0, path.rfind('\\')));
    EXPECT_TRUE(Flag(&IOmDocument::get_HasDiskFile));
    EXPECT_TRUE(Flag(&IOmDocument::get_Saved));

    AddShapeAt(0);
    EXPECT_TRUE(Flag(&IOmDocument::get_Modified));
    EXPECT_FALSE(Flag(&IOmDocument::get_Saved));
    EXPECT_EQ(m_document->Save(), S_OK);
    EXPECT_FALSE(Flag(&IOmDocument::get_Modified));
    const std::unique_ptr<CGrovDoc> reopened = OpenDocument(path);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->GetChart(0).GetObjectCount(), 1);
}

TEST_F(DocumentObject, ASaveShowsTheNewFileNameAndSaveDateInTheFieldsThatShowThem) {
    document.SetTitle("Plan");
    CRichText* text = CTextAreaRef{AddShapeAt(0)}.GetTextArea(0);
    ASSERT_TRUE(text);
    ASSERT_TRUE(text->InsertField(std::make_unique<CStdTextField>(TextFieldKind::FileName)));
    text->MoveCaret(text->GetTextLength());
    ASSERT_TRUE(text->InsertField(std::make_unique<CStdTextField>(TextFieldKind::SaveDate)));
    const std::string unsaved = text->GetText();
    ASSERT_EQ(unsaved.rfind("Plan", 0), 0U) << unsaved;

    const std::string path = test::TempPath("fields.gro");
    ASSERT_EQ(m_document->SaveAs(MakeBstr(path).get()), S_OK);
    const std::string saved = text->GetText();
    ASSERT_EQ(saved.rfind(path, 0), 0U) << saved;
    EXPECT_NE(saved.substr(path.size()), unsaved.substr(4));  // the save date of a document saved at last

    // A save that a handler refused or that failed leaves them as they were.
    EXPECT_EQ(m_document->SaveAs(MakeBstr(test::TempPath("missing\\fields.gro")).get()), E_FAIL);
    EXPECT_EQ(text->GetText(), saved);
}

TEST_F(DocumentObject, ProtectsOnceAndUnprotectsOnlyWithTheExactPassword) {
    EXPECT_EQ(m_document->Unprotect(MakeBstr("any").get()), S_OK);  // not protected: nothing to do
    EXPECT_EQ(m_document->Protect(MakeBstr("Secret").get()), S_OK);
    EXPECT_TRUE(Flag(&IOmDocument::get_Protected));
    EXPECT_EQ(m_document->Protect(MakeBstr("other").get()), S_OK);  // keeps the first password
    EXPECT_EQ(m_document->Unprotect(MakeBstr("other").get()), IDE_OM_WRONG_PASSWORD);
    EXPECT_TRUE(Flag(&IOmDocument::get_Protected));
    // The document's passwords, as a person types them in its dialogs, do not heed the letters' case.
    EXPECT_EQ(m_document->Unprotect(MakeBstr("SECRET").get()), S_OK);
    EXPECT_FALSE(Flag(&IOmDocument::get_Protected));
    // A null text protects with the empty password.
    EXPECT_EQ(m_document->Protect(nullptr), S_OK);
    EXPECT_TRUE(Flag(&IOmDocument::get_Protected));
    EXPECT_EQ(m_document->Unprotect(MakeBstr("").get()), S_OK);
    EXPECT_FALSE(Flag(&IOmDocument::get_Protected));
}

TEST_F(DocumentObject, UpdatesNoShapeClassThatCarriesNoScript) {
    SHORT updated = -1;
    EXPECT_EQ(m_document->UpdateShapeClasses(&updated), S_OK);
    EXPECT_EQ(updated, 0);
    EXPECT_FALSE(document.IsModified());
}

TEST_F(DocumentObject, ClearingModifiedForgetsTheHistory) {
    AddShapeAt(0);
    ASSERT_TRUE(document.GetUndoManager().CanUndo());
    EXPECT_EQ(m_document->put_Modified(VARIANT_FALSE), S_OK);
    EXPECT_FALSE(document.IsModified());
    EXPECT_FALSE(document.GetUndoManager().CanUndo());
    EXPECT_EQ(m_document->put_Modified(VARIANT_TRUE), S_OK);
    EXPECT_TRUE(document.IsModified());
}

TEST_F(DocumentObject, ATransactionMakesItsChangesOneUndoStepUnderItsDescription) {
    // The history holds it until the document goes, after the test's own variables.
    static CountingUnit unit;
    {
        const ComPtr<IOmUndoTransaction> transaction = Begin("Three shapes");
        VARIANT_BOOL redraw = VARIANT_TRUE;
        EXPECT_EQ(transaction->get_Redraw(&redraw), S_OK);
        EXPECT_EQ(redraw, VARIANT_FALSE);
        for (int column = 0; column < 3; ++column)
            AddShapeAt(column);
        EXPECT_EQ(transaction->AddUndoAction(&unit), S_OK);
        EXPECT_EQ(transaction->AddUndoAction(nullptr), S_OK);
        EXPECT_EQ(transaction->AddUndoAction(m_document.Get()), S_OK);  // no undo unit: nothing recorded
        EXPECT_EQ(transaction->EndUndoBlock(), S_OK);
        EXPECT_EQ(transaction->EndUndoBlock(), S_OK);
        // Ended: the reader leaves the caller's value.
        redraw = 7;
        EXPECT_EQ(transaction->get_Redraw(&redraw), S_OK);
        EXPECT_EQ(redraw, 7);
        EXPECT_EQ(transaction->put_Redraw(VARIANT_TRUE), S_OK);
    }
    EXPECT_EQ(document.GetUndoManager().GetUndoText().find("Three shapes") != std::string::npos, true)
        << document.GetUndoManager().GetUndoText();
    EXPECT_EQ(chart.GetObjectCount(), 3);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(chart.GetObjectCount(), 0);
    EXPECT_EQ(unit.undone, 1);
    EXPECT_FALSE(document.GetUndoManager().CanUndo());
    ASSERT_TRUE(Redo());
    EXPECT_EQ(chart.GetObjectCount(), 3);
    EXPECT_EQ(unit.redone, 1);
}

TEST_F(DocumentObject, AUnitThatFailsItsUndoOrRedoEndsTheHistory) {
    struct Case {
        HRESULT undoAnswer;
        HRESULT redoAnswer;
        HRESULT thrown;
    };
    // Only S_OK is success: S_FALSE fails too, with a failure code of its own.
    for (const Case& each : {Case{S_FALSE, S_OK, E_FAIL}, Case{S_OK, E_ACCESSDENIED, E_ACCESSDENIED}}) {
        CountingUnit unit;
        unit.undoAnswer = each.undoAnswer;
        unit.redoAnswer = each.redoAnswer;
        AddShapeAt(0);  // an earlier step, which a failed replay takes with it
        {
            const ComPtr<IOmUndoTransaction> transaction = Begin("Scripted");
            AddShapeAt(1);
            EXPECT_EQ(transaction->AddUndoAction(&unit), S_OK);
        }
        CUndoManager& history = document.GetUndoManager();
        try {
            if (Undo())
                Redo();
            ADD_FAILURE() << "the unit's failure went unheard";
        } catch (const COleException& failure) {
            EXPECT_EQ(failure.GetResult(), each.thrown);
        }
        EXPECT_FALSE(history.CanUndo() || history.CanRedo() || history.IsBusy());
        EXPECT_EQ(unit.undone + unit.redone, each.undoAnswer == S_OK ? 2 : 1);
        EXPECT_EQ(unit.references, 1U) << "the history let the unit go";
    }
}

TEST_F(DocumentObject, ATransactionReleasedUnendedStillClosesItsStep) {
    ComPtr<IOmUndoTransaction> transaction = Begin("Two");
    AddShapeAt(0);
    AddShapeAt(1);
    EXPECT_NE(document.GetOpenTransaction(), nullptr);
    transaction.Reset();
    EXPECT_EQ(document.GetOpenTransaction(), nullptr);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(chart.GetObjectCount(), 0);
}

TEST_F(DocumentObject, ListenersHearTheEndOfTheirTransaction) {
    CountingListener inner;
    CountingListener outer;
    CountingListener now;
    EXPECT_EQ(m_document->AddTransactionListener(&now), S_OK);  // no transaction open: called at once
    EXPECT_EQ(now.calls, 1);
    EXPECT_EQ(m_document->AddTransactionListener(nullptr), IDE_OM_BAD_ARGUMENT);
    {
        const ComPtr<IOmUndoTransaction> outermost = Begin("outer");
        {
            const ComPtr<IOmUndoTransaction> innermost = Begin("inner");
            EXPECT_EQ(m_document->AddTransactionListener(&inner), S_OK);
            EXPECT_EQ(m_document->AddOuterTransactionListener(&outer), S_OK);
        }
        EXPECT_EQ(inner.calls, 1);
        EXPECT_EQ(outer.calls, 0);
    }
    EXPECT_EQ(outer.calls, 1);
    EXPECT_EQ(inner.references, 1u);
    EXPECT_EQ(outer.references, 1u);
}

TEST_F(DocumentObject, SavesWebPagesOfTheListedDiagramsOfItsOwnOnly) {
    const std::string folder = test::TempPath("pages");
    const auto save = [&](IOmObjectList* diagrams, const std::string& into, std::string* page = nullptr) {
        BSTR raw = nullptr;
        const HRESULT saved = m_document->SaveAsWebPage(diagrams, nullptr, MakeBstr(into).get(), VARIANT_FALSE,
                                                        VARIANT_TRUE, VARIANT_FALSE, 0, &raw);
        const UniqueBstr name{raw};
        if (page)
            *page = BstrToAnsi(name.get());
        return saved;
    };
    ComPtr<IOmObjectList> list;
    ASSERT_EQ(m_document->CreateObjectList(list.Put()), S_OK);
    EXPECT_EQ(save(nullptr, folder), IDE_OM_NOTHING_FOR_WEB_PAGE);
    EXPECT_EQ(save(list.Get(), folder), IDE_OM_NOTHING_FOR_WEB_PAGE);

    CGrovDoc other;
    CChart& otherChart = StartDocument(other);
    ComPtr<IOmDocument> otherDocument;
    ASSERT_EQ(GetOmDocument(&other, kOmModelVersion, otherDocument.Put()), S_OK);
    ComPtr<IOmObjectList> foreign;
    ASSERT_EQ(otherDocument->CreateObjectList(foreign.Put()), S_OK);
    ComPtr<IOmDiagram> diagram;
    ASSERT_EQ(GetOmDiagram(&otherChart, kOmModelVersion, diagram.Put()), S_OK);
    ASSERT_EQ(foreign->Add(diagram.Get()), S_OK);
    EXPECT_EQ(save(foreign.Get(), folder), IDE_OM_WEB_ITEM_OTHER_DOCUMENT);
    EXPECT_FALSE(std::filesystem::exists(folder));

    ASSERT_EQ(GetOmDiagram(&chart, kOmModelVersion, diagram.Put()), S_OK);
    ASSERT_EQ(list->Add(diagram.Get()), S_OK);
    EXPECT_EQ(save(list.Get(), "pages"), IDE_OM_BAD_WEB_FOLDER);
    std::string page;
    ASSERT_EQ(save(list.Get(), folder, &page), S_OK);
    ASSERT_FALSE(page.empty());
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path{folder} / page)) << page;
}

TEST_F(DocumentObject, HasDiagramsThatAnswerWhereAComponentIsExpected) {
    ComPtr<IOmDiagram> diagram;
    ASSERT_EQ(GetOmDiagram(&chart, kOmModelVersion, diagram.Put()), S_OK);
    const std::string name = chart.GetName();
    const ComPtr<IDocComponent> component = diagram.As<IDocComponent>();
    ASSERT_TRUE(component);
    EXPECT_EQ(component.As<IOmDiagram>().Get(), diagram.Get());
    ComPtr<IUnknown> definition;
    EXPECT_EQ(component->GetDefinition(definition.Put()), E_FAIL);
    EXPECT_EQ(definition.Get(), nullptr);
    EXPECT_EQ(component->SetName(L"Other"), S_OK);
    EXPECT_EQ(component->OnDocumentLoaded(), S_OK);
    EXPECT_EQ(component->CanCopy(), E_FAIL);
    EXPECT_EQ(chart.GetName(), name);

    ComPtr<IOmTextFont> font;
    ASSERT_EQ(diagram->get_NumberFont(font.Put()), S_OK);
    ASSERT_EQ(font->put_Bold(1), S_OK);
    EXPECT_EQ(chart.GetNumberFontStyle().bold, OnOff::On);
}

TEST(DocumentObjectAlone, FailsCleanlyOnceItsDocumentIsGone) {
    ComPtr<IOmDocument> wrapper;
    ComPtr<IOmUndoTransaction> transaction;
    {
        CGrovDoc document;
        ASSERT_TRUE(document.OnNewDocument());
        ASSERT_EQ(GetOmDocument(&document, kOmModelVersion, wrapper.Put()), S_OK);
        ASSERT_EQ(wrapper->BeginTransaction(MakeBstr("open").get(), transaction.Put()), S_OK);
    }
    BSTR name = nullptr;
    EXPECT_EQ(wrapper->get_Name(&name), E_UNEXPECTED);
    EXPECT_EQ(name, nullptr);
    EXPECT_EQ(wrapper->Close(), E_UNEXPECTED);
    EXPECT_EQ(transaction->EndUndoBlock(), E_UNEXPECTED);
    transaction.Reset();  // must not touch the destroyed document
}

class ScriptedDocument : public DocumentObject {
protected:
    void AddScriptObjects(ScriptHost& host) {
        EXPECT_EQ(GetTestItems(m_items.Put(), &m_natives), S_OK);
        host.AddObject("Doc", m_document.Get());
        host.AddObject("Items", m_items.Get());
        host.BindEvents("Doc");
        document.SetTitle("Plan");
    }

    NativeItems m_natives;
    ComPtr<ITestItems> m_items;
};

using VBScriptDocument = InVBScript<ScriptedDocument>;
using JScriptDocument = InJScript<ScriptedDocument>;

TEST_F(VBScriptDocument, HearsTheEventsAndCancelsTheSaveAndTheClose) {
    const std::string path = test::TempPath("scripted.gro");
    ASSERT_TRUE(
        m_host.Run("Dim heard, refuse\n"
                   "Sub Doc_OnSave(Cancel)\n"
                   "    heard = heard & \"save;\" : If refuse Then Cancel = True\n"
                   "End Sub\n"
                   "Sub Doc_OnSaveFinished() : heard = heard & \"saved;\" : End Sub\n"
                   "Sub Doc_OnQueryClose(Cancel)\n"
                   "    heard = heard & \"query;\" : If refuse Then Cancel = True\n"
                   "End Sub\n"
                   "Sub Doc_OnClose() : heard = heard & \"close;\" : End Sub\n"
                   "Sub Doc_OnChange() : heard = heard & \"change;\" : End Sub\n"
                   "Sub Doc_OnUserEvent(Name, Value)\n"
                   "    heard = heard & Name & \"=\" & Value & \";\" : Value = 99\n"
                   "End Sub\n"
                   "Sub Doc_OnQueryObject(Name, Object)\n"
                   "    If Name = \"me\" Then Set Object = Doc\n"
                   "End Sub\n"))
        << m_host.DescribeError();
    ASSERT_TRUE(m_host.Run("refuse = True\nDoc.SaveAs \"" + path + "\"\nDoc.Close\n")) << m_host.DescribeError();
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(Evaluate("heard"), "save;query;");
    EXPECT_EQ(Evaluate("Doc.FullName"), "Plan");

    ASSERT_TRUE(
        m_host.Run("heard = \"\" : refuse = False\n"
                   "Doc.Modified = True : Doc.Modified = True\n"
                   "v = 5 : Doc.UserEvent \"ping\", v\n"
                   "Set found = Doc.QueryObject(\"me\")\n"
                   "On Error Resume Next\n"
                   "Set missing = Doc.QueryObject(\"other\")\n"
                   "missingNumber = Hex(Err.Number)\n"
                   "On Error GoTo 0\n"
                   "Doc.SaveAs \"" +
                   path + "\"\n"))
        << m_host.DescribeError();
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(Evaluate("heard"), "change;change;ping=5;save;saved;");
    EXPECT_EQ(Evaluate("v"), "5");  // the handler's change stays in its copy
    EXPECT_EQ(Evaluate("CStr(found Is Doc)"), "True");
    EXPECT_EQ(Evaluate("missingNumber"), "80050603");

    ASSERT_TRUE(m_host.Run("heard = \"\"\nDoc.Close\n")) << m_host.DescribeError();
    EXPECT_EQ(Evaluate("heard"), "query;close;");
}

TEST_F(VBScriptDocument, MakesOneUndoStepOfItsChanges) {
    ASSERT_TRUE(
        m_host.Run("Set step = Doc.BeginTransaction(\"Renamed\")\n"
                   "Doc.Protect \"pw\"\n"
                   "step.EndUndoBlock\n"
                   "On Error Resume Next\n"
                   "Doc.Unprotect \"other\"\n"
                   "wrong = Hex(Err.Number) & \" \" & Err.Description\n"))
        << m_host.DescribeError();
    EXPECT_EQ(Evaluate("wrong"), "8005066B The password is not correct.");
    EXPECT_EQ(Evaluate("CStr(Doc.Protected)"), "True");
}

TEST_F(VBScriptDocument, TakesTheDefaultFormatsOfNewObjectsFromAnyFormat) {
    AddOmObject(m_host, "Box", AddShapeAt(0));
    ASSERT_TRUE(
        m_host.Run("Box.Shape.Format.Fill.FillColor = 255 : Box.Shape.Format.Line.Color = 65280\n"
                   "Set Doc.Fill = Box.Shape.Format.Fill\n"
                   "Set Doc.Line = Box.Shape.Format\n"
                   "Doc.Shadow.ShadowType = Doc.Shadow.ShadowType\n"
                   "Set Doc.ThreeD = Doc.ThreeD\n"
                   "Doc.EndArrowhead.Style = 2 : Doc.BeginArrowhead.Style = 0\n"
                   "Set Doc.EndArrowhead = Doc.BeginArrowhead\n"
                   "ends = Doc.BeginArrowhead.Style & \"/\" & Doc.EndArrowhead.Style\n"
                   "fill = Doc.Fill.FillColor : line = Doc.Line.Color\n"
                   "inPlace = CStr(Doc.InPlaceActive)\n"
                   "kind = TypeName(Doc.Fill.Parent)\n"
                   "On Error Resume Next\n"
                   "Set Doc.Fill = Doc\n"
                   "refused = Hex(Err.Number)\n"))
        << m_host.DescribeError();
    EXPECT_EQ(Evaluate("fill"), "255");
    EXPECT_EQ(Evaluate("line"), "65280");
    EXPECT_EQ(Evaluate("ends"), "0/0");  // the end takes the begin's arrowhead, and nothing else of it
    EXPECT_EQ(Evaluate("inPlace"), "False");
    EXPECT_EQ(Evaluate("kind"), "IOmDocument");
    EXPECT_EQ(Evaluate("refused"), "8005065C");
    EXPECT_EQ(Evaluate("Doc.Fill.FillColor"), "255");  // the refused write changed nothing
}

TEST_F(JScriptDocument, HearsTheEventsAndCancelsThroughTheEventArgumentObject) {
    const std::string path = test::TempPath("scripted.gro");
    ASSERT_TRUE(m_host.Run(
        "var heard = '', refuse = true;\n"
        "function Doc_OnSave(cancel) { heard += 'save;'; if (refuse) Items.EventInfo.Cancel = true; }\n"
        "function Doc_OnQueryClose(cancel) { heard += 'query;'; if (refuse) Items.EventInfo.Cancel = true; }\n"
        "function Doc_OnClose() { heard += 'close;'; }\n"
        "function Doc_OnUserEvent(name, value) { heard += name + '=' + value + ';'; }\n"))
        << m_host.DescribeError();
    std::string escaped;
    for (const char c : path)
        escaped += c == '\\' ? std::string{"\\\\"} : std::string{c};
    ASSERT_TRUE(m_host.Run("Doc.SaveAs('" + escaped + "'); Doc.Close(); Doc.UserEvent('ping', 3);"))
        << m_host.DescribeError();
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(Evaluate("heard"), "save;query;ping=3;");
    ASSERT_TRUE(m_host.Run("heard = ''; refuse = false; Doc.SaveAs('" + escaped + "'); Doc.Close();"))
        << m_host.DescribeError();
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(Evaluate("heard"), "save;query;close;");
}

}  // namespace
}  // namespace ledgrove::test
