// The format of a figure as numbered 32-bit values, each of them absent, set or ambiguous.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <type_traits>

#include "platform/graphics/attributes/color.h"

namespace ledgrove {

class CArchive;

enum class Attribute : std::int32_t {
    FillColor = 0,
    SecondColor = 1,  ///< a pattern's background, a gradient's far end
    Gradient = 2,     ///< GRADIENTDATA::ToAttr
    Pattern = 3,      ///< below kPatternCount; for a hatch, GDI's hatch style
    FillKind = 4,
    LineColor = 5,
    LineStyle = 6,
    LineWidth = 7,         ///< logical units; 0 is a hairline
    SourceArrowStyle = 8,  ///< kNoArrow to kLastArrowStyle
    SourceArrowSize = 9,   ///< 0 to kLargestArrowSize, or kArrowSizeFollowsPen
    SourceArrowColor = 10,
    DestArrowStyle = 11,
    DestArrowSize = 12,
    DestArrowColor = 13,
    SegmentArrows = 14,  ///< arrowheads on every segment
    ShadowKind = 15,     ///< kNoShadow to kLastShadowKind
    ShadowOffset = 16,   ///< a step, 1 to 5
    ShadowColor = 17,
    ThreeDKind = 18,   ///< kNo3D to kLast3DKind
    ThreeDDepth = 19,  ///< a step, 1 to 5
    FilledLine = 20,
    FilledLineWidth = 21,  ///< of the filled line's border, in logical units
    FilledLineStyle = 22,
    CrossoverStyle = 23,
    CrossoverSize = 24,
    NumberShown = 25,
    OffPage = 26,
    CornerRadius = 27,
};
inline constexpr std::size_t kAttributeCount = 28;

enum class FillKind : std::int32_t { None = 1, Solid = 2, Hatch = 3, Pattern = 4, Gradient = 5 };

/// Null is GDI's number for None; neither draws a line.
enum class LineStyle : std::int32_t { None = -2, Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4, Null = 5 };

inline constexpr std::int32_t kPatternCount = 34;
inline constexpr std::int32_t kNoArrow = 0;
inline constexpr std::int32_t kFilledArrow = 3;
inline constexpr std::int32_t kLastArrowStyle = 56;
inline constexpr std::int32_t kArrowSizeFollowsPen = -2;
inline constexpr std::int32_t kDefaultArrowSize = 1;
inline constexpr std::int32_t kLargestArrowSize = 4;
inline constexpr std::int32_t kNoShadow = 0;
inline constexpr std::int32_t kLastShadowKind = 20;
inline constexpr std::int32_t kNo3D = -1;
inline constexpr std::int32_t kLast3DKind = 19;

/// What an attribute can hold: a number, a flag, a colour or an enumerator.
template <class T>
concept AttributeValue = (std::is_integral_v<T> || std::is_enum_v<T>)&&sizeof(T) <= sizeof(std::int32_t);

/// A number outside the enumeration is never a member, and setting it does nothing.
class CAttributeSet {
public:
    /// What an absent or ambiguous attribute reads as.
    static constexpr std::int32_t kAbsent = -1;

    struct Entry {
        template <AttributeValue T>
        constexpr Entry(Attribute attribute, T content) : id{attribute}, value{static_cast<std::int32_t>(content)} {}
        Attribute id;
        std::int32_t value;
    };

    CAttributeSet() = default;
    CAttributeSet(std::initializer_list<Entry> entries);

    friend bool operator==(const CAttributeSet&, const CAttributeSet&) = default;
    bool Equals(const CAttributeSet& other) const { return *this == other; }

    /// Set or ambiguous.
    bool IsMember(Attribute id) const { return (m_members & Bit(id)) != 0; }
    bool IsAmbiguous(Attribute id) const { return (m_ambiguous & Bit(id)) != 0; }
    bool IsEmpty() const { return m_members == 0; }
    /// True when nothing is ambiguous.
    bool IsPure() const { return m_ambiguous == 0; }

    /// The value, when the attribute is set and not ambiguous.
    std::optional<std::int32_t> Find(Attribute id) const {
        if ((m_members & ~m_ambiguous & Bit(id)) == 0)
            return std::nullopt;
        return m_values[static_cast<std::size_t>(id)];
    }
    std::int32_t GetAttribute(Attribute id) const { return Find(id).value_or(kAbsent); }
    /// The value in the type of `fallback`, which stands in for an absent or ambiguous one.
    template <AttributeValue T>
    T GetAttribute(Attribute id, T fallback) const {
        const auto value = Find(id);
        return value ? static_cast<T>(*value) : fallback;
    }

    template <AttributeValue T>
    void SetAttribute(Attribute id, T value) {
        Store(id, static_cast<std::int32_t>(value));
    }
    void RemoveAttribute(Attribute id);
    /// Removes `first` to `last`, both included.
    void RemoveAttributes(Attribute first, Attribute last);
    /// Makes one attribute what it is in `source`, be that absent or ambiguous.
    void TakeAttribute(const CAttributeSet& source, Attribute id);
    /// Removes everything.
    void Empty() { *this = {}; }

    /// Merges `other` in; attributes that the two hold with different values turn ambiguous.
    void PickUpFrom(const CAttributeSet& other);
    /// Removes the ambiguous attributes.
    void CleanOut();
    /// Writes the unambiguous attributes into `target` and leaves its others.
    void ApplyTo(CAttributeSet& target) const;

    void Write(CArchive& ar) const;
    static CAttributeSet Read(CArchive& ar);

private:
    static constexpr std::uint32_t Bit(Attribute id) {
        return static_cast<std::uint32_t>(id) < kAttributeCount ? 1u << static_cast<std::uint32_t>(id) : 0;
    }
    void Store(Attribute id, std::int32_t value);
    void MakeAmbiguous(Attribute id);

    std::array<std::int32_t, kAttributeCount> m_values{};  // 0 unless set, so that equal sets are equal memberwise
    std::uint32_t m_members = 0;
    std::uint32_t m_ambiguous = 0;
};

}  // namespace ledgrove
