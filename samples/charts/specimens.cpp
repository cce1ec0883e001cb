// Lays the specimens out in captioned rows of cells.
#include "specimens.h"

#include <array>
#include <functional>
#include <string>

#include "platform/graphics/attributes/gradient_table.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"
#include "platform/graphics/effects/fat_line_effect.h"
#include "platform/graphics/effects/shadow_effect.h"
#include "platform/graphics/effects/three_d_effect.h"
#include "platform/graphics/geometry/boolean_geometry.h"
#include "platform/graphics/images/dib.h"
#include "platform/graphics/symbols/symbol.h"

namespace ledgrove {
namespace {

// Sizes in pixels are taken at 96 to the inch. The division is between integers, so it is exact
// only if kUnitsPerInch is a multiple of 96.
constexpr int kUnitsPerPixel = kUnitsPerInch / 96;
constexpr Rect kSheet{0, 0, kSpecimenSheetSize.cx* kUnitsPerPixel, kSpecimenSheetSize.cy* kUnitsPerPixel};
constexpr int kMargin = 450;
constexpr int kHeadingHeight = 480;
constexpr int kCaptionHeight = 240;

constexpr COLORREF kInk = RGB(31, 45, 61);
constexpr COLORREF kBlue = RGB(52, 112, 184);
constexpr COLORREF kPaleBlue = RGB(205, 225, 247);
constexpr COLORREF kAmber = RGB(250, 200, 96);
constexpr COLORREF kGrey = RGB(135, 144, 156);

constexpr Rect kBox{0, 0, 1000, 1000};

// Keeps a writing position, m_top, that moves down the page as sections are added, so the order of
// the calls is the order on the sheet. Coordinates are those of kSheet, whatever the size of the
// target.
class Sheet {
public:
    Sheet(HDC dc, const Rect& target) : m_info{dc} {
        m_info.SetLogicalRect(kSheet);
        m_info.SetOutputRect(target);
    }

    CDrawInfo& GetInfo() { return m_info; }

    /// A heading, then rows of cells numbered `first` to `last`. `draw` gets each number with its cell.
    void AddSection(const std::string& heading, int first, int last, int columns, int cellHeight,
                    const std::function<void(int, const Rect&)>& draw) {
        // The text takes 100 to 340 of the 480 units set aside for a heading, which leaves 140
        // above the first row.
        Write(heading, {kMargin, m_top + 100}, 240, FW_BOLD, kInk, TA_LEFT);
        m_top += kHeadingHeight;
        const int width = (kSheet.right - 2 * kMargin) / columns;
        for (int number = first; number <= last; ++number) {
            // Counted from `first`, so a section that starts at 1 still fills its first column:
            // with 14 columns, number 15 opens the second row.
            const int column = (number - first) % columns;
            const Rect cell = Rect::FromSize({kMargin + column * width, m_top}, {width, cellHeight});
            draw(number, cell);
            Write(std::to_string(number), {cell.Center().x, cell.bottom}, 150, FW_NORMAL, kGrey, TA_CENTER);
            // The second test closes a last row that is not full. Without it the next heading
            // would be written over that row. If `last` is below `first`, there is a heading and
            // no rows.
            if (column == columns - 1 || number == last)
                m_top += cellHeight + kCaptionHeight;
        }
    }

    /// In pale blue within a dark hairline, but for what `attributes` say.
    void Draw(const CSymbol& symbol, const CPosition2D& position, const CAttributeSet& attributes = {}) {
        // The defaults go in first, so that whatever the caller names replaces them.
        CAttributeSet format{{Attribute::FillColor, kPaleBlue}, {Attribute::LineColor, kInk}};
        attributes.ApplyTo(format);
        symbol.Draw(m_info, {.position = position, .attributes = &format});
    }

private:
    void Write(const std::string& text, Point at, int height, int weight, COLORREF color, UINT alignment) {
        const HDC dc = m_info.GetDC();
        // A negative lfHeight asks GDI for the height of the characters, not of the cell around
        // them. Scale turns sheet units into those of the device.
        const LOGFONTA font{.lfHeight = -m_info.Scale(height), .lfWeight = weight, .lfFaceName = "Arial"};
        const ScopedSelect selected{dc, m_info.GetFont(font)};
        const ScopedTextColor textColor{dc, color};
        const ScopedBkMode transparent{dc, TRANSPARENT};
        const ScopedTextAlign aligned{dc, alignment};
        // The point is converted here, as the font height is above, because TextOutA is given
        // device coordinates.
        const Point device = m_info.LPtoDP(at);
        TextOutA(dc, device.x, device.y, text.data(), static_cast<int>(text.size()));
    }

