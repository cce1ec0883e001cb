// The numbers of the sides where bars and docking windows stand, as the dual model's scripts write them.
#include "automation/objectmodel/om_dock_position.h"

namespace ledgrove {
namespace {

constexpr DockSide kDockSides[] = {DockSide::Left, DockSide::Top, DockSide::Right, DockSide::Bottom};
constexpr std::int32_t kFloatingPosition = 4;

}  // namespace

std::int32_t DockPositionOfSide(DockSide side) {
    for (std::int32_t position = 0; position < kFloatingPosition; ++position) {
        if (kDockSides[position] == side)
            return position;
    }
    return kFloatingPosition;
}

DockSide DockSideOfPosition(std::int32_t position) {
    return position >= 0 && position < kFloatingPosition ? kDockSides[position] : DockSide::Floating;
}

}  // namespace ledgrove
