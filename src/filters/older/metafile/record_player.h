// Plays the single records of a 16-bit metafile.
#pragma once

#include "filters/older/metafile/meta_objects.h"
#include "filters/older/metafile/metafile_player.h"

namespace ledgrove {

/// A record whose contents do not fit its size throws the archive exception.
class RecordPlayer {
public:
    RecordPlayer(HDC dc, Flags<PlayOption> options, const MetaPlacement& placement, std::size_t objectCount);

    /// `function` is one of GDI's META_ numbers. False for one that the player does not know.
    bool Play(WORD function, ByteSpan parameters);
    /// The comment that ends the picture has been played.
    bool HasEnded() const { return m_ended; }

private:
    /// What the save and restore records keep, one level deep.
    struct DcState {
        COLORREF backgroundColor;
        COLORREF textColor;
        int backgroundMode;
        int fillMode;
        int rasterOperation;
        int stretchMode;
        int characterSpacing;
        UINT textAlignment;
        POINT position;
    };

    bool Has(PlayOption option) const { return m_options.Has(option); }
    int ReadShort() { return m_in.Read<std::int16_t>(); }
    std::size_t ReadIndex() { return m_in.Read<std::uint16_t>(); }
    /// Most records have their parameters last to first, so y before x.
    Point ReadYX();
    Point ReadMappedYX() { return m_placement.TransformPoint(ReadYX()); }
    Point ReadMappedXY();

    // State and objects (record_player.cpp)
    bool PlayAttribute(WORD function);
    bool PlayMapping(WORD function);
    bool PlayObject(WORD function);
    bool PlayPalette(WORD function);
    void PlayEscape();
    void SaveDcState();
    void RestoreDcState() const;
    HPEN CreateScaledPen();
    HFONT CreateScaledFont();
    std::vector<PALETTEENTRY> ReadPaletteEntries();

    // Figures and texts (figure_records.cpp)
    bool PlayFigure(WORD function);
    bool PlayText(WORD function);
    std::vector<POINT> ReadMappedPoints(std::size_t count);
    Rect ReadMappedBox();
    std::string ReadPaddedText(std::size_t length);
    void PlayPolygon();
    void PlayPolyPolygon();
    void PlayExtendedText();

    // Bitmaps (bitmap_records.cpp)
    bool PlayBitmap(WORD function);
    HBRUSH CreatePatternedBrush(WORD function);
    Rect ReadBand();
    void PlayTransfer(WORD function);
    void PlayDibToDevice();

    HDC m_dc;
    Flags<PlayOption> m_options;
    bool m_isMetafileTarget;
    MetaPlacement m_placement;
    MetaObjects m_objects;
    /// After the objects, so that it takes them out of the context before they are deleted.
    std::optional<ScopedSaveDC> m_callersState;
    std::optional<DcState> m_savedState;

    ByteReader m_in{{}};
    WORD m_previousFunction = 0;
    BitmapSeams m_seams;
    Point m_position;
    bool m_ended = false;
};

}  // namespace ledgrove
