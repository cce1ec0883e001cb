// Replacing a file in one step, after the new one is whole.
#pragma once

#include <functional>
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

/// Writes the file a block at a time.
void WriteFileAtomically(const std::string& path, ByteSpan bytes);

/// For tests of failures: `hook` is called at each point of every replacement where a write can fail or the process
/// can die: before the new file is made, before each block is written to it, before it is flushed, and before it
/// takes the target's place. A hook that throws makes that point fail. An empty one removes it.
void SetReplacementHook(std::function<void()> hook);

}  // namespace ledgrove
