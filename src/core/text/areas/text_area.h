// One text area of an object: the side at which it is docked, its size, its margin and its background.
#pragma once

#include "platform/graphics/attributes/attribute_set.h"
#include "platform/graphics/geometry/primitives.h"

#include <cstdint>

namespace ledgrove {

class CArchive;

enum class TextAreaSide : std::int32_t { Main = -1, Left = 0, Top = 1, Right = 2, Bottom = 3 };

/// What insets and area sizes are measured in: logical units, or thousandths of the owner's frame.
enum class LayoutMode : std::int32_t { Absolute = 0, Relative = 1 };

inline constexpr int kWholeFrame = 1000;  ///< In thousandths.

/// Keeps an inset, a size or a margin from a file small enough to compute with.
constexpr int LimitAreaLength(int length) {
    constexpr int kLargest = 1 << 24;
    return std::clamp(length, -kLargest, kLargest);
}

/// 11/320 inch, rounded.
inline constexpr int kDefaultTextMargin = (11 * kUnitsPerInch + 160) / 320;

class CTextArea {
public:
    explicit CTextArea(TextAreaSide side = TextAreaSide::Main);

    TextAreaSide GetSide() const { return m_side; }
    /// Whether the area stands beside the others, so that its size is a width.
    bool IsBeside() const { return m_side == TextAreaSide::Left || m_side == TextAreaSide::Right; }
    /// Whether it stands above or below them, so that its size is a height.
    bool IsStacked() const { return m_side == TextAreaSide::Top || m_side == TextAreaSide::Bottom; }

    /// Only says how the size is to be read; CTextAreas::SetAreaSizeMode converts it.
    LayoutMode GetSizeMode() const { return m_sizeMode; }
    void SetSizeMode(LayoutMode mode) { m_sizeMode = mode; }

    /// The extent of a docked area across its side.
    int GetSize() const { return m_size; }
    int GetMinimumSize() const { return m_minimumSize; }
    /// The first value that an area is given stays its minimum. Answers the size taken.
    int SetNeededSize(int size);
    /// Takes both values as they are.
    void SetSize(int size, int minimumSize);

    /// The gap between the area's edges and its text.
    int GetMargin() const { return m_margin; }
    void SetMargin(int margin);

    const CAttributeSet& GetAttributes() const { return m_attributes; }
    void SetAttributes(const CAttributeSet& attributes) { m_attributes = attributes; }
    /// Whether there is a fill or a border to paint.
    bool HasBackground() const;

    /// Compares neither the size mode nor the minimum size.
    bool IsEqual(const CTextArea& other) const;

    void Write(CArchive& ar) const;
    void Read(CArchive& ar);

private:
    TextAreaSide m_side;
    LayoutMode m_sizeMode = LayoutMode::Absolute;
    int m_size = 0;
    int m_minimumSize = 0;
    int m_margin = kDefaultTextMargin;
    CAttributeSet m_attributes;
};

}  // namespace ledgrove
