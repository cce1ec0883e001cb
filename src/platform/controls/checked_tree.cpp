// The checked tree control.
#include "platform/controls/checked_tree.h"

#include <cstdlib>
#include <vector>

#include "platform/base/text/resource_strings.h"
#include "platform/framework/input_state.h"

namespace ledgrove {
namespace {

// The state images' indexes, which are the check state itself: no separate flag is kept. Index 0
// draws nothing and means that the item has no box.
constexpr UINT kNoBox = 0;
constexpr UINT kUnchecked = 1;
constexpr UINT kChecked = 2;

// The index sits in bits 12 to 15 of the item's state: a checked item has 0x2000 there, which
// gives 2.
UINT StateImageOf(UINT state) {
    return (state & TVIS_STATEIMAGEMASK) >> 12;
}

/// A child's sort key: its own data, the text before its closing number, and that number.
struct SortKey {
    // The item's own `lParam`, kept here while the sort borrows that field for a pointer to the
    // key.
    LPARAM data;
    std::string prefix;
    long long number;
};

// Splits a text at its closing digits: "Item 12" gives the prefix "Item " and 12. Without closing
// digits the number is -1, so "Item " comes before "Item 0".
SortKey MakeSortKey(const std::string& text, LPARAM data) {
    std::size_t start = text.size();
    while (start > 0 && text[start - 1] >= '0' && text[start - 1] <= '9')
        --start;
    // A digit that is the trail byte of a double-byte character belongs to that character.
    if (start < text.size() && start > 0 && start + 1 < text.size() &&
        IsDBCSLeadByte(static_cast<BYTE>(text[start - 1])))
        ++start;
    const std::string digits = text.substr(start);
    // Ten or more digits are not read as a number: the whole text is the prefix, and such texts
    // compare as text.
    if (digits.size() >= 10)
        return {data, text, 0};
    return {data, text.substr(0, start), digits.empty() ? -1 : std::atoll(digits.c_str())};
}

// Orders by prefix without regard to case, then by exact spelling, then by number.
// `CompareStringA` answers 1, 2 or 3, so taking off `CSTR_EQUAL`, which is 2, gives the usual -1,
// 0 or 1.
int CompareKeys(const SortKey& a, const SortKey& b) {
    const int folded =
        CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.prefix.c_str(), static_cast<int>(a.prefix.size()),
                       b.prefix.c_str(), static_cast<int>(b.prefix.size())) -
        CSTR_EQUAL;
    if (folded != 0)
        return folded;
    // Of two spellings, the lower-case one first: by their bytes, upper case comes first, so the order is turned.
    if (const int exact = a.prefix.compare(b.prefix); exact != 0)
        return exact < 0 ? 1 : -1;
    // Reached with equal prefixes, so "Item 2" comes before "Item 10", which a comparison of
    // characters would turn round.
    return a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
}

// The control passes the two items' `lParam` values, which are pointers to keys only while
// `SortChildren` has put them there.
int CALLBACK CompareKeyData(LPARAM first, LPARAM second, LPARAM) {
    return CompareKeys(*reinterpret_cast<const SortKey*>(first), *reinterpret_cast<const SortKey*>(second));
}

}  // namespace

// A tree view does not destroy the image lists it is given, so both are freed here.
CCheckedTreeCtrl::~CCheckedTreeCtrl() {
    if (m_images)
        ImageList_Destroy(m_images);
    if (m_checkImages)
        ImageList_Destroy(m_checkImages);
}

// The images are loaded at the first successful call; a later call can still change the default
// for recursion. Items inserted before the first call keep state 0 and so have no box, because
// `InsertItem` gives the box as it inserts.
void CCheckedTreeCtrl::EnableCheckBoxes(bool recurseByDefault) {
    if (!m_checkImages) {
        const HMODULE resources = GetResourceModule();
        m_checkImages = resources ? ImageList_LoadImageA(resources, MAKEINTRESOURCEA(kCheckBoxImages), 16, 1,
                                                         RGB(255, 0, 255), IMAGE_BITMAP, LR_CREATEDIBSECTION)
                                  : nullptr;
    }
    SendMessage(TVM_SETIMAGELIST, TVSIL_STATE, reinterpret_cast<LPARAM>(m_checkImages));
    m_checkBoxes = true;
    m_recurseByDefault = recurseByDefault;
}

