// Reading the texts of a document, whose font numbers may be those of another one.
#pragma once

#include <memory>

namespace ledgrove {

class CFontTable;
class CMemoryArchive;
class CRichText;

/// Tells that the texts which follow number their fonts by this table, which must outlive the reading.
void SetSourceFonts(CMemoryArchive& ar, CFontTable& fonts);

/// A text that uses `fonts`, which gains those that it lacks. Null when it cannot be read.
std::unique_ptr<CRichText> ReadStoredText(CMemoryArchive& ar, CFontTable& fonts);

}  // namespace ledgrove
