// Changing the event script of an object or a document: the whole text in the script editor, code merged in or one
// event's procedure removed by programs, each change one undo step; the password that guards a script; and the report
// of a script's error, from which the person goes to the place of the error.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/ports/script_edit_port.h"
#include "platform/base/system/win32.h"

namespace ledgrove {

class CChart;
class CDiagramObject;
class CGrovDoc;
class ScriptPassword;

/// What the script editor shows.
struct ScriptEditRequest {
    std::string title;
    std::string objectName;
    CLSID engine{};
    std::string text;
    /// An error to show, or nothing.
    std::string message;
    /// Counted from 1; -1 for none.
    int line = -1;
    int column = -1;
};

/// What the person made of it. An all-zero engine takes the script's language away.
struct EditedScript {
    CLSID engine{};
    std::string text;
};

/// The editor of a script's whole text: the editor's edit dialog, or another for a test. Nothing when cancelled.
using ScriptTextEditor = std::function<std::optional<EditedScript>(const ScriptEditRequest&)>;
/// One entry of a password; nothing when cancelled.
using ScriptPasswordEntry = std::function<std::optional<std::string>()>;

/// Installs the editor and the password question for as long as it lives; without them no script is edited in full
/// and every password check fails.
class ScopedScriptEditing {
public:
    ScopedScriptEditing(ScriptTextEditor editor, ScriptPasswordEntry passwordEntry);
    ~ScopedScriptEditing();
    ScopedScriptEditing(const ScopedScriptEditing&) = delete;
    ScopedScriptEditing& operator=(const ScopedScriptEditing&) = delete;

private:
    ScriptTextEditor m_previousEditor;
    ScriptPasswordEntry m_previousEntry;
};
[[nodiscard]] bool HasScriptEditor();

/// The editor's own dialogs: the plain edit dialog and the password dialog.
[[nodiscard]] std::optional<EditedScript> EditScriptInDialog(const ScriptEditRequest& request);
[[nodiscard]] std::optional<std::string> AskScriptPasswordInDialog();

// The script passwords. An empty password passes at once; otherwise up to three entries, each trimmed, a wrong one
// told to the person.
[[nodiscard]] bool PromptScriptPassword(const ScriptPassword* password, int tries = 3);
[[nodiscard]] bool CheckObjectScriptPassword(const CDiagramObject& object);
[[nodiscard]] bool CheckDocumentScriptPassword(const CGrovDoc& document);
[[nodiscard]] bool CheckChartScriptPassword(const CChart& chart);
/// For a program's password: the object's script's, then the document's; the person is asked when neither matches.
[[nodiscard]] bool CheckObjectScriptPassword(const CDiagramObject& object, std::string_view given);
[[nodiscard]] bool CheckDocumentScriptPassword(const CGrovDoc& document, std::string_view given);

/// Edits (`merge` false: the whole text in the editor, with `text` as its message) or merges `text` into the object's
/// script, as one undo step; the script is loaded at once. Answers whether it is connected afterwards.
bool EditObjectScript(CDiagramObject* object, int line, int column, std::string_view text, bool merge);
bool EditDocumentScript(CGrovDoc* document, int line, int column, std::string_view text, bool merge);
bool EditChartScript(CChart& chart, int line, int column, std::string_view text, bool merge);
/// Loads the object's script at once, where its document's scripts may run, so that its handlers are active from now on
/// and a fault in it is reported now.
void LoadObjectEventScript(CDiagramObject& object);
/// Removes the procedure of one event; true exactly when a procedure was removed.
bool RemoveObjectEventScript(CDiagramObject* object, std::string_view event);
bool RemoveDocumentEventScript(CGrovDoc* document, std::string_view event);
/// The text of one event's procedure of the document's script; empty without one, or when the password is refused.
[[nodiscard]] std::string GetDocumentEventScript(CGrovDoc* document, std::string_view event,
                                                 const std::string* password, bool skipCheck);

/// The text of the script error dialog for the site's error: the line, the description and, unless the script is
/// protected, the failing line. Nothing when the site holds no error.
[[nodiscard]] std::optional<std::string> DescribeScriptErrorFor(CDiagramObject* object, CChart* chart);
/// The report of a failed script: the object's script's error, else its document's; OK opens the editor at the place.
void ShowScriptErrorDialog(CDiagramObject* object, CChart* chart);

/// The editor's scripting: the person's consent, the error dialog, the editor and the password dialog.
class ScopedEditorScripting {
public:
    ScopedEditorScripting();
    ~ScopedEditorScripting();
    ScopedEditorScripting(const ScopedEditorScripting&) = delete;
    ScopedEditorScripting& operator=(const ScopedEditorScripting&) = delete;

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

/// The editor's commands on scripts: the password first, then the editor.
class CScriptEditing final : public ScriptEditPort {
public:
    bool CanEditScripts() override;
    void EditObjectScript(CDiagramObject& object) override;
    void EditChartScript(CChart& chart) override;
};

}  // namespace ledgrove
