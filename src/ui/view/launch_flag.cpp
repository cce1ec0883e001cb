// The word that each diagram view shares with the chart server through named shared memory.
#include "ui/view/launch_flag.h"

namespace ledgrove {

LaunchFlag::LaunchFlag()
    : m_mapping{::CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(std::uint32_t),
                                     kLaunchFlagName)} {
    const bool existed = ::GetLastError() == ERROR_ALREADY_EXISTS;
    if (!m_mapping)
        return;
    m_word.reset(static_cast<std::uint32_t*>(
        ::MapViewOfFile(m_mapping.get(), FILE_MAP_ALL_ACCESS, 0, 0, sizeof(std::uint32_t))));
    if (m_word && !existed)
        *m_word = 0;
}

void LaunchFlag::Set() const {
    if (m_word)
        *m_word = 1;
}

}  // namespace ledgrove
