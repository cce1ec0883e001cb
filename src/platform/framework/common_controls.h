// Typed objects over the system's common controls: edit, button, list and combo boxes, list views, trees, tabs,
// up-down and progress controls, and image lists.
//
// Each control class is a `CWnd`: it is taken over from a dialog by `SubclassDlgItem` (so that its notifications come
// back to it by reflection) or made by `Create`, and its members send the control's own messages. They add no state
// of their own; whatever the control keeps is read back from it. Texts are in the program's code page.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/base/system/win32.h"

#include <commctrl.h>

#include "platform/framework/window.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

/// An image list that this object owns: it is destroyed with the object unless it was handed on by `Detach`.
class CImageList : NonCopyable {
public:
    CImageList() = default;
    ~CImageList() { DeleteImageList(); }
    CImageList(CImageList&& other) noexcept : m_images(other.Detach()) {}
    CImageList& operator=(CImageList&& other) noexcept;

    /// An empty list of images of one size; `flags` as ImageList_Create takes them (ILC_COLOR32 | ILC_MASK ...).
    bool Create(int width, int height, UINT flags, int initial, int grow);
    /// A list cut from a bitmap resource of `module` into images `width` pixels wide; `mask` is the transparent
    /// colour, or CLR_NONE.
    bool Create(HMODULE module, UINT bitmapId, int width, int grow, COLORREF mask);
    /// Destroys the list that the object holds, if any, and holds this one.
    void Attach(HIMAGELIST images);
    /// The list, which the caller now owns.
    HIMAGELIST Detach();
    void DeleteImageList();

    HIMAGELIST GetSafeHandle() const { return m_images; }
    operator HIMAGELIST() const { return m_images; }

    int GetImageCount() const;
    Size GetImageSize() const;
    /// The index of the new image, or -1. The bitmaps stay the caller's.
    int Add(HBITMAP image, HBITMAP mask = nullptr);
    int Add(HBITMAP image, COLORREF mask);
    int Add(HICON icon);
    /// Replaces image `index`; -1 adds.
    int Replace(int index, HICON icon);
    bool Remove(int index);
    bool RemoveAll() { return Remove(-1); }
    /// `style` as ImageList_Draw takes it (ILD_NORMAL, ILD_TRANSPARENT ...).
    bool Draw(HDC dc, int index, Point at, UINT style = ILD_TRANSPARENT) const;
    /// A new icon of the image, which the caller destroys; null for an index out of range.
    HICON GetIcon(int index) const;

private:
    HIMAGELIST m_images = nullptr;
};

/// Makes a window of `className` (a system control's class, or one that the program registered) as a child of
/// `parent` with the id `id`, at `rect` in the parent's client pixels, and gives it `font`; a null font leaves the
/// class's own. An id of -1, as dialogs give their unnamed statics, reads back as -1. No object takes the window over:
/// its notifications reach the parent as the system sends them, for a window kept by its handle. Null when the system
/// fails.
HWND CreateChildControl(const char* className, const std::string& text, DWORD style, const Rect& rect, HWND parent,
                        UINT id, HFONT font, DWORD exStyle = 0);

/// The font for a control that is to match `parent`: the parent's own, or the default GUI font where it has none.
HFONT ParentFont(HWND parent);

/// The text of a control in the code page, read through a length message and a copy message.
std::string ReadControlText(HWND control, UINT lengthMessage, UINT copyMessage, WPARAM index);

class CEdit : public CWnd {
public:
    bool Create(DWORD style, const Rect& rect, HWND parent, UINT id, DWORD exStyle = 0);

    /// Selects from `start` to `end`; 0 to -1 selects all, -1 removes the selection.
    void SetSel(int start, int end, bool noScroll = false);
    /// The selection's start and end.
    std::pair<int, int> GetSel() const;
    void ReplaceSel(const std::string& text, bool canUndo = false);
    /// The most characters the user may type; 0 for the system's largest.
    void SetLimitText(int limit);
    void SetReadOnly(bool readOnly = true);
    bool GetModify() const;
    void SetModify(bool modified = true);
    int GetLineCount() const;
    int LineFromChar(int index = -1) const;
};

class CButton : public CWnd {
public:
    bool Create(const std::string& caption, DWORD style, const Rect& rect, HWND parent, UINT id, DWORD exStyle = 0);

