// The idle members of an embedded object for the tests' own objects: each answers as an object that keeps nothing
// and offers nothing would, and a test's object overrides those that it does.
#pragma once

#include "platform/base/com/com_object.h"

namespace ledgrove::test {

/// IPersistStorage of an object that stores nothing, over `Object`, a ComObject that lists it. The class id is the
/// object's own to give.
template <class Object>
class IdleStorage : public Object {
public:
    STDMETHODIMP IsDirty() override { return S_FALSE; }
    STDMETHODIMP InitNew(IStorage*) override { return S_OK; }
    STDMETHODIMP Load(IStorage*) override { return S_OK; }
    STDMETHODIMP Save(IStorage*, BOOL) override { return S_OK; }
    STDMETHODIMP SaveCompleted(IStorage*) override { return S_OK; }
    STDMETHODIMP HandsOffStorage() override { return S_OK; }
};

/// An embedded object that keeps its client site, stores nothing and takes no part in links, data transfer or
/// advice; `Others` are the further interfaces that it answers. What it shows, its size and its verbs are the
/// object's own: DoVerb, GetExtent and GetClassID.
template <class... Others>
class IdleOleObject : public IdleStorage<ComObject<IOleObject, IPersistStorage, Others...>> {
public:
    /// What GetMiscStatus answers.
    DWORD miscStatus = 0;

    STDMETHODIMP SetClientSite(IOleClientSite* site) override {
        m_site = site;
        return S_OK;
    }
    STDMETHODIMP GetClientSite(IOleClientSite** site) override { return m_site.CopyTo(site), S_OK; }
    STDMETHODIMP GetUserClassID(CLSID* id) override { return this->GetClassID(id); }
    STDMETHODIMP SetExtent(DWORD, SIZEL*) override { return S_OK; }
    STDMETHODIMP GetMiscStatus(DWORD, DWORD* status) override { return *status = miscStatus, S_OK; }
    STDMETHODIMP SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
    STDMETHODIMP Close(DWORD) override { return S_OK; }
    STDMETHODIMP Update() override { return S_OK; }
    STDMETHODIMP IsUpToDate() override { return S_OK; }
    STDMETHODIMP SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    STDMETHODIMP InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetClipboardData(DWORD, IDataObject**) override { return E_NOTIMPL; }
    STDMETHODIMP EnumVerbs(IEnumOLEVERB**) override { return E_NOTIMPL; }
    /// The names that the class's registration gives.
    STDMETHODIMP GetUserType(DWORD, LPOLESTR*) override { return OLE_S_USEREG; }
    STDMETHODIMP Advise(IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP Unadvise(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP EnumAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }
    STDMETHODIMP SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

protected:
    ComPtr<IOleClientSite> m_site;
};

}  // namespace ledgrove::test
