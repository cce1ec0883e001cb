// Builds the symbol or the connector that an object record describes. It knows nothing of charts.
#pragma once

#include <map>
#include <optional>
#include <variant>

#include "core/lines/line_types.h"
#include "filters/qdw/import/coordinates.h"
#include "platform/graphics/attributes/bundles.h"
#include "platform/graphics/symbols/symbol.h"

namespace ledgrove::qdw {

/// The symbol lies on the page, but for its turn about the corner of its coordinate space.
struct Figure {
    Ref<CSymbol> symbol;
    int angle = 0;
};

struct Connector {
    CPtsArray points;
    RoutingStyle style = RoutingStyle::Direct;
    CAttributeSet attributes;
};

using Graphic = std::variant<std::monostate, Figure, Connector>;

class FigureBuilder {
public:
    FigureBuilder(RecordReader& records, Coordinates& coordinates) : m_records{records}, m_coordinates{coordinates} {}

    void DefineGradient(const GradientRecord& gradient) { m_gradients[gradient[GradientRecord::kNumber]] = gradient; }

    /// Reads the records that belong to the object. Nothing for a group, a text frame, and what is unknown or damaged.
    Graphic Build(const ObjectRecord& record);

private:
    Graphic BuildBare(const ObjectRecord& record);
    Graphic BuildArcObject(const ObjectRecord& record) const;
    Graphic BuildPolyObject(const ObjectRecord& record);
    Graphic BuildOpenCurveLine(const ObjectRecord& record);
    Graphic BuildStraightLine(const ObjectRecord& record) const;
    Graphic BuildBoxObject(const ObjectRecord& record) const;
    Graphic BuildBezierSegment(const ObjectRecord& record) const;
    Graphic BuildCompositeObject(const ObjectRecord& record);
    Graphic BuildBitmapObject(const ObjectRecord& record);

    std::optional<CPtsArray> ReadPoints(const ObjectRecord& record);
    CPtsArray MapToPage(CPtsArray points, const Space& space) const;

    void ApplyFill(CSymbol& symbol, const ObjectRecord& record) const;
    void ApplyPen(CSymbol& symbol, const ObjectRecord& record) const;
    /// The colour, style and width of the record's pen.
    CAttributeSet GetPenAttributes(const ObjectRecord& record) const;
    GRADIENTDATA FindGradient(std::uint8_t number) const;

    RecordReader& m_records;
    Coordinates& m_coordinates;
    std::map<std::uint8_t, GradientRecord> m_gradients;
    bool m_inComposite = false;  ///< Open curves are then figures, and boxes take their own rectangle.
};

/// The shadow or the 3-D sides.
CAttributeSet GetEffectAttributes(const EffectRecord& effect);

}  // namespace ledgrove::qdw
