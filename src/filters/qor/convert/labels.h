// Turns Qor's label items into shape labels.
#pragma once

#include "filters/qor/convert/import_state.h"

namespace ledgrove {
class CShapeLabelList;
}

namespace ledgrove::qor {

/// `numberWidth`, unless 0, limits the labels of the shape number that have no width of their own.
void QorImportLabelItems(const DocumentImport& import, CShapeLabelList& list, const QorArray& items,
                         int numberWidth = 0);

}  // namespace ledgrove::qor
