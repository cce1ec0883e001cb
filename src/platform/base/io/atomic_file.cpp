// Replacing a file in one step, after the new one is whole.
#include "platform/base/io/atomic_file.h"

#include "platform/base/exceptions.h"
#include "platform/base/io/file.h"
#include "platform/base/io/file_checks.h"
#include "platform/base/paths/paths.h"

namespace ledgrove {

AtomicFile::AtomicFile(std::string targetPath)
    : m_targetPath(std::move(targetPath)), m_temporaryPath(MakeTempFileName(m_targetPath)) {
    if (!m_temporaryPath.empty())
        return;
    const std::string_view folder = GetDirectoryPart(m_targetPath);
    const bool folderExists = folder.empty() || IsExistingFolder(folder);
    throw CFileException{folderExists ? CFileException::Cause::AccessDenied : CFileException::Cause::BadPath,
                         m_targetPath};
}

AtomicFile::~AtomicFile() {
    if (!m_committed)
        ::DeleteFileA(m_temporaryPath.c_str());
}

void AtomicFile::Commit() {
    if (!::MoveFileExA(m_temporaryPath.c_str(), m_targetPath.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        const DWORD error = ::GetLastError();
        throw CFileException::FromSystemError(error, m_targetPath);
    }
    m_committed = true;
}

void WriteFileAtomically(const std::string& path, ByteSpan bytes) {
    AtomicFile replacement{path};
    {
        CDiskFile file{replacement.GetTemporaryPath(), CDiskFile::Access::Create};
        file.Write(bytes);
        file.Flush();
    }
    replacement.Commit();
}

}  // namespace ledgrove
