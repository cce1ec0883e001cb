// The shared parts of the format pages.
#include "ui/dialogs/format/format_page.h"

#include <commctrl.h>
#include <algorithm>

#include "platform/controls/color_button.h"
#include "platform/controls/color_well.h"
#include "platform/graphics/attributes/color.h"

namespace ledgrove {

// Supplies the common machinery of format pages: background-aware pictures and labels subclassed
// over template controls, the edit cycle of a page, and free helpers for colour buttons,
// owner-drawn cells and spin notifications. A page edits the caller's attribute set through Write
// and WriteIf, which fall back on the copy taken at construction. ShowInPreview then copies the
// set to the shared sample and invalidates the preview. OnApply runs the sheet's applier ahead of
// the base page.
void CPagePictureCtrl::DrawBitmap(HDC target, const Rect& to, HDC source, const Rect& from) const {
    ::TransparentBlt(target, to.left, to.top, to.Width(), to.Height(), source, from.left, from.top, from.Width(),
                     from.Height(), ::GetSysColor(COLOR_BTNFACE));
}

// DrawBitmap leaves the face-grey pixels out, so the page's background must already lie beneath
// them; the erase step puts it there.
bool CPagePictureCtrl::OnWndMsg(Message& message) {
    if (message.id != WM_ERASEBKGND)
        return CPictureCtrl::OnWndMsg(message);
    // The brush the page gives its static controls.
    const auto dc = reinterpret_cast<HDC>(message.wParam);
    const HWND parent = ::GetParent(m_hWnd);
    // Asks the parent just as a static control would, with the DC and this window's handle. No
    // parent or a zero answer selects the button-face brush.
    auto brush = reinterpret_cast<HBRUSH>(
        parent ? ::SendMessageA(parent, WM_CTLCOLORSTATIC, message.wParam, reinterpret_cast<LPARAM>(m_hWnd)) : 0);
    const RECT client = ToWin32(GetClientRect());
    ::FillRect(dc, &client, brush ? brush : ::GetSysColorBrush(COLOR_BTNFACE));
    message.result = TRUE;
    return true;
}

void CPagePictures::Attach(CWnd& page, std::span<const PagePicture> pictures) {
    for (const PagePicture& picture : pictures) {
        // Each control lives on the heap, so growth of the vector never moves an object that a
        // window is bound to. One that fails to subclass is freed at the end of its turn.
        auto control = std::make_unique<CPagePictureCtrl>(picture.bitmap);
        if (control->SubclassDlgItem(static_cast<UINT>(picture.control), page))
            m_pictures.push_back(std::move(control));
    }
}

void CPageImageLabels::Attach(CWnd& page, unsigned strip, std::span<const PageImage> labels) {
    // The strip is loaded first because the labels take its raw handle. m_images is declared
    // before m_labels, so the labels are destroyed while the list still exists.
    m_images = LoadImageStrip(strip);
    for (const PageImage& label : labels) {
        auto control = std::make_unique<CImageLabelCtrl>(m_images.get(), label.image);
        if (control->SubclassDlgItem(static_cast<UINT>(label.control), page))
            m_labels.push_back(std::move(control));
    }
}

// `attributes` must not be null: it is copied here, and that copy stays unchanged for the page's
// life.
CFormatPage::CFormatPage(UINT templateId, CAttributeSet* attributes, CFormatSample* sample, CAttributeApplier* applier)
    : CPropertyPageGrovEx(templateId),
      m_attributes(attributes),
      m_original(*attributes),
      m_sample(sample),
      m_applier(applier) {
    RegisterColorButtonClass();
}

void CFormatPage::Write(Attribute id, std::int32_t value, std::int32_t shown) {
    if (value != shown)
        m_attributes->SetAttribute(id, value);
    else
        m_attributes->TakeAttribute(m_original, id);
}

void CFormatPage::WriteIf(Attribute id, std::optional<std::int32_t> value) {
    if (value)
        m_attributes->SetAttribute(id, *value);
    else
        m_attributes->TakeAttribute(m_original, id);
}

void CFormatPage::ShowInPreview() {
    if (m_sample)
        m_sample->SetAttributes(*m_attributes);
    if (m_preview && m_preview->GetSafeHwnd())
        ::InvalidateRect(m_preview->GetSafeHwnd(), nullptr, TRUE);
}

void CFormatPage::OnFormatControlChanged() {
    SetModified(true);
    UpdateData(true);
}

void CFormatPage::CreatePreview() {
    if (!GetDlgItem(kPreviewControl))
        return;
    // The preview keeps the raw sample pointer and copes with null by painting only its frame.
    m_preview = std::make_unique<CFormatPreviewCtrl>(m_sample);
    m_preview->SubclassDlgItem(kPreviewControl, *this);
}

void CFormatPage::ShowControls(std::initializer_list<int> ids, bool show) const {
    for (const int id : ids) {
        if (HWND control = ::GetDlgItem(m_hWnd, id))
            ::ShowWindow(control, show ? SW_SHOW : SW_HIDE);
    }
}

void CFormatPage::EnableControls(std::initializer_list<int> ids, bool enable) const {
    for (const int id : ids) {
        if (HWND control = ::GetDlgItem(m_hWnd, id))
            ::EnableWindow(control, enable);
    }
}

bool CFormatPage::OnApply() {
    if (m_applier)
        m_applier->Apply();
    // The base page alone decides the result; what the applier does has no influence on it.
    return CPropertyPageGrovEx::OnApply();
}

void DDX_ColorButton(CDataExchange& dx, int id, COLORREF& color) {
    HWND button = dx.PrepareControl(id);
    if (!button)
        return;
    if (dx.IsSaving())
        color = static_cast<COLORREF>(::SendMessageA(button, kColorButtonGetColor, 0, 0));
    else
        ::SendMessageA(button, kColorButtonSetColor, 0, static_cast<LPARAM>(color));
}

void OfferSpecialColors(HWND button, bool withWindowColor) {
    HWND well = reinterpret_cast<HWND>(::SendMessageA(button, kColorButtonGetWell, 0, 0));
    if (!well)
        return;
    if (withWindowColor)
        ::SendMessageA(well, kWellAddSpecial, 0, static_cast<LPARAM>(kWindowColor));
    ::SendMessageA(well, kWellAddSpecial, 0, static_cast<LPARAM>(kWindowTextColor));
}

// The opaque text call with no text fills the cell with the current background colour, so that
// colour is set first. Both colours stay set in the DC for the caller's own text.
COLORREF FillItemBackground(const DRAWITEMSTRUCT& item) {
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    const COLORREF back = ::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    const COLORREF text = ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    ::SetBkColor(item.hDC, back);
    ::ExtTextOutA(item.hDC, 0, 0, ETO_OPAQUE, &item.rcItem, nullptr, 0, nullptr);
    ::SetTextColor(item.hDC, text);
    return text;
}

bool IsBlankField(const std::string& text) {
    // An empty text also gives npos; a tab counts as content.
    return text.find_first_not_of(' ') == std::string::npos;
}

void SetUpGallery(HWND list, int count, int columns, int rows, int selected) {
    if (!list)
        return;
    RECT client{};
    ::GetClientRect(list, &client);
    ::SendMessageA(list, LB_RESETCONTENT, 0, 0);
    // The index is passed where a string pointer would go. A box without LBS_HASSTRINGS keeps it
    // as item data for the drawing code; `columns` and `rows` must not be 0.
    for (int index = 0; index < count; ++index)
        ::SendMessageA(list, LB_ADDSTRING, 0, index);
    ::SendMessageA(list, LB_SETCOLUMNWIDTH, static_cast<WPARAM>(std::max<LONG>(1, client.right / columns)), 0);
    ::SendMessageA(list, LB_SETITEMHEIGHT, 0, std::max<LONG>(1, client.bottom / rows));
    if (selected >= 0)
        ::SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

std::optional<SpinStep> ReadSpinStep(LPARAM lParam, int spinId) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // The code is checked before the cast below, since only UDN_DELTAPOS carries an NMUPDOWN.
    if (!header || header->code != UDN_DELTAPOS || static_cast<int>(header->idFrom) != spinId)
        return std::nullopt;
    return SpinStep{reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta};
}

}  // namespace ledgrove
