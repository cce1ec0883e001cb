// Compares and names key combinations.
#include "core/data/links/link_keys.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace ledgrove {

// Turns a raw mouse key state into a form that can be compared, and that form into text or a place
// in the shortcut table. Both conversions normalise first, so 0x1B (button, Ctrl, old Alt) becomes
// 0x28, which reads "Ctrl+Alt" and stands at index 5.
LinkKeys NormalizeLinkKeys(LinkKeys keys) {
    // Older versions stored Alt as its virtual key code, which has these two bits.
    constexpr LinkKeys kOldAlt = 0x12;
    return (keys & ~(kLinkKeyButton | kOldAlt)) | ((keys & kOldAlt) != 0 ? kLinkKeyAlt : 0);
}

std::string LinkKeysToText(LinkKeys keys) {
    static constexpr std::pair<LinkKeys, std::string_view> kNames[] = {
        {kLinkKeyCtrl, "Ctrl"}, {kLinkKeyAlt, "Alt"}, {kLinkKeyShift, "Shift"}};
    std::string text;
    for (const auto& [key, name] : kNames) {
        if ((NormalizeLinkKeys(keys) & key) != 0)
            text.append(text.empty() ? "" : "+").append(name);
    }
    return text;
}

int LinkKeysToIndex(LinkKeys keys) {
    // The button's bit alone normalises to 0 and so finds entry 0, the same answer as for a
    // combination that is not in the table.
    const auto found = std::ranges::find(LinkShortcutKeys, NormalizeLinkKeys(keys));
    return found == LinkShortcutKeys.end() ? 0 : static_cast<int>(found - LinkShortcutKeys.begin());
}

LinkKeys LinkIndexToKeys(int index) {
    return index >= 0 && index < std::ssize(LinkShortcutKeys) ? LinkShortcutKeys[index] : kLinkKeyButton;
}

}  // namespace ledgrove
