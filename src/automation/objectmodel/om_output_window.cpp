// The output window, its panes and one pane: lines that macros and extensions write, in named panes.
#include "automation/objectmodel/om_output_window.h"

#include "automation/com/enumerator.h"
#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_application_window.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_variants.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/output_window.h"

namespace ledgrove {
namespace {

// Lets automation clients reach the main window's output window and write lines into its named
// panes. No pointer to the window or a pane is kept: calls look the window up again from the main
// frame, and a pane object carries just its name and passes it on with the request. The look-up
// comes in three strengths: this one returns null when there is no window, FindOmOutputWindow
// throws, and EnsureOmOutputWindow tries to make the window first. Asking for the window object
// uses the last, while the panes and pane members throw if the window is still missing.
COutputWindow* FindOutputWindow() {
    // The cast gives null both for a missing main window and for one that is no frame, so the two
    // cases end alike in a null result.
    const auto* frame = dynamic_cast<const CFrameWnd*>(OmMainWindow());
    return frame ? COutputWindow::FindForFrame(*frame) : nullptr;
}

COutputWnd& Output() {
    return FindOmOutputWindow().GetOutput();
}

// Does not check that the pane exists, as the wrapper holds a name only. GetItem therefore looks
// the pane up before it comes here.
ComPtr<IOmOutputPane> PaneWrapper(const std::string& name) {
    ComPtr<IOmOutputPane> pane;
    ThrowIfFailed(GetOmOutputPane(name, kOmModelVersion, pane.Put()));
    return pane;
}

ComPtr<IOmOutputPanes> PanesWrapper() {
    ComPtr<IOmOutputPanes> panes;
    ThrowIfFailed(GetOmOutputPanes(kOmModelVersion, panes.Put()));
    return panes;
}

}  // namespace

COutputWindow& FindOmOutputWindow() {
    COutputWindow* window = FindOutputWindow();
    if (!window)
        ThrowOmError(IDE_OM_NO_OUTPUT_WINDOW);
    return *window;
}

COutputWindow& EnsureOmOutputWindow() {
    // GetOutputWindow is called for its effect of making the window, and its result is dropped.
    // The look-up below then decides, so a main window of another class ends in the same error as
    // a window that could not be made.
    if (auto* frame = dynamic_cast<CMainFrame*>(OmMainWindow()); frame && !FindOutputWindow())
        frame->GetOutputWindow();
    return FindOmOutputWindow();
}

// Window

bool COmOutputWindow::GetVisible() const {
    const COutputWindow* window = FindOutputWindow();
    return !window || window->GetVisibleState();
}

void COmOutputWindow::SetVisible(bool visible) {
    FindOmOutputWindow().SetVisibleState(visible);
}

ComPtr<IOmOutputPanes> COmOutputWindow::GetPanes() const {
    return PanesWrapper();
}

ComPtr<IOmApplication> COmOutputWindow::GetApplication() const {
    return GetOmApplicationInterface();
}

// Panes

std::int32_t COmOutputPanes::GetCount() const {
    return Output().GetCategoryCount();
}

ComPtr<IOmOutputPane> COmOutputPanes::GetItem(const VARIANT& index) const {
    COutputWnd& output = Output();
    std::string name;
    // An index accepted as text is settled in this branch. A text "2" seeks the pane named 2 and,
    // if there is none, fails without being tried as a position.
    if (VariantToCString(index, name)) {
        if (output.GetOutputPane(name))
            return PaneWrapper(name);
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    }
    std::int32_t number = 0;
    std::string found;
    // Positions count from 1 outside and from 0 inside: 3 asks for position 2. The test for at
    // least 1 comes first and keeps negative positions from the output control, which itself
    // reports one past the end by returning false.
    if (VariantToLong(index, number) && number >= 1 && output.GetOutputPane(number - 1, found))
        return PaneWrapper(found);
    ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
}

ComPtr<IUnknown> COmOutputPanes::GetNewEnum() const {
    COutputWnd& output = Output();
    std::vector<Variant> items;
    for (int position = 0; position < output.GetCategoryCount(); ++position) {
        std::string name;
        // A position that yields no name is left out, so the list can be shorter than the count.
        if (!output.GetOutputPane(position, name))
            continue;
        Variant item;
        item.vt = VT_DISPATCH;
        // Detach gives up the reference without releasing it, so the variant takes over that one
        // reference. With Get, the temporary pointer would release it at the end of the statement.
        item.pdispVal = PaneWrapper(name).Detach();
        items.push_back(std::move(item));
    }
    return MakeVariantEnumerator(std::move(items));
}

ComPtr<IOmApplication> COmOutputPanes::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmOutputWindow> COmOutputPanes::GetParent() const {
    ComPtr<IOmOutputWindow> window;
    ThrowIfFailed(GetOmOutputWindow(kOmModelVersion, window.Put()));
    return window;
}

// The window must already exist, or this throws before MaybeCreate and AddCategory run. The
// returned wrapper is tied to the pane by name alone.
ComPtr<IOmOutputPane> COmOutputPanes::Add(const std::string& name) {
    COutputWindow& window = FindOmOutputWindow();
    window.MaybeCreate();
    window.AddCategory(name);
    return PaneWrapper(name);
}

// Pane

void COmOutputPane::DoClear() {
    Output().ClearCategory(m_name);
}

// The identifier is handed out as a signed number, and DoRemoveLine and ReplaceLine convert it
// back to unsigned. A 32-bit identifier of 4294967295 is seen as -1 and returns to the same value.
std::int32_t COmOutputPane::AddLine(const std::string& text) {
    return static_cast<std::int32_t>(Output().AddLine(text, 1, m_name));
}

void COmOutputPane::DoDelete() {
    Output().RemoveCategory(m_name);
}

ComPtr<IOmApplication> COmOutputPane::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmOutputPanes> COmOutputPane::GetParent() const {
    return PanesWrapper();
}

// The identifier alone picks the line; the pane's name is not passed.
void COmOutputPane::DoRemoveLine(std::int32_t line) {
    Output().RemoveLine(static_cast<std::uint32_t>(line));
}

void COmOutputPane::DoActivate() {
    Output().SetCurrentCategory(m_name);
}

void COmOutputPane::ReplaceLine(std::int32_t line, const std::string& text) {
    Output().Replace(static_cast<std::uint32_t>(line), text);
}

// Accessors

HRESULT GetOmOutputWindow(int version, IOmOutputWindow** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    try {
        EnsureOmOutputWindow();
    } catch (const ComFailure&) {
        // Without a main window of the editor there is none to make: the object's members report it.
    }
    return CreateOmObject<COmOutputWindow>(result);
}

HRESULT GetOmOutputPanes(int version, IOmOutputPanes** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    return CreateOmObject<COmOutputPanes>(result);
}

HRESULT GetOmOutputPane(const std::string& name, int version, IOmOutputPane** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    if (const HRESULT made = CreateOmObject<COmOutputPane>(result); FAILED(made))
        return made;
    try {
        // The cast holds because the object was created as a COmOutputPane just above. Copying the
        // name can throw, and that must not leave through a function that reports by HRESULT, so
        // the unnamed object is released and the result cleared.
        static_cast<COmOutputPane*>(*result)->SetPaneName(name);
    } catch (...) {
        (*result)->Release();
        *result = nullptr;
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

}  // namespace ledgrove
