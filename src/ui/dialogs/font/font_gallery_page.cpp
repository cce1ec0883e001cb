// The font page of the gallery bar and its list of faces.
#include "ui/dialogs/font/font_gallery_page.h"

#include <algorithm>

#include "core/editing/commands/command_ids.h"
#include "core/editing/format/text_format_target.h"
#include "core/model/chart/chart.h"
#include "core/text/editing/text_edit.h"
#include "core/text/fonts/font_desc.h"
#include "core/text/fonts/screen_font_list.h"
#include "platform/base/text/resource_strings.h"
#include "platform/controls/painting.h"
#include "platform/framework/common_controls.h"
#include "platform/graphics/drawing/gdi.h"
#include "resources/palettes_ids.h"
#include "ui/controls/font_boxes.h"
#include "ui/dialogs/font/font_sheet.h"
#include "ui/text/rich_text_editor.h"

namespace ledgrove {
namespace {

using cmd::kFontSize;
/// The handled answer to WM_VKEYTOITEM: the list box moves nothing itself.
constexpr LRESULT kKeyHandled = -2;
// Hands the key back to the list box, which then moves its selection in its own way.
constexpr LRESULT kKeyDefault = -1;
constexpr int kSwitchWidth = 24;
constexpr int kSizeBoxWidth = 48;
constexpr int kSizeBoxDropHeight = 200;

// One table makes the buttons, shows their state and toggles the style, so a command and its field
// cannot drift apart. Its order matters: button i of the strip belongs to entry i, and the size
// box comes after them.
struct StyleSwitch {
    CommandId id;
    OnOff FontStyleFields::*field;
    const char* caption;
};
constexpr StyleSwitch kSwitches[] = {
    {cmd::kBold, &FontStyleFields::bold, "B"},
    {cmd::kItalic, &FontStyleFields::italic, "I"},
    {cmd::kUnderline, &FontStyleFields::underline, "U"},
};

/// The text being formatted takes the target's style; an open editor shows it at once.
void ApplyToText(CTextFormatTarget& target) {
    // The style has to reach the text before the editors are refreshed, or they would draw the old
    // format. The focus goes back to the text last, so typing can go on after a click on the page.
    ApplyTextFormat(target);
    const TextFormatKind kind = target.GetKind();
    if (CRichText* text = target.GetText(); text && (kind == TextFormatKind::Editor || kind == TextFormatKind::Note))
        RefreshEditorsOf(*text);
    FocusTextEditor();
}

/// The item of a face in the list, which follows the screen font list.
std::optional<int> FindFaceItem(const std::string& face) {
    // An empty face, as a style without one common face may have, finds nothing.
    const CScreenFontList& fonts = GetScreenFonts();
    const CScreenFontInfo* found = face.empty() ? nullptr : fonts.FindFont(face);
    if (!found)
        return std::nullopt;
    // The distance from the first font is the item number, since the list is filled in the same
    // order: the third font is item 2. Fonts from the first '@' face on also get a number here but
    // have no item, so compare it with the list's count where that matters.
    return static_cast<int>(found - fonts.GetFonts().data());
}

/// The height of a line of the interface's text, and some room.
int TextRowHeight() {
    const WindowDC screen;
    const GdiFont font = GetDefaultGUIFont();
    const ScopedSelect selected{screen, font};
    SIZE size{};
    ::GetTextExtentPoint32A(screen, "ABC", 3, &size);
    return size.cy + 4;
}

}  // namespace

// The list of faces.

void CFontListBox::FillList() {
    const auto fonts = GetScreenFonts().GetFonts();
    // Each failed try sets the timer once more, so the tries go on until there are fonts.
    if (fonts.empty()) {
        ::SetTimer(m_hWnd, kRetryTimer, kRetryMilliseconds, nullptr);
        return;
    }
    // Without this the list would repaint for each face added. Drawing comes back on below, and
    // the list is then invalidated as a whole.
    SendMessage(WM_SETREDRAW, FALSE);
    SendMessage(LB_RESETCONTENT);
    TEXTMETRICA metrics{};
    {
        const WindowDC dc{m_hWnd};
        // The average width must come from the font the list itself uses, so that font is selected
        // before measuring.
        const ScopedSelect selected{dc, reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT))};
        ::GetTextMetricsA(dc, &metrics);
    }
    // Stops at the first '@' face instead of skipping it: a skipped face would shift the items
    // after it away from their fonts, and ApplyFace takes an item number as a font index.
    for (std::size_t index = 0; index < fonts.size() && !fonts[index].face.starts_with('@'); ++index) {
        const auto item =
            static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(fonts[index].face.c_str())));
        // LB_ERR and LB_ERRSPACE are negative; the faces added so far stay in the list.
        if (item < 0)
            break;
        SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(item), static_cast<LPARAM>(index));
        // An estimate by characters, not a measured text: 20 characters at an average of 6 pixels
        // ask for a column of 120. The width is kept between fillings, so it can grow but does not
        // shrink.
        m_columnWidth = std::max(m_columnWidth, static_cast<int>(fonts[index].face.size() *
                                                                 static_cast<std::size_t>(metrics.tmAveCharWidth)));
    }
    SendMessage(LB_SETCOLUMNWIDTH, static_cast<WPARAM>(m_columnWidth));
    SendMessage(WM_SETREDRAW, TRUE);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

