/*
 * Brings the local player into a battle scene and tracks whether they are defeated. OnCreate
 * chooses a spawn point, creates the character there and listens for its death, while a short
 * routine completes the camera, armour and health. Spawn points are found by object name from the
 * mode and team, then picked at random among the free ones or, for a joint start, by room number.
 * SetDefeated changes the local state at once and controls what the room is told.
 */
#include "game/match/network_controller.h"

#include "game/character/armor/armor_controller.h"
#include "game/character/player_manager_2.h"
#include "game/character/view/camera_controller.h"
#include "game/combat/aim/targetable_object.h"
#include "game/core/events.h"
#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "game/core/start/prefs_control.h"
#include "game/core/util/extenders.h"
#include "game/core/util/net_properties.h"
#include "game/match/photon_keys.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/ui/hud/bars.h"
#include "platform/realtime/room_client.h"
#include "platform/scene/scenes.h"
#include "platform/storage/preferences.h"

#include <algorithm>

namespace {

constexpr char playerTemplate[] = "Player";
constexpr float occupiedRadius = 1.5f;

// Throws instead of returning null, so callers use the result without a test.
Ref<SceneObject> RequiredObject(std::string_view name)
{
    const Ref<SceneObject> object = SceneObject::Find(name);
    if (!object)
        throw std::runtime_error("the scene has no spawn object " + std::string(name));
    return object;
}

} // namespace

void NetworkController::OnCreate()
{
    instance = this;
    AnalyticsManager::EventFirstMatches("BattleSceneOpen" + ToText(AnalyticsManager::GetMatchCount()));
    RoomClient::SetOfflineMode(!ModeController::isOnline);
    // The training scene only sets its mode: no character is created and no death listener is
    // added here.
    if (Scenes::ActiveName() == "Training")
        return ModeController::SetModeGame(GameMode::Tutorial);

    // The health maximum comes from the stored level and must be set early, because
    // SetDefeated(false) fills health up to it.
    InitGlobalParams();
    const Ref<SceneObject> spawn = FindRespown();
    spawnPosition = spawn->Position();
    spawnRotation = spawn->Euler();
    CreatePlayer();
    Events::onMyPlayerDeath.Subscribe(this, [this] { SetDefeated(true); });
}

void NetworkController::InitGlobalParams()
{
    GlobalVariables::maxPlayerHealth = static_cast<float>(PrefsControl::GetHPbyLevel(Preferences::GetInt("Level")));
}

Ref<SceneObject> NetworkController::FindRespown()
{
    switch (ModeController::Mode()) {
    case GameMode::Arena: return SelectSpawnFrom("Respawn_Blue");
    case GameMode::TeamBattle:
    // Team 1 is blue and any other value goes to red. The default case differs from the rest: its
    // object is itself the spawn point, not a group of them.
    case GameMode::CapturePoint: return SelectSpawnFrom(GlobalVariables::myTeam == 1 ? "Respawn_Blue" : "Respawn_Red");
    case GameMode::BattleRoyale: return SelectSpawnFrom("RespawnWarmUp");
    default: return RequiredObject("Respawn");
    }
}

Ref<SceneObject> NetworkController::FindStartRespown()
{
    const GameMode mode = ModeController::Mode();
    const RoomPlayerPtr me = RoomClient::LocalPlayer();
    // A player without a valid room number has no place in the order, so the ordinary choice is
    // used.
    if ((mode != GameMode::TeamBattle && mode != GameMode::CapturePoint) || !me || me->number < 0)
        return FindRespown();
    // Players without a "Team" count for side 2.
    const auto side = [](const RoomPlayerPtr& player) {
        return PropManager::GetPlayerInt(player, PhotonKeys::PLAYER_TEAM) == 1;
    };
    const std::vector<Ref<SceneObject>> points =
        RequiredObject(GlobalVariables::myTeam == 1 ? "Respawn_Blue" : "Respawn_Red")->Children();
    // The count of team-mates with lower numbers is the index. Mates numbered 2, 5 and 9 get
    // points 0, 1 and 2; with only two points the third wraps round to 0. Each client works this
    // out from the player list without asking the others.
    const auto before = std::ranges::count_if(RoomClient::Players(), [&](const RoomPlayerPtr& player) {
        return player->number < me->number && side(player) == (GlobalVariables::myTeam == 1);
    });
    return points.empty() ? FindRespown() : points[static_cast<std::size_t>(before) % points.size()];
}

