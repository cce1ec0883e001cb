// The application object's extension services in the editor's own frame: add-ons on the Add-Ons menu that start
// their programs, outside command handlers, and the factories of other objects.
#include <gtest/gtest.h>

#include <fstream>

#include "automation/dispatch/application.h"
#include "automation/dispatch/application_access.h"
#include "automation/dispatch/extension_services.h"
#include "core/editing/commands/command_ids.h"
#include "platform/base/com/com_object.h"
#include "platform/base/com/variant.h"
#include "platform/framework/dynamic_command.h"
#include "support/automation/script_host.h"
#include "support/sandbox.h"
#include "support/windows.h"
#include "ui/shell/editor.h"
#include "ui/shell/main_frame.h"
#include "ui/view/grov_view.h"

namespace ledgrove {
namespace {

using test::ScriptHost;
using test::ScriptLanguage;

// Each test drives a started editor from two sides: VBScript expressions reach the application
// object under the name App, and C++ calls look at the frame's menu and at the dynamic commands
// behind it. Script answers come back as text, so a true result reads "-1" and a false one "0". An
// add-on or handler made by the script is therefore checked where the program itself would use it,
// then removed again through the script.
class ExtensionServices : public testing::Test {
protected:
    // The desktop is chosen before Start brings up the windows. A constructor cannot use ASSERT,
    // so the outcome of Start is only kept here, and the tests that need the running frame assert
    // it first.
    ExtensionServices() {
        test::UseOwnDesktop();
        started = editor.Start(SW_SHOWNORMAL, {});
        host.AddObject("App", GetApplicationDispatch().Get());
    }

    std::string Evaluate(const std::string& expression) { return host.ValueOrError(expression); }

    /// The Add-Ons menu as the person opens it: its items' texts and ids.
    std::vector<std::pair<std::string, UINT>> OpenAddOnsMenu() {
        const HMENU popup = FindAddOnsMenu(editor.GetMainFrame().GetMainMenu());
        EXPECT_NE(popup, nullptr);
        if (!popup)
            return {};
        // Windows sends this message just before a popup drops down. Sending it by hand lets the
        // frame bring the items up to date without a menu really opening, and SendMessage returns
        // only when that is done, so the loop reads the current items.
        editor.GetMainFrame().SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), 0);
        std::vector<std::pair<std::string, UINT>> items;
        for (int index = 0; index < ::GetMenuItemCount(popup); ++index) {
            // The greyed state becomes part of the text, so one comparison of the whole list
            // checks it too.
            const UINT state = ::GetMenuState(popup, static_cast<UINT>(index), MF_BYPOSITION);
            items.emplace_back(test::MenuEntryText(popup, index) + ((state & MF_GRAYED) ? " (greyed)" : ""),
                               ::GetMenuItemID(popup, index));
        }
        return items;
    }

    /// The popup of the Tools menu that holds the placeholder, or that was marked as the Add-Ons menu.
    static HMENU FindAddOnsMenu(HMENU menu) {
        // The search goes depth first and takes the first match; a menu without items skips the
        // loop and gives null.
        for (int index = 0; index < ::GetMenuItemCount(menu); ++index) {
            const HMENU sub = ::GetSubMenu(menu, index);
            if (!sub)
                continue;
            // The placeholder identifies the popup only while there are no add-ons. Once add-ons
            // have taken its place, the context help id is what still finds the popup. The count
            // is asked first because an empty popup has no item 0.
            if ((::GetMenuItemCount(sub) > 0 && ::GetMenuItemID(sub, 0) == cmd::kNoAddOns) ||
                ::GetMenuContextHelpId(sub) == 0x1810E)
                return sub;
            if (const HMENU found = FindAddOnsMenu(sub))
                return found;
        }
        return nullptr;
    }

    // Members are destroyed in reverse order: the script host goes first, then the editor, and the
    // two scopes that were set up before the editor last.
    ScopedAutoApp application;
    ScopedAddOnsMenu addOnsMenu;
    CEditor editor{[] { return std::make_unique<CGrovView>(); }};
    bool started = false;
    ScriptHost host{ScriptLanguage::VBScript};
};

