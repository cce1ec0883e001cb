// The road from a file, or a container's storage, to a filled document.
#include "core/app/file_types.h"
#include "core/app/grov_app.h"
#include "core/app/messages.h"
#include "core/document/doc_data.h"
#include "core/document/named_classes.h"
#include "core/document/storage/project_storages.h"
#include "core/document/storage/stream_names.h"
#include "core/model/chart/chart.h"
#include "core/model/events/macro_events.h"
#include "core/model/page/page_layout.h"
#include "core/model/records/memory_archive.h"
#include "core/ports/document_port.h"
#include "core/ports/event_port.h"
#include "core/ports/filter_port.h"
#include "core/ports/macro_port.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/compound_check.h"
#include "platform/base/io/file_checks.h"
#include "platform/base/io/storage.h"
#include "platform/base/scope.h"
#include "platform/framework/busy_cursor.h"
#include "resources/app_ids.h"
#include "resources/document_ids.h"

namespace ledgrove {
namespace {

// Fills a document from a path or from a storage that a container hands over. For a path,
// DocumentReader reads the whole file into memory, settles whether it can be written, and picks a
// reader by content and name; compound files go through LoadFromStorage, which embedded documents
// enter directly. The document counts as being read until that is over, and Finish then clears the
// traces of loading. Failures on the path road end as a message and false, whereas those of an
// embedding leave as exceptions.
constexpr std::string_view kOle1Stream = "\001Ole10Native";
constexpr wchar_t kOle1Converter[] = L"ConvertTAM40";
constexpr DISPID kConvertMethod = 1;

/// A failure that the user has been told of.
class ReportedFailure : public CArchiveException {};

class ContentsArchive final : public CMemoryArchive {
public:
    ContentsArchive(CFile& file, CGrovDoc& document) : CMemoryArchive{file, ArchiveMode::Load, &document} {}

    // Whether the base method returns or throws an archive exception, ReportedFailure is what
    // leaves, so that Open shows no second message.
    [[noreturn]] void OnFatalError() override try {
        CMemoryArchive::OnFatalError();
        throw ReportedFailure{};
    } catch (const CArchiveException&) {
        throw ReportedFailure{};
    }
};

ResourceId ExplainFileError(CFileException::Cause cause) {
    using enum CFileException::Cause;
    if (cause == FileNotFound || cause == BadPath)
        return IDS_FILE_NOT_FOUND;
    return cause == SharingViolation || cause == LockViolation ? IDS_FILE_IN_USE : IDS_CANNOT_READ_FILE;
}

// Tests by opening: a read-only file, or one that another program holds open in a conflicting way,
// fails. OPEN_EXISTING keeps the test from creating a file, and the adopted handle is closed
// before the return.
bool CanOpenForWriting(const std::string& path) {
    return AdoptFileHandle(::CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                         OPEN_EXISTING, 0, nullptr)) != nullptr;
}

// Under automation, or with the message suppressed, the answer is yes without a question, and the
// document opens read-only.
bool AgreesToReadOnly(const std::string& path) {
    if (GetGrovApp().IsAutomationCall() || Port<UserPort>::Get().IsMessageSuppressed(IDS_OPEN_READ_ONLY))
        return true;
    return ShowMessage({.text = FormatResString(IDS_OPEN_READ_ONLY, path),
                        .id = IDS_OPEN_READ_ONLY,
                        .icon = MessageIcon::Question,
                        .buttons = MessageButtons::OkCancel,
                        .suppressible = true}) == Answer::Ok;
}

/// False when the storage holds an OLE 1 object that the outside converter does not turn into a document. The
/// converter is another program, which runs only when the person agrees.
bool ConvertOle1Document(IStorage& root, CGrovDoc& document) {
    // Without this stream there is nothing to convert, which counts as success.
    if (!OpenStream(root, kOle1Stream))
        return true;
    CLSID converterClass{};
    if (FAILED(::CLSIDFromProgID(kOle1Converter, &converterClass)))
        return false;
    // Null when the person refuses or the object cannot be made; the return statement tests it
    // before the call.
    const auto converter =
        CreateNamedObject<IDispatch>(&document, converterClass, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER);
    VARIANT argument{};
    argument.vt = VT_UNKNOWN;
    // A plain VARIANT, which releases nothing at the end of the scope: the storage is only lent
    // for the call.
    argument.punkVal = &root;
    DISPPARAMS arguments{&argument, nullptr, 1, 0};
    Variant converted;
    // A call that succeeds is not enough; the converter must also return a Boolean that is true.
    return converter &&
           SUCCEEDED(converter->Invoke(kConvertMethod, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &arguments,
                                       converted.Put(), nullptr, nullptr)) &&
           converted.GetType() == VT_BOOL && converted.boolVal != VARIANT_FALSE;
}

}  // namespace

