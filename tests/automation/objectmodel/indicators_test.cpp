// The link and note indicators of a diagram: their numbering of the styles, their texts cut to three characters, the
// note shadow's sense, and the same through scripts.
#include <gmock/gmock.h>

#include <functional>
#include <vector>

#include "automation/objectmodel/om_diagram.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_font.h"
#include "automation/objectmodel/om_indicator.h"
#include "automation/objectmodel/om_numbering.h"
#include "automation/objectmodel/om_shape_number.h"
#include "core/model/chart/chart.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/undo_manager.h"
#include "core/text/areas/text_area_ref.h"
#include "support/automation/script_host.h"
#include "support/core/document_fixture.h"

namespace ledgrove::test {
namespace {

// Tests the link and note indicators of a chart through their COM wrappers and, further down,
// through scripts. The fixture makes both wrappers once; tests write through them and then look at
// the chart's settings, the undo manager and the wrappers' own getters. LinkText and NoteText read
// the texts for comparison.
class Indicators : public DocumentFixture {
protected:
    Indicators() {
        EXPECT_EQ(GetOmLinkIndicator(&chart, kOmModelVersion, m_link.Put()), S_OK);
        EXPECT_EQ(GetOmNoteIndicator(&chart, kOmModelVersion, m_note.Put()), S_OK);
    }
    std::string LinkText() {
        BSTR text = nullptr;
        EXPECT_EQ(m_link->get_Indicator(&text), S_OK);
        // The getter hands over a string that the caller must free, so it is copied before
        // SysFreeString.
        std::string value = BstrToAnsi(text);
        ::SysFreeString(text);
        return value;
    }
    std::string NoteText() {
        BSTR text = nullptr;
        EXPECT_EQ(m_note->get_Indicator(&text), S_OK);
        std::string value = BstrToAnsi(text);
        ::SysFreeString(text);
        return value;
    }

