// A resource library for a test: the program's own, with dialog templates of the test's added.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include <windows.h>

namespace ledgrove::test {

/// Copies the resource library into the test's folder, adds the templates under their ids and makes the copy the
/// resource library while it lives.
class DialogResources {
public:
    explicit DialogResources(const std::map<UINT, std::vector<std::uint8_t>>& templates);
    ~DialogResources();
    DialogResources(const DialogResources&) = delete;
    DialogResources& operator=(const DialogResources&) = delete;

private:
    HMODULE m_module = nullptr;
    HMODULE m_previous = nullptr;
};

}  // namespace ledgrove::test
