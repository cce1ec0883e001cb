// Objects that carry out commands and say when they are available.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace ledgrove {

using CommandId = std::uint16_t;

enum class CheckState { Unchecked = 0, Checked = 1, Mixed = 2 };

/// How a command is to be shown, as its update test leaves it.
class CCmdUI {
public:
    explicit CCmdUI(CommandId id) : m_id(id) {}

    CommandId GetId() const { return m_id; }

    void Enable(bool enabled = true) { m_enabled = enabled; }
    void SetCheck(CheckState state) { m_check = state; }
    void SetCheck(bool checked) { m_check = checked ? CheckState::Checked : CheckState::Unchecked; }
    /// A check shown as a dot: one of a group of choices.
    void SetRadio(bool on = true) {
        SetCheck(on);
        m_radio = true;
    }
    void SetText(std::string text) { m_text = std::move(text); }

    bool IsEnabled() const { return m_enabled; }
    CheckState GetCheck() const { return m_check; }
    bool IsRadio() const { return m_radio; }
    /// Nothing when the command keeps its usual caption.
    const std::optional<std::string>& GetText() const { return m_text; }

private:
    CommandId m_id;
    bool m_enabled = true;
    CheckState m_check = CheckState::Unchecked;
    bool m_radio = false;
    std::optional<std::string> m_text;
};

/// A command on its way along the targets: either its update test or its execution.
class CommandMessage {
public:
    static CommandMessage Execute(CommandId id) { return {id, nullptr}; }
    static CommandMessage Update(CCmdUI& ui) { return {ui.GetId(), &ui}; }

    CommandId GetId() const { return m_id; }
    /// Null when the command is to be executed.
    CCmdUI* GetUpdate() const { return m_update; }

private:
    CommandMessage(CommandId id, CCmdUI* update) : m_id(id), m_update(update) {}

    CommandId m_id;
    CCmdUI* m_update;
};

/// One row of a target's command table. Without an update test the command is always available.
template <class Target>
struct CommandEntry {
    CommandId id;
    void (Target::*execute)();
    void (Target::*update)(CCmdUI&) = nullptr;
};

/// A row for the commands from `first` to `last`, whose handlers read the id.
template <class Target>
struct CommandRangeEntry {
    CommandId first;
    CommandId last;
    void (Target::*execute)(CommandId);
    void (Target::*update)(CCmdUI&) = nullptr;
};

class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;

    /// Runs the update test, then the command if the test allows it. Answers whether the command ran.
    bool ExecuteCommand(CommandId id);
    /// A command that no target knows is disabled.
    CCmdUI QueryCommand(CommandId id);

    /// Handles the message or offers it to further targets. Answers whether one took it.
    virtual bool OnCmdMsg(const CommandMessage&) { return false; }

protected:
    /// Handles the message by the table's row for its id, if there is one.
    template <class Target>
    static bool Dispatch(Target& target, std::span<const CommandEntry<std::type_identity_t<Target>>> table,
                         const CommandMessage& message) {
        for (const auto& entry : table) {
            if (entry.id != message.GetId())
                continue;
            if (!message.GetUpdate()) {
                // A row with only an update test (an indicator) runs nothing.
                if (!entry.execute)
                    return false;
                (target.*entry.execute)();
            } else if (entry.update) {
                (target.*entry.update)(*message.GetUpdate());
            }
            return true;
        }
        return false;
    }
    template <class Target>
    static bool Dispatch(Target& target, std::span<const CommandRangeEntry<std::type_identity_t<Target>>> table,
                         const CommandMessage& message) {
        for (const auto& entry : table) {
            if (message.GetId() < entry.first || message.GetId() > entry.last)
                continue;
            if (!message.GetUpdate()) {
                // A row with only an update test (an indicator) runs nothing.
                if (!entry.execute)
                    return false;
                (target.*entry.execute)(message.GetId());
            } else if (entry.update) {
                (target.*entry.update)(*message.GetUpdate());
            }
            return true;
        }
        return false;
    }
};

}  // namespace ledgrove
