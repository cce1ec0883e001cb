// The polygon builder: pieces in a box of 10000 units, its paths and their states, regular polygons and stars, the
// clip region, and a graphic built by scripts.
#include <gmock/gmock.h>

#include "automation/objectmodel/om_graphic.h"
#include "automation/objectmodel/om_polygon_builder.h"
#include "platform/graphics/geometry/position.h"
#include "platform/graphics/symbols/box_symbols.h"
#include "platform/graphics/symbols/group_symbol.h"
#include "support/automation/script_host.h"

namespace ledgrove::test {
namespace {

// Drives a polygon builder through its COM interface and inspects the symbols behind the graphics
// it hands out. Coordinates go in as fractions of a unit box and come out as whole units up to
// 10000, so 0.5 is checked as 5000. Drawing calls add pieces, Built() fetches the graphic made of
// them so far and returns its symbol, and Clear() drops the pieces so that a test can go on with
// the same builder. The parameterized suite at the end repeats such a build from VBScript and
// JScript.
constexpr HRESULT kNotBuildingPath = static_cast<HRESULT>(0x80050645);
// Both Begin calls return this while a path is open; kNotBuildingPath answers calls that need an
// open path and find none.
constexpr HRESULT kAlreadyBuildingPath = static_cast<HRESULT>(0x80050646);

class PolygonBuilder : public testing::Test {
protected:
    // A fatal assertion cannot stand in a constructor, so a failure here is reported but the test
    // body still runs, with a null m_builder.
    PolygonBuilder() { EXPECT_EQ(GetOmPolygonBuilder(m_builder.Put(), kOmModelVersion), S_OK); }

    /// The symbol behind the builder's graphic.
    CSymbol* Built() {
        ComPtr<IOmGraphic> graphic;
        EXPECT_EQ(m_builder->get_Graphic(graphic.Put()), S_OK);
        // GetSymbolOfGraphic returns a bare pointer, and the local reference is released on
        // return, so the member keeps the graphic alive. The next Built() replaces it: do not use
        // a symbol pointer from an earlier call after that.
        m_graphic = graphic;
        return GetSymbolOfGraphic(graphic.Get());
    }

    ComPtr<IOmPolygonBuilder> m_builder;
    ComPtr<IOmGraphic> m_graphic;
};

TEST_F(PolygonBuilder, OnePieceIsHandedOutAloneAndMoreAsTheirGroup) {
    ComPtr<IOmGraphic> graphic;
    // With no pieces there is nothing to hand out, and the call fails instead of giving an empty
    // group.
    EXPECT_EQ(m_builder->get_Graphic(graphic.Put()), static_cast<HRESULT>(0x80050647));
    ASSERT_EQ(m_builder->Ellipse(0.33333, 0, 0.33333, 1), S_OK);
    CSymbol* one = Built();
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->GetType(), SymbolType::Ellipse);
    EXPECT_EQ(one->GetCoordinateSpace(), (Rect{0, 0, 10000, 10000}));
    // 0.33333 × 10000 = 3333.3 gives 3333 for the left edge and for the width, and 3333 + 3333 =
    // 6666. Rounding the right edge on its own, from 6666.6, would give 6667 and fail here.
    EXPECT_EQ(static_cast<CSymBox*>(one)->GetBox(), (Rect{3333, 0, 6666, 10000}));
    // Fetching the graphic did not empty the builder: this piece joins the ellipse, and the next
    // graphic is a group of two.
    ASSERT_EQ(m_builder->Rectangle(0, 0, 0.5, 0.5, 0.1), S_OK);
    CSymbol* both = Built();
    EXPECT_EQ(both->GetType(), SymbolType::Group);
    EXPECT_EQ(static_cast<CSymGroup*>(both)->GetMembers().size(), 2u);
    EXPECT_EQ(both->GetCoordinateSpace(), (Rect{0, 0, 10000, 10000}));
    // Only the presence of a rounding is checked, for the rectangle's own box of 5000 by 5000, not
    // its exact size.
    EXPECT_GT(static_cast<CSymGroup*>(both)->GetMembers()[1]->GetRounding(CPosition2D{0, 0, 5000, 5000}), 0);

