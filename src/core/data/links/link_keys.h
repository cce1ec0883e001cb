// The key combinations by which a double click chooses among a shape's links.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace ledgrove {

/// The key state of a mouse message, with a bit for Alt. Files hold it as it came, so compare it normalised.
using LinkKeys = std::uint32_t;

inline constexpr LinkKeys kNoLinkKeys = 0;
inline constexpr LinkKeys kLinkKeyShift = 0x04;
inline constexpr LinkKeys kLinkKeyCtrl = 0x08;
inline constexpr LinkKeys kLinkKeyAlt = 0x20;
/// The left button's bit, which comparisons ignore. Alone it stands for "no such combination".
inline constexpr LinkKeys kLinkKeyButton = 0x01;

inline constexpr std::array LinkShortcutKeys{
    kNoLinkKeys,
    kLinkKeyCtrl,
    kLinkKeyShift,
    kLinkKeyAlt,
    kLinkKeyCtrl | kLinkKeyShift,
    kLinkKeyCtrl | kLinkKeyAlt,
    kLinkKeyShift | kLinkKeyAlt,
    kLinkKeyCtrl | kLinkKeyShift | kLinkKeyAlt,
};

LinkKeys NormalizeLinkKeys(LinkKeys keys);

/// "Ctrl+Alt+Shift"; empty for none.
std::string LinkKeysToText(LinkKeys keys);
/// The place in `LinkShortcutKeys`; 0 for a combination that is not there.
int LinkKeysToIndex(LinkKeys keys);
/// `kLinkKeyButton` for an index outside the table.
LinkKeys LinkIndexToKeys(int index);

}  // namespace ledgrove
