// The block in which OLE data tells what object it holds.
#pragma once

#include "platform/base/io/bytes.h"
#include "platform/graphics/geometry/primitives.h"

#include <optional>
#include <string>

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
    /// The kind of object as a person reads it ("full user type name"), and where it was copied from; either may be
    /// empty.
    std::string typeName;
    std::string source;
};

}  // namespace ledgrove
