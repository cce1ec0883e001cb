// The objects over the system's item controls: list views, trees and tab controls, whose items are read and written
// through the structures that the controls take.
#include "platform/framework/common_controls.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/framework/control_messages.h"

namespace ledgrove {

using namespace control_messages;

namespace {

/// A list view's item with its index and the fields that the mask names.
LVITEMA ListItem(int index, UINT mask) {
    // Starts zeroed, so iSubItem stays 0 and the item stands for its first column. List views take
    // the index inside the structure for LVM_GETITEM and LVM_SETITEM, which is why it is set here
    // and those callers pass 0 as wParam.
    LVITEMA item{};
    item.mask = mask;
    item.iItem = index;
    return item;
}

/// A list view's column of an item, for the messages that take the item's index apart.
LVITEMA ListColumn(int column) {
    // No mask and no iItem: the item text messages take the row in wParam and read only iSubItem
    // and the text fields.
    LVITEMA item{};
    item.iSubItem = column;
    return item;
}

/// A tab control's item with the fields that the mask names.
TCITEMA TabItem(UINT mask) {
    // A TCITEMA has no field for the index, so each caller passes it in wParam.
    TCITEMA item{};
    item.mask = mask;
    return item;
}

}  // namespace

// CListCtrl

bool CListCtrl::Create(DWORD style, const Rect& rect, HWND parent, UINT id, DWORD exStyle) {
    return CreateControl(*this, WC_LISTVIEWA, "", style, rect, parent, id, exStyle);
}

// A negative width leaves LVCF_WIDTH out of the mask, so the control ignores cx and gives the
// column its own default width. Returns the new column's index, or -1 on failure.
int CListCtrl::InsertColumn(int column, const std::string& heading, int format, int width) {
    LVCOLUMNA entry{};
    entry.mask = LVCF_TEXT | LVCF_FMT | LVCF_SUBITEM | (width >= 0 ? LVCF_WIDTH : 0);
    entry.fmt = format;
    entry.cx = width;
    entry.iSubItem = column;
    // The structure serves reading and writing alike and so has a pointer to plain char; on an
    // insert the control only reads the text.
    entry.pszText = const_cast<char*>(heading.c_str());
    return static_cast<int>(SendMessage(LVM_INSERTCOLUMNA, static_cast<WPARAM>(column), Address(&entry)));
}

bool CListCtrl::DeleteColumn(int column) {
    return SendMessage(LVM_DELETECOLUMN, static_cast<WPARAM>(column)) != 0;
}

int CListCtrl::GetColumnWidth(int column) const {
    return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column)));
}

// The width travels in the low word, so 16 bits of it reach the control: 120 goes as 120, and
// LVSCW_AUTOSIZE (-1) goes as 0xFFFF.
bool CListCtrl::SetColumnWidth(int column, int width) {
    return SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), MAKELPARAM(width, 0)) != 0;
}

DWORD CListCtrl::GetExtendedStyle() const {
    return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE));
}

// A wParam of 0 means no mask: the style given replaces the whole extended style. To add one bit,
// combine it with what GetExtendedStyle returns, or the others are lost.
void CListCtrl::SetExtendedStyle(DWORD style) {
    SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(style));
}

// Returns the list that was set before, or null. A list view destroys its image lists along with
// itself unless it has LVS_SHAREIMAGELISTS, so that style decides who owns the images.
HIMAGELIST CListCtrl::SetImageList(HIMAGELIST images, int which) {
    return reinterpret_cast<HIMAGELIST>(SendMessage(LVM_SETIMAGELIST, static_cast<WPARAM>(which), Address(images)));
}

HIMAGELIST CListCtrl::GetImageList(int which) const {
    return reinterpret_cast<HIMAGELIST>(SendMessage(LVM_GETIMAGELIST, static_cast<WPARAM>(which)));
}

int CListCtrl::GetItemCount() const {
    return static_cast<int>(SendMessage(LVM_GETITEMCOUNT));
}

