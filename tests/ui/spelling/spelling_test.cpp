// Spelling through our engine: the texts of a chart are checked word by word, and each finding is answered in the
// dialog as a person would, by its buttons.
#include <gmock/gmock.h>

#include <fstream>
#include <functional>

#include <windows.h>

#include <commctrl.h>
#include <prsht.h>

#include "core/document/grov_doc.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "core/model/shapes/shape_notes.h"
#include "core/text/model/rich_text.h"
#include "platform/base/system/registry.h"
#include "platform/base/text/resource_strings.h"
#include "resources/options_ids.h"
#include "resources/spelling_ids.h"
#include "samples/charts/sample_charts.h"
#include "support/core/chart_test.h"
#include "support/core/recording_ports.h"
#include "support/dialog_driver.h"
#include "support/sandbox.h"
#include "support/windows.h"
#include "ui/spelling/spell_dialog.h"

namespace ledgrove {
namespace {

// CheckSpelling shows its dialog and returns only when the check is over, so the answers have to
// come from inside it: a timer on the same thread looks for the waiting dialog and hands it, with
// the found word, to g_answer, which presses a button. The fixture first redirects the machine's
// registry branch and the personal dictionary; a test then registers an engine with a word list,
// adds its shapes and calls Check. What remains to compare is the list of words asked about, the
// texts of the shapes and the messages that the user received.
constexpr const char* kSpellingKey = "SOFTWARE\\Orvane\\Shared Tools\\Spelling\\1.0";
// A Unix path behind a drive letter, which not every system has; the test that reads the list
// therefore asserts first that the file is there.
constexpr const char* kSystemWords = "Z:\\usr\\share\\dict\\american-english";

/// What the test does with the dialog when it waits: it reads the found word and presses a button.
using Reply = std::function<void(HWND dialog, const std::string& word)>;
// Global because a timer procedure is given no pointer of the caller's. It often refers to locals
// of a test, so no timer may fire once those are gone.
Reply g_answer;

std::string ItemText(HWND dialog, int id) {
    // Filled with zeros, so a control without text gives an empty string; a text of more than 255
    // characters is cut off.
    std::array<char, 256> text{};
    ::GetDlgItemTextA(dialog, id, text.data(), static_cast<int>(text.size()));
    return text.data();
}

// Sent and not posted: the button's handler has run when this returns, and the dialog may already
// show the next finding or be closed. Whatever a reply wants to read, it reads first.
void Press(HWND dialog, int id) {
    ::SendMessageA(::GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

void CALLBACK AnswerWaitingDialog(HWND, UINT, UINT_PTR, DWORD) {
    // Nothing happens while no dialog waits, and the next tick of the timer tries again. A reply
    // that presses nothing is thus called over and over.
    if (const HWND dialog = CSpellDialog::GetWaitingWindow(); dialog && g_answer)
        g_answer(dialog, ItemText(dialog, IDC_SPELL_WORD));
}

/// The window that owns the dialog, as the editor's main window does.
class OwnerWindow final : public ViewPort {
public:
    OwnerWindow()
        : m_window{::CreateWindowExA(0, "Static", "Owner", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                                     nullptr, nullptr)} {}
    ~OwnerWindow() override { ::DestroyWindow(m_window); }
    // The window exists but is never made visible; it only gives the dialog an owner.
    HWND GetMainWindow() override { return m_window; }

private:
    HWND m_window;
    ScopedPort<ViewPort> m_installed{*this};
};

class Spelling : public ChartTest {
protected:
    Spelling() {
        // For this process HKEY_LOCAL_MACHINE becomes a key below the current user, so registering
        // an engine needs no administrator's rights and leaves the machine's own entries alone.
        HKEY machine = nullptr;
        ::RegCreateKeyA(HKEY_CURRENT_USER, "Machine", &machine);
        m_machine.reset(machine);
        ::RegOverridePredefKey(HKEY_LOCAL_MACHINE, machine);
        SpellingSettings::Get().dictionaryPath = test::TempPath("CUSTOM.DIC");
    }
    ~Spelling() override {
        ::KillTimer(nullptr, m_timer);
        // Cleared after the timer is stopped and before the registry is put back, so that no late
        // tick can call a reply whose test has ended.
        g_answer = nullptr;
        ::RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
    }

    /// Our engine over the given words, or over the system's list.
    void InstallEngine(const std::string& words = {}) {
        // Without words the engine takes the system's list, which only the test of the sample
        // chart asks for.
        std::string list = kSystemWords;
        if (!words.empty()) {
            list = test::TempPath("words.txt");
            // The stream is a temporary and closes at the end of this statement, so the list is
            // complete on disk before an engine opens it.
            std::ofstream{list} << words;
        }
        const RegKey key = RegKey::OpenForWriting(HKEY_LOCAL_MACHINE, kSpellingKey);
        key.SetStringValue("", "LGSPELL.DLL");
        key.SetStringValue("Dictionary", list);
        key.SetStringValue("Hyphenation", list);
    }

    /// Runs the Spelling command; `answer` is called at each finding and must press a button.
    void Check(Reply answer) {
        g_answer = std::move(answer);
        // Without a window the system ignores the id passed in and returns a new one, which is
        // what KillTimer needs later. The timer must be set before the next line, because that one
        // blocks.
        m_timer = ::SetTimer(nullptr, 0, 10, &AnswerWaitingDialog);
        CheckSpelling(document);
    }

    std::vector<ResourceId> Messages() const {
        std::vector<ResourceId> ids;
        for (const UserMessage& message : user.messages)
            ids.push_back(message.id);
        return ids;
    }

    ScriptedUser user{Answer::Yes};
    ScopedPort<UserPort> installedUser{user};
    OwnerWindow owner;

private:
    UniqueHandle<HKEY, RegCloseKey> m_machine;
    UINT_PTR m_timer = 0;
};

// No engine is registered here. The reply is there only so that a dialog that did open would be
// closed and not leave the test waiting.
TEST_F(Spelling, WithoutAnEngineTheCommandSaysSoAndChangesNothing) {
    CShape& shape = AddShapeAt(1, 0, "Teh end");
    // Adding the shape has marked the document as changed, so the flag is cleared to make the
    // later check mean something.
    document.SetModifiedFlag(false);
    Check([](HWND dialog, const std::string&) { Press(dialog, IDC_SPELL_CLOSE); });
    EXPECT_THAT(Messages(), testing::ElementsAre(IDS_SPELL_NO_ENGINE));
    EXPECT_EQ(shape.GetText(), "Teh end");
    EXPECT_FALSE(document.IsModified());
}

// Each finding calls for another button, so one check covers Change, Change All, Add and the
// repeated word. "ordr" stands in the second and the third shape but is asked about once.
TEST_F(Spelling, EachFindingIsAnsweredByTheDialogsButtons) {
    InstallEngine("a\nthe\nquick\nfox\norder\nend\nsent\nwas\n");
    CShape& first = AddShapeAt(1, 0, "Teh quick fox");
    CShape& second = AddShapeAt(2, 0, "a ordr was sent zzyzx");
    CShape& third = AddShapeAt(3, 0, "the the ordr end");
    document.SetModifiedFlag(false);

    std::vector<std::string> found;
    Check([&](HWND dialog, const std::string& word) {
        found.push_back(word);
        if (word == "Teh") {
            test::TakeScreenshot(dialog, "spelling_dialog");
            EXPECT_EQ(ItemText(dialog, IDC_SPELL_CHANGE_TO), "The") << "the nearest word, capitalised as the found one";
            Press(dialog, IDC_SPELL_CHANGE);
        } else if (word == "ordr") {
            // Tab into the found word leaves the replacement; a click in it takes the word itself.
            const std::string offered = ItemText(dialog, IDC_SPELL_CHANGE_TO);
            const HWND field = ::GetDlgItem(dialog, IDC_SPELL_WORD);
            ::SetFocus(field);
            EXPECT_EQ(ItemText(dialog, IDC_SPELL_CHANGE_TO), offered);
            test::SendMouse(field, WM_LBUTTONDOWN, {4, 4}, MK_LBUTTON);
            test::SendMouse(field, WM_LBUTTONUP, {4, 4});
            EXPECT_EQ(ItemText(dialog, IDC_SPELL_CHANGE_TO), "ordr");
            EXPECT_EQ(::GetFocus(), ::GetDlgItem(dialog, IDC_SPELL_CHANGE_TO));
            ::SetDlgItemTextA(dialog, IDC_SPELL_CHANGE_TO, "order");
            Press(dialog, IDC_SPELL_CHANGE_ALL);
        } else if (word == "zzyzx") {
            EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(dialog, IDC_SPELL_ADD)));
            Press(dialog, IDC_SPELL_ADD);
        } else if (word == "the the") {
            EXPECT_EQ(ItemText(dialog, IDC_SPELL_CHANGE_TO), "the") << "a repeated word is offered once";
            EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dialog, IDC_SPELL_ADD)));
            Press(dialog, IDC_SPELL_CHANGE);
        } else {
            // A word that nobody expects closes the dialog, so the test fails on the list of
            // findings and does not hang.
            Press(dialog, IDC_SPELL_CLOSE);
        }
    });

    EXPECT_THAT(found, testing::ElementsAre("Teh", "ordr", "zzyzx", "the the")) << "the second ordr is changed unasked";
    EXPECT_EQ(first.GetText(), "The quick fox");
    EXPECT_EQ(second.GetText(), "a order was sent zzyzx");
    EXPECT_EQ(third.GetText(), "the order end");
    EXPECT_THAT(Messages(), testing::ElementsAre(IDS_SPELL_FINISHED));
    EXPECT_TRUE(document.IsModified());
    std::ifstream personal{SpellingSettings::Get().dictionaryPath};
    std::string saved;
    std::getline(personal, saved);
    // Only the five letters are compared, so whatever ends the line in the file does not matter.
    // If the file is missing, the string stays empty and the check fails.
    EXPECT_EQ(saved.substr(0, 5), "zzyzx") << "the added word reaches the file when the check ends";
}

