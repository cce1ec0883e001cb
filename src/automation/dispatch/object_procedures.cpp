// Procedures of script texts.
#include "automation/dispatch/object_procedures.h"

#include <cctype>

#include "platform/base/text/strings.h"

namespace ledgrove {
namespace {

// Finds, replaces and removes whole procedures in VBScript or JScript text by reading lines and
// braces, with no parser. FindProcedure drives the work: NextProcedureHeading yields the next
// opening line, ProcedureEnd says where that procedure stops, and the search resumes from there.
// MergeProcedure and RemoveProcedure take the span found and edit a copy, so the caller's text
// stays as it was. Positions are byte offsets into the text passed in and hold for that text
// alone.
bool IsProcedureNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

/// Past the end of the line that holds `at`, its line break included.
std::size_t PastLineOf(std::string_view text, std::size_t at) {
    const std::size_t found = text.find('\n', at);
    return found == std::string_view::npos ? text.size() : found + 1;
}

/// A procedure that starts at `first` with the keyword and the name that follow it.
struct ProcedureHeading {
    std::size_t first = 0;
    std::size_t afterName = 0;
    std::string name;
    bool braces = false;
};

/// Every line that opens a procedure: "Sub", "Function" (VBScript, optionally Public or Private) or "function".
std::optional<ProcedureHeading> NextProcedureHeading(std::string_view text, std::size_t from) {
    // `from` must be the start of a line, since only blanks are skipped before the keyword; 0 and
    // the results of ProcedureEnd both meet this.
    for (std::size_t line = from; line < text.size(); line = PastLineOf(text, line)) {
        std::size_t at = line;
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
            ++at;
        const std::string_view rest = text.substr(at);
        bool braces = false;
        std::size_t keyword = 0;
        for (std::string_view prefix : {"public ", "private "}) {
            if (rest.size() > prefix.size() && EqualsNoCase(rest.substr(0, prefix.size()), prefix))
                keyword = prefix.size();
        }
        const std::string_view word = rest.substr(keyword);
        std::size_t length = 0;
        if (word.starts_with("function ")) {
            // Lower-case "function" with nothing before it counts as JScript and ends at its
            // brace. After Public or Private, or in another case, the procedure is VBScript and
            // ends at an End line.
            braces = keyword == 0;
            length = 9;
        } else if (word.size() > 4 && EqualsNoCase(word.substr(0, 4), "sub ")) {
            length = 4;
        } else if (word.size() > 9 && EqualsNoCase(word.substr(0, 9), "function ")) {
            length = 9;
        } else {
            continue;
        }
        std::size_t name = at + keyword + length;
        while (name < text.size() && text[name] == ' ')
            ++name;
        std::size_t afterName = name;
        while (afterName < text.size() && IsProcedureNameChar(text[afterName]))
            ++afterName;
        // An anonymous "function (" has no name to be found by, so the line is passed over.
        if (afterName == name)
            continue;
        // A JScript handler may be named Item::Event.
        while (afterName + 1 < text.size() && text[afterName] == ':' && text[afterName + 1] == ':') {
            afterName += 2;
            while (afterName < text.size() && IsProcedureNameChar(text[afterName]))
                ++afterName;
        }
        // The span begins at the line's start, not at the keyword, so indentation and a Public or
        // Private go with the procedure when it is replaced or removed.
        return ProcedureHeading{line, afterName, std::string{text.substr(name, afterName - name)}, braces};
    }
    return std::nullopt;
}

/// Past the procedure that the heading opens.
std::size_t ProcedureEnd(std::string_view text, const ProcedureHeading& heading) {
    if (heading.braces) {
        int depth = 0;
        for (std::size_t at = heading.afterName; at < text.size(); ++at) {
            if (text[at] == '{')
                ++depth;
            if (text[at] == '}' && --depth == 0)
                return PastLineOf(text, at);
        }
        return text.size();
    }
    // The search for the End line starts on the line after the heading. Without one, the procedure
    // runs to the end of the text.
    for (std::size_t line = PastLineOf(text, heading.first); line < text.size(); line = PastLineOf(text, line)) {
        std::size_t at = line;
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
            ++at;
        const std::string_view rest = text.substr(at);
        if (rest.size() >= 7 && (EqualsNoCase(rest.substr(0, 7), "end sub") ||
                                 (rest.size() >= 12 && EqualsNoCase(rest.substr(0, 12), "end function"))))
            return PastLineOf(text, line);
    }
    return text.size();
}

}  // namespace

std::optional<ProcedureSpan> FindProcedure(std::string_view text, std::string_view name) {
    // Resuming past each procedure's end keeps functions nested in a body from matching. For "Sub
    // A_OnClick()", CR LF, "End Sub", CR LF, the name ends at 13 and the span is 0 to 26.
    for (std::optional<ProcedureHeading> heading = NextProcedureHeading(text, 0); heading;
         heading = NextProcedureHeading(text, ProcedureEnd(text, *heading))) {
        if (EqualsNoCase(heading->name, name))
            return ProcedureSpan{heading->first, ProcedureEnd(text, *heading)};
    }
    return std::nullopt;
}

std::string FirstProcedureName(std::string_view code) {
    const std::optional<ProcedureHeading> heading = NextProcedureHeading(code, 0);
    return heading ? heading->name : std::string{};
}

std::string MergeProcedure(std::string_view text, std::string_view code) {
    std::string merged{text};
    // Code without a procedure gives an empty name, which no heading can have, so such code is
    // appended.
    const std::optional<ProcedureSpan> present = FindProcedure(text, FirstProcedureName(code));
    std::string procedure{code};
    // The line break keeps whatever follows the inserted code on a line of its own, where its
    // heading can still be recognised.
    if (!procedure.empty() && procedure.back() != '\n')
        procedure += "\r\n";
    if (present) {
        merged.replace(present->first, present->end - present->first, procedure);
    } else {
        // Appended code must start a new line as well, or its heading would be hidden behind the
        // last line of the text.
        if (!merged.empty() && merged.back() != '\n')
            merged += "\r\n";
        merged += procedure;
    }
    return merged;
}

std::optional<std::string> RemoveProcedure(std::string_view text, std::string_view name) {
    const std::optional<ProcedureSpan> present = FindProcedure(text, name);
    if (!present)
        return std::nullopt;
    std::string rest{text};
    rest.erase(present->first, present->end - present->first);
    return rest;
}

}  // namespace ledgrove
