// A shape's link through the dual model: its shortcut keys, target, name, default flag, snap sheet and data flag,
// following it past the shape's handlers, removing it as one undo step, and the same through scripts.
#include <gmock/gmock.h>

#include "automation/objectmodel/om_link_object.h"
#include "automation/objectmodel/om_shape.h"
#include "automation/objectmodel/wrapper_port.h"
#include "core/data/links/link.h"
#include "core/data/links/link_array.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/undo_manager.h"
#include "platform/base/com/variant.h"
#include "resources/object_model_ids.h"
#include "support/automation/scripted_fixture.h"
#include "support/core/document_fixture.h"
#include "support/core/event_log.h"

namespace ledgrove::test {
namespace {

// Drives a shape's links through their wrappers and checks the outcome on the native links in the
// shape's array. The fixture gives its shape one page link to the chart "Second", so at the start
// of each test index 0 of the array is the link behind m_page. The script variants reach that same
// wrapper under the name Link. Members are built in declaration order, and m_page has to stay last
// because AddLink already uses m_shape.
class ShapeLinks : public DocumentFixture {
protected:
    /// Appends a link to the shape and answers its wrapper.
    ComPtr<IOmShapeLink> AddLink(LinkType type, const std::string& target) {
        auto link = std::make_unique<CLink>();
        if (type == LinkType::File)
            link->SetPath(target);
        else
            link->SetChartName(target);
        // The reference is taken before the move, which leaves the pointer empty; the link itself
        // keeps its address under the new owner.
        CLink& added = *link;
        m_shape.GetLinks()->Add(std::move(link));
        ComPtr<IOmShapeLink> wrapper;
        // EXPECT and not ASSERT, since a fatal gtest assertion needs a function that returns void.
        EXPECT_EQ(GetOmShapeLink(&added, kOmModelVersion, wrapper.Put()), S_OK);
        return wrapper;
    }
    // Takes over the string that a getter handed out and frees it after copying, so each result
    // passes through here once. The caller's pointer dangles afterwards until the next getter
    // overwrites it.
    static std::string Take(BSTR text) {
        const UniqueBstr owned{text};
        return BstrToAnsi(owned.get());
    }
    void AddScriptObjects(ScriptHost& host) { host.AddObject("Link", m_page.Get()); }

