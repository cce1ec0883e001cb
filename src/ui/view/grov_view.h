// The diagram view: the window in which a person sees and edits one chart of a document. It paints the chart over
// paper and grid, and hands every mouse, key and command event to the frame's trackers, the chart and the document.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>

#include "core/document/windows/active_view_tracker.h"
#include "core/editing/commands/command_ids.h"
#include "platform/base/ref.h"
#include "ui/text/editor_notices.h"
#include "ui/tools/trackers/tracker_host.h"
#include "ui/view/drawing_view.h"
#include "ui/view/launch_flag.h"
#include "ui/view/view_update.h"

namespace ledgrove {

class CChart;
class CDiagramObject;
class CDocument;
class CGrovDoc;
class COleClientItem;
class CToolManager;
class CTracker;
class CViewDropTarget;
enum class ObjectType : std::int32_t;

/// Private messages of the views and the editor.
namespace view_messages {
/// To a view and its frame's descendants: draw (wParam nonzero) or remove the current tool's handles.
constexpr UINT kShowHandles = 0x500;
constexpr UINT kEditorSelectionChanged = editor_notices::kSelectionChanged;
constexpr UINT kEditorCaretMoved = editor_notices::kCaretMoved;
constexpr UINT kEditorActiveText = editor_notices::kActiveText;
constexpr UINT kEditorAlert = editor_notices::kAlert;
constexpr UINT kEditorRequest = editor_notices::kRequest;
constexpr UINT kEditorStatus = editor_notices::kStatus;
constexpr UINT kEditorGrowRect = editor_notices::kGrowRect;
constexpr UINT kEditorReposition = editor_notices::kReposition;
constexpr UINT kEditorImeFont = editor_notices::kImeFont;
}  // namespace view_messages

/// Commands that views send to their frame.
namespace frame_commands {
/// Ends the frame's current tool; its tool manager restores the previous or default tool.
using cmd::kFinished;
/// The frame's tool manager restarts its current tool.
using cmd::kShapeTool;
}  // namespace frame_commands

/// Sends the refresh of the command user interface to the main window; while a loop hands over a key, once the key is
/// handled.
void RefreshCommandUI();

/// While one lives, the refreshes asked for are sent once, as the last one ends: each brings the state of every
/// command of the frame's bars up to date, and opening a document asked for five.
class [[nodiscard]] ScopedCommandUIRefresh {
public:
    ScopedCommandUIRefresh();
    ~ScopedCommandUIRefresh();
    ScopedCommandUIRefresh(const ScopedCommandUIRefresh&) = delete;
    ScopedCommandUIRefresh& operator=(const ScopedCommandUIRefresh&) = delete;
};

/// The view is its trackers' host (grov_view_tracker_host.cpp).
class CGrovView : public CDrawingView, public TrackedView, public CTrackerHost {
public:
    /// The repaint margins of hints 0 and 9: around the rectangle, then around its pixels. The pixels cover the marks
    /// of a selected object, whose band and squares reach 17 pixels beyond its outline at every zoom, and one more
    /// for rounding, so that moving it leaves no piece of them behind.
    static constexpr int kRepaintMarginUnits = 43;
    static constexpr int kRepaintMarginPixels = 18;
    static constexpr int kWheelNotch = WHEEL_DELTA;
    static constexpr int kMinZoomPercent = 10;
    static constexpr int kMaxZoomPercent = 400;

    CGrovView();
    ~CGrovView() override;

    /// The chart that the next view to be made shows, instead of its document's first.
    static void SetPendingViewChart(CChart* chart);
    /// The chart is about to be destroyed: views that show it go back to their document's first chart.
    static void ForgetChart(const CChart& chart);

    /// The view's own chart, or the document's first; null only for a document without charts.
    CChart* GetChart() const override;
    /// Shows another chart of the document; null goes back to the document's first.
    void SetChart(CChart* chart);
    /// The frame's small icon is that of the shown chart's diagram type, or the document's for a type without one.
    void UpdateFrameIcon() const;
    CGrovDoc* GetGrovDocument() const { return CDrawingView::GetGrovDocument(); }
    bool IsInitialised() const { return m_initialised; }

