// A label's settings and records. Its texts are in shape_label_text.cpp.
#include "core/model/labels/shape_label.h"

#include <algorithm>
#include <utility>

#include "core/data/textfields/text_field.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/labels/label_undo.h"
#include "core/model/labels/shape_label_list.h"
#include "core/model/records/memory_archive.h"
#include "core/model/undo/transactions.h"
#include "core/text/model/rich_text.h"
#include "resources/shapes_ids.h"

namespace ledgrove {
namespace {

// The values are written as record ids, and ReadRecord chooses its case by them, so an entry has
// to keep its number once stored labels use it.
enum class LabelRecord : std::uint32_t {
    Position = 0x26001,
    FontStyle = 0x26002,
    Field = 0x26003,
    WidthAndFlags = 0x26004,
    End = 0x26FFF,
};

StyleRotation ToStyleRotation(LabelRotation rotation) {
    if (rotation == LabelRotation::Upward)
        return StyleRotation::ThreeQuarters;
    return rotation == LabelRotation::Downward ? StyleRotation::Quarter : StyleRotation::None;
}

// Undoes ToStyleRotation. Any style rotation other than the two quarter turns becomes None, so
// SetFontStyle cannot leave a label with a direction that LabelRotation lacks.
LabelRotation ToLabelRotation(StyleRotation rotation) {
    if (rotation == StyleRotation::ThreeQuarters)
        return LabelRotation::Upward;
    return rotation == StyleRotation::Quarter ? LabelRotation::Downward : LabelRotation::None;
}

// Without a document a temporary one supplies the default. The style is returned by value because
// that document is gone when the function returns.
CFontStyle GetNumberFontOf(const CGrovDoc* document) {
    if (document)
        return document->GetDefaultFontStyle(DefaultFont::ShapeNumber);
    CGrovDoc scratch;
    scratch.InitDefaultStyles();
    return scratch.GetDefaultFontStyle(DefaultFont::ShapeNumber);
}

}  // namespace

CShapeLabel::CShapeLabel() = default;

CShapeLabel::CShapeLabel(const CShapeLabel& other) {
    Assign(other);
}

CShapeLabel::~CShapeLabel() = default;

// Clones the field, so that two labels never share one. The owner and the wrappers stay untouched,
// and callers do the recording: ApplyFrom calls RecordLabelChange first.
void CShapeLabel::Assign(const CShapeLabel& other) {
    m_field = other.m_field ? other.m_field->Clone() : nullptr;
    m_position = other.m_position;
    m_fontStyle = other.m_fontStyle;
    m_maxWidth = other.m_maxWidth;
    m_flags = other.m_flags;
    FreeText();
}

bool CShapeLabel::IsSame(const CShapeLabel& other, bool strict) const {
    // With a field on both sides the fields themselves are compared. Otherwise at least one
    // pointer is null, and the pointers differ just when one label has a field; two labels without
    // fields count as the same.
    if (m_field && other.m_field ? !m_field->IsSame(*other.m_field, strict) : m_field != other.m_field)
        return false;
    return !strict || (m_fontStyle.Equals(other.m_fontStyle) && m_position == other.m_position &&
                       m_maxWidth == other.m_maxWidth && m_flags == other.m_flags);
}

CDiagramObject* CShapeLabel::GetHost() const {
    return m_owner ? m_owner->GetHost() : nullptr;
}

bool CShapeLabel::Shows(TextFieldKind kind) const {
    return m_field && m_field->GetKind() == kind;
}

void CShapeLabel::SetField(std::unique_ptr<CTextField> field, bool takeDefaults) {
    m_field = std::move(field);
    if (m_field && takeDefaults) {
        const int width = m_field->GetDefaultLabelOption(LabelOption::MaxWidth);
        m_maxWidth = width != 0 ? width : kNoMaxWidth;
        m_flags.Set(LabelFlag::ShowNames, m_field->GetDefaultLabelOption(LabelOption::ShowNames) != 0);
    }
    FreeText();
}

std::string CShapeLabel::GetFieldName() const {
    return m_field ? m_field->GetName(FieldNameVariant::Short, GetHost() ? GetHost()->GetDocument() : nullptr) : "";
}

void CShapeLabel::SetPosition(const LabelPosition& position, bool setAlignment) {
    m_position = position;
    // The direction is held in both the position and the font style; this method and SetFontStyle
    // set the two together.
    m_fontStyle.rotation = ToStyleRotation(position.rotation);
    // Columns 0, 1 and 2 become -1, 0 and 1: BottomRight is 8, its column is 8 % 3 = 2, and its
    // alignment 1. The exchange below returns the old alignment, so the text is freed only when it
    // differs.
    const auto alignment = static_cast<StyleAlign>(position.GetAnchorColumn() - 1);
    // A text that is merely moved is kept, and with it the value that a frozen label shows.
    if (setAlignment && std::exchange(m_fontStyle.horizontalAlign, alignment) != alignment)
        FreeText();
    else if (CDiagramObject* host = GetHost())
        host->NoteBoundsChanged();
}

void CShapeLabel::MoveBy(Size distance) {
    CDiagramObject* host = GetHost();
    if (distance == Size{} || !host || !host->GetChart())
        return;
    CObjectTransaction edit{*host->GetChart(), IDS_UNDO_MOVE_LABEL, CObjectSet{*host}};
    if (!edit.Begin())
        return;
    // Repaints the old place while the label is still there. The undo action copies the present
    // settings, so it has to be recorded before SetPosition.
    Invalidate();
    RecordLabelChange(*this);

    CPosition2D moved{distance.cx, distance.cy, 0, 0};
    // The distance runs along the page but the offset along the host's axes, so the host's angle
    // is turned back. For a host turned a quarter, that means three quarters of a turn onward.
    moved.Rotate({}, kFullTurn - NormalizeAngle(host->GetNormalizedPosition().angle));
    LabelPosition position = m_position;
    position.offset = {SaturatedSum(position.offset.cx, moved.x), SaturatedSum(position.offset.cy, moved.y)};
    SetPosition(position, false);

    Invalidate();
    edit.End();
}

// A label with a face name returns its own style whole. Otherwise the style is layered: the
// document's number font, the chart's field font for data values, and last the fields set on the
// label, so that they win.
CFontStyle CShapeLabel::GetFontStyle(const CGrovDoc* document) const {
    if (!m_fontStyle.faceName.empty())
        return m_fontStyle;
    CFontStyle style = GetNumberFontOf(!document && GetHost() ? GetHost()->GetDocument() : document);
    // Field values are shown in the chart's field font, where it has one.
    if (const CChart* chart = GetHost() ? GetHost()->GetChart() : nullptr; chart && Shows(TextFieldKind::DataValues))
        static_cast<FontStyleFields&>(style) = chart->GetFieldFont(style);
    style.ApplySetFields(m_fontStyle);
    return style;
}

void CShapeLabel::SetFontStyle(const CFontStyle& style) {
    m_fontStyle = style;
    m_position.rotation = ToLabelRotation(style.rotation);
    m_fontStyle.rotation = ToStyleRotation(m_position.rotation);
    FreeText();
}

void CShapeLabel::SetMaxWidth(int width) {
    m_maxWidth = width;
    FreeText();
}

void CShapeLabel::SetHidden(bool hidden) {
    m_flags.Set(LabelFlag::Hidden, hidden);
    FreeText();
}

void CShapeLabel::SetShowNames(bool show) {
    m_flags.Set(LabelFlag::ShowNames, show);
    FreeText();
}

void CShapeLabel::Write(CMemoryArchive& ar) const {
    ar.WriteRecord(LabelRecord::Position, [&] {
        WritePoint(ar, m_position.place);
        WriteSize(ar, m_position.offset);
        ar.Write<std::int16_t>(ToUnderlying(m_position.anchor));
        ar.Write<std::int16_t>(ToUnderlying(m_position.rotation));
    });
    ar.WriteRecord(LabelRecord::FontStyle, [&] { m_fontStyle.Write(ar, FontStyleVersion::Rotation); });
    // Read does not clear m_field, so a label read without this record keeps the field it had.
    // CShapeLabelList::Read fills new labels, which have none.
    if (m_field)
        ar.WriteRecord(LabelRecord::Field, [&] { WriteTextField(*m_field, ar); });
    ar.WriteRecord(LabelRecord::WidthAndFlags, [&] {
        ar.Write<std::int32_t>(m_maxWidth);
        ar.Write<std::uint32_t>(m_flags.ToBits());
    });
    ar.WriteRecord(LabelRecord::End);
}

void CShapeLabel::Read(CMemoryArchive& ar) {
    ar.ReadFamily(LabelRecord::End, [&](LabelRecord) { return ReadRecord(ar); });
    FreeText();
}

bool CShapeLabel::ReadRecord(CMemoryArchive& ar) {
    switch (ar.RecID<LabelRecord>()) {
    case LabelRecord::Position:
        m_position.place = ReadPoint(ar);
        m_position.offset = ReadSize(ar);
        // Holds the stored anchor to 0 to 8, so that its row and column stay within 0 to 2: 12 is
        // read as BottomRight, -1 as TopLeft.
        m_position.anchor = std::clamp(static_cast<LabelAnchor>(ar.Read<std::int16_t>()), LabelAnchor::TopLeft,
                                       LabelAnchor::BottomRight);
        m_position.rotation = static_cast<LabelRotation>(ar.Read<std::int16_t>());
        return true;
    case LabelRecord::FontStyle:
        m_fontStyle.Read(ar, FontStyleVersion::Rotation);
        return true;
    case LabelRecord::Field:
        m_field = ReadTextField(ar);
        return true;
    case LabelRecord::WidthAndFlags:
        m_maxWidth = ar.Read<std::int32_t>();
        m_flags = Flags<LabelFlag>::FromBits(ar.Read<std::uint32_t>());
        return true;
    default:
        return false;
    }
}

}  // namespace ledgrove
