#include "ui/common/dialog_growth.h"

namespace ledgrove {

void CDialogGrowth::Start(HWND dialog, std::initializer_list<std::pair<int, unsigned>> controls) {
    m_dialog = dialog;
    RECT client{};
    ::GetClientRect(dialog, &client);
    m_firstClient = {client.right, client.bottom};
    RECT window{};
    ::GetWindowRect(dialog, &window);
    m_firstWindow = {window.right - window.left, window.bottom - window.top};
    m_controls.clear();
    for (const auto& [id, how] : controls) {
        const HWND control = ::GetDlgItem(dialog, id);
        if (!control)
            continue;
        RECT place{};
        ::GetWindowRect(control, &place);
        ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&place), 2);
        m_controls.push_back({control, place, how});
    }
}

void CDialogGrowth::OnSize() const {
    if (!m_dialog || m_controls.empty())
        return;
    RECT client{};
    ::GetClientRect(m_dialog, &client);
    const int dx = client.right - m_firstClient.cx;
    const int dy = client.bottom - m_firstClient.cy;
    HDWP moves = ::BeginDeferWindowPos(static_cast<int>(m_controls.size()));
    for (const Control& control : m_controls) {
        RECT place = control.place;
        if (control.how & follow::kRight)
            ::OffsetRect(&place, dx, 0);
        if (control.how & follow::kBottom)
            ::OffsetRect(&place, 0, dy);
        if (control.how & follow::kWidth)
            place.right += dx;
        if (control.how & follow::kHeight)
            place.bottom += dy;
        const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
        if (moves)
            moves = ::DeferWindowPos(moves, control.window, nullptr, place.left, place.top, place.right - place.left,
                                     place.bottom - place.top, flags);
        else
            ::SetWindowPos(control.window, nullptr, place.left, place.top, place.right - place.left,
                           place.bottom - place.top, flags);
    }
    if (moves)
        ::EndDeferWindowPos(moves);
    // The buttons that moved leave their old places to be painted again.
    ::InvalidateRect(m_dialog, nullptr, TRUE);
}

void CDialogGrowth::LimitSize(MINMAXINFO& limits) const {
    if (m_dialog)
        limits.ptMinTrackSize = {m_firstWindow.cx, m_firstWindow.cy};
}

bool CGrowingDlg::OnWndMsg(Message& message) {
    static constexpr MessageEntry<CGrowingDlg> kMessages[] = {
        On<WM_SIZE, &CGrowingDlg::OnSize>(),
        On<WM_GETMINMAXINFO, &CGrowingDlg::OnGetMinMaxInfo>(),
    };
    return Dispatch(*this, kMessages, message) || CDlgEx::OnWndMsg(message);
}

LRESULT CGrowingDlg::OnSize(WPARAM kind, LPARAM) {
    if (kind != SIZE_MINIMIZED)
        m_growth.OnSize();
    return 0;
}

LRESULT CGrowingDlg::OnGetMinMaxInfo(WPARAM, LPARAM info) {
    m_growth.LimitSize(*reinterpret_cast<MINMAXINFO*>(info));
    return 0;
}

}  // namespace ledgrove
