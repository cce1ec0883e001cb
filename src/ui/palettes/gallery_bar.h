// The gallery bar of a frame: a bar at the frame's left edge with a tab for each page above the current page. Shape
// palettes are pages whose content the media catalogue draws into a host window that the bar makes for them.
#pragma once

#include <string>
#include <vector>

#include "platform/framework/control_bar.h"
#include "platform/framework/frame.h"

namespace ledgrove {

class CGalleryBar : public CControlBar {
public:
    /// The bar's child id in its frame.
    static constexpr UINT kBarId = 0xE830;
    /// The marker of a page that holds a shape palette.
    static constexpr int kPalettePage = 1;

    explicit CGalleryBar(CFrameWnd& owner);
    ~CGalleryBar() override;

    /// The gallery bar of the frame; null for none.
    static CGalleryBar* FindForFrame(HWND frame);

    bool Create(bool visible = true);
    CFrameWnd& GetOwnerFrame() const { return m_owner; }

    /// A new, hidden window for a page's content, a child of the bar.
    HWND CreatePaletteWindow();
    /// Shows the window as a page with a tab; selects it when asked, or when it is the only page.
    void AddPage(HWND page, const std::string& title, int marker, bool select);
    /// False when the window is no shown page.
    bool Remove(HWND page);
    /// False when the window is no hidden page.
    bool RemoveHidden(HWND page);
    /// Hides a page's tab and keeps the page, or shows it again.
    void ShowPane(HWND page, bool show);
    void RenamePane(HWND page, const std::string& title);
    void SelectPage(HWND page);
    /// Null without pages.
    HWND GetCurrentPage() const;
    std::vector<HWND> GetPages() const;
    std::string GetTitle() const { return m_title; }
    void SetTitle(std::string title);
    void OnUpdateTitleBar();

    Size CalcFixedLayout(bool stretch, bool horizontal) override;
    bool OnWndMsg(Message& message) override;

private:
    struct Page {
        HWND window;
        std::string title;
        int marker;
        bool shown;
    };

    void RebuildTabs();
    void LayOut();
    void ShowCurrent();
    void DoPaint(HDC dc) override;
    void OnSize();
    LRESULT OnNotifyFromTabs(WPARAM, LPARAM details);
    Page* Find(HWND page);

    CFrameWnd& m_owner;
    std::vector<Page> m_pages;
    HWND m_tabs = nullptr;
    HWND m_current = nullptr;
    std::string m_title;
    int m_width;
};

}  // namespace ledgrove
