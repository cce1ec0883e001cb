// A chart's off-page connectors: their options, their look, and the numbers of the lines that show them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/lines/connections/attach_point.h"
#include "core/model/shapes/shape_effects.h"
#include "core/model/styles/font_style.h"
#include "platform/base/ref.h"
#include "platform/graphics/attributes/attribute_set.h"

namespace ledgrove {

class CArchive;
class CChart;
class CFontTable;
class CLine;
class CRichText;
class CSymbol;

/// How a marker's identifier is written. Any other value gives none.
enum class OffPageLabelStyle : std::int32_t { Letters = 0, Numbers = 1 };

/// Any other value counts as a tag.
enum class OffPageMarkerShape : std::int32_t { Circle = 0, Tag = 1 };

struct OffPageOptions {
    OffPageLabelStyle labelStyle = OffPageLabelStyle::Letters;
    bool enabled = false;       ///< Lines whose ends lie on different pages are marked.
    bool shareNumbers = false;  ///< Lines that end at the same point have one number.
    bool showPageBreaks = true;
    OffPageMarkerShape markerShape = OffPageMarkerShape::Circle;
    bool showPageLabels = false;

    bool operator==(const OffPageOptions&) const = default;
};

/// What a chart's markers look like, and when they are shown: all that Undo gives back of the connectors themselves.
struct OffPageLook {
    OffPageOptions options;
    CAttributeSet attributes;
    CFontStyle identifierFont;
    CFontStyle pageLabelFont;
};

/// A change of the options or the look, made inside a transaction, is part of its step, with the lines that it lays
/// out again.
class COffPageConnectors {
public:
    explicit COffPageConnectors(CChart& chart);
    ~COffPageConnectors();
    COffPageConnectors(const COffPageConnectors&) = delete;
    COffPageConnectors& operator=(const COffPageConnectors&) = delete;

    CChart& GetChart() const { return m_chart; }

    // Options

    const OffPageOptions& GetOptions() const { return m_options; }
    bool IsEnabled() const { return m_options.enabled; }
    /// While it is not live, the setters only store their values.
    void SetLive(bool live) { m_live = live; }
    void SetEnabled(bool enabled);
    void SetShareNumbers(bool share);
    /// Only the views show it; View Page Breaks records it itself.
    void SetShowPageBreaks(bool show) { m_options.showPageBreaks = show; }
    void SetMarkerShape(OffPageMarkerShape shape);
    void SetShowPageLabels(bool show);
    void SetLabelStyle(OffPageLabelStyle style);
    /// Each option through its setter, the enabled state first.
    void SetOptions(const OffPageOptions& options);
    /// After the pages have changed: marks each line whose ends now lie on different pages and unmarks each whose ends
    /// no longer do, recording each for Undo, and answers them. Lines are otherwise tested only when they change, and
    /// one left untested would change when an Undo or a Redo touched it.
    std::vector<CLine*> FollowPages();

    // The look of the markers

    OffPageLook GetLook() const;
    /// For Undo and Redo: the lines keep their routes, which their own actions give back.
    void SetLook(const OffPageLook& look);

    const CAttributeSet& GetAttributes() const { return m_attributes; }
    void SetAttributes(const CAttributeSet& attributes);
    const CShapeEffects& GetEffects() const { return m_effects; }
    /// The font of the identifiers.
    CFontStyle GetLabelFontStyle() const;
    void SetLabelFontStyle(const CFontStyle& style);
    /// The font of the page labels.
    CFontStyle GetMarkerFontStyle() const;
    void SetMarkerFontStyle(const CFontStyle& style);
    /// Half a marker's width.
    int GetMarkerSize() const;
    /// The marker of that end, as it looks on a line that runs to the right.
    Ref<CSymbol> DrawMarker(Point centre, LineEnd end) const;
    std::string FormatLabel(int number) const;
    /// A text that is as large as its characters. It must not outlive the chart.
    std::unique_ptr<CRichText> MakeLabel(std::string_view text, const CFontStyle& font) const;

    // The marked lines

    /// How many numbers are in use.
    int GetCount() const { return static_cast<int>(m_lines.size()); }
    /// Gives a line without a number the next one.
    int AddLine(CLine& line);
    /// Takes the line's number away. When no other line shares that number, the later ones move down.
    void RemoveLine(CLine& line);
    /// Gives the line a number, its own or that of an earlier line to the same point, as the options ask.
    void AssignNumber(CLine& line);
    /// The numbered lines that have an end at the point, by number.
    std::vector<CLine*> CollectLinesAtPoint(Point point) const;
    /// Lays out the stubs of every marked line again, and has its markers made again.
    void RedrawAll();
    /// The same, when live.
    void RefreshLabels();
    /// Takes every number away at once, for a chart that is being destroyed.
    void Clear();

    void Write(CArchive& ar) const;
    void Read(CArchive& ar);

private:
    void RecordLook();
    CFontStyle GetFontOrDefault(const CFontStyle& font, int defaultPoints) const;
    CLine* FindLineToShareWith(const CLine& line) const;
    bool MayKeepNumber(const CLine& line) const;
    void ReleaseNumber(CLine& line);

    CChart& m_chart;
    OffPageOptions m_options;
    bool m_live = true;
    CAttributeSet m_attributes;
    CShapeEffects m_effects;
    CFontStyle m_identifierFont;  ///< Unset until one is chosen, as is the next.
    CFontStyle m_pageLabelFont;
    mutable std::optional<int> m_markerSize;
    /// The labels are not stored, so their fonts stay out of the document's table.
    std::unique_ptr<CFontTable> m_fonts;
    std::vector<std::vector<CLine*>> m_lines;  ///< For each number, the lines that carry it: at least one.
};

}  // namespace ledgrove