    /// The tools that serve this view, with the stack of its gestures: those of the nearest frame around it that keeps
    /// tools of its own (the frame of a diagram edited in another program's window), else the main window's.
    CToolManager* GetToolManager() const;
    /// The frame window of those tools, else the main window.
    HWND GetTrackerFrame() const;
    /// Ends a tracker that reported the end of its gesture; null does nothing.
    void EndTracking(CTracker* tracker) override;
    /// The object under a logical point, preferring a selected one that is nearer; `ObjectType::Any` for all kinds.
    CDiagramObject* HitTestObject(Point logical, ObjectType kind) const override;
    /// A rectangle of that size (one inch square without one) centred in the visible rectangle.
    Rect GetInsertRect(std::optional<Size> size = std::nullopt) const;
    /// The centre of the selection, or of all the chart's objects when nothing is selected.
    Point GetSelectionCenter() const;
    /// Ctrl+wheel: each notch in adds a quarter of the zoom, each notch out takes a fifth away.
    void ZoomByWheel(int delta, Point client) override;
    /// The common tail of every zoom change.
    void OnZoomChanged() override;
    /// Scrolls to the origin as a scroll from outside the view's bars does: the gesture under way pauses, the window
    /// is drawn anew, and the in-place editor and the embedded objects follow.
    void ScrollToOrigin(Point origin);
    /// Sets the scroll extents from the chart's page layout.
    void UpdateExtents();
    bool IsMasterEditing() const;
    /// Whether the item's object is the one selected object.
    bool IsSelected(const COleClientItem& item) const;
    /// Inserts a new object of the class, centred in the window and selected; false, with a message, when it cannot
    /// be made.
    bool InsertObjectOfClass(const CLSID& classId);
    /// Sets the word that the view shares with the chart server, to tell it that this program started it.
    void TellChartServerLaunched() const;
    CActiveViewInfo Describe() const override;

    void OnInitialUpdate() override;
    /// The document's hint is a `ViewUpdate`.
    void OnUpdate(CView* sender, LPARAM hint) override;
    void Update(CView* sender, ViewUpdate update, const RepaintArea& area = {});
    void OnActivateView(bool activate, CView* activated, CView* deactivated) override;
    void OnDraw(HDC dc, const Rect& invalid) override;

    bool OnCmdMsg(const CommandMessage& message) override;
    bool OnWndMsg(Message& message) override;
    /// The current tool's typing keys reach it before the frames' accelerators.
    bool PreTranslateMessage(MSG& message) override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    // What the trackers ask of their view.
    Point ToClient(Point logical) const override;
    Point ToLogical(Point client) const override;
    Point ScreenToView(Point screen) const override;
    Point ViewToScreen(Point client) const override;
    Rect GetViewArea() const override;
    Rect GetShownRect() const override { return GetVisibleRect(); }
    CTrackerStack* GetTrackerStack() const override;
    CTrackerHost* OtherViewAt(Point screen, bool sameParent) const override;
    HDC GetTrackingDC() override;
    void ReleaseTrackingDC(HDC dc) override;
    void PrepareDrawInfo(CDrawInfo& info) const override;
    void InvalidatePixels(const Rect* client, bool erase) const override;
    void CaptureMouse() override;
    bool HoldsMouse() const override;
    void ReleaseMouse() override;
    std::optional<PointerMove> TakeNewestMove() override;
    void PostMouse(UINT message, UINT keyFlags, Point client) override;
    bool StartTimer(UINT_PTR id, UINT milliseconds, TrackerTimerCall call) override;
    void StopTimer(UINT_PTR id) override;
    void ScrollLine(bool vertical, bool back) override;
    std::unique_ptr<CTrackerGrip> MakeScrollGrip(bool capture) override;
    void ZoomToRect(Rect& rect, bool remember, int marginPixels) override;
    void LaunchObject(CDiagramObject& object, unsigned keys, Point logical) override;
    bool CreateRecordTip(CRecordTipWnd& tip) override;
    bool ShowsAt(Point screen) const override;
    void SetRulersTracking(bool tracking) override;
    void ShowRulerSpan(const Rect& logical) override;
    DWORD DragDataOut(IDataObject& data, bool& returned) override;
    DWORD DragItemOut(CGrovSrvrItem& item, Point grab) override;

