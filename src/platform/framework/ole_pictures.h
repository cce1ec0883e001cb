// The pictures that OLE draws by itself, from a data object or from a stored object. The system trusts what a bitmap's
// header or a metafile's records claim, so OLE sees only copies that have passed our readers.
#pragma once

#include "platform/base/com/com_ptr.h"
#include "platform/base/system/win32.h"

namespace ledgrove {

/// A data object that offers, in `format`, a copy of the data's picture that fits together: a bitmap whose parts fit,
/// or a metafile of either kind of checked records; the data itself for other formats. Damaged data throws
/// CArchiveException.
ComPtr<IDataObject> CheckPicture(IDataObject& data, CLIPFORMAT format);

/// Puts such copies in place of the pictures that a stored object holds: the contents of a static picture, and the
/// pictures that OLE's cache keeps of any object. Throws CArchiveException for one that does not read.
void CheckStoredPictures(IStorage& object);

}  // namespace ledgrove
