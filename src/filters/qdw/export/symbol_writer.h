// Writes a symbol, as a frame shows it, as the object records of its kind.
#pragma once

#include "filters/qdw/export/format_writer.h"
#include "filters/qdw/export/text_writer.h"
#include "platform/graphics/symbols/symbol.h"

namespace ledgrove {
class CSymArc;
class CSymBox;
class CSymGroup;
}  // namespace ledgrove

namespace ledgrove::qdw {

class SymbolWriter {
public:
    SymbolWriter(PageStream& stream, FormatWriter& formats, TextWriter& texts, FileUnits units)
        : m_stream{stream}, m_formats{formats}, m_texts{texts}, m_units{units} {}

    /// With its effects, and the references to what is attached to it. `how` must have attributes. A symbol that the
    /// format cannot hold is left out; the answer is then false.
    bool Write(const CSymbol& symbol, const CSymbolDrawInfo& how, std::span<const PageStream::Reference> attached = {});

    /// A rectangle with a fill and the default pen; without a fill it is invisible.
    void WriteBoxRecord(const CPosition2D& frame, const std::optional<CFillBundle>& fill);

private:
    /// The symbols below have their final size, and lie in a plane that this turn takes to the page.
    struct Placement {
        Point origin;
        int angle = 0;
        const CAttributeSet& attributes;

        CPosition2D ToPage(const Rect& box) const;
    };

    bool WritePlaced(const CSymbol& symbol, const Placement& placement,
                     std::span<const PageStream::Reference> attached);
    bool WriteFigure(const CSymbol& symbol, const Placement& placement);
    void WriteSymbolGroup(const CSymGroup& group, const Placement& placement,
                          std::span<const PageStream::Reference> attached);
    void WriteBox(const CSymBox& symbol, const Placement& placement);
    void WriteArc(const CSymArc& symbol, const Placement& placement);
    bool WritePaths(const CSymbol& symbol, const Placement& placement);

    ObjectRecord MakeRecord(ObjectKind kind, const CPosition2D& frame) const;
    void SetFormat(ObjectRecord& record, const CSymbol& symbol, const Placement& placement);

    PageStream& m_stream;
    FormatWriter& m_formats;
    TextWriter& m_texts;
    FileUnits m_units;
};

}  // namespace ledgrove::qdw
