// A PostScript printer of the tests' own, which prints into a file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <windows.h>

#include <commdlg.h>

#include "support/sandbox.h"

namespace ledgrove::test {

/// The test printer as a print dialog names it: its driver, device and port (the output file), and its settings.
struct PrinterChoice {
    std::vector<char> names;
    std::vector<std::uint8_t> settings;

    const DEVNAMES& GetNames() const { return *reinterpret_cast<const DEVNAMES*>(names.data()); }
    const DEVMODEA& GetSettings() const { return *reinterpret_cast<const DEVMODEA*>(settings.data()); }
};

/// The test printer, installed where it is missing, printing into `outputPath`.
PrinterChoice ChooseTestPrinter(const std::string& outputPath);

/// Hold one while a test prints: the test processes share the one printer of the machine, and two jobs on it at once
/// get in each other's way. The spooler numbers the jobs of each process from 1 and keeps their files in one folder
/// for all processes, so that two processes printing at once write one spool file.
struct PrinterLock : MachineLock {
    PrinterLock() : MachineLock("Printing") { ExpectTurnWith("printer"); }
};

/// Installs the printer where it is missing and answers its name. Printers belong to the machine, so it stays for
/// later runs.
const char* InstallTestPrinter();

}  // namespace ledgrove::test
