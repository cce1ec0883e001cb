// The catalogue's own dialog, in which a user chooses a subject or finds shapes by words.
#pragma once

#include <optional>
#include <string>

#include "platform/base/system/win32.h"

namespace catalogue {

/// The dialog's controls: the subjects, the words to find and the button that finds them.
enum ChooserControl : WORD { kList = 100, kFindText = 101, kFind = 102 };

struct Choice {
    std::string collection;
    std::string subject;
};

/// Starts at the named subject, if any; nothing when the user cancels. Found shapes are a subject of their own.
std::optional<Choice> ChooseSubject(HWND owner, std::int32_t flags, const std::string& collection,
                                    const std::string& subject);

}  // namespace catalogue
