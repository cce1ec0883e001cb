// Text blocks, OLE objects and free lines from the graphic records of a Qor process chart.
#include "core/diagramtypes/lanes/departments.h"
#include "core/document/grov_doc.h"
#include "core/lines/connections/connection_list.h"
#include "core/lines/line.h"
#include "core/model/chart/chart.h"
#include "core/model/embedded/container_item.h"
#include "core/model/embedded/ole_object.h"
#include "core/model/objects/text_block.h"
#include "core/model/shapes/shape.h"
#include "core/text/model/rich_text.h"
#include "filters/qor/convert/formats.h"
#include "filters/qor/convert/objects/objects.h"
#include "filters/qor/file/reader.h"
#include "platform/base/com/variant.h"
#include "platform/graphics/symbols/symbol.h"

namespace ledgrove::qor {
namespace {

// Turns the graphic records of a chart into text blocks, OLE objects and lines, and in a second
// pass ties them to their hosts. QorImportGraphics hands each record it finds to a GraphicBuilder,
// which adds the object to the chart and returns it, or returns null and adds nothing. The objects
// are kept in graphicsByIndex under their position in the record list. QorAttachLabels goes
// through that map, reads the same records again for their hosts and makes the connections, so it
// has to run once all possible hosts exist.
enum class GraphicKind { Text = 0, Picture = 1, EmbeddedItem = 2, Figure = 3 };
enum class FigureKind { Line = 2, Rectangle = 3, Ellipse = 4, Arc = 5, Polygon = 6 };
enum class HostKind { Item = 2, Route = 3, Graphic = 4 };
// Applies to kDisplay of an embedded item. A text uses the same field, and AddBlock then shows the
// text only when it is 0.
constexpr int kShownAsIcon = 2;

/// A quarter of an ellipse, which starts at its top or bottom.
Ref<CSymbol> MakeArc(Point first, Point second, bool filled) {
    // The box is that of the whole ellipse, twice as wide and high as the quarter. From (100,100)
    // to (160,140), dx is 60 and dy is 40, so the box is {40,100,160,180} with its centre at
    // (100,140).
    const int dx = std::abs(first.x - second.x);
    const int dy = std::abs(first.y - second.y);
    const bool downward = second.y > first.y;
    const int top = downward ? first.y : first.y - 2 * dy;
    const Rect box{first.x - dx, top, first.x + dx, top + 2 * dy};
    // Puts the ends in anticlockwise order, with y growing downwards. In the example above
    // `second` is the right end, and right to top runs anticlockwise, so the two are swapped; a
    // quarter from the top to the left end keeps its order.
    if (downward ? second.x > first.x : second.x < first.x)
        std::swap(first, second);
    return filled ? CreatePie(box, first, second) : CreateArc(box, first, second);
}

/// Empty when the item offers no enhanced metafile.
Bytes ReadPicture(const COleClientItem& item) {
    const ComPtr<IDataObject> data = QueryAs<IDataObject>(item.GetOleObject());
    FORMATETC format{CF_ENHMETAFILE, nullptr, DVASPECT_CONTENT, -1, TYMED_ENHMF};
    StorageMedium medium;
    // The handles in the medium share a union, and tymed tells which one is in use, so it is
    // tested before hEnhMetaFile is read.
    if (!data || FAILED(data->GetData(&format, &medium)) || medium.tymed != TYMED_ENHMF)
        return {};
    // Without a buffer the call returns just the size; the second call fills the bytes. The result
    // is a copy that no longer depends on the medium.
    Bytes bytes(::GetEnhMetaFileBits(medium.hEnhMetaFile, 0, nullptr));
    ::GetEnhMetaFileBits(medium.hEnhMetaFile, static_cast<UINT>(bytes.size()), bytes.data());
    return bytes;
}

/// Makes the object of one record.
class GraphicBuilder {
public:
    // m_frame and m_format are computed from m_record, so m_record has to stay declared before
    // them: members are initialised in the order of their declaration, and `record` has been moved
    // from by then.
    GraphicBuilder(const ChartImport& chart, QorRecord record)
        : m_chart{chart},
          m_record{std::move(record)},
          m_frame{chart.GetGraphicFrame(m_record)},
          m_format{chart.document.ReadFormat(m_record.Get(graphic_record::kFormat))} {}

    /// The object is on the chart. Null when the record holds nothing that can be shown.
    CObjectRef Build() const {
        switch (GetKind()) {
        case GraphicKind::Text:
            return AddBlock(m_chart.document.symbols.QorMakeSymbol(m_record.Get(graphic_record::kSymbol)), m_frame);
        case GraphicKind::Picture:
            // An attachment that cannot be loaded becomes an empty span, for which AddPicture
            // returns null.
            return AddPicture(QorLoadAttachment(m_chart.document.source, GetAttachment()).value_or(ByteSpan{}));
        case GraphicKind::EmbeddedItem:
            return AddEmbeddedItem();
        case GraphicKind::Figure:
            return AddFigure(m_chart.heap.At(m_record.Get(graphic_record::kData)));
        }
        // Reached when the stored number matches no enumerator, which the cast in GetKind lets
        // through.
        return nullptr;
    }

private:
    GraphicKind GetKind() const { return static_cast<GraphicKind>(m_record.Get(graphic_record::kKind)); }
    int GetAttachment() const { return m_record.Get(graphic_record::kAttachment); }
    Point ReadPoint(const QorRecord& owner, PointField field) const { return m_chart.FromPage(GetPoint(owner, field)); }

