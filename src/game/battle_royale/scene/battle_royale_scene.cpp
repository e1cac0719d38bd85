/*
 * Takes the local player through the match on this map: the ride on the transport, the fall, the
 * landing, the drop at death and the departure from the room. `StartUfo` parents the character to
 * the transport along the route in `BattleRoyaleTimer::plannedZoneReducing`, which must be filled
 * by then; `EndUfo` and `CheckPlayerLanding` both release it through `LeaveUfo`. Two routines then
 * probe the ground side by side, linked by `land`, while `OnUpdate` drives pose and speed. At the
 * end, `EndThisMatch` on one client and the remote call on the others meet in `BRDisconected`,
 * which acts once.
 */
#include "game/battle_royale/scene/battle_royale_scene.h"

#include "game/battle_royale/craft/craft_panel.h"
#include "game/battle_royale/flight/player_flight_controller.h"
#include "game/battle_royale/hud/battle_royale_panel.h"
#include "game/battle_royale/match/battle_royale_controller.h"
#include "game/battle_royale/match/battle_royale_timer.h"
#include "game/battle_royale/resources/battle_royale_resources.h"
#include "game/battle_royale/storm/storm_controller.h"
#include "game/builder/objects/scene_object_instantiater.h"
#include "game/builder/sectors/sector_controller.h"
#include "game/character/damage/damage_getter.h"
#include "game/character/player/player_animator.h"
#include "game/character/player/player_speed_controller.h"
#include "game/character/player_manager_2.h"
#include "game/character/view/camera_controller.h"
#include "game/combat/weapons/weapon.h"
#include "game/core/config/game_data_readers.h"
#include "game/core/events.h"
#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "game/core/util/net_properties.h"
#include "game/match/base_match_controller.h"
#include "game/match/photon_controller.h"
#include "game/match/rooms/disconnect_handlers.h"
#include "game/player_data/items/weapon_data.h"
#include "game/story/presentation/cinematic_eyes.h"
#include "game/ui/sound/interface_sound_controller.h"
#include "platform/base/random.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"
#include "platform/realtime/room_client.h"
#include "platform/render/camera.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"
#include "platform/scene/time.h"
#include "platform/storage/texts.h"
#include "platform/widgets/tween.h"

#include <cmath>

using BattleRoyale::BattleRoyaleController;
using BattleRoyale::BattleRoyalePanel;
using BattleRoyale::StartPlayerState;

namespace {

constexpr float flightLineScale = 1.3f; ///< Of the map's half size, where the flight starts and ends.
constexpr float landingProbeRadius = 0.6f, landingProbeLength = 10;
constexpr float tutorialMessageSeconds = 12;
constexpr int resourcePickupId = 59;
constexpr float dropOffset = 0.7f; ///< Gun and resources lie this far apart in x.

LayerMask GroundLayers() { return LayerMask::Of("Default", "Terrain"); }

// Tells the kinds of surface under the transport apart: a hit object with a `DamageCollider` does
// not count as land.
bool HurtsCharacters(const RayHit& hit) { return hit.object && hit.object->Get<DamageCollider>(); }

} // namespace

void BattleRoyaleScene::Ufo::Describe(Fields& fields)
{
    fields.Add("ufoTransform", ufoTransform);
    fields.Add("motor", motor);
    fields.Add("orbitCamera", orbitCamera);
}

std::array<Vec3, 2> BattleRoyaleScene::UfoPoints(Vec2 mapSize, int angleDegrees)
{
    // The ends lie opposite each other on an ellipse 1.3 times the map's size, so the route
    // crosses the centre and begins and ends outside the map's half size. For a 1000 by 1000 map
    // at 0 degrees, 1000 * 1.3 * 0.5 gives a start at (650, 450, 0) and an end at (-650, 450, 0).
    const float angle = Radians(static_cast<float>(angleDegrees));
    const Vec2 size = mapSize * flightLineScale;
    const Vec3 start{size.x * 0.5f * std::cos(angle), heightUfo, size.y * 0.5f * std::sin(angle)};
    return {start, Vec3{-start.x, heightUfo, -start.z}};
}

std::array<Vec3, 2> BattleRoyaleScene::SetupUfoPoints()
{
    return UfoPoints(BattleRoyale::StormController::mapSize, Random::Range(0, 360));
}

