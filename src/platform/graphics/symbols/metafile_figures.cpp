// Plays a metafile into a path, record by record, so that GDI does all the interpreting.
#include "platform/graphics/symbols/metafile_figures.h"

#include <algorithm>
#include <cstddef>
#include <exception>

#include "platform/base/exceptions.h"
#include "platform/base/text/strings.h"
#include "platform/graphics/attributes/bundles.h"
#include "platform/graphics/geometry/poly_points.h"
#include "platform/graphics/images/metafile.h"
#include "platform/graphics/symbols/picture_symbols.h"

namespace ledgrove {
namespace {

// Plays a metafile on a memory context and turns the records that draw into symbols in device
// coordinates. GDI calls OnRecord for each record, and Convert either makes a symbol of it or
// plays it, so that the context holds the pen, brush, font and mapping that later records depend
// on. Figures are played into a path, which MakeFigure reads back; texts and bitmaps are read from
// the bytes of the record. The records must therefore be handled strictly in order. Exceptions are
// kept in the collector until the enumeration has returned.
enum class Ink { Line, Fill, Both };

/// What a record that draws a figure draws it with.
std::optional<Ink> GetFigureInk(DWORD type) {
    // These records use the pen and the brush; those in the next list use the pen alone. Ink::Fill
    // comes only from EMR_FILLPATH, in Convert.
    constexpr DWORD kAreas[]{EMR_POLYGON,       EMR_POLYGON16, EMR_POLYPOLYGON,
                             EMR_POLYPOLYGON16, EMR_RECTANGLE, EMR_ROUNDRECT,
                             EMR_ELLIPSE,       EMR_CHORD,     EMR_PIE};
    constexpr DWORD kLines[]{EMR_LINETO,       EMR_POLYLINE,     EMR_POLYLINE16,     EMR_POLYLINETO,
                             EMR_POLYLINETO16, EMR_POLYPOLYLINE, EMR_POLYPOLYLINE16, EMR_POLYBEZIER,
                             EMR_POLYBEZIER16, EMR_POLYBEZIERTO, EMR_POLYBEZIERTO16, EMR_POLYDRAW,
                             EMR_POLYDRAW16,   EMR_ARC,          EMR_ARCTO,          EMR_ANGLEARC};
    if (std::ranges::count(kAreas, type) > 0)
        return Ink::Both;
    return std::ranges::count(kLines, type) > 0 ? std::optional{Ink::Line} : std::nullopt;
}

/// From the context's logical coordinates to its device's.
CXForm2D GetContextMapping(HDC dc) {
    // LPtoDP gives whole numbers, so the axes are measured over a long span and divided. At a
    // scale of 0.3, one unit would come back as 0, while 4096 units come back as 1229, which is
    // 0.30005 for each.
    constexpr LONG kSpan = 4096;
    POINT points[]{{0, 0}, {kSpan, 0}, {0, kSpan}};
    LPtoDP(dc, points, std::size(points));
    const auto at = [&](int i) { return ToPointF(FromWin32(points[i])); };
    return {(at(1) - at(0)) * (1.0 / kSpan), (at(2) - at(0)) * (1.0 / kSpan), at(0)};
}

CPolyGeometry TakeDevicePath(HDC dc) {
    CPolyPoints path;
    {
        const ScopedSaveDC saved{dc};
        // GetPath converts its points to logical coordinates by the current mapping. With that
        // mapping neutral they stay in device units, and the saved context brings it back for the
        // records that follow.
        ModifyWorldTransform(dc, nullptr, MWT_IDENTITY);
        SetMapMode(dc, MM_TEXT);
        SetWindowOrgEx(dc, 0, 0, nullptr);
        SetViewportOrgEx(dc, 0, 0, nullptr);
        // Asked with a size of 0, GetPath returns the number of points, or -1 on failure. That
        // becomes 0 and ends as an empty geometry, of which MakeFigure makes nothing.
        const int count = std::max(GetPath(dc, nullptr, nullptr, 0), 0);
        std::vector<POINT> points(count);
        path.types.resize(count);
        GetPath(dc, points.data(), path.types.data(), count);
        for (const POINT point : points)
            path.points.push_back(FromWin32(point));
    }
    // Reading a path does not remove it from the context.
    AbortPath(dc);
    return path.ToPolyGeometry();
}

CLineBundle DescribePen(HDC dc) {
    const HGDIOBJ handle = GetCurrentObject(dc, OBJ_PEN);
    LOGPEN pen{};
    if (GetObjectType(handle) == OBJ_EXTPEN) {
        // An extended pen ends in a list of dashes of varying length, so the buffer is rounded up
        // to whole structures. The added one also keeps front() valid when GetObjectA returns 0.
        std::vector<EXTLOGPEN> extended(GetObjectA(handle, 0, nullptr) / sizeof(EXTLOGPEN) + 1);
        GetObjectA(handle, static_cast<int>(extended.size() * sizeof(EXTLOGPEN)), extended.data());
        const EXTLOGPEN& first = extended.front();
        // The width of a cosmetic pen is not in logical units, so it is passed on as 0 and not
        // scaled below.
        const auto width = static_cast<LONG>((first.elpPenStyle & PS_GEOMETRIC) ? first.elpWidth : 0);
        pen = {first.elpPenStyle & PS_STYLE_MASK, {width, 0}, first.elpColor};
    } else {
        GetObjectA(handle, sizeof pen, &pen);
    }
    // The mask keeps the three colour bytes and drops the flags in the top byte of a COLORREF.
    CLineBundle line{.color = pen.lopnColor & kWhite};
    line.SetFromGdiStyle(static_cast<std::int32_t>(pen.lopnStyle));
    // The width is scaled to device units like the points of the path: 10 at a scale of 2.5
    // becomes 25. A width of 0 or 1 leaves the default of the bundle.
    if (pen.lopnWidth.x > 1)
        line.width = RoundToCoordinate(pen.lopnWidth.x * Length(GetContextMapping(dc).XAxis()));
    return line;
}

CFillBundle DescribeBrush(HDC dc) {
    LOGBRUSH brush{};
    GetObjectA(GetCurrentObject(dc, OBJ_BRUSH), sizeof brush, &brush);
    const COLORREF color = brush.lbColor & kWhite;
    const COLORREF background = GetBkColor(dc) & kWhite;
    switch (brush.lbStyle) {
    case BS_SOLID:
        return {{FillKind::Solid}, color};
    case BS_NULL:
        return {{FillKind::None}};
    case BS_HATCHED:
        return {{FillKind::Hatch, static_cast<std::int32_t>(brush.lbHatch)}, color, background};
    default:  // a bitmap, for which the even pattern stands in
        return {{FillKind::Pattern}, GetTextColor(dc) & kWhite, background};
    }
}

Ref<CSymbol> MakeFigure(HDC dc, Ink ink) {
    CPolyGeometry geometry = TakeDevicePath(dc);
    if (geometry.empty())
        return nullptr;
    // GDI closes open figures when it fills a path, and the outline then runs along the closing
    // side too.
    if (ink != Ink::Line)
        geometry.SetClosed(true);
    CAttributeSet attributes;
    // The part that is not drawn is set to none explicitly, so that no default fill or line shows.
    AttrSetFromFillBundle(attributes, ink == Ink::Line ? CFillBundle{{FillKind::None}} : DescribeBrush(dc));
    AttrSetFromLineBundle(attributes, ink == Ink::Fill ? CLineBundle{.style = LineStyle::None} : DescribePen(dc));
    const Ref<CSymbol> figure = CreatePolyShape(std::move(geometry));
    figure->SetAttributes(attributes);
    return figure;
}

Ref<CSymbol> Place(const Ref<CSymbol>& symbol, const CXForm2D& transform) {
    symbol->ApplyTransform(transform);
    symbol->NormalizeCoordinateSpace();
    return symbol;
}

/// The box of a text that is drawn at (0, 0) with the context's alignment.
Rect MeasureText(HDC dc, const std::string& text) {
    SIZE extent{};
    TEXTMETRICA metrics{};
    GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &extent);
    GetTextMetricsA(dc, &metrics);
    // The alignments are values of several bits, not single flags: TA_CENTER includes the bit of
    // TA_RIGHT, and TA_BASELINE that of TA_BOTTOM. They therefore serve as masks here and are
    // compared whole below.
    const UINT across = GetTextAlign(dc) & TA_CENTER;
    const UINT down = GetTextAlign(dc) & TA_BASELINE;
    // A text of 100 by 20 with an ascent of 16, centred on its baseline, gets a box that starts at
    // (-50, -16).
    const int left = across == TA_CENTER ? extent.cx / 2 : across == TA_RIGHT ? extent.cx : 0;
    const int above = down == TA_BASELINE ? metrics.tmAscent : down == TA_BOTTOM ? extent.cy : 0;
    // A scale that the system cannot measure at gives the smallest integer, which has no negative.
    return Rect::FromSize({SaturatedDifference(0, left), SaturatedDifference(0, above)}, FromWin32(extent));
}

Ref<CSymbol> MakeText(HDC dc, ByteReader record, bool wide) {
    // The reference point, the character count and the offset of the string follow one another,
    // and the ANSI record has the same layout. The offset counts from the start of the record.
    const Point reference = ReadPoint(record.SeekTo(offsetof(EMREXTTEXTOUTW, emrtext)));
    const std::size_t length = record.Read<std::uint32_t>();
    record.SeekTo(record.Read<std::uint32_t>());
    const std::vector<wchar_t> characters = record.ReadArray<wchar_t>(wide ? length : 0);
    const std::string text = wide ? ToAnsi({characters.data(), characters.size()}) : record.ReadChars(length);
    if (text.empty())
        return nullptr;

    LOGFONTA font{};
    GetObjectA(GetCurrentObject(dc, OBJ_FONT), sizeof font, &font);
    // GDI writes upright whichever way the axes run.
    const CXForm2D mapping = GetContextMapping(dc);
    const PointF origin = mapping.Transform(ToPointF(reference));
    // Just the lengths of the axes are used, so a y axis that points up does not turn the text
    // over. The escapement is in tenths of a degree anticlockwise, hence the minus sign: 900
    // becomes a quarter turn the other way.
    return Place(MakeRef<CTextSymbol>(text, font, GetTextColor(dc) & kWhite, MeasureText(dc, text)),
                 CXForm2D{{Length(mapping.XAxis()), 0}, {0, Length(mapping.YAxis())}, origin}.Rotate(
                     origin, -CPosition2D::TenthsOfDegreesToRadians(font.lfEscapement)));
}

/// Where the bitmap records keep their target's size and the four numbers that find the bitmap.
struct BitmapFields {
    std::size_t size;
    // The offset and size of the header come first, then the offset and size of the pixels.
    std::size_t bitmap;
};

Ref<CSymbol> MakeBitmap(HDC dc, ByteReader record, BitmapFields fields) {
    // The target's corner lies at the same place in all three bitmap records, so one offset serves
    // them; the size and the bitmap fields do not.
    const Point corner = ReadPoint(record.SeekTo(offsetof(EMRSTRETCHDIBITS, xDest)));
    const Size size = ReadSize(record.SeekTo(fields.size));
    const std::vector<std::uint32_t> parts = record.SeekTo(fields.bitmap).ReadArray<std::uint32_t>(4);
    const ByteSpan info = record.SeekTo(parts[0]).Take(parts[1]);
    std::optional<Dib> image = Dib::FromParts(info, record.SeekTo(parts[2]).Take(parts[3]));
    if (!image)
        return nullptr;
    const Ref<CSymbol> bitmap = MakeRef<CSymBitmap>(std::move(image));
    const CPosition2D target{Rect::FromSize(corner, size)};
    // The bitmap's own space is mapped onto the logical target first, and from there to the
    // device.
    return Place(bitmap, target.GetMapping(bitmap->GetCoordinateSpace()).Then(GetContextMapping(dc)));
}

class FigureCollector {
public:
    // The set is not copied, so it must outlive the collector. Null means that no piece is
    // protected.
    explicit FigureCollector(const std::set<int>* formatted) : m_formatted{formatted} {}

