// The command vocabulary: records, controls and the predefined bars.
#include "ui/common/command_table.h"

#include <algorithm>
#include <map>

#include "platform/base/text/resource_strings.h"
#include "platform/controls/color_well.h"

namespace ledgrove {
namespace {

using Kind = CommandKind;

// Kind, id, image column and row, style (for a control: its row of the control table), English name. The images lie
// in a grid of 20 columns, in record order.
// clang-format off
constexpr CommandDef kCommandRecords[] = {
    {Kind::PopupButton, 57600, 0, 0, 0x8, "New"},
    {Kind::Button, 32848, 1, 0, 0, "New From Template"},
    {Kind::Button, 57601, 2, 0, 0, "Open"},
    {Kind::Button, 57602, 3, 0, 0, "Close"},
    {Kind::Button, 32833, 4, 0, 0, "Close All"},
    {Kind::Button, 57603, 5, 0, 0, "Save"},
    {Kind::Button, 57604, 6, 0, 0, "Save As"},
    {Kind::Button, 32776, 7, 0, 0, "Save All"},
    {Kind::Button, 32849, 8, 0, 0, "Save Workspace"},
    {Kind::Button, 32850, 9, 0, 0, "Save Template"},
    {Kind::Button, 57605, 10, 0, 0, "Page Setup"},
    {Kind::Button, 57609, 11, 0, 0, "Print Preview"},
    {Kind::Button, 57607, 12, 0, 0, "Print"},
    {Kind::Button, 57606, 13, 0, 0, "Print Setup"},
    {Kind::Button, 57612, 14, 0, 0, "Send"},
    {Kind::Button, 32904, 15, 0, 0, "Show Arrange Toolbar"},
    {Kind::Button, 32852, 16, 0, 0, "Import"},
    {Kind::Button, 32853, 17, 0, 0, "Export"},
    {Kind::Button, 57643, 18, 0, 0, "Undo"},
    {Kind::Button, 57644, 19, 0, 0, "Redo"},
    {Kind::Button, 57635, 0, 1, 0, "Cut"},
    {Kind::Button, 57634, 1, 1, 0, "Copy"},
    {Kind::Button, 57637, 2, 1, 0, "Paste"},
    {Kind::Button, 57639, 3, 1, 0, "Paste Special"},
    {Kind::Button, 57632, 4, 1, 0, "Clear"},
    {Kind::Button, 32820, 5, 1, 0, "Duplicate"},
    {Kind::Button, 57642, 6, 1, 0, "Select All"},
    {Kind::Button, 32779, 7, 1, 0, "Select"},
    {Kind::Button, 57636, 8, 1, 0, "Find"},
    {Kind::Button, 57641, 9, 1, 0, "Replace"},
    {Kind::Button, 57856, 10, 1, 0, "Insert OLE Object"},
    {Kind::Button, 57857, 11, 1, 0, "OLE Links"},
    {Kind::Button, 33004, 12, 1, 0, "Print Note"},
    {Kind::Button, 33005, 13, 1, 0, "Cut"},
    {Kind::Button, 33006, 14, 1, 0, "Copy"},
    {Kind::Button, 33007, 15, 1, 0, "Paste"},
    {Kind::Button, 33008, 16, 1, 0, "Clear"},
    {Kind::Button, 32815, 17, 1, 0, "Fullscreen"},
    {Kind::Button, 59392, 18, 1, 0, "Toolbars"},
    {Kind::Button, 59393, 19, 1, 0, "Status Bar"},
    {Kind::Button, 32784, 0, 2, 0, "Rulers"},
    {Kind::Button, 32785, 1, 2, 0, "Open Shape Palette"},
    {Kind::Button, 32787, 2, 2, 0, "View Note"},
    {Kind::Button, 32788, 3, 2, 0, "View Guidelines"},
    {Kind::Button, 32789, 4, 2, 0, "Snap To Grid"},
    {Kind::Button, 32783, 5, 2, 0, "Zoom"},
    {Kind::Button, 32856, 6, 2, 0, "Format Diagram"},
    {Kind::Button, 57696, 7, 2, 0, "Font"},
    {Kind::Button, 32791, 8, 2, 0, "Fill"},
    {Kind::Button, 33011, 9, 2, 0, "Properties"},
    {Kind::Button, 32858, 10, 2, 0, "Format Shape"},
    {Kind::Button, 32793, 11, 2, 0, "Line and Border"},
    {Kind::Button, 32859, 12, 2, 0, "Format Line"},
    {Kind::Button, 32794, 13, 2, 0, "Arrowheads"},
    {Kind::Button, 32860, 14, 2, 0, "Crossovers"},
    {Kind::Button, 32800, 15, 2, 0, "Fit to Text"},
    {Kind::Button, 32810, 16, 2, 0, "Spelling"},
    {Kind::Button, 32811, 17, 2, 0, "Protect Document"},
    {Kind::Button, 32846, 18, 2, 0, "Customize"},
    {Kind::Button, 32813, 19, 2, 0, "Options"},
    {Kind::Button, 5135, 0, 3, 0, "Visual Basic Editor"},
    {Kind::Button, 33280, 1, 3, 0, "Design Mode"},
    {Kind::Button, 5136, 2, 3, 0, "VB Properties"},
    {Kind::Button, 5137, 3, 3, 0, "Code Assistant"},
    {Kind::Button, 33303, 4, 3, 0, "Edit Code"},
    {Kind::Button, 5138, 5, 3, 0, "Check Box"},
    {Kind::Button, 5139, 6, 3, 0, "Text Box"},
    {Kind::Button, 5140, 7, 3, 0, "Command Button"},
    {Kind::Button, 5141, 8, 3, 0, "Option Button"},
    {Kind::Button, 5142, 9, 3, 0, "List Box"},
    {Kind::Button, 5143, 10, 3, 0, "Combo Box"},
    {Kind::Button, 5144, 11, 3, 0, "Toggle Button"},
    {Kind::Button, 5145, 12, 3, 0, "Spin Button"},
    {Kind::Button, 5146, 13, 3, 0, "Scroll Bar"},
    {Kind::Button, 5147, 14, 3, 0, "Label"},
    {Kind::Button, 5148, 15, 3, 0, "Image"},
    {Kind::ComboButton, 5149, 16, 3, 0x8, "Controls"},
    {Kind::Button, 5150, 17, 3, 0, "More Controls"},
    {Kind::Button, 32795, 18, 3, 0, "Bring to Front"},
    {Kind::Button, 32796, 19, 3, 0, "Send to Back"},
    {Kind::Button, 32797, 0, 4, 0, "Group"},
    {Kind::Button, 32798, 1, 4, 0, "Ungroup"},
    {Kind::Button, 32837, 2, 4, 0, "Rotate Right"},
    {Kind::Button, 32862, 3, 4, 0, "Rotate Left"},
    {Kind::Button, 32835, 4, 4, 0, "Flip Horizontal"},
    {Kind::Button, 32836, 5, 4, 0, "Flip Vertical"},
    {Kind::Button, 32802, 6, 4, 0, "Setup Custom Data"},
    {Kind::Button, 32803, 7, 4, 0, "Custom Data Options"},
    {Kind::Button, 32807, 8, 4, 0, "Input Report"},
    {Kind::Button, 32808, 9, 4, 0, "Output Report"},
    {Kind::Button, 32809, 10, 4, 0, "Metrics Report"},
    {Kind::Button, 32804, 11, 4, 0, "Update From Linked Diagrams"},
    {Kind::Button, 57648, 12, 4, 0, "New Window"},
    {Kind::Button, 57651, 13, 4, 0, "Tile Horizontally"},
    {Kind::Button, 57653, 14, 4, 0, "Tile Horizontally"},
    {Kind::Button, 32818, 15, 4, 0, "Help"},
    {Kind::Button, 33306, 16, 4, 0, "Using Help"},
    {Kind::Button, 33202, 17, 4, 0, "Tip of the Day"},
    {Kind::Button, 57664, 18, 4, 0, "About"},
    {Kind::Button, 32831, 19, 4, 0, "Link"},
    {Kind::Button, 33023, 0, 5, 0, "Format Painter"},
    {Kind::Button, 32866, 1, 5, 0, "Add Horizontal Guideline"},
    {Kind::Button, 32868, 2, 5, 0, "Inches"},
    {Kind::Button, 32869, 3, 5, 0, "Centimeters"},
    {Kind::Button, 32871, 4, 5, 0, "Insert SPC Chart"},
    {Kind::Button, 32906, 5, 5, 0, "Custom Data Toolbar"},
    {Kind::Button, 32867, 6, 5, 0, "Add Vertical Guideline"},
    {Kind::Button, 32771, 7, 5, 0, "Selector Tool"},
    {Kind::Button, 32773, 8, 5, 0, "Line Tool"},
    {Kind::Button, 32774, 9, 5, 0, "Text Tool"},
    {Kind::Button, 32874, 10, 5, 0, "Renumber Tool"},
    {Kind::PopupButton, 32892, 11, 5, 0, "Zoom"},
    {Kind::Button, 32983, 12, 5, 0, "Direct Connector Line"},
    {Kind::Button, 32984, 13, 5, 0, "Right Angle Connector Line"},
    {Kind::Button, 32985, 14, 5, 0, "Curved Connector Line"},
    {Kind::Button, 32986, 15, 5, 0, "OrgChart Connector Line"},
    {Kind::Button, 32987, 16, 5, 0, "Cause and Effect Line"},
    {Kind::Button, 33279, 17, 5, 0, "Lightning Bolt Connector Line"},
    {Kind::Button, 33143, 18, 5, 0, "Jointed Line"},
    {Kind::Button, 36103, 19, 5, 0, "Curved Line"},
    {Kind::Button, 32884, 0, 6, 0, "Opaque"},
    {Kind::Button, 32905, 1, 6, 0, "Preset Styles Toolbar"},
    {Kind::Button, 33015, 2, 6, 0, "Add Shape Style"},
    {Kind::Button, 33019, 3, 6, 0, "Edit Shape Styles"},
    {Kind::Button, 33016, 4, 6, 0, "Add Line Style"},
    {Kind::Button, 33020, 5, 6, 0, "Edit Line Styles"},
    {Kind::Button, 33017, 6, 6, 0, "Add Text Style"},
    {Kind::Button, 33021, 7, 6, 0, "Edit Text Styles"},
    {Kind::Button, 32899, 8, 6, 0, "Replace Shape"},
    {Kind::Button, 32900, 9, 6, 0, "Show Nodes"},
    {Kind::Button, 32967, 10, 6, 0, "Align Left"},
    {Kind::Button, 32968, 11, 6, 0, "Align Right"},
    {Kind::Button, 32969, 12, 6, 0, "Align Center"},
    {Kind::Button, 32970, 13, 6, 0, "Align Top"},
    {Kind::Button, 32971, 14, 6, 0, "Align Bottom"},
    {Kind::Button, 32972, 15, 6, 0, "Align Middle"},
    {Kind::Button, 32973, 16, 6, 0, "Space Evenly Across, Centers"},
    {Kind::Button, 32974, 17, 6, 0, "Space Evenly Down, Centers"},
    {Kind::Button, 32977, 18, 6, 0, "Make Same Width"},
    {Kind::Button, 32978, 19, 6, 0, "Make Same Height"},
    {Kind::Button, 32979, 0, 7, 0, "Make Same Size, Both"},
    {Kind::Button, 32989, 1, 7, 0, "Make Same Size, Fit To Text"},
    {Kind::Button, 32877, 2, 7, 0, "Align Text Left"},
    {Kind::Button, 32879, 3, 7, 0, "Align Text Center"},
    {Kind::Button, 32878, 4, 7, 0, "Align Text Right"},
    {Kind::Button, 32881, 5, 7, 0, "Align Text Bottom"},
    {Kind::Button, 32882, 6, 7, 0, "Align Text Middle"},
    {Kind::Button, 32880, 7, 7, 0, "Align Text Top"},
    {Kind::Button, 32975, 8, 7, 0, "Space Evenly Across, Edges"},
    {Kind::Button, 32976, 9, 7, 0, "Space Evenly Down, Edges"},
    {Kind::Button, 33033, 10, 7, 0, "Run Drawing Program"},
    {Kind::Button, 33003, 11, 7, 0, "Export Selected"},
    {Kind::Button, 36104, 12, 7, 0, "Rotate Tool"},
    {Kind::ComboButton, 32821, 13, 7, 0x8, "Connector Line Tool"},
    {Kind::PopupButton, 32863, 14, 7, 0x80, "Draw Tool"},
    {Kind::Control, 1080, 15, 7, 0, "Font Name"},
    {Kind::Control, 1081, 16, 7, 1, "Font Size"},
    {Kind::Control, 1082, 17, 7, 2, "Zoom Control"},
    {Kind::ComboButton, 1225, 18, 7, 0x10, "Fill Color"},
    {Kind::PopupButton, 1227, 19, 7, 0, "Shadow Style"},
    {Kind::ComboButton, 1228, 0, 8, 0x10, "Line Color"},
    {Kind::PopupButton, 1229, 1, 8, 0, "Line Style"},
    {Kind::PopupButton, 1230, 2, 8, 0, "Arrowheads"},
    {Kind::PopupButton, 1231, 3, 8, 0, "Crossovers"},
    {Kind::ComboButton, 1232, 4, 8, 0x10, "Text Color"},
    {Kind::PopupButton, 1233, 5, 8, 0, "Vertical Text Align"},
    {Kind::PopupButton, 1234, 6, 8, 0, "Horizontal Text Align"},
    {Kind::PopupButton, 1236, 7, 8, 0, "Line Weight"},
    {Kind::ComboButton, 1237, 8, 8, 0x20, "Fill Pattern"},
    {Kind::Control, 33022, 9, 8, 3, "Text Style"},
    {Kind::Control, 33013, 10, 8, 4, "Shape Style"},
    {Kind::Control, 33014, 11, 8, 5, "Line Style"},
    {Kind::PopupButton, 1238, 12, 8, 0, "Source Arrow"},
    {Kind::PopupButton, 1239, 13, 8, 0, "Destination Arrow"},
    {Kind::Button, 33040, 14, 8, 0, "Square"},
    {Kind::Button, 33043, 15, 8, 0, "Rectangle"},
    {Kind::Button, 33049, 16, 8, 0, "Polygon"},
    {Kind::Button, 33044, 17, 8, 0, "Circle"},
    {Kind::Button, 33050, 18, 8, 0, "Rounded Square"},
    {Kind::Button, 33046, 19, 8, 0, "Rounded Rectangle"},
    {Kind::Button, 33047, 0, 9, 0, "Smoothed Polygon"},
    {Kind::Button, 33048, 1, 9, 0, "Ellipse"},
    {Kind::Button, 33262, 2, 9, 0, "Increase Line Spacing"},
    {Kind::Button, 33263, 3, 9, 0, "Decrease Line Spacing"},
    {Kind::Button, 33265, 4, 9, 0, "Bullets"},
    {Kind::Button, 37120, 5, 9, 0, "Decrease Indent"},
    {Kind::Button, 37121, 6, 9, 0, "Increase Indent"},
    {Kind::Button, 33009, 7, 9, 0, "Close Note"},
    {Kind::Button, 32965, 8, 9, 0, "Zoom In"},
    {Kind::Button, 32966, 9, 9, 0, "Zoom Out"},
    {Kind::Button, 32875, 10, 9, 0, "Zoom Tool"},
    {Kind::Button, 36102, 11, 9, 0, "Previous Zoom"},
    {Kind::Button, 33126, 12, 9, 0, "Stop Runplan"},
    {Kind::Button, 33124, 13, 9, 0, "Pause Runplan"},
    {Kind::Button, 33109, 14, 9, 0, "Execute Runplan"},
    {Kind::Button, 33125, 15, 9, 0, "Step Runplan"},
    {Kind::Button, 33133, 16, 9, 0, "Insert Entity"},
    {Kind::Button, 33146, 17, 9, 0, "VB Script Editor"},
    {Kind::Button, 33144, 18, 9, 0, "Entity Manager"},
    {Kind::Button, 32822, 19, 9, 0, "Reshape"},
    {Kind::Button, 33261, 0, 10, 0, "Connect Shapes"},
    {Kind::Control, 1240, 1, 10, 6, "Fill Color Control"},
    {Kind::Control, 1243, 2, 10, 7, "Line Color Control"},
    {Kind::Control, 1247, 3, 10, 8, "Text Color Control"},
    {Kind::Control, 1249, 4, 10, 9, "Line Weight Control"},
    {Kind::Control, 1250, 5, 10, 10, "Pattern Control"},
    {Kind::Control, 1244, 6, 10, 11, "Line Style Control"},
    {Kind::Control, 1245, 7, 10, 12, "Arrowheads Control"},
    {Kind::Control, 1246, 8, 10, 13, "Crossovers Control"},
    {Kind::Control, 1242, 9, 10, 14, "Shadow Control"},
    {Kind::Control, 1251, 10, 10, 15, "Source Arrow Control"},
    {Kind::Control, 1252, 11, 10, 16, "Destination Arrow Control"},
    {Kind::Control, 1262, 12, 10, 17, "3D Control"},
    {Kind::PopupButton, 33176, 13, 10, 0, "3D"},
    {Kind::Button, 33175, 14, 10, 0, "Filled Line"},
    {Kind::Button, 33134, 15, 10, 0, "Connect Open"},
    {Kind::Button, 33135, 16, 10, 0, "Disconnect"},
    {Kind::Button, 33136, 17, 10, 0, "Connect Closed"},
    {Kind::Button, 33137, 18, 10, 0, "Join"},
    {Kind::Button, 33138, 19, 10, 0, "Intersect"},
    {Kind::Button, 33140, 0, 11, 0, "Slice"},
    {Kind::Button, 33148, 1, 11, 0, "Reverse Ends"},
    {Kind::Button, 33062, 2, 11, 0, "Layer Manager"},
    {Kind::Button, 33063, 3, 11, 0, "Edit All Layers"},
    {Kind::Button, 33064, 4, 11, 0, "Add Layer"},
    {Kind::Button, 33065, 5, 11, 0, "Move To Layer"},
    {Kind::Button, 33066, 6, 11, 0, "Move Back One Layer"},
    {Kind::Button, 33067, 7, 11, 0, "Move Forward One Layer"},
    {Kind::Button, 119, 8, 11, 0, "Vertical Text"},
    {Kind::Button, 33068, 9, 11, 0, "Insert Tablex"},
    {Kind::Button, 33053, 10, 11, 0, "Bring Forward"},
    {Kind::Button, 33054, 11, 11, 0, "Send Backward"},
    {Kind::Button, 33104, 12, 11, 0, "Format Font Name"},
    {Kind::Button, 33105, 13, 11, 0, "Format Font Size"},
    {Kind::Button, 33180, 14, 11, 0, "Outline"},
    {Kind::Button, 33179, 15, 11, 0, "Convert To Shape"},
    {Kind::Button, 33030, 16, 11, 0, "Edit Text"},
    {Kind::Button, 1043, 17, 11, 0, "Select Connect Point"},
    {Kind::Button, 1041, 18, 11, 0, "Add Connect Point"},
    {Kind::Button, 1042, 19, 11, 0, "Delete Connect Point"},
    {Kind::Button, 116, 0, 12, 0, "Generate Default Connect Points"},
    {Kind::Button, 33194, 1, 12, 0, "Edit Points"},
    {Kind::Button, 33195, 2, 12, 0, "Edit Curves"},
    {Kind::Button, 33196, 3, 12, 0, "Add Points"},
    {Kind::Button, 33197, 4, 12, 0, "Delete Points"},
    {Kind::Button, 33238, 5, 12, 0, "Edit Rectangle"},
    {Kind::Button, 33253, 6, 12, 0, "Rotate Text Left"},
    {Kind::Button, 33254, 7, 12, 0, "Rotate Text Right"},
    {Kind::Button, 33255, 8, 12, 0, "New Text Area"},
    {Kind::Button, 33256, 9, 12, 0, "Delete Text Area"},
    {Kind::Button, 33182, 10, 12, 0, "Move Text Area To Center"},
    {Kind::Button, 33191, 11, 12, 0, "Move Text Area Below"},
    {Kind::Button, 93, 12, 12, 0, "Finished"},
    {Kind::Button, 3403, 13, 12, 0, "Reset"},
    {Kind::Button, 3478, 14, 12, 0, "Cancel"},
    {Kind::Button, 33251, 15, 12, 0, "Insert Department"},
    {Kind::Button, 5151, 16, 12, 0, "Shape Library"},
    {Kind::PopupButton, 33320, 17, 12, 0, "Align"},
    {Kind::PopupButton, 33321, 18, 12, 0, "Order"},
    {Kind::PopupButton, 33322, 19, 12, 0, "Make Same Size"},
    {Kind::PopupButton, 33323, 0, 13, 0, "Space Evenly"},
    {Kind::Button, 4200, 1, 13, 0, "Select Font - Header"},
    {Kind::Button, 4201, 2, 13, 0, "Insert Page # - Header"},
    {Kind::Button, 4202, 3, 13, 0, "Insert Num Pages - Header"},
    {Kind::Button, 4203, 4, 13, 0, "Insert Date - Header"},
    {Kind::Button, 4204, 5, 13, 0, "Insert Time - Header"},
    {Kind::Button, 4205, 6, 13, 0, "Insert File Name - Header"},
    {Kind::Button, 4206, 7, 13, 0, "Insert Diagram Name - Header"},
    {Kind::Button, 4207, 8, 13, 0, "Insert Field - Header"},
    {Kind::Button, 33285, 9, 13, 0, "Insert Field"},
    {Kind::Button, 33221, 10, 13, 0, "Move Up"},
    {Kind::Button, 33233, 11, 13, 0, "Move Down"},
    {Kind::Button, 33345, 12, 13, 0, "Shape Fields"},
    {Kind::Button, 33294, 13, 13, 0, "Components"},
    {Kind::Group, 36105, 14, 13, 0x10000, "Shapes"},
    {Kind::PopupButton, 36106, 15, 13, 0, "Renumber Toolbar"},
    {Kind::Control, 33281, 16, 13, 18, "Next Shape Number"},
    {Kind::Button, 33304, 17, 13, 0, "Save As Web Page"},
    {Kind::Button, 33312, 18, 13, 0, "Output Window"},
    {Kind::Button, 33349, 19, 13, 0, "View Hidden Lines"},
    {Kind::Button, 33317, 0, 14, 0, "View Page Breaks"},
    {Kind::Button, 33276, 1, 14, 0, "Format Diagram"},
    {Kind::Button, 33145, 2, 14, 0, "Shadow/3D"},
    {Kind::Button, 32857, 3, 14, 0, "Show Shape Number"},
    {Kind::Button, 33336, 4, 14, 0, "Hide Shape Number"},
    {Kind::Button, 33355, 5, 14, 0, "Show All Shape Numbers"},
    {Kind::Button, 33354, 6, 14, 0, "Hide All Shape Numbers"},
    {Kind::Button, 32874, 7, 14, 0, "Manual Renumber"},
    {Kind::Button, 33193, 8, 14, 0, "Auto Renumber"},
    {Kind::Button, 33356, 9, 14, 0, "Default Number Format"},
    {Kind::Button, 32801, 10, 14, 0, "Number Format"},
    {Kind::Button, 33353, 11, 14, 0, "Insert Legend"},
    {Kind::Button, 33339, 12, 14, 0, "Show Grid Dots"},
    {Kind::Button, 33338, 13, 14, 0, "Snap Objects To Grid"},
    {Kind::Button, 33347, 14, 14, 0, "Convert To Graphic"},
    {Kind::Button, 33055, 15, 14, 0, "Rotate By Angle"},
    {Kind::Button, 57652, 16, 14, 0, "Tile Vertically"},
    {Kind::Button, 57650, 17, 14, 0, "Cascade"},
    {Kind::PopupButton, 33369, 18, 14, 0x80, "Arrange"},
    {Kind::PopupButton, 33368, 19, 14, 0x80, "Combine"},
};

/// Their images come from a bitmap of their own.
constexpr CommandDef kTextStyleRecords[] = {
    {Kind::Button, 32823, 0, 0, 0, "Bold"},
    {Kind::Button, 32824, 1, 0, 0, "Italic"},
    {Kind::Button, 32825, 2, 0, 0, "Underline"},
    {Kind::Button, 32876, 3, 0, 0, "Strikethrough"},
};

constexpr DWORD kEditableCombo = WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWN | CBS_OWNERDRAWFIXED |
                                 CBS_AUTOHSCROLL | CBS_HASSTRINGS;
constexpr DWORD kListCombo = WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED |
                             CBS_AUTOHSCROLL;
constexpr DWORD kPlainCombo = WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN;
constexpr DWORD kPlainControl = WS_VISIBLE | WS_TABSTOP;
/// The colour wells' own style bits. The fill colour's well shows the automatic colour as an automatic fill is
/// painted.
constexpr DWORD kWellWithSpecialColors = 0xC000;
constexpr DWORD kWellWithAutomaticColor = 0x8000;
constexpr DWORD kFillWellWithSpecialColors = kWellWithSpecialColors | kColorWellFill;

constexpr ControlDef kControls[] = {
    {"VRNSF:FONTNAMECOMBOBOX", kEditableCombo, 146, 15, 175, 33104},
    {"VRNSF:FONTSIZECOMBOBOX", kEditableCombo, 48, 15, 175, 33105},
    {"VRNSF_ZoomCombo", kPlainCombo, 70, 15, 175, 32783},
    {"VRNSF:TEXTSTYLECOMBOBOX", kListCombo, 149, 15, 175, 0},
    {"VRNSF:SHAPESTYLECOMBOBOX", kListCombo, 149, 15, 175, 0},
    {"VRNSF:LINESTYLECOMBOBOX", kListCombo, 149, 15, 175, 0},
    {"VRNSF_ColorWell", kFillWellWithSpecialColors, 0, 0, -1, 0},
    {"VRNSF_ColorWell", kWellWithSpecialColors, 0, 0, -1, 0},
    {"VRNSF_ColorWell", kWellWithAutomaticColor, 0, 0, -1, 0},
    {"VRNSF_LineWidthWell", 0, 0, 0, -1, 0},
    {"VRNSF_PatternWell", 0, 0, 0, -1, 0},
    {"VRNSF_LineStyleWell", 0, 0, 0, -1, 0},
    {"VRNSF_ArrowWell", 0, 0, 0, -1, 0},
    {"VRNSF_CrossoverWell", 0, 0, 0, -1, 0},
    {"VRNSF_ShadowWell", 0, 0, 0, -1, 0},
    {"VRNSF_ArrowWell", 0, 0, 0, -1, 0},
    {"VRNSF_ArrowWell", 0, 0, 0, -1, 0},
    {"VRNSF_3DWell", 0, 0, 0, -1, 0},
    {"VRNSF:NEXTNUMBER", kPlainControl, 100, 15, -1, 0},
};

// The predefined bars: the command sets that the object model lists as built-in command bars. 0 is a separator.
constexpr CommandId kFileBar[] = {
    57600, 57601, 57602, 32833, 57603, 57604, 32776, 32849, 33304, 32850, 33294, 5151, 32785, 57605, 57609, 57607,
    57606, 57612
};
constexpr CommandId kEditBar[] = {
    57643, 57644, 57635, 57634, 57637, 57639, 32779, 57642, 57632, 32820, 57636, 57641, 57857, 33011
};
constexpr CommandId kViewBar[] = {
    32815, 59392, 59393, 33312, 32787, 33349, 33317, 32784, 1082, 32965, 32966, 32875, 32783, 32906, 32905, 32904,
    32868, 32869
};
constexpr CommandId kInsertBar[] = {
    32831, 33251, 32852, 32871, 57856
};
constexpr CommandId kFormatBar[] = {
    32791, 32793, 33145, 33276, 1225, 1237, 1228, 1236, 1229, 1230, 1231, 1238, 1239, 1227, 33176, 33023, 32900,
    33345, 32857, 33355, 33336, 33354, 32801, 33356, 33193, 32874, 33281
};
constexpr CommandId kTextBar[] = {
    1080, 1081, 32823, 32824, 32825, 32876, 32884, 32800, 1232, 1233, 1234, 32877, 32879, 32878, 32880, 32882, 32881,
    119, 33265, 37120, 37121, 33262, 33263, 33253, 33254
};
constexpr CommandId kDrawingBar[] = {
    32863, 32771, 36104, 33194, 33369, 33368, 33062, 1225, 1228, 1232, 1236, 1229, 1230, 1231, 1227, 33176
};
constexpr CommandId kArrangeBar[] = {
    32795, 32796, 33053, 33054, 32837, 32862, 33055, 32835, 32836, 32797, 32798, 32788, 32867, 32866, 32789, 33339, 33338,
    33261, 32967, 32969, 32968, 32970, 32972, 32971, 32973, 32974, 32975, 32976, 32977, 32978, 32979, 32989, 32899,
    33148, 32800, 33062, 33064, 33063, 33065, 33066, 33067
};
constexpr CommandId kCombineBar[] = {
    33179, 33134, 33136, 33135, 33137, 33138, 33180, 33140
};
constexpr CommandId kToolsBar[] = {
    32810, 32811, 33003, 32853, 32846, 32813
};
constexpr CommandId kDrawToolsBar[] = {
    32771, 33251, 36105, 32821, 32774, 36106, 32892, 32983, 32984, 32985, 32986, 32987, 33279, 32863, 33040, 33050,
    33043, 33046, 33044, 33048, 33049, 33047, 33143, 36103
};
constexpr CommandId kDataBar[] = {
    33345, 32802, 32803, 32804, 33353
};
constexpr CommandId kWindowBar[] = {
    57648, 57652, 57651, 57650, 57653
};
constexpr CommandId kHelpBar[] = {
    32818, 33202, 33306, 57664
};
constexpr CommandId kStylesBar[] = {
    33013, 33015, 33019, 33014, 33016, 33020, 33022, 33017, 33021
};
constexpr CommandId kSimulationBar[] = {
    33146, 33149, 33133, 33144, 33109, 33126, 33124, 33125
};
constexpr CommandId kVisualBasicBar[] = {
    5135, 33280, 5137, 5136, 33303, 5149, 5138, 5139, 5140, 5141, 5142, 5143, 5144, 5145, 5146, 5147, 5148, 5150
};
// clang-format on

struct DefaultBar {
    CommandId barId;
    std::span<const CommandId> items;
};

constexpr DefaultBar kDefaultBars[] = {
    {2002, kFileBar},       {2003, kEditBar},        {61227, kViewBar},    {37161, kInsertBar},  {61226, kFormatBar},
    {1999, kTextBar},       {33324, kDrawingBar},    {61229, kArrangeBar}, {33368, kCombineBar}, {2005, kToolsBar},
    {61233, kDrawToolsBar}, {61230, kDataBar},       {61231, kWindowBar},  {61232, kHelpBar},    {61234, kStylesBar},
    {3381, kSimulationBar}, {1086, kVisualBasicBar},
};

}  // namespace

std::span<const CommandDef> GetCommandRecords() {
    return kCommandRecords;
}

std::span<const CommandDef> GetTextStyleRecords() {
    return kTextStyleRecords;
}

std::span<const ControlDef> GetControlTable() {
    return kControls;
}

const CommandDef* FindCommandRecord(CommandId id) {
    // Every main record, then every text-style record, a later one replacing an earlier one with the same id.
    static const std::map<CommandId, const CommandDef*> byId = [] {
        std::map<CommandId, const CommandDef*> records;
        for (const std::span<const CommandDef> table :
             {std::span<const CommandDef>{kCommandRecords}, std::span<const CommandDef>{kTextStyleRecords}}) {
            for (const CommandDef& record : table)
                records.insert_or_assign(record.id, &record);
        }
        return records;
    }();
    const auto found = byId.find(id);
    return found == byId.end() ? nullptr : found->second;
}

BarItemSpec DescribeBarItem(CommandId id, std::int32_t style) {
    using Type = BarItemSpec::Type;
    if (id == 0)
        return {};
    if (const CommandDef* const record = FindCommandRecord(id)) {
        const std::int32_t itemStyle = style == item_style::kRecordStyle ? record->style : style;
        switch (record->kind) {
        case CommandKind::Button:
            return {Type::Button, id, itemStyle};
        case CommandKind::PopupButton:
            return {Type::PopupButton, id, itemStyle};
        case CommandKind::ComboButton:
            return {Type::ComboButton, id, itemStyle};
        case CommandKind::Group:
            return {Type::Group, id, itemStyle};
        case CommandKind::Control: {
            const ControlDef& control = kControls[record->style];
            unsigned flags = 0;
            if (control.dropDownHeight != -1)
                flags |= control_flags::kHasDropDown;
            if (control.width == 0)
                flags |= control_flags::kSizedByBar;
            if (control.associatedCommand != 0)
                flags |= control_flags::kHasAssociatedCommand;
            return {Type::Control, id, record->style, &control, flags};
        }
        }
    }
    if (const CDynamicCommand* const command = FindDynamicCommand(id)) {
        std::int32_t itemStyle = style == item_style::kRecordStyle ? 0 : style;
        if (!command->GetImage())
            itemStyle |= item_style::kNoImage;
        return {Type::Button, id, itemStyle};
    }
    return {Type::Button, id, item_style::kNoImage};
}

CommandTexts LoadCommandTexts(CommandId id) {
    const std::string text = LoadResString(id);
    CommandTexts texts;
    std::string* const parts[] = {&texts.prompt, &texts.toolTip, &texts.menuText};
    std::size_t start = 0;
    for (std::string* const part : parts) {
        const std::size_t end = text.find('\n', start);
        *part = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return texts;
}

std::string MenuToToolTip(std::string_view menuText) {
    menuText = menuText.substr(0, menuText.find('\t'));
    if (menuText.ends_with("..."))
        menuText.remove_suffix(3);
    std::string tip;
    for (std::size_t i = 0; i < menuText.size(); ++i) {
        // "&&" stands for one ampersand; a single one marks the mnemonic.
        if (menuText[i] == '&' && ++i == menuText.size())
            break;
        tip += menuText[i];
    }
    return tip;
}

std::optional<BarItemSpec> CBarDef::GetItem(int index) const {
    const int added = index - GetStaticCount();
    if (added < 0 || added >= static_cast<int>(m_added.size()))
        return std::nullopt;
    return DescribeBarItem(m_added[added]->GetId(), item_style::kNoImage);
}

CommandId CBarDef::GetItemId(int index) const {
    const int added = index - GetStaticCount();
    if (added < 0 || added >= static_cast<int>(m_added.size()))
        return 0;
    return m_added[added]->GetId();
}

int CBarDef::AddCommand(std::string caption, Ref<CCaptionCommand> command) {
    command->SetCaption(std::move(caption));
    // Without a group the command would have no id, and its item would be a separator.
    if (!command->GetGroup())
        CCommandGroup::GetDefault().AddCommand(*command);
    m_added.push_back(std::move(command));
    return GetItemCount() - 1;
}

std::optional<BarItemSpec> CDefaultBarDef::GetItem(int index) const {
    if (index >= 0 && index < GetStaticCount())
        return DescribeBarItem(m_items[index], 0);
    return CBarDef::GetItem(index);
}

CommandId CDefaultBarDef::GetItemId(int index) const {
    if (index >= 0 && index < GetStaticCount())
        return m_items[index];
    return CBarDef::GetItemId(index);
}

std::string CDefaultBarDef::GetName() const {
    const std::string text = LoadResString(m_barId);
    const std::size_t lineBreak = text.find('\n');
    std::string_view name = text;
    if (lineBreak != std::string::npos) {
        const std::string_view second = std::string_view{text}.substr(lineBreak + 1);
        if (const std::string_view part = second.substr(0, second.find('\n')); !part.empty())
            name = part;
    }
    return MenuToToolTip(name);
}

CCommandTable& CCommandTable::Get() {
    static CCommandTable table;
    return table;
}

std::vector<std::unique_ptr<CBarDef>>& CCommandTable::GetDefaultBars() {
    if (m_bars.empty()) {
        for (const DefaultBar& bar : kDefaultBars)
            m_bars.push_back(std::make_unique<CDefaultBarDef>(bar.barId, bar.items));
    }
    return m_bars;
}

const CDefaultBarDef* CCommandTable::FindDefaultBar(CommandId barId) {
    for (const auto& bar : GetDefaultBars()) {
        if (const auto* const predefined = dynamic_cast<const CDefaultBarDef*>(bar.get());
            predefined && predefined->GetBarId() == barId)
            return predefined;
    }
    return nullptr;
}

}  // namespace ledgrove
