// The host of the command bars and the bars of each frame.
#include "ui/bars/command_bars.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include <commctrl.h>

#include "core/app/grov_app.h"
#include "core/editing/commands/command_ids.h"
#include "platform/base/exceptions.h"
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
#include "ui/bars/customize_window.h"
#include "ui/bars/toolbars_dialog.h"
#include "ui/commands/format_wells.h"
#include "ui/common/command_table.h"
#include "ui/common/context_menus.h"
#include "ui/controls/font_boxes.h"
#include "ui/controls/style_combos.h"
#include "ui/extensions/extension_commands.h"
#include "ui/tools/next_number_ctrl.h"

namespace ledgrove {
namespace {

/// The resources of the command images: a grid of 16 x 15 cells, and the text styles' row.
constexpr ResourceId kCommandImagesBitmap = 2;
constexpr ResourceId kTextStyleImagesBitmap = 492;
constexpr ResourceId kLargeCommandImagesBitmap = 3;
constexpr Size kImageSize{16, 15};
constexpr Size kLargeImageSize{32, 30};
// Pixels of this colour in the image bitmaps become transparent when the image lists take them in.
constexpr COLORREF kImageMask = RGB(192, 192, 192);
/// The name pattern of a new bar, with one number.
constexpr ResourceId kNewBarNameFormat = 1152;
// The first byte of a saved item id, which tells ReadItemId what follows it. Bar states already
// saved hold these values, so they must keep their meaning.
constexpr std::uint8_t kPlainItem = 0;
constexpr std::uint8_t kExtensionItem = 1;
/// A command made while the program runs, such as a script's button: its id may be another command's in a later run,
/// so it is saved with the run that made it and the command's serial, and it comes back only in that run.
constexpr std::uint8_t kRunItem = 2;

/// Tells this run of the program from every other; made once.
const GUID& ThisRun() {
    // A failure throws out of the initializer and leaves the static unmade, so the next call tries
    // again.
    static const GUID run = [] {
        GUID made{};
        ThrowIfFailed(::CoCreateGuid(&made));
        return made;
    }();
    return run;
}

// The range is half open: kFirstId belongs to it, kEndId does not.
bool IsRunCommandId(std::uint32_t id) {
    return id >= CCommandGroup::kFirstId && id < CCommandGroup::kEndId;
}

// Writes the structure's bytes as they lie in memory; ReadGuid is the counterpart and depends on
// the same layout.
void WriteGuid(ByteSink& sink, const GUID& guid) {
    sink.WriteBytes(ByteSpan{reinterpret_cast<const std::uint8_t*>(&guid), sizeof guid});
}

GUID ReadGuid(ByteSource& source) {
    GUID guid{};
    const Bytes bytes = source.ReadBytes(sizeof guid);
    // Should fewer bytes come back than a GUID has, the rest stays zero, as the structure was
    // cleared above.
    std::memcpy(&guid, bytes.data(), std::min(bytes.size(), sizeof guid));
    return guid;
}

// The frames' records in order of creation. The pointers are not owned: the constructor of
// CFrameCommandBars adds its object and the destructor takes it out.
std::vector<CFrameCommandBars*>& Records() {
    static std::vector<CFrameCommandBars*> records;
    return records;
}

// Gives a reference to the pointer itself, so that the host's constructor and destructor can set
// and clear it.
CGrovBarApp*& Instance() {
    static CGrovBarApp* app = nullptr;
    return app;
}

/// Adds each row of the grid to the list, which cuts it into as many images as the row is wide. The list copies what it
/// is given, so one strip serves every row: under Wine each bitmap made for the screen asks the server three times.
void AddImageRows(HIMAGELIST list, HBITMAP grid, Size gridSize, Size imageSize) {
    const WindowDC screen;
    const MemoryDC source;
    const ScopedSelect sourceBitmap{source, grid};
    const GdiBitmap strip{CreateCompatibleBitmap(screen, gridSize.cx, imageSize.cy)};
    // The division drops an incomplete row at the bottom: a grid 50 high has 50 / 15 = 3 rows, and
    // its last 5 lines are ignored.
    for (int row = 0; row < gridSize.cy / imageSize.cy; ++row) {
        {
            // The inner block ends the selection of the strip before the image list reads it; a
            // bitmap still selected into a device context cannot be given to the list.
            const MemoryDC target;
            const ScopedSelect targetBitmap{target, strip};
            // The copy covers the whole strip, so nothing of the row before remains in it.
            BitBlt(target, 0, 0, gridSize.cx, imageSize.cy, source, 0, row * imageSize.cy, SRCCOPY);
        }
        // Rows are appended from the top, so images are numbered along each row and then
        // downwards: with 20 columns, column 3 of row 2 is image 43.
        ImageList_AddMasked(list, strip, kImageMask);
    }
}

Size BitmapSize(HBITMAP bitmap) {
    // Cleared first, so that a handle which GetObjectA refuses gives a size of 0 x 0.
    BITMAP info{};
    GetObjectA(bitmap, sizeof(info), &info);
    return {info.bmWidth, info.bmHeight};
}

/// A bar definition of the vocabulary, seen through the bars' interface.
class BarDefItems final : public IGrovBuiltInCommandBar {
public:
    explicit BarDefItems(CBarDef& definition) : m_definition(definition) {}

