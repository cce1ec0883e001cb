// Tests of what symbols put into the different kinds of context.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/graphics/attributes/bundles.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"
#include "platform/graphics/drawing/gdi_helpers.h"
#include "platform/graphics/drawing/painter.h"
#include "platform/graphics/drawing/palette.h"
#include "platform/graphics/effects/shadow_effect.h"
#include "platform/graphics/images/png_writer.h"
#include "platform/graphics/symbols/picture_symbols.h"
#include "samples/charts/specimens.h"
#include "support/gdi_objects.h"
#include "support/processor_time.h"

namespace ledgrove {
namespace {

// A COLORREF keeps red in its low byte, while the canvas's raw pixels keep it in the third, so red
// is 0x0000FF here and 0xFF0000 where the tests below count pixels. Green is the same number in
// both.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr Rect kBox{0, 0, 100, 100};

/// The share of the pixels in which a channel differs plainly.
double GetDifference(const BitmapCanvas& a, const BitmapCanvas& b) {
    // Green sits in the middle byte of both layouts, so GetGValue reads raw pixels correctly; red
    // and blue are not compared. Both canvases must have the same size, since the first one's
    // pixel count bounds the index into both.
    const auto first = a.GetPixels();
    const auto second = b.GetPixels();
    double different = 0;
    for (std::size_t i = 0; i < first.size(); ++i)
        different += std::abs(GetGValue(first[i]) - GetGValue(second[i])) > 48;
    return different / static_cast<double>(first.size());
}

TEST(Painting, AGradientHasItsFirstColourWhereItsParametersSay) {
    struct Case {
        GRADIENTDATA gradient;
        Point bright;
        Point dark;
    };
    // With zeros throughout, a linear gradient is brightest at the top, and 900 as the last value
    // turns that to the left edge. In the third case the 50 puts it in the middle row, so the top
    // is dark. The other two kinds are brightest at a point given in percent of the box: 100 and 0
    // mean the top right corner.
    constexpr Case kCases[]{{{GradientKind::Linear, 0, 0, 0}, {50, 2}, {50, 97}},
                            {{GradientKind::Linear, 0, 0, 900}, {2, 50}, {97, 50}},
                            {{GradientKind::Linear, 0, 50, 0}, {5, 50}, {50, 2}},
                            {{GradientKind::Radial, 100, 0, 0}, {97, 2}, {2, 97}},
                            {{GradientKind::Square, 50, 50, 0}, {50, 50}, {2, 50}}};
    for (const auto& [gradient, bright, dark] : kCases) {
        // The ground is red so that an unpainted canvas fails both checks: it has no green for the
        // bright point and full red for the dark one.
        const BitmapCanvas canvas{kBox.GetSize(), kRed};
        CDrawInfo info{canvas};
        const CAttributeSet fill{{Attribute::FillKind, FillKind::Gradient}, {Attribute::Gradient, gradient.ToAttr()}};
        CreateRectangle(kBox)->Draw(info, {.attributes = &fill});
        EXPECT_GT(GetGValue(canvas.GetPixel(bright)), 230) << gradient.ToAttr();
        EXPECT_LT(GetRValue(canvas.GetPixel(dark)), 25) << gradient.ToAttr();
    }
}

TEST(Painting, ClipRectanglesHoldForSymbolsAndShadowsAndWindowColouredLinesAreNotDrawn) {
    const BitmapCanvas canvas{{200, 200}, kGreen};
    CDrawInfo info{canvas};
    // The lanes leave rows 30 to 69 uncovered. Both (50, 50) in the box and (110, 50) in the
    // shadow beside it fall in that gap and must stay green.
    const Rect lanes[]{{0, 0, 200, 30}, {0, 70, 200, 200}};
    const CAttributeSet format{{Attribute::FillColor, kRed}, {Attribute::LineColor, kWindowColor}};
    const CSymbolDrawInfo how{.attributes = &format, .clipRects = lanes};
    // The shadow goes first so that the box covers it where they overlap, which leaves (50, 80)
    // red and (110, 80) black. The pixel at (0, 10) lies on the box's edge and shows the fill, as
    // no line is drawn over it.
    CShadowEffect{1, 1}.DrawShadow(*CreateRectangle(kBox), info, how);
    CreateRectangle(kBox)->Draw(info, how);
    for (const auto& [point, color] : {std::pair{Point{0, 10}, kRed},
                                       {{50, 50}, kGreen},
                                       {{50, 80}, kRed},
                                       {{110, 50}, kGreen},
                                       {{110, 80}, kBlack}})
        EXPECT_EQ(canvas.GetPixel(point), color) << point.x << ", " << point.y;
}

TEST(Painting, TransparentPixelsLeaveTheBackground) {
    const std::uint32_t pixels[]{0xFF0000, 0x0000FF};
    const GdiBitmap redAndBlue{CreateBitmap(2, 1, 1, 32, pixels)};
    const Ref<CSymBitmap> symbol = MakeRef<CSymBitmap>();
    ASSERT_TRUE(symbol->Create(redAndBlue));
    symbol->SetTransparentColor(RGB(0, 0, 255));
    symbol->SetTransparent(true);

    const BitmapCanvas canvas{{100, 102}, kGreen};
    CDrawInfo info{canvas};
    // The quarter turn is about the top left corner, (100, 0), and swings the box back over x 0 to
    // 100. The bitmap's left half becomes the upper half, so red shows at (50, 20) and the clear
    // blue falls on (50, 80).
    symbol->Draw(info, {{100, 0, 100, 100, kQuarterTurn}});
    DrawTransparentBitmap(canvas, redAndBlue, {0, 101}, RGB(0, 0, 255));
    for (const auto& [point, color] :
         {std::pair{Point{50, 20}, kRed}, {{50, 80}, kGreen}, {{0, 101}, kRed}, {{1, 101}, kGreen}})
        EXPECT_EQ(canvas.GetPixel(point), color) << point.x << ", " << point.y;
}

TEST(Painting, ATurnedOrTransparentPictureIsResampledOnlyWhereItIsShown) {
    // Four pixels, one of them the clear colour and none the green of the ground.
    const std::uint32_t pixels[]{0xFF0000, 0x0000FF, 0x808080, 0xFFFF00};
    const GdiBitmap bitmap{CreateBitmap(2, 2, 1, 32, pixels)};
    const Ref<CSymBitmap> symbol = MakeRef<CSymBitmap>();
    ASSERT_TRUE(symbol->Create(bitmap));
    symbol->SetTransparentColor(RGB(0, 0, 255));
    symbol->SetTransparent(true);
    const CPosition2D turned{30, 40, 140, 110, kQuarterTurn / 3};

    // Clipped, the picture shows the same pixels as where it is drawn whole, and nothing outside the clipping.
    const BitmapCanvas whole{{200, 200}, kGreen};
    CDrawInfo wholeInfo{whole};
    symbol->Draw(wholeInfo, {turned});
    const BitmapCanvas clipped{{200, 200}, kGreen};
    const Rect clip{20, 60, 110, 160};
    ::IntersectClipRect(clipped, clip.left, clip.top, clip.right, clip.bottom);
    CDrawInfo clippedInfo{clipped};
    symbol->Draw(clippedInfo, {turned});
    int differing = 0;
    int inside = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
            // Outside the clipping the expected pixel is the untouched ground, inside it the one
            // of the whole drawing. Counting the shown pixels that are not green guards against
            // two blank canvases, which would agree as well.
            const bool shown = clip.Contains(Point{x, y});
            inside += shown && whole.GetPixel({x, y}) != kGreen;
            differing += clipped.GetPixel({x, y}) != (shown ? whole.GetPixel({x, y}) : kGreen);
        }
    }
    EXPECT_GT(inside, 1000) << "the clipping shows much of the picture";
    EXPECT_EQ(differing, 0);

