// The Options sheet, its five pages, and the step that puts what they show into force after OK.
#include "ui/dialogs/options_sheet.h"

#include <commctrl.h>
#include <algorithm>
#include <array>
#include <cmath>

#include "core/app/grov_app.h"
#include "core/app/preferences.h"
#include "core/document/grov_doc.h"
#include "core/model/undo/undo_manager.h"
#include "platform/base/text/resource_strings.h"
#include "platform/controls/dialog_tools.h"
#include "platform/controls/number_fields.h"
#include "platform/graphics/drawing/gdi.h"
#include "resources/options_ids.h"
#include "ui/common/suppressed_messages.h"
#include "ui/documents/template_browser.h"
#include "ui/documents/web_page_dialogs.h"
#include "ui/spelling/spell_dialog.h"
#include "ui/view/drawing_view.h"

namespace ledgrove {
namespace {

// Runs the Options dialog from start to finish: settings are copied into the pages, edited there,
// and put into force after OK. Four pages are filled before the sheet opens, while the folders
// page reads the profile when it is first shown. Data exchange moves values between members and
// controls, and the notice handlers step numbers or mark the page as modified. The apply step
// compares spacings with the values first shown, because rounding them for display loses
// precision. Saving and the folder commit come last, since the commit reloads the preferences.
constexpr int kRulerUnitCount = 6;
// Row numbers are added to this id, so the six texts need consecutive ids in the order of the
// stored units.
constexpr int kFirstRulerUnitText = IDS_RULER_EIGHTH_INCH;
// This is a bit mask within the spelling options, not a whole value.
constexpr std::uint16_t kSkipWordsWithDigits = 1;

/// Logical units per unit shown.
double UnitFactor() {
    // This is 1 / 2.54, so the product below is the number of logical units in a centimetre.
    constexpr double kInchesPerCentimetre = 0.39370078740157477;
    return GetMeasurementUnit() == MeasurementUnit::Centimeters ? kUnitsPerInch * kInchesPerCentimetre
                                                                : double{kUnitsPerInch};
}

double ToShown(int length) {
    return RoundToDecimals(length / UnitFactor());
}

/// A shown value back in logical units, truncated as the setting was made; the tiny allowance keeps 1.1 inches from
/// becoming one unit short through the binary fraction.
int FromShown(double value) {
    // The cast cuts towards zero, so the allowance takes the sign of the value and pushes it away
    // from zero.
    return static_cast<int>(value * UnitFactor() + (value >= 0 ? 1e-6 : -1e-6));
}

const NMUPDOWN* UpDownStep(LPARAM lParam) {
    // NMUPDOWN starts with an NMHDR, which lets the code be checked before the notice is treated
    // as a step. A null notice gives null.
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    return header && header->code == UDN_DELTAPOS ? reinterpret_cast<const NMUPDOWN*>(header) : nullptr;
}

void SetBuddy(CWnd& page, int spin, int edit) {
    ::SendMessageA(page.GetDlgItem(spin), UDM_SETBUDDY, reinterpret_cast<WPARAM>(page.GetDlgItem(edit)), 0);
}

void ShowUnit(CWnd& page) {
    const char* unit = GetMeasurementUnit() == MeasurementUnit::Centimeters ? "cm" : "inches";
    ::SetWindowTextA(page.GetDlgItem(IDC_OPTIONS_UNIT_X), unit);
    ::SetWindowTextA(page.GetDlgItem(IDC_OPTIONS_UNIT_Y), unit);
}

/// The spacing fields take any number and check it against 0 to 500.
void DDX_Spacing(CDataExchange& dx, int id, double& value, bool locale) {
    // The lines page asks for the locale-aware exchange, the grid page for the plain one.
    if (locale)
        DDX_TextLocale(dx, id, value);
    else
        DDX_Text(dx, id, value);
    // The range check follows the exchange, so it tests the number that was just read from the
    // box.
    DDV_MinMaxDoubleLocale(dx, id, value, 0.0, kLargestShownSpacing);
}

FolderBrowser& CurrentFolderBrowser() {
    // The browser is created on the first call and kept for the whole program. It is returned by
    // reference so that SetFolderBrowser can replace it in place.
    static FolderBrowser browser = [](CWnd& owner, UINT titleId) { return BrowseForFolder(&owner, titleId); };
    return browser;
}

/// The folder that the template browser starts in when no folder is set.
std::string DefaultTemplateFolder() {
    std::string folder = GetTemplateStartFolder();
    if (folder.ends_with('\\'))
        folder.pop_back();
    return folder;
}

/// A folder setting, and the folder that the program uses while the setting is empty, which the list shows then.
struct FolderSetting {
    // The label names the row in the list and is also the title id handed to the folder browser.
    UINT labelId;
    const char* section;
    const char* value;
    std::string (*defaultFolder)();
};
// The position in this table is the row in the list and the index into m_folders and m_changed, so
// all of them must keep the same order.
constexpr std::array<FolderSetting, 2> kFolderSettings{{
    {IDS_FOLDER_TEMPLATES, "Settings", "TemplateDirectory", &DefaultTemplateFolder},
    {IDS_FOLDER_DIAGRAMS, "Settings", "LastChartDir", &GetDefaultChartDir},
}};

/// The folder list's columns, in pixels at 96 dots per inch.
constexpr int kSettingColumnWidth = 75;
constexpr int kFolderColumnWidth = 218;

/// Pixels at 96 dots per inch, for the screen's resolution.
int ScaledForScreen(int pixels) {
    constexpr int kStandardDpi = 96;
    const WindowDC screen;
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSX);
    // At 144 dots per inch, 75 pixels become 112.5, which MulDiv rounds to 113. A resolution
    // reported as 0 falls back to 96 and leaves the width unchanged.
    return ::MulDiv(pixels, dpi > 0 ? dpi : kStandardDpi, kStandardDpi);
}

}  // namespace

