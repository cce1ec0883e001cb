// The usual bullets as outlines.
#include "core/text/layout/bullet_figures.h"

#include "platform/graphics/geometry/position.h"

namespace ledgrove {
namespace {

/// Codes of the symbol font.
enum class BulletChar : CharCode { Diamond = 0x77, Square = 0xA7, Arrow = 0xD8, Cross = 0xFB, Check = 0xFC };

// In font heights: to the right of the line's start and, as y runs downward, above the baseline.
constexpr PointF kCenter{0.3, -0.33};

/// About the centre, in hundredths of the font's height.
std::vector<PointF> GetOutline(BulletChar bullet) {
    switch (bullet) {
    case BulletChar::Diamond:
        return {{0, -22}, {18, 0}, {0, 22}, {-18, 0}};
    case BulletChar::Square:
        return {{-15, -15}, {15, -15}, {15, 15}, {-15, 15}};
    case BulletChar::Arrow:
        return {{-25, -30}, {33, 0}, {-25, 30}, {-8, 0}};
    case BulletChar::Cross:
        return {{-26, -17}, {-17, -26}, {0, -9}, {17, -26}, {26, -17}, {9, 0},
                {26, 17},   {17, 26},   {0, 9},  {-17, 26}, {-26, 17}, {-9, 0}};
    case BulletChar::Check:
        return {{-29, 4}, {-19, -4}, {-9, 12}, {25, -35}, {34, -28}, {-9, 33}};
    }
    // Codes without a case of their own leave the switch and arrive here. The dot is a polygon of
    // 24 corners, since the result can hold only straight edges.
    constexpr int kDotCorners = 24;
    constexpr double kDotRadius = 16;
    std::vector<PointF> dot;
    for (int angle = 0; angle < kFullTurn; angle += kFullTurn / kDotCorners) {
        dot.push_back(CPosition2D::Direction(angle) * kDotRadius);
    }
    return dot;
}

}  // namespace

std::vector<PointF> GetBulletFigure(CharCode bulletChar) {
    std::vector<PointF> figure = GetOutline(static_cast<BulletChar>(bulletChar));
    for (PointF& point : figure) {
        // Hundredths become font heights about the centre: the diamond's top corner {0, -22} ends
        // at {0.3, -0.55}.
        point = kCenter + point * 0.01;
    }
    return figure;
}

}  // namespace ledgrove
