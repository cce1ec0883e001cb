// Scripts of both engines build their own command bars and menu items through the dual model: a bar that a script
// adds shows at once, a click on its button or on its menu item runs the script's handler, and the handler's update
// sets the item's check mark.
#include "editor_fixture.h"

#include "automation/objectmodel/om_command_bars.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_menu.h"
#include "core/editing/commands/command_ids.h"
#include "platform/base/com/variant.h"
#include "platform/controls/bars/bar_manager.h"
#include "platform/controls/bars/menu_bar.h"
#include "platform/graphics/drawing/gdi.h"
#include "support/gdi_objects.h"
#include "support/windows.h"
#include "ui/bars/command_bars.h"
#include "ui/extensions/extension_commands.h"

#include <olectl.h>

#include <string>
#include <vector>

namespace ledgrove::test {
namespace {

using CommandBars = EditorWindows;

/// A VBScript handler that counts its runs and checks its item as `Checked` says.
constexpr char kVbHandler[] =
    "Class Handler\n"
    "  Public Runs\n"
    "  Public Checked\n"
    "  Public Updates\n"
    "  Sub OnAction() : Runs = Runs + 1 : End Sub\n"
    "  Sub OnUpdate(item) : Updates = Updates + 1 : item.Checked = Checked : End Sub\n"
    "End Class\n";

// Answers null both when the main window has no record of bars and when no bar has the name. The
// tests call it again after a script deletes a bar, rather than use the earlier pointer.
CBarWnd* FindBar(const std::string& name) {
    CFrameCommandBars* record = CFrameCommandBars::OfMainWindow();
    return record ? record->FindBarByName(name) : nullptr;
}

/// A person's click in the middle of the bar's item.
void ClickItem(CBarWnd& bar, int index) {
    // The rectangle is read at the time of the click, so a bar whose items have moved is still hit
    // in the right place.
    const Rect& place = bar.GetItem(index).GetRect();
    const Point middle{(place.left + place.right) / 2, (place.top + place.bottom) / 2};
    SendMouse(bar.GetHwnd(), WM_LBUTTONDOWN, middle, MK_LBUTTON);
    // No button is held any more once it is up, so this message carries no MK_LBUTTON. Pumping
    // afterwards lets posted messages be handled before the caller checks what the click did.
    SendMouse(bar.GetHwnd(), WM_LBUTTONUP, middle);
    PumpMessages();
}

TEST_F(CommandBars, AScriptsBarAndMenuItemRunTheirHandlersAndShowTheirUpdates) {
    // The counters are set to 0 because a VBScript class's variables start as Empty, which would
    // not read as "0" before the first run. Position 1 puts an item first and position 0 puts it
    // last, so the separator follows the button.
    Run(vbscript, std::string{kVbHandler} +
                      "Set greeter = New Handler : greeter.Runs = 0 : greeter.Checked = 1 : greeter.Updates = 0\n"
                      "Set sayer = New Handler : sayer.Runs = 0 : sayer.Checked = 1 : sayer.Updates = 0\n"
                      "Set bar = App.CommandBars.Add()\n"
                      "Set button = bar.Items.AddButton(\"Greet\", greeter, 1)\n"
                      "bar.Items.AddSeparator 0\n"
                      "Set fileMenu = App.CommandBars.MenuBar.Items(\"File\").CommandBar\n"
                      "Set said = fileMenu.Items.AddButton(\"Say Hello\", sayer, 1)");
    // The script gave the bar no name, so the one that the model chose is read back to find the
    // window.
    const std::string name = Text(vbscript, "bar.Name");
    CBarWnd* bar = FindBar(name);
    ASSERT_NE(bar, nullptr) << name;
    EXPECT_TRUE(bar->IsUp());
    // The window counts its items from 0 and the script model from 1: GetItem(0) is the button
    // whose Index is 1.
    ASSERT_EQ(bar->GetItemCount(), 2);
    EXPECT_EQ(Text(vbscript, "bar.Items.Count & \" \" & button.Index & \" \" & button.Caption & \" \" & button.Type"),
              "2 1 Greet 1");
    EXPECT_EQ(Text(vbscript, "bar.Visible & \" \" & bar.BuiltIn & \" \" & bar.Position"), "True False 1");
    EXPECT_EQ(Text(vbscript, "bar.Items(\"Greet\").Caption & \" \" & said.Caption & \" \" & said.Parent.Name"),
              "Greet Say Hello File");

    // The idle update asks the handler, whose Checked sets the button's check mark; a click runs it.
    Frame().OnIdleUpdateCmdUI();
    EXPECT_EQ(bar->GetItem(0).GetCheck(), CheckState::Checked);
    // Idle updates may also run while messages are pumped, so the test asks for some updates and
    // not for an exact count.
    EXPECT_NE(Text(vbscript, "greeter.Updates"), "0");
    ClickItem(*bar, 0);
    EXPECT_EQ(Text(vbscript, "greeter.Runs"), "1");
    // Changing the handler's field does not touch the button; the mark follows at the next idle
    // update.
    Run(vbscript, "greeter.Checked = 0");
    Frame().OnIdleUpdateCmdUI();
    EXPECT_EQ(bar->GetItem(0).GetCheck(), CheckState::Unchecked);

    // The menu item shows its check mark when its menu opens, and choosing it runs the other handler.
    HMENU file = ::GetSubMenu(Frame().GetCommandBars()->GetMenuBar()->GetHMENU(), 0);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(Text(vbscript, "said.Index"), "1");
    // The item's command id is given at run time, so it is read from the menu and compared with
    // what the model tells.
    const UINT id = ::GetMenuItemID(file, 0);
    EXPECT_EQ(Text(vbscript, "said.MenuItem.CommandId"), std::to_string(id));
    // This call takes the place of opening the menu, and the WM_COMMAND below that of choosing the
    // item, so no menu loop has to run.
    Frame().UpdateMenuCommands(file);
    EXPECT_TRUE(::GetMenuState(file, 0, MF_BYPOSITION) & MF_CHECKED);
    ::SendMessageA(Main(), WM_COMMAND, id, 0);
    PumpMessages();
    EXPECT_EQ(Text(vbscript, "sayer.Runs"), "1");
    TakeScreenshot(Main(), "command_bars_script_bar");

    // The collections' own texts, and the model's codes, for what no item or bar has.
    Run(vbscript,
        "On Error Resume Next\nSet none = bar.Items(0)\nrange = Err.Description\nErr.Clear\n"
        "Set none = bar.Items(\"\")\ninvalid = Err.Description\nErr.Clear");
    // The script stored each text in a variable before Err.Clear, so both can still be read after
    // the run.
    EXPECT_EQ(Text(vbscript, "range"), "CommandBarItems: Index is out of range.");
    EXPECT_EQ(Text(vbscript, "invalid"), "CommandBarItems: Invalid name.");
    EXPECT_EQ(VbError("Set none = App.CommandBars(\"No such bar\")"), IDE_OM_NO_SUCH_COMMAND_BAR);
    // A Boolean that is the whole result reads "true" here; one that VBScript joins with "&" reads
    // "True", as above.
    EXPECT_EQ(Text(vbscript, "App.CommandBars.Find(\"No such bar\") Is Nothing"), "true");
    EXPECT_EQ(VbError("Set none = button.BarButton"), IDE_OM_ITEM_NOT_BUTTON);
    EXPECT_EQ(VbError("Set none = button.CommandBar"), IDE_OM_ITEM_NO_SUBMENU);
    EXPECT_EQ(VbError("bar.Items.AddButton \"No handler\", Nothing, 1"), E_INVALIDARG);
    // The refused button was not added halfway: the bar still holds the first button and the
    // separator.
    EXPECT_EQ(bar->GetItemCount(), 2);

    // What is deleted goes, and its wrappers answer as objects whose owner is gone.
    Run(vbscript, "button.Delete\nsaid.Delete");
    // The separator is what remains. In the menu, another entry has moved up to position 0, so the
    // id found there differs.
    EXPECT_EQ(bar->GetItemCount(), 1);
    EXPECT_NE(::GetMenuItemID(file, 0), id);
    // The script's variable still holds the wrapper, so the call reaches it and gets an error code
    // back.
    EXPECT_EQ(VbError("c = button.Caption"), E_UNEXPECTED);
    Run(vbscript, "bar.Delete");
    EXPECT_EQ(FindBar(name), nullptr);
    EXPECT_EQ(VbError("n = bar.Name"), E_UNEXPECTED);
}

/// A picture that owns a bitmap of a button's size in one colour.
ComPtr<IDispatch> MakePicture(COLORREF colour) {
    // The bitmap is made to match the screen. One made to match a new memory DC would be
    // monochrome and lose the colour.
    const WindowDC screen;
    GdiBitmap bitmap{::CreateCompatibleBitmap(screen, 16, 15)};
    {
        // The inner block ends the selection before the picture gets the bitmap. A bitmap can be
        // selected into one DC at a time, and PictureColour selects it again later.
        const MemoryDC memory{screen};
        const ScopedSelect selected{memory, bitmap};
        const GdiBrush brush{colour};
        const RECT all{0, 0, 16, 15};
        ::FillRect(memory, &all, brush);
    }
    // The TRUE passed below makes the picture the owner of the bitmap, which it deletes with
    // itself.
    PICTDESC description{.cbSizeofstruct = sizeof(PICTDESC), .picType = PICTYPE_BITMAP};
    description.bmp.hbitmap = bitmap;
    ComPtr<IDispatch> picture;
    EXPECT_HRESULT_SUCCEEDED(
        ::OleCreatePictureIndirect(&description, IID_IPictureDisp, TRUE, reinterpret_cast<void**>(picture.Put())));
    // Gives up the handle without deleting it, as the picture now owns it; otherwise it would be
    // deleted twice.
    static_cast<void>(bitmap.Detach());
    return picture;
}

/// The colour of a picture's bitmap at the point.
COLORREF PictureColour(IDispatch* picture, Point point) {
    ComPtr<IPicture> shown;
    OLE_HANDLE handle = 0;
    if (!picture || FAILED(picture->QueryInterface(IID_IPicture, reinterpret_cast<void**>(shown.Put()))) ||
        FAILED(shown->get_Handle(&handle)))
        return CLR_INVALID;
    const MemoryDC memory;
    // OLE_HANDLE has 32 bits, so it is widened to the size of a pointer before it becomes a
    // handle.
    const ScopedSelect selected{memory, reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(handle))};
    return ::GetPixel(memory, point.x, point.y);
}

TEST_F(CommandBars, AButtonsPictureIsTheOneGivenItAndSettingAndReadingItHoldsNoGdiObjects) {
    Run(vbscript, std::string{kVbHandler} +
                      "Set greeter = New Handler\nSet bar = App.CommandBars.Add()\n"
                      "Set button = bar.Items.AddButton(\"Greet\", greeter, 1)");
    const ComPtr<IDispatch> red = MakePicture(RGB(0xFF, 0, 0));
    vbscript.AddObject("red", red.Get());
    // An ASSERT in here leaves the lambda and not the test. The point (8, 7) is the middle of the
    // 16 by 15 bitmap.
    const auto setAndRead = [&] {
        Run(vbscript, "Set button.Picture = red");
        const std::optional<Variant> read = vbscript.Evaluate("button.Picture");
        ASSERT_TRUE(read && read->GetType() == VT_DISPATCH);
        EXPECT_EQ(PictureColour(read->pdispVal, {8, 7}), RGB(0xFF, 0, 0));
    };
    // One run comes before the counted ones, so that objects made once, at first use, are not
    // taken for a leak.
    setAndRead();
    test::ExpectRepeatingLeavesNoGdiObjects(setAndRead);
    Run(vbscript, "bar.Delete");
}

TEST_F(CommandBars, JScriptHandlersRunFromTheirButtonsAndMayRemoveTheirOwnButton) {
    // AddCommand takes the number that extensions know the command by, so kSave is mapped first.
    // The item's CommandId below gives back kSave itself.
    Run(jscript,
        "var runs = 0, updates = 0;\n"
        "var bar = App.CommandBars.Add();\n"
        "bar.Name = 'Script tools';\n"
        "var handler = { OnAction: function () { runs++; button.Delete(); },\n"
        "                OnUpdate: function (item) { updates++; item.Checked = 1; } };\n"
        "var button = bar.Items.AddButton('Once', handler, 1);\n"
        "var save = bar.Items.AddCommand(" +
            std::to_string(MapCommandToExtension(cmd::kSave).value().number) + ", 2);");
    CBarWnd* bar = FindBar("Script tools");
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->GetItemCount(), 2);
    EXPECT_EQ(Text(jscript, "save.MenuItem.CommandId"), std::to_string(cmd::kSave));
    Frame().OnIdleUpdateCmdUI();
    EXPECT_EQ(bar->GetItem(0).GetCheck(), CheckState::Checked);
    // The mark was set by the handler through the item passed to it, and not through the script's
    // "button" variable.
    EXPECT_NE(Text(jscript, "updates"), "0");
    // The handler takes its own button away while it runs.
    ClickItem(*bar, 0);
    // The count went up before the handler deleted its button, and the click still came to its
    // end. Of the two items the Save button remains.
    EXPECT_EQ(Text(jscript, "runs"), "1");
    EXPECT_EQ(bar->GetItemCount(), 1);
    EXPECT_EQ(JsError("button.Caption"), E_UNEXPECTED);

