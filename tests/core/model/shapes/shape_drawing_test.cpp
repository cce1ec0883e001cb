// What shapes look like: effects, marks, labels, skipped lanes and an extension's paint handler.
#include "core/data/links/link.h"
#include "core/data/links/link_array.h"
#include "core/diagramtypes/lanes/department.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/model/labels/shape_label_list.h"
#include "core/model/shapes/paint_override.h"
#include "core/model/shapes/shape.h"
#include "core/ports/port.h"
#include "core/ports/wrapper_port.h"
#include "core/text/model/rich_text.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"
#include "support/core/chart_test.h"

namespace ledgrove {
namespace {

// Draws a single shape into a bitmap and judges the result by counting pixels of a given colour
// inside chosen areas. Areas are given in chart units and turned into pixels by dividing by this
// constant, so the scale used for drawing and the one used for counting have to agree. Each test
// changes the shape or the chart's settings, draws again and compares the counts, which avoids
// comparing whole images. The last test also puts an extension's paint handler between the shape
// and the canvas.
constexpr int kUnitsPerPixel = 10;
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 128, 0);

class ShapeDrawingTest : public ChartTest {
protected:
    // Paints the canvas white first, so ink from an earlier call cannot be counted again. The
    // scale argument works out as 100 / 10 = 10, which matches the ten units to a pixel that Count
    // assumes.
    void Draw() {
        std::ranges::fill(canvas.GetPixels(), 0xFFFFFF);
        CDrawInfo info{canvas, std::nullopt, 100 / kUnitsPerPixel};
        info.SetOutputKind(OutputKind::Preview);
        shape.Draw(info);
    }

    // Samples one point for each pixel and leaves out the right and bottom edges. An area of 100
    // by 100 units therefore gives 10 x 10 = 100 samples. The area has to lie on the canvas, as
    // nothing here clips it.
    int Count(const Rect& area, const std::function<bool(COLORREF)>& matches) const {
        int count = 0;
        for (int y = area.top; y < area.bottom; y += kUnitsPerPixel) {
            for (int x = area.left; x < area.right; x += kUnitsPerPixel)
                count += matches(canvas.GetPixel({x / kUnitsPerPixel, y / kUnitsPerPixel}));
        }
        return count;
    }

    // Any colour but pure white is ink, so a white fill does not count, while an outline, text or
    // shadow does.
    int InkIn(const Rect& area) const {
        return Count(area, [](COLORREF color) { return color != kWhite; });
    }

