// Commands made at run time by the program's plug-ins and macros, and the groups that route them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/ref.h"
#include "platform/base/scope.h"
#include "platform/base/system/win32.h"
#include "platform/framework/command_target.h"

struct _IMAGELIST;

namespace ledgrove {

class CCommandGroup;
class CUIModifyContext;

struct CommandImage {
    _IMAGELIST* list = nullptr;
    int index = 0;
};

/// It has an id while it is in a group, and leaves the group when it is destroyed.
class CDynamicCommand : public RefCounted, NonCopyable {
public:
    CDynamicCommand();
    ~CDynamicCommand() override;

    /// 0 outside a group.
    CommandId GetId() const { return m_id; }
    /// Names this command alone for the rest of the run, from 1; an id is given to another command once this one
    /// has left its group.
    std::uint64_t GetSerial() const { return m_serial; }
    CCommandGroup* GetGroup() const { return m_group; }

    virtual void Execute() = 0;
    virtual void Update(CCmdUI& ui) { ui.Enable(); }
    virtual std::string GetCaption() const { return {}; }
    virtual std::string GetTip() const { return {}; }
    virtual std::string GetDescription() const { return {}; }
    virtual void ShowHelp() {}
    virtual std::optional<CommandImage> GetImage() const { return std::nullopt; }

private:
    friend class CCommandGroup;
    CommandId m_id = 0;
    CCommandGroup* m_group = nullptr;
    std::uint64_t m_serial;
};

/// A command whose creator gives it a caption, which is also its tooltip.
class CCaptionCommand : public CDynamicCommand {
public:
    void SetCaption(std::string caption) { m_caption = std::move(caption); }
    std::string GetCaption() const override { return m_caption; }
    std::string GetTip() const override { return m_caption; }

private:
    std::string m_caption;
};

/// The commands of one owner: a part of a document, a document or the application. It does not keep them alive.
class CCommandGroup final : public CCmdTarget, NonCopyable {
public:
    static constexpr CommandId kFirstId = 40000;
    /// The fixed commands of the framework begin here; dynamic ids stay below.
    static constexpr CommandId kEndId = 57600;

    CCommandGroup();
    /// The commands still in the group leave it, and their ids are free again.
    ~CCommandGroup() override;

    /// The application's.
    static CCommandGroup& GetDefault();

    /// Answers the command's id. Throws CException when every id is taken.
    CommandId AddCommand(CDynamicCommand& command);
    /// These do nothing for a command of another group.
    void RemoveCommand(CDynamicCommand& command);
    void RemoveCommandById(CommandId id);
    CDynamicCommand* Lookup(CommandId id) const;

    bool OnCmdMsg(const CommandMessage& message) override;

    /// What the menus and bars were changed by for the group's owner, made on first use.
    CUIModifyContext& GetUIModifyContext();

private:
    friend CDynamicCommand* FindDynamicCommandBySerial(std::uint64_t serial);

    std::map<CommandId, CDynamicCommand*> m_commands;
    std::unique_ptr<CUIModifyContext> m_modifyContext;
};

/// Looks in every group; null when none has the id.
CDynamicCommand* FindDynamicCommand(CommandId id);
/// The command of that serial while a group holds it, else null.
CDynamicCommand* FindDynamicCommandBySerial(std::uint64_t serial);

/// Called with the id of every command that leaves its group, before the id is free: the menus and the command
/// bars take their items of it away. One handler for the process; null removes it.
void SetCommandReleaseHandler(void (*handler)(CommandId id));
inline bool IsDynamicCommand(CommandId id) {
    return FindDynamicCommand(id) != nullptr;
}

}  // namespace ledgrove
