// The notes of shapes as plain text.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace ledgrove {

class CChart;
class CDiagramObject;
class CRichText;
class CShape;

/// A note without text, in the chart's shape font, laid out afresh wherever it is shown.
std::unique_ptr<CRichText> CreateEmptyNote(const CChart& chart);

/// An empty text removes the note. Does nothing for an object that is not a shape.
void SetShapeNoteText(CChart& chart, CDiagramObject& object, std::string_view text);

/// "Note: Shape 3, Orders"; the shape and the chart are left out when they are null.
std::string FormatNoteHeading(const CChart* chart, const CShape* shape);

}  // namespace ledgrove
