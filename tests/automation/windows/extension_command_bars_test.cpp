// What an extension does with the model's command bars beside a script: shows a bar or a menu as a pop-up menu where
// it wants and learns the command chosen, and appends the application's commands to a bar or a menu by their numbers;
// and what the editor hands it back for the bar, the menu and the docking window that it makes.
#include "editor_fixture.h"

#include "automation/objectmodel/om_command_bars.h"
#include "core/app/grov_app.h"
#include "core/editing/commands/command_ids.h"
#include "ledgrove/extension.h"
#include "platform/controls/bars/bar_window.h"
#include "platform/controls/bars/menu_bar.h"
#include "ui/bars/command_bars.h"
#include "ui/extensions/extension_commands.h"
#include "ui/extensions/ui_services.h"

namespace ledgrove::test {
namespace {

using ExtensionCommandBars = EditorWindows;

/// The model's number of an application command.
LONG NumberOf(CommandId id) {
    return MapCommandToExtension(id).value().number;
}

/// While it lives, a pop-up menu of this thread that opens is answered by keys from a timer that its loop runs: Home
/// and Enter choose its first entry, whatever entry the pointer rests on, and Escape closes it.
class PopupAnswer {
public:
    explicit PopupAnswer(bool choose) : m_timer(::SetTimer(nullptr, 0, 20, &Tick)) { s_choose = choose; }
    ~PopupAnswer() { ::KillTimer(nullptr, m_timer); }
    PopupAnswer(const PopupAnswer&) = delete;
    PopupAnswer& operator=(const PopupAnswer&) = delete;

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        const HWND popup = ::FindWindowA("#32768", nullptr);
        if (!popup || !::IsWindowVisible(popup))
            return;
        for (const WPARAM key : s_choose ? std::vector<WPARAM>{VK_HOME, VK_RETURN} : std::vector<WPARAM>{VK_ESCAPE})
            ::PostMessageA(popup, WM_KEYDOWN, key, 0);
    }

    static inline bool s_choose = false;
    UINT_PTR m_timer;
};

class PopupBars : public ExtensionCommandBars {
protected:
    PopupBars() { EXPECT_EQ(GetOmApplicationCommandBars(kOmModelVersion, bars.Put()), S_OK); }

    /// The bar's pop-up at the middle of the main window, answered as `choose` says; the command chosen, or the
    /// failure's code when the call failed.
    static LONG Track(IOmCommandBar* bar, bool choose) {
        const ComPtr<IOmExtensionCommandBar> extension = ComPtr<IOmCommandBar>{bar}.As<IOmExtensionCommandBar>();
        if (!extension)
            return -1;
        RECT main{};
        ::GetWindowRect(GetGrovApp().GetMainWnd()->GetSafeHwnd(), &main);
        const PopupAnswer answer{choose};
        LONG chosen = -1;
        const HRESULT result = extension->TrackPopup(TPM_RETURNCMD | TPM_NONOTIFY, (main.left + main.right) / 2,
                                                     (main.top + main.bottom) / 2, &chosen);
        return SUCCEEDED(result) ? chosen : result;
    }
    static ComPtr<IOmExtensionCommandBarItems> ItemsOf(IOmCommandBar* bar) {
        ComPtr<IOmCommandBarItems> items;
        EXPECT_EQ(bar->get_Items(items.Put()), S_OK);
        return items ? items.As<IOmExtensionCommandBarItems>() : nullptr;
    }

