/*
 * Creates the flier and the fall trail that a player wears, either as networked objects in a match
 * or as local copies elsewhere. A networked one is spawned loose at the parent's position; each
 * client then runs SetUp, finds the character of the owner and hangs the object on it. The flier
 * also steers its animation and puffs smoke when it comes and goes, while the trail puts copies of
 * its effect on the character's hands and legs. Either is removed through NetworkDestroy, which
 * passes the request on to a client that may carry it out.
 */
#include "game/battle_royale/flight/flight_objects.h"

#include "game/battle_royale/equip/battle_royale_equip_data.h"
#include "game/character/player/player_animator.h"
#include "game/character/player_manager_2.h"
#include "game/character/view/camera_controller.h"
#include "game/combat/effects/blocks_container.h"
#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "game/core/util/extenders.h"
#include "platform/animation/animator.h"
#include "platform/audio/sound.h"
#include "platform/base/log.h"
#include "platform/realtime/room_client.h"
#include "platform/render/screen.h"
#include "platform/storage/game_data.h"

#include <algorithm>
#include <cmath>

namespace BattleRoyale {

namespace {

constexpr char skinsSchema[] = "EquipSkins";
constexpr char puffName[] = "MagicPuff";
const std::vector<std::string> fullPoints = {
    "Trail_Hand_Right", "Trail_Hand_Left", "Trail_Leg_Right", "Trail_Leg_Left"};
const std::vector<std::string> armsPoints = {"Trail_Hand_Right", "Trail_Hand_Left"};

bool InBattleRoyale() { return ModeController::IsInBattle && ModeController::Mode() == GameMode::BattleRoyale; }

/// The character of the player who owns `view`: the player object whose view has the same owner. Characters' names
/// are not unique, so the name that the owner sent only serves when no view matches.
Ref<SceneObject> CarrierOf(const NetworkView& view)
{
    for (const Ref<PlayerManager_2>& character : SceneObject::FindComponents<PlayerManager_2>()) {
        const Ref<NetworkView> characterView = character->View();
        if (characterView && characterView->OwnerNumber() == view.OwnerNumber())
            return &character->Object();
    }
    // The name is the first value passed to Instantiate. It becomes a path below, so one with a
    // slash is refused: it would point to a child of some object instead of a character.
    const std::optional<std::string> name = view.Data(0).As<std::string>();
    if (!name || name->empty() || name->find('/') != std::string::npos)
        return {};
    return SceneObject::Find("/" + *name);
}

/// A local copy of a template under `parent`, with its local pose reset; none without the template.
Ref<SceneObject> CopyUnder(const std::string& path, const Ref<SceneObject>& parent)
{
    const Ref<SceneObject> original = LoadTemplate(path);
    if (!original)
        return {};
    const Ref<SceneObject> copy = Instantiate(original);
    TransformExtender::SetParentAndResetCoords(copy, parent);
    return copy;
}

Routine WaitForMyPlayer()
{
    // At least one frame passes even if the player exists already. InstantiateOnline fills in the
    // item key only after the object is created, and SetUp reads that key after this wait.
    co_await NextFrame();
    co_await Until([] { return static_cast<bool>(GlobalVariables::myPlayer); });
}

/// Removes a networked cosmetic on every client: the owner or the master does it, anyone else asks the master.
void DestroyOver(NetworkComponent& component)
{
    // A client that is neither owner nor master sends the call to the master, where this same
    // function runs again and takes the first branch. Outside a room there is nobody to ask, so
    // the object is destroyed directly.
    if (component.IsMine() || !RoomClient::IsInRoom() || RoomClient::IsMaster())
        RoomClient::Destroy(&component.Object());
    else
        component.Call("NetworkDestroy", To::Master);
}

} // namespace

std::string CurrentFlierKey()
{
    const BattleRoyaleEquipData& equip = BattleRoyaleEquipData::Instance();
    return equip.GetNameById(equip.CurFlierID());
}

std::string CurrentTrailKey()
{
    const BattleRoyaleEquipData& equip = BattleRoyaleEquipData::Instance();
    return equip.GetNameById(equip.CurTrailID());
}

// The flier.

float Parashute::SetupForShop::Scale() const
{
    const Vec2 size = Screen::Size();
    // Width over height, about 1.78 for 1920 by 1080; a screen of no height counts as square.
    return ScaleFor(size.y > 0 ? size.x / size.y : 1);
}

void Parashute::SetupForShop::Describe(Fields& fields)
{
    fields.Add("position", position);
    fields.Add("scaleSquareScreen", scaleSquareScreen);
    fields.Add("scaleWidthScreen", scaleWidthScreen);
}

Ref<Parashute> Parashute::InstantiateOnline(const std::string& playerName, Ref<SceneObject> onParent)
{
    const std::string key = CurrentFlierKey();
    // The key is empty when the equipped id is not in the catalogue; then no flier appears and the
    // caller gets null.
    if (key.empty() || !onParent)
        return {};
    const Ref<SceneObject> object =
        RoomClient::Instantiate(PATH + key, onParent->Position(), Quat{}, {NetValue(playerName)});
    const Ref<Parashute> flier = object ? object->Get<Parashute>() : nullptr;
    if (flier) {
        // Set on this client's object only. The network data carries just the player's name, so
        // the copies on other clients do not receive ItemId from here.
        flier->ItemId = key;
        if (const GameRecord* record = GameData::Find(key))
            flier->id = record->GetInt("ItemID");
    }
    return flier;
}

Ref<Parashute> Parashute::InstantiateOffline(const std::string& parashuteId, Ref<SceneObject> parentTo)
{
    const Ref<SceneObject> copy = CopyUnder(PATH + parashuteId, parentTo);
    return copy ? copy->Get<Parashute>() : nullptr;
}

void Parashute::Describe(Fields& fields)
{
    fields.Add("cameraDistance", cameraDistance);
    fields.Add("setupForShop", setupForShop);
}

void Parashute::DescribeCalls(RemoteCalls& calls) { calls.Add("NetworkDestroy", &Parashute::NetworkDestroy); }

void Parashute::OnStart() { Run(SetUp(), "SetUp"); }

Routine Parashute::SetUp()
{
    // Outside a battle-royale match the flier is only on display: its sounds lose their position
    // in space, and it stays where its creator put it, with no carrier and no animator.
    if (!InBattleRoyale()) {
        for (const Ref<SoundSource>& sound : Object().GetAllInChildren<SoundSource>(Inactive::Include))
            sound->spatial = false;
        co_return;
    }
    modelAnimator = Object().GetInChildren<Animator>(Inactive::Include);
    if (IsMine()) {
        co_await WaitForMyPlayer();
        carrier = GlobalVariables::myPlayer;
        if (const Ref<PlayerAnimator> animator = PlayerAnimator::GetMyPlayerAnimator()) {
            // The character's animation state is named after the flier's key; without a key the
            // object's own name serves.
            animator->CrossFade(ItemId.empty() ? Object().Name() : ItemId, 0);
            animator->SetFloat("flyDirection", 0.5f);
        }
    } else if (const Ref<NetworkView> view = View()) {
        carrier = CarrierOf(*view);
    }
    // Without a character to hang on, the flier is hidden instead of being left in the air at its
    // spawn point.
    if (!carrier) {
        Object().SetActive(false);
        co_return;
    }
    // Attach before the puff, which is placed at the flier's position.
    TransformExtender::SetParentAndResetCoords(&Object(), carrier);
    DoSmokePuff();
    if (modelAnimator)
        modelAnimator->SetFloat("flyDirection", 0.5f);
}

void Parashute::OnUpdate()
{
    if (!IsMine() || !ModeController::IsInBattle || !modelAnimator)
        return;
    const Ref<CameraController> camera = CameraController::instance;
    const float turn = camera ? camera->inputRotationDelta.y : 0;
    // The turn is cut to -0.5..0.5 and shifted to 0..1, with 0.5 as straight ahead. The value
    // moves towards that by the frame's share of a second: from 0.5, a turn of 0.8 has the target
    // 1, and a frame of 0.02 s gives 0.51. Without a camera it drifts back to 0.5.
    currentDirection = std::lerp(currentDirection, std::clamp(turn, -0.5f, 0.5f) + 0.5f, Time::Delta());
    modelAnimator->SetFloat("flyDirection", currentDirection);
}

void Parashute::OnDestroy()
{
    // A copy without a network view, such as one on display, leaves no smoke.
    if (IsMine() && InBattleRoyale() && View())
        DoSmokePuff();
}

void Parashute::NetworkDestroy() { DestroyOver(*this); }

void Parashute::DoSmokePuff()
{
    const Ref<SceneObject> puff = BlocksContainer::GetPoolObject(puffName, puffName);
    if (!puff)
        return;
    // The puff comes from a pool and may still be active from its last use; off and on again
    // enables it afresh.
    puff->SetActive(false);
    puff->SetActive(true);
    if (carrier)
        TransformExtender::SetParentAndResetCoords(puff, carrier);
    // Attaching has reset the puff's coordinates to those of the carrier, so its place is set
    // last.
    puff->SetPosition(Object().Position());
}

// The trails.

bool TrailPlayer::IsTrailKey(const std::string& key)
{
    const GameRecord* record = GameData::Find(key);
    return record && record->schema == skinsSchema && record->GetString("Slot") == "Lines";
}

std::vector<std::string> TrailPlayer::PointNames(const std::string& trailId)
{
    const GameRecord* record = GameData::Find(trailId);
    // An unknown key gets all four points, as does a trail not marked for the arms only.
    return record && record->GetInt("OnlyArms") == 1 ? armsPoints : fullPoints;
}

Ref<TrailPlayer> TrailPlayer::InstantiateOnline(const std::string& playerName, Ref<SceneObject> onParent)
{
    const std::string key = CurrentTrailKey();
    if (key.empty() || !onParent)
        return {};
    // The order of the values matters: CarrierOf reads the name as value 0, and SetUp reads the
    // trail's key as value 1.
    const Ref<SceneObject> object =
        RoomClient::Instantiate(CONTROLLER_PATH, onParent->Position(), Quat{}, {NetValue(playerName), NetValue(key)});
    const Ref<TrailPlayer> trail = object ? object->Get<TrailPlayer>() : nullptr;
    if (trail)
        trail->TrailId = key;
    return trail;
}

Ref<SceneObject> TrailPlayer::InstantiateOfflineInGame(const std::string& trailId, Ref<SceneObject> parentTo)
{
    return CopyUnder(TRAIL_PATH + trailId, parentTo);
}

Ref<SceneObject> TrailPlayer::InstantiateOffline(const std::string& trailId, Ref<SceneObject> parentTo)
{
    // The shop has its own templates, named with a suffix: trail "X" is loaded as "XLine" from the
    // shop's path.
    return CopyUnder(SHOP_TRAIL_PATH + trailId + "Line", parentTo);
}

void TrailPlayer::Describe(Fields& fields) { fields.Add("TrailId", TrailId); }

void TrailPlayer::DescribeCalls(RemoteCalls& calls) { calls.Add("NetworkDestroy", &TrailPlayer::NetworkDestroy); }

void TrailPlayer::OnStart() { Run(SetUp(), "SetUp"); }

Routine TrailPlayer::SetUp()
{
    if (!ModeController::IsInBattle)
        co_return;
    Ref<SceneObject> carrier;
    if (IsMine()) {
        co_await WaitForMyPlayer();
        carrier = GlobalVariables::myPlayer;
    } else if (const Ref<NetworkView> view = View()) {
        // A peer names its trail: only a trail of the catalogue is shown.
        const std::optional<std::string> key = view->Data(1).As<std::string>();
        // A missing or unknown key becomes empty, which ends the setup below before anything is
        // spawned.
        TrailId = key && IsTrailKey(*key) ? *key : std::string();
        carrier = CarrierOf(*view);
    }
    if (!carrier || TrailId.empty())
        co_return;
    TransformExtender::SetParentAndResetCoords(&Object(), carrier);
    SpawnTrails(carrier);
}

void TrailPlayer::SpawnTrails(Ref<SceneObject> whereFind)
{
    for (const std::string& name : PointNames(TrailId)) {
        // A character that lacks one of the points simply goes without that trail. The points
        // found are kept for OnDestroy.
        if (const Ref<SceneObject> point = TransformExtender::FindTransform(whereFind, name))
            trailPoints.push_back(point);
    }
    for (const Ref<SceneObject>& point : trailPoints)
        InstantiateOfflineInGame(TrailId, point);
}

void TrailPlayer::OnDestroy()
{
    // The effects hang on the character's points, not under this object, so they would outlive it
    // if they were not removed here. Everything under a point goes, so nothing else should be
    // attached there. A point may have vanished with its character, hence the test.
    for (const Ref<SceneObject>& point : trailPoints) {
        if (point)
            TransformExtender::DestroyAllChildren(point);
    }
}

void TrailPlayer::NetworkDestroy() { DestroyOver(*this); }

} // namespace BattleRoyale
