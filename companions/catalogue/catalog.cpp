// The catalogue's folder, its items' data, and its searches.
#include "catalog.h"

#include <algorithm>
#include <cstring>

#include <shlobj.h>

#include "platform/base/com/data_source.h"
#include "platform/base/io/file.h"
#include "platform/base/io/record_archive.h"
#include "platform/base/io/small_record.h"

// Serves shapes read from disk as OLE data objects and keeps the tree of collections, subjects and
// items they belong to. Catalog walks the folder and builds shared item states; a CatalogItem
// wraps one state and answers a request first from bytes stored into it, then from bytes built out
// of the shape. Because the state is shared, data set through one item object shows in the others
// over the same item, in search results and after a reload. Pointers to collections and subjects
// point into vectors, so they hold only until something is added or reloaded.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace catalogue {
namespace {

/// Of the older shape data's frame, and its records.
constexpr int kStepsPerInch = 320;
// BuildOlderShapeData writes these records in rising order; the one for connect points is left out
// for a shape without any.
constexpr std::uint32_t kTextRectRecord = 0x13001;
constexpr std::uint32_t kFrameRecord = 0x13002;
constexpr std::uint32_t kFlagsRecord = 0x13004;
constexpr std::uint32_t kSizeRecord = 0x13005;
constexpr std::uint32_t kConnectPointsRecord = 0x13008;
constexpr std::uint32_t kEndRecord = 0x13FFF;
constexpr std::uint8_t kPointItemType = ')';
/// The shape follows its drawing's default format and shows a link indicator.
constexpr std::uint16_t kShapeFlags = 0x2 | 0x20;
// Side of the square frame that connect points are measured in: x = 500 lies halfway across,
// whatever the shape's width.
constexpr int kFrame = 1000;

// Format slots take 4 bytes each from offset 4, so eight of them end at 36, where the text offsets
// begin; more would overwrite those.
constexpr std::size_t kClipInfoFormats = 8;
// Three 2-byte text offsets stand before this point, at 36, 38 and 40.
constexpr std::size_t kClipInfoTexts = 44;

// OLE sizes count in hundredths of a millimetre, and an inch is 25.4 mm.
constexpr int kHimetricPerInch = 2540;

// For comparing names without case. The lambda takes unsigned char because toupper is undefined
// for the negative values that a plain char can hold.
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// Writes the low byte first: 0x0124 at 4 puts 0x24 in byte 4 and 0x01 in byte 5. Both bytes must
// already exist, as nothing grows here.
void PutWord(Bytes& bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

// Inches become HIMETRIC and lose their fraction: a shape 1.5 inches wide gives 3810, and its grab
// point lies at 1905. The name offsets stay zero, which marks the type and source names as absent.
Bytes ObjectDescriptor(const ShapeSpec& shape) {
    OBJECTDESCRIPTOR descriptor{};
    descriptor.cbSize = sizeof descriptor;
    descriptor.dwDrawAspect = DVASPECT_CONTENT;
    descriptor.sizel = {static_cast<LONG>(shape.width * kHimetricPerInch),
                        static_cast<LONG>(shape.height * kHimetricPerInch)};
    // Grabbed at its centre, so that a drop puts the centre under the pointer.
    descriptor.pointl = {descriptor.sizel.cx / 2, descriptor.sizel.cy / 2};
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&descriptor);
    return {bytes, bytes + sizeof descriptor};
}

// The caller owns the block, or gets null if memory runs out. At least one byte is asked for,
// because a movable block of zero bytes comes back discarded.
HGLOBAL ToGlobal(const Bytes& bytes) {
    const HGLOBAL global = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, std::max<std::size_t>(bytes.size(), 1));
    if (global) {
        std::memcpy(::GlobalLock(global), bytes.data(), bytes.size());
        ::GlobalUnlock(global);
    }
    return global;
}

