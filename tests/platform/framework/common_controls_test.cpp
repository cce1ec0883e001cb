// The typed objects over the common controls: what each member sends reaches the control and what it reads comes back
// from it, long texts whole; image lists that belong to one object at a time.
#include <gmock/gmock.h>

#include "platform/framework/common_controls.h"
#include "support/windows.h"

namespace ledgrove {
namespace {

using testing::ElementsAre;
using testing::Pair;

// Fixture that gives each test its own visible parent window, on which the tests create their
// controls as children. The control objects are locals of the test bodies, so they go out of scope
// before the parent does. The helpers hand out the parent's handle and a 703-character text that
// exposes any read cut off at a fixed buffer.
class CommonControls : public testing::Test {
protected:
    // The desktop is chosen before CreateEx because Windows does not let a thread that already
    // owns windows move to another desktop. A failed assertion here makes GoogleTest skip the test
    // body, so the bodies may rely on a valid parent.
    void SetUp() override {
        test::UseOwnDesktop();
        ASSERT_TRUE(m_parent.CreateEx(0, CWnd::RegisterWindowClass(0), "controls", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                      {0, 0, 500, 400}, nullptr, 0));
    }

    HWND Parent() const { return m_parent.GetSafeHwnd(); }

    /// A text longer than any first guess at a buffer.
    static std::string LongText() { return std::string(700, 'x') + "end"; }

private:
    // GoogleTest builds a new fixture object for each test, so control ids need to be unique only
    // within one test.
    CWnd m_parent;
};

TEST_F(CommonControls, ListAndComboBoxesAnswerTheirLinesTextsAndDataAndTellErrorsAsSuch) {
    CListBox list;
    // LBS_EXTENDEDSEL is what allows the multiple selection checked at the end. LBS_SORT is left
    // out, so added lines keep the order in which they arrive and the expected indices hold.
    ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_EXTENDEDSEL | LBS_HASSTRINGS, {0, 0, 200, 200}, Parent(), 11));
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST | CBS_HASSTRINGS, {0, 0, 200, 200}, Parent(), 12));
    EXPECT_EQ(::GetDlgItem(Parent(), 12), combo.GetSafeHwnd());

    // Runs the same checks on both kinds of box. After the insertion at 0 the lines are Beta,
    // alpha, long text, which is why the data goes to index 2. It leaves alpha at 0 and the long
    // text at 1, and the checks after the two calls build on that.
    auto fill = [&](auto& box) {
        EXPECT_EQ(box.AddString("alpha"), 0);
        EXPECT_EQ(box.AddString(LongText()), 1);
        EXPECT_EQ(box.InsertString(0, "Beta"), 0);
        EXPECT_TRUE(box.SetItemData(2, 77));
        EXPECT_EQ(box.GetCount(), 3);
        EXPECT_EQ(box.GetText(1), "alpha");
        EXPECT_EQ(box.GetText(2), LongText());
        EXPECT_EQ(box.GetText(9), "") << "a line that does not exist";
        EXPECT_EQ(box.GetItemData(2), 77);
        // A start of -1 searches from the first line, and case is ignored. FindString accepts a
        // prefix, so "al" finds alpha at 1, while FindStringExact wants the whole text and answers
        // -1.
        EXPECT_EQ(box.FindStringExact(-1, "BETA"), 0);
        EXPECT_EQ(box.FindString(-1, "al"), 1);
        EXPECT_EQ(box.FindStringExact(-1, "al"), -1);
        EXPECT_GT(box.GetItemHeight(), 0);
        // The answer is the number of lines left, 3 - 1 = 2, not the index removed.
        EXPECT_EQ(box.DeleteString(0), 2);
        EXPECT_EQ(box.GetText(0), "alpha");
    };
    fill(list);
    fill(combo);

    EXPECT_EQ(combo.GetCurSel(), -1);
    // The control itself answers CB_ERR both for a bad index and for -1, which clears the
    // selection, so the member has to tell the two cases apart.
    EXPECT_FALSE(combo.SetCurSel(5)) << "an index out of range is refused";
    EXPECT_TRUE(combo.SetCurSel(1));
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_TRUE(combo.SetCurSel(-1)) << "taking the selection away is no error";
    EXPECT_EQ(combo.SelectString(-1, "alp"), 0);
    EXPECT_EQ(combo.GetCurSel(), 0);
    combo.ResetContent();
    EXPECT_EQ(combo.GetCount(), 0);

    // A box with several choices.
    list.AddString("gamma");
    // The list now holds alpha, the long text and gamma, so selecting 0 and 2 leaves a gap at 1
    // that GetSelItems must skip.
    list.SetSel(0);
    list.SetSel(2);
    EXPECT_TRUE(list.GetSel(2));
    EXPECT_FALSE(list.GetSel(1));
    EXPECT_THAT(list.GetSelItems(), ElementsAre(0, 2));
    // An index of -1 addresses all lines at once.
    list.SetSel(-1, false);
    EXPECT_TRUE(list.GetSelItems().empty());
    const Rect second = list.GetItemRect(1);
    EXPECT_GT(second.bottom, second.top);
    EXPECT_THAT(list.ItemFromPoint({second.left + 2, second.top + 1}), Pair(1, false));
    EXPECT_EQ(list.GetItemRect(40), Rect{});
}

