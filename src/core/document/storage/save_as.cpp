// Save and Save As: the steps that settle the name and the version of a file before it is written.
#include "core/app/file_types.h"
#include "core/app/grov_app.h"
#include "core/app/messages.h"
#include "core/app/preferences.h"
#include "core/data/textfields/text_field.h"
#include "core/document/file_ref.h"
#include "core/document/grov_doc.h"
#include "core/model/events/events.h"
#include "core/ports/document_port.h"
#include "core/ports/filter_port.h"
#include "core/ports/macro_port.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/file_checks.h"
#include "platform/base/paths/path_syntax.h"
#include "platform/base/paths/paths.h"
#include "platform/base/system/handles.h"
#include "platform/base/text/strings.h"
#include "resources/document_ids.h"
#include "resources/framework_ids.h"

#include <algorithm>

namespace ledgrove {
namespace {

using Cause = CFileException::Cause;

// A document of this version cannot stay in it: OfferCurrentFormat ends the save when the
// conversion is declined.
constexpr int kUnwritableVersion = 2;
constexpr std::string_view kProbeFileName = "testIt.tmp";
// ProposeName cuts a title at the first of these, so "Q3/Q4" is proposed as "Q3" plus the
// extension.
constexpr std::string_view kEndsOfProposedName = "#%;/\\";
constexpr std::string_view kForeignExtensions[] = {".TG3", ".TAM", ".TG2", ".GRO", ".QPD", ".QDW"};

// Ties an entry of the dialog's type list to its text, its extension and the format version it
// stands for. DoPromptFileName may override the version when the extension of the path says
// otherwise.
struct TypeInfo {
    SaveType type;
    ResourceId description;
    FileType extension;
    int version;
};

/// In the order of the dialog's list.
constexpr TypeInfo kTypes[] = {
    {SaveType::Current, IDS_TYPE_CURRENT, FileType::Document, kCurrentFormatVersion},
    {SaveType::Version7, IDS_TYPE_VERSION_7, FileType::Version7, 7},
    {SaveType::Version5, IDS_TYPE_VERSION_5, FileType::Version5, 5},
    {SaveType::Version3, IDS_TYPE_VERSION_3, FileType::Version3, 3},
    {SaveType::LegacyDrawing, IDS_TYPE_LEGACY_DRAWING, FileType::LegacyDrawing, kCurrentFormatVersion},
    {SaveType::Template, IDS_TYPE_TEMPLATE, FileType::Template, kCurrentFormatVersion},
};

const TypeInfo& InfoOf(SaveType type) {
    // The result is dereferenced without a check, so every type that the dialog can return needs
    // its row in kTypes.
    return *std::ranges::find(kTypes, type, &TypeInfo::type);
}

/// A question that the user can switch off, after which it counts as answered with `whenSuppressed`.
bool Confirm(ResourceId id, MessageIcon icon, bool whenSuppressed) {
    // The caller picks the suppressed answer to suit its question: the warning about an older
    // version passes `true` and goes on, the offer to convert passes `false` and keeps the format.
    if (Port<UserPort>::Get().IsMessageSuppressed(id))
        return whenSuppressed;
    return ShowMessage({.text = LoadResString(id),
                        .id = id,
                        .icon = icon,
                        .buttons = MessageButtons::YesNo,
                        .suppressible = true}) == Answer::Yes;
}

bool HasOlderExtension(std::string_view path) {
    return std::ranges::any_of(
        std::array{FileType::Version7, FileType::Version5, FileType::Version3, FileType::Version2},
        [&](FileType type) { return HasFileType(path, type); });
}

bool IsForeignFile(const std::string& path) {
    // A document without a path yet is not foreign, and the filters are not asked about it.
    return !path.empty() && (Port<FilterPort>::Get().IsQorDocument(path) || IsLegacyDrawingFile(path));
}

bool HasReadOnlyAttribute(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    // A file that does not exist yields INVALID_FILE_ATTRIBUTES, which has the read-only bit set;
    // without the first test each new name would count as read-only.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

/// Why the file cannot be opened for writing in that way; nothing when it can.
std::optional<Cause> TryToOpen(const std::string& path, DWORD disposition, DWORD flags = 0) {
    // Fails with a sharing violation while another handle denies writing, as one that
    // CFileLockHelper opened does. The handle closes on return, so nothing stays locked by the
    // test.
    const KernelHandle file = AdoptFileHandle(
        ::CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, disposition, flags, nullptr));
    if (file)
        return std::nullopt;
    return CFileException::FromSystemError(::GetLastError()).GetCause();
}

/// The message that says why the file cannot be written; nothing when it can, or does not exist.
std::optional<ResourceId> CheckFileWritable(const std::string& path) {
    // Success and a missing file both end in "no message", so success is folded into FileNotFound.
    // OPEN_EXISTING keeps the check from creating or emptying a file.
    switch (TryToOpen(path, OPEN_EXISTING).value_or(Cause::FileNotFound)) {
    case Cause::FileNotFound:
        return std::nullopt;
    case Cause::BadPath:
        return IDS_SAVE_BAD_PATH;
    case Cause::TooManyOpenFiles:
        return IDS_SAVE_TOO_MANY_FILES;
    case Cause::AccessDenied:
        // A denied access may come from a malformed name as well as from missing rights; the
        // syntax check decides which of the two the user is told.
        return ValidatePathSyntax(path) == PathSyntax::Invalid ? IDS_SAVE_BAD_NAME : IDS_SAVE_ACCESS_DENIED;
    case Cause::DirectoryFull:
        return IDS_SAVE_FOLDER_FULL;
    case Cause::BadSeek:
    case Cause::HardIo:
        return IDS_SAVE_DISK_ERROR;
    case Cause::SharingViolation:
        return IDS_SAVE_IN_USE;
    case Cause::DiskFull:
        return IDS_SAVE_DISK_FULL;
    default:
        return IDS_SAVE_CANNOT_WRITE;
    }
}

// Go accepts the name, Again returns to the step that settles it, Stop ends the save without
// writing. Both AskUntilValid and the loop in DoSave run on these.
enum class Verdict { Go, Again, Stop };

/// Tries the folder with a file that is never an existing one, and that the system deletes again.
Verdict TestFolder(const std::string& path) {
    const std::string folder{GetDirectoryPart(path)};
    const std::string probe = JoinPath(folder, kProbeFileName);
    // CREATE_NEW would fail on an existing probe file and say nothing about the folder, so the
    // folder is then accepted untested.
    if (FileSearchFinds(probe))
        return Verdict::Go;
    // The handle is closed inside TryToOpen, so the probe file is already gone when the cause is
    // looked at.
    const std::optional<Cause> cause = TryToOpen(probe, CREATE_NEW, FILE_FLAG_DELETE_ON_CLOSE);
    if (cause == Cause::BadPath) {
        if (ShowMessage({FormatResString(IDS_CREATE_FOLDER, folder), IDS_CREATE_FOLDER, MessageIcon::Question,
                         MessageButtons::YesNo}) != Answer::Yes)
            return Verdict::Stop;
        // Creates one level only: for "C:\a\b" with "a" missing it fails, and the save stops after
        // the message. A folder just made is not probed again.
        if (::CreateDirectoryA(folder.c_str(), nullptr))
            return Verdict::Go;
        ShowMessageById(IDS_CANNOT_CREATE_FOLDER);
        return Verdict::Stop;
    }
    // Success arrives here as an empty optional, which differs from both causes and so goes on.
    // Other failures are not held against the folder either.
    if (cause != Cause::AccessDenied && cause != Cause::DiskFull)
        return Verdict::Go;
    const ResourceId id = cause == Cause::AccessDenied ? IDS_SAVE_ACCESS_DENIED : IDS_SAVE_FOLDER_FULL;
    const Answer answer = ShowMessage({FormatResString(id, path), 0, MessageIcon::Question, MessageButtons::YesNo});
    // Yes makes DoSave settle the name afresh: a path given by the caller is tried again,
    // otherwise the dialog comes back.
    return answer == Answer::Yes ? Verdict::Again : Verdict::Stop;
}

// Offers to move a template into the template folder and returns the path to use, changed or not.
// Other file types, and a switched-off question, leave before any folder is created.
std::string SteerIntoTemplateFolder(const std::string& path) {
    if (!HasFileType(path, FileType::Template) ||
        Port<UserPort>::Get().IsMessageSuppressed(IDS_SAVE_IN_TEMPLATE_FOLDER))
        return path;
    // The folder from the preferences wins; without one, a folder beside the program is used. It
    // is created on the way, and the result is ignored because it usually exists already.
    std::string folder = GetPreferences().GetTemplateDirectory();
    if (folder.empty())
        folder = JoinPath(GetOwnFolder(), LoadResString(IDS_TEMPLATE_FOLDER));
    ::CreateDirectoryA(folder.c_str(), nullptr);
    const std::string inFolder = JoinPath(folder, GetFileNameFromPath(path));
    // Full paths are compared, regardless of case, so a template already headed for that folder
    // raises no question.
    const bool isThere = EqualsNoCase(ParseFileName(inFolder).value_or(inFolder), ParseFileName(path).value_or(path));
    const bool move = !isThere && !GetGrovApp().IsAutomationCall() &&
                      Confirm(IDS_SAVE_IN_TEMPLATE_FOLDER, MessageIcon::Question, false);
    return move ? inFolder : path;
}

/// Settles the path of one save, and leaves the version and the template flag in the document.
class SaveNameSteps {
public:
    SaveNameSteps(CGrovDoc& document, SaveName name) : m_document{document}, m_name{name} {}

