// Builds the storage of an embedded copy and the moniker of a linked one.
#include "core/editing/transfer/formats/embedding.h"

#include "core/app/grov_app.h"
#include "core/document/storage/stream_names.h"
#include "core/editing/transfer/formats/clip_formats.h"
#include "core/editing/transfer/formats/object_descriptor.h"
#include "platform/base/com/data_source.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/file.h"
#include "platform/base/io/storage.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "resources/document_ids.h"

namespace ledgrove {

namespace {

/// What parts the file's moniker from the item's name.
constexpr wchar_t kItemDelimiter[] = L"!";

// The composite leads first to the file and then to the item inside it, so the file's moniker has
// to be on the left.
ComPtr<IMoniker> MakeItemMoniker(const std::string& path, std::string_view itemName) {
    ComPtr<IMoniker> file;
    ComPtr<IMoniker> item;
    ComPtr<IMoniker> whole;
    ThrowIfFailed(::CreateFileMoniker(ToWide(path).c_str(), file.Put()));
    ThrowIfFailed(::CreateItemMoniker(kItemDelimiter, ToWide(itemName).c_str(), item.Put()));
    ThrowIfFailed(::CreateGenericComposite(file.Get(), item.Get(), whole.Put()));
    return whole;
}

}  // namespace

ComPtr<IStorage> MakeEmbedSource(ByteSpan native) {
    const ComPtr<IStorage> storage = CreateMemoryStorage();
    // The class in the storage tells OLE which server is to open the embedded copy.
    ThrowIfFailed(::WriteClassStg(storage.Get(), CGrovApp::GetAppClsid()));
    // The API takes a pointer to writable characters, hence a local string and its data().
    std::wstring typeName = ToWide(LoadResString(IDS_TYPE_CURRENT));
    ThrowIfFailed(::WriteFmtUserTypeStg(storage.Get(), GetNativeClipboardFormat(), typeName.data()));
    WriteStream(*storage, kContentsStream, native);
    // The storage is committed once the class, the user type and the contents are all in it.
    ThrowIfFailed(storage->Commit(STGC_DEFAULT));
    return storage;
}

Bytes WriteLinkSource(IMoniker& moniker, const CLSID& classId) {
    const ComPtr<IStream> stream = CreateMemoryStream();
    ThrowIfFailed(::OleSaveToStream(&moniker, stream.Get()));
    // The class follows the moniker directly, with no length between them, so a reader has to take
    // the two in this order.
    ThrowIfFailed(::WriteClassStm(stream.Get(), classId));
    return ReadStream(*stream);
}

void OfferEmbedding(DataSource& source, ComPtr<IStream> native, Size extent, const std::string& path,
                    std::string_view itemName, Point dragOffset, const std::string& title) {
    const SystemClipFormats& formats = SystemClipFormats::Get();
    // One descriptor is built here and serves both the embedded copy and the link.
    const Bytes descriptor = ObjectDescriptor{.classId = CGrovApp::GetAppClsid(),
                                              .aspect = DVASPECT_CONTENT,
                                              .extent = extent,
                                              .dragOffset = dragOffset,
                                              .typeName = LoadResString(IDS_TYPE_CURRENT),
                                              .source = path.empty() ? title : path}
                                 .Build();
    // The function holds its own reference to the native stream, and builds a new storage from its
    // memory at each call. Detach hands the storage's reference to the medium, whose receiver
    // releases it.
    source.Offer(formats.embedSource, TYMED_ISTORAGE, [native = std::move(native)](STGMEDIUM& medium) {
        medium.pstg = MakeEmbedSource(LockedGlobal{GetStreamGlobal(*native)}.GetBytes()).Detach();
    });
    source.CacheData(formats.objectDescriptor, descriptor);
    // A link needs a file to point to. Without a path only the embedding is offered.
    if (path.empty())
        return;
    // The moniker is turned into bytes now, so the link keeps the path and item name of this
    // moment.
    const Bytes link = WriteLinkSource(*MakeItemMoniker(path, itemName), CGrovApp::GetAppClsid());
    // Each call makes another stream from the captured bytes, so no two receivers share a read
    // position.
    source.Offer(formats.linkSource, TYMED_ISTREAM,
                 [link](STGMEDIUM& medium) { medium.pstm = CreateMemoryStream(link).Detach(); });
    source.CacheData(formats.linkSourceDescriptor, descriptor);
}

}  // namespace ledgrove
