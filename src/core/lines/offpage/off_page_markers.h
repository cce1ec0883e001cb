// The two stubs of an off-page connector, and the markers and labels at their ends.
#pragma once

#include <array>
#include <memory>

#include "core/lines/line_types.h"
#include "platform/base/ref.h"
#include "platform/graphics/geometry/point_list.h"

namespace ledgrove {

class CDrawInfo;
class CLine;
class COffPageConnectors;
class CRichText;
class CSymbol;

/// The points from one end of a numbered line out to its marker. Markers at the same point stand in a row.
CPtsArray LayOutStub(const CLine& line, const LineEnds& ends, LineEnd end);

/// The picture of both markers of a line that is on a chart and has its stubs.
class OffPageMarkers {
public:
    OffPageMarkers(const CLine& line, int hiddenSegment);
    ~OffPageMarkers();

    Rect GetSymbolBounds(LineEnd end) const;
    /// Of all that is drawn.
    Rect GetBounds() const;
    void Draw(CDrawInfo& info) const;

private:
    struct Label {
        std::unique_ptr<CRichText> text;  ///< Null when it is not shown.
        Rect rect;
    };

    struct CLineEndMarker {
        Ref<CSymbol> symbol;
        Label identifier;
        Label pageLabel;
    };

    static Label CentreLabel(std::unique_ptr<CRichText> text, Point centre);
    CLineEndMarker PlaceEndMarker(const CLine& line, int hiddenSegment, LineEnd end) const;

    const COffPageConnectors& m_connectors;
    std::array<CLineEndMarker, 2> m_ends;
};

}  // namespace ledgrove
