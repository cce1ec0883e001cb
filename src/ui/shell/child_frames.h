// The frames of documents inside the main frame: the diagram frame and the frame of a component's custom view. Both
// name in their caption the document, the page or component shown, the window's number and the document's state.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/document/windows/window_layout.h"
#include "platform/base/scope.h"
#include "platform/framework/frame.h"

namespace ledgrove {

class CGrovDoc;

/// The part of a caption after the document's title: " - " and the page, the window's number, then the read-only
/// and protected marks. `shown` is the page's or component's name, empty when the view shows neither.
std::string ComposeFrameTitle(const std::string& documentTitle, const std::string& shown, int windowNumber,
                              bool readOnly, bool isProtected);

/// The name of what the frame's active view shows: its chart's, or its component's; empty for none.
std::string GetShownItemName(CFrameWnd& frame);

/// While it lives, the document templates are opening a document: the frames made then open the way the template
/// shows them.
class [[nodiscard]] ScopedDocumentOpen {
public:
    ScopedDocumentOpen();
    static bool IsOpening();

private:
    ScopedValue<bool> m_opening;
};

/// The frame of a diagram view.
class CSplitChildFrame : public CMDIChildWnd {
public:
    bool LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context) override;
    void OnUpdateFrameTitle(bool addToTitle) override;
    /// The first diagram frame that opens outside a template's opening while no other child is active fills the main
    /// frame.
    void ActivateFrame(int show = -1) override;
    bool OnWndMsg(Message& message) override;
    /// The main window puts its bars, its owned windows, its menu and its accelerators away during the preview (it
    /// takes the preview's accelerators), and this frame hides; leaving the preview puts all back.
    void OnSetPreviewMode(bool preview, CPrintPreviewState& state) override;

    bool OpensMaximized() const { return m_openMaximized; }

    /// The accelerators of the print preview.
    static constexpr UINT kPreviewAccelerators = 30997;

protected:
    /// The client is the diagram splitter, with the frame's view as its first pane.
    bool OnCreateClient(const CREATESTRUCTA& create, CCreateContext* context) override;

private:
    /// Places the hidden window where the first record of its document's saved layout had it, and answers the way
    /// to show it: maximized, or -1 for the usual way of a new window. Without a saved layout, the only window is
    /// maximized.
    int TakeSavedPlace();

    bool m_openMaximized = false;
    /// Made while the main window showed no other document window.
    bool m_alone = false;
    /// Made while its document opened: at its first showing it takes the splits and zooms that the document saved.
    bool m_restoresLayout = false;
    CPrintPreviewState m_mainPreview;
    std::vector<HWND> m_hiddenOwnedWindows;
    /// The main window's document area while a preview of this frame takes its place.
    HWND m_hiddenClient = nullptr;
};

/// The splitter layout and the page and zoom of each pane of a diagram window, pane by pane, row by row; nothing when
/// the window has no diagram splitter.
std::optional<DiagramFrame> CaptureDiagramPanes(const CWnd& frame);
/// What the document keeps of one of its frames: its placement and, by its kind, its panes or its component view.
WindowRecord CaptureFrame(CMDIChildWnd& frame);

/// A saved placement in the system's form.
WINDOWPLACEMENT ToPlacement(const WindowPlacement& saved);
/// The frames of the MDI client whose active document is the one given, topmost first.
CWindowLayout CaptureWindowLayout(HWND mdiClient, const CGrovDoc& document);

/// The frame of a component's custom view.
class CCustomChildFrame : public CMDIChildWnd {
public:
    void OnUpdateFrameTitle(bool addToTitle) override;
    void ActivateFrame(int show = -1) override;
};

}  // namespace ledgrove