    CDrawInfo m_info;
    int m_top = kMargin / 2;
};

CPosition2D Inset(const Rect& cell, int dx, int dy) {
    return CPosition2D{cell.Inflated(-dx, -dy)};
}

// The points are in sheet coordinates, so callers draw the line with an empty position instead of
// fitting it into the cell.
Ref<CSymbol> MakeLevelLine(const Rect& cell) {
    constexpr int kGap = 150;
    return CreatePolygon(
        std::array{Point{cell.left + kGap, cell.Center().y}, Point{cell.right - kGap, cell.Center().y}}, false);
}

/// Shows at a glance how it is turned and mirrored.
Ref<CSymbol> MakeFlag() {
    // A notched flag with its pole at the lower left, in a box of 10 by 10. It has no symmetry, so
    // a mirrored one cannot pass for a turned one.
    constexpr Point kCorners[]{{0, 0}, {10, 0}, {7, 3}, {10, 6}, {3, 6}, {3, 10}, {0, 10}};
    return CreatePolygon(kCorners, true);
}

Ref<CSymbol> MakeStar() {
    CPtsArray points;
    // Starts at the top and goes two fifths of a turn at a time, which visits every second corner
    // of a pentagon and makes the edges cross. The number of points ends the loop, not the angle.
    for (int angle = -kQuarterTurn; points.size() < 5; angle += 2 * kFullTurn / 5)
        points.push_back({500 + CPosition2D::RCos(500, angle), 500 + CPosition2D::RSin(500, angle)});
    return CreatePolygon(points, true);
}

/// Rectangles, ellipses, rounded rectangles and concave polygons in turn, a group of four kinds each.
Ref<CSymbol> MakeSubject(int index) {
    const std::array subjects{CreateRectangle(kBox), CreateEllipse(kBox), CreateRectangle(kBox, 250), MakeFlag()};
    // Adding index / 4 starts each group one kind later: 0 to 3 give kinds 0, 1, 2, 3, and 4 to 7
    // give 1, 2, 3, 0. The index must not be negative.
    return subjects[(index + index / 4) % subjects.size()];
}

Ref<CSymbol> MakeBitmap() {
    const BitmapCanvas canvas{{32, 32}, kAmber};
    CDrawInfo info{canvas};
    const CAttributeSet blue{{Attribute::FillColor, kBlue}};
    MakeFlag()->Draw(info, {.position = {5, 5, 22, 22}, .attributes = &blue});
    // The negative height says that the rows run from the top down. At 32 bits a pixel the rows
    // need no padding and there is no colour table.
    const BITMAPINFOHEADER header{sizeof header, 32, -32, 1, 32, BI_RGB};
    const auto pixels = canvas.GetPixels();
    return CreateBitmapSymbol(
        Dib::FromParts({reinterpret_cast<const std::uint8_t*>(&header), sizeof header},
                       {reinterpret_cast<const std::uint8_t*>(pixels.data()), pixels.size_bytes()})
            ->GetPacked());
}

Ref<CSymbol> MakeMetafile(MetafileConversion conversion) {
    EnhMetafileDC dc;
    {
        // The inner block ends before the metafile is closed. On leaving it, the old font and
        // brush are selected again before these two are deleted, since GDI objects must not be
        // deleted while a device context holds them.
        const GdiBrush amber{kAmber};
        const GdiFont font{LOGFONTA{.lfHeight = -60, .lfWeight = FW_BOLD, .lfFaceName = "Arial"}};
        const ScopedSelect selectedBrush{dc, amber};
        const ScopedSelect selectedFont{dc, font};
        const ScopedBkMode transparent{dc, TRANSPARENT};
        Ellipse(dc, 0, 0, 200, 200);
        TextOutA(dc, 35, 65, "EMF", 3);
    }
    const GdiEnhMetafile metafile = dc.Close();
    // The first call, without a buffer, answers the size needed, and the second fills it. The
    // parentheses matter: braces could make a list of one byte.
    Bytes bytes(GetEnhMetaFileBits(metafile, 0, nullptr));
    GetEnhMetaFileBits(metafile, static_cast<UINT>(bytes.size()), bytes.data());
    return CreateFromMetafile(bytes, {}, conversion);
}

CSymbolArray MakeSymbols() {
    const Point start{1000, 200};
    const Point end{1000, 800};
    // The star and the ellipse overlap. The same pair goes into both unions and the intersection,
    // so those cells can be compared.
    const std::array areas{MakeStar()->GetNativeGeometry(), CreateEllipse({380, 380, 1000, 1000})->GetNativeGeometry()};
    const Point wave[]{{0, 500}, {250, 0}, {500, 500}, {750, 1000}, {1000, 500}};
    // The place in this list is the number under the cell, so inserting a symbol renumbers those
    // after it.
    return {CreateRectangle(kBox),
            CreateRectangle(kBox, 200),
            CreateEllipse(kBox),
            CreateArc(kBox, start, end),
            CreateChord(kBox, start, end),
            CreatePie(kBox, start, end),
            CreatePolyBezier(CurveToBezier(wave)),
            MakeStar(),
            CreatePolyShape(BooleanGeometry::Union(areas)),
            CreatePolyShape(BooleanGeometry::Union(areas, BooleanGeometry::Holes::Fill)),
            CreatePolyShape(BooleanGeometry::Intersect(areas)),
            CreateGroup({CreateRectangle({0, 0, 700, 700}), CreateEllipse({300, 300, 1000, 1000})}),
            MakeBitmap(),
            MakeMetafile(MetafileConversion::Picture),
            MakeMetafile(MetafileConversion::Figures)};
}

void AddLines(Sheet& sheet) {
    sheet.AddSection("Arrowheads", 1, kLastArrowStyle, 14, 330, [&](int style, const Rect& cell) {
        sheet.Draw(*MakeLevelLine(cell), {}, {{Attribute::DestArrowStyle, style}, {Attribute::DestArrowSize, 3}});
    });
    constexpr int kStyles = 5;
    // The column gives the line style and arrowhead size, the row the width: 7 has style 7 % 5 = 2
    // and width 30 * (7 / 5) = 30.
    sheet.AddSection("Line styles, widths and arrowhead sizes", 0, 3 * kStyles - 1, kStyles, 360,
                     [&](int index, const Rect& cell) {
                         sheet.Draw(*MakeLevelLine(cell), {},
                                    {{Attribute::LineStyle, index % kStyles},
                                     {Attribute::LineWidth, 30 * (index / kStyles)},
                                     {Attribute::SourceArrowStyle, 2},
                                     {Attribute::SourceArrowSize, index % kStyles},
                                     {Attribute::DestArrowStyle, kFilledArrow},
                                     {Attribute::DestArrowSize, index % kStyles}});
                     });
    // Cells 4 to 7 repeat the lines of 0 to 3 as filled shapes. Within each four, the second is
    // rounded, the third is a curve, and the fourth is rounded with an arrowhead at both ends and
    // a wider line.
    sheet.AddSection("Rounded, curved and filled lines", 0, 7, 8, 1100, [&](int index, const Rect& cell) {
        const Rect area = cell.Inflated(-250);
        const int middle = area.Center().x;
        // Four points serve both uses: as corners they make a step, and as a Bézier curve they are
        // the start, two control points and the end.
        const Point way[]{{area.left, area.bottom}, {middle, area.bottom}, {middle, area.top}, {area.right, area.top}};
        CGeometry figure = index % 4 == 2 ? CGeometry::FromBezier(way) : CGeometry{way};
        if (index % 2 == 1)
            figure.Round(250);
        const Ref<CSymbol> line = CreatePolyShape(CPolyGeometry{figure});
        // Set on the symbol itself because CFatLineEffect::Apply is given nothing else to take the
        // width and arrowheads from.
        line->SetAttributes({{Attribute::DestArrowStyle, kFilledArrow},
                             {Attribute::SourceArrowStyle, index % 4 == 3 ? 9 : kNoArrow},
                             {Attribute::LineWidth, index % 4 == 3 ? 40 : 20}});
        if (index < 4)
            sheet.Draw(*line, {});
        else
            sheet.Draw(*CFatLineEffect::Apply(*line), {}, {{Attribute::LineWidth, 0}});
    });
}

void AddFills(Sheet& sheet) {
    sheet.AddSection("Patterns", 0, kPatternCount - 1, 17, 620, [&](int pattern, const Rect& cell) {
        sheet.Draw(*CreateRectangle(kBox), Inset(cell, 100, 30),
                   {{Attribute::FillKind, FillKind::Pattern},
                    {Attribute::Pattern, pattern},
                    {Attribute::FillColor, kBlue},
                    {Attribute::SecondColor, kWhite}});
    });
    // Can be local, as AddSection calls `draw` before it returns and does not keep it.
    const CGradientTable gradients;
    sheet.AddSection("Gradients", 0, gradients.GetCount() - 1, 18, 900, [&](int index, const Rect& cell) {
        sheet.Draw(*(index == 2 || index == 7 ? CreateEllipse(kBox) : CreateRectangle(kBox)), Inset(cell, 120, 30),
                   {{Attribute::FillKind, FillKind::Gradient},
                    {Attribute::Gradient, gradients.GetGradientData(index)->ToAttr()},
                    {Attribute::FillColor, kWhite},
                    {Attribute::SecondColor, kBlue}});
    });
}

void AddEffects(Sheet& sheet) {
    sheet.AddSection("Shadows", 1, kLastShadowKind, 10, 1250, [&](int kind, const Rect& cell) {
        // Shadow kinds start at 1 and subjects at 0, so the first shadow falls on the plain
        // rectangle.
        const Ref<CSymbol> subject = MakeSubject(kind - 1);
        const CPosition2D position = Inset(cell, 520, 270);
        // Drawn before the subject, which then covers the part of the shadow that lies beneath it.
        CShadowEffect{kind, 3, kGrey}.DrawShadow(*subject, sheet.GetInfo(), {position});
        sheet.Draw(*subject, position);
    });
    sheet.AddSection("3-D", 0, kLast3DKind, 10, 1250, [&](int kind, const Rect& cell) {
        const Ref<CSymbol> subject = MakeSubject(kind);
        // Draw3D gets a fill colour but no line colour, and the defaults of Sheet::Draw do not
        // reach it, so the symbol has to carry its own.
        subject->SetAttributes({{Attribute::LineColor, kInk}});
        const CPosition2D position = Inset(cell, 520, 270);
        C3DEffect{kind, 4}.Draw3D(*subject, sheet.GetInfo(), {position}, kPaleBlue);
        sheet.Draw(*subject, position);
    });
}

void AddSymbols(Sheet& sheet) {
    // Made on the first call and kept until the program ends, so drawing the sheet again does not
    // rebuild the bitmap and metafiles. These symbols are shared between calls: pass changes as
    // attributes, not through SetAttributes.
    static const CSymbolArray symbols = MakeSymbols();
    const int count = static_cast<int>(symbols.size());
    sheet.AddSection("Symbols", 0, count - 1, count, 1100,
                     [&](int index, const Rect& cell) { sheet.Draw(*symbols[index], Inset(cell, 220, 50)); });

    static const std::array turned{MakeFlag(), CreateRectangle(kBox, 200), MakeBitmap(),
                                   MakeMetafile(MetafileConversion::Picture)};
    // Four symbols with four changes each: index / 4 picks the symbol, index % 4 the change.
    // Changes 0 and 1 turn, 2 mirrors left to right, and 3 mirrors top to bottom and then turns.
    // Cell 7 is thus the rounded rectangle with change 3.
    sheet.AddSection("Turned and mirrored", 0, 15, 16, 1300, [&](int index, const Rect& cell) {
        CPosition2D position = Inset(cell, 225, 200);
        const int change = index % 4;
        if (change >= 2)
            position.Scale(cell.Center(), change == 2 ? -1 : 1, change == 2 ? 1 : -1);
        // Comes after the mirroring, since the two do not commute: in the other order the symbol
        // would lean the opposite way. Both work about the centre of the cell, so the symbol stays
        // in its place.
        position.Rotate(cell.Center(), std::array{300, kQuarterTurn, 0, -200}[change]);
        sheet.Draw(
            *turned[index / 4], position,
            {{Attribute::FillKind, FillKind::Gradient}, {Attribute::SecondColor, kBlue}, {Attribute::LineWidth, 30}});
    });
}

}  // namespace

// Sections share one Sheet and follow one another down it. The height of kSpecimenSheetSize is
// fixed elsewhere, so it has to leave room for any rows that are added.
void DrawSpecimens(HDC dc, const Rect& target) {
    Sheet sheet{dc, target};
    AddLines(sheet);
    AddFills(sheet);
    AddEffects(sheet);
    AddSymbols(sheet);
}

}  // namespace ledgrove
