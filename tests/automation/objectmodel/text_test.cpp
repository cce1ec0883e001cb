// The text of an object through the dual model: its whole text, ranges and their fonts, the frame's alignment,
// orientation, tabs and spacing, the insets, the paragraphs with their formats, each change one undo step; and the
// same through scripts.
#include <gmock/gmock.h>

#include <limits>

#include "automation/objectmodel/om_diagram_object.h"
#include "automation/objectmodel/om_paragraph.h"
#include "automation/objectmodel/om_text.h"
#include "automation/objectmodel/om_text_range.h"
#include "automation/objectmodel/wrapper_port.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/undo_manager.h"
#include "core/text/areas/text_areas.h"
#include "core/text/model/rich_text.h"
#include "platform/base/com/variant.h"
#include "platform/graphics/geometry/position.h"
#include "resources/object_model_ids.h"
#include "support/automation/om_script_objects.h"
#include "support/automation/script_host.h"
#include "support/automation/scripted_fixture.h"
#include "support/core/calling_undo.h"
#include "support/core/document_fixture.h"
#include "support/sandbox.h"

namespace ledgrove::test {
namespace {

/// A text that a method fills or is given.
class CBstr {
public:
    CBstr() = default;
    // MakeBstr returns an owner; release hands its string over to this object, which frees it in
    // the destructor.
    explicit CBstr(std::string_view text) : m_text(MakeBstr(text).release()) {}
    // Two copies would free the same string twice.
    CBstr(const CBstr&) = delete;
    CBstr& operator=(const CBstr&) = delete;
    ~CBstr() { ::SysFreeString(m_text); }
    // A getter overwrites the pointer without freeing what it held, so the old string goes first.
    // That lets a test use one object for several calls in a row.
    BSTR* Put() {
        ::SysFreeString(std::exchange(m_text, nullptr));
        return &m_text;
    }
    // Lends the string without giving it away. A temporary such as CBstr{"X"} lives until the call
    // it is passed to has returned.
    operator BSTR() const { return m_text; }
    std::string ToString() const { return BstrToAnsi(m_text); }

private:
    BSTR m_text = nullptr;
};

// A shape with one wrapper for its text, from which the tests fetch ranges, frame and paragraphs.
// The port is declared before the shape and m_text last, because members are set up in that order
// and m_text is made for m_shape while the port is installed. SetText and Text go straight to the
// model, so they check the wrappers from the other side.
class ObjectTexts : public DocumentFixture {
protected:
    CRichText& Text() { return *m_shape.GetTextArea(0); }
    void SetText(std::string_view text) { Text().SetText(text); }
    std::string Read(IOmTextRange* range) {
        CBstr text;
        EXPECT_EQ(range->get_Text(text.Put()), S_OK);
        return text.ToString();
    }
    // Positions count from 1. A test that expects a refusal passes its code and gets whatever the
    // call left in the pointer, which is null for a bad range.
    ComPtr<IOmTextRange> Range(LONG start, LONG end, HRESULT expected = S_OK) {
        ComPtr<IOmTextRange> range;
        EXPECT_EQ(m_text->Range(start, end, range.Put()), expected) << start << ", " << end;
        return range;
    }
    ComPtr<IOmTextFrame> Frame() {
        ComPtr<IOmTextFrame> frame;
        EXPECT_EQ(m_text->get_Frame(frame.Put()), S_OK);
        return frame;
    }
    // The paragraph counts from 0 here, unlike Paragraphs.Item, which counts from 1. A number
    // beyond the text, such as 9, still yields a format; its methods are what fail.
    ComPtr<IOmParagraphFormat> Format(int paragraph) {
        ComPtr<IOmParagraphFormat> format;
        EXPECT_EQ(GetOmParagraphFormat(m_shape, 0, paragraph, false, kOmModelVersion, format.Put()), S_OK);
        return format;
    }
    void AddScriptObjects(ScriptHost& host) {
        AddOmObject(host, "Box", m_shape);
        host.AddObject("BoxText", m_text.Get());
    }
    // A number variant owns nothing, so callers need not clear it.
    static VARIANT Number(LONG value) {
        VARIANT number{};
        number.vt = VT_I4;
        number.lVal = value;
        return number;
    }