    ComPtr<IOmCommandBars> bars;
};

TEST_F(PopupBars, ABarOrAMenuShowsAsAPopUpAndTheCommandChosenInItComesBack) {
    ComPtr<IOmCommandBar> bar;
    ASSERT_EQ(bars->Add(bar.Put()), S_OK);
    ComPtr<IOmCommandBarItems> items;
    ASSERT_EQ(bar->get_Items(items.Put()), S_OK);
    ComPtr<IOmCommandBarItem> added;
    ASSERT_EQ(items->AddCommand(NumberOf(cmd::kSave), 1, added.Put()), S_OK);
    added.Reset();
    ASSERT_EQ(items->AddCommand(NumberOf(cmd::kPrint), 2, added.Put()), S_OK);
    EXPECT_EQ(Track(bar.Get(), true), static_cast<LONG>(cmd::kSave)) << "its first entry is chosen";
    EXPECT_EQ(Track(bar.Get(), false), 0) << "closed, it gives no command";
    // Without a place for the result the call still shows the menu.
    {
        const PopupAnswer answer{false};
        EXPECT_EQ(bar.As<IOmExtensionCommandBar>()->TrackPopup(TPM_RETURNCMD, 100, 100, nullptr), S_OK);
    }

    // The File menu of the menu bar, as itself.
    ComPtr<IOmCommandBar> file;
    ASSERT_EQ(bars->get_BuiltInBar(1, file.Put()), S_OK);
    ASSERT_TRUE(file);
    HMENU shown = Frame().GetCommandBars()->GetMenuBar()->GetHMENU();
    EXPECT_EQ(Track(file.Get(), true), static_cast<LONG>(::GetMenuItemID(::GetSubMenu(shown, 0), 0)));
    EXPECT_EQ(::GetMenuItemID(::GetSubMenu(shown, 0), 0), cmd::kNew);

    ASSERT_EQ(bar->Delete(), S_OK);
    EXPECT_EQ(Track(bar.Get(), true), E_UNEXPECTED) << "a deleted bar shows nothing";
}

TEST_F(PopupBars, CommandsAreAppendedByTheirNumbersWithASeparatorForZeroOrForANumberThatNamesNoCommand) {
    ComPtr<IOmCommandBar> bar;
    ASSERT_EQ(bars->Add(bar.Put()), S_OK);
    Run(vbscript, "Set shown = App.CommandBars.Item(App.CommandBars.Count)");
    const std::string name = Text(vbscript, "shown.Name");
    CBarWnd* window = CFrameCommandBars::OfMainWindow()->FindBarByName(name);
    ASSERT_NE(window, nullptr) << name;
    const ComPtr<IOmExtensionCommandBarItems> items = ItemsOf(bar.Get());
    ASSERT_TRUE(items);
    LONG numbers[] = {NumberOf(cmd::kSave), 0, NumberOf(cmd::kNew), 99'999};
    ASSERT_EQ(items->AppendCommands(nullptr, 4, numbers), S_OK);
    ASSERT_EQ(window->GetItemCount(), 4);
    EXPECT_EQ(window->GetItem(0).GetCommandId(), cmd::kSave);
    EXPECT_TRUE(window->GetItem(1).IsSeparator());
    EXPECT_EQ(window->GetItem(2).GetCommandId(), cmd::kNew);
    EXPECT_TRUE(window->GetItem(3).IsSeparator()) << "an unknown number";
    EXPECT_EQ(items->AppendCommands(nullptr, 0, nullptr), S_OK);
    EXPECT_EQ(items->AppendCommands(nullptr, -3, numbers), S_OK);
    EXPECT_EQ(window->GetItemCount(), 4) << "no count adds nothing";
    EXPECT_EQ(items->AppendCommands(nullptr, 2, nullptr), E_POINTER);

    // At the end of a menu of the menu bar.
    ComPtr<IOmCommandBar> file;
    ASSERT_EQ(bars->get_BuiltInBar(1, file.Put()), S_OK);
    HMENU menu = ::GetSubMenu(Frame().GetCommandBars()->GetMenuBar()->GetHMENU(), 0);
    const int entries = ::GetMenuItemCount(menu);
    LONG more[] = {0, NumberOf(cmd::kSelectAll), 99'999};
    ASSERT_EQ(ItemsOf(file.Get())->AppendCommands(nullptr, 3, more), S_OK);
    ASSERT_EQ(::GetMenuItemCount(menu), entries + 3);
    EXPECT_NE(::GetMenuState(menu, static_cast<UINT>(entries), MF_BYPOSITION) & MF_SEPARATOR, 0u);
    EXPECT_EQ(::GetMenuItemID(menu, entries + 1), cmd::kSelectAll);
    EXPECT_NE(::GetMenuState(menu, static_cast<UINT>(entries + 2), MF_BYPOSITION) & MF_SEPARATOR, 0u);

    // A menu definition of the command table takes none.
    Run(vbscript, "Set review = App.Menus.Add(\"Review\")");
    const std::optional<Variant> held = vbscript.Evaluate("review.Items");
    ASSERT_TRUE(held && held->GetType() == VT_DISPATCH);
    const ComPtr<IOmCommandBarItems> layout = ComPtr<IDispatch>{held->pdispVal}.As<IOmCommandBarItems>();
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout.As<IOmExtensionCommandBarItems>()->AppendCommands(nullptr, 1, numbers), E_FAIL);
    Run(vbscript, "review.Delete\nshown.Delete");
}

TEST_F(ExtensionCommandBars, TheBarMenuAndDockingWindowThatAnExtensionMakesComeBackAsTheModelsObjects) {
    IGrovUIServices& services = GetUIServicesInterface();
    using namespace extension_dock;
    ComPtr<IDispatch> bar;
    ASSERT_EQ(services.CreateCommandBar(nullptr, 0, L"Review", 0, kStartTop, 0, 0, bar.Put()), S_OK);
    ASSERT_NE(bar, nullptr);
    vbscript.AddObject("bar", bar.Get());
    EXPECT_EQ(Text(vbscript, "bar.Name & \" \" & bar.Visible"), "Review True");

    const HMENU menu = ::CreatePopupMenu();
    ::AppendMenuA(menu, MF_STRING, 1, "First");
    ComPtr<IDispatch> menuBar;
    ASSERT_EQ(services.AttachMenu(nullptr, 0, L"Review", menu, menuBar.Put()), S_OK);
    ASSERT_NE(menuBar, nullptr);
    vbscript.AddObject("menu", menuBar.Get());
    EXPECT_EQ(Text(vbscript, "menu.Items.Count"), "1");

    constexpr GUID kWindow{0xD0C4, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
    ComPtr<IDispatch> window;
    ASSERT_EQ(services.CreateDockingWindow(&kWindow, L"Review notes", kStartRight, window.Put()), S_OK);
    ASSERT_NE(window, nullptr);
    vbscript.AddObject("notes", window.Get());
    EXPECT_EQ(Text(vbscript, "notes.Dockable & \" \" & notes.Visible & \" \" & notes.DockPosition"), "True False 2");
    Run(vbscript, "notes.Visible = True\nnotes.DockPosition = 4");
    EXPECT_EQ(Text(vbscript, "notes.Visible & \" \" & notes.DockPosition"), "True 4");
    const HWND shown = ::FindWindowA(nullptr, "Review notes");
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(::IsWindowVisible(shown));
    Run(vbscript, "notes.DockPosition = 0");
    EXPECT_EQ(Text(vbscript, "notes.DockPosition"), "0");
}

}  // namespace
}  // namespace ledgrove::test
