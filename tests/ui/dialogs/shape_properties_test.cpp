// The Shape Properties sheet following the selection, its General page with the shape's links, and its data fields
// page with the value grid.
#include <gmock/gmock.h>

#include <commctrl.h>

#include "core/data/fields/field_access.h"
#include "core/data/links/link_array.h"
#include "core/document/grov_doc.h"
#include "core/document/windows/active_view_tracker.h"
#include "core/model/chart/chart.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/undo_manager.h"
#include "platform/framework/application.h"
#include "resources/properties_ids.h"
#include "support/core/chart_test.h"
#include "support/dialog_driver.h"
#include "support/ui/tool_frame.h"
#include "support/windows.h"
#include "ui/dialogs/properties/data_field_page.h"
#include "ui/dialogs/properties/field_value_grid.h"
#include "ui/dialogs/properties/general_page.h"
#include "ui/dialogs/properties/shape_properties_sheet.h"
#include "ui/shell/editor_ports.h"
#include "ui/view/diagram_view_port.h"

namespace ledgrove {
namespace {

using test::DialogAtHand;

// Runs the modeless properties sheet against a real chart and window, with this port telling the
// editor which window and chart are active. A test opens the sheet for a shape, types into a page,
// and then makes the edit travel on by changing the selection, by Apply or OK, or by activating
// another view. The edits stay in the page or in a working copy until then, so each test checks
// the shape before or after that moment. Undo shows how many steps were recorded. Messages have to
// be pumped after most changes before the sheet is looked at.
class SheetPort final : public DiagramViewPort {
public:
    HWND GetMainWindow() override { return mainWindow; }
    CChart* GetActiveChart() override { return chart; }
    HWND mainWindow = nullptr;
    CChart* chart = nullptr;
};

// The order of the members matters: each ScopedPort comes after the object that it installs, so it
// is removed before that object is destroyed.
class ShapeProperties : public ChartTest {
protected:
    ShapeProperties() {
        test::UseOwnDesktop();
        main.CreateEx(0, "Static", "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 900, 700}, nullptr, 0);
        // The window has to exist before its handle is taken, as GetSafeHwnd gives null until
        // then. The sheet is later looked up by this same handle.
        port.mainWindow = main.GetSafeHwnd();
        port.chart = &chart;
        alpha.SetName("First");
    }
    ~ShapeProperties() override {
        // Closed in the destructor's body, while the main window, the ports and the chart are all
        // still alive. The pump then works off messages left in the queue.
        CloseShapePropertiesSheet();
        test::PumpMessages();
    }

    CShapePropertiesSheet& Open(CShape* shape) {
        // With a null shape the selection is left as it is, which is how a test opens the sheet
        // with no shape to show.
        if (shape)
            chart.GetSelection().SelectOnly(*shape);
        ShowShapePropertiesSheet(chart);
        CShapePropertiesSheet* sheet = ShapePropertiesOf(main.GetSafeHwnd());
        EXPECT_NE(sheet, nullptr);
        return *sheet;
    }
    static std::string TabText(CShapePropertiesSheet& sheet, int index) {
        char text[64]{};
        // The buffer's size counts the terminating zero, so at most 63 characters of a tab's text
        // are read. The buffer starts zeroed and reads as empty if nothing is filled in.
        TCITEMA item{.mask = TCIF_TEXT, .pszText = text, .cchTextMax = sizeof text};
        TabCtrl_GetItem(PropSheet_GetTabControl(sheet.GetSafeHwnd()), index, &item);
        return text;
    }
    // Wraps the page that is current at the time of the call. After the tab has been turned, an
    // earlier result still stands for the old page, so take a new one.
    static DialogAtHand Page(CShapePropertiesSheet& sheet) {
        return DialogAtHand{PropSheet_GetCurrentPageHwnd(sheet.GetSafeHwnd())};
    }
    void Select(CShape& shape) {
        chart.GetSelection().SelectOnly(shape);
        // The pump gives the sheet its chance to follow the new selection before the caller checks
        // anything.
        test::PumpMessages();
    }
    std::string UndoText() const { return document.GetUndoManager().GetUndoText(); }

    test::WithTools<CWnd> main;
    SheetPort port;
    ScopedPort<ViewPort> installed{port};
    EditorUserPort messages;
    ScopedPort<UserPort> installedMessages{messages};
    CShape& alpha = AddShapeAt(0, 0, "Alpha");
    CShape& beta = AddShapeAt(1, 0, "Beta");
};

TEST_F(ShapeProperties, FollowsTheSelectionAndWritesOnlyWhatWasEditedAsOneStep) {
    CShapePropertiesSheet& sheet = Open(&alpha);
    // The title shows "Alpha", the text given to AddShapeAt, and not the name "First" that the
    // edit below holds. The two are easy to mix up in these tests.
    EXPECT_EQ(sheet.GetWindowText(), "Shape Properties - Alpha");
    EXPECT_EQ(::GetWindow(sheet.GetSafeHwnd(), GW_OWNER), main.GetSafeHwnd()) << "it stays above the main window";
    EXPECT_FALSE(test::TakeScreenshot(sheet.GetSafeHwnd(), "shape-properties-general").empty());
    DialogAtHand general = Page(sheet);
    EXPECT_EQ(general.GetItemText(IDC_GENERAL_NAME), "First");
    // The new name is only in the edit so far. It is written when the selection leaves alpha.
    general.SetText(IDC_GENERAL_NAME, "Renamed");
    general.Press(IDC_GENERAL_FIT_TO_TEXT);

    Select(beta);
    EXPECT_EQ(alpha.GetName(), "Renamed") << "the edit went to the shape that was left";
    // The check box works the opposite way round to the option: pressing "fit to text" here turns
    // NoAutoFit on.
    EXPECT_TRUE(alpha.HasOption(ObjectOption::NoAutoFit));
    EXPECT_EQ(sheet.GetWindowText(), "Shape Properties - Beta");
    EXPECT_EQ(Page(sheet).GetItemText(IDC_GENERAL_NAME), "");
    EXPECT_FALSE(test::TakeScreenshot(sheet.GetSafeHwnd(), "shape-properties-follows").empty());

    // The undo text stands for the latest step, so an equal text after the next change of
    // selection means that no new step was added on top.
    const std::string afterFirst = UndoText();
    Select(alpha);
    EXPECT_EQ(UndoText(), afterFirst) << "leaving a shape that was not edited records nothing";
    EXPECT_EQ(beta.GetName(), "");

    // One Undo has to bring back both the name and the option. Had they been written as two steps,
    // one of the checks below would fail.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(alpha.GetName(), "First") << "name and options were one step";
    EXPECT_FALSE(alpha.HasOption(ObjectOption::NoAutoFit));
}

TEST_F(ShapeProperties, SeveralShapesShowNoneAndAHiddenPageWritesNothingStale) {
    CShapePropertiesSheet& sheet = Open(&alpha);
    // Turns to the second page, so that the General page is hidden during all the changes of
    // selection that follow.
    sheet.SetActivePage(1);
    test::PumpMessages();
    chart.GetSelection().Add(beta);
    test::PumpMessages();
    // Two selected shapes count as none: the sheet stays open, but without a shape and with
    // nothing after the dash in its title.
    EXPECT_EQ(sheet.GetShape(), nullptr);
    EXPECT_EQ(sheet.GetWindowText(), "Shape Properties - ");
    // Passing through beta to alpha is the risky path. If the hidden page still held "First" from
    // alpha, leaving beta would write that name to it.
    Select(beta);
    Select(alpha);
    EXPECT_EQ(beta.GetName(), "") << "the General page, though hidden, showed each shape anew";
    EXPECT_EQ(alpha.GetName(), "First");
    sheet.SetActivePage(0);
    EXPECT_EQ(Page(sheet).GetItemText(IDC_GENERAL_NAME), "First");
}

TEST_F(ShapeProperties, OkAppliesCancelDiscardsAndTheLastTabIsKeptAcrossOpens) {
    // Where the sheet keeps the tab that it showed last: the test's own registry, empty at its start.
    CWinApp app{"Varnholt", "Ledgrove\\8.0"};
    CShapePropertiesSheet& sheet = Open(&alpha);
    Page(sheet).SetText(IDC_GENERAL_NAME, "Kept");
    ::SendMessageA(sheet.GetSafeHwnd(), WM_COMMAND, IDOK, 0);
    // The closing is finished through the message queue, so the sheet is asked for only after a
    // pump.
    test::PumpMessages();
    EXPECT_EQ(alpha.GetName(), "Kept");
    EXPECT_FALSE(IsShapePropertiesOpen());

    // The first sheet has closed, so this opens a new one and the earlier reference must not be
    // used any more.
    CShapePropertiesSheet& again = Open(&alpha);
    EXPECT_EQ(PropSheet_GetCurrentPageHwnd(again.GetSafeHwnd()), Page(again).GetHwnd());
    EXPECT_EQ(again.GetActiveIndex(), 0) << "the General tab was the last shown";
    Page(again).SetText(IDC_GENERAL_NAME, "Dropped");
    // Read while the sheet is open, because the stored entry is compared with it after the sheet
    // has gone.
    const std::string dataTab = TabText(again, 1);
    again.SetActivePage(1);
    test::PumpMessages();
    ::SendMessageA(again.GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0);
    test::PumpMessages();
    EXPECT_EQ(alpha.GetName(), "Kept");
    // The tab is remembered by its text, not its index, and is stored on Cancel too, although the
    // edited name is dropped.
    EXPECT_EQ(app.GetProfileString(CShapePropertiesSheet::kProfileSection, CShapePropertiesSheet::kLastTabEntry, ""),
              dataTab);

    // Another shape's sheet opens on that tab, also after a cancel.
    CShapePropertiesSheet& third = Open(&beta);
    EXPECT_EQ(third.GetActiveIndex(), 1);
    EXPECT_EQ(TabText(third, third.GetActiveIndex()), dataTab);
}

TEST_F(ShapeProperties, AProtectedChartOpensReadOnlyWithOnlyAClosingButton) {
    // Protection is set before the sheet opens, and the sheet comes up read-only.
    chart.SetProtected(true);
    CShapePropertiesSheet& sheet = Open(&alpha);
    EXPECT_TRUE(sheet.IsReadOnly());
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(sheet.GetSafeHwnd(), IDCANCEL)));
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(sheet.GetSafeHwnd(), 0x3021)));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(Page(sheet).GetHwnd(), IDC_GENERAL_ADD_LINK)));
    // Lifted again before the fixture's destructor closes the sheet.
    chart.SetProtected(false);
}

