// Keeps other programs from writing a document's file while the document is open.
#pragma once

#include "platform/base/system/handles.h"

#include <string>

namespace ledgrove {

/// A file that cannot be opened simply stays unlocked.
class CFileLockHelper {
public:
    explicit CFileLockHelper(std::string path)
        : m_path{std::move(path)},
          m_file{AdoptFileHandle(
              ::CreateFileA(m_path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr))} {}

    const std::string& GetPath() const { return m_path; }

private:
    std::string m_path;
    KernelHandle m_file;
};

}  // namespace ledgrove
