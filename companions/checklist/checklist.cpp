// The Checklist extension: while a document with basic diagrams is active it adds a Checklist menu and bar with its
// Add Item command and a page to the Shape Properties sheet, and it offers a kind of document component, a checklist,
// shown in a view of its own in which Add Item adds a line and the status bar tells how many there are.
#include "ledgrove/extension.h"
#include "ledgrove/library_object.h"

#include <objbase.h>
#include <olectl.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ledgrove::checklist {

/// How the view reaches the lines of the component it shows.
struct IChecklistItems : IUnknown {
    // The reference is to the component's own vector, so a line added through it is in the
    // component at once. Whoever edits it must call Changed afterwards, or IsDirty goes on
    // answering that there is nothing to save.
    virtual std::vector<std::wstring>& Items() = 0;
    virtual void Changed() = 0;
};

}  // namespace ledgrove::checklist

// Ties the identifier to the interface so that __uuidof(IChecklistItems) works in View::Init. The
// macro specialises a template of the global namespace, which is why the namespace is closed
// before it and opened again after it.
__CRT_UUID_DECL(ledgrove::checklist::IChecklistItems, 0x4F2C8A1F, 0x6B3D, 0x4E59, 0xA1, 0xC7, 0x2D, 0x9E, 0x5B, 0x08,
                0xF3, 0x11)

