/*
 * Runs damage that goes on after a hit, poison and burning, for the player and for bots.
 * CheckEffects looks up the weapon's perk and builds the matching effect, StartEffect refuses one
 * that is already running, and RunEffect then ticks once a second until the duration is over.
 * Effects that run are listed in _workingEffects, which also feeds the sync to others. The bot's
 * controller overrides the choice of effect and the way damage is dealt, and shares the rest.
 */
#include "game/character/damage/damage_effects.h"

#include "game/character/bots/bot_controller.h"
#include "game/character/damage/damage_getter.h"
#include "game/character/player/player_speed_controller.h"
#include "game/character/player_manager_2.h"
#include "game/combat/perks/perk.h"
// The perk families build on the header above.
#include "game/combat/perks/armor_perks.h"
#include "game/combat/perks/gun_perks.h"
#include "game/core/config/game_data_readers.h"
#include "game/core/dev/test_params.h"
#include "game/core/events.h"
#include "game/core/global_variables.h"
#include "platform/realtime/room_client.h"

#include <algorithm>

namespace DamageEffects {
namespace {

/// That many per cent of the local player's full health and armour.
float ShareOfPlayer(float percent)
{
    // Both values are cut to whole numbers before they are added: 100.9 and 50.9 give 150, of
    // which 2 per cent is 3.
    const int full = TruncateToInt(GlobalVariables::maxPlayerHealth) + TruncateToInt(GlobalVariables::maxPlayerArmor);
    return percent * static_cast<float>(full) / 100;
}

template <EffectType type>
class HarmfulEffect : public Effect {
public:
    HarmfulEffect(int playerId, std::string weapon, float tickDamage, float seconds)
        : Effect(playerId, std::move(weapon))
    {
        // Both are fields of the base class, so they cannot go into the initialiser list.
        damage = tickDamage;
        duration = seconds;
    }

    EffectType Type() const override { return type; }
    bool DoDamage() const override { return true; }
};

class Poison final : public HarmfulEffect<EffectType::Poison> {
public:
    Poison(int playerId, std::string weapon)
        : HarmfulEffect(playerId, std::move(weapon), ShareOfPlayer(ItemPerks::Poison::GetDamagePercent()),
              ItemPerks::Poison::GetPoisonTime())
    {
    }

    void Start() override
    {
        PlayerSpeedController::SetMod(SpeedMods::DAMAGE_EFFECT_POISON, ItemPerks::Poison::GetSpeedCoef());
    }
    // Must undo Start, as it runs both when the time is over and when StopEffects cuts the effect
    // short.
    void Stop() override { PlayerSpeedController::RemoveMod(SpeedMods::DAMAGE_EFFECT_POISON); }
};

class Burner final : public HarmfulEffect<EffectType::Burner> {
public:
    Burner(int playerId, std::string weapon)
        : HarmfulEffect(playerId, std::move(weapon), ShareOfPlayer(ItemPerks::Burner::GetDamagePercent()),
              ItemPerks::Burner::GetDuration())
    {
    }

    // Works from the first value on each tick, so the armour's product does not pile up: a base of
    // 4 with a product of 0.5 stays at 2 and does not go on to 1. It is read anew each time, so a
    // change of the product counts from the next tick.
    void DoAction() override { damage = _baseDamage * ItemPerks::ArmorPerk::Product(&ItemPerks::VulkanEdge::GetCoef); }

private:
    // Initialised after the base constructor has run, so it holds the tick damage computed there.
    float _baseDamage = damage;
};

class PoisonForBot final : public HarmfulEffect<EffectType::Poison> {
public:
    // The share is taken from the bot's full health and not from what is left: 10 per cent of 50
    // takes 5 a tick. The player id is 0 for every attacker, so StartEffect lets only one poison
    // run on a bot.
    PoisonForBot(Ref<BotController> bot, std::string weapon)
        : HarmfulEffect(0, std::move(weapon), bot->maxHP / 100 * ItemPerks::Poison::GetDamagePercent(),
              ItemPerks::Poison::GetPoisonTime()),
          _bot(bot)
    {
    }