    // A picture hundreds of times the window's size costs each paint what the window shows of it, on paper too:
    // drawn whole, the source alone would be four million pixels.
    for (const OutputKind kind : {OutputKind::Screen, OutputKind::Print}) {
        const BitmapCanvas window{{100, 100}, kGreen};
        CDrawInfo windowInfo{window};
        windowInfo.SetOutputKind(kind);
        const double before = test::ThreadProcessorSeconds();
        constexpr int kPaints = 5;
        // The window shows columns 100 to 199 and rows 3000 to 3099 of a picture 6000 on a side. A
        // source pixel covers 3000 by 3000 of it, so what is seen comes from the left column, red
        // over grey, and not from the clear blue that would let the green ground through.
        for (int paint = 0; paint < kPaints; ++paint)
            symbol->Draw(windowInfo, {{-100, -3000, 6000, 6000}});
        EXPECT_LT(test::ThreadProcessorSeconds() - before, 0.25)
            << "processor seconds of " << kPaints << " paints, output " << static_cast<int>(kind);
        EXPECT_EQ(std::ranges::count(window.GetPixels(), 0x00FF00U), 0)
            << "the left half of the picture fills the window, output " << static_cast<int>(kind);
    }
}

TEST(Painting, ShallowBitmapsShowLinesAndFills) {
    for (const WORD depth : {WORD{1}, WORD{8}}) {
        // BITMAPINFO has room for one colour only, so the header is followed here by a table of
        // 256, the most that 8 bits can index. At a depth of 1 just the first two entries are
        // used.
        struct {
            BITMAPINFOHEADER header;
            std::array<RGBQUAD, 256> colors;
        } format{{sizeof(BITMAPINFOHEADER), 101, 101, 1, depth, BI_RGB}, CSweepingPalette::GetColors()};
        if (depth == 1)
            format.colors = {RGBQUAD{0, 0, 0}, RGBQUAD{255, 255, 255}};
        void* bits = nullptr;
        const GdiBitmap bitmap{
            CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&format), DIB_RGB_COLORS, &bits, nullptr, 0)};
        const MemoryDC dc;
        const ScopedSelect selected{dc, bitmap};
        // The box's right and bottom lines fall on column and row 100, hence a bitmap of 101
        // pixels a side. Inflated by 1, the fill reaches that last column and row as well.
        FillRectSolid(dc, kBox.Inflated(1), kWhite);

        CDrawInfo info{dc};
        constexpr COLORREF kPaleYellow = RGB(255, 255, 153);
        const CAttributeSet hatched{{Attribute::LineColor, kPaleYellow},
                                    {Attribute::FillKind, FillKind::Hatch},
                                    {Attribute::FillColor, kBlack},
                                    {Attribute::SecondColor, kWhite}};
        CreateRectangle(kBox)->Draw(info, {.attributes = &hatched});
        // Pale yellow would round to white in a bitmap of two colours and vanish against the white
        // ground, so there the line is expected in black. The two checks after it look at
        // neighbours in one column, one on a hatch line and one beside it.
        EXPECT_EQ(GetPixel(dc, 0, 51), depth == 1 ? kBlack : kPaleYellow);
        EXPECT_EQ(GetPixel(dc, 50, 48), kBlack);
        EXPECT_EQ(GetPixel(dc, 50, 49), kWhite);
    }
}

