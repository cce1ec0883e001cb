// The media catalogue library's four entry points, its catalogue and collection objects, the notifications that its
// users register, and its start, which keeps it loaded.
#include <array>
#include <cstring>

#include "catalog.h"
#include "chooser.h"
#include "platform/base/system/keep_loaded.h"
#include "subject.h"

using namespace ledgrove;

namespace catalogue {
namespace {

// Four exported functions hand callers objects that all work over the one catalogue behind
// Catalog::Get, so a collection or subject added through one object is found through another.
// VsGetCatalog leads to CatalogObject, which makes a CollectionObject for each collection asked
// for. VsOpenSubject resolves a request to a CatalogSubject and may show it in a window, while
// VsSearch gathers its hits into a temporary one. VsSetNotify fills the callback table that Notify
// reads, so a user hears only of events that come after it has registered. The indexes given out
// are positions in the catalogue's own lists.
constexpr std::size_t kNotificationCodes = 13;
// Indexed by notification code, 0 to 12; a null slot means that nobody listens for that code.
std::array<CatalogNotifyCallback, kNotificationCodes> g_callbacks{};

/// Added subjects carry the collection's subject flag.
constexpr std::int32_t kAddedSubject = 0x100;

// Keeps the collection's name, not a pointer to it: AddCollection can make the catalogue's list
// grow and move its elements. Calls that need the collection look it up afresh and answer as for
// an unknown one when it is gone.
class CollectionObject final : public ICatalogCollection {
public:
    explicit CollectionObject(std::string name) : m_name{std::move(name)} {}

    HRESULT STDMETHODCALLTYPE Reserved0() override { return E_NOTIMPL; }
    // There is no reference count. The first Release destroys the object, so it has a single owner
    // who calls this once and then drops the pointer.
    ULONG STDMETHODCALLTYPE Release() override {
        delete this;
        return 0;
    }
    HRESULT STDMETHODCALLTYPE Reserved2() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved3() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved4() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved5() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved6() override { return E_NOTIMPL; }
    std::int32_t STDMETHODCALLTYPE FindSubject(const char* name) override {
        Collection* collection = Catalog::Get().FindCollection(m_name);
        if (!collection || !name)
            return -1;
        const SubjectEntry* subject = Catalog::Get().FindSubject(*collection, name);
        // Subtracting the start of the list turns the entry into its index, so the third subject
        // gives 2. An empty name gives -1 whatever the lookup returned.
        return subject && *name ? static_cast<std::int32_t>(subject - collection->subjects.data()) : -1;
    }
    std::int32_t STDMETHODCALLTYPE AddSubject(const char* name, std::intptr_t, std::intptr_t, std::int32_t flags,
                                              std::intptr_t, std::intptr_t) override {
        Collection* collection = Catalog::Get().FindCollection(m_name);
        if (!collection || !name || !*name)
            return -1;
        // A name already present gives back its index and the flags are ignored, so adding twice
        // makes no duplicate.
        if (const std::int32_t found = FindSubject(name); found >= 0)
            return found;
        // The entry starts without items. Flags that contain 0x100 mark it as added, and
        // CatalogSubject::Refresh leaves the items of such a subject alone.
        collection->subjects.push_back({name, {}, (flags & kAddedSubject) != 0});
        return static_cast<std::int32_t>(collection->subjects.size() - 1);
    }
    HRESULT STDMETHODCALLTYPE Reserved9() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved10() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved11() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved12() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved13() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved14() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved15() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved16() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved17() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved18() override { return E_NOTIMPL; }
    std::int32_t STDMETHODCALLTYPE GetSubjectFlag(std::int32_t index) override {
        const Collection* collection = Catalog::Get().FindCollection(m_name);
        if (!collection || index < 0 || index >= static_cast<std::int32_t>(collection->subjects.size()))
            return 0;
        return collection->subjects[index].added ? 1 : 0;
    }

private:
    ~CollectionObject() = default;
    std::string m_name;
};

class CatalogObject final : public ComObject<ICatalog> {
public:
    HRESULT STDMETHODCALLTYPE Reserved3() override { return E_NOTIMPL; }
    ICatalogCollection* STDMETHODCALLTYPE GetCollection(std::int32_t index) override {
        auto& collections = Catalog::Get().GetCollections();
        if (index < 0 || index >= static_cast<std::int32_t>(collections.size()))
            return nullptr;
        // Each call makes a new object, even for the same index, and the caller must Release it.
        return new CollectionObject{collections[index].name};
    }
    std::int32_t STDMETHODCALLTYPE FindCollection(const char* name) override {
        if (!name || !*name)
            return -1;
        const Collection* found = Catalog::Get().FindCollection(name);
        return found ? static_cast<std::int32_t>(found - Catalog::Get().GetCollections().data()) : -1;
    }
    std::int32_t STDMETHODCALLTYPE AddCollection(const char* name, std::intptr_t, std::intptr_t) override {
        if (!name || !*name)
            return -1;
        if (const std::int32_t found = FindCollection(name); found >= 0)
            return found;
        auto& collections = Catalog::Get().GetCollections();
        collections.push_back({name});
        return static_cast<std::int32_t>(collections.size() - 1);
    }
};

// The length is capped at kCatalogNameLength, so a name that fills its field with no closing zero
// still ends.
std::string TextOf(const char* text) {
    return {text, strnlen(text, kCatalogNameLength)};
}

/// The subject that the request names or the user chooses; null for none.
CatalogSubject* OpenRequested(const CatalogSubjectRequest& request) {
    Catalog& catalog = Catalog::Get();
    std::string subjectName, collectionName;
    if (request.names) {
        subjectName = TextOf(request.names->subject);
        collectionName = TextOf(request.names->collection);
    }
    // A request that names where to start opens that subject; the user chooses only when it names none.
    if ((request.flags & catalog_request_flags::kChoose) && !request.names) {
        const std::optional<Choice> choice = ChooseSubject(request.owner, request.flags, collectionName, subjectName);
        if (!choice)
            return nullptr;
        collectionName = choice->collection;
        subjectName = choice->subject;
    }
    Collection* collection = catalog.FindCollection(collectionName);
    if (!collection)
        return nullptr;
    const SubjectEntry* subject = catalog.FindSubject(*collection, subjectName);
    if (!subject)
        return nullptr;
    // The object takes the names and its own list of items, so it needs neither the collection nor
    // the entry afterwards. It carries no reference yet; the caller adds the first.
    return new CatalogSubject{*collection, *subject};
}

}  // namespace

std::intptr_t Notify(CatalogNotification code, std::intptr_t first, std::intptr_t second) {
    const auto index = static_cast<std::size_t>(code);
    // The cast makes a negative code a huge index, so one comparison covers both ends of the
    // range. With no callback the answer is 0.
    return index < kNotificationCodes && g_callbacks[index] ? g_callbacks[index](first, second) : 0;
}

}  // namespace catalogue

