// The command vocabulary: records, controls and the predefined bars.
#include "ui/common/command_table.h"

#include <algorithm>
#include <map>

#include "core/editing/commands/command_ids.h"
#include "platform/base/text/resource_strings.h"
#include "platform/controls/color_well.h"
#include "resources/commands_ids.h"

namespace ledgrove {
namespace {

using Kind = CommandKind;

// Kind, id, image column and row, style (for a control: its row of the control table), English name. The images lie
// in a grid of 20 columns, in record order.
// clang-format off
constexpr CommandDef kCommandRecords[] = {
    {Kind::PopupButton, cmd::kNew, 0, 0, 0x8, "New"},
    {Kind::Button, cmd::kNewFromTemplate, 1, 0, 0, "New From Template"},
    {Kind::Button, cmd::kOpen, 2, 0, 0, "Open"},
    {Kind::Button, cmd::kCloseDocument, 3, 0, 0, "Close"},
    {Kind::Button, cmd::kCloseAll, 4, 0, 0, "Close All"},
    {Kind::Button, cmd::kSave, 5, 0, 0, "Save"},
    {Kind::Button, cmd::kSaveAs, 6, 0, 0, "Save As"},
    {Kind::Button, cmd::kSaveAll, 7, 0, 0, "Save All"},
    {Kind::Button, cmd::kSaveWorkspace, 8, 0, 0, "Save Workspace"},
    {Kind::Button, cmd::kSaveTemplate, 9, 0, 0, "Save Template"},
    {Kind::Button, cmd::kPageSetup, 10, 0, 0, "Page Setup"},
    {Kind::Button, cmd::kPrintPreview, 11, 0, 0, "Print Preview"},
    {Kind::Button, cmd::kPrint, 12, 0, 0, "Print"},
    {Kind::Button, cmd::kPrintSetup, 13, 0, 0, "Print Setup"},
    {Kind::Button, cmd::kSendMail, 14, 0, 0, "Send"},
    {Kind::Button, cmd::kShowArrangeToolbar, 15, 0, 0, "Show Arrange Toolbar"},
    {Kind::Button, cmd::kImport, 16, 0, 0, "Import"},
    {Kind::Button, cmd::kExport, 17, 0, 0, "Export"},
    {Kind::Button, cmd::kUndo, 18, 0, 0, "Undo"},
    {Kind::Button, cmd::kRedo, 19, 0, 0, "Redo"},
    {Kind::Button, cmd::kCut, 0, 1, 0, "Cut"},
    {Kind::Button, cmd::kCopy, 1, 1, 0, "Copy"},
    {Kind::Button, cmd::kPaste, 2, 1, 0, "Paste"},
    {Kind::Button, cmd::kPasteSpecial, 3, 1, 0, "Paste Special"},
    {Kind::Button, cmd::kClear, 4, 1, 0, "Clear"},
    {Kind::Button, cmd::kDuplicate, 5, 1, 0, "Duplicate"},
    {Kind::Button, cmd::kSelectAll, 6, 1, 0, "Select All"},
    {Kind::Button, cmd::kSelect, 7, 1, 0, "Select"},
    {Kind::Button, cmd::kFind, 8, 1, 0, "Find"},
    {Kind::Button, cmd::kReplace, 9, 1, 0, "Replace"},
    {Kind::Button, cmd::kInsertOleObject, 10, 1, 0, "Insert OLE Object"},
    {Kind::Button, cmd::kOleLinks, 11, 1, 0, "OLE Links"},
    {Kind::Button, cmd::kPrintNote, 12, 1, 0, "Print Note"},
    {Kind::Button, cmd::kNoteCut, 13, 1, 0, "Cut"},
    {Kind::Button, cmd::kNoteCopy, 14, 1, 0, "Copy"},
    {Kind::Button, cmd::kNotePaste, 15, 1, 0, "Paste"},
    {Kind::Button, cmd::kNoteClear, 16, 1, 0, "Clear"},
    {Kind::Button, cmd::kFullScreen, 17, 1, 0, "Fullscreen"},
    {Kind::Button, cmd::kToolbars, 18, 1, 0, "Toolbars"},
    {Kind::Button, cmd::kStatusBar, 19, 1, 0, "Status Bar"},
    {Kind::Button, cmd::kRulers, 0, 2, 0, "Rulers"},
    {Kind::Button, cmd::kOpenShapePalette, 1, 2, 0, "Open Shape Palette"},
    {Kind::Button, cmd::kViewNote, 2, 2, 0, "View Note"},
    {Kind::Button, cmd::kViewGuidelines, 3, 2, 0, "View Guidelines"},
    {Kind::Button, cmd::kSnapToGrid, 4, 2, 0, "Snap To Grid"},
    {Kind::Button, cmd::kZoom, 5, 2, 0, "Zoom"},
    {Kind::Button, cmd::kFormatDiagramUnlisted, 6, 2, 0, "Format Diagram"},
    {Kind::Button, cmd::kFont, 7, 2, 0, "Font"},
    {Kind::Button, cmd::kFill, 8, 2, 0, "Fill"},
    {Kind::Button, cmd::kProperties, 9, 2, 0, "Properties"},
    {Kind::Button, cmd::kFormatShape, 10, 2, 0, "Format Shape"},
    {Kind::Button, cmd::kLineAndBorder, 11, 2, 0, "Line and Border"},
    {Kind::Button, cmd::kFormatLine, 12, 2, 0, "Format Line"},
    {Kind::Button, cmd::kArrowheads, 13, 2, 0, "Arrowheads"},
    {Kind::Button, cmd::kCrossovers, 14, 2, 0, "Crossovers"},
    {Kind::Button, cmd::kFitToText, 15, 2, 0, "Fit to Text"},
    {Kind::Button, cmd::kSpelling, 16, 2, 0, "Spelling"},
    {Kind::Button, cmd::kProtectDocument, 17, 2, 0, "Protect Document"},
    {Kind::Button, cmd::kCustomize, 18, 2, 0, "Customize"},
    {Kind::Button, cmd::kOptions, 19, 2, 0, "Options"},
    {Kind::Button, cmd::kVisualBasicEditor, 0, 3, 0, "Visual Basic Editor"},
    {Kind::Button, cmd::kDesignMode, 1, 3, 0, "Design Mode"},
    {Kind::Button, cmd::kVbProperties, 2, 3, 0, "VB Properties"},
    {Kind::Button, cmd::kCodeAssistant, 3, 3, 0, "Code Assistant"},
    {Kind::Button, cmd::kEditCode, 4, 3, 0, "Edit Code"},
    {Kind::Button, cmd::kCheckBoxControl, 5, 3, 0, "Check Box"},
    {Kind::Button, cmd::kTextBoxControl, 6, 3, 0, "Text Box"},
    {Kind::Button, cmd::kCommandButtonControl, 7, 3, 0, "Command Button"},
    {Kind::Button, cmd::kOptionButtonControl, 8, 3, 0, "Option Button"},
    {Kind::Button, cmd::kListBoxControl, 9, 3, 0, "List Box"},
    {Kind::Button, cmd::kComboBoxControl, 10, 3, 0, "Combo Box"},
    {Kind::Button, cmd::kToggleButtonControl, 11, 3, 0, "Toggle Button"},
    {Kind::Button, cmd::kSpinButtonControl, 12, 3, 0, "Spin Button"},
    {Kind::Button, cmd::kScrollBarControl, 13, 3, 0, "Scroll Bar"},
    {Kind::Button, cmd::kLabelControl, 14, 3, 0, "Label"},
    {Kind::Button, cmd::kImageControl, 15, 3, 0, "Image"},
    {Kind::ComboButton, cmd::kControls, 16, 3, 0x8, "Controls"},
    {Kind::Button, cmd::kMoreControls, 17, 3, 0, "More Controls"},
    {Kind::Button, cmd::kBringToFront, 18, 3, 0, "Bring to Front"},
    {Kind::Button, cmd::kSendToBack, 19, 3, 0, "Send to Back"},
    {Kind::Button, cmd::kGroup, 0, 4, 0, "Group"},
    {Kind::Button, cmd::kUngroup, 1, 4, 0, "Ungroup"},
    {Kind::Button, cmd::kRotateRight, 2, 4, 0, "Rotate Right"},
    {Kind::Button, cmd::kRotateLeft, 3, 4, 0, "Rotate Left"},
    {Kind::Button, cmd::kFlipHorizontal, 4, 4, 0, "Flip Horizontal"},
    {Kind::Button, cmd::kFlipVertical, 5, 4, 0, "Flip Vertical"},
    {Kind::Button, cmd::kSetupCustomData, 6, 4, 0, "Setup Custom Data"},
    {Kind::Button, cmd::kCustomDataOptions, 7, 4, 0, "Custom Data Options"},
    {Kind::Button, cmd::kInputReport, 8, 4, 0, "Input Report"},
    {Kind::Button, cmd::kOutputReport, 9, 4, 0, "Output Report"},
    {Kind::Button, cmd::kMetricsReport, 10, 4, 0, "Metrics Report"},
    {Kind::Button, cmd::kUpdateFromLinkedDiagrams, 11, 4, 0, "Update From Linked Diagrams"},
    {Kind::Button, cmd::kNewWindow, 12, 4, 0, "New Window"},
    {Kind::Button, cmd::kTileHorizontally, 13, 4, 0, "Tile Horizontally"},
    {Kind::Button, cmd::kTileHorizontallyToo, 14, 4, 0, "Tile Horizontally"},
    {Kind::Button, cmd::kHelpTopics, 15, 4, 0, "Help"},
    {Kind::Button, cmd::kUsingHelp, 16, 4, 0, "Using Help"},
    {Kind::Button, cmd::kTipOfTheDay, 17, 4, 0, "Tip of the Day"},
    {Kind::Button, cmd::kAbout, 18, 4, 0, "About"},
    {Kind::Button, cmd::kLink, 19, 4, 0, "Link"},
    {Kind::Button, cmd::kFormatPainter, 0, 5, 0, "Format Painter"},
    {Kind::Button, cmd::kAddHorizontalGuideline, 1, 5, 0, "Add Horizontal Guideline"},
    {Kind::Button, cmd::kInches, 2, 5, 0, "Inches"},
    {Kind::Button, cmd::kCentimeters, 3, 5, 0, "Centimeters"},
    {Kind::Button, cmd::kInsertSpcChart, 4, 5, 0, "Insert SPC Chart"},
    {Kind::Button, cmd::kCustomDataToolbar, 5, 5, 0, "Custom Data Toolbar"},
    {Kind::Button, cmd::kAddVerticalGuideline, 6, 5, 0, "Add Vertical Guideline"},
    {Kind::Button, cmd::kSelectorTool, 7, 5, 0, "Selector Tool"},
    {Kind::Button, cmd::kLineTool, 8, 5, 0, "Line Tool"},
    {Kind::Button, cmd::kTextTool, 9, 5, 0, "Text Tool"},
    {Kind::Button, cmd::kRenumberTool, 10, 5, 0, "Renumber Tool"},
    {Kind::PopupButton, cmd::kZoomBar, 11, 5, 0, "Zoom"},
    {Kind::Button, cmd::kDirectConnectorLine, 12, 5, 0, "Direct Connector Line"},
    {Kind::Button, cmd::kRightAngleConnectorLine, 13, 5, 0, "Right Angle Connector Line"},
    {Kind::Button, cmd::kCurvedConnectorLine, 14, 5, 0, "Curved Connector Line"},
    {Kind::Button, cmd::kOrgChartConnectorLine, 15, 5, 0, "OrgChart Connector Line"},
    {Kind::Button, cmd::kCauseAndEffectLine, 16, 5, 0, "Cause and Effect Line"},
    {Kind::Button, cmd::kLightningBoltConnectorLine, 17, 5, 0, "Lightning Bolt Connector Line"},
    {Kind::Button, cmd::kDrawJointedLine, 18, 5, 0, "Jointed Line"},
    {Kind::Button, cmd::kDrawCurvedLine, 19, 5, 0, "Curved Line"},
    {Kind::Button, cmd::kOpaque, 0, 6, 0, "Opaque"},
    {Kind::Button, cmd::kPresetStylesToolbar, 1, 6, 0, "Preset Styles Toolbar"},
    {Kind::Button, cmd::kAddShapeStyle, 2, 6, 0, "Add Shape Style"},
    {Kind::Button, cmd::kEditShapeStyles, 3, 6, 0, "Edit Shape Styles"},
    {Kind::Button, cmd::kAddLineStyle, 4, 6, 0, "Add Line Style"},
    {Kind::Button, cmd::kEditLineStyles, 5, 6, 0, "Edit Line Styles"},
    {Kind::Button, cmd::kAddTextStyle, 6, 6, 0, "Add Text Style"},
    {Kind::Button, cmd::kEditTextStyles, 7, 6, 0, "Edit Text Styles"},
    {Kind::Button, cmd::kReplaceShape, 8, 6, 0, "Replace Shape"},
    {Kind::Button, cmd::kShowNodes, 9, 6, 0, "Show Nodes"},
    {Kind::Button, cmd::kAlignLeft, 10, 6, 0, "Align Left"},
    {Kind::Button, cmd::kAlignRight, 11, 6, 0, "Align Right"},
    {Kind::Button, cmd::kAlignCenter, 12, 6, 0, "Align Center"},
    {Kind::Button, cmd::kAlignTop, 13, 6, 0, "Align Top"},
    {Kind::Button, cmd::kAlignBottom, 14, 6, 0, "Align Bottom"},
    {Kind::Button, cmd::kAlignMiddle, 15, 6, 0, "Align Middle"},
    {Kind::Button, cmd::kSpaceEvenlyAcrossCenters, 16, 6, 0, "Space Evenly Across, Centers"},
    {Kind::Button, cmd::kSpaceEvenlyDownCenters, 17, 6, 0, "Space Evenly Down, Centers"},
    {Kind::Button, cmd::kMakeSameWidth, 18, 6, 0, "Make Same Width"},
    {Kind::Button, cmd::kMakeSameHeight, 19, 6, 0, "Make Same Height"},
    {Kind::Button, cmd::kMakeSameSizeBoth, 0, 7, 0, "Make Same Size, Both"},
    {Kind::Button, cmd::kMakeSameSizeFitToText, 1, 7, 0, "Make Same Size, Fit To Text"},
    {Kind::Button, cmd::kAlignTextLeft, 2, 7, 0, "Align Text Left"},
    {Kind::Button, cmd::kAlignTextCenter, 3, 7, 0, "Align Text Center"},
    {Kind::Button, cmd::kAlignTextRight, 4, 7, 0, "Align Text Right"},
    {Kind::Button, cmd::kAlignTextBottom, 5, 7, 0, "Align Text Bottom"},
    {Kind::Button, cmd::kAlignTextMiddle, 6, 7, 0, "Align Text Middle"},
    {Kind::Button, cmd::kAlignTextTop, 7, 7, 0, "Align Text Top"},
    {Kind::Button, cmd::kSpaceEvenlyAcrossEdges, 8, 7, 0, "Space Evenly Across, Edges"},
    {Kind::Button, cmd::kSpaceEvenlyDownEdges, 9, 7, 0, "Space Evenly Down, Edges"},
    {Kind::Button, cmd::kRunDrawingProgram, 10, 7, 0, "Run Drawing Program"},
    {Kind::Button, cmd::kExportSelected, 11, 7, 0, "Export Selected"},
    {Kind::Button, cmd::kRotateTool, 12, 7, 0, "Rotate Tool"},
    {Kind::ComboButton, cmd::kConnectorLineTool, 13, 7, 0x8, "Connector Line Tool"},
    {Kind::PopupButton, cmd::kDrawTool, 14, 7, 0x80, "Draw Tool"},
    {Kind::Control, cmd::kFontName, 15, 7, 0, "Font Name"},
    {Kind::Control, cmd::kFontSize, 16, 7, 1, "Font Size"},
    {Kind::Control, cmd::kZoomControl, 17, 7, 2, "Zoom Control"},
    {Kind::ComboButton, cmd::kFillColorWell, 18, 7, 0x10, "Fill Color"},
    {Kind::PopupButton, cmd::kShadowStyleWell, 19, 7, 0, "Shadow Style"},
    {Kind::ComboButton, cmd::kLineColorWell, 0, 8, 0x10, "Line Color"},
    {Kind::PopupButton, cmd::kLineStyleWell, 1, 8, 0, "Line Style"},
    {Kind::PopupButton, cmd::kArrowheadsWell, 2, 8, 0, "Arrowheads"},
    {Kind::PopupButton, cmd::kCrossoversWell, 3, 8, 0, "Crossovers"},
    {Kind::ComboButton, cmd::kTextColorWell, 4, 8, 0x10, "Text Color"},
    {Kind::PopupButton, cmd::kVerticalTextAlignWell, 5, 8, 0, "Vertical Text Align"},
    {Kind::PopupButton, cmd::kHorizontalTextAlignWell, 6, 8, 0, "Horizontal Text Align"},
    {Kind::PopupButton, cmd::kLineWeightWell, 7, 8, 0, "Line Weight"},
    {Kind::ComboButton, cmd::kFillPatternWell, 8, 8, 0x20, "Fill Pattern"},
    {Kind::Control, cmd::kTextStyle, 9, 8, 3, "Text Style"},
    {Kind::Control, cmd::kShapeStyle, 10, 8, 4, "Shape Style"},
    {Kind::Control, cmd::kLineStyle, 11, 8, 5, "Line Style"},
    {Kind::PopupButton, cmd::kSourceArrowWell, 12, 8, 0, "Source Arrow"},
    {Kind::PopupButton, cmd::kDestinationArrowWell, 13, 8, 0, "Destination Arrow"},
    {Kind::Button, cmd::kDrawSquare, 14, 8, 0, "Square"},
    {Kind::Button, cmd::kDrawRectangle, 15, 8, 0, "Rectangle"},
    {Kind::Button, cmd::kDrawPolygon, 16, 8, 0, "Polygon"},
    {Kind::Button, cmd::kDrawCircle, 17, 8, 0, "Circle"},
    {Kind::Button, cmd::kDrawRoundedSquare, 18, 8, 0, "Rounded Square"},
    {Kind::Button, cmd::kDrawRoundedRectangle, 19, 8, 0, "Rounded Rectangle"},
    {Kind::Button, cmd::kDrawSmoothedPolygon, 0, 9, 0, "Smoothed Polygon"},
    {Kind::Button, cmd::kDrawEllipse, 1, 9, 0, "Ellipse"},
    {Kind::Button, cmd::kIncreaseLineSpacing, 2, 9, 0, "Increase Line Spacing"},
    {Kind::Button, cmd::kDecreaseLineSpacing, 3, 9, 0, "Decrease Line Spacing"},
    {Kind::Button, cmd::kBullets, 4, 9, 0, "Bullets"},
    {Kind::Button, cmd::kDecreaseIndent, 5, 9, 0, "Decrease Indent"},
    {Kind::Button, cmd::kIncreaseIndent, 6, 9, 0, "Increase Indent"},
    {Kind::Button, cmd::kCloseNote, 7, 9, 0, "Close Note"},
    {Kind::Button, cmd::kZoomIn, 8, 9, 0, "Zoom In"},
    {Kind::Button, cmd::kZoomOut, 9, 9, 0, "Zoom Out"},
    {Kind::Button, cmd::kZoomTool, 10, 9, 0, "Zoom Tool"},
    {Kind::Button, cmd::kPreviousZoom, 11, 9, 0, "Previous Zoom"},
    {Kind::Button, cmd::kStopRunplan, 12, 9, 0, "Stop Runplan"},
    {Kind::Button, cmd::kPauseRunplan, 13, 9, 0, "Pause Runplan"},
    {Kind::Button, cmd::kExecuteRunplan, 14, 9, 0, "Execute Runplan"},
    {Kind::Button, cmd::kStepRunplan, 15, 9, 0, "Step Runplan"},
    {Kind::Button, cmd::kInsertEntity, 16, 9, 0, "Insert Entity"},
    {Kind::Button, cmd::kVbScriptEditor, 17, 9, 0, "VB Script Editor"},
    {Kind::Button, cmd::kEntityManager, 18, 9, 0, "Entity Manager"},
    {Kind::Button, cmd::kReshape, 19, 9, 0, "Reshape"},
    {Kind::Button, cmd::kConnectShapes, 0, 10, 0, "Connect Shapes"},
    {Kind::Control, cmd::kFillColorControl, 1, 10, 6, "Fill Color Control"},
    {Kind::Control, cmd::kLineColorControl, 2, 10, 7, "Line Color Control"},
    {Kind::Control, cmd::kTextColorControl, 3, 10, 8, "Text Color Control"},
    {Kind::Control, cmd::kLineWeightControl, 4, 10, 9, "Line Weight Control"},
    {Kind::Control, cmd::kPatternControl, 5, 10, 10, "Pattern Control"},
    {Kind::Control, cmd::kLineStyleControl, 6, 10, 11, "Line Style Control"},
    {Kind::Control, cmd::kArrowheadsControl, 7, 10, 12, "Arrowheads Control"},
    {Kind::Control, cmd::kCrossoversControl, 8, 10, 13, "Crossovers Control"},
    {Kind::Control, cmd::kShadowControl, 9, 10, 14, "Shadow Control"},
    {Kind::Control, cmd::kSourceArrowControl, 10, 10, 15, "Source Arrow Control"},
    {Kind::Control, cmd::kDestinationArrowControl, 11, 10, 16, "Destination Arrow Control"},
    {Kind::Control, cmd::kThreeDControl, 12, 10, 17, "3D Control"},
    {Kind::PopupButton, cmd::kThreeD, 13, 10, 0, "3D"},
    {Kind::Button, cmd::kFilledLine, 14, 10, 0, "Filled Line"},
    {Kind::Button, cmd::kConnectOpen, 15, 10, 0, "Connect Open"},
    {Kind::Button, cmd::kDisconnect, 16, 10, 0, "Disconnect"},
    {Kind::Button, cmd::kConnectClosed, 17, 10, 0, "Connect Closed"},
    {Kind::Button, cmd::kJoin, 18, 10, 0, "Join"},
    {Kind::Button, cmd::kIntersect, 19, 10, 0, "Intersect"},
    {Kind::Button, cmd::kSlice, 0, 11, 0, "Slice"},
    {Kind::Button, cmd::kReverseEnds, 1, 11, 0, "Reverse Ends"},
    {Kind::Button, cmd::kLayerManager, 2, 11, 0, "Layer Manager"},
    {Kind::Button, cmd::kEditAllLayers, 3, 11, 0, "Edit All Layers"},
    {Kind::Button, cmd::kAddLayer, 4, 11, 0, "Add Layer"},
    {Kind::Button, cmd::kMoveToLayer, 5, 11, 0, "Move To Layer"},
    {Kind::Button, cmd::kMoveBackOneLayer, 6, 11, 0, "Move Back One Layer"},
    {Kind::Button, cmd::kMoveForwardOneLayer, 7, 11, 0, "Move Forward One Layer"},
    {Kind::Button, cmd::kVerticalText, 8, 11, 0, "Vertical Text"},
    {Kind::Button, cmd::kInsertTablex, 9, 11, 0, "Insert Tablex"},
    {Kind::Button, cmd::kBringForward, 10, 11, 0, "Bring Forward"},
    {Kind::Button, cmd::kSendBackward, 11, 11, 0, "Send Backward"},
    {Kind::Button, cmd::kFormatFontName, 12, 11, 0, "Format Font Name"},
    {Kind::Button, cmd::kFormatFontSize, 13, 11, 0, "Format Font Size"},
    {Kind::Button, cmd::kOutline, 14, 11, 0, "Outline"},
    {Kind::Button, cmd::kConvertToShape, 15, 11, 0, "Convert To Shape"},
    {Kind::Button, cmd::kEditText, 16, 11, 0, "Edit Text"},
    {Kind::Button, cmd::kSelectConnectPoint, 17, 11, 0, "Select Connect Point"},
    {Kind::Button, cmd::kAddConnectPoint, 18, 11, 0, "Add Connect Point"},
    {Kind::Button, cmd::kDeleteConnectPoint, 19, 11, 0, "Delete Connect Point"},
    {Kind::Button, cmd::kGenerateDefaultConnectPoints, 0, 12, 0, "Generate Default Connect Points"},
    {Kind::Button, cmd::kEditPoints, 1, 12, 0, "Edit Points"},
    {Kind::Button, cmd::kEditCurves, 2, 12, 0, "Edit Curves"},
    {Kind::Button, cmd::kAddPoints, 3, 12, 0, "Add Points"},
    {Kind::Button, cmd::kDeletePoints, 4, 12, 0, "Delete Points"},
    {Kind::Button, cmd::kEditRectangle, 5, 12, 0, "Edit Rectangle"},
    {Kind::Button, cmd::kRotateTextLeft, 6, 12, 0, "Rotate Text Left"},
    {Kind::Button, cmd::kRotateTextRight, 7, 12, 0, "Rotate Text Right"},
    {Kind::Button, cmd::kNewTextArea, 8, 12, 0, "New Text Area"},
    {Kind::Button, cmd::kDeleteTextArea, 9, 12, 0, "Delete Text Area"},
    {Kind::Button, cmd::kMoveTextAreaToCenter, 10, 12, 0, "Move Text Area To Center"},
    {Kind::Button, cmd::kMoveTextAreaBelow, 11, 12, 0, "Move Text Area Below"},
    {Kind::Button, cmd::kFinished, 12, 12, 0, "Finished"},
    {Kind::Button, cmd::kReset, 13, 12, 0, "Reset"},
    {Kind::Button, cmd::kCancel, 14, 12, 0, "Cancel"},
    {Kind::Button, cmd::kInsertDepartment, 15, 12, 0, "Insert Department"},
    {Kind::Button, cmd::kShapeLibrary, 16, 12, 0, "Shape Library"},
    {Kind::PopupButton, cmd::kAlignMenu, 17, 12, 0, "Align"},
    {Kind::PopupButton, cmd::kOrderMenu, 18, 12, 0, "Order"},
    {Kind::PopupButton, cmd::kMakeSameSizeMenu, 19, 12, 0, "Make Same Size"},
    {Kind::PopupButton, cmd::kSpaceEvenlyMenu, 0, 13, 0, "Space Evenly"},
    {Kind::Button, cmd::kHeaderSelectFont, 1, 13, 0, "Select Font - Header"},
    {Kind::Button, cmd::kHeaderInsertPageNumber, 2, 13, 0, "Insert Page # - Header"},
    {Kind::Button, cmd::kHeaderInsertPageCount, 3, 13, 0, "Insert Num Pages - Header"},
    {Kind::Button, cmd::kHeaderInsertDate, 4, 13, 0, "Insert Date - Header"},
    {Kind::Button, cmd::kHeaderInsertTime, 5, 13, 0, "Insert Time - Header"},
    {Kind::Button, cmd::kHeaderInsertFileName, 6, 13, 0, "Insert File Name - Header"},
    {Kind::Button, cmd::kHeaderInsertDiagramName, 7, 13, 0, "Insert Diagram Name - Header"},
    {Kind::Button, cmd::kHeaderInsertField, 8, 13, 0, "Insert Field - Header"},
    {Kind::Button, cmd::kInsertField, 9, 13, 0, "Insert Field"},
    {Kind::Button, cmd::kMoveUp, 10, 13, 0, "Move Up"},
    {Kind::Button, cmd::kMoveDown, 11, 13, 0, "Move Down"},
    {Kind::Button, cmd::kShapeFields, 12, 13, 0, "Shape Fields"},
    {Kind::Button, cmd::kComponents, 13, 13, 0, "Components"},
    {Kind::Group, cmd::kShapes, 14, 13, 0x10000, "Shapes"},
    {Kind::PopupButton, cmd::kRenumberToolbar, 15, 13, 0, "Renumber Toolbar"},
    {Kind::Control, cmd::kNextShapeNumber, 16, 13, 18, "Next Shape Number"},
    {Kind::Button, cmd::kSaveAsWebPage, 17, 13, 0, "Save As Web Page"},
    {Kind::Button, cmd::kOutputWindow, 18, 13, 0, "Output Window"},
    {Kind::Button, cmd::kViewHiddenLines, 19, 13, 0, "View Hidden Lines"},
    {Kind::Button, cmd::kViewPageBreaks, 0, 14, 0, "View Page Breaks"},
    {Kind::Button, cmd::kFormatDiagram, 1, 14, 0, "Format Diagram"},
    {Kind::Button, cmd::kShadowAnd3DDialog, 2, 14, 0, "Shadow/3D"},
    {Kind::Button, cmd::kShowShapeNumber, 3, 14, 0, "Show Shape Number"},
    {Kind::Button, cmd::kHideShapeNumber, 4, 14, 0, "Hide Shape Number"},
    {Kind::Button, cmd::kShowAllShapeNumbers, 5, 14, 0, "Show All Shape Numbers"},
    {Kind::Button, cmd::kHideAllShapeNumbers, 6, 14, 0, "Hide All Shape Numbers"},
    {Kind::Button, cmd::kRenumberTool, 7, 14, 0, "Manual Renumber"},
    {Kind::Button, cmd::kAutoRenumber, 8, 14, 0, "Auto Renumber"},
    {Kind::Button, cmd::kDefaultNumberFormat, 9, 14, 0, "Default Number Format"},
    {Kind::Button, cmd::kNumberFormat, 10, 14, 0, "Number Format"},
    {Kind::Button, cmd::kInsertLegend, 11, 14, 0, "Insert Legend"},
    {Kind::Button, cmd::kShowGridDots, 12, 14, 0, "Show Grid Dots"},
    {Kind::Button, cmd::kSnapObjectsToGrid, 13, 14, 0, "Snap Objects To Grid"},
    {Kind::Button, cmd::kConvertToGraphic, 14, 14, 0, "Convert To Graphic"},
    {Kind::Button, cmd::kRotateByAngle, 15, 14, 0, "Rotate By Angle"},
    {Kind::Button, cmd::kTileVertically, 16, 14, 0, "Tile Vertically"},
    {Kind::Button, cmd::kCascade, 17, 14, 0, "Cascade"},
    {Kind::PopupButton, cmd::kArrangeMenu, 18, 14, 0x80, "Arrange"},
    {Kind::PopupButton, cmd::kCombineMenu, 19, 14, 0x80, "Combine"},
};

/// Their images come from a bitmap of their own.
constexpr CommandDef kTextStyleRecords[] = {
    {Kind::Button, cmd::kBold, 0, 0, 0, "Bold"},
    {Kind::Button, cmd::kItalic, 1, 0, 0, "Italic"},
    {Kind::Button, cmd::kUnderline, 2, 0, 0, "Underline"},
    {Kind::Button, cmd::kStrikethrough, 3, 0, 0, "Strikethrough"},
};

// For the font name and size boxes, where the user may type a value that is not in the list. The
// boxes draw their own rows, and CBS_HASSTRINGS makes the combo box keep the text of each row all
// the same, so that it can be read back and put into the edit field.
constexpr DWORD kEditableCombo = WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWN | CBS_OWNERDRAWFIXED |
                                 CBS_AUTOHSCROLL | CBS_HASSTRINGS;
// For the three style boxes. CBS_DROPDOWNLIST allows a choice from the list but no typing. Without
// CBS_HASSTRINGS an owner-drawn combo box stores a value for each row instead of its text, so code
// that needs a row's name can't ask the window for it.
constexpr DWORD kListCombo = WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED |
                             CBS_AUTOHSCROLL;
// For the zoom box: the system draws its rows, and a value can be typed.
constexpr DWORD kPlainCombo = WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN;
// For the next shape number, which has no list to drop down.
constexpr DWORD kPlainControl = WS_VISIBLE | WS_TABSTOP;
/// The colour wells' own style bits. The fill colour's well shows the automatic colour as an automatic fill is
/// painted.
constexpr DWORD kWellWithSpecialColors = 0xC000;
// One of the two bits of kWellWithSpecialColors: 0xC000 is 0x8000 and 0x4000 together. The text
// colour's row uses this one, the line colour's row both.
constexpr DWORD kWellWithAutomaticColor = 0x8000;
// Only the fill colour's row has the extra bit. The line colour's well has the same window class
// and differs from it by this bit alone.
constexpr DWORD kFillWellWithSpecialColors = kWellWithSpecialColors | kColorWellFill;

// A control's record holds its row number here in the style field, counted from 0: Font Name has
// 0, Text Style 3, the fill colour's well 6 and Next Shape Number 18. A row put in or moved makes
// the later records point at the wrong control, so add new rows at the end or renumber the records
// too. DescribeBarItem turns the special values into flags: a width of 0 means sized by the bar, a
// drop-down height of -1 means no drop-down, and a last field of 0 means no associated command.
constexpr ControlDef kControls[] = {
    {"VRNSF:FONTNAMECOMBOBOX", kEditableCombo, 146, 15, 175, cmd::kFormatFontName},
    {"VRNSF:FONTSIZECOMBOBOX", kEditableCombo, 48, 15, 175, cmd::kFormatFontSize},
    {"VRNSF_ZoomCombo", kPlainCombo, 70, 15, 175, cmd::kZoom},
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
    cmd::kNew, cmd::kOpen, cmd::kCloseDocument, cmd::kCloseAll, cmd::kSave, cmd::kSaveAs, cmd::kSaveAll,
    cmd::kSaveWorkspace, cmd::kSaveAsWebPage, cmd::kSaveTemplate, cmd::kComponents, cmd::kShapeLibrary,
    cmd::kOpenShapePalette, cmd::kPageSetup, cmd::kPrintPreview, cmd::kPrint, cmd::kPrintSetup, cmd::kSendMail
};
// The place in a list is the item's index on the bar, which GetItem and GetItemId take, so
// reordering a list moves the items for callers that use an index.
constexpr CommandId kEditBar[] = {
    cmd::kUndo, cmd::kRedo, cmd::kCut, cmd::kCopy, cmd::kPaste, cmd::kPasteSpecial, cmd::kSelect, cmd::kSelectAll,
    cmd::kClear, cmd::kDuplicate, cmd::kFind, cmd::kReplace, cmd::kOleLinks, cmd::kProperties
};
// Zoom is here twice on purpose of kind: kZoomControl is the combo box of control row 2, and kZoom
// is the plain button, which is also the command associated with that box.
constexpr CommandId kViewBar[] = {
    cmd::kFullScreen, cmd::kToolbars, cmd::kStatusBar, cmd::kOutputWindow, cmd::kViewNote, cmd::kViewHiddenLines,
    cmd::kViewPageBreaks, cmd::kRulers, cmd::kZoomControl, cmd::kZoomIn, cmd::kZoomOut, cmd::kZoomTool, cmd::kZoom,
    cmd::kCustomDataToolbar, cmd::kPresetStylesToolbar, cmd::kShowArrangeToolbar, cmd::kInches, cmd::kCentimeters
};
constexpr CommandId kInsertBar[] = {
    cmd::kLink, cmd::kInsertDepartment, cmd::kImport, cmd::kInsertSpcChart, cmd::kInsertOleObject
};
// The wells here are popup and combo buttons, not the controls with similar names that have rows
// in kControls; kNextShapeNumber is the one real control in this list. kRenumberTool has two
// records, and the later one counts, so its item goes by "Manual Renumber" and not by "Renumber
// Tool".
constexpr CommandId kFormatBar[] = {
    cmd::kFill, cmd::kLineAndBorder, cmd::kShadowAnd3DDialog, cmd::kFormatDiagram, cmd::kFillColorWell,
    cmd::kFillPatternWell, cmd::kLineColorWell, cmd::kLineWeightWell, cmd::kLineStyleWell, cmd::kArrowheadsWell,
    cmd::kCrossoversWell, cmd::kSourceArrowWell, cmd::kDestinationArrowWell, cmd::kShadowStyleWell, cmd::kThreeD,
    cmd::kFormatPainter, cmd::kShowNodes, cmd::kShapeFields, cmd::kShowShapeNumber, cmd::kShowAllShapeNumbers,
    cmd::kHideShapeNumber, cmd::kHideAllShapeNumbers, cmd::kNumberFormat, cmd::kDefaultNumberFormat,
    cmd::kAutoRenumber, cmd::kRenumberTool, cmd::kNextShapeNumber
};
// Bold, italic, underline and strikethrough have their records in kTextStyleRecords, so code that
// looks up the items of this bar must search both tables, as FindCommandRecord does.
constexpr CommandId kTextBar[] = {
    cmd::kFontName, cmd::kFontSize, cmd::kBold, cmd::kItalic, cmd::kUnderline, cmd::kStrikethrough, cmd::kOpaque,
    cmd::kFitToText, cmd::kTextColorWell, cmd::kVerticalTextAlignWell, cmd::kHorizontalTextAlignWell,
    cmd::kAlignTextLeft, cmd::kAlignTextCenter, cmd::kAlignTextRight, cmd::kAlignTextTop, cmd::kAlignTextMiddle,
    cmd::kAlignTextBottom, cmd::kVerticalText, cmd::kBullets, cmd::kDecreaseIndent, cmd::kIncreaseIndent,
    cmd::kIncreaseLineSpacing, cmd::kDecreaseLineSpacing, cmd::kRotateTextLeft, cmd::kRotateTextRight
};
// Many of these wells are on the Format bar too. An id may be on several bars, because a bar holds
// only ids and the record is looked up for each item.
constexpr CommandId kDrawingBar[] = {
    cmd::kDrawTool, cmd::kSelectorTool, cmd::kRotateTool, cmd::kEditPoints, cmd::kArrangeMenu, cmd::kCombineMenu,
    cmd::kLayerManager, cmd::kFillColorWell, cmd::kLineColorWell, cmd::kTextColorWell, cmd::kLineWeightWell,
    cmd::kLineStyleWell, cmd::kArrowheadsWell, cmd::kCrossoversWell, cmd::kShadowStyleWell, cmd::kThreeD
};
// Some commands here are shared with other bars, such as kFitToText with the Text bar and
// kLayerManager with the Drawing bar. A change to the record of one of them shows on both.
constexpr CommandId kArrangeBar[] = {
    cmd::kBringToFront, cmd::kSendToBack, cmd::kBringForward, cmd::kSendBackward, cmd::kRotateRight, cmd::kRotateLeft,
    cmd::kRotateByAngle, cmd::kFlipHorizontal, cmd::kFlipVertical, cmd::kGroup, cmd::kUngroup, cmd::kViewGuidelines,
    cmd::kAddVerticalGuideline, cmd::kAddHorizontalGuideline, cmd::kSnapToGrid, cmd::kShowGridDots,
    cmd::kSnapObjectsToGrid, cmd::kConnectShapes, cmd::kAlignLeft, cmd::kAlignCenter, cmd::kAlignRight, cmd::kAlignTop,
    cmd::kAlignMiddle, cmd::kAlignBottom, cmd::kSpaceEvenlyAcrossCenters, cmd::kSpaceEvenlyDownCenters,
    cmd::kSpaceEvenlyAcrossEdges, cmd::kSpaceEvenlyDownEdges, cmd::kMakeSameWidth, cmd::kMakeSameHeight,
    cmd::kMakeSameSizeBoth, cmd::kMakeSameSizeFitToText, cmd::kReplaceShape, cmd::kReverseEnds, cmd::kFitToText,
    cmd::kLayerManager, cmd::kAddLayer, cmd::kEditAllLayers, cmd::kMoveToLayer, cmd::kMoveBackOneLayer,
    cmd::kMoveForwardOneLayer
};
// This bar goes by the id of a command, kCombineMenu, which is itself a popup button on the
// Drawing bar.
constexpr CommandId kCombineBar[] = {
    cmd::kConvertToShape, cmd::kConnectOpen, cmd::kConnectClosed, cmd::kDisconnect, cmd::kJoin, cmd::kIntersect,
    cmd::kOutline, cmd::kSlice
};
constexpr CommandId kToolsBar[] = {
    cmd::kSpelling, cmd::kProtectDocument, cmd::kExportSelected, cmd::kExport, cmd::kCustomize, cmd::kOptions
};
// kShapes is the only record of kind Group, so this is the predefined bar that takes
// DescribeBarItem through its Group case. Its connector and drawing tools appear both singly and
// behind the buttons kConnectorLineTool and kDrawTool.
constexpr CommandId kDrawToolsBar[] = {
    cmd::kSelectorTool, cmd::kInsertDepartment, cmd::kShapes, cmd::kConnectorLineTool, cmd::kTextTool,
    cmd::kRenumberToolbar, cmd::kZoomBar, cmd::kDirectConnectorLine, cmd::kRightAngleConnectorLine,
    cmd::kCurvedConnectorLine, cmd::kOrgChartConnectorLine, cmd::kCauseAndEffectLine, cmd::kLightningBoltConnectorLine,
    cmd::kDrawTool, cmd::kDrawSquare, cmd::kDrawRoundedSquare, cmd::kDrawRectangle, cmd::kDrawRoundedRectangle,
    cmd::kDrawCircle, cmd::kDrawEllipse, cmd::kDrawPolygon, cmd::kDrawSmoothedPolygon, cmd::kDrawJointedLine,
    cmd::kDrawCurvedLine
};
constexpr CommandId kDataBar[] = {
    cmd::kShapeFields, cmd::kSetupCustomData, cmd::kCustomDataOptions, cmd::kUpdateFromLinkedDiagrams,
    cmd::kInsertLegend
};
// kTileHorizontally and kTileHorizontallyToo have the same English name in their records but are
// separate ids with separate images, so a search by name can't tell them apart.
constexpr CommandId kWindowBar[] = {
    cmd::kNewWindow, cmd::kTileVertically, cmd::kTileHorizontally, cmd::kCascade, cmd::kTileHorizontallyToo
};
constexpr CommandId kHelpBar[] = {
    cmd::kHelpTopics, cmd::kTipOfTheDay, cmd::kUsingHelp, cmd::kAbout
};
// The three boxes are controls: shape style is row 4 of kControls, line style row 5 and text style
// row 3. Their order on the bar is therefore not the order of their rows.
constexpr CommandId kStylesBar[] = {
    cmd::kShapeStyle, cmd::kAddShapeStyle, cmd::kEditShapeStyles, cmd::kLineStyle, cmd::kAddLineStyle,
    cmd::kEditLineStyles, cmd::kTextStyle, cmd::kAddTextStyle, cmd::kEditTextStyles
};
// kChartScriptEditor is named in neither record table. Unless a dynamic command has its id,
// DescribeBarItem gives it a plain button without an image.
constexpr CommandId kSimulationBar[] = {
    cmd::kVbScriptEditor, cmd::kChartScriptEditor, cmd::kInsertEntity, cmd::kEntityManager, cmd::kExecuteRunplan,
    cmd::kStopRunplan, cmd::kPauseRunplan, cmd::kStepRunplan
};
// kControls is here the command with that id, a combo button, and not the control table of the
// same name above.
constexpr CommandId kVisualBasicBar[] = {
    cmd::kVisualBasicEditor, cmd::kDesignMode, cmd::kCodeAssistant, cmd::kVbProperties, cmd::kEditCode, cmd::kControls,
    cmd::kCheckBoxControl, cmd::kTextBoxControl, cmd::kCommandButtonControl, cmd::kOptionButtonControl,
    cmd::kListBoxControl, cmd::kComboBoxControl, cmd::kToggleButtonControl, cmd::kSpinButtonControl,
    cmd::kScrollBarControl, cmd::kLabelControl, cmd::kImageControl, cmd::kMoreControls
};
// clang-format on

struct DefaultBar {
    // Doubles as the id of the string resource from which the bar's name is read.
    CommandId barId;
    // Refers to one of the constant arrays above without copying it. They last as long as the
    // program, so the span stays valid in the bar objects made from it.
    std::span<const CommandId> items;
};

// The bars are created in this order, and each bar id should be listed once, since FindDefaultBar
// stops at the first match.
constexpr DefaultBar kDefaultBars[] = {
    {IDS_BAR_FILE, kFileBar},
    {IDS_BAR_EDIT, kEditBar},
    {IDS_BAR_VIEW, kViewBar},
    {IDS_BAR_INSERT, kInsertBar},
    {IDS_BAR_FORMAT, kFormatBar},
    {IDS_BAR_TEXT, kTextBar},
    {IDS_BAR_DRAWING, kDrawingBar},
    {IDS_BAR_ARRANGE, kArrangeBar},
    {cmd::kCombineMenu, kCombineBar},
    {IDS_BAR_TOOLS, kToolsBar},
    {IDS_BAR_DRAW, kDrawToolsBar},
    {IDS_BAR_DATA, kDataBar},
    {IDS_BAR_WINDOW, kWindowBar},
    {IDS_BAR_HELP, kHelpBar},
    {IDS_BAR_STYLES, kStylesBar},
    {IDS_BAR_SIMULATION, kSimulationBar},
    {IDS_BAR_VISUAL_BASIC, kVisualBasicBar},
};

}  // namespace

// The records come in the order of their images. A walk over them meets kRenumberTool twice,
// whereas FindCommandRecord knows only the later of the two.
std::span<const CommandDef> GetCommandRecords() {
    return kCommandRecords;
}

// Kept apart from the main records because the image positions start again at 0, 0 in another
// bitmap: column 0 of row 0 is New in the main table and Bold here.
std::span<const CommandDef> GetTextStyleRecords() {
    return kTextStyleRecords;
}

// A record of kind Control indexes this span with its style; the styles of the other kinds are not
// row numbers.
std::span<const ControlDef> GetControlTable() {
    return kControls;
}

// Gives the record of an id from either table, or null if neither has it. Dynamic commands are not
// found here; DescribeBarItem asks for them separately. The pointer leads into a constant table,
// so it stays valid and must not be deleted.
const CommandDef* FindCommandRecord(CommandId id) {
    // Every main record, then every text-style record, a later one replacing an earlier one with the same id.
    static const std::map<CommandId, const CommandDef*> byId = [] {
        std::map<CommandId, const CommandDef*> records;
        for (const std::span<const CommandDef> table :
             {std::span<const CommandDef>{kCommandRecords}, std::span<const CommandDef>{kTextStyleRecords}}) {
            // The reference matters: the map stores the address of the record, which has to be the
            // element of the table and not a loop copy that is gone after the round.
            for (const CommandDef& record : table)
                records.insert_or_assign(record.id, &record);
        }
        return records;
    }();
    // The map is constant, so an unknown id is looked up with find and adds no empty entry.
    const auto found = byId.find(id);
    return found == byId.end() ? nullptr : found->second;
}

// Turns a command id into what a bar needs to make the item. The sources are tried in a fixed
// order: 0 is a separator, then come the records, then the dynamic commands, and what is left
// becomes a button without an image. An id that has both a record and a dynamic command is
// therefore described by its record. Every id gives some item, so callers can't use the result to
// test whether a command exists.
BarItemSpec DescribeBarItem(CommandId id, std::int32_t style) {
    using Type = BarItemSpec::Type;
    if (id == 0)
        return {};
    if (const CommandDef* const record = FindCommandRecord(id)) {
        // The caller's style wins over the record's, unless the caller passes kRecordStyle to ask
        // for the record's own: New then gets 0x8. For a control the value is not used, since its
        // record's style is a row number.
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
            // There is no range check, so each Control record must hold the number of an existing
            // row.
            const ControlDef& control = kControls[record->style];
            // Three examples: Font Name has a width of 146, a drop-down height of 175 and an
            // associated command, so it gets kHasDropDown and kHasAssociatedCommand. The fill
            // colour's well has 0, -1 and 0 and gets only kSizedByBar. Next Shape Number has 100,
            // -1 and 0 and gets no flag.
            unsigned flags = 0;
            if (control.dropDownHeight != -1)
                flags |= control_flags::kHasDropDown;
            if (control.width == 0)
                flags |= control_flags::kSizedByBar;
            if (control.associatedCommand != 0)
                flags |= control_flags::kHasAssociatedCommand;
            // The style of the item is the row number, whatever style the caller passed. The item
            // also points to its row in the constant table, so it can be copied and kept freely.
            return {Type::Control, id, record->style, &control, flags};
        }
        }
    }
    if (const CDynamicCommand* const command = FindDynamicCommand(id)) {
        // A dynamic command has no record whose style could be taken, so kRecordStyle means 0
        // here.
        std::int32_t itemStyle = style == item_style::kRecordStyle ? 0 : style;
        // The flag is added to the style and replaces none of its other bits.
        if (!command->GetImage())
            itemStyle |= item_style::kNoImage;
        return {Type::Button, id, itemStyle};
    }
    // An id that nothing describes still gets a button, so that the item keeps its place on the
    // bar and the indexes after it don't shift.
    return {Type::Button, id, item_style::kNoImage};
}

