// Brings copied objects into a chart, with the fonts, fields, property names and shape classes that they need.
#pragma once

#include "core/model/objects/object_set.h"
#include "platform/base/system/handles.h"

namespace ledgrove {

struct CTransferReadContext;
struct FieldTemplateTable;

/// A block for `PasteObjectsFromGlobal`. It has the older header, and no lane names.
GlobalBlock CopyObjectsToGlobal(CChart& chart, const CObjectSet& objects);

// These expect an open transaction, and answer the new objects, which lie where the data placed them.

/// Damaged data throws before anything is inserted. The block stays the caller's.
CObjectSet PasteObjectsFromGlobal(CChart& chart, HGLOBAL block);
CObjectSet InsertTransferData(CChart& chart, CTransferReadContext& data);

/// Renumbers the fonts of the data's objects from the data's table, if it has one, to the document's.
void ApplyTransferFonts(CChart& chart, CTransferReadContext& data);

/// Adds the field definitions to the document's, and renumbers the objects' values. A value whose field finds no room
/// is dropped.
void MergeTransferFields(CChart& chart, const FieldTemplateTable& templates, const CObjectSet& objects);

}  // namespace ledgrove
