// Clipboard data kept in a file: a compound file with a stream for each format, in the order of the offer.
#pragma once

#include <span>

#include "platform/base/com/com_ptr.h"
#include "platform/base/com/data_source.h"
#include "platform/base/io/bytes.h"

namespace ledgrove::fuzz {

/// What the data offers in the given formats, or in all when none are given. An old metafile keeps its mapping mode
/// and extent in front of its bits.
Bytes CaptureBundle(IDataObject& data, std::span<const CLIPFORMAT> formats = {});

/// A bitmap handle made of a packed bitmap, on the medium that another program hands it over on. Bytes that make no
/// sound bitmap offer none, which is refused when it is asked for.
void OfferBitmap(DataSource& source, Bytes packed);

/// Offers each format of the bundle on the medium on which paste asks for it. Throws when the file is no bundle.
ComPtr<DataSource> OfferBundle(ByteSpan bundle);

}  // namespace ledgrove::fuzz
