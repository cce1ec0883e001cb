// Reads texts, and puts each into a shape, onto a line, or into a text block of its own.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/model/objects/object_types.h"
#include "core/text/fonts/font_desc.h"
#include "filters/qdw/import/coordinates.h"
#include "platform/graphics/geometry/position.h"

namespace ledgrove {
class CChart;
class CLine;
class CRichText;
class CShape;
class CTextBlock;
}  // namespace ledgrove

namespace ledgrove::qdw {

/// What a text may belong to.
struct TextOwners {
    CObjectRef current;   ///< The shape or line made last, until a text follows it.
    CObjectRef lastLine;  ///< Of the page.
};

class TextReader {
public:
    TextReader(RecordReader& records, const Coordinates& coordinates)
        : m_records{records}, m_coordinates{coordinates} {}

    // Each takes the record that is next.
    void ReadFont();
    void ReadFrameFlags(const TextOwners& owners);
    /// With its paragraphs and its extension. Answers the text block that it made, if any.
    CTextBlock* ReadText(CChart& chart, const TextOwners& owners);

    /// The place and the colour of the next text.
    void SetFrame(const ObjectRecord& record);

private:
    struct Font {
        std::string face;
        std::int32_t charSet = CFontDesc::kFacesCharset;
    };

    struct Run {
        CFontDesc font;
        std::string characters;
    };

    /// The first has the default font, and may be empty.
    using Runs = std::vector<Run>;

    CFontDesc MakeFont(std::uint8_t number, int size, std::uint8_t style) const;
    Runs ReadRuns(ByteSpan record);
    void ReadParagraph(ByteSpan body, std::uint8_t defaultStyle, Runs& runs) const;

    void Fill(CRichText& text, const Runs& runs) const;
    void FillShape(CShape& shape, const Runs& runs) const;
    CTextBlock* AddFreeText(CChart& chart, const Runs& runs) const;
    CTextBlock* AddLabel(CChart& chart, CLine& line, bool followsLine, const Runs& runs) const;

    RecordReader& m_records;
    const Coordinates& m_coordinates;
    std::array<Font, 256> m_fonts;
    CPosition2D m_frame;
    COLORREF m_color = 0;
    std::uint8_t m_alignment = kAlignMiddle;
    bool m_standalone = true;  ///< The next text becomes a free text block.
};

}  // namespace ledgrove::qdw
