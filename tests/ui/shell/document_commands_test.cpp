// The document's commands that need windows, and the captions of the documents' frames.
#include <gmock/gmock.h>

#include "core/app/preferences.h"
#include "core/editing/commands/command_ids.h"
#include "core/lines/line.h"
#include "core/model/objects/text_block.h"
#include "core/model/styles/font_style.h"
#include "core/model/undo/undo_manager.h"
#include "core/text/model/rich_text.h"
#include "platform/base/text/resource_strings.h"
#include "platform/framework/view.h"
#include "resources/shell_ids.h"
#include "support/core/chart_edit_test.h"
#include "support/core/chart_state.h"
#include "support/core/chart_test.h"
#include "ui/common/command_table.h"
#include "ui/shell/child_frames.h"
#include "ui/shell/document_commands.h"

namespace ledgrove {
namespace {

/// A view without a window that counts the hints it hears.
class CountingView : public CView {
public:
    // Hints in the order of arrival, so a test sees both how many updates a view heard and which.
    std::vector<LPARAM> hints;
    void OnDraw(HDC, const Rect&) override {}
    void OnUpdate(CView*, LPARAM hint) override { hints.push_back(hint); }
};

using DocumentCommands = ChartTest;
using StepCommands = ChartEditTest;

TEST_F(DocumentCommands, UndoAndRedoTakeTheStepsOfTheUndoManagerAndRecordNoneOfTheirOwn) {
    CDocumentCommandTarget target{document};
    EXPECT_FALSE(target.QueryCommand(cmd::kUndo).IsEnabled());
    // The caption is compared with the undo manager's own text, so the check holds whatever
    // wording the manager gives when there is no step.
    EXPECT_EQ(target.QueryCommand(cmd::kUndo).GetText(), document.GetUndoManager().GetUndoText());

    AddShape(chart, {0, 0, 1440, 720});
    // Counted after the shape was added: Undo must bring the count to `objects - 1`, and Redo back
    // to `objects`.
    const std::size_t objects = ObjectsOf(chart, ObjectType::Shape).size();
    // A copy of the command's state at this moment. After the step is undone the state has to be
    // queried again, as is done for Redo below.
    const CCmdUI undo = target.QueryCommand(cmd::kUndo);
    EXPECT_TRUE(undo.IsEnabled());
    EXPECT_EQ(undo.GetText(), document.GetUndoManager().GetUndoText());
    EXPECT_FALSE(undo.GetText()->empty());

    EXPECT_TRUE(target.ExecuteCommand(cmd::kUndo));
    EXPECT_EQ(ObjectsOf(chart, ObjectType::Shape).size(), objects - 1);
    // Adding the shape was the only step. If the Undo command recorded a step of its own, there
    // would still be something to undo here.
    EXPECT_FALSE(document.GetUndoManager().CanUndo());
    EXPECT_TRUE(target.QueryCommand(cmd::kRedo).IsEnabled());

    EXPECT_TRUE(target.ExecuteCommand(cmd::kRedo));
    EXPECT_EQ(ObjectsOf(chart, ObjectType::Shape).size(), objects);
    EXPECT_TRUE(document.GetUndoManager().CanUndo());
    EXPECT_FALSE(target.QueryCommand(cmd::kRedo).IsEnabled());
}

// The commands replay the step as the document's own Undo and Redo do: the layout that follows gives a label beside
// its line back the alignment that the step recorded, not one of its own choice.
TEST_F(StepCommands, UndoAndRedoGiveALabelBesideItsLineTheAlignmentThatTheStepLeft) {
    CDocumentCommandTarget target{document};
    CLine& line = AddPath({{2000, 2000}, {6000, 2000}});
    CTextBlock& label = AddTextBlock(chart, {}, "beside");
    Edit([&] { line.AttachText(label, kTextBesideLine, 100, 50); }, CObjectSet{label});
    // Taken between the two steps, attaching the label and styling it. One Undo must lead back
    // exactly to this state, with the label still attached.
    const Bytes placed = GetRecords(chart);
    CFontStyle right;
    // `StyleAlign::End` in the style becomes `HorizontalAlignment::Right` in the flags of the text
    // area, which the last check reads.
    right.horizontalAlign = StyleAlign::End;
    StyleText(label, right);
    const Bytes aligned = GetRecords(chart);

    EXPECT_TRUE(target.ExecuteCommand(cmd::kUndo));
    EXPECT_TRUE(IsSameState(GetRecords(chart), placed));
    EXPECT_TRUE(target.ExecuteCommand(cmd::kRedo));
    EXPECT_TRUE(IsSameState(GetRecords(chart), aligned));
    // Equal records show that the step came back whole. This check names the alignment itself, so
    // the test also fails if the style never took effect and both snapshots were alike.
    EXPECT_EQ(GetHorizontalAlignment(label.GetTextArea(0)->GetFlags()), HorizontalAlignment::Right);
}

TEST_F(DocumentCommands, ShowGridDotsTurnsThePreferenceOverAndRepaintsEveryDocument) {
    // A document that the target was not made for. Its view must hear of the change too, since the
    // preference belongs to the program and not to one document.
    CGrovDoc other;
    CountingView here;
    CountingView there;
    document.AddView(here);
    other.AddView(there);
    // The starting value is read, not assumed; the later checks compare with `before` and
    // `!before`, so the test holds for either setting.
    const bool before = GetPreferences().showGridDots;
    CDocumentCommandTarget target{document};
    EXPECT_EQ(target.QueryCommand(cmd::kShowGridDots).GetCheck() == CheckState::Checked, before);

    target.ExecuteCommand(cmd::kShowGridDots);
    EXPECT_EQ(GetPreferences().showGridDots, !before);
    EXPECT_EQ(target.QueryCommand(cmd::kShowGridDots).GetCheck() == CheckState::Checked, !before);
    // The second run turns the preference back, which leaves it as the test found it.
    target.ExecuteCommand(cmd::kShowGridDots);
    EXPECT_EQ(GetPreferences().showGridDots, before);
    // Each run sends every view one hint of 9, so two runs leave two entries. A view told twice
    // for one run would show four.
    EXPECT_THAT(here.hints, testing::ElementsAre(9, 9));
    EXPECT_THAT(there.hints, testing::ElementsAre(9, 9));
    // The views are destroyed before both documents, because locals go in reverse order and
    // `document` belongs to the fixture. Removing them first keeps a document from holding a
    // pointer to a view that is gone.
    document.RemoveView(here);
    other.RemoveView(there);
}

TEST_F(DocumentCommands, ProtectDocumentNamesWhatItWillDo) {
    CDocumentCommandTarget target{document};
    EXPECT_EQ(target.QueryCommand(cmd::kProtectDocument).GetText(), LoadCommandTexts(IDS_PROTECT_DOCUMENT).menuText);
    // The same target is asked before and after: the caption follows the document's present state,
    // not the one it had when the target was made.
    document.SetProtectionPassword("");
    EXPECT_EQ(target.QueryCommand(cmd::kProtectDocument).GetText(), LoadCommandTexts(IDS_UNPROTECT_DOCUMENT).menuText);
    EXPECT_TRUE(target.QueryCommand(cmd::kProtectDocument).IsEnabled());
    // Only a document with a file and changes can go back to its file.
    EXPECT_FALSE(target.QueryCommand(cmd::kRevert).IsEnabled());
    EXPECT_TRUE(target.QueryCommand(cmd::kSaveAs).IsEnabled());
    EXPECT_TRUE(target.QueryCommand(cmd::kPrint).IsEnabled());
}

TEST(FrameTitle, NamesTheDocumentThePageTheWindowAndTheDocumentsState) {
    // The words for the state come from the resources, so the expected titles follow a change of
    // their text.
    const std::string readOnly = LoadResString(IDS_FRAME_READ_ONLY);
    const std::string locked = LoadResString(IDS_FRAME_PROTECTED);
    struct Case {
        std::string shown;
        // With 0 the title has no window number: "Orders" with 0 gives "plan.gro - Orders", with 2
        // it gives "plan.gro - Orders:2".
        int number;
        bool readOnly;
        bool isProtected;
        std::string title;
    };
    // The rows cover each part left out and present: without a shown name the " - " goes too, and
    // when both states hold, read-only comes before protected.
    const Case cases[] = {
        {"", 0, false, false, "plan.gro"},
        {"Orders", 0, false, false, "plan.gro - Orders"},
        {"Orders", 2, true, false, "plan.gro - Orders:2 " + readOnly},
        {"", 0, true, true, "plan.gro " + readOnly + " " + locked},
        {"Orders", 1, false, true, "plan.gro - Orders:1 " + locked},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComposeFrameTitle("plan.gro", c.shown, c.number, c.readOnly, c.isProtected), c.title);
}

}  // namespace
}  // namespace ledgrove
