// Chooses among the formats of pasted data, and places what they give.
#include "core/editing/transfer/paste.h"

#include "core/app/grov_app.h"
#include "core/app/messages.h"
#include "core/document/storage/stream_names.h"
#include "core/editing/transfer/commands/text_edit_commands.h"
#include "core/editing/transfer/dropped_files.h"
#include "core/editing/transfer/formats/clip_formats.h"
#include "core/editing/transfer/formats/object_descriptor.h"
#include "core/editing/transfer/formats/transfer_stream.h"
#include "core/editing/transfer/object_transfer.h"
#include "core/editing/transfer/readers/picture_reader.h"
#include "core/model/chart/chart.h"
#include "core/model/embedded/container_item.h"
#include "core/model/embedded/ole_object.h"
#include "core/model/events/events.h"
#include "core/model/objects/text_block.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "core/model/styles/font_style.h"
#include "core/model/undo/geometry_undo.h"
#include "core/model/undo/transactions.h"
#include "core/ports/filter_port.h"
#include "core/text/clipboard/text_formats.h"
#include "core/text/fonts/font_table.h"
#include "core/text/model/rich_text.h"
#include "core/text/rtf/rtf.h"
#include "platform/base/com/data_source.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/storage.h"
#include "platform/base/system/handles.h"
#include "platform/framework/busy_cursor.h"
#include "platform/graphics/drawing/draw_info.h"
#include "resources/transfer_ids.h"

#include <algorithm>

namespace ledgrove {

namespace {

/// How far from the originals copies lie that keep their lanes.
constexpr Point kLaneCopyOffset{kUnitsPerInch / 8, kUnitsPerInch / 8};

// True for a lane object itself and for a shape that is flagged as lying in a lane. PasteNative
// uses it to decide whether the pasted objects keep their places.
bool BelongsToLanes(const CDiagramObject& object) {
    return object.AsDepartment() || (object.AsShape() && object.AsShape()->GetLaneFlags().Has(LaneFlag::InLane));
}

/// Null when a handler of its creation deleted it.
CShape* AddPictureShape(CChart& chart, CPictureDataReader& reader) {
    // The reference keeps the shape alive through AddObject, so that its chart can still be asked
    // for after a handler removed it.
    const Ref<CShape> shape = CreatePictureShape(chart, reader);
    chart.AddObject(*shape);
    return shape->GetChart() ? shape.Get() : nullptr;
}

// A trial run: the data is pasted into a scratch text that belongs to no object. PasteText can
// thus refuse unreadable data before it opens a transaction.
bool HoldsReadableText(const CChart& chart, IDataObject& data, CLIPFORMAT format) {
    const CFontStyle& style = chart.GetDefaultFontStyle(DefaultFont::TextBlock);
    // A table of its own, so that the trial adds no fonts to the document.
    CFontTable fonts;
    return CRichText::Create(style.GetAlignmentFlags(), fonts, kDrawingBounds.GetSize(), style.GetTextFormat(),
                             style.color)
        ->Paste(data, format);
}

// Data without RTF is read as an empty text. The answer is true only when the text could be parsed
// and the parser had to skip an object in it.
bool HoldsRtfWithObject(IDataObject& data) {
    const Bytes rtf = GetGlobalData(data, GetRTFClipboardFormat()).value_or(Bytes{});
    const std::optional<RtfContent> content = RTFReadDocument(AsText(rtf));
    return content && content->skippedObject;
}

/// One paste of one data object. Each way of pasting reads all that it needs before it changes the chart.
class Paster {
public:
    // Keeps references only, so the chart, the data object and the options must outlive it.
    // PasteData uses it as a temporary within one expression.
    Paster(CChart& chart, IDataObject& data, const PasteOptions& options)
        : m_chart{chart}, m_data{data}, m_options{options} {}

    bool Paste() { return m_options.format != 0 ? PasteFormat(m_options.format) : PasteBestFormat(); }

private:
    /// Data that turns out to be damaged is as good as absent.
    static bool Attempt(const std::function<bool()>& paste) {
        // Turns a CException into false, so that the search can go on to the next format.
        // Exceptions of other types pass through.
        try {
            return paste();
        } catch (const CException&) {
            return false;
        }
    }

