// Short ways to put formatted shapes, connectors and texts on a chart.
#pragma once

#include <map>
#include <string_view>

#include "core/diagramtypes/shapeclasses/shape_source.h"
#include "core/lines/line.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/text_block.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/transactions.h"

namespace ledgrove::samples {

// Gives the samples a small vocabulary for drawing: measures in inches, figures, colour sets and a
// builder bound to one chart. Inches and At turn page measures into the chart's coordinates, and
// At serves for offsets as well as positions. A caller makes a DiagramBuilder for a document, adds
// shapes, then joins them with lines and hangs labels on the lines, passing on the references that
// each call returns.
constexpr int Inches(double inches) {
    return RoundToCoordinate(inches * kUnitsPerInch);
}
constexpr Point At(double x, double y) {
    return {Inches(x), Inches(y)};
}

enum class Figure { Box, RoundedBox, Terminator, Decision, Document };

// The text colour has a second effect: AddShape makes the text bold when it differs from kInk.
// Among the looks below, that is true of kNavy alone.
struct Look {
    COLORREF fill;
    COLORREF line;
    COLORREF text;
};

inline constexpr COLORREF kInk = RGB(38, 50, 66);
inline constexpr COLORREF kConnectorInk = RGB(84, 98, 116);
inline constexpr Look kNavy{RGB(31, 66, 117), RGB(22, 48, 87), RGB(255, 255, 255)};
inline constexpr Look kBlue{RGB(220, 234, 250), RGB(62, 113, 178), kInk};
inline constexpr Look kGreen{RGB(220, 242, 226), RGB(60, 141, 92), kInk};
inline constexpr Look kAmber{RGB(255, 241, 204), RGB(201, 148, 30), kInk};
inline constexpr Look kRed{RGB(252, 226, 222), RGB(192, 80, 66), kInk};
inline constexpr Look kPlain{RGB(255, 255, 255), RGB(140, 152, 168), kInk};

// An aggregate, so callers name just the leading values: {9} is 9 points, not bold, in kInk.
struct Lettering {
    int points = 10;
    bool bold = false;
    COLORREF color = kInk;
};
void SetLettering(CDiagramObject& object, const Lettering& lettering);

/// Adds a chart on landscape paper to a document. Each method is one edit.
class DiagramBuilder {
public:
    DiagramBuilder(CGrovDoc& document, std::string_view name);

    CChart& GetChart() const { return m_chart; }

    /// Runs `change` in a transaction that ends with `object`, if any, laid out.
    void Edit(const std::function<void()>& change, CDiagramObject* object = nullptr);

    CShape& AddShape(Figure figure, Point center, Size size, std::string_view text, const Look& look, int points = 10);
    CTextBlock& AddText(Point topLeft, std::string_view text, const Lettering& lettering = {});
    void AddTitle(Point topLeft, std::string_view title, std::string_view subtitle);

    // Both objects must already be on the chart. The connector leaves `from` at one side and
    // reaches `to` at the other.
    CLine& Connect(CDiagramObject& from, Side fromSide, CDiagramObject& to, Side toSide,
                   RoutingStyle style = RoutingStyle::RightAngle);
    CLine& AddLine(CPtsArray points, RoutingStyle style = RoutingStyle::Direct);
    /// See CLine::AttachText for the place.
    CTextBlock& AddLabel(CLine& line, std::string_view text, int place, const Lettering& lettering = {9},
                         int distance = 0, int offset = 0);
    void Format(CDiagramObject& object, const CAttributeSet& attributes);

private:
    ShapeSource& GetSource(Figure figure);
    CLine& AddFormattedLine(const std::function<CLine&()>& create);

    CChart& m_chart;
    // A map keeps its elements in place as it grows, so a reference from GetSource stays valid
    // when other figures are added.
    std::map<Figure, LibraryShapeSource> m_sources;
};

}  // namespace ledgrove::samples