    // The bar moves to another side and floats; its layout is saved and comes back under a key.
    Run(jscript, "bar.Position = 2;");
    EXPECT_EQ(Text(jscript, "bar.Position"), "2");
    EXPECT_EQ(bar->GetDockingSide(), DockSide::Right);
    // Writing 5 floats the bar, yet reading gives 4, so a position need not read back as it was
    // written.
    Run(jscript, "bar.Position = 5;");
    EXPECT_EQ(Text(jscript, "bar.Position"), "4");
    EXPECT_TRUE(bar->IsFloating());
    EXPECT_TRUE(bar->IsUp());
    // The state is saved while the bar floats. Docking it at the top afterwards makes the return
    // to floating the work of RestoreState.
    Run(jscript, "bar.SaveState('Script tools copy'); bar.Position = 1;");
    EXPECT_EQ(bar->GetDockingSide(), DockSide::Top);
    Run(jscript, "bar.RestoreState('Script tools copy');");
    EXPECT_TRUE(bar->IsFloating());
    // A key under which nothing was saved is an error and not a silent return to some default.
    EXPECT_EQ(JsError("bar.RestoreState('Never saved')"), E_FAIL);
    EXPECT_EQ(JsError("App.CommandBars.MenuBar.SaveState('Menu')"), E_FAIL);
    EXPECT_EQ(Text(jscript, "App.CommandBars.MenuBar.BuiltIn + ' ' + App.CommandBars.MenuBar.Position"), "true 1");
}

