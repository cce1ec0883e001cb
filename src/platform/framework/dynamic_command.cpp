// The shared id space of dynamic commands, and their routing.
#include "platform/framework/dynamic_command.h"

#include <vector>

#include "platform/base/exceptions.h"
#include "platform/framework/ui_modify_context.h"

namespace ledgrove {
namespace {

// Hands out the ids that all groups share and takes them back as commands leave. An id in
// m_released is below m_next and listed once, so no two commands hold the same id; this needs each
// taken id to be given back exactly once.
class IdSpace {
public:
    CommandId Take() {
        if (!m_released.empty()) {
            const CommandId id = m_released.back();
            m_released.pop_back();
            return id;
        }
        if (m_next >= CCommandGroup::kEndId)
            throw CException{"no command id is left"};
        return static_cast<CommandId>(m_next++);
    }

    void GiveBack(CommandId id) {
        // The highest id lowers m_next instead of joining the list. With 40000 to 40002 taken,
        // giving back 40001 lists it; giving back 40002 then sets m_next to 40002, and the next
        // two calls of Take answer 40001 and 40002.
        if (id == m_next - 1) {
            --m_next;
        } else {
            m_released.push_back(id);
        }
    }

private:
    int m_next = CCommandGroup::kFirstId;
    std::vector<CommandId> m_released;
};

struct Registry {
    IdSpace ids;
    std::uint64_t lastSerial = 0;
    std::vector<CCommandGroup*> groups;
    void (*onRelease)(CommandId) = nullptr;
};

/// Made by the first group, so it outlives every static one.
Registry& GetRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

CDynamicCommand::CDynamicCommand() : m_serial{++GetRegistry().lastSerial} {}

CDynamicCommand::~CDynamicCommand() {
    if (m_group)
        m_group->RemoveCommand(*this);
}

CCommandGroup::CCommandGroup() {
    GetRegistry().groups.push_back(this);
}

CCommandGroup::~CCommandGroup() {
    Registry& registry = GetRegistry();
    // RemoveCommand would erase from the map under this loop, so its other steps are done here.
    // Clearing m_group keeps a command that outlives the group from calling into it.
    for (const auto& [id, command] : m_commands) {
        if (registry.onRelease)
            registry.onRelease(id);
        registry.ids.GiveBack(id);
        command->m_group = nullptr;
        command->m_id = 0;
    }
    std::erase(registry.groups, this);
}

CUIModifyContext& CCommandGroup::GetUIModifyContext() {
    if (!m_modifyContext)
        m_modifyContext = std::make_unique<CUIModifyContext>();
    return *m_modifyContext;
}

CCommandGroup& CCommandGroup::GetDefault() {
    static CCommandGroup group;
    return group;
}

CommandId CCommandGroup::AddCommand(CDynamicCommand& command) {
    // Even a command of this group leaves first, so the release handler hears of its old id. If
    // Take then throws, the command is in no group and its id is 0.
    if (command.m_group)
        command.m_group->RemoveCommand(command);
    command.m_id = GetRegistry().ids.Take();
    command.m_group = this;
    m_commands[command.m_id] = &command;
    return command.m_id;
}

void CCommandGroup::RemoveCommand(CDynamicCommand& command) {
    if (command.m_group != this)
        return;
    // The entry goes before the handler runs: when the command's destructor calls this, its
    // derived part is already gone, and a lookup by the handler must not find it.
    m_commands.erase(command.m_id);
    if (GetRegistry().onRelease)
        GetRegistry().onRelease(command.m_id);
    GetRegistry().ids.GiveBack(std::exchange(command.m_id, 0));
    command.m_group = nullptr;
}

void CCommandGroup::RemoveCommandById(CommandId id) {
    if (CDynamicCommand* command = Lookup(id))
        RemoveCommand(*command);
}

CDynamicCommand* CCommandGroup::Lookup(CommandId id) const {
    const auto found = m_commands.find(id);
    return found == m_commands.end() ? nullptr : found->second;
}

bool CCommandGroup::OnCmdMsg(const CommandMessage& message) {
    CDynamicCommand* command = Lookup(message.GetId());
    if (!command)
        return false;
    // A message with an update object asks for the command's state; one without it runs the
    // command.
    message.GetUpdate() ? command->Update(*message.GetUpdate()) : command->Execute();
    return true;
}

void SetCommandReleaseHandler(void (*handler)(CommandId id)) {
    GetRegistry().onRelease = handler;
}

CDynamicCommand* FindDynamicCommand(CommandId id) {
    // Ids come from one shared space, so at most one group has a match.
    for (const CCommandGroup* group : GetRegistry().groups) {
        if (CDynamicCommand* command = group->Lookup(id))
            return command;
    }
    return nullptr;
}

CDynamicCommand* FindDynamicCommandBySerial(std::uint64_t serial) {
    for (const CCommandGroup* group : GetRegistry().groups) {
        // The maps are keyed by id, so a serial takes a walk through the commands. Serial 0
        // matches none.
        for (const auto& [id, command] : group->m_commands) {
            if (command->GetSerial() == serial)
                return command;
        }
    }
    return nullptr;
}

}  // namespace ledgrove
