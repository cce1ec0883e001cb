// The event pass with real scripts on a chart: an object's script and the document's script hear their events in
// either engine, veto and cancel them, run only with the person's consent, and fail without failing the operation.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "automation/com/script_deadline.h"
#include "automation/dispatch/object.h"
#include "automation/scripting/event_pass.h"
#include "automation/scripting/event_script_host.h"
#include "automation/scripting/script_consent.h"
#include "core/app/grov_app.h"
#include "core/app/preferences.h"
#include "core/data/fields/field_access.h"
#include "core/data/fields/field_templates.h"
#include "core/data/simulation/entity.h"
#include "core/data/simulation/runplan_data.h"
#include "core/model/events/events.h"
#include "core/model/layers/layer.h"
#include "core/model/properties/property_lists.h"
#include "core/model/scripts/event_script.h"
#include "core/ports/port.h"
#include "platform/base/text/resource_strings.h"
#include "support/core/chart_test.h"
#include "support/core/recording_ports.h"

namespace ledgrove {
namespace {

// Gives real scripts to shapes and to the document, fires events at them and checks the reply, the
// model and the errors told. An event goes through the installed pass to the object's own script
// and, unless that cancels it, to the document's script; a reply's proceed is the operation's
// answer, while cancelled only ends the event. Consent is asked before an engine starts, and the
// answer is kept for the document. A handler's error is recorded at once on the script's site, but
// the reporter is called only when RunDeferredCalls runs, so a report shows only after that.
class EventPassTest : public ChartTest, public testing::WithParamInterface<ScriptLanguage> {
protected:
    EventPassTest() {
        static_cast<void>(GetGrovApp());
        // A null object means that the failing script is the document's. The reports hold plain
        // pointers, which compare with the references that the Give methods return.
        SetScriptErrorReporter([this](CDiagramObject* object, CChart&) {
            reported.push_back(object ? object->GetEventScript() : document.GetSimulationData().GetEventScripts());
        });
    }
    ~EventPassTest() override {
        // The reporter's lambda holds this fixture and the deadline is shared by all tests, so
        // both are put back before the members go.
        SetScriptErrorReporter({});
        SetScriptDeadlineMs(kDefaultScriptDeadlineMs);
    }

    bool IsVBScript() const { return GetParam() == ScriptLanguage::VBScript; }
    /// The text in the engine's language, with %N (the object's name) filled in.
    std::string Pick(const char* vbscript, const char* jscript, const std::string& name = {}) const {
        // The same name fills %1 to %4, so a text can use a new number at each place; for the
        // object with id 7, "%1_OnMove" becomes "Object7_OnMove".
        return FormatText(IsVBScript() ? vbscript : jscript, {name, name, name, name});
    }

    CEventScript& GiveScript(CDiagramObject& object, const std::string& text) {
        const CEventScriptRef script = NewObjectEventScript(object);
        script->GetItem().Set(GetScriptEngineClass(GetParam()), text, std::nullopt);
        // The object keeps the script, so the returned reference stays good after the local one is
        // released.
        object.SetEventScript(script);
        return *script;
    }
    CEventScript& GiveDocumentScript(const std::string& text) {
        const CEventScriptRef script = NewDocumentEventScript(document);
        // The document's script names its handlers by the chart, as in Chart1_OnOpen, and
        // therefore gets a pattern instead of one object's name.
        script->GetItem().SetNamePattern(kChartNamePattern);
        script->GetItem().Set(GetScriptEngineClass(GetParam()), text, std::nullopt);
        document.GetSimulationData().SetEventScripts(script);
        return *script;
    }
    static std::string NameOf(const CDiagramObject& object) { return "Object" + std::to_string(object.GetId()); }
    // Null as long as the script has no host or its host no site; the tests read that as an engine
    // that has not started.
    static const CScriptSite* SiteOf(const CEventScript& script) {
        const CEventScriptHost* host = CEventScriptHost::Find(script);
        return host ? host->FindSite() : nullptr;
    }

