// A sheet of connectors: routing styles, crossings, formats and off-page markers.
#include "samples/charts/diagram_builder.h"
#include "samples/charts/sample_charts.h"

namespace ledgrove::samples {
namespace {

// Fills one chart with labelled groups of connectors, each group showing one side of how lines
// behave. The base class adds the chart before the constructor's body runs, and the body then
// calls one method per group. The groups share nothing but the chart and the helpers Box and
// Caption; each has its own area of the page, fixed by the coordinates written into it.
class ConnectorSheet : DiagramBuilder {
public:
    explicit ConnectorSheet(CGrovDoc& document) : DiagramBuilder(document, "Connectors") {
        AddTitle(At(0.3, 0.1), "Connectors", "Routing styles, crossings, formats and off-page markers");
        AddSimpleStyles();
        AddRoutedStyles();
        AddCrossings();
        AddFormats();
        AddOffPageConnector();
    }

private:
    // The point is the centre of the box, whereas Caption takes the top left corner of its text.
    CShape& Box(double x, double y, std::string_view text = {}, const Look& look = kBlue) {
        return AddShape(Figure::RoundedBox, At(x, y), {Inches(0.55), Inches(0.35)}, text, look, 9);
    }
    void Caption(double x, double y, std::string_view text) { AddText(At(x, y), text, {10, true}); }

    void AddSimpleStyles() {
        using enum RoutingStyle;
        // Each sample is 2.4 inches further right: x is 0.3, 2.7, 5.1 and 7.5, which puts the last
        // B at 9.25.
        double x = 0.3;
        for (const auto& [style, name] : {std::pair{Direct, "Direct"},
                                          {RightAngle, "Right angle"},
                                          {Curved, "Curved"},
                                          {LightningBolt, "Lightning bolt"}}) {
            Caption(x, 1.05, name);
            // A is made in its own statement so that it is created before B. With both Box calls
            // as arguments of Connect, C++ would leave their order open.
            CShape& from = Box(x + 0.35, 1.6, "A");
            CLine& line = Connect(from, Side::Right, Box(x + 1.75, 2.5, "B"), Side::Left, style);
            if (style != LightningBolt)
                AddLabel(line, "label", kTextBesideLine, {9}, Inches(0.6), Inches(0.18));
            x += 2.4;
        }
    }

    void AddRoutedStyles() {
        Caption(0.3, 3.05, "Around obstacles");
        // The red box stands midway between A at 0.65 and B at 2.85, on the straight path between
        // them, and is on the chart before the connector is made.
        Box(1.75, 4, {}, kRed);
        CShape& from = Box(0.65, 4, "A");
        Connect(from, Side::Right, Box(2.85, 4, "B"), Side::Left);

        AddText(At(0.3, 4.55), "Free line", {9});
        AddLine({At(1.1, 4.65), At(1.6, 4.5), At(2.2, 4.8), At(3.1, 4.6)}, RoutingStyle::Free);

        Caption(3.7, 3.05, "Organization chart");
        CShape& head = Box(4.9, 3.6);
        for (const double x : {4.05, 4.9, 5.75})
            Format(Connect(head, Side::Bottom, Box(x, 4.5), Side::Top, RoutingStyle::OrgChart),
                   {{Attribute::DestArrowStyle, kNoArrow}});

        Caption(6.7, 3.05, "Cause and effect");
        CLine& spine = AddLine({At(6.8, 4.45), At(8.8, 4.45)}, RoutingStyle::CauseAndEffect);
        AddLabel(spine, "Effect", kTextAtDestination);
        CLine& branch = AddLine({At(7.5, 3.7), At(7.95, 4.45)}, RoutingStyle::CauseAndEffect);
        // The branch already ends on the spine at x = 7.95; this attaches that end to the spine
        // instead of leaving it merely touching.
        Edit([&] { branch.ConnectDestination({.object = &spine, .point = branch.GetLastPoint()}); }, &branch);
        AddLabel(branch, "Cause", kTextAtSource);
    }

    void AddCrossings() {
        using enum CrossoverStyle;
        Caption(0.3, 5.05, "Crossings");
        const auto addLine = [&](Point from, Point to, CrossoverStyle style) {
            Format(AddLine({from, to}), {{Attribute::CrossoverStyle, style}, {Attribute::CrossoverSize, 1}});
        };
        // A line leaves a gap where it passes under another, and hops where it passes over.
        addLine(At(0.4, 6.75), At(2.9, 6.75), Gap);
        // The order of creation matters here: the uprights come after the gap line, so they pass
        // over it, and before the three hopping lines, so they pass under those.
        for (const double x : {1.1, 2.1})
            addLine(At(x, 5.45), At(x, 7.1), None);
        for (const auto& [y, style] : {std::pair{5.7, Arc}, {6.05, Square}, {6.4, Triangle}})
            addLine(At(0.4, y), At(2.9, y), style);
    }

    void AddFormats() {
        const CAttributeSet formats[] = {
            {{Attribute::CornerRadius, Inches(0.15)}, {Attribute::LineWidth, 40}},
            {{Attribute::LineStyle, LineStyle::Dash}, {Attribute::SegmentArrows, true}},
            {{Attribute::FilledLine, true}, {Attribute::FillColor, kAmber.fill}, {Attribute::LineWidth, 60}},
        };
        Caption(3.7, 5.05, "Formats");
        double x = 3.8;
        for (const CAttributeSet& format : formats) {
            // Each sample is a step 0.8 wide, and x advances by 0.85, so neighbours stay 0.05
            // apart. A wider step needs a larger advance.
            Format(AddLine({At(x, 5.7), At(x + 0.35, 5.7), At(x + 0.35, 6.75), At(x + 0.8, 6.75)},
                           RoutingStyle::RightAngle),
                   format);
            x += 0.85;
        }
    }

    void AddOffPageConnector() {
        Caption(6.7, 5.05, "Off-page markers");
        CShape& from = Box(7.1, 5.7, "A");
        // Both ends lie on one page, so the markers have to be asked for.
        Format(Connect(from, Side::Right, Box(9.4, 6.75, "B"), Side::Left), {{Attribute::OffPage, true}});
    }
};

}  // namespace

void BuildConnectors(CGrovDoc& document) {
    // The temporary does its work in the constructor and ends with this statement, while the chart
    // stays in the document. Parentheses in place of the braces would declare a variable named
    // `document`.
    ConnectorSheet{document};
}

}  // namespace ledgrove::samples
