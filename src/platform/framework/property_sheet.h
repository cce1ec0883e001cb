// Property sheets over the system's control, and their pages, which are dialogs from templates.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/framework/dialog.h"

// The control's headers need the Windows headers before them.
#include <commctrl.h>
#include <prsht.h>

namespace ledgrove {

class CPropertySheet;

/// The sheet's buttons, as PSM_PRESSBUTTON names them.
enum class SheetButton {
    Back = PSBTN_BACK,
    Next = PSBTN_NEXT,
    Finish = PSBTN_FINISH,
    Ok = PSBTN_OK,
    Apply = PSBTN_APPLYNOW,
    Cancel = PSBTN_CANCEL,
    Help = PSBTN_HELP
};

/// A page is made the first time it is shown; only pages that were made take part in Apply and OK. Its template is
/// loaded into memory at construction and handed to the control from there; the page has a Help button.
class CPropertyPage : public CDialog {
public:
    /// Without a caption id the template's own caption names the tab.
    explicit CPropertyPage(UINT templateId, UINT captionId = 0);
    CPropertyPage(std::vector<std::uint8_t> memoryTemplate, std::string caption);

    /// The record that the sheet hands the system for this page; subclasses may change it before the sheet is made.
    PROPSHEETPAGEA& GetPageRecord() { return m_page; }
    CPropertySheet* GetSheet() const { return m_sheet; }
    bool IsCreated() const { return m_hWnd != nullptr; }

    /// Enables Apply (and marks the page as changed).
    void SetModified(bool changed = true);
    bool IsModified() const { return m_modified; }

    /// The page becomes the current one: by default loads its controls. False keeps the previous page.
    virtual bool OnSetActive();
    /// The page is left: by default saves its controls (UpdateData(true)); false keeps it current.
    virtual bool OnKillActive();
    /// Apply or OK: by default calls OnOK. False keeps the sheet open on this page.
    virtual bool OnApply();
    void OnOK() override {}
    void OnCancel() override {}
    virtual bool OnQueryCancel() { return true; }
    virtual void OnReset() {}
    /// Wizard pages: 0 for the next or previous page, -1 to stay, or the template id of the page to go to.
    virtual LRESULT OnWizardNext() { return 0; }
    virtual LRESULT OnWizardBack() { return 0; }
    virtual bool OnWizardFinish() { return true; }

    /// A modal or modeless sheet offers the page the messages of its windows before the sheet's dialog keys; by
    /// default the page takes none.
    bool PreTranslateMessage(MSG&) override { return false; }

    /// The sheet's notifications (PSN_...) to the page, offered to the sheet first.
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    friend class CPropertySheet;
    friend struct PageProcedure;
    /// The wizard's answer as the control takes it: a page's template id becomes the template that it was given.
    LRESULT TranslateWizardTarget(LRESULT target) const;

    PROPSHEETPAGEA m_page{};
    std::string m_caption;
    CPropertySheet* m_sheet = nullptr;
    bool m_modified = false;
    bool m_firstSetActive = true;
};

class CPropertySheet : public CWnd {
public:
    explicit CPropertySheet(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);
    CPropertySheet(std::string caption, CWnd* parent = nullptr, UINT selectPage = 0);
    ~CPropertySheet() override;

    /// The sheet does not own its pages.
    void AddPage(CPropertyPage& page);
    void RemovePage(int index);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage& GetPage(int index) const { return *m_pages[index]; }
    int GetActiveIndex() const;
    CPropertyPage* GetActivePage() const;
    bool SetActivePage(int index);
    void SetTitle(const std::string& title);
    void EnableStackedTabs(bool stacked) { m_stackedTabs = stacked; }
    /// The header record that is handed to the system; flags such as PSH_NOAPPLYNOW and PSH_HASHELP go here.
    PROPSHEETHEADERA& GetHeader() { return m_header; }

    /// Runs the sheet modally; IDOK or IDCANCEL, or -1 when it could not be shown (a page without a template, for one).
    virtual INT_PTR DoModal();
    /// Makes a modeless sheet, which destroys itself when OK or Cancel closes it; false when a page has no template.
    bool Create(CWnd* parent, DWORD style = WS_SYSMENU | WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_VISIBLE);
    void PressButton(SheetButton button);
    /// Turns Cancel into Close after a change that cannot be undone.
    void CancelToClose();

    /// Lets a subclass add, drop or reorder the pages' records before the system makes the sheet.
    virtual void BuildPropPageArray();
    /// Pages that other modules made, shown before the sheet's own; the control takes them when the sheet is made,
    /// and pages added later are never shown. Indexes of own pages, as the sheet's functions take and answer them,
    /// do not count these.
    void AddForeignPage(HPROPSHEETPAGE page) { m_foreignPages.push_back(page); }
    int GetForeignPageCount() const { return static_cast<int>(m_foreignPages.size()); }
    /// Selects a page of the shown sheet by its place in the control, foreign pages first.
    bool SetActiveControlPage(int index);
    /// The sheet's window exists and its pages are about to be made; true lets the system set the focus.
    virtual bool OnInitDialog() { return true; }

    bool OnWndMsg(Message& message) override;
    /// The dialog keys of a modeless sheet.
    bool PreTranslateMessage(MSG& message) override;
    /// Offered the page's notifications before the page.
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) override;

protected:
    std::vector<CPropertyPage*> m_pages;
    std::vector<PROPSHEETPAGEA> m_pageRecords;
    std::vector<HPROPSHEETPAGE> m_foreignPages;
    /// Every page's handle, foreign ones first, while the header hands handles rather than records.
    std::vector<HPROPSHEETPAGE> m_pageHandles;
    /// The control has taken the foreign pages, which it destroys.
    bool m_foreignPagesTaken = false;
    PROPSHEETHEADERA m_header{};
    std::string m_caption;
    CWnd* m_parent = nullptr;
    bool m_stackedTabs = true;
    bool m_modeless = false;
    bool m_centred = false;
    /// IDOK or IDCANCEL, whichever was pressed last.
    int m_lastButton = IDCANCEL;

private:
    friend class CPropertyPage;
    friend struct SheetProcedure;
    /// Fills the header for a run: the records, the caption, the parent and the callback that subclasses the sheet.
    void PrepareHeader(HWND parent, DWORD extraFlags);
    bool HasEveryTemplate() const;
    void CloseIfDone();
};

/// While it lives, the process's owned top-level windows are disabled, so that a modal run is modal for the whole
/// process; then it enables again the windows that it disabled, and only those, so that an outer run's stay disabled.
/// Windows that answer WM_DISABLEMODAL with non-zero are left alone, and on a system with double-byte character
/// support nothing is touched (its input method windows are owned top-level windows).
class [[nodiscard]] ModalWindowsDisabled : NonCopyable {
public:
    ModalWindowsDisabled();
    ~ModalWindowsDisabled();

private:
    std::vector<HWND> m_disabled;
};

}  // namespace ledgrove
