// Reads shape files and draws their outlines. A file is lines of words:
//   subject NAME | shape NAME | words W... | size WIDTH HEIGHT | text LEFT TOP RIGHT BOTTOM | connect X Y ...
//   rect L T R B | round L T R B CORNER | ellipse L T R B | polygon X Y ... | line X Y ...
//   path M X Y L X Y C X1 Y1 X2 Y2 X Y Z ...    (curves become short lines; a closed part is filled)
// Lines that begin with # are notes.
#include "shape_file.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace catalogue {
namespace {

// Turns a subject's text into figures on a frame of 1000 by 1000 and draws them at whatever size
// is asked. ParseSubject hands each line to ReadLine, which starts a shape or adds to the last
// one; outline words go on to ReadFigure and, for paths, to ReadPath. DrawShape maps the points
// into a target rectangle, on a window as in the metafile that RecordMetafile makes. Reading keeps
// only figures of two points or more, and DrawShape relies on that when it takes the first two as
// corners.
constexpr int kFrame = 1000;
constexpr int kCurveSteps = 12;

std::string Lower(std::string text) {
    // The lambda takes an unsigned char because tolower is undefined for negative values, which a
    // plain char above 127 can be.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Trims both ends. Files are opened in binary mode, so the carriage return of a Windows line end
// arrives here and goes with the trailing space.
std::string RestOf(std::istringstream& line) {
    std::string rest;
    std::getline(line >> std::ws, rest);
    while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back())))
        rest.pop_back();
    return rest;
}

/// The numbers of the line in pairs. With `cornerLast` an odd last number, a round rectangle's corner size, becomes
/// the point (size, size); else it is dropped.
std::vector<Thousandths> ReadPoints(std::istringstream& line, bool cornerLast = false) {
    // Reading stops at the first word that is not a number. For a round rectangle, "0 0 1000 1000
    // 200" gives (0,0), (1000,1000) and (200,200); without cornerLast the 200 is dropped.
    std::vector<int> numbers;
    for (int number = 0; line >> number;)
        numbers.push_back(number);
    std::vector<Thousandths> points;
    for (std::size_t index = 0; index + 1 < numbers.size(); index += 2)
        points.push_back({numbers[index], numbers[index + 1]});
    if (cornerLast && numbers.size() % 2 == 1)
        points.push_back({numbers.back(), numbers.back()});
    return points;
}

Thousandths Bezier(Thousandths p0, Thousandths p1, Thousandths p2, Thousandths p3, double t) {
    const double u = 1 - t;
    const auto blend = [&](int a, int b, int c, int d) {
        // Adding 0.5 before the cut to int rounds to the nearest whole number for values from zero
        // up. Halfway along 0, 0, 1000, 1000 the weights are 1/8, 3/8, 3/8, 1/8, which gives 500.
        return static_cast<int>(u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d + 0.5);
    };
    return {blend(p0.x, p1.x, p2.x, p3.x), blend(p0.y, p1.y, p2.y, p3.y)};
}

/// Each part of the path becomes a polygon when it is closed, else a line.
std::vector<Figure> ReadPath(std::istringstream& line) {
    std::vector<Figure> figures;
    Figure current;
    const auto finish = [&](Figure::Kind kind) {
        // A part of fewer than two points vanishes, so a lone M leaves nothing and a call with no
        // part open does no harm.
        if (current.points.size() >= 2) {
            current.kind = kind;
            figures.push_back(std::move(current));
        }
        current = {};
    };
    std::string op;
    while (line >> op) {
        if (op == "M") {
            // A new M ends the part before it as an open line. After "M 0 0 L 1000 0 L 500 1000 Z"
            // the part is already a polygon and nothing is left to end.
            finish(Figure::Kind::Polyline);
            Thousandths p;
            line >> p.x >> p.y;
            current.points.push_back(p);
        } else if (op == "L") {
            Thousandths p;
            line >> p.x >> p.y;
            // A curve needs a point to start from. With none, the C is passed over and its numbers
            // are then read as unknown words and ignored.
            current.points.push_back(p);
        } else if (op == "C" && !current.points.empty()) {
            Thousandths p1, p2, p3;
            line >> p1.x >> p1.y >> p2.x >> p2.y >> p3.x >> p3.y;
            const Thousandths p0 = current.points.back();
            // Starts at 1 because the curve's first point is already in the list. The last step
            // has t at exactly 1 and lands on p3, so the next segment joins without a gap.
            for (int step = 1; step <= kCurveSteps; ++step)
                current.points.push_back(Bezier(p0, p1, p2, p3, static_cast<double>(step) / kCurveSteps));
        } else if (op == "Z") {
            finish(Figure::Kind::Polygon);
        }
    }
    finish(Figure::Kind::Polyline);
    return figures;
}

