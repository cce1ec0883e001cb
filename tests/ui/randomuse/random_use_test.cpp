// A person who uses the editor at random: from a seed that the test prints, commands of the vocabulary that are
// enabled, each tool's gestures at random points, keys, the wheel, context menus, dialogs answered at random, and
// Undo and Redo. After each action the documents' own checks must hold, each new step must undo and redo at once to
// the pages before and after it, and no GDI object may be lost; at the end everything is undone and each page must be
// as it was opened.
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
#include "platform/base/io/bytes.h"
#include "platform/framework/application.h"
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
#include "ui/text/in_place_editor.h"
#include "ui/tools/tool.h"
#include "ui/tools/tool_manager.h"
#include "ui/view/grov_view.h"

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
/// The most steps that one action makes: a command may end a text edit, which makes a step, before it makes its own.
constexpr int kStepsOfOneAction = 4;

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
    if (const CToolManager* const tools = CToolManager::FromFrame(frame.GetSafeHwnd());
        tools && tools->GetCurrentTool())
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

struct TopRecord {
    std::uint32_t id;
    ByteSpan body;
};

/// The records at the top of a page's state.
std::vector<TopRecord> SplitTopRecords(const Bytes& state) {
    std::vector<TopRecord> records;
    for (ByteReader in{state}; in.BytesLeft() >= 2 * sizeof(std::uint32_t);) {
        const auto id = in.Read<std::uint32_t>();
        const auto length = in.Read<std::uint32_t>();
        records.push_back({id, in.Take(std::min<std::size_t>(length, in.BytesLeft()))});
    }
    return records;
}

bool IsSingle(const std::vector<TopRecord>& records, std::uint32_t id) {
    return std::ranges::count(records, id, &TopRecord::id) == 1;
}

/// A settings record as a dialog found it and as it left it.
struct SettingsChange {
    Bytes before;
    Bytes after;
};

/// The records of a settings change: those that differ between the two states, each of them the page's only record
/// of its id. Nothing when anything else changed.
std::optional<std::map<std::uint32_t, SettingsChange>> FindSettingsChange(const Bytes& before, const Bytes& after) {
    const std::vector<TopRecord> old = SplitTopRecords(before);
    const std::vector<TopRecord> now = SplitTopRecords(after);
    if (old.size() != now.size())
        return std::nullopt;
    std::map<std::uint32_t, SettingsChange> changed;
    for (std::size_t index = 0; index < old.size(); ++index) {
        if (old[index].id != now[index].id)
            return std::nullopt;
        if (std::ranges::equal(old[index].body, now[index].body))
            continue;
        if (!IsSingle(old, old[index].id))
            return std::nullopt;
        changed.emplace(now[index].id, SettingsChange{{old[index].body.begin(), old[index].body.end()},
                                                      {now[index].body.begin(), now[index].body.end()}});
    }
    return changed;
}

/// The settings as the change left them, over a record that other steps may have changed elsewhere: only the bytes
/// that the change changed are taken. A change that made the record longer or shorter (a font named where there was
/// none) replaces the stretch between the bytes that it left alone at either end, which keep what the record had
/// there: a flag before it may be one that a step of the history set.
Bytes ApplySettingsChange(ByteSpan record, const SettingsChange& change) {
    const Bytes& before = change.before;
    const Bytes& after = change.after;
    if (record.size() != before.size())
        return after;
    if (before.size() == after.size()) {
        Bytes result{record.begin(), record.end()};
        for (std::size_t index = 0; index < result.size(); ++index) {
            if (before[index] != after[index])
                result[index] = after[index];
        }
        return result;
    }
    const std::size_t shorter = std::min(before.size(), after.size());
    std::size_t head = 0;
    while (head < shorter && before[head] == after[head])
        ++head;
    std::size_t tail = 0;
    while (tail < shorter - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    Bytes result{record.begin(), record.begin() + static_cast<std::ptrdiff_t>(head)};
    result.insert(result.end(), after.begin() + static_cast<std::ptrdiff_t>(head),
                  after.end() - static_cast<std::ptrdiff_t>(tail));
    result.insert(result.end(), record.end() - static_cast<std::ptrdiff_t>(tail), record.end());
    return result;
}

/// The state with each top record's body as `rewrite(record, records)` gives it.
template <typename Rewrite>
Bytes RewriteTopRecords(const Bytes& state, const Rewrite& rewrite) {
    const std::vector<TopRecord> records = SplitTopRecords(state);
    Bytes result;
    const auto append = [&result](std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8)
            result.push_back(static_cast<std::uint8_t>(value >> shift));
    };
    for (const TopRecord& record : records) {
        const Bytes body = rewrite(record, records);
        append(record.id);
        append(static_cast<std::uint32_t>(body.size()));
        result.insert(result.end(), body.begin(), body.end());
    }
    return result;
}

