// The macro editor through its real controls: it lists the document's modules, writes an event procedure that the
// event picker chose, checks the text through the engine and gives the module its text on OK only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "macro_fixture.h"

#include "automation/objectmodel/om_diagram_object.h"
#include "automation/objectmodel/om_layer.h"
#include "automation/objectmodel/om_shape.h"
#include "automation/scripting/script_editing.h"
#include "core/diagramtypes/shapeclasses/shape_class.h"
#include "core/model/embedded/container_item.h"
#include "core/model/embedded/ole_object.h"
#include "core/model/events/events.h"
#include "core/model/selection/selection.h"
#include "core/ports/view_port.h"
#include "platform/base/com/variant.h"
#include "platform/base/io/storage.h"
#include "platform/base/scope.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "platform/framework/application.h"
#include "platform/graphics/drawing/gdi.h"
#include "support/core/recording_ports.h"
#include "support/dialog_driver.h"
#include "support/sandbox.h"
#include "support/windows.h"
#include "ui/dialogs/macros/code_assistant_dialog.h"
#include "ui/dialogs/macros/macro_editor_dialog.h"
#include "ui/dialogs/macros/vb_properties_dialog.h"
#include "ui/dialogs/scripts/script_dialogs.h"

#include "resources/shell_ids.h"

