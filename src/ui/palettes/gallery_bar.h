// The gallery bar of a frame: a docking window, at the frame's left edge at first, whose gallery shows a tab for each
// page above the current page. Shape palettes are pages whose content the media catalogue draws into a host window
// that the bar makes for them.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/controls/bars/docking_window.h"
#include "platform/controls/tab_strip.h"
#include "ui/palettes/gallery_frame.h"

namespace ledgrove {

/// Where a gallery lies in its bar, from the side at which the bar docks: the side, and the edge of the pages along
/// which the tabs lie, the one that faces the document.
namespace gallery_alignment {
constexpr DWORD kTabsLeft = 0x0100;
constexpr DWORD kTabsAbove = 0x0200;
constexpr DWORD kTabsRight = 0x0400;
constexpr DWORD kTabsBelow = 0x0800;
constexpr DWORD kLeft = 0x1000 | kTabsRight;
constexpr DWORD kRight = 0x4000 | kTabsLeft;
constexpr DWORD kTop = 0x2000 | kTabsBelow;
constexpr DWORD kBottom = 0x8000 | kTabsAbove;
}  // namespace gallery_alignment

/// The gallery: pages, each with a tab, of which one shows. A hidden page keeps its window but has no tab.
class CGalleryWnd : public CWnd {
public:
    bool Create(HWND parent);

    /// Shows the window as a page with a tab; selects it when asked, or when no page is selected. Each page gets an
    /// identifier of its own, which stays with it when its tab moves.
    void Add(HWND page, const std::string& title, int marker, bool select);
    /// The page at a tab position, its identifier and its marker; null, 0 and -1 beyond the tabs.
    HWND GetPageAt(int position) const;
    std::int32_t GetTabId(int position) const;
    int GetMarker(HWND page) const;
    /// The position of the tab with that identifier, or -1.
    int FindTab(std::int32_t id) const;
    void MoveTab(int from, int to);
    /// False when the window is no shown page; the page's window is destroyed.
    bool Remove(HWND page);
    /// False when the window is no hidden page.
    bool RemoveHidden(HWND page);
    /// Gives the page its tab again, or takes it away; the current page stays unless it is the one hidden.
    void ShowPane(HWND page, bool show);
    void RenamePane(HWND page, const std::string& title);
    void SetCurSel(HWND page);
    /// A disabled tab stays where it is but a click does not choose it, and its page's controls take no input.
    void EnableTab(HWND page, bool enabled);
    /// False also for a window that is no page.
    bool IsTabEnabled(HWND page) const;
    /// Null without pages.
    HWND GetCurrentPage() const { return m_current; }
    /// The shown pages, in the order of their tabs.
    std::vector<HWND> GetPages() const;
    /// The area in which pages lie, in client pixels.
    Rect GetPageRect() const;
    /// The tabs' strip: across the top or the bottom, the window's width and the tabs' height; down a side, the
    /// tabs' width and the window's height.
    Size GetTabSize() const;
    CTabStrip& GetTabStrip() { return m_strip; }

    DWORD GetAlignment() const { return m_alignment; }
    void SetAlignment(DWORD alignment);
    /// A hidden gallery shows its tabs alone; a click on one of them calls `unfold`.
    void Hide(bool hide);
    bool IsHidden() const { return m_hidden; }
    void SetUnfoldHandler(std::function<void()> unfold) { m_unfold = std::move(unfold); }

    bool OnWndMsg(Message& message) override;

private:
    struct Page {
        HWND window;
        std::string title;
        int marker;
        bool shown;
        std::int32_t id;
        bool enabled = true;
    };

    Page* Find(HWND page);
    const Page* Find(HWND page) const;
    void RebuildTabs();
    void LayOut();
    void ShowCurrent();
    void OnTabClicked(int position);

    std::vector<Page> m_pages;
    CTabStrip m_strip;
    std::function<void()> m_unfold;
    HWND m_current = nullptr;
    std::int32_t m_nextId = 1;
    DWORD m_alignment = gallery_alignment::kLeft;
    bool m_hidden = false;
};

class CFontGalleryPage;
class CGalleryPage;

class CGalleryBar : public CDockingWindow {
public:
    /// The marker of a page that holds a shape palette.
    static constexpr int kPalettePage = 1;

    explicit CGalleryBar(CFrameWnd& owner);
    ~CGalleryBar() override;

    CGalleryWnd& GetGallery() { return m_gallery; }
    /// A new, hidden window for a page's content, a child of the gallery.
    HWND CreatePaletteWindow();
    /// Adds the page and shows the bar; selects it when asked, or when new pages are selected.
    void AddPage(HWND page, const std::string& title, int marker, bool select);
    /// The attribute page at that build position (fill, line, line ends, then shadow), or null; the text page is
    /// none of them.
    CGalleryPage* GetAttributePage(std::size_t index) const;
    /// The font page, after the attribute pages; null until the bar's window is made.
    CFontGalleryPage* GetFontPage() const { return m_fontPage.get(); }
    bool Remove(HWND page) { return m_gallery.IsWindow() && m_gallery.Remove(page); }
    bool RemoveHidden(HWND page) { return m_gallery.IsWindow() && m_gallery.RemoveHidden(page); }
    /// A page shown comes to the front, and the bar with it.
    void ShowPane(HWND page, bool show);
    void RenamePane(HWND page, const std::string& title) { m_gallery.RenamePane(page, title); }
    void SelectPage(HWND page) { m_gallery.SetCurSel(page); }
    HWND GetCurrentPage() const { return m_gallery.GetCurrentPage(); }
    std::vector<HWND> GetPages() const { return m_gallery.GetPages(); }

protected:
    HWND OnCreateWindow() override;
    /// Builds the attribute pages and gives the tabs their saved places.
    void InitWindow() override;
    /// The tabs' places, the current one and each page's well, before the palettes' pages.
    void SaveChildWindowState(ByteSink& sink) const override;
    bool RestoreChildWindowState(ByteSource& source) override;
    /// Folded, the bar keeps its tabs in sight: below its caption at the top or the bottom of the frame, as a strip
    /// down its side at the left or the right.
    Size GetHideSize() const override;

public:
    /// Folds the pages away, and the bar with them.
    void Hide(bool hide) override;
    /// Only a bar docked at the left or the right offers to fold.
    bool HasHideState() const override;
    bool OnWndMsg(Message& message) override;

protected:
    /// The gallery's tabs face the document from whichever side the bar docks at.
    void UpdateAlignment();

private:
    /// What the saved state keeps of a tab.
    struct TabState {
        bool enabled;
        bool current;
        std::int32_t id;
        std::int32_t wellSelection;
    };
    static constexpr int kSavedTabs = 5;

    void CreatePages();
    void CreateTextPage();
    CGalleryPage* PageOf(HWND window) const;

    CGalleryWnd m_gallery;
    std::vector<std::unique_ptr<CGalleryPage>> m_attributePages;
    std::unique_ptr<CFontGalleryPage> m_fontPage;
    std::deque<TabState> m_savedTabs;
    /// The tabs' side that the saved state gave, kept for the gallery made after.
    std::optional<DWORD> m_savedAlignment;
    bool m_selectNewPages = true;
};

}  // namespace ledgrove
