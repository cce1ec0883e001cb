// The chart's commands that reach its windows: the layer tab's menu, Edit All Layers, the view switches, the
// numbering and data commands, and those that stay off until their dialogs or runs exist.
#include <gmock/gmock.h>

#include "core/app/preferences.h"
#include "core/data/database/db_settings.h"
#include "core/data/textfields/text_field.h"
#include "core/document/grov_doc.h"
#include "core/editing/commands/command_ids.h"
#include "core/lines/offpage/off_page_connectors.h"
#include "core/model/labels/shape_label_list.h"
#include "core/model/layers/layer.h"
#include "core/model/selection/selection.h"
#include "core/model/undo/undo_manager.h"
#include "resources/layers_ids.h"
#include "resources/properties_ids.h"
#include "resources/splitters_ids.h"
#include "support/core/chart_state.h"
#include "support/core/chart_test.h"
#include "support/core/recording_ports.h"
#include "support/dialog_driver.h"
#include "ui/dialogs/edit_dialogs.h"
#include "ui/shell/editor_ports.h"
#include "ui/splitter/tab_bar.h"
#include "ui/tools/next_number_ctrl.h"

namespace ledgrove {
namespace {

using test::DialogAtHand;
using test::DialogDriver;

// Every test starts with three layers: the chart's own at index 0, "Middle" at 1 and "Top" at 2,
// with layer 0 current. The ports that the commands use for documents, dialogs and questions are
// installed as members.
class ChartCommands : public ChartTest {
protected:
    ChartCommands() {
        chart.AddLayer({"Middle"});
        chart.AddLayer({"Top"});
        chart.SetCurrentLayerIndex(0);
    }
    // The context tab is static in CTabBar and would carry over into the next test. Resetting it
    // in the destructor works even when an ASSERT has ended the test early; -1 stands for no tab.
    ~ChartCommands() override { CTabBar::SetContextTabIndex(-1); }

    CCmdUI Query(CommandId id) { return chart.QueryCommand(id); }
    // The result does not tell whether anything changed: the tests below expect true for a
    // cancelled deletion and a cancelled rename as well.
    bool Run(CommandId id) { return chart.ExecuteCommand(id); }

