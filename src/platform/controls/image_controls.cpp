// The image push button, the image label and the picture controls.
#include "platform/controls/image_controls.h"

#include <cstring>

#include <commctrl.h>
#include <olectl.h>

#include "platform/base/text/resource_strings.h"
#include "platform/controls/painting.h"
#include "platform/framework/system_colour_bitmap.h"

namespace ledgrove {
namespace {

/// The raster operation that paints the brush where the source is 0 and keeps the target where it is 1.
constexpr DWORD kBrushWhereSourceIsClear = 0x00B8074A;

/// The character height of an image label's caption, in pixels at 96 dots per inch.
constexpr int kCaptionHeight = 8;

// Gives an empty size when there is no list or the list has no image at that index. The callers
// rely on this: an empty size stops the disabled drawing and adds nothing to the centring sums.
Size ImageSize(HIMAGELIST images, int index) {
    IMAGEINFO info{};
    if (!images || !ImageList_GetImageInfo(images, index, &info))
        return {};
    return {info.rcImage.right - info.rcImage.left, info.rcImage.bottom - info.rcImage.top};
}

}  // namespace

// Renders the image into a one-bit bitmap to get its silhouette, then paints system brushes
// through that silhouette twice. An image without a size is skipped before any bitmap is made.
void DrawImageDisabled(HIMAGELIST images, int index, HDC dc, int x, int y) {
    const Size size = ImageSize(images, index);
    if (size.cx <= 0 || size.cy <= 0)
        return;
    const MemoryDC mono;
    const GdiBitmap bits{CreateBitmap(size.cx, size.cy, 1, 1, nullptr)};
    // Declared after the bitmap, so it is destroyed before it; the memory context goes last.
    const ScopedSelect selected{mono, bits};
    const COLORREF face = GetSysColor(COLOR_3DFACE);
    // The three channels are added up, so the limit lies at a very dark grey: a face of RGB(32,
    // 32, 32) gives 96 and is dark, while RGB(240, 240, 240) gives 720 and is light. On a dark
    // face paper and ink swap places, here and in the target's colours below, so the area around
    // the image still reads as 1 and is kept.
    const bool dark = GetRValue(face) + GetGValue(face) + GetBValue(face) < 129;
    const COLORREF paper = dark ? RGB(0, 0, 0) : RGB(255, 255, 255);
    const COLORREF ink = dark ? RGB(255, 255, 255) : RGB(0, 0, 0);
    SolidRect(mono, {0, 0, size.cx, size.cy}, paper);
    SetBkColor(mono, paper);
    SetTextColor(mono, ink);
    ImageList_Draw(images, index, mono, 0, 0, ILD_NORMAL);
    // A one-bit source blitted to a colour target takes the target's text colour for its 0 bits
    // and its background colour for its 1 bits. The raster operation sees these colours, not the
    // bits, so both must be set before the two blits.
    const ScopedTextColor text{dc, ink};
    const ScopedBkColor back{dc, paper};
    const HGDIOBJ previous = SelectObject(dc, GetSysColorBrush(COLOR_3DHILIGHT));
    // The highlight goes first and the shadow over it, which leaves the highlight visible only
    // along the lower right edges. It is a pixel smaller each way because it starts a pixel
    // further in, and so stays within the image's area.
    BitBlt(dc, x + 1, y + 1, size.cx - 1, size.cy - 1, mono, 0, 0, kBrushWhereSourceIsClear);
    SelectObject(dc, GetSysColorBrush(COLOR_3DSHADOW));
    BitBlt(dc, x, y, size.cx, size.cy, mono, 0, 0, kBrushWhereSourceIsClear);
    SelectObject(dc, previous);
}

// The image push button.

bool CImagePushButton::OnChildNotify(Message& reflected) {
    if (reflected.id != Reflected(WM_DRAWITEM))
        return CWnd::OnChildNotify(reflected);
    DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(reflected.lParam));
    // The result tells the system that the item was drawn; returning true ends the handling of the
    // message here.
    reflected.result = TRUE;
    return true;
}