TEST_F(CommonControls, AListViewKeepsItsRowsColumnsAndDataAndSortsSelectsAndFindsThem) {
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT, {0, 0, 400, 300}, Parent(), 21));
    EXPECT_EQ(list.InsertColumn(0, "Name", LVCFMT_LEFT, 120), 0);
    EXPECT_EQ(list.InsertColumn(1, "Size", LVCFMT_RIGHT, 60), 1);
    EXPECT_EQ(list.GetColumnWidth(1), 60);
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    EXPECT_EQ(list.GetExtendedStyle() & LVS_EX_FULLROWSELECT, static_cast<DWORD>(LVS_EX_FULLROWSELECT));

    const char* names[] = {"pear", "apple", "fig"};
    // The arguments after the text are the image and the data, so pear, apple and fig carry 100,
    // 101 and 102, with "0", "10" and "20" in the second column.
    for (int row = 0; row < 3; ++row) {
        ASSERT_EQ(list.InsertItem(row, names[row], -1, 100 + row), row);
        EXPECT_TRUE(list.SetItemText(row, 1, std::to_string(row * 10)));
    }
    EXPECT_TRUE(list.SetItemText(2, 0, LongText()));
    EXPECT_EQ(list.GetItemText(2, 0), LongText());
    EXPECT_EQ(list.GetItemText(1, 1), "10");
    EXPECT_EQ(list.GetItemData(1), 101);
    // The rows were inserted with image -1, which to the control itself is I_IMAGECALLBACK, a
    // request to ask the parent. Reading I_IMAGENONE back shows that -1 was translated on the way
    // in.
    EXPECT_EQ(list.GetItemImage(1), I_IMAGENONE) << "no image, and none asked of the parent";
    EXPECT_EQ(list.FindItemData(102), 2);
    EXPECT_EQ(list.FindItemData(5), -1);

    // Sorted by data, largest first.
    ASSERT_TRUE(list.SortItems([](LPARAM a, LPARAM b, LPARAM) CALLBACK -> int { return static_cast<int>(b - a); }, 0));
    // The comparison b - a turns the data order into 102, 101, 100. Row 0 is therefore the former
    // row 2 with its "20", and the row with 100 is now last.
    EXPECT_EQ(list.GetItemText(0, 1), "20");
    EXPECT_EQ(list.GetItemData(2), 100);

    EXPECT_EQ(list.GetSelectedItem(), -1);
    // Row 0 is selected first so that SelectOnly(2) has an earlier selection to take away.
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    list.SelectOnly(2);
    EXPECT_EQ(list.GetSelectedItem(), 2);
    EXPECT_EQ(list.GetNextItem(2, LVNI_SELECTED), -1) << "the row selected before left the selection";
    EXPECT_EQ(list.GetItemState(2, LVIS_FOCUSED), static_cast<UINT>(LVIS_FOCUSED));
    list.SelectOnly(-1);
    EXPECT_EQ(list.GetSelectedItem(), -1);

    EXPECT_TRUE(list.DeleteItem(0));
    EXPECT_EQ(list.GetItemCount(), 2);
    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(list.GetItemData(0), 0) << "no row, no data";
}

