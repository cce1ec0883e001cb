// A text edit in the editor, opened, typed into and closed in each of the ways that a person closes one, then undone
// to the start: the pages must be as they were opened, and Redo must give them as the edit left them.
#include <string>
#include <vector>

#include <prsht.h>

#include <gtest/gtest.h>

#include "core/diagramtypes/lanes/department.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/document/grov_doc.h"
#include "core/editing/commands/command_ids.h"
#include "core/model/chart/chart.h"
#include "core/model/selection/selection.h"
#include "core/model/undo/transactions.h"
#include "core/text/editing/text_edit.h"
#include "core/text/model/rich_text.h"
#include "editor_session.h"
#include "platform/framework/application.h"
#include "platform/graphics/geometry/position.h"
#include "resources/properties_ids.h"
#include "samples/charts/sample_charts.h"
#include "support/core/chart_state.h"
#include "support/dialog_driver.h"
#include "support/sandbox.h"
#include "support/windows.h"
#include "ui/shell/editor.h"
#include "ui/text/rich_text_editor.h"
#include "ui/view/grov_view.h"
#include "ui/view/in_place_editor.h"

namespace ledgrove {
namespace {

enum class Opening {
    Typing,       ///< A character typed with the object selected: what is typed goes after its text.
    EditText,     ///< The Edit Text command: the whole text selected, and replaced by what is typed.
    DoubleClick,  ///< In the object's text.
};

/// What happens in the edit after the first characters.
enum class During {
    Nothing,
    UndoAndTypeAgain,  ///< Undo takes back what was typed, inside the edit.
    VerticalText,      ///< The text is turned by a quarter.
    FontDialog,        ///< The Font sheet, which works inside the edit, answered with OK.
    InsertField,       ///< The field first offered, put in at the caret.
    RotateText,        ///< Rotate Text Left, which opens the edit again on the turned text.
    BoldAndType,       ///< Bold turned on at the caret, and more typed in it, a tab among it: the text has two formats.
};

enum class Closing {
    Escape,
    ClickElsewhere,
    Command,       ///< Bring to Front, which ends the edit before it runs.
    ToolCommand,   ///< A line type, which ends the edit and arms the line mode.
    FormatDialog,  ///< Format Object ends the edit and opens its sheet, answered with Cancel.
    DiagramSheet,  ///< Format Diagram ends the edit and opens its sheet, answered with OK.
    OtherObject,   ///< A character typed on another object ends this edit and opens one there.
};

struct EditCase {
    const char* name;
    void (*build)(CGrovDoc&);
    const char* text;  ///< The start of the edited object's text.
    Opening opening;
    During during;
    Closing closing;
};

std::string CaseName(const testing::TestParamInfo<EditCase>& info) {
    return info.param.name;
}

void PrintTo(const EditCase& edit, std::ostream* out) {
    *out << edit.name;
}

class TextEditUndo : public EditorSession, public testing::WithParamInterface<EditCase> {
protected:
    void OpenEdit(CDiagramObject& object, Opening opening) {
        Select(object);
        switch (opening) {
        case Opening::Typing:
            Type("ab");
            break;
        case Opening::EditText:
            Command(cmd::kEditText);
            Type("ab");
            break;
        case Opening::DoubleClick: {
            const HWND window = view->GetSafeHwnd();
            test::SendMouse(window, WM_LBUTTONDOWN, At(object), MK_LBUTTON);
            test::SendMouse(window, WM_LBUTTONUP, At(object));
            // The second press goes where a person's would: to the editor that the first one may have opened there.
            POINT point{At(object).x, At(object).y};
            const HWND under = ::ChildWindowFromPointEx(window, point, CWP_SKIPINVISIBLE);
            const HWND second = under ? under : window;
            ::MapWindowPoints(window, second, &point, 1);
            test::SendMouse(second, WM_LBUTTONDBLCLK, {point.x, point.y}, MK_LBUTTON);
            test::SendMouse(second, WM_LBUTTONUP, {point.x, point.y});
            test::PumpMessages();
            Type("ab");
            break;
        }
        }
    }