// The value is split into whole hundredths and a signed remainder. 0.127 gives 12 and 0.7, so it
// goes up to 0.13; -0.127 mirrors that to -0.13. The comparisons are strict, so 0.125, exactly
// 12.5 hundredths, stays at 0.12.
double RoundToDecimals(double value) {
    const double scaled = value * 100.0;
    double whole = std::trunc(scaled);
    const double fraction = scaled - whole;
    if (fraction > 0.5)
        whole += 1.0;
    else if (fraction < -0.5)
        whole -= 1.0;
    return whole / 100.0;
}

// Snaps a spacing of 0 or more to a quarter when it is within 0.025 of one, which hides small
// leftovers of the unit conversion. 0.27 is 1.08 quarters and becomes 0.25, 0.98 is 3.92 quarters
// and becomes 1.0, and 0.3 at 1.2 quarters is kept.
double TidySpacing(double spacing) {
    const double quarters = std::trunc(4.0 * spacing);
    const double fraction = 4.0 * spacing - quarters;
    if (fraction < 0.1)
        spacing = quarters / 4.0;
    else if (fraction > 0.9)
        spacing = (quarters + 1.0) / 4.0;
    // Values that were not snapped are still rounded here: 0.3333 is 333.3 thousandths and becomes
    // 0.333, while 0.3337 becomes 0.334.
    const double thousandths = std::trunc(1000.0 * spacing);
    return 1000.0 * spacing - thousandths < 0.5 ? thousandths / 1000.0 : (thousandths + 1.0) / 1000.0;
}

// Subtracting the delta turns the upper arrow's -1 into a step up. 0.3 is 1.2 quarters, raised to
// 2, so the upper arrow gives 0.75 and the lower one 0.25. The outer limit of one quarter holds
// 0.25 where it is when stepped down.
double StepSpacingUp(double spacing, int delta) {
    const double quarters = std::max(std::ceil(4.0 * spacing) - delta, 1.0);
    return quarters / 4.0;
}

// 0.3 is 1.2 quarters, cut to 1, so the upper arrow gives 0.5 and the lower one 0. The inner limit
// applies before the step and the outer one after it: a start at 0 counts as one quarter, and the
// upper arrow gives 0.5.
double StepSpacingDown(double spacing, int delta) {
    const double quarters = std::max(std::max(std::trunc(4.0 * spacing), 1.0) - delta, 0.0);
    return quarters / 4.0;
}

COptionsDlg::COptionsDlg(OptionsPage startPage)
    : CGrovPropertySheet(IDS_OPTIONS_CAPTION, nullptr, static_cast<UINT>(startPage)) {
    EnableStackedTabs(true);
}

// The pages with spacings.

