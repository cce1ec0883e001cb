// Command routing, the profile, the list of documents and the modeless windows while another's modal box is up.
#include <gmock/gmock.h>

#include <array>

#include "platform/framework/application.h"
#include "platform/framework/document.h"
#include "platform/framework/dynamic_command.h"
#include "platform/framework/input_state.h"
#include "platform/framework/window.h"
#include "support/sandbox.h"

namespace ledgrove {
namespace {

// Drives commands, the profile, the document list, modeless windows and the lock keys through
// their public calls, checking the result after each step. Counter answers both queries and
// executions from one table, while CountingCommand gets its id at run time from a CCommandGroup.
// The documents, the default command group and the lock keys outlive a single test, so the order
// of destruction within a test matters and the last test clears its reading at the end.
class Counter : public CCmdTarget {
public:
    static constexpr CommandId kAlways = 1;
    static constexpr CommandId kGuarded = 2;
    static constexpr CommandId kIndicator = 3;

    bool OnCmdMsg(const CommandMessage& message) override {
        // A row without an update test counts as enabled, so kAlways runs while `allowed` is still
        // false.
        static constexpr CommandEntry<Counter> kTable[] = {{kAlways, &Counter::Count},
                                                           {kGuarded, &Counter::Count, &Counter::Guard},
                                                           {kIndicator, nullptr, &Counter::Guard}};
        return Dispatch(*this, kTable, message);
    }

