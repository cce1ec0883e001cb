// The plain settings that a chart carries and saves: how its shapes are marked, its work time, its zigzag step.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/styles/font_style.h"
#include "platform/graphics/attributes/color.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

/// How a shape that carries links is marked.
enum class LinkMarking : std::uint8_t { Shadow = 0, IndicatorText = 1, Marker = 2 };

/// A text of at most three characters, stored as four bytes.
class IndicatorText {
public:
    using Stored = std::array<char, 4>;

    constexpr IndicatorText() = default;
    /// Takes the first three characters, and none past a zero byte.
    constexpr explicit IndicatorText(std::string_view text) {
        text.substr(0, text.find('\0')).copy(m_bytes.data(), m_bytes.size() - 1);
    }
    constexpr explicit IndicatorText(const Stored& bytes)
        : IndicatorText(std::string_view{bytes.data(), bytes.size()}) {}

    constexpr std::string_view GetText() const { return m_bytes.data(); }
    constexpr const Stored& GetStored() const { return m_bytes; }
    bool operator==(const IndicatorText&) const = default;

private:
    Stored m_bytes{};
};

/// How field values are shown at shapes; stored as one 16-bit word.
struct FieldDisplay {
    std::uint8_t placement = 4;
    bool namesHidden = false;
    bool opaque = false;

    static constexpr FieldDisplay FromWord(std::uint16_t word) {
        return {static_cast<std::uint8_t>(word & kPlacementMask), (word & kNamesHidden) != 0, (word & kOpaque) != 0};
    }
    constexpr std::uint16_t ToWord() const {
        return static_cast<std::uint16_t>((placement & kPlacementMask) | (namesHidden ? kNamesHidden : 0) |
                                          (opaque ? kOpaque : 0));
    }
    bool operator==(const FieldDisplay&) const = default;

private:
    static constexpr std::uint16_t kPlacementMask = 0x0F;
    static constexpr std::uint16_t kNamesHidden = 0x10;
    static constexpr std::uint16_t kOpaque = 0x20;
};

/// Values that only the older formats give a meaning; they are kept so that such a file can be written back.
struct LegacyChartSettings {
    std::int32_t valueA = 0;
    COLORREF colorA = kWindowTextColor;
    std::int32_t valueB = 0;
    COLORREF colorB = kWindowTextColor;

    bool operator==(const LegacyChartSettings&) const = default;
};

/// The dots that show where lines join or part.
enum class NodeStyle : std::int32_t { None = 0, Circle = 1, Square = 2, LargeSquare = 3 };

struct ChartSettings {
    NodeStyle nodeStyle = NodeStyle::None;
    /// The automatic colour stands for that of each line.
    COLORREF nodeColor = kWindowTextColor;
    std::array<std::int16_t, 3> numberPositions{135, 135, 135};
    LinkMarking linkMarking = LinkMarking::Shadow;
    IndicatorText linkIndicator;
    /// A shape that carries a note casts no indicator shadow; stored as a byte, nonzero when set. A new chart sets it.
    bool noNoteShadow = true;
    IndicatorText noteIndicator{"-N"};
    FieldDisplay fieldDisplay;
    std::uint8_t hoursPerDay = 8;
    std::uint8_t daysPerWeek = 5;
    bool guidelinesOn = true;
    /// The step of lightning-bolt lines.
    Size zigzagStep{kUnitsPerInch / 8, kUnitsPerInch / 8};
    /// The font of the field values shown at shapes; what it leaves unset is the shape numbers' font.
    FontStyleFields fieldFont;
    LegacyChartSettings legacy;

    bool ShowsNodes() const { return nodeStyle != NodeStyle::None; }
    bool operator==(const ChartSettings&) const = default;
};

}  // namespace ledgrove
