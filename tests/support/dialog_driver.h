// Answers the modal dialogs and message boxes that a test makes the code open, by working their real controls.
//
//     DialogDriver driver;
//     driver.Expect(IDD_ZOOM, [](DialogAtHand& dialog) {
//         dialog.SetText(IDC_PERCENT, "150");
//         dialog.Press(IDOK);
//     });
//     view.SendMessage(WM_COMMAND, ID_VIEW_ZOOM);     // runs the dialog's modal loop, which the driver answers
//     EXPECT_TRUE(driver.AllAnswered());
//
// A window hook of the thread sees each dialog box of this process as it is activated and sets a timer of 0 ms; the
// timer's handler runs inside the dialog's modal loop, after WM_INITDIALOG, and hands the dialog to the next expected
// answer. A dialog that nobody expects, or that its answer leaves open, fails the test and is cancelled, so that no
// test blocks. A dialog's template id is read from the window property in which the framework's dialogs carry it, or
// else from its context help id (the template id plus 0x20000), which a dialog may take from its owner; message boxes
// and sheets have neither and match only an expected id of 0.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <windows.h>

namespace ledgrove::test {

/// A dialog box, message box or property sheet that is open now, with the operations a person performs on it.
class DialogAtHand {
public:
    explicit DialogAtHand(HWND dialog) : m_dialog(dialog) {}

    HWND GetHwnd() const { return m_dialog; }
    /// The id of the template that the dialog was made from, 0 for a box of the system's.
    int GetTemplateId() const;
    std::string GetTitle() const;
    /// The texts of its labels, one after the other (for a message box: its message).
    std::string GetText() const;
    HWND GetItem(int id) const;
    std::string GetItemText(int id) const;

    /// Types into an edit or combo box: sets the text and sends the change notification that typing sends.
    void SetText(int id, const std::string& text);
    /// Clicks a button, check box or radio button (BM_CLICK).
    void Press(int id);
    bool IsChecked(int id) const;
    bool IsEnabled(int id) const;
    /// Selects a row of a list or combo box, with the selection-change notification.
    void Select(int id, int index);
    void SelectString(int id, const std::string& text);
    /// Selects the tree item whose text is `text`, with the notification.
    void SelectTreeItem(int id, const std::string& text);
    /// For a property sheet: turns to a page, and presses its buttons (PSBTN_...). The other operations find their
    /// control in the sheet or else in its current page.
    void SelectPage(int index);
    HWND GetCurrentPage() const;
    void PressSheetButton(int button);

private:
    HWND Control(int id) const;
    void NotifyParent(HWND control, UINT code) const;

    HWND m_dialog;
};

class DialogDriver {
public:
    using Answer = std::function<void(DialogAtHand&)>;

    /// Installs the hook on this thread for as long as the driver lives.
    DialogDriver();
    ~DialogDriver();

    /// The next dialog to open is to have this template id (0: any dialog, such as a message box) and is answered so.
    void Expect(int templateId, Answer answer);
    /// Answers the next message box by pressing a button (IDOK, IDYES, IDNO, IDCANCEL) and keeps its text.
    void ExpectMessageBox(int button, std::string* text = nullptr);
    /// Answers so every dialog that no expectation waits for, instead of refusing it.
    void AnswerOthers(Answer answer) { m_others = std::move(answer); }
    /// Leaves every dialog that no expectation waits for to go by itself (a job's progress window, say), instead of
    /// refusing it.
    void LetOthersBe() { m_lettingOthersBe = true; }
    /// Leaves the dialogs of this template to go by themselves: a modeless box without owner, which cannot be told
    /// from a modal one by its owner.
    void LetBe(int templateId) { m_lettingBe.push_back(templateId); }
    /// Whether the dialog is a property sheet.
    static bool IsSheet(HWND dialog);

    /// Whether every expected dialog came and was answered.
    bool AllAnswered() const { return m_expected.empty(); }
    /// The dialogs that came and that nobody expected, by title.
    const std::vector<std::string>& GetUnexpected() const { return m_unexpected; }

private:
    struct Expectation {
        int templateId;
        Answer answer;
    };
    static LRESULT CALLBACK OnHook(int code, WPARAM wParam, LPARAM lParam);
    static void CALLBACK OnTimer(HWND window, UINT, UINT_PTR id, DWORD);
    static void CALLBACK OnCheckClosed(HWND window, UINT, UINT_PTR id, DWORD);
    void AnswerDialog(HWND dialog);
    /// Fails the test and closes the dialog with its Cancel.
    void Refuse(HWND dialog, const std::string& why);

    HHOOK m_hook = nullptr;
    DialogDriver* m_outer = nullptr;
    std::deque<Expectation> m_expected;
    Answer m_others;
    bool m_lettingOthersBe = false;
    std::vector<int> m_lettingBe;
    std::vector<std::string> m_unexpected;
    /// The dialogs handed to an answer already, which a later activation does not hand over again.
    std::vector<HWND> m_answered;
};

}  // namespace ledgrove::test
