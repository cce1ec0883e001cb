// Points, sizes and rectangles. Unless a name says otherwise they are in logical units, with y growing downward.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/base/io/bytes.h"
#include "platform/base/system/win32.h"

namespace ledgrove {

constexpr int kUnitsPerInch = 1440;
/// The unit of the older formats, in which some records of the current one are still stored.
constexpr int kOldUnitsPerInch = 320;

/// The nearest value that a coordinate can hold.
constexpr int Saturate(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

/// Sums and differences of coordinates saturate, so that numbers from a damaged file cannot overflow them.
constexpr int SaturatedSum(int a, int b) {
    return Saturate(std::int64_t{a} + b);
}
constexpr int SaturatedDifference(int a, int b) {
    return Saturate(std::int64_t{a} - b);
}

struct Size {
    int cx = 0;
    int cy = 0;

    friend constexpr bool operator==(Size, Size) = default;
};

/// A place, or the offset from one place to another.
struct Point {
    int x = 0;
    int y = 0;

    constexpr Point& operator+=(Point offset) { return *this = *this + offset; }
    constexpr Point& operator-=(Point offset) { return *this = *this - offset; }
    friend constexpr Point operator+(Point a, Point b) { return {SaturatedSum(a.x, b.x), SaturatedSum(a.y, b.y)}; }
    friend constexpr Point operator-(Point a, Point b) {
        return {SaturatedDifference(a.x, b.x), SaturatedDifference(a.y, b.y)};
    }
    friend constexpr Point operator-(Point a) { return Point{} - a; }
    friend constexpr bool operator==(Point, Point) = default;
};

/// As in GDI, the right and bottom edges lie outside.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    static constexpr Rect FromSize(Point topLeft, Size size) {
        return {topLeft.x, topLeft.y, SaturatedSum(topLeft.x, size.cx), SaturatedSum(topLeft.y, size.cy)};
    }
    /// Normalized, whichever corners are given.
    static constexpr Rect FromCorners(Point a, Point b) { return Rect{a.x, a.y, b.x, b.y}.Normalized(); }

    constexpr int Width() const { return SaturatedDifference(right, left); }
    constexpr int Height() const { return SaturatedDifference(bottom, top); }
    constexpr Size GetSize() const { return {Width(), Height()}; }
    constexpr Point TopLeft() const { return {left, top}; }
    constexpr Point BottomRight() const { return {right, bottom}; }
    constexpr Point Center() const {
        return {static_cast<int>((std::int64_t{left} + right) / 2), static_cast<int>((std::int64_t{top} + bottom) / 2)};
    }

    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
    constexpr bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    /// Edges included.
    constexpr bool Contains(const Rect& r) const {
        return r.left >= left && r.right <= right && r.top >= top && r.bottom <= bottom;
    }
    /// Whether the two have an area in common.
    constexpr bool Intersects(const Rect& r) const { return !Intersection(r).IsEmpty(); }
    /// Whether the two meet, if only along an edge. Rectangles without area take part.
    constexpr bool Touches(const Rect& r) const {
        return left <= r.right && r.left <= right && top <= r.bottom && r.top <= bottom;
    }

    [[nodiscard]] constexpr Rect Normalized() const {
        return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    }
    [[nodiscard]] constexpr Rect Translated(Point by) const {
        return {SaturatedSum(left, by.x), SaturatedSum(top, by.y), SaturatedSum(right, by.x),
                SaturatedSum(bottom, by.y)};
    }
    [[nodiscard]] constexpr Rect Inflated(int dx, int dy) const {
        return {SaturatedDifference(left, dx), SaturatedDifference(top, dy), SaturatedSum(right, dx),
                SaturatedSum(bottom, dy)};
    }
    [[nodiscard]] constexpr Rect Inflated(int by) const { return Inflated(by, by); }

    /// All zero when the two have no area in common.
    [[nodiscard]] constexpr Rect Intersection(const Rect& r) const {
        const Rect common{std::max(left, r.left), std::max(top, r.top), std::min(right, r.right),
                          std::min(bottom, r.bottom)};
        return common.IsEmpty() ? Rect{} : common;
    }
    /// The smallest rectangle around both, empty or not.
    [[nodiscard]] constexpr Rect Hull(const Rect& r) const {
        return {std::min(left, r.left), std::min(top, r.top), std::max(right, r.right), std::max(bottom, r.bottom)};
    }
    /// As UnionRect: empty rectangles do not count.
    [[nodiscard]] constexpr Rect Union(const Rect& r) const {
        if (IsEmpty())
            return r.IsEmpty() ? Rect{} : r;
        return r.IsEmpty() ? *this : Hull(r);
    }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

/// Nothing is placed outside these 100 by 100 inches.
constexpr Rect kDrawingBounds{0, 0, 100 * kUnitsPerInch, 100 * kUnitsPerInch};

constexpr POINT ToWin32(Point p) {
    return {p.x, p.y};
}
constexpr SIZE ToWin32(Size s) {
    return {s.cx, s.cy};
}
constexpr RECT ToWin32(const Rect& r) {
    return {r.left, r.top, r.right, r.bottom};
}
constexpr Point FromWin32(POINT p) {
    return {p.x, p.y};
}
constexpr Size FromWin32(SIZE s) {
    return {s.cx, s.cy};
}
constexpr Rect FromWin32(const RECT& r) {
    return {r.left, r.top, r.right, r.bottom};
}

// The stored forms: the members in order, 32 bits each.

inline Point ReadPoint(ByteSource& in) {
    return {in.Read<std::int32_t>(), in.Read<std::int32_t>()};
}
inline Size ReadSize(ByteSource& in) {
    return {in.Read<std::int32_t>(), in.Read<std::int32_t>()};
}
inline Rect ReadRect(ByteSource& in) {
    return {in.Read<std::int32_t>(), in.Read<std::int32_t>(), in.Read<std::int32_t>(), in.Read<std::int32_t>()};
}

inline void WritePoint(ByteSink& out, Point p) {
    out.Write<std::int32_t>(p.x);
    out.Write<std::int32_t>(p.y);
}
inline void WriteSize(ByteSink& out, Size s) {
    WritePoint(out, {s.cx, s.cy});
}
inline void WriteRect(ByteSink& out, const Rect& r) {
    WritePoint(out, r.TopLeft());
    WritePoint(out, r.BottomRight());
}

}  // namespace ledgrove
