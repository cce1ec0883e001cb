/*
 * Builds dropped-file lists byte by byte, a DROPFILES header followed by names that each end in 0,
 * and checks what ReadFileList makes of them. List writes the header, an optional gap and the
 * names in one or two bytes a character, so each case can set the offset, the width and the length
 * on their own. The sound lists must give both names in either width. The damaged ones must give
 * the names that lie within the bytes, or none.
 */
#include "platform/base/system/file_list.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <shlobj.h>

namespace ledgrove {
namespace {

using testing::ElementsAre;

/// A header giving `offset` and `wide`, then `names` as they stand, in wide characters when `wide`.
Bytes List(std::uint32_t offset, bool wide, std::string_view names, std::size_t headerGap = 0) {
    DROPFILES header{.pFiles = offset, .fWide = wide};
    ByteWriter out;
    out.WriteBytes({reinterpret_cast<const std::uint8_t*>(&header), sizeof header});
    out.WriteBytes(Bytes(headerGap));
    // The cast to an unsigned byte comes before the widening, so that a character above 0x7F would
    // become 0x00E9, say, and not 0xFFE9.
    for (const char c : names) {
        if (wide)
            out.Write<std::uint16_t>(static_cast<std::uint8_t>(c));
        else
            out.Write<std::uint8_t>(static_cast<std::uint8_t>(c));
    }
    return out.TakeBytes();
}

constexpr std::uint32_t kNames = sizeof(DROPFILES);
// The length is given because a view made from the literal alone would stop at the first 0: 8 + 1
// for the first name, 10 + 1 for the second and 1 for the closing 0 make 21.
constexpr std::string_view kTwo{"C:\\a.gro\0C:\\b c.gro\0\0", 21};

TEST(FileList, GivesEachNameOfASoundListInEitherWidth) {
    for (const bool wide : {false, true}) {
        EXPECT_THAT(ReadFileList(List(kNames, wide, kTwo)), ElementsAre("C:\\a.gro", "C:\\b c.gro")) << wide;
        // The names may begin after a gap, at an odd place too.
        EXPECT_THAT(ReadFileList(List(kNames + 3, wide, kTwo, 3)), ElementsAre("C:\\a.gro", "C:\\b c.gro")) << wide;
    }
}

TEST(FileList, IsReadOnlyWithinItsBytes) {
    // The offset counts from the start of the header. With the 21 bytes of kTwo behind it, kNames
    // + 21 is the end of the list and kNames + 22 lies one past it.
    const struct {
        const char* what;
        Bytes list;
        std::vector<std::string> names;
    } cases[]{
        {"the last name without its 0", List(kNames, false, {"C:\\a.gro\0C:\\b", 13}), {"C:\\a.gro", "C:\\b"}},
        {"a wide name without its 0", List(kNames, true, {"C:\\a.gro\0C:\\b", 13}), {"C:\\a.gro", "C:\\b"}},
        {"half a wide character",
         [] {
             // Nine whole wide characters and one odd byte: the last byte is no character, so no
             // second name comes of it.
             Bytes list = List(kNames, true, {"C:\\a.gro\0", 9});
             list.push_back('x');
             return list;
         }(),
         {"C:\\a.gro"}},
        {"no 0 after the last name", List(kNames, false, {"C:\\a.gro\0", 9}), {"C:\\a.gro"}},
        {"an empty name ends the list", List(kNames, false, {"C:\\a.gro\0\0C:\\b.gro\0", 19}), {"C:\\a.gro"}},
        {"nothing after the header", List(kNames, false, ""), {}},
        {"names beyond the bytes", List(0xFFFFFF00, false, kTwo), {}},
        {"names just past the bytes", List(kNames + 22, false, kTwo), {}},
        {"names inside the header", List(4, false, kTwo), {}},
        {"a header cut short", Bytes(sizeof(DROPFILES) - 1), {}},
        {"no bytes", Bytes{}, {}},
    };
    for (const auto& [what, list, names] : cases)
        EXPECT_EQ(ReadFileList(list), names) << what;
}

}  // namespace
}  // namespace ledgrove
