// Comparing a chart with what it was, for the tests of Undo and Redo.
#include "support/core/chart_state.h"

#include "platform/base/io/storage.h"
#include "support/core/chart_test.h"

#include <algorithm>

namespace ledgrove {
namespace {

constexpr std::uint8_t kCompoundFileSignature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

/// Each byte as a space and its digits, without a leading zero. States are compared in this form, so it must be quick.
std::string ListHex(ByteSpan bytes) {
    constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 3);
    for (const std::uint8_t byte : bytes) {
        hex += ' ';
        if (byte >= 0x10)
            hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0xF];
    }
    return hex;
}

/// A compound file holds bytes that its writer never set: what counts is its tree of streams.
void ListStorage(IStorage& storage, const std::string& path, std::string& lines) {
    for (const StorageElement& element : ListElements(storage)) {
        if (element.isStorage)
            ListStorage(*OpenSubStorage(storage, element.name), path + element.name + '/', lines);
        else
            lines += path + element.name + ':' + ListHex(ReadStream(storage, element.name).value_or(Bytes{})) + '\n';
    }
}

/// The body, with each compound file that it embeds after its 32-bit length listed by its streams, whatever its size.
std::string ListBody(ByteSpan body) {
    constexpr std::size_t kLengthSize = sizeof(std::uint32_t);
    const auto image = std::ranges::search(body, kCompoundFileSignature);
    const auto offset = static_cast<std::size_t>(image.begin() - body.begin());
    if (image.empty() || offset < kLengthSize)
        return ListHex(body);
    const std::size_t length = ByteReader{body.subspan(offset - kLengthSize)}.Read<std::uint32_t>();
    if (length > body.size() - offset)
        return ListHex(body);
    std::string lines = ListHex(body.first(offset - kLengthSize)) + " [";
    const ComPtr<IStorage> storage = OpenMemoryStorage(body.subspan(offset, length));
    ListStorage(*storage, {}, lines);
    return lines + ']' + ListBody(body.subspan(offset + length));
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
        lines += nested.value_or(name + ':' + ListBody(body) + '\n');
    }
    return lines;
}

struct RecordView {
    std::uint32_t id;
    ByteSpan body;
};

/// Nothing when the bytes are not a sequence of whole records.
std::optional<std::vector<RecordView>> SplitRecords(ByteSpan bytes) {
    std::vector<RecordView> records;
    for (ByteReader in{bytes}; !in.AtEnd();) {
        if (in.BytesLeft() < 2 * sizeof(std::uint32_t))
            return std::nullopt;
        const auto id = in.Read<std::uint32_t>();
        const auto length = in.Read<std::uint32_t>();
        if (id == 0 || length > in.BytesLeft())
            return std::nullopt;
        records.push_back({id, in.Take(length)});
    }
    return records;
}

/// Record by record; only bodies whose bytes differ are compared by what their compound files hold.
bool HaveSameContent(ByteSpan a, ByteSpan b) {
    if (std::ranges::equal(a, b))
        return true;
    const auto left = SplitRecords(a);
    const auto right = SplitRecords(b);
    if (!left || !right || left->empty() || right->empty())
        return ListBody(a) == ListBody(b);
    return left->size() == right->size() &&
           std::ranges::equal(*left, *right, [](const RecordView& x, const RecordView& y) {
               return x.id == y.id && HaveSameContent(x.body, y.body);
           });
}

}  // namespace

Bytes GetState(CChart& chart) {
    const ScopeExit restore{[&chart, next = chart.GetNextNumber()] { chart.SetNextNumber(next); }};
    chart.SetNextNumber({});
    return GetRecords(chart);
}

testing::AssertionResult IsSameState(const Bytes& actual, const Bytes& expected) {
    if (HaveSameContent(actual, expected))
        return testing::AssertionSuccess();
    const std::string found = ListRecords(actual).value_or("");
    const std::string wanted = ListRecords(expected).value_or("");
    const auto place = static_cast<std::size_t>(std::ranges::mismatch(found, wanted).in1 - found.begin());
    const std::size_t start = place == 0 ? 0 : found.rfind('\n', place - 1) + 1;
    const auto lineOf = [start](const std::string& text) { return text.substr(start, text.find('\n', start) - start); };
    return testing::AssertionFailure() << "\n   found " << lineOf(found) << "\nexpected " << lineOf(wanted);
}

}  // namespace ledgrove