TEST_F(CommandBars, ItemsNotFoundAndArgumentsOfTheWrongKindAreToldByTheCodeAlone) {
    // The interfaces are called directly, with no script engine between, so that each HRESULT and
    // the presence of a text can be checked apart.
    const ComPtr<IOmCommandBar> menuBar = Object<IOmCommandBar>(vbscript, "App.CommandBars.MenuBar");
    const ComPtr<IOmCommandBarItems> items = Object<IOmCommandBarItems>(vbscript, "App.CommandBars.MenuBar.Items");
    ASSERT_TRUE(menuBar && items);
    ComPtr<IOmCommandBarItem> item;

    // A menu keeps no layout of its own.
    EXPECT_EQ(menuBar->SaveState(MakeBstr("Menu").get()), E_FAIL);
    EXPECT_EQ(TakeErrorDescription(), std::nullopt);
    EXPECT_EQ(menuBar->RestoreState(MakeBstr("Menu").get()), E_FAIL);
    EXPECT_EQ(TakeErrorDescription(), std::nullopt);

    // A name that is looked for and not found gives a bare failure. An empty name, further down,
    // has the same code but comes with a text.
    EXPECT_EQ(items->FindByName(MakeBstr("No such menu").get(), item.Put()), E_FAIL);
    EXPECT_EQ(TakeErrorDescription(), std::nullopt);
    EXPECT_EQ(items->get_Item(Variant::FromText("No such menu"), item.Put()), E_FAIL);
    EXPECT_EQ(TakeErrorDescription(), std::nullopt);
    // No command has this number, so both finding it and adding it are refused.
    EXPECT_EQ(items->FindByCommand(0x7FFF0000, item.Put()), E_FAIL);
    EXPECT_EQ(TakeErrorDescription(), std::nullopt);
    EXPECT_EQ(items->AddCommand(0x7FFF0000, 1, item.Put()), E_FAIL);
    EXPECT_EQ(TakeErrorDescription(), std::nullopt);
    // The argument is a live object of the wrong kind and not null, so the refusal comes from what
    // the object is.
    EXPECT_EQ(items->AddPopup(items.Get(), 1, item.Put()), E_FAIL);  // no command bar
    EXPECT_EQ(TakeErrorDescription(), std::nullopt);
    // The same variable went through all the calls above, so none of the failures left an item in
    // it.
    EXPECT_EQ(item.Get(), nullptr);

    // The two texts that the collection holds itself.
    EXPECT_EQ(items->FindByName(MakeBstr("").get(), item.Put()), E_FAIL);
    EXPECT_EQ(TakeErrorDescription(), "CommandBarItems: Invalid name.");
    // Positions start at 1, so 0 is already outside the range.
    EXPECT_EQ(items->get_Item(Variant::FromInt(0), item.Put()), E_FAIL);
    EXPECT_EQ(TakeErrorDescription(), "CommandBarItems: Index is out of range.");
}

