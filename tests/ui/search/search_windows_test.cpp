// A search through the running editor shows a match in a shape's note in the note window, and a match in a data
// field's value in the editor of that field on the Shape Properties sheet, and replaces it there.
#include <gtest/gtest.h>

#include "core/data/fields/field_access.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/transactions.h"
#include "core/model/undo/undo_manager.h"
#include "core/text/editing/text_edit.h"
#include "core/text/model/rich_text.h"
#include "core/text/search/find_replace.h"
#include "platform/framework/application.h"
#include "support/core/chart_test.h"
#include "support/core/recording_ports.h"
#include "support/windows.h"
#include "ui/dialogs/properties/data_field_page.h"
#include "ui/dialogs/properties/shape_properties_sheet.h"
#include "ui/shell/editor.h"
#include "ui/shell/main_frame.h"
#include "ui/text/rich_text_editor.h"
#include "ui/view/grov_view.h"
#include "ui/view/in_place_editor.h"
#include "ui/view/note_viewer.h"

namespace ledgrove {
namespace {

/// The text with brackets around its selection.
std::string Bracketed(std::string text, TextRange range) {
    // The end goes in first, because an insertion at the start would shift it by one. For "delta
    // beta" with the range 6 to 10, "]" goes in at 10 and "[" at 6, which gives "delta [beta]". An
    // empty range gives "[]" at the caret.
    return text.insert(std::size_t(range.end), "]").insert(std::size_t(range.first), "[");
}

// Without a selection the caret stands in as an empty range, so a test can also check where the
// caret is.
std::string Bracketed(const CRichText& text) {
    const int caret = text.GetInsertionPosition();
    return Bracketed(text.GetText(), text.HasSelection() ? text.GetSelection() : TextRange{caret, caret});
}

std::string Bracketed(HWND edit) {
    std::array<char, 256> text{};
    ::GetWindowTextA(edit, text.data(), static_cast<int>(text.size()));
    // EM_GETSEL writes both ends through these pointers; its return value holds only 16 bits of
    // each.
    DWORD first = 0;
    DWORD end = 0;
    ::SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&first), reinterpret_cast<LPARAM>(&end));
    return Bracketed(text.data(), {static_cast<int>(first), static_cast<int>(end)});
}

// Runs a whole editor with its main frame and an open document, and searches through one
// CFindReplace, so that each press goes on from the match before it.
class SearchWindows : public testing::Test {
protected:
    SearchWindows() {
        SetUndoLevels(kUnlimitedUndoLevels);
        EXPECT_TRUE(editor.Start(SW_SHOWNORMAL, {}));
        test::PumpMessages();
        document = dynamic_cast<CGrovDoc*>(editor.GetMainFrame().GetActiveDocument());
        // Either pointer may be null if the start gave no document. A constructor cannot use
        // ASSERT to stop a test, so each test begins by asserting that chart is set, which covers
        // the document too.
        chart = document ? document->GetCurrentChart() : nullptr;
    }
    ~SearchWindows() override {
        CloseShapePropertiesSheet();
        CNoteViewer::Hide();
        // A modified document could make the frame ask about saving when it closes, so the flags
        // are cleared first.
        for (CDocument* open : CWinApp::GetDocuments())
            open->SetModifiedFlag(false);
        editor.GetMainFrame().SendMessage(WM_CLOSE);
        test::PumpMessages();
    }

    int Press(FindAction action, std::string findText, std::string replacement = {}) {
        const int count = finder.DoFindReplace(document, action, {std::move(findText), std::move(replacement)});
        // Lets the windows that the search opened or changed handle their posted messages before
        // the test looks at them.
        test::PumpMessages();
        return count;
    }

    CShape& AddNamedShape(int column, std::string_view text) {
        // Columns start 2000 apart and shapes are 1440 wide, so neighbours keep a gap of 560:
        // column 1 spans 2000 to 3440.
        return AddShape(*chart, {column * 2000, 0, column * 2000 + 1440, 720}, text);
    }

    FieldId AddField(std::string name) {
        return AddFieldTemplate(chart->GetFieldTemplates(), {.name = std::move(name), .type = FieldType::Text});
    }

