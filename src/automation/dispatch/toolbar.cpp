// The command bars of the main window in the dispatch model.
#include "automation/dispatch/toolbar.h"

#include "automation/dispatch/application.h"
#include "automation/dispatch/application_access.h"
#include "automation/dispatch/coercion.h"
#include "automation/dispatch/dispatch_dispatch.h"
#include "platform/base/text/strings.h"
#include "platform/controls/bars/bar_window.h"
#include "platform/framework/application.h"
#include "ui/bars/command_bars.h"

namespace ledgrove {
namespace {

HWND ToolbarsMainWindow() {
    CWinApp* application = CWinApp::Get();
    CWnd* window = application ? application->GetMainWnd() : nullptr;
    return window ? window->GetSafeHwnd() : nullptr;
}

/// The bars of the frame's command-bar record; null when it has none.
const std::vector<std::unique_ptr<CBarWnd>>* BarsOf(HWND frame) {
    CFrameCommandBars* record = frame ? CommandBarsOf(frame) : nullptr;
    return record ? &record->GetBars() : nullptr;
}

}  // namespace

const DispatchTable& CAutoToolbar::ClassDispatchTable() {
    return dispatch_tables::IAutoToolbar<CAutoToolbar>();
}

CAutoToolbar::CAutoToolbar(CBarWnd* bar, bool fixedCaption) : m_bar{bar}, m_fixedCaption{fixedCaption} {
    SetInterfaceIDs(&__uuidof(IAutoToolbar), &__uuidof(IAutoToolbarEvents));
}

CAutoToolbar::~CAutoToolbar() = default;

CBarWnd* CAutoToolbar::GetBar() const {
    if (!m_bar)
        return nullptr;
    // The bars give no notice when they go: a bar is the wrapper's only while a frame lists it.
    for (const CFrameCommandBars* record : CFrameCommandBars::GetAll()) {
        for (const std::unique_ptr<CBarWnd>& bar : record->GetBars()) {
            if (bar.get() == m_bar)
                return m_bar;
        }
    }
    return nullptr;
}

ComPtr<IDispatch> CAutoToolbar::GetApplication() const {
    return GetApplicationDispatch();
}

bool CAutoToolbar::GetVisible() const {
    const CBarWnd* bar = GetBar();
    return bar && bar->IsUp();
}

void CAutoToolbar::SetVisible(bool value) {
    if (CBarWnd* bar = GetBar())
        bar->Show(value);
}

std::string CAutoToolbar::GetCaption() const {
    const CBarWnd* bar = GetBar();
    return bar ? bar->GetName() : std::string{};
}

void CAutoToolbar::SetCaption(const std::string& value) {
    if (CBarWnd* bar = GetBar(); bar && !m_fixedCaption)
        bar->SetName(value, true);
}

std::int32_t CAutoToolbar::GetWindowHandle() const {
    const CBarWnd* bar = GetBar();
    // Handles are answered as 32 bits, which is all that they use.
    return bar ? static_cast<std::int32_t>(reinterpret_cast<INT_PTR>(bar->GetHwnd())) : 0;
}

const DispatchTable& CAutoToolbars::ClassDispatchTable() {
    return dispatch_tables::IAutoToolbars<CAutoToolbars>();
}

CAutoToolbars::CAutoToolbars() : m_frame{ToolbarsMainWindow()} {
    SetInterfaceIDs(&__uuidof(IAutoToolbars), &__uuidof(IAutoToolbarsEvents));
}

CAutoToolbars::~CAutoToolbars() = default;

ComPtr<IDispatch> CAutoToolbars::GetApplication() const {
    return GetApplicationDispatch();
}

std::int16_t CAutoToolbars::GetCount() const {
    const auto* bars = BarsOf(m_frame);
    return bars ? static_cast<std::int16_t>(bars->size()) : 0;
}

ComPtr<IDispatch> CAutoToolbars::Item(const VARIANT& index) {
    const auto* bars = BarsOf(m_frame);
    std::int32_t number = AutoVariantPeekLong(index);
    std::string text;
    if (number == kMissingLong) {
        text = AutoVariantPeekString(index);
        number = -1;
    }
    const auto at = [&](std::int32_t position) -> CBarWnd* {
        return bars && position >= 0 && position < static_cast<std::int32_t>(bars->size()) ? (*bars)[position].get()
                                                                                           : nullptr;
    };
    CBarWnd* found = nullptr;
    if (number >= 1) {
        found = at(number - 1);
    } else if (!text.empty()) {
        for (std::size_t position = 0; bars && position < bars->size() && !found; ++position) {
            if (EqualsNoCase((*bars)[position]->GetName(), text))
                found = (*bars)[position].get();
        }
    } else {
        found = at(m_position);
        ++m_position;
    }
    if (!found)
        m_position = 0;
    return MakeRef<CAutoToolbar>(found)->Share();
}

ComPtr<IDispatch> CAutoApp::GetToolbars() const {
    return MakeRef<CAutoToolbars>()->Share();
}

}  // namespace ledgrove
