// The DLL carries the object models' type libraries, which a client loads from its file without registering them.
#include "host.h"
#include "platform/base/com/com_ptr.h"
#include "platform/base/com/variant.h"
#include "platform/base/text/strings.h"

#include <string>

namespace ledgrove {
namespace {

TEST(TypeLibraries, LoadFromTheLibrary) {
    const Exports exports;
    std::wstring path(MAX_PATH, L'\0');
    // The call returns the number of characters without the terminator, or 0 when it fails. The
    // resize thus cuts the buffer to the path, and a failure leaves it empty for the check below.
    path.resize(::GetModuleFileNameW(exports.library.get(), path.data(), MAX_PATH));
    ASSERT_FALSE(path.empty());

    ComPtr<ITypeLib> model;
    ASSERT_EQ(::LoadTypeLibEx(path.c_str(), REGKIND_NONE, model.Put()), S_OK);
    // IsName may write the stored spelling back into its argument, so it gets an array of its own
    // and not a literal.
    OLECHAR interfaceName[] = L"IOmEventInfo";
    BOOL found = FALSE;
    ASSERT_EQ(model->IsName(interfaceName, 0, &found), S_OK);
    EXPECT_TRUE(found);
    BSTR name = nullptr;
    // Index -1 asks for the name of the library itself, not of one of its types.
    ASSERT_EQ(model->GetDocumentation(-1, &name, nullptr, nullptr, nullptr), S_OK);
    const UniqueBstr owned{name};
    EXPECT_EQ(BstrToAnsi(name), "LedgroveModel");
}

TEST(TypeLibraries, TheDispatchModelIsTheSecondLibraryOfVersionEight) {
    const Exports exports;
    std::wstring path(MAX_PATH, L'\0');
    path.resize(::GetModuleFileNameW(exports.library.get(), path.data(), MAX_PATH));
    ComPtr<ITypeLib> dispatch;
    // A backslash and a number after the file name choose the type library resource with that
    // number.
    ASSERT_EQ(::LoadTypeLibEx((path + L"\\2").c_str(), REGKIND_NONE, dispatch.Put()), S_OK);
    TLIBATTR* attributes = nullptr;
    ASSERT_EQ(dispatch->GetLibAttr(&attributes), S_OK);
    EXPECT_EQ(attributes->wMajorVerNum, 8);
    EXPECT_EQ(attributes->wMinorVerNum, 0);
    dispatch->ReleaseTLibAttr(attributes);
    for (const auto& [name, present] : {std::pair{L"IAuto7Value", TRUE}, std::pair{L"IAutoCollection", TRUE},
                                        std::pair{L"IDispatchTargetIdentity", FALSE}}) {
        std::wstring wanted = name;
        // It starts as the opposite of what is expected, so a call that leaves it unwritten fails
        // the test.
        BOOL found = !present;
        ASSERT_EQ(dispatch->IsName(wanted.data(), 0, &found), S_OK);
        EXPECT_EQ(found, present) << ToAnsi(wanted);
    }
}

}  // namespace
}  // namespace ledgrove