// An index past the end appends. Returns where the item landed, which in a list with a sorting
// style can differ from the index asked for; use the result for later calls. It is -1 on failure.
int CListCtrl::InsertItem(int index, const std::string& text, int image, LPARAM data) {
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_IMAGE;
    item.iItem = index;
    item.pszText = const_cast<char*>(text.c_str());
    // The list would take -1 for a request to ask the parent.
    item.iImage = image >= 0 ? image : I_IMAGENONE;
    item.lParam = data;
    return static_cast<int>(SendMessage(LVM_INSERTITEMA, 0, Address(&item)));
}

// The items behind the deleted one move up: after DeleteItem(2), the former item 3 is item 2. A
// loop that deletes several should run from the last to the first.
bool CListCtrl::DeleteItem(int index) {
    return SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(index)) != 0;
}

bool CListCtrl::DeleteAllItems() {
    return SendMessage(LVM_DELETEALLITEMS) != 0;
}

std::string CListCtrl::GetItemText(int index, int column) const {
    LVITEMA item = ListColumn(column);
    return ReadItemText(item, [&](LVITEMA& read) {
        // The message answers with the length of the text, so 0 is an empty text and not a
        // failure.
        return SendMessage(LVM_GETITEMTEXTA, static_cast<WPARAM>(index), Address(&read)) >= 0;
    });
}

bool CListCtrl::SetItemText(int index, int column, const std::string& text) {
    return WriteItemField(*this, LVM_SETITEMTEXTA, static_cast<WPARAM>(index), ListColumn(column), &LVITEMA::pszText,
                          const_cast<char*>(text.c_str()));
}

LPARAM CListCtrl::GetItemData(int index) const {
    return ReadItemField(*this, LVM_GETITEMA, 0, ListItem(index, LVIF_PARAM), &LVITEMA::lParam, LPARAM{0});
}

bool CListCtrl::SetItemData(int index, LPARAM data) {
    return WriteItemField(*this, LVM_SETITEMA, 0, ListItem(index, LVIF_PARAM), &LVITEMA::lParam, data);
}

int CListCtrl::GetItemImage(int index) const {
    return ReadItemField(*this, LVM_GETITEMA, 0, ListItem(index, LVIF_IMAGE), &LVITEMA::iImage, -1);
}

bool CListCtrl::SetItemImage(int index, int image) {
    return WriteItemField(*this, LVM_SETITEMA, 0, ListItem(index, LVIF_IMAGE), &LVITEMA::iImage, image);
}

UINT CListCtrl::GetItemState(int index, UINT mask) const {
    return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(index), static_cast<LPARAM>(mask)));
}

// Only the bits in the mask change: a bit set in the mask but clear in the state is cleared. An
// index of -1 applies the change to every item, which SelectOnly uses.
bool CListCtrl::SetItemState(int index, UINT state, UINT mask) {
    LVITEMA item{};
    item.state = state;
    item.stateMask = mask;
    return SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(index), Address(&item)) != 0;
}

// The search starts behind the item given and leaves that one out, so -1 starts at the first item.
// Returns -1 when nothing further matches, which ends a loop that feeds each result back in.
int CListCtrl::GetNextItem(int after, UINT flags) const {
    return static_cast<int>(SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(after), MAKELPARAM(flags, 0)));
}

// Clears the selection and the focus on all items first, as doing it last would undo the new
// selection. SelectOnly(3) leaves item 3 alone selected, focused and scrolled into view;
// SelectOnly(-1) stops after the clearing and leaves nothing selected.
void CListCtrl::SelectOnly(int index) {
    SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    if (index >= 0) {
        SetItemState(index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        EnsureVisible(index);
    }
}

int CListCtrl::FindItemData(LPARAM data) const {
    LVFINDINFOA find{};
    find.flags = LVFI_PARAM;
    find.lParam = data;
    // The search begins behind the index in wParam, so -1 takes in the first item, where 0 would
    // skip it. When several items hold the same data the first one is found; -1 means none.
    return static_cast<int>(SendMessage(LVM_FINDITEMA, static_cast<WPARAM>(-1), Address(&find)));
}

bool CListCtrl::EnsureVisible(int index, bool partialOk) {
    return SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), partialOk) != 0;
}

