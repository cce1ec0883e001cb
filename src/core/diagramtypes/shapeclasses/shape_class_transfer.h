// The shape classes that travel with copied shapes, and how they join the library of the chart they are pasted into.
#pragma once

#include "core/diagramtypes/shapeclasses/shape_class.h"

namespace ledgrove {

class CShapeLibEntry;

/// Writes a library with an entry for each kind of shape among the objects, then the script projects of its classes.
void WriteShapeClassesOf(CMemoryArchive& ar, const CObjectSet& objects);

/// Reads that into a library without owner.
void ReadShapeClasses(CMemoryArchive& ar, CShapeClassList& incoming);

/// Adds the incoming entries that the library lacks, and gives each shape among the objects the library's class that
/// stands for the one it was stored with.
void MergeShapeClasses(CShapeClassList& library, const CShapeClassList& incoming, const CObjectSet& objects);

/// `AddEntry` for an entry from elsewhere. Stored shapes name their class by its GUID alone, so a GUID must stand for
/// one definition in a library: a class that the library has already is shared, and one that differs gets a new GUID.
CShapeLibEntry& MergeEntry(CShapeClassList& library, CShapeLibEntry& entry, CompareGuid compareGuid = CompareGuid::No);

}  // namespace ledgrove
