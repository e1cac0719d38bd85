/*
 * Enters the core's components in the registry that the caller passes in, grouped by the area they
 * belong to. Add takes them as template arguments, so a new component needs its header included
 * here as well as an entry in one of the calls.
 */
#include "game/core/assets/bundle_download.h"
#include "game/core/config/config_loader.h"
#include "game/core/dev/csv_to_json.h"
#include "game/core/dev/dev_commands.h"
#include "game/core/dev/dev_console.h"
#include "game/core/dev/read_outs.h"
#include "game/core/dev/scene_tools.h"
#include "game/core/dev/test_params.h"
#include "game/core/loading/first_start.h"
#include "game/core/loading/loading_screen.h"
#include "game/core/loading/quit_game.h"
#include "game/core/start/game_start_controller.h"
#include "game/core/start/login_steps.h"
#include "game/core/start/prefs_control.h"
#include "game/core/time/date_manager.h"
#include "game/core/time/server_date_time.h"
#include "game/core/updates/app_update.h"
#include "game/core/updates/application_message.h"
#include "game/core/util/scene_tasks.h"

// The two using-directives apply inside this function only and let the message and update
// components go by their short names. Components from other namespaces are written out in full.
void RegisterCoreComponents(ComponentRegistry& registry)
{
    using namespace Assets::Scripts::ApplicationMessage;
    using namespace Assets::Scripts::ApplicationUpdate;

    registry.Add<ConfigLoader, DateManager, GetServerDateTime, PrefsControl>();
    registry
        .Add<FirstLoad, GameStartStep::GameStartController, UIBanController, Source::Ambervale::Scripts::FirstStart>();
    // These two singletons work as a pair: LoadLevelAsync starts a load and the progress
    // controller displays it. LoadingStoryController is a plain component that keeps its own
    // instance pointer.
    registry.Add<Assets::Source::Scripts::Loading::LoadingStoryController, Source::Scripts::LoadLevelAsync,
        Source::Scripts::Loading::StartingProgressController>();
    registry.Add<SceneLoadingLogger, LoadingMode, RandomInfoLoading, loadmainmenu>();
    registry.Add<QuitGame, QuitOnEscapeOrBack, QuitByButton>();
    registry.Add<AppUpdateController, UpdatePopupHandler, ApplicationMessageController, MessagePopupHandler>();
    registry.Add<GameUpdate, GetVersion, AssetBundlesWidget, AssetBundlesError>();
    registry.Add<Quellbrook::DoAfterTime, Quellbrook::InstantiateObjectInGame>();

    // From here on come the consoles, generators and test components, registered unconditionally
    // like the game's own.
    registry.Add<DevConsoleKey, UI_Console, DevConsole_Tweaks, DevConsole::LevelUpBlock, DevVipButton>();
    registry.Add<SelectVideoAdConsole, Temp_label, PrefsCommands, ConfigDataGenerator, CSVToJSON, TestParams>();
    registry.Add<InfoHP, AimFrame, FpsDisplay, TestFPS, Test, Test2, TestInfoHUD>();
    registry.Add<Back, StarshipControl, Test_rotate, VfxTesting, TestDontDestroyOnLoad, TestPerfomance>();
    registry.Add<TestWorldScript, DeleteChildrensOfChildrens, EditorPlacer, UtilityTransformChanger>();
}
