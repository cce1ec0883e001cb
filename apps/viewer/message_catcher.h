// Keeps the library's message boxes from waiting for a person.
#pragma once

#include <windows.h>

namespace viewer {

/// While one lives, each message box of this thread is printed to stderr and answered: OK where it can be, else No.
class MessageCatcher {
public:
    MessageCatcher();
    ~MessageCatcher();
    MessageCatcher(const MessageCatcher&) = delete;
    MessageCatcher& operator=(const MessageCatcher&) = delete;

private:
    HHOOK m_hook;
};

}  // namespace viewer
