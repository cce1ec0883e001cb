// The record menu of a connector and the record tip of a new one.
#include "ui/controls/record_windows.h"

#include <vector>

#include "core/lines/line.h"
#include "core/model/objects/text_block.h"
#include "core/model/shapes/shape.h"
#include "platform/controls/painting.h"
#include "platform/framework/dynamic_command.h"
#include "platform/graphics/drawing/gdi.h"

namespace ledgrove {
namespace {

// Puts a connector's record choices at the top of its context menu, and shows a small tip beside
// the pointer with the record a new connector will get. The menu knows its commands only by id, so
// a static list keeps the command objects alive until the next menu is built or the list is freed.
// The tip window keeps its text and position even before it is created, and Create applies them.
// The record tip adds the choice of record and sends its text through SetText after every change.
constexpr int kTipOffset = 4;
constexpr int kTipPadding = 2;

std::vector<Ref<CRecordCommand>>& RecordCommands() {
    static std::vector<Ref<CRecordCommand>> commands;
    return commands;
}

UINT MenuItemFlags(const CRecordCommand& command) {
    return MF_STRING | (command.IsCurrent() ? MF_CHECKED : MF_UNCHECKED);
}

}  // namespace

void FreeRecordCommands() {
    RecordCommands().clear();
}

// The old commands are dropped first, even when the new menu turns out to have none. An object
// that is neither a line nor a text block gives no records, and the menu is then left untouched,
// without a separator.
void InsertRecordMenu(HMENU menu, CDiagramObject& object) {
    FreeRecordCommands();
    RecordMenu records;
    if (CLine* line = object.AsLine())
        records = BuildRecordMenu(*line);
    else if (auto* label = dynamic_cast<CTextBlock*>(&object))
        records = BuildRecordMenu(*label);
    if (records.items.empty())
        return;
    // Counts up so that the items keep their order above what the menu already held: two records
    // and a submenu take places 0, 1 and 2, and the separator takes 3.
    UINT position = 0;
    for (const Ref<CRecordCommand>& command : records.items) {
        ::InsertMenuA(menu, position++, MF_BYPOSITION | MenuItemFlags(*command), command->GetId(),
                      command->GetMenuText().c_str());
        RecordCommands().push_back(command);
    }
    if (!records.submenuItems.empty()) {
        // Once inserted, the submenu belongs to the menu and is destroyed with it, so it is not
        // destroyed here.
        const HMENU submenu = ::CreatePopupMenu();
        for (const Ref<CRecordCommand>& command : records.submenuItems) {
            ::AppendMenuA(submenu, MenuItemFlags(*command), command->GetId(), command->GetMenuText().c_str());
            RecordCommands().push_back(command);
        }
        ::InsertMenuA(menu, position++, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(submenu),
                      records.submenuTitle.c_str());
    }
    ::InsertMenuA(menu, position, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
}

CTipWnd::CTipWnd() {
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = sizeof metrics;
    if (::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        m_font = GdiFont{metrics.lfStatusFont};
}

CTipWnd::~CTipWnd() {
    if (IsWindow())
        DestroyWindow();
}

// The window starts hidden and without size. Text set earlier is measured and shown now; without
// text it stays hidden until SetText gets some.
bool CTipWnd::Create(HWND parent) {
    if (!CreateEx(0, RegisterWindowClass(0), "", WS_CHILD,
                  Rect::FromSize(m_position + Point{kTipOffset, kTipOffset}, {}), parent, 0))
        return false;
    if (!m_text.empty())
        SetText(m_text);
    return true;
}

// The offset keeps the tip clear of the pointer: the point (100, 50) puts its corner at (104, 54).
// Before creation only the position is kept, for Create to use.
void CTipWnd::MoveTo(Point client) {
    m_position = client;
    if (IsWindow())
        ::SetWindowPos(m_hWnd, nullptr, client.x + kTipOffset, client.y + kTipOffset, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CTipWnd::SetText(std::string text) {
    m_text = std::move(text);
    if (!IsWindow())
        return;
    if (m_text.empty()) {
        ShowWindow(SW_HIDE);
        return;
    }
    // DT_CALCRECT only measures and draws nothing. A text of 60 by 13 pixels gives a window of 64
    // by 17, two pixels of padding on each side. The inner block puts the old font back and then
    // gives up the context before the window is resized.
    RECT extent{};
    {
        const WindowDC dc{m_hWnd};
        const ScopedSelect font{dc, TipFont(dc)};
        ::DrawTextA(dc, m_text.c_str(), -1, &extent, DT_CALCRECT | DT_SINGLELINE);
    }
    ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, extent.right + 2 * kTipPadding, extent.bottom + 2 * kTipPadding,
                   SWP_NOMOVE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

// Rectangle fills with the selected tip colour and draws the frame with the context's current pen.
// Centring the text in the client area spreads the padding that SetText added evenly around it.
void CTipWnd::Paint(HDC dc) const {
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    const ScopedSelect brush{dc, ::GetSysColorBrush(COLOR_INFOBK)};
    const ScopedSelect font{dc, TipFont(dc)};
    ::Rectangle(dc, client.left, client.top, client.right, client.bottom);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ::GetSysColor(COLOR_INFOTEXT));
    ::DrawTextA(dc, m_text.c_str(), -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// Measuring and painting both take the font from here, so the window fits its text. Selecting the
// context's current font again changes nothing, which makes it a harmless fallback.
HGDIOBJ CTipWnd::TipFont(HDC dc) const {
    return m_font ? m_font.Get() : ::GetCurrentObject(dc, OBJ_FONT);
}

bool CTipWnd::OnWndMsg(Message& message) {
    static constexpr MessageEntry<CTipWnd> kMessages[] = {
        On<WM_PAINT, &CTipWnd::OnPaint>(),
    };
    return Dispatch(*this, kMessages, message) || CWnd::OnWndMsg(message);
}

void CTipWnd::OnPaint() {
    PaintWindow(m_hWnd, [this](HDC dc) { Paint(dc); });
}

// The record is shown only after the base has made the window, so that its text can be measured at
// once.
bool CRecordTipWnd::Create(HWND parent) {
    if (!CTipWnd::Create(parent))
        return false;
    ShowCurrentRecord();
    return true;
}

// Where the connector starts on the shape can change the record, so the text is fetched anew on
// each move as well as the position.
void CRecordTipWnd::Track(Point start, Point pointer) {
    MoveTo(pointer);
    m_tip.Track(start);
    ShowCurrentRecord();
}

void CRecordTipWnd::NextRecord() {
    m_tip.NextRecord();
    ShowCurrentRecord();
}

}  // namespace ledgrove
