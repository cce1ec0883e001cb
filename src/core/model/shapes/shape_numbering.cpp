// A shape's number, and the label that shows it.
#include "core/data/textfields/text_field.h"
#include "core/model/labels/shape_label_list.h"
#include "core/model/shapes/shape.h"

namespace ledgrove {

// Keeps a shape's number and reaches the label list that shows it. GetNumberTextItems makes the
// list when it is first needed; queries and hiding do not, and without a list they use a default
// format or report the number as not shown.
CShapeLabelList& CShape::GetNumberTextItems() {
    if (!m_labels)
        m_labels = std::make_unique<CShapeLabelList>(this);
    return *m_labels;
}

CShapeLabel* CShape::GetNumberTextItem() const {
    return m_labels ? m_labels->GetCurrentItem() : nullptr;
}

void CShape::SetNumberValue(NumberCounters counters) {
    m_number = std::move(counters);
    // Comes after the assignment, so that fields are updated with the new number.
    UpdateFields(TextFieldKind::ShapeNumber);
}

CShapeNumber CShape::GetNumberFormat() const {
    return m_labels ? m_labels->GetNumberFormat() : CShapeNumber{};
}

std::string CShape::FormatNumber() const {
    return GetNumberFormat().Format(m_number);
}

bool CShape::IsNumberShown() const {
    return m_labels && m_labels->IsNumberShown();
}

void CShape::SetNumberShown(bool show, RecordUndo recordUndo) {
    if (show)
        GetNumberTextItems().ShowNumber(recordUndo);
    else if (m_labels)
        m_labels->HideNumber(false, recordUndo);
}

void CShape::SetNumberFromText(std::string_view text, bool shown) {
    // The label list turns the text into counters, so the list exists afterwards even if the
    // number is not to be shown.
    SetNumberValue(GetNumberTextItems().SetNumber(text, shown));
}

void CShape::SetNumberPlacement(OldNumberPlacement placement) {
    // Read before GetOrCreate, which may add a label. The label is then given back the visibility
    // found here, so moving a hidden number does not reveal it.
    const bool shown = IsNumberShown();
    if (placement == OldNumberPlacement::Left || placement == OldNumberPlacement::Right) {
        const bool left = placement == OldNumberPlacement::Left;
        CShapeLabel& label = GetNumberTextItems().GetOrCreate();
        label.SetPosition(LabelPosition::FromPreset(left ? LabelPreset::InsideTopLeft : LabelPreset::InsideTopRight),
                          true);
        label.SetHidden(!shown);
    } else if (placement == OldNumberPlacement::Hidden && shown) {
        GetNumberTextItem()->SetHidden(true);
    }
}

}  // namespace ledgrove
