// Resource ids of the Format Object sheet and its pages: templates, controls and texts.
#pragma once

// Templates.
#define IDD_FORMAT_LINE 102
#define IDD_FORMAT_LINE_ENDS 210
#define IDD_FORMAT_FILL 7628
#define IDD_FORMAT_SHADOW_3D 7629
#define IDD_GRADIENT 253
#define IDD_DEPARTMENT_FILL 27952

// Captions of the sheet: one line, one other object, the defaults, several objects.
#define IDS_FORMAT_ONE_LINE 61307
#define IDS_FORMAT_ONE_OBJECT 61291
#define IDS_FORMAT_DEFAULTS 61304
#define IDS_FORMAT_SEVERAL 37154
// The sheet of text blocks' fill and line.
#define IDS_TEXT_BLOCK_FORMAT 61312

// The Fill page's labels.
#define IDS_FILL_FROM 3373
#define IDS_FILL_TO 3374
#define IDS_GRADIENT_GALLERY 34001
#define IDS_FILL_COLOR 3375
#define IDS_FILL_BACKGROUND 3376
#define IDS_FILL_PATTERN 3378
#define IDS_FILL_GRADIENT 3379
// The parts of a department that its fill dialog edits.
#define IDS_PART_HEADER 57646
#define IDS_PART_LANE 57647
#define IDS_PART_BOTH 57654
// The question before an item is deleted.
#define IDS_CONFIRM_DELETE 48

// The Line page: the label of the line group, plain or filled, and the word for the thinnest width.
#define IDS_LINE_GROUP 33160
#define IDS_FILLED_LINE_GROUP 33161
#define IDS_HAIRLINE 33365

// The Line Ends page: the arrowhead size that follows the line's width.
#define IDS_ARROW_SIZE_AUTO 61364

// Where every format page shows its preview.
#define IDC_FORMAT_PREVIEW 1098

// Controls of the Fill page.
#define IDC_FILL_NONE 5079
#define IDC_FILL_SOLID 1007
#define IDC_FILL_PATTERN 1008
#define IDC_FILL_GRADIENT 1010
#define IDC_FILL_COLOR1 1133
#define IDC_FILL_COLOR1_LABEL 1000
#define IDC_FILL_COLOR2 5106
#define IDC_FILL_COLOR2_LABEL 1027
#define IDC_FILL_LIST_LABEL 1005
#define IDC_FILL_PATTERNS 1013
#define IDC_FILL_GRADIENTS 1015
#define IDC_FILL_EDIT_GRADIENT 1003
#define IDC_FILL_DELETE_GRADIENT 1004
#define IDC_FILL_PART 1472
#define IDC_FILL_COLOR1_PICTURE 1001
#define IDC_FILL_COLOR2_PICTURE 1033

// The signs beside the format pages' colour, dash style and width controls.
#define IDB_FILL_COLOR 220
#define IDB_LINE_COLOR 221
#define IDB_LINE_STYLE 223
#define IDB_LINE_WIDTH 224

// Controls of the Line page.
#define IDC_LINE_COLOR 1054
#define IDC_LINE_STYLE 1056
#define IDC_LINE_WIDTH 1012
#define IDC_LINE_WIDTH_SPIN 1071
#define IDC_LINE_FILLED 5082
#define IDC_LINE_SECOND_WIDTH 1013
#define IDC_LINE_SECOND_WIDTH_SPIN 1072
#define IDC_LINE_RADIUS 5091
#define IDC_LINE_RADIUS_SPIN 1492
#define IDC_LINE_GROUP_LABEL 1025
#define IDC_LINE_FILLED_LABEL 1030
#define IDC_LINE_COLOR_LABEL 1218
#define IDC_LINE_SECOND_WIDTH_LABEL 1219
#define IDC_LINE_STYLE_LABEL 1032

// Controls of the Line Ends page.
#define IDC_ENDS_START_STYLE 1114
#define IDC_ENDS_END_STYLE 5061
#define IDC_ENDS_START_SIZE 1115
#define IDC_ENDS_START_SIZE_SPIN 1055
#define IDC_ENDS_END_SIZE 5060
#define IDC_ENDS_END_SIZE_SPIN 5029
#define IDC_ENDS_START_COLOR 1116
#define IDC_ENDS_END_COLOR 5062
#define IDC_ENDS_CROSSOVER_STYLE 1215
#define IDC_ENDS_CROSSOVER_SIZE 1060
#define IDC_ENDS_CROSSOVER_SIZE_SPIN 1053
#define IDC_ENDS_SEGMENT_ARROWS 1025
#define IDC_ENDS_OFF_PAGE 1437
#define IDC_ENDS_START_LABEL 1263
#define IDC_ENDS_END_LABEL 1264
#define IDC_ENDS_START_SIZE_LABEL 1198
#define IDC_ENDS_END_SIZE_LABEL 1199
#define IDC_ENDS_CROSSOVER_STYLE_LABEL 1266
#define IDC_ENDS_CROSSOVER_SIZE_LABEL 1265
#define IDC_ENDS_CROSSOVER_GROUP 1465

// Controls of the Shadow and 3-D page.
#define IDC_EFFECT_NONE 1035
#define IDC_EFFECT_SHADOW 5022
#define IDC_EFFECT_3D 1037
#define IDC_EFFECT_SHADOWS 1224
#define IDC_EFFECT_3D_KINDS 1223
#define IDC_EFFECT_OFFSET 1271
#define IDC_EFFECT_OFFSET_SPIN 1222
#define IDC_EFFECT_COLOR 5101
#define IDC_EFFECT_COLOR_LABEL 1220
#define IDC_EFFECT_OFFSET_LABEL 1221
#define IDC_EFFECT_KIND_LABEL 1270
#define IDC_EFFECT_GROUP 1216

// Controls of the gradient dialog.
#define IDC_GRADIENT_LINEAR 1081
#define IDC_GRADIENT_RADIAL 1082
#define IDC_GRADIENT_SQUARE 1083
#define IDC_GRADIENT_X_SPIN 1084
#define IDC_GRADIENT_X 1085
#define IDC_GRADIENT_Y 1086
#define IDC_GRADIENT_Y_SPIN 1087
#define IDC_GRADIENT_ANGLE 1088
#define IDC_GRADIENT_ANGLE_SPIN 1089
#define IDC_GRADIENT_ADD 1079
#define IDC_GRADIENT_REPLACE 1080
#define IDC_GRADIENT_MARGIN 1058
