/*
 * Builds a macro project in memory, saves it into a sub-storage of a new storage file and commits
 * both, so that a test gets an extension on disk from a string of code.
 */
#include "support/automation/extension_files.h"

#include <stdexcept>

#include "automation/macros/extension_project.h"
#include "automation/macros/macro_project.h"
#include "platform/base/io/storage.h"

namespace ledgrove::test {

std::string WriteExtensionFile(const std::string& path, const std::string& extensionCode) {
    CMacroProject written{MacroProjectKind::Extension, std::string{kExtensionProjectName}};
    written.EnsureModule("ThisApplication");
    written.EnsureModule(kExtensionModuleName);
    written.SetModuleText(kExtensionModuleName, extensionCode);
    const ComPtr<IStorage> file = CreateStorageFile(path);
    const ComPtr<IStorage> project = CreateSubStorage(*file, kExtensionProjectStorage);
    written.Save(*project);
    // In transacted mode a sub-storage's commit reaches only its parent, so the file is committed
    // last.
    if (FAILED(project->Commit(STGC_DEFAULT)) || FAILED(file->Commit(STGC_DEFAULT)))
        throw std::runtime_error{"cannot write " + path};
    return path;
}

}  // namespace ledgrove::test
