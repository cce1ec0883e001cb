// Combining, cutting and taking apart the selected graphics.
#include "core/editing/selection/selection_cmd_target.h"

#include <algorithm>
#include <ranges>

#include "core/app/messages.h"
#include "core/model/chart/chart.h"
#include "core/model/events/events.h"
#include "core/model/objects/text_block.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/symbol_undo.h"
#include "core/model/undo/transactions.h"
#include "platform/graphics/geometry/boolean_geometry.h"
#include "platform/graphics/symbols/symbol.h"
#include "resources/editing_ids.h"

namespace ledgrove {
namespace {

/// A copy of the graphic's symbol whose figures lie where the page shows them.
Ref<CSymbol> CopySymbolOnPage(const CDiagramObject& graphic) {
    // Duplicated first, because ApplyPosition changes the symbol it is called on and the graphic
    // still uses its own.
    Ref<CSymbol> copy = graphic.GetSymbol()->Duplicate();
    copy->ApplyPosition(graphic.GetPosition());
    return copy;
}

/// The symbol's figures lie on the page, and stay there.
void ShowInPlace(CTextBlock& graphic, const Ref<CSymbol>& symbol) {
    // Must precede the reading of the coordinate space, from which the graphic's position is made.
    symbol->NormalizeCoordinateSpace();
    graphic.SetSymbol(symbol);
    graphic.SetPosition(CPosition2D{symbol->GetCoordinateSpace()}, PositionChange::Placement);
}

// The graphic has its place and attributes before it joins the chart, so handlers of the create
// event see it complete. The Ref keeps it alive for the test that follows even if a handler takes
// it off. Without attributes given, an empty set is applied.
void AddGraphic(CSelection& selection, const Ref<CSymbol>& symbol, const CAttributeSet& attributes = {}) {
    const auto graphic = MakeRef<CTextBlock>(symbol);
    ShowInPlace(*graphic, symbol);
    graphic->SetAttributes(attributes);
    selection.GetChart().AddObject(*graphic);
    // A handler of the create event may have deleted it.
    if (!graphic->GetChart())
        return;
    graphic->InitDefaultText(0);
    selection.GetChart().InvalidateObjectAndChildren(*graphic);
    selection.Add(*graphic);
}

void TakeOffChart(CSelection& selection, CDiagramObject& object) {
    // Invalidated while it is still on the chart.
    selection.GetChart().InvalidateObjectTree(object);
    selection.GetChart().RemoveObject(object);
    selection.RemoveSet(CObjectSet{object});
}

/// The object lives on in the result, so a handler cannot keep it.
void RemoveSourceObject(CSelection& selection, CDiagramObject& object) {
    FireObjectEvent(object, ObjectEvent::OnQueryDelete);
    FireObjectEvent(object, ObjectEvent::OnDelete);
    TakeOffChart(selection, object);
}

// Join and Outline differ only in whether holes survive. The two Connect cases leave the switch
// and do no boolean work: the outlines are put together in one geometry as they are, and
// ConnectClosed then closes it.
CPolyGeometry Combine(std::span<const CPolyGeometry> outlines, Combination combination) {
    switch (combination) {
    case Combination::Join:
        return BooleanGeometry::Union(outlines, BooleanGeometry::Holes::Keep);
    case Combination::Outline:
        return BooleanGeometry::Union(outlines, BooleanGeometry::Holes::Fill);
    case Combination::Intersect:
        return BooleanGeometry::Intersect(outlines);
    case Combination::ConnectOpen:
    case Combination::ConnectClosed:
        break;
    }
    CPolyGeometry all;
    for (const CPolyGeometry& outline : outlines)
        all.Add(outline);
    if (combination == Combination::ConnectClosed)
        all.SetClosed(true);
    return all;
}

bool IsGraphicThat(const CDiagramObject& object, SymbolQuery query) {
    // The kind is tested first, so the symbol is queried only on text blocks.
    return object.IsKindOf(ObjectType::TextBlock) && object.GetSymbol()->QuerySymbol(query);
}

bool ConfirmConversionToGraphic() {
    // A suppressed message counts as a yes, and nothing is shown.
    return Port<UserPort>::Get().IsMessageSuppressed(IDS_CONFIRM_CONVERT_TO_GRAPHIC) ||
           ShowMessage({.text = LoadResString(IDS_CONFIRM_CONVERT_TO_GRAPHIC),
                        .id = IDS_CONFIRM_CONVERT_TO_GRAPHIC,
                        .icon = MessageIcon::Question,
                        .buttons = MessageButtons::YesNo,
                        .suppressible = true}) == Answer::Yes;
}

}  // namespace

void CSelectionCmdTarget::ConnectGraphics(bool closed) {
    const CObjectSet objects = GetObjects();
    // One selected graphic is opened or closed in place and stays the same object. Anything else
    // goes through CombineGraphics, which replaces the sources with a new graphic.
    CTextBlock* const graphic = objects.GetCount() == 1 ? objects.GetAt(0)->AsTextBlock() : nullptr;
    if (!graphic)
        return CombineGraphics(closed ? Combination::ConnectClosed : Combination::ConnectOpen);
    // The transaction itself records nothing, as the symbol undo inside the edit keeps the former
    // figures.
    RunEdit(CObjectTransaction{m_chart, IDS_UNDO_OPEN_OR_CLOSE, objects, Record::Nothing, Repaint::AndNotify}, [&] {
        m_chart.GetUndoManager().Record<CSymbolUndo>(*graphic);
        graphic->GetSymbol()->Close(closed);
    });
}

void CSelectionCmdTarget::CombineGraphics(Combination combination) {
    CObjectSet sources;
    std::vector<CPolyGeometry> outlines;
    for (CDiagramObject& object : GetObjects()) {
        // Objects without a geometry are passed over and stay on the chart. Each source is
        // appended together with its outline, so both lists keep the same order.
        if (std::optional<CPolyGeometry> outline = object.GetGeometry()) {
            sources.Append(object);
            outlines.push_back(std::move(*outline));
        }
    }
    if (sources.IsEmpty())
        return;
    CAttributeSet attributes;
    // The result looks like the first source. Its attributes are read here, before the sources are
    // removed.
    sources.GetAt(0)->GetAttributes(attributes);
    const Ref<CSymbol> result = CreatePolyShape(Combine(outlines, combination));

    RunEdit(CChartTransaction{m_chart, IDS_UNDO_COMBINE}, [&] {
        for (CDiagramObject& source : sources)
            RemoveSourceObject(m_selection, source);
        AddGraphic(m_selection, result, attributes);
    });
}

void CSelectionCmdTarget::Slice() {
    CObjectSet graphics = GetObjects([](const CDiagramObject& object) {
        return object.IsKindOf(ObjectType::TextBlock) && object.GetSymbol()->HasGeometry();
    });
    // The first open graphic in the selection's order is the cutter; any further open ones are cut
    // like the rest. Without an open one nothing happens.
    const auto open =
        std::ranges::find_if(graphics, [](const auto& graphic) { return !graphic.GetSymbol()->IsClosed(); });
    if (open == graphics.end())
        return;
    // Copied before the removal below, which changes the set that the iterator points into. The
    // cutter leaves only the set and remains on the chart.
    const CPolyGeometry cutter = *open->GetGeometry();
    graphics.Remove(*open);

    RunEdit(CObjectTransaction{m_chart, IDS_UNDO_COMBINE, graphics, Record::Geometry}, [&] {
        for (CDiagramObject& graphic : graphics) {
            const CSymbolArray pieces = CopySymbolOnPage(graphic)->Slice(cutter);
            // Fewer than two pieces means that the cutter did not divide the graphic, which then
            // stays untouched.
            if (pieces.size() < 2)
                continue;
            // The graphic takes the first piece and lives on, so three pieces mean one changed
            // object and two new ones. Its symbol has to be recorded before ShowInPlace replaces
            // it.
            m_chart.GetUndoManager().Record<CSymbolUndo>(graphic);
            ShowInPlace(*graphic.AsTextBlock(), pieces.front());
            for (const Ref<CSymbol>& piece : pieces | std::views::drop(1))
                AddGraphic(m_selection, piece);
        }
    });
}

void CSelectionCmdTarget::SplitGraphic() {
    if (!QueryChartEvent(m_chart, ChartEvent::OnQueryDisconnect))
        return;
    // Only the first graphic that qualifies is split. If there is none, the reference is null and
    // the pieces stay empty.
    const CObjectRef graphic =
        GetObjects([](const auto& object) { return IsGraphicThat(object, SymbolQuery::CanDisconnect); }).GetAt(0);
    const CSymbolArray pieces = graphic ? CopySymbolOnPage(*graphic)->Disconnect() : CSymbolArray{};
    // Found out before the transaction opens, so a graphic that does not come apart leaves no undo
    // step and raises no delete events.
    if (pieces.empty())
        return;
    RunEdit(CChartTransaction{m_chart, IDS_UNDO_DISCONNECT}, [&] {
        RemoveSourceObject(m_selection, *graphic);
        for (const Ref<CSymbol>& piece : pieces)
            AddGraphic(m_selection, piece);
    });
}

void CSelectionCmdTarget::UngroupGraphics() {
    const CObjectSet graphics =
        GetObjects([](const auto& object) { return IsGraphicThat(object, SymbolQuery::CanUngroup); });
    if (graphics.IsEmpty())
        return;
    RunEdit(CChartTransaction{m_chart, IDS_UNDO_UNGROUP}, [&] {
        // Every graphic that qualifies is taken apart, unlike in SplitGraphic. The originals go
        // through TakeOffChart alone, so no delete events are raised for them.
        for (CDiagramObject& graphic : graphics) {
            const CSymbolArray pieces = CopySymbolOnPage(graphic)->Ungroup();
            // A graphic that yields no pieces stays on the chart and in the selection.
            if (!pieces.empty())
                TakeOffChart(m_selection, graphic);
            for (const Ref<CSymbol>& piece : pieces)
                AddGraphic(m_selection, piece);
        }
    });
}

void CSelectionCmdTarget::ConvertToGraphic() {
    // Only the first selected object is considered, and the user is asked only once it has proved
    // to be a shape.
    const CObjectRef shape = m_selection.GetFirstObject();
    if (!shape || !shape->AsShape() || !ConfirmConversionToGraphic())
        return;
    // The selection passes from the shape to its graphic only when the conversion yields one; on
    // null it stays as it was.
    if (CTextBlock* const graphic = shape->AsShape()->ConvertToGraphic()) {
        m_selection.RemoveSet(CObjectSet{*shape});
        m_selection.Add(*graphic);
    }
}

}  // namespace ledgrove