/// The state with the settings records as the change left them.
Bytes WithSettings(const Bytes& state, const std::map<std::uint32_t, SettingsChange>& settings) {
    return RewriteTopRecords(state, [&settings](const TopRecord& record, const std::vector<TopRecord>& records) {
        const auto setting = settings.find(record.id);
        return setting != settings.end() && IsSingle(records, record.id)
                   ? ApplySettingsChange(record.body, setting->second)
                   : Bytes{record.body.begin(), record.body.end()};
    });
}

/// The bytes of a page's top records, by record id, that a settings dialog has changed with no step. Some of them a
/// step of the history sets too (Show Nodes the node style that the Format Diagram sheet sets), by value, as its Undo
/// puts back the value that it replaced: at a step made before the change, what such a byte holds depends on which
/// steps were undone since, and is not compared.
using ContestedBytes = std::map<std::uint32_t, std::set<std::size_t>>;

void NoteContested(const std::map<std::uint32_t, SettingsChange>& settings, ContestedBytes& contested) {
    for (const auto& [id, change] : settings) {
        if (change.before.size() != change.after.size())
            continue;
        for (std::size_t index = 0; index < change.after.size(); ++index) {
            if (change.before[index] != change.after[index])
                contested[id].insert(index);
        }
    }
}

/// The expected state with its contested bytes as the actual one has them, in the records that both have once and
/// at one size.
Bytes WithContested(const Bytes& expected, const Bytes& actual, const ContestedBytes& contested) {
    if (contested.empty())
        return expected;
    const std::vector<TopRecord> found = SplitTopRecords(actual);
    return RewriteTopRecords(expected, [&](const TopRecord& record, const std::vector<TopRecord>& records) {
        Bytes body{record.body.begin(), record.body.end()};
        const auto offsets = contested.find(record.id);
        if (offsets == contested.end() || !IsSingle(records, record.id) || !IsSingle(found, record.id))
            return body;
        const ByteSpan other = std::ranges::find(found, record.id, &TopRecord::id)->body;
        if (other.size() != body.size())
            return body;
        for (const std::size_t index : offsets->second)
            body[index] = other[index];
        return body;
    });
}

/// The pages as they were while each step of the history was the last one done, with the action after which that was
/// first seen, so that an Undo or a Redo back to a step can be checked at once, and its fault told by the step.
class KnownSteps {
public:
    struct Known {
        std::vector<Bytes> states;
        std::string madeBy;
    };

    [[nodiscard]] const Known* Find(std::uint64_t step) const {
        const auto found = m_steps.find(step);
        return found == m_steps.end() ? nullptr : &found->second;
    }

    /// A new step follows `previous`: the steps made after that one could only be redone, and are gone.
    void Keep(std::uint64_t step, std::uint64_t previous, std::vector<Bytes> states, std::string madeBy) {
        for (auto discarded = m_steps.upper_bound(previous); discarded != m_steps.end();)
            discarded = Erase(discarded);
        m_bytes += Size(states);
        m_steps.insert_or_assign(step, Known{std::move(states), std::move(madeBy)});
        while (m_bytes > kKeptBytes && m_steps.size() > 1)
            Erase(m_steps.begin());
    }

    /// Settings that stand apart from the history hold at every step from now on.
    void AdoptSettings(std::size_t page, const std::map<std::uint32_t, SettingsChange>& settings) {
        for (auto& [step, known] : m_steps) {
            if (page < known.states.size()) {
                m_bytes -= known.states[page].size();
                known.states[page] = WithSettings(known.states[page], settings);
                m_bytes += known.states[page].size();
            }
        }
    }

private:
    /// Beyond this the oldest steps are forgotten; the pages at opening are kept apart.
    static constexpr std::size_t kKeptBytes = std::size_t{512} << 20;