    CEventPass pass;
    ScopedPort<EventPort> installed{pass};
    int asked = 0;
    bool allow = true;
    // Reads allow only when it is called, so a test must change allow before its first event; the
    // count shows how often the person was asked.
    ScopedScriptConsentAsker asker{[this](CGrovDoc&, const ScriptHoldings&) {
        ++asked;
        return allow;
    }};
    std::vector<CEventScript*> reported;
};

TEST_P(EventPassTest, AnObjectsHandlerVetoesThroughItsValueAndCancelsThroughItsCancelObject) {
    CShape& shape = AddShapeAt(0);
    const std::string name = NameOf(shape);
    // JScript's own form and the by-name form in one text; the veto reads the wrapper that the script sees.
    CEventScript& script =
        GiveScript(shape, Pick("Sub %1_OnMove(value, cancel)\n  value.Value = %2.Left < 3\nEnd Sub\n"
                               "Sub %3_OnClick(cancel)\n  cancel.Value = True\nEnd Sub\n",
                               "function %1::OnMove(value, cancel) {\n  value.Value = %2.Left < 3;\n}\n"
                               "function %3_OnClick(cancel) { cancel.Value = true; }\n",
                               name));

    // An event that the script has no procedure for starts no engine.
    EXPECT_FALSE(FireObjectEvent(shape, ObjectEvent::OnSize).cancelled);
    EXPECT_EQ(SiteOf(script), nullptr);
    ASSERT_TRUE(script.GetItem().GetHandlerIds());
    // The ids come from reading the text: no engine has run yet, and there is one id for each of
    // the two handlers.
    EXPECT_EQ(*script.GetItem().GetHandlerIds(), (std::vector<std::int32_t>{4, 19}));

    // At its first place the shape's left edge is under 3 inches, so the handler writes True. This
    // is the event that starts the engine.
    EXPECT_TRUE(QueryObjectEvent(shape, ObjectEvent::OnMove));
    ASSERT_NE(SiteOf(script), nullptr);
    // 1440 units make an inch: the left edge at 5 inches turns Left < 3 into False, which the next
    // event reports as a veto.
    PlaceObject(shape, {5 * 1440, 1440, 1440, 720});
    const EventReply refused = FireObjectEvent(shape, ObjectEvent::OnMove);
    EXPECT_FALSE(refused.proceed);
    EXPECT_FALSE(refused.cancelled) << "a veto through the value is no cancel";
    EXPECT_TRUE(FireObjectEvent(shape, ObjectEvent::OnClick).cancelled);
    EXPECT_EQ(asked, 1) << "the person is asked once for the document";
    EXPECT_TRUE(reported.empty());
}

TEST_P(EventPassTest, TheFinishedEventsOfAnObjectFarOutOnThePageTellItsCentreAndItsSize) {
    // The sum of such edges does not fit the units' integer.
    CShape& shape = AddShapeAt(0);
    // The handlers carry their arguments out through ExternalID and Text, where the test can read
    // them; width times 4 makes quarter inches whole numbers.
    GiveScript(shape, Pick("Sub %1_OnMoveFinished(x, y)\n  %2.ExternalID = CLng(x)\nEnd Sub\n"
                           "Sub %3_OnSizeFinished(width, height)\n  %4.Text = CStr(width * 4)\nEnd Sub\n",
                           "function %1_OnMoveFinished(x, y) { %2.ExternalID = Math.round(x); }\n"
                           "function %3_OnSizeFinished(width, height) { %4.Text = String(width * 4); }\n",
                           NameOf(shape)));
    // Left plus right is about 4,000,001,440, above the 2,147,483,647 of a 32-bit int, so a centre
    // taken as half the sum would overflow; each edge by itself still fits.
    constexpr int kFarOut = 2'000'000'000;
    PlaceObject(shape, CPosition2D{Rect{kFarOut, kFarOut, kFarOut + 1440, kFarOut + 720}});
    // Guards the test itself: a shape brought back near the origin would pass without trying large
    // numbers.
    ASSERT_GT(shape.GetBounds().left, kFarOut / 2);
    FireObjectEvent(shape, ObjectEvent::OnMoveFinished);
    FireObjectEvent(shape, ObjectEvent::OnSizeFinished);
    // The centre is near 2,000,000,720 / 1440 = 1,388,889.4 inches; the tolerance of 1 takes up
    // the script's rounding to a whole number.
    EXPECT_NEAR(shape.GetExternalId(), shape.GetBounds().Center().x / 1440.0, 1);
    EXPECT_EQ(shape.GetText(), "4");
    EXPECT_TRUE(reported.empty());
}

TEST_P(EventPassTest, AScriptSetThroughTheObjectsWrapperRunsOnItsEventsWithTheirEntityAndField) {
    CShape& shape = AddShapeAt(0);
    const FieldId cost =
        AddFieldTemplate(document.GetFieldTemplates(), {.name = "Cost", .type = FieldType::NumberWhole});
    // Written for another object's number: the wrapper names the handlers for this one.
    const ComPtr<IDispatch> box = CAutoObject::GetObjectDispatch(&shape);
    auto* wrapper = CDispatchTarget::FromDispatch<CAutoObject>(box.Get());
    ASSERT_NE(wrapper, nullptr);
    VARIANT none{};
    // The last argument picks the engine, 0 for VBScript and 1 for JScript. Object7 in the names
    // is replaced by the shape's own name; otherwise no event of this shape would find a handler.
    ASSERT_TRUE(wrapper->SetScriptText(
        Pick("Sub Object7_OnExecute(entity, result)\n  entity.Name = \"Seen\"\nEnd Sub\n"
             "Sub Object7_OnTextEdit(value, cancel)\n  value.Value = False\nEnd Sub\n"
             "Sub Object7_OnFieldValueChanged(field, text, reason)\n"
             "  field.Parent.GetPropertyList(\"Seen\").SetPropertyValue \"Last\", field.Name & \"=\" & text\n"
             "End Sub\n",
             "function Object7_OnExecute(entity, result) { entity.Name = 'Seen'; }\n"
             "function Object7_OnTextEdit(value, cancel) { value.Value = false; }\n"
             "function Object7_OnFieldValueChanged(field, text, reason) {\n"
             "  field.Parent.GetPropertyList('Seen').SetPropertyValue('Last', field.Name + '=' + text);\n}\n"),
        none, Variant::FromInt(IsVBScript() ? 0 : 1)));

    const Ref<CEntity> entity = CreateEntity(shape);
    document.GetSimulationData().AddEntity(*entity);
    FireObjectEvent(shape, ObjectEvent::OnExecute, EntityArguments{entity.Get()});
    EXPECT_EQ(entity->GetName(), "Seen") << "the handler got the entity's wrapper";
    EXPECT_FALSE(QueryObjectEvent(shape, ObjectEvent::OnTextEdit)) << "an event named among 35 to 62";
    // The value is written first, because the event below is given only the field's id, and the
    // text that the handler stores comes from the value.
    ASSERT_TRUE(CFieldAccess{document}.SetValue(shape, cost, "12"));
    FireObjectEvent(shape, ObjectEvent::OnFieldValueChanged, FieldArgument{cost});
    // The handler reaches the shape through field.Parent, so finding the list on this shape also
    // shows that the field object leads back to its owner.
    const CPropertyList* seen = shape.GetPropertyLists().FindList("Seen");
    ASSERT_NE(seen, nullptr) << "the handler of the field's change did not run";
    ASSERT_NE(seen->FindProperty("Last"), nullptr);
    EXPECT_EQ(Variant{seen->FindProperty("Last")->GetValue()}.ToText(), "Cost=12")
        << "the handler got the field's value object";
    EXPECT_TRUE(reported.empty());
}

TEST_P(EventPassTest, TheDocumentsScriptHearsObjectEventsAtChartLevelAndChartEventsOfItsOwn) {
    CShape& shape = AddShapeAt(0);
    CShape& other = AddShapeAt(1);
    GiveScript(other, Pick("Sub %1_OnMove(value, cancel)\n  cancel.Value = True\nEnd Sub\n",
                           "function %1_OnMove(value, cancel) { cancel.Value = true; }\n", NameOf(other)));
    GiveDocumentScript(
        Pick("Dim moved\n"
             "Sub Chart1_OnObjectMove(object, value, cancel)\n  moved = moved & object.UniqueID & \" \"\n"
             "  value.Value = False\nEnd Sub\n"
             "Sub Chart1_OnQueryClose(cancel)\n  cancel.Value = True\nEnd Sub\n",
             "function Chart1::OnObjectMove(object, value, cancel) { value.Value = false; }\n"
             "function Chart1_OnQueryClose(cancel) { cancel.Value = true; }\n"));

    // This shape has no script of its own, so the event goes straight to the chart's handler.
    EXPECT_FALSE(QueryObjectEvent(shape, ObjectEvent::OnMove)) << "the chart's handler vetoes the move";
    // The object's own handler cancelled: the event never reached the chart, so its veto did not come.
    const EventReply cancelled = FireObjectEvent(other, ObjectEvent::OnMove);
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_TRUE(cancelled.proceed);
    EXPECT_FALSE(QueryDocumentEvent(document, ChartEvent::OnQueryClose));
    EXPECT_TRUE(QueryDocumentEvent(document, ChartEvent::OnQueryDeleteObjects)) << "no handler: it goes ahead";
    // Some numbers change on the way from object event to chart event, 1019 to 29 and 1020 to 30;
    // 3 stays 3, and 1004 has no chart event, told as -1.
    EXPECT_EQ(MapObjectEventToChartEvent(1019), 29);
    EXPECT_EQ(MapObjectEventToChartEvent(1020), 30);
    EXPECT_EQ(MapObjectEventToChartEvent(1004), -1);
    EXPECT_EQ(MapObjectEventToChartEvent(3), 3);
}

TEST_P(EventPassTest, TheDocumentsScriptHearsALayersEventsWithItsLayerAndAnObjectsWithTheObjectsOwnArguments) {
    CLayer* keep = chart.AddLayer({.name = "Keep"});
    CLayer* other = chart.AddLayer({.name = "Other"});
    CShape& shape = AddShapeAt(0);
    // The rectangle spans 1 to 2 inches across and 2 to 2.5 down, which gives the centre (1.5,
    // 2.25) and the size 1 by 0.5 that the checks below use.
    CPosition2D place{Rect{1440, 2880, 2 * 1440, 2880 + 720}};
    PlaceObject(shape, place);
    // Each handler turns its arguments into something visible: a cancel value, an ExternalID, a
    // text or an error. In VBScript the first = assigns and later ones compare, so "cancel.Value =
    // handle = 77" stores True only for 77.
    GiveDocumentScript(
        Pick("Sub Chart1_OnQueryDeleteLayer(layer, cancel)\n  cancel.Value = layer.Name <> \"Keep\"\nEnd Sub\n"
             "Sub Chart1_OnQueryLayerRename(name, layer, cancel)\n"
             "  cancel.Value = layer.Name & \">\" & name = \"Other>New\"\nEnd Sub\n"
             "Sub Chart1_OnQueryLayerLocked(state, layer, cancel)\n"
             "  cancel.Value = layer.Name = \"Other\" And state\nEnd Sub\n"
             "Sub Chart1_OnLayerAdded(layer)\n  If layer.Name <> \"Other\" Then Err.Raise 5\nEnd Sub\n"
             "Sub Chart1_OnObjectMoveFinished(object, x, y)\n"
             "  object.ExternalID = CLng(x * 100) * 10000 + CLng(y * 100)\nEnd Sub\n"
             "Sub Chart1_OnObjectSizeFinished(object, width, height)\n"
             "  object.Text = CStr(width * 4) & \"x\" & CStr(height * 4)\nEnd Sub\n"
             "Sub Chart1_OnObjectRotateFinished(object, angle)\n  object.ExternalID = angle + 5\nEnd Sub\n"
             "Sub Chart1_OnObjectLineDeattach(object, line, atEnd, free)\n"
             "  If atEnd And free Then object.ExternalID = 7\nEnd Sub\n"
             "Sub Chart1_OnObjectContextMenu(object, menu, handle, cancel)\n  cancel.Value = handle = 77\nEnd Sub\n"
             "Sub Chart1_OnObjectMenuCommand(object, item, cancel)\n  cancel.Value = True\nEnd Sub\n"
             "Sub Chart1_OnObjectFieldValueChanged(object, field, text, reason)\n"
             "  object.Text = field.Name & \"=\" & text\nEnd Sub\n",
             "function Chart1_OnQueryDeleteLayer(layer, cancel) { cancel.Value = layer.Name != 'Keep'; }\n"
             "function Chart1_OnQueryLayerRename(name, layer, cancel) {\n"
             "  cancel.Value = layer.Name + '>' + name == 'Other>New';\n}\n"
             "function Chart1_OnQueryLayerLocked(state, layer, cancel) {\n"
             "  cancel.Value = layer.Name == 'Other' && state;\n}\n"
             "function Chart1_OnLayerAdded(layer) { if (layer.Name != 'Other') throw new Error('no layer'); }\n"
             "function Chart1_OnObjectMoveFinished(object, x, y) {\n"
             "  object.ExternalID = Math.round(x * 100) * 10000 + Math.round(y * 100);\n}\n"
             "function Chart1_OnObjectSizeFinished(object, width, height) {\n"
             "  object.Text = String(width * 4) + 'x' + String(height * 4);\n}\n"
             "function Chart1_OnObjectRotateFinished(object, angle) { object.ExternalID = angle + 5; }\n"
             "function Chart1_OnObjectLineDeattach(object, line, atEnd, free) {\n"
             "  if (atEnd && free) object.ExternalID = 7;\n}\n"
             "function Chart1_OnObjectContextMenu(object, menu, handle, cancel) { cancel.Value = handle == 77; }\n"
             "function Chart1_OnObjectMenuCommand(object, item, cancel) { cancel.Value = true; }\n"
             "function Chart1_OnObjectFieldValueChanged(object, field, text, reason) {\n"
             "  object.Text = field.Name + '=' + text;\n}\n"));

    ASSERT_TRUE(keep && other);
    // In these layer queries the answer is the value that the handler leaves: for Keep the
    // comparison gives False and the query answers false, for Other it gives True and the query
    // answers true. In OnQueryClose a True refuses, so the two kinds must not be mixed up.
    EXPECT_FALSE(QueryChartEvent(chart, ChartEvent::OnQueryDeleteLayer, LayerArguments{keep}));
    EXPECT_TRUE(QueryChartEvent(chart, ChartEvent::OnQueryDeleteLayer, LayerArguments{other}));
    EXPECT_TRUE(QueryChartEvent(chart, ChartEvent::OnQueryLayerRename, LayerArguments{other, "New"}));
    EXPECT_FALSE(QueryChartEvent(chart, ChartEvent::OnQueryLayerRename, LayerArguments{keep, "New"}));
    // The third argument is the state handed to the handler; the name between is left empty, since
    // the handler takes none.
    EXPECT_TRUE(QueryChartEvent(chart, ChartEvent::OnQueryLayerLocked, LayerArguments{other, {}, true}));
    EXPECT_FALSE(QueryChartEvent(chart, ChartEvent::OnQueryLayerLocked, LayerArguments{other, {}, false}));
    // No reply is read here. The handler raises an error for a layer of another name, and the
    // error reaches the reports only with the deferred calls.
    FireChartEvent(chart, ChartEvent::OnLayerAdded, LayerArguments{other});
    GetGrovApp().RunDeferredCalls();
    EXPECT_TRUE(reported.empty()) << "a layer's handler was handed no layer";

    // At chart level an object's event hands the object first, then what the object's own event hands.
    FireObjectEvent(shape, ObjectEvent::OnMoveFinished);
    // 150 * 10000 + 225 = 1500225: both coordinates in hundredths of an inch, packed in one
    // number.
    EXPECT_EQ(shape.GetExternalId(), 1500225u) << "the centre, at (1.5, 2.25) inches";
    FireObjectEvent(shape, ObjectEvent::OnSizeFinished);
    EXPECT_EQ(shape.GetText(), "4x2");
    // Angles are stored in tenths of a degree but handed to scripts in degrees: 450 arrives as 45,
    // and 45 + 5 = 50.
    place.angle = 450;
    PlaceObject(shape, place);
    FireObjectEvent(shape, ObjectEvent::OnRotateFinished);
    EXPECT_EQ(shape.GetExternalId(), 50u);
    // The false in the middle says that the end is not the source, so atEnd arrives as True; the
    // handler writes 7 only if free is True too.
    FireObjectEvent(shape, ObjectEvent::OnLineDeattach, LineEndArguments{nullptr, false, true});
    EXPECT_EQ(shape.GetExternalId(), 7u) << "the destination end, now free";
    // 77 and 76 are tried in turn, so the cancel is shown to come from the number and not from the
    // mere presence of a handler.
    EXPECT_TRUE(FireObjectEvent(shape, ObjectEvent::OnContextMenu, MenuArguments{nullptr, nullptr, 77}).cancelled);
    EXPECT_FALSE(FireObjectEvent(shape, ObjectEvent::OnContextMenu, MenuArguments{nullptr, nullptr, 76}).cancelled);
    EXPECT_TRUE(FireObjectEvent(shape, ObjectEvent::OnMenuCommand, MenuArguments{}).cancelled);
    const FieldId cost =
        AddFieldTemplate(document.GetFieldTemplates(), {.name = "Cost", .type = FieldType::NumberWhole});
    ASSERT_TRUE(CFieldAccess{document}.SetValue(shape, cost, "12"));
    FireObjectEvent(shape, ObjectEvent::OnFieldValueChanged, FieldArgument{cost});
    EXPECT_EQ(shape.GetText(), "Cost=12");
    GetGrovApp().RunDeferredCalls();
    EXPECT_TRUE(reported.empty());
}

TEST_P(EventPassTest, AChangeOfUnitsTellsTheDocumentsScriptTheUnitThatTheApplicationMeasuresInNow) {
    GiveDocumentScript(Pick("Sub Chart1_OnUnitsChanged(unit)\n  If unit <> 1 Then Err.Raise 5\nEnd Sub\n",
                            "function Chart1_OnUnitsChanged(unit) { if (unit != 1) throw new Error('inches'); }\n"));
    // The preference is shared by all tests, so it is kept and put back before the checks. Though
    // it says metric during the event, the handler must hear 1; anything else raises an error that
    // the deferred calls report.
    const bool metric = GetPreferences().metric;
    GetPreferences().metric = true;
    FireDocumentEvent(document, ChartEvent::OnUnitsChanged);
    GetPreferences().metric = metric;
    GetGrovApp().RunDeferredCalls();
    EXPECT_TRUE(reported.empty()) << "the handler heard inches";
}

TEST_P(EventPassTest, RefusedScriptsNeverRunAndEveryEventProceeds) {
    allow = false;
    CShape& shape = AddShapeAt(0);
    CEventScript& script =
        GiveScript(shape, Pick("Sub %1_OnMove(value, cancel)\n  value.Value = False\nEnd Sub\n",
                               "function %1_OnMove(value, cancel) { value.Value = false; }\n", NameOf(shape)));
    const std::string text = script.GetItem().GetScriptText();
    // Three events put one question: the refusal is remembered, and the veto in the handler is
    // never heard.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(QueryObjectEvent(shape, ObjectEvent::OnMove));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(SiteOf(script), nullptr);
    EXPECT_EQ(script.GetItem().GetScriptText(), text) << "the script is kept as it was";

    // With nobody to ask, nothing runs either.
    CGrovDoc unasked;
    CChart& chart2 = StartDocument(unasked);
    CShape& loose = AddShape(chart2, {1440, 1440, 2880, 2160});
    GiveScript(loose, Pick("Sub %1_OnMove(value, cancel)\n  value.Value = False\nEnd Sub\n",
                           "function %1_OnMove(value, cancel) { value.Value = false; }\n", NameOf(loose)));
    {
        // An empty asker hides the fixture's for this block, so there is nobody to put the
        // question to.
        const ScopedScriptConsentAsker nobody{{}};
        EXPECT_TRUE(QueryObjectEvent(loose, ObjectEvent::OnMove));
    }
    // No answer was given, so none is recorded and the document can still be asked later.
    EXPECT_EQ(unasked.GetOptions().scriptConsent, ScriptConsent::Unasked);
}

TEST_P(EventPassTest, AFailingHandlerCancelsTheEventButNotTheOperationAndIsReportedOnce) {
    CShape& shape = AddShapeAt(0);
    CEventScript& script = GiveScript(
        shape, Pick("Sub %1_OnMove(value, cancel)\n  value.Value = 1 / 0\nEnd Sub\n",
                    "function %1_OnMove(value, cancel) {\n  value.Value = undefinedName;\n}\n", NameOf(shape)));
    const EventReply first = FireObjectEvent(shape, ObjectEvent::OnMove);
    EXPECT_TRUE(first.cancelled);
    EXPECT_TRUE(first.proceed) << "the move goes on";
    // The second failure comes before the deferred calls, so both share one report.
    FireObjectEvent(shape, ObjectEvent::OnMove);
    GetGrovApp().RunDeferredCalls();
    ASSERT_EQ(reported.size(), 1u) << "one report, however often it failed before the report";
    EXPECT_EQ(reported[0], &script);
    ASSERT_TRUE(SiteOf(script)->GetError());
    EXPECT_EQ(SiteOf(script)->GetError()->line, 2u) << SiteOf(script)->GetError()->Describe();
}

TEST_P(EventPassTest, AScriptThatDoesNotParseIsReportedWithItsPlaceAndLoadedAgainOnceEdited) {
    CShape& shape = AddShapeAt(0);
    CEventScript& script = GiveScript(shape, Pick("Sub %1_OnMove(value, cancel)\n  If Then\nEnd Sub\n",
                                                  "function %1_OnMove(value, cancel) {\n  if (;\n}\n", NameOf(shape)));
    // The text is parsed when the first event needs it, so the syntax error shows here and not in
    // GiveScript; like a failing handler it cancels the event and lets the move go on.
    const EventReply reply = FireObjectEvent(shape, ObjectEvent::OnMove);
    EXPECT_TRUE(reply.cancelled);
    EXPECT_TRUE(reply.proceed);
    ASSERT_TRUE(SiteOf(script)->GetError());
    EXPECT_EQ(SiteOf(script)->GetError()->line, 2u);
    EXPECT_EQ(SiteOf(script)->GetError()->sourceLine, Pick("  If Then", "  if (;"));
    EXPECT_TRUE(CEventScriptHost::Find(script)->HasFailed());
    GetGrovApp().RunDeferredCalls();
    EXPECT_EQ(reported.size(), 1u);

    // Same script object, new text: the failure recorded for the old text does not hold the new
    // one back.
    script.GetItem().Set(script.GetItem().GetEngine(),
                         Pick("Sub %1_OnMove(value, cancel)\n  value.Value = False\nEnd Sub\n",
                              "function %1_OnMove(value, cancel) { value.Value = false; }\n", NameOf(shape)),
                         std::nullopt);
    EXPECT_FALSE(QueryObjectEvent(shape, ObjectEvent::OnMove)) << "the edited text runs";
}

TEST_P(EventPassTest, AHandlerForTheEventOfAnItemThatTheScriptDoesNotHaveIsReportedAndTheEventGoesOn) {
    if (IsVBScript())
        GTEST_SKIP() << "a VBScript procedure of an item that it does not have is only a procedure";
    CShape& shape = AddShapeAt(0);
    // The chart is no item of an object's script; the second names nothing at all, the third only a variable of the
    // script. A comment and a text that look like a handler are none.
    for (const std::string item : {"Chart1", "Missing", "Declared"}) {
        reported.clear();
        CEventScript& script = GiveScript(
            shape,
            FormatText("// function Nothing::OnMove() {}\nvar text = 'function Nothing::OnMove() {}', Declared = {};\n"
                       "function %1::OnObjectMove(object, value, cancel) {\n  value.Value = false;\n}\n"
                       "function %2_OnMove(value, cancel) {}\n",
                       {item, NameOf(shape)}));
        const EventReply reply = FireObjectEvent(shape, ObjectEvent::OnMove);
        EXPECT_TRUE(reply.proceed) << item;
        GetGrovApp().RunDeferredCalls();
        ASSERT_EQ(reported.size(), 1u) << item;
        ASSERT_TRUE(SiteOf(script)->GetError()) << item;
        EXPECT_EQ(SiteOf(script)->GetError()->line, 3u) << SiteOf(script)->GetError()->Describe();
        EXPECT_NE(SiteOf(script)->GetError()->description.find("'" + item + "' is undefined"), std::string::npos)
            << SiteOf(script)->GetError()->Describe();
    }
    // Its own name is an item of its script.
    GiveScript(shape, "function " + NameOf(shape) + "::OnMove(value, cancel) { value.Value = false; }\n");
    // With the shape's own name before ::, the same form binds and its veto counts.
    EXPECT_FALSE(QueryObjectEvent(shape, ObjectEvent::OnMove));
}

TEST_P(EventPassTest, AnErrorThatTheEngineGivesNoTextIsToldAsARunTimeErrorOrAnInvalidText) {
    if (!IsVBScript())
        GTEST_SKIP() << "this system's JScript gives its errors their texts";
    CShape& shape = AddShapeAt(0);
    constexpr std::string_view kInvalidText = "The script's text is not valid here.";
    // A division by zero, an error that the script raises itself with a number of its own, and a text that does not
    // parse.
    struct Case {
        std::string body;
        bool invalidText;
    };
    // Only the body that does not parse may get the invalid text; the other two fail while running
    // and must get some other text that is not empty.
    const Case cases[] = {{"  x = 1 / 0", false}, {"  Err.Raise 6000", false}, {"  If Then", true}};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.body);
        CEventScript& script =
            GiveScript(shape, FormatText("Sub %1_OnMove(value, cancel)\n%2\nEnd Sub\n", {NameOf(shape), each.body}));
        FireObjectEvent(shape, ObjectEvent::OnMove);
        ASSERT_TRUE(SiteOf(script)->GetError());
        const std::string& told = SiteOf(script)->GetError()->description;
        EXPECT_EQ(told == kInvalidText, each.invalidText) << SiteOf(script)->GetError()->Describe();
        EXPECT_FALSE(told.empty());
        EXPECT_EQ(SiteOf(script)->GetError()->line, 2u);
    }
}