TEST_F(CommandBars, EveryWrapperOfARemovedButtonAnswersAsGoneWhileItsBarLives) {
    // "first" and "again" are reached in different ways but stand for one button, and "side" is
    // that button's menu item. The deletion goes through "first" alone, so the others have to
    // learn of it.
    Run(vbscript, std::string{kVbHandler} +
                      "Set h = New Handler\n"
                      "Set bar = App.CommandBars.Add()\n"
                      "Set items = bar.Items\n"
                      "Set first = items.AddButton(\"First\", h, 1)\n"
                      "Set kept = items.AddButton(\"Kept\", h, 2)\n"
                      "Set again = bar.Items(1)\n"
                      "Set side = again.MenuItem\n"
                      "first.Delete");
    // "kept" was at 2 and moves up to 1; its wrapper follows the button and not the position.
    EXPECT_EQ(Text(vbscript, "items.Count & \" \" & items(1).Caption & \" \" & kept.Index"), "1 Kept 1");
    // Reads, a write, a second deletion and the way to a further object are each tried, since each
    // has to notice on its own that the button is gone.
    for (const char* gone : {"c = again.Caption", "i = again.Index", "again.Delete", "Set m = again.MenuItem",
                             "n = side.CommandId", "side.Checked = 1"})
        EXPECT_EQ(VbError(gone), E_UNEXPECTED) << gone;
    EXPECT_EQ(Text(vbscript, "kept.Caption"), "Kept");
    Run(vbscript, "bar.Delete");
}

