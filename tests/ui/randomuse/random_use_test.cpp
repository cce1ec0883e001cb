// A person who uses the editor at random: from a seed that the test prints, commands of the vocabulary that are
// enabled, each tool's gestures at random points, keys, the wheel, context menus, dialogs answered at random, and
// Undo and Redo. After each action the documents' own checks must hold, drawing the whole of each page must change
// nothing, each new step must undo and redo at once to the pages before and after it, and no GDI object may be lost; at
// the end everything is undone and each page must be as it was opened.
//
// LEDGROVE_RANDOM_SEED and LEDGROVE_RANDOM_ACTIONS (per document) set a longer run than the one that CI makes;
// LEDGROVE_RANDOM_VERBOSE=1 prints each action before it is checked.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <set>

#include <gtest/gtest.h>

#include "core/document/grov_doc.h"
#include "core/editing/commands/command_ids.h"
#include "core/model/chart/chart.h"
#include "core/model/labels/shape_label_list.h"
#include "core/model/selection/selection.h"
#include "core/model/undo/transactions.h"
#include "core/model/undo/undo_manager.h"
#include "document_checks.h"
#include "page_states.h"
#include "platform/base/io/bytes.h"
#include "platform/framework/application.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"
#include "random_person.h"
#include "samples/charts/sample_charts.h"
#include "support/core/chart_state.h"
#include "support/dialog_driver.h"
#include "support/gdi_objects.h"
#include "support/program_run.h"
#include "support/sandbox.h"
#include "support/windows.h"
#include "ui/palettes/catalog_fixture.h"
#include "ui/palettes/media_catalog_link.h"
#include "ui/shell/editor.h"
#include "ui/shell/main_frame.h"
#include "ui/spelling/spell_engine.h"
#include "ui/tools/tool.h"
#include "ui/tools/tool_manager.h"
#include "ui/view/grov_view.h"
#include "ui/view/in_place_editor.h"

namespace ledgrove {
namespace {

/// What CI runs for each document.
constexpr int kDefaultActions = 30;
constexpr std::uint32_t kDefaultSeed = 35;
/// The GDI objects that caches, windows and dialogs may come to hold over a run, beyond those after the first steps.
constexpr int kGdiAllowance = 600;
/// Steps after which the caches are taken to be warm.
constexpr int kWarmSteps = 40;
/// A run stops telling of failures after so many.
constexpr int kFailureLimit = 20;

std::uint32_t NumberFromEnvironment(const char* name, std::uint32_t fallback) {
    const char* const text = std::getenv(name);
    return text && *text ? static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10)) : fallback;
}

struct SampleDocument {
    const char* name;
    void (*build)(CGrovDoc&);
};

constexpr SampleDocument kDocuments[] = {
    {"OrderProcess", samples::BuildOrderProcess},
    {"OrgChart", samples::BuildOrgChart},
    {"CauseAndEffect", samples::BuildCauseAndEffect},
    {"Connectors", samples::BuildConnectors},
    {"Grid500", [](CGrovDoc& document) { samples::BuildGrid(document, 500); }},
};

/// Whether no text is being edited and no gesture holds the pointer, so that no transaction may be open.
bool IsIdle() {
    const CInPlaceTextEditor* const texts = CInPlaceTextEditor::GetInstalled();
    return !(texts && texts->GetEditor()) && !::GetCapture();
}

/// What a log of the run tells of the editor after an action, so that two runs that part show where: the active page's
/// objects and selection, the tool, the view's zoom and what it shows, and the window that has the focus.
std::string DescribeState(CMainFrame& frame) {
    CMDIChildWnd* const child = frame.MDIGetActive();
    auto* const view = child ? dynamic_cast<CGrovView*>(child->GetActiveView()) : nullptr;
    std::string state;
    if (CChart* const chart = view ? view->GetChart() : nullptr)
        state =
            Concat("objects ", chart->GetObjectCount(), ", selected ", chart->GetSelection().GetObjects().GetCount());
    if (const CToolManager* const tools = ToolManagerOf(frame.GetSafeHwnd()); tools && tools->GetCurrentTool())
        state += Concat(", tool ", static_cast<int>(tools->GetCurrentTool()->GetKind()));
    if (view) {
        const Rect shown = view->ClientToLogical(view->GetClientRect());
        state += Concat(", ", view->GetZoomPercent(), " % at ", shown.left, ", ", shown.top);
    }
    std::array<char, 64> focus{};
    ::GetClassNameA(::GetFocus(), focus.data(), static_cast<int>(focus.size()));
    std::string focusClass = focus.data();
    return Concat("{", state, ", focus ", focusClass.substr(0, focusClass.find(':')), " ", ::GetDlgCtrlID(::GetFocus()),
                  "}");
}

