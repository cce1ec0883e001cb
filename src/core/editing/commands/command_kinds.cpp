// Which commands change a document, and which work inside a text edit.
#include "core/editing/commands/command_kinds.h"

#include <algorithm>
#include <bitset>
#include <limits>
#include <span>

#include "core/editing/commands/command_ids.h"
#include "core/text/editing/text_edit.h"

namespace ledgrove {
namespace {

using namespace cmd;

// clang-format off
constexpr CommandId kEditingCommands[] = {
    kPageSetup, kEditText, kUndo, kRedo, kCut, kPaste, kPasteSpecial, kClear, kDuplicate, kReplace, kInsertOleObject,
    kOleLinks, kFirstOleVerb, kOleConvert, kViewGuidelines, kSnapToGrid, kFormatDiagram, kFont, kFill, kFormatShape,
    kLineAndBorder, kFormatLine, kArrowheads, kCrossovers, kFitToText, kFormatPainter, kBold, kItalic, kUnderline,
    kStrikethrough, kOpaque, kShadowAnd3D, kSpelling, kCustomize, kImport, kBringToFront, kSendToBack, kGroup, kUngroup,
    kRotateRight, kRotateLeft, kFlipHorizontal, kFlipVertical, kSetupCustomData, kCustomDataOptions,
    kUpdateFromLinkedDiagrams, kLink, kAddHorizontalGuideline, kInches, kCentimeters, kAddVerticalGuideline, kShapeTool,
    kLineTool, kTextTool, kDirectConnectorLine, kRightAngleConnectorLine, kCurvedConnectorLine, kOrgChartConnectorLine,
    kCauseAndEffectLine, kLightningBoltConnectorLine, kAddShapeStyle, kEditShapeStyles, kAddLineStyle, kEditLineStyles,
    kAddTextStyle, kEditTextStyles, kReplaceShape, kShowNodes, kAlignLeft, kAlignRight, kAlignCenter, kAlignTop,
    kAlignBottom, kAlignMiddle, kSpaceEvenlyAcrossCenters, kSpaceEvenlyDownCenters, kSpaceEvenlyAcrossEdges,
    kSpaceEvenlyDownEdges, kMakeSameWidth, kMakeSameHeight, kMakeSameSizeBoth, kMakeSameSizeFitToText, kAlignTextLeft,
    kAlignTextCenter, kAlignTextRight, kAlignTextBottom, kAlignTextMiddle, kAlignTextTop, kFontName, kFontSize,
    kFillColorWell, kShadowStyleWell, kLineColorWell, kLineStyleWell, kArrowheadsWell, kCrossoversWell, kTextColorWell,
    kVerticalTextAlignWell, kHorizontalTextAlignWell, kLineWeightWell, kFillPatternWell, kTextStyle, kShapeStyle,
    kLineStyle, kSourceArrowWell, kDestinationArrowWell, kCenterDrawing, kCenterOnPageAcross, kCenterOnPageDown,
    kLayerManager, kEditAllLayers, kAddLayer, kMoveToLayer, kMoveBackOneLayer, kMoveForwardOneLayer, kConnectorLineTool,
    kDrawTool, kThreeD, kFilledLine, kConvertToShape, kOutline, kConnectOpen, kDisconnect, kConnectClosed, kJoin,
    kIntersect, kSlice, kBringForward, kSendBackward, kRotateByAngle, kVbScriptEditor, kInsertEntity, kVerticalText,
    kShowShapeNumber, kHideShapeNumber, kShowAllShapeNumbers, kHideAllShapeNumbers, kRenumberTool, kAutoRenumber,
    kDefaultNumberFormat, kNumberFormat, kInsertLegend, kShowGridDots, kSnapObjectsToGrid, kConvertToGraphic,
    kInsertDepartment, kDrawSquare, kDrawRoundedSquare, kDrawRectangle, kDrawRoundedRectangle, kDrawCircle,
    kDrawEllipse, kDrawPolygon, kDrawSmoothedPolygon, kDrawJointedLine, kDrawCurvedLine, kVisualBasicEditor,
    kDesignMode, kVbProperties, kCodeAssistant, kEditCode, kCheckBoxControl, kTextBoxControl, kCommandButtonControl,
    kOptionButtonControl, kListBoxControl, kComboBoxControl, kToggleButtonControl, kSpinButtonControl,
    kScrollBarControl, kLabelControl, kImageControl, kControls, kMoreControls, kInsertImage, kInsertSpcChart,
    kRotateTextLeft, kRotateTextRight, kTemplateSettings,
};

/// These have no caption, and so no name.
constexpr CommandId kUnnamedEditingCommands[] = {
    32792, 32799, 32806, 32883, 32885, 32887, 32888, 32889, 32890, 32891, 32988, 32997, 33056, 33060, 33061, 33071,
    33084, 33085, 33086, 33087, 33088, 33103, 33139, 33147, 33149, 33177, 33178, 33340,
};

constexpr CommandId kTextEditCommands[] = {
    kFinished, kVerticalText, kFontName, kFontSize, kZoomControl, kTextColorWell, kVerticalTextAlignWell,
    kHorizontalTextAlignWell, kTextColorControl, kZoom, kRulers, kViewGuidelines, kSnapToGrid, kFitToText, kSpelling,
    kBold, kItalic, kUnderline, kStrikethrough, kAlignTextLeft, kAlignTextRight, kAlignTextCenter, kAlignTextTop,
    kAlignTextBottom, kAlignTextMiddle, kOpaque, kAddTextStyle, kEditTextStyles, kTextStyle, kRotateTextLeft,
    kRotateTextRight, kIncreaseLineSpacing, kDecreaseLineSpacing, kBullets, kInsertField, kDecreaseIndent,
    kIncreaseIndent, kClear, kCopy, kCut, kFind, kPaste, kPasteSpecial, kReplace, kSelectAll, kUndo, kRedo, kFont,
    kToolbars,
};

constexpr CommandId kUnnamedTextEditCommands[] = {32775, 32780, 32781, 32782, 32827, 32988, 32992, 32993, 57670, 57895};
// clang-format on

/// The commands that show toolbars and choose a zoom.
constexpr CommandId kFirstViewCommand = 32901;
constexpr CommandId kLastViewCommand = 32966;

class CommandSet {
public:
    CommandSet(std::span<const CommandId> named, std::span<const CommandId> unnamed) {
        for (const auto ids : {named, unnamed})
            std::ranges::for_each(ids, [this](CommandId id) { m_members.set(id); });
    }

    bool Contains(CommandId id) const { return m_members[id]; }

private:
    std::bitset<std::numeric_limits<CommandId>::max() + 1> m_members;
};

bool WorksInsideTextEdit(CommandId id) {
    static const CommandSet commands{kTextEditCommands, kUnnamedTextEditCommands};
    return commands.Contains(id) || (id >= kFirstViewCommand && id <= kLastViewCommand);
}

}  // namespace

bool IsEditingCommand(CommandId id) {
    static const CommandSet commands{kEditingCommands, kUnnamedEditingCommands};
    return commands.Contains(id);
}

bool RefuseEditingCommand(const CommandMessage& message) {
    if (!IsEditingCommand(message.GetId()))
        return false;
    if (CCmdUI* const update = message.GetUpdate())
        update->Enable(false);
    return true;
}

void EndTextEditForCommand(CommandId id) {
    if (IsTextEditActive() && !WorksInsideTextEdit(id))
        EndTextEdit();
}

}  // namespace ledgrove
