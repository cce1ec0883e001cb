// The added text areas of a shape through the dual model: counted, added and removed as layout steps, each bound to
// an index; their size, margin, size mode and text; through both script engines.
#include <gmock/gmock.h>

#include "automation/objectmodel/om_text.h"
#include "automation/objectmodel/om_text_area.h"
#include "automation/objectmodel/wrapper_port.h"
#include "core/text/areas/text_area.h"
#include "core/text/areas/text_areas.h"
#include "core/text/model/rich_text.h"
#include "support/automation/om_script_objects.h"
#include "support/automation/script_host.h"
#include "support/automation/scripted_fixture.h"
#include "support/core/document_fixture.h"
#include "support/sandbox.h"

namespace ledgrove::test {
namespace {

// Checks the text areas added to one shape, from the model's side through the Areas collection and
// from the core's side through m_shape. The core also counts the shape's own text area, at index
// 0, so AreaCount() is one more than Areas.Count, while index 1 is the first added area on both
// sides. The script tests make their changes in the engine, then undo them from C++ and look at
// the core objects again.
class TextAreas : public DocumentFixture {
protected:
    void AddScriptObjects(ScriptHost& host) {
        ComPtr<IOmTextAreas> areas;
        EXPECT_EQ(GetOmTextAreas(m_shape, kOmModelVersion, areas.Put()), S_OK);
        host.AddObject("Areas", areas.Get());
    }
    int AreaCount() { return m_shape.GetTextAreas()->GetCount(); }

