// An archive of nested records: a 32-bit id, a 32-bit length, then the body.
#pragma once

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/base/io/archive.h"

namespace ledgrove {

/// A record id as a number, or as a value of its family's enumeration.
template <class T>
concept RecordId = std::is_enum_v<T> || std::is_integral_v<T>;

/// How often a pass reports how far it has read.
struct ProgressPace {
    /// Milliseconds from any origin. Without a clock, every record read is reported.
    std::function<std::uint32_t()> clock{};
    /// The least time between two reports. The first record read is always reported.
    std::uint32_t interval = 0;
};

/// Raw values may stand between the records nested in a body. Reads cannot leave the open record.
class CArchiveEx : public CArchive {
public:
    static constexpr int kCurrentVersion = 8;
    static constexpr std::size_t kRecordHeaderSize = 8;
    static constexpr std::size_t kMaxNesting = 64;

    CArchiveEx(CFile& file, ArchiveMode mode, int version = kCurrentVersion);
    /// Goes on in the file and the open record of `outer`.
    CArchiveEx(CArchiveEx& outer, int version);
    ~CArchiveEx() override;

    /// The version of the document format that this pass reads or writes.
    int GetVersion() const { return m_version; }
    int GetSubVersion() const { return m_subVersion; }
    void SetVersion(int version, int subVersion = 0);

    /// Storing: opens a record with this id. Loading: opens the next record, whatever its id. Answers the id.
    template <RecordId Id = std::uint32_t>
    Id BeginRec(Id id = {}) {
        return static_cast<Id>(OpenRecord(static_cast<std::uint32_t>(id)));
    }
    /// Storing: fills in the length. Loading: skips what was left unread.
    void EndRec();

    template <RecordId Id = std::uint32_t>
    Id RecID() const {
        return static_cast<Id>(m_open.back().id);
    }
    /// The length of the body being read.
    std::size_t RecLen() const { return m_open.back().length; }

    /// The next `count` bytes without consuming them; zeros stand for those behind the end of the file.
    Bytes View(std::size_t count);
    /// The same into a buffer of the caller's, which spares a small look an allocation.
    void View(MutableByteSpan into);

    /// A record without a body, such as the end record of a family.
    template <RecordId Id>
    void WriteRecord(Id id) {
        BeginRec(id);
        EndRec();
    }

    template <RecordId Id, std::invocable WriteBody>
    void WriteRecord(Id id, WriteBody&& writeBody) {
        BeginRec(id);
        writeBody();
        EndRec();
    }

    /// A record of one value: `ar.WriteValueRecord<std::int32_t>(id, x)`.
    template <Scalar T, RecordId Id>
    void WriteValueRecord(Id id, std::type_identity_t<T> value) {
        WriteRecord(id, [&] { Write<T>(value); });
    }

    template <RecordId Id>
    void WriteStringRecord(Id id, std::string_view text) {
        WriteRecord(id, [&] { WriteString(text); });
    }

    /// Offers each record before the end record to `read(id)`, which answers whether it took it; others are skipped.
    template <RecordId Id, std::predicate<Id> Reader>
    void ReadRecords(Id endId, Reader&& read) {
        ReadRecords(endId, read, [](std::uint32_t) { return true; });
    }

    /// The same, but a record that is not taken and whose id fails `mayStandHere` is a bad record and ends the
    /// reading. Answers whether the end record was reached.
    template <RecordId Id, std::predicate<Id> Reader, std::predicate<std::uint32_t> FamilyTest>
    bool ReadRecords(Id endId, Reader&& read, FamilyTest&& mayStandHere) {
        for (Id id = BeginRec<Id>(); id != endId; id = BeginRec<Id>()) {
            if (!read(id) && !SkipUntaken(mayStandHere(RecID())))
                return false;
            EndRec();
        }
        EndRec();
        return true;
    }

    /// The same for a family whose ids differ from its end record's in the low 12 bits only.
    template <RecordId Id, std::predicate<Id> Reader>
    bool ReadFamily(Id endId, Reader&& read) {
        constexpr std::uint32_t kIdsOfAFamily = 0xFFF;
        return ReadRecords(endId, read, [endId](std::uint32_t id) {
            return (id | kIdsOfAFamily) == static_cast<std::uint32_t>(endId);
        });
    }

    /// The open record may stand here but nobody takes it.
    void OnUnknownRecord() { ++m_unknownRecords; }
    /// The open record cannot belong here. Reading goes on. The archive that holds this one hears of it too.
    void OnBadRecord() {
        ++m_badRecords;
        if (m_outer)
            m_outer->OnBadRecord();
    }
    /// Reading cannot go on: throws CArchiveException.
    [[noreturn]] virtual void OnFatalError();

    int GetUnknownRecordCount() const { return m_unknownRecords; }
    int GetBadRecordCount() const { return m_badRecords; }

    /// Work that must wait until everything is read. A nested archive leaves it to the outermost one.
    void AddPostReadCleanup(std::function<void()> cleanup);
    /// Runs the clean-ups in the order added, and forgets them.
    void DoPostReadCleanup();

    /// Called with the file position when a record has been read, as often as `pace` allows.
    void SetProgressCallback(std::function<void(std::size_t)> callback, ProgressPace pace = {}) {
        m_progress = std::move(callback);
        m_progressPace = std::move(pace);
        m_lastProgress.reset();
    }

    /// Attachments carry what a reader learns about `owner` to a later step of the same pass, one for each type.
    template <class T>
    T* FindAttachment(const void* owner) const {
        const auto found = m_attachments.find({owner, &s_typeTag<T>});
        return found == m_attachments.end() ? nullptr : static_cast<T*>(found->second.get());
    }
    /// Finds the attachment, or adds a new one.
    template <class T>
    T& GetAttachment(const void* owner) {
        std::shared_ptr<void>& slot = m_attachments[{owner, &s_typeTag<T>}];
        if (!slot)
            slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }
    template <class T>
    void DeleteAttachment(const void* owner) {
        m_attachments.erase({owner, &s_typeTag<T>});
    }

private:
    struct OpenRecordInfo {
        std::uint32_t id;
        std::size_t bodyStart;
        std::size_t length;
        std::size_t outerLimit;
    };

    std::uint32_t OpenRecord(std::uint32_t id);
    /// Reports a record that nobody took. A bad one is closed too, and the answer is false.
    bool SkipUntaken(bool mayStandHere);
    /// Tells the progress callback where reading stands, if its pace allows a report now.
    void ReportProgress();

    CArchiveEx* m_outer = nullptr;
    std::size_t m_outerNesting = 0;
    int m_version;
    int m_subVersion = 0;
    int m_unknownRecords = 0;
    int m_badRecords = 0;
    std::vector<OpenRecordInfo> m_open;
    std::vector<std::function<void()>> m_cleanups;
    std::function<void(std::size_t)> m_progress;
    ProgressPace m_progressPace;
    /// The clock's reading at the last report.
    std::optional<std::uint32_t> m_lastProgress;
    /// Its address stands for the type. GCC 12 does not order `std::type_index` strictly across unnamed namespaces.
    template <class T>
    static inline char s_typeTag;
    /// By owner and type tag.
    std::map<std::pair<const void*, const void*>, std::shared_ptr<void>> m_attachments;
};

}  // namespace ledgrove
