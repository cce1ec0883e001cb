// Rich Text Format, between our texts and with the rich edit control of Windows.
#include "core/text/rtf/rtf.h"
#include "platform/base/system/handles.h"
#include "text_test.h"

#include <richedit.h>

namespace ledgrove {
namespace {

using testing::ElementsAre;

// Turns rich texts into RTF and back and compares both sides as runs of face, size, effects and
// colour, so that format numbers may differ between two texts. Exact output, round trips, foreign
// input and unreadable input come first. The last test hands our output to a live rich edit
// control, asks it for its formats position by position, and then reads the RTF that the control
// writes. Read begins with an empty text in the fixture's 12 point Courier New, which is why that
// font appears wherever the input names no other.
class Rtf : public TextTest {
protected:
    // A failed read is recorded but does not end the test, so the caller still gets a text to
    // compare.
    std::unique_ptr<CRichText> Read(std::string_view rtf) {
        auto text = MakeText("");
        EXPECT_TRUE(text->ReadRTF(rtf));
        return text;
    }
};

class RichEdit {
public:
    explicit RichEdit(std::string rtf) {
        // ST_DEFAULT replaces the whole content, and CP_ACP has the bytes taken as ANSI text, in
        // which the control knows RTF by its opening.
        SETTEXTEX how{ST_DEFAULT, CP_ACP};
        Send(EM_SETTEXTEX, reinterpret_cast<WPARAM>(&how), rtf.data());
    }

    // Moves the control's selection, although it is const. Exactly one character is selected,
    // because an empty selection would report the format for text typed next.
    CHARFORMATA GetFormatAt(int position) const {
        CHARRANGE range{position, position + 1};
        Send(EM_EXSETSEL, 0, &range);
        CHARFORMATA format{};
        // The control tells the version of the structure by this size, so it must be set before
        // the message goes out.
        format.cbSize = sizeof format;
        Send(EM_GETCHARFORMAT, SCF_SELECTION, &format);
        return format;
    }

    PARAFORMAT GetParagraphAt(int position) const {
        CHARRANGE range{position, position};
        Send(EM_EXSETSEL, 0, &range);
        PARAFORMAT format{};
        format.cbSize = sizeof format;
        Send(EM_GETPARAFORMAT, 0, &format);
        return format;
    }

    std::string StreamOut(WPARAM form) const {
        std::string data;
        // The control hands the address of the string back to Append. SendMessageA returns after
        // the last call of Append, so the local string outlives its use.
        EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&data), 0, Append};
        Send(EM_STREAMOUT, form, &stream);
        return data;
    }

private:
    // May be called several times, each time with the next piece. Returning 0 asks for more; any
    // other value would end the streaming.
    static DWORD CALLBACK Append(DWORD_PTR data, LPBYTE bytes, LONG count, LONG* taken) {
        reinterpret_cast<std::string*>(data)->append(bytes, bytes + count);
        *taken = count;
        return 0;
    }
    void Send(UINT message, WPARAM word, void* data) const {
        SendMessageA(m_window.get(), message, word, reinterpret_cast<LPARAM>(data));
    }

    // Loading the library registers the window class, so it must be declared before m_window.
    // Destruction runs in reverse and takes the window away while its code is still loaded.
    LibraryHandle m_library{LoadLibraryA("riched20.dll")};
    UniqueHandle<HWND, DestroyWindow> m_window{CreateWindowA(RICHEDIT_CLASSA, "", WS_POPUP | ES_MULTILINE, 0, 0, 400,
                                                             300, nullptr, nullptr, nullptr, nullptr)};
};

