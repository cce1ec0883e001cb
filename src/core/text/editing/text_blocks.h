// Makes the text blocks that typing asks for: free ones, and the labels of connectors.
#pragma once

#include "platform/graphics/geometry/primitives.h"

#include <optional>

namespace ledgrove {

class CChart;
class CFontStyle;
class CLine;
class CTextBlock;

/// Adds a block with its top-left corner at the point. Without a size it follows its text, and starts as high as one
/// line of the style (by default that of text blocks), centred on the point's y.
CTextBlock* CreateTextBlockAt(CChart& chart, Point point, std::optional<Size> size = std::nullopt,
                              const CFontStyle* style = nullptr);

/// The smallest frame that the text tool makes: two characters of the default style.
Size GetDefaultTextBlockSize(const CChart* chart);

/// Attaches an empty label to a line that is on a chart, and selects it.
CTextBlock& CreateLineLabel(CLine& line);

}  // namespace ledgrove