    CSymbolArray Collect(const Metafile& metafile, Size size) {
        const RECT frame{0, 0, size.cx, size.cy};
        // The temporary context lives until the call returns, which covers the whole enumeration.
        EnumEnhMetaFile(MemoryDC{}, metafile.GetHandle(), OnRecord, this, &frame);
        if (m_failure)
            std::rethrow_exception(m_failure);
        return std::move(m_figures);
    }

private:
    static int CALLBACK OnRecord(HDC dc, HANDLETABLE* handles, const ENHMETARECORD* record, int count, LPARAM data) {
        auto& collector = *reinterpret_cast<FigureCollector*>(data);
        try {
            const auto play = [&] { PlayEnhMetaFileRecord(dc, handles, record, static_cast<UINT>(count)); };
            // The count moves on before Convert can throw, so a damaged record does not shift the
            // places of those after it. With {0, 2} in m_formatted, the first and third outline
            // records stay open to formatting.
            const std::optional<int> outline =
                Metafile::IsOutlineRecord(record->iType) ? std::optional{collector.m_outlines++} : std::nullopt;
            if (Ref<CSymbol> figure = collector.Convert(dc, *record, play)) {
                if (collector.m_formatted && !(outline && collector.m_formatted->contains(*outline)))
                    figure->SetProtection({Protection::Fill, Protection::Line});
                collector.m_figures.push_back(std::move(figure));
            }
        } catch (const CArchiveException&) {
            // A record that points outside itself draws nothing.
        } catch (...) {
            collector.m_failure = std::current_exception();
        }
        // A failure ends the enumeration here and is rethrown in Collect, so no exception passes
        // through GDI. A damaged record does not end it.
        return !collector.m_failure;
    }

