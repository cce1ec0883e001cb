// A tree control with check boxes that may run down a branch, a multiple selection that works like a list's, and a
// natural order in which "Page 2" comes before "Page 10".
#pragma once

#include "platform/base/system/win32.h"

#include <commctrl.h>

#include "platform/framework/window.h"

namespace ledgrove {

/// The images of the check boxes in the resource library: 16 pixels each, on magenta; 1 empty, 2 checked.
constexpr unsigned kCheckBoxImages = 424;
/// The notification to the parent when an item's box changes: the new state in `action`, the item in `itemNew`.
constexpr UINT kTreeCheckChanged = static_cast<UINT>(-499);
/// An item of `InsertItem` that gets no check box.
constexpr UINT kNoCheckBox = 0x1;

class CCheckedTreeCtrl : public CWnd {
public:
    CCheckedTreeCtrl() = default;
    ~CCheckedTreeCtrl() override;

    void EnableCheckBoxes(bool recurseByDefault);
    bool LoadImages(unsigned bitmapId, int imageWidth, COLORREF transparent);
    HIMAGELIST GetImageList();
    void SetMultipleSelection(bool on) { m_multipleSelection = on; }
    bool HasMultipleSelection() const { return m_multipleSelection; }
    void SetNaturalSort(bool on) { m_naturalSort = on; }

    virtual HTREEITEM InsertItem(const std::string& text, int image, LPARAM data, HTREEITEM parent = TVI_ROOT,
                                 HTREEITEM after = TVI_LAST, UINT flags = 0);

    bool HasCheckBox(HTREEITEM item) const;
    bool IsChecked(HTREEITEM item) const;
    bool IsSelected(HTREEITEM item) const;
    /// Whether every branch above the item is expanded.
    bool IsVisibleItem(HTREEITEM item) const;
    void SetCheck(HTREEITEM item, bool checked, bool recurse, bool notify);
    void SetCheckQuiet(HTREEITEM item, bool checked, bool recurse) { SetCheck(item, checked, recurse, false); }
    void UncheckAll();

    void ExpandAll();
    void CollapseAll();
    void SortAll();
    void SortBranch(HTREEITEM item);

    HTREEITEM GetNextItemDeep(HTREEITEM item) const;
    HTREEITEM GetFirstSelected() const;
    HTREEITEM GetNextSelected(HTREEITEM item) const;
    bool ItemHasChildren(HTREEITEM item) const;
    HTREEITEM GetChildItem(HTREEITEM item) const;
    HTREEITEM GetNextSibling(HTREEITEM item) const;
    HTREEITEM GetParentItem(HTREEITEM item) const;
    HTREEITEM GetCaret() const;
    std::string GetItemText(HTREEITEM item) const;
    HWND GetEditControl() const;

    void MoveCaret(HTREEITEM item);
    bool SelectRange(HTREEITEM anchor, HTREEITEM item);
    void ClearSelection();
    /// Gives the item the selected bit, or takes it away, without moving the caret.
    void SetSelectedBit(HTREEITEM item, bool selected);
    void MultiSelectClick(HTREEITEM item, UINT keyFlags);
    void NotifySelChanged();

    /// Whether "a" sorts before "b" in the natural order.
    static int CompareNatural(const std::string& a, const std::string& b);

    bool PreTranslateMessage(MSG& message) override;
    bool OnWndMsg(Message& message) override;
    bool OnChildNotify(Message& reflected) override;

private:
    void OnLButtonDown(const MouseEvent& mouse);
    void OnLButtonDblClk(const MouseEvent& mouse);
    bool OnKeyDown(Message& message);
    /// The press is taken, so that it neither selects nor opens the tree's own menu.
    void OnRButtonDown();
    bool OnChar(Message& message);
    void Toggle(HTREEITEM item, UINT keyFlags);
    void ExpandBranch(HTREEITEM item, bool collapse);
    void SortChildren(HTREEITEM parent);
    TVHITTESTINFO HitTest(Point client) const;
    HTREEITEM NextVisible(HTREEITEM item) const;
    HTREEITEM PreviousVisible(HTREEITEM item) const;

    HIMAGELIST m_images = nullptr;
    HIMAGELIST m_checkImages = nullptr;
    bool m_checkBoxes = false;
    bool m_recurseByDefault = false;
    bool m_multipleSelection = false;
    bool m_naturalSort = false;
    HTREEITEM m_anchor = nullptr;
    bool m_movingCaret = false;
};

}  // namespace ledgrove
