// String ids of connector lines.
#pragma once

#define IDS_UNDO_NEW_CONNECTOR 782
#define IDS_UNDO_RESHAPE_CONNECTOR 803
#define IDS_UNDO_ATTACH_TEXT 33246
#define IDS_UNDO_DETACH_TEXT 33247