    // Declared first, so it is destroyed last, after the user port and the finder. The
    // constructor's body starts it only once the port is installed.
    CEditor editor{[] { return std::make_unique<CGrovView>(); }};
    ScriptedUser user;
    ScopedPort<UserPort> installedUser{user};
    CFindReplace finder;
    CGrovDoc* document = nullptr;
    CChart* chart = nullptr;
};

/// The in-place editor's window shows its text as it now is: painting it again changes none of its pixels.
void ExpectEditorShowsItsText(const char* what) {
    const CRichTextEditor* const editor = CInPlaceTextEditor::GetInstalled()->GetEditor();
    ASSERT_TRUE(editor) << what;
    const HWND window = editor->GetSafeHwnd();
    // Taken before the forced repaint. If the selection changed without the window being redrawn,
    // these pixels are stale and differ from those read afterwards.
    const std::vector<std::uint32_t> shown = test::ClientPixels(window);
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // Compared inside EXPECT_TRUE so that a failure prints the description and not every pixel.
    EXPECT_TRUE(test::ClientPixels(window) == shown) << what;
}

TEST_F(SearchWindows, AMatchInAMainTextIsWhatTheEditorHighlights) {
    ASSERT_NE(chart, nullptr);
    CShape& first = AddNamedShape(0, "alpha beta gamma beta");
    CShape& second = AddNamedShape(1, "delta beta");

    Press(FindAction::FindNext, "beta");
    ASSERT_EQ(GetActiveTextEditor(), first.GetTextArea(0));
    EXPECT_EQ(Bracketed(*first.GetTextArea(0)), "alpha [beta] gamma beta");
    ExpectEditorShowsItsText("the editor that the match opened shows the match selected, not the whole text");
    test::TakeScreenshot(editor.GetMainFrame().GetSafeHwnd(), "main_text_search_match");

    // The text holds "beta" twice, so this press stays in the same shape and moves the selection
    // from the first to the second.
    Press(FindAction::FindNext, "beta");
    EXPECT_EQ(Bracketed(*first.GetTextArea(0)), "alpha beta gamma [beta]");
    ExpectEditorShowsItsText("the open editor shows the next match in its text");

    // The first text has no match left, so the search goes on to the next shape and the active
    // editor changes with it.
    Press(FindAction::FindNext, "beta");
    ASSERT_EQ(GetActiveTextEditor(), second.GetTextArea(0));
    EXPECT_EQ(Bracketed(*second.GetTextArea(0)), "delta [beta]");
    ExpectEditorShowsItsText("the editor of the next object shows its match");
}

TEST_F(SearchWindows, AMatchInANoteIsSelectedInTheNoteWindowAndReplacedThereInOneStep) {
    ASSERT_NE(chart, nullptr);
    // This shape gets no note, so the search has to pass over it to reach the match.
    AddNamedShape(0, "first");
    CShape& shape = AddNamedShape(1, "second");
    // The clone supplies a separate rich text to hold the note; the shape takes ownership of it in
    // SetNote.
    std::unique_ptr<CRichText> note = shape.GetTextArea(0)->Clone();
    note->SetText("a cat sat");
    shape.SetNote(std::move(note));
    finder.SetScope(SearchScope::Notes);

    Press(FindAction::FindNext, "cat");
    ASSERT_TRUE(CNoteViewer::IsVisible()) << "the note window opens on the match";
    const CNotePane* pane = NoteViewerOf(nullptr)->GetPane();
    ASSERT_EQ(pane->GetShape(), &shape);
    EXPECT_EQ(Bracketed(*pane->GetText()), "a [cat] sat");
    test::TakeScreenshot(NoteViewerOf(nullptr)->GetSafeHwnd(), "note_search_match");

    // The match selected by the press before is replaced at once. The caret then stands behind the
    // new word, at position 5 of "a dog sat".
    Press(FindAction::Replace, "cat", "dog");
    EXPECT_EQ(shape.GetNote()->GetText(), "a dog sat");
    EXPECT_EQ(Bracketed(*pane->GetText()), "a dog[] sat") << "the window shows the replacement";

    ASSERT_TRUE(UndoLastEdit(*document));
    EXPECT_EQ(shape.GetNote()->GetText(), "a cat sat") << "one step";

    // A search that starts afresh takes what the note window selects as the match at hand.
    CFindReplace fresh;
    fresh.SetScope(SearchScope::Notes);
    // The undo put "a cat sat" back into the note, so the pane is reloaded before the range is
    // set. Characters 2 to 5 are "cat", and since fresh has found nothing yet, this selection is
    // all it can start from.
    NoteViewerOf(nullptr)->GetPane()->Reload(0);
    NoteViewerOf(nullptr)->GetPane()->ShowRange({2, 5});
    fresh.DoFindReplace(document, FindAction::Replace, {"cat", "cow"});
    EXPECT_EQ(shape.GetNote()->GetText(), "a cow sat");
}

