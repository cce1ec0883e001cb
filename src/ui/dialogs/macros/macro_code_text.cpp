// Reading a macro module's text: the procedures that it declares and the events that they are named after.
#include "ui/dialogs/macros/macro_code_text.h"

#include <algorithm>

#include "platform/base/text/strings.h"

namespace ledgrove::macro_code {

namespace {

/// The line's first word, up to a blank or a parenthesis, taken off it with the blanks after it.
std::string_view TakeWord(std::string_view& line) {
    const std::string_view word = line.substr(0, line.find_first_of(" \t("));
    line.remove_prefix(word.size());
    // With only blanks left, or nothing, find_first_not_of gives npos, and min cuts that to what
    // remains. A parenthesis stays: "Sub Foo(x)" gives "Sub" and leaves "Foo(x)".
    line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
    return word;
}

}  // namespace

// The names are views into the text, so the text must outlive the result.
std::vector<Declaration> ListDeclarations(std::string_view text) {
    std::vector<Declaration> declarations;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = Trim(text.substr(start, end - start));
        std::string_view word = TakeWord(line);
        if (EqualsNoCase(word, "Private") || EqualsNoCase(word, "Public"))
            word = TakeWord(line);
        // "End Sub" is passed over, since its first word is "End".
        if (EqualsNoCase(word, "Sub") || EqualsNoCase(word, "Function")) {
            if (const std::string_view name = TakeWord(line); !name.empty())
                declarations.push_back({name, start});
        }
        start = end + 1;
    }
    return declarations;
}

std::size_t FindProcedure(std::string_view text, std::string_view name) {
    for (const Declaration& declaration : ListDeclarations(text)) {
        // Case does not count, and of two declarations with one name the first is taken.
        if (EqualsNoCase(declaration.name, name))
            return declaration.start;
    }
    return std::string_view::npos;
}

std::string_view EventOf(std::string_view procedure, std::string_view object) {
    // The size is tested before the "_" is read, and asks for at least one character after it:
    // "AnyShape_" stays whole.
    if (procedure.size() > object.size() + 1 && procedure[object.size()] == '_' &&
        EqualsNoCase(procedure.substr(0, object.size()), object))
        return procedure.substr(object.size() + 1);
    return procedure;
}

FirstProcedure FindFirstEventProcedure(const std::vector<std::string>& names, std::string_view text) {
    for (const Declaration& declaration : ListDeclarations(text)) {
        const std::string* best = nullptr;
        for (const std::string& name : names) {
            // A result shorter than the name means that the object's prefix was taken off. With
            // objects "Box" and "Box_1", "Box_1_OnMove" fits both, and the longer "Box_1" wins.
            if (EventOf(declaration.name, name).size() < declaration.name.size() &&
                (!best || name.size() > best->size()))
                best = &name;
        }
        if (best)
            return {*best, std::string{declaration.name}};
    }
    return {};
}

}  // namespace ledgrove::macro_code
