// The note viewer: the note it chooses, typing into it as one undo step, and how it opens and closes.
#include "view_fixture.h"

#include "core/editing/commands/command_ids.h"
#include "core/editing/format/text_format_target.h"
#include "core/editing/transfer/commands/text_edit_commands.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "core/model/shapes/shape_notes.h"
#include "core/model/undo/transactions.h"
#include "core/text/editing/text_edit.h"
#include "core/text/fonts/font_desc.h"
#include "core/text/model/rich_text.h"
#include "support/core/chart_test.h"
#include "support/dialog_driver.h"
#include "support/sandbox.h"
#include "support/test_printer.h"
#include "ui/shell/document_commands.h"
#include "ui/text/text_format_commands.h"
#include "ui/view/note_viewer.h"

#include <winspool.h>

namespace ledgrove {
namespace {

class NoteViewer : public ViewTest {
protected:
    // The members are initialised in the order of their declaration, so chart must stay declared
    // before the two shapes, which are added to it. Their texts tell them apart: "Ship" has a note
    // and "Bill" has none.
    NoteViewer()
        : chart(*view->GetChart()),
          noted(AddShape(chart, Rect::FromSize({1440, 1440}, {1440, 720}), "Ship")),
          plain(AddShape(chart, Rect::FromSize({4320, 1440}, {1440, 720}), "Bill")) {
        activeViews->SetActiveView(view);
        SetShapeNoteText(chart, noted, "Check the address first.");
    }
    ~NoteViewer() override {
        // A test may already have closed the viewer, hence the check. This runs before the base
        // fixture is torn down, so the viewer does not outlive the view and document it shows.
        if (CNoteViewer* viewer = NoteViewerOf(nullptr))
            viewer->DestroyWindow();
    }

    // Selecting alone turns the viewer only when messages are pumped, so Refresh is called to show
    // the shape at once. The returned pane belongs to the viewer and must not be used after the
    // viewer is destroyed.
    CNotePane& ShowFor(CShape& shape) {
        chart.GetSelection().SelectOnly(shape);
        EXPECT_TRUE(CNoteViewer::Show());
        CNoteViewer* viewer = NoteViewerOf(nullptr);
        viewer->Refresh();
        return *viewer->GetPane();
    }

    void Undo() {
        CUndoTransaction replay{document, 0};
        // The replay runs in a transaction marked as not undoable before it begins; otherwise
        // taking a step back would itself be recorded as a new step.
        replay.SetNoUndo();
        ASSERT_TRUE(replay.Begin());
        document.GetUndoManager().Undo();
        replay.End();
    }

