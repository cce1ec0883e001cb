// The simulation's entities as scripts create, walk, change and move them.
#include <gtest/gtest.h>

#include "automation/dispatch/object.h"
#include "chart_script.h"
#include "core/data/simulation/entity.h"
#include "core/data/simulation/runplan_data.h"
#include "core/ports/event_port.h"
#include "core/ports/port.h"

namespace ledgrove {
namespace {

using test::ChartScriptTest;

/// Refuses every entity that asks to come to an object, as a handler of OnQueryAcceptEntity may.
class RefusingPort final : public EventPort {
public:
    // Only the question whether an entity may come is answered with a refusal; the reply to other
    // events stays as it was handed in.
    void OnObjectEvent(CDiagramObject&, ObjectEvent event, const EventArguments&, EventReply& reply) override {
        if (event == ObjectEvent::OnQueryAcceptEntity)
            reply.proceed = false;
    }

private:
    // Ties the refusal to the lifetime of this object: it is in force while the object exists, so
    // a test limits it with a block.
    ScopedPort<EventPort> m_installed{*this};
};

class EntitiesTest : public ChartScriptTest {
protected:
    // The scripts know A, B and Wire by name. The shape c and the line other have no name there;
    // they give A a second outgoing line.
    EntitiesTest() {
        host.AddObject("A", CAutoObject::GetObjectDispatch(&a).Get());
        host.AddObject("B", CAutoObject::GetObjectDispatch(&b).Get());
        host.AddObject("Wire", CAutoObject::GetObjectDispatch(&wire).Get());
    }

    CRunplanData& Data() { return document.GetSimulationData(); }
    // Statements are written with double quotes. VBScript must keep them, because an apostrophe
    // starts a comment there; for JScript they become single quotes.
    std::string Quoted(std::string statement) const {
        if (!IsVBScript())
            std::replace(statement.begin(), statement.end(), '"', '\'');
        return statement;
    }

