// A diagram's page setup through the dual model: orientation with its margins, page counts, paper sizes from the
// table, flags, each change one undo step announced to the diagram's handlers; refused values change nothing; and the
// same through scripts.
#include <gmock/gmock.h>

#include "automation/objectmodel/om_diagram.h"
#include "automation/objectmodel/om_page_setup.h"
#include "automation/objectmodel/wrapper_port.h"
#include "core/lines/line.h"
#include "core/lines/offpage/off_page_connectors.h"
#include "core/model/chart/chart.h"
#include "core/model/page/page_layout.h"
#include "core/model/page/paper_sizes.h"
#include "core/model/undo/undo_manager.h"
#include "platform/base/com/variant.h"
#include "resources/object_model_ids.h"
#include "support/automation/om_script_objects.h"
#include "support/automation/scripted_fixture.h"
#include "support/core/chart_state.h"
#include "support/core/chart_test.h"
#include "support/core/document_fixture.h"
#include "support/core/event_log.h"

namespace ledgrove::test {
namespace {

// Changes the page setup of a chart through its COM wrapper and compares the result with the
// PageSetup value that the chart's layout holds. Most writes run inside MakesStep, or are followed
// by Undo, because a write that changes something has to be one undo step and a write of the
// present value none. Refused writes are checked by their error code and by comparing the whole
// setup with a copy taken before. Scripts reach the same layout through the diagram object, under
// the name Page.
class PageSetups : public DocumentFixture {
protected:
    const PageSetup& Setup() const { return chart.GetPageLayout().GetSetup(); }
    // Finds the table position that put_PaperSize and get_PaperSize use for a paper. The size must
    // match exactly, the first match wins, and -1 means that the table has no such entry.
    static LONG IndexOf(Size paper) {
        const std::span<const PaperSizeEntry> entries = CPaperSizeList::Get().GetEntries();
        for (std::size_t index = 0; index < entries.size(); ++index)
            if (entries[index].size == paper)
                return static_cast<LONG>(index);
        return -1;
    }
    void AddScriptObjects(ScriptHost& host) { AddOmDiagram(host, "Page", chart); }

