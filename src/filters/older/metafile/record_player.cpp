// The records of a metafile that set state, and those that make, select and delete objects.
#include "filters/older/metafile/record_player.h"

#include "platform/base/io/font_records.h"
#include "platform/graphics/drawing/gdi_helpers.h"

namespace ledgrove {
namespace {

// Turns the state and object records into GDI calls and spreads the records over their groups.
// Play gives m_in the parameters of one record and asks the groups in turn until one answers true.
// The window is kept in m_placement and not in the context, so a change to it affects only what is
// mapped afterwards. Objects go into m_objects, where the file's indices find them again. Records
// that the options leave out are still answered with true, because false stops the picture.
constexpr std::string_view kEndOfPictureComment = "Legend:: Meta comment";
constexpr std::size_t kStoredLogFontSize = 50;

int ScaleExtent(int extent, int numerator, int denominator) {
    // The product is formed in 64 bits: 1000 scaled by 3 / 2 gives 1500. A zero denominator leaves
    // the extent alone.
    return denominator == 0 ? extent : Saturate(std::int64_t{extent} * numerator / denominator);
}

HPALETTE CreatePaletteOf(std::span<const PALETTEENTRY> entries, WORD version) {
    // LOGPALETTE has a variable length, so it is built as bytes: version, count, then four bytes
    // for each entry.
    ByteWriter logical;
    logical.Write<WORD>(version);
    logical.Write<WORD>(static_cast<WORD>(entries.size()));
    for (const PALETTEENTRY& entry : entries)
        logical.Write<std::uint32_t>(std::bit_cast<std::uint32_t>(entry));
    return CreatePalette(reinterpret_cast<const LOGPALETTE*>(logical.GetBytes().data()));
}

/// The other styles would make GDI take the hatch for a handle.
HBRUSH CreatePlainBrush(ByteReader& in) {
    // The braces read style, colour and hatch in their stored order. The two 16-bit fields are
    // widened to those of LOGBRUSH.
    const LOGBRUSH brush{in.Read<std::uint16_t>(), in.Read<COLORREF>(), in.Read<std::uint16_t>()};
    return brush.lbStyle <= BS_HATCHED ? CreateBrushIndirect(&brush) : nullptr;
}

}  // namespace

RecordPlayer::RecordPlayer(HDC dc, Flags<PlayOption> options, const MetaPlacement& placement, std::size_t objectCount)
    : m_dc{dc},
      m_options{options},
      m_isMetafileTarget{GetDeviceCaps(dc, TECHNOLOGY) == DT_METAFILE},
      m_placement{placement},
      m_objects{dc, objectCount} {
    // A metafile target gets no saved state, so what the records set there stays set.
    if (!m_isMetafileTarget)
        m_callersState.emplace(dc);
}

bool RecordPlayer::Play(WORD function, ByteSpan parameters) {
    m_in = ByteReader{parameters};
    // Seams are closed only within a run of records with the same function; any other function
    // starts afresh.
    if (std::exchange(m_previousFunction, function) != function)
        m_seams = {};
    // The first group that answers true ends the search. A group that answers false must not have
    // read from m_in, since the next one goes on with the same reader.
    return PlayAttribute(function) || PlayMapping(function) || PlayObject(function) || PlayPalette(function) ||
           PlayFigure(function) || PlayText(function) || PlayBitmap(function);
}

Point RecordPlayer::ReadYX() {
    const int y = ReadShort();
    return {ReadShort(), y};
}

Point RecordPlayer::ReadMappedXY() {
    // Braces evaluate from left to right, so x is read before y.
    return m_placement.TransformPoint({ReadShort(), ReadShort()});
}

bool RecordPlayer::PlayAttribute(WORD function) {
    using enum PlayOption;
    // The value is an argument and so is read even when the setting is skipped. The result is true
    // either way, as the record is known.
    const auto setUnless = [this](bool skipped, auto set, auto value) {
        if (!skipped)
            set(m_dc, value);
        return true;
    };
    switch (function) {
    case META_SETBKCOLOR:
        return setUnless(Has(NoColors), SetBkColor, m_in.Read<COLORREF>());
    case META_SETTEXTCOLOR:
        return setUnless(Has(NoColors), SetTextColor, m_in.Read<COLORREF>());
    case META_SETBKMODE:
        // The background mode affects broken lines and hatches as well as text, so it is skipped
        // only when both colours and texts are left out.
        return setUnless(Has(NoColors) && Has(NoText), SetBkMode, ReadShort());
    case META_SETROP2:
        return setUnless(Has(NoColors), SetROP2, ReadShort());
    case META_SETPOLYFILLMODE:
        return setUnless(false, SetPolyFillMode, ReadShort());
    case META_SETSTRETCHBLTMODE:
        // The stored mode is not used: bitmaps are shrunk by dropping lines, whatever the file
        // asks for.
        return setUnless(Has(NoBitmaps), SetStretchBltMode, COLORONCOLOR);
    case META_SETTEXTCHAREXTRA:
        return setUnless(Has(NoText), SetTextCharacterExtra, ReadShort());
    case META_SETTEXTALIGN:
        return setUnless(Has(NoText), SetTextAlign, m_in.Read<std::uint16_t>());
    case META_SETMAPPERFLAGS:
        return setUnless(false, SetMapperFlags, m_in.Read<std::uint32_t>());
    case META_SETTEXTJUSTIFICATION:
        // The break count is stored first, while GDI takes the extra space first.
        if (const int breakCount = ReadShort(); !Has(NoText))
            SetTextJustification(m_dc, ReadShort(), breakCount);
        return true;
    case META_SAVEDC:
        SaveDcState();
        return true;
    case META_RESTOREDC:
        RestoreDcState();
        return true;
    case META_ESCAPE:
        PlayEscape();
        return true;
    default:
        return false;
    }
}

bool RecordPlayer::PlayMapping(WORD function) {
    switch (function) {
    case META_SETWINDOWORG:
        m_placement.windowOrigin = ReadYX();
        return true;
    case META_OFFSETWINDOWORG:
        m_placement.windowOrigin += ReadYX();
        return true;
    case META_SETWINDOWEXT: {
        const Point extent = ReadYX();
        m_placement.windowExtent = {extent.x, extent.y};
        return true;
    }
    case META_SCALEWINDOWEXT:
        // The record gives y before x, and for each axis the denominator before the numerator.
        for (int* const extent : {&m_placement.windowExtent.cy, &m_placement.windowExtent.cx}) {
            const int denominator = ReadShort();
            *extent = ScaleExtent(*extent, ReadShort(), denominator);
        }
        return true;
    // The destination stands in for the viewport, and neither clipping nor regions are played.
    case META_SETMAPMODE:
    case META_SETRELABS:
    case META_SETVIEWPORTORG:
    case META_SETVIEWPORTEXT:
    case META_OFFSETVIEWPORTORG:
    case META_SCALEVIEWPORTEXT:
    case META_OFFSETCLIPRGN:
    case META_EXCLUDECLIPRECT:
    case META_INTERSECTCLIPRECT:
    case META_SELECTCLIPREGION:
    case META_FILLREGION:
    case META_FRAMEREGION:
    case META_INVERTREGION:
    case META_PAINTREGION:
        return true;
    default:
        return false;
    }
}

// Without colours no pen or brush is created, so that the caller's stay selected.
bool RecordPlayer::PlayObject(WORD function) {
    const bool withColors = !Has(PlayOption::NoColors);
    switch (function) {
    case META_CREATEBRUSHINDIRECT:
        // Null is added too, because the file counts this object and its later indices rely on the
        // slot.
        m_objects.Add(withColors ? CreatePlainBrush(m_in) : nullptr);
        return true;
    case META_CREATEPATTERNBRUSH:
    case META_DIBCREATEPATTERNBRUSH:
        m_objects.Add(withColors ? CreatePatternedBrush(function) : nullptr);
        return true;
    case META_CREATEPENINDIRECT:
        m_objects.Add(withColors ? CreateScaledPen() : nullptr);
        return true;
    case META_CREATEFONTINDIRECT:
        m_objects.Add(Has(PlayOption::NoText) ? nullptr : CreateScaledFont());
        return true;
    case META_CREATEPALETTE: {
        // The version is stored before the entries. It is read in a statement of its own, because
        // the order in which call arguments are evaluated is not fixed.
        const auto version = m_in.Read<WORD>();
        m_objects.Add(withColors ? CreatePaletteOf(ReadPaletteEntries(), version) : nullptr);
        return true;
    }
    case META_CREATEREGION:
        // A region is never created, but it takes up a slot like any other object.
        m_objects.Add(nullptr);
        return true;
    case META_SELECTOBJECT:
        m_objects.Select(ReadIndex());
        return true;
    case META_DELETEOBJECT:
        m_objects.Delete(ReadIndex());
        return true;
    default:
        return false;
    }
}

bool RecordPlayer::PlayPalette(WORD function) {
    // Null unless a palette of the table is selected; the records that change or realize one then
    // do nothing, so the caller's palette is not touched.
    const HPALETTE palette = m_objects.GetPalette();
    switch (function) {
    case META_SELECTPALETTE: {
        static bool metafileHasPalette = false;
        if (!Has(PlayOption::NoColors) && !(m_isMetafileTarget && std::exchange(metafileHasPalette, true)))
            m_objects.SelectAsPalette(ReadIndex(), m_isMetafileTarget);
        return true;
    }
    case META_REALIZEPALETTE:
        if (palette)
            RealizePalette(m_dc);
        return true;
    case META_RESIZEPALETTE:
        if (palette)
            ResizePalette(palette, m_in.Read<WORD>());
        return true;
    case META_SETPALENTRIES:
    case META_ANIMATEPALETTE: {
        const auto first = m_in.Read<WORD>();
        const std::vector<PALETTEENTRY> entries = ReadPaletteEntries();
        if (palette && function == META_SETPALENTRIES)
            SetPaletteEntries(palette, first, static_cast<UINT>(entries.size()), entries.data());
        else if (palette)
            AnimatePalette(palette, first, static_cast<UINT>(entries.size()), entries.data());
        return true;
    }
    default:
        return false;
    }
}

std::vector<PALETTEENTRY> RecordPlayer::ReadPaletteEntries() {
    // The count is checked against the size of an entry before the vector is made. It comes from a
    // WORD, so it fits the count field that CreatePaletteOf writes.
    std::vector<PALETTEENTRY> entries(m_in.ReadCheckedCount<WORD>(sizeof(PALETTEENTRY)));
    for (PALETTEENTRY& entry : entries)
        entry = std::bit_cast<PALETTEENTRY>(m_in.Read<std::uint32_t>());
    return entries;
}

// Any escape but a comment would let a file talk to the device's driver.
void RecordPlayer::PlayEscape() {
    if (m_in.Read<WORD>() != MFCOMMENT)
        return;
    const std::string comment = m_in.ReadChars(m_in.Read<WORD>());
    // The comparison stops at the first null character, so a terminator stored with the comment
    // does no harm. The closing comment is not passed on, and PlayRecords stops before the next
    // record.
    m_ended = comment.c_str() == kEndOfPictureComment;
    if (!m_ended)
        Escape(m_dc, MFCOMMENT, static_cast<int>(comment.size()), comment.data(), nullptr);
}

void RecordPlayer::SaveDcState() {
    // With nothing saved for a metafile target, RestoreDcState does nothing there either.
    if (m_isMetafileTarget)
        return;
    // A second save replaces the first. Selected objects are not part of this state.
    m_savedState = {.backgroundColor = GetBkColor(m_dc),
                    .textColor = GetTextColor(m_dc),
                    .backgroundMode = GetBkMode(m_dc),
                    .fillMode = GetPolyFillMode(m_dc),
                    .rasterOperation = GetROP2(m_dc),
                    .stretchMode = GetStretchBltMode(m_dc),
                    .characterSpacing = GetTextCharacterExtra(m_dc),
                    .textAlignment = GetTextAlign(m_dc),
                    .position = {}};
    GetCurrentPositionEx(m_dc, &m_savedState->position);
}

void RecordPlayer::RestoreDcState() const {
    // A restore without a save is ignored. The state is kept after use, so a second restore goes
    // back to the same values.
    if (!m_savedState)
        return;
    SetBkColor(m_dc, m_savedState->backgroundColor);
    SetTextColor(m_dc, m_savedState->textColor);
    SetBkMode(m_dc, m_savedState->backgroundMode);
    SetPolyFillMode(m_dc, m_savedState->fillMode);
    SetROP2(m_dc, m_savedState->rasterOperation);
    SetStretchBltMode(m_dc, m_savedState->stretchMode);
    SetTextCharacterExtra(m_dc, m_savedState->characterSpacing);
    SetTextAlign(m_dc, m_savedState->textAlignment);
    MoveToEx(m_dc, m_savedState->position.x, m_savedState->position.y, nullptr);
}

HPEN RecordPlayer::CreateScaledPen() {
    // Style, width and colour are read one after another; only the last read may stand inside the
    // call, where the order of arguments is open.
    const int style = ReadShort();
    const Size width = m_placement.ScaleSize({ReadShort(), ReadShort()});
    // GDI draws a pen of width 0 one pixel wide, which is also what a width that scales down to 0
    // gets.
    return CreatePen(style, Has(PlayOption::ThinPens) ? 0 : width.cx, m_in.Read<COLORREF>());
}

HFONT RecordPlayer::CreateScaledFont() {
    // A record may end with the face name's terminator.
    Bytes stored = m_in.ReadRest();
    // A short record is filled up with zeros and a long one is cut, so ReadLogFont has its full 50
    // bytes.
    stored.resize(kStoredLogFontSize);
    ByteReader in{stored};
    LOGFONTA font = ReadLogFont(in, FontRecordForm::Bits16);
    // No font is made for a height of zero; the null still holds the slot, and selecting it later
    // changes nothing.
    if (font.lfHeight == 0)
        return nullptr;
    const Size size = m_placement.ScaleSize({font.lfWidth, font.lfHeight});
    font.lfWidth = size.cx;
    font.lfHeight = size.cy;
    // This has to follow the scaling, because the limit concerns the size on the device and not
    // the one in the file.
    ShrinkToTallestFont(m_dc, font.lfHeight, font.lfWidth);
    // A name that fills the whole field would otherwise have no end.
    font.lfFaceName[LF_FACESIZE - 1] = '\0';
    return CreateFontIndirectA(&font);
}

}  // namespace ledgrove