    /// The editor window shows its text as it now is: painting it again changes none of its pixels.
    static void ExpectEditorShowsItsText() {
        const CRichTextEditor* const editor = CInPlaceTextEditor::GetInstalled()->GetEditor();
        ASSERT_TRUE(editor);
        const HWND window = editor->GetSafeHwnd();
        const std::vector<std::uint32_t> shown = test::ClientPixels(window);
        ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        EXPECT_TRUE(test::ClientPixels(window) == shown) << "the editor shows what Undo left";
    }

    /// A command that opens a property sheet, closed with the button.
    void RunSheet(CommandId id, int button) {
        dialogs.AnswerOthers([button](test::DialogAtHand& sheet) { sheet.PressSheetButton(button); });
        Command(id);
    }

    /// Turns the text being edited by a command that leaves the edit open, and types on.
    void TurnText(CommandId id) {
        Command(id);
        ASSERT_TRUE(GetActiveTextEditor()) << "the edit goes on";
        EXPECT_NE(GetActiveTextEditor()->GetDirection(), TextDirection::Upright) << "the text is turned";
        Type("t");
    }

    void GoOn(During during) {
        switch (during) {
        case During::Nothing:
            break;
        case During::UndoAndTypeAgain:
            Command(cmd::kUndo);
            EXPECT_TRUE(IsTextEditActive()) << "Undo works inside the edit";
            ExpectEditorShowsItsText();
            Type("cd");
            break;
        case During::VerticalText:
            TurnText(cmd::kVerticalText);
            break;
        case During::FontDialog:
            RunSheet(cmd::kFont, PSBTN_OK);
            break;
        case During::InsertField:
            dialogs.Expect(IDD_INSERT_FIELD, [](test::DialogAtHand& box) {
                box.SelectTreeItem(IDC_INSERT_FIELD_TREE, "Page Number");
                box.Press(IDOK);
            });
            Command(cmd::kInsertField);
            ASSERT_TRUE(GetActiveTextEditor());
            EXPECT_FALSE(GetActiveTextEditor()->GetFields().IsEmpty()) << "a field is put in";
            Type("f");
            break;
        case During::RotateText:
            TurnText(cmd::kRotateTextLeft);
            break;
        case During::BoldAndType:
            Command(cmd::kBold);
            ASSERT_TRUE(IsTextEditActive()) << "Bold works inside the edit";
            Type("c\td");
            break;
        }
    }

