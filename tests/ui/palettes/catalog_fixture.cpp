/*
 * Redirects HKEY_LOCAL_MACHINE to a private key for the lifetime of a test and names there the
 * catalogue library that lies beside the test program, so code reading the machine's keys finds
 * that one.
 */
#include "catalog_fixture.h"

#include <filesystem>

#include "ui/palettes/media_catalog_link.h"

namespace ledgrove::test {

std::string CatalogLibraryPath() {
    char program[MAX_PATH]{};
    ::GetModuleFileNameA(nullptr, program, MAX_PATH);
    return (std::filesystem::path{program}.parent_path() / kMediaCatalogFileName).string();
}

PrivateMachineKeys::PrivateMachineKeys() {
    // The sandbox gives each test a HKEY_CURRENT_USER of its own, which is deleted after it.
    ::RegCreateKeyA(HKEY_CURRENT_USER, "PrivateMachine", &m_root);
    ::RegOverridePredefKey(HKEY_LOCAL_MACHINE, m_root);
}

// The mapping is removed before the key behind it is closed.
PrivateMachineKeys::~PrivateMachineKeys() {
    ::RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
    ::RegCloseKey(m_root);
}

void PrivateMachineKeys::SetDefault(const char* key, const std::string& value) {
    ::RegSetValueA(m_root, key, REG_SZ, value.c_str(), static_cast<DWORD>(value.size()));
}

CatalogTest::CatalogTest() {
    machine.SetDefault(kMediaCatalogKeys[0], CatalogLibraryPath());
}

}  // namespace ledgrove::test
