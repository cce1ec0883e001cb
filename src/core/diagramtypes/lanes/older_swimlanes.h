// Converting the swimlanes of version 7, which were a snap sheet and ordinary shapes as headers, into departments.
#pragma once

#include "core/model/records/object_id_map.h"
#include "platform/graphics/attributes/attribute_set.h"
#include "platform/graphics/geometry/primitives.h"

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace ledgrove {

class CChart;
class CGrovDoc;
class CShape;
struct StoredConnection;

/// What the older sheet says of its lanes. Sizes are in 1/320 inch.
struct OlderSwimlanes {
    struct Lane {
        std::string name;
        std::int32_t size = 0;
    };

    /// The lanes of one shape, numbered from 1.
    struct Membership {
        std::int32_t firstLane = 0;
        bool spans = false;
        std::int32_t secondLane = 0;
        Point secondOffset;
    };

    bool vertical = false;
    std::int32_t laneMargin = 0;
    std::int32_t defaultLaneSize = 0;
    std::int32_t headerWidth = 0;
    bool pageHeaders = false;
    /// Of the sheet; all the lines take them.
    CAttributeSet attributes;
    std::vector<Lane> lanes;
    /// By the anchor key of the shape's connection to the sheet.
    std::map<std::int32_t, Membership> memberships;
};

// After `CDepartments::ReadOlderFormat` has made the lanes, a reader takes these steps in this order.

/// Puts the shapes that the sheet carried into their lanes. The sheet itself is not among `objects`.
void AssignShapesToOldLanes(CChart& chart, std::span<const StoredConnection> connections, const ObjectIdMap& objects,
                            const OlderSwimlanes& swimlanes);
/// Gives the lanes the look of the shapes that were their headers, and removes those.
void ConvertSwimlaneHeaderShapes(CChart& chart);
/// Takes the lines that started the swimlane wizard out of the document's script.
void RemoveSwimlaneWizardScript(CGrovDoc& document);

bool IsSwimlaneHeaderShape(const CShape& shape);

}  // namespace ledgrove