    void Close(Closing closing, CDiagramObject* other) {
        switch (closing) {
        case Closing::Escape:
            test::SendKey(::GetFocus(), VK_ESCAPE);
            break;
        case Closing::ClickElsewhere: {
            const Point corner{4, 4};
            test::SendMouse(view->GetSafeHwnd(), WM_LBUTTONDOWN, corner, MK_LBUTTON);
            test::SendMouse(view->GetSafeHwnd(), WM_LBUTTONUP, corner);
            break;
        }
        case Closing::Command:
            Command(cmd::kBringToFront);
            break;
        case Closing::ToolCommand:
            Command(cmd::kDirectConnectorLine);
            break;
        case Closing::FormatDialog:
            RunSheet(cmd::kFormatShape, PSBTN_CANCEL);
            break;
        case Closing::DiagramSheet:
            RunSheet(cmd::kFormatDiagram, PSBTN_OK);
            break;
        case Closing::OtherObject:
            ASSERT_TRUE(other);
            Select(*other);
            Type("xy");
            EXPECT_TRUE(IsTextEditActive()) << "the other object's text is edited";
            Command(cmd::kUndo);
            test::SendKey(::GetFocus(), VK_ESCAPE);
            break;
        }
        test::PumpMessages();
    }
};

TEST_P(TextEditUndo, UndoingEverythingGivesThePagesAsOpenedAndRedoAsEdited) {
    const EditCase& edit = GetParam();
    Open(edit.build);
    const std::vector<Bytes> start = States();
    CDiagramObject* const object = Find(edit.text);
    ASSERT_TRUE(object) << edit.text;
    CDiagramObject* const other = Find(edit.build == samples::BuildOrderProcess ? "Enter order" : "Late");

    OpenEdit(*object, edit.opening);
    ASSERT_TRUE(IsTextEditActive());
    GoOn(edit.during);
    Close(edit.closing, other);
    ASSERT_FALSE(IsTextEditActive());
    ::RedrawWindow(view->GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const CRichText& text = *object->GetTextArea(0);
    if (const CDepartment* lane = object->AsDepartment()) {
        // The lane takes all that was typed as its name, and its header, drawn, shows the name as it was typed.
        EXPECT_EQ(text.GetText(PlainTextOption::KeepTabs), lane->GetName());
        const char* const last = edit.during == During::BoldAndType        ? "c\td"
                                 : edit.during == During::UndoAndTypeAgain ? "cd"
                                                                           : "ab";
        EXPECT_TRUE(lane->GetName().ends_with(last)) << lane->GetName();
    }
    if (edit.during == During::BoldAndType) {
        EXPECT_NE(text.GetFormatAt(0), text.GetFormatAt(text.GetCharCount() - 1))
            << "what was typed in bold stays bold";
    }
    UndoAndRedoEverything(start, States());
}

using enum Opening;
using enum During;
using enum Closing;

const EditCase kCases[] = {
    {"ShapeTypedEscaped", samples::BuildOrderProcess, "Order placed", Typing, Nothing, Escape},
    {"ShapeTypedUndoneClickedAway", samples::BuildOrderProcess, "Order placed", Typing, UndoAndTypeAgain,
     ClickElsewhere},
    {"ShapeReplacedThenCommand", samples::BuildOrderProcess, "Order placed", EditText, Nothing, Command},
    {"ShapeDoubleClickedFontDialog", samples::BuildOrderProcess, "Check credit", DoubleClick, FontDialog, FormatDialog},
    {"ShapeTypedThenAnotherTypedAndUndone", samples::BuildOrderProcess, "Order placed", Typing, UndoAndTypeAgain,
     OtherObject},
    {"ShapeTurnedEscaped", samples::BuildOrderProcess, "Enter order", Typing, VerticalText, Escape},
    {"TextBlockTypedTurnedClickedAway", samples::BuildCauseAndEffect, "Why are", Typing, VerticalText, ClickElsewhere},
    {"TextBlockTypedTurnedThenCommand", samples::BuildCauseAndEffect, "Causes named", Typing, VerticalText, Command},
    {"TextBlockReplacedTurnedEscaped", samples::BuildCauseAndEffect, "Why are", EditText, VerticalText, Escape},
    {"TextBlockTypedUndoneThenAnother", samples::BuildCauseAndEffect, "Why are", Typing, UndoAndTypeAgain, OtherObject},
    {"TextBlockFieldClickedAway", samples::BuildCauseAndEffect, "Why are", DoubleClick, InsertField, ClickElsewhere},
    {"TextBlockRotatedThenCommand", samples::BuildCauseAndEffect, "Why are", Typing, RotateText, Command},
    {"ShapeFieldEscaped", samples::BuildOrderProcess, "Order placed", Typing, InsertField, Escape},
    {"ShapeRotatedClickedAway", samples::BuildOrderProcess, "Order placed", EditText, RotateText, ClickElsewhere},
    {"LaneTypedBoldThenToolCommand", samples::BuildOrderProcess, "Sales", Typing, BoldAndType, ToolCommand},
    {"ShapeTypedBoldThenToolCommand", samples::BuildOrderProcess, "Order placed", Typing, BoldAndType, ToolCommand},
    {"LaneReplacedClickedAway", samples::BuildOrderProcess, "Sales", EditText, Nothing, ClickElsewhere},
    {"LaneTypedUndoneClickedAway", samples::BuildOrderProcess, "Sales", Typing, UndoAndTypeAgain, ClickElsewhere},
    {"LaneTypedThenDiagramSheet", samples::BuildOrderProcess, "Customer", Typing, Nothing, DiagramSheet},
    {"LabelTypedTurnedFormatDialog", samples::BuildCauseAndEffect, "People", Typing, VerticalText, FormatDialog},
};

INSTANTIATE_TEST_SUITE_P(Ways, TextEditUndo, testing::ValuesIn(kCases), CaseName);

using TextEditView = EditorSession;

TEST_F(TextEditView, AWrappedTextShowsItsLinesFromTheirStartOnceTheCaretIsBackInTheWindow) {
    Open(samples::BuildOrgChart);
    CDiagramObject* const box = Find("Platform");
    ASSERT_TRUE(box);
    Select(*box);
    Command(cmd::kEditText);
    const CRichTextEditor* const editor = CInPlaceTextEditor::GetInstalled()->GetEditor();
    ASSERT_TRUE(editor);
    // The blank after the third line's last word stands past the box's edge, and the caret with it.
    Type("Platform services for every team in the company and its ");
    ASSERT_GT(editor->GetHorizontalScroll(), 0);
    Type("partners");
    EXPECT_EQ(editor->GetHorizontalScroll(), 0) << "the next word is on a line of its own, inside the window";
    EXPECT_TRUE(editor->GetClientRect().Contains(editor->GetCaretRect().TopLeft()));
}

/// An empty text keeps the format in which it is to be typed, and stores it.
class EmptyTextEdit : public EditorSession {
protected:
    /// The text of "Order placed" copied, made bold and cleared: it is empty, to be typed in bold, and keeps its plain
    /// format beside.
    CDiagramObject& EmptyBoldShape() {
        Open(samples::BuildOrderProcess);
        CDiagramObject* const shape = Find("Order placed");
        EXPECT_TRUE(shape);
        Select(*shape);
        Command(cmd::kEditText);
        Command(cmd::kCopy);
        Command(cmd::kBold);
        Command(cmd::kClear);
        test::SendKey(::GetFocus(), VK_ESCAPE);
        test::PumpMessages();
        EXPECT_TRUE(shape->GetTextArea(0)->IsEmpty());
        Select(*shape);
        return *shape;
    }

    /// Ends the edit with a command that makes no step of its own.
    void EndEdit() {
        Command(cmd::kDirectConnectorLine);
        ASSERT_FALSE(IsTextEditActive());
    }
};

// A paste that Undo takes back inside the edit leaves the format as it was: the edit then changed nothing, and makes no
// step.
TEST_F(EmptyTextEdit, APasteUndoneLeavesTheFormatToTypeIn) {
    const test::ClipboardLock clipboard;
    const CDiagramObject& shape = EmptyBoldShape();
    const CRichText& text = *shape.GetTextArea(0);
    const FormatIndex typing = text.GetInsertionFormat();
    const std::vector<Bytes> before = States();
    const std::uint64_t step = document->GetUndoManager().GetLastDoneStep();

    Command(cmd::kEditText);
    Command(cmd::kPaste);
    ASSERT_TRUE(GetActiveTextEditor());
    EXPECT_FALSE(text.IsEmpty()) << "the plain text is pasted";
    Command(cmd::kUndo);
    ASSERT_TRUE(IsTextEditActive()) << "Undo works inside the edit";
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(text.GetInsertionFormat(), typing) << "what is typed next is bold again";
    EndEdit();
    ExpectStates(before, "after the edit that pasted and undid the paste");
    EXPECT_EQ(document->GetUndoManager().GetLastDoneStep(), step) << document->GetUndoManager().GetUndoText();
}

// Bold turned off at the caret and nothing typed changes what the empty text stores: the edit is a step.
TEST_F(EmptyTextEdit, TheFormatToTypeInChangedIsAStep) {
    const test::ClipboardLock clipboard;
    EmptyBoldShape();
    const std::vector<Bytes> before = States();
    const std::uint64_t step = document->GetUndoManager().GetLastDoneStep();

    Command(cmd::kEditText);
    Command(cmd::kBold);
    EndEdit();
    const std::vector<Bytes> edited = States();
    ASSERT_NE(document->GetUndoManager().GetLastDoneStep(), step) << "the edit makes a step";
    UndoAndRedoLast(before, edited);
}

/// Narrower than a line of the title is deep, so that the title turned takes a wider frame.
constexpr int kNarrowWidth = 100;

/// The cause-and-effect sample with its title in a narrow frame of its own size, which its lines wrap in.
void BuildWithFixedTitle(CGrovDoc& document) {
    samples::BuildCauseAndEffect(document);
    for (CDiagramObject& object : document.GetChart(0).GetAllObjects().GetObjects()) {
        if (const CRichText* text = object.GetTextArea(0);
            object.IsKindOf(ObjectType::TextBlock) && text && text->GetText().starts_with("Why are")) {
            object.SetTextSizing(TextSizing::Fixed);
            const CPosition2D place = object.GetPosition();
            object.SetPosition({place.x, place.y, kNarrowWidth, place.height * 3}, PositionChange::Placement);
            return;
        }
    }
}

/// A text command given to the selected object while no edit is open.
struct FormatCase {
    const char* name;
    void (*build)(CGrovDoc&);
    const char* text;
    CommandId command;
    CommandId before = 0;  ///< Given first, as a step of its own.
};

void PrintTo(const FormatCase& format, std::ostream* out) {
    *out << format.name;
}

class TextFormatUndo : public EditorSession, public testing::WithParamInterface<FormatCase> {};

TEST_P(TextFormatUndo, UndoGivesThePagesAsOpenedAndRedoAsFormatted) {
    const FormatCase& format = GetParam();
    Open(format.build);
    const std::vector<Bytes> start = States();
    CDiagramObject* const object = Find(format.text);
    ASSERT_TRUE(object) << format.text;
    Select(*object);
    if (format.before != 0)
        Command(format.before);
    const std::vector<Bytes> before = States();
    Command(format.command);
    ASSERT_FALSE(IsTextEditActive());
    const std::vector<Bytes> formatted = States();
    ASSERT_NO_FATAL_FAILURE(UndoAndRedoLast(before, formatted));
    UndoAndRedoEverything(start, formatted);
}

const FormatCase kFormats[] = {
    {"TitleTurned", samples::BuildCauseAndEffect, "Why are", cmd::kVerticalText},
    {"TitleBold", samples::BuildCauseAndEffect, "Why are", cmd::kBold},
    {"TitleRotatedLeft", samples::BuildCauseAndEffect, "Why are", cmd::kRotateTextLeft},
    {"LabelTurned", samples::BuildOrderProcess, "Yes", cmd::kVerticalText},
    {"LabelRightAligned", samples::BuildOrderProcess, "No", cmd::kAlignTextRight},
    {"ShapeTurned", samples::BuildOrderProcess, "Order placed", cmd::kVerticalText},
    {"FlippedTitleTurned", samples::BuildCauseAndEffect, "Why are", cmd::kVerticalText, cmd::kFlipVertical},
    {"FlippedLabelTurned", samples::BuildOrderProcess, "Yes", cmd::kVerticalText, cmd::kFlipVertical},
    {"MirroredLabelTurned", samples::BuildOrderProcess, "No", cmd::kVerticalText, cmd::kFlipHorizontal},
    {"TurnedTitleTurnedBack", samples::BuildCauseAndEffect, "Causes", cmd::kVerticalText, cmd::kRotateRight},
    {"FixedTitleTurned", BuildWithFixedTitle, "Why are", cmd::kVerticalText},
    {"FlippedFixedTitleTurned", BuildWithFixedTitle, "Why are", cmd::kVerticalText, cmd::kFlipVertical},
    {"FixedTitleRotatedRight", BuildWithFixedTitle, "Why are", cmd::kRotateTextRight},
    {"FlippedTitleRotatedLeft", samples::BuildCauseAndEffect, "Why are", cmd::kRotateTextLeft, cmd::kFlipVertical},
};

INSTANTIATE_TEST_SUITE_P(Commands, TextFormatUndo, testing::ValuesIn(kFormats),
                         [](const testing::TestParamInfo<FormatCase>& info) { return std::string{info.param.name}; });

}  // namespace
}  // namespace ledgrove
