// A palette wrapper's scratch storage: one temporary compound file a wrapper, and the names of the shape classes that
// it makes.
#include <gtest/gtest.h>

#include "automation/objectmodel/om_palette.h"

namespace ledgrove::test {
namespace {

COmPalette& Palette(ComPtr<IOmPalette>& wrapper) {
    EXPECT_EQ(GetOmPalette(nullptr, kOmModelVersion, wrapper.Put()), S_OK);
    return static_cast<COmPalette&>(*wrapper.Get());
}

TEST(PaletteScratch, EachWrapperNamesItsShapeClassesFromSC0AndKeepsOneWritableScratchFile) {
    ComPtr<IOmPalette> first;
    ComPtr<IOmPalette> second;
    COmPalette& one = Palette(first);
    COmPalette& other = Palette(second);
    EXPECT_EQ(one.NextShapeClassName(), "SC0");
    EXPECT_EQ(one.NextShapeClassName(), "SC1");
    EXPECT_EQ(other.NextShapeClassName(), "SC0");

    IStorage* storage = one.GetScratchStorage();
    ASSERT_NE(storage, nullptr);
    EXPECT_EQ(one.GetScratchStorage(), storage);
    EXPECT_NE(other.GetScratchStorage(), storage);
    ComPtr<IStream> stream;
    EXPECT_EQ(storage->CreateStream(L"SC0", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, stream.Put()),
              S_OK);
    STATSTG about{};
    ASSERT_EQ(storage->Stat(&about, STATFLAG_DEFAULT), S_OK);
    ASSERT_NE(about.pwcsName, nullptr);  // a file of its own, in the temporary folder
    ::CoTaskMemFree(about.pwcsName);
}

}  // namespace
}  // namespace ledgrove::test
