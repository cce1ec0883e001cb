// The fuzzer's damage reaches the streams of every storage of a compound file.
#include "fuzz/mutator.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "platform/base/exceptions.h"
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

TEST(Mutator, ACutOfAStreamThatTheSystemKeepsIsNoCutOfTheFile) {
    // OLE's own streams of an embedded object: a reader of the document cannot tell that they were cut short.
    for (const auto& [name, counts] : {std::pair{"\x01"
                                                 "CompObj",
                                                 false},
                                       std::pair{"Contents", true}}) {
        const ComPtr<IStorage> root = CreateMemoryStorage();
        const ComPtr<IStorage> object = CreateSubStorage(*root, "Embedding 1");
        WriteStream(*object, name, AsBytes(std::string(64, 'x')));
        ASSERT_EQ(object->Commit(STGC_DEFAULT), S_OK);
        const Bytes file = StorageToBytes(*root);
        int shortened = 0;
        int toldCut = 0;
        for (std::uint64_t seed = 1; seed <= 300; ++seed) {
            Mutator mutator{seed};
            const Bytes damaged = mutator.MutateFile(file);
            try {
                const ComPtr<IStorage> read = OpenMemoryStorage(damaged);
                const ComPtr<IStorage> inner = OpenSubStorage(*read, "Embedding 1");
                const std::optional<Bytes> stream = inner ? ReadStream(*inner, name) : std::nullopt;
                if (stream && stream->size() < 64) {
                    ++shortened;
                    toldCut += mutator.CutShort();
                }
            } catch (const CException&) {
                // The damage was done to the compound file itself.
            }
        }
        ASSERT_GT(shortened, 0) << name;
        EXPECT_EQ(toldCut, counts ? shortened : 0) << name;
    }
}

}  // namespace
}  // namespace ledgrove::fuzz
