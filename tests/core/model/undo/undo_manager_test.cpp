// The history of steps: nesting, limits, redo and menu texts.
#include "core/model/undo/undo_manager.h"

#include "resources/objects_ids.h"
#include "support/core/calling_undo.h"

#include <gtest/gtest.h>

#include <concepts>
#include <optional>
#include <string>
#include <vector>

namespace ledgrove {
namespace {

using test::CallingUndo;

/// Does nothing, and answers the questions asked of a closed step as it is told.
class AnsweringUndo final : public CUndoAction {
public:
    // With the defaults an action names no text and counts as a change, so Answers{} is an
    // ordinary edit that keeps its step. wholeText names a text the action holds entire,
    // changedText one it altered inside.
    struct Answers {
        bool changedNothing = false;
        std::optional<UndoTextId> wholeText;
        std::optional<UndoTextId> changedText;
    };
    explicit AnsweringUndo(Answers answers) : m_answers{answers} {}
    void Undo() override {}
    void Redo() override {}
    bool ChangedNothing() const override { return m_answers.changedNothing; }
    std::optional<UndoTextId> GetWholeText() const override { return m_answers.wholeText; }
    std::optional<UndoTextId> GetChangedText() const override { return m_answers.changedText; }

private:
    Answers m_answers;
};

/// Logs its name when it is undone or redone, and answers as a change of a text, or as its whole copy.
class TextUndo final : public CUndoAction {
public:
    // Keeps the log by reference, so the log must still exist when the step is undone or redone.
    TextUndo(std::string& log, char name, std::optional<UndoTextId> whole, std::optional<UndoTextId> changed)
        : m_log{log}, m_name{name}, m_whole{whole}, m_changed{changed} {}
    void Undo() override { m_log += m_name; }
    void Redo() override { m_log += m_name; }
    std::optional<UndoTextId> GetWholeText() const override { return m_whole; }
    std::optional<UndoTextId> GetChangedText() const override { return m_changed; }

private:
    std::string& m_log;
    char m_name;
    std::optional<UndoTextId> m_whole;
    std::optional<UndoTextId> m_changed;
};

/// The same kept by value in the step, beside the others of its kind.
struct TextRecord {
    std::string* log;
    char name;
    std::optional<UndoTextId> whole;
    std::optional<UndoTextId> changed;

    void Undo() { *log += name; }
    void Redo() { *log += name; }
    [[nodiscard]] std::optional<UndoTextId> GetWholeText() const { return whole; }
    [[nodiscard]] std::optional<UndoTextId> GetChangedText() const { return changed; }
};
// The tests need a record that is no CUndoAction, or they would not reach the way records are kept
// by value.
static_assert(!std::derived_from<TextRecord, CUndoAction>);

/// Logs its name in upper case when it is undone, and in lower case when it is redone; kept by value.
struct NameRecord {
    std::string* log;
    char name;

    // Needs a name from 'a' to 'z': 'c' is logged as 'C'. The case is the reverse of what Act()
    // logs, which tells the two apart in a mixed log.
    void Undo() { *log += static_cast<char>(name - 'a' + 'A'); }
    void Redo() { *log += name; }
};

class UndoManager : public testing::Test {
protected:
    // The limit is not a member of the manager under test, so a test that changes it would pass it
    // on to the next. The destructor resets it also when an assertion ended the test early.
    ~UndoManager() override { SetUndoLevels(kDefaultUndoLevels); }

    /// The action logs its name when it is undone, and in upper case when it is redone.
    void Act(char name) {
        undo.Record<CallingUndo>([this, name](bool undoing) { log += undoing ? name : char(name - 'a' + 'A'); });
    }

    // Makes one step for each letter: "ab" gives two, which UndoAll() logs as "b a ". Called while
    // a block is open, it nests them in that block instead.
    void Steps(std::string_view names) {
        for (const char name : names) {
            undo.BeginBlock(kNoUndoLabel);
            Act(name);
            undo.EndBlock();
        }
    }

    // Undoes until Undo() refuses and puts a space after each step, so the spaces show where steps
    // end: "dc " is one step of two actions, "d c " is two steps. What the log held before is
    // lost.
    std::string UndoAll() {
        log.clear();
        while (undo.Undo())
            log += ' ';
        return log;
    }

