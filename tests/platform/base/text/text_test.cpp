// Text helpers, message patterns and command lines.
#include <gmock/gmock.h>

#include "platform/base/io/font_records.h"
#include "platform/base/system/command_line.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/spelling_blocks.h"
#include "platform/base/text/strings.h"

namespace ledgrove {
namespace {

using testing::ElementsAre;

// Delimiters at the front or in a row give no empty tokens. Without any delimiter there are no
// tokens at all, not the whole text as one.
TEST(Strings, TokensSkipRunsOfDelimiters) {
    EXPECT_THAT(DbcsStrTok(",,a,,bc", ","), ElementsAre("a", "bc"));
    EXPECT_THAT(DbcsStrTok("a,b", ""), ElementsAre());
    EXPECT_FALSE(CStringTokenizer{" \r\n"}.GetNextToken());
}

TEST(Strings, CaseIsIgnoredInTheWholeCodePage) {
    EXPECT_EQ(StrFindNoCase("xxdefxx", "DEF"), 2u);
    // E9 and C9 are the small and capital accented e of the Western code page; folding only A to Z
    // would miss this match.
    EXPECT_EQ(StrFindNoCase("caf\xE9", "F\xC9"), 2u);
    EXPECT_FALSE(StrFindNoCase("de", "def"));
    // By plain byte values B (66) would sort before a (97), so the order shows that case is
    // ignored here as well.
    EXPECT_LT(CompareNoCase("apple", "Banana"), 0);
}

TEST(Strings, EditsKeepWithinTheirLimits) {
    std::string text = "ab";
    // The limit is for the whole result with its terminating 0: two characters are there, two more
    // fit, and the fifth place is the 0.
    StrCatN(text, "abcdef", 5);
    EXPECT_EQ(text, "abab");
    EXPECT_EQ(RemoveChar(text, 'a'), 2u);
    EXPECT_EQ(text, "bb");
    // The search goes on after the inserted text. The first two letters become three and the
    // single one left is copied, which makes four; searching the insert again would never end.
    EXPECT_EQ(ReplaceAll("aaa", "aa", "aaa"), "aaaa");
    // Leading blanks are skipped, digits are read up to the x, and a number too large stops at the
    // limit instead of wrapping.
    EXPECT_EQ(TextToInt(" 99999999999x"), INT32_MAX);
    EXPECT_EQ(IndexChars(std::string(300, '.'), ".").size(), 300u);
}

TEST(Strings, LineEndsGoToCrLfAndBackWithoutDoublingAnyCr) {
    // A CR without an LF is no line end and stays as it is, and an LF that already has its CR gets
    // no second one.
    EXPECT_EQ(WithWindowsLineEnds("\na\nb\r\nc\r"), "\r\na\r\nb\r\nc\r");
    EXPECT_EQ(WithPlainLineEnds("\r\na\r\nb\nc\r"), "\na\nb\nc\r");
    EXPECT_EQ(WithPlainLineEnds(WithWindowsLineEnds("a\nb\n")), "a\nb\n");
}

TEST(Strings, SpellerTranslationExchangesPairs) {
    // Each byte is translated once. Replacing 8C by D7 and then D7 by 8C over the whole text would
    // turn both into 8C.
    EXPECT_EQ(TranslateSpellerChars("A\x8C\xD7\xFF", 0), "A\xD7\x8C\xFD");
    EXPECT_FALSE(TranslateSpellerChars("A", 2));
    EXPECT_FALSE(TranslateSpellerChars("A", 17));
}

TEST(SpellBlocks, TextsThatDoNotFitAreRefusedAndNoReadLeavesTheBlock) {
    SpellBlock<16> block;
    // Five characters and the terminating 0 fill the six bytes exactly.
    ASSERT_TRUE(block.SetText(2, 6, "abcde"));
    EXPECT_FALSE(block.SetText(2, 6, "abcdef")) << "no room for the terminator";
    // 12 + 6 is 18, past the 16 bytes of the block. At offset 16 not even the 0 of an empty text
    // has room.
    EXPECT_FALSE(block.SetText(12, 6, "ab")) << "a field that would end past the block";
    EXPECT_FALSE(block.SetText(16, 1, ""));
    EXPECT_FALSE(block.SetText(2, 6, std::string_view{"a\0b", 3}));
    EXPECT_EQ(block.GetText(2, 6), "abcde") << "a refused text leaves the field as it was";
    // Overwrites every terminator in the block, so that the next read can end only at the field's
    // or the block's limit.
    for (std::size_t at = 0; at < block.GetSize(); ++at)
        block.Set<std::uint8_t>(at, 'x');
    EXPECT_EQ(block.GetText(10, 100), "xxxxxx") << "an unterminated field stops at the block's end";
    EXPECT_EQ(block.GetText(40, 4), "");
    // Four bytes from 14 would end at 18.
    block.Set<std::uint32_t>(14, 7);
    EXPECT_EQ(block.Get<std::uint32_t>(14), 0U) << "a value that would cross the end is neither written nor read";
}

TEST(ResourceStrings, PatternsTakeOnlyTheInsertsGiven) {
    // %1 names an insert by its place and takes x a second time, while %s and %ld take the inserts
    // in turn.
    EXPECT_EQ(FormatText("%s is %ld%% of %1", {"x", 5}), "x is 5% of x");
    // A %s without an insert gives nothing, unknown marks stay as written, and the %s that came in
    // as an insert is not filled again.
    EXPECT_EQ(FormatText("%s %s %n %", {"%s"}), "%s  %n %");
    // The literal is in two pieces because a hex escape takes all hex digits that follow, and the
    // 5 would become part of it.
    EXPECT_EQ(ReplaceDecimalPlaceholder("3\x9B"
                                        "5"),
              "3.5");
}

TEST(ResourceStrings, ComeFromTheLibraryBesideTheProgram) {
    EXPECT_NE(GetResourceModule(), nullptr);
    EXPECT_EQ(LoadResString(1), "");
    EXPECT_FALSE(LoadCompanionResources("kernel32.dll"));
}

TEST(CommandLines, OnlyALeadingQuoteEnclosesTheProgram) {
    // The program keeps its quotes, the blank after it is dropped, and a quote that is never
    // closed takes in the whole line.
    const std::pair<const char*, CommandLine> cases[] = {
        {"notepad.exe", {"notepad.exe", ""}},
        {"notepad.exe readme.txt", {"notepad.exe", "readme.txt"}},
        {R"(app.exe "my file.txt")", {"app.exe", R"("my file.txt")"}},
        {R"("my app.exe" -x "a b")", {R"("my app.exe")", R"(-x "a b")"}},
        {R"("unclosed a)", {R"("unclosed a)", ""}},
    };
    for (const auto& [line, expected] : cases)
        EXPECT_EQ(SplitCommandLine(line), expected) << line;
    EXPECT_FALSE(SplitCommandLine(""));
    // What follows the closing quote is dropped with the quotes.
    EXPECT_EQ(StripQuotes(R"("a b" c)"), "a b");
    EXPECT_FALSE(CanLaunchCommandLine("C:\\no such folder\\a.txt"));
}

TEST(CommandLines, AFileNameLongerThanAPathHoldsNamesNothingTheShellRuns) {
    // Shows that a plain name is found, so the refusals below come from the length.
    EXPECT_TRUE(HasAssociatedProgram("notepad.exe"));
    // A name of exactly MAX_PATH characters leaves no room for its 0 in a buffer of that size; the
    // second length is far beyond it.
    for (const std::size_t length : {std::size_t{MAX_PATH}, std::size_t{100'000}}) {
        const std::string name(length, 'x');
        EXPECT_FALSE(HasAssociatedProgram(name)) << length;
        EXPECT_FALSE(CanLaunchCommandLine(name + " argument")) << length;
        EXPECT_FALSE(HasAssociatedProgram("C:\\" + name + "\\notepad.exe")) << length;
    }
}

TEST(FontRecords, BothFormsHaveTheirSizesAndReadBack) {
    // The negative overhang and font height show whether the sign survives the 16-bit form.
    const TEXTMETRICA metrics{1, 2, 3, 4, 5, 6, 7, 8, -9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    const LOGFONTA font{-12, 2, 3, 4, 700, 1, 2, 3, 4, 5, 6, 7, 8, "Arial"};
    // The metrics hold 11 numbers and 9 bytes: 22 + 9 = 31 or 44 + 9 = 53. The font holds 5
    // numbers, 8 bytes and a face name of 32: 10 + 40 = 50 or 20 + 40 = 60.
    for (const auto& [form, size] : {std::pair{FontRecordForm::Bits16, 31u + 50}, {FontRecordForm::Bits32, 53u + 60}}) {
        ByteWriter out;
        WriteTextMetric(out, metrics, form);
        WriteLogFont(out, font, form);
        EXPECT_EQ(out.GetSize(), size);

        ByteReader in{out.GetBytes()};
        const TEXTMETRICA readMetrics = ReadTextMetric(in, form);
        const LOGFONTA readFont = ReadLogFont(in, form);
        // Compares up to the last field only, since the structure ends in padding whose bytes no
        // record carries.
        EXPECT_EQ(std::memcmp(&readMetrics, &metrics, offsetof(TEXTMETRICA, tmCharSet) + 1), 0);
        EXPECT_EQ(std::memcmp(&readFont, &font, sizeof font), 0);
    }
}

}  // namespace
}  // namespace ledgrove
