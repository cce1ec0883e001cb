// Ids of the editor's main frame, its document templates, the percent gauge and the shell's texts.
#pragma once

/// The main frame: its title and its accelerators.
#define IDR_MAINFRAME 128
/// The diagram documents' template and the custom views' template: their strings and their frames' icons.
#define IDR_DIAGRAM 129
#define IDR_CUSTOM_VIEW 130

#define IDD_PERCENT_GAUGE 186
/// Help > About: the program's name and version.
#define IDD_ABOUT 100
/// Help > Tip of the Day: one tip at a time, the next one a button away.
#define IDD_TIP_OF_THE_DAY 47400
#define IDC_TIP_HEADING 47401
#define IDC_TIP_TEXT 47402
#define IDC_TIP_NEXT 47403
#define IDC_GAUGE_TEXT1 1149
#define IDC_GAUGE_TEXT2 1150
#define IDC_GAUGE_PROGRESS 1151

#define IDS_APP_TITLE IDR_MAINFRAME
#define IDS_DIAGRAM_TEMPLATE IDR_DIAGRAM
#define IDS_CUSTOM_VIEW_TEMPLATE IDR_CUSTOM_VIEW
#define IDS_FRAME_READ_ONLY 2303
#define IDS_FRAME_PROTECTED 3368
#define IDS_GAUGE_TEXT1 3310
#define IDS_GAUGE_TEXT2 3311
#define IDS_HELP_CONTENTS_FILE 2492
#define IDS_HELP_FILE 61356
#define IDS_PROTECT_DOCUMENT 61218
#define IDS_UNPROTECT_DOCUMENT 61219
#define IDS_CONFIRM_REVERT 3470
#define IDS_HELP_MODE_PROMPT 57346
#define IDS_GENERAL_HELP 3472
#define IDS_ALL_FILES_FILTER 3474
/// The status bar's indicators of the Caps Lock and Num Lock keys.
#define IDS_INDICATOR_CAPS 59137
#define IDS_INDICATOR_NUM 59138
/// The tips, numbered one after the other.
#define IDS_TIP_FIRST 47404
#define IDS_TIP_2 47405
#define IDS_TIP_3 47406
#define IDS_TIP_4 47407
#define IDS_TIP_5 47408
#define IDS_TIP_6 47409
#define IDS_TIP_7 47410
#define IDS_TIP_8 47411
#define IDS_TIP_9 47412
#define IDS_TIP_10 47413
#define IDS_TIP_11 47414
#define IDS_TIP_LAST 47415
