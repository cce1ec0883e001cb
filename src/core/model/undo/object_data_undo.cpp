// Exchanges an object's name, options, field values or number with the saved ones.
#include "core/model/undo/object_data_undo.h"

#include "core/data/fields/field_value_list.h"
#include "core/model/chart/chart.h"
#include "core/model/shapes/shape.h"
#include "core/ports/view_port.h"

namespace ledgrove {

void CObjectNameUndo::Exchange() {
    m_object->SetName(std::exchange(m_saved, m_object->GetName()));
}

void CObjectFlagsUndo::Exchange() {
    m_object->SetOptions(std::exchange(m_saved, m_object->GetOptions()));
}

// Copies the list, so later edits of the object's values don't reach the saved ones. An object
// without a list leaves m_saved null.
CFieldValuesUndo::CFieldValuesUndo(CDiagramObject& object) : m_object{&object} {
    if (const FieldValueList* values = object.GetFieldValues())
        m_saved = std::make_unique<FieldValueList>(*values);
}

CFieldValuesUndo::~CFieldValuesUndo() = default;

void CFieldValuesUndo::Exchange() {
    // Ownership goes both ways: the object takes the saved list and hands back the one it had,
    // which the next Exchange returns to it. The refreshes below must follow, since they are to
    // show the new values.
    m_saved = m_object->SetFieldValues(std::move(m_saved));
    Port<ViewPort>::Get().RefreshShapePropertiesFields(*m_object);
    m_object->Refresh();
    // The object may be off a chart, and then no legend needs refreshing.
    if (CChart* chart = m_object->GetChart())
        chart->RefreshLegends();
}

CShapeNumberUndo::CShapeNumberUndo(CShape& shape) : m_shape{&shape}, m_saved{shape.GetNumberValue()} {}

CShapeNumberUndo::~CShapeNumberUndo() = default;

void CShapeNumberUndo::Exchange() {
    m_shape->InvalidateNow();
    m_shape->SetNumberValue(std::exchange(m_saved, m_shape->GetNumberValue()));
    m_shape->InvalidateAndNotify();
}

}  // namespace ledgrove