    /// BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE.
    int GetCheck() const;
    void SetCheck(int check);
    /// BM_GETSTATE's bits: the check state and BST_PUSHED, BST_FOCUS.
    UINT GetState() const;
    void SetState(bool pushed);
    void SetButtonStyle(UINT style, bool redraw = true);
    /// Sends a click as the user's would.
    void Click();
};

/// What list boxes and combo boxes share; `Messages` gives the one set of message ids or the other.
template <class Messages>
class CListBase : public CWnd {
public:
    /// The index of the new line, or a negative error (LB_ERR / CB_ERR, or a lack of space).
    int AddString(const std::string& text) { return Send(Messages::kAdd, 0, Text(text)); }
    /// `index` -1 appends.
    int InsertString(int index, const std::string& text) { return Send(Messages::kInsert, index, Text(text)); }
    /// The number of lines left.
    int DeleteString(int index) { return Send(Messages::kDelete, index, 0); }
    void ResetContent() { SendMessage(Messages::kReset); }
    int GetCount() const { return Send(Messages::kCount, 0, 0); }
    /// -1 for none.
    int GetCurSel() const { return Send(Messages::kGetCurSel, 0, 0); }
    /// -1 takes the selection away; false for an index out of range.
    bool SetCurSel(int index) { return Send(Messages::kSetCurSel, index, 0) != -1 || index == -1; }
    /// Empty for a line that does not exist.
    std::string GetText(int index) const {
        return ReadControlText(m_hWnd, Messages::kTextLength, Messages::kText, static_cast<WPARAM>(index));
    }
    /// The first line that starts with `text` (any case), searching after `after`; -1 for none.
    int FindString(int after, const std::string& text) const { return Send(Messages::kFind, after, Text(text)); }
    /// The first line that is `text` (any case), searching after `after`; -1 for none.
    int FindStringExact(int after, const std::string& text) const {
        return Send(Messages::kFindExact, after, Text(text));
    }
    /// Selects the first line that starts with `text` and answers its index; -1 for none.
    int SelectString(int after, const std::string& text) { return Send(Messages::kSelect, after, Text(text)); }
    LPARAM GetItemData(int index) const { return SendMessage(Messages::kGetData, static_cast<WPARAM>(index)); }
    bool SetItemData(int index, LPARAM data) { return Send(Messages::kSetData, index, data) != -1; }
    /// The line's height in pixels; for an owner-drawn box of variable height, that of line `index`.
    int GetItemHeight(int index = 0) const { return Send(Messages::kGetHeight, index, 0); }
    bool SetItemHeight(int index, int height) { return Send(Messages::kSetHeight, index, height) != -1; }

protected:
    int Send(UINT id, WPARAM wParam, LPARAM lParam) const { return static_cast<int>(SendMessage(id, wParam, lParam)); }
    static LPARAM Text(const std::string& text) { return reinterpret_cast<LPARAM>(text.c_str()); }
};

struct ListBoxMessages {
    static constexpr UINT kAdd = LB_ADDSTRING, kInsert = LB_INSERTSTRING, kDelete = LB_DELETESTRING,
                          kReset = LB_RESETCONTENT, kCount = LB_GETCOUNT, kGetCurSel = LB_GETCURSEL,
                          kSetCurSel = LB_SETCURSEL, kTextLength = LB_GETTEXTLEN, kText = LB_GETTEXT,
                          kFind = LB_FINDSTRING, kFindExact = LB_FINDSTRINGEXACT, kSelect = LB_SELECTSTRING,
                          kGetData = LB_GETITEMDATA, kSetData = LB_SETITEMDATA, kGetHeight = LB_GETITEMHEIGHT,
                          kSetHeight = LB_SETITEMHEIGHT;
};

struct ComboBoxMessages {
    static constexpr UINT kAdd = CB_ADDSTRING, kInsert = CB_INSERTSTRING, kDelete = CB_DELETESTRING,
                          kReset = CB_RESETCONTENT, kCount = CB_GETCOUNT, kGetCurSel = CB_GETCURSEL,
                          kSetCurSel = CB_SETCURSEL, kTextLength = CB_GETLBTEXTLEN, kText = CB_GETLBTEXT,
                          kFind = CB_FINDSTRING, kFindExact = CB_FINDSTRINGEXACT, kSelect = CB_SELECTSTRING,
                          kGetData = CB_GETITEMDATA, kSetData = CB_SETITEMDATA, kGetHeight = CB_GETITEMHEIGHT,
                          kSetHeight = CB_SETITEMHEIGHT;
};