    // A path given by the caller skips the dialog and ValidateSaveName; without one, or with an
    // empty one, the user is asked. Only a save with a given path, outside automation, is offered
    // the current format, since the dialog settles the version by itself. An empty result means
    // the save is off.
    std::optional<std::string> Settle(const std::optional<std::string>& given) {
        std::optional<std::string> path = given && !given->empty() ? given : AskUntilValid(false);
        if (path && given && !GetGrovApp().IsAutomationCall())
            path = OfferCurrentFormat(*path);
        return path ? std::optional{SteerIntoTemplateFolder(*path)} : std::nullopt;
    }

private:
    std::optional<std::string> AskUntilValid(bool converting) {
        for (;;) {
            std::optional<std::string> path = DoPromptFileName(converting);
            // Validation takes the path by reference and makes it a full one, so the path returned
            // below is the checked one, not the text as typed.
            const Verdict verdict = path ? ValidateSaveName(*path) : Verdict::Stop;
            if (verdict != Verdict::Again)
                return verdict == Verdict::Go ? path : std::nullopt;
        }
    }

    std::optional<std::string> OfferCurrentFormat(const std::string& path) {
        const int version = m_document.GetFormatVersion();
        if (version < kCurrentFormatVersion && !IsLegacyDrawingFile(path)) {
            // Declining has two outcomes: a version 5 document keeps its path and its version,
            // while version 2 gives up the save. A suppressed question counts as declined.
            const bool unwritable = version == kUnwritableVersion;
            if (!Confirm(unwritable ? IDS_CONVERT_VERSION_2 : IDS_CONVERT_OLDER_FORMAT, MessageIcon::Question, false))
                return unwritable ? std::nullopt : std::optional{path};
            // A name with an older extension will not do for the current format, so the dialog
            // asks for another; a path with any other extension is kept.
            return InCurrentVersion(HasOlderExtension(path) ? AskUntilValid(true) : path);
        }
        // From here on it is the document's own file that counts, not the path given. If that file
        // is foreign, the save goes on only under a newly asked name, and a suppressed question
        // counts as consent.
        const std::string& own = m_document.GetPathName();
        if (!IsForeignFile(own))
            return path;
        const ResourceId question = IsLegacyDrawingFile(own) ? IDS_CONVERT_OLDER_FORMAT : IDS_CONVERT_QOR_DOCUMENT;
        return Confirm(question, MessageIcon::Question, true) ? InCurrentVersion(AskUntilValid(true)) : std::nullopt;
    }

