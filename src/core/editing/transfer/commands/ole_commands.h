// Copying and converting one OLE object.
#pragma once

#include "platform/base/com/data_source.h"

namespace ledgrove {

class CDiagramObject;
class CGrovCntrItem;
class COleObject;

/// Whether a copy of this object alone is that of its item, which any container can take.
bool IsCopiedAsItem(const COleObject& object);
/// The item as an embedded object with its picture, and as a link when it is one.
ComPtr<DataSource> GetItemClipboardData(CGrovCntrItem& item);

/// Replaces the object by one of that class, as one undo step. For the class of a static picture that is a shape. The
/// new one has the old one's id, place and data. Null, with nothing changed, when that fails or a handler refuses.
CDiagramObject* ConvertOleObject(COleObject& object, const CLSID& target);

}  // namespace ledgrove
