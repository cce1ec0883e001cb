// Extension commands: the public numbers, the command sets, their bar items, bars and menus.
#include "ui/extensions/extension_commands.h"

#include <algorithm>
#include <array>
#include <map>

#include "core/editing/commands/command_ids.h"
#include "platform/base/text/strings.h"
#include "ui/bars/command_bars.h"
#include "ui/extensions/extension_manager.h"
#include "ui/shell/main_frame.h"

// After windows.h.
#include <commctrl.h>

namespace ledgrove {
namespace {

/// The program's commands in the order of their public numbers.
// clang-format off
constexpr std::array<CommandId, 244> kPublicCommands = {
    57600, 57601, 57602, 32833, 57603, 57604, 32776, 32849, 32850, 57605, 57609, 57607,
    57606, 57612, 57643, 57644, 57635, 57634, 57637, 57639, 57632, 32820, 57642, 32779,
    57636, 57856, 57857, 32852, 32853, 32780, 32781, 32782, 1082, 32965, 32966, 32875,
    32783, 32996, 32815, 59392, 59393, 32784, 32785, 32775, 32787, 32788, 32789, 32906,
    32905, 32904, 32867, 32866, 32868, 32869, 33106, 33276, 32801, 32857, 33011, 1225,
    1237, 1228, 1236, 1229, 1230, 1231, 1238, 1239, 1227, 33176, 33023, 32900,
    32823, 32824, 32825, 32876, 32884, 32800, 1232, 1233, 1234, 1080, 1081, 57696,
    32877, 32879, 32878, 32880, 32882, 32881, 119, 33265, 37120, 37121, 33262, 33263,
    33261, 32795, 32796, 33053, 33054, 33055, 32837, 32862, 32835, 32836, 32797, 32798,
    32967, 32969, 32968, 32970, 32972, 32971, 32973, 32974, 32975, 32976, 32977, 32978,
    32979, 32989, 33179, 33201, 33134, 33136, 33135, 33137, 33138, 33139, 33177, 33178,
    33180, 33140, 32899, 33148, 33062, 33064, 33063, 33065, 33066, 33067, 32831, 32871,
    32810, 32811, 33003, 32846, 32813, 33033, 33034, 32771, 36104, 32892, 32772, 32821,
    32983, 32984, 32985, 32986, 32987, 32863, 33040, 33050, 33043, 33046, 33044, 33048,
    33049, 33047, 33143, 36103, 32774, 32874, 32802, 32803, 32807, 32808, 32809, 32804,
    32805, 32806, 32997, 33089, 57648, 57651, 57653, 57669, 57666, 32819, 57664, 33013,
    33015, 33019, 33014, 33016, 33020, 33022, 33017, 33021, 33071, 33146, 33149, 33133,
    33144, 33109, 33126, 33124, 33125, 5135, 33280, 5137, 5136, 5149, 5138, 5139,
    5140, 5141, 5142, 5143, 5144, 5145, 5146, 5147, 5148, 5150, 33317, 32992,
    32993, 1240, 1243, 1247, 57641, 33349, 33311, 57872, 33294, 32858, 33347, 33279,
    33339, 33338, 36102, 33303,
};
// clang-format on

/// The numbers that stand for no command.
constexpr std::array<LONG, 5> kUnusedNumbers = {0xD089, 0xD094, 0xD095, 0xD09D, 0xD0D2};

struct PublicMaps {
    std::map<LONG, CommandId> byNumber;
    std::map<CommandId, LONG> byCommand;
};

const PublicMaps& GetPublicMaps() {
    static const PublicMaps maps = [] {
        PublicMaps built;
        LONG number = kFirstPublicCommand;
        for (const CommandId id : kPublicCommands) {
            while (std::ranges::find(kUnusedNumbers, number) != kUnusedNumbers.end())
                ++number;
            built.byNumber.emplace(number, id);
            built.byCommand.emplace(id, number);
            ++number;
        }
        return built;
    }();
    return maps;
}

std::vector<CExtensionCommandSet*>& Sets() {
    static std::vector<CExtensionCommandSet*> sets;
    return sets;
}

/// The class id as the text a control item names it by.
std::string ClassText(const CLSID& id) {
    char text[40];
    std::snprintf(text, sizeof text, "{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned long>(id.Data1), id.Data2, id.Data3, id.Data4[0], id.Data4[1], id.Data4[2],
                  id.Data4[3], id.Data4[4], id.Data4[5], id.Data4[6], id.Data4[7]);
    return text;
}

/// The bar style of a button: the command's style is compared whole.
DWORD ButtonStyle(LONG style) {
    return style == 4 ? 0x80 : style == 8 ? 0x40 : 0;
}

/// The menu that the main window shows, whether it draws it itself or its menu bar does.
HMENU MainMenu(CMainFrame& frame) {
    if (const CFrameCommandBars* bars = frame.GetCommandBars(); bars && bars->GetMenuBar())
        return bars->GetMenuBar()->GetHMENU();
    return ::GetMenu(frame.GetSafeHwnd());
}

void RefreshMainMenu(CMainFrame& frame, HMENU menu) {
    if (const CFrameCommandBars* bars = frame.GetCommandBars(); bars && bars->GetMenuBar()) {
        if (bars->GetMenuBar()->GetHMENU() == menu)
            bars->GetMenuBar()->Refresh();
        else
            bars->GetMenuBar()->SetMenu(menu);
    } else
        ::DrawMenuBar(frame.GetSafeHwnd());
}

using cmd::kNewWindow;

/// Before the menu that holds New Window, so that Window and Help stay last; at the end when there is none.
int MenuInsertPosition(HMENU menu) {
    const int count = ::GetMenuItemCount(menu);
    for (int index = 0; index < count; ++index) {
        const HMENU sub = ::GetSubMenu(menu, index);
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
    CBarMgr* manager = &bar.GetManager();
    CBarWnd* made = &bar;
    CUIModifyContext::Record([manager, made] {
        for (CFrameCommandBars* record : CFrameCommandBars::GetAll()) {
            if (&record->GetManager() != manager)
                continue;
            if (std::ranges::any_of(manager->GetBars(), [&](const auto& bar) { return bar.get() == made; })) {
                manager->DeleteBar(*made);
                record->RecalcBars();
            }
        }
    });
}

}  // namespace

CommandId MapExtensionCommandId(const GUID* extension, LONG number) {
    if (number == 0)
        return 0;
    if (extension && *extension != GUID{}) {
        for (const CExtensionCommandSet* set : Sets()) {
            if (set->GetExtension() != *extension)
                continue;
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

std::string CExtensionCommand::GetText(LONG which) const {
    IGrovCommandHandler* handler = m_owner.GetHandler();
    BSTR text = nullptr;
    if (!handler || FAILED(handler->GetText(&m_owner.GetExtension(), m_number, which, &text)) || !text)
        return {};
    std::string result = ToAnsi(text);
    ::SysFreeString(text);
    return result;
}

void CExtensionCommand::ShowHelp() {
    if (IGrovCommandHandler* handler = m_owner.GetHandler())
        handler->ShowHelp(&m_owner.GetExtension(), m_number);
}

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
    if (name) {
        m_name = *name;
        m_named = true;
    }
    if (bitmap) {
        m_images = ImageList_Create(16, 15, ILC_COLOR24 | ILC_MASK, 0, static_cast<int>(commands.size()));
        if (m_images)
            ImageList_AddMasked(m_images, bitmap, transparent);
    }
    for (std::size_t index = 0; index < commands.size(); ++index) {
        auto command = MakeRef<CExtensionCommand>(*this, static_cast<int>(index), commands[index]);
        const CommandId id = CCommandGroup::GetDefault().AddCommand(*command);
        GetExtensionBarRegistry().Add(id);
        m_commands.push_back(std::move(command));
    }
    Sets().push_back(this);
}

CExtensionCommandSet::~CExtensionCommandSet() {
    std::erase(Sets(), this);
    // Leaving the group takes the commands out of the menus and bars.
    for (const Ref<CExtensionCommand>& command : m_commands)
        CCommandGroup::GetDefault().RemoveCommand(*command);
    m_commands.clear();
    if (m_images)
        ImageList_Destroy(m_images);
}

const std::vector<CExtensionCommandSet*>& CExtensionCommandSet::GetAll() {
    return Sets();
}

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
    if (!command)
        return std::nullopt;
    return ExtensionCommandName{command->GetNumber(), command->GetSet().GetExtension()};
}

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
        const LONG flags = command->GetStyle();
        DWORD controlStyle = 0;
        if (flags & 0x2)
            controlStyle |= 0x4;
        if (flags & 0x10)
            controlStyle |= 0x100;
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
        control.dropHeight = values[2] > 0 ? static_cast<int>(values[2]) : -1;
        control.associatedCommand = linked;
        return CreateBarControl(id, std::move(control));
    }
    }
    return nullptr;
}