// Returns -1 when no item lies under the point. The flags then still tell where the point fell,
// and a caller that does not need them passes null.
int CListCtrl::HitTest(Point client, UINT* flags) const {
    LVHITTESTINFO hit{};
    hit.pt = ToWin32(client);
    const auto index = static_cast<int>(SendMessage(LVM_HITTEST, 0, Address(&hit)));
    if (flags)
        *flags = hit.flags;
    return index;
}

// The control hands the compare function the data of two items, not their indexes, so each item's
// lParam must be something that function can order by. This message takes the context in wParam
// and the function in lParam.
bool CListCtrl::SortItems(PFNLVCOMPARE compare, LPARAM context) {
    return SendMessage(LVM_SORTITEMS, static_cast<WPARAM>(context), reinterpret_cast<LPARAM>(compare)) != 0;
}

// The list must have the focus and the LVS_EDITLABELS style for editing to begin; null means that
// it did not.
HWND CListCtrl::EditLabel(int index) {
    return reinterpret_cast<HWND>(SendMessage(LVM_EDITLABELA, static_cast<WPARAM>(index)));
}

// CTreeCtrl

bool CTreeCtrl::Create(DWORD style, const Rect& rect, HWND parent, UINT id, DWORD exStyle) {
    return CreateControl(*this, WC_TREEVIEWA, "", style, rect, parent, id, exStyle);
}

// Unlike a list view, a tree does not destroy its image lists: they stay the caller's to free,
// after the tree has stopped using them.
HIMAGELIST CTreeCtrl::SetImageList(HIMAGELIST images, int which) {
    return reinterpret_cast<HIMAGELIST>(SendMessage(TVM_SETIMAGELIST, static_cast<WPARAM>(which), Address(images)));
}

HIMAGELIST CTreeCtrl::GetImageList(int which) const {
    return reinterpret_cast<HIMAGELIST>(SendMessage(TVM_GETIMAGELIST, static_cast<WPARAM>(which)));
}

HTREEITEM CTreeCtrl::InsertItem(const TVINSERTSTRUCTA& insert) {
    return reinterpret_cast<HTREEITEM>(SendMessage(TVM_INSERTITEMA, 0, Address(&insert)));
}

HTREEITEM CTreeCtrl::InsertItem(const std::string& text, HTREEITEM parent, HTREEITEM after, int image,
                                int selectedImage, LPARAM data) {
    TVINSERTSTRUCTA insert{};
    insert.hParent = parent;
    insert.hInsertAfter = after;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM;
    // Without an image neither image bit goes into the mask, and selectedImage is ignored. With
    // image 3 and selectedImage -1 the item shows 3 in both states; with 3 and 4 it shows 4 while
    // selected.
    if (image >= 0) {
        insert.item.mask |= TVIF_IMAGE | TVIF_SELECTEDIMAGE;
        insert.item.iImage = image;
        insert.item.iSelectedImage = selectedImage >= 0 ? selectedImage : image;
    }
    insert.item.pszText = const_cast<char*>(text.c_str());
    insert.item.lParam = data;
    return InsertItem(insert);
}

// The item's whole subtree goes with it. The message takes a null item, like TVI_ROOT, as a
// request to delete every item.
bool CTreeCtrl::DeleteItem(HTREEITEM item) {
    return SendMessage(TVM_DELETEITEM, 0, Address(item)) != 0;
}

int CTreeCtrl::GetCount() const {
    return static_cast<int>(SendMessage(TVM_GETCOUNT));
}

std::string CTreeCtrl::GetItemText(HTREEITEM item) const {
    TVITEMA read{};
    read.mask = TVIF_TEXT;
    read.hItem = item;
    return ReadItemText(read, [&](TVITEMA& asked) { return SendMessage(TVM_GETITEMA, 0, Address(&asked)) != 0; });
}

bool CTreeCtrl::SetItemText(HTREEITEM item, const std::string& text) {
    TVITEMA change{};
    change.mask = TVIF_TEXT;
    change.hItem = item;
    change.pszText = const_cast<char*>(text.c_str());
    return SendMessage(TVM_SETITEMA, 0, Address(&change)) != 0;
}