    OmWrapperPort m_port;
    ScopedPort<WrapperPort> m_installed{m_port};
    // Runs as a member initializer after the port above it has been installed, so the wrapper is
    // made with the port in place. It must stay below those two members.
    ComPtr<IOmPageSetup> m_setup = [this] {
        ComPtr<IOmPageSetup> setup;
        EXPECT_EQ(GetOmPageSetup(&chart.GetPageLayout(), kOmModelVersion, setup.Put()), S_OK);
        return setup;
    }();
};

TEST_F(PageSetups, TurningSwapsThePaperAndMarginsAsOneStep) {
    PageSetup start = Setup();
    // Four different margins make the turn visible: afterwards the left margin holds 200 and the
    // bottom one 300.
    start.margins = {100, 200, 300, 400};
    chart.GetPageLayout().SetSetup(start);
    // The layout is already upright, so writing 0 changes nothing and leaves no step to undo.
    EXPECT_FALSE(MakesStep([&] { return m_setup->put_Orientation(0); }));
    // Created after the direct SetSetup and the write without effect, so the one event counted
    // below belongs to the turn.
    EventLog events;
    EXPECT_TRUE(MakesStep([&] { return m_setup->put_Orientation(1); }));
    EXPECT_EQ(Setup().paper, (Size{start.paper.cy, start.paper.cx}));
    EXPECT_EQ(Setup().margins.left, 200);
    EXPECT_EQ(Setup().margins.bottom, 300);
    EXPECT_EQ(events.Count({DiagramMacroEvent::OnPageSetupChange, nullptr}), 1);
    EXPECT_EQ(m_setup->put_Orientation(2), IDE_OM_PAGE_SETUP_FLAG_2);
    ASSERT_TRUE(Undo());
    // Comparing the whole setup shows that the single undo restored paper, margins and orientation
    // together.
    EXPECT_EQ(Setup(), start);
}

// As the Page Setup dialog's, the change parts or joins the ends of off-page connectors in its own step.
TEST_F(PageSetups, LinesWhoseEndsTheNewPagesPartOrJoinFollowInTheSameStep) {
    // Enabled before the lines are added, so that the far line is already marked when the test
    // takes its starting state.
    chart.GetOffPageConnectors().SetEnabled(true);
    CLine& near = AddLine(AddShapeAt(0), AddShapeAt(1));
    // These ends are far enough apart to fall on two pages 8.5 inches wide, yet they share one
    // page once the paper is turned to 11 inches. The near line stays on one page throughout and
    // guards against marking every line.
    CLine& far = AddLine(AddShapeAt(0, 1), AddShapeAt(4, 1), Side::Right, Side::Left, RoutingStyle::Curved);
    ASSERT_FALSE(near.IsOffPageMarked());
    ASSERT_TRUE(far.IsOffPageMarked()) << "its ends lie on two pages of 8.5 inches";
    const Bytes before = GetState(chart);

    EXPECT_TRUE(MakesStep([&] { return m_setup->put_Orientation(1); }));
    EXPECT_FALSE(far.IsOffPageMarked()) << "both ends on one page of 11 inches";
    // The stored mark is compared with what the line's present ends give, so a mark left over from
    // the old pages would show.
    EXPECT_EQ(far.IsOffPageMarked(), far.SpansPages());
    EXPECT_FALSE(near.IsOffPageMarked());
    EXPECT_TRUE(MakesStep([&] { return m_setup->put_Orientation(0); }));
    EXPECT_TRUE(far.IsOffPageMarked()) << "apart again";

    // Two turns need two undos. The mark follows each of them back, and the saved state has to
    // match at the end, which it could not if marking the lines had added steps of its own.
    ASSERT_TRUE(Undo());
    EXPECT_FALSE(far.IsOffPageMarked());
    ASSERT_TRUE(Undo());
    EXPECT_TRUE(far.IsOffPageMarked());
    EXPECT_TRUE(IsSameState(GetState(chart), before));
}

// Each property has its own error code for a bad count or flag, while measurements that leave no
// usable page share IDE_OM_BAD_VALUE.
TEST_F(PageSetups, RefusesCountsFlagsAndValuesThatLeaveNoPage) {
    const PageSetup start = Setup();
    EXPECT_EQ(m_setup->put_PagesAcross(0), IDE_OM_PAGE_COUNT_1);
    EXPECT_EQ(m_setup->put_PagesDown(0), IDE_OM_PAGE_COUNT_2);
    // One page across is what a new layout has, so this write is accepted but makes no step.
    EXPECT_FALSE(MakesStep([&] { return m_setup->put_PagesAcross(1); }));
    EXPECT_EQ(m_setup->put_PageOrder(2), IDE_OM_PAGE_SETUP_FLAG_1);
    EXPECT_EQ(m_setup->put_PrintToScale(-1), IDE_OM_PAGE_SETUP_FLAG_3);
    EXPECT_EQ(m_setup->put_Overlap(5), IDE_OM_PAGE_SETUP_FLAG_4);
    EXPECT_EQ(m_setup->put_PaperSize(-1), IDE_OM_BAD_PAGE_SIZE);
    EXPECT_EQ(m_setup->put_Scale(0.0), IDE_OM_BAD_VALUE);
    // A left margin as wide as the paper would leave no width to print on.
    EXPECT_EQ(m_setup->put_MarginLeft(start.paper.cx), IDE_OM_BAD_VALUE);
    EXPECT_EQ(m_setup->put_PageWidth(-5), IDE_OM_BAD_VALUE);
    EXPECT_EQ(Setup(), start);
}

TEST_F(PageSetups, CountsPagesAndReadsTheFlagsOfANewLayout) {
    LONG toScale = 0;
    EXPECT_EQ(m_setup->get_PrintToScale(&toScale), S_OK);
    EXPECT_EQ(toScale, 1);
    // Printed at a scale, the pages follow from the drawing; fitted, the scale follows from the pages.
    EXPECT_EQ(m_setup->put_PrintToScale(0), S_OK);
    EXPECT_EQ(m_setup->put_PagesAcross(3), S_OK);
    EXPECT_EQ(m_setup->put_PagesDown(2), S_OK);
    LONG value = 0;
    EXPECT_EQ(m_setup->get_PageCount(&value), S_OK);
    // 3 pages across times 2 down. The counts are taken because PrintToScale was set to 0 just
    // before.
    EXPECT_EQ(value, 6);
    EXPECT_EQ(m_setup->get_PageOrder(&value), S_OK);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(m_setup->put_PageOrder(0), S_OK);
    EXPECT_EQ(Setup().pageOrder, PageOrder::DownThenAcross);
    EXPECT_EQ(m_setup->put_PrintBorder(VARIANT_TRUE), S_OK);
    VARIANT_BOOL border = VARIANT_FALSE;
    EXPECT_EQ(m_setup->get_PrintBorder(&border), S_OK);
    EXPECT_EQ(border, VARIANT_TRUE);
    EXPECT_TRUE(Setup().printBorder);
    ComPtr<IDispatch> parent;
    ASSERT_EQ(m_setup->get_Parent(parent.Put()), S_OK);
    ComPtr<IOmDiagram> diagram;
    EXPECT_EQ(GetOmDiagram(&chart, kOmModelVersion, diagram.Put()), S_OK);
    // The parent must be the very wrapper that GetOmDiagram hands out for the chart, so the
    // pointers are compared as IDispatch.
    EXPECT_EQ(parent.Get(), static_cast<IDispatch*>(diagram.Get()));
}

TEST_F(PageSetups, PrintedToScaleThePageCountsFollowTheDrawingAndIgnoreAWrittenCount) {
    // As in the Page Setup dialog, whose page counts are closed while the scale is chosen.
    const PageSetup start = Setup();
    ASSERT_EQ(start.scaleMode, PageScaleMode::FixedScale);
    // The count is ignored without an error: the call returns S_OK, and a client learns that
    // nothing changed only by reading the property back.
    EXPECT_EQ(m_setup->put_PagesAcross(3), S_OK);
    EXPECT_EQ(m_setup->put_PagesDown(2), S_OK);
    EXPECT_EQ(Setup(), start);
    LONG pages = 0;
    EXPECT_EQ(m_setup->get_PagesAcross(&pages), S_OK);
    EXPECT_EQ(pages, start.pagesAcross);
    EXPECT_EQ(m_setup->get_PageCount(&pages), S_OK);
    EXPECT_EQ(pages, start.pagesAcross * start.pagesDown);
}

TEST_F(PageSetups, PaperSizesMatchWithinATenthOfAnInchAsIfPortrait) {
    // Letter paper, 8.5 by 11 inches. Multiplying by 17 before halving keeps the half inch, which
    // 17 / 2 alone would lose in integer division.
    const Size letter{kUnitsPerInch * 17 / 2, kUnitsPerInch * 11};
    const LONG index = IndexOf(letter);
    ASSERT_GE(index, 0);
    EXPECT_EQ(m_setup->put_PaperSize(index), S_OK);
    EXPECT_EQ(m_setup->put_Orientation(1), S_OK);
    LONG read = -1;
    EXPECT_EQ(m_setup->get_PaperSize(&read), S_OK);
    EXPECT_EQ(read, index);
    // The layout is landscape, so the paper's long side is the page width. At 100 units over on
    // both sides the size still matches, and at 101 on the width alone it no longer does.
    EXPECT_EQ(m_setup->put_PageWidth(letter.cy + 100), S_OK);
    EXPECT_EQ(m_setup->put_PageHeight(letter.cx + 100), S_OK);
    EXPECT_EQ(m_setup->get_PaperSize(&read), S_OK);
    EXPECT_EQ(read, index);
    EXPECT_EQ(m_setup->put_PageWidth(letter.cy + 101), S_OK);
    EXPECT_EQ(m_setup->get_PaperSize(&read), S_OK);
    EXPECT_NE(read, index);
    // Chosen from the table, the size is turned as the layout lies.
    EXPECT_EQ(m_setup->put_PaperSize(index), S_OK);
    EXPECT_EQ(Setup().paper, (Size{letter.cy, letter.cx}));
}

using VBScriptPageSetups = InVBScript<PageSetups>;
using JScriptPageSetups = InJScript<PageSetups>;

// The refused PagesDown comes last, after error trapping is turned on, and adds no undo step. The
// two undos therefore take back the margin and then the orientation.
TEST_F(VBScriptPageSetups, TurnsTheDiagramsPagesToLandscape) {
    ASSERT_TRUE(
        m_host.Run("Set setup = Page.PageSetup\n"
                   "setup.Orientation = 1\n"
                   "setup.MarginLeft = 500\n"
                   "On Error Resume Next\n"
                   "setup.PagesDown = 0\n"
                   "refused = Hex(Err.Number)\n"))
        << m_host.DescribeError();
    EXPECT_EQ(Evaluate("Page.PageSetup.Orientation & \",\" & refused"), "1,80050623");
    EXPECT_EQ(Setup().orientation, PageOrientation::Landscape);
    EXPECT_EQ(Setup().margins.left, 500);
    ASSERT_TRUE(Undo());
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Setup().orientation, PageOrientation::Portrait);
}

// The count is read while the pages are fitted, giving 2 across by 1 down. PrintToScale is set
// back to 1 before the scale is written, and the final text shows that both values held.
TEST_F(JScriptPageSetups, ScalesAndTilesThePages) {
    ASSERT_TRUE(
        m_host.Run("var setup = Page.PageSetup;\n"
                   "setup.PrintToScale = 0;\n"
                   "setup.PagesAcross = 2;\n"
                   "var count = setup.PageCount;\n"
                   "setup.PrintToScale = 1;\n"
                   "setup.Scale = 0.5;\n"))
        << m_host.DescribeError();
    EXPECT_EQ(Evaluate("count + ',' + Page.PageSetup.Scale + ',' + Page.PageSetup.PrintToScale"), "2,0.5,1");
}

}  // namespace
}  // namespace ledgrove::test
