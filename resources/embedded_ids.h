// Resource ids of OLE objects and snap sheets.
#pragma once

#define IDS_UNDO_PROPERTIES 760
#define IDS_UNDO_SNAP_SHEET_EDIT 762
#define IDS_SNAP_SHEET_PROPERTIES 33232
/// Follows a table format's name in the title of a new snap sheet.
#define IDS_TABLEX_TITLE 33237

// Insert Tablex: the formats, their views and the description of the selected one.
#define IDD_INSERT_TABLEX 101
#define IDC_TABLEX_LIST 1020
#define IDC_TABLEX_DESCRIPTION 5076
#define IDC_TABLEX_LIST_VIEW 33172
#define IDC_TABLEX_ICON_VIEW 33173
/// The place of the view buttons' bar, which takes its place, and the bar's own id.
#define IDC_TABLEX_VIEW_BAR 1273
#define IDC_TABLEX_VIEW_TOOLBAR 0xE800
#define IDC_TABLEX_PICTURE 1272
/// The view buttons: a toolbar resource and its bitmap.
#define IDB_TABLEX_VIEWS 269
#define IDB_TABLEX_PICTURE 271

// The snap sheet's properties page.
#define IDD_SNAP_SHEET 316
#define IDC_SNAP_CUSTOM_LINE 1025
#define IDC_SNAP_FIXED_POSITION 1026
#define IDC_SNAP_LINE_COLOR 1299
#define IDC_SNAP_LINE_STYLE 1300
/// The signs beside them: bitmaps 221 and 223 of the format pages.
#define IDC_SNAP_LINE_COLOR_PICTURE 1301
#define IDC_SNAP_LINE_STYLE_PICTURE 1302
#define IDC_SNAP_OBJECT_ID 5091
/// The first cell of the field table that an embedded chart control reads.
#define IDS_FIELD_TABLE_CORNER 2725
#define IDS_OLE_STATIC_OBJECT 61824
#define IDS_OLE_VERB_FAILED 61830
#define IDS_OLE_PRIMARY_VERB 47004