    static std::size_t Size(const std::vector<Bytes>& states) {
        std::size_t bytes = 0;
        for (const Bytes& state : states)
            bytes += state.size();
        return bytes;
    }

    std::map<std::uint64_t, Known>::iterator Erase(std::map<std::uint64_t, Known>::iterator at) {
        m_bytes -= Size(at->second.states);
        return m_steps.erase(at);
    }

    std::map<std::uint64_t, Known> m_steps;
    std::size_t m_bytes = 0;
};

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

    /// The new steps of an action are undone and redone at once, so that a fault of either is told by the action that
    /// made them: Redo must give the pages as the action left them. An action may make more than one (a text edit that
    /// it ends before a command's own step): all of them are undone back to the step before the action. Answers the
    /// pages as Undo left them there: they must be as they were before the action.
    static std::optional<std::vector<Bytes>> UndoAndRedo(CGrovDoc& document, std::uint64_t previous,
                                                         const std::vector<Bytes>& after) {
        const std::uint64_t step = document.GetUndoManager().GetLastDoneStep();
        int undoneSteps = 0;
        while (undoneSteps < kStepsOfOneAction && document.GetUndoManager().GetLastDoneStep() != previous &&
               UndoLastEdit(document)) {
            ++undoneSteps;
            RandomPerson::HandleWaitingMessages();
        }
        if (undoneSteps == 0) {
            ADD_FAILURE() << "the new step cannot be undone";
            return std::nullopt;
        }
        std::optional<std::vector<Bytes>> undone;
        if (document.GetUndoManager().GetLastDoneStep() == previous)
            undone = GetStates(document);
        for (int redone = 0; redone < undoneSteps; ++redone) {
            EXPECT_TRUE(RedoLastEdit(document));
            RandomPerson::HandleWaitingMessages();
        }
        EXPECT_EQ(document.GetUndoManager().GetLastDoneStep(), step);
        ExpectSameStates(GetStates(document), after, "the new steps redone at once, the pages differ");
        return undone;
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
            if (step == quietStep && IsSettingsCommand(person.GetLastCommand()))
                AdoptSettingsChange(states, quietStates, steps, start, contested);
            if (step == quietStep)
                ExpectSameStates(states, quietStates, "the document changed without a step that Undo takes back");
            else if (const KnownSteps::Known* const known = steps.Find(step))
                ExpectSameStates(states, known->states,
                                 Concat("back at the step of action ", known->madeBy, ", the pages differ"),
                                 &contested);
            else {
                if (const auto undone = UndoAndRedo(document, quietStep, states)) {
                    // A settings dialog may make a step beside the settings that it changes with none.
                    if (IsSettingsCommand(person.GetLastCommand()))
                        AdoptSettingsChange(*undone, quietStates, steps, start, contested);
                    ExpectSameStates(*undone, quietStates, "the new steps undone at once, the pages differ");
                }
                steps.Keep(step, quietStep, states, Concat(done, " (", action, ")"));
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

// A settings change is carried over to the pages of earlier steps, which may differ from the page that it changed in
// bytes that a step of the history set (a flag that View Page Breaks switched, say): those keep what each page had.
TEST(SettingsChange, TakesOnlyTheBytesThatTheChangeChanged) {
    struct Case {
        const char* what;
        Bytes before, after, earlier, wanted;
    };
    const Case cases[] = {
        {"same size", {0, 1, 2, 3}, {0, 1, 9, 3}, {5, 1, 2, 3}, {5, 1, 9, 3}},
        {"grown in the middle", {0, 1, 2, 3}, {0, 1, 7, 8, 3}, {5, 1, 2, 6}, {5, 1, 7, 8, 6}},
        {"shrunk at the end", {0, 1, 2, 3}, {0, 1}, {5, 1, 2, 3}, {5, 1}},
        {"grown at the start", {1, 2}, {9, 1, 2}, {1, 4}, {9, 1, 4}},
        {"earlier page of another size", {0, 1}, {0, 1, 2}, {5}, {0, 1, 2}},
    };
    for (const Case& change : cases)
        EXPECT_EQ(ApplySettingsChange(change.earlier, {change.before, change.after}), change.wanted) << change.what;
}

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
