// Dialogs run as plain procedures over the resource library's templates, centring, the busy cursor, and a template's
// font made the system's.
#include <gmock/gmock.h>

#include "platform/framework/application.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/window.h"
#include "support/dialog_driver.h"
#include "support/dialog_resources.h"
#include "support/windows.h"
#include "ui/common/resource_dialogs.h"

namespace ledgrove {
namespace {

using test::DialogAtHand;
using test::DialogDriver;

constexpr UINT kProtectTemplate = 7711;
constexpr int kPassword = 1001;

// Builds a small dialog in memory with a labelled edit field, OK and Cancel. OK is the default
// button, so Enter presses it.
std::vector<std::uint8_t> ProtectTemplate() {
    DialogTemplateWriter dialog{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                {0, 0, 186, 62},
                                "Protect",
                                DialogTemplateWriter::Font{8, "MS Shell Dlg"}};
    dialog.AddItem(WS_CHILD | WS_VISIBLE, {7, 9, 40, 8}, -1, ControlClass::Static, "&Name:");
    dialog.AddItem(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, {50, 7, 129, 14}, kPassword, ControlClass::Edit, "");
    dialog.AddItem(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, {75, 41, 50, 14}, IDOK, ControlClass::Button,
                   "OK");
    dialog.AddItem(WS_CHILD | WS_VISIBLE | WS_TABSTOP, {129, 41, 50, 14}, IDCANCEL, ControlClass::Button, "Cancel");
    return dialog.Finish();
}

/// What the procedure's caller hands it, and what it hands back.
struct ProtectRecord {
    std::string name;
    // Starts as true, so a false after the run proves that the procedure was reached and found the
    // note viewer disabled.
    bool noteViewerEnabled = true;
};

// Global because a plain dialog procedure has no object to keep it in: its one parameter already
// carries the record.
HWND g_noteViewer = nullptr;

// Keeps the caller's record when the dialog starts, and fills it when OK or Cancel ends the
// dialog.
INT_PTR CALLBACK ProtectProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // The caller's parameter comes with this message alone, so it is stored in the dialog for the
    // later ones. TRUE lets Windows give the focus to the first control that takes it.
    if (message == WM_INITDIALOG) {
        ::SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        return TRUE;
    }
    // The Escape key and the close box arrive as IDCANCEL too, so each way out fills the record.
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        auto* record = reinterpret_cast<ProtectRecord*>(::GetWindowLongPtrA(dialog, DWLP_USER));
        // Holds 63 characters and the closing zero; a longer text is cut by GetDlgItemText.
        char name[64]{};
        ::GetDlgItemTextA(dialog, kPassword, name, sizeof name);
        record->name = name;
        // Has to be read before EndDialog, while the viewer is still held. The result 42 differs
        // from IDOK, so the caller can see that it is the procedure's own value.
        record->noteViewerEnabled = ::IsWindowEnabled(g_noteViewer) != FALSE;
        ::EndDialog(dialog, LOWORD(wParam) == IDOK ? 42 : 0);
        return TRUE;
    }
    // Leaves the message to the default handling of dialogs.
    return FALSE;
}