TEST_P(EventPassTest, AHandlerPastItsTimeHasEveryCallIntoTheModelFailAndIsStopped) {
    SetScriptDeadlineMs(300);
    CShape& shape = AddShapeAt(0);
    // The loop never ends by itself. It reads Left each time round, and once the time is up that
    // call fails, which gives the engine an error to leave the loop with.
    CEventScript& script = GiveScript(
        shape, Pick("Sub %1_OnMove(value, cancel)\n  Do While True\n    x = %2.Left\n  Loop\nEnd Sub\n",
                    "function %1_OnMove(value, cancel) {\n  while (true) { var x = %2.Left; }\n}\n", NameOf(shape)));
    const auto start = std::chrono::steady_clock::now();
    const EventReply reply = FireObjectEvent(shape, ObjectEvent::OnMove);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds{5});
    EXPECT_TRUE(reply.cancelled);
    EXPECT_TRUE(reply.proceed);
    ASSERT_TRUE(SiteOf(script)->GetError());
    EXPECT_EQ(SiteOf(script)->GetError()->code, kScriptTimedOut) << SiteOf(script)->GetError()->Describe();
    // The person hears which script ran too long, and in which event.
    const std::string& told = SiteOf(script)->GetError()->description;
    EXPECT_NE(told.find(NameOf(shape)), std::string::npos) << told;
    EXPECT_NE(told.find("OnMove"), std::string::npos) << told;
    EXPECT_FALSE(IsScriptDeadlinePassed()) << "the next call has its own time";
    // The refusal ends with the handler's call: the wrapper answers again, here with the left edge
    // in the user's units.
    EXPECT_EQ(CAutoObject::Find(shape)->GetLeft(), CAutoObject::ToUserUnits(shape.GetBounds().left));
}