    std::optional<std::string> InCurrentVersion(std::optional<std::string> path) {
        // A cancelled dialog gives no path, and this step then leaves the version alone.
        if (path)
            m_document.SetFormatVersion(kCurrentFormatVersion);
        return path;
    }

    std::string ProposeName(bool converting) const {
        const std::string& path = m_document.GetPathName();
        const bool foreign = converting || IsForeignFile(path);
        // The document's own path is proposed unless it is foreign, or has an older extension
        // while converting. Whatever falls through gets a name made from the title.
        if (!path.empty() && !IsForeignFile(path) && !(converting && HasOlderExtension(path))) {
            // A template of the document is proposed under the document's name, as a template.
            if (!m_document.IsTemplate() || HasFileType(path, FileType::Template))
                return path;
            std::string name = path;
            SetFileExtension(name, GetFileTypeExtension(FileType::Template));
            return name;
        }
        if (m_name == SaveName::Keep)
            return {};
        std::string name = m_document.GetTitle().empty() ? LoadResString(IDS_UNTITLED) : m_document.GetTitle();
        for (const std::string_view extension : kForeignExtensions) {
            // Cuts the title where the extension begins, along with all that follows: "Plan.tg3"
            // becomes "Plan". Titles of documents that are neither foreign nor being converted
            // keep such text.
            if (const std::optional<std::size_t> at = StrFindNoCase(name, extension); at && foreign)
                name.resize(*at);
        }
        name.resize(FindFirstChar(name, kEndsOfProposedName).value_or(name.size()));
        AddFileExtension(name, GetFileTypeExtension(m_document.IsTemplate() ? FileType::Template : FileType::Document));
        return name;
    }