    int GetItemCount() const override { return m_definition.GetItemCount(); }
    // Makes a new item at every call; an index for which the definition has no entry gives null.
    CBarItemRef CreateItem(int index) override {
        const auto spec = m_definition.GetItem(index);
        return spec ? MakeBarItem(spec->id, spec->style) : nullptr;
    }
    CommandId GetItemId(int index) const override { return m_definition.GetItemId(index); }
    bool IsBuiltIn() const override { return m_definition.IsBuiltIn(); }
    std::string GetName() const override { return m_definition.GetName(); }
    void SetName(const std::string& name) override { m_definition.SetName(name); }

private:
    // Borrowed, not owned: the definition must outlive this object. Names and items are asked of
    // it at each call, so a change of the definition shows at once.
    CBarDef& m_definition;
};

}  // namespace

namespace {

/// Takes every item of the command out of a menu and its submenus.
void RemoveCommandFromMenu(HMENU menu, CommandId id) {
    // Goes from the end, because a deletion moves the later items down and would make a forward
    // loop skip one. An invalid menu counts as -1 items and the loop does not start.
    for (int position = GetMenuItemCount(menu) - 1; position >= 0; --position) {
        if (const HMENU submenu = GetSubMenu(menu, position)) {
            // An item that opens a submenu is searched but never deleted itself, so a submenu that
            // loses its last command stays as an empty one.
            RemoveCommandFromMenu(submenu, id);
        } else if (GetMenuItemID(menu, position) == id) {
            DeleteMenu(menu, static_cast<UINT>(position), MF_BYPOSITION);
        }
    }
}

/// A dynamic command that goes leaves every menu and bar of every frame.
void RemoveEveryInstanceOfThisCommand(CommandId id) {
    // Covers three places where a command can stand: the menu of the frame's command window, the
    // menus that bar items carry, and, by the call at the end, the bars' own items and their
    // groups.
    for (CFrameCommandBars* record : Records()) {
        if (const HMENU menu = GetMenu(record->GetManager().GetCommandWindow()))
            RemoveCommandFromMenu(menu, id);
        for (const auto& bar : record->GetBars()) {
            for (const auto& item : bar->GetItems()) {
                if (item->GetMenu())
                    RemoveCommandFromMenu(item->GetMenu(), id);
            }
        }
    }
    RemoveCommandFromAllBars(id);
}

}  // namespace

// The host.

CGrovBarApp::CGrovBarApp() {
    // Registered as the current host before anything else, so that Get and the bars find it from
    // here on.
    Instance() = this;
    SetCurrent(this);
    SetCommandReleaseHandler(&RemoveEveryInstanceOfThisCommand);
    // The controls that the bars make by class name.
    RegisterGrovMessages();
    RegisterControlClasses();
    RegisterFormatWells();
    RegisterFontBoxClasses();
    RegisterStyleBoxClasses();
    CNextNumberCtrl::Register();
}

CGrovBarApp::~CGrovBarApp() {
    // The handler is withdrawn first, so that a dynamic command released from now on no longer
    // walks the frames' bars.
    SetCommandReleaseHandler(nullptr);
    Reset();
    // Another host may have taken the place since; then its pointer is left alone.
    if (Instance() == this)
        Instance() = nullptr;
}

CGrovBarApp& CGrovBarApp::Get() {
    // The first call constructs the host, and its constructor fills Instance, which the next line
    // reads.
    static CGrovBarApp app;
    return *Instance();
}

// Loads the image lists and the map from command to image once; later calls return at once until
// Reset. Without the resource module or the small grid it returns false and stays unloaded, so the
// next frame tries again.
bool CGrovBarApp::LoadImages() {
    if (m_imagesLoaded)
        return true;
    const HMODULE resources = GetResourceModule();
    if (!resources)
        return false;
    const GdiBitmap grid{static_cast<HBITMAP>(
        LoadImageA(resources, MAKEINTRESOURCEA(kCommandImagesBitmap), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION))};
    if (!grid)
        return false;
    const Size gridSize = BitmapSize(grid);
    // The width in cells also fixes the image numbers: a bitmap 320 x 150 gives 20 columns and 10
    // rows.
    const int columns = gridSize.cx / kImageSize.cx;
    const int rows = gridSize.cy / kImageSize.cy;
    m_imageIndexes.clear();
    // A record whose cell lies outside the grid gets no entry, and so no image. The index must
    // follow the order in which AddImageRows appends the cells; where an id occurs twice, the
    // later record wins.
    for (const CommandDef& record : GetCommandRecords()) {
        if (record.kind != CommandKind::Control && record.imageColumn < columns && record.imageRow < rows)
            m_imageIndexes.insert_or_assign(record.id, CommandImageIndex(record.imageColumn, record.imageRow, columns));
    }
    // Sized for the whole grid at first and grown by a row at a time; the lower bound of 1 covers
    // a bitmap smaller than a cell.
    m_images = ImageList_Create(kImageSize.cx, kImageSize.cy, ILC_COLOR24 | ILC_MASK, std::max(rows * columns, 1),
                                std::max(columns, 1));
    AddImageRows(m_images, grid, gridSize, kImageSize);
    // The large forms lie in the same places of a grid twice the size.
    const GdiBitmap largeGrid{static_cast<HBITMAP>(
        LoadImageA(resources, MAKEINTRESOURCEA(kLargeCommandImagesBitmap), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION))};
    // The map's indexes serve both lists, so the large grid must have as many columns: 640 / 32 =
    // 20 matches 320 / 16 = 20. Otherwise the large list stays null and GetCommandImage gives the
    // small images.
    if (largeGrid && BitmapSize(largeGrid).cx / kLargeImageSize.cx == columns) {
        const Size largeSize = BitmapSize(largeGrid);
        m_largeImages = ImageList_Create(kLargeImageSize.cx, kLargeImageSize.cy, ILC_COLOR24 | ILC_MASK,
                                         std::max(rows * columns, 1), std::max(columns, 1));
        AddImageRows(m_largeImages, largeGrid, largeSize, kLargeImageSize);
    }
    // Taken before the text styles are appended, because their images start here: after a grid of
    // 200 images, the style in column 3 has index 203.
    const int first = ImageList_GetImageCount(m_images);
    const GdiBitmap textStyles{static_cast<HBITMAP>(
        LoadImageA(resources, MAKEINTRESOURCEA(kTextStyleImagesBitmap), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION))};
    if (textStyles) {
        ImageList_AddMasked(m_images, textStyles, kImageMask);
        for (const CommandDef& record : GetTextStyleRecords()) {
            if (record.kind != CommandKind::Control)
                m_imageIndexes.insert_or_assign(record.id, first + record.imageColumn);
        }
    }
    // Set even when the large grid or the text styles could not be loaded; only the small grid is
    // required.
    m_imagesLoaded = true;
    return true;
}

// Frees both lists and forgets the map and the loaded mark together, so that LoadImages can start
// afresh. It may be called again, as the handles are null by then.
void CGrovBarApp::Reset() {
    if (m_images)
        ImageList_Destroy(std::exchange(m_images, nullptr));
    if (m_largeImages)
        ImageList_Destroy(std::exchange(m_largeImages, nullptr));
    m_imageIndexes.clear();
    m_imagesLoaded = false;
}

std::optional<int> CGrovBarApp::FindImageIndex(CommandId id) const {
    const auto found = m_imageIndexes.find(id);
    return found == m_imageIndexes.end() ? std::nullopt : std::optional<int>{found->second};
}

std::optional<CommandImage> CGrovBarApp::GetCommandImage(CommandId id) {
    // The loaded images come first here, and a dynamic command's own image is asked for only when
    // the map has none. The texts below are looked up the other way round.
    if (const auto index = FindImageIndex(id); index && m_images) {
        // The large form where there is one; the text styles have none, and the bar enlarges their small one.
        if (UsesLargeImages() && m_largeImages && *index < ImageList_GetImageCount(m_largeImages))
            return CommandImage{m_largeImages, *index};
        return CommandImage{m_images, *index};
    }
    if (const CDynamicCommand* command = FindDynamicCommand(id))
        return command->GetImage();
    return std::nullopt;
}

std::string CGrovBarApp::GetCommandTip(CommandId id) {
    if (const CDynamicCommand* command = FindDynamicCommand(id))
        return command->GetTip();
    return LoadCommandTexts(id).toolTip;
}

std::string CGrovBarApp::GetCommandMenuText(CommandId id) {
    if (const CDynamicCommand* command = FindDynamicCommand(id))
        return command->GetCaption();
    return LoadCommandTexts(id).menuText;
}

std::string CGrovBarApp::GetCommandDescription(CommandId id) {
    if (const CDynamicCommand* command = FindDynamicCommand(id))
        return command->GetDescription();
    // A command that is not dynamic has no description of its own here; its tool tip stands in.
    return GetCommandTip(id);
}

// Builds the pop-up that lists a frame's bars, with a check mark at those that are up. The caller
// owns the returned menu and must destroy it; null means that the window has no command bars.
HMENU CGrovBarApp::BuildBarsMenu(HWND frame) const {
    const CFrameCommandBars* record = CommandBarsOf(frame);
    if (!record)
        return nullptr;
    // A separator, "Toolbars" and "Customize", with the bars listed above them.
    CTPopupMenu menu =
        CTPopupMenu::FromCommands(GetContextMenuDef(context_menu::kBars).value_or(std::span<const CommandId>{}));
    // Each bar keeps its command whether or not it is listed: the command names the bar by its index.
    int position = 0;
    // The id advances for unlisted bars too, while the position counts the listed ones. With the
    // second of three bars unlisted, the menu holds the first id at position 0 and the first id +
    // 2 at position 1, and ToggleBar finds the right bar for both.
    CommandId id = kFirstToggleBarCommand;
    for (const auto& bar : record->GetBars()) {
        if (id <= kLastToggleBarCommand && CFrameCommandBars::IsListedInMenu(*bar)) {
            menu.InsertButton(id, position++, bar->GetName());
            if (bar->IsUp())
                CheckMenuItem(menu.GetHMENU(), id, MF_BYCOMMAND | MF_CHECKED);
        }
        ++id;
    }
    SetMenuImages(menu.GetHMENU());
    return menu.Detach();
}

void CGrovBarApp::ShowBarsMenu(HWND window, Point screen) {
    // A bar's menu lists the bars of the frame that the bar sends its commands to, docked or floating, on that frame
    // or on the frame of the program that it is edited in; the frame may ask too.
    const auto* bar = dynamic_cast<const CBarWnd*>(CWnd::FromHandle(window));
    const HWND frame = bar ? bar->GetManager().GetCommandWindow() : window;
    const HMENU menu = BuildBarsMenu(frame);
    if (!menu)
        return;
    // The pointer can be followed without a test, since BuildBarsMenu returned a menu only because
    // this frame has a record.
    CFrameCommandBars& record = *CommandBarsOf(frame);
    const HWND target = record.GetManager().GetCommandWindow();
    // With TPM_RETURNCMD the choice comes back as the result and no WM_COMMAND is sent; 0 means
    // that nothing was chosen.
    const UINT chosen = TrackPopupMenuEx(menu, TPM_RIGHTBUTTON | TPM_RETURNCMD, screen.x, screen.y, target, nullptr);
    DestroyMenu(menu);
    if (chosen)
        record.GetManager().RunCommand(static_cast<CommandId>(chosen));
}

CBarItemRef CGrovBarApp::CreateItem(CommandId id) {
    return MakeBarItem(id, -1);
}

std::string CGrovBarApp::GetNewBarName(CBarWnd& bar) {
    for (CFrameCommandBars* record : Records()) {
        // A bar carries no link to its record, so the record is found by the address of the
        // manager that they share.
        if (&record->GetManager() == &bar.GetManager())
            return record->MakeUniqueBarName();
    }
    // For a bar whose manager belongs to no record; the number 1 is not checked against other
    // names.
    return FormatResString(kNewBarNameFormat, 1);
}

// Writes a tag byte and then what identifies the command in a later reading: the id, or the
// extension's GUID and number, or the run's GUID and the serial. The extension registry is asked
// first, so its commands are saved by name whatever range their ids lie in. ReadItemId must read
// the same fields in the same order.
void CGrovBarApp::WriteItemId(ByteSink& sink, CommandId id) {
    // An extension command's id changes from one run to the next: its extension and number stay.
    if (const auto name = GetExtensionBarRegistry().FindExtensionCommand(id); name && name->extension) {
        sink.Write<std::uint8_t>(kExtensionItem);
        WriteGuid(sink, *name->extension);
        sink.Write<std::uint32_t>(static_cast<std::uint32_t>(name->number));
        return;
    }
    if (IsRunCommandId(id)) {
        // A command that has gone already saves a serial that no command has.
        const CDynamicCommand* command = FindDynamicCommand(id);
        sink.Write<std::uint8_t>(kRunItem);
        WriteGuid(sink, ThisRun());
        sink.Write<std::uint64_t>(command ? command->GetSerial() : 0);
        return;
    }
    sink.Write<std::uint8_t>(kPlainItem);
    sink.Write<std::uint32_t>(id);
}

// The reverse of WriteItemId. For each tag it knows, it reads all the fields before judging them,
// so the source stands at the next item even when the answer is kNoCommand.
std::int32_t CGrovBarApp::ReadItemId(ByteSource& source) {
    switch (source.Read<std::uint8_t>()) {
    case kPlainItem: {
        // An id of the commands made while the program runs, saved so by an earlier build, names nothing now.
        const auto id = source.Read<std::uint32_t>();
        return IsRunCommandId(id) ? kNoCommand : static_cast<std::int32_t>(id);
    }
    case kRunItem: {
        const GUID run = ReadGuid(source);
        const auto serial = source.Read<std::uint64_t>();
        // The run is compared before the serial is looked up: the same serial in another run may
        // be a different command's.
        const CDynamicCommand* command = run == ThisRun() ? FindDynamicCommandBySerial(serial) : nullptr;
        return command ? static_cast<std::int32_t>(command->GetId()) : kNoCommand;
    }
    case kExtensionItem: {
        // The extension's GUID and its command number; no command when that extension has not added it.
        const GUID extension = ReadGuid(source);
        // The number went out as 32 unsigned bits; the cast back restores a negative one.
        const auto number = static_cast<LONG>(source.Read<std::uint32_t>());
        const CommandId id = MapExtensionCommandId(&extension, number);
        return id != 0 && GetExtensionBarRegistry().Contains(id) ? static_cast<std::int32_t>(id) : kNoCommand;
    }
    default:
        return kNoCommand;
    }
}

// Makes the item for a command. Extension commands are asked for first; for the others
// DescribeBarItem decides the type and the final style, which may differ from the one passed in.
CBarItemRef MakeBarItem(CommandId id, std::int32_t style) {
    if (CBarItemRef item = GetExtensionBarRegistry().CreateBarItem(id))
        return item;
    const BarItemSpec spec = DescribeBarItem(id, style);
    const DWORD itemStyle = static_cast<DWORD>(spec.style);
    switch (spec.type) {
    case BarItemSpec::Type::Separator:
        return CreateBarSeparator();
    case BarItemSpec::Type::Button:
        return CreateBarBtn(id, itemStyle);
    case BarItemSpec::Type::PopupButton:
        return CreateBarPopupBtn(id, itemStyle);
    case BarItemSpec::Type::ComboButton:
        return CreateBarComboBtn(id, id, itemStyle);
    case BarItemSpec::Type::Group:
        // The group starts without buttons.
        return CreateBarGroup(id, {});
    case BarItemSpec::Type::Control: {
        // A description of this type must come with its control; the pointer is followed without a
        // test.
        const ControlDef& control = *spec.control;
        return CreateBarControl(id, BarControlDef{std::string{control.windowClass}, control.windowStyle, control.width,
                                                  control.height, control.dropDownHeight, control.associatedCommand});
    }
    }
    // Reached only by a type value that has no case above; it becomes a plain button.
    return CreateBarBtn(id, itemStyle);
}

// The caller owns the wrapper but not the definition behind it, which must live at least as long.
std::unique_ptr<IGrovBuiltInCommandBar> WrapBarDef(CBarDef& definition) {
    return std::make_unique<BarDefItems>(definition);
}

// A frame's bars.

CFrameCommandBars::CFrameCommandBars(HWND frame, std::string sectionKey)
    : m_frame(frame),
      m_manager(frame),
      m_sectionKey(sectionKey.empty() ? GetGrovApp().GetProfileSectionKey(kCommandBarsSection)
                                      : std::move(sectionKey)) {
    CGrovBarApp& app = CGrovBarApp::Get();
    // The result is not needed: without images GetCommandImage finds none in the map, and the bars
    // are created all the same.
    app.LoadImages();
    // The manager gets the key before any built-in bar exists. The options that RestoreBarState
    // and SaveBarState handle lie under the same key.
    m_manager.SetRegistryKey(m_sectionKey);
    Records().push_back(this);
    CreateBuiltInBars();
}

CFrameCommandBars::~CFrameCommandBars() {
    // The customize window was given this object, so it goes while the object is still whole. It
    // may have been closed by then, hence the question whether the handle is still a window.
    if (m_customizeWindow && ::IsWindow(m_customizeWindow))
        ::DestroyWindow(m_customizeWindow);
    std::erase(Records(), this);
}

const std::vector<CFrameCommandBars*>& CFrameCommandBars::GetAll() {
    return Records();
}

// Null when there is no application object, no main window yet, or a main window without command
// bars.
CFrameCommandBars* CFrameCommandBars::OfMainWindow() {
    const CWinApp* application = CWinApp::Get();
    const CWnd* main = application ? application->GetMainWnd() : nullptr;
    return main ? CommandBarsOf(main->GetSafeHwnd()) : nullptr;
}

CBarMgr* CCommandBarsFrame::GetBarManager() const {
    CFrameCommandBars* bars = GetCommandBars();
    return bars ? &bars->GetManager() : nullptr;
}

CFrameCommandBars* CommandBarsOf(HWND window) {
    // The cast gives null for a window whose object is not a CCommandBarsFrame, so any handle may
    // be asked about, null included.
    const auto* owner = window ? dynamic_cast<const CCommandBarsFrame*>(CWnd::FromHandle(window)) : nullptr;
    return owner ? owner->GetCommandBars() : nullptr;
}

void CFrameCommandBars::CreateBuiltInBars() {
    for (const BuiltInBar& entry : GetBuiltInBars()) {
        // The order of this table is the order of the first bars in the manager, and so decides
        // which toggle command each has.
        CBarWnd& bar = m_manager.CreateBar(entry.barId);
        // Named as the vocabulary names its bars: the second part of the bar id's string, else the whole string.
        bar.SetName(CDefaultBarDef{static_cast<CommandId>(entry.barId), {}}.GetName(), false);
        bar.SetDockingSide(entry.side);
        bar.SetFlags(entry.flags);
        bar.SetStaticItems(entry.items);
        // These two start as shown; the mark only records it, and RestoreBarState brings up the
        // bars that are marked by then.
        if (entry.barId == IDS_BAR_STANDARD || entry.barId == IDS_BAR_DRAW)
            bar.MarkShown(true);
        // Comes last, when the bar has its name, side, flags and items.
        if ((entry.flags & bar_flags::kBuildAtOnce) != 0)
            bar.Reset();
    }
}

// Reads the options and the bars' states, then brings up the bars marked as shown. A value missing
// from the registry keeps the current option. The options belong to the host, so what one frame
// restores applies to the bars of every frame.
bool CFrameCommandBars::RestoreBarState() {
    CGrovBarApp& app = CGrovBarApp::Get();
    CTBarApp::Options options = app.GetOptions();
    const RegKey profile = RegKey::OpenForReading(HKEY_CURRENT_USER, m_sectionKey);
    options.largeButtons = profile.GetNumValue("LargeButtons", options.largeButtons) != 0;
    options.colorButtons = profile.GetNumValue("ColorButtons", options.colorButtons) != 0;
    options.toolTips = profile.GetNumValue("ToolTips", options.toolTips) != 0;
    options.shortcutsInTips = profile.GetNumValue("WithShortcutKeys", options.shortcutsInTips) != 0;
    app.SetOptions(options);
    for (const auto& bar : m_manager.GetBars())
        bar->RestoreStateFromRegistry();
    // Follows the states of the existing bars and precedes the collection below, so that restored
    // user toolbars are placed and shown with the rest.
    m_manager.RestoreUserToolbars();
    // The shown bars, side by side: each side's bars in the order of their places, so that each comes up where it was.
    std::array<std::vector<CBarWnd*>, 4> sides;
    for (const auto& bar : m_manager.GetBars()) {
        if (!bar->IsMarkedShown())
            continue;
        switch (bar->GetDockingSide()) {
        case DockSide::Left:
            sides[0].push_back(bar.get());
            break;
        case DockSide::Top:
            sides[1].push_back(bar.get());
            break;
        case DockSide::Right:
            sides[2].push_back(bar.get());
            break;
        case DockSide::Bottom:
            sides[3].push_back(bar.get());
            break;
        default:
            // A floating bar shows where it was left.
            bar->Show(true);
            break;
        }
    }
    // Makes an ordering by two keys, the second deciding where the first is equal. By row and then
    // offset, bars at (1, 0), (0, 200) and (0, 0) come out as (0, 0), (0, 200), (1, 0).
    const auto by = [](auto first, auto second) {
        return [=](const CBarWnd* a, const CBarWnd* b) {
            return std::pair{first(a), second(a)} < std::pair{first(b), second(b)};
        };
    };
    const auto row = [](const CBarWnd* bar) { return bar->GetDockRow(); };
    const auto offset = [](const CBarWnd* bar) { return bar->GetDockOffset(); };
    for (auto& side : sides) {
        // A stable sort leaves bars with the same row and offset in the manager's order.
        std::ranges::stable_sort(side, by(row, offset));
        for (CBarWnd* bar : side)
            bar->Show(true);
    }
    return true;
}

// The first call creates the menu bar; later ones only change the menu that it shows, so the
// returned reference stays the same object.
CTMenu& CFrameCommandBars::AttachMenu(HMENU menu) {
    if (m_menuBar) {
        m_menuBar->SetMenu(menu);
        return *m_menuBar;
    }
    m_menuBar = std::make_unique<CTMenu>(m_manager, menu);
    // The menu bar is not among those of CreateBuiltInBars, so its saved state is read here,
    // before it is shown.
    CBarWnd& bar = m_menuBar->GetBar();
    bar.RestoreStateFromRegistry();
    // The menu bar always shows.
    bar.Show(true);
    return *m_menuBar;
}

// Entering hides the bars that are up and remembers them; leaving shows just those again, so a bar
// hidden before stays hidden. The two calls must alternate: entering twice would replace the list
// with the bars still up at the second call.
void CFrameCommandBars::SetPreviewMode(bool preview) {
    if (preview) {
        m_hiddenForPreview.clear();
        for (const auto& bar : m_manager.GetBars()) {
            if (bar->IsUp()) {
                m_hiddenForPreview.push_back(bar.get());
                bar->Show(false);
            }
        }
        return;
    }
    // The list is emptied before any bar is shown, so a further call to leave the preview does
    // nothing.
    for (CBarWnd* bar : std::exchange(m_hiddenForPreview, {})) {
        // A bar may have been deleted during the preview. The remembered pointer is only compared
        // with the manager's bars and is not followed until it is found there.
        if (std::ranges::any_of(m_manager.GetBars(), [bar](const auto& each) { return each.get() == bar; }))
            bar->Show(true);
    }
}

void CFrameCommandBars::SaveBarState() {
    // The manager saves the bars; the four values below are the ones that RestoreBarState reads,
    // under the same names.
    m_manager.SaveState();
    const CTBarApp::Options& options = CGrovBarApp::Get().GetOptions();
    const RegKey profile = RegKey::OpenForWriting(HKEY_CURRENT_USER, m_sectionKey);
    profile.SetNumValue("LargeButtons", options.largeButtons);
    profile.SetNumValue("ColorButtons", options.colorButtons);
    profile.SetNumValue("ToolTips", options.toolTips);
    profile.SetNumValue("WithShortcutKeys", options.shortcutsInTips);
}

// Serves two kinds of message: with an update object the state of the command is asked for,
// without one the command is to be run. True ends the routing; false leaves the command to other
// handlers.
bool CFrameCommandBars::OnCmdMsg(const CommandMessage& message) {
    const CommandId id = message.GetId();
    CCmdUI* ui = message.GetUpdate();
    if (id >= kFirstToggleBarCommand && id <= kLastToggleBarCommand) {
        // Both arms must have the same type, hence the cast of ToggleBar's result to void.
        ui ? UpdateToggleBar(*ui) : static_cast<void>(ToggleBar(id));
        return true;
    }
    if (id == cmd::kToolbars) {
        if (ui)
            ui->Enable();
        else
            ShowToolbarsDialog();
        return true;
    }
    if (id == cmd::kCustomize) {
        if (ui)
            ui->SetCheck(m_manager.IsCustomizing());
        else
            SetCustomizing(!m_manager.IsCustomizing());
        return true;
    }
    return false;
}

void CFrameCommandBars::SetCustomizing(bool customizing) {
    if (customizing == m_manager.IsCustomizing())
        return;
    // The manager's mode changes before the window is made or destroyed, so a nested call with the
    // same value returns at the test above.
    m_manager.SetCustomizing(customizing);
    if (customizing) {
        // The member is cleared before the window is destroyed, so nothing that runs during the
        // destruction finds the old handle in it.
        m_customizeWindow = ShowCustomizeWindow(*this, m_frame);
    } else if (const HWND window = std::exchange(m_customizeWindow, nullptr); window && ::IsWindow(window)) {
        ::DestroyWindow(window);
    }
}

void CFrameCommandBars::ShowToolbarsDialog() {
    CToolbarsDlg dialog{*this, CWnd::FromHandle(m_frame)};
    dialog.DoModal();
}

bool CFrameCommandBars::ToggleBar(CommandId id) {
    // The id counts from the first toggle command: that id + 3 is the bar at index 3. An index
    // without a bar is passed over, and the command still counts as handled.
    if (CBarWnd* bar = m_manager.FindByIndex(static_cast<int>(id) - static_cast<int>(kFirstToggleBarCommand)))
        bar->Show(!bar->IsUp());
    return true;
}

void CFrameCommandBars::UpdateToggleBar(CCmdUI& ui) const {
    const CBarWnd* bar = m_manager.FindByIndex(static_cast<int>(ui.GetId()) - static_cast<int>(kFirstToggleBarCommand));
    // A toggle command beyond the last bar is greyed, and its check mark and text are left as they
    // are.
    ui.Enable(bar != nullptr);
    if (!bar)
        return;
    ui.SetCheck(bar->IsUp());
    ui.SetText(bar->GetName());
}

void CFrameCommandBars::RecalcBars() {
    m_manager.RecalcBars();
}

void CFrameCommandBars::RepaintBars() const {
    for (const auto& bar : m_manager.GetBars()) {
        // Bars without a window must be skipped: InvalidateRect with a null handle would
        // invalidate every window on the screen.
        if (bar->GetHwnd())
            InvalidateRect(bar->GetHwnd(), nullptr, TRUE);
    }
}

CBarWnd& CFrameCommandBars::CreateNamedBar(const std::string& name,
                                           std::unique_ptr<IGrovBuiltInCommandBar> definition) {
    // Every bar made here has the same bar id, so such bars are told apart by name. The name is
    // not checked; MakeUniqueBarName gives a free one. The bar is docked at the top but not shown
    // by this function.
    CBarWnd& bar = m_manager.CreateBar(kNewBarNameFormat);
    bar.SetName(name, false);
    bar.SetDockingSide(DockSide::Top);
    bar.SetBuiltIn(std::move(definition));
    return bar;
}

std::string CFrameCommandBars::MakeUniqueBarName() const {
    // Tries numbers from 1 and takes the first free one: with 1 and 3 in use the answer is 2.
    for (int n = 1;; ++n) {
        std::string name = FormatResString(kNewBarNameFormat, n);
        if (!FindBarByName(name))
            return name;
    }
}

CBarWnd* CFrameCommandBars::FindBarByName(const std::string& name) const {
    for (const auto& bar : m_manager.GetBars()) {
        // The comparison is exact, so names that differ only in case are different bars.
        if (bar->GetName() == name)
            return bar.get();
    }
    return nullptr;
}

void CFrameCommandBars::DeleteUserBar(CBarWnd& bar) {
    // A bar that this frame's manager does not own, such as another frame's, is left alone.
    if (std::ranges::none_of(m_manager.GetBars(), [&](const auto& owned) { return owned.get() == &bar; }))
        return;
    // The saved state is removed first, while the bar still exists to name its key; the reference
    // must not be used after the deletion below.
    bar.DeleteRegKey();
    m_manager.DeleteBar(bar);
}

bool CFrameCommandBars::IsListedInMenu(const CBarWnd& bar) {
    const DWORD flags = bar.GetFlags();
    // A bar must be up or carry the flag that lists it while hidden, and nothing may exclude it: a
    // bar that is up but has kNotInMenu stays out.
    return ((flags & bar_flags::kInMenuWhenHidden) != 0 || bar.IsUp()) &&
           (flags & (bar_flags::kNotInMenu | bar_flags::kDroppedDown)) == 0 && bar.GetExclusion() == 0;
}

bool CFrameCommandBars::IsListedInDialog(const CBarWnd& bar) {
    const DWORD flags = bar.GetFlags();
    // The same test with the dialog's own flags; kDroppedDown does not keep a bar out here.
    return ((flags & bar_flags::kListedWhenHidden) != 0 || bar.IsUp()) && (flags & bar_flags::kNotInDialog) == 0 &&
           bar.GetExclusion() == 0;
}

// Free functions.

void RemoveCommandFromAllBars(CommandId id) {
    for (CFrameCommandBars* record : Records()) {
        for (const auto& bar : record->GetBars()) {
            // Searched anew after each removal, because the indexes shift and the command may
            // stand on the bar more than once.
            while (const auto index = bar->FindByCommandID(id))
                bar->RemoveItem(*index);
            // A group's buttons too: those of the Shapes bar come and go with their library's entries.
            for (const auto& item : bar->GetItems()) {
                // FindByCommandID is not relied on for buttons inside a group, so the groups'
                // lists are gone through here.
                if (item->GetKind() == BarItemKind::Group &&
                    std::erase_if(item->GetGroupItems(),
                                  [id](const CBarItemRef& button) { return button->GetCommandId() == id; }) > 0) {
                    // Done only when a button was really removed from the group, as the bar's
                    // layout then has to be worked out again.
                    bar->ForceRecalc();
                }
            }
        }
    }
}

}  // namespace ledgrove
