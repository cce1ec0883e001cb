// The Shadow and 3-D page's effect choice, its galleries and what it writes into the set.
#include "ui/dialogs/format/shadow_page.h"

#include <algorithm>

#include "platform/controls/color_button.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/effects/shadow_effect.h"
#include "platform/graphics/effects/three_d_effect.h"
#include "platform/graphics/symbols/symbol.h"

namespace ledgrove {
// Reads the page's starting values out of the set, which must not be null. A shadow takes
// precedence: 3-D is considered only when the shadow kind is 0 or less, and with neither the
// effect stays None.
CShadow3DPage::CShadow3DPage(CAttributeSet* attributes, CAttributeApplier* applier, CFormatSample* sample)
    : CFormatPage(kTemplateId, attributes, sample, applier) {
    const CAttributeSet& set = *attributes;
    m_values.offset = std::clamp(set.GetAttribute(Attribute::ShadowOffset, 0), kMinOffset, kMaxOffset);
    const int shadow = set.GetAttribute(Attribute::ShadowKind, 0);
    m_values.color = set.GetAttribute(Attribute::ShadowColor, COLORREF{0});
    // An absent or ambiguous kind of 3-D reads as none, so that the page never opens on 3-D unasked.
    m_values.threeDKind = set.GetAttribute(Attribute::ThreeDKind, kNo3D);
    if (shadow > 0) {
        m_values.effect = Effect::Shadow;
    } else if (m_values.threeDKind >= 0) {
        m_values.effect = Effect::ThreeD;
        // One field serves both effects, so for 3-D the depth replaces the shadow offset read
        // above.
        m_values.offset = set.GetAttribute(Attribute::ThreeDDepth, 0);
    }
    // Kinds count from 1 and gallery rows from 0, so kind 3 becomes row 2 and WriteAttributes adds
    // the 1 back. A kind of 0 or less is kept as it is.
    m_values.shadowIndex = shadow > 0 ? shadow - 1 : shadow;
    // The baseline that WriteAttributes compares with. It is not renewed while the page is open,
    // so a value changed and then put back counts as unchanged.
    m_shown = m_values;
}

// Writes the values that differ from the baseline and takes the others from the original set.
// Choosing one effect also switches the other off, so the set does not end up with both.
void CShadow3DPage::WriteAttributes() {
    const Values& v = m_values;
    const auto write = [&](Attribute id, bool changed, int value) {
        if (changed)
            GetAttributes().SetAttribute(id, value);
        else
            GetAttributes().TakeAttribute(GetOriginal(), id);
    };
    const bool effectChanged = v.effect != m_shown.effect;
    // An empty field (-1) is never written. A change of effect counts as a change even when the
    // number is the same, because the number then goes to another attribute: a page opened on a
    // shadow with offset 3 and switched to 3-D writes 3 as the depth.
    const bool offsetChanged = v.offset != -1 && (v.offset != m_shown.offset || effectChanged);
    switch (v.effect) {
    case Effect::Shadow:
        write(Attribute::ShadowOffset, offsetChanged, v.offset);
        write(Attribute::ShadowKind, effectChanged || v.shadowIndex != m_shown.shadowIndex, v.shadowIndex + 1);
        write(Attribute::ThreeDKind, effectChanged, kNo3D);
        write(Attribute::ThreeDDepth, false, 0);
        break;
    case Effect::ThreeD:
        write(Attribute::ShadowOffset, false, 0);
        write(Attribute::ThreeDKind, effectChanged || v.threeDKind != m_shown.threeDKind, v.threeDKind);
        write(Attribute::ThreeDDepth, offsetChanged, v.offset);
        write(Attribute::ShadowKind, effectChanged, kNoShadow);
        break;
    case Effect::None:
        write(Attribute::ShadowOffset, false, 0);
        write(Attribute::ThreeDDepth, false, 0);
        write(Attribute::ShadowKind, effectChanged, kNoShadow);
        write(Attribute::ThreeDKind, effectChanged, kNo3D);
        break;
    }
    // The colour is written whichever effect is chosen, even though its button shows only for a
    // shadow.
    write(Attribute::ShadowColor, v.color != m_shown.color, static_cast<int>(v.color));
}

// Fills the controls while m_initialising holds back DoDataExchange, then runs one full exchange
// in both directions.
bool CShadow3DPage::OnInitDialog() {
    static constexpr PagePicture kPictures[] = {{IDC_EFFECT_COLOR_PICTURE, IDB_SHADOW_COLOR},
                                                {IDC_EFFECT_OFFSET_PICTURE, IDB_EFFECT_OFFSET}};
    static constexpr PageImage kSigns[] = {
        {IDC_EFFECT_NONE_PICTURE, 0}, {IDC_EFFECT_SHADOW_PICTURE, 1}, {IDC_EFFECT_3D_PICTURE, 2}};
    CFormatPage::OnInitDialog();
    m_pictures.Attach(*this, kPictures);
    m_signs.Attach(*this, IDB_EFFECT_SIGNS, kSigns);
    CreatePreview();
    HWND shadows = ::GetDlgItem(m_hWnd, IDC_EFFECT_SHADOWS);
    HWND kinds = ::GetDlgItem(m_hWnd, IDC_EFFECT_3D_KINDS);
    // Both galleries share one place, that of the shadow list; ShowEffect shows at most one of
    // them. The rectangle goes from screen to client coordinates because MoveWindow expects a
    // child's place in its parent's client area.
    if (shadows && kinds) {
        RECT place{};
        ::GetWindowRect(shadows, &place);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&place), 2);
        ::MoveWindow(kinds, place.left, place.top, place.right - place.left, place.bottom - place.top, TRUE);
    }
    SetUpGallery(::GetDlgItem(m_hWnd, IDC_EFFECT_SHADOWS), kShadowChoices, kShadowColumns, kGalleryRows,
                 std::max(m_values.shadowIndex, 0));
    SetUpGallery(::GetDlgItem(m_hWnd, IDC_EFFECT_3D_KINDS), k3DChoices, k3DColumns, kGalleryRows,
                 std::max(m_values.threeDKind, 0));
    const int radio = m_values.effect == Effect::Shadow   ? IDC_EFFECT_SHADOW
                      : m_values.effect == Effect::ThreeD ? IDC_EFFECT_3D
                                                          : IDC_EFFECT_NONE;
    CheckRadioGroup(m_hWnd, {IDC_EFFECT_NONE, IDC_EFFECT_SHADOW, IDC_EFFECT_3D}, radio);
    if (HWND control = ::GetDlgItem(m_hWnd, radio))
        ::SetFocus(control);
    // This must come before the UpdateData calls, which would otherwise do nothing.
    m_initialising = false;
    UpdateData(false);
    ShowEffect(m_values.effect);
    // Reading the controls straight back is what writes the attributes and draws the first
    // preview.
    UpdateData(true);
    // False tells the dialog manager that the focus has already been set.
    return false;
}