    int count = 0;
    bool allowed = false;

private:
    void Count() { ++count; }
    void Guard(CCmdUI& ui) { ui.Enable(allowed); }
};

struct CountingCommand : CCaptionCommand {
    void Execute() override { ++count; }
    int count = 0;
};

TEST(CommandTarget, RunsACommandOnlyWhenItsUpdateTestAllows) {
    Counter target;
    EXPECT_TRUE(target.ExecuteCommand(Counter::kAlways));
    EXPECT_FALSE(target.ExecuteCommand(Counter::kGuarded));
    // No row carries 99, and a command that nobody handles is reported as disabled.
    EXPECT_FALSE(target.QueryCommand(99).IsEnabled());
    target.allowed = true;
    EXPECT_TRUE(target.ExecuteCommand(Counter::kGuarded));
    // One run of kAlways and the second try of kGuarded; the refused first try must not count.
    EXPECT_EQ(target.count, 2);
    // A row with an update test alone shows a state and runs nothing.
    EXPECT_TRUE(target.QueryCommand(Counter::kIndicator).IsEnabled());
    EXPECT_FALSE(target.ExecuteCommand(Counter::kIndicator));
    EXPECT_EQ(target.count, 2);
}

TEST(DynamicCommands, ReleasedIdsAreGivenOutAgain) {
    CCommandGroup group;
    // Declared after the group, so at the end the commands die first, while they are still its
    // members.
    std::array<CountingCommand, 4> commands;
    for (auto& command : commands)
        group.AddCommand(command);
    const CommandId first = commands[0].GetId();
    group.RemoveCommand(commands[1]);
    group.RemoveCommandById(first + 3);
    // The lowest free id goes out first. With first + 1 and first + 3 free, commands[3] gets first
    // + 1 although it held first + 3 before, and commands[1] gets what is left.
    EXPECT_EQ(group.AddCommand(commands[3]), first + 1);
    EXPECT_EQ(group.AddCommand(commands[1]), first + 3);
}

TEST(DynamicCommands, AreRoutedByTheirGroupUntilEitherDies) {
    auto command = MakeRef<CountingCommand>();
    CommandId inGroup = 0;
    {
        CCommandGroup group;
        const CommandId id = group.AddCommand(*command);
        // An id is looked up only in the group that is asked, so the default group does not run
        // another group's command.
        EXPECT_FALSE(CCommandGroup::GetDefault().ExecuteCommand(id));
        EXPECT_TRUE(group.ExecuteCommand(id));
        EXPECT_EQ(command->count, 1);
        inGroup = id;
    }
    EXPECT_EQ(command->GetGroup(), nullptr);
    const CommandId id = CCommandGroup::GetDefault().AddCommand(*command);
    EXPECT_EQ(id, inGroup) << "the ids of a group that is gone are given out again";
    EXPECT_TRUE(IsDynamicCommand(id));
    // Ends the command while it is still in the default group, so its id has to go with it.
    command.Reset();
    EXPECT_FALSE(IsDynamicCommand(id));
}

TEST(Profile, StoredValuesWinOverFallbacksInTheRegistryAndInAFile) {
    for (const bool inRegistry : {true, false}) {
        // A company name selects the registry; with an empty one the second argument is the path
        // of a file.
        const CWinApp app{inRegistry ? "Maker" : "", inRegistry ? "App\\1.0" : test::TempPath("app.ini")};
        // Holds only if the store has no such value yet; one left by an earlier run would win over
        // the 7.
        EXPECT_EQ(app.GetProfileInt("S", "Number", 7), 7);
        EXPECT_EQ(app.GetProfilePair("S", "Pair", {1, 2}), (Point{1, 2}));
        app.WriteProfileInt("S", "Number", -3);
        app.WriteProfilePair("S", "Pair", {120, 45});
        app.WriteProfileString("S", "Half", "120,");
        EXPECT_EQ(app.GetProfileInt("S", "Number", 7), -3);
        EXPECT_EQ(app.GetProfileString("S", "Pair"), "120,45");
        // "120," has no second number, so x comes from the text and y from the fallback {1, 2}.
        EXPECT_EQ(app.GetProfilePair("S", "Half", {1, 2}), (Point{120, 2}));
    }
    EXPECT_EQ(RegKey::OpenForReading(HKEY_CURRENT_USER, R"(Software\Maker\App\1.0\S)").GetNumValue("Number"), -3);
}

TEST(Documents, AreListedWhileTheyExist) {
    struct Document : CDocument {};
    Document first;
    {
        Document second;
        EXPECT_THAT(CWinApp::GetDocuments(), testing::ElementsAre(&first, &second));
    }
    EXPECT_THAT(CWinApp::GetDocuments(), testing::ElementsAre(&first));
}

TEST(Modeless, WindowsAreDisabledUntilTheLastEnableAndThoseAlreadyDisabledStaySo) {
    CWinApp app{"", "test.ini"};
    const auto make = [](DWORD style) {
        auto window = std::make_unique<CWnd>();
        EXPECT_TRUE(
            window->CreateEx(0, CWnd::RegisterWindowClass(0), "", WS_POPUP | style, {0, 0, 50, 50}, nullptr, 0));
        return window;
    };
    const std::unique_ptr<CWnd> main = make(WS_VISIBLE);
    const std::unique_ptr<CWnd> bar = make(WS_VISIBLE);
    const std::unique_ptr<CWnd> hidden = make(0);
    const std::unique_ptr<CWnd> refused = make(WS_VISIBLE | WS_DISABLED);
    std::unique_ptr<CWnd> gone = make(WS_VISIBLE);
    app.SetMainWnd(main.get());

    app.EnableModeless(false);
    app.EnableModeless(false);
    EXPECT_FALSE(app.IsModelessEnabled());
    EXPECT_TRUE(main->IsWindowEnabled()) << "the modal box's owner is the box's to disable";
    EXPECT_FALSE(bar->IsWindowEnabled());
    EXPECT_TRUE(hidden->IsWindowEnabled());
    EXPECT_FALSE(gone->IsWindowEnabled());
    // Destroyed while it is among the disabled windows, so enabling has to cope with a window that
    // is gone.
    gone.reset();
    app.EnableModeless(true);
    EXPECT_FALSE(bar->IsWindowEnabled()) << "calls nest";
    app.EnableModeless(true);
    EXPECT_TRUE(app.IsModelessEnabled());
    EXPECT_TRUE(bar->IsWindowEnabled());
    // It was disabled before the first call, so it is not among the windows to give back.
    EXPECT_FALSE(refused->IsWindowEnabled());
    app.EnableModeless(true);
    EXPECT_TRUE(app.IsModelessEnabled()) << "an enable too many changes nothing";
    // `main` is declared after `app` and dies first; the application must not keep its pointer.
    app.SetMainWnd(nullptr);
}

TEST(LockKeys, AreAsTheFirstReadOfTheKeyboardAfterAKeyWentDownFoundThem) {
    std::array<BYTE, 256> keyboard{};
    const auto setCapsLock = [&](bool on) {
        // The low bit of a key's byte is its toggle state and the high bit says that it is held,
        // so 1 is Caps Lock on with the key up.
        keyboard[VK_CAPITAL] = on ? 1 : 0;
        ASSERT_TRUE(::SetKeyboardState(keyboard.data()));
    };
    const MSG keyDown{.message = WM_KEYDOWN, .wParam = 'X'};
    // Reading the modifiers must also take the lock keys. In the second round that is the only
    // read before Caps Lock goes off, so a later true can only come from it.
    for (const bool throughModifiers : {false, true}) {
        SCOPED_TRACE(throughModifiers ? "read with the modifiers" : "read by themselves");
        setCapsLock(true);
        NoteTakenMessage(keyDown);
        if (throughModifiers)
            EXPECT_FALSE(InputState::Get().GetModifierKeys().control);
        else
            EXPECT_TRUE(GetLockKeys().caps);
        // No key went down since: the keys are as they were read.
        setCapsLock(false);
        EXPECT_TRUE(GetLockKeys().caps);
        NoteTakenMessage(keyDown);
        EXPECT_FALSE(GetLockKeys().caps);
    }
    // Drops the reading of the made-up keyboard, so that later tests do not get it.
    ForgetLockKeys();
}

}  // namespace
}  // namespace ledgrove
