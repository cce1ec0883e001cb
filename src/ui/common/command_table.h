// The command vocabulary: every built-in command's record, the window controls that some commands are shown as, and
// the predefined command bars that the object model lists.
//
// The texts of a command live in the resource library under the command's id, as "prompt\ntool tip\nmenu text": the
// prompt is what the status bar and context help show, the tool tip what a bar's button shows, and the menu text the
// caption (with its mnemonic) of a menu item. A bar's name lies under the bar's id.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/ref.h"
#include "platform/framework/command_target.h"
#include "platform/framework/dynamic_command.h"

namespace ledgrove {

/// What kind of command-bar item a command is. No record has kind 4.
enum class CommandKind : std::int32_t { Button = 0, PopupButton = 1, ComboButton = 2, Control = 3, Group = 5 };

/// Item style bits, as the command-bar library takes them.
namespace item_style {
/// The style word of the record, for `DescribeBarItem`.
constexpr std::int32_t kRecordStyle = -1;
/// A command that has no image of its own shows its text.
constexpr std::int32_t kNoImage = 0x80;
}  // namespace item_style

struct CommandDef {
    CommandKind kind = CommandKind::Button;
    CommandId id = 0;
    /// Where its image lies in the command image grid.
    int imageColumn = 0;
    int imageRow = 0;
    /// For kind Control the row of the control table; for the others the item style.
    std::int32_t style = 0;
    /// The English name, which scripts use.
    std::string_view name;
};

/// A window control that a command is shown as on a bar.
struct ControlDef {
    std::string_view windowClass;
    DWORD windowStyle = 0;
    /// 0: the bar sizes it.
    int width = 0;
    int height = 0;
    /// -1: it has no drop-down list.
    int dropDownHeight = -1;
    /// 0: none.
    CommandId associatedCommand = 0;
};

/// The flags with which a bar creates a control item.
namespace control_flags {
constexpr unsigned kHasDropDown = 0x1;
constexpr unsigned kSizedByBar = 0x2;
constexpr unsigned kHasAssociatedCommand = 0x4;
}  // namespace control_flags

/// What the command-bar library is to make for a command id: the kind and style of the item, or a separator.
struct BarItemSpec {
    enum class Type { Separator, Button, PopupButton, ComboButton, Control, Group };
    Type type = Type::Separator;
    CommandId id = 0;
    std::int32_t style = 0;
    /// Set for a control item.
    const ControlDef* control = nullptr;
    unsigned controlFlags = 0;
};

/// The records of the main table (300, two share id 32874) and of the text-style table (4), in record order.
std::span<const CommandDef> GetCommandRecords();
std::span<const CommandDef> GetTextStyleRecords();
/// The 19 rows of the control table.
std::span<const ControlDef> GetControlTable();

/// The record of a command, the later one when two share an id; null for an id without a record.
const CommandDef* FindCommandRecord(CommandId id);

/// The item for a command: its record's, then a dynamic command's, else a button without an image. A style of
/// `item_style::kRecordStyle` takes the record's style; a control always takes its record's row.
BarItemSpec DescribeBarItem(CommandId id, std::int32_t style);

/// The three texts of a command from the resources; empty parts where it has none.
struct CommandTexts {
    std::string prompt;
    std::string toolTip;
    std::string menuText;
};
CommandTexts LoadCommandTexts(CommandId id);
/// A menu text as a tool tip: without its mnemonic marks, its shortcut and a closing ellipsis.
std::string MenuToToolTip(std::string_view menuText);

/// One command set shown by a bar.
class CBarDef : NonCopyable {
public:
    virtual ~CBarDef() = default;

    virtual int GetItemCount() const { return static_cast<int>(m_added.size()); }
    /// The item at the index; nothing past the end.
    virtual std::optional<BarItemSpec> GetItem(int index) const;
    /// 0 past the end.
    virtual CommandId GetItemId(int index) const;
    virtual bool IsBuiltIn() const { return false; }
    virtual std::string GetName() const = 0;
    virtual void SetName(std::string name) = 0;

    /// Adds a command made at run time, registered in the default command group so that it has an id; answers its
    /// index.
    int AddCommand(std::string caption, Ref<CCaptionCommand> command);

protected:
    /// Items before the added commands.
    virtual int GetStaticCount() const { return 0; }

private:
    std::vector<Ref<CCaptionCommand>> m_added;
};

/// A predefined bar: its id is also the id of its name's string.
class CDefaultBarDef final : public CBarDef {
public:
    CDefaultBarDef(CommandId barId, std::span<const CommandId> items) : m_barId(barId), m_items(items) {}

    CommandId GetBarId() const { return m_barId; }
    int GetItemCount() const override { return GetStaticCount() + CBarDef::GetItemCount(); }
    std::optional<BarItemSpec> GetItem(int index) const override;
    CommandId GetItemId(int index) const override;
    bool IsBuiltIn() const override { return true; }
    std::string GetName() const override;
    /// A predefined bar keeps its name.
    void SetName(std::string) override {}

protected:
    int GetStaticCount() const override { return static_cast<int>(m_items.size()); }

private:
    CommandId m_barId;
    std::span<const CommandId> m_items;
};

/// A bar that a macro or an extension made: a name and added commands only.
class CNamedBarDef final : public CBarDef {
public:
    explicit CNamedBarDef(std::string name) : m_name(std::move(name)) {}

    std::string GetName() const override { return m_name; }
    void SetName(std::string name) override { m_name = std::move(name); }

private:
    std::string m_name;
};

/// The bar definitions: the 17 predefined ones first, then those that others append.
class CCommandTable : NonCopyable {
public:
    static CCommandTable& Get();

    /// Built on first use.
    std::vector<std::unique_ptr<CBarDef>>& GetDefaultBars();
    /// The predefined definition of a bar id, or null.
    const CDefaultBarDef* FindDefaultBar(CommandId barId);
    /// Deletes every definition; the predefined ones are built again on next use.
    void Reset() { m_bars.clear(); }

private:
    std::vector<std::unique_ptr<CBarDef>> m_bars;
};

}  // namespace ledgrove
