// The members of two wrappers as those of one object.
#include "automation/macros/merged_dispatch.h"

#include <algorithm>

#include "platform/base/ref.h"

namespace ledgrove {
namespace {

/// The numbers handed out start far above those of the interfaces, which the type libraries keep small.
constexpr DISPID kFirstMember = 0x10000000;

}  // namespace

CMergedDispatch::CMergedDispatch(ComPtr<IDispatch> first, ComPtr<IDispatch> second)
    : m_parts{std::move(first), std::move(second)} {}

STDMETHODIMP CMergedDispatch::GetTypeInfoCount(UINT* count) {
    return m_parts[0] ? m_parts[0]->GetTypeInfoCount(count) : E_UNEXPECTED;
}

STDMETHODIMP CMergedDispatch::GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) {
    return m_parts[0] ? m_parts[0]->GetTypeInfo(index, locale, info) : E_UNEXPECTED;
}

STDMETHODIMP CMergedDispatch::GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) {
    if (!names || !ids || count == 0)
        return E_INVALIDARG;
    HRESULT answer = DISP_E_UNKNOWNNAME;
    for (std::size_t part = 0; part < m_parts.size(); ++part) {
        if (!m_parts[part])
            continue;
        answer = m_parts[part]->GetIDsOfNames(id, names, count, locale, ids);
        if (FAILED(answer))
            continue;
        // The member's number is ours; its arguments' names keep the wrapper's numbers, which the call hands on.
        const std::pair<std::size_t, DISPID> member{part, ids[0]};
        auto found = std::ranges::find(m_members, member);
        if (found == m_members.end())
            found = m_members.insert(m_members.end(), member);
        ids[0] = kFirstMember + static_cast<DISPID>(found - m_members.begin());
        return answer;
    }
    return answer;
}

STDMETHODIMP CMergedDispatch::Invoke(DISPID member, REFIID id, LCID locale, WORD flags, DISPPARAMS* parameters,
                                     VARIANT* result, EXCEPINFO* exception, UINT* argumentError) {
    const DISPID index = member - kFirstMember;
    if (member >= kFirstMember && static_cast<std::size_t>(index) < m_members.size()) {
        const auto [part, own] = m_members[static_cast<std::size_t>(index)];
        return m_parts[part]->Invoke(own, id, locale, flags, parameters, result, exception, argumentError);
    }
    // A number that was not handed out (the default member, the enumerator) is the first wrapper's.
    return m_parts[0] ? m_parts[0]->Invoke(member, id, locale, flags, parameters, result, exception, argumentError)
                      : DISP_E_MEMBERNOTFOUND;
}

ComPtr<IDispatch> MergeWrappers(ComPtr<IDispatch> first, ComPtr<IDispatch> second) {
    if (!first || !second)
        return first ? first : second;
    const Ref<CMergedDispatch> merged = MakeRef<CMergedDispatch>(std::move(first), std::move(second));
    return ComPtr<IDispatch>{merged.Get()};
}

}  // namespace ledgrove
