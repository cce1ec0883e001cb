// Reads and writes the older forms of a font table.
#include "core/text/fonts/older_font_forms.h"

#include "core/text/fonts/font_table.h"
#include "core/text/fonts/screen_font_list.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/record_archive.h"
#include "platform/base/io/small_record.h"

namespace ledgrove {
namespace {

// Converts a font table to and from a list of tagged items, and reads two other forms: the version
// 7 records and the clipboard's font array. In the list an item with the length goes before each
// font, and writer and reader must keep the same order. The list and the records put fonts under
// fixed numbers with SetEntry, replacing what is there. The array goes through FindOrAdd and
// answers a map, so the table's own numbers hold.
enum class FontListTag : std::uint8_t { Header = ';', CountLength = '-', Count = '.', FontLength = '/', Font = '0' };

// CFontTable's own records share some of these ids with other contents: 0x1200 holds units here
// and entries there. The caller has to know which form it has.
enum class Version7FontRecord : std::uint32_t {
    Counter = 0x1100,
    Units = 0x1200,
    Font = 0x1410,
    End = 0x1FFF,
};

constexpr std::size_t kListHeaderSize = 70;
// Three copies of two bytes, then four bytes of zeros: 3 * 2 + 4 = 10.
constexpr std::uint16_t kListCountSize = 10;
/// The count item holds the number three times, and the last one counts.
constexpr int kListCountCopies = 3;
constexpr std::size_t kListReservedSize = 16;
constexpr std::size_t kListWidthsSize = 256 * sizeof(std::uint16_t);
// 32 bytes of face, 2 of size, 1 of effects and 4 of colour.
constexpr std::size_t kLegacyFontSize = 39;

constexpr FontEffects kOlderEffects{FontEffect::Bold, FontEffect::Italic, FontEffect::Underline, FontEffect::StrikeOut};

// The fields before the GDI structures take 32 + 2 + 1 + 16 = 51 bytes and the widths 512. That
// leaves 81 bytes for the two structures in the 16-bit form and 113 in the other.
constexpr std::uint16_t GetListedFontSize(FontRecordForm form) {
    return form == FontRecordForm::Bits16 ? 644 : 676;
}

void WriteListItem(CArchive& ar, FontListTag tag, ByteSpan data) {
    WriteSmallRecord(ar.GetFile(), ToUnderlying(tag), data);
}

void WriteListLength(CArchive& ar, FontListTag tag, std::uint16_t length) {
    ByteWriter item;
    item.Write<std::uint16_t>(length);
    WriteListItem(ar, tag, item.GetBytes());
}

Bytes ReadListItem(CArchive& ar, FontListTag tag, std::size_t length) {
    if (ar.Read<FontListTag>() != tag || ar.Read<std::uint16_t>() != length)
        ThrowArchiveException(CArchiveException::Cause::Generic);
    return ar.ReadBytes(length);
}

/// The face, the size and the effects, with which a record of the list and one of the array both open.
CFontDesc ReadFaceAndStyle(ByteSource& in) {
    CFontDesc desc;
    // A face that fills all 32 bytes is cut to 31, to leave room for the closing null in a
    // LOGFONT.
    desc.face = in.ReadFixedString(LF_FACESIZE).substr(0, LF_FACESIZE - 1);
    desc.size = in.Read<std::uint16_t>();
    // Without the mask, bit 0x40 would be taken for VerticalUnderline: 0x45 becomes 5.
    desc.style = FontEffects::FromBits(in.Read<std::uint8_t>()) & kOlderEffects;
    return desc;
}

Bytes MakeListedFont(const CFontEntry& font, FontRecordForm form) {
    const CFontDesc& desc = font.GetDesc();
    FontEffects effects = desc.style & kOlderEffects;
    // The mask has dropped VerticalUnderline, so it is written as Underline: a style of 0x41 gives
    // 1, then 5.
    effects.Set(FontEffect::Underline, desc.IsUnderlined());
    LOGFONTA upright = font.GetLogFont();
    upright.lfEscapement = upright.lfOrientation = 0;

    ByteWriter out;
    out.WriteFixedString(desc.face, LF_FACESIZE);
    // Sizes are cut to whole points: 1050 becomes 1000, and the largest, 65535, becomes 65500.
    out.Write<std::uint16_t>(static_cast<std::uint16_t>(PointsToSize(SizeToPoints(std::min(desc.size, UINT16_MAX)))));
    out.Write<std::uint8_t>(static_cast<std::uint8_t>(effects.ToBits()));
    out.WriteZeros(kListReservedSize);
    WriteLogFont(out, upright, form);
    WriteTextMetric(out, font.GetTextMetrics(), form);
    out.WriteZeros(kListWidthsSize);
    return out.TakeBytes();
}

}  // namespace

void WriteFonts(CArchive& ar, const CFontTable& fonts, FontRecordForm form) {
    if (fonts.GetEntries().size() > UINT16_MAX)
        ThrowArchiveException();
    const auto count = static_cast<std::uint16_t>(fonts.GetEntries().size());
    ByteWriter counts;
    for (int copy = 0; copy < kListCountCopies; ++copy)
        counts.Write<std::uint16_t>(count);
    counts.Write<std::uint32_t>(0);

    WriteListItem(ar, FontListTag::Header, Bytes(kListHeaderSize));
    WriteListLength(ar, FontListTag::CountLength, kListCountSize);
    WriteListItem(ar, FontListTag::Count, counts.GetBytes());
    // With fonts 0, 1 and 5 the count is 3: number 2 would get GetEntry's substitute, and 5 would
    // be left out.
    for (FontNumber number = 0; number < count; ++number) {
        WriteListLength(ar, FontListTag::FontLength, GetListedFontSize(form));
        WriteListItem(ar, FontListTag::Font, MakeListedFont(fonts.GetEntry(number), form));
    }
}

void ReadFonts(CArchive& ar, CFontTable& fonts, FontRecordForm form) {
    ReadListItem(ar, FontListTag::Header, kListHeaderSize);
    ReadListItem(ar, FontListTag::CountLength, sizeof(std::uint16_t));
    const Bytes counts = ReadListItem(ar, FontListTag::Count, kListCountSize);
    const int count = ByteReader{counts}.SeekTo((kListCountCopies - 1) * sizeof(std::uint16_t)).Read<std::uint16_t>();

    for (FontNumber number = 0; number < count; ++number) {
        const Bytes length = ReadListItem(ar, FontListTag::FontLength, sizeof(std::uint16_t));
        // The item before gives the length. Only the first 35 bytes are interpreted, and the rest
        // is read along with them.
        const Bytes record = ReadListItem(ar, FontListTag::Font, ByteReader{length}.Read<std::uint16_t>());
        ByteReader in{record};
        CFontDesc desc = ReadFaceAndStyle(in);
        desc.rotation = desc.vertical = 0;
        // A record without a face or a size takes font 0, which for later numbers is the one just
        // read.
        if (form == FontRecordForm::Bits16 && desc.IsEmpty())
            desc = fonts.GetEntry(kDefaultFontNumber).GetDesc();
        fonts.SetEntry(number, desc);
    }
}

// Whatever else the records hold, measurements above all, is skipped with the record's end.
void ReadVersion7Fonts(CArchiveEx& ar, CFontTable& fonts) {
    ar.ReadFamily(Version7FontRecord::End, [&](Version7FontRecord id) {
        switch (id) {
        case Version7FontRecord::Counter:
            return true;  // A table numbers on from its highest font.
        case Version7FontRecord::Units: {
            ar.Skip(sizeof(std::uint32_t));
            const int pointsPerInch = ar.Read<std::int32_t>();
            ar.Skip(sizeof(std::uint32_t));
            fonts.SetUnits(pointsPerInch, ar.Read<std::int32_t>());
            return true;
        }
        case Version7FontRecord::Font: {
            const FontNumber number = ar.Read<std::int32_t>();
            ar.Skip(sizeof(std::uint32_t));
            fonts.SetEntry(number, CFontDesc::Read(ar));
            return true;
        }
        default:
            return false;
        }
    });
}

CFontIndexMap AddLegacyFonts(CFontTable& fonts, ByteSource& array) {
    CFontIndexMap numbers;
    const auto count = static_cast<FontNumber>(array.ReadCheckedCount<std::uint16_t>(kLegacyFontSize));
    for (FontNumber position = 0; position < count; ++position)
        numbers.Set(position, fonts.FindOrAdd(DescFromLegacyRecord(array)));
    return numbers;
}

// Rotation and vertical stay kAny, so FindOrAdd can reuse a font of any direction. An empty face
// or a size of 0 matches just as widely.
CFontDesc DescFromLegacyRecord(ByteSource& record) {
    CFontDesc desc = ReadFaceAndStyle(record);
    // The colour is not kept, but has to be passed over for the next record to start at its face.
    record.Skip(sizeof(COLORREF));
    desc.size = PointsToSize(SizeToPoints(desc.size));
    desc.charset = GetScreenFonts().GetCharset(desc.face);
    return desc;
}

}  // namespace ledgrove
