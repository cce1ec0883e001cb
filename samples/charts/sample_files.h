// The sample documents as files.
#pragma once

#include <functional>
#include <string>

namespace ledgrove {
class CGrovDoc;
}

namespace ledgrove::samples {

/// Gives the order-process sample its macro project, once its pages are built: a program that has the macro host adds
/// it, which the samples' charts cannot reach.
using AddMacros = std::function<void(CGrovDoc& document)>;

/// Writes each sample into the folder, and the process map also in every other format that can be written. With
/// `addMacros`, the process map of the current format carries its macro project.
void WriteSampleDocuments(const std::string& folder, const AddMacros& addMacros = {});

/// Saves each template into the folder as the document's own template save does, unless a file of its name is there.
void WriteTemplateDocuments(const std::string& folder);

}  // namespace ledgrove::samples
