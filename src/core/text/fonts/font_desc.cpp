// Matching font descriptions, turning them into logical fonts, and their stored form.
#include "core/text/fonts/font_desc.h"

#include "core/text/fonts/screen_font_list.h"
#include "platform/base/io/archive.h"
#include "platform/base/text/strings.h"
#include "platform/graphics/geometry/position.h"

namespace ledgrove {
namespace {

// Compares font descriptions, turns them into GDI logical fonts and stores them as fields in a
// fixed order. A size of 0 and a rotation of kAny are wildcards in a match; GetLogFont draws them
// as the default size and no rotation. It also asks the shared screen font list, so its result
// depends on the installed faces.
constexpr std::uint32_t kFormVersion = 2;
constexpr std::uint32_t kFirstVersionWithVertical = 2;
constexpr FontEffects kUnderlines{FontEffect::Underline, FontEffect::VerticalUnderline};

/// Sizes come from files. A font without one is drawn in the default size, and none larger than GDI can make.
constexpr int kDefaultSize = PointsToSize(10);
constexpr std::int64_t kLargestHeight = 32000;

bool MatchesWord(int one, int other, int any) {
    return one == other || one == any || other == any;
}

// An unknown face counts as one that cannot turn. With QuarterTurns, 900 tenths of a degree passes
// and 450 does not.
bool CanRotate(const std::string& face, int angle) {
    const CScreenFontInfo* font = GetScreenFonts().FindFont(face);
    const FontRotation rotation = font ? font->rotation : FontRotation::None;
    return rotation == FontRotation::Any || (rotation == FontRotation::QuarterTurns && angle % kQuarterTurn == 0);
}

}  // namespace

bool IsSameFace(const std::string& one, const std::string& other) {
    return one == other || EqualsNoCase(one, other);
}

bool CFontDesc::Matches(const CFontDesc& other) const {
    // Both underline bits are set on each side before the styles are compared, and IsUnderlined
    // then compares them as one property. So 4 matches 0x40, which CFontEntry needs because it
    // swaps one for the other by direction.
    return MatchesWord(size, other.size, 0) && MatchesWord(rotation, other.rotation, kAny) &&
           MatchesWord(vertical, other.vertical, kAny) && (style | kUnderlines) == (other.style | kUnderlines) &&
           IsUnderlined() == other.IsUnderlined() &&
           (face.empty() || other.face.empty() || IsSameFace(face, other.face));
}

LOGFONTA CFontDesc::GetLogFont(int pointsPerInch) const {
    const CScreenFontList& installed = GetScreenFonts();
    const std::string usedFace = IsVertical() && installed.FindFont('@' + face) ? '@' + face : face;
    const int angle = NormalizeAngle(std::int64_t{rotation == kAny ? 0 : rotation} + (IsVertical() ? kQuarterTurn : 0));
    // A size of 1000 at 72 points per inch is 1000 / 7200 of an inch. pointsPerInch must not be 0.
    const std::int64_t height =
        std::int64_t{size > 0 ? size : kDefaultSize} * kUnitsPerInch / PointsToSize(pointsPerInch);

    LOGFONTA font{};
    std::ranges::copy(Truncate(usedFace, LF_FACESIZE - 1), font.lfFaceName);
    // Negative heights ask GDI for the character height without internal leading. A height of 0
    // would let GDI choose, so 1 is the least.
    font.lfHeight = -static_cast<LONG>(std::clamp<std::int64_t>(height, 1, kLargestHeight));
    // The sign changes because GDI turns counterclockwise: 900 becomes -900, and 2700 becomes 900.
    font.lfEscapement = font.lfOrientation = angle < kHalfTurn ? -angle : kFullTurn - angle;
    font.lfWeight = style.Has(FontEffect::Bold) ? FW_BOLD : FW_NORMAL;
    font.lfItalic = style.Has(FontEffect::Italic);
    font.lfUnderline = IsUnderlined() && !IsVertical();
    font.lfStrikeOut = style.Has(FontEffect::StrikeOut);
    font.lfCharSet = charset == kFacesCharset ? installed.GetCharset(face) : BYTE{ANSI_CHARSET};
    if (angle != 0 && !CanRotate(usedFace, angle)) {
        font.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    }
    return font;
}

void CFontDesc::Write(CArchive& ar) const {
    ar.Write<std::uint32_t>(kFormVersion);
    ar.WriteString(face);
    ar.Write<std::int32_t>(size);
    ar.Write<std::uint32_t>(style.ToBits());
    ar.Write<std::int32_t>(charset);
    ar.Write<std::int32_t>(rotation);
    ar.Write<std::int32_t>(vertical);
}

CFontDesc CFontDesc::Read(CArchive& ar) {
    const auto version = ar.Read<std::uint32_t>();
    CFontDesc desc;
    desc.face = ar.ReadString();
    desc.size = ar.Read<std::int32_t>();
    desc.style = FontEffects::FromBits(ar.Read<std::uint32_t>());
    desc.charset = ar.Read<std::int32_t>();
    desc.rotation = ar.Read<std::int32_t>();
    // Version 1 ends at the rotation. Its vertical word stays kAny, which is drawn horizontal but
    // matches either direction.
    if (version >= kFirstVersionWithVertical) {
        desc.vertical = ar.Read<std::int32_t>();
    }
    return desc;
}

FontNumber CFontIndexMap::Map(FontNumber from) const {
    const auto found = m_numbers.find(from);
    return found != m_numbers.end() ? found->second : kDefaultFontNumber;
}

// True for an empty map as well, although Map answers number 0 for whatever was not set.
bool CFontIndexMap::IsIdentity() const {
    return std::ranges::all_of(m_numbers, [](const auto& pair) { return pair.first == pair.second; });
}

}  // namespace ledgrove