// Hides every control of both effects first, since the two groups overlap, and then shows those of
// the chosen one. None leaves them all hidden.
void CShadow3DPage::ShowEffect(Effect effect) const {
    ShowControls({IDC_EFFECT_COLOR_LABEL, IDC_EFFECT_COLOR_PICTURE, IDC_EFFECT_COLOR, IDC_EFFECT_OFFSET_PICTURE,
                  IDC_EFFECT_OFFSET, IDC_EFFECT_OFFSET_LABEL, IDC_EFFECT_OFFSET_SPIN, IDC_EFFECT_KIND_LABEL,
                  IDC_EFFECT_SHADOWS, IDC_EFFECT_3D_KINDS},
                 false);
    if (effect == Effect::Shadow)
        ShowControls({IDC_EFFECT_COLOR_LABEL, IDC_EFFECT_COLOR_PICTURE, IDC_EFFECT_COLOR, IDC_EFFECT_OFFSET_PICTURE,
                      IDC_EFFECT_OFFSET, IDC_EFFECT_OFFSET_LABEL, IDC_EFFECT_OFFSET_SPIN, IDC_EFFECT_KIND_LABEL,
                      IDC_EFFECT_SHADOWS},
                     true);
    if (effect == Effect::ThreeD)
        ShowControls({IDC_EFFECT_OFFSET_PICTURE, IDC_EFFECT_OFFSET, IDC_EFFECT_OFFSET_LABEL, IDC_EFFECT_OFFSET_SPIN,
                      IDC_EFFECT_KIND_LABEL, IDC_EFFECT_3D_KINDS},
                     true);
}

