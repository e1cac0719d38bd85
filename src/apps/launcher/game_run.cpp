#include "apps/launcher/game_run.h"

#include "apps/launcher/server_choice.h"
#include "game/register.h"
#include "platform/base/resources.h"
#include "platform/render/content/picture.h"
#include "platform/scene/scenes.h"
#include "platform/storage/preferences.h"
#include "platform/storage/profile_files.h"

#include <malloc.h>

ServerStart::ServerStart(const LaunchOptions& options)
    : started(std::async(std::launch::async,
          [server = options.server, folder = options.dataFolder + "/server"] { return ChooseServer(server, folder); })),
      indexed(std::async(std::launch::async, [] {
          // A fault in an index is left to show where that content is first used, as it would without this.
          for (const char* kind : {"scenes", "templates", "maps", "stamps", "blocks", "sounds", "animators", "clips"}) {
              try {
                  Resources::Names(kind);
              } catch (const std::exception&) {
              }
          }
      }))
{
}

std::unique_ptr<GameServer> ServerStart::Take()
{
    indexed.wait();
    return started.get();
}

GameRun::GameRun(const LaunchOptions& options) : GameRun(options, ServerStart(options)) {}

GameRun::GameRun(const LaunchOptions& options, ServerStart&& server) : localServer(server.Take())
{
    const std::string profileFolder = options.dataFolder + "/profiles/" + options.profile;
    Preferences::Open(profileFolder + "/preferences.db");
    ProfileFiles::SetFolder(profileFolder);

    RegisterGameComponents();
    world = std::make_unique<World>();
    if (!options.scene.empty() && options.scene != "none")
        Scenes::Load(options.scene);
}

GameRun::~GameRun()
{
    world->AnnounceQuit();
    world.reset();
    RunGuarded(nullptr, "saving the preferences", Preferences::Close);
}

void ShareHeaps()
{
#ifdef M_ARENA_MAX
    mallopt(M_ARENA_MAX, 4);
#endif
#ifdef M_MMAP_THRESHOLD
    // Large blocks, such as a map's grid, go straight back to the system when freed. Left to itself the allocator
    // raises this threshold after the first large free, and the next map's grid then sits in a heap that keeps its
    // pages after the match.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}

std::unique_ptr<Window> OpenGameWindow(const LaunchOptions& options, bool offscreen)
{
    auto window = std::make_unique<Window>(WindowOptions{.title = "Gorvash",
        .width = options.width,
        .height = options.height,
        .fullScreen = options.fullScreen,
        .offscreen = offscreen});
    window->SetIcon(*LoadPicture("WindowIcon"));
    return window;
}
