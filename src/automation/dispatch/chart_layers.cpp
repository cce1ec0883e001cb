// The chart object's members that delete and order the chart's layers, and name and remove its property lists.
#include "automation/dispatch/chart.h"
#include "automation/dispatch/coercion.h"
#include "core/model/chart/chart.h"
#include "core/model/properties/property_lists.h"

namespace ledgrove {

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
    const bool numeric = SUCCEEDED(::VariantChangeType(&number, const_cast<VARIANT*>(&given), 0, VT_I4));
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
