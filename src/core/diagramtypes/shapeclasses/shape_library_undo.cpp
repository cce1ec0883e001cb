// Taking back edits to shape libraries.
#include "core/diagramtypes/shapeclasses/shape_library_undo.h"

#include "core/diagramtypes/diagram_class.h"
#include "core/diagramtypes/shapeclasses/shape_class_list.h"
#include "core/model/chart/chart.h"
#include "core/model/shapes/shape.h"
#include "core/ports/port.h"
#include "core/ports/view_port.h"

namespace ledgrove {
namespace {

void UpdateImages(CGrovDoc* document, RefreshImages refresh) {
    if (document && refresh == RefreshImages::Yes)
        Port<ViewPort>::Get().UpdateShapeClassImages(*document);
}

}  // namespace

CShapeLibEntryUndo::CShapeLibEntryUndo(CShapeClassList& library, CShapeLibEntry& entry)
    : m_libraryOwner{library.GetOwner()}, m_entry{&entry} {}

CShapeLibEntryUndo::~CShapeLibEntryUndo() = default;

void CShapeLibEntryUndo::Exchange() {
    CShapeClassList& library = m_libraryOwner->GetShapeClassList();
    if (!library.RemoveEntry(*m_entry))
        library.AppendEntry(*m_entry);
    UpdateImages(library.GetDocument(), RefreshImages::Yes);
}

void CLibEntryNameAction::Exchange() {
    m_entry->SetName(std::exchange(m_name, m_entry->GetName(m_which)), m_which);
    UpdateImages(m_entry->GetDocument(), m_refresh);
}

void CLibEntryShownAction::Exchange() {
    m_entry->SetShown(std::exchange(m_shown, m_entry->IsShown()));
}

void CShapeClassNameAction::Exchange() {
    m_class->SetName(std::exchange(m_name, m_class->GetName()));
}

CShapeClassAction::CShapeClassAction(CShape& shape) : m_shape{&shape}, m_class{shape.GetShapeClass()} {}

CShapeClassAction::CShapeClassAction(CShapeLibEntry& entry, RefreshImages refresh)
    : m_entry{&entry}, m_class{&entry.GetShapeClass()}, m_refresh{refresh} {}

CShapeClassAction::~CShapeClassAction() = default;

void CShapeClassAction::Exchange() {
    if (m_shape) {
        ExchangeInShape();
        return;
    }
    m_entry->SetShapeClass(*std::exchange(m_class, &m_entry->GetShapeClass()));
    UpdateImages(m_entry->GetDocument(), m_refresh);
}

void CShapeClassAction::ExchangeInShape() {
    if (m_class == m_shape->GetShapeClass())
        return;
    CChart* chart = m_shape->GetChart();
    if (chart)
        chart->InvalidateObjectTree(*m_shape);
    m_shape->SetShapeClass(std::exchange(m_class, m_shape->GetShapeClass()).Get());
    if (chart)
        chart->InvalidateObjectAndChildren(*m_shape);
}

}  // namespace ledgrove