// Copies the block, which stays the caller's. GlobalSize may exceed the size first asked for, so
// the copy can end in extra bytes.
Bytes FromGlobal(HGLOBAL global) {
    const std::size_t size = ::GlobalSize(global);
    const auto* data = static_cast<const std::uint8_t*>(::GlobalLock(global));
    Bytes bytes = data ? Bytes{data, data + size} : Bytes{};
    ::GlobalUnlock(global);
    return bytes;
}

/// A stored metafile picture keeps its mapping, extents and bits: 3 words, then the bits.
Bytes StoreMetafile(const STGMEDIUM& medium) {
    const auto* picture = static_cast<const METAFILEPICT*>(::GlobalLock(medium.hMetaFilePict));
    Bytes bytes;
    if (picture) {
        // The first call, without a buffer, only gives the size of the bits.
        const UINT size = ::GetMetaFileBitsEx(picture->hMF, 0, nullptr);
        bytes.resize(3 * sizeof(LONG) + size);
        // RenderMetafile reads these three values back in the same order from the first 12 bytes.
        const LONG head[3] = {picture->mm, picture->xExt, picture->yExt};
        std::memcpy(bytes.data(), head, sizeof head);
        ::GetMetaFileBitsEx(picture->hMF, size, bytes.data() + sizeof head);
    }
    ::GlobalUnlock(medium.hMetaFilePict);
    return bytes;
}

// Takes over the metafile: it goes into the new picture or, if the block can't be allocated, is
// deleted here, so callers must not free it in either case.
HGLOBAL MetafilePictureOf(LONG mapMode, LONG xExt, LONG yExt, HMETAFILE metafile) {
    const HGLOBAL global = ::GlobalAlloc(GMEM_MOVEABLE, sizeof(METAFILEPICT));
    if (!global) {
        ::DeleteMetaFile(metafile);
        return nullptr;
    }
    auto* picture = static_cast<METAFILEPICT*>(::GlobalLock(global));
    *picture = {mapMode, xExt, yExt, metafile};
    ::GlobalUnlock(global);
    return global;
}

// A stored picture wins if it has more than the 12 bytes of its head; otherwise the shape is
// drawn. Stored bits that can't be made into a metafile give null, with no fallback to the
// drawing.
HGLOBAL RenderMetafile(const ItemState& state) {
    if (const auto stored = state.stored.find(CF_METAFILEPICT);
        stored != state.stored.end() && stored->second.size() > 3 * sizeof(LONG)) {
        LONG head[3];
        std::memcpy(head, stored->second.data(), sizeof head);
        const HMETAFILE metafile = ::SetMetaFileBitsEx(static_cast<UINT>(stored->second.size() - sizeof head),
                                                       stored->second.data() + sizeof head);
        return metafile ? MetafilePictureOf(head[0], head[1], head[2], metafile) : nullptr;
    }
    const HMETAFILE metafile = RecordMetafile(state.shape);
    return metafile ? MetafilePictureOf(MM_ANISOTROPIC, static_cast<LONG>(state.shape.width * kHimetricPerInch),
                                        static_cast<LONG>(state.shape.height * kHimetricPerInch), metafile)
                    : nullptr;
}

// In a request tymed is a set of flags, so a caller that accepts other media as well still
// matches.
bool IsMetafileRequest(const FORMATETC& format) {
    return format.cfFormat == CF_METAFILEPICT && (format.tymed & TYMED_MFPICT);
}

// Each file that ReadSubjectFile accepts becomes one subject. Thanks to the error code, a folder
// that can't be opened gives an empty range instead of an exception.
void ReadCollection(const std::filesystem::path& folder, Collection& collection) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator{folder, error}) {
        if (entry.path().extension() == ".shapes")
            files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting settles which subject comes first, and so which one
    // an empty name finds.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        std::optional<SubjectFile> file = ReadSubjectFile(path);
        if (!file)
            continue;
        SubjectEntry subject{file->name};
        // The file's name is copied into each item along with the collection's; Reload recognises
        // items by these names.
        for (ShapeSpec& shape : file->shapes)
            subject.items.push_back(
                std::make_shared<ItemState>(ItemState{std::move(shape), file->name, collection.name}));
        collection.subjects.push_back(std::move(subject));
    }
}

}  // namespace

