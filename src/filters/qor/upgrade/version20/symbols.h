// The symbol table's way to version 20.
#pragma once

#include "filters/qor/file/document.h"

namespace ledgrove::qor {

/// The numbers, counted from 0, of a Windows metafile's records that draw filled figures.
std::vector<std::int32_t> QorListFilledShapeRecords(ByteSpan metafile);

/// Widens the entries, and makes room for the new built-in symbols.
void UpgradeSymbolsTo20(QorDocEntry& document);

}  // namespace ledgrove::qor
