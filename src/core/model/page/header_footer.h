// The three header texts and the three footer texts of a page layout.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "core/model/page/page_bands.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

class CDrawInfo;
class CMemoryArchive;
class CPageLayout;
class CRichText;
class CTextField;
enum class TextFieldKind : std::int32_t;

enum class PageBand { Header, Footer };
enum class BandPart { Left, Center, Right };
inline constexpr std::array kBandParts{BandPart::Left, BandPart::Center, BandPart::Right};

/// A field of a header or footer, bound to the layout's owner: its chart, or else its component.
std::unique_ptr<CTextField> CreatePageField(const CPageLayout& layout, TextFieldKind kind, std::int32_t parameter);

/// The fields of the texts always refer to the layout's own owner. Rectangles are relative to the page body's
/// top-left corner, in paper lengths.
class CPageHeaderFooter final : public CPageBandSource {
public:
    /// All texts are empty but the centre header, which shows the file name.
    explicit CPageHeaderFooter(CPageLayout& layout);
    CPageHeaderFooter(const CPageHeaderFooter&) = delete;
    /// Copies the texts, and stays with its own layout.
    CPageHeaderFooter& operator=(const CPageHeaderFooter& other);
    ~CPageHeaderFooter();

    CPageLayout& GetLayout() const { return m_layout; }
    CRichText& GetText(PageBand band, BandPart part) const;
    /// Stores a copy.
    void SetText(PageBand band, BandPart part, const CRichText& text);
    /// With the fields as they show now.
    std::string GetPlainText(PageBand band, BandPart part) const;
    void SetPlainText(PageBand band, BandPart part, std::string_view text);

    /// That of the band's highest text that is not empty, with its fields up to date; 0 when all are empty.
    int GetHeight(PageBand band) const;
    int GetHeaderHeight() const { return GetHeight(PageBand::Header); }
    int GetFooterHeight() const { return GetHeight(PageBand::Footer); }
    Margins GetPageBands() const override;
    Rect GetBodyRect() const;
    Rect GetTextRect(PageBand band, BandPart part) const;

    /// Makes the page body the logical rectangle of `info`, and draws both bands around it.
    void Draw(CDrawInfo& info) const;
    void DrawPart(CDrawInfo& info, PageBand band) const;

    void Write(CMemoryArchive& ar) const;
    void Read(CMemoryArchive& ar);

private:
    void Install(PageBand band, BandPart part, std::unique_ptr<CRichText> text);
    void RebindFields(CRichText& text) const;

    CPageLayout& m_layout;
    /// The header's left, centre and right text, then the footer's.
    std::array<std::unique_ptr<CRichText>, 6> m_texts;
};

}  // namespace ledgrove
