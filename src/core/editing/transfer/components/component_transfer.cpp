// The compound file that carries charts and components.
#include "core/editing/transfer/components/component_transfer.h"

#include "core/app/messages.h"
#include "core/diagramtypes/diagram_class.h"
#include "core/document/components/doc_component.h"
#include "core/document/components/doc_components.h"
#include "core/document/grov_doc.h"
#include "core/document/named_classes.h"
#include "core/document/storage/compound_image.h"
#include "core/editing/transfer/components/chart_copy.h"
#include "core/editing/transfer/components/chart_management.h"
#include "core/editing/transfer/formats/clip_formats.h"
#include "core/model/chart/chart.h"
#include "platform/base/com/data_source.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/storage.h"
#include "platform/base/text/strings.h"
#include "resources/transfer_ids.h"

#include <algorithm>

namespace ledgrove {

namespace {

// Moves charts and components between documents by way of a compound file, which also travels over
// the clipboard. Each item has a substorage named by its index, and a separate stream lists the
// names in the same order, so the two are matched by position alone. The class id of an item's
// storage tells what it holds: a null one means a chart, any other a component of that class.
// Errors while items are written or read are mostly caught here and come back as false or as an
// empty item.
constexpr std::string_view kItemNamesStream = "TOC";

/// None when the table is missing or damaged.
std::vector<std::string> ReadItemNames(IStorage& root) try {
    const Bytes table = ReadStream(root, kItemNamesStream).value_or(Bytes{});
    ByteReader reader{table};
    std::vector<std::string> names(reader.ReadCount());
    for (std::string& name : names)
        name = reader.ReadString();
    return names;
} catch (const CException&) {
    // With no names, ReadComponentItems has nothing to loop over and returns no items.
    return {};
}

CComponentItem ReadChartItem(IStorage& storage, std::string_view name, CGrovDoc& destination,
                             const std::string& templatePath) {
    CChart* const chart = ReadComponentContents(destination, storage, MakeUniqueChartName(name, destination));
    if (!chart)
        return {};
    // An empty path leaves the template of the class as it is.
    if (CDiagramClass& diagramClass = chart->GetDiagramClass(); !templatePath.empty())
        diagramClass.SetTemplateFile(templatePath, std::string{diagramClass.GetTemplateStorageName()});
    return CComponentItem{*chart};
}

}  // namespace

bool CanCopyItem(const CComponentItem& item) {
    IDocComponent* const object = item.GetComponent() ? item.GetComponent()->GetComponentObject() : nullptr;
    // A chart can be copied in any case. A component's object must answer exactly S_OK, so S_FALSE
    // counts as a refusal even though it is a success code.
    return item.GetChart() || (object && object->CanCopy() == S_OK);
}

bool CanCopyItems(ComponentItems items) {
    // The test for emptiness is needed because all_of is true for an empty range.
    return !items.empty() && std::ranges::all_of(items, CanCopyItem);
}

bool CopyComponentsToClipboard(ComponentItems items) {
    const CompoundImageBuilder image;
    // One item that can't be copied or written stops the whole copy, and the clipboard isn't
    // touched.
    if (!CanCopyItems(items) || !WriteComponentItems(items, *image.GetStorage()))
        return false;
    const auto source = MakeRef<DataSource>();
    source->CacheData(GetComponentsClipboardFormat(), *image.Commit());
    return source->SetClipboard();
}

std::vector<CComponentItem> PasteComponentsFromClipboard(CGrovDoc& destination) {
    const ComPtr<IDataObject> clipboard = GetClipboardDataObject();
    return clipboard ? PasteComponents(*clipboard, destination) : std::vector<CComponentItem>{};
}

std::vector<CComponentItem> PasteComponents(IDataObject& data, CGrovDoc& destination) try {
    const std::optional<Bytes> image = GetGlobalData(data, GetComponentsClipboardFormat());
    if (!image || destination.IsProtected())
        return {};
    return ReadComponentItems(*OpenCompoundImage(*image), destination);
} catch (const CException&) {
    return {};
}

bool WriteComponentItems(ComponentItems items, IStorage& root) try {
    ByteWriter names;
    names.WriteCount(items.size());
    for (int index = 0; const CComponentItem& item : items) {
        if (!WriteComponentItem(item, *CreateSubStorage(root, IntToText(index++))))
            return false;
        names.WriteString(item.GetName());
    }
    // The names are written last. If an item fails before this, the storage has no table and so
    // reads back as empty.
    WriteStream(root, kItemNamesStream, names.GetBytes());
    return true;
} catch (const CException&) {
    return false;
}

bool WriteComponentItem(const CComponentItem& item, IStorage& storage) {
    if (CChart* const chart = item.GetChart()) {
        WriteComponentContents(*chart, storage);
        return true;
    }
    const CDocComponent* const component = item.GetComponent();
    // The class id is set first, as ReadComponentItem needs it to choose the kind of component.
    // The chart branch above sets none.
    return component && component->GetComponentObject() && SUCCEEDED(storage.SetClass(component->GetClassId())) &&
           SUCCEEDED(component->GetComponentObject()->CopyTo(&storage));
}

std::vector<CComponentItem> ReadComponentItems(IStorage& root, CGrovDoc& destination) {
    std::vector<CComponentItem> items;
    for (int index = 0; const std::string& name : ReadItemNames(root)) {
        // The index advances even when a storage is missing, which keeps names and storages in
        // step. If "1" is missing out of three, the items of "0" and "2" are still returned under
        // their own names.
        const ComPtr<IStorage> storage = OpenSubStorage(root, IntToText(index++));
        const CComponentItem item = storage ? ReadComponentItem(*storage, name, destination) : CComponentItem{};
        if (item != CComponentItem{})
            items.push_back(item);
    }
    return items;
}

CComponentItem ReadComponentItem(IStorage& storage, std::string_view name, CGrovDoc& destination,
                                 const std::string& templatePath) try {
    CLSID classId{};
    ThrowIfFailed(::ReadClassStg(&storage, &classId));
    // ReadClassStg gives a null class id for a storage in which none was set.
    if (classId == CLSID{})
        return ReadChartItem(storage, name, destination, templatePath);
    CDocComponents& components = destination.GetComponents();
    // The root storage is made before any component is added to the document.
    destination.CreateTemporaryRootStorage();
    std::string uniqueName = components.MakeUniqueName(name, classId);
    if (MayCreateNamedObject(&destination, classId))
        return CComponentItem{components.Add(classId, std::move(uniqueName), &storage)};
    // When the document may not create an object of this class, the data is copied into a storage
    // of its own, so the component is kept without being run.
    CDocComponent& kept = components.AddStorage(classId, std::move(uniqueName));
    CopyStorage(storage, *kept.GetStorage());
    return CComponentItem{kept};
} catch (const CException&) {
    return {};
}

std::unique_ptr<CGrovDoc> OpenTemplateDocument(const std::string& path) {
    auto document = std::make_unique<CGrovDoc>();
    return document->OnOpenDocument(path) ? std::move(document) : nullptr;
}

// The name is taken by value, so it stays valid even if it came from the source document, which
// may be destroyed below. For an item that isn't empty, `source` must hold a document.
CComponentItem CopyItemBetweenDocuments(const CComponentItem& item, std::string name, CGrovDoc& destination,
                                        std::unique_ptr<CGrovDoc>& source, const std::string& templatePath) {
    if (item == CComponentItem{})
        return {};
    // The item is written to memory in full, so that the source can be closed before the
    // destination reads anything.
    const ComPtr<IStorage> storage = CreateMemoryStorage();
    if (!CanCopyItem(item) || !WriteComponentItem(item, *storage)) {
        ShowMessageById(IDS_ITEM_NOT_COPYABLE);
        return {};
    }
    // The item refers to the source document and must not be used after this. If the document
    // doesn't close, the caller keeps it.
    if (source->OnCloseDocument())
        source.reset();
    return ReadComponentItem(*storage, name, destination, templatePath);
}

}  // namespace ledgrove
