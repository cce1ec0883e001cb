// Tests of symbols: their format, placement, geometry and stored form.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <thread>

#include <psapi.h>

#include "platform/base/io/archive.h"
#include "platform/graphics/attributes/bundles.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"
#include "platform/graphics/effects/shadow_effect.h"
#include "platform/graphics/effects/three_d_effect.h"
#include "platform/graphics/images/metafile.h"
#include "platform/graphics/symbols/group_symbol.h"
#include "platform/graphics/symbols/picture_symbols.h"
#include "support/processor_time.h"
#include "support/stored_bytes.h"

namespace ledgrove {
namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr Rect kBox{0, 0, 1000, 1000};
// A triangle with its right angle at the top left. It has no symmetry across or down, so a
// mirrored frame visibly changes it.
constexpr Point kWedge[]{{0, 0}, {1000, 0}, {0, 1000}};

Bytes Store(const CSymbol& symbol) {
    return test::StoreBytes<CArchive>([&](CArchive& ar) { symbol.Write(ar); });
}

// The reader is a parameter so that the same helper can load the older form through Read70, whose
// result has another type.
template <class Read = decltype(&CSymbol::Read)>
auto Load(ByteSpan bytes, Read read = &CSymbol::Read) {
    return test::LoadBytes<CArchive>(bytes, read);
}

Bytes BitsOf(const GdiMetafile& metafile) {
    // The call without a buffer returns the size, and the second call fills the bytes.
    Bytes bytes(GetMetaFileBitsEx(metafile, 0, nullptr));
    GetMetaFileBitsEx(metafile, static_cast<UINT>(bytes.size()), bytes.data());
    return bytes;
}

Bytes BitsOf(const GdiEnhMetafile& metafile) {
    Bytes bytes(GetEnhMetaFileBits(metafile, 0, nullptr));
    GetEnhMetaFileBits(metafile, static_cast<UINT>(bytes.size()), bytes.data());
    return bytes;
}

/// A red box on the left, a blue ellipse on the right, and a word.
Bytes RecordOldMetafile() {
    MetafileDC dc;
    SetWindowExtEx(dc, 200, 100, nullptr);
    const GdiBrush red{kRed};
    const GdiBrush blue{kBlue};
    {
        // The block ends the selections before the metafile is closed and before the brushes go,
        // since GDI does not delete an object that is still selected.
        const ScopedSelect first{dc, red};
        Rectangle(dc, 0, 0, 100, 100);
        const ScopedSelect second{dc, blue};
        Ellipse(dc, 100, 0, 200, 100);
        TextOutA(dc, 0, 0, "Hi", 2);
    }
    return BitsOf(dc.Close());
}

/// All the kinds whose stored form is wholly ours.
Ref<CSymGroup> MakeAssortment() {
    const Ref<CSymBitmap> bitmap = MakeRef<CSymBitmap>();
    const std::uint32_t pixels[4]{1, 2, 3, 4};
    bitmap->Create(GdiBitmap{CreateBitmap(2, 2, 1, 32, pixels)});
    bitmap->SetTransparent(true);
    const Ref<CSymbol> curve = CreatePolyBezier(CurveToBezier(kWedge));
    curve->SetAttributes({{Attribute::DestArrowStyle, kFilledArrow}, {Attribute::LineStyle, LineStyle::Dash}});
    const Ref<CSymbol> turned = CreateRectangle(kBox, 100);
    turned->SetAttributes({{Attribute::FillKind, FillKind::Gradient}});
    // The negative width and the angle put a mirrored and turned figure among the members.
    turned->ApplyPosition({100, 100, -500, 300, 450});
    turned->SetProtection(Protection::Fill);

    const Ref<CSymGroup> group = MakeRef<CSymGroup>();
    for (const Ref<CSymbol>& member :
         CSymbolArray{bitmap, curve, turned, CreateBitmapSymbol(), CreatePie(kBox, {1000, 0}, {0, 0}),
                      MakeRef<CTextSymbol>("Text", LOGFONTA{.lfFaceName = "Arial"}, kRed, kBox),
                      CreateGroup({CreateEllipse(kBox), CreatePolygon(kWedge, true)})})
        group->AddSymbol(member);
    return group;
}

TEST(Symbol, EveryKindEqualsItsCopyAndItsRecordButNoOtherKind) {
    const Ref<CSymGroup> group = MakeAssortment();
    // The picture is added here and not in MakeAssortment, because part of its stored form is the
    // system's metafile, whose bytes the damage test should not alter.
    group->AddSymbol(CreateFromMetafile(RecordOldMetafile(), {2000, 1000}));
    EXPECT_TRUE(Load(Store(*group))->IsEqual(*group));
    for (const Ref<CSymbol>& member : group->GetMembers()) {
        // The comparison on the right is one of identity. A copy must therefore equal its own
        // original and differ from each of the other members, which also demands that no two
        // members are alike.
        for (const Ref<CSymbol>& other : group->GetMembers())
            EXPECT_EQ(member->Duplicate()->IsEqual(*other), member == other);
    }

    const Ref<CSymbol> copy = group->Duplicate();
    // A format given to the copy must not reach the original's members. If the two shared them,
    // they would still be equal afterwards.
    copy->SetAttributes({{Attribute::LineColor, kRed}});
    EXPECT_FALSE(copy->IsEqual(*group));
}

TEST(Symbol, ADamagedRecordIsRefusedOrGivesASymbolThatIsSafeToUse) {
    const Bytes sound = Store(*MakeAssortment());
    // Each cut, from no bytes at all to one byte short, must end in the archive's own exception.
    for (std::size_t length = 0; length < sound.size(); ++length)
        EXPECT_THROW(Load(ByteSpan{sound}.first(length)), CArchiveException) << length;

    const BitmapCanvas canvas{{40, 40}};
    const CPosition2D frame{10, 10, 300, 300, 100};
    std::mt19937 random{1};
    for (int round = 0; round < 600; ++round) {
        Bytes damaged = sound;
        // Three bytes change in each round. The first becomes 0x7F, which turns a count or a
        // length into a very large positive number if it hits the high byte; the other two are
        // random.
        for (int i = 0; i < 3; ++i)
            damaged[random() % damaged.size()] = static_cast<std::uint8_t>(i == 0 ? 0x7F : random());
        try {
            const Ref<CSymbol> symbol = Load(damaged);
            CDrawInfo info{canvas, std::nullopt, 10};
            // A record that still loads must survive every use that follows, from the effects to
            // the geometry. The checks are that nothing crashes and that no exception other than
            // the archive's escapes.
            CShadowEffect{round % kLastShadowKind, 1}.DrawShadow(*symbol, info, {frame});
            C3DEffect{round % kLast3DKind}.Draw3D(*symbol, info, {frame}, kRed);
            symbol->Draw(info, {frame});
            symbol->CalcVisibleBounds(frame);
            symbol->GetActualGeometry(frame);
        } catch (const CArchiveException&) {
        }
    }
}

TEST(Symbol, EndlessNestingIsRefused) {
    const Bytes empty = Store(*CreateGroup({}));
    // The first two bytes stand once at the front of the record and are not repeated for a member,
    // so a level is the rest of an empty group.
    Bytes level{empty.begin() + sizeof(std::uint16_t), empty.end()};
    // Numbers are stored with the low byte first, so this turns the count from 0 into 1. Whatever
    // follows is then read as that one member.
    level[level.size() - sizeof(std::int32_t)] = 1;  // the count of members
    Bytes nested{empty.begin(), empty.begin() + sizeof(std::uint16_t)};
    // Each level announces the next. A reader that called itself without a limit could use up the
    // stack long before it noticed that the last level has no member.
    for (int depth = 0; depth < 50'000; ++depth)
        nested.insert(nested.end(), level.begin(), level.end());
    EXPECT_THROW(Load(nested), CArchiveException);
}

TEST(Symbol, IsHitAndHasItsEdgesWhereAMirroredFrameShowsIt) {
    const Ref<CSymbol> wedge = CreatePolygon(kWedge, true);
    const CPosition2D mirrored{2000, 0, -2000, 1000};
    // The frame maps x to 2000 - 2x and keeps y, so the slanted side lies on x = 2y and the inside
    // is to its right. At y 800 that side is at 1600, and 1900 is inside.
    EXPECT_TRUE(wedge->HitTest({1900, 800}, mirrored, 0));
    // At y 600 the slanted side is at x 1200. The point is 200 short of it across, but the true
    // distance is 200 / sqrt(5), about 89, which lies between the two tolerances.
    EXPECT_FALSE(wedge->HitTest({1000, 600}, mirrored, 80));
    EXPECT_TRUE(wedge->HitTest({1000, 600}, mirrored, 100));
    // On x = 2y, the row 250 meets the side at 500, and the column 500 meets it at 250. The column
    // 2001 below is one beyond the figure and finds no edge.
    EXPECT_EQ(wedge->FindEdge(Side::Left, 250, mirrored), 500);
    EXPECT_EQ(wedge->FindEdge(Side::Bottom, 500, mirrored), 250);
    EXPECT_FALSE(wedge->FindEdge(Side::Top, 2001, mirrored));
    EXPECT_TRUE(CreateEllipse(kBox)->FindEdge(Side::Right, 0, {0, 0, 3000, 500})) << "a ray along the very top";

    // The members of a group overlap; they make no holes in each other.
    EXPECT_TRUE(CreateGroup({CreateRectangle(kBox), CreateEllipse(kBox)})->HitTest({500, 500}, CPosition2D{kBox}, 0));
}

TEST(Symbol, AppliedPositionsMoveTheFiguresAndComeBackFromTheOlderForm) {
    const Ref<CSymbol> wedge = CreatePolygon(kWedge, true);
    const CPosition2D frame{500, 200, -320, 160, 300};
    const CPolyGeometry expected = wedge->GetActualGeometry(frame);
    wedge->ApplyPosition(frame);
    // Applying a position writes it into the figure: the native geometry is now what the frame
    // used to show, and the coordinate space is the bounds of the turned frame.
    EXPECT_EQ(wedge->GetNativeGeometry(), expected);
    EXPECT_EQ(wedge->GetCoordinateSpace(), frame.GetRectBounds());

    // The older form keeps figure and position apart, so reading it this way has to split them
    // again. The angle and the negative width must come back as they were given, not as bounds.
    const CConvertSymbol70 read = Load(Store(*wedge), &CSymbol::Read70);
    EXPECT_EQ(read.position, frame);
    EXPECT_EQ(read.symbol->GetActualGeometry(frame), expected);

    const Ref<CSymbol> rounded = CreateRectangle(kBox, 100);
    // The frame stretches the box 5 times across and 2 times down. The smaller factor governs the
    // rounding, so a radius of 100 becomes 200 and the corners stay circular.
    EXPECT_EQ(rounded->GetRounding({0, 0, 5000, 2000}), 200);
    rounded->ApplyPosition({10, 20, 5000, 2000});
    EXPECT_TRUE(rounded->IsEqual(*CreateRectangle({10, 20, 5010, 2020}, 200)));
}

TEST(Symbol, AFormFitMovesTheCorners) {
    // The four pairs are corners as fractions of the frame, clockwise from the top left. In a
    // frame of 400 they become (100, 0), (300, 0), (400, 200) and (-400, 200), so the figure may
    // reach outside the frame.
    const CFormFit trapezoid{{0.25, 0, 0.75, 0, 1, 0.5, -1, 0.5}};
    EXPECT_EQ(CreateRectangle(kBox)->CalcVisibleBounds({.position = {0, 0, 400, 400}, .formFit = &trapezoid}),
              (Rect{-400, 0, 400, 200}.Inflated(20)));
}

TEST(Group, FormatsItsMembersButForWhatTheyProtect) {
    const Ref<CSymbol> body = CreateRectangle(kBox);
    const Ref<CSymbol> badge = CreateEllipse({900, 900, 1200, 1200});
    badge->SetProtection(Protection::Fill);
    const Ref<CSymbol> group = CreateGroup({body, badge});
    // With no space of its own, the group takes the hull of its members: 0 to 1000 from the body
    // and up to 1200 from the badge.
    EXPECT_EQ(group->GetCoordinateSpace(), (Rect{0, 0, 1200, 1200}));
    EXPECT_EQ(&badge->GetOutermostSymbol(), group.Get());

    group->SetAttributes({{Attribute::FillColor, kRed}, {Attribute::LineColor, kBlue}});
    // The second argument is what a missing attribute would give. Black differs from both expected
    // colours, so a missing value cannot pass for the right one.
    EXPECT_EQ(badge->GetAttributes().GetAttribute(Attribute::FillColor, kBlack), kWhite);
    // The badge is still white, but it protects its fill and so has no say in the group's. The
    // group therefore reports plain red and not an ambiguity.
    EXPECT_EQ(group->GetAttributes().GetAttribute(Attribute::FillColor, kBlack), kRed);
    // The badge's line is still blue from the group's format, so the members now disagree on a
    // colour that neither protects.
    body->SetAttributes({{Attribute::LineColor, kRed}});
    EXPECT_TRUE(group->GetAttributes().IsAmbiguous(Attribute::LineColor));

    // Ungrouping hands back the very same objects, not copies, and releases them from their
    // parent.
    EXPECT_EQ(group->Ungroup(), (CSymbolArray{body, badge}));
    EXPECT_EQ(badge->GetParent(), nullptr);
}

TEST(Group, KeepsAGivenSpaceAndNeverHoldsItself) {
    const Ref<CSymGroup> group = MakeRef<CSymGroup>();
    group->SetCoordinateSpace(kBox);
    // A member wider than the given space must not widen it, unlike in a group that works its
    // space out from its members.
    group->AddSymbol(CreateEllipse({0, 0, 5000, 10}));
    // A group inside itself would be walked without end when it is drawn, copied or stored.
    group->AddSymbol(group);
    EXPECT_EQ(group->GetCoordinateSpace(), kBox);
    EXPECT_NE(group->GetMembers().back().Get(), group.Get());
    // With two additions there are at most the positions 0 and 1, so 2 is past the end and must be
    // refused, not acted on.
    EXPECT_FALSE(group->RemoveSymbol(2));
}

TEST(Symbol, ItsPiecesKeepItsFormat) {
    const Ref<CSymbol> disc = CreateEllipse(kBox);
    disc->SetAttributes({{Attribute::FillColor, kRed}});
    CPolyGeometry both;
    // The cut runs level through the middle and sticks out 9 units at either end, so it crosses
    // the outline fully. Each half is then as wide as the disc and half as high.
    for (const Ref<CSymbol>& half : disc->Slice(CPolyGeometry{CGeometry{CPtsArray{{-9, 500}, {1009, 500}}}})) {
        EXPECT_EQ(half->GetCoordinateSpace().GetSize(), (Size{1000, 500}));
        EXPECT_EQ(half->GetAttributes(), disc->GetAttributes());
        both.Add(half->GetNativeGeometry());
    }
    const Ref<CSymbol> joined = CreatePolyShape(both);
    EXPECT_EQ(joined->GetType(), SymbolType::Paths);
    // The joined shape holds both halves as separate paths, so taking it apart must find the two
    // again.
    EXPECT_EQ(joined->Disconnect().size(), 2u);
}

TEST(MetafileSymbol, DrawsAndComesApartIntoWhatItDraws) {
    const Bytes bytes = RecordOldMetafile();
    const Ref<CSymbol> picture = CreateFromMetafile(bytes, {2000, 1000});
    // The same pixel is read under both frames. The second maps x to 200 - x, so column 50 shows
    // the picture's column 150, which lies in the ellipse. Row 60 keeps clear of the word at the
    // top.
    for (const auto& [frame, left] : {std::pair{CPosition2D{0, 0, 200, 100}, kRed}, {{200, 0, -200, 100}, kBlue}}) {
        const BitmapCanvas canvas{{200, 100}};
        CDrawInfo info{canvas};
        picture->Draw(info, {frame});
        EXPECT_EQ(canvas.GetPixel({50, 60}), left);
    }

    const CSymbolArray figures = picture->Ungroup();
    // One figure for each drawing call, in the order of the recording: rectangle, ellipse, word.
    ASSERT_EQ(figures.size(), 3u);
    EXPECT_EQ(figures[1]->GetAttributes().GetAttribute(Attribute::FillColor, kBlack), kBlue);
    // The ellipse is centred on (150, 50) in a window of 200 by 100. The size of 2000 by 1000
    // makes that tenfold, and 10 units are allowed for rounding.
    EXPECT_LE(Length(ToPointF(figures[1]->GetCoordinateSpace().Center() - Point{1500, 500})), 10);
    ASSERT_EQ(figures[2]->GetType(), SymbolType::Text);
    EXPECT_EQ(static_cast<const CTextSymbol&>(*figures[2]).GetText(), "Hi");

    Bytes overlong = bytes;
    // A record starts with its length in 16-bit words, low byte first. The third byte alone adds
    // 0x7F0000, over eight million words, far more than the file has.
    overlong[sizeof(METAHEADER) + 2] = 0x7F;  // the first record's length
    EXPECT_FALSE(CreateFromMetafile(overlong, {}));
    EXPECT_FALSE(CreateFromMetafile({}, {}));
}

TEST(MetafileSymbol, OnlyTheOutlinesThatItNamesTakeAFormat) {
    const Bytes bytes = RecordOldMetafile();
    const std::shared_ptr<const Metafile> metafile = Metafile::FromBytes(bytes);
    // The rectangle's record, then the ellipse's.
    std::vector<std::int32_t> outlineRecords;
    for (std::int32_t number = 0; number < 50; ++number) {
        // FindOutlines takes record numbers and gives the indexes of the outlines they draw.
        // Numbers go up to 49, beyond the last record, and those that draw no outline have to give
        // an empty set.
        if (const std::set<int> found = metafile->FindOutlines(std::array{number}); !found.empty()) {
            // Outlines are numbered in the order of their records, so the first hit must be 0 and
            // the second 1. The size is read before the number is added.
            EXPECT_EQ(found, std::set{static_cast<int>(outlineRecords.size())});
            outlineRecords.push_back(number);
        }
    }
    ASSERT_EQ(outlineRecords.size(), 2u);

    // A figure that protects both its fill and its line keeps the metafile's own format.
    constexpr Flags<Protection> kOwnFormat{Protection::Fill, Protection::Line};
    const auto protections = [&](std::span<const std::int32_t> formatted) {
        std::vector<Flags<Protection>> found;
        const Ref<CSymbol> converted = CreateFromMetafile(bytes, {2000, 1000}, MetafileConversion::Figures, formatted);
        for (const Ref<CSymbol>& figure : static_cast<CSymGroup&>(*converted).GetMembers())
            found.push_back(figure->GetProtection());
        return found;
    };
    // Naming the ellipse's record frees the ellipse alone. The word draws no outline and stays
    // protected like the rectangle.
    EXPECT_EQ(protections(std::array{outlineRecords[1]}), (std::vector{kOwnFormat, Flags<Protection>{}, kOwnFormat}));
    EXPECT_EQ(protections({}), (std::vector{kOwnFormat, kOwnFormat, kOwnFormat}));
    // Leaving the list out is not the same as passing an empty one: without a list the outlines
    // take a format, with an empty list none does.
    const Ref<CSymbol> formattable = CreateFromMetafile(bytes, {2000, 1000}, MetafileConversion::Figures);
    EXPECT_TRUE(static_cast<CSymGroup&>(*formattable).GetMembers().front()->GetProtection().IsEmpty());
}

TEST(MetafileSymbol, PlaysNoRecordThatClaimsMoreThanItHolds) {
    const POINT corners[]{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    EnhMetafileDC dc;
    Polygon(dc, corners, std::size(corners));
    Bytes bytes = BitsOf(dc.Close());
    EXPECT_EQ(CreateFromMetafile(bytes, {})->Ungroup().size(), 1u);

    // The polygon is the last record before the end record. Its points fit 16 bits and are stored
    // as POINTS, directly after their count, so the count is found by stepping back from the end.
    // The assertion below confirms the place.
    const std::size_t count = bytes.size() - sizeof(EMREOF) - std::size(corners) * sizeof(POINTS) - sizeof(DWORD);
    ASSERT_EQ(bytes[count], std::size(corners));
    // The count of 4 becomes 0x7F0004, more than eight million points. The metafile as a whole is
    // still accepted; it is this one record that must give no figure.
    bytes[count + 2] = 0x7F;
    EXPECT_TRUE(CreateFromMetafile(bytes, {})->Ungroup().empty());
}

TEST(MetafileSymbol, PlaysNoBitmapWhosePartLiesBeyondItsPixels) {
    constexpr int kSide = 4;
    const BITMAPINFO info{{sizeof(BITMAPINFOHEADER), kSide, kSide, 1, 32, BI_RGB}};
    std::array<std::uint32_t, kSide * kSide> pixels{};
    pixels.fill(0xFF0000);  // red, as blue, green and red bytes
    EnhMetafileDC dc;
    StretchDIBits(dc, 0, 0, 100, 100, 0, 0, kSide, kSide, pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
    const Bytes sound = BitsOf(dc.Close());
    std::size_t at = 0;
    // Each record states its own size, so adding the sizes leads from one to the next. The bytes
    // are still undamaged here, so the search ends at the one bitmap record.
    while (reinterpret_cast<const ENHMETARECORD*>(&sound[at])->iType != EMR_STRETCHDIBITS)
        at += reinterpret_cast<const ENHMETARECORD*>(&sound[at])->nSize;

    const auto colorDrawn = [](const Bytes& bytes) {
        const BitmapCanvas canvas{{40, 40}};
        CDrawInfo drawn{canvas};
        CreateFromMetafile(bytes, {})->Draw(drawn, {CPosition2D{0, 0, 40, 40}});
        return canvas.GetPixel({20, 20});
    };
    // The undamaged picture has to come out red first; otherwise white below would prove nothing.
    EXPECT_EQ(colorDrawn(sound), kRed);
    // The first width times 32 bits a pixel is 0xE00000140, which cut to 32 bits leaves 0x140, the
    // harmless row of 10 pixels. The second width is negative, and a part that starts at row 1 and
    // is 4 high needs a fifth row.
    for (const auto& [field, value] : {std::pair{offsetof(EMRSTRETCHDIBITS, cxSrc), 0x7000'000A},
                                       {offsetof(EMRSTRETCHDIBITS, cxSrc), -1},
                                       {offsetof(EMRSTRETCHDIBITS, ySrc), 1}}) {
        Bytes damaged = sound;
        std::memcpy(&damaged[at + field], &value, sizeof value);
        EXPECT_EQ(colorDrawn(damaged), kWhite) << field << " " << value;
    }
}

/// What drawing one picture may add to the process.
constexpr std::size_t kMostDrawingGrowth = std::size_t{64} << 20;

std::size_t GetCommittedBytes() {
    PROCESS_MEMORY_COUNTERS counters{sizeof counters};
    return ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters) ? counters.PagefileUsage : 0;
}

/// The most that the process committed beyond what it had while `work` ran, also what it gave back before the end.
std::size_t MeasurePeakGrowth(const std::function<void()>& work) {
    // The peak starts at the same value, so it cannot fall below the start and the unsigned
    // difference at the end cannot wrap.
    const std::size_t start = GetCommittedBytes();
    std::atomic<bool> done = false;
    std::size_t peak = start;
    std::thread watcher{[&] {
        while (!done) {
            // The watcher alone writes the peak while it runs. The caller reads it after the join,
            // so the flag is the one thing that needs to be atomic.
            peak = std::max(peak, GetCommittedBytes());
            ::Sleep(1);
        }
    }};
    work();
    // The flag must be set before the join, or the watcher would go on and the join would not
    // return.
    done = true;
    watcher.join();
    return std::max(peak, GetCommittedBytes()) - start;
}

TEST(MetafileSymbol, DrawsTextOfAFontFarTallerThanTheDeviceInLittleMemory) {
    // The system keeps a bitmap of each glyph that it has drawn, as a picture or as a text figure.
    constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    MetafileDC dc;
    SetWindowExtEx(dc, 200, 100, nullptr);
    {
        // The font is almost 300 times as high as the window of 100, and each of the 26 letters is
        // a glyph of its own.
        const GdiFont font{LOGFONTA{.lfHeight = -29'876, .lfFaceName = "Arial"}};
        const ScopedSelect selected{dc, font};
        TextOutA(dc, 0, 0, kLetters.data(), static_cast<int>(kLetters.size()));
    }
    const Bytes bytes = BitsOf(dc.Close());
    for (const MetafileConversion conversion : {MetafileConversion::Picture, MetafileConversion::Figures}) {
        const BitmapCanvas canvas{{200, 100}};
        CDrawInfo info{canvas};
        const Ref<CSymbol> symbol = CreateFromMetafile(bytes, {2000, 1000}, conversion);
        // Measured after the symbol is made, so that the conversion does not count towards the
        // drawing.
        const std::size_t before = GetCommittedBytes();
        symbol->Draw(info, {CPosition2D{0, 0, 200, 100}});
        // Taking the smaller of the two readings keeps the unsigned difference from wrapping when
        // the process has given memory back.
        EXPECT_LT(GetCommittedBytes() - std::min(before, GetCommittedBytes()), kMostDrawingGrowth)
            << static_cast<int>(conversion);
    }
}

TEST(MetafileSymbol, ComesApartWhenTheSystemCannotMeasureItsText) {
    // A window that has no width: the system gives the smallest integer for each measure of a text, which has no
    // negative.
    MetafileDC dc;
    SetWindowExtEx(dc, 0, 127, nullptr);
    // Right and centred alignments shift the text by its width, bottom and baseline ones by its
    // height or ascent, so the unusable measures enter the placement in several ways.
    for (const UINT align : {TA_BASELINE | TA_RIGHT, TA_BOTTOM | TA_CENTER, TA_TOP | TA_LEFT}) {
        SetTextAlign(dc, align);
        TextOutA(dc, 0, 0, "Measureless", 11);
    }
    const Bytes bytes = BitsOf(dc.Close());
    // The picture is tried both with no size given and with one. Nothing is asked of the pixels:
    // making and drawing the symbol must simply succeed.
    for (const Size size : {Size{}, Size{2000, 1000}}) {
        const Ref<CSymbol> symbol = CreateFromMetafile(bytes, size, MetafileConversion::Figures);
        ASSERT_TRUE(symbol);
        const BitmapCanvas canvas{{200, 100}};
        CDrawInfo info{canvas};
        symbol->Draw(info, {CPosition2D{0, 0, 200, 100}});
    }
}

TEST(MetafileSymbol, MeasuresAFontByTheScaleAtWhichItIsUsed) {
    constexpr RECT kFrame{0, 0, 25'000, 18'000};
    constexpr Size kCanvas{320, 240};
    constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const std::pair<const char*, std::function<void(HDC)>> scales[]{
        // Each unit is hundreds of pixels wide, and the origin so far away that no point of the picture fits the
        // device's coordinates: the system pins them all to one edge, where a text looks no taller than a point.
        {"far origin",
         [](HDC dc) {
             SetViewportExtEx(dc, 957, 683, nullptr);
             SetWindowOrgEx(dc, -12, 16'777'204, nullptr);
         }},
        // The font is made at a fitting scale, which then grows fifteen thousandfold.
        {"scale grown later",
         [](HDC dc) {
             // The font of 180 is first 180 * 683 / 10248, about 12 pixels high. With the window
             // set to 1 by 1 further down, the same font becomes 180 * 683 = 122940 pixels high.
             SetWindowExtEx(dc, 14'362, 10'248, nullptr);
             SetViewportExtEx(dc, 957, 683, nullptr);
         }},
    };
    for (const auto& [name, scale] : scales) {
        EnhMetafileDC dc{nullptr, &kFrame};
        // The extents that the cases set have an effect in this mapping mode, whereas the default
        // one ignores them.
        SetMapMode(dc, MM_ANISOTROPIC);
        scale(dc);
        {
            const GdiFont font{LOGFONTA{.lfHeight = -180, .lfFaceName = "Arial"}};
            const ScopedSelect selected{dc, font};
            // One letter is drawn at the first scale, so the font is already in use when the scale
            // changes. A size worked out here and kept would be wrong for the alphabet below.
            TextOutA(dc, 0, 0, "T", 1);
            SetWindowExtEx(dc, 1, 1, nullptr);
            TextOutA(dc, 0, 0, kLetters.data(), static_cast<int>(kLetters.size()));
        }
        const Bytes bytes = BitsOf(dc.Close());
        const BitmapCanvas canvas{kCanvas};
        CDrawInfo info{canvas};
        const std::size_t before = GetCommittedBytes();
        // Here the conversion is inside the measurement too, as the symbol is made and drawn in
        // one go.
        CreateFromMetafile(bytes, {})->Draw(info, {CPosition2D{Rect::FromSize({}, kCanvas)}});
        EXPECT_LT(GetCommittedBytes() - std::min(before, GetCommittedBytes()), kMostDrawingGrowth) << name;
    }
}

TEST(MetafileSymbol, DrawsCurvesThatAreFarLargerThanTheDevice) {
    // GDI would take minutes over each of these, or crash, and fill one by hundreds of megabytes.
    constexpr int kHuge = 4'000'000;
    constexpr RECT kFrame{0, 0, 2000, 2000};
    const std::pair<const char*, std::function<void(HDC)>> curves[]{
        {"ellipse", [](HDC dc) { Ellipse(dc, -kHuge, -kHuge, kHuge, kHuge); }},
        {"rounded", [](HDC dc) { RoundRect(dc, -kHuge, -kHuge, kHuge, kHuge, kHuge, kHuge); }},
        {"pie", [](HDC dc) { Pie(dc, -kHuge, -kHuge, kHuge, kHuge, kHuge, 0, 0, kHuge); }},
        {"chord", [](HDC dc) { Chord(dc, -kHuge, -kHuge, kHuge, kHuge, kHuge, 0, 0, kHuge); }},
        {"arc", [](HDC dc) { ArcTo(dc, -kHuge, -kHuge, kHuge, kHuge, kHuge, 0, 0, kHuge); }},
        {"angle", [](HDC dc) { AngleArc(dc, 0, 0, kHuge, 0, 90); }},
        {"wide pen",
         [](HDC dc) {
             const GdiPen pen{kRed, kHuge};
             const ScopedSelect selected{dc, pen};
             MoveToEx(dc, 0, 0, nullptr);
             LineTo(dc, 100, 100);
         }},
    };
    for (const auto& [name, draw] : curves) {
        EnhMetafileDC dc{nullptr, &kFrame};
        const GdiBrush red{kRed};
        {
            const ScopedSelect selected{dc, red};
            draw(dc);
        }
        const Bytes bytes = BitsOf(dc.Close());
        const BitmapCanvas canvas{{320, 240}};
        CDrawInfo info{canvas};
        const Ref<CSymbol> symbol = CreateFromMetafile(bytes, {});
        // The peak is measured, not the end, because memory that a drawing call takes and returns
        // before it ends would not show afterwards.
        EXPECT_LT(MeasurePeakGrowth([&] {
                      symbol->Draw(info, {CPosition2D{0, 0, 320, 240}});
                  }),
                  kMostDrawingGrowth)
            << name;
        // These two are centred on the origin with a reach of 4'000'000, so they cover the entire
        // canvas and its middle must be red. The names are compared as text, since comparing the
        // pointers would not be reliable.
        if (std::string_view{name} == "ellipse" || std::string_view{name} == "rounded") {
            EXPECT_EQ(canvas.GetPixel({160, 120}), kRed) << name;
        }
    }
}

TEST(MetafileSymbol, FillsFiguresThatReachFarAboveTheDeviceQuickly) {
    // GDI fills a polygon row by row from its top, seen or not: seconds for each of these. It makes the line of a wide
    // pen as an area of every row that the line crosses.
    constexpr int kFar = 100'000'000;
    constexpr COLORREF kBlue = RGB(0, 0, 255);
    constexpr RECT kFrame{0, 0, 2000, 2000};
    // Near the origin this is a band between x 0 and x 60 whose sides are almost upright, as their
    // other ends are so far away.
    const POINT across[]{{10, -kFar}, {60, 10}, {40, kFar}, {0, 20}};
    // At y 20 the spike spans about x 10 to 60. The point (30, 20) is therefore in both figures,
    // while (5, 20) is in the band alone.
    const POINT spike[]{{10, 30}, {60, 30}, {40, -kFar}};
    constexpr Point kInBoth{30, 20};
    constexpr Point kInAcrossOnly{5, 20};
    // One drawing and the points, in the picture's units, that must show the fill, the paper and
    // the pen. A list that a case leaves out is empty and checks nothing.
    struct Case {
        const char* name;
        std::function<void(HDC)> draw;
        std::vector<Point> red, white, blue;
    };
    const Case cases[]{
        {"polygon", [&](HDC dc) { Polygon(dc, across, std::size(across)); }, {kInBoth, kInAcrossOnly}, {{65, 20}}},
        // Where two overlap, the alternate filling leaves a hole; the third lies beyond the device.
        {"polygons",
         [&](HDC dc) {
             const POINT beyond[]{{500, 500}, {600, 500}, {550, 600}};
             const INT counts[]{std::size(across), std::size(spike), std::size(beyond)};
             std::vector<POINT> points{std::begin(across), std::end(across)};
             points.insert(points.end(), std::begin(spike), std::end(spike));
             points.insert(points.end(), std::begin(beyond), std::end(beyond));
             PolyPolygon(dc, points.data(), counts, std::size(counts));
         },
         {kInAcrossOnly},
         {kInBoth}},
        // In 16 bits, and at a scale that takes it far above too.
        {"small points",
         [](HDC dc) {
             const POINT points[]{{10, -30'000}, {60, 10}, {40, 30'000}, {0, 20}};
             Polygon(dc, points, std::size(points));
         },
         {kInBoth},
         {{65, 20}}},
        // A turned rectangle is a polygon.
        {"rectangle",
         [](HDC dc) {
             // World transforms need the advanced mode, and the call below would fail without it.
             SetGraphicsMode(dc, GM_ADVANCED);
             // Turned back, (30, 20) is (36, -2), within the rectangle's 0 to 50, and (75, 0) is
             // (60, -45), which is 10 beyond its right side.
             const XFORM turn{0.8f, 0.6f, -0.6f, 0.8f, 0, 0};
             SetWorldTransform(dc, &turn);
             Rectangle(dc, 0, -kFar, 50, kFar);
         },
         {kInBoth},
         {{75, 0}}},
        // Its outline is cut where it leaves the device, far enough beyond that neither a cut nor a join shows. The
        // area of this one's line would take hundreds of megabytes.
        {"wide outline",
         [](HDC dc) {
             constexpr int kTall = 4'000'000;
             const POINT points[]{{10, -kTall}, {60, 10}, {40, kTall}, {0, 20}};
             // A pen of 6 reaches 3 to each side of the outline. The right side near x 60 is blue
             // up to about 63, so (70, 20) is paper, and (1, 50) is on the line along x 0.
             const GdiPen pen{kBlue, 6};
             const ScopedSelect selected{dc, pen};
             Polygon(dc, points, std::size(points));
         },
         {kInBoth},
         {{70, 20}},
         {{60, 40}, {60, 5}, {1, 50}}},
        {"wide outline of small points",
         [](HDC dc) {
             const POINT points[]{{10, -30'000}, {60, 10}, {40, 30'000}, {0, 20}};
             const GdiPen pen{kBlue, 6};
             const ScopedSelect selected{dc, pen};
             Polygon(dc, points, std::size(points));
         },
         {kInBoth},
         {{70, 20}},
         {{60, 40}, {1, 50}}},
        // So far that GDI draws no line at all; with a pen of the other kind.
        {"wide outlines",
         [&](HDC dc) {
             const POINT beyond[]{{500, 500}, {600, 500}, {550, 600}};
             // A small triangle wholly on the device, next to one wholly beyond it and one that
             // crosses. Its top side at y 45 must still be drawn, although the far figure shares
             // the call.
             const POINT inside[]{{66, 45}, {74, 45}, {70, 70}};
             const INT counts[]{std::size(across), std::size(beyond), std::size(inside)};
             std::vector<POINT> points{std::begin(across), std::end(across)};
             points.insert(points.end(), std::begin(beyond), std::end(beyond));
             points.insert(points.end(), std::begin(inside), std::end(inside));
             const LOGBRUSH blue{BS_SOLID, kBlue, 0};
             const GdiPen pen{ExtCreatePen(PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_JOIN_MITER, 6, &blue, 0, nullptr)};
             const ScopedSelect selected{dc, pen};
             PolyPolygon(dc, points.data(), counts, std::size(counts));
         },
         {kInBoth},
         {{70, 20}},
         {{60, 40}, {70, 45}}},
    };
    constexpr Size kCanvas{320, 240};
    for (const Case& figure : cases) {
        EnhMetafileDC dc{nullptr, &kFrame};
        const GdiBrush red{kRed};
        {
            const ScopedSelect selected{dc, red};
            figure.draw(dc);
        }
        const Bytes bytes = BitsOf(dc.Close());
        const BitmapCanvas canvas{kCanvas};
        CDrawInfo info{canvas};
        const Ref<CSymbol> symbol = CreateFromMetafile(bytes, {});
        // The time is that of this thread, which does the drawing itself, so the watcher's polling
        // does not count towards the limit.
        const double before = test::ThreadProcessorSeconds();
        EXPECT_LT(MeasurePeakGrowth([&] { symbol->Draw(info, {CPosition2D{Rect::FromSize({}, kCanvas)}}); }),
                  kMostDrawingGrowth)
            << figure.name;
        EXPECT_LT(test::ThreadProcessorSeconds() - before, 0.5) << figure.name;
        // From the picture's units, its frame's pixels, to the canvas's.
        const Size frame{MulDiv(kFrame.right, GetDeviceCaps(canvas, HORZRES), 100 * GetDeviceCaps(canvas, HORZSIZE)),
                         MulDiv(kFrame.bottom, GetDeviceCaps(canvas, VERTRES), 100 * GetDeviceCaps(canvas, VERTSIZE))};
        const auto onCanvas = [&](Point point) {
            // With a frame 80 pixels wide, the picture's x 60 would land on 60 * 320 / 80 = 240.
            return Point{MulDiv(point.x, kCanvas.cx, frame.cx), MulDiv(point.y, kCanvas.cy, frame.cy)};
        };
        for (const Point point : figure.red)
            EXPECT_EQ(canvas.GetPixel(onCanvas(point)), kRed) << figure.name << " " << point.x << ", " << point.y;
        for (const Point point : figure.white)
            EXPECT_EQ(canvas.GetPixel(onCanvas(point)), kWhite) << figure.name << " " << point.x << ", " << point.y;
        for (const Point point : figure.blue)
            EXPECT_EQ(canvas.GetPixel(onCanvas(point)), kBlue) << figure.name << " " << point.x << ", " << point.y;
    }
}

}  // namespace
}  // namespace ledgrove
