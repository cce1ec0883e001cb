// The program's one progress window.
#include "ui/shell/percent_gauge.h"

#include <commctrl.h>

#include "core/app/grov_app.h"
#include "platform/base/text/resource_strings.h"
#include "resources/shell_ids.h"

namespace ledgrove {
namespace {

// Keeps one progress dialog in a function-local static and locks its parent window while it shows.
// Opening resets an existing gauge or makes a new one, then Show marks it as shown and disables
// the parent; hiding and cancelling enable the parent again. Moving the bar and asking about the
// cancel both dispatch the waiting messages first, which is how a click on Cancel gets through
// while a long operation holds the thread. The cancel is a flag that stays set until Reset.
std::unique_ptr<CPercentGaugeDlg>& GaugeInstance() {
    static std::unique_ptr<CPercentGaugeDlg> instance;
    return instance;
}

/// The centre of an edge pair, rounded toward zero.
int Centre(int low, int high) {
    return (low + high) / 2;
}

}  // namespace

bool PumpPendingMessages() {
    return GetGrovApp().PumpPendingMessages();
}

CPercentGaugeDlg::CPercentGaugeDlg(CWnd* parent) : CDlgEx(kTemplateId, parent) {}

CPercentGaugeDlg::~CPercentGaugeDlg() {
    // The window goes while this object and its members are still whole, so messages sent during
    // the destruction find a live dialog.
    if (IsWindow())
        DestroyWindow();
}

CPercentGaugeDlg* CPercentGaugeDlg::FindInstance() {
    return GaugeInstance().get();
}

CPercentGaugeDlg& CPercentGaugeDlg::GetInstance() {
    return GaugeInstance() ? *GaugeInstance() : Open();
}

// The parent counts for a new gauge alone; an existing one stays with the window it was made for.
CPercentGaugeDlg& CPercentGaugeDlg::Open(CWnd* parent) {
    if (CPercentGaugeDlg* gauge = GaugeInstance().get()) {
        gauge->Reset();
        PumpPendingMessages();
        // Reset has set m_position to 0 without touching the bar, and this call moves the bar
        // there.
        gauge->SetPos(gauge->m_position);
    } else {
        // The gauge is the instance even when its window cannot be made; it then shows nothing.
        GaugeInstance().reset(new CPercentGaugeDlg(parent));
        GaugeInstance()->Create(parent);
    }
    CPercentGaugeDlg& gauge = *GaugeInstance();
    gauge.Show(true);
    return gauge;
}

void CPercentGaugeDlg::ReleaseInstance() {
    if (GaugeInstance() && !GaugeInstance()->IsShown())
        GaugeInstance().reset();
}

HWND CPercentGaugeDlg::GetParentWindow() const {
    return ::GetParent(m_hWnd);
}

void CPercentGaugeDlg::Show(bool show) {
    if (!IsWindow())
        return;
    if (show && m_shownCount == 0) {
        // Shown before its parent is disabled, so that it takes the activation from a window that may still give it.
        ShowWindow(SW_SHOWNORMAL);
        ::EnableWindow(GetParentWindow(), FALSE);
        EnableWindow(true);
        m_shownCount = 1;
    } else if (!show && m_shownCount == 1) {
        ::EnableWindow(GetParentWindow(), TRUE);
        // The parent is enabled by now: Windows passes the activation on when a window hides, and
        // a disabled parent could not take it.
        ShowWindow(SW_HIDE);
        m_shownCount = 0;
    }
}

void CPercentGaugeDlg::EnableCancel(bool enable) {
    if (const HWND cancel = GetDlgItem(IDCANCEL))
        ::EnableWindow(cancel, enable);
}

void CPercentGaugeDlg::SetCaption(const char* caption) {
    if (caption && IsWindow())
        SetWindowText(caption);
}

std::string CPercentGaugeDlg::GetCaption() const {
    return IsWindow() ? GetWindowText() : std::string{};
}

// A loaded text is a temporary that lives until the end of the SetDlgItemTextA call, which is as
// long as its pointer is needed.
void CPercentGaugeDlg::SetLine(int id, const char* text, UINT usualText) {
    if (IsWindow())
        ::SetDlgItemTextA(m_hWnd, id, text ? text : LoadResString(usualText).c_str());
}

std::string CPercentGaugeDlg::GetItemText(int id) const {
    const HWND item = IsWindow() ? GetDlgItem(id) : nullptr;
    if (!item)
        return {};
    // One character more than the length, for the terminator that GetWindowTextA writes. For
    // "Done" the buffer holds 5, the call answers 4, and the resize cuts the terminator off.
    std::string text(static_cast<std::size_t>(::GetWindowTextLengthA(item)) + 1, '\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextA(item, text.data(), static_cast<int>(text.size()))));
    return text;
}

void CPercentGaugeDlg::SetText1(const char* text) {
    SetLine(IDC_GAUGE_TEXT1, text, IDS_GAUGE_TEXT1);
}

std::string CPercentGaugeDlg::GetText1() const {
    return GetItemText(IDC_GAUGE_TEXT1);
}

void CPercentGaugeDlg::SetText2(const char* text) {
    SetLine(IDC_GAUGE_TEXT2, text, IDS_GAUGE_TEXT2);
}

std::string CPercentGaugeDlg::GetText2() const {
    return GetItemText(IDC_GAUGE_TEXT2);
}

void CPercentGaugeDlg::SetPos(int position) {
    PumpPendingMessages();
    if (m_progress.IsWindow())
        m_progress.SetPos(position);
    // Kept even without a bar, so GetPos answers the last position asked for.
    m_position = position;
}

bool CPercentGaugeDlg::IsCancelled() {
    PumpPendingMessages();
    return m_cancelled;
}

void CPercentGaugeDlg::Reset() {
    m_position = 0;
    m_cancelled = false;
}

void CPercentGaugeDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Control(dx, IDC_GAUGE_PROGRESS, m_progress);
}

bool CPercentGaugeDlg::OnInitDialog() {
    CDlgEx::OnInitDialog();
    const HWND parent = GetParentWindow();
    if (parent) {
        RECT outer{};
        ::GetWindowRect(parent, &outer);
        const Rect own = GetWindowRect();
        // With a parent from 100 to 900 and a dialog from 0 to 300 the centres are 500 and 150, so
        // dx is 350 and the dialog lands on 350 to 650.
        const int dx = Centre(outer.left, outer.right) - Centre(own.left, own.right);
        const int dy = Centre(outer.top, outer.bottom) - Centre(own.top, own.bottom);
        ::MoveWindow(m_hWnd, own.left + dx, own.top + dy, own.Width(), own.Height(), TRUE);
    }
    if (const HWND cancel = GetDlgItem(IDCANCEL))
        ::SetFocus(cancel);
    ::EnableWindow(parent, FALSE);
    EnableWindow(true);
    // The focus is set.
    return false;
}

void CPercentGaugeDlg::OnCancel() {
    ::EnableWindow(GetParentWindow(), TRUE);
    m_cancelled = true;
    // Does nothing when the gauge is not counted as shown, which is why the parent is enabled
    // separately above.
    Show(false);
    CDlgEx::OnCancel();
}

}  // namespace ledgrove
