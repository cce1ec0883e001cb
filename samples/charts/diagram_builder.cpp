// The figures and the house style of the samples.
#include "samples/charts/diagram_builder.h"

#include "core/diagramtypes/shapeclasses/shape_class.h"
#include "core/diagramtypes/shapeclasses/shape_lib_entry.h"
#include "core/document/grov_doc.h"
#include "core/lines/commands/connectors.h"
#include "core/model/page/header_footer.h"
#include "core/model/page/page_layout.h"
#include "core/model/styles/font_style.h"
#include "core/text/fonts/font_desc.h"
#include "platform/base/exceptions.h"
#include "platform/graphics/geometry/poly_points.h"
#include "platform/graphics/symbols/symbol.h"

namespace ledgrove::samples {
namespace {

// Puts shapes, texts and lines on one chart and gives them a common look. Changes to the chart's
// objects run through Edit, which wraps them in a transaction. New shapes and lines take two
// passes: one edit creates the object, and a later one, which can now name it, positions or
// formats it. Shape designs are built on first use and kept for the builder's life.
constexpr int kOutlineWidth = 20;

/// A sheet of paper with a wavy lower edge.
Ref<CSymbol> CreateDocumentSymbol() {
    CDevice path;
    path.PolylineTo(std::array{Point{1000, 0}, Point{1000, 860}});
    // The control points pull the lower edge up on the right and down on the left, which makes the
    // wave. Halfway along, the curve is at about (500, 932), below both of its ends at 860 and
    // 900.
    path.BezierTo({620, 700}, {380, 1200}, {0, 900});
    path.CloseFigure();
    return CreatePolyShape(path.GetPath().ToPolyGeometry());
}

// Returns the name and outline for a figure, in the symbol's own units; AddShape gives the size on
// the page separately. Box has no case of its own and takes the default.
std::pair<std::string, Ref<CSymbol>> Design(Figure figure) {
    switch (figure) {
    case Figure::RoundedBox:
        return {"Step", CreateRectangle({0, 0, 1600, 900}, 110)};
    case Figure::Terminator:
        return {"Terminator", CreateRectangle({0, 0, 1600, 600}, 300)};
    case Figure::Decision:
        return {"Decision",
                CreatePolygon(std::array{Point{500, 0}, Point{1000, 500}, Point{500, 1000}, Point{0, 500}}, true)};
    case Figure::Document:
        return {"Document", CreateDocumentSymbol()};
    default:
        return {"Box", CreateRectangle({0, 0, 1600, 900})};
    }
}

}  // namespace

void SetLettering(CDiagramObject& object, const Lettering& lettering) {
    CFontStyle style;
    // Everything is unset first, so that the style carries just the four properties assigned
    // below. Called after them, this would wipe them out.
    style.MakeUnset();
    style.faceName = "Arial";
    style.size = PointsToSize(lettering.points);
    style.bold = ToOnOff(lettering.bold);
    style.color = lettering.color;
    object.SetCharFormat(style, -1);
}

// The builder keeps a reference to the chart it adds, so it must not be used after that chart is
// gone.
DiagramBuilder::DiagramBuilder(CGrovDoc& document, std::string_view name) : m_chart(document.AddChart(name)) {
    CPageLayout& layout = m_chart.GetPageLayout();
    layout.SetSetup({.orientation = PageOrientation::Landscape,
                     .paper = {Inches(11), Inches(8.5)},
                     .margins = {Inches(0.5), Inches(0.5), Inches(0.5), Inches(0.5)}});
    layout.GetHeaderFooter().SetPlainText(PageBand::Header, BandPart::Center, "");
}

void DiagramBuilder::Edit(const std::function<void()>& change, CDiagramObject* object) {
    CObjectTransaction edit{m_chart, kNoUndoLabel, object ? CObjectSet{*object} : CObjectSet{}, Record::Geometry};
    // A refused transaction throws before `change` has run, so callers can count on the change
    // having been made once Edit returns.
    if (!edit.Begin())
        throw CException{"an edit was refused"};
    change();
    edit.End();
}

ShapeSource& DiagramBuilder::GetSource(Figure figure) {
    // A figure's design is built once; later shapes of the same figure share the stored source.
    if (const auto found = m_sources.find(figure); found != m_sources.end())
        return found->second;
    const Ref<CShapeLibEntry> entry = MakeDefaultShapeEntry();
    auto [name, symbol] = Design(figure);
    entry->GetShapeClass().SetName(std::move(name));
    entry->GetShapeClass().SetSymbol(std::move(symbol));
    return m_sources.try_emplace(figure, entry).first->second;
}

CShape& DiagramBuilder::AddShape(Figure figure, Point center, Size size, std::string_view text, const Look& look,
                                 int points) {
    CShape* shape = nullptr;
    Edit([&] {
        shape = m_chart.DrawShape(center, &GetSource(figure), size);
        shape->SetAttributes({{Attribute::FillColor, look.fill},
                              {Attribute::LineColor, look.line},
                              {Attribute::LineWidth, kOutlineWidth}});
        // Fitting is ruled out before the text is set, so that a long text does not alter the size
        // the caller asked for.
        shape->SetAutoFitAllowed(false);
        shape->SetText(0, text, false);
        // Bold follows from the look: a text colour other than kInk gives bold letters. The white
        // text of kNavy is therefore bold, and the kInk text of kBlue is not.
        SetLettering(*shape, {points, look.text != kInk, look.text});
    });
    // Sets the exact rectangle around the centre, now that the shape exists and can be named to
    // the transaction. A shape 1.4 inches wide centred at 9.05 gets its left edge at 8.35.
    Edit(
        [&] {
            shape->SetPosition(CPosition2D{Rect::FromSize(center - Point{size.cx / 2, size.cy / 2}, size)},
                               PositionChange::Placement);
        },
        shape);
    return *shape;
}

CTextBlock& DiagramBuilder::AddText(Point topLeft, std::string_view text, const Lettering& lettering) {
    const auto block = MakeRef<CTextBlock>();
    Edit([&] {
        block->SetChart(m_chart, false);
        block->InitDefaultText(0);
        block->SetText(0, text, false);
        SetLettering(*block, lettering);
        // The block's size depends on its text and lettering, so both are set before this, and the
        // bounds are read only after it.
        block->Recalc();
        block->SetPosition(CPosition2D{Rect::FromSize(topLeft, block->GetBounds().GetSize())}, PositionChange::Initial);
        m_chart.AddObject(*block);
    });
    return *block;
}

void DiagramBuilder::AddTitle(Point topLeft, std::string_view title, std::string_view subtitle) {
    // The subtitle begins at the measured bottom of the title, so a title of several lines pushes
    // it down.
    const Rect bounds = AddText(topLeft, title, {20, true, kNavy.fill}).GetBounds();
    AddText({topLeft.x, bounds.bottom}, subtitle, {11, false, kConnectorInk});
}

void DiagramBuilder::Format(CDiagramObject& object, const CAttributeSet& attributes) {
    Edit([&] { object.SetAttributes(attributes); }, &object);
}

CLine& DiagramBuilder::AddFormattedLine(const std::function<CLine&()>& create) {
    CLine* line = nullptr;
    Edit([&] { line = &create(); });
    // The house format goes on after creation, in an edit of its own. Callers that want another
    // colour or width call Format on the returned line, as that later call has the last word.
    Format(*line, {{Attribute::LineColor, kConnectorInk},
                   {Attribute::LineWidth, kOutlineWidth},
                   {Attribute::SourceArrowColor, kConnectorInk},
                   {Attribute::DestArrowColor, kConnectorInk}});
    return *line;
}

CLine& DiagramBuilder::Connect(CDiagramObject& from, Side fromSide, CDiagramObject& to, Side toSide,
                               RoutingStyle style) {
    // The lambda's return type has to be spelled out: without it the lambda would return a CLine
    // by value, not a reference to the line on the chart.
    return AddFormattedLine([&]() -> CLine& {
        return CreateConnector(m_chart, FillEndsBetweenObjects(from, to, fromSide, toSide), style);
    });
}

// The ends lie at the given points and are attached to nothing; use Connect, or ConnectDestination
// afterwards, for an end that belongs to an object.
CLine& DiagramBuilder::AddLine(CPtsArray points, RoutingStyle style) {
    return AddFormattedLine([&]() -> CLine& {
        CLine& line = m_chart.CreateLine();
        line.SetRoutingStyle(style);
        line.SetPoints(points);
        return line;
    });
}

CTextBlock& DiagramBuilder::AddLabel(CLine& line, std::string_view text, int place, const Lettering& lettering,
                                     int distance, int offset) {
    // The line's first point is only a provisional position, since attaching decides the final
    // one. The line must have at least one point.
    CTextBlock& label = AddText(line.GetPoints().front(), text, lettering);
    Edit([&] { line.AttachText(label, place, distance, offset); }, &label);
    return label;
}

}  // namespace ledgrove::samples
