// The system's script host as an outside program: a script creates the application by its name, opens a sample,
// draws three shapes and a line, saves the chart under a new name and tells how many shapes it has.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "automation/dispatch/registration.h"
#include "automation/outside/cscript_run.h"
#include "core/data/simulation/runplan_data.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/scripts/event_script.h"
#include "platform/base/com/com_ptr.h"
#include "samples/charts/sample_charts.h"
#include "support/core/chart_test.h"
#include "support/program_run.h"
#include "support/sandbox.h"

namespace ledgrove {
namespace {

/// The scripts' function that tells a chart's shapes, walking them as its objects hand them out.
const std::string kShapeCount = R"(
Function ShapeCount(chart)
    Set objects = chart.Objects
    count = 0
    Set shape = objects.FirstItemFromShapes()
    Do While Not shape Is Nothing
        If Not shape.Valid Then Exit Do
        count = count + 1
        Set shape = objects.ItemFromShapes()
    Loop
    ShapeCount = count
End Function
)";

const std::string kScript = R"(Set app = CreateObject("TAMGrov.Application")
Set chart = app.Open("%FOLDER%org-chart.gro")
If Not chart.Valid Then
    WScript.Echo "not opened"
    WScript.Quit 2
End If
WScript.Echo "before " & ShapeCount(chart)
Set shape1 = chart.DrawShape()
Set shape2 = chart.DrawShape()
Set shape3 = chart.DrawShape()
Set connector = chart.DrawLine(shape1, shape2)
If Not (shape1.Valid And shape2.Valid And shape3.Valid And connector.Valid) Then
    WScript.Echo "not drawn"
    WScript.Quit 3
End If
If Not chart.Save("%FOLDER%org-chart copy.gro") Then
    WScript.Echo "not saved"
    WScript.Quit 4
End If
WScript.Echo "after " & ShapeCount(chart)
' Letting go of the objects lets an editor that COM started for the script end.
Set connector = Nothing
Set shape1 = Nothing
Set shape2 = Nothing
Set shape3 = Nothing
Set chart = Nothing
Set app = Nothing
WScript.Quit 0
)" + kShapeCount;

/// Opens the document whose script draws a shape as it opens, and tells its shapes.
const std::string kOpeningScript = R"(Set app = CreateObject("TAMGrov.Application")
Set chart = app.Open("%FOLDER%scripted.gro")
If Not chart.Valid Then
    WScript.Echo "not opened"
    WScript.Quit 2
End If
WScript.Echo "shapes " & ShapeCount(chart)
Set chart = Nothing
Set app = Nothing
WScript.Quit 0
)" + kShapeCount;

/// A number that follows the word in the text; -1 when there is none.
int NumberAfter(const std::string& text, const std::string& word) {
    const std::size_t at = text.find(word + " ");
    return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + word.size() + 1);
}

/// cscript runs the script, written to the test's folder; answers its exit code.
DWORD RunCscript(const std::string& script, std::string& output, const std::string& text = kScript) {
    const std::string folder = test::TempFolder();
    std::string body = text;
    for (std::size_t at; (at = body.find("%FOLDER%")) != std::string::npos;)
        body.replace(at, 8, folder);
    std::ofstream{folder + script} << body;
    return test::RunCscript(folder + script, {}, output);
}

class Cscript : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(test::TestProgramRun("/RegServer", "ledgrove-edit.exe").WaitForExitCode(), 0u);
        CGrovDoc sample;
        sample.OnNewDocument();
        samples::BuildOrgChart(sample);
        ASSERT_TRUE(sample.OnSaveDocument(test::TempFolder() + "org-chart.gro", SaveName::Keep));
    }
    void TearDown() override {
        EXPECT_EQ(test::TestProgramRun("/UnregServer", "ledgrove-edit.exe").WaitForExitCode(), 0u);
    }

    void ExpectDrawnAndSaved(const std::string& output) {
        const int before = NumberAfter(output, "before");
        EXPECT_GT(before, 0) << output;
        EXPECT_EQ(NumberAfter(output, "after"), before + 3) << output;
        EXPECT_TRUE(std::ifstream{test::TempFolder() + "org-chart copy.gro"}.good());
    }
};

