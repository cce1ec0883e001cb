// Tests the framing and the run-length coding of records.
#include "filters/qdw/format/records.h"

#include <gtest/gtest.h>

namespace ledgrove::qdw {
namespace {

// Takes its first argument by value, so it appends to a copy and the caller's bytes stay as they
// are.
Bytes Join(Bytes first, const Bytes& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// A stored record is a length, an id and the body. The length is that of the decoded body: 7, 7,
// 7, 8 has length 4 however it is coded. From 255 on, the length is a 255 followed by a
// little-endian word, so 300 is 255, 44, 1. A run is 255, a count and a value; it pays from three
// equal bytes, and a 255 in the body always needs one. The bodies of ids 96 and 160 are stored as
// they are, those of 95 and 161 are coded.
TEST(QdwRecords, HaveTheirExactBytesAndReadBack) {
    const struct {
        std::uint8_t id;
        Bytes body, stored;
    } cases[] = {
        {6, {}, {0, 6}},
        {6, {7, 7}, {2, 6, 7, 7}},
        {6, {7, 7, 8}, {3, 6, 7, 7, 8}},
        {6, {7, 7, 7, 8}, {4, 6, 255, 3, 7, 8}},
        {6, {1, 255, 2, 3}, {4, 6, 1, 255, 1, 255, 2, 3}},
        {6, {255, 255}, {2, 6, 255, 1, 255, 255, 1, 255}},
        {6, {255, 255, 1}, {3, 6, 255, 2, 255, 1}},
        {95, Bytes(254, 9), {254, 95, 255, 254, 9}},
        {161, Bytes(300, 9), {255, 44, 1, 161, 255, 255, 9, 255, 45, 9}},
        {96, {255, 7, 7, 7}, {4, 96, 255, 7, 7, 7}},
        {160, Bytes(255, 9), Join({255, 255, 0, 160}, Bytes(255, 9))},
    };
    for (const auto& c : cases) {
        ByteWriter out;
        WriteRecord(out, RecordId{c.id}, c.body);
        EXPECT_EQ(out.GetBytes(), c.stored);
        // A file must start with a record of id 255 that holds the version, here 2.
        const Bytes file = Join({1, 255, 2}, c.stored);
        auto reader = RecordReader::Open(file);
        EXPECT_EQ(reader->ReadIf(RecordId{c.id}), c.body);
        EXPECT_TRUE(reader->AtEnd());
    }
    ByteWriter out;
    EXPECT_THROW(WriteRecord(out, RecordId::Points, Bytes(kLongestBody + 1)), TooLargeException);
}

TEST(QdwRecords, OddStreams) {
    for (const Bytes& foreign : {Bytes{}, Bytes{1, 7, 2}, Bytes{1, 255, 0}, Bytes{1, 255}, Bytes{0, 255}})
        EXPECT_FALSE(RecordReader::Open(foreign));

    // In version 1 two further bytes stand between the length word and the id, and the body is not
    // run-length coded: the 255, 1, 2 comes back unchanged.
    const Bytes firstVersion{1, 255, 1, 255, 3, 0, 9, 9, 6, 255, 1, 2};
    EXPECT_EQ(RecordReader::Open(firstVersion)->Read(), (Bytes{255, 1, 2}));
    // A run of 0 adds nothing, and a run of 200 is cut at the body's length of 2. Read(3) then
    // fills up with a zero.
    const Bytes emptyAndLongRuns{1, 255, 2, 2, 6, 255, 0, 1, 255, 200, 5};
    EXPECT_EQ(RecordReader::Open(emptyAndLongRuns)->Read(3), (Bytes{5, 5, 0}));
    const Bytes cutShort{1, 255, 2, 2, 6, 1, 255, 3};
    EXPECT_TRUE(RecordReader::Open(cutShort)->AtEnd());
    const Bytes ended{1, 255, 2, 0, 254, 0, 6};
    EXPECT_TRUE(RecordReader::Open(ended)->AtEnd());
}

TEST(QdwRecords, AnEndWithDataAfterItThatIsMoreThanPaddingEndsEarly) {
    // A damaged record that reads as an end leaves the rest of the file unread.
    const struct {
        Bytes records;
        bool endsEarly;
    } cases[] = {
        {{0, 254}, false},
        {{0, 254, 0, 0, 0}, false},
        {{0, 0}, false},
        {{2, 6, 7, 7, 0, 0}, false},
        {{2, 0, 7, 7, 0, 6, 0, 254}, true},
        {{0, 254, 0, 6}, true},
        {{2, 6, 7}, true},
        {{2, 6, 7, 7}, true},
    };
    for (const auto& c : cases) {
        const Bytes file = Join({1, 255, 2}, c.records);
        auto reader = RecordReader::Open(file);
        ASSERT_TRUE(reader);
        // The end has to be reached before asking how it was reached. Ids 0 and 254 both end the
        // records; only zeros may follow, and a file that stops without either has ended early.
        while (!reader->AtEnd())
            reader->Skip();
        EXPECT_EQ(reader->EndedEarly(), c.endsEarly) << testing::PrintToString(c.records);
    }
}

}  // namespace
}  // namespace ledgrove::qdw