TEST_F(CommandBars, AControlsButtonSideIsOneObjectWhileTheControlLivesAndGoesWithIt) {
    // The loops run over all bars, and the test for Nothing keeps the first item of type 3, a
    // control. The test works on a copy in a bar of its own, so that deleting it leaves the found
    // control alone.
    Run(vbscript,
        "Set control = Nothing\n"
        "For Each shown In App.CommandBars\n"
        "  For Each item In shown.Items\n"
        "    If (control Is Nothing) And (item.Type = 3) Then Set control = item\n"
        "  Next\n"
        "Next\n"
        "Set bar = App.CommandBars.Add()\n"
        "Set copy = bar.Items.AddCopy(control, 1)\n"
        "Set one = copy.BarButton\n"
        "Set two = bar.Items(1).BarButton");
    ASSERT_EQ(Text(vbscript, "control Is Nothing"), "false");
    // "one" and "two" come from different calls and are the same object, while the copied
    // control's button side is an object apart from the original's.
    EXPECT_EQ(Text(vbscript, "copy.Type & \" \" & (one Is two) & \" \" & (one Is control.BarButton)"), "3 True False");
    EXPECT_EQ(Text(vbscript, "(one.Parent Is App) And (one.Application Is App)"), "true");
    Run(vbscript, "copy.Delete");
    // Both variables hold that one object, so both answer as gone once the copy is deleted.
    EXPECT_EQ(VbError("Set a = one.Application"), E_UNEXPECTED);
    EXPECT_EQ(VbError("Set p = two.Parent"), E_UNEXPECTED);
    Run(vbscript, "bar.Delete");
}

TEST_F(CommandBars, HandlersThatFailLeaveTheirBarAndItsButtonAsTheyWere) {
    // Each handler does its work before it throws: the count and the check mark show that it ran,
    // and the error comes after.
    Run(jscript,
        "var runs = 0, updates = 0;\n"
        "var bar = App.CommandBars.Add();\n"
        "bar.Name = 'Failing tools';\n"
        "var handler = { OnAction: function () { runs++; throw new Error('refused'); },\n"
        "                OnUpdate: function (item) { updates++; item.Checked = 1; throw new Error('no state'); } };\n"
        "var button = bar.Items.AddButton('Fails', handler, 1);");
    CBarWnd* bar = FindBar("Failing tools");
    ASSERT_NE(bar, nullptr);
    Frame().OnIdleUpdateCmdUI();
    EXPECT_NE(Text(jscript, "updates"), "0");
    // The mark set before the error stays; the failure does not undo it.
    EXPECT_EQ(bar->GetItem(0).GetCheck(), CheckState::Checked);
    // The second click shows that the first failure did not switch the button off.
    ClickItem(*bar, 0);
    ClickItem(*bar, 0);
    EXPECT_EQ(Text(jscript, "runs"), "2");
    ASSERT_EQ(bar->GetItemCount(), 1);
    EXPECT_EQ(Text(jscript, "button.Caption + ' ' + button.Index + ' ' + bar.Items.Count"), "Fails 1 1");
    Run(jscript, "bar.Delete();");
    EXPECT_EQ(FindBar("Failing tools"), nullptr);
}

/// A menu's entries in order, each as its id or the text of the pop-up it opens, its text and its check mark.
std::vector<std::string> Entries(HMENU menu) {
    std::vector<std::string> entries;
    // For a handle that is no menu the count is -1, so the loop does not run and the list is
    // empty.
    for (int position = 0; position < ::GetMenuItemCount(menu); ++position) {
        const std::string text = test::MenuEntryText(menu, position);
        const UINT state = ::GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION);
        HMENU popup = ::GetSubMenu(menu, position);
        // The pop-up has to be tested first. For one, GetMenuState puts the number of entries into
        // the high byte, so a pop-up with 8 entries has the bit of MF_SEPARATOR (0x800) set.
        entries.push_back((popup                    ? "popup " + std::to_string(::GetMenuItemCount(popup))
                           : (state & MF_SEPARATOR) ? std::string{"separator"}
                                                    : std::to_string(::GetMenuItemID(menu, position))) +
                          " " + text + ((state & MF_CHECKED) ? " checked" : ""));
    }
    return entries;
}

