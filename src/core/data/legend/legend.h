// The legend: a framed list of the chart's totals of the custom data fields.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/model/objects/diagram_object.h"
#include "platform/graphics/geometry/position.h"

namespace ledgrove {

struct LegendRow {
    std::string name;
    std::string total;

    bool operator==(const LegendRow&) const = default;
};

/// It is as large as its text; only its top-left corner is the user's.
class CLegend final : public CDiagramObject {
public:
    CLegend();
    ~CLegend() override;

    /// The visible fields with their totals over the chart as it is now.
    std::vector<LegendRow> GetRows() const;
    Size CalcSize(CDrawInfo& drawInfo) const;
    /// Takes the size of its text as the chart is now. The chart calls it at the end of each edit, so that the new
    /// size is part of the edit's undo step; drawing never changes it.
    void FitToText();

    bool HasCapability(Capability capability) const override;
    void SetChart(CChart& chart, bool loading) override;

    CPosition2D GetPosition() const override { return m_position; }
    /// A legend is never rotated, and is as large as its text: only the corner is taken.
    void SetPosition(const CPosition2D& position, PositionChange change) override;
    Rect GetDrawBounds() const override;

    void Draw(CDrawInfo& drawInfo) override;
    void Refresh() override { Redraw(); }

    void GetAttributes(CAttributeSet& attributes) const override;
    void SetAttributes(const CAttributeSet& attributes) override;
    /// Gives the frame these attributes and no others, where `SetAttributes` adds to those that it has.
    void ReplaceAttributes(const CAttributeSet& attributes);
    void SetCharFormat(const CFontStyle& style, int area) override;
    void GetCharFormat(CFontStyle& style, int area) const override;
    CFontStyle GetFontStyle() const;
    /// Replaces the whole style, where `SetCharFormat` takes only the fields that are set.
    void SetFontStyle(const CFontStyle& style);

    void Write(CMemoryArchive& ar) const override;
    bool ReadRecord(CMemoryArchive& ar) override;
    bool ReadOldRecord(CMemoryArchive& ar) override;

private:
    /// On the screen at actual size, whatever the legend is drawn on: two displays at different zooms, or a window and
    /// the printer, would otherwise each find another size.
    Size MeasureText() const;
    void Resize(Size size);
    void ReadOldFrame(CMemoryArchive& ar);

    CPosition2D m_position;
    Ref<CSymbol> m_frame;
    std::unique_ptr<CFontStyle> m_fontStyle;  ///< Null until the legend is on a chart or is given one.
};

}  // namespace ledgrove
