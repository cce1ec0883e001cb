// The arc and convertible views of a graphic.
#include "automation/objectmodel/om_graphic_arc.h"

#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_error.h"
#include "platform/graphics/symbols/box_symbols.h"

namespace ledgrove {
namespace {

/// The four points of an arc: the box's corners, the start and the end.
std::array<Point, 4> ArcPoints(const CSymArc& arc) {
    // The order here is fixed by the index that `GetCoordinate` and `SetCoordinate` take: 0 and 1
    // are the corners, 2 the start, 3 the end. `SetArcPoints` reads the array back in the same
    // order, so the two must change together.
    const Rect& box = arc.GetBox();
    return {Point{box.left, box.top}, Point{box.right, box.bottom}, arc.GetStart(), arc.GetEnd()};
}

void SetArcPoints(CSymArc& arc, const std::array<Point, 4>& points) {
    // The box goes in as given, even when its right lies left of its left. The start and end
    // follow it, so that they hold the array's values whatever setting the box does to them.
    arc.SetBox({points[0].x, points[0].y, points[1].x, points[1].y});
    arc.SetStart(points[2]);
    arc.SetEnd(points[3]);
}

}  // namespace

CSymArc& COmArcGraphic::GetArcSymbol() const {
    // A link may stand over a symbol of any type, so the cast is checked on each call and not just
    // when the view is made.
    auto* arc = dynamic_cast<CSymArc*>(&GetSymbol());
    if (!arc)
        ThrowOmError(E_UNEXPECTED);
    return *arc;
}

ComPtr<IOmApplication> COmArcGraphic::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmGraphic> COmArcGraphic::GetParent() const {
    ComPtr<IOmGraphic> graphic;
    ThrowIfFailed(GetOmGraphic(CopyLink(), 0, kOmModelVersion, graphic.Put()));
    return graphic;
}

std::int32_t COmArcGraphic::GetArcKind() const {
    switch (GetArcSymbol().GetKind()) {
    case ArcKind::Open:
        return 0;
    case ArcKind::Chord:
        return 1;
    case ArcKind::Pie:
        break;
    }
    return 2;
}

void COmArcGraphic::SetArcKind(std::int32_t kind) {
    // Taken before the edit begins, so a lost or foreign symbol throws without opening an edit.
    CSymArc& arc = GetArcSymbol();
    // Every kind is taken; one beyond the three is an open arc.
    Edit([&] { arc.SetKind(kind == 1 ? ArcKind::Chord : kind == 2 ? ArcKind::Pie : ArcKind::Open); });
}

double COmArcGraphic::GetCoordinate(int point, bool vertical) const {
    CSymArc& arc = GetArcSymbol();
    // `point` is not checked here; the property accessors pass 0 to 3. With an outermost space
    // from 100 to 300, a start at x 150 reads as 0.25.
    const Point at = ArcPoints(arc)[static_cast<std::size_t>(point)];
    return vertical ? ToRelativeY(arc, at.y) : ToRelativeX(arc, at.x);
}

void COmArcGraphic::SetCoordinate(int point, bool vertical, double value) {
    CSymArc& arc = GetArcSymbol();
    Edit([&] {
        // The symbol has no setter for a single coordinate of its box, so all four points are
        // read, one number is changed and all are written back.
        std::array<Point, 4> points = ArcPoints(arc);
        Point& at = points[static_cast<std::size_t>(point)];
        (vertical ? at.y : at.x) = vertical ? FromRelativeY(arc, value) : FromRelativeX(arc, value);
        SetArcPoints(arc, points);
    });
}

ComPtr<IOmApplication> COmConvertibleGraphic::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmGraphic> COmConvertibleGraphic::GetParent() const {
    ComPtr<IOmGraphic> graphic;
    ThrowIfFailed(GetOmGraphic(CopyLink(), 0, kOmModelVersion, graphic.Put()));
    return graphic;
}

void COmConvertibleGraphic::DoConvertToGroup() {
    CSymbol& symbol = GetSymbol();
    Edit([&] {
        // The old symbol is still needed after this for its coordinate space, so it gives way to
        // the group only in the last step. A throw there still ends the edit, since the scope
        // closes it.
        Ref<CSymbol> group = CreateGroup(symbol.Ungroup());
        // The parts lie in the picture's coordinates: the group shows the space that the picture showed.
        group->SetCoordinateSpace(symbol.GetCoordinateSpace());
        if (!InstallSymbol(GetLink(), symbol, std::move(group)))
            ThrowOmError(E_FAIL);
    });
}

HRESULT GetOmArcGraphic(std::unique_ptr<COmGraphicLink> link, int version, IOmArcGraphic** result) {
    return MakeOmGraphicView<COmArcGraphic>(std::move(link), version, result);
}

HRESULT GetOmConvertibleGraphic(std::unique_ptr<COmGraphicLink> link, int version, IOmConvertibleGraphic** result) {
    return MakeOmGraphicView<COmConvertibleGraphic>(std::move(link), version, result);
}

}  // namespace ledgrove
