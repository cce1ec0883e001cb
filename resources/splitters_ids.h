// Resource ids of the rulers, the splitters and the layer tabs.
#pragma once

#define IDS_UNIT_INCH_SHORT 61357
#define IDS_UNIT_CM_SHORT 61358
#define IDS_UNIT_INCH_LONG 2050
#define IDS_UNIT_CM_LONG 2051
#define IDS_RULER_TIP 33219
#define IDS_UNDO_CURRENT_LAYER 815

#define IDM_LAYER_TAB 209
#define ID_LAYER_DELETE 33084
#define ID_LAYER_RENAME 33085
#define ID_LAYER_VISIBLE 33086
#define ID_LAYER_PRINTABLE 33087
#define ID_LAYER_LOCKED 33088