TEST_F(Cscript, AScriptStartsTheEditorDrawsInASampleAndSavesItUnderANewName) {
    std::string output;
    EXPECT_EQ(RunCscript("draw.vbs", output), 0u) << output;
    ExpectDrawnAndSaved(output);
    // The editor that COM started ends once the script has let go: nothing serves the class any more (out of the
    // registry, so that asking starts none).
    ASSERT_EQ(test::TestProgramRun("/UnregServer", "ledgrove-edit.exe").WaitForExitCode(), 0u);
    bool ended = false;
    for (int attempt = 0; attempt < 300 && !ended; ++attempt) {
        ComPtr<IClassFactory> factory;
        ended = FAILED(::CoGetClassObject(GetAutoAppClassId(), CLSCTX_LOCAL_SERVER, nullptr, IID_IClassFactory,
                                          factory.PutVoid()));
        if (!ended)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(ended);
}

TEST_F(Cscript, ADocumentThatAScriptOpensAsksNobodyAndRunsNoneOfItsCode) {
    // The org chart, whose document script draws one more shape as the document opens.
    CGrovDoc scripted;
    scripted.OnNewDocument();
    samples::BuildOrgChart(scripted);
    const std::size_t shapes = ObjectsOf(scripted.GetChart(0), ObjectType::Shape).size();
    const CEventScriptRef script = NewDocumentEventScript(scripted);
    CLSID engine{};
    ASSERT_EQ(::CLSIDFromProgID(L"VBScript", &engine), S_OK);
    script->GetItem().SetId(1);
    script->GetItem().Set(engine, "Sub Chart1_OnOpen()\r\n  Chart1.DrawShape\r\nEnd Sub\r\n", std::nullopt);
    scripted.GetSimulationData().SetEventScripts(script);
    ASSERT_TRUE(scripted.OnSaveDocument(test::TempFolder() + "scripted.gro", SaveName::Keep));
    // The editor that COM starts has nobody to ask: a question would hold the script's call until it ends.
    std::string output;
    EXPECT_EQ(RunCscript("open.vbs", output, kOpeningScript), 0u) << output;
    EXPECT_EQ(NumberAfter(output, "shapes"), static_cast<int>(shapes)) << output;
}

TEST_F(Cscript, AScriptReachesTheEditorThatRunsAndLeavesItRunning) {
    // Until the person's editor serves the class, nothing may start another.
    ASSERT_EQ(test::TestProgramRun("/UnregServer", "ledgrove-edit.exe").WaitForExitCode(), 0u);
    const test::EditorRun person{""};
    ASSERT_TRUE(test::WaitUntilClassServed(GetAutoAppClassId()));
    ASSERT_EQ(test::TestProgramRun("/RegServer", "ledgrove-edit.exe").WaitForExitCode(), 0u);
    std::string output;
    EXPECT_EQ(RunCscript("draw.vbs", output), 0u) << output;
    ExpectDrawnAndSaved(output);
    EXPECT_FALSE(person.HasEnded()) << "the person's editor goes on";
    // The person closes it; the copy is saved.
    struct Search {
        const test::EditorRun& run;
        HWND found = nullptr;
    } search{person};
    ::EnumWindows(
        [](HWND window, LPARAM data) {
            auto& wanted = *reinterpret_cast<Search*>(data);
            if (wanted.run.Owns(window) && ::IsWindowVisible(window) && !::GetWindow(window, GW_OWNER))
                wanted.found = window;
            return wanted.found ? FALSE : TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    ASSERT_NE(search.found, nullptr);
    ::PostMessageA(search.found, WM_CLOSE, 0, 0);
    EXPECT_EQ(person.WaitForExitCode(30'000), 0u);
}

}  // namespace
}  // namespace ledgrove
