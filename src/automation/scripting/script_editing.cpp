// The changes of event scripts with their undo, the password checks, and the script error report.
#include "automation/scripting/script_editing.h"

#include <algorithm>

#include "automation/com/script_deadline.h"
#include "automation/dispatch/chart.h"
#include "automation/dispatch/object.h"
#include "automation/scripting/event_pass.h"
#include "automation/scripting/event_script_host.h"
#include "automation/scripting/script_consent.h"
#include "automation/scripting/script_procedures.h"
#include "core/app/messages.h"
#include "core/data/simulation/runplan_data.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/diagram_object.h"
#include "core/model/scripts/event_script.h"
#include "core/model/scripts/script_password.h"
#include "core/model/undo/undo_manager.h"
#include "platform/base/exceptions.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "platform/framework/application.h"
#include "resources/scripts_ids.h"
#include "ui/dialogs/scripts/script_dialogs.h"

namespace ledgrove {
namespace {

// Called once for each top-level window of the thread. RDW_UPDATENOW without RDW_INVALIDATE paints
// only what already waits, so a window with nothing pending costs nothing. RDW_ALLCHILDREN takes
// in the child windows, which the enumeration itself doesn't visit.
BOOL CALLBACK PaintIfVisible(HWND window, LPARAM) {
    // A hidden window is passed over; it shows nothing that the box could stand over.
    if (::IsWindowVisible(window))
        ::RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    // FALSE would end the enumeration at this window and leave the rest unpainted.
    return TRUE;
}

/// Paints what the thread's windows wait to paint: a report comes after the operation that failed, and the box is
/// not to stand over a view that has not yet drawn that operation's change.
void PaintWaitingWindows() {
    ::EnumThreadWindows(::GetCurrentThreadId(), PaintIfVisible, 0);
}

// The one slot for the editor, made on first use and handed out by reference so that
// ScopedScriptEditing can exchange its content. An empty function means that no editor is
// installed.
ScriptTextEditor& InstalledEditor() {
    static ScriptTextEditor editor;
    return editor;
}

// The slot for the password question, kept like the editor's. While it is empty,
// PromptScriptPassword refuses every script that has a password.
ScriptPasswordEntry& InstalledPasswordEntry() {
    static ScriptPasswordEntry entry;
    return entry;
}

// Text of nothing but blanks counts as no script: it is not loaded, and its script is detached
// from the owner.
bool IsBlank(std::string_view text) {
    return Trim(text).empty();
}

// An item without an engine, or with one that LanguageOfEngine doesn't know, is read as VBScript,
// so merging and searching have a language to go by.
ScriptLanguage LanguageOf(const CScriptItem& item) {
    return LanguageOfEngine(item.GetEngine()).value_or(ScriptLanguage::VBScript);
}

/// The script being changed, with its owner's wrapper and the history that records the change.
struct ScriptTarget {
    // Exactly one of `object` and `document` is set; Document() and Label() choose by `object`
    // alone and would follow a null pointer if both were missing.
    CDiagramObject* object = nullptr;
    CGrovDoc* document = nullptr;
    // The reference keeps the script alive while a change is under way, also past the moment when
    // Detach takes it from its owner.
    Ref<CEventScript> script;
    ComPtr<IDispatch> owner;

    CGrovDoc& Document() const { return object ? *object->GetDocument() : *document; }
    UndoLabel Label() const { return object ? IDS_UNDO_OBJECT_SCRIPT : IDS_UNDO_DOCUMENT_SCRIPT; }
};

/// The owner's script, made and attached when `make` and it has none; null otherwise.
Ref<CEventScript> FindScript(CDiagramObject* object, CGrovDoc* document, bool make) {
    // The object decides: `document` is looked at only when there is no object.
    if (object) {
        if (!object->GetEventScript() && make)
            object->SetEventScript(NewObjectEventScript(*object));
        return Ref<CEventScript>{object->GetEventScript()};
    }
    CRunplanData& data = document->GetSimulationData();
    if (!data.GetEventScripts() && make)
        data.SetEventScripts(NewDocumentEventScript(*document));
    return Ref<CEventScript>{data.GetEventScripts()};
}

// Goes by the owner that the script itself names, so it needs no target. The caller must hold a
// reference of its own, as the owner's may be the last one.
void Detach(CEventScript& script) {
    if (CDiagramObject* object = script.GetOwnerObject())
        object->SetEventScript(nullptr);
    else if (CGrovDoc* document = script.GetOwnerDocument())
        document->GetSimulationData().SetEventScripts(nullptr);
}

/// What the undo of a change puts back: the whole item (its id, language, text, name pattern, delimiter and
/// handlers), and the script's password, which a script made again on Undo or Redo takes over.
class CScriptChangeAction final : public CUndoAction {
public:
    // Copies the item as it stands, so the action has to be made before the change is written. The
    // const_cast is there because GetItem is called on a non-const script; nothing is changed
    // through it.
    CScriptChangeAction(CDiagramObject* object, CGrovDoc* document, const CEventScript& script)
        : m_object(object),
          m_document(document),
          m_saved(const_cast<CEventScript&>(script).GetItem()),
          m_password(script.GetPassword()) {}

