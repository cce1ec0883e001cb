// The main frame's menu and accelerators, built from the command vocabulary.
#include "ui/common/main_menu.h"

#include <vector>

#include "core/diagramtypes/class_cmd_target.h"
#include "core/editing/commands/command_ids.h"
#include "platform/base/text/resource_strings.h"
#include "platform/controls/bars/menu_popup.h"
#include "platform/framework/recent_file_list.h"
#include "ui/common/command_table.h"

namespace ledgrove {
namespace {

using namespace cmd;

constexpr CommandId kMenuSeparator = 0;

// clang-format off
constexpr CommandId kFileMenu[] = {
    kNew, kNewFromTemplate, kOpen, kCloseDocument, kCloseAll, kMenuSeparator, kSave, kSaveAs, kSaveAll, kSaveWorkspace, kSaveTemplate,
    kTemplateSettings, kSaveAsWebPage, kRevert, kMenuSeparator, kImport, kExport, kMenuSeparator, kPageSetup, kPrintPreview, kPrint,
    kPrintSetup, kMenuSeparator, kSendMail, kMenuSeparator, kFirstRecentFileCommand, kMenuSeparator, kExit,
};
constexpr CommandId kEditMenu[] = {
    kUndo, kRedo, kMenuSeparator, kCut, kCopy, kPaste, kPasteSpecial, kClear, kMenuSeparator, kSelectAll, kSelect,
    kDuplicate, kMenuSeparator, kFind, kReplace, kMenuSeparator, kOleLinks, kProperties,
};
constexpr CommandId kViewMenu[] = {
    kToolbars, kStatusBar, kOutputWindow, kRulers, kOpenShapePalette, kMenuSeparator, kViewNote, kViewGuidelines,
    kShowGridDots, kViewPageBreaks, kViewHiddenLines, kShowNodes, kMenuSeparator, kAddLayer, kLayerManager,
    kEditAllLayers, kMoveToLayer, kMenuSeparator, kZoom, kZoomIn, kZoomOut, kMenuSeparator, kFullScreen,
};
constexpr CommandId kInsertMenu[] = {
    kInsertDepartment, kInsertLegend, kInsertSpcChart, kMenuSeparator, kInsertTablex, kInsertOleObject, kLink, kShapeLibrary,
};
constexpr CommandId kFormatMenu[] = {
    kFont, kFill, kLineAndBorder, kArrowheads, kCrossovers, kShadowAnd3DDialog, kMenuSeparator, kFormatShape, kFormatLine, kFormatDiagram,
    kMenuSeparator, kFormatPainter, kFitToText, kMenuSeparator, kAddShapeStyle, kEditShapeStyles, kAddLineStyle,
    kEditLineStyles, kAddTextStyle, kEditTextStyles,
};
constexpr CommandId kArrangeMenu[] = {
    kBringToFront, kSendToBack, kBringForward, kSendBackward, kMenuSeparator, kGroup, kUngroup, kMenuSeparator, kRotateRight,
    kRotateLeft, kRotateByAngle, kFlipHorizontal, kFlipVertical, kMenuSeparator, kAlignLeft, kAlignCenter, kAlignRight, kAlignTop,
    kAlignMiddle, kAlignBottom, kMakeSameSizeMenu, kSpaceEvenlyMenu, kMenuSeparator, kSnapToGrid, kSnapObjectsToGrid,
    kConnectShapes, kMenuSeparator, kReplaceShape,
};
/// Pop-ups inside a menu: the commands of the bar of that id.
constexpr CommandId kMakeSameSizeItems[] = {kMakeSameWidth, kMakeSameHeight, kMakeSameSizeBoth, kMakeSameSizeFitToText};
constexpr CommandId kSpaceEvenlyItems[] = {kSpaceEvenlyAcrossCenters, kSpaceEvenlyDownCenters, kSpaceEvenlyAcrossEdges,
                                           kSpaceEvenlyDownEdges};
/// The add-ons that programs install take the placeholder's place each time the menu opens.
constexpr CommandId kAddOnsItems[] = {kNoAddOns};
constexpr CommandId kToolsMenu[] = {
    kSpelling, kProtectDocument, kComponents, kMenuSeparator, kShowAllShapeNumbers, kHideAllShapeNumbers, kDefaultNumberFormat,
    kAutoRenumber, kArrangeTree, kMenuSeparator, kUpdateFromLinkedDiagrams, kMenuSeparator, kEntityManager, kExecuteRunplan,
    kPauseRunplan, kStepRunplan, kStopRunplan, kVbScriptEditor, kVisualBasicEditor,
    kMenuSeparator, kAddOnsMenu, kMenuSeparator, kCustomize, kOptions,
};
constexpr CommandId kWindowMenu[] = {kNewWindow, kCascade, kTileHorizontally, kTileVertically, kArrangeIcons};
constexpr CommandId kHelpMenu[] = {kHelpTopics, kUsingHelp, kContextHelp, kMenuSeparator, kTipOfTheDay, kAbout};
// clang-format on

constexpr MenuDef kMainMenu[] = {
    {2002, kFileMenu},    {2003, kEditMenu},     {61227, kViewMenu}, {37161, kInsertMenu},
    {61226, kFormatMenu}, {61229, kArrangeMenu}, {2005, kToolsMenu}, {kWindowMenuBar, kWindowMenu},
    {61232, kHelpMenu},
};

std::string KeyName(const ACCEL& accelerator) {
    const WORD key = accelerator.key;
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
        return std::string(1, static_cast<char>(key));
    if (key >= VK_F1 && key <= VK_F24)
        return "F" + std::to_string(key - VK_F1 + 1);
    switch (key) {
    case VK_DELETE:
        return "Del";
    case VK_INSERT:
        return "Ins";
    case VK_BACK:
        return "Backspace";
    case VK_RETURN:
        return "Enter";
    case VK_ESCAPE:
        return "Esc";
    default:
        return {};
    }
}

std::string ItemText(CommandId id, HACCEL accelerators) {
    CommandTexts texts = LoadCommandTexts(id);
    std::string text = texts.menuText.empty() ? texts.toolTip : texts.menuText;
    if (text.empty())
        text = std::to_string(id);
    if (const std::string shortcut = GetShortcutText(accelerators, id); !shortcut.empty())
        text += "\t" + shortcut;
    return text;
}

std::span<const CommandId> SubmenuItems(CommandId id) {
    switch (id) {
    case kMakeSameSizeMenu:
        return kMakeSameSizeItems;
    case kSpaceEvenlyMenu:
        return kSpaceEvenlyItems;
    case kAddOnsMenu:
        return kAddOnsItems;
    default:
        return {};
    }
}

void AppendItems(HMENU menu, std::span<const CommandId> items, HACCEL accelerators) {
    for (const CommandId id : items) {
        if (id == kMenuSeparator) {
            ::AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        } else if (const std::span<const CommandId> submenu = SubmenuItems(id); !submenu.empty()) {
            // The menu takes the pop-up over.
            const HMENU popup = ::CreatePopupMenu();
            AppendItems(popup, submenu, accelerators);
            ::AppendMenuA(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup), ItemText(id, nullptr).c_str());
        } else {
            ::AppendMenuA(menu, MF_STRING, id, ItemText(id, accelerators).c_str());
        }
    }
}

}  // namespace

