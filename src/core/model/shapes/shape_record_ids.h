// The ids of the records in the body of a shape.
#pragma once

#include <cstdint>

namespace ledgrove {

/// Those named `Old` belong to the versions before 8.
enum class ShapeRecord : std::uint32_t {
    OldBounds = 0x1003,
    ThreeD = 0x1014,
    OldNote = 0x2002,
    OldFill = 0x2003,
    OldLine = 0x2004,
    Shadow = 0x2005,
    OldNumber = 0x2006,
    OldClass = 0x2009,
    OldNumberPlacement = 0x200A,
    Options = 0x200B,  ///< The class's flags, with the two lowest bits as the shape has them.
    OldSymbol = 0x200C,
    OldConnectPoints = 0x200D,
    ClassFlags = 0x200F,
    OldTextFrame = 0x202D,
    OldTextDirection = 0x202F,
    ConnectionOptions = 0x2031,
    IndexedTexts = 0x2032,
    Note = 0x2033,
    Position = 0x2035,
    FirstLane = 0x2037,
    SecondLane = 0x2038,
    LaneFlags = 0x2039,
    SecondLaneOffset = 0x203A,
    SkippedLanes = 0x203B,
    ControlPoints = 0x203C,
    ClassGuidAndValue = 0x203D,
    NominalSize = 0x203F,
    Attributes = 0x2040,
    NamedRecords = 0x2041,
    TextAreas = 0x2042,
    FurtherTexts = 0x2043,
    Symbol = 0x2044,
    SnapSheetName = 0x2045,
    Labels = 0x2046,
    ClassGuid = 0x2047,
    Number = 0x2048,
    FormFit = 0x2049,
    End = 0x2FFF,
};

/// The first version in which a shape carries its graphic, and the first in which it names its class instead.
inline constexpr int kShapeSymbolVersion = 7;
inline constexpr int kShapeClassVersion = 8;

}  // namespace ledgrove
