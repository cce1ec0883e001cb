// A rich text as the six tagged items of the document versions before 8.
#pragma once

#include <memory>

namespace ledgrove {

class CArchive;
class CFontTable;
class CRichText;

/// The form of versions 6 and 7. Throws the archive exception, before it writes anything, for a text that is too long
/// for the form's 16-bit lengths.
void WriteOldRichText(const CRichText& text, CArchive& ar);

/// The form of the versions before 6, which follows an object's tagged item. A null text writes nothing. Throws
/// likewise.
void WriteInterchangeRichText(const CRichText* text, CArchive& ar);

/// Reads either form. Null when an item is missing or damaged.
std::unique_ptr<CRichText> ReadOldRichText(CArchive& ar, CFontTable& fonts, int documentVersion);

}  // namespace ledgrove
