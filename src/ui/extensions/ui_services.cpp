// The UI services object, the command-update interface of an extension's view, and the views of components.
#include "ui/extensions/ui_services.h"

#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/data/textfields/text_field.h"
#include "core/diagramtypes/lanes/department.h"
#include "core/document/components/doc_component.h"
#include "core/document/components/doc_components.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/shapes/shape.h"
#include "core/ports/port.h"
#include "core/ports/view_port.h"
#include "core/ports/wrapper_port.h"
#include "platform/base/com/com_object.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "platform/controls/bars/docking_window.h"
#include "platform/framework/application.h"
#include "platform/framework/frame.h"
#include "resources/extensions_ids.h"
#include "ui/bars/command_bars.h"
#include "ui/common/command_table.h"
#include "ui/common/main_window_messages.h"
#include "ui/extensions/custom_view.h"
#include "ui/extensions/extension_commands.h"
#include "ui/extensions/extension_manager.h"
#include "ui/view/zoom_dialog.h"

namespace ledgrove {
namespace {

// Section and entry of the application's profile under which SetShapePropertiesTab stores the tab
// name.
constexpr char kShapePropertiesSection[] = "Shape Properties";
constexpr char kLastTabEntry[] = "LastTab";

/// What the model's wrapper stands for; nothing for an object that is none.
std::optional<NativeObject> Lookup(IUnknown* object) {
    // A null wrapper is an ordinary input here. It ends as kNotAModelObject or E_FAIL in the
    // methods below, so they pass their argument on without testing it first.
    if (!object)
        return std::nullopt;
    return Port<WrapperPort>::Get().FindNative(object);
}

/// The failure that a lookup gives: the object is none of the model's.
constexpr HRESULT kNotAModelObject = E_NOINTERFACE;

// Null covers two cases that callers need not tell apart: the object is no model wrapper, or it is
// one without a chart.
CChart* LookupChart(IUnknown* object) {
    const std::optional<NativeObject> native = Lookup(object);
    return native ? native->chart : nullptr;
}

// The object behind a wrapper need not be a shape, so the cast decides. A wrapper that has no
// object gives null too, because a dynamic_cast of null is null.
CShape* LookupShape(IUnknown* object) {
    const std::optional<NativeObject> native = Lookup(object);
    return native ? dynamic_cast<CShape*>(native->object) : nullptr;
}

/// The side where a bar or window starts, from its docking flags.
DockSide StartSide(DWORD flags) {
    using namespace extension_dock;
    // The first match wins, in the order left, right, top, bottom. Flags with both kStartTop and
    // kStartLeft therefore start at the left, and flags with no start bit at all give a floating
    // bar.
    if (flags & kStartLeft)
        return DockSide::Left;
    if (flags & kStartRight)
        return DockSide::Right;
    if (flags & kStartTop)
        return DockSide::Top;
    if (flags & kStartBottom)
        return DockSide::Bottom;
    return DockSide::Floating;
}

/// The sides that a bar may be dragged to, from its docking flags.
DWORD AllowedSides(DWORD flags) {
    using namespace extension_dock;
    // The DockSide values are joined as bits: kMayDockLeft with kMayDockTop gives Left | Top. The
    // start flags add nothing here, so kStartLeft alone leaves the mask at 0.
    DWORD sides = 0;
    if (flags & kMayDockLeft)
        sides |= static_cast<DWORD>(DockSide::Left);
    if (flags & kMayDockRight)
        sides |= static_cast<DWORD>(DockSide::Right);
    if (flags & kMayDockTop)
        sides |= static_cast<DWORD>(DockSide::Top);
    if (flags & kMayDockBottom)
        sides |= static_cast<DWORD>(DockSide::Bottom);
    return sides;
}

/// Where an extension's docking window first lies: the side from its flags as for a bar, a floating frame upright
/// for the left and the right and lying for the rest, and the docked sizes.
DockingPosition ExtensionDockingPosition(DWORD flags) {
    DockingPosition position;
    position.side = StartSide(flags);
    const bool upright = position.side == DockSide::Left || position.side == DockSide::Right;
    // The corners are left, top, right, bottom. Upright is thus 50 wide and 300 high, and lying is
    // 300 wide and 50 high, both with the top left corner at 100, 100.
    position.floatRect = upright ? Rect{100, 100, 150, 400} : Rect{100, 100, 400, 150};
    position.horizontalSize = {500, 150};
    position.verticalSize = {150, 500};
    return position;
}

/// The docking windows that extensions asked for, each kept until its frame goes.
std::vector<std::unique_ptr<CDockingWindow>>& ExtensionDockingWindows() {
    // The list owns the windows through pointers, so the plain pointers given out stay good when
    // it grows. They end when DestroyExtensionDockingWindows removes the entry.
    static std::vector<std::unique_ptr<CDockingWindow>> windows;
    return windows;
}

/// A docking window of the main window that an extension asks for, named by its GUID for its saved state and not yet
/// shown: the extension places, shows and docks it through the model's object. Null without a main window, or when
/// the system makes no window.
CDockingWindow* MakeExtensionDockingWindow(const GUID& identity, const std::string& title, DWORD flags) {
    const CWinApp* application = CWinApp::Get();
    // The cast also turns away a main window that is not a frame. The IsWindow test below covers a
    // frame object that has no system window at the moment.
    auto* frame = application ? dynamic_cast<CFrameWnd*>(application->GetMainWnd()) : nullptr;
    if (!frame || !frame->IsWindow())
        return nullptr;
    auto window = std::make_unique<CDockingWindow>(frame, GuidToText(identity));
    window->SetTitle(title);
    window->SetPositionInfo(ExtensionDockingPosition(flags));
    // The window joins the list only after it was created. On failure the local pointer destroys
    // it, and the list never holds a window that does not exist.
    if (!window->Create())
        return nullptr;
    return ExtensionDockingWindows().emplace_back(std::move(window)).get();
}

// Lets an extension's handler set the state of a command through COM. DispatchExtensionViewCommand
// makes one for each update and passes it to OnUpdateCommand.
class CExtensionCmdUI final : public ComObject<IGrovCommandUI> {
public:
    explicit CExtensionCmdUI(CCmdUI& update) : m_update(update) {}

