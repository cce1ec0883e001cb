// Where the Find and Replace dialog looks: the entry of its list of places that the next dialog starts with.
#pragma once

namespace ledgrove {

/// From 0: texts, fields, notes, everything. Any other entry is left alone.
void RememberFindScopeEntry(int entry);
[[nodiscard]] int GetRememberedFindScopeEntry();

}  // namespace ledgrove
