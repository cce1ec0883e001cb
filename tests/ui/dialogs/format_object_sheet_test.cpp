// The Format Object sheet and its pages: what each page writes into the set, the sample that they share, and runs of
// the sheet on a chart's selection through its real controls.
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

using test::DialogAtHand;
using test::DialogDriver;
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

// ---- The sheet on a chart.

class FormatSheet : public ChartTest {
protected:
    FormatSheet() {
        test::UseOwnDesktop();
        main.CreateEx(0, "Static", "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 700, 500}, nullptr, 0);
        app.SetMainWnd(&main);
        chart.GetSelection().DeselectAll();
    }
    ~FormatSheet() override { app.SetMainWnd(nullptr); }

    void Select(std::initializer_list<CDiagramObject*> objects) {
        chart.GetSelection().DeselectAll();
        for (CDiagramObject* object : objects)
            chart.GetSelection().Add(*object);
    }
    static std::string TabText(const DialogAtHand& sheet, int index) {
        char text[64]{};
        TCITEMA item{.mask = TCIF_TEXT, .pszText = text, .cchTextMax = sizeof text};
        TabCtrl_GetItem(PropSheet_GetTabControl(sheet.GetHwnd()), index, &item);
        return text;
    }
    static int PageCount(const DialogAtHand& sheet) {
        return TabCtrl_GetItemCount(PropSheet_GetTabControl(sheet.GetHwnd()));
    }

    CWinApp app{"", "test.ini"};
    CWnd main;
    DialogDriver driver;
    CShape& a = AddShapeAt(0, 0, "A");
    CShape& b = AddShapeAt(1, 0, "B");
    CLine& line = AddLine(a, b);
};

TEST_F(FormatSheet, ShapesAloneHaveNoLineEndsPageAndTheShadowCommandOpensTheThird) {
    Select({&a, &b});
    CObjectFormatTarget target{chart};
    driver.Expect(0, [&](DialogAtHand& sheet) {
        EXPECT_EQ(sheet.GetTitle(), "Format Objects");
        EXPECT_EQ(PageCount(sheet), 3);
        EXPECT_EQ(TabCtrl_GetCurSel(PropSheet_GetTabControl(sheet.GetHwnd())), 2);
        EXPECT_EQ(TabText(sheet, 2), "Shadow and 3-D");
        EXPECT_TRUE(sheet.IsChecked(IDC_EFFECT_NONE));
        EXPECT_FALSE(::IsWindowVisible(sheet.GetItem(IDC_EFFECT_SHADOWS)));
        test::PumpMessages();
        test::TakeScreenshot(sheet.GetHwnd(), "format_shadow_page");
        sheet.Press(IDC_EFFECT_SHADOW);
        EXPECT_TRUE(::IsWindowVisible(sheet.GetItem(IDC_EFFECT_SHADOWS)));
        sheet.Select(IDC_EFFECT_SHADOWS, 3);
        test::PumpMessages();
        test::TakeScreenshot(sheet.GetHwnd(), "format_shadow_page_shadow");
        sheet.PressSheetButton(PSBTN_OK);
    });
    EXPECT_EQ(DoFormatObjectSheet(&target, nullptr, FormatPage::Shadow), IDOK);
    EXPECT_TRUE(driver.AllAnswered());
    for (CShape* shape : {&a, &b}) {
        EXPECT_EQ(shape->GetAttributeValue(Attribute::ShadowKind), 4);
        EXPECT_EQ(shape->GetAttributeValue(Attribute::ThreeDKind), kNo3D);
    }
    EXPECT_TRUE(Undo());
    EXPECT_EQ(a.GetAttributeValue(Attribute::ShadowKind), kNoShadow);
    EXPECT_EQ(b.GetAttributeValue(Attribute::ShadowKind), kNoShadow);
}

TEST_F(FormatSheet, TheRadioButtonsShowTheShapesFillTypeAndEffect) {
    // The buttons' ids are not consecutive, which the system's CheckRadioButton needs.
    a.SetAttributeValue(Attribute::FillKind, static_cast<std::int32_t>(FillKind::Solid), UndoMode::OwnTransaction);
    a.SetAttributeValue(Attribute::ShadowKind, 4, UndoMode::OwnTransaction);
    Select({&a});
    CObjectFormatTarget target{chart};
    driver.Expect(0, [&](DialogAtHand& sheet) {
        test::PumpMessages();
        EXPECT_TRUE(sheet.IsChecked(IDC_FILL_SOLID));
        EXPECT_FALSE(sheet.IsChecked(IDC_FILL_NONE));
        sheet.SelectPage(2);
        EXPECT_TRUE(sheet.IsChecked(IDC_EFFECT_SHADOW));
        EXPECT_FALSE(sheet.IsChecked(IDC_EFFECT_NONE));
        sheet.PressSheetButton(PSBTN_CANCEL);
    });
    EXPECT_EQ(DoFormatObjectSheet(&target, nullptr, FormatPage::Fill), IDCANCEL);
    EXPECT_TRUE(driver.AllAnswered());
}

TEST_F(FormatSheet, OnAMixedSelectionOnlyWhatThePersonChangedIsWritten) {
    a.SetAttributeValue(Attribute::FillColor, kTeal, UndoMode::OwnTransaction);
    a.SetAttributeValue(Attribute::LineWidth, 30, UndoMode::OwnTransaction);
    const std::int32_t fillOfB = b.GetAttributeValue(Attribute::FillColor);
    const std::int32_t widthOfB = b.GetAttributeValue(Attribute::LineWidth);
    Select({&a, &b});
    CObjectFormatTarget target{chart};
    driver.Expect(0, [&](DialogAtHand& sheet) {
        // Every page is visited; only the dash style is changed.
        sheet.SelectPage(0);
        test::PumpMessages();
        test::TakeScreenshot(sheet.GetHwnd(), "format_fill_page");
        sheet.SelectPage(2);
        sheet.SelectPage(1);
        EXPECT_EQ(sheet.GetItemText(IDC_LINE_WIDTH), "");
        sheet.Select(IDC_LINE_STYLE, 2);
        test::PumpMessages();
        test::TakeScreenshot(sheet.GetHwnd(), "format_line_page");
        sheet.PressSheetButton(PSBTN_OK);
    });
    EXPECT_EQ(DoFormatObjectSheet(&target, nullptr, FormatPage::Fill), IDOK);
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_EQ(a.GetAttributeValue(Attribute::FillColor), static_cast<std::int32_t>(kTeal));
    EXPECT_EQ(b.GetAttributeValue(Attribute::FillColor), fillOfB);
    EXPECT_EQ(a.GetAttributeValue(Attribute::LineWidth), 30);
    EXPECT_EQ(b.GetAttributeValue(Attribute::LineWidth), widthOfB);
    EXPECT_EQ(a.GetAttributeValue(Attribute::LineStyle), 2);
    EXPECT_EQ(b.GetAttributeValue(Attribute::LineStyle), 2);
}

/// The bitmap that the picture over the control shows, 0 without a picture there.
unsigned PictureOf(const DialogAtHand& at, int control) {
    const auto* picture = dynamic_cast<CPictureCtrl*>(CWnd::FromHandle(at.GetItem(control)));
    return picture && picture->GetBitmap() ? picture->GetBitmapId() : 0;
}

/// The image of its strip that the label over the control shows, -1 without a label there.
/// The colour in the middle of a colour button's swatch, as the button paints it.
COLORREF SwatchOf(const DialogAtHand& at, int control) {
    const HWND button = at.GetItem(control);
    RECT client{};
    ::GetClientRect(button, &client);
    ::RedrawWindow(button, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const HDC dc = ::GetDC(button);
    const COLORREF color = ::GetPixel(dc, 10, client.bottom / 2);
    ::ReleaseDC(button, dc);
    return color;
}

TEST_F(FormatSheet, AnAutomaticFillColourShowsAsTheShapeIsFilledAndAnAutomaticBackgroundAsInk) {
    // A shape fills an automatic colour with the window's, and draws an automatic pattern background in the text's.
    a.SetAttributeValue(Attribute::FillKind, static_cast<std::int32_t>(FillKind::Pattern), UndoMode::OwnTransaction);
    a.SetAttributeValue(Attribute::FillColor, kWindowTextColor, UndoMode::OwnTransaction);
    a.SetAttributeValue(Attribute::SecondColor, kWindowTextColor, UndoMode::OwnTransaction);
    Select({&a});
    CObjectFormatTarget target{chart};
    driver.Expect(0, [&](DialogAtHand& sheet) {
        test::PumpMessages();
        EXPECT_EQ(SwatchOf(sheet, IDC_FILL_COLOR1), ::GetSysColor(COLOR_WINDOW));
        EXPECT_EQ(SwatchOf(sheet, IDC_FILL_COLOR2), ::GetSysColor(COLOR_WINDOWTEXT));
        sheet.PressSheetButton(PSBTN_CANCEL);
    });
    EXPECT_EQ(DoFormatObjectSheet(&target, nullptr, FormatPage::Fill), IDCANCEL);
    EXPECT_TRUE(driver.AllAnswered());
}

int ImageOf(const DialogAtHand& at, int control) {
    const auto* label = dynamic_cast<CImageLabelCtrl*>(CWnd::FromHandle(at.GetItem(control)));
    return label ? label->GetImage() : -1;
}

bool IsShown(const DialogAtHand& at, int control) {
    return ::IsWindowVisible(at.GetItem(control)) != FALSE;
}

TEST_F(FormatSheet, EachPageShowsItsPicturesWithTheControlsTheyStandBeside) {
    for (CDiagramObject* object : std::initializer_list<CDiagramObject*>{&a, &line}) {
        Select({object});
        CObjectFormatTarget target{chart};
        driver.Expect(0, [&](DialogAtHand& sheet) {
            sheet.SelectPage(0);
            for (const auto& [control, bitmap] : {std::pair{IDC_FILL_NONE_PICTURE, IDB_FILL_NONE},
                                                  {IDC_FILL_SOLID_PICTURE, IDB_FILL_SOLID},
                                                  {IDC_FILL_PATTERN_PICTURE, IDB_FILL_PATTERN},
                                                  {IDC_FILL_GRADIENT_PICTURE, IDB_FILL_GRADIENT},
                                                  {IDC_FILL_COLOR1_PICTURE, IDB_FILL_COLOR},
                                                  {IDC_FILL_COLOR2_PICTURE, IDB_FILL_COLOR}})
                EXPECT_EQ(PictureOf(sheet, control), bitmap) << control;
            sheet.Press(IDC_FILL_NONE);
            EXPECT_FALSE(IsShown(sheet, IDC_FILL_COLOR1_PICTURE));
            sheet.Press(IDC_FILL_SOLID);
            EXPECT_TRUE(IsShown(sheet, IDC_FILL_COLOR1_PICTURE));
            EXPECT_FALSE(IsShown(sheet, IDC_FILL_COLOR2_PICTURE));
            sheet.Press(IDC_FILL_PATTERN);
            EXPECT_TRUE(IsShown(sheet, IDC_FILL_COLOR2_PICTURE));
            test::PumpMessages();
            test::TakeScreenshot(sheet.GetHwnd(), "format_fill_page_pictures");

            sheet.SelectPage(1);
            for (const auto& [control, bitmap] : {std::pair{IDC_LINE_COLOR_PICTURE, IDB_LINE_COLOR},
                                                  {IDC_LINE_STYLE_PICTURE, IDB_LINE_STYLE},
                                                  {IDC_LINE_WIDTH_PICTURE, IDB_LINE_WIDTH},
                                                  {IDC_LINE_SECOND_WIDTH_PICTURE, IDB_LINE_WIDTH},
                                                  {IDC_LINE_FILLED_PICTURE, IDB_FILLED_LINE}})
                EXPECT_EQ(PictureOf(sheet, control), bitmap) << control;
            EXPECT_TRUE(IsShown(sheet, IDC_LINE_COLOR_PICTURE));
            // The filled line and its picture are offered for lines alone.
            const bool lines = object == &line;
            EXPECT_EQ(IsShown(sheet, IDC_LINE_FILLED_PICTURE), lines);
            EXPECT_EQ(IsShown(sheet, IDC_LINE_SECOND_WIDTH_PICTURE), IsShown(sheet, IDC_LINE_SECOND_WIDTH));
            if (lines) {
                sheet.Press(IDC_LINE_FILLED);
                EXPECT_TRUE(IsShown(sheet, IDC_LINE_SECOND_WIDTH_PICTURE));
                test::PumpMessages();
                test::TakeScreenshot(sheet.GetHwnd(), "format_line_page_filled");
                sheet.SelectPage(2);
                for (const auto& [control, image] : {std::pair{IDC_ENDS_START_PICTURE, 3},
                                                     {IDC_ENDS_END_PICTURE, 3},
                                                     {IDC_ENDS_START_SIZE_PICTURE, 12},
                                                     {IDC_ENDS_END_SIZE_PICTURE, 12},
                                                     {IDC_ENDS_CROSSOVER_STYLE_PICTURE, 8},
                                                     {IDC_ENDS_CROSSOVER_SIZE_PICTURE, 13}})
                    EXPECT_EQ(ImageOf(sheet, control), image) << control;
                EXPECT_TRUE(IsShown(sheet, IDC_ENDS_CROSSOVER_SIZE_PICTURE));
                test::PumpMessages();
                test::TakeScreenshot(sheet.GetHwnd(), "format_line_ends_page_pictures");
            }
            // The effect pictures: the kinds' always, the colour's with a shadow, the size's with either effect.
            sheet.SelectPage(lines ? 3 : 2);
            for (const auto& [control, image] :
                 {std::pair{IDC_EFFECT_NONE_PICTURE, 0}, {IDC_EFFECT_SHADOW_PICTURE, 1}, {IDC_EFFECT_3D_PICTURE, 2}})
                EXPECT_EQ(ImageOf(sheet, control), image) << control;
            EXPECT_EQ(PictureOf(sheet, IDC_EFFECT_COLOR_PICTURE), IDB_SHADOW_COLOR);
            EXPECT_EQ(PictureOf(sheet, IDC_EFFECT_OFFSET_PICTURE), IDB_EFFECT_OFFSET);
            sheet.Press(IDC_EFFECT_3D);
            EXPECT_FALSE(IsShown(sheet, IDC_EFFECT_COLOR_PICTURE));
            EXPECT_TRUE(IsShown(sheet, IDC_EFFECT_OFFSET_PICTURE));
            sheet.Press(IDC_EFFECT_SHADOW);
            EXPECT_TRUE(IsShown(sheet, IDC_EFFECT_COLOR_PICTURE));
            sheet.Press(IDC_EFFECT_NONE);
            EXPECT_FALSE(IsShown(sheet, IDC_EFFECT_OFFSET_PICTURE));
            EXPECT_TRUE(IsShown(sheet, IDC_EFFECT_3D_PICTURE));
            sheet.PressSheetButton(PSBTN_CANCEL);
        });
        EXPECT_EQ(DoFormatObjectSheet(&target, nullptr, FormatPage::Fill), IDCANCEL);
        EXPECT_TRUE(driver.AllAnswered());
    }
}

TEST_F(FormatSheet, ALineGetsItsWidthAndArrowheadAndCancelChangesNothing) {
    Select({&line});
    const std::int32_t width = line.GetAttributeValue(Attribute::LineWidth);
    for (const bool ok : {false, true}) {
        CObjectFormatTarget target{chart};
        driver.Expect(0, [&](DialogAtHand& sheet) {
            EXPECT_EQ(sheet.GetTitle(), "Format Line");
            EXPECT_EQ(PageCount(sheet), 4);
            sheet.SetText(IDC_LINE_WIDTH, "3");
            EXPECT_TRUE(::IsWindowVisible(sheet.GetItem(IDC_LINE_FILLED)));
            sheet.SelectPage(2);
            // The lists are as tall as their pictures: each stands apart from what lies below it.
            const auto windowRect = [&](int id) {
                RECT rect{};
                ::GetWindowRect(::GetDlgItem(sheet.GetCurrentPage(), id), &rect);
                return rect;
            };
            EXPECT_GT(windowRect(IDC_ENDS_END_STYLE).top, windowRect(IDC_ENDS_START_STYLE).bottom);
            EXPECT_GT(windowRect(IDC_ENDS_SEGMENT_ARROWS).top, windowRect(IDC_ENDS_END_STYLE).bottom);
            EXPECT_GT(windowRect(IDC_ENDS_CROSSOVER_SIZE).top, windowRect(IDC_ENDS_CROSSOVER_STYLE).bottom);
            sheet.Select(IDC_ENDS_END_STYLE, 5);
            test::PumpMessages();
            test::TakeScreenshot(sheet.GetHwnd(), "format_line_ends_page");
            sheet.PressSheetButton(ok ? PSBTN_OK : PSBTN_CANCEL);
        });
        EXPECT_EQ(DoFormatObjectSheet(&target, nullptr, FormatPage::Line), ok ? IDOK : IDCANCEL);
        EXPECT_TRUE(driver.AllAnswered());
        EXPECT_EQ(line.GetAttributeValue(Attribute::LineWidth), ok ? 60 : width);
        EXPECT_EQ(line.GetAttributeValue(Attribute::DestArrowStyle) == 5, ok);
    }
}

TEST_F(FormatSheet, AnArrowheadSizeAboveFiveIsRefused) {
    Select({&line});
    const std::int32_t size = line.GetAttributeValue(Attribute::DestArrowSize);
    CObjectFormatTarget target{chart};
    std::string prompt;
    driver.Expect(0, [&](DialogAtHand& sheet) {
        sheet.SelectPage(2);
        // Typed keys above five do nothing.
        ::SendMessageA(sheet.GetItem(IDC_ENDS_END_SIZE), WM_CHAR, '7', 0);
        EXPECT_NE(sheet.GetItemText(IDC_ENDS_END_SIZE), "7");
        ::SendMessageA(sheet.GetItem(IDC_ENDS_END_SIZE), WM_CHAR, '3', 0);
        EXPECT_EQ(sheet.GetItemText(IDC_ENDS_END_SIZE), "3");
        // Pasted text above five fails the check.
        driver.ExpectMessageBox(IDOK, &prompt);
        sheet.SetText(IDC_ENDS_END_SIZE, "8");
        sheet.PressSheetButton(PSBTN_CANCEL);
    });
    DoFormatObjectSheet(&target, nullptr, FormatPage::LineEnds);
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_NE(prompt.find('5'), std::string::npos);
    EXPECT_EQ(line.GetAttributeValue(Attribute::DestArrowSize), size);
    EXPECT_EQ(target.GetAttributes().GetAttribute(Attribute::DestArrowSize), 2);
}

TEST_F(FormatSheet, WithNothingSelectedTheDefaultsChangeWithoutAnUndoStep) {
    CObjectFormatTarget target{chart};
    driver.Expect(0, [&](DialogAtHand& sheet) {
        EXPECT_EQ(sheet.GetTitle(), "Default Format");
        EXPECT_EQ(PageCount(sheet), 4);
        sheet.Press(IDC_FILL_PATTERN);
        EXPECT_TRUE(::IsWindowVisible(sheet.GetItem(IDC_FILL_PATTERNS)));
        EXPECT_FALSE(::IsWindowVisible(sheet.GetItem(IDC_FILL_GRADIENTS)));
        sheet.Select(IDC_FILL_PATTERNS, 6);
        test::PumpMessages();
        test::TakeScreenshot(sheet.GetHwnd(), "format_fill_page_pattern");
        sheet.Press(IDC_FILL_GRADIENT);
        EXPECT_TRUE(::IsWindowVisible(sheet.GetItem(IDC_FILL_GRADIENTS)));
        test::PumpMessages();
        test::TakeScreenshot(sheet.GetHwnd(), "format_fill_page_gradient");
        sheet.Press(IDC_FILL_PATTERN);
        sheet.PressSheetButton(PSBTN_OK);
    });
    EXPECT_EQ(DoFormatObjectSheet(&target, nullptr, FormatPage::Fill), IDOK);
    EXPECT_TRUE(driver.AllAnswered());
    const CAttributeSet& shapes = chart.GetDefaultAttributes(DefaultAttributes::Shape);
    EXPECT_EQ(shapes.GetAttribute(Attribute::FillKind), static_cast<std::int32_t>(FillKind::Pattern));
    EXPECT_EQ(shapes.GetAttribute(Attribute::Pattern), 6);
    EXPECT_NE(a.GetAttributeValue(Attribute::FillKind), static_cast<std::int32_t>(FillKind::Pattern));
}

TEST_F(FormatSheet, ApplyCommitsAtOnceAndWithoutATargetNothingOpens) {
    EXPECT_EQ(DoFormatObjectSheet(nullptr, nullptr, FormatPage::Fill), IDCANCEL);
    Select({&a});
    CObjectFormatTarget target{chart};
    driver.Expect(0, [&](DialogAtHand& sheet) {
        EXPECT_EQ(sheet.GetTitle(), "Format Object");
        sheet.SelectPage(1);
        sheet.SetText(IDC_LINE_RADIUS, "0.25");
        sheet.PressSheetButton(PSBTN_APPLYNOW);
        EXPECT_EQ(a.GetAttributeValue(Attribute::CornerRadius), kUnitsPerInch / 4);
        sheet.PressSheetButton(PSBTN_CANCEL);
    });
    EXPECT_EQ(DoFormatObjectSheet(&target, nullptr, FormatPage::Fill), IDCANCEL);
    EXPECT_EQ(a.GetAttributeValue(Attribute::CornerRadius), kUnitsPerInch / 4);
}

TEST_F(FormatSheet, AGradientEditedFromTheFillPageIsAddedChosenAndApplied) {
    Select({&a});
    const int count = GetPredefinedGradients().GetCount();
    CObjectFormatTarget target{chart};
    driver.Expect(0, [&](DialogAtHand& sheet) {
        sheet.Press(IDC_FILL_GRADIENT);
        driver.Expect(IDD_GRADIENT, [&](DialogAtHand& gradient) {
            gradient.Press(IDC_GRADIENT_SQUARE);
            gradient.Press(IDC_GRADIENT_ADD);
        });
        sheet.Press(IDC_FILL_EDIT_GRADIENT);
        EXPECT_EQ(::SendMessageA(sheet.GetItem(IDC_FILL_GRADIENTS), LB_GETCURSEL, 0, 0), count);
        sheet.PressSheetButton(PSBTN_OK);
    });
    EXPECT_EQ(DoFormatObjectSheet(&target, nullptr, FormatPage::Fill), IDOK);
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_EQ(a.GetAttributeValue(Attribute::FillKind), static_cast<std::int32_t>(FillKind::Gradient));
    EXPECT_EQ(GRADIENTDATA::FromAttr(a.GetAttributeValue(Attribute::Gradient)).kind, GradientKind::Square);
    GetPredefinedGradients().RemoveCustom(count);
}

TEST_F(FormatSheet, DepartmentsGetTheFillOfTheChosenPartAndKeepWhatDiffers) {
    CDepartment* sales = nullptr;
    CDepartment* stock = nullptr;
    {
        CObjectTransaction edit{chart, kNoUndoLabel, {}, Record::Geometry};
        ASSERT_TRUE(edit.Begin());
        sales = &chart.GetDepartments().InsertDepartment(0, "Sales");
        stock = &chart.GetDepartments().InsertDepartment(1, "Stock");
        edit.End();
    }
    sales->SetAttributeValue(Attribute::FillColor, kTeal, UndoMode::OwnTransaction);
    const std::int32_t stockHeader = stock->GetAttributeValue(Attribute::FillColor);
    Select({sales, stock});
    driver.Expect(IDD_DEPARTMENT_FILL, [&](DialogAtHand& dialog) {
        dialog.Select(IDC_FILL_PART, 1);
        dialog.Press(IDC_FILL_PATTERN);
        dialog.Select(IDC_FILL_PATTERNS, 9);
        EXPECT_EQ(PictureOf(dialog, IDC_FILL_PATTERN_PICTURE), IDB_FILL_PATTERN);
        EXPECT_TRUE(IsShown(dialog, IDC_FILL_COLOR2_PICTURE));
        test::PumpMessages();
        test::TakeScreenshot(dialog.GetHwnd(), "department_fill_dialog");
        dialog.Press(IDOK);
    });
    EXPECT_EQ(DoFillCommand(chart), IDOK);
    EXPECT_TRUE(driver.AllAnswered());
    for (CDepartment* department : {sales, stock}) {
        EXPECT_EQ(department->GetLaneFill().GetAttribute(Attribute::FillKind), kFillPattern);
        EXPECT_EQ(department->GetLaneFill().GetAttribute(Attribute::Pattern), 9);
    }
    EXPECT_EQ(sales->GetAttributeValue(Attribute::FillColor), static_cast<std::int32_t>(kTeal));
    EXPECT_EQ(stock->GetAttributeValue(Attribute::FillColor), stockHeader);

    // Without a window: both parts at once, and an OK without a change commits nothing.
    CFillFormatTarget target{chart};
    CFillDlg both{target};
    both.SetPart(CFillDlg::Part::Both);
    both.WriteValues();
    EXPECT_TRUE(target.GetAttributes().IsAmbiguous(Attribute::FillColor));
    both.GetValues().color1 = kRed;
    both.WriteValues();
    EXPECT_EQ(target.GetAttributes().GetAttribute(Attribute::FillColor), static_cast<std::int32_t>(kRed));
    EXPECT_EQ(target.GetLaneFill().GetAttribute(Attribute::FillColor), static_cast<std::int32_t>(kRed));
}

TEST_F(FormatSheet, TheTextBlockSheetFormatsTheSelectedBlocksAsOneStepAndBecomesTheirDefault) {
    CTextBlock& first = AddTextBlock(chart, {kUnitsPerInch, 3 * kUnitsPerInch}, "First");
    CTextBlock& second = AddTextBlock(chart, {kUnitsPerInch, 4 * kUnitsPerInch}, "Second");
    first.SetAttributeValue(Attribute::FillColor, kTeal, UndoMode::OwnTransaction);
    const std::int32_t secondFill = second.GetAttributeValue(Attribute::FillColor);
    Select({&first, &second});
    driver.Expect(0, [&](DialogAtHand& sheet) {
        EXPECT_EQ(sheet.GetTitle(), "Lines and Borders");
        EXPECT_EQ(PageCount(sheet), 2);
        sheet.SelectPage(1);
        sheet.SetText(IDC_LINE_WIDTH, "2");
        test::PumpMessages();
        test::TakeScreenshot(sheet.GetHwnd(), "text_block_format");
        sheet.PressSheetButton(PSBTN_OK);
    });
    EXPECT_EQ(DoTextBlockFormatSheet(chart), IDOK);
    EXPECT_TRUE(driver.AllAnswered());
    for (CTextBlock* block : {&first, &second})
        EXPECT_EQ(block->GetAttributeValue(Attribute::LineWidth), 40);
    // The fills, which differ, are kept.
    EXPECT_EQ(first.GetAttributeValue(Attribute::FillColor), static_cast<std::int32_t>(kTeal));
    EXPECT_EQ(second.GetAttributeValue(Attribute::FillColor), secondFill);
    EXPECT_EQ(chart.GetDefaultAttributes(DefaultAttributes::Polygon).GetAttribute(Attribute::LineWidth), 40);
    ASSERT_TRUE(Undo());
    EXPECT_NE(first.GetAttributeValue(Attribute::LineWidth), 40);

    // Cancel changes nothing.
    driver.Expect(0, [&](DialogAtHand& sheet) {
        sheet.SelectPage(1);
        sheet.SetText(IDC_LINE_WIDTH, "4");
        sheet.PressSheetButton(PSBTN_CANCEL);
    });
    EXPECT_EQ(DoTextBlockFormatSheet(chart), IDCANCEL);
    EXPECT_NE(first.GetAttributeValue(Attribute::LineWidth), 80);
}

// ---- The gradient dialog.

TEST(GradientDialog, TheDistanceToASegmentIsFoundByHalving) {
    EXPECT_EQ(DistanceToSegment({5, 9}, INT_MAX, {0, 0}, {10, 0}), 9);
    EXPECT_EQ(DistanceToSegment({-4, 3}, INT_MAX, {0, 0}, {0, 10}), 4);
    EXPECT_EQ(DistanceToSegment({0, 100}, INT_MAX, {0, 0}, {100, 100}), 71);
    EXPECT_EQ(DistanceToSegment({500, 500}, 20, {0, 0}, {10, 10}), 20);
}

class GradientDialogRun : public testing::Test {
protected:
    GradientDialogRun() {
        test::UseOwnDesktop();
        main.CreateEx(0, "Static", "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 700, 500}, nullptr, 0);
        app.SetMainWnd(&main);
    }
    ~GradientDialogRun() override {
        app.SetMainWnd(nullptr);
        while (GetPredefinedGradients().GetCount() > count)
            GetPredefinedGradients().RemoveCustom(GetPredefinedGradients().GetCount() - 1);
    }

    CWinApp app{"", "test.ini"};
    CWnd main;
    DialogDriver driver;
    const int count = GetPredefinedGradients().GetCount();
};

TEST_F(GradientDialogRun, TypedAndSteppedValuesAreCheckedAndAddAppendsTheGradient) {
    CSymFill fill;
    fill.SetGradient({GradientKind::Radial, 10, 20, 0});
    CGradientDlg dialog{&main, &fill, 3, false};
    driver.Expect(IDD_GRADIENT, [&](DialogAtHand& hand) {
        EXPECT_FALSE(hand.IsEnabled(IDC_GRADIENT_REPLACE));
        EXPECT_FALSE(hand.IsEnabled(IDC_GRADIENT_ANGLE));
        EXPECT_EQ(hand.GetItemText(IDC_GRADIENT_X), "10%");
        hand.SetText(IDC_GRADIENT_X, "100%");
        EXPECT_TRUE(dialog.UpdateField(CGradientDlg::Field::X, 0));
        hand.SetText(IDC_GRADIENT_Y, "101");
        EXPECT_FALSE(dialog.UpdateField(CGradientDlg::Field::Y, 0));
        EXPECT_EQ(hand.GetItemText(IDC_GRADIENT_Y), "20%");
        hand.SetText(IDC_GRADIENT_Y, "49.5");
        EXPECT_TRUE(dialog.UpdateField(CGradientDlg::Field::Y, 1));
        EXPECT_EQ(hand.GetItemText(IDC_GRADIENT_Y), "50%");
        hand.Press(IDC_GRADIENT_SQUARE);
        hand.SetText(IDC_GRADIENT_ANGLE, "0");
        EXPECT_FALSE(dialog.UpdateField(CGradientDlg::Field::Angle, -1));
        test::PumpMessages();
        test::TakeScreenshot(hand.GetHwnd(), "gradient_dialog");
        // A refused value makes the next Add do nothing but forget it.
        hand.Press(IDC_GRADIENT_ADD);
        EXPECT_TRUE(::IsWindow(hand.GetHwnd()));
        hand.Press(IDC_GRADIENT_ADD);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_EQ(dialog.GetResultIndex(), count);
    EXPECT_EQ(GetPredefinedGradients().GetGradientData(count), (GRADIENTDATA{GradientKind::Square, 100, 50, 0}));
}

TEST_F(GradientDialogRun, AClickInThePreviewPlacesTheCentre) {
    CSymFill fill;
    fill.SetGradient({GradientKind::Radial, 0, 0, 0});
    CGradientDlg dialog{&main, &fill, 2, false};
    driver.Expect(IDD_GRADIENT, [&](DialogAtHand& hand) {
        RECT preview{};
        ::GetWindowRect(hand.GetItem(kPreviewControl), &preview);
        ::MapWindowPoints(nullptr, hand.GetHwnd(), reinterpret_cast<POINT*>(&preview), 2);
        // Inside the preview but left of and above the placed area: both clamp to 0; the far corner gives 100.
        ::SendMessageA(hand.GetHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(preview.left + 1, preview.top + 1));
        EXPECT_EQ(hand.GetItemText(IDC_GRADIENT_X), "0%");
        ::SendMessageA(hand.GetHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(preview.right - 1, preview.bottom - 1));
        EXPECT_EQ(hand.GetItemText(IDC_GRADIENT_X), "100%");
        EXPECT_EQ(hand.GetItemText(IDC_GRADIENT_Y), "100%");
        hand.Press(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.GetResultIndex(), 2);
    EXPECT_EQ(GetPredefinedGradients().GetCount(), count);
}

}  // namespace
}  // namespace ledgrove