    STDMETHODIMP Enable(BOOL enable) override {
        m_update.Enable(enable != FALSE);
        return S_OK;
    }
    STDMETHODIMP SetCheck(LONG check) override {
        // 0 is unchecked and 2 is mixed. Any other number, such as 1 or -1, counts as checked.
        m_update.SetCheck(check == 2 ? CheckState::Mixed : check ? CheckState::Checked : CheckState::Unchecked);
        return S_OK;
    }
    STDMETHODIMP SetRadio(BOOL on) override {
        m_update.SetRadio(on != FALSE);
        return S_OK;
    }
    STDMETHODIMP SetText(LPCWSTR text) override try {
        // A null text is taken as an empty one. The conversion allocates, and the handler below
        // turns a failure into a result code, since a C++ exception must not cross a COM call.
        m_update.SetText(ToAnsi(text ? text : L""));
        return S_OK;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    STDMETHODIMP GetWindow(HWND* window) override {
        if (!window)
            return E_POINTER;
        *window = GetCmdUIControl(m_update);
        return S_OK;
    }

private:
    // Borrowed from the update in progress, so the wrapper is of use only during the call it was
    // made for.
    CCmdUI& m_update;
};

// The methods share no data members. They check their arguments, turn the model's COM wrappers
// into native objects with Lookup, and pass the work to the document, the chart, the bars or the
// extension manager. Objects returned through out parameters are found in the other direction,
// through WrapperPort.
class CUIServices final : public IGrovUIServices {
public:
    STDMETHODIMP QueryInterface(REFIID id, void** object) override {
        if (!object)
            return E_POINTER;
        // An identifier that cannot be read gives no value and ends as E_NOINTERFACE, like an
        // unknown one. No AddRef follows a success because the object keeps no count.
        const std::optional<GUID> wanted = ReadInterfaceId(id);
        *object = wanted && (*wanted == IID_IUnknown || *wanted == __uuidof(IGrovUIServices))
                      ? static_cast<IGrovUIServices*>(this)
                      : nullptr;
        return *object ? S_OK : E_NOINTERFACE;
    }
    // It lives as long as the program, whatever its clients do.
    STDMETHODIMP_(ULONG) AddRef() override { return 1; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }

    STDMETHODIMP GetApplication(IDispatch** application) override {
        if (!application)
            return E_POINTER;
        *application = Port<WrapperPort>::Get().GetOmApplication().Detach();
        // Detach has moved the reference to the caller, who must release it. A null means that
        // there was no application object to give.
        return *application ? S_OK : E_FAIL;
    }

    STDMETHODIMP QueryApplication(REFIID id, void** object) override {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        // The local pointer holds the application during the query. The caller receives only the
        // reference that QueryInterface adds for the interface asked for.
        const ComPtr<IDispatch> application = Port<WrapperPort>::Get().GetOmApplication();
        return application ? application->QueryInterface(id, object) : E_FAIL;
    }

    STDMETHODIMP OpenView(const CLSID* viewClass, IDispatch* document, LONG component, LONG flags,
                          void* reserved) override {
        // The reserved argument must be null. Anything else is refused rather than ignored.
        if (!document || reserved || !viewClass)
            return E_INVALIDARG;
        const std::optional<NativeObject> native = Lookup(document);
        if (!native || !native->document)
            return kNotAModelObject;
        // No rectangle and no placement are handed over here.
        return OpenComponentView(*viewClass, *native->document, component,
                                 flags & ~(open_view::kRectangle | open_view::kPlacement), nullptr, nullptr);
    }

    STDMETHODIMP GetActiveDocument(IDispatch** document) override {
        if (!document)
            return E_POINTER;
        // The qualification is needed: inside the class the plain name would find this method and
        // not the free function. Having no active document is no error; the caller gets S_OK and a
        // null pointer.
        CGrovDoc* active = ledgrove::GetActiveDocument();
        *document = active ? Port<WrapperPort>::Get().GetOmDocument(*active).Detach() : nullptr;
        return S_OK;
    }

    STDMETHODIMP ActivateContext(const GUID* context) override {
        // Extensions can only switch the Custom context through this service; the other contexts
        // are not reachable from here. DeactivateContext is the counterpart with the same GUID.
        GetExtensionManager().Activate(ExtensionContext::Custom, context);
        return S_OK;
    }

    STDMETHODIMP DeactivateContext(const GUID* context) override {
        GetExtensionManager().Deactivate(ExtensionContext::Custom, context);
        return S_OK;
    }

    STDMETHODIMP GetDocumentComponents(IDispatch* document, IUnknown** components) override {
        if (!components)
            return E_POINTER;
        *components = nullptr;
        const std::optional<NativeObject> native = Lookup(document);
        if (!native || !native->document)
            return kNotAModelObject;
        *components = native->document->GetComponents().GetListInterface().Detach();
        return S_OK;
    }

    STDMETHODIMP AddCommands(IGrovCommandHandler* handler, const GUID* extension, LPCWSTR barName, LONG count,
                             const GrovCommandDescription* commands, HBITMAP bitmap, COLORREF transparent) override
        try {
        // Zero commands may come with a null array. A negative count must be refused here, because
        // the cast to size_t below would turn -1 into a huge length.
        if (count < 0 || (count > 0 && !commands))
            return E_INVALIDARG;
        const std::string name = barName ? ToAnsi(barName) : std::string{};
        // The set is appended to the command table's default bars, so sets stand in the order in
        // which the extensions added them.
        CCommandTable::Get().GetDefaultBars().push_back(std::make_unique<CExtensionCommandSet>(
            handler, extension ? *extension : GUID{}, &name, std::span{commands, static_cast<std::size_t>(count)},
            bitmap, transparent));
        return S_OK;
    } catch (const std::exception&) {
        return E_OUTOFMEMORY;
    }

