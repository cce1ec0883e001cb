// The road from a document to a written file. The whole file is built in memory, and then replaces the old one.
#include "core/app/file_types.h"
#include "core/app/grov_app.h"
#include "core/app/messages.h"
#include "core/document/doc_data.h"
#include "core/document/storage/compound_image.h"
#include "core/document/storage/project_storages.h"
#include "core/document/storage/stream_names.h"
#include "core/model/records/memory_archive.h"
#include "core/ports/document_port.h"
#include "core/ports/filter_port.h"
#include "core/ports/macro_port.h"
#include "core/text/editing/text_edit.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/atomic_file.h"
#include "platform/base/io/file_checks.h"
#include "platform/base/io/storage.h"
#include "platform/base/text/strings.h"
#include "platform/framework/busy_cursor.h"
#include "platform/framework/ole_client_item.h"
#include "resources/document_ids.h"

namespace ledgrove {
namespace {

/// The last version whose header, and not a record, holds the password.
constexpr int kLastHeaderPasswordVersion = 4;

ResourceId ExplainSaveError(CFileException::Cause cause) {
    switch (cause) {
    case CFileException::Cause::BadPath:
        return IDS_SAVE_BAD_PATH;
    case CFileException::Cause::SharingViolation:
        return IDS_SAVE_IN_USE;
    case CFileException::Cause::DiskFull:
        return IDS_SAVE_DISK_FULL;
    default:
        return IDS_SAVE_CANNOT_WRITE;
    }
}

/// What a host learns from the last error when a save fails.
DWORD GetSystemError(CFileException::Cause cause) {
    switch (cause) {
    case CFileException::Cause::FileNotFound:
    case CFileException::Cause::BadPath:
        return ERROR_PATH_NOT_FOUND;
    case CFileException::Cause::AccessDenied:
        return ERROR_ACCESS_DENIED;
    case CFileException::Cause::SharingViolation:
        return ERROR_SHARING_VIOLATION;
    case CFileException::Cause::LockViolation:
        return ERROR_LOCK_VIOLATION;
    case CFileException::Cause::TooManyOpenFiles:
        return ERROR_TOO_MANY_OPEN_FILES;
    case CFileException::Cause::DiskFull:
        return ERROR_DISK_FULL;
    default:
        return ERROR_WRITE_FAULT;
    }
}

/// Whether the last part of a path is a name that a file may have.
bool IsValidFileName(std::string_view path) {
    constexpr std::string_view kNotInNames = "<>:\"|?*";
    const std::string_view name = path.substr(path.find_last_of("\\/") + 1);
    return !name.empty() && std::ranges::none_of(name, [&](char letter) {
        return static_cast<unsigned char>(letter) < ' ' || kNotInNames.find(letter) != std::string_view::npos;
    });
}

/// Only the older form of a password fits those headers, and a digest cannot be turned into it.
bool AgreesToFormOfPassword(const CGrovDoc& document) {
    return document.GetFormatVersion() > kLastHeaderPasswordVersion || !document.IsProtected() ||
           document.GetProtection().GetOlderForm() ||
           ShowMessageById(IDS_SAVE_WITHOUT_PASSWORD, MessageIcon::Warning, MessageButtons::YesNo) == Answer::Yes;
}

/// What an earlier save left in the storage, and this one writes again or no longer has.
void RemoveItemStorages(IStorage& storage) {
    for (const StorageElement& element : ListElements(storage)) {
        if (COleClientItem::IsItemStorageName(element.name))
            RemoveElement(storage, element.name);
    }
}

}  // namespace

class DocumentWriter {
public:
    explicit DocumentWriter(CGrovDoc& document) : m_document{document}, m_data{*document.m_data} {}

    /// Answers the compound file's bytes, which are null for another kind of file; nothing after a reported failure.
    std::optional<SharedBytes> Save(const std::string& path) try {
        const BusyCursor busy;
        if (IsLegacyDrawingFile(path))
            return ExportDrawing(path) ? std::optional{SharedBytes{}} : std::nullopt;
        if (m_document.GetFormatVersion() == kLegacyDrawingVersion || !AgreesToFormOfPassword(m_document))
            return std::nullopt;
        if (m_document.GetFormatVersion() >= kFirstCompoundVersion)
            return SaveCompoundFile(path);
        ReplaceFile(path, MakeContents());
        return SharedBytes{};
    } catch (const CUserException&) {
        return std::nullopt;  // The user declined a question, and needs no message about it.
    } catch (const CFileException& failure) {
        return ReportFailure(failure, path);
    } catch (const std::exception&) {
        return Report(IDS_FAILED_TO_SAVE, path);
    }