// "qwrt" stands twice and is asked about once, while "Qwrt" is a finding of its own. Closing at
// "xyzzy" leaves that word as it is and keeps the change to "End" made before it.
TEST_F(Spelling, IgnoreAllIsCaseSensitiveAndCloseKeepsWhatWasChanged) {
    InstallEngine("end\n");
    CShape& shape = AddShapeAt(1, 0, "qwrt qwrt Qwrt xyzzy end");
    std::vector<std::string> found;
    Check([&](HWND dialog, const std::string& word) {
        found.push_back(word);
        if (word == "qwrt") {
            Press(dialog, IDC_SPELL_IGNORE_ALL);
        } else if (word == "Qwrt") {
            ::SetDlgItemTextA(dialog, IDC_SPELL_CHANGE_TO, "End");
            Press(dialog, IDC_SPELL_CHANGE);
        } else {
            Press(dialog, IDC_SPELL_CLOSE);
        }
    });
    EXPECT_THAT(found, testing::ElementsAre("qwrt", "Qwrt", "xyzzy"));
    EXPECT_EQ(shape.GetText(), "qwrt qwrt End xyzzy end");
    EXPECT_TRUE(Messages().empty()) << "closing ends the check without the completion message";
    EXPECT_TRUE(document.IsModified());
}