// Splits a command's string resource at its line breaks into prompt, tool tip and menu text, in
// this order. "Opens a file\nOpen" gives the prompt "Opens a file" and the tool tip "Open" and
// leaves the menu text empty. An empty string leaves all three empty, and what follows a third
// line break is dropped.
CommandTexts LoadCommandTexts(CommandId id) {
    const std::string text = LoadResString(id);
    CommandTexts texts;
    // The order of these pointers is the order of the parts in the string; changing it would mix
    // up the texts.
    std::string* const parts[] = {&texts.prompt, &texts.toolTip, &texts.menuText};
    std::size_t start = 0;
    for (std::string* const part : parts) {
        const std::size_t end = text.find('\n', start);
        *part = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // The last part has been taken, and the remaining texts stay empty as they were made.
        if (end == std::string::npos)
            break;
        // When the line break is the last character, this is the length of the text, where substr
        // still gives an empty string; one more would make it throw.
        start = end + 1;
    }
    return texts;
}

// Makes a tool tip from a menu text by dropping the shortcut, the dots and the mnemonic marks:
// "&Open...\tCtrl+O" becomes "Open", and "Save && Close" becomes "Save & Close".
std::string MenuToToolTip(std::string_view menuText) {
    // The shortcut has to go first. With "\tCtrl+O" still there, the text would not end in dots
    // and they would stay in the tip. Without a tab, find gives npos and substr keeps the whole
    // text.
    menuText = menuText.substr(0, menuText.find('\t'));
    if (menuText.ends_with("..."))
        menuText.remove_suffix(3);
    std::string tip;
    // At an ampersand the condition in the loop also steps to the next character, which is then
    // added unseen. So the second one of "&&" is kept, and one at the very end of the text is
    // dropped without reading past it.
    for (std::size_t i = 0; i < menuText.size(); ++i) {
        // "&&" stands for one ampersand; a single one marks the mnemonic.
        if (menuText[i] == '&' && ++i == menuText.size())
            break;
        tip += menuText[i];
    }
    return tip;
}

