// The ids of the texts of copying and pasting.
#pragma once

#define IDS_UNDO_CONVERT_OBJECT 750
#define IDS_UNDO_PASTE 789
#define IDS_PASTED_SHAPE_NAME 2000
#define IDS_TEXT_NOT_PASTED 3370
#define IDS_ITEM_NOT_COPYABLE 3488
#define IDS_UNDO_CUT 33401
#define IDS_NOTHING_PASTED 33200
