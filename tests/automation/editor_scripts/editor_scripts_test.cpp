// Event scripts in a diagram view, as a person meets them: the question before a document's scripts run, a move that
// a handler lets go on and one that it refuses, and a script that does not parse and one that runs past its time,
// each reported once in the script error dialog, after which the view goes on working. Screenshots of each step go
// to the build folder.
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "automation/com/script_deadline.h"
#include "automation/scripting/event_pass.h"
#include "automation/scripting/script_consent.h"
#include "automation/scripting/script_editing.h"
#include "automation/scripting/script_site.h"
#include "core/app/grov_app.h"
#include "core/model/scripts/event_script.h"
#include "core/model/undo/undo_manager.h"
#include "platform/base/scope.h"
#include "resources/scripts_ids.h"
#include "support/windows.h"
#include "ui/endtoend/person.h"
#include "ui/tools/tool_fixture.h"

namespace ledgrove {
namespace {

class EditorScriptsTest : public ToolTest {
protected:
    EditorScriptsTest() {
        static_cast<void>(GetGrovApp());
        SetScriptErrorReporter([](CDiagramObject* object, CChart& chart) { ShowScriptErrorDialog(object, &chart); });
    }
    ~EditorScriptsTest() override {
        SetScriptErrorReporter({});
        SetScriptDeadlineMs(kDefaultScriptDeadlineMs);
    }