const ItemFormats& ItemFormats::Get() {
    // The initialisers must keep the order of the header's fields, or a format would land in the
    // wrong one.
    static const ItemFormats formats{
        ledgrove::RegisterClipFormat("VRN Clip Info"),
        ledgrove::RegisterClipFormat("TAM Ledgrove 32-bit Shape"),
        ledgrove::RegisterClipFormat("Object Descriptor"),
        ledgrove::RegisterClipFormat("VRN CV GUID Info"),
    };
    return formats;
}

Bytes BuildClipInfo(const std::string& name, const std::string& second, const std::string& third,
                    const std::vector<CLIPFORMAT>& formats) {
    // The 3 makes room for a closing zero after each text. With "Oak", "Trees" and "Garden" the
    // texts start at 44, 48 and 54, and the record has 61 bytes.
    Bytes record(kClipInfoTexts + name.size() + second.size() + third.size() + 3);
    // Formats past the eighth are dropped, so the caller's order decides which ones stay.
    const std::size_t count = std::min(formats.size(), kClipInfoFormats);
    PutWord(record, 0, static_cast<std::uint16_t>(count));
    for (std::size_t i = 0; i < count; ++i)
        PutWord(record, 4 + 4 * i, formats[i]);
    std::size_t at = kClipInfoTexts;
    std::size_t slot = 36;
    for (const std::string* text : {&name, &second, &third}) {
        PutWord(record, slot, static_cast<std::uint16_t>(at));
        std::memcpy(record.data() + at, text->data(), text->size());
        // The byte skipped after each text is its closing zero.
        at += text->size() + 1;
        slot += 2;
    }
    return record;
}

Bytes BuildOlderShapeData(const ShapeSpec& shape) {
    ledgrove::CMemFile file;
    ledgrove::CArchiveEx out{file, ledgrove::ArchiveMode::Store};
    out.BeginRec(kTextRectRecord);
    for (const LONG side : {shape.textArea.left, shape.textArea.top, shape.textArea.right, shape.textArea.bottom})
        out.Write<std::int32_t>(side);
    out.EndRec();
    out.BeginRec(kFrameRecord);
    for (const int side : {0, 0, kFrame, kFrame})
        out.Write<std::int32_t>(side);
    out.EndRec();
    out.BeginRec(kFlagsRecord);
    out.Write<std::uint16_t>(kShapeFlags);
    out.EndRec();
    out.BeginRec(kSizeRecord);
    // Adding 0.5 before the cast rounds to the nearest step: 0.33 inch is 105.6 steps and becomes
    // 106.
    out.Write<std::int32_t>(static_cast<std::int32_t>(shape.width * kStepsPerInch + 0.5));
    out.Write<std::int32_t>(static_cast<std::int32_t>(shape.height * kStepsPerInch + 0.5));
    out.EndRec();
    if (!shape.connectPoints.empty()) {
        out.BeginRec(kConnectPointsRecord);
        // The points are small records of their own, gathered apart and then written as the body
        // of one large record.
        ledgrove::CMemFile points;
        const auto writePoint = [&](std::int16_t x, std::int16_t y) {
            // Low byte first: the point (500, 250) becomes F4 01 FA 00, followed by a zero byte.
            const std::uint8_t item[5] = {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(x >> 8),
                                          static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(y >> 8), 0};
            ledgrove::WriteSmallRecord(points, kPointItemType, item);
        };
        for (const Thousandths& point : shape.connectPoints)
            writePoint(static_cast<std::int16_t>(point.x), static_cast<std::int16_t>(point.y));
        // A point of (-1, -1) closes the list.
        writePoint(-1, -1);
        out.WriteBytes(points.GetBytes());
        out.EndRec();
    }
    out.WriteRecord(kEndRecord);
    return file.GetBytes();
}

