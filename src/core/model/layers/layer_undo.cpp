// The transaction in which layers are edited, and the undo actions of those edits.
#include "core/model/layers/layer_undo.h"

#include "core/model/chart/chart.h"
#include "core/model/events/events.h"
#include "core/model/events/macro_events.h"
#include "resources/chart_ids.h"

namespace ledgrove {

namespace {

UndoLabel LabelOf(LayerEdit edit) {
    switch (edit) {
    case LayerEdit::Rename:
        return IDS_UNDO_RENAME_LAYER;
    case LayerEdit::Visible:
        return IDS_UNDO_LAYER_VISIBLE;
    case LayerEdit::Printable:
        return IDS_UNDO_LAYER_PRINTABLE;
    case LayerEdit::Locked:
        return IDS_UNDO_LAYER_LOCKED;
    default:
        // Adding and deleting share this general label, as does any edit not named above.
        return IDS_UNDO_LAYER;
    }
}

}  // namespace

// `index` is the place of the edited layer or, for an addition, the place where `End` looks for
// the new one. `newName` matters to a rename alone, whose query passes it on.
CLayerTransaction::CLayerTransaction(CChart& chart, LayerEdit edit, int index, std::string newName)
    : CChartTransaction{chart, LabelOf(edit)}, m_edit{edit}, m_index{index}, m_newName{std::move(newName)} {}

// Asks the event handlers once the transaction is open, and returns false when they refuse or when
// the layer at the index is no longer the same one.
bool CLayerTransaction::Begin() {
    if (!CChartTransaction::Begin()) {
        return false;
    }
    // A handler that adds, deletes or moves layers leaves the index without its meaning.
    const CLayer* const layer = GetChart().GetLayer(m_index);
    // Compares the layer itself, not the number: if a handler deletes layer 0, index 1 would now
    // mean the layer that was at 2.
    if (!Announce() || GetChart().GetLayer(m_index) != layer) {
        return false;
    }
    // Saves the properties before the caller changes them. Adding and deleting leave no properties
    // of an existing layer to restore.
    if (m_edit != LayerEdit::Add && m_edit != LayerEdit::Delete) {
        GetUndoManager().Record<CLayerPropertiesUndo>(GetChart(), m_index);
    }
    return true;
}

bool CLayerTransaction::Announce() {
    CChart& chart = GetChart();
    CLayer* const layer = chart.GetLayer(m_index);
    switch (m_edit) {
    case LayerEdit::Add:
        return QueryChartEvent(chart, ChartEvent::OnQueryAddLayer);
    case LayerEdit::Delete:
        return QueryChartEvent(chart, ChartEvent::OnQueryDeleteLayer, LayerArguments{layer});
    case LayerEdit::Rename:
        return QueryChartEvent(chart, ChartEvent::OnQueryLayerRename, LayerArguments{layer, m_newName});
    case LayerEdit::Visible:
        // Handlers are told the state to come, so for a visible layer the argument is false.
        // Locking below works the same way.
        return QueryChartEvent(chart, ChartEvent::OnQueryLayerVisible, LayerArguments{layer, {}, !layer->IsVisible()});
    case LayerEdit::Locked:
        return QueryChartEvent(chart, ChartEvent::OnQueryLayerLocked, LayerArguments{layer, {}, !layer->IsLocked()});
    // Other edits, such as a change of the printable flag, go ahead without a query.
    default:
        return true;
    }
}

void CLayerTransaction::End() {
    // Handlers hear of the result after the transaction has ended.
    CChartTransaction::End();
    CChart& chart = GetChart();
    if (m_edit == LayerEdit::Delete) {
        // The macro event counts layers from 1 and the chart event from 0: deleting the first
        // layer reports 1 here and 0 below.
        FireDiagramOnLayerDelete(chart, m_index + 1);
        FireChartEvent(chart, ChartEvent::OnLayerDeleted, NumberArgument{m_index});
    } else if (m_edit == LayerEdit::Add) {
        // Looked up by index, since the layer did not exist when the transaction was created;
        // there is no event if nothing is there.
        if (CLayer* const layer = chart.GetLayer(m_index)) {
            FireDiagramOnLayerAdd(chart, *layer);
        }
        // The first handler may have deleted it.
        if (CLayer* const layer = chart.GetLayer(m_index)) {
            FireChartEvent(chart, ChartEvent::OnLayerAdded, LayerArguments{layer});
        }
    }
}

void CLayerUndo::Undo() {
    m_chart.SetCurrentLayerIndex(m_before);
}

void CLayerUndo::Redo() {
    m_chart.SetCurrentLayerIndex(m_after);
}

// A layer must exist at the index, as its properties are copied at once.
CLayerPropertiesUndo::CLayerPropertiesUndo(CChart& chart, int index)
    : m_chart{chart}, m_index{index}, m_saved{chart.GetLayer(index)->GetProperties()} {}

// Swaps the saved and the present properties, so each call reverses the one before.
void CLayerPropertiesUndo::Exchange() {
    // Copied before the call below, which overwrites the layer's properties.
    LayerProperties current = m_chart.GetLayer(m_index)->GetProperties();
    m_chart.ApplyLayerProperties(m_index, std::exchange(m_saved, std::move(current)));
}

// Must be made while the layer exists, because `CreateLayer` later restores it from these
// properties.
CLayerExistenceUndo::CLayerExistenceUndo(CChart& chart, int index)
    : m_chart{chart}, m_index{index}, m_properties{chart.GetLayer(index)->GetProperties()} {}

void CLayerExistenceUndo::CreateLayer() {
    // The layer comes back as a new one without a name that is given its saved name: the macros hear the rename,
    // then the addition.
    CLayer& layer = m_chart.InsertLayerAt(m_properties, m_index);
    // Without a name there is no rename to report.
    if (!layer.GetName().empty())
        FireDiagramOnLayerChange(m_chart, {}, layer);
    FireDiagramOnLayerAdd(m_chart, layer);
}

void CLayerExistenceUndo::DeleteLayer() {
    m_chart.RemoveLayerAt(m_index);
    // Comes after the removal, so handlers see the chart without the layer; the number counts from
    // 1.
    FireDiagramOnLayerDelete(m_chart, m_index + 1);
}

CEditAllLayersUndo::CEditAllLayersUndo(CChart& chart) : m_chart{chart}, m_saved{chart.GetEditAllLayers()} {}

void CEditAllLayersUndo::Exchange() {
    // The present setting is read and saved before `SetEditAllLayers` runs, so the next call can
    // put it back.
    m_chart.SetEditAllLayers(std::exchange(m_saved, m_chart.GetEditAllLayers()));
    m_chart.RefreshAfterLayerChange();
}

// Each element of `m_order` names the former place of the layer now at that position. For {2, 0,
// 1}, layers A, B, C became C, A, B; the loop builds {1, 2, 0}, which turns them back into A, B,
// C. The order must contain every index exactly once, or places in `inverse` would stay 0.
void CLayerOrderUndo::Undo() {
    std::vector<int> inverse(m_order.size());
    for (int position = 0; const int source : m_order) {
        inverse[source] = position++;
    }
    m_chart.ReorderLayers(inverse);
}

void CLayerOrderUndo::Redo() {
    m_chart.ReorderLayers(m_order);
}

}  // namespace ledgrove
