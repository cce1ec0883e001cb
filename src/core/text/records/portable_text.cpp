// A rich text that carries the descriptions of its fonts.
#include "core/text/records/portable_text.h"

#include "core/text/records/stored_word.h"
#include "platform/base/io/record_archive.h"

namespace ledgrove {

void WritePortableRichText(const CRichText& text, CArchiveEx& ar) {
    // Only the fonts of what the text stores: its table keeps the formats that it has left behind (a turn of its owner
    // and back leaves one), which would make two equal texts store otherwise.
    const FontNumberSet fonts = text.GetStoredFonts();
    ar.Write<std::uint16_t>(ToStoredWord(fonts.size()));
    for (const FontNumber font : fonts) {
        text.GetFontTable().GetEntry(font).GetDesc().Write(ar);
        ar.Write<std::uint16_t>(ToStoredWord(font));
    }
    text.Write(ar);
}

std::unique_ptr<CRichText> ReadRichTextWithFonts(CArchiveEx& ar, CFontTable& fonts) {
    CFontTable carried;
    for (std::size_t left = ar.Read<std::uint16_t>(); left > 0; --left) {
        const CFontDesc desc = CFontDesc::Read(ar);
        carried.SetEntry(ar.Read<std::uint16_t>(), desc);
    }
    std::unique_ptr<CRichText> text = CRichText::Read(ar, carried);
    if (text) {
        text->MoveToFontTable(fonts);
    }
    return text;
}

PortableText ReadPortableRichText(CArchiveEx& ar) {
    PortableText portable{std::make_unique<CFontTable>(), nullptr};
    portable.text = ReadRichTextWithFonts(ar, *portable.fonts);
    return portable;
}

}  // namespace ledgrove