class ResourceDialogs : public testing::Test {
protected:
    ResourceDialogs() {
        test::UseOwnDesktop();
        main.CreateEx(0, "Static", "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {10, 20, 710, 520}, nullptr, 0);
        app.SetMainWnd(&main);
    }
    // The lookup is set by a free function and would outlast the test, so it is cleared along with
    // the main window.
    ~ResourceDialogs() override {
        app.SetMainWnd(nullptr);
        SetNoteViewerLookup(nullptr);
    }

    test::DialogResources resources{{{kProtectTemplate, ProtectTemplate()}}};
    CWinApp app{"", "test.ini"};
    CWnd main;
    DialogDriver driver;
};

TEST_F(ResourceDialogs, TheMainWindowIsFoundWhileItExists) {
    EXPECT_EQ(GetMainWindowHandle(), main.GetSafeHwnd());
    // The answer follows the application's setting: the window itself still exists here, but it is
    // no longer the main one.
    app.SetMainWnd(nullptr);
    EXPECT_EQ(GetMainWindowHandle(), nullptr);
}

TEST_F(ResourceDialogs, ADialogRunsWithItsProcedureWhileTheNoteViewerIsDisabled) {
    g_noteViewer = ::CreateWindowExA(WS_EX_TOOLWINDOW, "Static", "Notes", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100,
                                     main.GetSafeHwnd(), nullptr, nullptr, nullptr);
    // The lookup is a function and not a fixed handle, so the viewer is whatever window it names
    // when a dialog runs.
    SetNoteViewerLookup([] { return g_noteViewer; });
    ProtectRecord record;
    driver.Expect(0, [](DialogAtHand& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Protect");
        dialog.SetText(kPassword, "Sales");
        dialog.Press(IDOK);
    });
    EXPECT_EQ(
        RunResourceDialog(main.GetSafeHwnd(), kProtectTemplate, &ProtectProcedure, reinterpret_cast<LPARAM>(&record)),
        42);
    EXPECT_EQ(record.name, "Sales");
    // Disabled during the run and, as the next check shows, enabled again after it.
    EXPECT_FALSE(record.noteViewerEnabled);
    EXPECT_TRUE(::IsWindowEnabled(g_noteViewer));
    // A note viewer that was disabled already stays so.
    ::EnableWindow(g_noteViewer, FALSE);
    driver.Expect(0, [](DialogAtHand& dialog) { dialog.Press(IDCANCEL); });
    EXPECT_EQ(
        RunResourceDialog(main.GetSafeHwnd(), kProtectTemplate, &ProtectProcedure, reinterpret_cast<LPARAM>(&record)),
        0);
    // The run must enable the viewer just when it has disabled it itself.
    EXPECT_FALSE(::IsWindowEnabled(g_noteViewer));
    ::DestroyWindow(std::exchange(g_noteViewer, nullptr));
}

TEST_F(ResourceDialogs, AMissingTemplateAnswersMinusOne) {
    ProtectRecord record;
    // No template has this id. The -1 can't be mistaken for a result of the procedure, which ends
    // with 42 or 0.
    EXPECT_EQ(RunResourceDialog(main.GetSafeHwnd(), 7798, &ProtectProcedure, reinterpret_cast<LPARAM>(&record)), -1);
}

/// The face of the font that a dialog made from the template shows in, and the text of its name label.
std::pair<std::string, std::string> FontAndLabelOf(const std::vector<std::uint8_t>& dialogTemplate, HWND parent) {
    // Makes the dialog without running it, so no driver is needed. Its procedure handles nothing,
    // and the font comes from the template.
    HWND dialog = ::CreateDialogIndirectParamA(
        nullptr, reinterpret_cast<const DLGTEMPLATE*>(dialogTemplate.data()), parent,
        [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; }, 0);
    // Two empty strings stand for a template that Windows refuses, and the caller's comparisons
    // then fail.
    if (!dialog)
        return {};
    LOGFONTA font{};
    ::GetObjectA(reinterpret_cast<HFONT>(::SendMessageA(dialog, WM_GETFONT, 0, 0)), sizeof font, &font);
    // Read from the item with the id IDOK, which each of the three templates has.
    char label[32]{};
    ::GetDlgItemTextA(dialog, IDOK, label, sizeof label);
    ::DestroyWindow(dialog);
    return {font.lfFaceName, label};
}

/// The same dialog as an extended template, as the resource compiler writes it, in a font of its own.
std::vector<std::uint8_t> ExtendedTemplate() {
    std::vector<std::uint8_t> bytes;
    // Writes the low byte first, as Windows reads it: 0xFC00 gives 00 and then FC.
    const auto word = [&](WORD value) {
        bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(value >> 8));
    };
    const auto dword = [&](DWORD value) {
        word(static_cast<WORD>(value & 0xFFFF));
        word(static_cast<WORD>(value >> 16));
    };
    // Writes 16-bit characters and a closing zero, the form of every string in a template.
    const auto text = [&](const wchar_t* value) {
        for (; *value; ++value)
            word(static_cast<WORD>(*value));
        word(0);
    };
    // The 1 and 0xFFFF mark the extended form, where an ordinary template has its style.
    // DS_SETFONT announces the font fields, and the last word says that one item follows.
    word(1), word(0xFFFF), dword(0), dword(0), dword(WS_POPUP | WS_CAPTION | DS_SETFONT), word(1);
    word(0), word(0), word(120), word(40);
    // No menu and the default window class, each a single zero word, then the title.
    word(0), word(0), text(L"Extended");
    // Size, weight, italic and character set come before the face. An ordinary template has just
    // the size and the face here, so code that changes the font must know both forms.
    word(10), word(FW_BOLD), bytes.push_back(1), bytes.push_back(ANSI_CHARSET), text(L"Courier New");
    // Each item must start at a multiple of 4 bytes. The header and its strings take 78 bytes
    // here, so two zeros bring it to 80.
    while (bytes.size() % 4 != 0)
        bytes.push_back(0);
    dword(0), dword(0), dword(WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON);
    word(7), word(7), word(50), word(14), dword(IDOK);
    // 0xFFFF says that a class number follows instead of a name, and 0x80 is the button. The last
    // word tells that there is no extra data.
    word(0xFFFF), word(0x80), text(L"OK"), word(0);
    return bytes;
}