    // Each port is declared before the ScopedPort that refers to it. Members are destroyed in
    // reverse order, so no ScopedPort outlives its port.
    EditorDocumentPort documentPort;
    ScopedPort<DocumentPort> installedDocumentPort{documentPort};
    EditorEditDialogs dialogs;
    ScopedPort<EditDialogPort> installedDialogs{dialogs};
    // Answers Cancel until a test sets another answer, and keeps the messages it was shown, so a
    // test can count them.
    ScriptedUser user{Answer::Cancel};
    ScopedPort<UserPort> installedUser{user};
};

TEST_F(ChartCommands, TheTabMenuActsOnTheRightClickedLayerAndSparesTheCurrentOne) {
    struct Case {
        int context;
        CommandId id;
        bool enabled;
        bool checked;
    };
    // Layer 0 is current: it can be neither hidden nor locked, but its printing may be switched.
    // Layer 1 is free for all three flags, and with context -1 everything is off and unchecked.
    const Case cases[] = {
        {1, ID_LAYER_VISIBLE, true, true},      {1, ID_LAYER_LOCKED, true, false},
        {1, ID_LAYER_PRINTABLE, true, true},    {0, ID_LAYER_VISIBLE, false, true},
        {0, ID_LAYER_LOCKED, false, false},     {0, ID_LAYER_PRINTABLE, true, true},
        {-1, ID_LAYER_PRINTABLE, false, false}, {-1, ID_LAYER_DELETE, false, false},
        {-1, ID_LAYER_RENAME, false, false},    {2, ID_LAYER_DELETE, true, false},
        {2, ID_LAYER_RENAME, true, false},
    };
    for (const Case& c : cases) {
        CTabBar::SetContextTabIndex(c.context);
        const CCmdUI ui = Query(c.id);
        EXPECT_EQ(ui.IsEnabled(), c.enabled) << c.context << " " << c.id;
        EXPECT_EQ(ui.GetCheck() == CheckState::Checked, c.checked) << c.context << " " << c.id;
    }

    CTabBar::SetContextTabIndex(1);
    // These act on layer 1 although layer 0 is current, and each flips its flag: visible to false,
    // locked to true, printable to false.
    ASSERT_TRUE(Run(ID_LAYER_VISIBLE));
    ASSERT_TRUE(Run(ID_LAYER_LOCKED));
    ASSERT_TRUE(Run(ID_LAYER_PRINTABLE));
    const CLayer& middle = *chart.GetLayer(1);
    EXPECT_FALSE(middle.IsVisible());
    EXPECT_TRUE(middle.IsLocked());
    EXPECT_FALSE(middle.IsPrintable());
    // One Undo takes back only the last of the three commands, so the layer prints again but stays
    // locked.
    ASSERT_TRUE(Undo());
    EXPECT_TRUE(middle.IsPrintable()) << "each flag is one undo step";
    EXPECT_TRUE(middle.IsLocked());

    // The context tab is still 1, where the three flag commands were enabled above, so it is the
    // master layer that turns them off.
    chart.SetMasterLayerCurrent(true);
    for (const CommandId id : std::initializer_list<CommandId>{ID_LAYER_VISIBLE, ID_LAYER_LOCKED, ID_LAYER_PRINTABLE,
                                                               ID_LAYER_DELETE, ID_LAYER_RENAME, cmd::kEditAllLayers})
        EXPECT_FALSE(Query(id).IsEnabled()) << id << " while the master layer is edited";
}

TEST_F(ChartCommands, DeletingALayerAsksOnlyWhenItHoldsObjectsAndNeedsASuccessor) {
    CTabBar::SetContextTabIndex(2);
    ASSERT_TRUE(Run(ID_LAYER_DELETE));
    EXPECT_TRUE(user.messages.empty()) << "an empty layer goes without a question";
    EXPECT_EQ(chart.GetLayerCount(), 2);

    // The layer made current here gets the shape, so this deletion meets a layer that is both
    // current and not empty.
    chart.SetCurrentLayerIndex(1);
    AddShapeAt(1);
    CTabBar::SetContextTabIndex(1);
    ASSERT_TRUE(Run(ID_LAYER_DELETE));
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_EQ(user.messages[0].id, IDS_DELETE_LAYER_OBJECTS);
    EXPECT_EQ(user.messages[0].caption, "Delete Layer");
    EXPECT_EQ(chart.GetLayerCount(), 2) << "Cancel keeps the layer";
    // With Ok the same command goes through: two layers become one, and layer 0 is there to take
    // over as the current one.
    user.answer = Answer::Ok;
    ASSERT_TRUE(Run(ID_LAYER_DELETE));
    EXPECT_EQ(chart.GetLayerCount(), 1);

    // In spite of the new layer's name, it is layer 0 that gets hidden. Deleting the current layer
    // 1 would then leave no visible layer to become current.
    chart.AddLayer({"Hidden"});
    chart.SetCurrentLayerIndex(1);
    chart.SetLayerVisible(0, false);
    // Cleared so that the count below covers this run alone. The answer is still Ok, yet the layer
    // stays: this message is a refusal and not a question.
    user.messages.clear();
    ASSERT_TRUE(Run(ID_LAYER_DELETE));
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_EQ(user.messages[0].id, IDS_NO_OTHER_CURRENT_LAYER);
    EXPECT_EQ(chart.GetLayerCount(), 2);
}

TEST_F(ChartCommands, RenamingTheContextLayerTakesTheDialogsName) {
    DialogDriver driver;
    // Layer 0 is current, so finding "Top" in the edit field shows that the dialog takes the
    // context layer.
    CTabBar::SetContextTabIndex(2);
    driver.Expect(IDD_LAYER_NAME, [](DialogAtHand& dialog) {
        EXPECT_EQ(dialog.GetItemText(IDC_LAYER_NAME_EDIT), "Top");
        dialog.SetText(IDC_LAYER_NAME_EDIT, "Notes");
        dialog.Press(IDOK);
    });
    ASSERT_TRUE(Run(ID_LAYER_RENAME));
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_EQ(chart.GetLayer(2)->GetName(), "Notes");
    // The count is noted after the real rename; a cancelled dialog must not even register a change
    // of the layers.
    const std::uint32_t changes = chart.GetLayerChangeCount();
    driver.Expect(IDD_LAYER_NAME, [](DialogAtHand& dialog) { dialog.Press(IDCANCEL); });
    ASSERT_TRUE(Run(ID_LAYER_RENAME));
    EXPECT_EQ(chart.GetLayer(2)->GetName(), "Notes");
    EXPECT_EQ(chart.GetLayerChangeCount(), changes);
}

TEST_F(ChartCommands, EditAllLayersViewPageBreaksAndShowNodesAreUndoneLikeEdits) {
    EXPECT_EQ(Query(cmd::kEditAllLayers).GetCheck(), CheckState::Unchecked);
    ASSERT_TRUE(Run(cmd::kEditAllLayers));
    EXPECT_TRUE(chart.GetEditAllLayers());
    EXPECT_EQ(Query(cmd::kEditAllLayers).GetCheck(), CheckState::Checked);
    ASSERT_TRUE(Undo());
    EXPECT_FALSE(chart.GetEditAllLayers());

    constexpr CommandId kViewPageBreaks = cmd::kViewPageBreaks;
    // The starting value is read and not assumed; the checks below only compare with it.
    const bool shown = chart.GetOffPageConnectors().GetOptions().showPageBreaks;
    ASSERT_TRUE(Run(kViewPageBreaks));
    EXPECT_NE(chart.GetOffPageConnectors().GetOptions().showPageBreaks, shown);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(chart.GetOffPageConnectors().GetOptions().showPageBreaks, shown);
    ASSERT_TRUE(Redo());
    EXPECT_NE(chart.GetOffPageConnectors().GetOptions().showPageBreaks, shown);
    // The display set back with no step: Undo leaves it as it was before the switch, not switched.
    chart.GetOffPageConnectors().SetShowPageBreaks(shown);
    // If page breaks were off at first, the switch went from off to on, and the line above set
    // them off directly. Undo must write the recorded off; a step that merely flipped the value
    // would turn them on. Redo likewise writes on.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(chart.GetOffPageConnectors().GetOptions().showPageBreaks, shown);
    ASSERT_TRUE(Redo());
    EXPECT_NE(chart.GetOffPageConnectors().GetOptions().showPageBreaks, shown);

    // The node style is saved with the chart: Undo gives back the style that was there, not just a circle.
    chart.GetSettings().nodeStyle = NodeStyle::LargeSquare;
    // The first run hides the nodes. The second shows them as circles, since the switch does not
    // remember the large square; only the undo steps do.
    ASSERT_TRUE(Run(cmd::kShowNodes));
    EXPECT_EQ(Query(cmd::kShowNodes).GetCheck(), CheckState::Unchecked);
    ASSERT_TRUE(Run(cmd::kShowNodes));
    EXPECT_EQ(chart.GetSettings().nodeStyle, NodeStyle::Circle);
    EXPECT_EQ(Query(cmd::kShowNodes).GetCheck(), CheckState::Checked);
    // The first Undo takes back the circle and leaves the nodes hidden; the second takes back the
    // hiding and brings the large square.
    ASSERT_TRUE(Undo());
    EXPECT_FALSE(chart.GetSettings().ShowsNodes());
    ASSERT_TRUE(Undo());
    EXPECT_EQ(chart.GetSettings().nodeStyle, NodeStyle::LargeSquare);
    ASSERT_TRUE(Redo());
    EXPECT_FALSE(chart.GetSettings().ShowsNodes());
}

TEST_F(ChartCommands, ProtectionDisablesEditingButNotTheViewSwitches) {
    // Checked before protection is set, so that the refusal below can only come from the
    // protection.
    EXPECT_TRUE(Query(cmd::kAutoRenumber).IsEnabled());
    chart.SetProtected(true);
    EXPECT_FALSE(Query(cmd::kAutoRenumber).IsEnabled());
    EXPECT_FALSE(Query(cmd::kEditAllLayers).IsEnabled());
    EXPECT_FALSE(Query(33068).IsEnabled()) << "Insert Tablex";
    EXPECT_TRUE(Query(33317).IsEnabled()) << "View Page Breaks";
}

TEST_F(ChartCommands, DefaultNumberFormatChangesThePageOnlyAtOkAndInOneUndoStep) {
    // This refers to the chart's own list, so the counts read later show what each run, Undo and
    // Redo did to it.
    const CShapeLabelList& defaults = chart.GetNumberTextItems();
    const CUndoManager& undo = document.GetUndoManager();
    const std::uint64_t start = undo.GetLastDoneStep();
    // The three rounds build on each other: Cancel leaves 0 labels, the first OK makes it 1, and
    // the second OK finds 1 and adds nothing.
    for (const int answer : {IDCANCEL, IDOK, IDOK}) {
        SCOPED_TRACE(answer);
        const int before = defaults.GetCount();
        const std::uint64_t last = undo.GetLastDoneStep();
        DialogDriver driver;
        driver.Expect(IDD_SHAPE_LABELS, [&](test::DialogAtHand& dialog) { dialog.Press(answer); });
        ASSERT_TRUE(Run(cmd::kDefaultNumberFormat));
        EXPECT_TRUE(driver.AllAnswered());
        // True in the second round only. In the first the answer is Cancel, and in the third there
        // is a label already, so OK must not record an empty step.
        const bool changes = answer == IDOK && before == 0;
        EXPECT_EQ(defaults.GetCount(), changes ? 1 : before);
        EXPECT_EQ(undo.GetLastDoneStep() != last, changes) << "a step only for a change";
    }
    ASSERT_TRUE(defaults.GetAt(0).Shows(TextFieldKind::ShapeNumber));
    // A single Undo gets back to the starting step, because only one of the three rounds recorded
    // anything.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(defaults.GetCount(), 0);
    EXPECT_EQ(undo.GetLastDoneStep(), start);
    ASSERT_TRUE(Redo());
    EXPECT_EQ(defaults.GetCount(), 1);
}

TEST_F(ChartCommands, CommandsWhoseDialogsOrRunsComeLaterStayOffAndTheNoEffectOnesFollowTheirRule) {
    CShape& shape = AddShapeAt(1);
    for (const CommandId id : {cmd::kVbScriptEditor, cmd::kChartScriptEditor, cmd::kExport, kNextShapeNumber})
        EXPECT_FALSE(Query(id).IsEnabled()) << id;
    EXPECT_TRUE(Query(cmd::kFormatDiagram).IsEnabled()) << "Format Diagram is always offered";

    EXPECT_TRUE(Query(cmd::kDefaultNumberFormat).IsEnabled());
    // The selection is cleared at the end of each round, so the second command also starts with
    // nothing selected, and so do the checks after the loop.
    for (const CommandId id : {cmd::kLink, cmd::kShapeFields}) {
        EXPECT_FALSE(Query(id).IsEnabled()) << id << " wants a selected shape";
        chart.GetSelection().SelectOnly(shape);
        EXPECT_TRUE(Query(id).IsEnabled()) << id;
        chart.GetSelection().DeselectAll();
    }

    EXPECT_TRUE(Query(cmd::kInsertEntity).IsEnabled()) << "the chart has a shape";
    EXPECT_TRUE(Query(33109).IsEnabled()) << "Execute Runplan starts a run";
    EXPECT_FALSE(Query(33126).IsEnabled()) << "Stop Runplan without a run";
    chart.SetMasterLayerCurrent(true);
    EXPECT_FALSE(Query(cmd::kInsertEntity).IsEnabled());
    // Set back so that the commands checked below are off for their own reasons and not because of
    // the master layer.
    chart.SetMasterLayerCurrent(false);

    EXPECT_FALSE(Query(33003).IsEnabled()) << "Export Selected without a selection";
    EXPECT_FALSE(Query(32807).IsEnabled()) << "a report without custom data";
    EXPECT_FALSE(Query(33242).IsEnabled()) << "a database update without a link";
    EXPECT_FALSE(Query(cmd::kUpdateFromLinkedDiagrams).IsEnabled()) << "no object has a link";
}

TEST_F(ChartCommands, UpdateDataFromDatabaseIsOnlyOfferedWhenTheUpdateCanRun) {
    CGrovDoc& document = chart.GetDocument();
    // A source with a kind and a statement, and an enabled link with a key column, are enough for
    // the command to be on. Each case below breaks just one condition.
    document.GetDbSettings() = CDbSettings{.kind = DbKind::Odbc, .statement = "SELECT Id, Cost FROM Parts"};
    document.GetDbLink() = CDbLink{.keyColumns = {"Parts.Id"}, .enabled = true};
    EXPECT_TRUE(Query(33242).IsEnabled());
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas cannot capture; the document and the chart are
        // handed to them as arguments.
        void (*change)(CGrovDoc&, CChart&);
    };
    const Case cases[] = {
        {"a link switched off", [](CGrovDoc& d, CChart&) { d.GetDbLink()->enabled = false; }},
        {"no key columns", [](CGrovDoc& d, CChart&) { d.GetDbLink()->keyColumns.clear(); }},
        {"a source of no kind", [](CGrovDoc& d, CChart&) { d.GetDbSettings()->kind = DbKind::None; }},
        {"a protected chart", [](CGrovDoc&, CChart& c) { c.SetProtected(true); }},
    };
    for (const Case& c : cases) {
        // Copies of the values, since the change writes straight into the document's own settings
        // and link.
        const CDbSettings settings = *document.GetDbSettings();
        const CDbLink link = *document.GetDbLink();
        c.change(document, chart);
        EXPECT_FALSE(Query(33242).IsEnabled()) << c.what;
        document.GetDbSettings() = settings;
        document.GetDbLink() = link;
        chart.SetProtected(false);
        // Confirms that everything is restored; otherwise the next case could find the command off
        // because of the one before.
        ASSERT_TRUE(Query(33242).IsEnabled());
    }
}

TEST_F(ChartCommands, ShowAllShapeNumbersReachesObjectsOutsideTheSelection) {
    CShape& first = AddShapeAt(1);
    CShape& second = AddShapeAt(2);
    // Only the first shape is selected, so the second one's number shows that the command goes
    // beyond the selection.
    chart.GetSelection().Add(first);
    ASSERT_TRUE(Query(cmd::kShowAllShapeNumbers).IsEnabled());
    ASSERT_TRUE(Run(cmd::kShowAllShapeNumbers));
    EXPECT_TRUE(first.IsNumberShown());
    EXPECT_TRUE(second.IsNumberShown());
    ASSERT_TRUE(Run(cmd::kHideAllShapeNumbers));
    EXPECT_FALSE(second.IsNumberShown());
}

TEST_F(ChartCommands, HidingAndShowingAllShapeNumbersAreEachOneStepThatGivesBackThePagesDefaultNumber) {
    CShape& shape = AddShapeAt(1);
    CShapeLabelList& defaults = chart.GetNumberTextItems();
    // The page's default label exists but is hidden, so Show All has to change the page as well as
    // the shape.
    defaults.GetOrCreate().SetHidden(true);
    const Bytes before = GetState(chart);
    ASSERT_TRUE(Run(cmd::kShowAllShapeNumbers));
    ASSERT_TRUE(defaults.IsNumberShown());
    const Bytes shown = GetState(chart);
    // Hide All does more to the page than to the shape: the default label is removed altogether,
    // so Undo has to bring the label itself back.
    ASSERT_TRUE(Run(cmd::kHideAllShapeNumbers));
    EXPECT_FALSE(shape.IsNumberShown());
    EXPECT_EQ(defaults.GetCurrentItem(), nullptr) << "the page's default number label is removed";
    ASSERT_TRUE(Undo());
    EXPECT_TRUE(shape.IsNumberShown());
    EXPECT_TRUE(defaults.IsNumberShown());
    // Comparing whole states also catches a difference that the separate checks above do not ask
    // about.
    EXPECT_TRUE(IsSameState(GetState(chart), shown));
    // The second Undo returns to the state with the default label there but hidden, so Show All
    // put the shape and the page into the same step.
    ASSERT_TRUE(Undo());
    EXPECT_TRUE(IsSameState(GetState(chart), before)) << "Show All was one step too";
}

}  // namespace
}  // namespace ledgrove