    OmWrapperPort m_port;
    ScopedPort<WrapperPort> m_installed{m_port};
    CShape& m_shape = AddShapeAt(0);
    CChart& m_second = document.AddChart("Second");
    ComPtr<IOmShapeLink> m_page = AddLink(LinkType::Page, "Second");
};

TEST_F(ShapeLinks, HandsOutTheShapeThatHoldsIt) {
    ComPtr<IOmShape> shape;
    ASSERT_EQ(m_page->get_Shape(shape.Put()), S_OK);
    ComPtr<IOmShape> expected;
    ASSERT_EQ(GetOmShape(&m_shape, kOmModelVersion, expected.Put()), S_OK);
    EXPECT_EQ(shape.Get(), expected.Get());
}

TEST_F(ShapeLinks, KeysAreThePlacesOfTheShortcuts) {
    CLink& link = *m_shape.GetLinks()->GetAt(0);
    // The put is checked on the native flags and the get on the number, which covers the
    // translation in both directions.
    EXPECT_EQ(m_page->put_Keys(5), S_OK);
    EXPECT_EQ(link.GetKeys(), kLinkKeyCtrl | kLinkKeyAlt);
    LONG keys = -1;
    EXPECT_EQ(m_page->get_Keys(&keys), S_OK);
    EXPECT_EQ(keys, 5);
    // 0x40 matches no place in the table and reads as 0 rather than as an error. The last pass
    // leaves it in the link for the check at the end.
    for (const auto& [stored, expected] : {std::pair{kLinkKeyShift | kLinkKeyButton, 2}, {0x40u, 0}}) {
        link.SetKeys(stored);
        EXPECT_EQ(m_page->get_Keys(&keys), S_OK);
        EXPECT_EQ(keys, expected);
    }
    // A refused put stores nothing: the link still holds 0x40 from the loop above.
    for (const SHORT refused : {8, -1})
        EXPECT_EQ(m_page->put_Keys(refused), IDE_OM_BAD_LINK_KEY);
    EXPECT_EQ(link.GetKeys(), 0x40u);
}

TEST_F(ShapeLinks, TheTargetAndNameOfALink) {
    LONG type = -1;
    EXPECT_EQ(m_page->get_Type(&type), S_OK);
    EXPECT_EQ(type, 1);
    BSTR text = nullptr;
    EXPECT_EQ(m_page->get_Name(&text), S_OK);
    EXPECT_EQ(Take(text), "Second");  // no name of its own: the path
    document.AddChart("Third");
    EXPECT_EQ(m_page->put_Path(MakeBstr("Third").get()), S_OK);
    EXPECT_EQ(m_page->get_Path(&text), S_OK);
    EXPECT_EQ(Take(text), "Third");
    // Once the link has a name of its own, get_Name stops falling back to the path.
    EXPECT_EQ(m_page->put_Name(MakeBstr("Next step").get()), S_OK);
    EXPECT_EQ(m_page->get_Name(&text), S_OK);
    EXPECT_EQ(Take(text), "Next step");
    EXPECT_TRUE(document.IsModified());
}

TEST_F(ShapeLinks, OnlyADiagramLinkBecomesTheDefaultAndOnlyWhileThereIsNone) {
    const ComPtr<IOmShapeLink> second = AddLink(LinkType::Page, "Second");
    const ComPtr<IOmShapeLink> file = AddLink(LinkType::File, test::TempPath("notes.txt"));
    VARIANT_BOOL isDefault = VARIANT_FALSE;
    // The call answers S_OK but changes nothing, because m_page, the shape's first link, is the
    // default already. A client has to read the flag back to know.
    EXPECT_EQ(second->put_IsDefault(VARIANT_TRUE), S_OK);
    EXPECT_EQ(second->get_IsDefault(&isDefault), S_OK);
    EXPECT_EQ(isDefault, VARIANT_FALSE);
    EXPECT_EQ(m_page->get_IsDefault(&isDefault), S_OK);
    EXPECT_EQ(isDefault, VARIANT_TRUE);
    EXPECT_EQ(file->put_IsDefault(VARIANT_TRUE), IDE_OM_LINK_NOT_FILE);

    BSTR text = nullptr;
    // No snap sheet was set on this link, and the getter answers that with an error, not with an
    // empty text.
    EXPECT_EQ(second->get_SnapSheetName(&text), IDE_OM_LINK_NOT_IN_DOCUMENT);
    EXPECT_EQ(m_page->put_SnapSheetName(MakeBstr("Review").get()), S_OK);
    EXPECT_EQ(m_page->get_SnapSheetName(&text), S_OK);
    EXPECT_EQ(Take(text), "Review");

    // The variable only lends its place for the answer here; a file link refuses both the read and
    // the write of the data flag.
    EXPECT_EQ(file->get_AccumulateData(&isDefault), IDE_OM_LINK_NOT_FILE);
    EXPECT_EQ(file->put_AccumulateData(VARIANT_TRUE), IDE_OM_LINK_NOT_FILE);
    EXPECT_EQ(m_page->put_AccumulateData(VARIANT_TRUE), S_OK);
    EXPECT_TRUE(m_shape.GetLinks()->GetAt(0)->GetAccumulateData());

    // With the flag cleared on m_page the shape has no default, so the call on second that was
    // ignored above now takes effect.
    EXPECT_EQ(m_page->put_IsDefault(VARIANT_FALSE), S_OK);
    EXPECT_EQ(second->put_IsDefault(VARIANT_TRUE), S_OK);
    EXPECT_EQ(second->get_IsDefault(&isDefault), S_OK);
    EXPECT_EQ(isDefault, VARIANT_TRUE);
}

TEST_F(ShapeLinks, FollowingAsksTheShapesHandlersFirst) {
    EventLog events;
    events.Veto({ObjectMacroEvent::ShapeOnQueryLink, &m_shape});
    // A veto is no failure for the caller: the refusal shows only in the link's cancelled mark.
    EXPECT_EQ(m_page->Execute(), S_OK);
    EXPECT_TRUE(m_shape.GetLinks()->GetAt(0)->IsCancelled());
}

TEST_F(ShapeLinks, DeletingIsOneUndoStepAfterWhichTheWrapperStandsForNothing) {
    const std::uint64_t before = document.GetUndoManager().GetLastDoneStep();
    EXPECT_EQ(m_page->Delete(), S_OK);
    // A changed number shows that the deletion was recorded; the single Undo below then brings the
    // link back with its path.
    EXPECT_NE(document.GetUndoManager().GetLastDoneStep(), before);
    EXPECT_EQ(m_shape.GetLinks()->GetCount(), 0);
    BSTR text = nullptr;
    EXPECT_EQ(m_page->get_Name(&text), E_UNEXPECTED);
    ASSERT_TRUE(Undo());
    ASSERT_EQ(m_shape.GetLinks()->GetCount(), 1);
    EXPECT_EQ(m_shape.GetLinks()->GetAt(0)->GetPath(), "Second");
    // Undo restores the link but does not revive the old wrapper.
    EXPECT_EQ(m_page->get_Name(&text), E_UNEXPECTED);
}

using VBScriptShapeLinks = InVBScript<ShapeLinks>;
using JScriptShapeLinks = InJScript<ShapeLinks>;

TEST_F(VBScriptShapeLinks, SetsKeysAndNameAndRefusesAKeyOutsideTheTable) {
    ASSERT_TRUE(
        m_host.Run("Link.Keys = 3\n"
                   "Link.Name = \"Stock\"\n"
                   "On Error Resume Next\n"
                   "Link.Keys = 9\n"
                   "refused = Hex(Err.Number)\n"))
        << m_host.DescribeError();
    // The key is still 3, so the refused 9 left it alone; Resume Next let the script go on to
    // record the error number.
    EXPECT_EQ(Evaluate("Link.Keys & \",\" & Link.Name & \",\" & Link.Type & \",\" & refused"), "3,Stock,1,8005063B");
}

// The handlers have to be in place before the file link is added, or its OnLink would go unheard.
// Inside them the parameter Link hides the global Link, so "notes.txt" comes from the added link
// and "Second" from m_page.
TEST_F(VBScriptShapeLinks, TheShapeHearsALinkAddedAndMayRefuseToFollowOne) {
    ComPtr<IOmShape> shape;
    ASSERT_EQ(GetOmShape(&m_shape, kOmModelVersion, shape.Put()), S_OK);
    m_host.AddObject("Box", shape.Get());
    m_host.BindEvents("Box");
    ASSERT_TRUE(
        m_host.Run("Dim heard, refuse\n"
                   "Sub Box_OnLink(Link) : heard = heard & \"add \" & Link.Path & \";\" : End Sub\n"
                   "Sub Box_OnQueryLink(Link, Cancel)\n"
                   "    heard = heard & \"follow \" & Link.Path & \";\" : Cancel = refuse\n"
                   "End Sub\n"))
        << m_host.DescribeError();
    AddLink(LinkType::File, "notes.txt");
    ASSERT_TRUE(m_host.Run("refuse = True : Link.Execute\n")) << m_host.DescribeError();
    EXPECT_EQ(Evaluate("heard"), "add notes.txt;follow Second;");
    EXPECT_TRUE(m_shape.GetLinks()->GetAt(0)->IsCancelled());
}

// Path and flag are read before the deletion, since the wrapper answers with errors afterwards.
TEST_F(JScriptShapeLinks, ReadsTheTargetAndDeletesTheLink) {
    ASSERT_TRUE(
        m_host.Run("var path = Link.Path;\n"
                   "var isDefault = Link.IsDefault;\n"
                   "Link.Delete();\n"))
        << m_host.DescribeError();
    EXPECT_EQ(Evaluate("path + ',' + isDefault"), "Second,true");
    EXPECT_EQ(m_shape.GetLinks()->GetCount(), 0);
}

}  // namespace
}  // namespace ledgrove::test
