// The simulation through the dual model: entities made, changed and deleted with their limits, entities that a
// script adds to a run of the order process taking part in it and gathering the shapes' values, and the paths that
// leave a shape.
#include <gmock/gmock.h>

#include <map>

#include "automation/objectmodel/om_diagram_object.h"
#include "automation/objectmodel/om_document.h"
#include "automation/objectmodel/om_entity.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_path.h"
#include "automation/objectmodel/om_shape.h"
#include "automation/objectmodel/wrapper_port.h"
#include "core/data/links/record_labels.h"
#include "core/data/simulation/entity.h"
#include "core/data/simulation/run_path_set.h"
#include "core/data/simulation/runplan_data.h"
#include "core/diagramtypes/lanes/department.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/lines/line.h"
#include "core/model/objects/object_record_list.h"
#include "core/model/undo/transactions.h"
#include "samples/charts/sample_charts.h"
#include "support/automation/om_script_objects.h"
#include "support/automation/script_host.h"
#include "support/automation/scripted_fixture.h"
#include "support/core/chart_test.h"
#include "support/core/event_log.h"
#include "support/core/recording_ports.h"
#include "ui/shell/editor_ports.h"
#include "ui/simulation/run_control.h"

namespace ledgrove::test {
namespace {

// Drives a run's entities and the paths between shapes through their COM wrappers, and compares
// what the wrappers report with the native objects of the same document. The constructor builds
// the order process and takes one collection wrapper for it; the tests add entities through that
// collection and look them up through wrappers or in the document's simulation data. The scripted
// tests at the end hand the same collection to a VBScript or JScript host and, in the VBScript
// ones, let a real run of the process call back into the script.
class EntityObjects : public testing::Test {
protected:
    EntityObjects() {
        // The undo depth is not tied to a document, so the destructor has to put the default back
        // or later tests would run with this one.
        SetUndoLevels(kUnlimitedUndoLevels);
        samples::BuildOrderProcess(document);
        // An EXPECT, because the ASSERT macros return from the function and cannot be used in a
        // constructor.
        EXPECT_EQ(GetOmEntities(&document, kOmModelVersion, m_entities.Put()), S_OK);
    }
    ~EntityObjects() override { SetUndoLevels(kDefaultUndoLevels); }

    // Takes the first object in the first chart, on whatever layer, that is a shape with exactly
    // this text. It returns a reference and so has no value for a miss: it records the failure and
    // then throws to end the test.
    CShape& ShapeNamed(const char* text) {
        for (CDiagramObject& object : CObjectIterator{document.GetChart(0), IteratorKind::AllLayers})
            if (object.AsShape() && object.GetText() == text)
                return *object.AsShape();
        ADD_FAILURE() << text;
        throw std::runtime_error{text};
    }
    // Tests compare the pointers of two calls, which holds only while a shape answers with the
    // same wrapper.
    ComPtr<IOmShape> ShapeWrapper(const char* text) {
        ComPtr<IOmShape> shape;
        EXPECT_EQ(GetOmShape(&ShapeNamed(text), kOmModelVersion, shape.Put()), S_OK);
        return shape;
    }
    // Without a location the VARIANT is passed just as constructed, not as a null object, so the
    // collection treats the place as not given and falls back to the start shape.
    ComPtr<IOmEntity> Add(const char* name, IDispatch* location, HRESULT expected = S_OK) {
        ComPtr<IOmEntity> entity;
        Variant place;
        if (location) {
            place.vt = VT_DISPATCH;
            place.pdispVal = location;
            // A VARIANT of type VT_DISPATCH owns one reference and gives it up when cleared. The
            // caller keeps its own, so this one has to be counted separately.
            location->AddRef();
        }
        EXPECT_EQ(m_entities->Add(MakeBstr(name).get(), place, entity.Put()), expected) << name;
        return entity;
    }
    long Count() {
        // Starts at -1, so a call that fails without writing cannot pass for an empty collection.
        LONG count = -1;
        EXPECT_EQ(m_entities->get_Count(&count), S_OK);
        return count;
    }
    // Takes over the string that a getter returned and frees it on the way out. The BSTR must not
    // be used after the call, and the same variable can then serve the next getter.
    static std::string Text(BSTR text) {
        const UniqueBstr held{text};
        return BstrToAnsi(text);
    }

