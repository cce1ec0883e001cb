// Takes a picture from a data object and makes it the graphic of a shape class.
#include "core/editing/transfer/readers/picture_reader.h"

#include "core/diagramtypes/shapeclasses/connect_points.h"
#include "core/editing/transfer/readers/older_shape_data.h"
#include "core/model/shapes/shape.h"
#include "core/text/areas/text_areas.h"
#include "platform/base/com/data_source.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/images/dib.h"
#include "platform/graphics/symbols/symbol.h"

#include <cstdint>
#include <numbers>
#include <utility>

namespace ledgrove {

namespace {

// Obtains a picture in one of several clipboard formats and builds a shape class around it. The
// Take functions each give a graphic with a suggested size, and a null graphic means that the
// format gave nothing. Load joins this with the older shape data, when there is some: its size
// replaces the picture's, and its orientation, flags, text rectangle and connection points go into
// the class. The graphic is first brought to its size, then turned, and only then handed to the
// class.
struct PastedPicture {
    Ref<CSymbol> graphic;
    Size size{};
};

bool HasArea(Size size) {
    return size.cx > 0 && size.cy > 0;
}

/// The frame, in HIMETRIC, is the size that the picture was made for. A damaged frame may have edges whose distance
/// does not fit a length; it then suggests no size.
Size FrameSize(const RECTL& frame) {
    // The subtraction is done in 64 bits, since the difference of two 32-bit edges can overflow.
    // Edges of -1 and 2147483647 are 2147483648 apart, one more than a length can hold, so the
    // frame gives an empty size.
    const std::int64_t width = std::int64_t{frame.right} - frame.left;
    const std::int64_t height = std::int64_t{frame.bottom} - frame.top;
    if (!std::in_range<std::int32_t>(width) || !std::in_range<std::int32_t>(height))
        return {};
    return CDrawInfo::HIMETRICtoLP(Size{static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)});
}

PastedPicture TakeEnhancedMetafile(IDataObject& data, MetafileConversion conversion) {
    const ReceivedData received{data, CF_ENHMETAFILE, TYMED_ENHMF};
    if (!received)
        return {};
    // The first call, without a buffer, only returns the number of bytes; the second one fills the
    // buffer.
    Bytes bits(::GetEnhMetaFileBits(received->hEnhMetaFile, 0, nullptr));
    ::GetEnhMetaFileBits(received->hEnhMetaFile, static_cast<UINT>(bits.size()), bits.data());
    ENHMETAHEADER header{};
    const bool framed = ::GetEnhMetaFileHeader(received->hEnhMetaFile, sizeof header, &header) != 0;
    const Size extent = framed ? FrameSize(header.rclFrame) : Size{};
    const Ref<CSymbol> graphic = CreateFromMetafile(bits, HasArea(extent) ? extent : Size{}, conversion);
    // Without a usable frame the graphic's own coordinate space gives the size. When there is no
    // graphic the size does not matter, as Load stops there.
    return {graphic, graphic && !HasArea(extent) ? graphic->GetCoordinateSpace().GetSize() : extent};
}

/// Not every data object converts between the two kinds of metafile.
PastedPicture TakeMetafile(IDataObject& data, MetafileConversion conversion) {
    const std::optional<MetafilePicture> picture = GetMetafilePicture(data);
    if (!picture)
        return TakeEnhancedMetafile(data, conversion);

    // Extents that are not positive suggest no size.
    const Size extent = CDrawInfo::HIMETRICtoLP(Size{picture->xExt, picture->yExt});
    const Ref<CSymbol> graphic = CreateFromMetafile(picture->bits, HasArea(extent) ? extent : Size{}, conversion);
    return {graphic, graphic && !HasArea(extent) ? graphic->GetCoordinateSpace().GetSize() : extent};
}

PastedPicture FromDib(const std::optional<Dib>& dib) {
    if (!dib)
        return {};
    // One pixel counts as one step of 1/320 inch, whatever resolution the bitmap states: 640
    // pixels make two inches.
    return {CreateBitmapSymbol(dib->GetPacked()),
            CDrawInfo::OtherUnitstoLP(OlderShapeData::kStepsPerInch, dib->GetSize())};
}

PastedPicture TakePicture(IDataObject& data, CLIPFORMAT format, MetafileConversion conversion) {
    switch (format) {
    case CF_METAFILEPICT:
        return TakeMetafile(data, conversion);
    case CF_ENHMETAFILE:
        return TakeEnhancedMetafile(data, conversion);
    case CF_DIB:
        return FromDib(Dib::FromPacked(GetGlobalData(data, CF_DIB).value_or(Bytes{})));
    case CF_BITMAP: {
        const ReceivedData received{data, CF_BITMAP, TYMED_GDI};
        return FromDib(received ? Dib::FromBitmap(received->hBitmap) : std::nullopt);
    }
    default:
        // Format 0 ends up here. Each format in the list has a case of its own, so the recursion
        // goes one level deep. An enhanced metafile is not in the list, but TakeMetafile still
        // turns to it when there is no metafile picture.
        for (const CLIPFORMAT offered : {CF_METAFILEPICT, CF_DIB, CF_BITMAP}) {
            if (PastedPicture picture = TakePicture(data, offered, conversion); picture.graphic)
                return picture;
        }
        return {};
    }
}

void Orient(PastedPicture& picture, ShapeTransform orientation) {
    constexpr double kQuarterTurn = std::numbers::pi / 2;
    // A copy of the space from before the turn; both the centre and the new bounds are worked out
    // from it.
    const Rect space = picture.graphic->GetCoordinateSpace();
    const PointF centre = ToPointF(space.Center());
    CXForm2D transform;
    switch (orientation) {
    case ShapeTransform::Rotate90:
    case ShapeTransform::Rotate270:
        transform.Rotate(centre, orientation == ShapeTransform::Rotate90 ? kQuarterTurn : -kQuarterTurn);
        // A quarter turn exchanges the sides, so a picture of 300 by 100 becomes one of 100 by
        // 300.
        std::swap(picture.size.cx, picture.size.cy);
        break;
    // The names tell the axis that stays.
    case ShapeTransform::FlipVertical:
        // Negating x about the centre exchanges left and right: with the centre at 50, a point at
        // 20 goes to 80.
        transform.Scale(centre, -1, 1);
        break;
    case ShapeTransform::FlipHorizontal:
        transform.Scale(centre, 1, -1);
        break;
    default:
        return;
    }
    picture.graphic->ApplyTransform(transform);
    // The space has to follow the graphic. A space of 300 by 100 at the origin, turned about (150,
    // 50), covers x from 100 to 200 and y from -100 to 200.
    picture.graphic->SetCoordinateSpace(transform.TransformBounds(space));
}

}  // namespace

