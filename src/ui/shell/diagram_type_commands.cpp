// A diagram type's New command makes a document of the type.
#include "ui/shell/diagram_type_commands.h"

#include <commctrl.h>
#include <shellapi.h>

#include <map>

#include "core/diagramtypes/diagram_class.h"
#include "core/diagramtypes/diagram_type.h"
#include "core/editing/commands/command_ids.h"
#include "core/model/chart/chart.h"
#include "core/ports/port.h"
#include "core/ports/view_port.h"
#include "platform/base/text/resource_strings.h"
#include "platform/framework/application.h"
#include "resources/extensions_ids.h"
#include "ui/bars/command_bars.h"
#include "ui/controls/diagram_tree.h"

namespace ledgrove {
namespace {

/// The type's caption and description, shared by both kinds of command.
class CDiagramTypeCommand : public CDynamicCommand {
public:
    explicit CDiagramTypeCommand(const CDiagramType& type) : m_type{type} {}

    std::string GetCaption() const override { return m_type.singularName; }
    std::string GetTip() const override { return m_type.singularName; }
    std::string GetDescription() const override { return m_type.message; }
    std::optional<CommandImage> GetImage() const override { return GetDiagramTypeImage(m_type); }

protected:
    const CDiagramType& m_type;
};

class CNewDiagramTypeCommand final : public CDiagramTypeCommand {
public:
    using CDiagramTypeCommand::CDiagramTypeCommand;

    /// The document made next takes the type.
    void Execute() override {
        CWinApp* application = CWinApp::Get();
        CWnd* main = application ? application->GetMainWnd() : nullptr;
        if (!main)
            return;
        SetNewDocumentType(m_type.guid);
        main->SendMessage(WM_COMMAND, MAKEWPARAM(cmd::kNew, 0));
        TakeNewDocumentType();
    }
};

/// Turns the current chart into a chart of the type; checked while the current chart is of it.
class CChangeDiagramTypeCommand final : public CDiagramTypeCommand {
public:
    using CDiagramTypeCommand::CDiagramTypeCommand;

    void Execute() override {
        CChart* chart = Port<ViewPort>::Get().GetActiveChart();
        if (chart && chart->GetDiagramClass().GetTypeGuid() != m_type.guid)
            chart->ChangeDiagramType(m_type.guid);
    }
    void Update(CCmdUI& ui) override {
        const CChart* chart = Port<ViewPort>::Get().GetActiveChart();
        ui.Enable(chart != nullptr);
        ui.SetCheck(chart && chart->GetDiagramClass().GetTypeGuid() == m_type.guid);
    }
};

/// The commands live as long as the program.
std::vector<Ref<CDynamicCommand>>& Commands() {
    static std::vector<Ref<CDynamicCommand>> commands;
    return commands;
}

CommandId Register(Ref<CDynamicCommand> command) {
    const CommandId id = CCommandGroup::GetDefault().AddCommand(*command);
    Commands().push_back(std::move(command));
    return id;
}

/// The submenu that holds the command, and the command's position in it.
std::pair<HMENU, int> FindItem(HMENU menu, CommandId id) {
    for (int index = 0, count = ::GetMenuItemCount(menu); index < count; ++index) {
        if (::GetMenuItemID(menu, index) == id)
            return {menu, index};
        if (const HMENU sub = ::GetSubMenu(menu, index)) {
            if (const auto found = FindItem(sub, id); found.first)
                return found;
        }
    }
    return {nullptr, -1};
}

}  // namespace

std::optional<CommandImage> GetDiagramTypeImage(const CDiagramType& type) {
    // Types are never removed, so each keeps its place in the list; both live as long as the program.
    static HIMAGELIST images = ImageList_Create(::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON),
                                                ILC_COLOR32 | ILC_MASK, 1, 5);
    static std::map<const CDiagramType*, int> indexes;
    auto found = indexes.find(&type);
    if (found == indexes.end()) {
        int index = -1;
        if (const HICON icon = LoadDiagramTypeIcon(type)) {
            index = images ? ImageList_AddIcon(images, icon) : -1;
            ::DestroyIcon(icon);
        }
        found = indexes.emplace(&type, index).first;
    }
    if (found->second < 0)
        return std::nullopt;
    return CommandImage{images, found->second};
}

std::vector<CommandId> BuildDiagramTypeCommands(HWND frame) {
    LoadDiagramTypes();
    // The frame's menu, whether the window shows it or its menu bar does.
    HMENU menu = ::GetMenu(frame);
    if (const CFrameCommandBars* bars = menu ? nullptr : CommandBarsOf(frame); bars && bars->GetMenuBar())
        menu = bars->GetMenuBar()->GetHMENU();
    std::vector<CommandId> newCommands;
    auto [fileMenu, at] = FindItem(menu, cmd::kNew);
    for (const CDiagramType& type : GetDiagramTypes()) {
        // The built-in type is what File New makes already.
        if (!type.initiallyCreatable || type.guid == GUID{})
            continue;
        const CommandId id = Register(MakeRef<CNewDiagramTypeCommand>(type));
        newCommands.push_back(id);
        if (fileMenu)
            ::InsertMenuA(fileMenu, static_cast<UINT>(++at), MF_BYPOSITION | MF_STRING, id, type.singularName.c_str());
    }
    // A chart changes its type from the Diagram Type menu, after Format Diagram.
    if (const auto [formatMenu, formatAt] = FindItem(menu, cmd::kFormatDiagram); formatMenu) {
        HMENU types = ::CreatePopupMenu();
        for (const CDiagramType& type : GetDiagramTypes()) {
            const CommandId id = Register(MakeRef<CChangeDiagramTypeCommand>(type));
            ::AppendMenuA(types, MF_STRING, id, type.singularName.c_str());
        }
        const std::string title = LoadResString(IDS_DIAGRAM_TYPE_MENU);
        ::InsertMenuA(formatMenu, static_cast<UINT>(formatAt + 1), MF_BYPOSITION | MF_POPUP | MF_STRING,
                      reinterpret_cast<UINT_PTR>(types), title.c_str());
    }
    // The New button drops down the types' New commands and New From Template, each by its name.
    if (const CFrameCommandBars* bars = CommandBarsOf(frame)) {
        if (CBarWnd* drop = bars->FindByID(cmd::kNew)) {
            std::vector<CommandId> items = newCommands;
            if (!items.empty())
                items.push_back(0);
            items.push_back(cmd::kNewFromTemplate);
            drop->SetStaticItems(std::move(items), true);
            drop->Reset();
        }
    }
    if (menu)
        ::DrawMenuBar(frame);
    return newCommands;
}

}  // namespace ledgrove