void CShadow3DPage::ChooseEffect(Effect effect) {
    // DoDataExchange does not read the radio buttons, so the effect has to be stored before
    // UpdateData writes the attributes.
    m_values.effect = effect;
    if (effect == Effect::None)
        m_values.shadowIndex = std::max(m_values.shadowIndex, 0);
    // 3-D needs a kind, so the first one is chosen and sent to the list before the controls are
    // read back.
    if (effect == Effect::ThreeD && m_values.threeDKind < 0) {
        m_values.threeDKind = 0;
        UpdateData(false);
    }
    SetModified(true);
    UpdateData(true);
    ShowEffect(effect);
}

// A saving pass also writes the set and redraws the preview; a loading pass only fills the
// controls. Code that changes m_values therefore loads first and then saves.
void CShadow3DPage::DoDataExchange(CDataExchange& dx) {
    if (m_initialising)
        return;
    DDX_LBIndex(dx, IDC_EFFECT_SHADOWS, m_values.shadowIndex);
    DDX_LBIndex(dx, IDC_EFFECT_3D_KINDS, m_values.threeDKind);
    DDX_Text(dx, IDC_EFFECT_OFFSET, m_offsetText);
    DDX_ColorButton(dx, IDC_EFFECT_COLOR, m_values.color);
    if (dx.IsSaving()) {
        // The field is read as text first, so that a blank one becomes -1 and is not parsed as a
        // number.
        if (IsBlankField(m_offsetText)) {
            m_values.offset = -1;
        } else {
            DDX_Text(dx, IDC_EFFECT_OFFSET, m_values.offset);
            DDV_MinMaxInt(dx, m_values.offset, kMinOffset, kMaxOffset);
        }
        // A list without a row keeps the page's value.
        m_values.shadowIndex = m_values.shadowIndex < 0 ? m_shown.shadowIndex : m_values.shadowIndex;
        // Without 3-D a missing row may stay negative, meaning no kind. With 3-D it falls back to
        // the first shown kind, or to row 0.
        if (m_values.threeDKind < 0 && m_values.effect == Effect::ThreeD)
            m_values.threeDKind = std::max(m_shown.threeDKind, 0);
        WriteAttributes();
        ShowInPreview();
    } else if (m_values.offset == -1) {
        m_offsetText.clear();
        ::SetDlgItemTextA(m_hWnd, IDC_EFFECT_OFFSET, "");
    } else {
        DDX_Text(dx, IDC_EFFECT_OFFSET, m_values.offset);
        m_offsetText = std::to_string(m_values.offset);
    }
}

bool CShadow3DPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (code == BN_CLICKED && (id == IDC_EFFECT_NONE || id == IDC_EFFECT_SHADOW || id == IDC_EFFECT_3D)) {
        ChooseEffect(id == IDC_EFFECT_SHADOW ? Effect::Shadow : id == IDC_EFFECT_3D ? Effect::ThreeD : Effect::None);
        return true;
    }
    if (id == IDC_EFFECT_COLOR && code == kColorButtonDropDown) {
        OfferSpecialColors(reinterpret_cast<HWND>(lParam), false);
        return true;
    }
    if ((id == IDC_EFFECT_COLOR && code == kColorButtonChanged) ||
        ((id == IDC_EFFECT_SHADOWS || id == IDC_EFFECT_3D_KINDS) && code == LBN_SELCHANGE) ||
        (id == IDC_EFFECT_OFFSET && code == EN_CHANGE)) {
        OnFormatControlChanged();
        return true;
    }
    return CFormatPage::OnCommand(wParam, lParam);
}

