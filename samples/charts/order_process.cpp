// The process map: lanes, decisions, numbers, data fields, a legend, a note and a link.
#include "core/data/fields/field_access.h"
#include "core/data/legend/legend.h"
#include "core/data/links/link.h"
#include "core/data/links/link_array.h"
#include "core/data/simulation/runplan_data.h"
#include "core/data/textfields/text_field.h"
#include "core/diagramtypes/lanes/department.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/document/grov_doc.h"
#include "core/model/labels/shape_label.h"
#include "core/model/labels/shape_label_list.h"
#include "core/model/scripts/event_script.h"
#include "core/model/shapes/shape_notes.h"
#include "core/model/styles/font_style.h"
#include "core/text/fonts/font_desc.h"
#include "samples/charts/diagram_builder.h"
#include "samples/charts/sample_charts.h"

namespace ledgrove::samples {
namespace {

// Builds process maps on lanes: a two-page order process, its first page alone, and a template
// without steps. ProcessPage adds lanes, ends, decisions and numbered steps to the general diagram
// builder, and the page functions place all shapes first and then connect them. Time and cost
// values go on the finished steps, and a legend adds them up. Only the two-page form links a step
// to the second page and adds the scripts, which need the finished shapes of the first.
constexpr Size kStepSize{Inches(1.2), Inches(0.66)};
constexpr Size kEndSize{Inches(1.05), Inches(0.44)};
constexpr Size kDecisionSize{Inches(1.25), Inches(0.9)};

// AddStep alone counts, so the step numbers follow the order of its calls, start at 1 and begin
// again on each page. Ends and decisions get no number.
class ProcessPage : public DiagramBuilder {
public:
    using DiagramBuilder::DiagramBuilder;

    CShape& AddEnd(Point center, std::string_view text, const Look& look = kNavy) {
        return AddShape(Figure::Terminator, center, kEndSize, text, look, 9);
    }
    CShape& AddDecision(Point center, std::string_view text) {
        return AddShape(Figure::Decision, center, kDecisionSize, text, kAmber, 9);
    }

    CShape& AddStep(Point center, std::string_view text, const Look& look = kBlue, Figure figure = Figure::RoundedBox) {
        CShape& step = AddShape(figure, center, kStepSize, text, look, 9);
        const auto show = [&] {
            // Raised before use, so the first step shows 1.
            step.SetNumberValue({++m_steps});
            step.SetNumberShown(true, RecordUndo::No);
        };
        Edit(show, &step);
        return step;
    }

    // The label hangs on the connector that Connect has just made, so line and answer come from
    // one call.
    void Branch(CShape& decision, Side side, std::string_view answer, CShape& to, Side toSide) {
        AddLabel(Connect(decision, side, to, toSide), answer, kTextBesideLine, {9, true, kConnectorInk}, Inches(0.06),
                 Inches(0.04));
    }

