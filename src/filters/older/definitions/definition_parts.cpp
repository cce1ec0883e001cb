// A class's graphic as a metafile, and its connect points as tagged items.
#include "filters/older/definitions/definition_parts.h"

#include "filters/older/blocks/fixed_block.h"
#include "platform/base/exceptions.h"
#include "platform/graphics/drawing/gdi.h"
#include "platform/graphics/symbols/symbol.h"

namespace ledgrove::older {
namespace {

// Converts the two parts of a definition that follow or accompany its fixed data. The graphic is
// played into a metafile whose window has the class's size, and comes back as figures. Connect
// points are a run of tagged items closed by an end mark, with no count in front, so writer and
// reader must agree on the mark and on the limit.
constexpr std::size_t kConnectPointSize = 5;
constexpr Field<Point> kConnectPoint{0};
constexpr Point kEndOfPoints{-1, -1};
constexpr std::size_t kMostConnectPoints = 100;

void WriteConnectPoint(CMemoryArchive& ar, Point point) {
    FixedBlock item{kConnectPointSize};
    item.Set(kConnectPoint, point);
    WriteTaggedItem(ar, Tag::ConnectPoint, item);
}

// Patterned fills are overridden with solid ones for the recording; other graphics keep their own
// attributes.
void DrawGraphic(HDC dc, const CSymbol& graphic, Size size) {
    const CAttributeSet solid{{Attribute::FillKind, FillKind::Solid}};
    const bool isPatterned = graphic.GetAttributes().GetAttribute(Attribute::FillKind, FillKind{}) == FillKind::Pattern;
    CDrawInfo info{dc};
    graphic.Draw(info, {.position{0, 0, size.cx, size.cy}, .attributes = isPatterned ? &solid : nullptr});
}

}  // namespace

Bytes RecordOldGraphic(const CShapeClass& shapeClass) {
    // The metafile's coordinates have 16 bits, and its picture is stretched over the shape whatever its size.
    const Size size{std::clamp(shapeClass.GetSize().cx, 1, INT16_MAX),
                    std::clamp(shapeClass.GetSize().cy, 1, INT16_MAX)};
    MetafileDC dc;
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowOrgEx(dc, 0, 0, nullptr);
    // The clamped size keeps the extents within 1 to 32767: a width of 0 becomes 1, and 40000
    // becomes 32767.
    SetWindowExtEx(dc, size.cx, size.cy, nullptr);
    if (const CSymbol* graphic = shapeClass.GetSymbol())
        DrawGraphic(dc, *graphic, size);

    const GdiMetafile metafile = dc.Close();
    // Without a buffer the call answers the size needed, and the second call fills it.
    Bytes bits(GetMetaFileBitsEx(metafile, 0, nullptr));
    if (bits.empty() || GetMetaFileBitsEx(metafile, static_cast<UINT>(bits.size()), bits.data()) == 0)
        throw CMemoryException{};
    return bits;
}

Ref<CSymbol> CreateOldGraphic(ByteSpan bits, Size size) {
    return CreateFromMetafile(bits, size, MetafileConversion::Figures);
}

void WriteConnectPoints(CMemoryArchive& ar, std::span<const Point> points) {
    // A real point at (-1, -1) would end the list early for the reader, so it is moved to (0, 0).
    for (const Point point : points.first(std::min(points.size(), kMostConnectPoints)))
        WriteConnectPoint(ar, point == kEndOfPoints ? Point{} : point);
    WriteConnectPoint(ar, kEndOfPoints);
}

std::vector<Point> ReadConnectPoints(CArchive& ar) {
    std::vector<Point> points;
    // After 100 points one more item is read, which has to be the end mark. If it is another
    // point, the list grows to 101 and the loop ends in the exception.
    while (points.size() <= kMostConnectPoints) {
        const Point point = ReadRequiredItem(ar, Tag::ConnectPoint, kConnectPointSize).Get(kConnectPoint);
        if (point == kEndOfPoints)
            return points;
        points.push_back(point);
    }
    ThrowArchiveException();
}

}  // namespace ledgrove::older
