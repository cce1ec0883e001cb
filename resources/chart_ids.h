// String ids of charts, layers, styles and paper sizes.
#pragma once

#define IDS_UNDO_DELETE 784
#define IDS_UNDO_DUPLICATE 799
#define IDS_UNDO_LAYER 810
#define IDS_UNDO_RENAME_LAYER 811
#define IDS_UNDO_LAYER_VISIBLE 812
#define IDS_UNDO_LAYER_PRINTABLE 813
#define IDS_UNDO_LAYER_LOCKED 814
#define IDS_UNDO_PAGE_SETUP 816
#define IDS_TEXT_STYLE_NAME 3350
#define IDS_SHAPE_STYLE_NAME 3351
#define IDS_LINE_STYLE_NAME 3352
#define IDS_UNDO_CONVERT_TO_SHAPE 33390
#define IDS_CONVERTED_SHAPE_NAME 37136
#define IDS_LAYER_NAME_FORMAT 61418

// The names of the papers, in the order of their list.
#define IDS_PAPER_FIRST 47104
#define IDR_PAPER_SIZES 1
