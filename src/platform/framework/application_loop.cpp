// The editor's side of the application: its templates, the message loop with pre-translation and idle updates, and the
// one message box through which every message and question goes.
#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "platform/base/exceptions.h"
#include "platform/base/paths/paths.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "platform/framework/application.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/document.h"
#include "platform/framework/frame.h"
#include "platform/framework/input_state.h"
#include "platform/framework/recent_file_list.h"
#include "platform/framework/tool_tips.h"
#include "platform/framework/view.h"

namespace ledgrove {
namespace {

/// The message that the system sends to make the caret blink; it does not end idle time.
constexpr UINT kCaretBlink = 0x0118;

/// A modeless dialog that the system makes (the find and replace dialogs) has no window object of ours, so nothing on
/// the walk up from the focus hands it its dialog keys (Tab, Escape, Enter, Alt with a letter); the system requires
/// that the message loop do so.
bool IsKeyOfObjectlessDialog(MSG& message) {
    if (message.message < WM_KEYFIRST || message.message > WM_KEYLAST || !message.hwnd)
        return false;
    const HWND root = ::GetAncestor(message.hwnd, GA_ROOT);
    if (!root || CWnd::FromHandle(root))
        return false;
    std::array<char, 8> name{};
    ::GetClassNameA(root, name.data(), static_cast<int>(name.size()));
    return std::string_view{name.data()} == "#32770" && ::IsDialogMessageA(root, &message);
}

}  // namespace

CDocTemplate& CWinApp::AddDocTemplate(std::unique_ptr<CDocTemplate> docTemplate) {
    return *m_templates.emplace_back(std::move(docTemplate));
}

std::vector<CDocTemplate*> CWinApp::GetDocTemplates() const {
    std::vector<CDocTemplate*> templates;
    for (const auto& docTemplate : m_templates)
        templates.push_back(docTemplate.get());
    return templates;
}

std::string FullPathOf(const std::string& path) {
    std::string full(MAX_PATH, '\0');
    const DWORD length = ::GetFullPathNameA(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0 || length >= full.size())
        return path;
    full.resize(length);
    return full;
}

void CWinApp::LoadRecentFileList(int size) {
    m_recentFiles = std::make_unique<CRecentFileList>(size);
    m_recentFiles->ReadList(*this);
}

void CWinApp::AddToRecentFileList(const std::string& path) {
    if (!m_recentFiles)
        return;
    m_recentFiles->Add(path);
    m_recentFiles->WriteList(*this);
}

void CWinApp::AddCommandTarget(CCmdTarget& target) {
    m_commandTargets.push_back(&target);
}

void CWinApp::RemoveCommandTarget(CCmdTarget& target) {
    std::erase(m_commandTargets, &target);
}

bool CWinApp::OnCmdMsg(const CommandMessage& message) {
    const UINT id = message.GetId();
    if (!m_recentFiles || id < kFirstRecentFileCommand ||
        id >= kFirstRecentFileCommand + static_cast<UINT>(m_recentFiles->GetSize())) {
        // The list is read afresh each time: a command may remove targets.
        for (std::size_t index = 0; index < m_commandTargets.size(); ++index) {
            if (m_commandTargets[index]->OnCmdMsg(message))
                return true;
        }
        return false;
    }
    const int index = static_cast<int>(id - kFirstRecentFileCommand);
    const std::string path = m_recentFiles->GetName(index);
    if (CCmdUI* update = message.GetUpdate()) {
        update->Enable(!path.empty());
        return true;
    }
    // A file that cannot be opened any more leaves the list.
    if (!path.empty() && !OpenDocumentFile(path)) {
        m_recentFiles->Remove(index);
        m_recentFiles->WriteList(*this);
    }
    return true;
}

CDocument* CWinApp::ActivateOpenDocument(const std::string& fullPath) const {
    for (const auto& docTemplate : m_templates) {
        for (CDocument* document : docTemplate->GetDocuments()) {
            if (document->GetPathName().empty() || !EqualsNoCase(document->GetPathName(), fullPath))
                continue;
            for (CView* view : document->GetViews()) {
                if (CFrameWnd* frame = view->GetParentFrame()) {
                    frame->ActivateFrame(SW_SHOW);
                    break;
                }
            }
            return document;
        }
    }
    return nullptr;
}

CDocument* CWinApp::NewDocumentFile(const std::string& path) {
    const std::string fullPath = FullPathOf(path);
    if (CDocument* open = ActivateOpenDocument(fullPath))
        return open;
    if (m_templates.empty())
        return nullptr;
    CDocument* document = m_templates.front()->OpenDocumentFile(std::nullopt);
    if (document)
        document->SetPathName(fullPath, false);
    return document;
}

CDocument* CWinApp::OpenDocumentFile(const std::string& path) {
    const std::string fullPath = FullPathOf(path);
    if (CDocument* open = ActivateOpenDocument(fullPath))
        return open;
    if (m_templates.empty())
        return nullptr;
    // The template whose extension the file has, or else the first.
    const std::string extension = ToLower(GetExtensionPart(fullPath));
    CDocTemplate* chosen = m_templates.front().get();
    for (const auto& docTemplate : m_templates) {
        const std::string filter = ToLower(docTemplate->GetDocString(CDocTemplate::DocString::FilterExtension));
        if (!extension.empty() && !filter.empty() && filter.find(extension) != std::string::npos) {
            chosen = docTemplate.get();
            break;
        }
    }
    return chosen->OpenDocumentFile(fullPath);
}

bool CWinApp::SaveAllModified() {
    return std::ranges::all_of(m_templates, [](const auto& docTemplate) { return docTemplate->SaveAllModified(); });
}

void CWinApp::CloseAllDocuments(bool endSession) {
    for (const auto& docTemplate : m_templates)
        docTemplate->CloseAllDocuments(endSession);
}

bool CWinApp::IsIdleMessage(const MSG& message) {
    if (message.message == WM_PAINT || message.message == kCaretBlink)
        return false;
    if (message.message == WM_MOUSEMOVE || message.message == WM_NCMOUSEMOVE) {
        // A move that does not move (the system repeats the last one) is no reason to update.
        const bool moved = message.message != m_lastMouseMove.message || message.pt.x != m_lastMouseMove.pt.x ||
                           message.pt.y != m_lastMouseMove.pt.y;
        m_lastMouseMove = message;
        return moved;
    }
    return true;
}

int CWinApp::Run() {
    ++m_runDepth;
    const ScopeExit left{[this] { OnRunLeft(); }};
    bool idle = true;
    long idleCount = 0;
    for (;;) {
        // A message that waits is taken as it is found: looking first and taking it after would ask the system twice.
        MSG message{};
        bool taken = false;
        while (idle || !m_idleTasks.empty()) {
            if (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
                taken = true;
                break;
            }
            if (!m_idleTasks.empty()) {
                RunIdleTasks();
                continue;
            }
            if (!OnIdle(idleCount++))
                idle = false;
        }
        for (;;) {
            if (!taken) {
                const BOOL got = ::GetMessageA(&message, nullptr, 0, 0);
                if (got == -1)
                    break;
                taken = got != 0 || message.message == WM_QUIT;
            }
            if (message.message == WM_QUIT) {
                m_exitCode = static_cast<int>(message.wParam);
                return m_exitCode;
            }
            HandleMessage(message);
            if (IsIdleMessage(message)) {
                idle = true;
                idleCount = 0;
            }
            taken = ::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE) != FALSE;
            if (!taken)
                break;
        }
    }
}