    // Tries the formats from the richest to the poorest and stops at the first that gives
    // something. The order is our own objects, files, an embeddable source, the formats as the
    // data lists them, and at last whatever OLE can make of the data.
    bool PasteBestFormat() {
        // Our own objects come first; when they give nothing, the data's other formats are tried.
        const CLIPFORMAT native = GetNativeClipboardFormat();
        const bool hasNative = HasGlobalData(m_data, native);
        if (hasNative && PasteFormat(native))
            return true;
        if (OpenDroppedFiles(m_data))
            return true;
        if (hasNative) {
            // Read once already (a large copy is megabytes, and it would give nothing again); nor is the same copy
            // embedded instead, which would start another editor to show what gave nothing here.
            return std::ranges::any_of(ListFormats(m_data), [&](CLIPFORMAT format) {
                return format != native && !IsEmbedding(format) && PasteFormat(format);
            });
        }
        // Taken ahead of the list, so that an embeddable object wins over a picture or text of it
        // that the source may list earlier.
        if (HasData(m_data, m_system.embedSource, TYMED_ISTORAGE) && PasteFormat(m_system.embedSource))
            return true;
        return std::ranges::any_of(ListFormats(m_data), [this](CLIPFORMAT format) { return PasteFormat(format); }) ||
               Attempt([this] { return PasteOleObject(0); });
    }

    bool IsEmbedding(CLIPFORMAT format) const {
        return format == m_system.objectDescriptor || m_system.EmbedsOrLinks(format);
    }

    // The tests go from the specific to the general, and the first that fits decides alone. An
    // unknown format gives false, and so does a CException on the way.
    bool PasteFormat(CLIPFORMAT format) {
        return Attempt([&] {
            if (format == GetNativeClipboardFormat()) {
                // Read where the data object put it: a large copy is megabytes.
                const ReceivedData native{m_data, format, TYMED_HGLOBAL};
                // Both the received medium and the lock live until PasteNative returns, which they
                // must, as the bytes are read in place.
                return native && PasteNative(LockedGlobal{native->hGlobal}.GetBytes());
            }
            // A descriptor only describes an object and holds none, so nothing is embedded for it:
            // either the data has a drawing or files of ours, or this format gives nothing.
            if (format == m_system.objectDescriptor)
                return PasteOwnDocument();
            if (m_system.EmbedsOrLinks(format))
                return PasteOwnDocument() || PasteOleObject(format);
            // An enhanced metafile is a picture that a person picks: the older one stands for it otherwise.
            if (IsPictureFormat(format) || (format == CF_ENHMETAFILE && format == m_options.format))
                return PastePicture(format);
            if (IsTextFormat(format))
                return PasteText(format);
            return format == GetOlderDrawingClipboardFormat() && PasteOlderDrawing();
        });
    }

    /// A drawing that another program holds embedded, or a file of ours.
    bool PasteOwnDocument() {
        const std::optional<ObjectDescriptor> descriptor = ObjectDescriptor::Of(m_data);
        // Without a descriptor, or with that of another program, only files are left to try.
        if (!descriptor || descriptor->classId != CGrovApp::GetAppClsid())
            return OpenDroppedFiles(m_data);
        // The first of the two formats that is offered as a storage decides. When its stream is
        // absent or empty of objects, the second is not tried.
        for (const CLIPFORMAT format : {m_system.embedSource, m_system.embeddedObject}) {
            if (const ReceivedData embedding{m_data, format, TYMED_ISTORAGE})
                return PasteNative(ReadStream(*embedding->pstg, kContentsStream));
        }
        return false;
    }

    // An absent stream gives false. The optional keeps the bytes alive while the overload below
    // reads them.
    bool PasteNative(const std::optional<Bytes>& stream) { return stream && PasteNative(ByteSpan{*stream}); }
    bool PasteNative(ByteSpan stream) {
        CTransferReadContext read;
        // Reads everything before Insert opens a transaction, so damaged data throws while the
        // chart is still as it was.
        ReadNativeData(m_chart, stream, read);
        // Both answers are taken before the insertion, which may change the data it is given.
        const bool fromLanes = !read.laneNames.empty() || read.departments;
        // Lanes that come along make room for their shapes: those lie in them already.
        const bool withLanes = read.departments != nullptr;
        return !read.objects.IsEmpty() && Insert([&] {
            CObjectSet objects = InsertTransferData(m_chart, read);
            // Lanes count only when no point was asked for: a given point wins over them.
            const bool keepLanes = !m_options.point && fromLanes && std::ranges::any_of(objects, BelongsToLanes);
            // There are three outcomes. Objects that bring their lanes are left where the
            // insertion put them; objects from lanes that come without them move an eighth of an
            // inch right and down, which keeps them near their lane; all others go to the given
            // point or into the view.
            if (!(keepLanes && withLanes))
                Move(objects, keepLanes ? kLaneCopyOffset : GetWayToPlace(objects));
            return objects;
        });
    }

