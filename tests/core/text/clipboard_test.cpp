// Cutting, copying and pasting in rich texts.
#include "core/text/clipboard/text_formats.h"
#include "platform/base/com/data_source.h"
#include "support/sandbox.h"
#include "text_test.h"

namespace ledgrove {
namespace {

using TextClipboard = TextTest;

// Offers the bytes as the one format of a data object, so the text has no other to fall back on,
// and leaves the system clipboard out of it.
bool Paste(CRichText& text, CLIPFORMAT format, ByteSpan bytes, int maxWidth = 0) {
    const auto data = MakeRef<DataSource>();
    data->CacheData(format, ToBytes(bytes));
    return text.Paste(*data, 0, maxWidth);
}

TEST_F(TextClipboard, CutAndPasteCarryFormatsAndParagraphsIntoAnotherDocument) {
    const test::ClipboardLock lock;
    const auto text = MakeMixedText();
    // Cut() empties the text, so the comparison needs a copy made before.
    const auto original = text->Clone();
    text->SelectAll();
    ASSERT_TRUE(text->Cut());
    EXPECT_TRUE(text->IsEmpty());

    // A font table of its own: the formats must arrive as descriptions of fonts, not as entries of
    // the source's table.
    CFontTable otherFonts;
    const auto target = CRichText::Create(kTopLeft, otherFonts, {}, MakeFont("Other", 5), kBlack);
    target->SetText("replaced");
    ComPtr<IDataObject> clipboard;
    ASSERT_EQ(OleGetClipboard(clipboard.Put()), S_OK);
    ASSERT_TRUE(target->Paste(*clipboard));
    EXPECT_EQ(DescribeRuns(*target), DescribeRuns(*original));
    EXPECT_EQ(target->GetInsertionPosition(), target->GetCharCount());
    EXPECT_EQ(target->GetParagraphs()[1].alignment, HorizontalAlignment::Center);
    EXPECT_EQ(target->GetFormatFontDesc(target->GetParagraphs()[2].bulletFormat).face, "Wingdings");
}

TEST_F(TextClipboard, ACutThatCannotReachTheClipboardKeepsTheText) {
    const test::ClipboardLock lock;
    const HWND holder = ::CreateWindowExA(0, "Static", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    // While this window holds the clipboard open, no other can open it, so Cut() fails and must
    // not have deleted the selection by then.
    ASSERT_TRUE(::OpenClipboard(holder));
    const auto text = MakeText("kept");
    text->SelectAll();
    EXPECT_FALSE(text->Cut());
    ::CloseClipboard();
    ::DestroyWindow(holder);
    EXPECT_EQ(text->GetText(), "kept");
    EXPECT_TRUE(text->HasSelection());
}

TEST_F(TextClipboard, AWordDoesNotBringItsParagraphAlong) {
    const auto source = MakeMixedText();
    // Six characters, the word "bullet", without the end of their paragraph.
    source->SetSelection(31, 37);
    const auto target = MakeText("a ");
    ASSERT_TRUE(Paste(*target, GetNativeTextFormat(), RenderTextFormat(*source, GetNativeTextFormat())));
    EXPECT_EQ(target->GetText(), "a bullet");
    EXPECT_TRUE(target->GetParagraphs()[0].IsPlain());
}

TEST_F(TextClipboard, RtfBringsItsBulletsButLeavesTheIndentStep) {
    const auto target = MakeText("");
    target->SetIndentStep(kUnitsPerInch);
    ASSERT_TRUE(Paste(*target, GetRTFClipboardFormat(), RenderTextFormat(*MakeMixedText(), GetRTFClipboardFormat())));
    EXPECT_TRUE(target->GetParagraphs()[2].DrawsBullet());
    EXPECT_EQ(target->GetIndentStep(), kUnitsPerInch);
}

TEST_F(TextClipboard, PlainText) {
    EXPECT_THAT(RenderTextFormat(*MakeText("ab\rc"), CF_TEXT), testing::ElementsAre('a', 'b', ' ', 'c', 0));
    const auto text = MakeText("", 0, kGrowFlags);
    ASSERT_TRUE(Paste(*text, CF_OEMTEXT, RenderTextFormat(*MakeText("caf\xE9"), CF_OEMTEXT)));
    using namespace std::string_view_literals;
    // The sv literal keeps the characters after the zero. The tab is dropped, the two line end
    // characters make one break, and "junk" is cut off at the zero. With the text already there
    // the first line would have 11 characters, so at 9 cells it wraps after the space.
    ASSERT_TRUE(Paste(*text, CF_TEXT, AsBytes(" au\tlait\r\nx\0junk"sv), 9 * kCell));
    EXPECT_THAT(GetLineTexts(*text), testing::ElementsAre("caf\xE9 ", "aulait\r", "x"));
}

TEST_F(TextClipboard, DamagedDataLeavesTheTextAndItsSelection) {
    const Bytes whole = RenderTextFormat(*MakeMixedText(), GetNativeTextFormat());
    const auto text = MakeText("kept");
    text->SelectAll();
    // Each shortened copy, from one byte to all but the last, must be refused as a whole.
    for (std::size_t length = 1; length < whole.size(); ++length) {
        ASSERT_FALSE(Paste(*text, GetNativeTextFormat(), std::span(whole).first(length))) << length;
    }
    // A tab alone leaves no character to insert, which counts as nothing pasted.
    EXPECT_FALSE(Paste(*text, CF_TEXT, AsBytes("\t")));
    EXPECT_FALSE(Paste(*text, CF_DIB, whole));
    EXPECT_EQ(text->GetText(), "kept");
    EXPECT_TRUE(text->HasSelection());

    // Data with one byte overwritten may still be readable, so success is not settled here: the
    // answer must agree with whether the text changed, and the text must still have a height.
    for (std::size_t offset = 0; offset < whole.size(); ++offset) {
        Bytes damaged = whole;
        damaged[offset] = 0xFF;
        const auto target = MakeText("kept", kCell * 9);
        const bool pasted = Paste(*target, GetNativeTextFormat(), damaged);
        EXPECT_EQ(pasted, target->GetText() != "kept");
        EXPECT_GT(target->GetTextHeight(), 0);
    }
}

}  // namespace
}  // namespace ledgrove