bool CCheckedTreeCtrl::LoadImages(unsigned bitmapId, int imageWidth, COLORREF transparent) {
    const HMODULE resources = GetResourceModule();
    const HIMAGELIST images = resources ? ImageList_LoadImageA(resources, MAKEINTRESOURCEA(bitmapId), imageWidth, 1,
                                                               transparent, IMAGE_BITMAP, LR_CREATEDIBSECTION)
                                        : nullptr;
    // A failed load leaves the earlier list in place and in use.
    if (!images)
        return false;
    if (m_images)
        ImageList_Destroy(m_images);
    m_images = images;
    SendMessage(TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(m_images));
    return true;
}

// Makes an empty list of 16 by 16 images on first use, unless `LoadImages` has set one. The list
// stays the control's: the caller may add to it but must not destroy it.
HIMAGELIST CCheckedTreeCtrl::GetImageList() {
    if (!m_images) {
        m_images = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 0, 4);
        SendMessage(TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(m_images));
    }
    return m_images;
}

HTREEITEM CCheckedTreeCtrl::InsertItem(const std::string& text, int image, LPARAM data, HTREEITEM parent,
                                       HTREEITEM after, UINT flags) {
    TVINSERTSTRUCTA insert{};
    insert.hParent = parent;
    insert.hInsertAfter = after;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
    // The structure wants a writable pointer, but an insertion just reads the text, so the cast
    // does no harm.
    insert.item.pszText = const_cast<char*>(text.c_str());
    insert.item.iImage = image;
    // The same image for both states, so that the icon does not change when the item is selected.
    insert.item.iSelectedImage = image;
    insert.item.lParam = data;
    // An item inserted with `kNoCheckBox` keeps state 0; `HasCheckBox` then answers false and
    // `SetCheck` passes it by.
    if (m_checkBoxes && (flags & kNoCheckBox) == 0) {
        insert.item.mask |= TVIF_STATE;
        insert.item.state = INDEXTOSTATEIMAGEMASK(kUnchecked);
        insert.item.stateMask = TVIS_STATEIMAGEMASK;
    }
    return reinterpret_cast<HTREEITEM>(SendMessage(TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
}

bool CCheckedTreeCtrl::HasCheckBox(HTREEITEM item) const {
    return m_checkBoxes && item &&
           StateImageOf(static_cast<UINT>(
               SendMessage(TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), TVIS_STATEIMAGEMASK))) != kNoBox;
}

bool CCheckedTreeCtrl::IsChecked(HTREEITEM item) const {
    return m_checkBoxes && item &&
           StateImageOf(static_cast<UINT>(
               SendMessage(TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), TVIS_STATEIMAGEMASK))) == kChecked;
}

bool CCheckedTreeCtrl::IsSelected(HTREEITEM item) const {
    // The answer is masked again because the message may return other state bits than those asked
    // for.
    return item && (SendMessage(TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), TVIS_SELECTED) & TVIS_SELECTED) != 0;
}

// Visible here means that every ancestor is expanded, not that the item is scrolled into view. A
// top-level item has no ancestors and is visible; null is not.
bool CCheckedTreeCtrl::IsVisibleItem(HTREEITEM item) const {
    for (HTREEITEM up = item ? GetParentItem(item) : nullptr; up; up = GetParentItem(up)) {
        if ((SendMessage(TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(up), TVIS_EXPANDED) & TVIS_EXPANDED) == 0)
            return false;
    }
    return item != nullptr;
}

// Writes the selected bit directly, which neither moves the caret nor sends a selection change.
// This is what lets several items be selected in a control that itself knows one; callers that
// want the parent told use `NotifySelChanged`.
void CCheckedTreeCtrl::SetSelectedBit(HTREEITEM item, bool selected) {
    TVITEMA change{};
    change.mask = TVIF_STATE;
    change.hItem = item;
    change.state = selected ? TVIS_SELECTED : 0;
    change.stateMask = TVIS_SELECTED;
    SendMessage(TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&change));
}

