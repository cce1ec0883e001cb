// Moves texts to a compact font table, and back.
#include "filters/older/writing/compacted_fonts.h"

#include "core/text/model/rich_text.h"
#include "filters/older/items/object_texts.h"

namespace ledgrove::older {

// The used set starts with the default font number, so the table gets that entry even when no text
// uses it.
CompactedFonts::CompactedFonts(CFontTable& documentFonts, const CObjectSet& objects) : m_documentFonts{documentFonts} {
    FontNumberSet used{kDefaultFontNumber};
    for (const CDiagramObject& object : objects) {
        for (CRichText* const text : GetStoredTexts(object)) {
            text->CollectUsedFonts(used);
            m_texts.insert(text);
        }
    }

    // The unit and character mode are copied before the entries are added, so both tables measure
    // fonts alike.
    m_table.SetUnits(documentFonts.GetPointsPerInch(), documentFonts.GetCharacterMode());
    CFontIndexMap compactNumbers;
    for (FontNumber next = kDefaultFontNumber; const FontNumber number : used) {
        // A number unknown to the document's table is skipped without advancing next, so no gap
        // arises and neither map gets an entry for it.
        if (number != kDefaultFontNumber && !documentFonts.HasFont(number))
            continue;
        m_table.SetEntry(next, documentFonts.GetEntry(number).GetDesc());
        compactNumbers.Set(number, next);
        m_documentNumbers.Set(next++, number);
    }
    for (CRichText* const text : m_texts)
        text->RebindFonts(m_table, compactNumbers);
}

// The texts are held by plain pointers and the document's table by reference, so both must outlive
// this object.
CompactedFonts::~CompactedFonts() {
    for (CRichText* const text : m_texts)
        text->RebindFonts(m_documentFonts, m_documentNumbers);
}

}  // namespace ledgrove::older
