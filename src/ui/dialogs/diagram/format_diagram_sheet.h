// The Format Diagram sheet: the chart as a whole, that is the look and sizes of its lanes, its off-page connectors and
// the document's defaults for new objects. The lane pages edit the sheet's copies, which reach the lanes together.
#pragma once

#include <array>
#include <string>

#include "core/diagramtypes/lanes/departments.h"
#include "platform/graphics/attributes/attribute_set.h"
#include "ui/dialogs/format/format_preview.h"
#include "ui/dialogs/property_sheets.h"

namespace ledgrove {

class CChart;

/// Where the lanes' header boxes stand, as the sheet keeps it: the low bits of the header flags.
enum class HeaderPlacement : int { AtStart = 1, AtEnd = 2, BothEnds = 3, None = 4 };

/// What the lane pages edit, apart from the three formats.
struct LaneSheetValues {
    HeaderPlacement placement = HeaderPlacement::AtStart;
    bool pageHeaders = false;
    int laneMargin = 0;  ///< logical units, as the next two
    int endMargin = 0;
    int defaultLaneSize = 0;

    bool operator==(const LaneSheetValues&) const = default;
};

class CProcessPropSheet final : public CGrovPropertySheet {
public:
    /// The formats by the index that the pages and the sample use.
    enum SetIndex : int { HeaderFormat = 0, HeaderDivider = 1, LaneDivider = 2 };

    /// Takes the lanes' formats and values as its copies.
    CProcessPropSheet(std::string caption, CDepartments& departments, CWnd* parent, UINT firstPage);

    /// Any other index gives the header format.
    CAttributeSet& GetAttributes(int index);
    LaneSheetValues& GetValues() { return m_values; }
    CDepartments& GetDepartments() const { return m_departments; }
    CChart& GetChart() const;

    /// Writes the copies into the lanes as one undo step. The lane pages each call it from their apply, so one press of
    /// OK or Apply writes once: a call that finds the copies as the lanes had them, or as the last one wrote them, does
    /// nothing.
    bool Apply();

private:
    struct Written {
        std::array<CAttributeSet, 3> sets;
        LaneSheetValues values;
        bool operator==(const Written&) const = default;
    };

    CDepartments& m_departments;
    std::array<CAttributeSet, 3> m_sets;
    LaneSheetValues m_values;
    Written m_written;
};

/// The placement of a header flags word; a word without one of the four gives the start.
HeaderPlacement PlacementOfHeaders(Flags<LaneHeader> headers);
Flags<LaneHeader> HeadersOfPlacement(HeaderPlacement placement);

/// A few lanes as the sheet's copies would draw them: the header area, the header dividers where the placement puts
/// them, and a lane divider across the middle.
class CLaneSample final : public CFormatSample {
public:
    explicit CLaneSample(CProcessPropSheet& sheet) : m_sheet(sheet) {}

    void Draw(CDrawInfo& info, Rect target) override;
    void ApplyToSymbol(const CAttributeSet&) override {}
    void SetAttributes(const CAttributeSet&) override {}

private:
    CProcessPropSheet& m_sheet;
};

/// Runs the sheet on the chart's lanes; IDOK, IDCANCEL, or -1 when it could not be shown. A null parent is the main
/// window.
INT_PTR DoFormatDiagramSheet(CDepartments& departments, CWnd* parent = nullptr);

}  // namespace ledgrove
