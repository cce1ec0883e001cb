// What every page of a format sheet shares: the set it edits, the sheet's sample and applier, and the rule that a page
// writes into the set only what the person changed on it.
#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/controls/image_controls.h"
#include "platform/graphics/attributes/attribute_set.h"
#include "ui/dialogs/font/font_pages.h"
#include "ui/dialogs/format/format_preview.h"
#include "ui/dialogs/property_sheets.h"

namespace ledgrove {

/// A picture of the resource library on the page's own background, as a static control shows: the bitmap's face grey
/// is left out.
class CPagePictureCtrl : public CPictureCtrl {
public:
    using CPictureCtrl::CPictureCtrl;

    void DrawBitmap(HDC target, const Rect& to, HDC source, const Rect& from) const override;
    bool OnWndMsg(Message& message) override;
};

/// A picture of the resource library and the control of a page that shows it.
struct PagePicture {
    int control;
    UINT bitmap;
};

/// The pictures of a page, each over its control; those whose control the page lacks are left out.
class CPagePictures {
public:
    void Attach(CWnd& page, std::span<const PagePicture> pictures);

private:
    std::vector<std::unique_ptr<CPagePictureCtrl>> m_pictures;
};

/// An image of a strip and the control of a page that shows it.
struct PageImage {
    int control;
    int image;
};

/// Images of a strip of the resource library over a page's controls, each drawn on the page's background.
class CPageImageLabels {
public:
    void Attach(CWnd& page, unsigned strip, std::span<const PageImage> labels);

private:
    ImageListHolder m_images;
    std::vector<std::unique_ptr<CImageLabelCtrl>> m_labels;
};

/// The place of the preview window on every format page.
inline constexpr int kPreviewControl = 1098;

class CFormatPage : public CPropertyPageGrovEx {
public:
    CAttributeSet& GetAttributes() const { return *m_attributes; }

protected:
    /// The set, the sample and the applier stay the caller's and outlive the page; sample and applier may be null.
    CFormatPage(UINT templateId, CAttributeSet* attributes, CFormatSample* sample, CAttributeApplier* applier);

    /// Writes `value` when it differs from what the page first showed for the attribute (`shown`); otherwise gives
    /// the attribute back what it held when the page was made, be that absent or ambiguous. So a page that is only
    /// looked at changes nothing, and objects that differ keep their own values.
    void Write(Attribute id, std::int32_t value, std::int32_t shown);
    /// Without a first value: writes the value unless it is nullopt, in which case the original stays.
    void WriteIf(Attribute id, std::optional<std::int32_t> value);
    /// The edited set reaches the sample, and the preview repaints.
    void ShowInPreview();
    /// Marks the page changed and takes the controls' values.
    void OnFormatControlChanged();
    /// The preview over control 1098; call from OnInitDialog.
    void CreatePreview();
    void ShowControls(std::initializer_list<int> ids, bool show) const;
    void EnableControls(std::initializer_list<int> ids, bool enable) const;

    /// The sheet applies the set, then the page's own apply.
    bool OnApply() override;

    const CAttributeSet& GetOriginal() const { return m_original; }
    CFormatSample* GetSample() const { return m_sample; }

private:
    CAttributeSet* m_attributes;
    const CAttributeSet m_original;
    CFormatSample* m_sample;
    CAttributeApplier* m_applier;
    std::unique_ptr<CFormatPreviewCtrl> m_preview;
};

/// A colour button's colour (the controls' colour button).
void DDX_ColorButton(CDataExchange& dx, int id, COLORREF& color);

/// Offers the automatic colour, and with `withWindowColor` the window colour first, in the colour button's well that
/// is about to drop down.
void OfferSpecialColors(HWND button, bool withWindowColor);

/// Draws the cell of an owner-drawn list or combo box in the selection's or the window's colours, and answers the
/// text colour to draw its content with.
COLORREF FillItemBackground(const DRAWITEMSTRUCT& item);

/// An empty field, or one of spaces only.
bool IsBlankField(const std::string& text);

/// Fills an owner-drawn multi-column list box with `count` cells laid out `columns` across and `rows` down its
/// client area, and selects one when `selected` is 0 or more. The parent draws the cells.
void SetUpGallery(HWND list, int count, int columns, int rows, int selected);

/// Applies the reported change of an up-down control under its default range: the up arrow reports -1.
struct SpinStep {
    int delta;
    bool Up() const { return delta < 0; }
};
std::optional<SpinStep> ReadSpinStep(LPARAM lParam, int spinId);

}  // namespace ledgrove
