// A rich text that carries the descriptions of its fonts.
#include "core/text/records/portable_text.h"

#include "core/text/records/stored_word.h"
#include "platform/base/io/record_archive.h"

namespace ledgrove {

void WritePortableRichText(const CRichText& text, CArchiveEx& ar) {
    ar.Write<std::uint16_t>(ToStoredWord(text.GetFormats().GetCount()));
    for (const CRTFormat& format : text.GetFormats().GetAll()) {
        text.GetFontTable().GetEntry(format.font).GetDesc().Write(ar);
        ar.Write<std::uint16_t>(ToStoredWord(format.font));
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
