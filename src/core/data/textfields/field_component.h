// The COM interface by which an outside component supplies the text of a field.
#pragma once

#include "platform/base/system/win32.h"

namespace ledgrove {

/// S_OK is success, or yes. The order of the methods is fixed.
struct IFieldComponent : IPersistStream {
    /// `context` is the automation object of the diagram object or the chart.
    virtual HRESULT STDMETHODCALLTYPE GetText(IDispatch* context, BSTR* text) = 0;
    virtual HRESULT STDMETHODCALLTYPE IsSame(IFieldComponent* other, BOOL strict) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetName(LONG variant, BSTR* name) = 0;
    virtual HRESULT STDMETHODCALLTYPE CanEdit() = 0;
    /// S_OK when the components changed.
    virtual HRESULT STDMETHODCALLTYPE Edit(IFieldComponent** components, LONG count, HWND parent) = 0;
    virtual HRESULT STDMETHODCALLTYPE HasSettingsPanel() = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateSettingsPanel(HWND parent, LONG width, LONG height, IDispatch* document,
                                                          HWND* panel) = 0;
    virtual HRESULT STDMETHODCALLTYPE Clone(IFieldComponent** copy) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDefaultLabelOption(LONG option, LONG* value) = 0;

protected:
    ~IFieldComponent() = default;
};

}  // namespace ledgrove

__CRT_UUID_DECL(ledgrove::IFieldComponent, 0x6b1f0c52, 0x94ad, 0x4e37, 0xb8, 0x61, 0x2d, 0xc7, 0x5a, 0x0e, 0x93, 0x4f)
