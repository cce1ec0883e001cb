// The process-wide Application, whose first reference the accessor keeps for the life of the library, and the members
// by which it hands out its small objects and moves the main window.
#include "automation/objectmodel/om_application_object.h"

#include <algorithm>
#include <array>

#include "automation/objectmodel/event_info.h"
#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application_window.h"
#include "automation/objectmodel/om_command_bars.h"
#include "automation/objectmodel/om_cursor.h"
#include "automation/objectmodel/om_diagram.h"
#include "automation/objectmodel/om_diagram_class.h"
#include "automation/objectmodel/om_diagrams.h"
#include "automation/objectmodel/om_docking_windows.h"
#include "automation/objectmodel/om_document.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_extension.h"
#include "automation/objectmodel/om_font_names.h"
#include "automation/objectmodel/om_gallery.h"
#include "automation/objectmodel/om_grid.h"
#include "automation/objectmodel/om_menu.h"
#include "automation/objectmodel/om_output_window.h"
#include "automation/objectmodel/om_progress_dialog.h"
#include "automation/objectmodel/om_rulers.h"
#include "automation/objectmodel/om_shape_library.h"
#include "automation/objectmodel/om_status_bar.h"
#include "automation/objectmodel/om_template.h"
#include "automation/objectmodel/om_view.h"
#include "automation/objectmodel/om_window.h"
#include "automation/objectmodel/om_workspace.h"
#include "core/app/grov_app.h"
#include "core/document/grov_doc.h"
#include "core/ports/port.h"
#include "core/ports/view_port.h"
#include "platform/base/exceptions.h"
#include "platform/base/text/resource_strings.h"
#include "platform/framework/frame.h"
#include "resources/dispatch_ids.h"
#include "ui/palettes/palette_host.h"
#include "ui/shell/output_window.h"
#include "ui/view/full_screen.h"

