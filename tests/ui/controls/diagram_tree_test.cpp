// The component tree: pages by class, by their links (a page in two places, a copy that closes a cycle, links that
// find their page and not another of the same name) and by department, and the user's choice kept across views.
#include <gmock/gmock.h>

#include <cstring>

#include "core/data/links/link.h"
#include "core/data/links/link_array.h"
#include "core/diagramtypes/diagram_class.h"
#include "core/diagramtypes/diagram_type.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/shapes/shape.h"
#include "platform/base/system/registry.h"
#include "support/core/chart_test.h"
#include "support/windows.h"
#include "ui/controls/diagram_tree.h"

namespace ledgrove {
namespace {

using testing::ElementsAre;

// Each test starts from a document without charts and a real, visible tree window. A test adds its
// own pages, then calls SetDocument and SetView itself, so what the tree shows comes from that
// test alone. Members are destroyed in reverse order, so the tree object goes before the document
// whose address SetDocument gave it.
class DiagramTree : public testing::Test {
protected:
    DiagramTree() {
        EXPECT_TRUE(document.OnNewDocument());
        // Outlines are compared in full, so a chart left over from OnNewDocument would appear as
        // an extra line.
        while (document.GetChartCount() > 0)
            document.RemoveChart(0);
        // The parent comes first because a WS_CHILD window cannot be created without one.
        parent.CreateEx(0, CWnd::RegisterWindowClass(0), "Tree", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 300, 400},
                        nullptr, 0);
        tree.CreateEx(0, WC_TREEVIEWA, "", WS_CHILD | WS_VISIBLE | TVS_HASLINES | TVS_HASBUTTONS, {0, 0, 280, 380},
                      parent.GetSafeHwnd(), 1);
        tree.InitImages();
        tree.EnableCheckBoxes(true);
    }
    // Destroying the parent window also destroys the child tree window, while both C++ objects are
    // still alive; their own destructors run after this body.
    ~DiagramTree() override { parent.DestroyWindow(); }

    // Each call adds a new shape to `from` to carry the link, so a page that links to two others
    // gets two shapes lying on the same spot. The shape's link list takes ownership of the link.
    static void LinkTo(CChart& from, const CChart& to) {
        CShape& shape = AddShape(from, {0, 0, 1000, 1000});
        auto link = std::make_unique<CLink>();
        link->SetChart(to);
        shape.GetLinks()->Add(std::move(link));
    }

    /// Each item as its text, indented by its depth, with its image.
    std::vector<std::string> Outline() const {
        std::vector<std::string> lines;
        // The walk goes depth first, a parent before its children, and also enters branches that
        // are closed on screen, so the lines do not depend on what is expanded.
        for (HTREEITEM item = tree.GetChildItem(TVI_ROOT); item; item = tree.GetNextItemDeep(item)) {
            int depth = 0;
            // Depth is counted by climbing to the root: an item two levels down passes two parents
            // and gets four spaces.
            for (HTREEITEM up = tree.GetParentItem(item); up; up = tree.GetParentItem(up))
                ++depth;
            // The braces set the mask and the item handle and leave the rest zero; TVM_GETITEMA
            // then fills in the image number alone.
            TVITEMA data{TVIF_IMAGE, item};
            ::SendMessageA(tree.GetSafeHwnd(), TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&data));
            lines.push_back(std::string(2 * depth, ' ') + tree.GetItemText(item) + " " + std::to_string(data.iImage));
        }
        return lines;
    }

    int ImageOf(HTREEITEM item) const {
        TVITEMA data{TVIF_IMAGE, item};
        ::SendMessageA(tree.GetSafeHwnd(), TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&data));
        return data.iImage;
    }

    CGrovDoc document;
    CWnd parent;
    CDiagramTree tree;
};

TEST_F(DiagramTree, AnEmptyDocumentShowsNothingInAnyView) {
    tree.SetDocument(&document);
    // The document is set once and just the view changes, so each view has to come out empty
    // without leaving a group behind from the one before.
    for (const DiagramTreeView view : {DiagramTreeView::ByClass, DiagramTreeView::PagesByClass, DiagramTreeView::Links,
                                       DiagramTreeView::Departments}) {
        tree.SetView(view);
        EXPECT_TRUE(Outline().empty());
    }
}

TEST_F(DiagramTree, LinksShowAPageUnderEachOfItsParentsAndACopyWhereTheyCircle) {
    CChart& a = document.AddChart("A");
    CChart& b = document.AddChart("B");
    CChart& c = document.AddChart("C");
    CChart& d = document.AddChart("D");
    // A and B link to each other, so neither is free of a parent. The tree enters the circle at A,
    // shows B below it, and ends the branch with A again, which has image 2 and no children. D is
    // linked from A and C and stands under both.
    LinkTo(a, b);
    LinkTo(b, a);
    LinkTo(c, d);
    LinkTo(a, d);
    tree.SetDocument(&document);
    tree.SetView(DiagramTreeView::Links);
    test::TakeScreenshot(parent.GetSafeHwnd(), "component-tree-links");
    EXPECT_THAT(Outline(), ElementsAre("A 1", "  B 0", "    A 2", "  D 1", "C 0", "  D 1"));
}

