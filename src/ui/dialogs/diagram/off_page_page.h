// The off-page connectors page of the Format Diagram sheet: whether lines that run onto another page end in markers
// there, how the markers look and are labelled, with a sample of two lines that cross a page edge.
#pragma once

#include <memory>
#include <optional>

#include "core/lines/offpage/off_page_connectors.h"
#include "resources/diagram_format_ids.h"
#include "ui/dialogs/format/format_preview.h"
#include "ui/dialogs/property_sheets.h"

namespace ledgrove {

class CChart;

/// Two lines from two shapes across a page edge to a third shape, as the options would show them.
class COffPageSample final : public CFormatSample {
public:
    COffPageSample(const COffPageConnectors& connectors, const OffPageOptions& options)
        : m_connectors(connectors), m_options(options) {}

    void Draw(CDrawInfo& info, Rect target) override;
    void ApplyToSymbol(const CAttributeSet&) override {}
    void SetAttributes(const CAttributeSet&) override {}

    /// The label of the marker of line `index` (0 or 1) as the options write it.
    std::string GetLabel(int index) const;

private:
    const COffPageConnectors& m_connectors;
    const OffPageOptions& m_options;
};

class COffPageConnectorsPage final : public CPropertyPageGrovEx {
public:
    static constexpr UINT kTemplateId = IDD_OFF_PAGE_CONNECTORS;

    explicit COffPageConnectorsPage(CChart& chart);
    ~COffPageConnectorsPage() override;

    /// The options as the check boxes show them; the connectors take them on OK or Apply.
    OffPageOptions& GetOptions() { return m_options; }
    const COffPageSample& GetSample() const { return m_sample; }
    /// Gives the connectors the page's options and the fonts chosen since the last apply.
    void ApplyOptions();
    /// The font that the identifier or the page label button would start from: the one chosen and not yet applied,
    /// else the connectors'.
    CFontStyle GetPendingFont(bool identifier) const;
    void SetPendingFont(bool identifier, const CFontStyle& style);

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
    COffPageSample m_sample;
    std::optional<CFontStyle> m_identifierFont;
    std::optional<CFontStyle> m_pageLabelFont;
    std::unique_ptr<CFormatPreviewCtrl> m_preview;
};

}  // namespace ledgrove
