// Hands the texts of an object their boxes, and paints them.
#include "core/model/objects/diagram_object.h"
#include "core/text/areas/text_areas.h"
#include "core/text/editing/formatter.h"
#include "core/text/model/rich_text.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/symbols/symbol.h"

namespace ledgrove {
namespace {

// Lays out and paints the texts that an object has in its areas. Layout and painting both start
// from the owner's position, divide its upright frame into one rectangle for each area, take off
// the margin and place the result on the page, so a text is drawn in the box it was measured for.
// Layout stores the box in the text, while painting works it out again and leaves the areas and
// texts unchanged. The colour behind an opaque text is looked up on the way, from the area's fill
// to the owner's.
std::optional<COLORREF> FindFillColor(const CAttributeSet& attributes) {
    const std::optional<std::int32_t> color = attributes.Find(Attribute::FillColor);
    // A stored colour counts only while the fill kind is not None; where no kind is stored, Solid
    // is assumed.
    if (!color || attributes.GetAttribute(Attribute::FillKind, FillKind::Solid) == FillKind::None) {
        return std::nullopt;
    }
    return static_cast<COLORREF>(*color);
}

void DrawBackground(const CTextArea& area, const CPosition2D& position, CDrawInfo& info) {
    const Ref<CSymbol> rectangle = CreateRectangle(position.GetRect());
    rectangle->SetAttributes(area.GetAttributes());
    rectangle->Draw(info, {position});
}

}  // namespace

COLORREF GetTextBackground(const CTextArea& area, const CDiagramObject* owner) {
    std::optional<COLORREF> color = FindFillColor(area.GetAttributes());
    if (!color && owner) {
        CAttributeSet attributes;
        owner->GetAttributes(attributes);
        // The owner is held to the same rule as the area, so an owner with a fill kind of None
        // leaves the window colour.
        color = FindFillColor(attributes);
    }
    return color.value_or(kWindowColor);
}

void CTextAreas::UpdateTextLayout(const CTextAreaRef& owner) const {
    const CPosition2D position = owner.GetOwnerPosition();
    for (std::size_t index = 0; index < m_areas.size(); ++index) {
        if (CRichText* text = owner.GetTextArea(static_cast<int>(index))) {
            // The margin comes off while the rectangle is still upright in the owner's frame;
            // PlaceArea then turns it and swaps its sides for a text that runs up or down.
            const Rect inside = WithoutMargin(LayoutArea(position.GetRect(), index), m_areas[index].GetMargin());
            const CPosition2D box = PlaceArea(position, inside, text->GetDirection());
            // The owner's angle alone goes in here, while Draw passes on the angle of the placed
            // box.
            SetTextAngle(*text, position.angle);
            text->SetMinimumEditorHeight(box.height);
            text->SetLayout(text->GetFlags(), box.width, box.height);
        }
    }
}

void CTextAreas::Draw(const CTextAreaRef& owner, CDrawInfo& info) const {
    TextDrawFlags flags;
    flags.Set(TextDrawFlag::Screen, info.IsScreen());
    flags.Set(TextDrawFlag::Clip, info.HasOption(DrawOption::ClipText));

    const CPosition2D position = owner.GetOwnerPosition();
    const std::vector<Rect> rects = LayoutAreas(position.GetRect());
    for (std::size_t index = 0; index < rects.size(); ++index) {
        const CTextArea& area = m_areas[index];
        const CRichText* text = owner.GetTextArea(static_cast<int>(index));
        // An area without text still needs a direction, as its background is placed by it.
        const TextDirection direction = text ? text->GetDirection() : TextDirection::Upright;
        if (area.HasBackground()) {
            DrawBackground(area, PlaceArea(position, rects[index], direction), info);
        }
        if (text && !info.HasOption(DrawOption::NoText)) {
            // The background above covers the whole rectangle of the area, and only the text keeps
            // clear of the margin.
            const CPosition2D box = PlaceArea(position, WithoutMargin(rects[index], area.GetMargin()), direction);
            const bool opaque = text->GetFlags().Has(TextFlag::Opaque);
            const COLORREF background = opaque ? GetTextBackground(area, text->GetOwner()) : kWindowColor;
            text->Draw(info, box.GetRect(), box.TopLeft(), box.angle, background, flags);
        }
    }
}

}  // namespace ledgrove