    OmWrapperPort m_port;
    ScopedPort<WrapperPort> m_installed{m_port};
    CShape& m_shape = AddShapeAt(0);
    ComPtr<IOmObjectText> m_text = [this] {
        ComPtr<IOmObjectText> text;
        EXPECT_EQ(GetOmObjectText(m_shape, kOmModelVersion, text.Put()), S_OK);
        return text;
    }();
};

TEST_F(ObjectTexts, OneTextAnObjectReadWithParagraphEndsAsSpacesOrLineBreaks) {
    ComPtr<IOmObjectText> again;
    EXPECT_EQ(GetOmObjectText(m_shape, kOmModelVersion, again.Put()), S_OK);
    // Asking again gives the same object while the first is held.
    EXPECT_EQ(again.Get(), m_text.Get());
    ComPtr<IOmObject> parent;
    EXPECT_EQ(m_text->get_Parent(parent.Put()), S_OK);
    ComPtr<IOmObject> object;
    EXPECT_EQ(GetOmObject(&m_shape, kOmModelVersion, object.Put()), S_OK);
    // The parent is the very wrapper that GetOmObject returns for the shape, so the two may be
    // compared by pointer.
    EXPECT_EQ(parent.Get(), object.Get());

    SetText("ab\r\tc");
    CBstr text;
    EXPECT_EQ(m_text->get_Text(text.Put()), S_OK);
    EXPECT_EQ(text.ToString(), "ab \tc");
    EXPECT_EQ(m_text->get_TextLF(text.Put()), S_OK);
    EXPECT_EQ(text.ToString(), "ab\r\n\tc");
}

TEST_F(ObjectTexts, ReplacingTheWholeTextIsOneUndoStep) {
    SetText("old");
    // The return and line feed together are stored as one paragraph end, "\r", which is why the
    // model counts two paragraphs and not three.
    EXPECT_TRUE(MakesStep([&] { return m_text->put_TextLF(CBstr{"one\r\ntwo"}); }));
    EXPECT_EQ(Text().GetText(), "one\rtwo");
    EXPECT_EQ(Text().GetParagraphs().GetCountWithChars(), 2);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Text().GetText(), "old");
}

TEST_F(ObjectTexts, RangesTakeOneBasedPositionsWithinTheText) {
    SetText("abcdefghij");
    // An end of 0 reaches to the end of the text.
    EXPECT_EQ(Read(Range(2, 0).Get()), "bcdefghij");
    // Ten characters allow 11, one past the last, as an end. 12 is refused below, both as a start
    // and as an end.
    EXPECT_EQ(Read(Range(1, 11).Get()), "abcdefghij");
    EXPECT_EQ(Read(Range(3, 3).Get()), "c");
    for (const auto& [start, end] : {std::pair{0, 5}, {5, 4}, {12, 12}, {1, 12}})
        EXPECT_EQ(Range(start, end, IDE_OM_BAD_TEXT_RANGE).Get(), nullptr);
    SetText("");
    // In an empty text the positions are not checked, not even their order: 7 to 3 gives an empty
    // range.
    EXPECT_EQ(Read(Range(7, 3).Get()), "");
}

TEST_F(ObjectTexts, ARangeKeepsItsPositionsWhenItsTextIsReplaced) {
    SetText("abcdef");
    const ComPtr<IOmTextRange> range = Range(3, 5);
    EXPECT_EQ(Read(range.Get()), "cde");
    EXPECT_TRUE(MakesStep([&] { return range->put_Text(CBstr{"X"}); }));
    EXPECT_EQ(Text().GetText(), "abXf");
    // The range still stands at 3 to 5, but the text is down to four characters, so it reads from
    // the X to the end. It does not shrink to the text it was given.
    EXPECT_EQ(Read(range.Get()), "Xf");
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Text().GetText(), "abcdef");
}

TEST_F(ObjectTexts, AFontReadsMixedRunsAndChangesOnePropertyOfEach) {
    SetText("ab");
    const CFontDesc first = Text().GetFormatFontDesc(Text().GetFormatAt(0));
    // Copied from the first format and then changed in face and size, and below in colour; bold is
    // the same in both.
    CFontDesc other = first;
    other.face = "Courier New";
    other.size = 1400;
    const FormatIndex otherFormat = Text().MakeFormat(other, RGB(255, 0, 0));
    // The positions count from 0 and the end is left out, so {1, 2} is the b.
    Text().ChangeFormats({1, 2}, [&](const CRTChar&) { return otherFormat; });

    ComPtr<IOmTextFont> font;
    ASSERT_EQ(Range(1, 2)->get_Font(font.Put()), S_OK);
    LONG bold = 0;
    EXPECT_EQ(font->get_Bold(&bold), S_OK);
    // 99999999 stands for a mixed value. It is returned here although both characters are equally
    // without bold: two formats in the range are enough.
    EXPECT_EQ(bold, 99999999);
    double size = 0;
    EXPECT_EQ(font->get_Size(&size), S_OK);
    EXPECT_EQ(size, 99999999.0);
    CBstr name;
    EXPECT_EQ(font->get_Name(name.Put()), S_OK);
    EXPECT_EQ(name.ToString(), "");

    // Bold is set in each format by itself. The second character must keep its own face and colour
    // and not take over those of the first.
    EXPECT_TRUE(MakesStep([&] { return font->put_Bold(1); }));
    for (int position : {0, 1})
        EXPECT_TRUE(Text().GetFormatFontDesc(Text().GetFormatAt(position)).style.Has(FontEffect::Bold));
    EXPECT_EQ(Text().GetFormatFontDesc(Text().GetFormatAt(0)).face, first.face);
    EXPECT_EQ(Text().GetFormatFontDesc(Text().GetFormatAt(1)).face, "Courier New");
    EXPECT_EQ(Text().GetFormats().GetAt(Text().GetFormatAt(1)).color, RGB(255, 0, 0));

    ComPtr<IOmTextFont> second;
    ASSERT_EQ(Range(2, 2)->get_Font(second.Put()), S_OK);
    EXPECT_EQ(second->put_Size(10.5), S_OK);
    // Sizes are kept in hundredths of a point, so 10.5 is stored as 1050, while reading gives
    // whole points, 10. Writing back a size that was read can therefore change it.
    EXPECT_EQ(Text().GetFormatFontDesc(Text().GetFormatAt(1)).size, 1050);
    EXPECT_EQ(second->get_Size(&size), S_OK);
    EXPECT_EQ(size, 10.0);
    EXPECT_EQ(second->put_Size(0.0), IDE_OM_NOT_POSITIVE);
    // Two undos take back the size and then the bold; the refused size of 0 left no step.
    ASSERT_TRUE(Undo());
    ASSERT_TRUE(Undo());
    EXPECT_FALSE(Text().GetFormatFontDesc(Text().GetFormatAt(0)).style.Has(FontEffect::Bold));
}

