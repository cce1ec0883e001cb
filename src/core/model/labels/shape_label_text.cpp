// Building, measuring, refreshing and drawing the texts of a label.
#include "core/data/textfields/text_field.h"
#include "core/model/chart/chart.h"
#include "core/model/labels/shape_label.h"
#include "core/model/shapes/shape.h"
#include "core/text/fonts/font_desc.h"
#include "core/text/model/rich_text.h"
#include "platform/graphics/attributes/color.h"
#include "platform/graphics/drawing/draw_info.h"

namespace ledgrove {
namespace {

// Goes between the names and the values when `Layout` adds up the width of a two-column label.
constexpr int kColumnGap = kUnitsPerInch / 16;

/// The text keeps its flags, apart from how its box follows it.
void SetBox(CRichText& text, TextFlags grow, Size size) {
    // An empty `grow` clears the grow flags, so the box keeps the size given here.
    text.SetLayout(WithField(text.GetFlags(), kGrowFlags, grow.ToBits()), size.cx, size.cy);
}

}  // namespace

void DrawLabelText(const CRichText& text, CDrawInfo& drawInfo, const LabelPlacement& placement) {
    text.Draw(drawInfo, placement.rect, placement.pivot, placement.rotation, kWindowColor,
              drawInfo.IsScreen() ? TextDrawFlags{TextDrawFlag::Screen} : TextDrawFlags{});
}

// Data values with names get a text for each column; a label of another field puts the name and
// the value into one text.
bool CShapeLabel::IsTwoColumn() const {
    return ShowsNames() && Shows(TextFieldKind::DataValues);
}

CRichText* CShapeLabel::GetText() const {
    BuildText();
    return m_text.get();
}

std::unique_ptr<CRichText> CShapeLabel::CreateText() const {
    // The placement turns the label as a whole, so its text is upright.
    CFontStyle style = GetFontStyle();
    style.rotation = StyleRotation::None;
    auto text = CRichText::Create(style.GetAlignmentFlags() | kGrowFlags, GetHost()->GetChart()->GetFontTable(), {1, 1},
                                  style.GetTextFormat(), style.color);
    text->SetOwner(GetHost());
    return text;
}

// Builds on demand from const getters. The field, host and chart are tested before
// `HasStaleMarker`, which uses the host unchecked. A text that exists is kept until the marker
// text differs from the one it was built with.
void CShapeLabel::BuildText() const {
    if (!m_field || !GetHost() || !GetHost()->GetChart() || (m_text && !HasStaleMarker()))
        return;
    m_text = CreateText();
    if (IsTwoColumn()) {
        // Values align right and names left in boxes of the same full width, which keeps the
        // columns apart although both texts are drawn at one place.
        m_text->SetFlags(WithAlignment(m_text->GetFlags(), HorizontalAlignment::Right));
        m_nameText = CreateText();
        m_nameText->SetFlags(WithAlignment(m_nameText->GetFlags(), HorizontalAlignment::Left));
        m_nameText->InsertField(CreateTextField(TextFieldKind::DataNames));
    } else if (ShowsNames()) {
        m_text->InsertAt(0, m_field->GetName(FieldNameVariant::Long, GetHost()->GetDocument()) + ": ");
    }
    // The text gets a clone, so the label still has its own field for the next build.
    m_text->InsertField(m_field->Clone());
    AppendMarkerText();
    Layout();
}

/// A number that stands in the place of the shape's indicators shows them.
std::string CShapeLabel::GetMarkerText() const {
    const CShape* shape = GetHost()->AsShape();
    // Hosts that are not shapes, labels of other fields and number labels at other places get an
    // empty marker text.
    const bool takesTheirPlace =
        shape && Shows(TextFieldKind::ShapeNumber) && m_position.FindPresetPosition() == LabelPreset::InsideTopCentre;
    return takesTheirPlace ? shape->BuildIndicatorText(false) : "";
}

bool CShapeLabel::HasStaleMarker() const {
    // A change of the indicators, or a move to or from the top centre, shows up here and makes the
    // next `BuildText` start afresh.
    return GetMarkerText() != m_markerText;
}

void CShapeLabel::AppendMarkerText() const {
    // Stored even when empty, because `HasStaleMarker` compares with what the built text contains.
    m_markerText = GetMarkerText();
    if (m_markerText.empty())
        return;
    const CFontStyle& style = GetHost()->GetChart()->GetNumberFontStyle();
    // The marker follows the field, in the chart's number font and colour instead of the label's
    // own.
    m_text->InsertText(m_text->GetCharCount(), m_markerText, m_text->MakeFormat(style.GetTextFormat(), style.color));
}

void CShapeLabel::Layout() const {
    // The last layout left the box at a fixed size, so it must be able to grow again before the
    // text is measured.
    SetBox(*m_text, kGrowFlags, {1, 1});
    int width = m_text->GetMaxLineWidth();
    if (m_nameText) {
        SetBox(*m_nameText, kGrowFlags, {1, 1});
        // Two columns are not wrapped, whatever `m_maxWidth` says. Names 30 wide and values 20
        // wide make a label of 50 plus the gap.
        width += kColumnGap + m_nameText->GetMaxLineWidth();
    } else if (m_maxWidth > 0 && width > m_maxWidth) {
        SetBox(*m_text, TextFlag::GrowHeight, {m_maxWidth, 1});
        // Wrapped lines can be shorter than the limit: with a limit of 100, a line of 150 may
        // break into lines of 90 and 60, and the label is then 90 wide.
        width = m_text->GetMaxLineWidth();
    }
    m_textSize = {width, m_text->GetTextHeight()};

    // Each text aligns its lines within the box of the whole label.
    for (CRichText* text : GetBuiltTexts())
        SetBox(*text, {}, m_textSize);
}

// `m_markerText` can stay as it is, since a null `m_text` is enough to make `BuildText` run.
void CShapeLabel::FreeText() {
    m_text.reset();
    m_nameText.reset();
    m_textSize = {};
    if (CDiagramObject* host = GetHost())
        host->NoteBoundsChanged();
}

bool CShapeLabel::Refresh() {
    // A text that is not built yet will show the present value.
    if (!m_text || !GetHost() || !GetHost()->GetChart())
        return false;
    // Taken before the fields change, because the area that the old text covered must be repainted
    // even if the new text is smaller.
    const Rect before = GetBounds();
    bool changed = false;
    // `UpdateFields` stands left of the `||`, so the second text is updated even when the first
    // has already changed.
    for (CRichText* text : GetBuiltTexts())
        changed = text->UpdateFields() || changed;
    if (!changed)
        return false;

    // The new size has to be known before the host hears of the change and `Invalidate` repaints
    // the new area.
    Layout();
    GetHost()->NoteBoundsChanged();
    if (!before.IsEmpty())
        GetHost()->GetChart()->InvalidateRect(before);
    Invalidate();
    return true;
}

std::vector<CRichText*> CShapeLabel::GetBuiltTexts() const {
    std::vector<CRichText*> texts{m_text.get(), m_nameText.get()};
    std::erase(texts, nullptr);
    return texts;
}

Size CShapeLabel::GetTextSize() const {
    // `m_textSize` is set by `Layout` at the end of a build, so the text must exist before the
    // size is read.
    BuildText();
    return m_textSize;
}

LabelPlacement CShapeLabel::GetPlacement() const {
    // The host is used unchecked here and in `GetPosition`, so callers need a label that has one.
    return ComputeLabelRect(GetHost()->GetPosition(), GetTextSize(), m_position);
}

CPosition2D CShapeLabel::GetPosition() const {
    return ComputeLabelPosition(GetHost()->GetPosition(), GetTextSize(), m_position);
}

Rect CShapeLabel::GetBounds() const {
    return GetPosition().GetRectBounds();
}

void CShapeLabel::Draw(CDrawInfo& drawInfo) const {
    // Asking for the placement builds the texts by way of `GetTextSize`. It must come before the
    // tests of `m_text` and `m_nameText`, or a label that was not measured yet would draw nothing.
    const LabelPlacement placement = GetPlacement();
    if (m_text)
        DrawLabelText(*m_text, drawInfo, placement);
    if (m_nameText)
        DrawLabelText(*m_nameText, drawInfo, placement);
}

void CShapeLabel::Invalidate() const {
    // Tested before `GetBounds`, which needs the host.
    if (!GetHost() || !GetHost()->GetChart())
        return;
    if (const Rect bounds = GetBounds(); !bounds.IsEmpty())
        GetHost()->GetChart()->InvalidateRect(bounds);
}

}  // namespace ledgrove
