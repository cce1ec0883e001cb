// The kinds of input that the library reads: sound examples of each, and what is done with one.
#pragma once

#include <cstddef>
#include <string>

namespace ledgrove::fuzz {

/// What one input may take before it counts as a failure.
inline constexpr std::size_t kMostMemory = std::size_t{256} << 20;
inline constexpr unsigned kMostMilliseconds = 5000;

/// Clipboard data, as `clipboard_bundle.h` keeps it.
inline constexpr const char* kClipboardExtension = "clip";

/// A file's extension tells its kind.
void WriteCorpus(const std::string& folder);

/// Reads, draws, saves and frees the input. Refusing it is fine; any exception that comes out is a fault.
void Exercise(const std::string& path);

}  // namespace ledgrove::fuzz
