/*
 * Runs the life of the pickups on a map: placing them, choosing their kind, taking them and
 * bringing them back. SceneObjectPlacer creates one per point, and each pickup enters the static
 * listPickups, from which ChoosePickups works out the rarest kind. When the local player touches
 * one, UseItem checks the need, Take settles the delay and the next kind, and Picked hides the
 * pickup until RespawnTimer shows it again. Online, Picked runs as a remote call on all clients.
 * Health and worn armour reach the player through Events, which ConsumablesController must have
 * subscribed to.
 */
#include "game/combat/pickups/pickups.h"

#include "game/character/player_manager_2.h"
#include "game/combat/weapons/ammo.h"
#include "game/core/events.h"
#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "game/player_data/items/weapon_data.h"
#include "game/ui/hud/bars.h"
#include "platform/audio/sound.h"
#include "platform/base/enum_names.h"
#include "platform/base/random.h"
#include "platform/physics/collider.h"
#include "platform/realtime/room_client.h"

#include <algorithm>

using namespace GlobalVariables;

namespace {

constexpr char pickupTemplate[] = "Pickups/Pickups";

bool OnlyAmmo() { return ModeController::isOnline || ModeController::isDeathMatch; }

Pickups::ItemType KindNamed(std::string_view name)
{
    return EnumFromName<Pickups::ItemType>(name, true).value_or(Pickups::ItemType::ammo);
}

} // namespace

void Pickups::Describe(Fields& fields)
{
    fields.Add("itemType", itemType);
    fields.Add("addWithoutArmor", addWithoutArmor);
    fields.Add("respawnTimeMin", respawnTimeMin);
    fields.Add("respawnTimeMax", respawnTimeMax);
    fields.Add("respawnAmmoMin", respawnAmmoMin);
    fields.Add("respawnAmmoMax", respawnAmmoMax);
}

void Pickups::DescribeCalls(RemoteCalls& calls)
{
    calls.Add("Picked", &Pickups::Picked);
    calls.Add("PickedForever", &Pickups::PickedForever);
}

void Pickups::OnCreate()
{
    if (ModeController::isOnline) {
        Object().KeepAcrossScenes();
        ActivatePickup(ItemType::ammo);
    }
    // The list is static and outlives a scene, so entries whose pickup is gone are dropped before
    // this one joins.
    std::erase(SceneObjectPlacer::listPickups, nullptr);
    SceneObjectPlacer::listPickups.push_back(this);
}

void Pickups::ActivatePickup(ItemType SelectItemType)
{
    itemType = SelectItemType;
    const std::string kind = EnumName(itemType);
    for (const Ref<SceneObject>& child : Object().Children())
        child->SetActive(child->Name() == kind);
    currentPickup = Object().FindChild(kind);
    // ChoosePickups counts the kinds by object name, so the name has to follow the kind.
    Object().SetName(kind);
    // At most one change is pending: the old wait ends before a new one starts. Where only
    // ammunition is allowed, and in training, none starts and the kind stays.
    currentChagePickup.Stop();
    if (!OnlyAmmo() && !ModeController::isTraining)
        currentChagePickup = Run(ChagePickup());
}

Routine Pickups::ChagePickup()
{
    co_await Seconds(static_cast<float>(Random::Range(80, 120)));
    // Passing the present kind as the excluded one makes sure that the kind changes.
    // ActivatePickup then starts the next wait, so the changes go on until the pickup is taken.
    ActivatePickup(KindNamed(SceneObjectPlacer::ChoosePickups(EnumName(itemType))));
}

void Pickups::OnTriggerEnter(Collider& other)
{
    const Ref<PlayerManager_2> player = other.Get<PlayerManager_2>();
    // Each client reacts to its own living player alone, so one touch is not handled by several
    // clients. The collider is off while the pickup waits to return.
    if (player && player->IsMine() && !player->dead && Get<Collider>()->Enabled())
        UseItem();
}

void Pickups::UseItem()
{
    // A pickup that would do nothing stays on the map: every branch tests the need before it calls
    // Take.
    if (itemType == ItemType::ammo && Ammo::NeedAmmoPack()) {
        Take(
            OnlyAmmo() ? Random::Range(respawnAmmoMin, respawnAmmoMax) : Random::Range(respawnTimeMin, respawnTimeMax));
        for (const std::string& weapon : WeaponData::Instance().GetAllActiveWeapons())
            Ammo::AddAmmoByPickup(weapon);
    } else if (itemType == ItemType::health && playerHealth() < maxPlayerHealth) {
        Events::OnPickupHealth();
        Take(Random::Range(respawnTimeMin, respawnTimeMax));
    } else if (itemType == ItemType::armor && TakeArmor()) {
        Take(Random::Range(respawnTimeMin, respawnTimeMax));
    }
}

// Returns false, with nothing changed, when armour is already at its limit. With armour worn the
// event leaves the adding to ConsumablesController; without it the points are added here, since a
// share of a maximum of 0 would be nothing.
bool Pickups::TakeArmor() const
{
    const bool wearsArmor = maxPlayerArmor != 0;
    if (playerArmor() >= (wearsArmor ? maxPlayerArmor : MaxWithoutArmor))
        return false;
    if (wearsArmor) {
        Events::OnPickupArmor();
    } else {
        SetPlayerArmor(playerArmor() + addWithoutArmor);
        HPBar::UpdateHPBar();
    }
    return true;
}

