// The ids of the text engine's strings.
#pragma once

#define IDS_UNDO_INSERT_CHARS 3363
#define IDS_UNDO_REMOVE_CHARS 3364
#define IDS_UNDO_PASTE_TEXT 3366
#define IDS_UNDO_CHAR_FORMAT 3367
#define IDS_UNDO_PARAGRAPH_FORMAT 37130