TEST_F(CommonControls, ATreeWalksItsItemsAndKeepsTheirTextsDataAndStates) {
    CTreeCtrl tree;
    ASSERT_TRUE(
        tree.Create(WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, {0, 0, 300, 300}, Parent(), 31));
    // The last argument is the item's data. Pear gets 2 and apple 3, the reverse of their
    // alphabetical order, so that sorting by text and sorting by data give different first
    // children.
    const HTREEITEM fruit = tree.InsertItem("fruit", TVI_ROOT, TVI_LAST, -1, -1, 1);
    const HTREEITEM pear = tree.InsertItem("pear", fruit, TVI_LAST, -1, -1, 2);
    const HTREEITEM apple = tree.InsertItem("apple", fruit, TVI_LAST, -1, -1, 3);
    const HTREEITEM stone = tree.InsertItem(LongText(), TVI_ROOT);
    ASSERT_TRUE(fruit && pear && apple && stone);
    EXPECT_EQ(tree.GetCount(), 4);

    EXPECT_EQ(tree.GetRootItem(), fruit);
    EXPECT_EQ(tree.GetNextSiblingItem(fruit), stone);
    EXPECT_EQ(tree.GetChildItem(fruit), pear);
    EXPECT_EQ(tree.GetParentItem(apple), fruit);
    EXPECT_TRUE(tree.ItemHasChildren(fruit));
    EXPECT_FALSE(tree.ItemHasChildren(stone));
    EXPECT_EQ(tree.GetItemText(stone), LongText());
    EXPECT_EQ(tree.GetItemData(apple), 3);
    EXPECT_EQ(tree.GetItemData(nullptr), 0);

    // By text apple comes before pear. The callback then compares data, 2 - 3 is negative, and
    // pear is first again.
    ASSERT_TRUE(tree.SortChildren(fruit));
    EXPECT_EQ(tree.GetChildItem(fruit), apple);
    ASSERT_TRUE(tree.SortChildrenCB(
        fruit, [](LPARAM a, LPARAM b, LPARAM) CALLBACK -> int { return static_cast<int>(a - b); }, 0));
    EXPECT_EQ(tree.GetChildItem(fruit), pear);

    EXPECT_TRUE(tree.SetItemText(pear, "Pear"));
    EXPECT_TRUE(tree.SetItemData(pear, 9));
    EXPECT_EQ(tree.GetItemText(pear), "Pear");
    EXPECT_EQ(tree.GetItemData(pear), 9);

    // The children must be showing before the checks on the next visible item, the label's place
    // and the hit test can succeed.
    EXPECT_TRUE(tree.Expand(fruit, TVE_EXPAND));
    EXPECT_EQ(tree.GetItemState(fruit, TVIS_EXPANDED), static_cast<UINT>(TVIS_EXPANDED));
    EXPECT_EQ(tree.GetNextVisibleItem(fruit), pear);
    EXPECT_TRUE(tree.SelectItem(apple));
    EXPECT_EQ(tree.GetSelectedItem(), apple);

    // With true the rectangle covers only the label, so a point inside it must be reported as
    // TVHT_ONITEMLABEL and not as the button or the indent.
    const Rect label = tree.GetItemRect(apple, true);
    ASSERT_GT(label.right, label.left);
    UINT where = 0;
    EXPECT_EQ(tree.HitTest({label.left + 2, (label.top + label.bottom) / 2}, &where), apple);
    EXPECT_NE(where & TVHT_ONITEMLABEL, 0u);
    EXPECT_TRUE(tree.Expand(fruit, TVE_COLLAPSE));
    EXPECT_EQ(tree.GetItemRect(pear, true), Rect{}) << "a hidden item has no place";

    EXPECT_TRUE(tree.DeleteItem(fruit));
    EXPECT_EQ(tree.GetCount(), 1) << "an item goes with its children";
    EXPECT_TRUE(tree.DeleteAllItems());
    EXPECT_EQ(tree.GetRootItem(), nullptr);
}

