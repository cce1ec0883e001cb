// The diagram view's own commands: the zoom steps, the Zoom dialog and the zoom box, and what the view shows.
#include "view_fixture.h"

#include "core/app/preferences.h"
#include "core/data/legend/legend.h"
#include "core/editing/commands/command_ids.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/undo/transactions.h"
#include "platform/controls/bar_combos.h"
#include "resources/view_ids.h"
#include "support/core/chart_test.h"
#include "support/core/recording_ports.h"
#include "support/dialog_driver.h"
#include "ui/search/find_replace_dialog.h"

namespace ledgrove {
namespace {

using ViewCommands = ViewTest;

TEST_F(ViewCommands, ZoomStepsDoubleAndHalveWithinTenAndFourHundredPercent) {
    struct Step {
        int from;
        CommandId command;
        int to;
    };
    // Zooming in stops at 400, so 300 does not reach 600, and 800 even comes down to 400. Zooming
    // out halves and drops the fraction, 25 giving 12, but goes no lower than 10, so 15 does not
    // become 7. The upper limit does not touch halving: 1600 gives 800.
    const Step steps[] = {
        {300, view_commands::kZoomIn, 400}, {400, view_commands::kZoomIn, 400},   {800, view_commands::kZoomIn, 400},
        {150, view_commands::kZoomIn, 300}, {15, view_commands::kZoomOut, 10},    {25, view_commands::kZoomOut, 12},
        {10, view_commands::kZoomOut, 10},  {1600, view_commands::kZoomOut, 800},
    };
    for (const Step& step : steps) {
        view->SetZoom(step.from * 0.01, false);
        // The history carries over from row to row, so each row compares with the count just
        // before its command.
        const int history = view->GetHistoryCount();
        const Point origin = view->GetOrigin();
        EXPECT_TRUE(view->ExecuteCommand(step.command));
        EXPECT_EQ(view->GetZoomPercent(), step.to) << step.from;
        EXPECT_EQ(view->GetOrigin(), origin) << "the origin stays";
        // A command that leaves the zoom as it was, such as zooming in at 400, records nothing.
        // Six of the eight rows do change it, one more than the history holds, hence the cap.
        EXPECT_EQ(view->GetHistoryCount(),
                  std::min(history + (step.from == step.to ? 0 : 1), CScrollViewEx::kHistoryLength))
            << step.from;
    }
}

TEST_F(ViewCommands, AWholePercentageReadsBackAsItselfAndStepsFromThere) {
    // These percentages, times 0.01, lie a rounding error below the value they stand for.
    for (const int percent : {29, 58, 116, 205, 410, 1003}) {
        view->SetZoomPercent(percent);
        EXPECT_EQ(view->GetZoomPercent(), percent);
    }
    // Doubling and halving start from the percentage that is read back. If 58 were read as 57, the
    // way back would end at 28.
    view->SetZoomPercent(29);
    EXPECT_TRUE(view->ExecuteCommand(view_commands::kZoomIn));
    EXPECT_EQ(view->GetZoomPercent(), 58);
    EXPECT_TRUE(view->ExecuteCommand(view_commands::kZoomOut));
    EXPECT_EQ(view->GetZoomPercent(), 29);
    // Only a rounding error is made up for: 45.67 percent stays 45, where rounding to the nearest
    // would give 46.
    EXPECT_EQ(CGrovView::ToZoomPercent(0.4567), 45) << "a fitted zoom is still truncated";
}

TEST_F(ViewCommands, PreviousZoomGoesBackAndIsDisabledWithNoHistory) {
    EXPECT_FALSE(view->QueryCommand(view_commands::kPreviousZoom).IsEnabled());
    // The two steps go from 100 to 200 and on to 400. They leave 100 and 200 in the history, which
    // come back in reverse order.
    view->ExecuteCommand(view_commands::kZoomIn);
    view->ExecuteCommand(view_commands::kZoomIn);
    EXPECT_EQ(view->GetZoomPercent(), 400);
    EXPECT_TRUE(view->ExecuteCommand(view_commands::kPreviousZoom));
    EXPECT_EQ(view->GetZoomPercent(), 200);
    EXPECT_TRUE(view->ExecuteCommand(view_commands::kPreviousZoom));
    EXPECT_EQ(view->GetZoomPercent(), 100);
    EXPECT_FALSE(view->QueryCommand(view_commands::kPreviousZoom).IsEnabled());
}

TEST_F(ViewCommands, FitModesAreCheckedAndActualSizeLeavesThem) {
    EXPECT_TRUE(view->ExecuteCommand(view_commands::kZoomToFit));
    EXPECT_EQ(view->GetZoomMode(), ZoomMode::Fit);
    EXPECT_EQ(view->QueryCommand(view_commands::kZoomToFit).GetCheck(), CheckState::Checked);
    // The fit modes exclude each other, so the check has to move from one command to the other and
    // never show on both.
    EXPECT_EQ(view->QueryCommand(view_commands::kZoomFitWidth).GetCheck(), CheckState::Unchecked);
    EXPECT_TRUE(view->ExecuteCommand(view_commands::kZoomFitWidth));
    EXPECT_EQ(view->GetZoomMode(), ZoomMode::FitWidth);
    EXPECT_EQ(view->QueryCommand(view_commands::kZoomFitWidth).GetCheck(), CheckState::Checked);
    // Leaving the fit mode is part of the command: with the mode still on, the next layout would
    // replace the 100 percent.
    EXPECT_TRUE(view->ExecuteCommand(view_commands::kZoomActualSize));
    EXPECT_EQ(view->GetZoomMode(), ZoomMode::Fixed);
    EXPECT_EQ(view->GetZoomPercent(), 100);
}

TEST_F(ViewCommands, TheZoomDialogShowsTheZoomAndSetsTheChosenOne) {
    view->SetZoom(0.75, false);
    test::DialogDriver driver;
    bool presetShown = false;
    // The answer is registered before the command because the dialog opens and closes within that
    // call. The flag set here is checked afterwards, so a dialog that never appeared fails the
    // test as well.
    driver.Expect(IDD_ZOOM, [&](test::DialogAtHand& dialog) {
        presetShown = dialog.IsChecked(IDC_ZOOM_75);
        EXPECT_FALSE(test::TakeScreenshot(dialog.GetHwnd(), "zoom-dialog").empty());
        EXPECT_EQ(dialog.GetItemText(IDC_ZOOM_PERCENT), "75");
        dialog.SetText(IDC_ZOOM_PERCENT, "1200");
        EXPECT_FALSE(dialog.IsChecked(IDC_ZOOM_75)) << "the presets follow the typed percentage";
        dialog.Press(IDOK);
    });
    EXPECT_TRUE(view->ExecuteCommand(view_commands::kZoom));
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_TRUE(presetShown);
    EXPECT_EQ(view->GetZoomPercent(), 1200) << "the dialog reaches past the commands' limit";
    // The starting zoom was set without a record, so the one entry comes from the dialog's OK.
    EXPECT_EQ(view->GetHistoryCount(), 1);

    // A preset is pressed before Cancel to show that a choice in the dialog reaches the view only
    // through OK.
    driver.Expect(IDD_ZOOM, [](test::DialogAtHand& dialog) {
        dialog.Press(IDC_ZOOM_25);
        dialog.Press(IDCANCEL);
    });
    view->ExecuteCommand(view_commands::kZoom);
    EXPECT_EQ(view->GetZoomPercent(), 1200) << "Cancel changes nothing";
}

TEST_F(ViewCommands, TheZoomDialogRefusesAPercentageOutsideFiveToSixteenHundred) {
    // Stands in for the person at the screen: it collects the messages that the program shows, so
    // the refusal can be counted.
    ScriptedUser user;
    test::DialogDriver driver;
    driver.Expect(IDD_ZOOM, [&](test::DialogAtHand& dialog) {
        // One below the lowest percentage accepted. The preset pressed afterwards replaces the
        // refused text, so the second OK closes the dialog.
        dialog.SetText(IDC_ZOOM_PERCENT, "4");
        dialog.Press(IDOK);
        EXPECT_TRUE(::IsWindow(dialog.GetHwnd())) << "the dialog stays open";
        dialog.Press(IDC_ZOOM_200);
        dialog.Press(IDOK);
    });
    view->ExecuteCommand(view_commands::kZoom);
    EXPECT_TRUE(driver.AllAnswered());
    // Stops the test here when there is no message, as the next line reads the first one.
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_EQ(user.messages[0].id, IDS_BAD_ZOOM_PERCENT);
    EXPECT_EQ(view->GetZoomPercent(), 200);
}

TEST_F(ViewCommands, TheZoomBoxSetsTheZoomAndIsShownTheCurrentOne) {
    // Imitates the notification that the zoom box sends, with the header first, as WM_NOTIFY
    // requires, and the percentage behind it. SendMessage returns only after the view has handled
    // it, so a local variable lives long enough.
    ZoomBoxNotification notification{{nullptr, view_commands::kZoomControl, kZoomBoxChanged}, 250};
    view->SendMessage(WM_NOTIFY, view_commands::kZoomControl, reinterpret_cast<LPARAM>(&notification));
    EXPECT_EQ(view->GetZoomPercent(), 250);
    EXPECT_EQ(view->QueryCommand(view_commands::kZoomControl).GetText(), std::optional<std::string>{"250%"});
}

TEST_F(ViewCommands, GuidelinesMasterLayerAndSnapSheetsToggleWithTheirChecks) {
    // The starting state is read and not assumed, so the test holds whichever way the chart's
    // guidelines begin.
    CChart& chart = *view->GetChart();
    const bool guides = chart.GetGuidelinesOn();
    view->ExecuteCommand(view_commands::kViewGuidelines);
    EXPECT_NE(chart.GetGuidelinesOn(), guides);
    EXPECT_EQ(view->QueryCommand(view_commands::kViewGuidelines).GetCheck() == CheckState::Checked, !guides);

    view->ExecuteCommand(view_commands::kEditMasterLayer);
    EXPECT_TRUE(view->IsMasterEditing());
    EXPECT_TRUE(view->IsPageMode()) << "the master layer is edited on its paper";
    EXPECT_EQ(view->QueryCommand(view_commands::kEditMasterLayer).GetCheck(), CheckState::Checked);
    // Leaving the master layer also has to undo the page mode that entering it switched on.
    view->ExecuteCommand(view_commands::kEditMasterLayer);
    EXPECT_FALSE(view->IsMasterEditing());
    EXPECT_FALSE(view->IsPageMode());

    const bool sheets = GetPreferences().showSnapSheets;
    view->ExecuteCommand(view_commands::kToggleSnapSheets);
    EXPECT_NE(GetPreferences().showSnapSheets, sheets);
    // The preferences are not part of this test's document and outlive the view, so the second
    // toggle puts them back for the tests that follow.
    view->ExecuteCommand(view_commands::kToggleSnapSheets);
}

TEST_F(ViewCommands, InsertLegendPlacesItAtTheMiddleOfTheWindowAsLargeAsItsTextInAStepOfItsOwn) {
    CChart& chart = *view->GetChart();
    // The sample chart may hold legends already, so the test counts from here.
    const std::size_t before = ObjectsOf(chart, ObjectType::Legend).size();
    // Building the sample may have marked the document as modified; clearing the mark ties the
    // later check to the insertion.
    document.SetModifiedFlag(false);
    EXPECT_TRUE(view->ExecuteCommand(view_commands::kInsertLegend));
    const auto legends = ObjectsOf(chart, ObjectType::Legend);
    ASSERT_EQ(legends.size(), before + 1);
    EXPECT_EQ(legends.back()->GetBounds().TopLeft(), view->GetInsertRect().TopLeft());
    const Rect fitted = legends.back()->GetBounds();
    EXPECT_NE(fitted.GetSize(), view->GetInsertRect().GetSize()) << "as large as its text";
    // Forces a pending paint at once. A legend that took its size only when painted would change
    // here, after its undo step had ended.
    view->UpdateWindow();
    EXPECT_EQ(legends.back()->GetBounds(), fitted) << "painting it changes nothing";
    EXPECT_TRUE(document.IsModified());

    // One undo must take away the legend together with its fitting, and one redo must bring it
    // back at the fitted size. The objects are looked up anew each time, so no pointer from before
    // the undo is used.
    ASSERT_TRUE(UndoLastEdit(document));
    EXPECT_EQ(ObjectsOf(chart, ObjectType::Legend).size(), before);
    ASSERT_TRUE(RedoLastEdit(document));
    ASSERT_EQ(ObjectsOf(chart, ObjectType::Legend).size(), before + 1);
    EXPECT_EQ(ObjectsOf(chart, ObjectType::Legend).back()->GetBounds(), fitted);
}

TEST_F(ViewCommands, CommandsOfAbsentProgramsAndImportAreDisabled) {
    for (const CommandId id : {view_commands::kImport, view_commands::kInsertSpcChart, view_commands::kInsertImage})
        EXPECT_FALSE(view->QueryCommand(id).IsEnabled()) << id;
    EXPECT_TRUE(view->QueryCommand(view_commands::kFirstAnnotation).IsEnabled()) << "reserved, and harmless";
}

TEST_F(ViewCommands, FindReachesTheFindDialogAndASecondFindClosesIt) {
    EXPECT_TRUE(view->QueryCommand(cmd::kFind).IsEnabled());
    EXPECT_TRUE(view->ExecuteCommand(cmd::kFind));
    EXPECT_TRUE(CGrovFindReplaceDialog::IsFindOpen());
    // The same command closes the dialog it opened, which also leaves no Find dialog open for the
    // next test.
    EXPECT_TRUE(view->ExecuteCommand(cmd::kFind));
    EXPECT_FALSE(CGrovFindReplaceDialog::IsFindOpen());
}

}  // namespace
}  // namespace ledgrove
