// Bitmap, metafile and text symbols, and the functions that make them.
#include "platform/graphics/symbols/picture_symbols.h"

#include <algorithm>
#include <cstring>

#include "platform/base/io/archive.h"
#include "platform/graphics/drawing/picture_painter.h"
#include "platform/graphics/images/metafile.h"
#include "platform/graphics/symbols/metafile_figures.h"
#include "platform/graphics/symbols/symbol_mapping.h"

namespace ledgrove {
namespace {

/// The device rectangle of a frame that is neither turned nor mirrored.
std::optional<Rect> GetUprightTarget(const CDrawInfo& info, const CXForm2D& frame) {
    const CXForm2D onDevice = frame.Then(info.GetMapping());
    if (!frame.IsAxisAligned() || frame.XAxis().x < 0 || frame.YAxis().y < 0)
        return std::nullopt;
    // The frame maps the unit square onto the page, so (0, 0) and (1, 1) become the two corners of
    // the target.
    const Point start = onDevice.Transform(Point{0, 0});
    const Point end = onDevice.Transform(Point{1, 1});
    return Rect{start.x, start.y, end.x, end.y};
}

/// A resolution that is missing or absurd is taken for a screen's.
std::int32_t PixelsToLength(std::int32_t pixels, std::int32_t pixelsPerMeter) {
    constexpr double kInchesPerMeter = 100 / CDrawInfo::kCentimetersPerInch;
    constexpr std::int32_t kUsual = 96;
    constexpr std::int32_t kCoarsest = 24;
    constexpr std::int32_t kFinest = 9600;
    const std::int32_t perInch = RoundToCoordinate(pixelsPerMeter / kInchesPerMeter);
    // 3779 pixels per metre give 96 per inch, which is in range and used. A header with 0 gives 0,
    // below the coarsest, so 96 is used there too. The result is at least 1, so a tiny image at a
    // fine resolution still gets a box with some extent.
    return std::max(1,
                    CDrawInfo::OtherUnitstoLP(perInch >= kCoarsest && perInch <= kFinest ? perInch : kUsual, pixels));
}

}  // namespace

std::optional<Rect> CSymPicture::Measure(const SymbolMapping& mapping, const CAttributeSet*) const {
    // These are the bounds of the whole box after the mapping, so a turned picture gets the
    // upright rectangle around it.
    return GetBoxMapping(mapping).TransformBounds({0, 0, 1, 1});
}

CSymBitmap::CSymBitmap(std::optional<Dib> image) : CSymPicture{Rect{0, 0, kUnitsPerInch, kUnitsPerInch}} {
    if (image)
        SetImage(std::move(*image));
}

void CSymBitmap::SetImage(Dib image) {
    const BITMAPINFOHEADER& header = image.GetHeader();
    SetBox({0, 0, PixelsToLength(image.GetSize().cx, header.biXPelsPerMeter),
            PixelsToLength(image.GetSize().cy, header.biYPelsPerMeter)});
    // The new box is in native coordinates, so a transform made for the old image must not move
    // it. The coordinate space has to match the box, or later positions would scale from the wrong
    // size.
    ResetTransform();
    SetCoordinateSpace(GetBox());
    // The move comes last, since the lines above still read the size and the header from `image`.
    // A new object replaces the old one instead of changing it, because duplicates may share the
    // old one.
    m_image = std::make_shared<Dib>(std::move(image));
}

bool CSymBitmap::Create(HBITMAP bitmap) {
    std::optional<Dib> image = Dib::FromBitmap(bitmap);
    // On failure the old image, its box and its transform stay as they were.
    if (!image)
        return false;
    SetImage(std::move(*image));
    return true;
}

Ref<CSymbol> CSymBitmap::Duplicate() const {
    return MakeRef<CSymBitmap>(*this);
}

void CSymBitmap::Paint(CDrawInfo& info, const SymbolMapping& mapping, const CAttributeSet*) const {
    if (!m_image)
        return;
    const CXForm2D frame = GetBoxMapping(mapping);
    // An upright bitmap without a transparent colour can be drawn straight to the device. A turned
    // or mirrored one, or one with a colour to leave out, takes the longer way through
    // PaintResampled.
    if (const std::optional<Rect> target = GetUprightTarget(info, frame); target && !m_transparent)
        return m_image->Draw(info.GetDC(), *target);
    PaintResampled(info, frame, m_transparent ? std::optional{m_transparentColor} : std::nullopt,
                   [&](HDC dc, const Rect& target) { m_image->Draw(dc, target); });
}

bool CSymBitmap::HasEqualContent(const CSymbol& other) const {
    const auto& bitmap = static_cast<const CSymBitmap&>(other);
    // The pointers are compared first, because duplicates share one image and then need no look at
    // the pixels. Two symbols without an image are equal as well. The transparent colour counts
    // even while its flag is off.
    return CSymBox::HasEqualContent(other) && m_transparent == bitmap.m_transparent &&
           m_transparentColor == bitmap.m_transparentColor &&
           (m_image == bitmap.m_image || (m_image && bitmap.m_image && *m_image == *bitmap.m_image));
}

// ReadContent takes the fields in this same order, so a change here needs the same change there. A
// missing image is written as an empty array.
void CSymBitmap::WriteContent(CArchive& ar, int depth) const {
    CSymBox::WriteContent(ar, depth);
    ar.Write<std::uint32_t>(m_transparentColor);
    ar.WriteBool<std::uint8_t>(m_transparent);
    ar.WriteArray<std::uint8_t>(m_image ? m_image->GetPacked() : ByteSpan{});
}

void CSymBitmap::ReadContent(CArchive& ar, int depth) {
    CSymBox::ReadContent(ar, depth);
    m_transparentColor = ar.Read<std::uint32_t>();
    m_transparent = ar.ReadBool<std::uint8_t>();
    const Bytes packed = ar.ReadArray<std::uint8_t>();
    // Bytes that cannot be parsed are an error, but an empty array is not: it stands for a bitmap
    // symbol without an image.
    if (std::optional<Dib> image = Dib::FromPacked(packed))
        m_image = std::make_shared<Dib>(std::move(*image));
    else if (!packed.empty())
        ThrowArchiveException();
}

CSymMetafile::CSymMetafile(std::shared_ptr<const Metafile> metafile, const Rect& box)
    : CSymPicture{box}, m_metafile{std::move(metafile)} {}

Ref<CSymbol> CSymMetafile::Duplicate() const {
    return MakeRef<CSymMetafile>(*this);
}

CSymbolArray CSymMetafile::Ungroup() {
    return TakeFigures(nullptr);
}

CSymbolArray CSymMetafile::Ungroup(const std::set<int>& formatted) {
    return TakeFigures(&formatted);
}

// Plays the metafile at an enlarged or reduced size, collects the figures, and scales each one
// back into the native box. The symbol itself stays unchanged, and without a metafile the result
// is empty.
CSymbolArray CSymMetafile::TakeFigures(const std::set<int>* formatted) {
    if (!m_metafile)
        return {};
    // Small boxes are played larger, since paths have whole coordinates.
    constexpr int kLeastSide = 4 * kUnitsPerInch;
    constexpr int kLongestSide = kDrawingBounds.Width();
    const Size box = GetBox().GetSize();
    // The longer side decides. A box one inch by half an inch gets a zoom of 4 and is played at
    // four inches by two; a box whose longer side is already within the limits keeps a zoom of 1.
    // The 1 in the divisor prevents a division by zero for an empty box.
    const double zoom = std::clamp(std::max(box.cx, box.cy), kLeastSide, kLongestSide) /
                        static_cast<double>(std::max({box.cx, box.cy, 1}));
    // A box that is flat in one direction is still played at least 1 unit wide and high, because
    // the next line divides by both sides.
    const Size played{std::max(1, RoundToCoordinate(box.cx * zoom)), std::max(1, RoundToCoordinate(box.cy * zoom))};
    // Dividing by the played size brings a figure into the unit square, and the box mapping
    // spreads that over the box, with the symbol's own transform included.
    const CXForm2D toNative = CXForm2D{{1.0 / played.cx, 0}, {0, 1.0 / played.cy}, {}}.Then(GetBoxMapping({}));

    CSymbolArray figures = GetMetafileFigures(*m_metafile, played, formatted);
    for (const Ref<CSymbol>& figure : figures) {
        // ApplyTransform in CSymbol leaves the attributes alone, so the line width is scaled here,
        // by the horizontal scale. With a zoom of 4 and no transform on the symbol, a played width
        // of 40 becomes 10 again.
        const std::int32_t width = figure->GetAttributes().GetAttribute(Attribute::LineWidth, 0);
        figure->SetAttributes({{Attribute::LineWidth, RoundToCoordinate(width * Length(toNative.XAxis()))}});
        figure->ApplyTransform(toNative);
        figure->NormalizeCoordinateSpace();
    }
    return figures;
}

void CSymMetafile::Paint(CDrawInfo& info, const SymbolMapping& mapping, const CAttributeSet*) const {
    if (!m_metafile)
        return;
    // Direct drawing needs an upright frame and a device that is not an old metafile. In the other
    // cases PaintResampled gets kUnpainted as the colour to leave out, so that the background
    // shows where the metafile draws nothing.
    const CXForm2D frame = GetBoxMapping(mapping);
    const std::optional<Rect> target = GetUprightTarget(info, frame);
    if (target && GetObjectType(info.GetDC()) != OBJ_METADC)  // an old metafile cannot hold an enhanced one
        return m_metafile->Draw(info.GetDC(), *target);
    // Close to white, so that smoothed text gets no coloured fringe, but a colour that pictures hardly use.
    constexpr COLORREF kUnpainted = RGB(254, 253, 252);
    PaintResampled(info, frame, kUnpainted, [&](HDC dc, const Rect& upright) { m_metafile->Draw(dc, upright); });
}

bool CSymMetafile::HasEqualContent(const CSymbol& other) const {
    return CSymBox::HasEqualContent(other) &&
           std::ranges::equal(GetBytes(), static_cast<const CSymMetafile&>(other).GetBytes());
}

// An empty symbol gives an empty span, so comparing and writing need no case of their own for it.
ByteSpan CSymMetafile::GetBytes() const {
    return m_metafile ? m_metafile->GetBytes() : ByteSpan{};
}

void CSymMetafile::WriteContent(CArchive& ar, int depth) const {
    CSymBox::WriteContent(ar, depth);
    ar.WriteArray<std::uint8_t>(GetBytes());
}

void CSymMetafile::ReadContent(CArchive& ar, int depth) {
    CSymBox::ReadContent(ar, depth);
    const Bytes bytes = ar.ReadArray<std::uint8_t>();
    m_metafile = Metafile::FromBytes(bytes);
    // No bytes at all stand for an empty symbol, as WriteContent stores it; bytes that do not form
    // a metafile are an error.
    if (!m_metafile && !bytes.empty())
        ThrowArchiveException();
}

// The face name is cut at 31 characters, and strnlen also stops there when the array has no
// closing null.
CTextSymbol::CTextSymbol(std::string text, const LOGFONTA& font, COLORREF color, const Rect& box)
    : CSymPicture{box},
      m_text{std::move(text)},
      m_face{{font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE - 1)},
             font.lfWeight,
             font.lfCharSet,
             font.lfItalic != 0,
             font.lfUnderline != 0,
             font.lfStrikeOut != 0},
      m_color{color} {}

