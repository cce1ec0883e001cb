// Walks the objects of a chart layer by layer, in either direction.
#include "core/model/objects/object_iterator.h"

#include "core/diagramtypes/lanes/departments.h"
#include "core/model/chart/chart.h"

namespace ledgrove {

// Turns the kind into the layer range, layer test and department flag that the later steps read.
// Step places the walk just outside that range, and Advance then goes from object to object,
// asking IsWalked at each layer it enters. MasterAndLayers only moves the start of the range to
// the master layer.
CObjectIterator::CObjectIterator(const CChart& chart, IteratorKind kind)
    : CObjectIterator{chart, kind == IteratorKind::Editable ? LayerMode::Editable : LayerMode::All, true} {
    if (kind == IteratorKind::MasterOnly) {
        SetSingleLayer(kMasterLayer);
        m_withDepartments = false;
    } else if (kind == IteratorKind::MasterAndLayers) {
        m_firstLayer = kMasterLayer;
    }
}

CObjectIterator::CObjectIterator(const CChart& chart, LayerMode mode, bool withDepartments)
    : m_chart{&chart}, m_mode{mode}, m_withDepartments{withDepartments} {}

CObjectIterator::CObjectIterator(const CChart& chart, Filter filter) : CObjectIterator{chart, LayerMode::All, false} {
    m_filter = std::move(filter);
}

CObjectIterator CObjectIterator::ForView(const CChart& chart) {
    return {chart, chart.IsMasterLayerCurrent() ? IteratorKind::MasterOnly : IteratorKind::Editable};
}

void CObjectIterator::SetSingleLayer(int layer) {
    m_mode = LayerMode::Single;
    m_firstLayer = layer;
}

CDiagramObject* CObjectIterator::Start(Direction direction) {
    m_started = false;
    return Step(direction);
}

CDiagramObject* CObjectIterator::Step(Direction direction) {
    if (!m_started) {
        m_started = true;
        m_current = nullptr;
        m_inDepartments = false;
        // Advance moves the layer before it looks at one, so the walk starts one step outside the
        // range: with layers 0 to 2, at -1 forward and at 3 backward.
        m_layer = direction == Direction::Forward ? m_firstLayer - 1 : GetLastLayer() + 1;
    }
    do {
        Advance(direction);
    } while (m_current && m_filter && !m_filter(*m_current));
    return m_current;
}

void CObjectIterator::Advance(Direction direction) {
    const bool forward = direction == Direction::Forward;
    const auto startOf = [forward](const CObjectList& list) { return forward ? list.GetHead() : list.GetTail(); };

    if (m_current)
        m_current = forward ? m_current->GetNext() : m_current->GetPrev();
    while (!m_current) {
        // The departments of this layer are used up. The flag is cleared and the layer kept, so
        // its own objects follow; if it has none, the loop goes on to the next layer.
        if (std::exchange(m_inDepartments, false)) {
            m_current = startOf(*m_chart->GetLayer(m_layer));
            continue;
        }
        // The layer stays where it is at the end, so another step in the same direction gives null
        // again.
        if (forward ? m_layer >= GetLastLayer() : m_layer <= m_firstLayer)
            return;
        m_layer += forward ? 1 : -1;
        const CLayer* layer = m_chart->GetLayer(m_layer);
        if (!layer || !IsWalked(*layer))
            continue;
        m_inDepartments = m_withDepartments && m_chart->IsDepartmentLayer(m_layer);
        m_current = m_inDepartments ? startOf(m_chart->GetDepartments()) : startOf(*layer);
    }
}

int CObjectIterator::GetLastLayer() const {
    return m_mode == LayerMode::Single ? m_firstLayer : m_chart->GetLayerCount() - 1;
}

bool CObjectIterator::IsWalked(const CLayer& layer) const {
    switch (m_mode) {
    case LayerMode::Editable:
        return m_chart->IsLayerEditable(layer);
    case LayerMode::Printable:
        return layer.IsPrintable();
    case LayerMode::Visible:
        return layer.IsVisible();
    // Single ends here too, so a walk confined to one layer takes it even when it is hidden or
    // locked.
    default:
        return true;
    }
}

}  // namespace ledgrove
