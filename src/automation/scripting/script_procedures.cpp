// Finding a script's procedures by scanning its text: VBScript by its lines, JScript by its braces.
#include "automation/scripting/script_procedures.h"

#include <cctype>

#include "platform/base/text/strings.h"

namespace ledgrove {
namespace {

bool IsNameCharacter(char character, ScriptLanguage language) {
    const auto byte = static_cast<unsigned char>(character);
    return std::isalnum(byte) || character == '_' || (language == ScriptLanguage::JScript && character == '$') ||
           byte >= 0x80;
}

void SkipBlanks(std::string_view text, std::size_t& at) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
        ++at;
}

/// The word at the place, which moves behind it.
std::string_view TakeWord(std::string_view text, std::size_t& at, ScriptLanguage language) {
    const std::size_t start = at;
    while (at < text.size() && IsNameCharacter(text[at], language))
        ++at;
    return text.substr(start, at - start);
}

std::size_t EndOfLine(std::string_view text, std::size_t at) {
    const std::size_t end = text.find('\n', at);
    return end == std::string_view::npos ? text.size() : end + 1;
}

/// A line that opens a procedure: "[Public|Private] [Default] Sub|Function Name". Gives the name.
std::optional<std::string> VBScriptProcedureName(std::string_view line) {
    std::size_t at = 0;
    SkipBlanks(line, at);
    std::string_view word = TakeWord(line, at, ScriptLanguage::VBScript);
    for (int modifiers = 0; modifiers < 2 && (EqualsNoCase(word, "Public") || EqualsNoCase(word, "Private") ||
                                              EqualsNoCase(word, "Default"));
         ++modifiers) {
        SkipBlanks(line, at);
        word = TakeWord(line, at, ScriptLanguage::VBScript);
    }
    if (!EqualsNoCase(word, "Sub") && !EqualsNoCase(word, "Function"))
        return std::nullopt;
    if (at >= line.size() || (line[at] != ' ' && line[at] != '\t'))
        return std::nullopt;
    SkipBlanks(line, at);
    const std::string_view name = TakeWord(line, at, ScriptLanguage::VBScript);
    if (name.empty())
        return std::nullopt;
    return std::string{name};
}

bool IsVBScriptProcedureEnd(std::string_view line) {
    std::size_t at = 0;
    SkipBlanks(line, at);
    if (!EqualsNoCase(TakeWord(line, at, ScriptLanguage::VBScript), "End"))
        return false;
    SkipBlanks(line, at);
    const std::string_view word = TakeWord(line, at, ScriptLanguage::VBScript);
    return EqualsNoCase(word, "Sub") || EqualsNoCase(word, "Function");
}

std::vector<ScriptProcedure> FindVBScriptProcedures(std::string_view text) {
    std::vector<ScriptProcedure> found;
    std::optional<ScriptProcedure> open;
    for (std::size_t line = 0; line < text.size();) {
        const std::size_t next = EndOfLine(text, line);
        const std::string_view content = text.substr(line, next - line);
        if (!open) {
            if (std::optional<std::string> name = VBScriptProcedureName(content))
                open = ScriptProcedure{.name = std::move(*name), .begin = line};
        } else if (IsVBScriptProcedureEnd(content)) {
            open->end = next;
            found.push_back(std::move(*open));
            open.reset();
        }
        line = next;
    }
    if (open) {
        open->end = text.size();
        found.push_back(std::move(*open));
    }
    return found;
}

/// Moves past a string or comment that starts at the place; false when none does.
bool SkipJScriptLiteral(std::string_view text, std::size_t& at) {
    const char first = text[at];
    if (first == '"' || first == '\'' || first == '`') {
        for (++at; at < text.size() && text[at] != first; ++at) {
            if (text[at] == '\\')
                ++at;
        }
        at = std::min(at + 1, text.size());
        return true;
    }
    if (first == '/' && at + 1 < text.size() && text[at + 1] == '/') {
        at = EndOfLine(text, at);
        return true;
    }
    if (first == '/' && at + 1 < text.size() && text[at + 1] == '*') {
        const std::size_t end = text.find("*/", at + 2);
        at = end == std::string_view::npos ? text.size() : end + 2;
        return true;
    }
    return false;
}

std::vector<ScriptProcedure> FindJScriptProcedures(std::string_view text) {
    std::vector<ScriptProcedure> found;
    int depth = 0;
    for (std::size_t at = 0; at < text.size();) {
        if (SkipJScriptLiteral(text, at))
            continue;
        const char character = text[at];
        if (character == '{' || character == '}') {
            depth += character == '{' ? 1 : -1;
            ++at;
            continue;
        }
        if (!IsNameCharacter(character, ScriptLanguage::JScript)) {
            ++at;
            continue;
        }
        const std::size_t wordStart = at;
        const bool atWordStart = at == 0 || !IsNameCharacter(text[at - 1], ScriptLanguage::JScript);
        const std::string_view word = TakeWord(text, at, ScriptLanguage::JScript);
        if (depth != 0 || !atWordStart || word != "function")
            continue;
        std::size_t place = at;
        SkipBlanks(text, place);
        std::string name{TakeWord(text, place, ScriptLanguage::JScript)};
        if (name.empty())
            continue;
        if (text.substr(place, 2) == "::") {
            place += 2;
            const std::string_view event = TakeWord(text, place, ScriptLanguage::JScript);
            name.append("::").append(event);
        }
        // The body: from its opening brace to the brace that closes it.
        std::size_t body = place;
        while (body < text.size() && text[body] != '{')
            ++body;
        int nesting = 0;
        std::size_t end = body;
        while (end < text.size()) {
            if (SkipJScriptLiteral(text, end))
                continue;
            if (text[end] == '{')
                ++nesting;
            else if (text[end] == '}' && --nesting == 0)
                break;
            ++end;
        }
        // The procedure takes its whole first line when only blanks come before it there.
        std::size_t begin = wordStart;
        while (begin > 0 && (text[begin - 1] == ' ' || text[begin - 1] == '\t'))
            --begin;
        if (begin > 0 && text[begin - 1] != '\n')
            begin = wordStart;
        found.push_back(
            {.name = std::move(name), .begin = begin, .end = end < text.size() ? EndOfLine(text, end) : end});
        at = found.back().end;
    }
    return found;
}

/// Appends a piece of text on a line of its own.
void AppendOnNewLine(std::string& text, std::string_view piece) {
    if (!text.empty() && !text.ends_with('\n'))
        text += "\r\n";
    text += piece;
    if (!text.ends_with('\n'))
        text += "\r\n";
}

}  // namespace

