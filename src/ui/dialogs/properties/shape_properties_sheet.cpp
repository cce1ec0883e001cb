// The Shape Properties sheet: following the selection, applying in one undo step, and closing with the view.
#include "ui/dialogs/properties/shape_properties_sheet.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/document/grov_doc.h"
#include "core/document/windows/active_view_tracker.h"
#include "core/model/chart/chart.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/transactions.h"
#include "core/ports/port.h"
#include "core/ports/view_port.h"
#include "core/ports/wrapper_port.h"
#include "platform/base/text/resource_strings.h"
#include "platform/framework/application.h"
#include "resources/properties_ids.h"
#include "ui/dialogs/properties/data_field_page.h"
#include "ui/dialogs/properties/field_value_grid.h"
#include "ui/dialogs/properties/general_page.h"

namespace ledgrove {
namespace {

/// The Apply button of a property sheet.
constexpr int kApplyButton = 0x3021;
/// Posted to the sheet when the selection changed, so that a burst of changes is followed once.
constexpr UINT kFollowSelectionMessage = WM_APP + 0x131;
// Both tab readers hand the control this limit and a buffer one byte longer, zero-filled. A long
// caption is thus cut at the same place when it is saved and when it is compared, and the text
// ends even if the control writes nothing.
constexpr int kMaxTabText = 255;

HWND MainFrame() {
    return Port<ViewPort>::Get().GetMainWindow();
}

// The cast goes sideways, from the window object to the keeper class, so the run-time type of the
// frame decides. A null handle, or a window whose class does not also derive from
// CShapePropertiesFrame, gives null.
CShapePropertiesFrame* SheetFrameOf(HWND frame) {
    return frame ? dynamic_cast<CShapePropertiesFrame*>(CWnd::FromHandle(frame)) : nullptr;
}

CShapePropertiesSheet* FindOpenSheet() {
    return ShapePropertiesOf(MainFrame());
}

}  // namespace

// Windows gives the same number for the same string in every call of the session, so a page needs
// only this function to recognize the message. The static registers it once.
UINT GetShapeSelChangeMessage() {
    static const UINT message = ::RegisterWindowMessageA("GrovShapeSelChange");
    return message;
}

// The sheet enters itself in its frame, then settles protection and shape before it makes the
// pages, so that a page can ask the sheet for either as soon as it has the reference.
CShapePropertiesSheet::CShapePropertiesSheet(HWND frame, CChart& chart)
    : CExtensiblePropertySheet{IDS_SHAPE_PROPERTIES, CWnd::FromHandle(frame)},
      m_frame{frame},
      m_owner{SheetFrameOf(frame)},
      m_chart{&chart} {
    if (m_owner)
        m_owner->m_shapeProperties = this;
    // Read once: the sheet stays read-only or editable as it was opened, even if the protection
    // changes while it is open.
    m_readOnly = chart.IsProtected() || chart.GetDocument().IsProtected();
    PickShape();
    m_generalPage = std::make_unique<CPropertyGeneralPage>(*this);
    m_dataFieldPage = std::make_unique<CDataFieldPage>(*this);
    AddPage(*m_generalPage);
    AddPage(*m_dataFieldPage);
    AddExtensionPages(ExtensibleSheetKind::ShapeProperties);
    if (CActiveViewTracker* tracker = ActiveViewsOf(frame))
        tracker->AddViewCallback(&CShapePropertiesSheet::OnFrameViewChanged);
    chart.GetSelection().GetChangeNotifier().AddObserver(*this);
    EnableStackedTabs(false);
}

CShapePropertiesSheet::~CShapePropertiesSheet() {
    if (CActiveViewTracker* tracker = ActiveViewsOf(m_frame))
        tracker->RemoveViewCallback(&CShapePropertiesSheet::OnFrameViewChanged);
    // Null here when the frame was destroyed first, since its destructor clears the pointer.
    if (m_owner)
        m_owner->m_shapeProperties = nullptr;
}

CShapePropertiesFrame::~CShapePropertiesFrame() {
    if (m_shapeProperties)
        m_shapeProperties->m_owner = nullptr;
}

CShapePropertiesSheet* ShapePropertiesOf(HWND frame) {
    const CShapePropertiesFrame* owner = SheetFrameOf(frame);
    return owner ? owner->GetShapeProperties() : nullptr;
}

CShape* CShapePropertiesSheet::GetShape() const {
    return m_shape ? m_shape->AsShape() : nullptr;
}

CGrovDoc& CShapePropertiesSheet::GetDocument() const {
    return m_chart->GetDocument();
}

// Exactly one selected object that is a shape is kept. None, two or more, or a single object for
// which AsShape gives null all leave the reference empty.
void CShapePropertiesSheet::PickShape() {
    const CSelection& selection = m_chart->GetSelection();
    CDiagramObject* only = selection.GetCount() == 1 ? selection.GetFirstObject() : nullptr;
    m_shape = CObjectRef{only && only->AsShape() ? only : nullptr};
}

bool CShapePropertiesSheet::OnInitDialog() {
    const bool result = CExtensiblePropertySheet::OnInitDialog();
    LayoutButtons();
    UpdateCaption();
    // The page that an extension asked for, else the tab shown last.
    if (GetRequestedPage() >= 0) {
        ActivateRequestedPage();
        return result;
    }
    const std::string lastTab =
        CWinApp::Get() ? CWinApp::Get()->GetProfileString(kProfileSection, kLastTabEntry, "") : "";
    if (!lastTab.empty())
        SelectTabByText(lastTab);
    return result;
}

// The result is nulled first, so a caller finds null when there is no shape, no wrapper or no such
// interface. On success QueryInterface has added a reference, which the caller must release.
void CShapePropertiesSheet::GetObject(REFIID id, void** object) {
    *object = nullptr;
    CShape* shape = GetShape();
    if (!shape)
        return;
    if (const ComPtr<IDispatch> wrapper = Port<WrapperPort>::Get().GetOmObject(*shape))
        wrapper->QueryInterface(id, object);
}

void CShapePropertiesSheet::LayoutButtons() {
    for (const int id : {IDOK, IDCANCEL, kApplyButton, IDHELP}) {
        if (HWND button = GetDlgItem(id)) {
            ::ShowWindow(button, SW_SHOW);
            ::EnableWindow(button, id != kApplyButton);
        }
    }
    if (HWND ok = GetDlgItem(IDOK)) {
        RECT button{};
        ::GetWindowRect(ok, &button);
        // Both rectangles are in screen coordinates, so their difference is a window height that
        // ends 8 pixels below the OK button: a button bottom at 500 and a sheet top at 100 give
        // 408.
        RECT sheet{};
        ::GetWindowRect(m_hWnd, &sheet);
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, sheet.right - sheet.left, button.bottom - sheet.top + 8,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (!m_readOnly)
        return;
    SendMessage(PSM_CANCELTOCLOSE);
    // Stays empty if there is no Apply button; the width test below then leaves OK where it is.
    RECT applyRect{};
    if (HWND apply = GetDlgItem(kApplyButton)) {
        ::GetWindowRect(apply, &applyRect);
        ::EnableWindow(apply, FALSE);
        ::ShowWindow(apply, SW_HIDE);
    }
    if (HWND cancel = GetDlgItem(IDCANCEL)) {
        ::EnableWindow(cancel, FALSE);
        ::ShowWindow(cancel, SW_HIDE);
    }
    if (HWND ok = GetDlgItem(IDOK); ok && applyRect.right > applyRect.left) {
        // OK takes the place of the hidden Apply button. SetWindowPos places a child in its
        // parent's client coordinates, hence the conversion from screen coordinates.
        POINT corner{applyRect.left, applyRect.top};
        ::ScreenToClient(m_hWnd, &corner);
        ::SetWindowPos(ok, nullptr, corner.x, corner.y, applyRect.right - applyRect.left,
                       applyRect.bottom - applyRect.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CShapePropertiesSheet::UpdateCaption() {
    std::string caption = LoadResString(IDS_SHAPE_PROPERTIES) + " - ";
    if (const CShape* shape = GetShape())
        caption += shape->GetText();
    SetWindowText(caption);
}

// The comparison is exact and the first match wins. Without a tab control the count is 0 and the
// answer is false.
bool CShapePropertiesSheet::SelectTabByText(const std::string& text) {
    HWND tabs = PropSheet_GetTabControl(m_hWnd);
    const int count = tabs ? TabCtrl_GetItemCount(tabs) : 0;
    for (int index = 0; index < count; ++index) {
        std::array<char, kMaxTabText + 1> buffer{};
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = buffer.data();
        item.cchTextMax = kMaxTabText;
        if (::SendMessageA(tabs, TCM_GETITEMA, index, reinterpret_cast<LPARAM>(&item)) && text == buffer.data()) {
            // A property sheet has one tab for each page in the same order, so the tab index
            // serves as the page index.
            SendMessage(PSM_SETCURSEL, index);
            return true;
        }
    }
    return false;
}

std::string CShapePropertiesSheet::GetCurrentTabText() const {
    HWND tabs = PropSheet_GetTabControl(m_hWnd);
    const int current = tabs ? TabCtrl_GetCurSel(tabs) : -1;
    if (current < 0)
        return {};
    std::array<char, kMaxTabText + 1> buffer{};
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = buffer.data();
    item.cchTextMax = kMaxTabText;
    ::SendMessageA(tabs, TCM_GETITEMA, current, reinterpret_cast<LPARAM>(&item));
    return buffer.data();
}

void CShapePropertiesSheet::UpdateFieldsPage(int code) {
    if (m_dataFieldPage->IsCreated())
        m_dataFieldPage->UpdateFields(code);
}

// The message comes back through OnWndMsg to OnPressButton and ApplyInTransaction. Being sent, not
// posted, it is finished on return, so callers may change the shape or destroy the window next. A
// read-only sheet, an apply already running or a transaction that does not begin gives 0.
bool CShapePropertiesSheet::Apply() {
    return SendMessage(PSM_PRESSBUTTON, PSBTN_APPLYNOW) != 0;
}

void CShapePropertiesSheet::OnSubjectChanged(Observable&) {
    // The exchange sets the flag and yields its old value: of three changes in a row, the first
    // finds false and posts, the other two find true and do not. Without a window the flag is left
    // alone, as no message could clear it.
    if (m_hWnd && !std::exchange(m_selectionPending, true))
        PostMessage(kFollowSelectionMessage);
}

void CShapePropertiesSheet::OnSelectionChanged() {
    // Cleared before anything else, so that a change made during the work below posts a new
    // message.
    m_selectionPending = false;
    CShape* shown = GetShape();
    CDiagramObject* only = m_chart->GetSelection().GetCount() == 1 ? m_chart->GetSelection().GetFirstObject() : nullptr;
    // Returns only for an unchanged shape. When none was shown and none is selected now, the pages
    // are still refreshed.
    if (only == shown && shown)
        return;
    // The old shape is still the sheet's shape here, so edits go to it and not to the newly
    // selected one. A shape that is detached or has no chart is not written.
    if (!m_readOnly && shown && !shown->HasFlag(ObjectFlag::Detached) && shown->GetChart())
        Apply();
    // Must follow Apply, because from here GetShape answers the new shape. The selection is read
    // afresh, so a change that Apply made to it counts.
    PickShape();
    UpdateCaption();
    // Every page that exists shows the new shape, so that none of them writes what it held for the old one.
    if (m_generalPage->IsCreated())
        m_generalPage->Refresh();
    if (m_dataFieldPage->IsCreated())
        m_dataFieldPage->Refresh();
    if (HWND page = PropSheet_GetCurrentPageHwnd(m_hWnd))
        ::SendMessageA(page, GetShapeSelChangeMessage(), 0, 0);
}

// The posted message still arrives later; if the same shape is then selected, OnSelectionChanged
// returns early.
void CShapePropertiesSheet::FollowPendingSelection() {
    if (m_selectionPending)
        OnSelectionChanged();
}

// Static, so the sheet is found through the frame that the tracker reports. Any change other than
// the one let through below closes the sheet, even a switch between two views of its own chart.
void CShapePropertiesSheet::OnFrameViewChanged(const CActiveViewInfo& previous, const CActiveViewInfo& current,
                                               HWND frame) {
    CShapePropertiesSheet* sheet = ShapePropertiesOf(frame);
    if (!sheet)
        return;
    // A view of the sheet's own chart that becomes active after none was is the one the sheet was opened from.
    if (!previous.view && current.chart == sheet->m_chart)
        return;
    // When no view becomes active, the sheet closes without applying.
    if (!sheet->m_readOnly && current.view)
        sheet->Apply();
    if (CActiveViewTracker* tracker = ActiveViewsOf(frame))
        tracker->RemoveViewCallback(&CShapePropertiesSheet::OnFrameViewChanged);
    // Ends in PostNcDestroy, which deletes the sheet, so the pointer must not be used after this.
    sheet->DestroyWindow();
}

LRESULT CShapePropertiesSheet::ApplyInTransaction(Message& message) {
    // An apply that leads to another one while the pages are writing gets 0 here, so no second
    // transaction opens inside the first.
    if (m_applying)
        return 0;
    CUndoTransaction transaction{GetDocument(), IDS_SHAPE_PROPERTIES};
    if (!transaction.Begin())
        return 0;
    m_applying = true;
    // Passes the press to the sheet's standard handling, which has the pages apply. Sending the
    // message again would only return to OnPressButton.
    const LRESULT result = DefWindowProc(message.id, message.wParam, message.lParam);
    m_applying = false;
    transaction.End();
    if (HWND apply = GetDlgItem(kApplyButton); apply && !m_readOnly)
        ::EnableWindow(apply, FALSE);
    return result;
}

bool CShapePropertiesSheet::OnWndMsg(Message& message) {
    static constexpr MessageEntry<CShapePropertiesSheet> kMessages[] = {
        On<kFollowSelectionMessage, &CShapePropertiesSheet::OnSelectionChanged>(),
        On<PSM_PRESSBUTTON, &CShapePropertiesSheet::OnPressButton>(),
        On<WM_COMMAND, &CShapePropertiesSheet::OnButton>(),
        On<WM_DESTROY, &CShapePropertiesSheet::OnDestroy>(),
    };
    // A handler that answers false leaves the message to the base class.
    return Dispatch(*this, kMessages, message) || CExtensiblePropertySheet::OnWndMsg(message);
}

bool CShapePropertiesSheet::OnPressButton(Message& message) {
    if (message.wParam != PSBTN_APPLYNOW)
        return false;
    // On a read-only sheet the press is still answered as handled, which keeps the base class from
    // applying it.
    message.result = m_readOnly ? 0 : ApplyInTransaction(message);
    return true;
}

bool CShapePropertiesSheet::OnButton(Message& message) {
    if (HIWORD(message.wParam) != BN_CLICKED)
        return false;
    switch (LOWORD(message.wParam)) {
    case kApplyButton:
        if (!m_readOnly)
            Apply();
        return true;
    case IDOK:
        if (!m_readOnly)
            Apply();
        // The sheet object is gone after this call. Answering true then matters: false would make
        // OnWndMsg go on to the base class with a deleted object.
        DestroyWindow();
        return true;
    case IDCANCEL:
        DestroyWindow();
        return true;
    default:
        return false;
    }
}

// The tab control is a child window and still exists during WM_DESTROY, so the current caption can
// be read here; by PostNcDestroy it could not.
bool CShapePropertiesSheet::OnDestroy(Message&) {
    if (CWinApp* app = CWinApp::Get())
        app->WriteProfileString(kProfileSection, kLastTabEntry, GetCurrentTabText());
    m_chart->GetSelection().GetChangeNotifier().RemoveObserver(*this);
    return false;
}

// Runs after the window's last message. It requires a sheet made with new and no longer held by a
// smart pointer.
void CShapePropertiesSheet::PostNcDestroy() {
    delete this;
}

bool ShowShapePropertiesSheet(CChart& chart) {
    // The sheet opens only beside a frame that keeps it, so that it is found again and opens once.
    const HWND frame = MainFrame();
    if (!SheetFrameOf(frame))
        return false;
    if (CShapePropertiesSheet* open = ShapePropertiesOf(frame)) {
        ::SetActiveWindow(open->GetSafeHwnd());
        return true;
    }
    // The pointer owns the sheet until Create succeeds; from then on its window decides how long
    // it lives.
    auto sheet = std::make_unique<CShapePropertiesSheet>(frame, chart);
    if (sheet->Create(CWnd::FromHandle(frame), WS_SYSMENU | WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_VISIBLE))
        sheet.release();  // PostNcDestroy deletes it.
    return true;
}

void CloseShapePropertiesSheet() {
    if (CShapePropertiesSheet* open = FindOpenSheet())
        open->DestroyWindow();
}

bool IsShapePropertiesOpen() {
    return FindOpenSheet() != nullptr;
}

bool ShowShapePropertiesFor(CDiagramObject* object) {
    // Selecting comes before opening, so that the constructor of a new sheet already picks this
    // object. A sheet already open on that chart learns of it through its observer.
    if (object && object->GetChart())
        object->GetChart()->GetSelection().SelectOnly(*object);
    // A null object, or one on no chart, leaves the selection as it is and falls back to the
    // active chart.
    CChart* chart = object && object->GetChart() ? object->GetChart() : Port<ViewPort>::Get().GetActiveChart();
    if (chart)
        ShowShapePropertiesSheet(*chart);
    // Looked up even when there was no chart, so a sheet that was already open still turns to its
    // data fields page.
    CShapePropertiesSheet* sheet = FindOpenSheet();
    if (sheet)
        sheet->SetActivePage(sheet->GetDataFieldPage());
    return sheet != nullptr;
}

bool UpdateShapePropertiesFields(int code) {
    CShapePropertiesSheet* sheet = FindOpenSheet();
    if (!sheet)
        return false;
    sheet->UpdateFieldsPage(code);
    return true;
}

HWND GetDataFieldGridWindow() {
    CShapePropertiesSheet* sheet = FindOpenSheet();
    const CFieldValueGrid* grid = sheet ? sheet->GetDataFieldPage().GetGrid() : nullptr;
    return grid ? grid->GetSafeHwnd() : nullptr;
}

HWND GetDataFieldEntryWindow(int fieldId) {
    if (!FindOpenSheet())
        ShowShapePropertiesFor(nullptr);
    CShapePropertiesSheet* sheet = FindOpenSheet();
    if (!sheet)
        return nullptr;
    // The field is that of the object selected now, which the sheet may not have turned to yet.
    sheet->FollowPendingSelection();
    // A page's window may not exist until the page is first shown, so the page is activated before
    // its editor is asked for.
    sheet->SetActivePage(sheet->GetDataFieldPage());
    return sheet->GetDataFieldPage().EditField(static_cast<FieldId>(fieldId));
}

}  // namespace ledgrove
