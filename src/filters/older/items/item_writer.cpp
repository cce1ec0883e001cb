// Encodes diagram objects as items of the third generation.
#include "filters/older/items/item_writer.h"

#include "core/data/fields/field_storage.h"
#include "core/data/links/legacy_links.h"
#include "core/data/links/link_array.h"
#include "core/document/file_ref.h"
#include "core/lines/connections/connection.h"
#include "core/lines/legacy_sizes.h"
#include "core/lines/line.h"
#include "core/model/embedded/container_item.h"
#include "core/model/embedded/ole_object.h"
#include "core/model/objects/text_block.h"
#include "core/model/records/memory_archive.h"
#include "core/text/areas/text_areas.h"
#include "core/text/fonts/font_table.h"
#include "core/text/model/rich_text.h"
#include "core/text/records/older_text_forms.h"
#include "filters/older/blocks/item_layouts.h"
#include "platform/graphics/images/dib.h"
#include "platform/graphics/symbols/picture_symbols.h"

#include <sys/stat.h>

#include <ctime>

namespace ledgrove::older {
namespace {

constexpr std::size_t kSegmentBytesPerPoint = 4;

CAttributeSet AttributesOf(const CDiagramObject& object) {
    CAttributeSet attributes;
    object.GetAttributes(attributes);
    return attributes;
}

FixedBlock EncodeItemPen(const CAttributeSet& attributes) {
    FixedBlock block = EncodePen(attributes, SpecialColors::BlackAndWhite);
    const int points = CDrawInfo::LPtoPointSize(attributes.GetAttribute(Attribute::LineWidth, 0));
    block.Set(pen::kWidth, StemWidthFromIndex(std::max(points, 0)));
    return block;
}

void EncodeFill(FixedBlock& block, const CAttributeSet& attributes) {
    const FillKind kind = attributes.GetAttribute(Attribute::FillKind, FillKind::Solid);
    const COLORREF color = attributes.GetAttribute(Attribute::FillColor, kWhite);
    const bool isHollow = kind == FillKind{} || kind == FillKind::None;
    if (isHollow || kind == FillKind::Solid || kind == FillKind::Gradient) {
        block.Set(look::kFillCode, isHollow ? kHollowFill : kSolidFill);
        block.Set(look::kFillColor, IsSpecialColor(color) ? kWhite : color);
    } else {
        const int pattern = attributes.GetAttribute(Attribute::Pattern, 0);
        block.Set(look::kFillCode, pattern <= 0 || pattern == kLastPattern ? kFirstPatternFill : pattern + 1);
        block.Set(look::kFillColor, GetPlainColor(attributes, Attribute::FillColor, SpecialColors::BlackAndWhite));
    }
}

FixedBlock EncodeLook(const CAttributeSet& attributes) {
    FixedBlock block{look::kSize};
    EncodeFill(block, attributes);
    block.Set(look::kPen, EncodeItemPen(attributes));
    const int shadow = attributes.GetAttribute(Attribute::ShadowKind, kNoShadow);
    const bool isKnown = shadow <= kLastItemShadowKind;
    block.Set(look::kShadowColor, GetPlainColor(attributes, Attribute::ShadowColor, SpecialColors::BlackAndWhite));
    block.Set(look::kShadowKind, isKnown ? shadow : 1);
    block.Set(look::kShadowOffset,
              isKnown ? StemWidthFromIndex(attributes.GetAttribute(Attribute::ShadowOffset, 1)) : 1);
    return block;
}

/// Empty when there is no such file. The path comes from the document, so a file on another machine is not asked.
std::string GetModificationTime(const std::string& path) {
    if (!CFileRef::IsLocalPath(path))
        return {};
    struct _stat64 status {};
    const char* const text = _stat64(path.c_str(), &status) == 0 ? _ctime64(&status.st_mtime) : nullptr;
    return text ? text : "";
}

const Dib* FindPicture(const CTextBlock& block) {
    const auto* const bitmap = dynamic_cast<const CSymBitmap*>(block.GetSymbol());
    return bitmap ? bitmap->GetImage() : nullptr;
}

/// The connection in which an object hangs on an end of the line, as the causes of a diagram do.
const CConnection* FindHangingConnection(const CLine& line, LineEnd end) {
    for (const CConnection* connection : HostedConnections(line)) {
        if (connection->GetHostPoint() == CAttachPoint::AtLineEnd(end) && connection->GetAttached().AsShape())
            return connection;
    }
    return nullptr;
}

/// In thousandths of the frame that the object has when it is read back, which is upright.
Point GetPlaceOn(const CDiagramObject& object, const CAttachPoint& point, Point onPage) {
    const CPosition2D upright{object.GetBounds()};
    if (point.GetKind() == AttachKind::InFrame && object.GetPosition() == upright)
        return point.GetFramePoint();
    return upright.UnMapPoint(kThousandths, onPage);
}

SegmentPlace GetPlaceOnLine(const CLine& host, const CAttachPoint& point) {
    if (point.GetKind() == AttachKind::OnSegment)
        return point.GetSegmentPlace();
    if (point == CAttachPoint::AtLineEnd(LineEnd::Source))
        return {1, 0};
    return {static_cast<int>(host.GetPolyline().size()) - 1, kEndPosition};
}

class ItemWriter {
public:
    ItemWriter(CMemoryArchive& ar, CDiagramObject& object, CFontTable& fonts)
        : m_ar{ar}, m_object{object}, m_fonts{fonts} {
        EncodeCommonFields();
    }

