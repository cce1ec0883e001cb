// Reading the texts of a document, whose font numbers may be those of another one.
#include "core/model/records/stored_text.h"

#include "core/model/records/memory_archive.h"
#include "core/text/model/rich_text.h"

namespace ledgrove {

namespace {

struct SourceFonts {
    CFontTable* table = nullptr;
};

}  // namespace

void SetSourceFonts(CMemoryArchive& ar, CFontTable& fonts) {
    ar.GetTable<SourceFonts>().table = &fonts;
}

std::unique_ptr<CRichText> ReadStoredText(CMemoryArchive& ar, CFontTable& fonts) {
    CFontTable* const source = ar.GetTable<SourceFonts>().table;
    std::unique_ptr<CRichText> text = CRichText::Read(ar, source ? *source : fonts);
    if (text && source)
        text->MoveToFontTable(fonts);
    return text;
}

}  // namespace ledgrove