CBarWnd* CExtensionBarRegistry::CreateBar(const std::string& name, LONG barCommand, DWORD /*flags*/, IUnknown* owner) {
    CMainFrame* frame = GetMainFrame();
    CFrameCommandBars* bars = frame ? frame->GetCommandBars() : nullptr;
    if (!bars)
        return nullptr;
    GUID extension{};
    if (const ComPtr<IGrovExtensionOwner> named = QueryAs<IGrovExtensionOwner>(owner))
        named->GetExtensionGuid(&extension);
    // The commands that the extension added under the bar's name are its items.
    CExtensionCommandSet* items = nullptr;
    for (CExtensionCommandSet* set : Sets()) {
        if (set->GetExtension() == extension && set->GetName() == name)
            items = set;
    }
    if (!items) {
        auto& definitions = CCommandTable::Get().GetDefaultBars();
        definitions.push_back(std::make_unique<CNamedBarDef>(name));
        items = nullptr;
        CBarWnd& bar = bars->CreateNamedBar(name, WrapBarDef(*definitions.back()));
        RecordBar(bar, extension, barCommand);
        return &bar;
    }
    CBarWnd& bar = bars->CreateNamedBar(name, WrapBarDef(*items));
    RecordBar(bar, extension, barCommand);
    return &bar;
}

