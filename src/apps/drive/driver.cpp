/*
 * Runs a game by text commands from standard input and answers each with "ok" or one "error: "
 * line. The serving loop takes a line, finds the registered command with the longest matching name
 * and calls its function, which in turn calls back into the driver to step frames, wait or print.
 * While no line has come, the game keeps stepping only if the world asks for wall pace; otherwise
 * it waits with the input. Log lines are gathered under a mutex for commands to take later.
 */
#include "apps/drive/driver.h"

#include "platform/input/input_feed.h"
#include "platform/render/drawing.h"
#include "platform/render/screen.h"
#include "platform/storage/preferences.h"
#include "platform/web/web_pace.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

bool Arguments::Empty()
{
    // With nothing but blanks left the search gives npos, which the minimum turns into the whole
    // length, so the view ends up empty.
    rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
    return rest.empty();
}

std::string Arguments::Word()
{
    if (Empty())
        throw std::invalid_argument("an argument is missing");
    // From `"big door" 3` the opening quote goes first, then the word runs to the next quote. Its
    // 8 letters and the closing quote are removed, which leaves ` 3`. The minimum covers a last
    // word with no delimiter after it.
    const bool quoted = rest.starts_with('"');
    rest.remove_prefix(quoted);
    const std::string word(rest.substr(0, rest.find(quoted ? '"' : ' ')));
    rest.remove_prefix(std::min(word.size() + 1, rest.size()));
    return word;
}

std::string Arguments::Rest() { return Empty() ? "" : std::string(std::exchange(rest, {})); }

// The name ends at the first character that is neither a lower-case letter nor a blank: "walk PATH
// [WITHIN]" gives "walk ", whose blank is then cut off. The strings are kept as views, so they
// must outlive the command, as literals do.
Command::Command(std::string_view usage, std::string_view help, Function function)
    : name(usage.substr(0, usage.find_first_not_of("abcdefghijklmnopqrstuvwxyz "))),
      usage(usage),
      help(help),
      function(function)
{
    name.remove_suffix(name.ends_with(' '));
    All().push_back(this);
}

std::vector<const Command*>& Command::All()
{
    // Commands register themselves while globals are constructed, in no fixed order between files.
    // A local static is made on the first call, so the list is there for whichever comes first.
    static std::vector<const Command*> commands;
    return commands;
}

Driver::Driver(const LaunchOptions& options)
    : logListener([this](Log::Level level, std::string_view line) {
          // An error goes into both lists, so using up log lines does not lose it for TakeErrors.
          const std::lock_guard lock(logMutex);
          log.emplace_back(line);
          if (level == Log::Level::Error)
              errors.emplace_back(line);
      }),
      window(options.window ? OpenGameWindow(options, false) : nullptr),
      run(options),
      host(window ? std::make_unique<WindowHost>(*window, run.TheWorld()) : nullptr)
{
    World::Use<WebPace>();
    if (!window)
        Screen::SetSize(options.width, options.height);
}

void Driver::Serve()
{
    while (!run.TheWorld().QuitRequested()) {
        const std::optional<std::string> line = NextLine();
        if (!line)
            return;
        if (Arguments(*line).Empty())
            continue;
        // A fault ends only its command, and serving goes on. Line breaks in its text become
        // blanks, because a reader takes one line as the answer.
        try {
            Execute(*line);
            Print("ok");
        } catch (const std::exception& fault) {
            std::string why = fault.what();
            std::ranges::replace(why, '\n', ' ');
            Print("error: " + why);
        }
        // Output to a pipe is buffered, so without this the other side could wait for an answer
        // that has not left yet.
        std::fflush(stdout);
    }
}

/// In a room the game goes on while it waits for a line.
std::optional<std::string> Driver::NextLine()
{
    // One read may bring several lines or part of one. Whatever lies beyond the first line break
    // stays in `input` for the next calls.
    while (input.find('\n') == input.npos) {
        pollfd watched{.fd = STDIN_FILENO, .events = POLLIN};
        if (poll(&watched, 1, run.TheWorld().WantedPace() == Pace::Wall ? 0 : -1) <= 0) {
            Step();
            continue;
        }
        char buffer[4096];
        const ssize_t count = read(STDIN_FILENO, buffer, sizeof buffer);
        // A last line without a line break is still served; the call after it finds `input` empty
        // and reports the end.
        if (count <= 0)
            return input.empty() ? std::nullopt : std::optional(std::exchange(input, {}));
        input.append(buffer, count);
    }
    const std::string line = input.substr(0, input.find('\n'));
    input.erase(0, line.size() + 1);
    return line;
}

void Driver::Execute(std::string_view line)
{
    const Command* best = nullptr;
    for (const Command* command : Command::All()) {
        const std::string_view name = command->name;
        // The name must be followed by a blank or the end, so "go" does not match "goal". Of
        // several matches the longest name wins.
        if (line.starts_with(name) && (line.size() == name.size() || line[name.size()] == ' '))
            best = !best || name.size() > best->name.size() ? command : best;
    }
    if (!best)
        throw std::invalid_argument("unknown command; try \"help\"");
    Arguments arguments(line.substr(best->name.size()));
    best->function(*this, arguments);
}

void Driver::Step()
{
    if (host)
        host->PumpEvents();
    time.Step(run.TheWorld());
    Preferences::Flush();
    if (host) {
        Drawing::DrawFrame();
        window->Present();
    }
}

void Driver::Settle()
{
    // At least one frame passes, even when no input is waiting.
    do
        Step();
    while (InputFeed::IsBusy());
}

void Driver::RunFor(float seconds)
{
    // The small allowance keeps a sum of frame times that rounds to just below the end from
    // costing one more frame.
    for (const double end = Time::Real() + seconds - 1e-4; Time::Real() < end && !run.TheWorld().QuitRequested();)
        Step();
}

void Driver::WaitUntil(std::string_view what, const std::function<bool()>& condition)
{
    // The condition is tested before each step, so one that already holds costs no frame.
    for (const double limit = Time::Real() + timeLimit; !condition(); Step())
        if (Time::Real() >= limit || run.TheWorld().QuitRequested())
            throw std::runtime_error(fmt::format("waited {} s in vain for {}", timeLimit, what));
}

void Driver::Print(std::string_view line) { fmt::print("{}\n", line); }

Window& Driver::TheWindow()
{
    // No host is made for a window opened here, so Step neither pumps its events nor draws into
    // it.
    if (!window)
        window = OpenGameWindow({.width = Screen::Width(), .height = Screen::Height()}, true);
    return *window;
}

std::optional<std::string> Driver::TakeLogLine(std::string_view text)
{
    const std::lock_guard lock(logMutex);
    const auto found = std::ranges::find_if(log, [&](const std::string& line) { return line.find(text) != line.npos; });
    if (found == log.end())
        return std::nullopt;
    // The line is moved out before the erase destroys it. The next search then starts after it, so
    // repeated calls find matches in the order they were logged.
    std::string line = std::move(*found);
    log.erase(log.begin(), found + 1);
    return line;
}

std::vector<std::string> Driver::TakeErrors()
{
    const std::lock_guard lock(logMutex);
    return std::exchange(errors, {});
}
