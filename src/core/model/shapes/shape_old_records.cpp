// The records of a shape in the versions before 8, which carry its look and its definition with every shape.
#include "core/diagramtypes/shapeclasses/shape_lib_entry.h"
#include "core/document/grov_doc.h"
#include "core/lines/legacy_sizes.h"
#include "core/model/records/memory_archive.h"
#include "core/model/shapes/shape.h"
#include "core/model/shapes/shape_record_ids.h"
#include "core/ports/filter_port.h"
#include "core/ports/port.h"
#include "core/text/areas/text_area_ref.h"
#include "core/text/areas/text_areas.h"
#include "core/text/model/rich_text.h"
#include "core/text/records/older_text_forms.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/geometry/point_list.h"
#include "platform/graphics/symbols/symbol.h"

namespace ledgrove {
namespace {

// The fill code is a pattern number, of which the first two were taken; those patterns have other codes.
constexpr std::int32_t kHollowCode = 0;
constexpr std::int32_t kSolidCode = 1;
constexpr std::int32_t kPattern0Code = 2;
constexpr std::int32_t kPattern1Code = 0x21;

/// What the records of one shape hold until its body is complete.
struct CShapeOldReadData {
    // Fill and line settings, gathered record by record. They are handed on at the End record or
    // in AfterOldRead, depending on the version.
    CAttributeSet attributes;
    CConvertSymbol70 graphic;
    std::vector<Point> connectPoints;
    CXForm2D connectPointsToPage;
    // Left by the class record for a later number record, which takes it out as it reads it.
    std::optional<std::uint16_t> numberPlacement;
    TextDirection textDirection = TextDirection::Upright;
};

void WriteOldFill(CArchive& ar, const CAttributeSet& attributes) {
    std::int32_t first = attributes.GetAttribute(Attribute::FillColor);
    std::int32_t second = attributes.GetAttribute(Attribute::SecondColor);
    const FillKind kind = attributes.GetAttribute(Attribute::FillKind, FillKind::None);
    // The old code can express hollow, solid and pattern, so a gradient is written as solid and
    // keeps its fill colour.
    std::int32_t code = kind == FillKind::Solid || kind == FillKind::Gradient ? kSolidCode : kHollowCode;
    if (kind == FillKind::Pattern) {
        const std::int32_t pattern = attributes.GetAttribute(Attribute::Pattern, 1);
        code = pattern == 0 ? kPattern0Code : pattern == 1 ? kPattern1Code : pattern;
        // For a pattern the old record holds the two colours in reverse order; ReadOldFill swaps
        // them back.
        std::swap(first, second);
    }
    ar.Write<std::int32_t>(first);
    ar.Write<std::int32_t>(code);
    ar.Write<std::int32_t>(second);
}

void ReadOldFill(CArchive& ar, CAttributeSet& attributes) {
    // The reads follow the order of WriteOldFill: colour, code, colour. The colours can be
    // assigned only once the code is known.
    auto first = ar.Read<std::int32_t>();
    const auto code = ar.Read<std::int32_t>();
    auto second = ar.Read<std::int32_t>();
    const FillKind kind = code == kHollowCode  ? FillKind::None
                          : code == kSolidCode ? FillKind::Solid
                                               : FillKind::Pattern;
    if (kind == FillKind::Pattern) {
        // The pattern number is the low byte of the code, so 0x105 gives pattern 5. The kind was
        // already decided from the full code.
        const std::int32_t pattern = static_cast<std::uint8_t>(code);
        attributes.SetAttribute(Attribute::Pattern, pattern == kPattern0Code   ? 0
                                                    : pattern == kPattern1Code ? 1
                                                                               : pattern);
        std::swap(first, second);
    }
    attributes.SetAttribute(Attribute::FillKind, kind);
    attributes.SetAttribute(Attribute::FillColor, first);
    attributes.SetAttribute(Attribute::SecondColor, second);
}

void WriteOldLine(CArchive& ar, const CAttributeSet& attributes) {
    const LineStyle style = attributes.GetAttribute(Attribute::LineStyle, LineStyle::Solid);
    ar.Write<std::int32_t>(attributes.GetAttribute(Attribute::LineColor));
    // No line is written as Null, and ReadOldLine turns both Null and None back into None.
    ar.Write<std::int32_t>(ToUnderlying(style == LineStyle::None ? LineStyle::Null : style));
    ar.Write<std::int32_t>(PenWidthToOld(attributes.GetAttribute(Attribute::LineWidth, 0)));
}

void ReadOldLine(CArchive& ar, CAttributeSet& attributes) {
    attributes.SetAttribute(Attribute::LineColor, ar.Read<std::int32_t>());
    auto style = static_cast<LineStyle>(ar.Read<std::int32_t>());
    // Both forms of no line are sorted out before the range test. After that, a style outside
    // Solid to DashDotDot falls back to a solid line.
    if (style == LineStyle::Null || style == LineStyle::None)
        style = LineStyle::None;
    else if (style < LineStyle::Solid || style > LineStyle::DashDotDot)
        style = LineStyle::Solid;
    attributes.SetAttribute(Attribute::LineStyle, style);
    attributes.SetAttribute(Attribute::LineWidth, PenWidthFromOld(ar.Read<std::int32_t>()));
}

/// The stored points and their transform lead onto the page; a class keeps them in thousandths of the unturned frame.
std::vector<Point> ToThousandths(const CShapeOldReadData& data) {
    CPosition2D frame = data.graphic.position;
    CXForm2D toPage = data.connectPointsToPage;
    // The turn is taken out of the transform and of the frame about the same corner, so that the
    // points and the frame still fit together when unturned.
    const double turn = toPage.ExtractRotation();
    toPage.Rotate(ToPointF(frame.TopLeft()), -turn);
    // The transform gives radians and the position counts tenths of a degree, so a quarter turn is
    // pi/2 there and 900 here.
    frame.Rotate(frame.TopLeft(), -CPosition2D::RadiansToTenthsOfDegrees(turn));

    std::vector<Point> points = data.connectPoints;
    toPage.Transform(points);
    // The points become shares of the frame, 500 being the middle. Frame and transform are both
    // still in the older units, which cancel out here, so no conversion is needed.
    frame.UnMapPoints(kThousandths, points);
    return points;
}

}  // namespace

Rect CShape::GetOldBounds() const {
    Rect bounds = GetBounds();
    // Text areas and connect points may reach beyond the shape, and the old bounds take them in.
    // The change to older units comes last, when all parts have been joined in present units.
    if (const CTextAreas* areas = FindTextAreas())
        bounds = bounds.Union(areas->GetBounds(*this, false));
    const CPosition2D position = GetPosition();
    for (const Point point : GetClassConnectPoints())
        bounds = bounds.Hull(Rect::FromSize(position.MapPoint(kThousandths, point), {}));
    return CDrawInfo::LPtoOlderUnits(bounds);
}

void CShape::WriteOldLook(CMemoryArchive& ar) const {
    CAttributeSet attributes;
    // Fetched once for both the fill and the line record.
    GetAttributes(attributes);
    ar.WriteRecord(ShapeRecord::OldClass, [&] { Port<FilterPort>::Get().WriteVersion6Class(ar, *this); });
    ar.WriteRecord(ShapeRecord::OldFill, [&] { WriteOldFill(ar, attributes); });
    ar.WriteRecord(ShapeRecord::OldLine, [&] { WriteOldLine(ar, attributes); });
}

void CShape::WriteOldTextAndSymbol(CMemoryArchive& ar) const {
    if (const CTextAreas* areas = FindTextAreas())
        ar.WriteRecord(ShapeRecord::OldTextFrame, [&] { areas->WriteTextFrame(ar, *this, ar.GetVersion()); });
    if (!GetSymbol())
        return;

    CAttributeSet attributes;
    GetAttributes(attributes);
    attributes.SetAttribute(Attribute::LineWidth, PenWidthToOld(attributes.GetAttribute(Attribute::LineWidth, 0)));
    // A copy is moved and restyled, so the shape's own symbol keeps its present units and line
    // width. The copy takes the shape's attributes, with the width in old steps.
    const Ref<CSymbol> placed = GetSymbol()->Duplicate();
    placed->ApplyPosition(CDrawInfo::LPtoOlderUnits(GetPosition()));
    placed->SetAttributes(attributes);
    ar.WriteRecord(ShapeRecord::OldSymbol, [&] { placed->Write(ar); });
}

bool CShape::ReadOldRecord(CMemoryArchive& ar) {
    auto& data = ar.GetAttachment<CShapeOldReadData>(this);
    CShapeLibEntry& entry = ar.GetShapeLibEntry(*this);
    // Runs for each record, so the cases below can rely on m_shapeClass. It also means that a
    // class set on the shape alone would be lost at the next record.
    SetShapeClass(&entry.GetShapeClass());
    // From this version on a symbol record brings the position and look; before it, the bounds,
    // fill and line records do.
    const bool hasOwnSymbol = ar.GetVersion() >= kShapeSymbolVersion;

    switch (ar.RecID<ShapeRecord>()) {
    case ShapeRecord::OldBounds:
        // The rect is read in either case but sets the position only when no symbol record will
        // supply one.
        if (const Rect bounds = CDrawInfo::OlderUnitstoLP(ReadRect(ar)); !hasOwnSymbol)
            SetPosition(CPosition2D{bounds}, PositionChange::Placement);
        return true;
    case ShapeRecord::OldNote:
        // The text needs the document's font table, so without a document no note is set, though
        // the record still counts as handled.
        if (ar.GetDocument())
            SetNote(ReadOldRichText(ar, ar.GetDocument()->GetFontTable(), ar.GetVersion()));
        m_printNote = true;
        return true;
    case ShapeRecord::OldNumber: {
        const bool shown = ar.Read<std::uint32_t>() != 0;
        SetNumberFromText(ReadLengthPrefixedString(ar), shown);
        // The exchange empties the stored placement, so it serves one number record at most. This
        // has to follow SetNumberFromText, because SetNumberPlacement keeps whatever visibility it
        // finds.
        if (const auto placement = std::exchange(data.numberPlacement, std::nullopt); placement && shown)
            SetNumberPlacement(static_cast<OldNumberPlacement>(*placement));
        return true;
    }
    case ShapeRecord::OldNumberPlacement:
        SetNumberPlacement(static_cast<OldNumberPlacement>(ar.Read<std::uint16_t>()));
        return true;
    case ShapeRecord::OldClass:
        if (const Version6Class read = Port<FilterPort>::Get().ReadVersion6Class(ar); read.shapeClass) {
            SetShapeClass(read.shapeClass);
            // The library entry must take the class as well, or the next record would put the
            // shape back on the entry's former one. If no class could be read, both stay as they
            // are.
            entry.SetShapeClass(*read.shapeClass);
            data.numberPlacement = read.numberPlacement;
        }
        return true;
    case ShapeRecord::Options:
    case ShapeRecord::ClassFlags:
        // Both record kinds add bits to the flags already there instead of replacing them, so
        // neither wipes out what the other brought.
        m_shapeClass->SetFlags(m_shapeClass->GetFlags() | Flags<ShapeClassFlag>::FromBits(ar.Read<std::uint16_t>()));
        return true;
    case ShapeRecord::ConnectionOptions:
        return ReadRecord(ar);
    case ShapeRecord::End:
        // Without a symbol record the reading is finished here: a shape with default attributes
        // receives the gathered fill and line, and the attachment goes. Otherwise it stays for
        // AfterOldRead.
        if (!hasOwnSymbol) {
            if (UsesDefaultAttributes())
                SetAttributes(data.attributes);
            ar.DeleteAttachment<CShapeOldReadData>(this);
        }
        return true;
    default:
        // A record is refused only if neither of these two readers accepts it.
        return ReadOldLookRecord(ar) || ReadCommonRecord(ar);
    }
}

bool CShape::ReadOldLookRecord(CMemoryArchive& ar) {
    auto& data = ar.GetAttachment<CShapeOldReadData>(this);
    switch (ar.RecID<ShapeRecord>()) {
    case ShapeRecord::ThreeD:
        ReadRecord(ar);
        // ReadRecord stores the depth as the old record has it, so the scaling must come
        // afterwards. The shadow offset below is converted in the same way.
        m_effects.threeD.depth = ScaleDownBy40(m_effects.threeD.depth);
        return true;
    case ShapeRecord::Shadow:
        ReadRecord(ar);
        m_effects.shadow.offset = StemWidthToIndex(m_effects.shadow.offset);
        return true;
    case ShapeRecord::OldFill:
        ReadOldFill(ar, data.attributes);
        return true;
    case ShapeRecord::OldLine:
        ReadOldLine(ar, data.attributes);
        return true;
    case ShapeRecord::OldSymbol:
        // Returning false passes the record on to ReadCommonRecord.
        if (ar.GetVersion() < kShapeSymbolVersion)
            return false;
        data.graphic = CSymbol::Read70(ar);
        SetFormFit(data.graphic.formFit);
        return true;
    case ShapeRecord::OldConnectPoints:
        data.connectPointsToPage = CXForm2D::Read(ar);
        data.connectPoints = ReadPoints(ar);
        return true;
    case ShapeRecord::OldTextFrame:
        // Only noted here; AfterOldRead applies the direction to the text areas.
        data.textDirection = static_cast<TextDirection>(FindTextAreas()->ReadTextFrame(ar).directionWord);
        return true;
    case ShapeRecord::OldTextDirection:
        data.textDirection = static_cast<TextDirection>(ar.Read<std::uint32_t>());
        // Area 0 is turned at once, because in versions without a symbol record the End record
        // drops the noted direction before AfterOldRead could use it.
        SetAreaTextRotation(*this, 0, data.textDirection);
        return true;
    default:
        return false;
    }
}

void CShape::AfterOldRead(CMemoryArchive& ar) {
    // Finding nothing is normal for a version without a symbol record, since its End record has
    // already removed the data.
    const auto* data = ar.FindAttachment<CShapeOldReadData>(this);
    if (!data)
        return;

    if (const Ref<CSymbol>& symbol = data->graphic.symbol) {
        // The graphic's own width is in the older steps too, and the effects have records of their own.
        CAttributeSet attributes = symbol->GetAttributes();
        attributes.CleanOut();
        attributes.RemoveAttributes(Attribute::ShadowKind, Attribute::ThreeDDepth);
        attributes.SetAttribute(Attribute::LineWidth,
                                PenWidthFromOld(attributes.GetAttribute(Attribute::LineWidth, 0)));
        SetAttributes(attributes);
        m_shapeClass->SetSymbol(symbol);
    }
    // Assigned directly and not through SetPosition, so no lane origin is taken off and no notice
    // is sent. The nominal size therefore has to be set by hand on the next line.
    m_position = CDrawInfo::OlderUnitstoLP(data->graphic.position);
    SetNominalSize({m_position.width, m_position.height});
    ar.GetShapeLibEntry(*this).GetAttributes().PickUpFrom(data->attributes);
    if (!data->connectPoints.empty())
        m_shapeClass->SetConnectPoints(ToThousandths(*data));
    // Gives every text area the one direction that the old records hold for the shape.
    for (int area = 0; area < GetTextCount(); ++area)
        SetAreaTextRotation(*this, area, data->textDirection);
    // Must stay last, since data points into the attachment.
    ar.DeleteAttachment<CShapeOldReadData>(this);
}

}  // namespace ledgrove
