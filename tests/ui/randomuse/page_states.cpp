// The pages' records split into their top records, and settings changes carried over to them.
#include "page_states.h"

#include <algorithm>

namespace ledgrove {
namespace {

// Takes a page's state apart into records of an id, a length and a body, and puts it together
// again with some bodies replaced. A settings change is found by comparing two states record by
// record, and is then laid over other states by record id. A record is replaced only where its id
// occurs once in the state, as the id alone could not tell two apart. Nothing is kept here between
// calls: contested offsets gather in the caller's map.
struct TopRecord {
    std::uint32_t id;
    ByteSpan body;
};

/// The records at the top of a page's state.
std::vector<TopRecord> SplitTopRecords(const Bytes& state) {
    std::vector<TopRecord> records;
    // A record's head is two 32-bit values, 8 bytes in all; fewer bytes left at the end are
    // dropped.
    for (ByteReader in{state}; in.BytesLeft() >= 2 * sizeof(std::uint32_t);) {
        const auto id = in.Read<std::uint32_t>();
        const auto length = in.Read<std::uint32_t>();
        // A length beyond the end is cut to what is left: 100 claimed with 12 left gives a body of
        // 12.
        records.push_back({id, in.Take(std::min<std::size_t>(length, in.BytesLeft()))});
    }
    return records;
}

bool IsSingle(const std::vector<TopRecord>& records, std::uint32_t id) {
    return std::ranges::count(records, id, &TopRecord::id) == 1;
}

/// The state with each top record's body as `rewrite(record, records)` gives it.
template <typename Rewrite>
Bytes RewriteTopRecords(const Bytes& state, const Rewrite& rewrite) {
    const std::vector<TopRecord> records = SplitTopRecords(state);
    Bytes result;
    const auto append = [&result](std::uint32_t value) {
        // Lowest byte first: 0x1234 is written as 34 12 00 00.
        for (int shift = 0; shift < 32; shift += 8)
            result.push_back(static_cast<std::uint8_t>(value >> shift));
    };
    for (const TopRecord& record : records) {
        const Bytes body = rewrite(record, records);
        append(record.id);
        // The length comes from the new body, which may be longer or shorter than the old one.
        append(static_cast<std::uint32_t>(body.size()));
        result.insert(result.end(), body.begin(), body.end());
    }
    return result;
}

}  // namespace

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
        // Looking through the old records is enough, as the ids of both states must agree at every
        // position for a result.
        if (!IsSingle(old, old[index].id))
            return std::nullopt;
        changed.emplace(now[index].id, SettingsChange{{old[index].body.begin(), old[index].body.end()},
                                                      {now[index].body.begin(), now[index].body.end()}});
    }
    // Two states with equal records give an empty map, not nullopt.
    return changed;
}

Bytes ApplySettingsChange(ByteSpan record, const SettingsChange& change) {
    const Bytes& before = change.before;
    const Bytes& after = change.after;
    // Offsets of the change mean nothing in a record of another size, so the record is replaced
    // whole.
    if (record.size() != before.size())
        return after;
    if (before.size() == after.size()) {
        Bytes result{record.begin(), record.end()};
        for (std::size_t index = 0; index < result.size(); ++index) {
            // From {0, 1, 2, 3} to {0, 1, 9, 3} only index 2 differs, so {5, 1, 2, 3} keeps its 5
            // and becomes {5, 1, 9, 3}.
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
    // The tail may not reach into the head, or the stretch between them would end before it
    // starts: from {1, 1} to {1, 1, 1} the head is 2 and the tail 0.
    while (tail < shorter - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    Bytes result{record.begin(), record.begin() + static_cast<std::ptrdiff_t>(head)};
    // From {0, 1, 2, 3} to {0, 1, 7, 8, 3} the head is 2 and the tail 1: {5, 1, 2, 6} gives 5, 1,
    // then 7, 8 from the change, then its own 6.
    result.insert(result.end(), after.begin() + static_cast<std::ptrdiff_t>(head),
                  after.end() - static_cast<std::ptrdiff_t>(tail));
    result.insert(result.end(), record.end() - static_cast<std::ptrdiff_t>(tail), record.end());
    return result;
}

Bytes WithSettings(const Bytes& state, const std::map<std::uint32_t, SettingsChange>& settings) {
    return RewriteTopRecords(state, [&settings](const TopRecord& record, const std::vector<TopRecord>& records) {
        const auto setting = settings.find(record.id);
        return setting != settings.end() && IsSingle(records, record.id)
                   ? ApplySettingsChange(record.body, setting->second)
                   : Bytes{record.body.begin(), record.body.end()};
    });
}

void NoteContested(const std::map<std::uint32_t, SettingsChange>& settings, ContestedBytes& contested) {
    for (const auto& [id, change] : settings) {
        // Once the size has changed, one offset no longer names the same byte before and after.
        if (change.before.size() != change.after.size())
            continue;
        for (std::size_t index = 0; index < change.after.size(); ++index) {
            if (change.before[index] != change.after[index])
                contested[id].insert(index);
        }
    }
}

Bytes WithContested(const Bytes& expected, const Bytes& actual, const ContestedBytes& contested) {
    if (contested.empty())
        return expected;
    const std::vector<TopRecord> found = SplitTopRecords(actual);
    return RewriteTopRecords(expected, [&](const TopRecord& record, const std::vector<TopRecord>& records) {
        Bytes body{record.body.begin(), record.body.end()};
        const auto offsets = contested.find(record.id);
        if (offsets == contested.end() || !IsSingle(records, record.id) || !IsSingle(found, record.id))
            return body;
        // The find cannot miss, since the id was just seen to occur once in the actual state.
        const ByteSpan other = std::ranges::find(found, record.id, &TopRecord::id)->body;
        if (other.size() != body.size())
            return body;
        for (const std::size_t index : offsets->second)
            body[index] = other[index];
        return body;
    });
}

}  // namespace ledgrove