TEST_F(CommonControls, TabsSpinsAndProgressBarsKeepWhatTheyAreGiven) {
    CTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(WS_VISIBLE, {0, 0, 400, 200}, Parent(), 41));
    EXPECT_EQ(tabs.InsertItem(0, "First", 5), 0);
    EXPECT_EQ(tabs.InsertItem(1, LongText(), 6), 1);
    EXPECT_EQ(tabs.GetItemCount(), 2);
    EXPECT_EQ(tabs.GetItemText(1), LongText());
    EXPECT_EQ(tabs.GetItemData(1), 6);
    const Rect first = tabs.GetItemRect(0);
    EXPECT_GT(first.right, first.left);
    EXPECT_EQ(tabs.HitTest({first.left + 3, first.top + 3}), 0);
    EXPECT_EQ(tabs.GetItemRect(5), Rect{});
    // The answer is the tab selected before: the first tab inserted became the selection by
    // itself.
    EXPECT_EQ(tabs.SetCurSel(1), 0);
    EXPECT_EQ(tabs.GetCurSel(), 1);
    EXPECT_EQ(tabs.SetCurSel(7), -1);
    EXPECT_TRUE(tabs.SetItemText(0, "One"));
    EXPECT_EQ(tabs.GetItemText(0), "One");
    // The display area lies inside the window and below the tabs, and gives the window back.
    const Rect window{0, 0, 400, 200};
    // False turns a window rectangle into the display area, true goes the other way, so the two
    // calls must cancel out.
    const Rect display = tabs.AdjustRect(false, window);
    EXPECT_GE(display.top, first.bottom);
    EXPECT_LT(display.right, window.right);
    EXPECT_EQ(tabs.AdjustRect(true, display), window);
    EXPECT_TRUE(tabs.DeleteItem(0));
    // Tab 1 has moved down to index 0 and brought its data along.
    EXPECT_EQ(tabs.GetItemData(0), 6);

    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | WS_BORDER, {0, 0, 80, 24}, Parent(), 42));
    CSpinButtonCtrl spin;
    // UDS_SETBUDDYINT ties the position to the edit's text: the spin writes it there and reads it
    // back. The error check below depends on this.
    ASSERT_TRUE(spin.Create(WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT, {0, 0, 16, 24}, Parent(), 43));
    EXPECT_EQ(spin.SetBuddy(edit.GetSafeHwnd()), nullptr);
    EXPECT_EQ(spin.GetBuddy(), edit.GetSafeHwnd());
    spin.SetRange32(-5, 70000);
    EXPECT_THAT(spin.GetRange32(), Pair(-5, 70000));
    // 65536 is 0x10000, whose low 16 bits are all zero, so a position passed through a 16-bit
    // message would come back as 0.
    spin.SetPos32(65536);
    // Starts as true so that false afterwards proves GetPos32 wrote to it.
    bool error = true;
    EXPECT_EQ(spin.GetPos32(&error), 65536) << "beyond 16 bits";
    EXPECT_FALSE(error);
    edit.SetWindowText("not a number");
    spin.GetPos32(&error);
    EXPECT_TRUE(error) << "the buddy's text is no position";

    CProgressCtrl progress;
    ASSERT_TRUE(progress.Create(WS_VISIBLE, {0, 30, 200, 50}, Parent(), 44));
    progress.SetRange32(0, 100);
    // SetPos and OffsetPos answer the position before the change: 0, then 40. The bar then stands
    // at 40 + 15 = 55.
    EXPECT_EQ(progress.SetPos(40), 0);
    EXPECT_EQ(progress.OffsetPos(15), 40);
    EXPECT_EQ(progress.GetPos(), 55);
    progress.SetPos(500);
    EXPECT_EQ(progress.GetPos(), 100) << "kept in range";
}