// Handles the spin button, ignoring steps that arrive during an exchange.
bool CShadow3DPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (const auto step = ReadSpinStep(lParam, IDC_EFFECT_OFFSET_SPIN); step && !IsExchangingData()) {
        m_values.offset = std::clamp(m_values.offset, kMinOffset, kMaxOffset);
        SetModified(true);
        UpdateData(true);
        // The delta is subtracted, so a negative one raises the value: 4 with a delta of -1 gives
        // 5, and another such step stays at 5. A blank field counts as -1, so the same step gives
        // 0, which is raised to 1.
        m_values.offset = std::clamp(m_values.offset - step->delta, kMinOffset, kMaxOffset);
        UpdateData(false);
        UpdateData(true);
        result = 0;
        return true;
    }
    return CFormatPage::OnNotify(wParam, lParam, result);
}

bool CShadow3DPage::OnWndMsg(Message& message) {
    if (message.id == WM_DRAWITEM) {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(message.lParam);
        if (item.CtlID == IDC_EFFECT_SHADOWS || item.CtlID == IDC_EFFECT_3D_KINDS) {
            DrawCell(item);
            message.result = TRUE;
            return true;
        }
    }
    return CFormatPage::OnWndMsg(message);
}

void CShadow3DPage::DrawCell(const DRAWITEMSTRUCT& item) const {
    // An item ID of -1, which Windows sends for an empty list, becomes a negative index here.
    const int index = static_cast<int>(item.itemID);
    DrawEffectCell(item, item.CtlID == IDC_EFFECT_SHADOWS ? EffectCell::Shadow : EffectCell::ThreeD, index);
}

void DrawEffectCell(const DRAWITEMSTRUCT& item, EffectCell effect, int index) {
    FillItemBackground(item);
    if (static_cast<int>(item.itemID) >= 0) {
        // Each cell shows the effect on a small square, drawn by the symbol library as a chart would draw it.
        const Rect cell{item.rcItem.left, item.rcItem.top, item.rcItem.right, item.rcItem.bottom};
        // Two fifths of the shorter side, at least 4 pixels: a cell of 40 by 30 gets a square of
        // 12, placed 14 pixels from the left and 9 from the top.
        const int side = std::max(4, std::min(cell.Width(), cell.Height()) * 2 / 5);
        const Rect square = Rect::FromSize(
            {cell.left + (cell.Width() - side) / 2, cell.top + (cell.Height() - side) / 2}, {side, side});
        // The saved state is restored after drawing, so the clipping that keeps an effect inside
        // its cell does not carry over to the next one.
        const int saved = ::SaveDC(item.hDC);
        ::IntersectClipRect(item.hDC, cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1);
        // In logical units, so that the effects have the proportions they have on a chart.
        constexpr int kUnitsPerPixel = kUnitsPerInch / 96;
        const Rect logical{0, 0, side * kUnitsPerPixel, side * kUnitsPerPixel};
        CDrawInfo info{item.hDC};
        info.SetLogicalRect(logical);
        info.SetOutputRect(square);
        const Ref<CSymbol> sample = CreateRectangle(logical);
        const CAttributeSet attributes{{Attribute::FillColor, kWhite}, {Attribute::LineColor, kBlack}};
        const CSymbolDrawInfo how{.position = CPosition2D{logical}, .attributes = &attributes};
        // Shadow kinds start at 1 and stock 3-D types at 0, hence the added 1 here only.
        if (effect == EffectCell::Shadow && index >= 0) {
            CShadowEffect{index + 1, 1, RGB(128, 128, 128)}.DrawShadow(*sample, info, how);
        } else if (effect == EffectCell::ThreeD && index >= 0) {
            C3DEffect threeD;
            threeD.SetStockType(index);
            threeD.depth = 2;
            threeD.Draw3D(*sample, info, how, RGB(192, 192, 192));
        }
        // The square is drawn last, so that it covers whatever part of the effect lies behind it.
        sample->Draw(info, how);
        ::RestoreDC(item.hDC, saved);
    }
    // Outside the check on the item ID, so that an empty list can still show the focus.
    if (item.itemState & ODS_FOCUS)
        ::DrawFocusRect(item.hDC, &item.rcItem);
}

}  // namespace ledgrove