TEST_F(ResourceDialogs, ATemplateTakesTheSystemsInterfaceFontAndKeepsItsItems) {
    LOGFONTA gui{};
    ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof gui, &gui);
    // Has no font at all, so WithSystemFont must put one in, not just replace it.
    DialogTemplateWriter fontless{WS_POPUP | WS_CAPTION, {0, 0, 120, 40}, "Plain"};
    fontless.AddItem(WS_CHILD | WS_VISIBLE, {7, 7, 50, 14}, IDOK, ControlClass::Button, "OK");
    // An ordinary template with a font, one without and an extended one. The changed font block
    // may differ in length, so the button's text shows whether the items are still found behind
    // it.
    for (const std::vector<std::uint8_t>& original : {ProtectTemplate(), fontless.Finish(), ExtendedTemplate()}) {
        const std::vector<std::uint8_t> changed = WithSystemFont(original);
        ASSERT_FALSE(changed.empty());
        const auto [face, label] = FontAndLabelOf(changed, main.GetSafeHwnd());
        EXPECT_EQ(face, gui.lfFaceName);
        EXPECT_EQ(label, "OK");
    }
    const std::vector<std::uint8_t> whole = ProtectTemplate();
    // The fixed part takes 18 bytes, menu and class 4 more, so 24 bytes end inside the title. Such
    // a template must give an empty result and not be read past its end.
    const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + 24);
    EXPECT_TRUE(WithSystemFont(cut).empty());
}

TEST_F(ResourceDialogs, AWindowIsCentredOnItsParent) {
    // Odd sizes fix the rounding: half of 201 counts as 100 and half of 101 as 50. With the main
    // window from 10, 20 to 710, 520 the box belongs at 260, 220.
    HWND box = ::CreateWindowExA(0, "Static", "Box", WS_POPUP | WS_VISIBLE, 0, 0, 201, 101, main.GetSafeHwnd(), nullptr,
                                 nullptr, nullptr);
    CenterWindowOnParent(box);
    RECT placed{};
    ::GetWindowRect(box, &placed);
    const Rect around = main.GetWindowRect();
    EXPECT_EQ(placed.left, (around.left + around.right) / 2 - 100);
    EXPECT_EQ(placed.top, (around.top + around.bottom) / 2 - 50);
    // Centring moves the box and must not change its size.
    EXPECT_EQ(placed.right - placed.left, 201);
    // Without a window the call must simply return.
    CenterWindowOnParent(nullptr);
    ::DestroyWindow(box);
}

TEST_F(ResourceDialogs, BusyCursorsStackTenDeep) {
    HCURSOR arrow = ::LoadCursor(nullptr, IDC_ARROW);
    HCURSOR wait = ::LoadCursor(nullptr, IDC_WAIT);
    ::SetCursor(arrow);
    // One push more than the stack holds. The eleventh must still leave the wait cursor showing
    // but take no place in the stack.
    for (int push = 0; push < 11; ++push)
        PushBusyCursor();
    EXPECT_EQ(::GetCursor(), wait);
    // Ten pops are enough to get back to the arrow, which shows that the surplus push was not
    // stored.
    for (int pop = 0; pop < 10; ++pop)
        PopBusyCursor();
    EXPECT_EQ(::GetCursor(), arrow);
    // An empty stack changes nothing.
    PopBusyCursor();
    EXPECT_EQ(::GetCursor(), arrow);
}

}  // namespace
}  // namespace ledgrove