namespace ledgrove::checklist {
namespace {

// {4F2C8A10-6B3D-4E59-A1C7-2D9E5B08F311}
constexpr CLSID kExtensionClass{0x4F2C8A10, 0x6B3D, 0x4E59, {0xA1, 0xC7, 0x2D, 0x9E, 0x5B, 0x08, 0xF3, 0x11}};
// Both Component::GetClassID and Extension::GetClassID answer with this one: the component as the
// class of its stored data, the extension as the definition of that kind of component.
constexpr CLSID kComponentClass{0x4F2C8A11, 0x6B3D, 0x4E59, {0xA1, 0xC7, 0x2D, 0x9E, 0x5B, 0x08, 0xF3, 0x11}};
constexpr CLSID kViewClass{0x4F2C8A12, 0x6B3D, 0x4E59, {0xA1, 0xC7, 0x2D, 0x9E, 0x5B, 0x08, 0xF3, 0x11}};

// The number has a meaning only together with kExtensionClass. IsOurs tests the two as a pair, and
// the menu entry and the command description use the same number.
constexpr LONG kAddItem = 1;
/// The editor's Components command, by its public number.
constexpr LONG kComponentsCommand = 0xD0F2;
constexpr UINT kListId = 100;
// Joins the static text in PageTemplate to the SetDlgItemTextW call in PageProcedure; the template
// itself holds no words for it.
constexpr UINT kPageText = 101;

// Set in DllMain before any other entry point runs. The list window, the property page and OwnPath
// need the library's own handle, not that of the program that loaded it.
HINSTANCE g_module = nullptr;

// The string is a new allocation that passes to whoever receives it, to be freed with
// SysFreeString; null when memory runs out.
BSTR Text(const wchar_t* text) {
    return ::SysAllocString(text);
}

constexpr COLORREF kMarkColour = RGB(0, 128, 0);

/// The check mark, drawn for a square of `pixels` (16 is the command's size).
void DrawMark(HDC dc, int pixels, COLORREF colour) {
    // The pen is an eighth of the square but never thinner than 2: 16 pixels give 2, 32 give 4,
    // and 8 still give 2.
    HPEN pen = ::CreatePen(PS_SOLID, std::max(2, pixels / 8), colour);
    // The old pen is kept because a pen must not be deleted while a device context has it
    // selected; it goes back in before DeleteObject.
    HGDIOBJ oldPen = ::SelectObject(dc, pen);
    // The points are sixteenths of the square. At 16 pixels they are (3,7), (6,11) and (13,3); at
    // 32 they are (6,14), (12,22) and (26,6). The multiplication comes first so that the integer
    // division loses less.
    const POINT mark[] = {
        {3 * pixels / 16, 7 * pixels / 16}, {6 * pixels / 16, 11 * pixels / 16}, {13 * pixels / 16, 3 * pixels / 16}};
    ::Polyline(dc, mark, 3);
    ::SelectObject(dc, oldPen);
    ::DeleteObject(pen);
}

void FillWith(HDC dc, const RECT& area, COLORREF colour) {
    HBRUSH brush = ::CreateSolidBrush(colour);
    ::FillRect(dc, &area, brush);
    ::DeleteObject(brush);
}

/// A check mark on magenta, 16 by 15 pixels.
HBITMAP MakeCommandBitmap() {
    HDC screen = ::GetDC(nullptr);
    // Made from the screen's context, not the memory one: a new memory context holds a one-bit
    // bitmap, and a bitmap compatible with it would have no colours.
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 16, 15);
    HDC dc = ::CreateCompatibleDC(screen);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    // This must stay the same colour that Activate passes to AddCommands along with the bitmap.
    FillWith(dc, {0, 0, 16, 15}, RGB(255, 0, 255));
    // Drawn for 16 pixels though the bitmap is 15 high: the lowest point of the mark is at 11, so
    // nothing is cut off.
    DrawMark(dc, 16, kMarkColour);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    ::ReleaseDC(nullptr, screen);
    // The caller owns the bitmap; Activate deletes it once AddCommands has returned.
    return bitmap;
}

/// The mark as the icon of a checklist, on a clear ground.
HICON MakeIcon(int pixels) {
    HDC screen = ::GetDC(nullptr);
    HBITMAP colour = ::CreateCompatibleBitmap(screen, pixels, pixels);
    // One bit for each pixel, as an icon's mask needs: a white bit keeps the screen, a black one
    // lets the colour bitmap replace it.
    HBITMAP mask = ::CreateBitmap(pixels, pixels, 1, 1, nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    const RECT all{0, 0, pixels, pixels};
    // The mask is clear (white) but for the mark; the colour is black where the ground shows through.
    HGDIOBJ old = ::SelectObject(dc, mask);
    FillWith(dc, all, RGB(255, 255, 255));
    DrawMark(dc, pixels, RGB(0, 0, 0));
    ::SelectObject(dc, colour);
    // Where the mask is white, the colour bitmap is combined with the screen by exclusive or, so
    // anything but black here would tint the ground.
    FillWith(dc, all, RGB(0, 0, 0));
    DrawMark(dc, pixels, kMarkColour);
    ::SelectObject(dc, old);
    // TRUE makes an icon and not a cursor, so the two hot spot values that follow are ignored.
    ICONINFO info{TRUE, 0, 0, mask, colour};
    // The icon gets its own copies of both bitmaps, so they can be deleted below. The icon itself
    // is the caller's to destroy.
    HICON icon = ::CreateIconIndirect(&info);
    ::DeleteObject(mask);
    ::DeleteObject(colour);
    ::DeleteDC(dc);
    ::ReleaseDC(nullptr, screen);
    return icon;
}

// The component: lines of text in one stream.

class Component final : public LibraryObject<IDocComponent, IPersistStorage, IChecklistItems> {
public:
    std::vector<std::wstring>& Items() override { return m_items; }
    void Changed() override { m_dirty = true; }

    STDMETHODIMP GetDefinition(IUnknown** definition) override;
    STDMETHODIMP SetDocument(IDispatch*) override { return S_OK; }
    STDMETHODIMP SetName(LPCOLESTR) override { return S_OK; }
    STDMETHODIMP Reserved() override { return S_OK; }
    STDMETHODIMP Close() override { return S_OK; }
    STDMETHODIMP OnDocumentLoaded() override { return S_OK; }
    STDMETHODIMP CanCopy() override { return S_FALSE; }
    STDMETHODIMP CopyTo(IStorage*) override { return E_NOTIMPL; }
    // The storage copied from is not read: a copy begins as an empty list, in keeping with
    // CanCopy, which says no.
    STDMETHODIMP InitFromCopy(IStorage*, IStorage* own) override { return InitNew(own); }

    STDMETHODIMP GetClassID(CLSID* id) override {
        *id = kComponentClass;
        return S_OK;
    }
    // True from the first Changed until a Save gets through; a Save that can't create its stream
    // leaves the mark in place.
    STDMETHODIMP IsDirty() override { return m_dirty ? S_OK : S_FALSE; }
    STDMETHODIMP InitNew(IStorage*) override {
        m_items.clear();
        return S_OK;
    }
    // Replaces the lines with those of the "Items" stream. A storage without that stream gives an
    // empty checklist and still succeeds.
    STDMETHODIMP Load(IStorage* storage) override {
        IStream* stream = nullptr;
        m_items.clear();
        if (FAILED(storage->OpenStream(L"Items", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream)))
            return S_OK;
        std::wstring line;
        wchar_t c = 0;
        ULONG read = 0;
        // At the end of a stream Read may still report success, so the byte count is what ends the
        // loop; half a character ends it as well.
        while (SUCCEEDED(stream->Read(&c, sizeof c, &read)) && read == sizeof c) {
            if (c == L'\n') {
                // A line is taken when its newline arrives, which suits Save, as that ends each
                // line with one. "Item 1\nItem 2\n" gives two lines and leaves nothing over.
                m_items.push_back(line);
                line.clear();
            } else {
                line += c;
            }
        }
        stream->Release();
        return S_OK;
    }
    STDMETHODIMP Save(IStorage* storage, BOOL) override {
        IStream* stream = nullptr;
        // STGM_CREATE replaces the stream of an earlier save, so a shorter list leaves no old
        // lines behind it.
        const HRESULT made =
            storage->CreateStream(L"Items", STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &stream);
        if (FAILED(made))
            return made;
        for (const std::wstring& item : m_items) {
            const std::wstring line = item + L'\n';
            // The length is in bytes and takes in the newline but no terminating zero: "Item 1" is
            // 7 characters, 14 bytes.
            stream->Write(line.data(), static_cast<ULONG>(line.size() * sizeof(wchar_t)), nullptr);
        }
        stream->Release();
        m_dirty = false;
        return S_OK;
    }
    // The component holds no storage or stream between calls, so this and HandsOffStorage have
    // nothing to let go of or take up again.
    STDMETHODIMP SaveCompleted(IStorage*) override { return S_OK; }
    STDMETHODIMP HandsOffStorage() override { return S_OK; }

private:
    std::vector<std::wstring> m_items;
    bool m_dirty = false;
};

// The view: a list of the component's lines, and the Add Item command.

class View final : public LibraryObject<IComponentView, IGrovViewCommands, IComponentViewServices> {
public:
    /// The program's Application, through which the view shows its count in the status bar.
    STDMETHODIMP SetUIServices(IGrovUIServices* services) override {
        if (m_application)
            m_application->Release();
        // Cleared before the new one is asked for, so that a failing GetApplication does not leave
        // the released pointer behind. Null services just detach the view.
        m_application = nullptr;
        return services ? services->GetApplication(&m_application) : S_OK;
    }
    STDMETHODIMP CreateViewWindow(DWORD style, HWND parent, UINT id, HWND* window) override {
        // Without LBS_NOINTEGRALHEIGHT the list would shrink itself to a whole number of lines and
        // leave a gap below.
        m_list = ::CreateWindowExW(0, L"LISTBOX", L"", style | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, 0, 0, 100, 100,
                                   parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), g_module, nullptr);
        // In the font of the program's other windows, not the list's own.
        if (m_list)
            ::SendMessageW(m_list, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
        // Both this method and Init fill the list, so it does not matter which comes first: Fill
        // does nothing without a window and only empties the list without a component.
        Fill();
        *window = m_list;
        return m_list ? S_OK : E_FAIL;
    }
    STDMETHODIMP TranslateAccelerator(MSG*) override { return S_FALSE; }
    STDMETHODIMP SaveViewState(IStream*) override { return S_OK; }
    STDMETHODIMP LoadViewState(IStream*) override { return S_OK; }
    // Lets go of the component shown before and takes the new one. If the hosted object doesn't
    // offer IChecklistItems, m_items stays null: the list is empty and Add Item is disabled.
    STDMETHODIMP Init(IDispatch*, IUnknown* hosted) override {
        if (m_items)
            m_items->Release();
        m_items = nullptr;
        if (hosted)
            hosted->QueryInterface(__uuidof(IChecklistItems), reinterpret_cast<void**>(&m_items));
        Fill();
        return S_OK;
    }
    STDMETHODIMP Activate(BOOL) override { return S_OK; }

    STDMETHODIMP OnCommand(LONG number, const GUID* extension, UINT, WPARAM, LPARAM, LRESULT*) override {
        // S_FALSE tells the caller that the command was not handled here, which also covers a view
        // without a component.
        if (!IsOurs(number, extension) || !m_items)
            return S_FALSE;
        auto& items = m_items->Items();
        // The number is worked out before the line goes in: with two lines present the new one is
        // "Item 3", and ShowCount below then gets 3.
        items.push_back(L"Item " + std::to_wstring(items.size() + 1));
        m_items->Changed();
        Fill();
        ShowCount(items.size());
        return S_OK;
    }
    STDMETHODIMP OnUpdateCommand(LONG number, const GUID* extension, IGrovCommandUI* update) override {
        if (!IsOurs(number, extension))
            return S_FALSE;
        update->Enable(m_items != nullptr);
        return S_OK;
    }

    ~View() override {
        if (m_items)
            m_items->Release();
        if (m_application)
            m_application->Release();
    }

private:
    /// Application.StatusBar.Text = "N items in the checklist", by name as a script would.
    void ShowCount(std::size_t count) const {
        if (!m_application)
            return;
        // Must be initialised before the call, since VariantClear runs on it even if Invoke fails
        // before writing a result.
        VARIANT bar;
        ::VariantInit(&bar);
        DISPPARAMS none{};
        if (FAILED(Invoke(m_application, L"StatusBar", DISPATCH_PROPERTYGET, none, &bar)) || bar.vt != VT_DISPATCH ||
            !bar.pdispVal) {
            ::VariantClear(&bar);
            return;
        }
        // One line gives "1 item in the checklist"; 0 and 2 take the plural.
        const std::wstring text = std::to_wstring(count) + (count == 1 ? L" item" : L" items") + L" in the checklist";
        VARIANT value;
        value.vt = VT_BSTR;
        value.bstrVal = ::SysAllocString(text.c_str());
        // Automation requires the new value of a property to be passed as a named argument with
        // this identifier; without it a property put is refused.
        DISPID named = DISPID_PROPERTYPUT;
        DISPPARAMS put{&value, &named, 1, 1};
        // The result is not looked at: if the text can't be set, the line has been added all the
        // same.
        Invoke(bar.pdispVal, L"Text", DISPATCH_PROPERTYPUT, put, nullptr);
        ::VariantClear(&value);
        ::VariantClear(&bar);
    }
    // Looks the member up by name and then calls it by the number found, so no type library is
    // needed. A null result suits a property put, which returns nothing.
    static HRESULT Invoke(IDispatch* object, const wchar_t* name, WORD kind, DISPPARAMS& arguments, VARIANT* result) {
        DISPID id = 0;
        auto* names = const_cast<LPOLESTR>(name);
        if (FAILED(object->GetIDsOfNames(IID_NULL, &names, 1, LOCALE_USER_DEFAULT, &id)))
            return DISP_E_UNKNOWNNAME;
        return object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, kind, &arguments, result, nullptr, nullptr);
    }

    // Another extension may use the same number, so the identifier must match too; a null
    // identifier is never taken as this extension's.
    static bool IsOurs(LONG number, const GUID* extension) {
        return number == kAddItem && extension && *extension == kExtensionClass;
    }
    // Rebuilds the whole list from the component instead of adding single lines, so the window
    // can't drift from the data.
    void Fill() {
        if (!m_list)
            return;
        ::SendMessageW(m_list, LB_RESETCONTENT, 0, 0);
        if (m_items) {
            for (const std::wstring& item : m_items->Items())
                ::SendMessageW(m_list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
        }
    }

    HWND m_list = nullptr;
    IChecklistItems* m_items = nullptr;
    IDispatch* m_application = nullptr;
};

// The page of the Shape Properties sheet.

/// A dialog template in memory: one static text across the page.
std::vector<WORD> PageTemplate() {
    std::vector<WORD> words(sizeof(DLGTEMPLATE) / sizeof(WORD), 0);
    // This reference points into the vector and is valid only until the first insert, which may
    // move the memory. All header fields are therefore set before anything is appended.
    auto& dialog = *reinterpret_cast<DLGTEMPLATE*>(words.data());
    dialog.style = WS_CHILD | WS_CAPTION | DS_SETFONT | DS_CONTROL;
    // Must equal the number of item templates appended below.
    dialog.cdit = 1;
    dialog.cx = 220;
    dialog.cy = 120;
    words.insert(words.end(), {0, 0});  // no menu, the default class
    for (const wchar_t c : std::wstring_view{L"Checklist"})
        words.push_back(static_cast<WORD>(c));
    words.push_back(0);
    // The point size of the font, followed by its name; DS_SETFONT above makes both of them
    // required.
    words.push_back(8);
    for (const wchar_t c : std::wstring_view{L"MS Shell Dlg"})
        words.push_back(static_cast<WORD>(c));
    words.push_back(0);
    // An item template must begin on a four-byte boundary. Here the header is 9 words, the menu
    // and class 2, the title 10, the size 1 and the font name 13: 35 in all, so one word is added
    // to make 36.
    if (words.size() % 2)
        words.push_back(0);
    DLGITEMTEMPLATE item{};
    item.style = WS_CHILD | WS_VISIBLE | SS_LEFT;
    item.x = 7;
    item.y = 7;
    item.cx = 206;
    item.cy = 40;
    item.id = kPageText;
    const auto* raw = reinterpret_cast<const WORD*>(&item);
    words.insert(words.end(), raw, raw + sizeof item / sizeof(WORD));
    words.insert(words.end(), {0xFFFF, 0x0082, 0, 0});  // a static, no text, no data
    return words;
}

INT_PTR CALLBACK PageProcedure(HWND page, UINT message, WPARAM, LPARAM lParam) {
    if (message != WM_INITDIALOG)
        return FALSE;
    // For a property sheet page, lParam of WM_INITDIALOG points to the page's PROPSHEETPAGEW,
    // whose own lParam AddPages set to the site. No reference is held on it, so the site must
    // still be alive at this moment.
    auto* site = reinterpret_cast<IExtensibleSheetSite*>(reinterpret_cast<const PROPSHEETPAGEW*>(lParam)->lParam);
    IUnknown* shape = nullptr;
    // Only whether there is a shape matters, so the pointer is released straight away. Success
    // codes other than S_OK count as no shape.
    const bool hasShape = site && site->GetObject(IID_IUnknown, reinterpret_cast<void**>(&shape)) == S_OK;
    if (shape)
        shape->Release();
    std::wstring text = L"Checklist items can be attached to the shapes of this diagram.";
    text += hasShape ? L"" : L"\r\n\r\nNo shape is offered to extensions here.";
    if (site && site->IsReadOnly() == S_OK)
        text += L"\r\n\r\nThe diagram is protected.";
    ::SetDlgItemTextW(page, kPageText, text.c_str());
    // Lets the system choose the control that gets the focus.
    return TRUE;
}

// The extension.

class Extension final : public LibraryObject<IGrovExtension, IGrovExtensionOwner, IGrovCommandHandler, IGrovSheetPages,
                                             IComponentDefinition> {
public:
    STDMETHODIMP Activate(IGrovUIServices* services) override {
        if (!services)
            return E_POINTER;
        // The commands are added once in the life of this object, and Deactivate doesn't reset the
        // flag; the bar and the menu are asked for at each activation. A failure leaves the flag
        // unset, so the next activation tries again.
        if (!m_commandsAdded) {
            static const GrovCommandDescription commands[] = {
                {ExtensionCommandKind::Button, 0, kAddItem, 0, nullptr},
            };
            HBITMAP bitmap = MakeCommandBitmap();
            const HRESULT added =
                services->AddCommands(this, &kExtensionClass, L"Checklist", 1, commands, bitmap, RGB(255, 0, 255));
            ::DeleteObject(bitmap);
            if (FAILED(added))
                return added;
            m_commandsAdded = true;
        }
        services->CreateCommandBar(static_cast<IGrovExtension*>(this), 0, L"Checklist", 0,
                                   extension_dock::kStartTop | 0xF, 0, 0, nullptr);
        // Kept in m_menu because Deactivate destroys it. The Components entry carries the editor's
        // own command number, which IsOurs does not accept.
        m_menu = ::CreatePopupMenu();
        ::AppendMenuW(m_menu, MF_STRING, kAddItem, L"&Add Item");
        ::AppendMenuW(m_menu, MF_SEPARATOR, 0, nullptr);
        ::AppendMenuW(m_menu, MF_STRING, kComponentsCommand, L"&Components...");
        services->AttachMenu(static_cast<IGrovExtension*>(this), 0, L"Chec&klist", m_menu, nullptr);
        return S_OK;
    }
    STDMETHODIMP Deactivate() override {
        if (m_menu)
            ::DestroyMenu(m_menu);
        m_menu = nullptr;
        return S_OK;
    }

    STDMETHODIMP GetExtensionGuid(GUID* extension) override {
        *extension = kExtensionClass;
        return S_OK;
    }

    STDMETHODIMP ShowHelp(const GUID*, LONG) override { return S_OK; }
    STDMETHODIMP GetText(const GUID*, LONG number, LONG which, BSTR* text) override {
        if (number != kAddItem || !text)
            return E_INVALIDARG;
        *text = Text(which == 1 ? L"Add Checklist Item" : L"Adds a line to the checklist");
        return S_OK;
    }

    STDMETHODIMP AddPages(ExtensibleSheetKind kind, IExtensibleSheetSite* site) override {
        // S_FALSE for the other kinds of sheet: this extension has no page for them.
        if (kind != ExtensibleSheetKind::ShapeProperties || !site)
            return S_FALSE;
        // Held in a member because the page keeps only a pointer to the template, and the dialog
        // is built from it after this method has returned.
        m_template = PageTemplate();
        PROPSHEETPAGEW page{};
        page.dwSize = sizeof page;
        page.dwFlags = PSP_DLGINDIRECT;
        page.hInstance = g_module;
        page.pResource = reinterpret_cast<const DLGTEMPLATE*>(m_template.data());
        page.pfnDlgProc = &PageProcedure;
        page.lParam = reinterpret_cast<LPARAM>(site);
        return site->AddPage(::CreatePropertySheetPageW(&page));
    }
    STDMETHODIMP RemovePages(ExtensibleSheetKind, IExtensibleSheetSite*) override { return S_OK; }

    // Answers for the IComponentDefinition side, so it names the component's class;
    // GetExtensionGuid gives the extension's own.
    STDMETHODIMP GetClassID(CLSID* id) override {
        *id = kComponentClass;
        return S_OK;
    }
    STDMETHODIMP GetName(ComponentNameKind kind, BSTR* name) override {
        *name = Text(kind == ComponentNameKind::Plural ? L"Checklists" : L"Checklist");
        return S_OK;
    }
    // Sizes from 1 to 256 get an icon that the caller then owns. Any other size, or a failure in
    // making it, gives null and S_FALSE.
    STDMETHODIMP GetIcon(LONG pixels, HICON* icon) override {
        *icon = pixels > 0 && pixels <= 256 ? MakeIcon(static_cast<int>(pixels)) : nullptr;
        return *icon ? S_OK : S_FALSE;
    }
    STDMETHODIMP GetDefaultViewClass(CLSID* viewClass) override {
        *viewClass = kViewClass;
        return S_OK;
    }

private:
    bool m_commandsAdded = false;
    HMENU m_menu = nullptr;
    std::vector<WORD> m_template;
};

// Defined down here because it needs the whole Extension class. The cast picks one of its
// interfaces, as a direct conversion to IUnknown would be ambiguous among the several bases.
HRESULT Component::GetDefinition(IUnknown** definition) {
    *definition = static_cast<IGrovExtension*>(new Extension);
    return S_OK;
}

template <class Made>
class Factory final : public LibraryObject<IClassFactory> {
public:
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID id, void** out) override {
        if (outer)
            return CLASS_E_NOAGGREGATION;
        return MakeLibraryObject<Made>(id, out);
    }
    STDMETHODIMP LockServer(BOOL lock) override {
        // Locks share the counter of live objects, so a single comparison in DllCanUnloadNow
        // covers both.
        lock ? ++LiveLibraryObjects() : --LiveLibraryObjects();
        return S_OK;
    }
};

/// "CLSID\\{...}": the class's key below the class root, and below the user's classes.
std::wstring ClassKey(const CLSID& id) {
    // A class identifier in text takes 38 characters with its braces, and one more for the
    // terminating zero.
    wchar_t text[64];
    ::StringFromGUID2(id, text, 64);
    return std::wstring{L"CLSID\\"} + text;
}

/// Where the user's own classes lie below HKEY_CURRENT_USER.
constexpr wchar_t kUserClasses[] = L"Software\\Classes\\";

std::wstring ServerKey(const CLSID& id) {
    return ClassKey(id) + L"\\InprocServer32";
}

// Creates the key and any missing parents, then writes a string value; a null name writes the
// key's default value. The size is in bytes with the terminating zero: "Apartment" takes 20.
bool SetValue(HKEY root, const std::wstring& path, const wchar_t* name, const std::wstring& value) {
    HKEY key = nullptr;
    if (::RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr))
        return false;
    const LONG written = ::RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                          static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    ::RegCloseKey(key);
    return written == ERROR_SUCCESS;
}

