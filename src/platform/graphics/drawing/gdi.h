// Owners of GDI objects and device contexts, and scopes that put a context's state back.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <type_traits>
#include <utility>

#include "platform/base/system/win32.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

namespace detail {
// The address of an imported function is no constant, so it cannot be a template argument itself.
inline void DeleteGdiObject(HGDIOBJ object) {
    ::DeleteObject(object);
}
inline void DeleteContext(HDC dc) {
    DeleteDC(dc);
}
inline void DeleteOldMetafile(HMETAFILE metafile) {
    DeleteMetaFile(metafile);
}
inline void DeleteEnhancedMetafile(HENHMETAFILE metafile) {
    DeleteEnhMetaFile(metafile);
}
}  // namespace detail

/// Owns a handle that `Destroy` frees. Null when its creation failed, which GDI calls tolerate.
template <class Handle, auto Destroy = detail::DeleteGdiObject>
class GdiObject {
public:
    GdiObject() = default;
    explicit GdiObject(Handle handle) : m_handle{handle} {}
    GdiObject(GdiObject&& other) noexcept : m_handle{other.Detach()} {}
    GdiObject& operator=(GdiObject&& other) noexcept {
        GdiObject taken{std::move(other)};
        std::swap(m_handle, taken.m_handle);
        return *this;
    }
    ~GdiObject() {
        if (m_handle)
            Destroy(m_handle);
    }

    operator Handle() const { return m_handle; }
    Handle Get() const { return m_handle; }
    /// Hands the handle to another owner, such as the clipboard.
    [[nodiscard]] Handle Detach() { return std::exchange(m_handle, nullptr); }

private:
    Handle m_handle = nullptr;
};

using GdiBitmap = GdiObject<HBITMAP>;
using GdiRegion = GdiObject<HRGN>;
using GdiPalette = GdiObject<HPALETTE>;
using GdiMetafile = GdiObject<HMETAFILE, detail::DeleteOldMetafile>;
using GdiEnhMetafile = GdiObject<HENHMETAFILE, detail::DeleteEnhancedMetafile>;
/// A context made by CreateDC, CreateIC or CreateCompatibleDC.
using GdiContext = GdiObject<HDC, detail::DeleteContext>;

class GdiPen : public GdiObject<HPEN> {
public:
    using GdiObject::GdiObject;
    explicit GdiPen(COLORREF color, int width = 0, int style = PS_SOLID) : GdiObject{CreatePen(style, width, color)} {}
};

class GdiBrush : public GdiObject<HBRUSH> {
public:
    using GdiObject::GdiObject;
    explicit GdiBrush(COLORREF color) : GdiObject{CreateSolidBrush(color)} {}
};

/// The tallest font, in device pixels, that the texts of symbols and metafiles are drawn with. The system renders each
/// glyph as a bitmap, and those of a font much taller than this take hundreds of megabytes.
constexpr int kTallestSymbolFont = 1 << 11;

class GdiFont : public GdiObject<HFONT> {
public:
    using GdiObject::GdiObject;
    explicit GdiFont(const LOGFONTA& description) : GdiObject{CreateFontIndirectA(&description)} {}
};

/// A memory context compatible with another, by default with the screen.
class MemoryDC : public GdiContext {
public:
    explicit MemoryDC(HDC compatibleWith = nullptr) : GdiContext{CreateCompatibleDC(compatibleWith)} {}
};

/// The context of a window's client area, by default of the screen.
class WindowDC {
public:
    explicit WindowDC(HWND window = nullptr) : m_window{window}, m_dc{GetDC(window)} {}
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    ~WindowDC() { ReleaseDC(m_window, m_dc); }

    operator HDC() const { return m_dc; }

private:
    HWND m_window;
    HDC m_dc;
};

/// Records an enhanced metafile in memory.
class EnhMetafileDC {
public:
    /// The frame is in hundredths of a millimetre; without one, it is the box around what is drawn.
    explicit EnhMetafileDC(HDC reference = nullptr, const RECT* frame = nullptr)
        : m_dc{CreateEnhMetaFileA(reference, nullptr, frame, nullptr)} {}
    EnhMetafileDC(const EnhMetafileDC&) = delete;
    EnhMetafileDC& operator=(const EnhMetafileDC&) = delete;
    ~EnhMetafileDC() { Close(); }

    operator HDC() const { return m_dc; }
    GdiEnhMetafile Close() { return GdiEnhMetafile{m_dc ? CloseEnhMetaFile(std::exchange(m_dc, nullptr)) : nullptr}; }

private:
    HDC m_dc;
};

/// The settings of a context that the scopes below set and put back.
enum class DcSetting : std::uint8_t { TextColor, BkColor, BkMode, Rop2, MapMode, StretchMode, TextAlign, Count };

/// What an old-style metafile's context has been set to. Such a context answers TRUE where another answers the former
/// value of a setting, and nothing when one is asked, so the scopes keep the values here: the context's defaults until
/// a scope sets another. A scope ends inside any saved state that began around it, so a restored context agrees.
class RecordedSettings {
public:
    RecordedSettings();

    std::uint32_t Get(DcSetting setting) const { return m_values[static_cast<std::size_t>(setting)]; }
    /// Answers the value before.
    std::uint32_t Exchange(DcSetting setting, std::uint32_t value) {
        return std::exchange(m_values[static_cast<std::size_t>(setting)], value);
    }

    /// Those of a context that an old-style metafile is being recorded in, or null.
    static RecordedSettings* Find(HDC dc);

private:
    std::array<std::uint32_t, static_cast<std::size_t>(DcSetting::Count)> m_values{};
};