    void Start() override
    {
        // The speed is saved at the start, not at construction, because Stop puts back exactly
        // this value. A second poison at the same time would save the slowed speed, which the
        // check in StartEffect prevents.
        defaultSpeed = _bot->walkSpeed;
        _bot->walkSpeed *= ItemPerks::Poison::GetSpeedCoef();
    }
    void Stop() override { _bot->walkSpeed = defaultSpeed; }

private:
    Ref<BotController> _bot;
    float defaultSpeed = 0;
};

class BurnerForBot final : public HarmfulEffect<EffectType::Burner> {
public:
    BurnerForBot(Ref<BotController> bot, std::string weapon)
        : HarmfulEffect(0, std::move(weapon), bot->maxHP / 100 * ItemPerks::Burner::GetDamagePercent(),
              ItemPerks::Burner::GetDuration())
    {
    }
};

// The perk number in the game data has to equal the value of the enum for an effect to start.
bool Causes(int perk, EffectType type) { return perk == static_cast<int>(type); }

} // namespace

void DamageEffectsController::EffectSetup::Describe(Fields& fields)
{
    fields.Add("type", type);
    fields.Add("effectGo", effectGo);
}

void DamageEffectsController::Describe(Fields& fields) { fields.Add("effectSetups", effectSetups); }

void DamageEffectsController::OnCreate()
{
    // Also hides visuals that the model was saved with.
    StopEffects();
    _playerManager = Get<PlayerManager_2>();
    Events::broadcastString.Subscribe(this, [this](const std::string& command) {
        if (command == "Replay" || command == "Finish")
            StopEffects();
    });
}

// The amount of damage plays no part; the weapon's perk alone decides.
void DamageEffectsController::CheckEffects(float, int playerId, const std::string& weapon)
{
    const int perk = PropManager::GDEGetInt(weapon, "Perk");
    if (Causes(perk, EffectType::Poison))
        StartEffect(std::make_shared<Poison>(playerId, weapon));
    if (Causes(perk, EffectType::Burner))
        StartEffect(std::make_shared<Burner>(playerId, weapon));
}

void DamageEffectsController::StartEffect(std::shared_ptr<Effect> effect)
{
    // A repeated hit by the same attacker neither restarts nor extends the effect, while the same
    // type from another player runs beside it.
    const auto same = [&](const auto& other) {
        return other->Type() == effect->Type() && other->playerId == effect->playerId;
    };
    if (std::ranges::none_of(_workingEffects, same))
        Run(RunEffect(effect));
}

Routine DamageEffectsController::RunEffect(std::shared_ptr<Effect> effect)
{
    _workingEffects.push_back(effect);
    effect->Start();
    ShowEffect(effect->Type(), true);
    // The first tick comes after one second. A duration of 3 gives three ticks, 2.5 also gives
    // three, and 0 gives none.
    for (int elapsed = 0; static_cast<float>(elapsed) < effect->duration; ++elapsed) {
        co_await Seconds(1);
        // Goes before the damage, because Burner sets the amount for this tick here.
        effect->DoAction();
        if (effect->DoDamage())
            DoDamage(*effect);
    }
    ShowEffect(effect->Type(), false);
    effect->Stop();
    std::erase(_workingEffects, effect);
}

void DamageEffectsController::ShowEffect(EffectType type, bool shown)
{
    // A type without a setup simply has no visual.
    const auto setup = std::ranges::find(effectSetups, type, &EffectSetup::type);
    if (setup != effectSetups.end())
        setup->effectGo->SetActive(shown);
}

void DamageEffectsController::DoDamage(const Effect& effect)
{
    _playerManager->GetDamage(effect.damage, effect.playerId, effect.weapon);
}

void DamageEffectsController::StopEffects()
{
    // The stopped routines never reach their own clean-up, so the visuals, the Stop calls and the
    // list are handled below.
    StopAllRoutines();
    SwitchEffectsVisuals({});
    // The list is emptied before the first Stop runs, so no effect is stopped twice.
    for (const std::shared_ptr<Effect>& effect : std::exchange(_workingEffects, {}))
        effect->Stop();
}

std::vector<std::uint8_t> DamageEffectsController::GetEffectsForSync() const
{
    std::vector<std::uint8_t> types;
    // A type appears once for each attacker, so the list can hold duplicates.
    for (const std::shared_ptr<Effect>& effect : _workingEffects)
        types.push_back(static_cast<std::uint8_t>(effect->Type()));
    return types;
}

void DamageEffectsController::SwitchEffectsVisuals(const std::vector<std::uint8_t>& types)
{
    for (const EffectSetup& setup : effectSetups)
        setup.effectGo->SetActive(std::ranges::count(types, static_cast<std::uint8_t>(setup.type)) > 0);
}

void DamageEffectsOnBot::CheckEffects(float, int, const std::string& weapon)
{
    // The test setting replaces the weapon's perk only in debug mode and when it is above 0.
    const bool forced = GlobalVariables::debug && TestParams::ForceGunPerk > 0;
    const int perk = forced ? TestParams::ForceGunPerk : PropManager::GDEGetInt(weapon, "Perk");
    if (Causes(perk, EffectType::Poison))
        StartEffect(std::make_shared<PoisonForBot>(Get<BotController>(), weapon));
    if (Causes(perk, EffectType::Burner))
        StartEffect(std::make_shared<BurnerForBot>(Get<BotController>(), weapon));
}

void DamageEffectsOnBot::DoDamage(const Effect& effect)
{
    const Ref<DamageGetter> zone = Object().GetInChildren<DamageGetter>();
    // The tick goes through the bot's damage zone and is credited to the local player, whoever
    // fired. Without a zone, or once it reports death, the tick is dropped.
    if (zone && !zone->IsDead())
        zone->TakeDeflectDamage(
            effect.damage, RoomClient::LocalPlayer(), {.point = Object().Position()}, effect.weapon);
}

} // namespace DamageEffects