float BattleRoyaleScene::ViewDirectionForPitch(float pitchDegrees)
{
    // A pitch of 60 gives 0.75. Looking level or up falls below the lower bound and gives 0.5.
    return std::clamp(pitchDegrees / 80.f, 0.5f, 1.f);
}

// A pose of 0.75 gives 0.25 * 0.5 * 10 = 1.25, so a steeper dive earns less bonus.
float BattleRoyaleScene::FreeFallSpeedBonus(float viewDirection) { return (1 - viewDirection) * 0.5f * flySpeedBonus; }

void BattleRoyaleScene::Describe(Fields& fields)
{
    fields.Add("ufo", ufo);
    fields.Action("StartTutorial", &BattleRoyaleScene::StartTutorial);
}

void BattleRoyaleScene::DescribeCalls(RemoteCalls& calls)
{
    // The registered method takes no argument, so the sender is noted here for
    // `ReceiveDisconnected` to compare with the players' ids.
    lastCallSender = calls.Sender();
    calls.Add("BRDisconected", &BattleRoyaleScene::ReceiveDisconnected);
}

void BattleRoyaleScene::OnCreate()
{
    instance = this;
    Events::onMyPlayerDeath.Subscribe(this, &BattleRoyaleScene::DeathPlayer);
    PropManager::AddToPhotonMessageList(&Object());
}

void BattleRoyaleScene::OnStart()
{
    // Transport and orbit camera stay hidden until `StartUfo` shows them.
    if (ufo.ufoTransform)
        ufo.ufoTransform->SetActive(false);
    if (ufo.orbitCamera)
        ufo.orbitCamera->SetActive(false);
    Run(CraftTutorialOnStart(), "TutorialBegins");
}

void BattleRoyaleScene::OnDestroy()
{
    InterfaceSoundController::StopLoopSound();
    // Pairs with the subscription in `OnCreate`; without it the event would still point at a
    // destroyed component.
    Events::onMyPlayerDeath.Unsubscribe(this);
    if (instance.Pointer() == this)
        instance = nullptr;
}

// The flight.

void BattleRoyaleScene::StartUfo()
{
    const Ref<PlayerManager_2> character = GlobalVariables::myPlayerManager();
    if (!character)
        return;
    if (const Ref<BattleRoyale::CraftPanel> craft = BattleRoyale::CraftPanel::instance)
        craft->Close();
    // The orbit camera takes over the view for the ride, so both of the character's own cameras go
    // off.
    for (const Ref<Camera>& camera : {character->cam_fps, character->cam_tps}) {
        if (camera)
            camera->SetEnabled(false);
    }
    if (character->cam_fps) {
        // The first child of the first-person camera carries a camera of its own, which disabling
        // the parent's component does not turn off.
        if (const Ref<SceneObject> hands = character->cam_fps->Object().Child(0))
            if (const Ref<Camera> handsCamera = hands->Get<Camera>())
                handsCamera->SetEnabled(false);
    }
    const BattleRoyale::PlannedZoneReducing& plan = BattleRoyaleTimer::plannedZoneReducing;
    const Vec3 from = plan.ufoPositionStart.ToVector3(), to = plan.ufoPositionEnd.ToVector3();
    if (ufo.ufoTransform) {
        ufo.ufoTransform->SetActive(true);
        ufo.ufoTransform->SetPosition(from);
        // Equal ends give no direction to face. `LookAt` takes a point, so the route's direction
        // is added to the current position.
        if (to != from)
            ufo.ufoTransform->LookAt(ufo.ufoTransform->Position() + (to - from));
        // As a child, the character is carried along without any code per frame, 5 units above the
        // transport's origin.
        character->Object().SetParent(ufo.ufoTransform, Keep::LocalPose);
        character->Object().SetLocalPosition({0, 5, 0});
    }
    if (ufo.motor) {
        ufo.motor->from = from;
        ufo.motor->to = to;
        ufo.motor->duration = static_cast<float>(plan.timeUfoFly);
        ufo.motor->realTime = false;
        // The ends and the duration are set first; the tween then starts over from its beginning.
        ufo.motor->ResetToStart();
        ufo.motor->PlayForward();
    }
    if (ufo.orbitCamera)
        ufo.orbitCamera->SetActive(true);
    // An active controller would work against the parent's movement. `LeaveUfo` enables it again.
    if (character->controller)
        character->controller->SetEnabled(false);
    GlobalVariables::currentPlayer = ufo.orbitCamera ? ufo.orbitCamera : ufo.ufoTransform;
}

