// One font of a document: its description, its measurements, and the GDI font that it asks for at a scale.
#pragma once

#include "core/text/fonts/font_desc.h"
#include "core/text/model/text_range.h"

#include <optional>

namespace ledgrove {

class FaceWidths;
class FontCache;

/// Lines are broken in these units, so that no device and no zoom has a say in where.
inline constexpr int kFineUnitsPerInch = 65536;

/// How a font is to be drawn.
struct FontRequest {
    double scale = 1;    ///< Device units per logical unit, across the line.
    double stretch = 1;  ///< The scale along the line, over the one across it.
    int angle = 0;       ///< Clockwise tenths of a degree; the description's own is not used.
};

class CFontEntry {
public:
    CFontEntry(CFontDesc desc, int pointsPerInch, FontCache& cache);

    const CFontDesc& GetDesc() const { return m_desc; }
    /// In logical units, with what the installed face says of its character set and family.
    const LOGFONTA& GetLogFont() const { return Measured().logFont; }
    /// In logical units. The height is that of a line: it includes the leading.
    const TEXTMETRICA& GetTextMetrics() const { return Measured().metrics; }
    /// In 1/kFineUnitsPerInch inch.
    int GetCharWidth(CharCode code) const;
    /// False for every character of a face that is not installed.
    bool HasGlyph(CharCode code) const;
    bool HasVerticalUnderline() const { return m_desc.style.Has(FontEffect::VerticalUnderline); }

    LOGFONTA GetLogFont(const FontRequest& request) const;

private:
    struct Measurements {
        LOGFONTA logFont{};
        LOGFONTA drawnFont{};  ///< Asks for a TrueType face where the described one cannot be drawn.
        TEXTMETRICA metrics{};
        bool installed = false;
        double fineUnitsPerDesignUnit = 0;
        FaceWidths* widths = nullptr;
    };

    const Measurements& Measured() const { return m_measured ? *m_measured : Measure(); }
    const Measurements& Measure() const;

    CFontDesc m_desc;
    int m_pointsPerInch;
    FontCache* m_cache;
    mutable std::optional<Measurements> m_measured;
};

}  // namespace ledgrove