// The button's face comes first, then the image centred on it. A 16-pixel image on a 75-pixel
// button starts at (75 - 16) / 2 = 29, and a pressed button moves it by one pixel each way along
// with the face. Without a list only the face appears.
void CImagePushButton::DrawItem(const DRAWITEMSTRUCT& item) const {
    Widgetry::StdButtonDrawItem(item, Widgetry::kPushButtonFace);
    const Rect rect = FromWin32(item.rcItem);
    const Size size = ImageSize(m_images, m_index);
    int x = rect.left + (rect.Width() - size.cx) / 2;
    int y = rect.top + (rect.Height() - size.cy) / 2;
    if ((item.itemState & ODS_SELECTED) != 0) {
        ++x;
        ++y;
    }
    if ((item.itemState & ODS_DISABLED) != 0)
        DrawImageDisabled(m_images, m_index, item.hDC, x, y);
    else if (m_images)
        ImageList_Draw(m_images, m_index, item.hDC, x, y, ILD_NORMAL);
}

// The image label.

void CImageLabelCtrl::SetImage(int index) {
    if (index == m_index)
        return;
    m_index = index;
    // The erase matters: OnPaint clears nothing itself, so the old image would show through the
    // transparent parts of the new one.
    Invalidate(true);
}

bool CImageLabelCtrl::OnWndMsg(Message& message) {
    static constexpr MessageEntry<CImageLabelCtrl> kMessages[] = {
        On<WM_PAINT, &CImageLabelCtrl::OnPaint>(),
        On<WM_ERASEBKGND, &CImageLabelCtrl::OnEraseBkgnd>(),
    };
    return Dispatch(*this, kMessages, message) || CWnd::OnWndMsg(message);
}

// The parent may set colours in the context and answers with a brush, which stays the parent's and
// is not deleted here. With no parent or no brush the button face is used. TRUE reports the
// background as erased.
LRESULT CImageLabelCtrl::OnEraseBkgnd(WPARAM context, LPARAM) {
    // The background of the dialog or page, as it gives it to its static controls.
    const auto dc = reinterpret_cast<HDC>(context);
    const HWND parent = ::GetParent(m_hWnd);
    const auto brush = reinterpret_cast<HBRUSH>(
        parent ? ::SendMessageA(parent, WM_CTLCOLORSTATIC, context, reinterpret_cast<LPARAM>(m_hWnd)) : 0);
    const RECT client = ToWin32(GetClientRect());
    if (brush)
        ::FillRect(dc, &client, brush);
    else
        SolidRect(dc, GetClientRect(), GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

void CImageLabelCtrl::OnPaint() {
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(m_hWnd, &paint);
    const Size image = ImageSize(m_images, m_index);
    const std::string text = GetWindowText();
    const Rect client = GetClientRect();
    // The caption is laid out before the image because its height decides the room that is left.
    // In a client 100 high, a caption 10 high takes the band from 88 to 100, and an image 32 high
    // then starts at (88 - 32) / 2 = 28. Without text the image has the whole client.
    Rect area = client;
    if (!text.empty()) {
        // The caption in the small face at 8 pixels of a screen at 96 dots per inch (as many more as the screen has
        // more), with the rest of the dialog's font.
        LOGFONTA description{};
        const HWND parent = ::GetParent(m_hWnd);
        auto parentFont = reinterpret_cast<HGDIOBJ>(parent ? ::SendMessageA(parent, WM_GETFONT, 0, 0) : 0);
        GetObjectA(parentFont ? parentFont : GetStockObject(DEFAULT_GUI_FONT), sizeof(description), &description);
        lstrcpynA(description.lfFaceName, "Small Fonts", LF_FACESIZE);
        // A negative height asks for the height of the characters rather than of the cell, which
        // would include the internal leading.
        description.lfHeight = -ScaleToScreen(kCaptionHeight);
        const GdiFont font{CreateFontIndirectA(&description)};
        const ScopedSelect selected{dc, font};
        SIZE extent{};
        // Measured only after the font is selected, as the extent is that of the context's current
        // font.
        GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        RECT band{client.left, client.bottom - extent.cy - 2, client.right, client.bottom};
        area.bottom = band.top;
        const ScopedBkMode transparent{dc, TRANSPARENT};
        const ScopedTextColor color{dc, GetSysColor(COLOR_BTNTEXT)};
        DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &band,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX);
    }
    if (m_images)
        ImageList_Draw(m_images, m_index, dc, (area.Width() - image.cx) / 2, (area.Height() - image.cy) / 2,
                       ILD_NORMAL);
    EndPaint(m_hWnd, &paint);
}

// The picture controls.

HBITMAP LoadGIFAsBitmap(HMODULE module, unsigned resourceId) {
    // A null module would make FindResourceA search the program's own executable instead of the
    // resource library.
    if (!module)
        return nullptr;
    const HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(resourceId), "GIF");
    const HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    const DWORD size = found ? SizeofResource(module, found) : 0;
    if (!bytes || size == 0)
        return nullptr;
    // The stream needs movable global memory, which a locked resource is not, hence the copy.
    HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!copy)
        return nullptr;
    std::memcpy(GlobalLock(copy), bytes, size);
    GlobalUnlock(copy);
    IStream* stream = nullptr;
    // TRUE hands the copy to the stream, which frees it with its last reference. When no stream is
    // made, the copy still belongs to this function and is freed here.
    if (FAILED(CreateStreamOnHGlobal(copy, TRUE, &stream))) {
        GlobalFree(copy);
        return nullptr;
    }
    IPicture* picture = nullptr;
    const HRESULT loadedPicture =
        OleLoadPicture(stream, static_cast<LONG>(size), FALSE, IID_IPicture, reinterpret_cast<void**>(&picture));
    stream->Release();
    if (FAILED(loadedPicture) || !picture)
        return nullptr;
    // The handle belongs to the picture and dies with it, so the bitmap is copied before the
    // picture is released. The caller owns the copy and must delete it.
    OLE_HANDLE handle = 0;
    HBITMAP result = nullptr;
    if (SUCCEEDED(picture->get_Handle(&handle)))
        result = static_cast<HBITMAP>(
            CopyImage(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(handle)), IMAGE_BITMAP, 0, 0, 0));
    picture->Release();
    return result;
}