TEST_F(Spelling, TheSelectionComesFirstAndTheRestOfThePageOnlyWhenTheUserAgrees) {
    InstallEngine("end\n");
    AddShapeAt(1, 0, "aaaa end");
    CShape& selected = AddShapeAt(2, 0, "bbbb end");
    chart.GetSelection().Add(selected);
    std::vector<std::string> found;
    // Ignore holds for the one finding only, which is why the second check asks about "bbbb"
    // again.
    const Reply ignore = [&](HWND dialog, const std::string& word) {
        found.push_back(word);
        Press(dialog, IDC_SPELL_IGNORE);
    };
    Check(ignore);
    EXPECT_THAT(found, testing::ElementsAre("bbbb", "aaaa"));
    EXPECT_THAT(Messages(), testing::ElementsAre(IDS_SPELL_GO_ON, IDS_SPELL_FINISHED));

    found.clear();
    user.messages.clear();
    user.answer = Answer::No;
    // The selection is made anew so that the second check starts like the first, whatever that one
    // left selected.
    chart.GetSelection().DeselectAll();
    chart.GetSelection().Add(selected);
    Check(ignore);
    EXPECT_THAT(found, testing::ElementsAre("bbbb"));
    EXPECT_THAT(Messages(), testing::ElementsAre(IDS_SPELL_GO_ON)) << "No: no completion message";
}

