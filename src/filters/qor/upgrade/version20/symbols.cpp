// The symbols that version 20 added, and the conversion of a document's own.
#include "filters/qor/upgrade/version20/symbols.h"

#include <algorithm>
#include <array>

#include "filters/qor/upgrade/version20/shared.h"

namespace ledgrove::qor {
namespace {

// Rebuilds the document's symbol table with room for the built-in symbols at codes 18 to 28,
// moving the document's symbols from 18 onwards up by 11. `UpgradeSymbolsTo20` drives this and
// uses the same `RecodeSymbol` as the records that refer to symbols, so codes and table positions
// agree. For each converted symbol it also stores which records of its picture draw filled
// figures.
constexpr auto kOldSymbols = WithEntrySize(doc_info::kSymbols, 45);
constexpr Field<std::int16_t> kOldSymbolCode{0x23};
constexpr HandleField kOldSymbolBlock{0x25};

/// The fields from `kWidth` to `kConnectBottom`.
using SymbolGeometry = std::array<std::int16_t, 10>;
constexpr SymbolGeometry kNewSymbols[kNewSymbolCount] = {
    {1200, 840, 155, 315, -60, 0, 0, 250, 0, 250}, {1200, 840, 100, 125, 0, 0, 0, 0, 0, 0},
    {1200, 840, 215, 170, -70, 0, 0, 0, 0, 0},     {1200, 840, 240, 170, 70, 0, 0, 0, 0, 0},
    {1200, 840, 100, 215, 0, -85, 0, 0, 0, 0},     {1200, 840, 120, 230, 0, 70, 0, 0, 0, 0},
    {1260, 1050, 215, 170, -70, 0, 0, 0, 245, 0},  {1260, 1050, 215, 170, 70, 0, 245, 0, 0, 0},
    {1260, 1050, 140, 260, 0, -85, 0, 0, 0, 250},  {1260, 1050, 140, 260, 0, 85, 0, 250, 0, 0},
    {1200, 360, 100, 125, 0, 0, 0, 0, 0, 0},
};

// Needs a table of at least 29 entries, as it writes entries 18 to 28.
void QorInitDefaultShapes(const QorArray& symbols) {
    std::int16_t code = kFirstNewSymbol;
    for (const SymbolGeometry& geometry : kNewSymbols) {
        const QorRecord symbol = symbols[code];
        ByteWriter values;
        values.WriteElements<std::int16_t>(geometry);
        symbol.Set(symbol_entry::kUsed, true);
        symbol.SetBytes(symbol_entry::kWidth.offset, values.GetBytes());
        symbol.Set(symbol_entry::kCode, code++);
    }
}

void SymbolTo20(QorHeap& heap, const QorRecord& old, const QorRecord& symbol) {
    using namespace symbol_entry;
    symbol.Set(kUsed, old.Get(ByteField{0}) != 0);
    CopyFields(old, symbol, {{kWidth.offset, kWidth.offset, kFilledRecords.count.offset - kWidth.offset}});
    symbol.Set(kCode, old.Get(kOldSymbolCode));
    // The new record has no place for this block, so the old handle is the last chance to free it.
    heap.Free(old.Get(kOldSymbolBlock));

    std::vector<std::int32_t> filled;
    if (const std::optional<QorRecord> picture = heap.Find(symbol.Get(kPicture)))
        filled = QorListFilledShapeRecords(picture->Slice(0, symbol.Get(kPictureSize)).GetBytes());
    ByteWriter numbers;
    numbers.WriteElements<std::int32_t>(filled);
    // A count of -1 stands for no filled figures, and also for a symbol without a picture.
    symbol.Set(kFilledRecords.count, filled.empty() ? -1 : static_cast<std::int32_t>(filled.size()));
    symbol.Set(kFilledRecords.entries, heap.Store(numbers.GetBytes()));
}

}  // namespace

// Numbers count every record after the header from 0, whether filled or not: if the third record
// is the first polygon, the list starts with 2.
std::vector<std::int32_t> QorListFilledShapeRecords(ByteSpan metafile) {
    constexpr std::uint16_t kFilledFigures[] = {META_POLYGON,   META_ELLIPSE, META_RECTANGLE, META_POLYPOLYGON,
                                                META_ROUNDRECT, META_ARC,     META_PIE};
    // Sizes are in words. A record starts with its size and its function.
    constexpr std::size_t kWord = sizeof(std::uint16_t);
    constexpr std::size_t kHeaderWords = 9;
    constexpr std::size_t kRecordHeadWords = 3;

    std::vector<std::int32_t> numbers;
    ByteReader reader{metafile};
    // The second word of a metafile is its header's size in words. Data that is too short or has
    // another value there gives an empty list.
    if (metafile.size() < kHeaderWords * kWord || reader.SeekTo(kWord).Read<std::uint16_t>() != kHeaderWords)
        return numbers;
    reader.SeekTo(kHeaderWords * kWord);
    for (std::int32_t number = 0; reader.BytesLeft() >= kRecordHeadWords * kWord; ++number) {
        const std::size_t words = reader.Read<std::uint32_t>();
        const auto function = reader.Read<std::uint16_t>();
        // Function 0 marks the end. The size is checked against 3 before the subtraction, which
        // would wrap around for a smaller one, and a record longer than the remaining bytes ends
        // the scan with the numbers found so far.
        if (function == 0 || words < kRecordHeadWords || words - kRecordHeadWords > reader.BytesLeft() / kWord)
            break;
        reader.Skip((words - kRecordHeadWords) * kWord);
        if (std::ranges::count(kFilledFigures, function) != 0)
            numbers.push_back(number);
    }
    return numbers;
}

void UpgradeSymbolsTo20(QorDocEntry& document) {
    using doc_info::kSymbols;
    QorHeap& heap = document.heap;
    const QorRecord info = document.GetInfo();
    if (info.Get(kSymbols.entries) == QorHandle::Null)
        return;
    // The clone keeps the old entries readable after their block is freed and the count, which
    // both layouts share, is overwritten.
    const QorArray old = heap.Entries(info, kOldSymbols).Clone();
    heap.Free(info.Get(kSymbols.entries));

    // At least 18 places are kept below the new symbols: 5 old symbols give 18 + 11 = 29 entries,
    // and 20 give 31.
    const std::size_t count = std::max<std::size_t>(old.size(), kFirstNewSymbol) + kNewSymbolCount;
    heap.NewRecord(info, kSymbols.entries, count * kSymbols.entrySize);
    info.Set(kSymbols.count, static_cast<std::uint16_t>(count));
    const QorArray symbols = heap.Entries(info, kSymbols);
    // Recoding skips 18 to 28, so the converted symbols never land on the entries filled in next.
    for (std::int16_t code = 0; old.Has(code); ++code)
        SymbolTo20(heap, old[code], symbols[RecodeSymbol(code)]);
    QorInitDefaultShapes(symbols);
}

}  // namespace ledgrove::qor
