// Extension commands: the public numbers, the command sets, their bar items, bars and menus.
#include "ui/extensions/extension_commands.h"

#include <algorithm>
#include <array>
#include <map>

#include "core/editing/commands/command_ids.h"
#include "platform/base/text/strings.h"
#include "platform/framework/application.h"
#include "ui/bars/command_bars.h"
#include "ui/extensions/extension_manager.h"

// After windows.h.
#include <commctrl.h>

namespace ledgrove {
namespace {

/// The program's commands in the order of their public numbers.
// clang-format off
constexpr std::array<CommandId, 244> kPublicCommands = {
    cmd::kNew, cmd::kOpen, cmd::kCloseDocument, cmd::kCloseAll, cmd::kSave, cmd::kSaveAs, cmd::kSaveAll,
    cmd::kSaveWorkspace, cmd::kSaveTemplate, cmd::kPageSetup, cmd::kPrintPreview, cmd::kPrint, cmd::kPrintSetup,
    cmd::kSendMail, cmd::kUndo, cmd::kRedo, cmd::kCut, cmd::kCopy, cmd::kPaste, cmd::kPasteSpecial, cmd::kClear,
    cmd::kDuplicate, cmd::kSelectAll, cmd::kSelect, cmd::kFind, cmd::kInsertOleObject, cmd::kOleLinks, cmd::kImport,
    cmd::kExport, cmd::kUnnamed32780, cmd::kZoomToFit, cmd::kZoomToFitToo, cmd::kZoomControl, cmd::kZoomIn,
    cmd::kZoomOut, cmd::kZoomTool, cmd::kZoom, cmd::kZoomToFitUnsplit, cmd::kFullScreen, cmd::kToolbars,
    cmd::kStatusBar, cmd::kRulers, cmd::kOpenShapePalette, cmd::kZoomWindow, cmd::kViewNote, cmd::kViewGuidelines,
    cmd::kSnapToGrid, cmd::kCustomDataToolbar, cmd::kPresetStylesToolbar, cmd::kShowArrangeToolbar,
    cmd::kAddVerticalGuideline, cmd::kAddHorizontalGuideline, cmd::kInches, cmd::kCentimeters, cmd::kUnnamed33106,
    cmd::kFormatDiagram, cmd::kNumberFormat, cmd::kShowShapeNumber, cmd::kProperties, cmd::kFillColorWell,
    cmd::kFillPatternWell, cmd::kLineColorWell, cmd::kLineWeightWell, cmd::kLineStyleWell, cmd::kArrowheadsWell,
    cmd::kCrossoversWell, cmd::kSourceArrowWell, cmd::kDestinationArrowWell, cmd::kShadowStyleWell, cmd::kThreeD,
    cmd::kFormatPainter, cmd::kShowNodes, cmd::kBold, cmd::kItalic, cmd::kUnderline, cmd::kStrikethrough, cmd::kOpaque,
    cmd::kFitToText, cmd::kTextColorWell, cmd::kVerticalTextAlignWell, cmd::kHorizontalTextAlignWell, cmd::kFontName,
    cmd::kFontSize, cmd::kFont, cmd::kAlignTextLeft, cmd::kAlignTextCenter, cmd::kAlignTextRight, cmd::kAlignTextTop,
    cmd::kAlignTextMiddle, cmd::kAlignTextBottom, cmd::kVerticalText, cmd::kBullets, cmd::kDecreaseIndent,
    cmd::kIncreaseIndent, cmd::kIncreaseLineSpacing, cmd::kDecreaseLineSpacing, cmd::kConnectShapes,
    cmd::kBringToFront, cmd::kSendToBack, cmd::kBringForward, cmd::kSendBackward, cmd::kRotateByAngle,
    cmd::kRotateRight, cmd::kRotateLeft, cmd::kFlipHorizontal, cmd::kFlipVertical, cmd::kGroup, cmd::kUngroup,
    cmd::kAlignLeft, cmd::kAlignCenter, cmd::kAlignRight, cmd::kAlignTop, cmd::kAlignMiddle, cmd::kAlignBottom,
    cmd::kSpaceEvenlyAcrossCenters, cmd::kSpaceEvenlyDownCenters, cmd::kSpaceEvenlyAcrossEdges,
    cmd::kSpaceEvenlyDownEdges, cmd::kMakeSameWidth, cmd::kMakeSameHeight, cmd::kMakeSameSizeBoth,
    cmd::kMakeSameSizeFitToText, cmd::kConvertToShape, cmd::kUngroupShape, cmd::kConnectOpen, cmd::kConnectClosed,
    cmd::kDisconnect, cmd::kJoin, cmd::kIntersect, cmd::kUnnamed33139, cmd::kUnnamed33177, cmd::kUnnamed33178,
    cmd::kOutline, cmd::kSlice, cmd::kReplaceShape, cmd::kReverseEnds, cmd::kLayerManager, cmd::kAddLayer,
    cmd::kEditAllLayers, cmd::kMoveToLayer, cmd::kMoveBackOneLayer, cmd::kMoveForwardOneLayer, cmd::kLink,
    cmd::kInsertSpcChart, cmd::kSpelling, cmd::kProtectDocument, cmd::kExportSelected, cmd::kCustomize, cmd::kOptions,
    cmd::kRunDrawingProgram, cmd::kUnnamed33034, cmd::kSelectorTool, cmd::kRotateTool, cmd::kZoomBar, cmd::kShapeTool,
    cmd::kConnectorLineTool, cmd::kDirectConnectorLine, cmd::kRightAngleConnectorLine, cmd::kCurvedConnectorLine,
    cmd::kOrgChartConnectorLine, cmd::kCauseAndEffectLine, cmd::kDrawTool, cmd::kDrawSquare, cmd::kDrawRoundedSquare,
    cmd::kDrawRectangle, cmd::kDrawRoundedRectangle, cmd::kDrawCircle, cmd::kDrawEllipse, cmd::kDrawPolygon,
    cmd::kDrawSmoothedPolygon, cmd::kDrawJointedLine, cmd::kDrawCurvedLine, cmd::kTextTool, cmd::kRenumberTool,
    cmd::kSetupCustomData, cmd::kCustomDataOptions, cmd::kInputReport, cmd::kOutputReport, cmd::kMetricsReport,
    cmd::kUpdateFromLinkedDiagrams, cmd::kUnnamed32805, cmd::kUnnamed32806, cmd::kUnnamed32997, cmd::kAlwaysCommand,
    cmd::kNewWindow, cmd::kTileHorizontally, cmd::kTileHorizontallyToo, cmd::kContextHelp, cmd::kUnnamed57666,
    cmd::kHelpContents, cmd::kAbout, cmd::kShapeStyle, cmd::kAddShapeStyle, cmd::kEditShapeStyles, cmd::kLineStyle,
    cmd::kAddLineStyle, cmd::kEditLineStyles, cmd::kTextStyle, cmd::kAddTextStyle, cmd::kEditTextStyles,
    cmd::kUnnamed33071, cmd::kVbScriptEditor, cmd::kChartScriptEditor, cmd::kInsertEntity, cmd::kEntityManager,
    cmd::kExecuteRunplan, cmd::kStopRunplan, cmd::kPauseRunplan, cmd::kStepRunplan, cmd::kVisualBasicEditor,
    cmd::kDesignMode, cmd::kCodeAssistant, cmd::kVbProperties, cmd::kControls, cmd::kCheckBoxControl,
    cmd::kTextBoxControl, cmd::kCommandButtonControl, cmd::kOptionButtonControl, cmd::kListBoxControl,
    cmd::kComboBoxControl, cmd::kToggleButtonControl, cmd::kSpinButtonControl, cmd::kScrollBarControl,
    cmd::kLabelControl, cmd::kImageControl, cmd::kMoreControls, cmd::kViewPageBreaks, cmd::kPageUp, cmd::kPageDown,
    cmd::kFillColorControl, cmd::kLineColorControl, cmd::kTextColorControl, cmd::kReplace, cmd::kViewHiddenLines,
    cmd::kEditMasterLayer, cmd::kFirstOleVerb, cmd::kComponents, cmd::kFormatShape, cmd::kConvertToGraphic,
    cmd::kLightningBoltConnectorLine, cmd::kShowGridDots, cmd::kSnapObjectsToGrid, cmd::kPreviousZoom, cmd::kEditCode,
};
// clang-format on

/// The numbers that stand for no command.
constexpr std::array<LONG, 5> kUnusedNumbers = {0xD089, 0xD094, 0xD095, 0xD09D, 0xD0D2};

// The same numbering in both directions: from public number to command for what extensions send,
// and from command to public number for what the program passes to them.
struct PublicMaps {
    std::map<LONG, CommandId> byNumber;
    std::map<CommandId, LONG> byCommand;
};

// Numbers the commands by their position in kPublicCommands. The order of that table is therefore
// part of the public interface: an entry inserted in the middle would shift the number of every
// command after it.
const PublicMaps& GetPublicMaps() {
    static const PublicMaps maps = [] {
        PublicMaps built;
        LONG number = kFirstPublicCommand;
        for (const CommandId id : kPublicCommands) {
            // A loop and not a single test, because unused numbers can be neighbours: a command
            // that would get 0xD094 skips 0xD095 as well and gets 0xD096.
            while (std::ranges::find(kUnusedNumbers, number) != kUnusedNumbers.end())
                ++number;
            built.byNumber.emplace(number, id);
            // emplace keeps the first entry, so a command listed twice would be reached by both
            // numbers but map back to the lower one.
            built.byCommand.emplace(id, number);
            ++number;
        }
        return built;
    }();
    return maps;
}

// The sets that exist now, in the order of their construction. They enter and leave the list in
// their constructor and destructor, and the list does not own them. As a local static it exists as
// soon as the first set needs it.
std::vector<CExtensionCommandSet*>& Sets() {
    static std::vector<CExtensionCommandSet*> sets;
    return sets;
}

/// The class id as the text a control item names it by.
std::string ClassText(const CLSID& id) {
    // The text takes 38 characters with braces and hyphens, and the terminator makes 39.
    char text[40];
    std::snprintf(text, sizeof text, "{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned long>(id.Data1), id.Data2, id.Data3, id.Data4[0], id.Data4[1], id.Data4[2],
                  id.Data4[3], id.Data4[4], id.Data4[5], id.Data4[6], id.Data4[7]);
    return text;
}

/// The bar style of a button: the command's style is compared whole.
DWORD ButtonStyle(LONG style) {
    // Only an exact 4 or 8 has an effect: 12, which holds both bits, gives 0.
    return style == 4 ? 0x80 : style == 8 ? 0x40 : 0;
}

/// The application's main window; null while there is none.
HWND MainWindow() {
    const CWinApp* application = CWinApp::Get();
    const CWnd* main = application ? application->GetMainWnd() : nullptr;
    return main ? main->GetSafeHwnd() : nullptr;
}

/// The menu that the main window shows, whether it draws it itself or its menu bar does.
HMENU MainMenu(HWND frame) {
    if (const CFrameCommandBars* bars = CFrameCommandBars::OfMainWindow(); bars && bars->GetMenuBar())
        return bars->GetMenuBar()->GetHMENU();
    return ::GetMenu(frame);
}

void RefreshMainMenu(HWND frame, HMENU menu) {
    if (const CFrameCommandBars* bars = CFrameCommandBars::OfMainWindow(); bars && bars->GetMenuBar()) {
        // A menu bar that already shows this handle only has to read it again, while a different
        // handle has to be set as its menu.
        if (bars->GetMenuBar()->GetHMENU() == menu)
            bars->GetMenuBar()->Refresh();
        else
            bars->GetMenuBar()->SetMenu(menu);
    } else
        ::DrawMenuBar(frame);
}

using cmd::kNewWindow;

/// Before the menu that holds New Window, so that Window and Help stay last; at the end when there is none.
int MenuInsertPosition(HMENU menu) {
    // For an invalid menu the count is -1. The loop then does not run and -1 is returned, which
    // InsertMenu by position takes as the end.
    const int count = ::GetMenuItemCount(menu);
    for (int index = 0; index < count; ++index) {
        const HMENU sub = ::GetSubMenu(menu, index);
        // GetMenuState answers -1 for a command that the submenu does not hold. With File, Edit,
        // Window and Help, where Window holds New Window, the result is 2.
        if (sub && ::GetMenuState(sub, kNewWindow, MF_BYCOMMAND) != static_cast<UINT>(-1))
            return index;
    }
    return count;
}

/// The bar goes when its extension's context does.
void RecordBar(CBarWnd& bar, const GUID& extension, LONG barCommand) {
    // A button of the bar's command drops the bar down.
    if (barCommand != 0)
        bar.SetOwnCommand(MapExtensionCommandId(&extension, barCommand));
    // The address is kept for the clean-up action below, which runs later, when the frame, its
    // manager or the bar may be gone.
    CBarMgr* manager = &bar.GetManager();
    CBarWnd* made = &bar;
    CUIModifyContext::Record([manager, made] {
        // The two stored pointers are only compared with what exists now, and are used once both
        // have been found. A bar that was already deleted, or whose frame has closed, is thus
        // passed over without touching freed memory.
        for (CFrameCommandBars* record : CFrameCommandBars::GetAll()) {
            if (&record->GetManager() != manager)
                continue;
            if (std::ranges::any_of(manager->GetBars(), [&](const auto& bar) { return bar.get() == made; })) {
                manager->DeleteBar(*made);
                // The frame lays out its bars again to close the gap that the deleted one leaves.
                record->RecalcBars();
            }
        }
    });
}

}  // namespace

// Turns a number that an extension uses into the program's command id. The extension's own
// commands are searched first, so they hide a public command of the same number. The result is 0,
// no command, both for number 0 and for a number that nobody knows.
CommandId MapExtensionCommandId(const GUID* extension, LONG number) {
    if (number == 0)
        return 0;
    // A null or empty extension id means that the number is meant as a public one, so the sets are
    // not searched.
    if (extension && *extension != GUID{}) {
        for (const CExtensionCommandSet* set : Sets()) {
            if (set->GetExtension() != *extension)
                continue;
            // An extension can have several sets, so a set without the number does not end the
            // search. The first match in order of construction counts.
            for (int index = 0; index < set->GetItemCount(); ++index) {
                if (set->GetCommand(index).GetNumber() == number)
                    return set->GetCommand(index).GetId();
            }
        }
    }
    const auto& byNumber = GetPublicMaps().byNumber;
    const auto found = byNumber.find(number);
    return found == byNumber.end() ? 0 : found->second;
}

// The reverse of MapExtensionCommandId. A name without an extension stands for one of the
// program's public commands. Ids outside that table go to the registry, which answers nothing
// unless the id belongs to an extension's command.
std::optional<ExtensionCommandName> MapCommandToExtension(CommandId id) {
    const auto& byCommand = GetPublicMaps().byCommand;
    if (const auto found = byCommand.find(id); found != byCommand.end())
        return ExtensionCommandName{found->second, std::nullopt};
    return GetExtensionBarRegistry().FindExtensionCommand(id);
}

// A command.

CExtensionCommand::CExtensionCommand(CExtensionCommandSet& owner, int index, const GrovCommandDescription& description)
    : m_owner(owner),
      m_number(description.number),
      m_index(index),
      m_image(description.image),
      m_kind(description.kind),
      m_style(description.style) {
    // The control description is read only for commands of the Control kind. What it points to is
    // turned into strings and values here, so the command does not rely on the caller's structures
    // later. A class id takes precedence over a program id.
    if (m_kind == ExtensionCommandKind::Control && description.control) {
        const GrovControlDescription& control = *description.control;
        if (control.classId)
            m_controlClass = ClassText(*control.classId);
        else if (control.progId)
            m_controlClass = ToAnsi(control.progId);
        std::copy(std::begin(control.values), std::end(control.values), m_controlValues);
        m_linkedNumber = control.linkedNumber;
    }
}

// The text is asked of the handler at each call and not stored, so it can change while the program
// runs. No handler, a failed call and a null text all give an empty string.
std::string CExtensionCommand::GetText(LONG which) const {
    IGrovCommandHandler* handler = m_owner.GetHandler();
    BSTR text = nullptr;
    if (!handler || FAILED(handler->GetText(&m_owner.GetExtension(), m_number, which, &text)) || !text)
        return {};
    // The handler passes ownership of the BSTR to the caller, so it is converted first and then
    // freed.
    std::string result = ToAnsi(text);
    ::SysFreeString(text);
    return result;
}

void CExtensionCommand::ShowHelp() {
    if (IGrovCommandHandler* handler = m_owner.GetHandler())
        handler->ShowHelp(&m_owner.GetExtension(), m_number);
}

// A negative image index means that the command has no picture, as does a set made without a
// bitmap.
std::optional<CommandImage> CExtensionCommand::GetImage() const {
    if (!m_owner.GetImageList() || m_image < 0)
        return std::nullopt;
    return CommandImage{m_owner.GetImageList(), m_image};
}

// A set.

CExtensionCommandSet::CExtensionCommandSet(IGrovCommandHandler* handler, const GUID& extension, const std::string* name,
                                           std::span<const GrovCommandDescription> commands, HBITMAP bitmap,
                                           COLORREF transparent)
    : m_extension(extension), m_handler(handler) {
    // A set without a name is kept apart from one whose name is empty, which m_name alone could
    // not show.
    if (name) {
        m_name = *name;
        m_named = true;
    }
    if (bitmap) {
        // Pictures are 16 by 15 pixels, cut from one bitmap, and a command's image index counts
        // along it. The list starts empty, and the command count is only the step by which it
        // grows. The transparent colour becomes the mask.
        m_images = ImageList_Create(16, 15, ILC_COLOR24 | ILC_MASK, 0, static_cast<int>(commands.size()));
        if (m_images)
            ImageList_AddMasked(m_images, bitmap, transparent);
    }
    for (std::size_t index = 0; index < commands.size(); ++index) {
        auto command = MakeRef<CExtensionCommand>(*this, static_cast<int>(index), commands[index]);
        // The id is assigned when the command joins the default group, so the registry can list it
        // only after that.
        const CommandId id = CCommandGroup::GetDefault().AddCommand(*command);
        GetExtensionBarRegistry().Add(id);
        m_commands.push_back(std::move(command));
    }
    // The set enters the list last, when its commands are complete, so that a lookup does not meet
    // a half-filled set.
    Sets().push_back(this);
}

CExtensionCommandSet::~CExtensionCommandSet() {
    // Out of the list first, so that MapExtensionCommandId no longer finds the set while its
    // commands are being taken away.
    std::erase(Sets(), this);
    // Leaving the group takes the commands out of the menus and bars.
    for (const Ref<CExtensionCommand>& command : m_commands)
        CCommandGroup::GetDefault().RemoveCommand(*command);
    // Each command holds a reference to this set as its owner, so the set gives up its own
    // references to them here, before its members go.
    m_commands.clear();
    // GetImage hands this list to whoever draws a command, so it is destroyed only after the
    // commands have left the menus and bars.
    if (m_images)
        ImageList_Destroy(m_images);
}

const std::vector<CExtensionCommandSet*>& CExtensionCommandSet::GetAll() {
    return Sets();
}

// Each command is described as a plain button, whatever its kind. The real kind comes out in
// CreateBarItem, which looks the command up by its id.
std::optional<BarItemSpec> CExtensionCommandSet::GetItem(int index) const {
    if (index < 0 || index >= GetItemCount())
        return std::nullopt;
    BarItemSpec spec;
    spec.type = BarItemSpec::Type::Button;
    spec.id = GetItemId(index);
    return spec;
}

CommandId CExtensionCommandSet::GetItemId(int index) const {
    return index >= 0 && index < GetItemCount() ? m_commands[static_cast<std::size_t>(index)]->GetId() : 0;
}

// The registry.

std::optional<ExtensionCommandName> CExtensionBarRegistry::FindExtensionCommand(CommandId id) const {
    if (!Contains(id))
        return std::nullopt;
    const auto* command = dynamic_cast<const CExtensionCommand*>(CCommandGroup::GetDefault().Lookup(id));
    // Being listed in the registry is not enough: the id must also lead to an extension's command
    // that is in the default group now.
    if (!command)
        return std::nullopt;
    return ExtensionCommandName{command->GetNumber(), command->GetSet().GetExtension()};
}

// Makes the bar item that suits the command's kind. Null means that the id is not a present
// extension command or that its kind is none of the four handled here.
CBarItemRef CExtensionBarRegistry::CreateBarItem(CommandId id) const {
    if (!Contains(id))
        return nullptr;
    const auto* command = dynamic_cast<const CExtensionCommand*>(CCommandGroup::GetDefault().Lookup(id));
    if (!command)
        return nullptr;
    const DWORD style = ButtonStyle(command->GetStyle());
    switch (command->GetKind()) {
    case ExtensionCommandKind::Button:
        return CreateBarBtn(id, style);
    case ExtensionCommandKind::ComboButton:
        return CreateBarComboBtn(id, id, style);
    case ExtensionCommandKind::PopupButton:
        return CreateBarPopupBtn(id, style);
    case ExtensionCommandKind::Control: {
        // For a control the style is a set of bits tested one by one, unlike the exact comparison
        // in ButtonStyle.
        const LONG flags = command->GetStyle();
        DWORD controlStyle = 0;
        if (flags & 0x2)
            controlStyle |= 0x4;
        if (flags & 0x10)
            controlStyle |= 0x100;
        // This bit works in reverse: 0x200 is added when it is clear. A style of 0x12 gives 0x4,
        // 0x100 and 0x200, together 0x304, while 0x13 gives 0x104.
        if (!(flags & 0x1))
            controlStyle |= 0x200;
        if (flags & 0x20)
            controlStyle |= 0x400;
        const GUID extension = command->GetSet().GetExtension();
        // A linked number that maps to nothing links to no command, not to the control itself.
        const CommandId linked =
            command->GetLinkedNumber() != 0 ? MapExtensionCommandId(&extension, command->GetLinkedNumber()) : id;
        const LONG* values = command->GetControlValues();
        BarControlDef control;
        control.windowClass = command->GetControlClass();
        control.windowStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | controlStyle;
        control.width = static_cast<int>(values[0]);
        control.height = static_cast<int>(values[1]);
        // Zero or a negative value becomes -1, and a positive one is used as it is.
        control.dropHeight = values[2] > 0 ? static_cast<int>(values[2]) : -1;
        control.associatedCommand = linked;
        return CreateBarControl(id, std::move(control));
    }
    }
    return nullptr;
}

CBarWnd* CExtensionBarRegistry::CreateBar(const std::string& name, LONG barCommand, DWORD /*flags*/, IUnknown* owner) {
    CFrameCommandBars* bars = CFrameCommandBars::OfMainWindow();
    if (!bars)
        return nullptr;
    // Stays empty when the owner does not tell its id. The bar then takes only a set that also has
    // an empty extension id.
    GUID extension{};
    if (const ComPtr<IGrovExtensionOwner> named = QueryAs<IGrovExtensionOwner>(owner))
        named->GetExtensionGuid(&extension);
    // The commands that the extension added under the bar's name are its items.
    CExtensionCommandSet* items = nullptr;
    // The search does not stop at a match, so among several sets of the same extension and name
    // the one constructed last supplies the items.
    for (CExtensionCommandSet* set : Sets()) {
        if (set->GetExtension() == extension && set->GetName() == name)
            items = set;
    }
    if (!items) {
        auto& definitions = CCommandTable::Get().GetDefaultBars();
        // Without a matching set the bar starts empty. Its new definition is stored with the
        // default bars, which own it and keep it alive for the bar. It is held by pointer, so its
        // address stays the same when the list grows.
        definitions.push_back(std::make_unique<CNamedBarDef>(name));
        items = nullptr;
        CBarWnd& bar = bars->CreateNamedBar(name, WrapBarDef(*definitions.back()));
        RecordBar(bar, extension, barCommand);
        return &bar;
    }
    // Here the set itself serves as the bar's definition and supplies the items through GetItem.
    CBarWnd& bar = bars->CreateNamedBar(name, WrapBarDef(*items));
    RecordBar(bar, extension, barCommand);
    return &bar;
}

HMENU CExtensionBarRegistry::AttachMenu(const GUID* extension, const std::string& name, HMENU menu) {
    const HWND frame = MainWindow();
    if (!frame || !menu)
        return nullptr;
    // The ids are rewritten in the extension's own menu, so a menu should be passed in only once:
    // a second pass would read the program's ids as extension numbers.
    RemapMenu(extension, menu);
    HMENU main = MainMenu(frame);
    if (!main)
        return nullptr;
    ::InsertMenuA(main, static_cast<UINT>(MenuInsertPosition(main)), MF_BYPOSITION | MF_POPUP | MF_STRING,
                  reinterpret_cast<UINT_PTR>(menu), name.c_str());
    RefreshMainMenu(frame, main);
    // The menu goes when the extension's context does; the menu itself stays the extension's.
    CUIModifyContext::Record([main, menu] {
        // Looked up again, because the main window may have closed since the menu was attached.
        // The menu is then still detached, and only the redraw is left out.
        const HWND current = MainWindow();
        // Runs from the end, so that removing an item does not shift those still to be visited. If
        // the main menu no longer exists the count is -1 and the loop does not start.
        for (int index = ::GetMenuItemCount(main) - 1; index >= 0; --index) {
            // The item is found by its handle, since its position may have changed since it was
            // inserted. RemoveMenu only detaches a submenu, where DeleteMenu would destroy it.
            if (::GetSubMenu(main, index) == menu)
                ::RemoveMenu(main, static_cast<UINT>(index), MF_BYPOSITION);
        }
        if (current)
            RefreshMainMenu(current, main);
    });
    return menu;
}

// Replaces the extension's numbers in a menu with the program's command ids, going down into
// submenus, so that the chosen items arrive as ordinary commands.
void CExtensionBarRegistry::RemapMenu(const GUID* extension, HMENU menu) {
    for (int index = 0, count = ::GetMenuItemCount(menu); index < count; ++index) {
        if (const HMENU sub = ::GetSubMenu(menu, index)) {
            RemapMenu(extension, sub);
            // An item that opens a submenu runs no command itself, so it has no number to map.
            continue;
        }
        MENUITEMINFOA item{};
        item.cbSize = sizeof item;
        item.fMask = MIIM_ID | MIIM_FTYPE;
        // Separators and items with id 0 stand for no command and keep what they have, as does an
        // item that cannot be read.
        if (!::GetMenuItemInfoA(menu, static_cast<UINT>(index), TRUE, &item) || item.wID == 0 ||
            (item.fType & MFT_SEPARATOR))
            continue;
        // The mask is narrowed to the id, so that writing back leaves the item's type and text
        // alone.
        item.fMask = MIIM_ID;
        // A number that nothing maps to becomes 0, so the item stays in the menu but stands for no
        // command.
        item.wID = MapExtensionCommandId(extension, static_cast<LONG>(item.wID));
        ::SetMenuItemInfoA(menu, static_cast<UINT>(index), TRUE, &item);
    }
}

CExtensionBarRegistry& GetExtensionBarRegistry() {
    static CExtensionBarRegistry registry;
    return registry;
}

}  // namespace ledgrove
