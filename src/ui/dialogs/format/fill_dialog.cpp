// The departments' fill dialog: its parts, its preview of a header beside a lane, and what it writes.
#include "ui/dialogs/format/fill_dialog.h"

#include "core/model/chart/chart.h"
#include "core/model/selection/selection.h"
#include "core/model/selection/selection_format.h"
#include "platform/base/text/resource_strings.h"
#include "platform/controls/color_button.h"
#include "platform/graphics/attributes/gradient_table.h"
#include "platform/graphics/symbols/symbol.h"
#include "ui/dialogs/format/format_object_sheet.h"
#include "ui/dialogs/format/format_page.h"

namespace ledgrove {
namespace {

/// The preview: a header strip beside its lane, in the symbol library's units.
constexpr Rect kHeaderSample{0, 0, 100, 200};
// Starts at x = 100, where the header ends, so the two rectangles abut; together they cover 300 by
// 200 units, the size handed to the preview sample.
constexpr Rect kLaneSample{100, 0, 300, 200};

/// The outline that the sample rectangles are drawn with; no department takes it.
CAttributeSet WithOutline(CAttributeSet attributes) {
    // The set came in by value, so these two attributes change the copy only and the target's sets
    // never receive the preview's outline.
    attributes.SetAttribute(Attribute::LineColor, kWindowTextColor);
    attributes.SetAttribute(Attribute::LineStyle, LineStyle::Solid);
    return attributes;
}

}  // namespace

// Keeps a reference to the target, which must therefore outlive the dialog. The two rectangles
// stay members so that WriteValues can recolour them after they have been grouped into one scene.
CFillDlg::CFillDlg(CFillFormatTarget& target, CWnd* parent)
    : CDialog(kTemplateId, parent),
      m_target(target),
      m_header(CreateRectangle(kHeaderSample)),
      m_lane(CreateRectangle(kLaneSample)) {
    // Done before any window exists, because Windows refuses to create a dialog whose template
    // names a control class that is not registered.
    RegisterColorButtonClass();
    m_header->SetAttributes(WithOutline(target.GetAttributes()));
    m_lane->SetAttributes(WithOutline(target.GetLaneFill()));
    const Ref<CSymbol> scene = CreateGroup({m_header, m_lane});
    m_sample = std::make_unique<CPreviewSample>(scene.Get(),
                                                Size{kLaneSample.right - kHeaderSample.left, kLaneSample.Height()});
    // Both copies start equal, so a write before any edit finds no difference and passes on
    // nothing.
    m_values = ReadFillValues(PartAttributes());
    m_shown = m_values;
}

CFillDlg::~CFillDlg() = default;

// Answers a copy, so callers can read or merge it freely; the target's own sets change only in
// WriteValues. For both parts the lane's fill is merged into a copy of the header's.
CAttributeSet CFillDlg::PartAttributes() const {
    switch (m_part) {
    case Part::Lane:
        return m_target.GetLaneFill();
    case Part::Both: {
        CAttributeSet both = m_target.GetAttributes();
        both.PickUpFrom(m_target.GetLaneFill());
        return both;
    }
    case Part::Header:
    default:
        return m_target.GetAttributes();
    }
}

// Rereads the values from the target, so an edit made through GetValues but not yet written is
// dropped. With a window, ShowValuesOfPart has to follow to bring the controls into line.
void CFillDlg::SetPart(Part part) {
    m_part = part;
    m_values = ReadFillValues(PartAttributes());
    m_shown = m_values;
}

void CFillDlg::WriteValues() {
    // Only what the person changed reaches the part's sets, so that departments that differ keep their own fills.
    CAttributeSet changes;
    // Taken before m_shown is renewed below. It also forces out an unchanged list choice: going
    // from solid to pattern with index 0 shown and still 0 would otherwise write the new kind
    // without its pattern.
    const bool typeChanged = m_values.fillType != m_shown.fillType;
    if (typeChanged)
        changes.SetAttribute(Attribute::FillKind, m_values.fillType);
    if (m_values.color1 != m_shown.color1)
        changes.SetAttribute(Attribute::FillColor, m_values.color1);
    if (m_values.color2 != m_shown.color2)
        changes.SetAttribute(Attribute::SecondColor, m_values.color2);
    if (m_values.fillType == kFillGradient && (typeChanged || m_values.gradientIndex != m_shown.gradientIndex)) {
        // An index for which the table has no gradient adds no gradient attribute to the changes.
        if (const auto gradient = GetPredefinedGradients().GetGradientData(m_values.gradientIndex))
            changes.SetAttribute(Attribute::Gradient, gradient->ToAttr());
    }
    if (m_values.fillType == kFillPattern && (typeChanged || m_values.patternIndex != m_shown.patternIndex))
        changes.SetAttribute(Attribute::Pattern, m_values.patternIndex);
    // The header part passes only this test, the lane part only the next one, and Both passes the
    // two. The sets are edited in place inside the target; Commit comes later, in OnOK.
    if (m_part != Part::Lane)
        changes.ApplyTo(m_target.GetAttributes());
    if (m_part != Part::Header)
        changes.ApplyTo(m_target.GetLaneFill());
    // The written values become the new baseline, so the next call writes only what has changed
    // since this one.
    m_shown = m_values;
    // Both rectangles are refreshed whichever part was edited, and the outline is put on again
    // because the target's sets do not carry it.
    m_header->SetAttributes(WithOutline(m_target.GetAttributes()));
    m_lane->SetAttributes(WithOutline(m_target.GetLaneFill()));
    // There is no preview control when the dialog is used without a window, so the repaint is
    // skipped then.
    if (m_preview && m_preview->GetSafeHwnd())
        ::InvalidateRect(m_preview->GetSafeHwnd(), nullptr, TRUE);
}

bool CFillDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    AttachFillPictures(m_pictures, *this);
    if (GetDlgItem(kPreviewControl)) {
        m_preview = std::make_unique<CFormatPreviewCtrl>(m_sample.get());
        m_preview->SubclassDlgItem(kPreviewControl, *this);
    }
    if (HWND parts = ::GetDlgItem(m_hWnd, IDC_FILL_PART)) {
        // The strings are added in the order of the Part values 0, 1 and 2, since the list index
        // is converted to and from Part by a plain cast.
        for (const UINT text : {IDS_PART_HEADER, IDS_PART_LANE, IDS_PART_BOTH})
            ::SendMessageA(parts, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LoadResString(text).c_str()));
        ::SendMessageA(parts, CB_SETCURSEL, static_cast<WPARAM>(m_part), 0);
    }
    HWND patterns = ::GetDlgItem(m_hWnd, IDC_FILL_PATTERNS);
    HWND gradients = ::GetDlgItem(m_hWnd, IDC_FILL_GRADIENTS);
    SetUpGallery(patterns, kPatternChoices, kPatternColumns, kPatternRows, m_values.patternIndex);
    SetUpGallery(gradients, GetPredefinedGradients().GetCount(), kGradientColumns, kGradientRows,
                 m_values.gradientIndex);
    // Has to run before the flag is set: it moves the focus to the chosen radio button only while
    // m_initialised is false, so a later change of part leaves the focus where it is.
    ShowValuesOfPart();
    m_initialised = true;
    // For WM_INITDIALOG, false tells Windows not to replace the focus with its own default choice.
    return false;
}

