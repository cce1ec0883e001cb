// The print dialog, the abort window and the print commands of a document.
#include "ui/view/print_commands.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include <dlgs.h>

#include "core/app/grov_app.h"
#include "core/document/components/doc_component.h"
#include "core/document/grov_doc.h"
#include "core/document/windows/active_view_tracker.h"
#include "core/model/chart/chart.h"
#include "core/model/page/page_layout.h"
#include "core/ports/port.h"
#include "core/ports/view_port.h"
#include "platform/base/paths/paths.h"
#include "platform/base/text/resource_strings.h"
#include "platform/framework/application.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/message.h"
#include "ui/common/file_dialog_folder.h"
#include "ui/common/resource_dialogs.h"
#include "ui/view/drawing_view.h"
#include "ui/view/print_chart.h"
#include "ui/view/print_setup.h"

#include <winspool.h>

namespace ledgrove {

// Only names the template. `WithAbortWindow` creates the window at the job's first progress
// report, so the object can exist without a window for a while.
CPrintAbortDialog::CPrintAbortDialog() : CDialog(kTemplateId) {}

bool CPrintAbortDialog::OnInitDialog() {
    const bool result = CDialog::OnInitDialog();
    // Centred on the screen.
    const Rect window = GetWindowRect();
    // These metrics describe the primary monitor. On a screen 1920 wide, a window 400 wide starts
    // at (1920 - 400) / 2 = 760.
    const Size screen{::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    ::SetWindowPos(m_hWnd, nullptr, (screen.cx - window.Width()) / 2, (screen.cy - window.Height()) / 2, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER);
    return result;
}

void CPrintAbortDialog::SetStatus(const std::string& text) {
    // Without a window the text is dropped; a later report brings its own.
    if (m_hWnd)
        ::SetDlgItemTextA(m_hWnd, kStatusText, text.c_str());
}

void CPrintAbortDialog::OnCancel() {
    // Only sets the flag and leaves the base class out, so the window stays until the job has
    // stopped. `PumpAndAsk` reads the flag and passes the answer on to the job.
    m_aborted = true;
}

namespace {

/// Where the collate picture stands, in dialog units: beside the Collate box.
constexpr RECT kCollatePicture{178, 130, 254, 154};

/// The template in a fixed block: the system reads a template handle as the address of the template.
GlobalBlock LoadPrintTemplate() {
    std::vector<std::uint8_t> bytes = LoadDialogTemplate(CGrovPrintDialog::kTemplateId);
    // An empty block, from here or from a failed allocation, makes the constructor leave out the
    // template flag, so that the system's own layout is used.
    if (bytes.empty())
        return {};
    if (::GetSystemMetrics(SM_DBCSENABLED))
        bytes = WithSystemFont(bytes);
    GlobalBlock block{::GlobalAlloc(GMEM_FIXED, bytes.size())};
    if (block)
        std::memcpy(block.Get(), bytes.data(), bytes.size());
    return block;
}

}  // namespace

CGrovPrintDialog::CGrovPrintDialog(HWND owner) : m_template(LoadPrintTemplate()) {
    m_dialog.lStructSize = sizeof m_dialog;
    m_dialog.hwndOwner = owner ? owner : GetMainWindowHandle();
    m_dialog.Flags = PD_RETURNDC | PD_USEDEVMODECOPIESANDCOLLATE | PD_NOSELECTION | PD_ENABLEPRINTHOOK;
    m_dialog.lpfnPrintHook = &CGrovPrintDialog::PrintHookProc;
    // The hook is a static function, so the object travels with the dialog's data;
    // `Hook::OnInitDialog` gets it back from there. The object must therefore stay at its address
    // while the dialog is open.
    m_dialog.lCustData = reinterpret_cast<LPARAM>(this);
    if (m_template) {
        // The flag and the handle go together, and `m_template` has to live as long as the dialog
        // can be shown.
        m_dialog.Flags |= PD_ENABLEPRINTTEMPLATEHANDLE;
        m_dialog.hPrintTemplate = m_template.Get();
    }
    m_dialog.nFromPage = m_dialog.nMinPage = 1;
    m_dialog.nCopies = 1;
    SetPageCount(1);
    StartOnProgramPrinter(m_dialog);
}

// Frees only what is still here: `TakePrinter` sets to null the handles that it gives away.
CGrovPrintDialog::~CGrovPrintDialog() {
    FreeSettings();
    if (m_dialog.hDC)
        ::DeleteDC(m_dialog.hDC);
}

void CGrovPrintDialog::SetPageCount(int pages) {
    // The fields are 16-bit words. Without the clamp, 70000 pages would wrap to 4464; with it they
    // become 65535, and 0 becomes 1.
    m_dialog.nToPage = m_dialog.nMaxPage = static_cast<WORD>(std::clamp(pages, 1, 0xFFFF));
}

void CGrovPrintDialog::FreeSettings() {
    // The exchange leaves null behind, so that a second call, or the destructor after this one,
    // doesn't free the same block twice.
    if (m_dialog.hDevNames)
        ::GlobalFree(std::exchange(m_dialog.hDevNames, nullptr));
    if (m_dialog.hDevMode)
        ::GlobalFree(std::exchange(m_dialog.hDevMode, nullptr));
}

CGrovPrintDialog::Choice CGrovPrintDialog::DoModal() {
    // Reset for each run, since the hook sets it only when the person presses Preview.
    m_preview = false;
    const bool chosen = ::PrintDlgA(&m_dialog);
    // A printer whose port is a file asks for the file as Print to file does: the system would otherwise send the job
    // nowhere or ask in a dialog of its own.
    m_portIsFile = false;
    const auto* names =
        chosen && m_dialog.hDevNames ? static_cast<const DEVNAMES*>(::GlobalLock(m_dialog.hDevNames)) : nullptr;
    if (names) {
        // The names lie in one block, at offsets from its start; the output offset leads to the
        // port. The result is kept in `m_portIsFile` because `TakePrinter` frees the block later.
        m_portIsFile = lstrcmpiA(reinterpret_cast<const char*>(names) + names->wOutputOffset, "FILE:") == 0;
        ::GlobalUnlock(m_dialog.hDevNames);
    }
    // Tested before `chosen`, because Preview ends the dialog with 0 and would otherwise look like
    // a cancel. The command is posted, so the preview starts only after this call has unwound.
    if (m_preview) {
        // Previewing instead of printing: the dialog's settings are not used.
        if (m_dialog.hDC)
            ::DeleteDC(std::exchange(m_dialog.hDC, nullptr));
        ::PostMessageA(GetMainWindowHandle(), WM_COMMAND, view_commands::kPrintPreview, 0);
        return Choice::Preview;
    }
    return chosen ? Choice::Print : Choice::Cancelled;
}

PageRange CGrovPrintDialog::GetPages() const {
    // A page range belongs to the current item, so it is ignored when all items are printed. Pages
    // 2 to 4 of the current item give {2, 4}; without a chosen range the default `PageRange` is
    // returned.
    if (!m_allItems && (m_dialog.Flags & PD_PAGENUMS))
        return {m_dialog.nFromPage, m_dialog.nToPage};
    return {};
}

int CGrovPrintDialog::GetCopies() const {
    return std::max<int>(1, m_dialog.nCopies);
}

// The device context and the settings pass to the caller, and the names, no longer needed, are
// freed. A second call finds no context and answers with none until the dialog has run again.
std::optional<Printer> CGrovPrintDialog::TakePrinter() {
    if (!m_dialog.hDC)
        return std::nullopt;
    if (m_dialog.hDevNames)
        ::GlobalFree(std::exchange(m_dialog.hDevNames, nullptr));
    return Printer{std::exchange(m_dialog.hDC, nullptr), GlobalBlock{std::exchange(m_dialog.hDevMode, nullptr)}};
}

/// The dialog's object rides on its window from the first message on. Each handler answers whether the hook took the
/// message; the system's dialog handles those it leaves.
struct CGrovPrintDialog::Hook {
    static constexpr const char* kSelf = "LedgrovePrintDialog";

    // Stays null for messages that arrive before `WM_INITDIALOG` or after the property is gone;
    // the handlers then leave the message to the system.
    CGrovPrintDialog* self = nullptr;

    bool OnInitDialog(Message& message) {
        self = reinterpret_cast<CGrovPrintDialog*>(reinterpret_cast<const PRINTDLGA*>(message.lParam)->lCustData);
        ::SetPropA(message.window, kSelf, self);
        self->OnInitDialog(message.window);
        return true;
    }

    bool OnCommand(Message& message) {
        // Other notifications, such as a change in an edit box, go on to the system's dialog, as
        // do clicks on controls that `OnCommand` doesn't know.
        return self && HIWORD(message.wParam) == BN_CLICKED && self->OnCommand(message.window, LOWORD(message.wParam));
    }

    bool OnHelp(Message& message) {
        if (!self)
            return false;
        if (CWinApp* application = CWinApp::Get())
            application->HelpInfo(kTemplateId, *reinterpret_cast<const HELPINFO*>(message.lParam));
        return true;
    }

    bool OnDestroy(Message& message) {
        // A window property has to be removed before its window is gone. The false answer lets the
        // system's dialog do its own clean-up afterwards.
        if (self)
            ::RemovePropA(message.window, kSelf);
        return false;
    }
};

UINT_PTR CALLBACK CGrovPrintDialog::PrintHookProc(HWND dialog, UINT id, WPARAM wParam, LPARAM lParam) {
    static constexpr MessageEntry<Hook> kMessages[] = {
        On<WM_INITDIALOG, &Hook::OnInitDialog>(),
        On<WM_COMMAND, &Hook::OnCommand>(),
        On<WM_HELP, &Hook::OnHelp>(),
        On<WM_DESTROY, &Hook::OnDestroy>(),
    };
    // A new hook object serves each message; what lasts between messages is the window property.
    // `WM_INITDIALOG` is the exception, as it is the message that sets the property.
    Hook hook;
    if (id != WM_INITDIALOG)
        hook.self = static_cast<CGrovPrintDialog*>(::GetPropA(dialog, Hook::kSelf));
    Message message{.window = dialog, .id = id, .wParam = wParam, .lParam = lParam};
    // `TRUE` keeps the system's dialog from handling the message, `FALSE` passes it on.
    return Dispatch(hook, kMessages, message) ? TRUE : FALSE;
}

void CGrovPrintDialog::OnInitDialog(HWND dialog) {
    ::SetWindowContextHelpId(dialog, help_ids::kTemplateBase + kTemplateId);
    // The hook sees `WM_INITDIALOG` after the system's dialog has set up its controls, so the
    // states set here are the ones that last.
    const HWND collate = ::GetDlgItem(dialog, chx2);
    ::ShowWindow(collate, SW_SHOW);
    ::EnableWindow(collate, TRUE);
    // A copy, because `MapDialogRect` overwrites the dialog units with pixels in place.
    RECT picture = kCollatePicture;
    ::MapDialogRect(dialog, &picture);
    ::SetWindowPos(::GetDlgItem(dialog, ico3), nullptr, picture.left, picture.top, picture.right - picture.left,
                   picture.bottom - picture.top, SWP_NOZORDER | SWP_NOACTIVATE);
    ::SetDlgItemTextA(dialog, kCurrentItem, m_itemName.c_str());
    ::CheckRadioButton(dialog, rad1, rad3, rad1);
    ::CheckRadioButton(dialog, kCurrentItem, kAllItems, m_allItems ? kAllItems : kCurrentItem);
    EnableRange(dialog, !m_allItems);
}

bool CGrovPrintDialog::OnCommand(HWND dialog, int id) {
    switch (id) {
    case kCurrentItem:
        OnCurrentItem(dialog);
        return true;
    case kAllItems:
        OnAllItems(dialog);
        return true;
    case kPreview:
        // Ends the dialog as a cancel would, so that nothing is printed.
        m_preview = true;
        ::EndDialog(dialog, 0);
        return true;
    case help_ids::kHelpButton:
    case help_ids::kHelpCommand:
        if (CWinApp* application = CWinApp::Get())
            application->WinHelp(help_ids::kTemplateBase + kTemplateId, HELP_CONTEXT);
        return true;
    default:
        return false;
    }
}

void CGrovPrintDialog::OnCurrentItem(HWND dialog) {
    m_allItems = false;
    EnableRange(dialog, true);
}

void CGrovPrintDialog::OnAllItems(HWND dialog) {
    // The range goes back to all pages before its controls are disabled; otherwise a disabled page
    // choice could stay checked.
    m_allItems = true;
    ::CheckRadioButton(dialog, rad1, rad3, rad1);
    EnableRange(dialog, false);
}

void CGrovPrintDialog::EnableRange(HWND dialog, bool enable) {
    // The pages button, the two labels and the two page boxes change together.
    for (const int id : {rad3, stc2, stc3, edt1, edt2})
        ::EnableWindow(::GetDlgItem(dialog, id), enable);
}

namespace {

/// Keeps the window alive between pages, and tells the job to stop once the user cancelled.
bool PumpAndAsk(CPrintAbortDialog& progress, const std::string& status) {
    progress.SetStatus(status);
    MSG message{};
    // Takes the messages of every window of this thread, so the program keeps painting during the
    // job. The abort flag is tested before each message, so a Cancel ends the loop even when more
    // are waiting.
    while (!progress.IsAborted() && ::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        // `IsDialogMessageA` gives the abort window its keys, such as Esc for Cancel; what it
        // doesn't take is dispatched as usual.
        if (!progress.GetSafeHwnd() || !::IsDialogMessageA(progress.GetSafeHwnd(), &message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageA(&message);
        }
    }
    return !progress.IsAborted();
}

/// What the main window's active view shows of the document, or its current chart in a diagram view.
PrintRequest DescribeShownItem(CGrovDoc& document) {
    if (const CActiveViewTracker* tracker = ActiveViewsOf(nullptr)) {
        const CActiveViewInfo& shown = tracker->GetCurrent();
        // The active view may belong to another document or show nothing that can be printed; then
        // the document's current chart is used below. When a view has both a chart and a
        // component, the chart wins.
        if (shown.document == &document && (shown.chart || shown.component)) {
            PrintRequest request{.chart = shown.chart, .component = shown.chart ? nullptr : shown.component};
            if (shown.view && shown.viewClass != CLSID{}) {
                request.viewClass = shown.viewClass;
                request.view = shown.view->GetViewObject();
            }
            return request;
        }
    }
    return {.chart = document.GetCurrentChart()};
}

std::string NameOf(const PrintRequest& request) {
    if (request.chart)
        return request.chart->GetName();
    return request.component ? request.component->GetName() : CGrovPrintDialog::kNoItemName;
}

/// The file that a job printed to a file goes into, as the person names it; none when the person cancels.
/// Offers the document's name, in the folder of the person's diagrams: not wherever the program was started.
std::optional<std::string> AskPrintFileName(const CGrovDoc& document) {
    char path[MAX_PATH]{};
    const std::string proposed = GetFileTitleString(document.GetTitle());
    // At most `MAX_PATH - 1` characters are copied into the zeroed buffer, so the name always ends
    // with a zero; `copy` itself adds none.
    proposed.copy(path, std::min<std::size_t>(proposed.size(), MAX_PATH - 1));
    std::string filter = LoadResString(IDS_PRINT_TO_FILE_FILTER);
    // The dialog wants a list of strings that each end with a zero, which a resource string can't
    // easily hold; it therefore separates them with bars.
    std::ranges::replace(filter, '|', '\0');
    const std::string title = LoadResString(IDS_PRINT_TO_FILE_TITLE);
    const std::string folder = FileDialogStartFolder();
    OPENFILENAMEA dialog{.lStructSize = sizeof dialog,
                         .hwndOwner = GetMainWindowHandle(),
                         .lpstrFilter = filter.c_str(),
                         .lpstrFile = path,
                         .nMaxFile = MAX_PATH,
                         .lpstrInitialDir = folder.empty() ? nullptr : folder.c_str(),
                         .lpstrTitle = title.c_str(),
                         .Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER,
                         .lpstrDefExt = "prn"};
    if (!::GetSaveFileNameA(&dialog))
        return std::nullopt;
    RememberFileDialogChoice(path);
    return std::string{path};
}

/// Whether the port of the printer that the program prints on is a file.
bool DefaultPrinterPrintsToFile() {
    std::string name = FindDefaultPrinter();
    HANDLE printer = nullptr;
    // When there is no name or the printer can't be opened, there is no handle to close, so
    // returning here is enough.
    if (name.empty() || !::OpenPrinterA(name.data(), &printer, nullptr))
        return false;
    // The first call is made without a buffer only to learn the size needed. The buffer holds at
    // least one whole structure even if that call reports 0.
    DWORD needed = 0;
    ::GetPrinterA(printer, 5, nullptr, 0, &needed);
    std::vector<BYTE> details(std::max<DWORD>(needed, sizeof(PRINTER_INFO_5A)));
    bool toFile = false;
    if (::GetPrinterA(printer, 5, details.data(), static_cast<DWORD>(details.size()), &needed)) {
        const auto* info = reinterpret_cast<const PRINTER_INFO_5A*>(details.data());
        toFile = info->pPortName && lstrcmpiA(info->pPortName, "FILE:") == 0;
    }
    ::ClosePrinter(printer);
    return toFile;
}

/// The job with the abort window shown from its first page on: the person's Cancel stops it after the current page.
PrintResult WithAbortWindow(PrintRequest& request, const std::function<PrintResult(PrintRequest&)>& print) {
    CPrintAbortDialog progress;
    // The window is made at the first report, so that questions asked earlier, such as the file
    // name, come without it. The callback refers to the local `progress` and must not be called
    // after this function returns.
    request.onProgress = [&progress](const std::string& status) {
        if (!progress.GetSafeHwnd()) {
            progress.Create(nullptr);
            progress.ShowWindow(SW_SHOW);
        }
        return PumpAndAsk(progress, status);
    };
    const PrintResult result = print(request);
    progress.DestroyWindow();
    return result;
}

/// At once on the default printer with its defaults. A default printer whose port is a file asks for the file first,
/// as the print dialog does.
PrintResult PrintOnTheDefaultPrinter(CGrovDoc& document, PrintRequest& request) {
    if (DefaultPrinterPrintsToFile()) {
        // The file is asked for before the job starts, so a cancel here leaves nothing to undo.
        const std::optional<std::string> file = AskPrintFileName(document);
        if (!file)
            return PrintResult::Cancelled;
        request.outputFile = *file;
    }
    return CPrintJob::PrintDirectly(document, request);
}

}  // namespace

bool PrintDocument(CGrovDoc& document, PrintMode mode) {
    PrintRequest request = DescribeShownItem(document);
    if (mode == PrintMode::Directly) {
        return WithAbortWindow(request, [&](PrintRequest& asked) {
                   return PrintOnTheDefaultPrinter(document, asked);
               }) == PrintResult::Printed;
    }

    CGrovPrintDialog dialog;
    // Declared outside the callback because the callback answers with a pointer into it, which has
    // to stay valid until `Print` returns.
    std::optional<Printer> printer;
    // The answer has two kinds of nothing: no value means that the person cancelled, previewed or
    // named no file, while a null pointer means that they chose to print but the dialog gave no
    // device context.
    const auto choose = [&](PrintRequest& chosen) -> std::optional<const Printer*> {
        dialog.SetItemName(NameOf(chosen));
        // With neither a chart nor a component to print, the dialog starts on all items.
        dialog.SetAllItems(!chosen.chart && !chosen.component);
        dialog.SetPageCount(CPrintJob::CountPages(chosen));
        if (dialog.DoModal() != CGrovPrintDialog::Choice::Print)
            return std::nullopt;
        // A request without a chart and a component stands for the whole document, so the item
        // described before the dialog is cleared.
        if (dialog.PrintsAllItems()) {
            chosen.chart = nullptr;
            chosen.component = nullptr;
        }
        chosen.pages = dialog.GetPages();
        chosen.copies = dialog.GetCopies();
        printer = dialog.TakePrinter();
        if (printer && dialog.PrintsToFile()) {
            const std::optional<std::string> file = AskPrintFileName(document);
            // The printer has already been taken; `printer` still owns it and releases it when
            // `PrintDocument` returns.
            if (!file)
                return std::nullopt;
            chosen.outputFile = *file;
        }
        return printer ? &*printer : nullptr;
    };
    return WithAbortWindow(request, [&](PrintRequest& asked) {
               // The request is moved into the job together with its progress callback. That
               // callback's window belongs to `WithAbortWindow`, which outlasts this call, and
               // nothing here reads the request afterwards.
               return CPrintJob::Print(document, choose, std::move(asked));
           }) == PrintResult::Printed;
}

PrintResult PrintChartDirectly(CChart& chart, PageRange pages, int copies) {
    // Names the chart itself, with no view or component, so what the active view shows plays no
    // part, unlike in `PrintDocument`.
    PrintRequest request{.chart = &chart, .pages = pages, .copies = copies};
    return WithAbortWindow(request,
                           [&](PrintRequest& asked) { return PrintOnTheDefaultPrinter(chart.GetDocument(), asked); });
}

}  // namespace ledgrove