// The index is checked against the font list, so the -1 that LB_GETCURSEL gives without a
// selection does nothing. Only the face is set; the other fields go back as the target delivered
// them.
void CFontListBox::ApplyFace(int index) const {
    CChart* chart = GetActiveChart();
    const auto fonts = GetScreenFonts().GetFonts();
    if (!chart || index < 0 || index >= static_cast<int>(fonts.size()))
        return;
    CTextFormatTarget target{*chart, true};
    target.GetStyle().faceName = fonts[static_cast<std::size_t>(index)].face;
    ApplyToText(target);
}

// Applies the neighbouring face but leaves the selection alone; the page's UpdateControls moves it
// once the text reports the new face. At either end the key is still taken and nothing changes.
// With no selection, current is -1: Down applies item 0, while Up gives -2 and is ignored.
LRESULT CFontListBox::OnVirtualKey(UINT key) const {
    if (key != VK_UP && key != VK_DOWN)
        return kKeyDefault;
    const auto current = static_cast<int>(::SendMessageA(m_hWnd, LB_GETCURSEL, 0, 0));
    const auto count = static_cast<int>(::SendMessageA(m_hWnd, LB_GETCOUNT, 0, 0));
    const int next = current + (key == VK_UP ? -1 : 1);
    if (next >= 0 && next < count)
        ApplyFace(next);
    return kKeyHandled;
}

// A handler that returns false lets the message go on to CWnd, so showing the list and timers of
// others keep their usual handling.
bool CFontListBox::OnWndMsg(Message& message) {
    static constexpr MessageEntry<CFontListBox> kMessages[] = {
        On<WM_SHOWWINDOW, &CFontListBox::OnShowWindow>(),
        On<WM_TIMER, &CFontListBox::OnTimer>(),
        On<WM_LBUTTONDOWN, &CFontListBox::OnLButtonDown>(),
    };
    return Dispatch(*this, kMessages, message) || CWnd::OnWndMsg(message);
}

// Every showing fills the list anew, so it picks up a font list that has changed in the meantime.
bool CFontListBox::OnShowWindow(Message& message) {
    if (message.wParam)
        FillList();
    return false;
}

bool CFontListBox::OnTimer(Message& message) {
    if (message.wParam != kRetryTimer)
        return false;
    ::KillTimer(m_hWnd, kRetryTimer);
    // The timer is stopped before this call because FillList may set it again; stopped afterwards,
    // the new try would be lost.
    FillList();
    return true;
}

LRESULT CFontListBox::OnLButtonDown(WPARAM, LPARAM) {
    // The list box chooses the item first.
    const LRESULT result = Default();
    ApplyFace(static_cast<int>(SendMessage(LB_GETCURSEL)));
    return result;
}

// The page.

CFontGalleryPage::CFontGalleryPage() = default;
CFontGalleryPage::~CFontGalleryPage() = default;