TEST_F(ShapeProperties, TheLinkListShowsCopiesAndDeletingOneIsWrittenOnApply) {
    // Gives the first link a chart to lead to. The test makes no chart called "Third".
    CChart& second = document.AddChart("Second");
    for (const char* target : {"Second", "Third"}) {
        auto link = std::make_unique<CLink>();
        link->SetChartName(target);
        // The array takes ownership of the link, so the pointer is empty after this line.
        alpha.GetLinks()->Add(std::move(link));
    }
    CShapePropertiesSheet& sheet = Open(&alpha);
    DialogAtHand general = Page(sheet);
    HWND list = general.GetItem(IDC_GENERAL_LINKS);
    EXPECT_EQ(ListView_GetItemCount(list), 2);
    EXPECT_EQ(::SendMessageA(general.GetItem(IDC_GENERAL_DEFAULT_LINK), CB_GETCOUNT, 0, 0), 3) << "none and two pages";
    EXPECT_FALSE(general.IsEnabled(IDC_GENERAL_DELETE_LINK)) << "no link is selected";

    // Index 1 is the link to "Third", the second one added. Delete becomes available only once the
    // list has told the page of the new selection.
    ListView_SetItemState(list, 1, LVIS_SELECTED, LVIS_SELECTED);
    test::PumpMessages();
    EXPECT_TRUE(general.IsEnabled(IDC_GENERAL_DELETE_LINK));
    test::DialogDriver driver;
    // Deleting asks for confirmation, and the answer must be waiting before the button is pressed,
    // since the press doesn't return until the box is closed.
    driver.ExpectMessageBox(IDYES);
    general.Press(IDC_GENERAL_DELETE_LINK);
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_EQ(ListView_GetItemCount(list), 1);
    EXPECT_EQ(alpha.GetLinks()->GetCount(), 2) << "the page works on a copy";
    // The deleted row was the last, so the selection moves from index 1 to index 0 and is not
    // lost.
    EXPECT_EQ(sheet.GetGeneralPage().GetSelectedLink(), 0) << "the new last link is selected";
    sheet.Apply();
    ASSERT_EQ(alpha.GetLinks()->GetCount(), 1);
    // Confirms which link went: "Second" is left, so the selected row was deleted and not the
    // first one.
    EXPECT_EQ(alpha.GetLinks()->GetFirst()->GetTargetText(), "Second");
    ASSERT_TRUE(Undo());
    EXPECT_EQ(alpha.GetLinks()->GetCount(), 2);
    (void)second;
}

