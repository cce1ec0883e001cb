// A dispatch sink for the tests of event senders: it records the events it hears and may act on their arguments.
#pragma once

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/com/com_object.h"

namespace ledgrove::test {

/// A dispatch sink that records the DISPIDs it is called with and may act on the arguments.
class RecordingSink final : public ComObject<IDispatch> {
public:
    using Action = std::function<HRESULT(DISPID, DISPPARAMS&)>;

    RecordingSink(const IID& events, std::vector<DISPID>& heard, Action action = {})
        : m_events(events), m_heard(heard), m_action(std::move(action)) {}

    STDMETHODIMP GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID member, REFIID, LCID locale, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                        EXCEPINFO* exception, UINT* argumentError) override {
        EXPECT_EQ(locale, LOCALE_USER_DEFAULT);
        EXPECT_EQ(flags, DISPATCH_METHOD);
        EXPECT_EQ(parameters->cNamedArgs, 0u);
        EXPECT_FALSE(result || exception || argumentError);
        m_heard.push_back(member);
        return m_action ? m_action(member, *parameters) : S_OK;
    }

private:
    void* FindInterface(REFIID id) override { return id == m_events ? this : ComObject::FindInterface(id); }

    IID m_events;
    std::vector<DISPID>& m_heard;
    Action m_action;
};

}  // namespace ledgrove::test
