// The character formats of one rich text: pairs of a font of the document and a colour.
#pragma once

#include "core/text/fonts/font_desc.h"
#include "core/text/model/text_range.h"
#include "platform/base/io/bytes.h"

#include <span>
#include <vector>

namespace ledgrove {

struct CRTFormat {
    FontNumber font = kDefaultFontNumber;
    COLORREF color = 0;

    void Write(ByteSink& out) const;
    static CRTFormat Read(ByteSource& in);

    bool operator==(const CRTFormat&) const = default;
};

/// Always has entry 0. Entries are never removed, so an index stays good for as long as its text lives.
class CRTFormatTable {
public:
    explicit CRTFormatTable(CRTFormat defaultFormat = {}) : m_default(defaultFormat), m_formats{defaultFormat} {}
    /// A table as it was stored; one without entries gets the default format.
    CRTFormatTable(CRTFormat defaultFormat, std::vector<CRTFormat> formats);

    FormatIndex GetCount() const { return static_cast<FormatIndex>(m_formats.size()); }
    /// An index past the end reads entry 0.
    const CRTFormat& GetAt(FormatIndex index) const { return m_formats[index < GetCount() ? index : 0]; }
    std::span<const CRTFormat> GetAll() const { return m_formats; }
    const CRTFormat& GetDefault() const { return m_default; }

    FormatIndex FindOrAdd(const CRTFormat& format);
    void RemapFonts(const CFontIndexMap& map);

    bool operator==(const CRTFormatTable&) const = default;

private:
    CRTFormat m_default;
    std::vector<CRTFormat> m_formats;
};

}  // namespace ledgrove
