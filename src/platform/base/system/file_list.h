// The list of files that the shell hands over when files are dragged or dropped: a header, then the names from the
// offset that it gives, each ended by a 0, and one more 0 after the last; in wide characters when the header says so.
#pragma once

#include <string>
#include <vector>

#include "platform/base/io/bytes.h"

namespace ledgrove {

/// The names in the list. The bytes may come from any program: they are read only within their end, which also ends
/// the last name when its 0 is missing, and a header that points outside them gives none.
std::vector<std::string> ReadFileList(ByteSpan list);

}  // namespace ledgrove