// The item's data.

std::vector<CLIPFORMAT> CatalogItem::GlobalFormats() const {
    // The metafile is left out because it travels as TYMED_MFPICT, not as global memory. Stored
    // formats come first, in the map's ascending order, then those of the three built ones that
    // aren't stored, so no format appears twice.
    const ItemFormats& formats = ItemFormats::Get();
    std::vector<CLIPFORMAT> list;
    for (const auto& [format, bytes] : m_state->stored) {
        if (format != CF_METAFILEPICT)
            list.push_back(format);
    }
    for (const CLIPFORMAT format : {formats.clipInfo, formats.olderShape, formats.objectDescriptor}) {
        if (std::find(list.begin(), list.end(), format) == list.end())
            list.push_back(format);
    }
    return list;
}

// An empty result means that the item lacks the format. Stored bytes go out unchanged, even for a
// format that could be built from the shape.
std::optional<Bytes> CatalogItem::Render(CLIPFORMAT format) const {
    if (const auto stored = m_state->stored.find(format); stored != m_state->stored.end())
        return stored->second;
    const ItemFormats& formats = ItemFormats::Get();
    if (format == formats.clipInfo) {
        std::vector<CLIPFORMAT> offered = GlobalFormats();
        // The metafile leads, as in EnumFormatEtc, which leaves room in the record for seven
        // global formats.
        offered.insert(offered.begin(), CF_METAFILEPICT);
        return BuildClipInfo(m_state->shape.name, m_state->subject, m_state->collection, offered);
    }
    if (format == formats.olderShape)
        return BuildOlderShapeData(m_state->shape);
    if (format == formats.objectDescriptor)
        return ObjectDescriptor(m_state->shape);
    return std::nullopt;
}

// Aspect, format and medium are checked in that order, and the error tells which failed first. A
// metafile asked for only as global memory gets DV_E_FORMATETC, since GlobalFormats leaves it out.
STDMETHODIMP CatalogItem::QueryGetData(FORMATETC* format) {
    if (!format)
        return E_INVALIDARG;
    if (format->dwAspect != DVASPECT_CONTENT)
        return DV_E_DVASPECT;
    if (IsMetafileRequest(*format))
        return S_OK;
    const std::vector<CLIPFORMAT> formats = GlobalFormats();
    if (std::find(formats.begin(), formats.end(), format->cfFormat) == formats.end())
        return DV_E_FORMATETC;
    return format->tymed & TYMED_HGLOBAL ? S_OK : DV_E_TYMED;
}

// A request that QueryGetData refuses leaves the medium untouched. On success the medium has no
// release object, and the caller frees its handle with ReleaseStgMedium.
STDMETHODIMP CatalogItem::GetData(FORMATETC* format, STGMEDIUM* medium) {
    if (!format || !medium)
        return E_INVALIDARG;
    if (const HRESULT offered = QueryGetData(format); offered != S_OK)
        return offered;
    *medium = {};
    if (IsMetafileRequest(*format)) {
        medium->tymed = TYMED_MFPICT;
        medium->hMetaFilePict = RenderMetafile(*m_state);
        return medium->hMetaFilePict ? S_OK : E_OUTOFMEMORY;
    }
    const std::optional<Bytes> bytes = Render(format->cfFormat);
    if (!bytes)
        return DV_E_FORMATETC;
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = ToGlobal(*bytes);
    return medium->hGlobal ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP CatalogItem::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) {
    if (out)
        out->ptd = nullptr;
    return DATA_S_SAMEFORMATETC;
}