TEST(Painting, APrintedPatternIsTheScreensWithinTheFigure) {
    const CAttributeSet bricks{
        {Attribute::FillKind, FillKind::Pattern}, {Attribute::Pattern, 28}, {Attribute::LineStyle, LineStyle::None}};
    const BitmapCanvas screen{kBox.GetSize(), kGreen};
    const BitmapCanvas paper{kBox.GetSize(), kGreen};
    CDrawInfo screenInfo{screen};
    CDrawInfo paperInfo{paper};
    paperInfo.SetOutputKind(OutputKind::Print);
    for (CDrawInfo* info : {&screenInfo, &paperInfo})
        CreateEllipse({13, 21, 90, 80})->Draw(*info, {.attributes = &bricks});
    EXPECT_LT(GetDifference(screen, paper), 0.005);
}

TEST(Painting, FillingAndOutliningAtOnceLeavesThePixelsOfOneAfterTheOther) {
    // The same rectangle is given in both directions round, and the diamond adds sloping edges,
    // because the pixels GDI picks for a line can depend on the direction it is drawn in.
    const FlatFigure across{{{10, 10}, {60, 10}, {60, 40}, {10, 40}}, true};
    const FlatFigure down{{{10, 10}, {10, 40}, {60, 40}, {60, 10}}, true};
    const FlatFigure diamond{{{40, 5}, {75, 40}, {40, 75}, {5, 40}}, true};
    const FlatFigure hole{{{20, 20}, {50, 20}, {50, 30}, {20, 30}}, true};
    const struct {
        FlatFigures figures;
        Stroke stroke;
    } kCases[]{{{across}, {kBlack}},       {{down}, {kGreen}},      {{diamond}, {kBlack}},
               {{across, hole}, {kBlack}}, {{across}, {kBlack, 6}}, {{diamond}, {kGreen, 5, LineStyle::Solid, true}}};
    for (const bool ownMapping : {false, true}) {
        for (const auto& [figures, stroke] : kCases) {
            const BitmapCanvas atOnce{kBox.GetSize()};
            const BitmapCanvas inTurn{kBox.GetSize()};
            for (const HDC dc : {HDC{atOnce}, HDC{inTurn}}) {
                if (ownMapping)
                    CDrawInfo::SetDCLogInch(dc, 120);
            }
            CDrawInfo atOnceInfo{atOnce};
            CDrawInfo inTurnInfo{inTurn};
            Painter{atOnceInfo}.FillAndDraw(figures, kRed, stroke);
            Painter{inTurnInfo}.Fill(figures, kRed);
            Painter{inTurnInfo}.Draw(figures, stroke);
            constexpr std::uint32_t kRedPixel = 0xFF0000;
            // Two canvases without any fill could be equal too, so enough red has to be seen
            // first.
            EXPECT_GT(std::ranges::count(atOnce.GetPixels(), kRedPixel), 100);
            EXPECT_TRUE(std::ranges::equal(atOnce.GetPixels(), inTurn.GetPixels()))
                << figures.size() << " figures, width " << stroke.width << (ownMapping ? ", own mapping" : "");
        }
    }
}

