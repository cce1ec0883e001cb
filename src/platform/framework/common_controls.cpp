#include "platform/framework/common_controls.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace ledgrove {
namespace {

// The system registers the common controls' classes on request, once per process.
void RegisterCommonControls() {
    static const bool registered = [] {
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES | ICC_TREEVIEW_CLASSES | ICC_TAB_CLASSES |
                                                           ICC_UPDOWN_CLASS | ICC_PROGRESS_CLASS | ICC_BAR_CLASSES};
        return ::InitCommonControlsEx(&controls) != FALSE;
    }();
    (void)registered;
}

bool CreateControl(CWnd& control, const char* className, const std::string& title, DWORD style, const Rect& rect,
                   HWND parent, UINT id, DWORD exStyle) {
    RegisterCommonControls();
    return control.CreateEx(exStyle, className, title, style | WS_CHILD, rect, parent, id);
}

template <class Pointer>
LPARAM Address(Pointer* pointer) {
    return reinterpret_cast<LPARAM>(pointer);
}

/// Sends the control an item whose mask names one field, and answers that field as the control filled it, or
/// `none` when the control could not read the item.
template <class Item, class Value>
Value ReadItemField(const CWnd& control, UINT message, WPARAM index, Item item, Value Item::*field, Value none) {
    return control.SendMessage(message, index, Address(&item)) ? item.*field : none;
}

/// Sends the control an item whose mask names one field, set to `value`; true when the control took it.
template <class Item, class Value>
bool WriteItemField(const CWnd& control, UINT message, WPARAM index, Item item, Value Item::*field, Value value) {
    item.*field = value;
    return control.SendMessage(message, index, Address(&item)) != 0;
}

/// A list view's item with its index and the fields that the mask names.
LVITEMA ListItem(int index, UINT mask) {
    LVITEMA item{};
    item.mask = mask;
    item.iItem = index;
    return item;
}

/// A list view's column of an item, for the messages that take the item's index apart.
LVITEMA ListColumn(int column) {
    LVITEMA item{};
    item.iSubItem = column;
    return item;
}

/// A tab control's item with the fields that the mask names.
TCITEMA TabItem(UINT mask) {
    TCITEMA item{};
    item.mask = mask;
    return item;
}

/// A text of an item read through a structure whose text field the control fills, growing the buffer until it fits.
template <class Item, class Read>
std::string ReadItemText(Item& item, Read read) {
    std::vector<char> buffer(256);
    for (;;) {
        item.pszText = buffer.data();
        item.cchTextMax = static_cast<int>(buffer.size());
        buffer[0] = '\0';
        if (!read(item))
            return {};
        const std::string text(item.pszText);
        if (text.size() + 1 < buffer.size() || buffer.size() >= 0x10000)
            return text;
        buffer.resize(buffer.size() * 4);
    }
}

}  // namespace

// CImageList

CImageList& CImageList::operator=(CImageList&& other) noexcept {
    if (this != &other)
        Attach(other.Detach());
    return *this;
}

bool CImageList::Create(int width, int height, UINT flags, int initial, int grow) {
    Attach(::ImageList_Create(width, height, flags, initial, grow));
    return m_images != nullptr;
}

bool CImageList::Create(HMODULE module, UINT bitmapId, int width, int grow, COLORREF mask) {
    Attach(::ImageList_LoadImageA(module, MAKEINTRESOURCEA(bitmapId), width, grow, mask, IMAGE_BITMAP,
                                  LR_CREATEDIBSECTION));
    return m_images != nullptr;
}

void CImageList::Attach(HIMAGELIST images) {
    if (images != m_images)
        DeleteImageList();
    m_images = images;
}

HIMAGELIST CImageList::Detach() {
    return std::exchange(m_images, nullptr);
}

void CImageList::DeleteImageList() {
    if (m_images)
        ::ImageList_Destroy(std::exchange(m_images, nullptr));
}

