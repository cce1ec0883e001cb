// Takes objects out of their chart and puts them back in their former place.
#include "core/model/undo/placement_undo.h"

#include "core/model/chart/chart.h"

namespace ledgrove {

CObjectPlacementUndo::CObjectPlacementUndo(CDiagramObject& object)
    : m_chart{object.GetChart()},
      m_object{&object},
      m_layerIndex{object.GetLayerIndex()},
      m_following{object.GetNext()} {}

void CObjectPlacementUndo::TakeOut() {
    m_chart->InvalidateObjectTree(*m_object);
    m_chart->WithdrawObject(*m_object);
}

void CObjectPlacementUndo::PutBack() {
    m_chart->ReinsertObject(*m_object, m_layerIndex, m_following.Get());
    m_chart->InvalidateObjectAndChildren(*m_object);
}

}  // namespace ledgrove