// The font box classes are registered here because the strip, made later, creates its size box by
// class name. The background brush is the system colour index plus one, the form that a window
// class expects.
bool CFontGalleryPage::Create(HWND parent, const Rect& rect) {
    RegisterFontBoxClasses();
    const std::string windowClass =
        RegisterWindowClass(CS_VREDRAW | CS_HREDRAW | CS_SAVEBITS, ::LoadCursorA(nullptr, IDC_ARROW),
                            reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    return CreateEx(0, windowClass, LoadResString(IDS_FONT_GALLERY_TITLE), WS_CHILD | WS_CLIPCHILDREN, rect, parent,
                    kPageId);
}

void CFontGalleryPage::CreateControls() {
    // WS_VISIBLE is left out on purpose: OnShowWindow shows the list afterwards, and the
    // WM_SHOWWINDOW from that fills it. There is no LBS_SORT either, as sorting would break the
    // match of items and fonts. LBS_WANTKEYBOARDINPUT brings the arrow keys to OnVKeyToItem.
    constexpr DWORD kListStyle = WS_CHILD | WS_HSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS |
                                 LBS_NOINTEGRALHEIGHT | LBS_MULTICOLUMN | LBS_WANTKEYBOARDINPUT;
    m_list.CreateEx(WS_EX_CLIENTEDGE, "ListBox", "", kListStyle, {0, 0, 10, 10}, m_hWnd, kListId);
    m_list.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_font.Get()), FALSE);
    m_button = CreateChildControl("BUTTON", LoadResString(IDS_GALLERY_FORMAT_BUTTON), WS_VISIBLE | WS_TABSTOP,
                                  {0, 0, 10, 10}, m_hWnd, cmd::kFont, m_font.Get());
}

// Each button shows its letter in the style it switches, with a font derived from the page's, so
// m_font must be set before.
void CFontGalleryPage::CreateStrip() {
    LOGFONTA base{};
    ::GetObjectA(m_font, sizeof base, &base);
    for (const StyleSwitch& entry : kSwitches) {
        LOGFONTA look = base;
        look.lfWeight = entry.id == cmd::kBold ? FW_BOLD : FW_NORMAL;
        look.lfItalic = entry.id == cmd::kItalic;
        look.lfUnderline = entry.id == cmd::kUnderline;
        // The button uses the font but does not own it, so m_switchFonts has to keep it as long as
        // the button lives.
        GdiFont& font = m_switchFonts.emplace_back(look);
        // BS_CHECKBOX does not check itself on a click. UpdateControls sets the state from the
        // text, so a button cannot show a style that the text did not take.
        m_strip.push_back(CreateChildControl("BUTTON", entry.caption,
                                             WS_VISIBLE | WS_TABSTOP | BS_CHECKBOX | BS_PUSHLIKE, {0, 0, 10, 10},
                                             m_hWnd, entry.id, font.Get()));
    }
    // The box is added only if it was made. A strip longer than kSwitches is how LayOut and
    // UpdateControls know that it is there.
    if (const HWND size =
            CreateChildControl(CFontSizeComboBox::kClassName, "", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN,
                               {0, 0, kSizeBoxWidth, kSizeBoxDropHeight}, m_hWnd, kFontSize, nullptr))
        m_strip.push_back(size);
}

// Works from the bottom up: the button, the strip above it if it exists, and the list in what
// remains. In a client area 300 high with rows of 17 and a size box of 21, the button starts at
// 283, the strip takes 25 and the list gets 258. It may run before the controls exist, so each is
// tested first.
void CFontGalleryPage::LayOut() {
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    const int row = TextRowHeight();
    const int width = client.right - client.left;
    int bottom = client.bottom - row;
    if (m_button)
        ::MoveWindow(m_button, 0, bottom, width, row, TRUE);
    if (HasStrip()) {
        // The last control is the size box when there is one; its window rectangle is that of the
        // closed box, without the drop-down list.
        RECT box{};
        ::GetWindowRect(m_strip.back(), &box);
        const int stripHeight = std::max(row, static_cast<int>(box.bottom - box.top)) + 4;
        bottom -= stripHeight;
        int left = 2;
        for (HWND control : m_strip) {
            // A combo box takes its height with the list dropped, so it is given
            // kSizeBoxDropHeight, while the buttons get the height of the strip less its margins.
            const bool isBox = control == m_strip.back() && m_strip.size() > std::size(kSwitches);
            const int controlWidth = isBox ? kSizeBoxWidth : kSwitchWidth;
            ::MoveWindow(control, left, bottom + 2, controlWidth, isBox ? kSizeBoxDropHeight : stripHeight - 4, TRUE);
            left += controlWidth + 2;
        }
    }
    if (m_list.GetSafeHwnd())
        ::MoveWindow(m_list.GetSafeHwnd(), 0, 0, width, std::max(bottom, 0), TRUE);
}

