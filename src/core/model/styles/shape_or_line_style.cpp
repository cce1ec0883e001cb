// A named attribute set that formats shapes or lines.
#include "core/model/styles/shape_or_line_style.h"

#include "core/lines/legacy_sizes.h"
#include "platform/base/io/record_archive.h"
#include "platform/graphics/attributes/gradient_table.h"
#include "resources/chart_ids.h"

#include <algorithm>
#include <span>

namespace ledgrove {

namespace {

using enum Attribute;

// Converts a style's attribute set to and from the stored bodies, and trims it to what a shape or
// a line uses. The two older formats are a name followed by bare 32-bit values, so a value's place
// alone tells which attribute it is, and a reader must go through the same places in the same
// order as its writer. The runs below fix that order, and WriteRun and ReadRun change units on the
// way. Reordering or extending a run therefore changes each stored body that uses it.
constexpr std::array kLineOnly{SourceArrowStyle, SourceArrowSize, SourceArrowColor, DestArrowStyle,  DestArrowSize,
                               DestArrowColor,   SegmentArrows,   FilledLine,       FilledLineWidth, FilledLineStyle,
                               CrossoverStyle,   CrossoverSize,   OffPage,          CornerRadius};
// FilledLine itself is not in this list, so a style that switches the filled line off still says
// so after StripUnusedLineAttributes.
constexpr std::array kFilledLineOnly{FillColor,       SecondColor,     Gradient,    Pattern,    Attribute::FillKind,
                                     ShadowKind,      ShadowOffset,    ShadowColor, ThreeDKind, ThreeDDepth,
                                     FilledLineWidth, FilledLineStyle, NumberShown};

// The runs of values that the older bodies have in common.
constexpr std::array kPenRun{LineColor, Attribute::LineStyle, LineWidth};
constexpr std::array kEndsRun{DestArrowColor,   DestArrowStyle,  DestArrowSize,  SourceArrowColor,
                              SourceArrowStyle, SourceArrowSize, CrossoverStyle, CrossoverSize};
constexpr std::array kShadowRun{SecondColor, ShadowColor, ShadowKind, ShadowOffset};
constexpr std::array kVersion7FillRun{FillColor, Attribute::FillKind};
constexpr std::array kVersion7EffectRun{ThreeDKind, ThreeDDepth, FilledLineWidth, FilledLineStyle, FilledLine};
constexpr int kVersion7LeadingZeros = 3;

constexpr int kLastVersion6Arrow = 15;
constexpr int kPlainArrow = 1;

// Version 6 has one code for the fill kind and the pattern.
constexpr int kHollowCode = 0;
constexpr int kSolidCode = 1;
// Pattern 30 has code 2 to itself; the other patterns are stored as their number plus 3, so 0
// becomes 3 and 31 becomes 34.
constexpr int kMovedPatternCode = 2;
constexpr int kFirstPatternCode = 3;
constexpr int kMovedPattern = 30;

// An absent value passes through unscaled, so that it is still recognisable as absent in the
// stored body.
std::int32_t ToOlderUnits(Attribute id, std::int32_t value) {
    if (value == CAttributeSet::kAbsent) {
        return value;
    }
    switch (id) {
    case LineWidth:
        return PenWidthToOld(value);
    case ShadowOffset:
        return StemWidthFromIndex(value);
    case ThreeDDepth:
        // The product is formed in 64 bits because a large depth could overflow a signed 32-bit
        // multiplication, which is undefined; the cast then narrows it.
        return static_cast<std::int32_t>(static_cast<std::int64_t>(value) * kOldDepthStep);
    default:
        return value;
    }
}

std::int32_t FromOlderUnits(Attribute id, std::int32_t value) {
    switch (id) {
    case LineWidth:
        return PenWidthFromOld(value);
    case ShadowOffset:
        return StemWidthToIndex(value);
    case ThreeDDepth:
        return ScaleDownBy40(value);
    default:
        return value;
    }
}

void WriteRun(CArchive& ar, const CAttributeSet& attributes, std::span<const Attribute> run) {
    for (const Attribute id : run) {
        ar.Write<std::int32_t>(ToOlderUnits(id, attributes.GetAttribute(id)));
    }
}

void ReadRun(CArchive& ar, CAttributeSet& attributes, std::span<const Attribute> run) {
    for (const Attribute id : run) {
        attributes.SetAttribute(id, FromOlderUnits(id, ar.Read<std::int32_t>()));
    }
}

void WriteZeros(CArchive& ar, int count) {
    for (int i = 0; i < count; ++i) {
        ar.Write<std::int32_t>(0);
    }
}

void SkipValues(CArchive& ar, int count) {
    for (int i = 0; i < count; ++i) {
        static_cast<void>(ar.Read<std::int32_t>());
    }
}

// The type needs its namespace here, because the enumerator of the same name, brought in from
// Attribute, hides it.
ledgrove::FillKind GetFillKind(const CAttributeSet& attributes) {
    return ledgrove::FillKind{attributes.GetAttribute(Attribute::FillKind)};
}

std::int32_t GetOlderFillCode(const CAttributeSet& attributes) {
    using Kind = ledgrove::FillKind;
    const Kind kind = GetFillKind(attributes);
    // Version 6 has no code for a gradient, so it is stored as solid and comes back as a solid
    // fill.
    if (kind == Kind::Solid || kind == Kind::Gradient) {
        return kSolidCode;
    }
    if (kind == Kind::None) {
        return kHollowCode;
    }
    // The clamp keeps an out-of-range pattern from yielding a code outside the pattern range: one
    // below 0 is stored as pattern 0, code 3.
    const int pattern = std::clamp(attributes.GetAttribute(Pattern), 0, kPatternCount - 1);
    return pattern == kMovedPattern ? kMovedPatternCode : pattern + kFirstPatternCode;
}

void SetOlderFillCode(CAttributeSet& attributes, std::int32_t code) {
    using Kind = ledgrove::FillKind;
    // Only the kind is set for codes 0 and 1; a pattern that the set already holds stays. Code 2
    // gives pattern 30, and code 34 gives 34 - 3 = 31.
    if (code == kSolidCode || code == kHollowCode) {
        attributes.SetAttribute(Attribute::FillKind, code == kSolidCode ? Kind::Solid : Kind::None);
    } else {
        attributes.SetAttribute(Attribute::FillKind, Kind::Pattern);
        attributes.SetAttribute(Pattern,
                                code == kMovedPatternCode ? kMovedPattern : std::max(code, 0) - kFirstPatternCode);
    }
}

}  // namespace

// The kind is judged from the attributes held at this moment, so strip or fill the set before
// numbering the name.
void CShapeOrLineStyle::SetNumberedName(int number) {
    SetNameFromResource(IsShapeStyle() ? IDS_SHAPE_STYLE_NAME : IDS_LINE_STYLE_NAME, number);
}

std::unique_ptr<CStyle> CShapeOrLineStyle::Clone() const {
    return std::make_unique<CShapeOrLineStyle>(*this);
}

bool CShapeOrLineStyle::Equals(const CStyle& other) const {
    // A style of another class gives null here and so compares as different.
    const auto* const style = dynamic_cast<const CShapeOrLineStyle*>(&other);
    return style && style->m_attributes == m_attributes;
}

// One line attribute is enough to make it a line style, whatever its value; an empty set counts as
// a shape style.
bool CShapeOrLineStyle::IsShapeStyle() const {
    return std::ranges::none_of(kLineOnly, [&](Attribute id) { return m_attributes.IsMember(id); });
}

void CShapeOrLineStyle::StripForLineStyle() {
    for (const Attribute id : kLineOnly) {
        m_attributes.RemoveAttribute(id);
    }
}

void CShapeOrLineStyle::StripUnusedLineAttributes() {
    // A missing FilledLine counts as off, so the fill attributes go then too.
    if (!m_attributes.GetAttribute(FilledLine, false)) {
        for (const Attribute id : kFilledLineOnly) {
            m_attributes.RemoveAttribute(id);
        }
    }
}

void CShapeOrLineStyle::Write(CArchiveEx& ar) const {
    WriteName(ar);
    m_attributes.Write(ar);
}

void CShapeOrLineStyle::Read(CArchiveEx& ar) {
    ReadName(ar);
    // Replaces the whole set, unlike the older readers, which write into the one that is there.
    m_attributes = CAttributeSet::Read(ar);
}

// The body is the name and 31 values; the zeros hold places that ReadV7 skips, so their number
// must match there.
void CShapeOrLineStyle::WriteV7(CArchive& ar) const {
    WriteName(ar);
    WriteZeros(ar, kVersion7LeadingZeros);
    WriteRun(ar, m_attributes, kVersion7FillRun);
    WriteRun(ar, m_attributes, kShadowRun);
    WriteRun(ar, m_attributes, std::array{NumberShown});
    WriteRun(ar, m_attributes, kPenRun);
    WriteRun(ar, m_attributes, kEndsRun);
    WriteZeros(ar, 1);
    WriteRun(ar, m_attributes, std::array{Pattern});
    const auto gradient = GRADIENTDATA::FromAttr(m_attributes.GetAttribute(Gradient, 0));
    ar.Write<std::int32_t>(static_cast<std::int32_t>(gradient.kind));
    // The body holds the gradient's index in the shared table, not its colours. Writing may
    // therefore add an entry to that table, although the style itself stays unchanged.
    ar.Write<std::int32_t>(GetPredefinedGradients().FindOrAdd(gradient));
    WriteZeros(ar, 1);
    WriteRun(ar, m_attributes, kVersion7EffectRun);
}

void CShapeOrLineStyle::ReadV7(CArchive& ar) {
    ReadName(ar);
    SkipValues(ar, kVersion7LeadingZeros);
    // The fill kind must be in the set before the pattern and the gradient are reached, since it
    // decides whether they are taken.
    ReadRun(ar, m_attributes, kVersion7FillRun);
    ReadRun(ar, m_attributes, kShadowRun);
    ReadRun(ar, m_attributes, std::array{NumberShown});
    ReadRun(ar, m_attributes, kPenRun);
    ReadRun(ar, m_attributes, kEndsRun);
    SkipValues(ar, 1);
    // The value is read whatever the fill kind, which keeps the archive in step; only a pattern
    // fill stores it.
    if (const auto pattern = ar.Read<std::int32_t>(); GetFillKind(m_attributes) == ledgrove::FillKind::Pattern) {
        m_attributes.SetAttribute(Pattern, pattern);
    }
    // Passes over the gradient kind, as the index that follows is enough to look the gradient up.
    SkipValues(ar, 1);
    const auto gradient = GetPredefinedGradients().GetGradientData(ar.Read<std::int32_t>());
    // An index that the table does not know leaves the Gradient attribute as it was.
    if (gradient && GetFillKind(m_attributes) == ledgrove::FillKind::Gradient) {
        m_attributes.SetAttribute(Gradient, gradient->ToAttr());
    }
    SkipValues(ar, 1);
    ReadRun(ar, m_attributes, kVersion7EffectRun);
}

void CShapeOrLineStyle::WriteShapeV6(CArchive& ar) const {
    WriteName(ar);
    WriteRun(ar, m_attributes, kPenRun);
    WriteRun(ar, m_attributes, std::array{FillColor});
    // Kind and pattern share this one value, so a pattern held beside a solid fill is not stored.
    ar.Write<std::int32_t>(GetOlderFillCode(m_attributes));
    WriteRun(ar, m_attributes, kShadowRun);
    WriteRun(ar, m_attributes, std::array{NumberShown});
}

void CShapeOrLineStyle::ReadShapeV6(CArchive& ar) {
    ReadName(ar);
    ReadRun(ar, m_attributes, kPenRun);
    ReadRun(ar, m_attributes, std::array{FillColor});
    SetOlderFillCode(m_attributes, ar.Read<std::int32_t>());
    ReadRun(ar, m_attributes, kShadowRun);
    SkipValues(ar, 1);
}

void CShapeOrLineStyle::WriteLineV6(CArchive& ar) const {
    // Works on a copy, so that saving in the older format does not change the arrows of the live
    // style.
    CAttributeSet attributes = m_attributes;
    for (const Attribute arrow : {SourceArrowStyle, DestArrowStyle}) {
        // Arrow styles up to 15 are stored as they are; a later one, such as 16, becomes arrow 1
        // at either end.
        if (attributes.GetAttribute(arrow) > kLastVersion6Arrow) {
            attributes.SetAttribute(arrow, kPlainArrow);
        }
    }
    WriteName(ar);
    WriteRun(ar, attributes, kPenRun);
    WriteRun(ar, attributes, kEndsRun);
}

// Arrows that WriteLineV6 replaced come back as arrow 1, since the body keeps no trace of the
// former style.
void CShapeOrLineStyle::ReadLineV6(CArchive& ar) {
    ReadName(ar);
    ReadRun(ar, m_attributes, kPenRun);
    ReadRun(ar, m_attributes, kEndsRun);
}

}  // namespace ledgrove
