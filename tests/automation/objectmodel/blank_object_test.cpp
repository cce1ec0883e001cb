// The placeholder object: a new one on every call, members that answer at once and report nothing.
#include <gmock/gmock.h>

#include "automation/objectmodel/blank_object.h"
#include "platform/base/com/variant.h"

namespace ledgrove {
namespace {

// Placeholders are created and their six members called twice over, first directly and then by
// name through IDispatch, to show that both routes agree on success or failure. Failures must stay
// bare, with neither an error object nor a description.
TEST(GetOmBlankObject, MakesANewPlaceholderOnEveryCall) {
    ComPtr<IOmBlankObject> first;
    ComPtr<IOmBlankObject> second;
    ASSERT_EQ(GetOmBlankObject(first.Put()), S_OK);
    ASSERT_EQ(GetOmBlankObject(second.Put()), S_OK);
    EXPECT_NE(first.Get(), second.Get());
    ComPtr<IUnknown> link;
    EXPECT_EQ(first->QueryInterface(__uuidof(IOmLink), link.PutVoid()), E_NOINTERFACE);  // it has no owner to lose
    EXPECT_EQ(GetOmBlankObject(nullptr), E_POINTER);
}

TEST(COmBlankObject, ItsMembersAnswerAtOnceWithoutErrorInformation) {
    ComPtr<IOmBlankObject> blank;
    ASSERT_EQ(GetOmBlankObject(blank.Put()), S_OK);
    const Variant any = Variant::FromText("ignored");
    // Through the vtable and through IDispatch, as a script calls them.
    const struct {
        // The direct calls run while the table is being built, so all six have finished before the
        // loop starts.
        std::wstring name;
        HRESULT result;
        HRESULT direct;
    } cases[] = {
        {L"Reserved1", E_FAIL, blank->Reserved1(any)}, {L"Reserved2", S_OK, blank->Reserved2(any)},
        {L"Reserved3", E_FAIL, blank->Reserved3(any)}, {L"Reserved4", E_FAIL, blank->Reserved4(any)},
        {L"Reserved5", E_FAIL, blank->Reserved5()},    {L"Reserved6", E_FAIL, blank->Reserved6()},
    };
    for (const auto& [name, result, direct] : cases) {
        // GetIDsOfNames takes writable strings, hence the copy of the constant name.
        std::wstring text = name;
        SCOPED_TRACE(testing::Message() << "member " << static_cast<char>(text.back()));
        EXPECT_EQ(direct, result);
        LPOLESTR names[] = {text.data()};
        DISPID member = DISPID_UNKNOWN;
        ASSERT_EQ(blank->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &member), S_OK);
        ::SetErrorInfo(0, nullptr);
        // A plain VARIANT that is not cleared here, since the text still belongs to any.
        VARIANT argument = any;
        // Counts on Reserved1 to Reserved4, which take an argument, having ids up to 4, and the
        // other two having higher ones.
        const bool takesOne = member <= 4;
        DISPPARAMS params{takesOne ? &argument : nullptr, nullptr, takesOne ? 1u : 0u, 0};
        EXCEPINFO exception{};
        const HRESULT invoked = blank->Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr,
                                              &exception, nullptr);
        // Invoke may answer a failing member with a code of its own, so just success or failure is
        // compared.
        EXPECT_EQ(SUCCEEDED(invoked), result == S_OK);
        ComPtr<IErrorInfo> info;
        // The thread's error object was cleared right before Invoke, so one found here could only
        // come from this call.
        EXPECT_NE(::GetErrorInfo(0, info.Put()), S_OK);
        EXPECT_EQ(exception.bstrDescription, nullptr);
        ::SysFreeString(exception.bstrSource);
        ::SysFreeString(exception.bstrHelpFile);
    }
}

}  // namespace
}  // namespace ledgrove
