// The media catalogue of the build, named in a private HKEY_LOCAL_MACHINE as an installation names it.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "platform/base/com/media_catalog.h"
#include "platform/base/system/handles.h"

namespace ledgrove::test {

/// The library beside the test program.
std::string CatalogLibraryPath();

/// While it lives, HKEY_LOCAL_MACHINE is a key of the test's own, in which the given key's default value is `path`.
class PrivateMachineKeys : NonCopyable {
public:
    PrivateMachineKeys();
    ~PrivateMachineKeys();
    void SetDefault(const char* key, const std::string& value);

private:
    HKEY m_root = nullptr;
};

/// The catalogue registered under the first key the engine reads.
class CatalogTest : public testing::Test {
protected:
    CatalogTest();
    PrivateMachineKeys machine;
};

}  // namespace ledgrove::test