    template <class Play>
    Ref<CSymbol> Convert(HDC dc, const ENHMETARECORD& record, const Play& play) {
        // While the metafile builds its own path, figures are merely played and so join it. A
        // BeginPath here would throw away what it has gathered.
        if (const std::optional<Ink> ink = GetFigureInk(record.iType); ink && !m_inPath) {
            BeginPath(dc);
            play();
            EndPath(dc);
            return MakeFigure(dc, *ink);
        }
        const ByteReader bytes{{reinterpret_cast<const std::uint8_t*>(&record), record.nSize}};
        switch (record.iType) {
        // The painting records are not played, since MakeFigure takes the finished path out of the
        // context and reads the pen and brush itself.
        case EMR_STROKEPATH:
            return MakeFigure(dc, Ink::Line);
        case EMR_FILLPATH:
            return MakeFigure(dc, Ink::Fill);
        case EMR_STROKEANDFILLPATH:
            return MakeFigure(dc, Ink::Both);
        case EMR_EXTTEXTOUTA:
        case EMR_EXTTEXTOUTW:
            // Within a path the text is played, so that its outlines become part of the path.
            if (!m_inPath)
                return MakeText(dc, bytes, record.iType == EMR_EXTTEXTOUTW);
            break;
        case EMR_STRETCHDIBITS:
            return MakeBitmap(dc, bytes, {offsetof(EMRSTRETCHDIBITS, cxDest), offsetof(EMRSTRETCHDIBITS, offBmiSrc)});
        case EMR_BITBLT:
        case EMR_STRETCHBLT:
            return MakeBitmap(dc, bytes, {offsetof(EMRBITBLT, cxDest), offsetof(EMRBITBLT, offBmiSrc)});
        case EMR_BEGINPATH:
        case EMR_ENDPATH:
        case EMR_ABORTPATH:
            m_inPath = record.iType == EMR_BEGINPATH;
            break;
        }
        // What is left mostly changes the state of the context, which later figures read.
        play();
        return nullptr;
    }

    const std::set<int>* m_formatted;
    CSymbolArray m_figures;
    int m_outlines = 0;     // the records so far that draw an outline
    bool m_inPath = false;  // the metafile is building a path of its own
    std::exception_ptr m_failure;
};

}  // namespace

CSymbolArray GetMetafileFigures(const Metafile& metafile, Size size, const std::set<int>* formatted) {
    return FigureCollector{formatted}.Collect(metafile, size);
}

}  // namespace ledgrove
