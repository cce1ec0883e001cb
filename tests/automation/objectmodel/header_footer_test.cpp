// The header and footer texts of a page setup through the dual model: six slots, each read, ranged and replaced as
// one undo step; through both script engines.
#include <gmock/gmock.h>

#include "automation/objectmodel/om_header_footer.h"
#include "automation/objectmodel/om_page_setup.h"
#include "automation/objectmodel/wrapper_port.h"
#include "core/model/page/header_footer.h"
#include "core/model/page/page_layout.h"
#include "support/automation/script_host.h"
#include "support/automation/scripted_fixture.h"
#include "support/core/document_fixture.h"
#include "support/sandbox.h"

namespace ledgrove::test {
namespace {

// Checks the header and footer slots of a chart's page setup by running short scripts and reading
// the results back from the model. The page layout's wrapper is given to the scripts as Setup, and
// Plain reads a slot natively, so a write through the wrapper is confirmed without it. Undo, Redo
// and GetRecords then show what a change left in the history.
class HeadersAndFooters : public DocumentFixture {
protected:
    void AddScriptObjects(ScriptHost& host) {
        ComPtr<IOmPageSetup> setup;
        EXPECT_EQ(GetOmPageSetup(&chart.GetPageLayout(), kOmModelVersion, setup.Put()), S_OK);
        host.AddObject("Setup", setup.Get());
    }
    std::string Plain(PageBand band, BandPart part) {
        return chart.GetPageLayout().GetHeaderFooter().GetPlainText(band, part);
    }

    // m_installed is built from m_port, so m_port has to be declared first; destruction then runs
    // the other way round.
    OmWrapperPort m_port;
    ScopedPort<WrapperPort> m_installed{m_port};
};

using VBScriptBands = InVBScript<HeadersAndFooters>;
using JScriptBands = InJScript<HeadersAndFooters>;

TEST_F(VBScriptBands, ReplacesOneSlotAloneInOneUndoStep) {
    // Compared with its own earlier value, since a new chart's centre header is not assumed to be
    // empty.
    const std::string centre = Plain(PageBand::Header, BandPart::Center);
    ASSERT_TRUE(
        m_host.Run("Setup.RightFooter.TextLF = \"Orders\" & vbCrLf & \"2026\"\n"
                   "spaced = Setup.RightFooter.Text\n"
                   "lines = Setup.RightFooter.TextLF\n"
                   "others = Setup.LeftFooter.Text & \"|\" & Setup.CenterFooter.Text & \"|\" & Setup.LeftHeader.Text "
                   "& \"|\" & Setup.RightHeader.Text\n"
                   "count = Setup.RightFooter.Paragraphs.Count\n"
                   "same = Setup.RightFooter.Parent Is Setup\n"))
        << m_host.DescribeError();
    // Text shows the line break as one space where TextLF gives back CR LF. The three bars stand
    // between four slots that are still empty.
    EXPECT_EQ(Evaluate("spaced & \"/\" & lines & \"/\" & others & \"/\" & count & \"/\" & same"),
              "Orders 2026/Orders\r\n2026/|||/2/True");
    EXPECT_EQ(Plain(PageBand::Header, BandPart::Center), centre);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Plain(PageBand::Footer, BandPart::Right), "");
}

TEST_F(VBScriptBands, AFieldInsertedShowsWhatTheLayoutsOwnerGivesAndAPageSetupUndoneKeepsIt) {
    ASSERT_TRUE(m_host.Run("Setup.CenterFooter.TextRange(1, 0).InsertField 1, 2, 0\n")) << m_host.DescribeError();
    EXPECT_EQ(Plain(PageBand::Footer, BandPart::Center), chart.GetName());
    // The snapshots are taken after the field is in, so equal bytes show that undoing the paper
    // size leaves the field alone.
    const Bytes before = GetRecords(chart);
    ASSERT_TRUE(m_host.Run("Setup.PaperSize = 2\n")) << m_host.DescribeError();
    const Bytes after = GetRecords(chart);
    ASSERT_TRUE(Undo());
    EXPECT_TRUE(GetRecords(chart) == before);
    ASSERT_TRUE(Redo());
    EXPECT_TRUE(GetRecords(chart) == after);
}

TEST_F(VBScriptBands, AFieldOfAnObjectsKindIsNotInsertedIntoAFooter) {
    // A footer holds the page's own fields; an expression or a data value there would be read as one of those.
    for (const char* kind : {"10, \"1+1\"", "7, 1"}) {
        // The loop builds InsertField(1, 10, "1+1") and then InsertField(1, 7, 1).
        EXPECT_FALSE(
            m_host.Run(std::string{"Set f = Setup.RightFooter.TextRange(1, 0).InsertField(1, "} + kind + ")\n"))
            << kind;
        EXPECT_EQ(Plain(PageBand::Footer, BandPart::Right), "");
    }
    // Kind 3 at the same range succeeds, so it was the kinds that were refused above and not the
    // range.
    ASSERT_TRUE(m_host.Run("Set f = Setup.RightFooter.TextRange(1, 0).InsertField(1, 3, 0)\n"))
        << m_host.DescribeError();
    EXPECT_EQ(Evaluate("f.Type"), "3");
}

TEST_F(JScriptBands, RangesOfAnEmptyAndOfAFilledSlot) {
    // The two numbers are the first and last character, with 0 for the end: (2, 3) of "abcd" is
    // "bc". An empty slot answers (7, 3) with empty text, but a start of 5 in four characters
    // raises an error.
    ASSERT_TRUE(
        m_host.Run("var empty = Setup.LeftHeader.TextRange(7, 3).Text;\n"
                   "var footer = Setup.CenterFooter, again = Setup.CenterFooter;\n"
                   "footer.Text = 'abcd';\n"
                   "var seen = again.Text, whole = footer.TextRange(1, 0).Text, part = footer.TextRange(2, 3).Text;\n"
                   "var refused = 0;\n"
                   "try { footer.TextRange(5, 0); } catch (e) { refused = e.number; }\n"))
        << m_host.DescribeError();
    EXPECT_EQ(Evaluate("['[' + empty + ']', seen, whole, part, (refused >>> 0).toString(16)].join(',')"),
              "[],abcd,abcd,bc,8005063a");
}

}  // namespace
}  // namespace ledgrove::test