/// The failures that the running test has recorded so far.
int CountFailures() {
    const testing::TestResult& result = *testing::UnitTest::GetInstance()->current_test_info()->result();
    int failures = 0;
    for (int index = 0; index < result.total_part_count(); ++index)
        failures += result.GetTestPartResult(index).failed();
    return failures;
}

/// The commands whose dialogs change settings of the page with no step of the history, as they are specified to: the
/// Format Diagram sheet writes the indicators and the default formats directly.
constexpr CommandId kSettingsWithoutStep[] = {cmd::kFormatDiagram};

class RandomUse : public testing::TestWithParam<SampleDocument> {
protected:
    ~RandomUse() override {
        SetUndoLevels(kDefaultUndoLevels);
        test::CloseDiscardingChanges(editor.GetMainFrame().GetSafeHwnd());
    }

    CGrovDoc& Open() {
        const std::string path = test::TempPath(std::string{GetParam().name} + ".gro");
        {
            CGrovDoc document;
            EXPECT_TRUE(document.OnNewDocument());
            GetParam().build(document);
            EXPECT_TRUE(document.OnSaveDocument(path));
        }
        // What another test left on the clipboard would decide whether Paste is offered.
        if (::OpenClipboard(nullptr)) {
            ::EmptyClipboard();
            ::CloseClipboard();
        }
        // Add in the spelling window writes the word to the person's own dictionary, which is kept with the test.
        SpellingSettings::Get().dictionaryPath = test::TempPath("CUSTOM.DIC");
        {
            // The catalogue of the build, which the editor looks up once as it starts: its palettes open with their
            // shapes, which the person picks and drags onto the page.
            test::PrivateMachineKeys machine;
            machine.SetDefault(kMediaCatalogKeys[0], test::CatalogLibraryPath());
            EXPECT_TRUE(editor.Start(SW_SHOWNORMAL, {path}));
        }
        RandomPerson::KeepEveryStep();
        m_windows = RandomPerson::SettleWindows();
        auto& opened = *dynamic_cast<CGrovDoc*>(CWinApp::GetDocuments().front());
        // Default Number Format makes the page's default number label as it opens, as it is specified to.
        for (int index = 0; index < opened.GetChartCount(); ++index)
            opened.GetChart(index).GetNumberTextItems().GetOrCreate();
        return opened;
    }

    static bool IsSettingsCommand(CommandId id) {
        return std::ranges::find(kSettingsWithoutStep, id) != std::end(kSettingsWithoutStep);
    }

    /// A settings dialog changed its records of a page with no step: every state kept, the start too, takes them on,
    /// and the bytes that it changed are contested from now on. A change to anything else is left for the checks to
    /// find.
    static void AdoptSettingsChange(const std::vector<Bytes>& states, std::vector<Bytes>& quiet, KnownSteps& steps,
                                    std::vector<Bytes>& start, std::vector<ContestedBytes>& contested) {
        if (states.size() != quiet.size() || states.size() != start.size())
            return;
        for (std::size_t page = 0; page < states.size(); ++page) {
            const auto settings = FindSettingsChange(quiet[page], states[page]);
            if (!settings || settings->empty())
                continue;
            quiet[page] = states[page];
            start[page] = WithSettings(start[page], *settings);
            steps.AdoptSettings(page, *settings);
            if (page < contested.size())
                NoteContested(*settings, contested[page]);
        }
    }

    /// Every page's records, to compare with after undoing everything.
    static std::vector<Bytes> GetStates(CGrovDoc& document) {
        std::vector<Bytes> states;
        for (int index = 0; index < document.GetChartCount(); ++index)
            states.push_back(GetState(document.GetChart(index)));
        return states;
    }

    /// Every page's records once the whole of it has been drawn. A paint must change nothing: what a step leaves for a
    /// paint to calculate would change the page with no step, and only where a paint reached, so that a seed would not
    /// replay. The view paints only what it shows.
    static std::vector<Bytes> GetStatesOnceDrawn(CGrovDoc& document) {
        const BitmapCanvas canvas{{16, 16}};
        for (int index = 0; index < document.GetChartCount(); ++index) {
            CDrawInfo info{canvas, std::nullopt};
            document.GetChart(index).Draw(info);
        }
        return GetStates(document);
    }

