// Replacing a file in one step, after the new one is whole.
#pragma once

#include <string>

#include "platform/base/io/bytes.h"
#include "platform/base/scope.h"

namespace ledgrove {

/// Write the new file under GetTemporaryPath, close it, then Commit. Without a commit the temporary file is deleted and
/// the target stays as it was. Failures throw CFileException.
class AtomicFile : NonCopyable {
public:
    explicit AtomicFile(std::string targetPath);
    ~AtomicFile();

    /// A free name in the target's folder.
    const std::string& GetTemporaryPath() const { return m_temporaryPath; }
    void Commit();

private:
    std::string m_targetPath;
    std::string m_temporaryPath;
    bool m_committed = false;
};

void WriteFileAtomically(const std::string& path, ByteSpan bytes);

}  // namespace ledgrove