    void WriteShape(const CShape& shape, const ClassNumbers& classes) {
        m_item.Set(kThirdItem.frame, shape.GetOldBounds());
        m_item.Set(kThirdItem.hasNote, shape.GetNote() != nullptr);
        m_item.Set(kThirdItem.hasNoteText, shape.GetNote() != nullptr);
        m_item.Set(kThirdItem.look, EncodeLook(AttributesOf(shape)));
        m_item.Set(kThirdItem.number, shape.FormatNumber());
        m_item.Set(kThirdItem.numberShown, shape.IsNumberShown());
        if (const auto found = classes.find(shape.GetShapeClass()); found != classes.end())
            m_item.Set(kThirdItem.classNumber, found->second);
        if (const CLink* const link = shape.GetLinks()->FindDiagramLink()) {
            m_item.Set(kThirdItem.hasDiagramLink, true);
            m_item.Set(item3::kLinkAccumulates, link->GetAccumulateData());
            m_item.Set(item3::kLinkIsFile, true);
            m_item.Set(item3::kLinkedFileTime, GetModificationTime(link->GetPath()));
        }
        WriteItem(ItemKind::Shape);
        WriteInterchangeRichText(shape.GetNote(), m_ar);
        WriteLegacyShapeLink(*shape.GetLinks(), m_ar);
    }

    void WriteLine(const CLine& line) {
        const CAttributeSet attributes = AttributesOf(line);
        const CPtsArray& points = line.GetPoints();
        for (const LineEnd end : kLineEnds)
            m_item.Set(kThirdItem.lineEnds[ToUnderlying(end)], EncodeEnd(line, end));
        m_item.SetWhole(kThirdItem.pointCount, points.size());
        m_item.Set(item3::kHasPoints, !points.empty());
        m_item.Set(kThirdItem.pen, EncodeItemPen(attributes));
        m_item.Set(kThirdItem.arrows, EncodeArrows(attributes, SpecialColors::BlackAndWhite));
        m_item.SetWhole(kThirdItem.labelCount, line.GetTextCount());
        m_item.Set(item3::kHasLabels, line.GetTextCount() > 0);
        m_item.Set(kThirdItem.routing, line.GetRoutingStyle());
        WriteItem(ItemKind::Line);

        for (const Point point : points) {
            FixedBlock block{line_point::kSize};
            block.Set(line_point::kPoint, CDrawInfo::LPtoOlderUnits(point));
            WriteTaggedItem(m_ar, Tag::LinePoint, block);
        }
        WriteTaggedItem(m_ar, Tag::LineSegments, Bytes(points.size() * kSegmentBytesPerPoint));
    }

