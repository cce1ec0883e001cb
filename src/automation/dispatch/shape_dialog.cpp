// The shape dialog of the dispatch model.
#include "automation/dispatch/shape_dialog.h"

#include "automation/dispatch/dispatch_dispatch.h"

namespace ledgrove {

const DispatchTable& CAuto7ShapeDialog::ClassDispatchTable() {
    return dispatch_tables::IAuto7ShapeDialog<CAuto7ShapeDialog>();
}

CAuto7ShapeDialog::CAuto7ShapeDialog() {
    SetInterfaceIDs(&__uuidof(IAuto7ShapeDialog), &__uuidof(IAuto7ShapeDialogEvents));
}

}  // namespace ledgrove
