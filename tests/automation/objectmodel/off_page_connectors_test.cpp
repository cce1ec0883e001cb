// A diagram's off-page connectors through the dual model: the manager's options read back as written, the label
// style's two values, the markers' formats and fonts, and the same through scripts.
#include <gmock/gmock.h>

#include "automation/objectmodel/om_diagram.h"
#include "automation/objectmodel/om_off_page.h"
#include "automation/objectmodel/om_shape.h"
#include "automation/objectmodel/wrapper_port.h"
#include "core/lines/offpage/off_page_connectors.h"
#include "core/model/chart/chart.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/undo_manager.h"
#include "platform/graphics/attributes/attribute_set.h"
#include "resources/object_model_ids.h"
#include "support/automation/scripted_fixture.h"
#include "support/core/document_fixture.h"

namespace ledgrove::test {
namespace {

// Writes the diagram's off-page connector settings through the COM interface and compares them
// with the options that the chart's own manager holds. The constructor fetches the diagram's
// wrapper and takes the connectors object from it, so the tests start from the same path that a
// client would follow. Format and font objects are fetched by getter as IDispatch and then queried
// for their real interface. The script tests at the end reach the same connectors object under a
// global name, so both routes change one set of options.
class OffPageConnectors : public DocumentFixture {
protected:
    OffPageConnectors() {
        ComPtr<IOmDiagram> diagram;
        EXPECT_EQ(GetOmDiagram(&chart, kOmModelVersion, diagram.Put()), S_OK);
        EXPECT_EQ(diagram->get_OffPageConnectors(m_connectors.Put()), S_OK);
    }

    const OffPageOptions& Options() const { return chart.GetOffPageConnectors().GetOptions(); }

    template <class Interface>
    ComPtr<Interface> Take(HRESULT (IOmOffPageConnectors::*getter)(IDispatch**)) {
        ComPtr<IDispatch> made;
        EXPECT_EQ((m_connectors.Get()->*getter)(made.Put()), S_OK);
        return QueryAs<Interface>(made.Get());
    }

    void AddScriptObjects(ScriptHost& host) { host.AddObject("OffPage", m_connectors.Get()); }