int CImageList::GetImageCount() const {
    return m_images ? ::ImageList_GetImageCount(m_images) : 0;
}

Size CImageList::GetImageSize() const {
    int width = 0;
    int height = 0;
    if (m_images)
        ::ImageList_GetIconSize(m_images, &width, &height);
    return {width, height};
}

int CImageList::Add(HBITMAP image, HBITMAP mask) {
    return m_images ? ::ImageList_Add(m_images, image, mask) : -1;
}

int CImageList::Add(HBITMAP image, COLORREF mask) {
    return m_images ? ::ImageList_AddMasked(m_images, image, mask) : -1;
}

int CImageList::Add(HICON icon) {
    return Replace(-1, icon);
}

int CImageList::Replace(int index, HICON icon) {
    return m_images ? ::ImageList_ReplaceIcon(m_images, index, icon) : -1;
}

bool CImageList::Remove(int index) {
    return m_images && ::ImageList_Remove(m_images, index);
}

bool CImageList::Draw(HDC dc, int index, Point at, UINT style) const {
    return m_images && ::ImageList_Draw(m_images, index, dc, at.x, at.y, style);
}

HICON CImageList::GetIcon(int index) const {
    if (!m_images || index < 0 || index >= GetImageCount())
        return nullptr;
    return ::ImageList_GetIcon(m_images, index, ILD_TRANSPARENT);
}

std::string ReadControlText(HWND control, UINT lengthMessage, UINT copyMessage, WPARAM index) {
    const LRESULT length = ::SendMessageA(control, lengthMessage, index, 0);
    if (length <= 0)
        return {};
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    const LRESULT copied = ::SendMessageA(control, copyMessage, index, Address(buffer.data()));
    if (copied <= 0)
        return {};
    return {buffer.data(), static_cast<std::size_t>(std::min(copied, length))};
}

HWND CreateChildControl(const char* className, const std::string& text, DWORD style, const Rect& rect, HWND parent,
                        UINT id, HFONT font, DWORD exStyle) {
    RegisterCommonControls();
    const HWND control = ::CreateWindowExA(
        exStyle, className, text.c_str(), style | WS_CHILD, rect.left, rect.top, rect.Width(), rect.Height(), parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(static_cast<int>(id))), ::GetModuleHandleA(nullptr), nullptr);
    if (control && font)
        ::SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
}

HFONT ParentFont(HWND parent) {
    if (const auto font = reinterpret_cast<HFONT>(::SendMessageA(parent, WM_GETFONT, 0, 0)))
        return font;
    return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

// CEdit

bool CEdit::Create(DWORD style, const Rect& rect, HWND parent, UINT id, DWORD exStyle) {
    return CreateControl(*this, "EDIT", "", style, rect, parent, id, exStyle);
}

void CEdit::SetSel(int start, int end, bool noScroll) {
    SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end);
    if (!noScroll)
        SendMessage(EM_SCROLLCARET);
}

std::pair<int, int> CEdit::GetSel() const {
    DWORD start = 0;
    DWORD end = 0;
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), Address(&end));
    return {static_cast<int>(start), static_cast<int>(end)};
}

void CEdit::ReplaceSel(const std::string& text, bool canUndo) {
    SendMessage(EM_REPLACESEL, canUndo, Address(text.c_str()));
}

void CEdit::SetLimitText(int limit) {
    SendMessage(EM_SETLIMITTEXT, static_cast<WPARAM>(limit));
}

void CEdit::SetReadOnly(bool readOnly) {
    SendMessage(EM_SETREADONLY, readOnly);
}

bool CEdit::GetModify() const {
    return SendMessage(EM_GETMODIFY) != 0;
}

void CEdit::SetModify(bool modified) {
    SendMessage(EM_SETMODIFY, modified);
}

int CEdit::GetLineCount() const {
    return static_cast<int>(SendMessage(EM_GETLINECOUNT));
}

