// Picking up the attributes that a format command edits, and committing them.
#include "core/editing/format/format_targets.h"

#include "core/diagramtypes/lanes/department.h"
#include "core/editing/selection/selection_cmd_target.h"
#include "core/model/chart/chart.h"
#include "core/model/events/events.h"
#include "core/model/selection/selection.h"
#include "core/model/selection/selection_format.h"
#include "core/model/styles/shape_or_line_style.h"
#include "core/model/undo/transactions.h"
#include "resources/editing_ids.h"

namespace ledgrove {
namespace {

CAttributeSet PickUpAttributes(const CSelection& selection) {
    CAttributeSet common;
    for (const CDiagramObject& object : selection.GetObjects()) {
        CAttributeSet own;
        object.GetAttributes(own);
        common.PickUpFrom(own);
    }
    return common;
}

}  // namespace

const CAttributeSet& GetSelectionFormatAttributes(const CChart& chart) {
    return chart.GetCurrentAttributes();
}

CAttributeFormatTarget::CAttributeFormatTarget(CChart& chart, const CAttributeSet& attributes)
    : m_chart{chart},
      m_kind{chart.GetSelection().IsEmpty() ? FormatTargetKind::Defaults : FormatTargetKind::Selection},
      m_attributes{attributes, attributes} {}

void CAttributeFormatTarget::Assign(const CShapeOrLineStyle& style) {
    m_attributes.working = style.GetAttributes();
}

CObjectFormatTarget::CObjectFormatTarget(CChart& chart)
    : CAttributeFormatTarget{chart, GetSelectionFormatAttributes(chart)} {}

void CObjectFormatTarget::Commit() {
    if (GetChart().IsProtected() || !AreAttributesChanged())
        return;
    Snapshot();
    if (QueryChartEvent(GetChart(), ChartEvent::OnQueryDefaultFormatChange))
        WriteDefaults();
    if (GetKind() == FormatTargetKind::Selection)
        GetChart().GetSelection().GetCmdTarget().ApplyAttributes(GetAttributes(), m_applyKind);
}

void CObjectFormatTarget::WriteDefaults() const {
    const SelectionFormat& selected = GetChart().GetSelection().GetFormat();
    if (selected.departments > 0)
        GetAttributes().ApplyTo(GetChart().GetDefaultAttributes(DefaultAttributes::Department));
    if (selected.shapes > 0 || selected.lines == 0)
        GetAttributes().ApplyTo(GetChart().GetDefaultAttributes(DefaultAttributes::Shape));
    if (selected.lines > 0 || selected.shapes == 0)
        GetAttributes().ApplyTo(GetChart().GetDefaultAttributes(DefaultAttributes::Line));
    Port<ViewPort>::Get().OnDefaultFormatChanged();
}

CFillFormatTarget::CFillFormatTarget(CChart& chart)
    : CAttributeFormatTarget{chart, PickUpAttributes(chart.GetSelection())} {
    for (const CDiagramObject& department : chart.GetSelection().GetObjectsOfType(ObjectType::Department))
        m_laneFill.working.PickUpFrom(department.AsDepartment()->GetLaneFill());
    SnapshotLaneFill();
}

void CFillFormatTarget::AssignLaneFill(const CShapeOrLineStyle& style) {
    m_laneFill.working = style.GetAttributes();
}

bool CFillFormatTarget::IsEqual(const CFillFormatTarget& other) const {
    return GetAttributes() == other.GetAttributes() && m_laneFill.working == other.m_laneFill.working;
}

void CFillFormatTarget::Commit() {
    const bool changed = AreAttributesChanged() || m_laneFill.IsChanged();
    if (GetChart().IsProtected() || !changed || GetKind() != FormatTargetKind::Selection)
        return;
    if (QueryChartEvent(GetChart(), ChartEvent::OnQueryDefaultFormatChange))
        WriteDefaults();
    FormatSelection();
}

void CFillFormatTarget::WriteDefaults() const {
    GetAttributes().ApplyTo(GetChart().GetDefaultAttributes(DefaultAttributes::Department));
    m_laneFill.working.ApplyTo(GetChart().GetDefaultAttributes(DefaultAttributes::LaneBody));
    Port<ViewPort>::Get().OnDefaultFormatChanged();
}

void CFillFormatTarget::FormatSelection() const {
    CSelection& selection = GetChart().GetSelection();
    CFormatTransaction edit{GetChart(), IDS_UNDO_FORMAT_DEPARTMENT, selection.GetObjects()};
    if (!edit.Begin())
        return;
    for (CDiagramObject& object : edit.GetObjects()) {
        object.SetAttributes(GetAttributes());
        if (CDepartment* const department = object.AsDepartment())
            department->SetLaneFill(m_laneFill.working);
    }
    selection.MarkFormatStale();
    edit.End();
}

}  // namespace ledgrove
