// Asking before a document's class runs code.
#include "core/document/named_classes.h"

#include "core/app/messages.h"
#include "core/document/grov_doc.h"
#include "platform/base/system/registry.h"
#include "platform/base/text/strings.h"
#include "resources/document_ids.h"

#include <array>

namespace ledgrove {
namespace {

/// Where a class is entered, for programs of each width.
constexpr std::array<std::string_view, 2> kClassFolders{"CLSID\\", "Wow6432Node\\CLSID\\"};
/// The entries that name code, in the order in which they say the most about it.
constexpr std::array<std::string_view, 4> kCodeEntries{"InprocServer32", "LocalServer32", "InprocHandler32",
                                                       "LocalServer"};
/// TreatAs chains are short; a longer one is a loop.
constexpr int kMostTreatAs = 8;

// Tries the plain folder first, so a class entered for both widths is read from there. A class
// found in neither gives an empty key, which FindClassProgram tests as false.
RegKey OpenClassKey(const std::string& classText) {
    for (const std::string_view folder : kClassFolders) {
        if (RegKey key = RegKey::OpenForReading(HKEY_CLASSES_ROOT, std::string{folder} + classText))
            return key;
    }
    return {};
}

// An entry whose key exists but whose default value is empty is passed over, so that a later entry
// can still name the program.
std::string FindProgram(const RegKey& classKey) {
    for (const std::string_view entry : kCodeEntries) {
        if (const RegKey code = classKey.OpenSubKey(std::string{entry})) {
            if (std::string program = code.GetStringValue({}); !program.empty())
                return program;
        }
    }
    return {};
}

// True without a question when the registry has no entry for the class. Otherwise only Yes allows
// it, and the default is the second button, No.
bool AskAbout(const CLSID& classId) {
    const std::optional<ClassProgram> found = FindClassProgram(classId);
    if (!found)
        return true;
    const std::string program = found->program.empty() ? LoadResString(IDS_UNNAMED_PROGRAM) : found->program;
    return ShowMessage({.text = FormatResString(IDS_RUN_NAMED_CLASS, found->name, program),
                        .id = IDS_RUN_NAMED_CLASS,
                        .icon = MessageIcon::Question,
                        .buttons = MessageButtons::YesNo,
                        .defaultButton = DefaultButton::Second}) == Answer::Yes;
}

}  // namespace

std::optional<ClassProgram> FindClassProgram(const CLSID& classId) {
    std::string classText = GuidToText(classId);
    RegKey key = OpenClassKey(classText);
    if (!key)
        return std::nullopt;
    // The name stays that of the class asked for, while the program may come from further along.
    // If A has no program and its TreatAs names B, whose LocalServer32 holds one, the answer is
    // A's name with B's command line.
    ClassProgram found{key.GetStringValue({}, classText), FindProgram(key)};
    // The system makes an object of the class that this one is treated as.
    for (int step = 0; step < kMostTreatAs && found.program.empty(); ++step) {
        const RegKey treatAs = key.OpenSubKey("TreatAs");
        classText = treatAs ? treatAs.GetStringValue({}) : std::string{};
        // A missing TreatAs and an empty one both give an empty key, which ends the loop with the
        // program still empty.
        key = classText.empty() ? RegKey{} : OpenClassKey(classText);
        if (!key)
            break;
        found.program = FindProgram(key);
    }
    return found;
}

// Stores a refusal as well as a consent, so a document that names one class ten times brings up
// one question.
bool CNamedClasses::MayCreate(const CLSID& classId) {
    const std::string key = GuidToText(classId);
    if (const auto answer = m_answers.find(key); answer != m_answers.end())
        return answer->second;
    const bool allowed = AskAbout(classId);
    m_answers.emplace(key, allowed);
    return allowed;
}

bool CNamedClasses::MayActivate(const CLSID& classId) {
    const std::string key = GuidToText(classId);
    if (const auto answer = m_answers.find(key); answer != m_answers.end() && answer->second)
        return true;
    const bool allowed = AskAbout(classId);
    // Replaces a no that MayCreate may have stored, so later creations pass too. A refusal here
    // leaves the map as it was.
    if (allowed)
        m_answers.insert_or_assign(key, true);
    return allowed;
}

void CNamedClasses::Allow(const CLSID& classId) {
    m_answers.insert_or_assign(GuidToText(classId), true);
}

bool MayCreateNamedObject(CGrovDoc* document, const CLSID& classId) {
    return document ? document->GetNamedClasses().MayCreate(classId) : AskAbout(classId);
}

bool MayActivateNamedObject(CGrovDoc* document, const CLSID& classId) {
    return document ? document->GetNamedClasses().MayActivate(classId) : AskAbout(classId);
}

}  // namespace ledgrove