void Pickups::Take(float seconds)
{
    const bool staysAmmo = ModeController::isTraining && itemType == ItemType::ammo;
    // The delay and the next kind are settled once, by the taker, and sent along, so that all
    // clients bring back the same thing at about the same time. This pickup is still listed here
    // and counts in the choice.
    const std::string next = staysAmmo ? "ammo" : SceneObjectPlacer::ChoosePickups();
    if (ModeController::isOnline)
        Call("Picked", To::All, seconds, next);
    else
        Picked(seconds, next);
}

void Pickups::Picked(float newTime, const std::string& next)
{
    // The clip belongs to the child that is about to be hidden, so the pickup's own source plays
    // it.
    if (const Ref<SoundSource> sound = currentPickup ? currentPickup->Get<SoundSource>() : nullptr)
        Get<SoundSource>()->PlayOneShot(sound->clip);
    Get<Collider>()->SetEnabled(false);
    for (const Ref<SceneObject>& child : Object().Children())
        child->SetActive(false);
    std::erase(SceneObjectPlacer::listPickups, Ref<Pickups>(this));
    currentChagePickup.Stop();
    // Has to come before the new timer is run, or it would stop that one too.
    StopAllRoutines();
    Run(RespawnTimer(newTime, KindNamed(next)));
}

Routine Pickups::RespawnTimer(float waitTime, ItemType next)
{
    co_await Seconds(waitTime);
    ActivatePickup(next);
    Get<Collider>()->SetEnabled(true);
}

void Pickups::PickedForever()
{
    std::erase(SceneObjectPlacer::listPickups, Ref<Pickups>(this));
    // The owner destroys the object for everybody. Another client takes it off its own list and
    // passes the request to the master.
    if (IsMine())
        Run(DestroyForAll());
    else
        Call("PickedForever", To::Master);
}

Routine Pickups::DestroyForAll()
{
    co_await NextFrame();
    RoomClient::Destroy(&Object());
}

void SceneObjectPlacer::SetBonusTypeByMode()
{
    bonusTypes = OnlyAmmo() ? std::vector<std::string>{"ammo"} : std::vector<std::string>{"ammo", "health", "armor"};
}

std::string SceneObjectPlacer::ChoosePickups(std::string_view exclude)
{
    // Worked out again at each choice, so that the kinds follow the current mode.
    SetBonusTypeByMode();
    std::vector<std::string> kinds = bonusTypes;
    if (!exclude.empty())
        std::erase(kinds, exclude);
    // Happens when the one allowed kind is the excluded one: with only "ammo" allowed and
    // excluded, the answer is still "ammo".
    if (kinds.empty())
        return bonusTypes.front();
    // On a tie the first in the order of bonusTypes wins. With two ammo, one health and one armor
    // on the list, the answer is "health".
    return std::ranges::min(kinds, {}, [](const std::string& kind) {
        return std::ranges::count_if(
            listPickups, [&](const Ref<Pickups>& item) { return item && item->Name() == kind; });
    });
}

void SceneObjectPlacer::OnStart()
{
    // On a player-built map the points stand only once the map is built, and the builder starts it then. In the map
    // editor they are points being placed, with no pickups on them.
    if (ModeController::isBuilderMode || (ModeController::isOnline && ModeController::IsCustomCraftedMapMode()))
        return;
    Init();
}

void SceneObjectPlacer::Init()
{
    childsPoints = Object().Children();
    // Kinds are dealt out in a fixed order, so the shuffle is what varies which point gets which.
    Random::Shared().Shuffle(childsPoints);
    if (ModeController::isOnline)
        Run(CreateObjects());
    else
        OfflineCreation();
}

Routine SceneObjectPlacer::CreateObjects()
{
    co_await Until(RoomClient::IsInRoom);
    // The master alone creates them, and not when some exist already, since online pickups are
    // kept across scene loads.
    if (RoomClient::IsMaster() && !SceneObject::FindComponent<Pickups>())
        OnlineCreation();
}

void SceneObjectPlacer::OnlineCreation()
{
    for (const Ref<SceneObject>& point : childsPoints) {
        if (const Ref<SceneObject> pickup =
                RoomClient::InstantiateForRoom(pickupTemplate, point->Position(), {}, {ChoosePickups()}))
            pickup->SetParent(point);
    }
}

void SceneObjectPlacer::OfflineCreation()
{
    for (const Ref<SceneObject>& point : childsPoints) {
        const Ref<SceneObject> pickup = Instantiate(LoadTemplate(pickupTemplate), point->Position(), {}, point);
        // Naming each pickup before the next choice keeps the balance. From an empty list, seven
        // points get three ammo, two health and two armor.
        pickup->Get<Pickups>()->ActivatePickup(KindNamed(ChoosePickups()));
    }
}

void ConsumablesController::OnStart()
{
    Events::onPickupHealth.Subscribe(this, &ConsumablesController::PickupHealth);
    Events::onPickupArmor.Subscribe(this, &ConsumablesController::PickupArmor);
}

void ConsumablesController::PickupHealth()
{
    // Adds 30 per cent of the maximum: with a maximum of 100, 50 becomes 80 and 85 stops at 100.
    SetPlayerHealth(Clamp(playerHealth() + 0.3f * maxPlayerHealth, 0, maxPlayerHealth));
    HPBar::UpdateHPBar();
}

void ConsumablesController::PickupArmor()
{
    SetPlayerArmor(Clamp(playerArmor() + 0.2f * maxPlayerArmor, 0, maxPlayerArmor));
    HPBar::UpdateHPBar();
}