/// Whether the class root has the class served by this library at `library`.
bool ClassRootNames(const CLSID& id, const std::wstring& library) {
    wchar_t named[MAX_PATH]{};
    // One character less than the buffer holds, so the last one stays zero. A longer path makes
    // the call fail, and the class then counts as not served by this library.
    DWORD bytes = sizeof named - sizeof(wchar_t);
    // Upper and lower case are treated alike, as in Windows file names.
    return ::RegGetValueW(HKEY_CLASSES_ROOT, ServerKey(id).c_str(), nullptr, RRF_RT_REG_SZ, nullptr, named, &bytes) ==
               ERROR_SUCCESS &&
           ::CompareStringOrdinal(named, -1, library.c_str(), -1, TRUE) == CSTR_EQUAL;
}

/// The name that each class gives itself, which the program shows for it.
const wchar_t* ClassName(const CLSID& id) {
    return id == kExtensionClass ? L"Checklist" : id == kComponentClass ? L"Checklist Items" : L"Checklist View";
}

// Stops at the first value that can't be written; those already written stay.
bool EnterClass(HKEY root, const std::wstring& prefix, const CLSID& id, const std::wstring& library) {
    const std::wstring server = prefix + ServerKey(id);
    return SetValue(root, prefix + ClassKey(id), nullptr, ClassName(id)) && SetValue(root, server, nullptr, library) &&
           SetValue(root, server, L"ThreadingModel", L"Apartment");
}

