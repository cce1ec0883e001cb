// Enumerates the fonts that can be used, and the sizes of one of them.
#include "core/text/fonts/screen_font_list.h"

#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "platform/graphics/drawing/gdi.h"

#include <functional>

namespace ledgrove {
namespace {

// Lists GDI's fonts by passing each one to a visitor, for the reference device first and then, if
// asked, for a memory context. Build collects what is visited and hands it to SetFonts, which
// keeps one entry for each face and sorts them; BuildSizeList visits the fonts of one face and
// gathers their sizes. The lookups read the two vectors that these calls fill, so a failed call
// leaves the earlier answers standing. The structure refers to GDI's own data, valid just during
// the callback, so visitors copy what they keep.
struct EnumeratedFont {
    const ENUMLOGFONTEXA& font;
    const TEXTMETRICA& metrics;
    DWORD type;
    HDC dc;
};

/// Answers whether the enumeration of the device goes on.
using FontVisitor = std::function<bool(const EnumeratedFont&)>;

/// All faces for an empty name, else the fonts of that face.
void EnumerateFonts(HDC dc, std::string_view face, const FontVisitor& visit) {
    struct Context {
        HDC dc;
        const FontVisitor& visit;
        std::exception_ptr failure;  ///< Carried past GDI, through which nothing may be thrown.

        static int CALLBACK OnFont(const LOGFONTA* font, const TEXTMETRICA* metrics, DWORD type, LPARAM self) {
            auto& context = *reinterpret_cast<Context*>(self);
            try {
                return context.visit({*reinterpret_cast<const ENUMLOGFONTEXA*>(font), *metrics, type, context.dc});
            } catch (...) {
                context.failure = std::current_exception();
                // Zero ends the enumeration, so no visitor runs after one has thrown.
                return FALSE;
            }
        }
    } context{dc, visit, nullptr};

    LOGFONTA wanted{};
    // With this value GDI reports a face once for each character set it supports, so duplicates
    // are normal and SetFonts has to settle them.
    wanted.lfCharSet = DEFAULT_CHARSET;
    // The zeroed structure supplies the terminator, for which the last place is left free.
    std::ranges::copy(Truncate(face, LF_FACESIZE - 1), wanted.lfFaceName);
    EnumFontFamiliesExA(dc, &wanted, Context::OnFont, reinterpret_cast<LPARAM>(&context), 0);
    if (context.failure) {
        std::rethrow_exception(context.failure);
    }
}

// A visitor that answers false ends the enumeration of one device; the display is still visited
// after it.
void EnumerateDevices(HDC reference, bool withDisplay, std::string_view face, const FontVisitor& visit) {
    if (reference) {
        EnumerateFonts(reference, face, visit);
    }
    if (withDisplay) {
        EnumerateFonts(MemoryDC{}, face, visit);
    }
}

FontRotation GetRotation(DWORD type, int textCaps) {
    if ((type & TRUETYPE_FONTTYPE) != 0) {
        return FontRotation::Any;
    }
    if ((type & DEVICE_FONTTYPE) != 0 && (textCaps & (TC_CR_ANY | TC_CR_90)) != 0) {
        return (textCaps & TC_CR_ANY) != 0 ? FontRotation::Any : FontRotation::QuarterTurns;
    }
    // What is left by now is told by the raster bit: a bitmap font cannot be turned, while a
    // vector font, with no type bit set, can.
    return (type & RASTER_FONTTYPE) != 0 ? FontRotation::None : FontRotation::Any;
}

int GetCharsetRank(BYTE charset) {
    constexpr BYTE kCommon[] = {ANSI_CHARSET, DEFAULT_CHARSET, SYMBOL_CHARSET, OEM_CHARSET};
    constexpr BYTE kRegional[] = {MAC_CHARSET,    JOHAB_CHARSET,  GREEK_CHARSET,   TURKISH_CHARSET, HEBREW_CHARSET,
                                  ARABIC_CHARSET, BALTIC_CHARSET, RUSSIAN_CHARSET, THAI_CHARSET,    EASTEUROPE_CHARSET};
    if (IsDoubleByteCharset(charset)) {
        return 3;
    }
    if (std::ranges::count(kCommon, charset) > 0) {
        return 2;
    }
    return std::ranges::count(kRegional, charset) > 0 ? 1 : 0;
}

/// Of the fonts of one face, the one with the highest rank is listed.
auto GetRank(const CScreenFontInfo& font) {
    // Tuples compare from the left, so the character set outweighs the type: a raster font of rank
    // 3 beats a TrueType font of rank 2. At equal character sets the order is TrueType, device,
    // vector, raster.
    return std::tuple{GetCharsetRank(font.charset), (font.type & TRUETYPE_FONTTYPE) != 0,
                      (font.type & DEVICE_FONTTYPE) != 0, (font.type & RASTER_FONTTYPE) == 0};
}

std::vector<int> GetStandardPoints() {
    struct Step {
        int below;
        int step;
    };
    std::vector<int> points{CScreenFontList::kSmallestPoints};
    // Each step lands exactly on its bound, where the next one takes over: 4, 5 up to 12, then 14
    // to 28, 32 to 48, and 56, 64, 72. A step that missed its bound would run past it.
    for (const auto [below, step] : {Step{12, 1}, Step{28, 2}, Step{48, 4}, Step{CScreenFontList::kLargestPoints, 8}}) {
        while (points.back() < below) {
            points.push_back(points.back() + step);
        }
    }
    return points;
}

std::optional<CScreenFontList>& ApplicationList() {
    static std::optional<CScreenFontList> list;
    return list;
}

}  // namespace

CScreenFontList::CScreenFontList(const FontListSettings& settings)
    : m_settings(settings), m_doubleByteSystem(HasDoubleByteSupport()) {}

bool CScreenFontList::Build(HDC referenceDevice) {
    // The device and the generation change even if no fonts are found and the old list stays.
    m_referenceDevice = referenceDevice;
    ++m_generation;
    std::vector<CScreenFontInfo> fonts;
    EnumerateDevices(m_referenceDevice, m_settings.withDisplayFonts, {}, [&](const EnumeratedFont& found) {
        const LOGFONTA& font = found.font.elfLogFont;
        if (font.lfFaceName[0] != '\0' && (!m_settings.trueTypeOnly || (found.type & TRUETYPE_FONTTYPE) != 0)) {
            fonts.push_back({font.lfFaceName, found.type, font.lfCharSet,
                             GetRotation(found.type, GetDeviceCaps(found.dc, TEXTCAPS)), font.lfPitchAndFamily,
                             reinterpret_cast<const char*>(found.font.elfScript)});
        }
        return true;
    });
    return SetFonts(std::move(fonts));
}

bool CScreenFontList::SetFonts(std::vector<CScreenFontInfo> fonts) {
    // This has to come before the clearing below, or a failed call would lose the old list.
    if (fonts.empty()) {
        return false;
    }
    std::map<std::string, std::size_t> placeOfFace;
    m_fonts.clear();
    for (CScreenFontInfo& font : fonts) {
        // Faces that differ only in case share an entry. The current size is the index that a new
        // face is about to get; for a known face the stored index is left alone.
        const auto [place, isNew] = placeOfFace.try_emplace(ToLower(font.face), m_fonts.size());
        if (isNew) {
            m_fonts.push_back(std::move(font));
        } else if (GetRank(font) > GetRank(m_fonts[place->second])) {
            // A font of equal rank does not replace the earlier one, so the reference device wins
            // over the display. Replacing in place keeps the indices in the map right.
            m_fonts[place->second] = std::move(font);
        }
    }
    // False sorts before true: ordinary faces come first, then double-byte ones, and on a
    // double-byte system the faces with '@' follow in the same two groups.
    const auto group = [&](const CScreenFontInfo& font) {
        return std::pair{m_doubleByteSystem && font.face.starts_with('@'), IsDoubleByteCharset(font.charset)};
    };
    std::ranges::stable_sort(m_fonts, [&](const CScreenFontInfo& a, const CScreenFontInfo& b) {
        return group(a) != group(b) ? group(a) < group(b) : lstrcmpiA(a.face.c_str(), b.face.c_str()) < 0;
    });
    return true;
}

// The pointer leads into the list and is good until SetFonts next replaces the fonts.
const CScreenFontInfo* CScreenFontList::FindFont(std::string_view face) const {
    const auto found = face.empty() ? m_fonts.begin() : std::ranges::find(m_fonts, face, &CScreenFontInfo::face);
    return found != m_fonts.end() ? &*found : nullptr;
}

const CScreenFontInfo* CScreenFontList::FindFontByStringId(unsigned stringId) const {
    return FindFont(LoadResString(stringId));
}

BYTE CScreenFontList::GetCharset(std::string_view face) const {
    const CScreenFontInfo* font = FindFont(face);
    return font ? font->charset : BYTE{DEFAULT_CHARSET};
}

std::vector<int> GetRasterFontPoints(int points, int textCaps) {
    std::vector<int> offered;
    if (points >= CScreenFontList::kSmallestPoints && points <= CScreenFontList::kLargestPoints) {
        offered.push_back(points);
    }
    if ((textCaps & TC_SA_DOUBLE) != 0) {
        points *= 2;
        if (points > 0 && points <= CScreenFontList::kLargestPoints) {
            offered.push_back(points);
        }
    }
    // A size of zero would keep the loop below from ever advancing. From 10 points it adds 20, 30
    // and so on to 70.
    if ((textCaps & TC_SA_INTEGER) != 0 && points > 0) {
        for (int multiple = 2 * points; multiple <= CScreenFontList::kLargestPoints; multiple += points) {
            offered.push_back(multiple);
        }
    }
    return offered;
}

bool CScreenFontList::BuildSizeList(std::string_view face) {
    std::set<int> sizes;
    EnumerateDevices(m_referenceDevice, m_settings.withDisplayFonts, face, [&](const EnumeratedFont& found) {
        const int textCaps = GetDeviceCaps(found.dc, TEXTCAPS);
        // A font scales if it is TrueType, if it is a vector font, which has neither of the other
        // bits, or if the device itself scales continuously.
        const bool scales = (found.type & TRUETYPE_FONTTYPE) != 0 ||
                            (found.type & (RASTER_FONTTYPE | DEVICE_FONTTYPE)) == 0 || (textCaps & TC_SA_CONTIN) != 0;
        // The metrics are in the context's logical units.
        POINT inch[] = {{0, 0}, {0, GetDeviceCaps(found.dc, LOGPIXELSY)}};
        DPtoLP(found.dc, inch, 2);
        // Height without internal leading is the character height by which fonts are sized. With
        // 96 units and 72 points to the inch, a height of 16 and a leading of 3 give 13 * 72 / 96
        // = 9.75, rounded to 10.
        const int points = MulDiv(found.metrics.tmHeight - found.metrics.tmInternalLeading, m_settings.pointsPerInch,
                                  std::abs(inch[1].y - inch[0].y));
        for (const int offered : scales ? GetStandardPoints() : GetRasterFontPoints(points, textCaps)) {
            sizes.insert(PointsToSize(offered));
        }
        // One scalable font already yields the whole standard list, so its device is done; a
        // raster face goes on, as each of its fonts may add a size.
        return !scales;
    });
    if (!sizes.empty()) {
        m_sizes.assign(sizes.begin(), sizes.end());
    }
    return !sizes.empty();
}

std::optional<int> CScreenFontList::FindSize(int size) const {
    const auto found = std::ranges::find(m_sizes, size);
    return found != m_sizes.end() ? std::optional{static_cast<int>(found - m_sizes.begin())} : std::nullopt;
}

int CScreenFontList::SizeFromString(std::string_view text) {
    // The product is formed in 64 bits and then limited, so a huge number typed in cannot
    // overflow.
    return Saturate(std::int64_t{TextToInt(text)} * kSizeUnitsPerPoint);
}

std::string CScreenFontList::FormatSize(int size, bool padded) {
    if (size == 0) {
        return {};
    }
    // Sizes are rounded to whole points; with padding, 8 becomes " 8" and lines up with "10".
    const std::string points = IntToText(MulDiv(size, 1, kSizeUnitsPerPoint));
    return padded && points.size() < 2 ? ' ' + points : points;
}

void InitScreenFonts(HDC referenceDevice, int pointsPerInch) {
    // Replacing the list destroys the earlier one, along with the fonts that pointers and spans
    // from it refer to. The display's fonts are listed only where there is no reference device.
    ApplicationList()
        .emplace(FontListSettings{.withDisplayFonts = referenceDevice == nullptr, .pointsPerInch = pointsPerInch})
        .Build(referenceDevice);
}

CScreenFontList& GetScreenFonts() {
    if (!ApplicationList()) {
        InitScreenFonts(nullptr, kDefaultPointsPerInch);
    }
    return *ApplicationList();
}

}  // namespace ledgrove
