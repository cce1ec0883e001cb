// The diagram object: its name, nodes, protection, clipboard commands and events.
#include "automation/objectmodel/om_diagram.h"

#include "automation/macros/macro_host.h"
#include "automation/objectmodel/event_info.h"
#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_command_bar.h"
#include "automation/objectmodel/om_command_bars.h"
#include "automation/objectmodel/om_department.h"
#include "automation/objectmodel/om_diagram_class.h"
#include "automation/objectmodel/om_diagrams.h"
#include "automation/objectmodel/om_document.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_font.h"
#include "automation/objectmodel/om_guideline.h"
#include "automation/objectmodel/om_indicator.h"
#include "automation/objectmodel/om_layer.h"
#include "automation/objectmodel/om_off_page.h"
#include "automation/objectmodel/om_page.h"
#include "automation/objectmodel/om_page_setup.h"
#include "automation/objectmodel/om_property_list.h"
#include "automation/objectmodel/om_selection.h"
#include "automation/objectmodel/om_snap_sheet.h"
#include "automation/objectmodel/om_vba_project.h"
#include "automation/objectmodel/om_view.h"
#include "core/app/grov_app.h"
#include "core/diagramtypes/diagram_class.h"
#include "core/diagramtypes/diagram_type.h"
#include "core/document/grov_doc.h"
#include "core/editing/commands/command_ids.h"
#include "core/editing/transfer/components/chart_management.h"
#include "core/editing/transfer/components/component_transfer.h"
#include "core/editing/transfer/formats/clip_formats.h"
#include "core/editing/transfer/paste.h"
#include "core/model/chart/chart.h"
#include "core/model/events/macro_events.h"
#include "core/model/page/page_layout.h"
#include "core/model/properties/property_lists.h"
#include "core/model/selection/selection.h"
#include "core/text/search/find_replace.h"
#include "filters/print/print_job.h"
#include "platform/framework/frame.h"
#include "ui/search/find_scope.h"
#include "ui/spelling/spell_dialog.h"
#include "ui/view/grov_view.h"
#include "ui/view/print_chart.h"