    // Lanes are appended, so the order of the calls is their order on the page. The header colour
    // fills the lane's header, and the dark fill of the navy look serves as its letter colour.
    void AddLane(std::string_view name, double height, COLORREF header) {
        Edit([&] {
            CDepartment& lane = GetChart().GetDepartments().AppendDepartment(name);
            lane.SetSize({Inches(height), Inches(height)});
            lane.SetAttributes({{Attribute::FillKind, FillKind::Solid}, {Attribute::FillColor, header}});
            SetLettering(lane, {10, true, kNavy.fill});
        });
    }

private:
    std::uint32_t m_steps = 0;
};

// Holds a reference and two views and owns nothing, so the step and the strings must outlive it.
// The lists here are built from literals and used within one call.
struct Effort {
    CShape& step;
    std::string_view time;
    std::string_view cost;
};

/// The class of the system's engine for a language.
CLSID ScriptEngine(const wchar_t* language) {
    CLSID engine{};
    ::CLSIDFromProgID(language, &engine);
    return engine;
}

/// The start of the order keeps its place at the top of the customer's lane: its VBScript refuses every move.
void PinWithScript(CShape& start) {
    // The handler's name carries the shape's id: a shape with id 7 needs Sub Object7_OnMove. The
    // item below gets the same id, so both are taken from the shape and never written by hand.
    const std::string name = "Object" + std::to_string(start.GetId());
    const CEventScriptRef script = NewObjectEventScript(start);
    script->GetItem().SetId(static_cast<std::int32_t>(start.GetId()));
    script->GetItem().Set(ScriptEngine(L"VBScript"),
                          "' The order starts at the top of the customer's lane, and stays there.\r\n"
                          "Sub " +
                              name +
                              "_OnMove(value, cancel)\r\n"
                              "  value.Value = False\r\n"
                              "End Sub\r\n",
                          std::nullopt);
    start.SetEventScript(script);
}

/// The document's JavaScript: a connector moves only with the shapes that it joins.
void KeepConnectorsWithScript(CGrovDoc& document) {
    const CEventScriptRef script = NewDocumentEventScript(document);
    CScriptItem& item = script->GetItem();
    item.SetNamePattern(kChartNamePattern);
    // As with the shape's script, the item's id is the number in its handler's name, here Chart1.
    // Change one and the other has to follow.
    item.SetId(1);
    item.Set(ScriptEngine(L"JScript"),
             "// A connector moves only with the shapes that it joins.\r\n"
             "function Chart1::OnObjectMove(object, value, cancel) {\r\n"
             "  if (object.Type == 1) value.Value = false;\r\n"
             "}\r\n",
             std::nullopt);
    document.GetSimulationData().SetEventScripts(script);
}

// The label holds a field and no fixed words, so it shows the data values that the step has. Names
// are off, which leaves the bare values below the shape.
void ShowValuesBelow(CShape& step) {
    CShapeLabel& label = step.GetNumberTextItems().Add(std::make_unique<CShapeLabel>());
    label.SetField(CreateTextField(TextFieldKind::DataValues), true);
    label.SetShowNames(false);
    label.SetPosition(LabelPosition::FromPreset(LabelPreset::BelowCentre), true);
}

/// The time and the cost of the steps, which a legend adds up.
std::pair<FieldId, FieldId> AddEffortFields(ProcessPage& page) {
    // The values in a braced list are evaluated from left to right, so Time is added before Cost.
    // Both fields accumulate as a sum.
    FieldTemplateTable& templates = page.GetChart().GetFieldTemplates();
    return {AddFieldTemplate(templates, {"Time", FieldType::MinutesShort, AccumulationMethod::Sum}),
            AddFieldTemplate(templates, {"Cost", FieldType::Currency, AccumulationMethod::Sum})};
}

void AddLegend(ProcessPage& page, Point legendCorner) {
    const auto legend = MakeRef<CLegend>();
    page.Edit([&] {
        // The legend joins the chart first; its place, colours and lettering are set on it
        // afterwards, within the same edit.
        page.GetChart().AddObject(*legend);
        legend->SetPosition(CPosition2D{Rect::FromSize(legendCorner, kStepSize)}, PositionChange::Placement);
        legend->SetAttributes({{Attribute::FillColor, kPlain.fill}, {Attribute::LineColor, kPlain.line}});
        SetLettering(*legend, {9});
    });
}

// The fields have to exist before values can be set on the steps, as their ids come from the
// templates. Steps that are not in the list get neither values nor a label.
void AddEffort(ProcessPage& page, std::initializer_list<Effort> efforts, Point legendCorner) {
    const auto [time, cost] = AddEffortFields(page);
    CFieldAccess fields{page.GetChart()};
    for (const Effort& effort : efforts) {
        fields.SetValue(effort.step, time, effort.time);
        fields.SetValue(effort.step, cost, effort.cost);
        page.Edit([&] { ShowValuesBelow(effort.step); }, &effort.step);
    }
    AddLegend(page, legendCorner);
}

// Adds the lanes in the order given, each in an edit of its own, then formats what they share: the
// width of the headers and the lines between them.
void AddLanes(ProcessPage& page, std::span<const std::pair<const char*, double>> names) {
    constexpr COLORREF kHeader = RGB(233, 238, 245);
    for (const auto& [name, height] : names)
        page.AddLane(name, height, kHeader);
    page.Edit([&] {
        CDepartments& lanes = page.GetChart().GetDepartments();
        const CAttributeSet lines{{Attribute::LineColor, kPlain.line}};
        lanes.SetHeaderWidth(Inches(0.95), false);
        lanes.SetHeaderFormat(lines);
        lanes.SetHeaderDividerFormat(lines);
        lanes.SetLaneDividerFormat(lines);
    });
}

/// Answers the step that the second page tells more of.
/// The steps of the order page that the rest of the document refers to.
struct OrderPageSteps {
    // Gets the script that refuses moves.
    CShape& start;
    // Gets the link to the second page.
    CShape& credit;
};

// Shapes come first, since a connector needs both of its ends. The order of the AddStep calls is
// part of the result: moving one changes the printed numbers.
OrderPageSteps BuildOrderPage(ProcessPage& page) {
    using enum Side;
    // The lanes end at 1.7, 4.4 and 7.1 inches from their top. Shapes at y = 0.85 thus lie in the
    // customer's lane, at 2.45 in that of Sales, and at 5.15 and 6.0 in the warehouse.
    constexpr std::pair<const char*, double> kLanes[] = {{"Customer", 1.7}, {"Sales", 2.7}, {"Warehouse", 2.7}};
    AddLanes(page, kLanes);
    CShape& start = page.AddEnd(At(1.85, 0.85), "Order placed");
    CShape& enter = page.AddStep(At(1.85, 2.45), "Enter order");
    // The second AddStep call, so this step shows 2. The title of the credit page quotes that
    // number.
    CShape& credit = page.AddStep(At(3.6, 2.45), "Check credit");
    CShape& approved = page.AddDecision(At(5.35, 2.45), "Approved?");
    CShape& declined = page.AddEnd(At(5.35, 0.85), "Order declined", kRed);
    CShape& inStock = page.AddDecision(At(3.6, 5.15), "In stock?");
    CShape& reorder = page.AddStep(At(1.85, 6.0), "Reorder stock", kGreen);
    CShape& pack = page.AddStep(At(5.35, 5.15), "Pick and pack", kGreen);
    CShape& ship = page.AddStep(At(7.1, 5.15), "Ship goods", kGreen);
    CShape& invoice = page.AddStep(At(7.1, 2.45), "Send invoice", kBlue, Figure::Document);
    CShape& pay = page.AddStep(At(7.1, 0.85), "Pay invoice", kPlain);
    CShape& done = page.AddEnd(At(8.9, 0.85), "Order closed");

    page.Connect(start, Bottom, enter, Top);
    page.Connect(enter, Right, credit, Left);
    page.Connect(credit, Right, approved, Left);
    page.Branch(approved, Top, "No", declined, Bottom);
    page.Branch(approved, Bottom, "Yes", inStock, Top);
    page.Branch(inStock, Right, "Yes", pack, Left);
    page.Branch(inStock, Left, "No", reorder, Top);
    page.Connect(reorder, Right, pack, Bottom);
    page.Connect(pack, Right, ship, Left);
    page.Connect(ship, Top, invoice, Bottom);
    page.Connect(invoice, Top, pay, Bottom);
    page.Connect(pay, Right, done, Left);

    // The legend's sums come to 10 + 15 + 20 + 30 = 75 minutes and 6.50 + 12.00 + 14.00 + 24.50 =
    // 57.00. The other steps carry no values.
    AddEffort(page, {{enter, "10", "6.50"}, {credit, "15", "12.00"}, {reorder, "20", "14.00"}, {ship, "30", "24.50"}},
              At(8.5, 6.05));
    page.Edit([&] { SetShapeNoteText(page.GetChart(), pack, "Orders recieved before 14:00 leave the same day."); },
              &pack);
    return {start, credit};
}

// Tells more of one step of the order page. Its own steps are numbered from 1 again, and both
// branches of the decision meet at the credit limit.
void BuildCreditPage(ProcessPage& page) {
    using enum Side;
    page.AddTitle(At(0.4, 0.3), "Credit check", "Step 2 of the order process");
    CShape& start = page.AddEnd(At(1.1, 2.6), "Order entered");
    CShape& known = page.AddDecision(At(3.0, 2.6), "Known customer?");
    CShape& history = page.AddStep(At(5.0, 2.6), "Review payment history");
    CShape& rating = page.AddStep(At(3.0, 4.4), "Ask for a credit rating");
    CShape& limit = page.AddStep(At(7.0, 2.6), "Set credit limit");
    CShape& done = page.AddEnd(At(8.9, 2.6), "Decision made");

    page.Connect(start, Right, known, Left);
    page.Branch(known, Right, "Yes", history, Left);
    page.Branch(known, Bottom, "No", rating, Top);
    page.Connect(history, Right, limit, Left);
    page.Connect(rating, Right, limit, Bottom);
    page.Connect(limit, Right, done, Left);
}

// Changes the document's default for shape numbers, not single shapes. The builders below call it
// before they make a page.
void StyleShapeNumbers(CGrovDoc& document) {
    CFontStyle& labels = document.GetDefaultFontStyle(DefaultFont::ShapeNumber);
    labels.size = PointsToSize(8);
    labels.color = kConnectorInk;
}

}  // namespace

// Drops the returned steps: with no second page there is nothing to link to, and no scripts are
// added.
void BuildOrderPageAlone(CGrovDoc& document) {
    StyleShapeNumbers(document);
    ProcessPage orders{document, "Order process"};
    BuildOrderPage(orders);
}

void BuildOrderProcess(CGrovDoc& document) {
    StyleShapeNumbers(document);
    // Both pages are made before either is filled, the order page first.
    ProcessPage orders{document, "Order process"};
    ProcessPage credit{document, "Credit check"};
    const OrderPageSteps steps = BuildOrderPage(orders);
    CShape& creditStep = steps.credit;
    BuildCreditPage(credit);

    auto link = std::make_unique<CLink>();
    // The target is set while the link is still held here.
    link->SetChart(credit.GetChart());
    // The lambda gives the link away, so it can add it only once; afterwards link is null.
    orders.Edit([&] { creditStep.GetLinks()->Add(std::move(link)); }, &creditStep);
    PinWithScript(steps.start);
    KeepConnectorsWithScript(document);
}

// Three equal lanes without any shapes of the process. The fields and the legend are already
// there, so steps added later can take times and costs that it adds up.
void BuildProcessMapTemplate(CGrovDoc& document) {
    StyleShapeNumbers(document);
    ProcessPage page{document, "Process"};
    constexpr std::pair<const char*, double> kLanes[] = {{"Lane 1", 2.35}, {"Lane 2", 2.35}, {"Lane 3", 2.35}};
    AddLanes(page, kLanes);
    // Called for the templates it adds; the ids are not needed, as no step has values yet.
    AddEffortFields(page);
    AddLegend(page, At(8.5, 6.05));
}

}  // namespace ledgrove::samples
