// Comparing a chart with what it was, for the tests of Undo and Redo.
#include "support/core/chart_state.h"

#include "support/core/chart_test.h"

namespace ledgrove {
namespace {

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

}  // namespace

Bytes GetState(CChart& chart) {
    const ScopeExit restore{[&chart, next = chart.GetNextNumber()] { chart.SetNextNumber(next); }};
    chart.SetNextNumber({});
    return GetRecords(chart);
}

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

}  // namespace ledgrove
