// A command bar that a document's macro makes belongs to the main window like the person's own bars: the editor keeps
// it when it closes and shows it again when it next starts, with no document open and no code run.
#include <gtest/gtest.h>

#include "automation/dispatch/registration.h"
#include "editor_at_hand.h"
#include "platform/base/com/com_ptr.h"
#include "scripted_documents.h"
#include "support/automation/script_host.h"
#include "support/program_run.h"
#include "ui/endtoend/person.h"

namespace ledgrove {
namespace {

constexpr char kBarName[] = "Review tools";

/// What the running editor says of the bar of that name, through its application object as an outside program
/// reaches it: "handle visible dock side", or "none" when it has no such bar.
std::string DescribeBar(const char* name) {
    if (!test::WaitUntilClassServed(GetAutoAppClassId()))
        return "no application object";
    ComPtr<IDispatch> application;
    if (FAILED(::CoCreateInstance(GetAutoAppClassId(), nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch,
                                  application.PutVoid())))
        return "no application object";
    test::ScriptHost host{test::ScriptLanguage::VBScript};
    host.AddObject("App", application.Get());
    const std::string found = "App.Toolbars.Item(\"" + std::string{name} + "\")";
    const std::optional<Variant> handle = host.Evaluate(found + ".WindowHandle");
    if (!handle)
        return "failed: " + host.DescribeError();
    if (handle->ToText() == "0")
        return "none";
    const std::optional<Variant> seen = host.Evaluate(found + ".Visible & \" \" & " + found + ".DockPosition");
    return seen ? "shown " + seen->ToText() : "failed: " + host.DescribeError();
}

class ScriptBarRestart : public testing::Test {
protected:
    test::FreshEditorKeys fresh;
};

TEST_F(ScriptBarRestart, ABarThatAMacroMadeComesBackWhenTheEditorStartsAgain) {
    const std::string path = test::WriteBarMaker("review.gro", kBarName);
    std::string made;
    {
        const test::EditorOnDocument run{"\"" + path + "\""};
        test::AnswerConsent(run, IDYES, "bar_consent");
        const HWND frame = run.WaitForDocument("review.gro");
        const HWND view = frame ? test::FindDiagramView(frame) : nullptr;
        ASSERT_TRUE(view);
        ASSERT_TRUE(test::WaitUntil([&] { return test::FindColourOnScreen(view, test::kPlainFill).has_value(); }));
        EXPECT_EQ(DescribeBar(kBarName), "none");
        // The person moves the shape, and the macro puts up its bar.
        const Point from = *test::FindColourOnScreen(view, test::kPlainFill);
        ASSERT_TRUE(test::DragColour(view, test::kPlainFill, {40, 0}));
        ASSERT_TRUE(test::WaitUntilColourMoved(view, test::kPlainFill, from, {40, 0}));
        made = DescribeBar(kBarName);
        EXPECT_TRUE(made.starts_with("shown True ")) << made;
        test::Shot(frame, "bar_made");
        ASSERT_TRUE(test::SaveWithKeys(frame, path));
        ASSERT_TRUE(test::CloseWithKeys(run, frame));
    }
    // Started again with nothing to open: no code runs, and the bar is where the macro put it.
    const test::EditorOnDocument run{""};
    const HWND frame = test::WaitForMainWindow(run);
    ASSERT_TRUE(frame);
    EXPECT_EQ(DescribeBar(kBarName), made);
    EXPECT_EQ(DescribeBar("No such bar"), "none");
    test::Shot(frame, "bar_restarted");
    EXPECT_TRUE(test::CloseWithKeys(run, frame));
}

}  // namespace
}  // namespace ledgrove
