// The poly view, the group view and the members of a group.
#include "automation/objectmodel/om_graphic_poly.h"

#include "automation/com/enumerator.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_graphic_geometry.h"
#include "automation/objectmodel/om_variants.h"
#include "platform/graphics/symbols/group_symbol.h"

namespace ledgrove {

// Serves a poly outline, a group and the members of a group as views over a graphic link. Getters
// that lead from one view to another pass on a copied link, and a member's wrapper gets a link
// made for that member, so the views share the symbol but not the link. Changes run inside Edit,
// and the collection's changes check first that the symbol is a group, so a refusal for that
// reason opens no edit. The collection holds no member list of its own: an index is matched
// against the group's members as they stand at that call. The functions at the end wrap a given
// link in a new view.
ComPtr<IOmGeometryPath> COmGraphicPoly::GetPath() const {
    ComPtr<IOmGeometryPath> path;
    ThrowIfFailed(GetOmGeometryPath(CopyLink(), m_figure, kOmModelVersion, path.Put()));
    return path;
}

ComPtr<IOmApplication> COmGraphicPoly::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmGraphic> COmGraphicPoly::GetParent() const {
    ComPtr<IOmGraphic> graphic;
    // The 0 is passed whatever m_figure holds: the parent stands for the symbol, not for the one
    // figure.
    ThrowIfFailed(GetOmGraphic(CopyLink(), 0, kOmModelVersion, graphic.Put()));
    return graphic;
}

bool COmGraphicPoly::GetClosed() const {
    return GetSymbol().IsClosed();
}

void COmGraphicPoly::SetClosed(bool closed) {
    CSymbol& symbol = GetSymbol();
    Edit([&] { symbol.Close(closed); });
}

ComPtr<IOmGroupGraphicItems> COmGroupGraphic::GetItems() const {
    ComPtr<IOmGroupGraphicItems> items;
    ThrowIfFailed(GetOmGroupGraphicItems(CopyLink(), kOmModelVersion, items.Put()));
    return items;
}

ComPtr<IOmApplication> COmGroupGraphic::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmGraphic> COmGroupGraphic::GetGraphic() const {
    ComPtr<IOmGraphic> graphic;
    ThrowIfFailed(GetOmGraphic(CopyLink(), 0, kOmModelVersion, graphic.Put()));
    return graphic;
}

CSymGroup& COmGroupGraphicItems::GetGroupSymbol() const {
    // Tested at each call rather than once, because a link that follows a shape class may find a
    // symbol of another kind the next time.
    auto* group = dynamic_cast<CSymGroup*>(&GetSymbol());
    if (!group)
        ThrowOmError(IDE_OM_NOT_GROUP_GRAPHIC);
    return *group;
}

std::size_t COmGroupGraphicItems::FindMember(const CSymGroup& group, const VARIANT& index) const {
    std::int32_t number = 0;
    // With three members, 1 to 3 give positions 0 to 2, while 0 and 4 throw. The test for less
    // than 1 must stay: 0 would pass the size test, and the subtraction below would turn it into a
    // huge position. An empty group refuses every index.
    if (!VariantToLong(index, number) || number < 1 || static_cast<std::size_t>(number) > group.GetMembers().size())
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    return static_cast<std::size_t>(number - 1);
}

ComPtr<IOmGraphic> COmGroupGraphicItems::MakeMember(const CSymGroup& group, std::size_t position) const {
    ComPtr<IOmGraphic> graphic;
    // The member's link keeps the group's owner, so an edit made through the member is recorded
    // with that owner. The position is not checked here; callers pass one from FindMember or from
    // within the enumerator's bounds.
    ThrowIfFailed(GetOmGraphic(GetLink().CreateForMember(group.GetMembers()[position].Get()),
                               static_cast<std::int32_t>(position), kOmModelVersion, graphic.Put()));
    return graphic;
}

void COmGroupGraphicItems::DoAdd(IDispatch* graphic, double left, double top, double width, double height) {
    CSymGroup& group = GetGroupSymbol();
    Edit([&] {
        CSymbol* source = GetSymbolOfGraphic(graphic);
        if (!source)
            ThrowOmError(IDE_OM_BAD_ARGUMENT, {1});
        // The group receives a duplicate, so the graphic passed in stays where it is, and even
        // this very group can be passed without becoming its own member.
        Ref<CSymbol> copy = source->Duplicate();
        const Rect space = group.GetCoordinateSpace();
        // Widened before subtracting, since the distance between two 32-bit edges can need 33
        // bits. The double then holds it exactly.
        const double w = static_cast<double>(std::int64_t{space.right} - space.left);
        const double h = static_cast<double>(std::int64_t{space.bottom} - space.top);
        const std::int32_t newLeft = FractionToUnits(space.left + w * left);
        const std::int32_t newTop = FractionToUnits(space.top + h * top);
        // Right and bottom are measured from the left and top already cut to whole units. In a
        // space from 100 to 1100, left 0.25 and width 0.5 give 350 and 850. The sums are made in
        // double, so an extreme fraction saturates in FractionToUnits instead of overflowing.
        copy->ApplyPosition(CPosition2D{
            Rect{newLeft, newTop, FractionToUnits(newLeft + w * width), FractionToUnits(newTop + h * height)}});
        group.AddSymbol(std::move(copy));
    });
}

std::int32_t COmGroupGraphicItems::GetCount() const {
    return static_cast<std::int32_t>(GetGroupSymbol().GetMembers().size());
}

ComPtr<IOmGraphic> COmGroupGraphicItems::GetItem(const VARIANT& index) const {
    const CSymGroup& group = GetGroupSymbol();
    return MakeMember(group, FindMember(group, index));
}

ComPtr<IUnknown> COmGroupGraphicItems::GetNewEnum() const {
    const CSymGroup& group = GetGroupSymbol();
    // The bounds are 0-based and inclusive. The size becomes an int before 1 is taken away, so an
    // empty group gives 0 to -1, a range without positions, and not a wrapped unsigned value.
    return MakeObjectEnumerator(0, static_cast<int>(group.GetMembers().size()) - 1,
                                [&](int position) { return MakeMember(group, static_cast<std::size_t>(position)); });
}

ComPtr<IOmApplication> COmGroupGraphicItems::GetApplication() const {
    return GetOmApplicationInterface();
}

// The collection's link already stands for the group's symbol, so a copy of it serves for the
// parent.
ComPtr<IOmGroupGraphic> COmGroupGraphicItems::GetParent() const {
    // Members of a symbol that is no group have no group to name either.
    (void)GetGroupSymbol();
    ComPtr<IOmGroupGraphic> group;
    ThrowIfFailed(GetOmGroupGraphic(CopyLink(), kOmModelVersion, group.Put()));
    return group;
}

void COmGroupGraphicItems::DoAddGroup() {
    CSymGroup& group = GetGroupSymbol();
    Edit([&] { group.AddSymbol(CreateGroup({})); });
}

void COmGroupGraphicItems::Remove(const VARIANT& index) {
    CSymGroup& group = GetGroupSymbol();
    Edit([&] {
        // A bad index already throws in FindMember; the error below is for a valid position whose
        // removal the group refuses.
        if (!group.RemoveSymbol(FindMember(group, index)))
            ThrowOmError(IDE_OM_BAD_PATH_INDEX);
    });
}

void COmGroupGraphicItems::MoveToLast(const VARIANT& index) {
    CSymGroup& group = GetGroupSymbol();
    Edit([&] {
        const std::size_t position = FindMember(group, index);
        // A counted copy, not a reference into the array: it keeps the member alive once the group
        // has let go of it.
        Ref<CSymbol> moved = group.GetMembers()[position];
        // Adding depends on the removal, so a refusal cannot leave the member in the group twice.
        // For A B C, index 1 gives B C A.
        if (group.RemoveSymbol(position))
            group.AddSymbol(std::move(moved));
    });
}

void COmGroupGraphicItems::MoveToFirst(const VARIANT& index) {
    CSymGroup& group = GetGroupSymbol();
    Edit([&] {
        const std::size_t position = FindMember(group, index);
        if (position == 0)
            return;
        // AddSymbol appends, so a new first member means taking all of them out and adding them
        // again in the wanted order. For A B C D, index 3 adds C, then A, B and D.
        CSymbolArray members = group.Ungroup();
        Ref<CSymbol> moved = members[position];
        // Erased before the loop, which would otherwise add the moved member a second time.
        members.erase(members.begin() + static_cast<std::ptrdiff_t>(position));
        group.AddSymbol(std::move(moved));
        for (Ref<CSymbol>& member : members)
            group.AddSymbol(std::move(member));
    });
}

HRESULT GetOmGraphicPoly(std::unique_ptr<COmGraphicLink> link, std::int32_t figure, int version,
                         IOmGraphicPoly** result) {
    // The callback hands the figure to the new view, which would otherwise keep 0, the first one.
    return MakeOmGraphicView<COmGraphicPoly>(std::move(link), version, result,
                                             [&](COmGraphicPoly& poly) { poly.SetFigure(figure); });
}

HRESULT GetOmGroupGraphic(std::unique_ptr<COmGraphicLink> link, int version, IOmGroupGraphic** result) {
    return MakeOmGraphicView<COmGroupGraphic>(std::move(link), version, result);
}

HRESULT GetOmGroupGraphicItems(std::unique_ptr<COmGraphicLink> link, int version, IOmGroupGraphicItems** result) {
    return MakeOmGraphicView<COmGroupGraphicItems>(std::move(link), version, result);
}

}  // namespace ledgrove
