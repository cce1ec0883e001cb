// A drawing object's event script, user events, property lists, links and duration constants as scripts use them.
#include <gtest/gtest.h>

#include "automation/scripting/event_pass.h"
#include "automation/scripting/script_consent.h"
#include "core/model/properties/property_lists.h"
#include "core/model/scripts/event_script.h"
#include "core/ports/event_port.h"
#include "core/ports/port.h"
#include "object_fixture.h"

namespace ledgrove {
namespace {

using test::ObjectScriptTest;

/// Notes the values of user events.
class UserEvents final : public EventPort {
public:
    // The kind of event is checked first because std::get throws when the arguments are of another
    // type. Each value is turned into text at once, so nothing is kept of the VARIANT pointers
    // after the call.
    void OnObjectEvent(CDiagramObject&, ObjectEvent event, const EventArguments& arguments, EventReply&) override {
        if (event != ObjectEvent::OnUserEvent)
            return;
        for (const VARIANT* value : std::get<UserEventArguments>(arguments).values)
            values.push_back(Variant{*value}.ToText());
    }

    std::vector<std::string> values;

private:
    // As the last member it is released before the list it fills is destroyed.
    ScopedPort<EventPort> m_installed{*this};
};

// Works on one shape known as Box. The tests set event scripts through the wrapper, then look at
// the stored script, at the shape's external id as a trace of code that ran, or at the undo
// history. Whether a script may run is answered by a consent asker that a test installs for its
// own scope.
class ObjectScriptsTest : public ObjectScriptTest {
protected:
    ObjectScriptsTest() { Name("Box", shape); }
    // Handler names carry the object's number, so expected script text has to be built from the id
    // the shape really got.
    std::string Id() const { return std::to_string(shape.GetId()); }
    /// Sets a script whose top level sets the object's external id, written for another object's number as a script
    /// copied from it is, with the person allowing the document's scripts or not.
    std::uint32_t ExternalIdAfterSettingAScript(bool allowed) {
        // The asker answers in place of a person and must be in force before the script is set,
        // because that is when the top-level code may run.
        const ScopedScriptConsentAsker asker{[allowed](CGrovDoc&, const ScriptHoldings&) { return allowed; }};
        const ComPtr<IDispatch> wrapper = CAutoObject::GetObjectDispatch(&shape);
        const std::string code = Pick("Object7.ExternalID = 42\r\nSub Object7_OnClick()\r\nEnd Sub\r\n",
                                      "Object7.ExternalID = 42;\r\nfunction Object7_OnClick() {}\r\n");
        // The empty variant stands where a password would go. The last argument gives the language
        // by number, 0 for VBScript and 1 for JavaScript, to match the code chosen above.
        EXPECT_TRUE(CDispatchTarget::FromDispatch<CAutoObject>(wrapper.Get())
                        ->SetScriptText(code, Variant{}, Variant::FromInt(IsVBScript() ? 0 : 1)));
        // 42 means that the top-level line ran and was redirected from Object7 to this shape; an
        // object whose script did not run keeps 0.
        return shape.GetExternalId();
    }

