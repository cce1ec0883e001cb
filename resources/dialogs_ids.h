// Resource ids of the dialogs' shared texts: the prompts of the data checks and the message box's buttons.
#pragma once

// The prompts of the framework's data checks (platform/framework/dialog.h).
#define IDS_PARSE_INTEGER 61713
#define IDS_PARSE_REAL 61714
#define IDS_VALUE_OUT_OF_RANGE 61715
#define IDS_TEXT_TOO_LONG 61716

// The labels of the message box's buttons, and its check box.
#define IDS_BUTTON_YES 3459
#define IDS_BUTTON_NO 3460
#define IDS_BUTTON_OK 3461
#define IDS_BUTTON_CANCEL 3462
#define IDS_BUTTON_ABORT 3463
#define IDS_BUTTON_IGNORE 3464
#define IDS_BUTTON_RETRY 3465
#define IDS_BUTTON_HELP 3466
#define IDS_BUTTON_YES_TO_ALL 3467
#define IDS_BUTTON_NO_TO_ALL 3468
#define IDS_DONT_SHOW_AGAIN 3469

// The tabs of the sheet of a line and its ends.
#define IDS_LINE_TAB 1052
#define IDS_LINE_ENDS_TAB 1053