LPARAM CTreeCtrl::GetItemData(HTREEITEM item) const {
    TVITEMA read{};
    read.mask = TVIF_PARAM;
    read.hItem = item;
    // A null item is answered without asking the control. A result of 0 can therefore mean no
    // item, a failed read or stored data of 0.
    return item && SendMessage(TVM_GETITEMA, 0, Address(&read)) ? read.lParam : 0;
}

bool CTreeCtrl::SetItemData(HTREEITEM item, LPARAM data) {
    TVITEMA change{};
    change.mask = TVIF_PARAM;
    change.hItem = item;
    change.lParam = data;
    return SendMessage(TVM_SETITEMA, 0, Address(&change)) != 0;
}

UINT CTreeCtrl::GetItemState(HTREEITEM item, UINT mask) const {
    // This message takes the item in wParam and the mask in lParam, unlike the tree messages that
    // carry the item in lParam.
    return static_cast<UINT>(SendMessage(TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), mask));
}

bool CTreeCtrl::SetItemState(HTREEITEM item, UINT state, UINT mask) {
    TVITEMA change{};
    change.mask = TVIF_STATE;
    change.hItem = item;
    change.state = state;
    change.stateMask = mask;
    return SendMessage(TVM_SETITEMA, 0, Address(&change)) != 0;
}

// Both images are written as given: a negative selectedImage is not replaced by image here, as it
// is in InsertItem.
bool CTreeCtrl::SetItemImage(HTREEITEM item, int image, int selectedImage) {
    TVITEMA change{};
    change.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    change.hItem = item;
    change.iImage = image;
    change.iSelectedImage = selectedImage;
    return SendMessage(TVM_SETITEMA, 0, Address(&change)) != 0;
}

bool CTreeCtrl::ItemHasChildren(HTREEITEM item) const {
    return GetChildItem(item) != nullptr;
}

HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM item, UINT code) const {
    return reinterpret_cast<HTREEITEM>(SendMessage(TVM_GETNEXTITEM, code, Address(item)));
}

// Moves the caret, and a null item clears the selection. The parent is notified and can refuse the
// change, which gives false.
bool CTreeCtrl::SelectItem(HTREEITEM item) {
    return SendMessage(TVM_SELECTITEM, TVGN_CARET, Address(item)) != 0;
}

bool CTreeCtrl::Expand(HTREEITEM item, UINT code) {
    return SendMessage(TVM_EXPAND, code, Address(item)) != 0;
}

bool CTreeCtrl::EnsureVisible(HTREEITEM item) {
    return SendMessage(TVM_ENSUREVISIBLE, 0, Address(item)) != 0;
}

HTREEITEM CTreeCtrl::HitTest(Point client, UINT* flags) const {
    TVHITTESTINFO hit{};
    hit.pt = ToWin32(client);
    const auto item = reinterpret_cast<HTREEITEM>(SendMessage(TVM_HITTEST, 0, Address(&hit)));
    if (flags)
        *flags = hit.flags;
    return item;
}

// Sorts by text the direct children only; deeper levels need a call for each parent.
bool CTreeCtrl::SortChildren(HTREEITEM parent) {
    return SendMessage(TVM_SORTCHILDREN, 0, Address(parent)) != 0;
}

bool CTreeCtrl::SortChildrenCB(HTREEITEM parent, PFNTVCOMPARE compare, LPARAM context) {
    // Can live on the stack, since the sort is done before SendMessage returns. As in a list view,
    // the compare function gets the items' lParam values and the context.
    TVSORTCB sort{};
    sort.hParent = parent;
    sort.lpfnCompare = compare;
    sort.lParam = context;
    return SendMessage(TVM_SORTCHILDRENCB, 0, Address(&sort)) != 0;
}

HWND CTreeCtrl::EditLabel(HTREEITEM item) {
    return reinterpret_cast<HWND>(SendMessage(TVM_EDITLABELA, 0, Address(item)));
}

// Null while no label is being edited.
HWND CTreeCtrl::GetEditControl() const {
    return reinterpret_cast<HWND>(SendMessage(TVM_GETEDITCONTROL));
}