    /// The zoom in percent, truncated.
    static int ToZoomPercent(double zoom);
    int GetZoomPercent() const;
    /// Sets the zoom with remembering, then what every zoom change does.
    void SetZoomPercent(int percent);
    /// The current tool's handles go with the next paint, which draws none while an in-place text edit is open.
    /// Only the active view shows them.
    void InvalidateToolHandles() const;
    /// Whether the view's splitter shows more than this pane.
    bool IsSplit() const;

    /// Builds the menu that fits the object at the point (or the selection) and tracks it (context_menu.cpp).
    void ShowContextMenu(Point logical, bool fromSelection) override;
    /// The id of the last context menu that was shown; 0 before the first.
    unsigned GetLastContextMenu() const { return m_lastContextMenu; }

    // Commands that automation runs too (grov_view_commands.cpp).
    void OnZoomToFit();
    void OnZoomActualSize();
    bool PreCreateWindow(CREATESTRUCTA& create) override;

protected:
    void OnBeginScroll() override;
    void OnEndScroll() override;
    void OnScrolledBy(Size pixels) override;
    /// Keeps the windows of the objects that are active in place in the view over the objects' rectangles: the
    /// embedded object's, and those of the controls that run there.
    void PlaceActiveObject();
    std::optional<Point> SuspendTracking() override;
    void ResumeTracking(std::optional<Point> client) override;

private:
    // Messages (grov_view.cpp).
    LRESULT OnCreate(WPARAM, LPARAM);
    void OnDestroy();
    LRESULT OnViewSize(WPARAM, LPARAM);
    bool OnSetFocusMessage(Message& message);
    bool OnSetCursorMessage(Message& message);
    void OnLButtonDown(const MouseEvent& mouse);
    void OnLButtonUp(const MouseEvent& mouse);
    void OnLButtonDblClk(const MouseEvent& mouse);
    /// Opens the text under a double click; false when there is none to open.
    bool BeginTextEditAt(const MouseEvent& mouse);
    void OnRButtonDown(const MouseEvent& mouse);
    void OnRButtonUp(const MouseEvent& mouse);
    void OnRButtonDblClk(const MouseEvent& mouse);
    void OnMButtonDown(const MouseEvent& mouse);
    void OnMButtonUp(const MouseEvent& mouse);
    void OnMouseMove(const MouseEvent& mouse);
    LRESULT OnMouseWheel(WPARAM wParam, LPARAM lParam);
    void OnKeyDown(const KeyEvent& key);
    bool OnKeyUp(Message& message);
    void OnChar(const KeyEvent& key);
    LRESULT OnImeChar(WPARAM wParam, LPARAM lParam);
    LRESULT OnImeStartComposition(WPARAM, LPARAM);
    LRESULT OnQueryNewPalette(WPARAM, LPARAM);
    LRESULT OnPaletteChanged(WPARAM wParam, LPARAM);
    LRESULT OnShowHandlesMessage(WPARAM wParam, LPARAM);
    LRESULT OnEditorIgnored(WPARAM, LPARAM);
    LRESULT OnEditorActiveText(WPARAM wParam, LPARAM lParam);
    LRESULT OnEditorAlert(WPARAM wParam, LPARAM);
    LRESULT OnEditorRequest(WPARAM wParam, LPARAM);
    LRESULT OnEditorReposition(WPARAM, LPARAM);
    LRESULT OnEditorImeFont(WPARAM, LPARAM);
    /// The in-place text edit's menu, at the pointer.
    void ShowTextEditMenu();
    /// The in-place editor's request (0x530) for its context menu.
    static constexpr WPARAM kEditorContextMenu = editor_notices::kContextMenuRequest;
    bool OnContextMenuMessage(Message& message);
    /// A tracker's timer on the view fired: its step runs.
    bool OnTrackerTimer(Message& message);

