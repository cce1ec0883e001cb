// Where text areas lie, what is drawn in them, and their stored forms.
#include "core/text/areas/text_areas.h"
#include "core/model/shapes/shape.h"
#include "platform/base/io/archive.h"
#include "support/core/chart_test.h"
#include "text_picture.h"
#include "text_test.h"

namespace ledgrove {
namespace {

// Lays out, measures, hits, draws and stores the text areas of a shape. The areas hold insets,
// sizes and attributes, and most calls are given the shape, whose position supplies the frame; so
// tests set the frame with Place and then ask. Drawing goes to a TextPicture, whose ink shows
// where something was painted. The first test needs no shape and lays areas out in bare
// rectangles.
class TextAreas : public ChartTest {
protected:
    // Has to come before any use of Areas(), which dereferences the shape's areas without a check.
    TextAreas() { shape.SetOwnTextAreas(true); }

    CTextAreas& Areas() { return *shape.GetTextAreas(); }
    void Place(const CPosition2D& position) { shape.SetPosition(position, PositionChange::Placement); }

    CShape& shape = AddShape(chart, {1000, 2000, 2000, 2500}, "F");
};

TEST(TextAreaLayout, AreasDockInListOrderAndGrowAFrameThatIsTooSmall) {
    CTextAreas areas;
    areas.AddArea(TextAreaSide::Top, 200);
    // In relative mode the 300 counts as thousandths of the frame: 300 of 2000 units wide gives
    // 600, from 1400 to 2000.
    areas.AddArea(TextAreaSide::Right, 300)->SetSizeMode(LayoutMode::Relative);
    // The top area comes first in the list and takes the full width; the right one gets only the
    // height below it. The main area is listed first but receives what is left.
    EXPECT_THAT(areas.LayoutAreas({0, 0, 2000, 1000}),
                testing::ElementsAre(Rect{0, 200, 1400, 1000}, Rect{0, 0, 2000, 200}, Rect{1400, 200, 2000, 1000}));
    // The top area keeps its 200 and the main area still gets 144 by 144, although the frame has
    // only 100 each way.
    EXPECT_EQ(areas.LayoutAreas({0, 0, 100, 100}).front(), (Rect{0, 200, 144, 344}));
    // The main area cannot be removed, and a second one is refused with null.
    EXPECT_FALSE(areas.RemoveAt(0));
    EXPECT_EQ(areas.AddArea(TextAreaSide::Main, 1), nullptr);
}

TEST_F(TextAreas, InsetsAndSizesConvertBetweenModes) {
    Place({1000, 2000, 1000, 500});
    // The rectangle is in thousandths of the frame: 100 from the left is 100 of 1000 units, 100
    // from the top is 50 of 500.
    Areas().SetInsetsFromRect({100, 100, 900, 900});
    const CPosition2D inner{1100, 2050, 800, 400};
    EXPECT_EQ(Areas().GetInnerFrame(shape), inner);
    Areas().SetInsetMode(shape, LayoutMode::Absolute);
    EXPECT_EQ(Areas().GetInsets(), (TextInsets{100, 50, 100, 50, LayoutMode::Absolute}));
    EXPECT_EQ(Areas().GetInsetRect(shape), (Rect{100, 100, 900, 900}));

    Areas().AddArea(TextAreaSide::Bottom, 100);
    for (const LayoutMode mode : {LayoutMode::Relative, LayoutMode::Absolute}) {
        // Changing the mode converts the stored number, so the size in units stays at 100.
        Areas().SetAreaSizeMode(shape, 1, mode);
        EXPECT_EQ(Areas().GetAreaSize(shape, 1), 100);
    }
    Place({0, 0, 600, 300});
    // Absolute insets keep their units as the frame shrinks: 100 of 600 and 50 of 300 are both 166
    // thousandths, rounded down.
    EXPECT_EQ(Areas().GetInsetRect(shape), (Rect{166, 166, 833, 833}));
    Areas().SetInsetMode(shape, LayoutMode::Relative);
    Place({});
    // A frame without width or height has nothing to divide by, so the answer is the whole frame.
    EXPECT_EQ(Areas().GetInsetRect(shape), kThousandths);
}

TEST_F(TextAreas, HitsFollowTheOwnersAngle) {
    Areas().SetInsets({});
    Areas().AddArea(TextAreaSide::Left, 300);
    // The frame turns about its top left corner and now reaches from 500 to 1000 across and from
    // 2000 to 3000 down. Its left area therefore lies at the top, and the point at 1200, inside
    // the frame before the turn, misses.
    Place({1000, 2000, 1000, 500, kQuarterTurn});
    EXPECT_EQ(Areas().HitTest(shape, {800, 2100}), 1);
    EXPECT_EQ(Areas().HitTest(shape, {800, 2900}), 0);
    EXPECT_EQ(Areas().HitTest(shape, {1200, 2100}), std::nullopt);
    EXPECT_EQ(Areas().GetBounds(shape, false), (Rect{500, 2000, 1000, 3000}));
}

TEST_F(TextAreas, TextStartsInItsOwnCornerInEveryDirectionAndAtEveryAngle) {
    Areas().SetInsets({});
    CRichText& text = *shape.GetTextArea(0);
    for (const int angle : {0, 300, 1800}) {
        for (int turns = 0; turns < 4; ++turns) {
            SCOPED_TRACE(testing::Message{} << angle << ", " << turns);
            const CPosition2D frame{2000, 2000, 1600, 900, angle};
            text.SetFlags(WithDirection(kTopLeft, DirectionFromQuarterTurns(turns)));
            Place(frame);
            // With an odd number of quarter turns the lines run along the height, so they have 900
            // units instead of 1600.
            EXPECT_EQ(text.GetBoxWidth(), (turns % 2 == 0 ? 1600 : 900) - 2 * kDefaultTextMargin);

            TextPicture picture{288};
            Areas().Draw(shape, picture.info);
            const Rect ink = picture.FindInk();
            EXPECT_TRUE(frame.HitTest(ink.TopLeft()) && frame.HitTest(ink.BottomRight()));
            // Each quarter turn moves the start of the text on by one corner of the outline.
            EXPECT_LT(CPosition2D::CalcDistance(ink.Center(), frame.GetOutline()[static_cast<std::size_t>(turns)]),
                      250);
        }
    }
}

TEST_F(TextAreas, AnAreaPaintsItsBackgroundEvenWithoutText) {
    Areas().SetInsets({});
    Areas()
        .AddArea(TextAreaSide::Top, 200)
        ->SetAttributes({{Attribute::FillKind, FillKind::Solid}, {Attribute::FillColor, kRed}});
    TextPicture picture{96};
    // Without text, any ink must come from a background. It ends near 2200, the lower edge of the
    // top area, so the main area painted nothing.
    picture.info.SetOptions(DrawOption::NoText);
    Areas().Draw(shape, picture.info);
    EXPECT_EQ(picture.GetColorAt({1500, 2100}), kRed);
    EXPECT_NEAR(picture.FindInk().bottom, 2200, 30);
}

TEST_F(TextAreas, AWordMayRunIntoTheRoomAroundAnOnlyArea) {
    Areas().SetInsets({100, 0, 100, 0, LayoutMode::Absolute});
    // Upright lines may use the side insets of 100. Turned lines run up and down, where the insets
    // are 0.
    EXPECT_EQ(Areas().GetBreakAllowance(TextDirection::Upright, 800), kDefaultTextMargin + 100);
    EXPECT_EQ(Areas().GetBreakAllowance(TextDirection::QuarterTurn, 800), kDefaultTextMargin);

    CRichText& text = *shape.GetTextArea(0);
    text.SetText("two words");
    // The insets take the extra 200 away again, so the inner frame is exactly as wide as the
    // text's natural width.
    Place({0, 0, text.GetNaturalWidth() + 200, 1000});
    EXPECT_EQ(text.GetLines().GetCount(), 1);
    // With a second area the room beside the text is no longer free to use, and the words break
    // into two lines.
    Areas().AddArea(TextAreaSide::Top, 10);
    shape.Recalc();
    EXPECT_EQ(text.GetLines().GetCount(), 2);
}

TEST_F(TextAreas, StoredForms) {
    Areas().SetInsetsFromRect({10, 20, 900, 800});
    Areas().AddArea(TextAreaSide::Right, 300, 7)->SetAttributes({{Attribute::FillColor, kRed}});
    const CPosition2D frame{1800, 900, 1440, 720, kQuarterTurn};
    Place(frame);
    SetAreaTextRotation(shape, 0, TextDirection::ThreeQuarterTurn);

    CMemFile file;
    CArchive out{file, ArchiveMode::Store};
    // The four records are read back below in this same order, from one file.
    Areas().Write(out);
    Areas().WriteTextFrame(out, shape, 7);
    // The two records made by hand differ in their last number alone: 0 reads as a lone main area,
    // 1 << 30 must throw.
    out.WriteElements<std::int32_t>(std::array{3, 0, 0, 0, 0, 1, 0});
    out.WriteElements<std::int32_t>(std::array{3, 0, 0, 0, 0, 1, 1 << 30});

    file.SeekToBegin();
    CArchive in{file, ArchiveMode::Load};
    CTextAreas read;
    read.Read(in);
    EXPECT_TRUE(read.IsEqual(Areas()));

    CTextAreas framed;
    const TextFrame block = framed.ReadTextFrame(in);
    EXPECT_EQ(framed.GetInsets(), Areas().GetInsets());
    EXPECT_EQ(block.ownerPosition, frame);
    EXPECT_EQ(block.directionWord, ToUnderlying(TextDirection::QuarterTurn));

    // Reading into areas that already hold two replaces them instead of adding to them.
    read.Read(in);
    EXPECT_EQ(read.GetCount(), 1) << "there is always a main area";
    EXPECT_THROW(read.Read(in), CArchiveException);
}

}  // namespace
}  // namespace ledgrove
