// A shape of the media catalogue edited in place: its properties, and its definition in a scratch document, written
// back into the catalogue's item.
#pragma once

#include "platform/base/com/com_ptr.h"
#include "platform/base/com/data_source.h"
#include "platform/base/system/win32.h"

#include <cstdint>

namespace ledgrove {

class CShapeLibEntry;

/// What the catalogue asks when a person edits one of its items; mode 1 only shows it. Answers 0.
std::intptr_t EditCatalogShape(IUnknown* item, int mode);

/// The transfer data of one shape of the entry, made in a document that no window shows and that is gone afterwards:
/// what a palette item holds. Null when no document could be made.
ComPtr<DataSource> RenderLibEntry(CShapeLibEntry& entry);
/// The item takes each shape format that the source offers; true when it took one.
bool CopyShapeFormats(IDataObject& source, IDataObject& item);

}  // namespace ledgrove
