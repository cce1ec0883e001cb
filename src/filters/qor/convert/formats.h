// Maps Qor fonts and formats onto font styles and attribute sets. What a mapping does not name keeps its value.
#pragma once

#include "filters/qor/file/decoders.h"
#include "platform/graphics/attributes/attribute_set.h"

namespace ledgrove {
class CDiagramObject;
class CFontStyle;
}  // namespace ledgrove

namespace ledgrove::qor {

enum class WithOpaque : bool { No, Yes };
enum class WithShadowAndBorder : bool { No, Yes };

struct LineFormatOptions {
    bool arrowheads = false;
    /// The route is always shown as two off-page stubs.
    bool offPage = false;
    /// The chart's crossover code, for the lines that show crossovers.
    std::optional<int> crossover = {};
};

void QorApplyFontRecord(CFontStyle& style, const QorFontRecord& font, const QorFormatRecord& format, WithOpaque opaque);
void QorApplyFillFormat(CAttributeSet& attributes, const QorFormatRecord& format, WithShadowAndBorder outline);
void QorApplyLineFormat(CAttributeSet& attributes, const QorFormatRecord& format,
                        const LineFormatOptions& options = {});

// The same, onto an empty set.
CAttributeSet MakeFillAttributes(const QorFormatRecord& format, WithShadowAndBorder outline);
CAttributeSet MakeLineAttributes(const QorFormatRecord& format, const LineFormatOptions& options = {});

/// Gives the object a text, if it has none, and that text the font.
void ApplyFontToObject(CDiagramObject& object, const QorFontRecord& font, const QorFormatRecord& format,
                       WithOpaque opaque);

}  // namespace ledgrove::qor
