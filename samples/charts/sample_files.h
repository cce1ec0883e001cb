// The sample documents as files.
#pragma once

#include <string>

namespace ledgrove::samples {

/// Writes each sample into the folder, and the process map also in every other format that can be written.
void WriteSampleDocuments(const std::string& folder);

}  // namespace ledgrove::samples
