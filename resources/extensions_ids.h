// The ids of the texts of extensions.
#pragma once

#define IDS_ADD_COMPONENT_FAILED 3480
#define IDS_EXTENSION_NOT_STARTED 33380
#define IDS_EXTENSION_REFUSED 33381
#define IDS_NO_DEPARTMENT 59149
