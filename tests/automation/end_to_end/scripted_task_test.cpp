// A person's scripted task with the editor's own program, started as a person starts it on a document and worked
// through the display's pointer and keys: the question before a document's code runs, the event scripts of both
// languages and a macro module at work once it is allowed and nothing of them once it is refused, an event procedure
// added through the macro editor's event picker, and a script that does not parse and one that runs past its time,
// each reported while the editor goes on. Judged by what the editor shows and by what it saves; screenshots of each
// step go to the build folder.
#include <gtest/gtest.h>

#include "editor_at_hand.h"
#include "scripted_documents.h"
#include "support/program_run.h"
#include "support/windows.h"
#include "ui/endtoend/person.h"

#include "resources/macros_ids.h"
#include "resources/scripts_ids.h"

namespace ledgrove {
namespace {

using test::EditorOnDocument;
using test::FindColourOnScreen;

const test::StayOnDefaultDesktop kRealPointer;

/// A drag down by this many pixels keeps each shape in its lane.
constexpr Point kDown{0, 40};

std::string Quoted(const std::string& path) {
    return "\"" + path + "\"";
}

class ScriptedTask : public testing::Test {
protected:
    /// The editor's view once it shows the document and its shape of the colour.
    static HWND ViewShowing(HWND frame, COLORREF colour) {
        const HWND view = frame ? test::FindDiagramView(frame) : nullptr;
        EXPECT_TRUE(view) << "no diagram view";
        if (view) {
            EXPECT_TRUE(test::WaitUntil([&] { return FindColourOnScreen(view, colour).has_value(); }));
        }
        return view;
    }
    /// The document's frame and its view, once the consent question was answered (pictured as `picture`) and the view
    /// shows the shape of the colour.
    struct Opened {
        HWND frame = nullptr;
        HWND view = nullptr;
    };
    static Opened OpenAnswering(const test::ProgramRun& run, int button, const std::string& picture,
                                const std::string& document, COLORREF colour) {
        test::AnswerConsent(run, button, picture);
        Opened opened{.frame = run.WaitForDocument(document)};
        opened.view = ViewShowing(opened.frame, colour);
        return opened;
    }
    /// Drags the shape of the colour down, and waits until it shows there.
    static void DragDownAndSee(HWND view, COLORREF colour) {
        const std::optional<Point> from = FindColourOnScreen(view, colour);
        ASSERT_TRUE(from);
        ASSERT_TRUE(test::DragColour(view, colour, kDown));
        EXPECT_TRUE(test::WaitUntilColourMoved(view, colour, *from, kDown)) << "the shape did not move";
    }

