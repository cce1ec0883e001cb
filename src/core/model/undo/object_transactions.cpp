// The transactions over a set of objects: which events they fire, what they record and what they repaint.
#include "core/data/legend/legend.h"
#include "core/diagramtypes/lanes/department.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/model/chart/chart.h"
#include "core/model/events/events.h"
#include "core/model/events/macro_events.h"
#include "core/model/objects/geometry_memento.h"
#include "core/model/styles/font_style.h"
#include "core/model/undo/format_undo.h"
#include "core/model/undo/geometry_undo.h"
#include "core/model/undo/lane_undo.h"
#include "core/model/undo/symbol_undo.h"
#include "core/model/undo/transactions.h"
#include "core/text/undo/text_area_undo.h"

namespace ledgrove {
namespace {

/// A legend has a font, but no text that holds it.
class CLegendFontUndo final : public CExchangeUndo {
public:
    explicit CLegendFontUndo(CLegend& legend) : m_legend{&legend}, m_saved{legend.GetFontStyle()} {}

private:
    void Exchange() override {
        // On a veto neither the legend nor m_saved changes, so a later Exchange still has the same
        // font to offer.
        if (!QueryObjectEvent(*m_legend, ObjectEvent::OnFontChange))
            return;
        m_legend->SetFontStyle(std::exchange(m_saved, m_legend->GetFontStyle()));
        FireObjectEvent(*m_legend, ObjectEvent::OnFontChangeFinished);
    }