Ref<CSymbol> CTextSymbol::Duplicate() const {
    return MakeRef<CTextSymbol>(*this);
}

// The mapping takes the unit square to the target, so the length of its Y axis is the height of
// the text: a box 200 units high gives 200. The width stays 0, which leaves it to the font, since
// Paint spaces the characters out itself.
LOGFONTA CTextSymbol::MakeFont(const CXForm2D& boxMapping) const {
    LOGFONTA font{};
    // A positive height asks GDI for the height of the whole character cell, which is what should
    // fill the box. The lower limit matters because 0 would ask for a default size.
    font.lfHeight = std::clamp<LONG>(RoundToCoordinate(Length(boxMapping.YAxis())), 1, kTallestSymbolFont);
    // GDI counts the escapement counterclockwise in tenths of a degree, hence the changed sign.
    // The orientation gets the same value because GDI's compatible mode expects the two to agree.
    font.lfEscapement = NormalizeAngle(-CPosition2D::RadiansToTenthsOfDegrees(boxMapping.ExtractRotation()));
    font.lfOrientation = font.lfEscapement;
    font.lfWeight = m_face.weight;
    font.lfItalic = m_face.italic;
    font.lfUnderline = m_face.underline;
    font.lfStrikeOut = m_face.strikeOut;
    font.lfCharSet = m_face.charSet;
    // TrueType fonts can be turned and scaled freely, which raster fonts cannot.
    font.lfOutPrecision = OUT_TT_PRECIS;
    // The copy adds no closing null. The structure starts zeroed and at most 31 characters are
    // written, so the last one remains in place.
    m_face.name.copy(font.lfFaceName, LF_FACESIZE - 1);
    return font;
}

