// The message box's layout, its template, and its run.
#include "ui/common/message_box.h"

#include <algorithm>
#include <optional>

#include "platform/base/text/resource_strings.h"
#include "platform/controls/groove.h"
#include "platform/framework/application.h"
#include "platform/framework/dialog_template.h"
#include "platform/graphics/drawing/gdi.h"
#include "resources/dialogs_ids.h"
#include "ui/common/suppressed_messages.h"

namespace ledgrove {
namespace {

constexpr DWORD kMessageBoxStyle = 0x80C800D0;  // popup, caption, system menu, modal frame, set-font, no-fail-create
constexpr DWORD kMessageButtonStyle = 0x50010000;
constexpr DWORD kMessageTextStyle = 0x50000080;
constexpr DWORD kMessageIconStyle = 0x50000203;
constexpr DWORD kMessageCheckBoxStyle = 0x50030003;
constexpr DWORD kMessageGrooveStyle = 0x50000000;
constexpr UINT kDrawTextMeasure = DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX;
constexpr int kMinimumButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kButtonGap = 3;
constexpr int kMargin = 5;
constexpr int kIconPixels = 32;
/// Pixels beyond a line's width that its place needs for the line to be drawn whole.
constexpr int kLineBreakRoom = 4;
/// Help contexts of message boxes are their help id plus this.
constexpr DWORD kMessageHelpBase = 0x30000;

/// The system's message font, made for one measurement and deleted after it.
class MessageFont {
public:
    MessageFont() {
        NONCLIENTMETRICSA metrics{.cbSize = sizeof(NONCLIENTMETRICSA)};
        ::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
        m_log = metrics.lfMessageFont;
        m_font = GdiFont{m_log};
        m_selected.emplace(m_dc, m_font);
        static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
        SIZE letters{};
        ::GetTextExtentPoint32A(m_dc, kLetters, 52, &letters);
        m_averageWidth = std::max<int>(1, letters.cx / 52);
        TEXTMETRICA text{};
        ::GetTextMetricsA(m_dc, &text);
        m_height = std::max<int>(1, text.tmHeight);
    }
    MessageFont(const MessageFont&) = delete;
    MessageFont& operator=(const MessageFont&) = delete;

    int ToUnitsX(int pixels) const { return ::MulDiv(pixels, 4, m_averageWidth); }
    /// A text's width in dialog units that holds all of it. The system's line breaking leaves the last pixels of a
    /// line out unless its place is wider by a few pixels than the text, so the width takes those pixels and is
    /// rounded up.
    int TextWidthToUnits(int pixels) const {
        return ((pixels + kLineBreakRoom) * 4 + m_averageWidth - 1) / m_averageWidth;
    }
    int ToUnitsY(int pixels) const { return ::MulDiv(pixels, 8, m_height); }
    int ToPixelsX(int units) const { return ::MulDiv(units, m_averageWidth, 4); }

    /// The text's size in dialog units for a maximum width in pixels: its height when broken to three quarters of
    /// the width, and its width when broken to the whole.
    SIZE Measure(const std::string& text, int maxWidth) const {
        RECT narrow{0, 0, maxWidth * 3 / 4, 0};
        ::DrawTextA(m_dc, text.c_str(), static_cast<int>(text.size()), &narrow, kDrawTextMeasure);
        RECT wide{0, 0, maxWidth, 0};
        ::DrawTextA(m_dc, text.c_str(), static_cast<int>(text.size()), &wide, kDrawTextMeasure);
        return {TextWidthToUnits(wide.right - wide.left), ToUnitsY(narrow.bottom - narrow.top)};
    }

