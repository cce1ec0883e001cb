// The application object as scripts see it: the program, its main window, the current document's undo, and the
// requests that wait for the end of the operation in progress.
#include <gtest/gtest.h>

#include "automation/dispatch/application.h"
#include "automation/dispatch/application_access.h"
#include "core/app/grov_app.h"
#include "core/app/preferences.h"
#include "core/diagramtypes/diagram_type.h"
#include "platform/base/text/resource_strings.h"
#include "platform/framework/window.h"
#include "resources/dispatch_ids.h"
#include "support/automation/script_host.h"
#include "support/core/chart_test.h"
#include "support/core/recording_ports.h"
#include "support/windows.h"

namespace ledgrove {
namespace {

using test::ScriptHost;
using test::ScriptLanguage;

// Drives the application object from a script, once in VBScript and once in JScript, and checks
// the effects on a real window, the preferences and the open document. The fixture creates a bare
// popup window, registers it as the application's main window and then hands the script the
// dispatch object. Tests change state by statements and read it back as text, where a true boolean
// is "-1" and a false one "0".
class ApplicationScriptTest : public ChartTest, public testing::WithParamInterface<ScriptLanguage> {
protected:
    ApplicationScriptTest() {
        // The four numbers are edges, not a position and a size: 100 to 700 and 100 to 500 make a
        // window of 600 by 400, the figures the edge test starts from.
        m_main.CreateEx(0, CWnd::RegisterWindowClass(0), "Main", WS_POPUP | WS_VISIBLE, {100, 100, 700, 500}, nullptr,
                        0);
        GetGrovApp().SetMainWnd(&m_main);
        host.AddObject("App", GetApplicationDispatch().Get());
    }
    ~ApplicationScriptTest() override {
        // The application must let go of the window here, while m_main still exists; the member is
        // destroyed after this body.
        GetGrovApp().SetMainWnd(nullptr);
        // The Quit test has already closed the window by now, so it is destroyed only if it is
        // still there.
        if (m_main.IsWindow())
            m_main.DestroyWindow();
    }

    bool IsVBScript() const { return GetParam() == ScriptLanguage::VBScript; }
    std::string Evaluate(const std::string& expression) { return host.ValueOrError(expression); }
    // Only the terminator differs between the engines, so the rest of the statement must be valid
    // in the one that runs. A statement that fails is reported, and the test goes on.
    void Set(const std::string& statement) {
        EXPECT_TRUE(host.Run(IsVBScript() ? statement + "\n" : statement + ";\n")) << host.DescribeError();
    }
    HWND Main() const { return m_main.GetSafeHwnd(); }
    RECT MainRect() const {
        RECT rect{};
        ::GetWindowRect(Main(), &rect);
        return rect;
    }