    /// With `contested`, the pages of a step that may have been made before a settings change.
    static void ExpectSameStates(const std::vector<Bytes>& actual, const std::vector<Bytes>& expected,
                                 const std::string& when, const std::vector<ContestedBytes>* contested = nullptr) {
        EXPECT_EQ(actual.size(), expected.size()) << "pages " << when;
        for (std::size_t page = 0; page < std::min(actual.size(), expected.size()); ++page) {
            const Bytes wanted = contested && page < contested->size()
                                     ? WithContested(expected[page], actual[page], (*contested)[page])
                                     : expected[page];
            EXPECT_TRUE(IsSameState(actual[page], wanted)) << "page " << page << ": " << when;
        }
    }

    /// The step that the new steps of an action were made after, and the pages as Undo gave them back there.
    struct StepBefore {
        std::uint64_t step;
        std::vector<Bytes> states;
    };

    /// The new steps of an action are undone and redone at once, so that a fault of either is told by the action that
    /// made them: Redo must give the pages as the action left them. An action may make more than one (a text edit that
    /// it ends before a command's own step): all of them, however many, are undone, so that the settings that it
    /// changed with no step are found too. Steps are numbered in the order they are made, so the new ones are those
    /// after `previous`, the step done at the last quiet moment. Undo usually leads back to that one; it leads to an
    /// earlier one when the person undid steps while a gesture held the pointer (a keyboard split, say) and no quiet
    /// moment came between. Answers that step and the pages there, or nothing when the action only went back to a
    /// step made earlier.
    static std::optional<StepBefore> UndoAndRedo(CGrovDoc& document, std::uint64_t previous,
                                                 const std::vector<Bytes>& after, bool verbose) {
        CUndoManager& history = document.GetUndoManager();
        const std::uint64_t step = history.GetLastDoneStep();
        if (step < previous)
            return std::nullopt;
        int undoneSteps = 0;
        while (history.GetLastDoneStep() > previous) {
            const std::uint64_t undoing = history.GetLastDoneStep();
            if (!UndoLastEdit(document))
                break;
            ++undoneSteps;
            RandomPerson::HandleWaitingMessages();
            if (history.GetLastDoneStep() >= undoing) {
                ADD_FAILURE() << "Undo of the action's step " << undoneSteps << " left the same step the last one done";
                break;
            }
        }
        if (verbose && undoneSteps > 1)
            std::printf("the action made %d steps\n", undoneSteps);
        std::optional<StepBefore> before;
        if (undoneSteps == 0)
            ADD_FAILURE() << "the new step cannot be undone";
        else if (history.GetLastDoneStep() > previous)
            ADD_FAILURE() << "after " << undoneSteps << " of the action's steps, the next one cannot be undone";
        else
            before = StepBefore{history.GetLastDoneStep(), GetStates(document)};
        for (int redone = 0; redone < undoneSteps; ++redone) {
            EXPECT_TRUE(RedoLastEdit(document));
            RandomPerson::HandleWaitingMessages();
        }
        EXPECT_EQ(history.GetLastDoneStep(), step);
        ExpectSameStates(GetStates(document), after, "the new steps redone at once, the pages differ");
        return before;
    }

    /// Ends a text edit, a gesture that waits for more and every modeless window, so that Undo reaches everything.
    void Settle() {
        RandomPerson::CloseModelessWindows();
        if (CWnd* const focus = CWnd::FromHandle(::GetFocus()))
            test::SendKey(focus->GetSafeHwnd(), VK_ESCAPE);
        editor.GetMainFrame().SendMessage(WM_COMMAND, MAKEWPARAM(cmd::kSelect, 0));
        RandomPerson::HandleWaitingMessages();
    }

    /// From before the editor starts to after it has closed.
    SystemPointerShutOut systemPointer;
    /// The clipboard is the person's alone for the whole run: a seed must replay the run, and whether Paste is
    /// enabled, and what it pastes, would depend on what other test processes copy meanwhile.
    test::ClipboardLock clipboard;
    /// The editor's windows and their places once they had settled after the start.
    std::string m_windows;
    CEditor editor{[] { return std::make_unique<CGrovView>(); }};
    test::DialogDriver dialogs;
};

