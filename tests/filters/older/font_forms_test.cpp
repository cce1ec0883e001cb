// The older forms of a font table.
#include "core/text/fonts/font_table.h"
#include "core/text/fonts/older_font_forms.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/record_archive.h"

#include <gtest/gtest.h>

namespace ledgrove {
namespace {

// Puts each older form of a font table into memory, by the writer or by hand, reads it into an
// empty CFontTable and compares the entries. Sizes are in hundredths of a point. What a form
// cannot hold comes back simplified: 10.5 points as 10, and a vertical underline as a plain one.
TEST(OlderFontForms, TheListKeepsWholePointsAndChecksItsTags) {
    CFontTable fonts;
    fonts.FindOrAdd({.face = "Courier New", .size = 1050, .style = {FontEffect::Bold, FontEffect::VerticalUnderline}});
    CMemFile file;
    CArchive out{file, ArchiveMode::Store};
    WriteFonts(out, fonts, FontRecordForm::Bits32);

    CFontTable read;
    CArchive in{file, ArchiveMode::Load};
    file.SeekToBegin();
    ReadFonts(in, read, FontRecordForm::Bits32);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(read.GetEntry(1).GetDesc().size, 1000);
    EXPECT_EQ(read.GetEntry(1).GetDesc().style, (FontEffects{FontEffect::Bold, FontEffect::Underline}));

    // Starting one byte late shifts each field, so the tag check has to throw before shifted bytes
    // are taken for fonts.
    file.SeekTo(1);
    EXPECT_THROW(ReadFonts(in, read, FontRecordForm::Bits32), CArchiveException);
}

TEST(OlderFontForms, Version7RecordsKeepOnlyNumberAndDescription) {
    const CFontDesc courier{.face = "Courier New", .size = 1200};
    CMemFile file;
    CArchiveEx out{file, ArchiveMode::Store};
    out.WriteRecord(0x1410, [&] {
        // The stored number decides the entry: the font is the first in the file, yet must be
        // found at 5.
        out.Write<std::int32_t>(5);
        out.Write<std::int32_t>(0);
        courier.Write(out);
        out.WriteZeros(130);
    });
    out.WriteValueRecord<std::int32_t>(0x1400, 1);
    out.WriteRecord(0x1FFF);

    file.SeekToBegin();
    CArchiveEx in{file, ArchiveMode::Load, 7};
    CFontTable fonts;
    ReadVersion7Fonts(in, fonts);
    EXPECT_EQ(fonts.GetEntry(5).GetDesc(), courier);
}

TEST(OlderFontForms, TheLegacyArrayMapsPositionsToNumbers) {
    ByteWriter array;
    array.Write<std::uint16_t>(1);
    array.WriteFixedString("Courier New", 32);
    array.Write<std::uint16_t>(1450);
    array.WriteZeros(5);
    ByteReader in{array.GetBytes()};
    CFontTable fonts;
    // Map turns position 0 of the array into the number that the table gave the font. Its 14.5
    // points become 14.
    EXPECT_EQ(fonts.GetEntry(AddLegacyFonts(fonts, in).Map(0)).GetDesc().size, 1400);
}

}  // namespace
}  // namespace ledgrove
