// A free text block through the dual model: its text and ranges, attaching it to a host and freeing it, copying
// formats onto its frame and leader line, and converting it into a shape; through both script engines.
#include <gmock/gmock.h>

#include "automation/objectmodel/om_diagram.h"
#include "automation/objectmodel/om_diagram_object.h"
#include "automation/objectmodel/om_text_block.h"
#include "automation/objectmodel/wrapper_port.h"
#include "core/lines/connections/connection.h"
#include "core/model/shapes/shape.h"
#include "core/text/model/rich_text.h"
#include "platform/graphics/attributes/attribute_set.h"
#include "platform/graphics/geometry/xform.h"
#include "platform/graphics/symbols/symbol.h"
#include "support/automation/om_script_objects.h"
#include "support/automation/script_host.h"
#include "support/automation/scripted_fixture.h"
#include "support/core/document_fixture.h"
#include "support/core/event_log.h"
#include "support/sandbox.h"

namespace ledgrove::test {
namespace {

// A chart with one shape and two free blocks, the first of them behind a wrapper that the tests
// hold. The members are set up in the order they stand: the port is installed first, then the
// objects are added, and m_wrapper comes last because its initializer passes m_block to
// GetOmTextBlock. Keep that order when adding members.
class TextBlocks : public DocumentFixture {
protected:
    // The names that the scripts below use. Box is the shape and Block the first block, so a
    // script and the C++ checks after it look at the same objects.
    void AddScriptObjects(ScriptHost& host) {
        AddOmObject(host, "Box", m_shape);
        host.AddObject("Block", m_wrapper.Get());
        ComPtr<IOmTextBlock> other;
        EXPECT_EQ(GetOmTextBlock(&m_other, kOmModelVersion, other.Put()), S_OK);
        host.AddObject("Other", other.Get());
        AddOmDiagram(host, "Diagram", chart);
    }
    // A free block has no host connection, so the null test must come before GetHost; null then
    // means "attached to nothing".
    CDiagramObject* HostOf(const CTextBlock& block) {
        const CConnection* connection = block.GetHostConnection();
        return connection ? &connection->GetHost() : nullptr;
    }
    // 0 is handed over as the value to fall back on, so a test that wants to prove a change should
    // expect something other than 0, as 255 below.
    std::int32_t ReadAttribute(const CDiagramObject& object, Attribute id) {
        CAttributeSet attributes;
        object.GetAttributes(attributes);
        return attributes.GetAttribute(id, 0);
    }

