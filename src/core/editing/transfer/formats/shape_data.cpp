// Writes the stream of one shape or library entry.
#include "core/editing/transfer/formats/shape_data.h"

#include "core/data/fields/field_storage.h"
#include "core/data/fields/field_templates.h"
#include "core/diagramtypes/shapeclasses/shape_lib_entry.h"
#include "core/document/grov_doc.h"
#include "core/model/properties/property_lists.h"
#include "core/model/records/memory_archive.h"
#include "core/model/shapes/shape.h"
#include "core/text/model/rich_text.h"
#include "core/text/records/portable_text.h"

namespace ledgrove {

namespace {

// The filled areas are gathered first because their number is written ahead of them. The index
// goes with each text, so gaps do no harm: with areas 0 and 2 filled, the record holds 2, then 0
// and its text, then 2 and its text.
void WriteShapeTexts(CMemoryArchive& ar, const CShape& shape) {
    std::vector<int> filled;
    for (int area = 0; area < shape.GetTextCount(); ++area) {
        if (shape.HasTextArea(area) && !shape.GetTextArea(area)->IsEmpty())
            filled.push_back(area);
    }
    // Without any text there is no record at all, rather than one with a count of zero.
    if (filled.empty())
        return;
    ar.WriteRecord(ShapeDataRecord::Texts, [&] {
        ar.Write<std::int32_t>(static_cast<std::int32_t>(filled.size()));
        for (const int area : filled) {
            ar.Write<std::int32_t>(area);
            WritePortableRichText(*shape.GetTextArea(area), ar);
        }
    });
}

// A shape may have no property lists, or empty ones. In both cases the record is left out.
void WriteShapePropertyNames(CMemoryArchive& ar, const CShape& shape) {
    const CPropertyLists* const lists = shape.FindPropertyLists();
    if (!lists || lists->IsEmpty())
        return;
    CPropertyNameTable names;
    lists->AddPropertyListNames(names);
    ar.WriteRecord(ShapeDataRecord::PropertyNames, [&] { names.Write(ar); });
}

// Both the document and the shape may be null. Without a document there are no field templates,
// and without a shape there are no texts or property names.
Bytes WriteShapeData(CGrovDoc* document, const CShapeLibEntry& entry, const CShape* shape) {
    CMemFile file;
    CMemoryArchive ar{file, ArchiveMode::Store, document};
    // Both settings are made before the first write, so that they hold for every record in the
    // stream.
    ar.SetCopy();
    ar.SetPropertySaveFlag();
    ar.Write<std::uint32_t>(kShapeDataSignature);
    ar.Write<ShapeDataVersion>(ShapeDataVersion::Current);
    if (document && !document->GetFieldTemplates().IsEmpty()) {
        ar.WriteRecord(ShapeDataRecord::FieldTemplates,
                       [&] { WriteFieldTemplates(file, document->GetFieldTemplates()); });
    }
    ar.WriteRecord(ShapeDataRecord::Definition, [&] { entry.Write(ar); });
    // The shape's own class takes precedence over the entry's when it has one. The entry's class
    // serves for a library entry without a shape, or for a shape without a class.
    const CShapeClass& scripted = shape && shape->GetShapeClass() ? *shape->GetShapeClass() : entry.GetShapeClass();
    if (scripted.HasProject()) {
        ar.WriteRecord(ShapeDataRecord::Project, [&] { WriteProjectBlob(ar, scripted.PackProject()); });
    }
    if (shape) {
        WriteShapeTexts(ar, *shape);
        WriteShapePropertyNames(ar, *shape);
    }
    // The end record closes the stream after a varying set of optional records, so nothing may be
    // written behind it.
    ar.WriteRecord(ShapeDataRecord::End);
    return file.TakeBytes();
}

}  // namespace

// The stream opens with the same signature and version as that of an entry, but holds the shape
// itself in place of a definition. Field templates and the project are not written here.
Bytes WriteShapeRecordData(CShape& shape) {
    CMemFile file;
    CMemoryArchive ar{file, ArchiveMode::Store, shape.GetDocument()};
    ar.SetCopy();
    ar.SetPropertySaveFlag();
    ar.Write<std::uint32_t>(kShapeDataSignature);
    ar.Write<ShapeDataVersion>(ShapeDataVersion::Current);
    ar.WriteRecord(ShapeDataRecord::Shape, [&] { shape.Write(ar); });
    WriteShapeTexts(ar, shape);
    WriteShapePropertyNames(ar, shape);
    ar.WriteRecord(ShapeDataRecord::End);
    return file.TakeBytes();
}

Bytes WriteShapeDataForEntry(CGrovDoc* document, const CShapeLibEntry& entry) {
    // The null shape limits the stream to the templates, the definition and the project of the
    // entry's class.
    return WriteShapeData(document, entry, nullptr);
}

Bytes WriteShapeDataForShape(CShape& shape) {
    // The entry is a temporary that lives until the call has returned, which is long enough
    // because WriteShapeData answers finished bytes.
    return WriteShapeData(shape.GetDocument(), *BuildLibEntryFromShape(shape, WithProject::Yes, NewGuid::No), &shape);
}

}  // namespace ledgrove
