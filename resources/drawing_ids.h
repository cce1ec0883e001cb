// The ids of the texts of the drawing tools.
#pragma once

#define IDS_UNDO_EDIT_POINTS 743
#define IDS_UNDO_DROP_SHAPE 800
#define IDS_NO_SHAPE_CLASS 33220
#define IDS_OUTLINE_NOT_EDITABLE 1235