// Sets the box and, with `recurse`, those of the branch below. An item without a box ends the
// descent, so boxes beneath it are left as they are.
void CCheckedTreeCtrl::SetCheck(HTREEITEM item, bool checked, bool recurse, bool notify) {
    if (!HasCheckBox(item))
        return;
    // An item already in the wanted state sends no notification, but its children are still
    // visited: they may differ from it.
    if (IsChecked(item) != checked) {
        TVITEMA change{};
        change.mask = TVIF_STATE;
        change.hItem = item;
        change.state = INDEXTOSTATEIMAGEMASK(checked ? kChecked : kUnchecked);
        change.stateMask = TVIS_STATEIMAGEMASK;
        SendMessage(TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&change));
        // Sent after the state is stored, so a handler that calls `IsChecked` sees the new value.
        // With recursion, one goes out for each item that changed, parents before children.
        if (notify) {
            NMTREEVIEWA note{};
            note.hdr = {m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), kTreeCheckChanged};
            note.action = checked ? 1 : 0;
            note.itemNew.mask = TVIF_HANDLE;
            note.itemNew.hItem = item;
            ::SendMessageA(::GetParent(m_hWnd), WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()),
                           reinterpret_cast<LPARAM>(&note));
        }
    }
    if (!recurse)
        return;
    // The next sibling is read after the child's notifications have been handled, so a handler
    // must not delete the item it is told of.
    for (HTREEITEM child = GetChildItem(item); child; child = GetNextSibling(child))
        SetCheck(child, checked, true, notify);
}

// Walks the whole tree itself instead of recursing through `SetCheck`, and so also reaches boxes
// that lie under items without one. The parent is not told.
void CCheckedTreeCtrl::UncheckAll() {
    for (HTREEITEM item = GetChildItem(nullptr); item; item = GetNextItemDeep(item))
        SetCheck(item, false, false, false);
}

// Expands or collapses the item first and then the branches below it, including those that a
// collapsed parent hides.
void CCheckedTreeCtrl::ExpandBranch(HTREEITEM item, bool collapse) {
    SendMessage(TVM_EXPAND, collapse ? TVE_COLLAPSE : TVE_EXPAND, reinterpret_cast<LPARAM>(item));
    for (HTREEITEM child = GetChildItem(item); child; child = GetNextSibling(child)) {
        if (ItemHasChildren(child))
            ExpandBranch(child, collapse);
    }
}

void CCheckedTreeCtrl::ExpandAll() {
    for (HTREEITEM item = GetChildItem(nullptr); item; item = GetNextSibling(item))
        ExpandBranch(item, false);
}

void CCheckedTreeCtrl::CollapseAll() {
    for (HTREEITEM item = GetChildItem(nullptr); item; item = GetNextSibling(item))
        ExpandBranch(item, true);
}