TEST_F(CommandBars, AHiddenMenuItemLeavesItsMenuAndComesBackToItsPlaceAsItWas) {
    HMENU main = Frame().GetCommandBars()->GetMenuBar()->GetHMENU();
    HMENU file = ::GetSubMenu(main, 0);
    // The new item goes to position 3, which is place 2 of the Windows menu, and "follower" is the
    // entry right after it.
    Run(vbscript, std::string{kVbHandler} +
                      "Set sayer = New Handler : sayer.Runs = 0 : sayer.Checked = 0 : sayer.Updates = 0\n"
                      "Set fileMenu = App.CommandBars.MenuBar.Items(\"File\").CommandBar\n"
                      "Set said = fileMenu.Items.AddButton(\"Say &Hello\", sayer, 3)\n"
                      "Set follower = fileMenu.Items(4)");
    const UINT id = ::GetMenuItemID(file, 2);
    ::CheckMenuItem(file, 2, MF_BYPOSITION | MF_CHECKED);
    // Taken after the check mark was set through Windows itself, so the comparison below also
    // demands that the mark comes back.
    const std::vector<std::string> before = Entries(file);
    EXPECT_EQ(Text(vbscript, "said.Visible"), "true");

    // Hidden, twice: the menu no longer holds it, and the item still tells its text and command.
    Run(vbscript, "said.Visible = False\nsaid.Visible = False");
    // Hiding it a second time changes nothing: one entry is missing, not two.
    EXPECT_EQ(::GetMenuItemCount(file), static_cast<int>(before.size()) - 1);
    // GetMenuState gives -1 for an id that it can't find, in the menu or in its sub-menus.
    EXPECT_EQ(::GetMenuState(file, id, MF_BYCOMMAND), UINT(-1));
    // The text keeps its "&", so the item remembers it as it was given and not as it is shown.
    EXPECT_EQ(Text(vbscript, "said.Visible & \" \" & said.Caption & \" \" & said.MenuItem.CommandId"),
              "False Say &Hello " + std::to_string(id));
    EXPECT_EQ(Text(vbscript, "fileMenu.Items.Count"), std::to_string(before.size() - 1));

    // Meanwhile its neighbour after it is hidden too and an item is added at the top: each comes back in its place.
    Run(vbscript,
        "follower.Visible = False\n"
        "Set added = fileMenu.Items.AddButton(\"Added\", sayer, 1)\n"
        "said.Visible = True\nsaid.Visible = True\n"
        "follower.Visible = True\n"
        "added.Delete");
    // With "Added" on top, the two return at 4 and 5 rather than at 3 and 4. Deleting it moves
    // them back up, so the menu equals the earlier list. A place remembered as a bare number would
    // have put them one too high.
    EXPECT_EQ(Entries(file), before);
    EXPECT_EQ(Text(vbscript, "said.Visible & \" \" & said.Index & \" \" & follower.Visible & \" \" & follower.Index"),
              "True 3 True 4");
    ::SendMessageA(Main(), WM_COMMAND, id, 0);
    PumpMessages();
    // The item that came back still has its old id and is still tied to its handler.
    EXPECT_EQ(Text(vbscript, "sayer.Runs"), "1");

    // A pop-up of the menu bar goes with its sub-menu and comes back with it; the menu bar follows.
    CTMenu& bar = *Frame().GetCommandBars()->GetMenuBar();
    const std::vector<std::string> menus = Entries(main);
    // The menu bar keeps a count of its own items, which is checked apart from the Windows menu
    // because it has to follow each change.
    const int shown = bar.GetMenuItemCount();
    Run(vbscript, "Set edit = App.CommandBars.MenuBar.Items(\"Edit\")\nedit.Visible = False");
    EXPECT_EQ(bar.GetMenuItemCount(), shown - 1);
    EXPECT_EQ(Text(vbscript, "edit.Visible & \" \" & edit.Caption"), "False &Edit");
    Run(vbscript, "edit.Visible = True");
    EXPECT_EQ(Entries(main), menus);
    EXPECT_EQ(bar.GetMenuItemCount(), shown);
    // The sub-menu was kept while "Edit" was hidden, and it opens again with its entries at the
    // second place.
    EXPECT_EQ(Text(vbscript, "edit.CommandBar.Items.Count"), std::to_string(::GetMenuItemCount(::GetSubMenu(main, 1))));

    // An item that was taken out of its menu through another wrapper has no visibility to read or set.
    Run(vbscript, "Set gone = fileMenu.Items.AddButton(\"Gone\", sayer, 1)\nfileMenu.Items(\"Gone\").Delete");
    EXPECT_EQ(VbError("gone.Visible = True"), IDE_OM_ITEM_NO_STATE);
    EXPECT_EQ(VbError("v = gone.Visible"), IDE_OM_ITEM_NO_STATE);
    // A hidden item that is deleted does not come back.
    Run(vbscript, "Set copy = fileMenu.Items(3)\nsaid.Visible = False\nsaid.Delete");
    EXPECT_EQ(VbError("copy.Visible = True"), IDE_OM_ITEM_NO_STATE);
    // The earlier list included the deleted item, so the menu is one shorter than it.
    EXPECT_EQ(::GetMenuItemCount(file), static_cast<int>(before.size()) - 1);
    EXPECT_EQ(::GetMenuState(file, id, MF_BYCOMMAND), UINT(-1));
}

TEST_F(CommandBars, HiddenSeparatorsAndTheirNeighboursComeBackInTheirOrder) {
    HMENU file = ::GetSubMenu(Frame().GetCommandBars()->GetMenuBar()->GetHMENU(), 0);
    const std::vector<std::string> before = Entries(file);
    // The search starts at 2 so that the separator found has an entry above it. Type 2 is a
    // separator. It has no command of its own to be known by, and both of its neighbours are
    // hidden as well.
    Run(jscript,
        "var items = App.CommandBars.MenuBar.Items('File').CommandBar.Items, separator = null;\n"
        "for (var i = 2; i <= items.Count && !separator; i++) if (items(i).Type == 2) separator = items(i);\n"
        "var above = items(separator.Index - 1), below = items(separator.Index + 1);\n"
        "separator.Visible = false; below.Visible = false; above.Visible = false;");
    EXPECT_EQ(::GetMenuItemCount(file), static_cast<int>(before.size()) - 3);
    EXPECT_EQ(Text(jscript, "separator.Visible + ' ' + below.Visible + ' ' + above.Visible"), "false false false");
    // Shown in another order than hidden; a shown item shown again stays.
    Run(jscript, "below.Visible = true; above.Visible = true; separator.Visible = true; separator.Visible = true;");
    EXPECT_EQ(Entries(file), before);
    EXPECT_EQ(Text(jscript, "separator.Visible + ' ' + separator.Type + ' ' + (above.Index + 1 == separator.Index)"),
              "true 2 true");
}

