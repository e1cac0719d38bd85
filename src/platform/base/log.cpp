/*
 * Writes each line to standard error with its level's prefix and hands it, without the prefix, to
 * the listeners. One mutex guards both the output and the listener list, so lines from different
 * threads do not mix. Listeners join on construction and leave on destruction under that same
 * lock.
 */
#include "platform/base/log.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

namespace Log {
namespace {

struct Sinks {
    std::mutex mutex;
    std::vector<Listener*> listeners;
};

/// Never destroyed: threads and static destructors may log to the very end.
Sinks& TheSinks()
{
    static Sinks& sinks = *new Sinks;
    return sinks;
}

} // namespace

void Write(Level level, std::string_view line)
{
    constexpr std::string_view prefixes[] = {"", "warning: ", "error: "};
    Sinks& sinks = TheSinks();
    const std::lock_guard lock(sinks.mutex);
    const std::string text = fmt::format("{}{}\n", prefixes[static_cast<int>(level)], line);
    std::fwrite(text.data(), 1, text.size(), stderr);
    // The mutex is still held and not recursive, so a receiver must not create or destroy a
    // Listener either.
    for (Listener* listener : sinks.listeners)
        listener->receive(level, line);
}

void WriteFormatted(Level level, fmt::string_view pattern, fmt::format_args arguments)
{
    Write(level, fmt::vformat(pattern, arguments));
}

Listener::Listener(std::function<void(Level, std::string_view)> receive) : receive(std::move(receive))
{
    const std::lock_guard lock(TheSinks().mutex);
    TheSinks().listeners.push_back(this);
}

Listener::~Listener()
{
    const std::lock_guard lock(TheSinks().mutex);
    std::erase(TheSinks().listeners, this);
}

} // namespace Log
