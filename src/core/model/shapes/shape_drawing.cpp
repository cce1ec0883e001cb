// Drawing a shape with its effects, and how far that drawing reaches.
#include "core/diagramtypes/lanes/department.h"
#include "core/model/chart/chart.h"
#include "core/model/labels/shape_label_list.h"
#include "core/model/shapes/paint_override.h"
#include "core/model/shapes/shape.h"
#include "core/model/shapes/shape_marks.h"
#include "core/text/areas/text_area_ref.h"
#include "core/text/areas/text_areas.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/geometry/point_list.h"
#include "platform/graphics/symbols/symbol.h"

namespace ledgrove {
namespace {

/// Marks a shape that has a link or a note, and no shadow of its own.
constexpr CShadowEffect kIndicatorShadow{1, 1, kWindowTextColor};
// Added on every side of the shadow's bounds in `GetGraphicBounds`.
constexpr int kShadowMargin = kUnitsPerInch / 16;
// How far `GetDrawBounds` reaches beyond the control points, to leave room for their handles.
constexpr int kControlHandleReach = 140;
constexpr std::int32_t kGhostPattern = 13;

// Drawing and bounds both ask here, so the area marked as changed also covers a shadow that is
// only an indicator. The shape's own shadow wins, and without a chart there are no settings to
// consult.
CShadowEffect GetDrawnShadow(const CShape& shape) {
    const CShadowEffect& own = shape.GetEffects().shadow;
    if (own.kind != kNoShadow || !shape.GetChart())
        return own;
    const ChartSettings& settings = shape.GetChart()->GetSettings();
    // The two settings work in opposite directions: links are marked only when shadow marking is
    // chosen, notes unless their shadow is turned off.
    const bool marked = (settings.linkMarking == LinkMarking::Shadow && shape.HasLinks()) ||
                        (!settings.noNoteShadow && shape.GetNote());
    return marked ? kIndicatorShadow : own;
}

/// All that the graphic is drawn with, where `overrides` stands over the graphic's own.
CAttributeSet GetLook(const CSymbol& symbol, const CAttributeSet& overrides) {
    // Works on a copy, so the graphic, which other shapes of the class may share, keeps its
    // attributes.
    CAttributeSet look = symbol.GetAttributes();
    overrides.ApplyTo(look);
    return look;
}

COLORREF GetFillColor(const CAttributeSet& look) {
    return look.GetAttribute(Attribute::FillColor, kWindowColor);
}

/// How a shape looks in a lane that it only passes.
CAttributeSet MakeGhost(CAttributeSet look) {
    const FillKind kind = look.GetAttribute(Attribute::FillKind, FillKind::Solid);
    const COLORREF fill = GetFillColor(look);
    // Only a fill with a plain colour is thinned out, by mixing it with white: solid red becomes a
    // pattern of red and white. White would look no different, and hollow or patterned fills stay
    // as they are. The dotted line below applies in every case.
    if (kind != FillKind::Pattern && kind != FillKind::None && !IsSpecialColor(fill) && fill != kWhite) {
        look.SetAttribute(Attribute::FillKind, FillKind::Pattern);
        look.SetAttribute(Attribute::Pattern, kGhostPattern);
        look.SetAttribute(Attribute::SecondColor, kWhite);
    }
    look.SetAttribute(Attribute::LineStyle, LineStyle::Dot);
    return look;
}

/// The spanned lanes as rectangles; neighbours of one kind are joined.
struct LaneSplit {
    std::vector<Rect> takingPart;
    std::vector<Rect> skipped;
};

// For lanes A, B, C and D of which C is passed, `takingPart` gets A joined with B, then D, and
// `skipped` gets C. D must stay separate, since a union with A and B would cover C as well.
LaneSplit SplitByLanes(const CShape& shape) {
    LaneSplit split;
    // Tells which of the two lists received the last lane. Null at first, so the first lane always
    // starts a rectangle, and `back()` is reached only on a list that has one.
    const std::vector<Rect>* previous = nullptr;
    for (const CDepartment* lane : shape.GetSpannedDepartments()) {
        std::vector<Rect>& rects = shape.HasDepartmentName(lane->GetName()) ? split.skipped : split.takingPart;
        if (&rects == previous)
            rects.back() = rects.back().Union(lane->GetLaneRect());
        else
            rects.push_back(lane->GetLaneRect());
        previous = &rects;
    }
    return split;
}

// Draws the graphic in two passes, each limited to its own lanes: the normal look where the shape
// takes part, the ghost look where it only passes.
void DrawSplitByLanes(const CShape& shape, const CSymbol& symbol, CDrawInfo& info, const CAttributeSet& attributes) {
    const LaneSplit split = SplitByLanes(shape);
    const CAttributeSet look = GetLook(symbol, attributes);
    const CAttributeSet ghostLook = MakeGhost(look);
    const CSymbolDrawInfo normal{shape.GetPosition(), nullptr, &attributes, split.takingPart};
    // Holds a pointer to `ghostLook`, which therefore has to live until the last draw below.
    const CSymbolDrawInfo ghost{normal.position, nullptr, &ghostLook, split.skipped};
    const bool hasGhost = !split.skipped.empty();
    const C3DEffect& threeD = shape.GetEffects().threeD;
    // A copy, because its colour is changed for the ghost pass.
    CShadowEffect shadow = GetDrawnShadow(shape);

    if (shadow.kind != kNoShadow)
        shadow.DrawShadow(symbol, info, normal);
    if (threeD.stockType != kNo3D) {
        // The ghost's sides come first, so that the normal ones lie on top where the two meet.
        threeD.Draw3D(symbol, info, ghost, kWindowColor);
        threeD.Draw3D(symbol, info, normal, GetFillColor(look));
    }
    symbol.Draw(info, normal);
    if (!hasGhost)
        return;
    // Only now, after the normal shadow has been drawn in its own colour.
    shadow.color = kWindowColor;
    if (shadow.kind != kNoShadow)
        shadow.DrawShadow(symbol, info, ghost);
    symbol.Draw(info, ghost);
}

void DrawWhole(const CShape& shape, const CSymbol& symbol, CDrawInfo& info, const CAttributeSet& attributes) {
    // The empty list of rectangles means no limit to particular lanes.
    const CSymbolDrawInfo how{shape.GetPosition(), shape.GetFormFit(), &attributes, {}};
    if (const C3DEffect& threeD = shape.GetEffects().threeD; threeD.stockType != kNo3D)
        threeD.Draw3D(symbol, info, how, GetFillColor(GetLook(symbol, attributes)));
    if (const CShadowEffect shadow = GetDrawnShadow(shape); shadow.kind != kNoShadow)
        shadow.DrawShadow(symbol, info, how);
    // Drawn last, so that the graphic lies over its own sides and shadow.
    symbol.Draw(info, how);
}

Rect GetGraphicBounds(const CShape& shape, const CSymbol& symbol) {
    const CPosition2D position = shape.GetPosition();
    Rect bounds = symbol.CalcVisibleBounds({position, shape.GetFormFit(), &shape.GetOwnAttributes(), {}});
    if (const CShadowEffect shadow = GetDrawnShadow(shape); shadow.kind != kNoShadow) {
        // The shadow is measured from the graphic's actual geometry, mapped to the page, which
        // need not fill the shape's frame.
        const CPosition2D figures =
            position.CreateMappedPosition(symbol.GetCoordinateSpace(), symbol.GetNativeGeometricBounds());
        bounds = bounds.Union(shadow.GetShadowBounds(figures).Inflated(kShadowMargin));
    }
    if (const C3DEffect& threeD = shape.GetEffects().threeD; threeD.stockType != kNo3D) {
        // The edges of the sides are drawn with the shape's pen.
        const int pen = GetLook(symbol, shape.GetOwnAttributes()).GetAttribute(Attribute::LineWidth, 0);
        // The floor of 0 keeps a negative width from shrinking the rectangle.
        bounds = bounds.Union(threeD.Get3DBounds(position).Inflated(std::max(pen, 0)));
    }
    return bounds;
}

}  // namespace

// Paints from back to front: graphic, texts, indicators, labels, caption. The two hook calls
// enclose it all, so a new exit in between would leave the first one without its counterpart.
void CShape::Draw(CDrawInfo& drawInfo) {
    const CPaintOverride paint{*this};
    drawInfo.NotifyHook(DrawPhase::BeforeShape, *this);

    if (const CSymbol* symbol = GetSymbol()) {
        // Override attributes take the place of the shape's own as a whole; the two sets aren't
        // merged here.
        const CAttributeSet& attributes = paint.GetAttributes() ? *paint.GetAttributes() : m_attributes;
        // Without passed lanes there is no ghost to draw, so even a stretched shape is drawn in
        // one piece.
        if (m_laneFlags.Has({LaneFlag::InLane, LaneFlag::Stretched}) && !GetDepartmentNames().empty())
            DrawSplitByLanes(*this, *symbol, drawInfo, attributes);
        else
            DrawWhole(*this, *symbol, drawInfo, attributes);
    }
    // Holds back the text areas and the labels, but not the indicators or the caption.
    const bool withText = !drawInfo.HasOption(DrawOption::NoText);
    if (const CTextAreas* areas = FindTextAreas(); areas && withText)
        areas->Draw(*this, drawInfo);
    DrawIndicators(*this, drawInfo);
    if (m_labels && withText)
        m_labels->Draw(drawInfo);
    if (!paint.GetCaption().text.empty())
        DrawCaption(*this, drawInfo, paint.GetCaption());

    drawInfo.NotifyHook(DrawPhase::AfterShape, *this);
}

void CShape::DrawTrackingOutline(CDrawInfo& drawInfo, const CPosition2D& position) const {
    if (const CSymbol* symbol = GetSymbol())
        symbol->DrawWireframe(drawInfo, position);
}

// Has to cover whatever `Draw` paints for the shape, as the update calls below report this
// rectangle as changed; a part left out could leave remains on the screen. Without a graphic it
// starts from the plain bounds.
Rect CShape::GetDrawBounds() const {
    Rect bounds = GetSymbol() ? GetGraphicBounds(*this, *GetSymbol()) : GetBounds();
    if (const CTextAreas* areas = FindTextAreas())
        bounds = bounds.Union(areas->GetBounds(*this, true));
    bounds = bounds.Union(GetIndicatorRect());
    if (!m_controlPoints.empty())
        bounds = bounds.Union(GetBoundingBox(GetSnapPoints()).Inflated(kControlHandleReach));
    return m_labels ? m_labels->UnionBounds(bounds) : bounds;
}

// Marks the area that the shape covers before a change, and `EndUpdate` the one it covers
// afterwards. A move therefore repaints both the old and the new place, provided the change is
// made between the two calls.
void CShape::BeginUpdate() {
    if (GetChart())
        GetChart()->AddLayerChangedRect(GetDrawBounds(), GetLayerIndex());
    CDiagramObject::BeginUpdate();
}

void CShape::EndUpdate() {
    // Measured anew, since position, effects or texts may have changed since `BeginUpdate`.
    if (GetChart())
        GetChart()->AddLayerChangedRect(GetDrawBounds(), GetLayerIndex());
    CDiagramObject::EndUpdate();
}

}  // namespace ledgrove
