// The Line Ends page: the arrowheads at both ends of a line (style, size, colour), how lines cross each other, the
// arrowheads on every segment, and the off-page connector mark.
#pragma once

#include "platform/framework/window.h"
#include "resources/format_ids.h"
#include "ui/dialogs/format/format_page.h"

namespace ledgrove {

/// An arrowhead size field: a typed digit from 1 to 5, or the first letter of the automatic size, replaces the whole
/// text; every other character is ignored.
class CArrowSizeEdit final : public CWnd {
public:
    bool OnWndMsg(Message& message) override;
};

class CLineEndsPage : public CFormatPage {
public:
    static constexpr UINT kTemplateId = IDD_FORMAT_LINE_ENDS;
    static constexpr int kArrowheadChoices = 56;
    static constexpr int kCrossoverChoices = 5;
    static constexpr int kItemHeight = 24;
    /// The shown sizes: 0 follows the line's width, 1 to 5 are the attribute's 0 to 4.
    static constexpr int kLargestShownSize = 5;

    CLineEndsPage(CAttributeSet* attributes, CFormatSample* sample, CAttributeApplier* applier, bool lineOptions,
                  bool offPageBox);

    /// What the page shows; -1 is an empty field or a list without a row.
    struct Values {
        int startStyle = 0;
        int startSize = -1;
        COLORREF startColor = 0;
        int endStyle = 0;
        int endSize = -1;
        COLORREF endColor = 0;
        int segmentArrows = 0;
        int crossoverStyle = 0;
        int crossoverSize = -1;  ///< 1 to 3
        int offPage = 0;
    };
    Values& GetValues() { return m_values; }

    /// An arrowhead size attribute as the page shows it, and back.
    static int ShownArrowSize(std::int32_t attribute);
    static std::int32_t ArrowSizeAttribute(int shown);

    void WriteAttributes();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool OnWndMsg(Message& message) override;

private:
    void StepArrowSize(int& size, const SpinStep& step);
    void StepCrossoverSize(const SpinStep& step);
    void DrawArrowheadItem(const DRAWITEMSTRUCT& item);
    void DrawCrossoverItem(const DRAWITEMSTRUCT& item) const;

    bool m_lineOptions;
    bool m_offPageBox;
    CArrowSizeEdit m_startSizeEdit;
    CArrowSizeEdit m_endSizeEdit;
    Values m_values;
    Values m_shown;
    CPageImageLabels m_signs;
    Size m_labelSize{};
};

/// Draws a row or cell of a crossover style list: a line crossed in the style of `itemID`.
void DrawCrossoverCell(const DRAWITEMSTRUCT& item);

}  // namespace ledgrove
