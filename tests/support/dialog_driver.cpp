// The driver of modal dialogs: its hook, its timers, and the operations on a dialog's real controls.
#include "support/dialog_driver.h"

#include <map>

#include <gtest/gtest.h>

#include <commctrl.h>
#include <prsht.h>
#include <richedit.h>

#include "support/dialog_boxes.h"

namespace ledgrove::test {
namespace {

/// The framework's dialogs carry their template id plus this as their context help id.
constexpr DWORD kTemplateHelpBase = 0x20000;
constexpr DWORD kControlHelpBase = 0x30000;
/// The property in which the framework's dialogs carry their template id.
constexpr char kTemplateProperty[] = "LedgroveDialogTemplate";

thread_local DialogDriver* t_driver = nullptr;
/// The dialog that each pending timer is for.
thread_local std::map<UINT_PTR, HWND> t_timers;

std::string ClassOf(HWND window) {
    char name[64]{};
    ::GetClassNameA(window, name, sizeof name);
    return name;
}

bool IsPropertySheet(HWND dialog) {
    return DialogDriver::IsSheet(dialog);
}

int TemplateIdOf(HWND dialog) {
    if (const auto carried = reinterpret_cast<UINT_PTR>(::GetPropA(dialog, kTemplateProperty)))
        return static_cast<int>(carried);
    const DWORD help = ::GetWindowContextHelpId(dialog);
    return help >= kTemplateHelpBase && help < kControlHelpBase ? static_cast<int>(help - kTemplateHelpBase) : 0;
}

std::string TextOf(HWND window) {
    char text[4096]{};
    ::GetWindowTextA(window, text, sizeof text);
    return text;
}

}  // namespace

std::string DialogAtHand::GetTitle() const {
    return TextOf(m_dialog);
}

std::string DialogAtHand::GetText() const {
    return DialogBoxText(m_dialog);
}

HWND DialogAtHand::Control(int id) const {
    HWND control = GetItem(id);
    if (!control)
        ADD_FAILURE() << "The dialog \"" << GetTitle() << "\" has no control " << id;
    return control;
}

HWND DialogAtHand::GetItem(int id) const {
    if (HWND control = ::GetDlgItem(m_dialog, id))
        return control;
    HWND page = IsPropertySheet(m_dialog) ? PropSheet_GetCurrentPageHwnd(m_dialog) : nullptr;
    if (HWND control = page ? ::GetDlgItem(page, id) : nullptr)
        return control;
    // A dialog made as a child of the dialog or of its page, such as an editor embedded in either.
    const HWND parent = page ? page : m_dialog;
    for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (ClassOf(child) == "#32770") {
            if (HWND control = ::GetDlgItem(child, id))
                return control;
        }
    }
    return nullptr;
}

std::string DialogAtHand::GetItemText(int id) const {
    HWND control = Control(id);
    return control ? TextOf(control) : std::string{};
}

void DialogAtHand::NotifyParent(HWND control, UINT code) const {
    ::SendMessageA(::GetParent(control), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(control), code),
                   reinterpret_cast<LPARAM>(control));
}

