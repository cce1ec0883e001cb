// Damaged copies of the sample documents: each that opens at all tells the person that it is damaged.
#include <gmock/gmock.h>

#include "core/document/grov_doc.h"
#include "core/ports/port.h"
#include "core/ports/user_port.h"
#include "filters/older/blocks/chart_layouts.h"
#include "filters/older/blocks/fixed_block.h"
#include "filters/older/blocks/item_layouts.h"
#include "library/filters.h"
#include "platform/base/io/atomic_file.h"
#include "platform/base/io/file.h"
#include "resources/app_ids.h"
#include "samples/charts/sample_files.h"
#include "support/sandbox.h"

namespace ledgrove {
namespace {

using test::TempPath;

// Damages copies of the sample documents and checks what a person is told when each is opened. The
// fixture writes the samples and installs a user port that records message ids; its Open clears
// those ids, opens one copy and sums up the attempt in a word. One test cuts the samples at
// several shares of their length. The other finds one byte in an older file by walking its items
// or searching for a record's id, changes it, and compares the result with that of the whole file.
class RecordingUser : public UserPort {
public:
    Answer Show(const UserMessage& message) override {
        ids.push_back(message.id);
        texts.push_back(message.text);
        // The base class still gives the answer, so recording does not change how the opening goes
        // on.
        return UserPort::Show(message);
    }
    std::vector<ResourceId> ids;
    std::vector<std::string> texts;
};

class DamagedSamples : public testing::Test {
protected:
    DamagedSamples() { samples::WriteSampleDocuments(test::TempFolder()); }

    /// What opening the damaged bytes did: "refused", "told" or "silent".
    std::string Open(const std::string& name, const Bytes& bytes) {
        // The copy keeps the sample's name and extension in a folder of its own, so the whole
        // sample is not overwritten.
        const std::string path = TempPath("damaged\\" + name);
        ::CreateDirectoryA(TempPath("damaged").c_str(), nullptr);
        WriteFileAtomically(path, bytes);
        // One recorder serves every call in a test. Ids left from the file before would make a
        // silent opening count as told.
        user.ids.clear();
        CGrovDoc document;
        const bool opened = document.OnOpenDocument(path);
        const bool told =
            std::ranges::count(user.ids, IDS_FILE_DAMAGED) + std::ranges::count(user.ids, IDS_FILE_PARTLY_READ) > 0;
        // A refusal may come with any message, but an opened document needs one of the two ids
        // above. One that opens with only some other message is still "silent".
        if (!opened)
            return user.ids.empty() ? "refused silently" : "refused";
        return told ? "told" : "silent";
    }

    Filters filters;
    // Members are destroyed in reverse order, so each ScopedPort ends before the object that it
    // was given.
    ScopedPort<FilterPort> installed{filters};
    RecordingUser user;
    ScopedPort<UserPort> recording{user};
};

TEST_F(DamagedSamples, ACopyThatEndsEarlyOpensOnlyWithTheWordThatItIsDamaged) {
    std::vector<std::string> silent;
    for (const std::string& name : test::ListFolder()) {
        if (name == "damaged")
            continue;
        const Bytes whole = ReadWholeFile(TempPath(name));
        for (const double share : {0.25, 0.5, 0.75, 0.9, 0.98}) {
            // The cast drops the fraction: a file of 1001 bytes at 0.98 keeps 980. The shares are
            // all below 1, so a file that is not empty loses at least one byte.
            Bytes cut{whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() * share)};
            const std::string result = Open(name, cut);
            if (result == "silent" || result == "refused silently")
                silent.push_back(name + " " + std::to_string(cut.size()));
        }
    }
    EXPECT_THAT(silent, testing::IsEmpty());
}

/// Where the body of each tagged item of an older file of tagged items begins, with its tag, in the file's order.
std::vector<std::pair<older::Tag, std::size_t>> ListTaggedItems(const Bytes& file) {
    constexpr std::size_t kHeaderSize = 27;
    std::vector<std::pair<older::Tag, std::size_t>> items;
    ByteReader reader{file};
    reader.Skip(kHeaderSize);
    while (!reader.AtEnd()) {
        const auto tag = static_cast<older::Tag>(reader.Read<std::uint8_t>());
        // A bitmap's length takes four bytes and any other item's takes two. Reading the wrong
        // width would put every later item out of step.
        const std::size_t length =
            tag == older::Tag::Bitmap ? reader.Read<std::uint32_t>() : reader.Read<std::uint16_t>();
        // Taken after the tag and the length are read, so it is the offset of the body's first
        // byte. A first item with a two-byte length has its body at 27 + 1 + 2 = 30; if that body
        // is 10 bytes long, the next tag is at 40.
        items.emplace_back(tag, file.size() - reader.BytesLeft());
        reader.Skip(length);
    }
    return items;
}

// Gives the first item with the tag. If there is none, the test is marked as failed but goes on,
// with offset 0.
std::size_t FindItem(const Bytes& file, older::Tag tag) {
    const auto items = ListTaggedItems(file);
    const auto found = std::ranges::find(items, tag, &std::pair<older::Tag, std::size_t>::first);
    EXPECT_NE(found, items.end());
    return found == items.end() ? 0 : found->second;
}

/// Where the body of the first object record of an older file of records begins: the envelope whose id is the kind.
std::size_t FindFirstObjectRecord(const Bytes& file) {
    std::array<std::uint8_t, sizeof(std::uint32_t)> id{};
    const auto object = ToUnderlying(older::BodyRecord::Object);
    std::memcpy(id.data(), &object, id.size());
    const auto found = std::ranges::search(file, id);
    EXPECT_FALSE(found.empty());
    // Steps over the id and the 32-bit value after it: an id found at 100 gives a body at 108.
    return static_cast<std::size_t>(found.begin() - file.begin()) + 2 * sizeof(std::uint32_t);
}

TEST_F(DamagedSamples, AnOlderFileWhoseItemsTheReaderCannotTakeTellsThePerson) {
    using Damage = void (*)(Bytes&);
    // Each damage changes one byte in place. The file's size and the items' lengths stay as they
    // were, so the reader meets a wrong value and not a file that is out of step.
    const std::tuple<const char*, const char*, Damage> kCases[]{
        {"order-process.tg3", "an object of a kind that the older versions do not have",
         [](Bytes& file) { file[FindFirstObjectRecord(file)] = 0x33; }},
        {"order-process.tg2", "an item of a kind that the generation does not have",
         [](Bytes& file) { file[FindItem(file, older::Tag::Object) + older::kItemKind.offset] = 0x33; }},
        {"order-process.tg2", "an item that the count leaves out",
         [](Bytes& file) {
             const std::size_t count = FindItem(file, older::Tag::DocumentBlock) + older::document3::kCounters.offset +
                                       older::counters::kObjectCount.offset;
             // Lowers the stored count and leaves the items alone: a byte of 6 becomes 5 while six
             // items are still there.
             --file[count];
         }},
    };
    for (const auto& [name, what, damage] : kCases) {
        const Bytes whole = ReadWholeFile(TempPath(name));
        // The whole file has to open without a word first, or "told" below would prove nothing
        // about the damage.
        EXPECT_EQ(Open(name, whole), "silent") << name;
        Bytes damaged = whole;
        damage(damaged);
        EXPECT_EQ(Open(name, damaged), "told") << what;
    }
}

}  // namespace
}  // namespace ledgrove
