// Stored forms, record framing and the checks on what is read.
#include <gmock/gmock.h>

#include "platform/base/io/record_archive.h"
#include "platform/base/io/small_record.h"
#include "support/stored_bytes.h"

namespace ledgrove {
namespace {

using testing::ElementsAre;

// Later and Foreign lie on either side of 0x200, the limit below which a test lets an unknown id
// be skipped.
enum class Record : std::uint32_t { Outer = 0x100, Number = 0x101, Later = 0x102, End = 0x1FF, Foreign = 0x900 };

using test::StoreBytes;

// The archive is built on the file, and members are built in the order they are declared, so the
// file has to stay first.
struct Loading {
    explicit Loading(Bytes bytes) : file(std::move(bytes)) {}
    CMemFile file;
    CArchiveEx ar{file, ArchiveMode::Load};
};

TEST(Archive, StringLengthsGrowAtTheirLimits) {
    // One byte holds lengths up to 254. The byte 0xFF announces two bytes, low byte first, so 255
    // becomes FF, FF 00. Two bytes reach 0xFFFD; from 0xFFFE on, FF FF in their place announces
    // four more bytes, FE FF 00 00.
    const std::pair<std::size_t, Bytes> cases[] = {
        {0, {0}},
        {254, {254}},
        {255, {0xFF, 0xFF, 0}},
        {0xFFFD, {0xFF, 0xFD, 0xFF}},
        {0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0, 0}},
    };
    for (const auto& [length, prefix] : cases) {
        const std::string text(length, 'x');
        const Bytes stored = StoreBytes([&](CArchive& ar) { ar.WriteString(text); });
        // What is left after cutting the text off the end is the length prefix alone.
        EXPECT_EQ(Bytes(stored.begin(), stored.end() - length), prefix) << length;
        EXPECT_EQ(ByteReader{stored}.ReadString(), text);
    }
}

TEST(Archive, KeepsOneAttachmentForEachOwnerAndType) {
    Loading loading{Bytes{}};
    const int owners[2]{};
    loading.ar.GetAttachment<Record>(&owners[0]) = Record::Later;
    loading.ar.GetAttachment<std::string>(&owners[0]) = "text";
    loading.ar.GetAttachment<int>(&owners[0]) = 7;
    // Find returns null where nothing is attached, while Get, used above, makes the attachment
    // when there is none yet.
    EXPECT_EQ(loading.ar.FindAttachment<int>(&owners[1]), nullptr);

    loading.ar.DeleteAttachment<int>(&owners[0]);
    EXPECT_EQ(loading.ar.FindAttachment<int>(&owners[0]), nullptr);
    EXPECT_EQ(loading.ar.GetAttachment<Record>(&owners[0]), Record::Later);
    EXPECT_EQ(loading.ar.GetAttachment<std::string>(&owners[0]), "text");
}

TEST(Archive, CountsAndLengthsAreCheckedBeforeAnythingIsAllocated) {
    const Bytes huge{0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3};
    const Bytes negative{0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3};
    EXPECT_THROW(ByteReader{huge}.ReadArray<std::int32_t>(), CArchiveException);
    EXPECT_THROW(ByteReader{negative}.ReadArray<std::uint8_t>(), CArchiveException);
    // Read as a string, the first byte FF announces two bytes, FF FF announce four, and FF 01 02
    // 03 give a length of some 50 million with nothing left to read.
    EXPECT_THROW(ByteReader{negative}.ReadString(), CArchiveException);
    // None of the seven bytes is zero, so the string never ends inside the data.
    EXPECT_THROW(ByteReader{huge}.ReadTerminatedString(), CArchiveException);
    EXPECT_THROW(ByteReader{huge}.SeekTo(8), CArchiveException);
}

TEST(RecordArchive, WritesIdThenLengthAndNests) {
    const Bytes stored = StoreBytes([](CArchiveEx& ar) {
        ar.WriteRecord(Record::Outer, [&] {
            ar.Write<std::uint8_t>(7);
            ar.WriteValueRecord<std::int16_t>(Record::Number, -2);
        });
    });
    // Numbers are stored with the low byte first. Outer's length 11 is the byte 7, the 8 bytes of
    // the inner header and its 2 bytes of value; a length does not count its own header. FE FF is
    // -2.
    EXPECT_THAT(stored, ElementsAre(0, 1, 0, 0, 11, 0, 0, 0, 7, 1, 1, 0, 0, 2, 0, 0, 0, 0xFE, 0xFF));
}

TEST(RecordArchive, SkipsWhatIsUnreadOrUnknownAndStopsAtABadRecord) {
    Loading in{StoreBytes([](CArchiveEx& ar) {
        ar.WriteStringRecord(Record::Later, "of a later version");
        ar.WriteValueRecord<std::int64_t>(Record::Number, 42);
        ar.WriteRecord(Record::Foreign);
        ar.WriteRecord(Record::End);
    })};
    int number = 0;
    // The assigned number doubles as the answer, so a Number of 42 counts as read. It takes 2 of
    // the record's 8 bytes, and the reader has to pass over the other 6.
    const auto read = [&](Record id) { return id == Record::Number && (number = in.ar.Read<std::int16_t>()); };
    // Later is refused by the first function but allowed by the second, so it is counted as
    // unknown and passed over. Foreign, 0x900, is refused by both, which counts as bad and ends
    // the reading with false.
    EXPECT_FALSE(in.ar.ReadRecords(Record::End, read, [](std::uint32_t id) { return id < 0x200; }));
    EXPECT_EQ(number, 42);
    EXPECT_EQ(in.ar.GetUnknownRecordCount(), 1);
    EXPECT_EQ(in.ar.GetBadRecordCount(), 1);
    // The bad record was left behind, so the next record to open is End.
    EXPECT_EQ(in.ar.BeginRec<Record>(), Record::End);
}

TEST(RecordArchive, ReadsStayInsideTheOpenRecord) {
    Loading in{StoreBytes([](CArchiveEx& ar) {
        ar.WriteValueRecord<std::int16_t>(Record::Number, 1);
        ar.WriteRecord(Record::End);
    })};
    in.ar.BeginRec();
    // The record has 2 bytes and the file goes on with the header of End, so a check against the
    // file's end alone would let these 4 bytes through.
    EXPECT_THROW(in.ar.Read<std::int32_t>(), CArchiveException);
    EXPECT_THROW(CArchiveEx(in.ar, 8).Read<std::int32_t>(), CArchiveException);
    // The header promises 9 bytes and one follows, so the record is refused when it is opened,
    // before anything in it is read.
    EXPECT_THROW(Loading(Bytes{1, 0, 0, 0, 9, 0, 0, 0, 1}).ar.BeginRec(), CArchiveException);
}

TEST(RecordArchive, NestingIsBounded) {
    constexpr int kDepth = 100;
    ByteWriter bytes;
    // The outermost header is written first with level 99 and the innermost with level 0. Each
    // length covers just the headers inside it, so every record is well formed and only the depth
    // can be refused. The hundred levels must stay more than kMaxNesting.
    for (int level = kDepth; level-- > 0;) {
        bytes.Write<Record>(Record::Outer);
        bytes.Write<std::uint32_t>(level * CArchiveEx::kRecordHeaderSize);
    }
    Loading in{bytes.TakeBytes()};
    for (std::size_t level = 0; level < CArchiveEx::kMaxNesting; ++level)
        in.ar.BeginRec();
    EXPECT_THROW(in.ar.BeginRec(), CArchiveException);
}

TEST(RecordArchive, SharesItsPositionWithTheFileAndPeeksPastTheEnd) {
    Loading in{StoreBytes([](CArchiveEx& ar) {
        ar.WriteRecord(Record::Outer, [&] {
            ar.GetFile().Write(Bytes{1, 2});
            ar.Write<std::uint8_t>(3);
        });
    })};
    in.ar.BeginRec();
    // Two bytes went straight to the file and one through the archive, and the record's length
    // covers all three.
    EXPECT_EQ(in.ar.RecLen(), 3u);
    in.file.Seek(1, SeekOrigin::Current);
    // Moving the file by one moved the archive too. The view fills what lies past the end with
    // zeros and does not move the position, so the read after it still gets 2.
    EXPECT_THAT(in.ar.View(4), ElementsAre(2, 3, 0, 0));
    EXPECT_EQ(in.ar.Read<std::uint8_t>(), 2);
}

TEST(RecordArchive, ReadsFromMemoryAsFromAnyOtherFile) {
    const Bytes stored = StoreBytes([](CArchiveEx& ar) {
        ar.WriteRecord(Record::Outer, [&] {
            ar.Write<std::int16_t>(-2);
            ar.WriteString("text");
        });
        ar.WriteValueRecord<std::int32_t>(Record::Number, 7);
    });
    const GlobalBlock block = GlobalBlock::FromBytes(stored);
    CMemFile memory{stored};
    CMemFile borrowing{CMemFile::Borrow{}, stored};
    CStreamFile stream{block};
    for (CFile* file : std::initializer_list<CFile*>{&memory, &borrowing, &stream}) {
        CArchiveEx ar{*file, ArchiveMode::Load};
        EXPECT_EQ(ar.BeginRec<Record>(), Record::Outer);
        EXPECT_EQ(ar.Read<std::int16_t>(), -2);
        // Outer holds 7 bytes: 2 for the number, then a length byte and 4 letters.
        EXPECT_EQ(ar.BytesLeft(), 5u);
        EXPECT_EQ(ar.ReadString(), "text");
        EXPECT_THROW(ar.Read<std::uint8_t>(), CArchiveException);
        ar.EndRec();
        EXPECT_EQ(ar.BeginRec<Record>(), Record::Number);
        // Skipping one byte leaves 3 of the record's 4, too few for the read. The refused read
        // must not move the position, which stays 3 before the end.
        ar.Skip(1);
        EXPECT_THROW(ar.Read<std::int32_t>(), CArchiveException);
        EXPECT_EQ(file->GetPosition(), stored.size() - 3);
    }
}

TEST(RecordArchive, ProgressIsReportedAtTheFirstRecordThenOnceForEachIntervalOfItsClock) {
    Loading in{StoreBytes([](CArchiveEx& ar) {
        for (int i = 0; i < 8; ++i)
            ar.WriteValueRecord<std::uint8_t>(Record::Number, static_cast<std::uint8_t>(i));
        ar.WriteRecord(Record::End);
    })};
    // The start lies 16 below the wrap: the first step gives 0xFFFFFFFF and the second 14, so the
    // time passed has to come from an unsigned difference.
    std::uint32_t now = 0xFFFFFFF0;
    std::vector<std::size_t> reported;
    in.ar.SetProgressCallback([&](std::size_t position) { reported.push_back(position); },
                              {.clock = [&] { return now; }, .interval = 40});
    // The clock steps 15 ms a record and wraps round on the way.
    constexpr std::size_t kRecord = CArchiveEx::kRecordHeaderSize + 1;
    in.ar.ReadRecords(Record::End, [&](Record) { return now += 15, true; });
    // Two records after a report 30 ms have passed, less than the interval of 40, and three make
    // 45. So the reports come at the first, fourth and seventh record.
    EXPECT_THAT(reported, ElementsAre(kRecord, 4 * kRecord, 7 * kRecord));

    // Without a clock each record is reported.
    reported.clear();
    in.ar.SetProgressCallback([&](std::size_t position) { reported.push_back(position); });
    in.file.SeekToBegin();
    in.ar.ReadRecords(Record::End, [](Record) { return true; });
    // Eight numbers and the End record make nine.
    EXPECT_EQ(reported.size(), 9u);
}

TEST(RecordArchive, ANestedArchiveLeavesItsCleanupsToTheOuterOne) {
    Loading in{{}};
    std::vector<int> order;
    in.ar.AddPostReadCleanup([&] { order.push_back(1); });
    // This archive is gone at the end of the statement, yet its cleanup has to wait for the outer
    // one's call and run after the cleanup added earlier.
    CArchiveEx{in.ar, 8}.AddPostReadCleanup([&] { order.push_back(2); });
    in.ar.DoPostReadCleanup();
    // The second call finds nothing to do, so each cleanup runs once.
    in.ar.DoPostReadCleanup();
    EXPECT_THAT(order, ElementsAre(1, 2));
}

TEST(SmallRecord, RefusesWrongOversizedAndShortRecords) {
    const auto read = [](Bytes bytes, std::uint8_t type, std::size_t length, std::size_t capacity) {
        CMemFile file{std::move(bytes)};
        return ReadSmallRecord(file, type, length, capacity);
    };
    // A record is its type, a length with the low byte first, and its data. The length takes two
    // bytes for 'A' and four for 'H'.
    EXPECT_EQ(read({'A', 2, 0, 8, 9}, 'A', 2, 2), (Bytes{8, 9}));
    EXPECT_EQ(read({'H', 1, 0, 0, 0, 8}, 'H', kAnyLength, 4), Bytes{8});
    // The refusals are, in turn, another type, a length other than the one asked for, 2 bytes
    // where there is room for 1, and a record that ends a byte too soon.
    EXPECT_FALSE(read({'A', 2, 0, 8, 9}, 'B', 2, 2));
    EXPECT_FALSE(read({'A', 2, 0, 8, 9}, 'A', 3, 9));
    EXPECT_FALSE(read({'A', 2, 0, 8, 9}, 'A', kAnyLength, 1));
    EXPECT_FALSE(read({'A', 2, 0, 8}, 'A', 2, 2));
}

TEST(SmallRecord, APointListEndsAtItsMarkAtDamageOrAtAHundred) {
    const auto count = [](int points, const Bytes& tail) {
        CMemFile file;
        for (int i = 0; i < points; ++i)
            WriteSmallRecord(file, ')', Bytes{1, 0, 2, 0, 0});
        file.Write(tail);
        file.SeekToBegin();
        return ReadPointArray(file).size();
    };
    // A point whose four coordinate bytes are all FF is the mark. The valid point after it is not
    // read, so the count stays 2.
    EXPECT_EQ(count(2, {')', 5, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, ')', 5, 0, 1, 0, 1, 0, 0}), 2u);
    EXPECT_EQ(count(2, {')', 5, 0, 1}), 2u);
    EXPECT_EQ(count(150, {}), 100u);
}

TEST(SmallRecord, ABitmapFileNeedsItsSignatureAndItsLength) {
    const auto read = [](std::string_view bytes, std::size_t size) {
        CMemFile file{AsBytes(bytes)};
        return ReadDIBFile(file, size);
    };
    // The signature and the digits make up the 14 bytes of a bitmap file's header, and the result
    // is what follows them. Size 17 asks for a byte more than there is.
    EXPECT_EQ(read("BM345678901234ab", 16), (Bytes{'a', 'b'}));
    EXPECT_FALSE(read("MB345678901234ab", 16));
    EXPECT_FALSE(read("BM345678901234ab", 17));
}

}  // namespace
}  // namespace ledgrove
