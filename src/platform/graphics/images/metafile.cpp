// Walks the records of both kinds of metafile before GDI sees them.
#include "platform/graphics/images/metafile.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/base/exceptions.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi_helpers.h"
#include "platform/graphics/geometry/outline.h"
#include "platform/graphics/images/metafile_records.h"
#include "platform/graphics/images/shown_part.h"

namespace ledgrove {
namespace {

// Turns the bytes of a metafile into a GDI handle by copying the records that pass a check into a
// new buffer, and plays that handle record by record. FromBytes picks a loader by the signature.
// Records that do not fit together make the loader throw, which FromBytes and CheckOldBits turn
// into null, while a single record that may not be played is only left out or replaced. Draw then
// hands each record to FigurePlayer, which plays, changes, traces or cuts it. FindOutlines reads
// the bytes as given, so its numbers still count the records that were left out.
constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr std::uint16_t kOldHeaderWords = 9;
// Counted in 16-bit words, as the sizes of old records are: two for the size and one for the
// function, so 6 bytes.
constexpr std::uint32_t kOldRecordHeaderWords = 3;
constexpr std::uint16_t kOldEndRecord = 0;
// A header may end here, after 88 bytes, because the pixel format fields that follow are optional.
// Asking for the whole of ENHMETAHEADER would refuse valid files.
constexpr std::size_t kShortestEnhancedHeader = offsetof(ENHMETAHEADER, cbPixelFormat);
constexpr Size kInchSquare{kUnitsPerInch, kUnitsPerInch};

// The size travels beside the handle because the frame inside the handle cannot be relied on for
// it: LoadOld gives each old metafile the same square frame.
struct Picture {
    GdiEnhMetafile handle;
    Size size;
};

// The one way out for a metafile whose structure is broken. The exception ends the whole load,
// unlike a refused record, which only costs that record.
void Require(bool condition) {
    if (!condition)
        ThrowArchiveException();
}

// Overwrites four bytes of a finished buffer, so `offset` + 4 must lie within it; the loaders have
// already required a full header. Copying bytes matters because mtSize starts at byte 6, which is
// not aligned for a 32-bit write.
void Patch(Bytes& bytes, std::size_t offset, std::size_t value) {
    const auto field = static_cast<std::uint32_t>(value);
    std::memcpy(&bytes[offset], &field, sizeof field);
}

// One missing side replaces both: 300 by 0 becomes an inch square, not 300 by an inch.
Size OrInchSquare(Size size) {
    return size.cx > 0 && size.cy > 0 ? size : kInchSquare;
}

Picture LoadEnhanced(ByteSpan bytes) {
    ByteReader in{bytes};
    const Rect frame = ReadRect(in.SeekTo(offsetof(ENHMETAHEADER, rclFrame)));
    const std::size_t handles = in.SeekTo(offsetof(ENHMETAHEADER, nHandles)).Read<std::uint16_t>();
    // Entry 0 of the handle table stands for the metafile itself, so even a picture that makes no
    // objects counts one handle.
    Require(handles > 0);
    in.SeekTo(0);
    ByteWriter kept;
    std::size_t records = 0;
    // Only the end record stops the loop. A file without one runs the reader past its last byte,
    // which throws, and whatever follows the end record is dropped.
    for (std::uint32_t type = 0; type != EMR_EOF;) {
        const std::size_t start = in.GetPosition();
        type = in.Read<std::uint32_t>();
        const std::size_t size = in.Read<std::uint32_t>();
        // The lower bound makes each pass move forward, since a size of 0 would read the same
        // record for ever. The first record has to be a whole header because its fields are
        // patched below.
        Require(size >= (start == 0 ? kShortestEnhancedHeader : sizeof(EMR)) && size % sizeof(DWORD) == 0);
        const ByteSpan record = in.SeekTo(start).Take(size);
        // The header and the end record go around the check, which knows neither type and would
        // refuse them both. GDI needs the two to accept the bits.
        if (start == 0 || type == EMR_EOF || IsPlayableEnhancedRecord(record, handles)) {
            kept.WriteBytes(record);
            ++records;
        }
    }
    Bytes clean = kept.TakeBytes();
    // The header still describes the file as it was given. GDI compares these totals with the
    // bits, so they have to follow the records that were kept.
    Patch(clean, offsetof(ENHMETAHEADER, nBytes), clean.size());
    Patch(clean, offsetof(ENHMETAHEADER, nRecords), records);
    // These fields lead to a description and a palette that the loop above does not look into.
    // Zero tells GDI that there are none.
    for (const std::size_t unchecked : {offsetof(ENHMETAHEADER, nDescription), offsetof(ENHMETAHEADER, offDescription),
                                        offsetof(ENHMETAHEADER, nPalEntries)})
        Patch(clean, unchecked, 0);
    return {GdiEnhMetafile{SetEnhMetaFileBits(static_cast<UINT>(clean.size()), clean.data())},
            OrInchSquare(CDrawInfo::HIMETRICtoLP(frame.GetSize()))};
}

// The size counts the header too: META_SETWINDOWORG with two parameters is 3 + 2 = 5 words, and
// the end record with none is 3. Parameters go out in the order given, which for old records is
// the reverse of the GDI call, so y comes before x.
void WriteOldRecord(ByteSink& out, std::uint16_t function, std::initializer_list<int> parameters) {
    out.Write<std::uint32_t>(kOldRecordHeaderWords + static_cast<std::uint32_t>(parameters.size()));
    out.Write<std::uint16_t>(function);
    for (const int parameter : parameters)
        out.Write<std::int16_t>(static_cast<std::int16_t>(parameter));
}

bool CreatesObject(std::uint16_t function) {
    constexpr std::uint16_t kCreators[]{META_CREATEPALETTE,        META_CREATEREGION,       META_CREATEPATTERNBRUSH,
                                        META_CREATEPENINDIRECT,    META_CREATEFONTINDIRECT, META_CREATEBRUSHINDIRECT,
                                        META_DIBCREATEPATTERNBRUSH};
    return std::ranges::count(kCreators, function) > 0;
}

/// What a placeable header says: the window, and its size on the page.
struct Placement {
    Rect window;
    Size size;
};

// Leaves the reader at the old header in both cases: after the 22 bytes of a placeable header, or
// back at 0 when the key is not there.
std::optional<Placement> ReadPlacement(ByteReader& in) {
    if (in.Read<std::uint32_t>() != kPlaceableKey) {
        in.SeekTo(0);
        return std::nullopt;
    }
    in.Skip(sizeof(std::uint16_t));  // a handle
    // The braces matter: they make the four reads happen from left to right, in the order of the
    // file, which the arguments of a call in parentheses would not promise.
    const Rect window{in.Read<std::int16_t>(), in.Read<std::int16_t>(), in.Read<std::int16_t>(),
                      in.Read<std::int16_t>()};
    const int unitsPerInch = in.Read<std::uint16_t>();
    in.Skip(sizeof(std::uint32_t) + sizeof(std::uint16_t));  // reserved, and a checksum that many writers get wrong
    // The window keeps its direction, so a flipped picture stays flipped, but the size is taken
    // from the normalized one. A left of 200 and a right of 0 at 100 units to the inch are two
    // inches.
    return Placement{window, CDrawInfo::OtherUnitstoLP(unitsPerInch, window.Normalized().GetSize())};
}

/// An old metafile of the records that are safe to play, with the window that a placeable header gives as records.
struct CheckedOld {
    Bytes bits;
    std::optional<Placement> placement;
};

// Copies the header and the playable records, closes them with an end record of its own and
// corrects the total. The result has no placeable header, so SetWinMetaFileBits can take it as it
// is.
CheckedOld CheckOld(ByteSpan bytes) {
    ByteReader in{bytes};
    const std::optional<Placement> placement = ReadPlacement(in);
    const ByteSpan header = in.Take(kOldHeaderWords * sizeof(WORD));
    Require(ByteReader{header}.SeekTo(offsetof(METAHEADER, mtHeaderSize)).Read<std::uint16_t>() == kOldHeaderWords);
    const std::size_t handles = ByteReader{header}.SeekTo(offsetof(METAHEADER, mtNoObjects)).Read<std::uint16_t>();

    ByteWriter kept;
    kept.WriteBytes(header);
    // Written before the file's own records, so that a window which the file sets itself comes
    // later and wins.
    if (placement) {
        WriteOldRecord(kept, META_SETWINDOWORG, {placement->window.top, placement->window.left});
        WriteOldRecord(kept, META_SETWINDOWEXT, {placement->window.Height(), placement->window.Width()});
    }
    // A file may simply stop without an end record, as one is written below in any case. One to
    // five stray bytes at the end are too few for a record header and throw.
    while (!in.AtEnd()) {
        const std::size_t start = in.GetPosition();
        const std::uint32_t words = in.Read<std::uint32_t>();
        const std::uint16_t function = in.Read<std::uint16_t>();
        // Tested before the size, so the size of an end record does not matter.
        if (function == kOldEndRecord)
            break;
        Require(words >= kOldRecordHeaderWords);
        in.SeekTo(start);
        const ByteSpan record = in.Take(in.CheckCount(words, sizeof(WORD)) * sizeof(WORD));
        // If object 0 is a region and object 1 a pen, leaving out the region would make the pen
        // object 0, and a record that selects 1 would find the wrong object or none. An empty
        // brush keeps slot 0 taken.
        if (IsPlayableOldRecord(record, handles))
            kept.WriteBytes(record);
        else if (CreatesObject(function))  // objects are numbered as they are made, so another takes its number
            WriteOldRecord(kept, META_CREATEBRUSHINDIRECT, {BS_NULL, 0, 0, 0});
    }
    WriteOldRecord(kept, kOldEndRecord, {});

    Bytes clean = kept.TakeBytes();
    // The total is in words, header included: a placeable file with no playable records gives 18 +
    // 10 + 10 + 6 = 44 bytes, so 22.
    Patch(clean, offsetof(METAHEADER, mtSize), clean.size() / sizeof(WORD));
    return {std::move(clean), placement};
}

Picture LoadOld(ByteSpan bytes) {
    const CheckedOld checked = CheckOld(bytes);
    // The frame only has to be fine enough: the picture is stretched to wherever it is drawn.
    constexpr LONG kFrameSide = 10 * CDrawInfo::kHimetricPerInch;
    const METAFILEPICT frame{MM_ANISOTROPIC, kFrameSide, kFrameSide, nullptr};
    // Converts to an enhanced metafile, so that Draw has one kind to play. Without a device
    // context GDI takes the screen as the reference.
    return {GdiEnhMetafile{
                SetWinMetaFileBits(static_cast<UINT>(checked.bits.size()), checked.bits.data(), nullptr, &frame)},
            OrInchSquare(checked.placement ? checked.placement->size : Size{})};
}

// The length is tested first so that input too short for a header is answered with false rather
// than an exception. The type alone would not do, as other data can begin with the same small
// number; the signature settles it.
bool IsEnhanced(ByteSpan bytes) {
    ByteReader in{bytes};
    return bytes.size() >= kShortestEnhancedHeader && in.Read<std::uint32_t>() == EMR_HEADER &&
           in.SeekTo(offsetof(ENHMETAHEADER, dSignature)).Read<std::uint32_t>() == ENHMETA_SIGNATURE;
}

/// The function of each record of an old metafile, or the type of each of an enhanced one, up to the first that does
/// not fit.
std::vector<std::uint32_t> ListRecordKinds(ByteSpan bytes) {
    std::vector<std::uint32_t> kinds;
    ByteReader in{bytes};
    if (IsEnhanced(bytes)) {
        while (in.BytesLeft() >= sizeof(EMR)) {
            const std::size_t start = in.GetPosition();
            const std::uint32_t type = in.Read<std::uint32_t>();
            const std::size_t size = in.Read<std::uint32_t>();
            // Both bounds are needed: a size below the record header would never move the reader
            // on, and one beyond the bytes left would seek outside them. What was listed before
            // the break is still returned.
            if (size < sizeof(EMR) || size > bytes.size() - start)
                break;
            kinds.push_back(type);
            in.SeekTo(start + size);
        }
        return kinds;
    }
    ReadPlacement(in);
    if (in.BytesLeft() < kOldHeaderWords * sizeof(WORD))
        return kinds;
    in.Skip(kOldHeaderWords * sizeof(WORD));
    while (in.BytesLeft() >= kOldRecordHeaderWords * sizeof(WORD)) {
        const std::size_t start = in.GetPosition();
        const std::size_t words = in.Read<std::uint32_t>();
        const std::uint16_t function = in.Read<std::uint16_t>();
        // Dividing the bytes left, rather than multiplying the words, keeps a huge count from
        // wrapping round on a 32-bit build.
        if (function == kOldEndRecord || words < kOldRecordHeaderWords || words > (bytes.size() - start) / sizeof(WORD))
            break;
        kinds.push_back(function);
        in.SeekTo(start + words * sizeof(WORD));
    }
    return kinds;
}

// Names the same shapes as Metafile::IsOutlineRecord. FindOutlines counts with one or the other,
// so a shape in only one list would give the two kinds of metafile different numbers.
bool IsOldOutlineRecord(std::uint32_t function) {
    constexpr std::uint32_t kOutlines[]{META_POLYGON,   META_ELLIPSE, META_RECTANGLE, META_POLYPOLYGON,
                                        META_ROUNDRECT, META_ARC,     META_PIE};
    return std::ranges::count(kOutlines, function) > 0;
}

/// A context that records what it is given rather than show it.
bool IsMetafileContext(HDC dc) {
    const DWORD kind = GetObjectType(dc);
    return kind == OBJ_ENHMETADC || kind == OBJ_METADC;
}

bool IsPolygonRecord(DWORD type) {
    return type == EMR_POLYGON || type == EMR_POLYGON16 || type == EMR_POLYPOLYGON || type == EMR_POLYPOLYGON16 ||
           type == EMR_RECTANGLE;
}

/// Calls `begin` at each polygon that a polygon record fills, and `add` with each of its points in logical units; a
/// rectangle is the polygon of its corners. The record has been checked: its counts lie within it.
template <class Begin, class Add>
void ReadPolygons(const ENHMETARECORD& record, const Begin& begin, const Add& add) {
    ByteReader in{{reinterpret_cast<const std::uint8_t*>(&record), record.nSize}};
    if (record.iType == EMR_RECTANGLE) {
        const Rect box = ReadRect(in.SeekTo(offsetof(EMRRECTANGLE, rclBox)));
        begin();
        for (const Point corner :
             {box.TopLeft(), Point{box.right, box.top}, box.BottomRight(), Point{box.left, box.bottom}})
            add(corner);
        return;
    }
    // The 16-bit records keep their fields where the others do.
    static_assert(offsetof(EMRPOLYGON16, cpts) == offsetof(EMRPOLYGON, cptl) &&
                  offsetof(EMRPOLYGON16, apts) == offsetof(EMRPOLYGON, aptl) &&
                  offsetof(EMRPOLYPOLYGON16, aPolyCounts) == offsetof(EMRPOLYPOLYGON, aPolyCounts));
    const bool one = record.iType == EMR_POLYGON || record.iType == EMR_POLYGON16;
    const std::size_t polygons = one ? 1 : in.SeekTo(offsetof(EMRPOLYPOLYGON, nPolys)).Read<std::uint32_t>();
    ByteReader counts = in;
    // A second reader walks the counts while `in` walks the points, because a record keeps all its
    // counts before the first point. For a single polygon the point count serves as a list of one.
    counts.SeekTo(one ? offsetof(EMRPOLYGON, cptl) : offsetof(EMRPOLYPOLYGON, aPolyCounts));
    if (one)
        in.SeekTo(offsetof(EMRPOLYGON, aptl));
    else
        in.SeekTo(offsetof(EMRPOLYPOLYGON, aPolyCounts)).Skip(in.CheckCount(polygons, sizeof(DWORD)) * sizeof(DWORD));
    // Points take 4 bytes in the 16-bit records and 8 in the others, and both are widened to the
    // same Point.
    const bool small = record.iType == EMR_POLYGON16 || record.iType == EMR_POLYPOLYGON16;
    for (std::size_t polygon = 0; polygon < polygons; ++polygon) {
        begin();
        const std::uint32_t count = counts.Read<std::uint32_t>();
        for (std::size_t left = in.CheckCount(count, small ? sizeof(POINTS) : sizeof(POINTL)); left > 0; --left) {
            add(small ? Point{in.Read<std::int16_t>(), in.Read<std::int16_t>()}
                      : Point{in.Read<std::int32_t>(), in.Read<std::int32_t>()});
        }
    }
}

RECTL GetPolygonsBox(const ENHMETARECORD& record) {
    // Starts inside out, so that the first point sets all four sides: (3, 7) gives 3, 7, 3, 7.
    RECTL box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    const auto add = [&](Point point) {
        box = {std::min(box.left, LONG{point.x}), std::min(box.top, LONG{point.y}), std::max(box.right, LONG{point.x}),
               std::max(box.bottom, LONG{point.y})};
    };
    ReadPolygons(
        record, [] {}, add);
    return box;
}

/// The polygons that a polygon record fills, in device units.
FlatFigures GetDevicePolygons(const ENHMETARECORD& record, const CXForm2D& mapping) {
    FlatFigures figures;
    // Must run before the first point of each polygon, because `add` appends to the last figure.
    // That keeps the polygons of one record apart.
    const auto begin = [&] { figures.push_back({{}, true}); };
    const auto add = [&](Point point) { figures.back().points.push_back(mapping.Transform(ToPointF(point))); };
    ReadPolygons(record, begin, add);
    return figures;
}

/// The box of a curve record, a polygon or a rectangle, which is a polygon under a turn; nothing for any other record.
std::optional<RECTL> GetFigureBox(const ENHMETARECORD& record) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&record);
    // Copied out rather than cast, so nothing depends on the alignment or the type of the bytes.
    const auto boxAt = [&](std::size_t offset) {
        RECTL box;
        std::memcpy(&box, bytes + offset, sizeof box);
        return box;
    };
    switch (record.iType) {
    case EMR_ARC:
    case EMR_ARCTO:
    case EMR_CHORD:
    case EMR_PIE:
        return boxAt(offsetof(EMRARC, rclBox));
    case EMR_ELLIPSE:
        return boxAt(offsetof(EMRELLIPSE, rclBox));
    case EMR_RECTANGLE:
        return boxAt(offsetof(EMRRECTANGLE, rclBox));
    case EMR_ROUNDRECT:
        return boxAt(offsetof(EMRROUNDRECT, rclBox));
    case EMR_ANGLEARC: {
        EMRANGLEARC arc;
        std::memcpy(&arc, bytes, sizeof arc);
        // The stored radius is unsigned and could turn negative as a LONG. One of 3000000000 is
        // taken as 1073741823, which is still far larger than a device.
        const auto radius = static_cast<LONG>(std::min<DWORD>(arc.nRadius, INT32_MAX / 2));
        return RECTL{arc.ptlCenter.x - radius, arc.ptlCenter.y - radius, arc.ptlCenter.x + radius,
                     arc.ptlCenter.y + radius};
    }
    case EMR_POLYGON:
    case EMR_POLYGON16:
    case EMR_POLYPOLYGON:
    case EMR_POLYPOLYGON16:
        return GetPolygonsBox(record);
    default:
        return std::nullopt;
    }
}