Ref<SceneObject> NetworkController::SelectSpawnFrom(std::string_view name)
{
    return SelectSpawnFrom(RequiredObject(name));
}

Ref<SceneObject> NetworkController::SelectSpawnFrom(Ref<SceneObject> group)
{
    std::vector<Ref<SceneObject>> points = group->Children();
    // After the shuffle, the first free point is a random one.
    ListExtender::Shuffle(points);
    const auto free = std::ranges::find_if_not(points, OtherPlayerIsNear);
    // With all points taken, the first of the shuffled list is still a random choice. A group
    // without children makes at() throw.
    return free != points.end() ? *free : points.at(0);
}

bool NetworkController::OtherPlayerIsNear(Ref<SceneObject> place)
{
    // Empty entries in the target list are skipped. A target at exactly the radius does not block
    // the point.
    return std::ranges::any_of(TeamController::allTargets(), [place](const Ref<TargetableObject>& target) {
        return target && Distance(target->Object().Position(), place->Position()) < occupiedRadius;
    });
}

void NetworkController::CreatePlayer()
{
    // The last match may have ended while the player was dead.
    GlobalVariables::isDead = false;
    // Online the character is created through the room client, so that the other clients get it
    // too. Offline it is a plain local copy that is reborn here, and its position is set last so
    // that it stands.
    if (ModeController::isOnline) {
        GlobalVariables::myPlayer = RoomClient::Instantiate(playerTemplate, spawnPosition, Quat::Euler(spawnRotation));
    } else {
        GlobalVariables::myPlayer = Instantiate(LoadTemplate(playerTemplate));
        GlobalVariables::myPlayerManager()->Rebirth(true);
        GlobalVariables::myPlayer->SetPosition(spawnPosition);
    }
    Run(FinishPlayerSetUp());
}

Routine NetworkController::FinishPlayerSetUp()
{
    co_await Seconds(0.1);
    // The camera is looked up only after the pause, and the set-up goes on if there is none.
    if (const Ref<CameraController> camera = CameraController::OfPlayer())
        camera->SetRotation(spawnRotation);
    const auto armor = ArmorSystem::ArmorController::Instance();
    // The bonus is worked out before armour and health are changed, and the bar is drawn last to
    // show the final numbers.
    armor->CalculateArmorBonus();
    armor->ChangeCurrentPlayerArmor(1);
    armor->ChangeCurrentPlayerHealth(1);
    HPBar::UpdateHPBar();
}

void NetworkController::SetDefeated(bool defeated)
{
    GlobalVariables::isDead = defeated;
    // Drops an announcement that is still waiting. A player reborn half a second after a defeat is
    // therefore not reported dead, and a second defeat starts the wait afresh.
    pendingDefeat.Stop();
    if (defeated) {
        GlobalVariables::SetPlayerHealth(0);
        pendingDefeat = Run(PublishDefeat());
        return;
    }
    PropManager::SetPlayerBool(RoomClient::LocalPlayer(), PhotonKeys::PLAYER_IS_DEAD, false);
    GlobalVariables::SetPlayerHealth(GlobalVariables::maxPlayerHealth);
    GlobalVariables::SetPlayerArmor(GlobalVariables::maxPlayerArmor);
    HPBar::UpdateHPBar();
}

Routine NetworkController::PublishDefeat()
{
    co_await Seconds(1);
    PropManager::SetPlayerBool(RoomClient::LocalPlayer(), PhotonKeys::PLAYER_IS_DEAD, true);
}
