// What a form control holds, for each kind what of it the kind has, and its stored form.
#include "control_state.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace formcontrols {
namespace {

// Keeps what a control holds and turns it into bytes and back. One table with a row for each kind
// drives everything: the Has... queries read it, and SaveState and LoadState ask those queries
// which parts follow the value word and the caption. Writer and Reader are a matched pair, so the
// two functions must go through the parts in the same order. The kind itself is not among the
// bytes, so the caller of LoadState has to know it. Damaged bytes give no state at all rather than
// half of one.
struct KindFacts {
    const wchar_t* name;
    SIZEL extent;
    bool tick;
    bool caption;
    bool text;
    bool items;
    bool number;
};

// In the order of the kinds.
constexpr std::array<KindFacts, ledgrove::kFormControlKindCount> kFacts{{
    {L"Check Box", {3000, 600}, true, true, false, false, false},
    {L"Text Box", {4000, 700}, false, false, true, false, false},
    {L"Command Button", {3600, 800}, false, true, false, false, false},
    {L"Option Button", {3600, 600}, true, true, false, false, false},
    {L"List Box", {4000, 2500}, false, false, false, true, false},
    {L"Combo Box", {4000, 700}, false, false, true, true, false},
    {L"Toggle Button", {3600, 800}, true, true, false, false, false},
    {L"Spin Button", {700, 1300}, false, false, false, false, true},
    {L"Scroll Bar", {4000, 500}, false, false, false, false, true},
    {L"Label", {3000, 600}, false, true, false, false, false},
    {L"Image", {3000, 3000}, false, false, false, false, false},
}};

// A kind added to the list has its facts here too.
static_assert(std::ranges::none_of(kFacts, [](const KindFacts& facts) { return facts.name == nullptr; }));

// Indexes the table by the kind's number with no range check, so the rows must stand in the order
// of the enumeration and the kind must be one of its values.
const KindFacts& FactsOf(Kind kind) {
    return kFacts[static_cast<std::size_t>(kind)];
}

class Writer {
public:
    // The four bytes go out in the machine's own order, which is how Reader::Word copies them
    // back.
    void Word(std::uint32_t value) {
        const auto* bytes = reinterpret_cast<const BYTE*>(&value);
        m_bytes.insert(m_bytes.end(), bytes, bytes + sizeof value);
    }
    // The length counts characters, not bytes, and no terminator is written: "Label" becomes the
    // word 5 and then 10 bytes.
    void Text(const std::wstring& text) {
        Word(static_cast<std::uint32_t>(text.size()));
        const auto* bytes = reinterpret_cast<const BYTE*>(text.data());
        m_bytes.insert(m_bytes.end(), bytes, bytes + text.size() * sizeof(wchar_t));
    }
    void Bytes(std::span<const BYTE> bytes) {
        Word(static_cast<std::uint32_t>(bytes.size()));
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    }
    // Moves the bytes out, so it is the last call on a writer.
    std::vector<BYTE> Take() { return std::move(m_bytes); }

private:
    std::vector<BYTE> m_bytes;
};

/// Reads from the bytes, each read checked against what is left.
class Reader {
public:
    explicit Reader(std::span<const BYTE> bytes) : m_bytes{bytes} {}
    bool Word(std::uint32_t& value) {
        if (m_bytes.size() < sizeof value)
            return false;
        // Copied rather than read through a pointer, since after a text or a picture the next word
        // may lie at any address.
        std::memcpy(&value, m_bytes.data(), sizeof value);
        m_bytes = m_bytes.subspan(sizeof value);
        return true;
    }
    bool Text(std::wstring& text) {
        std::uint32_t length = 0;
        // The limit is tested before the multiplication counts, so the length in bytes is at most
        // 65534 and cannot wrap around.
        if (!Word(length) || length > kLongestText || m_bytes.size() < length * sizeof(wchar_t))
            return false;
        text.resize(length);
        std::memcpy(text.data(), m_bytes.data(), length * sizeof(wchar_t));
        m_bytes = m_bytes.subspan(length * sizeof(wchar_t));
        return true;
    }
    bool Bytes(std::vector<BYTE>& bytes) {
        std::uint32_t length = 0;
        if (!Word(length) || length > kLargestPicture || m_bytes.size() < length)
            return false;
        bytes.assign(m_bytes.begin(), m_bytes.begin() + length);
        m_bytes = m_bytes.subspan(length);
        return true;
    }
    [[nodiscard]] bool AtEnd() const { return m_bytes.empty(); }

private:
    std::span<const BYTE> m_bytes;
};

}  // namespace

bool HasTick(Kind kind) {
    return FactsOf(kind).tick;
}
bool HasCaption(Kind kind) {
    return FactsOf(kind).caption;
}
bool HasText(Kind kind) {
    return FactsOf(kind).text;
}
bool HasItems(Kind kind) {
    return FactsOf(kind).items;
}
bool HasNumber(Kind kind) {
    return FactsOf(kind).number;
}
bool HasPicture(Kind kind) {
    return kind == Kind::Image;
}
// A spin button counts as clicked although it has a number; of the two kinds with a number, the
// scroll bar alone is left out.
bool IsClickedOnly(Kind kind) {
    return !HasText(kind) && !HasItems(kind) && kind != Kind::ScrollBar;
}
const wchar_t* KindName(Kind kind) {
    return FactsOf(kind).name;
}
SIZEL DefaultExtent(Kind kind) {
    return FactsOf(kind).extent;
}

