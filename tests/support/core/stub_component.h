// A document component for tests that stores nothing: each of its methods gives the plain answer, and a test's
// component overrides those that it watches or answers otherwise.
#pragma once

#include "ledgrove/components.h"
#include "platform/base/com/com_object.h"

namespace ledgrove::test {

/// `Others` are the further interfaces that the component answers; the class id is the test's own to give.
template <class... Others>
class StubComponent : public ComObject<IDocComponent, IPersistStorage, Others...> {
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

    STDMETHODIMP IsDirty() override { return S_FALSE; }
    STDMETHODIMP InitNew(IStorage*) override { return S_OK; }
    STDMETHODIMP Load(IStorage*) override { return S_OK; }
    STDMETHODIMP Save(IStorage*, BOOL) override { return S_OK; }
    STDMETHODIMP SaveCompleted(IStorage*) override { return S_OK; }
    STDMETHODIMP HandsOffStorage() override { return S_OK; }
};

}  // namespace ledgrove::test
