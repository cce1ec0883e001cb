// The Format Object sheet: the fill, line, line ends and shadow of the selected objects, or of the chart's defaults
// when nothing is selected, as one sheet over a format target.
#pragma once

#include <memory>

#include "core/editing/format/format_targets.h"
#include "core/lines/line.h"
#include "platform/graphics/geometry/point_list.h"
#include "ui/dialogs/format/format_preview.h"
#include "ui/dialogs/property_sheets.h"

namespace ledgrove {

/// The pages, by the index that the format commands open the sheet at.
enum class FormatPage { Fill = 0, Line = 1, LineEnds = 2, Shadow = 3 };

/// A private copy of a line, drawn across the whole preview with the sample's set; the line itself is never touched,
/// and the copy gets its place and set back after each paint.
class CLineSample final : public CFormatSample {
public:
    /// The copy has the line's points, routing style and end sides, and lies on its chart without being one of its
    /// objects; the sample's set starts as the line's attributes.
    explicit CLineSample(const CLine& line);

    void Draw(CDrawInfo& info, Rect target) override;
    void ApplyToSymbol(const CAttributeSet& attributes) override { m_attributes = attributes; }
    void SetAttributes(const CAttributeSet& attributes) override { m_attributes = attributes; }
    const CAttributeSet& GetAttributes() const { return m_attributes; }

private:
    Ref<CLine> m_line;
    CAttributeSet m_attributes;
};

class CFormatObjectSheet final : public CGrovPropertySheet, public CAttributeApplier {
public:
    CFormatObjectSheet(std::string caption, CAttributeFormatTarget& target, CWnd* parent, UINT firstPage);
    ~CFormatObjectSheet() override;

    /// Commits the target; a second commit without an edit does nothing.
    void Apply() override;

    void SetSample(std::unique_ptr<CFormatSample> sample) { m_sample = std::move(sample); }
    CFormatSample* GetSample() const { return m_sample.get(); }

private:
    CAttributeFormatTarget& m_target;
    std::unique_ptr<CFormatSample> m_sample;
};

/// What the sheet is made of for a chart's selection: its caption, whether only lines or any line is selected, and
/// its sample.
struct FormatSheetPlan {
    std::string caption;
    bool linesOnly = false;
    bool hasLine = false;
    bool lineEndsPage = true;
    std::unique_ptr<CFormatSample> sample;
};
FormatSheetPlan PlanFormatSheet(CAttributeFormatTarget& target);

/// Runs the sheet modally at `firstPage` and commits the target on OK, as one undo step for the selected objects.
/// Answers IDOK, IDCANCEL, or -1 when the sheet could not be shown; IDCANCEL at once without a target. A null parent
/// is the main window.
INT_PTR DoFormatObjectSheet(CAttributeFormatTarget* target, CWnd* parent, FormatPage firstPage);

/// The fill and line of the selected text blocks, or of the defaults for new text blocks when nothing is selected.
/// OK or Apply writes what changed as one undo step, and the defaults take the sheet's set. Answers as the sheet does.
INT_PTR DoTextBlockFormatSheet(CChart& chart, CWnd* parent = nullptr);

}  // namespace ledgrove
