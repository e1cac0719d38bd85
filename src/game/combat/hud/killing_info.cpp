/*
 * Turns kills into experience, quest progress and a queue of banners. SetLastShootData has to
 * record the hit first, because OnKill takes the weapon and the kind of kill from it. OnKill then
 * lengthens the streak, reports to the quests and returns the experience earned, while
 * CheckKillInfo divides the amounts among one or two banners. A single routine shows the queued
 * banners one after another.
 */
#include "game/combat/hud/killing_info.h"

#include "game/combat/weapons/weapon.h"
#include "game/core/config/game_data_readers.h"
#include "game/core/mode_controller.h"
#include "game/progression/quests/soft_task_controller.h"
#include "platform/base/numbers.h"
#include "platform/storage/texts.h"
#include "platform/widgets/label.h"

#include <algorithm>

using Quest = SoftTasks::SoftTask::Type;

namespace {

constexpr int heavySlot = 5;
constexpr float bannerSeconds = 2;

bool IsGrenade(const std::string& weapon) { return PropManager::GDEGetString(weapon, "type") == "Grenades"; }

} // namespace

void KillingInfo::Describe(Fields& fields)
{
    fields.Add("banners", _banners);
    fields.Add("labelEXP", _labelEXP);
}

void KillingInfo::OnEnable()
{
    // While the routine runs, the queue belongs to it and must survive. Otherwise leftover
    // messages are dropped and the banners hidden.
    if (showing)
        return;
    _killingMessages.clear();
    DeActivateOther();
}

void KillingInfo::SetLastShootData(const std::string& weaponName, bool IsHeadShot)
{
    WeaponNameInLastHit = weaponName;
    const Ref<Weapon> held = Weapon::InHand();
    // Shotgun and sniper traits can be read only from the weapon in hand. If the player has
    // switched since the shot, both flags are false.
    const bool inHand = held && held->Name() == weaponName;
    isShortGun = inHand && held->Controller->CurrentGunType == GunType::Shotgun;
    isSniperRifle = inHand && held->Controller->IsSniperScope;

    const int slot = PropManager::GDEGetInt(weaponName, "Slot");
    // The order sets the priority: a headshot with a heavy weapon counts as an explosion, and one
    // with a melee weapon as Butcher.
    if (slot == heavySlot || IsGrenade(weaponName))
        lastHit = TypeKill::ExplosionKill;
    else if (slot == Weapon::meleeSlot)
        lastHit = TypeKill::Butcher;
    else
        lastHit = IsHeadShot ? TypeKill::HeadShot : TypeKill::Common;
}

int KillingInfo::OnKill(int expCommon)
{
    if (!ModeController::isArena)
        ++KillingRange;
    if (ModeController::isBattleRoyale)
        CheckSoftTaskBattleRoyale();
    // Here the banners carry no experience and the caller gets the common amount back without
    // extras, though the streak can still select a banner.
    if (!ModeController::isOnline || ModeController::isBattleRoyale) {
        CheckKillInfo(0, 0, 0);
        return expCommon;
    }

    CheckSoftTaskMultiplayer();
    const int special = lastHit == TypeKill::Common ? 0 : 1;
    CheckKillInfo(expCommon, special, GetExpForCurrentRange());
    // The banner shows the bonus of the streak reached, but only a streak that is itself a key pays it.
    const bool paysBonus =
        std::ranges::find(ExpForRanges, KillingRange, &std::pair<int, int>::first) != ExpForRanges.end();
    // With keys 2 and 4 worth 5 and 15, a streak of 3 shows 5 but pays 0, while a streak of 4
    // shows and pays 15.
    const int bonus = paysBonus ? GetExpForCurrentRange() : 0;
    // Keeps a special hit from being credited again to a later kill that records no shot of its
    // own.
    lastHit = TypeKill::Common;
    return expCommon + special + bonus;
}

int KillingInfo::GetExpForCurrentRange()
{
    if (!ModeController::isOnline)
        return 0;
    // In the order given: with ascending keys, the bonus of the greatest key not above the streak.
    int bonus = 0;
    for (const auto& [streak, exp] : ExpForRanges) {
        if (streak > KillingRange)
            break;
        bonus = exp;
    }
    return bonus;
}