    STDMETHODIMP CreateCommandBar(IUnknown* owner, LONG barCommand, LPCWSTR name, DWORD flags, DWORD dockFlags, LONG x,
                                  LONG y, IDispatch** bar) override try {
        // Cleared before anything can fail, so that a caller who ignores the result does not use
        // an old pointer. The out parameter is optional, and the bar is made with or without it.
        if (bar)
            *bar = nullptr;
        CBarWnd* made =
            GetExtensionBarRegistry().CreateBar(name ? ToAnsi(name) : std::string{}, barCommand, flags, owner);
        if (!made)
            return E_FAIL;
        // Set before the bar is placed. The start side is worked out on its own from the same
        // flags and is not checked against this mask.
        made->SetAllowedSides(AllowedSides(dockFlags));
        const DockSide side = StartSide(dockFlags);
        // A floating bar uses both coordinates and is shown explicitly. A docked one uses only the
        // coordinate along its side: with x 40 and y 120 it gets 120 at the left or right, and 40
        // at the top or bottom.
        if (side == DockSide::Floating) {
            made->Float(Point{static_cast<int>(x), static_cast<int>(y)});
            made->Show(true);
        } else {
            // Beside the side's last bar when it fits there.
            made->GetManager().ShowNewBarDocked(
                *made, side, static_cast<int>(side == DockSide::Left || side == DockSide::Right ? y : x));
        }
        // The frame's bars are laid out again once the new one has its place.
        if (CFrameCommandBars* bars = CFrameCommandBars::OfMainWindow())
            bars->RecalcBars();
        if (bar)
            *bar = Port<WrapperPort>::Get().GetOmCommandBar(made, nullptr).Detach();
        return S_OK;
    } catch (const std::exception&) {
        return E_FAIL;
    }

    STDMETHODIMP GetMainWindow(HWND* window) override {
        if (!window)
            return E_POINTER;
        const CWinApp* application = CWinApp::Get();
        // Without an application or a main window the caller gets a null handle together with
        // S_OK, so the handle itself must be tested.
        const CWnd* main = application ? application->GetMainWnd() : nullptr;
        *window = main ? main->GetSafeHwnd() : nullptr;
        return S_OK;
    }

    STDMETHODIMP GetNativeObject(IUnknown* object, void** native) override {
        if (!native)
            return E_POINTER;
        *native = nullptr;
        // The narrowest thing wins: the object, then the chart, then the document. The caller gets
        // an untyped pointer with no reference added, and must know from the wrapper it passed in
        // which type to expect.
        if (const std::optional<NativeObject> found = Lookup(object)) {
            *native = found->object  ? static_cast<void*>(found->object)
                      : found->chart ? static_cast<void*>(found->chart)
                                     : static_cast<void*>(found->document);
        }
        return *native ? S_OK : E_FAIL;
    }

    STDMETHODIMP SetDocumentModified(IDispatch* document) override {
        const std::optional<NativeObject> native = Lookup(document);
        if (!native || !native->document)
            return kNotAModelObject;
        native->document->SetModifiedFlag(true);
        return S_OK;
    }

    STDMETHODIMP CreateDockingWindow(const GUID* identity, LPCWSTR title, DWORD flags,
                                     IDispatch** dockingWindow) override try {
        // The object model's wrapper is optional. A caller that passes null still gets the window
        // made, and the list of docking windows keeps it.
        if (dockingWindow)
            *dockingWindow = nullptr;
        CDockingWindow* made =
            MakeExtensionDockingWindow(identity ? *identity : GUID_NULL, title ? ToAnsi(title) : std::string{}, flags);
        if (!made)
            return E_FAIL;
        if (dockingWindow)
            *dockingWindow = Port<WrapperPort>::Get().GetOmDockingWindow(*made).Detach();
        return S_OK;
    } catch (const std::exception&) {
        return E_FAIL;
    }