    CChart& chart;
    CShape& noted;
    CShape& plain;
};

TEST_F(NoteViewer, ShowsTheNoteOfTheOneSelectedShapeElseTheFirstSelectedWithANote) {
    CNotePane& pane = ShowFor(noted);
    EXPECT_TRUE(CNoteViewer::IsVisible());
    EXPECT_EQ(pane.GetShape(), &noted);
    EXPECT_EQ(pane.GetText()->GetText(), "Check the address first.");
    EXPECT_EQ(NoteViewerOf(nullptr)->GetWindowText(), FormatNoteHeading(&chart, &noted));
    pane.SetFocus();
    EXPECT_FALSE(test::TakeScreenshot(NoteViewerOf(nullptr)->GetSafeHwnd(), "note-viewer").empty());

    // The shape without a note is selected first, so picking simply the first selected shape would
    // give the wrong answer here.
    chart.GetSelection().SelectOnly(plain);
    chart.GetSelection().Add(noted);
    NoteViewerOf(nullptr)->Refresh();
    EXPECT_EQ(pane.GetShape(), &noted) << "of two, the one with a note";

    chart.GetSelection().SelectOnly(plain);
    NoteViewerOf(nullptr)->Refresh();
    EXPECT_EQ(pane.GetShape(), &plain);
    EXPECT_EQ(pane.GetText()->GetText(), "") << "an empty note to write";
    // The pane offers an empty text of its own; the shape gets a note only when something typed is
    // put back.
    EXPECT_EQ(plain.GetNote(), nullptr) << "showing it adds none";
}

TEST_F(NoteViewer, TheViewerTurnsToTheNewSelectionWhenItIsToldOfIt) {
    CNotePane& pane = ShowFor(plain);
    chart.GetSelection().SelectOnly(noted);
    // The viewer hears of the new selection through a message, so it still shows the old shape
    // until messages are pumped.
    EXPECT_EQ(pane.GetShape(), &plain) << "not in the middle of the change";
    test::PumpMessages();
    EXPECT_EQ(pane.GetShape(), &noted);
    EXPECT_EQ(pane.GetText()->GetText(), "Check the address first.");

    chart.GetSelection().DeselectAll();
    test::PumpMessages();
    EXPECT_EQ(pane.GetShape(), nullptr) << "nothing selected, no note";
    // Both additions happen before the next pump, so the viewer judges the finished selection and
    // not the state after the first one.
    chart.GetSelection().Add(plain);
    chart.GetSelection().Add(noted);
    test::PumpMessages();
    EXPECT_EQ(pane.GetShape(), &noted) << "of two, the one with a note";
}

TEST_F(NoteViewer, WhatIsTypedGoesIntoTheShapeAsOneStepWhenTheViewerTurnsAway) {
    CNotePane& pane = ShowFor(plain);
    pane.SetFocus();
    test::TypeText(pane.GetSafeHwnd(), "Call back");
    test::PumpMessages();
    // The typed text is still in the pane alone, marked as modified. The shape is written to when
    // the edit ends.
    EXPECT_TRUE(pane.IsModified());
    EXPECT_EQ(plain.GetNote(), nullptr) << "not before the edit ends";

    chart.GetSelection().SelectOnly(noted);
    // Turning to another shape ends the edit of the first, and its text goes into that shape and
    // not into the newly selected one.
    NoteViewerOf(nullptr)->Refresh();
    ASSERT_NE(plain.GetNote(), nullptr);
    EXPECT_EQ(plain.GetNote()->GetText(), "Call back");

    // A single undo has to remove all nine typed characters together with the note itself, as the
    // shape had none before.
    Undo();
    EXPECT_EQ(plain.GetNote(), nullptr) << "the whole edit in one step";
}

TEST_F(NoteViewer, UndoShowsTheUndoneNoteAndLaterTypingKeepsIt) {
    CNotePane& pane = ShowFor(noted);
    pane.SetFocus();
    // The caret is moved to the end first, so that the typed words follow the existing sentence.
    pane.GetText()->MoveCaret(pane.GetText()->GetCharCount());
    test::TypeText(pane.GetSafeHwnd(), " Then ship.");
    test::PumpMessages();
    // Moving the focus to the view ends the edit and puts the text into the shape. The pump lets
    // the pane react before the note is read.
    view->SetFocus();
    test::PumpMessages();
    ASSERT_EQ(noted.GetNote()->GetText(), "Check the address first. Then ship.");

    CDocumentCommandTarget commands{document};
    // This goes through the document's Undo command and not the fixture's Undo(), because the
    // viewer is expected to follow the command and reload its text.
    ASSERT_TRUE(commands.OnCmdMsg(CommandMessage::Execute(cmd::kUndo)));
    EXPECT_EQ(noted.GetNote()->GetText(), "Check the address first.");
    EXPECT_EQ(pane.GetText()->GetText(), "Check the address first.") << "the viewer shows the undone note";

    pane.SetFocus();
    test::TypeText(pane.GetSafeHwnd(), "!");
    test::PumpMessages();
    view->SetFocus();
    test::PumpMessages();
    // If the pane still held the text from before the undo, this edit would bring " Then ship."
    // back.
    EXPECT_EQ(noted.GetNote()->GetText(), "Check the address first.!") << "typing goes on from the undone note";

    // Typing not yet put back is a step of its own, which Undo takes back alone.
    pane.SetFocus();
    test::TypeText(pane.GetSafeHwnd(), "?");
    test::PumpMessages();
    // The "?" has not reached the shape yet. The command must take back that edit alone, leaving
    // the "!" of the step before, and the pane must end up unmodified.
    ASSERT_TRUE(commands.OnCmdMsg(CommandMessage::Execute(cmd::kUndo)));
    EXPECT_EQ(noted.GetNote()->GetText(), "Check the address first.!");
    EXPECT_EQ(pane.GetText()->GetText(), "Check the address first.!");
    EXPECT_FALSE(pane.IsModified());
}

TEST_F(NoteViewer, EmptyingANoteRemovesItAndLosingTheFocusEndsTheEdit) {
    CNotePane& pane = ShowFor(noted);
    pane.SetFocus();
    pane.GetText()->SelectAll();
    test::SendKey(pane.GetSafeHwnd(), VK_DELETE);
    test::PumpMessages();
    view->SetFocus();
    test::PumpMessages();
    // Emptying the text takes the note away altogether, so the pointer is null and does not lead
    // to an empty note.
    EXPECT_EQ(noted.GetNote(), nullptr);
    Undo();
    ASSERT_NE(noted.GetNote(), nullptr);
    EXPECT_EQ(noted.GetNote()->GetText(), "Check the address first.");
}

TEST_F(NoteViewer, TheFocusedNoteIsWhatTheFormatAndEditCommandsActOn) {
    CNotePane& pane = ShowFor(noted);
    pane.SetFocus();
    test::PumpMessages();
    EXPECT_EQ(GetFocusedRichText(), pane.GetText());
    // The target is built while the pane has the focus, and its kind must be the note although the
    // shape itself is still selected in the chart.
    CTextFormatTarget target{chart, false};
    EXPECT_EQ(target.GetKind(), TextFormatKind::Note);

    // Bold on the whole note is an edit of the note, which goes into the shape when the focus leaves.
    pane.GetText()->SelectAll();
    CTextFormatCmdTarget{chart}.OnCmdMsg(CommandMessage::Execute(cmd::kBold));
    EXPECT_TRUE(pane.IsModified());
    view->SetFocus();
    test::PumpMessages();
    EXPECT_EQ(GetFocusedRichText(), nullptr);
    ASSERT_NE(noted.GetNote(), nullptr);
    const CRichText& note = *noted.GetNote();
    // The format is looked up from the first character, which is covered because all the text was
    // selected when Bold was applied.
    EXPECT_TRUE(note.GetFormatFontDesc(note.GetFormatAt(0)).style.Has(FontEffect::Bold));

    // Copying from the Edit menu changes nothing: no edit is left to commit.
    const test::ClipboardLock clipboard;
    pane.SetFocus();
    test::PumpMessages();
    pane.GetText()->SelectAll();
    EXPECT_TRUE(TextEditDo(TextEditCommand::Copy));
    // The commit before has cleared the modified flag, so a copy that wrongly counted as an edit
    // would show here.
    EXPECT_FALSE(pane.IsModified());
}

TEST_F(NoteViewer, TypingGoesToTheNoteAndNotToTheMainWindowsAccelerators) {
    CNotePane& pane = ShowFor(noted);
    pane.SetFocus();
    // The range from 0 to 6 is "Check " with its space, so deleting it leaves "the address first."
    pane.GetText()->SetSelection(0, 6);
    MSG key{.hwnd = pane.GetSafeHwnd(), .message = WM_KEYDOWN, .wParam = VK_DELETE, .lParam = 1};
    // The message is handed over directly and not posted. True means it was used up, so Delete
    // cannot go on to an accelerator that would act on the selected shape.
    EXPECT_TRUE(pane.PreTranslateMessage(key)) << "taken before any accelerator";
    EXPECT_EQ(pane.GetText()->GetText(), "the address first.");
    EXPECT_NE(noted.GetChart(), nullptr) << "the shape stays";
    MSG help{.hwnd = pane.GetSafeHwnd(), .message = WM_KEYDOWN, .wParam = VK_F1, .lParam = 1};
    // F1 is not an editing key, so the pane declines it and it can still reach the main window's
    // handling.
    EXPECT_FALSE(pane.PreTranslateMessage(help));
}

TEST_F(NoteViewer, AClosingDocumentIsLetGoAndHideEndsTheViewer) {
    CNotePane& pane = ShowFor(noted);
    test::TypeText(pane.GetSafeHwnd(), "x");
    // The pane lets go of the shape and drops the typed text, where turning to another shape would
    // have written it.
    CNoteViewer::ForgetDocument(document);
    EXPECT_EQ(pane.GetShape(), nullptr);
    EXPECT_EQ(noted.GetNote()->GetText(), "Check the address first.") << "nothing written into a closing document";

    CNoteViewer::Hide();
    // Hide clears the flag at once, but the window itself is gone only after messages have been
    // pumped.
    EXPECT_FALSE(CNoteViewer::IsShownFlagSet());
    test::PumpMessages();
    EXPECT_EQ(NoteViewerOf(nullptr), nullptr);
}

TEST_F(NoteViewer, WhileAModalDialogDisablesTheMainWindowItOpensDisabled) {
    // Disabling the frame stands in for a modal dialog. The viewer must open visible but disabled,
    // or it would take input behind the dialog.
    frame.EnableWindow(false);
    ASSERT_TRUE(CNoteViewer::Show());
    const CNoteViewer* viewer = NoteViewerOf(nullptr);
    EXPECT_TRUE(viewer->IsWindowVisible());
    EXPECT_FALSE(viewer->IsWindowEnabled());
    // The frame is enabled again so that the fixture is torn down from its normal state.
    frame.EnableWindow(true);
}

TEST_F(NoteViewer, TheEditCommandsWorkOnTheNoteAndAreDisabledWithoutOne) {
    CNotePane& pane = ShowFor(noted);
    CNoteViewer& viewer = *NoteViewerOf(nullptr);
    pane.GetText()->SetSelection(0, 6);
    EXPECT_TRUE(viewer.ExecuteCommand(33008)) << "Clear";
    EXPECT_EQ(pane.GetText()->GetText(), "the address first.");
    EXPECT_TRUE(pane.IsModified());

    EXPECT_TRUE(viewer.QueryCommand(33004).IsEnabled()) << "Print Note";

    // The viewer stays open but has no note left, so the same commands that worked above must now
    // report themselves disabled.
    CNoteViewer::ForgetChart(chart);
    for (const CommandId id : {33004, 33005, 33006, 33007, 33008, 33265, 37121, 32877})
        EXPECT_FALSE(viewer.QueryCommand(id).IsEnabled()) << id;
}

TEST_F(NoteViewer, PrintNoteTakesTheEditAndAsksForThePrinterFirst) {
    // The default printer is a setting shared beyond this test, so the lock is held from before it
    // is changed until the test ends.
    const test::PrinterLock printing;
    ::SetDefaultPrinterA(test::InstallTestPrinter());
    CNotePane& pane = ShowFor(noted);
    pane.GetText()->SetSelection(0, 6);
    CNoteViewer& viewer = *NoteViewerOf(nullptr);
    // Clearing the first word leaves an edit that has not reached the shape yet, which the print
    // command has to put there.
    ASSERT_TRUE(viewer.ExecuteCommand(33008));
    test::DialogDriver driver;
    // The printer dialog is cancelled, so nothing is printed, yet the edit must be in the shape by
    // then.
    driver.Expect(0, [](test::DialogAtHand& dialog) { dialog.Press(IDCANCEL); });
    EXPECT_TRUE(viewer.ExecuteCommand(33004));
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_EQ(noted.GetNote()->GetText(), "the address first.") << "the edit went into the shape first";
}

}  // namespace
}  // namespace ledgrove
