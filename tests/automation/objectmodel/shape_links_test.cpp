// A shape's links through the dual model: the first added becomes the default, a diagram link keeps a name that no
// diagram has, deleting them all is one undo step, and the same through scripts.
#include <gmock/gmock.h>

#include "automation/objectmodel/om_shape.h"
#include "automation/objectmodel/om_shape_links.h"
#include "automation/objectmodel/wrapper_port.h"
#include "core/data/links/link.h"
#include "core/data/links/link_array.h"
#include "core/model/shapes/shape.h"
#include "platform/base/com/variant.h"
#include "resources/object_model_ids.h"
#include "support/automation/scripted_fixture.h"
#include "support/core/calling_undo.h"
#include "support/core/document_fixture.h"

namespace ledgrove::test {
namespace {

// Adds links to a shape through its wrapped link list, then reads the core link array to see what
// was stored, or asks the list again to see what it answers. Diagram links are given by name, so
// the fixture adds a chart called Second as one that can be found. Deleting is tried in normal
// use, during an undo and from scripts, which know the list as Links.
class ShapeLinkList : public DocumentFixture {
protected:
    // The wrappers are fetched in the body, after the port and the shape among the members below
    // have been initialized.
    ShapeLinkList() {
        EXPECT_EQ(GetOmShapeLinks(&m_shape, kOmModelVersion, m_links.Put()), S_OK);
        EXPECT_EQ(GetOmShape(&m_shape, kOmModelVersion, m_wrapper.Put()), S_OK);
    }

    LONG Count() {
        // Starts at -1 so that a call that wrote nothing is not taken for an empty list.
        LONG count = -1;
        EXPECT_EQ(m_links->get_Count(&count), S_OK);
        return count;
    }

    void AddScriptObjects(ScriptHost& host) { host.AddObject("Links", m_links.Get()); }

    OmWrapperPort m_port;
    ScopedPort<WrapperPort> m_installed{m_port};
    CShape& m_shape = AddShapeAt(0);
    CChart& m_second = document.AddChart("Second");
    ComPtr<IOmShapeLinks> m_links;
    ComPtr<IOmShape> m_wrapper;
};

TEST_F(ShapeLinkList, TheFirstLinkBecomesTheDefaultAndADiagramLinkKeepsAnUnknownName) {
    ComPtr<IOmShapeLink> none;
    // An empty list answers with an error of its own, not with success and a null link.
    EXPECT_EQ(m_links->get_DefaultLink(none.Put()), IDE_OM_NO_DEFAULT_LINK);
    ComPtr<IOmShapeLink> file, unknown, second, empty;
    ASSERT_EQ(m_links->AddPathLink(MakeBstr("C:\\notes\\plan.txt").get(), file.Put()), S_OK);
    ASSERT_EQ(m_links->AddDiagramLink(MakeBstr("Nowhere").get(), unknown.Put()), S_OK);
    ASSERT_EQ(m_links->AddDiagramLink(MakeBstr("Second").get(), second.Put()), S_OK);
    ASSERT_EQ(m_links->AddDiagramLink(MakeBstr("").get(), empty.Put()), S_OK);
    EXPECT_EQ(Count(), 4);

    ComPtr<IOmShapeLink> fallback;
    EXPECT_EQ(m_links->get_DefaultLink(fallback.Put()), S_OK);
    // Pointer equality shows that it is the first link and not merely one with the same path.
    EXPECT_EQ(fallback.Get(), file.Get()) << "a later link does not become the default";
    const CLinkArray& links = *m_shape.GetLinks();
    EXPECT_EQ(links.GetAt(0)->GetType(), LinkType::File);
    EXPECT_EQ(links.GetAt(1)->GetType(), LinkType::Page);
    EXPECT_EQ(links.GetAt(1)->GetTargetText(), "Nowhere");
    // An id of 0 marks a name that matched no diagram. The link is still a page link and keeps the
    // name as its text.
    EXPECT_EQ(links.GetAt(1)->GetChartId(), 0u);
    // A name that is found is resolved when the link is added, to the sequence number of that
    // chart.
    EXPECT_EQ(links.GetAt(2)->GetChartId(), m_second.GetSequenceNumber());
    EXPECT_EQ(links.GetAt(3)->GetTargetText(), "");

    ComPtr<IOmShapeLink> item;
    // The list counts from 1 and the core array from 0: item 3 is the link at index 2.
    EXPECT_EQ(m_links->get_Item(Variant::FromInt(3), item.Put()), S_OK);
    EXPECT_EQ(item.Get(), second.Get()) << "the link's one wrapper";
    // With four links, 0 and 5 lie just outside the range. The text 1 is refused too, since it is
    // not converted to a number.
    for (const Variant& refused : {Variant::FromInt(0), Variant::FromInt(5), Variant::FromText("1")})
        EXPECT_EQ(m_links->get_Item(refused, item.Put()), IDE_OM_ITEM_NOT_FOUND);
}

TEST_F(ShapeLinkList, DeletingEveryLinkIsOneUndoStep) {
    ComPtr<IOmShapeLink> link;
    // Each pass overwrites the pointer, so it ends up holding the link named Three.
    for (const char* name : {"One", "Two", "Three"})
        ASSERT_EQ(m_links->AddDiagramLink(MakeBstr(name).get(), link.Put()), S_OK);
    EXPECT_EQ(m_links->Delete(), S_OK);
    EXPECT_EQ(Count(), 0);
    LONG type = 0;
    // The wrapper outlives its link and has to answer for it without touching it.
    EXPECT_EQ(link->get_Type(&type), E_UNEXPECTED) << "the link is gone";
    ComPtr<IOmShapeLink> none;
    EXPECT_EQ(m_links->get_DefaultLink(none.Put()), IDE_OM_NO_DEFAULT_LINK);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Count(), 3);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Count(), 2) << "each addition was a step of its own";
}

