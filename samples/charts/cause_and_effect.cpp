// A fishbone diagram: causes hang on categories, and categories on the spine.
#include "samples/charts/diagram_builder.h"
#include "samples/charts/sample_charts.h"

namespace ledgrove::samples {
namespace {

// Draws fishbone charts from a table of categories, once with causes and once as a template
// without them. AddFishbone places the head and the spine, AddCategory hangs a slanted bone on the
// spine for each category, and the cause lines hang in turn on that bone. Each joint goes through
// AddBone, so a host line has to exist before another is attached to it: spine, then category,
// then cause.
struct Category {
    const char* name;
    Look look;
    std::vector<const char*> causes;
};

CLine& AddBone(DiagramBuilder& page, Point from, Point to, CLine& host, COLORREF color, int width) {
    CLine& bone = page.AddLine({from, to}, RoutingStyle::CauseAndEffect);
    // The line is created first and attached in a second edit, because Edit takes only an object
    // that already exists.
    page.Edit([&] { bone.ConnectDestination({.object = &host, .point = to}); }, &bone);
    page.Format(bone,
                {{Attribute::LineColor, color}, {Attribute::DestArrowColor, color}, {Attribute::LineWidth, width}});
    return bone;
}

void AddCategory(DiagramBuilder& page, CLine& spine, Point root, Point tip, const Category& category) {
    CLine& bone = AddBone(page, tip, root, spine, category.look.line, 35);
    page.AddLabel(bone, category.name, kTextAtSource, {13, true, category.look.line});
    // Joints run from the tip towards the spine, at 0.2, 0.47 and 0.74 of the bone. A fourth cause
    // would land at 1.01, beyond the root.
    double fraction = 0.2;
    for (const char* cause : category.causes) {
        const Point joint =
            ToPoint(Lerp(ToPointF(bone.GetPoints().front()), ToPointF(bone.GetPoints().back()), fraction));
        page.AddLabel(AddBone(page, joint - At(0.4, 0), joint, bone, kConnectorInk, 15), cause, kTextAtSource, {10});
        fraction += 0.27;
    }
}

constexpr double kSpineY = 4.2;

/// The head with the effect, the spine, and a bone for each category with its causes.
void AddFishbone(DiagramBuilder& page, std::string_view effect, std::span<const Category> categories) {
    // The head is 1.4 wide around x = 9.05, so its left edge is at 8.35, where the spine ends;
    // change these numbers together.
    page.AddShape(Figure::RoundedBox, At(9.05, kSpineY), {Inches(1.4), Inches(1)}, effect, kNavy, 13);
    CLine& spine = page.AddLine({At(0.5, kSpineY), At(8.35, kSpineY)}, RoutingStyle::CauseAndEffect);
    page.Format(
        spine,
        {{Attribute::LineColor, kNavy.fill}, {Attribute::DestArrowColor, kNavy.fill}, {Attribute::LineWidth, 60}});

    for (int index = 0; const Category& category : categories) {
        // Integer division gives two categories one root, the even index above the spine and the
        // odd one below. Indexes 0 and 1 share x = 2.9, 2 and 3 share 5.35, 4 and 5 share 7.8; a
        // seventh category would start at 10.25, past the spine's end.
        const Point root = At(2.9 + 2.45 * (index / 2), kSpineY);
        AddCategory(page, spine, root, root + At(-1.2, index % 2 == 0 ? -2.4 : 2.4), category);
        ++index;
    }
}

}  // namespace

void BuildCauseAndEffect(CGrovDoc& document) {
    const Category categories[] = {
        {"People", kBlue, {"New staff", "Shift handover", "Holiday cover"}},
        {"Materials", kGreen, {"Late suppliers", "Damaged stock", "Wrong cartons"}},
        {"Methods", kAmber, {"Manual entry", "Batch release", "No priorities"}},
        {"Machines", kRed, {"Scanner faults", "Label printer", "One forklift"}},
        {"Measures", kGreen, {"Old stock counts", "No cut-off time", "Weak forecasts"}},
        {"Surroundings", kBlue, {"Peak season", "Road works", "Crowded dock"}},
    };
    DiagramBuilder page{document, "Late deliveries"};
    page.AddTitle(At(0.3, 0.2), "Why are deliveries late?", "Causes named in the operations review");
    AddFishbone(page, "Late\r\ndeliveries", categories);
}

void BuildCauseAndEffectTemplate(CGrovDoc& document) {
    const Category categories[] = {
        {"People", kBlue, {}},  {"Materials", kGreen, {}}, {"Methods", kAmber, {}},
        {"Machines", kRed, {}}, {"Measures", kGreen, {}},  {"Surroundings", kBlue, {}},
    };
    DiagramBuilder page{document, "Causes"};
    page.AddTitle(At(0.3, 0.2), "Problem to solve", "Causes by category");
    AddFishbone(page, "Effect", categories);
}

}  // namespace ledgrove::samples