    SaveRequest MakeRequest(bool converting) const {
        SaveRequest request{LoadResString(m_name == SaveName::Replace ? IDS_SAVE_AS_TITLE : IDS_SAVE_COPY_AS_TITLE),
                            ProposeName(converting),
                            {}};
        // The full list is shown only for an ordinary document. A template is offered the template
        // type alone; a conversion or a foreign file, the current format alone.
        const bool allTypes = !m_document.IsTemplate() && !converting && !IsForeignFile(m_document.GetPathName());
        for (const TypeInfo& info : kTypes) {
            if (allTypes || info.type == (m_document.IsTemplate() ? SaveType::Template : SaveType::Current))
                request.types.push_back(
                    {info.type, LoadResString(info.description), GetFileTypeExtension(info.extension)});
        }
        return request;
    }

    std::optional<std::string> DoPromptFileName(bool converting) {
        const std::optional<SaveChoice> choice = Port<DocumentPort>::Get().AskSaveName(MakeRequest(converting));
        if (!choice || choice->path.empty())
            return std::nullopt;
        const TypeInfo& type = InfoOf(choice->type);
        std::string path = choice->path;
        // An extension that the user typed stands, even against the type chosen in the list.
        if (!HasFileExtension(path))
            AddFileExtension(path, GetFileTypeExtension(type.extension));

        const bool isTemplate = HasFileType(path, FileType::Template);
        // The path's extension goes before the type chosen: a template name gets the current
        // version even with version 5 selected, and a legacy drawing gets its own version rather
        // than the one in kTypes.
        const int version = IsLegacyDrawingFile(path) ? kLegacyDrawingVersion
                            : isTemplate              ? kCurrentFormatVersion
                                                      : type.version;
        const ResourceId warning = version == kLegacyDrawingVersion ? IDS_WARN_LEGACY_DRAWING : IDS_WARN_OLDER_VERSION;
        // MAX_PATH counts the closing null, so 259 characters are the longest path accepted. A
        // longer one ends the prompt as a cancel does, before any warning is shown.
        if (path.size() >= MAX_PATH ||
            (version != kCurrentFormatVersion && !Confirm(warning, MessageIcon::Warning, true)))
            return std::nullopt;
        // Set only after the last way out of the prompt, so a cancelled dialog or a refused
        // warning leaves the version and the template flag as they were.
        m_document.SetFormatVersion(version);
        m_document.SetTemplate(isTemplate && !choice->keepAsDocument);
        return path;
    }

    /// Also makes the path a full one.
    Verdict ValidateSaveName(std::string& path) const {
        path = ParseFileName(path).value_or(path);
        // The document's own file is not opened for writing as a test, only checked for being
        // read-only: a lock held on it would look like use by another program.
        const bool isOwnFile = EqualsNoCase(path, ParseFileName(m_document.GetOpenPath()).value_or(""));
        std::optional<ResourceId> obstacle;
        if ((isOwnFile && m_document.IsReadOnly()) || HasReadOnlyAttribute(path))
            obstacle = IDS_SAVE_READ_ONLY;
        else if (!isOwnFile)
            obstacle = CheckFileWritable(path);
        if (!obstacle)
            return Verdict::Go;
        // OK does not mean "save anyway" but "choose another name"; Cancel ends the save. With too
        // many files open there is only OK, which leads back to the dialog.
        const auto buttons = obstacle == IDS_SAVE_TOO_MANY_FILES ? MessageButtons::Ok : MessageButtons::OkCancel;
        const Answer answer =
            ShowMessage({FormatResString(*obstacle, path), *obstacle, MessageIcon::Question, buttons});
        return answer == Answer::Ok ? Verdict::Again : Verdict::Stop;
    }

