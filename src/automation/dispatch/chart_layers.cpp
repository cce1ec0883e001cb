// The chart object's members that delete and order the chart's layers, and name and remove its property lists.
#include "automation/dispatch/chart.h"
#include "automation/dispatch/coercion.h"
#include "automation/dispatch/layer.h"
#include "automation/dispatch/property_list.h"
#include "core/model/chart/chart.h"
#include "core/model/layers/layer.h"
#include "core/model/properties/property_lists.h"

namespace ledgrove {

ComPtr<IDispatch> CAutoChart::AddLayer(const std::string& name, bool visible, bool locked, bool printable) {
    CChart* chart = GetChart();
    if (!chart)
        return nullptr;
    // An empty name never collides: the chart numbers it.
    for (int index = 0; !name.empty() && index < chart->GetLayerCount(); ++index) {
        if (chart->GetLayer(index)->GetName() == name)
            return nullptr;
    }
    CLayer* layer = chart->AddLayerKeepingCurrentEditable(
        {.name = name, .locked = locked, .visible = visible, .printable = printable});
    if (!layer)
        return nullptr;
    return GetLayerDispatch(layer);
}

ComPtr<IDispatch> CAutoChart::GetLayers() {
    if (!GetChart())
        return nullptr;
    return MakeRef<CAutoLayers>(*this)->Share();
}

Variant CAutoChart::GetActiveLayer() const {
    const CChart* chart = GetChart();
    if (!chart)
        return {};
    Variant value;
    if (ComPtr<IDispatch> layer = GetLayerDispatch(chart->GetLayer(chart->GetCurrentLayerIndex()))) {
        value.vt = VT_DISPATCH;
        value.pdispVal = layer.Detach();
    }
    return value;
}

void CAutoChart::SetActiveLayer(const VARIANT& value) {
    CChart* chart = GetChart();
    if (!chart)
        return;
    std::optional<int> index;
    if (IDispatch* object = AutoVariantToDispatch(value)) {
        // A layer of another chart, an empty layer wrapper or another object: nothing.
        const CLayer* layer = LayerFromDispatch(object);
        for (int i = 0; layer && i < chart->GetLayerCount(); ++i) {
            if (chart->GetLayer(i) == layer)
                index = i;
        }
    } else if (const std::int32_t number = AutoVariantPeekLong(value); number != kMissingLong) {
        // Only positions that name a layer.
        if (number >= 1 && number <= chart->GetLayerCount())
            index = number - 1;
    } else {
        index = FindLayerByText(*chart, AutoVariantPeekString(value));
    }
    if (index)
        chart->SetCurrentLayerIndex(*index);
}

bool CAutoChart::DeleteLayer(std::int32_t position) {
    CChart* chart = GetChart();
    if (!chart || position < 1 || position > chart->GetLayerCount() || position - 1 == chart->GetCurrentLayerIndex())
        return false;
    chart->DeleteLayer(position - 1);
    return true;
}

bool CAutoChart::MoveLayerBack(std::int32_t position) {
    CChart* chart = GetChart();
    if (!chart || position < 2 || position > chart->GetLayerCount() || !chart->MoveLayer(position - 1, position - 2))
        return false;
    chart->SetCurrentLayerIndex(position - 2);
    chart->RefreshAfterLayerChange();
    return true;
}

bool CAutoChart::MoveLayerForward(std::int32_t position) {
    CChart* chart = GetChart();
    if (!chart || position < 1 || position > chart->GetLayerCount() - 1 || !chart->MoveLayer(position - 1, position))
        return false;
    chart->SetCurrentLayerIndex(position);
    chart->RefreshAfterLayerChange();
    return true;
}

bool CAutoChart::GetEditAllLayers() const {
    const CChart* chart = GetChart();
    return chart && chart->GetEditAllLayers();
}

void CAutoChart::SetEditAllLayers(bool value) {
    if (CChart* chart = GetChart(); chart && chart->GetEditAllLayers() != value) {
        chart->SetEditAllLayers(value);
        chart->SetModifiedFlag();
    }
}

ComPtr<IDispatch> CAutoChart::GetPropertyList(const std::string& name) {
    CChart* chart = GetChart();
    return chart ? CAutoPropertyList::Make(chart->GetPropertyLists().GetList(name)) : nullptr;
}

std::int16_t CAutoChart::GetPropertyListCount() const {
    const CChart* chart = GetChart();
    return chart ? static_cast<std::int16_t>(chart->GetPropertyLists().GetCount()) : 0;
}

std::string CAutoChart::GetPropertyListName(std::int16_t position) const {
    const CChart* chart = GetChart();
    const CPropertyList* list = chart ? chart->GetPropertyLists().GetListAt(position) : nullptr;
    return list ? std::string{list->GetName()} : std::string{};
}

bool CAutoChart::RemovePropertyList(const VARIANT& which) {
    CChart* chart = GetChart();
    if (!chart)
        return false;
    CPropertyLists& lists = chart->GetPropertyLists();
    const VARIANT& given = AutoUnwrapVariant(which);
    VARIANT number{};
    const bool numeric = SUCCEEDED(ChangeVariantType(&number, const_cast<VARIANT*>(&given), 0, VT_I4));
    bool removed = false;
    if (numeric) {
        removed = number.lVal >= 1 && number.lVal <= lists.GetCount() && lists.RemoveListAt(number.lVal);
    } else {
        const std::string name = AutoVariantPeekString(given);
        removed = !name.empty() && lists.RemoveList(name);
    }
    if (removed)
        chart->SetModifiedFlag();
    return removed;
}

}  // namespace ledgrove