using namespace catalogue;

extern "C" {

/// Once loaded, it stays until the process ends (see KeepLoadedUntilExit).
BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH)
        KeepLoadedUntilExit(module);
    return TRUE;
}

__declspec(dllexport) IUnknown* __stdcall VsOpenSubject(const CatalogSubjectRequest* request) {
    if (!request)
        return nullptr;
    try {
        CatalogSubject* subject = OpenRequested(*request);
        if (!subject)
            return nullptr;
        // This is the caller's reference. It comes before ShowIn so that an AddRef and Release
        // made while the window is set up cannot bring the count back to zero and destroy the
        // subject.
        subject->AddRef();
        if (request->flags & catalog_request_flags::kBrowser)
            subject->ShowIn(request->host, request->requestedSize);
        return subject->GetUnknown();
    } catch (...) {
        // Callers reach this through a C interface, so no exception may pass it; failure looks the
        // same as a subject that was not found.
        return nullptr;
    }
}

__declspec(dllexport) IUnknown* __stdcall VsGetCatalog() {
    try {
        auto* catalog = new CatalogObject;
        catalog->AddRef();
        return catalog->GetUnknown();
    } catch (...) {
        return nullptr;
    }
}

__declspec(dllexport) std::int32_t __stdcall VsSearch(const CatalogSearch* search) {
    if (!search || !search->text || !search->callback)
        return 0;
    try {
        Catalog& catalog = Catalog::Get();
        std::vector<ItemRef> items;
        std::string name = "Found";
        if (search->flags & kCatalogSearchByWords) {
            items = catalog.SearchWords(search->text).items;
        } else {
            items = catalog.SearchClasses(search->text, search->since);
        }
        const Collection found{"Search"};
        // One subject holds all the hits, and each callback gets it with the index of one item.
        // The reference held here ends on return, so a callback that keeps the subject must add
        // its own.
        const auto result = MakeRef<CatalogSubject>(found, SubjectEntry{name, items});
        for (std::size_t index = 0; index < items.size(); ++index)
            search->callback(kCatalogSearchFound, 0, 0, 0, 0, 0, static_cast<std::intptr_t>(index), 0, 0, result.Get(),
                             search->context);
        return static_cast<std::int32_t>(items.size());
    } catch (...) {
        return 0;
    }
}

__declspec(dllexport) std::int32_t __stdcall VsSetNotify(CatalogNotification code, CatalogNotifyCallback callback) {
    const auto index = static_cast<std::size_t>(code);
    // A code of 13 or more changes nothing and gives 0. A null callback is accepted and empties
    // the slot.
    if (index >= g_callbacks.size())
        return 0;
    g_callbacks[index] = callback;
    return 1;
}

}  // extern "C"