namespace ledgrove {

// Like the other getters here that hand out a wrapper, this asks its GetOm function for the fixed
// model version, and ThrowIfFailed turns a failing HRESULT into an exception, so no caller sees a
// half-filled pointer.
ComPtr<IOmObjects> COmDiagram::GetObjects() const {
    ComPtr<IOmObjects> objects;
    ThrowIfFailed(GetOmObjects(&Native(), kOmModelVersion, objects.Put()));
    return objects;
}

ComPtr<IOmDepartments> COmDiagram::GetDepartments() const {
    ComPtr<IOmDepartments> departments;
    ThrowIfFailed(GetOmDepartments(&Native(), kOmModelVersion, departments.Put()));
    return departments;
}

ComPtr<IOmDocument> COmDiagram::GetParent() const {
    ComPtr<IOmDocument> document;
    ThrowIfFailed(GetOmDocument(&Native().GetDocument(), kOmModelVersion, document.Put()));
    return document;
}

ComPtr<IOmLayer> COmDiagram::GetActiveLayer() const {
    CChart& chart = Native();
    ComPtr<IOmLayer> layer;
    // The chart keeps its current layer as an index, which is resolved at the time of the call. A
    // script that holds the wrapper keeps that layer, even when another one becomes current later.
    ThrowIfFailed(GetOmLayer(chart.GetLayer(chart.GetCurrentLayerIndex()), kOmModelVersion, layer.Put()));
    return layer;
}

ComPtr<IOmLayers> COmDiagram::GetLayers() const {
    ComPtr<IOmLayers> layers;
    ThrowIfFailed(GetOmLayers(&Native(), kOmModelVersion, layers.Put()));
    return layers;
}

std::string COmDiagram::GetCodeName() const {
    // The name belongs to the chart's module in the macro project and not to the chart, so without
    // a macro host it reads as empty, and SetCodeName quietly does nothing.
    CMacroHost* host = CMacroHost::Get();
    return host ? host->FindChartModule(Native()) : std::string{};
}

void COmDiagram::SetCodeName(const std::string& name) {
    if (CMacroHost* host = CMacroHost::Get())
        host->SetChartCodeName(Native(), name);
}

ComPtr<IOmVbaProject> COmDiagram::GetVBAProject() const {
    // The project is the document's, while the wrapper goes into this chart's cache. Without a
    // macro host the project is null and is passed on as such.
    CMacroHost* host = CMacroHost::Get();
    CMacroProject* project = host ? host->GetDocumentProject(Native().GetDocument(), true) : nullptr;
    ComPtr<IOmVbaProject> made;
    ThrowIfFailed(GetOmVbaProject(GetProjectScopes(project), &Native(), &Native().GetWrapperCache(), made.Put()));
    return made;
}

ComPtr<IOmCommandBars> COmDiagram::GetCommandBars() const {
    CChart& chart = Native();
    ComPtr<IOmCommandBars> bars;
    ThrowIfFailed(
        GetOmCommandBars({&chart, &chart.GetWrapperCache(), &chart.GetCommandGroup()}, kOmModelVersion, bars.Put()));
    return bars;
}

ComPtr<IOmViews> COmDiagram::GetViews() const {
    CChart& chart = Native();
    ComPtr<IOmViews> views;
    ThrowIfFailed(GetOmViews(&chart.GetDocument(), &chart, kOmModelVersion, views.Put()));
    return views;
}

ComPtr<IOmGuidelines> COmDiagram::GetGuidelines() const {
    ComPtr<IOmGuidelines> guidelines;
    ThrowIfFailed(GetOmGuidelines(&Native(), kOmModelVersion, guidelines.Put()));
    return guidelines;
}

ComPtr<IOmPages> COmDiagram::GetPages() const {
    ComPtr<IOmPages> pages;
    ThrowIfFailed(GetOmPages(&Native(), kOmModelVersion, pages.Put()));
    return pages;
}

ComPtr<IOmTextFont> COmDiagram::GetNumberFont() const {
    ComPtr<IOmTextFont> font;
    ThrowIfFailed(GetOmIndicatorFont(&Native(), kOmModelVersion, font.Put()));
    return font;
}

ComPtr<IOmLinkIndicator> COmDiagram::GetNumberFormat() const {
    ComPtr<IOmLinkIndicator> indicator;
    ThrowIfFailed(GetOmLinkIndicator(&Native(), kOmModelVersion, indicator.Put()));
    return indicator;
}

ComPtr<IOmNoteIndicator> COmDiagram::GetNumberOptions() const {
    ComPtr<IOmNoteIndicator> indicator;
    ThrowIfFailed(GetOmNoteIndicator(&Native(), kOmModelVersion, indicator.Put()));
    return indicator;
}

void COmDiagram::DoSpelling() {
    // Needs an engine that is there and ready; otherwise the script gets an error and no check
    // starts. The check covers the whole document, not this diagram alone.
    CSpellDialog* engine = GetSpellEngine();
    if (!engine || !engine->IsReady())
        ThrowOmError(IDE_OM_NO_SPELLING_ENGINE);
    engine->CheckDocument(Native().GetDocument());
}

// Wraps the chart's own selection, so what a script does to it is done to the selection of the
// diagram. NewSelection is the way to gather objects without that.
ComPtr<IOmSelection> COmDiagram::GetSelection() const {
    ComPtr<IOmSelection> selection;
    ThrowIfFailed(GetOmSelection(&Native().GetSelection(), kOmModelVersion, selection.Put()));
    return selection;
}

ComPtr<IOmSelection> COmDiagram::NewSelection() const {
    ComPtr<IOmSelection> selection;
    // A separate selection over the same chart. The unique pointer hands its ownership over to the
    // wrapper, as nothing in the chart holds it.
    ThrowIfFailed(MakeOmSelection(std::make_unique<CSelection>(Native()), kOmModelVersion, selection.Put()));
    return selection;
}

ComPtr<IOmPropertyLists> COmDiagram::GetPropertyLists() const {
    CChart& chart = Native();
    CPropertyLists& lists = chart.GetPropertyLists();
    // Bound again on every call, before the wrapper is made, so the lists know their document and
    // chart by the time a script can reach them.
    lists.Bind(&chart.GetDocument(), &chart, nullptr);
    ComPtr<IOmPropertyLists> wrapper;
    ThrowIfFailed(GetOmPropertyLists(&lists, kOmModelVersion, wrapper.Put()));
    return wrapper;
}

ComPtr<IOmApplication> COmDiagram::GetApplication() const {
    return GetOmApplicationInterface();
}

std::string COmDiagram::GetName() const {
    return Native().GetName();
}

void COmDiagram::SetName(const std::string& name) {
    CChart& chart = Native();
    // Tested ahead of the rename so that a name in use gets an error of its own; whatever else
    // makes RenameChart refuse comes out as a plain E_FAIL.
    if (ChartNameExists(chart.GetDocument(), name))
        ThrowOmError(IDE_OM_NAME_IN_USE);
    if (!RenameChart(chart, name))
        ThrowOmError(E_FAIL);
}

std::string COmDiagram::GetFullName() const {
    const CGrovDoc& document = Native().GetDocument();
    // The full name is that of the document, so all its diagrams share it. A document with no path
    // yet gives its title.
    return document.GetPathName().empty() ? document.GetTitle() : document.GetPathName();
}

ComPtr<IOmPageSetup> COmDiagram::GetPageSetup() const {
    ComPtr<IOmPageSetup> setup;
    ThrowIfFailed(GetOmPageSetup(&Native().GetPageLayout(), kOmModelVersion, setup.Put()));
    return setup;
}

ComPtr<IOmOffPageConnectors> COmDiagram::GetOffPageConnectors() const {
    ComPtr<IOmOffPageConnectors> connectors;
    ThrowIfFailed(GetOmOffPageConnectors(&Native(), kOmModelVersion, connectors.Put()));
    return connectors;
}

ComPtr<IOmSnapSheets> COmDiagram::GetSnapSheets() const {
    ComPtr<IOmSnapSheets> sheets;
    ThrowIfFailed(GetOmSnapSheets(&Native(), kOmModelVersion, sheets.Put()));
    return sheets;
}

ComPtr<IOmDiagramClass> COmDiagram::GetDiagramClass() const {
    ComPtr<IOmDiagramClass> diagramClass;
    ThrowIfFailed(GetOwnOmDiagramClass(Native().GetDiagramClass(), diagramClass.Put()));
    return diagramClass;
}

bool COmDiagram::ChangeDiagramClass(IOmDiagramClass* diagramClass) {
    // The argument is resolved first, so one that stands for no registered type fails with
    // IDE_OM_BAD_ARGUMENT before the chart is touched.
    const GUID type = RegisteredTypeOf(diagramClass, IDE_OM_BAD_ARGUMENT).guid;
    CChart& chart = Native();
    // A change to the type that the diagram already has does nothing and answers false, as no
    // change took place.
    if (chart.GetDiagramClass().GetTypeGuid() == type)
        return false;
    chart.ChangeDiagramType(type);
    // The type is read back, so true means that the chart really has the new type now, and not
    // merely that the change was asked for.
    return chart.GetDiagramClass().GetTypeGuid() == type;
}

std::int32_t COmDiagram::GetNodeStyle() const {
    return static_cast<std::int32_t>(Native().GetSettings().nodeStyle);
}

void COmDiagram::SetNodeStyle(std::int32_t style) {
    // Checked before the cast, so a number outside 0 to 3 cannot become a NodeStyle, and the old
    // style stays.
    if (style < 0 || style > 3)
        ThrowOmError(IDE_OM_BAD_NODE_STYLE);
    CChart& chart = Native();
    chart.GetSettings().nodeStyle = static_cast<NodeStyle>(style);
    chart.InvalidateRectNow();
    chart.UpdateLayout();
}

std::int32_t COmDiagram::GetNodeColor() const {
    return static_cast<std::int32_t>(Native().GetSettings().nodeColor);
}

void COmDiagram::SetNodeColor(std::int32_t color) {
    CChart& chart = Native();
    // The number is taken as a COLORREF without a range check. Red is in the lowest byte, so 255
    // is pure red and 65280 pure green; GetNodeColor gives the same number back.
    chart.GetSettings().nodeColor = static_cast<COLORREF>(color);
    chart.InvalidateRectNow();
    chart.UpdateLayout();
}

void COmDiagram::DoRepaint() {
    Native().InvalidateRectNow();
}

void COmDiagram::DoCopyAsComponent() {
    // The copy takes a run of items, so the single one is viewed as a span of one. It must outlive
    // the call, which a local does.
    const CComponentItem item{Native()};
    if (!CopyComponentsToClipboard(std::span{&item, 1}))
        ThrowOmError(E_FAIL);
}

void COmDiagram::DoActivate() {
    CChart& chart = Native();
    // Looks for a view that already shows this chart and brings its frame forward. Views of other
    // kinds fail the cast and are passed over.
    for (CView* view : chart.GetDocument().GetViews()) {
        auto* diagramView = dynamic_cast<CGrovView*>(view);
        if (diagramView && diagramView->GetChart() == &chart) {
            if (CFrameWnd* frame = diagramView->GetParentFrame())
                frame->ActivateFrame();
            // Returns even when the view has no frame, so a second window is not opened for a
            // chart that is already shown.
            return;
        }
    }
    // Reached when no view of the document shows the chart.
    OpenChartWindow(chart);
}

void COmDiagram::DoPrintOut(std::int32_t from, std::int32_t to, std::int32_t copies) {
    CChart& chart = Native();
    // A -1 stands for the first or the last page. With 5 pages, -1 and -1 print 1 to 5, and 3 and
    // -1 print 3 to 5, while 4 and 2 fail with IDE_OM_BAD_LAST_PAGE. The first page is checked
    // before the last one, which is measured against it. A chart without pages fails on its first
    // page, as 1 is already past the count.
    const int count = chart.GetPageLayout().GetPageCount();
    const int first = from == -1 ? 1 : from;
    const int last = to == -1 ? count : to;
    if (first < 1 || first > count)
        ThrowOmError(IDE_OM_BAD_FIRST_PAGE);
    if (last < first || last > count)
        ThrowOmError(IDE_OM_BAD_LAST_PAGE);
    if (copies < 1)
        ThrowOmError(IDE_OM_NO_COPIES);
    // A cancelled job (the file not named, or Cancel in the abort window) is no failure.
    if (PrintChartDirectly(chart, PageRange{first, last}, copies) == PrintResult::Failed)
        ThrowOmError(E_FAIL);
}

std::int32_t COmDiagram::ReplaceText(const std::string& find, const std::string& replacement, std::int32_t scope,
                                     bool matchCase, bool wholeWord) {
    // The 3 in the error names the scope as the third argument. A bad scope stops the call before
    // anything is remembered or replaced.
    if (scope < 0 || scope > 3)
        ThrowOmError(IDE_OM_BAD_ARGUMENT, {3});
    // The scope names where the Find dialog looks next; the replacement itself is in every text.
    RememberFindScopeEntry(scope);
    FindRequest request{find, replacement};
    // The two switches become one set of bits; with both false the set is empty, and the search
    // minds neither case nor word limits.
    request.options = FindOptions::FromBits((matchCase ? static_cast<std::uint32_t>(FindOption::MatchCase) : 0U) |
                                            (wholeWord ? static_cast<std::uint32_t>(FindOption::WholeWord) : 0U));
    return ReplaceAllText(Native().GetDocument(), request);
}

ComPtr<IDispatch> COmDiagram::QueryObject(const std::string& name) {
    // Handlers run script code that may let go of the last outside reference to this wrapper. The
    // extra reference keeps the object alive until the method returns; UserEvent and SendEvent
    // hold one for the same reason.
    const ComPtr<IOmDiagram> keepAlive{this};
    // The wrapper's sinks, then the macro projects; while events are switched off nobody is asked.
    ComPtr<IDispatch> object;
    FireDiagramOnQueryObject(Native(), name, object.Put());
    if (!object)
        ThrowOmError(IDE_OM_NO_OBJECT_FROM_HANDLER);
    return object;
}

std::int32_t COmDiagram::GetProtected() const {
    return Native().HasOwnProtection() ? 1 : 0;
}

void COmDiagram::SetProtected(std::int32_t isProtected) {
    // Takes the numbers 0 and 1 alone. A Basic True turns into -1 as a long number, so it is
    // refused with IDE_OM_BAD_VALUE and the protection stays as it was.
    if (isProtected != 0 && isProtected != 1)
        ThrowOmError(IDE_OM_BAD_VALUE);
    Native().SetProtected(isProtected == 1);
}

// The common end of Paste, PasteLink and PasteSpecial, which differ in the format and the link
// flag that they pass. A format of 0 names no clipboard format, so none is asked for in
// particular.
bool COmDiagram::PasteAt(std::int32_t x, std::int32_t y, CLIPFORMAT format, bool link) {
    // The paste tells no person that nothing could be pasted: the script hears it from the result.
    const auto quiet = GetGrovApp().BeginAutomationCall();
    PasteOptions options;
    options.format = format;
    options.point = Point{x, y};
    options.link = link;
    return PasteData(Native(), nullptr, options);
}

bool COmDiagram::Paste(std::int32_t x, std::int32_t y) {
    return PasteAt(x, y, 0, false);
}

bool COmDiagram::PasteLink(std::int32_t x, std::int32_t y) {
    return PasteAt(x, y, 0, true);
}

bool COmDiagram::PasteSpecial(std::int32_t x, std::int32_t y, std::int32_t format, std::int32_t) {
    // The numbers are the script's own codes and not clipboard formats. A code without a case,
    // such as 3 or -1, pastes just as Paste does instead of failing, and 8 does the same as
    // PasteLink. The last parameter has no name because it plays no part.
    switch (format) {
    case 0:
        return PasteAt(x, y, GetNativeClipboardFormat(), false);
    case 5:
        return PasteAt(x, y, CF_METAFILEPICT, false);
    case 6:
        return PasteAt(x, y, CF_DIB, false);
    case 7:
        return PasteAt(x, y, CF_BITMAP, false);
    case 8:
        return PasteAt(x, y, 0, true);
    default:
        return PasteAt(x, y, 0, false);
    }
}

void COmDiagram::RunCommand(CommandId command) {
    // Copy and Cut go to the chart as command messages and not as direct calls. No result is
    // looked at, so a command that the chart does not carry out raises no error in the script.
    Native().OnCmdMsg(CommandMessage::Execute(command));
}

void COmDiagram::DoCopy() {
    RunCommand(cmd::kCopy);
}

void COmDiagram::DoCut() {
    RunCommand(cmd::kCut);
}

void COmDiagram::UserEvent(const std::string& name, const VARIANT& data) {
    const ComPtr<IOmDiagram> keepAlive{this};
    // The name travels as a text variant because that is the form SendEvent looks for: it hands a
    // VT_BSTR on to the sinks and replaces anything else with null.
    FireDiagramOnUserEvent(Native(), Variant::FromText(name), data);
}

ComPtr<IOmDiagram> COmDiagram::GetDiagram() {
    return ComPtr<IOmDiagram>{this};
}

std::optional<NativeObject> COmDiagram::DescribeNative() const {
    CChart& chart = Native();
    return NativeObject{.document = &chart.GetDocument(), .chart = &chart};
}

void COmDiagram::SendEvent(DiagramMacroEvent event, WrapperEvent& told) {
    const ComPtr<IOmDiagram> keepAlive{this};
    // Has to exist before a handler runs, as the end of the method asks it whether this event was
    // cancelled.
    const ScopedOmEvent firing;
    // Shared by all the cases. An event whose handler gets no cancel argument leaves it false, and
    // can then be stopped through the firing scope alone.
    VARIANT_BOOL cancel = VARIANT_FALSE;
    const double x = told.point.x;
    const double y = told.point.y;
    switch (event) {
    case DiagramMacroEvent::OnPrintFinished:
        OnPrintFinished();
        break;
    case DiagramMacroEvent::OnClick:
        OnClick(x, y, &cancel);
        break;
    case DiagramMacroEvent::OnQueryClose:
        OnQueryClose(&cancel);
        break;
    case DiagramMacroEvent::OnDoubleClick:
        OnDoubleClick(x, y, &cancel);
        break;
    case DiagramMacroEvent::OnPrint:
        OnPrint();
        break;
    // The names differ here: sinks hear of this event as a press of the right button.
    case DiagramMacroEvent::OnMouseDown:
        OnRightMouseDown(x, y, &cancel);
        break;
    case DiagramMacroEvent::OnClose:
        OnClose();
        break;
    case DiagramMacroEvent::OnDelete:
        OnDelete();
        break;
    case DiagramMacroEvent::OnLayerAdd:
        // An event that carries an object is told when its wrapper can be made. If there is no
        // layer, or the wrapper fails, the sinks hear nothing, and the failure does not reach the
        // code that raised the event.
        if (ComPtr<IOmLayer> layer; told.layer && SUCCEEDED(GetOmLayer(told.layer, kOmModelVersion, layer.Put())))
            OnLayerAdd(layer.Get());
        break;
    case DiagramMacroEvent::OnLayerDelete:
        // Passes the layer's number and not a wrapper, unlike the other two layer events. The
        // sinks take it as a 16-bit value.
        OnLayerDelete(static_cast<std::int16_t>(told.number));
        break;
    case DiagramMacroEvent::OnLayerChange:
        if (ComPtr<IOmLayer> layer; told.layer && SUCCEEDED(GetOmLayer(told.layer, kOmModelVersion, layer.Put()))) {
            // Owns the string for the length of the call. The sinks borrow the pointer, so it must
            // not be released before they have returned.
            const UniqueBstr previous = MakeBstr(told.text);
            OnLayerChange(previous.get(), layer.Get());
        }
        break;
    case DiagramMacroEvent::OnOpen:
        OnOpen();
        break;
    case DiagramMacroEvent::OnPageSetupChange:
        OnPageSetupChange();
        break;
    case DiagramMacroEvent::OnRename: {
        const UniqueBstr previous = MakeBstr(told.text);
        OnRename(previous.get());
        break;
    }
    case DiagramMacroEvent::OnSaveFinished:
        OnSaveFinished();
        break;
    case DiagramMacroEvent::OnTypeChange:
        OnDiagramClassChange();
        break;
    case DiagramMacroEvent::OnSaveAsWebPage:
        OnSaveAsWebPage();
        break;
    case DiagramMacroEvent::OnSaveAsWebPageFinished:
        OnSaveAsWebPageFinished();
        break;
    // The creation of a diagram and a change of its selection are announced to nobody.
    case DiagramMacroEvent::OnCreate:
    case DiagramMacroEvent::OnSelectionChange:
        break;
    case DiagramMacroEvent::OnRequestObject:
        // The slot belongs to whoever asked, and the handler's answer is written straight into it.
        // Without a slot an answer would have nowhere to go, so the sinks are not called.
        if (told.object) {
            const UniqueBstr name = MakeBstr(told.text);
            OnQueryObject(name.get(), told.object);
        }
        break;
    case DiagramMacroEvent::OnUserEvent:
        // Both values are needed, the name and the data. If either is missing, the event is
        // dropped.
        if (const UserEventArguments* user = told.user; user && user->values[0] && user->values[1]) {
            // The sinks get a copy: what a handler writes into it does not reach the caller.
            Variant copy{*user->values[1]};
            OnUserEvent(user->values[0]->vt == VT_BSTR ? user->values[0]->bstrVal : nullptr, &copy);
        }
        break;
    case DiagramMacroEvent::OnPropertyChange:
        // A property is wrapped together with the list that holds it, which is why the list is
        // fetched from the property itself.
        if (ComPtr<IOmProperty> property;
            told.property &&
            SUCCEEDED(GetOmProperty(told.property, &told.property->GetList(), kOmModelVersion, property.Put())))
            OnPropertyChange(property.Get());
        break;
    case DiagramMacroEvent::OnContextMenu: {
        // The command bar is held in a local, so it stays valid until the handlers have returned.
        const ComPtr<IOmCommandBar> bar = WrapContextMenu(Native(), told.menu);
        OnContextMenu(bar.Get());
        break;
    }
    }
    // A handler can refuse through its cancel argument or through the firing scope, and either is
    // enough. Comparing with VARIANT_FALSE lets any other value count, so a handler that writes 1
    // and not VARIANT_TRUE (-1) still cancels. The flag is cleared here but not set, so a refusal
    // made before this call stands.
    if (cancel != VARIANT_FALSE || firing.IsCancelled())
        told.proceed = false;
}

std::int32_t COmObjects::GetCount() const {
    // Asks the chart at the time of the call, so the number follows objects that are added or
    // deleted while a script holds the collection.
    return Native().GetObjectCount();
}

ComPtr<IOmApplication> COmObjects::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmDiagram> COmObjects::GetParent() const {
    ComPtr<IOmDiagram> diagram;
    ThrowIfFailed(GetOmDiagram(&Native(), kOmModelVersion, diagram.Put()));
    return diagram;
}

HRESULT GetOmObjects(CChart* chart, int version, IOmObjects** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    // The object collection and the diagram's own wrapper are kept in the same cache of the chart,
    // so repeated calls give a script the same objects. A null chart is passed on with a null
    // cache and is not dereferenced here.
    return GetCachedOm<COmObjects>(result, {chart, chart ? &chart->GetWrapperCache() : nullptr});
}

HRESULT GetOmDiagram(CChart* chart, int version, IOmDiagram** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    return GetCachedOm<COmDiagram>(result, {chart, chart ? &chart->GetWrapperCache() : nullptr});
}

void SendOmDiagramEvent(CChart& chart, DiagramMacroEvent event, WrapperEvent& told) {
    ComPtr<IOmDiagram> wrapper;
    // Looks for an existing wrapper and makes none. Sinks are attached to the wrapper, so where
    // there is none nobody listens, and the event ends here with what the caller passed left
    // unchanged.
    if (FAILED(FindOmWrapper(chart.GetWrapperCache(), __uuidof(IOmDiagram), reinterpret_cast<void**>(wrapper.Put()),
                             &chart)))
        return;
    // The cast holds because GetOmDiagram fills this cache entry with a COmDiagram.
    static_cast<COmDiagram&>(*wrapper.Get()).SendEvent(event, told);
}

}  // namespace ledgrove
