// The header and footer editor's boxes and field buttons.
#include "ui/dialogs/header_footer_dialog.h"

#include <commctrl.h>

#include <string>

#include "core/data/textfields/text_field.h"
#include "core/editing/format/text_format_target.h"
#include "core/model/page/page_layout.h"
#include "core/text/editing/formatter.h"
#include "core/text/model/rich_text.h"
#include "platform/base/text/resource_strings.h"
#include "platform/framework/common_controls.h"
#include "platform/framework/dialog.h"
#include "platform/graphics/drawing/gdi.h"
#include "resources/font_ids.h"
#include "ui/bars/command_bars.h"
#include "ui/dialogs/fields/insert_field_dialog.h"
#include "ui/dialogs/font/font_sheet.h"
#include "ui/text/rich_text_container.h"
#include "ui/text/rich_text_editor.h"

namespace ledgrove {
namespace {

namespace commands = header_footer_commands;

/// The field buttons, 0 a separator.
constexpr std::array<UINT, 12> kFieldButtons{
    commands::kSelectFont, 0, commands::kInsertPageNumber, commands::kInsertPageCount,   0, commands::kInsertDate,
    commands::kInsertTime, 0, commands::kInsertFileName,   commands::kInsertDiagramName, 0, commands::kInsertField};

constexpr std::array<UINT, 3> kBoxIds{IDC_HEADER_FOOTER_LEFT, IDC_HEADER_FOOTER_CENTER, IDC_HEADER_FOOTER_RIGHT};

/// Between a box's edge and the text inside it.
constexpr int kBoxInset = 4;

/// The character that a field takes the place of when nothing is selected.
constexpr std::string_view kFieldPlaceholder = " ";

std::size_t IndexOf(BandPart part) {
    return static_cast<std::size_t>(part);
}

/// The field of a button, with the parameter that it gives it.
std::optional<std::pair<TextFieldKind, int>> FieldOfCommand(UINT command) {
    switch (command) {
    case commands::kInsertPageNumber:
        return std::pair{TextFieldKind::PageNumber, 0};
    case commands::kInsertPageCount:
        return std::pair{TextFieldKind::PageCount, 0};
    case commands::kInsertDate:
        return std::pair{TextFieldKind::CurrentDate, CHeaderFooterDialog::kDateFormat};
    case commands::kInsertTime:
        return std::pair{TextFieldKind::CurrentDate, CHeaderFooterDialog::kTimeFormat};
    case commands::kInsertFileName:
        return std::pair{TextFieldKind::FileName, 0};
    case commands::kInsertDiagramName:
        return std::pair{TextFieldKind::ChartName, 0};
    default:
        return std::nullopt;
    }
}

/// The fields that a page's band can show: what the layout's owner and the page counters give.
bool IsPageBandField(TextFieldKind kind) {
    return kind >= TextFieldKind::PageNumber && kind <= TextFieldKind::SaveDate;
}

/// The placeholder's place in the dialog's client pixels; the placeholder itself goes.
Rect TakePlaceholder(HWND dialog, UINT id) {
    const Rect place = DialogItemPlace(dialog, id);
    if (const HWND placeholder = ::GetDlgItem(dialog, static_cast<int>(id)))
        ::DestroyWindow(placeholder);
    return place;
}

/// The fields refer to the layout's owner, not to that of the text they were copied from.
void RebindFields(CRichText& text, const CPageLayout& layout) {
    for (CTextFieldRef& reference : text.GetFields()) {
        if (const auto* field = dynamic_cast<const CTextField*>(reference.field.get()))
            reference.field = CreatePageField(layout, field->GetKind(), field->GetParameter());
    }
}

}  // namespace

CHeaderFooterDialog::CHeaderFooterDialog(CWnd* parent, CPageLayout& layout, PageBand band)
    : CDlgEx(kTemplateId, parent), m_layout(layout), m_band(band) {
    RegisterRichTextContainer();
}

CHeaderFooterDialog::~CHeaderFooterDialog() {
    // The boxes' windows go before the texts they show.
    for (auto& editor : m_editors)
        editor.reset();
}

CRichText& CHeaderFooterDialog::GetEditedText(BandPart part) const {
    return *m_texts[IndexOf(part)];
}

CRichTextEditor* CHeaderFooterDialog::GetEditor(BandPart part) const {
    return m_editors[IndexOf(part)].get();
}

bool CHeaderFooterDialog::OnInitDialog() {
    CDlgEx::OnInitDialog();
    if (m_band == PageBand::Footer)
        SetWindowText(LoadResString(IDS_FOOTER_EDIT_CAPTION));
    CreateFieldBar();
    CreateEditors();
    CenterWindow();
    // The left box has the focus, and is the one that the buttons act on until another takes it.
    if (CRichTextEditor* left = GetEditor(BandPart::Left))
        left->SetFocus();
    return false;
}

void CHeaderFooterDialog::CreateFieldBar() {
    const Rect place = TakePlaceholder(m_hWnd, IDC_HEADER_FOOTER_FIELDS);
    m_fieldBar = CreateChildControl(
        TOOLBARCLASSNAMEA, "",
        WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER, place, m_hWnd,
        IDC_HEADER_FOOTER_FIELDS, nullptr);
    if (!m_fieldBar)
        return;
    ::SendMessageA(m_fieldBar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    CGrovBarApp& bars = CGrovBarApp::Get();
    bars.LoadImages();
    HIMAGELIST images = nullptr;
    std::vector<TBBUTTON> buttons;
    for (const UINT id : kFieldButtons) {
        TBBUTTON button{};
        button.idCommand = static_cast<int>(id);
        button.fsStyle = id == 0 ? BTNS_SEP : BTNS_BUTTON;
        button.fsState = TBSTATE_ENABLED;
        button.iBitmap = I_IMAGENONE;
        if (const std::optional<CommandImage> image = id ? bars.GetCommandImage(id) : std::nullopt) {
            images = images ? images : image->list;
            if (image->list == images)
                button.iBitmap = image->index;
        }
        buttons.push_back(button);
    }
    if (images)
        ::SendMessageA(m_fieldBar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
    ::SendMessageA(m_fieldBar, TB_ADDBUTTONSA, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
}

void CHeaderFooterDialog::CreateEditors() {
    for (const BandPart part : kBandParts)
        CreateEditor(part, kBoxIds[IndexOf(part)]);
}

bool CHeaderFooterDialog::CreateEditor(BandPart part, UINT placeholderId) {
    const std::size_t index = IndexOf(part);
    std::unique_ptr<CRichText> text = m_layout.GetHeaderFooter().GetText(m_band, part).Clone();
    RebindFields(*text, m_layout);
    text->UpdateFields();
    m_texts[index] = std::move(text);
    CRichText& edited = *m_texts[index];

    const Rect place = TakePlaceholder(m_hWnd, placeholderId);
    const HWND box = CreateChildControl(CRichTextContainer::kClassName, "", WS_VISIBLE | WS_VSCROLL, place, m_hWnd,
                                        placeholderId, nullptr);
    m_containers[index] = box;
    auto* container = dynamic_cast<CRichTextContainer*>(CWnd::FromHandle(box));
    if (!box || !container)
        return false;
    container->SetMargin(kBoxInset);

    // The text wraps at the box's width while it is edited, at the screen's size.
    const double scale = static_cast<double>(::GetDeviceCaps(WindowDC{m_hWnd}, LOGPIXELSY)) / kUnitsPerInch;
    RECT client{};
    ::GetClientRect(box, &client);
    const Rect inside = FromWin32(client).Inflated(-kBoxInset);
    edited.SetLayout(TextFlags{edited.GetFlags()}.Clear(kGrowFlags), static_cast<int>(inside.Width() / scale),
                     static_cast<int>(inside.Height() / scale));
    edited.SetBeingEdited(true);
    container->SetText(&edited);
    auto editor = std::make_unique<CRichTextEditor>();
    if (!editor->Create(edited, inside, ::GetSysColor(COLOR_WINDOW), box, placeholderId, scale))
        return false;
    m_editors[index] = std::move(editor);
    return true;
}

CRichTextEditor* CHeaderFooterDialog::GetTargetEditor() const {
    CRichTextEditor* target = nullptr;
    LONG_PTR latest = -1;
    for (const auto& editor : m_editors) {
        if (!editor)
            continue;
        // Ties go to the box further left.
        const LONG_PTR stamp = CRichTextEditor::GetFocusStamp(editor->GetSafeHwnd());
        if (stamp > latest) {
            latest = stamp;
            target = editor.get();
        }
    }
    return target;
}

void CHeaderFooterDialog::InsertField(TextFieldKind kind, int parameter) {
    CRichTextEditor* editor = GetTargetEditor();
    if (!editor)
        return;
    CRichText& text = editor->GetText();
    TextRange range = text.GetSelection();
    if (range.IsEmpty()) {
        // A character of its own, so that the field takes the place of nothing that was typed.
        const int at = text.GetInsertionPosition();
        text.InsertChars(at, kFieldPlaceholder);
        range = {at, at + static_cast<int>(kFieldPlaceholder.size())};
    }
    range = text.GetFields().GrowToWholeFields(range);
    // A field covers no other.
    CTextFieldArray& fields = text.GetFields();
    for (int index = fields.GetCount() - 1; index >= 0; --index) {
        const TextRange covered = fields[index].range;
        if (covered.first < range.end && range.first < covered.end)
            fields.RemoveAt(index);
    }
    fields.Add({range, CreatePageField(m_layout, kind, parameter)});
    text.UpdateFields();
    text.Reformat();
    // Typing goes on behind the field, which now shows its text.
    text.ClearSelection();
    text.MoveCaret(fields[fields.GetCount() - 1].range.end);
    editor->Refresh();
    editor->SetFocus();
}

void CHeaderFooterDialog::SelectFont() {
    CRichTextEditor* editor = GetTargetEditor();
    if (!editor)
        return;
    CRichText& text = editor->GetText();
    CFontStyle style;
    CRTFormatter{text}.GetEditStyle(style);
    CTextFormatTarget target{m_layout.GetChart(), m_layout.GetDocument(), style};
    // The sheet works on a copy of the selected text's format, not on a text style of the document.
    DoFormatFontSheet(target, static_cast<int>(FontSheetPage::Font), false, false, IDS_FONT_SHEET_EDITOR);
    // Apply and then Cancel keeps what was applied, as it does everywhere else.
    CFontStyle changes = target.GetChanges();
    // Each box keeps its own alignment, and a band's text is never turned.
    changes.verticalAlign = StyleAlign::Unset;
    changes.horizontalAlign = StyleAlign::Unset;
    changes.paragraphAlign = StyleAlign::Unset;
    changes.opaque = OnOff::Unset;
    changes.rotation = StyleRotation::Unset;
    changes.angle = kUnsetValue;
    if (!changes.IsUnset()) {
        CRTFormatter{text}.ApplyEditStyle(changes);
        text.Reformat();
        editor->Refresh();
    }
    editor->SetFocus();
}

void CHeaderFooterDialog::ChooseField() {
    CRichTextEditor* editor = GetTargetEditor();
    if (!editor)
        return;
    const std::unique_ptr<CTextField> field = RunInsertFieldDialog(&m_layout.GetDocument(), m_hWnd);
    if (!field) {
        editor->SetFocus();
        return;
    }
    if (!IsPageBandField(field->GetKind())) {
        // Shape and data fields have no object to take their values from in a page's band.
        ::MessageBeep(MB_ICONEXCLAMATION);
        editor->SetFocus();
        return;
    }
    InsertField(field->GetKind(), field->GetParameter());
}

bool CHeaderFooterDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    if (const auto field = FieldOfCommand(id)) {
        InsertField(field->first, field->second);
        return true;
    }
    if (id == commands::kSelectFont) {
        SelectFont();
        return true;
    }
    if (id == commands::kInsertField) {
        ChooseField();
        return true;
    }
    return CDlgEx::OnCommand(wParam, lParam);
}

bool CHeaderFooterDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && (header->code == TTN_GETDISPINFOA || header->code == TTN_GETDISPINFOW)) {
        static std::string tip;
        static std::wstring wideTip;
        tip = CGrovBarApp::Get().GetCommandTip(static_cast<CommandId>(header->idFrom));
        if (header->code == TTN_GETDISPINFOA) {
            reinterpret_cast<NMTTDISPINFOA*>(lParam)->lpszText = tip.data();
        } else {
            wideTip.assign(tip.begin(), tip.end());
            reinterpret_cast<NMTTDISPINFOW*>(lParam)->lpszText = wideTip.data();
        }
        result = 0;
        return true;
    }
    return CDlgEx::OnNotify(wParam, lParam, result);
}

void CHeaderFooterDialog::OnOK() {
    CPageHeaderFooter& band = m_layout.GetHeaderFooter();
    for (const BandPart part : kBandParts) {
        CRichText* text = m_texts[IndexOf(part)].get();
        if (!text)
            continue;
        text->SetBeingEdited(false);
        text->ClearSelection();
        text->SetFlags(text->GetFlags() | kGrowFlags);
        text->Reformat();
        band.SetText(m_band, part, *text);
    }
    CDlgEx::OnOK();
}

bool EditHeaderFooter(CWnd* parent, CPageLayout& layout, PageBand band) {
    CHeaderFooterDialog dialog{parent, layout, band};
    return dialog.DoModal() == IDOK;
}

}  // namespace ledgrove