TEST_F(CommonControls, AnEditAndAButtonDoWhatTheirMessagesDo) {
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | WS_BORDER | ES_MULTILINE, {0, 0, 200, 80}, Parent(), 51));
    edit.SetWindowText("one\r\ntwo");
    EXPECT_EQ(edit.GetLineCount(), 2);
    // The line break counts as two characters, so "two" occupies positions 5 to 7 and the end of
    // the selection, 8, is exclusive.
    edit.SetSel(5, 8);
    EXPECT_THAT(edit.GetSel(), Pair(5, 8));
    EXPECT_EQ(edit.LineFromChar(), 1);
    EXPECT_FALSE(edit.GetModify());
    edit.ReplaceSel("2");
    EXPECT_EQ(edit.GetWindowText(), "one\r\n2");
    edit.SetModify();
    EXPECT_TRUE(edit.GetModify());
    edit.SetLimitText(3);
    // 0 to -1 selects the whole text. The six characters already there exceed the limit of 3, so
    // they must be replaced for anything to fit, and "abcdef" is cut to "abc".
    edit.SetSel(0, -1);
    edit.ReplaceSel("abcdef");
    EXPECT_EQ(edit.GetWindowText(), "abc");
    edit.SetWindowText("abcdef");
    EXPECT_EQ(edit.GetWindowText(), "abcdef") << "the limit is for typing and replacing, not for the program's text";
    edit.SetReadOnly();
    EXPECT_NE(edit.GetStyle() & ES_READONLY, 0u);

    // A click on a check box turns it, and its parent hears the click.
    CButton box;
    ASSERT_TRUE(box.Create("&Check", WS_VISIBLE | BS_AUTOCHECKBOX, {0, 100, 100, 120}, Parent(), 52));
    EXPECT_EQ(box.GetCheck(), BST_UNCHECKED);
    box.Click();
    EXPECT_EQ(box.GetCheck(), BST_CHECKED);
    box.SetCheck(BST_UNCHECKED);
    EXPECT_EQ(box.GetState() & BST_CHECKED, 0u);
    // The pushed look is separate from the check mark: SetState changes BST_PUSHED, SetCheck the
    // check.
    box.SetState(true);
    EXPECT_NE(box.GetState() & BST_PUSHED, 0u);
}

// Follows one image list from creation through a move, a detach and an attach, checking counts and
// handles at each step. It needs no window and so does without the fixture.
TEST(ImageList, BelongsToOneObjectAtATimeAndCountsWhatItIsGiven) {
    CImageList images;
    EXPECT_EQ(images.GetImageCount(), 0);
    // The cast selects the icon overload, as a bare nullptr would fit a bitmap handle too.
    EXPECT_EQ(images.Add(static_cast<HICON>(nullptr)), -1) << "no list, no image";
    ASSERT_TRUE(images.Create(16, 15, ILC_COLOR24 | ILC_MASK, 0, 1));
    EXPECT_EQ(images.GetImageSize(), (Size{16, 15}));

    // A bitmap of two images, magenta where it is transparent.
    const HDC screen = ::GetDC(nullptr);
    // 32 pixels at 16 per image make two images. The bitmap is made from the screen's DC, since a
    // fresh memory DC would yield a monochrome one.
    const HBITMAP strip = ::CreateCompatibleBitmap(screen, 32, 15);
    ::ReleaseDC(nullptr, screen);
    // Add answers the index of the first new image, here 0, although two were added.
    EXPECT_EQ(images.Add(strip, RGB(255, 0, 255)), 0);
    EXPECT_EQ(images.GetImageCount(), 2);
    // GetIcon makes a new icon that belongs to the caller, hence the DestroyIcon below. It stays
    // usable for Add, which appends it as image 2 and brings the count to 3.
    const HICON icon = images.GetIcon(1);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(images.GetIcon(2), nullptr);
    EXPECT_EQ(images.Add(icon), 2);
    EXPECT_EQ(images.Replace(0, icon), 0);
    ::DestroyIcon(icon);
    ::DeleteObject(strip);

    // Moved on, the list goes with the new owner.
    CImageList taken(std::move(images));
    EXPECT_EQ(images.GetSafeHandle(), nullptr);
    EXPECT_EQ(taken.GetImageCount(), 3);
    EXPECT_TRUE(taken.Remove(0));
    EXPECT_EQ(taken.GetImageCount(), 2);
    // After Detach only the local handle refers to the list, until Attach hands it to the other
    // object.
    const HIMAGELIST handle = taken.Detach();
    EXPECT_EQ(taken.GetSafeHandle(), nullptr);
    EXPECT_EQ(::ImageList_GetImageCount(handle), 2) << "a list handed on stays alive";
    images.Attach(handle);
    EXPECT_TRUE(images.RemoveAll());
    EXPECT_EQ(images.GetImageCount(), 0);
}

