// A diagram type's New command makes a document of the type.
#include "ui/shell/diagram_type_commands.h"

#include "core/diagramtypes/diagram_type.h"
#include "core/editing/commands/command_ids.h"
#include "platform/framework/application.h"
#include "ui/bars/command_bars.h"

namespace ledgrove {
namespace {

/// The type's caption and description, shared by both kinds of command.
class CDiagramTypeCommand : public CDynamicCommand {
public:
    explicit CDiagramTypeCommand(const CDiagramType& type) : m_type{type} {}

    std::string GetCaption() const override { return m_type.singularName; }
    std::string GetTip() const override { return m_type.singularName; }
    std::string GetDescription() const override { return m_type.message; }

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

std::vector<CommandId> BuildDiagramTypeCommands(HWND frame) {
    LoadDiagramTypes();
    // The frame's menu, whether the window shows it or its menu bar does.
    HMENU menu = ::GetMenu(frame);
    if (const CFrameCommandBars* bars = menu ? nullptr : CFrameCommandBars::FindForFrame(frame);
        bars && bars->GetMenuBar())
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
    return newCommands;
}

}  // namespace ledgrove