    void WriteTextBlock(const CTextBlock& block) {
        if (const std::optional<DefaultObjectKind> slot = m_ar.GetDefaultObjectKind(block)) {
            WriteMasterItem(*slot);
        } else if (const Dib* const picture = FindPicture(block)) {
            m_item.Set(kThirdItem.hasBitmap, true);
            m_item.Set(item3::kPictureCorner, m_item.Get(kThirdItem.frame).TopLeft());
            WriteItem(ItemKind::Picture);
            m_ar.Write<Tag>(Tag::Bitmap);
            m_ar.WriteArray<std::uint8_t>(picture->ToFile());
        } else if (block.HasVisibleFrame()) {
            m_item.Set(kThirdItem.look, EncodeLook(AttributesOf(block)));
            WriteItem(ItemKind::Shape);
        } else {
            if (const CConnection* const connection = block.GetHostConnection())
                EncodeAttachment(*connection);
            WriteItem(ItemKind::Text);
        }
    }

    void WriteOleObject(const COleObject& object) {
        CGrovCntrItem* const item = object.GetItem();
        m_item.Set(item3::kHasOleItem, item != nullptr);
        m_item.Set(item3::kShownAsIcon, item && item->GetDrawAspect() == DVASPECT_ICON);
        WriteItem(ItemKind::OleObject);
        if (item)
            item->WriteLegacyItem(m_ar);
    }

private:
    /// The master items take the first numbers.
    std::size_t OldItemNumber(const CDiagramObject& object) const {
        const std::optional<DefaultObjectKind> slot = m_ar.GetDefaultObjectKind(object);
        return slot ? ToUnderlying(*slot) + 1 : object.GetId() + kDefaultObjectKindCount;
    }

    void EncodeCommonFields() {
        const CRichText* const text = m_object.GetTextArea(0);
        const CTextAreas* const areas = m_object.GetTextAreas();
        m_item.Set(kThirdItem.legacyNumber, m_object.GetLegacyNumber());
        m_item.Set(item3::kHasText, text != nullptr);
        m_item.Set(item3::kTextRect,
                   CDrawInfo::LPtoOlderUnits(text && areas ? areas->GetAreaRect(m_object, 0) : kThousandths));
        m_item.Set(kThirdItem.textSizing, m_object.GetTextSizing());
        m_item.Set(item3::kHasFieldValues, m_object.GetFieldValues() != nullptr);
        m_item.Set(item3::kIndicator, CDrawInfo::LPtoOlderUnits(m_object.GetIndicatorRect()));
        m_item.Set(kThirdItem.frame, CDrawInfo::LPtoOlderUnits(m_object.GetBounds()));
        m_item.SetWhole(kThirdItem.id, OldItemNumber(m_object));
    }

    /// With the text, for the kinds of which a reader expects one, and the field values.
    void WriteItem(ItemKind kind) {
        m_item.Set(kItemKind, kind);
        WriteTaggedItem(m_ar, Tag::Object, m_item);
        if (kind == ItemKind::Shape || kind == ItemKind::Text) {
            const CRichText* const text = m_object.GetTextArea(0);
            WriteInterchangeRichText(text ? text : CreateEmptyText().get(), m_ar);
        }
        ArchiveFieldValues(m_object.GetFieldValues(), m_ar);
    }

    std::unique_ptr<CRichText> CreateEmptyText() const {
        return CRichText::Create({}, m_fonts, m_object.GetBounds().GetSize(),
                                 m_fonts.GetEntry(kDefaultFontNumber).GetDesc(), kBlack);
    }