HMENU CExtensionBarRegistry::AttachMenu(const GUID* extension, const std::string& name, HMENU menu) {
    CMainFrame* frame = GetMainFrame();
    if (!frame || !menu)
        return nullptr;
    RemapMenu(extension, menu);
    HMENU main = MainMenu(*frame);
    if (!main)
        return nullptr;
    ::InsertMenuA(main, static_cast<UINT>(MenuInsertPosition(main)), MF_BYPOSITION | MF_POPUP | MF_STRING,
                  reinterpret_cast<UINT_PTR>(menu), name.c_str());
    RefreshMainMenu(*frame, main);
    // The menu goes when the extension's context does; the menu itself stays the extension's.
    CUIModifyContext::Record([main, menu] {
        CMainFrame* current = GetMainFrame();
        for (int index = ::GetMenuItemCount(main) - 1; index >= 0; --index) {
            if (::GetSubMenu(main, index) == menu)
                ::RemoveMenu(main, static_cast<UINT>(index), MF_BYPOSITION);
        }
        if (current)
            RefreshMainMenu(*current, main);
    });
    return menu;
}

void CExtensionBarRegistry::RemapMenu(const GUID* extension, HMENU menu) {
    for (int index = 0, count = ::GetMenuItemCount(menu); index < count; ++index) {
        if (const HMENU sub = ::GetSubMenu(menu, index)) {
            RemapMenu(extension, sub);
            continue;
        }
        MENUITEMINFOA item{};
        item.cbSize = sizeof item;
        item.fMask = MIIM_ID | MIIM_FTYPE;
        if (!::GetMenuItemInfoA(menu, static_cast<UINT>(index), TRUE, &item) || item.wID == 0 ||
            (item.fType & MFT_SEPARATOR))
            continue;
        item.fMask = MIIM_ID;
        item.wID = MapExtensionCommandId(extension, static_cast<LONG>(item.wID));
        ::SetMenuItemInfoA(menu, static_cast<UINT>(index), TRUE, &item);
    }
}

CExtensionBarRegistry& GetExtensionBarRegistry() {
    static CExtensionBarRegistry registry;
    return registry;
}

}  // namespace ledgrove
