// Fitting a text to a width, and finding a face by its family.
#include "core/app/system_text.h"

#include "platform/graphics/drawing/gdi.h"
#include "resources/app_ids.h"

namespace ledgrove {
namespace {

// Measures text with GDI, cuts it to a width, and looks for an installed face. For the search, GDI
// calls TakeFirstMatch with each font, and the FaceSearch passed along holds both the conditions
// and the face found. The two masks split the byte that carries pitch and family, so that each
// half is compared by itself.
constexpr BYTE kPitchBits = 0x0F;
constexpr BYTE kFamilyBits = 0xF0;

struct FaceSearch {
    /// A half of the wanted byte that is 0 matches anything.
    bool Matches(const LOGFONTA& font, DWORD type) const {
        const auto matchesIn = [&](BYTE bits) {
            return !(pitchAndFamily & bits) || !((pitchAndFamily ^ font.lfPitchAndFamily) & bits);
        };
        return (!trueTypeOnly || (type & TRUETYPE_FONTTYPE)) && font.lfCharSet == charset && matchesIn(kPitchBits) &&
               matchesIn(kFamilyBits);
    }

    BYTE charset;
    BYTE pitchAndFamily;
    bool trueTypeOnly;
    std::string face;
};

int CALLBACK TakeFirstMatch(const LOGFONTA* font, const TEXTMETRICA*, DWORD type, LPARAM context) {
    auto& search = *reinterpret_cast<FaceSearch*>(context);
    if (search.Matches(*font, type))
        search.face = font->lfFaceName;
    // Nonzero asks for the next font, and 0 ends the enumeration at the first match.
    return search.face.empty();
}

}  // namespace

int GetTextWidth(HDC dc, std::string_view text) {
    SIZE extent{};
    ::GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &extent);
    return extent.cx;
}

std::string FitTextToWidth(HDC dc, std::string_view text, int maxWidth, ResourceId suffixId) {
    if (GetTextWidth(dc, text) <= maxWidth)
        return std::string{text};
    const std::string suffix = LoadResString(suffixId != 0 ? suffixId : IDS_ELLIPSIS);
    int room = maxWidth - GetTextWidth(dc, suffix);
    std::size_t kept = 0;
    // The character that makes the room negative is left out. With 40 left after the suffix and
    // characters 15 wide, the room goes 25, 10, -5, and two are kept. A suffix wider than maxWidth
    // comes back alone.
    while (kept < text.size() && (room -= GetTextWidth(dc, text.substr(kept, 1))) >= 0)
        ++kept;
    return std::string{text.substr(0, kept)} + suffix;
}

std::string GetFontFaceForFamily(BYTE pitchAndFamily) {
    const WindowDC screen;
    LOGFONTA systemFont{};
    ::GetObjectA(::GetStockObject(SYSTEM_FONT), sizeof systemFont, &systemFont);
    const BYTE charset = systemFont.lfCharSet;
    // From strict to loose: the wanted pitch and family in TrueType, any TrueType face, any face,
    // all in the system font's character set.
    for (FaceSearch search : {FaceSearch{charset, pitchAndFamily, true}, {charset, 0, true}, {charset, 0, false}}) {
        ::EnumFontFamiliesA(screen, nullptr, TakeFirstMatch, reinterpret_cast<LPARAM>(&search));
        if (!search.face.empty())
            return search.face;
    }
    return {};
}

}  // namespace ledgrove
