#pragma once

#include "support/child_process.h"
#include "support/eventually.h"

/// A running gorvash-server. To restart one, make another with the same folder and port.
class ServerProcess : public ChildProcess {
public:
    /// Returns once it listens; throws when it does not start. `settings` are "KEY=VALUE".
    explicit ServerProcess(const std::string& dataFolder, int port = 0, const std::vector<std::string>& settings = {});

    int Port() const { return port; }
    /// "127.0.0.1:PORT"
    std::string Address() const;

    /// The output of an operator command, its lines joined by line breaks. Throws when the answer is not "ok".
    std::string Command(const std::string& line);
    /// The output of an operator command once it holds `part`, asked again until it does, for as long as `Eventually`
    /// waits; or else the last output. For what a game's sender or a room delivers after the game has shown it.
    std::string Await(const std::string& line, const std::string& part);

private:
    int port = 0;
};
