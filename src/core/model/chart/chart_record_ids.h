// The records of a chart's body and of the body that carries objects from one chart to another.
#pragma once

#include <cstdint>
#include <string_view>

namespace ledgrove {

enum class ChartRecord : std::uint32_t {
    NextNumber = 0x10005,
    Object = 0x10007,
    Layer = 0x1000F,
    CurrentLayer = 0x10010,
    PageLayout = 0x1001E,
    Connections = 0x1001F,
    Department = 0x10020,
    Title = 0x10021,
    OffPageConnectors = 0x10023,
    ShapeLaneNames = 0x10024,  ///< Only in a transfer.
    NumberTextItems = 0x10025,
    Markings = 0x10027,
    DiagramClass = 0x10028,
    ZigzagStep = 0x10029,
    Group = 0x1002B,
    MasterLayer = 0x1002C,
    PropertyLists = 0x10104,
    Guidelines = 0x10108,
    Departments = 0x10109,
    EventHandlers = 0x1010B,
    FieldOptions = 0x10200,  ///< Comes before the objects, whose durations are read by its work time.
    FieldFont = 0x10201,     ///< Only when the chart has one; readers that do not know it pass over it.
    End = 0x10FFF,

    // Read, but no longer written.
    FormerDiagramType = 0x100026,
    FormerMarkings = 0x100027,
    FormerDiagramClass = 0x100028,
};

/// Follows each name in the record of the shapes' lane names.
inline constexpr std::string_view kLaneNameTerminator = "!_!";

}  // namespace ledgrove