TEST_F(DiagramTree, ALinkFindsItsOwnPageAmongPagesOfOneName) {
    CChart& first = document.AddChart("Same");
    CChart& second = document.AddChart("Same");
    CChart& from = document.AddChart("From");
    // The link goes to the page added second, so a search by name that stops at the first match
    // would find the wrong one.
    LinkTo(from, second);
    (void)first;
    tree.SetDocument(&document);
    tree.SetView(DiagramTreeView::Links);
    const std::vector<std::string> outline = Outline();
    ASSERT_THAT(outline, ElementsAre("From 0", "  Same 0", "Same 0"));
    // The outline cannot tell the two pages named Same apart, so the item under From is checked by
    // the chart in its key. GetKey returns an optional, which is tested before it is read.
    const HTREEITEM under = tree.GetChildItem(tree.GetChildItem(TVI_ROOT));
    ASSERT_TRUE(tree.GetKey(under));
    EXPECT_EQ(tree.GetKey(under)->chart, &second);
}

TEST_F(DiagramTree, DepartmentsGroupThePagesThatHoldThemAndTheChoiceSurvivesAChangeOfView) {
    CChart& orders = document.AddChart("Orders");
    CChart& returns = document.AddChart("Returns");
    document.AddChart("Plain");
    // Sales is held by two pages, Stores by one and Plain has none, so Returns has to appear twice
    // and Plain nowhere.
    orders.GetDepartments().AppendDepartment("Sales");
    returns.GetDepartments().AppendDepartment("Sales");
    returns.GetDepartments().AppendDepartment("Stores");
    tree.SetDocument(&document);
    tree.SetView(DiagramTreeView::PagesByClass);
    // The check is set in one view and read back after SetView has changed to another, which is
    // the carrying over that this test is about.
    for (HTREEITEM item = tree.GetChildItem(TVI_ROOT); item; item = tree.GetNextItemDeep(item)) {
        if (tree.GetItemText(item) == "Returns")
            tree.SetCheckQuiet(item, true, false);
    }
    tree.SetView(DiagramTreeView::Departments);
    EXPECT_THAT(Outline(), ElementsAre("Sales 3", "  Orders 0", "  Returns 0", "Stores 3", "  Returns 0"))
        << "a page without departments is not shown";
    // The map is keyed by page, so Returns counts once although this view shows it under two
    // departments.
    const CCheckedItemMap checked = tree.GetCheckedKeys();
    EXPECT_EQ(checked.size(), 1U);
    EXPECT_TRUE(checked.contains(DiagramTreeKey{nullptr, &returns}));
}

TEST_F(DiagramTree, ThePagesChosenStayChosenInTheNextView) {
    CChart& orders = document.AddChart("Orders");
    CChart& returns = document.AddChart("Returns");
    CChart& stock = document.AddChart("Stock");
    orders.GetDepartments().AppendDepartment("Sales");
    returns.GetDepartments().AppendDepartment("Sales");
    returns.GetDepartments().AppendDepartment("Stores");
    tree.SetDocument(&document);
    // Returns the first item in tree order that stands for the chart, or a null handle if the view
    // does not show it. It searches again on each call instead of keeping handles across SetView.
    const auto itemOf = [&](const CChart& chart) {
        for (HTREEITEM item = tree.GetChildItem(TVI_ROOT); item; item = tree.GetNextItemDeep(item)) {
            if (const auto key = tree.GetKey(item); key && key->chart == &chart)
                return item;
        }
        return HTREEITEM{};
    };
    // A caret on an item without a key gives a null chart here, which fails the comparison instead
    // of reading an empty optional.
    const auto caretKey = [&] { return tree.GetKey(tree.GetCaret()).value_or(DiagramTreeKey{}).chart; };

    // One page chosen in a single-selection tree is the tree's selected item in the next view.
    tree.SetView(DiagramTreeView::PagesByClass);
    tree.SendMessage(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(itemOf(returns)));
    tree.SetView(DiagramTreeView::Links);
    EXPECT_EQ(caretKey(), &returns);
    EXPECT_TRUE(tree.IsSelected(tree.GetCaret())) << "the caret alone is not a choice";
    EXPECT_EQ(tree.GetSelectedKeys(), (CCheckedItemMap{{{nullptr, &returns}, 1}}));

    // Several pages of a multiple selection: all selected again, the first one the caret, its branch open.
    tree.SetMultipleSelection(true);
    tree.ClearSelection();
    // Stock is marked before Returns, yet the caret is expected on Returns: what counts is the
    // first chosen page in the tree's order, not the order of choosing.
    tree.SetSelectedBit(itemOf(stock), true);
    tree.SetSelectedBit(itemOf(returns), true);
    tree.SetView(DiagramTreeView::PagesByClass);
    EXPECT_EQ(caretKey(), &returns);
    EXPECT_EQ(tree.GetSelectedKeys(), (CCheckedItemMap{{{nullptr, &returns}, 1}, {{nullptr, &stock}, 1}}));
    // Stock has no department and so no item here, which drops it from the selection. Returns
    // stands under Sales and Stores, and the caret takes the one under Sales.
    tree.SetView(DiagramTreeView::Departments);
    ASSERT_EQ(caretKey(), &returns);
    EXPECT_EQ(tree.GetItemText(tree.GetParentItem(tree.GetCaret())), "Sales");
    EXPECT_TRUE(tree.IsVisibleItem(tree.GetCaret()));
    EXPECT_EQ(tree.GetSelectedKeys(), (CCheckedItemMap{{{nullptr, &returns}, 1}}))
        << "a page that the view does not show is not chosen";
}

