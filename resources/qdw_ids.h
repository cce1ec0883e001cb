// String ids of the older drawing format's filter.
#pragma once

#define IDS_QDW_OLE_FAILED 1059
#define IDS_QDW_TOO_LARGE 61579