CPictureCtrl::CPictureCtrl() : m_background(GetSysColor(COLOR_BTNFACE)) {}

// Virtual calls do not reach derived classes during construction, so this always loads in the base
// class's way. The other kinds are constructed empty and need a LoadBitmap call afterwards.
CPictureCtrl::CPictureCtrl(unsigned bitmapId) : CPictureCtrl() {
    CPictureCtrl::LoadBitmap(bitmapId);
}

CPictureCtrl::~CPictureCtrl() = default;

bool CPictureCtrl::TakeBitmap(HBITMAP bitmap, unsigned bitmapId) {
    m_bitmap = GdiBitmap{bitmap};
    m_bitmapId = bitmapId;
    if (m_hWnd)
        Invalidate(true);
    return bitmap != nullptr;
}

bool CPictureCtrl::LoadBitmap(unsigned bitmapId) {
    // The old picture goes first, whatever the load brings. Without a resource library the old id
    // stays, and the next colour change tries that one.
    m_bitmap = GdiBitmap{};
    const HMODULE resources = GetResourceModule();
    if (!resources)
        return false;
    return TakeBitmap(LoadSysColorBitmap(resources, bitmapId).Detach(), bitmapId);
}

void CPictureCtrl::DrawBitmap(HDC target, const Rect& to, HDC source, const Rect& from) const {
    // This mode drops surplus rows and columns when shrinking instead of combining them, which
    // would distort the colours.
    const ScopedStretchMode whole{target, COLORONCOLOR};
    StretchBlt(target, to.left, to.top, to.Width(), to.Height(), source, from.left, from.top, from.Width(),
               from.Height(), SRCCOPY);
}

bool CPictureCtrl::OnWndMsg(Message& message) {
    static constexpr MessageEntry<CPictureCtrl> kMessages[] = {
        On<WM_PAINT, &CPictureCtrl::OnPaint>(),
        On<WM_ERASEBKGND, &CPictureCtrl::OnEraseBkgnd>(),
        On<WM_SYSCOLORCHANGE, &CPictureCtrl::OnSysColorChange>(),
    };
    return Dispatch(*this, kMessages, message) || CWnd::OnWndMsg(message);
}

LRESULT CPictureCtrl::OnEraseBkgnd(WPARAM context, LPARAM) {
    SolidRect(reinterpret_cast<HDC>(context), GetClientRect(), m_background);
    return TRUE;
}

