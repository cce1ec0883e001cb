// The fonts that an older file is written with: only those in use, numbered without gaps.
#pragma once

#include "core/model/objects/object_set.h"
#include "core/text/fonts/font_table.h"
#include "platform/base/scope.h"

#include <unordered_set>

namespace ledgrove {
class CRichText;
}

namespace ledgrove::older {

/// While it lives, the objects' texts use its table. The document's own table is left alone, because the texts in the
/// undo history know their fonts by its numbers.
class CompactedFonts : NonCopyable {
public:
    CompactedFonts(CFontTable& documentFonts, const CObjectSet& objects);
    ~CompactedFonts();

    CFontTable& GetTable() { return m_table; }

private:
    CFontTable& m_documentFonts;
    CFontTable m_table;
    CFontIndexMap m_documentNumbers;
    std::unordered_set<CRichText*> m_texts;
};

}  // namespace ledgrove::older