    Ref<CLegend> m_legend;
    CFontStyle m_saved;
};

// Picks the one format action that fits the object's kind; an object that matches no branch
// records nothing.
void RecordFormat(CUndoManager& undo, CDiagramObject& object) {
    if (CLine* line = object.AsLine()) {
        undo.Record<CLineFormatUndo>(*line);
    } else if (object.IsKindOf(ObjectType::Shape) || object.IsKindOf(ObjectType::TextBlock)) {
        undo.Record<CShapeFormatUndo>(object);
    } else if (CDepartment* department = object.AsDepartment()) {
        undo.Record<CDepartmentFormatUndo>(*department);
    } else if (object.IsKindOf(ObjectType::Legend) || object.IsKindOf(ObjectType::SnapSheet)) {
        undo.Record<CAttributesUndo>(object);
    }
}

// Builds a second set and moves it over the first, so the set isn't changed while the loop walks
// it. The order is kept, and the predicate runs once for each object, which matters because the
// callers fire events from it.
template <typename Predicate>
void KeepOnly(CObjectSet& objects, Predicate isAccepted) {
    CObjectSet accepted;
    for (CDiagramObject& object : objects) {
        if (isAccepted(object))
            accepted.Append(object);
    }
    objects = std::move(accepted);
}

}  // namespace

// The text and font transactions call this at both ends. The record made in Begin holds the
// block's place before the edit, and the one made in End holds the place reached, so that Redo can
// finish there. Blocks off a chart are passed over.
void RecordTextBlockPlaces(CUndoManager& undo, const CObjectSet& objects) {
    for (CDiagramObject& object : objects) {
        if (object.IsKindOf(ObjectType::TextBlock) && object.GetChart())
            undo.Record<CObjectUndo>(object);
    }
}

CObjectSetTransaction::CObjectSetTransaction(CChart& chart, UndoLabel label, CObjectSet objects)
    : CChartTransaction{chart, label}, m_objects{std::move(objects)} {}

CObjectTransaction::CObjectTransaction(CChart& chart, UndoLabel label, CObjectSet objects, Record record,
                                       Repaint repaint)
    : CObjectSetTransaction{chart, label, std::move(objects)}, m_record{record}, m_repaint{repaint} {}

bool CObjectTransaction::Begin() {
    // Fails while the undo manager is busy, and then nothing has been invalidated or recorded.
    if (!CUndoTransaction::Begin())
        return false;
    for (CDiagramObject& object : GetObjects()) {
        // Invalidates each object before the caller changes it; End does so again afterwards and
        // makes the same choice by m_repaint.
        if (m_repaint == Repaint::AndNotify) {
            object.InvalidateNow();
        } else {
            GetChart().InvalidateObjectTree(object);
        }
        // The objects are invalidated even when nothing is to be recorded.
        if (m_record != Record::Nothing && GetUndoManager().IsRecording())
            RecordActions(object);
    }
    return true;
}

// The object's own geometry is recorded in each mode that gets here. With lanes enabled, a shape
// under Record::Geometry gets CObjectLaneUndo and then CObjectUndo; a text block under
// Record::Symbol gets CObjectUndo and then CTextBlockSymbolUndo.
void CObjectTransaction::RecordActions(CDiagramObject& object) const {
    CUndoManager& undo = GetUndoManager();
    if (m_record == Record::Format) {
        // Formats are recorded for the expanded set, one action for each part, while the geometry
        // below is recorded for `object` alone.
        for (CDiagramObject& part : CObjectSet{object}.CopyExpanded())
            RecordFormat(undo, part);
    }
    const bool canLieInLanes = object.IsKindOf(ObjectType::Shape) || object.IsKindOf(ObjectType::TextBlock);
    if (m_record == Record::Geometry && canLieInLanes && GetChart().GetDepartments().IsEnabled())
        undo.Record<CObjectLaneUndo>(object);
    undo.Record<CObjectUndo>(object);
    if (m_record == Record::Symbol && object.IsKindOf(ObjectType::TextBlock))
        undo.Record<CTextBlockSymbolUndo>(object);
}

void CObjectTransaction::End() {
    for (CDiagramObject& object : GetObjects()) {
        // The edit may have taken the object off its chart, which leaves nothing to repaint.
        if (!object.GetChart())
            continue;
        if (m_repaint == Repaint::AndNotify) {
            object.InvalidateAndNotify();
        } else {
            GetChart().InvalidateObjectAndChildren(object);
        }
    }
    // Comes last, because it lays out and repaints what the loop has just invalidated, and closes
    // the undo block.
    CChartTransaction::End();
}

CFormatTransaction::CFormatTransaction(CChart& chart, UndoLabel label, CObjectSet objects)
    : CObjectSetTransaction{chart, label, std::move(objects)} {}

CFormatTransaction::~CFormatTransaction() = default;

bool CFormatTransaction::Begin() {
    if (!CUndoTransaction::Begin())
        return false;
    KeepOnly(GetObjects(), [](CDiagramObject& object) {
        // Kept in a variable so that both queries run: if the scripts refuse, FireOnStyleChange is
        // still called, and the object is dropped whatever it answers. Written as one && with the
        // scripts first, a refusal would skip the second call.
        const bool scriptsAgree = QueryObjectEvent(object, ObjectEvent::OnStyleChange);
        return FireOnStyleChange(object) && scriptsAgree;
    });
    for (CDiagramObject& object : GetObjects())
        object.InvalidateNow();
    if (CUndoManager& undo = GetUndoManager(); undo.IsRecording()) {
        for (CDiagramObject& object : GetObjects().CopyExpanded()) {
            RecordFormat(undo, object);
            undo.Record<CObjectUndo>(object);
        }
    }
    // Filled even when nothing is recorded, because End compares these places to decide what to
    // repaint. It covers the expanded parts too.
    for (CDiagramObject& object : GetObjects().CopyExpanded())
        m_placesBefore.emplace_back(&object, object.SaveGeometry());
    // With each object refused there is nothing to edit. The undo block is already open by now,
    // and the destructor closes it.
    return !GetObjects().IsEmpty();
}

void CFormatTransaction::End() {
    for (CDiagramObject& object : GetObjects()) {
        // Must precede the comparison below, which looks for the places that this recalculation
        // changed.
        if (object.GetChart())
            object.Recalc();
    }
    // A line given its stubs, or a shape that grew with its text, carries what rests on it along.
    for (const auto& [object, before] : m_placesBefore) {
        // A shape that grew from 100 to 120 wide is no longer the same and is invalidated with its
        // children; one that only changed its colour is left to the next loop.
        if (CChart* const chart = object->GetChart(); chart && !object->SaveGeometry()->IsSame(*before))
            chart->InvalidateObjectAndChildren(*object);
    }
    for (CDiagramObject& object : GetObjects()) {
        if (object.GetChart())
            object.InvalidateAndNotify();
    }
    for (CDiagramObject& object : GetObjects()) {
        // Fired while the undo block is still open, so changes that a handler records join this
        // step.
        FireObjectEvent(object, ObjectEvent::OnStyleChangeFinished);
        FireOnStyleChangeFinished(object);
    }
    CChartTransaction::End();
}

CTextTransaction::CTextTransaction(CChart& chart, UndoLabel label, int area, CObjectSet objects)
    : CObjectSetTransaction{chart, label, std::move(objects)}, m_area{area} {}

bool CTextTransaction::Begin() {
    if (!CUndoTransaction::Begin())
        return false;
    // Recorded ahead of the text, while the blocks still have the place that goes with the old
    // text.
    RecordTextBlockPlaces(GetUndoManager(), GetObjects());
    for (CDiagramObject& object : GetObjects()) {
        object.InvalidateNow();
        GetUndoManager().Record<CTextAreaUndo>(object, m_area);
    }
    return true;
}

void CTextTransaction::End() {
    for (CDiagramObject& object : GetObjects()) {
        object.Recalc();
        object.InvalidateAndNotify();
    }
    // After Recalc, so the places are those that the new text gave, and before
    // CChartTransaction::End, which closes the block that they belong in.
    RecordTextBlockPlaces(GetUndoManager(), GetObjects());
    CChartTransaction::End();
}

CFontTransaction::CFontTransaction(CChart& chart, UndoLabel label, CObjectSet objects)
    : CObjectSetTransaction{chart, label, std::move(objects)} {}

bool CFontTransaction::Begin() {
    if (!CUndoTransaction::Begin())
        return false;
    // Drops the objects whose font change is vetoed, before anything is invalidated or recorded
    // for them.
    KeepOnly(GetObjects(), [](CDiagramObject& object) { return QueryObjectEvent(object, ObjectEvent::OnFontChange); });
    for (CDiagramObject& object : GetObjects())
        object.InvalidateNow();
    RecordTextBlockPlaces(GetUndoManager(), GetObjects().CopyExpanded());
    for (CDiagramObject& object : GetObjects().CopyExpanded()) {
        // Parts with neither a text area 0 nor the kind Legend record no font. The kind check is
        // what makes the static_cast below valid.
        if (object.HasTextArea(0)) {
            GetUndoManager().Record<CFontStyleUndo>(object, 0);
        } else if (object.IsKindOf(ObjectType::Legend)) {
            GetUndoManager().Record<CLegendFontUndo>(static_cast<CLegend&>(object));
        }
    }
    return !GetObjects().IsEmpty();
}

void CFontTransaction::End() {
    for (CDiagramObject& object : GetObjects())
        object.InvalidateAndNotify();
    RecordTextBlockPlaces(GetUndoManager(), GetObjects().CopyExpanded());
    CChartTransaction::End();
    // Unlike the style events, these fire after this transaction's block is closed and the layout
    // has been updated where it was due.
    for (CDiagramObject& object : GetObjects())
        FireObjectEvent(object, ObjectEvent::OnFontChangeFinished);
    // One notice covers the whole set, and an empty set sends none.
    if (!GetObjects().IsEmpty())
        FireChartNotify(GetChart(), ClientEvent::FontChanged);
}

}  // namespace ledgrove
