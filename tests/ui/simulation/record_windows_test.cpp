// The record items of a connector's context menu, and the record tip of a connector being drawn.
#include <gmock/gmock.h>

#include "core/data/links/record_labels.h"
#include "core/model/objects/object_record_list.h"
#include "core/model/objects/text_block.h"
#include "core/model/shapes/shape.h"
#include "platform/base/system/handles.h"
#include "platform/framework/dynamic_command.h"
#include "support/core/chart_test.h"
#include "support/windows.h"
#include "ui/controls/record_windows.h"

namespace ledgrove {
namespace {

// One menu entry as Windows holds it: the text is the raw one, in which a doubled ampersand stands
// for one on the screen. The stream operator lets a failed comparison print the items readably.
struct MenuItem {
    std::string text;
    bool checked = false;
    bool separator = false;
    bool popup = false;

    bool operator==(const MenuItem&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const MenuItem& item) {
        return out << (item.separator ? "-" : item.text) << (item.checked ? " (checked)" : "")
                   << (item.popup ? " >" : "");
    }
};

std::vector<MenuItem> ItemsOf(HMENU menu) {
    std::vector<MenuItem> items;
    for (int index = 0; index < ::GetMenuItemCount(menu); ++index) {
        char text[256] = {};
        // The structure is filled anew for each item because the call overwrites cch with the
        // length of the text. Kept from the last item, it would cut the next text short.
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING | MIIM_SUBMENU;
        info.dwTypeData = text;
        info.cch = sizeof text;
        ::GetMenuItemInfoA(menu, index, TRUE, &info);
        items.push_back(
            {text, (info.fState & MFS_CHECKED) != 0, (info.fType & MFT_SEPARATOR) != 0, info.hSubMenu != nullptr});
    }
    return items;
}

class RecordWindows : public ChartTest {
protected:
    CShape& AddDecision(std::initializer_list<const char*> records) {
        CShape& shape = AddShape(chart, Rect{1000, 1000, 2000, 2000}, "Decide");
        for (const char* name : records)
            shape.GetRecordList().Add(name, 0);
        return shape;
    }

    // Each exit ends at a shape of its own, 2000 below the one before: the tops are 0, 2000, 4000,
    // with a height of 1000, so they never overlap. An empty record leaves the line without a
    // label.
    CLine& AddExit(CShape& decision, std::string_view record) {
        CLine& line = AddLine(decision, AddShape(chart, Rect{4000, m_nextY, 5000, m_nextY + 1000}));
        m_nextY += 2000;
        if (!record.empty()) {
            CChartTransaction edit{chart, kNoUndoLabel};
            EXPECT_TRUE(edit.Begin());
            AddRecordLabel(line, record);
            edit.End();
        }
        return line;
    }

    // A line without a label reads as "none", which no record in these tests is called.
    static std::string Label(const CLine& line) {
        return GetRecordLabel(line) ? GetRecordLabel(line)->GetText() : "none";
    }