    CUndoManager undo;
    std::string log;
};

TEST_F(UndoManager, NestedBlocksMakeOneStep) {
    // Recorded with no block open, so it goes nowhere: x turns up in neither log below.
    Act('x');
    undo.BeginBlock(kNoUndoLabel);
    Act('a');
    Steps("bc");
    Act('d');
    Steps("e");
    EXPECT_TRUE(undo.IsRecording());
    undo.EndBlock();
    EXPECT_FALSE(undo.IsRecording());

    // The single space shows one step. Its actions are undone from last to first across the nested
    // blocks, and redone from first to last.
    EXPECT_EQ(UndoAll(), "edcba ");
    undo.Redo();
    EXPECT_EQ(log, "edcba ABCDE");
}

TEST_F(UndoManager, ActionsAndRecordsKeptByValueReplayInTheOrderRecordedAcrossNestedBlocks) {
    // Actions on blocks of their own in lower case, records of two kinds kept by value in upper case.
    struct Other {
        std::string* log;
        char name;
        void Undo() { *log += static_cast<char>(name - 'a' + 'A'); }
        void Redo() { *log += name; }
    };
    undo.BeginBlock(kNoUndoLabel);
    undo.Record<NameRecord>(&log, 'a');
    Act('b');
    undo.BeginBlock(kNoUndoLabel);
    undo.Record<Other>(&log, 'c');
    undo.Record<NameRecord>(&log, 'd');
    Act('e');
    undo.BeginBlock(kNoUndoLabel);
    undo.Record<NameRecord>(&log, 'f');
    undo.EndBlock();
    undo.EndBlock();
    undo.Record<Other>(&log, 'g');
    undo.Record<NameRecord>(&log, 'h');
    undo.BeginBlock(kNoUndoLabel);
    Act('i');
    undo.Record<Other>(&log, 'j');
    undo.EndBlock();
    undo.EndBlock();

    // The letters were recorded from a to j. Undone backwards, the records kept by value (a, c, d,
    // f, g, h, j) log upper case and the actions (b, e, i) lower case; redone, each case is the
    // other way round. Replaying the records grouped by kind would show as letters out of order.
    EXPECT_EQ(UndoAll(), "JiHGFeDCbA ");
    log.clear();
    ASSERT_TRUE(undo.Redo());
    EXPECT_EQ(log, "aBcdEfghIj");
    ASSERT_TRUE(undo.Undo());
    log.clear();
    ASSERT_TRUE(undo.Redo());
    EXPECT_EQ(log, "aBcdEfghIj") << "a step undone and redone again replays the same";
}

TEST_F(UndoManager, ANestedStepUndoneInsideAnOpenOneIsDroppedWithItsRecordsKeptByValue) {
    undo.BeginBlock(kNoUndoLabel);
    undo.Record<NameRecord>(&log, 'a');
    undo.BeginBlock(kNoUndoLabel);
    undo.Record<NameRecord>(&log, 'b');
    Act('c');
    undo.EndBlock();
    // Takes back the nested step alone, c before b; the record of a stays in the open block.
    ASSERT_TRUE(undo.Undo());
    EXPECT_EQ(log, "cB");
    undo.Record<NameRecord>(&log, 'd');
    // By now the undone step can no longer be redone; b and c are missing from both replays below.
    EXPECT_FALSE(undo.CanRedo());
    undo.EndBlock();

    EXPECT_EQ(UndoAll(), "DA ");
    log.clear();
    ASSERT_TRUE(undo.Redo());
    EXPECT_EQ(log, "ad");
}

TEST_F(UndoManager, OnlyANestedStepCanBeUndoneInsideAnOpenOne) {
    Steps("a");
    undo.BeginBlock(kNoUndoLabel);
    Act('b');
    // Neither the loose action b of the open block nor the finished step a before it can be undone
    // from here.
    EXPECT_FALSE(undo.CanUndo());
    Steps("c");
    EXPECT_EQ(UndoAll(), "c ");
    EXPECT_TRUE(undo.IsRecording());
    undo.EndBlock();
    EXPECT_EQ(UndoAll(), "b a ");
}

TEST_F(UndoManager, KeepsTheNewestStepsUpToTheLimit) {
    // Of the steps a to d, a limit of 0 keeps none, 2 keeps the newest two and the unlimited value
    // all four.
    for (const auto& [levels, kept] : {std::pair{0u, ""}, {2u, "d c "}, {kUnlimitedUndoLevels, "d c b a "}}) {
        SetUndoLevels(levels);
        undo.RemoveAll();
        Steps("abcd");
        EXPECT_EQ(UndoAll(), kept);
    }
}

TEST_F(UndoManager, ANewStepDropsWhatWasUndone) {
    Steps("abc");
    undo.Undo();
    undo.Undo();
    undo.Redo();
    // At this point a and b are done and c is undone; the new step d takes the place of c.
    Steps("d");
    EXPECT_FALSE(undo.Redo());
    EXPECT_EQ(UndoAll(), "d b a ");
}

TEST_F(UndoManager, AStepThatChangedNothingIsDroppedAndWhatWasUndoneStaysRedoable) {
    const UndoTextId text{nullptr, 0};
    const UndoTextId otherText{nullptr, 1};
    const AnsweringUndo::Answers unchangedText{.changedNothing = true, .wholeText = text};
    const AnsweringUndo::Answers typedInText{.changedText = text};
    using Answers = std::vector<AnsweringUndo::Answers>;
    // An unchanged whole copy answers for typing in the same text that comes after it, so a step
    // of those alone is dropped. It does not cover typing recorded before the copy, another text
    // or an action that names no text: any of these keeps the step. In the last case the copy
    // itself reports a change.
    const struct {
        const char* what;
        Answers actions;
        bool leavesAStep;
    } cases[] = {
        {"no action", {}, false},
        {"the text as it was", {unchangedText}, false},
        {"typed into the text and deleted back", {unchangedText, typedInText, typedInText}, false},
        {"typed before the text was recorded", {typedInText, unchangedText}, true},
        {"typed into another text", {unchangedText, {.changedText = otherText}}, true},
        {"the text as it was, and a change", {unchangedText, {}}, true},
        {"the text changed", {{.wholeText = text}, typedInText}, true},
    };
    for (const auto& [what, actions, leavesAStep] : cases) {
        SCOPED_TRACE(what);
        undo.RemoveAll();
        Steps("ab");
        // Leaves b to be redone and a as the last step done, the state that a dropped step must
        // give back.
        ASSERT_TRUE(undo.Undo());
        const std::uint64_t before = undo.GetLastDoneStep();
        undo.BeginBlock(IDS_UNDO_TEXT);
        for (const AnsweringUndo::Answers& answers : actions) {
            // Also when the action lies in a block nested inside.
            undo.BeginBlock(kNoUndoLabel);
            undo.Record<AnsweringUndo>(answers);
            undo.EndBlock();
        }
        EXPECT_FALSE(undo.CanRedo()) << "only what was undone inside the open step can be redone";
        undo.EndBlock();
        EXPECT_EQ(undo.CanRedo(), !leavesAStep);
        EXPECT_EQ(undo.GetLastDoneStep() != before, leavesAStep);
        if (!leavesAStep) {
            log.clear();
            ASSERT_TRUE(undo.Redo());
            EXPECT_EQ(log, "B");
        }
    }
}

TEST_F(UndoManager, AChangeInsideATextWhoseWholeCopyCameBeforeItInTheStepIsDropped) {
    const UndoTextId text{nullptr, 0};
    const UndoTextId otherText{nullptr, 1};
    // What one entry records: nested puts it in a block of its own, byValue makes it a TextRecord
    // instead of a TextUndo.
    struct Action {
        char name;
        std::optional<UndoTextId> whole;
        std::optional<UndoTextId> changed;
        bool nested;
        bool byValue = false;
    };
    // The letter w marks the whole copy. Undoing it puts the text back entire, so a change of the
    // same text recorded after it is superfluous and left out. In the case with seven entries b
    // and d go for this reason, which leaves a, w, c, e and f, undone as "fecwa". A change before
    // the copy stays, as in "wa".
    const struct {
        const char* what;
        std::vector<Action> actions;
        const char* undone;
    } cases[] = {
        {"no copy", {{'a', {}, text, false}, {'b', {}, text, false}}, "ba"},
        {"a change after the copy", {{'w', text, {}, false}, {'a', {}, text, false}, {'b', {}, {}, false}}, "bw"},
        {"a change before the copy", {{'a', {}, text, false}, {'w', text, {}, false}}, "wa"},
        {"a change of another text", {{'w', text, {}, false}, {'a', {}, otherText, false}}, "aw"},
        {"the copy and the change in nested blocks",
         {{'w', text, {}, true}, {'a', {}, text, true}, {'b', {}, otherText, true}},
         "bw"},
        {"the copy nested, the change in the step", {{'w', text, {}, true}, {'a', {}, text, false}}, "w"},
        {"records kept by value among the actions",
         {{'a', {}, {}, false, true},
          {'w', text, {}, false},
          {'b', {}, text, false, true},
          {'c', {}, {}, true, true},
          {'d', {}, text, false},
          {'e', {}, otherText, false, true},
          {'f', {}, {}, false}},
         "fecwa"},
        {"a copy kept by value",
         {{'w', text, {}, true, true}, {'a', {}, text, false}, {'b', {}, text, true, true}},
         "w"},
    };
    for (const auto& [what, actions, undone] : cases) {
        SCOPED_TRACE(what);
        undo.RemoveAll();
        undo.BeginBlock(IDS_UNDO_TEXT);
        for (const Action& action : actions) {
            if (action.nested)
                undo.BeginBlock(kNoUndoLabel);
            if (action.byValue)
                undo.Record<TextRecord>(&log, action.name, action.whole, action.changed);
            else
                undo.Record<TextUndo>(log, action.name, action.whole, action.changed);
            if (action.nested)
                undo.EndBlock();
        }
        undo.EndBlock();
        const std::string undoneText{undone};
        EXPECT_EQ(UndoAll(), undoneText + " ");
        log.clear();
        ASSERT_TRUE(undo.Redo());
        // Redo must leave out the same actions: its log is the undo log read backwards.
        EXPECT_EQ(log, std::string(undoneText.rbegin(), undoneText.rend()));
    }
}

TEST_F(UndoManager, AStepThatChangedNothingAfterAnUndoneNestedOneKeepsWhatWasUndoneBefore) {
    Steps("ab");
    undo.Undo();
    undo.BeginBlock(kNoUndoLabel);
    Steps("c");
    log.clear();
    ASSERT_TRUE(undo.Undo());
    ASSERT_TRUE(undo.CanRedo());
    // With c undone the block is empty, so it makes no step; closing it must forget c but not b.
    undo.EndBlock();
    ASSERT_TRUE(undo.Redo());
    EXPECT_EQ(log, "cB") << "the step undone inside is dropped, the one undone before is redone";
    EXPECT_FALSE(undo.CanRedo());
}

TEST_F(UndoManager, NamesStepsByNameThenLabelAndSkipsEmptyOnes) {
    EXPECT_EQ(undo.GetUndoText(), "Can't &Undo\tCtrl+Z");
    undo.BeginBlock(IDS_UNDO_FORMAT);
    Act('a');
    undo.EndBlock();
    undo.BeginBlock(IDS_UNDO_FORMAT);
    // A name given to the block goes before its label. The percent sign must come out as it is,
    // not be taken for a place to fill in.
    undo.SetBlockName("100%s");
    Act('b');
    undo.EndBlock();
    // An empty block makes no step, so the Undo() below reaches the step named 100%s.
    undo.BeginBlock(IDS_UNDO_TEXT);
    undo.EndBlock();

    undo.Undo();
    EXPECT_EQ(undo.GetUndoText(), "&Undo Format\tCtrl+Z");
    EXPECT_EQ(undo.GetRedoText(), "&Redo 100%s\tCtrl+Y");
}

TEST_F(UndoManager, SurvivesAnActionThatClearsTheHistory) {
    undo.BeginBlock(kNoUndoLabel);
    Act('a');
    // Recorded last, so undone first: the history is cleared while a of the same step is still to
    // come. The running step has to outlive RemoveAll(), as "a " shows. An Undo() from inside the
    // action is refused while the manager is busy.
    undo.Record<CallingUndo>([&](bool) {
        EXPECT_TRUE(undo.IsBusy());
        EXPECT_FALSE(undo.Undo());
        undo.RemoveAll();
    });
    undo.EndBlock();
    EXPECT_EQ(UndoAll(), "a ");
    EXPECT_FALSE(undo.CanRedo());
}

TEST_F(UndoManager, AStepThatFailsHalfwayEndsTheHistory) {
    Steps("a");
    undo.BeginBlock(kNoUndoLabel);
    undo.Record<CallingUndo>([](bool) { throw std::bad_alloc{}; });
    undo.EndBlock();

    EXPECT_THROW(undo.Undo(), std::bad_alloc);
    // The earlier step a is given up too, since it may no longer fit a state that was undone by
    // half.
    EXPECT_FALSE(undo.IsBusy() || undo.CanUndo() || undo.CanRedo());
}

TEST_F(UndoManager, TheLastDoneStepIsAnotherOnceTheHistoryChanges) {
    EXPECT_EQ(undo.GetLastDoneStep(), 0U);
    Steps("a");
    const std::uint64_t first = undo.GetLastDoneStep();
    Steps("b");
    const std::uint64_t second = undo.GetLastDoneStep();
    EXPECT_NE(second, first);
    ASSERT_TRUE(undo.Undo());
    // Goes back to the number a had before, so the number tells that an earlier state has come
    // back.
    EXPECT_EQ(undo.GetLastDoneStep(), first);
    // The undone step is discarded and a new one made, as likely as not where the old one lay.
    Steps("c");
    const std::uint64_t third = undo.GetLastDoneStep();
    // A number taken from the address of the step could repeat here.
    EXPECT_NE(third, second);
    EXPECT_NE(third, first);
    undo.BeginBlock(kNoUndoLabel);
    undo.EndBlock();
    EXPECT_EQ(undo.GetLastDoneStep(), third) << "an empty block leaves no step";
}

}  // namespace
}  // namespace ledgrove
