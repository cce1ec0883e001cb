// The frames of documents inside the main frame.
#include "ui/shell/child_frames.h"

#include "core/document/components/doc_component.h"
#include "core/document/grov_doc.h"
#include "core/document/windows/active_view_tracker.h"
#include "core/model/chart/chart.h"
#include "platform/base/text/resource_strings.h"
#include "platform/framework/application.h"
#include "platform/framework/view.h"
#include "resources/shell_ids.h"
#include "ui/splitter/view_splitters.h"

namespace ledgrove {
namespace {

bool g_documentOpening = false;

/// The main frame first, then the child: both captions follow the document.
void UpdateTitle(CMDIChildWnd& frame, bool addToTitle, const std::string& shown) {
    if (CMDIFrameWnd* main = frame.GetMDIFrame())
        main->OnUpdateFrameTitle(addToTitle);
    auto* document = dynamic_cast<CGrovDoc*>(frame.GetActiveDocument());
    std::string title;
    if (addToTitle && document) {
        title = ComposeFrameTitle(document->GetTitle(), shown, frame.GetWindowNumber(), document->IsReadOnly(),
                                  document->IsProtected());
    } else {
        title = frame.GetWindowText();
    }
    if (frame.GetWindowText() == title)
        return;
    frame.SetWindowText(title);
    // The window list shows the new caption too.
    if (CMDIFrameWnd* main = frame.GetMDIFrame())
        ::SendMessageA(main->GetMDIClient(), WM_MDIREFRESHMENU, 0, 0);
}

}  // namespace

std::string ComposeFrameTitle(const std::string& documentTitle, const std::string& shown, int windowNumber,
                              bool readOnly, bool isProtected) {
    std::string title = documentTitle;
    if (!shown.empty())
        title += " - " + shown;
    if (windowNumber > 0)
        title += ":" + std::to_string(windowNumber);
    if (readOnly)
        title += " " + LoadResString(IDS_FRAME_READ_ONLY);
    if (isProtected)
        title += " " + LoadResString(IDS_FRAME_PROTECTED);
    return title;
}

std::string GetShownItemName(CFrameWnd& frame) {
    const auto* view = dynamic_cast<const TrackedView*>(frame.GetActiveView());
    if (!view)
        return {};
    const CActiveViewInfo shown = view->Describe();
    if (shown.kind == CActiveViewInfo::Kind::Chart && shown.chart)
        return shown.chart->GetName();
    if (shown.kind == CActiveViewInfo::Kind::Component && shown.component)
        return shown.component->GetName();
    return {};
}

ScopedDocumentOpen::ScopedDocumentOpen() : m_opening(g_documentOpening, true) {}

bool ScopedDocumentOpen::IsOpening() {
    return g_documentOpening;
}

// --- The diagram frame ---

bool CSplitChildFrame::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context) {
    auto* main = dynamic_cast<CMDIFrameWnd*>(parent);
    if (!main) {
        CWinApp* application = CWinApp::Get();
        main = application ? dynamic_cast<CMDIFrameWnd*>(application->GetMainWnd()) : nullptr;
    }
    m_openMaximized = !ScopedDocumentOpen::IsOpening() && main && !main->MDIGetActive();
    if (!CMDIChildWnd::LoadFrame(resourceId, style, parent, context))
        return false;
    // The view draws its own edge.
    ::SetWindowLongPtrA(m_hWnd, GWL_EXSTYLE, static_cast<LONG_PTR>(GetExStyle() & ~WS_EX_CLIENTEDGE));
    return true;
}

bool CSplitChildFrame::OnCreateClient(const CREATESTRUCTA& create, CCreateContext* context) {
    if (!context || !context->newView)
        return CMDIChildWnd::OnCreateClient(create, context);
    return CGrovSplitter::CreateClient(*this, context) != nullptr;
}

void CSplitChildFrame::OnUpdateFrameTitle(bool addToTitle) {
    UpdateTitle(*this, addToTitle, GetShownItemName(*this));
}

void CSplitChildFrame::ActivateFrame(int show) {
    if (show == -1 && m_openMaximized) {
        m_openMaximized = false;
        show = SW_SHOWMAXIMIZED;
    }
    CMDIChildWnd::ActivateFrame(show);
    // The view is chosen by now, and with it the page that the caption names.
    OnUpdateFrameTitle(true);
}

bool CSplitChildFrame::OnWndMsg(Message& message) {
    if (message.id == WM_MDIACTIVATE) {
        CMDIChildWnd::OnWndMsg(message);
        const bool activate = reinterpret_cast<HWND>(message.lParam) == m_hWnd;
        SendMessageToDescendants(kFrameActivationMessage, activate, 0);
        // The first activation chooses the active view, whose page the caption names.
        if (activate)
            OnUpdateFrameTitle(true);
        return true;
    }
    return CMDIChildWnd::OnWndMsg(message);
}

void CSplitChildFrame::OnSetPreviewMode(bool preview, CPrintPreviewState& state) {
    CMDIChildWnd::OnSetPreviewMode(preview, state);
    CMDIFrameWnd* main = GetMDIFrame();
    if (!main)
        return;
    const HWND mainWindow = main->GetSafeHwnd();
    if (preview) {
        main->CFrameWnd::OnSetPreviewMode(true, m_mainPreview);
        // The palettes and other windows that the main window owns go out of the way too.
        m_hiddenOwnedWindows.clear();
        ::EnumThreadWindows(
            ::GetCurrentThreadId(),
            [](HWND window, LPARAM context) CALLBACK -> BOOL {
                auto& self = *reinterpret_cast<CSplitChildFrame*>(context);
                if (::GetWindow(window, GW_OWNER) == self.GetMDIFrame()->GetSafeHwnd() && ::IsWindowVisible(window)) {
                    self.m_hiddenOwnedWindows.push_back(window);
                    ::ShowWindow(window, SW_HIDE);
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(this));
        ShowWindow(SW_HIDE);
        HMODULE resources = GetResourceModule();
        main->SetAccelerators(resources ? ::LoadAcceleratorsA(resources, MAKEINTRESOURCEA(kPreviewAccelerators))
                                        : nullptr);
    } else {
        main->CFrameWnd::OnSetPreviewMode(false, m_mainPreview);
        for (const HWND window : m_hiddenOwnedWindows) {
            if (::IsWindow(window) && ::GetWindow(window, GW_OWNER) == mainWindow)
                ::ShowWindow(window, SW_SHOWNA);
        }
        m_hiddenOwnedWindows.clear();
        ShowWindow(SW_RESTORE);
    }
}

// --- The custom view's frame ---

void CCustomChildFrame::OnUpdateFrameTitle(bool addToTitle) {
    UpdateTitle(*this, addToTitle, GetShownItemName(*this));
}

}  // namespace ledgrove