// Describes the items added at run time, which are numbered after the bar's static ones. With 4
// static items, index 5 is m_added[1], while index 3 gives -1 and so no item. The empty optional
// means that there is no item at this index; a separator is an item and comes back as a spec.
std::optional<BarItemSpec> CBarDef::GetItem(int index) const {
    const int added = index - GetStaticCount();
    // The size is cast to int so that the comparison stays signed. The test for a negative number
    // also turns away the static indexes, which a derived class has to handle before it calls
    // this.
    if (added < 0 || added >= static_cast<int>(m_added.size()))
        return std::nullopt;
    // The id is read from the command each time, so the item matches the id that the command has
    // now.
    return DescribeBarItem(m_added[added]->GetId(), item_style::kNoImage);
}

// Counts the indexes as GetItem does. The result 0 is also the id of a separator, so a caller that
// must tell a separator from a missing item should use GetItem.
CommandId CBarDef::GetItemId(int index) const {
    const int added = index - GetStaticCount();
    if (added < 0 || added >= static_cast<int>(m_added.size()))
        return 0;
    return m_added[added]->GetId();
}

// Appends a command to the bar and returns its index, which counts the static items too. The
// reference must not be null, since the command is used at once, and the caption replaces the one
// that the command had.
int CBarDef::AddCommand(std::string caption, Ref<CCaptionCommand> command) {
    command->SetCaption(std::move(caption));
    // Without a group the command would have no id, and its item would be a separator.
    if (!command->GetGroup())
        CCommandGroup::GetDefault().AddCommand(*command);
    // The reference is moved only now, after the caption and the group are set through it; an
    // earlier move could leave it empty. The bar then shares in keeping the command alive.
    m_added.push_back(std::move(command));
    // The new item is the last one, so its index is the count less one: with 4 static items and
    // one command added before, the second gets 5.
    return GetItemCount() - 1;
}