TEST_P(RandomUse, ActionsAtRandomKeepTheDocumentWholeLoseNothingAndUndoToTheStart) {
    const std::uint32_t seed = NumberFromEnvironment("LEDGROVE_RANDOM_SEED", kDefaultSeed);
    const int actions = static_cast<int>(NumberFromEnvironment("LEDGROVE_RANDOM_ACTIONS", kDefaultActions));
    std::printf("seed %u, %d actions on %s\n", seed, actions, GetParam().name);
    std::fflush(stdout);

    CGrovDoc& document = Open();
    ASSERT_EQ(CWinApp::GetDocuments().size(), 1U);
    std::vector<Bytes> start = GetStates(document);
    RandomPerson person{editor.GetMainFrame(), seed};
    dialogs.AnswerOthers([&](test::DialogAtHand& dialog) { person.AnswerDialog(dialog); });

    const bool verbose = NumberFromEnvironment("LEDGROVE_RANDOM_VERBOSE", 0) != 0;
    if (verbose) {
        RECT frame{};
        ::GetWindowRect(editor.GetMainFrame().GetSafeHwnd(), &frame);
        CMDIChildWnd* const child = editor.GetMainFrame().MDIGetActive();
        auto* const view = child ? dynamic_cast<CGrovView*>(child->GetActiveView()) : nullptr;
        const Rect client = view ? view->GetClientRect() : Rect{};
        const Rect shown = view ? view->ClientToLogical(client) : Rect{};
        std::printf("windows %s\n", m_windows.c_str());
        std::printf("frame %ld, %ld - %ld, %ld; view %d x %d at %d %%, showing %d, %d - %d, %d\n", frame.left,
                    frame.top, frame.right, frame.bottom, client.Width(), client.Height(),
                    view ? view->GetZoomPercent() : 0, shown.left, shown.top, shown.right, shown.bottom);
    }
    std::string shownWindows = m_windows;
    std::uint64_t quietStep = document.GetUndoManager().GetLastDoneStep();
    std::vector<Bytes> quietStates = start;
    KnownSteps steps;
    std::vector<ContestedBytes> contested(start.size());
    steps.Keep(quietStep, quietStep, start, "opening");
    int gdiBaseline = 0;
    int failures = 0;
    int done = 0;
    for (; done < actions && failures < kFailureLimit; ++done) {
        const int before = CountFailures();
        const std::string action = person.Act();
        RandomPerson::KeepEveryStep();
        if (verbose) {
            // Where the windows stood when the action began, whenever that changed: two runs of a seed that part at a
            // point under another window show how it stood.
            if (person.GetWindows() != shownWindows) {
                shownWindows = person.GetWindows();
                std::printf("windows %s\n", shownWindows.c_str());
            }
            std::printf("%d: %s [%s] %s\n", done, action.c_str(), document.GetUndoManager().GetUndoText().c_str(),
                        DescribeState(editor.GetMainFrame()).c_str());
            std::fflush(stdout);
        }
        RandomPerson::HandleWaitingMessages();
        SCOPED_TRACE(Concat("action ", done, ": ", action));
        const bool idle = IsIdle();
        for (const std::string& fault : CheckDocument(document, idle))
            ADD_FAILURE() << fault;
        if (idle) {
            // Between two quiet moments the document changes only by a step of its history.
            const std::uint64_t step = document.GetUndoManager().GetLastDoneStep();
            std::vector<Bytes> states = GetStates(document);
            if (std::vector<Bytes> painted = GetStatesOnceDrawn(document); painted != states) {
                ExpectSameStates(painted, states, "drawing the whole of each page changed it");
                states = std::move(painted);
            }
            if (step == quietStep && IsSettingsCommand(person.GetLastCommand()))
                AdoptSettingsChange(states, quietStates, steps, start, contested);
            if (step == quietStep)
                ExpectSameStates(states, quietStates, "the document changed without a step that Undo takes back");
            else if (const KnownSteps::Known* const known = steps.Find(step))
                ExpectSameStates(states, known->states,
                                 Concat("back at the step of action ", known->madeBy, ", the pages differ"),
                                 &contested);
            else {
                std::uint64_t madeAfter = quietStep;
                if (const auto undone = UndoAndRedo(document, quietStep, states, verbose)) {
                    const KnownSteps::Known* const known =
                        undone->step == quietStep ? nullptr : steps.Find(undone->step);
                    if (undone->step == quietStep || known) {
                        madeAfter = undone->step;
                        std::vector<Bytes> before = known ? known->states : quietStates;
                        // A settings dialog may make a step beside the settings that it changes with none.
                        if (IsSettingsCommand(person.GetLastCommand()))
                            AdoptSettingsChange(undone->states, before, steps, start, contested);
                        ExpectSameStates(undone->states, before,
                                         known ? Concat("the new steps undone at once to the step of action ",
                                                        known->madeBy, ", the pages differ")
                                               : std::string{"the new steps undone at once, the pages differ"},
                                         known ? &contested : nullptr);
                    }
                }
                steps.Keep(step, madeAfter, states, Concat(done, " (", action, ")"));
            }
            quietStep = step;
            quietStates = std::move(states);
        }
        if (done == kWarmSteps)
            gdiBaseline = test::CountGdiObjects();
        if (done > kWarmSteps && done % 10 == 0) {
            const int held = test::CountGdiObjects();
            EXPECT_LE(held, gdiBaseline + kGdiAllowance) << "GDI objects held grew from " << gdiBaseline;
        }
        if (CountFailures() > before) {
            ++failures;
            std::printf("failed at action %d: %s\n", done, action.c_str());
        }
    }
    ASSERT_EQ(CWinApp::GetDocuments().front(), &document) << "the document stays open";

    Settle();
    // Each Undo must give back the pages as they were while the step before it was the last one.
    for (int undone = 0;; ++undone) {
        const KnownSteps::Known* const undoing = steps.Find(document.GetUndoManager().GetLastDoneStep());
        const std::string label =
            Concat(document.GetUndoManager().GetUndoText(), " of action ", undoing ? undoing->madeBy : "unknown");
        if (!UndoLastEdit(document))
            break;
        RandomPerson::HandleWaitingMessages();
        if (verbose)
            std::printf("undone %d: %s\n", undone, label.c_str());
        if (const KnownSteps::Known* const known = steps.Find(document.GetUndoManager().GetLastDoneStep()))
            ExpectSameStates(GetStates(document), known->states,
                             Concat("after ", label, ", back to the step of action ", known->madeBy), &contested);
    }
    for (const std::string& fault : CheckDocument(document, true))
        ADD_FAILURE() << "after undoing everything: " << fault;
    ExpectSameStates(GetStates(document), start, "after undoing everything", &contested);
    if (CountFailures() > 0 && failures == 0)
        failures = 1;
    std::printf("%d actions, %d failures\n", done, failures);
    std::fflush(stdout);
}

