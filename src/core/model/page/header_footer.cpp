// The three header texts and the three footer texts of a page layout.
#include "core/model/page/header_footer.h"

#include "core/data/textfields/page_fields.h"
#include "core/document/grov_doc.h"
#include "core/model/page/page_layout.h"
#include "core/model/records/memory_archive.h"
#include "core/model/records/stored_text.h"
#include "core/text/fonts/font_table.h"
#include "core/text/model/rich_text.h"
#include "platform/graphics/attributes/color.h"
#include "platform/graphics/drawing/draw_info.h"

#include <algorithm>

namespace ledgrove {

namespace {

// Holds the six texts around a page's body, measures them and draws them. They lie in one array,
// which IndexOf() addresses by band and part. A text that comes from outside or from an archive
// goes through Install(), which ties its fields to this layout before it takes its slot. The
// heights of the texts decide how much of the printable area is left for the body, and the texts
// are then placed relative to that body.
constexpr std::array kBands{PageBand::Header, PageBand::Footer};

/// What the centre header holds until its field is first brought up to date.
constexpr std::string_view kFileNamePlaceholder = "$4+0";

// With Header as 0 and Footer as 1, the footer's centre part is at 1 * 3 + 1 = 4. Write() goes
// through the array by index and Read() band by band and part by part, so the two agree only as
// long as this formula keeps that order.
std::size_t IndexOf(PageBand band, BandPart part) {
    return static_cast<std::size_t>(band) * kBandParts.size() + static_cast<std::size_t>(part);
}

std::unique_ptr<CRichText> CreateHeaderFooterText(CFontTable& fonts, BandPart part) {
    // Indexed by the part, so the order must be that of BandPart, as it must for the left edges in
    // GetTextRect().
    constexpr std::array kAlignments{TextFlag::Left, TextFlag::Center, TextFlag::Right};
    const TextFlags flags = kGrowingTextFlags | TextFlag::Top | kAlignments[static_cast<std::size_t>(part)];
    return CRichText::Create(flags, fonts, {}, fonts.GetEntry(kDefaultFontNumber).GetDesc(), kWindowTextColor);
}

}  // namespace

std::unique_ptr<CTextField> CreatePageField(const CPageLayout& layout, TextFieldKind kind, std::int32_t parameter) {
    // A layout without a chart must have a component, which is used here without a test.
    return layout.GetChart() ? CreateDateTextFieldOfChart(*layout.GetChart(), kind, parameter)
                             : CreateDateTextFieldOfOwner(*layout.GetComponent(), kind, parameter);
}

CPageHeaderFooter::CPageHeaderFooter(CPageLayout& layout) : m_layout{layout} {
    for (const PageBand band : kBands) {
        for (const BandPart part : kBandParts) {
            m_texts[IndexOf(band, part)] = CreateHeaderFooterText(layout.GetDocument().GetFontTable(), part);
        }
    }
    CRichText& centre = GetText(PageBand::Header, BandPart::Center);
    centre.InsertChars(0, kFileNamePlaceholder);
    // The count is taken after the insertion, so the field covers the whole placeholder.
    centre.GetFields().Add({{0, centre.GetCharCount()}, CreatePageField(layout, TextFieldKind::FileName, 0)});
}

CPageHeaderFooter& CPageHeaderFooter::operator=(const CPageHeaderFooter& other) {
    for (const PageBand band : kBands) {
        for (const BandPart part : kBandParts) {
            // Each text is cloned before the old one is replaced, so assigning an object to itself
            // does no harm. The layout is not assigned: the copies are fitted to the one that this
            // object already has.
            SetText(band, part, other.GetText(band, part));
        }
    }
    return *this;
}

CPageHeaderFooter::~CPageHeaderFooter() = default;

CRichText& CPageHeaderFooter::GetText(PageBand band, BandPart part) const {
    return *m_texts[IndexOf(band, part)];
}

void CPageHeaderFooter::SetText(PageBand band, BandPart part, const CRichText& text) {
    std::unique_ptr<CRichText> copy = text.Clone();
    // The source may belong to another document, so the copy has to take its fonts from this one's
    // table.
    copy->MoveToFontTable(m_layout.GetDocument().GetFontTable());
    Install(band, part, std::move(copy));
}

void CPageHeaderFooter::Install(PageBand band, BandPart part, std::unique_ptr<CRichText> text) {
    RebindFields(*text);
    // Destroys the text that was in the slot, so a reference obtained earlier from GetText() must
    // not be used after this.
    m_texts[IndexOf(band, part)] = std::move(text);
}

void CPageHeaderFooter::RebindFields(CRichText& text) const {
    for (CTextFieldRef& reference : text.GetFields()) {
        const CTextField& field = AsTextField(*reference.field);
        // Only the kind and the parameter are carried over; the new field gets its chart or
        // component from this layout.
        reference.field = CreatePageField(m_layout, field.GetKind(), field.GetParameter());
    }
}

std::string CPageHeaderFooter::GetPlainText(PageBand band, BandPart part) const {
    CRichText& text = GetText(band, part);
    text.UpdateFields();
    return text.GetText();
}

void CPageHeaderFooter::SetPlainText(PageBand band, BandPart part, std::string_view text) {
    CRichText& target = GetText(band, part);
    target.SetText(text);
    target.ClearSelection();
}

int CPageHeaderFooter::GetHeight(PageBand band) const {
    int height = 0;
    for (const BandPart part : kBandParts) {
        CRichText& text = GetText(band, part);
        text.UpdateFields();
        // The tallest text decides. Heights of 300 and 500 beside an empty text give 500, and a
        // band of empty texts takes no room at all.
        height = std::max(height, text.IsEmpty() ? 0 : text.GetTextHeight());
    }
    return height;
}

Margins CPageHeaderFooter::GetPageBands() const {
    return {.top = GetHeaderHeight(), .bottom = GetFooterHeight()};
}

Rect CPageHeaderFooter::GetBodyRect() const {
    const Size printable = m_layout.GetPrintableSize();
    // The origin is the body's own corner, below the header. A printable area of 8000 by 11000
    // with a header of 500 and a footer of 300 leaves a body of 8000 by 10200.
    return {0, 0, printable.cx, printable.cy - GetHeaderHeight() - GetFooterHeight()};
}

Rect CPageHeaderFooter::GetTextRect(PageBand band, BandPart part) const {
    const Rect body = GetBodyRect();
    const CRichText& text = GetText(band, part);
    const int width = text.GetWidth();
    const int height = text.GetTextHeight();
    // In a body 8000 wide, a text 1000 wide begins at 0, 3500 or 7000.
    const std::array lefts{0, body.right / 2 - width / 2, body.right - width};
    const int left = lefts[static_cast<std::size_t>(part)];
    if (band == PageBand::Header) {
        // Header texts lie above the body's origin, hence the negative top. They all end at 0, so
        // a shorter one stands directly on the body.
        return {left, -height, left + width, 0};
    }
    return {left, body.bottom, left + width, m_layout.GetPrintableSize().cy + height};
}

void CPageHeaderFooter::Draw(CDrawInfo& info) const {
    // The rectangles from GetTextRect() count from the body's corner, so this has to be set before
    // the texts are drawn.
    info.SetLogicalRect(GetBodyRect());
    for (const PageBand band : kBands) {
        DrawPart(info, band);
    }
}

void CPageHeaderFooter::DrawPart(CDrawInfo& info, PageBand band) const {
    for (const BandPart part : kBandParts) {
        GetText(band, part).DrawUnrotated(info, GetTextRect(band, part), kWindowColor, TextDrawFlag::Screen);
    }
}

void CPageHeaderFooter::Write(CMemoryArchive& ar) const {
    // A field shows what it stands for once its text is asked for; what is stored may not depend on when that was.
    for (const auto& text : m_texts) {
        text->UpdateFields();
        text->Write(ar);
    }
}

void CPageHeaderFooter::Read(CMemoryArchive& ar) {
    CFontTable& fonts = m_layout.GetDocument().GetFontTable();
    for (const PageBand band : kBands) {
        for (const BandPart part : kBandParts) {
            std::unique_ptr<CRichText> text = ReadStoredText(ar, fonts);
            // A slot may not stay null, since GetText() dereferences it. Where no text was read,
            // an empty one takes the place, also for the centre header, which then lacks the file
            // name field that the constructor gave it.
            Install(band, part, text ? std::move(text) : CreateHeaderFooterText(fonts, part));
        }
    }
}

}  // namespace ledgrove