class DocumentReader {
public:
    explicit DocumentReader(CGrovDoc& document) : m_document{document}, m_data{*document.m_data} {}

    /// Reports its failures.
    bool Open(const std::string& path) try {
        // Read before the read-only question, so a missing file is reported without the person
        // being asked first.
        Bytes bytes = ReadWholeFile(path);
        m_data.file.writable = CanOpenForWriting(path);
        if (!m_data.file.writable && !AgreesToReadOnly(path))
            return false;
        const BusyCursor busy;
        return ReadAnyFormat(path, std::move(bytes));
    } catch (const ReportedFailure&) {
        // ReportedFailure is itself a CArchiveException, so its handler has to stand before that
        // one, or the damage message would follow the one already shown.
        return false;
    } catch (const CFileException& failure) {
        return Report(ExplainFileError(failure.GetCause()), path);
    } catch (const CArchiveException&) {
        return Report(IDS_FILE_DAMAGED, path);
    } catch (const std::exception&) {
        return Report(IDS_FAILED_TO_OPEN, path);
    }

    void LoadFromStorage(ComPtr<IStorage> storage) {
        // Taken before the pointer is moved into the document, which leaves `storage` empty.
        IStorage& root = *storage;
        m_document.SetRootStorage(std::move(storage));
        // Comes before the contents are read, because the converter is given this same storage to
        // work on.
        const bool converted = ConvertOle1Document(root, m_document);
        CMemFile contents{ReadStream(root, kContentsStream).value_or(Bytes{})};
        ContentsArchive ar{contents, m_document};
        // A missing contents stream was turned into empty bytes above, so it fails here just as an
        // empty one does. The call does not return.
        if (!converted || contents.GetLength() == 0)
            ar.OnFatalError();

        const auto items = m_document.KeepItemsIn(root);
        m_document.RemoveAllCharts();
        m_data.diagramClasses.LoadAll(root);
        m_document.ReadContents(ar);
        const bool isCurrent = m_document.GetFormatVersion() == kCurrentFormatVersion;
        // Files of older versions are not asked for chart streams and count as complete; otherwise
        // each of them would become read-only below.
        const bool chartsComplete = !isCurrent || m_document.ReadChartStreams(root);
        ar.DoPostReadCleanup();
        const bool componentsComplete = m_data.components.Load(root);
        if (const std::optional<Bytes> annotations = ReadStream(root, kAnnotationStream))
            m_data.annotations = CreateMemoryStream(*annotations);
        for (CChart& chart : m_document.GetCharts()) {
            chart.UpdateLayout(true);
            chart.GetPageLayout().UpdateFromOwner();
        }
        m_data.diagramClasses.CheckTemplateFiles();
        if (ar.GetBadRecordCount() > 0)
            m_document.NoteReadDamage();

        // A save would lose whatever could not be read.
        const bool macrosSurvive = Port<MacroPort>::Get().IsAvailable();
        // Adds to the flag and never clears it. One cause is enough: a file read without a fault
        // still becomes read-only when macro support is unavailable.
        m_document.m_readOnly |=
            ar.FoundUncreatableObject() || !chartsComplete || !componentsComplete || !macrosSurvive;
        // A file of version 7 carries a project too: loaded now, it is counted before the person allows the code.
        if (macrosSurvive && HasVbaProjectStorage(root))
            m_document.LoadVbaProject();
    }

    void Finish() {
        // Drops the steps recorded while loading, so that the person cannot undo the document back
        // into a half-read state.
        m_document.GetUndoManager().RemoveAll();
        m_document.SetTemplate(false);
        m_document.SetModifiedFlag(false);
        m_data.vbaHelper.SetDesignMode(false);
    }

private:
    static bool Report(ResourceId message, const std::string& path) {
        ShowMessage({FormatResString(message, path), message, MessageIcon::Stop});
        return false;
    }