namespace ledgrove {
namespace {

using test::DialogAtHand;
using test::DialogDriver;

// Drives the macro editor and its sibling dialogs through real Win32 controls. A test queues a
// handler in the driver for a dialog id, then calls the function that shows the dialog; the
// handler runs while the dialog is open, presses its buttons and checks its controls. It has to
// end with a press that closes the dialog, or the showing call would not come back. Afterwards the
// test asks the driver whether the awaited dialogs came, and compares the document, chart and host
// from the base fixture with what the dialog should have left there.
class MacroEditorTest : public MacroTest {
protected:
    // The dialogs need a main window to belong to, so a plain "Static" window is made and given to
    // the application object before a test opens anything.
    MacroEditorTest() {
        test::UseOwnDesktop();
        main.CreateEx(0, "Static", "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 700, 500}, nullptr, 0);
        CWinApp::Get()->SetMainWnd(&main);
    }
    // Members are destroyed after this body has run, so the application forgets the window while
    // it still exists and keeps no pointer to it for the next test.
    ~MacroEditorTest() override { CWinApp::Get()->SetMainWnd(nullptr); }

    // Reads a list box or a combo box row by row, top to bottom. The flag must fit the control,
    // because the two kinds answer different messages. An empty list gives an empty vector, and so
    // does an error count of -1, since the loop then never starts.
    static std::vector<std::string> Rows(const DialogAtHand& dialog, int id, bool combo) {
        std::vector<std::string> rows;
        HWND control = dialog.GetItem(id);
        const auto count = ::SendMessageA(control, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
        for (int row = 0; row < count; ++row) {
            // Cleared anew for each row, so a message that fails gives an empty string and not the
            // text of the row before.
            char text[256]{};
            ::SendMessageA(control, combo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(row),
                           reinterpret_cast<LPARAM>(text));
            rows.emplace_back(text);
        }
        return rows;
    }

    CWnd main;
    // Holds the handlers of the dialogs that a test awaits. The handlers mostly capture the test's
    // locals by reference, which works because the dialogs open and close before the test body
    // returns.
    DialogDriver driver;
};

// Walks one edit from the pickers to the running procedure: written by a choice, broken and
// checked, mended and checked, carried over a change of module, saved by OK and then run by a real
// move query.
TEST_F(MacroEditorTest, TheEventPickerWritesAProcedureThatRunsOnceTheEditorsOkSavesIt) {
    CShape& shape = AddShapeAt(0);
    const std::string module = host.GetChartModule(chart);
    driver.Expect(IDD_MACRO_EDITOR, [&](DialogAtHand& dialog) {
        const std::vector<std::string> modules = Rows(dialog, IDC_MACRO_MODULES, false);
        // A fatal check inside a handler leaves only the handler, not the test, so the code after
        // the dialog still runs. The two rows are the document's own module and the chart's.
        ASSERT_EQ(modules.size(), 2u);
        EXPECT_EQ(modules[0], "DocumentProject: ThisDocument");
        EXPECT_GE(::SendMessageA(dialog.GetItem(IDC_MACRO_MODULES), LB_GETITEMHEIGHT, 0, 0), 16)
            << "a row has room for the icon of its object";
        // The order of the three choices matters: the module decides which objects are offered,
        // the object decides which events are offered, and only the choice of an event writes
        // text.
        dialog.SelectString(IDC_MACRO_MODULES, "DocumentProject: " + module);
        dialog.SelectString(IDC_MACRO_OBJECT, "AnyShape");
        dialog.SelectString(IDC_MACRO_PROCEDURE, "OnMove");
        // The box holds Windows line ends, and the new procedure has an indented empty line of
        // four spaces between its two ends.
        EXPECT_EQ(dialog.GetItemText(IDC_MACRO_TEXT), "Sub AnyShape_OnMove(Cancel)\r\n    \r\nEnd Sub\r\n");
        // Choosing it again finds the procedure instead of writing a second one.
        dialog.SelectString(IDC_MACRO_PROCEDURE, "OnMove");
        EXPECT_EQ(dialog.GetItemText(IDC_MACRO_TEXT), "Sub AnyShape_OnMove(Cancel)\r\n    \r\nEnd Sub\r\n");

        // The bracket opened on the second line is never closed, so the engine refuses the text
        // and the status has a known line to name.
        dialog.SetText(IDC_MACRO_TEXT, "Sub AnyShape_OnMove(Cancel)\r\n    Cancel = (\r\nEnd Sub\r\n");
        dialog.Press(IDC_MACRO_CHECK);
        // Told in words where and what: no result code, and the line not again (it is selected in the text).
        const std::string status = dialog.GetItemText(IDC_MACRO_STATUS);
        EXPECT_TRUE(status.starts_with("Line 2, column ")) << status;
        EXPECT_EQ(status.find("0x"), std::string::npos) << status;
        EXPECT_EQ(status.find("Cancel = ("), std::string::npos) << status;
        EXPECT_EQ(status.find("line 2"), std::string::npos) << status;
        dialog.SetText(IDC_MACRO_TEXT, "Sub AnyShape_OnMove(Cancel)\r\n    Cancel = True\r\nEnd Sub\r\n");
        dialog.Press(IDC_MACRO_CHECK);
        // The same button on a mended text has to replace the earlier error, not leave it
        // standing.
        EXPECT_EQ(dialog.GetItemText(IDC_MACRO_STATUS), "The module's text is valid.");
        // Another module and back: the edit is kept until OK.
        dialog.Select(IDC_MACRO_MODULES, 0);
        // The first object row shows that the pickers now follow the document's module, so the way
        // back to the chart's module below is a real change.
        EXPECT_EQ(Rows(dialog, IDC_MACRO_OBJECT, true).front(), "ThisDocument");
        dialog.SelectString(IDC_MACRO_MODULES, "DocumentProject: " + module);
        EXPECT_EQ(dialog.GetItemText(IDC_MACRO_TEXT),
                  "Sub AnyShape_OnMove(Cancel)\r\n    Cancel = True\r\nEnd Sub\r\n");
        // A true answer means that the move may go on. The text in the box would cancel it, so
        // true proves that the query still runs the module as stored, without the edit.
        EXPECT_TRUE(QueryObjectEvent(shape, ObjectEvent::OnMove)) << "nothing is saved before OK";
        dialog.Press(IDOK);
    });
    // The result is true when the editor ends with OK; the tests that press Cancel expect false
    // from the same call.
    EXPECT_TRUE(ShowMacroEditor(document));
    // Without this check a dialog that never opened would leave its handler unrun, and every
    // expectation in it would pass unseen.
    EXPECT_TRUE(driver.AllAnswered());
    // The stored module has bare line feeds where the edit box had a carriage return and a line
    // feed, so the text is converted on its way out of the dialog.
    EXPECT_EQ(host.GetDocumentProject(document)->FindModule(module)->text,
              "Sub AnyShape_OnMove(Cancel)\n    Cancel = True\nEnd Sub\n");
    EXPECT_FALSE(QueryObjectEvent(shape, ObjectEvent::OnMove)) << "the saved procedure cancels the move";
}

// Follows a run-time error from the event to the question and on to the editor, first with the
// answer Yes, then with No, and last with errors that name no place to open.
TEST_F(MacroEditorTest, AProcedureThatFailsIsToldByItsModuleAndLineWhichTheEditorOpensAtWhenThePersonAsks) {
    CShape& shape = AddShapeAt(0);
    const std::string module = host.GetChartModule(chart);
    Write(Project(), module, "Sub AnyShape_OnMove(Cancel)\n    x = 1\n    Err.Raise 9\nEnd Sub\n");
    // Told as the person is told in the editor, not to the test's own reporter.
    CMacroHost::SetErrorReporter({});
    {
        // Answers the question with Yes and keeps the messages that were told. The block ends its
        // life before the second scripted person, who answers No, takes its place.
        ScriptedUser person{Answer::Yes};
        driver.Expect(IDD_MACRO_EDITOR, [&](DialogAtHand& dialog) {
            HWND modules = dialog.GetItem(IDC_MACRO_MODULES);
            const auto row = static_cast<int>(::SendMessageA(modules, LB_GETCURSEL, 0, 0));
            // When no row is selected the list answers -1, which turns into a huge index here; the
            // checked access then throws instead of reading outside the vector.
            EXPECT_EQ(Rows(dialog, IDC_MACRO_MODULES, false).at(static_cast<std::size_t>(row)),
                      "DocumentProject: " + module);
            // EM_GETSEL gives the first selected position and the one after the last, so their
            // difference is the length. Both count a line end as two characters, as the box's text
            // does, so they serve directly as offsets into it.
            DWORD start = 0;
            DWORD end = 0;
            ::SendMessageA(dialog.GetItem(IDC_MACRO_TEXT), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                           reinterpret_cast<LPARAM>(&end));
            EXPECT_EQ(dialog.GetItemText(IDC_MACRO_TEXT).substr(start, end - start), "    Err.Raise 9")
                << "the line that failed is selected";
            EXPECT_EQ(::GetFocus(), dialog.GetItem(IDC_MACRO_TEXT));
            dialog.Press(IDCANCEL);
        });
        // The procedure never touches Cancel before it fails, and the failure itself does not
        // count as a refusal, so the query answers true.
        EXPECT_TRUE(QueryObjectEvent(shape, ObjectEvent::OnMove)) << "the operation goes on";
        // Calls put off during the event run here, so the checks on the editor and on the message
        // come after this line and not straight after the query.
        RunDeferredCalls();
        EXPECT_TRUE(driver.AllAnswered());
        ASSERT_EQ(person.messages.size(), 1u);
        const UserMessage& told = person.messages[0];
        EXPECT_EQ(told.buttons, MessageButtons::YesNo);
        // The person is told the same line number that the editor selects, together with the
        // module's name.
        EXPECT_NE(told.text.find("in its module " + module + ", line 3:"), std::string::npos) << told.text;
        // The failing line stands on a row of its own between two line feeds, without the four
        // spaces it is indented by in the module.
        EXPECT_NE(told.text.find("\nErr.Raise 9\n"), std::string::npos) << told.text;
        EXPECT_EQ(told.text.find("0x"), std::string::npos) << told.text;
    }
    // Refused, the editor stays shut; a failure outside every module is told as before, with nothing to open.
    ScriptedUser person{Answer::No};
    // The same failure once more, now without a dialog queued in the driver: after the answer No
    // the single message is all that may happen.
    EXPECT_TRUE(QueryObjectEvent(shape, ObjectEvent::OnMove));
    RunDeferredCalls();
    ASSERT_EQ(person.messages.size(), 1u);
    // Each of these two errors lacks one half of a place. The first has a line but names a module
    // that the project does not hold; the second names a real module but gives no line.
    EXPECT_FALSE(host.OfferToEditAtError(Project(), ScriptError{.code = E_FAIL, .line = 1, .module = "NoSuchModule"}));
    EXPECT_FALSE(host.OfferToEditAtError(Project(), ScriptError{.code = E_FAIL, .module = module}));
    // Still the one message from before, so the two refused offers did not even ask.
    EXPECT_EQ(person.messages.size(), 1u);
}

// A dropped list can be searched by typing without harm: letters move the highlight, Escape puts
// the former choice back, and Enter alone writes the procedure. The same word is typed twice to
// tell the last two apart.
TEST_F(MacroEditorTest, LettersTypedIntoTheDroppedProcedureListMoveItsHighlightAndOnlyEnterWritesTheProcedure) {
    AddShapeAt(0);
    const std::string module = host.GetChartModule(chart);
    driver.Expect(IDD_MACRO_EDITOR, [&](DialogAtHand& dialog) {
        dialog.SelectString(IDC_MACRO_MODULES, "DocumentProject: " + module);
        dialog.SelectString(IDC_MACRO_OBJECT, "AnyShape");
        HWND procedures = dialog.GetItem(IDC_MACRO_PROCEDURE);
        ::SetFocus(procedures);
        ::SendMessageA(procedures, CB_SHOWDROPDOWN, TRUE, 0);
        // The rest of the test is about a list that is down, so it stops here if the list did not
        // open.
        ASSERT_TRUE(::SendMessageA(procedures, CB_GETDROPPEDSTATE, 0, 0));
        for (const char letter : std::string_view{"onmove"}) {
            ::SendMessageA(procedures, WM_CHAR, static_cast<WPARAM>(letter), 0);
            // Asked after each letter, because a list that closed halfway would count as a choice
            // and could write a procedure for a partial word.
            EXPECT_TRUE(::SendMessageA(procedures, CB_GETDROPPEDSTATE, 0, 0)) << "the list stays down at " << letter;
        }
        EXPECT_EQ(dialog.GetItemText(IDC_MACRO_TEXT), "") << "nothing is written while the person looks";
        char chosen[64]{};
        ::SendMessageA(procedures, CB_GETLBTEXT, static_cast<WPARAM>(::SendMessageA(procedures, CB_GETCURSEL, 0, 0)),
                       reinterpret_cast<LPARAM>(chosen));
        // Six small letters find the row "OnMove", so the search does not mind case and joins the
        // letters typed one after another into one word.
        EXPECT_STREQ(chosen, "OnMove") << "the letters so far find their event";
        // Escape leaves the list as it was before it went down; the next time Enter chooses.
        ::SendMessageA(procedures, WM_KEYDOWN, VK_ESCAPE, 0);
        EXPECT_FALSE(::SendMessageA(procedures, CB_GETDROPPEDSTATE, 0, 0));
        // No event was chosen before the list went down, so going back means no selection at all,
        // not the row that the letters had reached.
        EXPECT_EQ(::SendMessageA(procedures, CB_GETCURSEL, 0, 0), CB_ERR) << "no event is shown as chosen";
        EXPECT_EQ(dialog.GetItemText(IDC_MACRO_TEXT), "");
        ::SendMessageA(procedures, CB_SHOWDROPDOWN, TRUE, 0);
        // The search has to start afresh after Escape. If the earlier letters were kept, these
        // would make "onmoveonmove", which no event begins with.
        for (const char letter : std::string_view{"onmove"})
            ::SendMessageA(procedures, WM_CHAR, static_cast<WPARAM>(letter), 0);
        ::SendMessageA(procedures, WM_KEYDOWN, VK_RETURN, 0);
        EXPECT_FALSE(::SendMessageA(procedures, CB_GETDROPPEDSTATE, 0, 0));
        EXPECT_EQ(dialog.GetItemText(IDC_MACRO_TEXT), "Sub AnyShape_OnMove(Cancel)\r\n    \r\nEnd Sub\r\n");
        dialog.Press(IDCANCEL);
    });
    // The procedure written by Enter was only in the dialog's text, and the handler closes with
    // Cancel, so the result is false.
    EXPECT_FALSE(ShowMacroEditor(document));
    EXPECT_TRUE(driver.AllAnswered());
}

// Opens the same module twice: once by its name alone, where the pickers follow the text, and once
// with an object and a procedure, where the caret and the focus go to the code.
TEST_F(MacroEditorTest, AModuleShowsTheObjectOfItsFirstProcedureAndTheCaretWaitsInTheProcedureAskedFor) {
    CShape& box = AddShapeAt(0);
    box.SetName("Box");
    const std::string module = host.GetChartModule(chart);
    // The order of the text matters. The comment and Helper come first but belong to no object, so
    // Box_OnMove is the first procedure that the pickers can show; AnyShape_OnSize comes later and
    // is reached only when it is asked for.
    Write(Project(), module,
          "' the diagram's code\nFunction Helper()\nEnd Function\nSub Box_OnMove(Cancel)\nEnd Sub\n"
          "Sub AnyShape_OnSize(Cancel)\n    Cancel = True\nEnd Sub\n");
    driver.Expect(IDD_MACRO_EDITOR, [&](DialogAtHand& dialog) {
        // Closes the dialog on each way out of the handler, also when a check ends it early.
        const ScopeExit close{[&] { dialog.Press(IDCANCEL); }};
        EXPECT_EQ(dialog.GetItemText(IDC_MACRO_OBJECT), "Box") << "as the text below reads";
        EXPECT_EQ(dialog.GetItemText(IDC_MACRO_PROCEDURE), "OnMove");
        EXPECT_NE(::GetFocus(), dialog.GetItem(IDC_MACRO_TEXT)) << "opened at no procedure, at its first control";
    });
    EXPECT_FALSE(ShowMacroEditor(document, MacroModuleRef{0, module}));
    EXPECT_TRUE(driver.AllAnswered());

    driver.Expect(IDD_MACRO_EDITOR, [&](DialogAtHand& dialog) {
        const ScopeExit close{[&] { dialog.Press(IDCANCEL); }};
        EXPECT_EQ(dialog.GetItemText(IDC_MACRO_OBJECT), "AnyShape");
        EXPECT_EQ(dialog.GetItemText(IDC_MACRO_PROCEDURE), "OnSize");
        HWND text = dialog.GetItem(IDC_MACRO_TEXT);
        EXPECT_EQ(::GetFocus(), text) << "typing goes into the procedure";
        // The second pointer is null because only the start of the selection is wanted, which is
        // the caret when nothing is selected.
        DWORD caret = 0;
        ::SendMessageA(text, EM_GETSEL, reinterpret_cast<WPARAM>(&caret), 0);
        const std::string shown = dialog.GetItemText(IDC_MACRO_TEXT);
        // Eleven characters are enough to place the caret: it stands in the line below the
        // declaration and after its four spaces of indent, since the text from there begins with
        // the statement itself.
        EXPECT_EQ(shown.substr(caret, 11), "Cancel = Tr");
    });
    // The procedure is asked for by its full name, object and event joined by an underscore, and
    // the object is given beside it.
    EXPECT_FALSE(ShowMacroEditor(document, MacroModuleRef{0, module}, "AnyShape", "AnyShape_OnSize"));
    EXPECT_TRUE(driver.AllAnswered());
}

// Runs a procedure with two message boxes, the first without a title argument and the second with
// one, and collects the captions in the order in which the boxes appear.
TEST_F(MacroEditorTest, AMacrosMessageBoxTakesTheProgramsNameAsItsCaptionUnlessTheMacroGivesOne) {
    CShape& shape = AddShapeAt(0);
    Write(Project(), host.GetChartModule(chart),
          "Sub AnyShape_OnMove(Cancel)\n    MsgBox \"Moved\"\n    MsgBox \"Sized\", 0, \"Sizes\"\nEnd Sub\n");
    host.StartDocumentProjects(document);
    std::vector<std::string> captions;
    // One handler is queued for each box. Their id is 0, since a message box is not made from one
    // of the program's dialog templates. Each has to be closed before the macro goes on to its
    // next line.
    for (int box = 0; box < 2; ++box) {
        driver.Expect(0, [&](DialogAtHand& shown) {
            captions.push_back(shown.GetTitle());
            shown.Press(IDOK);
        });
    }
    // The procedure shows its boxes but leaves Cancel alone, so the move is allowed.
    EXPECT_TRUE(QueryObjectEvent(shape, ObjectEvent::OnMove));
    EXPECT_TRUE(driver.AllAnswered());
    // Comparing the whole vector checks the number and the order of the boxes too. The first
    // caption is read from the resources, so the test does not repeat the program's name.
    EXPECT_EQ(captions, (std::vector<std::string>{LoadResString(IDS_APP_TITLE), "Sizes"}));
}

// Weighs the drawn rows by their ink: a bold row has more coloured pixels than a plain one. One
// event's row is measured while its procedure is in the text, after it is gone, and after it has
// been written again.
TEST_F(MacroEditorTest, TheProcedureListNamesTheEventsAloneAndDrawsThoseThatTheModuleHasInBold) {
    const std::string module = host.GetChartModule(chart);
    // The tab, the double space and the space before the bracket differ from what the editor
    // itself writes, so the procedure is found only by a reading of the text that allows for such
    // spacing.
    constexpr char kWritten[] = "Private\tSub  AnyShape_OnMove (Cancel)\nEnd Sub\n";
    Write(Project(), module, kWritten);
    // The pixels of ink in a row of the Procedure list, as the dialog draws it.
    const auto inkOf = [](const DialogAtHand& dialog, const std::string& event) {
        HWND procedures = dialog.GetItem(IDC_MACRO_PROCEDURE);
        // Minus one starts the search at the top of the list. The match is of the whole row, so
        // "OnMove" does not stop at a longer name that begins the same way.
        const auto row = ::SendMessageA(procedures, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                        reinterpret_cast<LPARAM>(event.c_str()));
        EXPECT_GE(row, 0) << event;
        // The row is drawn into a bitmap filled with the window colour, so the count does not
        // depend on what the screen shows or on whether the list is down.
        const BitmapCanvas canvas{{200, 20}, ::GetSysColor(COLOR_WINDOW)};
        // Filled in as the system does for an owner-drawn combo box and sent to the dialog. State
        // 0 means neither selected nor focused, so no highlight fills the row and spoils the
        // count.
        DRAWITEMSTRUCT item{.CtlType = ODT_COMBOBOX,
                            .CtlID = IDC_MACRO_PROCEDURE,
                            .itemID = static_cast<UINT>(row),
                            .itemAction = ODA_DRAWENTIRE,
                            .itemState = 0,
                            .hwndItem = procedures,
                            .hDC = canvas,
                            .rcItem = {0, 0, 200, 20},
                            .itemData = 0};
        ::SendMessageA(::GetParent(procedures), WM_DRAWITEM, IDC_MACRO_PROCEDURE, reinterpret_cast<LPARAM>(&item));
        const std::uint32_t background = ::GetSysColor(COLOR_WINDOW);
        // A system colour keeps red in its lowest byte, the bitmap's pixels keep blue there, so
        // the outer bytes change places. For example 0x112233 becomes 0x332211. White is the same
        // both ways, but other window colours are not.
        const std::uint32_t paper = ((background & 0xFF) << 16) | (background & 0xFF00) | ((background >> 16) & 0xFF);
        // Each pixel that differs from the paper counts, including the softened edges of the
        // letters.
        return std::ranges::count_if(canvas.GetPixels(), [&](std::uint32_t pixel) { return pixel != paper; });
    };
    driver.Expect(IDD_MACRO_EDITOR, [&](DialogAtHand& dialog) {
        const ScopeExit close{[&] { dialog.Press(IDCANCEL); }};
        EXPECT_EQ(dialog.GetItemText(IDC_MACRO_OBJECT), "AnyShape");
        const std::vector<std::string> events = Rows(dialog, IDC_MACRO_PROCEDURE, true);
        EXPECT_EQ(std::ranges::count(events, "OnMove"), 1);
        EXPECT_TRUE(std::ranges::none_of(events, [](const std::string& event) {
            // An underscore would come from a full procedure name such as AnyShape_OnMove, while
            // the row should hold the event's part alone.
            return event.find('_') != std::string::npos;
        })) << "no row repeats the object's name";
        const auto written = inkOf(dialog, "OnMove");
        // Checked first, because a row that was not drawn at all would make the later comparisons
        // meaningless.
        EXPECT_GT(written, 0);
        dialog.SelectString(IDC_MACRO_PROCEDURE, "OnMove");
        EXPECT_EQ(dialog.GetItemText(IDC_MACRO_TEXT), WithWindowsLineEnds(kWritten)) << "found, not written twice";

        // Gone from the text, the procedure is drawn as the other events once the list drops down again.
        dialog.SetText(IDC_MACRO_TEXT, "' nothing yet\r\n");
        // The text was replaced from outside, so the list is dropped and closed once. Going down
        // is when it looks again at which procedures the module has.
        HWND procedures = dialog.GetItem(IDC_MACRO_PROCEDURE);
        ::SendMessageA(procedures, CB_SHOWDROPDOWN, TRUE, 0);
        ::SendMessageA(procedures, CB_SHOWDROPDOWN, FALSE, 0);
        const auto plain = inkOf(dialog, "OnMove");
        EXPECT_GT(plain, 0);
        EXPECT_LT(plain, written) << "a written procedure stands out in bold";

        // Choosing the event writes its procedure, and its row is bold again.
        dialog.SelectString(IDC_MACRO_PROCEDURE, "OnMove");
        // A search and not a comparison of the whole, because the comment line put in above stays
        // in the text beside the new procedure.
        EXPECT_NE(dialog.GetItemText(IDC_MACRO_TEXT).find("Sub AnyShape_OnMove(Cancel)"), std::string::npos);
        // The same word in the same font on the same paper gives exactly the same count, so
        // equality can be asked for.
        EXPECT_EQ(inkOf(dialog, "OnMove"), written);

        // The arrow keys pass rows of the list that is down without writing their procedures; Enter takes one.
        dialog.SetText(IDC_MACRO_TEXT, "");
        ::SendMessageA(procedures, CB_SHOWDROPDOWN, TRUE, 0);
        ::SendMessageA(procedures, WM_KEYDOWN, VK_DOWN, 0);
        ::SendMessageA(procedures, WM_KEYDOWN, VK_DOWN, 0);
        EXPECT_EQ(dialog.GetItemText(IDC_MACRO_TEXT), "") << "nothing is written while the list is down";
        ::SendMessageA(procedures, WM_KEYDOWN, VK_RETURN, 0);
        // The test does not know which event two steps down reaches, so it builds the expected
        // start from what the box now shows. The bracket at the end keeps a longer event name from
        // passing for this one.
        const std::string taken = "Sub AnyShape_" + dialog.GetItemText(IDC_MACRO_PROCEDURE) + "(";
        // Had the arrow keys not moved the highlight, Enter would have taken the event chosen
        // before.
        EXPECT_NE(taken, "Sub AnyShape_OnMove(");
        EXPECT_TRUE(dialog.GetItemText(IDC_MACRO_TEXT).starts_with(taken)) << dialog.GetItemText(IDC_MACRO_TEXT);
        // Searching from position 1 skips the declaration at the start. The "Sub" in "End Sub" is
        // followed by a line end and not by a space, so it does not match; a second declaration
        // would.
        EXPECT_EQ(dialog.GetItemText(IDC_MACRO_TEXT).find("Sub ", 1), std::string::npos) << "one procedure only";
    });
    EXPECT_FALSE(ShowMacroEditor(document, MacroModuleRef{0, module}));
    EXPECT_TRUE(driver.AllAnswered());
}

// Covers the document going away while its editor is open. The edit is already in the box at that
// moment, so the test shows that it is dropped and not saved.
TEST_F(MacroEditorTest, TheEditorOfADocumentThatClosesEndsAsWithCancelAndKeepsNothing) {
    const std::string module = host.GetChartModule(chart);
    Write(Project(), module, "' as it was\n");
    driver.Expect(IDD_MACRO_EDITOR, [&](DialogAtHand& dialog) {
        dialog.SetText(IDC_MACRO_TEXT, "Sub AnyShape_OnMove(Cancel)\r\nEnd Sub\r\n");
        // Called from inside the dialog's own handler, as when the document closes under an open
        // editor. The dialog has to end as if cancelled, and the OK pressed next must not turn
        // that into a save.
        CMacroEditorDlg::ForgetDocument(document);
        // A press that comes after changes nothing either.
        dialog.Press(IDOK);
    });
    EXPECT_FALSE(ShowMacroEditor(document, MacroModuleRef{0, module}));
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_EQ(host.GetDocumentProject(document)->FindModule(module)->text, "' as it was\n");
}

// Sets up three shapes, one named, one unnamed and one whose code item is closed, and checks which
// of them the picker offers and what a pick does to the chart's selection.
TEST_F(MacroEditorTest, TheEventPickerListsTheChartsObjectsAndPickingOneSelectsItInTheChart) {
    CShape& box = AddShapeAt(0);
    box.SetName("Box");
    CShape& other = AddShapeAt(1);
    CShape& closed = AddShapeAt(2);
    // A different shape is selected at the start, so that the later selection of Box can only come
    // from the pick.
    chart.GetSelection().SelectOnly(other);
    const std::string module = host.GetChartModule(chart);
    // Takes away the third shape's code item before the editor opens, and with it the name that
    // the picker could list.
    EXPECT_EQ(host.CloseObjectItem(closed), S_OK);
    driver.Expect(IDD_MACRO_EDITOR, [&](DialogAtHand& dialog) {
        const ScopeExit close{[&] { dialog.Press(IDOK); }};
        dialog.SelectString(IDC_MACRO_MODULES, "DocumentProject: " + module);
        const std::vector<std::string> objects = Rows(dialog, IDC_MACRO_OBJECT, true);
        // Means listed exactly once: a name that came twice would fail the positive checks as
        // well.
        const auto listed = [&](const std::string& name) { return std::ranges::count(objects, name) == 1; };
        EXPECT_TRUE(listed("Box"));
        // A shape without a name of its own is listed as "Shape" followed by its id.
        EXPECT_TRUE(listed("Shape" + std::to_string(other.GetId())));
        EXPECT_FALSE(listed("Shape" + std::to_string(closed.GetId()))) << "its code item is closed";
        EXPECT_TRUE(listed("AnyShape"));

        dialog.SelectString(IDC_MACRO_OBJECT, "Box");
        EXPECT_EQ(chart.GetSelection().GetCount(), 1) << "picked in the editor, selected alone in the chart";
        EXPECT_EQ(chart.GetSelection().GetFirstObject(), &box);
        const std::vector<std::string> procedures = Rows(dialog, IDC_MACRO_PROCEDURE, true);
        EXPECT_EQ(std::ranges::count(procedures, "OnMove"), 1) << "the event alone, as the object is chosen beside it";
        EXPECT_EQ(std::ranges::count(procedures, "OnConnect"), 1) << "a shape's own events too";
        dialog.SelectString(IDC_MACRO_PROCEDURE, "OnMove");
        EXPECT_EQ(dialog.GetItemText(IDC_MACRO_TEXT), "Sub Box_OnMove(Cancel)\r\n    \r\nEnd Sub\r\n");
        dialog.SelectString(IDC_MACRO_OBJECT, "AnyShape");
        // AnyShape stands for many shapes, so picking it leaves the selection where the pick of
        // Box had put it.
        EXPECT_EQ(chart.GetSelection().GetFirstObject(), &box) << "a scope selects nothing";
    });
    EXPECT_TRUE(ShowMacroEditor(document));
    EXPECT_TRUE(driver.AllAnswered());
}

// Starts from the control in the chart and not from a menu: its double click alone has to open the
// editor, at the right module and object.
TEST_F(MacroEditorTest, ADoubleClickOnAControlOpensItsChartsCodeAtItsEvents) {
    const FormControlServer server;
    COleObject& agree = AddFormControl("Agree");
    const std::string module = host.GetChartModule(chart);
    driver.Expect(IDD_MACRO_EDITOR, [&](DialogAtHand& dialog) {
        const ScopeExit close{[&] { dialog.Press(IDCANCEL); }};
        EXPECT_EQ(dialog.GetItemText(IDC_MACRO_OBJECT), "Agree");
        const std::vector<std::string> procedures = Rows(dialog, IDC_MACRO_PROCEDURE, true);
        // The whole list is compared, so the events that a shape offers, such as OnMove, must be
        // absent for the control.
        EXPECT_EQ(procedures, (std::vector<std::string>{"Change", "Click"}))
            << "the events that the control's class tells, in the order of their names";
        dialog.SelectString(IDC_MACRO_PROCEDURE, "Click");
        // Click has no arguments, and the written declaration then carries an empty pair of
        // brackets.
        EXPECT_EQ(dialog.GetItemText(IDC_MACRO_TEXT), "Sub Agree_Click()\r\n    \r\nEnd Sub\r\n");
    });
    // Nothing is returned here that could tell whether the editor opened, so the driver's answer
    // on the next line is the proof.
    agree.OnDoubleClick(nullptr);
    EXPECT_TRUE(driver.AllAnswered());
}

TEST_F(MacroEditorTest, EditCodeOpensTheChartsModuleAtTheSelectedObjectOrAtTheChart) {
    CShape& box = AddShapeAt(0);
    box.SetName("Box");
    const std::string module = host.GetChartModule(chart);
    // Awaits one editor, checks that it stands at the chart's module with the given object chosen,
    // and cancels it. It is used once with a selected shape and once with no selection.
    const auto opened = [&](const std::string& object) {
        driver.Expect(IDD_MACRO_EDITOR, [&, object](DialogAtHand& dialog) {
            const ScopeExit close{[&] { dialog.Press(IDCANCEL); }};
            HWND modules = dialog.GetItem(IDC_MACRO_MODULES);
            // When no row is selected the answer of -1 is raised to 0, which keeps the index
            // inside the vector. Row 0 is the document's module, so the comparison still fails,
            // with a readable message.
            EXPECT_EQ(
                Rows(
                    dialog, IDC_MACRO_MODULES,
                    false)[static_cast<std::size_t>(std::max<LRESULT>(0, ::SendMessageA(modules, LB_GETCURSEL, 0, 0)))],
                "DocumentProject: " + module);
            EXPECT_EQ(dialog.GetItemText(IDC_MACRO_OBJECT), object);
        });
        EXPECT_TRUE(EditCode(document));
        EXPECT_TRUE(driver.AllAnswered());
    };
    chart.GetSelection().SelectOnly(box);
    opened("Box");
    chart.GetSelection().DeselectAll();
    // With nothing selected the chart itself is the object, and it goes by the name of its module.
    opened(module);
}

// Takes two classes of the same name through the editor, one that belongs to the document and one
// that does not, and checks where the code and the project of each end up.
TEST_F(MacroEditorTest, AShapeClassesProjectIsMadeForTheEditorAndWhatIsWrittenThereStaysWithTheClass) {
    CShape& shape = AddShapeAt(0);
    CShapeClass* shapeClass = shape.GetShapeClass();
    ASSERT_NE(shapeClass, nullptr);
    shapeClass->SetName("Step");
    // The class starts without a project, so the one found later must have been made for the
    // editor.
    ASSERT_FALSE(shapeClass->HasProject());
    const auto writes = [&](const std::string& text) {
        // The text is captured by copy because this helper returns before the dialog opens. The
        // parameter refers to a temporary made from a literal, which is gone by the time the
        // handler runs.
        driver.Expect(IDD_MACRO_EDITOR, [&, text](DialogAtHand& dialog) {
            HWND modules = dialog.GetItem(IDC_MACRO_MODULES);
            const std::vector<std::string> rows = Rows(dialog, IDC_MACRO_MODULES, false);
            const auto shown = ::SendMessageA(modules, LB_GETCURSEL, 0, 0);
            // Ends the handler when no row is selected, since -1 would not be a valid index on the
            // next line.
            ASSERT_GE(shown, 0);
            EXPECT_EQ(rows[static_cast<std::size_t>(shown)], "ShapeProject_Step: ThisShapeClass");
            EXPECT_EQ(Rows(dialog, IDC_MACRO_OBJECT, true).front(), "Shape")
                << "the class's code hears its shapes through the name it gives them";
            dialog.SelectString(IDC_MACRO_OBJECT, "Shape");
            EXPECT_NE(Rows(dialog, IDC_MACRO_PROCEDURE, true).size(), 0u);
            dialog.SetText(IDC_MACRO_TEXT, text);
            dialog.Press(IDOK);
        });
    };
    // A class of the document: its project is the document's to keep.
    document.SetModifiedFlag(false);
    writes("Sub Shape_OnMove(cancel)\r\nEnd Sub\r\n");
    // The last argument differs between the two calls: true for the class of the document, false
    // for the one outside it.
    host.EditShapeProject(*shapeClass, document, true);
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_TRUE(shapeClass->HasProject());
    // The document keeps this project in a storage of its own, so the class has to know that
    // storage's name as well as the code.
    EXPECT_FALSE(shapeClass->GetProject().storageName.empty());
    EXPECT_NE(shapeClass->GetProject().codeText.find("Shape_OnMove"), std::string::npos);
    ASSERT_NE(host.FindShapeProject(*shapeClass), nullptr);
    // The flag was cleared before the edit, so it is the edit in the class's project that marks
    // the document as changed.
    EXPECT_TRUE(document.IsModified());

    // A class of no document: its code goes back into the class, and the editor's project with the editor.
    CShapeClass outside;
    // The same name as the document's class on purpose: if the second project stayed behind, the
    // list below would count two of "ShapeProject_Step".
    outside.SetName("Step");
    writes("Sub Shape_OnClick(x, y, cancel)\r\nEnd Sub\r\n");
    host.EditShapeProject(outside, document, false);
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_TRUE(outside.HasProject());
    EXPECT_NE(outside.GetProject().codeText.find("Shape_OnClick"), std::string::npos);
    EXPECT_EQ(std::ranges::count_if(host.ListProjects(document),
                                    [](const MacroProjectInfo& info) { return info.name == "ShapeProject_Step"; }),
              1)
        << "only the document's own class is listed once the editor is closed";
}

/// The windows as the editor shows them: the charts shown in a view, and how often the main window came to the front.
class ShownWindows final : public ViewPort {
public:
    // Each request is recorded, also when the port is set to answer that it cannot show the chart.
    // The length of the list therefore counts the attempts, not the windows opened.
    bool ShowChart(CChart& chart, bool /*activateExisting*/) override {
        shown.push_back(&chart);
        return canShow;
    }
    void ActivateMainFrame() override { ++activated; }

    // The pointers are only compared with the address of the test's chart.
    std::vector<const CChart*> shown;
    int activated = 0;
    // Set to false by a test to play a window that cannot be opened.
    bool canShow = true;
};

// Compares the two ways from a module to its diagram: the double click shows it and leaves the
// editor open, while View Object saves, closes the editor and brings the main window forward.
TEST_F(MacroEditorTest, ADoubleClickShowsAModulesDiagramBehindTheEditorAndViewObjectBringsItForward) {
    ShownWindows windows;
    const ScopedPort<ViewPort> installed{windows};
    const std::string module = host.GetChartModule(chart);
    // A real double click selects the row and then notifies the dialog, so both are done in that
    // order; the notification is sent to the list's parent as the list box itself would send it.
    const auto doubleClick = [](DialogAtHand& dialog, const std::string& row) {
        dialog.SelectString(IDC_MACRO_MODULES, row);
        HWND list = dialog.GetItem(IDC_MACRO_MODULES);
        ::SendMessageA(::GetParent(list), WM_COMMAND, MAKEWPARAM(IDC_MACRO_MODULES, LBN_DBLCLK),
                       reinterpret_cast<LPARAM>(list));
    };
    driver.Expect(IDD_MACRO_EDITOR, [&](DialogAtHand& dialog) {
        doubleClick(dialog, "DocumentProject: " + module);
        // Exactly one request, for this chart.
        EXPECT_EQ(windows.shown, std::vector<const CChart*>{&chart});
        EXPECT_EQ(windows.activated, 0) << "the editor stays in front";
        windows.canShow = false;
        doubleClick(dialog, "DocumentProject: " + module);
        // The refusal by the port is told in the status line, and the editor stays open for the
        // next steps.
        EXPECT_EQ(dialog.GetItemText(IDC_MACRO_STATUS), "No window could be opened on the diagram.");
        // The document's own module stands for no diagram.
        windows.canShow = true;
        doubleClick(dialog, "DocumentProject: ThisDocument");
        // Two requests so far: the first double click and the refused one. The double click on
        // ThisDocument adds none.
        EXPECT_EQ(windows.shown.size(), 2u);
        EXPECT_EQ(windows.activated, 0);
        dialog.SelectString(IDC_MACRO_MODULES, "DocumentProject: " + module);
        dialog.SetText(IDC_MACRO_TEXT, "' viewed\r\n");
        // Pressed with an unsaved edit in the box, so that the checks after the dialog can tell
        // whether the text went into the module.
        dialog.Press(IDC_MACRO_VIEW_OBJECT);
    });
    EXPECT_TRUE(ShowMacroEditor(document)) << "View Object closes the editor as OK does";
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_EQ(host.GetDocumentProject(document)->FindModule(module)->text, "' viewed\n");
    // The third request is View Object's own.
    EXPECT_EQ(windows.shown.size(), 3u);
    EXPECT_EQ(windows.shown.back(), &chart);
    EXPECT_EQ(windows.activated, 1) << "and the main window comes to the front with the diagram";
}

// Goes through the places a project can be saved to: a document without a file, a document with
// one, an extension's own file, and an installed extension that allows no saving.
TEST_F(MacroEditorTest, SaveWritesTheDocumentWithTheEditedCodeOrAnExtensionsProjectIntoItsFile) {
    const std::string path = test::TempPath("saved_from_editor.gro");
    const auto saveThisDocument = [&](const std::string& status) {
        // Changes the module, presses Save, compares the status and then cancels. What stays in
        // the module afterwards is therefore the work of Save and not of OK.
        driver.Expect(IDD_MACRO_EDITOR, [&, status](DialogAtHand& dialog) {
            dialog.SelectString(IDC_MACRO_MODULES, "DocumentProject: ThisDocument");
            dialog.SetText(IDC_MACRO_TEXT, "' saved\r\n");
            dialog.Press(IDC_MACRO_SAVE);
            EXPECT_EQ(dialog.GetItemText(IDC_MACRO_STATUS), status);
            dialog.Press(IDCANCEL);
        });
        ShowMacroEditor(document);
        EXPECT_TRUE(driver.AllAnswered());
    };
    // Without a name to save under, and nobody to give one, nothing is written.
    saveThisDocument("The project was not saved.");
    ASSERT_TRUE(document.OnSaveDocument(path));
    // Emptied so that the text found after the second save can only come from that save and not
    // from the first attempt.
    host.GetDocumentProject(document)->SetModuleText("ThisDocument", "");
    saveThisDocument("The project was saved.");
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(host.GetDocumentProject(document)->FindModule("ThisDocument")->text, "' saved\n")
        << "Save gives the modules their texts, which Cancel then keeps";
    // The file that the document keeps open holds the project as it was saved.
    const ComPtr<IStorage> stored = OpenSubStorage(*document.GetRootStorage(), kDocumentProjectStorage);
    ASSERT_TRUE(stored);
    // A separate project object is loaded from the storage, so the check reads what was written
    // and not what the host still holds in memory.
    CMacroProject read{MacroProjectKind::Document, "Read"};
    read.Load(*stored);
    ASSERT_TRUE(read.FindModule("ThisDocument"));
    EXPECT_EQ(read.FindModule("ThisDocument")->text, "' saved\n");

    const std::string extensionPath = test::TempPath("Saved.gvx");
    ASSERT_TRUE(host.GetExtensionFiles().CreateProject(extensionPath));
    // Only one extension file has been created, so it is the one at index 0. The reference is used
    // until the list is cleared further down.
    CExtensionProject& extension = host.GetExtensionFiles().GetAt(0);
    driver.Expect(IDD_MACRO_EDITOR, [&](DialogAtHand& dialog) {
        dialog.SelectString(IDC_MACRO_MODULES, "ExtensionProject: ThisApplication");
        dialog.SetText(IDC_MACRO_TEXT, "' kept in its file\r\n");
        dialog.Press(IDC_MACRO_SAVE);
        EXPECT_EQ(dialog.GetItemText(IDC_MACRO_STATUS), "The project was saved.");
        dialog.Press(IDOK);
    });
    ShowMacroEditor(document);
    EXPECT_TRUE(driver.AllAnswered());
    // Closed without a save, and read again from the file.
    extension.Close();
    // The project has to come back from the file: it was closed just before, so its text in memory
    // cannot answer for it.
    ASSERT_EQ(extension.Load(), S_OK);
    EXPECT_EQ(extension.GetProject()->FindModule("ThisApplication")->text, "' kept in its file\n");
    // Removes the extension made above before the next editor opens, so that its project is not
    // among the rows there.
    host.GetExtensionFiles().Clear();

    // An installed extension's project comes with its library, which nothing writes: it is shown but not edited.
    host.AddExtensionProject("{00000000-0000-0000-0000-000000000055}", "Installed", "' the library's own\n");
    driver.Expect(IDD_MACRO_EDITOR, [&](DialogAtHand& dialog) {
        const ScopeExit close{[&] { dialog.Press(IDCANCEL); }};
        dialog.SelectString(IDC_MACRO_MODULES, "Installed: ThisApplication");
        EXPECT_EQ(dialog.GetItemText(IDC_MACRO_TEXT), "' the library's own\r\n");
        // Read-only is a style bit of the edit box, so the text can still be selected and read,
        // unlike in a disabled box.
        EXPECT_TRUE(::GetWindowLongA(dialog.GetItem(IDC_MACRO_TEXT), GWL_STYLE) & ES_READONLY);
        EXPECT_FALSE(::IsWindowEnabled(dialog.GetItem(IDC_MACRO_SAVE)));
        EXPECT_FALSE(::IsWindowEnabled(dialog.GetItem(IDC_MACRO_NEW_MODULE)));
        EXPECT_EQ(dialog.GetItemText(IDC_MACRO_STATUS),
                  "This project comes with its extension's library: it runs as it is and cannot be edited here.");
        dialog.SelectString(IDC_MACRO_MODULES, "DocumentProject: ThisDocument");
        // The restrictions belong to the selected module and not to the dialog: going back to the
        // document's module has to lift them.
        EXPECT_FALSE(::GetWindowLongA(dialog.GetItem(IDC_MACRO_TEXT), GWL_STYLE) & ES_READONLY);
        EXPECT_TRUE(::IsWindowEnabled(dialog.GetItem(IDC_MACRO_SAVE)));
    });
    ShowMacroEditor(document);
    EXPECT_TRUE(driver.AllAnswered());
    // Takes the made-up extension out of the host again, by the same id it was added under.
    host.RemoveExtensionProject("{00000000-0000-0000-0000-000000000055}");
}

// Shows that two actions end differently under the same Cancel: an edited text is dropped, while a
// new module was added to the project at once and stays.
TEST_F(MacroEditorTest, CancelLeavesTheTextsAsTheyWereAndNewModuleAddsOne) {
    driver.Expect(IDD_MACRO_EDITOR, [&](DialogAtHand& dialog) {
        // No module was picked, so this text goes to the one shown at the start, ThisDocument,
        // whose stored text is checked after the dialog.
        dialog.SetText(IDC_MACRO_TEXT, "' lost\r\n");
        dialog.Press(IDC_MACRO_NEW_MODULE);
        // The new module comes last in the list and is the one shown, with an empty text.
        EXPECT_EQ(Rows(dialog, IDC_MACRO_MODULES, false).back(), "DocumentProject: Module1");
        EXPECT_EQ(dialog.GetItemText(IDC_MACRO_TEXT), "");
        dialog.Press(IDCANCEL);
    });
    EXPECT_FALSE(ShowMacroEditor(document));
    CMacroProject* project = host.GetDocumentProject(document);
    ASSERT_TRUE(project);
    EXPECT_EQ(project->FindModule("ThisDocument")->text, "");
    EXPECT_TRUE(project->FindModule("Module1"));
}

TEST_F(MacroEditorTest, CtrlASelectsTheWholeCodeInTheMacroEditorAndInTheScriptEditor) {
    // As a person presses the keys in the code box: the key comes through the dialog's own loop.
    const auto pressCtrlA = [](HWND box, bool alt) {
        // Posted key messages do not carry the state of Ctrl or Alt, so it is supplied here. It
        // has to last until the messages have been handled, which is why the object lives to the
        // end of the helper.
        test::FakeInput keys;
        keys.Press(VK_CONTROL);
        if (alt)
            keys.Press(VK_MENU);
        ::SetFocus(box);
        ::SendMessageA(box, EM_SETSEL, 2, 2);
        ::PostMessageA(box, WM_KEYDOWN, 'A', 0);
        ::PostMessageA(box, WM_KEYUP, 'A', 0);
        // Before this the caret was put at position 2 with nothing selected, so a whole selection
        // can only come from the key. The keys are posted and not sent, because only messages
        // taken from the queue pass through the dialog's key handling.
        test::PumpMessages();
        DWORD start = 0;
        DWORD end = 0;
        ::SendMessageA(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return std::pair{start, end};
    };
    const std::string code = "Sub Main()\r\n    x = 1\r\nEnd Sub\r\n";
    // The selection runs from 0 to the length of the text, with each line end counted as two
    // characters. The three lines take 12, 11 and 9, so the end is 32.
    const auto whole = std::pair<DWORD, DWORD>{0, static_cast<DWORD>(code.size())};
    // Runs the same checks on either editor. The plain Ctrl+A comes first, and the second call
    // puts the caret back before it tries the key with Alt.
    const auto check = [&](DialogAtHand& dialog, int box) {
        dialog.SetText(box, code);
        EXPECT_EQ(pressCtrlA(dialog.GetItem(box), false), whole);
        EXPECT_EQ(dialog.GetItemText(box), code) << "the key typed nothing";
        EXPECT_NE(pressCtrlA(dialog.GetItem(box), true), whole) << "Ctrl with Alt is AltGr, which types";
        dialog.Press(IDCANCEL);
    };
    driver.Expect(IDD_MACRO_EDITOR, [&](DialogAtHand& dialog) { check(dialog, IDC_MACRO_TEXT); });
    EXPECT_FALSE(ShowMacroEditor(document));
    driver.Expect(IDD_SCRIPT_EDIT, [&](DialogAtHand& dialog) { check(dialog, IDC_SCRIPT_TEXT); });
    EXPECT_FALSE(EditScriptInDialog({.title = "Script", .text = "x = 1"}));
    EXPECT_TRUE(driver.AllAnswered());
}

// Opens the script editor with a long message and with none, and compares the places of the
// controls: the message needs a row of its own in one case, and the text takes that row in the
// other.
TEST_F(MacroEditorTest, TheScriptEditorShowsTheWholeMessageThatBroughtThePersonThereAboveTheText) {
    // Gives a control's place in the dialog's own coordinates, so that the controls can be
    // compared. The rectangle is passed as two points, its upper left and lower right corners,
    // hence the count of 2.
    const auto placeOf = [](HWND dialog, HWND control) {
        RECT place{};
        ::GetWindowRect(control, &place);
        ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&place), 2);
        return place;
    };
    const std::string longMessage =
        "Line 3: the script of Object5 ran past its time limit of 5 seconds in OnMove and was stopped. Each call that "
        "it "
        "made into the model after that failed, and the edit went on without it.";
    // The empty string stands for an editor opened without any message.
    for (const std::string& message : {longMessage, std::string{}}) {
        SCOPED_TRACE(message.empty() ? "no message" : "a long message");
        driver.Expect(IDD_SCRIPT_EDIT, [&](DialogAtHand& dialog) {
            const HWND shown = dialog.GetItem(IDC_SCRIPT_MESSAGE);
            const RECT messagePlace = placeOf(dialog.GetHwnd(), shown);
            const RECT textPlace = placeOf(dialog.GetHwnd(), dialog.GetItem(IDC_SCRIPT_TEXT));
            const RECT language = placeOf(dialog.GetHwnd(), dialog.GetItem(IDC_SCRIPT_LANGUAGE));
            if (message.empty()) {
                EXPECT_FALSE(::IsWindowVisible(shown));
                // A gap of under ten pixels below the language box leaves no room for a hidden
                // row.
                EXPECT_LT(textPlace.top - language.bottom, 10) << "the text takes the message's row";
            } else {
                EXPECT_TRUE(::IsWindowVisible(shown));
                EXPECT_EQ(dialog.GetItemText(IDC_SCRIPT_MESSAGE), message);
                // Each line of the message fits within the control's width, and all its lines fit in its height.
                const HDC dc = ::GetDC(shown);
                // The control's own font must be in the device context before anything is
                // measured, since a fresh one has a default font with other widths. The old font
                // is put back before the context is released.
                const HGDIOBJ old =
                    ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageA(shown, WM_GETFONT, 0, 0)));
                // The width is fixed to the control's and the height starts at 0. The measuring
                // call then draws nothing and lowers the bottom edge to the height of the wrapped
                // text.
                RECT needed{0, 0, messagePlace.right - messagePlace.left, 0};
                ::DrawTextA(dc, message.c_str(), -1, &needed, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
                SIZE whole{};
                ::GetTextExtentPoint32A(dc, message.c_str(), static_cast<int>(message.size()), &whole);
                ::SelectObject(dc, old);
                ::ReleaseDC(shown, dc);
                // Measured on one line the message is wider than the control. Otherwise the check
                // of the height would say nothing about wrapping.
                EXPECT_GT(whole.cx, messagePlace.right - messagePlace.left) << "the message is longer than a line";
                EXPECT_GE(messagePlace.bottom - messagePlace.top, needed.bottom);
                EXPECT_EQ(messagePlace.left, textPlace.left);
                EXPECT_GE(messagePlace.top, language.bottom);
                // The bottom of a rectangle is one past its last row of pixels, so a text that
                // starts exactly there is allowed, and one that starts a pixel higher overlaps the
                // message.
                EXPECT_GT(textPlace.top, messagePlace.bottom - 1) << "the text starts below the message";
            }
            dialog.Press(IDCANCEL);
        });
        EXPECT_FALSE(EditScriptInDialog({.title = "Script", .text = "x = 1", .message = message}));
    }
    EXPECT_TRUE(driver.AllAnswered());
}

// Uses the dialog object without showing it, so the base fixture is enough. It hands the same
// shape over twice, through its general interface and through its shape interface, and checks the
// members read from each and their order.
TEST_F(MacroTest, TheCodeAssistantReadsTheDefaultSourceOfEachObjectTheLastCollectedFirst) {
    CShape& box = AddShapeAt(0);
    ComPtr<IOmObject> object;
    ASSERT_EQ(GetOmObject(&box, kOmModelVersion, object.Put()), S_OK);
    ComPtr<IOmShape> shape;
    ASSERT_EQ(GetOmShape(&box, kOmModelVersion, shape.Put()), S_OK);
    ComPtr<IOmLayer> layer;
    ASSERT_EQ(GetOmLayer(chart.GetLayer(0), kOmModelVersion, layer.Put()), S_OK);

    // The object only collects here; the members are read back from it directly.
    CCodeAssistantDlg dialog;
    // A class without events, and an object without class information, add nothing.
    dialog.CollectEventMembers(layer.Get());
    dialog.CollectEventMembers(CreateMemoryStorage().Get());
    EXPECT_TRUE(dialog.GetMembers().empty());
    // The order of the two calls is what the last checks rest on: the object first and the shape
    // second, so the shape's members have to stand in front.
    dialog.CollectEventMembers(object.Get());
    dialog.CollectEventMembers(shape.Get());
    const std::vector<CCodeAssistantMember>& members = dialog.GetMembers();
    // Gives the position of a member by its event name, which is the first of its names.
    const auto place = [&](std::string_view name) {
        const auto found = std::ranges::find_if(
            members, [&](const CCodeAssistantMember& member) { return member.names.front() == name; });
        EXPECT_NE(found, members.end()) << name;
        return found - members.begin();
    };
    ASSERT_FALSE(members.empty());
    const CCodeAssistantMember& connect = members[static_cast<std::size_t>(place("OnConnect"))];
    // The event's name comes first and is followed by the names of its parameters in their order.
    EXPECT_EQ(connect.names, (std::vector<std::string>{"OnConnect", "Connector", "SourceEnd"}));
    EXPECT_EQ(connect.memberId, 2);
    const CCodeAssistantMember& move = members[static_cast<std::size_t>(place("OnMove"))];
    EXPECT_EQ(move.names, (std::vector<std::string>{"OnMove", "Cancel"}));
    // The literal is above the largest value of a signed 32-bit number, so it is converted to the
    // signed id type to be compared with the stored id.
    EXPECT_EQ(move.memberId, static_cast<DISPID>(0x8001010D));
    // Within one object the members come in the reverse of their order, and the shape's before the object's.
    EXPECT_LT(place("OnDisconnect"), place("OnConnect"));
    // OnHandleMove comes from the shape, collected last, and OnMoveFinished from the object,
    // collected first, so this compares across the two. The next line compares two members of the
    // object alone.
    EXPECT_LT(place("OnHandleMove"), place("OnMoveFinished"));
    EXPECT_LT(place("OnMove"), place("OnMoveFinished"));
}

// Runs the assistant once for each of its four scopes. Each round awaits two dialogs, the
// assistant and then the editor at the written procedure; at the end the stored texts are
// compared, and a cancelled round must add nothing.
TEST_F(MacroEditorTest, TheCodeAssistantWritesTheChosenEventOfTheSelectedShapeIntoTheCodeOfItsTarget) {
    CShape& box = AddShapeAt(0);
    box.SetName("Box");
    CShapeClass* shapeClass = box.GetShapeClass();
    ASSERT_NE(shapeClass, nullptr);
    shapeClass->SetName("Step");
    const std::string module = host.GetChartModule(chart);
    // One scope of the assistant: its radio button and caption, the editor row that should be
    // selected, and the name of the procedure that should be written.
    struct Case {
        int button;
        std::string caption;
        std::string listed;
        std::string procedure;
    };
    const Case cases[] = {
        {IDC_CODE_ASSISTANT_SCOPE1, "This &shape", "DocumentProject: " + module, "Box_OnMove"},
        {IDC_CODE_ASSISTANT_SCOPE2, "Any shape of this &diagram", "DocumentProject: " + module, "AnyShape_OnMove"},
        {IDC_CODE_ASSISTANT_SCOPE3, "Any shape of this d&ocument", "DocumentProject: ThisDocument", "AnyShape_OnMove"},
        {IDC_CODE_ASSISTANT_SCOPE4, "Any shape of this shape &class", "ShapeProject_Step: ThisShapeClass",
         "Shape_OnMove"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.caption);
        // Selected again in each round, so that no round depends on what the dialogs before it did
        // to the selection.
        chart.GetSelection().SelectOnly(box);
        // Queued before the editor's handler because the assistant opens first, and the editor
        // follows once OK is pressed in it.
        driver.Expect(IDD_CODE_ASSISTANT, [&](DialogAtHand& dialog) {
            const std::vector<std::string> events = Rows(dialog, IDC_CODE_ASSISTANT_EVENT, true);
            EXPECT_NE(std::ranges::find(events, "OnHandleMove"), events.end()) << "the shape's own events too";
            EXPECT_TRUE(std::ranges::is_sorted(events, [](const std::string& a, const std::string& b) {
                return CompareNoCase(a, b) < 0;
            })) << "a person finds an event of many by its name";
            // The methods of the dispatch interface itself are not events and must not be offered.
            EXPECT_EQ(std::ranges::find(events, "Invoke"), events.end());
            EXPECT_EQ(dialog.GetItemText(each.button), each.caption);
            // Below this the scope is set with BM_SETCHECK, which changes one button and does not
            // clear the others in its group. So the first button is cleared by hand and the wanted
            // one checked after it; the other way round the first scope would end with nothing
            // checked.
            dialog.SelectString(IDC_CODE_ASSISTANT_EVENT, "OnMove");
            ::SendMessageA(dialog.GetItem(IDC_CODE_ASSISTANT_SCOPE1), BM_SETCHECK, BST_UNCHECKED, 0);
            ::SendMessageA(dialog.GetItem(each.button), BM_SETCHECK, BST_CHECKED, 0);
            dialog.Press(IDOK);
        });
        driver.Expect(IDD_MACRO_EDITOR, [&](DialogAtHand& dialog) {
            const ScopeExit close{[&] { dialog.Press(IDCANCEL); }};
            const auto shown = ::SendMessageA(dialog.GetItem(IDC_MACRO_MODULES), LB_GETCURSEL, 0, 0);
            ASSERT_GE(shown, 0);
            EXPECT_EQ(Rows(dialog, IDC_MACRO_MODULES, false)[static_cast<std::size_t>(shown)], each.listed);
            // The declaration is searched for and not compared with the whole text, since the
            // second round finds the first round's procedure in the same module.
            EXPECT_NE(dialog.GetItemText(IDC_MACRO_TEXT).find("Sub " + each.procedure + "(Cancel)\r\n"),
                      std::string::npos)
                << dialog.GetItemText(IDC_MACRO_TEXT);
            // The caret stands at the start of the line after the procedure's first.
            const std::string shownText = dialog.GetItemText(IDC_MACRO_TEXT);
            const std::size_t declaration = shownText.find("Sub " + each.procedure + "(");
            ASSERT_NE(declaration, std::string::npos);
            DWORD caret = 0;
            ::SendMessageA(dialog.GetItem(IDC_MACRO_TEXT), EM_GETSEL, reinterpret_cast<WPARAM>(&caret), 0);
            // The position after the declaration's line end, two characters long, is the start of
            // the procedure's empty body.
            EXPECT_EQ(caret, shownText.find("\r\n", declaration) + 2);
        });
        RunCodeAssistant(document);
        EXPECT_TRUE(driver.AllAnswered());
    }
    // A missing project or module gives "(none)", so that it cannot be taken for a module with an
    // empty text.
    const auto text = [&](CMacroProject* project, std::string_view name) {
        const MacroModule* found = project ? project->FindModule(name) : nullptr;
        return found ? found->text : std::string{"(none)"};
    };
    // Each editor was cancelled, yet the procedures are here, so the assistant stores them itself
    // and does not wait for the editor's OK. The first two scopes share this module, and their
    // procedures stand in the order they were written, an empty line between them.
    EXPECT_EQ(text(host.GetDocumentProject(document), module),
              "Sub Box_OnMove(Cancel)\n\nEnd Sub\n\nSub AnyShape_OnMove(Cancel)\n\nEnd Sub\n");
    EXPECT_EQ(text(host.GetDocumentProject(document), "ThisDocument"), "Sub AnyShape_OnMove(Cancel)\n\nEnd Sub\n");
    EXPECT_EQ(text(host.FindShapeProject(*shapeClass), "ThisShapeClass"), "Sub Shape_OnMove(Cancel)\n\nEnd Sub\n")
        << "the class's project was made for it";
    EXPECT_TRUE(shapeClass->HasProject());
    EXPECT_TRUE(host.IsObjectItemConnected(box)) << "the object's own code item is there to hear it";

    // Cancelled, nothing is written.
    driver.Expect(IDD_CODE_ASSISTANT, [](DialogAtHand& dialog) { dialog.Press(IDCANCEL); });
    RunCodeAssistant(document);
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_EQ(text(host.GetDocumentProject(document), "ThisDocument"), "Sub AnyShape_OnMove(Cancel)\n\nEnd Sub\n");
}

TEST_F(MacroEditorTest, TheCodeAssistantOpensTheCodeAsEditCodeDoesWithoutASelectionAndForAControl) {
    const FormControlServer server;
    COleObject& agree = AddFormControl("Agree");
    const std::string module = host.GetChartModule(chart);
    // Awaits the macro editor only. The assistant is not queued, so the handler is answered only
    // if the editor comes directly.
    const auto opened = [&](const std::string& object) {
        driver.Expect(IDD_MACRO_EDITOR, [&, object](DialogAtHand& dialog) {
            const ScopeExit close{[&] { dialog.Press(IDCANCEL); }};
            EXPECT_EQ(dialog.GetItemText(IDC_MACRO_OBJECT), object);
        });
        RunCodeAssistant(document);
        EXPECT_TRUE(driver.AllAnswered()) << "no Code Assistant dialog, the macro editor at once";
    };
    chart.GetSelection().DeselectAll();
    opened(module);
    chart.GetSelection().SelectOnly(agree);
    // A control has its own events in the macro editor, so selecting it leads to the same place as
    // a double click on it.
    opened("Agree");
}

// Checks the list of properties first through the host and then in the dialog, sets one value
// there, and undoes it. Along the way it makes sure that looking at properties does not count as a
// change to the project.
TEST_F(MacroEditorTest, VbPropertiesListsTheSelectedShapesPropertiesByCategoryAndSetsOneAsOneStep) {
    CShape& shape = AddShapeAt(0);
    chart.GetSelection().Add(shape);
    // The chart's module is made before the starting state is taken, so that making it does not
    // count as a change later.
    ASSERT_FALSE(host.GetChartModule(chart).empty());
    // Closing the code item here gives the check after the dialog its meaning: the shape is
    // connected then only if the dialog made the item again.
    ASSERT_EQ(host.CloseObjectItem(shape), S_OK);
    ASSERT_FALSE(host.IsAnyProjectChanged(document));
    // Reads the list anew at each call and joins category and value, so one comparison covers
    // both. For a property that is not listed it gives "(none)".
    const auto value = [&](std::string_view name) {
        for (const MacroProperty& property : host.ListObjectProperties(shape)) {
            if (property.name == name)
                return property.category + ":" + property.value;
        }
        return std::string{"(none)"};
    };
    const std::string width = value("Width");
    ASSERT_TRUE(width.starts_with("Position:")) << width;
    // The next checks take both sides of the rule for what is listed: a value under a named
    // category, values under "Misc", and names that must not appear at all.
    EXPECT_EQ(value("LineColor"), "(none)") << "what the object's code cannot read is not listed";
    EXPECT_TRUE(value("FillColor").starts_with("Fill:")) << value("FillColor");
    // Every plain value of the object's code is there, those that its kind's categories do not name under "Misc";
    // what hands out an object is not.
    EXPECT_TRUE(value("BorderColor").starts_with("Misc:")) << value("BorderColor");
    EXPECT_TRUE(value("UniqueID").starts_with("Misc:")) << value("UniqueID");
    EXPECT_EQ(value("Graphic"), "(none)");
    const std::vector<MacroProperty> listed = host.ListObjectProperties(shape);
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(listed.front().name, "FillColor") << "in the order of the kind's categories";
    // Each is spelt as the model spells its properties, whatever parameter gave the type library its spelling, and
    // those under "Misc" come in the order of their names.
    std::vector<std::string> others;
    for (const MacroProperty& property : listed) {
        // The cast is needed because the function is defined only for values of an unsigned char,
        // and a plain char may be negative.
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(property.name.front()))) << property.name;
        if (property.category == "Misc")
            others.push_back(property.name);
    }
    EXPECT_NE(std::ranges::find(others, "Name"), others.end());
    EXPECT_TRUE(std::ranges::is_sorted(
        others, [](const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; }));
    driver.Expect(IDD_VB_PROPERTIES, [&](DialogAtHand& dialog) {
        // The dialog is closed however the checks end.
        const ScopeExit close{[&] { dialog.Press(IDOK); }};
        test::TakeScreenshot(dialog.GetHwnd(), "vb-properties");
        const std::vector<std::string> rows = Rows(dialog, IDC_VB_PROPERTIES_LIST, false);
        // A row holds category, name and value with tabs between them, so the tab after "Width"
        // keeps out longer names that begin with it.
        const auto row =
            std::ranges::find_if(rows, [](const std::string& each) { return each.starts_with("Position\tWidth\t"); });
        ASSERT_NE(row, rows.end()) << (rows.empty() ? "no rows" : rows.front());
        // Kept as a number, because the rows are read again after the change and the property has
        // to be in the same place.
        const auto index = static_cast<std::size_t>(row - rows.begin());
        dialog.Select(IDC_VB_PROPERTIES_LIST, static_cast<int>(index));
        // "Position:" has nine characters, so what follows them is the value alone, as the
        // dialog's box shows it.
        EXPECT_EQ(dialog.GetItemText(IDC_VB_PROPERTIES_VALUE), width.substr(9));
        // The answer carries the button's id in its low word and a flag in its high word, so only
        // the low word is compared.
        const auto defaultButton = [&] { return LOWORD(::SendMessageA(dialog.GetHwnd(), DM_GETDEFID, 0, 0)); };
        EXPECT_EQ(defaultButton(), IDOK);
        ::SetFocus(dialog.GetItem(IDC_VB_PROPERTIES_VALUE));
        EXPECT_EQ(defaultButton(), IDC_VB_PROPERTIES_SET) << "Enter in the value sets it, where it closed the dialog";
        ::SetFocus(dialog.GetItem(IDC_VB_PROPERTIES_LIST));
        EXPECT_EQ(defaultButton(), IDOK);
        dialog.SetText(IDC_VB_PROPERTIES_VALUE, "2500");
        dialog.Press(IDC_VB_PROPERTIES_SET);
        // The row shows the new value at once, without the dialog being opened again.
        EXPECT_EQ(Rows(dialog, IDC_VB_PROPERTIES_LIST, false).at(index), "Position\tWidth\t2500");
        dialog.SetText(IDC_VB_PROPERTIES_VALUE, "wide");
        dialog.Press(IDC_VB_PROPERTIES_SET);
        // The refused word leaves the property at 2500, as the value read after the dialog shows.
        EXPECT_EQ(dialog.GetItemText(IDC_VB_PROPERTIES_STATUS), "Width does not take this value.");
    });
    EXPECT_TRUE(ShowVbProperties(document));
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_TRUE(host.IsObjectItemConnected(shape)) << "the shown object has its code item";
    EXPECT_FALSE(host.IsAnyProjectChanged(document)) << "which changes nothing in the project";
    EXPECT_EQ(value("Width"), "Position:2500");
    // One undo brings back the first width, so setting 2500 made a single step and the refused
    // value made none.
    EXPECT_TRUE(Undo());
    EXPECT_EQ(value("Width"), width) << "the change is one step of the document's history";

