// The history of steps: nesting, limits, redo and menu texts.
#include "core/model/undo/undo_manager.h"

#include "resources/objects_ids.h"

#include <gtest/gtest.h>

#include <functional>

namespace ledgrove {
namespace {

class CallingUndo final : public CUndoAction {
public:
    explicit CallingUndo(std::function<void(bool undoing)> call) : m_call{std::move(call)} {}
    void Undo() override { m_call(true); }
    void Redo() override { m_call(false); }

private:
    std::function<void(bool)> m_call;
};

class UndoManager : public testing::Test {
protected:
    ~UndoManager() override { SetUndoLevels(kDefaultUndoLevels); }

    /// The action logs its name when it is undone, and in upper case when it is redone.
    void Act(char name) {
        undo.Record<CallingUndo>([this, name](bool undoing) { log += undoing ? name : char(name - 'a' + 'A'); });
    }

    void Steps(std::string_view names) {
        for (const char name : names) {
            undo.BeginBlock(kNoUndoLabel);
            Act(name);
            undo.EndBlock();
        }
    }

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
    Act('x');
    undo.BeginBlock(kNoUndoLabel);
    Act('a');
    Steps("bc");
    Act('d');
    Steps("e");
    EXPECT_TRUE(undo.IsRecording());
    undo.EndBlock();
    EXPECT_FALSE(undo.IsRecording());

    EXPECT_EQ(UndoAll(), "edcba ");
    undo.Redo();
    EXPECT_EQ(log, "edcba ABCDE");
}

TEST_F(UndoManager, OnlyANestedStepCanBeUndoneInsideAnOpenOne) {
    Steps("a");
    undo.BeginBlock(kNoUndoLabel);
    Act('b');
    EXPECT_FALSE(undo.CanUndo());
    Steps("c");
    EXPECT_EQ(UndoAll(), "c ");
    EXPECT_TRUE(undo.IsRecording());
    undo.EndBlock();
    EXPECT_EQ(UndoAll(), "b a ");
}

TEST_F(UndoManager, KeepsTheNewestStepsUpToTheLimit) {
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
    Steps("d");
    EXPECT_FALSE(undo.Redo());
    EXPECT_EQ(UndoAll(), "d b a ");
}

TEST_F(UndoManager, NamesStepsByNameThenLabelAndSkipsEmptyOnes) {
    EXPECT_EQ(undo.GetUndoText(), "Can't &Undo\tCtrl+Z");
    undo.BeginBlock(IDS_UNDO_FORMAT);
    Act('a');
    undo.EndBlock();
    undo.BeginBlock(IDS_UNDO_FORMAT);
    undo.SetBlockName("100%s");
    Act('b');
    undo.EndBlock();
    undo.BeginBlock(IDS_UNDO_TEXT);
    undo.EndBlock();

    undo.Undo();
    EXPECT_EQ(undo.GetUndoText(), "&Undo Format\tCtrl+Z");
    EXPECT_EQ(undo.GetRedoText(), "&Redo 100%s\tCtrl+Y");
}

TEST_F(UndoManager, SurvivesAnActionThatClearsTheHistory) {
    undo.BeginBlock(kNoUndoLabel);
    Act('a');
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
    EXPECT_EQ(undo.GetLastDoneStep(), first);
    // The undone step is discarded and a new one made, as likely as not where the old one lay.
    Steps("c");
    const std::uint64_t third = undo.GetLastDoneStep();
    EXPECT_NE(third, second);
    EXPECT_NE(third, first);
    undo.BeginBlock(kNoUndoLabel);
    undo.EndBlock();
    EXPECT_EQ(undo.GetLastDoneStep(), third) << "an empty block leaves no step";
}

}  // namespace
}  // namespace ledgrove