void BattleRoyaleScene::EndUfo()
{
    if (ufo.ufoTransform) {
        // The character must be detached before the transport is destroyed, or it would be
        // destroyed along with its parent.
        LeaveUfo();
        ufo.ufoTransform->Destroy(0.1f);
    }
    if (ufo.orbitCamera)
        ufo.orbitCamera->SetActive(false);
    // A player who has not jumped by the end of the flight is put out through the same path as a
    // press of the jump button.
    if (BattleRoyaleController::startPlayerState == StartPlayerState::IN_UFO && BattleRoyalePanel::instance)
        BattleRoyalePanel::instance->OnJumpOutClick();
}

void BattleRoyaleScene::LeaveUfo()
{
    const Ref<SceneObject> character = GlobalVariables::myPlayer;
    // Makes a second call do nothing, so `EndUfo` and `CheckPlayerLanding` may come in either
    // order.
    if (!character || !ufo.ufoTransform || !character->IsUnder(ufo.ufoTransform))
        return;
    // Keeping the world pose leaves the character where it was in the air; the controller comes
    // back only after the parent has stopped moving it.
    character->SetParent(nullptr, Keep::WorldPose);
    if (const Ref<PlayerManager_2> manager = GlobalVariables::myPlayerManager(); manager && manager->controller)
        manager->controller->SetEnabled(true);
}

bool BattleRoyaleScene::CheckLandUnderUFO() const
{
    if (!ufo.ufoTransform)
        return false;
    const Ref<SceneObject> model = ufo.ufoTransform;
    const auto hit = Physics::CastRay({model->Position(), -model->Up()});
    // No hit counts as no land, so over a gap this is false, and so is `CheckEndMapInUFO`; the two
    // are not opposites.
    return hit && !HurtsCharacters(*hit);
}

bool BattleRoyaleScene::CheckEndMapInUFO() const
{
    if (!ufo.ufoTransform)
        return false;
    const Ref<SceneObject> model = ufo.ufoTransform;
    // Tilts the ray forward by a tenth, about 6 degrees, to look ahead of the transport: from a
    // height of 450 it meets level ground at height 0 about 45 units in front.
    const auto hit = Physics::CastRay({model->Position(), -model->Up() + model->Forward() / 10.f});
    return hit && HurtsCharacters(*hit);
}

// The descent.

void BattleRoyaleScene::CheckPlayerLanding()
{
    LeaveUfo();
    const Ref<SceneObject> character = GlobalVariables::myPlayer;
    if (!character)
        return;
    // Cleared before either routine starts, because a value left from an earlier descent would end
    // `CheckProximityLand` at once.
    land = false;
    Run(CheckLanding(character), "CheckLanding");
    Run(CheckProximityLand(character), "CheckProximityLand");
}

Routine BattleRoyaleScene::CheckLanding(Ref<SceneObject> character)
{
    land = false;
    while (character) {
        // Acts on the probe of the frame before. `CheckProximityLand` watches the same flag and
        // stops as well.
        if (land) {
            BattleRoyale::PlayerFlightController::Landing();
            co_return;
        }
        // The sphere starts 1 unit below the character and travels 10, so with its radius of 0.6
        // it finds level ground up to about 11.6 units below.
        const Vec3 down = -character->Up();
        const auto hit = Physics::CastSphere(
            {character->Position() + Vec3{0, -1, 0}, down}, landingProbeRadius, landingProbeLength, GroundLayers());
        // The character's own colliders lie in the probe's way and must not pass for ground.
        if (hit && hit->object && !hit->object->IsUnder(character))
            land = true;
        co_await NextFrame();
    }
}

Routine BattleRoyaleScene::CheckProximityLand(Ref<SceneObject> character)
{
    while (character && !land) {
        // The unlimited ray measures the height: at 120 nothing happens, at 99 the panel is told.
        // That is well before touchdown, in spite of the name `OnPlayerLanded`, and it is repeated
        // each frame until `land` is set.
        const auto hit = Physics::CastRay({character->Position(), -character->Up()}, infinity, GroundLayers());
        if (hit && hit->distance < flierDistance) {
            if (const Ref<BattleRoyalePanel> panel = BattleRoyalePanel::instance) {
                // In free fall the jump button opens the flier; then neither can be switched any more.
                if (BattleRoyaleController::startPlayerState == StartPlayerState::FLY_FREE)
                    panel->OnJumpOutClick();
                panel->OnPlayerLanded();
            }
        }
        co_await NextFrame();
    }
}