TEST_F(SearchWindows, AMatchInAFieldValueIsSelectedInItsEditorOnTheSheetAndReplacedThereInOneStep) {
    ASSERT_NE(chart, nullptr);
    CShape& other = AddNamedShape(0, "first");
    CShape& shape = AddNamedShape(1, "second");
    const FieldId owner = AddField("Owner");
    // The match lies in the second field, so the search must pick the right entry as well as the
    // right shape.
    const FieldId pet = AddField("Pet");
    CFieldAccess fields{*chart};
    ASSERT_TRUE(fields.SetValue(shape, owner, "Ann"));
    ASSERT_TRUE(fields.SetValue(shape, pet, "my cat"));
    // The sheet is open on another shape: the search turns it to the match's.
    ASSERT_TRUE(ShowShapePropertiesFor(&other));
    test::PumpMessages();
    finder.SetScope(SearchScope::Fields);

    Press(FindAction::FindNext, "cat");
    CShapePropertiesSheet* sheet = ShapePropertiesOf(editor.GetMainFrame().GetSafeHwnd());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->GetShape(), &shape);
    const HWND edit = sheet->GetDataFieldPage().GetValueEdit();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(Bracketed(edit), "my [cat]");
    test::TakeScreenshot(sheet->GetSafeHwnd(), "field_search_match");

    Press(FindAction::Replace, "cat", "dog");
    EXPECT_EQ(CFieldAccess::GetValueText(shape, pet), "my dog");
    // The edit window is asked for again rather than reused from before the replacement. "my dog"
    // has 6 characters, and the caret stands after the last.
    EXPECT_EQ(Bracketed(sheet->GetDataFieldPage().GetValueEdit()), "my dog[]") << "the editor shows the replacement";
    EXPECT_EQ(CFieldAccess::GetValueText(shape, owner), "Ann");

    ASSERT_TRUE(UndoLastEdit(*document));
    EXPECT_EQ(CFieldAccess::GetValueText(shape, pet), "my cat") << "one step";

    // A search that starts afresh takes the editor's selection as the match of that field alone: the other field's
    // value, where the same range would hold a match too, stays.
    ASSERT_TRUE(fields.SetValue(shape, owner, "my cat"));
    // The value was set directly on the shape, so the open sheet is told to show it.
    UpdateShapePropertiesFields(kFieldValuesChanged);
    // The entry of "Pet" gets "my cat" with characters 3 to 6, "cat", selected. "Owner" now holds
    // the same text, so only the field tells the two matches apart.
    const HWND again = GetDataFieldEntryWindow(pet);
    ASSERT_NE(again, nullptr);
    ::SetWindowTextA(again, "my cat");
    ::SendMessageA(again, EM_SETSEL, 3, 6);
    CFindReplace fresh;
    fresh.SetScope(SearchScope::Fields);
    fresh.DoFindReplace(document, FindAction::Replace, {"cat", "cow"});
    EXPECT_EQ(CFieldAccess::GetValueText(shape, pet), "my cow");
    EXPECT_EQ(CFieldAccess::GetValueText(shape, owner), "my cat");
}

}  // namespace
}  // namespace ledgrove
