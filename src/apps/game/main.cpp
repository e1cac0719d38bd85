/*
 * Runs the game in a window, which opens while the server starts. `run` is declared after
 * `window`, so the world goes before the window does.
 */
#include "apps/launcher/game_run.h"
#include "platform/audio/sound.h"
#include "platform/host/window_host.h"

int main(int argc, char** argv)
{
    return Launch(Program::Game, argc, argv, [](const LaunchOptions& options) {
        ServerStart server(options);
        const std::unique_ptr<Window> window = OpenGameWindow(options, false);
        const GameRun run(options, std::move(server));
        Sound::OpenDevice();
        WindowHost(*window, run.TheWorld()).Run();
    });
}
