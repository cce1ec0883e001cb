// The arrowhead format of each end of a line, handed out by a connector's format and by a selection: which attributes
// each end reads and writes, the values passed unchanged, one undo step a write, and the same through scripts.
#include <gmock/gmock.h>

#include "automation/objectmodel/om_arrowhead_format.h"
#include "automation/objectmodel/om_connector.h"
#include "automation/objectmodel/om_diagram_object.h"
#include "automation/objectmodel/om_line_format.h"
#include "automation/objectmodel/om_selection.h"
#include "core/lines/line.h"
#include "core/model/chart/chart.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/undo_manager.h"
#include "support/automation/script_host.h"
#include "support/core/document_fixture.h"

namespace ledgrove::test {
namespace {

// Two shapes are joined by two lines running opposite ways, and arrowhead objects obtained from a
// line's format or from a selection are used to write to them. Results are checked with Own on the
// lines themselves, so a getter and setter that were wrong in the same way would still be caught.
// FormatOf and SelectionOf hide the COM calls that lead to the arrowhead objects. The scripted
// tests reuse this fixture and hand the same wrappers to a script host.
class Arrowheads : public DocumentFixture {
protected:
    // The connector is released on return, so the format has to work without the caller holding
    // its connector. Each call starts again from the line, which lets a test compare two
    // separately obtained formats.
    ComPtr<IOmConnectorFormat> FormatOf(CLine& line) {
        ComPtr<IOmConnector> connector;
        ComPtr<IOmConnectorFormat> format;
        EXPECT_EQ(GetOmConnector(&line, kOmModelVersion, connector.Put()), S_OK);
        EXPECT_EQ(connector->get_Format(format.Put()), S_OK);
        return format;
    }
    // Ownership of the core selection moves into MakeOmSelection, so the caller holds just the
    // wrapper and must keep it while using the selection.
    ComPtr<IOmSelection> SelectionOf(std::initializer_list<CDiagramObject*> objects) {
        auto selection = std::make_unique<CSelection>(chart);
        for (CDiagramObject* object : objects)
            selection->Add(*object);
        ComPtr<IOmSelection> wrapper;
        EXPECT_EQ(MakeOmSelection(std::move(selection), kOmModelVersion, wrapper.Put()), S_OK);
        return wrapper;
    }

