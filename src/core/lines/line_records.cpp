// The records in which a line is stored, in the current and in the older versions.
#include "core/lines/line.h"

#include <algorithm>

#include "core/lines/legacy_sizes.h"
#include "core/model/records/memory_archive.h"
#include "platform/graphics/drawing/draw_info.h"

namespace ledgrove {
namespace {

// Stores a line as a run of tagged records and takes them back one at a time. Write picks the
// records by archive version: a plain pen below version 7, bundles and effects from there on, and
// the refinements only in the current version. Reading goes by the id instead: ReadLineRecord
// handles the route, passes the rest to ReadFormatRecord, and leaves what neither knows to the
// base class. The ids are part of the stored form, so a changed number would make existing files
// unreadable.
enum class LineRecord : std::uint32_t {
    SourceSide = 0x3000,
    DestinationSide = 0x3001,
    OldPoints = 0x3002,
    OldPen = 0x3003,
    OldSourceArrow = 0x3004,
    OldDestinationArrow = 0x3005,
    RoutingStyle = 0x3006,
    Crossovers = 0x3007,
    FatLine = 0x3008,
    OldFill = 0x3009,
    OldLineBundle = 0x300A,
    Shadow = 0x300B,
    ThreeD = 0x300C,
    Fill = 0x300E,
    LineBundle = 0x3010,
    NewerArrowStyles = 0x3011,
    Points = 0x3013,
    OffPageForced = 0x3014,
    CornerRadius = 0x3015,
    BoltOffsets = 0x3016,
    SegmentArrows = 0x3017,
    FixedSegments = 0x3018,
    OffPageStubs = 0x3019,
    End = 0x3FFF,
};

// Below this version just the pen and its arrowheads are kept; fill, fat line, shadow, depth and
// the forced page break are not written.
constexpr int kFirstBundleVersion = 7;
/// Older readers know no arrowhead above this, and get the plain one in its place.
constexpr std::uint32_t kLastOldArrowStyle = 15;
constexpr int kPlainArrowStyle = 1;
constexpr int kOldUnsetArrowSize = 255;

// Decides the units of the values, not which records are used. That second choice depends on
// kFirstBundleVersion, so a version can take bundles and still need old units.
bool IsOldForm(const CArchiveEx& ar) {
    return ar.GetVersion() < CArchiveEx::kCurrentVersion;
}

// Each value takes 32 bits, in the order of the arguments. A reader has to take them in that same
// order, as nothing in the record names them.
void WriteValues(CArchiveEx& ar, LineRecord id, auto... values) {
    ar.WriteRecord(id, [&] { (ar.Write<std::int32_t>(static_cast<std::int32_t>(values)), ...); });
}

int ReadValue(CArchive& ar) {
    return ar.Read<std::int32_t>();
}

int OldArrowStyle(const Arrowhead& arrow) {
    // The cast turns a negative style into a huge number, so it is replaced too: 15 stays 15,
    // while 16 and -1 both become 1.
    return static_cast<std::uint32_t>(arrow.style) > kLastOldArrowStyle ? kPlainArrowStyle : arrow.style;
}

// The points come by value, so the conversion to older units leaves the line's own points alone.
void WritePointsRecord(CArchiveEx& ar, CPtsArray points) {
    if (IsOldForm(ar)) {
        for (Point& point : points)
            point = CDrawInfo::LPtoOlderUnits(point);
    }
    ar.WriteRecord(IsOldForm(ar) ? LineRecord::OldPoints : LineRecord::Points, [&] { WritePoints(ar, points); });
}

/// Nothing for a list that the older versions cannot have written.
std::optional<CPtsArray> ReadOldPoints(CArchive& ar, bool oldForm) {
    CPtsArray points = ReadPoints(ar);
    for (Point& point : points) {
        // Tested before the conversion, while the values are still in the units they were stored
        // in. One coordinate of 40000 rejects the whole list.
        if (oldForm && !(std::in_range<std::int16_t>(point.x) && std::in_range<std::int16_t>(point.y)))
            return std::nullopt;
        // Done for both forms, since this record holds older units whichever version carries it.
        point = CDrawInfo::OlderUnitstoLP(point);
    }
    return points;
}

void WriteOldPen(CArchiveEx& ar, const CLineBundle& pen) {
    WriteValues(ar, LineRecord::OldPen, pen.color, pen.GetGdiStyle(), PenWidthToOld(pen.width));
    WriteValues(ar, LineRecord::OldSourceArrow, pen.source.color, OldArrowStyle(pen.source), pen.source.size);
    WriteValues(ar, LineRecord::OldDestinationArrow, pen.dest.color, OldArrowStyle(pen.dest), pen.dest.size);
}

Arrowhead ReadOldArrowhead(CArchive& ar) {
    // The record begins with the colour but an Arrowhead with the style, so the values are read
    // one by one first.
    const auto color = ar.Read<COLORREF>();
    const int style = ReadValue(ar);
    const int size = ReadValue(ar);
    return {style, size == kOldUnsetArrowSize ? kUnsetSize : size, color};
}

void WriteLineBundle(CArchiveEx& ar, const CLineBundle& pen) {
    CLineBundle stored = pen;
    stored.source.style = OldArrowStyle(pen.source);
    stored.dest.style = OldArrowStyle(pen.dest);
    // Compared before the width is converted; otherwise a changed width would look like a newer
    // arrowhead.
    const bool hasNewerArrows = stored != pen;
    if (IsOldForm(ar))
        stored.width = PenWidthToOld(pen.width);
    ar.WriteRecord(LineRecord::LineBundle, [&] { stored.Write(ar); });
    // The bundle carries the plain style for readers that know no better, and this record the real
    // one: style 20 is stored as 1 and then again as 20. It has to follow the bundle, because
    // reading a bundle replaces the whole pen.
    if (hasNewerArrows) {
        ar.WriteRecord(LineRecord::NewerArrowStyles, [&] {
            ar.Write<std::uint8_t>(static_cast<std::uint8_t>(pen.source.style));
            ar.Write<std::uint8_t>(static_cast<std::uint8_t>(pen.dest.style));
        });
    }
}

void WriteBundles(CArchiveEx& ar, const CLineExtra& format, bool offPageForced) {
    const bool old = IsOldForm(ar);
    ar.WriteRecord(LineRecord::Fill, [&] { format.fill.Write(ar); });
    WriteLineBundle(ar, format.pen);
    // The record's presence is what switches the fat line on when read. While it is off, its width
    // and style are not stored.
    if (const CFatLineEffect& fat = format.fatLine; format.fatLineOn)
        WriteValues(ar, LineRecord::FatLine, old ? PenWidthToOld(fat.stemWidth) : fat.stemWidth, fat.style);
    if (offPageForced)
        ar.WriteRecord(LineRecord::OffPageForced);
    if (const CShadowEffect& shadow = format.effects.shadow; shadow.kind != kNoShadow) {
        WriteValues(ar, LineRecord::Shadow, shadow.color, shadow.kind,
                    old ? StemWidthFromIndex(shadow.offset) : shadow.offset);
    }
    if (const C3DEffect& threeD = format.effects.threeD; threeD.stockType != kNo3D) {
        // The product is formed in 64 bits and then saturated, so a very large depth cannot
        // overflow on its way into the 32-bit field.
        WriteValues(ar, LineRecord::ThreeD, threeD.stockType,
                    old ? Saturate(std::int64_t{threeD.depth} * kOldDepthStep) : threeD.depth);
    }
}

// Returns false for an id that is no part of the format, without reading anything, so the caller
// can offer the record elsewhere.
bool ReadFormatRecord(CArchiveEx& ar, CLineExtra& format, bool old) {
    CLineBundle& pen = format.pen;
    switch (ar.RecID<LineRecord>()) {
    case LineRecord::OldPen:
        pen.color = ar.Read<COLORREF>();
        pen.SetFromGdiStyle(ReadValue(ar));
        // In the current form the value is cut to 16 bits; in the old form it is converted from
        // the old width instead.
        pen.width = old ? PenWidthFromOld(ReadValue(ar)) : static_cast<std::uint16_t>(ReadValue(ar));
        return true;
    case LineRecord::OldSourceArrow:
        pen.source = ReadOldArrowhead(ar);
        return true;
    case LineRecord::OldDestinationArrow:
        pen.dest = ReadOldArrowhead(ar);
        return true;
    case LineRecord::OldLineBundle:
        pen = CLineBundle::Read(ar, CLineBundle::Schema::Old);
        return true;
    case LineRecord::LineBundle:
        pen = CLineBundle::Read(ar);
        if (old)
            pen.width = PenWidthFromOld(pen.width);
        return true;
    case LineRecord::NewerArrowStyles:
        // Replaces the plain styles that the line bundle has just set.
        pen.source.style = ar.Read<std::uint8_t>();
        pen.dest.style = ar.Read<std::uint8_t>();
        return true;
    case LineRecord::OldFill:
        format.fill = CFillBundle::ReadOld(ar);
        return true;
    case LineRecord::Fill:
        format.fill = CFillBundle::Read(ar);
        return true;
    case LineRecord::Crossovers:
        format.crossoverStyle = ar.Read<CrossoverStyle>();
        format.crossoverSize = ReadValue(ar);
        return true;
    case LineRecord::FatLine:
        format.fatLineOn = true;
        // Values in braces are evaluated from left to right, so the width is read before the
        // style, as they were written.
        format.fatLine = {old ? PenWidthFromOld(ReadValue(ar)) : ReadValue(ar), ReadValue(ar)};
        return true;
    case LineRecord::Shadow:
        format.effects.shadow.color = ar.Read<COLORREF>();
        format.effects.shadow.kind = ReadValue(ar);
        format.effects.shadow.offset = old ? StemWidthToIndex(ReadValue(ar)) : ReadValue(ar);
        return true;
    case LineRecord::ThreeD:
        format.effects.threeD.SetStockType(ReadValue(ar));
        format.effects.threeD.depth = old ? ScaleDownBy40(ReadValue(ar)) : ReadValue(ar);
        return true;
    case LineRecord::CornerRadius:
        format.cornerRadius = ReadValue(ar);
        return true;
    case LineRecord::SegmentArrows:
        format.segmentArrows = true;
        return true;
    default:
        return false;
    }
}

}  // namespace

void CLine::Write(CMemoryArchive& ar) const {
    // Comes before the points because SetPoints looks at the style: an org chart line gets its two
    // extra points there, and an edited route of two points loses its edited style.
    WriteValues(ar, LineRecord::RoutingStyle, m_route.style);
    // A direct line has no use for sides, so none are stored for it.
    if (m_route.style != RoutingStyle::Direct) {
        WriteValues(ar, LineRecord::SourceSide, GetEndSide(LineEnd::Source));
        WriteValues(ar, LineRecord::DestinationSide, GetEndSide(LineEnd::Destination));
    }
    WritePointsRecord(ar, m_route.points);
    if (ar.GetVersion() < kFirstBundleVersion)
        WriteOldPen(ar, m_format.pen);
    else
        WriteBundles(ar, m_format, m_offPageForced);
    WriteValues(ar, LineRecord::Crossovers, m_format.crossoverStyle, m_format.crossoverSize);
    if (!IsOldForm(ar))
        WriteRefinements(ar);
    // Closes the line's own records; those of the base class follow.
    ar.WriteRecord(LineRecord::End);
    CDiagramObject::Write(ar);
}

/// What only some lines have, and no older version stores.
void CLine::WriteRefinements(CMemoryArchive& ar) const {
    // Values equal to the default are left out here, so a reader must start from a freshly made
    // line to get them right.
    if (m_format.cornerRadius != 0)
        WriteValues(ar, LineRecord::CornerRadius, m_format.cornerRadius);
    if (m_route.bolt != BoltOffsets{})
        WriteValues(ar, LineRecord::BoltOffsets, m_route.bolt.along, m_route.bolt.across);
    if (m_format.segmentArrows)
        ar.WriteRecord(LineRecord::SegmentArrows);
    // A list without a single fixed segment says nothing more than an empty one, so it is not
    // stored.
    if (std::ranges::count(m_route.fixedSegments, 1) > 0) {
        ar.WriteRecord(LineRecord::FixedSegments, [&] { ar.WriteArray<std::uint8_t>(m_route.fixedSegments); });
    }
    if (const OffPageState& stubs = m_route.offPage; stubs.marked && stubs.hiddenSegment != 0)
        WriteValues(ar, LineRecord::OffPageStubs, stubs.hiddenSegment, stubs.placedByUser[0], stubs.placedByUser[1]);
}

bool CLine::ReadRecord(CMemoryArchive& ar) {
    // The line looks at the record first, and the base class gets just what the line does not
    // recognise.
    return ReadLineRecord(ar, false) || CDiagramObject::ReadRecord(ar);
}

bool CLine::ReadOldRecord(CMemoryArchive& ar) {
    return ReadLineRecord(ar, true) || CDiagramObject::ReadOldRecord(ar);
}

bool CLine::ReadLineRecord(CMemoryArchive& ar, bool oldForm) {
    switch (ar.RecID<LineRecord>()) {
    case LineRecord::RoutingStyle:
        // Assigned directly: SetRoutingStyle would clear the fixed segments if their record had
        // come first.
        m_route.style = ar.Read<RoutingStyle>();
        break;
    case LineRecord::SourceSide:
        SetEndSide(LineEnd::Source, ar.Read<Side>());
        break;
    case LineRecord::DestinationSide:
        SetEndSide(LineEnd::Destination, ar.Read<Side>());
        break;
    case LineRecord::Points:
        SetPoints(ReadPoints(ar));
        break;
    case LineRecord::OldPoints:
        // A rejected list leaves the points that the line already has.
        SetPoints(ReadOldPoints(ar, oldForm).value_or(m_route.points));
        break;
    case LineRecord::BoltOffsets:
        // Reads along first, then across, matching WriteRefinements; the order within the braces
        // matters.
        m_route.bolt = {ReadValue(ar), ReadValue(ar)};
        break;
    case LineRecord::FixedSegments: {
        const Bytes flags = ar.ReadArray<std::uint8_t>();
        m_route.fixedSegments.resize(flags.size());
        // Any byte other than 0 counts as fixed, so a stored 2 reads as true.
        std::ranges::transform(flags, m_route.fixedSegments.begin(), [](std::uint8_t flag) { return flag != 0; });
        break;
    }
    case LineRecord::OffPageForced:
        m_offPageForced = true;
        // A forced break marks the line as well, so that UpdateRoute builds its stubs.
        m_route.offPage.marked = true;
        break;
    case LineRecord::OffPageStubs:
        SetOffPageBreak(ReadValue(ar));
        m_route.offPage.placedByUser = {ar.ReadBool(), ar.ReadBool()};
        break;
    case LineRecord::End:
        break;
    default:
        if (!ReadFormatRecord(ar, m_format, oldForm))
            return false;
        break;
    }
    // Runs after each record taken, including those that change only the format, so that nothing
    // derived from earlier values remains. An unknown record returns before this.
    OnPointsChanged();
    return true;
}

}  // namespace ledgrove