/// Records an old-style metafile in memory.
class MetafileDC {
public:
    MetafileDC();
    MetafileDC(const MetafileDC&) = delete;
    MetafileDC& operator=(const MetafileDC&) = delete;
    ~MetafileDC() { Close(); }

    operator HDC() const { return m_dc; }
    GdiMetafile Close();

private:
    HDC m_dc;
    RecordedSettings m_settings;
};

/// The foreground mix mode, which an old-style metafile's context knows only from the scopes that set it.
int GetForegroundMix(HDC dc);

/// Sets one property of a context through a function that returns the former value, and sets that again at the end.
template <class Value>
class ScopedDcSetting {
public:
    ScopedDcSetting(const ScopedDcSetting&) = delete;
    ScopedDcSetting& operator=(const ScopedDcSetting&) = delete;
    ~ScopedDcSetting() {
        if constexpr (std::is_integral_v<Value>) {
            if (m_recorded)
                m_recorded->Exchange(m_setting, static_cast<std::uint32_t>(m_former));
        }
        m_set(m_dc, m_former);
    }

protected:
    using Setter = Value(WINAPI*)(HDC, Value);
    ScopedDcSetting(HDC dc, Setter set, Value value) : m_dc{dc}, m_set{set}, m_former{set(dc, value)} {}
    ScopedDcSetting(HDC dc, Setter set, Value value, DcSetting setting) requires std::is_integral_v<Value>
        : m_dc{dc}, m_set{set}, m_former{set(dc, value)}, m_recorded{RecordedSettings::Find(dc)}, m_setting{setting} {
        if (m_recorded)
            m_former = static_cast<Value>(m_recorded->Exchange(setting, static_cast<std::uint32_t>(value)));
    }

private:
    HDC m_dc;
    Setter m_set;
    Value m_former;
    RecordedSettings* m_recorded = nullptr;
    DcSetting m_setting = DcSetting::Count;
};

/// Selects a pen, brush, font or bitmap.
struct ScopedSelect : ScopedDcSetting<HGDIOBJ> {
    ScopedSelect(HDC dc, HGDIOBJ object) : ScopedDcSetting{dc, ::SelectObject, object} {}
};
struct ScopedTextColor : ScopedDcSetting<COLORREF> {
    ScopedTextColor(HDC dc, COLORREF color) : ScopedDcSetting{dc, ::SetTextColor, color, DcSetting::TextColor} {}
};
struct ScopedBkColor : ScopedDcSetting<COLORREF> {
    ScopedBkColor(HDC dc, COLORREF color) : ScopedDcSetting{dc, ::SetBkColor, color, DcSetting::BkColor} {}
};
struct ScopedBkMode : ScopedDcSetting<int> {
    ScopedBkMode(HDC dc, int mode) : ScopedDcSetting{dc, ::SetBkMode, mode, DcSetting::BkMode} {}
};
struct ScopedRop2 : ScopedDcSetting<int> {
    ScopedRop2(HDC dc, int mode) : ScopedDcSetting{dc, ::SetROP2, mode, DcSetting::Rop2} {}
};
struct ScopedMapMode : ScopedDcSetting<int> {
    ScopedMapMode(HDC dc, int mode) : ScopedDcSetting{dc, ::SetMapMode, mode, DcSetting::MapMode} {}
};
struct ScopedStretchMode : ScopedDcSetting<int> {
    ScopedStretchMode(HDC dc, int mode) : ScopedDcSetting{dc, ::SetStretchBltMode, mode, DcSetting::StretchMode} {}
};
struct ScopedTextAlign : ScopedDcSetting<UINT> {
    ScopedTextAlign(HDC dc, UINT alignment) : ScopedDcSetting{dc, ::SetTextAlign, alignment, DcSetting::TextAlign} {}
};

/// Selects and realizes a palette in the foreground.
class ScopedPalette {
public:
    ScopedPalette(HDC dc, HPALETTE palette) : m_dc{dc}, m_former{SelectPalette(dc, palette, FALSE)} {
        RealizePalette(dc);
    }
    ScopedPalette(const ScopedPalette&) = delete;
    ScopedPalette& operator=(const ScopedPalette&) = delete;
    ~ScopedPalette() { SelectPalette(m_dc, m_former, FALSE); }

private:
    HDC m_dc;
    HPALETTE m_former;
};

/// Saves the whole state of a context: mapping, clipping, selections.
class ScopedSaveDC {
public:
    explicit ScopedSaveDC(HDC dc) : m_dc{dc} { SaveDC(dc); }
    ScopedSaveDC(const ScopedSaveDC&) = delete;
    ScopedSaveDC& operator=(const ScopedSaveDC&) = delete;
    ~ScopedSaveDC() { RestoreDC(m_dc, -1); }  // relative, as a metafile needs it

private:
    HDC m_dc;
};

/// A memory context with a 32-bit top-down bitmap of its own.
class BitmapCanvas {
public:
    /// Throws CMemoryException when there is no room for the pixels.
    explicit BitmapCanvas(Size size, COLORREF background = RGB(255, 255, 255));

    operator HDC() const { return m_dc; }
    Size GetSize() const { return m_size; }
    /// Row after row, each pixel 0x00RRGGBB.
    std::span<std::uint32_t> GetPixels() const;
    COLORREF GetPixel(Point point) const;

private:
    Size m_size;
    void* m_pixels = nullptr;
    GdiBitmap m_bitmap;  // outlives the context into which it is selected
    MemoryDC m_dc;
};

}  // namespace ledgrove