/// The types of a recording's records, in order.
std::vector<DWORD> RecordTypes(const GdiEnhMetafile& recording) {
    Bytes bytes(GetEnhMetaFileBits(recording, 0, nullptr));
    GetEnhMetaFileBits(recording, static_cast<UINT>(bytes.size()), bytes.data());
    std::vector<DWORD> types;
    // The loop runs only while a whole EMR, type and size, still fits. nSize counts the record's
    // bytes including that header; advancing by at least the header's own size keeps the loop
    // moving even if a record gives 0.
    for (std::size_t at = 0; at + sizeof(EMR) <= bytes.size();) {
        EMR record{};
        std::memcpy(&record, bytes.data() + at, sizeof record);
        types.push_back(record.iType);
        at += std::max<std::size_t>(record.nSize, sizeof record);
    }
    return types;
}

/// The figures that a recording of either kind draws, played at two scales, and how many calls draw them.
struct PlayedRecording {
    // One entry for each scale, 1 and then 3, so entries with the same index in two recordings can
    // be compared.
    std::vector<std::vector<std::uint32_t>> pixels;
    std::ptrdiff_t figureCalls = 0;
};

template <class Draw>
PlayedRecording RecordEnhanced(const Draw& draw) {
    const RECT frame{0, 0, 2646, 2646};  // 100 pixels at 96 to the inch
    EnhMetafileDC recorder{nullptr, &frame};
    // GDI ignores the two calls that set extents unless the mode is one that lets them be set, so
    // the mode comes first.
    SetMapMode(recorder, MM_ANISOTROPIC);
    SetWindowExtEx(recorder, kBox.right, kBox.bottom, nullptr);
    SetViewportExtEx(recorder, kBox.right, kBox.bottom, nullptr);
    {
        // The inner block ends before Close, so info no longer exists when the recorder's context
        // is closed.
        CDrawInfo info{recorder};
        EXPECT_EQ(info.GetOutputKind(), OutputKind::Metafile);
        draw(Painter{info});
    }
    const GdiEnhMetafile recording = recorder.Close();
    PlayedRecording played;
    // GDI writes the shorter 16-bit forms of these records when the coordinates fit, so both forms
    // are counted.
    played.figureCalls = std::ranges::count_if(RecordTypes(recording), [](DWORD type) {
        return type == EMR_POLYGON || type == EMR_POLYGON16 || type == EMR_POLYPOLYGON || type == EMR_POLYPOLYGON16 ||
               type == EMR_POLYLINE || type == EMR_POLYLINE16 || type == EMR_RECTANGLE;
    });
    for (const int scale : {1, 3}) {
        const BitmapCanvas canvas{{kBox.right * scale, kBox.bottom * scale}};
        const RECT whole{0, 0, canvas.GetSize().cx, canvas.GetSize().cy};
        PlayEnhMetaFile(canvas, recording, &whole);
        played.pixels.emplace_back(canvas.GetPixels().begin(), canvas.GetPixels().end());
    }
    return played;
}

