// CGrovView: creation, what it shows, its zoom and command routing; its painting and updates, input, commands,
// searches and its service to trackers have files of their own.
#include "ui/view/grov_view.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/app/messages.h"
#include "core/app/preferences.h"
#include "core/diagramtypes/diagram_class.h"
#include "core/diagramtypes/diagram_type.h"
#include "core/document/grov_doc.h"
#include "core/document/vba_helper.h"
#include "core/document/windows/active_view_tracker.h"
#include "core/editing/commands/command_kinds.h"
#include "core/model/chart/chart.h"
#include "core/model/embedded/container_item.h"
#include "core/model/embedded/ole_object.h"
#include "core/model/guides/grid_snap.h"
#include "core/model/guides/guidelines.h"
#include "core/model/layers/layer.h"
#include "core/model/objects/diagram_object.h"
#include "core/model/page/page_layout.h"
#include "core/model/selection/selection.h"
#include "core/model/selection/selection_format.h"
#include "core/ports/view_port.h"
#include "core/text/editing/text_edit.h"
#include "platform/base/system/handles.h"
#include "platform/framework/application.h"
#include "platform/framework/frame.h"
#include "platform/framework/input_state.h"
#include "platform/framework/ole_client_item.h"
#include "platform/framework/splitter.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"
#include "platform/graphics/drawing/palette.h"
#include "resources/view_ids.h"
#include "ui/common/main_window_messages.h"
#include "ui/controls/record_windows.h"
#include "ui/search/find_replace_dialog.h"
#include "ui/text/text_format_commands.h"
#include "ui/tools/selector_tool.h"
#include "ui/tools/tool.h"
#include "ui/tools/tool_manager.h"
#include "ui/tools/trackers/tracker.h"
#include "ui/tools/trackers/xor_draw.h"
#include "ui/view/context_menu.h"
#include "ui/view/control_inserts.h"
#include "ui/view/drop_target.h"
#include "ui/view/in_place_editor.h"
#include "ui/view/tool_cmd_target.h"
#include "ui/view/zoom_window.h"

