// The note viewer's window and the choice of the note it shows; its pane has a file of its own.
#include "ui/view/note_viewer.h"

#include <algorithm>
#include <vector>

#include "core/app/messages.h"
#include "core/document/grov_doc.h"
#include "core/editing/commands/command_ids.h"
#include "core/model/chart/chart.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "core/model/shapes/shape_notes.h"
#include "core/model/undo/transactions.h"
#include "core/ports/port.h"
#include "core/ports/view_port.h"
#include "core/text/editing/text_edit.h"
#include "core/text/model/rich_text.h"
#include "core/text/undo/text_area_undo.h"
#include "filters/print/print_job.h"
#include "platform/base/text/resource_strings.h"
#include "platform/framework/application.h"
#include "platform/framework/paint_context.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"
#include "resources/objects_ids.h"
#include "resources/print_ids.h"
#include "resources/view_ids.h"
#include "ui/common/resource_dialogs.h"
#include "ui/text/note_print_job.h"

namespace ledgrove {
namespace {

/// Posted to the viewer once a change of the selection is done.
constexpr UINT kFollowSelectionMessage = WM_APP + 1;

namespace note_commands {
using cmd::kPrintNote;
constexpr CommandId kCut = cmd::kNoteCut;
constexpr CommandId kCopy = cmd::kNoteCopy;
constexpr CommandId kPaste = cmd::kNotePaste;
constexpr CommandId kClear = cmd::kNoteClear;
using cmd::kAlignTextCenter;
using cmd::kAlignTextLeft;
using cmd::kAlignTextRight;
using cmd::kBullets;
using cmd::kCloseNote;
using cmd::kDecreaseIndent;
using cmd::kHorizontalTextAlignWell;
using cmd::kIncreaseIndent;
}  // namespace note_commands

/// Where a new viewer opens, beside its frame's top-right corner.
constexpr Size kFirstSize{320, 220};

// The list doesn't own its viewers: the constructor adds each one and the destructor takes it out,
// while the frame's `m_noteViewer` holds it. A viewer is listed before its pane exists and stays
// listed if its window can't be made, so whoever walks the list tests `m_pane` first.
std::vector<CNoteViewer*>& Viewers() {
    static std::vector<CNoteViewer*> viewers;
    return viewers;
}

// Records the last `Show` or `Hide`, not the state of the window: it is set even when `Show` finds
// the main window invisible and opens nothing. `IsVisible` asks the window itself.
bool g_shownFlag = false;

/// The window class that the viewer is made with: a frame's, under the viewer's own name.
bool RegisterViewerClass() {
    // The static runs the registration once, on the first call; later calls get the same answer, a
    // failure included.
    static const bool registered =
        CWnd::RegisterNamedWindowClass(CNoteViewer::kWindowClass, CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW),
                                       reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    return registered;
}

/// The note to show from a selection: the one object given, else the one selected, else the first selected shape
/// that has a note.
CShape* ChooseShape(CChart& chart, CDiagramObject* given, bool& manySelected) {
    // A given object is final: if it is no shape the answer is null, without falling back to the
    // selection. A single selected shape is returned even without a note, so that one can be
    // written for it. With three shapes selected, of which the second and third have notes, the
    // second is chosen.
    const CSelection& selection = chart.GetSelection();
    manySelected = selection.GetCount() > 1;
    if (given)
        return given->AsShape();
    if (selection.GetCount() == 1)
        return selection.GetObjects().GetAt(0)->AsShape();
    for (CDiagramObject& object : selection.GetObjects()) {
        if (CShape* shape = object.AsShape(); shape && shape->GetNote())
            return shape;
    }
    return nullptr;
}

}  // namespace

CNoteViewer::CNoteViewer(CWnd& frame, CNoteViewerFrame& owner) : m_frame(&frame), m_owner(owner) {
    Viewers().push_back(this);
}

// The destructor body runs while `m_pane` is still alive, so this is the last chance to put typed
// text into the shape. `CommitEdit` does nothing when nothing changed, so the earlier calls on the
// closing path do no harm.
CNoteViewer::~CNoteViewer() {
    if (m_pane)
        m_pane->CommitEdit();
    std::erase(Viewers(), this);
}

CNoteViewerFrame::CNoteViewerFrame() = default;

CNoteViewerFrame::~CNoteViewerFrame() {
    // Destroying the window ends in `PostNcDestroy`, which empties `m_noteViewer`. A viewer that
    // never got a window is instead freed by the pointer itself.
    if (m_noteViewer && m_noteViewer->GetSafeHwnd())
        m_noteViewer->DestroyWindow();
}

CNoteViewer* NoteViewerOf(HWND frame) {
    const HWND window = frame ? frame : GetMainWindowHandle();
    // The frame is found by a cast across to `CNoteViewerFrame`, which is no `CWnd`; a window that
    // doesn't also derive from it gives null, and so does a handle without an object.
    const auto* owner = window ? dynamic_cast<const CNoteViewerFrame*>(CWnd::FromHandle(window)) : nullptr;
    return owner ? owner->GetNoteViewer() : nullptr;
}

CNoteViewer* CNoteViewer::GetOrCreate(HWND frame) {
    CWnd* window = CWnd::FromHandle(frame ? frame : GetMainWindowHandle());
    auto* owner = dynamic_cast<CNoteViewerFrame*>(window);
    if (!owner)
        return nullptr;
    if (CNoteViewer* found = owner->GetNoteViewer())
        return found;
    // The constructor is private, so `std::make_unique` couldn't call it. The viewer is handed to
    // its owner only after the attempt to create the window; until then `PostNcDestroy` finds that
    // the owner doesn't hold it and leaves it alone.
    auto viewer = std::unique_ptr<CNoteViewer>(new CNoteViewer(*window, *owner));
    CNoteViewer* made = viewer.get();
    const bool created = RegisterViewerClass() &&
                         viewer->CreateEx(WS_EX_TOOLWINDOW | WS_EX_WINDOWEDGE, kWindowClass, LoadResString(IDS_NOTE),
                                          WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN, Rect{},
                                          window->GetSafeHwnd(), 0);
    // Without a window the viewer stays, so that it is asked for only once.
    owner->m_noteViewer = std::move(viewer);
    if (!created)
        return made;
    made->m_pane = std::make_unique<CNotePane>();
    made->m_pane->Create(*made);
    // The window was made with an empty rectangle and gets its size only now that the pane exists,
    // so that `OnSizePane` can fit the pane to it. For a frame with its right edge at 1200 and its
    // top at 100, the left is 1200 - 320 - 40 = 840 and the top 180. A narrow frame's negative
    // result becomes 0.
    const Rect frameRect = window->GetWindowRect();
    ::SetWindowPos(made->m_hWnd, nullptr, std::max(0, frameRect.right - kFirstSize.cx - 40), frameRect.top + 80,
                   kFirstSize.cx, kFirstSize.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    // The lookup keeps no pointer: it finds the main window's viewer afresh at each call, so it
    // answers null once that viewer has closed.
    SetNoteViewerLookup([]() -> HWND {
        const CNoteViewer* main = NoteViewerOf(nullptr);
        return main ? main->GetSafeHwnd() : nullptr;
    });
    made->Refresh();
    return made;
}

bool CNoteViewer::Show() {
    CNoteViewer* viewer = GetOrCreate(nullptr);
    const HWND main = GetMainWindowHandle();
    if (viewer && viewer->m_hWnd && main && ::IsWindowVisible(main)) {
        // The root window is tested rather than the main window itself, because a modal dialog
        // disables the top-level window and the main window may be a child of it.
        if (::IsWindowEnabled(::GetAncestor(main, GA_ROOT))) {
            viewer->ShowWindow(SW_SHOW);
        } else {
            // A modal dialog is open: the viewer waits, disabled, below it.
            viewer->EnableWindow(false);
            // `GetFocus` sees only windows of this thread, so it can be null while the dialog is
            // open. The viewer then shows without being activated, as there is no window to place
            // it under.
            if (const HWND focus = ::GetFocus())
                ::SetWindowPos(viewer->m_hWnd, ::GetAncestor(focus, GA_ROOT), 0, 0, 0, 0,
                               SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
            else
                viewer->ShowWindow(SW_SHOWNOACTIVATE);
        }
    }
    g_shownFlag = viewer != nullptr;
    return g_shownFlag;
}

void CNoteViewer::Hide() {
    g_shownFlag = false;
    // The close is posted, so the window can still exist and be visible when `Hide` returns; only
    // the flag changes at once.
    if (CNoteViewer* viewer = NoteViewerOf(nullptr); viewer && viewer->m_hWnd)
        viewer->PostMessage(WM_CLOSE, 0, 0);
}

bool CNoteViewer::IsVisible() {
    const CNoteViewer* viewer = NoteViewerOf(nullptr);
    return viewer && viewer->m_hWnd && viewer->IsWindowVisible();
}

bool CNoteViewer::IsShownFlagSet() {
    return g_shownFlag;
}

int CNoteViewer::OnNotify(NoteNotice code, CDiagramObject* object) {
    if (CNoteViewer* viewer = NoteViewerOf(nullptr); viewer && viewer->m_pane) {
        // Closing goes through `ShowNote`, which first puts the typed text into its shape, whereas
        // `ForgetChart` and `ForgetDocument` let it go. The object counts only for
        // `ObjectChanged`; every other notice follows the selection.
        if (code == NoteNotice::Closing)
            viewer->m_pane->ShowNote(nullptr, nullptr, false);
        else
            viewer->Refresh(code == NoteNotice::ObjectChanged ? object : nullptr);
    }
    // Runs whether or not a viewer is open, since the indicators are drawn on the chart, not in
    // the viewer.
    if (object && (object->HasLinks() || (object->AsShape() && object->AsShape()->GetNote()))) {
        object->Recalc();
        object->Redraw();
    }
    return 1;
}

void CNoteViewer::OnSelectionChanged() {
    CNoteViewer* viewer = NoteViewerOf(nullptr);
    if (!viewer || !viewer->m_pane || viewer->m_followPending || !IsVisible())
        return;
    // Keeps the result of the post: if it fails, the flag stays false and the next change tries
    // again. When one edit selects five shapes, the first call posts and the other four return
    // early.
    viewer->m_followPending = viewer->PostMessage(kFollowSelectionMessage, 0, 0);
}

CRichText* CNoteViewer::GetVisibleNote() {
    const CNoteViewer* viewer = NoteViewerOf(nullptr);
    // `IsVisible` looks up the same viewer, so once it answers true the pointer can't be null; the
    // order of the tests matters.
    return IsVisible() && viewer->m_pane ? viewer->m_pane->GetText() : nullptr;
}

bool CNoteViewer::IsNoteEditorActive() {
    const CNoteViewer* viewer = NoteViewerOf(nullptr);
    return IsVisible() && viewer->m_pane && viewer->m_pane->GetText() && viewer->m_pane->IsEditing();
}

void CNoteViewer::CommitPendingEdits() {
    for (CNoteViewer* viewer : Viewers()) {
        if (viewer->m_pane)
            viewer->m_pane->CommitEdit();
    }
}

void CNoteViewer::RefreshAll() {
    for (CNoteViewer* viewer : Viewers()) {
        if (viewer->m_pane)
            viewer->m_pane->ReloadIfStale();
    }
}

void CNoteViewer::ForgetChart(const CChart& chart) {
    for (CNoteViewer* viewer : Viewers()) {
        // The pane keeps a plain pointer to its chart, which would dangle once the chart is
        // destroyed. `Forget` is used rather than `ShowNote` so that nothing is written into a
        // chart that is going away.
        if (viewer->m_pane && viewer->m_pane->GetChart() == &chart) {
            viewer->m_pane->Forget();
            viewer->UpdateTitle();
        }
    }
}

void CNoteViewer::ForgetDocument(const CGrovDoc& document) {
    for (CNoteViewer* viewer : Viewers()) {
        // Reads the document through the pane's chart, so this must be called while that chart
        // still exists.
        if (viewer->m_pane && viewer->m_pane->GetChart() && &viewer->m_pane->GetChart()->GetDocument() == &document) {
            viewer->m_pane->Forget();
            viewer->UpdateTitle();
        }
    }
}

void CNoteViewer::Refresh(CDiagramObject* object) {
    if (!m_pane)
        return;
    CChart* chart = Port<ViewPort>::Get().GetActiveChart();
    bool manySelected = false;
    CShape* shape = chart ? ChooseShape(*chart, object, manySelected) : nullptr;
    // Chart and shape are both compared, so a notice that leads to the same note doesn't replace
    // the copy being edited; it is taken afresh only if something else changed the note.
    if (shape != m_pane->GetShape() || chart != m_pane->GetChart()) {
        m_pane->ShowNote(chart, shape, manySelected);
    } else {
        m_pane->ReloadIfStale();
    }
    UpdateTitle();
}

void CNoteViewer::UpdateTitle() {
    const std::string title =
        FormatNoteHeading(m_pane ? m_pane->GetChart() : nullptr, m_pane ? m_pane->GetShape() : nullptr);
    // Setting the title only when it differs spares the caption a repaint at each notice.
    if (m_hWnd && GetWindowText() != title)
        SetWindowText(title);
}

void CNoteViewer::OnGetMinMaxInfo(MINMAXINFO& info) const {
    // The system's own minimum arrives in `info` and can only be raised here; while both fields
    // are 0 it stands unchanged.
    info.ptMinTrackSize = {std::max<LONG>(info.ptMinTrackSize.x, m_minTrackWidth),
                           std::max<LONG>(info.ptMinTrackSize.y, m_minTrackHeight)};
}

void CNoteViewer::OnCloseNote() {
    // Posted rather than closed directly, because closing deletes this object while `OnCmdMsg` is
    // still running on it.
    PostMessage(WM_CLOSE, 0, 0);
}

namespace {

/// A printer context for what the print dialog answered, with a copy of its settings that the printer keeps.
std::optional<Printer> OpenChosenPrinter(const CNotePrintJob& job) {
    // Both locks must last until the context is made: the names and the settings passed to
    // `CreateDCA` point straight into the locked blocks.
    const LockedGlobal names{job.GetDevNames()};
    const LockedGlobal settings{job.GetDevMode()};
    if (names.GetBytes().size() < sizeof(DEVNAMES))
        return std::nullopt;
    const auto* base = reinterpret_cast<const char*>(names.GetBytes().data());
    const auto& header = *reinterpret_cast<const DEVNAMES*>(base);
    // Settings too short for a whole `DEVMODEA` are not passed, and the driver then starts from
    // its defaults. Missing names, by contrast, end the function, as there is no printer to open.
    const auto* mode = settings.GetBytes().size() >= sizeof(DEVMODEA)
                           ? reinterpret_cast<const DEVMODEA*>(settings.GetBytes().data())
                           : nullptr;
    const HDC dc = ::CreateDCA(base + header.wDriverOffset, base + header.wDeviceOffset, nullptr, mode);
    if (!dc)
        return std::nullopt;
    return Printer{dc, settings.GetBytes().empty() ? GlobalBlock{} : GlobalBlock::FromBytes(settings.GetBytes())};
}

}  // namespace

void CNoteViewer::OnPrintNote() {
    if (!m_pane || !m_pane->GetShape() || !m_pane->GetChart())
        return;
    // The job prints the shape's note, not the pane's copy, so the typed text has to go into the
    // shape first. Only after that does `GetNote` tell whether there is anything to print.
    m_pane->CommitEdit();
    CShape& shape = *m_pane->GetShape();
    CChart& chart = *m_pane->GetChart();
    if (!shape.GetNote())
        return;
    CNotePrintJob job;
    if (job.ShowPrintDialog(0, m_hWnd) != IDOK)
        return;
    // The job gets a pointer into this optional, so it has to outlive the call to `Print`.
    const std::optional<Printer> printer = OpenChosenPrinter(job);
    CPrintJob::Print(chart.GetDocument(), printer ? &*printer : nullptr,
                     {.chart = &chart, .copies = std::max<int>(1, job.GetDialog()->nCopies), .note = &shape});
}

void CNoteViewer::OnUpdateEditCommand(CCmdUI& ui) {
    ui.Enable(m_pane && m_pane->GetText());
}

void CNoteViewer::OnUpdateParagraphCommand(CCmdUI& ui) {
    ui.Enable(m_pane && m_pane->GetText() && m_pane->GetShape());
}

// A message that carries a `CCmdUI` only asks whether a command is available; without one the
// command runs. The chain of tests ends at the base class, which gets what the viewer doesn't
// know.
bool CNoteViewer::OnCmdMsg(const CommandMessage& message) {
    using namespace note_commands;
    struct Row {
        CommandId id;
        void (*run)(CNotePane&);
        // Only chooses the rule for enabling: paragraph commands need a shape as well as text.
        // Running asks for text alone.
        bool paragraph;
    };
    static constexpr Row kRows[] = {
        {kCut, [](CNotePane& pane) { pane.Cut(); }, false},
        {kCopy, [](CNotePane& pane) { pane.Copy(); }, false},
        {kPaste, [](CNotePane& pane) { pane.Paste(); }, false},
        {kClear, [](CNotePane& pane) { pane.Clear(); }, false},
        {kBullets, [](CNotePane& pane) { pane.ToggleBullets(); }, true},
        {kDecreaseIndent, [](CNotePane& pane) { pane.ChangeIndent(false); }, true},
        {kIncreaseIndent, [](CNotePane& pane) { pane.ChangeIndent(true); }, true},
        {kAlignTextLeft, [](CNotePane& pane) { pane.AlignParagraph(1); }, true},
        {kAlignTextCenter, [](CNotePane& pane) { pane.AlignParagraph(2); }, true},
        {kAlignTextRight, [](CNotePane& pane) { pane.AlignParagraph(4); }, true},
    };
    if (message.GetId() == kCloseNote) {
        if (!message.GetUpdate())
            OnCloseNote();
        return true;
    }
    for (const Row& row : kRows) {
        if (row.id != message.GetId())
            continue;
        if (CCmdUI* ui = message.GetUpdate())
            row.paragraph ? OnUpdateParagraphCommand(*ui) : OnUpdateEditCommand(*ui);
        else if (m_pane && m_pane->GetText())
            row.run(*m_pane);
        // The command counts as handled even when there is no text to act on, so that it never
        // goes on to the base class.
        return true;
    }
    if (CCmdUI* ui = message.GetUpdate(); ui && message.GetId() == kHorizontalTextAlignWell) {
        // The bar's alignment box, whose choices are the three commands above.
        OnUpdateParagraphCommand(*ui);
        return true;
    }
    if (message.GetId() == kPrintNote) {
        if (CCmdUI* ui = message.GetUpdate())
            OnUpdateParagraphCommand(*ui);
        else
            OnPrintNote();
        return true;
    }
    return CMiniFrameWnd::OnCmdMsg(message);
}

bool CNoteViewer::OnWndMsg(Message& message) {
    static constexpr MessageEntry<CNoteViewer> kMessages[] = {
        On<WM_GETMINMAXINFO, &CNoteViewer::OnGetMinMaxInfoMessage>(),
        On<WM_SIZE, &CNoteViewer::OnSizePane>(),
        On<WM_SETFOCUS, &CNoteViewer::OnFocusPane>(),
        On<kFollowSelectionMessage, &CNoteViewer::OnFollowSelection>(),
        On<WM_CLOSE, &CNoteViewer::OnCloseViewer>(),
    };
    // A handler that answers false, as `OnSizePane` does, lets the base class handle the message
    // too.
    return Dispatch(*this, kMessages, message) || CMiniFrameWnd::OnWndMsg(message);
}

LRESULT CNoteViewer::OnGetMinMaxInfoMessage(WPARAM, LPARAM info) {
    OnGetMinMaxInfo(*reinterpret_cast<MINMAXINFO*>(info));
    return 0;
}

bool CNoteViewer::OnSizePane(Message&) {
    // The first size messages come while the window is being created, before there is a pane.
    if (m_pane && m_pane->GetSafeHwnd())
        m_pane->MoveWindow(GetClientRect());
    return false;
}

void CNoteViewer::OnFocusPane() {
    if (m_pane && m_pane->GetSafeHwnd())
        m_pane->SetFocus();
}

void CNoteViewer::OnFollowSelection() {
    // Cleared before the refresh, so that a selection change during it can post again. The viewer
    // may have been hidden since the message was posted, hence the second test of visibility.
    m_followPending = false;
    if (IsWindowVisible())
        OnNotify(NoteNotice::SelectionChanged, nullptr);
}

void CNoteViewer::OnCloseViewer() {
    // Closing ends the viewer, unlike other floating frames, which hide.
    if (m_pane)
        m_pane->CommitEdit();
    // `DestroyWindow` leads to `PostNcDestroy`, which deletes this object, so nothing may follow
    // it here. The edit is committed before, while the pane still has its window.
    DestroyWindow();
}

void CNoteViewer::PostNcDestroy() {
    // Catches a window destroyed without `WM_CLOSE`, as happens when its frame goes.
    if (m_pane)
        m_pane->CommitEdit();
    // The reset deletes this object and must stay the last statement.
    if (m_owner.m_noteViewer.get() == this)
        m_owner.m_noteViewer.reset();
}

}  // namespace ledgrove