CSpacingOptionsPage::CSpacingOptionsPage(UINT templateId, SpacingControls controls)
    : CPropertyPageGrovEx(templateId), m_controls{controls} {}

// The controls must exist by now, so the pages call this from OnInitDialog. Both pages use the
// same two ids for the unit labels.
void CSpacingOptionsPage::InitSpacingControls() {
    SetBuddy(*this, m_controls.spinX, m_controls.editX);
    SetBuddy(*this, m_controls.spinY, m_controls.editY);
    ShowUnit(*this);
}

bool CSpacingOptionsPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) {
    const NMUPDOWN* step = UpDownStep(lParam);
    const auto spin = step ? static_cast<int>(step->hdr.idFrom) : 0;
    // Notices from other controls, and other notices from these two, go on to the base class.
    if (!step || (spin != m_controls.spinX && spin != m_controls.spinY))
        return CPropertyPageGrovEx::OnNotify(wParam, lParam, result);
    // A zero result permits the control's own position change, which the computation below does
    // not rely on.
    result = 0;
    SetModified();
    // Reading the boxes first makes the step start from text typed but not yet taken in. A failed
    // exchange ends the step and leaves that text for the user to correct.
    if (!UpdateData(true))
        return true;
    if (spin == m_controls.spinX)
        spacingX = StepSpacingUp(spacingX, step->iDelta);
    else
        spacingY =
            m_controls.roundDownY ? StepSpacingDown(spacingY, step->iDelta) : StepSpacingUp(spacingY, step->iDelta);
    // The whole page is written back, which is harmless to the other fields because they were read
    // just above.
    UpdateData(false);
    return true;
}

// The grid page.

CGridOptionsPage::CGridOptionsPage()
    : CSpacingOptionsPage(IDD_OPTIONS_GRID, {IDC_OPTIONS_CHANNEL_X, IDC_OPTIONS_CHANNEL_X_SPIN, IDC_OPTIONS_CHANNEL_Y,
                                             IDC_OPTIONS_CHANNEL_Y_SPIN, false}) {}

void CGridOptionsPage::DoDataExchange(CDataExchange& dx) {
    DDX_Check(dx, IDC_OPTIONS_CHANNEL_ALIGNMENT, channelAlignment);
    DDX_Check(dx, IDC_OPTIONS_SNAP_TO_GRID, snapToGrid);
    // The list row is the stored unit itself, so the rows must not be sorted or reordered.
    DDX_CBIndex(dx, IDC_OPTIONS_RULER_UNIT, rulerUnit);
    DDX_Spacing(dx, IDC_OPTIONS_CHANNEL_X, spacingX, false);
    DDX_Spacing(dx, IDC_OPTIONS_CHANNEL_Y, spacingY, false);
}

bool CGridOptionsPage::OnInitDialog() {
    const HWND list = GetDlgItem(IDC_OPTIONS_RULER_UNIT);
    for (int row = 0; row < kRulerUnitCount; ++row)
        ::SendMessageA(list, CB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(LoadResString(static_cast<UINT>(kFirstRulerUnitText + row)).c_str()));
    InitSpacingControls();
    // Fill remembered the tidied spacings, so the members have to be tidied as well before they
    // are shown. Otherwise 0.98 against a remembered 1.0 would look like an edit in Apply.
    spacingX = TidySpacing(spacingX);
    spacingY = TidySpacing(spacingY);
    // From here on Apply may trust the spacings and the ruler unit as values the user has had in
    // view.
    m_shown = true;
    if (!CPropertyPageGrovEx::OnInitDialog())
        return false;
    // Enabling depends on the state of the check boxes in the window, so it waits until the base
    // class has initialised the page.
    UpdateEnabling();
    return true;
}

void CGridOptionsPage::UpdateEnabling() {
    // The state is read from the window and not from the members, which lag behind a click until
    // the next data exchange.
    const bool aligned = ::IsDlgButtonChecked(m_hWnd, IDC_OPTIONS_CHANNEL_ALIGNMENT) == BST_CHECKED;
    for (const int id :
         {IDC_OPTIONS_CHANNEL_X, IDC_OPTIONS_CHANNEL_X_SPIN, IDC_OPTIONS_CHANNEL_Y, IDC_OPTIONS_CHANNEL_Y_SPIN})
        ::EnableWindow(GetDlgItem(id), aligned);
    ::EnableWindow(GetDlgItem(IDC_OPTIONS_RULER_UNIT),
                   ::IsDlgButtonChecked(m_hWnd, IDC_OPTIONS_SNAP_TO_GRID) == BST_CHECKED);
}

