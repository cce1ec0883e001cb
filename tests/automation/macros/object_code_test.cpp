// An object's own procedures in its chart's module, `Name_Event`, run before the scopes' procedures; an object without
// a name that a procedure can start with goes by its kind and id.
#include <gtest/gtest.h>

#include "macro_fixture.h"

#include "automation/objectmodel/om_diagram_object.h"
#include "automation/objectmodel/om_error.h"
#include "core/document/vba_helper.h"
#include "core/model/events/events.h"
#include "core/model/events/macro_events.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "platform/base/system/handles.h"
#include "support/automation/script_host.h"

namespace ledgrove {
namespace {

// Exercises macro procedures end to end: each test writes script text into the chart's module, and
// some also into `ThisDocument`, raises an event and compares what the procedures added through
// `Journal`. `Journal` is the fixture's `log`, and `Logged()` gives its entries joined by spaces.
// Entries pile up until `log->entries` is cleared, so a step that follows an earlier event clears
// them first. Events come in by three ways: `QueryObjectEvent`, the object's COM wrapper and
// `FireMacroEvent`.
TEST_F(MacroTest, AnObjectsOwnProceduresRunFirstUnderItsNameOrItsKindAndId) {
    CShape& box = AddShapeAt(0);
    box.SetName("Box");
    CShape& unnamed = AddShapeAt(1);
    CShape& spaced = AddShapeAt(2);
    spaced.SetName("Two words");
    // "Box" can begin a procedure name as it stands. An empty name and one with a space cannot, so
    // with an id of 7 the code name would be "Shape7".
    EXPECT_EQ(GetObjectCodeName(box), "Box");
    EXPECT_EQ(GetObjectCodeName(unnamed), "Shape" + std::to_string(unnamed.GetId()));
    EXPECT_EQ(GetObjectCodeName(spaced), "Shape" + std::to_string(spaced.GetId()));

    CMacroProject& project = Project();
    const std::string module = host.FindChartModule(chart);
    // All procedures share one module. `AnyShape_OnMove` hears the moves of all three shapes,
    // while the unnamed shape's procedure has to be put together here, since its id is known only
    // at run time.
    Write(project, module,
          "Sub Box_OnMove(cancel)\n  Journal.Add \"own \" & AnyShape.Name\nEnd Sub\n"
          "Sub AnyShape_OnMove(cancel)\n  Journal.Add \"scope\"\nEnd Sub\n"
          "Sub Shape" +
              std::to_string(unnamed.GetId()) +
              "_OnMove(cancel)\n  Journal.Add \"unnamed\"\n  cancel = True\nEnd Sub\n");
    // True means that the move may go ahead. Neither procedure touches `cancel`, so it keeps its
    // initial value.
    EXPECT_TRUE(QueryObjectEvent(box, ObjectEvent::OnMove));
    EXPECT_EQ(Logged(), "own Box scope") << "the object's own first, with the scope standing for it";
    log->entries.clear();
    EXPECT_FALSE(QueryObjectEvent(unnamed, ObjectEvent::OnMove)) << "its own procedure cancels the move";
    // Cancelling does not end the chain: the scope's procedure still runs after `cancel = True`,
    // and the answer stays False although that procedure leaves `cancel` alone.
    EXPECT_EQ(Logged(), "unnamed scope");
    log->entries.clear();
    EXPECT_TRUE(QueryObjectEvent(spaced, ObjectEvent::OnMove));
    // No procedure goes by this shape's kind and id, so the scope's is the only one to run.
    EXPECT_EQ(Logged(), "scope");
}

TEST_F(MacroTest, AnObjectsRequestAndUserEventReachItsOwnProceduresAndTheScopesOfEveryLevel) {
    // The object's wrapper raises them, as `AsType` and `UserEvent` of a script: its own procedures hear them, then
    // the scopes of its chart and its document, each seeing what the one before supplied.
    CShape& box = AddShapeAt(0);
    box.SetName("Box");
    CMacroProject& project = Project();
    // Only the scope's procedure supplies an object, and only for "Log". The chart has no
    // `AnyShape_OnUserEvent`, so a user event goes from the object's own procedure straight to the
    // document's.
    Write(project, host.FindChartModule(chart),
          "Sub Box_OnQueryAsType(typeName, found)\n  Journal.Add \"own:\" & typeName\nEnd Sub\n"
          "Sub AnyShape_OnQueryAsType(typeName, found)\n  Journal.Add \"chart:\" & AnyShape.Name\n"
          "  If typeName = \"Log\" Then Set found = Journal\nEnd Sub\n"
          "Sub Box_OnUserEvent(name, value)\n  Journal.Add \"own:\" & name & \"=\" & value\n  value = 0\nEnd Sub\n");
    Write(project, "ThisDocument",
          "Sub AnyObject_OnQueryAsType(typeName, found)\n  Journal.Add \"document:\" & (found Is Nothing)\nEnd Sub\n"
          "Sub AnyObject_OnUserEvent(name, value)\n  Journal.Add \"document:\" & name & \"=\" & value\nEnd Sub\n");
    ComPtr<IOmObject> wrapper;
    ASSERT_EQ(GetOmObject(&box, kOmModelVersion, wrapper.Put()), S_OK);

    ComPtr<IDispatch> found;
    UniqueBstr typeName = MakeBstr("Log");
    EXPECT_EQ(wrapper->AsType(typeName.get(), found.Put()), S_OK);
    // COM promises a stable pointer for an object's identity only through `IUnknown`, so both
    // sides are queried for it before they are compared.
    EXPECT_EQ(QueryAs<IUnknown>(found.Get()), QueryAs<IUnknown>(log.Get())) << "what the chart's procedure supplied";
    EXPECT_EQ(Logged(), "own:Log chart:Box document:False");
    log->entries.clear();
    typeName = MakeBstr("Other");
    // For "Other" the chart's procedure runs but skips its `Set`. `found` is then still Nothing
    // when the document's procedure looks, and the call ends with an error instead of a success
    // with a null result.
    EXPECT_EQ(wrapper->AsType(typeName.get(), found.Put()), IDE_OM_NO_OBJECT_FROM_HANDLER);
    EXPECT_FALSE(found);
    EXPECT_EQ(Logged(), "own:Other chart:Box document:True");

    log->entries.clear();
    // The event number 3 arrives as `name`. The object's own procedure logs 3=5 and sets the value
    // to 0, so the document's procedure logs 3=0.
    Variant value = Variant::FromInt(5);
    EXPECT_EQ(wrapper->UserEvent(3, value), S_OK);
    EXPECT_EQ(Logged(), "own:3=5 document:3=0") << "the procedures share one copy of the value";
    EXPECT_EQ(value.lVal, 5) << "the caller's value is left as it was";

    log->entries.clear();
    {
        // Events are off until this block closes. `AsType` then fails as if no procedure had
        // answered, although the chart's would supply "Log", while `UserEvent` needs no answer and
        // still succeeds.
        const ScopedEventsOff off;
        typeName = MakeBstr("Log");
        EXPECT_EQ(wrapper->AsType(typeName.get(), found.Put()), IDE_OM_NO_OBJECT_FROM_HANDLER);
        EXPECT_EQ(wrapper->UserEvent(3, value), S_OK);
    }
    EXPECT_EQ(Logged(), "") << "nobody hears while events are off";
    EXPECT_TRUE(reported.empty());
}

TEST_F(MacroTest, AClosedCodeItemKeepsTheObjectsOwnProceduresQuietUntilItIsConnectedOrSelectedAgain) {
    CShape& box = AddShapeAt(0);
    box.SetName("Box");
    CShape& other = AddShapeAt(1);
    ComPtr<IOmObject> wrapper;
    ASSERT_EQ(GetOmObject(&box, kOmModelVersion, wrapper.Put()), S_OK);
    // Starts as true, so that the false expected below can only have been written by the call.
    VARIANT_BOOL connected = VARIANT_TRUE;
    ASSERT_EQ(wrapper->get_IsVbaConnected(&connected), S_OK);
    EXPECT_EQ(connected, VARIANT_FALSE) << "no project, no code item";
    EXPECT_EQ(wrapper->DisconnectVba(), S_FALSE);

    // The project is made only now, because the checks above need a document without one.
    CMacroProject& project = Project();
    Write(project, host.FindChartModule(chart),
          "Sub Box_OnMove(cancel)\n  Journal.Add \"own\"\nEnd Sub\n"
          "Sub AnyShape_OnMove(cancel)\n  Journal.Add \"scope\"\nEnd Sub\n");
    // Both passes use the same object, so each has to leave its item connected for the first check
    // of the next.
    for (const ScriptLanguage language : {ScriptLanguage::VBScript, ScriptLanguage::JScript}) {
        SCOPED_TRACE(language == ScriptLanguage::VBScript ? "VBScript" : "JScript");
        test::ScriptHost script{language};
        script.AddObject("Box", ComPtr<IDispatch>{wrapper}.Get());
        // An evaluation that fails or gives something other than a Boolean counts as not
        // connected. The comparison is with `VARIANT_FALSE` because a true `VARIANT_BOOL` is -1,
        // not 1.
        const auto isConnected = [&] {
            const std::optional<Variant> value = script.Evaluate("Box.IsVbaConnected");
            return value && value->vt == VT_BOOL && value->boolVal != VARIANT_FALSE;
        };
        EXPECT_TRUE(isConnected());
        // VBScript calls a method by naming it as a statement; JScript needs the parentheses,
        // without which it would not make the call.
        ASSERT_TRUE(script.Run(language == ScriptLanguage::VBScript ? "Box.DisconnectVba" : "Box.DisconnectVba();"));
        EXPECT_FALSE(isConnected());
        log->entries.clear();
        EXPECT_TRUE(QueryObjectEvent(box, ObjectEvent::OnMove));
        EXPECT_EQ(Logged(), "scope") << "the scopes still hear it";
        ASSERT_TRUE(script.Run(language == ScriptLanguage::VBScript ? "Box.ConnectVba" : "Box.ConnectVba();"));
        log->entries.clear();
        EXPECT_TRUE(QueryObjectEvent(box, ObjectEvent::OnMove));
        // Connecting brings the procedure back without the module being written again.
        EXPECT_EQ(Logged(), "own scope");
    }
    // The loop leaves the item connected, so the first call has something to close and the second
    // does not.
    EXPECT_EQ(wrapper->DisconnectVba(), S_OK);
    EXPECT_EQ(wrapper->DisconnectVba(), S_FALSE) << "closed already";
    EXPECT_TRUE(host.IsObjectItemConnected(other)) << "one object's item alone";

    // Selecting the object connects its item again while the project may run; in design mode it stays closed.
    document.GetVbaHelper().SetDesignMode(true);
    chart.GetSelection().SelectOnly(box);
    EXPECT_FALSE(host.IsObjectItemConnected(box));
    document.GetVbaHelper().SetDesignMode(false);
    // The box is still selected from design mode. Deselecting it first makes the next call select
    // it anew, which is what connects the item.
    chart.GetSelection().DeselectAll();
    chart.GetSelection().SelectOnly(box);
    EXPECT_TRUE(host.IsObjectItemConnected(box));
}

TEST_F(MacroTest, AContextMenusCodeGetsTheMenuAsACommandBarAndChangesItBeforeItOpens) {
    CShape& box = AddShapeAt(0);
    CMacroProject& project = Project();
    // Each procedure logs the count before it changes anything, so the numbers show the menu as
    // that procedure received it.
    Write(project, host.FindChartModule(chart),
          "Sub AnyShape_OnContextMenu(bar)\n  Journal.Add \"shape \" & bar.Items.Count\n  bar.Items.AddSeparator 0\n"
          "End Sub\n");
    Write(project, "ThisDocument",
          "Sub AnyDiagram_OnContextMenu(bar)\n  Journal.Add \"page \" & bar.Items.Count\nEnd Sub\n");
    // `menu` keeps ownership of the handle and destroys it when the test ends; the events are
    // given the bare handle, and the same menu serves both.
    const UniqueHandle<HMENU, ::DestroyMenu> menu{::CreatePopupMenu()};
    ::AppendMenuA(menu.get(), MF_STRING, 100, "First");
    FireMacroEvent(box, ObjectMacroEvent::OnContextMenu, PopupArgument{menu.get()});
    EXPECT_EQ(Logged(), "shape 1");
    EXPECT_EQ(::GetMenuItemCount(menu.get()), 2) << "what the code added opens with the menu";
    log->entries.clear();
    // The menu now holds "First" and the separator from the shape's procedure, so the document's
    // procedure counts 2. The chart's event does not reach `AnyShape_OnContextMenu`.
    FireMacroEvent(chart, DiagramMacroEvent::OnContextMenu, PopupArgument{menu.get()});
    EXPECT_EQ(Logged(), "page 2");
}

}  // namespace
}  // namespace ledgrove
