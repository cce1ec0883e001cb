// Reading a macro module's text: the procedures that it declares and the events that they are named after.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ledgrove::macro_code {

/// A procedure that the text declares: its name and where its line starts.
struct Declaration {
    std::string_view name;
    std::size_t start = 0;
};

/// The procedures that the text declares, in their order.
std::vector<Declaration> ListDeclarations(std::string_view text);

/// Where the line that declares the procedure starts in the text, or npos.
std::size_t FindProcedure(std::string_view text, std::string_view name);

/// The event of an object's procedure, "OnMove" of "AnyShape_OnMove"; the whole name when it is not the object's.
std::string_view EventOf(std::string_view procedure, std::string_view object);

struct FirstProcedure {
    std::string object;
    std::string procedure;
};

/// The first procedure of the text that is named after one of the objects and an event, "Object_Event", with that
/// object: the longest name that fits, since an object's name may itself hold "_". Empty when none is.
FirstProcedure FindFirstEventProcedure(const std::vector<std::string>& objects, std::string_view text);

}  // namespace ledgrove::macro_code