TEST_F(CommonControls, AChildControlIsMadeWithItsIdPlaceTextAndFontAndMatchesItsParentsFont) {
    // A static that holds a font stands for a parent that has one; the test's own window has none.
    const HFONT bold = ::CreateFontA(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    // A window only borrows the font it is given, so the test keeps ownership of it and destroys
    // this static before deleting the font at the end.
    const HWND holder = CreateChildControl("STATIC", "", WS_VISIBLE, {0, 0, 10, 10}, Parent(), 30, bold);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(ParentFont(holder), bold);
    EXPECT_EQ(ParentFont(Parent()), ::GetStockObject(DEFAULT_GUI_FONT)) << "a parent without a font";

    const HWND button = CreateChildControl("BUTTON", "Apply", WS_VISIBLE | BS_PUSHBUTTON, {20, 30, 120, 60}, Parent(),
                                           31, ParentFont(Parent()), WS_EX_CLIENTEDGE);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(::GetDlgItem(Parent(), 31), button);
    EXPECT_EQ(::GetParent(button), Parent());
    EXPECT_TRUE(::GetWindowLongA(button, GWL_STYLE) & WS_CHILD) << "a child whether or not the style says so";
    EXPECT_TRUE(::GetWindowLongA(button, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    char text[16]{};
    ::GetWindowTextA(button, text, sizeof text);
    EXPECT_STREQ(text, "Apply");
    // GetWindowRect answers in screen coordinates. Mapping both corners to the parent shows that
    // the place is read as left, top, right and bottom, not as a width and height.
    RECT place{};
    ::GetWindowRect(button, &place);
    ::MapWindowPoints(nullptr, Parent(), reinterpret_cast<POINT*>(&place), 2);
    EXPECT_EQ(FromWin32(place), (Rect{20, 30, 120, 60}));
    EXPECT_EQ(::SendMessageA(button, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(::GetStockObject(DEFAULT_GUI_FONT)));
    EXPECT_EQ(CWnd::FromHandle(button), nullptr) << "no object takes the window over";

    // The id that dialogs give their unnamed statics, and a common control's class, which the call registers.
    const HWND unnamed = CreateChildControl("STATIC", "", 0, {}, Parent(), static_cast<UINT>(-1), nullptr);
    EXPECT_EQ(::GetDlgCtrlID(unnamed), -1);
    EXPECT_EQ(::SendMessageA(unnamed, WM_GETFONT, 0, 0), 0) << "a null font leaves the class's own";
    // CCS_NORESIZE stops the toolbar from choosing its own size and place within the parent. The
    // count of 0 buttons is an answer to a toolbar message.
    const HWND bar = CreateChildControl(TOOLBARCLASSNAMEA, "", CCS_NORESIZE, {0, 0, 200, 24}, Parent(), 32, nullptr);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(::SendMessageA(bar, TB_BUTTONCOUNT, 0, 0), 0);

    EXPECT_EQ(CreateChildControl("NoSuchClass", "", 0, {}, Parent(), 33, bold), nullptr);
    ::DestroyWindow(holder);
    ::DeleteObject(bold);
}

}  // namespace
}  // namespace ledgrove
