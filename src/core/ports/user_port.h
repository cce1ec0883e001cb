// Messages and questions to the user.
#pragma once

#include <string>

#include "core/ports/port.h"
#include "platform/base/text/resource_strings.h"

namespace ledgrove {

class CShapeNumber;

enum class MessageIcon {
    None = 0,
    Stop = MB_ICONSTOP,
    Question = MB_ICONQUESTION,
    Warning = MB_ICONEXCLAMATION,
    Information = MB_ICONINFORMATION
};
enum class MessageButtons {
    Ok = MB_OK,
    OkCancel = MB_OKCANCEL,
    YesNoCancel = MB_YESNOCANCEL,
    YesNo = MB_YESNO,
    RetryCancel = MB_RETRYCANCEL
};
/// The button that Enter presses.
enum class DefaultButton { First = MB_DEFBUTTON1, Second = MB_DEFBUTTON2 };
enum class Answer { Ok = IDOK, Cancel = IDCANCEL, Retry = IDRETRY, Yes = IDYES, No = IDNO };

struct UserMessage {
    std::string text;
    /// The string that the text was made from, which is also its help topic; 0 for none.
    ResourceId id = 0;
    MessageIcon icon = MessageIcon::Warning;
    MessageButtons buttons = MessageButtons::Ok;
    DefaultButton defaultButton = DefaultButton::First;
    bool beep = false;
    /// Whether the user may ask not to see this message again.
    bool suppressible = false;
    /// The box's title; empty for the program's name.
    std::string caption;
};

class UserPort {
public:
    virtual ~UserPort() = default;

    /// With nobody to ask, a message counts as read and a question as declined.
    virtual Answer Show(const UserMessage& message) {
        if (message.buttons == MessageButtons::Ok)
            return Answer::Ok;
        return message.buttons == MessageButtons::YesNo ? Answer::No : Answer::Cancel;
    }

    /// Whether the user has asked not to see a suppressible message again.
    virtual bool IsMessageSuppressed(ResourceId) { return false; }

    /// The gauge that tells how far a long operation has come.
    virtual void ShowGauge(int /*percent*/) {}
    virtual void HideGauge() {}

    /// Lets the user edit the format of shape numbers; false when cancelled.
    virtual bool EditNumberFormat(HWND /*parent*/, CShapeNumber&) { return false; }
};

}  // namespace ledgrove