bool CGridOptionsPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if ((id == IDC_OPTIONS_CHANNEL_ALIGNMENT || id == IDC_OPTIONS_SNAP_TO_GRID) && code == BN_CLICKED) {
        SetModified();
        // A click on either box changes which fields can be edited, so the enabling is worked out
        // again straight away.
        UpdateEnabling();
        return true;
    }
    if (id == IDC_OPTIONS_RULER_UNIT && code == CBN_SELCHANGE) {
        SetModified();
        return true;
    }
    return CPropertyPageGrovEx::OnCommand(wParam, lParam);
}

// The lines page.

CLineOptionsPage::CLineOptionsPage()
    : CSpacingOptionsPage(IDD_OPTIONS_LINES, {IDC_OPTIONS_LINE_X, IDC_OPTIONS_LINE_X_SPIN, IDC_OPTIONS_LINE_Y,
                                              IDC_OPTIONS_LINE_Y_SPIN, true}) {}

void CLineOptionsPage::DoDataExchange(CDataExchange& dx) {
    DDX_Spacing(dx, IDC_OPTIONS_LINE_X, spacingX, true);
    DDX_Spacing(dx, IDC_OPTIONS_LINE_Y, spacingY, true);
    // The exchange counts buttons from this one, the first of its group: 0 puts the text on the
    // line, 1 off it.
    DDX_Radio(dx, IDC_OPTIONS_TEXT_ON_LINE, textPlacement);
    DDX_Check(dx, IDC_OPTIONS_LINES_TO_LINES, linesToLines);
    DDX_Check(dx, IDC_OPTIONS_UNCONNECTED_LINES, unconnectedLines);
}

bool CLineOptionsPage::OnInitDialog() {
    if (!CPropertyPageGrovEx::OnInitDialog())
        return false;
    // The spacings are not tidied on this page, so the members stay equal to what Fill remembered.
    InitSpacingControls();
    return true;
}

bool CLineOptionsPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    // The two radio buttons and two check boxes only mark the page here; their values reach the
    // members at the next data exchange.
    if (HIWORD(wParam) == BN_CLICKED && (id == IDC_OPTIONS_TEXT_ON_LINE || id == IDC_OPTIONS_TEXT_OFF_LINE ||
                                         id == IDC_OPTIONS_LINES_TO_LINES || id == IDC_OPTIONS_UNCONNECTED_LINES)) {
        SetModified();
        return true;
    }
    return CPropertyPageGrovEx::OnCommand(wParam, lParam);
}

// The general page.

CGeneralOptionsPage::CGeneralOptionsPage() : CPropertyPageGrovEx(IDD_OPTIONS_GENERAL) {}

void CGeneralOptionsPage::DoDataExchange(CDataExchange& dx) {
    DDX_Check(dx, IDC_OPTIONS_FINISHED_BAR, finishedDialog);
    DDX_Check(dx, IDC_OPTIONS_WELCOME, welcomeDialog);
    DDX_Text(dx, IDC_OPTIONS_UNDO_LEVELS, undoLevels);
    // OnNotify clamps to the same two limits, so a number reached with the arrows passes this
    // check.
    DDV_MinMaxUInt(dx, undoLevels, kFewestUndoLevels, kMostUndoLevels);
}

bool CGeneralOptionsPage::OnInitDialog() {
    const bool result = CPropertyPageGrovEx::OnInitDialog();
    const HWND spin = GetDlgItem(IDC_OPTIONS_UNDO_LEVELS_SPIN);
    // The control's acceleration table is read, flattened to increments of 1 and written back. The
    // delays stay, but a held arrow no longer moves the number by more than 1 at a time.
    std::array<UDACCEL, 10> steps{};
    const auto count =
        static_cast<UINT>(::SendMessageA(spin, UDM_GETACCEL, steps.size(), reinterpret_cast<LPARAM>(steps.data())));
    // The loop and the message below rely on this cap to stay within the ten entries.
    const UINT used = std::min<UINT>(count, static_cast<UINT>(steps.size()));
    for (UINT index = 0; index < used; ++index)
        steps[index].nInc = 1;
    if (used > 0)
        ::SendMessageA(spin, UDM_SETACCEL, used, reinterpret_cast<LPARAM>(steps.data()));
    return result;
}

