// Turns the object items of both generations into diagram objects.
#include "filters/older/items/item_reader.h"

#include "core/data/fields/field_storage.h"
#include "core/data/links/legacy_links.h"
#include "core/data/values/field_settings.h"
#include "core/document/grov_doc.h"
#include "core/lines/legacy_sizes.h"
#include "core/lines/line.h"
#include "core/model/chart/chart.h"
#include "core/model/embedded/container_item.h"
#include "core/model/embedded/ole_object.h"
#include "core/model/objects/text_block.h"
#include "core/model/records/memory_archive.h"
#include "core/text/model/rich_text.h"
#include "core/text/records/older_text_forms.h"
#include "filters/older/blocks/item_layouts.h"
#include "filters/older/definitions/shape_definitions.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/small_record.h"
#include "platform/base/text/resource_strings.h"
#include "platform/graphics/symbols/symbol.h"
#include "resources/chart_ids.h"

namespace ledgrove::older {
namespace {

// Reads one object item and builds the diagram object it describes. `ReadItem` fetches the fixed
// record, and `ItemReader` chooses a type, fills in the common fields and then reads the parts
// that follow in the archive: text, field values, and what the kind of object needs. A layout
// table tells where a field lies in either generation, and `IsThird` guards what just one of them
// has. Line labels and connections are collected in the archive's `ItemByproducts`, since the
// objects they join are known by id alone. An item that can't be read whole is reported and
// answered with null.
constexpr Rect kFallbackGraphic{0, 0, 100, 100};

// Maps a part given in thousandths into the frame: in a frame from 0 to 200, the part from 250 to
// 750 lies from 50 to 150.
Rect GetPartOf(const Rect& frame, const Rect& thousandths) {
    const CPosition2D whole{frame};
    return Rect::FromCorners(whole.MapPoint(kThousandths, thousandths.TopLeft()),
                             whole.MapPoint(kThousandths, thousandths.BottomRight()));
}

// Holds the record of one item while the archive stands just behind it. The methods that read from
// the archive move it on, so their order is the order of the file.
class ItemReader {
public:
    ItemReader(CMemoryArchive& ar, const ItemLayout& layout, FixedBlock item)
        : m_ar{ar}, m_layout{layout}, m_item{std::move(item)} {}

    CObjectRef Read() {
        const ItemKind kind = m_item.Get(kItemKind);
        const std::optional<ObjectType> type = ChooseType(kind);
        if (!type) {
            // No object stands for a kind that the generation does not have; what the item held is lost, which the
            // person hears of.
            m_ar.OnBadRecord();
            return nullptr;
        }
        const CObjectRef object = CDiagramObject::CreateByType(*type, m_ar.GetDocument());
        // In a master item the class number field holds a mark instead of a number, and another
        // field tells which default object it stands for.
        if ((kind == ItemKind::Shape || kind == ItemKind::Picture) && IsMasterItem())
            m_ar.RegisterDefaultObject(*object, static_cast<DefaultObjectKind>(m_item.Get(m_layout.masterSlot)));
        DecodeCommonFields(*object);

        const bool hasText = kind == ItemKind::Shape || kind == ItemKind::Text;
        // The operands run in the order in which the parts are stored, and the first failure stops
        // the rest, because the archive no longer stands at a known part.
        if ((hasText && !ReadMainText(*object)) || (IsThird() && !ReadValues(*object)) || !ReadRest(*object, kind)) {
            // The item is passed over, and the document is told that the file is damaged.
            m_ar.OnBadRecord();
            return nullptr;
        }
        object->SetFlag(ObjectFlag::LayoutPending);
        return object;
    }

private:
    // Compares addresses, not contents, so the layout must be the `kThirdItem` object itself; a
    // copy would be treated as the second generation.
    bool IsThird() const { return &m_layout == &kThirdItem; }
    bool IsMasterItem() const { return m_item.Get(m_layout.classNumber) == kMasterItemMark; }
    Rect GetFrame() const { return CDrawInfo::OlderUnitstoLP(m_item.Get(m_layout.frame)); }

