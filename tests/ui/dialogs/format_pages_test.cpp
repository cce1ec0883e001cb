// The Format Object sheet's pages without a window: what each writes into the set, and the sample that they share.
#include <gmock/gmock.h>

#include <climits>

#include "core/diagramtypes/lanes/department.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/lines/line.h"
#include "core/model/objects/text_block.h"
#include "core/model/selection/selection.h"
#include "platform/controls/image_controls.h"
#include "platform/framework/application.h"
#include "platform/graphics/attributes/gradient_table.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"
#include "resources/format_ids.h"
#include "support/core/chart_test.h"
#include "support/dialog_driver.h"
#include "support/windows.h"
#include "ui/dialogs/format/fill_dialog.h"
#include "ui/dialogs/format/fill_page.h"
#include "ui/dialogs/format/format_object_sheet.h"
#include "ui/dialogs/format/gradient_dialog.h"
#include "ui/dialogs/format/line_ends_page.h"
#include "ui/dialogs/format/line_page.h"
#include "ui/dialogs/format/shadow_page.h"

namespace ledgrove {
namespace {

using testing::ElementsAre;

constexpr COLORREF kTeal = RGB(0, 128, 128);
constexpr COLORREF kRed = RGB(255, 0, 0);

// ---- The pages' apply steps, without a window.

TEST(FormatPages, APageThatIsOnlyLookedAtWritesNothing) {
    CAttributeSet mixed;
    mixed.PickUpFrom(
        {{Attribute::FillColor, kTeal}, {Attribute::LineWidth, 30}, {Attribute::FillKind, FillKind::Solid}});
    mixed.PickUpFrom({{Attribute::FillColor, kRed}, {Attribute::LineWidth, 45}, {Attribute::FillKind, FillKind::None}});
    mixed.SetAttribute(Attribute::CornerRadius, 70);
    const CAttributeSet before = mixed;
    CFillPage fill{&mixed, nullptr, nullptr};
    fill.WriteAttributes();
    CLinePage line{&mixed, nullptr, nullptr, false};
    line.WriteAttributes();
    CLineEndsPage ends{&mixed, nullptr, nullptr, true, true};
    ends.WriteAttributes();
    CShadow3DPage shadow{&mixed, nullptr, nullptr};
    shadow.WriteAttributes();
    EXPECT_EQ(mixed, before);
}

TEST(FormatPages, OnlyTheChangedValueIsWrittenAndAnEmptyFieldLeavesTheAttribute) {
    CAttributeSet mixed;
    mixed.PickUpFrom({{Attribute::FillColor, kTeal}, {Attribute::LineWidth, 30}});
    mixed.PickUpFrom({{Attribute::FillColor, kRed}, {Attribute::LineWidth, 30}});
    CLinePage line{&mixed, nullptr, nullptr, false};
    EXPECT_EQ(line.GetValues().width, 2);  // 1.5 points shows rounded, but stays 1.5 unless edited
    line.GetValues().color = kRed;
    line.WriteAttributes();
    EXPECT_EQ(mixed.GetAttribute(Attribute::LineColor), static_cast<std::int32_t>(kRed));
    EXPECT_EQ(mixed.GetAttribute(Attribute::LineWidth), 30);
    EXPECT_TRUE(mixed.IsAmbiguous(Attribute::FillColor));

    line.GetValues().width = 4;
    line.WriteAttributes();
    EXPECT_EQ(mixed.GetAttribute(Attribute::LineWidth), 80);
    // Emptied again, the field gives the attribute back; so does a radius left empty.
    line.GetValues().width = -1;
    line.GetValues().radius = -1.0;
    line.WriteAttributes();
    EXPECT_EQ(mixed.GetAttribute(Attribute::LineWidth), 30);
    EXPECT_FALSE(mixed.IsMember(Attribute::CornerRadius));
}

TEST(FormatPages, ARadiusIsShownInTwentiethsWhenNearOneAndElseInThousandths) {
    const std::pair<std::int32_t, double> cases[] = {{70, 0.05}, {177, 0.123}, {73, 0.05}, {0, 0.0}, {1440, 1.0}};
    for (const auto& [units, inches] : cases)
        EXPECT_DOUBLE_EQ(CLinePage::RadiusToInches(units), inches) << units;
}

TEST(FormatPages, ArrowheadSizesMapBetweenTheSetAndThePage) {
    const std::pair<std::int32_t, int> toPage[] = {{-2, 0}, {-1, -1}, {0, 1}, {4, 5}, {7, 1}};
    for (const auto& [attribute, shown] : toPage)
        EXPECT_EQ(CLineEndsPage::ShownArrowSize(attribute), shown) << attribute;
    const std::pair<int, std::int32_t> toSet[] = {{-1, -1}, {0, -2}, {1, 0}, {5, 4}, {9, 0}};
    for (const auto& [shown, attribute] : toSet)
        EXPECT_EQ(CLineEndsPage::ArrowSizeAttribute(shown), attribute) << shown;
}

TEST(FormatPages, TheEffectChosenClearsTheOther) {
    CAttributeSet set{{Attribute::ShadowKind, 3}, {Attribute::ShadowOffset, 9}};
    CShadow3DPage page{&set, nullptr, nullptr};
    EXPECT_EQ(page.GetValues().effect, CShadow3DPage::Effect::Shadow);
    EXPECT_EQ(page.GetValues().shadowIndex, 2);
    EXPECT_EQ(page.GetValues().offset, 5);
    page.GetValues().effect = CShadow3DPage::Effect::ThreeD;
    page.GetValues().threeDKind = 4;
    page.GetValues().offset = 2;
    page.WriteAttributes();
    EXPECT_EQ(set.GetAttribute(Attribute::ShadowKind), 0);
    EXPECT_EQ(set.GetAttribute(Attribute::ThreeDKind), 4);
    EXPECT_EQ(set.GetAttribute(Attribute::ThreeDDepth), 2);
    EXPECT_EQ(set.GetAttribute(Attribute::ShadowOffset), 9);

    // Objects whose 3-D kinds differ open without an effect, and keep their kinds.
    CAttributeSet mixed;
    mixed.PickUpFrom({{Attribute::ThreeDKind, 2}});
    mixed.PickUpFrom({{Attribute::ThreeDKind, 5}});
    CShadow3DPage second{&mixed, nullptr, nullptr};
    EXPECT_EQ(second.GetValues().effect, CShadow3DPage::Effect::None);
    second.WriteAttributes();
    EXPECT_TRUE(mixed.IsAmbiguous(Attribute::ThreeDKind));
}

TEST(FormatPages, AGradientThatTheTableLacksIsAddedAndChosen) {
    const GRADIENTDATA rare{GradientKind::Square, 13, 77, 450};
    CAttributeSet set{{Attribute::FillKind, FillKind::Gradient}, {Attribute::Gradient, rare.ToAttr()}};
    const int count = GetPredefinedGradients().GetCount();
    CFillPage page{&set, nullptr, nullptr};
    EXPECT_EQ(page.GetValues().gradientIndex, count);
    EXPECT_EQ(GetPredefinedGradients().GetGradientData(count), rare);
    // A pattern chosen anew is written along with the fill type.
    page.GetValues().fillType = static_cast<std::int32_t>(FillKind::Pattern);
    page.GetValues().patternIndex = 7;
    page.WriteAttributes();
    EXPECT_EQ(set.GetAttribute(Attribute::FillKind), static_cast<std::int32_t>(FillKind::Pattern));
    EXPECT_EQ(set.GetAttribute(Attribute::Pattern), 7);
    EXPECT_EQ(set.GetAttribute(Attribute::Gradient), rare.ToAttr());
    GetPredefinedGradients().RemoveCustom(count);
}

// ---- The sample.

TEST(FormatPreview, TheSampleFitsTheTargetWithItsAspectRatio) {
    EXPECT_EQ(FitSampleRect({0, 0, 300, 100}, {100, 100}), (Rect{0, 0, 100, 100}));
    EXPECT_EQ(FitSampleRect({10, 10, 310, 110}, {200, 100}), (Rect{10, 10, 110, 60}));
    EXPECT_EQ(FitSampleRect({0, 0, 100, 300}, {50, 100}), (Rect{0, 0, 50, 100}));
    // A size without area keeps the square; a target without area gives an empty one.
    EXPECT_EQ(FitSampleRect({0, 0, 80, 90}, {0, 0}), (Rect{0, 0, 80, 80}));
    EXPECT_EQ(FitSampleRect({5, 5, 5, 40}, {10, 10}).Width(), 0);
}

TEST(FormatPreview, EffectsLeaveRoomInTheOutputAndMoveItDownAndRight) {
    // Offset 2 on a 100-pixel output whose figure is centred on a preview 300 wide: 20 pixels off each side, 40 to
    // the right and 5 down.
    EXPECT_EQ(ShadowOutputRect({0, 0, 100, 100}, 2, 150), (Rect{60, 25, 120, 85}));
    EXPECT_EQ(ThreeDOutputRect({0, 0, 100, 100}, 0, 150), (Rect{0, 0, 100, 100}));
    const Rect deep = ThreeDOutputRect({0, 0, 100, 100}, 5, 150);
    EXPECT_LT(deep.Width(), 100);
    EXPECT_GT(deep.left, 100 - deep.right) << "moved right";
    // In a square preview the figure keeps its middle: it is shrunk in place and only moved down; a preview a little
    // wider than square moves it only as far as keeps its middle.
    EXPECT_EQ(ShadowOutputRect({0, 0, 100, 100}, 2, 50), (Rect{20, 25, 80, 85}));
    EXPECT_EQ(ShadowOutputRect({0, 0, 100, 100}, 2, 75), (Rect{30, 25, 90, 85}));
    EXPECT_EQ(ThreeDOutputRect({0, 0, 100, 100}, 5, 50).left, 100 - ThreeDOutputRect({0, 0, 100, 100}, 5, 50).right);
}

/// The sample drawn into a white bitmap of the target's size: which of the points show its red fill.
std::vector<bool> RedAt(CPreviewSample& sample, Size target, std::initializer_list<POINT> points) {
    const BitmapCanvas canvas{target};
    const RECT all{0, 0, target.cx, target.cy};
    ::FillRect(canvas, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    {
        CDrawInfo info{canvas};
        sample.Draw(info, Rect::FromSize({}, target));
    }
    std::vector<bool> red;
    for (const POINT point : points)
        red.push_back(::GetPixel(canvas, point.x, point.y) == kRed);
    return red;
}

TEST(FormatPreview, ASampleDrawsItsOwnSetAndLeavesTheSymbol) {
    const Ref<CSymbol> symbol = CreateRectangle({0, 0, 100, 100});
    CPreviewSample sample{symbol.Get(), {100, 100}};
    // In a target three times as wide as tall the square lies in the middle third.
    sample.SetAttributes({{Attribute::FillColor, kRed}});
    EXPECT_THAT(RedAt(sample, {300, 100}, {{150, 50}, {110, 50}, {190, 50}, {50, 50}, {250, 50}}),
                ElementsAre(true, true, true, false, false));
    // Its shadow takes room: the figure, 60 pixels wide, stays in the middle and 5 pixels lower.
    sample.SetAttributes({{Attribute::FillColor, kRed}, {Attribute::ShadowKind, 1}, {Attribute::ShadowOffset, 2}});
    EXPECT_THAT(RedAt(sample, {300, 100}, {{150, 55}, {125, 30}, {175, 80}, {115, 55}, {185, 20}}),
                ElementsAre(true, true, true, false, false));
    // In a square preview, as Define Shape has, the shadowed figure stays in the middle, wholly inside the frame.
    EXPECT_THAT(RedAt(sample, {100, 100}, {{50, 55}, {25, 30}, {75, 80}, {15, 55}, {85, 55}}),
                ElementsAre(true, true, true, false, false));
    EXPECT_NE(symbol->GetAttributes().GetAttribute(Attribute::FillColor), static_cast<std::int32_t>(kRed));
    sample.ApplyToSymbol(sample.GetAttributes());
    EXPECT_EQ(symbol->GetAttributes().GetAttribute(Attribute::FillColor), static_cast<std::int32_t>(kRed));
}

TEST(FormatPreview, ALineSampleDrawsACopyOfTheLineAcrossThePreviewAndLeavesTheLine) {
    const Ref<CLine> line = MakeRef<CLine>();
    line->SetPoints({{0, 0}, {2880, 0}});
    line->SetAttributes({{Attribute::LineColor, kBlack}, {Attribute::LineWidth, 60}});
    CLineSample sample{*line};
    EXPECT_EQ(sample.GetAttributes().GetAttribute(Attribute::LineColor), static_cast<std::int32_t>(kBlack));
    sample.SetAttributes({{Attribute::LineColor, kRed}, {Attribute::LineWidth, 60}});

    const Size target{200, 100};
    const BitmapCanvas canvas{target};
    const RECT all{0, 0, target.cx, target.cy};
    ::FillRect(canvas, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    {
        CDrawInfo info{canvas};
        sample.Draw(info, Rect::FromSize({}, target));
    }
    // A straight line runs through the middle, from one side to the arrowhead at the other.
    EXPECT_EQ(::GetPixel(canvas, 100, 50), kRed);
    EXPECT_EQ(::GetPixel(canvas, 5, 50), kRed);
    EXPECT_EQ(::GetPixel(canvas, 160, 50), kRed);
    EXPECT_NE(::GetPixel(canvas, 100, 20), kRed);
    EXPECT_EQ(line->GetPoints(), (CPtsArray{{0, 0}, {2880, 0}}));
    CAttributeSet kept;
    line->GetAttributes(kept);
    EXPECT_EQ(kept.GetAttribute(Attribute::LineColor), static_cast<std::int32_t>(kBlack));
}

}  // namespace
}  // namespace ledgrove
