// Resource ids of the Find and Replace dialogs. The controls of the system's find dialog keep the system's ids.
#pragma once

#define IDD_FIND 168
#define IDD_REPLACE 169
#define IDC_FIND_TEXT 0x480
#define IDC_FIND_REPLACEMENT 0x481
#define IDC_FIND_WHOLE_WORD 0x410
#define IDC_FIND_MATCH_CASE 0x411
#define IDC_FIND_UP 0x420
#define IDC_FIND_DOWN 0x421
#define IDC_FIND_DIRECTION 0x430
#define IDC_FIND_REPLACE 0x400
#define IDC_FIND_REPLACE_ALL 0x401
#define IDC_FIND_HELP 0x40e
#define IDC_FIND_SCOPE 1062
#define IDC_FIND_ALL_PAGES 1063

#define IDS_FIND_SCOPE_TEXTS 61280
#define IDS_FIND_SCOPE_FIELDS 61281
#define IDS_FIND_SCOPE_NOTES 61282
#define IDS_FIND_SCOPE_ALL 61290