    STDMETHODIMP SetChartHandler(IDispatch* diagram, IUnknown* handler) override {
        CChart* chart = LookupChart(diagram);
        if (!chart)
            return kNotAModelObject;
        // Empties the whole stack of handlers, including those that PushChartHandler put there, so
        // that the new one stands alone. A null handler therefore just clears the chart.
        while (chart->GetPaintHandler())
            chart->PopPaintHandler();
        if (handler)
            chart->PushPaintHandler(handler);
        return S_OK;
    }

    STDMETHODIMP AttachMenu(IUnknown* source, LONG, LPCWSTR name, HMENU menu, IDispatch** bar) override try {
        if (bar)
            *bar = nullptr;
        // Stays zeroed when the source offers no IGrovExtensionOwner, and the menu is then
        // attached under that value.
        GUID extension{};
        if (const ComPtr<IGrovExtensionOwner> owner = QueryAs<IGrovExtensionOwner>(source))
            owner->GetExtensionGuid(&extension);
        const HMENU attached =
            GetExtensionBarRegistry().AttachMenu(&extension, name ? ToAnsi(name) : std::string{}, menu);
        if (!attached)
            return E_FAIL;
        if (bar)
            *bar = Port<WrapperPort>::Get().GetOmCommandBar(nullptr, menu).Detach();
        return S_OK;
    } catch (const std::exception&) {
        return E_FAIL;
    }

    STDMETHODIMP GetWindowInterface(HWND window, REFIID id, void** object) override {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        // The handle comes from outside and may be stale, so it is tested before its process is
        // asked for.
        if (!::IsWindow(window))
            return E_FAIL;
        // A pointer means something only in its own process.
        DWORD process = 0;
        ::GetWindowThreadProcessId(window, &process);
        if (process != ::GetCurrentProcessId())
            return E_FAIL;
        // The call waits for the window's answer. A window that does not know the message normally
        // answers 0 through the default procedure, which ends as E_FAIL.
        auto* unknown = reinterpret_cast<IUnknown*>(::SendMessageA(window, GetWindowInterfaceMessage(), 0, 0));
        if (!unknown)
            return E_FAIL;
        // The answered pointer is treated as borrowed and not released here. The caller owns only
        // the reference that this query adds.
        return unknown->QueryInterface(id, object);
    }

    STDMETHODIMP RunZoomDialog(LONG* percent, BOOL* ok) override {
        if (!percent || !ok)
            return E_POINTER;
        *ok = FALSE;
        CZoomDlg dialog;
        // The percentage goes in as the dialog's first value and is overwritten only on OK.
        // Cancelling also returns S_OK, so the caller must look at `ok` to tell the two apart.
        dialog.SetPercent(static_cast<int>(*percent));
        if (dialog.DoModal() == IDOK) {
            *ok = TRUE;
            *percent = dialog.GetPercent();
        }
        return S_OK;
    }

    STDMETHODIMP RefreshUserInterface() override {
        // The message is sent, not posted, so the main window has handled it before the idle pass
        // below starts.
        if (CWnd* main = CWinApp::Get() ? CWinApp::Get()->GetMainWnd() : nullptr)
            main->SendMessage(main_window_messages::kRefreshCommandUI, 0, 0);
        if (CWinApp* application = CWinApp::Get())
            application->OnIdle(0);
        return S_OK;
    }

    STDMETHODIMP UpdateComponentFields(IDispatch* object) override {
        const std::optional<NativeObject> native = Lookup(object);
        if (!native)
            return kNotAModelObject;
        // The narrowest thing decides the extent: only that object, else the whole chart, else
        // every chart of the document.
        if (native->object)
            native->object->UpdateFields(TextFieldKind::Component);
        else if (native->chart)
            native->chart->UpdateFields(TextFieldKind::Component);
        else if (native->document) {
            for (CChart& chart : native->document->GetCharts())
                chart.UpdateFields(TextFieldKind::Component);
        }
        return S_OK;
    }

    STDMETHODIMP SetChartColor(IDispatch* diagram, COLORREF color, COLORREF* previous) override try {
        CChart* chart = LookupChart(diagram);
        if (!chart)
            return kNotAModelObject;
        // The chart's colour is that of the dots where its lines join; the automatic colour gives each its line's.
        const COLORREF before = std::exchange(chart->GetSettings().nodeColor, color);
        if (previous)
            *previous = before;
        Port<ViewPort>::Get().Repaint(*chart, std::nullopt);
        return S_OK;
    } catch (const std::exception&) {
        return E_FAIL;
    }

