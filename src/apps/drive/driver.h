#pragma once

#include "apps/launcher/game_run.h"
#include "platform/base/parse_value.h"
#include "platform/host/simulated_time.h"
#include "platform/host/window_host.h"
#include "platform/scene/component.h"

#include <mutex>
#include <optional>

/// The words that follow a command's name. One with blanks is written in double quotes.
class Arguments {
public:
    explicit Arguments(std::string_view text) : rest(text) {}

    bool Empty();
    /// Throws when there is none.
    std::string Word();
    /// All that is left, as it was written.
    std::string Rest();

    template <class T>
    T Next()
    {
        T value{};
        ParseValue(Word(), value);
        return value;
    }

    float Number(float fallback) { return Empty() ? fallback : Next<float>(); }
    Vec2 Point() { return {Next<float>(), Next<float>()}; }

private:
    std::string_view rest;
};

/// Plays the game by the line protocol of docs/testing.md.
class Driver {
public:
    explicit Driver(const LaunchOptions& options);

    /// Until "quit", the end of the input, or the game's own quitting.
    void Serve();

    void Step();
    /// Steps until the posted input has had its frames.
    void Settle();
    void RunFor(float seconds);
    /// Throws, naming `what`, when the time limit comes first.
    void WaitUntil(std::string_view what, const std::function<bool()>& condition);
    void Print(std::string_view line);

    /// Opens an offscreen one at the first need.
    Window& TheWindow();
    /// The first log line that holds the text, if one does; the lines up to it are then used up.
    std::optional<std::string> TakeLogLine(std::string_view text);
    std::vector<std::string> TakeErrors();

    float timeLimit = 60; ///< Of a wait, in the world's real seconds.

private:
    void Execute(std::string_view line);
    std::optional<std::string> NextLine();

    std::mutex logMutex;
    std::vector<std::string> log, errors;
    Log::Listener logListener;

    std::unique_ptr<Window> window;
    GameRun run;
    std::unique_ptr<WindowHost> host;
    SimulatedTime time;
    std::string input;
};

/// Defining one of these, in any file of this folder, adds a command.
struct Command {
    using Function = void (*)(Driver& driver, Arguments& arguments);

    /// `usage` is the name's lower-case words, then the arguments in capitals or brackets.
    Command(std::string_view usage, std::string_view help, Function function);
    static std::vector<const Command*>& All();

    std::string_view name, usage, help;
    Function function;
};