std::span<const MenuDef> GetMainMenuDefs() {
    return kMainMenu;
}

std::string GetShortcutText(HACCEL accelerators, CommandId id) {
    if (!accelerators)
        return {};
    std::vector<ACCEL> table(static_cast<std::size_t>(::CopyAcceleratorTableA(accelerators, nullptr, 0)));
    ::CopyAcceleratorTableA(accelerators, table.data(), static_cast<int>(table.size()));
    for (const ACCEL& accelerator : table) {
        if (accelerator.cmd != id || (accelerator.fVirt & FVIRTKEY) == 0)
            continue;
        const std::string key = KeyName(accelerator);
        if (key.empty())
            continue;
        std::string text;
        if (accelerator.fVirt & FCONTROL)
            text += "Ctrl+";
        if (accelerator.fVirt & FSHIFT)
            text += "Shift+";
        if (accelerator.fVirt & FALT)
            text += "Alt+";
        return text + key;
    }
    return {};
}

UniqueHandle<HMENU, ::DestroyMenu> BuildPopupMenu(std::span<const CommandId> items, HACCEL accelerators) {
    UniqueHandle<HMENU, ::DestroyMenu> popup{::CreatePopupMenu()};
    AppendItems(popup.get(), items, accelerators);
    SetMenuImages(popup.get());
    return popup;
}

UniqueHandle<HMENU, ::DestroyMenu> BuildMainMenu(HACCEL accelerators) {
    UniqueHandle<HMENU, ::DestroyMenu> menu{::CreateMenu()};
    for (const MenuDef& def : kMainMenu) {
        // The menu takes the popup over.
        const HMENU popup = BuildPopupMenu(def.items, accelerators).release();
        ::AppendMenuA(menu.get(), MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup),
                      LoadResString(def.barId).c_str());
    }
    return menu;
}

}  // namespace ledgrove
