// The application object of the dispatch model.
#include "automation/dispatch/application.h"

#include <algorithm>
#include <array>

#include "automation/dispatch/application_access.h"
#include "automation/dispatch/chart.h"
#include "automation/dispatch/class_factory.h"
#include "automation/dispatch/dispatch_dispatch.h"
#include "core/app/grov_app.h"
#include "core/app/preferences.h"
#include "core/diagramtypes/diagram_type.h"
#include "core/document/grov_doc.h"
#include "core/model/undo/transactions.h"
#include "core/ports/port.h"
#include "core/ports/user_port.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/frame.h"
#include "resources/dispatch_ids.h"

namespace ledgrove {
namespace {

constexpr int kVersionMajor = 8;
constexpr int kVersionMinor = 0;

/// The instances, the most recently made first.
std::vector<CAutoApp*>& Instances() {
    // Plain pointers without references: the constructor enters an instance, and OnFinalRelease or
    // the destructor must take it out before its memory goes.
    static std::vector<CAutoApp*> instances;
    return instances;
}

/// The library's own instance and the clients' one; neither holds a reference of its own but the own one's, which
/// ScopedAutoApp gives back.
CAutoApp*& OwnInstance() {
    static CAutoApp* instance = nullptr;
    return instance;
}

// Set by AcquireClientAutoApp and cleared by OnFinalRelease. It holds no reference, so that the
// instance ends with its last client.
CAutoApp*& ClientInstance() {
    static CAutoApp* instance = nullptr;
    return instance;
}

CWnd* MainWindow() {
    CWinApp* application = CWinApp::Get();
    return application ? application->GetMainWnd() : nullptr;
}

HWND MainHandle() {
    CWnd* window = MainWindow();
    return window ? window->GetSafeHwnd() : nullptr;
}

HWND MdiClient() {
    // The cast gives null both for a missing main window and for one that is not an MDI frame, so
    // callers test only the result.
    const auto* frame = dynamic_cast<CMDIFrameWnd*>(MainWindow());
    return frame ? frame->GetMDIClient() : nullptr;
}

RECT MainRect() {
    // Stays all zero without a main window, so every edge and extent then reads as 0.
    RECT rect{};
    if (HWND window = MainHandle())
        ::GetWindowRect(window, &rect);
    return rect;
}

enum class Edge { Left, Top, Right, Bottom, Width, Height };

std::int32_t GetEdge(const RECT& rect, Edge edge) {
    switch (edge) {
    case Edge::Left:
        return rect.left;
    case Edge::Top:
        return rect.top;
    case Edge::Right:
        return rect.right;
    case Edge::Bottom:
        return rect.bottom;
    case Edge::Width:
        return rect.right - rect.left;
    case Edge::Height:
        return rect.bottom - rect.top;
    }
    return 0;
}

/// Moves one edge or changes one extent of the main window, keeping the opposite edge.
void SetEdge(Edge edge, std::int32_t value) {
    HWND window = MainHandle();
    if (!window)
        return;
    RECT rect = MainRect();
    // With left at 100 and right at 500, a left of 600 or a width of -1 is refused, while a left
    // of 500 passes and leaves a width of 0.
    const bool inverts = (edge == Edge::Bottom && value < rect.top) || (edge == Edge::Top && value > rect.bottom) ||
                         (edge == Edge::Left && value > rect.right) || (edge == Edge::Right && value < rect.left) ||
                         ((edge == Edge::Width || edge == Edge::Height) && value < 0);
    // Setting the value that the window already has returns here, before the window state is
    // touched, so a maximised window stays maximised.
    if (inverts || value == GetEdge(rect, edge))
        return;
    WINDOWPLACEMENT placement{.length = sizeof(WINDOWPLACEMENT)};
    // Moving alone would not end the maximised or minimised state, so the window is shown normally
    // before it gets its new rectangle.
    if (::GetWindowPlacement(window, &placement) && placement.showCmd != SW_SHOWNORMAL)
        ::ShowWindow(window, SW_SHOWNORMAL);
    switch (edge) {
    case Edge::Left:
        rect.left = value;
        break;
    case Edge::Top:
        rect.top = value;
        break;
    case Edge::Right:
        rect.right = value;
        break;
    case Edge::Bottom:
        rect.bottom = value;
        break;
    case Edge::Width:
        // Width and height move the right and bottom edges, and the top left corner stays: left
        // 100 with a width of 300 puts right at 400.
        rect.right = rect.left + value;
        break;
    case Edge::Height:
        rect.bottom = rect.top + value;
        break;
    }
    ::MoveWindow(window, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}

void ShowMain(int command) {
    if (HWND window = MainHandle())
        ::ShowWindow(window, command);
}

void SendToMdiClient(UINT message) {
    if (HWND client = MdiClient())
        ::SendMessageA(client, message, 0, 0);
}

bool IsOfDiagramType(const CGrovDoc& document, const std::string& typeName) {
    const std::string name = GetDocumentTypeName(document);
    // A document without a type name matches nothing, not even an empty name asked for.
    return !name.empty() && EqualsNoCase(name, typeName);
}

CGrovDoc* CurrentDocument() {
    return GetGrovApp().GetCurrentDocument();
}

}  // namespace

const DispatchTable& CAutoApp::ClassDispatchTable() {
    return dispatch_tables::IAutoApp<CAutoApp>();
}

CAutoApp::CAutoApp(bool forClients) : m_forClients{forClients} {
    SetInterfaceIDs(&__uuidof(IAutoApp), &__uuidof(IAutoAppEvents));
    Instances().insert(Instances().begin(), this);
    // Only a client instance locks the server, and its destructor unlocks it. The library's own
    // instance takes no lock, as it would hold it for as long as the library keeps its reference.
    if (m_forClients)
        LockAutoAppServer();
}

CAutoApp::~CAutoApp() {
    // Usually OnFinalRelease has already removed the entry, and erasing again finds nothing; this
    // covers an instance destroyed without a final release.
    std::erase(Instances(), this);
    if (m_forClients)
        UnlockAutoAppServer();
}

// Forgets the instance everywhere before the base class finishes the release, since the object may
// be gone afterwards. With the pointers cleared, the next GetAutoApp or AcquireClientAutoApp makes
// a new instance instead of using a dead one.
void CAutoApp::OnFinalRelease() {
    std::erase(Instances(), this);
    if (OwnInstance() == this)
        OwnInstance() = nullptr;
    if (ClientInstance() == this)
        ClientInstance() = nullptr;
    CEventSource::OnFinalRelease();
}

ComPtr<IDispatch> CAutoApp::GetApplication() const {
    // A client instance also answers with the library's own instance, not with itself.
    return GetAutoAppDispatch();
}

std::string CAutoApp::GetFullName() const {
    std::array<char, MAX_PATH> path{};
    const DWORD length = ::GetModuleFileNameA(GetOwnModule(), path.data(), MAX_PATH);
    // When the call fails the length is 0 and the path is empty, which makes GetPath empty too.
    return {path.data(), std::min<DWORD>(length, MAX_PATH)};
}

std::string CAutoApp::GetPath() const {
    const std::string full = GetFullName();
    const std::size_t slash = full.rfind('\\');
    // "C:\Tools\a.dll" gives "C:\Tools"; a name without a backslash gives an empty text.
    return slash == std::string::npos ? std::string{} : full.substr(0, slash);
}

std::string CAutoApp::GetName() const {
    return LoadResString(IDS_PROGRAM_NAME);
}

std::string CAutoApp::GetOperatingSystem() const {
    OSVERSIONINFOA version{.dwOSVersionInfoSize = sizeof(OSVERSIONINFOA)};
    // After a failure the zeroed platform id matches neither Windows family, so the text is the
    // one for other systems, with version 0.0. On newer systems the numbers depend on what the
    // program's manifest declares and can be lower than the real version.
    if (!::GetVersionExA(&version))
        version = {};
    const ResourceId pattern = version.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS ? IDS_SYSTEM_WINDOWS
                               : version.dwPlatformId == VER_PLATFORM_WIN32_NT    ? IDS_SYSTEM_WINDOWS_NT
                                                                                  : IDS_SYSTEM_OTHER;
    return FormatResString(pattern, static_cast<int>(version.dwMajorVersion), static_cast<int>(version.dwMinorVersion));
}

std::string CAutoApp::GetVersion() const {
    return std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor);
}

std::int16_t CAutoApp::GetLogicalUnitsPerInch() const {
    return static_cast<std::int16_t>(kUnitsPerInch);
}

std::string CAutoApp::GetDefaultFilePath() const {
    // The full qualification is needed because the class has a GetPreferences of its own, which
    // returns an automation object and hides the program's function here.
    return ::ledgrove::GetPreferences().lastChartDir;
}

void CAutoApp::SetDefaultFilePath(const std::string& folder) {
    CPreferences& preferences = ::ledgrove::GetPreferences();
    preferences.lastChartDir = folder;
    // Saved at once, so the folder does not wait for a later save of the preferences.
    preferences.Save();
}

std::int32_t CAutoApp::GetBottom() const {
    return GetEdge(MainRect(), Edge::Bottom);
}

void CAutoApp::SetBottom(std::int32_t value) {
    SetEdge(Edge::Bottom, value);
}

std::int32_t CAutoApp::GetHeight() const {
    return GetEdge(MainRect(), Edge::Height);
}

void CAutoApp::SetHeight(std::int32_t value) {
    SetEdge(Edge::Height, value);
}

std::int32_t CAutoApp::GetLeft() const {
    return GetEdge(MainRect(), Edge::Left);
}

void CAutoApp::SetLeft(std::int32_t value) {
    SetEdge(Edge::Left, value);
}

std::int32_t CAutoApp::GetRight() const {
    return GetEdge(MainRect(), Edge::Right);
}

void CAutoApp::SetRight(std::int32_t value) {
    SetEdge(Edge::Right, value);
}

std::int32_t CAutoApp::GetTop() const {
    return GetEdge(MainRect(), Edge::Top);
}

void CAutoApp::SetTop(std::int32_t value) {
    SetEdge(Edge::Top, value);
}

std::int32_t CAutoApp::GetWidth() const {
    return GetEdge(MainRect(), Edge::Width);
}

void CAutoApp::SetWidth(std::int32_t value) {
    SetEdge(Edge::Width, value);
}

std::string CAutoApp::GetCaption() const {
    CWnd* window = MainWindow();
    return window ? window->GetWindowText() : std::string{};
}

void CAutoApp::SetCaption(const std::string& text) {
    if (text.empty())
        return;
    // Only a frame window has a title to set besides its window text; another kind of main window
    // skips this step and still gets the text below.
    if (auto* frame = dynamic_cast<CFrameWnd*>(MainWindow()))
        frame->SetTitle(text);
    if (CWnd* window = MainWindow())
        window->SetWindowText(text);
    if (CWinApp* application = CWinApp::Get())
        application->SetAppName(text);
}

bool CAutoApp::GetVisible() const {
    HWND window = MainHandle();
    return window && ::IsWindowVisible(window);
}

void CAutoApp::SetVisible(bool visible) {
    if (visible) {
        // Showing the program passes control to the user, even when there is no window to show;
        // hiding it does not take that back.
        SetAutoAppUserControl();
        HWND window = MainHandle();
        // A maximised window is shown with the maximising command so that it keeps its state.
        ShowMain(window && ::IsZoomed(window) ? SW_SHOWMAXIMIZED : SW_SHOW);
    } else {
        ShowMain(SW_HIDE);
    }
}

std::int32_t CAutoApp::GetWindowHandle() const {
    // Window handles carry 32 significant bits in 64-bit programs too, so the shortening loses
    // nothing. Without a main window the result is 0.
    return HandleToLong(MainHandle());
}

void CAutoApp::Activate() {
    // Goes through SetVisible because a hidden window has to be shown first, so activating also
    // gives the user control.
    SetVisible(true);
    if (HWND window = MainHandle())
        ::SetForegroundWindow(window);
}

void CAutoApp::Maximize() {
    ShowMain(SW_SHOWMAXIMIZED);
}

void CAutoApp::Minimize() {
    ShowMain(SW_SHOWMINIMIZED);
}

void CAutoApp::Restore() {
    ShowMain(SW_RESTORE);
}

void CAutoApp::ArrangeIcons() {
    SendToMdiClient(WM_MDIICONARRANGE);
}

void CAutoApp::CascadeCharts() {
    SendToMdiClient(WM_MDICASCADE);
}

void CAutoApp::TileCharts() {
    SendToMdiClient(WM_MDITILE);
}

void CAutoApp::ChartTypeShutDown(const std::string& typeName, const std::string& displayName) {
    // A list taken before the question. Saving and closing can change which documents are open, so
    // the loop below checks each entry again.
    const std::vector<CGrovDoc*> documents = GetGrovApp().GetOpenDocuments();
    if (std::ranges::none_of(documents, [&](CGrovDoc* document) { return IsOfDiagramType(*document, typeName); }))
        return;
    const UserMessage question{.text = FormatResString(IDS_CLOSE_TYPE_DOCUMENTS, typeName, displayName, displayName),
                               .id = IDS_CLOSE_TYPE_DOCUMENTS,
                               .icon = MessageIcon::Question,
                               .buttons = MessageButtons::YesNo};
    // Any answer but Yes leaves every document open.
    if (Port<UserPort>::Get().Show(question) != Answer::Yes)
        return;
    for (CGrovDoc* document : documents) {
        // A document closed by an earlier one's closing is no longer open.
        const std::vector<CGrovDoc*> open = GetGrovApp().GetOpenDocuments();
        // The search must come first: it compares only the pointer, while the type check reads the
        // document, which may already be destroyed.
        if (std::ranges::find(open, document) == open.end() || !IsOfDiagramType(*document, typeName))
            continue;
        // A cancelled save spares this document only; the loop goes on with the next.
        if (!document->SaveModified())
            continue;
        if (CDocTemplate* owner = document->GetDocTemplate())
            owner->CloseDocument(*document);
    }
}

bool CAutoApp::GetUndoAvailable() const {
    CGrovDoc* document = CurrentDocument();
    return document && document->GetUndoManager().CanUndo();
}

bool CAutoApp::Undo() {
    CGrovDoc* document = CurrentDocument();
    // Without a document or a step to undo, UndoLastEdit is not called and the answer is false.
    return document && document->GetUndoManager().CanUndo() && UndoLastEdit(*document);
}

void CAutoApp::CloseAll() {
    CWinApp* application = CWinApp::Get();
    if (!application)
        return;
    // Deferred because the calling script may still be working with the documents that this
    // closes.
    application->PostDeferredCall([] {
        CWinApp* running = CWinApp::Get();
        // The application is fetched again, as it may be gone by the time this runs. One cancelled
        // save prevents all the closing.
        if (running && running->SaveAllModified())
            running->CloseAllDocuments(false);
    });
}

void CAutoApp::Quit() {
    CWinApp* application = CWinApp::Get();
    if (!application)
        return;
    application->PostDeferredCall([] {
        // The main window asks to save and closes the documents as when the person closes it.
        if (HWND window = MainHandle())
            ::SendMessageA(window, WM_CLOSE, 0, 0);
    });
}

CAutoApp& GetAutoApp() {
    if (!OwnInstance()) {
        // The library keeps its own reference, which ScopedAutoApp gives back.
        OwnInstance() = MakeRef<CAutoApp>(false).Detach();
    }
    // The reference is good only while the library keeps the instance; a caller that needs it
    // longer takes a counted one from GetAutoAppDispatch.
    return *OwnInstance();
}

ComPtr<IDispatch> GetAutoAppDispatch() {
    return GetAutoApp().Share();
}

ComPtr<IDispatch> AcquireClientAutoApp() {
    if (CAutoApp* instance = ClientInstance())
        return instance->Share();
    const Ref<CAutoApp> instance = MakeRef<CAutoApp>(true);
    ClientInstance() = instance.Get();
    // The caller's reference is taken while the local one still holds the object. When the local
    // one ends, only clients keep the instance alive.
    return instance->Share();
}

std::vector<CAutoApp*> GetAutoAppInstances() {
    // Returns a copy, so a caller's loop is not upset when instances come or go; the pointers in
    // it carry no references.
    return Instances();
}

ScopedAutoApp::ScopedAutoApp() {
    // Only names the function to ask; the instance itself is made at the first request.
    SetApplicationDispatchSource(&GetAutoAppDispatch);
}

ScopedAutoApp::~ScopedAutoApp() {
    // The source goes first, so that a request for "Application" during the release cannot reach
    // the instance through it.
    SetApplicationDispatchSource(nullptr);
    // Reads the pointer directly, since GetAutoApp would make an instance just to release it.
    if (CAutoApp* instance = OwnInstance())
        instance->Release();
}

}  // namespace ledgrove
