// A group through the dual model: its members as a set of their own, ungrouping as one undo step, its diagram and
// object; through both script engines.
#include <gmock/gmock.h>

#include "automation/objectmodel/om_diagram_object.h"
#include "automation/objectmodel/om_group.h"
#include "automation/objectmodel/om_selection.h"
#include "automation/objectmodel/wrapper_port.h"
#include "core/model/selection/selection.h"
#include "support/automation/om_script_objects.h"
#include "support/automation/script_host.h"
#include "support/automation/scripted_fixture.h"
#include "support/core/document_fixture.h"
#include "support/sandbox.h"

namespace ledgrove::test {
namespace {

// Three of the five shapes are in the group; the other two stay loose, for grouping them through a
// selection.
class Groups : public DocumentFixture {
protected:
    void AddScriptObjects(ScriptHost& host) {
        ComPtr<IOmGroup> group;
        EXPECT_EQ(GetOmGroup(&m_group, kOmModelVersion, group.Put()), S_OK);
        host.AddObject("Group", group.Get());
        ComPtr<IOmGroup> none;
        // No group at all still yields a wrapper and S_OK; the failure comes only when a script
        // uses it.
        EXPECT_EQ(GetOmGroup(nullptr, kOmModelVersion, none.Put()), S_OK);
        host.AddObject("NoGroup", none.Get());
        AddOmObject(host, "First", m_first);
        AddOmObject(host, "Loose", m_loose);
        AddOmObject(host, "Other", m_other);
        ComPtr<IOmSelection> pair;
        // This selection is an object of its own over the two loose shapes, apart from the chart's
        // selection.
        EXPECT_EQ(MakeOmSelection(std::make_unique<CSelection>(chart, SetOf({&m_loose, &m_other})), kOmModelVersion,
                                  pair.Put()),
                  S_OK);
        host.AddObject("Pair", pair.Get());
    }

    // The port is declared ahead of the guard that is given it, so it is destroyed after it. Both
    // come before the shapes and the group, which are built with the port in place.
    OmWrapperPort m_port;
    ScopedPort<WrapperPort> m_installed{m_port};
    CShape& m_first = AddShapeAt(0);
    CShape& m_second = AddShapeAt(1);
    CShape& m_third = AddShapeAt(2);
    CGroup& m_group = AddGroup(chart, SetOf({&m_first, &m_second, &m_third}));
    CShape& m_loose = AddShapeAt(3);
    CShape& m_other = AddShapeAt(4);
};

// Both wrappers are registered with the group though neither is shared, so unlinking cuts off
// both, and their calls then fail instead of reaching the group.
TEST_F(Groups, EachRequestIsANewWrapperThatLosesItsGroup) {
    ComPtr<IOmGroup> first;
    ComPtr<IOmGroup> second;
    EXPECT_EQ(GetOmGroup(&m_group, kOmModelVersion, first.Put()), S_OK);
    EXPECT_EQ(GetOmGroup(&m_group, kOmModelVersion, second.Put()), S_OK);
    EXPECT_NE(first.Get(), second.Get());
    m_group.GetWrapperCache().UnlinkAll();
    EXPECT_EQ(first->UnGroup(), E_UNEXPECTED);
    EXPECT_EQ(second->UnGroup(), E_UNEXPECTED);
}

using VBScriptGroups = InVBScript<Groups>;
using JScriptGroups = InJScript<Groups>;

TEST_F(VBScriptGroups, ListsItsMembersWithoutSelectingThem) {
    // Errors are let pass only after the first five statements, so a failure in those still stops
    // the script and the test. Group.Object gives the same object twice, unlike the group's own
    // wrapper.
    ASSERT_TRUE(
        m_host.Run("Set members = Group.Objects\n"
                   "count = members.Count\n"
                   "same = Group.Object Is Group.Object\n"
                   "kind = Group.Object.Type\n"
                   "diagram = Group.Parent Is Group.Object.Parent\n"
                   "On Error Resume Next\n"
                   "x = NoGroup.Objects.Count\n"
                   "refused = Hex(Err.Number)\n"))
        << m_host.DescribeError();
    EXPECT_EQ(Evaluate("count & \" \" & same & \" \" & kind & \" \" & diagram"), "3 True 6 True");
    EXPECT_EQ(Evaluate("refused"), "8000FFFF");
    EXPECT_EQ(chart.GetSelection().GetCount(), 0);
}

// Ungrouping empties the group but leaves it in the chart, which is why the script can go on using
// the same wrapper, and one undo brings all three members back.
TEST_F(JScriptGroups, UngroupsInOneUndoStepAndKeepsTheEmptyGroup) {
    ASSERT_TRUE(m_host.Run("Group.UnGroup(); var left = Group.Objects.Count;")) << m_host.DescribeError();
    EXPECT_EQ(Evaluate("left"), "0");
    EXPECT_EQ(m_first.GetGroup(), nullptr);
    EXPECT_EQ(m_group.GetChart(), &chart);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(m_first.GetGroup(), &m_group);
    EXPECT_EQ(Evaluate("Group.Objects.Count"), "3");
}

TEST_F(JScriptGroups, ASelectionGroupsItsObjectsAndAnObjectNamesItsGroup) {
    // Error numbers reach JScript as negative 32-bit values; the shift by zero makes them
    // unsigned, so that they print as plain hex digits. A selection of one object refuses to be
    // grouped.
    ASSERT_TRUE(
        m_host.Run("var enclosing = First.EnclosingGroup.Objects.Count;\n"
                   "var outside = 0;\n"
                   "try { Loose.EnclosingGroup.Objects; } catch (e) { outside = e.number; }\n"
                   "var refused = 0;\n"
                   "try { Loose.AsSelection.Group(); } catch (e) { refused = e.number; }\n"
                   "var made = Pair.Group();\n"
                   "var members = made.Objects.Count, inGroup = Loose.InGroup;\n"))
        << m_host.DescribeError();
    EXPECT_EQ(Evaluate("[enclosing, (outside >>> 0).toString(16), (refused >>> 0).toString(16), members, inGroup]"
                       ".join(',')"),
              "3,8000ffff,8005063d,2,true");
    // Two shapes without a group would also compare equal below, so a group is asked for first.
    ASSERT_NE(m_loose.GetGroup(), nullptr);
    EXPECT_EQ(m_loose.GetGroup(), m_other.GetGroup());
    ASSERT_TRUE(Undo());
    EXPECT_EQ(m_loose.GetGroup(), nullptr);
}

}  // namespace
}  // namespace ledgrove::test
