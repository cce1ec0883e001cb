// A chart's life, its identity, and the way to what it and its document own.
#include "core/model/chart/chart.h"

#include "core/data/links/link_array.h"
#include "core/diagramtypes/diagram_class.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/diagramtypes/shapeclasses/shape_class_list.h"
#include "core/diagramtypes/shapeclasses/shape_source.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart_data.h"
#include "core/model/embedded/snap_sheet_names.h"
#include "core/model/events/macro_events.h"
#include "core/model/selection/selection_format.h"
#include "core/model/undo/transactions.h"
#include "core/ports/document_port.h"
#include "core/ports/macro_port.h"

#include <algorithm>
#include <utility>

namespace ledgrove {

// Sets up and tears down a chart, and answers for it by forwarding to three owners: the chart's
// own data block, its diagram class, and the document, which is reached only through that class.
// Changes of name, protection and type are stored first and then announced through events and
// ports, so listeners find the new state. The parts built here receive a chart whose constructor
// is still running; GetDocument already works for them, because the diagram class is set before
// anything else.
CChartData::CChartData(CChart& chart)
    : pageLayout{chart},
      selection{chart},
      allObjects{chart},
      masterLayer{chart},
      offPageConnectors{chart},
      connections{chart},
      propertyLists{&chart.GetDocument(), &chart, nullptr} {}

CChart* GetActiveChart() {
    return Port<ViewPort>::Get().GetActiveChart();
}

CChart::CChart(CDiagramClass& diagramClass)
    : m_diagramClass{&diagramClass}, m_departments{std::make_unique<CDepartments>(this)} {
    // Until this assignment is done m_data is null, so neither the departments nor the parts of
    // CChartData may call a getter that goes through it while they are constructed.
    m_data = std::make_unique<CChartData>(*this);
    AddDefaultLayer();
}

// The objects go while the layers, the data block and the departments still exist. The members
// follow in reverse order of declaration, so the diagram class, and with it the way to the
// document, is let go last.
CChart::~CChart() {
    Port<ViewPort>::Get().ForgetChart(*this);
    RemoveAllObjects();
    m_layers.clear();
    m_wrappers.UnlinkAll();
}

void CChart::SetName(std::string_view name) {
    if (name == m_name) {
        return;
    }
    // Must run before the exchange below, while the chart still carries its old name.
    if (!m_name.empty()) {
        ResolvePageLinks(GetDocument());
    }
    // Renaming "A" to "B" leaves "A" in `previous` for the event; a first naming leaves it empty,
    // and nothing is announced.
    const std::string previous = std::exchange(m_name, std::string{name});
    if (!previous.empty()) {
        FireDiagramOnRename(*this, previous);
        Port<MacroPort>::Get().RenameChartItem(*this);
    }
}

bool CChart::IsProtected() const {
    return m_protected || GetDocument().IsProtected();
}

void CChart::SetProtected(bool isProtected) {
    // Compares the chart's own mark only: views are told of a change even where the document's
    // protection keeps IsProtected true.
    if (std::exchange(m_protected, isProtected) != isProtected) {
        Port<ViewPort>::Get().OnProtectionChanged(*this);
    }
}

// Replaces the reference and nothing else; shapes stay bound as they were until BindChartShapes
// runs, as in ChangeDiagramType.
void CChart::SetDiagramClass(CDiagramClass& diagramClass) {
    m_diagramClass = Ref<CDiagramClass>{&diagramClass};
}

void CChart::ChangeDiagramType(const GUID& typeId) {
    // A copy, because the class it comes from is replaced before the ports are given the previous
    // type.
    const GUID previousType = m_diagramClass->GetTypeGuid();
    if (previousType == typeId) {
        return;
    }
    SetDiagramClass(GetDocument().GetDiagramClassList().AddCopyWithType(*m_diagramClass, typeId));
    // GetShapeClassList answers from the new class only after the switch above, so this order
    // matters.
    GetShapeClassList().BindChartShapes(*this);
    FireMacroEvent(*this, DiagramMacroEvent::OnTypeChange);
    SetModifiedFlag();
    Port<MacroPort>::Get().OnDiagramTypeChanged(*this, previousType);
    Port<DocumentPort>::Get().OnDiagramTypeChanged(*this, previousType);
}

CShapeClassList& CChart::GetShapeClassList() const {
    return m_diagramClass->GetShapeClassList();
}

ShapeSource* CChart::GetCurrentShapeClass() const {
    return GetShapeClassList().GetCurrentShape();
}

void CChart::SetCurrentShapeClass(std::unique_ptr<ShapeSource> source) {
    GetShapeClassList().SetCurrentShape(std::move(source));
}

CChartSelection& CChart::GetSelection() const {
    return m_data->selection;
}

CSelection& CChart::GetAllObjects() const {
    return m_data->allObjects;
}

CObjectList& CChart::GetGroupList() const {
    return m_data->groups;
}

CGuidelines& CChart::GetGuidelines() const {
    return m_data->guidelines;
}

CConnectionList& CChart::GetConnections() const {
    return m_data->connections;
}

COffPageConnectors& CChart::GetOffPageConnectors() const {
    return m_data->offPageConnectors;
}

CPropertyLists& CChart::GetPropertyLists() const {
    return m_data->propertyLists;
}

CEventHandlerTable& CChart::GetEventHandlers() const {
    return m_data->eventHandlers;
}

CPageLayout& CChart::GetPageLayout() const {
    return m_data->pageLayout;
}

CGrovDoc& CChart::GetDocument() const {
    return m_diagramClass->GetDocument();
}

CUndoManager& CChart::GetUndoManager() const {
    return GetDocument().GetUndoManager();
}

CUndoTransaction* CChart::GetOpenTransaction() const {
    return GetDocument().GetOpenTransaction();
}

CStyleList& CChart::GetTextStyles() const {
    return GetDocument().GetTextStyles();
}

CStyleList& CChart::GetShapeStyles() const {
    return GetDocument().GetShapeStyles();
}

CStyleList& CChart::GetLineStyles() const {
    return GetDocument().GetLineStyles();
}

CFontTable& CChart::GetFontTable() const {
    return GetDocument().GetFontTable();
}

FieldTemplateTable& CChart::GetFieldTemplates() const {
    return GetDocument().GetFieldTemplates();
}

CRunplanData& CChart::GetSimulationData() const {
    return GetDocument().GetSimulationData();
}

CFontStyle& CChart::GetDefaultFontStyle(DefaultFont which) const {
    return GetDocument().GetDefaultFontStyle(which);
}

CAttributeSet& CChart::GetDefaultAttributes(DefaultAttributes which) const {
    return GetDocument().GetDefaultAttributes(which);
}

std::int32_t CChart::GetGrid() const {
    return GetDocument().GetOptions().alignToRulers;
}

void CChart::SetModifiedFlag(bool modified) {
    GetDocument().SetModifiedFlag(modified);
}

CSnapSheetData CChart::GetSnapSheetData() {
    return CSnapSheetData{*this};
}

CShapeLabelList& CChart::GetNumberTextItems() {
    if (!m_data->numberTextItems) {
        m_data->numberTextItems = std::make_unique<CShapeLabelList>();
    }
    return *m_data->numberTextItems;
}

const CAttributeSet& CChart::GetCurrentAttributes() const {
    const CSelection& selection = GetSelection();
    return selection.IsEmpty() ? GetDefaultAttributes(DefaultAttributes::Shape) : selection.GetFormat().allAttributes;
}

CPageLayout& CChart::GetPrintLayout(const CLSID& viewClass) {
    auto& layouts = m_data->printLayouts;
    // Layouts are held by pointer, so references handed out earlier stay valid when the list
    // grows.
    const auto found = std::ranges::find(layouts, viewClass, &CPageLayout::GetViewClass);
    return found != layouts.end() ? **found : *layouts.emplace_back(std::make_unique<CPageLayout>(*this, viewClass));
}

Size CChart::GetPageSize() const {
    const Rect area = GetPageLayout().GetDrawingArea();
    // Measured from the origin, not from the area's own corner: an area from 20 to 820 gives a
    // width of 820.
    return {area.right, area.bottom};
}

Size CChart::GetPrintableSize() const {
    return GetPageLayout().GetPrintableSize();
}

Margins CChart::GetPageMargins() const {
    // The headers count here or in GetDrawingMargins, never in both. With pageHeaders off they
    // belong to the drawing; with it on, to each page, unless overlapPages is set, and then both
    // functions return empty margins.
    const bool repeated = m_departments->GetLayout().pageHeaders && !GetPageLayout().GetSetup().overlapPages;
    return repeated ? m_departments->GetHeaderMargins() : Margins{};
}

Margins CChart::GetDrawingMargins() const {
    return m_departments->GetLayout().pageHeaders ? Margins{} : m_departments->GetHeaderMargins();
}

void CChart::PushPaintHandler(IUnknown* handler) {
    // A null handler adds no entry, so it must not be paired with a PopPaintHandler, which would
    // take off the one below.
    if (handler) {
        m_data->paintHandlers.emplace_back(handler);
    }
}

void CChart::PopPaintHandler() {
    if (!m_data->paintHandlers.empty()) {
        m_data->paintHandlers.pop_back();
    }
}

IUnknown* CChart::GetPaintHandler() const {
    return m_data->paintHandlers.empty() ? nullptr : m_data->paintHandlers.back().Get();
}

void CChart::QueueDeferredAction(std::function<void()> action) {
    m_data->deferredActions.push_back(std::move(action));
}

void CChart::RunDeferredActions() {
    CChartTransaction edit{*this, kNoUndoLabel};
    // If the transaction is refused, the actions stay queued for the next call.
    if (!edit.Begin()) {
        return;
    }
    // An action may queue further ones.
    while (!m_data->deferredActions.empty()) {
        // The batch is moved out first, so an action can append to the queue without disturbing
        // this loop. If A and B are queued and A queues C, the first round runs A and B, the
        // second C, all in the same transaction.
        for (const auto& action : std::exchange(m_data->deferredActions, {})) {
            action();
        }
    }
    edit.End();
}

}  // namespace ledgrove