ControlState ControlState::New(Kind kind) {
    ControlState state;
    state.kind = kind;
    // The kinds that are typed into keep their text in the same field, so for them it has to start
    // empty.
    if (HasCaption(kind))
        state.caption = KindName(kind);
    return state;
}

// Takes 64 bits so that a step past the end of the 32-bit range arrives whole and is then clamped:
// 250 in a range of 0 to 100 becomes 100. The range may be given backwards; the smaller end is
// sorted out first because std::clamp needs its bounds in order.
bool ControlState::SetNumber(std::int64_t value) {
    const auto within = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(value, std::min(minimum, maximum), std::max(minimum, maximum)));
    return std::exchange(number, within) != within;
}

// The match is exact, upper and lower case included, and of equal items the first one is found.
std::int32_t ControlState::FindItem(const std::wstring& text) const {
    const auto found = std::ranges::find(items, text);
    return found == items.end() ? -1 : static_cast<std::int32_t>(found - items.begin());
}

std::wstring ControlState::ChosenText() const {
    // What was typed into a combo box need not be one of its items, so the text counts here and
    // not the chosen index.
    if (HasText(kind))
        return caption;
    return chosen >= 0 && chosen < static_cast<std::int32_t>(items.size()) ? items[chosen] : std::wstring{};
}

// Adds up the stored size anew on each call. For an empty list without a caption, an item of 5
// characters gives 12 + 4 + 10 = 26 bytes.
bool ControlState::CanAddItem(std::size_t length) const {
    if (items.size() >= kMostItems)
        return false;
    // The value word, the caption, the count and each item with its length, as SaveState writes them.
    std::size_t stored = 3 * sizeof(std::uint32_t) + caption.size() * sizeof(wchar_t);
    for (const std::wstring& item : items)
        stored += sizeof(std::uint32_t) + item.size() * sizeof(wchar_t);
    return stored + sizeof(std::uint32_t) + length * sizeof(wchar_t) <= kLargestList;
}

std::vector<BYTE> SaveState(const ControlState& state) {
    Writer writer;
    // One word serves three uses, which works because no kind has more than one of tick, number
    // and items. A choice of -1 is stored as 0xFFFFFFFF and turns back into -1 on loading.
    std::uint32_t value = 0;
    if (HasTick(state.kind))
        value = state.ticked ? 1 : 0;
    else if (HasNumber(state.kind))
        value = static_cast<std::uint32_t>(state.number);
    else if (HasItems(state.kind))
        value = static_cast<std::uint32_t>(state.chosen);
    writer.Word(value);
    writer.Text(state.caption);
    if (HasNumber(state.kind)) {
        writer.Word(static_cast<std::uint32_t>(state.minimum));
        writer.Word(static_cast<std::uint32_t>(state.maximum));
    }
    if (HasItems(state.kind)) {
        writer.Word(static_cast<std::uint32_t>(state.items.size()));
        for (const std::wstring& item : state.items)
            writer.Text(item);
    }
    if (HasPicture(state.kind))
        writer.Bytes(state.picture);
    return writer.Take();
}

std::optional<ControlState> LoadState(Kind kind, std::span<const BYTE> bytes) {
    ControlState state = ControlState::New(kind);
    Reader reader{bytes};
    std::uint32_t value = 0;
    if (!reader.Word(value) || !reader.Text(state.caption))
        return std::nullopt;
    state.ticked = HasTick(kind) && value != 0;
    if (HasNumber(kind)) {
        std::uint32_t minimum = 0;
        std::uint32_t maximum = 0;
        if (!reader.Word(minimum) || !reader.Word(maximum))
            return std::nullopt;
        state.minimum = static_cast<std::int32_t>(minimum);
        state.maximum = static_cast<std::int32_t>(maximum);
        // Set after the range is in place: a stored 500 in a range of 0 to 1000 would otherwise be
        // cut to 100 by the default range.
        state.SetNumber(static_cast<std::int32_t>(value));
    }
    if (HasItems(kind)) {
        std::uint32_t count = 0;
        // The count is checked before the items are made, so a damaged one cannot ask for a huge
        // list.
        if (!reader.Word(count) || count > kMostItems)
            return std::nullopt;
        state.items.resize(count);
        for (std::wstring& item : state.items) {
            if (!reader.Text(item))
                return std::nullopt;
        }
        const auto chosen = static_cast<std::int32_t>(value);
        // An index outside the list does not spoil the state; with 3 items, a stored 7 loads as no
        // choice.
        state.chosen = chosen >= 0 && chosen < static_cast<std::int32_t>(count) ? chosen : -1;
    }
    if (HasPicture(kind) && !reader.Bytes(state.picture))
        return std::nullopt;
    // Bytes left over mean that this is not a state of this kind, so they are refused as a short
    // stream is.
    if (!reader.AtEnd())
        return std::nullopt;
    return state;
}

}  // namespace formcontrols