    DialogTemplateWriter::Font TemplateFont() const {
        const int pointSize = std::abs(::MulDiv(m_log.lfHeight, 72, ::GetDeviceCaps(m_dc, LOGPIXELSY)));
        return {static_cast<WORD>(pointSize), m_log.lfFaceName};
    }

private:
    // In this order, so that the font leaves the screen's context before it is deleted and the context is let go last.
    WindowDC m_dc;
    LOGFONTA m_log{};
    GdiFont m_font;
    std::optional<ScopedSelect> m_selected;
    int m_averageWidth = 1;
    int m_height = 1;
};

std::vector<int> ButtonsOf(UINT type, UINT options) {
    const bool yesToAll = (options & message_box_options::kYesToAll) != 0;
    const bool noToAll = (options & message_box_options::kNoToAll) != 0;
    std::vector<int> buttons;
    switch (type & MB_TYPEMASK) {
    case MB_OK:
        buttons = {IDOK};
        break;
    case MB_OKCANCEL:
        buttons = {IDOK, IDCANCEL};
        break;
    case MB_ABORTRETRYIGNORE:
        buttons = {IDABORT, IDRETRY, IDIGNORE};
        break;
    case MB_YESNOCANCEL:
    case MB_YESNO:
        buttons.push_back(IDYES);
        if (yesToAll)
            buttons.push_back(kYesToAllButton);
        buttons.push_back(IDNO);
        if (noToAll)
            buttons.push_back(kNoToAllButton);
        if ((type & MB_TYPEMASK) == MB_YESNOCANCEL)
            buttons.push_back(IDCANCEL);
        break;
    case MB_RETRYCANCEL:
        buttons = {IDRETRY, IDCANCEL};
        break;
    default:
        break;
    }
    if (type & MB_HELP)
        buttons.push_back(IDHELP);
    return buttons;
}

UINT DefaultLabel(int buttonId) {
    switch (buttonId) {
    case IDYES:
        return IDS_BUTTON_YES;
    case IDNO:
        return IDS_BUTTON_NO;
    case IDOK:
        return IDS_BUTTON_OK;
    case IDCANCEL:
        return IDS_BUTTON_CANCEL;
    case IDABORT:
        return IDS_BUTTON_ABORT;
    case IDIGNORE:
        return IDS_BUTTON_IGNORE;
    case IDRETRY:
        return IDS_BUTTON_RETRY;
    case IDHELP:
        return IDS_BUTTON_HELP;
    case kYesToAllButton:
        return IDS_BUTTON_YES_TO_ALL;
    case kNoToAllButton:
        return IDS_BUTTON_NO_TO_ALL;
    default:
        return 0;
    }
}

HICON IconOf(UINT type) {
    switch (type & MB_ICONMASK) {
    case 0:
        return nullptr;
    case MB_ICONHAND:
        return ::LoadIcon(nullptr, IDI_HAND);
    case MB_ICONQUESTION:
        return ::LoadIcon(nullptr, IDI_QUESTION);
    case MB_ICONEXCLAMATION:
        return ::LoadIcon(nullptr, IDI_EXCLAMATION);
    default:
        return ::LoadIcon(nullptr, IDI_ASTERISK);
    }
}

/// The caption of the program's messages.
std::string AppName() {
    CWinApp* application = CWinApp::Get();
    return application ? application->GetAppName() : std::string{};
}

CWnd* MainWindow() {
    CWinApp* application = CWinApp::Get();
    return application ? application->GetMainWnd() : nullptr;
}

/// The window that a message belongs to: the program's active window when that is the main window or a window that
/// belongs to it, such as a dialog or a modeless sheet, else the main window. The message is then modal for the window
/// that asks, and gives the activation back to it. A dialog of the system's, such as Find and Replace, has no object
/// of ours and is named by its handle: the main window, which such a dialog keeps disabled, would take the activation
/// at the end and leave the dialog deaf to the keys.
struct Owner {
    CWnd* window = nullptr;
    HWND foreign = nullptr;
};

Owner MessageOwner() {
    CWnd* main = MainWindow();
    const HWND active = ::GetActiveWindow();
    if (!main || !active || !::IsWindowEnabled(active))
        return {main};
    for (HWND window = active; window; window = ::GetWindow(window, GW_OWNER)) {
        if (window == main->GetSafeHwnd()) {
            CWnd* owner = CWnd::FromHandle(active);
            return owner ? Owner{owner} : Owner{main, active};
        }
    }
    return {main};
}

}  // namespace

CVrnMessageBox::CVrnMessageBox() : CDialog(std::vector<std::uint8_t>{}, nullptr) {}

void CVrnMessageBox::SetButtonText(int buttonId, UINT stringId) {
    m_buttonLabels[buttonId] = stringId;
}

std::string CVrnMessageBox::GetButtonLabel(int buttonId) const {
    const auto label = m_buttonLabels.find(buttonId);
    const UINT id = label != m_buttonLabels.end() ? label->second : DefaultLabel(buttonId);
    return id != 0 ? LoadResString(id) : std::string{};
}

void CVrnMessageBox::BuildTemplate(CWnd* parent, const std::string& text, const std::string& caption, UINT type,
                                   UINT options) {
    m_type = type;
    m_buttons = ButtonsOf(type, options);
    m_hasCheckBox = (options & message_box_options::kCheckBox) != 0;
    m_icon = IconOf(type);
    const MessageFont font;

    const int iconWidth = m_icon ? font.ToUnitsX(kIconPixels) : 0;
    const int iconHeight = m_icon ? font.ToUnitsY(kIconPixels) : 0;
    const int maxTextWidth = ::GetSystemMetrics(SM_CXSCREEN) / 2 - font.ToPixelsX(m_icon ? iconWidth + 13 : 10);

    int buttonWidth = kMinimumButtonWidth;
    for (const int button : m_buttons) {
        const int label = static_cast<int>(font.Measure(GetButtonLabel(button), maxTextWidth).cx);
        if (label > buttonWidth)
            buttonWidth = label + label / 4;
    }
    const int count = static_cast<int>(m_buttons.size());
    const int rowWidth = count > 0 ? (buttonWidth + kButtonGap) * count - kButtonGap : 0;

    const SIZE textSize = font.Measure(text, maxTextWidth);
    const int contentWidth = m_icon ? iconWidth + 3 + static_cast<int>(textSize.cx) : static_cast<int>(textSize.cx);
    const int contentHeight = std::max<int>(textSize.cy, iconHeight);
    const int width = std::max(contentWidth, rowWidth) + 10;
    const int height = contentHeight + 27 + (m_hasCheckBox ? 17 : 0);
    const auto unit = [](int value) { return static_cast<short>(value); };

    DialogTemplateWriter writer{kMessageBoxStyle, {0, 0, unit(width), unit(height)}, caption, font.TemplateFont()};
    int defaultIndex = static_cast<int>((type & MB_DEFMASK) >> 8);
    if (defaultIndex >= count)
        defaultIndex = 0;
    m_defaultButton = count > 0 ? m_buttons[static_cast<std::size_t>(defaultIndex)] : IDOK;
    const int rowY = height - 17 - (m_hasCheckBox ? 17 : 0);
    for (int index = 0; index < count; ++index) {
        DWORD style =
            kMessageButtonStyle | (index == 0 ? WS_GROUP : 0) | (index == defaultIndex ? BS_DEFPUSHBUTTON : 0);
        const int x = (width - rowWidth) / 2 + index * (buttonWidth + kButtonGap);
        const int button = m_buttons[static_cast<std::size_t>(index)];
        writer.AddItem(style, {unit(x), unit(rowY), unit(buttonWidth), kButtonHeight}, button, ControlClass::Button,
                       GetButtonLabel(button));
    }
    const int textX = kMargin + (m_icon ? iconWidth + 3 : 0);
    const int textY = (contentHeight - static_cast<int>(textSize.cy)) / 2 + kMargin;
    writer.AddItem(kMessageTextStyle,
                   {unit(textX), unit(textY), unit(width - textX - kMargin), unit(contentHeight - textY + kMargin)}, -1,
                   ControlClass::Static, text);
    if (m_icon) {
        writer.AddItem(kMessageIconStyle,
                       {kMargin, unit((contentHeight - iconHeight) / 2 + kMargin), unit(iconWidth), unit(iconHeight)},
                       kMessageIconItem, ControlClass::Static, "");
    }
    if (m_hasCheckBox) {
        RegisterGrooveClass();
        writer.AddItem(kMessageCheckBoxStyle, {kMargin, unit(height - 13), unit(width - 10), 11}, kMessageCheckBoxItem,
                       ControlClass::Button, LoadResString(IDS_DONT_SHOW_AGAIN));
        writer.AddItem(kMessageGrooveStyle, {kMargin, unit(height - 16), unit(width - 10), 2}, kMessageGrooveItem,
                       kGrooveClass, "");
    }
    m_memoryTemplate = DialogTemplate{writer.Finish()};
    m_parent = parent;
}

HWND CVrnMessageBox::PreModal() {
    return m_owner ? m_owner : CDialog::PreModal();
}

INT_PTR CVrnMessageBox::DoModal() {
    if (m_memoryTemplate.IsEmpty())
        return -1;
    m_pressed = IDCANCEL;
    CDialog::DoModal();
    return m_pressed;
}

bool CVrnMessageBox::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    if (m_icon)
        ::SendDlgItemMessageA(m_hWnd, kMessageIconItem, STM_SETICON, reinterpret_cast<WPARAM>(m_icon), 0);
    if (HWND button = GetDlgItem(m_defaultButton))
        ::SetFocus(button);
    return false;
}

