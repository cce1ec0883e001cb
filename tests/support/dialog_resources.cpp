// The copy of the resource library with a test's templates.
#include "support/dialog_resources.h"

#include <gtest/gtest.h>

#include "platform/base/text/resource_strings.h"
#include "support/sandbox.h"

namespace ledgrove::test {

// Gives a test its own resource library: a copy of the program's, with the test's dialog templates
// written in, loaded as data and set as the resource module. The constructor keeps the module that
// it replaced, and the destructor puts that one back, so nested objects must end in reverse order.
DialogResources::DialogResources(const std::map<UINT, std::vector<std::uint8_t>>& templates) {
    const std::string copy = TempPath("resources.dll");
    if (!::CopyFileA((GetOwnFolder() + "RUVOZID.DLL").c_str(), copy.c_str(), FALSE)) {
        ADD_FAILURE() << "The resource library could not be copied";
        return;
    }
    HANDLE update = ::BeginUpdateResourceA(copy.c_str(), FALSE);
    for (const auto& [id, bytes] : templates) {
        // UpdateResourceA takes a pointer to non-const data, so the map's bytes are copied first.
        std::vector<std::uint8_t> data = bytes;
        ::UpdateResourceA(update, MAKEINTRESOURCEA(5) /* a dialog */, MAKEINTRESOURCEA(id),
                          MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL), data.data(), static_cast<DWORD>(data.size()));
    }
    if (!update || !::EndUpdateResourceA(update, FALSE)) {
        ADD_FAILURE() << "The test's templates could not be added to the resource library";
        return;
    }
    m_module = ::LoadLibraryExA(copy.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    EXPECT_NE(m_module, nullptr);
    m_previous = SetResourceModule(m_module);
}

DialogResources::~DialogResources() {
    if (!m_module)
        return;
    // The copy must stop being the resource module before it is unloaded.
    SetResourceModule(m_previous);
    ::FreeLibrary(m_module);
}

}  // namespace ledgrove::test