    CObjectRef AddBlock(Ref<CSymbol> symbol, const Rect& frame) const {
        using namespace graphic_record;
        if (!symbol)
            return nullptr;
        const Ref<CTextBlock> block = MakeRef<CTextBlock>(std::move(symbol));
        m_chart.target.AddObject(*block);
        block->SetTextSizing(TextSizing::Fixed);
        block->SetPosition(CPosition2D{frame}, PositionChange::Adjust);
        // The font gives the text both its alignments, so the text needs no centring of its own first.
        ApplyFontToObject(*block, m_chart.document.ReadFont(m_record.Get(kFont)), m_format, WithOpaque::No);
        block->SetAttributes(MakeFillAttributes(m_format, WithShadowAndBorder::Yes));
        block->SetLeaderAttributes(MakeLineAttributes(m_format, {.arrowheads = true}));
        // Pictures and figures come through here too, and for a figure kData leads to the figure's
        // record instead of a text. The kind is therefore tested along with the flag.
        if (m_record.Get(kHasText) && GetKind() == GraphicKind::Text && m_record.Get(kDisplay) == 0)
            block->SetText(0, QorConvertLineBreaks(m_chart.heap.Text(m_record.Get(kData)), LineBreaks::Keep), false);
        return block;
    }

    CObjectRef AddPicture(ByteSpan metafile) const {
        return metafile.empty() ? nullptr : AddBlock(CreateFromMetafile(metafile, m_frame.GetSize()), m_frame);
    }

    CObjectRef AddEmbeddedItem() const {
        CGrovDoc& document = m_chart.document.target;
        const auto loaded = QorLoadEmbeddedItem(m_chart.document.source, GetAttachment(), &document);
        if (!loaded)
            return nullptr;
        // A static item is shown as a plain picture when it yields a metafile; otherwise it goes
        // on as an OLE object like the rest.
        if (loaded->GetKind() == COleClientItem::Kind::Static) {
            if (CObjectRef picture = AddPicture(ReadPicture(*loaded)))
                return picture;
        }

        const bool asIcon = m_record.Get(graphic_record::kDisplay) == kShownAsIcon;
        const Ref<COleObject> object = MakeRef<COleObject>(&document);
        // The new object has an item of its own, which takes over the content as a saved image.
        // `loaded` is just the source and is not put on the chart.
        object->GetItem()->LoadFromImage(loaded->SaveToImage());
        object->GetItem()->SetDrawAspect(asIcon ? DVASPECT_ICON : loaded->GetDrawAspect());
        object->SetRect(m_frame);
        // An icon keeps its own size and is centred on the frame. With a frame of
        // {100,100,500,300} and bounds of {100,100,200,200}, the centres are (300,200) and
        // (150,150), so it moves by (150,50).
        if (asIcon) {
            object->GetItem()->UpdateExtent();
            const Rect bounds = object->GetBounds();
            object->SetRect(bounds.Translated(m_frame.Center() - bounds.Center()));
        }
        m_chart.target.AddObject(*object);
        object->SetAttributes(MakeFillAttributes(m_format, WithShadowAndBorder::Yes));
        return object;
    }

    // The two points matter for lines and arcs alone; rectangles and ellipses come from the
    // record's frame, and a polygon from its own list. An unknown kind gives null.
    CObjectRef AddFigure(const QorRecord& figure) const {
        const Point first = ReadPoint(figure, figure_record::kFirstPoint);
        const Point second = ReadPoint(figure, figure_record::kSecondPoint);
        switch (static_cast<FigureKind>(figure.Get(figure_record::kKind))) {
        case FigureKind::Line:
            return AddLine(first, second);
        case FigureKind::Rectangle:
            return AddWhereDrawn(CreateRectangle(m_frame));
        case FigureKind::Ellipse:
            return AddWhereDrawn(CreateEllipse(m_frame));
        case FigureKind::Arc:
            return AddWhereDrawn(MakeArc(first, second, !m_format.transparent));
        case FigureKind::Polygon:
            return AddPolygon(m_chart.heap.Entries(figure, figure_record::kPoints));
        }
        return nullptr;
    }

    // Frames the block by the symbol's own space, not by m_frame, so an arc or a polygon stays
    // where its points put it. The space is normalised before it is read as the frame. The symbol
    // must not be null.
    CObjectRef AddWhereDrawn(const Ref<CSymbol>& symbol) const {
        symbol->NormalizeCoordinateSpace();
        return AddBlock(symbol, symbol->GetCoordinateSpace());
    }

