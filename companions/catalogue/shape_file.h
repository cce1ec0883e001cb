// The catalogue's shape files: one subject a file, each shape with its names, its search words, its size, its outline
// in thousandths of its frame, where its text goes and where lines meet it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/system/win32.h"

namespace catalogue {

/// A point in thousandths of the frame, y downward.
struct Thousandths {
    int x = 0;
    int y = 0;
};

/// One figure of an outline. Closed figures are filled; open ones are only drawn.
struct Figure {
    enum class Kind { Rectangle, RoundRectangle, Ellipse, Polygon, Polyline };
    Kind kind = Kind::Polygon;
    /// Two corners for the rectangles and the ellipse (a round rectangle's third point is its corner size); the
    /// corners of a polygon or line, curves already made into short lines.
    std::vector<Thousandths> points;
};

struct ShapeSpec {
    std::string name;
    /// Lower case, space separated; the name's words are searched too.
    std::string words;
    /// In inches.
    double width = 1.0;
    double height = 0.75;
    std::vector<Figure> figures;
    RECT textArea{0, 0, 1000, 1000};
    std::vector<Thousandths> connectPoints;
};

struct SubjectFile {
    std::string name;
    std::vector<ShapeSpec> shapes;
};

/// Nothing when the file cannot be read; a line that does not parse is skipped.
std::optional<SubjectFile> ReadSubjectFile(const std::filesystem::path& path);
/// The text form, for a subject made of text in memory.
SubjectFile ParseSubject(const std::string& text);

/// Whether every word of the query is in the shape's name or its words, ignoring case.
bool MatchesWords(const ShapeSpec& shape, const std::string& query);

/// The colours a shape is drawn in, on the page as in the palette: a page shape takes the document's default format,
/// whose line is black and whose fill is white.
inline constexpr COLORREF kShapeLineColor = RGB(0, 0, 0);
inline constexpr COLORREF kShapeFillColor = RGB(255, 255, 255);

/// Draws the outline into the rectangle with the pen and brush that are selected.
void DrawShape(HDC dc, const ShapeSpec& shape, const RECT& into);

/// The picture of the shape as an old metafile in thousandths of its frame, which its receiver owns.
HMETAFILE RecordMetafile(const ShapeSpec& shape);

}  // namespace catalogue