    STDMETHODIMP PushChartHandler(IDispatch* diagram, IUnknown* handler) override {
        CChart* chart = LookupChart(diagram);
        if (!chart)
            return kNotAModelObject;
        // The handlers already there stay below the new one, unlike in SetChartHandler.
        // PopChartHandler takes the top one off again. A null handler changes nothing and still
        // gives S_OK.
        if (handler)
            chart->PushPaintHandler(handler);
        return S_OK;
    }

    STDMETHODIMP PopChartHandler(IDispatch* diagram) override {
        CChart* chart = LookupChart(diagram);
        if (!chart)
            return kNotAModelObject;
        // Popping from a chart without handlers is allowed and does nothing.
        if (chart->GetPaintHandler())
            chart->PopPaintHandler();
        return S_OK;
    }

    STDMETHODIMP GetChartHandler(IDispatch* diagram, IUnknown** handler) override {
        if (!handler)
            return E_POINTER;
        *handler = nullptr;
        CChart* chart = LookupChart(diagram);
        if (!chart)
            return kNotAModelObject;
        // The chart lends its pointer, so a reference is added for the caller. A chart without a
        // handler gives null with S_OK.
        if ((*handler = chart->GetPaintHandler()))
            (*handler)->AddRef();
        return S_OK;
    }

    STDMETHODIMP SetShapePropertiesTab(LONG reserved, VARIANT name) override {
        // Only a real string is accepted; a number or a VT_BYREF string is refused and not
        // converted.
        if (reserved != 0 || name.vt != VT_BSTR)
            return E_FAIL;
        CWinApp* application = CWinApp::Get();
        if (!application)
            return E_FAIL;
        // Only writes the profile entry; no open sheet is touched. A null BSTR stands for an empty
        // string by convention, hence the replacement.
        application->WriteProfileString(kShapePropertiesSection, kLastTabEntry,
                                        ToAnsi(name.bstrVal ? name.bstrVal : L""));
        return S_OK;
    }

    STDMETHODIMP GetShapeUsesSecondDepartment(IDispatch* shape, LONG* second) override {
        if (!second)
            return E_POINTER;
        const CShape* native = LookupShape(shape);
        if (!native)
            return kNotAModelObject;
        *second = native->GetLaneFlags().Has(LaneFlag::Stretched) ? 1 : 0;
        return S_OK;
    }

