// One object for two wrappers of the same diagram object, as a kind's scope ("AnyShape") shows it to macro code: the
// members of every object and those of its kind.
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "platform/base/com/com_object.h"
#include "platform/base/com/com_ptr.h"

namespace ledgrove {

/// A name is looked up in the first wrapper, then in the second, and a call goes to the wrapper that knew the name.
/// The two interfaces number their members apart, so the object hands out numbers of its own for them.
class CMergedDispatch final : public ComObject<IDispatch> {
public:
    CMergedDispatch(ComPtr<IDispatch> first, ComPtr<IDispatch> second);

    STDMETHODIMP GetTypeInfoCount(UINT* count) override;
    STDMETHODIMP GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    STDMETHODIMP GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override;
    STDMETHODIMP Invoke(DISPID member, REFIID id, LCID locale, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                        EXCEPINFO* exception, UINT* argumentError) override;

private:
    std::array<ComPtr<IDispatch>, 2> m_parts;
    /// The wrapper and its number of each member handed out, at the place of the number handed out.
    std::vector<std::pair<std::size_t, DISPID>> m_members;
};

/// The first wrapper when there is no second, else both as one object.
ComPtr<IDispatch> MergeWrappers(ComPtr<IDispatch> first, ComPtr<IDispatch> second);

}  // namespace ledgrove