TEST_F(Rtf, WritesGroupsAgainstTheFirstFormat) {
    fonts.SetEntry(kDefaultFontNumber, MakeFont("Base", 10, FontEffect::Italic));
    const auto text = CRichText::Create({TextFlag::Center, TextFlag::Bottom}, fonts, {}, *fonts.GetFontDesc(0), kRed);
    text->InsertAt(0, "a{\t");
    Append(*text, "b\r c", MakeFont("Other", 12, FontEffect::Bold));
    // The empty range {7, 7} inserts behind the seven characters so far, in format 0, the one that
    // the text began with.
    text->ReplaceRange({7, 7}, std::array{CRTChar{0x82A0, 0}}, TextUndo::Skip);
    std::string rtf = text->WriteRTF();
    std::erase_if(rtf, [](char c) { return c == '\r' || c == '\n'; });
    // The first format stands outside all groups, in half points: 10 points give \fs20. Text in
    // another format gets a group, which is closed at the paragraph's end and opened again behind
    // it, and says \i0 because the first format is italic. The last character is back in the first
    // format, so it needs no group and is written as its two bytes.
    EXPECT_EQ(
        rtf, R"({\rtf1\ansi\deff0\deflang1024{\fonttbl\f0\fnil Base;\f1\fnil Other;})"
             R"({\colortbl\red200\green0\blue0;\red0\green0\blue0;}\sectd\linex0\vertalb)"
             R"(\pard\plain\fs20\cf0\i\lang1024\qc a\{\tab {\f1\fs24\cf1\b\i0 b\par }{\f1\fs24\cf1\b\i0  c}\'82\'a0})");
}

TEST_F(Rtf, RoundTripOfTheSelectionOrOfEverything) {
    const auto text = MakeMixedText();
    // Blank runs of 0 to 295 characters, each before a brace that needs escaping. The alternating
    // sizes keep neighbouring rounds in separate runs.
    for (int round = 0; round < 100; ++round) {
        Append(*text, std::string(static_cast<std::size_t>(round * 7 % 300), ' ') + "}",
               MakeFont("Arial", 8 + round % 2));
    }
    const std::string rtf = text->WriteRTF();
    EXPECT_EQ(DescribeRuns(*Read(rtf)), DescribeRuns(*text));
    // Also fails if there is no line break at all, since npos is far above 260.
    EXPECT_LT(rtf.find("\r\n"), 260u);
    // The first run has 12 characters, so 12 to 16 is "bold" from the next one. With a selection,
    // only that is written.
    text->SetSelection(12, 16);
    EXPECT_THAT(DescribeRuns(*Read(text->WriteRTF())), ElementsAre("Times New Roman 14 1 c8:bold"));
}

TEST_F(Rtf, ParagraphSettingsSurviveInOurOwnRtfAlone) {
    const auto text = MakeMixedText();
    text->ChangeIndent(2, true);
    const auto back = Read(text->WriteRTF());
    ASSERT_EQ(back->GetParagraphs().GetCount(), text->GetParagraphs().GetCount());
    for (int index = 0; index < text->GetParagraphs().GetCountWithChars(); ++index) {
        CRTParagraph read = back->GetParagraphs()[index];
        // The number of a bullet's format counts within its own text, so it is evened out here and
        // the font behind it is compared below.
        read.bulletFormat = text->GetParagraphs()[index].bulletFormat;
        EXPECT_EQ(read, text->GetParagraphs()[index]) << index;
    }
    const CFontDesc& bullet = back->GetFormatFontDesc(back->GetParagraphs()[2].bulletFormat);
    EXPECT_EQ(std::pair(bullet.face, bullet.size), std::pair(std::string{"Wingdings"}, PointsToSize(20)));

    EXPECT_TRUE(Read(R"({\rtf1\pard\qc\li360{\*\pn\pnlvlblt{\pntxtb x}}a})")->GetParagraphs()[0].IsPlain());
    const auto joined = MakeText("a");
    // The first paragraph read joins the one that holds "a", which keeps its plain settings. Only
    // "c", in a paragraph of its own, takes the alignment from the input.
    ASSERT_TRUE(joined->ReadRTF(R"({\rtf1{\*\lgpara\lgalign2}b\par{\*\lgpara\lgalign4}c\par{\*\lgpara\lgalign4}})"));
    EXPECT_TRUE(joined->GetParagraphs()[0].IsPlain());
    EXPECT_EQ(joined->GetParagraphs()[1].alignment, HorizontalAlignment::Right);
}

