// Draws a server item, and renders it in the formats of a copy.
#include "core/editing/transfer/server_item.h"

#include "core/diagramtypes/shapeclasses/shape_lib_entry.h"
#include "core/document/grov_doc.h"
#include "core/editing/transfer/drop_source.h"
#include "core/editing/transfer/formats/clip_formats.h"
#include "core/editing/transfer/formats/clip_info.h"
#include "core/editing/transfer/formats/embedding.h"
#include "core/editing/transfer/formats/metafile_picture.h"
#include "core/editing/transfer/formats/shape_data.h"
#include "core/editing/transfer/formats/transfer_stream.h"
#include "core/model/chart/chart.h"
#include "core/model/events/events.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "core/ports/filter_port.h"
#include "core/text/clipboard/text_formats.h"
#include "core/text/model/rich_text.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/file.h"
#include "platform/base/text/strings.h"
#include "platform/graphics/drawing/draw_info.h"

#include <algorithm>

namespace ledgrove {

namespace {

// Draws a chart, or some of its objects, as an embedded or linked item, and fills a data source
// with the formats of a copy. An item for a copy gets its objects from SetObjects, and a linked
// item gets its rectangle from an item name. GetShownRect settles which area counts, and drawing,
// the stated extent and the drag offset all build on it. OnGetClipboardData gathers the native
// stream, the embedding, the shape data, the picture and the text; DoDragDrop sets the drag offset
// first and then uses the same gathering.
constexpr char kItemNameSeparator = ';';
/// Around the objects, so that the picture does not cut their outlines.
constexpr int kItemRoom = 12;
/// What a 16-bit coordinate holds.
constexpr int kShortest = -32768;
constexpr int kLongest = 32767;

GUID MakeFreshGuid() {
    GUID guid{};
    ThrowIfFailed(::CoCreateGuid(&guid));
    return guid;
}

// The test goes both ways: everything carried is selected, and everything selected is carried.
// Groups among the carried objects pass without being selected themselves. The empty set is
// refused explicitly, because all_of is true for it.
bool IsWholeSelection(const CChart& chart, const CObjectSet& objects) {
    const auto isCarried = [&](const CDiagramObject& object) { return objects.Contains(object); };
    const auto isSelected = [](const CDiagramObject& object) { return object.AsGroup() || object.IsSelected(); };
    return !objects.IsEmpty() && std::ranges::all_of(objects, isSelected) &&
           std::ranges::all_of(chart.GetSelection().GetObjects(), isCarried);
}

void OfferSelectionAsOlderDrawing(DataSource& source, CGrovDoc& document) try {
    // The filter is handed only the document, not the set of objects, so the caller must first
    // make sure that the set is the whole selection. The format is offered only when the filter
    // reports success.
    if (CMemFile file; Port<FilterPort>::Get().CopyLegacyDrawing(file, document))
        source.CacheData(GetOlderDrawingClipboardFormat(), file.TakeBytes());
} catch (const CException&) {
    // The copy is whole without this format.
}

}  // namespace

// The sides are written as left, top, right and bottom, the order in which ParseItemName takes
// them: a rectangle from (10, 20) to (110, 70) gives 10;20;110;70.
std::string MakeItemName(const Rect& rect) {
    std::string name = IntToText(rect.left);
    for (const int side : {rect.top, rect.right, rect.bottom})
        name += kItemNameSeparator + IntToText(side);
    return name;
}

Rect ParseItemName(std::string_view name) {
    const auto takeSide = [&name] {
        const std::string_view field = name.substr(0, name.find(kItemNameSeparator));
        // The last field has no separator after it, and remove_prefix must not go past the end.
        // From 10;20 the first call removes three characters; the second would remove three of the
        // remaining two, so the count is cut to two.
        name.remove_prefix(std::min(field.size() + 1, name.size()));
        return TextToInt(field);
    };
    // Each call shortens the name, so the order matters; braces guarantee that it runs from left
    // to right.
    return {takeSide(), takeSide(), takeSide(), takeSide()};
}

CGrovSrvrItem::CGrovSrvrItem(CChart& chart) : m_chart{chart} {}

CGrovSrvrItem::CGrovSrvrItem(CChart& chart, std::string_view itemName)
    : m_chart{chart}, m_rect{ParseItemName(itemName)}, m_isLinked{true} {}

CGrovSrvrItem::~CGrovSrvrItem() = default;

Rect GetItemRect(const CObjectSet& objects) {
    return objects.GetBounds({BoundsOption::DrawBounds, BoundsOption::NoMargin}).Inflated(kItemRoom);
}

void CGrovSrvrItem::SetObjects(const CObjectSet& objects) {
    m_objects = objects.CopyExpanded();
    // Measured from the expanded set, the same one that OnDraw passes to the chart.
    m_rect = GetItemRect(m_objects);
}

void CGrovSrvrItem::SetLibraryEntry(Ref<CShapeLibEntry> entry) {
    m_libraryEntry = std::move(entry);
}

// An item without a rectangle of its own stands for the whole document.
Rect CGrovSrvrItem::GetShownRect() const {
    return m_rect.IsEmpty() ? m_chart.GetDocument().GetServerExtent() : m_rect;
}

Size CGrovSrvrItem::OnDraw(HDC dc) const {
    const Rect shown = GetShownRect();
    // An old-style metafile keeps each coordinate in 16 bits. A picture that reaches beyond them is drawn from its own
    // corner, at the scale that fits it in them; the receiver stretches it to the same size.
    const auto fits = [](int low, int high) { return low >= kShortest && high <= kLongest; };
    const bool beyondReach =
        ::GetObjectType(dc) == OBJ_METADC && !(fits(shown.left, shown.right) && fits(shown.top, shown.bottom));
    // The division rounds down, so one is added to make the longer side fit. A rectangle of 70000
    // by 20000 gives 70000 / 32767 + 1 = 3 and is recorded as 23333 by 6666. A small one that
    // merely lies far out gets scale 1 and is just moved to the origin.
    const int scale = beyondReach ? std::max(shown.Width(), shown.Height()) / kLongest + 1 : 1;
    // At least 1 for each side: a thin picture of 70000 by 2 would otherwise be recorded with a
    // height of 2 / 3 = 0, and an extent of zero cannot be mapped.
    const Rect recorded =
        beyondReach ? Rect::FromSize({}, {std::max(shown.Width() / scale, 1), std::max(shown.Height() / scale, 1)})
                    : shown;
    ::SetMapMode(dc, MM_ANISOTROPIC);
    ::SetWindowOrgEx(dc, recorded.left, recorded.top, nullptr);
    ::SetWindowExtEx(dc, recorded.Width(), recorded.Height(), nullptr);
    CDrawInfo info{dc, shown};
    if (beyondReach) {
        // The drawing still works in chart coordinates; these two rectangles tell it how to bring
        // them into the recorded range.
        info.SetLogicalRect(shown);
        info.SetOutputRect(recorded);
    }
    info.SetOutputKind(OutputKind::Metafile);
    info.SetOptions(DrawOption::Picture);
    // Null asks for the whole chart, not for an empty drawing.
    m_chart.Draw(info, m_objects.IsEmpty() ? nullptr : &m_objects);
    // The true size is returned even when the recording was scaled down.
    return CDrawInfo::LPtoHIMETRIC(shown.GetSize());
}

Size CGrovSrvrItem::OnGetExtent() const {
    return CDrawInfo::LPtoHIMETRIC(m_chart.GetDocument().GetServerExtent().GetSize());
}

void CGrovSrvrItem::OnShow() const {
    FireDocumentEvent(m_chart.GetDocument(), ChartEvent::OnServerItemOpen);
}

// The shape must have a class, which OnGetClipboardData checks before the call.
void CGrovSrvrItem::OfferShape(DataSource& source, CShape& shape) const {
    const CShapeClipFormats& formats = CShapeClipFormats::Get();
    const Ref<CShapeLibEntry> named = BuildLibEntryFromShape(shape, *shape.GetShapeClass());
    CShapeClipInfo info{{shape.GetName(), named->GetName(EntryName::Second), named->GetName(EntryName::Third)},
                        {formats.shape8}};
    source.CacheData(formats.clipInfo, info.Build());
    if (const CShapeClass& shapeClass = *shape.GetShapeClass(); shapeClass.HasProject()) {
        // A fresh GUID is made on every call, so two copies of the same shape differ in it;
        // otherwise the copy carries the GUID of its class.
        info.guidText = GuidToText(m_freshGuid ? MakeFreshGuid() : shapeClass.GetGuid());
        info.scriptTime = shapeClass.GetProject().scriptTime;
        source.CacheData(formats.guidInfo, info.BuildGuidInfo());
    }
    // A library entry that was set with SetLibraryEntry is written in place of the shape's own
    // data.
    source.CacheData(formats.shape8, m_libraryEntry ? WriteShapeDataForEntry(&m_chart.GetDocument(), *m_libraryEntry)
                                                    : WriteShapeDataForShape(shape));
}

void CGrovSrvrItem::OfferText(DataSource& source) const {
    for (const CDiagramObject& object : m_objects) {
        if (const CRichText* text = object.GetTextArea(0); text && !text->IsEmpty()) {
            for (const CLIPFORMAT format : GetObjectTextFormats())
                source.CacheData(format, RenderTextFormat(*text, format));
            // Only the first object with text in its first area is offered; the texts of the
            // others are not joined to it.
            return;
        }
    }
}

ComPtr<DataSource> CGrovSrvrItem::OnGetClipboardData() const {
    const ComPtr<DataSource> source = MakeRef<DataSource>();
    // The native format and the embedding hand out the same stream, which can take megabytes.
    const ComPtr<IStream> native = WriteNativeData(m_chart, m_objects);
    const Size extent = CDrawInfo::LPtoHIMETRIC(GetShownRect().GetSize());
    source->CacheData(GetNativeClipboardFormat(), native);
    const CGrovDoc& document = m_chart.GetDocument();
    OfferEmbedding(*source, native, extent, document.GetPathName(), GetItemName(),
                   CDrawInfo::LPtoHIMETRIC(m_dragOffset), document.GetTitle());
    // The older format can hold only what is selected in the document, so it is left out when the
    // item carries anything else.
    if (IsWholeSelection(m_chart, m_objects))
        OfferSelectionAsOlderDrawing(*source, m_chart.GetDocument());
    // Shape data describes one shape, so it is offered only when the set holds a single object and
    // that object is a shape with a class.
    CShape* const single = m_objects.GetCount() == 1 ? m_objects.GetAt(0)->AsShape() : nullptr;
    if (single && single->GetShapeClass())
        OfferShape(*source, *single);
    OfferPicture(*source, extent, [this](HDC dc) { OnDraw(dc); });
    OfferText(*source);
    return source;
}

DWORD CGrovSrvrItem::DoDragDrop(HWND source, Point grab) {
    // Has to be set before OnGetClipboardData, which writes it into the embedding. A grab at (130,
    // 60) in an item whose corner is at (100, 50) gives an offset of (30, 10).
    m_dragOffset = grab - GetShownRect().TopLeft();
    return RunDragDrop(*OnGetClipboardData(), source, m_droppedOnSource);
}

}  // namespace ledgrove
