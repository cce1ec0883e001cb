// The records of a metafile that draw figures and texts.
#include "filters/older/metafile/record_player.h"

#include <numeric>

namespace ledgrove {
namespace {

// Draws the shapes and texts of a metafile. A record's values are read from m_in, mapped to the
// destination while they are read, and passed to GDI as finished coordinates. The reads must keep
// the stored order, because each one moves the reader on. PlayFigure and PlayText answer false for
// a function that is not theirs, before they read anything, so that the next group can try it. The
// current position outlives a record in m_position, which is already mapped.
constexpr std::size_t kMetaPointSize = 2 * sizeof(std::int16_t);
/// A rounded corner takes this part of the shorter side.
constexpr int kCornerDivisor = 3;

bool HasSolidCopyPenOnDisplay(HDC dc) {
    LOGPEN pen{};
    // Redrawing an outline changes nothing only if the pen overwrites what is there, hence the
    // test for R2_COPYPEN. GetObjectA has to fill exactly one LOGPEN before its style counts.
    return GetDeviceCaps(dc, TECHNOLOGY) == DT_RASDISPLAY && GetROP2(dc) == R2_COPYPEN &&
           GetObjectA(GetCurrentObject(dc, OBJ_PEN), sizeof pen, &pen) == sizeof pen && pen.lopnStyle == PS_SOLID;
}

}  // namespace

std::vector<POINT> RecordPlayer::ReadMappedPoints(std::size_t count) {
    // The count is checked against the stored size of a point before the vector is sized from it.
    std::vector<POINT> points(m_in.CheckCount(static_cast<std::int64_t>(count), kMetaPointSize));
    for (POINT& point : points)
        point = ToWin32(ReadMappedXY());
    return points;
}

Rect RecordPlayer::ReadMappedBox() {
    // The bottom right corner is stored first. Both corners are mapped on their own, so after a
    // turn or mirror they may be another pair of opposite corners.
    const Point bottomRight = ReadMappedYX();
    return Rect::FromCorners(ReadMappedYX(), bottomRight);
}

bool RecordPlayer::PlayFigure(WORD function) {
    switch (function) {
    case META_MOVETO:
        m_position = ReadMappedYX();
        MoveToEx(m_dc, m_position.x, m_position.y, nullptr);
        return true;
    case META_LINETO: {
        // Polyline neither uses nor moves GDI's current position, so the start comes from
        // m_position. After a move to A, lines to B and C draw A-B and then B-C.
        const POINT from = ToWin32(std::exchange(m_position, ReadMappedYX()));
        const POINT ends[]{from, ToWin32(m_position)};
        Polyline(m_dc, ends, std::size(ends));
        return true;
    }
    case META_POLYLINE: {
        const std::vector<POINT> points = ReadMappedPoints(ReadIndex());
        Polyline(m_dc, points.data(), static_cast<int>(points.size()));
        return true;
    }
    case META_POLYGON:
        PlayPolygon();
        return true;
    case META_POLYPOLYGON:
        PlayPolyPolygon();
        return true;
    case META_RECTANGLE:
    case META_ELLIPSE: {
        const Rect box = ReadMappedBox();
        (function == META_ELLIPSE ? Ellipse : Rectangle)(m_dc, box.left, box.top, box.right, box.bottom);
        return true;
    }
    case META_ROUNDRECT: {
        // The stored size of the corners comes first and is passed over; the corner is derived
        // from the mapped box instead.
        m_in.Skip(kMetaPointSize);
        const Rect box = ReadMappedBox();
        // A box of 90 by 60 gets corners of 60 / 3 = 20.
        const int corner = std::min(box.Width(), box.Height()) / kCornerDivisor;
        RoundRect(m_dc, box.left, box.top, box.right, box.bottom, corner, corner);
        return true;
    }
    case META_ARC:
    case META_PIE:
    case META_CHORD: {
        // The end point is stored before the start point, while GDI takes the start first.
        const Point end = ReadMappedYX();
        const Point start = ReadMappedYX();
        const Rect box = ReadMappedBox();
        const auto draw = function == META_ARC ? Arc : function == META_PIE ? Pie : Chord;
        draw(m_dc, box.left, box.top, box.right, box.bottom, start.x, start.y, end.x, end.y);
        return true;
    }
    case META_SETPIXEL:
    case META_FLOODFILL: {
        const auto color = m_in.Read<COLORREF>();
        const Point point = ReadMappedYX();
        if (function == META_SETPIXEL)
            SetPixel(m_dc, point.x, point.y, color);
        else
            FloodFill(m_dc, point.x, point.y, color);
        return true;
    }
    default:
        return false;
    }
}

void RecordPlayer::PlayPolygon() {
    const std::vector<POINT> points = ReadMappedPoints(ReadIndex());
    Polygon(m_dc, points.data(), static_cast<int>(points.size()));
    // The outline is drawn a second time. Polyline does not close the figure, so the edge from the
    // last point to the first comes from Polygon alone.
    if (HasSolidCopyPenOnDisplay(m_dc))
        Polyline(m_dc, points.data(), static_cast<int>(points.size()));
}

void RecordPlayer::PlayPolyPolygon() {
    const std::vector<WORD> stored = m_in.ReadArray<WORD>(ReadIndex());
    const std::vector<INT> counts{stored.begin(), stored.end()};
    // All counts precede the points, which form one run: counts of 4 and 3 read seven points. The
    // sum is a size_t, so that it can exceed 16 bits.
    const std::vector<POINT> points = ReadMappedPoints(std::accumulate(stored.begin(), stored.end(), std::size_t{0}));
    PolyPolygon(m_dc, points.data(), counts.data(), static_cast<int>(counts.size()));
}

std::string RecordPlayer::ReadPaddedText(std::size_t length) {
    std::string text = m_in.ReadChars(length);
    // Texts are padded to whole words: a length of 5 skips one byte, a length of 4 none. Without
    // this the values after the text would be read one byte off.
    m_in.Skip(length % sizeof(WORD));
    return text;
}

bool RecordPlayer::PlayText(WORD function) {
    if (function != META_TEXTOUT && function != META_EXTTEXTOUT)
        return false;
    // A text that is left out still counts as played; false would end the whole picture as
    // stopped.
    if (Has(PlayOption::NoText))
        return true;
    if (function == META_EXTTEXTOUT) {
        PlayExtendedText();
    } else {
        const std::string text = ReadPaddedText(ReadIndex());
        const Point origin = ReadMappedYX();
        TextOutA(m_dc, origin.x, origin.y, text.data(), static_cast<int>(text.size()));
    }
    return true;
}

void RecordPlayer::PlayExtendedText() {
    const Point origin = ReadMappedYX();
    const std::size_t length = ReadIndex();
    // The other options change how much GDI reads of the text and its advances.
    const UINT options = m_in.Read<WORD>() & (ETO_OPAQUE | ETO_CLIPPED);
    RECT clip{};
    if (options != 0) {
        const Point topLeft = ReadMappedXY();
        // Unlike most points, the corners of this rectangle are stored x before y, and the top
        // left one comes first.
        clip = ToWin32(Rect::FromCorners(topLeft, ReadMappedXY()));
    }
    const std::string text = ReadPaddedText(length);
    // The advances are optional. If the record ends after the text, the vector stays empty and GDI
    // gets null, which makes it use the font's own spacing.
    std::vector<INT> advances(m_in.AtEnd() ? 0 : length);
    for (INT& advance : advances)
        advance = m_placement.ScaleSize({ReadShort(), 0}).cx;
    ExtTextOutA(m_dc, origin.x, origin.y, options, options != 0 ? &clip : nullptr, text.data(),
                static_cast<UINT>(length), advances.empty() ? nullptr : advances.data());
}

}  // namespace ledgrove