TEST_F(ObjectTexts, TheFrameAlignsTurnsAndSetsTabsOfItsText) {
    SetText("abc");
    const ComPtr<IOmTextFrame> frame = Frame();
    // Left, right and centre are 0, 1 and 2, and 7 gives the alignment back to the text.
    for (const auto& [value, expected] : {std::pair{0, HorizontalAlignment::Left},
                                          {1, HorizontalAlignment::Right},
                                          {2, HorizontalAlignment::Center},
                                          {7, HorizontalAlignment::AsText}}) {
        EXPECT_TRUE(MakesStep([&] { return frame->put_HorizontalAlignment(value); }));
        EXPECT_EQ(GetHorizontalAlignment(Text().GetFlags()), expected);
        // Starts as a value that no alignment has, so that a getter that writes nothing can be
        // told from one that writes 0.
        LONG read = -1;
        EXPECT_EQ(frame->get_HorizontalAlignment(&read), S_OK);
        EXPECT_EQ(read, value == 7 ? -1 : value) << "a text without an alignment leaves the value as it was";
    }
    EXPECT_EQ(frame->put_VerticalAlignment(2), S_OK);
    EXPECT_EQ(GetVerticalAlignment(Text().GetFlags()), VerticalAlignment::Bottom);
    // 3 is accepted by the setter, but the getter then leaves -1 in place.
    for (const auto& [value, expected] : {std::pair{0, 0}, {1, 1}, {2, 2}, {3, -1}}) {
        EXPECT_EQ(frame->put_VerticalAlignment(value), S_OK);
        LONG read = -1;
        EXPECT_EQ(frame->get_VerticalAlignment(&read), S_OK);
        EXPECT_EQ(read, expected) << value;
    }

    EXPECT_EQ(frame->put_Orientation(3), S_OK);
    EXPECT_EQ(Text().GetDirection(), TextDirection::ThreeQuarterTurn);
    EXPECT_EQ(frame->put_Orientation(9), S_OK);  // kept
    LONG turns = 0;
    EXPECT_EQ(frame->get_Orientation(&turns), S_OK);
    EXPECT_EQ(turns, 3);
    // One undo leads from 3 back to upright, so the 9, which was answered with S_OK and ignored,
    // left no step.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Text().GetDirection(), TextDirection::Upright);

    EXPECT_EQ(frame->put_TabWidth(kUnitsPerInch / 2), S_OK);
    LONG tab = 0;
    EXPECT_EQ(frame->get_TabWidth(&tab), S_OK);
    EXPECT_EQ(tab, kUnitsPerInch / 2);
    // The counterpart to the checks that expect a step: an action that changes nothing must not
    // count as one.
    EXPECT_FALSE(MakesStep([&] { return S_OK; }));
    EXPECT_EQ(frame->put_TabWidth(0), IDE_OM_NOT_POSITIVE);
    // A two-hundredth of an inch is refused with the same code as 0, and the width set before
    // stays.
    EXPECT_EQ(frame->put_TabWidth(kUnitsPerInch / 200), IDE_OM_NOT_POSITIVE);
    EXPECT_EQ(Text().GetIndentStep(), kUnitsPerInch / 2);
}

TEST_F(ObjectTexts, TheFrameHandsOutNewFormatsOfItsAreasFillAndBorder) {
    const ComPtr<IOmTextFrame> frame = Frame();
    ComPtr<IOmFillFormat> fill;
    ComPtr<IOmFillFormat> again;
    ASSERT_EQ(frame->get_Fill(fill.Put()), S_OK);
    ASSERT_EQ(frame->get_Fill(again.Put()), S_OK);
    // Two calls give two objects, but both work on the same fill: a colour set through the first
    // is read through the second.
    EXPECT_NE(fill.Get(), again.Get());
    EXPECT_EQ(fill->put_FillColor(RGB(0, 128, 0)), S_OK);
    LONG color = 0;
    EXPECT_EQ(again->get_FillColor(&color), S_OK);
    EXPECT_EQ(color, RGB(0, 128, 0));
    ComPtr<IOmLineFormat> line;
    EXPECT_EQ(frame->get_Line(line.Put()), S_OK);
    EXPECT_NE(line.Get(), nullptr);
}

