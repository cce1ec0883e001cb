// The editor as a program of its own, started on a file as a person starts it, and what its start costs the machine.
#pragma once

#include <string>

namespace ledgrove::bench {

/// Starts the editor beside the benchmark on `path`, `rounds` times, and answers the median processor time of its
/// process and of the Wine server, in milliseconds, from the start until the editor has been idle for 300 ms. The
/// editor is closed between rounds. Its settings are empty for each round and those that a person had are put back
/// at the end. Throws when the Wine server's processor time cannot be read.
double MeasureEditorStart(const std::string& path, int rounds);

}  // namespace ledgrove::bench
