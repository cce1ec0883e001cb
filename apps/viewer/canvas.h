// A bitmap in memory with a device context to draw on it.
#pragma once

#include <windows.h>

#include <cstddef>
#include <memory>
#include <span>
#include <stdexcept>
#include <type_traits>

namespace viewer {

class Canvas {
public:
    static constexpr int kBytesPerPixel = 3;

    explicit Canvas(SIZE size) : m_size{size}, m_stride{(kBytesPerPixel * size.cx + 3) / 4 * 4} {
        BITMAPINFO format{};
        format.bmiHeader.biSize = sizeof format.bmiHeader;
        format.bmiHeader.biWidth = size.cx;
        format.bmiHeader.biHeight = -size.cy;  // top row first
        format.bmiHeader.biPlanes = 1;
        format.bmiHeader.biBitCount = 8 * kBytesPerPixel;
        m_bitmap.reset(CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &m_pixels, nullptr, 0));
        if (!m_bitmap || !m_dc)
            throw std::runtime_error{"not enough memory for a picture of that size"};
        SelectObject(Dc(), m_bitmap.get());
    }

    HDC Dc() const { return m_dc.get(); }
    SIZE Size() const { return m_size; }
    /// The bytes from the start of one row to the next: a row of pixels and up to three more.
    int Stride() const { return m_stride; }

    /// Blue, green and red for each pixel, from the top row down.
    std::span<BYTE> Pixels() const {
        GdiFlush();
        return {static_cast<BYTE*>(m_pixels), std::size_t(m_stride) * m_size.cy};
    }

private:
    SIZE m_size;
    int m_stride;
    void* m_pixels = nullptr;
    // Declared before the context, so that it is no longer selected when it is deleted.
    std::unique_ptr<std::remove_pointer_t<HBITMAP>, decltype(&DeleteObject)> m_bitmap{nullptr, &DeleteObject};
    std::unique_ptr<std::remove_pointer_t<HDC>, decltype(&DeleteDC)> m_dc{CreateCompatibleDC(nullptr), &DeleteDC};
};

}  // namespace viewer