template <class Draw>
PlayedRecording RecordOld(const Draw& draw) {
    MetafileDC recorder;
    SetWindowExtEx(recorder, kBox.right, kBox.bottom, nullptr);
    {
        CDrawInfo info{recorder};
        draw(Painter{info});
    }
    const GdiMetafile recording = recorder.Close();
    std::vector<std::uint16_t> words(GetMetaFileBitsEx(recording, 0, nullptr) / sizeof(std::uint16_t));
    GetMetaFileBitsEx(recording, static_cast<UINT>(words.size() * sizeof(std::uint16_t)), words.data());
    PlayedRecording played;
    // The header's 18 bytes are 9 words. A record begins with its length in words, low half first,
    // and then its function: 7 and 0 mean that the next record is 7 words on. Those three words
    // are the least a record can have, so at moves on by 3 or more.
    for (std::size_t at = sizeof(METAHEADER) / sizeof(std::uint16_t); at + 2 < words.size();) {
        const std::uint16_t function = words[at + 2];
        played.figureCalls += function == META_POLYGON || function == META_POLYPOLYGON || function == META_POLYLINE ||
                              function == META_RECTANGLE;
        at += std::max<std::size_t>(words[at] | static_cast<std::size_t>(words[at + 1]) << 16, 3);
    }
    for (const int scale : {1, 3}) {
        const BitmapCanvas canvas{{kBox.right * scale, kBox.bottom * scale}};
        // Unlike PlayEnhMetaFile, PlayMetaFile takes no target rectangle. The recording sets only
        // its window extent, and the canvas's viewport extent, 300 by 300 at scale 3, decides how
        // large it comes out.
        SetMapMode(canvas, MM_ANISOTROPIC);
        SetViewportExtEx(canvas, canvas.GetSize().cx, canvas.GetSize().cy, nullptr);
        PlayMetaFile(canvas, recording);
        played.pixels.emplace_back(canvas.GetPixels().begin(), canvas.GetPixels().end());
    }
    return played;
}

TEST(Painting, ARecordingFillsAndOutlinesAFigureInOneCallThatPlaysAsTheTwo) {
    const FlatFigure square{{{10, 10}, {60, 10}, {60, 40}, {10, 40}}, true};
    const FlatFigure diamond{{{40, 5}, {75, 40}, {40, 75}, {5, 40}}, true};
    const FlatFigure hole{{{20, 20}, {50, 20}, {50, 30}, {20, 30}}, true};
    const struct {
        FlatFigures figures;
        Stroke stroke;
    } kCases[]{{{square}, {kBlack}},
               {{diamond}, {kGreen, 5}},
               {{square, hole}, {kBlack}},
               {{diamond}, {kGreen, 5, LineStyle::Solid, true}}};
    for (const auto& [figures, stroke] : kCases) {
        const auto atOnce = [&](const Painter& painter) { painter.FillAndDraw(figures, kRed, stroke); };
        const auto inTurn = [&](const Painter& painter) {
            painter.Fill(figures, kRed);
            painter.Draw(figures, stroke);
        };
        for (const bool enhanced : {true, false}) {
            const PlayedRecording one = enhanced ? RecordEnhanced(atOnce) : RecordOld(atOnce);
            const PlayedRecording two = enhanced ? RecordEnhanced(inTurn) : RecordOld(inTurn);
            const auto what = [&] {
                return std::to_string(figures.size()) + " figures, width " + std::to_string(stroke.width) +
                       (enhanced ? ", enhanced" : ", old-style");
            };
            // Equal pixels alone would not show whether FillAndDraw merely fills and then draws,
            // so the recorded calls are compared as well.
            EXPECT_LT(one.figureCalls, two.figureCalls) << what();
            for (std::size_t scale = 0; scale < one.pixels.size(); ++scale) {
                EXPECT_GT(std::ranges::count(one.pixels[scale], 0xFF0000u), 100) << what();
                EXPECT_EQ(one.pixels[scale], two.pixels[scale]) << what() << ", scale " << scale;
            }
        }
    }
}

