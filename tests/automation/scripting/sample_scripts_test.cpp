// The scripts of the order-process sample: its start shape's VBScript refuses every move, and the document's
// JavaScript lets shapes move but not connectors alone; both come back from a save byte for byte.
#include <gtest/gtest.h>

#include "automation/scripting/event_pass.h"
#include "automation/scripting/script_consent.h"
#include "core/data/simulation/runplan_data.h"
#include "core/lines/line.h"
#include "core/model/chart/chart.h"
#include "core/model/events/events.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/scripts/event_script.h"
#include "core/ports/port.h"
#include "samples/charts/sample_charts.h"
#include "support/core/chart_test.h"
#include "support/sandbox.h"

namespace ledgrove {
namespace {

// Compares the whole text exactly and returns the first match in the iterator's order, or null if
// nothing matches. The pointer refers to an object of the chart, so it is good no longer than the
// document that holds the chart.
CDiagramObject* FindWithText(const CChart& chart, std::string_view text) {
    for (CDiagramObject& object : CObjectIterator{chart, IteratorKind::MasterAndLayers}) {
        if (object.GetText() == text)
            return &object;
    }
    return nullptr;
}

TEST(SampleScriptsTest, TheOrderProcessPinsItsStartAndKeepsConnectorsWithTheirShapesAfterASaveToo) {
    CEventPass pass;
    // The port refers to the pass, so the pass is declared first and outlives the installation
    // when the scope unwinds.
    const ScopedPort<EventPort> installed{pass};
    int asked = 0;
    const ScopedScriptConsentAsker allowed{[&asked](CGrovDoc&, const ScriptHoldings&) {
        ++asked;
        return true;
    }};
    CGrovDoc built;
    ASSERT_TRUE(built.OnNewDocument());
    samples::BuildOrderProcess(built);
    const std::string path = test::TempPath("order-process.gro");
    ASSERT_TRUE(built.OnSaveDocument(path, SaveName::Keep));

    // Taking the count after the build and save makes the later checks measure the opening alone,
    // however often the steps before it asked.
    const int askedBefore = asked;
    CGrovDoc document;
    ASSERT_TRUE(document.OnOpenDocument(path));
    EXPECT_EQ(asked, askedBefore + 1) << "the person is asked as the document opens, before any of it runs";
    CChart& chart = document.GetChart(0);
    CDiagramObject* start = FindWithText(chart, "Order placed");
    CDiagramObject* enter = FindWithText(chart, "Enter order");
    ASSERT_TRUE(start && enter);
    ASSERT_TRUE(start->GetEventScript());
    // The expected text comes from the document still in memory, not from a literal, so the
    // sample's wording can change without touching this test.
    CDiagramObject* original = FindWithText(built.GetChart(0), "Order placed");
    EXPECT_EQ(start->GetEventScript()->GetItem().GetScriptText(),
              original->GetEventScript()->GetItem().GetScriptText());
    EXPECT_EQ(document.GetSimulationData().GetEventScripts()->GetItem().GetScriptText(),
              built.GetSimulationData().GetEventScripts()->GetItem().GetScriptText());

    // A false answer means that a handler refused the move; true lets it go on.
    EXPECT_FALSE(QueryObjectEvent(*start, ObjectEvent::OnMove)) << "the start keeps its place";
    EXPECT_TRUE(QueryObjectEvent(*enter, ObjectEvent::OnMove));
    EXPECT_EQ(asked, askedBefore + 1) << "and not again at its first gesture";
    // The loop has no break, so the last line in the iterator's order is the one tested.
    CDiagramObject* connector = nullptr;
    for (CDiagramObject& object : CObjectIterator{chart, IteratorKind::MasterAndLayers}) {
        if (object.IsKindOf(ObjectType::Line))
            connector = &object;
    }
    ASSERT_NE(connector, nullptr);
    EXPECT_FALSE(QueryObjectEvent(*connector, ObjectEvent::OnMove)) << "a connector does not move alone";
}

}  // namespace
}  // namespace ledgrove