class CListBox : public CListBase<ListBoxMessages> {
public:
    bool Create(DWORD style, const Rect& rect, HWND parent, UINT id, DWORD exStyle = 0);

    /// Whether a line of a box with several choices is chosen.
    bool GetSel(int index) const;
    /// Chooses or leaves a line of a box with several choices; -1 is every line.
    void SetSel(int index, bool select = true);
    int GetSelCount() const;
    /// The chosen lines of a box with several choices, in order.
    std::vector<int> GetSelItems() const;
    int GetTopIndex() const;
    void SetTopIndex(int index);
    /// Empty for a line that does not exist.
    Rect GetItemRect(int index) const;
    /// The line nearest a client point, and whether the point lies outside every line.
    std::pair<int, bool> ItemFromPoint(Point client) const;
};

class CComboBox : public CListBase<ComboBoxMessages> {
public:
    bool Create(DWORD style, const Rect& rect, HWND parent, UINT id, DWORD exStyle = 0);

    bool GetDroppedState() const;
    void ShowDropDown(bool show = true);
    /// The most characters that its edit field takes; 0 for the system's largest.
    void LimitText(int limit);
    void SetEditSel(int start, int end);
};

class CListCtrl : public CWnd {
public:
    bool Create(DWORD style, const Rect& rect, HWND parent, UINT id, DWORD exStyle = 0);

    /// The index of the new column, or -1. `format` LVCFMT_LEFT, LVCFMT_RIGHT ...
    int InsertColumn(int column, const std::string& heading, int format = LVCFMT_LEFT, int width = -1);
    bool DeleteColumn(int column);
    int GetColumnWidth(int column) const;
    /// LVSCW_AUTOSIZE and LVSCW_AUTOSIZE_USEHEADER size to the content or the heading.
    bool SetColumnWidth(int column, int width);
    DWORD GetExtendedStyle() const;
    void SetExtendedStyle(DWORD style);
    /// The list that it had before; `which` LVSIL_NORMAL, LVSIL_SMALL or LVSIL_STATE.
    HIMAGELIST SetImageList(HIMAGELIST images, int which);
    HIMAGELIST GetImageList(int which) const;

    int GetItemCount() const;
    /// The index that the list gave the new item, or -1; `image` -1 shows none.
    int InsertItem(int index, const std::string& text, int image = -1, LPARAM data = 0);
    bool DeleteItem(int index);
    bool DeleteAllItems();
    std::string GetItemText(int index, int column) const;
    bool SetItemText(int index, int column, const std::string& text);
    LPARAM GetItemData(int index) const;
    bool SetItemData(int index, LPARAM data);
    int GetItemImage(int index) const;
    bool SetItemImage(int index, int image);
    UINT GetItemState(int index, UINT mask) const;
    /// `index` -1 changes every item.
    bool SetItemState(int index, UINT state, UINT mask);
    /// The next item after `after` (-1: from the start) with the flags of LVM_GETNEXTITEM; -1 for none.
    int GetNextItem(int after, UINT flags) const;
    /// The first selected item, or -1.
    int GetSelectedItem() const { return GetNextItem(-1, LVNI_SELECTED); }
    /// Selects one item and gives it the focus; every other item leaves the selection. -1 selects none.
    void SelectOnly(int index);
    /// The item whose data is `data`, or -1.
    int FindItemData(LPARAM data) const;
    bool EnsureVisible(int index, bool partialOk = false);
    /// The item at a client point, or -1.
    int HitTest(Point client, UINT* flags = nullptr) const;
    /// Sorts by a comparison of the items' data; the comparison answers <0, 0 or >0 as `compare(a, b, context)`.
    bool SortItems(PFNLVCOMPARE compare, LPARAM context);
    /// The edit field that renames an item in place.
    HWND EditLabel(int index);
};

class CTreeCtrl : public CWnd {
public:
    bool Create(DWORD style, const Rect& rect, HWND parent, UINT id, DWORD exStyle = 0);

    /// The list that it had before; `which` TVSIL_NORMAL or TVSIL_STATE.
    HIMAGELIST SetImageList(HIMAGELIST images, int which);
    HIMAGELIST GetImageList(int which) const;

    HTREEITEM InsertItem(const TVINSERTSTRUCTA& insert);
    /// A new item under `parent` (TVI_ROOT for the top), after `after` (TVI_LAST, TVI_FIRST, TVI_SORT or an item);
    /// `image` -1 shows none.
    HTREEITEM InsertItem(const std::string& text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST,
                         int image = -1, int selectedImage = -1, LPARAM data = 0);
    bool DeleteItem(HTREEITEM item);
    bool DeleteAllItems() { return DeleteItem(TVI_ROOT); }
    int GetCount() const;