    STDMETHODIMP GetShapeDepartmentName(IDispatch* shape, BSTR* name) override {
        if (!name)
            return E_POINTER;
        *name = nullptr;
        const CShape* native = LookupShape(shape);
        if (!native)
            return kNotAModelObject;
        // A stretched shape has no single department to name, so the result is S_OK with a null
        // name. GetShapeUsesSecondDepartment reports the same flag and lets a caller tell this
        // case beforehand.
        if (native->GetLaneFlags().Has(LaneFlag::Stretched))
            return S_OK;
        const CDepartment* lane = native->GetDepartment();
        // A shape outside every department gets the resource text for that, not an empty name.
        const std::string text = lane ? lane->GetName() : LoadResString(IDS_NO_DEPARTMENT);
        *name = ::SysAllocString(ToWide(text).c_str());
        // The source text is never null here, so a null result can only mean that memory ran out.
        // The caller frees the string.
        return *name ? S_OK : E_OUTOFMEMORY;
    }
};

}  // namespace

void DestroyExtensionDockingWindows(const CFrameWnd& frame) {
    // Erasing an entry destroys its window, as the list is the owner. Windows that belong to other
    // frames stay.
    std::erase_if(ExtensionDockingWindows(), [&](const auto& window) { return window->GetOwnerFrame() == &frame; });
}

IGrovUIServices& GetUIServicesInterface() {
    // Made at the first call; later calls give the same object. Its AddRef and Release count
    // nothing, so a pointer to it may be passed around without balancing them.
    static CUIServices services;
    return services;
}

UINT GetWindowInterfaceMessage() {
    // The system gives the same number to everyone who registers the same text, so an extension
    // can get it without calling this function. The static keeps it after the first call.
    static const UINT message = ::RegisterWindowMessageA("GrovGetIUnknown");
    return message;
}

// Works in two stages: look for an open view if the flags ask for it, then make one unless they
// forbid it. kActivateExisting with kNoNew (0x1 | 0x4 = 0x5) thus activates a view or fails, and
// never opens one.
HRESULT OpenComponentView(const CLSID& viewClass, CGrovDoc& document, LONG component, LONG flags, const void* where,
                          CCustomView** view) {
    if (view)
        *view = nullptr;
    const auto& components = document.GetComponents().GetAll();
    // The sign is tested first, since a negative index would become a large number in the cast.
    // With 3 components, 0 to 2 are valid.
    if (component < 0 || static_cast<std::size_t>(component) >= components.size())
        return E_INVALIDARG;
    CDocComponent& target = *components[static_cast<std::size_t>(component)];
    IUnknown* hosted = target.GetComponentObject();
    if (flags & open_view::kActivateExisting) {
        for (CView* candidate : document.GetViews()) {
            auto* custom = dynamic_cast<CCustomView*>(candidate);
            // Views are matched by the component itself, so a view of the same class on another
            // component is passed over.
            if (!custom || custom->GetComponent() != &target)
                continue;
            if (!(flags & open_view::kAnyClass) && custom->GetViewClass() != viewClass)
                continue;
            // A view whose frame is no MDI child is not activated, but it still counts as found
            // and is returned.
            if (auto* frame = dynamic_cast<CMDIChildWnd*>(custom->GetParentFrame()))
                frame->MDIActivate();
            if (view)
                *view = custom;
            return S_OK;
        }
    }
    if (flags & open_view::kNoNew)
        return E_FAIL;
    // Tested only when a view has to be made. A call that found an open view has already
    // succeeded, even with `where` missing.
    if ((flags & (open_view::kRectangle | open_view::kPlacement)) && !where)
        return E_INVALIDARG;
    // Stays at its default when no rectangle is given, and is handed on like that.
    Rect frameRect;
    if (flags & open_view::kRectangle) {
        const RECT& given = *static_cast<const RECT*>(where);
        frameRect = Rect{given.left, given.top, given.right, given.bottom};
    }
    CCustomView* made = OpenComponentView(document, viewClass, ComPtr<IUnknown>{hosted}, false, frameRect);
    if (!made)
        return E_FAIL;
    // Comes after the view was made because the placement needs the frame's window handle.
    if (flags & open_view::kPlacement) {
        if (CFrameWnd* frame = made->GetParentFrame()) {
            // Copied because `where` is const and the system requires the length field to be set;
            // the caller need not fill it in.
            WINDOWPLACEMENT placement = *static_cast<const WINDOWPLACEMENT*>(where);
            placement.length = sizeof placement;
            ::SetWindowPlacement(frame->GetSafeHwnd(), &placement);
        }
    }
    if (view)
        *view = made;
    return S_OK;
}

// Only S_OK counts as taken. Another success code such as S_FALSE gives false, just like a
// failure.
bool DispatchExtensionViewCommand(LONG number, const GUID* extension, CCmdUI* update, IGrovViewCommands& handler) {
    if (update) {
        const Ref<CExtensionCmdUI> wrapped = MakeRef<CExtensionCmdUI>(*update);
        return handler.OnUpdateCommand(number, extension, wrapped.Get()) == S_OK;
    }
    LRESULT result = 0;
    // The handler gets the full number as its first argument, while the message parameter carries
    // only the low 16 bits: 0x12345 arrives there as 0x2345. The zero high word and the zero last
    // parameter make it look like a command from a menu. The handler's `result` is not used
    // further.
    return handler.OnCommand(number, extension, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(number), 0), 0, &result) ==
           S_OK;
}

}  // namespace ledgrove
