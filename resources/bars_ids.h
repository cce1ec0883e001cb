// Ids of the command bars' resources: the names of the bars that have no command of their own, the texts of the
// Toolbars dialog, the command images, and the check marks of the check list boxes and the trees.
#pragma once

#define IDS_BAR_STANDARD 1066
#define IDS_BAR_FORMATTING 1073
#define IDS_BAR_NEW_NAME 1152
#define IDS_BAR_RESET 1078
#define IDS_BAR_DELETE 1079
#define IDS_BAR_NAME_TAKEN 61360
#define IDS_BAR_DELETE_QUESTION 61362

#define IDB_COMMAND_IMAGES 2
#define IDB_COMMAND_IMAGES_LARGE 3
#define IDB_TEXT_STYLE_IMAGES 492
#define IDB_CHECK_MARK 303
#define IDB_CHECK_BOXES 424

// The zoom box: its text with "%1" for the percentage, and the two commands it offers.
#define IDS_ZOOM_PERCENT 61347
#define IDS_CMD_WHOLE_PAGE 36121
#define IDS_CMD_PAGE_WIDTH 36122
// The sample text of the text styles' list.
#define IDS_TEXT_STYLE_SAMPLE 2365

// The Toolbars dialog and the dialog that asks for a bar's name.
#define IDD_TOOLBARS 112
#define IDD_BAR_NAME 127
#define IDC_TOOLBAR_LIST 5006
#define IDC_COLOR_BUTTONS 5007
#define IDC_LARGE_BUTTONS 5008
#define IDC_SHORTCUT_KEYS 5009
#define IDC_TOOL_TIPS 5011
#define IDC_NEW_TOOLBAR 5015
#define IDC_CUSTOMIZE 5018
#define IDC_RENAME_TOOLBAR 1009
#define IDC_RESET_TOOLBAR 5020
#define IDC_TOOLBAR_NAME 1065
// The window that stands open while the bars are customised, and its text of what a drag does.
#define IDD_CUSTOMIZE_BARS 47420
#define IDC_CUSTOMIZE_HINT 47421
// A font size out of the list's range.
#define IDS_FONT_SIZE_RANGE 2488
// The More Controls picker: its dialog, list and images.
#define IDD_MORE_CONTROLS 27940
#define IDC_CONTROL_LIST 27658
#define IDB_CONTROL_IMAGES 27941
