// What the media catalogue library and its users agree on: its four entry points, the request that opens a subject,
// the search record, and the interfaces of the catalogue, its collections and its subjects. A subject is a named set of
// clip-art items inside a named collection; each item answers for IDataObject.
#pragma once

#include "platform/base/system/win32.h"

#include <cstdint>

namespace ledgrove {

/// The catalogue's file, found among the loaded modules by this name.
inline constexpr char kMediaCatalogFileName[] = "orvcv.dll";

/// The length of every name buffer that crosses the catalogue's boundary, terminator included.
inline constexpr std::size_t kCatalogNameLength = 260;

/// Two names, subject first, then collection.
struct CatalogNames {
    char subject[kCatalogNameLength];
    char collection[kCatalogNameLength];
};

/// What `VsOpenSubject` is to open, and where it is to show it.
namespace catalog_request_flags {
/// Shows the subject's browser view in the request's host window.
constexpr std::int32_t kBrowser = 16;
/// Lets the user choose the subject in the catalogue's own dialog when the request names none.
constexpr std::int32_t kChoose = 2;
/// The dialog offers the search for shapes by words.
constexpr std::int32_t kSearch = 4;
/// The dialog offers the collections' subjects too (the palettes' own choice).
constexpr std::int32_t kSubjects = 8;
/// The chosen subject is to replace one (the Replace Shape dialog's browse).
constexpr std::int32_t kReplace = 32;
/// Those of the palettes' "Open Shape Palette", the Shape Library dialog and the Replace Shape dialog.
constexpr std::int32_t kOpenNamed = kBrowser;
constexpr std::int32_t kPaletteChoice = kBrowser | kChoose | kSearch | kSubjects;
constexpr std::int32_t kLibraryBrowse = kBrowser | kChoose | kSearch;
constexpr std::int32_t kReplaceBrowse = kBrowser | kChoose | kSearch | kReplace;
}  // namespace catalog_request_flags

/// A subject to open. The kind is always 4.
struct CatalogSubjectRequest {
    std::int32_t kind = 4;
    /// Where to start, or null for the user's choice.
    const CatalogNames* names = nullptr;
    std::int32_t reserved1 = 0;
    HWND owner = nullptr;
    /// The browser view's width and height in pixels, or null.
    const SIZE* requestedSize = nullptr;
    std::int32_t reserved2 = 0;
    std::int32_t flags = 0;
    char text[kCatalogNameLength]{};
    /// The window in which the browser view lives: it becomes the subject's window.
    HWND host = nullptr;
};

class ICatalogSubject;

/// What the search tells its caller: one call per found item, in the standard calling convention. The arguments that
/// are used: the code (2 for a found item), the item's index in the result, the result subject and the context.
using CatalogSearchCallback = std::int32_t(__stdcall*)(std::int32_t code, std::intptr_t, std::intptr_t, std::intptr_t,
                                                       std::intptr_t, std::intptr_t, std::intptr_t itemId,
                                                       std::intptr_t, std::intptr_t, ICatalogSubject* result,
                                                       void* context);

/// The notification code of a found item.
inline constexpr std::int32_t kCatalogSearchFound = 2;
/// The flags of a search by class identifiers.
inline constexpr std::uint32_t kCatalogSearchByClass = 0x00AC0148;
/// A search by words: each item whose name or words contain every word of the text.
inline constexpr std::uint32_t kCatalogSearchByWords = 0x00010000;

struct CatalogSearch {
    /// Class identifiers in registry form separated by spaces, or words.
    const char* text = nullptr;
    std::uint32_t flags = 0;
    std::int32_t reserved[3]{};
    /// Items older than this (the framework's 32-bit time) are not found.
    std::int32_t since = 0;
    std::int32_t unused = 0;
    CatalogSearchCallback callback = nullptr;
    void* context = nullptr;
};

/// The notifications that `VsSetNotify` registers.
enum class CatalogNotification : std::int32_t {
    SubjectClosed = 0,     ///< (subject)
    SelectionChanged = 1,  ///< (subject)
    EditItem = 2,          ///< (item, mode)
    Status = 3,            ///< (text, kind 0 to 3)
    ReleaseObject = 4,     ///< (interface)
    Reserved5 = 5,
    Reserved6 = 6,
    SubjectFocused = 7,     ///< (record whose third word is the subject)
    SubjectActivated = 12,  ///< (CatalogNames*)
};
using CatalogNotifyCallback = std::intptr_t(__stdcall*)(std::intptr_t first, std::intptr_t second);

/// The record of a focus notification: the subject stands in its third word.
struct CatalogFocusRecord {
    std::intptr_t size;
    std::intptr_t reserved;
    ICatalogSubject* subject;
};

/// The ways in which a subject's browser shows its items.
enum class CatalogViewStyle : std::int32_t { IconsAndNames = 1, Icons = 2, List = 3 };

// The interfaces keep the catalogue's fixed slots; the reserved ones answer E_NOTIMPL.

class ICatalogSubject : public IUnknown {
public:
    virtual HWND STDMETHODCALLTYPE GetWindow() = 0;
    /// Fills two names: subject, then collection.
    virtual HRESULT STDMETHODCALLTYPE GetNames(CatalogNames* names) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0;
    virtual std::int32_t STDMETHODCALLTYPE GetItemCount() = 0;
    /// A new reference to the item, or null.
    virtual IUnknown* STDMETHODCALLTYPE GetItem(std::int32_t index) = 0;
    /// Adds an item that holds the shape formats of the data under the name; its index, or -1.
    virtual std::int32_t STDMETHODCALLTYPE AddItem(IDataObject* data, const char* name) = 0;
    virtual std::int32_t STDMETHODCALLTYPE GetSelectionCount() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved10() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved11() = 0;
    /// The item index of the selected item of that ordinal, or -1.
    virtual std::int32_t STDMETHODCALLTYPE GetSelectedIndex(std::int32_t ordinal) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved13() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved14() = 0;
    virtual IUnknown* STDMETHODCALLTYPE GetSelectedItem(std::int32_t ordinal) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetViewStyle(std::int32_t what, CatalogViewStyle style,
                                                   std::int32_t reserved) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved17() = 0;
    virtual HRESULT STDMETHODCALLTYPE ClearSelection() = 0;
    virtual HRESULT STDMETHODCALLTYPE SelectItem(std::int32_t index, std::int32_t select) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved20() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved21() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved22() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved23() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved24() = 0;
    /// Reads the items again, and keeps what was stored into them.
    virtual HRESULT STDMETHODCALLTYPE Refresh() = 0;
};

/// A collection of subjects. It is not queried: slot 1 ends the user's use of it.
class ICatalogCollection {
public:
    virtual HRESULT STDMETHODCALLTYPE Reserved0() = 0;
    virtual ULONG STDMETHODCALLTYPE Release() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved2() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved6() = 0;
    virtual std::int32_t STDMETHODCALLTYPE FindSubject(const char* name) = 0;
    virtual std::int32_t STDMETHODCALLTYPE AddSubject(const char* name, std::intptr_t, std::intptr_t,
                                                      std::int32_t flags, std::intptr_t, std::intptr_t) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved9() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved10() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved11() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved12() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved13() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved14() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved15() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved16() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved17() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved18() = 0;
    /// Nonzero when the subject of that index carries the collection's subject flag (it was added, not shipped).
    virtual std::int32_t STDMETHODCALLTYPE GetSubjectFlag(std::int32_t index) = 0;
};

class ICatalog : public IUnknown {
public:
    virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;
    /// A new use of the collection, or null.
    virtual ICatalogCollection* STDMETHODCALLTYPE GetCollection(std::int32_t index) = 0;
    virtual std::int32_t STDMETHODCALLTYPE FindCollection(const char* name) = 0;
    virtual std::int32_t STDMETHODCALLTYPE AddCollection(const char* name, std::intptr_t, std::intptr_t) = 0;
};

// The entry points, exported by these names.
using VsOpenSubjectProc = IUnknown*(__stdcall*)(const CatalogSubjectRequest* request);
using VsGetCatalogProc = IUnknown*(__stdcall*)();
using VsSearchProc = std::int32_t(__stdcall*)(const CatalogSearch* search);
using VsSetNotifyProc = std::int32_t(__stdcall*)(CatalogNotification code, CatalogNotifyCallback callback);

}  // namespace ledgrove

__CRT_UUID_DECL(ledgrove::ICatalogSubject, 0x6c1d7e40, 0x2a55, 0x4f0b, 0x9a, 0x4e, 0x3b, 0x1f, 0x0c, 0x5d, 0x7a, 0x10)
__CRT_UUID_DECL(ledgrove::ICatalog, 0x6c1d7e41, 0x2a55, 0x4f0b, 0x9a, 0x4e, 0x3b, 0x1f, 0x0c, 0x5d, 0x7a, 0x10)
