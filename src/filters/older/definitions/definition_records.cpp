// The definition that every shape of versions 5 and 6 carries in its records.
#include "core/diagramtypes/shapeclasses/shape_class_list.h"
#include "core/model/chart/chart.h"
#include "core/model/records/memory_archive.h"
#include "core/text/areas/text_areas.h"
#include "filters/older/blocks/fixed_block.h"
#include "filters/older/definitions/definition_parts.h"
#include "filters/older/definitions/shape_definitions.h"
#include "platform/base/exceptions.h"
#include "platform/graphics/images/dib.h"
#include "platform/graphics/symbols/symbol.h"

namespace ledgrove::older {

/// A class is drawn once for all its shapes.
struct RecordedGraphic {
    // Empty until a shape of the class is first written; `WriteVersion6Class` takes that as the
    // sign to record the graphic.
    Bytes bits;
};

struct KnownClass {
    // Null until the definition at this position has been read.
    Ref<CShapeClass> shapeClass;
    std::uint16_t numberPlacement = 0;
};

/// By the position that each class had in the library of the document that was written.
struct KnownClasses {
    std::unordered_map<std::int32_t, KnownClass> byPosition;
};

namespace {

// The writer emits these in an order that the reader partly depends on: the graphic's rectangle
// has to come before the metafile, which is converted at that rectangle's size.
enum class DefinitionRecord : std::uint32_t {
    Description = 0x13000,
    TextRect = 0x13001,
    GraphicRect = 0x13002,
    NumberPlacement = 0x13003,
    Flags = 0x13004,
    Size = 0x13005,
    Bitmap = 0x13007,
    ConnectPoints = 0x13008,
    Name = 0x13009,
    ShortName = 0x1300A,
    Orientation = 0x1300B,
    Metafile = 0x1300C,
    End = 0x13FFF,
};

// Shared by all classes outside a library, so it can't serve as a key for finding one again.
constexpr std::int32_t kNotInLibrary = -1;

// Works the stored orientation into the graphic itself. The class must already have a symbol and
// its final size.
void ApplyOrientation(CShapeClass& shapeClass) {
    CSymbol& graphic = *shapeClass.GetSymbol();
    const Rect space = graphic.GetCoordinateSpace();
    CPosition2D position{space};
    switch (const auto operation = static_cast<ShapeTransform>(shapeClass.GetOldOrientation())) {
    case ShapeTransform::Rotate90:
    case ShapeTransform::Rotate270:
        // The operation's value serves as the number of quarter turns. Both cases here turn the
        // shape on its side, so a class of 300 x 200 becomes 200 x 300.
        position.Rotate(space.Center(), ToUnderlying(operation) * kQuarterTurn);
        shapeClass.SetSize({shapeClass.GetSize().cy, shapeClass.GetSize().cx});
        break;
    case ShapeTransform::FlipVertical:
        // A factor of -1 about the centre mirrors the graphic without moving it out of its space.
        position.Scale(space.Center(), 1, -1);
        break;
    case ShapeTransform::FlipHorizontal:
        position.Scale(space.Center(), -1, 1);
        break;
    default:
        return;
    }
    graphic.ApplyPosition(position);
    graphic.NormalizeCoordinateSpace();
}

// Builds one class from its run of records. Most values go straight into the class; the rectangles
// and the number placement are held in members, whose initial values stand when a record is
// absent. The class is made with the reader and handed out by `Read`, so a reader serves for a
// single definition.
class DefinitionReader {
public:
    explicit DefinitionReader(CMemoryArchive& ar) : m_ar{ar} {}

    KnownClass Read() {
        m_ar.ReadFamily(DefinitionRecord::End, [this](DefinitionRecord id) { return ReadRecord(id); });
        // Reached when there was no graphic record and also when the metafile was damaged, since
        // `CreateOldGraphic` then answers null.
        if (!m_class->GetSymbol())
            m_class->SetSymbol(CreateRectangle(Rect::FromSize({}, m_class->GetSize())));
        m_class->GetTextAreas().SetInsetsFromRect(m_textRect);
        m_class->GetTextAreas().GetMainArea().SetMargin(kDefaultTextMargin);
        // Has to come last: it turns whichever symbol was settled on above and may swap the sides
        // of the size, and the records for these may stand in any order.
        ApplyOrientation(*m_class);
        return {m_class, m_numberPlacement};
    }

private:
    bool ReadRecord(DefinitionRecord id) {
        switch (id) {
        case DefinitionRecord::Name:
            m_class->SetName(m_ar.ReadString());
            return true;
        case DefinitionRecord::TextRect:
            m_textRect = ReadRect(m_ar);
            return true;
        case DefinitionRecord::GraphicRect:
            m_graphicRect = ReadRect(m_ar);
            return true;
        case DefinitionRecord::NumberPlacement:
            m_numberPlacement = m_ar.Read<std::uint16_t>();
            return true;
        case DefinitionRecord::Flags:
            m_class->SetFlags(m_class->GetFlags() | Flags<ShapeClassFlag>::FromBits(m_ar.Read<std::uint16_t>()));
            return true;
        case DefinitionRecord::Size:
            m_class->SetSize(CDrawInfo::OlderUnitstoLP(ReadSize(m_ar)));
            return true;
        case DefinitionRecord::Metafile:
            // Uses the rectangle as known at this moment; a `GraphicRect` record that came later
            // would have no effect on the figures.
            m_class->SetSymbol(CreateOldGraphic(m_ar.ReadArray<std::uint8_t>(), m_graphicRect.GetSize()));
            return true;
        case DefinitionRecord::Bitmap:
            m_class->SetSymbol(ReadBitmap());
            return true;
        case DefinitionRecord::ConnectPoints:
            m_class->SetConnectPoints(ReadConnectPoints(m_ar));
            return true;
        case DefinitionRecord::Orientation:
            m_class->SetOldOrientation(m_ar.Read<std::uint16_t>());
            return true;
        // Known but not kept: answering true without reading marks the record as handled.
        case DefinitionRecord::Description:
        case DefinitionRecord::ShortName:
            return true;
        default:
            return false;
        }
    }

