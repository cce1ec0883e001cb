// What must hold of an open document between two of a person's actions.
#include "document_checks.h"

#include <algorithm>

#include "core/diagramtypes/lanes/department.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/document/grov_doc.h"
#include "core/lines/connections/attach_point.h"
#include "core/lines/line.h"
#include "core/model/chart/chart.h"
#include "core/model/layers/layer.h"
#include "core/model/selection/selection.h"
#include "core/text/model/rich_text.h"

namespace ledgrove {
namespace {

// Names an object by its id and by the number of its type, so that a fault can be traced without a
// debugger.
std::string Describe(const CDiagramObject& object) {
    return Concat("object ", object.GetId(), " (type ", static_cast<int>(object.GetType()), ")");
}

/// Each object of the layer belongs to the chart, knows its layer, is found by its id, and the layer's index finds
/// it where it is drawn.
void CheckLayer(const CChart& chart, const CLayer& layer, std::vector<std::string>& faults) {
    // Counted by walking the layer, to be compared at the end with the number that the layer
    // reports.
    int counted = 0;
    for (const CDiagramObject& object : layer) {
        ++counted;
        // Compares addresses: an equal chart elsewhere does not do.
        if (object.GetChart() != &chart)
            faults.push_back(Describe(object) + " is listed in a layer of a chart that it does not name");
        if (object.GetLayerIndex() != layer.GetLayerIndex())
            faults.push_back(Concat(Describe(object), " names layer ", object.GetLayerIndex(),
                                    " but is listed in layer ", layer.GetLayerIndex()));
        // Also catches two objects with one id: the lookup gives a single object, so the other one
        // is reported.
        if (chart.FindObjectById(object.GetId()) != &object)
            faults.push_back(Describe(object) + " is not found by its id");
        // The search may return neighbours too, so the object only has to be among the results.
        // One that moved without its index entry being updated is missed at its new place.
        const std::vector<CDiagramObject*> found = layer.FindObjects(object.GetDrawBounds());
        if (std::ranges::find(found, &object) == found.end())
            faults.push_back(Describe(object) + " is missing from its layer's index where it is drawn");
    }
    if (counted != layer.GetCount())
        faults.push_back(
            Concat("layer ", layer.GetLayerIndex(), " counts ", layer.GetCount(), " objects and lists ", counted));
}

// Goes from the selection to the objects only: an object marked selected that the selection does
// not hold is not reported.
void CheckSelection(const CChart& chart, std::vector<std::string>& faults) {
    const CObjectSet& selected = chart.GetSelection().GetObjects();
    for (int index = 0; index < selected.GetCount(); ++index) {
        const CDiagramObject& object = *selected.GetAt(index);
        // An object that is off the chart gets this fault alone; its mark is looked at only when
        // it is on the chart.
        if (object.GetChart() != &chart || chart.FindObjectById(object.GetId()) != &object)
            faults.push_back(Describe(object) + " is selected but not on the chart");
        else if (!object.IsSelected())
            faults.push_back(Describe(object) + " is in the selection but not marked selected");
    }
}

// An end without a connected object is no fault. The lookup covers the whole chart, so a line may
// end on an object of another layer.
void CheckConnectors(const CChart& chart, const CLayer& layer, std::vector<std::string>& faults) {
    for (const CDiagramObject& object : layer) {
        const CLine* const line = object.AsLine();
        if (!line)
            continue;
        for (const LineEnd end : {LineEnd::Source, LineEnd::Destination}) {
            const CDiagramObject* const connected = line->GetConnectedObject(end);
            // Both tests are needed: an object taken off the chart may still name it, and then
            // only the lookup by id fails.
            if (connected && (connected->GetChart() != &chart || chart.FindObjectById(connected->GetId()) != connected))
                faults.push_back(
                    Concat(Describe(object), " has an end on ", Describe(*connected), ", which is not on the chart"));
        }
    }
}

/// Outside an edit a lane's header shows its name: a header that shows another text loses it at the next paint, with
/// no step.
void CheckLaneHeaders(const CChart& chart, std::vector<std::string>& faults) {
    for (const CDepartment* lane : chart.GetDepartments().GetLanes()) {
        const CRichText* const header = lane->GetTextArea(0);
        // A lane without a header text stands in with its own name, so it passes.
        const std::string shown = header ? header->GetText(PlainTextOption::KeepTabs) : lane->GetName();
        if (shown != lane->GetName())
            faults.push_back(Concat("the header of lane \"", lane->GetName(), "\" shows \"", shown, "\""));
    }
}

}  // namespace

std::vector<std::string> CheckChart(const CChart& chart, bool idle) {
    std::vector<std::string> faults;
    // Skipped while an edit or drag is under way, when an open transaction is to be expected.
    if (idle && chart.GetOpenTransaction())
        faults.emplace_back("a transaction is left open");
    // The master layer is added separately, ahead of the indexed ones, so its objects pass through
    // the same checks.
    std::vector<const CLayer*> layers{&chart.GetMasterLayer()};
    for (int index = 0; index < chart.GetLayerCount(); ++index)
        layers.push_back(chart.GetLayer(index));
    for (const CLayer* layer : layers) {
        CheckLayer(chart, *layer, faults);
        CheckConnectors(chart, *layer, faults);
    }
    // The selection belongs to the chart and not to a layer, so it is checked once, after the
    // loop.
    CheckSelection(chart, faults);
    if (idle)
        CheckLaneHeaders(chart, faults);
    // The page name is put in front here, in one place, so the helpers need not add it: "layer 0
    // counts 3 objects and lists 2" becomes "page "A": layer 0 counts 3 objects and lists 2".
    for (std::string& fault : faults)
        fault = Concat("page \"", chart.GetName(), "\": ", fault);
    return faults;
}

// Faults come in page order, and an empty result means that no page has one.
std::vector<std::string> CheckDocument(const CGrovDoc& document, bool idle) {
    std::vector<std::string> faults;
    for (int index = 0; index < document.GetChartCount(); ++index)
        std::ranges::move(CheckChart(document.GetChart(index), idle), std::back_inserter(faults));
    return faults;
}

}  // namespace ledgrove