void BattleRoyaleScene::OnUpdate()
{
    if (BattleRoyaleController::IsPlayerFly() && GlobalVariables::myPlayer)
        AnimateFreeFall();
}

void BattleRoyaleScene::AnimateFreeFall()
{
    const Ref<CameraController> camera = CameraController::instance;
    const Ref<PlayerAnimator> animator = PlayerAnimator::GetMyPlayerAnimator();
    const float turn = camera ? camera->inputRotationDelta.y : 0;
    // Maps the turn to 0 to 1 with 0.5 as straight ahead, so a turn of 0.2 aims at 0.7. Using the
    // frame time as the blend factor closes roughly 63 percent of the gap in a second, which
    // smooths jerky input.
    _curAnimDirection = std::lerp(_curAnimDirection, std::clamp(turn, -0.5f, 0.5f) + 0.5f, Time::Delta());
    if (animator)
        animator->SetFloat("flyDirection", _curAnimDirection);
    // Turning is animated in every flying state, but pitch and the speed bonus belong to free fall
    // alone.
    if (BattleRoyaleController::startPlayerState != StartPlayerState::FLY_FREE)
        return;
    float pitch = camera ? camera->transformToRotateLocalEulerAngles.x : 0;
    // Angles here may run from 0 to 360, so 10 degrees upward arrives as 350. Without the shift,
    // 350 / 80 would clamp to 1 and looking up would count as a full dive; as -10 it gives 0.5.
    if (pitch > 180)
        pitch -= 360;
    _curViewDirection = std::lerp(_curViewDirection, ViewDirectionForPitch(pitch), Time::Delta());
    PlayerSpeedController::SetMod(SpeedMods::DRONE_PARASHUTE, FreeFallSpeedBonus(_curViewDirection));
    if (animator)
        animator->SetFloat("viewUpDown", _curViewDirection);
}

// Death.

void BattleRoyaleScene::DeathPlayer()
{
    // The death event is not tied to this mode, and the drop belongs to battle royale only.
    if (ModeController::Mode() != GameMode::BattleRoyale)
        return;
    // A slot outside the list counts as holding no weapon.
    const WeaponData& loadout = WeaponData::Instance();
    const std::string weapon =
        loadout.lastSlot >= 0 && loadout.lastSlot < static_cast<int>(loadout.currentWeapons.size())
        ? loadout.currentWeapons[static_cast<std::size_t>(loadout.lastSlot)]
        : std::string(BattleRoyaleController::NONE_WEAPON);
    const Vec3 place = GlobalVariables::myPlayer ? GlobalVariables::myPlayer->Position() : Vec3{};
    Run(WaitAfterDeath(), "WaitAfterDeath");
    // The starting weapon is not dropped, and neither is an empty hand.
    const bool gun = weapon != START_WEAPON && weapon != BattleRoyaleController::NONE_WEAPON;
    const BattleRoyaleResources& owned = BattleRoyaleController::Resource();
    // Stays empty when no count is above 0, which means no pickup. Otherwise it carries the counts
    // of all nine kinds, zeros included, in kind order, the layout `AddResPickup` indexes by.
    std::vector<int> resources;
    if (owned.HaveResources()) {
        const BattleRoyaleResources::Counts counts = owned.GetInfoResources();
        resources.assign(counts.begin(), counts.end());
    }
    if (gun || !resources.empty())
        CreateFallEquip(place, gun ? weapon : std::string(), resources);
}

Routine BattleRoyaleScene::WaitAfterDeath()
{
    co_await Seconds(5);
    // Looked up after the wait, since the character may have gone during those 5 seconds.
    if (GlobalVariables::myPlayer)
        RoomClient::Destroy(GlobalVariables::myPlayer);
}