TEST_F(Spelling, TheOptionsButtonOpensTheSpellingPageWhoseSettingsTheEngineTakes) {
    InstallEngine("end\n");
    AddShapeAt(1, 0, "end wrod");
    SpellingSettings::Get().options = 0;
    test::DialogDriver driver;
    // The options sheet runs its own message loop inside Press, so the timer goes on ticking and
    // can call this reply again before it has returned. The step is therefore set before the
    // button is pressed, and calls made meanwhile do nothing.
    enum class Step { Options, InSheet, Close } step = Step::Options;
    Check([&](HWND dialog, const std::string&) {
        if (step == Step::InSheet)
            return;
        if (step == Step::Close) {
            Press(dialog, IDC_SPELL_CLOSE);
            return;
        }
        step = Step::InSheet;
        // Has to be expected before the button is pressed, because Press returns only after the
        // sheet has closed.
        driver.Expect(0, [](test::DialogAtHand& sheet) {
            EXPECT_EQ(sheet.GetItemText(IDC_OPTIONS_DICTIONARY), test::TempPath("CUSTOM.DIC"));
            EXPECT_FALSE(sheet.IsChecked(IDC_OPTIONS_SKIP_DIGITS));
            sheet.Press(IDC_OPTIONS_SKIP_DIGITS);
            sheet.PressSheetButton(PSBTN_OK);
        });
        Press(dialog, IDC_SPELL_OPTIONS);
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(dialog, IDC_SPELL_OPTIONS)));
        step = Step::Close;
    });
    EXPECT_EQ(step, Step::Close);
    EXPECT_TRUE(driver.AllAnswered());
    // The options were 0 at the start and one box was ticked, so the lowest bit is the one that
    // stands for it.
    EXPECT_EQ(SpellingSettings::Get().options & 1, 1);
    // The settings outlast the test, both in memory and as saved, so they are put back for those
    // that follow.
    SpellingSettings::Get().options = 0;
    SpellingSettings::Get().Save();
}

TEST_F(Spelling, TheSettingsAreReadAgainAsKeptAndAnEmptyDictionaryGivesTheDefault) {
    SpellingSettings& settings = SpellingSettings::Get();
    settings = {.dictionaryPath = test::TempPath("KEPT.DIC"), .options = 1};
    settings.Save();
    // Changed in memory and deliberately not saved: only a real reading by Reload can bring the
    // earlier values back. The reference stays good because Reload fills the same object.
    settings = {.dictionaryPath = "elsewhere", .options = 0};
    SpellingSettings::Reload();
    EXPECT_EQ(settings.dictionaryPath, test::TempPath("KEPT.DIC"));
    EXPECT_EQ(settings.options, 1);

    settings = {};
    settings.Save();
    SpellingSettings::Reload();
    // The folder depends on the machine, so only the file name at the end is compared.
    EXPECT_THAT(settings.dictionaryPath, testing::EndsWith("\\" + LoadResString(IDS_SPELL_DEFAULT_DICTIONARY)));
    EXPECT_EQ(settings.options, 0);
}

// Numbers, dashes and a time of day are in no list, yet the check runs through to its completion
// message without opening the dialog.
TEST_F(Spelling, WordsWithoutLettersAreNeverQuestioned) {
    InstallEngine("end\n");
    AddShapeAt(1, 0, "1234 -- 12:00 end");
    bool asked = false;
    Check([&](HWND dialog, const std::string&) {
        asked = true;
        Press(dialog, IDC_SPELL_CLOSE);
    });
    EXPECT_FALSE(asked);
    EXPECT_THAT(Messages(), testing::ElementsAre(IDS_SPELL_FINISHED));
}

TEST_F(Spelling, TheOrderProcessSampleHasOneMisspeltWordWhichIsChanged) {
    ASSERT_NE(::GetFileAttributesA(kSystemWords), INVALID_FILE_ATTRIBUTES) << "the system's word list is installed";
    InstallEngine();
    CGrovDoc sample;
    samples::BuildOrderProcess(sample);
    std::vector<std::string> found;
    // Set by hand and not through Check, which works on the fixture's own document. Any word but
    // the expected one is ignored, so the check still reaches its end and the list shows what was
    // found.
    g_answer = [&](HWND dialog, const std::string& word) {
        found.push_back(word);
        if (word == "recieved") {
            EXPECT_EQ(ItemText(dialog, IDC_SPELL_CHANGE_TO), "received");
        }
        Press(dialog, word == "recieved" ? IDC_SPELL_CHANGE : IDC_SPELL_IGNORE);
    };
    // This timer is stopped right after the check, while the list that the reply writes to still
    // exists.
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 10, &AnswerWaitingDialog);
    CheckSpelling(sample);
    ::KillTimer(nullptr, timer);
    EXPECT_THAT(found, testing::ElementsAre("recieved"));
    std::string notes;
    // The word stands in a note and not in the text of a shape, so the notes of all objects are
    // joined and searched as one; which shape carries it does not matter.
    for (CDiagramObject& object : CObjectIterator{sample.GetChart(0), IteratorKind::AllLayers}) {
        if (const CRichText* note = object.GetNote())
            notes += note->GetText();
    }
    EXPECT_THAT(notes, testing::HasSubstr("Orders received before 14:00"));
    EXPECT_TRUE(sample.IsModified());
}

}  // namespace
}  // namespace ledgrove