TEST_P(EventPassTest, TheTimeAScriptWaitsForThePersonsAnswerIsNotCounted) {
    using namespace std::chrono_literals;
    // The sleeps are twice the limit, 400 ms against 200, so each alone would pass it if counted.
    // The limit is set before the scoped deadline starts its time.
    SetScriptDeadlineMs(200);
    const Ref<CScriptSite> site = MakeRef<CScriptSite>(GetScriptEngineClass(GetParam()));
    const ScopedScriptDeadline deadline;
    // The engine brackets its message box so; the person takes longer than the script has.
    site->EnableModeless(FALSE);
    std::this_thread::sleep_for(400ms);
    EXPECT_FALSE(IsScriptDeadlinePassed()) << "the box is open";
    site->EnableModeless(TRUE);
    EXPECT_FALSE(IsScriptDeadlinePassed()) << "the box is closed";
    std::this_thread::sleep_for(400ms);
    EXPECT_TRUE(IsScriptDeadlinePassed()) << "the script's own time still counts";
}

TEST_P(EventPassTest, TheEditorsQuestionNamesWhatTheDocumentHoldsAndItsAnswerHolds) {
    CShape& shape = AddShapeAt(0);
    CShape& other = AddShapeAt(1);
    GiveScript(shape, Pick("Sub %1_OnMove(value, cancel)\n  value.Value = False\nEnd Sub\n",
                           "function %1_OnMove(value, cancel) { value.Value = false; }\n", NameOf(shape)));
    GiveScript(other, Pick("Sub %1_OnSize(value, cancel)\nEnd Sub\n", "function %1_OnSize(value, cancel) {}\n",
                           NameOf(other)));
    GiveDocumentScript(Pick("Sub Chart1_OnOpen()\nEnd Sub\n", "function Chart1_OnOpen() {}\n"));
    ScriptedUser person{Answer::No};
    // Puts the editor's message box in place of the fixture's asker, so asked and allow play no
    // part here; ScriptedUser records the message and answers No.
    const ScopedScriptConsentAsker editor{&AskScriptConsentInMessageBox};
    EXPECT_TRUE(QueryObjectEvent(shape, ObjectEvent::OnMove)) << "refused: the handler does not run";
    ASSERT_EQ(person.messages.size(), 1u);
    const UserMessage& question = person.messages[0];
    EXPECT_EQ(question.buttons, MessageButtons::YesNo);
    EXPECT_EQ(question.defaultButton, DefaultButton::Second) << "No unless the person says Yes";
    EXPECT_TRUE(question.text.starts_with("This document contains event scripts")) << question.text;
    // Counts what the document holds, not what the event touched: the event goes to one shape, yet
    // both shapes' scripts are named, and the document's too.
    EXPECT_NE(question.text.find("scripts of 2 shapes and connectors"), std::string::npos) << question.text;
    EXPECT_NE(question.text.find("a script of the document"), std::string::npos) << question.text;
    EXPECT_TRUE(QueryObjectEvent(shape, ObjectEvent::OnMove));
    EXPECT_EQ(person.messages.size(), 1u) << "asked once";
    EXPECT_EQ(document.GetOptions().scriptConsent, ScriptConsent::Refused);
}