// Stores a copy in the shared state, replacing earlier data of that format. The medium is released
// only if the caller asked for it and the data was taken; after an error it stays the caller's.
STDMETHODIMP CatalogItem::SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) {
    if (!format || !medium)
        return E_INVALIDARG;
    HRESULT result = S_OK;
    // A metafile needs its own path because its global block holds just a handle to the picture,
    // and a plain copy would not keep the bits.
    if (format->cfFormat == CF_METAFILEPICT && medium->tymed == TYMED_MFPICT)
        m_state->stored[CF_METAFILEPICT] = StoreMetafile(*medium);
    else if (medium->tymed == TYMED_HGLOBAL && format->cfFormat != 0)
        m_state->stored[format->cfFormat] = FromGlobal(medium->hGlobal);
    else
        result = DV_E_TYMED;
    if (release && SUCCEEDED(result))
        ::ReleaseStgMedium(medium);
    return result;
}

STDMETHODIMP CatalogItem::EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) {
    if (!formats)
        return E_INVALIDARG;
    *formats = nullptr;
    if (direction != DATADIR_GET)
        return E_NOTIMPL;
    std::vector<FORMATETC> list{{CF_METAFILEPICT, nullptr, DVASPECT_CONTENT, -1, TYMED_MFPICT}};
    for (const CLIPFORMAT format : GlobalFormats())
        list.push_back({format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL});
    return ::SHCreateStdEnumFmtEtc(static_cast<UINT>(list.size()), list.data(), formats);
}

// The folder.

std::filesystem::path ShapesFolder() {
    // The linker places __ImageBase at the start of this module, so its address serves as the
    // library's module handle; a null handle would give the host program's path.
    char path[MAX_PATH]{};
    ::GetModuleFileNameA(reinterpret_cast<HMODULE>(&__ImageBase), path, MAX_PATH);
    return std::filesystem::path{path}.parent_path() / "Shapes";
}

Catalog& Catalog::Get() {
    static Catalog catalog;
    return catalog;
}

Catalog::Catalog() {
    Load();
}

// Appends to the collections, so Reload empties them first. Each directory becomes a collection
// unless it yields no subjects, and a missing folder gives an empty catalogue, not an error.
void Catalog::Load() {
    std::vector<std::filesystem::path> folders;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator{ShapesFolder(), error}) {
        if (entry.is_directory())
            folders.push_back(entry.path());
    }
    std::sort(folders.begin(), folders.end());
    for (const auto& folder : folders) {
        Collection collection{folder.filename().string()};
        ReadCollection(folder, collection);
        if (!collection.subjects.empty())
            m_collections.push_back(std::move(collection));
    }
}

// Loads afresh, then merges the old tree in three passes: known items take their old state back,
// added items are appended, and collections that the folder didn't give are carried over.
void Catalog::Reload() {
    std::vector<Collection> old = std::move(m_collections);
    m_collections.clear();
    Load();
    // What users stored into an item stays with the item of the same names.
    for (Collection& collection : m_collections) {
        for (SubjectEntry& subject : collection.subjects) {
            for (ItemRef& item : subject.items) {
                for (const Collection& before : old) {
                    for (const SubjectEntry& was : before.subjects) {
                        for (const ItemRef& previous : was.items) {
                            // The old object itself is put in place, so item objects already
                            // handed out go on sharing their state with the catalogue.
                            if (!previous->added && previous->collection == item->collection &&
                                previous->subject == item->subject && previous->shape.name == item->shape.name)
                                item = previous;
                        }
                    }
                }
            }
        }
    }
    // The items that users added stay at the end of their subjects.
    for (const Collection& before : old) {
        for (const SubjectEntry& was : before.subjects) {
            // Looks in the newly loaded tree; a collection that is missing there is moved whole by
            // the last pass.
            Collection* collection = FindCollection(before.name);
            SubjectEntry* subject = collection ? FindSubject(*collection, was.name) : nullptr;
            if (!subject || &was == subject)
                continue;
            for (const ItemRef& item : was.items) {
                if (item->added)
                    subject->items.push_back(item);
            }
        }
    }
    // Runs last because it moves collections out of the old tree, which the passes above read. The
    // search's collection, made without a folder, survives this way.
    for (Collection& collection : old) {
        if (FindCollection(collection.name))
            continue;
        m_collections.push_back(std::move(collection));
    }
}