TEST_F(ExtensionServices, AnAddOnShowsOnTheAddOnsMenuAndItsCommandStartsItsProgram) {
    ASSERT_TRUE(started);
    using Items = std::vector<std::pair<std::string, UINT>>;
    // This is the state before any add-on exists. The same comparison at the end shows that
    // removing the last add-on brings the placeholder back.
    EXPECT_EQ(OpenAddOnsMenu(), (Items{{"(No Add-Ons) (greyed)", cmd::kNoAddOns}}));

    const std::string done = test::TempFolder() + "add-on ran.txt";
    // The file is the proof that the program ran, so one left by an earlier run must not be there.
    std::remove(done.c_str());
    char system[MAX_PATH] = {};
    ::GetSystemDirectoryA(system, MAX_PATH);
    // VBScript writes a quote inside a text as two quotes. With a system directory of
    // C:\Windows\system32 the script thus holds "C:\Windows\system32\cmd.exe" in its own quotes,
    // which keeps the path apart from the arguments added behind it.
    const std::string program = std::string{"\"\""} + system + "\\cmd.exe\"\"";
    // Quoted, with an empty name: the menu shows the program's file name.
    ASSERT_EQ(Evaluate("App.CreateAddOn(0, \"\", \"" + program + " /c echo ran> \"\"" + done + "\"\"\")"), "-1");
    // A program that does not exist is turned down and adds no entry: the menu below has two
    // items, not three.
    EXPECT_EQ(Evaluate("App.CreateAddOn(1, \"Missing\", \"C:\\no\\such\\program.exe\")"), "0");
    EXPECT_EQ(Evaluate("App.CreateAddOn(5, \"Notes\", \"" + program + " /c exit\", \"Writes notes\", \"&Notes\")"),
              "-1");
    const Items items = OpenAddOnsMenu();
    // This stops the test on a wrong count, because both items are indexed right after it.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].first, "cmd.exe");
    EXPECT_EQ(items[1].first, "&Notes") << "a position past the add-ons puts it at the end";
    // The menu item's id is also the id of a dynamic command, which is how the WM_COMMAND below
    // finds its way to the add-on.
    ASSERT_NE(FindDynamicCommand(items[0].second), nullptr);

    // The person picks it.
    editor.GetMainFrame().SendMessage(WM_COMMAND, items[0].second, 0);
    bool ran = false;
    // The program runs in a process of its own, so its file appears some time after the command
    // returns. The loop looks up to 200 times with 50 ms between looks, about ten seconds, and
    // ends as soon as the file can be opened.
    for (int attempt = 0; attempt < 200 && !ran; ++attempt) {
        ran = std::ifstream{done}.good();
        if (!ran)
            ::Sleep(50);
    }
    EXPECT_TRUE(ran);

    // Two add-ons exist, but none was created at 3, so a number that matches no position removes
    // nothing.
    EXPECT_EQ(Evaluate("App.RemoveAddOn(3)"), "0");
    EXPECT_EQ(Evaluate("App.RemoveAddOn(\"CMD.EXE\")"), "-1") << "by its menu text, in any case";
    // The number is the position given to CreateAddOn, not the place in the menu: Notes was second
    // of two and is now the only one, and 5 still finds it.
    EXPECT_EQ(Evaluate("App.RemoveAddOn(5)"), "-1") << "by its position";
    EXPECT_EQ(Evaluate("App.RemoveAddOn(\"\")"), "0");
    // Removal takes the command away as well as the menu entry, so the old id leads nowhere.
    EXPECT_EQ(FindDynamicCommand(items[0].second), nullptr);
    EXPECT_EQ(OpenAddOnsMenu(), (Items{{"(No Add-Ons) (greyed)", cmd::kNoAddOns}}));
}

TEST_F(ExtensionServices, AnAddOnIsRemovedByATextGivenByReferenceAsByItsMenuTextEvenWhenTheTextIsANumber) {
    ASSERT_TRUE(started);
    char system[MAX_PATH] = {};
    ::GetSystemDirectoryA(system, MAX_PATH);
    const std::string program = std::string{"\"\""} + system + "\\cmd.exe\"\" /c exit";
    // One add-on has the menu text 5 at position 0 and the other has position 5 with another text.
    // Which of them disappears therefore tells whether the argument was read as a text or as a
    // number.
    ASSERT_EQ(Evaluate("App.CreateAddOn(0, \"First\", \"" + program + "\", \"\", \"5\")"), "-1");
    ASSERT_EQ(Evaluate("App.CreateAddOn(5, \"Second\", \"" + program + "\", \"\", \"Fifth\")"), "-1");
    // A caller of the interface that hands over its own variable: a reference to a text is a text.
    UniqueBstr text = MakeBstr("5");
    // The variant below holds the address of this variable, not a string of its own. Both `held`
    // and `text` must outlive the call, and `text` alone frees the string.
    BSTR held = text.get();
    VARIANT reference{};
    reference.vt = VT_BSTR | VT_BYREF;
    reference.pbstrVal = &held;
    // The call goes straight to the object rather than through a script, so that exactly this
    // variant type arrives.
    EXPECT_TRUE(GetAutoApp().RemoveAddOn(reference));
    std::vector<std::string> texts;
    for (const auto& [itemText, id] : OpenAddOnsMenu())
        texts.push_back(itemText);
    EXPECT_EQ(texts, std::vector<std::string>{"Fifth"}) << "the add-on whose menu text is 5 went, not the one at 5";
    // The number 5 still means the position, and finds the add-on that was left.
    EXPECT_EQ(Evaluate("App.RemoveAddOn(5)"), "-1");
}