TEST_F(ObjectTexts, TheFrameSpacesAllParagraphsAndReadsThemOnlyWhenAlike) {
    SetText("one\rtwo");
    // Now the two paragraphs differ. TextUndo::Skip keeps this preparation out of the history, so
    // the undos below meet the steps of the frame's setters.
    Text().SetParagraphSpacing(1, SpacingUnit::Percent, 150, TextUndo::Skip);
    const ComPtr<IOmTextFrame> frame = Frame();
    LONG points = 0;
    // A mixed spacing is a failure and still writes 99999999, so a caller has to look at the
    // result and not just at the value.
    EXPECT_EQ(frame->get_LineSpacing(&points), E_FAIL);
    EXPECT_EQ(points, 99999999);
    double lines = 0;
    EXPECT_EQ(frame->get_LineSpacingLines(&lines), E_FAIL);
    EXPECT_EQ(lines, 99999999.0);

    // 1.5 lines are kept as 150 percent, in both paragraphs at once.
    EXPECT_TRUE(MakesStep([&] { return frame->put_LineSpacingLines(1.5); }));
    EXPECT_EQ(frame->get_LineSpacingLines(&lines), S_OK);
    EXPECT_EQ(lines, 1.5);
    for (int paragraph : {0, 1})
        EXPECT_EQ(Text().GetParagraphs()[paragraph].spacing, (LineSpacing{150, SpacingUnit::Percent}));
    EXPECT_EQ(frame->put_LineSpacing(-1), IDE_OM_NEGATIVE_NUMBER);

    // Spacing in points reads back in points, and in lines over the tallest line.
    Text().SetParagraphSpacing(0, SpacingUnit::Points, 1, TextUndo::Skip);
    // Both paragraphs need the same spacing, or the getters below would report a mixed value.
    Text().SetParagraphSpacing(1, SpacingUnit::Points, 1, TextUndo::Skip);
    EXPECT_EQ(frame->get_LineSpacing(&points), S_OK);
    EXPECT_EQ(points, 1);
    EXPECT_EQ(frame->get_LineSpacingLines(&lines), S_OK);
    EXPECT_EQ(lines, 1.0);  // below a tenth of a line
    EXPECT_EQ(frame->put_LineSpacing(24), S_OK);
    EXPECT_EQ(Text().GetParagraphs()[1].spacing, (LineSpacing{24, SpacingUnit::Points}));
    // Goes back to 1 point and not to 150 percent, since the change to points was made without a
    // step.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Text().GetParagraphs()[1].spacing, (LineSpacing{1, SpacingUnit::Points}));
}

TEST_F(ObjectTexts, InsetsAreFractionsInRelativeModeAndConvertWithTheMode) {
    // Fixes the width at 2000 and the height at 1000, the numbers that the conversions below rest
    // on.
    PlaceObject(m_shape, CPosition2D{0, 0, 2000, 1000, 0});
    EXPECT_EQ(m_text->put_MarginLeft(0.25), S_OK);
    // In relative mode the model keeps thousandths: 0.25 is stored as 250.
    EXPECT_EQ(m_shape.GetTextAreas()->GetInsets().left, 250);
    double margin = 0;
    EXPECT_EQ(m_text->get_MarginLeft(&margin), S_OK);
    EXPECT_EQ(margin, 0.25);
    // 40.0 is stored as 40000, which is more than the 32767 that a signed 16-bit number holds.
    EXPECT_EQ(m_text->put_MarginLeft(40.0), S_OK);  // kept whole, not cut to 16 bits
    EXPECT_EQ(m_text->get_MarginLeft(&margin), S_OK);
    EXPECT_EQ(margin, 40.0);
    // 3e9 does not fit in 32 bits and is refused before it can change an inset.
    EXPECT_EQ(m_text->put_MarginTop(3e9), IDE_OM_BAD_VALUE);
    // Takes back the 40.0, so the left inset is 0.25 again for the change of mode.
    ASSERT_TRUE(Undo());

    EXPECT_TRUE(MakesStep([&] { return m_text->put_LayoutMode(0); }));
    // Leaving relative mode turns the fraction into a length: 0.25 of the width of 2000 is 500.
    // Returning makes it 250 thousandths again, so the inset looks the same in either mode.
    EXPECT_EQ(m_shape.GetTextAreas()->GetInsets().left, 500);
    EXPECT_EQ(m_text->get_MarginLeft(&margin), S_OK);
    EXPECT_EQ(margin, 500.0);
    EXPECT_EQ(m_text->put_LayoutMode(1), S_OK);
    EXPECT_EQ(m_shape.GetTextAreas()->GetInsets().left, 250);
    // 0 and 1 are the modes; after the refusal the mode is still 1.
    EXPECT_EQ(m_text->put_LayoutMode(2), IDE_OM_BAD_VALUE);
    LONG mode = -1;
    EXPECT_EQ(m_text->get_LayoutMode(&mode), S_OK);
    EXPECT_EQ(mode, 1);
}