void DialogAtHand::SetText(int id, const std::string& text) {
    HWND control = Control(id);
    if (!control)
        return;
    const std::string kind = ClassOf(control);
    if (_stricmp(kind.c_str(), "Edit") == 0) {
        // As typing over a selection of everything: the control sends its own change notification.
        ::SendMessageA(control, EM_SETSEL, 0, -1);
        ::SendMessageA(control, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
    } else if (kind.starts_with("RichEdit") || kind.starts_with("RICHEDIT")) {
        SETTEXTEX how{ST_DEFAULT, CP_ACP};
        ::SendMessageA(control, EM_SETTEXTEX, reinterpret_cast<WPARAM>(&how), reinterpret_cast<LPARAM>(text.c_str()));
    } else {
        ::SetWindowTextA(control, text.c_str());
        if (_stricmp(kind.c_str(), "ComboBox") == 0)
            NotifyParent(control, CBN_EDITCHANGE);
    }
}

void DialogAtHand::Press(int id) {
    if (HWND control = Control(id))
        ::SendMessageA(control, BM_CLICK, 0, 0);
}

bool DialogAtHand::IsChecked(int id) const {
    HWND control = Control(id);
    return control && ::SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

bool DialogAtHand::IsEnabled(int id) const {
    HWND control = Control(id);
    return control && ::IsWindowEnabled(control);
}

void DialogAtHand::Select(int id, int index) {
    HWND control = Control(id);
    if (!control)
        return;
    if (_stricmp(ClassOf(control).c_str(), "ComboBox") == 0) {
        ::SendMessageA(control, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        NotifyParent(control, CBN_SELCHANGE);
    } else {
        ::SendMessageA(control, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
        NotifyParent(control, LBN_SELCHANGE);
    }
}

void DialogAtHand::SelectString(int id, const std::string& text) {
    HWND control = Control(id);
    if (!control)
        return;
    const bool combo = _stricmp(ClassOf(control).c_str(), "ComboBox") == 0;
    const auto index = ::SendMessageA(control, combo ? CB_FINDSTRINGEXACT : LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                      reinterpret_cast<LPARAM>(text.c_str()));
    if (index < 0) {
        ADD_FAILURE() << "Control " << id << " has no row \"" << text << "\"";
        return;
    }
    Select(id, static_cast<int>(index));
}

void DialogAtHand::SelectTreeItem(int id, const std::string& text) {
    HWND tree = Control(id);
    if (!tree)
        return;
    // Depth first through every item, expanded or not.
    std::vector<HTREEITEM> pending{TreeView_GetRoot(tree)};
    while (!pending.empty()) {
        HTREEITEM item = pending.back();
        pending.pop_back();
        if (!item)
            continue;
        char label[256]{};
        TVITEMA request{.mask = TVIF_TEXT, .hItem = item, .pszText = label, .cchTextMax = sizeof label};
        ::SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&request));
        if (text == label) {
            TreeView_SelectItem(tree, item);
            return;
        }
        pending.push_back(TreeView_GetNextSibling(tree, item));
        pending.push_back(TreeView_GetChild(tree, item));
    }
    ADD_FAILURE() << "Tree " << id << " has no item \"" << text << "\"";
}

void DialogAtHand::SelectPage(int index) {
    PropSheet_SetCurSel(m_dialog, nullptr, index);
}

HWND DialogAtHand::GetCurrentPage() const {
    return PropSheet_GetCurrentPageHwnd(m_dialog);
}

int DialogAtHand::GetTemplateId() const {
    return TemplateIdOf(m_dialog);
}

void DialogAtHand::PressSheetButton(int button) {
    // Sent, not posted as the system's macro does, so that the answer sees what the button did.
    ::SendMessageA(m_dialog, PSM_PRESSBUTTON, static_cast<WPARAM>(button), 0);
}

DialogDriver::DialogDriver() : m_outer(t_driver) {
    m_hook = ::SetWindowsHookExA(WH_CBT, &DialogDriver::OnHook, nullptr, ::GetCurrentThreadId());
    t_driver = this;
}

DialogDriver::~DialogDriver() {
    ::UnhookWindowsHookEx(m_hook);
    t_driver = m_outer;
    for (const Expectation& expected : m_expected)
        ADD_FAILURE() << "An expected dialog (template " << expected.templateId << ") never came";
}

void DialogDriver::Expect(int templateId, Answer answer) {
    m_expected.push_back({templateId, std::move(answer)});
}

void DialogDriver::ExpectMessageBox(int button, std::string* text) {
    Expect(0, [button, text](DialogAtHand& box) {
        if (text)
            *text = box.GetText();
        box.Press(button);
    });
}

LRESULT CALLBACK DialogDriver::OnHook(int code, WPARAM wParam, LPARAM lParam) {
    const auto dialog = reinterpret_cast<HWND>(wParam);
    if (code != HCBT_ACTIVATE || !t_driver || !IsOwnDialogBox(dialog) ||
        (::GetWindowLongPtrA(dialog, GWL_STYLE) & WS_CHILD))
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    // A dialog is activated again when a box that it opened closes; it was handed over the first time.
    if (std::ranges::find(t_driver->m_answered, dialog) == t_driver->m_answered.end()) {
        // A handle of a closed box may come back for a new one.
        std::erase_if(t_driver->m_answered, [](HWND answered) { return !::IsWindow(answered); });
        t_driver->m_answered.push_back(dialog);
        t_timers[::SetTimer(nullptr, 0, 0, &DialogDriver::OnTimer)] = dialog;
    }
    // Not passed on: the guard that refuses every box would take it.
    return 0;
}

void CALLBACK DialogDriver::OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(nullptr, id);
    const HWND dialog = t_timers[id];
    t_timers.erase(id);
    if (!t_driver || !::IsWindow(dialog))
        return;
    // A dialog may be activated before its modal loop shows it; a person answers only what is shown.
    if (!::IsWindowVisible(dialog))
        t_timers[::SetTimer(nullptr, 0, 0, &DialogDriver::OnTimer)] = dialog;
    else
        t_driver->AnswerDialog(dialog);
}

void CALLBACK DialogDriver::OnCheckClosed(HWND, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(nullptr, id);
    const HWND dialog = t_timers[id];
    t_timers.erase(id);
    if (!t_driver || !::IsWindow(dialog) || !::IsWindowVisible(dialog))
        return;
    if (!::IsWindowEnabled(dialog)) {
        // Another box that it opened is being answered; look again later.
        t_timers[::SetTimer(nullptr, 0, 0, &DialogDriver::OnCheckClosed)] = dialog;
        return;
    }
    t_driver->Refuse(dialog, "was left open by its answer");
}

bool DialogDriver::IsSheet(HWND dialog) {
    return PropSheet_GetTabControl(dialog) != nullptr;
}

void DialogDriver::AnswerDialog(HWND dialog) {
    if (IsModeless(dialog))
        return;
    const int templateId = TemplateIdOf(dialog);
    if (std::ranges::find(m_lettingBe, templateId) != m_lettingBe.end())
        return;
    const bool expected =
        !m_expected.empty() && (m_expected.front().templateId == 0 || m_expected.front().templateId == templateId);
    if (!expected && m_lettingOthersBe)
        return;
    if (!expected && !m_others) {
        Refuse(dialog, "came unexpected (template " + std::to_string(templateId) + ")");
        return;
    }
    const Answer answer = expected ? std::move(m_expected.front().answer) : m_others;
    if (expected)
        m_expected.pop_front();
    DialogAtHand hand{dialog};
    answer(hand);
    if (::IsWindow(dialog))
        t_timers[::SetTimer(nullptr, 0, 0, &DialogDriver::OnCheckClosed)] = dialog;
}

void DialogDriver::Refuse(HWND dialog, const std::string& why) {
    const std::string title = TextOf(dialog);
    m_unexpected.push_back(title);
    ADD_FAILURE() << "The dialog \"" << title << "\" " << why << ": " << DialogBoxText(dialog);
    if (IsPropertySheet(dialog))
        ::SendMessageA(dialog, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    else
        ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    // A box of the system's loop that has no Cancel ignores the command.
    if (::IsWindow(dialog) && ::IsWindowVisible(dialog))
        ::EndDialog(dialog, IDCANCEL);
}

}  // namespace ledgrove::test
