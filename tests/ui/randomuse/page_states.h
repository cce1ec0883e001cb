// What the random-use test keeps of the pages: each page's records as a step of the history left them, and the
// settings that a dialog changes with no step, carried over to the pages of every step kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/base/io/bytes.h"

namespace ledgrove {

/// A settings record as a dialog found it and as it left it.
struct SettingsChange {
    Bytes before;
    Bytes after;
};

/// The records of a settings change: those that differ between the two states, each of them the page's only record
/// of its id. Nothing when anything else changed.
std::optional<std::map<std::uint32_t, SettingsChange>> FindSettingsChange(const Bytes& before, const Bytes& after);

/// The settings as the change left them, over a record that other steps may have changed elsewhere: only the bytes
/// that the change changed are taken. A change that made the record longer or shorter (a font named where there was
/// none) replaces the stretch between the bytes that it left alone at either end, which keep what the record had
/// there: a flag before it may be one that a step of the history set.
Bytes ApplySettingsChange(ByteSpan record, const SettingsChange& change);

/// The state with the settings records as the change left them.
Bytes WithSettings(const Bytes& state, const std::map<std::uint32_t, SettingsChange>& settings);

/// The bytes of a page's top records, by record id, that a settings dialog has changed with no step. A step of the
/// history may set some of them too, by value, as its Undo puts back the value that it replaced: at a step made before
/// the change, what such a byte holds depends on which steps were undone since, and is not compared.
using ContestedBytes = std::map<std::uint32_t, std::set<std::size_t>>;

void NoteContested(const std::map<std::uint32_t, SettingsChange>& settings, ContestedBytes& contested);

/// The expected state with its contested bytes as the actual one has them, in the records that both have once and
/// at one size.
Bytes WithContested(const Bytes& expected, const Bytes& actual, const ContestedBytes& contested);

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

}  // namespace ledgrove
