// The sixteen formats in which text fields show a date or a time.
#pragma once

#include <string>

#include "platform/base/system/win32.h"

namespace ledgrove {

inline constexpr int kDateTimeFormatCount = 16;

// The formats that the library itself chooses.
inline constexpr int kShortDateFormat = 0;
inline constexpr int kLongDateFormat = 2;
inline constexpr int kTimeFormat = 12;

/// Empty for a format outside 0 to 15.
std::string FormatFieldDateTime(int format, const SYSTEMTIME& time);
/// An OLE date. For 0, which stands for none, and for one that is not valid, the string `invalidId`.
std::string FormatFieldDateTime(int format, DATE date, unsigned invalidId);
/// The present local time.
std::string FormatFieldDateTime(int format);

}  // namespace ledgrove
