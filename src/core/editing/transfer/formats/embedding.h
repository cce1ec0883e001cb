// The formats through which another program embeds a copy of objects, or links to the place in the file that they
// come from.
#pragma once

#include "platform/base/com/com_ptr.h"
#include "platform/base/io/bytes.h"
#include "platform/graphics/geometry/primitives.h"

#include <optional>
#include <string>
#include <string_view>

namespace ledgrove {

class DataSource;

/// An embedded document as OLE keeps it: the document class, its user type, and the objects in the stream
/// "Contents", in the form `WriteTransferContent` gives them after the current header.
ComPtr<IStorage> MakeEmbedSource(ByteSpan native);

/// The moniker of a link's source, then the source's class.
Bytes WriteLinkSource(IMoniker& moniker, const CLSID& classId);

/// "Embed Source" and its "Object Descriptor"; with a file, also "Link Source" to the item of that name in it, and its
/// descriptor. `extent` is in HIMETRIC; the descriptors name the file as where the copy comes from, or else `title`.
void OfferEmbedding(DataSource& source, ComPtr<IStream> native, Size extent, const std::string& path,
                    std::string_view itemName, Point dragOffset = {}, const std::string& title = {});

}  // namespace ledgrove
