// The application's side of the command bars: what the bars ask of the program that hosts them, and the options
// that every bar follows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/base/io/bytes.h"
#include "platform/base/system/win32.h"
#include "platform/controls/bars/bar_item.h"
#include "platform/framework/dynamic_command.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

class CBarWnd;

/// The command of a saved item that is no longer there.
constexpr std::int32_t kNoCommand = -1;

/// The one object through which the bars reach their host. The host derives from it and installs it
/// (`SetCurrent`); without one, bars show their items without images or tips.
class CTBarApp {
public:
    virtual ~CTBarApp();

    static CTBarApp* GetCurrent();
    static void SetCurrent(CTBarApp* app);

    /// The options, kept for all bars of the process.
    struct Options {
        bool colorButtons = true;
        bool largeButtons = false;
        bool toolTips = true;
        bool shortcutsInTips = true;
    };
    const Options& GetOptions() const { return m_options; }
    /// Whether the buttons show the large forms of their images: when the options ask for them, and on a screen of
    /// 144 dots per inch or more, where the small ones would be lost.
    bool UsesLargeImages() const;
    /// Every bar lays itself out and repaints when the options change.
    void SetOptions(const Options& options);

    virtual std::optional<CommandImage> GetCommandImage(CommandId id) = 0;
    virtual std::string GetCommandTip(CommandId id) = 0;
    virtual std::string GetCommandDescription(CommandId id) = 0;
    /// The command's text in a menu, with its access key; by default its tip.
    virtual std::string GetCommandMenuText(CommandId id) { return GetCommandTip(id); }
    /// The bars' context menu at a screen point, for the frame of `window`.
    virtual void ShowBarsMenu(HWND window, Point screen) = 0;
    /// The item of a command id, for a bar that is being rebuilt from its saved state.
    virtual CBarItemRef CreateItem(CommandId id) = 0;
    /// The registry key below HKEY_CURRENT_USER of the bars' saved state.
    virtual std::string GetRegistrySection() = 0;
    virtual std::string GetNewBarName(CBarWnd& bar) = 0;
    /// The identity of an item in a saved bar, and back; reading gives `kNoCommand` for an item that is gone.
    virtual void WriteItemId(ByteSink& sink, CommandId id) = 0;
    virtual std::int32_t ReadItemId(ByteSource& source) = 0;

private:
    Options m_options;
};

}  // namespace ledgrove