    CShape& shape = AddShapeAt(0);
};

TEST_P(ObjectScriptsTest, ScriptTextIsStoredForThisObjectInItsLanguage) {
    EXPECT_EQ(Evaluate("Box.GetScriptText()"), "");
    Run(Pick("ok = Box.SetScriptText(\"Sub Object7_OnClick()\" & vbCrLf & \"End Sub\")",
             "var ok = Box.SetScriptText('Sub Object7_OnClick()\\r\\nEnd Sub')"));
    EXPECT_EQ(Evaluate("ok"), "-1");
    ASSERT_NE(shape.GetEventScript(), nullptr);
    // The script was written for Object7, but the stored text names this shape's own number.
    // Nothing else in the text changes, and no line break is added at the end.
    EXPECT_EQ(Evaluate("Box.GetScriptText()"), "Sub Object" + Id() + "_OnClick()\r\nEnd Sub");
    // No language was passed, and the script counts as VBScript even when the calling script is
    // JavaScript.
    EXPECT_EQ(Evaluate("Box.GetScriptLanguage()"), "VBScript");
    EXPECT_TRUE(document.IsModified());

    // The language can also be given by name. The password is skipped, by an empty argument in
    // VBScript and by null in JavaScript, and the call replaces the script set before.
    EXPECT_EQ(Evaluate(Pick("Box.SetScriptText(\"function Object1_OnClick() {}\", , \"JavaScript\")",
                            "Box.SetScriptText('function Object1_OnClick() {}', null, 'JavaScript')")),
              "-1");
    EXPECT_EQ(Evaluate("Box.GetScriptLanguage()"), "JavaScript");
    // 2 is not a known language number, so the call is refused.
    EXPECT_EQ(Evaluate(Pick("Box.SetScriptText(\"x\", , 2)", "Box.SetScriptText('x', null, 2)")), "0");
}

TEST_P(ObjectScriptsTest, AScriptThatIsSetRunsOnceAtOnceWhenTheDocumentsScriptsMayRun) {
    EXPECT_EQ(ExternalIdAfterSettingAScript(true), 42u);
}

// Refusal stops the running, not the storing: the call inside the helper still has to report
// success.
TEST_P(ObjectScriptsTest, AScriptThatIsSetDoesNotRunWhenThePersonRefusedTheDocumentsScripts) {
    EXPECT_EQ(ExternalIdAfterSettingAScript(false), 0u);
    EXPECT_NE(shape.GetEventScript(), nullptr) << "it is stored all the same";
}

TEST_P(ObjectScriptsTest, AScriptThatAScriptSetRunsOnTheObjectsEventsAndItsChangesUndo) {
    const ScopedScriptConsentAsker asker{[](CGrovDoc&, const ScriptHoldings&) { return true; }};
    // The pass carries object events to their scripts. It is declared before the port that
    // installs it, so the port is released first and never refers to a destroyed pass.
    CEventPass pass;
    const ScopedPort<EventPort> installed{pass};
    // The JavaScript variant must pass language 1, since a script without a language is taken as
    // VBScript.
    Run(Pick(
        "Box.SetScriptText \"Sub Object7_OnMoveFinished(x, y)\" & vbCrLf & \"  Object7.ExternalID = 7\" & vbCrLf & "
        "\"End Sub\"",
        "Box.SetScriptText('function Object7_OnMoveFinished(x, y) { Object7.ExternalID = 7; }', null, 1)"));
    const CPosition2D before = shape.GetNormalizedPosition();
    // Setting Left moves the shape, which raises the event that the stored handler answers by
    // setting the external id to 7.
    Run("Box.Left = 2");
    EXPECT_EQ(shape.GetExternalId(), 7u) << "the handler ran on the move";
    // A single undo must bring the position back although the handler made a change of its own
    // during the move.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(shape.GetNormalizedPosition().x, before.x);
}

TEST_P(ObjectScriptsTest, AProtectedScriptOpensOnlyToItsPassword) {
    Run(Pick("Box.SetScriptText \"Sub Object1_OnClick()\" & vbCrLf & \"End Sub\"",
             "Box.SetScriptText('Sub Object1_OnClick()\\r\\nEnd Sub')"));
    // The password is set directly on the stored script. From here on, reading, replacing,
    // removing and adding handlers are each tried with a wrong password, and reading and adding
    // with the right one too.
    shape.GetEventScript()->SetPassword(ScriptPassword::FromText("secret"));
    EXPECT_EQ(Evaluate("Box.GetScriptText()"), "") << "nobody is there to type it";
    EXPECT_EQ(Evaluate(Pick("Box.GetScriptText(\"wrong\")", "Box.GetScriptText('wrong')")), "");
    EXPECT_NE(Evaluate(Pick("Box.GetScriptText(\"secret\")", "Box.GetScriptText('secret')")), "");
    EXPECT_EQ(Evaluate(Pick("Box.SetScriptText(\"\", \"wrong\")", "Box.SetScriptText('', 'wrong')")), "0");
    EXPECT_EQ(
        Evaluate(Pick("Box.RemoveEventHandler(\"OnClick\", \"wrong\")", "Box.RemoveEventHandler('OnClick', 'wrong')")),
        "0");

    // A handler that the password keeps out is not added, and the call says so.
    const std::string before = shape.GetEventScript()->GetItem().GetScriptText();
    const std::string handler = "Sub Object" + Id() + "_OnMove()";
    // The statement is put together at run time because the handler holds the shape's id and the
    // password varies. VBScript needs vbCrLf between the lines, while JavaScript can carry the
    // break inside its literal.
    const auto add = [&](const std::string& password) {
        return Evaluate(IsVBScript()
                            ? "Box.AddEventHandler(\"OnMove\", \"" + handler + "\" & vbCrLf & \"End Sub\", \"" +
                                  password + "\")"
                            : "Box.AddEventHandler('OnMove', '" + handler + "\\r\\nEnd Sub', '" + password + "')");
    };
    EXPECT_EQ(add("wrong"), "0");
    EXPECT_EQ(shape.GetEventScript()->GetItem().GetScriptText(), before);
    EXPECT_EQ(add("secret"), "-1");
    EXPECT_NE(shape.GetEventScript()->GetItem().GetScriptText().find(handler), std::string::npos);
}

TEST_P(ObjectScriptsTest, HandlersAreAddedReadAndRemovedByTheirEvent) {
    const std::string name = "Object" + Id();
    // The strings behind c_str() are temporaries that live until the end of the full statement, so
    // they last through the call to Run.
    Run(Pick(("Box.AddEventHandler \"OnClick\", \"Sub " + name +
              "_OnClick()\" & vbCrLf & \"  x = 1\" & vbCrLf & \"End Sub\"")
                 .c_str(),
             ("Box.AddEventHandler('OnClick', 'Sub " + name + "_OnClick()\\r\\n  x = 1\\r\\nEnd Sub')").c_str()));
    Run(Pick(("Box.AddEventHandler \"OnMove\", \"Sub " + name + "_OnMove()\" & vbCrLf & \"End Sub\"").c_str(),
             ("Box.AddEventHandler('OnMove', 'Sub " + name + "_OnMove()\\r\\nEnd Sub')").c_str()));
    // The handler comes back with a line break after its last line, though it was added without
    // one.
    EXPECT_EQ(Evaluate(Pick("Box.GetEventHandler(\"OnClick\")", "Box.GetEventHandler('OnClick')")),
              "Sub " + name + "_OnClick()\r\n  x = 1\r\nEnd Sub\r\n");
    Run(Pick(("Box.AddEventHandler \"OnClick\", \"Sub " + name + "_OnClick()\" & vbCrLf & \"End Sub\"").c_str(),
             ("Box.AddEventHandler('OnClick', 'Sub " + name + "_OnClick()\\r\\nEnd Sub')").c_str()));
    EXPECT_EQ(Evaluate(Pick("Box.GetEventHandler(\"OnClick\")", "Box.GetEventHandler('OnClick')")),
              "Sub " + name + "_OnClick()\r\nEnd Sub\r\n")
        << "the handler replaced its older self";
    EXPECT_EQ(Evaluate(Pick("Box.RemoveEventHandler(\"OnClick\")", "Box.RemoveEventHandler('OnClick')")), "-1");
    EXPECT_EQ(Evaluate(Pick("Box.GetEventHandler(\"OnClick\")", "Box.GetEventHandler('OnClick')")), "");
    // Removing one handler leaves the text of the other whole.
    EXPECT_EQ(Evaluate("Box.GetScriptText()"), "Sub " + name + "_OnMove()\r\nEnd Sub\r\n");
    EXPECT_EQ(Evaluate(Pick("Box.RemoveEventHandler(\"OnClick\")", "Box.RemoveEventHandler('OnClick')")), "0");

    // Each change is one undo step.
    ASSERT_TRUE(Undo());
    // The last successful change was the removal, so one undo brings the handler back. The second,
    // failed removal must not have added a step, or this undo would be spent on it.
    EXPECT_NE(Evaluate(Pick("Box.GetEventHandler(\"OnClick\")", "Box.GetEventHandler('OnClick')")), "");
    // With no script editor in this program, EditScript opens nothing and changes nothing.
    const std::string before = Evaluate("Box.GetScriptText()");
    Run(Pick("Box.EditScript", "Box.EditScript()"));
    EXPECT_EQ(Evaluate("Box.GetScriptText()"), before);
}

TEST_P(ObjectScriptsTest, UserEventsDurationsPropertyListsAndBasic) {
    {
        UserEvents events;
        Run(Pick("Box.UserEvent 1, \"two\", 3", "Box.UserEvent(1, 'two', 3)"));
        // Three arguments were passed but five values arrive, so a listener can count on a fixed
        // number. The assertion also guards the indexing below.
        ASSERT_EQ(events.values.size(), 5u);
        EXPECT_EQ(events.values[0], "1");
        EXPECT_EQ(events.values[1], "two");
    }
    chart.GetSettings().hoursPerDay = 8;
    chart.GetSettings().daysPerWeek = 5;
    // A day follows the chart's settings: 8 hours of 3,600,000 ms make 28,800,000. A week is 5
    // such days, 144,000,000, and not seven days of 24 hours.
    EXPECT_EQ(Evaluate("Box.msDay"), "28800000");
    EXPECT_EQ(Evaluate("Box.msWeek"), "144000000");
    EXPECT_EQ(Evaluate("Box.msTMU & \",\" & Box.msHour", "Box.msTMU + ',' + Box.msHour"), "36,3600000");
    EXPECT_EQ(Evaluate("Box.Basic.Left(\"Ledger\", 3)", "Box.Basic.Left('Ledger', 3)"), "Led");

    // Asking for a list by a name it does not have yet creates it, which is how the count reaches
    // 2.
    shape.GetPropertyLists().GetList("Costs");
    shape.GetPropertyLists().GetList("Times");
    EXPECT_EQ(Evaluate("Box.PropertyListCount"), "2");
    const std::string names = Evaluate("Box.GetPropertyListName(1) & Box.GetPropertyListName(2)",
                                       "Box.GetPropertyListName(1) + Box.GetPropertyListName(2)");
    // Either order is accepted, so nothing should rely on the lists being numbered in the order
    // they were made. Numbers start at 1, and one past the end gives an empty name.
    EXPECT_TRUE(names == "CostsTimes" || names == "TimesCosts") << names;
    EXPECT_EQ(Evaluate("Box.GetPropertyListName(3)"), "");
    EXPECT_EQ(Evaluate(Pick("Box.RemovePropertyList(\"Costs\")", "Box.RemovePropertyList('Costs')")), "-1");
    // A list can be named by text or by number; a number with no list behind it removes nothing
    // and answers 0.
    EXPECT_EQ(Evaluate("Box.RemovePropertyList(5)"), "0");
    EXPECT_EQ(Evaluate("Box.PropertyListCount"), "1");
    EXPECT_EQ(Evaluate("Box.LinkCount"), "0");
    // With no links on the shape there is nothing to execute, and the call answers 0 instead of
    // raising an error.
    EXPECT_EQ(Evaluate("Box.ExecuteLink(0)"), "0");
}

LEDGROVE_OBJECT_ENGINES(ObjectScriptsTest);

}  // namespace
}  // namespace ledgrove
