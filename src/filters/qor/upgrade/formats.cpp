// Counting uses, and finding or adding derived formats.
#include "filters/qor/upgrade/formats.h"

#include <algorithm>
#include <array>

namespace ledgrove::qor {
namespace {

/// Which bits of a format's first bytes count in a comparison.
using FormatMask = std::array<std::uint8_t, 5>;
// A set bit is compared. Here bit 7 of byte 1 and the upper five bits of byte 2 are ignored.
constexpr FormatMask kBareFormatMask{0xFF, 0x7F, 0x07, 0xFF, 0xFF};
// Ignores bits 3 and 7 of byte 1, the low half of byte 3, and bits 5 and 6 of byte 4.
constexpr FormatMask kSplitFormatMask{0xFF, 0x77, 0xFF, 0xF0, 0x9F};

constexpr Flag kUnusedFormatBit{1, 7};

std::optional<QorRecord> FindFormat(const QorDocEntry& document, int index) {
    return document.heap.FindIn(document.GetInfo(), doc_info::kFormats, index);
}

/// The shadow's colour never counts.
bool FormatsMatch(const QorRecord& a, const QorRecord& b, const FormatMask& mask) {
    using namespace format_entry;
    for (std::size_t offset = 0; offset < mask.size(); ++offset) {
        const Field<std::uint8_t> byte{offset};
        // The exclusive or leaves the bits that differ, and the mask drops those that don't
        // matter: 0x85 and 0x05 differ by 0x80, which a mask of 0x7F turns into a match.
        if ((a.Get(byte) ^ b.Get(byte)) & mask[offset])
            return false;
    }
    return std::ranges::all_of(std::array{kFillColor, kFillBackgroundColor, kBorderColor, kLineColor},
                               [&](ColorField color) { return a.Get(color) == b.Get(color); });
}

// Indices come out in ascending order, which the callers rely on when they take the first or last
// one. Places without a format are skipped but still counted, so an index stays a position in the
// table.
std::vector<std::int16_t> MatchingFormats(const QorDocEntry& document, const QorRecord& wanted,
                                          const FormatMask& mask) {
    std::vector<std::int16_t> indices;
    const QorArray handles = document.heap.Entries(document.GetInfo(), doc_info::kFormats);
    for (std::int16_t index = 0; handles.Has(index); ++index) {
        const std::optional<QorRecord> format = document.heap.Find(handles[index].Get(kHandleEntry));
        if (format && FormatsMatch(*format, wanted, mask))
            indices.push_back(index);
    }
    return indices;
}

/// Into the first empty place of the table, or a new one.
std::int16_t AddFormat(QorDocEntry& document, const QorRecord& format, int uses) {
    const QorRecord info = document.GetInfo();
    const QorArray handles = document.heap.Entries(info, doc_info::kFormats);
    std::int16_t index = 0;
    // Reusing an empty place keeps the other indices as they are. With the second of three handles
    // null the answer is 1; with no gap it is 3, the appended entry.
    while (handles.Has(index) && handles[index].Get(kHandleEntry) != QorHandle::Null)
        ++index;
    const QorRecord place = handles.Has(index) ? handles[index] : document.heap.Append(info, doc_info::kFormats);
    // The count is written into the passed record itself, before its bytes are stored, so callers
    // hand in a copy of their own.
    format.Set(format_entry::kUses, static_cast<std::uint32_t>(uses));
    place.Set(kHandleEntry, document.heap.Store(format.GetBytes()));
    return index;
}

QorRecord CopyOfFormat(const QorRecord& format) {
    // The slice drops bytes that the block may have beyond the format. The clone is needed because
    // a record is a view, and changes to it would reach the existing format.
    const QorRecord copy = format.Slice(0, format_entry::kSize).Clone();
    copy.Set(kUnusedFormatBit, false);
    return copy;
}

}  // namespace

void AddFontUses(QorDocEntry& document, int index, int uses) {
    if (const auto font = document.heap.FindIn(document.GetInfo(), doc_info::kFonts, index))
        font->Add(font_entry::kUses, uses);
}

void AddFormatUses(QorDocEntry& document, int index, int uses) {
    if (const auto format = FindFormat(document, index))
        format->Add(format_entry::kUses, uses);
}

void AddSymbolUse(QorDocEntry& document, int code) {
    // Symbols lie directly in their table, with the code as the index, unlike fonts and formats,
    // which are reached through handles.
    if (const QorArray symbols = document.heap.Entries(document.GetInfo(), doc_info::kSymbols); symbols.Has(code))
        symbols[code].Add(symbol_entry::kUses, 1);
}

void ReleaseFont(QorDocEntry& document, int index) {
    QorHeap& heap = document.heap;
    const QorRecord info = document.GetInfo();
    AddFontUses(document, index, -1);
    const std::optional<QorRecord> font = heap.FindIn(info, doc_info::kFonts, index);
    // Compared as signed, so that a count that has dropped below zero frees the font too.
    if (!font || static_cast<std::int32_t>(font->Get(font_entry::kUses)) > 0)
        return;

    const QorArray handles = heap.Entries(info, doc_info::kFonts);
    // The name goes first, since its handle is read from the font's own block.
    heap.Free(font->Get(font_entry::kFaceName));
    heap.Free(handles[index].Get(kHandleEntry));
    handles[index].Set(kHandleEntry, QorHandle::Null);
    // A font in the middle leaves a null handle behind, so that the indices of later fonts still
    // hold.
    if (handles.Has(index + 1))
        return;
    auto count = static_cast<std::uint16_t>(index);
    // Gaps left by earlier releases go along with the last font: with handles A, null and F,
    // releasing index 2 cuts the table down to one entry.
    while (count > 0 && handles[count - 1].Get(kHandleEntry) == QorHandle::Null)
        --count;
    info.Set(doc_info::kFonts.count, count);
    info.Set(doc_info::kFonts.entries, heap.Realloc(info.Get(doc_info::kFonts.entries), count * kHandleSize));
}

std::int16_t FindOrAddBareFormat(QorDocEntry& document, std::int16_t base, int uses) {
    using namespace format_entry;
    const std::optional<QorRecord> format = FindFormat(document, base);
    if (!format)
        return base;
    const QorRecord wanted = CopyOfFormat(*format);
    // These settings describe the wanted result on the copy; the search then looks for a format
    // that already has it, so that repeated calls share one.
    wanted.Set(kBorderStyle, kNoLine);
    wanted.Set(kShadow, false);
    wanted.Set(kLineWidth, kNoLine);
    wanted.Set(kEndArrowhead, 0);
    wanted.Set(kTransparent, true);

    const std::vector<std::int16_t> matching = MatchingFormats(document, wanted, kBareFormatMask);
    if (matching.empty())
        return AddFormat(document, wanted, uses);
    // The last match is taken here, while QorSplitStyle takes the first. The result may be `base`
    // itself if it is bare already.
    AddFormatUses(document, matching.back(), uses);
    return matching.back();
}

std::int16_t QorSplitStyle(QorDocEntry& document, std::int16_t index) {
    using namespace format_entry;
    const std::optional<QorRecord> format = FindFormat(document, index);
    // Without arrowheads there is nothing to split off, and the index and the use counts stay
    // unchanged.
    if (!format || (format->Get(kStartArrowhead) == 0 && format->Get(kEndArrowhead) == 0))
        return index;
    const QorRecord wanted = CopyOfFormat(*format);
    wanted.Set(kStartArrowhead, 0);
    wanted.Set(kEndArrowhead, 0);

    const std::vector<std::int16_t> matching = MatchingFormats(document, wanted, kSplitFormatMask);
    if (matching.empty())
        return AddFormat(document, wanted, 1);
    // One use moves from the old format to the match. If both are the same format, the two changes
    // cancel out.
    AddFormatUses(document, index, -1);
    AddFormatUses(document, matching.front());
    return matching.front();
}

}  // namespace ledgrove::qor