LOGFONTA CTextSymbol::GetFont() const {
    return MakeFont(GetBoxMapping({}));
}

void CTextSymbol::Paint(CDrawInfo& info, const SymbolMapping& mapping, const CAttributeSet*) const {
    CXForm2D box = GetBoxMapping(mapping).Then(info.GetMapping());
    if (box.IsMirroring()) {  // the text stays readable
        const bool acrossX = box.XAxis().x < 0;
        // Flipping the unit square first cancels the mirroring while the box stays where it is.
        // Across X, x becomes 1 - x: an X axis of (-100, 0) from origin (300, 50) turns into (100,
        // 0) from (200, 50). Otherwise y becomes 1 - y in the same way.
        box = (acrossX ? CXForm2D{{-1, 0}, {0, 1}, {1, 0}} : CXForm2D{{1, 0}, {0, -1}, {0, 1}}).Then(box);
    }
    const HFONT font = info.GetFont(MakeFont(box));

    // An old metafile cannot measure, so the screen does.
    const int length = static_cast<int>(m_text.size());
    std::vector<INT> advances(m_text.size());
    SIZE extent{};
    const MemoryDC measuring;
    const ScopedSelect measuringFont{measuring, font};
    // Empty text ends here too, as its extent is 0 and the loop below divides by it.
    if (!GetTextExtentExPointA(measuring, m_text.data(), length, 0, nullptr, advances.data(), &extent) || !extent.cx)
        return;
    int reached = 0;
    // GDI measured the distance from the start of the text to the end of each character, while
    // ExtTextOutA wants single widths. Rounding the ends and not the widths keeps errors from
    // adding up: ends of 10, 20 and 30 on a box 100 long become 33, 67 and 100, so the widths are
    // 33, 34 and 33 and fill it exactly.
    for (INT& advance : advances) {
        const int end = RoundToCoordinate(advance * Length(box.XAxis()) / extent.cx);
        advance = end - std::exchange(reached, end);
    }

    const HDC dc = info.GetDC();
    const ScopedSaveDC saved{dc};
    const ScopedSelect selected{dc, font};
    SetTextColor(dc, info.ResolveColor(m_color));
    SetBkMode(dc, TRANSPARENT);
    // The mapped origin is the top left corner of the text, so the alignment must refer to that
    // corner, whatever the context had before.
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    const Point origin = ToPoint(box.Origin());
    ExtTextOutA(dc, origin.x, origin.y, 0, nullptr, m_text.data(), static_cast<UINT>(length), advances.data());
}