/// A view of a chart, as the tracker of the active view sees it.
class ChartView final : public TrackedView {
public:
    explicit ChartView(CChart& chart) : m_chart{chart} {}
    CActiveViewInfo Describe() const override { return CActiveViewInfo::OfChart(m_chart); }

private:
    CChart& m_chart;
};

TEST_F(ShapeProperties, AnotherViewBecomingActiveAppliesAndClosesButTheFirstViewOfTheChartDoesNot) {
    CActiveViewTracker views{main.GetSafeHwnd()};
    // Declared after the tracker, so the pointer in the main window is put back before the tracker
    // is destroyed.
    const ScopedValue held{main.activeViews, &views};
    // Both views describe the same chart, so the sheet can't tell them apart by chart. What counts
    // is which view object becomes active.
    ChartView first{chart};
    ChartView second{chart};
    CShapePropertiesSheet& sheet = Open(&alpha);
    Page(sheet).SetText(IDC_GENERAL_NAME, "Applied");
    // The first view to become active after the sheet opened is taken as the one it belongs to.
    // Only a change to a different view applies the edits and closes the sheet.
    views.SetActiveView(&first);
    EXPECT_TRUE(IsShapePropertiesOpen()) << "the view it was opened from";
    views.SetActiveView(&second);
    test::PumpMessages();
    EXPECT_FALSE(IsShapePropertiesOpen());
    EXPECT_EQ(alpha.GetName(), "Applied");
}