TEST(Painting, AFigureReachingFarOutIsCutAtTheEdgeAndOneWithAPointThatHasNoPlaceIsLeftOut) {
    // GDI would spend seconds on the rows up to the nearest coordinate to that point.
    const FlatFigure toFar{{{10, 10}, {90, 10}, {50, 1e300}}, true};
    const FlatFigure toNowhere{{{10, 10}, {90, 10}, {50, -std::numeric_limits<double>::infinity()}}, true};
    const BitmapCanvas canvas{kBox.GetSize()};
    CDrawInfo info{canvas};
    // Both figures go in one call, so leaving out the one with the infinite point must not take
    // the other with it. If its tip were pulled to the upper edge instead, (50, 5) would be
    // painted.
    Painter{info}.FillAndDraw(std::array{toFar, toNowhere}, kRed, {kRed});
    Painter{info}.Draw(std::array{toNowhere}, {kRed, 5});
    EXPECT_EQ(canvas.GetPixel({50, 95}), kRed);
    for (const Point outside : {Point{50, 5}, Point{5, 50}, Point{95, 50}})
        EXPECT_EQ(canvas.GetPixel(outside), kWhite) << outside.x << ", " << outside.y;
}

TEST(Painting, AFigureFarFromTheOriginButInsideTheContextIsDrawnWhereItLies) {
    // Far past the first 4,096 pixels, which a figure can reach without being clipped, but inside the bitmap.
    constexpr Size kWide{5000, 40};
    const FlatFigure inside{{{4400, 10}, {4600, 10}, {4600, 30}, {4400, 30}}, true};
    const FlatFigure acrossTheEdge{{{4900, 10}, {9000, 10}, {9000, 30}, {4900, 30}}, true};
    const BitmapCanvas canvas{kWide};
    CDrawInfo info{canvas};
    // The pen has the fill's colour, so the outline is red too and the corners (4400, 10) and
    // (4600, 30) count as painted, while x 4399 does not. The second figure runs past the canvas
    // and is checked up to the last column, 4999.
    Painter{info}.FillAndDraw(std::array{inside, acrossTheEdge}, kRed, {kRed});
    for (const Point painted : {Point{4400, 10}, Point{4500, 20}, Point{4600, 30}, Point{4950, 20}, Point{4999, 20}})
        EXPECT_EQ(canvas.GetPixel(painted), kRed) << painted.x << ", " << painted.y;
    for (const Point outside : {Point{4399, 20}, Point{4700, 20}, Point{4500, 5}, Point{4500, 35}})
        EXPECT_EQ(canvas.GetPixel(outside), kWhite) << outside.x << ", " << outside.y;
}

TEST(Painting, APenKeptForALineAndItsHeadChangesNoPixelAndIsPutBack) {
    const FlatFigure line{{{10, 50}, {80, 50}, {80, 90}}, false};
    const FlatFigure head{{{80, 95}, {75, 85}, {85, 85}}, true};
    const Stroke stroke{kBlack};
    const BitmapCanvas kept{kBox.GetSize()};
    const BitmapCanvas each{kBox.GetSize()};
    // Read before any painter exists, to be compared once the block below has ended the life of
    // the painter that keeps a pen.
    const HGDIOBJ formerPen = GetCurrentObject(kept, OBJ_PEN);
    CDrawInfo keptInfo{kept};
    CDrawInfo eachInfo{each};
    {
        const Painter painter{keptInfo};
        painter.KeepPen(stroke);
        painter.Draw({&line, 1}, stroke);
        painter.FillAndDraw({&head, 1}, kRed, stroke);
        // This stroke is not the kept one, so the outline must come out green although the black
        // pen is being kept.
        painter.FillAndDraw({&head, 1}, kGreen, {kGreen});
    }
    const Painter painter{eachInfo};
    painter.Draw({&line, 1}, stroke);
    painter.FillAndDraw({&head, 1}, kRed, stroke);
    painter.FillAndDraw({&head, 1}, kGreen, {kGreen});
    EXPECT_EQ(GetCurrentObject(kept, OBJ_PEN), formerPen);
    EXPECT_EQ(kept.GetPixel({40, 50}), kBlack);
    EXPECT_TRUE(std::ranges::equal(kept.GetPixels(), each.GetPixels()));
}

