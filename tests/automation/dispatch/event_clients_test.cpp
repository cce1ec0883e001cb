// Outside event clients: programs that register an object for an event by its name through the application, and are
// called with the event; some events they may cancel.
#include <gtest/gtest.h>

#include "automation/dispatch/application.h"
#include "automation/dispatch/application_access.h"
#include "automation/dispatch/event_clients.h"
#include "core/data/fields/field_access.h"
#include "core/data/fields/field_templates.h"
#include "core/document/doc_settings.h"
#include "core/model/events/events.h"
#include "core/model/shapes/shape.h"
#include "core/ports/port.h"
#include "resources/outside_programs_ids.h"
#include "support/automation/script_host.h"
#include "support/core/chart_test.h"
#include "support/core/recording_ports.h"

namespace ledgrove {
namespace {

using test::ScriptHost;
using test::ScriptLanguage;

/// JScript objects stand for the clients: `MakeClient(id)` makes one that answers TRUE to "Call" when `cancels` is
/// set, and counts its acknowledgements and calls in `log`.
constexpr const char* kClients = R"(
var log = [];
var cancels = true;
function MakeClient(id, version) {
    return {
        GetVersion: function() { return version === undefined ? 65537 : version; },
        _UniqueGrovID: id,
        RegisterAck: function(app) { log.push(id + ' ack ' + (app.Version)); },
        UnRegisterAck: function(app) { log.push(id + ' unack'); },
        Call: function(index, app, chart, object, second, field, menu, item, number, value) {
            log.push(id + ' call ' + index + ' ' + (object == null ? 'none' : object.Valid) + ' ' + (chart != null));
            if (index == 13)
                log.push(id + ' field ' + field.Name + ' ' + field.FormattedValue);
            if (index == 10 || index == 28)
                log.push(id + ' end ' + number + ' ' + value);
            return cancels;
        }
    };
}
function Log() { var text = log.join('; '); log = []; return text; }
)";

// The event registry is shared by the whole process, so it is emptied before and after each test.
// The destructor's body runs before the members are destroyed, which releases the registered
// script objects while the script host that made them is still alive.
class EventClients : public ChartTest {
protected:
    EventClients() {
        GetEventRegistry().Clear();
        host.AddObject("App", GetApplicationDispatch().Get());
        EXPECT_TRUE(host.Run(kClients)) << host.DescribeError();
    }
    ~EventClients() override { GetEventRegistry().Clear(); }

    std::string Evaluate(const std::string& expression) { return host.ValueOrError(expression); }

