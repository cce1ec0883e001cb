// The objects over the system's edit, button, list and combo boxes, up-down and progress controls and image lists;
// those over list views, trees and tabs are in item_controls.cpp.
#include "platform/framework/common_controls.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/framework/control_messages.h"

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

}  // namespace

namespace control_messages {

bool CreateControl(CWnd& control, const char* className, const std::string& title, DWORD style, const Rect& rect,
                   HWND parent, UINT id, DWORD exStyle) {
    RegisterCommonControls();
    return control.CreateEx(exStyle, className, title, style | WS_CHILD, rect, parent, id);
}

}  // namespace control_messages

using namespace control_messages;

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
