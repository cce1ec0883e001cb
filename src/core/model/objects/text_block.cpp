// A text block's frame: its place, its format and its picture.
#include "core/model/objects/text_block.h"

#include "core/diagramtypes/lanes/department.h"
#include "core/lines/connections/connection.h"
#include "core/lines/drawing/effect_drawing.h"
#include "core/lines/line.h"
#include "core/model/chart/chart.h"
#include "core/text/editing/text_edit.h"
#include "core/text/model/rich_text.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/symbols/symbol.h"

namespace ledgrove {
namespace {

// Keeps a text block's frame: where it is, how it is formatted and what it paints. The place is
// stored relative to the lane if there is one and no leader line; GetPosition() and SetPosition()
// convert it. A format is split in two, the shadow and depth effects in m_effects and the rest in
// the symbol, and Draw() brings both together again. A change of place, symbol or format ends in
// NoteBoundsChanged(), and SetPosition() also refits the frame through Recalc().
Ref<CSymbol> MakeInvisibleFrame() {
    Ref<CSymbol> frame = CreateRectangle({0, 0, 1, 1});
    frame->SetAttributes({{Attribute::FillKind, FillKind::None},
                          {Attribute::FillColor, kWindowTextColor},
                          {Attribute::LineColor, kWindowColor},
                          {Attribute::LineStyle, LineStyle::Solid},
                          {Attribute::LineWidth, 1}});
    return frame;
}

}  // namespace

CTextBlock::CTextBlock() : CTextBlock(nullptr) {}

CTextBlock::CTextBlock(Ref<CSymbol> symbol) : CDiagramObject(ObjectType::TextBlock), m_symbol(std::move(symbol)) {
    m_textAreas.GetMainArea().SetMargin(0);
    // The member is tested because the parameter has already been moved from.
    if (m_symbol)
        SetTextSizing(TextSizing::Fixed);
    else
        m_symbol = MakeInvisibleFrame();
}

CTextBlock::~CTextBlock() = default;

bool CTextBlock::HasCapability(Capability capability) const {
    switch (capability) {
    case Capability::HasText:
    case Capability::RotatableText:
        return !IsEmpty() && !m_isRecordLabel;
    case Capability::EditableText:
    case Capability::Rotatable:
    case Capability::ClosedOutline: {
        // A symbol without geometry gives no outline here, so it is refused like an open outline
        // or one of several parts.
        const std::optional<CPolyGeometry> outline = GetGeometry();
        return outline && outline->size() == 1 && outline->IsClosed();
    }
    case Capability::Flippable:
        return false;
    case Capability::Formattable:
        return true;
    default:
        return CDiagramObject::HasCapability(capability);
    }
}

bool CTextBlock::IsEmpty() const {
    return !m_text || m_text->IsEmpty();
}

void CTextBlock::SetChart(CChart& chart, bool loading) {
    CDiagramObject::SetChart(chart, loading);
    if (m_leaderAttributes.IsEmpty())
        m_leaderAttributes = chart.GetDefaultAttributes(DefaultAttributes::Polygon);
}

void CTextBlock::OnDoubleClick(CView* /*view*/) {
    if (CChart* const chart = GetChart())
        BeginTextEdit(*chart, {.selectAll = true});
}

// GetPosition() adds this point and SetPosition() takes it off, so both must use the same one. In
// a lane whose corner is (200, 100), a block set to (230, 140) is stored at (30, 40); with a
// leader line it is stored at (230, 140).
Point CTextBlock::GetOrigin() const {
    const CDepartment* const lane = GetDepartment();
    return lane && !HasLeaderLine() ? lane->GetLaneRect().TopLeft() : Point{};
}

CPosition2D CTextBlock::GetPosition() const {
    const Point origin = GetOrigin();
    CPosition2D position = m_position;
    position.Translate(origin.x, origin.y);
    return position;
}

void CTextBlock::SetPosition(const CPosition2D& position, PositionChange change) {
    const Point shift = -GetOrigin();
    m_position = position;
    m_position.Translate(shift.x, shift.y);
    // The nominal size is the least size to which Recalc() may shrink the frame. The fit itself
    // comes back here with PositionChange::Initial, so a frame that its text has enlarged does not
    // raise that least size, unless the nominal size lacks width or depth.
    if (change == PositionChange::Placement || GetNominalSize().cx == 0 || GetNominalSize().cy == 0)
        SetNominalSize({position.width, position.height});
    NoteBoundsChanged();
    // When the fit itself has called SetPosition(), m_isFitting makes this return at once instead
    // of starting another fit.
    Recalc();
    NotifyPositionChanged(change);
}

void CTextBlock::Offset(int dx, int dy) {
    m_position.Translate(dx, dy);
    NoteBoundsChanged();
}

std::optional<CPolyGeometry> CTextBlock::GetGeometry() const {
    if (!m_symbol->HasGeometry())
        return std::nullopt;
    return m_symbol->GetActualGeometry(GetPosition());
}

// A label beside a line snaps by the line's end from which its distance is counted, a free block
// by its centre, and a label attached in another way without a leader line by nothing.
std::vector<Point> CTextBlock::GetSnapPoints() const {
    if (m_isRecordLabel)
        return {};
    if (HasLeaderLine())
        return {GetHostAttachPoint()};
    const CConnection* const connection = GetHostConnection();
    if (!connection)
        return {GetPosition().GetCenterPt()};
    const CLine* const line = connection->GetHost().AsLine();
    if (line && connection->GetHostPoint().GetKind() == AttachKind::BesideLine)
        return {line->GetEndPoint(connection->GetHostPoint().GetPathOffset().from)};
    return {};
}

HandleType CTextBlock::GetHandleType(int index) const {
    return index == 0 ? HandleType::TextAttach : HandleType::Vertex;
}

CDepartment* CTextBlock::GetDepartment() const {
    return m_department ? m_department->AsDepartment() : nullptr;
}

void CTextBlock::SetDepartment(CDepartment* department) {
    m_department = department;
    NoteBoundsChanged();
}

void CTextBlock::SetSymbol(Ref<CSymbol> symbol) {
    // Null becomes the invisible frame, since the other methods use m_symbol without a test.
    m_symbol = symbol ? std::move(symbol) : MakeInvisibleFrame();
    NoteBoundsChanged();
}

bool CTextBlock::HasVisibleFrame() const {
    // The frame from MakeInvisibleFrame() fails both tests below: it has no fill, and its line has
    // the window's colour. An attribute that is not set counts as a solid fill or a black line,
    // and so as visible.
    const CAttributeSet attributes = m_symbol->GetAttributes();
    return attributes.GetAttribute(Attribute::FillKind, FillKind::Solid) != FillKind::None ||
           attributes.GetAttribute(Attribute::LineColor, kBlack) != kWindowColor;
}

void CTextBlock::GetAttributes(CAttributeSet& attributes) const {
    m_symbol->GetAttributes().ApplyTo(attributes);
    m_effects.GetAttributes(attributes);
}

void CTextBlock::SetAttributes(const CAttributeSet& attributes) {
    CAttributeSet frame = attributes;
    frame.RemoveAttributes(Attribute::SourceArrowStyle, Attribute::DestArrowColor);
    // A hollow frame would show its own shadow or sides through its text.
    const bool hasEffect = frame.GetAttribute(Attribute::ShadowKind, kNoShadow) != kNoShadow ||
                           frame.GetAttribute(Attribute::ThreeDKind, kNo3D) != kNo3D;
    // This has to come before the effects are removed from the frame's set, because the test above
    // reads them there.
    if (hasEffect && frame.GetAttribute(Attribute::FillKind, FillKind::Solid) == FillKind::None)
        frame.SetAttribute(Attribute::FillKind, FillKind::Solid);
    frame.RemoveAttributes(Attribute::ShadowKind, Attribute::ThreeDDepth);
    m_symbol->SetAttributes(frame);
    // Takes the caller's full set, as the frame's copy has just lost its effects.
    m_effects.SetFromAttributes(attributes);
    NoteBoundsChanged();
}

void CTextBlock::SetLeaderAttributes(const CAttributeSet& attributes) {
    m_leaderAttributes = attributes;
    NoteBoundsChanged();
}

void CTextBlock::Draw(CDrawInfo& info) {
    DrawWithEffects(*m_symbol, m_effects, info, GetPosition());
    if (m_text && !info.HasOption(DrawOption::NoText))
        m_textAreas.Draw(*this, info);
    if (HasLeaderLine())
        MakeLeaderSymbol()->DrawInNativeCoordinateSpace(info);
}

void CTextBlock::DrawTrackingOutline(CDrawInfo& info, const CPosition2D& position) const {
    m_symbol->DrawWireframe(info, position);
}

Rect CTextBlock::GetDrawBounds() const {
    Rect bounds = GetBounds().Hull(GetBoundsWithEffects(*m_symbol, m_effects, GetPosition()));
    if (HasLeaderLine()) {
        // The leader runs outside the frame, so the frame's bounds alone would not cover what
        // Draw() paints.
        bounds = bounds.Hull(MakeLeaderSymbol()->CalcVisibleBounds(CPosition2D{}));
        if (m_lastHostPoint)
            bounds = bounds.Hull(Rect::FromCorners(*m_lastHostPoint, *m_lastHostPoint));
    }
    return bounds;
}

}  // namespace ledgrove
