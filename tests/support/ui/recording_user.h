// A person who answers every message of the editor alike, with OK unless the test says otherwise, and whose messages a
// test reads afterwards.
#pragma once

#include <string>
#include <vector>

#include "ui/shell/editor_ports.h"

namespace ledgrove::test {

/// Answers every message and question with `answer`, and keeps their texts.
class RecordingUser : public EditorUserPort {
public:
    explicit RecordingUser(Answer answer = Answer::Ok) : answer{answer} {}

    Answer answer;
    std::vector<std::string> shown;

    Answer Show(const UserMessage& message) override {
        shown.push_back(message.text);
        return answer;
    }
};

}  // namespace ledgrove::test
