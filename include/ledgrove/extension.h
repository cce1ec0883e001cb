// The COM interfaces between the editor and its extensions: in-process objects, registered by class id, that add
// commands, bars, menus, windows, views, property pages and document components for a context. Their ids and the
// order of their methods never change; an extension includes this header alone.
#ifndef LEDGROVE_EXTENSION_H
#define LEDGROVE_EXTENSION_H

#include <windows.h>

#include <ole2.h>
// After windows.h, whose types they use.
#include <prsht.h>

#include "ledgrove/components.h"

// IExtensibleSheetSite has a method of this name, which the system's macro for the GDI function would rename.
#undef GetObject

namespace ledgrove {

struct IGrovUIServices;

/// The extension's view object. The order of the methods never changes.
struct IComponentView : IUnknown {
    STDMETHOD(CreateViewWindow)(DWORD style, HWND parent, UINT id, HWND* window) = 0;
    /// S_OK when the object took the key.
    STDMETHOD(TranslateAccelerator)(MSG* message) = 0;
    STDMETHOD(SaveViewState)(IStream* stream) = 0;
    STDMETHOD(LoadViewState)(IStream* stream) = 0;
    /// `hosted` is the component or the page that the view shows, or null.
    STDMETHOD(Init)(IDispatch* document, IUnknown* hosted) = 0;
    STDMETHOD(Activate)(BOOL active) = 0;
};

/// A view object that works with the editor through its services is handed them before it is initialised.
struct IComponentViewServices : IUnknown {
    STDMETHOD(SetUIServices)(IGrovUIServices* services) = 0;
};

/// The commands of a view object. S_OK when it knows the command, S_FALSE when not.
struct IComponentCommands : IUnknown {
    STDMETHOD(QueryCommand)(UINT id, BOOL* enabled) = 0;
    STDMETHOD(ExecuteCommand)(UINT id) = 0;
};

/// The main interface of every extension object.
struct IGrovExtension : IUnknown {
    /// S_OK makes the extension active; any other answer refuses it for the rest of the run.
    STDMETHOD(Activate)(IGrovUIServices* services) = 0;
    STDMETHOD(Deactivate)() = 0;
};

/// The command-update of one command of an extension, for one call.
struct IGrovCommandUI : IUnknown {
    STDMETHOD(Enable)(BOOL enable) = 0;
    STDMETHOD(SetCheck)(LONG check) = 0;
    STDMETHOD(SetRadio)(BOOL on) = 0;
    STDMETHOD(SetText)(LPCWSTR text) = 0;
    /// The window that the update comes from, or null.
    STDMETHOD(GetWindow)(HWND* window) = 0;
};

/// The texts and help of the commands that an extension adds.
struct IGrovCommandHandler : IUnknown {
    STDMETHOD(ShowHelp)(const GUID* extension, LONG number) = 0;
    /// `which`: 0 the description line, 1 the caption (also the tool tip). The caller frees the text.
    STDMETHOD(GetText)(const GUID* extension, LONG number, LONG which, BSTR* text) = 0;
};

/// The commands of an extension's own view: S_OK when the view took the command.
struct IGrovViewCommands : IUnknown {
    STDMETHOD(OnCommand)
    (LONG number, const GUID* extension, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) = 0;
    STDMETHOD(OnUpdateCommand)(LONG number, const GUID* extension, IGrovCommandUI* update) = 0;
};

/// What a bar item of an extension command is.
enum class ExtensionCommandKind : LONG { Button = 0, ComboButton = 1, PopupButton = 2, Control = 3 };

/// A window control that an extension command is shown as.
struct GrovControlDescription {
    LPCWSTR progId;
    /// Used in place of the ProgID when not null.
    const CLSID* classId;
    LONG values[3];
    /// The command that the control stands beside; 0 for none.
    LONG linkedNumber;
};

struct GrovCommandDescription {
    ExtensionCommandKind kind;
    LONG style;
    /// The extension's own number of the command.
    LONG number;
    /// Into the bitmap given with the commands, 16 pixels a picture.
    LONG image;
    /// For a control only.
    const GrovControlDescription* control;
};

/// The docking flags of a bar or window: where it starts, and where it may dock.
namespace extension_dock {
constexpr DWORD kMayDockTop = 0x1;
constexpr DWORD kMayDockBottom = 0x2;
constexpr DWORD kMayDockLeft = 0x4;
constexpr DWORD kMayDockRight = 0x8;
constexpr DWORD kStartTop = 0x10;
constexpr DWORD kStartBottom = 0x20;
constexpr DWORD kStartLeft = 0x40;
constexpr DWORD kStartRight = 0x80;
}  // namespace extension_dock

/// The services that the editor hands an extension when it activates it. Objects of the automation model are passed
/// as IDispatch; a method given one that the model does not know answers the model's failure.
struct IGrovUIServices : IUnknown {
    STDMETHOD(GetApplication)(IDispatch** application) = 0;
    STDMETHOD(QueryApplication)(REFIID id, void** object) = 0;
    /// Flags: 1 an open view of the component is activated instead; 2 any class of view will do; 4 none is made.
    STDMETHOD(OpenView)(const CLSID* viewClass, IDispatch* document, LONG component, LONG flags, void* reserved) = 0;
    STDMETHOD(GetActiveDocument)(IDispatch** document) = 0;
    /// The extensions of the custom context of that GUID come on, or go.
    STDMETHOD(ActivateContext)(const GUID* context) = 0;
    STDMETHOD(DeactivateContext)(const GUID* context) = 0;
    STDMETHOD(GetDocumentComponents)(IDispatch* document, IUnknown** components) = 0;
    /// The commands join the menus and bars; `bitmap` holds their pictures, `transparent` the colour around them.
    STDMETHOD(AddCommands)
    (IGrovCommandHandler* handler, const GUID* extension, LPCWSTR barName, LONG count,
     const GrovCommandDescription* commands, HBITMAP bitmap, COLORREF transparent) = 0;
    /// `owner` answers the extension's GUID from its first method after IUnknown's.
    STDMETHOD(CreateCommandBar)
    (IUnknown* owner, LONG barCommand, LPCWSTR name, DWORD flags, DWORD dockFlags, LONG x, LONG y, IDispatch** bar) = 0;
    STDMETHOD(GetMainWindow)(HWND* window) = 0;
    STDMETHOD(GetNativeObject)(IUnknown* object, void** native) = 0;
    STDMETHOD(SetDocumentModified)(IDispatch* document) = 0;
    STDMETHOD(CreateDockingWindow)(const GUID* window, LPCWSTR title, DWORD flags, IDispatch** dockingWindow) = 0;
    STDMETHOD(SetChartHandler)(IDispatch* diagram, IUnknown* handler) = 0;
    /// The menu's items carry the extension's numbers and the public numbers of the editor's commands.
    STDMETHOD(AttachMenu)(IUnknown* source, LONG value, LPCWSTR name, HMENU menu, IDispatch** bar) = 0;
    STDMETHOD(GetWindowInterface)(HWND window, REFIID id, void** object) = 0;
    STDMETHOD(RunZoomDialog)(LONG* percent, BOOL* ok) = 0;
    STDMETHOD(RefreshUserInterface)() = 0;
    STDMETHOD(UpdateComponentFields)(IDispatch* object) = 0;
    STDMETHOD(SetChartColor)(IDispatch* diagram, COLORREF color, COLORREF* previous) = 0;
    STDMETHOD(PushChartHandler)(IDispatch* diagram, IUnknown* handler) = 0;
    STDMETHOD(PopChartHandler)(IDispatch* diagram) = 0;
    STDMETHOD(GetChartHandler)(IDispatch* diagram, IUnknown** handler) = 0;
    /// The page that the Shape Properties sheet opens at next, by its tab's text.
    STDMETHOD(SetShapePropertiesTab)(LONG reserved, VARIANT name) = 0;
    STDMETHOD(GetShapeUsesSecondDepartment)(IDispatch* shape, LONG* second) = 0;
    STDMETHOD(GetShapeDepartmentName)(IDispatch* shape, BSTR* name) = 0;
};

/// Who answers for an object that an extension hands back: its first method after IUnknown's names the extension.
struct IGrovExtensionOwner : IUnknown {
    STDMETHOD(GetExtensionGuid)(GUID* extension) = 0;
};

/// What a property sheet offers the pages that extensions add to it.
struct IExtensibleSheetSite : IUnknown {
    STDMETHOD(AddPage)(HPROPSHEETPAGE page) = 0;
    /// The object that the sheet shows; E_FAIL when it shows none.
    STDMETHOD(GetObject)(REFIID id, void** object) = 0;
    /// S_OK when the sheet may not change what it shows, else S_FALSE.
    STDMETHOD(IsReadOnly)() = 0;
    /// With `activate`, the page is the one that the sheet opens at, unless an earlier page asked first.
    STDMETHOD(AddPageEx)(HPROPSHEETPAGE page, BOOL activate) = 0;
};

/// The sheets that ask extensions for pages.
enum class ExtensibleSheetKind : LONG { ShapeProperties = 0, LibraryEntry = 1, NewLibraryEntry = 2 };

/// Extensions that add pages to property sheets.
struct IGrovSheetPages : IUnknown {
    STDMETHOD(AddPages)(ExtensibleSheetKind kind, IExtensibleSheetSite* site) = 0;
    STDMETHOD(RemovePages)(ExtensibleSheetKind kind, IExtensibleSheetSite* site) = 0;
};

/// Extensions that offer field components to the Insert Field dialog.
struct IGrovFieldComponents : IUnknown {
    STDMETHOD(GetCount)(LONG* count) = 0;
    /// `category` is a path of names separated by '\'. The caller releases the component and frees the text.
    STDMETHOD(GetComponent)(LONG index, IUnknown** component, BSTR* category) = 0;
};

/// Extensions that add a test, and a panel for it, to the Select dialog.
struct IGrovSelectCriterion : IUnknown {
    /// `accept` is true on entry; false rejects the shape.
    STDMETHOD(AcceptObject)(IDispatch* shape, BOOL* accept) = 0;
    /// `width` is the room that the dialog has for the panel.
    STDMETHOD(CreatePanel)(HWND dialog, LONG width, UINT firstControl, HWND* panel) = 0;
};

/// The user-interface contexts in which the editor asks extensions for an interface.
enum class ExtensionUiContext : int {
    Application = 0,
    Document = 1,
    Components = 2,
    View = 3,
    PropertySheets = 4,
    InsertField = 5,
    Select = 6,
};
inline constexpr int kExtensionUiContextCount = 7;

/// The ids that the three contexts that the editor asks of but does not use stand for.
/// The extensions' ids differ from one another in their first word alone.
constexpr IID ExtensionFamilyId(unsigned long first) {
    return {first, 0x4E21, 0x4B6D, {0x9A, 0x02, 0x31, 0x8E, 0x5D, 0x60, 0xC4, 0x11}};
}
inline constexpr IID IID_GrovApplicationContext = ExtensionFamilyId(0x7C3A5510);
inline constexpr IID IID_GrovDocumentContext = ExtensionFamilyId(0x7C3A5511);
inline constexpr IID IID_GrovViewContext = ExtensionFamilyId(0x7C3A5513);

}  // namespace ledgrove

