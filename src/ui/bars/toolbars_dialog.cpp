// The Toolbars dialog's steps.
#include "ui/bars/toolbars_dialog.h"

#include "core/editing/commands/command_ids.h"
#include "platform/base/text/resource_strings.h"
#include "platform/controls/bars/bar_manager.h"
#include "platform/framework/application.h"
#include "platform/framework/common_controls.h"
#include "ui/bars/command_bars.h"

namespace ledgrove {
namespace {

// Lets the user list, create, rename, reset, delete and show or hide the bars of one frame, and
// change the options shared by all bars. The model holds one line for each listed bar and does the
// work on the bars; the dialog copies those lines into its list box and pairs them again by index,
// so both must be refilled together. Creating, renaming, resetting and deleting act on the bars at
// once, while options and check marks wait in the model until OK applies them. The name dialog
// serves both new and renamed bars and closes with OK only on a name that no bar of the frame has.
constexpr UINT kToolbarsTemplate = 112;
constexpr UINT kBarNameTemplate = 127;
constexpr int kListId = 5006;
constexpr int kColorButtonsId = 5007;
constexpr int kLargeButtonsId = 5008;
constexpr int kShortcutKeysId = 5009;
constexpr int kToolTipsId = 5011;
constexpr int kNewId = 5015;
constexpr int kCustomizeId = 5018;
constexpr int kRenameId = 1009;
constexpr int kResetId = 5020;
constexpr int kNameId = 1065;

}  // namespace

CToolbarsDlgModel::CToolbarsDlgModel(CFrameCommandBars& bars)
    : m_bars(bars), m_options(CGrovBarApp::Get().GetOptions()) {}

// Rebuilds the lines from the bars as they are now, so each check comes from whether its bar is
// up. The lines hold plain pointers to bars owned by the manager and must be rebuilt after a bar
// is deleted.
void CToolbarsDlgModel::FillList() {
    m_lines.clear();
    for (const auto& bar : m_bars.GetBars()) {
        if (CFrameCommandBars::IsListedInDialog(*bar))
            m_lines.push_back({bar->GetName(), bar->IsUp(), bar.get()});
    }
}

bool CToolbarsDlgModel::IsBuiltIn(const CBarWnd& bar) {
    return bar.IsBuiltInBar();
}

// With three lines, indexes 0 to 2 pass, while 3, -1 or no selection gives the default Buttons. A
// built-in bar can be reset but not renamed; a user's bar can be renamed and deleted.
CToolbarsDlgModel::Buttons CToolbarsDlgModel::GetButtons(std::optional<int> selected) const {
    if (!selected || *selected < 0 || *selected >= static_cast<int>(m_lines.size()))
        return {};
    const bool builtIn = IsBuiltIn(*m_lines[*selected].bar);
    return {!builtIn, true, LoadResString(builtIn ? toolbars_strings::kReset : toolbars_strings::kDelete)};
}

bool CToolbarsDlgModel::IsNameTaken(const std::string& name) const {
    return m_bars.FindBarByName(name) != nullptr;
}

std::string CToolbarsDlgModel::ProposeNewName() const {
    return m_bars.MakeUniqueBarName();
}

// The bar exists and shows as soon as this returns, but the lines don't have it until FillList
// runs again.
CBarWnd& CToolbarsDlgModel::CreateBar(const std::string& name) {
    CBarWnd& bar = m_bars.GetManager().CreateBar(kUserBarId);
    bar.SetName(name, false);
    // A small frame of its own at the new-bar place, for the user to fill.
    bar.Float(m_bars.GetNewToolBarPosition());
    bar.Show(true);
    return bar;
}

void CToolbarsDlgModel::RenameBar(int line, const std::string& name) {
    if (line < 0 || line >= static_cast<int>(m_lines.size()))
        return;
    m_lines[line].bar->SetName(name, true);
    // The rebuild takes the check from the bar itself, so the pending check of this line is saved
    // and put back.
    const bool checked = m_lines[line].checked;
    FillList();
    if (line < static_cast<int>(m_lines.size()))
        m_lines[line].checked = checked;
}

void CToolbarsDlgModel::ResetOrDelete(int line) {
    if (line < 0 || line >= static_cast<int>(m_lines.size()))
        return;
    CBarWnd& bar = *m_lines[line].bar;
    if (IsBuiltIn(bar)) {
        bar.Reset();
        return;
    }
    // Deleting leaves this line's pointer without a bar, hence the rebuild; a reset keeps the bar
    // and its line.
    m_bars.DeleteUserBar(bar);
    FillList();
}

void CToolbarsDlgModel::Apply() {
    CGrovBarApp::Get().SetOptions(m_options);
    m_bars.RecalcBars();
    for (const Line& line : m_lines) {
        line.bar->SetName(line.name, false);
        line.bar->Show(line.checked);
    }
}

// The name dialog.

CBarNameDlg::CBarNameDlg(CWnd* parent, CFrameCommandBars& bars) : CDialog(kBarNameTemplate, parent), m_bars(bars) {}

bool CBarNameDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    const HWND field = GetDlgItem(kNameId);
    ::SetFocus(field);
    ::SendMessageA(field, EM_SETSEL, 0, -1);
    ::SendMessageA(field, EM_SCROLLCARET, 0, 0);
    UpdateOk();
    // False tells the system that the focus has been set here; true would let it move the focus to
    // the default control.
    return false;
}

void CBarNameDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, kNameId, name);
}

void CBarNameDlg::UpdateOk() {
    // One character and the terminator are enough to tell an empty field from a filled one: "Main"
    // is cut to "M" and OK is enabled. A single space counts as a name too.
    char text[2]{};
    ::GetWindowTextA(GetDlgItem(kNameId), text, sizeof(text));
    ::EnableWindow(GetDlgItem(IDOK), text[0] != '\0');
}

bool CBarNameDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == kNameId && HIWORD(wParam) == EN_CHANGE) {
        UpdateOk();
        return true;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CBarNameDlg::OnOK() {
    if (!UpdateData(true))
        return;
    // Its own unchanged name counts as taken too.
    if (m_bars.FindBarByName(name)) {
        ShowMessageBox(LoadResString(toolbars_strings::kNameTaken), MB_OK | MB_ICONINFORMATION,
                       toolbars_strings::kNameTaken);
        // The dialog stays open, so the user can correct the name.
        return;
    }
    EndDialog(IDOK);
}

// The Toolbars dialog.

CToolbarsDlg::CToolbarsDlg(CFrameCommandBars& bars, CWnd* parent)
    : CDialog(kToolbarsTemplate, parent), m_bars(bars), m_model(bars) {
    const CTBarApp::Options& options = m_model.GetOptions();
    m_colorButtons = options.colorButtons;
    m_largeButtons = options.largeButtons;
    m_toolTips = options.toolTips;
    m_shortcutKeys = options.shortcutsInTips;
}

// The check boxes are exchanged as integers, which OnOK turns back into the options' booleans.
void CToolbarsDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Control(dx, kListId, m_list);
    DDX_Check(dx, kColorButtonsId, m_colorButtons);
    DDX_Check(dx, kLargeButtonsId, m_largeButtons);
    DDX_Check(dx, kToolTipsId, m_toolTips);
    DDX_Check(dx, kShortcutKeysId, m_shortcutKeys);
}

bool CToolbarsDlg::OnInitDialog() {
    // This comes first because FillList sends messages through the list member, which must be
    // bound to its control by then.
    CDialog::OnInitDialog();
    m_model.FillList();
    FillList();
    m_list.SendMessage(LB_SETCURSEL, 0);
    // LB_SETCURSEL sends no LBN_SELCHANGE, so the buttons are updated by hand.
    UpdateButtons();
    return true;
}

// Rows go in with the order of the model's lines, since row i is later read back into line i.
// Clearing the list also drops its selection. Redrawing is off during the fill and the whole list
// is repainted once afterwards.
void CToolbarsDlg::FillList() {
    m_list.SendMessage(WM_SETREDRAW, FALSE);
    m_list.ResetContent();
    for (const auto& line : m_model.GetLines()) {
        m_list.AddString(line.name, line.checked ? 1 : 0);
    }
    m_list.SendMessage(WM_SETREDRAW, TRUE);
    m_list.Invalidate(true);
}

std::optional<int> CToolbarsDlg::GetSelection() const {
    const auto index = static_cast<int>(m_list.SendMessage(LB_GETCURSEL));
    // Without a selection the list box answers LB_ERR, which is -1.
    return index >= 0 ? std::optional<int>{index} : std::nullopt;
}

void CToolbarsDlg::UpdateButtons() {
    const CToolbarsDlgModel::Buttons buttons = m_model.GetButtons(GetSelection());
    ::EnableWindow(GetDlgItem(kRenameId), buttons.renameEnabled);
    ::EnableWindow(GetDlgItem(kResetId), buttons.resetOrDeleteEnabled);
    // An empty text leaves the button's last caption in place.
    if (!buttons.resetOrDeleteText.empty())
        ::SetWindowTextA(GetDlgItem(kResetId), buttons.resetOrDeleteText.c_str());
}