void CFillDlg::ShowValuesOfPart() {
    UpdateData(false);
    // All buttons are cleared first because CheckDlgButton does not uncheck the others, and a part
    // with mixed fill kinds must end up with none checked.
    for (const FillRadio& radio : kFillRadios)
        ::CheckDlgButton(m_hWnd, radio.control, BST_UNCHECKED);
    // The set is asked rather than m_values, which holds a single fill type and cannot express
    // that the fills differ.
    if (PartAttributes().IsAmbiguous(Attribute::FillKind)) {
        ShowFillTypeControls(m_hWnd, kFillNone);
        return;
    }
    const FillRadio& chosen = RadioOfFillType(m_values.fillType);
    ::CheckDlgButton(m_hWnd, chosen.control, BST_CHECKED);
    ShowFillTypeControls(m_hWnd, chosen.fillType);
    if (HWND control = ::GetDlgItem(m_hWnd, chosen.control); control && !m_initialised)
        ::SetFocus(control);
}

// Selects the list row before UpdateData, so that the exchange finds a chosen row. An index of -1
// becomes 0 through the reference into m_values, and row 0 is selected. LB_SETCURSEL sends no
// LBN_SELCHANGE, so the update is called here explicitly.
void CFillDlg::SelectFillType(std::int32_t fillType) {
    m_values.fillType = fillType;
    if (fillType == kFillPattern || fillType == kFillGradient) {
        const int list = fillType == kFillPattern ? IDC_FILL_PATTERNS : IDC_FILL_GRADIENTS;
        int& index = fillType == kFillPattern ? m_values.patternIndex : m_values.gradientIndex;
        index = std::max(index, 0);
        ::SendDlgItemMessageA(m_hWnd, list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }
    UpdateData(true);
    ShowFillTypeControls(m_hWnd, fillType);
}

void CFillDlg::DoDataExchange(CDataExchange& dx) {
    DDX_ColorButton(dx, IDC_FILL_COLOR1, m_values.color1);
    DDX_ColorButton(dx, IDC_FILL_COLOR2, m_values.color2);
    ExchangeFillLists(m_hWnd, m_values, dx.IsSaving());
    // Every UpdateData(true) ends here, after the colours and lists have been exchanged, so each
    // handler that calls it also updates the target's sets and the preview.
    if (dx.IsSaving())
        WriteValues();
}

bool CFillDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (const std::optional<std::int32_t> fillType = FillTypeClicked(id, code)) {
        SelectFillType(*fillType);
        return true;
    }
    const bool colorButton = id == IDC_FILL_COLOR1 || id == IDC_FILL_COLOR2;
    // Nothing is written while the colours are being offered; the branch for kColorButtonChanged
    // does that.
    if (colorButton && code == kColorButtonDropDown) {
        OfferSpecialColors(reinterpret_cast<HWND>(lParam), false);
        return true;
    }
    if ((colorButton && code == kColorButtonChanged) ||
        ((id == IDC_FILL_PATTERNS || id == IDC_FILL_GRADIENTS) && code == LBN_SELCHANGE)) {
        UpdateData(true);
        return true;
    }
    if (id == IDC_FILL_PART && code == CBN_SELCHANGE) {
        const auto part = static_cast<int>(::SendDlgItemMessageA(m_hWnd, IDC_FILL_PART, CB_GETCURSEL, 0, 0));
        // CB_GETCURSEL gives -1 when no row is selected; the clamp turns that into 0, the header,
        // so the cast always yields a valid Part.
        SetPart(static_cast<Part>(std::clamp(part, 0, 2)));
        ShowValuesOfPart();
        return true;
    }
    if (id == IDC_FILL_EDIT_GRADIENT && code == BN_CLICKED) {
        m_values.gradientIndex = EditGradient(this, ::GetDlgItem(m_hWnd, IDC_FILL_GRADIENTS), m_values.gradientIndex);
        UpdateData(true);
        return true;
    }
    if (id == IDC_FILL_DELETE_GRADIENT && code == BN_CLICKED) {
        if (DeleteGradient(::GetDlgItem(m_hWnd, IDC_FILL_GRADIENTS), m_values.gradientIndex))
            m_values.gradientIndex = 0;
        UpdateData(true);
        return true;
    }
    return CDialog::OnCommand(wParam, lParam);
}

bool CFillDlg::OnWndMsg(Message& message) {
    return DrawFillListItem(message) || CDialog::OnWndMsg(message);
}

void CFillDlg::OnOK() {
    // This writes the controls' last state into the target before the commit. If the exchange
    // fails, the dialog stays open and nothing is committed.
    if (!UpdateData(true))
        return;
    m_target.Commit();
    EndDialog(IDOK);
}

INT_PTR DoFillCommand(CChart& chart, CWnd* parent) {
    const SelectionFormat& format = chart.GetSelection().GetFormat();
    // The first test keeps out an empty selection, where 0 == 0 would pass the second. Three
    // departments among three objects open this dialog; three among four open the sheet.
    if (format.departments > 0 && format.departments == format.objects) {
        CFillFormatTarget target{chart};
        CFillDlg dialog{target, parent};
        return dialog.DoModal();
    }
    CObjectFormatTarget target{chart};
    return DoFormatObjectSheet(&target, parent, FormatPage::Fill);
}

}  // namespace ledgrove
