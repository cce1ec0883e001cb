// Spelling: the engine named by the shared tools' settings, the wrapper that drives it a word at a time, the lists of
// words to ignore or change for the rest of the session, and the personal dictionary.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/system/handles.h"
#include "platform/base/text/spelling_blocks.h"

namespace ledgrove {

/// The rows of the shared tools' table that spelling reads.
enum class SharedTool { SpellingEngine = 6, SpellingDictionary = 7, SpellingCustom = 8, Hyphenation = 9 };

/// The registry value of a shared tool below HKEY_LOCAL_MACHINE, or the empty text.
std::string GetSharedToolsPath(int index);

/// The engine library and its two entry points. A bare file name is taken from the library's own folder.
class CSpellEngineLoader {
public:
    explicit CSpellEngineLoader(const std::string& path);

    bool HasFailed() const { return !m_words || !m_dictionary; }
    std::int32_t CallWords(const char* word, SpellControlBlock& block) const;
    std::int32_t CallDictionary(SpellControlBlock* block, SpellDictionaryBlock& dictionary) const;

private:
    UniqueHandle<HMODULE, FreeLibrary> m_module;
    SpellWordEntry m_words = nullptr;
    SpellDictionaryEntry m_dictionary = nullptr;
};

/// The user's own words, in a file of the engine's.
class CPersonalDictionary {
public:
    CPersonalDictionary(const CSpellEngineLoader& loader, SpellControlBlock& control)
        : m_loader{loader}, m_control{control} {}
    ~CPersonalDictionary();

    /// False when the engine refuses the file, or its path does not fit.
    bool Open(const std::string& path, std::uint16_t options);
    bool IsOpen() const { return m_open; }
    bool IsUsable() const { return m_usable; }
    void SetUsable(bool usable) { m_usable = usable; }
    bool IsModified() const { return m_modified; }
    const std::string& GetPath() const { return m_path; }

    bool AddWord(const std::string& word);
    /// Writes the file when words were added since the last save.
    bool Save();
    void Close();

private:
    std::int32_t Call(std::uint8_t function, SpellControlBlock* control = nullptr);

    const CSpellEngineLoader& m_loader;
    SpellControlBlock& m_control;
    SpellDictionaryBlock m_block;
    std::string m_path;
    bool m_open = false;
    bool m_usable = false;
    bool m_modified = false;
};

/// What the user chose for a word.
enum class SpellAction {
    None = 0,
    Ignore = 1,
    Change = 2,
    IgnoreAll = 3,
    ChangeAll = 4,
    Nothing = 5,
    Add = 6,
    Close = 7
};

/// The wrapper's errors; 0 is none.
namespace spell_errors {
inline constexpr int kIgnoreListFull = 2;
inline constexpr int kDialogFailed = 3;
inline constexpr int kEndFailed = 4;
inline constexpr int kDisplayFailed = 5;
inline constexpr int kAlternativesFailed = 6;
inline constexpr int kIgnoreFailed = 7;
inline constexpr int kReplaceFailed = 8;
inline constexpr int kCallFailed = 12;
inline constexpr int kOpenWarning = 15;
inline constexpr int kDialectMissing = 20;
inline constexpr int kDictionaryFailed = 21;
inline constexpr int kAddFailed = 24;
inline constexpr int kUnexpected = 127;
}  // namespace spell_errors

/// The spelling settings: the personal dictionary and the option to skip words with digits (bit 0).
struct SpellingSettings {
    std::string dictionaryPath;
    std::uint16_t options = 0;

    /// Read from the user's settings at the first use.
    static SpellingSettings& Get();
    /// Reads them again, as at the first use.
    static void Reload();
    void Save() const;
};

/// Drives the engine over the words that its subclass hands it, and asks the subclass to show each finding.
class CSpellEngine {
public:
    struct Setup {
        std::string dictionaryPath;
        std::string hyphenationPath;
        std::string personalPath;
        std::uint16_t options = 0;
        std::uint8_t language = 0;
        std::int32_t dialect = 0;
    };

    explicit CSpellEngine(const Setup& setup, const std::string& enginePath);
    virtual ~CSpellEngine();

    bool IsReady() const { return m_ready; }
    int GetError() const { return m_error; }
    int GetWordStatus() const { return m_wordStatus; }
    CPersonalDictionary* GetPersonalDictionary() const { return m_personal.get(); }
    std::uint16_t GetOptions() const { return m_options; }

    /// One pass over the words; false after an error.
    bool Check();
    /// Skipping words with digits, and the personal dictionary (saved first when it has new words).
    bool ApplySettings(bool skipWordsWithDigits, const std::string& dictionaryPath);

protected:
    // The subclass's side of a check.
    virtual bool BeginCheck() = 0;
    virtual bool GetNextWord() = 0;
    virtual bool OpenDialog() = 0;
    virtual bool ClearWord() = 0;
    virtual bool ShowWord(const std::string& word) = 0;
    virtual bool ShowSuggestions() = 0;
    virtual bool ShowProblem(bool show) = 0;
    virtual SpellAction WaitForAction() = 0;
    virtual bool EndSession() = 0;
    virtual bool IgnoreWord() = 0;
    virtual bool ReplaceWord(const std::string& text) = 0;
    virtual void PumpMessages() = 0;

    /// The word read last, and whether it has a letter and a digit.
    void SetCurrentWord(std::string word);
    const std::string& GetCurrentWord() const { return m_word; }
    void ClearPreviousWord() { m_control.SetText(spell_control::kPreviousWord, spell_control::kWordRoom, {}); }
    bool IsRepeatedWord() const { return m_wordStatus == 1; }

    const std::vector<std::string>& GetAlternatives() const { return m_alternatives; }
    /// The first alternative not shown yet, or none.
    std::optional<int> GetFirstNewAlternative() const { return m_firstNew; }
    void MarkAlternativesShown() { m_firstNew.reset(); }

    SpellAction m_action = SpellAction::None;
    std::string m_replacement;
    bool m_dialogShown = false;

private:
    std::int32_t CallEngine(std::int32_t function, const std::string& word);
    bool OpenConnection();
    void ChooseDialect(std::uint8_t language, std::int32_t dialect);
    /// True when the word is a finding; false when it is correct or the call failed (then the error is set).
    bool CheckWord();
    void ReadFindings();
    void ResetAlternatives();
    /// False when the engine has no further alternatives.
    bool FindAlternatives();
    void CollectAlternatives();
    void RememberPreviousWord();
    bool CarryOut(SpellAction action);

    std::unique_ptr<CSpellEngineLoader> m_loader;
    std::string m_word;
    std::vector<std::string> m_alternatives;
    int m_taken = 0;
    std::optional<int> m_firstNew;
    std::unique_ptr<CPersonalDictionary> m_personal;
    int m_error = 0;
    int m_wordStatus = 0;
    std::uint16_t m_options = 0;
    bool m_hasDigit = false;
    bool m_hasLetter = false;
    SpellControlBlock m_control;
    bool m_ready = false;
    int m_phase = 0;
    std::vector<std::string> m_ignoreAll;
    std::vector<std::pair<std::string, std::string>> m_changeAll;
};

/// The resource string that explains a word status.
unsigned GetProblemTextId(int wordStatus);

}  // namespace ledgrove