    ASSERT_EQ(m_builder->Clear(), S_OK);
    EXPECT_EQ(m_builder->get_Graphic(graphic.Put()), static_cast<HRESULT>(0x80050647));
}

TEST_F(PolygonBuilder, PathsOpenOneAtATime) {
    EXPECT_EQ(m_builder->MoveTo(0, 0), kNotBuildingPath);
    EXPECT_EQ(m_builder->EndPath(), kNotBuildingPath);
    EXPECT_EQ(m_builder->EndClipPath(), kNotBuildingPath);
    ASSERT_EQ(m_builder->BeginPath(), S_OK);
    EXPECT_EQ(m_builder->BeginPath(), kAlreadyBuildingPath);
    EXPECT_EQ(m_builder->BeginClipPath(), kAlreadyBuildingPath);
    // An open ordinary path does not count as a clip path, so each End call closes only its own
    // kind.
    EXPECT_EQ(m_builder->EndClipPath(), kNotBuildingPath);
    ASSERT_EQ(m_builder->MoveTo(0, 0), S_OK);
    ASSERT_EQ(m_builder->LineTo(1, 0), S_OK);
    ASSERT_EQ(m_builder->BezierTo(1, 0.5, 0.5, 1, 0, 1), S_OK);
    ASSERT_EQ(m_builder->CloseFigure(), S_OK);
    // While a path is open, a shape call adds a figure to it instead of a separate piece. That is
    // why the result is one Paths symbol with two figures and not a group.
    ASSERT_EQ(m_builder->Ellipse(0.25, 0.25, 0.5, 0.5), S_OK);
    ASSERT_EQ(m_builder->EndPath(), S_OK);
    CSymbol* path = Built();
    ASSERT_EQ(path->GetType(), SymbolType::Paths);
    const CPolyGeometry figures = path->GetNativeGeometry();
    ASSERT_EQ(figures.size(), 2u);
    EXPECT_TRUE(figures[0].IsClosed());
    EXPECT_EQ(figures[0].GetPoint(1), (Point{10000, 0}));
    // EndPath closed the path, so path calls are refused again although the builder still holds
    // the finished piece.
    EXPECT_EQ(m_builder->CloseFigure(), kNotBuildingPath);
}

TEST_F(PolygonBuilder, RegularPolygonsAndStarsGoRoundTheirCentre) {
    ASSERT_EQ(m_builder->RegularPolygon(0.5, 0.5, 0.5, 4, 0), S_OK);
    const CGeometry square = Built()->GetNativeGeometry()[0];
    // Angle 0 points right, and the vertices go on by 90 degrees towards growing y: (5000 + 5000,
    // 5000) first, then (5000, 5000 + 5000).
    EXPECT_EQ(square.GetPoints(), (CPtsArray{{10000, 5000}, {5000, 10000}, {0, 5000}, {5000, 0}}));
    EXPECT_TRUE(square.IsClosed());

    ASSERT_EQ(m_builder->Clear(), S_OK);
    ASSERT_EQ(m_builder->Star(0.5, 0.5, 0.5, 0.2, 5, 90), S_OK);
    const CGeometry star = Built()->GetNativeGeometry()[0];
    ASSERT_EQ(star.GetPointCount(), 10u);
    // The last argument is the starting angle in degrees: 90 puts the first tip at the greatest y.
    EXPECT_EQ(star.GetPoint(0), (Point{5000, 10000}));
    for (std::size_t k = 0; k < 10; ++k) {
        const Point p = star.GetPoint(k);
        // Tips and notches alternate, so even vertices lie at 0.5 × 10000 = 5000 from the centre
        // and odd ones at 0.2 × 10000 = 2000. The tolerance of 2 allows for coordinates being
        // whole numbers.
        EXPECT_NEAR(std::hypot(p.x - 5000, p.y - 5000), k % 2 == 0 ? 5000 : 2000, 2) << k;
    }

    // A seventh of the circle is 514.29 tenths of a degree: the steps are rounded, not cut (3 × 514.29 = 1542.86).
    ASSERT_EQ(m_builder->Clear(), S_OK);
    ASSERT_EQ(m_builder->RegularPolygon(0.5, 0.5, 0.5, 7, 0), S_OK);
    const CGeometry heptagon = Built()->GetNativeGeometry()[0];
    ASSERT_EQ(heptagon.GetPointCount(), 7u);
    // RCos and RSin take tenths of a degree. Adding up an already rounded step would give 3 × 514
    // = 1542 and miss the expected 1543.
    EXPECT_EQ(heptagon.GetPoint(3),
              (Point{5000 + CPosition2D::RCos(5000, 1543), 5000 + CPosition2D::RSin(5000, 1543)}));
    ASSERT_EQ(m_builder->Clear(), S_OK);
    ASSERT_EQ(m_builder->Star(0.5, 0.5, 0.5, 0.25, 7, 0), S_OK);
    // Vertex 5 is odd, so it lies on the inner radius, 0.25 × 10000 = 2500. A star of 7 has 14
    // vertices, 257.14 tenths apart; steps rounded one by one would reach 5 × 257 = 1285, not
    // 1286.
    EXPECT_EQ(Built()->GetNativeGeometry()[0].GetPoint(5),
              (Point{5000 + CPosition2D::RCos(2500, 1286), 5000 + CPosition2D::RSin(2500, 1286)}));  // 1285.71

    ASSERT_EQ(m_builder->Clear(), S_OK);
    // No sides is not an error: the call succeeds and adds no piece, so the graphic is still
    // refused below.
    ASSERT_EQ(m_builder->RegularPolygon(0.5, 0.5, 0.5, 0, 0), S_OK);
    ComPtr<IOmGraphic> graphic;
    EXPECT_EQ(m_builder->get_Graphic(graphic.Put()), static_cast<HRESULT>(0x80050647));
}

TEST_F(PolygonBuilder, AClipRegionCutsEveryLaterPieceAndOutlivesClear) {
    ASSERT_EQ(m_builder->BeginClipPath(), S_OK);
    // Between BeginClipPath and EndClipPath a shape becomes part of the clip region, here the left
    // half of the box, and not a piece to draw.
    ASSERT_EQ(m_builder->Rectangle(0, 0, 0.5, 1, 0), S_OK);
    ASSERT_EQ(m_builder->EndClipPath(), S_OK);
    // This ellipse spans 0.6 to 0.9 across, wholly outside the clip region that ends at 0.5. The
    // call succeeds but leaves no piece.
    ASSERT_EQ(m_builder->Ellipse(0.6, 0.1, 0.3, 0.3), S_OK);
    ComPtr<IOmGraphic> graphic;
    EXPECT_EQ(m_builder->get_Graphic(graphic.Put()), static_cast<HRESULT>(0x80050647));
    ASSERT_EQ(m_builder->Clear(), S_OK);
    // Clear dropped the pieces but not the clip region, so the full circle is still cut to its
    // left half.
    ASSERT_EQ(m_builder->Ellipse(0, 0, 1, 1), S_OK);
    const Rect bounds = Built()->GetNativeGeometry().GetBoundingBox();
    EXPECT_EQ(bounds.left, 0);
    // The cut edge may fall up to 10 units short of 5000 but not pass it. The height stays whole
    // because the circle's top and bottom lie at x = 5000, on the edge of the region.
    EXPECT_LE(bounds.right, 5000);
    EXPECT_GE(bounds.right, 4990);
    EXPECT_EQ(bounds.bottom - bounds.top, 10000);
}

TEST_F(PolygonBuilder, AnArcInAPathGoesOnFromTheFigure) {
    ASSERT_EQ(m_builder->BeginPath(), S_OK);
    ASSERT_EQ(m_builder->MoveTo(0.5, 0.5), S_OK);
    // The arc continues the figure begun by MoveTo, which therefore still starts at the centre; a
    // figure of its own would make three in all with the pie.
    ASSERT_EQ(m_builder->Arc(0, 0, 1, 1, 1, 0.5, 0.5, 0, false), S_OK);
    ASSERT_EQ(m_builder->Pie(0, 0, 1, 1, 0.5, 0, 1, 0.5, true), S_OK);
    ASSERT_EQ(m_builder->EndPath(), S_OK);
    const CPolyGeometry figures = Built()->GetNativeGeometry();
    ASSERT_EQ(figures.size(), 2u);
    EXPECT_EQ(figures[0].GetPoint(0), (Point{5000, 5000}));
    EXPECT_GT(figures[0].GetPointCount(), 2u);
    EXPECT_TRUE(figures[1].IsClosed());

    ASSERT_EQ(m_builder->Clear(), S_OK);
    // Outside a path the same kind of call makes a separate arc symbol, which records that it is a
    // chord.
    ASSERT_EQ(m_builder->Chord(0, 0, 1, 1, 1, 0.5, 0, 0.5, false), S_OK);
    CSymbol* chord = Built();
    ASSERT_EQ(chord->GetType(), SymbolType::Arc);
    EXPECT_EQ(static_cast<CSymArc*>(chord)->GetKind(), ArcKind::Chord);
    // A version of 7 is refused. The temporary pointer lives to the end of the full expression, so
    // the address from Put() is valid during the call.
    EXPECT_EQ(GetOmPolygonBuilder(ComPtr<IOmPolygonBuilder>{}.Put(), 7), E_FAIL);
}

TEST_F(PolygonBuilder, AGraphicOutlivesTheBuilderThatMadeIt) {
    ASSERT_EQ(m_builder->Ellipse(0, 0, 1, 1), S_OK);
    ComPtr<IOmGraphic> graphic;
    ASSERT_EQ(m_builder->get_Graphic(graphic.Put()), S_OK);
    ASSERT_EQ(m_builder->Clear(), S_OK);
    // Drops the fixture's reference to the builder after its pieces are cleared, so the graphic
    // has to keep its symbol by itself.
    m_builder.Reset();
    LONG type = 0;
    EXPECT_EQ(graphic->get_Type(&type), S_OK);
    const CSymbol* symbol = GetSymbolOfGraphic(graphic.Get());
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->GetType(), SymbolType::Ellipse);
}