    // Members are built in this order before the constructor's body runs, so the ports are
    // installed when the process is built. They go in reverse: the collection is released first,
    // while the ports and the document still exist.
    CGrovDoc document;
    EditorDocumentPort documentPort;
    ScopedPort<DocumentPort> installedDocumentPort{documentPort};
    ScriptedUser user{Answer::Ok};
    OmWrapperPort m_port;
    ScopedPort<WrapperPort> m_installed{m_port};
    ComPtr<IOmEntities> m_entities;
};

TEST_F(EntityObjects, EntitiesAreMadeChangedAndDeletedWithinTheirLimits) {
    EXPECT_EQ(Count(), 0);
    ComPtr<IOmEntity> none;
    EXPECT_EQ(m_entities->get_Item(Variant::FromInt(1), none.Put()), IDE_OM_ITEM_NOT_FOUND);

    const ComPtr<IOmEntity> first = Add("", nullptr);  // at the start, with the default name
    const ComPtr<IOmEntity> second = Add("Rush", ShapeWrapper("Check credit").Get());
    EXPECT_EQ(Count(), 2);
    ComPtr<IOmShape> location;
    ASSERT_EQ(first->get_Location(location.Put()), S_OK);
    BSTR text = nullptr;
    EXPECT_EQ(location->get_Text(&text), S_OK);
    EXPECT_EQ(Text(text), FindRunplanStart(document)->GetText());
    EXPECT_EQ(first->get_Name(&text), S_OK);
    EXPECT_FALSE(Text(text).empty());
    ComPtr<IOmEntity> found;
    EXPECT_EQ(m_entities->get_Item(Variant::FromInt(2), found.Put()), S_OK);
    // Item counts from 1 in the order of adding, and gives back the very wrapper that Add
    // returned, not a second one for the same entity.
    EXPECT_EQ(found.Get(), second.Get());

    LONG value = 0;
    // Size refuses 0 and 4, one code for both ends, and takes 2.
    EXPECT_EQ(second->put_Size(0), IDE_OM_BAD_ENTITY_SPEED);
    EXPECT_EQ(second->put_Size(4), IDE_OM_BAD_ENTITY_SPEED);
    EXPECT_EQ(second->put_Size(2), S_OK);
    EXPECT_EQ(second->get_Size(&value), S_OK);
    EXPECT_EQ(value, 2);
    // Zero is the lowest delay allowed; -1 is refused.
    EXPECT_EQ(second->put_Delay(-1), IDE_OM_NEGATIVE_DELAY);
    EXPECT_EQ(second->put_Delay(0), S_OK);
    // Starts as true, so the false below must have been written by the call. An unknown standard
    // symbol is a success with a false flag, whereas SetSymbol's bad value is a failing code.
    VARIANT_BOOL set = VARIANT_TRUE;
    EXPECT_EQ(second->SetStandardSymbol(4, &set), S_OK);
    EXPECT_EQ(set, VARIANT_FALSE);
    EXPECT_EQ(second->SetSymbol(MakeBstr("Approved?").get(), 2, &set), IDE_OM_BAD_VALUE);
    EXPECT_EQ(second->put_FillColor(0x0000FF), S_OK);
    EXPECT_EQ(second->get_FillColor(&value), S_OK);
    EXPECT_EQ(value, 0x0000FF);
    EXPECT_EQ(second->Stop(), S_OK);
    // Stopping an entity that is already stopped is no error.
    EXPECT_EQ(second->Stop(), S_OK);
    EXPECT_EQ(second->AccumulateData(nullptr), IDE_OM_BAD_ARGUMENT);
    ComPtr<IOmSimPath> path;
    // The entity has not moved yet, so there is no path behind it.
    EXPECT_EQ(second->get_LastPath(path.Put()), IDE_OM_NO_NEXT_PATH);

    // No view shows the diagram: the run cannot start, though the entity runs.
    EXPECT_EQ(second->Run(), IDE_OM_ENTITY_DIAGRAM_NO_VIEW);
    // Run changes the entity's state even though it returns a failure, so a caller cannot read the
    // code as "nothing happened". The entity is the second in the native list, hence the + 1.
    EXPECT_EQ((*(document.GetSimulationData().GetEntityList().begin() + 1))->GetState(), EntityState::Running);

    EXPECT_EQ(second->Delete(), S_OK);
    EXPECT_EQ(Count(), 1);
    // Deleting is an undoable edit, and the collection counts the entity again after the undo.
    EXPECT_TRUE(UndoLastEdit(document));
    EXPECT_EQ(Count(), 2);
    document.SetProtectionPassword("");
    EXPECT_EQ(second->Delete(), E_FAIL);
    ComPtr<IErrorInfo> information;
    // S_FALSE means that the thread has no error object, so no description of an earlier failure
    // is left to be mistaken for this one.
    EXPECT_EQ(::GetErrorInfo(0, information.Put()), S_FALSE);  // the code alone
    EXPECT_EQ(Count(), 2);
}

TEST_F(EntityObjects, ThePathsThatLeaveAShape) {
    ComPtr<IOmSimPaths> paths;
    // The path set is moved into the wrapper, which owns it from here on.
    ASSERT_EQ(GetOmSimPaths(std::make_unique<CRunPathSet>(ShapeNamed("Approved?")), kOmModelVersion, paths.Put()),
              S_OK);
    LONG count = 0;
    EXPECT_EQ(paths->get_Count(&count), S_OK);
    EXPECT_EQ(count, 2);
    ComPtr<IOmSimPath> one;
    ComPtr<IOmSimPath> again;
    // With two paths the valid indexes are 1 and 2. 0 and 3 lie just outside, and a text is not
    // converted, even "1".
    for (const Variant& index : {Variant::FromInt(0), Variant::FromInt(3), Variant::FromText("1")})
        EXPECT_EQ(paths->get_Item(index, one.Put()), IDE_OM_ITEM_NOT_FOUND);
    ASSERT_EQ(paths->get_Item(Variant::FromInt(1), one.Put()), S_OK);
    ASSERT_EQ(paths->get_Item(Variant::FromInt(1), again.Put()), S_OK);
    // Unlike entities, paths get a new wrapper for each request. Both are held here, so the
    // pointers must differ, and sameness can only be judged by what they report.
    EXPECT_NE(one.Get(), again.Get());
    BSTR name = nullptr;
    EXPECT_EQ(one->get_Name(&name), S_OK);
    const std::string first = Text(name);
    EXPECT_EQ(again->get_Name(&name), S_OK);
    EXPECT_EQ(Text(name), first);
    // Which branch comes first is left open.
    EXPECT_THAT(first, testing::AnyOf("No", "Yes"));

    ComPtr<IOmShape> origin;
    EXPECT_EQ(one->get_Origin(origin.Put()), S_OK);
    EXPECT_EQ(origin.Get(), ShapeWrapper("Approved?").Get());
    LONG record = -1;
    EXPECT_EQ(one->get_RecordNumber(&record), S_OK);
    EXPECT_EQ(record, 0);  // the decision keeps no records
    ComPtr<IOmSelection> connectors;
    EXPECT_EQ(one->get_Connectors(connectors.Put()), S_OK);
    ComPtr<IOmSimPaths> onward;
    EXPECT_EQ(one->get_Paths(onward.Put()), S_OK);
    EXPECT_EQ(onward->get_Count(&count), S_OK);
    // A path's Paths are those that leave its origin, so this is the 2 counted for "Approved?"
    // above, not the number at the destination.
    EXPECT_EQ(count, 2);
}

TEST_F(EntityObjects, AnOfferedEntityMovesUnlessTheShapeRefusesItOrKeepsItThere) {
    const ComPtr<IOmEntity> entity = Add("Rush", ShapeWrapper("Enter order").Get());
    // The collection was empty before, so the first native entity is the one just added. The
    // reference shows the state and the selected path as stored.
    CEntity& native = **document.GetSimulationData().GetEntityList().begin();
    const auto where = [&] {
        ComPtr<IOmShape> location;
        BSTR text = nullptr;
        EXPECT_EQ(entity->get_Location(location.Put()), S_OK);
        EXPECT_EQ(location->get_Text(&text), S_OK);
        return Text(text);
    };
    VARIANT_BOOL moved = VARIANT_TRUE;
    // No target is a success that moves nothing, not an error.
    EXPECT_EQ(entity->Goto(nullptr, &moved), S_OK);
    EXPECT_EQ(moved, VARIANT_FALSE);

    CShape& credit = ShapeNamed("Check credit");
    EventLog events;
    // The target shape is asked before the entity moves. The veto shows only in the flag: the call
    // succeeds, the shape is asked once and the location stays.
    events.Veto({ObjectEvent::OnQueryAcceptEntity, &credit});
    EXPECT_EQ(entity->Goto(ShapeWrapper("Check credit").Get(), &moved), S_OK);
    EXPECT_EQ(moved, VARIANT_FALSE) << "refused";
    EXPECT_EQ(events.Count({ObjectEvent::OnQueryAcceptEntity, &credit}), 1);
    EXPECT_EQ(where(), "Enter order");

    CShape& approved = ShapeNamed("Approved?");
    events.On({ObjectEvent::OnQueryAcceptEntity, &approved}, [](const EventArguments&, EventReply& reply) {
        reply.result = 2;  // stay where it is
    });
    // Puts the entity into the running state first, so that the Stopped below is a change made by
    // Goto. The missing view fails the run but not the state.
    ASSERT_EQ(entity->Run(), IDE_OM_ENTITY_DIAGRAM_NO_VIEW);
    ASSERT_EQ(native.GetState(), EntityState::Running);
    EXPECT_EQ(entity->Goto(ShapeWrapper("Approved?").Get(), &moved), S_OK);
    // A result of 2 counts as accepted, so the flag is true although the location does not change.
    // The flag alone therefore does not tell where the entity is.
    EXPECT_EQ(moved, VARIANT_TRUE);
    EXPECT_EQ(where(), "Enter order");
    EXPECT_EQ(native.GetState(), EntityState::Stopped);

    // No handler answers for this shape, so the entity moves, stopped as it is.
    EXPECT_EQ(entity->Goto(ShapeWrapper("In stock?").Get(), &moved), S_OK);
    EXPECT_EQ(moved, VARIANT_TRUE);
    EXPECT_EQ(where(), "In stock?");

    // Paths are numbered from 1 for callers and from 0 inside: 2 is stored as 1, and 0 clears the
    // choice instead of becoming -1.
    EXPECT_EQ(entity->SelectPath(0), S_OK);
    EXPECT_EQ(native.GetSelectedPath(), std::nullopt);
    EXPECT_EQ(entity->SelectPath(2), S_OK);
    EXPECT_EQ(native.GetSelectedPath(), std::optional<int>{1});
}

TEST_F(EntityObjects, AnEntityStandsAtAShapeOrAtTheStartAndNeedsOne) {
    CLine* line = nullptr;
    for (CDiagramObject& object : CObjectIterator{document.GetChart(0), IteratorKind::AllLayers})
        if (object.AsLine() && !line)
            line = object.AsLine();
    ASSERT_TRUE(line);
    ComPtr<IOmObject> lineWrapper;
    ASSERT_EQ(GetOmObject(line, kOmModelVersion, lineWrapper.Put()), S_OK);
    // A location that is not a shape is not refused: the entity is made at the start shape as if
    // none had been given.
    const ComPtr<IOmEntity> atStart = Add("", lineWrapper.Get());
    ComPtr<IOmShape> location;
    ASSERT_EQ(atStart->get_Location(location.Put()), S_OK);
    EXPECT_EQ(location.Get(), ShapeWrapper(FindRunplanStart(document)->GetText().c_str()).Get()) << "not at a line";

    // An entity that stands at a lane has no shape for a location.
    const Ref<CEntity> onLane = CreateEntity(*document.GetChart(0).GetDepartments().GetFirstLane());
    document.GetSimulationData().AddEntity(*onLane);
    ComPtr<IOmEntity> laneEntity;
    ASSERT_EQ(GetOmEntity(onLane.Get(), kOmModelVersion, laneEntity.Put()), S_OK);
    EXPECT_EQ(laneEntity->get_Location(location.Put()), IDE_OM_LOCATION_NOT_SHAPE);

    CGrovDoc blank;
    StartDocument(blank);
    ComPtr<IOmEntities> none;
    ASSERT_EQ(GetOmEntities(&blank, kOmModelVersion, none.Put()), S_OK);
    ComPtr<IOmEntity> refused;
    // With no location and no start shape there is nowhere to put the entity. The count of 0 shows
    // that the refusal leaves nothing half added.
    EXPECT_EQ(none->Add(MakeBstr("Lost").get(), Variant{}, refused.Put()), IDE_OM_NO_START_SHAPE);
    LONG count = -1;
    EXPECT_EQ(none->get_Count(&count), S_OK);
    EXPECT_EQ(count, 0);
}

TEST_F(EntityObjects, APathFindsTheRecordOfItsFirstConnectorsLabelAndOutlivesItsOrigin) {
    CShape& approved = ShapeNamed("Approved?");
    // "Maybe" goes in first so that the number of "Stock", 2, differs from both the first record
    // and the 0 that stands for none.
    approved.GetRecordList().Add("Maybe", 1);
    approved.GetRecordList().Add("Stock", 2);
    for (CDiagramObject& object : CObjectIterator{document.GetChart(0), IteratorKind::AllLayers}) {
        CLine* line = object.AsLine();
        const CDiagramObject* to = line ? line->GetConnectedObject(LineEnd::Destination) : nullptr;
        // The destination's text is read only for lines that leave the decision, so those must be
        // connected at both ends.
        if (line && line->GetConnectedObject(LineEnd::Source) == &approved && to->GetText() == "In stock?")
            AddRecordLabel(*line, "Stock");
    }
    ComPtr<IOmSimPaths> paths;
    ASSERT_EQ(GetOmSimPaths(std::make_unique<CRunPathSet>(approved), kOmModelVersion, paths.Put()), S_OK);
    ComPtr<IUnknown> enumerator;
    ASSERT_EQ(paths->get__NewEnum(enumerator.Put()), S_OK);
    EXPECT_EQ(paths->get__NewEnum(nullptr), E_POINTER);
    const ComPtr<IEnumVARIANT> items = QueryAs<IEnumVARIANT>(enumerator.Get());
    std::map<std::string, LONG> records;
    std::vector<ComPtr<IOmSimPath>> walked;
    // The count pointer may be null only because one item is asked for at a time. Next overwrites
    // the VARIANT without releasing it, so the step clears it first; the path survives through the
    // reference kept in walked.
    for (Variant item; items->Next(1, &item, nullptr) == S_OK; item = Variant{}) {
        walked.push_back(QueryAs<IOmSimPath>(item.pdispVal));
        ComPtr<IOmShape> destination;
        BSTR name = nullptr;
        LONG record = -1;
        EXPECT_EQ(walked.back()->get_Destination(destination.Put()), S_OK);
        EXPECT_EQ(destination->get_Text(&name), S_OK);
        EXPECT_EQ(walked.back()->get_RecordNumber(&record), S_OK);
        // Keyed by destination, so the result does not depend on the order of the paths. The
        // branch without a record label gives 0.
        records[Text(name)] = record;
    }
    EXPECT_EQ(records, (std::map<std::string, LONG>{{"Order declined", 0}, {"In stock?", 2}}))
        << "by its connector's record label, from 1";

    // The path keeps its copy; the origin it names is gone, and so is what stands for it.
    DeleteObject(approved);
    ComPtr<IOmShape> origin;
    // The getter still succeeds and returns a wrapper; the failure comes only when that wrapper is
    // asked for something.
    ASSERT_EQ(walked.front()->get_Origin(origin.Put()), S_OK);
    BSTR text = nullptr;
    EXPECT_EQ(origin->get_Text(&text), E_UNEXPECTED);
    LONG record = -1;
    EXPECT_EQ(walked.front()->get_RecordNumber(&record), S_OK);
    // The number is looked up in the origin's records at each call, so it is now 0 even if this is
    // the path that gave 2 before.
    EXPECT_EQ(record, 0);
    ComPtr<IOmShape> destination;
    ASSERT_EQ(walked.front()->get_Destination(destination.Put()), S_OK);
    EXPECT_EQ(destination->get_Text(&text), S_OK);
    EXPECT_THAT(Text(text), testing::AnyOf("Order declined", "In stock?"));
    ComPtr<IOmSimPaths> onward;
    ASSERT_EQ(walked.front()->get_Paths(onward.Put()), S_OK) << "a set for the gone origin";
    LONG count = -1;
    EXPECT_EQ(onward->get_Count(&count), S_OK);
    EXPECT_EQ(count, 0);
}

class ScriptedRun : public EntityObjects {
protected:
    // Puts the fixture's collection into the host under the name that the scripts below use.
    void AddScriptObjects(ScriptHost& host) { host.AddObject("Entities", m_entities.Get()); }
    EventLog m_events;
};

using VBScriptRun = InVBScript<ScriptedRun>;
using JScriptRun = InJScript<ScriptedRun>;

TEST_F(VBScriptRun, AnEntityAddedDuringARunTakesPartAndGathersTheValuesOfItsPlaces) {
    // Gather adds "Rush" only while the variable is empty, so repeated calls leave one. Asking for
    // Location can fail, and place would then still hold the previous entity's shape; the check of
    // Err.Number guards both statements after Then. Error handling is switched back at the end of
    // each round so that other failures reach the host.
    ASSERT_TRUE(
        m_host.Run("Set order = Entities.Add(\"Order\", Nothing)\n"
                   "Dim rush, places\n"
                   "Sub Gather()\n"
                   "  If IsEmpty(rush) Then Set rush = Entities.Add(\"Rush\", Nothing)\n"
                   "  For Each e In Entities\n"
                   "    On Error Resume Next\n"
                   "    Set place = e.Location\n"
                   "    If Err.Number = 0 Then e.AccumulateData place : places = places & e.Name & \";\"\n"
                   "    On Error GoTo 0\n"
                   "  Next\n"
                   "End Sub\n"))
        << m_host.DescribeError();
    // Names no shape, so it is not tied to one. The script is called while the run is under way,
    // which is how an entity joins in the middle; it must be registered before the run starts.
    m_events.On({ObjectEvent::OnExecute}, [&](const EventArguments&, EventReply&) {
        EXPECT_TRUE(m_host.Call("Gather")) << m_host.DescribeError();
    });
    ASSERT_TRUE(ExecuteRunplan(document));
    EXPECT_EQ(Evaluate("Entities.Count"), "2");
    const std::string places = Evaluate("places");
    EXPECT_THAT(places, testing::HasSubstr("Rush;")) << "the added entity executes at the places it reaches";
    EXPECT_NE(Evaluate("rush.Location.Text"), FindRunplanStart(document)->GetText());
    // "Enter order" costs 6.50 and every entity passes it.
    EXPECT_GE(std::stod(Evaluate("rush.FieldValues.Item(\"Cost\").Value")), 6.5);
    EXPECT_GE(std::stod(Evaluate("order.FieldValues.Item(\"Time\").Minutes")), 10);
}

TEST_F(VBScriptRun, AShapeTellsItsSinksOfTheEntitiesThatComeAndGoAndReadsItsPaths) {
    AddOmDocument(m_host, "Doc", document);
    m_host.AddObject("Enter", ShapeWrapper("Enter order").Get());
    // The procedures named Enter_ followed by an event are tied to the object through this name,
    // so it has to match the one added above.
    m_host.BindEvents("Enter");
    ASSERT_TRUE(
        m_host.Run("Dim heard\n"
                   "Sub Enter_OnExecute(Entity) : heard = heard & \"execute \" & Entity.Name & \";\" : End Sub\n"
                   "Sub Enter_OnLeave(Entity) : heard = heard & \"leave \" & Entity.Name & \";\" : End Sub\n"
                   "Doc.Entities.Add \"Order\"\n"
                   "ways = Enter.Paths.Count & \" \" & Enter.AvailablePaths.Count\n"
                   "destination = Enter.Paths.Item(1).Destination.Text\n"))
        << m_host.DescribeError();
    EXPECT_EQ(Evaluate("ways"), "1 1");
    EXPECT_EQ(Evaluate("destination"), "Check credit");
    ASSERT_TRUE(ExecuteRunplan(document));
    // The two entries must be adjacent and in this order: the shape reports leaving after
    // executing.
    EXPECT_THAT(Evaluate("heard"), testing::HasSubstr("execute Order;leave Order;"));
}

TEST_F(JScriptRun, WalksTheEntitiesAndTheirPaths) {
    m_host.AddObject("Fork", ShapeWrapper("Approved?").Get());
    // "B" is added without a location argument, and is deleted only after the names are collected.
    // The variable missing stays 0 if reading CurrentPath does not throw.
    ASSERT_TRUE(
        m_host.Run("var a = Entities.Add('A', Fork);\n"
                   "var b = Entities.Add('B');\n"
                   "var names = '';\n"
                   "for (var e = new Enumerator(Entities); !e.atEnd(); e.moveNext()) names += e.item().Name + ';';\n"
                   "var missing = 0;\n"
                   "try { var none = a.CurrentPath; } catch (x) { missing = x.number; }\n"
                   "b.Delete();\n"))
        << m_host.DescribeError();
    EXPECT_EQ(Evaluate("names"), "A;B;");
    EXPECT_EQ(Evaluate("Entities.Count"), "1");
    // JScript gives the code as a signed number, -2147154417. Adding 2 to the power of 32 makes it
    // 2147812879, which prints as 8005060f; with no exception the text would be 100000000.
    EXPECT_EQ(Evaluate("(missing + 0x100000000).toString(16)"), "8005060f") << "no path chosen at the fork";
    EXPECT_EQ(Evaluate("a.Location.Text"), "Approved?");
    EXPECT_EQ(Evaluate("a.Diagram.Name"), document.GetChart(0).GetName());
}

}  // namespace
}  // namespace ledgrove::test
