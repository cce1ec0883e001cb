// The dialogs with which a link of a shape is made and edited: its name, its keys, and its target, a page of the
// document or a file or internet address; and the Link command that runs them.
#pragma once

#include <memory>
#include <vector>

#include "core/data/links/link.h"
#include "platform/base/com/com_ptr.h"
#include "platform/base/system/handles.h"
#include "ui/common/dialog_base.h"

// After windows.h, whose types it uses.
#include <commctrl.h>

struct IWebBrowserApp;

namespace ledgrove {

class CChart;
class CLinkArray;
class CLinkDlg;
class CShape;

/// Shows a key combination, which the user sets by holding the keys and pressing Space, Backspace or Delete.
class CLinkKeysEdit final : public CWnd {
public:
    LinkKeys GetKeys() const { return m_keys; }
    void SetKeys(LinkKeys keys);

protected:
    bool OnWndMsg(Message& message) override;

private:
    void UpdateFromKeyboard();

    LinkKeys m_keys = kNoLinkKeys;
};

class CFileLinkPanel final : public CDlgEx {
public:
    explicit CFileLinkPanel(CLinkDlg& dialog);
    ~CFileLinkPanel() override;

    void Load();
    void Save();
    bool HasBrowser() const { return m_browser != nullptr; }
    /// The browser's address and page title, when it answers.
    bool ReadBrowser(std::string& address, std::string& title) const;

protected:
    bool OnInitDialog() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;

private:
    void OnBrowse();
    void OnBrowseWeb();
    void OnPathChange();

    CLinkDlg& m_dialog;
    ComPtr<IWebBrowserApp> m_browser;
    bool m_changing = false;
};

class CPageLinkPanel final : public CDlgEx {
public:
    explicit CPageLinkPanel(CLinkDlg& dialog);

    void Load();
    void Save();

protected:
    bool OnInitDialog() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;

private:
    /// Completes a typed beginning to the first page's name that it begins, the rest selected.
    void CompleteName();

    CLinkDlg& m_dialog;
    std::size_t m_typedLength = 0;
};

class CLinkDlg final : public CDlgEx {
public:
    /// Edits a copy of the link, or a new page link. `links` are the shape's, for the checks of duplicates and keys.
    CLinkDlg(const CLink* link, CLinkArray* links, CChart& chart, CWnd* parent);
    ~CLinkDlg() override;

    CLink& GetWorkingLink() { return m_working; }
    const CLink& GetWorkingLink() const { return m_working; }
    CChart& GetChart() const { return m_chart; }
    bool Validate();
    /// The first page that is not the dialog's, or a name for a new one.
    std::string GetDefaultPageName() const;
    void UpdateDataButton();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnWndMsg(Message& message) override;
    void OnOK() override;

private:
    void OnPageLink();
    void OnFileLink();
    void OnData();
    void ShowTargetPanel(bool page);
    void FocusTarget();
    bool ValidatePageTarget(const std::string& target);
    bool ValidateFileTarget(const std::string& target);
    bool ValidateKeys();

    CLink m_working;
    /// What the dialog opened with, which a refused emptying of the target brings back.
    CLink m_opened;
    const CLink* m_edited;
    CLinkArray* m_links;
    CChart& m_chart;
    bool m_existing = false;
    CLinkKeysEdit m_keys;
    CFileLinkPanel m_filePanel;
    CPageLinkPanel m_pagePanel;
    HIMAGELIST m_images = nullptr;
    /// The images of the buttons, which do not own them.
    std::vector<UniqueHandle<HICON, DestroyIcon>> m_icons;
};

/// Whether data is accumulated through the link, and the snap sheet of the target page that it names.
class CLinkDataDlg final : public CDlgEx {
public:
    CLinkDataDlg(const CLink& link, CLinkDlg& parent);

    const CLink& GetLink() const { return m_link; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    CLinkDlg& m_dialog;
    CLink m_link;
};

/// The Link command on the selected shapes of the chart.
void OnLinkCommand(CChart& chart);
void AddLinkToSelectedShapes(CChart& chart, const std::vector<CShape*>& shapes);
void EditShapeLink(CShape& shape, int index);
/// IDYES to edit the link, IDNO to add another, IDCANCEL for neither.
int AskEditOrAddLink(const CLink& link);

}  // namespace ledgrove
