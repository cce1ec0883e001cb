// The command bars that the program brings: the name, the side and the commands of each.
#include "ui/bars/command_bars.h"

#include <algorithm>
#include <array>
#include <cstring>

#include <commctrl.h>

#include "core/app/grov_app.h"
#include "core/editing/commands/command_ids.h"
#include "platform/base/system/registry.h"
#include "platform/base/text/resource_strings.h"
#include "platform/controls/bars/menu_popup.h"
#include "platform/controls/color_well.h"
#include "platform/controls/combo_control.h"
#include "platform/controls/control_class.h"
#include "platform/controls/painting.h"
#include "platform/framework/application.h"
#include "platform/framework/dynamic_command.h"
#include "resources/bars_ids.h"
#include "resources/commands_ids.h"
#include "ui/bars/toolbars_dialog.h"
#include "ui/commands/format_wells.h"
#include "ui/common/command_table.h"
#include "ui/common/context_menus.h"
#include "ui/controls/font_boxes.h"
#include "ui/controls/style_combos.h"
#include "ui/extensions/extension_commands.h"
#include "ui/tools/next_number_ctrl.h"

namespace ledgrove {

const std::vector<BuiltInBar>& GetBuiltInBars() {
    // clang-format off
    static const std::vector<BuiltInBar> bars = {
    {IDS_BAR_STANDARD, DockSide::Top, 0x14, {
        cmd::kNew, cmd::kOpen, cmd::kSave, 0, cmd::kPrint, cmd::kPrintPreview, cmd::kSpelling, 0, cmd::kCut,
        cmd::kCopy, cmd::kPaste, cmd::kFormatPainter, 0, cmd::kUndo, cmd::kRedo, 0, cmd::kOpenShapePalette,
        cmd::kShowArrangeToolbar, 0, cmd::kProperties, 0, cmd::kZoomControl, 0, cmd::kHelpTopics}},
    {IDS_BAR_FORMATTING, DockSide::Top, 0x14, {
        cmd::kFontName, 0, cmd::kFontSize, 0, cmd::kBold, cmd::kItalic, cmd::kUnderline, cmd::kOpaque,
        cmd::kTextColorWell, 0, cmd::kVerticalTextAlignWell, cmd::kHorizontalTextAlignWell, 0, cmd::kInsertField, 0,
        cmd::kBullets, cmd::kDecreaseIndent, cmd::kIncreaseIndent, 0, cmd::kIncreaseLineSpacing,
        cmd::kDecreaseLineSpacing, 0, cmd::kRotateTextLeft, cmd::kRotateTextRight}},
    {IDS_BAR_DRAW, DockSide::Left, 0x14, {
        cmd::kSelectorTool, 0, cmd::kInsertDepartment, cmd::kShapes, cmd::kConnectorLineTool, cmd::kTextTool,
        cmd::kRenumberToolbar, cmd::kZoomBar}},
    {IDS_BAR_DRAWING, DockSide::Bottom, 0x14, {
        cmd::kDrawTool, cmd::kSelectorTool, cmd::kRotateTool, 0, cmd::kEditPoints, 0, cmd::kRotateRight,
        cmd::kRotateLeft, cmd::kFlipHorizontal, cmd::kFlipVertical, 0, cmd::kArrangeMenu, cmd::kCombineMenu,
        cmd::kLayerManager, 0, cmd::kFillColorWell, cmd::kLineColorWell, cmd::kTextColorWell, cmd::kLineWeightWell,
        cmd::kLineStyleWell, cmd::kArrowheadsWell, cmd::kCrossoversWell, cmd::kShadowStyleWell, cmd::kThreeD}},
    {IDS_BAR_STYLES, DockSide::Top, 0x14, {
        cmd::kShapeStyle, 0, cmd::kAddShapeStyle, cmd::kEditShapeStyles, 0, cmd::kLineStyle, 0, cmd::kAddLineStyle,
        cmd::kEditLineStyles, 0, cmd::kTextStyle, 0, cmd::kAddTextStyle, cmd::kEditTextStyles}},
    {IDS_BAR_DATA, DockSide::Top, 0x14, {cmd::kSetupCustomData, cmd::kInsertLegend, 0, cmd::kUpdateFromLinkedDiagrams}},
    {IDS_BAR_SIMULATION, DockSide::Top, 0x14, {
        cmd::kInsertEntity, cmd::kEntityManager, 0, cmd::kExecuteRunplan, cmd::kStopRunplan, cmd::kPauseRunplan,
        cmd::kStepRunplan}},
    {IDS_BAR_VISUAL_BASIC, DockSide::Top, 0x14, {
        cmd::kVisualBasicEditor, cmd::kDesignMode, 0, cmd::kVbProperties, cmd::kEditCode, cmd::kCodeAssistant, 0,
        cmd::kControls}},
    {cmd::kConnectorLineTool, DockSide::Left, 0x4, {
        cmd::kDirectConnectorLine, cmd::kRightAngleConnectorLine, cmd::kCurvedConnectorLine,
        cmd::kOrgChartConnectorLine, cmd::kCauseAndEffectLine, cmd::kLightningBoltConnectorLine}},
    {cmd::kDrawTool, DockSide::Left, 0x0, {
        cmd::kDrawSquare, cmd::kDrawRoundedSquare, cmd::kDrawRectangle, cmd::kDrawRoundedRectangle, cmd::kDrawCircle,
        cmd::kDrawEllipse, cmd::kDrawPolygon, cmd::kDrawSmoothedPolygon, cmd::kDrawJointedLine, cmd::kDrawCurvedLine}},
    {cmd::kZoomBar, DockSide::Left, 0x4, {cmd::kZoomTool, cmd::kZoomIn, cmd::kZoomOut, cmd::kPreviousZoom}},
    {cmd::kFillColorWell, DockSide::Floating, 0x1, {cmd::kFillColorControl}},
    {cmd::kLineColorWell, DockSide::Floating, 0x1, {cmd::kLineColorControl}},
    {cmd::kTextColorWell, DockSide::Floating, 0x1, {cmd::kTextColorControl}},
    {cmd::kLineWeightWell, DockSide::Floating, 0x1, {cmd::kLineWeightControl}},
    {cmd::kFillPatternWell, DockSide::Floating, 0x1, {cmd::kPatternControl}},
    {cmd::kLineStyleWell, DockSide::Floating, 0x1, {cmd::kLineStyleControl}},
    {cmd::kArrowheadsWell, DockSide::Floating, 0x1, {cmd::kArrowheadsControl}},
    {cmd::kCrossoversWell, DockSide::Floating, 0x1, {cmd::kCrossoversControl}},
    {cmd::kShadowStyleWell, DockSide::Floating, 0x1, {cmd::kShadowControl}},
    {cmd::kSourceArrowWell, DockSide::Floating, 0x1, {cmd::kSourceArrowControl}},
    {cmd::kDestinationArrowWell, DockSide::Floating, 0x1, {cmd::kDestinationArrowControl}},
    {cmd::kHorizontalTextAlignWell, DockSide::Floating, 0x1, {
        cmd::kAlignTextLeft, cmd::kAlignTextCenter, cmd::kAlignTextRight}},
    {cmd::kVerticalTextAlignWell, DockSide::Floating, 0x1, {
        cmd::kAlignTextTop, cmd::kAlignTextMiddle, cmd::kAlignTextBottom}},
    {cmd::kThreeD, DockSide::Floating, 0x1, {cmd::kThreeDControl, cmd::kUnnamed33174}},
    {cmd::kControls, DockSide::Floating, 0x4, {
        cmd::kCheckBoxControl, cmd::kTextBoxControl, cmd::kCommandButtonControl, cmd::kOptionButtonControl,
        cmd::kListBoxControl, cmd::kComboBoxControl, cmd::kToggleButtonControl, cmd::kSpinButtonControl,
        cmd::kScrollBarControl, cmd::kLabelControl, cmd::kImageControl, cmd::kMoreControls}},
    {cmd::kAlignMenu, DockSide::Floating, 0x0, {
        cmd::kAlignLeft, cmd::kAlignCenter, cmd::kAlignRight, 0, cmd::kAlignTop, cmd::kAlignMiddle, cmd::kAlignBottom}},
    {cmd::kOrderMenu, DockSide::Floating, 0x0, {
        cmd::kBringToFront, cmd::kSendToBack, cmd::kBringForward, cmd::kSendBackward}},
    {cmd::kMakeSameSizeMenu, DockSide::Floating, 0x0, {
        cmd::kMakeSameWidth, cmd::kMakeSameHeight, cmd::kMakeSameSizeBoth, cmd::kMakeSameSizeFitToText}},
    {cmd::kSpaceEvenlyMenu, DockSide::Floating, 0x0, {
        cmd::kSpaceEvenlyAcrossCenters, cmd::kSpaceEvenlyDownCenters, cmd::kSpaceEvenlyAcrossEdges,
        cmd::kSpaceEvenlyDownEdges}},
    {cmd::kShapes, DockSide::Left, 0x1, {cmd::kShapeLibrary}},
    {cmd::kRenumberToolbar, DockSide::Top, 0x0, {
        cmd::kShowShapeNumber, cmd::kShowAllShapeNumbers, cmd::kHideShapeNumber, cmd::kHideAllShapeNumbers, 0,
        cmd::kNumberFormat, cmd::kDefaultNumberFormat, 0, cmd::kAutoRenumber, cmd::kRenumberTool}},
    {cmd::kArrangeMenu, DockSide::Floating, 0x4, {
        cmd::kAlignMenu, cmd::kMakeSameSizeMenu, cmd::kSpaceEvenlyMenu, cmd::kOrderMenu, 0, cmd::kGroup, cmd::kUngroup}},
    {cmd::kCombineMenu, DockSide::Floating, 0x0, {
        cmd::kConnectOpen, cmd::kConnectClosed, cmd::kDisconnect, 0, cmd::kJoin, cmd::kIntersect, cmd::kOutline,
        cmd::kSlice}},
    {cmd::kNew, DockSide::Left, 0x1, {}},
    };
    // clang-format on
    return bars;
}

}  // namespace ledgrove