    bool PasteOleObject(CLIPFORMAT format) {
        // The object stays outside the chart until the last line, so an exception on the way
        // leaves the chart alone.
        const auto object = MakeRef<COleObject>(&m_chart.GetDocument());
        CGrovCntrItem& item = *object->GetItem();
        if (m_options.link)
            item.CreateLinkFromData(m_data);
        else if (!Attempt([&] { return item.CreateFromData(m_data), true; }))
            item.CreateStaticFromData(m_data, m_system.EmbedsOrLinks(format) ? 0 : format);

        const std::optional<ObjectDescriptor> descriptor = ObjectDescriptor::Of(m_data);
        if (const ReceivedData icon{m_data, CF_METAFILEPICT, TYMED_MFPICT, DVASPECT_ICON})
            item.SetIconicMetafile(icon->hMetaFilePict);
        if (m_options.asIcon.value_or(descriptor && descriptor->aspect == DVASPECT_ICON))
            item.SetDrawAspect(DVASPECT_ICON);
        // OLE gives extents in hundredths of a millimetre, so 2540 by 1270 becomes one inch by
        // half an inch. A missing extent becomes 0 by 0, which fails the test below and gives the
        // one-inch square of GetInsertRect.
        const Size extent = CDrawInfo::HIMETRICtoLP(item.GetExtent().value_or(Size{}));
        const bool hasSize = extent.cx > 0 && extent.cy > 0 && COleObject::FitsTheDrawing(extent);
        object->SetRect(hasSize ? Rect::FromSize({}, extent) : GetInsertRect(m_chart));
        return InsertOne([&] { return m_chart.AddObject(*object), object.Get(); });
    }

    bool PastePicture(CLIPFORMAT format) {
        CPictureDataReader reader{m_data, format};
        // Data without a picture ends here, before an undo step is opened.
        return reader.HasData() && InsertOne([&] { return AddPictureShape(m_chart, reader); });
    }

    bool PasteText(CLIPFORMAT format) {
        // Another format may show what the text would leave out.
        if (m_options.format == 0 && format == GetRTFClipboardFormat() && HoldsRtfWithObject(m_data))
            return false;
        return HoldsReadableText(m_chart, m_data, format) &&
               InsertOne([&] { return PasteTextBlock(m_chart, m_data, GetInsertRect(m_chart).TopLeft(), format); });
    }

    // Has a transaction of its own instead of going through Insert, since the filter port adds to
    // the chart itself and answers no set of objects. The selection is therefore not changed here.
    bool PasteOlderDrawing() {
        CMemFile file{GetGlobalData(m_data, GetOlderDrawingClipboardFormat()).value_or(Bytes{})};
        CChartTransaction edit{m_chart, IDS_UNDO_PASTE};
        // The filter runs only if the transaction could begin. When either fails, End is not
        // reached.
        if (!edit.Begin() || !Port<FilterPort>::Get().PasteLegacyDrawing(file, m_chart))
            return false;
        edit.End();
        return true;
    }

    /// Runs `add` as the undo step, and selects the objects that it answers.
    bool Insert(const std::function<CObjectSet()>& add) {
        // When `add` throws, End is skipped and the exception goes on to the Attempt around the
        // format.
        CObjectTransaction edit{m_chart, IDS_UNDO_PASTE};
        if (!edit.Begin())
            return false;
        // The set is stored in the transaction itself, and the reference below names that stored
        // set.
        const CObjectSet& objects = edit.GetObjects() = add();
        if (!objects.IsEmpty()) {
            // The views are told both before and after, so that they can deal with the old
            // selection as well as the new one. An empty result leaves the selection alone.
            m_chart.UpdateAllViews(ViewHint::BeforeChange);
            m_chart.GetSelection().DeselectAll();
            m_chart.GetSelection().AddSet(objects);
            m_chart.UpdateAllViews(ViewHint::AfterChange);
        }
        edit.End();
        return !objects.IsEmpty();
    }

    // Fits a function that makes one object to Insert. A null object, or one that a handler
    // removed from the chart, leaves the set empty, and the paste then counts as failed.
    bool InsertOne(const std::function<CDiagramObject*()>& add) {
        return Insert([&] {
            CObjectSet objects;
            if (CDiagramObject* const object = add(); object && object->GetChart()) {
                // Comes before the bounds are measured, so that the way is worked out from the
                // object's current extent.
                object->Recalc();
                objects.Append(*object);
                Move(objects, GetWayToPlace(objects));
            }
            return objects;
        });
    }

