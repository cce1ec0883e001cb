// The Line page: a line's colour, dash style and width, the filled line with the width of its outline, and the radius
// that rounds its corners.
#pragma once

#include <string>

#include "platform/framework/window.h"
#include "resources/format_ids.h"
#include "ui/dialogs/format/format_page.h"

namespace ledgrove {

class CLinePage : public CFormatPage {
public:
    static constexpr UINT kTemplateId = IDD_FORMAT_LINE;
    static constexpr int kMaxWidth = 5;  ///< points
    static constexpr double kMaxRadius = 1000.0;
    static constexpr double kRadiusStep = 0.05;  ///< inches
    static constexpr int kStyleCount = 5;

    /// With `linesOnly` the filled-line box is offered.
    CLinePage(CAttributeSet* attributes, CFormatSample* sample, CAttributeApplier* applier, bool linesOnly);

    /// What the page shows; -1 stands for an empty field or a style without a row.
    struct Values {
        COLORREF color = 0;
        int style = -1;
        int filled = 0;
        int width = -1;        ///< points
        int secondWidth = -1;  ///< points
        double radius = -1.0;  ///< inches
    };
    Values& GetValues() { return m_values; }

    /// Reads a radius in logical units as inches, snapped to twentieths when near one, then to thousandths.
    static double RadiusToInches(std::int32_t units);
    /// Only what differs from what the page first showed reaches the set.
    void WriteAttributes();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool OnWndMsg(Message& message) override;

private:
    void ShowLineGroup(bool show);
    void ShowFilledGroup(bool show);
    void UpdateGroupLabel();
    void StepWidth(int& width, const SpinStep& step);
    void StepRadius(const SpinStep& step);

    bool m_linesOnly;
    std::string m_widthText;
    std::string m_secondWidthText;
    std::string m_radiusText;
    Values m_values;
    Values m_shown;
    CPagePictures m_pictures;
};

/// Draws a row of a dash style list: the style's line in the row's text colour.
void DrawLineStyleItem(const DRAWITEMSTRUCT& item);
/// Answers WM_DRAWITEM for a page's dash style list (IDC_LINE_STYLE); false for every other message.
bool DrawLineStyleList(Message& message);
/// Fills an owner-drawn dash style list with its rows.
void FillLineStyleList(HWND list);

}  // namespace ledgrove