    OmWrapperPort m_port;
    ScopedPort<WrapperPort> m_installed{m_port};
    CShape& m_shape = AddShape(chart, {2000, 2000, 3440, 2720});
    // Five characters are stored: a, b, the paragraph end, a tab and c. The positions refused in
    // the range test follow from that length.
    CTextBlock& m_block = AddTextBlock(chart, {6000, 2000}, "ab\r\tc");
    CTextBlock& m_other = AddTextBlock(chart, {6000, 6000}, "other");
    ComPtr<IOmTextBlock> m_wrapper = [this] {
        ComPtr<IOmTextBlock> wrapper;
        EXPECT_EQ(GetOmTextBlock(&m_block, kOmModelVersion, wrapper.Put()), S_OK);
        return wrapper;
    }();
};

TEST_F(TextBlocks, OneWrapperABlockThatOutlivesItsBlockOnlyAsUnexpected) {
    ComPtr<IOmTextBlock> again;
    EXPECT_EQ(GetOmTextBlock(&m_block, kOmModelVersion, again.Put()), S_OK);
    EXPECT_EQ(again.Get(), m_wrapper.Get());
    // A version other than kOmModelVersion gets no wrapper, even though one for this block already
    // exists.
    EXPECT_EQ(GetOmTextBlock(&m_block, 7, again.Put()), E_FAIL);
    EXPECT_EQ(m_wrapper->Reserved(3), E_NOTIMPL);
    // Cuts the wrappers loose while the block itself lives on. UnattachFromLine succeeds on a free
    // block that is still linked, so E_UNEXPECTED in the next check comes from the lost link.
    m_block.GetWrapperCache().UnlinkAll();
    EXPECT_EQ(m_wrapper->UnattachFromLine(), E_UNEXPECTED);
}

TEST_F(TextBlocks, ATextThatTheTextEditEventRefusesStaysAsItWasWithNoUndoStep) {
    EventLog events;
    events.Veto({ObjectEvent::OnTextEdit, &m_block});
    const std::uint64_t before = document.GetUndoManager().GetLastDoneStep();
    const UniqueBstr text = MakeBstr("refused");
    // A vetoed edit is not reported to the caller: both setters answer S_OK. The refusal shows in
    // the two edit events without a change event, the old text and the unchanged step number.
    EXPECT_EQ(m_wrapper->put_Text(text.get()), S_OK);
    EXPECT_EQ(m_wrapper->put_TextLF(text.get()), S_OK);
    EXPECT_EQ(events.Count({ObjectEvent::OnTextEdit, &m_block}), 2);
    EXPECT_EQ(events.Count({ObjectEvent::OnTextChange, &m_block}), 0);
    EXPECT_EQ(m_block.GetRawText(true), "ab\r\n\tc");
    EXPECT_EQ(document.GetUndoManager().GetLastDoneStep(), before);
}

TEST_F(TextBlocks, ARangeOutsideItsTextIsRefusedWithoutErrorInformation) {
    ComPtr<IOmTextRange> range;
    // For five characters: 0 lies before the first position, 7 lies beyond the end as a start and
    // as an end, and 3 to 2 runs backwards. An end one past the last character is still accepted,
    // as 10 is for nine characters in the script test below.
    for (const auto& [start, end] : {std::pair{0, 5}, {7, 7}, {3, 2}, {1, 7}}) {
        EXPECT_EQ(m_wrapper->TextRange(start, end, range.Put()), E_FAIL) << start << " " << end;
        EXPECT_FALSE(TakesErrorInfo()) << start << " " << end;
    }
}

using VBScriptBlocks = InVBScript<TextBlocks>;
using JScriptBlocks = InJScript<TextBlocks>;

TEST_F(VBScriptBlocks, ReadsAndReplacesItsTextAndRangesOfIt) {
    // An end of 0 means "to the end of the text". Err.Clear before each call keeps an earlier
    // error number from being listed again, and On Error Goto 0 makes the last two statements able
    // to fail the run.
    ASSERT_TRUE(
        m_host.Run("spaced = Block.Text\n"
                   "lines = Block.TextLF\n"
                   "Block.TextLF = \"0123\" & vbCr & \"5678\"\n"
                   "whole = Block.TextRange(1, 0).Text & \"|\" & Block.TextRange(3, 10).Text\n"
                   "On Error Resume Next\n"
                   "For Each pair In Array(Array(0, 5), Array(11, 11), Array(5, 4), Array(1, 10))\n"
                   "  Err.Clear\n"
                   "  Set r = Block.TextRange(pair(0), pair(1))\n"
                   "  refused = refused & Hex(Err.Number) & \" \"\n"
                   "Next\n"
                   "On Error Goto 0\n"
                   "same = Block.Parent Is Box.Parent\n"
                   "kind = Block.Object.Type\n"))
        << m_host.DescribeError();
    // Text shows the paragraph end as one space, TextLF as a carriage return and line feed; the
    // tab stays in both.
    EXPECT_EQ(Evaluate("spaced & \"/\" & lines"), "ab \tc/ab\r\n\tc");
    EXPECT_EQ(Evaluate("whole"), "0123 5678|23 5678");
    // The text now has nine characters, so 11 is refused as a start, while 1 to 10 ends one past
    // the last character and gives 0, no error.
    EXPECT_EQ(Evaluate("refused"), "80004005 80004005 80004005 0 ");
    EXPECT_EQ(Evaluate("same & \" \" & kind"), "True 5");
    EXPECT_EQ(m_block.GetTextArea(0)->GetText(), "0123\r5678");
    // One step is enough, since replacing the text is the one change in the script.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(m_block.GetRawText(true), "ab\r\n\tc");
}

TEST_F(VBScriptBlocks, ItsGraphicIsItsFrameAndTakesACopyOfAnotherAsOneUndoStep) {
    // A duplicate is kept because the block's own symbol is about to be replaced; the later
    // comparisons go by content, not by identity.
    const Ref<CSymbol> frame = m_block.GetSymbol()->Duplicate();
    ASSERT_TRUE(
        m_host.Run("Set first = Block.Graphic\n"
                   "differ = Not (first Is Block.Graphic)\n"
                   "parentIsBlock = first.Parent Is Block\n"
                   "Set Block.Graphic = Box.Shape.Graphic\n"
                   "Set Block.Graphic = Box\n"))
        << m_host.DescribeError();
    EXPECT_EQ(Evaluate("differ & \" \" & parentIsBlock"), "True True");
    // Different objects with equal content: the block took a copy and does not share the shape's
    // symbol.
    ASSERT_NE(m_block.GetSymbol(), m_shape.GetSymbol());
    EXPECT_TRUE(m_block.GetSymbol()->IsEqual(*m_shape.GetSymbol())) << "a copy of the shape's graphic";
    EXPECT_FALSE(m_block.GetSymbol()->IsEqual(*frame));
    // The script assigns twice, from a Graphic and from the object itself, yet a single undo
    // brings the first frame back.
    ASSERT_TRUE(Undo());
    EXPECT_TRUE(m_block.GetSymbol()->IsEqual(*frame));
}

TEST_F(JScriptBlocks, AttachesToAHostAndIsFreedInOneStepEach) {
    const std::uint64_t before = document.GetUndoManager().GetLastDoneStep();
    ASSERT_TRUE(m_host.Run("Block.UnattachFromLine();")) << m_host.DescribeError();
    // Freeing a block that hangs on nothing succeeds and leaves no step.
    EXPECT_EQ(document.GetUndoManager().GetLastDoneStep(), before);

    ASSERT_TRUE(m_host.Run("Block.AttachTo(Box);")) << m_host.DescribeError();
    EXPECT_EQ(HostOf(m_block), &m_shape);
    // The host does not hang on its own label, nor anything on itself.
    ASSERT_TRUE(m_host.Run("Block.AttachTo(Block); Block.AttachTo(Block.Parent);")) << m_host.DescribeError();
    EXPECT_EQ(HostOf(m_block), &m_shape);
    ASSERT_TRUE(m_host.Run("Block.UnattachFromLine();")) << m_host.DescribeError();
    EXPECT_EQ(HostOf(m_block), nullptr);
    // Two undos lead back through the release and the attachment. Had the two ignored AttachTo
    // calls left steps, the second undo would not reach the free block.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(HostOf(m_block), &m_shape);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(HostOf(m_block), nullptr);
}

TEST_F(JScriptBlocks, CopiesAnotherFormatOntoItsFrameAndLeaderLine) {
    // The variable ends is filled before Block.LeaderLine is assigned, so it shows what the
    // DestArrowhead assignment did by itself. Box is no line format, so the last assignment must
    // throw.
    ASSERT_TRUE(
        m_host.Run("Other.Fill.FillColor = 255;\n"
                   "Other.LeaderLine.Color = 65280;\n"
                   "Other.SourceArrowhead.Style = 3;\n"
                   "Other.DestArrowhead.Style = 2;\n"
                   "Block.DestArrowhead = Other.DestArrowhead;\n"
                   "var ends = Block.SourceArrowhead.Style + ' ' + Block.DestArrowhead.Style;\n"
                   "Block.Fill = Other.Fill;\n"
                   "Block.LeaderLine = Other.LeaderLine;\n"
                   "var fill = Block.Fill.FillColor, leader = Block.LeaderLine.Color;\n"
                   "var refused = 0;\n"
                   "try { Block.Line = Box; } catch (e) { refused = e.number; }\n"))
        << m_host.DescribeError();
    // The shift by 0 turns the negative error number into an unsigned one: -2147154340 becomes
    // 8005065c in hexadecimal.
    EXPECT_EQ(Evaluate("[fill, leader, (refused >>> 0).toString(16)].join(',')"), "255,65280,8005065c");
    EXPECT_EQ(ReadAttribute(m_block, Attribute::FillColor), 255);
    EXPECT_EQ(m_block.GetLeaderAttributes().GetAttribute(Attribute::LineColor, 0), 65280);
    // Only the destination's arrowhead came across.
    EXPECT_THAT(Evaluate("ends"), testing::EndsWith(" 2"));
    // "3 2" would mean that the source arrowhead had been copied along with the destination's.
    EXPECT_NE(Evaluate("ends"), "3 2");
    // Takes back the leader line, the last change that succeeded; the refused Line assignment left
    // no step in front of it.
    ASSERT_TRUE(Undo());
    EXPECT_NE(m_block.GetLeaderAttributes().GetAttribute(Attribute::LineColor, 0), 65280);
}

TEST_F(VBScriptBlocks, BecomesAShapeThatCarriesItsText) {
    ASSERT_TRUE(
        m_host.Run("Set made = Block.ConvertToShape()\n"
                   "text = made.Text\n"))
        << m_host.DescribeError();
    EXPECT_EQ(Evaluate("text"), "ab \tc");
    // The converted block is out of the chart, but the object still exists, so m_block may be
    // asked.
    EXPECT_EQ(m_block.GetChart(), nullptr);
    EXPECT_THAT(ObjectsOf(chart, ObjectType::TextBlock), testing::ElementsAre(&m_other));
}

TEST_F(JScriptBlocks, AreAddedToADiagramAndMadeFromAShape) {
    // A width and height of -1 give one inch each, with the given point as the top left corner.
    // With a real size the point is the centre: 5000 - 2000 / 2 = 4000.
    ASSERT_TRUE(
        m_host.Run("var added = Diagram.Objects.AddTextBlock(1000, 1000, -1, -1, 'New', false);\n"
                   "var square = [added.Object.Left, added.Object.Top, added.Object.Width, added.Object.Height];\n"
                   "var centred = Diagram.Objects.AddTextBlock(5000, 5000, 2000, 1000, 'Two', false).Object.Left;\n"
                   "var refused = 0;\n"
                   "try { Box.TextBlock; } catch (e) { refused = e.number; }\n"
                   "var again = added.Object.TextBlock.Text;\n"
                   "var made = Box.Shape.ConvertToTextBlock();\n"
                   "var converted = made.Object.Type;\n"))
        << m_host.DescribeError();
    EXPECT_EQ(
        Evaluate("[added.Text, square.join(' '), centred, (refused >>> 0).toString(16), again, converted].join('|')"),
        "New|1000 1000 " + std::to_string(kUnitsPerInch) + " " + std::to_string(kUnitsPerInch) +
            "|4000|8005061e|New|5");
    EXPECT_EQ(m_shape.GetChart(), nullptr);
    ASSERT_TRUE(Undo());  // the conversion
    EXPECT_EQ(m_shape.GetChart(), &chart);
    ASSERT_TRUE(Undo());  // the second block
    ASSERT_TRUE(Undo());  // the first
    // What remains are the two blocks that the fixture added.
    EXPECT_EQ(ObjectsOf(chart, ObjectType::TextBlock).size(), 2u);
}

TEST_F(JScriptBlocks, ABlockAddedBeyondTheDrawingStopsAtItsLastCoordinate) {
    // Each corner worked out from the arguments lies beyond what 32 bits hold; the last argument snaps the seed's.
    ASSERT_TRUE(
        m_host.Run("var far = Diagram.Objects.AddTextBlock(-2147483648, 2147483647, 2147483647, 1000, 'x', false);\n"
                   "var frame = [far.Object.Left, far.Object.Top, far.Object.Width, far.Object.Height];\n"
                   "var snapped = Diagram.Objects.AddTextBlock(-1, 2147483647, -2147483648, -2147483648, '',"
                   " true).Object.Type;\n"))
        << m_host.DescribeError();
    // Left, Top and Width are held at the limit, Left with a minus sign, while the height of 1000
    // lies within it and stays as given.
    const std::string last = std::to_string(kCoordinateLimit);
    EXPECT_EQ(Evaluate("frame.join(' ') + '|' + snapped"), "-" + last + " " + last + " " + last + " 1000|5");
    ASSERT_TRUE(Undo());
    ASSERT_TRUE(Undo());
    EXPECT_EQ(ObjectsOf(chart, ObjectType::TextBlock).size(), 2u);
}

}  // namespace
}  // namespace ledgrove::test