using ConsentQuestionTest = ChartTest;

TEST_F(ConsentQuestionTest, TheQuestionCallsWhatRunsEventScriptsOnlyWhenNothingElseRuns) {
    struct Case {
        ScriptHoldings holdings;
        const char* opening;
        const char* names;
    };
    // A single item is told with "one" or "a", more with a number. Macro modules or expression
    // fields turn "event scripts" into "code", even beside 3 object scripts.
    const Case cases[] = {
        {{.objectScripts = 1}, "This document contains event scripts,", "a script of one shape or connector"},
        {{.documentScript = true}, "This document contains event scripts,", "a script of the document"},
        {{.macroModules = 1}, "This document contains code,", "a macro module"},
        {{.expressionFields = 2}, "This document contains code,", "2 fields whose texts expressions compute"},
        {{.objectScripts = 3, .macroModules = 2}, "This document contains code,", "2 macro modules"},
    };
    for (const Case& each : cases) {
        // A new recorder for each case, so that its count of messages starts at 0.
        ScriptedUser person{Answer::Yes};
        EXPECT_TRUE(AskScriptConsentInMessageBox(document, each.holdings));
        ASSERT_EQ(person.messages.size(), 1u);
        const std::string& text = person.messages[0].text;
        EXPECT_TRUE(text.starts_with(each.opening)) << text;
        EXPECT_NE(text.find(each.names), std::string::npos) << text;
        // The closing question uses the same word as the opening, so the expected text follows
        // from it.
        const bool scripts = std::string_view{each.opening}.find("event scripts") != std::string_view::npos;
        EXPECT_NE(text.find(scripts ? "Run the scripts of" : "Run the code of"), std::string::npos) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, EventPassTest, testing::Values(ScriptLanguage::VBScript, ScriptLanguage::JScript),
                         [](const testing::TestParamInfo<ScriptLanguage>& info) {
                             return info.param == ScriptLanguage::VBScript ? "VBScript" : "JScript";
                         });

}  // namespace
}  // namespace ledgrove
