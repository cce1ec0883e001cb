// Controls that show pictures: a push button with an image, a labelled image, and fixed pictures from the resource
// library.
#pragma once

#include "platform/base/system/win32.h"
#include "platform/framework/window.h"
#include "platform/graphics/drawing/gdi.h"
#include "platform/graphics/geometry/primitives.h"

struct _IMAGELIST;

namespace ledgrove {

/// Draws an image of a list engraved, as a disabled control shows it: a highlight offset by a pixel to the lower
/// right under a silhouette in the shadow colour.
void DrawImageDisabled(_IMAGELIST* images, int index, HDC dc, int x, int y);

/// An owner-drawn push button that shows an image of a list in place of a caption; several buttons may share one
/// list, which the dialog owns.
class CImagePushButton : public CWnd {
public:
    CImagePushButton(_IMAGELIST* images, int index) : m_images(images), m_index(index) {}

    bool OnChildNotify(Message& reflected) override;
    void DrawItem(const DRAWITEMSTRUCT& item) const;

private:
    _IMAGELIST* m_images;
    int m_index;
};

/// An image of a list with the control's text as a small caption under it.
class CImageLabelCtrl : public CWnd {
public:
    CImageLabelCtrl(_IMAGELIST* images, int index) : m_images(images), m_index(index) {}

    int GetImage() const { return m_index; }
    /// Repaints only when the index changes.
    void SetImage(int index);

    bool OnWndMsg(Message& message) override;

private:
    void OnPaint();
    LRESULT OnEraseBkgnd(WPARAM context, LPARAM);

    _IMAGELIST* m_images;
    int m_index;
};

/// A bitmap of the resource library, against the right edge of the control and centred from top to bottom, in
/// step with the system colours, and as much larger as the screen's resolution makes the dialog's units (never past
/// the control). This one maps the bitmap's greys, black and white to the system's colours.
class CPictureCtrl : public CWnd {
public:
    CPictureCtrl();
    explicit CPictureCtrl(unsigned bitmapId);
    ~CPictureCtrl() override;

    /// Replaces the picture; false when the resource library has none of that id.
    virtual bool LoadBitmap(unsigned bitmapId);
    /// Draws the source's `from` rectangle into the target's `to` rectangle, stretched where their sizes differ.
    virtual void DrawBitmap(HDC target, const Rect& to, HDC source, const Rect& from) const;

    HBITMAP GetBitmap() const { return m_bitmap.Get(); }
    unsigned GetBitmapId() const { return m_bitmapId; }

    bool OnWndMsg(Message& message) override;

protected:
    /// Keeps a loaded bitmap and its id.
    bool TakeBitmap(HBITMAP bitmap, unsigned bitmapId);

private:
    void OnPaint();
    LRESULT OnEraseBkgnd(WPARAM context, LPARAM);
    /// The system's handling first, then the bitmap again in the new colours.
    LRESULT OnSysColorChange(WPARAM, LPARAM);

    GdiBitmap m_bitmap;
    unsigned m_bitmapId = 0;
    COLORREF m_background;
};

/// A monochrome bitmap, drawn in the button-text colour on the button face.
class CMonoPictureCtrl : public CPictureCtrl {
public:
    bool LoadBitmap(unsigned bitmapId) override;
    void DrawBitmap(HDC target, const Rect& to, HDC source, const Rect& from) const override;
};

/// A GIF image of the resource library.
class CGifPictureCtrl : public CPictureCtrl {
public:
    bool LoadBitmap(unsigned bitmapId) override;
};

/// A GIF resource of a module as a bitmap; null when it is missing or does not decode.
HBITMAP LoadGIFAsBitmap(HMODULE module, unsigned resourceId);

}  // namespace ledgrove
