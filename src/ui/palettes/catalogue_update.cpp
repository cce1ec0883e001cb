// The search of the catalogue by class identifiers, and the classes that take what it finds.
#include "ui/palettes/catalogue_update.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/app/messages.h"
#include "core/diagramtypes/shapeclasses/shape_class.h"
#include "core/diagramtypes/shapeclasses/shape_class_list.h"
#include "core/editing/transfer/formats/clip_info.h"
#include "core/editing/transfer/readers/paste_data_reader.h"
#include "platform/base/com/com_ptr.h"
#include "platform/base/com/media_catalog.h"
#include "platform/base/text/resource_strings.h"
#include "resources/palettes_ids.h"
#include "ui/palettes/palette_host.h"

namespace ledgrove {
namespace {

// Looks up newer catalogue items for a library's classes and copies their content over those
// classes. UpdateShapeClassesFromCatalogue lists the classes, starts one search for all their
// identifiers and passes this record as the context; OnCatalogueSearchHit fills it in with the
// best candidate for each class. Nothing in the library changes during the search: the candidates
// are copied afterwards, once the user has agreed if asked. The record lives on the caller's
// stack, so the hits have to arrive before the search call returns.
struct CatalogueUpdate {
    CGrovDoc* document = nullptr;
    std::vector<CShapeClass*> classes;
    int found = 0;
    // Each name is preceded by a line break, so the list starts on a line of its own within the
    // question.
    std::string names;
    // The reference keeps a candidate class alive after the entry that it was read from has gone
    // out of scope.
    std::map<CShapeClass*, Ref<CShapeClass>> candidates;
};

std::string GuidText(const GUID& guid) {
    LPOLESTR wide = nullptr;
    if (FAILED(::StringFromCLSID(guid, &wide)) || !wide)
        return {};
    // A GUID's text has 38 characters with its braces and hyphens, so 64 bytes leave room for it
    // and the closing zero.
    char text[64]{};
    ::WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof text, nullptr, nullptr);
    ::CoTaskMemFree(wide);
    return text;
}

// Weighs one hit against the listed classes. Every path answers 1, also for items that cannot be
// used.
std::int32_t __stdcall OnCatalogueSearchHit(std::int32_t code, std::intptr_t, std::intptr_t, std::intptr_t,
                                            std::intptr_t, std::intptr_t, std::intptr_t itemId, std::intptr_t,
                                            std::intptr_t, ICatalogSubject* result, void* context) {
    auto* update = static_cast<CatalogueUpdate*>(context);
    if (code != kCatalogSearchFound || !update || !result)
        return 1;
    // The item comes with a reference of its own, which Adopt takes over without adding another.
    const ComPtr<IUnknown> item = Ref<IUnknown>::Adopt(result->GetItem(static_cast<std::int32_t>(itemId)));
    const ComPtr<IDataObject> data = item ? item.As<IDataObject>() : nullptr;
    if (!data)
        return 1;
    const std::optional<CShapeClipInfo> info = ReadClipInfo(*data);
    if (!info || info->guidText.empty())
        return 1;
    std::wstring wide(info->guidText.begin(), info->guidText.end());
    GUID guid{};
    if (FAILED(::CLSIDFromString(wide.data(), &guid)))
        return 1;
    for (CShapeClass* shapeClass : update->classes) {
        if (!::IsEqualGUID(shapeClass->GetGuid(), guid))
            continue;
        const auto stored = update->candidates.find(shapeClass);
        // Only an older item is turned away here. For a class whose script has time 10, hits with
        // the times 12, 15 and 13 store 12, replace it with 15 and pass over 13.
        if (stored != update->candidates.end() && info->scriptTime < stored->second->GetProject().scriptTime)
            return 1;
        // The search goes on with the next class, since another one in the list may have the same
        // identifier and an older script.
        if (info->scriptTime <= shapeClass->GetProject().scriptTime)
            continue;
        // An earlier candidate gives way only to an item that can be read.
        const Ref<CShapeLibEntry> entry = EntryFromDataObject(*data);
        if (!entry)
            return 1;
        // Gives the candidate the time from the clip info, because later hits are compared with
        // the time kept on the candidate.
        entry->GetShapeClass().GetProject().scriptTime = info->scriptTime;
        update->names += '\n';
        update->names += entry->GetName();
        update->candidates[shapeClass] = Ref<CShapeClass>{&entry->GetShapeClass()};
        ++update->found;
        return 1;
    }
    return 1;
}

}  // namespace

int UpdateShapeClassesFromCatalogue(CShapeClassList& library, bool interactive) {
    if (CShapePaletteHost* host = GetMainPaletteHost())
        host->RefreshPalettes();
    CatalogueUpdate update;
    update.document = library.GetDocument();
    std::string text;
    for (const Ref<CShapeLibEntry>& entry : library.GetEntries()) {
        CShapeClass* shapeClass = &entry->GetShapeClass();
        // Several entries can share one class, which is listed and searched for once. Classes
        // without a project have no script time to compare and are left out.
        if (!shapeClass->HasProject() ||
            std::find(update.classes.begin(), update.classes.end(), shapeClass) != update.classes.end())
            continue;
        update.classes.push_back(shapeClass);
        if (!text.empty())
            text += ' ';
        text += GuidText(shapeClass->GetGuid());
    }
    // This finds the catalogue's library only if the process has loaded it already, and adds no
    // reference, so there is nothing to free. Without it, or without the export, the update ends
    // as if nothing newer had been found.
    const HMODULE catalogue = ::GetModuleHandleA(kMediaCatalogFileName);
    const auto search =
        catalogue ? reinterpret_cast<VsSearchProc>(reinterpret_cast<void*>(::GetProcAddress(catalogue, "VsSearch")))
                  : VsSearchProc{};
    if (!update.classes.empty() && search) {
        CatalogSearch record;
        record.text = text.c_str();
        record.flags = kCatalogSearchByClass;
        record.since = ShapeClassProject::GetInitialTime();
        record.callback = &OnCatalogueSearchHit;
        record.context = &update;
        search(&record);
    }
    if (update.found == 0) {
        if (interactive)
            ShowMessageById(IDS_CATALOG_UPDATE_NONE, MessageIcon::Information);
        return 0;
    }
    if (interactive) {
        std::string question = LoadResString(IDS_CATALOG_UPDATE_ASK);
        if (const std::size_t at = question.find("%1"); at != std::string::npos)
            question.replace(at, 2, update.names);
        // Any answer but Yes leaves the classes as they were but still returns the number found,
        // so a result above 0 does not mean that something was changed.
        if (ShowMessage({.text = question,
                         .id = IDS_CATALOG_UPDATE_ASK,
                         .icon = MessageIcon::Question,
                         .buttons = MessageButtons::YesNoCancel}) != Answer::Yes)
            return update.found;
    }
    for (const auto& [shapeClass, candidate] : update.candidates) {
        candidate->CopyTo(update.document, *shapeClass, WithProject::No);
        shapeClass->SetChanged(true);
    }
    return update.found;
}

}  // namespace ledgrove