int CEdit::LineFromChar(int index) const {
    return static_cast<int>(SendMessage(EM_LINEFROMCHAR, static_cast<WPARAM>(index)));
}

// CButton

bool CButton::Create(const std::string& caption, DWORD style, const Rect& rect, HWND parent, UINT id, DWORD exStyle) {
    return CreateControl(*this, "BUTTON", caption, style, rect, parent, id, exStyle);
}

int CButton::GetCheck() const {
    return static_cast<int>(SendMessage(BM_GETCHECK));
}

void CButton::SetCheck(int check) {
    SendMessage(BM_SETCHECK, static_cast<WPARAM>(check));
}

UINT CButton::GetState() const {
    return static_cast<UINT>(SendMessage(BM_GETSTATE));
}

void CButton::SetState(bool pushed) {
    SendMessage(BM_SETSTATE, pushed);
}

void CButton::SetButtonStyle(UINT style, bool redraw) {
    SendMessage(BM_SETSTYLE, style, redraw);
}

void CButton::Click() {
    SendMessage(BM_CLICK);
}

// CListBox

bool CListBox::Create(DWORD style, const Rect& rect, HWND parent, UINT id, DWORD exStyle) {
    return CreateControl(*this, "LISTBOX", "", style, rect, parent, id, exStyle);
}

bool CListBox::GetSel(int index) const {
    return SendMessage(LB_GETSEL, static_cast<WPARAM>(index)) > 0;
}

void CListBox::SetSel(int index, bool select) {
    SendMessage(LB_SETSEL, select, index);
}

int CListBox::GetSelCount() const {
    return std::max(Send(LB_GETSELCOUNT, 0, 0), 0);
}

std::vector<int> CListBox::GetSelItems() const {
    std::vector<int> chosen(static_cast<std::size_t>(GetSelCount()));
    if (chosen.empty())
        return chosen;
    const int got = Send(LB_GETSELITEMS, chosen.size(), Address(chosen.data()));
    chosen.resize(static_cast<std::size_t>(std::max(got, 0)));
    return chosen;
}

int CListBox::GetTopIndex() const {
    return Send(LB_GETTOPINDEX, 0, 0);
}

void CListBox::SetTopIndex(int index) {
    SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(index));
}

Rect CListBox::GetItemRect(int index) const {
    RECT rect{};
    if (SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(index), Address(&rect)) == LB_ERR)
        return {};
    return FromWin32(rect);
}

std::pair<int, bool> CListBox::ItemFromPoint(Point client) const {
    const auto found = static_cast<DWORD>(SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(client.x, client.y)));
    return {LOWORD(found), HIWORD(found) != 0};
}

// CComboBox

bool CComboBox::Create(DWORD style, const Rect& rect, HWND parent, UINT id, DWORD exStyle) {
    return CreateControl(*this, "COMBOBOX", "", style, rect, parent, id, exStyle);
}

bool CComboBox::GetDroppedState() const {
    return SendMessage(CB_GETDROPPEDSTATE) != 0;
}

void CComboBox::ShowDropDown(bool show) {
    SendMessage(CB_SHOWDROPDOWN, show);
}

void CComboBox::LimitText(int limit) {
    SendMessage(CB_LIMITTEXT, static_cast<WPARAM>(limit));
}

void CComboBox::SetEditSel(int start, int end) {
    SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(start, end));
}

// CListCtrl

bool CListCtrl::Create(DWORD style, const Rect& rect, HWND parent, UINT id, DWORD exStyle) {
    return CreateControl(*this, WC_LISTVIEWA, "", style, rect, parent, id, exStyle);
}

int CListCtrl::InsertColumn(int column, const std::string& heading, int format, int width) {
    LVCOLUMNA entry{};
    entry.mask = LVCF_TEXT | LVCF_FMT | LVCF_SUBITEM | (width >= 0 ? LVCF_WIDTH : 0);
    entry.fmt = format;
    entry.cx = width;
    entry.iSubItem = column;
    entry.pszText = const_cast<char*>(heading.c_str());
    return static_cast<int>(SendMessage(LVM_INSERTCOLUMNA, static_cast<WPARAM>(column), Address(&entry)));
}

