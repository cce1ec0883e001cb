// Reads the 16-bit and the 32-bit form of older shape data.
#include "core/editing/transfer/readers/older_shape_data.h"

#include "core/editing/transfer/formats/clip_formats.h"
#include "platform/base/com/data_source.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/record_archive.h"
#include "platform/base/io/small_record.h"

namespace ledgrove {

namespace {

// Decodes both forms of older shape data into one OlderShapeData. Of looks for the 32-bit form
// first and reads the 16-bit one only when the other is missing. The 16-bit form is a bare
// sequence of fields, so the order of the reads is the format itself; the 32-bit form is a family
// of tagged records, and a record that is absent leaves the member's default. The size is checked
// after either read, because it follows from the steps and the frame together.
constexpr std::size_t kMaxOlderPoints = 100;
constexpr std::uint8_t kPointItemType = ')';
constexpr std::size_t kPointItemLength = 5;
constexpr int kNoCoordinate = -1;

template <class Stored>
Rect ReadRectOf(ByteSource& source) {
    // Braces evaluate their elements from left to right, so the four reads follow the order of the
    // stream. The arguments of an ordinary call would give no such promise.
    return {source.Read<Stored>(), source.Read<Stored>(), source.Read<Stored>(), source.Read<Stored>()};
}

Point ReadShortPoint(ByteSource& source) {
    return {source.Read<std::int16_t>(), source.Read<std::int16_t>()};
}

Flags<ShapeClassFlag> ReadOlderFlags(ByteSource& source) {
    return Flags<ShapeClassFlag>{static_cast<ShapeClassFlag>(source.Read<std::uint16_t>())};
}

std::vector<Point> ReadPointItems(Bytes items) {
    CMemFile file{std::move(items)};
    std::vector<Point> points;
    while (points.size() < kMaxOlderPoints) {
        // A missing item ends the list, and the points read before it are kept.
        const std::optional<Bytes> item = ReadSmallRecord(file, kPointItemType, kPointItemLength);
        if (!item)
            break;
        ByteReader reader{*item};
        const Point point = ReadShortPoint(reader);
        // Both coordinates must be -1 to end this list, so (-1, 500) is still a point here; the
        // 16-bit form stops at either one.
        if (point == Point{kNoCoordinate, kNoCoordinate})
            break;
        points.push_back(point);
    }
    return points;
}

OlderShapeData ReadShape16(ByteSpan bytes) {
    ByteReader reader{bytes};
    OlderShapeData shape;
    shape.textRect = ReadRectOf<std::int16_t>(reader);
    reader.Skip(sizeof(std::int16_t));  // a code that has no effect on the shape
    shape.frame = ReadRectOf<std::int16_t>(reader);
    shape.flags = ReadOlderFlags(reader);
    shape.steps = {reader.Read<std::int16_t>(), reader.Read<std::int16_t>()};
    // The points run to the end of the data when no marker comes before it, so both the count and
    // the end are tested.
    while (shape.connectPoints.size() < kMaxOlderPoints && !reader.AtEnd()) {
        const Point point = ReadShortPoint(reader);
        if (point.x == kNoCoordinate || point.y == kNoCoordinate)
            break;
        shape.connectPoints.push_back(point);
    }
    return shape;
}

OlderShapeData ReadShape32(ByteSpan bytes) {
    CMemFile file{bytes};
    CArchiveEx ar{file, ArchiveMode::Load};
    OlderShapeData shape;
    ar.ReadFamily(OlderShapeRecord::End, [&](OlderShapeRecord id) {
        switch (id) {
        case OlderShapeRecord::TextRect:
            shape.textRect = ReadRectOf<std::int32_t>(ar);
            return true;
        case OlderShapeRecord::Frame:
            shape.frame = ReadRectOf<std::int32_t>(ar);
            return true;
        case OlderShapeRecord::Flags:
            shape.flags = ReadOlderFlags(ar);
            return true;
        case OlderShapeRecord::Size:
            shape.steps = {ar.Read<std::int32_t>(), ar.Read<std::int32_t>()};
            return true;
        case OlderShapeRecord::ConnectPoints:
            // The points get the rest of this record as a file of their own, so they cannot run on
            // into the next record.
            shape.connectPoints = ReadPointItems(ar.ReadRest());
            return true;
        case OlderShapeRecord::Orientation:
            shape.orientation = ar.Read<std::uint16_t>();
            return true;
        default:
            return false;
        }
    });
    return shape;
}

}  // namespace

std::optional<OlderShapeData> OlderShapeData::Of(IDataObject& data) {
    std::optional<OlderShapeData> shape;
    if (const std::optional<Bytes> bytes = GetGlobalData(data, CShapeClipFormats::Get().oldShape32))
        shape = ReadShape32(*bytes);
    else if (const std::optional<Bytes> bytes = GetGlobalData(data, CShapeClipFormats::Get().oldShape16))
        shape = ReadShape16(*bytes);
    // A shape larger than the drawing could only come from damaged data.
    if (const Size size = shape ? shape->GetSize() : Size{};
        size.cx > kDrawingBounds.Width() || size.cy > kDrawingBounds.Height())
        ThrowArchiveException();
    return shape;
}

Size OlderShapeData::GetSize() const {
    // Turns steps of 1/320 inch into logical units, then takes the frame's share in thousandths. A
    // length of 640 steps is two inches, and a frame 500 wide leaves one inch of it. The width of
    // kWhole serves both directions because the whole is square.
    const auto scale = [](int length, int share) {
        return ::MulDiv(::MulDiv(length, kUnitsPerInch, kStepsPerInch), share, kWhole.Width());
    };
    return {scale(steps.cx, frame.Width()), scale(steps.cy, frame.Height())};
}

}  // namespace ledgrove