void CFontGalleryPage::UpdateControls() {
    // A page that has not shown yet has no controls to bring up to date.
    if (!m_list.GetSafeHwnd())
        return;
    // Without a chart the strip and the button are disabled, and what they showed last stays.
    CChart* chart = GetActiveChart();
    for (HWND control : m_strip)
        ::EnableWindow(control, chart != nullptr);
    ::EnableWindow(m_button, chart != nullptr);
    if (!chart)
        return;
    CTextFormatTarget target{*chart, false};
    const CFontStyle& style = target.GetStyle();
    // The selection is set only when it differs, as this runs again and again while the program is
    // idle. An item past the end belongs to a font that the list left out. If no face is found,
    // the old selection stays.
    if (const auto item = FindFaceItem(style.faceName); item &&
                                                        *item != static_cast<int>(m_list.SendMessage(LB_GETCURSEL)) &&
                                                        *item < static_cast<int>(m_list.SendMessage(LB_GETCOUNT)))
        m_list.SendMessage(LB_SETCURSEL, static_cast<WPARAM>(*item));
    // An undecided style looks like one that is off, since these buttons have two states.
    for (std::size_t index = 0; index < std::size(kSwitches) && index < m_strip.size(); ++index)
        ::SendMessageA(m_strip[index], BM_SETCHECK, style.*kSwitches[index].field == OnOff::On, 0);
    if (m_strip.size() > std::size(kSwitches)) {
        auto* box = dynamic_cast<CFontSizeComboBox*>(CWnd::FromHandle(m_strip.back()));
        // A size being typed, or a list that is open, must not be overwritten by an idle update.
        if (box && !box->IsTextChanged() && !box->SendMessage(CB_GETDROPPEDSTATE))
            box->SelectFontSize(style.size > 0 ? style.size : -1);
    }
}

void CFontGalleryPage::OnFormatFont() {
    CChart* chart = GetActiveChart();
    if (!chart)
        return;
    CTextFormatTarget target{*chart, true};
    // The style is read afresh after OK, because the sheet may have changed the face. The focus
    // returns to the text after Cancel too.
    if (DoFormatFontSheet(target, 0, true, true) == IDOK) {
        if (const auto item = FindFaceItem(CTextFormatTarget{*chart, false}.GetStyle().faceName))
            m_list.SendMessage(LB_SETCURSEL, static_cast<WPARAM>(*item));
    }
    FocusTextEditor();
}

void CFontGalleryPage::OnStyleSwitch(CommandId id) {
    CChart* chart = GetActiveChart();
    const auto entry = std::ranges::find(kSwitches, id, &StyleSwitch::id);
    if (!chart || entry == std::end(kSwitches))
        return;
    CTextFormatTarget target{*chart, true};
    ToggleOnOff(target.GetStyle().*entry->field);
    ApplyToText(target);
}

void CFontGalleryPage::OnSize(HWND box) {
    CChart* chart = GetActiveChart();
    if (!chart || !box)
        return;
    char text[32]{};
    ::GetWindowTextA(box, text, sizeof text);
    // Text that gives no valid size changes nothing, and no message appears.
    const int size = CScreenFontList::SizeFromString(text);
    if (!CFontSizeComboBox::IsValidFontSize(size))
        return;
    CTextFormatTarget target{*chart, true};
    target.GetStyle().size = size;
    ApplyToText(target);
}

