/*
 * Gives each test the same starting point in two steps. A listener first resets the static state
 * that survives from one test to the next, then the fixture's constructor registers the components
 * and fills in configuration, clock and language. GoogleTest calls the listener before it
 * constructs the fixture, so what the constructor sets is not undone. Shipped scenes that a test
 * empties are noted in a set, from which the listener restores them.
 */
#include "support/game_test.h"

#include "game/battle_royale/match/battle_royale_controller.h"
#include "game/builder/editor/builder_controller.h"
#include "game/character/input/key_input_keeper.h"
#include "game/character/input/move_controller.h"
#include "game/character/player_manager_2.h"
#include "game/character/view/camera_controller.h"
#include "game/combat/hud/killing_info.h"
#include "game/core/config/config_loader.h"
#include "game/core/dev/test_params.h"
#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "game/core/start/network_types.h"
#include "game/core/time/server_date_time.h"
#include "game/data_layer/transport_settings.h"
#include "game/data_layer/web_controller.h"
#include "game/match/finish/finish_panel_base.h"
#include "game/match/panels/pause_controller.h"
#include "game/match/rooms/disconnect_handlers.h"
#include "game/player_data/items/user_craft_items.h"
#include "game/player_data/items/weapon_data.h"
#include "game/player_data/maps.h"
#include "game/player_data/postpone_controller.h"
#include "game/player_data/session/session_controller.h"
#include "game/player_data/user_data.h"
#include "game/register.h"
#include "game/story/mission/mission_panels.h"
#include "platform/base/random.h"
#include "platform/base/resources.h"
#include "platform/base/settings.h"
#include "platform/render/screen.h"
#include "platform/scene/scenes.h"
#include "platform/sdk/device.h"
#include "platform/storage/game_data.h"
#include "platform/storage/preferences.h"
#include "platform/storage/profile_files.h"
#include "platform/storage/served_content.h"
#include "platform/storage/texts.h"

#include <set>

namespace {

/// The shipped scenes that tests have replaced by empty ones, to be put back before the next test.
std::set<std::string, std::less<>> emptiedScenes;

std::string SceneFile(std::string_view name) { return fmt::format("scenes/{}.xml", name); }

// Reads each scene's text from its file again and defines it anew. The exchange leaves the set
// empty, so a scene is restored once. `value()` would throw for a scene without a file, which is
// why `EmptyScene` notes only those that have one.
void PutBackEmptiedScenes()
{
    for (const std::string& name : std::exchange(emptiedScenes, {}))
        Resources::Define("scenes", name, Resources::ReadFile(SceneFile(name)).value());
}

// Runs for every test of the program, also for those that do not use `GameTest`. A new static that
// tests can change, and that does not go with the world, needs its line here, or the outcome of a
// test would depend on which ones ran before it.
class FreshStart : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override
    {
        AppSettings::Restore();
        // Comes before any fixture can load a scene, so none meets the empty scene of an earlier
        // test.
        PutBackEmptiedScenes();
        Device::SetNetworkReachable(true);
        Screen::SetSize(1280, 720);
        Screen::SetRenderSize({}, {});
        GameData::Reset();
        WebGLSocialHandler::IsWebGLMobile = false;
        ModeController::SetModeGame(0);
        ModeController::IsInBattle = false;
        PauseController::IsPaused = false;
        ModeController::CurrentMapData = {};
        FinishPanelBase::GameSessionWins = FinishPanelBase::GameSessionLooses = FinishPanelBase::GameSessionDraws = 0;
        BattleRoyale::BattleRoyaleController::startPlayerState = BattleRoyale::StartPlayerState::WARM_UP;
        KillingInfo::ResetKillingRange();
        BuilderController::loadBuilderMenu = false;
        SelectMissionPanel::lastRecord = 0;
        DataTransfer::UserMaps::Forget();
        DataTransfer::AuthoriData::UserCraftItems::Forget();
        DataTransfer::Postpone::PostponeController::Forget();
        WeaponData::IsWaitUpdate = false;
        DataTransfer::UserData::IsNewUser = false;
        DataTransfer::UserData::CurrentStartMode = DataTransfer::StartMode::NotInit;
        GlobalVariables::myTeam = 1;
        GlobalVariables::isFire = GlobalVariables::isFireAuto = GlobalVariables::isWalking = false;
        GlobalVariables::isDead = GlobalVariables::debug = false;
        TestParams::Restore();
        // Entries left here would carry over from a world that is already gone.
        GlobalVariables::listDestroy.clear();
        // Here the resting value is true: a test that took camera control away would otherwise
        // leave the next one without it.
        PlayerManager_2::canSwitchCameras = true;
        CameraController::canControl = true;
        CameraController::autoAimActivated = false;
        BattleRoyale::BattleRoyaleController::isObserve = false;
        WatchDog::Stop();
        WatchDog::ClearDisconnect();
        Transport::Settings::Reset();
        // What one test puts in here must not take part in the requests of the next.
        Transport::WebController::ExternalRequestToServer = {};
    }
};

} // namespace

// The listener list takes ownership of the object and deletes it at the end. A second call would
// add a second listener and do every reset twice.
void StartEachTestAfresh() { testing::UnitTest::GetInstance()->listeners().Append(new FreshStart); }

GameTest::GameTest()
{
    // A fixed seed makes the random draws the same in each run, whichever tests came before.
    Random::Seed(1);
    RegisterGameComponents();
    NetworkTypes::Register();
    Preferences::DeleteAll();
    // The key table outlives a test, as it does a scene: each starts from the default keys.
    KeyInputKeeper::Init("");
    ProfileFiles::SetFolder("");
    Texts::SetLanguage("English");

    const ConfigurationValues shipped = LoadConfiguration();
    // The whole table is replaced, which also ends the overrides that an earlier test made with
    // `SetConfig` or `SetExactConfig`.
    ConfigLoader::ConfigData = {shipped.begin(), shipped.end()};
    // The values are put in directly, so the flag that tells of a finished load is set by hand.
    ConfigLoader::Ready = true;
    GetServerDateTime::dtm = DateTime(2024, 6, 15, 12);
}

void GameTest::SetConfig(std::string_view baseKey, std::string_view value)
{
    // The suffix is joined on without a separator: "StartXP" becomes "StartXPSorvani". A key that
    // is stored without the suffix would not be reached this way.
    SetExactConfig(std::string(baseKey) + "Sorvani", value);
}

void GameTest::SetExactConfig(std::string_view key, std::string_view value)
{
    // Adds the key when the table lacks it, so a misspelt one changes nothing and raises no error.
    ConfigLoader::ConfigData[std::string(key)] = value;
}

void GameTest::LoadScene(std::string_view name)
{
    Scenes::Load(name);
    Step();
}

void GameTest::EmptyScene(std::string_view name)
{
    // A name without a shipped file is not noted, as there is no text to restore. Emptying the
    // same scene twice leaves one entry.
    if (Resources::ReadFile(SceneFile(name)))
        emptiedScenes.emplace(name);
    Resources::Define("scenes", name, "<Scene/>");
}

void GameTest::LoadEmptyScene(std::string_view name)
{
    EmptyScene(name);
    LoadScene(name);
}

void GameTest::CloseSession()
{
    // Goes through every session component found in the scene, so with none it does nothing.
    for (const Ref<DataTransfer::SessionController>& session :
        SceneObject::FindComponents<DataTransfer::SessionController>())
        session->StopSession();
}