TEST_F(ShapeLinkList, WhileTheHistoryUndoesNothingIsAddedOrDeletedAndTheCallSucceeds) {
    ComPtr<IOmShapeLink> kept;
    ASSERT_EQ(m_links->AddPathLink(MakeBstr("C:\\notes\\plan.txt").get(), kept.Put()), S_OK);
    // Both start as failures, so success below proves that the calls ran inside the undo.
    HRESULT added = E_FAIL;
    HRESULT deleted = E_FAIL;
    ComPtr<IOmShapeLink> link;
    ASSERT_TRUE(CallWhileUndoing(document, [&] {
        added = m_links->AddDiagramLink(MakeBstr("Second").get(), link.Put());
        deleted = m_links->Delete();
    }));
    EXPECT_EQ(added, S_OK);
    // Success does not promise a link: a caller has to look at the pointer before using it.
    EXPECT_EQ(link.Get(), nullptr);
    EXPECT_EQ(deleted, S_OK);
    EXPECT_EQ(Count(), 1);
}

TEST_F(ShapeLinkList, AShapeOffItsChartIsLeftToTheHistory) {
    chart.RemoveObject(m_shape);
    ComPtr<IOmShapeLink> link;
    // Off the chart the call fails openly, unlike during an undo, where it succeeds and does
    // nothing.
    EXPECT_EQ(m_links->AddPathLink(MakeBstr("C:\\a.txt").get(), link.Put()), E_UNEXPECTED);
    EXPECT_EQ(m_shape.GetLinks()->GetCount(), 0);
}

using VBScriptShapeLinkList = InVBScript<ShapeLinkList>;
using JScriptShapeLinkList = InJScript<ShapeLinkList>;

TEST_F(VBScriptShapeLinkList, AddsListsAndRefusesATextIndex) {
    ASSERT_TRUE(
        m_host.Run("Links.AddDiagramLink \"Second\"\n"
                   "Links.AddPathLink \"http://example.com/\"\n"
                   "Dim seen\n"
                   "For Each link In Links : seen = seen & link.Type & \";\" : Next\n"
                   "On Error Resume Next\n"
                   "Set found = Links.Item(\"1\")\n"
                   "refused = Hex(Err.Number)\n"))
        << m_host.DescribeError();
    // Type 1 is the diagram link and 0 the path link, in the order they were added. The default is
    // the first, and its path is the name of its diagram.
    EXPECT_EQ(Evaluate("seen & refused & \",\" & Links.DefaultLink.Path"), "1;0;80050600,Second");
}

TEST_F(JScriptShapeLinkList, DeletesAndCounts) {
    // Four backslashes here are two in the script and one in the path.
    ASSERT_TRUE(
        m_host.Run("Links.AddPathLink('C:\\\\a.txt'); Links.AddDiagramLink('Second');\n"
                   "var before = Links.Count; Links.Delete();\n"))
        << m_host.DescribeError();
    EXPECT_EQ(Evaluate("before + ',' + Links.Count"), "2,0");
}

}  // namespace
}  // namespace ledgrove::test