Rect CTreeCtrl::GetItemRect(HTREEITEM item, bool textOnly) const {
    RECT rect{};
    // The message takes the item in the rectangle's first field.
    std::memcpy(&rect, &item, sizeof item);
    // The null check comes before the message, which would otherwise read an empty handle from the
    // rectangle. The message also fails for an item hidden under a collapsed parent, and the
    // result is then an empty rectangle. On success the coordinates have overwritten the handle.
    if (!item || !SendMessage(TVM_GETITEMRECT, textOnly, Address(&rect)))
        return {};
    return FromWin32(rect);
}

// CTabCtrl

bool CTabCtrl::Create(DWORD style, const Rect& rect, HWND parent, UINT id, DWORD exStyle) {
    return CreateControl(*this, WC_TABCONTROLA, "", style, rect, parent, id, exStyle);
}

int CTabCtrl::GetItemCount() const {
    return static_cast<int>(SendMessage(TCM_GETITEMCOUNT));
}

int CTabCtrl::InsertItem(int index, const std::string& text, LPARAM data) {
    TCITEMA item{};
    item.mask = TCIF_TEXT | TCIF_PARAM;
    item.pszText = const_cast<char*>(text.c_str());
    item.lParam = data;
    return static_cast<int>(SendMessage(TCM_INSERTITEMA, static_cast<WPARAM>(index), Address(&item)));
}

bool CTabCtrl::DeleteItem(int index) {
    return SendMessage(TCM_DELETEITEM, static_cast<WPARAM>(index)) != 0;
}

bool CTabCtrl::DeleteAllItems() {
    return SendMessage(TCM_DELETEALLITEMS) != 0;
}

std::string CTabCtrl::GetItemText(int index) const {
    TCITEMA item = TabItem(TCIF_TEXT);
    return ReadItemText(item, [&](TCITEMA& read) {
        // Here the answer is a plain success flag, so 0 is a failure, unlike the length that the
        // list view's text message returns.
        return SendMessage(TCM_GETITEMA, static_cast<WPARAM>(index), Address(&read)) != 0;
    });
}

bool CTabCtrl::SetItemText(int index, const std::string& text) {
    return WriteItemField(*this, TCM_SETITEMA, static_cast<WPARAM>(index), TabItem(TCIF_TEXT), &TCITEMA::pszText,
                          const_cast<char*>(text.c_str()));
}

LPARAM CTabCtrl::GetItemData(int index) const {
    return ReadItemField(*this, TCM_GETITEMA, static_cast<WPARAM>(index), TabItem(TCIF_PARAM), &TCITEMA::lParam,
                         LPARAM{0});
}

int CTabCtrl::GetCurSel() const {
    return static_cast<int>(SendMessage(TCM_GETCURSEL));
}

// Returns the tab that was selected before, or -1. The control sends no TCN_SELCHANGE for a change
// made this way, so the caller must switch the page itself.
int CTabCtrl::SetCurSel(int index) {
    return static_cast<int>(SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(index)));
}

Rect CTabCtrl::GetItemRect(int index) const {
    RECT rect{};
    if (!SendMessage(TCM_GETITEMRECT, static_cast<WPARAM>(index), Address(&rect)))
        return {};
    return FromWin32(rect);
}

// The message rewrites the rectangle in place. With larger it turns a display area into the window
// rectangle that the tabs need around it; without, it turns a window rectangle into the display
// area left for a page.
Rect CTabCtrl::AdjustRect(bool larger, const Rect& rect) const {
    RECT adjusted = ToWin32(rect);
    SendMessage(TCM_ADJUSTRECT, larger, Address(&adjusted));
    return FromWin32(adjusted);
}

int CTabCtrl::HitTest(Point client) const {
    TCHITTESTINFO hit{};
    hit.pt = ToWin32(client);
    // Returns -1 when the point is on no tab; the flags that the control fills in are not passed
    // on.
    return static_cast<int>(SendMessage(TCM_HITTEST, 0, Address(&hit)));
}

}  // namespace ledgrove
