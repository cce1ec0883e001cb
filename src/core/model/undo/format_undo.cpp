// Gives objects their former attributes back, between the events of a style change.
#include "core/model/undo/format_undo.h"

#include "core/diagramtypes/lanes/department.h"
#include "core/model/events/events.h"
#include "core/model/events/macro_events.h"
#include "core/model/shapes/shape.h"

namespace ledgrove {
namespace {

CAttributeSet GetAttributesOf(const CDiagramObject& object) {
    CAttributeSet attributes;
    object.GetAttributes(attributes);
    return attributes;
}

/// Runs `change` between the macro events, and repaints.
template <typename Change>
void RestyleForMacros(CDiagramObject& object, Change&& change) {
    FireOnStyleChange(object);
    object.InvalidateNow();
    change();
    object.InvalidateAndNotify();
    FireOnStyleChangeFinished(object);
}

/// The same between the object events.
template <typename Change>
void Restyle(CDiagramObject& object, Change&& change) {
    FireObjectEvent(object, ObjectEvent::OnStyleChange);
    RestyleForMacros(object, change);
    FireObjectEvent(object, ObjectEvent::OnStyleChangeFinished);
}

}  // namespace

CShapeFormatUndo::CShapeFormatUndo(CDiagramObject& object) : m_object{&object}, m_before{Capture()}, m_symbol{object} {}

CShapeFormatUndo::State CShapeFormatUndo::Capture() const {
    const CShape* shape = m_object->AsShape();
    return {GetAttributesOf(*m_object), shape ? shape->GetOwnAttributes() : CAttributeSet{}};
}

void CShapeFormatUndo::Apply(const State& state) {
    m_object->SetAttributes(state.shown);
    // What the shape took from its graphic must not become its own.
    if (CShape* shape = m_object->AsShape())
        shape->ReplaceOwnAttributes(state.own);
}

void CShapeFormatUndo::Undo() {
    Restyle(*m_object, [&] {
        m_after = Capture();
        Apply(m_before);
        m_symbol.Undo();
    });
}

void CShapeFormatUndo::Redo() {
    Restyle(*m_object, [&] {
        m_symbol.Redo();
        Apply(m_after);
    });
}

CAttributesUndo::CAttributesUndo(CDiagramObject& object) : m_object{&object}, m_saved{GetAttributesOf(object)} {}

void CAttributesUndo::Exchange() {
    Restyle(*m_object, [&] { m_object->SetAttributes(std::exchange(m_saved, GetAttributesOf(*m_object))); });
}

CDepartmentFormatUndo::CDepartmentFormatUndo(CDepartment& department)
    : m_department{&department}, m_header{GetAttributesOf(department)}, m_lane{department.GetLaneFill()} {}

CDepartmentFormatUndo::~CDepartmentFormatUndo() = default;

void CDepartmentFormatUndo::Exchange() {
    RestyleForMacros(*m_department, [&] {
        m_department->SetAttributes(std::exchange(m_header, GetAttributesOf(*m_department)));
        m_department->SetLaneFill(std::exchange(m_lane, m_department->GetLaneFill()));
    });
}

}  // namespace ledgrove
