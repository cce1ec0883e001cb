// Gives objects their former attributes back, between the events of a style change.
#include "core/model/undo/format_undo.h"

#include "core/data/legend/legend.h"
#include "core/diagramtypes/lanes/department.h"
#include "core/lines/line.h"
#include "core/model/events/events.h"
#include "core/model/events/macro_events.h"
#include "core/model/objects/text_block.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/symbol_undo.h"
#include "platform/graphics/symbols/symbol.h"

namespace ledgrove {
namespace {

CAttributeSet GetAttributesOf(const CDiagramObject& object) {
    CAttributeSet attributes;
    object.GetAttributes(attributes);
    return attributes;
}

/// Gives the object the attributes that were saved. A 3-D style given raises a depth below 1 to 1, as choosing a style
/// should; a depth that was saved below 1 beside its style comes back as it was.
void RestoreAttributes(CDiagramObject& object, const CAttributeSet& saved) {
    object.SetAttributes(saved);
    if (const auto depth = saved.Find(Attribute::ThreeDDepth);
        depth && object.GetAttributeValue(Attribute::ThreeDDepth) != *depth)
        object.SetAttributes({{Attribute::ThreeDDepth, *depth}});
}

/// Sets only the attributes that differ: setting some resets other state, such as a line's off-page markers.
void ExchangeAttributes(CDiagramObject& object, CAttributeSet& saved) {
    CAttributeSet wanted = std::exchange(saved, GetAttributesOf(object));
    for (std::size_t index = 0; index < kAttributeCount; ++index) {
        if (const auto id = static_cast<Attribute>(index); wanted.Find(id) == saved.Find(id))
            wanted.RemoveAttribute(id);
    }
    RestoreAttributes(object, wanted);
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

bool IsSameSymbol(const CSymbol* a, const CSymbol* b) {
    return a == b || (a && b && a->IsEqual(*b));
}

}  // namespace

CShapeFormatUndo::CShapeFormatUndo(CDiagramObject& object) : m_object{&object}, m_saved{Capture()} {}

CShapeFormatUndo::~CShapeFormatUndo() = default;

CShapeFormatUndo::State CShapeFormatUndo::Capture() const {
    const CShape* shape = m_object->AsShape();
    const CTextBlock* block = m_object->AsTextBlock();
    return {GetAttributesOf(*m_object), shape ? shape->GetOwnAttributes() : CAttributeSet{}, SaveOwnSymbol(*m_object),
            block ? block->GetLeaderAttributes() : CAttributeSet{}};
}

bool CShapeFormatUndo::ChangedNothing() const {
    const State now = Capture();
    return now.shown == m_saved.shown && now.own == m_saved.own && now.leader == m_saved.leader &&
           IsSameSymbol(now.symbol.Get(), m_saved.symbol.Get());
}

void CShapeFormatUndo::Exchange() {
    Restyle(*m_object, [&] {
        State restored = std::exchange(m_saved, Capture());
        RestoreAttributes(*m_object, restored.shown);
        // What a shape took from its graphic must not become its own.
        if (CShape* shape = m_object->AsShape())
            shape->ReplaceOwnAttributes(restored.own);
        if (CTextBlock* block = m_object->AsTextBlock())
            block->SetLeaderAttributes(restored.leader);
        // Last, because a text block writes attributes into its symbol.
        RestoreOwnSymbol(*m_object, std::move(restored.symbol));
    });
}

CAttributesUndo::CAttributesUndo(CDiagramObject& object) : m_object{&object}, m_saved{GetAttributesOf(object)} {}

bool CAttributesUndo::ChangedNothing() const {
    return GetAttributesOf(*m_object) == m_saved;
}

void CAttributesUndo::Exchange() {
    Restyle(*m_object, [&] {
        // A legend's frame keeps every attribute that it was given: those that the step added must go again.
        if (m_object->IsKindOf(ObjectType::Legend))
            static_cast<CLegend&>(*m_object).ReplaceAttributes(std::exchange(m_saved, GetAttributesOf(*m_object)));
        else
            ExchangeAttributes(*m_object, m_saved);
    });
}

CLineFormatUndo::CLineFormatUndo(CLine& line)
    : m_line{&line}, m_attributes{GetAttributesOf(line)}, m_format{line.GetFormat()} {}

CLineFormatUndo::~CLineFormatUndo() = default;

bool CLineFormatUndo::ChangedNothing() const {
    return GetAttributesOf(*m_line) == m_attributes && m_line->GetFormat() == m_format;
}

void CLineFormatUndo::Exchange() {
    Restyle(*m_line, [&] {
        const CLineExtra restored = std::exchange(m_format, m_line->GetFormat());
        ExchangeAttributes(*m_line, m_attributes);
        m_line->SetFormat(restored);
    });
}

CDepartmentFormatUndo::CDepartmentFormatUndo(CDepartment& department)
    : m_department{&department}, m_header{GetAttributesOf(department)}, m_lane{department.GetLaneFill()} {}

CDepartmentFormatUndo::~CDepartmentFormatUndo() = default;

bool CDepartmentFormatUndo::ChangedNothing() const {
    return GetAttributesOf(*m_department) == m_header && m_department->GetLaneFill() == m_lane;
}

void CDepartmentFormatUndo::Exchange() {
    RestyleForMacros(*m_department, [&] {
        m_department->SetAttributes(std::exchange(m_header, GetAttributesOf(*m_department)));
        m_department->SetLaneFill(std::exchange(m_lane, m_department->GetLaneFill()));
    });
}

}  // namespace ledgrove
