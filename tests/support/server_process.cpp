/*
 * Runs the server as a child process and talks to it line by line: a command goes in, and its
 * answer is read up to the closing "ok" or "error: " line. That line must be consumed before the
 * next command, or answers would be matched to the wrong commands.
 */
#include "support/server_process.h"

#include <stdexcept>

namespace {

std::vector<std::string> Arguments(const std::string& dataFolder, int port, const std::vector<std::string>& settings)
{
    std::vector<std::string> arguments = {"--data", dataFolder, "--port", std::to_string(port)};
    for (const std::string& setting : settings)
        arguments.insert(arguments.end(), {"--set", setting});
    return arguments;
}

} // namespace

ServerProcess::ServerProcess(const std::string& dataFolder, int port, const std::vector<std::string>& settings)
    : ChildProcess("gorvash-server", Arguments(dataFolder, port, settings))
{
    const std::string greeting = ReadLine().value_or("");
    if (!greeting.starts_with("listening on "))
        throw std::runtime_error("the server did not start");
    // Takes what follows the last colon, so a greeting ending in ":4321" gives 4321. `this->` is
    // needed because the parameter, which may be 0, hides the member.
    this->port = std::stoi(greeting.substr(greeting.rfind(':') + 1));
}

std::string ServerProcess::Address() const { return "127.0.0.1:" + std::to_string(port); }

std::string ServerProcess::Command(const std::string& line)
{
    WriteLine(line);
    std::string output;
    while (const std::optional<std::string> answer = ReadLine()) {
        if (*answer == "ok")
            return output;
        if (answer->starts_with("error: "))
            throw std::runtime_error(line + ": " + *answer);
        // The lines "a", "b", "ok" return "a\nb"; a lone "ok" returns an empty string.
        output += (output.empty() ? "" : "\n") + *answer;
    }
    throw std::runtime_error(line + ": the server has ended");
}

std::string ServerProcess::Await(const std::string& line, const std::string& part)
{
    std::string output;
    Eventually([&] { return (output = Command(line)).find(part) != std::string::npos; });
    return output;
}
