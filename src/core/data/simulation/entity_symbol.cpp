// An entity's symbol, colours and size.
#include <array>

#include "core/data/simulation/entity.h"
#include "core/diagramtypes/shapeclasses/shape_class.h"
#include "core/diagramtypes/shapeclasses/shape_lib_entry.h"
#include "core/diagramtypes/shapeclasses/shape_source.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/object_iterator.h"
#include "core/ports/palette_port.h"
#include "platform/graphics/symbols/symbol.h"

namespace ledgrove {
namespace {

// Builds, copies and colours the symbol that stands for an entity, and sets its size. New symbols
// come from a standard kind, a shape of the chart, the palette or another entity, and all reach
// the entity through SetSymbol. Colours are then changed in the symbol itself by FormatSymbol, so
// an entity must not share its symbol: whatever belongs to someone else is duplicated first.
// Changes of symbol, colour or size are noted as symbol changes and repainted.
constexpr COLORREF kStandardFill = RGB(0, 0, 255);

constexpr std::array<std::pair<EntitySize, int>, 3> kSides{
    {{EntitySize::Small, 50}, {EntitySize::Medium, 100}, {EntitySize::Large, 200}}};

Ref<CSymbol> CreateStandardSymbol(StandardSymbol kind, Size size) {
    constexpr int kStarPoints = 11;  // Five tips, five notches, and the first again.
    // The notches lie on a radius of 2/11 of the width, the tips on half of it: 18 and 50 for a
    // width of 100.
    constexpr double kNotchShare = 2.0 / 11;
    // Tips are 72 degrees apart, and starting at about -17 degrees brings one to about -89, which
    // points almost straight up.
    constexpr double kStarAngle = -0.3;
    const Rect box = Rect::FromSize({}, size);
    const Point centre = box.Center();
    switch (kind) {
    case StandardSymbol::Ellipse:
        return CreateEllipse(box);
    case StandardSymbol::Rectangle:
        return CreateRectangle(box);
    case StandardSymbol::Diamond:
        return CreatePolygon(
            std::array<Point, 4>{{{centre.x, 0}, {size.cx, centre.y}, {centre.x, size.cy}, {0, centre.y}}}, true);
    case StandardSymbol::Star:
        return CreatePolygon(
            MakeStarPoints(kStarPoints, centre, size.cx / 2, RoundToCoordinate(size.cx * kNotchShare), kStarAngle),
            true);
    }
    // An unknown kind ends here, and SetStandardSymbol then fails before it has changed anything.
    return nullptr;
}

const CShapeLibEntry* FindCurrentShape(const CChart& chart) {
    ShapeSource* source = chart.GetCurrentShapeClass();
    return source ? &source->GetShapeDefinition() : nullptr;
}

CSymbol* FindShapeSymbol(const CChart& chart, std::string_view name) {
    for (const CDiagramObject& object : CObjectIterator{chart, IteratorKind::AllLayers}) {
        // The first shape with the name decides, even if it has no symbol. The result still
        // belongs to that shape, so AdoptSymbol copies it.
        if (object.AsShape() && object.GetName() == name)
            return object.GetSymbol();
    }
    return nullptr;
}

}  // namespace

std::vector<Point> MakeStarPoints(int count, Point centre, int outerRadius, std::optional<int> innerRadius,
                                  double startAngle) {
    constexpr double kFullCircle = 6.283186;
    std::vector<Point> points;
    for (int i = 0; i < count; ++i) {
        // Dividing by one less than the count makes the last point meet the first: 11 points are
        // 36 degrees apart. An odd count is needed for both to lie on the outer radius. The lower
        // limit of 1 avoids a division by zero for a single point.
        const double angle = startAngle + i * (kFullCircle / std::max(count - 1, 1));
        const int radius = i % 2 == 0 ? outerRadius : innerRadius.value_or(outerRadius);
        points.push_back(centre +
                         Point{static_cast<int>(std::cos(angle) * radius), static_cast<int>(std::sin(angle) * radius)});
    }
    return points;
}

CSymbol* CEntity::GetSymbol() const {
    return m_symbol.Get();
}

// Takes the symbol over without a copy and ignores null. The standard flag, kind and name are left
// to the caller.
void CEntity::SetSymbol(Ref<CSymbol> symbol) {
    if (!symbol)
        return;
    m_symbol = std::move(symbol);
    NoteChange(EntityChange::Symbol);
    Invalidate();
}

bool CEntity::SetStandardSymbol(StandardSymbol kind) {
    Ref<CSymbol> symbol = CreateStandardSymbol(kind, m_size);
    if (!symbol)
        return false;
    SetSymbol(std::move(symbol));
    m_isStandardSymbol = 1;
    m_standardKind = kind;
    // The colours can only follow SetSymbol, since FormatSymbol works on the symbol that the
    // entity has at that moment.
    SetBorderColor(kBlack, LineStyle::Solid, 0);
    SetFillColor(kStandardFill, kBlack, FillKind::Solid);
    return true;
}

// On failure the entity keeps its look. The copy is what lets it be recoloured without touching
// the source.
bool CEntity::AdoptSymbol(const CSymbol* symbol, std::string name) {
    if (!symbol)
        return false;
    SetSymbol(symbol->Duplicate());
    m_isStandardSymbol = 0;
    m_symbolName = std::move(name);
    return true;
}

bool CEntity::SetSymbolByName(std::optional<std::string_view> name, bool fromChart) {
    if (!GetChart())
        return false;
    if (name && fromChart)
        return AdoptSymbol(FindShapeSymbol(*GetChart(), *name), std::string{*name});
    // Without a name, fromChart makes no difference. The name kept for the entity is that of the
    // shape class, not the path that was asked for.
    const CShapeLibEntry* entry =
        name ? Port<PalettePort>::Get().FindPaletteShape(*name) : FindCurrentShape(*GetChart());
    return entry && AdoptSymbol(entry->GetShapeClass().GetSymbol(), entry->GetShapeClass().GetName());
}

bool CEntity::SetSymbolFromObject(const CEntity& other) {
    return AdoptSymbol(other.GetSymbol(), other.m_symbolName);
}

COLORREF CEntity::GetFillColor() const {
    return m_symbol ? m_symbol->GetAttributes().GetAttribute(Attribute::FillColor, kBlack) : kBlack;
}

COLORREF CEntity::GetBorderColor() const {
    return m_symbol ? m_symbol->GetAttributes().GetAttribute(Attribute::LineColor, kBlack) : kBlack;
}

void CEntity::SetFillColor(COLORREF color, std::optional<COLORREF> secondColor, std::optional<FillKind> kind) {
    CAttributeSet attributes{{Attribute::FillColor, color}};
    if (secondColor)
        attributes.SetAttribute(Attribute::SecondColor, *secondColor);
    if (kind)
        attributes.SetAttribute(Attribute::FillKind, *kind);
    FormatSymbol(attributes);
}

void CEntity::SetBorderColor(COLORREF color, std::optional<LineStyle> style, std::optional<int> width) {
    CAttributeSet attributes{{Attribute::LineColor, color}};
    if (style)
        attributes.SetAttribute(Attribute::LineStyle, *style);
    if (width)
        attributes.SetAttribute(Attribute::LineWidth, *width);
    FormatSymbol(attributes);
}

void CEntity::FormatSymbol(const CAttributeSet& attributes) {
    if (!m_symbol)
        return;
    m_symbol->SetAttributes(attributes);
    NoteChange(EntityChange::Symbol);
    Invalidate();
}

EntitySize CEntity::GetSize() const {
    const auto found = std::ranges::find(kSides, m_size.cx, &std::pair<EntitySize, int>::second);
    return found == kSides.end() ? EntitySize::Other : found->first;
}

void CEntity::SetSize(EntitySize size) {
    const auto found = std::ranges::find(kSides, size, &std::pair<EntitySize, int>::first);
    // Other has no side length of its own and becomes Medium, which is in the table, so the call
    // repeats just once.
    if (found == kSides.end())
        return SetSize(EntitySize::Medium);
    m_size = {found->second, found->second};
    NoteChange(EntityChange::Symbol);
    Relayout();
}

EntityLook CEntity::GetLook() const {
    // The copy keeps later colour changes, which are made in place, out of the stored look.
    return {GetName(), m_symbol ? m_symbol->Duplicate() : nullptr, m_isStandardSymbol, m_standardKind, m_symbolName,
            m_size};
}

void CEntity::SetLook(const EntityLook& look) {
    Invalidate();
    SetName(look.name);
    // Assigned directly because SetSymbol would ignore null, and a look without a symbol must be
    // restored as well. The size below likewise bypasses SetSize, which would turn an unlisted
    // width into medium.
    m_symbol = look.symbol ? look.symbol->Duplicate() : nullptr;
    m_isStandardSymbol = look.isStandardSymbol;
    m_standardKind = look.standardKind;
    m_symbolName = look.symbolName;
    m_size = look.size;
    NoteChange(EntityChange::Symbol);
    Relayout();
    // Relayout repaints only if the rectangle changes, so a look of the same size needs this call
    // to show.
    Invalidate();
}

}  // namespace ledgrove
