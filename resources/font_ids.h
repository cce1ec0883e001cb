// Resource ids of the font sheet and its pages, the style editor, the indicators page and the font gallery page.
#pragma once

// Templates.
#define IDD_FONT_PAGE 7603
#define IDD_TEXT_ALIGNMENT_PAGE 7599
#define IDD_BULLET_PARAGRAPH_PAGE 397
#define IDD_SHAPE_STYLES_PAGE 172
#define IDD_LINE_STYLES_PAGE 7606
#define IDD_TEXT_STYLES_PAGE 7607
#define IDD_STYLE_NAME 7608
#define IDD_INDICATORS_PAGE 130

// Pictures: the font kinds beside the font page's note, and the text directions of the alignment page (four for
// light button faces, then four for dark ones).
#define IDB_FONT_KINDS 285
#define IDB_TEXT_DIRECTIONS 484

// Captions of the font sheet by what it formats: the selected objects' texts, the default text style, the note's
// text, the text being edited, and a named style or a text area.
#define IDS_FONT_SHEET_OBJECTS 61258
#define IDS_FONT_SHEET_DEFAULTS 61259
#define IDS_FONT_SHEET_NOTE 61264
#define IDS_FONT_SHEET_EDITOR 61265
#define IDS_FONT_SHEET_STYLE 61306
// The words of the sample when there is no text to show.
#define IDS_FONT_SAMPLE 61268

// The rows of the alignment lists.
#define IDS_ALIGN_LEFT 37122
#define IDS_ALIGN_RIGHT 37123
#define IDS_ALIGN_CENTER 37124
#define IDS_ALIGN_TOP 37125
#define IDS_ALIGN_BOTTOM 37126
#define IDS_ALIGN_MIDDLE 37127

// The bullet picker: the row without a bullet, and the word beside each glyph.
#define IDS_BULLET_NONE 61269
#define IDS_BULLET_ROW 37132
// Line spacing in points (in lines: the Lines tab's text).
#define IDS_SPACING_POINTS 1051

// The style editor: its caption and that of the sheet that edits a shape style.
#define IDS_EDIT_STYLES 3353
#define IDS_SHAPE_STYLE_SHEET 37133

// The link indicator styles, as name and value pairs.
#define IDS_LINK_INDICATOR_STYLES 61368

// The font gallery page's title.
#define IDS_FONT_GALLERY_TITLE 61560

// Controls of the font page.
#define IDC_FONT_PREVIEW 1098
#define IDC_FONT_FACE 1080
#define IDC_FONT_SIZE 1081
#define IDC_FONT_BOLD 1129
#define IDC_FONT_UNDERLINE 1130
#define IDC_FONT_ITALIC 1131
#define IDC_FONT_STRIKEOUT 1132
#define IDC_FONT_OPAQUE 1134
#define IDC_FONT_COLOR 5089
#define IDC_FONT_KIND_TRUETYPE 1278
#define IDC_FONT_KIND_PRINTER 1002

// Controls of the alignment page.
#define IDC_ALIGN_HORIZONTAL 1326
#define IDC_ALIGN_VERTICAL 1327
#define IDC_ALIGN_MARGIN 1328
#define IDC_ALIGN_MARGIN_SPIN 1331
#define IDC_ALIGN_MARGIN_UNIT 1336
#define IDC_DIRECTION_NONE 1001
#define IDC_DIRECTION_QUARTER 1002
#define IDC_DIRECTION_HALF 5082
#define IDC_DIRECTION_THREE_QUARTERS 1480
#define IDC_DIRECTION_GROUP 5085
#define IDC_DIRECTION_LABEL 1125
#define IDC_DIRECTION_NOTE 5091

// Controls of the bullets and paragraph page.
#define IDC_PARAGRAPH_ALIGN 1340
#define IDC_SPACING_UNIT 1063
#define IDC_SPACING_VALUE 5091
#define IDC_SPACING_SPIN 1324
#define IDC_BULLET_PICKER 1342
#define IDC_BULLET_INDENT 5092
#define IDC_BULLET_INDENT_SPIN 1325

// Controls of the style pages and the name dialog.
#define IDC_STYLE_LIST 1144
#define IDC_STYLE_NEW 1000
#define IDC_STYLE_RENAME 5107
#define IDC_STYLE_DELETE 5087
#define IDC_STYLE_NAME 1145

// Controls of the indicators page.
#define IDC_LINK_STYLE 5019
#define IDC_LINK_TEXT 5016
#define IDC_NOTE_TEXT 5021
#define IDC_NOTE_SHADOW 5022
#define IDC_NODE_STYLE 1489
#define IDC_NODE_COLOR 1496
#define IDC_NUMBER_FONT 1000

// The font gallery page: its window, list and button.
#define IDC_FONT_GALLERY_PAGE 31223
#define IDC_FONT_GALLERY_LIST 23422
