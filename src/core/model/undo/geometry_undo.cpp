// Puts objects back where and as they were.
#include "core/model/undo/geometry_undo.h"

#include "core/model/events/events.h"
#include "core/model/objects/geometry_memento.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/object_update.h"
#include "core/text/model/rich_text.h"

#include <typeinfo>
#include <utility>

namespace ledgrove {
namespace {

/// Runs `change` between the rotation events, unless it is vetoed.
template <typename Change>
void Rotate(CShape& shape, Change&& change) {
    // A veto returns before anything is touched, so the shape keeps its place and OnRotateFinished
    // is not fired.
    if (!QueryObjectEvent(shape, ObjectEvent::OnRotate))
        return;
    UpdateObject(shape, change);
    FireObjectEvent(shape, ObjectEvent::OnRotateFinished);
}

}  // namespace

// Capture reads m_object, so this relies on m_object being declared before m_before in the class.
CObjectUndo::CObjectUndo(CDiagramObject& object) : m_object{&object}, m_before{Capture()} {}

CObjectUndo::CObjectUndo(CObjectUndo&&) noexcept = default;
CObjectUndo& CObjectUndo::operator=(CObjectUndo&&) noexcept = default;
CObjectUndo::~CObjectUndo() = default;

CObjectUndo::State CObjectUndo::Capture() const {
    return {m_object->SaveGeometry(), m_object->GetNominalSize()};
}

// Compares the object as it stands now with m_before; m_after plays no part, so this can be asked
// before the first Undo.
bool CObjectUndo::ChangedNothing() const {
    const State now = Capture();
    return now.geometry->IsSame(*m_before.geometry) && now.nominalSize == m_before.nominalSize;
}

void CObjectUndo::Undo() {
    // Taken before Apply, which reads m_after to choose its events and then overwrites the object.
    // Redo needs it too, so an Undo must have run first.
    m_after = Capture();
    Apply(m_before);
}

void CObjectUndo::Redo() {
    Apply(m_after);
}

void CObjectUndo::Apply(const State& state) {
    const CPosition2D& before = m_before.geometry->GetPosition();
    const CPosition2D& after = m_after.geometry->GetPosition();
    // Compares the two saved ends, not `state`, so Undo and Redo of one step fire the same kind of
    // event. A box of 100 by 50 that only changed its position gives OnMove; one that went from
    // 100 to 120 wide gives OnSize, even if it moved as well.
    const bool isResize = before.width != after.width || before.height != after.height;
    if (!QueryObjectEvent(*m_object, isResize ? ObjectEvent::OnSize : ObjectEvent::OnMove))
        return;
    UpdateObject(*m_object, [&] {
        m_object->RestoreGeometry(*state.geometry);
        m_object->SetNominalSize(state.nominalSize);
    });
    FireObjectEvent(*m_object, isResize ? ObjectEvent::OnSizeFinished : ObjectEvent::OnMoveFinished);
}

CTextSizingUndo::CTextSizingUndo(CDiagramObject& object) : m_object{&object}, m_sizing{object.GetTextSizing()} {
    // Without a text area 0 the flags stay empty, and Exchange then swaps the sizing alone.
    if (const CRichText* text = object.GetTextArea(0))
        m_flags = text->GetFlags();
}

CTextSizingUndo::~CTextSizingUndo() = default;

void CTextSizingUndo::Undo() {
    // Must come before Exchange, so that Redo gets the place that went with the sizing being
    // undone.
    m_placed = m_object->SaveGeometry();
    m_placedNominalSize = m_object->GetNominalSize();
    Exchange();
}

void CTextSizingUndo::Redo() {
    Exchange();
    // Null until the first Undo. The place is restored after the sizing, so it has the last word
    // on the box.
    if (m_placed) {
        UpdateObject(*m_object, [&] {
            m_object->RestoreGeometry(*m_placed);
            m_object->SetNominalSize(m_placedNominalSize);
        });
    }
}

void CTextSizingUndo::Exchange() {
    const TextSizing sizing = std::exchange(m_sizing, m_object->GetTextSizing());
    m_object->SetTextSizing(sizing);
    if (CRichText* text = m_object->GetTextArea(0); text && m_flags) {
        // Copied out first, because the next line overwrites m_flags with the flags that the text
        // has now.
        const TextFlags flags = *m_flags;
        m_flags = text->GetFlags();
        text->SetFlags(flags);
    }
}

CRotateFlipUndo::CRotateFlipUndo(CShape& shape)
    : m_shape{&shape}, m_before{shape.SaveGeometry()}, m_nominalSizeBefore{shape.GetNominalSize()} {}

CRotateFlipUndo::~CRotateFlipUndo() = default;

void CRotateFlipUndo::Undo() {
    // Saved outside Rotate, so it is filled even if the turn is vetoed; a Redo after that restores
    // what already stands.
    m_after = m_shape->SaveGeometry();
    m_nominalSizeAfter = m_shape->GetNominalSize();
    Rotate(*m_shape, [&] {
        m_shape->RestoreGeometry(*m_before);
        m_shape->SetNominalSize(m_nominalSizeBefore);
    });
}

void CRotateFlipUndo::Redo() {
    Rotate(*m_shape, [&] {
        m_shape->RestoreGeometry(*m_after);
        m_shape->SetNominalSize(m_nominalSizeAfter);
    });
}

// The first control point has the handle kSizingHandleCount and gets index 0. A smaller handle
// gives a negative difference, which the cast turns into a huge index that fails the range checks
// here and in Exchange.
CConnectPointUndo::CConnectPointUndo(CShape& shape, int handle)
    : m_shape{&shape}, m_index{static_cast<std::size_t>(handle - kSizingHandleCount)} {
    if (m_index < shape.GetControlPoints().size())
        m_saved = shape.GetControlPoints()[m_index];
}

CConnectPointUndo::~CConnectPointUndo() = default;

void CConnectPointUndo::Exchange() {
    std::vector<Point> points = m_shape->GetControlPoints();
    if (m_index >= points.size())
        return;
    // Leaves the current point in m_saved, so running Exchange again reverses it. The swap works
    // on a copy of the list, which the shape then takes as a whole.
    std::swap(points[m_index], m_saved);
    UpdateObject(*m_shape, [&] { m_shape->SetControlPoints(std::move(points)); });
}

CConnectPointsUndo::CConnectPointsUndo(CShape& shape) : m_shape{&shape}, m_saved{shape.GetControlPoints()} {}

CConnectPointsUndo::~CConnectPointsUndo() = default;

void CConnectPointsUndo::Exchange() {
    m_shape->SetControlPoints(std::exchange(m_saved, m_shape->GetControlPoints()));
}

}  // namespace ledgrove
