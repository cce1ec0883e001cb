// The list of shape definitions of versions 2 to 4.
#include "core/diagramtypes/shapeclasses/shape_class_list.h"
#include "core/diagramtypes/shapeclasses/shape_lib_entry.h"
#include "core/model/records/memory_archive.h"
#include "core/text/areas/text_areas.h"
#include "filters/older/blocks/fixed_block.h"
#include "filters/older/definitions/definition_parts.h"
#include "filters/older/definitions/shape_definitions.h"
#include "platform/base/exceptions.h"
#include "platform/graphics/symbols/symbol.h"

namespace ledgrove::older {
namespace {

// Stores a library of shape classes as a counted run of definitions and restores it. A count item
// comes first; then each class has a record of fixed size, the block with its graphic and its
// connect points, in that order. Writing hands back the number given to each class, by which items
// can name it. Reading puts the classes into the library and files them by key in the archive's
// `ShapeDefinitions`, so the list has to be read before the items that look their class up there.
constexpr std::size_t kListHeaderSize = 15;
constexpr WordField kDefinitionCount{0};
constexpr int kFirstClassNumber = 1000;

enum class StoredPlacement : std::int16_t { Left = -1, Centre = -2, Right = -3 };

namespace definition {
constexpr std::size_t kSize = 139;
constexpr TextField kName{0, 64};
constexpr Field<Rect> kTextRect{77};
constexpr Field<StoredPlacement> kNumberPlacement{85};
constexpr Field<Rect> kGraphicRect{89};
/// The size is stored three times. The larger of the last two counts.
constexpr Field<Point> kSizes[]{{105}, {109}, {123}};
constexpr WordField kFlags{113};
constexpr WordField kClassNumber{115};
// Overlaps the class number on purpose: the eight bytes from 115 to 122 are the whole key, and its
// first two are the class number. The third size follows at 123.
constexpr Field<std::uint64_t> kKey{115};
}  // namespace definition

void WriteDefinition(CMemoryArchive& ar, const CShapeClass& shapeClass, std::size_t classNumber) {
    FixedBlock record{definition::kSize};
    record.Set(definition::kName, shapeClass.GetName());
    record.Set(definition::kTextRect, kThousandths);
    record.Set(definition::kNumberPlacement, StoredPlacement::Centre);
    record.Set(definition::kGraphicRect, kThousandths);
    // All three places get the same size, so the larger-of-two rule in `ReadDefinedClass` gives it
    // back unchanged.
    for (const Field<Point> field : definition::kSizes)
        record.Set(field, CDrawInfo::LPtoOlderUnits(Point{shapeClass.GetSize().cx, shapeClass.GetSize().cy}));
    record.Set(definition::kFlags, shapeClass.GetFlags().ToBits());
    record.SetWhole(definition::kClassNumber, classNumber);

    WriteTaggedItem(ar, Tag::Definition, record);
    // The graphic has no place in the record, so a block that can't be written ends the export
    // here instead of leaving a definition without its second part.
    if (!WriteGlobalBlock(ar, RecordOldGraphic(shapeClass)))
        ThrowArchiveException();
    WriteConnectPoints(ar, shapeClass.GetConnectPoints());
}

// Any value but -1 and -3 counts as centred, so an unknown one such as 0 does no harm.
OldNumberPlacement DecodePlacement(StoredPlacement stored) {
    return stored == StoredPlacement::Left    ? OldNumberPlacement::Left
           : stored == StoredPlacement::Right ? OldNumberPlacement::Right
                                              : OldNumberPlacement::Centre;
}

/// Reads what follows the record.
Ref<CShapeClass> ReadDefinedClass(CArchive& ar, const FixedBlock& record) {
    const auto shapeClass = MakeRef<CShapeClass>();
    shapeClass->EnsureGuid();
    shapeClass->SetName(record.Get(definition::kName));
    // Stored flags are added to those a new class starts with; none is cleared.
    shapeClass->SetFlags(shapeClass->GetFlags() | Flags<ShapeClassFlag>::FromBits(record.Get(definition::kFlags)));
    const Point second = record.Get(definition::kSizes[1]);
    const Point third = record.Get(definition::kSizes[2]);
    // The larger value is taken for each axis by itself: 500 x 0 and 300 x 700 give 500 x 700.
    shapeClass->SetSize(CDrawInfo::OlderUnitstoLP(Size{std::max(second.x, third.x), std::max(second.y, third.y)}));

    // Both rectangles are parts of an item's frame, of which the shape gets only that of the graphic.
    const Rect graphicRect = record.Get(definition::kGraphicRect);
    const Rect textRect = record.Get(definition::kTextRect);
    // The text rectangle is restated in thousandths of the graphic. With a graphic from 200 to 800
    // and text from 350 to 650, the text runs from 250 to 750.
    const CPosition2D graphicFrame{graphicRect};
    shapeClass->GetTextAreas().SetInsetsFromRect(
        Rect::FromCorners(graphicFrame.UnMapPoint(kThousandths, textRect.TopLeft()),
                          graphicFrame.UnMapPoint(kThousandths, textRect.BottomRight())));

    const std::optional<Bytes> bits = ReadGlobalBlock(ar);
    if (!bits)
        ThrowArchiveException();
    const Ref<CSymbol> graphic = CreateOldGraphic(*bits, graphicRect.GetSize());
    // A damaged graphic costs the class its picture but not its place: a rectangle stands in. A
    // missing block, in contrast, throws above.
    shapeClass->SetSymbol(graphic ? graphic : CreateRectangle(kThousandths));
    shapeClass->SetConnectPoints(ReadConnectPoints(ar));
    return shapeClass;
}

}  // namespace

ClassNumbers WriteOldLibrary(CMemoryArchive& ar, const CShapeClassList& library) {
    ClassNumbers numbers;
    std::vector<const CShapeClass*> classes;
    for (const auto& entry : library.GetEntries()) {
        // Several entries may share a class, which is then written once. The size before the
        // insertion gives the number, so the first class gets 1000 and the second 1001; the
        // writing loop below relies on the same order.
        if (numbers.try_emplace(&entry->GetShapeClass(), kFirstClassNumber + classes.size()).second)
            classes.push_back(&entry->GetShapeClass());
    }

    FixedBlock header{kListHeaderSize};
    header.SetWhole(kDefinitionCount, classes.size());
    WriteTaggedItem(ar, Tag::DefinitionCount, header);
    for (std::size_t index = 0; index < classes.size(); ++index)
        WriteDefinition(ar, *classes[index], kFirstClassNumber + index);
    return numbers;
}

void ReadOldLibrary(CMemoryArchive& ar, CShapeClassList& library) {
    constexpr int kLastVersionWithWholeKeys = 2;
    for (int left = ReadRequiredItem(ar, Tag::DefinitionCount, kListHeaderSize).Get(kDefinitionCount); left > 0;
         --left) {
        const FixedBlock record = ReadRequiredItem(ar, Tag::Definition, definition::kSize);
        // The key must be formed as `FindDefinition` in the item reader asks for it: the whole key
        // for items of the second layout, the class number alone for the third.
        const std::uint64_t key = ar.GetVersion() > kLastVersionWithWholeKeys ? record.Get(definition::kClassNumber)
                                                                              : record.Get(definition::kKey);
        // The class is read and adopted before its entry is made. If the library already has an
        // equal class, the entry refers to that one and the class just read is dropped. A repeated
        // key replaces the earlier definition.
        ar.GetTable<ShapeDefinitions>().byKey[key] = {&AdoptClass(library, *ReadDefinedClass(ar, record)),
                                                      record.Get(definition::kGraphicRect),
                                                      DecodePlacement(record.Get(definition::kNumberPlacement))};
    }
}

// The class must be complete when it comes here, since it is compared by content and may be
// dropped for an equal one. Callers have to go on with the answer, not with the argument. Guids
// are left out of the comparison, so that a class with a new guid can still match.
CShapeClass& AdoptClass(CShapeClassList& library, CShapeClass& shapeClass) {
    if (CShapeClass* const equal = library.FindEqualClass(shapeClass, CompareGuid::No))
        return *equal;
    const auto entry = MakeRef<CShapeLibEntry>(&shapeClass);
    entry->SetName(shapeClass.GetName());
    library.AppendEntry(*entry);
    return shapeClass;
}

}  // namespace ledgrove::older
