// Files on disk, their replacement, and compound files.
#include <gmock/gmock.h>

#include <array>

#include "platform/base/exceptions.h"
#include "platform/base/io/atomic_file.h"
#include "platform/base/io/compound_check.h"
#include "platform/base/io/file.h"
#include "platform/base/io/file_checks.h"
#include "platform/base/io/memory_lock_bytes.h"
#include "platform/base/io/storage.h"
#include "support/failing_writes.h"
#include "support/sandbox.h"

namespace ledgrove {
namespace {

using test::ListFolder;
using test::TempPath;
using testing::ElementsAre;

TEST(Files, EveryKindSeeksReadsAndWritesAlike) {
    const GlobalBlock block = GlobalBlock::Allocate(0);
    CMemFile memory;
    CDiskFile disk{TempPath("a"), CDiskFile::Access::Create};
    CStreamFile global{block};
    CGlobalFile direct;
    for (CFile* file : std::initializer_list<CFile*>{&memory, &disk, &global, &direct}) {
        file->Write(Bytes{1, 2, 3});
        // Two back from the end is position 1, so the next write replaces 2 and 3 and adds a byte.
        // The file is then 4 long with the position at its end, and a step of 5 back would go
        // before the start, which must be refused.
        file->Seek(-2, SeekOrigin::End);
        file->Write(Bytes{7, 8, 9});
        EXPECT_THROW(file->Seek(-5, SeekOrigin::Current), CFileException);
        file->SeekToBegin();
        EXPECT_THAT(file->ReadToEnd(), ElementsAre(1, 7, 8, 9));
    }
}

TEST(Files, AFileInMemoryThatBorrowsItsBytesCopiesThemAtItsFirstWriteAndLeavesTheOwnersAlone) {
    const Bytes owner{1, 2, 3, 4};
    CMemFile file{CMemFile::Borrow{}, owner};
    EXPECT_EQ(file.GetContents().data(), owner.data()) << "no copy for reading";
    // GetBytes hands out the file's own bytes, and a borrowing file has none until it is written
    // to.
    EXPECT_THROW(static_cast<void>(file.GetBytes()), CException);
    file.Seek(1, SeekOrigin::Begin);
    std::array<std::uint8_t, 2> read{};
    EXPECT_EQ(file.Read(read), 2u);
    EXPECT_THAT(read, ElementsAre(2, 3));
    // Reading 2 bytes from position 1 left the position at 3, so 9 replaces the 4 and 8 is added
    // behind it.
    file.Write(Bytes{9, 8});
    EXPECT_THAT(file.GetBytes(), ElementsAre(1, 2, 3, 9, 8));
    EXPECT_THAT(owner, ElementsAre(1, 2, 3, 4));

    CMemFile taken{CMemFile::Borrow{}, owner};
    // Taking from a file that still borrows gives a copy: the file ends up empty and the owner
    // keeps its bytes.
    EXPECT_THAT(taken.TakeBytes(), ElementsAre(1, 2, 3, 4));
    EXPECT_EQ(taken.GetLength(), 0u);
}

TEST(Files, AFileInGlobalMemoryOutgrowsItsRoomFillsGapsAndLeavesItsStreamExactlyWhatWasWritten) {
    CGlobalFile file{4};
    file.Write(Bytes{1, 2, 3});
    // The position is set 2 past the end, so bytes 3 and 4 must read as zeros once byte 5 is
    // written. That makes 6 bytes, the long write makes 1006, and the single byte put at position
    // 1 adds none.
    file.SeekTo(5);
    file.Write(Bytes{6});
    const Bytes longer(1000, 7);
    file.Write(longer);
    file.SeekTo(1);
    file.Write(Bytes{9});
    EXPECT_EQ(file.GetLength(), 1006u);

    const ComPtr<IStream> stream = file.TakeStream();
    const LockedGlobal written{GetStreamGlobal(*stream)};
    Bytes expected{1, 9, 3, 0, 0, 6};
    expected.insert(expected.end(), longer.begin(), longer.end());
    // The memory block itself is compared, so its size has to match as well and no spare room may
    // remain at its end.
    EXPECT_EQ(ToBytes(written.GetBytes()), expected);
    CStreamFile read{stream};
    EXPECT_EQ(read.ReadToEnd(), expected) << "the stream has the length of what was written";
    EXPECT_EQ(file.GetLength(), 0u);
    // The file can be used again after its stream was taken, but it has to start new memory, or
    // this write would change the first stream.
    file.Write(Bytes{5});
    EXPECT_THAT(ToBytes(LockedGlobal{GetStreamGlobal(*file.TakeStream())}.GetBytes()), ElementsAre(5));
    EXPECT_EQ(ToBytes(written.GetBytes()), expected) << "a second stream of its own";
}

TEST(Files, AMissingFileTellsItsCause) {
    EXPECT_THAT([] { ReadWholeFile(TempPath("none")); },
                testing::Throws<CFileException>(
                    testing::Property(&CFileException::GetCause, CFileException::Cause::FileNotFound)));
}

TEST(AtomicFile, LeavesTheOldFileOrTheNewOneAndNothingElse) {
    const std::string path = TempPath("a.gro");
    WriteFileAtomically(path, Bytes{1});
    {
        // Nothing puts this one in place, so its temporary file has to go when the scope ends, and
        // the old contents stay.
        const AtomicFile abandoned{path};
        CDiskFile{abandoned.GetTemporaryPath(), CDiskFile::Access::Create}.Write(Bytes{2});
    }
    {
        // A reader that holds the file open keeps it from being replaced. The caller gets an
        // exception, and the list of the folder below shows that the new file was cleared away
        // too.
        const CDiskFile inUse{path, CDiskFile::Access::Read};
        EXPECT_THROW(WriteFileAtomically(path, Bytes{3}), CFileException);
    }
    EXPECT_THAT(ReadWholeFile(path), ElementsAre(1));
    WriteFileAtomically(path, Bytes{4});
    EXPECT_THAT(ReadWholeFile(path), ElementsAre(4));
    EXPECT_THAT(ListFolder(), ElementsAre("a.gro"));
    EXPECT_THROW(WriteFileAtomically(TempPath("none\\a.gro"), {}), CFileException);
}

/// Four blocks long, so that it has points between blocks as well.
const Bytes kNewContents(50'000, 2);
// Old and new differ in length and in every byte, so a file that is part one and part other equals
// neither.
const Bytes kOldContents(30'000, 1);
// The sum follows the steps of the replacement and the blocks of kNewContents, so it has to change
// with either. The test below compares it with the points it counted.
constexpr int kReplacementPoints = 1 + 4 + 1 + 1;  // make the file, write each block, flush, put it in place

TEST(AtomicFile, AWriteThatFailsAtAnyPointLeavesTheOldFileWholeAndNothingElse) {
    const std::string path = TempPath("a.gro");
    const int points = test::FailEachPointInTurn([&](const test::FailingWrites& failing) {
        // The old file is made anew in each round, since the round in which nothing fails leaves
        // the new contents.
        CDiskFile{path, CDiskFile::Access::Create}.Write(kOldContents);
        bool refused = false;
        try {
            WriteFileAtomically(path, kNewContents);
        } catch (const CFileException&) {
            refused = true;
        }
        // A failed step must reach the caller as an exception, and a round without a failure must
        // not raise one.
        EXPECT_EQ(refused, failing.HasFailed());
        EXPECT_EQ(ReadWholeFile(path), failing.HasFailed() ? kOldContents : kNewContents);
        EXPECT_THAT(ListFolder(), ElementsAre("a.gro"));
    });
    EXPECT_EQ(points, kReplacementPoints);
}

// This runs in a child process, which finds it by its name, so the name must be the same as in
// RunUntilKilled below.
const test::ChildProcedure kWritingAFile{"WritingAFile", [] { WriteFileAtomically(test::DieAtPoint(), kNewContents); }};

TEST(AtomicFile, AProcessKilledAtAnyPointLeavesTheOldFileWhole) {
    const std::string path = TempPath("a.gro");
    // The points count from 0, and at the last of them the new file is not yet in place. The
    // folder is not checked for leftovers here, because a killed process cannot clear its
    // temporary file away.
    for (int point = 0; point < kReplacementPoints; ++point) {
        CDiskFile{path, CDiskFile::Access::Create}.Write(kOldContents);
        test::RunUntilKilled("WritingAFile", path, point);
        EXPECT_EQ(ReadWholeFile(path), kOldContents) << point;
    }
}

TEST(FileChecks, LeaveNothingBehind) {
    EXPECT_TRUE(CanFindOrCreateFile(TempPath("new")));
    EXPECT_FALSE(CanFindOrCreateFile(TempPath("none\\new")));
    EXPECT_THAT(MakeTempFileName(TempPath("a.gro")), testing::StartsWith(test::TempFolder()));
    EXPECT_THAT(ListFolder(), ElementsAre());
    EXPECT_TRUE(IsExistingFolder(test::TempFolder()));
    EXPECT_TRUE(IsExistingFolder("C:\\"));
    // A drive letter without a backslash means the current folder of that drive, not its root, and
    // does not count as a folder.
    EXPECT_FALSE(IsExistingFolder("C:"));
}

TEST(Storage, ATreeSurvivesItsBytes) {
    const ComPtr<IStorage> storage = CreateMemoryStorage();
    // Compound files keep streams under 4096 bytes in a shared small stream. With 5000 bytes here
    // and 2 in the inner storage, both ways of storing are covered.
    WriteStream(*storage, "Top", Bytes(5000, 1));
    WriteStream(*CreateSubStorage(*storage, "Inner"), "Deep", Bytes{2, 3});

    const ComPtr<IStorage> copy = OpenMemoryStorage(StorageToBytes(*storage));
    EXPECT_EQ(ReadStream(*OpenSubStorage(*copy, "Inner"), "Deep"), (Bytes{2, 3}));
    EXPECT_FALSE(ReadStream(*copy, "Missing"));
    // The contents are 5000 and 2 bytes, in one inner storage and two streams.
    EXPECT_THAT(*GetStorageContentSize(*copy), testing::FieldsAre(5002u, 1u, 2u));
    EXPECT_THROW(OpenMemoryStorage(Bytes(600, 9)), COleException);
}

TEST(Storage, MemoryGrowsWithZerosAndWhatItSharedStaysAsItWas) {
    const auto bytes = MakeRef<MemoryLockBytes>();
    ULONG count = 0;
    const Bytes written{1, 2};
    // Writing 2 bytes at offset 3 of nothing leaves three zeros before them: 0 0 0 1 2.
    EXPECT_EQ(bytes->WriteAt({.QuadPart = 3}, written.data(), 2, &count), S_OK);
    const SharedBytes before = bytes->Share();
    // The bytes were just shared, so this write has to go to a copy and leave the shared block
    // alone.
    EXPECT_EQ(bytes->WriteAt({.QuadPart = 0}, written.data(), 1, &count), S_OK);
    EXPECT_EQ(bytes->SetSize({.QuadPart = 4}), S_OK);
    // Cutting to 4 dropped the 2 at the end. Growing again must give zeros there and not bring the
    // old byte back.
    EXPECT_EQ(bytes->SetSize({.QuadPart = 6}), S_OK);
    EXPECT_THAT(*before, ElementsAre(0, 0, 0, 1, 2));
    EXPECT_THAT(*bytes->Share(), ElementsAre(1, 0, 0, 1, 0, 0));

    Bytes read(8, 9);
    // The size is 6, so from offset 5 there is one byte to read, and a short read succeeds. A read
    // that starts past the end, as the next one does, fails.
    EXPECT_EQ(bytes->ReadAt({.QuadPart = 5}, read.data(), 8, &count), S_OK);
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(bytes->ReadAt({.QuadPart = 7}, read.data(), 1, &count), E_FAIL);
    // Two bytes from the highest 32-bit offset would end beyond what 32 bits can count, so the
    // write is refused before any memory is asked for.
    EXPECT_EQ(bytes->WriteAt({.QuadPart = UINT32_MAX}, written.data(), 2, &count), STG_E_MEDIUMFULL);
}

TEST(Storage, AStorageOverSharedBytesCopiesThemWhenItFirstChangesThem) {
    const ComPtr<IStorage> original = CreateMemoryStorage();
    WriteStream(*original, "Kept", Bytes{1, 2});
    const auto image = std::make_shared<const Bytes>(StorageToBytes(*original));
    const Bytes before = *image;

    const ComPtr<IStorage> storage = OpenMemoryStorage(image);
    // The added 5000 bytes need room that the image does not have, and its header and directory
    // change as well, so the storage has to move to its own copy.
    WriteStream(*storage, "Added", Bytes(5000, 3));
    ThrowIfFailed(storage->Commit(STGC_DEFAULT));
    EXPECT_EQ(*image, before);
    EXPECT_EQ(ReadStream(*storage, "Added"), Bytes(5000, 3));
    EXPECT_FALSE(ReadStream(*OpenMemoryStorage(image), "Added"));
}

TEST(Storage, ACompoundFileWhoseHeaderCountsMoreTableExtensionsThanItHoldsIsRefused) {
    const ComPtr<IStorage> storage = CreateMemoryStorage();
    WriteStream(*storage, "Contents", Bytes(100, 7));
    const Bytes sound = StorageToBytes(*storage);
    EXPECT_NO_THROW(CheckCompoundImage(sound));
    // The system reads as many extension sectors as the header counts, and makes room for all of them first.
    constexpr std::size_t kExtensionStartAt = 68;
    constexpr std::size_t kExtensionCountAt = 72;
    // Each case starts from a copy of the file that has just passed the check, so only the two
    // header fields can be the cause of the refusal.
    const auto damage = [&](std::uint32_t start, std::uint32_t count) {
        Bytes damaged = sound;
        std::memcpy(&damaged[kExtensionStartAt], &start, sizeof start);
        std::memcpy(&damaged[kExtensionCountAt], &count, sizeof count);
        return damaged;
    };
    // This value ends a chain of sectors, so a header that has it as the start and still counts
    // extensions contradicts itself.
    constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
    for (const auto& [what, damaged] : {std::pair{"four hundred million extensions", damage(kEndOfChain, 0x19000000)},
                                        std::pair{"one extension and none to start from", damage(kEndOfChain, 1)},
                                        std::pair{"two extensions, the second outside the file", damage(0, 2)}}) {
        EXPECT_THROW(CheckCompoundImage(damaged), CArchiveException) << what;
    }
}

TEST(Storage, CompactionRewritesOnlyAWastefulFileThatNobodyUses) {
    const std::string path = TempPath("a.gro");
    {
        const ComPtr<IStorage> storage = CreateStorageFile(path);
        WriteStream(*storage, "Waste", Bytes(100'000));
        WriteStream(*storage, "Kept", Bytes(100'000, 7));
        // Removing the element frees its space inside the file without making the file shorter, so
        // about half of it is now waste.
        RemoveElement(*storage, "Waste");
    }
    const std::uint64_t before = GetFileSizeByName(path);
    // Waste of about half is below the limit of 60 percent, so nothing is done. The next call has
    // a limit the waste exceeds, but the file is in use, and that must leave it alone without an
    // exception.
    CompactCompoundFile(path, 60);
    {
        const CDiskFile inUse{path, CDiskFile::Access::Read};
        CompactCompoundFile(path, 15);
    }
    EXPECT_EQ(GetFileSizeByName(path), before);

    CompactCompoundFile(path, 15);
    // Dropping about half of the file brings it under six tenths of its old size, while the kept
    // stream must come through unchanged.
    EXPECT_LT(GetFileSizeByName(path), before * 6 / 10);
    EXPECT_EQ(ReadStream(*OpenStorageFile(path, kStorageRead), "Kept"), Bytes(100'000, 7));
    EXPECT_THAT(ListFolder(), ElementsAre("a.gro"));
}

}  // namespace
}  // namespace ledgrove
