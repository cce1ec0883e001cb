// A rich text that carries the descriptions of its fonts, so that it can move between documents.
#pragma once

#include "core/text/fonts/font_table.h"
#include "core/text/model/rich_text.h"

#include <memory>

namespace ledgrove {

struct PortableText {
    std::unique_ptr<CFontTable> fonts;
    std::unique_ptr<CRichText> text;  ///< Null when it could not be read.
};

void WritePortableRichText(const CRichText& text, CArchiveEx& ar);

/// Reads the text into a font table of its own.
PortableText ReadPortableRichText(CArchiveEx& ar);

/// Reads the text into `fonts`, which gains those that it lacks. Null when it could not be read.
std::unique_ptr<CRichText> ReadRichTextWithFonts(CArchiveEx& ar, CFontTable& fonts);

}  // namespace ledgrove
