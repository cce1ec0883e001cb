// Writing the classes of copied shapes, and merging those of pasted shapes into a library.
#include "core/diagramtypes/shapeclasses/shape_class_transfer.h"

#include "core/diagramtypes/shapeclasses/shape_class_list.h"
#include "core/diagramtypes/shapeclasses/shape_lib_entry.h"
#include "core/model/objects/object_set.h"
#include "core/model/records/memory_archive.h"
#include "core/model/shapes/shape.h"

namespace ledgrove {

void WriteShapeClassesOf(CMemoryArchive& ar, const CObjectSet& objects) {
    CShapeClassList copied;
    for (CDiagramObject& object : objects) {
        if (CShape* shape = object.AsShape(); shape && shape->GetShapeClass())
            copied.AddEntry(*BuildLibEntryFromShape(*shape, *shape->GetShapeClass()), CompareGuid::Yes);
    }
    copied.Write(ar);
    for (const auto& entry : copied.GetEntries()) {
        if (const CShapeClass& shapeClass = entry->GetShapeClass(); shapeClass.HasProject())
            WriteProjectBlob(ar, shapeClass.PackProject());
    }
}

void ReadShapeClasses(CMemoryArchive& ar, CShapeClassList& incoming) {
    incoming.Read(ar);
    for (const auto& entry : incoming.GetEntries()) {
        if (CShapeClass& shapeClass = entry->GetShapeClass(); shapeClass.HasProject())
            shapeClass.GetProject().carried = LoadProjectBlob(ar);
    }
}

void MergeShapeClasses(CShapeClassList& library, const CShapeClassList& incoming, const CObjectSet& objects) {
    // All incoming entries of one class share the class that the first of them came to have.
    std::vector<std::pair<GUID, Ref<CShapeClass>>> merged;
    const auto findMerged = [&](const GUID& guid) {
        const auto found = std::ranges::find(merged, guid, &decltype(merged)::value_type::first);
        return found != merged.end() ? found->second.Get() : nullptr;
    };

    for (const auto& entry : incoming.GetEntries()) {
        const GUID storedGuid = entry->GetShapeClass().GetGuid();
        CShapeClass* known = findMerged(storedGuid);
        if (known)
            entry->SetShapeClass(*known);
        CShapeClass& held = MergeEntry(library, *entry).GetShapeClass();
        if (!known)
            merged.emplace_back(storedGuid, &held);
    }
    for (CDiagramObject& object : objects) {
        CShape* shape = object.AsShape();
        if (CShapeClass* held =
                shape && shape->GetShapeClass() ? findMerged(shape->GetShapeClass()->GetGuid()) : nullptr)
            shape->SetShapeClass(held);
    }
}

CShapeLibEntry& MergeEntry(CShapeClassList& library, CShapeLibEntry& entry, CompareGuid compareGuid) {
    CShapeClass& arriving = entry.GetShapeClass();
    CShapeClass* namesake = arriving.GetOwner() == &library ? nullptr : library.FindClassByGuid(arriving.GetGuid());
    if (namesake && namesake->IsEqual(arriving, CompareGuid::No)) {
        library.RestoreClass(*namesake);
        entry.SetShapeClass(*namesake);
    } else if (namesake) {
        if (CShapeClass* equal = library.FindEqualClass(arriving, CompareGuid::No))
            entry.SetShapeClass(*equal);
        else
            arriving.MakeNewGuid();
    }
    return library.AddEntry(entry, compareGuid);
}

}  // namespace ledgrove
