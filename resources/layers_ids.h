// Resource ids of the layer dialogs: the Layer Manager, the layer name and Move To Layer.
#pragma once

#define IDD_LAYER_MANAGER 7623
#define IDD_MOVE_TO_LAYER 7624
#define IDD_LAYER_NAME 7625

// The Layer Manager: the column headings, the list of layers and its buttons.
#define IDC_LAYER_CURRENT_HEADING 5116
#define IDC_LAYER_NAME_HEADING 5117
#define IDC_LAYER_VISIBLE_HEADING 5118
#define IDC_LAYER_PRINTABLE_HEADING 5119
#define IDC_LAYER_LOCKED_HEADING 5120
#define IDC_LAYER_LIST 5121
#define IDC_LAYER_EDIT_ALL 5122
#define IDC_LAYER_NEW 5123
#define IDC_LAYER_DELETE 5124
#define IDC_LAYER_RENAME 5125
#define IDC_LAYER_MOVE_UP 5126
#define IDC_LAYER_MOVE_DOWN 5127
#define IDC_LAYER_MODE_CURRENT 5130
#define IDC_LAYER_MODE_ALL 5131
#define IDC_LAYER_PICTURE 5129

/// The headings' pictures (visible, locked, printable, hidden, current), the current-layer marker and the picture of
/// stacked layers.
#define IDB_LAYER_HEADINGS 272
#define IDB_LAYER_MARKER 209
#define IDB_LAYER_PICTURE 356

#define IDC_MOVE_TO_LAYER_LIST 5132
#define IDC_MOVE_TO_LAYER_MAKE_CURRENT 5133
#define IDC_LAYER_NAME_EDIT 5134

#define IDS_LAYER_NOT_ADDED 61419
#define IDS_DELETE_LAYER_OBJECTS 61420
#define IDS_DELETE_LAYER_CAPTION 61421
#define IDS_LAYER_NOT_USABLE 61422
#define IDS_LAYER_NAME_TAKEN 61423
#define IDS_LAYER_LOCKED 61424
#define IDS_NO_OTHER_CURRENT_LAYER 33198
