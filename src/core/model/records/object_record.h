// The envelope in which a diagram object is stored, in files, on the clipboard and in copies.
#pragma once

#include "core/model/objects/diagram_object.h"

namespace ledgrove {

/// The body records that all kinds of object share.
enum class CommonRecord : std::uint32_t {
    OldTypeCode = 0x1000,
    UniqueId = 0x1001,
    LegacyNumber = 0x1002,
    OldBounds = 0x1003,
    OldText = 0x1005,
    OldLink = 0x1007,
    MasterItemSlot = 0x1008,
    FieldValues = 0x1009,
    TextSizing = 0x100B,
    ExternalId = 0x100C,
    EventScript = 0x100D,
    Name = 0x1010,
    SecondString = 0x1011,
    ThirdString = 0x1012,
    Options = 0x1017,
    PropertyLists = 0x1018,
    OldLinkDetails = 0x1019,
    Text = 0x1020,
    VbaObjectId = 0x1021,
    Links = 0x1023,
    NominalSize = 0x1025,
    End = 0x1FFF,
};

/// Writes the object in the form of the archive's version.
void WriteObjectRecord(const CDiagramObject& object, CMemoryArchive& ar);

/// Reads one object in whatever form the next bytes show. It is on no chart yet; null when nothing could be made.
[[nodiscard]] CObjectRef ReadObjectRecord(CMemoryArchive& ar);

}  // namespace ledgrove