// Puts the predefined items before the added ones: an index in the static range is answered from
// the constant list, and any other goes to the base class, which subtracts the static count
// itself. The index must therefore be passed on unchanged.
std::optional<BarItemSpec> CDefaultBarDef::GetItem(int index) const {
    if (index >= 0 && index < GetStaticCount())
        return DescribeBarItem(m_items[index], 0);
    return CBarDef::GetItem(index);
}

// Keeps the same split as GetItem, so that both speak of the same item for an index. A change to
// the order in one must be made in the other.
CommandId CDefaultBarDef::GetItemId(int index) const {
    if (index >= 0 && index < GetStaticCount())
        return m_items[index];
    return CBarDef::GetItemId(index);
}

// Reads the bar's name from the string with the bar's id. If the string has a second part that
// isn't empty, which is the tool tip in a command's string, that part is the name; otherwise the
// whole text is. So "File" gives "File", and "Combines shapes\nCombine" gives "Combine". The
// string is loaded anew for each call.
std::string CDefaultBarDef::GetName() const {
    const std::string text = LoadResString(m_barId);
    const std::size_t lineBreak = text.find('\n');
    std::string_view name = text;
    if (lineBreak != std::string::npos) {
        // The part is cut from a view and not from the string itself: substr of a string returns a
        // temporary string, and a view into that would dangle after this statement.
        const std::string_view second = std::string_view{text}.substr(lineBreak + 1);
        if (const std::string_view part = second.substr(0, second.find('\n')); !part.empty())
            name = part;
    }
    // The name is still a view into the local text here; MenuToToolTip returns a string of its
    // own, so nothing refers to the text after the return.
    return MenuToToolTip(name);
}

