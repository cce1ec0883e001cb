// Selecting the objects that meet the Select command's criteria.
#include "core/editing/selection/select_matching.h"

#include "core/diagramtypes/lanes/department.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/objects/text_block.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "core/ports/view_port.h"

namespace ledgrove {
namespace {

// `SelectMatching` empties the chart's selection, walks the editable objects once and adds those
// that `Matches` accepts. That function decides by object type: some kinds need only their flag in
// the criteria, while shapes and text blocks go through tests of their own. The criteria are only
// read, so one set can serve several charts. This helper takes the `Stretched` lane flag as the
// sign that a shape reaches into a second department.
bool InSecondDepartment(const CShape& shape) {
    return shape.GetLaneFlags().Has(LaneFlag::Stretched);
}

// All conditions must hold, and an unset one lets every shape pass. The extension tests come last,
// so they see only shapes that already fit by name and department; an empty function among them is
// skipped.
bool MatchesShape(const SelectCriteria& criteria, CShape& shape) {
    if (criteria.shapeName && shape.GetName() != *criteria.shapeName)
        return false;
    if (!MatchesDepartment(criteria, shape))
        return false;
    for (const auto& test : criteria.shapeTests) {
        if (test && !test(shape))
            return false;
    }
    return true;
}

bool MatchesTextBlock(const SelectCriteria& criteria, const CTextBlock& block) {
    const bool visible = block.HasVisibleFrame();
    // The three kinds are alternatives, and one match is enough. A record label with a visible
    // frame is selected by either `filledTextBlocks` or `markedTextBlocks`, but never counts as
    // free text.
    return (criteria.filledTextBlocks && visible) || (criteria.markedTextBlocks && block.IsRecordLabel()) ||
           (criteria.freeTextBlocks && !visible && !block.IsAttached());
}

bool Matches(const SelectCriteria& criteria, CDiagramObject& object) {
    switch (object.GetType()) {
    case ObjectType::Shape:
        return criteria.shapes && MatchesShape(criteria, *object.AsShape());
    case ObjectType::Line:
        return criteria.lines;
    case ObjectType::TextBlock:
        return MatchesTextBlock(criteria, *object.AsTextBlock());
    case ObjectType::OleObject:
        return criteria.oleObjects;
    case ObjectType::Department:
        return criteria.departments;
    // Kinds not listed here are never selected, whatever the criteria say.
    default:
        return false;
    }
}

}  // namespace

bool MatchesDepartment(const SelectCriteria& criteria, const CShape& shape) {
    switch (criteria.department) {
    case SelectCriteria::Department::Any:
        return true;
    case SelectCriteria::Department::Second:
        return InSecondDepartment(shape);
    case SelectCriteria::Department::Named: {
        // A shape in two departments is refused even if one of them has the wanted name.
        if (InSecondDepartment(shape))
            return false;
        const CDepartment* department = shape.GetDepartment();
        // A department without a name matches nothing, not even an empty `departmentName`.
        return department && !department->GetName().empty() && department->GetName() == criteria.departmentName;
    }
    }
    return false;
}

void SelectMatching(CChart& chart, const SelectCriteria& criteria) {
    // The two view updates enclose both the emptying and the refilling of the selection, so the
    // whole counts as one change for the views.
    chart.UpdateAllViews(ViewHint::BeforeChange);
    CChartSelection& selection = chart.GetSelection();
    selection.DeselectAll();
    for (CDiagramObject& object : CObjectIterator{chart, IteratorKind::Editable}) {
        if (Matches(criteria, object))
            selection.Add(object);
    }
    chart.UpdateAllViews(ViewHint::AfterChange);
}

}  // namespace ledgrove