namespace ledgrove {
namespace {

// Null until SetOmApplicationMaker stores a function here. GetOmApplication calls through this
// pointer at most until one Application has been made; from then on the kept object answers and
// the pointer is no longer consulted.
OmApplicationMaker g_maker = nullptr;
/// Never released: the Application lives until the library is unloaded, and vanishes with the model's heap.
IDispatch* g_application = nullptr;

/// The small objects' accessors share one form: a new object, or the accessor's failure.
template <class Interface, class Accessor>
ComPtr<Interface> Made(Accessor accessor) {
    // Fits accessors that take the out-pointer first and the version second, such as GetOmCursor.
    // Those with the version first, such as GetOmMenus, or with a further argument, such as
    // GetOmPalettes, are called directly by their members. A failed result leaves as an exception,
    // so a caller never sees a failure as a null pointer.
    ComPtr<Interface> made;
    ThrowIfFailed(accessor(made.Put(), kOmModelVersion));
    return made;
}

}  // namespace

void SetOmApplicationMaker(OmApplicationMaker maker) {
    // Replaces the pointer and nothing else: an Application that already exists stays the one
    // handed out, so the maker has to be named before the first request to have an effect.
    g_maker = maker;
}

HRESULT GetOmApplication(IDispatch** application, int version) {
    // CheckOmVersion also rejects a null out-pointer with E_POINTER and sets a valid one to null.
    // The early returns below therefore leave the caller with null and need not clear it
    // themselves.
    if (const HRESULT checked = CheckOmVersion(application, version); checked != S_OK)
        return checked;
    if (!g_application) {
        if (!g_maker)
            return CLASS_E_CLASSNOTAVAILABLE;
        IDispatch* made = nullptr;
        // A maker that reports success but delivers no object is treated as a failure, E_FAIL.
        // Because g_application is assigned only after this test, a failed attempt leaves it null
        // and the next request calls the maker again.
        if (const HRESULT result = g_maker(&made); FAILED(result) || !made)
            return FAILED(result) ? result : E_FAIL;
        g_application = made;
    }
    // The maker's reference belongs to g_application, so the caller needs one of its own. After
    // the first request the object has the kept reference and the caller's; when the caller
    // releases its own, the kept one still holds the object alive for the next request.
    g_application->AddRef();
    *application = g_application;
    return S_OK;
}

ComPtr<IOmApplication> GetOmApplicationInterface() {
    ComPtr<IDispatch> application;
    ThrowIfFailed(GetOmApplication(application.Put(), kOmModelVersion));
    // The accessor deals in IDispatch, so the model's own interface has to be asked for
    // separately. An object without it ends in E_NOINTERFACE here, and callers can use the result
    // without a null test.
    ComPtr<IOmApplication> own = application.As<IOmApplication>();
    if (!own)
        ThrowOmError(E_NOINTERFACE);
    return own;
}

HRESULT MakeOmApplication(IDispatch** application) {
    // Makes a fresh object on each call. That there is one Application comes from
    // GetOmApplication, which keeps the first; code that wants the shared object must go through
    // that function and not call this one.
    return CreateOmObject<COmApplication>(application);
}

// The documents.

ComPtr<IOmDiagram> COmApplication::GetActiveDiagram() const {
    ComPtr<IOmDiagram> diagram;
    // Having no active chart is not an error: the macro receives a null diagram. An exception is
    // thrown only when there is a chart and its wrapper cannot be had.
    if (CChart* chart = Port<ViewPort>::Get().GetActiveChart())
        ThrowIfFailed(GetOmDiagram(chart, kOmModelVersion, diagram.Put()));
    return diagram;
}

ComPtr<IOmDocument> COmApplication::GetActiveDocument() const {
    ComPtr<IOmDocument> document;
    // As with the active diagram, no current document gives a null result, not an error.
    if (CGrovDoc* current = GetGrovApp().GetCurrentDocument())
        ThrowIfFailed(GetOmDocument(current, kOmModelVersion, document.Put()));
    return document;
}

ComPtr<IOmDocuments> COmApplication::GetDocuments() const {
    ComPtr<IOmDocuments> documents;
    ThrowIfFailed(GetOmDocuments(kOmModelVersion, documents.Put()));
    return documents;
}

ComPtr<IOmRecentFiles> COmApplication::GetRecentFiles() const {
    ComPtr<IOmRecentFiles> made;
    ThrowIfFailed(GetOmRecentFiles(kOmModelVersion, made.Put()));
    return made;
}

ComPtr<IOmWindows> COmApplication::GetWindows() const {
    ComPtr<IOmWindows> made;
    ThrowIfFailed(GetOmWindows(kOmModelVersion, made.Put()));
    return made;
}

ComPtr<IOmTemplates> COmApplication::GetTemplates() const {
    ComPtr<IOmTemplates> made;
    ThrowIfFailed(GetOmTemplates(kOmModelVersion, made.Put()));
    return made;
}

// The small objects.

ComPtr<IOmCursor> COmApplication::GetCursor() const {
    return Made<IOmCursor>(GetOmCursor);
}

ComPtr<IOmStatusBar> COmApplication::GetStatusBar() const {
    return Made<IOmStatusBar>(GetOmStatusBar);
}

ComPtr<IOmCommandBars> COmApplication::GetCommandBars() const {
    ComPtr<IOmCommandBars> bars;
    ThrowIfFailed(GetOmApplicationCommandBars(kOmModelVersion, bars.Put()));
    return bars;
}

ComPtr<IOmMenus> COmApplication::GetMenus() const {
    ComPtr<IOmMenus> menus;
    ThrowIfFailed(GetOmMenus(kOmModelVersion, menus.Put()));
    return menus;
}

ComPtr<IOmOutputWindow> COmApplication::GetOutputWindow() const {
    ComPtr<IOmOutputWindow> window;
    ThrowIfFailed(GetOmOutputWindow(kOmModelVersion, window.Put()));
    return window;
}

ComPtr<IOmPalettes> COmApplication::GetPalettes() const {
    ComPtr<IOmPalettes> palettes;
    // Without a main window the palette host is looked up with a null handle, so the missing
    // window is not dereferenced here.
    ThrowIfFailed(GetOmPalettes(FindShapePaletteHost(OmMainWindow() ? OmMainWindow()->GetSafeHwnd() : nullptr),
                                kOmModelVersion, palettes.Put()));
    return palettes;
}

ComPtr<IOmDiagramClasses> COmApplication::GetDiagramClasses() const {
    ComPtr<IOmDiagramClasses> classes;
    ThrowIfFailed(GetOmDiagramClasses(nullptr, kOmModelVersion, classes.Put()));
    return classes;
}

ComPtr<IOmExtensions> COmApplication::GetExtensions() const {
    ComPtr<IOmExtensions> extensions;
    ThrowIfFailed(GetOmExtensions(kOmModelVersion, extensions.Put()));
    return extensions;
}

ComPtr<IOmGallery> COmApplication::GetGallery() const {
    ComPtr<IOmGallery> gallery;
    ThrowIfFailed(GetOmGallery(kOmModelVersion, gallery.Put()));
    return gallery;
}

void COmApplication::WriteOutput(const std::string& text, const std::string& pane) {
    COutputWindow& window = EnsureOmOutputWindow();
    window.SetVisibleState(true);
    // The pane is added as a category before the line that names it is written, so keep this
    // order.
    window.AddCategory(pane);
    window.AddLine(text, 1, pane);
}

ComPtr<IOmWindow> COmApplication::GetMainWindow() const {
    ComPtr<IOmWindow> window;
    ThrowIfFailed(GetOmWindow(OmMainWindow(), kOmModelVersion, window.Put()));
    return window;
}

ComPtr<IOmView> COmApplication::GetActiveView() const {
    return GetActiveOmView(nullptr);
}

ComPtr<IOmDockingWindows> COmApplication::GetDockingWindows() const {
    return Made<IOmDockingWindows>(GetOmDockingWindows);
}

ComPtr<IOmFontNames> COmApplication::GetFontNames() const {
    return Made<IOmFontNames>(GetOmFontNames);
}

ComPtr<IOmGrid> COmApplication::GetGrid() const {
    return Made<IOmGrid>(GetOmGrid);
}

ComPtr<IOmProgressDialog> COmApplication::GetProgressDialog() const {
    return Made<IOmProgressDialog>(GetOmProgressDialog);
}

ComPtr<IOmRulers> COmApplication::GetRulers() const {
    return Made<IOmRulers>(GetOmRulers);
}

ComPtr<IOmWorkspace> COmApplication::GetWorkspace() const {
    return Made<IOmWorkspace>(GetOmWorkspace);
}

ComPtr<IOmEventInfo> COmApplication::GetEventInfo() const {
    IOmEventInfo* current = GetCurrentOmEventInfo();
    // Outside a firing there is no argument object, and asking for one is an error, unlike the
    // active diagram or document, which may be null. With nested firings the object is that of the
    // innermost one, since ScopedOmEvent makes its own current and puts the previous one back at
    // its end.
    if (!current)
        ThrowOmError(IDE_OM_NO_EVENT_IN_PROGRESS);
    return ComPtr<IOmEventInfo>{current};
}

ComPtr<IOmApplication> COmApplication::GetApplication() {
    // Answers with this object itself and not through GetOmApplication, so neither the maker nor
    // the version check plays a part.
    return ComPtr<IOmApplication>{this};
}

// Fixed values and the library's file.

std::string COmApplication::GetName() const {
    return LoadResString(IDS_PROGRAM_NAME);
}

std::string COmApplication::GetFullName() const {
    std::array<char, MAX_PATH + 1> path{};
    const DWORD length = ::GetModuleFileNameA(GetOwnModule(), path.data(), static_cast<DWORD>(path.size()));
    // The string is built from the returned length, so a failed call, which returns 0, gives an
    // empty name. GetPath then finds no backslash and is empty too.
    return {path.data(), std::min<std::size_t>(length, path.size())};
}

std::string COmApplication::GetPath() const {
    const std::string full = GetFullName();
    const std::size_t slash = full.rfind('\\');
    // Cuts at the last backslash and drops it: "C:\Tools\Draw\model.dll" gives "C:\Tools\Draw".
    return slash == std::string::npos ? std::string{} : full.substr(0, slash);
}

// The main window.

std::string COmApplication::GetCaption() const {
    CWnd* window = OmMainWindow();
    return window ? window->GetWindowText() : std::string{};
}

void COmApplication::SetCaption(const std::string& caption) {
    // An empty caption stands for the program's name, so a macro can undo its own caption by
    // setting an empty one. The chosen text goes to the frame's title, to the window's text and to
    // the application's name; GetCaption reads back the window's text.
    const std::string text = caption.empty() ? LoadResString(IDS_PROGRAM_NAME) : caption;
    if (auto* frame = dynamic_cast<CFrameWnd*>(OmMainWindow()))
        frame->SetTitle(text);
    if (CWnd* window = OmMainWindow())
        window->SetWindowText(text);
    if (CWinApp* application = CWinApp::Get())
        application->SetAppName(text);
}

std::int32_t COmApplication::GetHeight() const {
    const RECT rect = OmMainRect();
    // The height is derived from the edges: a top of 40 and a bottom of 840 give 800.
    return rect.bottom - rect.top;
}

void COmApplication::SetHeight(std::int32_t height) {
    // Zero passes and a negative height is refused before the window is touched. SetWidth keeps
    // the same rule.
    if (height < 0)
        ThrowOmError(IDE_OM_NEGATIVE_NUMBER);
    MoveOmMainWindow(OmWindowEdge::Height, height);
}

std::int32_t COmApplication::GetLeft() const {
    return OmMainRect().left;
}

void COmApplication::SetLeft(std::int32_t left) {
    // No sign check, unlike the height and the width: a position may be negative, for example on a
    // monitor to the left of the primary one.
    MoveOmMainWindow(OmWindowEdge::Left, left);
}

std::int32_t COmApplication::GetTop() const {
    return OmMainRect().top;
}

void COmApplication::SetTop(std::int32_t top) {
    MoveOmMainWindow(OmWindowEdge::Top, top);
}

std::int32_t COmApplication::GetWidth() const {
    const RECT rect = OmMainRect();
    return rect.right - rect.left;
}

void COmApplication::SetWidth(std::int32_t width) {
    if (width < 0)
        ThrowOmError(IDE_OM_NEGATIVE_NUMBER);
    MoveOmMainWindow(OmWindowEdge::Width, width);
}

bool COmApplication::GetVisible() const {
    HWND window = OmMainHandle();
    // With no main window the answer is false, and the handle is not passed on.
    return window && ::IsWindowVisible(window);
}

void COmApplication::SetVisible(bool visible) {
    CWnd* frame = OmActiveFrame();
    if (!frame)
        return;
    if (!visible) {
        frame->ShowWindow(SW_HIDE);
        return;
    }
    // A maximised frame is asked to show maximised, so that making it visible does not change its
    // size. The -1 names no particular state and is meant for ActivateFrame; ShowWindow has no
    // such command, which is why the other branch turns it into SW_SHOW.
    const int show = ::IsZoomed(frame->GetSafeHwnd()) ? SW_SHOWMAXIMIZED : -1;
    if (auto* frameWindow = dynamic_cast<CFrameWnd*>(frame))
        frameWindow->ActivateFrame(show);
    else
        frame->ShowWindow(show == -1 ? SW_SHOW : show);
}

std::int32_t COmApplication::GetWindowState() const {
    HWND window = OmMainHandle();
    // GetWindowPlacement requires the length to be set before the call.
    WINDOWPLACEMENT placement{.length = sizeof(WINDOWPLACEMENT)};
    if (!window || !::GetWindowPlacement(window, &placement))
        ThrowOmError(E_FAIL);
    // The model's numbers differ from the Windows constants: a maximised window, SW_SHOWMAXIMIZED
    // or 3, is reported as 1, while a minimised one, SW_SHOWMINIMIZED, is 2 in both.
    switch (placement.showCmd) {
    case SW_SHOWNORMAL:
        return 0;
    case SW_SHOWMAXIMIZED:
        return 1;
    case SW_SHOWMINIMIZED:
        return 2;
    default:
        ThrowOmError(E_FAIL);
    }
}

void COmApplication::SetWindowState(std::int32_t state) {
    // The index is the model's state, in the order that GetWindowState reports: 0 normal, 1
    // maximised, 2 minimised. Change the two together, or a state read and written back would
    // alter the window. The range check must come before the indexing.
    static constexpr std::array<int, 3> kShows{SW_SHOWNORMAL, SW_SHOWMAXIMIZED, SW_SHOWMINIMIZED};
    if (state < 0 || state >= static_cast<std::int32_t>(kShows.size()))
        ThrowOmError(E_INVALIDARG);
    ShowOmMainWindow(kShows[static_cast<std::size_t>(state)]);
}

bool COmApplication::GetFullScreen() const {
    // Needs both a current document and an existing full-screen window, and is false if either is
    // missing.
    return GetGrovApp().GetCurrentDocument() && CFullScreen::Get();
}

void COmApplication::SetFullScreen(bool fullScreen) {
    CGrovDoc* document = GetGrovApp().GetCurrentDocument();
    // Without a current document the call does nothing in either direction and raises no error.
    // The same holds when full screen is asked for and the document has no current chart, or when
    // it is ended and no full-screen window exists.
    if (!document)
        return;
    if (fullScreen) {
        if (CChart* chart = document->GetCurrentChart())
            ShowFullScreen(*chart);
    } else if (CFullScreen* presentation = CFullScreen::Get()) {
        presentation->DestroyWindow();
    }
}

void COmApplication::DoActivate() {
    // The frame is shown before it is brought to the foreground, as it may have been hidden
    // through SetVisible. A maximised frame stays maximised, because SetVisible looks at its state
    // first.
    SetVisible(true);
    if (CWnd* frame = OmActiveFrame())
        ::SetForegroundWindow(frame->GetSafeHwnd());
}

void COmApplication::DoArrangeIcons() {
    SendToOmMdiClient(WM_MDIICONARRANGE, 0);
}

void COmApplication::DoCascade() {
    SendToOmMdiClient(WM_MDICASCADE, 0);
}

void COmApplication::DoTileHorizontally() {
    // MDITILE_HORIZONTAL places the child windows one above another; MDITILE_VERTICAL, used by
    // DoTileVertically, places them side by side.
    SendToOmMdiClient(WM_MDITILE, MDITILE_HORIZONTAL);
}

void COmApplication::DoTileVertically() {
    SendToOmMdiClient(WM_MDITILE, MDITILE_VERTICAL);
}

void COmApplication::DoMaximize() {
    ShowOmMainWindow(SW_SHOWMAXIMIZED);
}

void COmApplication::DoMinimize() {
    ShowOmMainWindow(SW_SHOWMINIMIZED);
}

void COmApplication::DoRestore() {
    // Passes SW_RESTORE, whereas SetWindowState(0) passes SW_SHOWNORMAL; the two are separate show
    // commands.
    ShowOmMainWindow(SW_RESTORE);
}

}  // namespace ledgrove
