// The current, older and portable stored forms of a rich text.
#include "core/data/textfields/text_field.h"
#include "core/text/records/older_text_forms.h"
#include "core/text/records/portable_text.h"
#include "platform/base/io/record_archive.h"
#include "support/stored_bytes.h"
#include "text_test.h"

namespace ledgrove {
namespace {

using test::LoadBytes;
using test::StoreBytes;

// Stores texts to bytes and reads them back in the current form or an older one. Both readers take
// the fixture's font table, because these forms hold font numbers and not the fonts themselves. A
// text that can't be read comes back as null or as a CArchiveException, and the tests for damage
// accept either.
class TextRecords : public TextTest {
protected:
    static Bytes Write(const CRichText& text) {
        return StoreBytes([&](CArchiveEx& ar) { text.Write(ar); });
    }
    std::unique_ptr<CRichText> Read(ByteSpan bytes) {
        return LoadBytes(bytes, [&](CArchiveEx& ar) { return CRichText::Read(ar, fonts); });
    }
    std::unique_ptr<CRichText> ReadOld(ByteSpan bytes, int version) {
        return LoadBytes(bytes, [&](CArchiveEx& ar) { return ReadOldRichText(ar, fonts, version); });
    }
};

// Pins the stored form byte by byte, so a change in a writer that its own reader would follow is
// still noticed.
TEST_F(TextRecords, Layout) {
    const auto text = MakeText("a\r", 1000);
    text->ReplaceRange({2, 2}, std::array{CRTChar{0x82A0, 0}}, TextUndo::Skip);
    AlignParagraph(*text, 1, HorizontalAlignment::Center);
    ByteWriter expected;
    const auto words = [&](std::initializer_list<std::uint32_t> values) {
        expected.WriteElements<std::uint32_t>(values);
    };
    const auto halves = [&](std::initializer_list<std::uint16_t> values) {
        expected.WriteElements<std::uint16_t>(values);
    };
    // A record is an id, the length of its data in bytes and the data. Here 20 bytes are five
    // words, then comes a second record of 4 bytes, and an id ending in FFF with length 0 closes
    // the group.
    words({0x21001, 20, 0x11, 1030, 14400, 0, 25, 0x21002, 4, 0, 0x21FFF, 0});
    words({0x22001, 28, 2, 0, 0, 0, 0, 1, 0, 0x22FFF, 0});
    // Characters are stored in 16 bits, the double-byte one included. The length of 30 is 4 for
    // the count, 6 for three characters and 20 for the five words behind them; nothing is padded
    // to a full word.
    words({0x23001, 30, 3}), halves({'a', 13, 0x82A0}), words({2, 1, 2, 0, 3, 0x23FFF, 0});
    // This record also has a half word inside: 20 + 2 + 4 = 26 bytes.
    words({0x24001, 26, 1, 2, 1, 0, 0}), halves({2}), words({100, 0x24FFF, 0});
    words({0x25001, 4, 0, 0x25FFF, 0});
    EXPECT_EQ(Write(*text), expected.GetBytes());
}

TEST_F(TextRecords, EverythingSurvives) {
    const auto text = MakeMixedText();
    // Gives the settings values of their own, so that one lost on the way cannot pass as a
    // default.
    text->SetMinimumEditorHeight(77);
    text->SetLayoutWord(900);
    text->SetIndentStep(720);
    AlignParagraph(*text, 1, HorizontalAlignment::AsText);
    text->SetParagraphSpacing(0, std::nullopt, 150);
    const auto read = Read(Write(*text));
    EXPECT_EQ(DescribeRuns(*read), DescribeRuns(*text));
    EXPECT_EQ(read->GetSettings(), text->GetSettings());
    EXPECT_EQ(read->GetParagraphs(), text->GetParagraphs());
    // Storing the text again also covers whatever the comparisons above have no getter for.
    EXPECT_EQ(Write(*read), Write(*text));
}

TEST_F(TextRecords, AParagraphAfterTheLastCharacterLeavesNoFormatBehind) {
    // The paragraph that the last paragraph end opens holds no character and is not stored; neither is its bullet's
    // format, or the text read back would be stored otherwise.
    const auto text = MakeText("item\r");
    // A font of its own for the bullet makes a format that no character uses, so nothing but the
    // bullet could cause it to be stored.
    const CFontDesc symbols{.face = "Wingdings", .size = 240};
    ASSERT_TRUE(text->SetBullets(1, BulletKind::Bullet, 'o', 1, &symbols));
    const Bytes stored = Write(*text);
    EXPECT_EQ(Write(*Read(stored)), stored);
}

TEST_F(TextRecords, AnEmptyTextKeepsTheFormatItTypesIn) {
    // An empty text has no character to carry a format, so the format for typing has to be stored
    // on its own account.
    const auto read = Read(Write(*MakeText("")));
    read->TypeChar('x');
    EXPECT_THAT(DescribeRuns(*read), testing::ElementsAre("Courier New 12 0 0:x"));
}

TEST_F(TextRecords, FieldsThatOverlapOrLieOutsideAreDropped) {
    const auto text = MakeText("0123456789");
    // Only {2, 5} and {5, 7} survive. {4, 6} overlaps the first, {3, 3} is empty, {8, 11} runs
    // past the ten characters and {7, 6} is reversed. {5, 7} overlaps only a dropped range and may
    // touch the end of the first.
    for (const TextRange range : {TextRange{2, 5}, {4, 6}, {3, 3}, {8, 11}, {7, 6}, {5, 7}}) {
        text->GetFields().Add({range, CreateTextField(TextFieldKind{}, 0, 0)});
    }
    const auto read = Read(Write(*text));
    ASSERT_EQ(read->GetFields().GetCount(), 2);
    EXPECT_EQ(read->GetFields()[1].range, (TextRange{5, 7}));
}

TEST_F(TextRecords, AForeignRecordFailsTheTextAndANewOneIsSkipped) {
    // Puts a single extra record in front of a complete text, where the reader expects the first
    // group.
    const auto readAfter = [&](std::uint32_t id) {
        return Read(StoreBytes([&](CArchiveEx& ar) {
            ar.WriteValueRecord<std::int32_t>(id, 1);
            MakeText("abc")->Write(ar);
        }));
    };
    // The unknown id lies in the range of the first group and is passed over, so later additions
    // to a group can be read. 0x22001 opens the second group, and meeting it too early fails the
    // whole text.
    EXPECT_NE(readAfter(0x21777), nullptr);
    EXPECT_EQ(readAfter(0x22001), nullptr);
}

TEST_F(TextRecords, ATextWithoutItsCharacterRecordFails) {
    Bytes bytes = Write(*MakeText("abc"));
    // These are the bytes of 0x23001, lowest first, the id that opens the character record.
    // Changing the first byte makes it an id that the reader doesn't know.
    const auto id = std::ranges::search(bytes, Bytes{0x01, 0x30, 0x02, 0x00});
    ASSERT_FALSE(id.empty());
    id.front() = 0x77;
    EXPECT_EQ(Read(bytes), nullptr);
}

TEST_F(TextRecords, DamageGivesAnErrorOrAUsableText) {
    const auto text = MakeMixedText();
    const Bytes current = Write(*text);
    const Bytes older = StoreBytes([&](CArchiveEx& ar) { WriteOldRichText(*text, ar); });
    int failures = 0;
    for (const Bytes* whole : {&current, &older}) {
        for (std::size_t offset = 0; offset < whole->size(); ++offset) {
            // Three values for each byte: zero, the largest positive and all bits set. When they
            // land in counts, lengths and positions, they give empty, huge and negative ones.
            for (const std::uint8_t damage : Bytes{0x00, 0x7F, 0xFF}) {
                Bytes bytes = *whole;
                bytes[offset] = damage;
                try {
                    // The address of the buffer tells the two forms apart, since older bytes need
                    // the older reader.
                    const auto read = whole == &current ? Read(bytes) : ReadOld(bytes, 6);
                    failures += !read;
                    // Asking for the lines forces a layout of whatever was read, and its last line
                    // must end exactly at the last character. Only CArchiveException is caught, so
                    // another exception ends the test.
                    EXPECT_TRUE(!read || read->GetLines().lines.back().range.end == read->GetCharCount());
                } catch (const CArchiveException&) {
                    ++failures;
                }
            }
        }
    }
    // Shows that the damage reaches the checks at all; a reader that accepted nearly everything
    // would pass the loop.
    EXPECT_GT(failures, 100);
}

TEST_F(TextRecords, OlderForms) {
    const auto text = MakeText("a\tb", 1410);
    Append(*text, "c", MakeFont("Arial", 8), kWindowTextColor);

    const Bytes version6 = StoreBytes([&](CArchiveEx& ar) { WriteOldRichText(*text, ar); });
    EXPECT_THAT(std::span(version6).first(12),
                testing::ElementsAre(0x31, 2, 0, 132, 0, 0x32, 132, 0, 1, 0x93, 0x26, 8));
    EXPECT_EQ(ByteReader{version6}.SeekTo(12 + 16).Read<std::int32_t>(), 320);
    const auto read6 = ReadOld(version6, 6);
    // In this form the tab comes back as a blank, while the window text color is kept.
    EXPECT_THAT(DescribeRuns(*read6), testing::ElementsAre("Courier New 12 0 0:a b", "Arial 8 0 11000000:c"));
    EXPECT_EQ(read6->GetSettings(), text->GetSettings());

    const Bytes version3 = StoreBytes([&](CArchiveEx& ar) { WriteInterchangeRichText(text.get(), ar); });
    // Written out, 24 + 108 + 30 + 42 = 204 bytes.
    EXPECT_EQ(version3.size(), 3 * 8 + 108 + (3 + 2) * 6 + (4 + 3) * 6u);
    const auto read3 = ReadOld(version3, 3);
    // The version 3 form does not keep the window text color, which comes back as 0. Reading it
    // also leaves all four characters selected.
    EXPECT_EQ(DescribeRuns(*read3).back(), "Arial 8 0 0:c");
    EXPECT_EQ(read3->GetSettings(), text->GetSettings());
    EXPECT_EQ(read3->GetSelection(), (TextRange{0, 4}));
}

TEST_F(TextRecords, ATextTooLongForAnOlderFormWritesNothing) {
    // 10919 characters are the most that the older form takes; the one typed below goes over the
    // limit.
    const auto text = MakeText(std::string(10919, 'x'));
    EXPECT_EQ(ReadOld(StoreBytes([&](CArchiveEx& ar) { WriteOldRichText(*text, ar); }), 6)->GetCharCount(), 10919);
    text->TypeChar('x');
    // The inner check catches the exception inside the callback, so StoreBytes still returns what
    // was written. It must be nothing: the length has to be checked before the first byte, or half
    // a text would stay in the archive.
    EXPECT_THAT(StoreBytes([&](CArchiveEx& ar) { EXPECT_THROW(WriteOldRichText(*text, ar), CArchiveException); }),
                testing::IsEmpty());
}

TEST_F(TextRecords, ThePortableFormBringsItsFontsAlong) {
    // Put into the document's table but used by no character, to show that only fonts in use
    // travel with the text.
    fonts.FindOrAdd(MakeFont("Unused", 5));
    const auto text = MakeMixedText();
    const PortableText read =
        LoadBytes(StoreBytes([&](CArchiveEx& ar) { WritePortableRichText(*text, ar); }), ReadPortableRichText);
    EXPECT_EQ(DescribeRuns(*read.text), DescribeRuns(*text));
    // The text that was read refers to the table delivered beside it, so the two parts of a
    // PortableText have to be kept together.
    EXPECT_EQ(&read.text->GetFontTable(), read.fonts.get());
    EXPECT_FALSE(read.fonts->Find(MakeFont("Unused", 5)));
}

TEST_F(TextRecords, ATextTurnedWithItsOwnerAndBackStoresAsBeforeInThePortableForm) {
    // A turn makes each format a turned twin, which the text's table keeps once the turn back leaves it unused.
    const auto text = MakeMixedText();
    // Writes the text as it is at the time of the call, which lets one text be stored before,
    // during and after the turn.
    const auto portable = [&] { return StoreBytes([&](CArchiveEx& ar) { WritePortableRichText(*text, ar); }); };
    const Bytes before = portable();
    SetTextAngle(*text, 900);
    const Bytes turned = portable();
    SetTextAngle(*text, 0);
    // Equal bytes mean that the unused turned formats are left out when storing. The check after
    // it makes sure that the turn did change the stored form, without which this one would prove
    // nothing.
    EXPECT_EQ(portable(), before);
    EXPECT_NE(turned, before);
    // The turned text still brings the fonts that it uses.
    const PortableText read = LoadBytes(turned, ReadPortableRichText);
    ASSERT_TRUE(read.text);
    for (int position = 0; position < read.text->GetCharCount(); ++position) {
        // Angles are in tenths of a degree. Checking by position makes sure that no run of the
        // mixed text was left unturned.
        EXPECT_EQ(read.text->GetFormatFontDesc(read.text->GetFormatAt(position)).rotation, 900) << position;
    }
}

}  // namespace
}  // namespace ledgrove