    std::optional<ObjectType> ChooseType(ItemKind kind) const {
        switch (kind) {
        case ItemKind::Shape:
            // Such an item becomes a text block though its kind is still `Shape`. `Read` goes by
            // the kind when it looks for the main text, and so still reads it.
            if (IsMasterItem() || (!IsThird() && m_item.Get(m_layout.isText) == 1))
                return ObjectType::TextBlock;
            return IsThird() && (m_item.Get(item3::kShapeFlags) & item3::kLegendFlag) != 0 ? ObjectType::Legend
                                                                                           : ObjectType::Shape;
        case ItemKind::Line:
            return ObjectType::Line;
        case ItemKind::Picture:
            return ObjectType::TextBlock;
        case ItemKind::Text:
            // The second generation has neither text items nor OLE items; `Read` reports one as a
            // bad record.
            return IsThird() ? std::optional{ObjectType::TextBlock} : std::nullopt;
        case ItemKind::OleObject:
            return IsThird() ? std::optional{ObjectType::OleObject} : std::nullopt;
        }
        // Reached when the stored number matches none of the kinds, which a value taken from a
        // file may do.
        return std::nullopt;
    }

    void DecodeCommonFields(CDiagramObject& object) const {
        object.SetAutoFitAllowed(true);
        object.SetLegacyNumber(m_item.Get(m_layout.legacyNumber));
        object.SetTextSizing(static_cast<TextSizing>(m_item.Get(m_layout.textSizing)));
        object.SetId(m_item.Get(m_layout.id));
        if (IsThird())
            object.SetIndicatorRect(CDrawInfo::OlderUnitstoLP(m_item.Get(item3::kIndicator)));
    }

    std::unique_ptr<CRichText> ReadText() {
        return ReadOldRichText(m_ar, m_ar.GetDocument()->GetFontTable(), m_ar.GetVersion());
    }

    bool ReadMainText(CDiagramObject& object) {
        // The text is read before the type is looked at, because a legend's item has one too and
        // the archive must get past it.
        std::unique_ptr<CRichText> text = ReadText();
        if (object.IsKindOf(ObjectType::Legend))
            return true;  // It makes its own.
        if (!text)
            return false;
        text->SetOwner(&object);
        object.SetTextArea(std::move(text), 0);
        return true;
    }

    // An archive error among the values becomes a plain failure, so that `Read` gives up this item
    // and not the whole file. Other exceptions pass through.
    bool ReadValues(CDiagramObject& object) try {
        const int hours = m_item.Get(item3::kHoursPerDay);
        const int days = m_item.Get(item3::kDaysPerWeek);
        // The two settings are applied as a pair: 8 hours with 0 days changes neither.
        if (hours != 0 && days != 0) {
            SetFieldsHoursPerDay(hours);
            SetFieldsDaysPerWeek(days);
        }
        object.SetFieldValues(ReadFieldValues(m_ar.GetFile(), StoredValueLayout::Sixteen));
        return true;
    } catch (const CArchiveException&) {
        return false;
    }

    // Goes by the object that was made and not by the item's kind, since a shape item may have
    // become a text block. Shapes and lines place themselves; the others get the frame here.
    bool ReadRest(CDiagramObject& object, ItemKind kind) {
        if (CShape* const shape = object.AsShape())
            return ReadShape(*shape);
        if (CLine* const line = object.AsLine())
            return ReadLine(*line);

        object.SetPosition(CPosition2D{GetFrame()}, PositionChange::Placement);
        if (kind == ItemKind::Text)
            AttachText();
        else if (kind == ItemKind::OleObject)
            ReadOleItem(*object.AsOleObject());
        else if (object.AsTextBlock() && (IsThird() || kind == ItemKind::Picture))
            return ReadBitmap(*object.AsTextBlock());
        return true;
    }

    /// A pen's width, in logical units.
    int DecodeWidth(int stored) const { return IsThird() ? PenWidthFromOld(stored) : CDrawInfo::LPtoPointSize(stored); }

    CAttributeSet DecodeItemPen(const FixedBlock& block) const {
        CAttributeSet attributes;
        DecodePen(block, attributes);
        // Set after `DecodePen`, so that the width converted for this generation is the one that
        // stands.
        attributes.SetAttribute(Attribute::LineWidth, DecodeWidth(block.Get(pen::kWidth)));
        return attributes;
    }

    // Shapes

