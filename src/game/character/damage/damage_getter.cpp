/*
 * Turns a hit on a collider into damage to the player or bot above it in the scene tree.
 * TakeDeflectDamage settles the attacker and hands over to TakeDamage, which finds the owner, asks
 * AllowsHit, scales the number and passes it on: to a bot directly, to a player as a remote call
 * to his owner. Blood and the hit indicator then appear on the client that ran the hit.
 * DamageCollider bypasses this path and hurts the local player itself, while DamageTimer feeds the
 * path once a second.
 */
#include "game/character/damage/damage_getter.h"

#include "game/character/bots/bot_controller.h"
#include "game/character/player_manager_2.h"
#include "game/combat/effects/blocks_container.h"
#include "game/combat/hud/killing_info.h"
#include "game/core/config/config_readers.h"
#include "game/core/config/game_data_readers.h"
#include "game/core/events.h"
#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "game/core/util/net_properties.h"
#include "game/match/battle_controller.h"
#include "game/match/photon_keys.h"
#include "game/social/chat/app_chat_sending_controller.h"
#include "game/ui/hud/interface_controller.h"
#include "platform/base/log.h"
#include "platform/base/numbers.h"
#include "platform/physics/collider.h"
#include "platform/realtime/room_client.h"
#include "platform/scene/time.h"

namespace {

// The offline attacker is the listed participant with Id "-1"; only when the list holds none is
// the room's local player converted instead.
VirtualPlayerPtr OfflineLocalParticipant()
{
    for (const VirtualPlayerPtr& participant : BattleController::GetPlayerList()) {
        if (participant->Id == "-1")
            return participant;
    }
    return BattleController::ConvertToVPlayer(RoomClient::LocalPlayer());
}

int TeamOf(const RoomPlayerPtr& player) { return PropManager::GetPlayerInt(player, PhotonKeys::PLAYER_TEAM); }

bool IsDefeated(const RoomPlayerPtr& player)
{
    return ModeController::isOnline && PropManager::GetPlayerBool(player, PhotonKeys::PLAYER_IS_DEAD);
}

} // namespace

void DamageGetter::Describe(Fields& fields) { fields.Add("typeDamage", _typeDamage); }

void DamageGetter::OnStart()
{
    FindOwner();
    // A player's zone with no PlayerManager_2 above it switches itself off, as does any zone
    // outside a battle. The enum is written ::TypeDamage because the method of the same name hides
    // it inside the class.
    if (!ModeController::IsInBattle || (_typeDamage == ::TypeDamage::Player && !MyPlayer))
        SetEnabled(false);
}

void DamageGetter::FindOwner()
{
    if (_typeDamage == ::TypeDamage::PlayerBot) {
        MyBot = Object().GetInParents<BotController>();
    } else if (_typeDamage == ::TypeDamage::Player) {
        MyPlayer = Object().GetInParents<PlayerManager_2>();
        _myPhotonView = MyPlayer ? MyPlayer->View() : nullptr;
    }
}

RoomPlayerPtr DamageGetter::OwningPlayer() const { return _myPhotonView ? _myPhotonView->Owner() : nullptr; }
bool DamageGetter::IsMine() const { return _myPhotonView && _myPhotonView->IsMine(); }
float DamageGetter::DamageHeadshotMod() { return PropManager::GetConfigFloat("DamageHeadshotMod_"); }
float DamageGetter::DamageAreaMod() { return PropManager::GetConfigFloat("DamageAreaMod_"); }

bool DamageGetter::IsDead() const
{
    return (MyBot && MyBot->state == BotController::BotState::DEAD) || (MyPlayer && MyPlayer->dead);
}

bool DamageGetter::IsEnemy() const
{
    if (IsMine() || IsDefeated(OwningPlayer()))
        return false;
    return !ModeController::isTeamMode || GlobalVariables::myTeam != TeamOf(OwningPlayer());
}

// Zones of one character are separate components, so they match through their shared owner. The
// null tests on MyBot and MyPlayer matter: without them two zones that have no owner would count
// as one character.
bool DamageGetter::IsSameCharacter(Ref<DamageGetter> other) const
{
    if (!other)
        return false;
    return other.Pointer() == this || (MyBot && MyBot == other->MyBot) || (MyPlayer && MyPlayer == other->MyPlayer);
}

// Offline `killer` is ignored and the local participant becomes the attacker.
void DamageGetter::TakeDeflectDamage(
    float damage, const RoomPlayerPtr& killer, const RayHit& hit, const std::string& weaponName)
{
    const VirtualPlayerPtr attacker =
        ModeController::isOnline ? BattleController::ConvertToVPlayer(killer) : OfflineLocalParticipant();
    TakeDamage(damage, attacker, hit, weaponName);
}

bool DamageGetter::AllowsHit(float damage, const VirtualPlayerPtr& killer) const
{
    if (ModeController::isOnline && ModeController::isTeamMode) {
        // Teammates can only heal and opponents can only harm: 20 from a teammate is refused and
        // -20 passes, and the reverse holds for an opponent.
        const bool sameTeam = killer->Team == TeamOf(OwningPlayer());
        if (sameTeam ? damage > 0 : damage < 0)
            return false;
    }
    // A client refuses harm to its own player's zone here; for other zones a deathmatch refuses
    // healing.
    if (IsMine() ? damage > 0 : ModeController::isDeathMatch && damage < 0)
        return false;
    return !IsDefeated(OwningPlayer());
}

