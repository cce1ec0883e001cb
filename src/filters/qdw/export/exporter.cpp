// The header of the file, and the records of each kind of diagram object.
#include "filters/qdw/export/exporter.h"

#include <algorithm>
#include <unordered_set>

#include "core/diagramtypes/lanes/department.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/document/grov_doc.h"
#include "core/lines/connections/connection.h"
#include "core/lines/line.h"
#include "core/model/chart/chart.h"
#include "core/model/embedded/container_item.h"
#include "core/model/embedded/ole_object.h"
#include "core/model/objects/group.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/objects/text_block.h"
#include "core/model/page/page_layout.h"
#include "core/model/shapes/shape.h"
#include "filters/qdw/export/symbol_writer.h"
#include "platform/base/io/archive.h"

namespace ledgrove::qdw {
namespace {

using Word = std::uint16_t;
using Long = std::uint32_t;
using Byte = std::uint8_t;

constexpr std::size_t kOleChunkSize = 10000;
// Set in kRouting for orthogonal lines; other lines write 0 there.
constexpr Byte kRightAngleRouting = 0x80;

/// The finest in which the largest chart's coordinates fit 16 bits.
FileUnits ChooseFileUnits(const CGrovDoc& document) {
    // Starts at 0, so a document without charts passes both tests below and keeps kUnitsPerInch.
    int extent = 0;
    for (const CChart& chart : document.GetCharts()) {
        const Rect area = chart.GetPageLayout().GetDrawingArea();
        const Size paper = chart.GetPageLayout().GetSetup().paper;
        const Size objects = chart.GetExtent(true);
        extent = std::max({extent, area.right, area.bottom, paper.cx, paper.cy, objects.cx, objects.cy});
    }
    // With kUnitsPerInch the conversion multiplies and divides by the same number, so lengths come
    // out unchanged. From 32767 upwards the default units scale the extent first, and only if the
    // scaled extent still exceeds 32767 is the export refused.
    const FileUnits units{extent < INT16_MAX ? kUnitsPerInch : kDefaultFileUnits};
    if (units(extent) > INT16_MAX)
        throw TooLargeException{};
    return units;
}

// The paper is the largest over all charts, but the margins are those of the first chart alone.
PageSizeRecord DescribePaper(const CGrovDoc& document, FileUnits units) {
    const Point paper = GetLargestPaperCorner(document);
    // Without charts there is no setup to ask, so the margins of a default PageSetup stand in.
    const Margins first =
        (document.GetChartCount() > 0 ? document.GetChart(0).GetPageLayout().GetSetup() : PageSetup{}).margins;
    // Four margin widths carried in a Rect, not a rectangle: TopLeft() is the left and top margin,
    // BottomRight() the right and bottom one.
    const Rect margins = units(Rect{first.left, first.top, first.right, first.bottom});
    PageSizeRecord record;
    // Paper and margins are converted before the subtraction, so inner size plus margins gives
    // back the converted paper exactly. In unscaled units, paper 850 by 1100 with margins of 50
    // leaves 750 by 1000.
    record.Set(PageSizeRecord::kInnerSize, units(paper) - margins.TopLeft() - margins.BottomRight());
    record.Set(PageSizeRecord::kMargins, margins);
    return record;
}

/// Most of these values mean nothing to us; they are the ones that readers of the format are used to.
void WriteHeader(ByteSink& out, const CGrovDoc& document, FileUnits units) {
    using namespace std::string_view_literals;
    WriteRecord(out, RecordId::Header, Pack(kCurrentVersion));
    // The template arguments of Pack fix the width of each field, so a value must not change type
    // when it is edited: here one word and two bytes.
    WriteRecord(out, RecordId::Producer, Pack<Word, Byte, Byte>(2, 2, 0));
    WriteRecord(out, RecordId::Revision, Pack<Word>(5));
    // The sv suffix keeps the two trailing NULs in the length; a plain C string would end at the
    // first of them.
    WriteRecord(out, RecordId::Title, AsBytes("Quorvenlatch Drawing\0\0"sv));
    WriteRecord(out, RecordId::Background, Pack<Long>(kWhite));
    WriteRecord(out, RecordId::Settings, Pack<Word>(0));
    WriteRecord(out, RecordId::PageOptions, Pack<Word>(0));
    WriteRecord(out, RecordId::Units, Pack<Word>(units.PerInch()));
    WriteRecord(out, RecordId::ViewOptions, Pack<Byte>(7));
    WriteRecord(out, RecordId::PageSize, DescribePaper(document, units).GetBytes());
    WriteRecord(out, RecordId::PageArrangement,
                Pack<Long, Long, Word, Word, Word, Word>(0xFFFFFFFF, 0, 1, 1, 15, 0xFFFF));
    WriteRecord(out, RecordId::Resolution, Pack<Long>(96));
}

CAttributeSet GetAttributesOf(const CDiagramObject& object) {
    CAttributeSet attributes;
    object.GetAttributes(attributes);
    return attributes;
}

// A connection knows its host and its attached object, and the shape may be either, so the other
// end is the one listed. The objects named here may not have been written yet; PageStream looks up
// their numbers in CopyTo.
std::vector<PageStream::Reference> ListAttached(const CDiagramObject& shape) {
    std::vector<PageStream::Reference> references;
    for (const CConnection* connection : shape.GetConnections()) {
        const CDiagramObject& other =
            &connection->GetHost() == &shape ? connection->GetAttached() : connection->GetHost();
        references.push_back({ReferenceKind::Attached, &other});
    }
    return references;
}

// Walks one document into m_stream. The caller writes the pages in order and then copies the
// stream to the file; the set of written groups and the gradients last for all pages.
class Exporter {
public:
    Exporter(ByteSink& file, FileUnits units, bool selectedOnly)
        : m_units{units}, m_selectedOnly{selectedOnly}, m_texts{file, m_stream, units} {}