/// An outside command handler: it answers the command's calls by DISPID and counts them.
class Handler final : public ComObject<IDispatch> {
public:
    int executed = 0;
    STDMETHODIMP GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    // No name is known here, whatever is asked, so a caller has to use the fixed DISPIDs that
    // Invoke switches on.
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return DISP_E_UNKNOWNNAME; }
    // The results go out through by-reference arguments, not through the result variant. The
    // strings written there are fresh allocations that pass to the caller.
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* parameters, VARIANT*, EXCEPINFO*, UINT*) override {
        // The arguments arrive last first.
        VARIANT* arguments = parameters->rgvarg;
        switch (id) {
        case 1:
            ++executed;
            return S_OK;
        // With five arguments the first one stands at index 4 and the last at index 0. Index 2 is
        // not written, so that argument keeps the value the caller gave it.
        case 2:
            *arguments[4].pboolVal = VARIANT_FALSE;  // enabled
            *arguments[3].plVal = 1;                 // checked
            *arguments[1].pbstrVal = ::SysAllocString(L"Check Spelling Now");
            *arguments[0].pboolVal = VARIANT_TRUE;  // handled
            return S_OK;
        case 3:
            *arguments[1].pbstrVal = ::SysAllocString(L"Spelling");
            *arguments[0].pboolVal = VARIANT_TRUE;
            return S_OK;
        default:
            return DISP_E_MEMBERNOTFOUND;
        }
    }
};

TEST_F(ExtensionServices, AnOutsideHandlerIsACommandThatItsMethodsAnswer) {
    // The test keeps a reference of its own, so the counter can still be read after the command
    // has used the handler.
    const Ref<Handler> handler = MakeRef<Handler>();
    host.AddObject("Handler", handler.Get());
    const std::string first = Evaluate("App.AddCommandHandler(Handler)");
    const std::string second = Evaluate("App.AddCommandHandler(Handler)");
    // Registering the same object twice makes two commands, so a handler is known by its id and
    // not by its object.
    EXPECT_NE(first, second);
    const auto id = static_cast<CommandId>(std::stoi(first));
    CDynamicCommand* command = FindDynamicCommand(id);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->GetCaption(), "Spelling");
    // Update asks the handler through DISPID 2, and the three checks below compare what it wrote:
    // not enabled, checked, and a text other than the caption.
    CCmdUI ui{id};
    command->Update(ui);
    EXPECT_FALSE(ui.IsEnabled());
    EXPECT_EQ(ui.GetCheck(), CheckState::Checked);
    EXPECT_EQ(ui.GetText().value_or(""), "Check Spelling Now");
    // Execute reaches the handler although Update has just reported the command as disabled; it
    // does not look at that state itself.
    command->Execute();
    EXPECT_EQ(handler->executed, 1);

    Evaluate("App.RemoveCommandHandler(" + first + ")");
    EXPECT_EQ(FindDynamicCommand(id), nullptr);
    Evaluate("App.RemoveCommandHandler(" + first + ")");  // an unknown id does nothing
    // The second registration still holds its id at this point, so the one handed out again is the
    // one that was released.
    EXPECT_EQ(Evaluate("App.AddCommandHandler(Handler)"), first) << "the id is free again";
}

TEST_F(ExtensionServices, FactoriesAndSettings) {
    EXPECT_EQ(Evaluate("App.Preferences.Units"), "0");
    EXPECT_EQ(Evaluate("App.CreateObject(\"Scripting.Dictionary\") Is Nothing"), "0");
    // A class that cannot be made gives Nothing and raises no script error.
    EXPECT_EQ(Evaluate("App.CreateObject(\"No.Such.Class\") Is Nothing"), "-1");
    EXPECT_EQ(Evaluate("App.NumberOfPatterns"), "32");
    ASSERT_TRUE(host.Run("App.AllowFinishDialog = False\n")) << host.DescribeError();
    EXPECT_EQ(Evaluate("App.AllowFinishDialog"), "0");
    // The setting is turned on again so that the changed value does not stay behind.
    ASSERT_TRUE(host.Run("App.AllowFinishDialog = True\n")) << host.DescribeError();
    EXPECT_EQ(Evaluate("App.SelectShape(\"\")"), "0");
    EXPECT_EQ(Evaluate("App.SelectShape(5)"), "0") << "a number is no name";
}

}  // namespace
}  // namespace ledgrove