void CPictureDataReader::Load(IDataObject& data, CShapeLibEntry& definition) {
    const std::optional<OlderShapeData> older = OlderShapeData::Of(data);
    // A shape of our own that follows the format is drawn by figures that take it; a picture from elsewhere, and a
    // shape that keeps its own look, stay as drawn.
    const bool takesFormat = older && older->flags.Has(ShapeClassFlag::UsesDefaultFormat);
    PastedPicture picture =
        TakePicture(data, m_format, takesFormat ? MetafileConversion::Figures : MetafileConversion::Picture);
    // The definition stays without a symbol, which is how HasData learns that the data held no
    // picture.
    if (!picture.graphic)
        return;
    // The older data knows the size the shape had, so it wins over the picture's, but only if both
    // sides are positive.
    if (older && HasArea(older->GetSize()))
        picture.size = older->GetSize();
    // This must come before Orient: the size belongs to the picture before its turn, and Orient
    // swaps the sides along with the graphic.
    picture.graphic->ApplyPosition(CPosition2D{Rect::FromSize({}, picture.size)});

    CShapeClass& shapeClass = definition.GetShapeClass();
    if (older) {
        Orient(picture, ShapeTransform{older->orientation});
        shapeClass.SetFlags(older->flags);
        shapeClass.GetTextAreas().SetInsetsFromRect(older->textRect);
    } else {
        shapeClass.SetFlag(ShapeClassFlag::UsesDefaultFormat, false);
    }
    // Asked only after the flags have been set above, because they decide whether the class takes
    // the default format or keeps the attributes of the picture.
    if (!shapeClass.UsesDefaultFormat())
        definition.GetAttributes() = picture.graphic->GetAttributes();
    // Older data decides the connection points even when its list is empty; they are generated
    // only for a picture that came without such data.
    shapeClass.SetConnectPoints(older ? older->connectPoints : GenerateConnectPoints(picture.graphic.Get()));
    shapeClass.SetSize(picture.size);
    // The symbol is moved away here, so everything that reads the graphic has to come earlier.
    shapeClass.SetSymbol(std::move(picture.graphic));
}

Ref<CShape> CreatePictureShape(CChart& chart, CPictureDataReader& reader) {
    const auto shape = MakeRef<CShape>();
    reader.ApplyToShape(*shape);
    shape->SetChart(chart, false);
    reader.AddToChart(chart, *shape);
    // The text comes last, when the shape has its class and its chart.
    shape->InitDefaultText(0);
    return shape;
}

}  // namespace ledgrove