    bool ReadShape(CShape& shape) {
        // Both fields must be set before a note's text follows in the archive. It lies before the
        // links, so reading it later would take link data for text.
        if (m_item.Get(m_layout.hasNote) != 0 && m_item.Get(m_layout.hasNoteText) != 0) {
            shape.SetNote(ReadText());
            shape.SetPrintNote(true);
            if (!shape.GetNote())
                return false;
        }
        const ShapeDefinition& definition = FindDefinition();
        shape.SetShapeClass(definition.shapeClass.Get());
        // The shape covers just the part of the item's frame that the graphic fills, not the whole
        // frame.
        shape.SetPosition(CPosition2D{GetPartOf(GetFrame(), definition.graphicRect)}, PositionChange::Placement);
        ReadLinks(shape);

        const FixedBlock lookBlock = m_item.Get(m_layout.look);
        // Pen and fill are taken from the item just for classes that use the default format; the
        // shadow applies to all.
        if (definition.shapeClass->UsesDefaultFormat()) {
            shape.SetAttributes(DecodeItemPen(lookBlock.Get(look::kPen)));
            shape.SetAttributes(DecodeFill(lookBlock));
        }
        shape.SetAttributes(DecodeShadow(lookBlock));
        shape.SetNumberFromText(m_item.Get(m_layout.number), m_item.Get(m_layout.numberShown) != 0);
        if (shape.GetNumberTextItem() && &definition != &GetFallback())
            shape.SetNumberPlacement(definition.numberPlacement);
        return true;
    }

    /// Stands in for every definition that the file lacks.
    ShapeDefinition& GetFallback() { return m_ar.GetTable<ShapeDefinition>(); }

    const ShapeDefinition& FindDefinition() {
        const auto& definitions = m_ar.GetTable<ShapeDefinitions>().byKey;
        // The key has to match the one under which `ReadOldLibrary` filed the class.
        const auto found =
            definitions.find(IsThird() ? m_item.Get(m_layout.classNumber) : m_item.Get(item2::kClassKey));
        if (found != definitions.end())
            return found->second;

        ShapeDefinition& fallback = GetFallback();
        // Made when the first definition is missing and then shared by further items of this
        // archive. Its graphic rectangle is the whole frame, so such a shape is as large as its
        // item.
        if (!fallback.shapeClass) {
            const auto rectangle = MakeRef<CShapeClass>();
            rectangle->SetName(LoadResString(IDS_CONVERTED_SHAPE_NAME));
            rectangle->SetSymbol(CreateRectangle(kFallbackGraphic));
            fallback.shapeClass = &AdoptClass(m_ar.GetChart()->GetShapeClassList(), *rectangle);
            fallback.graphicRect = kThousandths;
        }
        return fallback;
    }

    void ReadLinks(CShape& shape) {
        // The item just announces which links there are; the conversion gets the archive along
        // with these marks. This comes after the note, in the order of the file.
        LegacyShapeLinks announced;
        announced.hasDiagram = m_item.Get(m_layout.hasDiagramLink) != 0;
        announced.hasLaunch = m_item.Get(m_layout.hasLaunchLink) != 0;
        if (IsThird())
            announced.accumulateData = m_item.Get(item3::kLinkAccumulates) != 0;
        ConvertLegacyShapeLinks(*shape.GetLinks(), m_ar, announced);
    }

    // Splits one code into a kind and a pattern. Codes below `kFirstPatternFill` are hollow or
    // solid, and the kind is then stored as the pattern too. From there on code n gives pattern n
    // - 1.
    CAttributeSet DecodeFill(const FixedBlock& block) const {
        const int code = block.Get(look::kFillCode);
        CAttributeSet fill{{Attribute::FillColor, block.Get(look::kFillColor)},
                           {Attribute::SecondColor, kWindowTextColor}};
        if (code < kFirstPatternFill) {
            const FillKind kind = code == kHollowFill ? FillKind::None : FillKind::Solid;
            fill.SetAttribute(Attribute::FillKind, kind);
            fill.SetAttribute(Attribute::Pattern, kind);
            return fill;
        }
        fill.SetAttribute(Attribute::FillKind, FillKind::Pattern);
        fill.SetAttribute(Attribute::Pattern, code - 1);
        // A pattern on white gets a fixed pair of colours: the window text colour twice in the
        // third generation, black with white in the second.
        if (block.Get(look::kFillColor) == kWhite) {
            fill.SetAttribute(Attribute::FillColor, IsThird() ? kWindowTextColor : kBlack);
            fill.SetAttribute(Attribute::SecondColor, IsThird() ? kWindowTextColor : kWhite);
        }
        return fill;
    }

