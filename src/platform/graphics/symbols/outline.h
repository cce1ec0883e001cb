// The figures of a symbol as they lie on the page, before any rounding, and the mapping that puts them there.
#pragma once

#include <optional>
#include <vector>

#include "platform/graphics/geometry/geometry.h"
#include "platform/graphics/geometry/xform.h"
#include "platform/graphics/symbols/form_fit.h"

namespace ledgrove {

using PointsF = std::vector<PointF>;

/// From a symbol's native coordinates to the page: `inner`, then the warp, then `outer`.
struct SymbolMapping {
    CXForm2D inner;
    const CFormFit* warp = nullptr;  ///< `inner` then leads to the unit square
    CXForm2D outer;

    PointF Map(PointF point) const;
    /// The mapping without its warp.
    CXForm2D GetAffine() const { return warp ? inner.Then(outer) : inner; }
    /// `first`, then this mapping.
    SymbolMapping After(const CXForm2D& first) const { return {first.Then(inner), warp, outer}; }
};

class Outline {
public:
    struct Figure {
        /// Vertices, or for a curve 1 + 3n Bezier points. A closed polygon does not repeat its first vertex.
        PointsF points;
        bool curved = false;
        bool closed = false;

        /// A polyline that strays from the transformed figure by less than `tolerance`.
        PointsF Flatten(const CXForm2D& transform = {}, double tolerance = 1) const;
    };

    void Add(Figure figure, const SymbolMapping& mapping);

    const std::vector<Figure>& GetFigures() const { return m_figures; }
    std::optional<Rect> GetBounds() const;
    CPolyGeometry ToGeometry() const;

    /// By the even-odd rule over the closed figures.
    bool Encloses(PointF point) const;
    bool IsNear(PointF point, double tolerance) const;
    /// Calls `visit(from, to)` for each straight piece of the flattened figures.
    void ForEachSegment(auto&& visit, bool closedOnly = false) const {
        for (const Figure& figure : m_figures) {
            if (closedOnly && !figure.closed)
                continue;
            const PointsF points = figure.Flatten();
            for (std::size_t i = 1; i < points.size(); ++i)
                visit(points[i - 1], points[i]);
            if (figure.closed)
                visit(points.back(), points.front());
        }
    }

private:
    std::vector<Figure> m_figures;
};

/// Appends the spans of an arc of the unit circle, and its start when `bezier` is empty. Angles are radians, clockwise.
void AppendUnitArc(PointsF& bezier, double start, double sweep);

}  // namespace ledgrove
