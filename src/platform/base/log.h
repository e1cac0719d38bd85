#pragma once

#include <fmt/core.h>

#include <functional>
#include <string_view>

/// The process's log: standard error, and any listeners. Usable from every thread.
///
/// A lone argument is written as it is; with more, the first is a fmt pattern. An error means that something is
/// broken: tests and journeys fail on one that they did not expect.
namespace Log {

enum class Level { Info, Warning, Error };

void Write(Level level, std::string_view line);
void WriteFormatted(Level level, fmt::string_view pattern, fmt::format_args arguments);

inline void Info(std::string_view line) { Write(Level::Info, line); }
inline void Warning(std::string_view line) { Write(Level::Warning, line); }
inline void Error(std::string_view line) { Write(Level::Error, line); }

template <class First, class... Rest>
void Info(fmt::format_string<const First&, const Rest&...> pattern, const First& first, const Rest&... rest)
{
    WriteFormatted(Level::Info, pattern, fmt::make_format_args(first, rest...));
}

template <class First, class... Rest>
void Warning(fmt::format_string<const First&, const Rest&...> pattern, const First& first, const Rest&... rest)
{
    WriteFormatted(Level::Warning, pattern, fmt::make_format_args(first, rest...));
}

template <class First, class... Rest>
void Error(fmt::format_string<const First&, const Rest&...> pattern, const First& first, const Rest&... rest)
{
    WriteFormatted(Level::Error, pattern, fmt::make_format_args(first, rest...));
}

/// Receives every line while it lives, on the writer's thread and one line at a time. It must not log.
class Listener {
public:
    explicit Listener(std::function<void(Level, std::string_view)> receive);
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    ~Listener();

private:
    friend void Write(Level, std::string_view);
    std::function<void(Level, std::string_view)> receive;
};

} // namespace Log
