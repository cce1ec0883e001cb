// The kinds of input that the library reads: sound examples of each, and what is done with one.
#pragma once

#include <cstddef>
#include <string>

#include "platform/base/system/win32.h"

namespace ledgrove {
class CChart;
class CGrovDoc;
}  // namespace ledgrove

namespace ledgrove::fuzz {

/// What one input may take before it counts as a failure.
inline constexpr std::size_t kMostMemory = std::size_t{256} << 20;
inline constexpr unsigned kMostMilliseconds = 5000;
/// What the program holds of the heap, which the fuzzer's allocator counts.
std::size_t GetLiveHeapBytes();

/// Clipboard data, as `clipboard_bundle.h` keeps it.
inline constexpr const char* kClipboardExtension = "clip";

/// A file's extension tells its kind.
void WriteCorpus(const std::string& folder);

/// Draws every page, and saves the document beside the input, as `SavedCopyPath`.
void DrawAndSave(CGrovDoc& document, const std::string& path);
std::string SavedCopyPath(const std::string& path);
/// As a palette or a drop makes a shape of the data.
void DrawShapeOf(CChart& chart, IDataObject& data);

/// Reads, draws, saves and frees the input. Refusing it is fine; any exception that comes out is a fault. Answers
/// the fault found that is no crash, empty when none: a document that was read in part, or that ends early
/// (`endsEarly`: the input was cut short), opening without telling the person that it is damaged.
std::string Exercise(const std::string& path, bool endsEarly);

}  // namespace ledgrove::fuzz