TEST(GdiHelpers, MeasureAnInchAndDarkenAColourUntilItShows) {
    const MemoryDC dc;
    CDrawInfo::SetDCLogInch(dc, 320);
    EXPECT_EQ(GetLogicalInch(dc), (Size{320, 320}));

    const BitmapCanvas canvas{{1, 1}};
    EXPECT_EQ(GetDistinctNearestColor(canvas, kRed, kWhite), kRed);
    // A bitmap of one bit a pixel has just black and white. RGB(250, 250, 250) would come out
    // white like the ground, so it must be darkened; a colour that equals the ground from the
    // start is left as it is.
    const GdiBitmap blackAndWhite{CreateBitmap(1, 1, 1, 1, nullptr)};
    const ScopedSelect selected{dc, blackAndWhite};
    EXPECT_NE(GetDistinctNearestColor(dc, RGB(250, 250, 250), kWhite), kWhite);
    EXPECT_EQ(GetDistinctNearestColor(dc, kWhite, kWhite), kWhite);
}

TEST(Specimens, LookTheSameThroughBothKindsOfMetafile) {
    const Rect sheet = Rect::FromSize({}, kSpecimenSheetSize);
    const BitmapCanvas direct{sheet.GetSize()};
    DrawSpecimens(direct, sheet);
    // The sheet has to differ from a blank one in over 8 percent of its pixels, or the comparisons
    // below could pass with nothing drawn.
    EXPECT_GT(GetDifference(direct, BitmapCanvas{sheet.GetSize()}), 0.08);
    EXPECT_EQ(AsText(EncodePng(direct)).substr(1, 3), "PNG");

    // Each is played as a symbol, so the checks on its records must let them all pass.
    const auto differenceWhenPlayed = [&](ByteSpan bytes) {
        const BitmapCanvas played{sheet.GetSize()};
        CDrawInfo info{played};
        CreateFromMetafile(bytes, sheet.GetSize())->DrawInNativeCoordinateSpace(info);
        return GetDifference(direct, played);
    };

    MetafileDC old;
    SetWindowExtEx(old, sheet.right, sheet.bottom, nullptr);
    DrawSpecimens(old, sheet);
    const GdiMetafile oldFile = old.Close();
    Bytes bytes(GetMetaFileBitsEx(oldFile, 0, nullptr));
    GetMetaFileBitsEx(oldFile, static_cast<UINT>(bytes.size()), bytes.data());
    EXPECT_LT(differenceWhenPlayed(bytes), 0.02);

    // The frame is wanted in hundredths of a millimetre. On a device of 1920 pixels and 508 mm, 96
    // pixels give 96 * 50'800 / 1920 = 2540, or 25.4 mm. MulDiv keeps the product in 64 bits and
    // rounds the result.
    const auto toFrame = [&](int pixels, int millimetres, int resolution) {
        return MulDiv(pixels, 100 * GetDeviceCaps(direct, millimetres), GetDeviceCaps(direct, resolution));
    };
    const RECT frame{0, 0, toFrame(sheet.right, HORZSIZE, HORZRES), toFrame(sheet.bottom, VERTSIZE, VERTRES)};
    EnhMetafileDC enhanced{nullptr, &frame};
    DrawSpecimens(enhanced, sheet);
    const GdiEnhMetafile enhancedFile = enhanced.Close();
    bytes.resize(GetEnhMetaFileBits(enhancedFile, 0, nullptr));
    GetEnhMetaFileBits(enhancedFile, static_cast<UINT>(bytes.size()), bytes.data());
    EXPECT_LT(differenceWhenPlayed(bytes), 0.02);
}

TEST(Specimens, AThousandSheetsLeakNoGdiObject) {
    constexpr Rect kThumbnail{0, 0, 75, 75};
    const BitmapCanvas canvas{kThumbnail.GetSize()};
    // Objects that are made at the first drawing and then kept would look like leaks, so one sheet
    // is drawn before counting.
    DrawSpecimens(canvas, kThumbnail);
    const int before = test::CountGdiObjects();
    {
        // This shows that the counter notices a single pen. The block then frees it, so the count
        // is back where it began.
        const GdiPen pen{kRed};
        ASSERT_EQ(test::CountGdiObjects(), before + 1);
    }
    for (int i = 0; i < 1000; ++i)
        DrawSpecimens(canvas, kThumbnail);
    EXPECT_EQ(test::CountGdiObjects(), before);
}

}  // namespace
}  // namespace ledgrove
