// A PostScript printer of the tests' own, which prints into a file.
#pragma once

namespace ledgrove::test {

/// Installs the printer where it is missing and answers its name. Printers belong to the machine, so it stays for
/// later runs.
const char* InstallTestPrinter();

}  // namespace ledgrove::test
