// The interfaces through which an extension recolours a shape and captions it, for one drawing.
#pragma once

#include <string>

#include "platform/base/system/win32.h"
#include "platform/graphics/attributes/attribute_set.h"
#include "platform/graphics/attributes/color.h"

namespace ledgrove {

class CShape;

inline constexpr IID IID_IPaintOverride{0x6B1D0E52, 0x93A4, 0x4C7E, {0x8F, 0x25, 0x1A, 0x7C, 0x40, 0xD9, 0x5E, 0x31}};
inline constexpr IID IID_IObjectPaintHandler{
    0x6B1D0E53, 0x93A4, 0x4C7E, {0x8F, 0x25, 0x1A, 0x7C, 0x40, 0xD9, 0x5E, 0x31}};

struct IPaintOverride : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetSolidFill(COLORREF color) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetColor(COLORREF color) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetCaption(const wchar_t* text, COLORREF textColor, COLORREF background) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetPatternFill(LONG pattern, COLORREF foreground, COLORREF background) = 0;
};

/// Registered on a chart, and called before each of its shapes is drawn. It must not keep the override.
struct IObjectPaintHandler : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnPaintShape(IUnknown* shape, IPaintOverride* paint) = 0;
};

struct ShapeCaption {
    std::string text;
    COLORREF textColor = kWindowTextColor;
    COLORREF background = kWindowColor;
};

/// Lives on the stack for one drawing, and so counts no references.
class CPaintOverride final : public IPaintOverride {
public:
    /// Asks the paint handler of the shape's chart, if there is one.
    explicit CPaintOverride(CShape& shape);

    /// The shape's attributes with the handler's fill; null when it set none.
    [[nodiscard]] const CAttributeSet* GetAttributes() const { return m_fillChanged ? &m_attributes : nullptr; }
    [[nodiscard]] const ShapeCaption& GetCaption() const { return m_caption; }
    /// Kept for the handler's own later calls; the drawing does not use it.
    [[nodiscard]] COLORREF GetColor() const { return m_color; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE SetSolidFill(COLORREF color) override;
    HRESULT STDMETHODCALLTYPE SetColor(COLORREF color) override {
        m_color = color;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetCaption(const wchar_t* text, COLORREF textColor, COLORREF background) override;
    HRESULT STDMETHODCALLTYPE SetPatternFill(LONG pattern, COLORREF foreground, COLORREF background) override;

private:
    CAttributeSet m_attributes;
    bool m_fillChanged = false;
    COLORREF m_color = kWindowColor;
    ShapeCaption m_caption;
};

}  // namespace ledgrove