    /// With or without the header of a bitmap file.
    Ref<CSymbol> ReadBitmap() {
        const Bytes bytes = m_ar.ReadRest();
        // The form with a file header is tried first, then the bare one. Data that is neither ends
        // the reading with an exception.
        std::optional<Dib> image = Dib::FromFile(bytes);
        if (!image)
            image = Dib::FromPacked(bytes);
        if (!image)
            ThrowArchiveException();
        return CreateBitmapSymbol(image->GetPacked());
    }

    CMemoryArchive& m_ar;
    Ref<CShapeClass> m_class = MakeRef<CShapeClass>();
    Rect m_textRect = kThousandths;
    Rect m_graphicRect = kThousandths;
    std::uint16_t m_numberPlacement = 0;
};

}  // namespace

void WriteVersion6Class(CMemoryArchive& ar, const CShape& shape) {
    const CShapeClass* const shapeClass = shape.GetShapeClass();
    if (!shapeClass)
        ThrowArchiveException(CArchiveException::Cause::BadClass);
    // The attachment belongs to the class pointer within this archive, so later shapes of the
    // class reuse the bits. The reference lets the line below fill it in place.
    Bytes& graphic = ar.GetAttachment<RecordedGraphic>(shapeClass).bits;
    if (graphic.empty())
        graphic = RecordOldGraphic(*shapeClass);

    using Record = DefinitionRecord;
    const CShapeClassList* const library = shapeClass->GetOwner();
    // The position precedes the records, so that a reader can recognise a class before it reads
    // any of them.
    ar.Write<std::int32_t>(library ? library->IndexOfClass(*shapeClass) : kNotInLibrary);
    ar.WriteStringRecord(Record::Name, shapeClass->GetName());
    ar.WriteStringRecord(Record::ShortName, {});
    ar.WriteStringRecord(Record::Description, {});
    ar.WriteRecord(Record::TextRect, [&] { WriteRect(ar, shapeClass->GetTextAreas().GetInsetRect(shape)); });
    ar.WriteRecord(Record::GraphicRect, [&] { WriteRect(ar, kThousandths); });
    ar.WriteValueRecord<OldNumberPlacement>(Record::NumberPlacement, OldNumberPlacement::Centre);
    // Just the low 16 bits are stored; a flag above them is lost.
    ar.WriteValueRecord<std::uint16_t>(Record::Flags, static_cast<std::uint16_t>(shapeClass->GetFlags().ToBits()));
    ar.WriteRecord(Record::Size, [&] { WriteSize(ar, CDrawInfo::LPtoOlderUnits(shapeClass->GetSize())); });
    ar.WriteRecord(Record::Metafile, [&] { ar.WriteArray<std::uint8_t>(graphic); });
    ar.WriteRecord(Record::ConnectPoints, [&] { WriteConnectPoints(ar, shapeClass->GetConnectPoints()); });
    ar.WriteValueRecord<std::uint16_t>(Record::Orientation, 0);
    ar.WriteRecord(Record::End);
}

// The definition is written in full with each shape, but for a known position just the number is
// read here and the records behind it are left unread. The caller has to move past them.
Version6Class ReadVersion6Class(CMemoryArchive& ar) {
    if (!ar.GetChart())
        return {};
    const auto position = ar.Read<std::int32_t>();
    KnownClass& known = ar.GetTable<KnownClasses>().byPosition[position];
    // Position -1 is read afresh each time, because two shapes with it may have different classes.
    // If reading throws, the entry keeps its null class, and the next shape with that position
    // tries again.
    if (!known.shapeClass || position == kNotInLibrary) {
        known = DefinitionReader{ar}.Read();
        // From here on the entry refers to the library's class, which may be an equal one that was
        // there before.
        known.shapeClass = &AdoptClass(ar.GetChart()->GetShapeClassList(), *known.shapeClass);
    }
    return {known.shapeClass.Get(), known.numberPlacement};
}

}  // namespace ledgrove::older
