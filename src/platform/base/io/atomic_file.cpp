// Replacing a file in one step, after the new one is whole.
#include "platform/base/io/atomic_file.h"

#include <algorithm>

#include "platform/base/exceptions.h"
#include "platform/base/io/file.h"
#include "platform/base/io/file_checks.h"
#include "platform/base/paths/paths.h"

namespace ledgrove {
namespace {

/// Small enough that a process can die with a document half written, large enough to cost nothing.
constexpr std::size_t kBlockSize = 16 * 1024;

std::function<void()>& GetReplacementHook() {
    // One hook serves the whole process. It is made on first use and handed out by reference, so
    // that SetReplacementHook changes the one that ReachFailurePoint calls.
    static std::function<void()> hook;
    return hook;
}

void ReachFailurePoint() {
    if (const std::function<void()>& hook = GetReplacementHook())
        hook();
}

std::string ReserveTemporaryName(const std::string& targetPath) {
    // This runs while AtomicFile is still being constructed, so a hook that throws here leaves no
    // object and its destructor does not run.
    ReachFailurePoint();
    return MakeTempFileName(targetPath);
}

}  // namespace

AtomicFile::AtomicFile(std::string targetPath)
    : m_targetPath(std::move(targetPath)), m_temporaryPath(ReserveTemporaryName(m_targetPath)) {
    if (!m_temporaryPath.empty())
        return;
    const std::string_view folder = GetDirectoryPart(m_targetPath);
    // A bare file name has no folder part and means the current folder, which counts as existing,
    // so the cause is then AccessDenied.
    const bool folderExists = folder.empty() || IsExistingFolder(folder);
    throw CFileException{folderExists ? CFileException::Cause::AccessDenied : CFileException::Cause::BadPath,
                         m_targetPath};
}

AtomicFile::~AtomicFile() {
    // This also covers a Commit that threw, since m_committed is set only after the move has
    // succeeded.
    if (!m_committed)
        ::DeleteFileA(m_temporaryPath.c_str());
}

void AtomicFile::Commit() {
    ReachFailurePoint();
    if (!::MoveFileExA(m_temporaryPath.c_str(), m_targetPath.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        // The error is read at once, before building the exception can make calls that replace it.
        const DWORD error = ::GetLastError();
        throw CFileException::FromSystemError(error, m_targetPath);
    }
    m_committed = true;
}

void WriteFileAtomically(const std::string& path, ByteSpan bytes) {
    AtomicFile replacement{path};
    {
        // The inner block ends the file's life before Commit moves it, and also before
        // `replacement` deletes it when a write throws.
        CDiskFile file{replacement.GetTemporaryPath(), CDiskFile::Access::Create};
        // 40,000 bytes go out as 16,384, 16,384 and 7,232. Empty input skips the loop, and an
        // empty file still replaces the target.
        for (std::size_t start = 0; start < bytes.size(); start += kBlockSize) {
            ReachFailurePoint();
            file.Write(bytes.subspan(start, std::min(kBlockSize, bytes.size() - start)));
        }
        ReachFailurePoint();
        file.Flush();
    }
    replacement.Commit();
}

void SetReplacementHook(std::function<void()> hook) {
    GetReplacementHook() = std::move(hook);
}

}  // namespace ledgrove
