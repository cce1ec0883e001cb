// The base of the one application object: its open documents and its profile.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/system/registry.h"
#include "platform/framework/command_target.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

class CDocTemplate;
class CDocument;
class CRecentFileList;
class CWnd;

class CWinApp : public CCmdTarget, NonCopyable {
public:
    /// Every document that exists, oldest first.
    static const std::vector<CDocument*>& GetDocuments();

    /// The profile lies in the user's registry below Software\registryKey\profileName. Without a registry key it is
    /// the file `profileName`.
    CWinApp(std::string registryKey, std::string profileName);
    ~CWinApp() override;

    std::int32_t GetProfileInt(const std::string& section, const std::string& name, std::int32_t fallback) const;
    std::string GetProfileString(const std::string& section, const std::string& name,
                                 const std::string& fallback = {}) const;
    /// Two numbers stored as "x,y". A missing one keeps its fallback.
    Point GetProfilePair(const std::string& section, const std::string& name, Point fallback = {}) const;

    bool WriteProfileInt(const std::string& section, const std::string& name, std::int32_t value) const;
    bool WriteProfileString(const std::string& section, const std::string& name, const std::string& value) const;
    bool WriteProfilePair(const std::string& section, const std::string& name, Point value) const;
    /// The registry key of a section below HKEY_CURRENT_USER; empty for a profile in a file.
    std::string GetProfileSectionKey(const std::string& section) const {
        return m_registryKey.empty() ? std::string{} : SectionPath(section);
    }
    /// A block of bytes; in a profile file it is kept as hexadecimal digits. Nothing when there is none.
    std::optional<Bytes> GetProfileBinary(const std::string& section, const std::string& name) const;
    bool WriteProfileBinary(const std::string& section, const std::string& name, ByteSpan value) const;

    // The editor's side: templates, the main window and the message loop. A program without windows uses none of it.

    /// The one application object of the process, once it is constructed.
    static CWinApp* Get();

    /// The application owns its templates; they are asked in order to open files.
    CDocTemplate& AddDocTemplate(std::unique_ptr<CDocTemplate> docTemplate);
    std::vector<CDocTemplate*> GetDocTemplates() const;
    /// Opens the file through the first template, or activates the frame of the document that has it open already.
    virtual CDocument* OpenDocumentFile(const std::string& path);
    /// A new document of the first template that is saved under the path, or the frame of the document that has the
    /// path already brought to the front. Nothing is read from or written to the path.
    CDocument* NewDocumentFile(const std::string& path);
    /// Makes the list of recent files with `size` entries and reads it from the profile.
    void LoadRecentFileList(int size = 4);
    /// Null until LoadRecentFileList has made it.
    CRecentFileList* GetRecentFileList() const { return m_recentFiles.get(); }
    /// Puts the path first in the list of recent files and writes the list to the profile; nothing without a list.
    virtual void AddToRecentFileList(const std::string& path);
    /// The commands of the recent files' entries in the File menu: each opens its file, and is enabled while it has
    /// one. An override that handles commands of its own offers the others to this one.
    bool OnCmdMsg(const CommandMessage& message) override;
    /// A target that is offered every command that reaches the application, after the recent files, until it is
    /// removed. The application does not own it.
    void AddCommandTarget(CCmdTarget& target);
    void RemoveCommandTarget(CCmdTarget& target);

    /// Asks every modified document of every template to save; false when the user cancelled.
    bool SaveAllModified();
    void CloseAllDocuments(bool endSession);

    /// Null before the main frame exists and after it is destroyed.
    CWnd* GetMainWnd() const { return m_mainWnd; }
    void SetMainWnd(CWnd* window) { m_mainWnd = window; }

    /// The caption of the program's message boxes; by default the first part of the profile's name.
    const std::string& GetAppName() const { return m_appName; }
    void SetAppName(std::string name) { m_appName = std::move(name); }
    /// The help id of the message box shown now, for context help; 0 when none is shown or it has none.
    UINT GetMessageBoxHelpId() const { return m_messageBoxHelpId; }
    /// The modeless windows (every enabled, visible top-level window of the thread but the main window) are disabled
    /// while a modal window of someone else's is up, such as a script's message box, and enabled again after it.
    /// Calls nest: the windows come back with the last enable, those destroyed meanwhile forgotten.
    void EnableModeless(bool enable);
    [[nodiscard]] bool IsModelessEnabled() const { return m_modelessDisabled == 0; }
    /// The exit code of the WM_QUIT that ended the last loop.
    int GetExitCode() const { return m_exitCode; }

