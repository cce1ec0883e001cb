// A chart's layers as scripts see them.
#include "automation/dispatch/layer.h"

#include "automation/dispatch/application_access.h"
#include "automation/dispatch/chart.h"
#include "automation/dispatch/coercion.h"
#include "automation/dispatch/dispatch_dispatch.h"
#include "core/model/chart/chart.h"
#include "core/model/layers/layer.h"
#include "platform/base/text/strings.h"

namespace ledgrove {

const DispatchTable& CAutoLayer::ClassDispatchTable() {
    return dispatch_tables::IAutoLayer<CAutoLayer>();
}

// Link 0 is the layer and link 1 its chart; GetOwnerChart reads the chart by that position, so the
// order must stay. The link through the layer's wrapper cache lets GetLayerDispatch find this
// wrapper again.
CAutoLayer::CAutoLayer(CLayer& layer) {
    SetInterfaceIDs(&__uuidof(IAutoLayer), &__uuidof(IAutoLayerEvents));
    Link(&layer, &layer.GetWrapperCache());
    Link(&layer.GetChart(), &layer.GetChart().GetWrapperCache());
    // The layer's own reference, given back when the layer goes.
    AddRef();
}

// A wrapper of no layer. The empty first link keeps the chart at position 1, so GetParent still
// works while the layer's properties answer false, an empty name or index 0.
CAutoLayer::CAutoLayer(CChart* chart) {
    SetInterfaceIDs(&__uuidof(IAutoLayer), &__uuidof(IAutoLayerEvents));
    Link(nullptr, nullptr);
    Link(chart, chart ? &chart->GetWrapperCache() : nullptr);
}

CAutoLayer::~CAutoLayer() = default;

// Balances the AddRef of the constructor that takes a layer. A script's own reference keeps the
// wrapper alive past this.
void CAutoLayer::OnOwnerGone() noexcept {
    // The last thing done with the wrapper here: the release may delete it.
    Release();
}

CChart* CAutoLayer::GetOwnerChart() const {
    return static_cast<CChart*>(GetLinkAt(1));
}

ComPtr<IDispatch> CAutoLayer::GetApplication() const {
    return GetApplicationDispatch();
}

ComPtr<IDispatch> CAutoLayer::GetParent() const {
    CChart* chart = GetOwnerChart();
    return chart ? GetAutoChart(*chart) : nullptr;
}

bool CAutoLayer::GetLocked() const {
    const CLayer* layer = GetLayer();
    return layer && layer->IsLocked();
}

// The change goes through the chart, by the index that the layer has at this moment, so no index
// is kept that could go stale. Without a layer nothing happens.
void CAutoLayer::SetLocked(bool value) {
    if (CLayer* layer = GetLayer())
        layer->GetChart().SetLayerLocked(layer->GetLayerIndex(), value);
}

bool CAutoLayer::GetVisible() const {
    const CLayer* layer = GetLayer();
    return layer && layer->IsVisible();
}

void CAutoLayer::SetVisible(bool value) {
    if (CLayer* layer = GetLayer())
        layer->GetChart().SetLayerVisible(layer->GetLayerIndex(), value);
}

bool CAutoLayer::GetPrintable() const {
    const CLayer* layer = GetLayer();
    return layer && layer->IsPrintable();
}

void CAutoLayer::SetPrintable(bool value) {
    if (CLayer* layer = GetLayer())
        layer->GetChart().SetLayerPrintable(layer->GetLayerIndex(), value);
}

std::string CAutoLayer::GetName() const {
    const CLayer* layer = GetLayer();
    return layer ? layer->GetName() : std::string{};
}

void CAutoLayer::SetName(const std::string& value) {
    if (CLayer* layer = GetLayer())
        layer->GetChart().SetLayerName(layer->GetLayerIndex(), value);
}

// Counts from 1 as Item does: the chart's layer 2 answers 3, and Item(3) asks the chart for layer
// 2.
std::int32_t CAutoLayer::GetIndex() const {
    const CLayer* layer = GetLayer();
    return layer ? layer->GetLayerIndex() + 1 : 0;
}

// Matches by pointer among the layers from 0 to the count less one; a layer not found there leaves
// the current one as it is.
void CAutoLayer::Activate() {
    CLayer* layer = GetLayer();
    if (!layer)
        return;
    CChart& chart = layer->GetChart();
    for (int index = 0; index < chart.GetLayerCount(); ++index) {
        if (chart.GetLayer(index) == layer) {
            chart.SetCurrentLayerIndex(index);
            return;
        }
    }
}

// One wrapper serves a layer for as long as the cache holds it, so repeated requests give scripts
// the same object.
ComPtr<IDispatch> GetLayerDispatch(CLayer* layer) {
    if (!layer)
        return nullptr;
    if (CAutoLayer* wrapper = layer->GetWrapperCache().Find<CAutoLayer>())
        return wrapper->Share();
    // The new wrapper holds the layer's reference; the caller gets one more.
    return MakeRef<CAutoLayer>(*layer)->Share();
}

CLayer* LayerFromDispatch(IDispatch* object) {
    const CAutoLayer* wrapper = CDispatchTarget::FromDispatch<CAutoLayer>(object);
    return wrapper ? wrapper->GetLayer() : nullptr;
}

// Two passes, so that a full match wins over an earlier partial one. With layers "Notes 2" and
// "Notes", the text "notes" finds index 1, while "note" finds index 0 in the second pass. An empty
// text is turned away first, as it would be part of every name.
std::optional<int> FindLayerByText(const CChart& chart, const std::string& text) {
    if (text.empty())
        return std::nullopt;
    for (int index = 0; index < chart.GetLayerCount(); ++index) {
        if (EqualsNoCase(chart.GetLayer(index)->GetName(), text))
            return index;
    }
    const std::string upper = ToUpper(text);
    for (int index = 0; index < chart.GetLayerCount(); ++index) {
        const std::string name = ToUpper(chart.GetLayer(index)->GetName());
        // Either one may contain the other: "my notes" finds a layer named "Notes".
        if (name.find(upper) != std::string::npos || upper.find(name) != std::string::npos)
            return index;
    }
    return std::nullopt;
}

const DispatchTable& CAutoLayers::ClassDispatchTable() {
    return dispatch_tables::IAutoLayers<CAutoLayers>();
}

CAutoLayers::CAutoLayers(CAutoChart& chart) : m_chart{&chart} {
    SetInterfaceIDs(&__uuidof(IAutoLayers), &__uuidof(IAutoLayersEvents));
    const CChart* native = chart.GetChart();
    // Decided once: a collection made while the chart has no layers answers null from Item even
    // after layers are added.
    m_valid = native && native->GetLayerCount() > 0;
}

CAutoLayers::~CAutoLayers() = default;

CChart* CAutoLayers::GetOwnerChart() const {
    return m_chart->GetChart();
}

ComPtr<IDispatch> CAutoLayers::GetApplication() const {
    return GetApplicationDispatch();
}

ComPtr<IDispatch> CAutoLayers::GetParent() const {
    return m_chart->Share();
}

std::int32_t CAutoLayers::GetCount() const {
    const CChart* chart = GetOwnerChart();
    return chart ? chart->GetLayerCount() : 0;
}

ComPtr<IDispatch> CAutoLayers::Item(const VARIANT& index) {
    CChart* chart = GetOwnerChart();
    if (!m_valid || !chart)
        return nullptr;
    const std::string text = AutoVariantPeekString(index);
    const std::int32_t number = AutoVariantPeekLong(index);
    CLayer* layer = nullptr;
    // A text wins over a number, and a lookup by name leaves the position alone.
    if (!text.empty()) {
        if (const std::optional<int> found = FindLayerByText(*chart, text))
            layer = chart->GetLayer(*found);
    } else if (number != kMissingLong) {
        // 0 is the master layer and -1 the current one, as the chart's own lookup numbers them.
        layer = chart->GetLayer(number - 1);
        m_position = number;
    } else {
        // No index means the next layer. With four layers, Item(2) returns the second and leaves
        // the position at 2, so the next two calls return the third and fourth. The position is
        // then -1: one call answers a wrapper of no layer, and the one after it starts again at
        // the first.
        if (m_position >= 0)
            layer = chart->GetLayer(m_position);
        ++m_position;
    }
    if (m_position >= chart->GetLayerCount())
        m_position = -1;
    if (layer)
        return GetLayerDispatch(layer);
    // A lookup that finds no layer gives a wrapper whose index is 0, not null.
    return MakeRef<CAutoLayer>(chart)->Share();
}

}  // namespace ledgrove
