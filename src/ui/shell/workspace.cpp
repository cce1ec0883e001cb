// Workspace files: writing them, reading the three generations, and bringing a document's windows back.
#include "ui/shell/workspace.h"

#include <shlwapi.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "core/app/file_types.h"
#include "core/app/messages.h"
#include "core/document/components/doc_component.h"
#include "core/document/components/doc_components.h"
#include "core/document/grov_doc.h"
#include "core/document/windows/window_layout.h"
#include "core/model/chart/chart.h"
#include "platform/base/com/com_ptr.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/atomic_file.h"
#include "platform/base/io/record_archive.h"
#include "platform/base/paths/paths.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "platform/framework/application.h"
#include "platform/framework/busy_cursor.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/frame.h"
#include "resources/doc_windows_ids.h"
#include "ui/documents/file_save_dialog.h"
#include "ui/extensions/custom_view.h"
#include "ui/palettes/palette_host.h"
#include "ui/shell/child_frames.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/saved_layout.h"
#include "ui/splitter/view_splitters.h"
#include "ui/view/diagram_view_port.h"
#include "ui/view/scroll_view.h"

namespace ledgrove {
namespace {

using namespace workspace_records;

// Saves the open documents and their windows as a workspace file, and opens such a file again in
// any of its known forms. Writing first saves changed documents, then stores the main window's
// placement and one record for each named document, the current one last. Reading tells the form
// from the first bytes and opens each listed document through one helper that passes over those
// already open. Format errors are thrown as archive exceptions, and the two functions that take a
// path turn them into a message and a false answer. While a workspace is read, a flag keeps
// documents from restoring their own saved windows.
constexpr std::size_t kPlacementSize = sizeof(WINDOWPLACEMENT);
// The records hold the structure's raw bytes, so its size is part of the file format: 12 bytes of
// numbers, two points of 8 and a rectangle of 16 make 44.
static_assert(kPlacementSize == 44);

/// While a workspace is read, it lays out the windows of the documents it opens, not their own saved layouts.
bool g_readingWorkspace = false;

CMainFrame* MainFrame() {
    return GetMainFrame();
}

WINDOWPLACEMENT ReadPlacement(CArchiveEx& ar) {
    WINDOWPLACEMENT placement{};
    ar.ReadInto({reinterpret_cast<std::uint8_t*>(&placement), kPlacementSize});
    // SetWindowPlacement needs the right length, so the one from the file is not relied on.
    placement.length = kPlacementSize;
    return placement;
}

void ApplyPlacement(HWND window, const WINDOWPLACEMENT& placement) {
    if (window)
        ::SetWindowPlacement(window, &placement);
}

bool FileExists(const std::string& path) {
    WIN32_FIND_DATAA found{};
    const HANDLE search = ::FindFirstFileA(path.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    ::FindClose(search);
    return true;
}

CDocTemplate* DocumentTemplate() {
    CWinApp* application = CWinApp::Get();
    if (!application)
        return nullptr;
    // The first registered template opens every listed document.
    const std::vector<CDocTemplate*> templates = application->GetDocTemplates();
    return templates.empty() ? nullptr : templates.front();
}

// Goes by the document's address in the application's list, not by its path.
bool IsOpen(const CDocument& document) {
    return std::ranges::find(CWinApp::GetDocuments(), &document) != CWinApp::GetDocuments().end();
}

/// Opens a document that is not open yet; null when it is open already or cannot be opened. A document that fails to
/// open is closed again by its template.
CGrovDoc* OpenListedDocument(const std::string& path) {
    // Paths are compared without regard to case, as Windows treats them. The null answer also
    // keeps the caller from laying out the windows of a document that the user already has open.
    for (CDocument* document : CWinApp::GetDocuments()) {
        if (EqualsNoCase(document->GetPathName(), path))
            return nullptr;
    }
    CDocTemplate* docTemplate = DocumentTemplate();
    if (!docTemplate || !FileExists(path))
        return nullptr;
    auto* document = dynamic_cast<CGrovDoc*>(docTemplate->OpenDocumentFile(path));
    if (!document || !IsOpen(*document))
        return nullptr;
    // A document that a workspace opens hears it, with the application, its pages and its objects; one that opens by
    // itself does not.
    document->FireOpenEvents();
    return document;
}

/// The palettes that the document was saved with.
void OpenDocumentPalettes(CGrovDoc& document) {
    CMainFrame* frame = MainFrame();
    CShapePaletteHost* host = frame ? frame->GetPaletteHost() : nullptr;
    if (!host)
        return;
    // A copy of the list, so the loop holds even if opening a palette changes what the document
    // keeps.
    const std::vector<PaletteName> palettes = document.GetPalettes();
    for (const PaletteName& palette : palettes)
        host->OpenShapePalette(palette.subject, palette.collection, nullptr, true, &document);
}

CMDIChildWnd* ActiveChild() {
    CMainFrame* frame = MainFrame();
    return frame ? frame->MDIGetActive() : nullptr;
}

/// A further window on what the record shows; null when it cannot be made.
CMDIChildWnd* OpenFrameFor(CGrovDoc& document, const WindowRecord& record) {
    if (const auto* diagram = std::get_if<DiagramFrame>(&record.frame)) {
        // A chart that the document no longer has gives way to its first one, so the record still
        // gets a window; a document without charts gets none.
        CChart* chart = document.GetChartById(diagram->chartId);
        if (!chart && document.GetChartCount() > 0)
            chart = &document.GetChart(0);
        // The new window is found as the active MDI child, so nothing may activate another window
        // between the two calls.
        return chart && OpenChartFrame(*chart) ? ActiveChild() : nullptr;
    }
    // Of the component frames, those that target a component can be opened again here; other
    // targets answer null.
    const auto* component = std::get_if<ComponentFrame>(&record.frame);
    if (!component || component->target != ComponentFrame::Target::Component)
        return nullptr;
    for (const auto& item : document.GetComponents().GetAll()) {
        if (item->GetNumber() != static_cast<std::int32_t>(component->targetId))
            continue;
        CCustomView* view =
            OpenComponentView(document, component->viewClass, ComPtr<IUnknown>{item->GetComponentObject()});
        if (!view)
            return nullptr;
        // The view's state is handed back when its object implements IComponentView and the record
        // holds some; otherwise the view stays as it was opened.
        if (const auto object = QueryAs<IComponentView>(view->GetViewObject().Get());
            object && !component->viewState.empty()) {
            // SHCreateMemStream copies the bytes and returns a reference that the caller owns,
            // hence Adopt; it answers null when it fails.
            const ComPtr<IStream> stream = ComPtr<IStream>::Adopt(
                ::SHCreateMemStream(component->viewState.data(), static_cast<UINT>(component->viewState.size())));
            if (stream)
                object->LoadViewState(stream.Get());
        }
        return dynamic_cast<CMDIChildWnd*>(view->GetParentFrame());
    }
    return nullptr;
}

// Pairs the records with windows by index: windows that the document already has take the first
// records, and each further record opens its own. With one window and three records, record 0
// takes that window and records 1 and 2 open new ones.
void RestoreFrames(CGrovDoc& document, const CWindowLayout& layout, bool withPlacements) {
    // Gathered before any window is opened, so the new ones do not shift the pairing.
    std::vector<CMDIChildWnd*> frames;
    for (CFrameWnd* frame : document.GetFrames()) {
        if (auto* child = dynamic_cast<CMDIChildWnd*>(frame))
            frames.push_back(child);
    }
    // A first window that came up maximized beside another, or as it was saved, shows so once the others are placed.
    const bool maximized =
        (!frames.empty() && ::IsZoomed(frames.front()->GetSafeHwnd())) ||
        (!layout.windows.empty() && layout.windows.front().placement.showCommand == SW_SHOWMAXIMIZED);
    // Kept in record order, topmost first. Records A, B and C are activated as C, B, A, which
    // leaves A in front.
    std::vector<CMDIChildWnd*> placed;
    for (std::size_t index = 0; index < layout.windows.size(); ++index) {
        const WindowRecord& record = layout.windows[index];
        CMDIChildWnd* frame = index < frames.size() ? frames[index] : OpenFrameFor(document, record);
        // A window that cannot be made costs its own record alone; the later ones keep their
        // index.
        if (!frame)
            continue;
        // Entered before the first window may be passed over below, since that window must still
        // take its turn in the activation.
        placed.push_back(frame);
        // A workspace lays out every window; a document's own opening has laid out and placed its first one already.
        if (index == 0 && !withPlacements)
            continue;
        if (const auto* diagram = std::get_if<DiagramFrame>(&record.frame)) {
            if (auto* split = dynamic_cast<CSplitChildFrame*>(frame))
                RestoreDiagramFrame(*split, *diagram);
        }
        ApplyPlacement(frame->GetSafeHwnd(), ToPlacement(record.placement));
    }
    // The first record is the topmost window: it is activated last.
    for (auto frame = placed.rbegin(); frame != placed.rend(); ++frame)
        (*frame)->MDIActivate();
    // The others were placed restored, as windows behind a maximized one are kept, and that restored it too.
    if (maximized && !placed.empty() && !::IsZoomed(placed.front()->GetSafeHwnd())) {
        // WM_MDIMAXIMIZE goes to the MDI client, which is the parent of the child frame, and names
        // the child in wParam.
        const HWND front = placed.front()->GetSafeHwnd();
        ::SendMessageA(::GetParent(front), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(front), 0);
    }
}

/// The steps that both record forms share once a listed document is open.
void AfterOpening(CGrovDoc& document) {
    OpenDocumentPalettes(document);
}

std::string ChooseWorkspaceName() {
    SaveRequest request{
        LoadResString(IDS_WORKSPACE_SAVE_TITLE),
        "",
        {{SaveType::Current, LoadResString(IDS_WORKSPACE_TYPE), GetFileTypeExtension(FileType::Workspace)}}};
    const std::optional<SaveChoice> choice = RunSaveDialog(request);
    // An empty path stands for a cancelled dialog; OnSaveWorkspace then writes nothing.
    if (!choice)
        return {};
    std::string path = choice->path;
    AddFileExtension(path, GetFileTypeExtension(FileType::Workspace));
    return path;
}

}  // namespace

// Both later forms carry the same signature, so the version bytes alone tell them apart.
bool IsWorkspaceVersion6(const WorkspaceSignature& signature, const WorkspaceVersion& version) {
    return signature == kWorkspaceSignature && version == kWorkspaceVersion6;
}

bool IsWorkspaceVersion8(const WorkspaceSignature& signature, const WorkspaceVersion& version) {
    return signature == kWorkspaceSignature && version == kWorkspaceVersion8;
}

void WriteWorkspaceDocument(CArchiveEx& ar, CGrovDoc& document) {
    const std::string path = document.GetPathName();
    // Without a main frame the layout stays empty, and the record still lists the document by its
    // path.
    CWindowLayout layout;
    if (CMainFrame* frame = MainFrame())
        layout = CaptureWindowLayout(frame->GetMDIClient(), document);
    ar.WriteRecord(kDocument, [&] {
        // The path comes before the layout, the order in which ReadWorkspace takes them.
        ar.WriteString(path);
        layout.Write(ar);
    });
}

void WriteWorkspace(CArchiveEx& ar) {
    ar.WriteBytes({reinterpret_cast<const std::uint8_t*>(kWorkspaceSignature.data()), kWorkspaceSignature.size()});
    ar.WriteBytes(kWorkspaceVersion8);
    // A copy: a save may add the document to the list or take it away.
    const std::vector<CDocument*> documents = CWinApp::GetDocuments();
    for (CDocument* document : documents) {
        auto* diagram = dynamic_cast<CGrovDoc*>(document);
        // The file stores paths, not contents, so a document that is changed or has no path yet is
        // saved first. One that still has no path afterwards gets no record below.
        if (!diagram || !IsOpen(*diagram) || !(diagram->IsModified() || diagram->GetPathName().empty()))
            continue;
        // A refusal leaves the document out of nothing: the workspace goes on.
        const std::string& path = diagram->GetPathName();
        diagram->DoSave(path.empty() ? std::nullopt : std::optional{path}, SaveName::Replace);
    }
    // GetWindowPlacement expects the length to be set before the call.
    WINDOWPLACEMENT placement{.length = kPlacementSize};
    CMainFrame* frame = MainFrame();
    if (frame)
        ::GetWindowPlacement(frame->GetSafeHwnd(), &placement);
    ar.WriteRecord(kMainWindow, [&] {
        ar.WriteBytes({reinterpret_cast<const std::uint8_t*>(&placement), kPlacementSize});
    });
    // The document of the active window; without windows, the one that the application opened last.
    CMDIChildWnd* active = ActiveChild();
    auto* current = active ? dynamic_cast<CGrovDoc*>(active->GetActiveDocument()) : GetActiveDocument();
    // The current document is left out here and written after the loop: documents open in record
    // order and each brings its windows to the front, so the last one ends on top.
    for (CDocument* document : CWinApp::GetDocuments()) {
        auto* diagram = dynamic_cast<CGrovDoc*>(document);
        if (diagram && diagram != current && !diagram->GetPathName().empty())
            WriteWorkspaceDocument(ar, *diagram);
    }
    if (current && IsOpen(*current) && !current->GetPathName().empty())
        WriteWorkspaceDocument(ar, *current);
    // The mark at which ReadFamily stops.
    ar.WriteRecord(kEnd);
}

bool SaveWorkspaceFile(const std::string& path) {
    const BusyCursor busy;
    try {
        // The workspace replaces an earlier one only when it was written whole.
        AtomicFile target{path};
        {
            // The inner block closes the archive and then the file before Commit, as Windows may
            // refuse to replace or move a file that is still open.
            CDiskFile file{target.GetTemporaryPath(), CDiskFile::Access::Create};
            CArchiveEx ar{file, ArchiveMode::Store};
            WriteWorkspace(ar);
            file.Flush();
        }
        target.Commit();
        // Reached after a successful Commit, so a failed save does not enter the recent files.
        if (CWinApp* application = CWinApp::Get())
            application->AddToRecentFileList(path);
    } catch (const CException&) {
        ShowMessageById(IDS_WORKSPACE_WRITE_FAILED, MessageIcon::Warning);
        return false;
    }
    return true;
}

bool IsOldWorkspaceHeader(CArchiveEx& ar) {
    // View looks ahead without moving the position: ReadOldWorkspace skips the same bytes
    // afterwards, and ReadWorkspace reads its signature from the same start.
    const Bytes header = ar.View(old_workspace::kHeaderSize);
    return header[0] == 0 && header[1] == 24 && header[2] == 0 && header[6] == 0 &&
           EqualsNoCase(std::string_view{reinterpret_cast<const char*>(&header[3]), 3}, "KXV") &&
           header[19] == old_workspace::kWorkspaceKind;
}

// Answers false with nothing consumed when the header is another one. After the header come one
// item with the count and then that many document items; this form holds paths and no window
// layouts.
bool ReadOldWorkspace(CArchiveEx& ar) {
    if (!IsOldWorkspaceHeader(ar))
        return false;
    ar.Skip(old_workspace::kHeaderSize);
    // An item is a tag of one byte, a length of two and a body of fixed size. Another tag or
    // length means that the position is no longer at an item, so reading stops with an exception.
    const auto readItem = [&](std::uint8_t tag) {
        const auto found = ar.Read<std::uint8_t>();
        const auto length = ar.Read<std::uint16_t>();
        if (found != tag || length != old_workspace::kItemSize)
            throw CArchiveException(CArchiveException::Cause::Generic);
        return ar.ReadBytes(old_workspace::kItemSize);
    };
    const Bytes counts = readItem(old_workspace::kCountTag);
    std::uint16_t count = 0;
    // Copied bytewise, since the count's place in the item need not be aligned for a 16-bit read.
    std::memcpy(&count, &counts[old_workspace::kCountOffset], sizeof count);
    for (std::uint16_t index = 0; index < count; ++index) {
        const Bytes item = readItem(old_workspace::kDocumentTag);
        // A path without its terminator ends with the item.
        const auto end = std::ranges::find(item, std::uint8_t{0});
        const std::string path{item.begin(), end};
        // A document that is already open, missing or unreadable is passed over, and the loop goes
        // on with the next item.
        if (CGrovDoc* document = OpenListedDocument(path))
            AfterOpening(*document);
    }
    return true;
}

void ReadWorkspace(CArchiveEx& ar) {
    // Tested first, because the oldest form does not begin with the signature that the later two
    // share.
    if (IsOldWorkspaceHeader(ar)) {
        ReadOldWorkspace(ar);
        return;
    }
    WorkspaceSignature signature{};
    WorkspaceVersion version{};
    ar.ReadInto({reinterpret_cast<std::uint8_t*>(signature.data()), signature.size()});
    ar.ReadInto(version);
    if (IsWorkspaceVersion6(signature, version)) {
        ReadWorkspaceVersion6(ar);
        return;
    }
    if (!IsWorkspaceVersion8(signature, version))
        throw CArchiveException(CArchiveException::Cause::BadSchema);
    // The handler answers whether it knows a record's id. The frames of the documents need no
    // order among the records other than the one in which they were written.
    const bool complete = ar.ReadFamily(kEnd, [&](std::uint32_t id) {
        switch (id) {
        case kMainWindow:
            if (CMainFrame* frame = MainFrame())
                ApplyPlacement(frame->GetSafeHwnd(), ReadPlacement(ar));
            return true;
        case kDocument: {
            const std::string path = ar.ReadString();
            CWindowLayout layout;
            // Read before it is known whether the document opens, so that the record is consumed
            // in full for a skipped one too.
            layout.Read(ar);
            if (CGrovDoc* document = OpenListedDocument(path)) {
                // Palettes follow once the windows are laid out; the flag true places the first
                // window as well.
                RestoreFrames(*document, layout, true);
                AfterOpening(*document);
            }
            return true;
        }
        default:
            return false;
        }
    });
    if (!complete)
        throw CArchiveException(CArchiveException::Cause::BadSchema);
}

// Here the records work on a running state: path records fill the list, a current-document record
// picks an entry, a frame record opens a window for it, and view and pane records then apply to
// that window. Their order in the file therefore matters.
void ReadWorkspaceVersion6(CArchiveEx& ar) {
    struct Listed {
        std::string path;
        CGrovDoc* document = nullptr;
        bool waiting = false;
    };
    // Entries of a map stay where they are when others are added, so the pointer in current holds
    // while more paths arrive.
    std::map<std::uint16_t, Listed> listed;
    std::uint16_t next = 0;
    Listed* current = nullptr;
    CMDIChildWnd* currentFrame = nullptr;
    // Finds a pane of the current window; null when there is no such window, no splitter or no
    // such pane, and the state record is then read without effect.
    const auto currentView = [&](int row, int column) -> CScrollViewEx* {
        auto* split = dynamic_cast<CSplitChildFrame*>(currentFrame);
        auto* splitter =
            split ? dynamic_cast<CGrovSplitter*>(CWnd::FromHandle(split->GetDlgItem(frame_ids::kFirstPane))) : nullptr;
        if (!splitter || row < 0 || column < 0 || row >= splitter->GetRowCount() ||
            column >= splitter->GetColumnCount())
            return nullptr;
        return dynamic_cast<CScrollViewEx*>(splitter->GetPane(row, column));
    };
    const bool complete = ar.ReadFamily(kEnd, [&](std::uint32_t id) {
        switch (id) {
        case kOldMainWindow:
            if (CMainFrame* frame = MainFrame())
                ApplyPlacement(frame->GetSafeHwnd(), ReadPlacement(ar));
            return true;
        case kOldDocumentPath: {
            // Documents are numbered from 0 in the order of their path records, and the
            // current-document record refers to that number.
            Listed& entry = listed[next++];
            entry.path = ar.ReadString();
            // Nothing opens yet: a listed document waits for its first frame record, and one
            // without frames stays closed.
            entry.waiting = IsKnownDocumentFile(entry.path) && FileExists(entry.path);
            return true;
        }
        case kOldCurrentDocument: {
            const auto found = listed.find(ar.Read<std::uint16_t>());
            // An unknown number clears the choice, and a frame record that follows is then
            // answered with false.
            current = found == listed.end() ? nullptr : &found->second;
            return true;
        }
        case kOldFrame: {
            if (!current)
                return false;
            // Read in any case, so the record is consumed even when no window results.
            const WINDOWPLACEMENT placement = ReadPlacement(ar);
            // Cleared first, so that the view states after a frame that could not be made do not
            // land in the window before it.
            currentFrame = nullptr;
            if (current->waiting) {
                // Cleared before the attempt, so a document that fails to open is not tried again
                // for its further frames.
                current->waiting = false;
                current->document = OpenListedDocument(current->path);
                if (current->document) {
                    currentFrame = ActiveChild();
                    AfterOpening(*current->document);
                }
            } else if (current->document && IsOpen(*current->document) && current->document->GetChartCount() > 0 &&
                       OpenChartFrame(current->document->GetChart(0))) {
                // Further frames show the document's first chart. With three frame records, the
                // first opens the document and the other two each add a window on chart 0.
                currentFrame = ActiveChild();
            }
            if (currentFrame)
                ApplyPlacement(currentFrame->GetSafeHwnd(), placement);
            return true;
        }
        case kOldViewState: {
            const auto x = ar.Read<std::int32_t>();
            const auto y = ar.Read<std::int32_t>();
            // This record has no zoom, so the view keeps its own and takes the origin alone.
            if (CScrollViewEx* view = currentView(0, 0))
                view->SetZoomState({x, y, view->GetZoom()});
            return true;
        }
        case kOldPaneState: {
            const auto row = ar.Read<std::int32_t>();
            const auto column = ar.Read<std::int32_t>();
            const auto x = ar.Read<std::int32_t>();
            const auto y = ar.Read<std::int32_t>();
            const auto zoom = ar.Read<double>();
            // The zoom from the file is brought into the range that a view can show.
            if (CScrollViewEx* view = currentView(row, column))
                view->SetZoomState({x, y, std::clamp(zoom, CScrollViewEx::kMinZoom, CScrollViewEx::kMaxZoom)});
            return true;
        }
        default:
            return false;
        }
    });
    if (!complete)
        throw CArchiveException(CArchiveException::Cause::BadSchema);
}

bool OpenWorkspaceFile(const std::string& path) {
    const BusyCursor busy;
    CMainFrame* frame = MainFrame();
    const HWND client = frame ? frame->GetMDIClient() : nullptr;
    if (client)
        ::SendMessageA(client, WM_SETREDRAW, FALSE, 0);
    // Makes RestoreDocumentWindows do nothing while the listed documents open; the earlier value
    // comes back on every way out, exceptions included.
    const ScopedValue<bool> reading{g_readingWorkspace, true};
    bool read = true;
    try {
        CDiskFile file{path, CDiskFile::Access::Read};
        CArchiveEx ar{file, ArchiveMode::Load};
        ReadWorkspace(ar);
        if (CWinApp* application = CWinApp::Get())
            application->AddToRecentFileList(path);
    } catch (const CException&) {
        ShowMessageById(IDS_WORKSPACE_READ_FAILED, MessageIcon::Warning);
        // Documents opened before the failure stay open.
        read = false;
    }
    // Reached after success and failure alike, so the client does not stay frozen. Turning redraw
    // on paints nothing by itself, hence the explicit RedrawWindow with the children and frames.
    if (client) {
        ::SendMessageA(client, WM_SETREDRAW, TRUE, 0);
        ::RedrawWindow(client, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
    }
    return read;
}

void RestoreDocumentWindows(CGrovDoc& document, const CWindowLayout& layout) {
    // The false leaves the first window as the document's own opening placed it; further records
    // open and place their windows.
    if (!g_readingWorkspace)
        RestoreFrames(document, layout, false);
}

void OnSaveWorkspace() {
    if (const std::string path = ChooseWorkspaceName(); !path.empty())
        SaveWorkspaceFile(path);
}

}  // namespace ledgrove
