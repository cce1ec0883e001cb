// The commands that extensions add: the public numbers by which extensions name the editor's own commands, the
// command objects and bar items of extension commands, the bars that extensions make, and the menus they hand in.
// An extension command's id is handed out at run time, so layouts and menus name it by its extension and number.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ledgrove/extension.h"
#include "platform/base/com/com_ptr.h"
#include "platform/controls/bars/bar_item.h"
#include "ui/common/command_table.h"

struct _IMAGELIST;

namespace ledgrove {

class CBarWnd;
class CExtensionCommandSet;

/// The first and last public numbers of the editor's commands.
inline constexpr LONG kFirstPublicCommand = 0xD001;
inline constexpr LONG kLastPublicCommand = 0xD0F9;

/// The program's id of an extension's command, or of a public number when the GUID is null or the null GUID or
/// names no such command; 0 when nothing maps.
CommandId MapExtensionCommandId(const GUID* extension, LONG number);
/// The public number of a command, or its extension and number; nothing for a command of neither. `extension` is
/// null for a public number.
struct ExtensionCommandName {
    LONG number = 0;
    std::optional<GUID> extension;
};
std::optional<ExtensionCommandName> MapCommandToExtension(CommandId id);

/// One command of a set. It runs in its extension's own view, which handles it; elsewhere it is disabled.
class CExtensionCommand final : public CDynamicCommand {
public:
    CExtensionCommand(CExtensionCommandSet& owner, int index, const GrovCommandDescription& description);

    LONG GetNumber() const { return m_number; }
    ExtensionCommandKind GetKind() const { return m_kind; }
    LONG GetStyle() const { return m_style; }
    const std::string& GetControlClass() const { return m_controlClass; }
    const LONG* GetControlValues() const { return m_controlValues; }
    LONG GetLinkedNumber() const { return m_linkedNumber; }
    CExtensionCommandSet& GetSet() const { return m_owner; }

    void Execute() override {}
    void Update(CCmdUI& ui) override { ui.Enable(false); }
    std::string GetCaption() const override { return GetText(1); }
    std::string GetTip() const override { return GetText(1); }
    std::string GetDescription() const override { return GetText(0); }
    void ShowHelp() override;
    std::optional<CommandImage> GetImage() const override;

private:
    std::string GetText(LONG which) const;

    CExtensionCommandSet& m_owner;
    LONG m_number;
    int m_index;
    int m_image;
    std::string m_controlClass;
    LONG m_controlValues[3]{};
    LONG m_linkedNumber = 0;
    ExtensionCommandKind m_kind;
    LONG m_style;
};

/// The commands that one extension adds in one call, as one bar definition of the command table.
class CExtensionCommandSet final : public CBarDef {
public:
    CExtensionCommandSet(IGrovCommandHandler* handler, const GUID& extension, const std::string* name,
                         std::span<const GrovCommandDescription> commands, HBITMAP bitmap, COLORREF transparent);
    ~CExtensionCommandSet() override;

    /// Every set made, in the order made.
    static const std::vector<CExtensionCommandSet*>& GetAll();

    int GetItemCount() const override { return static_cast<int>(m_commands.size()); }
    std::optional<BarItemSpec> GetItem(int index) const override;
    CommandId GetItemId(int index) const override;
    std::string GetName() const override { return m_name; }
    void SetName(std::string name) override { m_name = std::move(name); }
    bool IsNamed() const { return m_named; }

    const GUID& GetExtension() const { return m_extension; }
    IGrovCommandHandler* GetHandler() const { return m_handler.Get(); }
    _IMAGELIST* GetImageList() const { return m_images; }
    CExtensionCommand& GetCommand(int index) const { return *m_commands.at(static_cast<std::size_t>(index)); }

private:
    bool m_named = false;
    std::string m_name;
    _IMAGELIST* m_images = nullptr;
    GUID m_extension;
    std::vector<Ref<CExtensionCommand>> m_commands;
    ComPtr<IGrovCommandHandler> m_handler;
};

/// The ids of every extension command, and what makes their items, bars and menus.
class CExtensionBarRegistry : NonCopyable {
public:
    bool Contains(CommandId id) const { return m_ids.contains(id); }
    void Add(CommandId id) { m_ids.insert(id); }
    /// Its number and its set's extension, for an extension command that is still there.
    std::optional<ExtensionCommandName> FindExtensionCommand(CommandId id) const;
    /// Null for an id that is no extension command.
    CBarItemRef CreateBarItem(CommandId id) const;
    /// A bar of the main window with that name, for the extension that `owner` names; null without bars. The bar
    /// shows the commands that the extension added under the same name, and a button of the extension's command
    /// `barCommand` drops it down. The flags choose between display kinds that these bars do not have.
    CBarWnd* CreateBar(const std::string& name, LONG barCommand, DWORD flags, IUnknown* owner);
    /// The menu's items take the program's ids, and it joins the main window's menu under the name; null when there
    /// is no main window.
    HMENU AttachMenu(const GUID* extension, const std::string& name, HMENU menu);
    /// Every item of the menu and its sub-menus takes the id that its number maps to (0 when none does).
    static void RemapMenu(const GUID* extension, HMENU menu);

private:
    std::set<CommandId> m_ids;
};

CExtensionBarRegistry& GetExtensionBarRegistry();

}  // namespace ledgrove