TEST_F(ObjectTexts, TheParagraphsCountTheRecordsWithCharacters) {
    SetText("a\rb\rc");
    ComPtr<IOmParagraphs> paragraphs;
    ASSERT_EQ(m_text->get_Paragraphs(paragraphs.Put()), S_OK);
    LONG count = 0;
    EXPECT_EQ(paragraphs->get_Count(&count), S_OK);
    EXPECT_EQ(count, 3);
    // Items count from 1, so the three paragraphs are 1, 2 and 3.
    for (LONG index : {1, 2, 3}) {
        ComPtr<IOmParagraph> paragraph;
        EXPECT_EQ(paragraphs->get_Item(Number(index), paragraph.Put()), S_OK);
    }
    // The two extremes are there for the step from counting by 1 to counting by 0: the smallest
    // LONG less 1 does not fit in a LONG.
    for (const LONG index : {LONG{0}, LONG{5}, std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max()}) {
        ComPtr<IOmParagraph> paragraph;
        EXPECT_EQ(paragraphs->get_Item(Number(index), paragraph.Put()), E_FAIL) << index;
        ComPtr<IErrorInfo> information;
        // S_FALSE means that no error object waits on this thread. The question is put right after
        // the failure, because a later call could set or clear it.
        EXPECT_EQ(::GetErrorInfo(0, information.Put()), S_FALSE) << "a position not accepted is a bare failure";
    }
    // The text "1" must not be taken for the number 1. The variant owns its string, so it is
    // cleared at the end.
    VARIANT name{};
    name.vt = VT_BSTR;
    name.bstrVal = ::SysAllocString(L"1");
    ComPtr<IOmParagraph> byName;
    EXPECT_EQ(paragraphs->get_Item(name, byName.Put()), E_FAIL);
    ComPtr<IErrorInfo> information;
    EXPECT_EQ(::GetErrorInfo(0, information.Put()), S_FALSE);
    ::VariantClear(&name);

    // The collection taken from the longer text is asked again: it counts the paragraphs at the
    // time of the call and keeps no number of its own.
    SetText("");
    EXPECT_EQ(paragraphs->get_Count(&count), S_OK);
    EXPECT_EQ(count, 0);
    ComPtr<IUnknown> enumerator;
    ASSERT_EQ(paragraphs->get__NewEnum(enumerator.Put()), S_OK);
    ComPtr<IEnumVARIANT> items;
    ASSERT_EQ(enumerator->QueryInterface(items.Put()), S_OK);
    VARIANT item{};
    // An enumerator over nothing is still handed out; Next then answers S_FALSE, having fewer
    // items than were asked for.
    EXPECT_EQ(items->Next(1, &item, nullptr), S_FALSE);
}

TEST_F(ObjectTexts, AParagraphReadsWithoutItsEndAndIsReplacedWithIt) {
    SetText("ab\rcd");
    ComPtr<IOmParagraph> first;
    ASSERT_EQ(GetOmParagraph(m_shape, 0, 0, false, kOmModelVersion, first.Put()), S_OK);
    CBstr text;
    EXPECT_EQ(first->get_Text(text.Put()), S_OK);
    EXPECT_EQ(text.ToString(), "ab");
    ComPtr<IOmParagraph> last;
    ASSERT_EQ(GetOmParagraph(m_shape, 0, 1, false, kOmModelVersion, last.Put()), S_OK);
    EXPECT_EQ(last->get_Text(text.Put()), S_OK);
    EXPECT_EQ(text.ToString(), "cd");  // the last character stays, having no paragraph end

    ComPtr<IOmTextRange> range;
    // Positions in a paragraph's range count from its own first character, and 0 again means its
    // end.
    ASSERT_EQ(last->Range(1, 0, range.Put()), S_OK);
    EXPECT_EQ(Read(range.Get()), "cd");
    ASSERT_EQ(first->Range(2, 3, range.Put()), S_OK);
    // Position 3 of the first paragraph is its paragraph end, which reads as a space. So a range
    // can reach the end that the paragraph's own text leaves out.
    EXPECT_EQ(Read(range.Get()), "b ");
    EXPECT_EQ(first->Range(3, 2, range.Put()), E_FAIL);
    // The paragraph has three characters with its end, and 5 lies beyond them even though the
    // whole text is longer.
    EXPECT_EQ(first->Range(1, 5, range.Put()), E_FAIL);

    // The text written replaces the paragraph end too. With "\r" the paragraphs stay apart;
    // without it, in the next call, "xy" and "cd" run together into one.
    EXPECT_TRUE(MakesStep([&] { return first->put_Text(CBstr{"xy\r"}); }));
    EXPECT_EQ(Text().GetText(), "xy\rcd");
    EXPECT_EQ(first->put_Text(CBstr{"xy"}), S_OK);
    EXPECT_EQ(Text().GetText(), "xycd");
}