bool CListCtrl::DeleteColumn(int column) {
    return SendMessage(LVM_DELETECOLUMN, static_cast<WPARAM>(column)) != 0;
}

int CListCtrl::GetColumnWidth(int column) const {
    return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column)));
}

bool CListCtrl::SetColumnWidth(int column, int width) {
    return SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), MAKELPARAM(width, 0)) != 0;
}

DWORD CListCtrl::GetExtendedStyle() const {
    return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE));
}

void CListCtrl::SetExtendedStyle(DWORD style) {
    SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(style));
}

HIMAGELIST CListCtrl::SetImageList(HIMAGELIST images, int which) {
    return reinterpret_cast<HIMAGELIST>(SendMessage(LVM_SETIMAGELIST, static_cast<WPARAM>(which), Address(images)));
}

HIMAGELIST CListCtrl::GetImageList(int which) const {
    return reinterpret_cast<HIMAGELIST>(SendMessage(LVM_GETIMAGELIST, static_cast<WPARAM>(which)));
}

int CListCtrl::GetItemCount() const {
    return static_cast<int>(SendMessage(LVM_GETITEMCOUNT));
}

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

bool CListCtrl::DeleteItem(int index) {
    return SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(index)) != 0;
}

bool CListCtrl::DeleteAllItems() {
    return SendMessage(LVM_DELETEALLITEMS) != 0;
}

std::string CListCtrl::GetItemText(int index, int column) const {
    LVITEMA item = ListColumn(column);
    return ReadItemText(item, [&](LVITEMA& read) {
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

bool CListCtrl::SetItemState(int index, UINT state, UINT mask) {
    LVITEMA item{};
    item.state = state;
    item.stateMask = mask;
    return SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(index), Address(&item)) != 0;
}

int CListCtrl::GetNextItem(int after, UINT flags) const {
    return static_cast<int>(SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(after), MAKELPARAM(flags, 0)));
}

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
    return static_cast<int>(SendMessage(LVM_FINDITEMA, static_cast<WPARAM>(-1), Address(&find)));
}

bool CListCtrl::EnsureVisible(int index, bool partialOk) {
    return SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), partialOk) != 0;
}

int CListCtrl::HitTest(Point client, UINT* flags) const {
    LVHITTESTINFO hit{};
    hit.pt = ToWin32(client);
    const auto index = static_cast<int>(SendMessage(LVM_HITTEST, 0, Address(&hit)));
    if (flags)
        *flags = hit.flags;
    return index;
}

bool CListCtrl::SortItems(PFNLVCOMPARE compare, LPARAM context) {
    return SendMessage(LVM_SORTITEMS, static_cast<WPARAM>(context), reinterpret_cast<LPARAM>(compare)) != 0;
}

HWND CListCtrl::EditLabel(int index) {
    return reinterpret_cast<HWND>(SendMessage(LVM_EDITLABELA, static_cast<WPARAM>(index)));
}

// CTreeCtrl

bool CTreeCtrl::Create(DWORD style, const Rect& rect, HWND parent, UINT id, DWORD exStyle) {
    return CreateControl(*this, WC_TREEVIEWA, "", style, rect, parent, id, exStyle);
}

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
    if (image >= 0) {
        insert.item.mask |= TVIF_IMAGE | TVIF_SELECTEDIMAGE;
        insert.item.iImage = image;
        insert.item.iSelectedImage = selectedImage >= 0 ? selectedImage : image;
    }
    insert.item.pszText = const_cast<char*>(text.c_str());
    insert.item.lParam = data;
    return InsertItem(insert);
}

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

bool CTreeCtrl::SortChildren(HTREEITEM parent) {
    return SendMessage(TVM_SORTCHILDREN, 0, Address(parent)) != 0;
}

