// A chart's layers: finding them, the current one, and adding, deleting and changing them.
#include "core/model/chart/chart.h"

#include "core/diagramtypes/lanes/departments.h"
#include "core/model/chart/chart_data.h"
#include "core/model/events/macro_events.h"
#include "core/model/layers/layer_undo.h"
#include "core/model/undo/lane_undo.h"
#include "core/text/editing/text_edit.h"
#include "resources/chart_ids.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <ranges>

namespace ledgrove {

namespace {

/// Changes one flag of a layer as an edit of its own.
void EditLayerFlag(CChart& chart, int index, LayerEdit kind, bool LayerProperties::*flag, bool value) {
    // A missing layer or a flag that already has the value ends here, without an undo step. The
    // index may be kEditLayer, so the transaction is given the layer's own index.
    const CLayer* const layer = chart.GetLayer(index);
    if (!layer || layer->GetProperties().*flag == value) {
        return;
    }
    CLayerTransaction edit{chart, kind, layer->GetLayerIndex()};
    if (!edit.Begin()) {
        return;
    }
    LayerProperties properties = layer->GetProperties();
    properties.*flag = value;
    chart.ApplyLayerProperties(index, std::move(properties));
    edit.End();
}

}  // namespace

CLayer* CChart::GetLayer(int index) const {
    // Resolved first, so that a current index that names the master layer still meets the next
    // test. Other indexes outside the list answer null, such as 3 with three layers.
    if (index == kEditLayer) {
        index = GetCurrentLayerIndex();
    }
    if (index == kMasterLayer) {
        return &GetMasterLayer();
    }
    return index >= 0 && index < GetLayerCount() ? m_layers[index].get() : nullptr;
}

CLayer& CChart::GetMasterLayer() const {
    return m_data->masterLayer;
}

CLayer& CChart::GetEditLayer() const {
    CLayer* const layer = GetLayer(kEditLayer);
    // Falls back on the first layer; with no layers at all, at(0) throws.
    return layer ? *layer : *m_layers.at(0);
}

void CChart::SetCurrentLayerIndex(int index) {
    m_currentLayer = index;
    GetSelection().DeselectAll();
}

void CChart::SetMasterLayerCurrent(bool current) {
    if (current != m_masterLayerCurrent) {
        EndTextEdit();
        m_masterLayerCurrent = current;
    }
}

void CChart::SetEditAllLayers(bool editAll) {
    if (editAll != m_editAllLayers) {
        EndTextEdit();
        m_editAllLayers = editAll;
    }
}

bool CChart::IsLayerEditable(const CLayer& layer) const {
    // The current layer counts as editable even when hidden or locked; the others have to be
    // visible and unlocked, and count only while all layers are edited.
    return layer.GetLayerIndex() == GetCurrentLayerIndex() ||
           (m_editAllLayers && layer.GetLayerIndex() != kMasterLayer && layer.IsVisible() && !layer.IsLocked());
}

bool CChart::IsDepartmentLayer(int index) const {
    return m_departments->IsEnabled() && m_departments->GetLayerIndex() == index;
}

std::optional<int> CChart::FindLayerByName(std::string_view name) const {
    const auto found = std::ranges::find(m_layers, name, &CLayer::GetName);
    return found != m_layers.end() ? std::optional{(*found)->GetLayerIndex()} : std::nullopt;
}

std::string CChart::MakeUniqueLayerName(int firstNumber) const {
    // One of n + 1 numbers is free, unless the name does not show the number.
    std::string name = CLayer::FormatDefaultName(firstNumber);
    // With two layers and firstNumber 3 this tries 3, 4 and 5, of which two layers can take only
    // two.
    for (int step = 1; step <= GetLayerCount() && FindLayerByName(name); ++step) {
        name = CLayer::FormatDefaultName(firstNumber + step);
    }
    return name;
}

std::optional<int> CChart::FindFallbackLayer(int index) const {
    // Looks below the index first, then above: for 2 of four layers it tries 1, 0 and then 3. The
    // limits let the index lie outside the list. Nothing is found when every other layer is hidden
    // or locked.
    const auto isUsable = [&](int i) { return i != index && m_layers[i]->IsVisible() && !m_layers[i]->IsLocked(); };
    for (int i = std::min(index, GetLayerCount() - 1); i >= 0; --i) {
        if (isUsable(i)) {
            return i;
        }
    }
    for (int i = std::max(index, 0); i < GetLayerCount(); ++i) {
        if (isUsable(i)) {
            return i;
        }
    }
    return std::nullopt;
}

CLayer* CChart::AddLayer(LayerProperties properties, const std::function<bool(LayerProperties&)>& choose) {
    const int index = GetLayerCount();
    if (properties.name.empty()) {
        properties.name = MakeUniqueLayerName(index + 1);
    }
    // The callback may change the properties or refuse. If the layer count moved meanwhile, index
    // is stale and nothing is added either.
    CLayerTransaction edit{*this, LayerEdit::Add, index};
    // Nothing is recorded yet, so a choice given up leaves no step.
    if (!edit.Begin() || (choose && (!choose(properties) || GetLayerCount() != index))) {
        return nullptr;
    }
    if (properties.name.empty()) {
        properties.name = MakeUniqueLayerName(index + 1);
    }
    InsertLayerAt(std::move(properties), index);
    GetUndoManager().Record<CLayerAddUndo>(*this, index);
    // Recorded before m_currentLayer changes, since the record takes both the old and the new
    // index.
    GetUndoManager().Record<CLayerUndo>(*this, m_currentLayer, index);
    m_currentLayer = index;
    if (!m_editAllLayers) {
        UpdateAllViews(ViewHint::BeforeChange);
        GetSelection().DeselectAll();
    }
    edit.End();
    return GetLayer(index);
}

CLayer* CChart::AddLayerKeepingCurrentEditable(LayerProperties properties) {
    if (properties.visible && !properties.locked) {
        return AddLayer(std::move(properties));
    }
    // AddLayer makes the new layer current, so for a hidden or locked one the old index is put
    // back. The outer transaction encloses both changes.
    CChartTransaction edit{*this, IDS_UNDO_LAYER};
    if (!edit.Begin()) {
        return nullptr;
    }
    const int previous = m_currentLayer;
    CLayer* const added = AddLayer(std::move(properties));
    if (added) {
        GetUndoManager().Record<CLayerUndo>(*this, m_currentLayer, previous);
        SetCurrentLayerIndex(previous);
    }
    edit.End();
    return added;
}

void CChart::DeleteLayer(int index) {
    // Deleting the current layer needs a visible, unlocked one to take its place; otherwise the
    // current one stays. With layers 0 to 2 and 1 current, 0 is chosen, or 2 if 0 is hidden, and
    // RemoveLayerAt then lowers that 2 to 1.
    const std::optional<int> survivor = index == m_currentLayer ? FindFallbackLayer(index) : m_currentLayer;
    if (index < 0 || index >= GetLayerCount() || GetLayerCount() == 1 || !survivor) {
        return;
    }
    CLayerTransaction edit{*this, LayerEdit::Delete, index};
    if (!edit.Begin()) {
        return;
    }
    // The indexes are those from before the removal, which shifts them, as undoing it shifts them back.
    CUndoManager& undo = GetUndoManager();
    undo.Record<CLayerUndo>(*this, m_currentLayer, *survivor);
    SetCurrentLayerIndex(*survivor);
    if (m_departments->GetLayerIndex() == index) {
        undo.Record<CDepartmentLayerUndo>(*m_departments);
        m_departments->SetLayerIndex(*survivor);
    }
    const CLayer& layer = *m_layers[index];
    // RemoveObject takes the head off the list, so the loop ends with an empty layer. The objects
    // go before CLayerDeleteUndo is recorded, so that Undo, going backwards, has the layer again
    // before it gets them.
    while (CDiagramObject* const object = layer.GetHead()) {
        InvalidateObjectTree(*object);
        RemoveObject(*object);
    }
    undo.Record<CLayerDeleteUndo>(*this, index);
    RemoveLayerAt(index);
    edit.End();
}

bool CChart::MoveLayer(int from, int to) {
    const int count = GetLayerCount();
    if (from < 0 || from >= count || to < 0 || to >= count || from == to) {
        return false;
    }
    CChartTransaction edit{*this, IDS_UNDO_MOVE_LAYER};
    if (!edit.Begin()) {
        return false;
    }
    // The vector lists old indexes by new position. Moving 0 to 2 among four layers gives 1, 2, 0,
    // 3, so a current layer 0 is found at 2 and a current layer 1 at 0.
    std::vector<int> order(static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    order.erase(order.begin() + from);
    order.insert(order.begin() + to, from);
    CUndoManager& undo = GetUndoManager();
    undo.Record<CLayerOrderUndo>(*this, order);
    ReorderLayers(order);
    const int current = m_currentLayer;
    const int moved = static_cast<int>(std::ranges::find(order, current) - order.begin());
    if (moved != current) {
        undo.Record<CLayerUndo>(*this, current, moved);
        m_currentLayer = moved;
    }
    edit.End();
    return true;
}

void CChart::SetLayerName(int index, std::string_view name) {
    CLayer* const layer = GetLayer(index);
    if (!layer) {
        return;
    }
    LayerProperties properties = layer->GetProperties();
    properties.name = name;
    CLayerTransaction edit{*this, LayerEdit::Rename, layer->GetLayerIndex(), properties.name};
    if (edit.Begin()) {
        // The properties are set directly, not through ApplyLayerProperties, which would fire the
        // change event inside the edit; here it follows the end.
        const std::string previous = layer->GetName();
        layer->SetProperties(std::move(properties));
        ++m_layerChangeCount;
        edit.End();
        // A handler of the edit's end may have removed the layer.
        if (CLayer* const renamed = GetLayer(index); renamed && renamed->GetName() != previous)
            FireDiagramOnLayerChange(*this, previous, *renamed);
    }
}

void CChart::SetLayerLocked(int index, bool locked) {
    EditLayerFlag(*this, index, LayerEdit::Locked, &LayerProperties::locked, locked);
}

void CChart::SetLayerVisible(int index, bool visible) {
    // The layer being edited cannot be hidden; showing has no such limit.
    if (visible || GetLayer(index) != &GetEditLayer()) {
        EditLayerFlag(*this, index, LayerEdit::Visible, &LayerProperties::visible, visible);
    }
}

void CChart::SetLayerPrintable(int index, bool printable) {
    EditLayerFlag(*this, index, LayerEdit::Printable, &LayerProperties::printable, printable);
}

void CChart::ApplyLayerProperties(int index, LayerProperties properties) {
    // The index has to name a layer, as the result is used unchecked. The old properties are
    // copied because SetProperties replaces them.
    CLayer& layer = *GetLayer(index);
    const LayerProperties previous = layer.GetProperties();
    layer.SetProperties(std::move(properties));
    ++m_layerChangeCount;
    if (previous.visible != layer.IsVisible() || previous.locked != layer.IsLocked()) {
        InvalidateLayer(index);
    }
    if (previous.name != layer.GetName()) {
        FireDiagramOnLayerChange(*this, previous.name, layer);
    }
}

void CChart::InvalidateLayer(int index) {
    const CLayer* const layer = GetLayer(index);
    if (!layer) {
        return;
    }
    for (CDiagramObject& object : *layer) {
        object.Redraw();
    }
    if (IsDepartmentLayer(layer->GetLayerIndex())) {
        m_departments->Invalidate();
    }
}

void CChart::RefreshAfterLayerChange() {
    CChartSelection& selection = GetSelection();
    // A copy, since the selection is emptied and then refilled with what can still be edited:
    // everything while all layers are edited and the master layer is not current, else the objects
    // on the current layer.
    const CObjectSet selected = selection.GetObjects();
    UpdateAllViews(ViewHint::BeforeChange);
    selection.DeselectAll();
    for (CDiagramObject& object : selected) {
        if ((m_editAllLayers && !m_masterLayerCurrent) || object.GetLayerIndex() == GetCurrentLayerIndex()) {
            selection.Add(object);
        }
    }
    UpdateAllViews(ViewHint::AfterChange);
}

void CChart::AddDefaultLayer() {
    InsertLayerAt({.name = CLayer::FormatDefaultName(1)}, GetLayerCount());
    m_currentLayer = 0;
}

CLayer& CChart::InsertLayerAt(LayerProperties properties, int index) {
    // Keeps the same layer current: with three layers and 1 current, inserting at 1 makes it 2.
    // Appending moves no layer, so with an empty list index 0 stays 0.
    if (m_currentLayer >= index && index < GetLayerCount()) {
        ++m_currentLayer;
    }
    CLayer& layer = **m_layers.insert(m_layers.begin() + index, std::make_unique<CLayer>(*this, std::move(properties)));
    RenumberLayers();
    return layer;
}

void CChart::RemoveLayerAt(int index) {
    if (index < 0 || index >= GetLayerCount()) {
        return;
    }
    // Objects that came here without an undo record must not keep a chart that no longer lists them.
    while (CDiagramObject* const object = m_layers[index]->GetHead()) {
        RemoveObject(*object);
    }
    // Read before the erase. RenumberLayers finds the lanes' layer by its old position, which goes
    // with this layer, so the lanes are put on the current layer afterwards.
    const bool heldLanes = m_departments->GetLayerIndex() == index;
    m_layers.erase(m_layers.begin() + index);
    // With three layers and 2 current, removing 0 or 2 makes it 1. Removing the only layer makes
    // it -1, hence the max below.
    if (m_currentLayer > index || m_currentLayer == GetLayerCount()) {
        --m_currentLayer;
    }
    RenumberLayers();
    if (heldLanes) {
        m_departments->SetLayerIndex(std::max(m_currentLayer, 0));
    }
}

void CChart::ReorderLayers(std::span<const int> order) {
    std::vector<std::unique_ptr<CLayer>> reordered;
    // Each old index has to appear exactly once: a repeated one would move an empty pointer, a
    // missing one would destroy its layer.
    for (const int source : order) {
        reordered.push_back(std::move(m_layers.at(source)));
    }
    m_layers = std::move(reordered);
    RenumberLayers();
    InvalidateRectNow();
}

void CChart::RenumberLayers() {
    // Read once, because the loop changes it. With lanes on 0 and the layers now in the old order
    // 2, 0, 1, the lanes move to 1; compared with that new value, the next layer would carry them
    // on to 2.
    const int laneLayer = m_departments->GetLayerIndex();
    for (int position = 0; const auto& layer : m_layers) {
        if (layer->m_position == laneLayer && laneLayer != kMasterLayer) {
            m_departments->SetLayerIndex(position);
        }
        layer->m_position = position++;
    }
    ++m_layerChangeCount;
}

void CChart::DeleteAllLayers(bool keepEmpty) {
    for (const auto& layer : m_layers) {
        while (CDiagramObject* const object = layer->GetHead()) {
            RemoveObject(*object);
        }
    }
    m_layers.clear();
    m_currentLayer = 0;
    m_departments->SetLayerIndex(0);
    ++m_layerChangeCount;
    // With keepEmpty the chart has no layer until one is inserted or read.
    if (!keepEmpty) {
        AddDefaultLayer();
    }
}

int CChart::ReadLayer(CArchive& ar) {
    // Appending moves no other layer, so a file with very many of them costs no renumbering.
    CLayer& layer = *m_layers.emplace_back(std::make_unique<CLayer>(*this, LayerProperties{}));
    layer.m_position = GetLayerCount() - 1;
    ++m_layerChangeCount;
    layer.Read(ar);
    return layer.m_position;
}

bool CChart::MergeIntoSingleLayer(const ObjectIdMap& objectsByOrder) {
    if (GetLayerCount() != 1) {
        return false;
    }
    CLayer& layer = *m_layers.front();
    const std::map<std::uint32_t, CDiagramObject*> sorted{objectsByOrder.begin(), objectsByOrder.end()};
    // Sent back from the highest key to the lowest, so that keys 3, 2, 1 end up as 1, 2, 3 from
    // the back. Objects of other lists are passed over.
    for (CDiagramObject* object : sorted | std::views::values | std::views::reverse) {
        if (object && object->GetOwnerList() == &layer) {
            layer.SendToBack(*object);
        }
    }
    m_departments->SetLayerIndex(0);
    return true;
}

void CChart::CreateDepartments() {
    m_departments->CopyFrom(CDepartments{nullptr});
    // A negative current index becomes the first layer.
    m_departments->SetLayerIndex(std::max(GetCurrentLayerIndex(), 0));
}

}  // namespace ledgrove