void KillingInfo::CheckSoftTaskBattleRoyale() const
{
    constexpr int violetRank = 5;
    Report(Quest::BattleRoyale_KillEnemies);
    if (PropManager::GDEGetInt(WeaponNameInLastHit, "Rank") == violetRank)
        Report(Quest::BattleRoyale_KillEnemiesWithVioletGun);
}

void KillingInfo::CheckSoftTaskMultiplayer() const
{
    Report(Quest::KillEnemies);
    // Grenades are recognised by type, ahead of the slot switch, and count for the heavy weapon
    // quest as well.
    if (IsGrenade(WeaponNameInLastHit)) {
        Report(Quest::KillEnemiesWithGrenade);
        return Report(Quest::KillEnemiesWithHeavy);
    }
    switch (PropManager::GDEGetInt(WeaponNameInLastHit, "Slot")) {
    case 1: return Report(Quest::KillEnemiesWithPistol);
    case Weapon::meleeSlot: return Report(Quest::KillEnemiesWithMelee);
    case 3: return Report(Quest::KillEnemiesWithAuto);
    case 4:
        // Other guns in this slot advance no slot quest. If both flags are set, the shotgun wins.
        if (isShortGun || isSniperRifle)
            Report(isShortGun ? Quest::KillEnemiesWithShortGun : Quest::KillEnemiesWithRifle);
        return;
    case heavySlot: return Report(Quest::KillEnemiesWithHeavy);
    }
}

void KillingInfo::CheckKillInfo(int expCommon, int expAdd, int expForMultikill)
{
    constexpr TypeKill streaks[] = {
        TypeKill::DoubleKill, TypeKill::TripleKill, TypeKill::Destroyer, TypeKill::Multikill};
    int unshown = expCommon + expAdd;
    // The special banner takes the experience and leaves 0 behind, so a streak banner after it
    // doesn't show the amount twice. With 10 common, 1 extra and a streak bonus of 5, a headshot
    // at streak 3 shows 11 and then 5; a common kill shows a single banner with 15.
    if (lastHit != TypeKill::Common)
        ShowKillInfo(lastHit, std::exchange(unshown, 0));
    // A streak of 2 picks index 0, and 5 or more picks index 3.
    if (KillingRange >= 2)
        ShowKillInfo(streaks[std::min(KillingRange, 5) - 2], unshown + expForMultikill);
    else if (lastHit == TypeKill::Common)
        ShowKillInfo(TypeKill::Common, unshown);
}

void KillingInfo::ShowKillInfo(TypeKill type, int exp)
{
    const auto waiting = std::ranges::find(_killingMessages, type, &KillingMessage::typeKill);
    // Explosion kills add up in a banner that is still waiting. One already on screen has left the
    // queue, so the next explosion kill gets a new banner.
    if (type == TypeKill::ExplosionKill && waiting != _killingMessages.end()) {
        waiting->expKill += exp;
        return;
    }
    // The streak is stored with the message because it may have grown by the time the banner
    // appears.
    _killingMessages.push_back({type, exp, KillingRange});
    if (!showing)
        showing = Run(ShowAnimation());
}

Routine KillingInfo::ShowAnimation()
{
    while (!_killingMessages.empty()) {
        // Copied and removed before the wait, since new kills can change the queue meanwhile. The
        // loop picks those up without a second routine.
        const KillingMessage message = _killingMessages.front();
        _killingMessages.pop_front();
        SceneObject& banner = ActivateOther(message.typeKill);
        if (message.typeKill == TypeKill::Multikill)
            banner.FindDescendant("Text")->Get<Label>()->SetText(
                Texts::Get("1113") + ": " + ToText(message.killingRange));
        _labelEXP->Object().SetActive(message.expKill != 0);
        _labelEXP->SetText("+" + ToText(message.expKill) + " " + Texts::Get("0138"));
        co_await Seconds(bannerSeconds);
        DeActivateOther();
    }
}

SceneObject& KillingInfo::ActivateOther(TypeKill type)
{
    // The enum value serves as the index, so _banners must be filled in the order of TypeKill. A
    // value beyond the list makes at() throw.
    const std::size_t shown = static_cast<std::size_t>(type);
    for (std::size_t banner = 0; banner < _banners.size(); ++banner)
        _banners[banner]->SetActive(banner == shown);
    return *_banners.at(shown);
}

void KillingInfo::DeActivateOther()
{
    for (const Ref<SceneObject>& banner : _banners)
        banner->SetActive(false);
    _labelEXP->Object().SetActive(false);
}
