// Resource ids of the Format Diagram sheet and its pages: templates, controls and texts.
#pragma once

// Templates.
#define IDD_LANE_HEADER 404
#define IDD_LANE_SIZES 406
#define IDD_OFF_PAGE_CONNECTORS 447
#define IDD_DIAGRAM_DEFAULTS 477
#define IDD_LANE_LINES 7641

// The sheet's caption, also the name of its undo step.
#define IDS_FORMAT_DIAGRAM 57655

// The lane header page: the fill types, where the headers stand across or down the page, and no headers.
#define IDS_FILL_TYPE_NONE 57656
#define IDS_FILL_TYPE_SOLID 57657
#define IDS_FILL_TYPE_PATTERN 57658
#define IDS_FILL_TYPE_GRADIENT 57659
#define IDS_HEADERS_LEFT 57660
#define IDS_HEADERS_RIGHT 57661
#define IDS_HEADERS_LEFT_RIGHT 57662
#define IDS_HEADERS_TOP 57663
#define IDS_HEADERS_BOTTOM 57667
#define IDS_HEADERS_TOP_BOTTOM 57672
#define IDS_HEADERS_NONE 57678

// The lane lines page's lines.
#define IDS_LANE_LINE_HEADER 57673
#define IDS_LANE_LINE_HEADER_DIVIDER 57674
#define IDS_LANE_LINE_LANE_DIVIDER 57675

// The off-page connectors page: the markers' format sheet and the sample's page labels.
#define IDS_MARKER_FORMAT 37146
#define IDS_TO_PAGE 37147
#define IDS_FROM_PAGE 37148

// The sheets of the diagram defaults page.
#define IDS_DEFAULTS_FILL 1258
#define IDS_DEFAULTS_EFFECTS 33371

// The lane header page.
#define IDC_LANE_FILL_TYPE 1063
#define IDC_LANE_PLACEMENT 1345
#define IDC_LANE_PAGE_HEADERS 1025

// The lane lines page.
#define IDC_LANE_LINE_CHOICE 1346
#define IDC_LANE_LINE_NONE 5079
#define IDC_LANE_LINE_THIN 5080
#define IDC_LANE_LINE_THICK 5081
#define IDC_LANE_LINE_WIDTH_LABEL 1026

// The lane sizes page: each length, its up-down control and its unit.
#define IDC_LANE_MARGIN 1128
#define IDC_LANE_MARGIN_SPIN 1348
#define IDC_LANE_END_MARGIN 5092
#define IDC_LANE_END_MARGIN_SPIN 1351
#define IDC_LANE_DEFAULT_SIZE 5093
#define IDC_LANE_DEFAULT_SIZE_SPIN 1357
#define IDC_LANE_MARGIN_UNIT 1360
#define IDC_LANE_END_MARGIN_UNIT 1361
#define IDC_LANE_DEFAULT_SIZE_UNIT 1363

// The off-page connectors page.
#define IDC_OFF_PAGE_ENABLED 1025
#define IDC_OFF_PAGE_SHARE 1026
#define IDC_OFF_PAGE_BREAKS 1027
#define IDC_OFF_PAGE_TAG 1028
#define IDC_OFF_PAGE_LABELS 1029
#define IDC_OFF_PAGE_NUMBERS 5082
#define IDC_OFF_PAGE_LETTERS 1118
#define IDC_OFF_PAGE_MARKER_FORMAT 1000
#define IDC_OFF_PAGE_LABEL_FONT 1001
#define IDC_OFF_PAGE_MARKER_FONT 1002

// The diagram defaults page: the kinds of object, and the buttons of the sheets.
#define IDC_DEFAULTS_SHAPES 1025
#define IDC_DEFAULTS_LINES 1459
#define IDC_DEFAULTS_LANES 1027
#define IDC_DEFAULTS_LINE_LABELS 1028
#define IDC_DEFAULTS_DRAWING 1031
#define IDC_DEFAULTS_LEGEND 1029
#define IDC_DEFAULTS_TEXT_BLOCKS 1030
#define IDC_DEFAULTS_FILL 1003
#define IDC_DEFAULTS_EFFECTS 33370
#define IDC_DEFAULTS_LINE 1004
#define IDC_DEFAULTS_LINE_AND_ENDS 1464
#define IDC_DEFAULTS_LINE_ENDS 1006
#define IDC_DEFAULTS_NUMBER_FORMAT 1005
#define IDC_DEFAULTS_FONT 1000

// The pictures of the lane lines page's kinds of line.
#define IDB_LANE_LINE_NONE 9017
#define IDB_LANE_LINE_THIN 9018
#define IDB_LANE_LINE_THICK 9019
#define IDC_LANE_LINE_NONE_PICTURE 1216
#define IDC_LANE_LINE_THIN_PICTURE 1064
#define IDC_LANE_LINE_THICK_PICTURE 1065

// The signs beside the lane lines page's line controls, and the lane sizes page's pictures of its lengths.
#define IDB_LANE_LENGTHS 9022
#define IDC_LANE_LINE_COLOR_PICTURE 1032
#define IDC_LANE_LINE_STYLE_PICTURE 1027
#define IDC_LANE_LINE_WIDTH_PICTURE 1028
#define IDC_LANE_LINE_STYLE_LABEL 1217
#define IDC_LANE_MARGIN_PICTURE 1354
#define IDC_LANE_END_MARGIN_PICTURE 1355
#define IDC_LANE_DEFAULT_SIZE_PICTURE 1359