TEST_F(ObjectTexts, AParagraphFormatAlignsBulletsAndSpacesOneParagraph) {
    SetText("ab\rcd");
    const ComPtr<IOmParagraphFormat> format = Format(1);
    LONG alignment = -1;
    EXPECT_EQ(format->get_Alignment(&alignment), S_OK);
    // An untouched paragraph takes its alignment from the text, as the first one shows below, and
    // this getter answers 0 for that, whereas the frame's getter leaves the value as it was.
    EXPECT_EQ(alignment, 0);
    EXPECT_EQ(format->put_Alignment(3), E_FAIL);
    EXPECT_TRUE(MakesStep([&] { return format->put_Alignment(2); }));
    EXPECT_EQ(Text().GetParagraphs()[1].alignment, HorizontalAlignment::Center);
    EXPECT_EQ(Text().GetParagraphs()[0].alignment, HorizontalAlignment::AsText);

    EXPECT_TRUE(MakesStep([&] { return format->put_Bullet(0x9F); }));
    LONG bullet = 0;
    EXPECT_EQ(format->get_Bullet(&bullet), S_OK);
    EXPECT_EQ(bullet, 0x9F);
    ComPtr<IOmParagraph> paragraph;
    ASSERT_EQ(format->get_Parent(paragraph.Put()), S_OK);
    // The same bullet character reads as 0 once the paragraph is indented, so Outdent has to
    // follow before the next bullet is tried.
    ASSERT_EQ(paragraph->Indent(), S_OK);
    EXPECT_EQ(format->get_Bullet(&bullet), S_OK);
    EXPECT_EQ(bullet, 0) << "a bullet of the second level";
    ASSERT_EQ(paragraph->Outdent(), S_OK);
    EXPECT_EQ(format->put_Bullet('x'), S_OK);
    // 77 is a marker that the test sets itself. If it is still there afterwards, the getter
    // succeeded without writing.
    bullet = 77;
    EXPECT_EQ(format->get_Bullet(&bullet), S_OK);
    EXPECT_EQ(bullet, 77) << "a character outside the model's bullets leaves the value as it was";
    EXPECT_EQ(Text().GetParagraphs()[1].bulletChar, 'x');
    // 0 removes the bullet, and one undo brings it back.
    EXPECT_EQ(format->put_Bullet(0), S_OK);
    EXPECT_FALSE(Text().GetParagraphs()[1].HasBullet());
    ASSERT_TRUE(Undo());
    EXPECT_TRUE(Text().GetParagraphs()[1].HasBullet());

    EXPECT_EQ(format->put_LineSpacing(-1), E_FAIL);
    // Paragraph 9 does not exist. Its format can be fetched, but its setters fail.
    EXPECT_EQ(Format(9)->put_LineSpacing(-1), E_FAIL);
    EXPECT_EQ(Format(9)->put_Alignment(1), E_FAIL);
    EXPECT_EQ(format->put_LineSpacingLines(2.0), S_OK);
    double lines = 0;
    EXPECT_EQ(format->get_LineSpacingLines(&lines), S_OK);
    EXPECT_EQ(lines, 2.0);
    // Taken after the spacing of 2.0, so the growth measured next comes from the change to 4.0.
    const int height = m_shape.GetBounds().Height();
    EXPECT_TRUE(MakesStep([&] { return format->put_LineSpacingLines(4.0); }));
    EXPECT_GT(m_shape.GetBounds().Height(), height) << "the shape is fitted to its text in the same step";
    ASSERT_TRUE(Undo());
    EXPECT_EQ(m_shape.GetBounds().Height(), height);
    EXPECT_EQ(format->get_LineSpacingLines(&lines), S_OK);
    EXPECT_EQ(lines, 2.0);

    ComPtr<IOmParagraph> beyond;
    ASSERT_EQ(GetOmParagraph(m_shape, 0, 9, false, kOmModelVersion, beyond.Put()), S_OK);
    // Indenting a paragraph that does not exist succeeds and does nothing, unlike the setters of
    // its format, which fail.
    EXPECT_EQ(beyond->Indent(), S_OK);
    ComPtr<IOmParagraph> first;
    ASSERT_EQ(GetOmParagraph(m_shape, 0, 0, false, kOmModelVersion, first.Put()), S_OK);
    EXPECT_TRUE(MakesStep([&] { return first->Indent(); }));
    EXPECT_EQ(Text().GetParagraphs()[0].level, 1);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Text().GetParagraphs()[0].level, 0);
}

TEST_F(ObjectTexts, AParagraphThatTheTextNoLongerHasFailsAndChangesNothing) {
    SetText("ab\rcd");
    ComPtr<IOmParagraph> second;
    ASSERT_EQ(GetOmParagraph(m_shape, 0, 1, false, kOmModelVersion, second.Put()), S_OK);
    ComPtr<IOmParagraphFormat> format;
    ASSERT_EQ(second->get_Format(format.Put()), S_OK);
    SetText("xy");  // one paragraph now, and the record after it that has no characters
    // Noted after the text was shortened, so the comparison at the end covers just the calls on
    // the lost paragraph.
    const std::uint64_t before = document.GetUndoManager().GetLastDoneStep();

    CBstr text;
    // The wrapper still names the second record. That record exists but has no characters, and
    // this is enough for reading and writing to fail.
    EXPECT_EQ(second->get_Text(text.Put()), E_FAIL);
    EXPECT_EQ(second->get_TextLF(text.Put()), E_FAIL);
    EXPECT_EQ(second->put_Text(CBstr{"new"}), E_FAIL);
    LONG alignment = -1;
    EXPECT_EQ(format->get_Alignment(&alignment), E_FAIL);
    EXPECT_EQ(format->put_Alignment(2), E_FAIL);
    EXPECT_EQ(format->put_Bullet(0x9F), E_FAIL);
    EXPECT_EQ(format->put_LineSpacingLines(2.0), E_FAIL);
    // Indent and Outdent are the exceptions: they answer S_OK, and the record must stay plain all
    // the same.
    EXPECT_EQ(second->Indent(), S_OK);
    EXPECT_EQ(second->Outdent(), S_OK);

    EXPECT_EQ(Text().GetText(), "xy");
    EXPECT_TRUE(Text().GetParagraphs()[1].IsPlain());
    EXPECT_EQ(document.GetUndoManager().GetLastDoneStep(), before);
}

