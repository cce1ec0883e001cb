// The checked tree: boxes that run down a branch, a list-like multiple selection and the natural order of names.
#include <gmock/gmock.h>

#include "platform/controls/checked_tree.h"
#include "platform/framework/window.h"
#include "support/windows.h"

namespace ledgrove {
namespace {

using testing::ElementsAre;

/// A dialog stand-in that counts the tree's check notifications.
class TreeDialog : public CWnd {
public:
    // The window is created visible and at a known size, because the tests click into the tree at
    // pixel positions and take a screenshot of the dialog.
    TreeDialog() {
        EXPECT_TRUE(CreateEx(0, RegisterWindowClass(0), "tree", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 300, 300},
                             nullptr, 0));
    }
    // Notifications are only recorded here, and each message still goes on to CWnd. The collapse
    // in the last test depends on that: it is sent to this dialog, which does nothing with it but
    // pass it on.
    bool OnWndMsg(Message& message) override {
        if (message.id == WM_NOTIFY) {
            // Only the leading NMHDR is common to all WM_NOTIFY structures, so the code is
            // compared before itemNew or action is read.
            const auto* note = reinterpret_cast<const NMTREEVIEWA*>(message.lParam);
            if (note->hdr.code == kTreeCheckChanged)
                checks.emplace_back(note->itemNew.hItem, static_cast<int>(note->action));
            if (note->hdr.code == static_cast<UINT>(TVN_SELCHANGEDA))
                ++selectionChanges;
        }
        return CWnd::OnWndMsg(message);
    }
    // Item and new state in order of arrival, where 1 means checked. The order lets a test see
    // that a parent is reported before its child.
    std::vector<std::pair<HTREEITEM, int>> checks;
    int selectionChanges = 0;
};

class CheckedTree : public testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so no test works on a tree without a
    // window. The id 77 is used again in the collapse notification built by hand.
    void SetUp() override {
        test::UseOwnDesktop();
        ASSERT_TRUE(tree.CreateEx(
            0, WC_TREEVIEWA, "",
            WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
            {10, 10, 280, 280}, dialog.GetSafeHwnd(), 77));
    }

    // Starts from the first root item and follows siblings only, so it gives the roots in
    // displayed order and leaves children out.
    std::vector<std::string> RootNames() const {
        std::vector<std::string> names;
        for (HTREEITEM item = tree.GetChildItem(nullptr); item; item = tree.GetNextSibling(item))
            names.push_back(tree.GetItemText(item));
        return names;
    }

    // Declared before the tree so that it is built first and destroyed last: SetUp needs its
    // handle as the tree's parent.
    TreeDialog dialog;
    CCheckedTreeCtrl tree;
};

TEST_F(CheckedTree, ABoxCheckedRunsDownItsBranchUntilAnItemWithoutABox) {
    tree.EnableCheckBoxes(true);
    const HTREEITEM chart = tree.InsertItem("Chart", 0, 0);
    const HTREEITEM first = tree.InsertItem("Sales", 0, 1, chart);
    const HTREEITEM plain = tree.InsertItem("Notes", 0, 2, chart, TVI_LAST, kNoCheckBox);
    const HTREEITEM hidden = tree.InsertItem("Inner", 0, 3, plain);
    tree.ExpandAll();
    EXPECT_TRUE(tree.HasCheckBox(first));
    EXPECT_FALSE(tree.HasCheckBox(plain));
    // The walk checks Chart and Sales and ends at Notes, which has no box, so Inner below Notes
    // stays unchecked.
    tree.SetCheck(chart, true, true, true);
    EXPECT_TRUE(tree.IsChecked(chart));
    EXPECT_TRUE(tree.IsChecked(first));
    EXPECT_FALSE(tree.IsChecked(hidden));
    EXPECT_THAT(dialog.checks, ElementsAre(std::pair{chart, 1}, std::pair{first, 1}));
    // A click into the box toggles with the default recursion; Shift turns it off.
    RECT box{};
    *reinterpret_cast<HTREEITEM*>(&box) = chart;
    // The message reads the item handle from the start of the RECT, then overwrites it with the
    // rectangle. TRUE asks for the text alone, so box.left is where the text begins.
    tree.SendMessage(TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&box));
    const Point onBox{box.left - 8, (box.top + box.bottom) / 2};
    test::FakeInput input;
    input.Press(VK_SHIFT);
    test::SendMouse(tree.GetSafeHwnd(), WM_LBUTTONDOWN, onBox);
    EXPECT_FALSE(tree.IsChecked(chart));
    EXPECT_TRUE(tree.IsChecked(first));
    input.Release(VK_SHIFT);
    test::SendMouse(tree.GetSafeHwnd(), WM_LBUTTONDOWN, onBox);
    EXPECT_TRUE(tree.IsChecked(chart));
    // Space toggles the caret item.
    tree.SendMessage(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(first));
    test::SendKey(tree.GetSafeHwnd(), VK_SPACE);
    EXPECT_FALSE(tree.IsChecked(first));
    test::TakeScreenshot(dialog.GetSafeHwnd(), "checked_tree");
    // Space has just cleared Sales, so Chart is the box that can show the effect.
    tree.UncheckAll();
    EXPECT_FALSE(tree.IsChecked(chart));
}