    CShape& a = AddShapeAt(0);
    CShape& b = AddShapeAt(2);
    CShape& c = AddShapeAt(4);
    CLine& wire = AddLine(a, b);
    CLine& other = AddLine(a, c);
};

TEST_P(EntitiesTest, EntitiesAreMadeAtShapesAndWalkedByNumberOrSearch) {
    Run(Quoted(Pick("Set one = Chart.CreateEntity(\"One\", A)", "var one = Chart.CreateEntity(\"One\", A)")));
    Run(Quoted(Pick("Set two = Chart.CreateEntity(\"Two\", Wire)", "var two = Chart.CreateEntity(\"Two\", Wire)")));
    // The place may be given as an object's number instead of the object itself.
    Run(Quoted(std::string{Pick("Set three", "var three")} + " = Chart.CreateEntity(\"Three\", " +
               std::to_string(b.GetId()) + ")"));
    EXPECT_EQ(Data().GetEntityCount(), 3);
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(Evaluate("one.Name"), "One");
    EXPECT_EQ(Evaluate("one.Location.UniqueID"), std::to_string(a.GetId()));
    EXPECT_EQ(Evaluate("two.Location.Valid"), "-1") << "a line gives way to the shape where a run starts";
    EXPECT_EQ(Evaluate("three.Location.UniqueID"), std::to_string(b.GetId()));
    // A script's True arrives as "-1", the text of VARIANT_TRUE, and False as "0"; the yes-or-no
    // answers in these tests are compared in that form.
    EXPECT_EQ(Evaluate(Pick("Chart.Entities.Item(1) Is one", "Chart.Entities.Item(1) == one")), "-1")
        << "an entity has one wrapper";

    // Clearing takes Two out of the document's list, so Three moves up from position 3 to 2 and
    // Item(3) finds nothing.
    Run(Pick("two.Clear_", "two.Clear_()"));
    Run(Pick("Set all = Chart.Entities", "var all = Chart.Entities"));
    EXPECT_EQ(Evaluate("all.Count"), "2");
    EXPECT_EQ(Evaluate("all.Item(1).Name & all.Item(2).Name", "all.Item(1).Name + all.Item(2).Name"), "OneThree");
    EXPECT_EQ(Evaluate(Pick("all.Item(3) Is Nothing", "all.Item(3) == null")), "-1");
    Run(Pick("all.ResetSearch", "all.ResetSearch()"));
    EXPECT_EQ(Evaluate("all.Item().Name"), "One");
    // An index of 0 takes the next entity of the running search, exactly as no index does: One was
    // taken by the call before, so this gives Three and the search is at its end.
    EXPECT_EQ(Evaluate("all.Item(0).Name"), "Three");
    EXPECT_EQ(Evaluate(Pick("all.Item() Is Nothing", "all.Item() == null")), "-1");
    EXPECT_EQ(Evaluate(Pick("all.Item() Is Nothing", "all.Item() == null")), "-1") << "until the next ResetSearch";
    EXPECT_EQ(Evaluate("all.Chart.Valid"), "-1");

    EXPECT_EQ(Evaluate("A.Entities.Count"), "1") << "those that stand at the object";
    EXPECT_EQ(Evaluate("A.Entities.Item(1).Name"), "One");
    EXPECT_EQ(Evaluate("Wire.Entities.Count"), "0");
}

TEST_P(EntitiesTest, ASearchGoesOnWhereItWasWhenEntitiesLeaveMeanwhile) {
    for (const char* name : {"One", "Two", "Three", "Four"})
        Run(Quoted(std::string{Pick("Chart.CreateEntity \"", "Chart.CreateEntity(\"")} + name + "\", A" +
                   Pick("", ")")));
    // The position of the search lives in this wrapper. The test keeps it in a variable, because a
    // fresh Chart.Entities would not carry the same search on.
    Run(Pick("Set all = Chart.Entities", "var all = Chart.Entities"));
    // The entity just taken leaves, as a loop that clears what it finds has it.
    Run(Pick("Set taken = all.Item()", "var taken = all.Item()"));
    EXPECT_EQ(Evaluate("taken.Name"), "One");
    Run(Pick("taken.Clear_", "taken.Clear_()"));
    ASSERT_EQ(Data().GetEntityCount(), 3) << "gone from the list";
    EXPECT_EQ(Evaluate("all.Item().Name"), "Two");
    // So does one that the search has not reached yet; another wrapper of the document has it.
    Run(Pick("Chart.Entities.Item(2).Clear_", "Chart.Entities.Item(2).Clear_()"));
    EXPECT_EQ(Evaluate("all.Item().Name"), "Four");
    EXPECT_EQ(Evaluate(Pick("all.Item() Is Nothing", "all.Item() == null")), "-1");
    Run(Quoted(Pick("Chart.CreateEntity \"Five\", A", "Chart.CreateEntity(\"Five\", A)")));
    EXPECT_EQ(Evaluate(Pick("all.Item() Is Nothing", "all.Item() == null")), "-1")
        << "a search at its end stays there until ResetSearch";
    // After Five was added the list is Two, Four, Five, and a restarted search begins at Two.
    Run(Pick("all.ResetSearch", "all.ResetSearch()"));
    EXPECT_EQ(Evaluate("all.Item().Name"), "Two");
}

TEST_P(EntitiesTest, AnEntitysLookNameDelayAndDataChange) {
    Run(Pick("Set one = Chart.CreateEntity(\"One\", A)", "var one = Chart.CreateEntity('One', A)"));
    document.SetModifiedFlag(false);
    Run("one.Size = 3");
    EXPECT_EQ(Evaluate("one.Size"), "3");
    // Cleared again, since the accepted size before it may have set the flag; what is found below
    // then comes from the refused size alone.
    document.SetModifiedFlag(false);
    Run("one.Size = 4");
    EXPECT_EQ(Evaluate("one.Size"), "3") << "an unknown size changes nothing";
    EXPECT_TRUE(document.IsModified()) << "but the document is marked";
    Run("one.BorderColor = 255");
    EXPECT_EQ(Evaluate("one.BorderColor"), "255");
    // Color and FillColor are two names for one value: each is set here and read back through the
    // other.
    Run("one.Color = 65280");
    EXPECT_EQ(Evaluate("one.FillColor"), "65280");
    Run("one.FillColor = 16711680");
    EXPECT_EQ(Evaluate("one.Color"), "16711680");
    Run("one.Delay = 12");
    EXPECT_EQ(Evaluate("one.Delay"), "12");
    Run(Pick("one.Name = \"Order\"", "one.Name = 'Order'"));
    EXPECT_EQ(Evaluate("one.Name"), "Order");

    EXPECT_EQ(Evaluate(Pick("one.SetSymbol(\"Box\", 2)", "one.SetSymbol('Box', 2)")), "0");
    EXPECT_EQ(Evaluate(Pick("one.SetSymbol(\"Nobody\", 1)", "one.SetSymbol('Nobody', 1)")), "0");
    EXPECT_EQ(Evaluate("one.SetStandardSymbol(3)"), "-1");
    EXPECT_EQ(Evaluate("one.SetStandardSymbol(7)"), "0");
    // The entity's own state is read beside the script's answers. Symbol 7 was refused after 3 had
    // been accepted, so the star that 3 chose must still be there.
    const Ref<CEntity> entity = *Data().GetEntityList().begin();
    EXPECT_TRUE(entity->IsStandardSymbol());
    EXPECT_EQ(entity->GetStandardKind(), StandardSymbol::Star);
    EXPECT_EQ(Evaluate("one.FieldValues.Count"), "0");

    // Scripts count paths from one and the entity from zero, so 2 is stored as 1. A 0 withdraws
    // the choice and leaves no path selected, rather than turning into -1.
    Run(Pick("one.SelectPath 2", "one.SelectPath(2)"));
    EXPECT_EQ(entity->GetSelectedPath(), std::optional<int>{1});
    Run(Pick("one.SelectPath 0", "one.SelectPath(0)"));
    EXPECT_EQ(entity->GetSelectedPath(), std::nullopt);
    // The two languages spell a Boolean differently as text, and JScript would add two of them as
    // numbers; the leading empty string makes it join them instead.
    EXPECT_EQ(Evaluate("one.CurrentPath.Valid & one.LastPath.Valid", "'' + one.CurrentPath.Valid + one.LastPath.Valid"),
              Pick("FalseFalse", "falsefalse"))
        << "an entity that never ran has no path";
}

TEST_P(EntitiesTest, GotoMovesToAShapeThatAcceptsTheEntity) {
    Run(Pick("Set one = Chart.CreateEntity(\"One\", A)", "var one = Chart.CreateEntity('One', A)"));
    EXPECT_EQ(Evaluate("one.Goto(" + std::to_string(wire.GetId()) + ")"), "0") << "a line holds no entity";
    EXPECT_EQ(Evaluate("one.Goto(99999)"), "0");
    {
        RefusingPort refusing;
        // Goto answers True although B turns the entity away, so its answer alone does not prove a
        // move. The location has to be read as well.
        EXPECT_EQ(Evaluate("one.Goto(B)"), "-1");
        EXPECT_EQ(Evaluate("one.Location.UniqueID"), std::to_string(a.GetId())) << "B refused it";
    }
    // The same move succeeds once the block has ended and taken the refusing port with it.
    EXPECT_EQ(Evaluate("one.Goto(" + std::to_string(b.GetId()) + ")"), "-1");
    EXPECT_EQ(Evaluate("one.Location.UniqueID"), std::to_string(b.GetId()));
    EXPECT_EQ(Evaluate("B.Entities.Count"), "1");

    // Once the entity is gone its wrapper answers defaults and changes nothing.
    Run(Pick("one.Clear_", "one.Clear_()"));
    EXPECT_EQ(Data().GetEntityCount(), 0);
    EXPECT_EQ(Evaluate("one.Name"), "");
    EXPECT_EQ(Evaluate("one.Goto(A)"), "0");
    EXPECT_EQ(Evaluate(Pick("one.Location Is Nothing", "one.Location == null")), "-1");
}

LEDGROVE_CHART_SCRIPT_TESTS(EntitiesTest);

}  // namespace
}  // namespace ledgrove
