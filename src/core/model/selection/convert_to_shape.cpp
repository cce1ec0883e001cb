// Turning the selected drawn figures into one shape of a new class.
#include "core/model/selection/selection.h"

#include "core/diagramtypes/shapeclasses/connect_points.h"
#include "core/diagramtypes/shapeclasses/shape_class_list.h"
#include "core/diagramtypes/shapeclasses/shape_lib_entry.h"
#include "core/model/chart/chart.h"
#include "core/model/events/events.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/transactions.h"
#include "core/text/model/rich_text.h"
#include "platform/base/text/resource_strings.h"
#include "platform/graphics/symbols/symbol.h"
#include "resources/chart_ids.h"

namespace ledgrove {

namespace {

/// The figures as they lie on the page.
Ref<CSymbol> CombineGraphics(const CObjectSet& figures) {
    CSymbolArray graphics;
    for (const CDiagramObject& figure : figures) {
        graphics.push_back(figure.GetSymbol()->Duplicate());
        graphics.back()->ApplyPosition(figure.GetPosition());
    }
    return graphics.size() == 1 ? graphics.front() : CreateGroup(graphics);
}

/// The library's class for the graphic: an equal one that it has, or else a new one.
CShapeClass& FindOrAddClass(CChart& chart, Ref<CSymbol> graphic, Size size) {
    const auto entry = MakeRef<CShapeLibEntry>();
    CShapeClass& shapeClass = entry->GetShapeClass();
    shapeClass.SetName(LoadResString(IDS_CONVERTED_SHAPE_NAME));
    shapeClass.SetConnectPoints(GenerateConnectPoints(graphic.Get()));
    shapeClass.SetSymbol(std::move(graphic));
    shapeClass.SetSize(size);
    entry->SetName(shapeClass.GetName());
    return chart.GetShapeClassList().AddEntry(*entry).GetShapeClass();
}

void DeleteFigures(CChart& chart, const CObjectSet& figures) {
    for (CDiagramObject& figure : figures) {
        if (QueryObjectEvent(figure, ObjectEvent::OnQueryDelete)) {
            FireObjectEvent(figure, ObjectEvent::OnDelete);
            chart.InvalidateObjectTree(figure);
            chart.RemoveObject(figure);
        }
    }
}

}  // namespace

CShape* CSelection::ConvertToShape() {
    const CObjectSet figures = GetObjectsOfType(ObjectType::TextBlock);
    if (figures.IsEmpty()) {
        return nullptr;
    }
    CChartTransaction edit{m_chart, IDS_UNDO_CONVERT_TO_SHAPE};
    if (!edit.Begin()) {
        return nullptr;
    }
    m_chart.UpdateAllViews(ViewHint::BeforeChange);
    const Rect bounds = figures.GetBounds(BoundsOption::NoMargin);
    const auto shape = MakeRef<CShape>();
    shape->SetShapeClass(&FindOrAddClass(m_chart, CombineGraphics(figures), bounds.GetSize()));
    shape->SetPosition(CPosition2D{bounds}, PositionChange::Placement);
    if (const CRichText* const text = figures.GetAt(0)->GetTextArea(0)) {
        shape->SetTextArea(text->Clone(), 0);
    }
    DeleteFigures(m_chart, figures);

    shape->SetUseDefaultAttributes(false);
    m_chart.AddNewShape(*shape);
    shape->SetUseDefaultAttributes(true);
    m_chart.InvalidateObjectAndChildren(*shape);
    Add(*shape);
    m_chart.UpdateAllViews(ViewHint::AfterChange);
    edit.End();
    return shape->GetChart() ? shape.Get() : nullptr;
}

}  // namespace ledgrove