    // Answers a distance, not a place. With bounds that start at (300, 200) and a wanted point of
    // (500, 500) it is (200, 300). One distance for the whole set keeps the objects' arrangement.
    Point GetWayToPlace(const CObjectSet& objects) const {
        const Rect bounds = objects.GetBounds(BoundsOption::NoMargin);
        return m_options.point.value_or(GetInsertRect(m_chart, bounds.GetSize()).TopLeft()) - bounds.TopLeft();
    }

    void Move(const CObjectSet& objects, Point way) const {
        for (CDiagramObject& object : objects) {
            // Groups and departments are passed over; only the other objects of the set are
            // shifted.
            if (object.AsGroup() || object.AsDepartment())
                continue;
            CPosition2D position = object.GetPosition();
            position.Translate(way.x, way.y);
            // Recorded before the position is set, since undo needs the state from before the
            // move.
            m_chart.GetUndoManager().Record<CObjectUndo>(object);
            object.SetPosition(position, PositionChange::Placement);
        }
    }

    CChart& m_chart;
    IDataObject& m_data;
    const PasteOptions& m_options;
    const SystemClipFormats& m_system = SystemClipFormats::Get();
};

}  // namespace

bool PasteData(CChart& chart, IDataObject* data, const PasteOptions& options) {
    // These refusals show no message. The event handler is asked last, so it runs only when the
    // chart could take a paste at all.
    if (chart.IsProtected() || chart.GetUndoManager().IsBusy() || !QueryChartEvent(chart, ChartEvent::OnPaste))
        return false;
    const ComPtr<IDataObject> source = data ? ComPtr<IDataObject>{data} : GetClipboardDataObject();
    // Asked once, before anything is pasted, so that the choice of target and the message below
    // rest on the same answer.
    const bool intoText = TextEditCanDo(TextEditCommand::Paste);
    // An empty clipboard gives no source and counts as a failure. The busy cursor ends with this
    // lambda, before a handler or a message can wait for the user.
    const bool pasted = source && [&] {
        const BusyCursor busy;
        return intoText ? PasteIntoEditedText(*source, options.format) : Paster{chart, *source, options}.Paste();
    }();
    if (pasted)
        FireChartEvent(chart, ChartEvent::OnPasteFinished);
    else if (!GetGrovApp().IsAutomationCall())
        ShowMessageById(intoText || IsTextFormat(options.format) ? IDS_TEXT_NOT_PASTED : IDS_NOTHING_PASTED);
    return pasted;
}

bool CanPasteSpecial(IDataObject& data) {
    const HRESULT embeddable = ::OleQueryCreateFromData(&data);
    // The two codes are compared by name because S_FALSE, which means that nothing can be created,
    // is a success code too and would pass a SUCCEEDED test.
    return embeddable == S_OK || embeddable == OLE_S_STATIC || IsTextPasteAvailable(data);
}

bool CanPasteData(IDataObject& data) {
    // Looks only at which formats are present and reads no content, so PasteData may still fail
    // after a true answer.
    return HasGlobalData(data, GetNativeClipboardFormat()) || CanPasteSpecial(data);
}

Rect GetInsertRect(const CChart& chart, Size size) {
    if (GetActiveChart() != &chart)
        return Rect::FromSize({}, size);
    const Point corner = chart.GetVisibleRect().Center() - Point{size.cx / 2, size.cy / 2};
    // Only the left and top are limited, which keeps the corner inside the drawing. With a view
    // centred at (100, 400), a size of 300 by 200 and bounds that start at 0, the corner (-50,
    // 300) becomes (0, 300).
    return Rect::FromSize({std::max(corner.x, kDrawingBounds.left), std::max(corner.y, kDrawingBounds.top)}, size);
}

CShape* PastePictureShape(CChart& chart, IDataObject& data, CLIPFORMAT format) {
    CPictureDataReader reader{data, format};
    return reader.HasData() ? AddPictureShape(chart, reader) : nullptr;
}

CTextBlock* PasteTextBlock(CChart& chart, IDataObject& data, Point point, CLIPFORMAT format) {
    // The reference keeps the block valid when a handler deletes it during its creation; its chart
    // is null then.
    const Ref<CTextBlock> block{chart.AddTextBlockAt(point)};
    if (!block || !block->GetChart())
        return nullptr;
    // Comes before the paste, which goes into text area 0 of the block.
    block->InitDefaultText(0);
    if (block->GetTextArea(0)->Paste(data, format, kDrawingBounds.Width()))
        return block.Get();
    // The block was added before its text was known to be usable, so it has to be taken out again
    // to leave nothing behind.
    chart.RemoveObject(*block);
    return nullptr;
}

}  // namespace ledgrove