bool CGeneralOptionsPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED) {
        if (id == IDC_OPTIONS_FINISHED_BAR || id == IDC_OPTIONS_WELCOME) {
            SetModified();
            return true;
        }
        if (id == IDC_OPTIONS_SHOW_MESSAGES) {
            // This happens at the click and not in Apply, so Cancel does not undo it.
            CSuppressedMessageSet::Get().Clear();
            return true;
        }
    }
    return CPropertyPageGrovEx::OnCommand(wParam, lParam);
}

bool CGeneralOptionsPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) {
    const NMUPDOWN* step = UpDownStep(lParam);
    if (!step || step->hdr.idFrom != IDC_OPTIONS_UNDO_LEVELS_SPIN)
        return CPropertyPageGrovEx::OnNotify(wParam, lParam, result);
    result = 0;
    SetModified();
    // Text outside the permitted range stops here, before the arithmetic, and stays in the box.
    if (!UpdateData(true))
        return true;
    // With 20 shown, the upper arrow's -1 gives 21. The wide signed type matters at the low end,
    // where unsigned arithmetic would turn 0 - 1 into a huge number and the clamp would pick the
    // maximum.
    const long long levels = static_cast<long long>(undoLevels) - step->iDelta;
    undoLevels = static_cast<unsigned>(std::clamp<long long>(levels, kFewestUndoLevels, kMostUndoLevels));
    UpdateData(false);
    return true;
}

// The spelling page.

CSpellingPage::CSpellingPage() : CPropertyPageGrovEx(IDD_OPTIONS_SPELLING) {}

void CSpellingPage::DoDataExchange(CDataExchange& dx) {
    DDX_Check(dx, IDC_OPTIONS_SKIP_DIGITS, option);
    DDX_Text(dx, IDC_OPTIONS_DICTIONARY, userDictionary);
}

bool CSpellingPage::OnInitDialog() {
    if (!CPropertyPageGrovEx::OnInitDialog())
        return false;
    AutoCompleteFileName(GetDlgItem(IDC_OPTIONS_DICTIONARY), 0, 0, 0);
    return true;
}

bool CSpellingPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // Typing in the path and clicking the box use different notice codes, so each id is paired
    // with its own code.
    if ((id == IDC_OPTIONS_DICTIONARY && code == EN_CHANGE) || (id == IDC_OPTIONS_SKIP_DIGITS && code == BN_CLICKED)) {
        SetModified();
        return true;
    }
    return CPropertyPageGrovEx::OnCommand(wParam, lParam);
}

// The folders page.

CTemplatePage::CTemplatePage() : CPropertyPageGrovEx(IDD_OPTIONS_FOLDERS) {}

// Answers the previous browser so that a caller can put it back later. The new one must hold a
// callable, because Browse calls it without a test and an empty std::function throws.
FolderBrowser CTemplatePage::SetFolderBrowser(FolderBrowser browser) {
    return std::exchange(CurrentFolderBrowser(), std::move(browser));
}