    /// The editor's keys as on a machine where it never ran; the test's own settings go into them.
    test::FreshEditorKeys fresh;
};

TEST_F(ScriptedTask, AllowedScriptsAndMacrosRunOnTheirEventsAndRefusedOnesLetEveryEditProceedAndStayAsSaved) {
    const std::string path = test::WriteScriptedOrderProcess("orders.gro");
    const std::map<std::string, test::ShapeSeen> written = test::ReadShapes(path);
    const test::StoredCode code = test::ReadStoredCode(path);
    ASSERT_EQ(code.objectScripts.size(), 2u);
    ASSERT_FALSE(code.documentScript.empty());
    ASSERT_FALSE(code.projectStreams.empty());

    {
        const EditorOnDocument run{Quoted(path)};
        const std::string asked = test::AnswerConsent(run, IDYES, "consent_question");
        EXPECT_TRUE(asked.starts_with("This document contains code")) << "macros are among it: " << asked;
        for (const char* holding : {"scripts of 2 shapes and connectors", "a script of the document", "macro module"})
            EXPECT_NE(asked.find(holding), std::string::npos) << holding << " in: " << asked;
        const HWND frame = run.WaitForDocument("orders.gro");
        ASSERT_TRUE(frame);
        const HWND view = ViewShowing(frame, test::kWrittenNoteFill);
        ASSERT_TRUE(view);
        test::Shot(frame, "allowed_opened");

        // Both pinned shapes are dragged and stay; the entry moves, and its handler and the macro mark it. The
        // entry's move comes after theirs, so once it shows, the editor has taken the two drags before it.
        const Point credit = *FindColourOnScreen(view, test::kJScriptPinFill);
        const Point placed = *FindColourOnScreen(view, test::kVbScriptPinFill);
        ASSERT_TRUE(test::DragColour(view, test::kJScriptPinFill, kDown));
        ASSERT_TRUE(test::DragColour(view, test::kVbScriptPinFill, kDown));
        DragDownAndSee(view, test::kWrittenNoteFill);
        EXPECT_EQ(FindColourOnScreen(view, test::kJScriptPinFill), credit);
        EXPECT_EQ(FindColourOnScreen(view, test::kVbScriptPinFill), placed);
        EXPECT_EQ(test::DescribeShownDialog(run), "") << "no handler failed";
        test::Shot(frame, "allowed_moved");
        ASSERT_TRUE(test::SaveWithKeys(frame, path));
        ASSERT_TRUE(test::CloseWithKeys(run, frame));
    }
    const std::map<std::string, test::ShapeSeen> allowed = test::ReadShapes(path);
    EXPECT_NE(allowed.at("Enter order").bounds, written.at("Enter order").bounds);
    EXPECT_EQ(allowed.at("Enter order").note, test::kWrittenNote) << "the VBScript handler of the moved shape ran";
    EXPECT_EQ(allowed.at("Enter order").border, test::kMacroBorder) << "the chart module's macro ran";
    EXPECT_EQ(allowed.at("Check credit").bounds, written.at("Check credit").bounds) << "the JScript handler refused";
    EXPECT_EQ(allowed.at("Order placed").bounds, written.at("Order placed").bounds) << "the VBScript handler refused";
    for (const char* pinned : {"Check credit", "Order placed"})
        EXPECT_NE(allowed.at(pinned).border, test::kMacroBorder) << pinned << ": a refused move has no macro after it";
    const test::StoredCode opened = test::ReadStoredCode(path);
    EXPECT_EQ(opened.scriptTexts, code.scriptTexts);
    EXPECT_EQ(opened.projectStreams, code.projectStreams) << "the macro project that ran is saved byte for byte";

    // Opened again and refused: every drag moves its shape, nothing marks it, and the code is saved as it was read.
    {
        const EditorOnDocument run{Quoted(path)};
        const auto [frame, view] = OpenAnswering(run, IDNO, "consent_refused", "orders.gro", test::kJScriptPinFill);
        ASSERT_TRUE(view);
        DragDownAndSee(view, test::kJScriptPinFill);
        DragDownAndSee(view, test::kVbScriptPinFill);
        EXPECT_EQ(test::DescribeShownDialog(run), "");
        test::Shot(frame, "refused_moved");
        ASSERT_TRUE(test::SaveWithKeys(frame, path))
            << (run.HasEnded() ? "the editor ended: " + test::ProgramRun::Output("errors.txt")
                               : test::DescribeShownDialog(run));
        ASSERT_TRUE(test::CloseWithKeys(run, frame));
    }
    const std::map<std::string, test::ShapeSeen> refused = test::ReadShapes(path);
    EXPECT_NE(refused.at("Check credit").bounds, allowed.at("Check credit").bounds);
    EXPECT_NE(refused.at("Order placed").bounds, allowed.at("Order placed").bounds);
    for (const char* moved : {"Check credit", "Order placed"})
        EXPECT_NE(refused.at(moved).border, test::kMacroBorder) << moved << ": no macro ran";
    EXPECT_EQ(test::ReadStoredCode(path), opened) << "the scripts and the project are saved byte for byte";
}

TEST_F(ScriptedTask, AProcedureThatTheEventPickerAddsRunsOnItsEventAndIsThereAfterASaveAndAReopening) {
    const std::string path = test::WriteScriptedOrderProcess("picker.gro");
    const std::string module = "DocumentProject: " + test::ChartModuleName(path);
    const std::map<std::string, test::ShapeSeen> written = test::ReadShapes(path);
    constexpr char kBody[] = "If AnyShape.Shape.Text = \"Ship goods\" Then Cancel = True";
    {
        const EditorOnDocument run{Quoted(path)};
        const auto [frame, view] = OpenAnswering(run, IDYES, "picker_consent", "picker.gro", test::kPlainFill);
        ASSERT_TRUE(view);

        // Tools, Visual Basic Editor; the chart's module, then AnyShape and its OnMove in the event picker.
        const HWND editor = test::OpenMacroEditorFromMenu(run, frame);
        ASSERT_TRUE(editor) << "no macro editor from the Tools menu";
        ASSERT_TRUE(test::ChooseRowWithKeys(::GetDlgItem(editor, IDC_MACRO_MODULES), module, false)) << module;
        ASSERT_TRUE(test::ChooseRowWithKeys(::GetDlgItem(editor, IDC_MACRO_OBJECT), "AnyShape", true));
        ASSERT_TRUE(test::ChooseRowWithPointer(::GetDlgItem(editor, IDC_MACRO_PROCEDURE), "OnMove"));
        const HWND text = ::GetDlgItem(editor, IDC_MACRO_TEXT);
        ASSERT_TRUE(test::WaitUntil(
            [&] { return test::WholeText(text).find("Sub AnyShape_OnMove(Cancel)") != std::string::npos; }));
        // The caret waits on the procedure's empty line.
        test::TypeCharacters(kBody);
        ASSERT_TRUE(test::WaitUntil([&] { return test::WholeText(text).find(kBody) != std::string::npos; }));
        test::ClickControl(editor, IDC_MACRO_CHECK);
        EXPECT_TRUE(test::WaitUntil(
            [&] { return test::WholeText(::GetDlgItem(editor, IDC_MACRO_STATUS)) == "The module's text is valid."; }));
        test::Shot(editor, "picker_procedure_written");

        // Dragged larger by its corner, the editor gives the room to the text and keeps its buttons in the corner.
        RECT window{};
        RECT textBefore{};
        RECT okBefore{};
        ::GetWindowRect(editor, &window);
        ::GetWindowRect(text, &textBefore);
        ::GetWindowRect(::GetDlgItem(editor, IDOK), &okBefore);
        constexpr Point kLarger{120, 80};
        const Point corner{window.right - 3, window.bottom - 3};
        // Where the system sizes a window as the pointer goes, the drag ends once the window is at the last place.
        BOOL sizedAlong = FALSE;
        ::SystemParametersInfoA(SPI_GETDRAGFULLWINDOWS, 0, &sizedAlong, 0);
        EXPECT_TRUE(test::DragAlongUntil(corner, corner + kLarger, [&] {
            RECT now{};
            ::GetWindowRect(editor, &now);
            return !sizedAlong || (now.right - window.right == kLarger.x && now.bottom - window.bottom == kLarger.y);
        })) << "the pointer did not rest at its last place";
        // The editor moves its controls one after another: the last of them, the buttons, are waited for too.
        RECT textAfter{};
        RECT okAfter{};
        EXPECT_TRUE(test::WaitUntil([&] {
            ::GetWindowRect(text, &textAfter);
            ::GetWindowRect(::GetDlgItem(editor, IDOK), &okAfter);
            return okAfter.left - okBefore.left == kLarger.x && okAfter.top - okBefore.top == kLarger.y;
        })) << "the buttons did not keep to the corner";
        EXPECT_EQ(textAfter.right - textAfter.left, textBefore.right - textBefore.left + kLarger.x);
        EXPECT_EQ(textAfter.bottom - textAfter.top, textBefore.bottom - textBefore.top + kLarger.y);
        test::Shot(editor, "picker_editor_larger");
        test::ClickControl(editor, IDOK);
        ASSERT_TRUE(test::WaitUntil([&] { return !::IsWindow(editor); }));

        // The new procedure refuses the plain shape's move; the entry still moves, after it.
        const Point plain = *FindColourOnScreen(view, test::kPlainFill);
        ASSERT_TRUE(test::DragColour(view, test::kPlainFill, kDown));
        DragDownAndSee(view, test::kWrittenNoteFill);
        EXPECT_EQ(FindColourOnScreen(view, test::kPlainFill), plain) << "the new procedure refused the move";
        EXPECT_EQ(test::DescribeShownDialog(run), "") << "the new procedure ran without failing";
        test::Shot(frame, "picker_procedure_ran");
        ASSERT_TRUE(test::SaveWithKeys(frame, path));
        ASSERT_TRUE(test::CloseWithKeys(run, frame)) << test::DescribeShownDialog(run);
    }
    EXPECT_EQ(test::ReadShapes(path).at("Ship goods").bounds, written.at("Ship goods").bounds);
    const std::optional<std::string> saved = test::ReadModuleText(path, module.substr(module.find(' ') + 1));
    ASSERT_TRUE(saved);
    EXPECT_NE(saved->find("Sub AnyShape_OnMove(Cancel)"), std::string::npos) << *saved;
    EXPECT_NE(saved->find(kBody), std::string::npos) << *saved;

    // Reopened, the macro editor shows the procedure in the chart's module.
    const EditorOnDocument run{Quoted(path)};
    test::AnswerConsent(run, IDYES, "picker_reopened_consent");
    const HWND frame = run.WaitForDocument("picker.gro");
    ASSERT_TRUE(frame);
    const HWND editor = test::OpenMacroEditorFromMenu(run, frame);
    ASSERT_TRUE(editor);
    ASSERT_TRUE(test::ChooseRowWithKeys(::GetDlgItem(editor, IDC_MACRO_MODULES), module, false));
    EXPECT_TRUE(test::WaitUntil(
        [&] { return test::WholeText(::GetDlgItem(editor, IDC_MACRO_TEXT)).find(kBody) != std::string::npos; }));
    test::Shot(editor, "picker_reopened");
    test::ClickControl(editor, IDCANCEL);
    ASSERT_TRUE(test::WaitUntil([&] { return !::IsWindow(editor); }));
    EXPECT_TRUE(test::CloseWithKeys(run, frame)) << test::DescribeShownDialog(run);
}

TEST_F(ScriptedTask, AScriptThatDoesNotParseAndOneThatRunsPastItsTimeAreReportedAndTheEditorGoesOn) {
    test::WriteEditorSetting("ScriptTimeLimit", 500);
    const std::string path = test::WriteUnrulyScripts("unruly.gro");
    const std::map<std::string, test::ShapeSeen> written = test::ReadShapes(path);
    const EditorOnDocument run{Quoted(path)};
    const auto [frame, view] = OpenAnswering(run, IDYES, "unruly_consent", "unruly.gro", test::kWrittenNoteFill);
    ASSERT_TRUE(view);

    // The broken script: the move goes on, and the error is told once, with its line.
    DragDownAndSee(view, test::kWrittenNoteFill);
    HWND report = test::WaitForEditorDialog(run, "Script Error");
    ASSERT_TRUE(report) << "the syntax error is not reported";
    const std::string syntax = test::WholeText(::GetDlgItem(report, IDC_SCRIPT_ERROR_TEXT));
    EXPECT_TRUE(syntax.starts_with("Script error in line 2:")) << syntax;
    EXPECT_NE(syntax.find("If Then"), std::string::npos) << syntax;
    test::Shot(report, "syntax_error");
    test::ClickControl(report, IDCANCEL);
    ASSERT_TRUE(test::WaitUntil([&] { return !::IsWindow(report); }));

    // The runaway loop: the time limit ends it, the person is told which script and which event.
    const DWORD start = ::GetTickCount();
    ASSERT_TRUE(test::DragColour(view, test::kJScriptPinFill, kDown));
    report = test::WaitForEditorDialog(run, "Script Error");
    ASSERT_TRUE(report) << "the runaway script is not reported";
    EXPECT_LT(::GetTickCount() - start, 20'000u);
    const std::string timedOut = test::WholeText(::GetDlgItem(report, IDC_SCRIPT_ERROR_TEXT));
    const std::string told = "The script of Object" + std::to_string(written.at("Runaway").id) +
                             " ran past its time limit of 0.5 seconds in OnMove and was stopped.";
    EXPECT_NE(timedOut.find(told), std::string::npos) << timedOut;
    test::Shot(report, "time_limit");
    test::ClickControl(report, IDCANCEL);
    ASSERT_TRUE(test::WaitUntil([&] { return !::IsWindow(report); }));

    // The editor answers the next gesture, and nothing more is reported.
    DragDownAndSee(view, test::kVbScriptPinFill);
    EXPECT_EQ(test::DescribeShownDialog(run), "") << "nothing more is reported";
    test::Shot(frame, "unruly_goes_on");
    ASSERT_TRUE(test::SaveWithKeys(frame, path));
    EXPECT_TRUE(test::CloseWithKeys(run, frame));
    const std::map<std::string, test::ShapeSeen> saved = test::ReadShapes(path);
    EXPECT_NE(saved.at("Broken").bounds, written.at("Broken").bounds) << "a failing handler lets the move go on";
    EXPECT_NE(saved.at("Plain").bounds, written.at("Plain").bounds);
}

}  // namespace
}  // namespace ledgrove