class DataFields : public ShapeProperties {
protected:
    DataFields() {
        FieldTemplateTable& table = document.GetFieldTemplates();
        AddFieldTemplate(table, {.name = "Cost", .type = FieldType::Currency, .method = AccumulationMethod::Sum});
        AddFieldTemplate(table, {.name = "Count", .type = FieldType::NumberWhole, .method = AccumulationMethod::Sum});
        // The templates keep the order in which they were added: Cost is index 0 and Count is
        // index 1. The grid's rows follow it, so row 0 is Cost and row 1 is Count in all the tests
        // below.
        count = table.templates[1].id;
        cost = table.templates[0].id;
        // Only Count gets a value. Cost starts without one, which lets the tests tell a new value
        // from a changed one.
        CFieldAccess{document}.SetValue(alpha, count, "3");
    }
    // A property sheet creates a page's window when the page is first shown, so the data fields
    // page is turned to before its grid is taken.
    CFieldValueGrid& Grid(CShapePropertiesSheet& sheet) {
        sheet.SetActivePage(1);
        test::PumpMessages();
        return *sheet.GetDataFieldPage().GetGrid();
    }
    // Types as a user would: opens the row's editor, sets its text and ends the edit with a key.
    // Enter is the default, and Tab also keeps the text while Escape drops it. The editor is gone
    // after the key, so it has to be fetched anew for each edit.
    static void Type(CFieldValueGrid& grid, int row, const std::string& text, WPARAM key = VK_RETURN) {
        ASSERT_TRUE(grid.BeginEdit(row));
        HWND editor = grid.GetEditor()->GetSafeHwnd();
        ::SetWindowTextA(editor, text.c_str());
        ::SendMessageA(editor, WM_KEYDOWN, key, 0);
    }
    FieldId count = 0;
    FieldId cost = 0;
};