bool CTemplatePage::OnInitDialog() {
    // Commit does nothing without this flag, since the folder lists are filled only below.
    m_shown = true;
    if (!CPropertyPageGrovEx::OnInitDialog())
        return false;
    UpdateBrowseButton();
    const HWND list = GetDlgItem(IDC_OPTIONS_FOLDER_LIST);
    const std::string settingHeading = LoadResString(IDS_FOLDER_HEADING_SETTING);
    const std::string folderHeading = LoadResString(IDS_FOLDER_HEADING_FOLDER);
    // The list's structure wants a writable pointer, though inserting a column only reads the
    // text. The two heading strings are named variables so that they outlive the calls.
    LVCOLUMNA column{.mask = LVCF_TEXT | LVCF_WIDTH,
                     .cx = ScaledForScreen(kSettingColumnWidth),
                     .pszText = const_cast<char*>(settingHeading.c_str())};
    ListView_InsertColumn(list, 0, &column);
    column.cx = ScaledForScreen(kFolderColumnWidth);
    column.pszText = const_cast<char*>(folderHeading.c_str());
    ListView_InsertColumn(list, 1, &column);
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT);
    m_folders.clear();
    // All flags start as false, also for a row that shows a default folder, so showing a folder
    // does not count as changing it.
    m_changed.assign(kFolderSettings.size(), false);
    for (std::size_t row = 0; row < kFolderSettings.size(); ++row) {
        const FolderSetting& setting = kFolderSettings[row];
        std::string label = LoadResString(setting.labelId);
        std::string folder = GetGrovApp().GetProfileString(setting.section, setting.value);
        // The default fills only the list; the empty setting in the profile stays empty unless the
        // user edits this row.
        if (folder.empty())
            folder = setting.defaultFolder();
        m_folders.push_back(folder);
        LVITEMA item{.mask = LVIF_TEXT, .iItem = static_cast<int>(row), .pszText = label.data()};
        ListView_InsertItem(list, &item);
        // The second column can be set only once the row exists, so it follows the insertion.
        ListView_SetItemText(list, static_cast<int>(row), 1, m_folders.back().data());
    }
    AutoCompleteFileName(GetDlgItem(IDC_OPTIONS_FOLDER_PATH), 0, 1, 0);
    // While no row is selected, this empties the path box and disables it together with Browse.
    ShowSelectedFolder();
    return true;
}

int CTemplatePage::UpdateBrowseButton() {
    const HWND list = GetDlgItem(IDC_OPTIONS_FOLDER_LIST);
    const HWND button = GetDlgItem(IDC_OPTIONS_FOLDER_BROWSE);
    // Without both controls there is no selection to report, so callers get the same -1 as for an
    // empty selection.
    if (!list || !button)
        return -1;
    // The search starts before the first row and answers the first selected one, or -1.
    const int row = ListView_GetNextItem(list, -1, LVNI_SELECTED);
    ::EnableWindow(button, row >= 0);
    ::EnableWindow(GetDlgItem(IDC_OPTIONS_FOLDER_PATH), row >= 0);
    return row;
}

// Both ways of changing a folder, browsing and typing, end here. The row must be a valid index,
// which the callers check through the selection, and its flag is what makes Commit write the
// folder.
void CTemplatePage::SetFolder(int row, const std::string& folder) {
    m_folders[static_cast<std::size_t>(row)] = folder;
    m_changed[static_cast<std::size_t>(row)] = true;
    ListView_SetItemText(GetDlgItem(IDC_OPTIONS_FOLDER_LIST), row, 1, m_folders[static_cast<std::size_t>(row)].data());
    SetModified();
}

void CTemplatePage::ShowSelectedFolder() {
    const int row = UpdateBrowseButton();
    // Setting the text below sends EN_CHANGE at once, while this flag is true. Without it, merely
    // selecting a row would pass through SetFolder, and Commit would store a folder that the user
    // had only looked at.
    const ScopedValue showing{m_showingFolder, true};
    ::SetWindowTextA(GetDlgItem(IDC_OPTIONS_FOLDER_PATH),
                     row >= 0 ? m_folders[static_cast<std::size_t>(row)].c_str() : "");
}

void CTemplatePage::Browse() {
    const int row = UpdateBrowseButton();
    // The row also indexes kFolderSettings below, so it is checked against the filled list first.
    if (row < 0 || row >= static_cast<int>(m_folders.size()))
        return;
    const std::string folder = CurrentFolderBrowser()(*this, kFolderSettings[static_cast<std::size_t>(row)].labelId);
    // An empty answer means the user cancelled, and the folder stays as it was.
    if (folder.empty())
        return;
    SetFolder(row, folder);
    const HWND list = GetDlgItem(IDC_OPTIONS_FOLDER_LIST);
    ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // The row is usually selected already, and then the list sends no change notice, so the path
    // box has to be refreshed here.
    ShowSelectedFolder();
    ::SetFocus(list);
}

