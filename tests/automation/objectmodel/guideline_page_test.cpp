// A diagram's guidelines and printed pages through the dual model: numbering across both lists and through the page
// grid in either order, places that outlive what they named, and the limits of each.
#include <limits>

#include <gmock/gmock.h>

#include "automation/objectmodel/om_diagram.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_guideline.h"
#include "automation/objectmodel/om_page.h"
#include "core/model/chart/chart.h"
#include "core/model/guides/guidelines.h"
#include "core/model/layers/layer.h"
#include "core/model/page/page_layout.h"
#include "core/model/selection/selection.h"
#include "support/automation/script_host.h"
#include "support/automation/scripted_fixture.h"
#include "support/core/document_fixture.h"

namespace ledgrove::test {
namespace {

// The collections are fetched once, in the constructor, and used through all later changes, so
// they must read the chart afresh at each call.
class GuidesAndPages : public DocumentFixture {
protected:
    GuidesAndPages() {
        EXPECT_EQ(GetOmDiagram(&chart, kOmModelVersion, m_diagram.Put()), S_OK);
        EXPECT_EQ(m_diagram->get_Guidelines(m_guidelines.Put()), S_OK);
        EXPECT_EQ(m_diagram->get_Pages(m_pages.Put()), S_OK);
    }

    // Serves for both outcomes: a test that expects a refusal names the code and ignores the
    // returned pointer.
    ComPtr<IOmGuideline> Guideline(const VARIANT& index, HRESULT expected = S_OK) {
        ComPtr<IOmGuideline> guideline;
        EXPECT_EQ(m_guidelines->get_Item(index, guideline.Put()), expected);
        return guideline;
    }
    std::int32_t Count() {
        // Starts at -1, so a call that never wrote its result could not pass for an empty list.
        LONG count = -1;
        EXPECT_EQ(m_guidelines->get_Count(&count), S_OK);
        return count;
    }
    // Starts from the present setup, so that paper and margins stay as they are and only the grid
    // and its order change.
    void SetGrid(int across, int down, PageOrder order) {
        PageSetup setup = chart.GetPageLayout().GetSetup();
        setup.pagesAcross = across;
        setup.pagesDown = down;
        setup.pageOrder = order;
        chart.GetPageLayout().SetSetup(setup);
    }
    /// The column and row that the page's rectangle lies at, from 1.
    std::pair<int, int> PlaceOf(IOmPage& page) {
        LONG left = 0;
        LONG top = 0;
        EXPECT_EQ(page.get_Left(&left), S_OK);
        EXPECT_EQ(page.get_Top(&top), S_OK);
        // Compares the page's corner with the rectangles of the first ten columns and rows, which
        // is enough for the grids used here. No match gives 0, 0, which is no valid place as
        // places count from 1.
        for (int column = 0; column < 10; ++column)
            for (int row = 0; row < 10; ++row)
                if (const Rect rect = CPageRef{&chart.GetPageLayout(), column, row}.GetPageRect();
                    rect.left == left && rect.top == top)
                    return {column + 1, row + 1};
        return {0, 0};
    }
    // Without a row, or with -1, the index is a page number; otherwise it is a column and goes
    // with the row.
    ComPtr<IOmPage> Page(short index, const VARIANT& row, HRESULT expected = S_OK) {
        ComPtr<IOmPage> page;
        EXPECT_EQ(m_pages->get_Item(index, row, page.Put()), expected) << index;
        return page;
    }