    // A kind beyond the last known one means no shadow. The third generation stores the offset as
    // a width, which is turned into an index; the second generation's value is used as it is.
    CAttributeSet DecodeShadow(const FixedBlock& block) const {
        const int kind = block.Get(look::kShadowKind);
        const int offset = block.Get(look::kShadowOffset);
        return {{Attribute::ShadowColor, block.Get(look::kShadowColor)},
                {Attribute::ShadowKind, kind > kLastItemShadowKind ? kNoShadow : kind},
                {Attribute::ShadowOffset, IsThird() ? StemWidthToIndex(offset) : offset}};
    }

    // Lines

    bool ReadLine(CLine& line) {
        const auto style = static_cast<RoutingStyle>(m_item.Get(m_layout.routing));
        // A number above `Free` is no known style and falls back to `Direct`.
        line.SetRoutingStyle(style <= RoutingStyle::Free ? style : RoutingStyle::Direct);
        line.SetPoints(ReadPoints());
        // What follows the points differs: the third generation may have segment data, which is
        // passed over, and the second has the labels.
        if (IsThird())
            SkipSegments();
        else if (!ReadLabels())
            return false;

        CAttributeSet attributes = DecodeItemPen(m_item.Get(m_layout.pen));
        DecodeArrows(m_item.Get(m_layout.arrows), attributes);
        // Needs both the pen and the arrows in the set, hence its place after the two decoders.
        TieArrowsToPen(attributes);
        line.SetAttributes(attributes);
        // The ends come after the routing style and the id are set, as `ConnectEnd` uses both.
        for (const LineEnd end : kLineEnds)
            ConnectEnd(line, end, m_item.Get(m_layout.lineEnds[ToUnderlying(end)]));
        line.SetFlag(ObjectFlag::ConnectionsUnresolved);
        return true;
    }

    // The second generation keeps two points in the item itself. With a count of 2 both come from
    // there and no point items follow; with 5 the first comes from the item and four items supply
    // the rest, the last point included. The third generation reads all its points from items.
    CPtsArray ReadPoints() {
        const std::size_t count = m_item.Get(m_layout.pointCount);
        CPtsArray points;
        if (!IsThird()) {
            points.push_back(CDrawInfo::OlderUnitstoLP(m_item.Get(item2::kFirstPoint)));
            if (count <= 2)
                points.push_back(CDrawInfo::OlderUnitstoLP(m_item.Get(item2::kLastPoint)));
        }
        while (points.size() < count)
            points.push_back(CDrawInfo::OlderUnitstoLP(
                ReadRequiredItem(m_ar, Tag::LinePoint, line_point::kSize).Get(line_point::kPoint)));
        return points;
    }

    void SkipSegments() {
        // The segment data is optional, so its tag is looked at without being taken. The check for
        // the end comes first, because there may be no byte left to look at.
        if (m_ar.AtEnd() || m_ar.View(1).front() != ToUnderlying(Tag::LineSegments))
            return;
        m_ar.Skip(sizeof(Tag));
        // A 16-bit length stands in front of the data; it is read first and then that many bytes
        // are skipped.
        m_ar.Skip(m_ar.Read<std::uint16_t>());
    }

    bool ReadLabels() {
        for (int left = m_item.Get(m_layout.labelCount); left > 0; --left) {
            const std::optional<FixedBlock> place = ReadTaggedRecord(m_ar, Tag::LineLabel, item2::kLabelSize);
            const auto label = MakeRef<CTextBlock>();
            // The label's text follows its own record, so each pair is read together. Without the
            // record the text isn't tried.
            if (!place || !ReadMainText(*label))
                return false;
            label->SetPosition(CPosition2D{CDrawInfo::OlderUnitstoLP(place->Get(item2::kLabelFrame))},
                               PositionChange::Placement);
            label->SetFlag(ObjectFlag::LayoutPending);
            m_ar.GetTable<ItemByproducts>().labels.Append(*label);
        }
        return true;
    }