bool CTemplatePage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == IDC_OPTIONS_FOLDER_BROWSE && code == BN_CLICKED) {
        Browse();
        return true;
    }
    if (id == IDC_OPTIONS_FOLDER_PATH && code == EN_CHANGE) {
        const int row = UpdateBrowseButton();
        // Only text typed by the user gets through; text placed by ShowSelectedFolder is held back
        // by the flag.
        if (!m_showingFolder && row >= 0) {
            // The buffer holds at most MAX_PATH - 1 characters and the terminator; longer text is
            // cut off there.
            std::array<char, MAX_PATH> text{};
            ::GetWindowTextA(GetDlgItem(IDC_OPTIONS_FOLDER_PATH), text.data(), static_cast<int>(text.size()));
            // This runs for each change of the text, so the list follows the typing and an emptied
            // box stores an empty folder.
            SetFolder(row, text.data());
        }
        return true;
    }
    return CPropertyPageGrovEx::OnCommand(wParam, lParam);
}

bool CTemplatePage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->idFrom == IDC_OPTIONS_FOLDER_LIST) {
        if (header->code == LVN_ITEMCHANGED) {
            // Moving the selection can send several of these notices, for the row left and the row
            // entered. The selection is looked up afresh for each, so the box ends up with the
            // final row.
            ShowSelectedFolder();
            return true;
        }
        if (header->code == NM_DBLCLK) {
            // A double click on the empty part of the list has no selected row and opens nothing.
            if (UpdateBrowseButton() >= 0)
                Browse();
            return true;
        }
    }
    return CPropertyPageGrovEx::OnNotify(wParam, lParam, result);
}

// Writes the edited folders around a save and a reload of the preferences. The save must come
// first, or the reload would replace values changed only in memory; the reload must come last to
// pick up the folders just written.
void CTemplatePage::Commit() {
    if (!m_shown)
        return;
    CPreferences& preferences = GetPreferences();
    preferences.Save();
    // The second bound covers a page whose initialisation failed before its folders were read: the
    // list is empty then and nothing is written.
    for (std::size_t row = 0; row < kFolderSettings.size() && row < m_folders.size(); ++row) {
        if (m_changed[row])
            GetGrovApp().WriteProfileString(kFolderSettings[row].section, kFolderSettings[row].value, m_folders[row]);
    }
    preferences.Load();
}

// Each page takes its values from where the program keeps them, and after OK puts back what changed.

void CGridOptionsPage::Fill(const std::vector<CGrovDoc*>& documents) {
    const CPreferences& preferences = GetPreferences();
    channelAlignment = preferences.channelAlignment ? 1 : 0;
    snapToGrid = preferences.snapToGrid ? 1 : 0;
    // Without an open document the unit keeps its starting value of 0, and Apply has no document
    // to give it to.
    if (!documents.empty()) {
        const std::int32_t unit = documents.front()->GetOptions().alignToRulers;
        // Values outside 0 to 5 have no row in the list, so 6 or -1 shows the first row.
        rulerUnit = unit >= 0 && unit < kRulerUnitCount ? unit : 0;
    }
    spacingX = ToShown(preferences.channelSpacing.cx);
    spacingY = ToShown(preferences.channelSpacing.cy);
    // A spacing left as it was shown keeps its exact setting.
    m_shownSpacing = {TidySpacing(spacingX), TidySpacing(spacingY)};
}

bool CGridOptionsPage::Apply(const std::vector<CGrovDoc*>& documents) const {
    CPreferences& preferences = GetPreferences();
    preferences.channelAlignment = channelAlignment != 0;
    bool redraw = false;
    for (CGrovDoc* document : documents) {
        // A document that already has the unit is skipped, so it is not marked as modified. On an
        // opened page the others take the unit shown, even if the user did not touch it: units 2
        // and 4 both end as 2.
        if (!m_shown || document->GetOptions().alignToRulers == rulerUnit)
            continue;
        document->GetOptions().alignToRulers = rulerUnit;
        document->SetModifiedFlag(true);
        redraw = true;
    }
    // Before the page is opened its spacing is still untidied and may differ from the remembered
    // one, so the flag is tested as well.
    if (m_shown && spacingX != m_shownSpacing[0])
        preferences.channelSpacing.cx = FromShown(spacingX);
    if (m_shown && spacingY != m_shownSpacing[1])
        preferences.channelSpacing.cy = FromShown(spacingY);
    // The comparison comes before the assignment, so only a real change of the snap asks for a
    // repaint.
    if (preferences.snapToGrid != (snapToGrid != 0)) {
        preferences.snapToGrid = snapToGrid != 0;
        redraw = true;
    }
    return redraw;
}