// The interfaces' ids, of the extensions' family and of the components' views' (whose ids too differ in their first
// word alone).
#define LEDGROVE_EXTENSION_UUID(name, first) \
    __CRT_UUID_DECL(ledgrove::name, first, 0x4E21, 0x4B6D, 0x9A, 0x02, 0x31, 0x8E, 0x5D, 0x60, 0xC4, 0x11)
#define LEDGROVE_COMPONENT_UUID(name, first) \
    __CRT_UUID_DECL(ledgrove::name, first, 0x2D6A, 0x4F93, 0x8A, 0x17, 0x6E, 0xC4, 0x90, 0x3B, 0xD2, 0x01)
LEDGROVE_EXTENSION_UUID(IGrovExtension, 0x7C3A5500)
LEDGROVE_EXTENSION_UUID(IGrovUIServices, 0x7C3A5501)
LEDGROVE_EXTENSION_UUID(IGrovCommandUI, 0x7C3A5502)
LEDGROVE_EXTENSION_UUID(IGrovCommandHandler, 0x7C3A5503)
LEDGROVE_EXTENSION_UUID(IGrovViewCommands, 0x7C3A5504)
LEDGROVE_EXTENSION_UUID(IGrovExtensionOwner, 0x7C3A5505)
LEDGROVE_EXTENSION_UUID(IExtensibleSheetSite, 0x7C3A5506)
LEDGROVE_EXTENSION_UUID(IGrovSheetPages, 0x7C3A5514)
LEDGROVE_EXTENSION_UUID(IGrovFieldComponents, 0x7C3A5515)
LEDGROVE_EXTENSION_UUID(IGrovSelectCriterion, 0x7C3A5516)
LEDGROVE_COMPONENT_UUID(IComponentView, 0x5B1E7C50)
LEDGROVE_COMPONENT_UUID(IComponentViewServices, 0x5B1E7C52)
LEDGROVE_COMPONENT_UUID(IComponentCommands, 0x5B1E7C51)
#undef LEDGROVE_EXTENSION_UUID
#undef LEDGROVE_COMPONENT_UUID

#endif