    /// Tells the user why the file could not be written, and leaves the reason in the last error.
    static std::nullopt_t ReportFailure(const CFileException& failure, const std::string& path) {
        if (failure.GetCause() == CFileException::Cause::BadPath && !IsValidFileName(path)) {
            Report(IDS_SAVE_BAD_NAME, path);
            ::SetLastError(ERROR_INVALID_NAME);
            return std::nullopt;
        }
        Report(ExplainSaveError(failure.GetCause()), path);
        ::SetLastError(GetSystemError(failure.GetCause()));
        return std::nullopt;
    }

    static std::nullopt_t Report(ResourceId message, const std::string& path) {
        ShowMessage({FormatResString(message, path), message, MessageIcon::Stop});
        ::SetLastError(ERROR_WRITE_FAULT);
        return std::nullopt;
    }

    /// A document that is still being read is not whole, and its reader still uses the storage that a save would
    /// replace: what its code asks then is refused as a failed save.
    static bool RefusedWhileRead(const CGrovDoc& document, const std::string& path) {
        if (!document.IsBeingRead())
            return false;
        Report(IDS_SAVE_CANNOT_WRITE, path);
        ::SetLastError(ERROR_BUSY);
        return true;
    }

    /// `whenWritten` runs once the storage is complete. Only when it returns does the document go on in the storage.
    void SaveToStorage(IStorage& target, bool adopt, const std::function<void()>& whenWritten) {
        const bool sameAsLoad = &target == m_document.GetRootStorage();
        const bool isCurrent = m_document.GetFormatVersion() == kCurrentFormatVersion;
        MacroPort& macros = Port<MacroPort>::Get();
        bool adopted = false;
        ScopeExit complete{[&] {
            macros.SaveProjectsCompleted(m_document, adopted ? &target : nullptr);
            m_data.components.SaveCompleted(adopted);
            if (adopted)
                m_document.SetRootStorage(ComPtr<IStorage>{&target});
        }};

        const auto items = m_document.KeepItemsIn(target);
        RemoveItemStorages(target);
        if (isCurrent) {
            m_data.components.Save(target, sameAsLoad);
            macros.SaveProjects(m_document, target, sameAsLoad);
            m_data.diagramClasses.SaveAll(target);
            SaveAnnotations(target);
        } else {
            // Version 7 is a compound file too: it keeps the code as it is now, not only as it was last saved.
            macros.SaveProjects(m_document, target, sameAsLoad);
            complete.Dismiss();
        }
        m_document.WriteChartStreams(target);
        WriteStream(target, kContentsStream, MakeContents());
        CarryProjectStorages(m_document, target);
        whenWritten();
        adopted = adopt;
        if (!isCurrent && adopted)
            macros.SaveProjectsCompleted(m_document, &target);
    }

    void SaveAnnotations(IStorage& target) const {
        if (!m_data.annotations)
            return;
        // A clone has a position of its own, and that of the stream itself is the host's.
        ComPtr<IStream> reader;
        ThrowIfFailed(m_data.annotations->Clone(reader.Put()));
        WriteStream(target, kAnnotationStream, ReadStream(*reader));
    }

    /// Only the current version holds annotations, so a document that has some is brought up to it.
    bool SaveAnewWithAnnotations(const std::string& path) {
        if (!m_data.annotations)
            return m_document.OnSaveDocument(path);
        const int version = std::exchange(m_document.m_formatVersion, kCurrentFormatVersion);
        const bool saved = !IsLegacyDrawingFile(path) && m_document.OnSaveDocument(path);
        if (!saved)
            m_document.m_formatVersion = version;
        return saved;
    }

    void ReplaceFile(const std::string& path, ByteSpan bytes) {
        // The document's own lock would keep it from replacing its file.
        std::optional<CFileLockHelper>& lock = m_data.file.lock;
        const ScopeExit lockAgain{[&lock, lockedPath = lock ? lock->GetPath() : std::string{}] {
            if (!lockedPath.empty())
                lock.emplace(lockedPath);
        }};
        lock.reset();
        WriteFileAtomically(path, bytes);
    }

