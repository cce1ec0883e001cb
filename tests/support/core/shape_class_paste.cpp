// What a paste does with the classes of copied shapes.
#include "support/core/shape_class_paste.h"

#include "core/diagramtypes/shapeclasses/shape_class_list.h"
#include "core/diagramtypes/shapeclasses/shape_class_transfer.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/object_set.h"
#include "core/model/records/memory_archive.h"
#include "core/model/shapes/shape.h"

namespace ledgrove {

CShapeClass* PasteShapeClassOf(CShape& shape, CChart& target) {
    CMemFile file;
    CMemoryArchive out{file, ArchiveMode::Store, shape.GetDocument()};
    WriteShapeClassesOf(out, CObjectSet{shape});
    // Writing leaves the position at the end, and loading has to start from the first record.
    file.SeekToBegin();
    CMemoryArchive in{file, ArchiveMode::Load, &target.GetDocument()};
    CShapeClassList incoming;
    ReadShapeClasses(in, incoming);
    // The merge is given a clone in place of the pasted shape, so the source shape is not the one
    // handed over for a new class.
    const CObjectRef pasted = shape.Clone();
    MergeShapeClasses(target.GetShapeClassList(), incoming, CObjectSet{*pasted});
    return pasted->AsShape()->GetShapeClass();
}

}  // namespace ledgrove
