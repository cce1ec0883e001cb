// The usual ways to tell or ask the user something. All go through the user port.
#pragma once

#include <string>
#include <string_view>

#include "core/ports/user_port.h"

namespace ledgrove {

Answer ShowMessage(const UserMessage& message);

/// Shows the resource string as it stands.
Answer ShowMessageById(ResourceId id, MessageIcon icon = MessageIcon::Warning,
                       MessageButtons buttons = MessageButtons::Ok);

Answer MessageBoxWithBeep(std::string text, MessageIcon icon, MessageButtons buttons = MessageButtons::Ok,
                          ResourceId helpId = 0);

/// Shows an error with a beep. `fileName` goes into the messages that name a file.
void ShowErrorMessage(ResourceId id, std::string_view fileName = {});

}  // namespace ledgrove
