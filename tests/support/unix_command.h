// Runs a program of the machine that Wine runs on, to have an independent reader check our output.
#pragma once

#include <string>

namespace ledgrove::test {

/// Runs the shell command in the test's folder, waits for it, and answers what it printed.
std::string RunUnixCommand(const std::string& command);

/// While it lives, the test's folder is also the share of a server of its own, reached by a network path as a folder
/// on another machine would be.
class ServerShare {
public:
    ServerShare();
    ~ServerShare();
    ServerShare(const ServerShare&) = delete;
    ServerShare& operator=(const ServerShare&) = delete;

    /// The network path of a file in the test's folder.
    std::string Path(const std::string& fileName) const;

private:
    /// The folder that stands for the server, quoted for the shell.
    std::string ServerFolder() const;

    std::string m_server;
};

}  // namespace ledgrove::test
