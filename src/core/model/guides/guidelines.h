// The horizontal and vertical guidelines of a chart, to which moved objects snap.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

class CArchive;
class CArchiveEx;
class CDrawInfo;

/// A horizontal guideline is given by its y, a vertical one by its x.
enum class GuidelineKind { Horizontal = 1, Vertical = 2 };

struct GuidelineHit {
    GuidelineKind kind;
    int index;

    bool operator==(const GuidelineHit&) const = default;
};

/// Where something lies after snapping, and to which kinds of guideline it snapped.
template <class T>
struct Snapped {
    T value;
    bool toHorizontal = false;
    bool toVertical = false;

    bool operator==(const Snapped&) const = default;
};

class CGuidelines {
public:
    /// A guideline attracts what is nearer than this.
    static constexpr int kSnapDistance = kUnitsPerInch / 8;

    std::span<const std::int32_t> GetAll(GuidelineKind kind) const;
    int GetCount(GuidelineKind kind) const { return static_cast<int>(GetAll(kind).size()); }
    int GetAt(GuidelineKind kind, int index) const { return GetAll(kind)[index]; }
    /// An index out of range changes nothing.
    void SetAt(GuidelineKind kind, int index, int value);
    void RemoveAt(GuidelineKind kind, int index);
    /// Appends the value unless it is there, and answers its index.
    int Add(GuidelineKind kind, int value);
    void RemoveAll();

    /// Draws in exclusive-or mode, so drawing twice removes the lines.
    void Draw(CDrawInfo& info) const;
    Snapped<Rect> SnapRect(const Rect& rect) const;
    Snapped<Point> SnapPoint(Point point) const;
    std::optional<GuidelineHit> HitTest(Point point) const;

    void Write(CArchive& ar) const;
    /// Reads whichever form the next bytes show. The older forms append.
    void Read(CArchiveEx& ar);
    /// The form of versions 5 to 7.
    void WriteOld(CArchiveEx& ar) const;
    void ReadRecords(CArchiveEx& ar);
    /// The form of versions 2 to 4.
    void WriteOld3(CArchive& ar) const;
    void ReadOld2(CArchive& ar);

    bool operator==(const CGuidelines&) const = default;

private:
    std::vector<std::int32_t>& ListOf(GuidelineKind kind);

    std::vector<std::int32_t> m_horizontal;
    std::vector<std::int32_t> m_vertical;
};

}  // namespace ledgrove
