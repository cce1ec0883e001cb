// The DLL carries the object models' type libraries, which a client loads from its file without registering them.
#include "host.h"
#include "platform/base/com/com_ptr.h"
#include "platform/base/com/variant.h"

#include <string>

namespace ledgrove {
namespace {

TEST(TypeLibraries, LoadFromTheLibrary) {
    const Exports exports;
    std::wstring path(MAX_PATH, L'\0');
    path.resize(::GetModuleFileNameW(exports.library.get(), path.data(), MAX_PATH));
    ASSERT_FALSE(path.empty());

    ComPtr<ITypeLib> model;
    ASSERT_EQ(::LoadTypeLibEx(path.c_str(), REGKIND_NONE, model.Put()), S_OK);
    OLECHAR interfaceName[] = L"IOmEventInfo";
    BOOL found = FALSE;
    ASSERT_EQ(model->IsName(interfaceName, 0, &found), S_OK);
    EXPECT_TRUE(found);
    BSTR name = nullptr;
    ASSERT_EQ(model->GetDocumentation(-1, &name, nullptr, nullptr, nullptr), S_OK);
    const UniqueBstr owned{name};
    EXPECT_EQ(BstrToAnsi(name), "LedgroveModel");
}

}  // namespace
}  // namespace ledgrove
