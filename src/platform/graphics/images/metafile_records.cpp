// Walks the variable parts of metafile records with a checked reader, which throws when one does not fit.
#include "platform/graphics/images/metafile_records.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "platform/base/exceptions.h"
#include "platform/graphics/images/dib.h"

namespace ledgrove {
namespace {

// Decides for one record at a time whether GDI may play it: the type has to be one that is listed,
// and each count, offset and object number has to stay within the record or the handle table. The
// two public functions wrap the record in a reader and go through Passes, which turns an exception
// from the reader into a plain no. The reader is mostly passed by value, so a helper can seek
// freely; where it is passed by reference, the helper goes on from where its caller stopped
// reading.
bool IsOneOf(std::uint32_t value, std::initializer_list<std::uint32_t> values) {
    return std::ranges::find(values, value) != values.end();
}

// Divides instead of multiplying, so a huge count cannot wrap round: with 10 bytes left, two
// points of 4 bytes fit and three do not. The reader does not move, so several checks can start
// from the same place.
bool Holds(const ByteReader& in, std::int64_t count, std::size_t elementSize) {
    return count >= 0 && static_cast<std::uint64_t>(count) <= in.BytesLeft() / elementSize;
}

/// The counts of the polygons and then their points, which must be as many as the counts say.
template <class Count>
bool HoldsPolygons(ByteReader& in, std::size_t polygons, std::size_t pointSize) {
    // A 64-bit sum, because two 32-bit counts can already exceed 32 bits and would wrap to a small
    // total that seems to fit.
    std::int64_t points = 0;
    for (const Count count : in.ReadArray<Count>(polygons))
        points += count;
    return Holds(in, points, pointSize);
}

/// The 16-bit parameters that come before the packed bitmap which ends a record, built from their parts.
constexpr std::size_t kRasterOperationWords = 2;
constexpr std::size_t kColorUseWords = 1;
constexpr std::size_t kOriginWords = 2;
constexpr std::size_t kRectangleWords = 4;  // height, width and origin
constexpr std::size_t kScanLineWords = 2;   // count and first line
constexpr std::size_t kBrushStyleWords = 1;

// The two rectangles are the source and the destination, which makes 2 + 1 + 2 * 4 = 11 words.
// META_DIBSTRETCHBLT has no colour use and comes to 10. A wrong sum would have the bitmap header
// read from the middle of the parameters.
constexpr std::size_t kStretchDibWords = kRasterOperationWords + kColorUseWords + 2 * kRectangleWords;
constexpr std::size_t kDibStretchBltWords = kRasterOperationWords + 2 * kRectangleWords;
constexpr std::size_t kSetDibToDevWords = kColorUseWords + kScanLineWords + kOriginWords + kRectangleWords;
constexpr std::size_t kDibBitBltWords = kRasterOperationWords + kOriginWords + kRectangleWords;
constexpr std::size_t kDibPatternBrushWords = kBrushStyleWords + kColorUseWords;
static_assert(kStretchDibWords == 11 && kDibStretchBltWords == 10 && kSetDibToDevWords == 9 && kDibBitBltWords == 8 &&
              kDibPatternBrushWords == 2);

/// `words` is the number of parameters before the bitmap.
bool HoldsPackedBitmapAfter(ByteReader& in, std::size_t words) {
    in.Skip(words * sizeof(WORD));
    return Dib::FromPacked(in.Take(in.BytesLeft())).has_value();
}

bool HoldsOldText(ByteReader& in) {
    in.Skip(sizeof(POINTS));
    const std::size_t length = in.Read<std::uint16_t>();
    // The clipping rectangle, two points of 4 bytes, is stored only when one of these options is
    // set. Without this skip its 8 bytes would count as text.
    if (in.Read<std::uint16_t>() & (ETO_OPAQUE | ETO_CLIPPED))
        in.Skip(2 * sizeof(POINTS));
    return in.BytesLeft() >= length;
}

bool CheckOldRecord(ByteReader in, std::size_t handleCount) {
    // Leaves the reader at the first parameter, where all the cases below begin.
    const std::uint16_t function = in.SeekTo(offsetof(METARECORD, rdFunction)).Read<std::uint16_t>();
    const std::size_t fixedWords = HIBYTE(function);
    switch (function) {
    case META_POLYGON:
    case META_POLYLINE:
        // A single polygon is read as a list of one count followed by its points, so it shares the
        // check for many.
        return HoldsPolygons<std::uint16_t>(in, 1, sizeof(POINTS));
    case META_POLYPOLYGON:
        // The count is read before the call begins, so the helper finds the reader at the list of
        // point counts.
        return HoldsPolygons<std::uint16_t>(in, in.Read<std::uint16_t>(), sizeof(POINTS));
    case META_TEXTOUT:
        // The string comes before its position. An odd length needs no rounding: 3 bytes and a
        // position of 4 make 7, and since a record is whole words, the pad byte is there as well.
        in.Skip(in.Read<std::uint16_t>());
        return Holds(in, 1, sizeof(POINTS));
    case META_EXTTEXTOUT:
        return HoldsOldText(in);
    case META_STRETCHDIB:
        return HoldsPackedBitmapAfter(in, kStretchDibWords);
    case META_DIBSTRETCHBLT:
        return HoldsPackedBitmapAfter(in, kDibStretchBltWords);
    case META_SETDIBTODEV:
        return HoldsPackedBitmapAfter(in, kSetDibToDevWords);
    case META_DIBBITBLT:  // which has no bitmap when it only paints with the brush
        // The form without a bitmap has a word in reserve, so it is 9 parameters long, against the
        // 8 that come before a bitmap.
        return in.BytesLeft() == fixedWords * sizeof(WORD) || HoldsPackedBitmapAfter(in, kDibBitBltWords);
    case META_DIBCREATEPATTERNBRUSH:
        return HoldsPackedBitmapAfter(in, kDibPatternBrushWords);
    case META_CREATEBRUSHINDIRECT:
        // Has its own case because the high byte says 2 while the record holds 4 words: a style, a
        // colour of two and a hatch. Styles above BS_HATCHED need more than these fields.
        return in.Read<std::uint16_t>() <= BS_HATCHED && Holds(in, 3, sizeof(WORD));
    case META_CREATEPENINDIRECT:
    case META_CREATEFONTINDIRECT:
        return Holds(in, 5, sizeof(WORD));
    case META_SELECTOBJECT:
    case META_DELETEOBJECT:
        // An old object number is an index from 0, so the count itself is already outside the
        // table.
        return in.Read<std::uint16_t>() < handleCount;
    // Whatever the list below does not name is refused, META_ESCAPE among it. For the rest the
    // size follows from the function: META_LINETO is 0x0213 and needs 2 words, META_RECTANGLE is
    // 0x041B and needs 4.
    default:
        // The high byte of a function is the number of its parameters.
        return Holds(in, static_cast<std::int64_t>(fixedWords), sizeof(WORD)) &&
               IsOneOf(function, {META_SETBKCOLOR,
                                  META_SETBKMODE,
                                  META_SETMAPMODE,
                                  META_SETROP2,
                                  META_SETPOLYFILLMODE,
                                  META_SETSTRETCHBLTMODE,
                                  META_SETTEXTCHAREXTRA,
                                  META_SETTEXTCOLOR,
                                  META_SETTEXTJUSTIFICATION,
                                  META_SETTEXTALIGN,
                                  META_SETWINDOWORG,
                                  META_SETWINDOWEXT,
                                  META_SETVIEWPORTORG,
                                  META_SETVIEWPORTEXT,
                                  META_OFFSETWINDOWORG,
                                  META_SCALEWINDOWEXT,
                                  META_OFFSETVIEWPORTORG,
                                  META_SCALEVIEWPORTEXT,
                                  META_LINETO,
                                  META_MOVETO,
                                  META_EXCLUDECLIPRECT,
                                  META_INTERSECTCLIPRECT,
                                  META_OFFSETCLIPRGN,
                                  META_ARC,
                                  META_ELLIPSE,
                                  META_PIE,
                                  META_CHORD,
                                  META_RECTANGLE,
                                  META_ROUNDRECT,
                                  META_PATBLT,
                                  META_SETPIXEL,
                                  META_SAVEDC,
                                  META_RESTOREDC});
    }
}

/// `at` is where the record keeps the offsets and the sizes of a bitmap's header and pixels. Nothing when it has none;
/// throws CArchiveException for a damaged one.
std::optional<Dib> ReadBitmap(ByteReader in, std::size_t at) {
    // In order: offset and size of the header, then offset and size of the pixels, with offsets
    // counted from the start of the record.
    const std::vector<std::uint32_t> parts = in.SeekTo(at).ReadArray<std::uint32_t>(4);
    // Only four zeros mean that there is no bitmap. If just some are zero, the record goes on to
    // the checks below.
    if (std::ranges::count(parts, 0u) == std::ssize(parts))
        return std::nullopt;
    const ByteSpan info = in.SeekTo(parts[0]).Take(parts[1]);
    std::optional<Dib> dib = Dib::FromParts(info, in.SeekTo(parts[2]).Take(parts[3]));
    if (!dib)
        ThrowArchiveException();
    return dib;
}

bool HoldsBitmap(ByteReader in, std::size_t at) {
    // The result is not needed: a damaged bitmap leaves by an exception, which Passes turns into
    // false, and a record without a bitmap is fine.
    ReadBitmap(in, at);
    return true;
}

/// The system reads all that the source rectangle covers, whether the bitmap has those pixels or not. A negative
/// width or height mirrors the part.
bool HoldsStretchedPart(ByteReader in) {
    const std::optional<Dib> dib = ReadBitmap(in, offsetof(EMRSTRETCHDIBITS, offBmiSrc));
    if (!dib)
        return true;
    const std::vector<std::int32_t> source = in.SeekTo(offsetof(EMRSTRETCHDIBITS, xSrc)).ReadArray<std::int32_t>(4);
    const auto within = [](std::int64_t from, std::int64_t length, std::int64_t size) {
        // From 10 with a length of -4 the part covers 6 to 10, which a bitmap 10 wide has; from 9
        // with a length of 4 it would end at 13 and fails. The sums are 64-bit, so extreme values
        // cannot wrap.
        return std::min(from, from + length) >= 0 && std::max(from, from + length) <= size;
    };
    return within(source[0], source[2], dib->GetSize().cx) && within(source[1], source[3], dib->GetSize().cy);
}

bool HoldsPoints(ByteReader in, std::size_t pointSize) {
    const std::uint32_t count = in.SeekTo(offsetof(EMRPOLYLINE, cptl)).Read<std::uint32_t>();
    return Holds(in, count, pointSize);
}

bool HoldsEnhancedPolygons(ByteReader in, std::size_t pointSize) {
    const std::uint32_t polygons = in.SeekTo(offsetof(EMRPOLYPOLYLINE, nPolys)).Read<std::uint32_t>();
    const std::uint32_t points = in.Read<std::uint32_t>();
    // The record states its total of points apart from the count of each polygon, and the two may
    // differ. Both have to fit, as it is not known which one the system goes by.
    return HoldsPolygons<std::uint32_t>(in, polygons, pointSize) && Holds(in, points, pointSize);
}

bool HoldsEnhancedText(ByteReader in, std::size_t characterSize) {
    const auto field = [&](std::size_t offset) {
        // The offsets to the string and the advances count from the start of the record, not of
        // the text fields, so they can be passed to SeekTo directly.
        return in.SeekTo(offsetof(EMREXTTEXTOUTW, emrtext) + offset).Read<std::uint32_t>();
    };
    const std::int64_t length = field(offsetof(EMRTEXT, nChars));
    // With ETO_PDY each character has a step in x and one in y, so 8 bytes instead of 4.
    const std::size_t advanceSize = (field(offsetof(EMRTEXT, fOptions)) & ETO_PDY) ? sizeof(POINT) : sizeof(INT);
    const std::uint32_t advances = field(offsetof(EMRTEXT, offDx));
    return Holds(in.SeekTo(field(offsetof(EMRTEXT, offString))), length, characterSize) &&
           (advances == 0 || Holds(in.SeekTo(advances), length, advanceSize));
}

/// `at` is where the record keeps the size of its region, which lies at `data`. It may have none.
bool HoldsRegion(ByteReader in, std::size_t at, std::size_t data) {
    const std::uint32_t size = in.SeekTo(at).Read<std::uint32_t>();
    // The rectangles are counted against the region's own bytes, not the whole record. The header
    // takes 32 bytes and each rectangle 16, so two rectangles need a size of at least 64.
    ByteReader region{in.SeekTo(data).Take(size)};
    if (size == 0)
        return true;
    const std::uint32_t rectangles = region.SeekTo(offsetof(RGNDATAHEADER, nCount)).Read<std::uint32_t>();
    return Holds(region.SeekTo(sizeof(RGNDATAHEADER)), rectangles, sizeof(RECT));
}

bool HoldsStylesOfPen(ByteReader in) {
    // The stored pen has a 32-bit hatch, whatever the width of a pointer.
    constexpr std::size_t kBrushStyle = 36;
    constexpr std::size_t kStyleCount = 48;
    const std::uint32_t brushStyle = in.SeekTo(kBrushStyle).Read<std::uint32_t>();
    const std::uint32_t styles = in.SeekTo(kStyleCount).Read<std::uint32_t>();
    return brushStyle <= BS_HATCHED && Holds(in, styles, sizeof(DWORD));
}

/// The size of the records that hold nothing but their fixed fields; 0 for all others.
std::size_t GetFixedSize(std::uint32_t type) {
    // Records are grouped by size and not by meaning, so a type often borrows the structure of
    // another. A type that is not named gets 0, which CheckEnhancedRecord takes as a refusal.
    if (IsOneOf(type, {EMR_SAVEDC, EMR_BEGINPATH, EMR_ENDPATH, EMR_CLOSEFIGURE, EMR_FLATTENPATH, EMR_WIDENPATH,
                       EMR_ABORTPATH, EMR_SETMETARGN}))
        return sizeof(EMR);
    if (IsOneOf(type, {EMR_SETMAPMODE, EMR_SETBKMODE, EMR_SETPOLYFILLMODE, EMR_SETROP2, EMR_SETSTRETCHBLTMODE,
                       EMR_SETTEXTALIGN, EMR_SETTEXTCOLOR, EMR_SETBKCOLOR, EMR_RESTOREDC, EMR_SETARCDIRECTION,
                       EMR_SETMITERLIMIT, EMR_SELECTCLIPPATH}))
        return sizeof(EMRSETMAPMODE);
    if (IsOneOf(type, {EMR_SETWINDOWEXTEX, EMR_SETWINDOWORGEX, EMR_SETVIEWPORTEXTEX, EMR_SETVIEWPORTORGEX,
                       EMR_SETBRUSHORGEX, EMR_OFFSETCLIPRGN, EMR_MOVETOEX, EMR_LINETO, EMR_SETPIXELV}))
        return type == EMR_SETPIXELV ? sizeof(EMRSETPIXELV) : sizeof(EMRLINETO);
    if (IsOneOf(type, {EMR_EXCLUDECLIPRECT, EMR_INTERSECTCLIPRECT, EMR_SCALEVIEWPORTEXTEX, EMR_SCALEWINDOWEXTEX,
                       EMR_ELLIPSE, EMR_RECTANGLE, EMR_FILLPATH, EMR_STROKEANDFILLPATH, EMR_STROKEPATH}))
        return sizeof(EMRRECTANGLE);
    // A world transform is six floats, 24 bytes, as many as the box and corner size of a round
    // rectangle. An angle arc is 4 bytes shorter.
    if (IsOneOf(type, {EMR_ROUNDRECT, EMR_SETWORLDTRANSFORM, EMR_ANGLEARC}))
        return type == EMR_ANGLEARC ? sizeof(EMRANGLEARC) : sizeof(EMRROUNDRECT);
    if (IsOneOf(type, {EMR_ARC, EMR_ARCTO, EMR_CHORD, EMR_PIE}))
        return sizeof(EMRARC);
    return type == EMR_MODIFYWORLDTRANSFORM ? sizeof(EMRMODIFYWORLDTRANSFORM) : 0;
}

bool CheckEnhancedRecord(ByteReader in, std::size_t handleCount) {
    // Taken before anything is read, because `field` moves this same reader and BytesLeft would
    // shrink with it.
    const std::size_t size = in.BytesLeft();
    const auto field = [&](std::size_t offset) { return in.SeekTo(offset).Read<std::uint32_t>(); };
    // Entry 0 is the metafile itself and must not be replaced or deleted. Subtracting 1 from an
    // index of 0 wraps to the largest value and fails: with 5 handles, 1 to 4 pass, and 0 and 5 do
    // not.
    const auto isOwnHandle = [&](std::size_t offset = sizeof(EMR)) { return field(offset) - 1 < handleCount - 1; };
    const auto isHandle = [&](std::size_t offset = sizeof(EMR)) {
        // Stock objects have the high bit set: 0x80000005 leaves 5, while an ordinary index wraps
        // to a number far above STOCK_LAST.
        return isOwnHandle(offset) || field(offset) - ENHMETA_STOCK_OBJECT <= STOCK_LAST;
    };
    const std::uint32_t type = field(0);
    if (type >= EMR_POLYBEZIER && type <= EMR_POLYLINETO)
        return HoldsPoints(in, sizeof(POINTL));
    if (type >= EMR_POLYBEZIER16 && type <= EMR_POLYLINETO16)
        return HoldsPoints(in, sizeof(POINTS));
    switch (type) {
    case EMR_POLYDRAW:
    case EMR_POLYDRAW16:
        // Each point comes with one byte that tells its kind, so it needs 9 bytes, or 5 in the
        // 16-bit record.
        return HoldsPoints(in, (type == EMR_POLYDRAW ? sizeof(POINTL) : sizeof(POINTS)) + sizeof(BYTE));
    case EMR_POLYPOLYLINE:
    case EMR_POLYPOLYGON:
        return HoldsEnhancedPolygons(in, sizeof(POINTL));
    case EMR_POLYPOLYLINE16:
    case EMR_POLYPOLYGON16:
        return HoldsEnhancedPolygons(in, sizeof(POINTS));
    case EMR_EXTTEXTOUTA:
    case EMR_EXTTEXTOUTW:
        return HoldsEnhancedText(in, type == EMR_EXTTEXTOUTW ? sizeof(WCHAR) : sizeof(CHAR));
    case EMR_STRETCHDIBITS:
        return size >= sizeof(EMRSTRETCHDIBITS) && HoldsStretchedPart(in);
    case EMR_SETDIBITSTODEVICE:
        // This record keeps its bitmap fields at the same offset as EMR_STRETCHDIBITS, so that
        // structure serves for both.
        return size >= sizeof(EMRSTRETCHDIBITS) && HoldsBitmap(in, offsetof(EMRSTRETCHDIBITS, offBmiSrc));
    case EMR_BITBLT:
        // No size test is needed, since the bitmap fields end the fixed part: a shorter record
        // already throws when they are read.
        return HoldsBitmap(in, offsetof(EMRBITBLT, offBmiSrc));
    case EMR_STRETCHBLT:
    case EMR_ALPHABLEND:
    case EMR_TRANSPARENTBLT:
        return size >= sizeof(EMRSTRETCHBLT) && HoldsBitmap(in, offsetof(EMRSTRETCHBLT, offBmiSrc));
    case EMR_CREATEMONOBRUSH:
    case EMR_CREATEDIBPATTERNBRUSHPT:
        // The object number is tested as well as the bitmap, because playing the record writes the
        // new brush into that slot.
        return isOwnHandle() && HoldsBitmap(in, offsetof(EMRCREATEMONOBRUSH, offBmi));
    case EMR_CREATEBRUSHINDIRECT:
        return isOwnHandle() && size >= sizeof(EMRCREATEBRUSHINDIRECT) &&
               field(offsetof(EMRCREATEBRUSHINDIRECT, lb)) <= BS_HATCHED;
    case EMR_CREATEPEN:
        return isOwnHandle() && size >= sizeof(EMRCREATEPEN);
    case EMR_EXTCREATEPEN:
        return isOwnHandle() && HoldsStylesOfPen(in);
    case EMR_EXTCREATEFONTINDIRECTW:
        // Asks for no more than the LOGFONTW, as records may leave out the names behind it.
        // FigurePlayer::MakeFont copies exactly this part, so the bound must not be lower.
        return isOwnHandle() && size >= offsetof(EMREXTCREATEFONTINDIRECTW, elfw) + sizeof(LOGFONTW);
    case EMR_SELECTOBJECT:
        // Selecting may name a stock object, but creating and deleting may only touch the
        // metafile's own slots.
        return isHandle();
    case EMR_DELETEOBJECT:
        return isOwnHandle();
    case EMR_EXTSELECTCLIPRGN:
        return HoldsRegion(in, offsetof(EMREXTSELECTCLIPRGN, cbRgnData), offsetof(EMREXTSELECTCLIPRGN, RgnData));
    case EMR_FILLRGN:
        return isHandle(offsetof(EMRFILLRGN, ihBrush)) &&
               HoldsRegion(in, offsetof(EMRFILLRGN, cbRgnData), offsetof(EMRFILLRGN, RgnData));
    case EMR_PAINTRGN:
        return HoldsRegion(in, offsetof(EMRPAINTRGN, cbRgnData), offsetof(EMRPAINTRGN, RgnData));
    default:
        // Longer records pass, since the extra bytes are not used.
        return GetFixedSize(type) != 0 && size >= GetFixedSize(type);
    }
}

template <class Check>
bool Passes(ByteSpan record, std::size_t handleCount, Check check) {
    try {
        // A field outside the record is answered like any other failed check, so the loader loses
        // one record and not the whole picture.
        return check(ByteReader{record}, handleCount);
    } catch (const CArchiveException&) {
        return false;
    }
}

}  // namespace

bool IsPlayableOldRecord(ByteSpan record, std::size_t handleCount) {
    return Passes(record, handleCount, CheckOldRecord);
}

bool IsPlayableEnhancedRecord(ByteSpan record, std::size_t handleCount) {
    // With a count of 0 the handle test would subtract 1 and wrap, and nearly any index would
    // pass. A count of 1 leaves no valid index of its own.
    return Passes(record, std::max<std::size_t>(handleCount, 1), CheckEnhancedRecord);
}

}  // namespace ledgrove
