// The bullets and paragraph page of the Format Font sheet: the paragraphs' alignment, their line spacing in lines or
// points, the bullet (one of six symbol glyphs) and its indent. The sample shows each change at once; the text
// changes only when the sheet hands its style over.
#pragma once

#include <string>

#include "platform/graphics/drawing/gdi.h"
#include "resources/font_ids.h"
#include "ui/dialogs/font/font_sheet.h"

namespace ledgrove {

/// The bullet picker: a row without a bullet, then the six glyphs, each drawn in the symbol font beside its name.
class CBulletCombo final : public CWnd {
public:
    static constexpr int kRows = 7;

    void DrawItem(const DRAWITEMSTRUCT& item);

private:
    /// Draws the glyph at the row's left, in the symbol font or, without that font, as its outline; answers its
    /// width.
    int DrawGlyph(HDC dc, const RECT& row, int bulletChar, COLORREF color);

    GdiFont m_glyphFont;
    bool m_hasSymbolFont = false;
};

/// An edit field that takes no typing: only its up-down control changes it.
class CSpinOnlyEdit final : public CWnd {
public:
    bool OnWndMsg(Message& message) override;
};

class CBulletParagraphPage final : public CPropertyPageGrovEx {
public:
    static constexpr UINT kTemplateId = IDD_BULLET_PARAGRAPH_PAGE;
    static constexpr double kMaxLines = 10.0;
    static constexpr double kMaxPoints = 162.0;
    static constexpr double kLineStep = 0.05;
    static constexpr int kMaxIndent = 25;

    explicit CBulletParagraphPage(CFormatFontDlg& sheet);

    struct Values {
        /// 0 left, 1 centre, 2 right; -1 none.
        int alignment = -1;
        /// 0 lines, 1 points; -1 none.
        int unit = -1;
        /// In the unit; negative while unset.
        double spacing = -1.0;
        /// A row of the picker, 0 (none) to 6; -1 none.
        int bullet = -1;
        /// Levels, 0 to 25; -1 unset.
        int indent = -1;
    };
    Values& GetValues() { return m_values; }
    /// Writes into the sheet's style what differs from what the page first showed; the rest stays as it was.
    void WriteStyle();

    /// A value in one unit in the other, with the tallest line of the sample (logical units).
    static double ToLines(double points, int lineHeight);
    static double ToPoints(double lines, int lineHeight);

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool OnWndMsg(Message& message) override;

private:
    void Changed();
    void RefreshSample();
    void OnSpacingUnitChange();
    void OnBulletChange();
    void OnAlignmentChange();

    CFormatFontDlg& m_sheet;
    /// The fields as the sheet's style had them before the page changed them.
    const FontStyleFields m_original;
    Values m_values;
    Values m_shown;
    std::string m_spacingText;
    std::string m_indentText;
    CBulletCombo m_picker;
    CSpinOnlyEdit m_indentField;
    CFontSampleWnd m_sample;
    bool m_initialising = true;
};

}  // namespace ledgrove
