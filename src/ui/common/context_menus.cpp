// The context menus: lists of command ids that the command-bar library turns into popup menus.
#include "ui/common/context_menus.h"

#include "core/editing/commands/command_ids.h"

namespace ledgrove {
namespace {

using namespace cmd;

constexpr CommandId kSeparator = 0;
// Commands of the views and editors that have no record of their own.
/// The rulers' own Rulers toggle, which no update disables or checks.

struct ContextMenu {
    unsigned id;
    std::span<const CommandId> items;
};

// clang-format off
constexpr CommandId kViewBackground[] = {kCut, kCopy, kPaste, kSeparator, kSelect, kZoom, kSeparator, kFormatDiagram};
constexpr CommandId kViewShape[] = {kCut, kCopy, kPaste, kSeparator, kEditText, kFormatShape, kFont, kShapeFields, kEditTextAreas,
                                    kSeparator, kProperties};
constexpr CommandId kViewLine[] = {kCut, kCopy, kPaste, kSeparator, kDragLine, kResetEditedLines, kSeparator,
                                   kFormatShape};
constexpr CommandId kViewOleObject[] = {kCut, kCopy, kPaste, kSeparator, kFirstOleVerb};
/// The bars' menu puts the bars above the first separator.
constexpr CommandId kBars[] = {kSeparator, kToolbars, kCustomize};
constexpr CommandId kRuler[] = {kPageSetup, kAddVerticalGuideline, kAddHorizontalGuideline, kSeparator,
                                kViewGuidelines, kSnapToGrid, kRulersFromRuler, kSeparator, kInches, kCentimeters};
constexpr CommandId kViewTextBlock[] = {kCut, kCopy, kPaste, kSeparator, kEditText, kFormatShape, kFont, kEditPoints,
                                        kSeparator, kAttachText, kConvertToShape};
constexpr CommandId kTextEditing[] = {kCut, kCopy, kPaste, kSelectAll, kSeparator, kFont, kInsertField};
constexpr CommandId kViewSnapSheet[] = {kCut, kCopy, kPaste, kSeparator, kEditSnapSheet, kProperties};
constexpr CommandId kViewGroup[] = {kCut, kCopy, kPaste, kSeparator, kUngroup};
constexpr CommandId kViewDepartment[] = {kCut, kCopy, kPaste, kSeparator, kFont, kFormatShape, kSeparator,
                                         kFormatDiagram};
constexpr CommandId kTextAreaAlignment[] = {kAddTextAreaLeft, kAddTextAreaTop, kAddTextAreaRight, kAddTextAreaBottom};
constexpr CommandId kTextAreaPlacement[] = {kTextAreaFont, kTextAreaFill, kTextAreaLine};
constexpr CommandId kTextAreaFit[] = {kTextAreaSizeInUnits, kTextAreaSizeInPercent};
constexpr CommandId kViewLegend[] = {kCut, kCopy, kPaste, kSeparator, kFormatShape, kFont};
constexpr CommandId kFormatCommands[] = {kFont, kFill, kLineAndBorder, kShadowAnd3DDialog};
// clang-format on

constexpr ContextMenu kMenus[] = {
    {context_menu::kViewBackground, kViewBackground},
    {context_menu::kViewShape, kViewShape},
    {context_menu::kViewLine, kViewLine},
    {context_menu::kViewOleObject, kViewOleObject},
    {context_menu::kBars, kBars},
    {context_menu::kRuler, kRuler},
    {context_menu::kViewTextBlock, kViewTextBlock},
    {context_menu::kTextEditing, kTextEditing},
    {context_menu::kViewSnapSheet, kViewSnapSheet},
    {context_menu::kViewGroup, kViewGroup},
    {context_menu::kViewDepartment, kViewDepartment},
    {context_menu::kTextAreaAlignment, kTextAreaAlignment},
    {context_menu::kTextAreaPlacement, kTextAreaPlacement},
    {context_menu::kTextAreaFit, kTextAreaFit},
    {context_menu::kViewLegend, kViewLegend},
    {context_menu::kFormatCommands, kFormatCommands},
};

}  // namespace

std::optional<std::span<const CommandId>> GetContextMenuDef(unsigned menuId) {
    for (const ContextMenu& menu : kMenus) {
        if (menu.id == menuId)
            return menu.items;
    }
    return std::nullopt;
}

}  // namespace ledgrove