    std::string GetItemText(HTREEITEM item) const;
    bool SetItemText(HTREEITEM item, const std::string& text);
    LPARAM GetItemData(HTREEITEM item) const;
    bool SetItemData(HTREEITEM item, LPARAM data);
    UINT GetItemState(HTREEITEM item, UINT mask) const;
    bool SetItemState(HTREEITEM item, UINT state, UINT mask);
    bool SetItemImage(HTREEITEM item, int image, int selectedImage);
    bool ItemHasChildren(HTREEITEM item) const;

    /// The item in relation `code` (TVGN_ROOT, TVGN_CHILD, TVGN_NEXT ...) to `item`; null for none.
    HTREEITEM GetNextItem(HTREEITEM item, UINT code) const;
    HTREEITEM GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }
    HTREEITEM GetChildItem(HTREEITEM item) const { return GetNextItem(item, TVGN_CHILD); }
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXT); }
    HTREEITEM GetPrevSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PREVIOUS); }
    HTREEITEM GetParentItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PARENT); }
    HTREEITEM GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }
    HTREEITEM GetNextVisibleItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXTVISIBLE); }
    HTREEITEM GetPrevVisibleItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PREVIOUSVISIBLE); }

    /// Makes the item current (null: none).
    bool SelectItem(HTREEITEM item);
    /// `code` TVE_EXPAND, TVE_COLLAPSE or TVE_TOGGLE.
    bool Expand(HTREEITEM item, UINT code);
    bool EnsureVisible(HTREEITEM item);
    /// The item at a client point, or null; `flags` receives where on it (TVHT_ONITEMLABEL ...).
    HTREEITEM HitTest(Point client, UINT* flags = nullptr) const;
    /// Sorts the children of `parent` (TVI_ROOT for the top) by their texts.
    bool SortChildren(HTREEITEM parent);
    /// Sorts the children of `parent` by a comparison of their data.
    bool SortChildrenCB(HTREEITEM parent, PFNTVCOMPARE compare, LPARAM context);
    /// The edit field that renames the item in place.
    HWND EditLabel(HTREEITEM item);
    HWND GetEditControl() const;
    /// Empty for an item that is not shown; `textOnly` gives the label's rectangle only.
    Rect GetItemRect(HTREEITEM item, bool textOnly) const;
};

class CTabCtrl : public CWnd {
public:
    bool Create(DWORD style, const Rect& rect, HWND parent, UINT id, DWORD exStyle = 0);

    int GetItemCount() const;
    /// The index of the new tab, or -1.
    int InsertItem(int index, const std::string& text, LPARAM data = 0);
    bool DeleteItem(int index);
    bool DeleteAllItems();
    std::string GetItemText(int index) const;
    bool SetItemText(int index, const std::string& text);
    LPARAM GetItemData(int index) const;
    /// -1 for none.
    int GetCurSel() const;
    /// The tab that was current; -1 when `index` is out of range.
    int SetCurSel(int index);
    /// Empty for a tab that does not exist.
    Rect GetItemRect(int index) const;
    /// From a window rectangle to its display area (`larger` false), or from a display area to the window rectangle.
    Rect AdjustRect(bool larger, const Rect& rect) const;
    /// The tab at a client point, or -1.
    int HitTest(Point client) const;
};

class CSpinButtonCtrl : public CWnd {
public:
    bool Create(DWORD style, const Rect& rect, HWND parent, UINT id, DWORD exStyle = 0);

    void SetRange32(int lower, int upper);
    std::pair<int, int> GetRange32() const;
    /// The position before.
    int SetPos32(int position);
    /// The position, and whether the buddy's text was not a number of the range.
    int GetPos32(bool* error = nullptr) const;
    /// The buddy before.
    HWND SetBuddy(HWND buddy);
    HWND GetBuddy() const;
};

class CProgressCtrl : public CWnd {
public:
    bool Create(DWORD style, const Rect& rect, HWND parent, UINT id, DWORD exStyle = 0);

    void SetRange32(int lower, int upper);
    /// The position before.
    int SetPos(int position);
    int GetPos() const;
    /// Moves by `step`; answers the position before.
    int OffsetPos(int step);
};

}  // namespace ledgrove
