// The records in which a text block is stored, in the current and in the older versions.
#include "core/model/objects/text_block.h"

#include "core/model/records/memory_archive.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/images/dib.h"
#include "platform/graphics/symbols/symbol.h"

namespace ledgrove {
namespace {

// Stores a text block as numbered records and takes it back from them. The writers begin with the
// text frame, add what the archive's version can hold and end with the base class's records. In
// reading, each call handles the one record at hand: ReadOldRecord() treats the older pictures and
// units itself and passes the rest to ReadRecord(), which leaves unknown ids to the base class.
// The ids are part of the stored form, so a changed value would no longer match records already
// written.
enum class TextBlockRecord : std::uint32_t {
    Bounds = 0x1003,
    OldPicture = 0x5000,
    OldPictureSize = 0x5001,
    OldPictureEnd = 0x5FFF,
    TextFrame = 0x6011,
    RecordLabel = 0x6020,
    Position = 0x6021,
    Symbol = 0x6022,
    LeaderAttributes = 0x6023,
    Effects = 0x6024,
};

constexpr int kFirstTextFrameVersion = 7;

}  // namespace

void CTextBlock::WriteTextFrame(CMemoryArchive& ar) const {
    if (ar.GetVersion() >= kFirstTextFrameVersion)
        ar.WriteRecord(TextBlockRecord::TextFrame, [&] { m_textAreas.WriteTextFrame(ar, *this, ar.GetVersion()); });
}

void CTextBlock::Write(CMemoryArchive& ar) const {
    WriteTextFrame(ar);
    // The record has no contents: its presence means true, and without it the member keeps its
    // initial false.
    if (m_isRecordLabel && ar.GetVersion() >= kFirstTextFrameVersion)
        ar.WriteRecord(TextBlockRecord::RecordLabel);
    if (ar.GetVersion() >= CArchiveEx::kCurrentVersion) {
        CAttributeSet effects;
        // SetAttributes() keeps the effects out of the symbol, so the Symbol record alone would
        // lose them.
        m_effects.GetAttributes(effects);
        ar.WriteRecord(TextBlockRecord::Position, [&] { GetPosition().Write(ar); });
        ar.WriteRecord(TextBlockRecord::Symbol, [&] { m_symbol->Write(ar); });
        ar.WriteRecord(TextBlockRecord::LeaderAttributes, [&] { m_leaderAttributes.Write(ar); });
        ar.WriteRecord(TextBlockRecord::Effects, [&] { effects.Write(ar); });
    }
    CDiagramObject::Write(ar);
}

void CTextBlock::WriteOld(CMemoryArchive& ar) const {
    WriteTextFrame(ar);
    CDiagramObject::Write(ar);
}

bool CTextBlock::ReadRecord(CMemoryArchive& ar) {
    switch (ar.RecID<TextBlockRecord>()) {
    case TextBlockRecord::Bounds:
        SetPosition(CPosition2D{ReadRect(ar)}, PositionChange::Placement);
        return true;
    case TextBlockRecord::TextFrame:
        // Version 7 keeps the block's place nowhere else.
        m_position = m_textAreas.ReadTextFrame(ar).ownerPosition;
        // m_position was set directly and not through SetPosition(), so the least size for
        // Recalc() has to be set here. Where Write() also stores a Position record, that one comes
        // later and replaces this place.
        SetNominalSize({m_position.width, m_position.height});
        return true;
    case TextBlockRecord::RecordLabel:
        m_isRecordLabel = true;
        return true;
    case TextBlockRecord::Position:
        m_position = CPosition2D::Read(ar);
        SetNominalSize({m_position.width, m_position.height});
        return true;
    case TextBlockRecord::Symbol:
        // A null symbol is replaced by the invisible frame in SetSymbol().
        SetSymbol(CSymbol::Read(ar));
        return true;
    case TextBlockRecord::LeaderAttributes:
        m_leaderAttributes = CAttributeSet::Read(ar);
        return true;
    case TextBlockRecord::Effects:
        m_effects.SetFromAttributes(CAttributeSet::Read(ar));
        return true;
    default:
        return CDiagramObject::ReadRecord(ar);
    }
}

bool CTextBlock::ReadOldRecord(CMemoryArchive& ar) {
    switch (ar.RecID<TextBlockRecord>()) {
    case TextBlockRecord::Bounds:
        SetPosition(CPosition2D{CDrawInfo::OlderUnitstoLP(ReadRect(ar))}, PositionChange::Placement);
        return true;
    case TextBlockRecord::OldPicture:
        // A picture that cannot be decoded leaves the frame as it was, and the record still counts
        // as handled.
        if (const std::optional<Dib> picture = Dib::FromFile(ar.ReadRest()))
            SetSymbol(CreateBitmapSymbol(picture->GetPacked()));
        return true;
    case TextBlockRecord::OldPictureSize: {
        const Size size = CDrawInfo::OlderUnitstoLP(ReadSize(ar));
        m_position.width = size.cx;
        m_position.height = size.cy;
        return true;
    }
    case TextBlockRecord::OldPictureEnd:
        SetTextSizing(TextSizing::Fixed);
        return true;
    default:
        return ReadRecord(ar);
    }
}

}  // namespace ledgrove
