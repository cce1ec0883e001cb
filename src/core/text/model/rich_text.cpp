// A rich text's creation, settings and character formats.
#include "core/text/model/rich_text.h"

#include "core/text/fonts/font_table.h"

#include <utility>

namespace ledgrove {
namespace {

constexpr int kIndentStepsPerInch = 100;

}  // namespace

std::unique_ptr<CRichText> CRichText::Create(TextFlags flags, CFontTable& fonts, Size size, const CFontDesc& font,
                                             COLORREF color) {
    const RichTextSettings settings{.flags = flags, .width = size.cx, .height = size.cy};
    // Entry 0 pairs the default font with the colour. The requested font gets its number only
    // through MakeFormat, which needs the finished text, so the insertion format is set
    // afterwards.
    auto text = std::make_unique<CRichText>(fonts, settings, CRTFormatTable{{kDefaultFontNumber, color}});
    text->SetInsertionFormat(text->MakeFormat(font, color));
    return text;
}

CRichText::CRichText(CFontTable& fonts, const RichTextSettings& settings, CRTFormatTable formats, CRTCharTable chars)
    : m_fonts(&fonts), m_chars(std::move(chars)), m_formats(std::move(formats)) {
    SetSettings(settings);
    m_paragraphs.Rebuild(m_chars);
    // An index that the table does not have becomes 0, so that characters hold valid indexes from
    // here on. This must come before the insertion format is taken from the first character.
    for (CRTChar& c : m_chars.GetRange()) {
        c.format = c.format < m_formats.GetCount() ? c.format : 0;
    }
    m_insertionFormat = IsEmpty() ? m_formats.FindOrAdd(m_formats.GetDefault()) : GetFormatAt(0);
}

std::unique_ptr<CRichText> CRichText::Clone() const {
    // The format table is copied whole, so format indexes mean the same in both texts. The
    // constructor builds plain paragraphs from the characters, hence the assignment of the real
    // ones below. The copy shares the font table, and the owner is not passed on.
    auto copy = std::make_unique<CRichText>(*m_fonts, m_settings, m_formats, m_chars);
    copy->m_paragraphs = m_paragraphs;
    copy->m_fields = m_fields.Clone();
    copy->m_insertionFormat = m_insertionFormat;
    copy->m_colorOverride = m_colorOverride;
    return copy;
}

void CRichText::SwapContents(CRichText& other) {
    CRichText own = std::move(*this);
    *this = std::move(other);
    other = std::move(own);
    // The moves exchanged everything. Swapping these back leaves the owner and the caret's editing
    // and spill values with the object they belonged to, while the text itself changes places.
    std::swap(m_owner, other.m_owner);
    std::swap(m_caret.editing, other.m_caret.editing);
    std::swap(m_caret.spill, other.m_caret.spill);
    InvalidateLines();
    other.InvalidateLines();
}

bool CRichText::HasSameContents(const CRichText& other) const {
    const auto sameField = [](const CTextFieldRef& one, const CTextFieldRef& another) {
        return one.range == another.range && one.field == another.field;
    };
    // An empty text stores the format in which it is to be typed; one with characters takes it from them.
    const bool sameTyping = !IsEmpty() || m_insertionFormat == other.m_insertionFormat;
    // Format tables are compared entry by entry, so texts that look alike but gained their formats
    // in a different order count as different. Owner, caret and lines are not compared.
    return m_settings == other.m_settings && m_chars == other.m_chars && m_formats == other.m_formats &&
           m_paragraphs == other.m_paragraphs && m_colorOverride == other.m_colorOverride && sameTyping &&
           std::ranges::equal(m_fields, other.m_fields, sameField);
}

void CRichText::SetOwner(CDiagramObject* owner) {
    if (std::exchange(m_owner, owner) != owner) {
        InvalidateLines();
    }
}

std::optional<int> CRichText::GetAreaIndex() const {
    return m_owner ? FindTextAreaIndex(*m_owner, *this) : std::nullopt;
}

void CRichText::SetSettings(const RichTextSettings& settings) {
    m_settings = settings;
    // Negative sizes become 0, and the upper limit keeps sums of a few lengths within an int.
    m_settings.width = std::clamp(settings.width, 0, kMaxTextExtent);
    m_settings.height = std::clamp(settings.height, 0, kMaxTextExtent);
    InvalidateLines();
}

void CRichText::SetFlags(TextFlags flags) {
    if (std::exchange(m_settings.flags, flags) != flags) {
        InvalidateLines();
    }
}

int CRichText::GetIndentStep() const {
    // The step is stored in hundredths of an inch and rounded on conversion, so the value read may
    // differ slightly from the one that was set.
    return MulDiv(m_settings.indentStep, kUnitsPerInch, kIndentStepsPerInch);
}

void CRichText::SetIndentStep(int step) {
    // The stored value has 16 bits, so it is clamped before the cast. MulDiv reports overflow as
    // -1, which ends up as 0.
    m_settings.indentStep =
        static_cast<std::uint16_t>(std::clamp(MulDiv(step, kIndentStepsPerInch, kUnitsPerInch), 0, 0xFFFF));
    InvalidateLines();
}

CharCode CRichText::GetCharAt(int position) const {
    // Positions outside the text read the nearest character. Emptiness is tested first because the
    // clamp would otherwise have an upper bound of -1, below its lower one.
    return IsEmpty() ? 0 : m_chars[std::clamp(position, 0, GetCharCount() - 1)].code;
}

FormatIndex CRichText::MakeFormat(const CFontDesc& font, COLORREF color) {
    // Both tables reuse an equal entry, so repeated calls give the same index. The index is good
    // only for this text.
    return m_formats.FindOrAdd({m_fonts->FindOrAdd(font), color});
}

FormatIndex CRichText::GetFormatAt(int position) const {
    // An empty text answers with the format in which typing would start, so callers need no
    // special case.
    return IsEmpty() ? m_insertionFormat : m_chars[std::clamp(position, 0, GetCharCount() - 1)].format;
}

const CFontEntry& CRichText::GetFormatFont(FormatIndex format) const {
    return m_fonts->GetEntry(m_formats.GetAt(format).font);
}

const CFontDesc& CRichText::GetFormatFontDesc(FormatIndex format) const {
    return GetFormatFont(format).GetDesc();
}

int CRichText::GetFormatHeight(FormatIndex format) const {
    return GetFormatFont(format).GetTextMetrics().tmHeight;
}

void CRichText::SetInsertionFormat(FormatIndex format) {
    m_insertionFormat = format < m_formats.GetCount() ? format : 0;
    if (IsEmpty()) {
        InvalidateLines();  // The one empty line is as high as what would be typed.
    }
}

void CRichText::SyncInsertionFormat(int position) {
    if (position <= GetCharCount()) {
        // Typing continues the format of the character before the position: position 3 reads
        // character 2. Position 0 has none before it and reads the first character. In an empty
        // text the format stays as it is.
        m_insertionFormat = GetFormatAt(std::max(position, 1) - 1);
    }
}

void CRichText::ChangeFormats(TextRange range, const std::function<FormatIndex(const CRTChar&)>& change) {
    std::optional<std::pair<FormatIndex, bool>> run;
    FormatIndex changed = 0;
    for (CRTChar& c : m_chars.GetRange(range)) {
        // The callback runs once per run of characters with the same old format and byte width,
        // and its answer serves the whole run. It must therefore depend on those two alone, not on
        // the character itself. Formats 0, 0, 1 on single-byte characters make two calls. It may
        // add formats, but must not insert or remove characters, as the loop walks them in place.
        if (const std::pair kind{c.format, IsDoubleByte(c.code)}; run != kind) {
            run = kind;
            changed = change(c);
        }
        // Lines are dropped only if a format really changes.
        if (std::exchange(c.format, changed) != changed) {
            InvalidateLines();
        }
    }
}

void CRichText::CollectUsedFonts(FontNumberSet& used) const {
    std::optional<FormatIndex> previous;
    for (const CRTChar& c : m_chars.GetRange()) {
        // Looks a font up only where the format changes; the set takes care of repeats.
        if (std::exchange(previous, c.format) != c.format) {
            used.insert(m_formats.GetAt(c.format).font);
        }
    }
    for (const CRTParagraph& paragraph : m_paragraphs.GetAll()) {
        if (paragraph.HasBullet()) {
            used.insert(m_formats.GetAt(paragraph.bulletFormat).font);
        }
    }
    // Counted even if no character uses it, since the next typed one may.
    used.insert(m_formats.GetAt(m_insertionFormat).font);
}

void CRichText::RemapFonts(const CFontIndexMap& map) {
    // Only font numbers inside the formats change, so the indexes held by characters and bullets
    // stay valid.
    m_formats.RemapFonts(map);
    InvalidateLines();
}

void CRichText::RebindFonts(CFontTable& fonts, const CFontIndexMap& map) {
    // The numbers in the formats refer to the old table, so the pointer and the map must belong
    // together.
    m_fonts = &fonts;
    RemapFonts(map);
}

void CRichText::MoveToFontTable(CFontTable& fonts) {
    if (&fonts == m_fonts) {
        return;
    }
    CFontIndexMap map;
    for (const CRTFormat& format : m_formats.GetAll()) {
        // Descriptions are read through the old table, so the map has to be complete before
        // RebindFonts replaces the pointer. Fonts that the new table lacks are added to it.
        map.Set(format.font, fonts.FindOrAdd(m_fonts->GetEntry(format.font).GetDesc()));
    }
    RebindFonts(fonts, map);
}

int CRichText::PointsToUnits(int points) {
    // MulDiv rounds to the nearest whole number and multiplies in 64 bits.
    return MulDiv(points, kUnitsPerInch, kDefaultPointsPerInch);
}

int CRichText::UnitsToPoints(int units) {
    return MulDiv(units, kDefaultPointsPerInch, kUnitsPerInch);
}

}  // namespace ledgrove
