// The templates, the windows and the recent files.
#include "automation/objectmodel/om_template.h"

#include "automation/com/enumerator.h"
#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_diagrams.h"
#include "automation/objectmodel/om_document.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_variants.h"
#include "automation/objectmodel/om_window.h"
#include "core/app/preferences.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "platform/framework/application.h"
#include "platform/framework/frame.h"
#include "platform/framework/recent_file_list.h"
#include "resources/document_ids.h"

namespace ledgrove {
namespace {

/// The template folder with its backslash: the preference, or the library's own folder's templates.
std::string TemplateFolder() {
    // Read on every call, so a path stored through SetPath counts from the next listing on. An
    // empty preference is what selects the library's own folder.
    std::string folder = GetPreferences().GetTemplateDirectory();
    if (folder.empty())
        folder = GetOwnFolder() + LoadResString(IDS_TEMPLATE_FOLDER);
    return folder + "\\";
}

// The pattern carries folder and wildcard together. A folder that is missing or has no match gives
// an empty list and no error, so the callers simply find no templates.
std::vector<WIN32_FIND_DATAA> ListFolder(const std::string& pattern) {
    std::vector<WIN32_FIND_DATAA> entries;
    WIN32_FIND_DATAA entry{};
    HANDLE search = ::FindFirstFileA(pattern.c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return entries;
    // FindFirstFileA has already filled the first entry, so it must be stored before the next one
    // is asked for; a loop that tested first would lose it.
    do {
        entries.push_back(entry);
    } while (::FindNextFileA(search, &entry));
    ::FindClose(search);
    return entries;
}

bool IsFolder(const WIN32_FIND_DATAA& entry) {
    // The attributes are a set of bits, and a folder can also be hidden or read-only, so the one
    // bit is masked out rather than the whole value compared.
    return (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

/// Every file of the folder, and the templates of each folder in it, in the file system's order.
std::vector<std::string> FindTemplates() {
    const std::string folder = TemplateFolder();
    std::vector<std::string> templates;
    // On this level any file counts, whatever its extension; the extension is asked for only
    // inside the subfolders.
    for (const WIN32_FIND_DATAA& entry : ListFolder(folder + "*.*")) {
        const std::string name = entry.cFileName;
        if (!IsFolder(entry)) {
            templates.push_back(folder + name);
        } else if (!EqualsNoCase(name, ".") && !EqualsNoCase(name, "..")) {
            // The entries "." and ".." are left out above, as they would list this folder a second
            // time and its parent as well. The search goes one level down and no further: with a
            // subfolder Flow it lists Flow\*.tgt, and a folder inside Flow is passed over.
            for (const WIN32_FIND_DATAA& inner : ListFolder(folder + name + "\\*.tgt"))
                if (!IsFolder(inner))
                    templates.push_back(folder + name + "\\" + inner.cFileName);
        }
    }
    return templates;
}

// Null when there is no application, when its main window is not an MDI frame, or when it has no
// main window. The callers take null as "no document windows".
HWND FindMdiClient() {
    CWinApp* application = CWinApp::Get();
    auto* frame = application ? dynamic_cast<CMDIFrameWnd*>(application->GetMainWnd()) : nullptr;
    return frame ? frame->GetMDIClient() : nullptr;
}

// The list is looked up on each use and may be null, so a caller tests it or calls CheckedEntry
// first.
CRecentFileList* RecentFiles() {
    CWinApp* application = CWinApp::Get();
    return application ? application->GetRecentFileList() : nullptr;
}

// Add and the move and remove methods call this after their change, so that the stored list
// follows the one in memory.
void WriteRecentFiles(const CRecentFileList& list) {
    if (CWinApp* application = CWinApp::Get())
        list.WriteList(*application);
}

/// The entry's position from 0; IDE_OM_ITEM_NOT_FOUND outside the list.
int CheckedEntry(std::int32_t position) {
    const CRecentFileList* list = RecentFiles();
    // The limit is the size of the list, not the number of filled entries, so an empty slot passes
    // and its name must be tested by the caller. A call that returns has also shown that the list
    // exists, which lets the callers dereference RecentFiles() directly afterwards.
    if (!list || position < 1 || position > list->GetSize())
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    return position - 1;
}

}  // namespace

// Templates

std::int32_t COmTemplates::GetCount() const {
    return static_cast<std::int32_t>(FindTemplates().size());
}

// Positions follow the order of one fresh listing, so the same number may mean another file once
// files are added or removed.
ComPtr<IOmTemplate> COmTemplates::GetItem(const VARIANT& index) const {
    std::int32_t position = 0;
    if (!VariantToLong(index, position) || position < 1)
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    // The folder is read only after the index has proved to be a positive number, so an index of
    // the wrong kind costs no disk access.
    const std::vector<std::string> templates = FindTemplates();
    if (position > static_cast<std::int32_t>(templates.size()))
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    ComPtr<IOmTemplate> item;
    ThrowIfFailed(GetOmTemplate(templates[static_cast<std::size_t>(position - 1)], kOmModelVersion, item.Put()));
    return item;
}

ComPtr<IUnknown> COmTemplates::GetNewEnum() const {
    // One listing serves the whole enumeration, and each path is wrapped the way GetItem wraps it.
    return MakeObjectEnumerator(FindTemplates(), [&](const std::string& path) {
        ComPtr<IOmTemplate> item;
        ThrowIfFailed(GetOmTemplate(path, kOmModelVersion, item.Put()));
        return item;
    });
}

ComPtr<IOmApplication> COmTemplates::GetApplication() const {
    return GetOmApplicationInterface();
}

std::string COmTemplates::GetPath() const {
    return GetPreferences().GetTemplateDirectory();
}

void COmTemplates::SetPath(const std::string& path) {
    CPreferences& preferences = GetPreferences();
    // The folder is not tested, so a wrong one shows only as an empty template list. Save follows
    // at once; without it the change would last only as long as the preferences in memory.
    preferences.templateDirectory = path;
    preferences.Save();
}

ComPtr<IOmDocument> COmTemplate::NewDocument() {
    ComPtr<IOmDocument> document;
    // E_FAIL is handed along as the error for the case that no document comes of the template. The
    // function answers a reference, so there is no null to test here.
    ThrowIfFailed(GetOmDocument(&NewOmDocumentFromTemplate(m_path, E_FAIL), kOmModelVersion, document.Put()));
    return document;
}

std::string COmTemplate::GetName() const {
    // For C:\T\Flow\a.tgt the name is a.tgt, and GetPath gives C:\T\Flow without the closing
    // backslash.
    const std::size_t slash = m_path.rfind('\\');
    return slash == std::string::npos ? m_path : m_path.substr(slash + 1);
}

std::string COmTemplate::GetPath() const {
    const std::size_t slash = m_path.rfind('\\');
    return slash == std::string::npos ? m_path : m_path.substr(0, slash);
}

ComPtr<IOmApplication> COmTemplate::GetApplication() const {
    return GetOmApplicationInterface();
}

// Windows

std::vector<HWND> COmWindows::Frames() {
    std::vector<HWND> frames;
    const HWND client = FindMdiClient();
    // GetWindow walks the children in their stacking order from the top. A window's number can
    // therefore change when another is brought forward, and a caller should not keep numbers
    // across such a change.
    for (HWND child = client ? ::GetWindow(client, GW_CHILD) : nullptr; child; child = ::GetWindow(child, GW_HWNDNEXT))
        if (dynamic_cast<CMDIChildWnd*>(CWnd::FromHandle(child)))
            frames.push_back(child);
    return frames;
}

std::int32_t COmWindows::GetCount() const {
    return static_cast<std::int32_t>(Frames().size());
}

ComPtr<IOmWindow> COmWindows::GetItem(const VARIANT& index) const {
    // Only the document frames are numbered, as Count counts them.
    const std::vector<HWND> frames = Frames();
    std::int32_t number = 0;
    // The count comes from the same list that is indexed below. With two frames, 1 and 2 are valid
    // and read elements 0 and 1.
    if (!VariantToLong(index, number) || number < 1 || number > static_cast<std::int32_t>(frames.size()))
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    ComPtr<IOmWindow> window;
    ThrowIfFailed(GetOmWindowFromHandle(frames[static_cast<std::size_t>(number - 1)], kOmModelVersion, window.Put()));
    return window;
}

ComPtr<IUnknown> COmWindows::GetNewEnum() const {
    // The handles are collected before any window is wrapped, so the walk through the siblings is
    // finished by the time objects are made.
    return MakeObjectEnumerator(Frames(), [](HWND frame) {
        ComPtr<IOmWindow> window;
        ThrowIfFailed(GetOmWindowFromHandle(frame, kOmModelVersion, window.Put()));
        return window;
    });
}

ComPtr<IOmApplication> COmWindows::GetApplication() const {
    return GetOmApplicationInterface();
}

void COmWindows::DoArrange(std::int32_t style) {
    // The style is tested before the window is looked for, so a bad value fails in the same way
    // with or without a main frame.
    if (style < 0 || style > 3)
        ThrowOmError(IDE_OM_BAD_VALUE);
    const HWND client = FindMdiClient();
    if (!client)
        return;
    switch (style) {
    case 0:
        ::SendMessageA(client, WM_MDIICONARRANGE, 0, 0);
        break;
    case 1:
        ::SendMessageA(client, WM_MDICASCADE, 0, 0);
        break;
    case 2:
        ::SendMessageA(client, WM_MDITILE, MDITILE_HORIZONTAL, 0);
        break;
    // Only 3 can arrive here, because the range test has refused all else; a new style needs both
    // a wider test and a case of its own.
    default:
        ::SendMessageA(client, WM_MDITILE, MDITILE_VERTICAL, 0);
        break;
    }
}

// Recent files

std::int16_t COmRecentFiles::GetMaximum() const {
    const CRecentFileList* list = RecentFiles();
    // The number of slots, filled or not, which is also the highest position that GetItem accepts.
    return static_cast<std::int16_t>(list ? list->GetSize() : 0);
}

void COmRecentFiles::Add(const std::string& path) {
    if (CRecentFileList* list = RecentFiles()) {
        // The list keeps its own order and length; this method only saves the result.
        list->Add(path);
        WriteRecentFiles(*list);
    }
}

std::int32_t COmRecentFiles::GetCount() const {
    const CRecentFileList* list = RecentFiles();
    return list ? list->GetCount() : 0;
}

std::string COmRecentFiles::GetItem(const VARIANT& index) const {
    std::int32_t position = 0;
    if (!VariantToLong(index, position))
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    const int entry = CheckedEntry(position);
    // No null test is needed, since CheckedEntry has thrown if there is no list.
    return RecentFiles()->GetName(entry);
}

ComPtr<IUnknown> COmRecentFiles::GetNewEnum() const {
    std::vector<Variant> items;
    // All slots are walked, and an empty one gives an empty text, so the items stand at the same
    // positions as in GetItem.
    if (const CRecentFileList* list = RecentFiles())
        for (int entry = 0; entry < list->GetSize(); ++entry)
            items.push_back(Variant::FromText(list->GetName(entry)));
    return MakeVariantEnumerator(std::move(items));
}

ComPtr<IOmApplication> COmRecentFiles::GetApplication() const {
    return GetOmApplicationInterface();
}

void COmRecentFiles::DoMoveToTop(std::int16_t index) {
    const int entry = CheckedEntry(index);
    CRecentFileList& list = *RecentFiles();
    // The name is copied first, because Add rearranges the list and the position then no longer
    // means the same entry. An empty slot is left alone, so that no empty name is put on top.
    const std::string name = list.GetName(entry);
    if (name.empty())
        return;
    list.Add(name);
    WriteRecentFiles(list);
}

void COmRecentFiles::DoMoveToBottom(std::int16_t index) {
    const int moved = CheckedEntry(index);
    CRecentFileList& list = *RecentFiles();
    // All names are copied before the first addition, because each addition shifts the entries;
    // from then on the positions refer to this copy and not to the list.
    std::vector<std::string> names;
    for (int entry = 0; entry < list.GetSize(); ++entry)
        names.push_back(list.GetName(entry));
    if (names[static_cast<std::size_t>(moved)].empty())
        return;
    // Each addition goes first: the others, added last to first, come back above it in their order.
    list.Add(names[static_cast<std::size_t>(moved)]);
    // Traced with A, B, C and A moved: adding A leaves A, B, C, adding C gives C, A, B, and adding
    // B gives B, C, A. Empty slots are skipped, so they do not turn into entries.
    for (int entry = list.GetSize() - 1; entry >= 0; --entry)
        if (entry != moved && !names[static_cast<std::size_t>(entry)].empty())
            list.Add(names[static_cast<std::size_t>(entry)]);
    WriteRecentFiles(list);
}

void COmRecentFiles::DoRemove(std::int16_t index) {
    const int entry = CheckedEntry(index);
    CRecentFileList& list = *RecentFiles();
    list.Remove(entry);
    WriteRecentFiles(list);
}

void COmRecentFiles::DoOpen(std::int16_t index) {
    const int entry = CheckedEntry(index);
    // The name is held as a copy, so it does not depend on the list while the file opens.
    const std::string name = RecentFiles()->GetName(entry);
    if (name.empty())
        return;
    // The application is known to exist here, since CheckedEntry reached the list through it.
    if (!CWinApp::Get()->OpenDocumentFile(name))
        ThrowOmError(E_FAIL);
}

HRESULT GetOmTemplates(int version, IOmTemplates** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    return CreateOmObject<COmTemplates>(result);
}

HRESULT GetOmTemplate(const std::string& path, int version, IOmTemplate** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    if (const HRESULT made = CreateOmObject<COmTemplate>(result); FAILED(made))
        return made;
    // The cast is valid because the object behind the interface was made as a COmTemplate just
    // above. The path is set before the caller sees the object, and nothing tests whether the file
    // exists.
    static_cast<COmTemplate&>(**result).SetFullName(path);
    return S_OK;
}

HRESULT GetOmWindows(int version, IOmWindows** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    return CreateOmObject<COmWindows>(result);
}

HRESULT GetOmRecentFiles(int version, IOmRecentFiles** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    return CreateOmObject<COmRecentFiles>(result);
}

}  // namespace ledgrove