INSTANTIATE_TEST_SUITE_P(Samples, RandomUse, testing::ValuesIn(kDocuments),
                         [](const testing::TestParamInfo<SampleDocument>& info) { return info.param.name; });

/// The actions that a run of this program on one document printed, one a line.
std::vector<std::string> ActionsOfRun(const char* document, std::uint32_t seed, int actions) {
    ::SetEnvironmentVariableA("LEDGROVE_RANDOM_SEED", std::to_string(seed).c_str());
    ::SetEnvironmentVariableA("LEDGROVE_RANDOM_ACTIONS", std::to_string(actions).c_str());
    ::SetEnvironmentVariableA("LEDGROVE_RANDOM_VERBOSE", "1");
    {
        const test::TestProgramRun run{Concat("--gtest_filter=Samples/RandomUse.*/", document), "ui_randomuse.exe"};
        // A run of its own takes some 15 s; on a loaded machine several times as long.
        constexpr DWORD kRunPatienceMs = 140'000;
        EXPECT_TRUE(run.WaitForExitCode(kRunPatienceMs) != STILL_ACTIVE) << "the run did not end";
    }
    std::vector<std::string> lines;
    const std::string output = test::ProgramRun::Output("out.txt");
    for (std::size_t start = 0; start < output.size();) {
        const std::size_t end = std::min(output.find('\n', start), output.size());
        const std::string line = output.substr(start, end - start);
        // "12: command ...": an action, the step that Undo would take back after it and the editor's state.
        if (const std::size_t colon = line.find(": ");
            colon != std::string::npos && colon > 0 && line.find_first_not_of("0123456789") == colon)
            lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// A seed replays a run: what the person does may depend only on the seed and on the document and the windows as they
// stand once the editor has settled, never on how fast the machine is.
TEST(RandomUseReplay, TwoRunsOfOneSeedActAlike) {
    constexpr int kActions = 40;
    const std::vector<std::string> first = ActionsOfRun("OrgChart", kDefaultSeed, kActions);
    const std::vector<std::string> second = ActionsOfRun("OrgChart", kDefaultSeed, kActions);
    ASSERT_EQ(first.size(), static_cast<std::size_t>(kActions));
    ASSERT_EQ(second.size(), first.size());
    for (std::size_t index = 0; index < first.size(); ++index)
        ASSERT_EQ(second[index], first[index]) << "the runs part at action " << index;
}

}  // namespace
}  // namespace ledgrove
