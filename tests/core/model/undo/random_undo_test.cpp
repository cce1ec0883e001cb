// Hundreds of random edits are undone and redone, and the chart's records must be exact after every step.
#include "random_edits.h"
#include "support/core/chart_state.h"
#include "support/core/chart_test.h"
#include "support/core/test_server.h"

#include <numeric>

namespace ledgrove {
namespace {

constexpr int kEditCount = 300;
/// Every state that the test keeps and compares is the whole chart's records, so a step costs in proportion to what the
/// chart holds. Past this many objects a step deletes some instead of choosing, so that no seed's chart grows without
/// bound: those that grew past a hundred objects took three to eight times as long as those that stayed small.
constexpr int kMostObjects = 50;

/// Makes a step even of an edit that found nothing to do, so that steps and edits stay in line.
class CMarkerUndo final : public CExchangeUndo {
    void Exchange() override {}
};

void ThinOut(EditDice& dice) {
    CObjectSet objects;
    for (int left = 4; left > 0; --left) {
        using enum ObjectType;
        if (CDiagramObject* object = dice.AnyObject({Shape, Line, TextBlock, OleObject, Group}))
            objects.AddUnique(*object);
    }
    dice.chart.DeleteObjects(objects);
}

constexpr RandomEdit kThinOut{"delete to keep the chart small", 1, ThinOut};

const RandomEdit& ChooseEdit(EditDice& dice, std::span<const RandomEdit> edits) {
    if (dice.chart.GetObjectCount() > kMostObjects)
        return kThinOut;
    int left = dice.Below(std::transform_reduce(edits.begin(), edits.end(), 0, std::plus{},
                                                [](const RandomEdit& edit) { return edit.weight; }));
    return *std::ranges::find_if(edits, [&](const RandomEdit& edit) { return (left -= edit.weight) < 0; });
}

class RandomUndo : public ChartTest, public testing::WithParamInterface<std::uint32_t> {
protected:
    void ExpectEveryStepBackExactly(std::span<const RandomEdit> edits) {
        const ScopedComClass server = Swatch::Register();
        EditDice dice{chart, GetParam()};
        AddLine(AddShapeAt(0, 0, "Start"), AddShapeAt(1, 1, "End"));
        document.GetUndoManager().RemoveAll();

        std::vector<Bytes> states{GetState(chart)};
        std::vector<const char*> names;
        for (int step = 0; step < kEditCount; ++step) {
            const RandomEdit& edit = ChooseEdit(dice, edits);
            CChartTransaction transaction{chart, kNoUndoLabel};
            ASSERT_TRUE(transaction.Begin());
            transaction.GetUndoManager().Record<CMarkerUndo>();
            edit.apply(dice);
            transaction.End();
            names.push_back(edit.name);
            states.push_back(GetState(chart));
        }

        // Twice, because some actions only learn the state after their change when they are first undone.
        for (int round = 0; round < 2; ++round) {
            for (int step = kEditCount - 1; step >= 0; --step) {
                ASSERT_TRUE(Undo());
                ASSERT_TRUE(IsSameState(GetState(chart), states[step]))
                    << "undo " << step << ": " << names[step] << ", after " << names[std::max(step - 1, 0)];
            }
            ASSERT_FALSE(Undo());
            for (int step = 0; step < kEditCount; ++step) {
                ASSERT_TRUE(Redo());
                ASSERT_TRUE(IsSameState(GetState(chart), states[step + 1])) << "redo " << step << ": " << names[step];
            }
        }
    }
};

TEST_P(RandomUndo, EveryStepComesBackExactly) {
    ExpectEveryStepBackExactly(GetRandomEdits());
}

TEST_P(RandomUndo, EveryCommandOnASelectionComesBackExactly) {
    ExpectEveryStepBackExactly(GetCommandEdits());
}

constexpr std::uint32_t kSeeds[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                                    17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32};

INSTANTIATE_TEST_SUITE_P(Seeds, RandomUndo, testing::ValuesIn(kSeeds));

}  // namespace
}  // namespace ledgrove
