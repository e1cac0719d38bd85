#pragma once

#include <optional>
#include <string>
#include <vector>

/// One of this build's programs, spoken to by lines. It is killed with this object, or when the test dies.
class ChildProcess {
public:
    enum class Errors {
        PassOn, ///< Its standard error is the test's.
        Read, ///< `ReadLine` gives its standard error too.
        ToFile, ///< Its standard error goes to `errorFile`.
    };

    /// `program` is a name such as "gorvash-server".
    ChildProcess(const std::string& program, std::vector<std::string> arguments, Errors errors = Errors::PassOn,
        const std::string& errorFile = {});
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    void WriteLine(const std::string& line);
    /// Without its line break; nothing once the output has ended. Throws when the time runs out.
    std::optional<std::string> ReadLine(int timeoutSeconds = 120);

    /// Ends it without warning, and waits for that.
    void Kill();
    /// Asks it to end.
    void Interrupt();
    /// Stops every thread of it, returning only once none runs: the signal alone takes effect a moment later, and a
    /// busy machine may let it answer in between. Or lets it run on.
    void Freeze(bool frozen);
    /// Reads away the rest of its output. The exit code, or 128 plus the signal that ended it.
    int Wait();

    int Id() const { return id; }

private:
    int id = 0;
    int channel = -1;
    std::string unread;
    std::optional<int> exitCode;
};
