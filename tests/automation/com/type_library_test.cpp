// The model's type library is read from the module that holds the code, with nothing registered.
#include "automation/com/type_library.h"
#include "automation/objectmodel/model_idl.h"

#include <gtest/gtest.h>

namespace ledgrove {
namespace {

TEST(TypeLibrary, TheModelIsEmbeddedAndDescribesItsInterfaces) {
    ComPtr<ITypeLib> library;
    ASSERT_EQ(LoadEmbeddedTypeLibrary(TypeLibrary::Model, library.Put()), S_OK);
    TLIBATTR* attributes = nullptr;
    ASSERT_EQ(library->GetLibAttr(&attributes), S_OK);
    EXPECT_EQ(attributes->wMajorVerNum, 1);
    EXPECT_EQ(attributes->wMinorVerNum, 0);
    library->ReleaseTLibAttr(attributes);

    // A dual interface is described by its dispatch form, whose members keep the DISPIDs of the IDL.
    ComPtr<ITypeInfo> info;
    ASSERT_EQ(GetEmbeddedTypeInfo(TypeLibrary::Model, __uuidof(IOmEventInfo), info.Put()), S_OK);
    OLECHAR name[] = L"Cancel";
    LPOLESTR names[] = {name};
    MEMBERID member = 0;
    ASSERT_EQ(info->GetIDsOfNames(names, 1, &member), S_OK);
    EXPECT_EQ(member, 1);

    // The link interface carries pointers and stays out of the library.
    ComPtr<ITypeInfo> link;
    EXPECT_EQ(GetEmbeddedTypeInfo(TypeLibrary::Model, __uuidof(IOmLink), link.Put()), TYPE_E_ELEMENTNOTFOUND);
}

TEST(TypeLibrary, OneThatIsNotEmbeddedFailsEachTime) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        ComPtr<ITypeLib> library;
        EXPECT_TRUE(FAILED(LoadEmbeddedTypeLibrary(97, library.Put())));
        EXPECT_FALSE(library);
    }
    EXPECT_EQ(LoadEmbeddedTypeLibrary(TypeLibrary::Model, nullptr), E_POINTER);
}

}  // namespace
}  // namespace ledgrove
