// The character formats of one rich text.
#include "core/text/model/format_table.h"

namespace ledgrove {

void CRTFormat::Write(ByteSink& out) const {
    out.Write<FontNumber>(font);
    out.Write<std::uint32_t>(color);
}

CRTFormat CRTFormat::Read(ByteSource& in) {
    // Braces evaluate their items from left to right, so the font is read before the colour, as
    // Write puts them. Parentheses would not promise that order.
    return {in.Read<FontNumber>(), in.Read<std::uint32_t>()};
}

CRTFormatTable::CRTFormatTable(CRTFormat defaultFormat, std::vector<CRTFormat> formats)
    : m_default(defaultFormat), m_formats(std::move(formats)) {
    // Keeps entry 0 in place, which GetAt falls back on.
    if (m_formats.empty()) {
        m_formats.push_back(m_default);
    }
}

FormatIndex CRTFormatTable::FindOrAdd(const CRTFormat& format) {
    // Without a match the search ends at the count, which is the very index that the appended
    // entry gets.
    const auto index = static_cast<FormatIndex>(std::ranges::find(m_formats, format) - m_formats.begin());
    if (index == GetCount()) {
        m_formats.push_back(format);
    }
    return index;
}

void CRTFormatTable::RemapFonts(const CFontIndexMap& map) {
    // The default is held apart from the entries, so it is mapped separately. Entries keep their
    // indexes even if two become equal.
    m_default.font = map.Map(m_default.font);
    for (CRTFormat& format : m_formats) {
        format.font = map.Map(format.font);
    }
}

}  // namespace ledgrove