void ReadFigure(const std::string& word, std::istringstream& line, ShapeSpec& shape) {
    static const std::pair<const char*, Figure::Kind> kBoxes[] = {
        {"rect", Figure::Kind::Rectangle}, {"round", Figure::Kind::RoundRectangle}, {"ellipse", Figure::Kind::Ellipse}};
    for (const auto& [keyword, kind] : kBoxes) {
        if (word == keyword) {
            Figure figure{kind, ReadPoints(line, kind == Figure::Kind::RoundRectangle)};
            // DrawShape reads the first two points of a box unchecked, so a box with fewer must
            // not get in.
            if (figure.points.size() >= 2)
                shape.figures.push_back(std::move(figure));
            return;
        }
    }
    if (word == "polygon" || word == "line") {
        Figure figure{word == "line" ? Figure::Kind::Polyline : Figure::Kind::Polygon, ReadPoints(line)};
        if (figure.points.size() >= 2)
            shape.figures.push_back(std::move(figure));
    } else if (word == "path") {
        for (Figure& figure : ReadPath(line))
            shape.figures.push_back(std::move(figure));
    }
}

void ReadLine(const std::string& text, SubjectFile& subject) {
    std::istringstream line{text};
    std::string word;
    if (!(line >> word) || word[0] == '#')
        return;
    if (word == "subject") {
        subject.name = RestOf(line);
        return;
    }
    if (word == "shape") {
        // A shape without a name is added all the same, so that the lines below it do not change
        // the shape before it. ParseSubject removes it at the end.
        subject.shapes.push_back({.name = RestOf(line)});
        return;
    }
    if (subject.shapes.empty())
        return;
    ShapeSpec& shape = subject.shapes.back();
    if (word == "words") {
        shape.words = Lower(RestOf(line));
    } else if (word == "size") {
        double width = 0, height = 0;
        // Both sizes must lie strictly between 0 and 50, or the shape keeps the size it had, 1 by
        // 0.75 unless set earlier. DrawShape and PictureRect divide by these values, so zero must
        // stay out.
        if (line >> width >> height && width > 0 && height > 0 && width < 50 && height < 50) {
            shape.width = width;
            shape.height = height;
        }
    } else if (word == "text") {
        RECT area{};
        if (line >> area.left >> area.top >> area.right >> area.bottom)
            shape.textArea = area;
    } else if (word == "connect") {
        shape.connectPoints = ReadPoints(line);
    } else {
        ReadFigure(word, line, shape);
    }
}

// MulDiv rounds to the nearest and keeps a 64-bit product. An x of 250 in a rectangle that starts
// at 15 and is 56 wide gives 15 + 14 = 29.
POINT Map(Thousandths point, const RECT& into) {
    return {into.left + ::MulDiv(point.x, into.right - into.left, kFrame),
            into.top + ::MulDiv(point.y, into.bottom - into.top, kFrame)};
}

}  // namespace

SubjectFile ParseSubject(const std::string& text) {
    SubjectFile subject;
    std::istringstream lines{text};
    for (std::string line; std::getline(lines, line);)
        ReadLine(line, subject);
    std::erase_if(subject.shapes, [](const ShapeSpec& shape) { return shape.name.empty(); });
    return subject;
}

