#pragma once

#include "apps/launcher/launch_options.h"
#include "platform/host/window.h"
#include "platform/scene/world.h"

#include <future>

class GameServer;

/// The choice of the server and, if it is local, its start, on a thread of its own: the window can open meanwhile.
/// Another thread reads the indexes of the content that the first scenes look up.
class ServerStart {
public:
    explicit ServerStart(const LaunchOptions& options);

    /// Waits for the start, and throws what it threw. Null when the server is not local or another game's answers.
    std::unique_ptr<GameServer> Take();

private:
    std::future<std::unique_ptr<GameServer>> started;
    std::future<void> indexed;
};

/// One run of the game: its profile, its server if that is local, and its world with the first scene on the way.
/// Its end is the game's quit road.
class GameRun {
public:
    explicit GameRun(const LaunchOptions& options);
    /// With the server that `server` started.
    GameRun(const LaunchOptions& options, ServerStart&& server);
    ~GameRun();

    World& TheWorld() const { return *world; }

private:
    std::unique_ptr<GameServer> localServer;
    std::unique_ptr<World> world;
};

/// Lets the game's threads share a few heaps. With one for each, what a scene load frees on one thread does not serve
/// the next load on another, and the game holds a quarter more memory than it uses. Blocks of a megabyte or more are
/// mapped on their own, so that a finished match's map is given back. Call it before any thread starts.
void ShareHeaps();

/// The game's window, or with `offscreen` the same pixels without a display.
std::unique_ptr<Window> OpenGameWindow(const LaunchOptions& options, bool offscreen);