    const PageStream& GetStream() const { return m_stream; }

    // Lanes come before the layers, so their boxes stand ahead of every object of the page.
    void WritePage(CChart& chart, int index) {
        m_stream.WritePage(index);
        for (CDepartment* lane : chart.GetDepartments().GetLanes())
            WriteLane(*lane);
        for (int layer = 0; layer < chart.GetLayerCount(); ++layer)
            WriteLayer(*chart.GetLayer(layer));
    }

private:
    // Writes the lane's body, then its header box, then its texts. The header box must come last
    // of the two, because a text belongs to the figure before it. No object is introduced, so a
    // lane has no number that a reference could find.
    void WriteLane(CDepartment& lane) {
        m_symbols.WriteBoxRecord(CPosition2D{lane.GetLaneRect()}, FillBundleFromAttrSet(lane.GetLaneFill()));
        m_symbols.WriteBoxRecord(CPosition2D{lane.GetHeaderBox()}, FillBundleFromAttrSet(GetAttributesOf(lane)));
        m_texts.WriteTextsOf(lane);
    }

    void WriteLayer(const CLayer& layer) {
        // The count has 16 bits and is clamped, so 70000 objects are recorded as 65535. This
        // differs from a group, whose member count throws when it does not fit.
        m_stream.Write(RecordId::Layer,
                       Pack<Word, Word>(layer.GetLayerIndex(), std::min<int>(layer.GetCount(), UINT16_MAX)));
        m_stream.Write(RecordId::LayerName, AsBytes(layer.GetName()));
        m_stream.Write(RecordId::LayerVisible, Pack<Word>(layer.IsVisible()));
        m_stream.Write(RecordId::LayerLocked, Pack<Word>(layer.IsLocked()));
        m_stream.Write(RecordId::LayerPrintable, Pack<Word>(layer.IsPrintable()));
        CObjectIterator objects{layer.GetChart(), LayerMode::Single, false};
        objects.SetSingleLayer(layer.GetLayerIndex());
        for (CDiagramObject& object : objects) {
            if (!IsWanted(object))
                continue;
            // A group stands in no layer: it is written where its lowest member stands.
            CDiagramObject* outermost = &object;
            // Climbs through nested groups: for a shape in group B inside group A this ends at A,
            // and WriteGroup then descends through B to the shape.
            while (outermost->GetGroup())
                outermost = outermost->GetGroup();
            // insert() reports true only the first time, so a group met through five members is
            // written once. Since the set outlives the layer, a group with members in several
            // layers is written in the first of them. Ungrouped objects never enter the set.
            if (outermost == &object || m_writtenGroups.insert(outermost).second)
                WriteObject(*outermost);
        }
    }

    bool IsWanted(const CDiagramObject& object) const {
        return (!m_selectedOnly || object.IsSelected()) && !object.HasCapability(Capability::Hidden);
    }

