// The gallery's attribute pages: their layout, their chooser and what their wells' picks do.
#include "ui/palettes/gallery_page.h"

#include <algorithm>

#include "core/app/grov_app.h"
#include "core/editing/commands/command_ids.h"
#include "core/editing/selection/selection_cmd_target.h"
#include "core/model/chart/chart.h"
#include "core/model/selection/selection.h"
#include "platform/base/text/resource_strings.h"
#include "platform/controls/color_well.h"
#include "platform/controls/picker_well.h"
#include "platform/framework/frame.h"
#include "platform/graphics/attributes/attribute_set.h"
#include "resources/commands_ids.h"
#include "resources/palettes_ids.h"
#include "ui/commands/chart_window_cmd_target.h"
#include "ui/commands/format_wells.h"
#include "ui/palettes/gallery_bar.h"
#include "ui/view/grov_view.h"

namespace ledgrove {
namespace {

/// The height of a row of the page's controls: a line of the interface font and a margin.
int RowHeight(HWND window) {
    const HDC dc = ::GetDC(window);
    const HGDIOBJ old = ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
    SIZE size{};
    ::GetTextExtentPoint32A(dc, "Ag", 2, &size);
    ::SelectObject(dc, old);
    ::ReleaseDC(window, dc);
    return size.cy + 8;
}

/// The chart of the active diagram window. The views' tracker hears of a window only once it is activated again, so
/// the main window's active child answers until then.
CChart* ActiveDiagram(const CGalleryBar& bar) {
    if (CChart* chart = GetActiveChart())
        return chart;
    auto* frame = dynamic_cast<CMDIFrameWnd*>(bar.GetOwnerFrame());
    CMDIChildWnd* child = frame ? frame->MDIGetActive() : nullptr;
    const auto* view = child ? dynamic_cast<CGrovView*>(child->GetActiveView()) : nullptr;
    return view ? view->GetChart() : nullptr;
}

}  // namespace

CGalleryPage::CGalleryPage(CGalleryBar& bar, std::string title) : m_bar{bar}, m_title{std::move(title)} {}

bool CGalleryPage::CreatePageWindow(HWND gallery) {
    const std::string windowClass = RegisterWindowClass(CS_VREDRAW | CS_HREDRAW, ::LoadCursorA(nullptr, IDC_ARROW),
                                                        ::GetSysColorBrush(COLOR_BTNFACE));
    if (!CreateEx(0, windowClass, m_title, WS_CHILD | WS_CLIPCHILDREN, {0, 0, 1, 1}, gallery, 2))
        return false;
    const HFONT font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    m_button = ::CreateWindowExA(0, "BUTTON", LoadResString(IDS_GALLERY_FORMAT_BUTTON).c_str(),
                                 WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 10, 10, m_hWnd,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(m_command)), ::GetModuleHandleA(nullptr),
                                 nullptr);
    m_chooser = ::CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST,
                                  0, 0, 10, 100, m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kChooserId)),
                                  ::GetModuleHandleA(nullptr), nullptr);
    for (const HWND control : {m_button, m_chooser})
        ::SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    for (const Well& well : m_wells) {
        ::SetParent(well.window, m_hWnd);
        ::SendMessageA(m_chooser, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(well.title.c_str()));
    }
    SelectWell(0);
    return true;
}

void CGalleryPage::AddWell(HWND well, const std::string& title) {
    m_wells.push_back({well, title});
    if (IsWindow()) {
        ::SetParent(well, m_hWnd);
        ::SendMessageA(m_chooser, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(title.c_str()));
        if (m_wells.size() == 1)
            SelectWell(0);
        else
            ::ShowWindow(well, SW_HIDE);
    }
}

int CGalleryPage::GetVisibleWell() const {
    for (std::size_t index = 0; index < m_wells.size(); ++index) {
        if (::IsWindowVisible(m_wells[index].window))
            return static_cast<int>(index);
    }
    return m_wells.empty() ? -1 : GetWellSel();
}

int CGalleryPage::GetWellSel() const {
    return m_chooser ? static_cast<int>(::SendMessageA(m_chooser, CB_GETCURSEL, 0, 0)) : -1;
}

bool CGalleryPage::SetWellSel(int index) {
    if (!m_chooser || ::SendMessageA(m_chooser, CB_SETCURSEL, index, 0) == CB_ERR)
        return false;
    Relayout();
    return true;
}

void CGalleryPage::SelectWell(int index) {
    if (index >= 0 && index < static_cast<int>(::SendMessageA(m_chooser, CB_GETCOUNT, 0, 0)))
        SetWellSel(index);
}

void CGalleryPage::Relayout() {
    if (!IsWindow())
        return;
    const Rect client = GetClientRect();
    const int row = RowHeight(m_hWnd);
    const int bottom = client.bottom - 5 - row;
    const int top = client.top + row + 5;
    ::MoveWindow(m_button, client.left + 2, bottom + 3, client.Width() - 4, row, TRUE);
    ::MoveWindow(m_chooser, client.left + 2, client.top + 2, client.Width() - 4,
                 (static_cast<int>(m_wells.size()) + 1) * row + row, TRUE);
    const int shown = GetWellSel();
    for (std::size_t index = 0; index < m_wells.size(); ++index) {
        const HWND well = m_wells[index].window;
        ::MoveWindow(well, client.left + 2, top, client.Width() - 4, std::max(0, bottom - top), TRUE);
        ::ShowWindow(well, static_cast<int>(index) == shown ? SW_SHOWNA : SW_HIDE);
    }
    Invalidate();
}

void CGalleryPage::ApplyPick(UINT wellId, HWND well) const {
    // The gradient gallery gives its cell to the chart's command target, which also keeps it for new shapes.
    if (wellId == well_ids::kGradient) {
        OnFormatWellChosen(well_ids::kGradient, static_cast<int>(::SendMessageA(well, kWellGetChoice, 0, 0)));
        return;
    }
    CChart* chart = ActiveDiagram(m_bar);
    if (!chart || chart->GetSelection().IsEmpty())
        return;
    const auto color = static_cast<COLORREF>(::SendMessageA(well, kWellGetColor, 0, 0));
    CSelectionCmdTarget target = chart->GetSelection().GetCmdTarget();
    if (wellId == IDS_CMD_FILL_COLOR_CONTROL)
        target.ApplyAttributes({{Attribute::FillColor, color}, {Attribute::FillKind, FillKind::Solid}});
    else if (wellId == IDS_CMD_LINE_COLOR_CONTROL)
        target.ApplyAttributes({{Attribute::LineColor, color}});
}

bool CGalleryPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    if (m_command != 0 && id == m_command) {
        if (CFrameWnd* frame = m_bar.GetOwnerFrame())
            frame->SendMessage(WM_COMMAND, MAKEWPARAM(m_command, 0));
        return true;
    }
    if (id == kChooserId && HIWORD(wParam) == CBN_SELCHANGE) {
        Relayout();
        return true;
    }
    const HWND from = reinterpret_cast<HWND>(lParam);
    if (HIWORD(wParam) == kColorWellChosen &&
        std::ranges::any_of(m_wells, [&](const Well& well) { return well.window == from; })) {
        ApplyPick(id, from);
        return true;
    }
    return CWnd::OnCommand(wParam, lParam);
}

bool CGalleryPage::OnWndMsg(Message& message) {
    static constexpr MessageEntry<CGalleryPage> kMessages[] = {
        On<WM_SIZE, &CGalleryPage::Relayout>(),
    };
    return Dispatch(*this, kMessages, message) || CWnd::OnWndMsg(message);
}

}  // namespace ledgrove
