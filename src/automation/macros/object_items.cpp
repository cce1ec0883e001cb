// The code items of the objects that can have code: each lies in its chart's module, where its own procedures
// (`Name_Event`) hear its events while the item is connected.
#include "automation/macros/macro_host.h"

#include "automation/macros/macro_pass.h"

#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/embedded/container_item.h"
#include "core/model/embedded/ole_object.h"
#include "core/model/objects/diagram_object.h"
#include "core/model/selection/selection.h"
#include "platform/base/text/strings.h"
#include "ui/dialogs/macros/macro_editor_dialog.h"

namespace ledgrove {
namespace {

/// Shapes, connectors, lanes and the embedded controls take part in their chart's code.
bool CanHaveCode(const CDiagramObject& object) {
    switch (object.GetType()) {
    case ObjectType::Shape:
    case ObjectType::Line:
    case ObjectType::Department:
        return true;
    case ObjectType::OleObject: {
        // An embedded object may have no item yet, and one whose item is no control takes no part,
        // so both answer false here.
        const CGrovCntrItem* item = static_cast<const COleObject&>(object).GetItem();
        return item && item->IsControl();
    }
    default:
        return false;
    }
}

// The id is paired with its chart, so the same id in two charts makes two separate entries in
// `closedItems`.
std::pair<const CChart*, std::int32_t> ItemKey(const CDiagramObject& object) {
    return {object.GetChart(), object.GetId()};
}

}  // namespace

// The gate that the item methods below share. It answers null for an object in no chart, a kind
// without code, a document without a project of its own, a foreign project, or a chart that has no
// module. A result that is not null therefore also proves that `GetChart()` is not null, which the
// callers rely on when they go on to the chart's document.
CMacroHost::DocumentProjects* CMacroHost::FindChartItem(const CDiagramObject& object) {
    const CChart* chart = object.GetChart();
    if (!chart || !CanHaveCode(object))
        return nullptr;
    DocumentProjects* projects = Find(chart->GetDocument());
    if (!projects || !projects->project || projects->project->IsForeign() || !projects->chartModules.contains(chart))
        return nullptr;
    return projects;
}

bool CMacroHost::IsObjectItemConnected(const CDiagramObject& object) {
    const DocumentProjects* projects = FindChartItem(object);
    // Only closed items are recorded: an object that passes the gate is connected from the start,
    // without any entry.
    return projects && !projects->closedItems.contains(ItemKey(object));
}

void CMacroHost::ConnectObjectItem(CDiagramObject& object) {
    DocumentProjects* projects = FindChartItem(object);
    // `erase` gives 0 for an item that was not closed, so connecting twice does nothing. Only
    // controls are event sources in the list that the refresh builds, so other kinds need no more
    // than the removed entry.
    if (projects && projects->closedItems.erase(ItemKey(object)) && object.GetType() == ObjectType::OleObject)
        RefreshControlItems(object.GetChart()->GetDocument());
}

HRESULT CMacroHost::CloseObjectItem(CDiagramObject& object) {
    DocumentProjects* projects = FindChartItem(object);
    // A second close finds its key already in the set, so `insert` reports false and the answer is
    // S_FALSE, as for an object that has no item.
    if (!projects || !projects->closedItems.insert(ItemKey(object)).second)
        return S_FALSE;
    if (object.GetType() == ObjectType::OleObject)
        RefreshControlItems(object.GetChart()->GetDocument());
    return S_OK;
}

void CMacroHost::ActivateObjectItem(CDiagramObject& object) {
    // Only a project that runs connects the item of an object that is being selected.
    DocumentProjects* projects = FindChartItem(object);
    if (projects && MayRun(object.GetChart()->GetDocument(), *projects->project))
        ConnectObjectItem(object);
}

// Builds the whole list of sources anew at each call, so one closed or connected control needs no
// update of its own. When the project may not run, the list handed over is empty.
void CMacroHost::RefreshControlItems(CGrovDoc& document) {
    DocumentProjects* projects = Find(document);
    if (!projects || !projects->project || projects->project->IsForeign())
        return;
    // Holds a reference of its own, so the project outlives the calls below even if the document's
    // entry lets go of it.
    const Ref<CMacroProject> project = projects->project;
    std::vector<MacroEventSource> sources;
    if (MayRun(document, *project)) {
        for (const auto& [chart, module] : projects->chartModules) {
            const CSelection& all = chart->GetAllObjects();
            for (int index = 0; index < all.GetCount(); ++index) {
                const CDiagramObject& object = *all.GetAt(index);
                if (object.GetType() != ObjectType::OleObject || !IsObjectItemConnected(object))
                    continue;
                // The connected check above has passed through `CanHaveCode`, so the item is there
                // and is a control. One that gives no dispatch yet is left out.
                if (ComPtr<IDispatch> control = static_cast<const COleObject&>(object).GetItem()->GetDispatch())
                    sources.push_back({module, GetObjectCodeName(object), ComPtr<IUnknown>{control}});
            }
        }
    }
    // The callback captures the host, which must still exist whenever the project reports a
    // failure through it.
    project->SetEventSources(std::move(sources), [this](CMacroProject& failed) { Report(failed); });
}

void CMacroHost::EditControlCode(COleObject& control) {
    CChart* chart = control.GetChart();
    if (!chart || !GetDocumentProject(chart->GetDocument(), true))
        return;
    const std::string module = FindChartModule(*chart);
    if (module.empty())
        return;
    // The document's own project is the editor's first.
    ShowMacroEditor(chart->GetDocument(), MacroModuleRef{0, module}, GetObjectCodeName(control));
}

// Answers the object's code name, or an empty string when chart, name or module is lacking. Unlike
// `ActivateObjectItem`, it reconnects a closed item without asking whether the project may run.
std::string CMacroHost::EnsureObjectItem(CDiagramObject& object) {
    CChart* chart = object.GetChart();
    if (!chart || GetObjectCodeName(object).empty() || GetChartModule(*chart).empty())
        return {};
    ConnectObjectItem(object);
    return GetObjectCodeName(object);
}

CChart* CMacroHost::FindModuleChart(CGrovDoc& document, const MacroModuleRef& module) {
    DocumentProjects* projects = Find(document);
    // Only the document's own project has chart modules, so a reference whose index leads to
    // another listed project finds no chart.
    if (!projects || !projects->project || ListedProject(document, module.project) != projects->project.Get())
        return nullptr;
    for (const auto& [chart, name] : projects->chartModules) {
        if (EqualsNoCase(name, module.module))
            return const_cast<CChart*>(chart);
    }
    return nullptr;
}

std::vector<CDiagramObject*> CMacroHost::ListModuleObjects(CGrovDoc& document, const MacroModuleRef& module) {
    std::vector<CDiagramObject*> objects;
    CChart* chart = FindModuleChart(document, module);
    if (!chart)
        return objects;
    const CSelection& all = chart->GetAllObjects();
    for (int index = 0; index < all.GetCount(); ++index) {
        CDiagramObject* object = all.GetAt(index);
        // The connected check also drops the kinds without code. Of a named shape, a closed
        // connector and a lane with no code name, only the shape is listed.
        if (IsObjectItemConnected(*object) && !GetObjectCodeName(*object).empty())
            objects.push_back(object);
    }
    return objects;
}

// Case is ignored, so "shape1" finds "Shape1"; where two objects share a name, the first in the
// chart's order is taken.
CDiagramObject* CMacroHost::FindModuleObject(CGrovDoc& document, const MacroModuleRef& module, std::string_view name) {
    for (CDiagramObject* object : ListModuleObjects(document, module)) {
        if (EqualsNoCase(GetObjectCodeName(*object), name))
            return object;
    }
    return nullptr;
}

void CMacroHost::SelectEventObject(CGrovDoc& document, const MacroModuleRef& module, std::string_view name) {
    // What a click on the object does: it alone is selected, and its events are those of a person's selection.
    if (CDiagramObject* object = FindModuleObject(document, module, name))
        object->GetChart()->GetSelection().ClickSelect(*object, false);
}

}  // namespace ledgrove