void CVrnMessageBox::DoDataExchange(CDataExchange& dx) {
    if (m_hasCheckBox)
        DDX_Check(dx, kMessageCheckBoxItem, m_checked);
}

bool CVrnMessageBox::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) != BN_CLICKED || id == kMessageCheckBoxItem)
        return CDialog::OnCommand(wParam, lParam);
    m_pressed = id;
    if (id == IDHELP) {
        OnHelp();
        return true;
    }
    // Every closing button takes the check box's state, as OK does.
    if (UpdateData(true))
        EndDialog(id);
    return true;
}

void CVrnMessageBox::OnHelp() {
    if (CWinApp* application = CWinApp::Get())
        application->WinHelp(kMessageHelpBase + m_helpId, HELP_CONTEXT);
}

void CVrnMessageBox::OnHelpInfo(const HELPINFO&) {
    OnHelp();
}

namespace {

int RunMessageBox(Owner owner, const std::string& text, const std::string& caption, UINT type, UINT options,
                  bool* checked) {
    CVrnMessageBox box;
    box.BuildTemplate(owner.window, text, caption, type, options);
    box.SetOwnerWindow(owner.foreign);
    const auto pressed = static_cast<int>(box.DoModal());
    if (checked)
        *checked = box.IsChecked();
    return pressed;
}

}  // namespace

int VrnMessageBoxEx(CWnd* parent, const std::string& text, std::uint32_t, const std::string& caption, UINT type,
                    UINT options, bool* checked) {
    return RunMessageBox({parent}, text, caption, type, options, checked);
}

int VrnMessageBoxText(const std::string& text, std::uint32_t, UINT type, UINT options, bool* checked,
                      const std::string& caption) {
    return RunMessageBox(MessageOwner(), text, caption.empty() ? AppName() : caption, type, options, checked);
}

int VrnMessageBox(UINT stringId, UINT type, UINT options, bool* checked) {
    const std::string text = LoadResString(stringId);
    if (text.empty())
        return IDCANCEL;
    return VrnMessageBoxText(text, stringId, type, options, checked);
}

int ShowSuppressibleMessage(std::uint32_t messageId, const std::string& text, UINT type, int usualAnswer,
                            const std::string& caption) {
    if (IsMessageSuppressed(messageId))
        return usualAnswer;
    bool checked = false;
    const int answer = VrnMessageBoxText(text, messageId, type, message_box_options::kCheckBox, &checked, caption);
    if (checked)
        SuppressMessage(messageId);
    return answer;
}

}  // namespace ledgrove
