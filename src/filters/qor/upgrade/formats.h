// The use counts of fonts, formats and symbols, and the formats that an upgrade derives from others.
#pragma once

#include "filters/qor/file/document.h"

namespace ledgrove::qor {

// An index that names no entry changes nothing.
void AddFontUses(QorDocEntry& document, int index, int uses = 1);
void AddFormatUses(QorDocEntry& document, int index, int uses = 1);
void AddSymbolUse(QorDocEntry& document, int code);
/// The last use frees the font.
void ReleaseFont(QorDocEntry& document, int index);

/// The index of a format like `base`, but without border, line, shadow or fill; it gets `uses` more uses.
std::int16_t FindOrAddBareFormat(QorDocEntry& document, std::int16_t base, int uses);
/// The index of a format like that one, but without arrowheads.
std::int16_t QorSplitStyle(QorDocEntry& document, std::int16_t index);

}  // namespace ledgrove::qor