TEST_F(DiagramTree, TwoClassesOfOneNameMakeOneGroup) {
    document.AddChart("Own");
    // A page taken from a template brings a basic class of its own, which bears the same name.
    CChart& taken = document.AddChart("Taken");
    CDiagramClass& second = document.GetDiagramClassList().AddDiagramClass();
    taken.SetDiagramClass(second);
    // Both conditions have to hold for the test to mean anything: two separate class objects, and
    // one name between them.
    ASSERT_NE(&document.GetChart(0).GetDiagramClass(), &taken.GetDiagramClass());
    ASSERT_EQ(document.GetChart(0).GetDiagramClass().GetName(), second.GetName());
    tree.SetDocument(&document);
    for (const DiagramTreeView view : {DiagramTreeView::ByClass, DiagramTreeView::PagesByClass}) {
        tree.SetView(view);
        const std::vector<std::string> outline = Outline();
        // One group and two pages make three lines; a group for each class would make four.
        ASSERT_EQ(outline.size(), 3U) << testing::PrintToString(outline);
        // Calling rfind with position 0 tests for a prefix. The image number that follows the name
        // is left open.
        EXPECT_EQ(outline[0].rfind(second.GetName() + " ", 0), 0U) << outline[0];
        EXPECT_EQ(outline[1].substr(0, 6), "  Own ");
        EXPECT_EQ(outline[2].substr(0, 8), "  Taken ");
    }
}

TEST_F(DiagramTree, AClassGroupShowsItsTypesIconAndAClassOfNoOwnTypeThatOfTheDocument) {
    // The GUID and the id at the end of the registry path are one value written in two forms.
    // Change both together, or the icon is registered for a type that no page has.
    constexpr GUID kTyped{0x5e7a1c02, 0x11aa, 0x4c3b, {0x9d, 0x10, 0x2b, 0x3c, 0x4d, 0x5e, 0x6f, 0x72}};
    const std::string key = R"(Software\Orvane\Capstan\8.0\DiagramTypes\{5E7A1C02-11AA-4C3B-9D10-2B3C4D5E6F72})";
    char library[MAX_PATH]{};
    // The icon file is a library from the system directory, so it is there on whichever machine
    // runs the test.
    ASSERT_GT(::GetSystemDirectoryA(library, MAX_PATH), 0U);
    std::strcat(library, "\\shell32.dll");
    {
        const RegKey type = RegKey::OpenForWriting(HKEY_CURRENT_USER, key);
        ASSERT_TRUE(type.SetStringValue("Icon", library));
        ASSERT_TRUE(type.SetNumValue("IconIndex", 0));
    }
    // The types are loaded after the registry values are written and before a page changes to the
    // new type.
    LoadDiagramTypes();
    document.AddChart("Plain");
    document.AddChart("Typed").ChangeDiagramType(kTyped);
    tree.SetDocument(&document);
    for (const DiagramTreeView view : {DiagramTreeView::ByClass, DiagramTreeView::PagesByClass}) {
        tree.SetView(view);
        std::vector<int> groupImages;
        // Going from sibling to sibling at the top level visits the groups alone; the inner loop
        // visits the pages of each.
        for (HTREEITEM group = tree.GetChildItem(TVI_ROOT); group; group = tree.GetNextSibling(group)) {
            const int image = ImageOf(group);
            groupImages.push_back(image);
            EXPECT_GE(image, CDiagramTree::kFixedImages) << "an icon added for the group";
            for (HTREEITEM page = tree.GetChildItem(group); page; page = tree.GetNextSibling(page))
                EXPECT_EQ(ImageOf(page), image) << "a page shows its group's image";
        }
        ASSERT_EQ(groupImages.size(), 2U);
        EXPECT_NE(groupImages[0], groupImages[1]);
    }
}

}  // namespace
}  // namespace ledgrove
