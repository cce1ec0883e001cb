// What the fuzzer does with a document, beside reading it: its check that damage is told, and its web export.
#include "fuzz/targets.h"

#include <shlobj.h>

#include <gmock/gmock.h>

#include "fuzz/editor_inputs.h"

#include "core/ports/port.h"
#include "library/filters.h"
#include "platform/base/io/atomic_file.h"
#include "platform/base/io/file.h"
#include "samples/charts/sample_files.h"
#include "support/sandbox.h"

namespace ledgrove::fuzz {
namespace {

using test::TempPath;
using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;

// A list of six documents opens six, so the time that it may take before it counts as hanging is six inputs' time.
TEST(FileLists, CountTheFilesThatTheyNameAsTheFrameDoesEvenDamaged) {
    const auto list = [](std::uint32_t start, bool wide, std::string_view names) {
        DROPFILES header{.pFiles = start, .fWide = wide};
        Bytes bytes(reinterpret_cast<const std::uint8_t*>(&header),
                    reinterpret_cast<const std::uint8_t*>(&header) + sizeof header);
        for (const char c : names) {
            bytes.push_back(static_cast<std::uint8_t>(c));
            if (wide)
                bytes.push_back(0);
        }
        const std::string path = TempPath("list.files");
        WriteFileAtomically(path, bytes);
        return CountListedFiles(path);
    };
    using namespace std::string_view_literals;
    const std::string_view three = "a.gro\0b.gro\0c.gro\0\0"sv;
    EXPECT_EQ(list(sizeof(DROPFILES), false, three), 3U);
    EXPECT_EQ(list(sizeof(DROPFILES), true, three), 3U);
    EXPECT_EQ(list(sizeof(DROPFILES), false, "a.gro\0b.gro"sv), 2U);  // no end: the names to the last byte
    EXPECT_EQ(list(sizeof(DROPFILES), false, ""sv), 1U);
    EXPECT_EQ(list(0xFFFF'FFF0, false, three), 1U);  // names that start past the end
    std::string many;
    for (int i = 0; i < 40; ++i)
        many.append("d.gro\0"sv);
    EXPECT_EQ(list(sizeof(DROPFILES), false, many), kMostListedFiles);
}

class FuzzTargets : public testing::Test {
protected:
    FuzzTargets() { samples::WriteSampleDocuments(test::TempFolder()); }

    Filters filters;
    ScopedPort<FilterPort> installed{filters};
};

TEST_F(FuzzTargets, AnInputCutShortMustOpenWithTheWordThatItIsDamaged) {
    // Whole, it opens with no word, which is right; said to be cut, the same silence is the fault that is looked for.
    EXPECT_THAT(Exercise(TempPath("order-process.gro"), false), IsEmpty());
    EXPECT_THAT(Exercise(TempPath("order-process.gro"), true), HasSubstr("ends early"));
}

TEST_F(FuzzTargets, AnOlderFileCutAtAnyLengthIsRefusedOrOpensWithTheWordThatItIsDamaged) {
    // Every length within the headers and the first records, then lengths a prime apart, so that the cuts fall at
    // every place of the records' counts, lengths and contents.
    constexpr std::size_t kEveryLengthUpTo = 160;
    constexpr std::size_t kStride = 89;
    for (const char* name : {"order-process.qdw", "order-process.tg2", "order-process.tg3", "order-process.tam"}) {
        const Bytes whole = ReadWholeFile(TempPath(name));
        const std::string cut = TempPath(std::string{"cut-"} + name);
        for (std::size_t length = 1; length < whole.size(); length += length < kEveryLengthUpTo ? 1 : kStride) {
            WriteFileAtomically(cut, ByteSpan{whole}.first(length));
            EXPECT_THAT(Exercise(cut, true), IsEmpty()) << name << " cut to " << length << " bytes";
        }
    }
}

TEST_F(FuzzTargets, ADocumentIsSavedAndItsFirstDiagramWrittenAsAWebPage) {
    const std::string path = TempPath("order-process.gro");
    ASSERT_THAT(Exercise(path, false), IsEmpty());
    EXPECT_NE(::GetFileAttributesA((path + ".saved.gro").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_THAT(test::ListFolder(path + ".web"), Contains("dgm1.htm"));
}

}  // namespace
}  // namespace ledgrove::fuzz