bool IsLargeOnDevice(HDC dc, const RECTL& box) {
    // Coordinates that the device cannot even hold are as large as can be.
    POINT corners[]{{box.left, box.top}, {box.right, box.bottom}, {box.left, box.bottom}, {box.right, box.top}};
    // All four corners are needed because the mapping may turn the box. Turned by 45 degrees, the
    // top left and bottom right corners of a square share one x, and two corners alone would give
    // it no width.
    if (!LPtoDP(dc, corners, static_cast<int>(std::size(corners))))
        return true;
    const auto [left, right] = std::ranges::minmax({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
    const auto [top, bottom] = std::ranges::minmax({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
    // Widened first, since the distance between two 32-bit coordinates may not fit in 32 bits.
    return std::int64_t{right} - left > kLargestDirectFigure || std::int64_t{bottom} - top > kLargestDirectFigure;
}

/// Where the record keeps the width of the pen that it makes; nothing for any other record.
std::optional<std::size_t> GetPenWidthOffset(const ENHMETARECORD& record) {
    if (record.iType == EMR_CREATEPEN)
        return offsetof(EMRCREATEPEN, lopn.lopnWidth.x);
    if (record.iType == EMR_EXTCREATEPEN)
        return offsetof(EMREXTCREATEPEN, elp.elpWidth);
    return std::nullopt;
}

/// The width, in logical units, of a pen that is no wider on the device than a direct figure may be.
std::optional<LONG> NarrowerPenWidth(HDC dc, LONG width) {
    // Nothing means that the pen can stay as it is. A pen 50 wide that covers four times the limit
    // becomes 50 / 4, cut to 12. A width that cannot be measured becomes 0, which GDI draws one
    // pixel wide for a plain pen.
    const std::optional<std::int64_t> across = GetDeviceExtent(dc, width, width);
    if (across && *across <= kLargestDirectFigure)
        return std::nullopt;
    return across ? static_cast<LONG>(std::abs(std::int64_t{width}) * kLargestDirectFigure / *across) : 0;
}

/// Plays the checked records, traces the large curves, cuts the large polygons, and narrows the pens and fonts that
/// are far too large.
class FigurePlayer {
public:
    // `data` is the player that Draw passes to EnumEnhMetaFile. Returning TRUE keeps the
    // enumeration going, so a record that GDI fails to play does not stop those after it.
    static int CALLBACK OnRecord(HDC dc, HANDLETABLE* handles, const ENHMETARECORD* record, int count, LPARAM data) {
        reinterpret_cast<FigurePlayer*>(data)->Play(dc, handles, *record, static_cast<UINT>(count));
        return TRUE;
    }

private:
    void Play(HDC dc, HANDLETABLE* handles, const ENHMETARECORD& record, UINT count) {
        // Followed before anything is played, because the path state decides below whether a
        // figure may be traced. The path records themselves still reach GDI: they have no figure
        // box and are played as they stand.
        if (record.iType == EMR_BEGINPATH)
            m_inPath = true;
        else if (record.iType == EMR_ENDPATH || record.iType == EMR_ABORTPATH)
            m_inPath = false;

        if (const std::optional<std::size_t> offset = GetPenWidthOffset(record))
            return MakePen(dc, handles, record, count, *offset);
        if (record.iType == EMR_EXTCREATEFONTINDIRECTW)
            return MakeFont(dc, handles, record, count);
        if (IsTextRecord(record.iType))
            return WriteText(dc, handles, record, count);
        const std::optional<RECTL> box = GetFigureBox(record);
        // Inside a path of the metafile a figure only adds to that path, and tracing it would call
        // BeginPath, which throws away what the path holds so far.
        if (m_inPath || !box || !IsLargeOnDevice(dc, *box)) {
            PlayEnhMetaFileRecord(dc, handles, &record, count);
            return;
        }
        // These draw a line with no inside, so they are stroked but never filled. A chord and a
        // pie are closed and get both.
        const bool isOpen = record.iType == EMR_ARC || record.iType == EMR_ARCTO || record.iType == EMR_ANGLEARC;
        const std::optional<CXForm2D> mapping = GetDeviceMapping(dc);
        if (IsPolygonRecord(record.iType) && !IsMetafileContext(dc) && !mapping)
            return;
        // A recording context has no visible part to cut to, so the figure goes into it as a path
        // at full size. A curve takes the same way when the mapping is not known.
        if (IsMetafileContext(dc) || !mapping) {
            BeginPath(dc);
            PlayEnhMetaFileRecord(dc, handles, &record, count);
            EndPath(dc);
            (isOpen ? StrokePath : StrokeAndFillPath)(dc);
            return;
        }
        // Both the inside and the outline are drawn where the device shows them.
        FlatFigures figures;
        if (IsPolygonRecord(record.iType)) {
            figures = GetDevicePolygons(record, *mapping);
        } else {
            // Between BeginPath and EndPath the record paints nothing; GDI works out its curve,
            // and the figures are then taken from the path.
            BeginPath(dc);
            PlayEnhMetaFileRecord(dc, handles, &record, count);
            EndPath(dc);
            figures = TakeFlatDevicePath(dc);
        }
        if (!isOpen)
            FillShownPart(dc, figures);
        OutlineShownPart(dc, figures, Length(mapping->XAxis()));
    }

    // The create record is played in either case, since that fills the slot of the handle table
    // which later records select.
    static void MakePen(HDC dc, HANDLETABLE* handles, const ENHMETARECORD& record, UINT count, std::size_t offset) {
        LONG width = 0;
        std::memcpy(&width, reinterpret_cast<const std::uint8_t*>(&record) + offset, sizeof width);
        if (const std::optional<LONG> narrower = NarrowerPenWidth(dc, width))
            PlayChanged(dc, handles, record, count, offset, *narrower);
        else
            PlayEnhMetaFileRecord(dc, handles, &record, count);
    }

    static void MakeFont(HDC dc, HANDLETABLE* handles, const ENHMETARECORD& record, UINT count) {
        constexpr std::size_t kFont = offsetof(EMREXTCREATEFONTINDIRECTW, elfw.elfLogFont);
        LOGFONTW font;
        std::memcpy(&font, reinterpret_cast<const std::uint8_t*>(&record) + kFont, sizeof font);
        // On true the height and width in `font` have been reduced, so the whole LOGFONTW is
        // written back. The names and other fields behind it in the record stay as they were.
        if (ShrinkToTallestFont(dc, font.lfHeight, font.lfWidth)) {
            PlayChanged(dc, handles, record, count, kFont, font);
        } else {
            PlayEnhMetaFileRecord(dc, handles, &record, count);
        }
    }

    static bool IsTextRecord(DWORD type) {
        return type == EMR_EXTTEXTOUTA || type == EMR_EXTTEXTOUTW || type == EMR_POLYTEXTOUTA ||
               type == EMR_POLYTEXTOUTW;
    }

    /// A font takes its size on the device when it is used: a scale that grew after it was made is met here.
    static void WriteText(HDC dc, HANDLETABLE* handles, const ENHMETARECORD& record, UINT count) {
        LOGFONTW font{};
        GetObjectW(GetCurrentObject(dc, OBJ_FONT), sizeof font, &font);
        if (!ShrinkToTallestFont(dc, font.lfHeight, font.lfWidth)) {
            PlayEnhMetaFileRecord(dc, handles, &record, count);
            return;
        }
        const GdiFont smaller{CreateFontIndirectW(&font)};
        // Declared after the font so that it is destroyed first: the old font is selected again
        // before the smaller one is deleted, as GDI will not delete a selected font.
        const ScopedSelect selected{dc, smaller};
        PlayEnhMetaFileRecord(dc, handles, &record, count);
    }

    /// Plays a copy of the record with one field replaced.
    template <class Field>
    static void PlayChanged(HDC dc, HANDLETABLE* handles, const ENHMETARECORD& record, UINT count, std::size_t offset,
                            const Field& value) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(&record);
        // The record belongs to the metafile that is being enumerated and is const, so the change
        // goes into a copy. `offset` plus the field must lie within nSize, which the check at
        // loading ensures for pens and fonts.
        std::vector<std::uint8_t> copy(bytes, bytes + record.nSize);
        std::memcpy(copy.data() + offset, &value, sizeof value);
        PlayEnhMetaFileRecord(dc, handles, reinterpret_cast<const ENHMETARECORD*>(copy.data()), count);
    }

    // True from EMR_BEGINPATH until the path is ended or aborted. Draw makes a new player each
    // time, so no state passes from one drawing to the next.
    bool m_inPath = false;
};

}  // namespace

std::shared_ptr<const Metafile> Metafile::FromBytes(ByteSpan bytes) {
    try {
        Picture picture = IsEnhanced(bytes) ? LoadEnhanced(bytes) : LoadOld(bytes);
        // GDI can still refuse the rebuilt bits, and then the handle is empty. The Metafile keeps
        // the bytes as given, not the rebuilt ones, because FindOutlines counts in them.
        return picture.handle ? std::make_shared<Metafile>(bytes, std::move(picture.handle), picture.size) : nullptr;
    } catch (const CArchiveException&) {
        return nullptr;
    }
}

std::optional<Bytes> Metafile::CheckOldBits(ByteSpan bytes) {
    try {
        // The placement can be dropped here, as the bits already hold its window as two records.
        return CheckOld(bytes).bits;
    } catch (const CArchiveException&) {
        return std::nullopt;
    }
}

std::set<int> Metafile::FindOutlines(std::span<const std::int32_t> numbers) const {
    const bool enhanced = IsEnhanced(m_bytes);
    std::set<int> outlines;
    int outline = 0;
    const std::vector<std::uint32_t> kinds = ListRecordKinds(m_bytes);
    // With the records window, polygon, line, ellipse, the polygon is outline 0 and the ellipse
    // outline 1. So number 3 gives 1, and number 2, the line, gives nothing. Repeated numbers give
    // one entry, and numbers outside the list are ignored.
    for (std::size_t number = 0; number < kinds.size(); ++number) {
        if (!(enhanced ? IsOutlineRecord(kinds[number]) : IsOldOutlineRecord(kinds[number])))
            continue;
        if (std::ranges::count(numbers, static_cast<std::int32_t>(number)) > 0)
            outlines.insert(outline);
        ++outline;
    }
    return outlines;
}

bool Metafile::IsOutlineRecord(DWORD type) {
    constexpr DWORD kOutlines[]{EMR_POLYGON,       EMR_POLYGON16, EMR_ELLIPSE, EMR_RECTANGLE, EMR_POLYPOLYGON,
                                EMR_POLYPOLYGON16, EMR_ROUNDRECT, EMR_ARC,     EMR_PIE};
    return std::ranges::count(kOutlines, type) > 0;
}

void Metafile::Draw(HDC dc, const Rect& target) const {
    // The records change the mapping, the clipping and the selected objects of the context; this
    // puts them back for the caller.
    const ScopedSaveDC saved{dc};
    const RECT frame = ToWin32(target);
    FigurePlayer player;
    EnumEnhMetaFile(dc, m_handle, FigurePlayer::OnRecord, &player, &frame);
}

}  // namespace ledgrove