// Sorts one level, the direct children of `parent`, or the top level for null. The natural sort
// lends each child's `lParam` to a pointer to its key, lets the control sort by these, and puts
// the data back; until then nobody may read an item's data.
void CCheckedTreeCtrl::SortChildren(HTREEITEM parent) {
    if (!m_naturalSort) {
        SendMessage(TVM_SORTCHILDREN, 0, reinterpret_cast<LPARAM>(parent ? parent : TVI_ROOT));
        return;
    }
    // The keys are held by pointer because the items store their addresses, which must not change
    // as the vector grows.
    std::vector<std::pair<HTREEITEM, std::unique_ptr<SortKey>>> keys;
    for (HTREEITEM child = GetChildItem(parent); child; child = GetNextSibling(child)) {
        TVITEMA item{};
        item.mask = TVIF_PARAM;
        item.hItem = child;
        SendMessage(TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
        auto key = std::make_unique<SortKey>(MakeSortKey(GetItemText(child), item.lParam));
        item.lParam = reinterpret_cast<LPARAM>(key.get());
        SendMessage(TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item));
        keys.emplace_back(child, std::move(key));
    }
    TVSORTCB sort{parent ? parent : TVI_ROOT, CompareKeyData, 0};
    SendMessage(TVM_SORTCHILDRENCB, 0, reinterpret_cast<LPARAM>(&sort));
    // The data must be back before `keys` goes out of scope, or the items would be left pointing
    // at freed keys.
    for (const auto& [child, key] : keys) {
        TVITEMA item{};
        item.mask = TVIF_PARAM;
        item.hItem = child;
        item.lParam = key->data;
        SendMessage(TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    }
}

// The top level is sorted before the walk over it, so that no sort rearranges the siblings while
// the loop follows them.
void CCheckedTreeCtrl::SortAll() {
    SortChildren(nullptr);
    for (HTREEITEM item = GetChildItem(nullptr); item; item = GetNextSibling(item))
        SortBranch(item);
}

// Sorts this level and then goes down, for the same reason as in `SortAll`: the children are
// followed in their final order.
void CCheckedTreeCtrl::SortBranch(HTREEITEM item) {
    if (!ItemHasChildren(item))
        return;
    SortChildren(item);
    for (HTREEITEM child = GetChildItem(item); child; child = GetNextSibling(child))
        SortBranch(child);
}

// Gives the order of the natural sort for two plain texts: negative for "Row 9" against "Row 10".
// The data plays no part in the comparison, so 0 stands in for it.
int CCheckedTreeCtrl::CompareNatural(const std::string& a, const std::string& b) {
    return CompareKeys(MakeSortKey(a, 0), MakeSortKey(b, 0));
}

// Null asks for the first top-level item, which is why the walks over the tree start with
// `GetChildItem(nullptr)`.
HTREEITEM CCheckedTreeCtrl::GetChildItem(HTREEITEM item) const {
    return reinterpret_cast<HTREEITEM>(
        SendMessage(TVM_GETNEXTITEM, item ? TVGN_CHILD : TVGN_ROOT, reinterpret_cast<LPARAM>(item)));
}

HTREEITEM CCheckedTreeCtrl::GetNextSibling(HTREEITEM item) const {
    return reinterpret_cast<HTREEITEM>(SendMessage(TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)));
}

HTREEITEM CCheckedTreeCtrl::GetParentItem(HTREEITEM item) const {
    return reinterpret_cast<HTREEITEM>(SendMessage(TVM_GETNEXTITEM, TVGN_PARENT, reinterpret_cast<LPARAM>(item)));
}

HTREEITEM CCheckedTreeCtrl::GetCaret() const {
    return reinterpret_cast<HTREEITEM>(SendMessage(TVM_GETNEXTITEM, TVGN_CARET, 0));
}

// Next in the order shown, passing over the contents of collapsed branches; null after the last.
HTREEITEM CCheckedTreeCtrl::NextVisible(HTREEITEM item) const {
    return reinterpret_cast<HTREEITEM>(SendMessage(TVM_GETNEXTITEM, TVGN_NEXTVISIBLE, reinterpret_cast<LPARAM>(item)));
}

HTREEITEM CCheckedTreeCtrl::PreviousVisible(HTREEITEM item) const {
    return reinterpret_cast<HTREEITEM>(
        SendMessage(TVM_GETNEXTITEM, TVGN_PREVIOUSVISIBLE, reinterpret_cast<LPARAM>(item)));
}

bool CCheckedTreeCtrl::ItemHasChildren(HTREEITEM item) const {
    if (!item)
        return GetChildItem(nullptr) != nullptr;
    return GetChildItem(item) != nullptr;
}

// Steps through the tree in depth-first order, collapsed branches included: first child, else next
// sibling, else the next sibling of the nearest ancestor that has one. With A holding B and C, and
// D after A, it goes A, B, C, D and then null.
HTREEITEM CCheckedTreeCtrl::GetNextItemDeep(HTREEITEM item) const {
    if (HTREEITEM child = GetChildItem(item))
        return child;
    for (HTREEITEM at = item; at; at = GetParentItem(at)) {
        if (HTREEITEM next = GetNextSibling(at))
            return next;
    }
    return nullptr;
}

