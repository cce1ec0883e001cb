// The docking windows: the main frame's bars and tool windows that exist now, in a fixed order.
#include "automation/objectmodel/om_docking_windows.h"

#include "automation/com/enumerator.h"
#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_application_window.h"
#include "automation/objectmodel/om_docking_window.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_variants.h"
#include "platform/framework/frame.h"
#include "ui/dialogs/properties/shape_properties_sheet.h"
#include "ui/documents/components_dialog.h"
#include "ui/palettes/gallery_bar.h"
#include "ui/shell/output_window.h"
#include "ui/simulation/entity_manager.h"
#include "ui/view/note_viewer.h"

namespace ledgrove {
namespace {

// Builds the numbered list of tool windows from whatever exists at the moment of the call. Refresh
// gathers the handles in a fixed order and leaves out the missing ones; the count, the item lookup
// and the enumerator each run it first. A number is therefore good only until a window opens or
// closes. Handles become script objects on their way out, through one shared helper.
HWND HandleOf(const CWnd* window) {
    return window && window->IsWindow() ? window->GetSafeHwnd() : nullptr;
}

}  // namespace

void COmDockingWindows::Refresh() {
    m_windows.clear();
    CWnd* main = OmMainWindow();
    HWND frame = main ? main->GetSafeHwnd() : nullptr;
    const auto* frameWindow = dynamic_cast<const CFrameWnd*>(main);
    // This order is the numbering scripts see. With just the gallery and the output window open,
    // they are 1 and 2; once the gallery is gone, the output window becomes 1. Without a main
    // window only the outside host can be found, since its search needs no frame.
    const HWND found[] = {
        frame ? HandleOf(GalleryBarOf(frame)) : nullptr,
        ::FindWindowA(kOutsideHostClass, nullptr),
        frameWindow ? HandleOf(COutputWindow::FindForFrame(*frameWindow)) : nullptr,
        frame ? HandleOf(NoteViewerOf(frame)) : nullptr,
        frame ? HandleOf(CComponentsDlg::Find(frame)) : nullptr,
        frame ? HandleOf(CEntityManagerDlg::FindForFrame(frame)) : nullptr,
        frame ? HandleOf(ShapePropertiesOf(frame)) : nullptr,
    };
    for (HWND window : found) {
        if (window)
            m_windows.push_back(window);
    }
}

std::int32_t COmDockingWindows::GetCount() {
    Refresh();
    return static_cast<std::int32_t>(m_windows.size());
}

namespace {

ComPtr<IOmDockingWindow> WindowObject(HWND window) {
    ComPtr<IOmDockingWindow> made;
    // A failure to make the object is thrown, so callers never receive an empty pointer from here.
    ThrowIfFailed(GetOmDockingWindow(CWnd::FromHandle(window), kOmModelVersion, made.Put()));
    return made;
}

}  // namespace

ComPtr<IOmDockingWindow> COmDockingWindows::GetItem(const VARIANT& index) {
    Refresh();
    std::int32_t number = 0;
    // The index must convert to a number and lie from 1 to the size of the fresh list. With three
    // windows, 0 and 4 are refused and 3 reads element 2.
    if (!VariantToLong(index, number) || number < 1 || number > static_cast<std::int32_t>(m_windows.size()))
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    return WindowObject(m_windows[static_cast<std::size_t>(number - 1)]);
}

ComPtr<IUnknown> COmDockingWindows::GetNewEnum() {
    Refresh();
    // Items are wrapped by the same helper that GetItem uses, in the order of the fresh list.
    return MakeObjectEnumerator(m_windows, [&](HWND window) { return WindowObject(window); });
}

ComPtr<IOmApplication> COmDockingWindows::GetApplication() const {
    return GetOmApplicationInterface();
}

HRESULT GetOmDockingWindows(IOmDockingWindows** result, int version) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    return CreateOmObject<COmDockingWindows>(result);
}

}  // namespace ledgrove