    // At ten units to a pixel this covers 6000 by 7000 units, the area that the tests treat as the
    // whole drawing.
    BitmapCanvas canvas{{600, 700}};
    const Rect frame{1440, 1440, 2880, 2160};
    CShape& shape = AddShape(chart, frame);
};

TEST_F(ShapeDrawingTest, AllThatIsDrawnLiesInsideTheDrawnBounds) {
    shape.SetAttributes({{Attribute::ShadowKind, 1},
                         {Attribute::ShadowOffset, 2},
                         {Attribute::ThreeDKind, 3},
                         {Attribute::ThreeDDepth, 5},
                         {Attribute::LineWidth, 60}});
    // Without auto fit the frame stays 720 high whatever the text needs, so lines that run over
    // its edge must be covered by the drawn bounds.
    shape.SetAutoFitAllowed(false);
    shape.SetText(0, "one\rtwo\rthree\rfour\rfive\rsix", false);
    shape.SetNumberFromText("Step 100", true);
    for (const LabelRotation rotation : {LabelRotation::None, LabelRotation::Upward, LabelRotation::Downward}) {
        for (const int angle : {0, 300, 1800}) {
            LabelPosition position = LabelPosition::FromPreset(LabelPreset::RightMiddle);
            position.rotation = rotation;
            shape.GetNumberTextItem()->SetPosition(position, true);
            shape.SetPosition({3000, 3000, 1440, 720, angle}, PositionChange::Adjust);
            Draw();
            // Two pixels of slack on each side allow for rounding to the pixel grid.
            const Rect drawn = shape.GetDrawBounds().Inflated(2 * kUnitsPerPixel);
            // The second area is the whole canvas, so equal counts mean that no ink lies outside
            // the drawn bounds.
            EXPECT_EQ(InkIn(drawn), InkIn({0, 0, 6000, 7000})) << angle;
            // Guards against a label that is not drawn at all, which would pass the comparison
            // above.
            EXPECT_GT(InkIn(shape.GetNumberTextItem()->GetBounds()), 50) << angle;
        }
    }
}

TEST_F(ShapeDrawingTest, LinksAndNotesAreMarkedAsTheChartSays) {
    const Rect beside{frame.right + 15, 1600, frame.right + 200, 2000};
    const Rect top{1600, frame.top + 30, 2700, frame.top + 250};
    // Kept 30 units inside the frame, so that the outline is not taken for a marker.
    const Rect corner{frame.right - 230, frame.bottom - 230, frame.right - 30, frame.bottom - 30};
    // Draws afresh on each call and answers in the order beside, top, corner, so a changed setting
    // shows up in the next comparison.
    const auto marks = [&] {
        Draw();
        return std::array{InkIn(beside) > 0, InkIn(top) > 0, InkIn(corner) > 0};
    };
    EXPECT_EQ(marks(), (std::array{false, false, false}));
    shape.GetLinks()->Add(std::make_unique<CLink>());
    EXPECT_EQ(marks(), (std::array{true, false, false}));
    chart.GetSettings().linkMarking = LinkMarking::Marker;
    EXPECT_EQ(marks(), (std::array{false, false, true}));
    shape.SetNote(shape.GetTextArea(0)->Clone());
    EXPECT_EQ(marks(), (std::array{false, true, true}));
    EXPECT_EQ(shape.BuildIndicatorText(true), "-L-N");
}

TEST_F(ShapeDrawingTest, ANoteCastsTheIndicatorShadowUnlessTheChartSaysNoNoteShadow) {
    // Both strips start 15 units outside the frame, which keeps the outline itself from counting
    // as a shadow.
    const Rect beside{frame.right + 15, 1600, frame.right + 200, 2000};
    const Rect below{1600, frame.bottom + 15, 2700, frame.bottom + 200};
    const auto shadowed = [&] {
        Draw();
        return InkIn(beside) > 0 && InkIn(below) > 0;
    };
    shape.SetNote(shape.GetTextArea(0)->Clone());
    // A new chart holds the byte at 1.
    EXPECT_FALSE(shadowed());
    chart.GetSettings().noNoteShadow = false;
    EXPECT_TRUE(shadowed());
    chart.GetSettings().noNoteShadow = true;
    EXPECT_FALSE(shadowed());
}

TEST_F(ShapeDrawingTest, ASkippedLaneShowsAGhost) {
    std::vector<CDepartment*> lanes;
    for (const char* name : {"A", "B", "C"})
        lanes.push_back(&chart.GetDepartments().AppendDepartment(name));
    shape.SetAttributes({{Attribute::FillKind, FillKind::Solid}, {Attribute::FillColor, kRed}});
    shape.SetDepartment(lanes[0]);
    shape.SetSecondDepartment(lanes[2]);
    shape.SetUseSecondDepartment(true, false);
    shape.AddDepartmentName("B");
    // With a height of 5500 the shape runs from the first lane through the last, across the lane B
    // that it skips.
    shape.SetPosition({2000, 500, 1000, 5500}, PositionChange::Adjust);
    Draw();
    const auto redIn = [&](const CDepartment* lane) {
        const Rect patch = Rect::FromSize({2300, lane->GetLaneRect().Center().y}, {100, 100});
        return Count(patch, [](COLORREF color) { return color == kRed; });
    };
    EXPECT_EQ(redIn(lanes[0]), 100);
    // The patch has 100 samples. A full count would be a solid fill and zero a gap, so anything
    // between them is the ghost.
    EXPECT_THAT(redIn(lanes[1]), testing::AllOf(testing::Gt(0), testing::Lt(100)));
    EXPECT_EQ(redIn(lanes[2]), 100);
}

TEST_F(ShapeDrawingTest, APaintHandlerRecoloursAndCaptionsForOneDrawing) {
    struct Extension final : IObjectPaintHandler, WrapperPort {
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
            *object = static_cast<IObjectPaintHandler*>(this);
            return S_OK;
        }
        // The object lives on the stack, so the count is a fixed 1 and Release never destroys it.
        ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
        ULONG STDMETHODCALLTYPE Release() override { return 1; }
        HRESULT STDMETHODCALLTYPE OnPaintShape(IUnknown*, IPaintOverride* paint) override {
            paint->SetColor(kGreen);
            paint->SetSolidFill(kRed);
            return paint->SetCaption(L"Late", kWhite, RGB(0, 0, 255));
        }
        ComPtr<IUnknown> GetShapeWrapper(CShape&) override { return this; }
    } extension;
    const ScopedPort<WrapperPort> installed{extension};

    chart.PushPaintHandler(&extension);
    Draw();
    // Built while the handler is still installed, so it picks up the handler's answers. The one
    // built after the pop falls back to the window colour.
    const CPaintOverride asked{shape};
    chart.PopPaintHandler();
    EXPECT_EQ(asked.GetColor(), kGreen);
    EXPECT_EQ(CPaintOverride{shape}.GetColor(), kWindowColor);
    // Pixel (270, 200) is the point (2700, 2000), inside the frame near its lower right corner and
    // away from the middle, where a caption could hide the fill.
    EXPECT_EQ(canvas.GetPixel({270, 200}), kRed);
    EXPECT_GT(Count(frame, [](COLORREF color) { return color == RGB(0, 0, 255); }), 50);
    // A second drawing without the handler must be white again, which shows that the override was
    // not stored in the shape.
    Draw();
    EXPECT_EQ(canvas.GetPixel({270, 200}), kWhite);
}

}  // namespace
}  // namespace ledgrove
