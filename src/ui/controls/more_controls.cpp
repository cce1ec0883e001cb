// The More Controls picker.
#include "ui/controls/more_controls.h"

#include <commctrl.h>

#include "platform/base/text/resource_strings.h"
#include "platform/framework/application.h"
#include "platform/framework/busy_cursor.h"

namespace ledgrove {
namespace {

// Lists the registered COM classes that have a Control subkey and gives back the class id of the
// one picked, provided an instance of it can be made. Opening the dialog walks the CLSID key,
// turns each accepted class into an entry that the dialog owns, and adds a row that holds only a
// plain pointer to that entry. List notifications remember the row, and OK follows its pointer
// back to the entry for the trial creation. The entries therefore have to live as long as the rows
// do.
constexpr UINT kTemplate = 27940;
constexpr int kListId = 27658;
constexpr unsigned kImagesBitmap = 27941;
constexpr int kClassImage = 1;
constexpr int kControlImage = 2;

/// The default value of a key below HKEY_CLASSES_ROOT; nothing when it cannot be read.
std::optional<std::string> ReadDefault(const std::string& key, DWORD most) {
    HKEY opened = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return std::nullopt;
    // The buffer is fixed at the caller's limit: a value with more bytes makes the query fail, so
    // it counts as unreadable and is not cut short.
    std::string value(most, '\0');
    DWORD size = most;
    DWORD type = 0;
    const LONG read = RegQueryValueExA(opened, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &size);
    RegCloseKey(opened);
    if (read != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
        return std::nullopt;
    value.resize(std::min<std::size_t>(size, value.size()));
    // The stored size usually counts the terminating zero, so "abc" arrives as four bytes; without
    // this the zero would stay inside the string and spoil later joins and comparisons.
    while (!value.empty() && value.back() == '\0')
        value.pop_back();
    return value;
}

bool KeyExists(const std::string& key) {
    HKEY opened = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return false;
    RegCloseKey(opened);
    return true;
}

}  // namespace

// Splits at the first comma, so "C:\a.ocx",5 with its quotes gives the path C:\a.ocx and the
// number 5. Without a comma there is no result. Text that is not a number gives 0, which
// FillControlList turns away because it wants a number above 0.
std::optional<ToolboxBitmap> ParseToolboxBitmap(const std::string& value) {
    const std::size_t comma = value.find(',');
    if (comma == std::string::npos)
        return std::nullopt;
    std::string path = value.substr(0, comma);
    if (path.starts_with('"')) {
        path.erase(0, 1);
        if (const std::size_t quote = path.rfind('"'); quote != std::string::npos)
            path.erase(quote);
    }
    return ToolboxBitmap{path, std::atoi(value.c_str() + comma + 1)};
}

// Each pointer is cleared before its Release, so a second call finds null and does nothing; the
// destructor relies on this after a failed creation. Only once both references are gone is COM
// asked to unload libraries that are no longer used.
void CObjectData::ReleaseObjects() {
    if (instance)
        std::exchange(instance, nullptr)->Release();
    if (factory)
        std::exchange(factory, nullptr)->Release();
    CoFreeUnusedLibraries();
}

// Drops what an earlier trial left, gets the class object, asks it for its factory and lets that
// make the instance. The factory is released on either outcome, so success leaves only the
// instance held, until the next trial or the end of the entry.
HRESULT CObjectData::CreateControlInstance(DWORD classContext) {
    ReleaseObjects();
    IUnknown* classObject = nullptr;
    HRESULT result =
        CoGetClassObject(classId, classContext, nullptr, IID_IUnknown, reinterpret_cast<void**>(&classObject));
    if (SUCCEEDED(result)) {
        result = classObject->QueryInterface(IID_IClassFactory, reinterpret_cast<void**>(&factory));
        classObject->Release();
    }
    if (SUCCEEDED(result))
        result = factory->CreateInstance(nullptr, IID_IUnknown, reinterpret_cast<void**>(&instance));
    if (factory)
        std::exchange(factory, nullptr)->Release();
    if (FAILED(result)) {
        // The system's text for the failure.
        char* text = nullptr;
        // With the allocate flag the system writes the address of its own buffer into the pointer,
        // which is why LocalFree follows. Inserts are ignored because no arguments are passed for
        // them.
        FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, static_cast<DWORD>(result), 0, reinterpret_cast<char*>(&text), 0, nullptr);
        const std::string message = text ? text : "The control could not be created.";
        if (text)
            LocalFree(text);
        ShowMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
        ReleaseObjects();
    }
    return result;
}

CMoreControlsDlg::CMoreControlsDlg(CWnd* parent) : CDialog(kTemplate, parent) {}

CMoreControlsDlg::~CMoreControlsDlg() {
    m_entries.clear();
    if (m_images)
        ImageList_Destroy(m_images);
}

bool CMoreControlsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    const BusyCursor busy;
    const HWND list = GetDlgItem(kListId);
    LVCOLUMNA column{};
    column.mask = LVCF_WIDTH;
    column.cx = 235;
    ::SendMessageA(list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
    // The filling comes before the image list is attached, since it is what loads the list and
    // adds the controls' own pictures to it.
    FillControlList();
    ::SendMessageA(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(m_images));
    return true;
}

void CMoreControlsDlg::FillControlList() {
    const HMODULE resources = GetResourceModule();
    // Pictures are 16 pixels wide and pure green is their transparent colour. A failed load is
    // reported but the classes are still listed, and the null handle then keeps toolbox pictures
    // from being looked up.
    m_images = resources ? ImageList_LoadImageA(resources, MAKEINTRESOURCEA(kImagesBitmap), 16, 100, RGB(0, 255, 0),
                                                IMAGE_BITMAP, LR_CREATEDIBSECTION)
                         : nullptr;
    if (!m_images)
        ShowMessageBox("Could not load bitmaps", MB_OK);
    HKEY classes = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, "CLSID", 0, KEY_READ, &classes) != ERROR_SUCCESS)
        return;
    for (DWORD index = 0;; ++index) {
        char name[64]{};
        // The enumeration overwrites the length with that of the name it found, so it has to be
        // set to the full buffer size again for each key.
        DWORD length = sizeof(name);
        if (RegEnumKeyExA(classes, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        const std::string key = std::string{"CLSID\\"} + name;
        const auto description = ReadDefault(key, 128);
        if (!description)
            continue;
        auto entry = std::make_unique<CObjectData>();
        entry->description = description->substr(0, 127);
        // A class id in text form is plain ASCII, so widening it character by character is enough
        // for CLSIDFromString. Keys that are not class ids fail there and are passed over.
        std::wstring wide(name, name + length);
        if (FAILED(CLSIDFromString(wide.c_str(), &entry->classId)))
            continue;
        entry->imageIndex = kClassImage;
        if (!KeyExists(key + "\\Control"))
            continue;
        entry->imageIndex = kControlImage;
        // ToolboxBitmap32 is preferred; the older ToolboxBitmap is read only when the first gives
        // nothing.
        auto bitmapValue = ReadDefault(key + "\\ToolboxBitmap32", MAX_PATH);
        if (!bitmapValue)
            bitmapValue = ReadDefault(key + "\\ToolboxBitmap", MAX_PATH);
        if (const auto bitmap = bitmapValue ? ParseToolboxBitmap(*bitmapValue) : std::nullopt;
            bitmap && bitmap->resource > 0 && m_images) {
            // Only the file's resources are read; none of its code runs.
            if (const HMODULE file = LoadLibraryExA(bitmap->path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE)) {
                // An integer resource name holds 16 bits, hence the mask. The image list copies
                // the picture with light grey as transparent, so the bitmap and the file can be
                // let go right away.
                if (const HBITMAP picture = LoadBitmapA(file, MAKEINTRESOURCEA(bitmap->resource & 0xFFFF))) {
                    entry->imageIndex = ImageList_AddMasked(m_images, picture, RGB(192, 192, 192));
                    DeleteObject(picture);
                }
                FreeLibrary(file);
            }
        }
        // Adding a picture answers -1 on failure; the general control picture then stands in.
        if (entry->imageIndex == 3 || entry->imageIndex < 0)
            entry->imageIndex = kControlImage;
        AddControl(std::move(entry));
    }
    RegCloseKey(classes);
}

// The entry's address goes into the row before ownership moves into the vector. It stays valid as
// the vector grows, because only the owning pointers move and not the entries themselves.
void CMoreControlsDlg::AddControl(std::unique_ptr<CObjectData> entry) {
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
    item.iItem = static_cast<int>(m_entries.size());
    item.pszText = entry->description.data();
    item.iImage = entry->imageIndex;
    item.lParam = reinterpret_cast<LPARAM>(entry.get());
    ::SendMessageA(GetDlgItem(kListId), LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    m_entries.push_back(std::move(entry));
}

bool CMoreControlsDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header->idFrom != static_cast<UINT_PTR>(kListId))
        return CDialog::OnNotify(wParam, lParam, result);
    if (header->code == LVN_ITEMCHANGING) {
        m_selected = reinterpret_cast<const NMLISTVIEW*>(lParam)->iItem;
        // FALSE lets the list go on with the change; TRUE would forbid it.
        result = FALSE;
        return true;
    }
    if (header->code == NM_DBLCLK) {
        OnOK();
        return true;
    }
    return CDialog::OnNotify(wParam, lParam, result);
}

// With no row remembered, or when the trial creation fails, the dialog ends as cancelled; in the
// second case the user has already seen the reason. Only servers that load into this process are
// tried.
void CMoreControlsDlg::OnOK() {
    CObjectData* entry = nullptr;
    if (m_selected >= 0) {
        LVITEMA item{};
        item.mask = LVIF_PARAM;
        item.iItem = m_selected;
        if (::SendMessageA(GetDlgItem(kListId), LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)))
            entry = reinterpret_cast<CObjectData*>(item.lParam);
    }
    if (entry && FAILED(entry->CreateControlInstance(CLSCTX_INPROC_SERVER)))
        entry = nullptr;
    if (!entry) {
        OnCancel();
        return;
    }
    m_result = entry->classId;
    EndDialog(IDOK);
}

}  // namespace ledgrove