    void WriteMasterItem(DefaultObjectKind slot) {
        m_item.Set(kThirdItem.masterSlot, slot);
        m_item.Set(kThirdItem.classNumber, kMasterItemMark);
        if (slot == DefaultObjectKind::Logo)
            return WriteItem(ItemKind::Picture);
        m_item.Set(kThirdItem.look, EncodeLook({{Attribute::FillKind, FillKind::None},
                                                {Attribute::FillColor, kWhite},
                                                {Attribute::LineColor, kWhite},
                                                {Attribute::ShadowColor, kWhite}}));
        m_item.Set(kThirdItem.isText, true);
        WriteItem(ItemKind::Shape);
    }

    FixedBlock EncodeEnd(const CLine& line, LineEnd end) const {
        FixedBlock block{line_end::kSize};
        const Point point = line.GetEndPoint(end);
        const CConnection* const resting = line.GetEndConnection(end);
        const CConnection* const hanging =
            line.GetRoutingStyle() == RoutingStyle::CauseAndEffect ? FindHangingConnection(line, end) : nullptr;
        block.Set(line_end::kSide, line.GetEndSide(end));
        if (resting && resting->GetHost().AsLine()) {
            const SegmentPlace place = GetPlaceOnLine(*resting->GetHost().AsLine(), resting->GetHostPoint());
            block.Set(line_end::kHost, OldItemNumber(resting->GetHost()));
            block.SetWhole(line_end::kSegment, place.segment);
            block.Set(line_end::kSegmentPosition, place.position);
        } else if (resting) {
            block.Set(line_end::kHost, OldItemNumber(resting->GetHost()));
            block.Set(line_end::kPlace, GetPlaceOn(resting->GetHost(), resting->GetHostPoint(), point));
        } else if (hanging) {
            block.Set(line_end::kHost, OldItemNumber(hanging->GetAttached()));
            block.Set(line_end::kPlace, GetPlaceOn(hanging->GetAttached(), hanging->GetAttachedPoint(), point));
        } else {
            block.Set(line_end::kPlace, CDrawInfo::LPtoOlderUnits(point));
        }
        return block;
    }

    /// A text that is attached in any other way than these two stands free.
    void EncodeAttachment(const CConnection& connection) {
        const CAttachPoint& point = connection.GetHostPoint();
        if (point.GetKind() == AttachKind::OnSegment) {
            const auto scaled = [](int position) { return MulDiv(position, item3::kTextEndPosition, kEndPosition); };
            m_item.SetWhole(item3::kTextSegment, point.GetSegmentPlace().segment);
            m_item.Set(item3::kTextPositions,
                       {scaled(point.GetSegmentPlace().position), scaled(point.GetOverallPosition())});
        } else if (point.GetKind() == AttachKind::AtLineEnd) {
            using enum item3::Attachment;
            m_item.Set(item3::kAttachment, point.GetLineEnd() == LineEnd::Source ? AtSource : AtDestination);
            m_item.Set(item3::kTextAnchor, connection.GetAttachedPoint().GetAnchor());
        } else {
            return;
        }
        m_item.Set(item3::kTextHost, OldItemNumber(connection.GetHost()));
    }

    CMemoryArchive& m_ar;
    CDiagramObject& m_object;
    CFontTable& m_fonts;
    FixedBlock m_item{kThirdItem.size};
};

}  // namespace

void WriteTagged(CMemoryArchive& ar, CDiagramObject& object, const ClassNumbers& classes, CFontTable& fonts) {
    ItemWriter writer{ar, object, fonts};
    if (const CShape* const shape = object.AsShape())
        writer.WriteShape(*shape, classes);
    else if (const CLine* const line = object.AsLine())
        writer.WriteLine(*line);
    else if (const CTextBlock* const block = object.AsTextBlock())
        writer.WriteTextBlock(*block);
    else if (const COleObject* const embedded = object.AsOleObject())
        writer.WriteOleObject(*embedded);
}

}  // namespace ledgrove::older
