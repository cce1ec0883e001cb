// The kinds of input that the library reads: sound examples of each, and what is done with one.
#pragma once

#include <string>

namespace ledgrove::fuzz {

/// A file's extension tells its kind.
void WriteCorpus(const std::string& folder);

/// Reads, draws, saves and frees the input. Refusing it is fine; any exception that comes out is a fault.
void Exercise(const std::string& path);

}  // namespace ledgrove::fuzz