void CWinApp::RunIdleTasks() {
    if (!m_idleTasks.empty())
        m_updatedAfterKey = nullptr;
    for (const std::function<void()>& task : std::exchange(m_idleTasks, {}))
        task();
}

bool CWinApp::UpdateCommandsOnceKeyIsHandled(HWND frame, std::function<void()> update) {
    if (!m_handlingKey)
        return false;
    if (!m_updateAfterKey || m_frameToUpdateAfterKey != frame) {
        if (m_updateAfterKey)
            std::exchange(m_updateAfterKey, {})();
        m_updateAfterKey = std::move(update);
        m_frameToUpdateAfterKey = frame;
    }
    return true;
}

bool CWinApp::PumpMessage() {
    MSG message{};
    const BOOL got = ::GetMessageA(&message, nullptr, 0, 0);
    if (got == 0) {
        m_exitCode = static_cast<int>(message.wParam);
        ::PostQuitMessage(m_exitCode);
        return false;
    }
    if (got == -1)
        return true;
    HandleMessage(message);
    return true;
}

void CWinApp::HandleMessage(MSG& message) {
    m_pumped = message;
    const bool input = message.message != WM_PAINT && message.message != kCaretBlink;
    const bool key = message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST;
    if (input)
        m_updatedAfterKey = nullptr;
    {
        const ScopedValue<bool> handlingKey{m_handlingKey, key};
        const ScopedValue<int> depth{m_handlingDepth, m_handlingDepth + 1};
        if (!PreTranslateMessage(message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageA(&message);
        }
    }
    // What a loop inside the handler found up to date, the handler may have changed after.
    if (input)
        m_updatedAfterKey = nullptr;
    if (key && m_updateAfterKey) {
        const std::function<void()> update = std::exchange(m_updateAfterKey, {});
        const HWND frame = std::exchange(m_frameToUpdateAfterKey, nullptr);
        update();
        if (m_handlingDepth == 0)
            m_updatedAfterKey = frame;
    }
}

bool CWinApp::PumpPendingMessages() {
    MSG waiting{};
    while (::PeekMessageA(&waiting, nullptr, 0, 0, PM_NOREMOVE)) {
        // PumpMessage has posted the quit again for the loop that called this; pumping stops here.
        if (!PumpMessage())
            return false;
    }
    return true;
}

bool CWinApp::OnIdle(long count) {
    if (count == 0) {
        const HWND updated = std::exchange(m_updatedAfterKey, nullptr);
        if (auto* frame = dynamic_cast<CFrameWnd*>(m_mainWnd); frame && frame->IsWindow()) {
            // A key's own update came after everything that the key did, and only paints since.
            if (updated != frame->GetSafeHwnd())
                frame->OnIdleUpdateCmdUI();
        } else if (m_mainWnd && m_mainWnd->IsWindow())
            m_mainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0);
    }
    // Nothing is left for a later call: a loop that asked for more would look for messages once more in vain.
    return false;
}