LRESULT CPictureCtrl::OnSysColorChange(WPARAM, LPARAM) {
    const LRESULT result = Default();
    // An id of 0 means that nothing was ever loaded. The call is virtual, so each kind of picture
    // reloads in its own way.
    if (m_bitmapId != 0)
        LoadBitmap(m_bitmapId);
    return result;
}

void CPictureCtrl::OnPaint() {
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(m_hWnd, &paint);
    if (!m_bitmap) {
        // A visible stand-in for a picture that is missing.
        const GdiBrush red{RGB(255, 0, 0)};
        const GdiPen blue{RGB(0, 0, 255), 1};
        const ScopedSelect brush{dc, red};
        const ScopedSelect pen{dc, blue};
        Rectangle(dc, paint.rcPaint.left, paint.rcPaint.top, paint.rcPaint.right, paint.rcPaint.bottom);
        EndPaint(m_hWnd, &paint);
        return;
    }
    const MemoryDC source{dc};
    const ScopedSelect selected{source, m_bitmap};
    BITMAP info{};
    GetObjectA(m_bitmap, sizeof(info), &info);
    const Rect client = GetClientRect();
    const Size bitmap{info.bmWidth, info.bmHeight};
    // The template's controls grow with the screen's resolution; the picture grows with them, as far as its
    // control holds it, and is never drawn smaller than it is.
    Size shown{ScaleToScreen(bitmap.cx), ScaleToScreen(bitmap.cy)};
    // Shrinks to the client in proportion. A 100 x 50 bitmap scaled to 150 x 75 in a 120 x 80
    // client gives across = 160, too wide, so it becomes 120 x 60. In a client 80 wide and 80 high
    // it would become 80 x 40, less than the bitmap, so it keeps 100 x 50 and its left 20 pixels
    // fall outside.
    if ((shown.cx > client.Width() || shown.cy > client.Height()) && bitmap.cx > 0 && bitmap.cy > 0) {
        const int across = ::MulDiv(bitmap.cx, client.Height(), bitmap.cy);
        shown = across <= client.Width() ? Size{across, client.Height()}
                                         : Size{client.Width(), ::MulDiv(bitmap.cy, client.Width(), bitmap.cx)};
        if (shown.cx < bitmap.cx)
            shown = bitmap;
    }
    POINT at[2] = {{client.right - shown.cx - client.left, (client.bottom - client.top - shown.cy) / 2},
                   {client.right - client.left, (client.bottom - client.top + shown.cy) / 2}};
    // The positions are in pixels while StretchBlt takes logical units; under the default mapping
    // mode the two are equal.
    DPtoLP(dc, at, 2);
    POINT from[2] = {{0, 0}, {bitmap.cx, bitmap.cy}};
    DPtoLP(source, from, 2);
    DrawBitmap(dc, {at[0].x, at[0].y, at[1].x, at[1].y}, source, {from[0].x, from[0].y, from[1].x, from[1].y});
    EndPaint(m_hWnd, &paint);
}

bool CMonoPictureCtrl::LoadBitmap(unsigned bitmapId) {
    // Loaded without colour mapping, so that a one-bit bitmap stays one-bit and DrawBitmap can
    // colour it. The null module is caught because LoadBitmapA would take it for a request for the
    // system's own bitmaps.
    const HMODULE resources = GetResourceModule();
    if (!resources)
        return TakeBitmap(nullptr, bitmapId);
    return TakeBitmap(::LoadBitmapA(resources, MAKEINTRESOURCEA(bitmapId)), bitmapId);
}

void CMonoPictureCtrl::DrawBitmap(HDC target, const Rect& to, HDC source, const Rect& from) const {
    // The blit gives 0 bits the text colour and 1 bits the background colour, so both must be set
    // before it. They are read at each paint and thus follow the system's colours.
    SetBkColor(target, GetSysColor(COLOR_BTNFACE));
    SetTextColor(target, GetSysColor(COLOR_BTNTEXT));
    CPictureCtrl::DrawBitmap(target, to, source, from);
}

bool CGifPictureCtrl::LoadBitmap(unsigned bitmapId) {
    return TakeBitmap(LoadGIFAsBitmap(GetResourceModule(), bitmapId), bitmapId);
}

}  // namespace ledgrove