    CGrovDoc& m_document;
    SaveName m_name;
};

void AnnounceTemplate(const std::string& path, SaveName name) {
    DocumentPort& shell = Port<DocumentPort>::Get();
    // Only the file name is compared, so a default template saved in any folder is announced to
    // the shell.
    if (EqualsNoCase(GetFileNameFromPath(path), LoadResString(IDS_DEFAULT_TEMPLATE_NAME)))
        shell.OnDefaultTemplateSaved(path);
    if (name == SaveName::Replace)
        shell.AddToRecentFileList(path);
}

}  // namespace

bool CGrovDoc::DoFileSave() {
    const std::string path = GetPathName();
    // When this is false, DoSave gets no path and asks for a name, which is how a read-only or
    // vanished file turns Save into Save As.
    bool hasOwnFile = !IsReadOnly() && CFileRef::FileExists(path) && !HasReadOnlyAttribute(path);
    // The Save As dialog that follows says nothing of why the document's own name will not do.
    if (!path.empty() && IsExistingFolder(path))
        ShowMessage({FormatResString(IDS_SAVE_NAME_IS_FOLDER, path), IDS_SAVE_NAME_IS_FOLDER});
    // A document that was read with damage may overwrite its file only after a Yes. No is the
    // default and leads to the Save As dialog; Cancel gives up the save.
    if (hasOwnFile && m_readDamage) {
        const Answer answer = ShowMessage({.text = FormatResString(IDS_SAVE_OVER_DAMAGED, path),
                                           .id = IDS_SAVE_OVER_DAMAGED,
                                           .icon = MessageIcon::Question,
                                           .buttons = MessageButtons::YesNoCancel,
                                           .defaultButton = DefaultButton::Second});
        if (answer == Answer::Cancel)
            return false;
        hasOwnFile = answer == Answer::Yes;
    }
    if (!DoSave(hasOwnFile ? std::optional{path} : std::nullopt))
        return false;
    // The file that the document now has holds all that it shows.
    m_readDamage = false;
    return true;
}

// Settles a name, tests its folder, writes the file and then tells the shell and the charts. It
// returns false when the user stops or the writing fails. With custom save on and a path given, it
// only fires the event and reports success.
bool CGrovDoc::DoSave(const std::optional<std::string>& path, SaveName name) {
    if (m_options.customSave && path && !path->empty()) {
        FireDocumentEvent(*this, ChartEvent::OnCustomSave);
        return true;
    }
    // The dialog sets the template flag for one save only. Clearing it on scope exit covers the
    // failed and cancelled saves too, and still lets the steps below read it.
    const ScopeExit endTemplate{[this] { m_isTemplate = false; }};
    std::optional<std::string> target;
    for (Verdict verdict = Verdict::Again; verdict != Verdict::Go;) {
        target = SaveNameSteps{*this, name}.Settle(path);
        verdict = target ? TestFolder(*target) : Verdict::Stop;
        if (verdict == Verdict::Stop)
            return false;
    }

    Port<MacroPort>::Get().SetDocumentItemPath(*this, *target);
    // A template is a copy: the document keeps its name, and its changes stay unsaved.
    if (!OnSaveDocument(*target, m_isTemplate ? SaveName::Keep : name))
        return false;
    if (m_isTemplate)
        AnnounceTemplate(*target, name);
    // The charts' date and file name fields are refreshed only after the file has been written, so
    // a failed save leaves them unchanged.
    BroadcastToCharts(TextFieldKind::SaveDate);
    BroadcastToCharts(TextFieldKind::FileName);
    // After a save that wrote a file, the next one with a path writes too instead of firing the
    // event, unless the option is set again.
    m_options.customSave = false;
    return true;
}

}  // namespace ledgrove
