// The catalogue: collections of subjects read from the folder of shape files beside the library, the items that
// carry the shapes as data, the subjects that users open, and the search.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/com/com_object.h"
#include "platform/base/com/media_catalog.h"
#include "platform/base/io/bytes.h"
#include "shape_file.h"

namespace catalogue {

using ledgrove::Bytes;
using ledgrove::ICatalogSubject;

/// One shape of a subject, with what users stored into it; shared by the subject's every item object.
struct ItemState {
    ShapeSpec shape;
    std::string subject;
    std::string collection;
    /// Data stored by users, by format, kept while the library is loaded.
    std::map<CLIPFORMAT, Bytes> stored;
    /// Added by a user to its subject: it has no shape of the folder, and reloading the folder keeps it.
    bool added = false;
};
using ItemRef = std::shared_ptr<ItemState>;

/// The formats that items carry, registered on first use.
struct ItemFormats {
    static const ItemFormats& Get();
    CLIPFORMAT clipInfo;
    CLIPFORMAT olderShape;
    CLIPFORMAT objectDescriptor;
    CLIPFORMAT guidInfo;
};

/// The data object of one item. The metafile picture is made at each request; stored data wins over what the shape
/// gives.
class CatalogItem final : public ledgrove::ComObject<IDataObject> {
public:
    explicit CatalogItem(ItemRef state) : m_state{std::move(state)} {}

    const ItemState& GetState() const { return *m_state; }

    STDMETHODIMP GetData(FORMATETC* format, STGMEDIUM* medium) override;
    STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    STDMETHODIMP QueryGetData(FORMATETC* format) override;
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override;
    STDMETHODIMP SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) override;
    STDMETHODIMP EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override;
    STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    /// The global-memory formats, in the order offered.
    std::vector<CLIPFORMAT> GlobalFormats() const;
    std::optional<Bytes> Render(CLIPFORMAT format) const;

    ItemRef m_state;
};

/// The records that describe an item, as the engine reads them.
Bytes BuildClipInfo(const std::string& name, const std::string& second, const std::string& third,
                    const std::vector<CLIPFORMAT>& formats);
Bytes BuildOlderShapeData(const ShapeSpec& shape);

struct SubjectEntry {
    std::string name;
    std::vector<ItemRef> items;
    /// Added by a user, not shipped.
    bool added = false;
};

struct Collection {
    std::string name;
    std::vector<SubjectEntry> subjects;
};

/// The catalogue of this process, read from the folder on first use.
class Catalog {
public:
    static Catalog& Get();

    std::vector<Collection>& GetCollections() { return m_collections; }
    /// The collection of that name, ignoring case; an empty name is the first collection.
    Collection* FindCollection(const std::string& name);
    /// An empty name is the collection's first subject.
    SubjectEntry* FindSubject(Collection& collection, const std::string& name);
    /// Every item whose words match, as a subject of its own in the collection "Search".
    SubjectEntry& SearchWords(const std::string& query);
    /// Every item whose class identifier (from data stored into it) is one of those in the text.
    std::vector<ItemRef> SearchClasses(const std::string& text, std::int32_t since);

    /// Reads the folder again; the data stored into items is kept.
    void Reload();

private:
    Catalog();
    void Load();

    std::vector<Collection> m_collections;
};

/// The folder "Shapes" beside the library.
std::filesystem::path ShapesFolder();

}  // namespace catalogue
