// The text block wrapper.
#include "automation/objectmodel/om_text_block.h"

#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_arrowhead_format.h"
#include "automation/objectmodel/om_diagram.h"
#include "automation/objectmodel/om_diagram_object.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_fill_format.h"
#include "automation/objectmodel/om_format.h"
#include "automation/objectmodel/om_graphic.h"
#include "automation/objectmodel/om_graphic_link.h"
#include "automation/objectmodel/om_line_format.h"
#include "automation/objectmodel/om_paragraph.h"
#include "automation/objectmodel/om_shadow_format.h"
#include "automation/objectmodel/om_shape.h"
#include "automation/objectmodel/om_text.h"
#include "automation/objectmodel/om_text_range.h"
#include "automation/objectmodel/wrapper_port.h"
#include "core/editing/transfer/commands/attach_text.h"
#include "core/lines/connections/connection.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/text_block.h"
#include "core/model/selection/selection.h"
#include "core/model/undo/transactions.h"
#include "core/text/areas/text_area_ref.h"
#include "core/text/model/rich_text.h"
#include "platform/graphics/symbols/symbol.h"
#include "resources/lines_ids.h"
#include "resources/object_model_ids.h"
#include "resources/objects_ids.h"

namespace ledgrove {
namespace {

// Serves one text block to automation clients, reading from the block directly and making its
// changes as undoable steps on its chart. ChartOfBlock guards the methods that need a chart by
// throwing when the block has none. Text and attachment changes then share one sequence: begin a
// transaction, return quietly if it is refused, edit, and end it. Format getters bind a new
// attribute holder to the block under a FormatKind, and the setters write a given format's
// attributes to the same kind. Text ranges, frames and paragraphs are requested for area 0, where
// the block's text lies.
CChart& ChartOfBlock(const CTextBlock& block) {
    CChart* chart = block.GetChart();
    // A block off its chart is held by the history, which alone may change it.
    if (!chart)
        ThrowOmError(E_UNEXPECTED);
    return *chart;
}

/// A new format object of the kind on the block, and its wrapper made by `wrap`.
template <class Interface, class Wrap>
ComPtr<Interface> BlockFormat(CTextBlock& block, FormatKind kind, Wrap&& wrap) {
    // The first callback ties the new holder to the block and the kind; the second passes it to
    // `wrap`, which fills `format`. The kind picks the property: GetLine and GetLeaderLine use the
    // same interface and the same `wrap`, and differ just in ObjectLine and LeaderLine.
    ComPtr<Interface> format;
    ThrowIfFailed(
        MakeOmFormat([&](COmAttributeHolder& holder) { holder.AttachToObject(block, kind); },
                     [&](COmAttributeHolder* holder) { return wrap(holder, kOmModelVersion, format.Put()); }));
    return format;
}

}  // namespace

ComPtr<IOmTextFrame> COmTextBlock::GetTextFrame() const {
    ComPtr<IOmTextFrame> frame;
    ThrowIfFailed(GetOmTextFrame(Native(), 0, false, kOmModelVersion, frame.Put()));
    return frame;
}

ComPtr<IOmParagraphs> COmTextBlock::GetParagraphs() const {
    ComPtr<IOmParagraphs> paragraphs;
    ThrowIfFailed(GetOmParagraphs(Native(), 0, false, kOmModelVersion, paragraphs.Put()));
    return paragraphs;
}

std::string COmTextBlock::GetText() const {
    return Native().GetText(true);
}

std::string COmTextBlock::GetTextLF() const {
    return Native().GetRawText(true);
}

void COmTextBlock::SetText(const std::string& text) {
    CTextBlock& block = Native();
    CObjectTransaction edit{ChartOfBlock(block), IDS_UNDO_TEXT, CObjectSet{block}};
    // A refused start is no error for the client: the call returns normally and the text stays as
    // it was.
    if (!edit.Begin())
        return;
    block.SetText(0, text, true);
    edit.End();
}

ComPtr<IOmApplication> COmTextBlock::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmDiagram> COmTextBlock::GetParent() const {
    ComPtr<IOmDiagram> diagram;
    // A block off its chart has no diagram to give, so the call throws E_UNEXPECTED from
    // ChartOfBlock instead of asking for the diagram of a null chart.
    ThrowIfFailed(GetOmDiagram(&ChartOfBlock(Native()), kOmModelVersion, diagram.Put()));
    return diagram;
}

ComPtr<IOmGraphic> COmTextBlock::GetGraphic() const {
    CTextBlock& block = Native();
    ComPtr<IOmGraphic> graphic;
    // The link names the block along with the symbol. SetGraphic builds the same kind of link for
    // its edit scope.
    ThrowIfFailed(
        GetOmGraphic(COmGraphicLink::CreateForObject(block.GetSymbol(), &block), 0, kOmModelVersion, graphic.Put()));
    return graphic;
}

void COmTextBlock::SetGraphic(IUnknown* graphic) {
    const CSymbol* given = GetSymbolOfGraphic(graphic);
    CTextBlock& block = Native();
    // Both cases end silently: an argument that yields no symbol, and a block off its chart, for
    // which the other setters throw through ChartOfBlock.
    if (!given || !block.GetChart())
        return;
    // A copy: later changes of the graphic's own symbol leave the frame as it is.
    Ref<CSymbol> frame = given->Duplicate();
    // The link is built on the symbol that the block has now, so the scope must begin before
    // SetSymbol replaces it. The link is declared before the scope that refers to it and so
    // outlives it, since locals are destroyed in reverse order.
    const std::unique_ptr<COmGraphicLink> link = COmGraphicLink::CreateForObject(block.GetSymbol(), &block);
    CGraphicEditScope scope{*link};
    if (!scope.Begin())
        return;
    block.SetSymbol(std::move(frame));
}

ComPtr<IOmTextRange> COmTextBlock::TextRange(std::int32_t start, std::int32_t end) const {
    const CRichText* text = Native().GetTextArea(0);
    // Missing text is measured as 0 characters, for which no bounds are valid. The length comes
    // from area 0, the same area that GetOmTextRange is given below.
    const int count = text ? text->GetCharCount() : 0;
    const std::optional<TextBounds> bounds = TextRangeBounds(count, start, end);
    // Bounds outside the text are refused without error information.
    if (!bounds)
        ThrowOmResultOnly(E_FAIL);
    ComPtr<IOmTextRange> range;
    ThrowIfFailed(GetOmTextRange(Native(), 0, bounds->first, bounds->last, false, kOmModelVersion, range.Put()));
    return range;
}

void COmTextBlock::DoUnattachFromLine() {
    CTextBlock& block = Native();
    const CConnection* connection = block.GetHostConnection();
    if (!connection)
        return;
    // Taken before the block is detached, because the connection that leads to the host may not
    // outlast DetachFromHosts.
    CDiagramObject& host = connection->GetHost();
    CObjectTransaction edit{ChartOfBlock(block), IDS_UNDO_DETACH_TEXT, CObjectSet{block}, Record::Geometry};
    if (!edit.Begin())
        return;
    // The transaction starts with the block alone, and the host joins its objects here, before the
    // detaching touches the pair. AddUnique keeps a single entry if the host is already there.
    edit.GetObjects().AddUnique(host);
    block.Redraw();  // while its bounds still hold the leader line
    block.DetachFromHosts();
    edit.End();
}

void COmTextBlock::DoAttachTo(IDispatch* object) {
    CTextBlock& block = Native();
    CChart& chart = ChartOfBlock(block);
    const std::optional<NativeObject> native = OmWrapperPort{}.FindNative(object);
    // Null in two cases: the argument leads to no native item, or the item found has no object.
    // The null test in the condition below must stay first, as the later tests dereference the
    // host.
    CDiagramObject* host = native ? native->object : nullptr;
    // Only another object of the block's own chart can carry it.
    if (!host || host == &block || host->GetChart() != &chart || IsHostOf(*host, block))
        return;
    // Host and block are both in the set before Begin, so the attachment is one undo step over the
    // pair.
    CObjectSet changed{*host};
    changed.AddUnique(block);
    CObjectTransaction edit{chart, IDS_UNDO_ATTACH_TEXT, changed, Record::Geometry};
    if (!edit.Begin())
        return;
    AttachTextToHost(*host, block);
    edit.End();
}

void COmTextBlock::CopyFormat(IUnknown* format, FormatKind kind, FormatPart part) {
    // Called for its exception alone: a block off its chart is refused before an attribute is
    // copied. In the call below, `kind` says which property of the block is written and `part`
    // which attributes are taken, so SetLine and SetLeaderLine share FormatPart::Line but differ
    // in kind.
    ChartOfBlock(Native());
    CopyOmFormatToObject(format, Native(), kind, part);
}

ComPtr<IOmFillFormat> COmTextBlock::GetFill() const {
    return BlockFormat<IOmFillFormat>(Native(), FormatKind::ObjectFill, GetOmFillFormat);
}

void COmTextBlock::SetFill(IUnknown* format) {
    CopyFormat(format, FormatKind::ObjectFill, FormatPart::Fill);
}

ComPtr<IOmLineFormat> COmTextBlock::GetLine() const {
    return BlockFormat<IOmLineFormat>(Native(), FormatKind::ObjectLine, GetOmLineFormat);
}

void COmTextBlock::SetLine(IUnknown* format) {
    CopyFormat(format, FormatKind::ObjectLine, FormatPart::Line);
}

ComPtr<IOmShadowFormat> COmTextBlock::GetShadow() const {
    return BlockFormat<IOmShadowFormat>(Native(), FormatKind::ObjectShadow, GetOmShadowFormat);
}

void COmTextBlock::SetShadow(IUnknown* format) {
    CopyFormat(format, FormatKind::ObjectShadow, FormatPart::Shadow);
}

ComPtr<IOmThreeDFormat> COmTextBlock::GetThreeD() const {
    return BlockFormat<IOmThreeDFormat>(Native(), FormatKind::ObjectThreeD, GetOmThreeDFormat);
}

void COmTextBlock::SetThreeD(IUnknown* format) {
    CopyFormat(format, FormatKind::ObjectThreeD, FormatPart::ThreeD);
}

ComPtr<IOmLineFormat> COmTextBlock::GetLeaderLine() const {
    return BlockFormat<IOmLineFormat>(Native(), FormatKind::LeaderLine, GetOmLineFormat);
}

void COmTextBlock::SetLeaderLine(IUnknown* format) {
    CopyFormat(format, FormatKind::LeaderLine, FormatPart::Line);
}

ComPtr<IOmArrowheadFormat> COmTextBlock::GetArrowhead(bool sourceEnd) const {
    ComPtr<IOmArrowheadFormat> arrowhead;
    // The holder covers the arrowheads of the leader line as one kind, so the end is not chosen by
    // the attachment. `sourceEnd` goes to the wrapper instead, which picks its end from it.
    ThrowIfFailed(
        MakeOmFormat([&](COmAttributeHolder& holder) { holder.AttachToObject(Native(), FormatKind::LeaderArrowheads); },
                     [&](COmAttributeHolder* holder) {
                         return GetOmArrowheadFormat(holder, sourceEnd, kOmModelVersion, arrowhead.Put());
                     }));
    return arrowhead;
}

void COmTextBlock::SetArrowhead(IUnknown* format, bool sourceEnd) {
    // As in CopyFormat, this refuses a block off its chart before anything is assigned.
    ChartOfBlock(Native());
    // The first callback attaches the holder to the block's arrowheads, and the second changes the
    // end given by `sourceEnd` within it. The opposite end thus keeps its arrowhead.
    AssignOmFormat([&](COmAttributeHolder& holder) { holder.AttachToObject(Native(), FormatKind::LeaderArrowheads); },
                   [&](COmAttributeHolder& holder) { ApplyArrowheadFormat(format, holder, sourceEnd); });
}

ComPtr<IOmArrowheadFormat> COmTextBlock::GetSourceArrowhead() const {
    return GetArrowhead(true);
}

void COmTextBlock::SetSourceArrowhead(IUnknown* format) {
    SetArrowhead(format, true);
}

ComPtr<IOmArrowheadFormat> COmTextBlock::GetDestArrowhead() const {
    return GetArrowhead(false);
}

void COmTextBlock::SetDestArrowhead(IUnknown* format) {
    SetArrowhead(format, false);
}

ComPtr<IOmShape> COmTextBlock::ConvertToShape() {
    CTextBlock& block = Native();
    // The conversion is an operation of selections, so it runs on a temporary one that holds just
    // this block. On success the block leaves its chart; while it is off, a SetText through this
    // wrapper throws E_UNEXPECTED.
    CShape* shape = CSelection{ChartOfBlock(block), CObjectSet{block}}.ConvertToShape();
    if (!shape)
        ThrowOmError(IDE_OM_MAKE_SHAPE_FAILED);
    ComPtr<IOmShape> wrapper;
    ThrowIfFailed(GetOmShape(shape, kOmModelVersion, wrapper.Put()));
    return wrapper;
}

ComPtr<IOmObject> COmTextBlock::GetObject() const {
    ComPtr<IOmObject> object;
    ThrowIfFailed(GetOmObject(&Native(), kOmModelVersion, object.Put()));
    return object;
}

std::optional<NativeObject> COmTextBlock::DescribeNative() const {
    CTextBlock& block = Native();
    // Read directly and not through ChartOfBlock, so that a block off its chart can still be
    // described: document and chart are then null, and the object is set.
    CChart* chart = block.GetChart();
    return NativeObject{.document = chart ? &chart->GetDocument() : nullptr, .chart = chart, .object = &block};
}

HRESULT GetOmTextBlock(CTextBlock* block, int version, IOmTextBlock** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    // The cache's address is formed just for a block that exists, so a null block is not
    // dereferenced here and is passed on as null.
    return GetCachedOm<COmTextBlock>(result, {block, block ? &block->GetWrapperCache() : nullptr});
}

}  // namespace ledgrove
