// Writes texts as text frames with their paragraphs, and collects their fonts.
#pragma once

#include <string>
#include <vector>

#include "filters/qdw/export/page_stream.h"
#include "platform/graphics/geometry/position.h"

namespace ledgrove {
class CLine;
class CRichText;
class CTextSymbol;
}  // namespace ledgrove

namespace ledgrove::qdw {

class TextWriter {
public:
    /// Each font's record goes to `file` when the font is first met, and so stands before all pages.
    TextWriter(ByteSink& file, PageStream& stream, FileUnits units) : m_file{file}, m_stream{stream}, m_units{units} {}

    /// The texts of all areas of the object.
    void WriteTextsOf(CDiagramObject& object, const CLine* ownerLine = nullptr);
    void WriteTextSymbol(const CTextSymbol& symbol, const CPosition2D& frame);

private:
    struct Paragraph {
        ByteWriter items;
        Size extent;  ///< Of its first line, in the file's units.
    };

    std::uint8_t AddFont(const LOGFONTA& font);
    FontChangeItem DescribeFont(const LOGFONTA& font);
    std::vector<Paragraph> EncodeParagraphs(const CRichText& text);

    void WriteText(const CRichText& text, const CPosition2D& frame, const CLine* ownerLine);
    void WriteFrameFlags(std::uint8_t alignment);
    void WriteFrame(const CPosition2D& frame, std::uint8_t alignment, COLORREF color, const CLine* ownerLine);
    void WriteParagraphs(std::span<const Paragraph> paragraphs, const FontChangeItem& font, std::uint8_t alignment,
                         Size frame);

    ByteSink& m_file;
    PageStream& m_stream;
    FileUnits m_units;
    std::vector<std::string> m_faces;  ///< Font n has the face n - 1.
};

}  // namespace ledgrove::qdw