    // Members are initialised in the order they are declared, so both shapes must stay above the
    // lines that connect them.
    CShape& m_first = AddShapeAt(0);
    CShape& m_second = AddShapeAt(1);
    CLine& m_line = AddLine(m_first, m_second);
    CLine& m_back = AddLine(m_second, m_first);
};

TEST_F(Arrowheads, EachEndReadsAndWritesItsOwnThreeAttributes) {
    ComPtr<IOmConnectorFormat> format = FormatOf(m_line);
    ComPtr<IOmArrowheadFormat> source;
    ComPtr<IOmArrowheadFormat> dest;
    ASSERT_EQ(format->get_SourceArrowhead(source.Put()), S_OK);
    ASSERT_EQ(format->get_DestArrowhead(dest.Put()), S_OK);
    // Set directly in the model, not through the wrapper: the 4 must survive the source end's
    // put_Style(7) and then be what dest reads back.
    SetOwn(m_line, Attribute::DestArrowStyle, 4);

    std::uint64_t step = LastStep();
    ASSERT_EQ(source->put_Style(7), S_OK);
    EXPECT_NE(LastStep(), step);
    // Size travels as a SHORT, so -1 has to keep its sign on the way into the attribute and out
    // again. The colour that follows has bits above the low 24, which must not be masked off.
    ASSERT_EQ(source->put_Size(-1), S_OK);
    ASSERT_EQ(source->put_Color(0x11000000), S_OK);
    ASSERT_EQ(dest->put_Size(3), S_OK);
    ASSERT_EQ(dest->put_Color(0x0000FF), S_OK);
    EXPECT_EQ(Own(m_line, Attribute::SourceArrowStyle), 7);
    EXPECT_EQ(Own(m_line, Attribute::SourceArrowSize), -1);
    EXPECT_EQ(Own(m_line, Attribute::SourceArrowColor), 0x11000000);
    EXPECT_EQ(Own(m_line, Attribute::DestArrowStyle), 4);
    EXPECT_EQ(Own(m_line, Attribute::DestArrowSize), 3);
    EXPECT_EQ(Own(m_line, Attribute::DestArrowColor), 0x0000FF);

    LONG value = 0;
    SHORT size = 0;
    EXPECT_EQ(dest->get_Style(&value), S_OK);
    EXPECT_EQ(value, 4);
    EXPECT_EQ(source->get_Size(&size), S_OK);
    EXPECT_EQ(size, -1);
    EXPECT_EQ(source->get_Color(&value), S_OK);
    EXPECT_EQ(value, 0x11000000);
    // Two objects of one end see each other's writes.
    ComPtr<IOmArrowheadFormat> again;
    // The temporary format is gone once this statement ends, and the arrowhead taken from it must
    // still answer.
    ASSERT_EQ(FormatOf(m_line)->get_SourceArrowhead(again.Put()), S_OK);
    EXPECT_EQ(again->get_Style(&value), S_OK);
    EXPECT_EQ(value, 7);

    // Takes back just the latest write, dest's colour. The size of 3 written immediately before it
    // stays, which shows that the two writes were separate steps.
    ASSERT_TRUE(UndoLastEdit(document));
    EXPECT_NE(Own(m_line, Attribute::DestArrowColor), 0x0000FF);
    EXPECT_EQ(Own(m_line, Attribute::DestArrowSize), 3);

    ComPtr<IDispatch> parent;
    ComPtr<IOmObject> wrapper;
    ASSERT_EQ(source->get_Parent(parent.Put()), S_OK);
    ASSERT_EQ(GetOmObject(&m_line, kOmModelVersion, wrapper.Put()), S_OK);
    // The parent is the line's own wrapper, not the format it was reached through. Comparing
    // pointers also requires GetOmObject to hand out that same wrapper again.
    EXPECT_EQ(parent.Get(), static_cast<IDispatch*>(wrapper.Get()));
}

TEST_F(Arrowheads, ASelectionsEndReadsWhatItsLinesShareAndWritesThemAllInOneStep) {
    // The destination styles differ (2 and 5) while the source styles agree (1), so one selection
    // covers both the mixed and the shared case.
    SetOwn(m_line, Attribute::DestArrowStyle, 2);
    SetOwn(m_back, Attribute::DestArrowStyle, 5);
    SetOwn(m_line, Attribute::SourceArrowStyle, 1);
    SetOwn(m_back, Attribute::SourceArrowStyle, 1);
    ComPtr<IOmSelection> selection = SelectionOf({&m_line, &m_back});
    ComPtr<IOmArrowheadFormat> dest;
    ComPtr<IOmArrowheadFormat> source;
    ASSERT_EQ(selection->get_DestArrowhead(dest.Put()), S_OK);
    ASSERT_EQ(selection->get_SourceArrowhead(source.Put()), S_OK);
    LONG style = 0;
    EXPECT_EQ(dest->get_Style(&style), S_OK);
    // Differing values are no error: the call succeeds and hands out kAbsent in place of a style.
    EXPECT_EQ(style, CAttributeSet::kAbsent);
    EXPECT_EQ(source->get_Style(&style), S_OK);
    EXPECT_EQ(style, 1);

    const std::uint64_t step = LastStep();
    ASSERT_EQ(dest->put_Style(3), S_OK);
    EXPECT_NE(LastStep(), step);
    EXPECT_EQ(Own(m_line, Attribute::DestArrowStyle), 3);
    EXPECT_EQ(Own(m_back, Attribute::DestArrowStyle), 3);
    // The write to the destination end must leave the source end's shared 1 alone on the same
    // lines.
    EXPECT_EQ(Own(m_back, Attribute::SourceArrowStyle), 1);
    ASSERT_TRUE(UndoLastEdit(document));
    EXPECT_EQ(Own(m_back, Attribute::DestArrowStyle), 5);

    // An end assigned an arrowhead takes that arrowhead's end, and nothing else of its line.
    CLine& third = AddLine(m_first, m_second, Side::Bottom, Side::Bottom);
    // Each value has its part in the check: 9 and 4 belong to the end that is copied, while the
    // destination style 8 and the green line colour would show up if the wrong end or the whole
    // line format were taken.
    SetOwn(third, Attribute::SourceArrowStyle, 9);
    SetOwn(third, Attribute::SourceArrowSize, 4);
    SetOwn(third, Attribute::DestArrowStyle, 8);
    SetOwn(third, Attribute::LineColor, 0x00FF00);
    ComPtr<IOmArrowheadFormat> other;
    ASSERT_EQ(FormatOf(third)->get_SourceArrowhead(other.Put()), S_OK);
    ComPtr<IOmSelection> both = SelectionOf({&m_line, &m_back});
    // The property names the end written to and the argument names the end read from. Here the
    // source end of third (style 9, size 4) lands on the destination end of both lines.
    EXPECT_EQ(both->putref_DestArrowhead(other.Get()), S_OK);
    for (const CLine* line : {&m_line, &m_back}) {
        EXPECT_EQ(Own(*line, Attribute::DestArrowStyle), 9);
        EXPECT_EQ(Own(*line, Attribute::DestArrowSize), 4);
        EXPECT_EQ(Own(*line, Attribute::SourceArrowStyle), 1);
        EXPECT_NE(Own(*line, Attribute::LineColor), 0x00FF00);
    }
    // A connector's end does the same; a whole format gives the same end.
    EXPECT_EQ(FormatOf(m_line)->putref_SourceArrowhead(FormatOf(third).Get()), S_OK);
    // The argument was a whole format, so the property picks the end: third's source style 9
    // arrives and not its destination style 8. The 9 on the destination end is left from the
    // selection's assignment above.
    EXPECT_EQ(Own(m_line, Attribute::SourceArrowStyle), 9);
    EXPECT_EQ(Own(m_line, Attribute::DestArrowStyle), 9);
    const std::uint64_t unchanged = LastStep();
    // A null arrowhead is refused with this specific code, and the refusal must not leave an empty
    // undo step behind.
    EXPECT_EQ(both->putref_SourceArrowhead(nullptr), static_cast<HRESULT>(0x8005065C));
    EXPECT_EQ(LastStep(), unchanged);
}

// The wrapper is built by hand from an attribute holder, so that the selection behind it can be
// destroyed while the wrapper is still held.
TEST_F(Arrowheads, AFormatObjectThatHasGoneAnswersUnexpected) {
    ComPtr<IOmArrowheadFormat> dest;
    {
        auto selection = std::make_unique<CSelection>(chart);
        selection->Add(m_line);
        COmAttributeHolder* holder = nullptr;
        ASSERT_EQ(COmAttributeHolder::Create(&holder), S_OK);
        holder->AttachToSelection(*selection, FormatKind::SelectionArrowheads);
        ASSERT_EQ(GetOmArrowheadFormat(holder, false, kOmModelVersion, dest.Put()), S_OK);
        // Gives up the reference that Create returned. The holder is used once more below, which
        // relies on dest keeping a reference of its own.
        holder->Release();
        // The 7 stands where the model version goes, and the request fails with E_FAIL although
        // the holder is still attached.
        EXPECT_EQ(GetOmArrowheadFormat(holder, false, 7, ComPtr<IOmArrowheadFormat>{}.Put()), E_FAIL);
    }
    LONG style = 0;
    // The selection died with the block above, so reading and writing both have to notice the
    // loss.
    EXPECT_EQ(dest->get_Style(&style), E_UNEXPECTED);
    EXPECT_EQ(dest->put_Style(1), E_UNEXPECTED);
}

class ScriptedArrowheads : public Arrowheads, public testing::WithParamInterface<ScriptLanguage> {};

TEST_P(ScriptedArrowheads, SetBothEndsOfALineAndOfASelection) {
    ScriptHost host{GetParam()};
    ComPtr<IOmConnector> connector;
    ASSERT_EQ(GetOmConnector(&m_line, kOmModelVersion, connector.Put()), S_OK);
    host.AddObject("Line", connector.Get());
    // The temporary wrapper is released at the end of this statement, so the host's own reference
    // has to keep it alive for the script.
    host.AddObject("Selection", SelectionOf({&m_line, &m_back}).Get());
    const bool vb = GetParam() == ScriptLanguage::VBScript;
    // Both branches make the same four assignments, the source end through the line and the
    // destination end through the selection, so one set of checks serves both languages.
    ASSERT_TRUE(host.Run(vb ? "Line.Format.SourceArrowhead.Style = 6\n"
                              "Line.Format.SourceArrowhead.Size = 2\n"
                              "Selection.DestArrowhead.Color = &HFF0000&\n"
                              "Selection.DestArrowhead.Style = 3\n"
                            : "Line.Format.SourceArrowhead.Style = 6;\n"
                              "Line.Format.SourceArrowhead.Size = 2;\n"
                              "Selection.DestArrowhead.Color = 0xFF0000;\n"
                              "Selection.DestArrowhead.Style = 3;\n"))
        << host.DescribeError();
    EXPECT_EQ(Own(m_line, Attribute::SourceArrowStyle), 6);
    EXPECT_EQ(Own(m_line, Attribute::SourceArrowSize), 2);
    for (const CLine* line : {&m_line, &m_back}) {
        EXPECT_EQ(Own(*line, Attribute::DestArrowColor), 0xFF0000);
        EXPECT_EQ(Own(*line, Attribute::DestArrowStyle), 3);
    }
    // Reads through the line's own format what the script wrote through the selection.
    EXPECT_EQ(host.Evaluate("Line.Format.DestArrowhead.Style")->ToText(), "3");
}

INSTANTIATE_TEST_SUITE_P(Engines, ScriptedArrowheads,
                         testing::Values(ScriptLanguage::VBScript, ScriptLanguage::JScript));

}  // namespace
}  // namespace ledgrove::test
