// The scope objects of macro projects.
#include "automation/macros/macro_scope.h"

#include "automation/objectmodel/blank_object.h"

namespace ledgrove {

CMacroScope::CMacroScope(EventScope scope) : m_scope{scope} {
    ComPtr<IOmBlankObject> blank;
    if (SUCCEEDED(GetOmBlankObject(blank.Put())))
        m_blank = QueryAs<IDispatch>(blank.Get());
}

IDispatch& CMacroScope::Current() {
    return m_target ? *m_target : *m_blank;
}

STDMETHODIMP CMacroScope::GetTypeInfoCount(UINT* count) {
    if (!m_target && !m_blank)
        return count ? (*count = 0, S_OK) : E_POINTER;
    return Current().GetTypeInfoCount(count);
}

STDMETHODIMP CMacroScope::GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) {
    if (!m_target && !m_blank)
        return E_NOTIMPL;
    return Current().GetTypeInfo(index, locale, info);
}

STDMETHODIMP CMacroScope::GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) {
    if (!m_target && !m_blank)
        return DISP_E_UNKNOWNNAME;
    return Current().GetIDsOfNames(id, names, count, locale, ids);
}

STDMETHODIMP CMacroScope::Invoke(DISPID member, REFIID id, LCID locale, WORD flags, DISPPARAMS* parameters,
                                 VARIANT* result, EXCEPINFO* exception, UINT* argumentError) {
    if (!m_target && !m_blank)
        return DISP_E_MEMBERNOTFOUND;
    // The target may be given up by the call itself.
    const ComPtr<IDispatch> target{&Current()};
    return target->Invoke(member, id, locale, flags, parameters, result, exception, argumentError);
}

ScopedScopeTarget::ScopedScopeTarget(CMacroScope& scope, ComPtr<IDispatch> target)
    : m_scope{&scope}, m_previous{scope.GetTarget()} {
    scope.SetTarget(std::move(target));
}

ScopedScopeTarget::~ScopedScopeTarget() {
    m_scope->SetTarget(std::move(m_previous));
}

}  // namespace ledgrove
