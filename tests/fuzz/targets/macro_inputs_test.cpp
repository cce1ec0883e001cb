// What the fuzzer's script and macro inputs reach once the person allowed them: the models through an event script,
// a module's procedures and fields, and the projects that a document stores; a project of another host is carried.
#include "fuzz/macro_inputs.h"

#include <gmock/gmock.h>

#include "automation/macros/macro_host.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/object_iterator.h"
#include "core/ports/port.h"
#include "fuzz/script_inputs.h"
#include "fuzz/targets.h"
#include "library/filters.h"
#include "platform/base/io/file.h"
#include "platform/base/io/storage.h"
#include "platform/graphics/attributes/attribute_set.h"
#include "support/sandbox.h"

namespace ledgrove::fuzz {
namespace {

using test::TempPath;
using testing::AnyOf;
using testing::HasSubstr;
using testing::Not;

/// An input that a run of the fuzzer kept: the corpus's failing handlers, damaged in two places, so that the click
/// calls Nothing.
constexpr std::string_view kCrashesTheEngine =
    "Sub ObjectN_OnMove(value, cancel)\r\n  Err.Raise 5\r\nEnd Sub\r\n"
    "Sub ObjectN_OnClick(cancel)\r\n  Set x = Nothing\r\n  x,Text = 1\r\nEnd Sub\r\n"
    "Sub ObjectN_OnDelete()\r\n  \xFF"
    "bjectN.Text = String(100000, \"x\")\r\nEnd Sub\r\n";

class MacroInputs : public testing::Test {
protected:
    MacroInputs() {
        WriteScriptCorpus(test::TempFolder());
        WriteMacroCorpus(test::TempFolder());
    }

    /// The text and the line colour of the document's first shape, read with no macro host: its fields show what they
    /// showed as it was saved.
    static std::pair<std::string, std::int32_t> FirstShape(const std::string& path) {
        CGrovDoc saved;
        EXPECT_TRUE(saved.OnOpenDocument(path));
        for (CDiagramObject& object : CObjectIterator{saved.GetChart(0), IteratorKind::AllLayers}) {
            if (object.GetText().find("First") != std::string::npos)
                return {object.GetText(), object.GetAttributeValue(Attribute::LineColor)};
        }
        ADD_FAILURE() << path << " has no first shape";
        return {};
    }