// Null means no match or, for an empty name, no collections at all. Of names that differ only in
// case, the first wins.
Collection* Catalog::FindCollection(const std::string& name) {
    if (name.empty())
        return m_collections.empty() ? nullptr : &m_collections.front();
    for (Collection& collection : m_collections) {
        if (Upper(collection.name) == Upper(name))
            return &collection;
    }
    return nullptr;
}

SubjectEntry* Catalog::FindSubject(Collection& collection, const std::string& name) {
    if (name.empty())
        return collection.subjects.empty() ? nullptr : &collection.subjects.front();
    for (SubjectEntry& subject : collection.subjects) {
        if (Upper(subject.name) == Upper(name))
            return &subject;
    }
    return nullptr;
}

// A repeated query, in whatever case, finds its earlier subject and renews the contents instead of
// adding a second one. A query without matches still gives a subject, an empty one.
SubjectEntry& Catalog::SearchWords(const std::string& query) {
    static const std::string kSearchCollection = "Search";
    Collection* search = FindCollection(kSearchCollection);
    if (!search) {
        m_collections.push_back({kSearchCollection});
        // Taken after the push, which may move the vector's elements.
        search = &m_collections.back();
    }
    const std::string name = "Found: " + query;
    SubjectEntry* subject = FindSubject(*search, name);
    if (!subject) {
        search->subjects.push_back({name, {}, true});
        subject = &search->subjects.back();
    }
    subject->items.clear();
    for (const Collection& collection : m_collections) {
        // Earlier results are skipped, or an item would turn up again through them.
        if (&collection == search)
            continue;
        for (const SubjectEntry& each : collection.subjects) {
            for (const ItemRef& item : each.items) {
                if (MatchesWords(item->shape, query))
                    subject->items.push_back(item);
            }
        }
    }
    return *subject;
}

// Reads the record stored under guidInfo: bytes 0 and 1 hold the offset of the identifier, bytes 8
// to 11 a time. Items without a record, or with a time before since, are passed over.
std::vector<ItemRef> Catalog::SearchClasses(const std::string& text, std::int32_t since) {
    std::vector<ItemRef> found;
    const CLIPFORMAT guidInfo = ItemFormats::Get().guidInfo;
    const std::string wanted = Upper(text);
    for (const Collection& collection : m_collections) {
        for (const SubjectEntry& subject : collection.subjects) {
            for (const ItemRef& item : subject.items) {
                const auto stored = item->stored.find(guidInfo);
                // 13 bytes cover everything up to the end of the time and at least one byte more.
                if (stored == item->stored.end() || stored->second.size() < 13)
                    continue;
                const Bytes& record = stored->second;
                std::int32_t time = 0;
                std::memcpy(&time, record.data() + 8, sizeof time);
                // Low byte first: 0x10 and 0x00 give 16. The test below keeps the read inside the
                // record.
                const std::size_t offset = record[0] | (record[1] << 8);
                if (offset >= record.size() || time < since)
                    continue;
                const auto* start = reinterpret_cast<const char*>(record.data() + offset);
                // The identifier ends at a zero byte or, without one, at the record's end.
                const std::string guid{start, strnlen(start, record.size() - offset)};
                // The identifier is sought in the text, so the text can list several. An empty one
                // would match any text, hence the first test; the last keeps an item that also
                // stands in a search's subject from being listed twice.
                if (!guid.empty() && wanted.find(Upper(guid)) != std::string::npos &&
                    std::find(found.begin(), found.end(), item) == found.end())
                    found.push_back(item);
            }
        }
    }
    return found;
}

}  // namespace catalogue
