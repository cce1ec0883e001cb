// The paragraphs of a rich text with their bullets, indents, alignment and line spacing.
#pragma once

#include "core/text/model/char_table.h"
#include "core/text/model/text_flags.h"

#include <span>
#include <vector>

namespace ledgrove {

enum class SpacingUnit : std::uint16_t { Percent = 0, Points = 1 };

struct LineSpacing {
    std::uint16_t value = 100;
    SpacingUnit unit = SpacingUnit::Percent;

    /// The height of a line of a font that is `fontHeight` high, in logical units.
    int Apply(int fontHeight) const;

    bool operator==(const LineSpacing&) const = default;
};

/// The values between these also draw a bullet.
enum class BulletKind : std::uint8_t {
    None = 0,
    Bullet = 1,
    Continuation = 255,  ///< Indented like a bulleted paragraph, with no bullet drawn.
};

inline constexpr CharCode kDefaultBulletChar = 159;

struct CRTParagraph {
    TextRange range;  ///< With the paragraph end, if there is one.
    FormatIndex bulletFormat = 0;
    CharCode bulletChar = 0;
    std::uint16_t level = 0;
    LineSpacing spacing;
    HorizontalAlignment alignment = HorizontalAlignment::AsText;
    BulletKind bulletKind = BulletKind::None;

    /// True for a continuation paragraph too.
    bool HasBullet() const { return bulletKind != BulletKind::None; }
    bool DrawsBullet() const { return HasBullet() && bulletKind != BulletKind::Continuation; }
    bool IsPlain() const {
        return alignment == HorizontalAlignment::AsText && !HasBullet() && spacing == LineSpacing{};
    }

    CRTParagraph WithoutBullet() const { return {.range = range, .spacing = spacing}; }

    /// Takes everything but the range.
    void TakeSettings(const CRTParagraph& other);

    bool operator==(const CRTParagraph&) const = default;
};

/// One record for each paragraph that has characters, and a trailing one for the paragraph that would follow them.
class CRTParagraphArray {
public:
    int GetCount() const { return static_cast<int>(m_paragraphs.size()); }
    /// The number of records before the trailing one.
    int GetCountWithChars() const { return GetCount() - 1; }
    std::span<const CRTParagraph> GetAll() const { return m_paragraphs; }

    const CRTParagraph& operator[](int index) const { return m_paragraphs[static_cast<std::size_t>(index)]; }
    CRTParagraph& operator[](int index) { return m_paragraphs[static_cast<std::size_t>(index)]; }
    /// Null out of range.
    const CRTParagraph* GetAt(int index) const { return index >= 0 && index < GetCount() ? &(*this)[index] : nullptr; }

    /// Makes the number of records and their ranges match the characters. Settings stay with their index.
    void Rebuild(const CRTCharTable& chars);

    /// Adds plain records that have the line spacing of the one before them.
    void InsertAfter(int index, int count);
    void RemoveAfter(int index, int count);

    bool operator==(const CRTParagraphArray&) const = default;

private:
    std::vector<CRTParagraph> m_paragraphs{CRTParagraph{}};
};

}  // namespace ledgrove
