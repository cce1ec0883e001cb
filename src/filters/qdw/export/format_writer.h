// Puts fills, pens and arrowheads into object records, and writes the records of gradients and effects.
#pragma once

#include "filters/qdw/export/page_stream.h"
#include "platform/graphics/attributes/bundles.h"

namespace ledgrove::qdw {

/// White for the colours that stand for the window's.
std::uint32_t ToFillColor(COLORREF color);

class FormatWriter {
public:
    FormatWriter(PageStream& stream, FileUnits units) : m_stream{stream}, m_units{units} {}

    /// A gradient that is new gets its record at once, which is before that of the object.
    void SetFill(ObjectRecord& record, const CFillBundle& fill);
    void SetPen(ObjectRecord& record, const CLineBundle& pen) const;
    static void SetArrowheads(ObjectRecord& record, const CLineBundle& pen);

    /// Nothing for the kinds of shadow and 3-D that the format lacks.
    void WriteEffects(const CAttributeSet& attributes);

private:
    std::uint8_t GetFillCode(const CFillBundle& fill);
    /// 0, which reads as a solid fill, when all numbers are taken.
    std::uint8_t AddGradient(const GRADIENTDATA& gradient);

    PageStream& m_stream;
    FileUnits m_units;
    std::vector<GRADIENTDATA> m_gradients;  ///< Gradient n is entry n - 1.
};

}  // namespace ledgrove::qdw