// Follows the visible items only, so a selected item inside a collapsed branch would be missed.
// `OnChildNotify` keeps this true to the selection by deselecting a branch's items as it
// collapses.
HTREEITEM CCheckedTreeCtrl::GetFirstSelected() const {
    for (HTREEITEM item = GetChildItem(nullptr); item; item = NextVisible(item)) {
        if (IsSelected(item))
            return item;
    }
    return nullptr;
}

HTREEITEM CCheckedTreeCtrl::GetNextSelected(HTREEITEM after) const {
    for (HTREEITEM item = after ? NextVisible(after) : nullptr; item; item = NextVisible(item)) {
        if (IsSelected(item))
            return item;
    }
    return nullptr;
}

std::string CCheckedTreeCtrl::GetItemText(HTREEITEM item) const {
    // Holds 259 characters and the closing null; a longer text comes back cut, and the natural
    // sort compares that cut text.
    char text[260]{};
    TVITEMA read{};
    read.mask = TVIF_TEXT;
    read.hItem = item;
    read.pszText = text;
    read.cchTextMax = sizeof(text);
    SendMessage(TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&read));
    return text;
}

HWND CCheckedTreeCtrl::GetEditControl() const {
    return reinterpret_cast<HWND>(SendMessage(TVM_GETEDITCONTROL));
}

// Moves the caret but leaves the selected bits as they were. Selecting through the control would
// select the new caret item and deselect the old one, so both bits are read beforehand and
// restored afterwards.
void CCheckedTreeCtrl::MoveCaret(HTREEITEM item) {
    // While this is set, `OnChildNotify` answers true to the control's own selection change; the
    // callers send theirs once the selection is complete.
    const ScopedValue<bool> moving{m_movingCaret, true};
    const HTREEITEM old = GetCaret();
    if (item == old)
        return;
    const bool oldSelected = IsSelected(old);
    const bool itemSelected = IsSelected(item);
    SendMessage(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
    if (!itemSelected)
        SetSelectedBit(item, false);
    if (old && oldSelected)
        SetSelectedBit(old, true);
}

// Selects the visible items from one end to the other and deselects the rest. The ends may come in
// either order.
bool CCheckedTreeCtrl::SelectRange(HTREEITEM anchor, HTREEITEM item) {
    HTREEITEM start = nullptr;
    HTREEITEM end = nullptr;
    for (HTREEITEM at = GetChildItem(nullptr); at && !start; at = NextVisible(at)) {
        // The first of the two met from the top is the start. With the anchor on row 5 and the
        // item on row 2, the start is row 2 and the end row 5.
        if (at == anchor || at == item) {
            start = at;
            end = at == anchor ? item : anchor;
        }
    }
    if (!start)
        return false;
    bool inside = false;
    for (HTREEITEM at = GetChildItem(nullptr); at; at = NextVisible(at)) {
        if (at == start)
            inside = true;
        // Set between the two tests, so that both ends are included; when they are the same item,
        // just that one is selected.
        SetSelectedBit(at, inside);
        if (at == end)
            inside = false;
    }
    return true;
}

void CCheckedTreeCtrl::ClearSelection() {
    for (HTREEITEM item = GetChildItem(nullptr); item; item = NextVisible(item))
        SetSelectedBit(item, false);
}

// Tells the parent in the control's name, since direct changes of the selected bits send nothing.
// Just the header is filled in: `itemOld` and `itemNew` are zero, and the parent must ask the
// control for the selection.
void CCheckedTreeCtrl::NotifySelChanged() {
    NMTREEVIEWA note{};
    note.hdr = {m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), static_cast<UINT>(TVN_SELCHANGEDA)};
    ::SendMessageA(::GetParent(m_hWnd), WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()),
                   reinterpret_cast<LPARAM>(&note));
}

