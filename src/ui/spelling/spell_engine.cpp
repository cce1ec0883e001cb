// Spelling: the engine named by the shared tools' settings, the wrapper that drives it a word at a time, the lists of
// words to ignore or change for the rest of the session, and the personal dictionary.
#include "ui/spelling/spell_engine.h"

#include <shlobj.h>

#include <algorithm>
#include <array>

#include "platform/base/system/registry.h"
#include "platform/base/text/resource_strings.h"
#include "platform/framework/application.h"
#include "resources/spelling_ids.h"

namespace ledgrove {

namespace control = spell_control;
namespace dictionary = spell_dictionary;
namespace errors = spell_errors;

namespace {

constexpr const char* kSharedToolsKey = "SOFTWARE\\Orvane\\Shared Tools\\";
constexpr std::size_t kMaxListEntries = 7996;
constexpr std::size_t kMaxPathLength = 128;
constexpr char kSeparator = '=';
constexpr std::uint16_t kSkipWordsWithDigits = 0x1;
constexpr std::size_t kMaxNewAlternatives = 20;

struct SharedToolRow {
    const char* subkey;
    const char* value;
};

/// Rows 0 to 5 name the maker's other shared tools, which nothing here asks for.
constexpr std::array<SharedToolRow, 10> kSharedTools{{
    {"Proofing Tools\\1.0", ""},
    {"Graphics Filters\\1.0", ""},
    {"Equation\\1.0", ""},
    {"Thesaurus\\1.0", ""},
    {"Grammar\\1.0", ""},
    {"Text Converters\\1.0", ""},
    {"Spelling\\1.0", ""},
    {"Spelling\\1.0", "Dictionary"},
    {"Spelling\\1.0", "Custom"},
    {"Spelling\\1.0", "Hyphenation"},
}};

/// The folder with its backslash, and the name.
std::pair<std::string, std::string> SplitPath(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\/");
    if (slash == path.npos)
        return {{}, path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

bool FileExists(const std::string& path) {
    return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

/// Whether a new personal dictionary could be made there.
bool CanCreate(const std::string& path) {
    const UniqueHandle<HANDLE, CloseHandle> file{
        ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr)};
    if (file.get() == INVALID_HANDLE_VALUE || !file)
        return false;
    ::DeleteFileA(path.c_str());
    return true;
}

/// The library's own folder, for an engine named without one.
std::string OwnFolder() {
    HMODULE self = nullptr;
    ::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCSTR>(&OwnFolder), &self);
    std::array<char, MAX_PATH> path{};
    const DWORD length = ::GetModuleFileNameA(self, path.data(), static_cast<DWORD>(path.size()));
    return SplitPath(std::string(path.data(), length)).first;
}

template <class Entry>
bool AddToList(std::vector<Entry>& list, Entry entry) {
    if (list.size() >= kMaxListEntries)
        return false;
    list.push_back(std::move(entry));
    return true;
}

bool HasLetter(const std::string& word) {
    return std::ranges::any_of(word, [](char c) { return ::IsCharAlphaA(c) != 0; });
}

bool HasDigit(const std::string& word) {
    return std::ranges::any_of(word, [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string GetSharedToolsPath(int index) {
    if (index < 0 || index >= static_cast<int>(kSharedTools.size()))
        return {};
    const SharedToolRow& row = kSharedTools[static_cast<std::size_t>(index)];
    return RegKey::OpenForReading(HKEY_LOCAL_MACHINE, std::string(kSharedToolsKey) + row.subkey)
        .GetStringValue(row.value);
}

// --- The engine library ---

CSpellEngineLoader::CSpellEngineLoader(const std::string& path) {
    if (path.empty())
        return;
    const bool bare = path.find_first_of("\\/:") == path.npos;
    m_module.reset(::LoadLibraryA((bare ? OwnFolder() + path : path).c_str()));
    if (!m_module)
        return;
    m_words = reinterpret_cast<SpellWordEntry>(reinterpret_cast<void*>(::GetProcAddress(m_module.get(), "ICspl")));
    m_dictionary =
        reinterpret_cast<SpellDictionaryEntry>(reinterpret_cast<void*>(::GetProcAddress(m_module.get(), "ICpd")));
}

std::int32_t CSpellEngineLoader::CallWords(const char* word, SpellControlBlock& block) const {
    return m_words ? m_words(word, block.GetData()) : block.Get<std::int32_t>(control::kStatus);
}

std::int32_t CSpellEngineLoader::CallDictionary(SpellControlBlock* block, SpellDictionaryBlock& dictionary) const {
    return m_dictionary ? m_dictionary(block ? block->GetData() : nullptr, dictionary.GetData())
                        : control::kStatusFailed;
}

// --- The personal dictionary ---

CPersonalDictionary::~CPersonalDictionary() {
    Close();
}

std::int32_t CPersonalDictionary::Call(std::uint8_t function, SpellControlBlock* block) {
    m_block.Set<std::uint8_t>(dictionary::kFunction, function);
    return m_loader.CallDictionary(block, m_block);
}

bool CPersonalDictionary::Open(const std::string& path, std::uint16_t options) {
    Close();
    m_block.Clear();
    if (Call(dictionary::kPrepare) == control::kStatusFailed)
        return false;
    const auto [folder, name] = SplitPath(path);
    // A path longer than its fields is refused, not cut.
    if (path.size() > kMaxPathLength || !m_block.SetText(dictionary::kFileName, dictionary::kNameRoom, name) ||
        !m_block.SetText(dictionary::kFolder, dictionary::kFolderRoom, folder) ||
        !m_block.SetText(dictionary::kFileNameAgain, dictionary::kNameRoom, name) ||
        !m_block.SetText(dictionary::kFolderAgain, dictionary::kFolderRoom, folder)) {
        return false;
    }
    m_path = path;
    m_block.Set<std::uint8_t>(dictionary::kExists, FileExists(path) ? 3 : 2);
    m_block.Set<std::uint8_t>(dictionary::kThree, 3);
    m_block.SetText(dictionary::kOpenName, dictionary::kWordRoom, {});
    m_block.Set<std::uint16_t>(dictionary::kMarker, 95);
    m_block.Set<std::uint8_t>(dictionary::kOptions, static_cast<std::uint8_t>(options & 0xFF));
    m_block.Set<std::uint8_t>(dictionary::kSeparator, static_cast<std::uint8_t>(kSeparator));
    if (Call(dictionary::kOpen, &m_control) == control::kStatusFailed)
        return false;
    m_open = m_usable = true;
    m_modified = false;
    return true;
}

bool CPersonalDictionary::AddWord(const std::string& word) {
    if (!m_usable)
        return false;
    m_block.Set<std::uint8_t>(dictionary::kCleared, 0);
    if (!m_block.SetText(dictionary::kWord, dictionary::kWordRoom, word))
        return false;
    const std::int32_t status = Call(dictionary::kAdd, &m_control);
    if (status == control::kStatusCorrect || status == control::kStatusFailed)
        return false;
    m_modified = true;
    return true;
}

bool CPersonalDictionary::Save() {
    if (!m_modified)
        return true;
    if (Call(dictionary::kSave, &m_control) == control::kStatusFailed)
        return false;
    m_modified = false;
    return true;
}

void CPersonalDictionary::Close() {
    if (!m_open)
        return;
    Call(dictionary::kClose, &m_control);
    Call(dictionary::kRelease, &m_control);
    m_open = m_usable = false;
}

// --- The settings ---

namespace {
constexpr const char* kSettingsSection = "Settings";
constexpr const char* kDictionaryValue = "PersonalDictionary";
constexpr const char* kOptionsValue = "SpellingOptions";

/// The user's application data folder, where a new personal dictionary is made.
std::string DefaultDictionaryPath() {
    std::array<char, MAX_PATH> folder{};
    if (FAILED(::SHGetFolderPathA(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, folder.data())))
        return {};
    std::string path = std::string(folder.data()) + "\\Ledgrove";
    ::CreateDirectoryA(path.c_str(), nullptr);
    return path + "\\" + LoadResString(IDS_SPELL_DEFAULT_DICTIONARY);
}

SpellingSettings ReadSpellingSettings() {
    SpellingSettings read;
    if (const CWinApp* app = CWinApp::Get()) {
        read.dictionaryPath = app->GetProfileString(kSettingsSection, kDictionaryValue, {});
        read.options = static_cast<std::uint16_t>(app->GetProfileInt(kSettingsSection, kOptionsValue, 0));
    }
    if (read.dictionaryPath.empty())
        read.dictionaryPath = DefaultDictionaryPath();
    return read;
}
}  // namespace

SpellingSettings& SpellingSettings::Get() {
    static SpellingSettings settings = ReadSpellingSettings();
    return settings;
}

void SpellingSettings::Reload() {
    Get() = ReadSpellingSettings();
}

void SpellingSettings::Save() const {
    if (const CWinApp* app = CWinApp::Get()) {
        app->WriteProfileString(kSettingsSection, kDictionaryValue, dictionaryPath);
        app->WriteProfileInt(kSettingsSection, kOptionsValue, options);
    }
}

// --- The wrapper ---

CSpellEngine::CSpellEngine(const Setup& setup, const std::string& enginePath) : m_options{setup.options} {
    m_control.Set<std::uint8_t>(control::kLanguage, setup.language);
    const auto [dictionaryFolder, dictionaryName] = SplitPath(setup.dictionaryPath);
    const auto [hyphenationFolder, hyphenationName] = SplitPath(setup.hyphenationPath);
    const bool fits = m_control.SetText(control::kDictionaryFolder, control::kPathRoom, dictionaryFolder) &&
                      m_control.SetText(control::kDictionaryName, control::kPathRoom, dictionaryName) &&
                      m_control.SetText(control::kHyphenationFolder, control::kPathRoom, hyphenationFolder) &&
                      m_control.SetText(control::kHyphenationName, control::kPathRoom, hyphenationName);
    m_control.Set<std::int32_t>(control::kFlagOne, 1);
    m_control.Set<std::uint8_t>(control::kSeparator, static_cast<std::uint8_t>(kSeparator));
    m_control.Set<std::int32_t>(control::kFlagOneToo, 1);
    m_control.Set<std::int32_t>(control::kBufferSize, 1024);
    m_control.Set<std::int32_t>(control::kFlagZero, 0);
    if (!fits)
        return;
    m_loader = std::make_unique<CSpellEngineLoader>(enginePath);
    if (m_loader->HasFailed() || !OpenConnection())
        return;
    if (!setup.personalPath.empty()) {
        m_personal = std::make_unique<CPersonalDictionary>(*m_loader, m_control);
        if (!m_personal->Open(setup.personalPath, m_options)) {
            m_personal.reset();
            m_error = errors::kDictionaryFailed;
        }
    }
    m_ready = true;
    ChooseDialect(setup.language, setup.dialect);
}

CSpellEngine::~CSpellEngine() {
    if (m_personal)
        m_personal->Save();
}

std::int32_t CSpellEngine::CallEngine(std::int32_t function, const std::string& word) {
    m_error = 0;
    m_control.Set<std::int32_t>(control::kFunction, function);
    const std::int32_t status = m_loader ? m_loader->CallWords(word.c_str(), m_control) : control::kStatusDone;
    const auto details = m_control.Get<std::uint16_t>(control::kStatusDetails);
    if (status == control::kStatusFailed && (details & 0x20))
        m_error = 17;
    else if (status == control::kStatusFailed && (details & 0x08))
        m_error = 18;
    return status;
}

bool CSpellEngine::OpenConnection() {
    const std::int32_t status = CallEngine(control::kOpen, {});
    if (status == control::kStatusDone) {
        if (m_control.Get<std::uint8_t>(control::kOpenFailure + 1) & 0x40)
            m_error = errors::kOpenWarning;
        return true;
    }
    if (status != control::kStatusFailed) {
        m_error = errors::kUnexpected;
        return false;
    }
    static constexpr std::pair<std::uint16_t, int> kFailures[] = {{0x4000, 14}, {0x2000, 13}, {0x60, 1},  {0x10, 11},
                                                                  {0x08, 2},    {0x04, 9},    {0x02, 10}, {0x01, 16}};
    const auto failure = m_control.Get<std::uint16_t>(control::kOpenFailure);
    for (const auto& [bit, error] : kFailures) {
        if (failure & bit) {
            m_error = error;
            return false;
        }
    }
    return true;
}

void CSpellEngine::ChooseDialect(std::uint8_t language, std::int32_t dialect) {
    constexpr std::int32_t kNone = 0x80;
    const bool secondGroup = language == 5 || language == 2 || language == 8;
    const auto available =
        m_control.Get<std::int32_t>(secondGroup ? control::kSecondDialects : control::kFirstDialects);
    const bool isAvailable = (available & dialect) != 0;
    if (!isAvailable)
        m_error = errors::kDialectMissing;
    if (secondGroup) {
        m_control.Set<std::int32_t>(control::kFirstDialect, kNone);
        m_control.Set<std::int32_t>(control::kSecondDialect, isAvailable ? dialect : kNone);
    } else {
        m_control.Set<std::int32_t>(control::kFirstDialect, isAvailable ? dialect : kNone);
        m_control.Set<std::int32_t>(control::kSecondDialect, kNone);
    }
}

void CSpellEngine::SetCurrentWord(std::string word) {
    m_word = std::move(word);
    m_hasLetter = HasLetter(m_word);
    m_hasDigit = HasDigit(m_word);
}

void CSpellEngine::ReadFindings() {
    struct Row {
        std::size_t byte;
        std::uint8_t bit;
        int status;
    };
    static constexpr Row kRows[] = {
        {551, 0x10, 23}, {551, 0x80, 3},  {552, 0x04, 28}, {552, 0x01, 19}, {551, 0x01, 21}, {555, 0x02, 7},
        {555, 0x01, 6},  {553, 0x04, 25}, {554, 0x20, 9},  {554, 0x04, 8},  {554, 0x02, 20}, {554, 0x80, 1},
        {554, 0x10, 26}, {555, 0x80, 27}, {553, 0x80, 14}, {555, 0x04, 5},  {553, 0x40, 15}, {556, 0x01, 18},
        {553, 0x20, 2},  {553, 0x10, 22}, {555, 0x40, 24}, {554, 0x40, 11}, {553, 0x01, 17}, {553, 0x02, 16},
    };
    for (const Row& row : kRows) {
        if (m_control.Get<std::uint8_t>(row.byte) & row.bit)
            m_wordStatus = row.status;
    }
}

bool CSpellEngine::CheckWord() {
    m_wordStatus = 0;
    const std::int32_t status = CallEngine(control::kCheckWord, m_word);
    if (m_error)
        return false;
    switch (status) {
    case control::kStatusFinding:
    case control::kStatusFindingNoAlternatives:
    case control::kStatusNoMoreAlternatives:
        ReadFindings();
        if (m_wordStatus == 0)
            m_wordStatus = errors::kUnexpected;
        return true;
    case control::kStatusCorrect:
    case 10:
        ReadFindings();
        return m_wordStatus != 0;
    default:
        m_error = errors::kUnexpected;
        return false;
    }
}

void CSpellEngine::ResetAlternatives() {
    m_alternatives.clear();
    m_taken = 0;
    m_firstNew.reset();
}

void CSpellEngine::CollectAlternatives() {
    if (m_control.Get<std::int16_t>(control::kAlternativesFresh) == 0)
        m_taken = 0;
    const int found = m_control.Get<std::int16_t>(control::kAlternativeCount);
    const int fresh = found - m_taken;
    if (fresh <= 0 || fresh > static_cast<int>(kMaxNewAlternatives) ||
        found > static_cast<int>(control::kMaxAlternatives)) {
        if (fresh <= 0)
            m_firstNew.reset();
        return;
    }
    const std::string before = m_control.GetText(control::kBeforeFirst, control::kAffixRoom) +
                               m_control.GetText(control::kBeforeSecond, control::kAffixRoom);
    const std::string after = m_control.GetText(control::kAfterFirst, control::kAffixRoom) +
                              m_control.GetText(control::kAfterSecond, control::kAffixRoom);
    const int first = static_cast<int>(m_alternatives.size());
    for (int i = m_taken; i < found; ++i) {
        // An offset that leaves the alternatives' area is the engine's fault; that alternative is passed over.
        const auto offset =
            m_control.Get<std::uint16_t>(control::kAlternativeOffsets + 2 * static_cast<std::size_t>(i));
        const std::size_t at = control::kAlternatives + offset;
        if (at >= control::kAlternativesEnd)
            continue;
        const std::string text = m_control.GetText(at, control::kAlternativesEnd - at);
        if (!text.empty() && !AddToList(m_alternatives, before + text + after))
            break;
    }
    if (static_cast<int>(m_alternatives.size()) > first)
        m_firstNew = first;
    m_taken = found;
}

bool CSpellEngine::FindAlternatives() {
    std::int32_t function = 0;
    switch (m_phase) {
    case 2:
        ResetAlternatives();
        function = control::kFirstAlternatives;
        break;
    case 3:
    case 5:
        function = control::kMoreAlternatives;
        break;
    case 4:
        ResetAlternatives();
        function = control::kSecondAlternatives;
        break;
    case 6:
        ResetAlternatives();
        function = control::kThirdAlternatives;
        break;
    default:
        return false;
    }
    const std::int32_t status = CallEngine(function, m_word);
    CollectAlternatives();
    switch (status) {
    case control::kStatusFailed:
        m_wordStatus = 12;
        return false;
    case 10:
        return true;
    case control::kStatusNoMoreAlternatives:
    case 22:
        m_phase = 8;
        return false;
    case 20:
        m_phase += m_phase % 2 == 0 ? 1 : 0;
        return true;
    case 21:
        m_phase = m_phase <= 3 ? 4 : m_phase <= 5 ? 6 : 8;
        return true;
    default:
        m_error = errors::kUnexpected;
        return false;
    }
}

void CSpellEngine::RememberPreviousWord() {
    m_control.SetText(control::kPreviousWord, control::kWordRoom, m_word);
}

bool CSpellEngine::CarryOut(SpellAction action) {
    switch (action) {
    case SpellAction::None:
    case SpellAction::Nothing:
        return true;
    case SpellAction::IgnoreAll:
        if (!AddToList(m_ignoreAll, m_word)) {
            m_error = errors::kIgnoreListFull;
            return false;
        }
        [[fallthrough]];
    case SpellAction::Ignore:
        if (!IgnoreWord())
            m_error = errors::kIgnoreFailed;
        return m_error == 0;
    case SpellAction::ChangeAll:
        if (!AddToList(m_changeAll, std::pair{m_word, m_replacement})) {
            m_error = errors::kIgnoreListFull;
            return false;
        }
        [[fallthrough]];
    case SpellAction::Change:
        if (!ReplaceWord(m_replacement)) {
            m_error = errors::kReplaceFailed;
            return false;
        }
        RememberPreviousWord();
        return true;
    case SpellAction::Add:
        if (!m_personal || !m_personal->AddWord(m_word)) {
            m_error = errors::kAddFailed;
            return false;
        }
        RememberPreviousWord();
        return true;
    case SpellAction::Close:
        return true;
    }
    m_error = errors::kUnexpected;
    return false;
}

bool CSpellEngine::Check() {
    if (!m_ready)
        return false;
    m_action = SpellAction::None;
    if (m_personal && m_personal->IsOpen())
        m_personal->SetUsable(true);
    m_error = 0;
    bool going = BeginCheck();
    while (going && m_error == 0) {
        m_wordStatus = 0;
        ShowProblem(false);
        m_action = SpellAction::None;
        m_phase = 1;
        if (!m_hasLetter) {
            ClearPreviousWord();
        } else if ((m_options & kSkipWordsWithDigits) && m_hasDigit) {
            RememberPreviousWord();
        } else if (!CheckWord()) {
            if (m_error)
                break;
            RememberPreviousWord();
        } else if (std::ranges::find(m_ignoreAll, m_word) != m_ignoreAll.end()) {
            if (!IgnoreWord())
                m_error = errors::kIgnoreFailed;
        } else if (const auto change =
                       std::ranges::find(m_changeAll, m_word, &std::pair<std::string, std::string>::first);
                   change != m_changeAll.end()) {
            if (!ReplaceWord(change->second))
                m_error = errors::kReplaceFailed;
            RememberPreviousWord();
        } else {
            if (!m_dialogShown) {
                if (!OpenDialog()) {
                    m_error = errors::kDialogFailed;
                    break;
                }
                m_dialogShown = true;
                ClearWord();
            }
            if (!ShowProblem(true) || !ShowWord(m_word)) {
                m_error = errors::kDisplayFailed;
                break;
            }
            ResetAlternatives();
            m_phase = 2;
            // The alternatives come while the user may already act.
            while (m_action == SpellAction::None && FindAlternatives()) {
                if (!ShowSuggestions()) {
                    m_error = errors::kDisplayFailed;
                    break;
                }
                PumpMessages();
            }
            if (m_error == 0 && !ShowSuggestions())
                m_error = errors::kDisplayFailed;
            if (m_error)
                break;
            const SpellAction action = m_action != SpellAction::None ? m_action : WaitForAction();
            if (action == SpellAction::Close) {
                if (!EndSession())
                    m_error = errors::kEndFailed;
                m_dialogShown = false;
                m_action = SpellAction::Close;
                return m_error == 0;
            }
            if (!CarryOut(action))
                break;
            ClearWord();
        }
        if (m_error == 0)
            going = GetNextWord();
    }
    if (m_dialogShown) {
        if (!EndSession() && m_error == 0)
            m_error = errors::kEndFailed;
        m_dialogShown = false;
    }
    // Words added during the check reach the file now, so that none is lost.
    if (m_personal)
        m_personal->Save();
    return m_error == 0;
}

bool CSpellEngine::ApplySettings(bool skipWordsWithDigits, const std::string& dictionaryPath) {
    SpellingSettings& settings = SpellingSettings::Get();
    auto [folder, name] = SplitPath(dictionaryPath);
    std::string candidate;
    if (!name.empty()) {
        name = name.substr(0, name.find_last_of('.'));
        name = name.substr(0, 8);
        if (!name.empty()) {
            candidate = folder + name + LoadResString(IDS_SPELL_DICTIONARY_EXTENSION);
            if (!FileExists(candidate) && !CanCreate(candidate))
                candidate.clear();
        }
    }
    if (candidate.empty()) {
        candidate = folder + LoadResString(IDS_SPELL_DEFAULT_DICTIONARY);
        if (!FileExists(candidate) && !CanCreate(candidate))
            candidate = LoadResString(IDS_SPELL_DEFAULT_DICTIONARY);
    }
    if (::lstrcmpiA(candidate.c_str(), settings.dictionaryPath.c_str()) != 0) {
        if (m_personal && !m_personal->Save())
            return true;
        if (!m_personal && m_loader)
            m_personal = std::make_unique<CPersonalDictionary>(*m_loader, m_control);
        if (m_personal && !m_personal->Open(candidate, m_options)) {
            m_error = errors::kDictionaryFailed;
            m_personal.reset();
        }
        settings.dictionaryPath = m_personal ? m_personal->GetPath() : candidate;
    }
    m_options = static_cast<std::uint16_t>(skipWordsWithDigits ? m_options | kSkipWordsWithDigits
                                                               : m_options & ~kSkipWordsWithDigits);
    settings.options = m_options;
    settings.Save();
    return true;
}

unsigned GetProblemTextId(int wordStatus) {
    static constexpr std::pair<int, unsigned> kTexts[] = {
        {1, 3084}, {2, 3085},  {3, 3086},  {4, 3087},  {5, 3088},  {6, 3089},  {7, 3090},
        {8, 3091}, {11, 3092}, {12, 3093}, {13, 3095}, {14, 3096}, {15, 3097},
    };
    for (const auto& [status, text] : kTexts) {
        if (status == wordStatus)
            return text;
    }
    return 3098;
}

}  // namespace ledgrove
