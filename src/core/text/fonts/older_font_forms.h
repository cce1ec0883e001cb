// The forms in which older documents and older clipboard data keep their fonts.
#pragma once

#include "core/text/fonts/font_desc.h"
#include "platform/base/io/font_records.h"

namespace ledgrove {

class CArchiveEx;
class CFontTable;

/// The tagged list, for a table that is numbered without gaps. Versions 2 to 4 have its 16-bit form.
void WriteFonts(CArchive& ar, const CFontTable& fonts, FontRecordForm form);
/// Stores the fonts under the numbers from 0. Throws the archive exception for a wrong tag or length.
void ReadFonts(CArchive& ar, CFontTable& fonts, FontRecordForm form);

/// The records in which version 7 can keep a table.
void ReadVersion7Fonts(CArchiveEx& ar, CFontTable& fonts);

/// Adds the font array of the older text clipboard, and answers where each of its positions is in the table.
CFontIndexMap AddLegacyFonts(CFontTable& fonts, ByteSource& array);
/// Reads one 39-byte record of that array.
CFontDesc DescFromLegacyRecord(ByteSource& record);

}  // namespace ledgrove