    ComPtr<IOmDiagram> m_diagram;
    ComPtr<IOmGuidelines> m_guidelines;
    ComPtr<IOmPages> m_pages;
};

// Orientation 1 is horizontal and 0 vertical. Numbers run through the horizontal list and then go
// on in the vertical one, each in the order of adding.
TEST_F(GuidesAndPages, NumbersTheHorizontalGuidelinesFirst) {
    Guideline(Variant::FromInt(1), IDE_OM_ITEM_NOT_FOUND);  // none yet
    for (const int y : {100, 200})
        EXPECT_EQ(m_guidelines->Add(y, 1), S_OK);
    for (const int x : {10, 20, 30})
        EXPECT_EQ(m_guidelines->Add(x, 0), S_OK);
    EXPECT_EQ(m_guidelines->Add(20, 0), S_OK);  // there already
    EXPECT_EQ(m_guidelines->Add(20, 1), S_OK);  // the other list may have it
    EXPECT_EQ(m_guidelines->Add(5, 2), IDE_OM_BAD_VALUE);
    // Two horizontal and three vertical ones, plus the 20 in the horizontal list, make six; the
    // repeated 20 succeeded but added nothing.
    EXPECT_EQ(Count(), 6);
    EXPECT_TRUE(document.IsModified());

    // The horizontal list holds 100, 200 and 20, so number 4 is the first vertical one, at 10.
    const ComPtr<IOmGuideline> firstVertical = Guideline(Variant::FromInt(4));
    LONG value = -1;
    EXPECT_EQ(firstVertical->get_Orientation(&value), S_OK);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(firstVertical->get_Position(&value), S_OK);
    EXPECT_EQ(value, 10);
    for (const int bad : {0, 7})
        Guideline(Variant::FromInt(bad), IDE_OM_ITEM_NOT_FOUND);
    Guideline(Variant::FromText("1"), IDE_OM_ITEM_NOT_FOUND);

    // A guideline object is a place in its list.
    const ComPtr<IOmGuideline> first = Guideline(Variant::FromInt(1));
    const ComPtr<IOmGuideline> third = Guideline(Variant::FromInt(3));
    // With 100 gone the list is 200, 20. The first place now reads 200, and the third is past the
    // end: it does not slide on to the vertical list. The places keep the order of adding, so 150
    // stands before 20.
    EXPECT_EQ(first->Delete(), S_OK);
    EXPECT_EQ(first->get_Position(&value), S_OK);
    EXPECT_EQ(value, 200);
    EXPECT_EQ(third->get_Position(&value), IDE_OM_ITEM_NOT_FOUND);
    EXPECT_EQ(third->put_Position(5), IDE_OM_ITEM_NOT_FOUND);
    EXPECT_EQ(first->put_Position(150), S_OK);
    EXPECT_THAT(chart.GetGuidelines().GetAll(GuidelineKind::Horizontal), testing::ElementsAre(150, 20));

    EXPECT_EQ(m_guidelines->Clear(), S_OK);
    EXPECT_EQ(Count(), 0);
    // Guideline edits mark the document as modified but leave no step to undo.
    EXPECT_FALSE(document.GetUndoManager().CanUndo());
    EXPECT_EQ(m_guidelines->put_GuidelinesOn(VARIANT_FALSE), S_OK);
    EXPECT_FALSE(chart.GetGuidelinesOn());
}

// Positions take the whole 32-bit range in both directions, and the lists show the farthest first
// because it was added first, not because they are sorted.
TEST_F(GuidesAndPages, AGuidelineMayLieAtTheFarthestCoordinateEitherWay) {
    constexpr LONG kFarthest = std::numeric_limits<std::int32_t>::max();
    constexpr LONG kNearest = std::numeric_limits<std::int32_t>::min();
    for (const LONG orientation : {0, 1}) {
        EXPECT_EQ(m_guidelines->Add(kFarthest, orientation), S_OK);
        EXPECT_EQ(m_guidelines->Add(kNearest, orientation), S_OK);
    }
    EXPECT_THAT(chart.GetGuidelines().GetAll(GuidelineKind::Horizontal), testing::ElementsAre(kFarthest, kNearest));
    EXPECT_THAT(chart.GetGuidelines().GetAll(GuidelineKind::Vertical), testing::ElementsAre(kFarthest, kNearest));

    const ComPtr<IOmGuideline> first = Guideline(Variant::FromInt(1));
    // Each of these moves spans more than an int can hold, so a distance worked out in 32 bits
    // would overflow. The targets lie one off the ends, clear of the lowest value, which the list
    // already has.
    EXPECT_EQ(first->put_Position(kNearest + 1), S_OK);
    EXPECT_EQ(first->put_Position(kFarthest - 1), S_OK);
    LONG value = 0;
    EXPECT_EQ(first->get_Position(&value), S_OK);
    EXPECT_EQ(value, kFarthest - 1);
    // Two horizontal guidelines come first, so number 3 is the first vertical one, and three of
    // the four remain.
    EXPECT_EQ(Guideline(Variant::FromInt(3))->Delete(), S_OK);
    EXPECT_EQ(Count(), 3);
}

TEST_F(GuidesAndPages, NumbersThePagesInTheLayoutsOrder) {
    // Across first, the pages of this grid are 1 2 3 above 4 5 6, so page 4 is at column 1, row 2.
    // The last of the three lookups gives a column and a row instead of a number.
    SetGrid(3, 2, PageOrder::AcrossThenDown);
    LONG count = 0;
    EXPECT_EQ(m_pages->get_Count(&count), S_OK);
    EXPECT_EQ(count, 6);
    const Variant none{};
    EXPECT_EQ(PlaceOf(*Page(4, none).Get()), std::make_pair(1, 2));
    EXPECT_EQ(PlaceOf(*Page(3, Variant::FromInt(-1)).Get()), std::make_pair(3, 1));
    EXPECT_EQ(PlaceOf(*Page(2, Variant::FromInt(2)).Get()), std::make_pair(2, 2));
    // As page numbers, 0 and 7 lie just outside the six; as places, column 4 is past the third and
    // row 0 is before the first.
    for (const auto& [index, row] : {std::pair{0, -1}, {7, -1}, {4, 1}, {1, 0}})
        Page(static_cast<short>(index), Variant::FromInt(row), IDE_OM_ITEM_NOT_FOUND);

    // Down first, column 1 holds pages 1 and 2, so pages 3 and 4 are the two rows of column 2.
    SetGrid(3, 2, PageOrder::DownThenAcross);
    EXPECT_EQ(PlaceOf(*Page(3, none).Get()), std::make_pair(2, 1));
    EXPECT_EQ(PlaceOf(*Page(4, none).Get()), std::make_pair(2, 2));

    // Column 3 and row 1 from the model are 2 and 0 in the layout, which counts from 0.
    const ComPtr<IOmPage> third = Page(3, Variant::FromInt(1));
    LONG width = 0;
    EXPECT_EQ(third->get_Width(&width), S_OK);
    const Rect rect = CPageRef{&chart.GetPageLayout(), 2, 0}.GetPageRect();
    EXPECT_EQ(width, rect.right - rect.left);
    // The page object remembers its column and row. Two columns no longer contain the third, so it
    // finds nothing, although the grid still has four pages.
    SetGrid(2, 2, PageOrder::AcrossThenDown);
    EXPECT_EQ(third->get_Width(&width), IDE_OM_ITEM_NOT_FOUND);
}

// An object belongs to each page it overlaps, so one across the border is counted twice, and
// neither a hidden layer nor the current one matters.
TEST_F(GuidesAndPages, APagesObjectsAreThoseThatOverlapItOnAnyLayer) {
    SetGrid(2, 1, PageOrder::AcrossThenDown);
    const Rect first = CPageRef{&chart.GetPageLayout(), 0, 0}.GetPageRect();
    const Rect second = CPageRef{&chart.GetPageLayout(), 1, 0}.GetPageRect();
    const int top = first.top + 100;
    AddShape(chart, {first.left + 10, top, first.left + 400, top + 300});     // on the first page
    AddShape(chart, {second.left - 100, top, second.left + 100, top + 300});  // across both
    AddShape(chart, {first.right, top, first.right + 300, top + 300});        // touches the first page's edge
    ASSERT_TRUE(chart.AddLayer({.name = "Back"}));
    AddShape(chart, {second.right - 400, top, second.right - 10, top + 300});  // on the second page, a hidden layer
    // The first layer is made current again before the other is hidden, and the check after it
    // makes sure the hiding worked, since otherwise the count on page 2 would say nothing about
    // hidden layers.
    chart.SetCurrentLayerIndex(0);
    chart.SetLayerVisible(1, false);
    ASSERT_FALSE(chart.GetLayer(1)->IsVisible());

    const auto count = [&](short page) {
        ComPtr<IOmSelection> objects;
        EXPECT_EQ(Page(page, Variant{})->get_Objects(objects.Put()), S_OK);
        LONG found = -1;
        EXPECT_EQ(objects->get_Count(&found), S_OK);
        return found;
    };
    // Page 1 has its own shape and the one across the border, but not the one that only touches
    // its edge. Page 2 has the one across, the touching one and the one on the hidden layer.
    EXPECT_EQ(count(1), 2);
    EXPECT_EQ(count(2), 3);
    EXPECT_EQ(chart.GetSelection().GetCount(), 0) << "the chart's own selection is not touched";
    const ComPtr<IOmPage> laterPage = Page(2, Variant{});
    SetGrid(1, 1, PageOrder::AcrossThenDown);
    ComPtr<IOmSelection> none;
    EXPECT_EQ(laterPage->get_Objects(none.Put()), IDE_OM_ITEM_NOT_FOUND);
}

class ScriptedGuides : public GuidesAndPages {
protected:
    // The scripts know the diagram by the name Page, so Page.Pages is its list of printed pages.
    void AddScriptObjects(ScriptHost& host) { host.AddObject("Page", m_diagram.Get()); }
};

using VBScriptGuides = InVBScript<ScriptedGuides>;
using JScriptGuides = InJScript<ScriptedGuides>;

// The vertical guideline is number 2 because the horizontal one comes first, so it is the one
// moved from 40 to 60, and For Each walks in the same order as the numbers.
TEST_F(VBScriptGuides, AddsMovesAndWalksGuidelinesAndPages) {
    SetGrid(2, 2, PageOrder::AcrossThenDown);
    ASSERT_TRUE(
        m_host.Run("Set guides = Page.Guidelines\n"
                   "guides.Add 300, 1\n"
                   "guides.Add 40, 0\n"
                   "guides(2).Position = 60\n"
                   "Dim places\n"
                   "For Each g In guides : places = places & g.Orientation & \":\" & g.Position & \";\" : Next\n"
                   "Dim tops\n"
                   "For Each p In Page.Pages : tops = tops & (p.Top = Page.Pages(1).Top) & \";\" : Next\n"
                   "On Error Resume Next\n"
                   "guides.Add 1, 5\n"
                   "bad = Hex(Err.Number)\n"))
        << m_host.DescribeError();
    EXPECT_EQ(Evaluate("places"), "1:300;0:60;");
    // In a grid of two by two, pages 1 and 2 share the top row and 3 and 4 lie below it.
    EXPECT_EQ(Evaluate("tops"), "True;True;False;False;");
    EXPECT_EQ(Evaluate("bad"), "80050626");
    EXPECT_EQ(Evaluate("Page.Pages.PagesAcross * 10 + Page.Pages.PagesDown"), "22");
}

// Page 5 of three across is column 2, row 2, so both ways of asking must give the same corner.
TEST_F(JScriptGuides, FindsPagesByNumberOrByColumnAndRow) {
    SetGrid(3, 2, PageOrder::AcrossThenDown);
    ASSERT_TRUE(
        m_host.Run("var pages = Page.Pages;\n"
                   "var same = pages.Item(5).Left == pages.Item(2, 2).Left && pages.Item(5).Top == pages(2, 2).Top;\n"
                   "var missing = 0;\n"
                   "try { var none = pages.Item(7); } catch (e) { missing = e.number; }\n"))
        << m_host.DescribeError();
    EXPECT_EQ(Evaluate("String(same)"), "true");
    // The error number is a negative 32-bit value in JScript; adding 2 to the power of 32 gives
    // its unsigned form for printing.
    EXPECT_EQ(Evaluate("(missing + 0x100000000).toString(16)"), "80050600");
}

}  // namespace
}  // namespace ledgrove::test
