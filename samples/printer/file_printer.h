// A PostScript printer that writes its jobs into a file: Wine's PostScript driver with a small printer description.
#pragma once

#include <string>

namespace ledgrove::samples {

/// Installs the printer under that name where it is missing, with its description written (again) to
/// `descriptionPath`. Printers belong to the machine, so it stays for later runs. Answers whether the printer is there
/// afterwards.
bool InstallFilePrinter(const std::string& name, const std::string& descriptionPath);

}  // namespace ledgrove::samples