void BattleRoyaleScene::CreateFallEquip(Vec3 place, const std::string& weaponName, const std::vector<int>& resource)
{
    using Kind = SceneObjectInstantiater::TYPEOBJECT;
    const Ref<SceneObjectInstantiater> instantiater = SceneObjectInstantiater::Instance();
    Vec3 position = place;
    if (!weaponName.empty()) {
        // Hides the weapon in the dead character's hands, so that it is not seen both there and on
        // the ground.
        if (const Ref<PlayerManager_2> character = GlobalVariables::myPlayerManager();
            character && character->currWeapon)
            character->currWeapon->Object().SetActive(false);
        position = place + Vec3{dropOffset, 0, 0};
        if (instantiater)
            instantiater->AddInSceneObjList(
                PropManager::GDEGetInt(weaponName, "ItemID"), position, Quat{}, Kind::GUNS, std::nullopt);
    }
    if (!resource.empty()) {
        // Moves back from wherever the gun was put. With the death at x = 10, the gun lies at 10.7
        // and the resources at 10; without a gun the resources lie at 9.3.
        position -= Vec3{dropOffset, 0, 0};
        if (instantiater)
            instantiater->AddInSceneObjList(resourcePickupId, position, Quat{}, Kind::RESOURCE_PICKUPS, resource);
    }
}

// The end of the match for the room.

void BattleRoyaleScene::EndThisMatch() { Run(DisconnectCoroutine(), "DisconnectCoroutine"); }

Routine BattleRoyaleScene::DisconnectCoroutine()
{
    co_await Seconds(endMatchSeconds);
    if (View())
        Call("BRDisconected", To::Others);
    // Leaves a gap between the remote call and the disconnect, which would otherwise follow in the
    // same frame. The call goes to the others only, so this client ends its own match directly.
    co_await NextFrame();
    co_await NextFrame();
    BRDisconected();
}

void BattleRoyaleScene::ReceiveDisconnected()
{
    // Only the winner sends it: while anybody else is still in the fight, it is not the end.
    const Ref<BaseMatchController> match = BattleController::GetController();
    // Without a match controller there is no list to check against, and the call is accepted as it
    // is.
    if (match) {
        const std::string sender = ToText(lastCallSender);
        for (const VirtualPlayerPtr& player : match->ActivePlayerList) {
            // One living player other than the sender is enough to ignore the call. If A sends it
            // while C is alive, nothing ends; once C is dead, the same call passes.
            if (!player->IsDead && player->Id != sender)
                return;
        }
    }
    BRDisconected();
}

void BattleRoyaleScene::BRDisconected()
{
    // `std::exchange` sets the flag and returns its old value, so the first call goes on and later
    // ones return. This matters because the client's own routine and a remote call can both arrive
    // here.
    if (std::exchange(ended, true))
        return;
    if (BattleRoyaleController::instance)
        BattleRoyaleController::instance->FinishPanelLastActivate();
    Events::BattleRoyalEnd();
    if (SectorController::instance)
        SectorController::instance->StopAllRoutines();
    // Set before the disconnect below, so the mark is already in place when the loss of connection
    // is handled.
    if (DisconnectAFKController::disconnectAfk)
        DisconnectAFKController::disconnectAfk->disconnectedBySelf = true;
    Logic::PhotonController::Instance()->DisconnectFromPhoton();
}

Ref<SceneObject> BattleRoyaleScene::CreateSphere(Vec3 pos)
{
    const Ref<SceneObject> sphere = SceneObject::Create("Sphere");
    sphere->SetPosition(pos);
    sphere->Add<MeshRenderer>()->mesh = Mesh::Shape("sphere");
    return sphere;
}

// The craft tutorial.

void BattleRoyaleScene::StartTutorial() { Run(TutorialBegins(), "TutorialBegins"); }

Routine BattleRoyaleScene::CraftTutorialOnStart()
{
    // The battle's controller starts the match in its own first frame.
    co_await NextFrame();
    if (BattleRoyaleController::CraftTutorialActive())
        co_await TutorialBegins();
}

Routine BattleRoyaleScene::TutorialBegins()
{
    for (const char* key : {"1056", "1057", "1058"}) {
        // Fetched anew for each message, because the object may disappear while the routine waits;
        // the tutorial then stops quietly.
        const Ref<CinematicEyes> eyes = CinematicEyes::Instance();
        if (!eyes || !eyes->storyMessage)
            co_return;
        // The flag is shared and still true from the message before. Without the reset, the wait
        // below would end at once and the messages would run over each other.
        StoryMessage::messageSkipped = false;
        eyes->storyMessage->PlaceBelowHud();
        eyes->storyMessage->ShowMessage(Texts::Get(key), tutorialMessageSeconds, 0);
        co_await Until([] { return StoryMessage::messageSkipped; });
    }
}
