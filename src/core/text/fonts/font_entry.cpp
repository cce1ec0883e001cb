// Measures one font of a document, and scales it for a device.
#include "core/text/fonts/font_entry.h"

#include "core/text/fonts/font_cache.h"
#include "platform/graphics/geometry/position.h"

#include <cmath>
#include <limits>
#include <string_view>

namespace ledgrove {
namespace {

/// Fonts are measured this many pixels high, where rounding to pixels no longer shows.
constexpr int kDesignHeight = 2048;
constexpr int kLargestDeviceHeight = 16000;
constexpr int kExtraLineHeight = 3;
/// Scales along and across the line that differ by less leave the font its own proportions.
constexpr double kLeastStretch = 0.03;
constexpr int kNotInstalled = std::numeric_limits<int>::max();

struct InstalledFace {
    LOGFONTA& font;
    int smallestRasterHeight = kNotInstalled;  ///< In pixels; 0 for a face that scales.
};

int CALLBACK NoteInstalledFace(const LOGFONTA* found, const TEXTMETRICA* metrics, DWORD type, LPARAM context) {
    auto& face = *reinterpret_cast<InstalledFace*>(context);
    if (std::string_view{found->lfFaceName} != face.font.lfFaceName) {
        return FALSE;
    }
    if ((type & TRUETYPE_FONTTYPE) == 0) {
        face.font.lfCharSet = found->lfCharSet;
        face.font.lfPitchAndFamily = found->lfPitchAndFamily;
    }
    const bool scales = (type & TRUETYPE_FONTTYPE) != 0 || type == 0;
    const int height = scales ? 0 : metrics->tmHeight - metrics->tmInternalLeading;
    face.smallestRasterHeight = std::min(face.smallestRasterHeight, height);
    return !scales;
}

/// Completes `font` from the installed face, and answers the least logical height at which that can be used.
int FindInstalledFace(LOGFONTA& font) {
    const MemoryDC screen;
    LOGFONTA wanted = font;
    InstalledFace face{font};
    if (font.lfFaceName[0] != '\0') {
        EnumFontFamiliesExA(screen, &wanted, NoteInstalledFace, reinterpret_cast<LPARAM>(&face), 0);
    }
    return face.smallestRasterHeight == kNotInstalled
               ? kNotInstalled
               : MulDiv(face.smallestRasterHeight, kUnitsPerInch, GetDeviceCaps(screen, LOGPIXELSY));
}

/// The system's raster families do not scale, and the usual TrueType faces are not installed everywhere: a TrueType
/// face of the same kind is drawn for them.
void AskForTrueTypeFamily(LOGFONTA& font) {
    static constexpr std::pair<std::string_view, BYTE> kFamilies[] = {
        {"MS Sans Serif", VARIABLE_PITCH | FF_SWISS}, {"MS Serif", VARIABLE_PITCH | FF_ROMAN},
        {"Courier", FIXED_PITCH | FF_MODERN},         {"Times New Roman", VARIABLE_PITCH | FF_ROMAN},
        {"Courier New", FIXED_PITCH | FF_MODERN},
    };
    for (const auto& [face, pitchAndFamily] : kFamilies) {
        if (face == font.lfFaceName) {
            font.lfOutPrecision = OUT_TT_ONLY_PRECIS;
            font.lfPitchAndFamily = pitchAndFamily;
            font.lfCharSet = ANSI_CHARSET;
        }
    }
}

/// All sizes, angles and lines of a face share one set of widths.
LOGFONTA MakeDesignFont(LOGFONTA font) {
    font.lfHeight = -kDesignHeight;
    font.lfEscapement = font.lfOrientation = 0;
    font.lfUnderline = font.lfStrikeOut = FALSE;
    return font;
}

TEXTMETRICA ScaleMetrics(TEXTMETRICA metrics, double factor) {
    for (LONG* length : {&metrics.tmAscent, &metrics.tmDescent, &metrics.tmInternalLeading, &metrics.tmExternalLeading,
                         &metrics.tmAveCharWidth, &metrics.tmMaxCharWidth, &metrics.tmOverhang}) {
        *length = std::lround(*length * factor);
    }
    // The external leading goes above the characters, as a part of the line.
    metrics.tmAscent += metrics.tmExternalLeading;
    metrics.tmInternalLeading += std::exchange(metrics.tmExternalLeading, 0);
    metrics.tmHeight = metrics.tmAscent + metrics.tmDescent + kExtraLineHeight;
    return metrics;
}

}  // namespace

CFontEntry::CFontEntry(CFontDesc desc, int pointsPerInch, FontCache& cache)
    : m_desc(std::move(desc)), m_pointsPerInch(pointsPerInch), m_cache(&cache) {
    const bool underlined = m_desc.IsUnderlined();
    m_desc.style.Set(FontEffect::Underline, underlined && !m_desc.IsVertical());
    m_desc.style.Set(FontEffect::VerticalUnderline, underlined && m_desc.IsVertical());
}

const CFontEntry::Measurements& CFontEntry::Measure() const {
    Measurements measured;
    measured.logFont = m_desc.GetLogFont(m_pointsPerInch);
    const int height = -measured.logFont.lfHeight;
    const int smallestHeight = FindInstalledFace(measured.logFont);
    measured.installed = smallestHeight != kNotInstalled;

    measured.drawnFont = measured.logFont;
    measured.drawnFont.lfOutPrecision = smallestHeight > height ? OUT_TT_ONLY_PRECIS : OUT_DEFAULT_PRECIS;
    AskForTrueTypeFamily(measured.drawnFont);

    measured.widths = &m_cache->GetFaceWidths(MakeDesignFont(measured.drawnFont));
    const TEXTMETRICA& design = measured.widths->GetMetrics();
    // A raster face comes in the largest size that it has, not in the one asked for.
    const bool scales = (design.tmPitchAndFamily & (TMPF_TRUETYPE | TMPF_VECTOR)) != 0;
    const double designHeight = scales ? kDesignHeight : std::max<LONG>(design.tmHeight - design.tmInternalLeading, 1);
    measured.metrics = ScaleMetrics(design, height / designHeight);
    measured.fineUnitsPerDesignUnit = height / designHeight * kFineUnitsPerInch / kUnitsPerInch;
    return m_measured.emplace(measured);
}

int CFontEntry::GetCharWidth(CharCode code) const {
    const Measurements& measured = Measured();
    return RoundToCoordinate(std::max(measured.widths->GetWidth(code), 0) * measured.fineUnitsPerDesignUnit);
}

bool CFontEntry::HasGlyph(CharCode code) const {
    return Measured().installed && Measured().widths->HasGlyph(code);
}

LOGFONTA CFontEntry::GetLogFont(const FontRequest& request) const {
    LOGFONTA font = Measured().drawnFont;
    const auto toDevice = [](double length) { return std::clamp(RoundToCoordinate(length), 1, kLargestDeviceHeight); };
    font.lfHeight = -toDevice(-font.lfHeight * request.scale);
    if (std::abs(request.stretch - 1) > kLeastStretch) {
        font.lfWidth = toDevice(GetTextMetrics().tmAveCharWidth * request.scale * request.stretch);
    }
    font.lfEscapement = font.lfOrientation = NormalizeAngle(-std::int64_t{request.angle});
    if (font.lfEscapement != 0) {
        font.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    }
    return font;
}

}  // namespace ledgrove
