// The off-page connectors page of the Format Diagram sheet: whether lines that run onto another page end in markers
// there, how the markers look and are labelled, with a sample of two lines that cross a page edge.
#pragma once

#include <array>
#include <memory>

#include "core/lines/offpage/off_page_connectors.h"
#include "core/model/objects/object_set.h"
#include "resources/diagram_format_ids.h"
#include "ui/dialogs/format/format_preview.h"
#include "ui/dialogs/property_sheets.h"
#include "ui/dialogs/scratch_chart.h"

namespace ledgrove {

class CChart;
class CLine;

/// Three shapes of the chart's current class in the document's default format beside the right edge of the chart's
/// first page, and two lines from two of them across that edge to the third, as the options would mark them. The
/// scene lies in a chart of its own, whose markers take their look from the edited chart's.
class COffPageSample final : public CFormatSample {
public:
    COffPageSample(const CChart& chart, const OffPageOptions& options);
    ~COffPageSample() override;

    void Draw(CDrawInfo& info, Rect target) override;
    void ApplyToSymbol(const CAttributeSet&) override {}
    void SetAttributes(const CAttributeSet&) override {}

    /// Takes the markers' attributes and fonts from the edited chart again.
    void TakeLook();
    /// Gives the scene's lines their markers as the options stand.
    void Update();

    /// Line A (0) from the upper shape and line B (1), with its bend, from the lower one.
    CLine& GetLine(int index) const { return *m_lines.at(static_cast<std::size_t>(index)); }
    const CObjectSet& GetObjects() const { return m_objects; }
    /// The x of the page edge that the lines cross.
    int GetPageEdge() const { return m_pageEdge; }
    /// What the preview shows of the scene, in logical units.
    Rect GetFrame() const;

private:
    void Build(const CChart& chart);

    const COffPageConnectors& m_source;
    const OffPageOptions& m_options;
    CScratchChart m_scratch;
    CObjectSet m_objects;
    std::array<CLine*, 2> m_lines{};
    int m_pageEdge = 0;
};

class COffPageConnectorsPage final : public CPropertyPageGrovEx {
public:
    static constexpr UINT kTemplateId = IDD_OFF_PAGE_CONNECTORS;

    explicit COffPageConnectorsPage(CChart& chart);
    ~COffPageConnectorsPage() override;

    /// The options as the check boxes show them; the connectors take them on OK or Apply.
    OffPageOptions& GetOptions() { return m_options; }
    /// Null until the page has been shown.
    const COffPageSample* GetSample() const { return m_sample.get(); }
    /// Gives the connectors the page's options.
    void ApplyOptions();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnApply() override;

private:
    void EditMarkerFormat();
    void EditFont(bool identifier);
    void Repaint() const;

    CChart& m_chart;
    COffPageConnectors& m_connectors;
    OffPageOptions m_options;
    std::unique_ptr<COffPageSample> m_sample;
    std::unique_ptr<CFormatPreviewCtrl> m_preview;
};

}  // namespace ledgrove
