// The failures that the library throws inside and turns into results at its boundary.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/base/system/win32.h"

namespace ledgrove {

/// Base of all our exceptions. `what()` is for developers; users get resource texts.
class CException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Stored data that cannot be read, or a value that its stored form cannot hold.
class CArchiveException : public CException {
public:
    enum class Cause { Generic = 1, ReadOnly, EndOfFile, WriteOnly, BadIndex, BadClass, BadSchema };

    explicit CArchiveException(Cause cause = Cause::Generic);
    Cause GetCause() const { return m_cause; }

private:
    Cause m_cause;
};

class CFileException : public CException {
public:
    enum class Cause {
        Generic = 1,
        FileNotFound,
        BadPath,
        TooManyOpenFiles,
        AccessDenied,
        InvalidFile,
        RemoveCurrentDir,
        DirectoryFull,
        BadSeek,
        HardIo,
        SharingViolation,
        LockViolation,
        DiskFull,
        EndOfFile,
    };

    explicit CFileException(Cause cause, std::string path = {});

    /// From a Win32 error code, or the low word of a storage result.
    static CFileException FromSystemError(DWORD error, std::string path = {});

    Cause GetCause() const { return m_cause; }
    const std::string& GetPath() const { return m_path; }

private:
    Cause m_cause;
    std::string m_path;
};

class COleException : public CException {
public:
    explicit COleException(HRESULT result);
    HRESULT GetResult() const { return m_result; }

private:
    HRESULT m_result;
};

/// The user chose to stop the operation after a question; nothing more needs saying.
class CUserException : public CException {
public:
    CUserException() : CException("stopped by the user") {}
};

/// The system refused a block of memory or a handle.
class CMemoryException : public CException {
public:
    CMemoryException() : CException("out of memory") {}
};

[[noreturn]] void ThrowArchiveException(CArchiveException::Cause cause = CArchiveException::Cause::BadIndex);

/// Throws COleException for a failed COM call.
void ThrowIfFailed(HRESULT result);

/// The COM result that stands for the exception being handled. Call it inside a catch block.
HRESULT ResultFromCaughtException() noexcept;

/// Runs the body of a COM method, so that no exception leaves it.
template <class Body>
HRESULT GuardComMethod(Body&& body) noexcept {
    try {
        return body();
    } catch (...) {
        return ResultFromCaughtException();
    }
}

}  // namespace ledgrove