    // Declaration order is also the order of setting up: the application exists before the
    // constructor hands it to the script, and installed follows clients, so the port is withdrawn
    // before the object behind it is destroyed.
    ScopedAutoApp application;
    RegisteredClientsPort clients;
    ScopedPort<ClientEventPort> installed{clients};
    ScriptedUser user;
    ScriptHost host{ScriptLanguage::JScript};
    CEventRegistry& registry = GetEventRegistry();
};

TEST_F(EventClients, AClientIsToldOfAClickOnAnObjectAndCancelsIt) {
    CShape& shape = AddShapeAt(0);
    // MakeClient(7) passes no version, so the client reports 65537, which is accepted. Registering
    // calls RegisterAck at once, before any event.
    EXPECT_EQ(Evaluate("App.RegisterEvent(MakeClient(7), 'Checker', 'ObjectClicked')"), "-1");
    EXPECT_EQ(Evaluate("Log()"), "7 ack 8.0");
    EXPECT_EQ(registry.GetClientCount(19), 1);

    // The log reads: client 7, event 19, a valid object, a chart present. The 19 is the number
    // under which ObjectClicked is registered and counted.
    const EventReply clicked = FireObjectEvent(shape, ObjectEvent::OnClick);
    EXPECT_TRUE(clicked.cancelled) << "the client answered TRUE: the click was taken";
    EXPECT_EQ(Evaluate("Log()"), "7 call 19 true true");

    host.Run("cancels = false;");
    EXPECT_FALSE(FireObjectEvent(shape, ObjectEvent::OnClick).cancelled);
    EXPECT_EQ(Evaluate("Log()"), "7 call 19 true true");
    // An event whose answer does not count is told, and goes on whatever the answer.
    EXPECT_EQ(Evaluate("App.RegisterEvent(MakeClient(7), 'Checker', 'ShapeCreated')"), "-1");
    // Log() empties the list as it reads it; here it discards the acknowledgement, so that the
    // next reading holds nothing but the event.
    host.Run("cancels = true; Log();");
    // The client answers TRUE again, which would have cancelled a click, yet the creation
    // proceeds.
    EXPECT_TRUE(FireObjectEvent(shape, ObjectEvent::OnCreate).proceed);
    EXPECT_EQ(Evaluate("Log()"), "7 call 14 true true");
    EXPECT_TRUE(user.messages.empty());
}

TEST_F(EventClients, AChangedValueReachesTheClientAsTheObjectsFieldValue) {
    CShape& shape = AddShapeAt(0);
    FieldTemplateTable& fields = document.GetFieldTemplates();
    // The template is put into the table by hand, so nextId has to be moved past its number as
    // well, or the next template could be given 1 again.
    fields.templates.push_back({.name = "Cost", .id = 1});
    fields.nextId = 2;
    EXPECT_EQ(Evaluate("App.RegisterEvent(MakeClient(5), 'Costs', 'FieldValueChanged')"), "-1");
    Evaluate("Log()");
    ASSERT_TRUE(CFieldAccess{document}.SetValue(shape, 1, "12"));
    // The single call leaves two entries: the general one, and the one that the client adds for
    // event 13 from the field it was given.
    EXPECT_EQ(Evaluate("Log()"), "5 call 13 true true; 5 field Cost 12");
}

TEST_F(EventClients, ALineEndThatLetsGoTellsTheClientItsEndAndWhetherItNowRestsOnNothing) {
    CShape& shape = AddShapeAt(0);
    EXPECT_EQ(Evaluate("App.RegisterEvent(MakeClient(4), 'Ends', 'LineDetached')"), "-1");
    EXPECT_EQ(Evaluate("App.RegisterEvent(MakeClient(4), 'Ends', 'LineAttached')"), "-1");
    Evaluate("Log()");
    // Follows the two flags to the client. The first picks the end and arrives inverted: false
    // gives 1 and true gives 0. The second arrives as it is, so {false, true} is logged as "end 1
    // 1" and {true, false} as "end 0 0".
    FireObjectEvent(shape, ObjectEvent::OnLineDeattach, LineEndArguments{nullptr, false, true});
    FireObjectEvent(shape, ObjectEvent::OnLineDeattach, LineEndArguments{nullptr, true, false});
    // An attachment carries only the flag for the end, so false gives 1 and the value stays 0.
    FireObjectEvent(shape, ObjectEvent::OnLineAttach, LineEndArguments{nullptr, false});
    EXPECT_EQ(Evaluate("Log()"),
              "4 call 28 true true; 4 end 1 1; 4 call 28 true true; 4 end 0 0; 4 call 10 true true; 4 end 1 0");
}

TEST_F(EventClients, RegistrationsAreRefusedAsTheRulesSay) {
    // The rows build on each other and must keep their order: the refusals of a taken event depend
    // on client 1 having registered in the fourth row. A row with message 0 must leave the user
    // undisturbed, whether it was accepted or not.
    const struct {
        const char* call;
        const char* answer;
        ResourceId message;  // 0: none
    } cases[] = {
        {"App.RegisterEvent(MakeClient(1), 'A', 'NoSuchEvent')", "0", IDS_NO_SUCH_CLIENT_EVENT},
        {"App.RegisterEvent(MakeClient(1), 'A', 'objectclicked')", "0", IDS_NO_SUCH_CLIENT_EVENT},
        {"App.RegisterEvent(MakeClient(1, 3), 'A', 'ObjectClicked')", "0", IDS_CLIENT_OF_ANOTHER_VERSION},
        {"App.RegisterEvent(MakeClient(1), 'A', 'ObjectClicked')", "-1", 0},
        // The same program again: refused without a word.
        {"App.RegisterEvent(MakeClient(1), 'A', 'ObjectClicked')", "0", 0},
        // Another program for the same documents.
        {"App.RegisterEvent(MakeClient(2), 'B', 'ObjectClicked')", "0", IDS_CLIENT_EVENT_TAKEN_BY},
        {"App.RegisterEvent(MakeClient(2), '', 'ObjectClicked')", "0", IDS_CLIENT_EVENT_TAKEN_BY},
        // Other documents, or a broadcast, which any number of programs hear.
        {"App.RegisterEvent(MakeClient(2), 'B', 'ObjectClicked', 'Org chart')", "-1", 0},
        {"App.RegisterEvent(MakeClient(1), 'A', 'ChartBroadcast')", "-1", 0},
        {"App.RegisterEvent(MakeClient(2), 'B', 'ChartBroadcast')", "-1", 0},
        {"App.RegisterEvent(MakeClient(3), 'C', 'ChartCopyNOTIFY')", "-1", 0},
    };
    for (const auto& [call, answer, message] : cases) {
        // Messages are counted for each row, so those of the row before have to go first.
        user.messages.clear();
        EXPECT_EQ(Evaluate(call), answer) << call;
        if (message == 0) {
            EXPECT_TRUE(user.messages.empty()) << call;
        } else {
            ASSERT_EQ(user.messages.size(), 1u) << call;
            EXPECT_EQ(user.messages[0].id, message) << call;
        }
    }
    // The refused attempts left no trace. For clicks there remain client 1, without a filter, and
    // client 2, for 'Org chart' only.
    EXPECT_EQ(registry.GetClientCount(19), 2);
    EXPECT_EQ(registry.GetClientCount(2), 2);
    EXPECT_EQ(registry.GetClientCount(CEventRegistry::kCopyEvent), 1);
    user.messages.clear();
    // The first registration is silent and the second is refused, which accounts for the single
    // message. It must name the event right after its first quotation mark, and both the program
    // that holds the event and the one that asked.
    Evaluate("App.RegisterEvent(MakeClient(4), 'Newcomer', 'ObjectDoubleClicked')");
    Evaluate("App.RegisterEvent(MakeClient(5), 'Second', 'ObjectDoubleClicked')");
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_EQ(user.messages[0].text.find("ObjectDoubleClicked"), user.messages[0].text.find('"') + 1);
    EXPECT_NE(user.messages[0].text.find("Newcomer"), std::string::npos);
    EXPECT_NE(user.messages[0].text.find("Second"), std::string::npos);
}

TEST_F(EventClients, OnlyTheClientOfTheDocumentsTypeHearsAnOrdinaryEventAndABroadcastReachesEveryLaterClient) {
    CShape& shape = AddShapeAt(0);
    // The client with the filter registers first, so that the order of registration alone would
    // favour it. It is still passed over as long as the document's type does not match.
    Evaluate("App.RegisterEvent(MakeClient(1), 'Org', 'ObjectClicked', 'Org chart')");
    Evaluate("App.RegisterEvent(MakeClient(2), 'Any', 'ObjectClicked')");
    Evaluate("Log()");
    FireObjectEvent(shape, ObjectEvent::OnClick);
    EXPECT_EQ(Evaluate("Log()"), "2 call 19 true true") << "the document is of no type named 'Org chart'";
    // The type that a program gives the document, which the chart's Type reads, is the one that the filter names.
    document.GetOptions().typeName = "Org chart";
    // Now both clients match, and only the one registered first is called: an ordinary event goes
    // to one client.
    FireObjectEvent(shape, ObjectEvent::OnClick);
    EXPECT_EQ(Evaluate("Log()"), "1 call 19 true true");
    // Without its type the document no longer matches client 1. In the broadcast below the search
    // therefore passes over 1 and starts at 2, while 3 has the same filter as 1 but comes after
    // the first match.
    document.GetOptions().typeName.clear();

    Evaluate("App.RegisterEvent(MakeClient(1), 'Org', 'ChartBroadcast', 'Org chart')");
    Evaluate("App.RegisterEvent(MakeClient(2), 'Any', 'ChartBroadcast')");
    Evaluate("App.RegisterEvent(MakeClient(3), 'Org', 'ChartBroadcast', 'Org chart')");
    Evaluate("Log()");
    bool cancel = false;
    // The 11 is the number of the notification, not that of the event: the clients are called with
    // 2, the number of ChartBroadcast. No object goes with it, hence the "none" in the log.
    NotifyRegisteredClients(document, 11, cancel, {.shortValue = 1});
    EXPECT_EQ(Evaluate("Log()"), "2 call 2 none true; 3 call 2 none true")
        << "the first that matches, then every later one whatever its filter";
    EXPECT_TRUE(cancel);
    // cancel is still true from the call before, so only the empty log can show that nobody was
    // called.
    NotifyRegisteredClients(document, 11, cancel, {.shortValue = 0});
    EXPECT_EQ(Evaluate("Log()"), "") << "nothing is sent for a broadcast of 0";
}

TEST_F(EventClients, UnregisteringByNameAcknowledgesAndRemovingAClientEverywhereDoesNot) {
    CShape& shape = AddShapeAt(0);
    // Kept in a variable, because withdrawing a registration needs the client object again.
    host.Run("var one = MakeClient(1);");
    Evaluate("App.RegisterEvent(one, 'A', 'ObjectClicked')");
    Evaluate("App.RegisterEvent(one, 'A', 'ShapeCreated')");
    Evaluate("App.RegisterEvent(one, 'A', 'DocumentClosing')");
    Evaluate("App.RegisterEvent(MakeClient(2), 'B', 'ShapeDeleted')");
    Evaluate("Log()");
    EXPECT_EQ(Evaluate("App.UnRegisterEvent(one, 'ObjectClicked')"), "-1");
    EXPECT_EQ(Evaluate("Log()"), "1 unack");
    // The registration is gone after the first call, so a second one finds nothing and says so
    // with 0.
    EXPECT_EQ(Evaluate("App.UnRegisterEvent(one, 'ObjectClicked')"), "0");
    EXPECT_FALSE(FireObjectEvent(shape, ObjectEvent::OnClick).cancelled);
    EXPECT_EQ(Evaluate("App._UnRegAll(one)"), "-1");
    EXPECT_EQ(Evaluate("Log()"), "") << "no acknowledgement";
    // Counts are never negative, so a sum of 0 means that both ShapeCreated (14) and
    // DocumentClosing (8) have lost the client. Client 2's registration for 32 is untouched.
    EXPECT_EQ(registry.GetClientCount(14) + registry.GetClientCount(8), 0);
    EXPECT_EQ(registry.GetClientCount(32), 1);
    // Finds the client by the identifier it carries, without the object itself, which the script
    // did not keep.
    EXPECT_EQ(Evaluate("App._UnRegAllByID(2)"), "-1");
    EXPECT_EQ(registry.GetClientCount(32), 0);
    EXPECT_EQ(Evaluate("App._UnRegAllByID(2)"), "0");
}

TEST_F(EventClients, TheQueryBeforeADocumentClosesIsCancelledByTheClientsAnswer) {
    Evaluate("App.RegisterEvent(MakeClient(1), 'Keeper', 'DocumentClosing')");
    // The answer says whether closing may go on, the reverse of the client's: a client that
    // returns TRUE cancels, so the query gives false.
    EXPECT_FALSE(QueryDocumentEvent(document, ChartEvent::OnQueryClose));
    host.Run("cancels = false;");
    EXPECT_TRUE(QueryDocumentEvent(document, ChartEvent::OnQueryClose));
}

}  // namespace
}  // namespace ledgrove
