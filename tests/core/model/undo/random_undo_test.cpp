// Hundreds of random edits are undone and redone, and the chart's records must be exact after every step.
#include "random_edits.h"
#include "support/core/chart_test.h"

#include <numeric>

namespace ledgrove {
namespace {

constexpr int kEditCount = 300;

/// Makes a step even of an edit that found nothing to do, so that steps and edits stay in line.
class CMarkerUndo final : public CExchangeUndo {
    void Exchange() override {}
};

/// The chart's records without its next shape number, which only grows.
Bytes GetState(CChart& chart) {
    const ScopeExit restore{[&chart, next = chart.GetNextNumber()] { chart.SetNextNumber(next); }};
    chart.SetNextNumber({});
    return GetRecords(chart);
}

/// One line for each innermost record, so that a difference can be read. Nothing when the bytes are not records.
std::optional<std::string> ListRecords(ByteSpan bytes, const std::string& path = {}) {
    constexpr std::size_t kHeaderSize = 8;
    std::string lines;
    for (ByteReader in{bytes}; !in.AtEnd();) {
        if (in.BytesLeft() < kHeaderSize)
            return std::nullopt;
        const auto id = in.Read<std::uint32_t>();
        const auto length = in.Read<std::uint32_t>();
        if (id == 0 || length > in.BytesLeft())
            return std::nullopt;
        const std::string name = path + (testing::Message{} << std::hex << id << ' ').GetString();
        const ByteSpan body = in.Take(length);
        const std::optional<std::string> nested = body.empty() ? std::nullopt : ListRecords(body, name);
        testing::Message hex;
        for (const std::uint8_t byte : nested ? ByteSpan{} : body)
            hex << std::hex << ' ' << int{byte};
        lines += nested.value_or(name + ':' + hex.GetString() + '\n');
    }
    return lines;
}

/// Says where the records first differ.
testing::AssertionResult IsSameState(const Bytes& actual, const Bytes& expected) {
    if (actual == expected)
        return testing::AssertionSuccess();
    const std::string found = ListRecords(actual).value_or("");
    const std::string wanted = ListRecords(expected).value_or("");
    const auto place = static_cast<std::size_t>(std::ranges::mismatch(found, wanted).in1 - found.begin());
    const std::size_t start = place == 0 ? 0 : found.rfind('\n', place - 1) + 1;
    const auto lineOf = [start](const std::string& text) { return text.substr(start, text.find('\n', start) - start); };
    return testing::AssertionFailure() << "\n   found " << lineOf(found) << "\nexpected " << lineOf(wanted);
}

const RandomEdit& ChooseEdit(EditDice& dice) {
    const std::span<const RandomEdit> edits = GetRandomEdits();
    int left = dice.Below(std::transform_reduce(edits.begin(), edits.end(), 0, std::plus{},
                                                [](const RandomEdit& edit) { return edit.weight; }));
    return *std::ranges::find_if(edits, [&](const RandomEdit& edit) { return (left -= edit.weight) < 0; });
}

class RandomUndo : public ChartTest, public testing::WithParamInterface<std::uint32_t> {};

TEST_P(RandomUndo, EveryStepComesBackExactly) {
    EditDice dice{chart, GetParam()};
    AddLine(AddShapeAt(0, 0, "Start"), AddShapeAt(1, 1, "End"));
    document.GetUndoManager().RemoveAll();

    std::vector<Bytes> states{GetState(chart)};
    std::vector<const char*> names;
    for (int step = 0; step < kEditCount; ++step) {
        const RandomEdit& edit = ChooseEdit(dice);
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

INSTANTIATE_TEST_SUITE_P(Seeds, RandomUndo, testing::Range(1u, 9u));

}  // namespace
}  // namespace ledgrove
