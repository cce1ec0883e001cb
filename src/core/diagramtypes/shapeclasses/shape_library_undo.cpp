// Taking back edits to shape libraries.
#include "core/diagramtypes/shapeclasses/shape_library_undo.h"

#include "core/diagramtypes/diagram_class.h"
#include "core/diagramtypes/shapeclasses/shape_class_list.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/shapes/shape.h"
#include "core/ports/port.h"
#include "core/ports/shapes_bar_port.h"
#include "core/ports/view_port.h"
#include "platform/graphics/symbols/group_symbol.h"
#include "platform/graphics/symbols/symbol.h"

namespace ledgrove {
namespace {

// Takes edits back, and makes them again, by swapping: an action keeps the state that is not in
// force, and Exchange puts it in place and keeps what it replaced, so that one method serves both
// directions. Names, shown flags and classes are swapped through std::exchange, a class definition
// as one value, and an entry's place in a library by removing or appending it. The actions hold
// their entries, shapes and classes by Ref, so what an edit took away lives as long as its action.
// Bar images are made again only when there is a document and the action asks for it.
void UpdateImages(CGrovDoc* document, RefreshImages refresh) {
    if (document && refresh == RefreshImages::Yes)
        Port<ShapesBarPort>::Get().UpdateShapeClassImages(*document);
}

/// Equal figures and formats, and the same parts kept from formatting.
bool IsSameGraphic(const CSymbol* a, const CSymbol* b) {
    // Two missing graphics are the same, one missing is not. Below this line both pointers can be
    // used.
    if (!a || !b)
        return a == b;
    if (!a->IsEqual(*b) || a->GetProtection() != b->GetProtection())
        return false;
    const auto* groupA = dynamic_cast<const CSymGroup*>(a);
    const auto* groupB = dynamic_cast<const CSymGroup*>(b);
    if (!groupA || !groupB)
        return !groupA && !groupB;
    // Protection is compared at each level, so groups are walked member by member: two groups that
    // differ only in the protection of a nested figure are not the same. Order counts too.
    const CSymbolArray& membersA = groupA->GetMembers();
    const CSymbolArray& membersB = groupB->GetMembers();
    if (membersA.size() != membersB.size())
        return false;
    for (std::size_t index = 0; index < membersA.size(); ++index) {
        if (!IsSameGraphic(membersA[index].Get(), membersB[index].Get()))
            return false;
    }
    return true;
}

}  // namespace

// The library is held through its owner, which the Ref keeps alive; Exchange asks the owner for
// the library each time.
CShapeLibEntryUndo::CShapeLibEntryUndo(CShapeClassList& library, CShapeLibEntry& entry)
    : m_libraryOwner{library.GetOwner()}, m_entry{&entry} {}

CShapeLibEntryUndo::~CShapeLibEntryUndo() = default;

void CShapeLibEntryUndo::Exchange() {
    CShapeClassList& library = m_libraryOwner->GetShapeClassList();
    // The removal is also the test: when it answers false the entry is not in the list, so it is
    // appended. No direction has to be stored.
    if (!library.RemoveEntry(*m_entry))
        library.AppendEntry(*m_entry);
    UpdateImages(library.GetDocument(), RefreshImages::Yes);
}

void CLibEntryNameAction::Exchange() {
    // With "A" stored and "B" on the entry, "B" moves into m_name and "A" goes to SetName; the
    // next call swaps them back.
    m_entry->SetName(std::exchange(m_name, m_entry->GetName(m_which)), m_which);
    UpdateImages(m_entry->GetDocument(), m_refresh);
}

void CLibEntryShownAction::Exchange() {
    m_entry->SetShown(std::exchange(m_shown, m_entry->IsShown()));
}

void CShapeClassNameAction::Exchange() {
    m_class->SetName(std::exchange(m_name, m_class->GetName()));
}

// An action has either a shape or an entry, and Exchange tells them apart by m_shape. This one
// leaves m_refresh at No.
CShapeClassAction::CShapeClassAction(CShape& shape) : m_shape{&shape}, m_class{shape.GetShapeClass()} {}

CShapeClassAction::CShapeClassAction(CShapeLibEntry& entry, RefreshImages refresh)
    : m_entry{&entry}, m_class{&entry.GetShapeClass()}, m_refresh{refresh} {}

CShapeClassAction::~CShapeClassAction() = default;

void CShapeClassAction::Exchange() {
    if (m_shape) {
        ExchangeInShape();
        return;
    }
    // m_class takes a reference to the entry's present class before SetShapeClass lets go of it.
    // The class taken out of m_class lives in a temporary until the call is over.
    m_entry->SetShapeClass(*std::exchange(m_class, &m_entry->GetShapeClass()));
    UpdateImages(m_entry->GetDocument(), m_refresh);
}

void CShapeClassAction::ExchangeInShape() {
    if (m_class == m_shape->GetShapeClass())
        return;
    CChart* chart = m_shape->GetChart();
    // The chart is told before the swap, while the shape still has its old class, and again after
    // it with the new one. A shape on no chart is only swapped.
    if (chart)
        chart->InvalidateObjectTree(*m_shape);
    m_shape->SetShapeClass(std::exchange(m_class, m_shape->GetShapeClass()).Get());
    if (chart)
        chart->InvalidateObjectAndChildren(*m_shape);
}

ShapeClassDefinition ShapeClassDefinition::Of(const CShapeClass& shapeClass) {
    const CSymbol* graphic = shapeClass.GetSymbol();
    return {.graphic = graphic ? graphic->Duplicate() : nullptr,
            .size = shapeClass.GetSize(),
            .connectPoints = shapeClass.GetConnectPoints(),
            .connectPointSnap = shapeClass.GetConnectPointGrid()};
}

bool ShapeClassDefinition::IsEqual(const CShapeClass& shapeClass) const {
    return IsSameGraphic(graphic.Get(), shapeClass.GetSymbol()) && size == shapeClass.GetSize() &&
           connectPoints == shapeClass.GetConnectPoints() && connectPointSnap == shapeClass.GetConnectPointGrid();
}

void ShapeClassDefinition::ApplyTo(CShapeClass& shapeClass, CGrovDoc* document) const {
    // The set is collected once, so that the same shapes are invalidated before and after the
    // change. With no document it stays empty, and only the class changes.
    CObjectSet shapes;
    if (document) {
        for (CChart& chart : document->GetCharts())
            shapes.AddAll(shapeClass.FindShapes(chart));
    }
    for (CDiagramObject& shape : shapes)
        shape.GetChart()->InvalidateObjectTree(shape);
    // The class gets a copy of its own, so this definition stays apart from later edits and can be
    // applied again.
    shapeClass.SetSymbol(graphic ? graphic->Duplicate() : nullptr);
    shapeClass.SetSize(size);
    shapeClass.SetConnectPoints(connectPoints);
    shapeClass.SetConnectPointGrid(connectPointSnap);
    for (CDiagramObject& shape : shapes)
        shape.GetChart()->InvalidateObjectAndChildren(shape);
    UpdateImages(document, RefreshImages::Yes);
}

// The document is a plain reference, unlike the class, so it must outlive the action.
CShapeClassDefinitionUndo::CShapeClassDefinitionUndo(CShapeClass& shapeClass, CGrovDoc& document,
                                                     ShapeClassDefinition before)
    : m_class{&shapeClass}, m_document{document}, m_saved{std::move(before)} {}

CShapeClassDefinitionUndo::~CShapeClassDefinitionUndo() = default;

void CShapeClassDefinitionUndo::Exchange() {
    // The present definition has to be copied before ApplyTo overwrites it, and m_saved can be
    // replaced only after ApplyTo has read it.
    ShapeClassDefinition current = ShapeClassDefinition::Of(*m_class);
    m_saved.ApplyTo(*m_class, &m_document);
    m_saved = std::move(current);
}

}  // namespace ledgrove
