// The fuzzer's damage reaches the streams of every storage of a compound file.
#include "fuzz/mutator.h"

#include <gtest/gtest.h>

#include "platform/base/io/storage.h"

namespace ledgrove::fuzz {
namespace {

TEST(Mutator, DamagesStreamsInStoragesThatShareTheirNames) {
    // Two storages of one name, each with streams of the same names, as the projects of a document and of its
    // classes are kept.
    const ComPtr<IStorage> root = CreateMemoryStorage();
    for (const char* owner : {"first", "second"}) {
        const ComPtr<IStorage> outer = CreateSubStorage(*root, owner);
        const ComPtr<IStorage> inner = CreateSubStorage(*outer, "The same");
        for (const char* stream : {"One", "Two"})
            WriteStream(*inner, stream, AsBytes(std::string(64, 'x')));
        ASSERT_EQ(inner->Commit(STGC_DEFAULT), S_OK);
        ASSERT_EQ(outer->Commit(STGC_DEFAULT), S_OK);
    }
    const Bytes file = StorageToBytes(*root);
    int changed = 0;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        Mutator mutator{seed};
        const Bytes damaged = mutator.MutateFile(file);
        changed += damaged != file;
    }
    EXPECT_GT(changed, 30);
}

}  // namespace
}  // namespace ledgrove::fuzz