void DamageGetter::TakeDamage(
    float damage, const VirtualPlayerPtr& killer, const RayHit& hit, const std::string& weaponName)
{
    // A zone may be hit in the frame in which it appeared, before it has started.
    FindOwner();
    if (!killer || !AllowsHit(damage, killer))
        return;
    // Scaled before the branch, so that the victim, the blood and the hit label get the same
    // number.
    damage = GetChangedDamage(damage, weaponName);
    if (_typeDamage == ::TypeDamage::PlayerBot)
        BotDamage(damage, weaponName, killer);
    else if (_typeDamage == ::TypeDamage::Player)
        PlayerDamage(damage, weaponName, killer->Id);
    else
        Log::Warning("Неподдерживаемый тип урона");
    // Healing has already been applied at this point; it just shows no blood and no indicator.
    if (damage <= 0)
        return;
    ShowBlood(damage, hit);
    if (const Ref<InterfaceController> hud = InterfaceController::instance())
        hud->CallAfter(0.05f, [hud] { hud->HitIndicator(); });
}

// Besides scaling, this records the weapon and the head-shot flag in KillingInfo, so calling it
// has a side effect. The area factor wins even on the head and the two are not combined: with a
// head factor of 2, a hit of 30 on the head becomes 60, but an area weapon uses its own factor
// instead.
float DamageGetter::GetChangedDamage(float damage, const std::string& weaponName) const
{
    if (KillingInfo::Instance)
        KillingInfo::Instance->SetLastShootData(weaponName, IsHeadShot());
    if (PropManager::GDEGetInt(weaponName, "AreaDamage") == 1)
        return damage * DamageAreaMod();
    return IsHeadShot() ? damage * DamageHeadshotMod() : damage;
}

// Health is not changed here; the owner's client is asked to do it. A killer Id that is not a
// number is sent as 0.
void DamageGetter::PlayerDamage(float damage, const std::string& weaponName, const std::string& killerId)
{
    if (MyPlayer && !MyPlayer->dead)
        _myPhotonView->Call("GetDamage", OwningPlayer(), damage, TryParseInt(killerId).value_or(0), weaponName);
}

void DamageGetter::BotDamage(float damage, const std::string& weaponName, const VirtualPlayerPtr& killer)
{
    // A bot that is already down takes nothing, so later hits on it do not raise PlayerKill again.
    if (!MyBot || MyBot->hp <= 0)
        return;
    MyBot->GetDamage(damage, weaponName);
    if (MyBot->hp <= 0)
        Events::PlayerKill(killer, MyBot->VirtualPlayer, weaponName);
}

void DamageGetter::ShowBlood(float damage, const RayHit& hit) const
{
    BlocksContainer::Spawn("bloody_color", hit.point, Quat::Look(hit.normal));
    Events::AddHitLabel(hit.point, damage, IsHeadShot());
}

void DamageGetter::DoHitParticles(const RayHit& hit) const
{
    BlocksContainer::Spawn("Particles/Hit", hit.point + hit.normal * 0.15f);
}

void DamageGetter::DoBigExplosion() const
{
    BlocksContainer::Spawn("Explosions/Explosion_Build_Element", Object().Position());
}

void DamageCollider::Describe(Fields& fields)
{
    fields.Add("damage", damage);
    fields.Add("time", time);
    fields.Add("weaponName", weaponName);
}

void DamageCollider::OnTriggerEnter(Collider& other)
{
    if (const Ref<PlayerManager_2> player = other.Get<PlayerManager_2>(); player && player->isMine()) {
        // Starting with a full interval makes the next active update hurt at once instead of after
        // `time` seconds.
        timer = time;
        pm = player;
    }
}

void DamageCollider::OnTriggerExit(Collider& other)
{
    if (pm && other.Get<PlayerManager_2>() == pm)
        pm = nullptr;
}

void DamageCollider::OnUpdate()
{
    if (!pm || !isActive)
        return;
    timer += Time::Delta();
    if (timer < time)
        return;
    timer = 0;
    // The local copy keeps the victim for the test after GetDamage, even if OnTriggerExit clears
    // `pm` meanwhile.
    const Ref<PlayerManager_2> victim = pm;
    if (victim->dead)
        return;
    victim->GetDamage(damage, RoomClient::LocalPlayer()->number, weaponName);
    if (!victim->dead)
        return;
    // Cleared before Rearm runs, so one death sends one chat message and no further ticks land.
    isActive = false;
    if (const auto chat = Assets::Scripts::ApplicationChat::AppChatSendingController::Instance)
        chat->BroadcastPlayerEventMessage(RoomClient::LocalPlayer(), weaponName + "Killer");
    Run(Rearm());
}

Routine DamageCollider::Rearm()
{
    // With no player to wait for, the volume is armed again without a delay.
    const Ref<PlayerManager_2> player = GlobalVariables::myPlayerManager();
    if (player) {
        co_await While([player] { return player && player->dead; });
        co_await Seconds(1);
    }
    isActive = true;
}

void DamageTimer::StartDamageOverTime(float damage, const std::string& weapon)
{
    // A `damage` of 100 gives ticks of 5, which the zone then scales like any other hit.
    mainDamage = damage / 20;
    nameWeapon = weapon;
    const Ref<SceneObject> parent = Object().Parent();
    dg = parent ? parent->Get<DamageGetter>() : nullptr;
    Run(Tick());
}

Routine DamageTimer::Tick()
{
    for (;;) {
        co_await Seconds(1);
        if (dg && dg->IsDead())
            co_return;
        if (dg)
            dg->TakeDeflectDamage(mainDamage, RoomClient::LocalPlayer(), {.point = Object().Position()}, nameWeapon);
    }
}
