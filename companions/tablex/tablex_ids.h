// The ids of the strings and icons in the grid component's resource library.
#pragma once

// Twelve of each, one a format, in the order of the formats.
#define IDS_FORMAT_NAME 100
#define IDS_FORMAT_DESCRIPTION 200
#define IDI_FORMAT 100

// The shape palettes that go with the formats.
#define IDS_COLLECTION 300
#define IDS_SUBJECT_FLOWCHART 301
#define IDS_SUBJECT_ORGANISATION 302
#define IDS_SUBJECT_CAUSE 303
#define IDS_SUBJECT_SWIMLANES 304

// The bar of an edit in place: its title, then the buttons' texts, whose ids are those of the commands.
#define IDS_EDIT_BAR_TITLE 400
#define IDS_EDIT_INSERT_ROW 401
#define IDS_EDIT_INSERT_COLUMN 402
#define IDS_EDIT_DELETE_ROWS 404
#define IDS_EDIT_DELETE_COLUMNS 405
#define IDS_EDIT_EVEN_SIZES 406
#define IDS_EDIT_FINISH 407
