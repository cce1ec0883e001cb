// Extended numbers, symbol codes, page setups and text lists of the versions before 20.
#include "filters/qor/upgrade/version20/shared.h"

#include <cmath>

#include "filters/qor/upgrade/formats.h"

namespace ledgrove::qor {
namespace {

// Holds the conversions on which the chart and symbol upgrades rely: number format, symbol codes,
// page setups and access to text entries. They work directly on the records passed in, and a page
// setup may get a new handle on the way.
constexpr std::int16_t kOldPlainSymbol = -2;
constexpr std::int16_t kPlainSymbol = 28;

}  // namespace

double QorExtendedToDouble(const QorRecord& extended) {
    constexpr int kBias = 16383;
    constexpr int kExponentMask = 0x7FFF;
    constexpr int kDroppedBits = 11;
    constexpr int kFractionBits = 52;
    // The shift leaves 53 of the 64 bits, as many as a double holds. For 1.0 it gives 2^52 with
    // exponent 16383, and scaling by 16383 - 16383 - 52 = -52 yields 1.
    const std::uint64_t mantissa = extended.Get(Field<std::uint64_t>{0}) >> kDroppedBits;
    const int exponent = extended.Get(WordField{8}) & kExponentMask;
    const double value = std::ldexp(static_cast<double>(mantissa), exponent - kBias - kFractionBits);
    // A zero mantissa gives plain zero, whatever the sign bit says.
    return mantissa != 0 && extended.Get(Flag{9, 7}) ? -value : value;
}

void ConvertExtended(const QorRecord& old, std::size_t from, const QorRecord& record, std::size_t to) {
    record.Set(DoubleField{to}, QorExtendedToDouble(old.From(from)));
}

std::int16_t RecodeSymbol(std::int16_t code) {
    if (code == kOldPlainSymbol)
        return kPlainSymbol;
    // Code 17 stays 17 and 18 becomes 29. Negative codes other than -2 pass unchanged.
    return code < kFirstNewSymbol ? code : static_cast<std::int16_t>(code + kNewSymbolCount);
}

void RecodeSymbolField(QorDocEntry& document, const QorRecord& record, Field<std::int16_t> field) {
    // Tests the old code, so it must come before the field is recoded.
    if (record.Get(field) == kOldPlainSymbol)
        AddSymbolUse(document, kPlainSymbol);
    record.Set(field, RecodeSymbol(record.Get(field)));
}

void UpgradePageSetup(QorHeap& heap, const QorRecord& info, HandleField field) {
    using namespace page_setup;
    if (info.Get(field) == QorHandle::Null)
        return;
    // The block may move when it grows, so the new handle is stored before the record is looked
    // up.
    info.Set(field, heap.Realloc(info.Get(field), kSize));
    const QorRecord setup = heap.At(info.Get(field));
    setup.From(kLayoutOption.offset).Fill(0);
    setup.Set(kLayoutOption, true);
    for (const HandleField text : {kHeader, kFooter}) {
        if (const std::optional<QorRecord> parts = heap.Find(setup.Get(text)))
            parts->Set(WordField{0}, 0);
    }
}

std::string GetEntryText(const QorHeap& heap, const QorRecord& entry) {
    using namespace text_entry;
    if (entry.Get(kIsInline))
        return ByteReader{entry.From(kText.offset).GetBytes()}.ReadFixedString(kHandleSize);
    return heap.Text(entry.Get(kText));
}

void FreeEntryText(QorHeap& heap, const QorRecord& entry) {
    // In an inline entry these bytes are characters and not a handle.
    if (!entry.Get(text_entry::kIsInline))
        heap.Free(entry.Get(text_entry::kText));
}

}  // namespace ledgrove::qor
