// The base of every object of the dispatch model: a counted COM object whose IDispatch is served from its class's
// dispatch table.
#pragma once

#include "automation/dispatch/dispatch_table.h"
#include "platform/base/com/com_object.h"

namespace ledgrove {

class CDiagramObject;

/// Made with MakeRef (the count starts at 0) and handed out with a reference for the caller. No aggregation.
class CDispatchTarget : public IDispatch, NonCopyable {
public:
    /// The framework object behind an IDispatch of this module, of the class asked for; null for a null pointer, for
    /// an object of another module or of another class. No reference is added.
    template <class Class = CDispatchTarget>
    static Class* FromDispatch(IDispatch* object) {
        return dynamic_cast<Class*>(FindTarget(object));
    }

    /// The class's own table, chained to its base class's.
    virtual const DispatchTable& GetDispatchTable() const = 0;

    /// The diagram object that the wrapper stands for, directly or through the wrapper that owns it; null for a class
    /// that stands for none, and once the object is gone.
    virtual CDiagramObject* GetDiagramObject() const { return nullptr; }

    IDispatch* GetDispatch() { return this; }
    /// A new reference for a caller.
    ComPtr<IDispatch> Share() { return ComPtr<IDispatch>{this}; }

    STDMETHODIMP QueryInterface(REFIID id, void** result) override;
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_refCount; }
    STDMETHODIMP_(ULONG) Release() override;

    STDMETHODIMP GetTypeInfoCount(UINT* count) override;
    STDMETHODIMP GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
    STDMETHODIMP Invoke(DISPID dispid, REFIID, LCID, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                        EXCEPINFO* exception, UINT* argumentError) override;

protected:
    CDispatchTarget() = default;
    virtual ~CDispatchTarget() = default;

    /// The interface asked for, or null; a derived class answers for its own and then asks its base.
    virtual void* FindInterface(const GUID& id);
    /// The description of the class's dispatch interface, from its table; null when it has none.
    ComPtr<ITypeInfo> GetDispatchTypeInfo() const;
    /// Runs once, when the last reference goes; by default deletes the object.
    virtual void OnFinalRelease();

private:
    static CDispatchTarget* FindTarget(IDispatch* object);

    ULONG m_refCount = 0;
};

}  // namespace ledgrove