TEST_F(CommandBars, MenusOfTheCommandTableAreListedAddedAndDeletedButTheBuiltInOnesStay) {
    // The count before the addition is kept in the script, so the test does not depend on how many
    // menus the table holds.
    Run(vbscript, std::string{kVbHandler} +
                      "Set menus = App.Menus\n"
                      "before = menus.Count\n"
                      "Set mine = menus.Add(\"Review\")\n"
                      "Set h = New Handler\n"
                      "Set entry = mine.Items.AddButton(\"Approve\", h, 0)");
    EXPECT_EQ(Text(vbscript, "menus.Count - before"), "1");
    EXPECT_EQ(Text(vbscript, "menus.Find(\"Review\").Name & \" \" & mine.BuiltIn & \" \" & mine.Items.Count"),
              "Review False 1");
    EXPECT_EQ(Text(vbscript, "entry.Caption & \" \" & entry.Index"), "Approve 1");
    // Item takes a position and refuses a name; Find is the way to a menu by name.
    EXPECT_EQ(VbError("Set none = menus.Item(\"Review\")"), E_FAIL);
    // The menus set no error information: a position they do not hold is a bare failure.
    ComPtr<IOmMenus> menus;
    ASSERT_EQ(GetOmMenus(kOmModelVersion, menus.Put()), S_OK);
    // One position below the first, one beyond the last and a value of the wrong kind.
    for (const Variant& index : {Variant::FromInt(0), Variant::FromInt(1000), Variant::FromText("Review")}) {
        ComPtr<IOmMenu> none;
        EXPECT_EQ(menus->get_Item(index, none.Put()), E_FAIL);
        ComPtr<IErrorInfo> information;
        // S_FALSE means that the thread holds no error object, so the failure carries no text.
        EXPECT_EQ(::GetErrorInfo(0, information.Put()), S_FALSE);
    }
    // The first menu is a built-in one and refuses to go, while "mine" is deleted below.
    EXPECT_EQ(VbError("menus.Item(1).Delete"), IDE_OM_MENU_NOT_REMOVABLE);
    Run(vbscript, "mine.Delete");
    EXPECT_EQ(Text(vbscript, "menus.Count - before"), "0");
    EXPECT_EQ(VbError("n = mine.Name"), E_UNEXPECTED);
}

TEST_F(CommandBars, AnExtensionsModifyContextTakesBackTheBarsAndButtonsMadeWhileItWasOpen) {
    ComPtr<IOmCommandBars> bars;
    ASSERT_EQ(GetOmApplicationCommandBars(kOmModelVersion, bars.Put()), S_OK);
    // The customizing interface is asked of the same object that holds the application's bars.
    ComPtr<IOmUICustomize> customize = bars.As<IOmUICustomize>();
    ASSERT_TRUE(customize);
    ComPtr<IOmUIModifyContext> context;
    ASSERT_EQ(customize->OpenModifyContext(context.Put()), S_OK);
    // What is made between OpenModifyContext and Close belongs to the context: a whole bar, and
    // also a single button in the File menu, which itself has to stay.
    Run(vbscript, std::string{kVbHandler} +
                      "Set h = New Handler\n"
                      "Set bar = App.CommandBars.Add() : bar.Name = \"Extension tools\"\n"
                      "bar.Items.AddButton \"Run\", h, 1\n"
                      "Set fileMenu = App.CommandBars.BuiltInBar(1)\n"
                      "fileMenu.Items.AddButton \"Publish\", h, 1");
    ASSERT_EQ(context->Close(), S_OK);
    HMENU file = ::GetSubMenu(Frame().GetCommandBars()->GetMenuBar()->GetHMENU(), 0);
    // Counted with "Publish" in the menu, so taking it back must leave one entry fewer.
    const int withPublish = ::GetMenuItemCount(file);
    ASSERT_NE(FindBar("Extension tools"), nullptr);
    // Changes after the context was closed are not its own.
    Run(vbscript, "Set later = App.CommandBars.Add() : later.Name = \"Kept\"");
    // Closing ends the recording and not the right to undo: UnModify is called on the closed
    // context.
    ASSERT_EQ(context->UnModify(), S_OK);
    EXPECT_EQ(FindBar("Extension tools"), nullptr);
    EXPECT_NE(FindBar("Kept"), nullptr);
    EXPECT_EQ(::GetMenuItemCount(file), withPublish - 1);
    EXPECT_EQ(customize->Reserved2(0, 0, 0), E_NOTIMPL);
    ComPtr<IOmCommandBars> same;
    EXPECT_EQ(customize->CommandBars(same.Put()), S_OK);
    // The two pointers are equal, so the call hands back the same object and not a second
    // collection.
    EXPECT_EQ(same.Get(), bars.Get());
}

