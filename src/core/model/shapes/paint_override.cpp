// Asking a chart's paint handler how a shape is to look.
#include "core/model/shapes/paint_override.h"

#include "core/model/chart/chart.h"
#include "core/model/shapes/shape.h"
#include "core/ports/port.h"
#include "core/ports/wrapper_port.h"
#include "platform/base/text/strings.h"

namespace ledgrove {

CPaintOverride::CPaintOverride(CShape& shape) {
    IUnknown* registered = shape.GetChart() ? shape.GetChart()->GetPaintHandler() : nullptr;
    void* found = nullptr;
    if (!registered || FAILED(registered->QueryInterface(IID_IObjectPaintHandler, &found)))
        return;
    const auto handler = ComPtr<IObjectPaintHandler>::Adopt(static_cast<IObjectPaintHandler*>(found));
    shape.GetAttributes(m_attributes);
    if (const ComPtr<IUnknown> wrapper = Port<WrapperPort>::Get().GetShapeWrapper(shape))
        handler->OnPaintShape(wrapper.Get(), this);
}

HRESULT CPaintOverride::QueryInterface(REFIID iid, void** object) {
    if (!object)
        return E_POINTER;
    *object = iid == IID_IUnknown || iid == IID_IPaintOverride ? static_cast<IPaintOverride*>(this) : nullptr;
    return *object ? S_OK : E_NOINTERFACE;
}

HRESULT CPaintOverride::SetSolidFill(COLORREF color) {
    m_attributes.SetAttribute(Attribute::FillKind, FillKind::Solid);
    m_attributes.SetAttribute(Attribute::FillColor, color);
    m_fillChanged = true;
    return S_OK;
}

HRESULT CPaintOverride::SetPatternFill(LONG pattern, COLORREF foreground, COLORREF background) {
    m_attributes.SetAttribute(Attribute::FillKind, FillKind::Pattern);
    m_attributes.SetAttribute(Attribute::Pattern, pattern);
    m_attributes.SetAttribute(Attribute::FillColor, foreground);
    m_attributes.SetAttribute(Attribute::SecondColor, background);
    m_fillChanged = true;
    return S_OK;
}

HRESULT CPaintOverride::SetCaption(const wchar_t* text, COLORREF textColor, COLORREF background) try {
    m_caption = {ToAnsi(text ? text : L""), textColor, background};
    return S_OK;
} catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
}

}  // namespace ledgrove
