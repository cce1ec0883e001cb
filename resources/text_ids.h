// The ids of the text engine's strings.
#pragma once

#define IDS_UNDO_INSERT_CHARS 3363
#define IDS_UNDO_REMOVE_CHARS 3364
#define IDS_UNDO_PASTE_TEXT 3366
#define IDS_UNDO_CHAR_FORMAT 3367
#define IDS_UNDO_PARAGRAPH_FORMAT 37130
#define IDS_UNDO_REPLACE_TEXT 37131
#define IDS_UNDO_LINE_SPACING 33264

// The text formats in a Paste Special list: the two of the program's own, plain text and plain text of the OEM page.
#define IDS_PASTE_NATIVE_TEXT 3359
#define IDS_PASTE_NATIVE_CHARS 3360
#define IDS_PASTE_PLAIN_TEXT 3361
#define IDS_PASTE_OEM_TEXT 3362

#define IDS_NOT_FOUND 61277
#define IDS_REPLACED_ONCE 61278
#define IDS_REPLACED_COUNT 61279
#define IDS_SEARCH_FINISHED 61283
#define IDS_NOT_FOUND_IN_TEXTS 61292
#define IDS_NOT_FOUND_IN_FIELDS 61293
#define IDS_NOT_FOUND_IN_NOTES 61294
