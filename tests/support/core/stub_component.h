// A document component for tests that stores nothing: each of its methods gives the plain answer, and a test's
// component overrides those that it watches or answers otherwise.
#pragma once

#include "ledgrove/components.h"
#include "platform/base/com/com_object.h"
#include "support/idle_ole_object.h"

namespace ledgrove::test {

/// `Others` are the further interfaces that the component answers; the class id is the test's own to give.
template <class... Others>
class StubComponent : public IdleStorage<ComObject<IDocComponent, IPersistStorage, Others...>> {
public:
    STDMETHODIMP GetDefinition(IUnknown** definition) override { return *definition = nullptr, S_OK; }
    STDMETHODIMP SetDocument(IDispatch*) override { return S_OK; }
    STDMETHODIMP SetName(LPCOLESTR) override { return S_OK; }
    STDMETHODIMP Reserved() override { return E_NOTIMPL; }
    STDMETHODIMP Close() override { return S_OK; }
    STDMETHODIMP OnDocumentLoaded() override { return S_OK; }
    STDMETHODIMP CanCopy() override { return S_FALSE; }
    STDMETHODIMP CopyTo(IStorage*) override { return E_NOTIMPL; }
    STDMETHODIMP InitFromCopy(IStorage*, IStorage*) override { return E_NOTIMPL; }
};

/// What a class of components with views says of itself: its class and the class of its views.
class StubDefinition final : public ComObject<IComponentDefinition> {
public:
    StubDefinition(const CLSID& component, const CLSID& view) : m_component(component), m_view(view) {}

    STDMETHODIMP GetClassID(CLSID* classId) override { return *classId = m_component, S_OK; }
    STDMETHODIMP GetName(ComponentNameKind, BSTR* name) override { return *name = ::SysAllocString(L"Stub"), S_OK; }
    STDMETHODIMP GetIcon(LONG, HICON* icon) override { return *icon = nullptr, E_NOTIMPL; }
    STDMETHODIMP GetDefaultViewClass(CLSID* viewClass) override { return *viewClass = m_view, S_OK; }

private:
    CLSID m_component;
    CLSID m_view;
};

}  // namespace ledgrove::test
