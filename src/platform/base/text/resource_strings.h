// The resource library, from which every text for the user comes.
#pragma once

#include <concepts>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "platform/base/system/handles.h"

namespace ledgrove {

using ResourceId = unsigned;

/// The module that holds this code: the DLL, or the program that it is linked into.
HMODULE GetOwnModule();
/// Its folder, ending in a backslash.
std::string GetOwnFolder();
/// Loads a library from our own folder, never from the search path. Null when it is not there.
LibraryHandle LoadCompanionResources(std::string_view fileName);
LibraryHandle LoadCompanionLibrary(std::string_view fileName);

/// RUVOZID.DLL, loaded on first use; null when it is missing. Another module may stand in for it.
HMODULE GetResourceModule();
/// Makes `module` the resource library until it is set again; null returns to RUVOZID.DLL. Answers the one before.
HMODULE SetResourceModule(HMODULE module);

/// Empty for an id without a string.
std::string LoadResString(ResourceId id);
std::string LoadResString(HMODULE module, ResourceId id);
/// Puts the system's decimal separator wherever the byte 0x9B stands.
std::string ReplaceDecimalPlaceholder(std::string_view text);

/// One insert of a text: a string or a whole number.
struct TextInsert {
    TextInsert(std::string_view value) : text(value) {}
    TextInsert(const std::string& value) : text(value) {}
    TextInsert(const char* value) : text(value) {}
    TextInsert(std::integral auto value) : text(std::to_string(value)) {}

    std::string text;
};

/// Fills a pattern: %s, %d, %i, %u, %ld and %lu take the inserts in turn, %1 to %9 by number, and %% is a percent sign.
/// All else stays as it is, so a pattern from a file can do no harm.
std::string FormatText(std::string_view pattern, std::initializer_list<TextInsert> inserts);

template <class... Inserts>
std::string FormatResString(ResourceId id, const Inserts&... inserts) {
    return FormatText(LoadResString(id), {TextInsert{inserts}...});
}

}  // namespace ledgrove