bool CToolbarsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
    case kListId:
        if (HIWORD(wParam) == LBN_SELCHANGE)
            UpdateButtons();
        return true;
    case kNewId:
        OnNew();
        return true;
    case kCustomizeId:
        OnCustomize();
        return true;
    case kRenameId:
        OnRename();
        return true;
    case kResetId:
        OnResetOrDelete();
        return true;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

void CToolbarsDlg::OnNew() {
    CBarNameDlg ask{this, m_bars};
    ask.name = m_model.ProposeNewName();
    if (ask.DoModal() != IDOK)
        return;
    m_model.CreateBar(ask.name);
    // Model and list both take in the new bar before OnCustomize, whose OnOK matches them by
    // index.
    m_model.FillList();
    FillList();
    OnCustomize();
}

void CToolbarsDlg::OnCustomize() {
    OnOK();
    // OnOK returns without closing when the data exchange fails, and then customisation must not
    // start.
    if (GetResult() != IDOK)
        return;
    // The command is posted, not sent, so it runs after this handler has returned rather than
    // inside it.
    HWND main = m_bars.GetManager().GetCommandWindow();
    ::PostMessageA(main, WM_COMMAND, MAKEWPARAM(cmd::kCustomize, 0), 0);
}

void CToolbarsDlg::OnRename() {
    const auto selected = GetSelection();
    if (!selected)
        return;
    CBarNameDlg ask{this, m_bars};
    ask.name = m_model.GetLines()[*selected].name;
    if (ask.DoModal() != IDOK)
        return;
    // The lines keep the checks given so far.
    for (int i = 0; i < m_list.GetCount(); ++i)
        m_model.GetLines()[i].checked = m_list.GetCheck(i) != 0;
    m_model.RenameBar(*selected, ask.name);
    FillList();
    // Refilling lost the selection and the scroll position, so the renamed row is selected again
    // and scrolled to the top.
    m_list.SendMessage(LB_SETCURSEL, static_cast<WPARAM>(*selected));
    m_list.SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(*selected));
    UpdateButtons();
}

void CToolbarsDlg::OnResetOrDelete() {
    const auto selected = GetSelection();
    if (!selected)
        return;
    const CBarWnd& bar = *m_model.GetLines()[*selected].bar;
    // Only a deletion asks first; a reset runs without a question.
    if (!CToolbarsDlgModel::IsBuiltIn(bar)) {
        const std::string question = FormatResString(toolbars_strings::kDeleteQuestion, bar.GetName());
        if (ShowMessageBox(question, MB_YESNO | MB_ICONQUESTION, toolbars_strings::kDeleteQuestion) != IDYES)
            return;
    }
    for (int i = 0; i < m_list.GetCount(); ++i)
        m_model.GetLines()[i].checked = m_list.GetCheck(i) != 0;
    // Read before the call below, because a deleted bar can't be asked afterwards.
    const bool builtIn = CToolbarsDlgModel::IsBuiltIn(bar);
    m_model.ResetOrDelete(*selected);
    if (!builtIn)
        FillList();
    ::SetFocus(m_list.GetSafeHwnd());
    // After a deletion nothing is selected, so this brings the buttons to their state without a
    // selection.
    UpdateButtons();
}

void CToolbarsDlg::OnOK() {
    if (!UpdateData(true))
        return;
    // The options and lines must be complete before Apply, which passes the options on first,
    // recalculates the bars and then names and shows or hides each bar.
    CTBarApp::Options& options = m_model.GetOptions();
    options.colorButtons = m_colorButtons != 0;
    options.largeButtons = m_largeButtons != 0;
    options.toolTips = m_toolTips != 0;
    options.shortcutsInTips = m_shortcutKeys != 0;
    for (int i = 0; i < m_list.GetCount() && i < static_cast<int>(m_model.GetLines().size()); ++i) {
        auto& line = m_model.GetLines()[i];
        line.name = ReadControlText(m_list.GetSafeHwnd(), LB_GETTEXTLEN, LB_GETTEXT, static_cast<WPARAM>(i));
        line.checked = m_list.GetCheck(i) != 0;
    }
    m_model.Apply();
    EndDialog(IDOK);
}

}  // namespace ledgrove
