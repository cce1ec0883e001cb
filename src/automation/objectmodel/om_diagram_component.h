// A diagram stands where its document expects a component, and answers the component interface without doing a
// component's work.
#pragma once

#include "ledgrove/components.h"

namespace ledgrove {

/// A part of the diagram's wrapper: its IUnknown is the wrapper's.
template <class Derived>
class OmDiagramComponent : public IDocComponent {
public:
    STDMETHODIMP QueryInterface(REFIID id, void** result) override { return Outer().QueryInterface(id, result); }
    STDMETHODIMP_(ULONG) AddRef() override { return Outer().AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return Outer().Release(); }

    /// A diagram has no object of a component's class.
    STDMETHODIMP GetDefinition(IUnknown** definition) override {
        if (definition)
            *definition = nullptr;
        return E_FAIL;
    }
    STDMETHODIMP SetDocument(IDispatch*) override { return S_OK; }
    STDMETHODIMP SetName(LPCOLESTR) override { return S_OK; }
    STDMETHODIMP Reserved() override { return S_OK; }
    STDMETHODIMP Close() override { return S_OK; }
    STDMETHODIMP OnDocumentLoaded() override { return S_OK; }
    /// A diagram is copied and stored with its document, never as a component.
    STDMETHODIMP CanCopy() override { return E_FAIL; }
    STDMETHODIMP CopyTo(IStorage*) override { return E_FAIL; }
    STDMETHODIMP InitFromCopy(IStorage*, IStorage*) override { return E_FAIL; }

    void* FindOwnInterface(const GUID& id) {
        return id == __uuidof(IDocComponent) ? static_cast<IDocComponent*>(this) : nullptr;
    }

protected:
    OmDiagramComponent() = default;
    ~OmDiagramComponent() = default;

private:
    auto& Outer() { return *static_cast<typename Derived::Interface*>(static_cast<Derived*>(this)); }
};

}  // namespace ledgrove
