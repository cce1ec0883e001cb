// The view of a document component whose user interface comes from an extension: the extension's view object makes
// its own window inside the frame, and the view connects it to the program's keys, activation, commands, printing
// and the active-view tracker.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "core/document/windows/active_view_tracker.h"
#include "ledgrove/extension.h"
#include "platform/base/io/bytes.h"
#include "platform/base/system/handles.h"
#include "platform/framework/view.h"

namespace ledgrove {

class CChart;
class CDocTemplate;
class CPageLayout;
class CGrovDoc;

class CCustomView final : public CView, public TrackedView {
public:
    /// What the next view to be made shows.
    struct Creation {
        CLSID viewClass{};
        ComPtr<IUnknown> hosted;
        /// Empty keeps the frame where it is.
        Rect frameRect;
    };
    /// Every attempt to make a view takes it, whether it succeeds or not.
    static void SetPendingCreation(Creation creation);

    CCustomView();
    ~CCustomView() override;

    const CLSID& GetViewClass() const { return m_viewClass; }
    CGrovDoc* GetGrovDocument() const;
    /// The document component that holds the hosted object, or null.
    CDocComponent* GetComponent() const;
    IUnknown* GetHostedObject() const { return m_hosted.Get(); }
    HWND GetObjectWindow() const { return m_objectWindow; }
    /// What the object saves of its view, for the document's window layout; empty when it saves nothing.
    Bytes SaveViewState() const;

    CActiveViewInfo Describe() const override;
    ComPtr<IUnknown> GetViewObject() const override { return m_object; }

    void OnInitialUpdate() override;
    void OnUpdate(CView*, LPARAM) override {}
    void OnActivateView(bool activate, CView* activated, CView* deactivated) override;
    /// The object paints its own window.
    void OnDraw(HDC, const Rect&) override {}
    bool PreTranslateMessage(MSG& message) override;
    bool OnCmdMsg(const CommandMessage& message) override;
    bool OnWndMsg(Message& message) override;

private:
    LRESULT OnCreate(WPARAM, LPARAM lParam);
    bool OnDestroy(Message& message);
    bool OnSize(Message& message);
    bool OnSetFocus(Message& message);
    void OnWindowNew();
    void OnUpdatePrinting(CCmdUI& ui);
    /// The layout that the view prints with: its component's for the view's class, or the active chart's.
    CPageLayout* GetPrintLayout() const;
    /// The view's pages in the print preview, on that layout.
    void OnPrintPreview();
    /// The print flags of the object, or nothing when it cannot print.
    std::optional<DWORD> GetPrintFlags() const;
    /// The frame shows the small icon of the component's kind, and the main window's menu bar its frame's.
    void UpdateFrameIcon();

    ComPtr<IComponentView> m_object;
    ComPtr<IComponentCommands> m_commands;
    CLSID m_viewClass{};
    ComPtr<IUnknown> m_hosted;
    HWND m_objectWindow = nullptr;
    bool m_counted = false;
    /// The component's small icon, which the frame shows.
    UniqueHandle<HICON, DestroyIcon> m_icon;
};

/// The frames' template of custom views; they show documents of the diagram template, which owns them. The first call
/// registers it with frames of `makeFrame` (the editor's, which name the frame after the shown item), or plain child
/// frames without one; later calls answer it as it is.
CDocTemplate& RegisterCustomViewTemplate(std::function<std::unique_ptr<CFrameWnd>()> makeFrame = {});
/// Opens a frame with a view of the class over the hosted object, or activates the document's frame that already has
/// one when `activateExisting`. Null when the view could not be made.
CCustomView* OpenComponentView(CGrovDoc& document, const CLSID& viewClass, ComPtr<IUnknown> hosted,
                               bool activateExisting = false, const Rect& frameRect = {});

}  // namespace ledgrove