    bool ReadAnyFormat(const std::string& path, Bytes bytes) {
        FilterPort& filters = Port<FilterPort>::Get();
        // The content decides first, but a legacy drawing's name overrides it, even when the bytes
        // form a compound file.
        if (IsCompoundImage(bytes) && !IsLegacyDrawingFile(path)) {
            // The document's storage reads the same bytes until it writes to them.
            auto image = std::make_shared<const Bytes>(std::move(bytes));
            LoadFromStorage(OpenCompoundImage(image));
            // Stored only after the load has succeeded. SaveDrawingTo later takes a missing image
            // to mean that the file has no storage to copy.
            m_data.file.image = std::move(image);
            return true;
        }
        // The formats below bring no storage of their own, so the document gets a temporary one
        // before anything is imported.
        if (!m_document.CreateTemporaryRootStorage())
            throw COleException{E_FAIL};
        CMemFile file{std::move(bytes)};
        if (filters.IsQorDocument(path)) {
            const ScopedEventsOff quiet;
            // The importer works from the path rather than from the bytes, and its last argument
            // is true when the file cannot be written. Its false becomes Open's result without a
            // message from here.
            return filters.ImportQorDocument(path, m_document, !m_data.file.writable);
        }
        if (IsLegacyDrawingFile(path)) {
            const ScopedEventsOff quiet;
            return filters.ImportLegacyDrawing(file, m_document);
        }
        ContentsArchive ar{file, m_document};
        m_document.ReadContents(ar);
        ar.DoPostReadCleanup();
        if (ar.GetBadRecordCount() > 0)
            m_document.NoteReadDamage();
        return true;
    }

    CGrovDoc& m_document;
    CDocData& m_data;
};

bool CGrovDoc::OnOpenDocument(const std::string& path) {
    InitDefaultStyles();
    // Links are resolved against this path, and it must outlast a change of the host's current folder. The recent
    // file list takes it only once the file has opened.
    SetPathName(ParseFileName(path).value_or(path), false);
    m_openPath = path;
    m_readDamage = false;
    DocumentReader reader{*this};
    bool opened = false;
    {
        // While this is set, saves are refused, since the storage is still in use. It ends before
        // the opening events below, whose handlers may therefore save.
        const ScopedValue<bool> reading{m_beingRead, true};
        opened = reader.Open(path);
    }
    // A file that the person opens in the program is saved next in the current version; one that a host opens from a
    // loop of its own keeps the version it was read in.
    if (const CWinApp* application = CWinApp::Get(); application && application->IsHandlingMessage())
        m_formatVersion = kCurrentFormatVersion;
    // Undoes what a partial read left behind: the components, the root storage, the open path and
    // the template mark.
    if (!opened) {
        m_data->components.RemoveAll();
        SetRootStorage(nullptr);
        m_openPath.clear();
        m_isTemplate = false;
        return false;
    }

    // The lock is taken only now, after the reading. A file that cannot be written makes the
    // document read-only, unless it is a template.
    if (m_data->file.writable)
        m_data->file.lock.emplace(GetPathName());
    else if (!m_isTemplate)
        m_readOnly = true;
    // Runs after the template test above, because it resets that mark, and before the notices
    // below, so that a change made by their handlers still marks the document as modified.
    reader.Finish();
    // What was passed over is lost at the next save: the person hears of it before working on what is shown.
    if (m_readDamage)
        ShowMessage({FormatResString(IDS_FILE_PARTLY_READ, path), IDS_FILE_PARTLY_READ});
    Port<DocumentPort>::Get().AddToRecentFileList(GetPathName());
    Port<DocumentPort>::Get().OnDocumentNotice(*this, DocumentNotice::Opened);
    Port<EventPort>::Get().OnDocumentOpened(*this);
    if (IsProtected())
        ShowMessage({FormatResString(IDS_DOCUMENT_IS_PROTECTED, path), IDS_DOCUMENT_IS_PROTECTED});
    return true;
}

// Gives up the lock on the file while the document stays open under its path, now read-only.
void CGrovDoc::ReleaseFileAsReadOnly() {
    m_data->file.lock.reset();
    m_readOnly = true;
}

// Cuts the tie to the file: with the lock and the path name gone, the read-only mark is lifted
// too.
void CGrovDoc::BecomeUntitled() {
    m_data->file.lock.reset();
    m_isTemplate = false;
    m_readOnly = false;
    SetPathName({});
    SetModifiedFlag(false);
}

void CGrovDoc::OnLoadEmbedding(IStorage& storage) {
    m_embedded = true;
    InitDefaultStyles();
    // If anything below throws, this takes the components and the storage out again while the
    // exception goes on to the caller. It is dismissed only after Finish.
    ScopeExit letGo{[this] {
        m_data->components.RemoveAll();
        SetRootStorage(nullptr);
    }};
    DocumentReader reader{*this};
    {
        const ScopedValue<bool> reading{m_beingRead, true};
        reader.LoadFromStorage(ComPtr<IStorage>{&storage});
    }
    reader.Finish();
    letGo.Dismiss();
}

}  // namespace ledgrove
