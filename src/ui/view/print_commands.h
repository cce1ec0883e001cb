// Printing a document from its windows: the print dialog, the abort window that shows how far the job is, and the
// File menu's Print and Print Direct.
#pragma once

#include <optional>
#include <string>

#include "filters/print/print_job.h"
#include "platform/framework/dialog.h"
#include "resources/view_ids.h"

#include <commdlg.h>

namespace ledgrove {

class CGrovDoc;

/// A modeless window with a status line and Cancel; Cancel stops the job after the current page.
class CPrintAbortDialog final : public CDialog {
public:
    static constexpr UINT kTemplateId = IDD_PRINT_ABORT;
    static constexpr int kStatusText = IDC_PRINT_STATUS;

    CPrintAbortDialog();

    void SetStatus(const std::string& text);
    bool IsAborted() const { return m_aborted; }

protected:
    bool OnInitDialog() override;
    void OnCancel() override;

private:
    bool m_aborted = false;
};

/// The system's print dialog on the program's template: besides the printer, the pages and the copies it asks
/// whether to print the item shown or the whole document, and it offers the print preview instead.
class CGrovPrintDialog : NonCopyable {
public:
    static constexpr UINT kTemplateId = IDD_PRINT;
    static constexpr int kCurrentItem = IDC_PRINT_CURRENT_ITEM;
    static constexpr int kAllItems = IDC_PRINT_ALL_ITEMS;
    static constexpr int kPreview = IDC_PRINT_PREVIEW;
    /// The name of the item until the job names one.
    static constexpr const char* kNoItemName = "(none)";

    enum class Choice { Print, Preview, Cancelled };

    /// `owner` null takes the main window.
    explicit CGrovPrintDialog(HWND owner = nullptr);
    ~CGrovPrintDialog();

    void SetItemName(std::string name) { m_itemName = std::move(name); }
    /// The pages that the range offers, from 1.
    void SetPageCount(int pages);
    void SetAllItems(bool all) { m_allItems = all; }

    /// Preview posts the print preview's command to the main window; neither it nor Cancel prints.
    Choice DoModal();

    bool PrintsAllItems() const { return m_allItems; }
    /// Whether Print to file was ticked, or the printer's port is a file: the job goes into a file that the person
    /// names.
    bool PrintsToFile() const { return (m_dialog.Flags & PD_PRINTTOFILE) != 0 || m_portIsFile; }
    /// After Print: the pages chosen, all of them when the range was not restricted.
    PageRange GetPages() const;
    int GetCopies() const;
    /// After Print: the printer's context and settings, which the caller then owns.
    std::optional<Printer> TakePrinter();

private:
    /// The hook's messages, in a table of their own.
    struct Hook;
    static UINT_PTR CALLBACK PrintHookProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    void OnInitDialog(HWND dialog);
    bool OnCommand(HWND dialog, int id);
    void OnCurrentItem(HWND dialog);
    void OnAllItems(HWND dialog);
    void EnableRange(HWND dialog, bool enable);
    void FreeSettings();

    PRINTDLGA m_dialog{};
    std::string m_itemName = kNoItemName;
    bool m_allItems = false;
    bool m_preview = false;
    bool m_portIsFile = false;
    GlobalBlock m_template;
};

enum class PrintMode { WithDialog, Directly };

/// Prints what the active view of the document shows (its document's current chart when none does): with the print
/// dialog, or at once on the default printer with its defaults. Answers whether pages were printed.
bool PrintDocument(CGrovDoc& document, PrintMode mode);

}  // namespace ledgrove
