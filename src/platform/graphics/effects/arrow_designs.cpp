// Builds the arrowheads, each a row of one to three marks.
#include "platform/graphics/effects/arrow_designs.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>

#include "platform/graphics/attributes/attribute_set.h"

namespace ledgrove {
namespace {

using Points = std::vector<PointF>;

/// An outline, and how far along the line it reaches.
struct Shape {
    Points points;
    // Where the line or the next mark begins, which need not be the farthest x: the barbed head's
    // points reach 1.2, but it ends at 0.8, in the notch between its barbs.
    double length;
};

ArrowDesign Filled(const Shape& shape) {
    return {{{{shape.points, true}, ArrowPaint::Filled}}, shape.length};
}

ArrowDesign Hollow(const Shape& shape) {
    return {{{{shape.points, true}, ArrowPaint::Hollow}}, shape.length};
}

/// Strokes with the line running through them; toward the tip, since GDI leaves out the last pixel of a line.
ArrowDesign Strokes(double length, std::initializer_list<Points> strokes) {
    // The line itself stops `length` short of the tip, so this first stroke carries it on to the
    // origin. Without it the other strokes would stand apart from the line's end.
    ArrowDesign design{{{{{{length, 0}, {0, 0}}}, ArrowPaint::Stroked}}, length};
    for (const Points& stroke : strokes)
        design.parts.push_back({{stroke}, ArrowPaint::Stroked});
    return design;
}

/// `back` follows `front` along the line.
ArrowDesign operator+(ArrowDesign front, const ArrowDesign& back) {
    // The shift uses the length of `front` before it grows below, so that each mark starts where
    // the one before it ends. In gap + bar + bar the two bars stand at 0.45 and 0.8, and the whole
    // is 1.15 long.
    for (const ArrowPart& part : back.parts)
        front.parts.push_back({part.figure.Transformed(CXForm2D{}.Translate(front.length, 0)), part.paint});
    front.length += back.length;
    return front;
}

/// The angles are in half turns, from the direction in which the line leaves.
Points Arc(double centre, double radius, double from, double to) {
    constexpr int kSegments = 24;
    Points points;
    for (int i = 0; i <= kSegments; ++i) {
        const double angle = std::lerp(from, to, static_cast<double>(i) / kSegments) * std::numbers::pi;
        points.push_back({centre + radius * std::cos(angle), radius * std::sin(angle)});
    }
    return points;
}

// An entry's position is its style number less one, so inserting or moving one changes the look of
// the styles after it. A surplus entry does not compile, while a missing one leaves a design
// without parts at the end.
std::array<ArrowDesign, kLastArrowStyle> MakeDesigns() {
    const Shape triangle{{{0, 0}, {1, 0.38}, {1, -0.38}}, 1};
    const Shape broad{{{0, 0}, {0.7, 0.58}, {0.7, -0.58}}, 0.7};
    const Shape slim{{{0, 0}, {1.5, 0.28}, {1.5, -0.28}}, 1.5};
    const Shape barbed{{{0, 0}, {1.2, 0.48}, {0.8, 0}, {1.2, -0.48}}, 0.8};
    const Shape kite{{{0, 0}, {0.95, 0.42}, {1.25, 0}, {0.95, -0.42}}, 1.25};
    const Shape leftHalf{{{0, 0}, {1, 0.52}, {1, 0}}, 1};
    const Shape rightHalf{{{0, 0}, {1, -0.52}, {1, 0}}, 1};
    const Shape reversed{{{0, 0.42}, {0, -0.42}, {0.9, 0}}, 0.9};
    const Shape diamond{{{0, 0}, {0.7, 0.38}, {1.4, 0}, {0.7, -0.38}}, 1.4};
    const Shape square{{{0, 0.35}, {0.7, 0.35}, {0.7, -0.35}, {0, -0.35}}, 0.7};
    const Shape chevron{{{0, 0}, {0.5, 0.5}, {1, 0.5}, {0.5, 0}, {1, -0.5}, {0.5, -0.5}}, 0.5};
    // From -1 to 1 half turns the outline starts and ends at x = 0, so the circle touches the tip
    // and its length is its diameter.
    const Shape circle{Arc(0.38, 0.38, -1, 1), 0.76};
    // The half where the cosine is negative: x runs from 0.5 down to 0 and back, which puts the
    // round side at the tip and the flat side where the line begins.
    const Shape dome{Arc(0.5, 0.5, 0.5, 1.5), 0.5};

    // The arms reach back to 0.9 but the line takes over at 0.5, so in a row the next vee starts
    // between the arms of this one.
    const ArrowDesign vee = Strokes(0.5, {{{0.9, 0.42}, {0, 0}, {0.9, -0.42}}});
    const ArrowDesign bar = Strokes(0.35, {{{0, 0.5}, {0, -0.5}}});
    const ArrowDesign gap = Strokes(0.45, {});
    // The outer prongs spread toward the tip and meet at 0.9, where the line arrives.
    const ArrowDesign foot = Strokes(0.9, {{{0, 0.5}, {0.9, 0}, {0, -0.5}}});

    // Files before version 7 know the first fifteen.
    return {
        vee,
        Hollow(triangle),
        Filled(triangle),
        Filled(barbed),
        Hollow(barbed),
        Filled(broad),
        Filled(slim),
        Filled(triangle) + Filled(triangle),
        Filled(circle),
        Hollow(circle),
        Filled(square),
        Hollow(square),
        Filled(diamond),
        Hollow(diamond),
        bar,
        Hollow(broad),
        Hollow(slim),
        Filled(kite),
        Hollow(kite),
        Filled(leftHalf),
        Hollow(leftHalf),
        Filled(rightHalf),
        Hollow(rightHalf),
        Filled(reversed),
        Hollow(reversed),
        Filled(chevron),
        Hollow(chevron),
        Filled(dome),
        Hollow(dome),
        Strokes(0.5, {{{0.55, 0.62}, {0, 0}, {0.55, -0.62}}}),
        Strokes(0.5, {{{0, 0}, {0.9, 0.5}}}),
        Strokes(0.5, {{{0, 0}, {0.9, -0.5}}}),
        vee + vee,
        vee + vee + vee,
        Hollow(triangle) + Hollow(triangle),
        Filled(barbed) + Filled(barbed),
        Strokes(0.7, {{{0.25, 0.45}, {0.95, -0.45}}}),
        Strokes(0.7, {{{0.25, -0.45}, {0.95, 0.45}}}),
        Strokes(0.7, {{{0.2, 0.4}, {1, -0.4}}, {{0.2, -0.4}, {1, 0.4}}}),
        ArrowDesign{{{{Arc(0, 0.5, -0.5, 0.5)}, ArrowPaint::Stroked}}, 0.5},
        ArrowDesign{{{{{{0, 0.5}, {0.45, 0.5}, {0.45, -0.5}, {0, -0.5}}}, ArrowPaint::Stroked}}, 0.45},
        Strokes(0, {{{0, 0.5}, {0, -0.5}}}) + Filled(triangle),
        Strokes(0, {{{0, 0.5}, {0, -0.5}}}) + Hollow(triangle),
        Strokes(0, {{{0, 0.5}, {0, -0.5}}}) + vee,
        Filled(circle) + Filled(triangle),
        Hollow(circle) + Filled(triangle),
        Filled(triangle) + Hollow(circle),
        Filled(triangle) + Filled(diamond),
        Hollow(triangle) + gap + bar,
        // The cardinalities of entity-relationship diagrams.
        gap + bar,
        gap + bar + bar,
        gap + bar + Hollow(circle),
        foot,
        foot + bar,
        foot + Hollow(circle),
        foot + Filled(circle),
    };
}

}  // namespace

const ArrowDesign* FindArrowDesign(std::int32_t style) {
    // Built on the first call and kept until the program ends, so a caller may hold on to the
    // pointer, as CArrow does.
    static const auto designs = MakeDesigns();
    // The range is tested before the table is indexed. Style 1 is the entry at index 0.
    return style > kNoArrow && style <= kLastArrowStyle ? &designs[style - 1] : nullptr;
}

}  // namespace ledgrove
