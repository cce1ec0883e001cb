// The application object as outside programs find it: "TAMGrov.Application", served by the editor program, with the
// dispatch model's type library. A person asks for it (`ledgrove-edit.exe /RegServer`); nothing enters it unasked.
#pragma once

#include <string>

#include <windows.h>

namespace ledgrove {

/// The program id by which outside programs create the application object.
inline constexpr const char* kAutoAppProgId = "TAMGrov.Application";

/// The class id of the application object, as the type library gives it.
const CLSID& GetAutoAppClassId();

/// Registers the dispatch model's type library from the module that holds it, then enters the class under its
/// program id with `server` (a program, started by COM when no program serves the class yet) as its local server:
/// for the user, and where this system's COM looks. False, with nothing entered, when the type library cannot be
/// registered or a key cannot be written.
bool RegisterAutoAppServer(const std::string& server);
/// Takes the class, its program id and the type library's registration out again. A key that is already missing
/// counts as taken out.
bool UnregisterAutoAppServer();

/// Deletes `subkey` of `key` with all its subkeys, the deepest first. Answers the last result; a subkey that cannot
/// be opened answers the failure to open it.
LSTATUS RegDeleteKeyTree(HKEY key, const std::string& subkey);

}  // namespace ledgrove
