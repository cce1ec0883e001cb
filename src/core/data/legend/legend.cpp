// The legend as a diagram object: its position, format and records.
#include "core/data/legend/legend.h"

#include <array>

#include "core/data/fields/field_access.h"
#include "core/data/simulation/entity.h"
#include "core/data/simulation/runplan_data.h"
#include "core/lines/legacy_sizes.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/records/memory_archive.h"
#include "core/model/styles/font_style.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/symbols/symbol.h"

namespace ledgrove {
namespace {

// Keeps a legend's corner, frame and font style, and works out its rows from the chart's fields
// whenever they are asked for. No total is stored: GetRows gathers them anew, and the size in
// m_position is measured from the resulting text, whatever size a caller or a file gives. The
// frame is a symbol that holds the attributes, while the font style falls back to the chart's
// default until the legend has its own. Reading goes through ReadRecord or ReadOldRecord, and both
// end in SetPosition for the corner.
enum class LegendRecord : std::uint32_t {
    OldPlace = 0x1003,
    OldFrame = 0x200C,
    Position = 0x9000,
    FontStyle = 0x9001,
    Frame = 0x9002,  ///< The frame's attributes, when they are not those of a new legend.
};

constexpr int kDrawMargin = 10;
constexpr int kFirstVersionWithFrame = 7;

// Write leaves out the frame's record when its attributes equal those of a new frame, so changing
// these values also changes how such saved legends look.
const CAttributeSet kNewFrameAttributes{{Attribute::FillKind, FillKind::Solid},
                                        {Attribute::FillColor, kWindowColor},
                                        {Attribute::LineColor, kWindowTextColor}};

// The last corner repeats the first to close the square.
Ref<CSymbol> CreateFrame() {
    constexpr std::array<Point, 5> kCorners{{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}};
    Ref<CSymbol> frame = CreatePolygon(kCorners, true);
    frame->SetAttributes(kNewFrameAttributes);
    return frame;
}

}  // namespace

CLegend::CLegend() : CDiagramObject{ObjectType::Legend}, m_frame{CreateFrame()} {}

// Defined where CFontStyle is a complete type, which the deletion of m_fontStyle requires.
CLegend::~CLegend() = default;

std::vector<LegendRow> CLegend::GetRows() const {
    if (!GetChart())
        return {};
    CObjectSet objects;
    for (CDiagramObject& object : CObjectIterator{*GetChart(), IteratorKind::MasterAndLayers})
        objects.Append(object);
    // What the entities of a run have gathered counts with the chart's own values, until they go.
    for (const Ref<CEntity>& entity : GetChart()->GetSimulationData().GetEntityList()) {
        // Entities on another chart and deleted ones add nothing to the totals.
        if (entity->GetChart() == GetChart() && !entity->IsDeleted())
            objects.Append(*entity);
    }
    const CFieldAccess fields{*GetChart()};
    std::vector<LegendRow> rows;
    for (const FieldTemplate& field : VisibleFieldTemplates(GetChart()->GetFieldTemplates())) {
        // A field without a total gets no row, so there can be fewer rows than visible fields.
        if (auto total = fields.AccumulateValueTextById(objects, field.id, NonAccumulating::Leave))
            rows.push_back({field.name, std::move(*total)});
    }
    return rows;
}

bool CLegend::HasCapability(Capability capability) const {
    return capability == Capability::Formattable || CDiagramObject::HasCapability(capability);
}

void CLegend::SetChart(CChart& chart, bool loading) {
    CDiagramObject::SetChart(chart, loading);
    // From here on the legend has a style of its own: Write stores it, and a later change of the
    // chart's default no longer reaches it.
    if (!m_fontStyle)
        m_fontStyle = std::make_unique<CFontStyle>(GetFontStyle());
    // The chart's totals and style are its text now; one being read takes them once the whole chart is in.
    if (loading)
        return;
    if (const Size size = MeasureText(); size != Size{m_position.width, m_position.height})
        Resize(size);
}

// The given width, height and angle are dropped. A caller that knows only the corner may pass any
// size, as ReadOldRecord does with 1 by 1.
void CLegend::SetPosition(const CPosition2D& position, PositionChange change) {
    m_position = position;
    m_position.angle = 0;
    const Size size = MeasureText();
    m_position.width = size.cx;
    m_position.height = size.cy;
    NoteBoundsChanged();
    NotifyPositionChanged(change);
}

// Grows the bounds on each side: from 100 to 300 across, they become 90 to 310.
Rect CLegend::GetDrawBounds() const {
    return GetBounds().Inflated(kDrawMargin);
}

void CLegend::GetAttributes(CAttributeSet& attributes) const {
    m_frame->GetAttributes().ApplyTo(attributes);
}

void CLegend::SetAttributes(const CAttributeSet& attributes) {
    m_frame->SetAttributes(attributes);
    Redraw();
}

// Starting from a new frame drops every earlier attribute. Those of a new legend stay where the
// given set names none: with only a line colour given, the fill is still solid.
void CLegend::ReplaceAttributes(const CAttributeSet& attributes) {
    m_frame = CreateFrame();
    SetAttributes(attributes);
}

CFontStyle CLegend::GetFontStyle() const {
    if (m_fontStyle)
        return *m_fontStyle;
    if (GetChart())
        return GetChart()->GetDefaultFontStyle(DefaultFont::Legend);
    CFontStyle style;
    style.SetDefaults();
    return style;
}

void CLegend::SetFontStyle(const CFontStyle& style) {
    m_fontStyle = std::make_unique<CFontStyle>(style);
    // Undo gives the style back through here, and the size with it.
    if (const Size size = MeasureText(); size != Size{m_position.width, m_position.height})
        Resize(size);
    Redraw();
}

void CLegend::SetCharFormat(const CFontStyle& style, int /*area*/) {
    // Without a style of its own, the legend takes the unset fields from the chart's default, and
    // they become its own.
    CFontStyle merged = GetFontStyle();
    merged.ApplySetFields(style);
    SetFontStyle(merged);
}

void CLegend::GetCharFormat(CFontStyle& style, int /*area*/) const {
    style = GetFontStyle();
}

void CLegend::Write(CMemoryArchive& ar) const {
    ar.WriteRecord(LegendRecord::Position, [&] { m_position.Write(ar); });
    if (m_fontStyle)
        ar.WriteRecord(LegendRecord::FontStyle, [&] { m_fontStyle->Write(ar, FontStyleVersion::Rotation); });
    // Compares with a newly made frame, not with the constant, so that anything the polygon brings
    // itself counts as unchanged.
    if (m_frame->GetAttributes() != CreateFrame()->GetAttributes())
        ar.WriteRecord(LegendRecord::Frame, [&] { m_frame->GetAttributes().Write(ar); });
    CDiagramObject::Write(ar);
}

bool CLegend::ReadRecord(CMemoryArchive& ar) {
    switch (ar.RecID<LegendRecord>()) {
    case LegendRecord::Position:
        SetPosition(CPosition2D::Read(ar), PositionChange::Initial);
        return true;
    case LegendRecord::FontStyle:
        // Set directly, not through SetFontStyle, so that nothing is measured or redrawn while
        // reading.
        m_fontStyle = std::make_unique<CFontStyle>(GetFontStyle());
        m_fontStyle->Read(ar, FontStyleVersion::Rotation);
        return true;
    case LegendRecord::Frame:
        m_frame->SetAttributes(CAttributeSet::Read(ar));
        return true;
    default:
        return ReadCommonRecord(ar);
    }
}

bool CLegend::ReadOldRecord(CMemoryArchive& ar) {
    switch (ar.RecID<LegendRecord>()) {
    case LegendRecord::OldPlace: {
        // Only the corner is kept; SetPosition replaces the 1 by 1 with the measured size.
        const Point corner = CDrawInfo::OlderUnitstoLP(ReadRect(ar).TopLeft());
        SetPosition({corner.x, corner.y, 1, 1}, PositionChange::Initial);
        return true;
    }
    case LegendRecord::OldFrame:
        // Before version 7 the record is reported as unknown, yet still counts as handled.
        if (ar.GetVersion() >= kFirstVersionWithFrame)
            ReadOldFrame(ar);
        else
            ar.OnUnknownRecord();
        return true;
    default:
        return ReadCommonRecord(ar);
    }
}

// The old record holds a whole symbol. Its attributes go onto the present frame and its rectangle
// gives the corner; the symbol itself is then dropped.
void CLegend::ReadOldFrame(CMemoryArchive& ar) {
    const Ref<CSymbol> symbol = CSymbol::Read(ar);
    CAttributeSet attributes = symbol->GetAttributes();
    if (const auto width = attributes.Find(Attribute::LineWidth))
        attributes.SetAttribute(Attribute::LineWidth, PenWidthFromOld(*width));
    SetAttributes(attributes);
    const Rect frame = CDrawInfo::OlderUnitstoLP(symbol->GetCoordinateSpace());
    SetPosition(CPosition2D{frame}, PositionChange::Initial);
}

}  // namespace ledgrove