// Shift selects from the anchor to the item, Control turns the one item over, and a plain click
// selects it alone. The first two keep an existing anchor, so repeated Shift clicks stretch or
// shrink the range from the same end.
void CCheckedTreeCtrl::MultiSelectClick(HTREEITEM item, UINT keyFlags) {
    if ((keyFlags & MK_SHIFT) != 0) {
        // With no earlier click to start from, the range starts at the caret.
        if (!m_anchor)
            m_anchor = GetCaret();
        SelectRange(m_anchor, item);
        MoveCaret(item);
        NotifySelChanged();
    } else if ((keyFlags & MK_CONTROL) != 0) {
        SetSelectedBit(item, !IsSelected(item));
        if (!m_anchor)
            m_anchor = item;
        // Comes after the bit is turned over, since `MoveCaret` preserves the bits it finds: an
        // item just deselected gets the caret and stays deselected.
        MoveCaret(item);
        NotifySelChanged();
    } else {
        ClearSelection();
        // The control reports this change of caret itself, so `NotifySelChanged` is not called
        // here.
        SendMessage(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
        // Needed when the item was already the caret: the selection above then changes nothing,
        // and `ClearSelection` has taken its bit away.
        SetSelectedBit(item, true);
        m_anchor = item;
    }
}

// Shift or Control reverses the default: where a click checks the whole branch, a Shift click
// checks the one item, and the other way round. Holding both reverses it once, not twice.
void CCheckedTreeCtrl::Toggle(HTREEITEM item, UINT keyFlags) {
    bool recurse = m_recurseByDefault;
    if ((keyFlags & (MK_SHIFT | MK_CONTROL)) != 0)
        recurse = !recurse;
    SetCheck(item, !IsChecked(item), recurse, true);
}

TVHITTESTINFO CCheckedTreeCtrl::HitTest(Point client) const {
    TVHITTESTINFO hit{};
    hit.pt = {client.x, client.y};
    SendMessage(TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    return hit;
}

void CCheckedTreeCtrl::OnLButtonDown(const MouseEvent& mouse) {
    const TVHITTESTINFO hit = HitTest(mouse.point);
    // Tested before the selection below because `TVHT_ONITEM` includes the state icon; the other
    // way round, a click on a box would select and not toggle.
    if (m_checkBoxes && hit.hItem && (hit.flags & TVHT_ONITEMSTATEICON) != 0) {
        Toggle(hit.hItem, mouse.flags);
        if (m_multipleSelection)
            SetSelectedBit(hit.hItem, true);
        else
            SendMessage(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(hit.hItem));
        // The control's own handling is skipped on this path, so the focus has to be taken here.
        if (::GetFocus() != m_hWnd)
            SetFocus();
        return;
    }
    // Icon, text and indent select; a press on the expand button is not among these flags and goes
    // on to the control.
    if (m_multipleSelection && hit.hItem && (hit.flags & (TVHT_ONITEM | TVHT_ONITEMINDENT)) != 0) {
        SetFocus();
        MultiSelectClick(hit.hItem, mouse.flags);
        return;
    }
    Default();
}

// The second press of a quick pair arrives as a double click. On a box it is treated as another
// press, so two fast clicks toggle twice and leave the box as it was.
void CCheckedTreeCtrl::OnLButtonDblClk(const MouseEvent& mouse) {
    const TVHITTESTINFO hit = HitTest(mouse.point);
    if (m_checkBoxes && hit.hItem && (hit.flags & TVHT_ONITEMSTATEICON) != 0) {
        OnLButtonDown(mouse);
        return;
    }
    Default();
}

// True uses the key up; false lets the control handle it as well.
bool CCheckedTreeCtrl::OnKeyDown(Message& message) {
    const UINT flags = (IsShiftDown() ? MK_SHIFT : 0) | (IsControlDown() ? MK_CONTROL : 0);
    const HTREEITEM caret = GetCaret();
    if (message.wParam == VK_SPACE && m_checkBoxes && caret) {
        Toggle(caret, flags);
        return true;
    }
    if ((message.wParam == VK_UP || message.wParam == VK_DOWN) && m_multipleSelection) {
        // A plain arrow reduces the selection to the caret item, and the control then moves the
        // caret and its selection on by itself. At the end of the tree, where there is no move,
        // the caret item stays selected.
        if ((flags & MK_SHIFT) == 0) {
            ClearSelection();
            if (caret)
                SetSelectedBit(caret, true);
            return false;
        }
        const HTREEITEM next = message.wParam == VK_UP ? PreviousVisible(caret) : NextVisible(caret);
        // At the first or last visible item the key is used up with nothing changed.
        if (!next)
            return true;
        // Shift with an arrow grows the selection onto an unselected neighbour, or shrinks it by
        // giving up the item being left. From A, Down selects B as well; Up then finds A selected,
        // deselects B and returns to A.
        if (!IsSelected(next))
            SetSelectedBit(next, true);
        else
            SetSelectedBit(caret, false);
        MoveCaret(next);
        NotifySelChanged();
        return true;
    }
    return false;
}

bool CCheckedTreeCtrl::OnWndMsg(Message& message) {
    static constexpr MessageEntry<CCheckedTreeCtrl> kMessages[] = {
        On<WM_LBUTTONDOWN, &CCheckedTreeCtrl::OnLButtonDown>(),
        On<WM_LBUTTONDBLCLK, &CCheckedTreeCtrl::OnLButtonDblClk>(),
        On<WM_RBUTTONDOWN, &CCheckedTreeCtrl::OnRButtonDown>(),
        On<WM_KEYDOWN, &CCheckedTreeCtrl::OnKeyDown>(),
        On<WM_CHAR, &CCheckedTreeCtrl::OnChar>(),
    };
    return Dispatch(*this, kMessages, message) || CWnd::OnWndMsg(message);
}

// Uses the right press up without calling `Default`, so the control's own handling of it does not
// run.
void CCheckedTreeCtrl::OnRButtonDown() {}

bool CCheckedTreeCtrl::OnChar(Message&) {
    // No search by typing: characters are for a label being edited.
    return (GetStyle() & TVS_EDITLABELS) == 0;
}

// Handles the tree's own notifications, which come back to it reflected from the parent.
bool CCheckedTreeCtrl::OnChildNotify(Message& reflected) {
    if (reflected.id != Reflected(WM_NOTIFY))
        return CWnd::OnChildNotify(reflected);
    const auto* note = reinterpret_cast<const NMTREEVIEWA*>(reflected.lParam);
    switch (note->hdr.code) {
    case TVN_ITEMEXPANDINGA:
    case TVN_ITEMEXPANDINGW:
        // A branch about to collapse loses the selection inside it, since `ClearSelection` and the
        // walks over the selected items would no longer reach there.
        if ((note->action & TVE_COLLAPSE) != 0) {
            const HTREEITEM branch = note->itemNew.hItem;
            // The first item after the branch in depth-first order: its next sibling, or that of
            // the nearest ancestor with one. It stays null for the last branch, and the walk then
            // runs to the end of the tree.
            HTREEITEM end = nullptr;
            for (HTREEITEM at = branch; at && !end; at = GetParentItem(at))
                end = GetNextSibling(at);
            for (HTREEITEM item = GetChildItem(branch); item && item != end; item = GetNextItemDeep(item)) {
                if (IsSelected(item))
                    SetSelectedBit(item, false);
            }
        }
        return false;
    case TVN_SELCHANGEDA:
    case TVN_SELCHANGEDW:
        // True just during `MoveCaret`; other selection changes go on as usual.
        return m_movingCaret;
    case NM_SETFOCUS:
    case NM_KILLFOCUS:
        // Several items may be selected, so the whole control is redrawn when the focus comes or
        // goes, not just the caret item.
        Invalidate(true);
        return false;
    default:
        return false;
    }
}

// While a label is being edited, Enter, Delete, Escape and keys pressed with Control go straight
// to their window, before the base class can take them for something else.
bool CCheckedTreeCtrl::PreTranslateMessage(MSG& message) {
    if (message.message == WM_KEYDOWN && GetEditControl()) {
        const bool editing = message.wParam == VK_RETURN || message.wParam == VK_DELETE ||
                             message.wParam == VK_ESCAPE || IsControlDown();
        if (editing) {
            ::TranslateMessage(&message);
            ::DispatchMessageA(&message);
            // The message has been dispatched here, so it is reported as used up; otherwise it
            // would be delivered a second time.
            return true;
        }
    }
    return CWnd::PreTranslateMessage(message);
}

}  // namespace ledgrove
