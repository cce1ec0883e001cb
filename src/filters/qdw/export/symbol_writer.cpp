// Chooses each symbol's kind of object, and fills in its geometry.
#include "filters/qdw/export/symbol_writer.h"

#include <algorithm>

#include "filters/qdw/export/bitmap_writer.h"
#include "platform/graphics/geometry/outline.h"
#include "platform/graphics/symbols/group_symbol.h"
#include "platform/graphics/symbols/picture_symbols.h"

namespace ledgrove::qdw {
namespace {

ObjectKind GetPathKind(const CGeometry& figure) {
    if (figure.IsCurve())
        return figure.IsClosed() ? ObjectKind::ClosedBezier : ObjectKind::OpenBezier;
    return figure.IsClosed() ? ObjectKind::Polygon : ObjectKind::Polyline;
}

/// The symbol at the frame's size, mirrored as the frame mirrors it, with its corner at the origin and not yet turned.
Ref<CSymbol> Stretch(const CSymbol& symbol, const CSymbolDrawInfo& how) {
    const CPosition2D& frame = how.position;
    // A mirrored frame starts at its far side: width -40 gives x 40, so the symbol spans 40 down
    // to 0 and stays at the origin.
    const CPosition2D upright{std::max(-frame.width, 0), std::max(-frame.height, 0), frame.width, frame.height};
    // Warping works on an outline and yields a new symbol, which needs the attributes put back.
    // Groups and symbols without geometry are only scaled.
    if (how.formFit && symbol.GetType() != SymbolType::Group && symbol.HasGeometry()) {
        Ref<CSymbol> warped = CreatePolyShape(symbol.GetOutline({upright, how.formFit}).ToGeometry());
        warped->SetAttributes(symbol.GetAttributes());
        return warped;
    }
    // ApplyPosition changes the symbol, so it works on a duplicate and leaves the caller's symbol
    // as it was.
    Ref<CSymbol> copy = symbol.Duplicate();
    copy->ApplyPosition(upright);
    return copy;
}

}  // namespace

// Shifts the box to the placement's origin and turns it about that origin, not about its own
// centre, so the parts of a group keep their places relative to each other.
CPosition2D SymbolWriter::Placement::ToPage(const Rect& box) const {
    CPosition2D frame{box.Translated(origin)};
    frame.Rotate(origin, angle);
    return frame;
}

ObjectRecord SymbolWriter::MakeRecord(ObjectKind kind, const CPosition2D& frame) const {
    ObjectRecord record;
    record.Set(ObjectRecord::kKind, kind);
    record.Set(ObjectRecord::kOrigin, m_units(frame.TopLeft()));
    record.Set(ObjectRecord::kBox, m_units(frame.GetRect()));
    // The angle changes sign on the way into the record.
    record.Set(ObjectRecord::kRotation, static_cast<std::int16_t>(NormalizeAngle(-frame.angle)));
    return record;
}

// Must run before the record is written: SetFill may write a gradient's record, which has to
// precede the object that names it.
void SymbolWriter::SetFormat(ObjectRecord& record, const CSymbol& symbol, const Placement& placement) {
    // A copy, so the placement's attributes can be applied without changing the symbol.
    CAttributeSet attributes = symbol.GetAttributes();
    placement.attributes.ApplyTo(attributes);
    m_formats.SetFill(record, FillBundleFromAttrSet(attributes));
    if (symbol.QuerySymbol(SymbolQuery::TakesLine))
        m_formats.SetPen(record, LineBundleFromAttrSet(attributes));
    if (!symbol.IsClosed())
        FormatWriter::SetArrowheads(record, LineBundleFromAttrSet(attributes));
}

// Needs how.attributes to be set, as it is dereferenced. Returns false if nothing was written, and
// the caller then supplies its own box.
bool SymbolWriter::Write(const CSymbol& symbol, const CSymbolDrawInfo& how,
                         std::span<const PageStream::Reference> attached) {
    // Stretch has already put the mirroring into the geometry, so the frame passed on is the
    // normalized one.
    const CPosition2D frame = how.position.GetNormalized();
    return WritePlaced(*Stretch(symbol, how), {frame.TopLeft(), frame.angle, *how.attributes}, attached);
}

bool SymbolWriter::WritePlaced(const CSymbol& symbol, const Placement& placement,
                               std::span<const PageStream::Reference> attached) {
    if (const auto* group = dynamic_cast<const CSymGroup*>(&symbol); group && !group->GetMembers().empty()) {
        // The exchange hands the references to the group, which places them between its record and
        // its members, and leaves none for the loop below to add again.
        WriteSymbolGroup(*group, placement, std::exchange(attached, {}));
    } else if (!WriteFigure(symbol, placement)) {
        return false;
    }
    // Before the references, because they close the stretch and an effect written after them would
    // land behind the connection table.
    m_formats.WriteEffects(placement.attributes);
    for (const PageStream::Reference& reference : attached)
        m_stream.AddReference(reference);
    return true;
}

// Tries the special kinds first and falls back to paths. Bitmaps and texts are tested ahead of
// HasGeometry, so they are written whatever it answers. False means that no record was written.
bool SymbolWriter::WriteFigure(const CSymbol& symbol, const Placement& placement) {
    const CPosition2D frame = placement.ToPage(symbol.GetNativeGeometricBounds());
    if (const auto* bitmap = dynamic_cast<const CSymBitmap*>(&symbol); bitmap && bitmap->GetImage()) {
        ObjectRecord record = MakeRecord(ObjectKind::Bitmap, frame);
        record.Set(ObjectRecord::kBox, Rect::FromCorners(record[ObjectRecord::kOrigin],
                                                         record[ObjectRecord::kBox].BottomRight() + Point{1, 1}));
        WriteBitmapSymbol(m_stream, record, *bitmap->GetImage());
    } else if (const auto* text = dynamic_cast<const CTextSymbol*>(&symbol); text && !text->GetText().empty()) {
        // A reader gives a text to the figure before it.
        WriteBoxRecord(frame, std::nullopt);
        m_texts.WriteTextSymbol(*text, frame);
    } else if (!symbol.HasGeometry()) {
        return false;
    } else if (const auto* arc = dynamic_cast<const CSymArc*>(&symbol)) {
        // An arc's record holds only its box and end points, so an arc that is turned or
        // transformed goes out as paths instead.
        if (!symbol.GetTransform().IsCloseTo({}) || placement.angle != 0)
            return WritePaths(symbol, placement);
        WriteArc(*arc, placement);
    } else if (const auto* box = dynamic_cast<const CSymBox*>(&symbol); box && symbol.GetTransform().IsAxisAligned()) {
        WriteBox(*box, placement);
    } else {
        return WritePaths(symbol, placement);
    }
    return true;
}

void SymbolWriter::WriteSymbolGroup(const CSymGroup& group, const Placement& placement,
                                    std::span<const PageStream::Reference> attached) {
    // Size only, at the origin and unturned; the turning is applied to each member.
    const CPosition2D extent{Rect::FromSize({}, group.GetCoordinateSpace().GetSize())};
    // All members get the group's own placement, since they lie in its coordinate space. A member
    // with nothing to draw leaves no record and is not counted.
    m_stream.WriteGroup(MakeRecord(ObjectKind::Group, extent), attached, [&] {
        for (const Ref<CSymbol>& member : group.GetMembers())
            WritePlaced(*member, placement, {});
    });
}

// Goes through a rectangle symbol, so units, turning and numbering are those of any other box.
// Without a fill it gets neither fill nor line and serves as an invisible carrier for a text. It
// calls WriteFigure directly, so no effects are written.
void SymbolWriter::WriteBoxRecord(const CPosition2D& frame, const std::optional<CFillBundle>& fill) {
    const Ref<CSymbol> box = CreateRectangle(Rect::FromSize({}, {frame.width, frame.height}));
    CAttributeSet attributes;
    AttrSetFromFillBundle(attributes, fill.value_or(CFillBundle{{FillKind::None}, kWhite, kWhite}));
    if (!fill)
        AttrSetFromLineBundle(attributes, {kWhite, LineStyle::Null});
    WriteFigure(*box, {frame.TopLeft(), frame.angle, attributes});
}

void SymbolWriter::WriteBox(const CSymBox& symbol, const Placement& placement) {
    const Rect box = symbol.GetNativeGeometricBounds();
    // Converted before the test below, so a rounding too small for the file's units gives a plain
    // rectangle.
    const int rounding = m_units(symbol.GetRounding(CPosition2D{symbol.GetCoordinateSpace()}));
    const ObjectKind kind = symbol.GetType() == SymbolType::Ellipse ? ObjectKind::Ellipse
                            : rounding == 0                         ? ObjectKind::Rectangle
                                                                    : ObjectKind::RoundedRectangle;
    const CPosition2D frame = placement.ToPage(box);
    ObjectRecord record = MakeRecord(kind, frame);
    SetFormat(record, symbol, placement);
    // A reader takes a box that is turned by right angles from here alone.
    record.Set(ObjectRecord::kBox, m_units(frame.GetRectBounds()));
    // The figure's own size before turning: a box of 100 by 40 keeps that here, while a quarter
    // turn makes kBox 40 by 100.
    record.Set(ObjectRecord::kFigureRect, m_units(Rect::FromSize({}, box.GetSize())));
    // Twice the rounding, so 30 gives 60. ToShort returns at most 32767, and the doubled 65534
    // still fits the unsigned field.
    record.Set(ObjectRecord::kCornerSize, static_cast<std::uint16_t>(2 * ObjectRecord::ToShort(rounding)));
    m_stream.WriteFigure(record);
}

// The caller sends only arcs with no turn or transform, so the points can be used as they are.
void SymbolWriter::WriteArc(const CSymArc& symbol, const Placement& placement) {
    const ObjectKind kind = symbol.GetKind() == ArcKind::Chord ? ObjectKind::Chord
                            : symbol.GetKind() == ArcKind::Pie ? ObjectKind::Pie
                                                               : ObjectKind::Arc;
    const Rect box = symbol.GetNativeGeometricBounds();
    ObjectRecord record = MakeRecord(kind, placement.ToPage(box));
    SetFormat(record, symbol, placement);
    // Start, end and arc box are all measured from the corner of the arc's bounds, which the
    // record places on the page.
    record.Set(ObjectRecord::kArcStart, m_units(symbol.GetStart() - box.TopLeft()));
    record.Set(ObjectRecord::kArcEnd, m_units(symbol.GetEnd() - box.TopLeft()));
    record.Set(ObjectRecord::kArcBox, m_units(symbol.GetBox().Translated(-box.TopLeft())));
    m_stream.WriteFigure(record);
}

bool SymbolWriter::WritePaths(const CSymbol& symbol, const Placement& placement) {
    CPolyGeometry geometry;
    for (const CGeometry& figure : symbol.GetNativeGeometry()) {
        // A figure with fewer than two points draws no path. If none remain, the method returns
        // false before it has written a record.
        if (figure.GetPointCount() >= 2)
            geometry.Add(figure);
    }
    if (geometry.empty())
        return false;
    // A reader turns only what is closed, so an open path is written as it lies on the page.
    if (!geometry.IsClosed())
        geometry.Transform(placement.ToPage(kThousandths).GetMapping(kThousandths));
    // Measured after the transform, so for an open path it is the box on the page. Its frame then
    // has no angle, or the path would be turned twice.
    const Rect box = geometry.GetBoundingBox();
    const CPosition2D frame = geometry.IsClosed() ? placement.ToPage(box) : CPosition2D{box};

    const bool isCompound = geometry.size() > 1;
    if (isCompound) {
        if (!std::in_range<std::uint16_t>(geometry.size()))
            throw TooLargeException{};
        ObjectRecord record =
            MakeRecord(geometry.IsClosed() ? ObjectKind::ClosedComposite : ObjectKind::OpenComposite, frame);
        SetFormat(record, symbol, placement);
        record.Set(ObjectRecord::kPartCount, static_cast<std::uint16_t>(geometry.size()));
        // The composite takes the only number, and its parts follow it.
        m_stream.WriteFigure(record);
    }
    for (const CGeometry& figure : geometry) {
        CPtsArray points = figure.IsCurve() ? figure.GetRawBezierPoints() : figure.GetPoints();
        // Every part is measured from the corner of the common box, which keeps the parts in place
        // relative to each other.
        for (Point& point : points)
            point = m_units(point - box.TopLeft());
        ObjectRecord record =
            MakeRecord(GetPathKind(figure), isCompound ? CPosition2D{Rect::FromSize({}, box.GetSize())} : frame);
        SetFormat(record, symbol, placement);
        record.Set(ObjectRecord::kPointCount, static_cast<std::uint16_t>(points.size()));
        // Parts are written as plain records: WriteFigure would give each a number and count it as
        // a member, and later references would be off.
        if (isCompound)
            m_stream.Write(RecordId::Object, record.GetBytes());
        else
            m_stream.WriteFigure(record);
        m_stream.WritePoints(points);
    }
    return true;
}

}  // namespace ledgrove::qdw
