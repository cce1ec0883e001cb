// The program's side of the command bars: the images, tips and items of its commands, the built-in bars of each
// frame, their restored layout, and the bars' context menu.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/scope.h"
#include "platform/controls/bars/bar_app.h"
#include "platform/controls/bars/bar_manager.h"
#include "platform/controls/bars/menu_bar.h"
#include "platform/framework/command_target.h"
#include "ui/bars/command_bars_frame.h"
#include "ui/common/command_ui_items.h"

struct _IMAGELIST;

namespace ledgrove {

class CBarDef;

/// The section of the profile below which the bars keep their options and states.
constexpr const char* kCommandBarsSection = "CommandBars";
/// The commands that show or hide the bar at (id - first) of the frame's bars.
constexpr CommandId kFirstToggleBarCommand = 32901;
constexpr CommandId kLastToggleBarCommand = 32964;

/// One built-in bar: its id, the side it docks to first, its flags and its items (0 a separator).
struct BuiltInBar {
    UINT barId;
    DockSide side;
    DWORD flags;
    std::vector<CommandId> items;
};
const std::vector<BuiltInBar>& GetBuiltInBars();

/// Where a command's image lies in a grid of `columns` images a row.
constexpr int CommandImageIndex(int column, int row, int columns) {
    return row * columns + column;
}

/// The host of the command bars: one for the process, installed as the bars' current host while it lives.
class CGrovBarApp final : public CTBarApp, NonCopyable {
public:
    CGrovBarApp();
    ~CGrovBarApp() override;

    static CGrovBarApp& Get();

    std::optional<CommandImage> GetCommandImage(CommandId id) override;
    std::string GetCommandTip(CommandId id) override;
    std::string GetCommandDescription(CommandId id) override;
    std::string GetCommandMenuText(CommandId id) override;
    void ShowBarsMenu(HWND window, Point screen) override;
    CBarItemRef CreateItem(CommandId id) override;
    std::string GetRegistrySection() override { return kCommandBarsSection; }
    std::string GetNewBarName(CBarWnd& bar) override;
    void WriteItemId(ByteSink& sink, CommandId id) override;
    std::int32_t ReadItemId(ByteSource& source) override;

    /// Loads the command images when they are not loaded yet: false while the resource library is missing.
    bool LoadImages();
    bool AreImagesLoaded() const { return m_imagesLoaded; }
    /// Forgets the images, so that the next use loads them again.
    void Reset();
    /// The index of a command's image in the image list, or null.
    std::optional<int> FindImageIndex(CommandId id) const;

    /// The bars' context menu of a frame, its commands in the order listed; the menu is the caller's.
    HMENU BuildBarsMenu(HWND frame) const;

private:
    _IMAGELIST* m_images = nullptr;
    /// The same images at twice the size, for large buttons.
    _IMAGELIST* m_largeImages = nullptr;
    std::map<CommandId, int> m_imageIndexes;
    bool m_imagesLoaded = false;
};

/// The command bars of one frame: its bar manager and built-in bars. Every record is in one list of the process; the
/// frame that keeps it hands it out (`CommandBarsOf`). Its commands (the bars' toggles, "Toolbars" and "Customize") are
/// routed to it by the frame.
class CFrameCommandBars final : public CCmdTarget, NonCopyable {
public:
    /// Loads the images when needed, makes the frame's manager and its built-in bars. The options and states live in
    /// `sectionKey` below HKEY_CURRENT_USER; empty takes the profile's section "CommandBars".
    explicit CFrameCommandBars(HWND frame, std::string sectionKey = {});
    ~CFrameCommandBars() override;

    /// The toggles of the bars, the Toolbars dialog and the customisation mode.
    bool OnCmdMsg(const CommandMessage& message) override;
    /// Runs the Toolbars dialog over the frame.
    void ShowToolbarsDialog();
    /// Starts or ends the customisation of the bars, with the window that stands open meanwhile.
    void SetCustomizing(bool customizing);

    static const std::vector<CFrameCommandBars*>& GetAll();
    /// The record of the application's main window, or null while it has none.
    static CFrameCommandBars* OfMainWindow();

    CBarMgr& GetManager() { return m_manager; }
    const std::vector<std::unique_ptr<CBarWnd>>& GetBars() const { return m_manager.GetBars(); }
    CBarWnd* FindByIndex(int index) const { return m_manager.FindByIndex(index); }
    CBarWnd* FindByID(UINT barId) const { return m_manager.FindByID(barId); }
    Point GetNewToolBarPosition() { return m_manager.GetNewToolBarPosition(); }
    void CancelPopup() { m_manager.CancelPopup(); }
    void BindToWindow(HWND window) { m_manager.BindToWindow(window); }

    /// The options from the profile, each bar's saved state and the user's bars; then the shown bars come up, side
    /// by side in the order of their places.
    bool RestoreBarState();
    /// Keeps every bar's state, for the next start.
    void SaveBarState();

    /// Shows the frame's menu as its menu bar, where the saved state puts it; the menu stays the frame's.
    CTMenu& AttachMenu(HMENU menu);
    CTMenu* GetMenuBar() const { return m_menuBar.get(); }
    /// A print preview puts the shown bars, the menu bar with them, out of the way, and leaving it brings them back.
    void SetPreviewMode(bool preview);

    /// For the commands from `kFirstToggleBarCommand`: shows the bar at its index when hidden, hides it when shown.
    bool ToggleBar(CommandId id);
    void UpdateToggleBar(CCmdUI& ui) const;

    void RecalcBars();
    void RepaintBars() const;

    /// A bar of an extension, named, at the top, with the definition's items.
    CBarWnd& CreateNamedBar(const std::string& name, std::unique_ptr<IGrovBuiltInCommandBar> definition);
    std::string MakeUniqueBarName() const;
    /// Exact and case-sensitive; null when no bar has the name.
    CBarWnd* FindBarByName(const std::string& name) const;
    /// Deletes a bar of this frame, with its saved state.
    void DeleteUserBar(CBarWnd& bar);

    /// Whether the bar is listed in the bars' context menu, and in the Toolbars dialog.
    static bool IsListedInMenu(const CBarWnd& bar);
    static bool IsListedInDialog(const CBarWnd& bar);

private:
    void CreateBuiltInBars();

    HWND m_frame;
    CBarMgr m_manager;
    std::string m_sectionKey;
    /// After the manager, whose bar it shows.
    std::unique_ptr<CTMenu> m_menuBar;
    /// The bars that showed when the print preview began.
    std::vector<CBarWnd*> m_hiddenForPreview;
    /// The window of the customisation while it runs; it owns itself.
    HWND m_customizeWindow = nullptr;
};

/// Every item of every frame's bars that shows the command goes.
void RemoveCommandFromAllBars(CommandId id);

/// The bar item for a command description of the command vocabulary.
CBarItemRef MakeBarItem(CommandId id, std::int32_t style);

/// A bar definition of the command vocabulary, as a bar's built-in items; the definition stays the vocabulary's.
std::unique_ptr<IGrovBuiltInCommandBar> WrapBarDef(CBarDef& definition);

}  // namespace ledgrove
