// Messages by resource id.
#include "core/app/messages.h"

#include "resources/app_ids.h"

namespace ledgrove {

// Fills in a UserMessage for each usual way of addressing the user and hands it to the user port,
// whose answer comes back unchanged. ShowErrorMessage chooses by id whether the file name goes
// into the text, and ends in one of the other calls.
Answer ShowMessage(const UserMessage& message) {
    return Port<UserPort>::Get().Show(message);
}

Answer ShowMessageById(ResourceId id, MessageIcon icon, MessageButtons buttons) {
    return ShowMessage({.text = LoadResString(id), .id = id, .icon = icon, .buttons = buttons});
}

Answer MessageBoxWithBeep(std::string text, MessageIcon icon, MessageButtons buttons, ResourceId helpId) {
    return ShowMessage({.text = std::move(text), .id = helpId, .icon = icon, .buttons = buttons, .beep = true});
}

void ShowErrorMessage(ResourceId id, std::string_view fileName) {
    switch (id) {
    // Leaves the buttons and the beep at what UserMessage starts with, unlike the other errors.
    case IDS_CANNOT_OPEN_FILE:
        ShowMessage({.text = FormatResString(id, fileName), .id = id, .icon = MessageIcon::None});
        break;
    case IDS_CANNOT_READ_FILE:
    case IDS_CANNOT_WRITE_FILE:
    case IDS_FILE_NOT_FOUND:
    case IDS_FILE_IN_USE:
    case IDS_FILE_DAMAGED:
        MessageBoxWithBeep(FormatResString(id, fileName), MessageIcon::Warning, MessageButtons::Ok, id);
        break;
    default:
        MessageBoxWithBeep(LoadResString(id), MessageIcon::Warning, MessageButtons::Ok, id);
    }
}

}  // namespace ledgrove
