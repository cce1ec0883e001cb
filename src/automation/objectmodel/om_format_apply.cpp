// The format object's side that applies: a set of attributes carried to the object, the text area, the selection,
// the diagram or the document defaults that the format stands for, each as one undoable step of its own.
#include "automation/objectmodel/om_format.h"

#include "automation/com/query_interface.h"
#include "automation/objectmodel/om_diagram_object.h"
#include "automation/objectmodel/om_document.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_graphic.h"
#include "automation/objectmodel/om_heap.h"
#include "automation/objectmodel/om_selection.h"
#include "core/data/legend/legend.h"
#include "core/diagramtypes/lanes/department.h"
#include "core/diagramtypes/lanes/department_undo.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/document/grov_doc.h"
#include "core/lines/offpage/off_page_connectors.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/diagram_object.h"
#include "core/model/objects/text_block.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/transactions.h"
#include "core/text/areas/text_area.h"
#include "core/text/areas/text_areas.h"
#include "platform/graphics/attributes/bundles.h"
#include "platform/graphics/symbols/symbol.h"
#include "resources/editing_ids.h"
#include "resources/objects_ids.h"

namespace ledgrove {
namespace {

// Lays an attribute set over whatever the format's owner is. ApplyToOwner first checks that the
// owner is not lost, then picks the path by owner kind: document defaults, one object, a graphic,
// a selection, a diagram or a text area; a format without an owner changes its own stored set.
// Targets with attributes of their own are mostly read into a copy, which the given set is applied
// to and which is then written back. Document defaults, text areas and off-page connectors open no
// transaction here and set the document's modified flag directly.
UndoLabel FormatLabel(const CDiagramObject& object) {
    switch (object.GetType()) {
    case ObjectType::Line:
        return IDS_UNDO_FORMAT_LINE;
    case ObjectType::TextBlock:
        return IDS_UNDO_FONT;
    case ObjectType::Department:
        return IDS_UNDO_FORMAT_DEPARTMENT;
    default:
        return IDS_UNDO_FORMAT;
    }
}

}  // namespace

// Uses m_object unchecked, so it must be set before the call. An object that is on no chart gives
// E_UNEXPECTED, since the transaction is opened on the chart.
HRESULT COmAttributeHolder::ApplyToObject(const CAttributeSet& set) {
    CDiagramObject& object = *m_object;
    CChart* chart = object.GetChart();
    if (!chart)
        return E_UNEXPECTED;
    CFormatTransaction edit{*chart, FormatLabel(object), CObjectSet{object}};
    // A transaction that does not begin counts as success with nothing changed, whereas
    // ApplyToSelection and the graphic branch of ApplyToOwner answer E_FAIL.
    if (!edit.Begin())
        return S_OK;
    switch (m_kind) {
    case FormatKind::ObjectFill:
    case FormatKind::ObjectLine:
    case FormatKind::ObjectWhole:
        object.SetAttributes(set);
        // A text block gets the set twice, once on the object and once merged into its text area
        // at index 0, so both show the same fill or line.
        if (object.IsKindOf(ObjectType::TextBlock)) {
            if (CTextArea* area = FormatTextArea(object, 0)) {
                CAttributeSet own = area->GetAttributes();
                set.ApplyTo(own);
                area->SetAttributes(own);
            }
        }
        break;
    case FormatKind::ObjectShadow:
    case FormatKind::ObjectThreeD:
        object.SetAttributes(set);
        break;
    case FormatKind::LeaderLine:
    case FormatKind::LeaderArrowheads:
        // For an object that is no text block the cast gives null; nothing changes and the result
        // is still S_OK.
        if (auto* block = dynamic_cast<CTextBlock*>(&object)) {
            CAttributeSet own = block->GetLeaderAttributes();
            set.ApplyTo(own);
            block->SetLeaderAttributes(own);
        }
        break;
    case FormatKind::DepartmentHeaderFill:
        if (object.IsKindOf(ObjectType::Department))
            object.SetAttributes(set);
        break;
    case FormatKind::DepartmentFill:
        // The lane fill is a set kept apart from the department's own attributes, which the header
        // fill above writes through SetAttributes.
        if (auto* department = dynamic_cast<CDepartment*>(&object)) {
            CAttributeSet own = department->GetLaneFill();
            set.ApplyTo(own);
            department->SetLaneFill(own);
        }
        break;
    case FormatKind::GraphicFill:
    case FormatKind::GraphicLine:
        if (CSymbol* symbol = GetObjectSymbol()) {
            CAttributeSet own = symbol->GetAttributes();
            set.ApplyTo(own);
            symbol->SetAttributes(own);
        }
        break;
    default:
        break;
    }
    edit.End();
    return S_OK;
}

HRESULT COmAttributeHolder::ApplyToSelection(const CAttributeSet& set,
                                             const std::function<void(const CDiagramObject&, CAttributeSet&)>& adjust) {
    // The cast holds only for a selection owner; ApplyToOwner gets here from that case alone.
    auto& selection = *static_cast<CSelection*>(GetOwnerObject());
    CObjectTransaction edit{selection.GetChart(), IDS_UNDO_FORMAT_SELECTION, MembersOnItsChart(selection),
                            Record::Format};
    if (!edit.Begin())
        return E_FAIL;
    // For a kind that does not belong to a selection no object changes, but the transaction still
    // ends normally and S_OK is returned.
    if (IsSelectionKind(m_kind)) {
        // Walks a set built from the transaction's objects; the temporary lives until the loop
        // ends.
        for (CDiagramObject& object : CObjectSet{edit.GetObjects()}) {
            if (!adjust) {
                object.SetAttributes(set);
                continue;
            }
            // A fresh copy for each object, so what `adjust` changes for one does not carry over
            // to the next.
            CAttributeSet own = set;
            adjust(object, own);
            object.SetAttributes(own);
        }
    }
    selection.MarkFormatStale();
    edit.End();
    return S_OK;
}

// Handles two groups of kinds, the lane formats in a transaction and the off-page connectors
// without one; any other kind gives E_FAIL before anything is touched.
HRESULT COmAttributeHolder::ApplyToDiagram(const CAttributeSet& set) {
    auto& chart = *static_cast<CChart*>(GetOwnerObject());
    switch (m_kind) {
    case FormatKind::LaneHeaderFill:
    case FormatKind::LaneHeaderLine:
    case FormatKind::HeaderDivider:
    case FormatKind::LaneDivider: {
        CChartTransaction edit{chart, IDS_UNDO_FORMAT_OBJECT};
        if (!edit.Begin())
            return S_OK;
        CDepartments& departments = chart.GetDepartments();
        // Recorded before any setter runs, because afterwards the earlier formats could no longer
        // be read from the departments.
        chart.GetUndoManager().Record<CDepartmentFormatsUndo>(departments);
        const LaneFormatSets before = departments.GetFormats();
        if (m_kind == FormatKind::HeaderDivider) {
            CAttributeSet merged = before.headerDivider;
            set.ApplyTo(merged);
            departments.SetHeaderDividerFormat(merged);
        } else if (m_kind == FormatKind::LaneDivider) {
            CAttributeSet merged = before.laneDivider;
            set.ApplyTo(merged);
            departments.SetLaneDividerFormat(merged);
        } else {
            // LaneHeaderFill and LaneHeaderLine both land here, as fill and frame share the one
            // areaAndFrame set; merging keeps a new fill from replacing the frame.
            CAttributeSet merged = before.areaAndFrame;
            set.ApplyTo(merged);
            departments.SetHeaderFormat(merged);
        }
        departments.Invalidate();
        edit.End();
        return S_OK;
    }
    case FormatKind::OffPageLine:
    case FormatKind::OffPageFill: {
        COffPageConnectors& connectors = chart.GetOffPageConnectors();
        CAttributeSet merged = connectors.GetAttributes();
        set.ApplyTo(merged);
        connectors.SetAttributes(merged);
        // Saved with the document, which must not be closed without asking.
        chart.GetDocument().SetModifiedFlag(true);
        chart.InvalidateRectNow();
        return S_OK;
    }
    default:
        return E_FAIL;
    }
}

HRESULT COmAttributeHolder::ApplyToOwner(const CAttributeSet& set) {
    // Comes before the switch because the branches cast the owner object or dereference m_object
    // without a test of their own.
    if (OwnerLost())
        return E_UNEXPECTED;
    switch (m_owner) {
    case OwnerKind::Document:
        if (IsDefaultKind(m_kind)) {
            auto& document = *static_cast<CGrovDoc*>(GetOwnerObject());
            // Written straight into the document's own default set, so there is no copy to hand
            // back.
            set.ApplyTo(document.GetDefaultAttributes(DefaultAttributes::Shape));
            document.SetModifiedFlag(true);
        }
        return S_OK;
    case OwnerKind::Object:
        return ApplyToObject(set);
    case OwnerKind::Graphic: {
        // A shape class's graphic is changed as an undoable edit of its document that repaints its shapes.
        CSymbol* symbol = GetGraphicSymbol();
        if (!symbol)
            return E_UNEXPECTED;
        // Unlike the transactions above, this one has no End call; it lasts until `edit` leaves
        // the block, so the symbol has to be changed inside it.
        CGraphicEditScope edit{*m_graphicLink};
        if (!edit.Begin())
            return E_FAIL;
        CAttributeSet own = symbol->GetAttributes();
        set.ApplyTo(own);
        symbol->SetAttributes(own);
        return S_OK;
    }
    case OwnerKind::Selection:
        return ApplyToSelection(set);
    case OwnerKind::Diagram:
        return ApplyToDiagram(set);
    case OwnerKind::Text: {
        if (m_kind != FormatKind::TextAreaFill && m_kind != FormatKind::TextAreaLine)
            return E_FAIL;
        // No area at the index leaves everything as it was and still gives S_OK. An area whose
        // object is on no chart does take the attributes; only the modified flag and the repaint
        // are skipped.
        if (CTextArea* area = FormatTextArea(*m_object, m_areaIndex)) {
            CAttributeSet own = area->GetAttributes();
            set.ApplyTo(own);
            area->SetAttributes(own);
            if (CChart* chart = m_object->GetChart()) {
                chart->GetDocument().SetModifiedFlag(true);
                chart->InvalidateObjectAndChildren(*m_object);
            }
        }
        return S_OK;
    }
    case OwnerKind::None:
        break;
    }
    // Without an owner only an Unattached format may take attributes: OwnerKind::None with
    // ObjectFill, for example, gives E_UNEXPECTED and leaves m_attrs alone.
    if (m_kind != FormatKind::Unattached)
        return E_UNEXPECTED;
    set.ApplyTo(m_attrs);
    return S_OK;
}

}  // namespace ledgrove