bool CTreeCtrl::SortChildrenCB(HTREEITEM parent, PFNTVCOMPARE compare, LPARAM context) {
    TVSORTCB sort{};
    sort.hParent = parent;
    sort.lpfnCompare = compare;
    sort.lParam = context;
    return SendMessage(TVM_SORTCHILDRENCB, 0, Address(&sort)) != 0;
}

HWND CTreeCtrl::EditLabel(HTREEITEM item) {
    return reinterpret_cast<HWND>(SendMessage(TVM_EDITLABELA, 0, Address(item)));
}

HWND CTreeCtrl::GetEditControl() const {
    return reinterpret_cast<HWND>(SendMessage(TVM_GETEDITCONTROL));
}

Rect CTreeCtrl::GetItemRect(HTREEITEM item, bool textOnly) const {
    RECT rect{};
    // The message takes the item in the rectangle's first field.
    std::memcpy(&rect, &item, sizeof item);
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

int CTabCtrl::SetCurSel(int index) {
    return static_cast<int>(SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(index)));
}

Rect CTabCtrl::GetItemRect(int index) const {
    RECT rect{};
    if (!SendMessage(TCM_GETITEMRECT, static_cast<WPARAM>(index), Address(&rect)))
        return {};
    return FromWin32(rect);
}

Rect CTabCtrl::AdjustRect(bool larger, const Rect& rect) const {
    RECT adjusted = ToWin32(rect);
    SendMessage(TCM_ADJUSTRECT, larger, Address(&adjusted));
    return FromWin32(adjusted);
}

int CTabCtrl::HitTest(Point client) const {
    TCHITTESTINFO hit{};
    hit.pt = ToWin32(client);
    return static_cast<int>(SendMessage(TCM_HITTEST, 0, Address(&hit)));
}

// CSpinButtonCtrl

bool CSpinButtonCtrl::Create(DWORD style, const Rect& rect, HWND parent, UINT id, DWORD exStyle) {
    return CreateControl(*this, UPDOWN_CLASSA, "", style, rect, parent, id, exStyle);
}

void CSpinButtonCtrl::SetRange32(int lower, int upper) {
    SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(lower), upper);
}

std::pair<int, int> CSpinButtonCtrl::GetRange32() const {
    int lower = 0;
    int upper = 0;
    SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), Address(&upper));
    return {lower, upper};
}

int CSpinButtonCtrl::SetPos32(int position) {
    return static_cast<int>(SendMessage(UDM_SETPOS32, 0, position));
}

int CSpinButtonCtrl::GetPos32(bool* error) const {
    BOOL failed = FALSE;
    const auto position = static_cast<int>(SendMessage(UDM_GETPOS32, 0, Address(&failed)));
    if (error)
        *error = failed != FALSE;
    return position;
}

HWND CSpinButtonCtrl::SetBuddy(HWND buddy) {
    return reinterpret_cast<HWND>(SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy)));
}

HWND CSpinButtonCtrl::GetBuddy() const {
    return reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY));
}

// CProgressCtrl

bool CProgressCtrl::Create(DWORD style, const Rect& rect, HWND parent, UINT id, DWORD exStyle) {
    return CreateControl(*this, PROGRESS_CLASSA, "", style, rect, parent, id, exStyle);
}

void CProgressCtrl::SetRange32(int lower, int upper) {
    SendMessage(PBM_SETRANGE32, static_cast<WPARAM>(lower), upper);
}

int CProgressCtrl::SetPos(int position) {
    return static_cast<int>(SendMessage(PBM_SETPOS, static_cast<WPARAM>(position)));
}

int CProgressCtrl::GetPos() const {
    return static_cast<int>(SendMessage(PBM_GETPOS));
}

int CProgressCtrl::OffsetPos(int step) {
    return static_cast<int>(SendMessage(PBM_DELTAPOS, static_cast<WPARAM>(step)));
}

}  // namespace ledgrove