    // Sets the side on which the line leaves and, if the end has a host, notes the connection by
    // ids. The host need not have been read yet.
    void ConnectEnd(CLine& line, LineEnd end, const FixedBlock& block) {
        const auto side = static_cast<Side>(block.Get(line_end::kSide));
        // Applies to free ends too, as it precedes the check for a host. A number beyond `Left`
        // becomes `Any`.
        line.SetEndSide(end, side <= Side::Left ? side : Side::Any);
        const ObjectId other = block.Get(line_end::kHost);
        if (other == kNoObjectId)
            return;

        const CAttachPoint lineEnd = CAttachPoint::AtLineEnd(end);
        const CAttachPoint place = CAttachPoint::InFrame(block.Get(line_end::kPlace));
        const SegmentPlace onLine{block.Get(line_end::kSegment), block.Get(line_end::kSegmentPosition)};
        // A segment other than 0 means that the end lies on another line, and this is tested
        // before the routing style. Otherwise a cause-and-effect line is named first and its host
        // second, the reverse of the other cases.
        if (onLine.segment != 0)
            AddConnection({other, line.GetId(), {CAttachPoint::OnSegment(onLine, onLine.position), lineEnd}});
        else if (line.GetRoutingStyle() == RoutingStyle::CauseAndEffect)
            AddConnection({line.GetId(), other, {lineEnd, place}});
        else
            AddConnection({other, line.GetId(), {place, lineEnd}});
    }

    void AddConnection(const StoredConnection& connection) {
        m_ar.GetTable<ItemByproducts>().connections.push_back(connection);
    }

    // Text blocks and OLE objects

    void AttachText() {
        // Fields of the third layout can be used without a check here, since `ChooseType` lets
        // text items through for that generation alone.
        const ObjectId host = m_item.Get(item3::kTextHost);
        if (host == kNoObjectId)
            return;
        CAttachPair pair;
        if (const item3::Attachment attachment = m_item.Get(item3::kAttachment);
            attachment == item3::Attachment::OnSegment) {
            // Text positions are stored on a coarser scale. The factor stretches them so that
            // `kTextEndPosition` becomes `kEndPosition`.
            constexpr int kScale = kEndPosition / item3::kTextEndPosition;
            const Point positions = m_item.Get(item3::kTextPositions);
            pair = {
                CAttachPoint::OnSegment({m_item.Get(item3::kTextSegment), positions.x * kScale}, positions.y * kScale),
                CAttachPoint::AtAnchor(Anchor::Centre)};
        } else {
            // Whatever is neither on a segment nor at the source counts as the destination end.
            pair = {CAttachPoint::AtLineEnd(attachment == item3::Attachment::AtSource ? LineEnd::Source
                                                                                      : LineEnd::Destination),
                    CAttachPoint::AtAnchor(static_cast<Anchor>(m_item.Get(item3::kTextAnchor)))};
        }
        AddConnection({host, m_item.Get(m_layout.id), pair});
    }

    // An item without a bitmap is complete and succeeds. A wrong tag or a picture that can't be
    // decoded fails, and `Read` then drops the whole object.
    bool ReadBitmap(CTextBlock& block) {
        if (m_item.Get(m_layout.hasBitmap) == 0)
            return true;
        if (m_ar.Read<Tag>() != Tag::Bitmap)
            return false;
        CMemFile file{m_ar.ReadArray<std::uint8_t>()};
        const std::optional<Bytes> packed = ReadDIBFile(file, file.GetLength());
        const Ref<CSymbol> picture = packed ? CreateBitmapSymbol(*packed) : nullptr;
        if (picture)
            block.SetSymbol(picture);
        return picture != nullptr;
    }

    // Unlike a bad bitmap, a failed OLE item doesn't cost the object: its item is closed, the
    // archive is told, and the object stays in its frame.
    void ReadOleItem(COleObject& object) try {
        if (m_item.Get(item3::kHasOleItem) != 0)
            object.GetItem()->ReadLegacyItem(m_ar);
    } catch (const CException&) {
        object.CloseItem();
        m_ar.NoteUncreatableObject();
    }

    CMemoryArchive& m_ar;
    const ItemLayout& m_layout;
    const FixedBlock m_item;
};

// The record is taken from the archive before the document and the chart are checked, so without
// them the answer is null but the record has been passed. Just a missing record is reported as
// bad.
CObjectRef ReadItem(CMemoryArchive& ar, const ItemLayout& layout) {
    std::optional<FixedBlock> item = ReadTaggedRecord(ar, Tag::Object, layout.size);
    if (!item)
        ar.OnBadRecord();
    if (!item || !ar.GetDocument() || !ar.GetChart())
        return nullptr;
    return ItemReader{ar, layout, std::move(*item)}.Read();
}

}  // namespace

CObjectRef ReadLegacyObject2(CMemoryArchive& ar) {
    return ReadItem(ar, kSecondItem);
}

CObjectRef ReadLegacyObject3(CMemoryArchive& ar) {
    return ReadItem(ar, kThirdItem);
}

}  // namespace ledgrove::older