bool CFontGalleryPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const auto id = static_cast<CommandId>(LOWORD(wParam));
    if (id == cmd::kFont && HIWORD(wParam) == BN_CLICKED) {
        OnFormatFont();
        return true;
    }
    if (std::ranges::find(kSwitches, id, &StyleSwitch::id) != std::end(kSwitches) && HIWORD(wParam) == BN_CLICKED) {
        OnStyleSwitch(id);
        return true;
    }
    // The usual combo box notifications have codes other than 0, so they pass on to CWnd; so does
    // a menu command, which has no window in lParam.
    if (id == kFontSize && lParam != 0 && HIWORD(wParam) == 0) {
        OnSize(reinterpret_cast<HWND>(lParam));
        return true;
    }
    return CWnd::OnCommand(wParam, lParam);
}

bool CFontGalleryPage::OnWndMsg(Message& message) {
    static constexpr MessageEntry<CFontGalleryPage> kMessages[] = {
        On<WM_CREATE, &CFontGalleryPage::OnCreateMessage>(),
        On<WM_PAINT, &CFontGalleryPage::OnFirstPaint>(),
        On<WM_SIZE, &CFontGalleryPage::OnSizeMessage>(),
        On<WM_SHOWWINDOW, &CFontGalleryPage::OnShowWindow>(),
        On<WM_IDLEUPDATECMDUI, &CFontGalleryPage::UpdateControls>(),
        On<WM_MEASUREITEM, &CFontGalleryPage::OnMeasureItem>(),
        On<WM_DRAWITEM, &CFontGalleryPage::OnDrawItem>(),
        On<WM_VKEYTOITEM, &CFontGalleryPage::OnVKeyToItem>(),
    };
    return Dispatch(*this, kMessages, message) || CWnd::OnWndMsg(message);
}

bool CFontGalleryPage::OnCreateMessage(Message& message) {
    // The font is set while the window is being created, so it is ready when the page first shows
    // and makes its controls.
    const bool handled = CWnd::OnWndMsg(message);
    m_font = GetDefaultGUIFont();
    return handled;
}

bool CFontGalleryPage::OnFirstPaint(Message&) {
    if (m_firstPaint) {
        // Cleared first, so that a paint arriving while the strip is being made does not make a
        // second one. Returning false leaves the painting itself to the default handling, which
        // validates the window.
        m_firstPaint = false;
        CreateStrip();
        LayOut();
    }
    return false;
}

bool CFontGalleryPage::OnSizeMessage(Message&) {
    LayOut();
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    return false;
}

bool CFontGalleryPage::OnShowWindow(Message& message) {
    const bool handled = CWnd::OnWndMsg(message);
    // Only the first showing makes the controls; later ones just show or hide the list.
    if (message.wParam && !m_list.GetSafeHwnd()) {
        CreateControls();
        LayOut();
    }
    ::ShowWindow(m_list.GetSafeHwnd(), message.wParam ? SW_SHOW : SW_HIDE);
    return handled;
}

bool CFontGalleryPage::OnMeasureItem(Message& message) {
    auto& item = *reinterpret_cast<MEASUREITEMSTRUCT*>(message.lParam);
    // The list asks for its item height while it is still being created, when m_list may not have
    // its handle yet, so it is known by its id.
    if (item.CtlID != kListId)
        return false;
    item.itemHeight = static_cast<UINT>(ScaleToScreen(18));
    message.result = TRUE;
    return true;
}

bool CFontGalleryPage::OnDrawItem(Message& message) {
    const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(message.lParam);
    if (item.CtlID != kListId)
        return false;
    DrawFontListItem(item);
    message.result = TRUE;
    return true;
}

bool CFontGalleryPage::OnVKeyToItem(Message& message) {
    // The low word of wParam is the key. The -1 or -2 for the list box goes into the message's
    // result, while the return value only says that the message was handled.
    if (reinterpret_cast<HWND>(message.lParam) != m_list.GetSafeHwnd())
        return false;
    message.result = m_list.OnVirtualKey(LOWORD(message.wParam));
    return true;
}

}  // namespace ledgrove