    // Commands (grov_view_commands.cpp).
    bool DispatchOwnCommand(const CommandMessage& message);
    // Find and Replace (grov_view_search.cpp).
    bool DispatchSearchCommand(const CommandMessage& message);
    void OnFind();
    void OnReplace();
    void OnUpdateFind(CCmdUI& ui);
    void OnUpdateReplace(CCmdUI& ui);
    LRESULT OnFindReplaceMessage(WPARAM, LPARAM lParam);
    /// Moves the find dialog off the found object, when it covers the object.
    void KeepFoundInSight();
    void OnZoomFitWidth();
    void OnZoom();
    void OnZoomIn();
    void OnZoomOut();
    void OnPreviousZoom();
    void OnUpdateInPlace(CCmdUI& ui);
    void OnUpdateZoomToFit(CCmdUI& ui);
    void OnUpdateZoomSplit(CCmdUI& ui);
    /// Splits the frame's panes from the keyboard.
    void OnSplitWindow();
    void OnUpdateSplitWindow(CCmdUI& ui);
    void OnUpdateZoomFitWidth(CCmdUI& ui);
    void OnUpdatePreviousZoom(CCmdUI& ui);
    void OnUpdateZoomControl(CCmdUI& ui);
    void OnCancelEdit();
    void OnCloseInPlaceItem();
    void OnPaste();
    // OLE objects (insert_object.cpp).
    void OnInsertOLEObject();
    void OnInsertServerObject();
    /// A snap sheet of the table format that the user picks, in the middle of the view.
    void OnInsertTablex();
    void OnPasteSpecial();
    void OnUpdatePasteSpecial(CCmdUI& ui);
    void OnInsertLegend();
    void OnEditText();
    void OnUpdateEditText(CCmdUI& ui);
    void OnViewGuidelines();
    void OnUpdateViewGuidelines(CCmdUI& ui);
    void OnEditMasterLayer();
    void OnUpdateEditMasterLayer(CCmdUI& ui);
    void OnToggleSnapSheets();
    void OnUpdateToggleSnapSheets(CCmdUI& ui);
    void OnFullScreen();
    void OnPrintPreview();
    void OnToggleZoomWindow();
    void OnUpdateToggleZoomWindow(CCmdUI& ui);
    void OnFormatPainter();
    void OnUpdateFormatPainter(CCmdUI& ui);
    // The insertions that other programs make (program_inserts.cpp).
    void OnInsertSPCChart();
    void OnUpdateInsertSPCChart(CCmdUI& ui);
    void OnInsertImageObject();
    void OnUpdateInsertImageObject(CCmdUI& ui);
    void OnUpdateDisabled(CCmdUI& ui);
    void OnNothing();
    void OnNothingInRange(CommandId id);

    /// Hands a mouse event to the current tracker and ends it when it answers false.
    using TrackerCall = bool (CTracker::*)(CTrackerHost&, UINT, Point);
    void RouteMouse(const MouseEvent& mouse, TrackerCall call);
    void HandleCharacter(UINT character);
    /// The selector of the frame in its text mode, in which a text edit runs; and out of it again once the edit
    /// ended, unless the mode was chosen to stay.
    void EnterTextMode();
    void LeaveTextMode();
    /// Tab and Shift+Tab: the next or previous object of the current layer. False when there was nothing to move from.
    bool SelectNextOnLayer(bool backwards);
    /// Invalidates a logical rectangle by the rules of hints 0, 8 and 9; false, and nothing asked of the system, when
    /// it lies outside the window.
    bool InvalidateLogical(const Rect& logical, bool widen);
    /// The same for a rectangle of client pixels, as it stands.
    bool InvalidateClient(const Rect& client);
    /// Draws or removes the current tool's handles on this view.
    void DrawToolHandles(bool show);

    bool m_initialised = false;
    /// The tools as found during the command update that `m_toolsUpdate` numbers: each command routed through the
    /// view asks for them.
    mutable CToolManager* m_tools = nullptr;
    mutable std::uint64_t m_toolsUpdate = 0;
    /// The chart that the view showed went away; the next paint sets the extents of the one it shows now.
    bool m_extentsStale = false;
    Point m_rememberedOrigin{};
    CChart* m_chart = nullptr;
    std::unique_ptr<CCmdTarget> m_toolCommands;
    int m_savedShowState = SW_SHOWNORMAL;
    unsigned m_lastContextMenu = 0;
    Ref<CViewDropTarget> m_dropTarget;
    LaunchFlag m_launchFlag;
    /// The trackers' timers that run on the view, by id.
    std::map<UINT_PTR, TrackerTimerCall> m_trackerTimers;
};

/// The document's item that is active in place, if any: a view shows one document, and one item is active at most.
COleClientItem* FindInPlaceItem(const CDocument* document);
/// The main frame's active view, or its active MDI child's, when that is a diagram view; else null.
CGrovView* GetActiveGrovView();

}  // namespace ledgrove
