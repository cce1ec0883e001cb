// The symbols that show something ready-made in their box: a bitmap, a metafile or a line of text.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "platform/graphics/images/dib.h"
#include "platform/graphics/symbols/box_symbols.h"

namespace ledgrove {

class Metafile;

/// Has no geometry, and takes neither a fill nor a line.
class CSymPicture : public CSymBox {
public:
    bool HasGeometry() const override { return false; }

protected:
    using CSymBox::CSymBox;

    std::optional<Rect> Measure(const SymbolMapping& mapping, const CAttributeSet* overrides) const override;
};

class CSymBitmap final : public CSymPicture {
public:
    /// The box is the image's size at its own resolution; an inch square without an image.
    explicit CSymBitmap(std::optional<Dib> image = std::nullopt);

    /// Takes a copy of a bitmap, and its size. Returns false when it cannot be read.
    bool Create(HBITMAP bitmap);
    /// Null while there is no image.
    const Dib* GetImage() const { return m_image.get(); }

    /// While the flag is set, pixels of that colour are not drawn.
    COLORREF GetTransparentColor() const { return m_transparentColor; }
    void SetTransparentColor(COLORREF color) { m_transparentColor = color; }
    bool IsTransparent() const { return m_transparent; }
    void SetTransparent(bool transparent) { m_transparent = transparent; }

    SymbolType GetType() const override { return SymbolType::Bitmap; }
    Ref<CSymbol> Duplicate() const override;

private:
    void SetImage(Dib image);
    void Paint(CDrawInfo& info, const SymbolMapping& mapping, const CAttributeSet* overrides) const override;
    bool HasEqualContent(const CSymbol& other) const override;
    void WriteContent(CArchive& ar, int depth) const override;
    void ReadContent(CArchive& ar, int depth) override;

    std::shared_ptr<const Dib> m_image;  // never changed, so copies share it
    COLORREF m_transparentColor = kWhite;
    bool m_transparent = false;
};

class CSymMetafile final : public CSymPicture {
public:
    explicit CSymMetafile(std::shared_ptr<const Metafile> metafile = nullptr, const Rect& box = {});

    /// Null for an empty symbol.
    const Metafile* GetMetafile() const { return m_metafile.get(); }

    SymbolType GetType() const override { return SymbolType::Metafile; }
    bool QuerySymbol(SymbolQuery query) const override { return query == SymbolQuery::CanUngroup; }
    Ref<CSymbol> Duplicate() const override;
    CSymbolArray Ungroup() override;
    /// Only the outlines at the places that `formatted` holds take a format; the other pieces keep their own.
    CSymbolArray Ungroup(const std::set<int>& formatted);

private:
    CSymbolArray TakeFigures(const std::set<int>* formatted);
    ByteSpan GetBytes() const;
    void Paint(CDrawInfo& info, const SymbolMapping& mapping, const CAttributeSet* overrides) const override;
    bool HasEqualContent(const CSymbol& other) const override;
    void WriteContent(CArchive& ar, int depth) const override;
    void ReadContent(CArchive& ar, int depth) override;

    std::shared_ptr<const Metafile> m_metafile;
};

/// One line of text that fills the height of its box and is spaced out to its width.
class CTextSymbol final : public CSymPicture {
public:
    CTextSymbol() : CSymPicture{Rect{}} {}
    /// Of the font, the size and the direction are not used: the box and the transform give them.
    CTextSymbol(std::string text, const LOGFONTA& font, COLORREF color, const Rect& box);

    const std::string& GetText() const { return m_text; }
    COLORREF GetColor() const { return m_color; }
    /// With the height and the direction that the text has in native coordinates.
    LOGFONTA GetFont() const;
    Rect GetBounds() const { return GetNativeGeometricBounds(); }

    SymbolType GetType() const override { return SymbolType::Text; }
    Ref<CSymbol> Duplicate() const override;

private:
    /// What the text keeps of a font.
    struct Face {
        std::string name;
        std::int32_t weight = FW_NORMAL;
        std::uint8_t charSet = DEFAULT_CHARSET;
        bool italic = false;
        bool underline = false;
        bool strikeOut = false;
        friend bool operator==(const Face&, const Face&) = default;
    };

    LOGFONTA MakeFont(const CXForm2D& boxMapping) const;
    void Paint(CDrawInfo& info, const SymbolMapping& mapping, const CAttributeSet* overrides) const override;
    bool HasEqualContent(const CSymbol& other) const override;
    void WriteContent(CArchive& ar, int depth) const override;
    void ReadContent(CArchive& ar, int depth) override;

    std::string m_text;
    Face m_face;
    COLORREF m_color = kBlack;
};

}  // namespace ledgrove