bool CWinApp::PreTranslateMessage(MSG& message) {
    RelayQueuedToolTipMessage(message);
    NoteTakenMessage(message);
    if (IsKeyOfObjectlessDialog(message))
        return true;
    HWND stop = m_mainWnd ? m_mainWnd->GetSafeHwnd() : nullptr;
    for (HWND window = message.hwnd; window && ::IsWindow(window);) {
        HWND parent = ::GetParent(window);
        if (CWnd* object = CWnd::FromHandle(window); object && object->PreTranslateMessage(message))
            return true;
        if (window == stop)
            return false;
        window = parent;
    }
    // A window outside the main frame (a floating palette, a modeless dialog) still lets the frame translate its keys.
    if (CWnd* main = m_mainWnd; main && main->IsWindow() && message.hwnd && !::IsChild(stop, message.hwnd) &&
                                message.hwnd != stop && ::GetAncestor(message.hwnd, GA_ROOTOWNER) == stop)
        return main->PreTranslateMessage(message);
    return false;
}

int CWinApp::DoMessageBox(const std::string& prompt, UINT type, UINT helpId, const std::string& caption) {
    // The box belongs to the window the user works in: the main frame's last active pop-up, such as a dialog.
    HWND owner = m_mainWnd && m_mainWnd->IsWindow() ? ::GetLastActivePopup(m_mainWnd->GetSafeHwnd()) : nullptr;
    if (!owner || !::IsWindowEnabled(owner))
        owner = ::GetActiveWindow();
    if ((type & MB_ICONMASK) == 0) {
        const UINT buttons = type & MB_TYPEMASK;
        type |= buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? MB_ICONQUESTION : MB_ICONEXCLAMATION;
    }
    const ScopedValue<UINT> context{m_messageBoxHelpId, helpId};
    const std::string& title = caption.empty() ? m_appName : caption;
    return ::MessageBoxA(owner, prompt.c_str(), title.empty() ? nullptr : title.c_str(), type);
}

void CWinApp::EnableModeless(bool enable) {
    if (!enable) {
        if (m_modelessDisabled++ > 0)
            return;
        const HWND main = m_mainWnd ? m_mainWnd->GetSafeHwnd() : nullptr;
        struct Walk {
            HWND main;
            std::vector<HWND>& disabled;
        } walk{main, m_disabledModeless};
        ::EnumThreadWindows(
            ::GetCurrentThreadId(),
            [](HWND window, LPARAM context) CALLBACK -> BOOL {
                auto& [mainWindow, disabled] = *reinterpret_cast<Walk*>(context);
                if (window != mainWindow && ::IsWindowVisible(window) && ::IsWindowEnabled(window)) {
                    ::EnableWindow(window, FALSE);
                    disabled.push_back(window);
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&walk));
        return;
    }
    if (m_modelessDisabled == 0 || --m_modelessDisabled > 0)
        return;
    // A window destroyed meanwhile has no handle any more, or one that another window took: only ours come back.
    for (HWND window : std::exchange(m_disabledModeless, {})) {
        DWORD process = 0;
        if (::IsWindow(window) && ::GetWindowThreadProcessId(window, &process) == ::GetCurrentThreadId())
            ::EnableWindow(window, TRUE);
    }
}

void CWinApp::WinHelp(DWORD helpId, UINT command) {
    // The program's own help library answers through an override; the system's viewer is the fallback.
    HWND main = m_mainWnd ? m_mainWnd->GetSafeHwnd() : nullptr;
    const std::string helpFile = GetOwnFolder() + m_appName + ".hlp";
    ::WinHelpA(main, helpFile.c_str(), command, helpId);
}

int ShowMessageBox(const std::string& prompt, UINT type, UINT helpId, const std::string& caption) {
    if (CWinApp* application = CWinApp::Get())
        return application->DoMessageBox(prompt, type, helpId, caption);
    return ::MessageBoxA(::GetActiveWindow(), prompt.c_str(), caption.empty() ? nullptr : caption.c_str(), type);
}

int ShowMessageBox(UINT promptId, UINT type) {
    return ShowMessageBox(LoadResString(promptId), type, promptId);
}

void ReportCaughtException() noexcept {
    try {
        throw;
    } catch (const CUserException&) {
        // The user stopped the operation; nothing more needs saying.
    } catch (const std::bad_alloc&) {
        ShowMessageBox(prompt_ids::kOutOfMemory, MB_OK | MB_ICONSTOP);
    } catch (const CMemoryException&) {
        ShowMessageBox(prompt_ids::kOutOfMemory, MB_OK | MB_ICONSTOP);
    } catch (...) {
        ShowMessageBox(prompt_ids::kUnexpectedFailure, MB_OK | MB_ICONSTOP);
    }
}

}  // namespace ledgrove
