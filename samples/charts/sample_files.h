// The sample documents as files.
#pragma once

#include <string>

namespace ledgrove::samples {

/// Writes each sample into the folder, and the process map also in every other format that can be written.
void WriteSampleDocuments(const std::string& folder);

/// Saves each template into the folder as the document's own template save does, unless a file of its name is there.
void WriteTemplateDocuments(const std::string& folder);

}  // namespace ledgrove::samples
