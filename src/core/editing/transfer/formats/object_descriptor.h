// The block in which OLE data tells what object it holds.
#pragma once

#include "platform/base/io/bytes.h"
#include "platform/graphics/geometry/primitives.h"

#include <optional>

namespace ledgrove {

struct ObjectDescriptor {
    /// Nothing when the data has none, or one that is too short.
    static std::optional<ObjectDescriptor> Of(IDataObject& data);
    Bytes Build() const;

    CLSID classId{};
    DVASPECT aspect = DVASPECT_CONTENT;
    Size extent{};  ///< In HIMETRIC.
    DWORD miscStatus = 0;
    /// Where the pointer holds the object in a drag, from its top-left corner, in HIMETRIC.
    Point dragOffset{};
};

}  // namespace ledgrove