    Filters filters;
    ScopedPort<FilterPort> installed{filters};
};

TEST_F(MacroInputs, AnEventScriptReachesTheModel) {
    // The shape's click handler prefixes its text: the call goes through the model's type information.
    const std::string input = TempPath("handlers.vbs");
    ASSERT_EQ(RunScriptInput(input), 0);
    EXPECT_THAT(FirstShape(SavedCopyPath(input)).first, HasSubstr("Clicked First"));
}

TEST_F(MacroInputs, AModulesProceduresHearTheEventsAndItsExpressionsShowAsFields) {
    const std::string input = TempPath("handlers.bas");
    ASSERT_EQ(RunScriptInput(input), 0);
    const auto [text, lineColour] = FirstShape(SavedCopyPath(input));
    EXPECT_THAT(text, HasSubstr("42")) << "Twice(21), computed in the global module";
    EXPECT_EQ(lineColour, static_cast<std::int32_t>(RGB(200, 30, 30))) << "the chart's module heard the move";
}

TEST_F(MacroInputs, ADocumentsStoredProjectsRunOnceAllowedAndAnotherHostsIsCarriedUnchanged) {
    const std::string levels = TempPath("levels.project");
    EXPECT_THAT(FirstShape(levels).first, Not(HasSubstr("42"))) << "written where nobody allowed the code";
    ASSERT_EQ(RunScriptInput(levels), 0);
    const auto [text, lineColour] = FirstShape(SavedCopyPath(levels));
    EXPECT_THAT(text, HasSubstr("42")) << "the stored global module served the field";
    EXPECT_EQ(lineColour, static_cast<std::int32_t>(RGB(200, 30, 30))) << "the stored chart module heard the move";

    const std::string foreign = TempPath("foreign.project");
    ASSERT_EQ(RunScriptInput(foreign), 0);
    const ComPtr<IStorage> root = OpenMemoryStorage(ReadWholeFile(SavedCopyPath(foreign)));
    const ComPtr<IStorage> project = OpenSubStorage(*root, kDocumentProjectStorage);
    ASSERT_TRUE(project);
    EXPECT_EQ(AsText(ReadStream(*project, "PROJECT").value_or(Bytes{})), "ID=another host");
}

TEST_F(MacroInputs, InAProcessOfItsOwnASoundInputOfEachKindEndsCleanly) {
    for (const char* name : {"handlers.vbs", "objects.vbs", "handlers.js", "handlers.bas", "levels.project"})
        EXPECT_EQ(ExerciseScriptInChild(TempPath(name)), "") << name;
}

TEST_F(MacroInputs, AProcessPastItsDeadlineInALoopOfTheScriptsOwnIsEndedAndNoFault) {
    // Neither loop calls the models, whose failing calls would end it.
    for (const auto& [name, text] : {std::pair{"loop.vbs", "Dim i\r\nDo\r\n  i = i + 1\r\nLoop\r\n"},
                                     std::pair{"loop.js", "var i = 0;\r\nfor (;;) { i++; }\r\n"}}) {
        const std::string input = TempPath(name);
        CDiskFile{input, CDiskFile::Access::Create}.Write(AsBytes(text));
        const ULONGLONG started = ::GetTickCount64();
        EXPECT_EQ(ExerciseScriptInChild(input), "") << name;
        EXPECT_GE(::GetTickCount64() - started, kScriptProcessMilliseconds) << name << " ended before its deadline";
    }
}

TEST_F(MacroInputs, AProcessThatFailsIsTheInputsFault) {
    // A text that cannot be read ends the process as a crash does, and the bare host cannot read it either; on a busy
    // machine the backtrace may take the process past its deadline, outside the script engine, which fails the input
    // too.
    EXPECT_THAT(ExerciseScriptInChild(TempPath("missing.vbs")),
                testing::AnyOf(HasSubstr("ends its process"), HasSubstr("hangs outside the script engine")));
}

TEST_F(MacroInputs, ACrashThatABareHostOfTheEngineShowsTooIsTheEnginesOwnAndOneThatNeedsTheLibraryIsAFault) {
    // A damaged statement that calls Nothing, in a handler that the bare host calls as the click does: this system's
    // engine crashes by itself.
    const std::string engines = TempPath("engine.vbs");
    CDiskFile{engines, CDiskFile::Access::Create}.Write(AsBytes(kCrashesTheEngine));
    EXPECT_EQ(ExerciseScriptInChild(engines), kCrashesEngineByItself);

    // The same process crashes after the scripts of a sound text, which the bare host runs without a fault.
    const std::string sound = TempPath("failing.vbs");
    EXPECT_EQ(ExerciseScriptInChild(sound), "");
    ASSERT_TRUE(::SetEnvironmentVariableA(kCrashAfterScriptsVariable, "1"));
    const std::string fault = ExerciseScriptInChild(sound);
    ::SetEnvironmentVariableA(kCrashAfterScriptsVariable, nullptr);
    EXPECT_THAT(fault, AnyOf(HasSubstr("ends its process"), HasSubstr("hangs outside the script engine")));
}

TEST_F(MacroInputs, TheModulesThatEndRunCleanly) {
    // The loops of "runaway" call the models until the child is ended at its deadline; these end by themselves, their
    // failures the code's own and told to nobody.
    for (const char* name : {"drawing.bas", "document.bas", "failing.bas"})
        EXPECT_EQ(RunScriptInput(TempPath(name)), 0) << name;
}

}  // namespace
}  // namespace ledgrove::fuzz