std::optional<SubjectFile> ReadSubjectFile(const std::filesystem::path& path) {
    std::ifstream file{path, std::ios::binary};
    if (!file)
        return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    SubjectFile subject = ParseSubject(text.str());
    // A file that names no subject takes its own name without the extension. An empty file thus
    // gives a subject with no shapes, not a failure.
    if (subject.name.empty())
        subject.name = path.stem().string();
    return subject;
}

bool MatchesWords(const ShapeSpec& shape, const std::string& query) {
    const std::string haystack = Lower(shape.name) + " " + shape.words;
    std::istringstream words{Lower(query)};
    bool any = false;
    for (std::string word; words >> word; any = true) {
        // A word matches anywhere in the text, even inside another word: "row" finds "arrow". The
        // shape's words are in lower case since ReadLine, so only the name is lowered here.
        if (haystack.find(word) == std::string::npos)
            return false;
    }
    // False for a query that is empty or all spaces, so it does not match every shape.
    return any;
}

void DrawShape(HDC dc, const ShapeSpec& shape, const RECT& into) {
    for (const Figure& figure : shape.figures) {
        std::vector<POINT> points;
        for (const Thousandths& point : figure.points)
            points.push_back(Map(point, into));
        const int count = static_cast<int>(points.size());
        switch (figure.kind) {
        case Figure::Kind::Rectangle:
            ::Rectangle(dc, points[0].x, points[0].y, points[1].x, points[1].y);
            break;
        case Figure::Kind::RoundRectangle: {
            // The corner is a circle whose diameter is that share of the shape's shorter side; the rectangle drawn
            // into need not have the shape's proportions (a metafile's frame is square).
            const double corner = (count > 2 ? figure.points[2].x : 200) / double{kFrame};
            const double diameter = corner * std::min(shape.width, shape.height);
            // The diameter is in inches and is scaled along each axis by itself. For a shape of 2
            // by 1 with a corner of 200, it is 0.2; in a square of 1000 that gives 100 across and
            // 200 down, which becomes a circle once the picture is stretched to 2 by 1.
            const int width = static_cast<int>(diameter * (into.right - into.left) / shape.width + 0.5);
            const int height = static_cast<int>(diameter * (into.bottom - into.top) / shape.height + 0.5);
            ::RoundRect(dc, points[0].x, points[0].y, points[1].x, points[1].y, width, height);
            break;
        }
        case Figure::Kind::Ellipse:
            ::Ellipse(dc, points[0].x, points[0].y, points[1].x, points[1].y);
            break;
        case Figure::Kind::Polygon:
            ::Polygon(dc, points.data(), count);
            break;
        case Figure::Kind::Polyline:
            ::Polyline(dc, points.data(), count);
            break;
        }
    }
}

HMETAFILE RecordMetafile(const ShapeSpec& shape) {
    const HDC dc = ::CreateMetaFileA(nullptr);
    if (!dc)
        return nullptr;
    ::SetMapMode(dc, MM_ANISOTROPIC);
    ::SetWindowOrgEx(dc, 0, 0, nullptr);
    ::SetWindowExtEx(dc, kFrame, kFrame, nullptr);
    // Width 0 gives a line one pixel wide at whatever size the metafile is played; a wider pen
    // would grow with the picture.
    const HPEN pen = ::CreatePen(PS_SOLID, 0, kShapeLineColor);
    const HBRUSH brush = ::CreateSolidBrush(kShapeFillColor);
    ::SelectObject(dc, pen);
    ::SelectObject(dc, brush);
    DrawShape(dc, shape, {0, 0, kFrame, kFrame});
    // Closing ends the device context, so the pen and brush are no longer selected in it when they
    // are deleted below. The metafile keeps its own records of them.
    const HMETAFILE metafile = ::CloseMetaFile(dc);
    ::DeleteObject(pen);
    ::DeleteObject(brush);
    return metafile;
}

}  // namespace catalogue