    ScopedAutoApp application;
    CWnd m_main;
    ScriptHost host{GetParam()};
};

TEST_P(ApplicationScriptTest, TellsOfTheProgramAndIsItsOwnApplication) {
    const std::string fullName = Evaluate("App.FullName");
    std::array<char, MAX_PATH> module{};
    // The returned length bounds the string, so the zeros that fill the rest of the buffer stay
    // out of the comparison.
    EXPECT_EQ(fullName, std::string(module.data(), ::GetModuleFileNameA(nullptr, module.data(), MAX_PATH)));
    EXPECT_EQ(Evaluate("App.Path"), fullName.substr(0, fullName.rfind('\\')));
    EXPECT_EQ(Evaluate("App.Version"), "8.0");
    EXPECT_EQ(Evaluate("App.Name"), "Ledgrove");
    EXPECT_EQ(Evaluate("App.LogicalUnitsPerInch"), "1440");
    EXPECT_EQ(Evaluate("App.Valid"), "-1");
    EXPECT_EQ(Evaluate("App.Deleted"), "0");
    EXPECT_EQ(Evaluate("App.OperatingSystem").rfind("Windows", 0), 0u) << Evaluate("App.OperatingSystem");
    // VBScript needs Is to compare object references; its = would compare the default values of
    // the two objects.
    EXPECT_EQ(Evaluate(IsVBScript() ? "App.Application Is App.Parent" : "App.Application == App.Parent"), "-1");
    EXPECT_EQ(CDispatchTarget::FromDispatch<CAutoApp>(GetApplicationDispatch().Get()), &GetAutoApp());

    // The default value is the full name.
    ASSERT_TRUE(host.Run(IsVBScript() ? "Function Shown()\n  Set a = App\n  Shown = \"\" & a\nEnd Function\n"
                                      : "function Shown() { var a = App; return '' + a; }\n"))
        << host.DescribeError();
    const std::optional<Variant> shown = host.Call("Shown");
    ASSERT_TRUE(shown) << host.DescribeError();
    EXPECT_EQ(shown->ToText(), fullName);

    // The path is kept in the preferences, so the C++ side sees at once what the script has set.
    Set("App.DefaultFilePath = \"My plans\"");
    EXPECT_EQ(GetPreferences().lastChartDir, "My plans");
    EXPECT_EQ(Evaluate("App.DefaultFilePath"), "My plans");

    // The clients' instance is another, shared while they hold it.
    const ComPtr<IDispatch> client = AcquireClientAutoApp();
    // The reference in client keeps that instance alive, so acquiring again finds the same one.
    // With the script's own instance the list holds two, the clients' first.
    EXPECT_NE(client.Get(), GetApplicationDispatch().Get());
    EXPECT_EQ(AcquireClientAutoApp().Get(), client.Get());
    EXPECT_EQ(GetAutoAppInstances().front(), CDispatchTarget::FromDispatch<CAutoApp>(client.Get()));
    EXPECT_EQ(GetAutoAppInstances().size(), 2u);
}

TEST_P(ApplicationScriptTest, TheMainWindowsEdgesMoveUnlessTheyWouldTurnItInsideOut) {
    EXPECT_EQ(Evaluate(IsVBScript() ? "App.Left & \",\" & App.Top & \",\" & App.Width & \",\" & App.Height"
                                    : "App.Left + ',' + App.Top + ',' + App.Width + ',' + App.Height"),
              "100,100,600,400");
    struct Case {
        const char* statement;
        RECT expected;
    };
    // The cases build on each other, so their order matters. The first five are refused and leave
    // the starting rectangle; from there each one starts at the rectangle before it. With the left
    // edge at 200, a width of 300 puts the right edge at 500, and the next case moves that edge to
    // 650. A height of 0 is allowed, as the bottom then only meets the top.
    const Case cases[] = {
        {"App.Bottom = 50", {100, 100, 700, 500}},   // above the top
        {"App.Top = 600", {100, 100, 700, 500}},     // below the bottom
        {"App.Left = 800", {100, 100, 700, 500}},    // right of the right edge
        {"App.Right_ = 90", {100, 100, 700, 500}},   // left of the left edge
        {"App.Width = -1", {100, 100, 700, 500}},    // negative
        {"App.Height = 0", {100, 100, 700, 100}},    // the top stays
        {"App.Bottom = 450", {100, 100, 700, 450}},  // the top stays
        {"App.Top = 150", {100, 150, 700, 450}},     // the bottom stays
        {"App.Left_ = 200", {200, 150, 700, 450}},   // the right stays
        {"App.Width = 300", {200, 150, 500, 450}},   // the left stays
        {"App.Right = 650", {200, 150, 650, 450}},   // the left stays
    };
    for (const Case& c : cases) {
        Set(c.statement);
        const RECT rect = MainRect();
        // RECT has no comparison of its own, so the edges are compared as tuples, which also print
        // all four values on a failure.
        EXPECT_EQ(std::tuple(rect.left, rect.top, rect.right, rect.bottom),
                  std::tuple(c.expected.left, c.expected.top, c.expected.right, c.expected.bottom))
            << c.statement;
    }

    Set("App.Maximize()");
    ASSERT_TRUE(::IsZoomed(Main()));
    // The maximised edge depends on the screen, so it is read here rather than written as a
    // number.
    const RECT zoomed = MainRect();
    Set("App.Left = " + std::to_string(zoomed.left));
    EXPECT_TRUE(::IsZoomed(Main())) << "the same value leaves it maximised";
    Set("App.Left = " + std::to_string(zoomed.left + 20));
    EXPECT_FALSE(::IsZoomed(Main())) << "another restores it first";
    EXPECT_EQ(MainRect().left, zoomed.left + 20);

    Set("App.Minimize()");
    EXPECT_TRUE(::IsIconic(Main()));
    Set("App.Restore()");
    EXPECT_FALSE(::IsIconic(Main()));
    Set("App.Visible = false");
    EXPECT_FALSE(::IsWindowVisible(Main()));
    EXPECT_EQ(Evaluate("App.Visible"), "0");
    // Activating also shows a window that was hidden, here by the assignment to Visible above.
    Set("App.Activate()");
    EXPECT_TRUE(::IsWindowVisible(Main()));
    EXPECT_EQ(Evaluate("App.WindowHandle"), std::to_string(HandleToLong(Main())));

    // An empty caption is ignored: the window keeps the text it was created with.
    Set("App.Caption = \"\"");
    EXPECT_EQ(m_main.GetWindowText(), "Main");
    Set("App.Caption = \"Plans\"");
    EXPECT_EQ(m_main.GetWindowText(), "Plans");
    EXPECT_EQ(Evaluate("App.Caption"), "Plans");
    // The caption renames the application as well as its window.
    EXPECT_EQ(GetGrovApp().GetAppName(), "Plans");
}

TEST_P(ApplicationScriptTest, UndoTakesBackTheCurrentDocumentsLastStep) {
    // Undo works on the current document, so without this call the shape added below would be out
    // of its reach.
    GetGrovApp().SetCurrentDocument(&document);
    EXPECT_EQ(Evaluate("App.UndoAvailable"), "0");
    EXPECT_EQ(Evaluate("App.Undo()"), "0");
    AddShapeAt(0);
    EXPECT_EQ(Evaluate("App.UndoAvailable"), "-1");
    // Undo answers whether it took a step back. The added shape is the only step, so the next call
    // finds nothing and answers 0.
    EXPECT_EQ(Evaluate("App.Undo()"), "-1");
    EXPECT_TRUE(ObjectsOf(chart, ObjectType::Shape).empty());
    EXPECT_EQ(Evaluate("App.Undo()"), "0");
    // With no current document the member answers 0 instead of failing the script.
    GetGrovApp().SetCurrentDocument(nullptr);
    EXPECT_EQ(Evaluate("App.UndoAvailable"), "0");
}

TEST_P(ApplicationScriptTest, ShuttingADiagramTypeDownAsksOnlyWhenItsDocumentsAreOpen) {
    AddBuiltInDiagramType();
    ScriptedUser user{Answer::No};
    // VBScript takes several arguments in parentheses only after Call; without it the line would
    // be a syntax error.
    Set(std::string(IsVBScript() ? "Call " : "") + "App.ChartTypeShutDown(\"Org Chart\", \"Organisation\")");
    EXPECT_TRUE(user.messages.empty()) << "no document is of that type";

    // The type's name is matched without regard to case, while the question repeats it in the
    // caller's spelling.
    Set(std::string(IsVBScript() ? "Call " : "") + "App.ChartTypeShutDown(\"basic DIAGRAM\", \"Basic\")");
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_EQ(user.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(user.messages[0].text, FormatResString(IDS_CLOSE_TYPE_DOCUMENTS, "basic DIAGRAM", "Basic", "Basic"));
    EXPECT_EQ(GetGrovApp().GetOpenDocuments().size(), 1u) << "declined, nothing closes";
}

TEST_P(ApplicationScriptTest, QuitClosesTheMainWindowOnceTheCallIsOver) {
    // Quit only leaves a request behind. The window goes when the deferred calls run, which the
    // test does by hand below.
    Set("App.Quit()");
    EXPECT_TRUE(::IsWindow(Main())) << "nothing closes under the script";
    GetGrovApp().RunDeferredCalls();
    EXPECT_FALSE(::IsWindow(Main()));
}

INSTANTIATE_TEST_SUITE_P(Engines, ApplicationScriptTest,
                         testing::Values(ScriptLanguage::VBScript, ScriptLanguage::JScript),
                         [](const testing::TestParamInfo<ScriptLanguage>& info) {
                             // This becomes part of the test's name, where gtest accepts only
                             // letters, digits and underscores.
                             return info.param == ScriptLanguage::VBScript ? "VBScript" : "JScript";
                         });

}  // namespace
}  // namespace ledgrove