    // Undo and Redo are the same exchange. With text A changed to B, the action holds A; Undo puts
    // A into the script and keeps B, and Redo puts B back and keeps A.
    void Undo() override { Swap(); }
    void Redo() override { Swap(); }

private:
    void Swap() {
        // The script is made again when an earlier change left it blank and detached it, so there
        // is an item to exchange with.
        const Ref<CEventScript> script = FindScript(m_object.Get(), m_document, true);
        // Only a script without a password takes the saved one; a script that is still attached
        // keeps the password it has now.
        if (script->GetPassword().IsEmpty() && !m_password.IsEmpty())
            script->SetPassword(m_password);
        // A script made again here starts from an item's defaults, the id by which its text names the owner among them.
        std::swap(script->GetItem(), m_saved);
        // The host still has the code of the contents just taken out. It is disconnected so that
        // those handlers stop answering events; the exchanged text is not loaded here.
        if (CEventScriptHost* host = CEventScriptHost::Find(*script))
            host->Disconnect();
        // Undoing an owner's first script brings the blank item back, and the owner is then left
        // with no script, as before the change. A later Redo makes one again above.
        if (IsBlank(script->GetItem().GetScriptText()))
            Detach(*script);
    }

    // Null for a document's script, just as `m_document` is null for an object's.
    CObjectRef m_object;
    CGrovDoc* m_document;
    CScriptItem m_saved;
    ScriptPassword m_password;
};

// The common start of each operation on a script: finds it, gets its owner's wrapper and renumbers
// it to the owner before anything reads or changes its text. Callers pass either an object or a
// document, the other null. Gives nothing when there is no script and `make` is false.
std::optional<ScriptTarget> Prepare(CDiagramObject* object, CGrovDoc* document, bool make) {
    ScriptTarget target{.object = object, .document = document};
    target.script = FindScript(object, document, make);
    if (!target.script)
        return std::nullopt;
    target.owner = GetScriptOwnerDispatch(*target.script);
    RenumberToOwner(*target.script);
    return target;
}

/// Loads the changed script at once, so that an error shows now; its report waits for the end of the change.
void LoadNow(const ScriptTarget& target) {
    // This may put the consent question to the person. When the answer is no, the new text stays
    // stored but is not run, and Apply then finds the script as it left it, disconnected.
    if (!MayRunDocumentScripts(target.Document()))
        return;
    // No failure may leave this function: Apply calls it inside an open undo block, and an
    // exception would skip the EndBlock and the modified flag. The change therefore stands even
    // when the script has an error.
    try {
        RunEventScript(*target.script, target.owner.Get(), 0);
    } catch (const COleException&) {
        ReportScriptError(*target.script);
    } catch (const CException& failure) {
        // A failure that isn't a COleException has no script position to go to, so it gets a plain
        // message box in place of the script error report.
        ShowMessage({.text = failure.what(), .icon = MessageIcon::Stop});
    } catch (...) {
    }
}

// A script without a host was never loaded and counts as not connected.
bool IsConnected(const CEventScript& script) {
    const CEventScriptHost* host = CEventScriptHost::Find(script);
    return host && host->IsConnected(const_cast<CEventScript&>(script).GetItem());
}

/// Puts the new contents in place as one undo step, loads them and detaches a script left blank.
bool Apply(const ScriptTarget& target, const CLSID& engine, const std::string& text) {
    CEventScript& script = *target.script;
    // The old code is disconnected before its text changes, so its handlers don't answer events
    // that arise during the change.
    if (CEventScriptHost* host = CEventScriptHost::Find(script))
        host->Disconnect();
    CUndoManager& history = target.Document().GetUndoManager();
    history.BeginBlock(target.Label());
    // Recorded before the item is written, because the action copies the item when it is made;
    // after the Set calls it would save the new contents as the old ones.
    history.Record<CScriptChangeAction>(target.object, target.document, script);
    CScriptItem& item = script.GetItem();
    // Without an engine the text is dropped as well, whatever the caller passed. The item is then
    // blank, and the script is detached below.
    if (engine == CLSID{}) {
        item.Set(CLSID{}, {}, std::nullopt);
    } else {
        // The item is set twice: BuildHandlerList reads the item, so the new text must be in it
        // first. The second call stores the same engine and text with the handlers found.
        item.Set(engine, text, std::nullopt);
        item.Set(engine, text, BuildHandlerList(item, target.owner.Get()));
        if (!IsBlank(text))
            LoadNow(target);
    }
    // The block closes only after loading, so what the loading script itself records in this
    // history belongs to the same undo step.
    history.EndBlock();
    target.Document().SetModifiedFlag();
    // Asked while the script is still attached, since the blank script may lose its owner just
    // below.
    const bool connected = IsConnected(script);
    if (IsBlank(item.GetScriptText()))
        Detach(script);
    return connected;
}

// `text` has two meanings: with `merge` it is code to work into the script, otherwise the message
// that the editor shows. `line` and `column` matter only to the editor.
bool Edit(ScriptTarget target, int line, int column, std::string_view text, bool merge) {
    CScriptItem& item = target.script->GetItem();
    // A script that has no engine yet starts as VBScript, both for merged code and as the editor's
    // first choice.
    const CLSID engine =
        item.GetEngine() == CLSID{} ? GetScriptEngineClass(ScriptLanguage::VBScript) : item.GetEngine();
    if (merge)
        return Apply(target, engine,
                     MergeScriptCode(item.GetScriptText(), text, LanguageOf(item), item.GetObjectName()));
    // A copy, so that the function being called is not destroyed if the installed editor is
    // replaced while the call is still running.
    const ScriptTextEditor editor = InstalledEditor();
    if (!editor)
        return false;
    const std::string name = target.object ? item.GetObjectName() : LoadResString(IDS_DOCUMENT_SCRIPT_EDITOR_TITLE);
    const std::optional<EditedScript> edited =
        editor({.title = target.object ? FormatResString(IDS_SCRIPT_EDITOR_TITLE, name.c_str()) : name,
                .objectName = item.GetObjectName(),
                .engine = engine,
                .text = item.GetScriptText(),
                .message = std::string{text},
                .line = line,
                .column = column});
    // Cancelling records nothing and leaves the script loaded or not as it was.
    if (!edited)
        return IsConnected(*target.script);
    // A document's script that comes back as it was records nothing.
    if (!target.object && edited->text == item.GetScriptText() && edited->engine == item.GetEngine())
        return false;
    // An object's script comes here even when its text is unchanged; it is then recorded and
    // loaded again.
    return Apply(target, edited->engine, edited->text);
}

bool Remove(ScriptTarget target, std::string_view event) {
    CScriptItem& item = target.script->GetItem();
    const std::optional<std::string> removed =
        RemoveEventProcedure(item.GetScriptText(), LanguageOf(item), item.GetObjectName(), event);
    // No such procedure: leaving here keeps the history and the modified flag untouched.
    if (!removed)
        return false;
    // Apply's answer tells whether the script is connected, not whether something was removed, so
    // it is not passed on. When only blanks remain, Apply detaches the script.
    Apply(target, item.GetEngine(), *removed);
    return true;
}

const ScriptPassword* DocumentPassword(const CGrovDoc& document) {
    return FindScriptPassword(document);
}

}  // namespace

// Keeps what was installed before, so scopes can nest: with A installed and then B, the end of B
// brings A back. They must end in the reverse order, or an earlier scope's functions return after
// that scope is gone.
ScopedScriptEditing::ScopedScriptEditing(ScriptTextEditor editor, ScriptPasswordEntry passwordEntry)
    : m_previousEditor(std::exchange(InstalledEditor(), std::move(editor))),
      m_previousEntry(std::exchange(InstalledPasswordEntry(), std::move(passwordEntry))) {}

ScopedScriptEditing::~ScopedScriptEditing() {
    InstalledEditor() = std::move(m_previousEditor);
    InstalledPasswordEntry() = std::move(m_previousEntry);
}

bool HasScriptEditor() {
    return static_cast<bool>(InstalledEditor());
}

std::optional<EditedScript> EditScriptInDialog(const ScriptEditRequest& request) {
    CScriptEditDlg dialog;
    dialog.title = request.title;
    // The dialog knows two choices, 1 for JScript and 0 for VBScript. An engine that is neither
    // shows as 0, and OK then returns it as VBScript.
    dialog.language = LanguageOfEngine(request.engine) == ScriptLanguage::JScript ? 1 : 0;
    dialog.text = request.text;
    dialog.message = request.message;
    dialog.line = request.line;
    dialog.column = request.column;
    if (dialog.DoModal() != IDOK)
        return std::nullopt;
    // The edit gives its lines with CR LF; a script written with LF alone keeps its form.
    std::string text = dialog.text;
    // An empty script has no form to keep, so new text retains the dialog's CR LF. A single line
    // without any break counts as the LF form.
    if (!request.text.empty() && request.text.find("\r\n") == std::string::npos) {
        std::string lines;
        for (std::size_t i = 0; i < text.size(); ++i) {
            // Drops a CR only where an LF follows: "a\r\nb" becomes "a\nb", while a CR standing
            // alone stays in the text.
            if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
                lines += text[i];
        }
        text = std::move(lines);
    }
    return EditedScript{GetScriptEngineClass(dialog.language == 1 ? ScriptLanguage::JScript : ScriptLanguage::VBScript),
                        std::move(text)};
}

// Cancel gives nothing, but OK on an empty field gives an empty string, which PromptScriptPassword
// counts as a try.
std::optional<std::string> AskScriptPasswordInDialog() {
    CScriptPasswordDlg dialog;
    if (dialog.DoModal() != IDOK)
        return std::nullopt;
    return dialog.entry;
}

bool PromptScriptPassword(const ScriptPassword* password, int tries) {
    // Decided before the entry is looked for, so an unprotected script passes also where no
    // password question is installed.
    if (!password || password->IsEmpty())
        return true;
    const ScriptPasswordEntry entry = InstalledPasswordEntry();
    if (!entry)
        return false;
    // A cancelled entry ends the loop at once; a wrong one uses up a try. With three tries, three
    // wrong entries show the message three times, the last time just before the refusal.
    for (int attempt = 0; attempt < tries; ++attempt) {
        const std::optional<std::string> given = entry();
        if (!given)
            return false;
        if (password->Matches(Trim(*given)))
            return true;
        ShowMessage({.text = LoadResString(IDS_SCRIPT_WRONG_PASSWORD), .id = IDS_SCRIPT_WRONG_PASSWORD});
    }
    return false;
}

bool CheckObjectScriptPassword(const CDiagramObject& object) {
    return PromptScriptPassword(FindScriptPassword(object));
}

bool CheckDocumentScriptPassword(const CGrovDoc& document) {
    return PromptScriptPassword(DocumentPassword(document));
}

// A chart has no password of its own here; its document's guards it.
bool CheckChartScriptPassword(const CChart& chart) {
    return CheckDocumentScriptPassword(chart.GetDocument());
}

bool CheckObjectScriptPassword(const CDiagramObject& object, std::string_view given) {
    const CEventScript* script = object.GetEventScript();
    // An empty password is left out, so it can't match an empty `given`. Whether an unprotected
    // script passes is decided by the check at the end.
    if (script && !script->GetPassword().IsEmpty() && script->GetPassword().Matches(given))
        return true;
    if (const CGrovDoc* document = object.GetDocument()) {
        const ScriptPassword* password = DocumentPassword(*document);
        if (password && password->Matches(given))
            return true;
    }
    return CheckObjectScriptPassword(object);
}

bool CheckDocumentScriptPassword(const CGrovDoc& document, std::string_view given) {
    const ScriptPassword* password = DocumentPassword(document);
    if (password && password->Matches(given))
        return true;
    // Reached also when the document has no password, or an empty one; this check then passes
    // without a question.
    return CheckDocumentScriptPassword(document);
}

bool EditObjectScript(CDiagramObject* object, int line, int column, std::string_view text, bool merge) {
    if (!object || !object->GetChart()) {
        ShowMessage({.text = LoadResString(IDS_SCRIPT_NOT_ON_CHART), .id = IDS_SCRIPT_NOT_ON_CHART});
        return false;
    }
    // Tested before Prepare, which would otherwise attach a new script to the object although
    // nothing could edit it. Merging needs no editor.
    if (!merge && !HasScriptEditor())
        return false;
    const std::optional<ScriptTarget> target = Prepare(object, nullptr, true);
    return target && Edit(*target, line, column, text, merge);
}

bool EditDocumentScript(CGrovDoc* document, int line, int column, std::string_view text, bool merge) {
    if (!document || (!merge && !HasScriptEditor()))
        return false;
    const std::optional<ScriptTarget> target = Prepare(nullptr, document, true);
    return target && Edit(*target, line, column, text, merge);
}

bool EditChartScript(CChart& chart, int line, int column, std::string_view text, bool merge) {
    return EditDocumentScript(&chart.GetDocument(), line, column, text, merge);
}

void LoadObjectEventScript(CDiagramObject& object) {
    if (!object.GetChart() || !object.GetEventScript())
        return;
    // Works on the script that is there and records no undo step, since the text doesn't change.
    if (const std::optional<ScriptTarget> target = Prepare(&object, nullptr, false))
        LoadNow(*target);
}

bool RemoveObjectEventScript(CDiagramObject* object, std::string_view event) {
    if (!object || !object->GetChart() || !object->GetEventScript())
        return false;
    const std::optional<ScriptTarget> target = Prepare(object, nullptr, false);
    return target && Remove(*target, event);
}

bool RemoveDocumentEventScript(CGrovDoc* document, std::string_view event) {
    if (!document || !document->GetSimulationData().GetEventScripts())
        return false;
    const std::optional<ScriptTarget> target = Prepare(nullptr, document, false);
    return target && Remove(*target, event);
}

std::string GetDocumentEventScript(CGrovDoc* document, std::string_view event, const std::string* password,
                                   bool skipCheck) {
    if (!document || !document->GetSimulationData().GetEventScripts())
        return {};
    // A missing password is tried as an empty one, and the person is asked if that doesn't match.
    // With `skipCheck` no password is looked at, so the caller answers for having the right to the
    // text.
    if (!skipCheck && !CheckDocumentScriptPassword(*document, password ? *password : std::string_view{}))
        return {};
    const std::optional<ScriptTarget> target = Prepare(nullptr, document, false);
    if (!target)
        return {};
    const CScriptItem& item = target->script->GetItem();
    const std::optional<ScriptProcedure> procedure =
        FindEventProcedure(item.GetScriptText(), LanguageOf(item), item.GetObjectName(), event);
    // The procedure lies from `begin` up to but not including `end`: with 10 and 52, the 42
    // characters from offset 10.
    return procedure ? item.GetScriptText().substr(procedure->begin, procedure->end - procedure->begin) : std::string{};
}

namespace {

/// The site with an error to report: the object's script's, else the document's, when it holds one.
struct ErrorSource {
    CScriptSite* site = nullptr;
    CDiagramObject* object = nullptr;
    const ScriptPassword* password = nullptr;
};

// An object whose script holds no error doesn't end the search; the document's script is tried
// next. The password returned belongs to the script that failed, so the dialog asks for the right
// one, and a null `object` marks the document's script.
ErrorSource FindErrorSource(CDiagramObject* object, CChart* chart) {
    if (object && object->GetEventScript()) {
        const CEventScriptHost* host = CEventScriptHost::Find(*object->GetEventScript());
        if (CScriptSite* site = host ? host->FindSite() : nullptr; site && site->GetError())
            return {site, object, FindScriptPassword(*object)};
    }
    if (chart) {
        if (CEventScript* script = chart->GetDocument().GetSimulationData().GetEventScripts()) {
            const CEventScriptHost* host = CEventScriptHost::Find(*script);
            if (CScriptSite* site = host ? host->FindSite() : nullptr; site && site->GetError())
                return {site, nullptr, FindScriptPassword(chart->GetDocument())};
        }
    }
    return {};
}

std::string DescribeError(const ScriptError& error, bool showLine) {
    std::string text = FormatResString(IDS_SCRIPT_ERROR_AT_LINE, static_cast<int>(error.line)) + error.description;
    if (showLine && !error.sourceLine.empty())
        text += "\r\n" + error.sourceLine;
    return text;
}

}  // namespace

// Only looks at the error and leaves it with the site, so it can be called again with the same
// answer.
std::optional<std::string> DescribeScriptErrorFor(CDiagramObject* object, CChart* chart) {
    const ErrorSource source = FindErrorSource(object, chart);
    if (!source.site)
        return std::nullopt;
    // A protected script's text is shown to nobody who has not given its password.
    const bool protectedText = source.password && !source.password->IsEmpty();
    return DescribeError(*source.site->GetError(), !protectedText);
}

void ShowScriptErrorDialog(CDiagramObject* object, CChart* chart) {
    const ErrorSource source = FindErrorSource(object, chart);
    const std::optional<std::string> message = DescribeScriptErrorFor(object, chart);
    if (!source.site || !message)
        return;
    // Taken only after the description was made, because DescribeScriptErrorFor reads the error
    // from the site. From here on the copy is used: editing loads the script again, and the site's
    // own state may change under the dialogs.
    const std::optional<ScriptError> error = source.site->TakeError();
    PaintWaitingWindows();
    CScriptErrorDlg dialog{*message};
    if (dialog.DoModal() != IDOK)
        return;
    // The report itself needs no password, but the editor shows the whole text, so a protected
    // script asks before it opens.
    if (!PromptScriptPassword(source.password))
        return;
    if (source.object)
        EditObjectScript(source.object, error->line, error->column, error->description, false);
    else if (chart)
        EditChartScript(*chart, error->line, error->column, error->description, false);
}

// Held behind a pointer so that the header needs only the name. The constructor and destructor of
// the owning class are defined below this type because unique_ptr needs it complete there.
struct ScopedEditorScripting::Parts {
    ScopedScriptConsentAsker asker{&AskScriptConsentInMessageBox};
    ScopedScriptEditing editing{&EditScriptInDialog, &AskScriptPasswordInDialog};
};

ScopedEditorScripting::ScopedEditorScripting() : m_parts(std::make_unique<Parts>()) {
    // The time that each call into a script has, from the settings.
    constexpr int kShortestMs = 100;
    // Ten minutes, 600000 ms. A stored 50 becomes 100 and a stored 700000 becomes 600000.
    constexpr int kLongestMs = 10 * 60 * 1000;
    if (const CWinApp* application = CWinApp::Get()) {
        const int stored =
            application->GetProfileInt("Settings", "ScriptTimeLimit", static_cast<int>(kDefaultScriptDeadlineMs));
        // Clamped while still signed: a stored -1 becomes 100, where casting first would have made
        // it a huge limit. Without an application object the deadline stays as it is.
        SetScriptDeadlineMs(static_cast<std::uint32_t>(std::clamp(stored, kShortestMs, kLongestMs)));
    }
    // The lambda captures nothing, so the reporter doesn't depend on this object's address.
    SetScriptErrorReporter([](CDiagramObject* object, CChart& chart) { ShowScriptErrorDialog(object, &chart); });
}

ScopedEditorScripting::~ScopedEditorScripting() {
    // Runs before `m_parts` is destroyed, so no error report arrives after the editor and the
    // password question are taken away.
    SetScriptErrorReporter({});
}

bool CScriptEditing::CanEditScripts() {
    return HasScriptEditor();
}

void CScriptEditing::EditObjectScript(CDiagramObject& object) {
    if (CheckObjectScriptPassword(object))
        ledgrove::EditObjectScript(&object, -1, -1, {}, false);
}

void CScriptEditing::EditChartScript(CChart& chart) {
    if (CheckChartScriptPassword(chart))
        ledgrove::EditChartScript(chart, -1, -1, {}, false);
}

}  // namespace ledgrove
