// The program's message box, worked through its real buttons, and the messages that the user silenced.
#include <gmock/gmock.h>

#include <commdlg.h>

#include <array>

#include "platform/framework/application.h"
#include "platform/framework/window.h"
#include "resources/dialogs_ids.h"
#include "support/dialog_driver.h"
#include "support/windows.h"
#include "ui/common/message_box.h"
#include "ui/common/suppressed_messages.h"

namespace ledgrove {
namespace {

using test::DialogAtHand;
using test::DialogDriver;

// 59148 is 0xE70C, which makes its bytes easy to find in the stored form checked further down.
constexpr std::uint32_t kLaneQuestion = 59148;

class HelpRecordingApp : public CWinApp {
public:
    HelpRecordingApp() : CWinApp("Ledgrove Tests", "Ledgrove\\Message Boxes") {}
    // Records the request instead of opening help, so that a test can compare the exact context
    // and command.
    void WinHelp(DWORD helpId, UINT command) override { requests.push_back({helpId, command}); }
    std::vector<std::pair<DWORD, UINT>> requests;
};

/// The box's buttons from left to right, by their labels.
std::vector<std::string> ButtonLabels(const DialogAtHand& box) {
    // The child order need not be the order on screen, so each label is kept with its left edge
    // and the pairs are sorted by it.
    std::vector<std::pair<LONG, std::string>> buttons;
    for (HWND child = ::GetWindow(box.GetHwnd(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        char kind[16]{};
        ::GetClassNameA(child, kind, sizeof kind);
        const LONG style = static_cast<LONG>(::GetWindowLongPtrA(child, GWL_STYLE));
        // Push buttons have the types 0 and 1 (BS_DEFPUSHBUTTON). Check boxes and group boxes are
        // of class Button too, but have higher types and are left out.
        if (_stricmp(kind, "Button") != 0 || (style & BS_TYPEMASK) > BS_DEFPUSHBUTTON)
            continue;
        RECT place{};
        ::GetWindowRect(child, &place);
        char label[64]{};
        ::GetWindowTextA(child, label, sizeof label);
        buttons.emplace_back(place.left, label);
    }
    std::ranges::sort(buttons);
    std::vector<std::string> labels;
    for (const auto& [left, label] : buttons)
        labels.push_back(label);
    return labels;
}

// A timer procedure gets no pointer to the test, so the two windows are shared with it through
// globals.
HWND g_finder = nullptr;
HWND g_boxOwner = nullptr;

/// Presses OK on the message box once it is the active window, and notes its owner.
void CALLBACK AnswerTheActiveBox(HWND, UINT, UINT_PTR id, DWORD) {
    // The timer ticks inside the box's own message loop. Until the box is active this gives null
    // or the Find dialog, and the timer is left running for another try.
    const HWND box = ::GetActiveWindow();
    if (!box || box == g_finder)
        return;
    ::KillTimer(nullptr, id);
    // Read before OK is posted, since the box and its owner link are gone once it closes.
    g_boxOwner = ::GetWindow(box, GW_OWNER);
    ::PostMessageA(box, WM_COMMAND, IDOK, 0);
}

class MessageBoxes : public testing::Test {
protected:
    // The desktop is chosen before the first window is made, as a thread that already has windows
    // cannot change its desktop.
    MessageBoxes() {
        test::UseOwnDesktop();
        main.CreateEx(0, "Static", "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 700, 500}, nullptr, 0);
        app.SetMainWnd(&main);
        // The set is shared by all tests, so it is read again from this application's profile to
        // drop what an earlier test left in memory.
        CSuppressedMessageSet::Get().Reload();
    }
    // This body runs before the members are destroyed, so the application lets go of `main` while
    // it still exists.
    ~MessageBoxes() override { app.SetMainWnd(nullptr); }

    HelpRecordingApp app;
    CWnd main;
    DialogDriver driver;
};

TEST_F(MessageBoxes, AMessageBelongsToTheActiveWindowOfTheProgramAndGivesTheActivationBack) {
    // A dialog or sheet that belongs to the main window asks: its message is modal for it, not for the main window.
    CWnd sheet;
    sheet.CreateEx(0, "Static", "Sheet", WS_POPUP | WS_CAPTION | WS_VISIBLE, {50, 50, 300, 250}, main.GetSafeHwnd(), 0);
    ::SetActiveWindow(sheet.GetSafeHwnd());
    driver.Expect(0, [&](DialogAtHand& box) {
        EXPECT_EQ(::GetWindow(box.GetHwnd(), GW_OWNER), sheet.GetSafeHwnd());
        // The box disables its owner while it runs and enables it again before the activation goes
        // back, both of which are checked after the call.
        EXPECT_FALSE(sheet.IsWindowEnabled());
        box.Press(IDOK);
    });
    EXPECT_EQ(VrnMessageBoxText("Asked from the sheet", 0, MB_OK), IDOK);
    EXPECT_TRUE(sheet.IsWindowEnabled());
    EXPECT_EQ(::GetActiveWindow(), sheet.GetSafeHwnd());

    // The system's Find dialog, which keeps the main window disabled, asks: the message is modal for it, and the
    // dialog takes the keys again after it. The dialog stays open, so the box is answered by a timer of the test's.
    sheet.DestroyWindow();
    driver.LetOthersBe();
    std::array<char, 64> findWhat{};
    // The Find dialog is modeless and keeps using this structure and its text buffer, so both have
    // to live until it is destroyed.
    FINDREPLACEA find{.lStructSize = sizeof(FINDREPLACEA),
                      .hwndOwner = main.GetSafeHwnd(),
                      .Flags = FR_DOWN,
                      .lpstrFindWhat = findWhat.data(),
                      .wFindWhatLen = static_cast<WORD>(findWhat.size())};
    g_finder = ::FindTextA(&find);
    ASSERT_NE(g_finder, nullptr);
    ::ShowWindow(g_finder, SW_SHOW);
    ::SetActiveWindow(g_finder);
    main.EnableWindow(false);
    test::PumpMessages();
    ASSERT_EQ(::GetActiveWindow(), g_finder);
    // Cleared so that the check below cannot pass on a value from before.
    g_boxOwner = nullptr;
    ::SetTimer(nullptr, 0, 10, &AnswerTheActiveBox);
    EXPECT_EQ(VrnMessageBoxText("Asked from the Find dialog", 0, MB_OK), IDOK);
    EXPECT_EQ(g_boxOwner, g_finder);
    EXPECT_TRUE(::IsWindowEnabled(g_finder));
    EXPECT_EQ(::GetActiveWindow(), g_finder);
    // The main window is enabled before the Find dialog is destroyed: Windows does not activate a
    // disabled owner and would hand the activation to some other window.
    main.EnableWindow(true);
    ::DestroyWindow(std::exchange(g_finder, nullptr));

    // Without a window of the program active, the main window holds the message.
    ::SetActiveWindow(main.GetSafeHwnd());
    driver.Expect(0, [&](DialogAtHand& box) {
        EXPECT_EQ(::GetWindow(box.GetHwnd(), GW_OWNER), main.GetSafeHwnd());
        box.Press(IDOK);
    });
    EXPECT_EQ(VrnMessageBoxText("Asked from the main window", 0, MB_OK), IDOK);
    EXPECT_TRUE(driver.AllAnswered());
}

TEST_F(MessageBoxes, TheTypeAndTheOptionsChooseTheButtons) {
    struct Case {
        UINT type;
        UINT options;
        std::vector<std::string> labels;
    };
    // Each "to All" button stands directly after the answer it widens, while Cancel and Help close
    // the row.
    const Case cases[] = {
        {MB_OK, 0, {"OK"}},
        {MB_OKCANCEL, 0, {"OK", "Cancel"}},
        {MB_ABORTRETRYIGNORE, 0, {"&Abort", "&Retry", "&Ignore"}},
        {MB_YESNO, message_box_options::kYesToAll, {"&Yes", "Yes to &All", "&No"}},
        {MB_YESNO,
         message_box_options::kYesToAll | message_box_options::kNoToAll,
         {"&Yes", "Yes to &All", "&No", "No to A&ll"}},
        {MB_YESNOCANCEL | MB_HELP, message_box_options::kNoToAll, {"&Yes", "&No", "No to A&ll", "Cancel", "&Help"}},
        {MB_RETRYCANCEL, 0, {"&Retry", "Cancel"}},
    };
    for (const Case& expected : cases) {
        std::vector<std::string> labels;
        driver.Expect(0, [&](DialogAtHand& box) {
            labels = ButtonLabels(box);
            // No title was given. The box uses "Ledgrove", although the application of this test
            // is named "Ledgrove Tests".
            EXPECT_EQ(box.GetTitle(), "Ledgrove");
            // The command of the Escape key, which closes a box without Cancel too.
            ::SendMessageA(box.GetHwnd(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        });
        // Every row ends in IDCANCEL, even with OK alone or with just Yes and No, so a caller that
        // asks a yes-or-no question has to handle a third answer.
        EXPECT_EQ(VrnMessageBoxText("Move the shape?", 0, expected.type, expected.options), IDCANCEL);
        EXPECT_EQ(labels, expected.labels) << "type " << expected.type << ", options " << expected.options;
    }
}

TEST_F(MessageBoxes, TheDefaultButtonIsTheOneTheTypeNamesOrElseTheFirst) {
    struct Case {
        UINT type;
        int focused;
    };
    // MB_DEFBUTTON2 picks the second button, IDNO. MB_DEFBUTTON4 names a fourth button that a
    // Yes/No box does not have, so the first one, IDYES, is used.
    for (const Case expected :
         {Case{MB_YESNOCANCEL | MB_DEFBUTTON2, IDNO}, Case{MB_YESNO | MB_DEFBUTTON4, IDYES}, Case{MB_OKCANCEL, IDOK}}) {
        int focused = 0;
        int defaultId = 0;
        driver.Expect(0, [&](DialogAtHand& box) {
            focused = ::GetDlgCtrlID(::GetFocus());
            // The low word of the answer holds the id; the high word is a flag. Focus and default
            // button are checked apart, as the dialog manager keeps them separately.
            defaultId = LOWORD(::SendMessageA(box.GetHwnd(), DM_GETDEFID, 0, 0));
            box.Press(focused);
        });
        EXPECT_EQ(VrnMessageBoxText("Save the changes?", 0, expected.type), expected.focused);
        EXPECT_EQ(focused, expected.focused);
        EXPECT_EQ(defaultId, expected.focused);
    }
}

TEST_F(MessageBoxes, ButtonsShareOneWidthOfAtLeastFiftyUnits) {
    for (const bool longLabel : {false, true}) {
        CVrnMessageBox box;
        // The label is replaced before the template is built, so that the layout can measure the
        // long text.
        if (longLabel)
            box.SetButtonText(IDNO, IDS_DONT_SHOW_AGAIN);
        box.BuildTemplate(&main, "Keep the links?", "Links", MB_YESNO, 0);
        std::vector<int> widths;
        int fiftyUnits = 0;
        driver.Expect(0, [&](DialogAtHand& hand) {
            // Turns 50 dialog units into pixels with this dialog's own font, so the test does not
            // depend on the font size or the screen's scaling.
            RECT units{0, 0, 50, 14};
            ::MapDialogRect(hand.GetHwnd(), &units);
            fiftyUnits = units.right;
            for (const int id : {IDYES, IDNO}) {
                RECT place{};
                ::GetWindowRect(hand.GetItem(id), &place);
                widths.push_back(place.right - place.left);
            }
            if (longLabel) {
                EXPECT_EQ(hand.GetItemText(IDNO), "&Don't show this message again");
            }
            hand.Press(IDYES);
        });
        EXPECT_EQ(box.DoModal(), IDYES);
        ASSERT_EQ(widths.size(), 2u);
        // One long label widens both buttons, the short Yes included.
        EXPECT_EQ(widths[0], widths[1]);
        if (longLabel) {
            // The long label has to need clearly more than the minimum: with 50 units at 75
            // pixels, the width must be above 112.
            EXPECT_GT(widths[0], fiftyUnits * 3 / 2);
        } else {
            // Short labels get exactly the minimum, not a width fitted to their text.
            EXPECT_EQ(widths[0], fiftyUnits);
        }
    }
}

/// Whether the system draws the text in a place of the width given as it draws it with room to spare: its line
/// breaking leaves the last pixels of a line out when the line nearly fills its place.
bool DrawnWhole(HFONT font, const std::string& text, int width, int height) {
    // The reference drawing gets 200 pixels more, enough that its line breaking is not near the
    // edge.
    const int room = width + 200;
    const HDC screen = ::GetDC(nullptr);
    const HDC dc = ::CreateCompatibleDC(screen);
    // Made to match the screen, not `dc`: a new memory DC holds a monochrome bitmap, which would
    // lose the colours.
    const HBITMAP bitmap = ::CreateCompatibleBitmap(screen, room, height);
    ::ReleaseDC(nullptr, screen);
    const HGDIOBJ oldBitmap = ::SelectObject(dc, bitmap);
    const HGDIOBJ oldFont = ::SelectObject(dc, font);
    // Paints everything white before drawing, so the second picture holds nothing of the first.
    // Both cover the same area and can be compared pixel by pixel.
    const auto draw = [&](int placeWidth) {
        RECT all{0, 0, room, height};
        ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        RECT place{0, 0, placeWidth, height};
        ::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &place,
                    DT_LEFT | DT_EXPANDTABS | DT_WORDBREAK | DT_NOPREFIX);
        std::vector<COLORREF> pixels;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < room; ++x)
                pixels.push_back(::GetPixel(dc, x, y));
        return pixels;
    };
    // Any difference, whether a word moved to the next line or a few missing pixels at the end,
    // means that the text did not fit.
    const bool whole = draw(width) == draw(room);
    ::SelectObject(dc, oldFont);
    ::SelectObject(dc, oldBitmap);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    return whole;
}

TEST_F(MessageBoxes, TheTextHasRoomForItsWholeWidthWhateverItsLength) {
    // Texts of many lengths, so that some width is rounded where the layout turns pixels into dialog units, each
    // ending in a full stop: the narrowest of glyphs, which is what the system's line breaking drops first.
    const auto check = [&](const std::string& text) {
        CVrnMessageBox box;
        box.BuildTemplate(&main, text, "Ledgrove", MB_OK | MB_ICONHAND, 0);
        driver.Expect(0, [&](DialogAtHand& hand) {
            HWND label = nullptr;
            for (HWND child = ::GetWindow(hand.GetHwnd(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
                // The label is found by its text. Texts must stay below 200 characters, or the cut
                // copy would match no child.
                char shown[200]{};
                ::GetWindowTextA(child, shown, sizeof shown);
                if (text == shown)
                    label = child;
            }
            ASSERT_NE(label, nullptr);
            RECT client{};
            ::GetClientRect(label, &client);
            const auto font = reinterpret_cast<HFONT>(::SendMessageA(label, WM_GETFONT, 0, 0));
            const HDC dc = ::GetDC(label);
            const HGDIOBJ old = ::SelectObject(dc, font);
            SIZE whole{};
            ::GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &whole);
            ::SelectObject(dc, old);
            ::ReleaseDC(label, dc);
            // Strictly less: the text must leave at least one pixel free, because a line that just
            // fills its place can lose its last pixels. The height may match exactly.
            EXPECT_LT(whole.cx, client.right) << text;
            EXPECT_LE(whole.cy, client.bottom) << text;
            EXPECT_TRUE(DrawnWhole(font, text, client.right, client.bottom)) << text;
            hand.Press(IDOK);
        });
        EXPECT_EQ(box.DoModal(), IDOK);
    };
    std::string text = "The file Z:\\tmp\\a-missing-file-with-a-longer-name.gro was not found.";
    // Letters go in after the drive letter, a wide and a narrow one by turns: "Z:", then "Zm:",
    // then "Zim:". The width thus grows in uneven steps, and 24 lengths are checked.
    for (int grown = 0; grown < 24; ++grown, text.insert(10, grown % 2 ? "m" : "i"))
        check(text);
    text = "Run the scripts of Z:\\work\\samples\\order-process.gro? Allow them only when you trust it.";
    // The same for a longer text; position 10 lies inside "scripts" here, which does not matter
    // for the width.
    for (int grown = 0; grown < 16; ++grown, text.insert(10, grown % 2 ? "m" : "i"))
        check(text);
}

TEST_F(MessageBoxes, TheCheckBoxIsReportedWhicheverButtonClosesTheBox) {
    bool checked = false;
    std::string text;
    driver.Expect(0, [&](DialogAtHand& box) {
        text = box.GetText();
        EXPECT_NE(::SendDlgItemMessageA(box.GetHwnd(), kMessageIconItem, STM_GETICON, 0, 0), 0);
        EXPECT_NE(box.GetItem(kMessageGrooveItem), nullptr);
        EXPECT_FALSE(box.IsChecked(kMessageCheckBoxItem));
        box.Press(kMessageCheckBoxItem);
        test::TakeScreenshot(box.GetHwnd(), "message_box_with_check_box");
        box.Press(IDNO);
    });
    // The state of the check box comes back through the last argument, apart from the answer, so a
    // No does not discard the tick.
    EXPECT_EQ(VrnMessageBoxText("The shape lies in two lanes. Add it to the upper lane?", kLaneQuestion,
                                MB_YESNO | MB_ICONQUESTION, message_box_options::kCheckBox, &checked),
              IDNO);
    EXPECT_TRUE(checked);
    EXPECT_THAT(text, testing::HasSubstr("Add it to the upper lane?"));
    // Without the option there is no check box, and the state reads as clear.
    driver.Expect(0, [](DialogAtHand& box) {
        EXPECT_EQ(box.GetItem(kMessageCheckBoxItem), nullptr);
        EXPECT_EQ(box.GetItem(kMessageIconItem), nullptr);
        box.Press(IDOK);
    });
    // `checked` is still true from the box before, so the false below proves that the call writes
    // it even without a check box.
    EXPECT_EQ(VrnMessageBoxText("Done.", 0, MB_OK, 0, &checked), IDOK);
    EXPECT_FALSE(checked);
}

TEST_F(MessageBoxes, HelpAsksForTheMessagesContextAndKeepsTheBoxOpen) {
    driver.Expect(0, [&](DialogAtHand& box) {
        box.Press(IDHELP);
        EXPECT_TRUE(::IsWindowVisible(box.GetHwnd()));
        box.Press(IDOK);
    });
    EXPECT_EQ(VrnMessageBoxText("The file is read-only.", 0, MB_OK | MB_HELP), IDOK);
    using Request = std::pair<DWORD, UINT>;
    // A message with the id 0 asks for the context 0x30000, and the one press makes exactly one
    // request.
    EXPECT_THAT(app.requests, testing::ElementsAre(Request{0x30000, HELP_CONTEXT}));
}

TEST_F(MessageBoxes, AStringWithoutTextShowsNothing) {
    // String 1 has no text. The caller gets the answer of a dismissed box, not a Yes or a No that
    // nobody gave.
    EXPECT_EQ(VrnMessageBox(1, MB_YESNO), IDCANCEL);
}

TEST_F(MessageBoxes, ASilencedMessageStaysSilentInTheNextRun) {
    driver.Expect(0, [](DialogAtHand& box) {
        box.Press(kMessageCheckBoxItem);
        box.Press(IDYES);
    });
    // The last argument is the answer for later, silent calls. This call returns the button
    // pressed; the next one passes IDNO and gets IDNO, so the pressed Yes is not what is
    // remembered.
    EXPECT_EQ(ShowSuppressibleMessage(kLaneQuestion, "Add the shape to the lane?", MB_YESNO | MB_ICONQUESTION, IDYES),
              IDYES);
    EXPECT_TRUE(driver.AllAnswered());
    // Now no box shows, and the usual answer is given.
    EXPECT_EQ(ShowSuppressibleMessage(kLaneQuestion, "Add the shape to the lane?", MB_YESNO | MB_ICONQUESTION, IDNO),
              IDNO);
    EXPECT_FALSE(IsMessageSuppressed(kLaneQuestion + 1));

    // The next run reads the profile again.
    CSuppressedMessageSet::Get().Reload();
    EXPECT_TRUE(IsMessageSuppressed(kLaneQuestion));
    const auto stored = app.GetProfileBinary("Workspace", "Don't Display These");
    ASSERT_TRUE(stored);
    // After the first four bytes comes the id, lowest byte first: 59148 = 0xE70C gives 0C E7 00
    // 00. Four zero bytes end the list.
    EXPECT_EQ(*stored, (Bytes{0x09, 0x11, 0xC1, 0x8A, 0x0C, 0xE7, 0x00, 0x00, 0, 0, 0, 0}));

    // Showing every message again clears the profile too.
    CSuppressedMessageSet::Get().Clear();
    // Reading again shows that Clear emptied the profile and not just the set in memory.
    CSuppressedMessageSet::Get().Reload();
    EXPECT_FALSE(IsMessageSuppressed(kLaneQuestion));
}

TEST(SuppressedMessages, TheStoredFormIsReadUpToItsEnd) {
    struct Case {
        Bytes stored;
        std::set<std::uint32_t> ids;
    };
    // An id of 0 ends the list, so the 7 behind it in the third case is ignored. Without that end,
    // whole ids are still read and the two leftover bytes 7, 0 are dropped. A different first byte
    // makes the whole value count as empty.
    const Case cases[] = {
        {{}, {}},
        {{0x09, 0x11, 0xC1, 0x8A, 0, 0, 0, 0}, {}},
        {{0x09, 0x11, 0xC1, 0x8A, 0x0C, 0xE7, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0}, {59148, 5}},
        // Without its terminator, and with a cut id at the end.
        {{0x09, 0x11, 0xC1, 0x8A, 5, 0, 0, 0, 7, 0}, {5}},
        {{0x08, 0x11, 0xC1, 0x8A, 5, 0, 0, 0, 0, 0, 0, 0}, {}},
    };
    for (const Case& expected : cases)
        EXPECT_EQ(CSuppressedMessageSet::Parse(expected.stored), expected.ids);
    // The ids are written in ascending order, whatever order they were given in, and the closing
    // zero is added.
    EXPECT_EQ(CSuppressedMessageSet::Format({7, 5}),
              (Bytes{0x09, 0x11, 0xC1, 0x8A, 5, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace ledgrove