    OmWrapperPort m_port;
    // Declared after the port it refers to, so that it is destroyed before it.
    ScopedPort<WrapperPort> m_installed{m_port};
    CShape& m_shape = AddShapeAt(0);
};

TEST_F(TextAreas, OneCollectionAShape) {
    ComPtr<IOmTextAreas> first;
    ComPtr<IOmTextAreas> second;
    ComPtr<IOmObjectText> text;
    EXPECT_EQ(GetOmObjectText(m_shape, kOmModelVersion, text.Put()), S_OK);
    EXPECT_EQ(text->get_TextAreas(first.Put()), S_OK);
    EXPECT_EQ(GetOmTextAreas(m_shape, kOmModelVersion, second.Put()), S_OK);
    // first is still held here, so equal pointers mean that both routes lead to one live wrapper.
    EXPECT_EQ(first.Get(), second.Get());
    EXPECT_EQ(GetOmTextAreas(m_shape, 7, second.Put()), E_FAIL);
}

TEST_F(TextAreas, ARangeOutsideAnAreasTextIsRefusedWithoutErrorInformation) {
    ComPtr<IOmTextAreas> areas;
    ASSERT_EQ(GetOmTextAreas(m_shape, kOmModelVersion, areas.Put()), S_OK);
    ComPtr<IOmTextArea> area;
    ASSERT_EQ(areas->Add(0, 300, area.Put()), S_OK);
    const UniqueBstr text = MakeBstr("abc");
    ASSERT_EQ(area->put_Text(text.get()), S_OK);
    ComPtr<IOmTextRange> range;
    // In "abc", 1 to 0 is accepted as an empty range. That does not extend to later starts: 2 to 1
    // is refused, as are a start of 0 and a start of 4, past the third character.
    EXPECT_EQ(area->TextRange(1, 0, range.Put()), S_OK);
    for (const auto& [start, end] : {std::pair{0, 1}, {4, 4}, {2, 1}}) {
        EXPECT_EQ(area->TextRange(start, end, range.Put()), E_FAIL) << start << " " << end;
        EXPECT_FALSE(TakesErrorInfo()) << start << " " << end;
    }
}

using VBScriptAreas = InVBScript<TextAreas>;
using JScriptAreas = InJScript<TextAreas>;

TEST_F(VBScriptAreas, AddsAStripThatOneUndoTakesAway) {
    // Each enumerated area would add 100 to none, so "0" shows that both the count and the walk
    // are empty. Err.Clear before each Add matters: under On Error Resume Next a call that
    // succeeded would otherwise leave the previous number to be read again.
    ASSERT_TRUE(
        m_host.Run("none = Areas.Count\n"
                   "For Each a In Areas\n"
                   "  none = none + 100\n"
                   "Next\n"
                   "On Error Resume Next\n"
                   "Set a = Areas.Item(1)\n"
                   "refused = Hex(Err.Number)\n"
                   "For Each side In Array(-1, 4)\n"
                   "  Err.Clear\n"
                   "  Set a = Areas.Add(side, 100)\n"
                   "  refused = refused & \" \" & Hex(Err.Number)\n"
                   "Next\n"
                   "On Error Goto 0\n"
                   "Set added = Areas.Add(0, 300)\n"
                   "made = Areas.Count & \" \" & added.Position & \" \" & added.Size & \" \" & added.SizeMode & \" \" "
                   "& added.Margin\n"))
        << m_host.DescribeError();
    EXPECT_EQ(Evaluate("none"), "0");
    // Item(1) fails because nothing has been added yet; the other two codes are for sides -1 and
    // 4, just outside 0 to 3.
    EXPECT_EQ(Evaluate("refused"), "80050600 80050631 80050631");
    EXPECT_EQ(Evaluate("made"), "1 0 300 0 " + std::to_string(kDefaultTextMargin));
    // The shape's own area plus the strip.
    EXPECT_EQ(AreaCount(), 2);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(AreaCount(), 1);
    // The script's collection was obtained before the undo and still reports the new count.
    EXPECT_EQ(Evaluate("Areas.Count"), "0");
}

TEST_F(VBScriptAreas, SizesKeepTheirMinimumAndModesDoNotConvert) {
    // Setting the size to 100 happens before On Error Resume Next, so an error there would make
    // Run fail: the value is passed over silently and the size stays 300, whereas -1 raises an
    // error.
    ASSERT_TRUE(
        m_host.Run("Set a = Areas.Add(1, 300)\n"
                   "a.Size = 100\n"
                   "kept = a.Size\n"
                   "a.Size = 500\n"
                   "grown = a.Size\n"
                   "On Error Resume Next\n"
                   "a.Size = -1\n"
                   "refused = Hex(Err.Number)\n"
                   "Err.Clear\n"
                   "a.Margin = -1\n"
                   "refused = refused & \" \" & Hex(Err.Number)\n"
                   "Err.Clear\n"
                   "a.SizeMode = -1\n"
                   "refused = refused & \" \" & Hex(Err.Number)\n"
                   "On Error Goto 0\n"
                   "a.Margin = 20\n"
                   "a.SizeMode = 1\n"
                   "result = a.Margin & \" \" & a.SizeMode & \" \" & a.Size\n"))
        << m_host.DescribeError();
    EXPECT_EQ(Evaluate("kept & \" \" & grown"), "300 500");
    EXPECT_EQ(Evaluate("refused"), "8005062A 8005062A 80050626");
    // Changing the mode leaves the number alone: 500 was an absolute size and is now read as a
    // share, which comes to half the shape's height in the check below.
    EXPECT_EQ(Evaluate("result"), "20 1 500");
    const CTextArea& area = *m_shape.GetTextAreas()->GetAt(1);
    EXPECT_EQ(area.GetSizeMode(), LayoutMode::Relative);
    // A quarter of the frame's height, for a strip along the top.
    EXPECT_EQ(m_shape.GetTextAreas()->GetAreaSize(m_shape, 1), m_shape.GetPosition().height / 2);
    // Takes back only the last step, the change of mode; the margin was set in a step of its own.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(m_shape.GetTextAreas()->GetAt(1)->GetSizeMode(), LayoutMode::Absolute);
}

TEST_F(JScriptAreas, AWrapperAddressesWhateverAreaHasItsIndex) {
    // The wrappers hold indexes 1 and 2, not areas. Once area 1 is removed, the right-hand strip
    // moves down to index 1: first now reports position 2 and the text "right", while second
    // points past the end and fails.
    ASSERT_TRUE(
        m_host.Run("var first = Areas.Add(0, 300), second = Areas.Add(2, 200);\n"
                   "second.Text = 'right';\n"
                   "var text = second.Text + '/' + second.TextRange(2, 3).Text + '/' + Areas.Item(2).TextLF;\n"
                   "var listed = [];\n"
                   "for (var e = new Enumerator(Areas); !e.atEnd(); e.moveNext()) listed.push(e.item().Position);\n"
                   "var refused = [];\n"
                   "try { Areas.Remove(3); } catch (e) { refused.push((e.number >>> 0).toString(16)); }\n"
                   "Areas.Remove(1);\n"
                   "try { second.Size; } catch (e) { refused.push((e.number >>> 0).toString(16)); }\n"
                   "var moved = first.Position + ' ' + first.Text;\n"))
        << m_host.DescribeError();
    // TextRange(2, 3) counts from 1 and includes both ends, hence "ig". The codes are in lower
    // case here because toString(16) writes them so, unlike VBScript's Hex.
    EXPECT_EQ(Evaluate("[text, listed.join(' '), refused.join(' '), moved].join('|')"),
              "right/ig/right|0 2|80050600 8005062f|2 right");
    EXPECT_EQ(AreaCount(), 2);
    ASSERT_TRUE(Undo());  // the removal
    EXPECT_EQ(AreaCount(), 3);
    EXPECT_EQ(m_shape.GetTextArea(2)->GetText(), "right");
    // The refused Remove(3) ran between the text and the removal but left no step of its own, so
    // the second undo reaches the text directly.
    ASSERT_TRUE(Undo());  // the text
    EXPECT_EQ(m_shape.GetTextArea(2)->GetText(), "");
}

}  // namespace
}  // namespace ledgrove::test