TEST_F(Rtf, ReadsWhatOtherProgramsWrite) {
    // Out of range values are limited: \fs1 gives 1 point, the huge \fs 144, and \red300 becomes
    // 255. An unknown \f2 falls back to the font of \deff7, an unknown \cf9 to black. \bin2 skips
    // two raw bytes, so the braces there close no group.
    const struct {
        const char* rtf;
        std::vector<std::string> runs;
    } kCases[] = {
        {R"(bare\fonttbl ; text)", {"Courier New 12 0 0:bare; text"}},
        {R"({\rtf1 a{\b b\b0 c\B1 d}e}}})",
         {"Courier New 12 0 0:a", "Courier New 12 1 0:b", "Courier New 12 0 0:c", "Courier New 12 1 0:d",
          "Courier New 12 0 0:e"}},
        {R"({\rtf1\fs1 a\fs99999999999\cf9\uldb b\plain c)",
         {"Courier New 1 0 0:a", "Courier New 144 4 0:b", "Courier New 10 0 0:c"}},
        {R"({\rtf1\deff7{\fonttbl{\f7\fswiss\fcharset0{\*\panose 02}Seven;}{\f31 Big One}}{\colortbl;\red300\blue1;}a\f31\cf1 b\f2 c})",
         {"Seven 12 0 0:a", "Big One 12 0 100ff:b", "Seven 12 0 100ff:c"}},
        {R"({\rtf1{\*\generator X;}{\stylesheet{\b Head;}}{\info{\title T}}{\pict\bin2 }}ff}\'41\'4\endash\ldblquote\rquote\u8364?})",
         {"Courier New 12 0 0:A-\"\x92?"}},
    };
    for (const auto& [rtf, runs] : kCases) {
        EXPECT_EQ(DescribeRuns(*Read(rtf)), runs) << rtf;
    }
    EXPECT_TRUE(RTFReadDocument(R"({\rtf1{\pict 00}})")->skippedObject);
}

TEST_F(Rtf, DataThatCannotBeReadLeavesTheText) {
    const auto text = MakeText("kept");
    EXPECT_FALSE(text->ReadRTF(""));
    // \bin500 promises more bytes than follow. The "new" before it must not get into the text
    // either, so nothing may change until the input has been read to its end.
    EXPECT_FALSE(text->ReadRTF(R"({\rtf1 new{\pict\bin500 cut)"));
    EXPECT_EQ(text->GetText(), "kept");
}

TEST_F(Rtf, TheRichEditControlReadsOursAndWeReadItsOwn) {
    const auto text = MakeMixedText();
    Append(*text, "\rend",
           MakeFont("Courier New", 12));  // Wine's control gives an open last paragraph no format of its own.
    const RichEdit control{text->WriteRTF()};
    EXPECT_EQ(control.StreamOut(SF_TEXT),
              text->GetText({PlainTextOption::KeepTabs, PlainTextOption::ParagraphsAsLineBreaks}));
    for (int position = 0; position < text->GetCharCount(); ++position) {
        const CHARFORMATA theirs = control.GetFormatAt(position);
        const CFontDesc& ours = text->GetFormatFontDesc(text->GetFormatAt(position));
        // The control measures in twips, 20 to a point, and ours in hundredths of a point, hence
        // the factor 5: 12 points are 240 and 1200. The mask keeps bold, italic, underline and
        // strikeout, whose bits agree on both sides.
        EXPECT_EQ(
            std::tuple(std::string{theirs.szFaceName}, theirs.yHeight * 5, theirs.dwEffects & 0xF, theirs.crTextColor),
            std::tuple(ours.face, ours.size, ours.style.ToBits(),
                       text->GetFormats().GetAt(text->GetFormatAt(position)).color))
            << position;
    }
    const auto paragraph = [&](int index) { return control.GetParagraphAt(text->GetParagraphs()[index].range.first); };
    EXPECT_EQ(paragraph(1).wAlignment, PFA_CENTER);
    EXPECT_EQ(paragraph(2).wNumbering, PFN_BULLET);
    // Neither the centring nor the bullet of the paragraphs before may carry over.
    EXPECT_EQ(std::pair(paragraph(3).wAlignment, paragraph(3).wNumbering), std::pair(WORD{PFA_LEFT}, WORD{0}));

    const auto back = Read(control.StreamOut(SF_RTF));
    back->DeleteChars({text->GetCharCount(), kWholeText.end});  // The control closes its last paragraph.
    EXPECT_EQ(DescribeRuns(*back), DescribeRuns(*text));
}

}  // namespace
}  // namespace ledgrove