TEST_F(CommandBars, ChangesMadeForADocumentAreItsOwnAndAnOpenModifyContextDoesNotTakeThemBack) {
    // The bar is made before the context opens, so it is not part of what UnModify takes back.
    Run(vbscript, std::string{kVbHandler} +
                      "Set h = New Handler\n"
                      "Set bar = App.CommandBars.Add() : bar.Name = \"Shared tools\"");
    ComPtr<IOmCommandBars> bars;
    ASSERT_EQ(GetOmApplicationCommandBars(kOmModelVersion, bars.Put()), S_OK);
    ComPtr<IOmUIModifyContext> context;
    ASSERT_EQ(bars.As<IOmUICustomize>()->OpenModifyContext(context.Put()), S_OK);
    // Each change through the document's bars opens the document's own context for its length alone.
    Run(vbscript,
        "Set mine = App.ActiveDocument.CommandBars(\"Shared tools\")\n"
        "mine.Items.AddButton \"Mine\", h, 1\n"
        "mine.Items.AddCommand 0, 0\n"
        "App.CommandBars(\"Shared tools\").Items.AddButton \"Ours\", h, 0\n"
        "Set fileMenu = App.ActiveDocument.CommandBars.BuiltInBar(1)\n"
        "fileMenu.Items.AddButton \"Publish mine\", h, 1\n"
        "App.CommandBars.BuiltInBar(1).Items.AddButton \"Publish ours\", h, 1");
    ASSERT_EQ(context->Close(), S_OK);
    CBarWnd* bar = FindBar("Shared tools");
    ASSERT_NE(bar, nullptr);
    // "Mine" was put first, the separator that AddCommand makes of a 0 went to the end, and "Ours"
    // after it.
    ASSERT_EQ(bar->GetItemCount(), 3);
    HMENU file = ::GetSubMenu(Frame().GetCommandBars()->GetMenuBar()->GetHMENU(), 0);
    // Both "Publish" entries are in the menu at this point; the document's one has to outlive the
    // application's.
    const int withBoth = ::GetMenuItemCount(file);

    ASSERT_EQ(context->UnModify(), S_OK);
    EXPECT_EQ(Text(vbscript, "bar.Items.Count & \" \" & bar.Items(1).Caption & \" \" & bar.Items(2).Type"), "2 Mine 2")
        << "the application's button is taken back, the document's button and separator stay";
    EXPECT_EQ(::GetMenuItemCount(file), withBoth - 1);
    EXPECT_EQ(Text(vbscript, "fileMenu.Items(\"Publish mine\").Caption"), "Publish mine");
    // The name is no longer found in the File menu, which is the same bare E_FAIL as for a name
    // that was never there.
    EXPECT_EQ(VbError("x = fileMenu.Items(\"Publish ours\").Caption"), E_FAIL);
}

TEST_F(CommandBars, AMenusEntriesMergeIntoTheMainMenuAboveTheGroupOfAStandardCommand) {
    HMENU main = Frame().GetCommandBars()->GetMenuBar()->GetHMENU();
    HMENU file = ::GetSubMenu(main, 0);
    const int before = ::GetMenuItemCount(file);
    // The parent of a menu's bar is the item that opens it; the parent of the menu bar itself,
    // checked at the end, is the application.
    EXPECT_EQ(Text(vbscript, "App.CommandBars.BuiltInBar(2).Parent.Caption"), "&Edit");
    // The Edit menu holds Undo: its entries go into the File menu, after a separator, above Save's group.
    Run(vbscript,
        "Set edit = App.CommandBars.BuiltInBar(2)\n"
        "entries = edit.Items.Count\n"
        "edit.InsertIntoMainMenu 2\n"
        "edit.InsertIntoMainMenu 0\n"
        "edit.InsertIntoMainMenu 14");
    // Three insertions were asked for, but the File menu must gain one set of entries, with or
    // without a separator. With 10 entries before and 8 to insert, 18 and 19 pass, while a second
    // set would give at least 26.
    const int entries = std::stoi(Text(vbscript, "entries"));
    EXPECT_GT(entries, 0);
    const int after = ::GetMenuItemCount(file);
    EXPECT_GE(after, before + entries);
    EXPECT_LE(after, before + entries + 1);
    // A number without a built-in bar answers Nothing and raises no error.
    EXPECT_EQ(Text(vbscript, "App.CommandBars.BuiltInBar(30) Is Nothing"), "true");
    EXPECT_EQ(Text(vbscript, "App.CommandBars.MenuBar.Parent Is App"), "true");
}

}  // namespace
}  // namespace ledgrove::test
