// The spelling engine: a plain word list, one word a line, and a personal dictionary of the same form. Its two entry
// points take the program's control block and dictionary block; suggestions are the list's words nearest by edit
// distance.
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/base/text/spelling_blocks.h"

namespace ledgrove {
namespace {

namespace control = spell_control;
namespace dictionary = spell_dictionary;

// Suggest stops at this count, even when more words are near enough.
constexpr int kMaxSuggestions = 10;
// In edits: a list word further away than this is not suggested, and Distance stops reckoning past
// it.
constexpr int kMaxDistance = 2;

std::string Lower(std::string_view word) {
    std::string lower(word);
    // Works byte by byte, so the length stays the same. The cast to unsigned char is needed
    // because tolower is undefined for negative values, which letters above 0x7F would give as
    // plain char.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

/// The words of the main list and of the personal dictionary; a word is known as it stands or in small letters.
struct Engine {
    std::unordered_set<std::string> words;
    std::vector<std::string> list;  ///< In the file's order, for the suggestions.
    std::unordered_set<std::string> personal;
    std::string personalPath;
    // Set when a word is added that was not there yet; a save without it leaves the file alone.
    bool personalChanged = false;
    // Set once the main list is read; CheckWord refuses to work without it.
    bool open = false;

    bool Knows(const std::string& word) const {
        // The tolerance goes one way: "house" in the list makes "House" and "HOUSE" known, but
        // "Paris" in the list does not make "paris" known.
        const std::string lower = Lower(word);
        return words.contains(word) || words.contains(lower) || personal.contains(word) || personal.contains(lower);
    }
};

// Both entry points share this one engine, so a word added through ICpd is known at once to the
// checks through ICspl.
Engine& TheEngine() {
    static Engine engine;
    return engine;
}

bool ReadWords(const std::string& path, std::unordered_set<std::string>& words, std::vector<std::string>* list) {
    // Binary mode leaves the carriage returns in the lines; the loop strips them together with
    // trailing spaces, so both kinds of line end give the same words.
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    for (std::string line; std::getline(file, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        if (line.empty())
            continue;
        // A repeated word fails to insert and so enters the list once. The personal dictionary
        // passes no list, because suggestions do not draw on it.
        if (words.insert(line).second && list)
            list->push_back(line);
    }
    return true;
}

/// Optimal string alignment distance, given up past `limit`.
int Distance(std::string_view a, std::string_view b, int limit) {
    const int n = static_cast<int>(a.size());
    const int m = static_cast<int>(b.size());
    // Each insertion or deletion changes the length by one, so the difference in length is a lower
    // bound and the tables can be skipped.
    if (std::abs(n - m) > limit)
        return limit + 1;
    // Three rows are enough: `current` is row i, `previous` is row i-1, and `before` is row i-2,
    // which a swap of two letters needs.
    std::vector<int> before(m + 1), previous(m + 1), current(m + 1);
    for (int j = 0; j <= m; ++j)
        previous[j] = j;
    for (int i = 1; i <= n; ++i) {
        current[0] = i;
        int best = current[0];
        for (int j = 1; j <= m; ++j) {
            const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
            // Two neighbouring letters that changed places cost one edit. For "teh" and "the" at i
            // = 3, j = 3 this takes before[1] + 1 = 0 + 1 = 1, where two replacements would cost
            // 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                current[j] = std::min(current[j], before[j - 2] + 1);
            best = std::min(best, current[j]);
        }
        // Later rows cannot come back under the limit. Even a swap, which reaches over this row,
        // cannot, as neighbouring rows differ by at most one in the same column.
        if (best > limit)
            return limit + 1;
        // Two swaps turn the rows round without copying: `before` gets row i-1, `previous` gets
        // row i, and `current` gets the oldest row to be overwritten. This is why the result is
        // read from `previous`.
        before.swap(previous);
        previous.swap(current);
    }
    return previous[m];
}

/// The nearest words, nearest first, in the case of the word's first letter.
std::vector<std::string> Suggest(const Engine& engine, const std::string& word) {
    const std::string lower = Lower(word);
    std::vector<std::pair<int, const std::string*>> found;
    for (const std::string& candidate : engine.list) {
        // Words with an apostrophe stay known to the check but are not suggested.
        if (candidate.find('\'') != candidate.npos)
            continue;
        // Both sides are compared in small letters, so case costs no edits. The pointers refer
        // into the engine's list, which must not change until the texts are copied below.
        if (const int distance = Distance(lower, Lower(candidate), kMaxDistance); distance <= kMaxDistance)
            found.emplace_back(distance, &candidate);
    }
    // The stable sort keeps words of equal distance in the file's order, so an earlier line is the
    // preferred suggestion.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> suggestions;
    for (const auto& [distance, candidate] : found) {
        std::string text = *candidate;
        // "Teh" gives "The"; for a word in small letters the candidate keeps its own case, so
        // "pariss" gives "Paris". The first letter exists because ReadWords drops empty lines.
        if (!word.empty() && std::isupper(static_cast<unsigned char>(word[0])))
            text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
        // Raising the first letter can make two list words equal, such as "may" and "May".
        if (std::find(suggestions.begin(), suggestions.end(), text) == suggestions.end())
            suggestions.push_back(text);
        if (static_cast<int>(suggestions.size()) == kMaxSuggestions)
            break;
    }
    return suggestions;
}

/// Puts the texts at the alternatives' place; those that do not fit are left out.
void PutAlternatives(SpellControlBlock& block, const std::vector<std::string>& alternatives) {
    std::size_t offset = control::kAlternatives;
    std::int16_t count = 0;
    for (const std::string& text : alternatives) {
        // The first text that does not fit ends the loop, so shorter ones after it are left out
        // too and the order by nearness has no gaps.
        if (static_cast<std::size_t>(count) == control::kMaxAlternatives ||
            !block.SetText(offset, control::kAlternativesEnd - offset, text))
            break;
        // Offsets count from the start of the texts and take two bytes each: with "the" first, the
        // offsets are 0 and then 4, three letters and one byte more.
        block.Set<std::int16_t>(control::kAlternativeOffsets + 2 * count,
                                static_cast<std::int16_t>(offset - control::kAlternatives));
        offset += text.size() + 1;
        ++count;
    }
    block.Set<std::int16_t>(control::kAlternativeCount, count);
    block.Set<std::int16_t>(control::kAlternativesFresh, 0);
}

std::int32_t Open(SpellControlBlock& block) {
    Engine& engine = TheEngine();
    // Folder and name are joined as they stand, so the folder has to end in its own separator.
    const std::string path = block.GetText(control::kDictionaryFolder, control::kPathRoom) +
                             block.GetText(control::kDictionaryName, control::kPathRoom);
    // ReadWords adds to what is there, so without this a second open would mix two dictionaries.
    // The personal words are kept.
    engine.words.clear();
    engine.list.clear();
    if (!ReadWords(path, engine.words, &engine.list)) {
        block.Set<std::uint16_t>(control::kOpenFailure, 0x08);  // the main dictionary is missing
        return control::kStatusFailed;
    }
    block.Set<std::int32_t>(control::kFirstDialects, -1);
    block.Set<std::int32_t>(control::kSecondDialects, -1);
    engine.open = true;
    return control::kStatusDone;
}

std::int32_t CheckWord(SpellControlBlock& block, const std::string& word) {
    Engine& engine = TheEngine();
    // Cleared before any return, so that no finding of the last check remains in the block.
    for (std::size_t i = 0; i < control::kFindingsSize; ++i)
        block.Set<std::uint8_t>(control::kFindings + i, 0);
    if (!engine.open)
        return control::kStatusFailed;
    const std::string previous = block.GetText(control::kPreviousWord, control::kWordRoom);
    // Asked before the dictionary, because a repeated word is usually a known one. Case is
    // ignored, so "The the" is found.
    if (!previous.empty() && Lower(previous) == Lower(word)) {
        block.Set<std::uint8_t>(control::kFindings + 3, 0x80);  // a repeated word
        return control::kStatusFindingNoAlternatives;
    }
    if (engine.Knows(word))
        return control::kStatusCorrect;
    block.Set<std::uint8_t>(control::kFindings + 2, 0x20);  // not in the dictionary
    return control::kStatusFindingNoAlternatives;
}

bool SavePersonal(Engine& engine) {
    // The set has no order of its own; sorting makes the same words give the same file.
    std::vector<std::string> words(engine.personal.begin(), engine.personal.end());
    std::sort(words.begin(), words.end());
    // The words go to a second file that then replaces the first, so a write that fails leaves the
    // old dictionary whole.
    const std::string temporary = engine.personalPath + ".new";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        for (const std::string& word : words)
            file << word << "\r\n";
        if (!file.flush())
            return false;
    }
    // The stream's scope has ended by now; the file must be closed before it can be moved.
    if (!MoveFileExA(temporary.c_str(), engine.personalPath.c_str(), MOVEFILE_REPLACE_EXISTING))
        return false;
    // Cleared last, so that after a failure the next save tries again.
    engine.personalChanged = false;
    return true;
}

}  // namespace
}  // namespace ledgrove

using namespace ledgrove;

extern "C" __declspec(dllexport) std::int32_t __stdcall ICspl(const char* word, std::uint8_t* data) {
    if (!data)
        return control::kStatusFailed;
    // The block is the caller's: it is copied in and out, so no field is read past its end.
    auto& block = *reinterpret_cast<SpellControlBlock*>(data);
    // Reads at most the word's room, so a text without a terminator ends there; a null word counts
    // as empty.
    const std::string text = word ? std::string(word, ::strnlen(word, control::kWordRoom)) : std::string{};
    std::int32_t status = control::kStatusDone;
    switch (block.Get<std::int32_t>(control::kFunction)) {
    case control::kOpen:
        status = Open(block);
        break;
    case control::kClose:
        TheEngine().open = false;
        break;
    case control::kCheckWord:
        status = CheckWord(block, text);
        break;
    // The four requests have one answer: the whole list, up to its limit, comes at once, and the
    // status says that no more will follow. Without a word in the call, the one in the block is
    // used.
    case control::kFirstAlternatives:
    case control::kMoreAlternatives:
    case control::kSecondAlternatives:
    case control::kThirdAlternatives: {
        const std::string current = block.GetText(control::kPreviousWord, control::kWordRoom);
        PutAlternatives(block, Suggest(TheEngine(), text.empty() ? current : text));
        status = control::kStatusNoMoreAlternatives;
        break;
    }
    default:
        status = control::kStatusFailed;
    }
    // The status goes into the block as well as to the caller, for an unknown function too.
    block.Set<std::int32_t>(control::kStatus, status);
    return status;
}

extern "C" __declspec(dllexport) std::int32_t __stdcall ICpd(std::uint8_t*, std::uint8_t* data) {
    if (!data)
        return control::kStatusFailed;
    auto& block = *reinterpret_cast<SpellDictionaryBlock*>(data);
    Engine& engine = TheEngine();
    switch (block.Get<std::uint8_t>(dictionary::kFunction)) {
    case dictionary::kPrepare:
    case dictionary::kRelease:
        return control::kStatusDone;
    case dictionary::kOpen: {
        engine.personal.clear();
        engine.personalChanged = false;
        engine.personalPath = block.GetText(dictionary::kFolder, dictionary::kFolderRoom) +
                              block.GetText(dictionary::kFileName, dictionary::kNameRoom);
        // The file is read for the value 3 alone, and must then be readable; with any other value
        // the dictionary starts empty.
        if (block.Get<std::uint8_t>(dictionary::kExists) == 3 &&
            !ReadWords(engine.personalPath, engine.personal, nullptr))
            return control::kStatusFailed;
        return control::kStatusDone;
    }
    case dictionary::kAdd: {
        const std::string word = block.GetText(dictionary::kWord, dictionary::kWordRoom);
        if (word.empty() || engine.personalPath.empty())
            return control::kStatusFailed;
        // Or-ed in, so that adding a word already there does not hide an earlier change that is
        // still unsaved.
        engine.personalChanged |= engine.personal.insert(word).second;
        return control::kStatusDone;
    }
    case dictionary::kSave:
        return !engine.personalChanged || SavePersonal(engine) ? control::kStatusDone : control::kStatusFailed;
    // Drops the words without writing them, so a save has to come first. With the path empty,
    // adding is refused until the next open.
    case dictionary::kClose:
        engine.personal.clear();
        engine.personalPath.clear();
        return control::kStatusDone;
    default:
        return control::kStatusFailed;
    }
}