    int m_nextY = 0;
};

TEST_F(RecordWindows, TheMenuOfAConnectorPutsItsShapesRecordsFirstAndChoosingOneSwapsTheLabels) {
    CShape& decision = AddDecision({"Yes", "No", "R&D"});
    CLine& yes = AddExit(decision, "Yes");
    CLine& no = AddExit(decision, "No");
    // The menu belongs to no window, so nothing but this handle destroys it.
    const UniqueHandle<HMENU, DestroyMenu> menu{::CreatePopupMenu()};
    ::AppendMenuA(menu.get(), MF_STRING, 57634, "Copy");
    InsertRecordMenu(menu.get(), no);
    const std::vector<MenuItem> items = ItemsOf(menu.get());
    ASSERT_EQ(items.size(), 5u);
    // The item is compared with its own text, so this checks only the flags: checked, and neither
    // a separator nor a popup.
    EXPECT_EQ(items[1], (MenuItem{items[1].text, true}));
    EXPECT_THAT(items[0].text, testing::HasSubstr("Yes"));
    EXPECT_THAT(items[2].text, testing::HasSubstr("R&&D")) << "one ampersand is shown";
    EXPECT_TRUE(items[3].separator);
    EXPECT_EQ(items[4].text, "Copy");

    // The menu is never opened. Its first item's id is executed through the default command group
    // instead, which also shows that InsertRecordMenu made the id known there.
    const auto yesId = static_cast<CommandId>(::GetMenuItemID(menu.get(), 0));
    ASSERT_TRUE(CCommandGroup::GetDefault().ExecuteCommand(yesId));
    // Giving "Yes" to the second line would leave two lines with the same record, so the first
    // line takes "No" in exchange. A single undo brings both labels back.
    EXPECT_EQ(Label(yes) + "/" + Label(no), "No/Yes");
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Label(yes) + "/" + Label(no), "Yes/No");
}

TEST_F(RecordWindows, FiveRecordsPutTheLastTwoInASubmenuAndAShapeWithoutRecordsAddsNothing) {
    CShape& decision = AddDecision({"A", "B", "C", "D", "E"});
    CLine& line = AddExit(decision, "");
    const UniqueHandle<HMENU, DestroyMenu> menu{::CreatePopupMenu()};
    InsertRecordMenu(menu.get(), line);
    const std::vector<MenuItem> items = ItemsOf(menu.get());
    ASSERT_EQ(items.size(), 5u);
    // The popup at index 3 follows A, B and C, and holds the remaining two, D and E.
    EXPECT_TRUE(items[3].popup);
    EXPECT_EQ(ItemsOf(::GetSubMenu(menu.get(), 3)).size(), 2u);

    CShape& plain = AddShape(chart, Rect{0, 8000, 1000, 9000});
    // This line runs from the plain shape to the decision. The menu takes the records of the shape
    // a line leaves, so those at its far end add nothing.
    CLine& other = AddLine(plain, decision);
    const UniqueHandle<HMENU, DestroyMenu> empty{::CreatePopupMenu()};
    InsertRecordMenu(empty.get(), other);
    EXPECT_EQ(::GetMenuItemCount(empty.get()), 0);
}

TEST_F(RecordWindows, TheTipShowsTheFreeRecordAndSpaceStepsThroughTheRecordsAndNone) {
    CShape& decision = AddDecision({"Yes", "No"});
    // With "Yes" already on a line, "No" is the one free record and must be the tip's first
    // choice.
    AddExit(decision, "Yes");
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, CWnd::RegisterWindowClass(0), "View", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                Rect{0, 0, 600, 400}, nullptr, 0));
    CRecordTipWnd tip{decision};
    ASSERT_TRUE(tip.Create(parent.GetSafeHwnd()));
    tip.Track(Point{0, 0}, Point{100, 80});
    EXPECT_EQ(tip.GetText(), "No") << "the record that no line shows";
    EXPECT_TRUE(::IsWindowVisible(tip.GetSafeHwnd()));
    // The pointer is at 100, 80 in the parent's client area, and the tip's corner lies 4 pixels
    // further in both directions.
    EXPECT_EQ(parent.ScreenToClient(tip.GetWindowRect()).TopLeft(), (Point{104, 84})) << "just below the pointer";
    test::TakeScreenshot(parent.GetSafeHwnd(), "record_tip");

    std::vector<std::string> shown;
    // The tip starts at "No", the last record. The first press gives no record, the second wraps
    // to "Yes", although a line shows it already, and the third returns to "No". The tip is hidden
    // exactly while its text is empty.
    for (int press = 0; press < 3; ++press) {
        tip.NextRecord();
        shown.push_back(tip.GetText());
        EXPECT_EQ(::IsWindowVisible(tip.GetSafeHwnd()) != FALSE, !shown.back().empty());
    }
    EXPECT_THAT(shown, testing::ElementsAre("", "Yes", "No")) << "past the last record the tip shows none";

    CLine& line = AddExit(decision, "");
    {
        CChartTransaction edit{chart, kNoUndoLabel};
        ASSERT_TRUE(edit.Begin());
        // The line has no label yet and gets the record that the tip shows now, "No". The caller
        // opens the transaction around the change.
        tip.ApplyToLine(line);
        edit.End();
    }
    EXPECT_EQ(Label(line), "No");
    parent.DestroyWindow();
}

}  // namespace
}  // namespace ledgrove
