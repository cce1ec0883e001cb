// A white bitmap of the page's first three by three inches, and where something was painted on it.
#pragma once

#include "platform/graphics/attributes/color.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"

namespace ledgrove {

class TextPicture {
public:
    explicit TextPicture(int pixelsPerInch) : m_canvas({kInches * pixelsPerInch, kInches * pixelsPerInch}) {
        info.SetDC(m_canvas);
        info.SetLogicalRect({0, 0, kInches * kUnitsPerInch, kInches * kUnitsPerInch});
        info.SetOutputRect(Rect::FromSize({}, m_canvas.GetSize()));
    }

    COLORREF GetColorAt(Point point) const { return m_canvas.GetPixel(info.LPtoDP(point)); }

    /// The logical box around all that is not white.
    Rect FindInk() const {
        const int width = m_canvas.GetSize().cx;
        Rect ink;
        for (int index = 0; const std::uint32_t pixel : m_canvas.GetPixels()) {
            if ((pixel & kWhite) != kWhite) {
                ink = ink.Union(Rect::FromSize({index % width, index / width}, {1, 1}));
            }
            ++index;
        }
        return info.DPtoLP(ink);
    }

private:
    static constexpr int kInches = 3;

    BitmapCanvas m_canvas;

public:
    CDrawInfo info;
};

}  // namespace ledgrove