    /// Runs the message loop until WM_QUIT and answers its exit code. Idle time goes to `OnIdle` until it answers
    /// false.
    virtual int Run();
    /// Gets, pre-translates and dispatches one message; false on WM_QUIT, which is posted again for the caller's loop.
    virtual bool PumpMessage();
    /// Pre-translates and dispatches a message taken from the queue, as the loops do.
    void HandleMessage(MSG& message);
    /// Whether a message that one of the loops above took from the queue is being handled now.
    [[nodiscard]] bool IsHandlingMessage() const { return m_handlingDepth > 0; }
    /// Dispatches the messages waiting now without blocking; false when WM_QUIT came, which is posted again.
    bool PumpPendingMessages();
    /// Runs `task` from the outermost loop of `Run` once no message waits: outside every window's handler and every
    /// modal loop, so that what it shows cannot close a window or a document under a caller. Tasks run in their order.
    void RunWhenIdle(std::function<void()> task) { m_idleTasks.push_back(std::move(task)); }
    /// Runs the tasks that wait now; those that they ask for wait for the next call.
    void RunIdleTasks();
    [[nodiscard]] bool HasIdleTasks() const { return !m_idleTasks.empty(); }
    /// While a loop hands over a key (`HandleMessage`), what would bring the commands of the main frame `frame` up to
    /// date at once may wait until the key is handled: its edit, the caret and the selection are whole then. `update`
    /// then runs once for the key, however often it is asked for, and the idle update that would follow the key is
    /// left out, unless another message than a paint is handled or an idle task runs first. Answers whether `update`
    /// waits; at any other time it is the caller's to run.
    bool UpdateCommandsOnceKeyIsHandled(HWND frame, std::function<void()> update);
    /// Runs `call` once the operation in progress is over, after the calls posted before it: when the loop of `Run`
    /// falls idle, or, while no such loop runs (a host's own loop, a test), from a message posted to this thread. A
    /// call that throws is reported to the user; the next call still runs. Calls that wait when the application
    /// ends are dropped.
    void PostDeferredCall(std::function<void()> call);
    /// Runs the deferred calls that wait now; those that they post wait for the next time.
    void RunDeferredCalls();
    /// `count` is 0 on the first call after a message; answers whether more idle work waits. By default updates the
    /// main frame's bars and commands.
    virtual bool OnIdle(long count);
    /// Offers the message to the windows from its target up to the main frame; true when one handled it.
    virtual bool PreTranslateMessage(MSG& message);

    /// The message box of the program; every message and question ends here. Answers the button pressed. An empty
    /// caption is the program's name.
    virtual int DoMessageBox(const std::string& prompt, UINT type, UINT helpId, const std::string& caption = {});
    /// Shows help for a context: the id with its help base (dialog.h, help_ids).
    virtual void WinHelp(DWORD helpId, UINT command);
    /// F1 in a dialog: help for the control that the request names, within the dialog's help id (no base added).
    virtual void HelpInfo(DWORD helpId, const HELPINFO& request) {
        WinHelp(request.dwContextId != 0 ? request.dwContextId : helpId, HELP_CONTEXTPOPUP);
    }

protected:
    /// Null once that document has been destroyed.
    static CDocument*& CurrentDocument();

private:
    friend class CDocument;
    static void AddDocument(CDocument& document);
    static void RemoveDocument(CDocument& document);

    std::string SectionPath(const std::string& section) const;
    /// The open document of the full path, its first frame brought to the front.
    CDocument* ActivateOpenDocument(const std::string& fullPath) const;
    /// Asks for a run of the deferred calls: from the idle time of `Run`, or from a posted message.
    void ScheduleDeferredCalls();
    /// The loop of `Run` has ended: deferred calls that waited for its idle time wait for a message instead.
    void OnRunLeft();

    std::string m_registryKey;
    std::string m_profileName;
    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
    std::unique_ptr<CRecentFileList> m_recentFiles;
    std::vector<CCmdTarget*> m_commandTargets;
    CWnd* m_mainWnd = nullptr;
    std::string m_appName;
    UINT m_messageBoxHelpId = 0;
    int m_exitCode = 0;
    /// How many callers have disabled the modeless windows, and the windows that the first of them disabled.
    int m_modelessDisabled = 0;
    std::vector<HWND> m_disabledModeless;
    std::vector<std::function<void()>> m_idleTasks;
    std::vector<std::function<void()>> m_deferredCalls;
    /// Whether a run of the deferred calls has been asked for and not begun.
    bool m_deferredRunAsked = false;
    /// How deep in the loops of `Run` the thread is.
    int m_runDepth = 0;
    /// The hidden window that runs the deferred calls from a posted message; made on first need.
    std::unique_ptr<CWnd> m_deferredCallWindow;
    /// Whether the message that a loop hands over now is a key, the update that waits for it and the frame whose
    /// commands it brings up to date; and the frame whose commands are up to date since the last key was handled.
    bool m_handlingKey = false;
    /// How many messages the loops are handing over now, one inside the handler of another.
    int m_handlingDepth = 0;
    std::function<void()> m_updateAfterKey;
    HWND m_frameToUpdateAfterKey = nullptr;
    HWND m_updatedAfterKey = nullptr;
    /// The message that PumpMessage handled last, and the last mouse move: they decide when idle time begins again.
    MSG m_pumped{};
    MSG m_lastMouseMove{};
    bool IsIdleMessage(const MSG& message);
    static CWinApp*& Instance();
};

/// The framework's prompts in the resource library.
namespace prompt_ids {
constexpr UINT kUnexpectedFailure = 61704;
constexpr UINT kOutOfMemory = 61708;
}  // namespace prompt_ids

/// The path made absolute, as the file system would resolve it now; the path itself when it cannot be.
std::string FullPathOf(const std::string& path);

/// Shows a message box through the application's DoMessageBox, or the system's box when there is no application.
/// An empty caption is the program's name.
int ShowMessageBox(const std::string& prompt, UINT type = MB_OK, UINT helpId = 0, const std::string& caption = {});
/// The same, with a string of the resource library as its prompt and help id.
int ShowMessageBox(UINT promptId, UINT type = MB_OK);

/// Tells the user of the exception being handled, through ShowMessageBox; a CUserException (the user stopped) says
/// nothing. Call it inside a catch block: window procedures and dialog procedures end every exception here.
void ReportCaughtException() noexcept;

}  // namespace ledgrove
