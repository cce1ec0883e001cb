// Counting, interfaces and IDispatch of the dispatch model's objects.
#include "automation/dispatch/dispatch_target.h"

#include "automation/com/query_interface.h"
#include "automation/com/type_library.h"
#include "automation/dispatch/dispatch_idl.h"
#include "platform/base/exceptions.h"

namespace ledgrove {

// Gives scriptable objects their COM side: reference counting, interface lookup, type information
// and late-bound calls. Name lookup and Invoke both go through the table that the virtual
// GetDispatchTable returns, so a derived class changes its members by its table alone. The same
// table names the dispatch interface that FindInterface answers for and that the type information
// describes. FindTarget goes the other way, from an IDispatch back to the implementation behind
// it.
STDMETHODIMP CDispatchTarget::QueryInterface(REFIID id, void** result) {
    return AnswerInterface(id, result, [this](const GUID& wanted) { return FindInterface(wanted); });
}

STDMETHODIMP_(ULONG) CDispatchTarget::Release() {
    const ULONG remaining = --m_refCount;
    if (remaining == 0) {
        // The destruction may pass the object around; it must not come back here.
        m_refCount = 1;
        OnFinalRelease();
    }
    // The local copy is returned because the object may already be deleted here.
    return remaining;
}

void CDispatchTarget::OnFinalRelease() {
    delete this;
}

void* CDispatchTarget::FindInterface(const GUID& id) {
    // The identity is handed out as an IDispatch pointer; FindTarget casts the void pointer back
    // through the same type, so the two casts must change together.
    if (id == IID_IUnknown || id == IID_IDispatch || id == __uuidof(IDispatchTargetIdentity))
        return static_cast<IDispatch*>(this);
    const DispatchTable& table = GetDispatchTable();
    if (table.interfaceId && id == *table.interfaceId)
        return static_cast<IDispatch*>(this);
    return nullptr;
}

CDispatchTarget* CDispatchTarget::FindTarget(IDispatch* object) {
    if (!object)
        return nullptr;
    void* found = nullptr;
    if (FAILED(object->QueryInterface(__uuidof(IDispatchTargetIdentity), &found)) || !found)
        return nullptr;
    // The caller holds the object; the identity's reference is not the caller's.
    auto* target = static_cast<CDispatchTarget*>(static_cast<IDispatch*>(found));
    target->Release();
    return target;
}

STDMETHODIMP CDispatchTarget::GetTypeInfoCount(UINT* count) {
    if (!count)
        return E_POINTER;
    *count = GetDispatchTypeInfo() ? 1 : 0;
    return S_OK;
}

STDMETHODIMP CDispatchTarget::GetTypeInfo(UINT index, LCID, ITypeInfo** info) {
    if (!info)
        return E_POINTER;
    *info = nullptr;
    // An object describes a single interface, so 0 is the one valid index.
    if (index != 0)
        return DISP_E_BADINDEX;
    ComPtr<ITypeInfo> found = GetDispatchTypeInfo();
    if (!found)
        return TYPE_E_ELEMENTNOTFOUND;
    *info = found.Detach();
    return S_OK;
}

ComPtr<ITypeInfo> CDispatchTarget::GetDispatchTypeInfo() const {
    const DispatchTable& table = GetDispatchTable();
    ComPtr<ITypeInfo> info;
    // A table without an interface leaves the pointer empty, which GetTypeInfoCount reports as 0
    // and GetTypeInfo as TYPE_E_ELEMENTNOTFOUND.
    if (table.interfaceId)
        GetEmbeddedTypeInfo(table.typeLibrary, *table.interfaceId, info.Put());
    return info;
}

STDMETHODIMP CDispatchTarget::GetIDsOfNames(REFIID reserved, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    // COM reserves this parameter as IID_NULL; an identifier that yields no value is treated as if
    // it were that.
    if (ReadInterfaceId(reserved).value_or(GUID_NULL) != GUID_NULL)
        return DISP_E_UNKNOWNINTERFACE;
    return GuardComMethod([&] { return FindDispatchIds(GetDispatchTable(), names, count, ids); });
}

STDMETHODIMP CDispatchTarget::Invoke(DISPID dispid, REFIID reserved, LCID, WORD flags, DISPPARAMS* parameters,
                                     VARIANT* result, EXCEPINFO* exception, UINT* argumentError) {
    if (ReadInterfaceId(reserved).value_or(GUID_NULL) != GUID_NULL)
        return DISP_E_UNKNOWNINTERFACE;
    // A handler may let go of the last reference that a caller held.
    const ComPtr<IDispatch> alive{this};
    return GuardComMethod([&] {
        return InvokeDispatchTable(GetDispatchTable(), *this, dispid, flags, parameters, result, exception,
                                   argumentError);
    });
}

}  // namespace ledgrove