std::optional<ScriptLanguage> LanguageOfEngine(const CLSID& engine) {
    if (engine == GetScriptEngineClass(ScriptLanguage::VBScript))
        return ScriptLanguage::VBScript;
    if (engine == GetScriptEngineClass(ScriptLanguage::JScript))
        return ScriptLanguage::JScript;
    return std::nullopt;
}

std::vector<ScriptProcedure> FindScriptProcedures(std::string_view text, ScriptLanguage language) {
    return language == ScriptLanguage::VBScript ? FindVBScriptProcedures(text) : FindJScriptProcedures(text);
}

std::optional<std::string> HandledEventName(std::string_view procedure, std::string_view itemName) {
    if (procedure.size() <= itemName.size() || !EqualsNoCase(procedure.substr(0, itemName.size()), itemName))
        return std::nullopt;
    std::string_view rest = procedure.substr(itemName.size());
    if (rest.starts_with("::"))
        rest.remove_prefix(2);
    else if (rest.starts_with('_'))
        rest.remove_prefix(1);
    else
        return std::nullopt;
    if (rest.empty())
        return std::nullopt;
    return std::string{rest};
}

std::optional<ScriptProcedure> FindEventProcedure(std::string_view text, ScriptLanguage language,
                                                  std::string_view itemName, std::string_view event) {
    for (ScriptProcedure& procedure : FindScriptProcedures(text, language)) {
        const std::optional<std::string> handled = HandledEventName(procedure.name, itemName);
        if (handled && EqualsNoCase(*handled, event))
            return std::move(procedure);
    }
    return std::nullopt;
}

std::string MergeScriptCode(std::string_view text, std::string_view code, ScriptLanguage language,
                            std::string_view itemName) {
    std::string merged{text};
    std::string outside;
    std::size_t covered = 0;
    for (const ScriptProcedure& procedure : FindScriptProcedures(code, language)) {
        outside.append(code.substr(covered, procedure.begin - covered));
        covered = procedure.end;
        const std::string_view body = code.substr(procedure.begin, procedure.end - procedure.begin);
        std::optional<ScriptProcedure> same;
        for (ScriptProcedure& existing : FindScriptProcedures(merged, language)) {
            const std::optional<std::string> event = HandledEventName(procedure.name, itemName);
            const std::optional<std::string> existingEvent = HandledEventName(existing.name, itemName);
            if (EqualsNoCase(existing.name, procedure.name) ||
                (event && existingEvent && EqualsNoCase(*event, *existingEvent))) {
                same = std::move(existing);
                break;
            }
        }
        if (same) {
            std::string replacement{body};
            if (same->end < merged.size() && !replacement.ends_with('\n'))
                replacement += "\r\n";
            merged.replace(same->begin, same->end - same->begin, replacement);
        } else {
            AppendOnNewLine(merged, body);
        }
    }
    outside.append(code.substr(std::min(covered, code.size())));
    if (!Trim(outside).empty())
        AppendOnNewLine(merged, outside);
    return merged;
}

std::optional<std::string> RemoveEventProcedure(std::string_view text, ScriptLanguage language,
                                                std::string_view itemName, std::string_view event) {
    const std::optional<ScriptProcedure> found = FindEventProcedure(text, language, itemName, event);
    if (!found)
        return std::nullopt;
    std::string removed{text};
    removed.erase(found->begin, found->end - found->begin);
    return removed;
}

}  // namespace ledgrove
