// The fixture of the scripts that drive the editor through the dispatch model.
#include "editor_script.h"

#include "core/model/chart/chart.h"
#include "support/core/chart_test.h"
#include "support/sandbox.h"

namespace ledgrove::test {

// Starts a whole editor, gives the script engine the application object as "App", and closes the
// frame again with its changes discarded. Statements and expressions go through the host, and the
// message queue is pumped after each, so the windows have reacted before a test looks at them. A
// failed expression comes back as text starting with "failed: ", a failed statement as a failed
// expectation.
EditorScriptTest::EditorScriptTest() {
    EXPECT_TRUE(editor.Start(SW_SHOWNORMAL, {}));
    PumpMessages();
    host.AddObject("App", GetApplicationDispatch().Get());
    // JScript knows only the lower-case literals; these variables let one text such as X = True
    // run in both engines.
    if (!IsVBScript()) {
        EXPECT_TRUE(host.Run("var True = true, False = false;\n")) << host.DescribeError();
    }
}

EditorScriptTest::~EditorScriptTest() {
    CloseDiscardingChanges(Frame().GetSafeHwnd());
}

std::string EditorScriptTest::Evaluate(const std::string& expression) {
    const std::optional<Variant> value = host.Evaluate(expression);
    PumpMessages();
    return value ? value->ToText() : "failed: " + host.DescribeError();
}

void EditorScriptTest::Run(const std::string& statement) {
    EXPECT_TRUE(host.Run(IsVBScript() ? statement + "\n" : statement + ";\n"))
        << statement << ": " << host.DescribeError();
    PumpMessages();
}

std::string EditorScriptTest::CallWithText(const std::string& procedure, const std::string& argument) {
    const std::optional<Variant> value = host.CallWith(procedure, Variant::FromText(argument));
    PumpMessages();
    return value ? value->ToText() : "failed: " + host.DescribeError();
}

CGrovView* EditorScriptTest::ActiveView() {
    CMDIChildWnd* child = Frame().MDIGetActive();
    return child ? dynamic_cast<CGrovView*>(child->GetActiveView()) : nullptr;
}

std::string EditorScriptTest::WriteDocument(const std::string& name, int shapes) {
    CGrovDoc written;
    EXPECT_TRUE(written.OnNewDocument());
    CChart& chart = written.AddChart("Page");
    // Shapes are 1440 wide and start 2000 apart, so they never touch: shape 1 spans 2000 to 3440.
    for (int shape = 0; shape < shapes; ++shape)
        AddShape(chart, {shape * 2000, 0, shape * 2000 + 1440, 720});
    const std::string path = TempPath(name);
    EXPECT_TRUE(written.OnSaveDocument(path));
    return path;
}

}  // namespace ledgrove::test
