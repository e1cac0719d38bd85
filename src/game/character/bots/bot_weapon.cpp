/*
 * Fires and reloads a bot's weapon without any player input. BotController sets IsShooting, and
 * OnUpdate answers with one routine at a time, a shot or a reload, guarded by _isShoot and
 * IsReload. A shot casts a ray from the eyes, rolls for accuracy and passes what it struck to
 * HandleHit, which deals the damage and reports kills. MyBot has to be set before Init, and Eyes
 * before the first update.
 */
#include "game/character/bots/bot_weapon.h"

#include "game/character/bots/bot_controller.h"
#include "game/character/player_manager_2.h"
#include "game/combat/perks/perk.h"
#include "game/core/events.h"
#include "game/core/mode_controller.h"
#include "game/match/battle_controller.h"
#include "platform/animation/animator.h"
#include "platform/animation/clip_player.h"
#include "platform/audio/sound.h"
#include "platform/base/random.h"

namespace {

constexpr float reloadSeconds = 2;
constexpr float damageToBots = 2;

} // namespace

void BotWeapon::Init(Ref<Animator> characterAnimator, Ref<WeaponController> controller, Ref<PlayerManager_2> player)
{
    Weapon::Init(characterAnimator, controller, player);
    // The first clip is full, so a bot starts without a reload.
    _ammoInClip = Controller->ClipSize;
    Controller->AudioSource = MyBot->Get<SoundSource>();
}

std::shared_ptr<ItemPerks::GunPerk> BotWeapon::MyPerk()
{
    if (!_plainPerk)
        _plainPerk = std::make_shared<ItemPerks::GunPerk>();
    return _plainPerk;
}

bool BotWeapon::IsGunner() const { return MyBot->botType == BotController::BotType::GUNNER; }

void BotWeapon::OnUpdate()
{
    if (IsShooting && !_isShoot && !IsReload)
        Run(_ammoInClip > 0 || _ammoInClip == WeaponController::unlimitedAmmo ? Shot() : Reloading());
    if (!Eyes->currentTarget)
        ShootingEnd();
}

Routine BotWeapon::Shot()
{
    _isShoot = true;
    // Only gunners use up ammunition; a melee clip stays as Init left it.
    if (IsGunner() && _ammoInClip != WeaponController::unlimitedAmmo)
        --_ammoInClip;
    ShootAnimation();
    PlaySound(Controller->ShootSound);
    SingleShoot();
    // FireRate is the pause in seconds between two shots, so a higher value fires more slowly.
    co_await Seconds(Controller->FireRate);
    _isShoot = false;
}

Routine BotWeapon::Reloading()
{
    IsReload = true;
    CharAnim()->CrossFadeSeconds(fmt::format("Reload_{}", Controller->CharacterAnimation), 0.1f);
    if (ClipLength(WeaponAnimationStates::RELOAD) > 0) {
        GunAnim->Play(WeaponAnimationStates::RELOAD);
        PlayGunIdleAfterAnimation(WeaponAnimationStates::RELOAD, Controller->ReloadSpeed);
    }
    PlaySound(Controller->ReloadSound);
    ActivateFlare(false);
    co_await Seconds(reloadSeconds);
    _ammoInClip = Controller->ClipSize;
    IsReload = false;
}

void BotWeapon::SingleShoot()
{
    if (!Eyes->currentTarget)
        return;
    const Vec3 from = Eyes->Object().Position(), direction = Normalized(BotEyes::AimPoint(Eyes->currentTarget) - from);
    const std::optional<RayHit> hit = Physics::CastRay({from, direction}, MyBot->shootDistance, LayersToHit);
    // Accuracy is rolled only when the ray meets something. A failed roll counts as a full miss:
    // no blood, no mark on the ground and no damage.
    const bool lands = hit && Random::Value() <= BotAccuracy;
    if (IsGunner())
        SpawnTrail(lands ? hit->point : Vec3{}, Quat::Look(direction));
    if (!lands)
        return;

    const Ref<BotController> bot = hit->object->Root()->Get<BotController>();
    // The player is looked up on the struck object itself, while a bot is looked up on its root.
    const Ref<PlayerManager_2> player = hit->object->Get<PlayerManager_2>();
    if (!bot && !player)
        return HitGround(*hit);
    ShowBlood(*hit);
    HandleHit(bot, player);
}

void BotWeapon::HandleHit(Ref<BotController> bot, Ref<PlayerManager_2> player)
{
    if (player && !player->dead) {
        player->GetDamage(ModifiedDamage(), MyBot->nameId, "");
        // Past this line the player has just died outside the arena, so the kill is reported once
        // and the bot goes back to its patrol.
        if (!player->dead || ModeController::isArena)
            return;
        for (const VirtualPlayerPtr& participant : BattleController::GetPlayerList())
            if (participant->Id == "-1")
                Events::PlayerKill(MyBot->VirtualPlayer, participant, Name());
        MyBot->SwitchState(BotController::BotState::GO_TO_NODE);
    } else if (bot && bot != MyBot && bot->hp > 0) {
        // Bots hurt each other twice as much: a weapon damage of 10 with a coefficient of 1 takes
        // 20.
        bot->GetDamage(ModifiedDamage() * damageToBots, "");
        // The target was alive before this hit, so a kill is not reported a second time for a
        // corpse.
        if (bot->hp <= 0)
            Events::PlayerKill(MyBot->VirtualPlayer, bot->VirtualPlayer, "");
    }
}
