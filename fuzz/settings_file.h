// Settings kept in a file: every value below a registry key, each with the path of its key from there, its name, its
// type and its data.
#pragma once

#include <string>

#include "platform/base/io/bytes.h"
#include "platform/base/system/win32.h"

namespace ledgrove::fuzz {

Bytes CaptureSettings(HKEY root, const std::string& path);

/// Puts the file's values below the key in place of what was there. Throws when the file is no settings file.
void ApplySettings(ByteSpan settings, HKEY root, const std::string& path);

}  // namespace ledgrove::fuzz
