// The common font interface over the indicators, the off-page markers and a legend, and the legend's wrapper: how each
// reads its switches, how a change reaches the model, and the same through scripts.
#include <gmock/gmock.h>

#include <utility>

#include "automation/objectmodel/om_diagram.h"
#include "automation/objectmodel/om_diagram_object.h"
#include "automation/objectmodel/om_fill_format.h"
#include "automation/objectmodel/om_font.h"
#include "automation/objectmodel/om_format.h"
#include "automation/objectmodel/om_legend.h"
#include "automation/objectmodel/om_line_format.h"
#include "core/data/legend/legend.h"
#include "core/lines/offpage/off_page_connectors.h"
#include "core/model/chart/chart.h"
#include "core/model/shapes/shape.h"
#include "core/model/styles/font_style.h"
#include "core/model/undo/transactions.h"
#include "core/model/undo/undo_manager.h"
#include "support/automation/script_host.h"
#include "support/core/chart_test.h"
#include "support/core/document_fixture.h"
#include "support/core/event_log.h"

namespace ledgrove::test {
namespace {

// Runs the text font interface against three owners: the chart's number font, its off-page
// connector fonts and a legend placed on the chart. The helpers fetch an interface afresh on each
// call and expect the fetch to succeed, so what a test reads comes from the model and not from a
// wrapper it kept. Tests write through the interface and check the model's style, or set the style
// and check what the interface reports. The step number tells whether a write can be undone, and
// the event log counts or vetoes the legend's change. The scripted fixture drives the legend
// through two script engines.
class Fonts : public DocumentFixture {
protected:
    Fonts() {
        // The legend has to be on the chart before a test writes to it, because its changes run in
        // a transaction and an object on no chart cannot begin one.
        chart.AddObject(*m_legend);
        m_legend->SetPosition({200, 200, kUnitsPerInch, kUnitsPerInch, 0}, PositionChange::Placement);
    }
    ComPtr<IOmTextFont> Indicator() {
        ComPtr<IOmTextFont> font;
        EXPECT_EQ(GetOmIndicatorFont(&chart, kOmModelVersion, font.Put()), S_OK);
        return font;
    }
    // Selector 0 reaches the marker's font and 1 the label's, two styles stored apart in the
    // chart's off-page connectors.
    ComPtr<IOmTextFont> OffPage(std::int32_t selector) {
        ComPtr<IOmTextFont> font;
        EXPECT_EQ(GetOmOffPageConnectorFont(&chart, selector, kOmModelVersion, font.Put()), S_OK);
        return font;
    }
    ComPtr<IOmLegend> Legend() {
        ComPtr<IOmLegend> legend;
        EXPECT_EQ(GetOmLegend(m_legend.Get(), kOmModelVersion, legend.Put()), S_OK);
        return legend;
    }
    ComPtr<IOmTextFont> LegendFont() {
        ComPtr<IOmTextFont> font;
        EXPECT_EQ(Legend()->get_Font(font.Put()), S_OK);
        return font;
    }
    // Starts from 99, a value no test expects, so a getter that returned S_OK without writing its
    // result would still fail the comparison.
    static LONG Bold(IOmTextFont* font) {
        LONG bold = 99;
        EXPECT_EQ(font->get_Bold(&bold), S_OK);
        return bold;
    }