    // A text block that its line writes, and an OLE object without an item, satisfy no branch and
    // leave no record. WriteGroup comes back here for its members, so groups nest to any depth.
    void WriteObject(CDiagramObject& object) {
        if (CShape* shape = object.AsShape())
            WriteShape(*shape);
        else if (const CLine* line = object.AsLine())
            WriteLine(*line);
        else if (CTextBlock* block = object.AsTextBlock(); block && !IsWrittenByLine(*block))
            WriteTextBlock(*block);
        else if (const CGroup* group = object.AsGroup())
            WriteGroup(*group);
        else if (const COleObject* embedded = object.AsOleObject(); embedded && embedded->GetItem())
            WriteOleObject(*embedded);
    }

    void WriteShape(CShape& shape) {
        // The draw info below keeps a pointer to this set, so it must stay a named local until the
        // symbol is written.
        const CAttributeSet attributes = GetAttributesOf(shape);
        const CSymbolDrawInfo how{shape.GetPosition(), shape.GetFormFit(), &attributes};
        // Must come before the symbol: the next figure or group to be written takes the shape's
        // number.
        m_stream.Introduce(&shape);
        if (!shape.GetSymbol() || !m_symbols.Write(*shape.GetSymbol(), how, ListAttached(shape))) {
            // A failed Write has written nothing, so the introduction is still pending. With no
            // text there will be no figure either, and it is withdrawn; otherwise the next
            // object's figure would be numbered as this shape.
            if (shape.GetText().empty())
                return m_stream.Introduce(nullptr);
            // An invisible box, which takes the shape's number and gives the text a figure to
            // belong to.
            m_symbols.WriteBoxRecord(shape.GetNormalizedPosition(), std::nullopt);
        }
        m_texts.WriteTextsOf(shape);
    }

    // Decides who writes a label, and is asked from both sides: WriteObject skips the block when
    // this holds, and WriteLine writes it. Both must use the same test, or a label would appear
    // twice or not at all. A block with a visible frame needs a figure of its own, and an empty or
    // unwanted line has no figure to carry a text.
    bool IsWrittenByLine(const CTextBlock& block) const {
        const CConnection* connection = block.GetHostConnection();
        const CLine* line = connection ? connection->GetHost().AsLine() : nullptr;
        return line && !line->IsEmpty() && IsWanted(*line) && !block.HasVisibleFrame();
    }

    void WriteTextBlock(CTextBlock& block) {
        const CAttributeSet attributes = GetAttributesOf(block);
        m_stream.Introduce(&block);
        // The symbol is dereferenced only for a visible frame. In either case a figure precedes
        // the text.
        if (!block.HasVisibleFrame() ||
            !m_symbols.Write(*block.GetSymbol(), {block.GetPosition(), nullptr, &attributes}))
            m_symbols.WriteBoxRecord(block.GetNormalizedPosition(), std::nullopt);
        m_texts.WriteTextsOf(block);
    }

    void WriteLine(const CLine& line) {
        // Leaves before Introduce, so no introduction is left pending for the next object.
        if (line.IsEmpty())
            return;
        m_stream.Introduce(&line);
        WriteLinePath(line);
        // Both ends are listed as soon as one is connected. The free end has a null object, which
        // is never numbered, so it resolves to kNoObjectNumber.
        if (line.GetConnectedObject(LineEnd::Source) || line.GetConnectedObject(LineEnd::Destination)) {
            for (const LineEnd end : kLineEnds) {
                // The side fills both halves of the value: side 2 gives 0x00020002.
                const auto side = static_cast<Long>(line.GetEndSide(end));
                m_stream.AddReference({ReferenceKind::LineEnd, line.GetConnectedObject(end), side << 16 | side});
            }
        }
        // Labels follow the line's figure and its references, so the connection table stands
        // directly behind the line's own records.
        for (const CConnection* connection : HostedConnections(line)) {
            CTextBlock* label = connection->GetAttached().AsTextBlock();
            if (label && IsWrittenByLine(*label) && !label->GetText().empty())
                m_texts.WriteTextsOf(*label, &line);
        }
    }

