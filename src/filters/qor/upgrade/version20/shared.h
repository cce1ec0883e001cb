// Conversions that several parts of the upgrade to version 20 share.
#pragma once

#include "filters/qor/file/document.h"
#include "filters/qor/heap/relayout.h"

namespace ledgrove::qor {

/// Version 20 put new built-in symbols in front of a document's own.
constexpr int kFirstNewSymbol = 18;
constexpr int kNewSymbolCount = 11;

/// The 10-byte extended-precision number at the start of a record. Its lowest bits are cut off.
double QorExtendedToDouble(const QorRecord& extended);
void ConvertExtended(const QorRecord& old, std::size_t from, const QorRecord& record, std::size_t to);

std::int16_t RecodeSymbol(std::int16_t code);
/// For a record of a chart, whose use of the new symbol that replaces a special code is counted.
void RecodeSymbolField(QorDocEntry& document, const QorRecord& record, Field<std::int16_t> field);

void UpgradePageSetup(QorHeap& heap, const QorRecord& info, HandleField field);

/// An entry of a text list, which holds a short text itself and names a longer one by handle.
namespace text_entry {
constexpr std::size_t kSize = 6;
constexpr Flag kIsInline{0, 0};
constexpr HandleField kText{2};
}  // namespace text_entry
std::string GetEntryText(const QorHeap& heap, const QorRecord& entry);
void FreeEntryText(QorHeap& heap, const QorRecord& entry);

}  // namespace ledgrove::qor