namespace ledgrove {
namespace {

static_assert(CGrovView::kRepaintMarginPixels >= 2 * kHandleHalfSize + 2, "the repaint margin covers the handle marks");

CChart* g_pendingViewChart = nullptr;

HWND GetMainWindow() {
    return Port<ViewPort>::Get().GetMainWindow();
}

}  // namespace

COleClientItem* FindInPlaceItem(const CDocument* document) {
    if (!document)
        return nullptr;
    const auto& items = document->GetItems();
    const auto found = std::ranges::find_if(items, [](const COleClientItem* item) { return item->IsInPlaceActive(); });
    return found == items.end() ? nullptr : *found;
}

namespace {

int g_refreshHolds = 0;
bool g_refreshAsked = false;

}  // namespace

void RefreshCommandUI() {
    if (g_refreshHolds > 0) {
        g_refreshAsked = true;
        return;
    }
    const HWND main = GetMainWindow();
    if (!main)
        return;
    const auto refresh = [main] {
        if (::IsWindow(main))
            ::SendMessageA(main, main_window_messages::kRefreshCommandUI, 0, 0);
    };
    // An edit by a key (each character typed) is refreshed once the key is handled, which spares the idle update.
    if (CWinApp* application = CWinApp::Get();
        application && application->UpdateCommandsOnceKeyIsHandled(main, refresh))
        return;
    refresh();
}

ScopedCommandUIRefresh::ScopedCommandUIRefresh() {
    ++g_refreshHolds;
}

ScopedCommandUIRefresh::~ScopedCommandUIRefresh() {
    if (--g_refreshHolds == 0 && std::exchange(g_refreshAsked, false))
        RefreshCommandUI();
}

CGrovView* GetActiveGrovView() {
    const CWinApp* app = CWinApp::Get();
    auto* main = app ? dynamic_cast<CFrameWnd*>(app->GetMainWnd()) : nullptr;
    if (!main)
        return nullptr;
    if (auto* view = dynamic_cast<CGrovView*>(main->GetActiveView()))
        return view;
    if (auto* mdi = dynamic_cast<CMDIFrameWnd*>(main)) {
        if (CMDIChildWnd* child = mdi->MDIGetActive())
            return dynamic_cast<CGrovView*>(child->GetActiveView());
    }
    return nullptr;
}

// Construction.

CGrovView::CGrovView() : m_toolCommands(std::make_unique<CToolCmdTarget>(*this)) {}

CGrovView::~CGrovView() {
    CTrackerStack::ForgetHost(*this);
}

void CGrovView::SetPendingViewChart(CChart* chart) {
    g_pendingViewChart = chart;
}

void CGrovView::ForgetChart(const CChart& chart) {
    if (g_pendingViewChart == &chart)
        g_pendingViewChart = nullptr;
    for (CView* view : chart.GetDocument().GetViews()) {
        if (auto* grovView = dynamic_cast<CGrovView*>(view); grovView && grovView->m_chart == &chart) {
            grovView->m_chart = nullptr;
            grovView->m_rememberedOrigin = {};
            grovView->m_extentsStale = true;
            if (grovView->m_hWnd)
                grovView->Invalidate();
        }
    }
}

// What the view shows.

CChart* CGrovView::GetChart() const {
    if (m_chart)
        return m_chart;
    const CGrovDoc* document = GetGrovDocument();
    return document && document->GetChartCount() > 0 ? &document->GetChart(0) : nullptr;
}

void CGrovView::SetChart(CChart* chart) {
    if (chart == m_chart)
        return;
    if (IsTextEditActive())
        EndTextEdit();
    m_chart = chart;
    m_rememberedOrigin = {};
    if (m_initialised)
        UpdateExtents();
    Invalidate();
    UpdateFrameIcon();
    // The windows are numbered by the page that they show.
    if (CDocument* document = GetDocument())
        document->UpdateFrameCounts();
    if (CActiveViewTracker* tracker = ActiveViewsOf(GetTrackerFrame()); tracker && tracker->GetCurrent().view == this) {
        tracker->SetActiveView(nullptr);
        tracker->SetActiveView(this);
    }
    RefreshCommandUI();
}

namespace {

/// The small icon of a diagram type of its own; null for one without. Each is loaded once and kept while the program
/// runs, as a type is never removed.
HICON GetTypeIcon(const CDiagramType& type) {
    static std::map<const CDiagramType*, UniqueHandle<HICON, DestroyIcon>> icons;
    auto [found, added] = icons.try_emplace(&type);
    if (added && !type.iconFile.empty()) {
        HICON small = nullptr;
        if (::ExtractIconExA(type.iconFile.c_str(), type.iconIndex, nullptr, &small, 1) > 0 && small)
            found->second.reset(small);
    }
    return found->second.get();
}

}  // namespace

void CGrovView::UpdateFrameIcon() const {
    CFrameWnd* frame = GetParentFrame();
    if (!frame || !frame->GetSafeHwnd())
        return;
    const CChart* chart = GetChart();
    const CDiagramType* type = chart ? chart->GetDiagramClass().GetDiagramType() : nullptr;
    HICON icon = type ? GetTypeIcon(*type) : nullptr;
    const HWND window = frame->GetSafeHwnd();
    if (!icon)
        icon = reinterpret_cast<HICON>(::GetClassLongPtrA(window, GCLP_HICONSM));
    if (!icon)
        icon = reinterpret_cast<HICON>(::GetClassLongPtrA(window, GCLP_HICON));
    if (!icon)
        icon = ::LoadIcon(nullptr, IDI_APPLICATION);
    if (!icon || reinterpret_cast<HICON>(::SendMessageA(window, WM_GETICON, ICON_SMALL, 0)) == icon)
        return;
    ::SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    // A maximised child's icon stands in the menu bar.
    if (IsWindowVisible())
        if (const HWND main = Port<ViewPort>::Get().GetMainWindow())
            ::DrawMenuBar(main);
}

CActiveViewInfo CGrovView::Describe() const {
    CChart* chart = GetChart();
    return chart ? CActiveViewInfo::OfChart(*chart)
                 : CActiveViewInfo{.kind = CActiveViewInfo::Kind::Chart, .document = GetGrovDocument()};
}

bool CGrovView::IsMasterEditing() const {
    const CChart* chart = GetChart();
    return chart && chart->IsMasterLayerCurrent();
}

CToolManager* CGrovView::GetToolManager() const {
    const std::uint64_t update = CommandUpdateNumber();
    if (update != 0 && update == m_toolsUpdate)
        return m_tools;
    CToolManager* found = nullptr;
    for (HWND window = m_hWnd ? ::GetParent(m_hWnd) : nullptr; window && !found; window = ::GetParent(window))
        found = ToolManagerOf(window);
    m_tools = found ? found : MainWindowTools();
    m_toolsUpdate = update;
    return m_tools;
}

HWND CGrovView::GetTrackerFrame() const {
    const CToolManager* tools = GetToolManager();
    return tools ? tools->GetFrame() : GetMainWindow();
}

// Extents and zoom.

void CGrovView::UpdateExtents() {
    CChart* chart = GetChart();
    if (!chart)
        return;
    const CPageLayout& layout = chart->GetPageLayout();
    const PageSetup& setup = layout.GetSetup();
    SetContentExtent(layout.GetDrawingArea());
    SetPageExtent({-setup.margins.left, -setup.margins.top, setup.paper.cx - setup.margins.left,
                   setup.paper.cy - setup.margins.top});
    SetOrigin(m_rememberedOrigin);
    UpdateLayout();
}

void CGrovView::ZoomByWheel(int delta, Point) {
    const int percent = GetZoomPercent();
    const int notches = delta / kWheelNotch;
    int next = percent;
    if (notches > 0) {
        if (percent == kMaxZoomPercent)
            return;
        next = std::min(::MulDiv(percent, (notches + 4) * 25, 100), kMaxZoomPercent);
    } else if (notches < 0) {
        if (percent == kMinZoomPercent)
            return;
        next = std::max(::MulDiv(percent, 20 * notches + 100, 100), kMinZoomPercent);
    }
    SetZoom(next * 0.01, true);
    OnZoomChanged();
}

void CGrovView::OnZoomChanged() {
    if (CGrovDoc* document = GetGrovDocument())
        document->UpdateAllViews(this, ToHint(ViewUpdate::AlignPanes));
    RepositionInPlaceEditor();
    PlaceActiveObject();
    RefreshCommandUI();
}

// Queries for tools and commands.

CDiagramObject* CGrovView::HitTestObject(Point logical, ObjectType kind) const {
    const CChart* chart = GetChart();
    return chart ? chart->HitTest(logical, kind) : nullptr;
}

Rect CGrovView::GetInsertRect(std::optional<Size> size) const {
    const Size wanted = size.value_or(Size{kUnitsPerInch, kUnitsPerInch});
    const Rect& visible = GetVisibleRect();
    const Point topLeft{visible.left + (visible.Width() - wanted.cx) / 2,
                        visible.top + (visible.Height() - wanted.cy) / 2};
    return Rect::FromSize(topLeft, wanted);
}

Point CGrovView::GetSelectionCenter() const {
    CChart* chart = GetChart();
    if (!chart)
        return {};
    Rect bounds{};
    if (!chart->GetSelection().IsEmpty()) {
        bounds = chart->GetSelection().GetFormat().bounds;
    } else {
        bool first = true;
        for (int index = 0; index < chart->GetLayerCount(); ++index) {
            for (const CDiagramObject& object : *chart->GetLayer(index)) {
                bounds = first ? object.GetBounds() : bounds.Union(object.GetBounds());
                first = false;
            }
        }
    }
    return {static_cast<int>((std::int64_t{bounds.left} + bounds.right) / 2),
            static_cast<int>((std::int64_t{bounds.top} + bounds.bottom) / 2)};
}

bool CGrovView::IsSelected(const COleClientItem& item) const {
    const CChart* chart = GetChart();
    if (!chart || chart->GetSelection().GetCount() != 1)
        return false;
    const auto* object = dynamic_cast<const COleObject*>(chart->GetSelection().GetFirstObject());
    return object && object->IsSelected() && static_cast<const COleClientItem*>(object->GetItem()) == &item;
}

// Life cycle.

bool CGrovView::PreCreateWindow(CREATESTRUCTA& create) {
    create.style |= WS_CLIPCHILDREN;
    return CDrawingView::PreCreateWindow(create);
}

LRESULT CGrovView::OnCreate(WPARAM, LPARAM lParam) {
    m_chart = std::exchange(g_pendingViewChart, nullptr);
    m_dropTarget = MakeRef<CViewDropTarget>(*this);
    // Without OLE on this thread nothing can be dropped, and the view works on.
    ::RegisterDragDrop(m_hWnd, m_dropTarget.Get());
    if (CActiveViewTracker* tracker = ActiveViewsOf(GetTrackerFrame()))
        tracker->AddView();
    UpdateFrameIcon();
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    if (const auto* context = create ? static_cast<const CCreateContext*>(create->lpCreateParams) : nullptr;
        context && context->currentFrame) {
        if (const auto* previous = dynamic_cast<CScrollViewEx*>(context->currentFrame->GetActiveView()))
            SetZoom(previous->GetZoom(), false);
    }
    return 0;
}

void CGrovView::OnDestroy() {
    // A gesture in the view ends while the window is still there to give its context and capture back.
    CTrackerStack::ForgetHost(*this);
    // The find dialog's messages come to the view that opened it.
    if (CGrovFindReplaceDialog::IsOwnedBy(m_hWnd))
        CGrovFindReplaceDialog::CloseFindReplace();
    ::RevokeDragDrop(m_hWnd);
    if (m_dropTarget)
        m_dropTarget->Detach();
    ForgetViewInZoomWindows(*this);
    // The items of the last record menu may name this view's lines.
    FreeRecordCommands();
    if (IsTextEditActive())
        EndTextEdit();
    RefreshCommandUI();
    if (CActiveViewTracker* tracker = ActiveViewsOf(GetTrackerFrame()))
        tracker->RemoveView(*this);
    CActiveViewTracker::ForgetView(*this);
}

void CGrovView::OnInitialUpdate() {
    UpdateExtents();
    m_initialised = true;
    Invalidate();
}

void CGrovView::OnActivateView(bool activate, CView* activated, CView* deactivated) {
    CDrawingView::OnActivateView(activate, activated, deactivated);
    if (activate) {
        if (CActiveViewTracker* tracker = ActiveViewsOf(GetTrackerFrame()))
            tracker->SetActiveView(this);
        RefreshZoomWindows();
        RefreshCommandUI();
        if (CGrovDoc* document = GetGrovDocument())
            document->GetVbaHelper().ShowActiveControls(*this);
    } else {
        // The keys go to the view that comes to the front: text typed here so far is taken, and the edit ends.
        if (IsTextEditActive())
            EndTextEdit();
        if (COleClientItem* item = activated != deactivated ? FindInPlaceItem(GetDocument()) : nullptr)
            item->Deactivate();
    }
}

// Command routing.

bool CGrovView::OnCmdMsg(const CommandMessage& message) {
    if (!message.GetUpdate() && IsTextEditActive()) {
        EndTextEditForCommand(message.GetId());
        if (!IsTextEditActive())
            LeaveTextMode();
    }
    if (message.GetUpdate()) {
        if (const CGrovDoc* document = GetGrovDocument();
            document && document->IsProtected() && IsEditingCommand(message.GetId())) {
            message.GetUpdate()->Enable(false);
            return true;
        }
    }
    if (const CTrackerStack* stack = GetTrackerStack(); stack && stack->RouteCommand(message)) {
        return true;
    }
    if (CChart* chart = GetChart();
        chart && (chart->OnCmdMsg(message) || CTextFormatCmdTarget{*chart}.OnCmdMsg(message)))
        return true;
    if (m_toolCommands && m_toolCommands->OnCmdMsg(message))
        return true;
    if (CControlInserts{*this}.OnCmdMsg(message))
        return true;
    return DispatchOwnCommand(message) || CDrawingView::OnCmdMsg(message);
}

// Scroll hooks.

void CGrovView::OnBeginScroll() {
    EraseZoomWindowFrames(*this);
}

void CGrovView::OnEndScroll() {
    RepositionInPlaceEditor();
    DrawZoomWindowFrames(*this);
}

void CGrovView::ScrollToOrigin(Point origin) {
    const std::optional<Point> tracking = SuspendTracking();
    OnBeginScroll();
    SetOrigin(origin);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    m_rememberedOrigin = GetOrigin();
    PlaceActiveObject();
    OnEndScroll();
    ResumeTracking(tracking);
}

void CGrovView::OnScrolledBy(Size) {
    m_rememberedOrigin = GetOrigin();
    RepositionInPlaceEditor();
    PlaceActiveObject();
}

void CGrovView::PlaceActiveObject() {
    // The objects' windows are children of the view, which neither scrolling nor zooming moves.
    CGrovDoc* document = GetGrovDocument();
    if (!document)
        return;
    for (COleClientItem* each : document->GetItems()) {
        auto* item = dynamic_cast<CGrovCntrItem*>(each);
        if (item && item->IsInPlaceActive() && !item->IsControl() && item->GetOwner() &&
            item->GetInPlaceView() == m_hWnd)
            item->MoveInPlace(LogicalToClient(item->GetOwner()->GetBounds()));
    }
    document->GetVbaHelper().RepositionActiveControls(*this);
}

std::optional<Point> CGrovView::SuspendTracking() {
    CTracker* tracker = CTracker::GetCurrent(GetTrackerStack());
    return tracker ? tracker->SuspendTracking() : std::nullopt;
}

void CGrovView::ResumeTracking(std::optional<Point> client) {
    if (CTracker* tracker = CTracker::GetCurrent(GetTrackerStack()); tracker && client)
        tracker->ResumeTracking(*client);
}

// Palettes.

LRESULT CGrovView::OnQueryNewPalette(WPARAM, LPARAM) {
    const HPALETTE palette = GetSymbolPalette();
    if (!palette)
        return TRUE;
    const WindowDC dc{m_hWnd};
    const HPALETTE previous = ::SelectPalette(dc, palette, FALSE);
    if (::RealizePalette(dc) > 0) {
        Invalidate();
        UpdateWindow();
    }
    ::SelectPalette(dc, previous, TRUE);
    return TRUE;
}

LRESULT CGrovView::OnPaletteChanged(WPARAM wParam, LPARAM lParam) {
    if (reinterpret_cast<HWND>(wParam) != m_hWnd)
        OnQueryNewPalette(wParam, lParam);
    return 0;
}

// The editor's and the tools' messages.

LRESULT CGrovView::OnShowHandlesMessage(WPARAM wParam, LPARAM) {
    DrawToolHandles(wParam != 0);
    return 0;
}

LRESULT CGrovView::OnImeStartComposition(WPARAM, LPARAM) {
    ExecuteCommand(view_commands::kEditText);
    return 0;
}

LRESULT CGrovView::OnEditorIgnored(WPARAM, LPARAM) {
    return 0;
}

LRESULT CGrovView::OnEditorActiveText(WPARAM wParam, LPARAM lParam) {
    // The edit itself keeps which text is open (text_edit.h); the report says which editor has the keyboard.
    SetFocusedRichText(wParam ? reinterpret_cast<CRichText*>(lParam) : nullptr);
    return 0;
}

LRESULT CGrovView::OnEditorAlert(WPARAM wParam, LPARAM) {
    if (wParam == 1)
        ::MessageBeep(MB_ICONEXCLAMATION);
    else if (wParam == 2)
        ShowMessageById(IDS_TEXT_DOES_NOT_FIT);
    return 0;
}

LRESULT CGrovView::OnEditorRequest(WPARAM wParam, LPARAM) {
    if (wParam == kEditorContextMenu) {
        ShowTextEditMenu();
        return 0;
    }
    if (wParam == VK_ESCAPE) {
        CTrackerStack* stack = GetTrackerStack();
        CTool* tool = stack ? stack->FindTool() : nullptr;
        // The selector's answer only resets its modes: Escape in its text ends the edit, as a person expects.
        const bool toolKeepsEdit = tool && tool->KeepsTextEdit() && !IsToolOfKind(tool, ToolKind::Selector);
        if (!toolKeepsEdit && IsTextEditActive())
            EndTextEdit();
    }
    return 0;
}

LRESULT CGrovView::OnEditorReposition(WPARAM, LPARAM) {
    if (IsTextEditActive())
        RepositionInPlaceEditor();
    return 0;
}

LRESULT CGrovView::OnEditorImeFont(WPARAM, LPARAM) {
    if (CChart* chart = GetChart())
        ApplyInputMethodFont(*chart);
    return 0;
}

// Focus and size.

bool CGrovView::OnSetFocusMessage(Message&) {
    // The keys are the diagram's now, unless they go on to the text edited in place.
    SetFocusedRichText(nullptr);
    if (IsTextEditActive())
        FocusTextEditor();
    return false;
}

LRESULT CGrovView::OnViewSize(WPARAM, LPARAM) {
    // The objects' windows are clipped to the client area.
    PlaceActiveObject();
    RefreshCommandUI();
    return 0;
}

bool CGrovView::OnWndMsg(Message& message) {
    if (message.id == WM_CREATE) {
        // The framework's creation first; its failure ends it.
        const bool handled = CDrawingView::OnWndMsg(message);
        if (handled && message.result == -1)
            return true;
        message.result = OnCreate(message.wParam, message.lParam);
        return true;
    }
    if (message.id == WM_DESTROY) {
        OnDestroy();
        return CDrawingView::OnWndMsg(message);
    }
    if (message.id == WM_SIZE) {
        const bool handled = CDrawingView::OnWndMsg(message);
        OnViewSize(message.wParam, message.lParam);
        return handled;
    }
    using namespace view_messages;
    static constexpr MessageEntry<CGrovView> kMessages[] = {
        On<WM_SETFOCUS, &CGrovView::OnSetFocusMessage>(),
        On<WM_SETCURSOR, &CGrovView::OnSetCursorMessage>(),
        On<WM_LBUTTONDOWN, &CGrovView::OnLButtonDown>(),
        On<WM_LBUTTONUP, &CGrovView::OnLButtonUp>(),
        On<WM_LBUTTONDBLCLK, &CGrovView::OnLButtonDblClk>(),
        On<WM_RBUTTONDOWN, &CGrovView::OnRButtonDown>(),
        On<WM_RBUTTONUP, &CGrovView::OnRButtonUp>(),
        On<WM_RBUTTONDBLCLK, &CGrovView::OnRButtonDblClk>(),
        On<WM_MBUTTONDOWN, &CGrovView::OnMButtonDown>(),
        On<WM_MBUTTONUP, &CGrovView::OnMButtonUp>(),
        On<WM_MOUSEMOVE, &CGrovView::OnMouseMove>(),
        On<WM_MOUSEWHEEL, &CGrovView::OnMouseWheel>(),
        On<WM_KEYDOWN, &CGrovView::OnKeyDown>(),
        On<WM_KEYUP, &CGrovView::OnKeyUp>(),
        On<WM_CHAR, &CGrovView::OnChar>(),
        On<WM_IME_CHAR, &CGrovView::OnImeChar>(),
        On<WM_IME_STARTCOMPOSITION, &CGrovView::OnImeStartComposition>(),
        On<WM_QUERYNEWPALETTE, &CGrovView::OnQueryNewPalette>(),
        On<WM_PALETTECHANGED, &CGrovView::OnPaletteChanged>(),
        On<kShowHandles, &CGrovView::OnShowHandlesMessage>(),
        On<kEditorSelectionChanged, &CGrovView::OnEditorIgnored>(),
        On<kEditorCaretMoved, &CGrovView::OnEditorIgnored>(),
        On<kEditorGrowRect, &CGrovView::OnEditorIgnored>(),
        On<kEditorStatus, &CGrovView::OnEditorIgnored>(),
        On<kEditorActiveText, &CGrovView::OnEditorActiveText>(),
        On<kEditorAlert, &CGrovView::OnEditorAlert>(),
        On<kEditorRequest, &CGrovView::OnEditorRequest>(),
        On<kEditorReposition, &CGrovView::OnEditorReposition>(),
        On<kEditorImeFont, &CGrovView::OnEditorImeFont>(),
        On<WM_CONTEXTMENU, &CGrovView::OnContextMenuMessage>(),
        On<WM_TIMER, &CGrovView::OnTrackerTimer>(),
        OnRegistered<&g_findReplaceMessage, &CGrovView::OnFindReplaceMessage>(),
    };
    return ledgrove::Dispatch(*this, kMessages, message) || CDrawingView::OnWndMsg(message);
}

}  // namespace ledgrove