    CObjectRef AddPolygon(const QorArray& entries) const {
        std::vector<Point> points;
        for (const QorRecord& entry : entries)
            points.push_back(ReadPoint(entry, figure_record::kPointEntry));
        if (points.size() < 2)
            return nullptr;
        // An unfilled polygon counts as closed only when its last point repeats the first, as in
        // (0,0), (50,0), (50,50), (0,0).
        return AddWhereDrawn(CreatePolygon(points, !m_format.transparent || points.front() == points.back()));
    }

    CObjectRef AddLine(Point from, Point to) const {
        const Ref<CLine> line = MakeRef<CLine>();
        line->SetPoints({from, to});
        line->SetRoutingStyle(RoutingStyle::Direct);
        m_chart.target.AddObject(*line);
        line->SetAttributes(MakeLineAttributes(m_format, {.arrowheads = true}));
        return line;
    }

    // Held by reference, so a builder must not outlive the import state.
    const ChartImport& m_chart;
    QorRecord m_record;
    Rect m_frame;
    QorFormatRecord m_format;
};

CDiagramObject* FindHost(const ChartImport& chart, const QorRecord& graphic) {
    switch (static_cast<HostKind>(graphic.Get(graphic_record::kHostKind))) {
    case HostKind::Item:
        return chart.FindShape(GetKey(graphic, graphic_record::kHostItem));
    case HostKind::Route:
        return FindObject(chart.connectorsByRoute, graphic.Get(graphic_record::kHostIndex));
    // The host may come later in the list than the graphic itself, because attaching starts after
    // all graphics have been made.
    case HostKind::Graphic:
        return FindObject(chart.graphicsByIndex, graphic.Get(graphic_record::kHostIndex));
    }
    return nullptr;
}

/// The object stays where it is and follows the host from then on; a line, which hangs on hosts by its ends alone,
/// stays free. A text on a line has a leader from `anchor`.
void AttachToHost(CChart& chart, CDiagramObject& host, CDiagramObject& object, Point anchor) {
    // The offsets below are taken from the present positions, which is what keeps the object in
    // place. A centre of (340,170) with an anchor of (300,200) on a line gives (40,-30).
    const Point centre = object.GetPosition().GetCenterPt();
    const CAttachPoint hostPoint =
        host.AsLine()
            ? CAttachPoint::NearLine(host.GetNormalizedPosition().UnMapPoint(kThousandths, anchor), centre - anchor)
            : CAttachPoint::FromCentre(Anchor::Centre, centre - host.GetPosition().GetCenterPt());
    const CAttachPoint objectPoint = CAttachPoint::AtAnchor(Anchor::None);
    // A graphic can name its own index as its host, so the host is also compared with the object
    // itself.
    if (host.IsAttachKindSupported(hostPoint.GetKind()) && object.IsAttachKindSupported(objectPoint.GetKind()) &&
        &host != &object && !IsHostOf(host, object))
        chart.GetConnections().Connect(host, object, {hostPoint, objectPoint});
}

}  // namespace

void QorImportGraphics(ChartImport& chart) {
    const QorArray handles = chart.heap.Entries(chart.info, chart_info::kGraphics);
    CDiagramObject* lastAtBack = nullptr;
    for (int index = 0; handles.Has(index); ++index) {
        const std::optional<QorRecord> record = chart.heap.Find(handles[index].Get(kHandleEntry));
        const CObjectRef object = record ? GraphicBuilder{chart, *record}.Build() : nullptr;
        if (!object)
            continue;
        // The key is the position in the list, not a count of objects made: if record 1 yields
        // nothing, the keys are 0 and 2. Host indexes and QorAttachLabels rely on this. Lines are
        // entered too, before they are skipped below.
        chart.graphicsByIndex[index] = object;
        if (object->AsLine())
            continue;

        // Graphics not in front go to the head of the list, each right after the previous one, so
        // they keep their order among themselves. With shapes S and T, back graphics A and C end
        // up as A, C, S, T.
        if (!record->Get(graphic_record::kInFront)) {
            CObjectList& layer = *object->GetOwnerList();
            CDiagramObject* const following = lastAtBack ? lastAtBack->GetNext() : layer.GetHead();
            // The object may already be in its place, for instance as the sole entry of the list,
            // and must not be moved before itself.
            if (following != object.Get())
                layer.MoveBefore(*object, following);
            lastAtBack = object.Get();
        }
        if (CDepartments& lanes = chart.target.GetDepartments(); lanes.IsEnabled())
            lanes.UpdateShapeDepartments(*object);
    }
}

void QorAttachLabels(const ChartImport& chart) {
    for (const auto& [index, object] : chart.graphicsByIndex) {
        // The map has keys only for records that were found during the import, so the lookup has a
        // value here.
        const QorRecord record = chart.heap.FindIn(chart.info, chart_info::kGraphics, index).value();
        if (CDiagramObject* const host = FindHost(chart, record))
            AttachToHost(chart.target, *host, *object,
                         chart.FromPage(GetPoint(record, graphic_record::kAttachPosition)));
    }
}

}  // namespace ledgrove::qor