    /// The file that was just written becomes the document's.
    void TakeFile(const std::string& writtenPath, SharedBytes image) {
        const std::string path = ParseFileName(writtenPath).value_or(writtenPath);
        m_data.file = {std::move(image), CFileLockHelper{path}, true, true};
        m_document.m_openPath = path;
        m_document.SetPathName(path);
        Port<DocumentPort>::Get().AddToRecentFileList(path);
    }

private:
    Bytes MakeContents() const {
        CMemFile file;
        CMemoryArchive ar{file, ArchiveMode::Store, &m_document};
        m_document.WriteContents(ar);
        return file.TakeBytes();
    }

    SharedBytes SaveCompoundFile(const std::string& path) {
        const CompoundImageBuilder builder;
        // The file names the class of its documents, by which a link to it finds the program that serves it.
        ThrowIfFailed(builder.GetStorage()->SetClass(CGrovApp::GetAppClsid()));
        SharedBytes image;
        SaveToStorage(*builder.GetStorage(), !m_document.IsEmbedded(), [&] {
            image = builder.Commit();
            ReplaceFile(path, *image);
        });
        return image;
    }

    bool ExportDrawing(const std::string& path) {
        CMemFile file;
        if (!Port<FilterPort>::Get().ExportLegacyDrawing(file, m_document))
            return false;
        ReplaceFile(path, file.GetBytes());
        return true;
    }

    CGrovDoc& m_document;
    CDocData& m_data;
};

bool CGrovDoc::OnSaveDocument(const std::string& path, SaveName name) {
    if (DocumentWriter::RefusedWhileRead(*this, path))
        return false;
    EndTextEdit();
    if (!FireBeforeSaveEvents())
        return false;
    DocumentWriter writer{*this};
    std::optional<SharedBytes> image;
    {
        const ScopedValue<std::string> nameInMessages{m_openPath, path};
        image = writer.Save(path);
    }
    if (!image)
        return false;

    if (name == SaveName::Replace) {
        writer.TakeFile(path, std::move(*image));
        m_readOnly = false;
        SetModifiedFlag(false);
    }
    Port<DocumentPort>::Get().OnDocumentNotice(*this, DocumentNotice::Saved);
    if (!m_isTemplate && !IsLegacyDrawingFile(path))
        FireSaveEvents();
    return true;
}

void CGrovDoc::OnSaveEmbedding(IStorage& storage) {
    const ScopedValue<int> version{m_formatVersion, kCurrentFormatVersion};
    const ScopedValue<bool> embedded{m_embedded, true};
    if (DocumentWriter::RefusedWhileRead(*this, GetOpenPath()))
        throw COleException{STG_E_INUSE};
    if (!FireBeforeSaveEvents())
        throw COleException{E_ABORT};
    DocumentWriter{*this}.SaveToStorage(storage, false, [&] { ThrowIfFailed(storage.Commit(STGC_ONLYIFCURRENT)); });
    if (&storage == GetRootStorage())
        SetModifiedFlag(false);
    FireSaveEvents();
}

IStream* CGrovDoc::GetAnnotationStream() const {
    return m_data->annotations.Get();
}

IStream& CGrovDoc::CreateAnnotationStream() {
    m_data->annotations = CreateMemoryStream();
    return *m_data->annotations;
}

bool CGrovDoc::SaveDrawingTo(const std::string& path) try {
    if (DocumentWriter::RefusedWhileRead(*this, path))
        return false;
    const bool inPlace = EqualsNoCase(ParseFileName(path).value_or(path), GetPathName());
    if (inPlace && !m_data->file.writable) {
        ShowMessage({FormatResString(IDS_SAVE_READ_ONLY, GetPathName()), IDS_SAVE_READ_ONLY, MessageIcon::Stop});
        ::SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    DocumentWriter writer{*this};
    // A flat or foreign file has no storage to copy, and no place for annotations.
    if (!m_data->file.image || m_data->file.image->empty())
        return inPlace ? !m_data->annotations : writer.SaveAnewWithAnnotations(path);

    const ComPtr<IStorage> copy = OpenMemoryStorage(m_data->file.image);
    writer.SaveAnnotations(*copy);
    auto image = std::make_shared<const Bytes>(StorageToBytes(*copy));
    const std::string target = inPlace ? GetPathName() : path;
    try {
        writer.ReplaceFile(target, *image);
    } catch (const CFileException& failure) {
        DocumentWriter::ReportFailure(failure, target);
        return false;
    }
    writer.TakeFile(target, std::move(image));
    return true;
} catch (const CException&) {
    DocumentWriter::Report(IDS_FAILED_TO_SAVE, path);
    return false;
}

}  // namespace ledgrove