TEST_F(ObjectTexts, AParagraphsFailuresAndTheFramesSpacingFailuresCarryNoErrorInformation) {
    SetText("ab\rcd");
    // True for E_FAIL with no error object waiting. The call under test is the argument, so it has
    // run before GetErrorInfo is asked.
    const auto failsBare = [](HRESULT answer) {
        ComPtr<IErrorInfo> info;
        return answer == E_FAIL && ::GetErrorInfo(0, info.Put()) == S_FALSE;
    };
    ComPtr<IOmParagraph> beyond;
    ASSERT_EQ(GetOmParagraph(m_shape, 0, 9, false, kOmModelVersion, beyond.Put()), S_OK);
    CBstr text;
    EXPECT_TRUE(failsBare(beyond->get_Text(text.Put())));
    ComPtr<IOmTextRange> range;
    EXPECT_TRUE(failsBare(beyond->Range(1, 0, range.Put())));
    ComPtr<IOmParagraph> first;
    ASSERT_EQ(GetOmParagraph(m_shape, 0, 0, false, kOmModelVersion, first.Put()), S_OK);
    EXPECT_TRUE(failsBare(first->Range(3, 2, range.Put())));
    LONG alignment = 0;
    EXPECT_TRUE(failsBare(Format(9)->get_Alignment(&alignment)));
    EXPECT_TRUE(failsBare(Format(0)->put_Alignment(3)));
    EXPECT_TRUE(failsBare(Format(0)->put_LineSpacing(-1)));
    EXPECT_TRUE(failsBare(Format(0)->put_LineSpacingLines(-0.5)));
    // A frame over paragraphs spaced apart reads the mixed value, and a frame whose change cannot begin while the
    // history undoes refuses the change: E_FAIL, bare too.
    const ComPtr<IOmTextFrame> frame = Frame();
    // Gives the second paragraph a spacing of its own, which makes the frame's value mixed.
    Text().SetParagraphSpacing(1, SpacingUnit::Percent, 150, TextUndo::Skip);
    LONG points = 0;
    EXPECT_TRUE(failsBare(frame->get_LineSpacing(&points)));
    EXPECT_EQ(points, 99999999);
    double lines = 0;
    EXPECT_TRUE(failsBare(frame->get_LineSpacingLines(&lines)));
    // Carries the answer out of the callback. It starts as false, so the check also fails if the
    // callback is not reached.
    bool refusedBare = false;
    ASSERT_TRUE(CallWhileUndoing(document, [&] { refusedBare = failsBare(frame->put_LineSpacingLines(2.0)); }));
    EXPECT_TRUE(refusedBare);
}

TEST_F(ObjectTexts, TheWrappersOfADeletedObjectsTextAnswerUnexpected) {
    SetText("abc");
    ComPtr<IOmTextFrame> frame = Frame();
    ComPtr<IOmTextRange> range = Range(1, 2);
    // Cuts the links as a deletion would, while m_shape stays alive. The frame and the range are
    // fetched beforehand, since the point is what wrappers already held answer afterwards.
    m_shape.GetWrapperCache().UnlinkAll();
    CBstr text;
    EXPECT_EQ(m_text->get_Text(text.Put()), E_UNEXPECTED);
    EXPECT_EQ(range->get_Text(text.Put()), E_UNEXPECTED);
    EXPECT_EQ(frame->put_Opaque(VARIANT_TRUE), E_UNEXPECTED);
}

class TextClipboard : public ObjectTexts {
protected:
    // Gives an empty string both when the clipboard cannot be opened and when it holds no text.
    // The handle belongs to the clipboard: it is copied from while the clipboard is open and is
    // not freed here.
    static std::string ClipboardText() {
        std::string text;
        if (!::OpenClipboard(nullptr))
            return text;
        if (HANDLE data = ::GetClipboardData(CF_TEXT)) {
            text = static_cast<const char*>(::GlobalLock(data));
            ::GlobalUnlock(data);
        }
        ::CloseClipboard();
        return text;
    }

    // The clipboard is shared by the whole session; the lock is held for as long as the fixture
    // lives.
    ClipboardLock lock;
};

TEST_F(TextClipboard, CopiesUpToTheEndButTakesTheLastCharacterOfTheText) {
    SetText("abcdef");
    // Reading this range gives "cde", but copying stops before its end position and takes "cd".
    // When the end is the last character of the text, as 6 is below, that character is copied as
    // well.
    EXPECT_EQ(Range(3, 5)->Copy(), S_OK);
    EXPECT_EQ(ClipboardText(), "cd");
    EXPECT_EQ(Range(3, 6)->Copy(), S_OK);
    EXPECT_EQ(ClipboardText(), "cdef");
    EXPECT_EQ(Text().GetText(), "abcdef");

    // Pasting leaves out the end position in the same way: 1 to 2 replaces just the a, so "cdef"
    // is followed by "bcdef".
    EXPECT_TRUE(MakesStep([&] { return Range(1, 2)->Paste(); }));
    EXPECT_EQ(Text().GetText(), "cdefbcdef");
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Text().GetText(), "abcdef");
}

