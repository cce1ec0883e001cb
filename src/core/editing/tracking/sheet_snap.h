// Letting a snap sheet take a shape that is moved onto it.
#pragma once

#include <optional>

#include "core/model/embedded/snap_sheet.h"

namespace ledgrove {

struct CSnapSheetHit {
    Ref<CSnapSheet> sheet;
    GridSnap snap;
};

/// Asks the sheets of the edit layer under `position`, which becomes the place that the first willing one gives. The
/// pointer, if there is one, chooses the region. Only shapes are taken, and only while snap sheets are shown.
std::optional<CSnapSheetHit> SnapToSnapSheet(const CChart& chart, CPosition2D& position, const CDiagramObject& object,
                                             std::optional<Point> pointer = {});

/// Makes the sheet the object's only host; the next layout update puts the object in its region.
void AttachToSnapSheet(CDiagramObject& object, const CSnapSheetHit& hit);

/// The first snap sheet of the chart whose grid owns the region: of its layers, or of its master layer and then its
/// layers. Null when none does.
CSnapSheet* FindSheetOfRegion(const CChart& chart, IGridRegion& region, bool withMasterLayer);

/// Where the object goes in the sheet's region, which `AttachToSnapSheet` then makes its host; nothing when the region
/// names nothing that the sheet's grid has.
std::optional<CSnapSheetHit> FindRegionPlace(const CDiagramObject& object, CSnapSheet& sheet, IGridRegion& region);

/// Inside a transaction, after the sheet's grid changed: what the sheet carries goes to its regions' new places, and
/// what has lost its region lets go of the sheet.
void ReplaceCarried(CSnapSheet& sheet);

}  // namespace ledgrove
