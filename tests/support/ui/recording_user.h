// A person who answers every message of the editor with OK and whose messages a test reads afterwards.
#pragma once

#include <string>
#include <vector>

#include "ui/shell/editor_ports.h"

namespace ledgrove::test {

/// Answers every message with OK and keeps its text.
class RecordingUser : public EditorUserPort {
public:
    std::vector<std::string> shown;

    Answer Show(const UserMessage& message) override {
        shown.push_back(message.text);
        return Answer::Ok;
    }
};

}  // namespace ledgrove::test
