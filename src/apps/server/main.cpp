/*
 * Runs the game server as a process of its own until the operator enters "quit" or an interrupt
 * arrives. `main` applies the settings and blocks the interrupts before it builds the
 * `GameServer`. `ServeOperator` then waits for the interrupt descriptor and standard input
 * together and gathers the bytes in one buffer, from which `RunLines` answers the whole lines.
 * When it returns, the server is destroyed at the end of the `try` block.
 */
#include "platform/base/settings.h"
#include "platform/storage/profile_files.h"
#include "server/game_server.h"

#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>
#include <poll.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {

constexpr int wrongUsage = 2;

/// A descriptor that becomes readable on an interrupt. Threads inherit the mask, so this comes before any of them.
int WatchForInterrupts()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigprocmask(SIG_BLOCK, &signals, nullptr);
    // The signals have to be blocked first. Otherwise their default action would end the process
    // before the descriptor could tell of them.
    return signalfd(-1, &signals, SFD_CLOEXEC);
}

/// Runs the whole lines of `input` and removes them. False once one was "quit".
bool RunLines(GameServer& server, std::string& input)
{
    // After "help" and half of a second line, the first is run and erased, and the half stays
    // until the next read completes it. Lines after a "quit" are not run.
    for (size_t end = 0; (end = input.find('\n')) != std::string::npos; input.erase(0, end + 1)) {
        const std::string line = input.substr(0, end);
        if (line == "quit") {
            std::cout << "ok" << std::endl;
            return false;
        }
        // Flushed at once, because a program that reads the answers through a pipe would otherwise
        // wait for them.
        if (!line.empty())
            std::cout << server.Command(line) << std::flush;
    }
    return true;
}

/// The end of the input does not end the server: a service has none.
void ServeOperator(GameServer& server, int interrupts)
{
    pollfd watched[] = {{.fd = interrupts, .events = POLLIN}, {.fd = STDIN_FILENO, .events = POLLIN}};
    std::string input;
    while (RunLines(server, input)) {
        // There is no timeout, so this is a failed call, such as one broken off by a signal.
        // Trying again does no harm, as the buffer holds no whole line by now.
        if (poll(watched, 2, -1) <= 0)
            continue;
        // An interrupt goes before input that arrived with it. It is not read from the descriptor,
        // since serving ends here anyway.
        if (watched[0].revents != 0)
            return;
        char buffer[4096];
        if (const ssize_t count = read(STDIN_FILENO, buffer, sizeof buffer); count > 0) {
            input.append(buffer, static_cast<size_t>(count));
        } else {
            // The end of the input and a failed read both come here. The newline completes a last
            // line that had none, so a final "quit" still counts.
            input += '\n';
            // `poll` passes over a negative descriptor. With the old one it would report the ended
            // input again and again, and the loop would never rest.
            watched[1].fd = -1;
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    std::string dataFolder = ProfileFiles::DefaultDataFolder() + "/server";
    std::string address = "127.0.0.1";
    int port = GameServer::defaultPort;
    std::vector<std::string> settings;

    CLI::App options("The Gorvash server. It takes operator commands on standard input; try \"help\".");
    options.add_option("--data", dataFolder, "The folder of the database")->capture_default_str();
    options.add_option("--bind", address, "The IPv4 address to listen on; host only for people you trust")
        ->capture_default_str();
    options.add_option("--port", port, "TCP and UDP; 0 picks a free one")
        ->check(CLI::Range(0, 65535))
        ->capture_default_str();
    options.add_option("--set", settings, "Overrides a setting")->type_name("KEY=VALUE")->allow_extra_args(false);

    try {
        options.parse(argc, argv);
        for (const std::string& setting : settings)
            AppSettings::Override(setting);
        if (AppSettings::Get("cipherKey").empty())
            throw SettingError("the setting cipherKey is empty");

        std::signal(SIGPIPE, SIG_IGN);
        std::signal(SIGTTIN, SIG_IGN); // In a shell's background, reading would otherwise suspend the server.
        const int interrupts = WatchForInterrupts();
        GameServer server(dataFolder, address, port);
        // Prints the server's own port, since with `--port 0` the real number is known only now.
        std::cout << "listening on " << address << ':' << server.Port() << std::endl;
        ServeOperator(server, interrupts);
        return 0;
    } catch (const CLI::Success& help) {
        return options.exit(help);
    } catch (const std::exception& fault) {
        std::cerr << "gorvash-server: " << fault.what() << '\n';
        return wrongUsage;
    }
}
