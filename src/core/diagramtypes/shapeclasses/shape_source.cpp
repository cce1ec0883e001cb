// Making shapes from library entries, and the entry that every library starts with.
#include "core/diagramtypes/shapeclasses/shape_source.h"

#include "core/diagramtypes/shapeclasses/shape_class_list.h"
#include "core/diagramtypes/shapeclasses/shape_class_transfer.h"
#include "core/diagramtypes/shapeclasses/shape_lib_entry.h"
#include "core/model/chart/chart.h"
#include "core/model/labels/shape_label_list.h"
#include "core/model/objects/object_record_list.h"
#include "core/model/shapes/shape.h"
#include "platform/base/text/resource_strings.h"
#include "platform/graphics/symbols/symbol.h"
#include "resources/shapes_ids.h"

namespace ledgrove {

// Turns a library entry into a shape in two steps, which LibraryShapeSource hands on to two free
// functions. The first gives the shape the entry's class, rectangle and control points. The second
// merges the entry into the chart's library and gives the shape the class again, this time the one
// the library holds, with formatting, names, records and labels. The entry that a library starts
// with is built here from a rectangle.
LibraryShapeSource::LibraryShapeSource(Ref<CShapeLibEntry> entry) : m_entry{std::move(entry)} {}

LibraryShapeSource::~LibraryShapeSource() = default;

void LibraryShapeSource::ApplyToShape(CShape& shape) {
    ApplyEntryToShape(*m_entry, shape);
}

void LibraryShapeSource::AddToChart(CChart& chart, CShape& shape) {
    AddEntryToLibrary(chart.GetShapeClassList(), *m_entry, shape);
}

void ApplyEntryToShape(const CShapeLibEntry& entry, CShape& shape) {
    shape.SetShapeClass(&entry.GetShapeClass());
    shape.SetPosition(CPosition2D{Rect::FromSize({}, entry.GetShapeClass().GetSize())}, PositionChange::Adjust);
    shape.SetControlPoints(entry.GetPoints());
}

void AddEntryToLibrary(CShapeClassList& library, CShapeLibEntry& entry, CShape& shape) {
    // What belongs to another library stays there.
    const CShapeClassList* owner = entry.GetShapeClass().GetOwner();
    // The owner of the class decides, not that of the entry. A class that has no owner, or is
    // already in this library, is offered without a copy.
    const Ref<CShapeLibEntry> offered =
        owner && owner != &library ? entry.Clone(library.GetDocument(), NewGuid::No, WithProject::Yes) : Ref{&entry};
    // From here the class and the attributes come from the entry that the merge answers, and the
    // rest from the entry passed in.
    const CShapeLibEntry& held = MergeEntry(library, *offered);

    CShapeClass& shapeClass = held.GetShapeClass();
    shape.SetShapeClass(&shapeClass);
    shape.SetAttributes(held.GetAttributes());
    // Both are needed: a class that uses the default format, and an entry with no attributes of
    // its own.
    shape.SetUseDefaultAttributes(shapeClass.UsesDefaultFormat() && held.GetAttributes().IsEmpty());
    shape.SetOption(ObjectOption::KeepAspectRatio, shapeClass.GetFlags().Has(ShapeClassFlag::KeepAspectRatio));
    entry.GiveNamesTo(shape);
    entry.ApplyPropertyLists(shape, true);
    for (int i = 0; i < entry.GetRecordCount(); ++i)
        shape.GetRecordList().AddRecord(*entry.GetRecord(i));
    // The Find form leaves an entry without labels as it is, where GetNumberItems would make a
    // list in it.
    if (const CShapeLabelList* labels = entry.FindNumberItems(); labels && !labels->IsEmpty())
        shape.GetNumberTextItems().CopyFrom(*labels);
    if (entry.HasSnapSheet())
        shape.SetSnapSheetName(entry.GetSnapSheetName());
    // Taken from the rectangle that the shape has by now, not from the class.
    shape.SetNominalSize(shape.GetPosition().GetRect().GetSize());
}

Ref<CShapeLibEntry> MakeDefaultShapeEntry() {
    const auto entry = MakeRef<CShapeLibEntry>();
    CShapeClass& shapeClass = entry->GetShapeClass();
    shapeClass.SetName(LoadResString(IDS_DEFAULT_SHAPE_NAME));
    shapeClass.SetSymbol(CreateRectangle(Rect::FromSize({}, shapeClass.GetSize())));
    // Both axes run from 0 to 1000 though the rectangle is not square, so the points are fractions
    // of its size: {1000, 500} is at full width and half height, the middle of the right side.
    shapeClass.SetConnectPoints({{0, 500}, {1000, 500}, {500, 0}, {500, 1000}});
    return entry;
}

}  // namespace ledgrove
