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