TEST_F(CheckedTree, TheNaturalOrderPutsNumbersByValueAndLowerCaseFirst) {
    tree.SetNaturalSort(true);
    // Inserted out of order on purpose: comparing character by character would put "Page 10"
    // before "Page 2".
    for (const char* name : {"Page 10", "Page 2", "page 2", "Page", "Sheet 123456789012", "Sheet 9"})
        tree.InsertItem(name, 0, 0);
    // Case decides only between names that are otherwise equal: "page 2" goes before "Page 2" but
    // after the shorter "Page". Then 2 sorts before 10 by value.
    tree.SortAll();
    // A number of ten digits or more is part of the name: "Sheet 123456789012" sorts as a longer prefix.
    EXPECT_THAT(RootNames(), ElementsAre("Page", "page 2", "Page 2", "Page 10", "Sheet 9", "Sheet 123456789012"));
    // The items keep their own data through the sort.
    TVITEMA item{};
    item.mask = TVIF_PARAM;
    item.hItem = tree.GetChildItem(nullptr);
    tree.SendMessage(TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(item.lParam, 0);
}

TEST_F(CheckedTree, AMultipleSelectionWorksLikeAListsAndACollapseTakesItsItemsOut) {
    tree.SetMultipleSelection(true);
    std::vector<HTREEITEM> items;
    for (const char* name : {"A", "B", "C", "D"})
        items.push_back(tree.InsertItem(name, 0, 0));
    const HTREEITEM child = tree.InsertItem("D1", 0, 0, items[3]);
    // D has to be open, as the Shift range below takes visible items and is to end at its child.
    tree.ExpandAll();
    tree.MultiSelectClick(items[0], 0);
    tree.MultiSelectClick(items[2], MK_CONTROL);
    EXPECT_TRUE(tree.IsSelected(items[0]));
    EXPECT_FALSE(tree.IsSelected(items[1]));
    EXPECT_TRUE(tree.IsSelected(items[2]));
    // Shift selects exactly the visible items from the anchor.
    tree.MultiSelectClick(child, MK_SHIFT);
    std::vector<HTREEITEM> selected;
    for (HTREEITEM item = tree.GetFirstSelected(); item; item = tree.GetNextSelected(item))
        selected.push_back(item);
    // The range starts at A, so the Ctrl click on C did not move the anchor set by the plain
    // click. From C it would hold only C, D and D1.
    EXPECT_THAT(selected, ElementsAre(items[0], items[1], items[2], items[3], child));
    // A lower bound, which leaves open how many notifications a single click sends.
    EXPECT_GE(dialog.selectionChanges, 2);
    // The user's collapse, as the control tells its parent.
    NMTREEVIEWA collapse{};
    collapse.hdr = {tree.GetSafeHwnd(), 77, static_cast<UINT>(TVN_ITEMEXPANDINGA)};
    collapse.action = TVE_COLLAPSE;
    collapse.itemNew.hItem = items[3];
    dialog.SendMessage(WM_NOTIFY, 77, reinterpret_cast<LPARAM>(&collapse));
    EXPECT_FALSE(tree.IsSelected(child));
    // The collapsed item itself stays selected; only what it hides is dropped.
    EXPECT_TRUE(tree.IsSelected(items[3]));
    EXPECT_FALSE(tree.SelectRange(nullptr, nullptr));
}

}  // namespace
}  // namespace ledgrove