TEST_F(DataFields, TypedValuesGoToTheWorkingCopyAndApplyWritesThemAsOneStep) {
    CShapePropertiesSheet& sheet = Open(&alpha);
    CFieldValueGrid& grid = Grid(sheet);
    EXPECT_FALSE(test::TakeScreenshot(sheet.GetSafeHwnd(), "shape-properties-data").empty());
    // There is one row for each field of the document, so Cost is listed although alpha has no
    // value for it.
    EXPECT_EQ(::SendMessageA(grid.GetSafeHwnd(), LB_GETCOUNT, 0, 0), 2);
    Type(grid, 0, "12.5");
    EXPECT_EQ(::SendMessageA(grid.GetSafeHwnd(), LB_GETCURSEL, 0, 0), 1) << "Enter moves to the next row";
    Type(grid, 1, "lots");
    EXPECT_EQ(GetFieldValueText(grid.GetWorkingCopy(), count), "3") << "a text that does not parse is dropped";
    EXPECT_FALSE(CFieldAccess::GetValueText(alpha, cost)) << "nothing reaches the shape before Apply";
    EXPECT_FALSE(test::TakeScreenshot(sheet.GetSafeHwnd(), "shape-properties-data-typed").empty());

    sheet.Apply();
    // The value is stored as currency: the typed "12.5" comes back as "$12.50". Count still has
    // its old value because "lots" never got into the working copy.
    EXPECT_EQ(CFieldAccess::GetValueText(alpha, cost), "$12.50");
    EXPECT_EQ(CFieldAccess::GetValueText(alpha, count), "3");
    const std::string after = UndoText();
    sheet.Apply();
    EXPECT_EQ(UndoText(), after) << "an Apply with nothing edited records nothing";
    ASSERT_TRUE(Undo());
    // The test is for a missing value, not for an empty text: Undo takes away the whole entry that
    // Apply had added.
    EXPECT_FALSE(CFieldAccess::GetValueText(alpha, cost));
}

TEST_F(DataFields, EscDropsTheTypedTextAndAnEmptyValueRemovesIt) {
    CShapePropertiesSheet& sheet = Open(&alpha);
    CFieldValueGrid& grid = Grid(sheet);
    Type(grid, 1, "99", VK_ESCAPE);
    EXPECT_EQ(grid.GetEditor(), nullptr);
    EXPECT_EQ(GetFieldValueText(grid.GetWorkingCopy(), count), "3");
    // An empty text is not treated like one that fails to parse: it removes the value, where
    // "lots" in the test above left it unchanged.
    Type(grid, 1, "", VK_TAB);
    EXPECT_FALSE(GetFieldValueText(grid.GetWorkingCopy(), count));
    sheet.Apply();
    EXPECT_FALSE(CFieldAccess::GetValueText(alpha, count));
}

TEST_F(DataFields, AValueChangedElsewhereReloadsTheWorkingCopySoApplyKeepsIt) {
    CShapePropertiesSheet& sheet = Open(&alpha);
    CFieldValueGrid& grid = Grid(sheet);
    // Writes to the shape directly, past the open grid, whose working copy still says "3" until it
    // is told of the change.
    CFieldAccess{document}.SetValue(alpha, count, "7");
    EXPECT_TRUE(UpdateShapePropertiesFields(kFieldValuesChanged));
    EXPECT_EQ(GetFieldValueText(grid.GetWorkingCopy(), count), "7");
    // An edit of the other field gives Apply something to write. With a stale working copy, this
    // same Apply would set Count from 7 back to 3.
    Type(grid, 0, "1");
    sheet.Apply();
    EXPECT_EQ(CFieldAccess::GetValueText(alpha, count), "7") << "the old value was not written back";
}

TEST_F(DataFields, TheSearchAndTheObjectModelOpenTheSheetOnAnObjectAndOnAField) {
    EXPECT_FALSE(UpdateShapePropertiesFields(kFieldValuesChanged)) << "no sheet is open";
    EXPECT_EQ(GetDataFieldGridWindow(), nullptr);
    chart.GetSelection().SelectOnly(alpha);
    // Alpha is selected at this point, so the call has to change the selection itself to show
    // beta.
    ASSERT_TRUE(ShowShapePropertiesFor(&beta));
    test::PumpMessages();
    EXPECT_EQ(chart.GetSelection().GetCount(), 1);
    EXPECT_EQ(chart.GetSelection().GetFirstObject(), &beta) << "the object is selected alone";
    CShapePropertiesSheet* sheet = ShapePropertiesOf(main.GetSafeHwnd());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->GetShape(), &beta);
    // The test never turns a tab here: opening the sheet for an object goes straight to the data
    // fields page.
    EXPECT_EQ(PropSheet_GetCurrentPageHwnd(sheet->GetSafeHwnd()), sheet->GetDataFieldPage().GetSafeHwnd());
    const HWND grid = GetDataFieldGridWindow();
    ASSERT_NE(grid, nullptr);

    // Asking for a field by its id also selects its row and yields the window of the value editor,
    // ready for typing.
    const HWND editor = GetDataFieldEntryWindow(static_cast<int>(count));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor, sheet->GetDataFieldPage().GetValueEdit());
    EXPECT_EQ(::SendMessageA(grid, LB_GETCURSEL, 0, 0), 1) << "the row of the field";
    EXPECT_EQ(GetDataFieldEntryWindow(static_cast<int>(count) + 100), nullptr) << "no field has that id";
}

