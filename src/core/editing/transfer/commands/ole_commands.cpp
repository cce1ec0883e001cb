// The data object of an OLE item, and its conversion to another class.
#include "core/editing/transfer/commands/ole_commands.h"

#include "core/diagramtypes/lanes/departments.h"
#include "core/editing/transfer/formats/clip_formats.h"
#include "core/editing/transfer/formats/embedding.h"
#include "core/editing/transfer/formats/metafile_picture.h"
#include "core/editing/transfer/formats/object_descriptor.h"
#include "core/editing/transfer/readers/picture_reader.h"
#include "core/model/chart/chart.h"
#include "core/model/embedded/container_item.h"
#include "core/model/embedded/ole_object.h"
#include "core/model/events/events.h"
#include "core/model/records/memory_archive.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/transactions.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/storage.h"
#include "platform/graphics/drawing/draw_info.h"
#include "resources/transfer_ids.h"

namespace ledgrove {

namespace {

// Builds the clipboard data of an OLE item, and replaces an OLE object by one of another class or
// by a picture shape. Both tasks render the item through one picture helper: a copy offers the
// picture beside the item's storage, and a conversion to a static class reads it back from a
// temporary data source. Conversion prepares the server's object or the picture data before it
// opens the transaction, so a failure there leaves the chart as it was. Within the transaction the
// replacement takes over the old object's common records, id, bounds and layer.
constexpr Size kDefaultItemExtent{CDrawInfo::kHimetricPerInch, CDrawInfo::kHimetricPerInch};

void OfferItemPicture(DataSource& source, const CGrovCntrItem& item) {
    const Size extent = item.GetExtent().value_or(kDefaultItemExtent);
    const Rect whole = Rect::FromSize({}, CDrawInfo::HIMETRICtoLP(extent));
    // The extent goes along in HIMETRIC, while the drawing uses logical units. Setting the window
    // to the whole rectangle makes the item fill the picture.
    OfferPicture(source, extent, [&](HDC dc) {
        ::SetWindowExtEx(dc, whole.Width(), whole.Height(), nullptr);
        item.Draw(dc, whole, whole);
    });
}

/// Nothing for an item that is no link.
std::optional<Bytes> WriteItemLinkSource(const CGrovCntrItem& item) {
    const auto link = QueryAs<IOleLink>(item.GetOleObject());
    ComPtr<IMoniker> moniker;
    // An item that is a link but yields no source moniker is treated like one that is no link.
    if (!link || FAILED(link->GetSourceMoniker(moniker.Put())) || !moniker)
        return std::nullopt;
    return WriteLinkSource(*moniker, item.GetClassID());
}

/// A new object whose server, of the target class, is asked to convert a copy of the item's storage.
CObjectRef MakeConvertedObject(COleObject& object, const CLSID& target) {
    const ComPtr<IStorage> storage = OpenMemoryStorage(object.GetItem()->SaveToImage());
    // The class and the convert flag must be in the storage before it is loaded, because they tell
    // the target's server that the data is of another class and has to be converted. The storage
    // is a copy, so the original item keeps its data if this fails.
    ThrowIfFailed(::WriteClassStg(storage.Get(), target));
    ThrowIfFailed(::SetConvertStg(storage.Get(), TRUE));
    const auto converted = MakeRef<COleObject>(object.GetDocument());
    converted->GetItem()->LoadFromStorage(*storage);
    converted->GetItem()->Run();
    return converted;
}

/// What every kind of object has: names, options, field values, properties and script.
void CopyCommonRecords(const CDiagramObject& source, CDiagramObject& target) {
    CMemFile file;
    CMemoryArchive out{file, ArchiveMode::Store, source.GetDocument()};
    // The qualified call writes only the base class's part. The replacement may be a shape, which
    // couldn't read the records of an OLE object.
    source.CDiagramObject::Write(out);
    file.SeekToBegin();
    CMemoryArchive in{file, ArchiveMode::Load, source.GetDocument()};
    in.SetChart(source.GetChart());
    target.ReadBody(in);
    in.DoPostReadCleanup();
}

void ReplaceOleObject(CChart& chart, COleObject& object, CDiagramObject& replacement) {
    // Read now, because the object has left its layer by the time the replacement is inserted.
    const int layer = object.GetLayerIndex();
    CopyCommonRecords(object, replacement);
    replacement.SetId(object.GetId());
    replacement.SetPosition(CPosition2D{object.GetBounds()}, PositionChange::Placement);
    // The handler runs while the object is still in the chart. Removal then comes before
    // insertion, so the two objects that share an id are never in the chart together.
    FireObjectEvent(object, ObjectEvent::OnDelete);
    chart.RemoveObject(object);
    chart.InsertObject(replacement, layer);
    chart.GetDepartments().UpdateShapeDepartments(replacement);
    chart.FireObjectAdded(replacement);
}

}  // namespace

bool IsCopiedAsItem(const COleObject& object) {
    const CGrovCntrItem* const item = object.GetItem();
    // An item that is open or active in its server isn't in the loaded state and so doesn't count.
    return item && !object.HasCapability(Capability::HasLinks) && !item->IsSpcChart() &&
           item->GetItemState() == COleClientItem::State::Loaded;
}

ComPtr<DataSource> GetItemClipboardData(CGrovCntrItem& item) {
    const SystemClipFormats& formats = SystemClipFormats::Get();
    const ObjectDescriptor descriptor{item.GetClassID(), item.GetDrawAspect(), item.GetExtent().value_or(Size{}),
                                      item.GetMiscStatus().value_or(0)};
    const ComPtr<DataSource> source = MakeRef<DataSource>();
    // The image is taken once, now, and each request gets its own storage built from it. Later
    // edits of the item don't reach this format.
    source->Offer(formats.embeddedObject, TYMED_ISTORAGE,
                  [image = item.SaveToImage()](STGMEDIUM& medium) { medium.pstg = OpenMemoryStorage(image).Detach(); });
    source->CacheData(formats.objectDescriptor, descriptor.Build());
    OfferItemPicture(*source, item);
    if (const std::optional<Bytes> link = WriteItemLinkSource(item)) {
        source->Offer(formats.linkSource, TYMED_ISTREAM,
                      [link](STGMEDIUM& medium) { medium.pstm = CreateMemoryStream(*link).Detach(); });
        source->CacheData(formats.linkSourceDescriptor, descriptor.Build());
    }
    return source;
}

CDiagramObject* ConvertOleObject(COleObject& object, const CLSID& target) {
    const CObjectRef keepAlive{&object};
    CChart* const chart = object.GetChart();
    // The handler is asked last, so it isn't troubled about a conversion that the earlier tests
    // rule out.
    if (!chart || !object.GetItem() || chart->IsProtected() || !QueryObjectEvent(object, ObjectEvent::OnQueryDelete))
        return nullptr;

    CObjectRef replacement;
    std::optional<CPictureDataReader> picture;
    try {
        if (target == CLSID_StaticMetafile || target == CLSID_StaticDib) {
            const auto data = MakeRef<DataSource>();
            OfferItemPicture(*data, *object.GetItem());
            // The reader stays in the optional, which later tells the picture path from the server
            // path.
            if (!picture.emplace(*data).HasData())
                return nullptr;
        } else {
            replacement = MakeConvertedObject(object, target);
        }
    } catch (const COleException&) {
        return nullptr;
    }

    CObjectTransaction edit{*chart, IDS_UNDO_CONVERT_OBJECT};
    if (!edit.Begin())
        return nullptr;
    if (picture)
        replacement = CreatePictureShape(*chart, *picture);
    ReplaceOleObject(*chart, object, *replacement);
    // The replacement didn't exist at Begin, so the transaction learns of it here, before End.
    edit.GetObjects().Append(*replacement);
    edit.End();
    // A handler of the added event may have removed the replacement again. The caller then gets
    // null and not an object that is in no chart.
    return replacement->GetChart() ? replacement.Get() : nullptr;
}

}  // namespace ledgrove
