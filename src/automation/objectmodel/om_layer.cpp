// The layers collection and the layer object.
#include "automation/objectmodel/om_layer.h"

#include "automation/com/enumerator.h"
#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_diagram.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_selection.h"
#include "automation/objectmodel/om_variants.h"
#include "core/model/chart/chart.h"
#include "core/model/layers/layer.h"
#include "core/model/layers/layer_undo.h"
#include "core/model/selection/selection.h"
#include "core/model/undo/transactions.h"
#include "platform/framework/application.h"
#include "platform/framework/window.h"
#include "ui/common/main_window_messages.h"

namespace ledgrove {
namespace {

/// The layer tabs and the bars learn of the change before the method returns.
void NotifyLayersChanged() {
    // Without an application or a main window there is nothing to refresh, and the change itself
    // still stands.
    CWinApp* application = CWinApp::Get();
    if (CWnd* main = application ? application->GetMainWnd() : nullptr)
        ::SendMessageA(main->GetSafeHwnd(), main_window_messages::kRefreshCommandUI, 0, 0);
}

ComPtr<IOmLayer> LayerWrapper(CLayer& layer) {
    ComPtr<IOmLayer> wrapper;
    ThrowIfFailed(GetOmLayer(&layer, kOmModelVersion, wrapper.Put()));
    return wrapper;
}

ComPtr<IOmDiagram> DiagramWrapper(CChart& chart) {
    ComPtr<IOmDiagram> wrapper;
    ThrowIfFailed(GetOmDiagram(&chart, kOmModelVersion, wrapper.Put()));
    return wrapper;
}

}  // namespace

// Layers

ComPtr<IOmLayer> COmLayers::Add(const std::string& name, bool locked, bool visible, bool printable) {
    CChart& chart = Native();
    // While the master layer is edited no layer is added; the code alone tells it.
    if (chart.GetCurrentLayerIndex() == kMasterLayer)
        ThrowOmResultOnly(E_UNEXPECTED);
    // An empty name is not looked up, so it never counts as one in use.
    if (!name.empty() && chart.FindLayerByName(name))
        ThrowOmError(IDE_OM_NAME_IN_USE);
    CLayer* added = chart.AddLayerKeepingCurrentEditable(
        {.name = name, .locked = locked, .visible = visible, .printable = printable});
    // Sent whether or not a layer was added, since the result is looked at only afterwards.
    NotifyLayersChanged();
    // A handler refused the layer, or the history is being replayed: no failure, but a layer object that stands for
    // no layer.
    if (!added) {
        // GetOmLayer accepts a null layer and links the wrapper to nothing, so the script gets an
        // object and not an error.
        ComPtr<IOmLayer> none;
        ThrowIfFailed(GetOmLayer(nullptr, kOmModelVersion, none.Put()));
        return none;
    }
    return LayerWrapper(*added);
}

std::int32_t COmLayers::GetCount() const {
    return Native().GetLayerCount();
}

// Takes a number from 1 or a name. With three layers, 1 answers the layer at position 0 and 3 the
// one at position 2, while 0 and 4 are not found. An index that converts to a number is never
// tried as a name.
ComPtr<IOmLayer> COmLayers::GetItem(const VARIANT& index) const {
    CChart& chart = Native();
    std::string name;
    std::int32_t number = 0;
    CLayer* found = nullptr;
    if (VariantToLong(index, number)) {
        if (number >= 1 && number <= chart.GetLayerCount())
            found = chart.GetLayer(number - 1);
    } else if (VariantToCString(index, name)) {
        if (const std::optional<int> position = chart.FindLayerByName(name))
            found = chart.GetLayer(*position);
    }
    if (!found)
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    return LayerWrapper(*found);
}

ComPtr<IUnknown> COmLayers::GetNewEnum() const {
    CChart& chart = Native();
    // Both bounds are included, so a chart without layers gives the range 0 to -1, which is empty.
    return MakeObjectEnumerator(0, chart.GetLayerCount() - 1,
                                [&](int position) { return LayerWrapper(*chart.GetLayer(position)); });
}

ComPtr<IOmApplication> COmLayers::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmDiagram> COmLayers::GetParent() const {
    return DiagramWrapper(Native());
}

bool COmLayers::GetEditAllLayers() const {
    return Native().GetEditAllLayers();
}

void COmLayers::SetEditAllLayers(bool editAll) {
    CChart& chart = Native();
    // Setting the value it already has leaves no undo step.
    if (chart.GetEditAllLayers() == editAll)
        return;
    // As the person's Edit All Layers command: one undo step, after which only what may be edited stays selected.
    CChartTransaction edit{chart, kNoUndoLabel};
    // If the transaction cannot begin, the setting is left as it was and no error is raised.
    if (!edit.Begin())
        return;
    // The undo record is made from the chart, so it must come before the new value is set.
    chart.GetUndoManager().Record<CEditAllLayersUndo>(chart);
    chart.SetEditAllLayers(editAll);
    chart.RefreshAfterLayerChange();
    edit.End();
}

// Layer

int COmLayer::Position() const {
    const int position = Native().GetLayerIndex();
    if (position == kMasterLayer)
        ThrowOmResultOnly(E_FAIL);
    return position;
}

void COmLayer::DoActivate() {
    CLayer& layer = Native();
    CChart& chart = layer.GetChart();
    // A hidden or locked layer cannot become current. SetLocked and SetVisible hold the other side
    // of this rule by refusing the layer that is being edited.
    if (chart.IsMasterLayerCurrent() || layer.GetLayerIndex() == kMasterLayer || !layer.IsVisible() || layer.IsLocked())
        ThrowOmError(IDE_OM_LAYER_CANNOT_BE_CURRENT);
    chart.SetCurrentLayerIndex(layer.GetLayerIndex());
    NotifyLayersChanged();
}

void COmLayer::DoDelete() {
    // The chart is fetched first because Native may no longer be used once the layer has been
    // deleted. The notification that follows touches no member of this wrapper.
    CChart& chart = Native().GetChart();
    if (chart.IsMasterLayerCurrent())
        ThrowOmResultOnly(E_UNEXPECTED);
    // The layer, and with it this wrapper's link, may be gone after this.
    chart.DeleteLayer(Position());
    NotifyLayersChanged();
}

// Moves the layer by one place, back with -1 and forward with 1. At either end nothing moves and
// no error is raised: for position 0, a step of -1 gives the target -1, which is out of range.
// With four layers, position 3 and a step of 1 give 4, which is out of range as well.
void COmLayer::Move(int by) {
    // Neither while the master layer is edited nor for the master layer itself: the code alone tells it.
    CChart& chart = Native().GetChart();
    if (chart.IsMasterLayerCurrent())
        ThrowOmResultOnly(E_UNEXPECTED);
    const int position = Native().GetLayerIndex();
    if (position == kMasterLayer)
        ThrowOmResultOnly(E_FAIL);
    const int target = position + by;
    if (target >= 0 && target < chart.GetLayerCount()) {
        // A layer that was moved becomes the current one at its new position. When the chart does
        // not move it, the current layer stays, though the refresh still follows.
        if (chart.MoveLayer(position, target))
            chart.SetCurrentLayerIndex(target);
        chart.RefreshAfterLayerChange();
    }
    NotifyLayersChanged();
}

void COmLayer::DoMoveBack() {
    Move(-1);
}

void COmLayer::DoMoveForward() {
    Move(1);
}

bool COmLayer::GetLocked() const {
    return Native().IsLocked();
}

void COmLayer::SetLocked(bool locked) {
    CLayer& layer = Native();
    // Refused whatever the value, so even setting the state that the edited layer already has is
    // an error.
    if (&layer == &layer.GetChart().GetEditLayer())
        ThrowOmError(IDE_OM_NOT_ON_CURRENT_LAYER);
    // The flag alone: no layer edit, so no undo step, no layer event and no repaint.
    LayerProperties properties = layer.GetProperties();
    // The properties are copied, changed in one place and written back whole, so the name and the
    // other flags keep their values.
    properties.locked = locked;
    layer.SetProperties(std::move(properties));
    NotifyLayersChanged();
}

bool COmLayer::GetPrintable() const {
    return Native().IsPrintable();
}

void COmLayer::SetPrintable(bool printable) {
    Native().GetChart().SetLayerPrintable(Position(), printable);
    NotifyLayersChanged();
}

bool COmLayer::GetVisible() const {
    return Native().IsVisible();
}

void COmLayer::SetVisible(bool visible) {
    CLayer& layer = Native();
    if (&layer == &layer.GetChart().GetEditLayer())
        ThrowOmError(IDE_OM_NOT_ON_CURRENT_LAYER);
    // Unlike the lock, this goes through the chart, by position, and not straight to the layer's
    // properties.
    layer.GetChart().SetLayerVisible(Position(), visible);
    NotifyLayersChanged();
}

std::string COmLayer::GetName() const {
    return Native().GetName();
}

void COmLayer::SetName(const std::string& name) {
    Native().GetChart().SetLayerName(Position(), name);
    NotifyLayersChanged();
}

ComPtr<IOmApplication> COmLayer::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmDiagram> COmLayer::GetParent() const {
    return DiagramWrapper(Native().GetChart());
}

std::int16_t COmLayer::GetIndex() const {
    // Counts from 1, so that the answer can be given to GetItem: position 0 gives 1. The master
    // layer does not throw here, unlike in Position.
    return static_cast<std::int16_t>(Native().GetLayerIndex() + 1);
}

HRESULT GetOmLayers(CChart* chart, int version, IOmLayers** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    return GetCachedOm<COmLayers>(result, {chart, chart ? &chart->GetWrapperCache() : nullptr});
}

// A null layer is allowed and gets no cache; COmLayers::Add uses this for its object without a
// layer.
HRESULT GetOmLayer(CLayer* layer, int version, IOmLayer** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    return GetCachedOm<COmLayer>(result, {layer, layer ? &layer->GetWrapperCache() : nullptr});
}

// Never throws for a wrapper that cannot be made: its code is dropped and the answer is null, as
// it is for a null layer. LayerWrapper is the one that throws.
ComPtr<IOmLayer> OmLayerOf(CLayer* layer) {
    ComPtr<IOmLayer> wrapper;
    if (layer)
        GetOmLayer(layer, kOmModelVersion, wrapper.Put());
    return wrapper;
}

ComPtr<IOmSelection> COmLayer::GetObjects() const {
    CLayer& layer = Native();
    ComPtr<IOmSelection> objects;
    ThrowIfFailed(
        MakeOmSelection(std::make_unique<CSelection>(layer.GetChart(), layer), kOmModelVersion, objects.Put()));
    return objects;
}

}  // namespace ledgrove
