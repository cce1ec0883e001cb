// Extension files written for a test, as the macro editor would save them.
#pragma once

#include <string>

namespace ledgrove::test {

/// Writes an extension file at the path whose "ThisExtension" module holds the code, beside an empty
/// "ThisApplication"; answers the path.
std::string WriteExtensionFile(const std::string& path, const std::string& extensionCode);

}  // namespace ledgrove::test