TEST_F(TextClipboard, CutDetachesTheRangeAndAnEmptyClipboardPastesNothing) {
    SetText("abcdef");
    const ComPtr<IOmTextRange> range = Range(2, 3);
    // 2 to 3 cuts the b alone. Afterwards the range object is detached and answers E_UNEXPECTED; a
    // new one has to be fetched.
    EXPECT_TRUE(MakesStep([&] { return range->Cut(); }));
    EXPECT_EQ(Text().GetText(), "acdef");
    EXPECT_EQ(ClipboardText(), "b");
    CBstr text;
    EXPECT_EQ(range->get_Text(text.Put()), E_UNEXPECTED);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Text().GetText(), "abcdef");

    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    ::CloseClipboard();
    // With nothing to insert, Paste fails before it removes the range's own characters.
    EXPECT_EQ(Range(1, 2)->Paste(), IDE_OM_TEXT_INSERT_FAILED);
    EXPECT_EQ(Text().GetText(), "abcdef");
}

using VBScriptTexts = InVBScript<ObjectTexts>;
using JScriptTexts = InJScript<ObjectTexts>;

TEST_F(VBScriptTexts, WritesTwoFormattedParagraphsOneUndoStepEach) {
    // The script makes four changes: the text, the bold, the paragraph's alignment and the
    // frame's. Reading, walking through the paragraphs and the refused range add no step.
    ASSERT_TRUE(
        m_host.Run("BoxText.Text = \"Receive order\" & vbCr & \"check stock\"\n"
                   "BoxText.Range(1, 7).Font.Bold = 1\n"
                   "BoxText.Paragraphs(2).Format.Alignment = 2\n"
                   "BoxText.Frame.VerticalAlignment = 2\n"
                   "count = BoxText.Paragraphs.Count\n"
                   "latter = BoxText.Paragraphs.Item(2).Text\n"
                   "For Each p In BoxText.Paragraphs\n"
                   "  joined = joined & \"[\" & p.Text & \"]\"\n"
                   "Next\n"
                   "On Error Resume Next\n"
                   "Set r = BoxText.Range(0, 3)\n"
                   "refused = Hex(Err.Number)\n"))
        << m_host.DescribeError();
    EXPECT_EQ(Evaluate("count & \"|\" & latter & \"|\" & joined"), "2|check stock|[Receive order][check stock]");
    EXPECT_EQ(Evaluate("refused"), "8005063A");
    // Positions 1 to 7 are "Receive", characters 0 to 6 in the model. The space at 7 must not be
    // bold, since a font, unlike Copy, includes the range's end.
    EXPECT_TRUE(Text().GetFormatFontDesc(Text().GetFormatAt(6)).style.Has(FontEffect::Bold));
    EXPECT_FALSE(Text().GetFormatFontDesc(Text().GetFormatAt(7)).style.Has(FontEffect::Bold));
    EXPECT_EQ(Text().GetParagraphs()[1].alignment, HorizontalAlignment::Center);
    EXPECT_EQ(GetVerticalAlignment(Text().GetFlags()), VerticalAlignment::Bottom);
    // The last three changes go back in reverse order; the text is then still there and takes a
    // fourth undo.
    ASSERT_TRUE(Undo());
    ASSERT_TRUE(Undo());
    ASSERT_TRUE(Undo());
    EXPECT_FALSE(Text().GetFormatFontDesc(Text().GetFormatAt(0)).style.Has(FontEffect::Bold));
    EXPECT_EQ(Text().GetText(), "Receive order\rcheck stock");
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Text().GetText(), "");
}

TEST_F(VBScriptTexts, AnAlignmentThatTheTextDoesNotSetReadsAsANoughtThatTheScriptHadNot) {
    // The getter leaves the value where the caller keeps it; a script's is a fresh one, which reads 0.
    ASSERT_TRUE(
        m_host.Run("BoxText.Text = \"abc\"\n"
                   "BoxText.Frame.HorizontalAlignment = 7\n"
                   "unset = BoxText.Frame.HorizontalAlignment\n"
                   "BoxText.Frame.HorizontalAlignment = 1\n"
                   "turned = BoxText.Frame.HorizontalAlignment\n"))
        << m_host.DescribeError();
    // An unset alignment cannot be told from left in a script: both read as 0.
    EXPECT_EQ(Evaluate("TypeName(unset) & \"|\" & unset & \"|\" & turned"), "Long|0|1");
}

TEST_F(JScriptTexts, ReadsAndReplacesRangesAndParagraphs) {
    SetText("abcdef");
    // The range is used again after its text was replaced and reads "Xf", as in the test above.
    // The spacing is written through the frame and read through the first paragraph's format,
    // which shows that both reach the same value.
    ASSERT_TRUE(
        m_host.Run("var r = BoxText.Range(3, 5);\n"
                   "var before = r.Text;\n"
                   "r.Text = 'X';\n"
                   "var after = BoxText.Text + '/' + r.Text;\n"
                   "var font = r.Font;\n"
                   "font.Italic = 1;\n"
                   "var italic = font.Italic;\n"
                   "var parent = r.Parent.UniqueID == Box.UniqueID;\n"
                   "BoxText.Frame.LineSpacingLines = 2;\n"
                   "var spacing = BoxText.Paragraphs.Item(1).Format.LineSpacingLines;\n"))
        << m_host.DescribeError();
    EXPECT_EQ(Evaluate("[before, after, italic, parent, spacing].join(',')"), "cde,abXf/Xf,1,true,2");
    ASSERT_TRUE(Undo());  // the spacing
    ASSERT_TRUE(Undo());  // the italic
    ASSERT_TRUE(Undo());  // the text
    EXPECT_EQ(Text().GetText(), "abcdef");
}

}  // namespace
}  // namespace ledgrove::test
