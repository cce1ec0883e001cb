// The vertices of a path and their curves.
#include "automation/objectmodel/om_graphic_vertex.h"

#include <cmath>

#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_graphic_geometry.h"
#include "platform/graphics/geometry/position.h"

namespace ledgrove {
namespace {

/// From tenths of a degree to radians.
constexpr double kRadiansPerTenth = CPosition2D::pi * 0.0005555555555555556;

// Control 1 picks the first control point, and any other number the second. The result is an
// offset from the vertex, not a place on the symbol: GetPosition adds the vertex to it, and
// SetPosition subtracts the vertex before storing.
Point ControlOffset(const CGeometry& figure, std::size_t point, int control) {
    return control == 1 ? figure.GetBezierControlPoint1(point) : figure.GetBezierControlPoint2(point);
}

void SetControlOffset(CGeometry& figure, std::size_t point, int control, Point offset) {
    if (control == 1)
        figure.SetBezierControlPoint1(point, offset);
    else
        figure.SetBezierControlPoint2(point, offset);
}

}  // namespace

// An empty result means that the figure itself is missing, and each caller decides what that
// means. A caller that changes the returned figure must hand it to WriteFigure, or the symbol
// keeps its old path.
std::optional<CGeometry> COmPointViewBase::ReadPoint() const {
    std::optional<CGeometry> figure = ReadFigure(GetSymbol(), m_figure);
    // With four points, indexes 0 to 3 pass, while -1 and 4 throw. Later casts of the index to
    // std::size_t rely on this test.
    if (figure && (m_point < 0 || static_cast<std::size_t>(m_point) >= figure->GetPointCount()))
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    return figure;
}

// Reads, changes and writes the figure inside one Edit, so `change` works on the path as it stands
// at that moment. The template is defined in this source file, so its uses have to stay here too.
template <class Change>
void COmPointViewBase::ChangePoint(Change&& change) const {
    CSymbol& symbol = GetSymbol();
    Edit([&] {
        std::optional<CGeometry> figure = ReadPoint();
        // Leaves before `change` runs, so nothing is written for a missing figure.
        if (!figure)
            return;
        change(*figure, static_cast<std::size_t>(m_point));
        WriteFigure(symbol, m_figure, std::move(*figure));
    });
}

// Spelled out rather than passed to ChangePoint, which returns quietly when the figure is missing;
// here that case has to reach the caller as a failure.
void COmVertex::DoSmooth() {
    CSymbol& symbol = GetSymbol();
    Edit([&] {
        std::optional<CGeometry> figure = ReadPoint();
        if (!figure)
            ThrowOmError(E_FAIL);
        figure->SmoothPoint(static_cast<std::size_t>(GetPointIndex()));
        WriteFigure(symbol, GetFigureIndex(), std::move(*figure));
    });
}

void COmVertex::DoUnsmooth() {
    ChangePoint([](CGeometry& figure, std::size_t point) { figure.UnsmoothPoint(point); });
}

double COmVertex::GetX() const {
    const std::optional<CGeometry> figure = ReadPoint();
    return figure ? SymbolSpace{GetSymbol()}.FractionX(figure->GetPoint(static_cast<std::size_t>(GetPointIndex())).x)
                  : 0.0;
}

// SetPoint takes both coordinates, so the current y is read from the same figure and put back
// unchanged.
void COmVertex::SetX(double x) {
    const SymbolSpace space{GetSymbol()};
    ChangePoint([&](CGeometry& figure, std::size_t point) {
        figure.SetPoint(point, {space.X(x), figure.GetPoint(point).y});
    });
}

double COmVertex::GetY() const {
    const std::optional<CGeometry> figure = ReadPoint();
    return figure ? SymbolSpace{GetSymbol()}.FractionY(figure->GetPoint(static_cast<std::size_t>(GetPointIndex())).y)
                  : 0.0;
}

void COmVertex::SetY(double y) {
    const SymbolSpace space{GetSymbol()};
    ChangePoint([&](CGeometry& figure, std::size_t point) {
        figure.SetPoint(point, {figure.GetPoint(point).x, space.Y(y)});
    });
}

// Sets both coordinates in one read and one write of the figure, where SetX followed by SetY would
// do each twice.
void COmVertex::DoMoveTo(double x, double y) {
    const SymbolSpace space{GetSymbol()};
    ChangePoint([&](CGeometry& figure, std::size_t point) { figure.SetPoint(point, {space.X(x), space.Y(y)}); });
}

// The curve gets a copy of the link and the same two indexes, so it stands for the same place in
// the path and does not depend on this vertex staying alive.
ComPtr<IOmVertexCurve> COmVertex::GetCurve() const {
    ComPtr<IOmVertexCurve> curve;
    ThrowIfFailed(GetOmVertexCurve(CopyLink(), GetFigureIndex(), GetPointIndex(), kOmModelVersion, curve.Put()));
    return curve;
}

ComPtr<IOmApplication> COmVertex::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmGraphic> COmVertex::GetParent() const {
    ComPtr<IOmGraphic> graphic;
    ThrowIfFailed(GetOmGraphic(CopyLink(), 0, kOmModelVersion, graphic.Put()));
    return graphic;
}

double COmVertexCurve::GetPosition(int control, bool vertical) const {
    const std::optional<CGeometry> figure = ReadPoint();
    if (!figure)
        return 0.0;
    const SymbolSpace space{GetSymbol()};
    const auto point = static_cast<std::size_t>(GetPointIndex());
    const Point at = figure->GetPoint(point);
    const Point offset = ControlOffset(*figure, point, control);
    // The cast makes the addition run in double, so two large coordinates cannot overflow as an
    // integer sum could.
    return vertical ? space.FractionY(static_cast<double>(at.y) + offset.y)
                    : space.FractionX(static_cast<double>(at.x) + offset.x);
}

// Turns the fraction into a place in the symbol's units, then takes the vertex away to get the
// offset to store. With a width of 2000, a left edge of 100 and the vertex at x 600, a value of
// 0.5 gives 1100 and so an offset of 500.
void COmVertexCurve::SetPosition(int control, bool vertical, double value) {
    const SymbolSpace space{GetSymbol()};
    ChangePoint([&](CGeometry& figure, std::size_t point) {
        const Point at = figure.GetPoint(point);
        // Starts from the stored offset so that the axis not being set keeps its value.
        Point offset = ControlOffset(figure, point, control);
        if (vertical)
            offset.y = FractionToUnits(space.Height() * value + space.Top() - at.y);
        else
            offset.x = FractionToUnits(space.Width() * value + space.Left() - at.x);
        SetControlOffset(figure, point, control, offset);
    });
}

double COmVertexCurve::GetDelta(int control, bool vertical) const {
    const std::optional<CGeometry> figure = ReadPoint();
    if (!figure)
        return 0.0;
    const SymbolSpace space{GetSymbol()};
    const Point offset = ControlOffset(*figure, static_cast<std::size_t>(GetPointIndex()), control);
    // A symbol without height has no fraction to give, so 0.0 is returned instead of dividing by
    // zero; the width is treated alike below.
    if (vertical)
        return space.Height() == 0 ? 0.0 : offset.y / space.Height();
    return space.Width() == 0 ? 0.0 : offset.x / space.Width();
}

// An offset is a distance, so the space's left and top edges play no part, unlike in SetPosition:
// 0.25 of a width of 2000 stores 500.
void COmVertexCurve::SetDelta(int control, bool vertical, double value) {
    const SymbolSpace space{GetSymbol()};
    ChangePoint([&](CGeometry& figure, std::size_t point) {
        Point offset = ControlOffset(figure, point, control);
        if (vertical)
            offset.y = FractionToUnits(space.Height() * value);
        else
            offset.x = FractionToUnits(space.Width() * value);
        SetControlOffset(figure, point, control, offset);
    });
}

// Measures in fractions, not units: deltas of 0.3 of the width and 0.4 of the height give 0.5.
double COmVertexCurve::GetLength(int control) const {
    return std::hypot(GetDelta(control, false), GetDelta(control, true));
}

// Takes the vertical part from the sine of the present angle and the horizontal part from what is
// left of the length. For an offset of (-500, 0) and a new length of 0.3, the vertical delta is
// about 0 and the horizontal one -0.3.
void COmVertexCurve::SetLength(int control, double value) {
    GetSymbol();
    // The two offsets are set through their own setters, whose edits join this one.
    Edit([&] {
        // Written as a negated comparison so that NaN is refused along with negative numbers.
        if (!(value >= 0.0))
            ThrowOmError(IDE_OM_NEGATIVE_NUMBER);
        const std::optional<CGeometry> figure = ReadPoint();
        if (!figure)
            return;
        // Taken before either setter runs, so the angle and the sign of x below both come from the
        // old offset.
        const Point offset = ControlOffset(*figure, static_cast<std::size_t>(GetPointIndex()), control);
        const std::int32_t turn = CPosition2D::CalcAngle({0, 0}, offset);
        const double deltaY = std::sin(turn * kRadiansPerTenth) * value;
        SetDelta(control, true, deltaY);
        // The lower bound keeps the square root's argument from dropping below zero when the
        // vertical part uses up the whole length.
        double deltaX = std::sqrt(std::max(0.0, value * value - deltaY * deltaY));
        // The square root has lost the side, so the old offset's sign restores it; an x of 0
        // counts as positive.
        if (offset.x < 0)
            deltaX = -deltaX;
        SetDelta(control, false, deltaX);
    });
}

double COmVertexCurve::GetAngle(int control) const {
    const std::optional<CGeometry> figure = ReadPoint();
    if (!figure)
        return 0.0;
    const Point offset = ControlOffset(*figure, static_cast<std::size_t>(GetPointIndex()), control);
    std::int32_t turn = CPosition2D::CalcAngle({0, 0}, offset);
    // CalcAngle may answer with a negative turn in tenths of a degree; a full turn is added, so
    // -900 becomes 2700 and is returned as 270.
    if (turn < 0)
        turn += 3600;
    return turn * 0.1;
}

// Spreads the present length over both axes by the new angle. At 90 degrees, a length of 0.5 and a
// height of 1000 store an offset of about (0, 500).
void COmVertexCurve::SetAngle(int control, double value) {
    CSymbol& symbol = GetSymbol();
    Edit([&] {
        // Both 0 and 360 are accepted, NaN is not, and values above 360 get the same error as
        // negative ones.
        if (!(value >= 0.0 && value <= 360.0))
            ThrowOmError(IDE_OM_NEGATIVE_NUMBER);
        std::optional<CGeometry> figure = ReadPoint();
        if (!figure)
            return;
        // Angles are cut to whole tenths, not rounded: 45.67 becomes 456 tenths.
        const double radians = std::trunc(value * 10.0) * kRadiansPerTenth;
        // GetLength reads the figure from the symbol again, so it has to run before WriteFigure
        // stores the new offset. A length of 0 makes both parts 0, whatever the angle.
        const double length = GetLength(control);
        const SymbolSpace space{symbol};
        SetControlOffset(*figure, static_cast<std::size_t>(GetPointIndex()), control,
                         {FractionToUnits(std::cos(radians) * length * space.Width()),
                          FractionToUnits(std::sin(radians) * length * space.Height())});
        WriteFigure(symbol, GetFigureIndex(), std::move(*figure));
    });
}

ComPtr<IOmApplication> COmVertexCurve::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmVertex> COmVertexCurve::GetParent() const {
    ComPtr<IOmVertex> vertex;
    ThrowIfFailed(GetOmVertex(CopyLink(), GetFigureIndex(), GetPointIndex(), kOmModelVersion, vertex.Put()));
    return vertex;
}

// The indexes are stored unchecked while the view is made; one that is out of range shows up only
// when a later call reaches ReadPoint.
HRESULT GetOmVertex(std::unique_ptr<COmGraphicLink> link, std::int32_t figure, std::int32_t point, int version,
                    IOmVertex** result) {
    return MakeOmGraphicView<COmVertex>(std::move(link), version, result,
                                        [&](COmVertex& vertex) { vertex.SetPlace(figure, point); });
}

HRESULT GetOmVertexCurve(std::unique_ptr<COmGraphicLink> link, std::int32_t figure, std::int32_t point, int version,
                         IOmVertexCurve** result) {
    return MakeOmGraphicView<COmVertexCurve>(std::move(link), version, result,
                                             [&](COmVertexCurve& curve) { curve.SetPlace(figure, point); });
}

}  // namespace ledgrove