    /// An inch by half an inch, in the given column and row of a wide grid.
    CShape& AddShapeAt(int column, int row, std::string_view text) {
        const Point corner{(2 * column + 1) * kUnitsPerInch, (2 * row + 1) * kUnitsPerInch};
        return AddShape(chart, Rect::FromSize(corner, {kUnitsPerInch, kUnitsPerInch / 2}), text);
    }
    static std::string NameOf(const CDiagramObject& object) { return "Object" + std::to_string(object.GetId()); }
    static void GiveScript(CDiagramObject& object, const std::string& body) {
        const CEventScriptRef script = NewObjectEventScript(object);
        script->GetItem().Set(GetScriptEngineClass(ScriptLanguage::VBScript),
                              "Sub " + NameOf(object) + "_OnMove(value, cancel)\r\n" + body + "End Sub\r\n",
                              std::nullopt);
        object.SetEventScript(script);
    }
    /// Drags the object's middle an inch to the right. What the move leaves for later waits for the next pump.
    void DragRight(const CDiagramObject& object) {
        const Point middle = object.GetBounds().Center();
        Drag(middle, middle + Point{kUnitsPerInch, 0});
    }
    /// Lets the deferred calls run, which show the error dialog; the person reads it, keeps a picture of it and
    /// closes it. Answers its text. Nothing has pumped the messages since the failing event. The view behind the
    /// dialog has drawn the change of the event by then.
    std::string ReadAndCloseErrorDialog(const std::string& picture) {
        std::string text;
        viewWindow = view->GetSafeHwnd();
        viewPainted.reset();
        const HHOOK hook = ::SetWindowsHookExA(WH_CBT, &OnCreation, nullptr, ::GetCurrentThreadId());
        const ScopeExit unhook{[&] { ::UnhookWindowsHookEx(hook); }};
        const test::DialogsLeftToThePerson shownToThePerson;
        HWND dialog = nullptr;
        HDESK desktop = ::GetThreadDesktop(::GetCurrentThreadId());
        const bool closed = test::ActWhilePumping(
            [&] {
                // The person looks at the desktop of the test's windows, and keeps pictures through COM.
                ::SetThreadDesktop(desktop);
                ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
                const ScopeExit uninitialize{[] { ::CoUninitialize(); }};
                dialog = test::WaitForOwnWindowOfClass("#32770", 20'000);
                if (!dialog)
                    return;
                text = test::TextOf(::GetDlgItem(dialog, IDC_SCRIPT_ERROR_TEXT));
                test::TakeScreenshot(dialog, picture);
                ::PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
            },
            [&] { return dialog && !::IsWindow(dialog); });
        EXPECT_TRUE(closed);
        EXPECT_EQ(viewPainted, std::optional{true}) << "the view waits to draw the moved shape behind the dialog";
        return text;
    }

    // Whether the view had drawn everything as the dialog was made, before the dialog's own loop let it paint.
    static inline HWND viewWindow = nullptr;
    static inline std::optional<bool> viewPainted;
    static LRESULT CALLBACK OnCreation(int code, WPARAM window, LPARAM parameter) {
        char name[16]{};
        if (code == HCBT_CREATEWND && !viewPainted &&
            ::GetClassNameA(reinterpret_cast<HWND>(window), name, sizeof name) && std::string_view{name} == "#32770")
            viewPainted = ::GetUpdateRect(viewWindow, nullptr, FALSE) == FALSE;
        return ::CallNextHookEx(nullptr, code, window, parameter);
    }

    CEventPass pass;
    ScopedPort<EventPort> events{pass};
    int asked = 0;
    ScopedScriptConsentAsker consent{[this](CGrovDoc&, const ScriptHoldings& holdings) {
        ++asked;
        EXPECT_EQ(holdings.objectScripts, 2);
        return true;
    }};
};

TEST_F(EditorScriptsTest, AHandlerLetsOneShapeMoveAndKeepsTheOtherWhereItWasAsNoStep) {
    CShape& free = AddShapeAt(0, 1, "Free");
    CShape& pinned = AddShapeAt(2, 1, "Pinned");
    GiveScript(free, "  left = " + NameOf(free) + ".Left\r\n  top = " + NameOf(free) + ".Top\r\n");
    GiveScript(pinned, "  value.Value = False\r\n");
    const Rect freeBefore = free.GetBounds();
    const Rect pinnedBefore = pinned.GetBounds();

    const std::uint64_t step = document.GetUndoManager().GetLastDoneStep();
    DragRight(pinned);
    test::PumpMessages();
    EXPECT_EQ(pinned.GetBounds(), pinnedBefore) << "the handler refused the move";
    EXPECT_EQ(document.GetUndoManager().GetLastDoneStep(), step) << "a refused move is no step";
    EXPECT_EQ(asked, 1);

    DragRight(free);
    test::PumpMessages();
    EXPECT_EQ(free.GetBounds().left, freeBefore.left + kUnitsPerInch);
    EXPECT_NE(document.GetUndoManager().GetLastDoneStep(), step);
    view->UpdateWindow();
    test::TakeScreenshot(frame.GetSafeHwnd(), "scripts_moved_and_refused");
    ASSERT_TRUE(Undo());
    EXPECT_EQ(free.GetBounds(), freeBefore) << "the move was one step";
    EXPECT_EQ(asked, 1) << "the person is asked once";
}

TEST_F(EditorScriptsTest, ABrokenScriptAndARunawayOneAreReportedOnceAndTheViewGoesOn) {
    SetScriptDeadlineMs(500);
    CShape& broken = AddShapeAt(0, 1, "Broken");
    CShape& runaway = AddShapeAt(2, 1, "Runaway");
    GiveScript(broken, "  If Then\r\n");
    GiveScript(runaway, "  Do\r\n    x = " + NameOf(runaway) + ".Left\r\n  Loop\r\n");
    const Rect brokenBefore = broken.GetBounds();

    DragRight(broken);
    EXPECT_EQ(broken.GetBounds().left, brokenBefore.left + kUnitsPerInch) << "the move goes on";
    const std::string syntax = ReadAndCloseErrorDialog("scripts_syntax_error");
    EXPECT_TRUE(syntax.starts_with("Script error in line 2:")) << syntax;
    EXPECT_NE(syntax.find("If Then"), std::string::npos) << syntax;

    const DWORD start = ::GetTickCount();
    DragRight(runaway);
    EXPECT_LT(::GetTickCount() - start, 10'000u);
    const std::string timedOut = ReadAndCloseErrorDialog("scripts_time_limit");
    EXPECT_NE(timedOut.find(NameOf(runaway)), std::string::npos) << timedOut;
    EXPECT_NE(timedOut.find("OnMove"), std::string::npos) << timedOut;

    // The view goes on: a shape without a script still moves, and nothing more is reported.
    CShape& plain = AddShapeAt(1, 0, "Plain");
    const Rect plainBefore = plain.GetBounds();
    DragRight(plain);
    test::PumpMessages();
    EXPECT_EQ(plain.GetBounds().left, plainBefore.left + kUnitsPerInch);
    test::PumpMessages();
    EXPECT_EQ(test::WaitForOwnWindowOfClass("#32770", 500), nullptr) << "nothing more is reported";
    view->UpdateWindow();
    test::TakeScreenshot(frame.GetSafeHwnd(), "scripts_view_goes_on");
}

}  // namespace
}  // namespace ledgrove
