// The object that a macro project knows as "AnyShape", "AnyObject" and so on: while an event's procedures run it
// stands for the object that fired, and otherwise for nothing.
#pragma once

#include <string>

#include "core/model/events/event_ids.h"
#include "platform/base/com/com_object.h"

namespace ledgrove {

/// A scope's named item (`AnyShape`, `AnyDiagram`, ...): every call goes to the object that the running event
/// hands it, and between events to a blank object whose members fail.
class CMacroScope final : public ComObject<IDispatch> {
public:
    explicit CMacroScope(EventScope scope);

    [[nodiscard]] EventScope GetScope() const { return m_scope; }
    /// The object of the running event; null between events.
    [[nodiscard]] IDispatch* GetTarget() const { return m_target.Get(); }
    void SetTarget(ComPtr<IDispatch> target) { m_target = std::move(target); }

    STDMETHODIMP GetTypeInfoCount(UINT* count) override;
    STDMETHODIMP GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    STDMETHODIMP GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override;
    STDMETHODIMP Invoke(DISPID member, REFIID id, LCID locale, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                        EXCEPINFO* exception, UINT* argumentError) override;

private:
    IDispatch& Current();

    EventScope m_scope;
    ComPtr<IDispatch> m_target;
    ComPtr<IDispatch> m_blank;
};

/// Points a scope at an object for as long as it lives, and back at what it stood for before on every exit.
class ScopedScopeTarget {
public:
    ScopedScopeTarget(CMacroScope& scope, ComPtr<IDispatch> target);
    ~ScopedScopeTarget();
    ScopedScopeTarget(const ScopedScopeTarget&) = delete;
    ScopedScopeTarget& operator=(const ScopedScopeTarget&) = delete;

private:
    ComPtr<CMacroScope> m_scope;
    ComPtr<IDispatch> m_previous;
};

}  // namespace ledgrove
