// The framing of records.
#include "platform/base/io/record_archive.h"

#include <algorithm>

namespace ledgrove {

// Frames records by writing a length of zero and filling it in when the record closes, and on
// loading by narrowing m_readLimit to the body. OpenRecord pushes onto m_open and EndRec pops, so
// each opening needs its own close, innermost first. A nested archive has its own stack over the
// same file, but starts from the outer read limit and counts its depth on top of the outer one's.
CArchiveEx::CArchiveEx(CFile& file, ArchiveMode mode, int version) : CArchive(file, mode), m_version(version) {}

CArchiveEx::CArchiveEx(CArchiveEx& outer, int version)
    : CArchive(outer.GetFile(), outer.GetMode()),
      m_outer(&outer),
      m_outerNesting(outer.m_outerNesting + outer.m_open.size()),
      m_version(version) {
    m_readLimit = outer.m_readLimit;
}

CArchiveEx::~CArchiveEx() = default;

void CArchiveEx::SetVersion(int version, int subVersion) {
    m_version = version;
    m_subVersion = subVersion;
}

std::uint32_t CArchiveEx::OpenRecord(std::uint32_t id) {
    if (m_outerNesting + m_open.size() >= kMaxNesting)
        ThrowArchiveException();
    std::size_t length = 0;
    if (IsStoring()) {
        Write<std::uint32_t>(id);
        Write<std::uint32_t>(0);
    } else {
        id = Read<std::uint32_t>();
        length = Read<std::uint32_t>();
        if (length > BytesLeft())
            ThrowArchiveException(CArchiveException::Cause::EndOfFile);
    }
    const std::size_t bodyStart = GetFilePosition();
    m_open.push_back({id, bodyStart, length, m_readLimit});
    if (IsLoading())
        m_readLimit = bodyStart + length;
    return id;
}

void CArchiveEx::EndRec() {
    const OpenRecordInfo record = m_open.back();
    m_open.pop_back();
    if (IsStoring()) {
        const std::size_t end = GetFilePosition();
        // The length sits in the four bytes before the body: for a body from 8 to 20, 12 is
        // written at offset 4, then writing goes on at 20.
        SeekFile(record.bodyStart - sizeof(std::uint32_t));
        Write<std::uint32_t>(static_cast<std::uint32_t>(end - record.bodyStart));
        SeekFile(end);
        return;
    }
    m_readLimit = record.outerLimit;
    SeekFile(record.bodyStart + record.length);
    if (m_progress)
        ReportProgress();
}

void CArchiveEx::ReportProgress() {
    if (m_progressPace.clock) {
        const std::uint32_t now = m_progressPace.clock();
        // Unsigned subtraction survives a wrap of the clock: from 0xFFFFFFF0 to 0x10 is 32
        // milliseconds.
        if (m_lastProgress && now - *m_lastProgress < m_progressPace.interval)
            return;
        m_lastProgress = now;
    }
    m_progress(GetFilePosition());
}

// A tolerated record stays open for the loop in ReadRecords to close; a bad one is closed here,
// because that loop returns at once.
bool CArchiveEx::SkipUntaken(bool mayStandHere) {
    if (mayStandHere) {
        OnUnknownRecord();
    } else {
        OnBadRecord();
        EndRec();
    }
    return mayStandHere;
}

Bytes CArchiveEx::View(std::size_t count) {
    Bytes bytes(count);
    View(bytes);
    return bytes;
}

void CArchiveEx::View(MutableByteSpan into) {
    // A short read leaves these zeros standing behind the bytes that came.
    std::ranges::fill(into, std::uint8_t{0});
    const std::size_t position = GetFilePosition();
    GetFile().Read(into);
    SeekFile(position);
}

void CArchiveEx::OnFatalError() {
    ThrowArchiveException(CArchiveException::Cause::BadSchema);
}

void CArchiveEx::AddPostReadCleanup(std::function<void()> cleanup) {
    if (m_outer) {
        m_outer->AddPostReadCleanup(std::move(cleanup));
    } else {
        m_cleanups.push_back(std::move(cleanup));
    }
}

void CArchiveEx::DoPostReadCleanup() {
    while (!m_cleanups.empty()) {
        // The list is emptied before it runs, so a clean-up may add others; they wait for the next
        // round.
        for (const auto& cleanup : std::exchange(m_cleanups, {}))
            cleanup();
    }
}

}  // namespace ledgrove
