// What the user does with a shape as a whole: drawing a new one, launching it, and turning it into a graphic.
#include "core/data/links/link.h"
#include "core/data/links/link_array.h"
#include "core/diagramtypes/shapeclasses/shape_lib_entry.h"
#include "core/diagramtypes/shapeclasses/shape_source.h"
#include "core/model/chart/chart.h"
#include "core/model/labels/shape_label_list.h"
#include "core/model/objects/text_block.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/transactions.h"
#include "core/model/undo/undo_action.h"
#include "core/ports/palette_port.h"
#include "core/ports/port.h"
#include "core/ports/view_port.h"
#include "core/text/editing/formatter.h"
#include "core/text/model/rich_text.h"
#include "platform/graphics/symbols/symbol.h"
#include "resources/shapes_ids.h"

namespace ledgrove {
namespace {

/// Of the key state of a mouse message: all but the left button, which is down in every double click.
constexpr unsigned kShortcutKeyMask = 0x3E;

/// Selects an object once undo or redo has put it back in place of another.
class CReplaceObjectAction final : public CUndoAction {
public:
    explicit CReplaceObjectAction(CDiagramObject& object) : m_object{&object} {}

    void Undo() override { Select(); }
    void Redo() override { Select(); }

private:
    void Select() const {
        if (CChart* chart = m_object->GetChart())
            chart->GetSelection().SelectOnly(*m_object);
    }

    CObjectRef m_object;
};

}  // namespace

CShape* CChart::DrawShape(Point centre, ShapeSource* source, Size size) {
    if (!source)
        source = GetCurrentShapeClass();
    if (!source)
        source = Port<PalettePort>::Get().GetCurrentPaletteShape();
    CObjectTransaction edit{*this, IDS_UNDO_DRAW_SHAPE};
    if (!source || !edit.Begin())
        return nullptr;

    const auto shape = MakeRef<CShape>();
    source->ApplyToShape(*shape);
    shape->SetChart(*this, false);
    source->AddToChart(*this, *shape);

    const Size nominal = shape->GetBounds().GetSize();
    size = {size.cx != 0 ? size.cx : nominal.cx, size.cy != 0 ? size.cy : nominal.cy};
    shape->InitDefaultText(0);
    if (const CFontStyle* style = source->GetShapeDefinition().FindFontStyle())
        CRTFormatter{*shape->GetTextArea(0)}.ApplyFontStyle(*style);
    shape->SetPosition(CPosition2D{Rect::FromSize(centre - Point{size.cx / 2, size.cy / 2}, size)},
                       PositionChange::Placement);

    AddNewShape(*shape);
    edit.GetObjects().AddUnique(*shape);
    edit.End();
    // A handler of the events may have deleted it already.
    return shape->GetChart() ? shape.Get() : nullptr;
}

void CShape::OnDoubleClick(CView* /*view*/) {
    Port<ViewPort>::Get().OpenProperties();
}

void CShape::Launch(CView* view, unsigned keys, Point point) {
    const CObjectRef keepAlive{this};
    if (HitTest(point).code.Has(Hit::OnBody)) {
        if (CLink* link = m_links ? m_links->FindByKeys(keys & kShortcutKeyMask) : nullptr)
            link->Follow(true);
        else
            OnDoubleClick(view);
    } else if (const auto label = m_labels && GetChart() ? m_labels->HitTest(point) : std::nullopt) {
        Port<ViewPort>::Get().EditShapeLabels(*GetChart(), m_labels->GetAt(*label));
    }
}

CTextBlock* CShape::ConvertToGraphic() {
    CChart* chart = GetChart();
    if (!chart)
        return nullptr;
    const CObjectRef keepAlive{this};
    CObjectTransaction edit{*chart, IDS_UNDO_CONVERT_TO_GRAPHIC, CObjectSet{*this}};
    if (!edit.Begin())
        return nullptr;

    const auto block = MakeRef<CTextBlock>(GetSymbol() ? GetSymbol()->Duplicate() : nullptr);
    block->SetAttributes(m_attributes);
    block->SetTextSizing(TextSizing::Fixed);
    if (const CRichText* text = GetTextArea(0))
        block->SetTextArea(text->Clone(), 0);
    block->SetPosition(GetPosition(), PositionChange::Placement);

    // Undo ends with the first action and redo with the last.
    chart->GetUndoManager().Record<CReplaceObjectAction>(*this);
    chart->RemoveObject(*this);
    chart->AddObject(*block);
    chart->GetUndoManager().Record<CReplaceObjectAction>(*block);
    chart->GetSelection().SelectOnly(*block);
    edit.GetObjects().Remove(*this);
    edit.GetObjects().AddUnique(*block);
    edit.End();
    return block->GetChart() ? block.Get() : nullptr;
}

}  // namespace ledgrove