void CLineOptionsPage::Fill() {
    const CPreferences& preferences = GetPreferences();
    const Size routing = GetLineSpacing();
    spacingX = ToShown(routing.cx);
    spacingY = ToShown(routing.cy);
    // Kept exactly as the members are, without tidying, so Apply finds no difference when the page
    // was never opened.
    m_shownSpacing = {spacingX, spacingY};
    textPlacement = preferences.isDefaultTextOffLine ? 1 : 0;
    linesToLines = preferences.allowLinesToLines ? 1 : 0;
    unconnectedLines = preferences.allowNonConnectedLines ? 1 : 0;
}

void CLineOptionsPage::Apply() const {
    CPreferences& preferences = GetPreferences();
    const Size routing = GetLineSpacing();
    // The copy keeps the exact units of a direction that was not edited, instead of sending it
    // through the rounded display value.
    Size newRouting = routing;
    if (spacingX != m_shownSpacing[0])
        newRouting.cx = FromShown(spacingX);
    if (spacingY != m_shownSpacing[1])
        newRouting.cy = FromShown(spacingY);
    // An edit can convert back to the same length, and then the setter is not called.
    if (newRouting != routing)
        SetLineSpacing(newRouting);
    preferences.allowLinesToLines = linesToLines != 0;
    preferences.allowNonConnectedLines = unconnectedLines != 0;
    preferences.isDefaultTextOffLine = textPlacement == 1;
}

void CSpellingPage::Fill() {
    const SpellingSettings& settings = SpellingSettings::Get();
    // Other bits in the options are ignored here and do not tick the box.
    option = (settings.options & kSkipWordsWithDigits) != 0 ? 1 : 0;
    userDictionary = settings.dictionaryPath;
    m_shownOption = option;
    m_shownDictionary = userDictionary;
}

void CSpellingPage::Apply() const {
    // The settings reach the engine as a pair, and only if at least one of them differs from what
    // Fill read.
    if (option == m_shownOption && userDictionary == m_shownDictionary)
        return;
    // The change is dropped when there is no engine or it is not ready; nothing is stored for
    // later.
    if (CSpellDialog* engine = GetSpellEngine(); engine && engine->IsReady())
        engine->ApplySettings(option != 0, userDictionary);
}

void CGeneralOptionsPage::Fill() {
    const CPreferences& preferences = GetPreferences();
    finishedDialog = preferences.showFinishedDialog ? 1 : 0;
    welcomeDialog = preferences.showWelcomeDialog ? 1 : 0;
    undoLevels = static_cast<unsigned>(preferences.undoLevels);
}

void CGeneralOptionsPage::Apply() const {
    CPreferences& preferences = GetPreferences();
    preferences.showFinishedDialog = finishedDialog != 0;
    preferences.showWelcomeDialog = welcomeDialog != 0;
    preferences.undoLevels = static_cast<int>(undoLevels);
    // Storing the number in the preferences is not enough for the running program, so the limit is
    // also passed on directly.
    SetUndoLevels(undoLevels);
}

// The run.

bool DoOptionsDialog(OptionsPage startPage) {
    COptionsDlg sheet{startPage};
    CGridOptionsPage grid;
    CLineOptionsPage lines;
    CSpellingPage spelling;
    CTemplatePage folders;
    CGeneralOptionsPage general;

    // The same list serves Fill and Apply, so the documents that receive the ruler unit are the
    // ones that were open when the sheet started.
    const std::vector<CGrovDoc*> documents = GetGrovApp().GetOpenDocuments();
    grid.Fill(documents);
    lines.Fill();
    spelling.Fill();
    general.Fill();
    // The order gives the tab positions and must agree with the OptionsPage values. The folders
    // page has no Fill call because it loads itself when shown.
    for (CPropertyPage* page : std::initializer_list<CPropertyPage*>{&grid, &lines, &spelling, &folders, &general})
        sheet.AddPage(*page);
    // Leaving here discards the edited members, as nothing has been applied yet.
    if (sheet.DoModal() != IDOK)
        return false;

    const bool redraw = grid.Apply(documents);
    lines.Apply();
    spelling.Apply();
    if (redraw)
        UpdateViewsOfAllDocuments(ViewUpdate::Repaint);
    general.Apply();
    // This save is needed even though Commit saves too, because Commit returns early when the
    // folders page was not opened.
    GetPreferences().Save();
    folders.Commit();
    return true;
}

}  // namespace ledgrove
