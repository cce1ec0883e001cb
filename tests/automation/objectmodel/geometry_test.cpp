// The geometry of a graphic point by point: the figures of a poly geometry, a figure's path and how it moves as a
// whole, each vertex and its curve's control points, each change one undo step of the owner, and the same through
// scripts.
#include <gmock/gmock.h>

#include <cmath>

#include "automation/objectmodel/om_graphic.h"
#include "core/document/grov_doc.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/undo_manager.h"
#include "support/automation/script_host.h"
#include "support/core/document_fixture.h"
#include "support/core/event_log.h"

namespace ledgrove::test {
namespace {

// Returned for a position outside the list, for an index given as text, and by a vertex whose
// point has since been removed. The hex literal does not fit a signed 32-bit value, hence the
// cast.
constexpr HRESULT kItemNotFound = static_cast<HRESULT>(0x80050600);
// Returned for angles outside 0 to 360, NaN included, and for a negative length. Both ends of the
// angle range are accepted.
constexpr HRESULT kOutOfRange = static_cast<HRESULT>(0x8005062A);

// Sets up one shape holding a closed triangle in a space of 1000 by 1000 units, so a fraction of
// 0.25 is 250 units. Tests edit through the automation objects that Path, Vertex and Curve fetch,
// then check the stored units through Figure. Automation positions count from 1 and the core's
// from 0: Vertex(1) is GetPoint(0).
class Geometry : public DocumentFixture {
protected:
    Geometry() {
        const Point points[]{{250, 750}, {1000, 0}, {0, 0}};
        Give(CreatePolyShape(CPolyGeometry{CGeometry{points, true}}), {0, 0, 1000, 1000});
    }

    // Replaces the shape's symbol and empties the event log, so that FormatEvents counts from zero
    // after setup. The space is set first, while the symbol is still held here; the move gives
    // that reference away.
    void Give(Ref<CSymbol> symbol, const Rect& space) {
        symbol->SetCoordinateSpace(space);
        m_shape.SetSymbol(std::move(symbol));
        m_events.Take();
    }
    // Builds the automation graphic anew from the shape's current symbol, so a call after Give
    // sees the new one. EXPECT is used in these helpers because gtest's ASSERT macros need a
    // function returning void.
    ComPtr<IOmGraphic> Graphic() {
        ComPtr<IOmGraphic> graphic;
        EXPECT_EQ(GetOmGraphic(COmGraphicLink::CreateForObject(m_shape.GetSymbol(), &m_shape), 0, kOmModelVersion,
                               graphic.Put()),
                  S_OK);
        return graphic;
    }
    // Follows the graphic's poly to its path, which edits the first figure, the one Figure() reads
    // by default.
    ComPtr<IOmGeometryPath> Path() {
        ComPtr<IOmGraphicPoly> poly;
        ComPtr<IOmGeometryPath> path;
        EXPECT_EQ(Graphic()->get_Poly(poly.Put()), S_OK);
        EXPECT_EQ(poly->get_Path(path.Put()), S_OK);
        return path;
    }
    ComPtr<IOmVertex> Vertex(int number) {
        ComPtr<IOmVertex> vertex;
        EXPECT_EQ(Path()->get_Item(Variant::FromInt(number), vertex.Put()), S_OK);
        return vertex;
    }
    ComPtr<IOmVertexCurve> Curve(int number) {
        ComPtr<IOmVertexCurve> curve;
        EXPECT_EQ(Vertex(number)->get_Curve(curve.Put()), S_OK);
        return curve;
    }
    // Returns a copy, so each call shows the geometry as it is at that moment, and changing the
    // result leaves the shape alone.
    CGeometry Figure(std::size_t index = 0) const { return m_shape.GetSymbol()->GetNativeGeometry()[index]; }
    int FormatEvents() const { return m_events.Count({ObjectEvent::OnFormatChanged, &m_shape}); }

