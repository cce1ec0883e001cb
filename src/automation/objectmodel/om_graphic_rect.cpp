// The rectangle views of a graphic.
#include "automation/objectmodel/om_graphic_rect.h"

#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_error.h"
#include "platform/graphics/symbols/box_symbols.h"

namespace ledgrove {

// Reads and writes the edges and corner rounding of a box symbol, mostly as fractions of the
// outermost symbol's space. Each access to the box fetches the symbol anew through GetBoxSymbol.
// Getters convert units to fractions; the edge setters go through ChangeBox, which lets them alter
// a copy of the box and writes it back within one edit. Rounding touches no edge and so opens its
// own edit.
CSymBox& COmGraphicBoxBase::GetBoxSymbol() const {
    // The graphic made the view for a box symbol; one that is no longer a box reads as gone.
    auto* box = dynamic_cast<CSymBox*>(&GetSymbol());
    if (!box)
        ThrowOmError(E_UNEXPECTED);
    return *box;
}

template <class Change>
void COmGraphicBoxBase::ChangeBox(Change&& change) const {
    CSymBox& symbol = GetBoxSymbol();
    Edit([&] {
        // A copy, so the symbol sees both edges of a move in one SetBox, and nothing at all if the
        // callback throws.
        Rect box = symbol.GetBox();
        change(symbol, box);
        symbol.SetBox(box);
    });
}

double COmGraphicBoxBase::GetHeight() const {
    CSymBox& symbol = GetBoxSymbol();
    const Rect& box = symbol.GetBox();
    // Edges at 2,000,000,000 and -2,000,000,000 lie further apart than 32 bits can hold, hence the
    // saturating difference.
    return ToRelativeHeight(symbol, SaturatedDifference(box.bottom, box.top));
}

void COmGraphicBoxBase::SetHeight(double height) {
    ChangeBox(
        [&](CSymBox& symbol, Rect& box) { box.bottom = SaturatedSum(box.top, FromRelativeHeight(symbol, height)); });
}

double COmGraphicBoxBase::GetLeft() const {
    CSymBox& symbol = GetBoxSymbol();
    return ToRelativeX(symbol, symbol.GetBox().left);
}

void COmGraphicBoxBase::SetLeft(double left) {
    ChangeBox([&](CSymBox& symbol, Rect& box) {
        const std::int32_t moved = FromRelativeX(symbol, left);
        // The right edge must move first, as the shift is taken from the old left. A box from 100
        // to 300 moved to 150 gets right 350, then left 150; in the other order the shift would be
        // 0 and the width would change.
        box.right = SaturatedSum(box.right, SaturatedDifference(moved, box.left));
        box.left = moved;
    });
}

double COmGraphicBoxBase::GetTop() const {
    CSymBox& symbol = GetBoxSymbol();
    return ToRelativeY(symbol, symbol.GetBox().top);
}

void COmGraphicBoxBase::SetTop(double top) {
    ChangeBox([&](CSymBox& symbol, Rect& box) {
        const std::int32_t moved = FromRelativeY(symbol, top);
        // Bottom before top, for the same reason as in SetLeft.
        box.bottom = SaturatedSum(box.bottom, SaturatedDifference(moved, box.top));
        box.top = moved;
    });
}

double COmGraphicBoxBase::GetWidth() const {
    CSymBox& symbol = GetBoxSymbol();
    const Rect& box = symbol.GetBox();
    return ToRelativeWidth(symbol, SaturatedDifference(box.right, box.left));
}

void COmGraphicBoxBase::SetWidth(double width) {
    ChangeBox(
        [&](CSymBox& symbol, Rect& box) { box.right = SaturatedSum(box.left, FromRelativeWidth(symbol, width)); });
}

ComPtr<IOmApplication> COmGraphicBoxBase::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmGraphic> COmGraphicBoxBase::GetParent() const {
    ComPtr<IOmGraphic> graphic;
    ThrowIfFailed(GetOmGraphic(CopyLink(), 0, kOmModelVersion, graphic.Put()));
    return graphic;
}

double COmGraphicRoundedRect::GetRounding() const {
    CSymBox& symbol = GetBoxSymbol();
    const Rect frame = symbol.GetOutermostSymbol().GetCoordinateSpace();
    return ToRelativeWidth(symbol, symbol.GetRounding(CPosition2D{frame}));
}

void COmGraphicRoundedRect::SetRounding(double rounding) {
    CSymBox& symbol = GetBoxSymbol();
    Edit([&] {
        // Written as a negated range so that NaN, which fails every comparison, is refused too; 0
        // and 0.5 themselves pass.
        if (!(rounding >= 0.0 && rounding <= 0.5))
            ThrowOmError(IDE_OM_BAD_PROPORTION);
        const CPosition2D own{symbol.GetBox()};
        // For a box 200 wide, 0.25 gives 50 units. GetRounding works over the outermost frame
        // instead, so the fraction it answers can differ from the one set here.
        symbol.SetRounding(own, FractionToUnits(rounding * own.width));
    });
}

HRESULT GetOmGraphicRect(std::unique_ptr<COmGraphicLink> link, int version, IOmGraphicRect** result) {
    return MakeOmGraphicView<COmGraphicRect>(std::move(link), version, result);
}

HRESULT GetOmGraphicRoundedRect(std::unique_ptr<COmGraphicLink> link, int version, IOmGraphicRoundedRect** result) {
    return MakeOmGraphicView<COmGraphicRoundedRect>(std::move(link), version, result);
}

}  // namespace ledgrove