bool CTextSymbol::HasEqualContent(const CSymbol& other) const {
    const auto& text = static_cast<const CTextSymbol&>(other);
    return CSymBox::HasEqualContent(other) && m_text == text.m_text && m_face == text.m_face && m_color == text.m_color;
}

// ReadContent relies on this order and on these widths, down to the three flags at the end.
void CTextSymbol::WriteContent(CArchive& ar, int depth) const {
    CSymBox::WriteContent(ar, depth);
    ar.WriteString(m_text);
    ar.Write<std::uint32_t>(m_color);
    ar.WriteString(m_face.name);
    ar.Write<std::int32_t>(m_face.weight);
    ar.Write<std::uint8_t>(m_face.charSet);
    for (const bool flag : {m_face.italic, m_face.underline, m_face.strikeOut})
        ar.WriteBool<std::uint8_t>(flag);
}

void CTextSymbol::ReadContent(CArchive& ar, int depth) {
    CSymBox::ReadContent(ar, depth);
    m_text = ar.ReadString();
    m_color = ar.Read<std::uint32_t>();
    m_face.name = ar.ReadString();
    m_face.weight = ar.Read<std::int32_t>();
    m_face.charSet = ar.Read<std::uint8_t>();
    for (bool* flag : {&m_face.italic, &m_face.underline, &m_face.strikeOut})
        *flag = ar.ReadBool<std::uint8_t>();
}

Ref<CSymbol> CreateBitmapSymbol(ByteSpan packedDib) {
    std::optional<Dib> image = Dib::FromPacked(packedDib);
    // Empty input gives a symbol without an image; input that cannot be parsed gives null.
    return image || packedDib.empty() ? MakeRef<CSymBitmap>(std::move(image)) : nullptr;
}

Ref<CSymbol> CreateFromMetafile(ByteSpan bytes, Size size, MetafileConversion conversion,
                                std::optional<std::span<const std::int32_t>> formattedRecords) {
    const std::shared_ptr<const Metafile> metafile = Metafile::FromBytes(bytes);
    if (!metafile)
        return nullptr;
    // The given size counts when both sides are positive. With 200 by 0, the metafile's own size
    // is used.
    const Rect box = Rect::FromSize({}, size.cx > 0 && size.cy > 0 ? size : metafile->GetSize());
    const Ref<CSymMetafile> picture = MakeRef<CSymMetafile>(metafile, box);
    CSymbolArray figures;
    if (conversion == MetafileConversion::Figures)
        figures = formattedRecords ? picture->Ungroup(metafile->FindOutlines(*formattedRecords)) : picture->Ungroup();
    // Reached when no figures were asked for, and also when the metafile yielded none, so the
    // caller still gets a picture.
    if (figures.empty())
        return picture;
    // A single figure is returned as it is, without a group around it.
    const Ref<CSymbol> converted = figures.size() == 1 ? figures.front() : CreateGroup(figures);
    // The space is the whole box and not the bounds of the figures, so empty margins in the
    // metafile keep their share when the symbol is positioned later.
    converted->SetCoordinateSpace(box);
    return converted;
}

}  // namespace ledgrove