    // Writes exactly one figure, which takes the number WriteLine has announced.
    void WriteLinePath(const CLine& line) {
        const Rect box = m_units(line.GetBounds());
        const RoutingStyle style = line.GetRoutingStyle();
        const CLineBundle pen = LineBundleFromAttrSet(GetAttributesOf(line));
        // A copy, made relative to the box's corner: with the corner at (100, 200), a point at
        // (150, 260) becomes (50, 60). Both are converted first, so origin plus point gives the
        // converted page position without a second rounding.
        CPtsArray points = line.GetPoints();
        for (Point& point : points)
            point = m_units(point) - box.TopLeft();

        ObjectRecord record;
        record.Set(ObjectRecord::kOrigin, box.TopLeft());
        record.Set(ObjectRecord::kBox, box);
        m_formats.SetPen(record, pen);
        FormatWriter::SetArrowheads(record, pen);
        // A straight line keeps its two ends in the object record itself and has no Points record.
        if (style == RoutingStyle::Free && points.size() == 2) {
            record.Set(ObjectRecord::kKind, ObjectKind::Line);
            record.Set(ObjectRecord::kLineStart, points.front());
            record.Set(ObjectRecord::kLineEnd, points.back());
            return m_stream.WriteFigure(record);
        }
        record.Set(ObjectRecord::kKind, IsCurved(style) ? ObjectKind::OpenBezier : ObjectKind::Polyline);
        record.Set(ObjectRecord::kFillColor, ToFillColor(pen.color));
        record.Set(ObjectRecord::kPointCount, static_cast<Word>(points.size()));
        record.Set(ObjectRecord::kRouting, IsOrthogonal(style) ? kRightAngleRouting : 0);
        // The Points record must come straight after the object that states its count.
        m_stream.WriteFigure(record);
        m_stream.WritePoints(points);
    }

    void WriteGroup(const CGroup& group) {
        ObjectRecord record;
        record.Set(ObjectRecord::kKind, ObjectKind::Group);
        // Only the size is given, with the corner at zero; the members carry their own page
        // positions.
        record.Set(ObjectRecord::kBox, m_units(Rect::FromSize({}, group.GetBounds().GetSize())));
        // The number goes to the group itself, since WriteGroup takes it before it calls the
        // lambda.
        m_stream.Introduce(&group);
        m_stream.WriteGroup(record, {}, [&] {
            for (CDiagramObject& member : group.GetMemberSet())
                WriteObject(member);
        });
    }

    void WriteOleObject(const COleObject& object) {
        CMemFile blob;
        CArchive ar{blob, ArchiveMode::Store};
        object.GetItem()->Write(ar, true);
        WriteRect(ar, m_units(object.GetBounds()));
        // The size is written in any case, so an item without an extent stores a zero size and the
        // layout stays the same.
        WriteSize(ar, object.GetItem()->GetExtent().value_or(Size{}));

        const ByteSpan bytes = blob.GetBytes();
        // Rounds up: 25000 bytes announce 3 chunks, of 10000, 10000 and 5000 bytes, and 20000
        // bytes announce 2.
        m_stream.Write(RecordId::OleObject, Pack<Long>((bytes.size() + kOleChunkSize - 1) / kOleChunkSize));
        for (std::size_t start = 0; start < bytes.size(); start += kOleChunkSize)
            m_stream.Write(RecordId::OleChunk, bytes.subspan(start, std::min(kOleChunkSize, bytes.size() - start)));
    }

    FileUnits m_units;
    bool m_selectedOnly;
    // Declared before the writers, because members are constructed in this order and the writers
    // are given the stream. m_formats keeps a reference to it, so a copied Exporter would still
    // write to the first one's stream.
    PageStream m_stream;
    TextWriter m_texts;
    FormatWriter m_formats{m_stream, m_units};
    SymbolWriter m_symbols{m_stream, m_formats, m_texts, m_units};
    // Outermost groups only; nested ones are reached through them.
    std::unordered_set<const CDiagramObject*> m_writtenGroups;
};

}  // namespace

// Width and height are compared separately, so the result may be a paper no chart has: 850 by 1100
// and 1100 by 850 give 1100 by 1100.
Point GetLargestPaperCorner(const CGrovDoc& document) {
    Point corner;
    for (const CChart& chart : document.GetCharts()) {
        const Size size = chart.GetPageLayout().GetSetup().paper;
        corner = {std::max(corner.x, size.cx), std::max(corner.y, size.cy)};
    }
    return corner;
}

Bytes ExportDocument(CGrovDoc& document, bool selectedOnly) {
    // Comes first, as the header states the units and a document that is too large must throw
    // before anything is written.
    const FileUnits units = ChooseFileUnits(document);
    ByteWriter file;
    WriteHeader(file, document, units);
    Exporter exporter{file, units, selectedOnly};
    for (int index = 0; index < document.GetChartCount(); ++index)
        exporter.WritePage(document.GetChart(index), index);
    // The pages are copied only now that all objects have their numbers. Anything m_texts has put
    // directly into the file meanwhile therefore stands between the header and the pages.
    exporter.GetStream().CopyTo(file);
    WriteRecord(file, RecordId::Page, Pack<Long>(0));
    WriteRecord(file, RecordId::End);
    return file.TakeBytes();
}

}  // namespace ledgrove::qdw