TEST_F(DataFields, TheTipOfANameIsTheFieldUnderThePointer) {
    CShapePropertiesSheet& sheet = Open(&alpha);
    CFieldValueGrid& grid = Grid(sheet);
    test::FakeInput input;
    const Rect second = grid.GetItemRect(1);
    // Two pixels inside the row's top left corner lies in the name column. The grid works in
    // client coordinates and the pointer in screen coordinates, hence the conversion.
    input.SetCursor(grid.ClientToScreen(Point{second.left + 2, second.top + 2}));
    std::string tip;
    ASSERT_TRUE(grid.GetToolTipText(tip));
    EXPECT_EQ(tip, "Count");
    // The same row, but 8 pixels beyond the width of the name column, so the pointer is over the
    // value.
    input.SetCursor(grid.ClientToScreen(Point{grid.GetNameColumnWidth() + 8, second.top + 2}));
    EXPECT_FALSE(grid.GetToolTipText(tip)) << "a value has no tip";
}

TEST_F(DataFields, CtrlTabInTheValueEditorTurnsThePageAndKeepsTheTypedValue) {
    CShapePropertiesSheet& sheet = Open(&alpha);
    CFieldValueGrid& grid = Grid(sheet);
    ASSERT_TRUE(grid.BeginEdit(0));
    ::SetWindowTextA(grid.GetEditor()->GetSafeHwnd(), "12.5");
    // Keys from SendInput go to the window with the focus, so without it the editor would never
    // see them.
    ASSERT_EQ(::GetFocus(), grid.GetEditor()->GetSafeHwnd());
    // The system's keys, offered to the sheet as the editor's loop offers them.
    std::vector<INPUT> keys = test::KeyStrokes({VK_CONTROL, VK_TAB});
    ::SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
    // SendInput may return before the keys are in this thread's queue. The loop waits for them, at
    // most 20 times 5 ms, because the reading loop below would otherwise find the queue empty and
    // end at once.
    for (int tries = 0; tries < 20 && !::GetQueueStatus(QS_KEY); ++tries)
        ::Sleep(5);
    MSG message{};
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        // The sheet sees each message first. One that it handles must not be dispatched as well,
        // or the editor would get the same key a second time.
        if (sheet.PreTranslateMessage(message))
            continue;
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
    const HWND sheetWindow = sheet.GetSafeHwnd();
    EXPECT_EQ(PropSheet_HwndToIndex(sheetWindow, PropSheet_GetCurrentPageHwnd(sheetWindow)), 0)
        << "the next page, round to the first";
    // Turning the page ends the edit as Enter would, so the value is already parsed and formatted,
    // but only in the working copy.
    EXPECT_EQ(GetFieldValueText(grid.GetWorkingCopy(), cost), "$12.50") << "the typed value is kept as the edit ends";
    EXPECT_EQ(grid.GetEditor(), nullptr);
    EXPECT_EQ(::GetFocus(), PropSheet_GetTabControl(sheetWindow)) << "no control of a hidden page keeps the keys";
}

TEST_F(DataFields, OnlyOneShapeIsEditedAndTheGridTellsWhy) {
    // No shape is selected, so the grid has no object and is disabled. The button for defining
    // fields stays enabled.
    CShapePropertiesSheet& sheet = Open(nullptr);
    CFieldValueGrid& grid = Grid(sheet);
    EXPECT_EQ(grid.GetObject(), nullptr);
    EXPECT_FALSE(::IsWindowEnabled(grid.GetSafeHwnd()));
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(Page(sheet).GetHwnd(), IDC_DATA_DEFINE_FIELDS)));
    EXPECT_FALSE(test::TakeScreenshot(sheet.GetSafeHwnd(), "shape-properties-no-shape").empty());
    Select(beta);
    EXPECT_EQ(grid.GetObject(), &beta);
    // No BeginEdit is called here: showing a single shape opens the editor by itself.
    EXPECT_NE(grid.GetEditor(), nullptr) << "a shape shown anew puts the focus into its first value";
}

}  // namespace
}  // namespace ledgrove