    ComPtr<IOmLinkIndicator> m_link;
    ComPtr<IOmNoteIndicator> m_note;
};

TEST_F(Indicators, TheIndicatorsFontsNumbersAndSchemesAreMadeForTheModelsVersionAlone) {
    CShape& shape = AddShapeAt(0);
    // Turns an accessor into a check that is true when the version is refused with E_FAIL and the
    // out pointer has been set to null.
    const auto refused = [](auto accessor) {
        return [accessor](int version) {
            // Starts at a value that is not null, so that an accessor which leaves its out
            // parameter untouched is told from one that clears it.
            auto* result = reinterpret_cast<IUnknown*>(0x1);
            const HRESULT made = accessor(version, &result);
            const bool cleared = result == nullptr;
            if (result)
                result->Release();
            return made == E_FAIL && cleared;
        };
    };
    // The casts bring six accessors with different interface types to one signature, so that one
    // loop can run them. The lambdas refer to chart and shape, which outlive the vector.
    const std::vector<std::function<bool(int)>> accessors{
        refused([&](int v, IUnknown** r) {
            return GetOmLinkIndicator(&chart, v, reinterpret_cast<IOmLinkIndicator**>(r));
        }),
        refused([&](int v, IUnknown** r) {
            return GetOmNoteIndicator(&chart, v, reinterpret_cast<IOmNoteIndicator**>(r));
        }),
        refused([&](int v, IUnknown** r) { return GetOmIndicatorFont(&chart, v, reinterpret_cast<IOmTextFont**>(r)); }),
        refused([&](int v, IUnknown** r) {
            return GetOmOffPageConnectorFont(&chart, 0, v, reinterpret_cast<IOmTextFont**>(r));
        }),
        refused(
            [&](int v, IUnknown** r) { return GetOmShapeNumber(&shape, v, reinterpret_cast<IOmShapeNumber**>(r)); }),
        refused([&](int v, IUnknown** r) {
            return GetOmNumbering(CTextAreaRef{shape}, 0, 0, false, v, reinterpret_cast<IOmNumbering**>(r));
        }),
    };
    for (std::size_t index = 0; index < accessors.size(); ++index) {
        for (const int version : {0, 7, 9})
            EXPECT_TRUE(accessors[index](version)) << index << " version " << version;
    }
}

TEST_F(Indicators, ANewDiagramsIndicatorsAndTheirOneWrapperEach) {
    LONG style = -1;
    VARIANT_BOOL shadow = VARIANT_TRUE;
    EXPECT_EQ(m_link->get_Style(&style), S_OK);
    EXPECT_EQ(style, 1);
    EXPECT_EQ(LinkText(), "");
    EXPECT_EQ(NoteText(), "-N");
    EXPECT_EQ(m_note->get_Shadow(&shadow), S_OK);
    EXPECT_EQ(shadow, VARIANT_FALSE);
    ComPtr<IOmLinkIndicator> again;
    ASSERT_EQ(GetOmLinkIndicator(&chart, kOmModelVersion, again.Put()), S_OK);
    // Asking again gives the very wrapper the fixture holds, not a second one for the same chart.
    EXPECT_EQ(again.Get(), m_link.Get());
    ComPtr<IOmDiagram> parent, diagram;
    ASSERT_EQ(m_note->get_Parent(parent.Put()), S_OK);
    ASSERT_EQ(GetOmDiagram(&chart, kOmModelVersion, diagram.Put()), S_OK);
    EXPECT_EQ(parent.Get(), diagram.Get());
}

TEST_F(Indicators, StylesTextsAndShadowAreStoredInPlaceWithoutAStep) {
    // Compared again at the end: the writes in between must leave the last done step as it is.
    const std::uint64_t step = document.GetUndoManager().GetLastDoneStep();
    ASSERT_EQ(m_link->put_Style(0), S_OK);
    EXPECT_EQ(chart.GetSettings().linkMarking, LinkMarking::IndicatorText);
    LONG style = -1;
    EXPECT_EQ(m_link->get_Style(&style), S_OK);
    EXPECT_EQ(style, 0);
    // The values just outside the accepted styles 0 to 2.
    for (const LONG bad : {3L, -1L}) {
        // Nor is an earlier failure's information left to pass for this one's.
        ReportOmError(GUID_NULL, GUID_NULL, IDE_OM_BAD_VALUE);
        EXPECT_EQ(m_link->put_Style(bad), E_NOTIMPL);
        ComPtr<IErrorInfo> info;
        EXPECT_NE(::GetErrorInfo(0, info.Put()), S_OK);
    }
    EXPECT_EQ(chart.GetSettings().linkMarking, LinkMarking::IndicatorText);
    // Style 2 is stored as Marker. It is looked at after the text has been set, which shows that
    // writing a text leaves the style alone.
    ASSERT_EQ(m_link->put_Style(2), S_OK);

    ASSERT_EQ(m_link->put_Indicator(MakeBstr("LINK").get()), S_OK);
    EXPECT_EQ(LinkText(), "LIN");
    EXPECT_EQ(chart.GetSettings().linkMarking, LinkMarking::Marker);
    // An empty text is accepted and replaces the initial "-N"; it does not bring the default back.
    ASSERT_EQ(m_note->put_Indicator(MakeBstr("").get()), S_OK);
    EXPECT_EQ(NoteText(), "");
    // The setting is kept in the opposite sense, as noNoteShadow. Any value but VARIANT_FALSE
    // turns the shadow on: 5 clears the flag and is read back as VARIANT_TRUE.
    ASSERT_EQ(m_note->put_Shadow(5), S_OK);
    EXPECT_FALSE(chart.GetSettings().noNoteShadow);
    VARIANT_BOOL shadow = VARIANT_FALSE;
    EXPECT_EQ(m_note->get_Shadow(&shadow), S_OK);
    EXPECT_EQ(shadow, VARIANT_TRUE);
    ASSERT_EQ(m_note->put_Shadow(VARIANT_FALSE), S_OK);
    EXPECT_TRUE(chart.GetSettings().noNoteShadow);
    EXPECT_EQ(m_note->get_Shadow(&shadow), S_OK);
    EXPECT_EQ(shadow, VARIANT_FALSE);
    EXPECT_EQ(document.GetUndoManager().GetLastDoneStep(), step);
    // Without an undo step the document still has to count as changed.
    EXPECT_TRUE(document.IsModified());
}

TEST(IndicatorTexts, KeepAtMostThreeBytesAndNoHalfCharacter) {
    EXPECT_EQ(FirstThreeCharacters("ab"), "ab");
    EXPECT_EQ(FirstThreeCharacters("abcd"), "abc");
    // Under a double-byte code page a lead byte and its trail are one character; elsewhere each byte is one.
    const std::string twoWide = "a\x82\xa0\x82\xa0";
    const std::string cut = FirstThreeCharacters(twoWide);
    // The cut is the same under either reading: "a" and one two-byte character make three bytes,
    // and so do three single bytes.
    EXPECT_EQ(cut, "a\x82\xa0");
    // Depends on the system's code page. Where 0x82 is a lead byte, the third byte of "ab\x82\xa0"
    // would be half a character, so the result stops at two bytes.
    if (::IsDBCSLeadByte(0x82)) {
        EXPECT_EQ(FirstThreeCharacters("ab\x82\xa0"), "ab");
    }
}

// Runs the fixture's tests once per script engine.
class ScriptedIndicators : public Indicators, public testing::WithParamInterface<ScriptLanguage> {};

TEST_P(ScriptedIndicators, SetTheIndicatorsOfADiagram) {
    ScriptHost host{GetParam()};
    host.AddObject("Link", m_link.Get());
    host.AddObject("Note", m_note.Get());
    const bool vb = GetParam() == ScriptLanguage::VBScript;
    // Style 7 fails with E_NOTIMPL. JScript gives the number as a negative signed value, and
    // adding 0x100000000 turns it into 80004001; VBScript reports its own error 445, which is 1BD
    // in hex. The four-character text is cut to three here too.
    ASSERT_TRUE(host.Run(
        vb ? "Link.Style = 0\nLink.Indicator = \"@@@@\"\nNote.Shadow = True\n"
             "On Error Resume Next\nLink.Style = 7\nbad = Hex(Err.Number)\n"
           : "Link.Style = 0; Link.Indicator = '@@@@'; Note.Shadow = true;\n"
             "var bad = 0; try { Link.Style = 7; } catch (e) { bad = (e.number + 0x100000000).toString(16); }\n"))
        << host.DescribeError();
    // VBScript gives a refusal that it knows its own number.
    EXPECT_EQ(host.Evaluate("bad")->ToText(), vb ? "1BD" : "80004001");
    EXPECT_EQ(LinkText(), "@@@");
    EXPECT_FALSE(chart.GetSettings().noNoteShadow);
}

INSTANTIATE_TEST_SUITE_P(Engines, ScriptedIndicators,
                         testing::Values(ScriptLanguage::VBScript, ScriptLanguage::JScript));

}  // namespace
}  // namespace ledgrove::test
