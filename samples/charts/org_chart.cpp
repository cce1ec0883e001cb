// An organisation chart of three levels.
#include "samples/charts/diagram_builder.h"
#include "samples/charts/sample_charts.h"

namespace ledgrove::samples {
namespace {

// Draws an organisation chart from a table of divisions: a chief, an assistant, a row of division
// heads and a column of teams below each head. Every line goes through ReportsTo, which picks the
// routing by the side it enters. The template builder shares the chief and the line style, and
// places three heads without teams.
struct Division {
    const char* head;
    Look look;
    std::vector<const char*> teams;
};

// A report entered from the top hangs in a row and gets the org chart routing; one entered from
// the side gets a right-angled line. The arrow is taken off once the line exists.
void ReportsTo(DiagramBuilder& page, CShape& manager, CShape& report, Side side) {
    const RoutingStyle style = side == Side::Top ? RoutingStyle::OrgChart : RoutingStyle::RightAngle;
    page.Format(page.Connect(manager, Side::Bottom, report, side, style), {{Attribute::DestArrowStyle, kNoArrow}});
}

CShape& AddChief(DiagramBuilder& page, std::string_view text) {
    return page.AddShape(Figure::RoundedBox, At(4.65, 1.45), {Inches(2.1), Inches(0.75)}, text, kNavy, 12);
}

}  // namespace

void BuildOrgChart(CGrovDoc& document) {
    const Division divisions[] = {
        {"Priya Raman\r\nEngineering", kBlue, {"Platform", "Applications", "Quality", "Research"}},
        {"Tomas Lindqvist\r\nOperations", kGreen, {"Purchasing", "Production", "Logistics"}},
        {"Amara Okafor\r\nSales", kAmber, {"Key accounts", "Marketing", "Customer care", "Partners"}},
        {"Daniel Weiss\r\nFinance", kRed, {"Accounting", "Planning", "People"}},
    };
    DiagramBuilder page{document, "Organization"};
    const auto reportsTo = [&](CShape& manager, CShape& report, Side side) { ReportsTo(page, manager, report, side); };

    page.AddTitle(At(0.3, 0.2), "Alder Instruments", "Management and teams");
    CShape& chief = AddChief(page, "Helen Marsh\r\nChief Executive");
    reportsTo(chief,
              page.AddShape(Figure::RoundedBox, At(5.9, 2.13), {Inches(1.3), Inches(0.42)}, "Sam Ortega\r\nAssistant",
                            kPlain, 9),
              Side::Left);

    // The four heads stand at 1.2, 3.5, 5.8 and 8.1. Their middle, (1.2 + 8.1) / 2 = 4.65, is the
    // chief's x, so a new division needs a new start or pitch.
    double x = 1.2;
    for (const Division& division : divisions) {
        CShape& head = page.AddShape(Figure::RoundedBox, At(x, 3.55), {Inches(1.8), Inches(0.7)}, division.head,
                                     division.look, 11);
        reportsTo(chief, head, Side::Top);
        double y = 4.5;
        for (const char* team : division.teams) {
            const Look look{kPlain.fill, division.look.line, kInk};
            // A team is 1.3 wide, so its left edge is at x + 0.95 - 0.65 = x + 0.3. That leaves
            // room for the line that comes down from the head at x.
            reportsTo(head, page.AddShape(Figure::RoundedBox, At(x + 0.95, y), {Inches(1.3), Inches(0.46)}, team, look),
                      Side::Left);
            y += 0.7;
        }
        x += 2.3;
    }
}

void BuildOrgChartTemplate(CGrovDoc& document) {
    DiagramBuilder page{document, "Organization"};
    page.AddTitle(At(0.3, 0.2), "Organization name", "Departments and their heads");
    CShape& chief = AddChief(page, "Name\r\nChief Executive");
    ReportsTo(
        page, chief,
        page.AddShape(Figure::RoundedBox, At(5.9, 2.13), {Inches(1.3), Inches(0.42)}, "Name\r\nAssistant", kPlain, 9),
        Side::Left);
    constexpr const char* kHeads[] = {"Name\r\nDepartment", "Name\r\nDepartment", "Name\r\nDepartment"};
    // Three heads at 2.35, 4.65 and 6.95, again centred below the chief.
    double x = 2.35;
    for (const char* head : kHeads) {
        ReportsTo(page, chief,
                  page.AddShape(Figure::RoundedBox, At(x, 3.55), {Inches(1.8), Inches(0.7)}, head, kBlue, 11),
                  Side::Top);
        x += 2.3;
    }
}

}  // namespace ledgrove::samples