std::wstring OwnPath() {
    wchar_t path[MAX_PATH];
    const DWORD length = ::GetModuleFileNameW(g_module, path, MAX_PATH);
    // A path that doesn't fit is cut off and reported with the full buffer length, so a length of
    // MAX_PATH is a failure too and gives an empty path.
    return length > 0 && length < MAX_PATH ? std::wstring{path, length} : std::wstring{};
}

/// The group of the samples among the extensions, and this one in it.
constexpr wchar_t kSamplesGroup[] = L"Software\\Orvane\\Capstan\\8.0\\Extensions\\Samples";
// The identifier at the end is that of kExtensionClass written out; the two must change together.
constexpr wchar_t kExtensionKey[] =
    L"Software\\Orvane\\Capstan\\8.0\\Extensions\\Samples\\{4F2C8A10-6B3D-4E59-A1C7-2D9E5B08F311}";

}  // namespace
}  // namespace ledgrove::checklist

using namespace ledgrove::checklist;

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        g_module = module;
        ::DisableThreadLibraryCalls(module);
    }
    return TRUE;
}

extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID id, REFIID wanted, void** out) {
    if (!out)
        return E_POINTER;
    *out = nullptr;
    // Each class gets a factory of its own type; a new class needs a branch here and a place in
    // the lists of both registration functions.
    if (id == kExtensionClass)
        return ledgrove::MakeLibraryObject<Factory<Extension>>(wanted, out);
    if (id == kComponentClass)
        return ledgrove::MakeLibraryObject<Factory<Component>>(wanted, out);
    if (id == kViewClass)
        return ledgrove::MakeLibraryObject<Factory<View>>(wanted, out);
    return CLASS_E_CLASSNOTAVAILABLE;
}

extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE DllCanUnloadNow() {
    return ledgrove::LiveLibraryObjects() == 0 ? S_OK : S_FALSE;
}

/// Enters the three classes and the extension for the current user. A system whose class root holds the machine's
/// classes alone never shows the user's own to COM, and there the classes go into the class root as well.
extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE DllRegisterServer() {
    const std::wstring path = OwnPath();
    if (path.empty())
        return SELFREG_E_CLASS;
    for (const CLSID& id : {kExtensionClass, kComponentClass, kViewClass}) {
        if (!EnterClass(HKEY_CURRENT_USER, kUserClasses, id, path))
            return SELFREG_E_CLASS;
        // The order matters: where the class root also shows the user's classes, the entry just
        // made is found here and nothing more is written. Only where it is not seen does the class
        // go into the class root itself.
        if (!ClassRootNames(id, path) && !EnterClass(HKEY_CLASSES_ROOT, {}, id, path))
            return SELFREG_E_CLASS;
    }
    // It serves documents with basic diagrams, in any of their views, its own checklists' included.
    if (!SetValue(HKEY_CURRENT_USER, kExtensionKey, L"Context", L"Component In Document") ||
        !SetValue(HKEY_CURRENT_USER, kExtensionKey, L"ContextGUID", L"{00000000-0000-0000-0000-000000000000}"))
        return SELFREG_E_CLASS;
    return S_OK;
}

/// Removes what `DllRegisterServer` entered; a class of the class root only while it still names this library.
extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE DllUnregisterServer() {
    const std::wstring path = OwnPath();
    for (const CLSID& id : {kExtensionClass, kComponentClass, kViewClass}) {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, (kUserClasses + ClassKey(id)).c_str());
        // Checked after the user's entry is gone, so what is still found comes from elsewhere in
        // the class root. Without a known path nothing there is touched.
        if (!path.empty() && ClassRootNames(id, path))
            ::RegDeleteTreeW(HKEY_CLASSES_ROOT, ClassKey(id).c_str());
    }
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kExtensionKey);
    // The group goes with its last extension; a key with sub-keys is not deleted.
    ::RegDeleteKeyW(HKEY_CURRENT_USER, kSamplesGroup);
    return S_OK;
}
