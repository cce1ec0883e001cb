// The snap-sheet tool's edit, its handles, presses, keys and the commands that wait for the edit's end; and the band
// tracker that selects cells.
#include "ui/tools/snap_sheet_tool.h"

#include <algorithm>
#include <array>

#include "core/editing/commands/command_ids.h"
#include "core/model/chart/chart.h"
#include "core/model/events/events.h"
#include "core/model/selection/selection.h"
#include "platform/framework/input_state.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"
#include "ui/tools/snap_sheet_site.h"
#include "ui/tools/trackers/right_click_tracker.h"
#include "ui/tools/trackers/sheet_handle_tracker.h"
#include "ui/tools/trackers/xor_draw.h"
#include "ui/tools/view_mapping.h"

namespace ledgrove {
namespace {

/// The edit's frame is drawn by exclusive-or in this colour, four pixels wide.
constexpr COLORREF kEditFrameColor = 0xC0C03F;
constexpr int kEditFrameWidth = 4;
/// Pixels around the sheet that its handles, and those that the selector drew before the edit, reach.
constexpr int kRepaintMargin = 18;

/// The commands that must not run while a grid is edited: they would change or replace what the edit works on.
// clang-format off
constexpr std::array<CommandId, 89> kDisabledCommands{
    cmd::kSetupCustomData, cmd::kProtectDocument, cmd::kLink, cmd::kSelectAll, cmd::kRotateLeft, cmd::kRotateRight,
    cmd::kFlipHorizontal, cmd::kFlipVertical, cmd::kClear, cmd::kCut, cmd::kCopy, cmd::kPasteSpecial, cmd::kPaste,
    cmd::kDuplicate, cmd::kFitToText, cmd::kFullScreen, cmd::kInsertOleObject, cmd::kSelect, cmd::kImport,
    cmd::kExport, cmd::kFormatDiagramUnlisted, cmd::kFill, cmd::kUnnamed32792, cmd::kShowShapeNumber,
    cmd::kNumberFormat, cmd::kFormatShape, cmd::kLineAndBorder, cmd::kFormatLine, cmd::kArrowheads, cmd::kCrossovers,
    cmd::kManyShapesCommand, cmd::kUnnamed32806, cmd::kCustomDataOptions, cmd::kInputReport, cmd::kMetricsReport,
    cmd::kOutputReport, cmd::kUpdateFromLinkedDiagrams, cmd::kNeverCommand, cmd::kShadowAnd3D, cmd::kReplaceShape,
    cmd::kShowNodes, cmd::kFollowPendingLink, cmd::kDefaultHelp, cmd::kExportSelected, cmd::kProperties,
    cmd::kFillColorControl, cmd::kFillColorWell, cmd::kUnnamed1241, cmd::kUnnamed1226, cmd::kPatternControl,
    cmd::kFillPatternWell, cmd::kShadowControl, cmd::kShadowStyleWell, cmd::kLineColorControl, cmd::kLineColorWell,
    cmd::kLineStyleControl, cmd::kLineStyleWell, cmd::kLineWeightControl, cmd::kLineWeightWell,
    cmd::kArrowheadsControl, cmd::kArrowheadsWell, cmd::kCrossoversControl, cmd::kCrossoversWell, cmd::kShapeStyle,
    cmd::kAddShapeStyle, cmd::kEditShapeStyles, cmd::kLineStyle, cmd::kAddLineStyle, cmd::kEditLineStyles,
    cmd::kTextStyle, cmd::kAddTextStyle, cmd::kEditTextStyles, cmd::kUnnamed33071, cmd::kFormatTextParagraph,
    cmd::kExecuteRunplan, cmd::kAlwaysCommand, cmd::kEntityDialog, cmd::kInsertEntity, cmd::kEntityManager,
    cmd::kVbScriptEditor, cmd::kChartScriptEditor, cmd::kRunRunplan, cmd::kFirstOleVerb, cmd::kOleConvert,
    cmd::kThreeD, cmd::kFilledLine, cmd::kThreeDControl, cmd::kEditSnapSheet, cmd::kToggleSnapSheets};
// clang-format on

}  // namespace

CSnapSheet* FindEditableSnapSheet(const CChart& chart) {
    const CChartSelection& selection = chart.GetSelection();
    if (selection.GetCount() != 1)
        return nullptr;
    CDiagramObject& object = *selection.GetObjects().begin();
    CDiagramObject* host = object.IsKindOf(ObjectType::Shape) ? object.GetCarrier() : &object;
    CSnapSheet* sheet = host ? host->AsSnapSheet() : nullptr;
    return sheet && sheet->GetEditInterface() ? sheet : nullptr;
}

CSnapSheetTool::CSnapSheetTool(CToolManager& tools, CTrackerHost& view, HWND viewWindow)
    : CTool(tools, ToolKind::SnapSheet), m_view(&view) {
    const CChart* chart = view.GetChart();
    if (!chart || chart->GetSelection().IsEmpty())
        return;
    CDiagramObject& first = *chart->GetSelection().GetObjects().begin();
    CDiagramObject* host = first.IsKindOf(ObjectType::Shape) ? first.GetCarrier() : &first;
    m_sheet = host ? host->AsSnapSheet() : nullptr;
    if (!m_sheet)
        return;
    m_window = viewWindow ? viewWindow : GetFrame();
    m_site = MakeRef<CSnapSheetSite>(this, *m_sheet, m_window);
    m_edit = m_sheet->GetEditInterface();
    if (m_edit)
        m_edit->BeginEdit(m_window, m_site.Get());
    // The handles that the previous tool drew go, and the edit's frame comes.
    InvalidateEditArea();
}

CSnapSheetTool::~CSnapSheetTool() {
    Finish();
    if (m_site)
        m_site->DetachTool();
}

std::vector<GridHandle> CSnapSheetTool::GetHandles() const {
    const GridControl* control = m_sheet ? m_sheet->GetControl() : nullptr;
    return control ? control->GetHandles() : std::vector<GridHandle>{};
}

void CSnapSheetTool::DrawObjectHandles(CDiagramObject& object, CDrawInfo& info, bool show) {
    if (&object != m_sheet.Get() || !info.GetDC())
        return;
    // Drawn by exclusive-or, the frame and the marks are taken away by painting the sheet again: two drawings
    // between paintings would cancel out.
    if (!show) {
        InvalidateEditArea();
        return;
    }
    if (m_edit) {
        const GdiPen pen{kEditFrameColor, kEditFrameWidth};
        const ScopedSelect selected{info.GetDC(), pen};
        const ScopedRop2 exclusive{info.GetDC(), R2_XORPEN};
        CDrawContextAdapter target{info, m_sheet->GetChart()};
        m_edit->DrawEditFrame(&target);
    }
    // Each line of the grid is dragged by its end on the sheet's edge: a box there shows where to take it.
    const CXorDrawDC dc(info.GetDC());
    for (const GridHandle& handle : GetHandles())
        DrawPointMark(dc, PointMark::WhiteBox, info.LPtoDP(handle.point));
}

void CSnapSheetTool::OnHostGone(const CTrackerHost& host) {
    CTool::OnHostGone(host);
    if (m_view == &host)
        m_view = nullptr;
}

void CSnapSheetTool::InvalidateEditArea() const {
    CTrackerHost* const view = m_view;
    if (!view || !m_sheet)
        return;
    const Rect bounds = m_sheet->GetBounds();
    const Rect area = Rect::FromCorners(view->ToClient(bounds.TopLeft()), view->ToClient(bounds.BottomRight()))
                          .Inflated(kRepaintMargin);
    view->InvalidatePixels(&area, true);
}

std::optional<HandleHit> CSnapSheetTool::HitTestHandles(CTrackerHost& host, Point logical) {
    if (!m_sheet)
        return std::nullopt;
    const Point device = host.ToClient(logical);
    const std::vector<GridHandle> handles = GetHandles();
    for (std::size_t index = 0; index < handles.size(); ++index) {
        const Point handle = host.ToClient(handles[index].point);
        const Rect square = tool_view::PointRect(handle).Inflated(kHandleHalfSize);
        if (square.Contains(device))
            return HandleHit{.rect = square,
                             .point = handles[index].point,
                             .object = m_sheet.Get(),
                             .code = static_cast<int>(index),
                             .index = static_cast<int>(index)};
    }
    return std::nullopt;
}

bool CSnapSheetTool::OnLButtonDown(CTrackerHost& host, UINT keyFlags, Point logical) {
    if (!m_sheet)
        return true;
    CTracker* tracker = nullptr;
    if (const std::optional<HandleHit> hit = HitTestHandles(host, logical)) {
        EndTyping();
        tracker = MakeGesture<CSheetHandleTracker>(*m_sheet, hit->code);
    } else
        tracker = MakeGesture<CSnapSheetBandTracker>(*m_sheet, m_edit);
    if (!tracker->BeginTrack(host, keyFlags, logical)) {
        host.EndTracking(tracker);
    }
    return true;
}

bool CSnapSheetTool::OnRButtonDown(CTrackerHost& host, UINT keyFlags, Point logical) {
    CTracker* tracker = MakeGesture<CRightClickTracker>(false);
    if (!tracker->RButtonDown(host, keyFlags, logical)) {
        host.EndTracking(tracker);
    }
    return true;
}

bool CSnapSheetTool::OnSetCursor(CTrackerHost& host) {
    const std::optional<HandleHit> hit =
        HitTestHandles(host, host.ToLogical(host.ScreenToView(InputState::Get().GetCursorPos())));
    if (!hit) {
        SetToolCursor(system_cursors::kArrow);
        return true;
    }
    const std::vector<GridHandle> handles = GetHandles();
    const bool down = static_cast<std::size_t>(hit->code) < handles.size() &&
                      handles[static_cast<std::size_t>(hit->code)].movesVertically;
    SetToolCursor(down ? tool_cursors::kHorizontalGuide : tool_cursors::kVerticalGuide);
    return true;
}

bool CSnapSheetTool::OnKeyDown(CTrackerHost& host, UINT virtualKey, UINT keyData) {
    if (m_edit && m_edit->KeyDown(virtualKey, IsShiftDown()) == S_OK) {
        InvalidateEditArea();
        return true;
    }
    if (virtualKey != VK_DELETE)
        return CTool::OnKeyDown(host, virtualKey, keyData);
    if (m_edit) {
        RedrawHandles(host, false);
        m_edit->DoCommand(grid_commands::kDelete);
        RedrawHandles(host, true);
    }
    return true;
}

bool CSnapSheetTool::OnCharacter(UINT character) {
    // Every character is the edit's: none may start a text edit of the sheet beneath it.
    if (m_edit && m_edit->Character(character) == S_OK)
        InvalidateEditArea();
    return true;
}

bool CSnapSheetTool::TakesKey(UINT virtualKey) const {
    static constexpr UINT kTypingKeys[] = {VK_DELETE, VK_BACK, VK_TAB,  VK_RETURN, VK_ESCAPE, VK_LEFT,
                                           VK_RIGHT,  VK_UP,   VK_DOWN, VK_HOME,   VK_END};
    return m_edit && !IsControlDown() && std::ranges::find(kTypingKeys, virtualKey) != std::end(kTypingKeys);
}

void CSnapSheetTool::EndTyping() {
    if (m_edit && m_edit->EndTyping() == S_OK)
        InvalidateEditArea();
}

void CSnapSheetTool::Finish() {
    // An edit that was begun is always ended, whether or not the tool saw any input: the grid's bar and its hold on
    // the site would outlive the tool.
    if (m_finished || !m_sheet)
        return;
    m_finished = true;
    if (m_edit)
        m_edit->EndEdit();
    InvalidateEditArea();
    if (CChart* chart = m_sheet->GetChart()) {
        chart->UpdateAllViews(ViewHint::AfterChange);
        FireChartEvent(*chart, ChartEvent::OnEditSnapSheetFinished, ObjectArgument{m_sheet.Get()});
    }
}

bool CSnapSheetTool::OnCmdMsg(const CommandMessage& message) {
    if (std::ranges::find(kDisabledCommands, message.GetId()) == kDisabledCommands.end()) {
        // A command, such as Undo or Save, finds what was typed in a cell already a change of its own.
        if (!message.GetUpdate())
            EndTyping();
        return false;
    }
    if (CCmdUI* ui = message.GetUpdate())
        ui->Enable(false);
    return true;
}

CSnapSheetBandTracker::CSnapSheetBandTracker(CSnapSheet& sheet, ComPtr<IGridEdit> edit)
    : CSelectBandTracker(nullptr), m_sheet(&sheet), m_edit(std::move(edit)) {
    SetClickMode(ClickMode::DistanceAndTime);
}

void CSnapSheetBandTracker::Finish() {
    CChart* chart = GetChart();
    GridControl* control = m_sheet->GetControl();
    if (!chart || !control || !m_edit)
        return;
    chart->UpdateAllViews(ViewHint::BeforeChange);
    if (!IsDragging()) {
        const Point point = GetCurrentPoint();
        control->GetInterface()->SelectCellAt({point.x, point.y});
    } else {
        const Rect band = GetBand();
        const RECT selected{band.left, band.top, band.right, band.bottom};
        control->GetInterface()->SelectCells(&selected);
    }
    chart->UpdateAllViews(ViewHint::AfterChange);
}

}  // namespace ledgrove