    EventLog m_events;
    // Initialised before any constructor body runs, which is why the constructors can already call
    // Give.
    CShape& m_shape = AddShapeAt(0);
};

TEST_F(Geometry, APathAddsPointsInFractionsOfTheSpaceAndKeepsItsClosedState) {
    ComPtr<IOmGeometryPath> path = Path();
    LONG count = 0;
    EXPECT_EQ(path->get_Count(&count), S_OK);
    EXPECT_EQ(count, 3);
    // An undo step is recognised by this value changing; an edit that is refused must leave it as
    // it was.
    const std::uint64_t step = LastStep();
    ASSERT_EQ(path->AddPoint(0.5, 0.25), S_OK);
    EXPECT_NE(LastStep(), step);
    // Fractions are cut toward zero, not rounded: -0.0005 is -0.5 units and becomes 0, and 0.3339
    // is 333.9 units and becomes 333.
    ASSERT_EQ(path->AddPoint(-0.0005, 0.3339), S_OK);
    EXPECT_EQ(path->get_Count(&count), S_OK);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(Figure().GetPoint(3), (Point{500, 250}));
    EXPECT_EQ(Figure().GetPoint(4), (Point{0, 333}));
    EXPECT_TRUE(Figure().IsClosed());
    EXPECT_EQ(FormatEvents(), 2);
    // Takes back the second point alone, leaving four, which shows that each AddPoint was a step
    // of its own.
    ASSERT_TRUE(UndoLastEdit(document));
    EXPECT_EQ(Figure().GetPointCount(), 4u);

    ComPtr<IOmVertex> vertex;
    // With four points left, 0 and 5 lie just outside the valid positions. Text is refused even
    // when it spells a valid number.
    for (const Variant& bad : {Variant::FromInt(0), Variant::FromInt(5), Variant::FromText("1")})
        EXPECT_EQ(Path()->get_Item(bad, vertex.Put()), kItemNotFound);

    ComPtr<IUnknown> unknown;
    ASSERT_EQ(Path()->get__NewEnum(unknown.Put()), S_OK);
    ComPtr<IEnumVARIANT> enumerator;
    ASSERT_EQ(unknown->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(enumerator.Put())), S_OK);
    std::vector<double> xs;
    // Next may take a null fetched count because one item is asked for at a time; it stops
    // returning S_OK at the end. The item is replaced by an empty Variant before the next call
    // fills it.
    for (Variant item; enumerator->Next(1, &item, nullptr) == S_OK; item = Variant{}) {
        ComPtr<IOmVertex> each;
        ASSERT_EQ(item.pdispVal->QueryInterface(__uuidof(IOmVertex), reinterpret_cast<void**>(each.Put())), S_OK);
        double x = 0;
        EXPECT_EQ(each->get_X(&x), S_OK);
        xs.push_back(x);
    }
    EXPECT_EQ(xs, (std::vector<double>{0.25, 1.0, 0.0, 0.5}));
}

TEST_F(Geometry, RotateScaleAndTranslateMoveTheWholeSymbol) {
    ComPtr<IOmGeometryPath> path = Path();
    // A tenth of the width is 100 units, so x goes from 250 to 350.
    ASSERT_EQ(path->Translate(0.1, 0), S_OK);
    EXPECT_EQ(Figure().GetPoint(0), (Point{350, 750}));
    // Factors of 1 must leave the point exactly where it was, whatever the centre.
    ASSERT_EQ(path->Scale(0.5, 0.5, 1, 1), S_OK);
    EXPECT_EQ(Figure().GetPoint(0), (Point{350, 750}));
    // The first two arguments are the centre and the last two the factors: doubling x about 0
    // takes 350 to 700, and y stays at 750.
    ASSERT_EQ(path->Scale(0, 0, 2, 1), S_OK);
    EXPECT_EQ(Figure().GetPoint(0), (Point{700, 750}));
    const int events = FormatEvents();
    const std::uint64_t step = LastStep();
    for (double bad : {-1.0, 360.5, std::nan("")})
        EXPECT_EQ(path->Rotate(0.5, 0.5, bad), kOutOfRange);
    EXPECT_EQ(LastStep(), step);
    // Each refused angle still raises a format event, though it records no undo step and moves no
    // point.
    EXPECT_EQ(FormatEvents(), events + 3);
    EXPECT_EQ(Figure().GetPoint(0), (Point{700, 750}));
    ASSERT_EQ(path->Rotate(0, 0, 90), S_OK);
    const Point turned = Figure().GetPoint(0);
    // Turning about the origin keeps the distance to it, about 1026 units. The tolerance of 2
    // leaves room for coordinates being whole units.
    EXPECT_NEAR(std::hypot(turned.x, turned.y), std::hypot(700, 750), 2);
    EXPECT_EQ(path->Rotate(0, 0, 360), S_OK);
}

TEST_F(Geometry, EachFigureOfAPolyGeometryHasAPathOfItsOwn) {
    const Point first[]{{0, 0}, {100, 0}, {100, 100}};
    const Point second[]{{500, 500}, {600, 500}};
    CPolyGeometry figures{CGeometry{first, true}};
    figures.Add(CGeometry{second, false});
    Give(CreatePolyShape(figures), {0, 0, 1000, 1000});
    ComPtr<IOmPolyGeometry> geometry;
    ASSERT_EQ(Graphic()->get_PolyGeometry(geometry.Put()), S_OK);
    LONG count = 0;
    EXPECT_EQ(geometry->get_Count(&count), S_OK);
    EXPECT_EQ(count, 2);
    ComPtr<IOmGraphicPoly> poly;
    EXPECT_EQ(geometry->get_Item(Variant::FromInt(3), poly.Put()), kItemNotFound);
    ASSERT_EQ(geometry->get_Item(Variant::FromInt(2), poly.Put()), S_OK);
    ComPtr<IOmGeometryPath> path;
    ASSERT_EQ(poly->get_Path(path.Put()), S_OK);
    EXPECT_EQ(path->get_Count(&count), S_OK);
    EXPECT_EQ(count, 2);
    ASSERT_EQ(path->AddPoint(0.7, 0.5), S_OK);
    // The second figure grows from two points to three. The first must still have its own three; a
    // point added to the wrong figure would make it four.
    EXPECT_EQ(Figure(1).GetPointCount(), 3u);
    EXPECT_EQ(Figure(0).GetPointCount(), 3u);

    ASSERT_EQ(geometry->Add(), S_OK);
    EXPECT_EQ(geometry->get_Count(&count), S_OK);
    EXPECT_EQ(count, 3);
    // Adding a figure is one step, so a single undo brings the count back from three to two.
    ASSERT_TRUE(UndoLastEdit(document));
    EXPECT_EQ(m_shape.GetSymbol()->GetNativeGeometry().size(), 2u);
}

TEST_F(Geometry, AVertexMovesInFractionsOfTheSpace) {
    ComPtr<IOmVertex> vertex = Vertex(1);
    double value = 0;
    EXPECT_EQ(vertex->get_X(&value), S_OK);
    EXPECT_EQ(value, 0.25);
    EXPECT_EQ(vertex->get_Y(&value), S_OK);
    EXPECT_EQ(value, 0.75);
    ASSERT_EQ(vertex->put_X(0.5), S_OK);
    EXPECT_EQ(Figure().GetPoint(0), (Point{500, 750}));
    ASSERT_EQ(vertex->put_Y(0.1), S_OK);
    EXPECT_EQ(Figure().GetPoint(0), (Point{500, 100}));
    // 123.4 and 999.9 units are cut to 123 and 999. Both coordinates change in one call that
    // raises one event, making three with the two setters above.
    ASSERT_EQ(vertex->MoveTo(0.1234, 0.9999), S_OK);
    EXPECT_EQ(Figure().GetPoint(0), (Point{123, 999}));
    EXPECT_EQ(FormatEvents(), 3);

    // The vertex fetched earlier works with the space as it is now: fraction 0 means the left
    // edge, which has become 200.
    m_shape.GetSymbol()->SetCoordinateSpace({200, 0, 1200, 1000});
    ASSERT_EQ(vertex->put_X(0), S_OK);
    EXPECT_EQ(Figure().GetPoint(0).x, 200);

    // A vertex stands for a place in the list: one past the points fails.
    ComPtr<IOmVertex> last = Vertex(3);
    ASSERT_EQ(Path()->get_Item(Variant::FromInt(3), last.Put()), S_OK);
    // The geometry is copied, shortened and set back, so the third vertex is left standing for a
    // place that no longer exists.
    CPolyGeometry shorter = m_shape.GetSymbol()->GetNativeGeometry();
    shorter[0].DeletePoint(2);
    m_shape.GetSymbol()->SetNativeGeometry(shorter);
    EXPECT_EQ(last->get_X(&value), kItemNotFound);
    EXPECT_EQ(last->put_X(0.5), kItemNotFound);
    // The failed write must not add a point to fill the missing place.
    EXPECT_EQ(Figure().GetPointCount(), 2u);
}

TEST_F(Geometry, SmoothingGivesThePointTheLibrarysControlPoints) {
    ComPtr<IOmVertex> vertex = Vertex(2);
    ASSERT_EQ(vertex->Smooth(), S_OK);
    EXPECT_TRUE(Figure().IsCurve());
    // Control points are stored as offsets from their vertex, so a zero Point means there is no
    // curve on that side. Unsmooth returns to that state.
    EXPECT_NE(Figure().GetBezierControlPoint1(1), (Point{}));
    double length = 0;
    EXPECT_EQ(Curve(2)->get_ControlPoint1Length(&length), S_OK);
    EXPECT_GT(length, 0.0);
    ASSERT_EQ(vertex->Unsmooth(), S_OK);
    EXPECT_EQ(Figure().GetBezierControlPoint1(1), (Point{}));

    // Without the figure, smoothing fails and unsmoothing does nothing.
    const Point points[]{{0, 0}, {10, 0}};
    Give(CreatePolygon(points, false), {0, 0, 10, 10});
    ComPtr<IOmVertex> lost = Vertex(1);
    m_shape.GetSymbol()->SetNativeGeometry({});
    EXPECT_EQ(lost->Smooth(), E_FAIL);
    EXPECT_EQ(lost->Unsmooth(), S_OK);
    double x = 7;
    // With the whole figure gone the read succeeds, unlike the read of a missing point in a figure
    // that still exists, which gives kItemNotFound.
    EXPECT_EQ(lost->get_X(&x), S_OK);
}

// Replaces the triangle with an open figure whose first vertex has two different control points,
// so that a setter touching the wrong one shows. The space is 1024 units wide, a power of two, so
// the fractions are exact in binary and can be compared with EXPECT_EQ.
class Curves : public Geometry {
protected:
    Curves() {
        const Point points[]{{512, 256}, {1024, 1024}, {0, 1024}};
        CGeometry figure{points, false};
        figure.SetBezierControlPoint1(0, {128, -64});
        figure.SetBezierControlPoint2(0, {-30, 40});
        Give(CreatePolyShape(CPolyGeometry{figure}), {0, 0, 1024, 1024});
    }
    Point Control1() const { return Figure().GetBezierControlPoint1(0); }
    Point Control2() const { return Figure().GetBezierControlPoint2(0); }
};

TEST_F(Curves, AControlPointReadsAsAPositionAnOffsetALengthAndADirection) {
    ComPtr<IOmVertexCurve> curve = Curve(1);
    double value = 0;
    EXPECT_EQ(curve->get_ControlPoint1X(&value), S_OK);
    // The position is vertex plus offset: (512 + 128) / 1024 = 0.625, and for y (256 - 64) / 1024
    // = 0.1875. The delta members below give the offset alone, 128 / 1024 = 0.125.
    EXPECT_EQ(value, 0.625);
    EXPECT_EQ(curve->get_ControlPoint1Y(&value), S_OK);
    EXPECT_EQ(value, 0.1875);
    EXPECT_EQ(curve->get_ControlPoint1DeltaX(&value), S_OK);
    EXPECT_EQ(value, 0.125);
    EXPECT_EQ(curve->get_ControlPoint1DeltaY(&value), S_OK);
    EXPECT_EQ(value, -0.0625);
    EXPECT_EQ(curve->get_ControlPoint1Length(&value), S_OK);
    EXPECT_DOUBLE_EQ(value, std::sqrt(5.0 / 256));
    EXPECT_EQ(curve->get_ControlPoint1Angle(&value), S_OK);
    // The angle is reported within 0 to 360, so the negative result of atan2, about -26.6 degrees,
    // reads as about 333.4.
    EXPECT_NEAR(value, 360 + std::atan2(-64, 128) * 180 / std::numbers::pi, 0.1);

    // A control point on the space's corner is read as it lies.
    ASSERT_EQ(curve->put_ControlPoint2X(0), S_OK);
    ASSERT_EQ(curve->put_ControlPoint2Y(0), S_OK);
    // Position 0 is stored relative to the vertex at (512, 256), giving (-512, -256). It must not
    // be taken for a missing control point.
    EXPECT_EQ(Control2(), (Point{-512, -256}));
    EXPECT_EQ(curve->get_ControlPoint2DeltaX(&value), S_OK);
    EXPECT_EQ(value, -0.5);
}

TEST_F(Curves, EachSetterChangesOneValueOfOneControlPoint) {
    ComPtr<IOmVertexCurve> curve = Curve(1);
    ASSERT_EQ(curve->put_ControlPoint1X(0.75), S_OK);
    EXPECT_EQ(Control1(), (Point{256, -64}));
    // The same place written as an offset: 0.75 of the space is 768, which is 256 from the vertex
    // at 512, and 0.25 of the width is 256 too.
    ASSERT_EQ(curve->put_ControlPoint1DeltaX(0.25), S_OK);
    EXPECT_EQ(Control1(), (Point{256, -64}));
    ASSERT_EQ(curve->put_ControlPoint1DeltaX(-0.25), S_OK);
    EXPECT_EQ(Control1(), (Point{-256, -64}));
    ASSERT_EQ(curve->put_ControlPoint2DeltaX(0.5), S_OK);
    EXPECT_EQ(Control2(), (Point{512, 40}));
    EXPECT_EQ(Control1(), (Point{-256, -64}));

    const std::uint64_t step = LastStep();
    const int events = FormatEvents();
    EXPECT_EQ(curve->put_ControlPoint1Length(-0.1), kOutOfRange);
    EXPECT_EQ(curve->put_ControlPoint1Angle(360.5), kOutOfRange);
    EXPECT_EQ(LastStep(), step);
    // Refused values raise one format event each without an undo step, as a refused rotation does.
    EXPECT_EQ(FormatEvents(), events + 2);
    // A length is set through both offsets' setters, within one step.
    ASSERT_EQ(curve->put_ControlPoint1Length(0.5), S_OK);
    EXPECT_NE(LastStep(), step);
    // This single call adds three events but one step, so events cannot be used to count steps.
    EXPECT_EQ(FormatEvents(), events + 5);
    double length = 0;
    EXPECT_EQ(curve->get_ControlPoint1Length(&length), S_OK);
    // Each offset is cut to whole units, so the length can fall short by up to about 1.4 / 1024,
    // which is within the tolerance.
    EXPECT_NEAR(length, 0.5, 0.002);
    // Setting the length keeps the direction, which pointed left.
    EXPECT_LT(Control1().x, 0);
    ASSERT_EQ(curve->put_ControlPoint1Angle(90.05), S_OK);
    EXPECT_NEAR(Control1().x, 0, 1);
    // Setting the angle keeps the length of about 512 units. 90 degrees points toward growing y.
    EXPECT_NEAR(Control1().y, 512, 2);
    ASSERT_EQ(curve->put_ControlPoint1Length(0), S_OK);
    EXPECT_EQ(Control1(), (Point{}));
    // A control point of zero length has no direction to turn, yet setting its angle succeeds at
    // both ends of the range.
    EXPECT_EQ(curve->put_ControlPoint1Angle(0), S_OK);
    EXPECT_EQ(curve->put_ControlPoint1Angle(360), S_OK);

    ComPtr<IOmVertex> parent;
    ASSERT_EQ(curve->get_Parent(parent.Put()), S_OK);
    double x = 0;
    EXPECT_EQ(parent->get_X(&x), S_OK);
    EXPECT_EQ(x, 0.5);
}

TEST_F(Curves, AValueReadAndWrittenBackKeepsTheUnitsItWasReadFrom) {
    // A space of 2880 units, whose fractions of few units are not exact in binary.
    const Point points[]{{4320, 2880}, {1440, 4320}};
    CGeometry figure{points, false};
    figure.SetBezierControlPoint1(0, {-120, -840});
    figure.SetBezierControlPoint2(0, {-359, 839});
    Give(CreatePolyShape(CPolyGeometry{figure}), {1440, 1440, 4320, 4320});
    ComPtr<IOmVertex> vertex = Vertex(1);
    ComPtr<IOmVertexCurve> curve = Curve(1);
    using Getter = HRESULT (STDMETHODCALLTYPE IOmVertexCurve::*)(double*);
    using Setter = HRESULT (STDMETHODCALLTYPE IOmVertexCurve::*)(double);
    // Pairs each getter with the setter for the same value, so one loop can check them all.
    const std::pair<Getter, Setter> members[]{
        {&IOmVertexCurve::get_ControlPoint1X, &IOmVertexCurve::put_ControlPoint1X},
        {&IOmVertexCurve::get_ControlPoint1Y, &IOmVertexCurve::put_ControlPoint1Y},
        {&IOmVertexCurve::get_ControlPoint2X, &IOmVertexCurve::put_ControlPoint2X},
        {&IOmVertexCurve::get_ControlPoint2Y, &IOmVertexCurve::put_ControlPoint2Y},
        {&IOmVertexCurve::get_ControlPoint1DeltaX, &IOmVertexCurve::put_ControlPoint1DeltaX},
        {&IOmVertexCurve::get_ControlPoint1DeltaY, &IOmVertexCurve::put_ControlPoint1DeltaY},
        {&IOmVertexCurve::get_ControlPoint2DeltaX, &IOmVertexCurve::put_ControlPoint2DeltaX},
        {&IOmVertexCurve::get_ControlPoint2DeltaY, &IOmVertexCurve::put_ControlPoint2DeltaY},
    };
    // An offset of -120 units reads as -1/24, which is inexact, so cutting the product straight
    // away could lose a unit. Moving 360 units off and back makes the last write a real change.
    // Offsets are not reset between members, so a unit lost on the way is carried into the checks
    // after the loop.
    for (const auto& [get, put] : members) {
        double value = 0;
        ASSERT_EQ(((*curve).*get)(&value), S_OK);
        ASSERT_EQ(((*curve).*put)(value), S_OK);
        // An eighth of the space is 360 units.
        ASSERT_EQ(((*curve).*put)(value + 0.125), S_OK);
        ASSERT_EQ(((*curve).*put)(value), S_OK);
    }
    EXPECT_EQ(Control1(), (Point{-120, -840}));
    EXPECT_EQ(Control2(), (Point{-359, 839}));
    double x = 0;
    double y = 0;
    ASSERT_EQ(vertex->get_X(&x), S_OK);
    ASSERT_EQ(vertex->get_Y(&y), S_OK);
    // x is 1 and y is 0.5 here, so the target is 23/24 and 5/6 of 2880, or 2760 and 2400 units,
    // plus the space's origin of 1440.
    ASSERT_EQ(vertex->MoveTo(x - 1.0 / 24, y + 1.0 / 3), S_OK);
    EXPECT_EQ(Figure().GetPoint(0), (Point{4200, 3840}));
    // The Part's truncation stays for a value between units.
    ASSERT_EQ(vertex->MoveTo(0.5 + 0.4 / 2880, 0.5 - 0.4 / 2880), S_OK);
    EXPECT_EQ(Figure().GetPoint(0), (Point{2880, 2879}));
}

// Runs the same scenario once for each script engine, on the triangle of Geometry.
class ScriptedGeometry : public Geometry, public testing::WithParamInterface<ScriptLanguage> {};

TEST_P(ScriptedGeometry, ReshapeAPolygonAndACurveVertexByVertex) {
    ScriptHost host{GetParam()};
    host.AddObject("Graphic", Graphic().Get());
    const bool vb = GetParam() == ScriptLanguage::VBScript;
    // The VBScript text also uses the path's default member, path(1), and For Each, while JScript
    // walks the same collection with an Enumerator. ControlPoint2DeltaY is set after Smooth, so
    // the value checked below is the setter's and not the smoothed one.
    ASSERT_TRUE(host.Run(vb ? "Set path = Graphic.Poly.Path\n"
                              "path.AddPoint 0.5, 0.5\n"
                              "path(1).MoveTo 0.1, 0.2\n"
                              "path.Item(2).Smooth\n"
                              "path.Item(2).Curve.ControlPoint2DeltaY = 0.25\n"
                              "total = 0\n"
                              "For Each v In path\n"
                              "  total = total + v.X\n"
                              "Next\n"
                            : "var path = Graphic.Poly.Path;\n"
                              "path.AddPoint(0.5, 0.5);\n"
                              "path.Item(1).MoveTo(0.1, 0.2);\n"
                              "path.Item(2).Smooth();\n"
                              "path.Item(2).Curve.ControlPoint2DeltaY = 0.25;\n"
                              "var total = 0;\n"
                              "for (var e = new Enumerator(path); !e.atEnd(); e.moveNext()) total += e.item().X;\n"))
        << host.DescribeError();
    EXPECT_EQ(Figure().GetPointCount(), 4u);
    EXPECT_EQ(Figure().GetPoint(0), (Point{100, 200}));
    EXPECT_EQ(Figure().GetBezierControlPoint2(1).y, 250);
    // The x fractions after the edits are 0.1, 1, 0 and the added 0.5. The variable is read after
    // Run has returned, so the host must keep the script's globals.
    EXPECT_EQ(host.Evaluate("total")->ToText(), "1.6");
}

INSTANTIATE_TEST_SUITE_P(Engines, ScriptedGeometry, testing::Values(ScriptLanguage::VBScript, ScriptLanguage::JScript));

}  // namespace
}  // namespace ledgrove::test