    // Held by the fixture and built before the constructor body runs, which adds it to the chart.
    // A test can still name the legend after deleting it from the chart.
    Ref<CLegend> m_legend = MakeRef<CLegend>();
    EventLog m_events;
};

TEST_F(Fonts, EachFontReportsItsSwitchesAsItsMemberDoes) {
    chart.GetNumberFontStyle().bold = OnOff::Unset;
    // The marker style is copied, edited and set back, as is the legend's below, while the number
    // font above is changed directly through the reference its getter returns.
    CFontStyle marker = chart.GetOffPageConnectors().GetMarkerFontStyle();
    marker.bold = OnOff::Unset;
    chart.GetOffPageConnectors().SetMarkerFontStyle(marker);
    CFontStyle legendStyle = m_legend->GetFontStyle();
    legendStyle.bold = OnOff::Unset;
    m_legend->SetFontStyle(legendStyle);
    // The same unset switch reads three ways: 0 for the indicator, -1 for the off-page marker and
    // 2 for the legend. Code that calls these getters cannot treat the results alike.
    EXPECT_EQ(Bold(Indicator().Get()), 0);
    EXPECT_EQ(Bold(OffPage(0).Get()), -1);
    EXPECT_EQ(Bold(LegendFont().Get()), 2);

    // Any nonzero input must turn the switch on without being stored as it came: 5 reads back as
    // -1, -1 and 1, just as -1 does. Each pass writes again through freshly fetched fonts.
    for (const LONG on : {-1L, 5L}) {
        ASSERT_EQ(Indicator()->put_Bold(on), S_OK);
        ASSERT_EQ(OffPage(0)->put_Bold(on), S_OK);
        ASSERT_EQ(LegendFont()->put_Bold(on), S_OK);
        EXPECT_EQ(Bold(Indicator().Get()), -1);
        EXPECT_EQ(Bold(OffPage(0).Get()), -1);
        EXPECT_EQ(Bold(LegendFont().Get()), 1);
    }
    EXPECT_EQ(chart.GetNumberFontStyle().bold, OnOff::On);
}

TEST_F(Fonts, SizesNamesAndColoursCrossAsTheInterfaceCountsThem) {
    ComPtr<IOmTextFont> font = Indicator();
    double size = 0;
    // Sizes are stored in hundredths of a point but read back in whole points: 10.75 is kept as
    // 1075 and reported as 10.0. A script that reads a size and writes it back therefore loses the
    // fraction.
    ASSERT_EQ(font->put_Size(10.75), S_OK);
    EXPECT_EQ(chart.GetNumberFontStyle().size, 1075);
    EXPECT_EQ(font->get_Size(&size), S_OK);
    EXPECT_EQ(size, 10.0);
    // A negative size keeps its sign through the scaling, so -3.5 becomes -350.
    ASSERT_EQ(font->put_Size(-3.5), S_OK);
    EXPECT_EQ(chart.GetNumberFontStyle().size, -350);
    // Whole hundredths stay whole, where the product in binary falls just short of them; others are cut.
    for (const auto& [points, hundredths] : {std::pair{10.1, 1010}, {-2.3, -230}, {8.129, 812}}) {
        ASSERT_EQ(font->put_Size(points), S_OK);
        EXPECT_EQ(chart.GetNumberFontStyle().size, hundredths) << points;
    }
    ASSERT_EQ(font->put_Name(MakeBstr("Tahoma").get()), S_OK);
    BSTR name = nullptr;
    ASSERT_EQ(font->get_Name(&name), S_OK);
    EXPECT_EQ(BstrToAnsi(name), "Tahoma");
    ::SysFreeString(name);

    // The model may hold a symbolic window text colour. The getter resolves it to the system's
    // current colour, so the caller receives a real RGB value.
    chart.GetNumberFontStyle().color = kWindowTextColor;
    LONG colour = 0;
    EXPECT_EQ(font->get_Color(&colour), S_OK);
    EXPECT_EQ(static_cast<COLORREF>(colour), ::GetSysColor(COLOR_WINDOWTEXT));
    // The high bit with a system colour index is the OLE form of a system colour. It is translated
    // as it is written, so the model keeps the RGB value of that moment and not the index.
    ASSERT_EQ(font->put_Color(static_cast<LONG>(0x80000000 | COLOR_HIGHLIGHT)), S_OK);
    EXPECT_EQ(chart.GetNumberFontStyle().color, ::GetSysColor(COLOR_HIGHLIGHT));
    ::SetErrorInfo(0, nullptr);
    // The model's own symbolic value is not accepted from outside, and the colour stored before
    // must survive the refusal. The error object was cleared just above, so the one fetched below
    // can come only from this call.
    EXPECT_NE(font->put_Color(static_cast<LONG>(kWindowTextColor)), S_OK);
    EXPECT_EQ(chart.GetNumberFontStyle().color, ::GetSysColor(COLOR_HIGHLIGHT));
    // The translation's refusal is reported as the font interface's.
    ComPtr<IErrorInfo> info;
    ASSERT_EQ(::GetErrorInfo(0, info.Put()), S_OK);
    GUID reported = GUID_NULL;
    ASSERT_EQ(info->GetGUID(&reported), S_OK);
    EXPECT_EQ(reported, __uuidof(IOmTextFont));

    ComPtr<IOmApplication> parent;
    ComPtr<IOmApplication> application;
    // The two results are compared with each other, and so are the two pointers: Parent and
    // Application must answer alike.
    EXPECT_EQ(font->get_Parent(parent.Put()), font->get_Application(application.Put()));
    EXPECT_EQ(parent.Get(), application.Get());
}

TEST_F(Fonts, TheIndicatorFontChangesInPlaceAndTheOffPageFontsApart) {
    // Read before the second chart is added, so neither adding it nor the italic write may move
    // the step number. The document is still marked as modified.
    const std::uint64_t step = LastStep();
    CChart& other = document.AddChart("Other");
    ASSERT_EQ(Indicator()->put_Italic(1), S_OK);
    EXPECT_EQ(LastStep(), step);
    EXPECT_TRUE(document.IsModified());
    // One style for every diagram of the document.
    EXPECT_EQ(other.GetNumberFontStyle().italic, OnOff::On);

    // A copy taken beforehand, so that writing the label's size can be shown to leave the whole
    // marker style as it was.
    const CFontStyle marker = chart.GetOffPageConnectors().GetMarkerFontStyle();
    ASSERT_EQ(OffPage(1)->put_Size(14), S_OK);
    EXPECT_EQ(chart.GetOffPageConnectors().GetLabelFontStyle().size, 1400);
    EXPECT_EQ(chart.GetOffPageConnectors().GetMarkerFontStyle(), marker);
    VARIANT_BOOL opaque = VARIANT_TRUE;
    ASSERT_EQ(OffPage(0)->put_Opaque(VARIANT_FALSE), S_OK);
    EXPECT_EQ(OffPage(0)->get_Opaque(&opaque), S_OK);
    EXPECT_EQ(opaque, VARIANT_FALSE);
}

TEST_F(Fonts, TheLegendFontChangesThroughTheFontCommandAsOneStepThatAHandlerMayRefuse) {
    const std::uint64_t step = LastStep();
    ASSERT_EQ(LegendFont()->put_Underline(1), S_OK);
    EXPECT_EQ(m_legend->GetFontStyle().underline, OnOff::On);
    // Unlike the indicator's font, the legend's goes through undo, and the handlers hear of it
    // exactly once.
    EXPECT_NE(LastStep(), step);
    EXPECT_EQ(m_events.Count({ObjectEvent::OnFontChange, m_legend.Get()}), 1);
    // A vetoed change is no error to the caller: the setter still returns S_OK, and only the model
    // shows that underline stayed on.
    m_events.Veto({ObjectEvent::OnFontChange, m_legend.Get()});
    ASSERT_EQ(LegendFont()->put_Underline(0), S_OK);
    EXPECT_EQ(m_legend->GetFontStyle().underline, OnOff::On);

    ComPtr<IOmTextFont> wrong;
    EXPECT_EQ(GetOmLegendFont(m_legend.Get(), 7, wrong.Put()), E_FAIL);

    // Deleted, the legend is on no chart, where no transaction can begin: the change is refused as such.
    const ComPtr<IOmTextFont> font = LegendFont();
    DeleteObject(*m_legend);
    const std::uint64_t deleted = LastStep();
    // The write reports S_OK although nothing changes. Reading still works afterwards, and bold is
    // 0, the legend's value for off.
    EXPECT_EQ(font->put_Bold(1), S_OK);
    EXPECT_EQ(LastStep(), deleted);
    EXPECT_EQ(Bold(font.Get()), 0);
}

TEST_F(Fonts, ALegendsFillAndLineAreFormatsOfItsOwnAttributes) {
    ComPtr<IOmLegend> legend = Legend();
    ComPtr<IOmFillFormat> fill;
    ASSERT_EQ(legend->get_Fill(fill.Put()), S_OK);
    const std::uint64_t step = LastStep();
    ASSERT_EQ(fill->put_FillColor(0x00C0C0), S_OK);
    EXPECT_NE(LastStep(), step);
    // Fills a new set from the legend on each call, so the checks see the model's present values
    // and not those of a format object.
    const auto legendValue = [&](Attribute id) {
        CAttributeSet own;
        m_legend->GetAttributes(own);
        return own.GetAttribute(id);
    };
    EXPECT_EQ(legendValue(Attribute::FillColor), 0x00C0C0);

    CShape& shape = AddShapeAt(1);
    CAttributeSet blue;
    blue.SetAttribute(Attribute::LineColor, 0xFF0000);
    shape.SetAttributes(blue);
    ComPtr<IOmObject> notAFormat;
    ASSERT_EQ(GetOmObject(&shape, kOmModelVersion, notAFormat.Put()), S_OK);
    // A wrapper that is a valid object but not a format is refused with a code of its own.
    EXPECT_EQ(legend->putref_Line(notAFormat.Get()), static_cast<HRESULT>(0x8005065C));

    // A shape's fill assigned to the legend brings the fill alone, and its line the line alone.
    const auto shapeFormat = [&](auto wrap, auto& format) {
        ASSERT_EQ(
            MakeOmFormat([&](COmAttributeHolder& holder) { holder.AttachToObject(shape, FormatKind::ObjectWhole); },
                         [&](COmAttributeHolder* holder) { return wrap(holder, kOmModelVersion, format.Put()); }),
            S_OK);
    };
    ComPtr<IOmFillFormat> shapeFill;
    ComPtr<IOmLineFormat> shapeLine;
    shapeFormat(GetOmFillFormat, shapeFill);
    shapeFormat(GetOmLineFormat, shapeLine);
    ASSERT_EQ(shapeFill->put_FillColor(0x00FF00), S_OK);
    const std::int32_t legendLine = legendValue(Attribute::LineColor);
    // Guards the test itself: if the legend's line already had the shape's colour, the check that
    // the line was not brought along would prove nothing.
    ASSERT_NE(legendLine, 0xFF0000);
    ASSERT_EQ(legend->putref_Fill(shapeFill.Get()), S_OK);
    EXPECT_EQ(legendValue(Attribute::FillColor), 0x00FF00);
    EXPECT_EQ(legendValue(Attribute::LineColor), legendLine) << "the shape's line stays the shape's";
    // Gives the legend a fill unlike the shape's green again, so that a line assignment that also
    // carried the fill would show. The format fetched at the start still writes to the legend
    // after the assignment.
    ASSERT_EQ(fill->put_FillColor(0x00C0C0), S_OK);
    ASSERT_EQ(legend->putref_Line(shapeLine.Get()), S_OK);
    EXPECT_EQ(legendValue(Attribute::LineColor), 0xFF0000);
    EXPECT_EQ(legendValue(Attribute::FillColor), 0x00C0C0) << "the shape's fill stays the shape's";

    ComPtr<IOmDiagram> parent, again;
    ASSERT_EQ(legend->get_Parent(parent.Put()), S_OK);
    ASSERT_EQ(Legend()->get_Parent(again.Put()), S_OK);
    // Two separately fetched legend wrappers lead to the same parent pointer, and below the
    // legend's object is the same one that a direct request returns.
    EXPECT_EQ(parent.Get(), again.Get());
    ComPtr<IOmObject> object;
    ASSERT_EQ(legend->get_Object(object.Put()), S_OK);
    ComPtr<IOmObject> cached;
    ASSERT_EQ(GetOmObject(m_legend.Get(), kOmModelVersion, cached.Put()), S_OK);
    EXPECT_EQ(object.Get(), cached.Get());
}

class ScriptedFonts : public Fonts, public testing::WithParamInterface<ScriptLanguage> {};

TEST_P(ScriptedFonts, SetALegendsFillAndFont) {
    ScriptHost host{GetParam()};
    host.AddObject("Legend", Legend().Get());
    const bool vb = GetParam() == ScriptLanguage::VBScript;
    ASSERT_TRUE(host.Run(vb ? "Legend.Fill.FillColor = &HFF\n"
                              "Legend.Font.Size = 12\n"
                              "Legend.Font.Name = \"Arial\"\n"
                              "size = Legend.Font.Size\n"
                            : "Legend.Fill.FillColor = 0xFF;\n"
                              "Legend.Font.Size = 12;\n"
                              "Legend.Font.Name = 'Arial';\n"
                              "var size = Legend.Font.Size;\n"))
        << host.DescribeError();
    // The script reads the size back through the interface, so this covers both directions; the
    // face name and fill are checked in the model.
    EXPECT_EQ(host.Evaluate("size")->ToText(), "12");
    EXPECT_EQ(m_legend->GetFontStyle().faceName, "Arial");
    CAttributeSet own;
    m_legend->GetAttributes(own);
    EXPECT_EQ(own.GetAttribute(Attribute::FillColor), 0xFF);
}

INSTANTIATE_TEST_SUITE_P(Engines, ScriptedFonts, testing::Values(ScriptLanguage::VBScript, ScriptLanguage::JScript));

}  // namespace
}  // namespace ledgrove::test