// PolygonBuilder already derives from testing::Test, so only the parameter interface is added; the
// engine is the parameter.
class ScriptedPolygonBuilder : public PolygonBuilder, public testing::WithParamInterface<ScriptLanguage> {};

TEST_P(ScriptedPolygonBuilder, BuildAGraphicOfAPathAndAStar) {
    ScriptHost host{GetParam()};
    host.AddObject("Builder", m_builder.Get());
    const bool vb = GetParam() == ScriptLanguage::VBScript;
    // Both scripts build a triangle path and a star, then call EndPath with no path open to catch
    // the error. JScript's e.number is a signed 32-bit value, so 0x100000000 is added before it is
    // written in hexadecimal; VBScript's Hex needs no such step.
    ASSERT_TRUE(
        host.Run(vb ? "Builder.BeginPath\n"
                      "Builder.MoveTo 0, 0\n"
                      "Builder.LineTo 1, 0\n"
                      "Builder.LineTo 0.5, 1\n"
                      "Builder.CloseFigure\n"
                      "Builder.EndPath\n"
                      "Builder.Star 0.5, 0.5, 0.5, 0.25, 6, 0\n"
                      "Set g = Builder.Graphic\n"
                      "kind = g.Type\n"
                      "members = g.Group.Items.Count\n"
                      "On Error Resume Next\n"
                      "Builder.EndPath\n"
                      "bad = Hex(Err.Number)\n"
                    : "Builder.BeginPath();\n"
                      "Builder.MoveTo(0, 0);\n"
                      "Builder.LineTo(1, 0);\n"
                      "Builder.LineTo(0.5, 1);\n"
                      "Builder.CloseFigure();\n"
                      "Builder.EndPath();\n"
                      "Builder.Star(0.5, 0.5, 0.5, 0.25, 6, 0);\n"
                      "var g = Builder.Graphic;\n"
                      "var kind = g.Type;\n"
                      "var members = g.Group.Items.Count;\n"
                      "var bad = 0;\n"
                      "try { Builder.EndPath(); } catch (e) { bad = (e.number + 0x100000000).toString(16); }\n"))
        << host.DescribeError();
    EXPECT_EQ(host.Evaluate("kind")->ToText(), "5");
    // The path counts as one member and the star as the other.
    EXPECT_EQ(host.Evaluate("members")->ToText(), "2");
    EXPECT_EQ(host.Evaluate("bad")->ToText(), vb ? "80050645" : "80050645");
}

INSTANTIATE_TEST_SUITE_P(Engines, ScriptedPolygonBuilder,
                         testing::Values(ScriptLanguage::VBScript, ScriptLanguage::JScript));

}  // namespace
}  // namespace ledgrove::test