    // Without a selection the chart's module is shown in the macro editor.
    chart.GetSelection().RemoveAll();
    // The same command now leads to another dialog, so it is the macro editor that is awaited.
    driver.Expect(IDD_MACRO_EDITOR, [&](DialogAtHand& dialog) {
        EXPECT_EQ(Rows(dialog, IDC_MACRO_OBJECT, true).front(), host.FindChartModule(chart));
        dialog.Press(IDCANCEL);
    });
    // True although the editor was cancelled, so the result here does not tell how the dialog was
    // closed.
    EXPECT_TRUE(ShowVbProperties(document));
    EXPECT_TRUE(driver.AllAnswered());
}

// Takes two kinds of control, a check box and a spin button, and checks that each lists only its
// own members, that values set through the host arrive in the control itself, and that the window
// shows them.
TEST_F(MacroEditorTest, VbPropertiesListsAFormControlsOwnMembersByItsKindAndAChangeReachesTheControl) {
    const FormControlServer ticks;
    const FormControlServer spins{FormControlKind::SpinButton};
    COleObject& agree = AddFormControl("Agree");
    COleObject& count = AddFormControl("Count", FormControlKind::SpinButton);
    // Writes each property as category, name and value in one string, in the order of the list, so
    // that a single comparison covers all three.
    const auto listed = [&](COleObject& control) {
        std::vector<std::string> rows;
        for (const MacroProperty& property : host.ListObjectProperties(control))
            rows.push_back(property.category + ":" + property.name + "=" + property.value);
        return rows;
    };
    const auto has = [](const std::vector<std::string>& rows, std::string_view row) {
        return std::ranges::find(rows, row) != rows.end();
    };
    // Asks the control through its own dispatch interface and not through the host's list, so a
    // value found here has really reached the control.
    const auto read = [](COleObject& control, const wchar_t* name) {
        const ComPtr<IDispatch> code = control.GetItem()->GetDispatch();
        // The call takes its names as non-const pointers but only reads them, so the literal is
        // passed with its const cast away.
        LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
        DISPID id = DISPID_UNKNOWN;
        DISPPARAMS none{};
        Variant value;
        // The tests run from left to right and stop at the first failure: the name is not looked
        // up without an interface, and the value is not fetched without an id. Each failure gives
        // "(none)".
        if (!code || FAILED(code->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id)) ||
            FAILED(code->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, value.Put(), nullptr,
                                nullptr)))
            return std::string{"(none)"};
        return value.ToText();
    };
    // Each kind lists what its code reaches, first its own members under their categories, then the object's.
    const std::vector<std::string> tick = listed(agree);
    ASSERT_GE(tick.size(), 2u);
    // The fixed positions 0 and 1 show that the control's own members come before those which each
    // object has, such as its name under "Misc".
    EXPECT_EQ(tick.at(0), "Appearance:Caption=Check Box");
    EXPECT_TRUE(tick.at(1).starts_with("Data:Value=")) << tick.at(1);
    EXPECT_TRUE(has(tick, "Misc:Name=Agree"));
    const std::vector<std::string> spin = listed(count);
    EXPECT_TRUE(has(spin, "Data:Value=0"));
    EXPECT_TRUE(has(spin, "Data:Min=0"));
    EXPECT_TRUE(has(spin, "Data:Max=100"));
    EXPECT_FALSE(std::ranges::any_of(spin, [](const std::string& row) { return row.starts_with("Appearance:"); }))
        << "a spin button has no caption";
    EXPECT_FALSE(std::ranges::any_of(tick, [](const std::string& row) { return row.starts_with("Data:Min"); }));

    // What the list sets, the control holds, each value taken in its kind's type, and the document keeps.
    document.SetModifiedFlag(false);
    // The upper limit drops from 100 to 10 first, and the value of 7 set after it lies inside the
    // new range.
    EXPECT_TRUE(host.SetObjectProperty(count, "Max", "10"));
    EXPECT_TRUE(document.IsModified());
    EXPECT_TRUE(host.SetObjectProperty(count, "Value", "7"));
    EXPECT_EQ(read(count, L"Max"), "10");
    EXPECT_EQ(read(count, L"Value"), "7");
    // A word cannot be turned into the number that this member holds, so the call answers false
    // and does not report a success.
    EXPECT_FALSE(host.SetObjectProperty(count, "Value", "many"));
    EXPECT_FALSE(host.SetObjectProperty(count, "Caption", "Count")) << "a member of another kind";
    // The former text is kept and compared for a difference, so the test does not depend on how
    // the control spells its two states.
    const std::string unticked = read(agree, L"Value");
    EXPECT_TRUE(host.SetObjectProperty(agree, "Value", "True"));
    EXPECT_NE(read(agree, L"Value"), unticked);
    EXPECT_TRUE(host.SetObjectProperty(agree, "Caption", "I agree"));
    EXPECT_EQ(read(agree, L"Caption"), "I agree");

    // The window shows them, where it said that the control had none.
    chart.GetSelection().SelectOnly(count);
    driver.Expect(IDD_VB_PROPERTIES, [&](DialogAtHand& dialog) {
        const ScopeExit close{[&] { dialog.Press(IDOK); }};
        const std::vector<std::string> rows = Rows(dialog, IDC_VB_PROPERTIES_LIST, false);
        // Shows the 10 set through the host above, so the window reads the control's present
        // value.
        EXPECT_TRUE(has(rows, "Data\tMax\t10")) << (rows.empty() ? "no rows" : rows.front());
        EXPECT_EQ(dialog.GetItemText(IDC_VB_PROPERTIES_STATUS), "");
    });
    EXPECT_TRUE(ShowVbProperties(document));
    EXPECT_TRUE(driver.AllAnswered());
}

}  // namespace
}  // namespace ledgrove
