// The font and the alignment pages of the Format Font sheet: the characters' face, size, style and colour, and the
// text's alignment, margin and direction. Both write into the sheet's working style and repaint its sample.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/image_controls.h"
#include "platform/graphics/drawing/gdi.h"
#include "resources/font_ids.h"
#include "ui/dialogs/font/font_sheet.h"

struct _IMAGELIST;

namespace ledgrove {

/// An image list of the resource library, destroyed with its holder.
struct ImageListDeleter {
    void operator()(_IMAGELIST* images) const;
};
using ImageListHolder = std::unique_ptr<_IMAGELIST, ImageListDeleter>;
/// A strip of 16-pixel images on the light grey mask colour; null when the library lacks it.
ImageListHolder LoadImageStrip(unsigned bitmapId);

inline void DestroyIconHandle(HICON icon) {
    ::DestroyIcon(icon);
}
using IconHolder = GdiObject<HICON, &DestroyIconHandle>;

/// Shows or hides the controls of a dialog.
void ShowDialogItems(HWND dialog, std::initializer_list<int> ids, bool show);

class CFontStylePage final : public CPropertyPageGrovEx {
public:
    static constexpr UINT kTemplateId = IDD_FONT_PAGE;
    /// The check boxes, in the order of `Values::checks`: bold, italic, underline, strike-out, opaque.
    static constexpr std::array<int, 5> kChecks{IDC_FONT_BOLD, IDC_FONT_ITALIC, IDC_FONT_UNDERLINE, IDC_FONT_STRIKEOUT,
                                                IDC_FONT_OPAQUE};

    explicit CFontStylePage(CFormatFontDlg& sheet);

    struct Values {
        std::string face;
        /// Whole points; -1 unset.
        int points = -1;
        /// 0 off, 1 on, 2 mixed.
        std::array<int, 5> checks{};
        COLORREF color = kUnsetColor;
    };
    Values& GetValues() { return m_values; }
    /// Writes the values into the sheet's style: a mixed check or an empty field leaves its field unset.
    void WriteStyle();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnWndMsg(Message& message) override;

private:
    void FillFaces();
    void FillSizes();
    void OnFieldChanged();

    CFormatFontDlg& m_sheet;
    Values m_values;
    /// The face that the size list was built for.
    std::string m_sizeFace;
    ImageListHolder m_images;
    CImageLabelCtrl m_trueType;
    CImageLabelCtrl m_printer;
    CFontSampleWnd m_sample;
    bool m_initialising = true;
};

class CParagraphStylePage final : public CPropertyPageGrovEx {
public:
    static constexpr UINT kTemplateId = IDD_TEXT_ALIGNMENT_PAGE;
    /// The direction buttons, by the style's text direction 0 to 3.
    static constexpr std::array<int, 4> kDirections{IDC_DIRECTION_NONE, IDC_DIRECTION_QUARTER, IDC_DIRECTION_HALF,
                                                    IDC_DIRECTION_THREE_QUARTERS};
    static constexpr double kMaxMarginInches = 10.0;
    static constexpr double kMarginStep = 0.05;

    explicit CParagraphStylePage(CFormatFontDlg& sheet);

    struct Values {
        /// Rows 0 to 2 for the start, the centre and the end; -1 none.
        int horizontal = -1;
        int vertical = -1;
        /// In inches; negative while unset.
        double margin = -1.0;
    };
    Values& GetValues() { return m_values; }
    void WriteStyle();

    /// Between a style's alignment and a row of the lists.
    static int AlignToRow(StyleAlign align);
    static StyleAlign RowToAlign(int row);

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    /// Inches or centimetres, as the program measures.
    double UnitsPerInch() const { return m_centimetres ? 2.54 : 1.0; }
    void SetDirection(int turns);

    CFormatFontDlg& m_sheet;
    Values m_values;
    Values m_shown;
    std::string m_marginText;
    ImageListHolder m_images;
    std::vector<IconHolder> m_icons;
    CFontSampleWnd m_sample;
    bool m_centimetres = false;
    bool m_initialising = true;
};

}  // namespace ledgrove