// Gives the one table that the whole program shares, made on the first call. Bars that a caller
// adds or changes through it are therefore seen by all later callers.
CCommandTable& CCommandTable::Get() {
    static CCommandTable table;
    return table;
}

// Makes the predefined bars on first use and then returns the same list, which callers may change.
// Since emptiness is the sign that the bars haven't been made, a list that someone clears is
// filled with the predefined bars again by the next call. The list owns the bars through pointers,
// so a bar keeps its address when the list grows, but not its place when others are taken out.
std::vector<std::unique_ptr<CBarDef>>& CCommandTable::GetDefaultBars() {
    if (m_bars.empty()) {
        for (const DefaultBar& bar : kDefaultBars)
            m_bars.push_back(std::make_unique<CDefaultBarDef>(bar.barId, bar.items));
    }
    return m_bars;
}

// Finds a predefined bar by its id, or null if there is none; the first call may have to make the
// bars, so the method can't be const. The bar still belongs to the table, and the pointer is good
// as long as the bar stays in the list.
const CDefaultBarDef* CCommandTable::FindDefaultBar(CommandId barId) {
    for (const auto& bar : GetDefaultBars()) {
        // The list holds pointers to the base class, so it may also contain bars without a
        // predefined id. The cast gives null for them, and they are passed over.
        if (const auto* const predefined = dynamic_cast<const CDefaultBarDef*>(bar.get());
            predefined && predefined->GetBarId() == barId)
            return predefined;
    }
    return nullptr;
}

}  // namespace ledgrove