    // The port is declared before the scope that installs it, and both come before m_connectors.
    // Members are destroyed in reverse order, so the wrapper is released while the port is still
    // installed.
    OmWrapperPort m_port;
    ScopedPort<WrapperPort> m_installed{m_port};
    CShape& m_shape = AddShapeAt(0);
    ComPtr<IOmOffPageConnectors> m_connectors;
};

TEST_F(OffPageConnectors, OptionsAreTheManagersAndMarkTheDocumentWithoutAStep) {
    // The last undo step is noted here so that the test can show that five option writes add none.
    const std::uint64_t step = document.GetUndoManager().GetLastDoneStep();
    // Cleared first, because building the fixture has already changed the document. The later
    // IsModified check then speaks for the option writes alone.
    document.SetModifiedFlag(false);
    EXPECT_EQ(m_connectors->put_Enabled(VARIANT_TRUE), S_OK);
    // A number is stored as a flag: 5 reads back from the manager as true.
    EXPECT_EQ(m_connectors->put_ShareNumbers(5), S_OK);
    EXPECT_EQ(m_connectors->put_ArrowMarkers(VARIANT_TRUE), S_OK);
    EXPECT_EQ(m_connectors->put_ShowPageBreaks(VARIANT_FALSE), S_OK);
    EXPECT_EQ(m_connectors->put_ShowPageLabels(VARIANT_TRUE), S_OK);
    EXPECT_TRUE(Options().enabled);
    EXPECT_TRUE(Options().shareNumbers);
    // The Boolean ArrowMarkers has no flag of its own in the options. Writing true selects the Tag
    // marker shape.
    EXPECT_EQ(Options().markerShape, OffPageMarkerShape::Tag);
    EXPECT_FALSE(Options().showPageBreaks);
    EXPECT_TRUE(Options().showPageLabels);
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(document.GetUndoManager().GetLastDoneStep(), step);
    // Starts as the opposite of the expected answer, so a getter that succeeds without writing its
    // result would fail the check.
    VARIANT_BOOL on = VARIANT_FALSE;
    EXPECT_EQ(m_connectors->get_Enabled(&on), S_OK);
    EXPECT_EQ(on, VARIANT_TRUE);
    EXPECT_EQ(m_connectors->get_ShowPageBreaks(&on), S_OK);
    EXPECT_EQ(on, VARIANT_FALSE);
}

// The written number is not kept: 7 is stored as Letters and so reads back as 1, while 0 stays 0.
TEST_F(OffPageConnectors, ZeroIsNumbersAndEveryOtherStyleReadsAsLetters) {
    const struct {
        LONG written;
        OffPageLabelStyle stored;
        LONG read;
    } cases[] = {
        {0, OffPageLabelStyle::Numbers, 0}, {7, OffPageLabelStyle::Letters, 1}, {1, OffPageLabelStyle::Letters, 1}};
    LONG style = -1;
    for (const auto& each : cases) {
        EXPECT_EQ(m_connectors->put_LabelStyle(each.written), S_OK);
        EXPECT_EQ(Options().labelStyle, each.stored) << each.written;
        EXPECT_EQ(m_connectors->get_LabelStyle(&style), S_OK);
        EXPECT_EQ(style, each.read);
    }
    // The writes above end in Numbers or Letters, so a third style has to be set directly on the
    // manager. Starting from a copy of the current options leaves the other settings alone.
    OffPageOptions none = Options();
    none.labelStyle = static_cast<OffPageLabelStyle>(2);
    chart.GetOffPageConnectors().SetOptions(none);
    EXPECT_EQ(m_connectors->get_LabelStyle(&style), S_OK);
    EXPECT_EQ(style, 1) << "a style of none chosen elsewhere";
}

TEST_F(OffPageConnectors, TheMarkersTakeAShapesFillAndTheirFontsAreTheirOwn) {
    const ComPtr<IOmFillFormat> first = Take<IOmFillFormat>(&IOmOffPageConnectors::get_Fill);
    const ComPtr<IOmFillFormat> second = Take<IOmFillFormat>(&IOmOffPageConnectors::get_Fill);
    ASSERT_TRUE(first && second);
    // Each get_Fill makes a new wrapper, yet a colour written through the first is read through
    // the second, so the wrappers hold no colour of their own.
    EXPECT_NE(first.Get(), second.Get());
    EXPECT_EQ(first->put_FillColor(0x0000FF), S_OK);
    LONG color = 0;
    EXPECT_EQ(second->get_FillColor(&color), S_OK);
    EXPECT_EQ(color, 0x0000FF) << "both stand for the markers' fill";

    ComPtr<IOmShape> shape;
    ASSERT_EQ(GetOmShape(&m_shape, kOmModelVersion, shape.Put()), S_OK);
    ASSERT_EQ(shape->put_FillColor(0x00FF00), S_OK);
    ComPtr<IOmShapeFormat> format;
    ASSERT_EQ(shape->get_Format(format.Put()), S_OK);
    ComPtr<IOmFillFormat> shapeFill;
    ASSERT_EQ(format->get_Fill(shapeFill.Put()), S_OK);
    // Read before the fill is assigned, to show that putref_Fill copies fill attributes and leaves
    // the line colour as it was.
    const std::int32_t lineColor = chart.GetOffPageConnectors().GetAttributes().GetAttribute(Attribute::LineColor);
    EXPECT_EQ(m_connectors->putref_Fill(shapeFill.Get()), S_OK);
    EXPECT_EQ(second->get_FillColor(&color), S_OK);
    EXPECT_EQ(color, 0x00FF00);
    EXPECT_EQ(chart.GetOffPageConnectors().GetAttributes().GetAttribute(Attribute::LineColor), lineColor)
        << "the fill alone";
    // The connectors object is a valid IDispatch but not a fill format, so the assignment is
    // refused with an error code.
    EXPECT_EQ(m_connectors->putref_Fill(m_connectors.Get()), IDE_OM_FORMAT_FAILED);

    const ComPtr<IOmTextFont> labels = Take<IOmTextFont>(&IOmOffPageConnectors::get_LabelFont);
    const ComPtr<IOmTextFont> markers = Take<IOmTextFont>(&IOmOffPageConnectors::get_MarkerFont);
    double before = 0, after = 0;
    ASSERT_EQ(markers->get_Size(&before), S_OK);
    // Six points of difference keep the two fonts apart: if they shared storage, the marker size
    // would also read before + 6.
    EXPECT_EQ(labels->put_Size(before + 6), S_OK);
    EXPECT_EQ(markers->get_Size(&after), S_OK);
    EXPECT_EQ(after, before);
    EXPECT_EQ(labels->get_Size(&after), S_OK);
    EXPECT_EQ(after, before + 6);
}

using VBScriptOffPageConnectors = InVBScript<OffPageConnectors>;
using JScriptOffPageConnectors = InJScript<OffPageConnectors>;

TEST_F(VBScriptOffPageConnectors, SetsAndReadsTheOptions) {
    ASSERT_TRUE(m_host.Run("OffPage.Enabled = True\nOffPage.LabelStyle = 0\nOffPage.Line.Color = 255\n"))
        << m_host.DescribeError();
    // ArrowMarkers was not written by the script, so False is its value on a new chart. VBScript
    // writes Booleans as True and False when it joins text, whereas JScript writes them in lower
    // case.
    EXPECT_EQ(Evaluate("OffPage.Enabled & \",\" & OffPage.LabelStyle & \",\" & OffPage.ArrowMarkers"), "True,0,False");
}

TEST_F(JScriptOffPageConnectors, ReadsTheFonts) {
    EXPECT_EQ(Evaluate("typeof OffPage.MarkerFont.Size + ',' + OffPage.ShowPageBreaks"), "number,true");
}

}  // namespace
}  // namespace ledgrove::test
