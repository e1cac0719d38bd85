/*
 * Gives a built object its hit points, lowers them with each hit and has the object removed when
 * they run out. OnStart reads them from the game data, applies a configured factor on custom
 * crafted maps and falls back to a fixed value. The last hit leads through Death to the scene
 * object instantiater, which finds the object by its id. The explosion belongs to OnDestroy and
 * not to the hit, so it also comes when the object is removed in another way during a battle.
 */
#include "game/builder/in_match/build_in_game_damage.h"

#include "game/battle_royale/match/battle_royale_controller.h"
#include "game/builder/in_match/build_in_game_element.h"
#include "game/combat/effects/blocks_container.h"
#include "game/core/config/config_readers.h"
#include "game/core/config/game_data_readers.h"
#include "game/core/mode_controller.h"
#include "game/core/util/waiting.h"
#include "game/match/battle_controller.h"
#include "game/ui/hud/bars.h"
#include "platform/audio/sound.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"

float BuildInGameDamage::HpBoost(std::string_view factors, int tier)
{
    const std::vector<std::string> entries = Split(factors, ',');
    if (entries.empty() || Trim(factors).empty())
        return 1;
    const std::size_t index = std::clamp<std::size_t>(tier < 0 ? 0 : tier, 0, entries.size() - 1);
    const std::optional<float> factor = TryParseFloat(entries[index]);
    // An unreadable, zero or negative factor becomes 1, so a bad entry cannot leave an object
    // without hit points.
    return factor && *factor > 0 ? *factor : 1;
}

void BuildInGameDamage::Describe(Fields& fields)
{
    DamageGetter::Describe(fields);
    fields.Add("explosionPoint", explosionPoint);
    fields.Add("hitScaleTransform", hitScaleTransform);
    fields.Add("hitSound", hitSound);
}

float BuildInGameDamage::ReadHitPoints() const
{
    float hitPoints = static_cast<float>(PropManager::GDEGetInt(Name(), HP));
    // Zero stands for no entry; the component may sit on a child whose parent carries the name
    // known to the game data.
    if (hitPoints == 0 && Object().Parent())
        hitPoints = static_cast<float>(PropManager::GDEGetInt(Object().Parent()->Name(), HP));
    return hitPoints;
}

void BuildInGameDamage::OnStart()
{
    DamageGetter::OnStart();
    if (!explosionPoint)
        explosionPoint = &Object();
    float hitPoints = ReadHitPoints();
    if (ModeController::IsCustomCraftedMapMode()) {
        hitPoints *= HpBoost(PropManager::GetConfigurationStringByPlatform(HP_BOOST), PropManager::GetTier());
    }
    if (hitSound.empty())
        hitSound = HIT_SOUND_CLIP;
    // Comes after the factor, so the default is not multiplied: 200 points with a factor of 1.5
    // become 300, but an object without data gets 270 in either case.
    if (hitPoints == 0)
        hitPoints = HP_IN_BATTLE_ROYALE;
    _maxLife = life = hitPoints;
}

void BuildInGameDamage::TakeDamage(
    float damage, const VirtualPlayerPtr& killer, const RayHit& hit, const std::string& weaponName)
{
    if (isDead)
        return;
    DoHitParticles(hit);
    // Called before the subtraction, because the bar is given the life before the hit and the
    // change as a negative number.
    ValueBar::AnimateAndHideInCenterOfScreen(life, _maxLife, -damage);
    BlocksContainer::SpawnPoolObjectAtPlace(HIT_OBJECT, HIT_PATH, hit.point);
    Sound::PlayAt(SoundClip::Get(hitSound), hit.point);
    life -= damage;
    if (life <= 0) {
        // Set before Death, so that a hit arriving before the object is really gone does not start
        // the removal again.
        isDead = true;
        return Death();
    }
    if (hitScaleTransform) {
        // A wobble still running is stopped first, or two routines would set the same scale.
        StopRoutines("Wobble");
        Run(Wobble(), "Wobble");
    }
}

Routine BuildInGameDamage::Wobble()
{
    // The swings get smaller and shorter, 0.29 seconds in all, and the last one ends at scale 1,
    // so a finished wobble leaves the object at that size.
    for (const auto [scale, seconds] :
        {std::pair{1.2f, 0.1f}, {0.9f, 0.07f}, {1.1f, 0.06f}, {0.95f, 0.04f}, {1.f, 0.02f}})
        co_await PropManager::Scale(hitScaleTransform, scale, seconds);
}

void BuildInGameDamage::Death()
{
    if (const Ref<SceneObjectInstantiater> objects = SceneObjectInstantiater::Instance())
        objects->DestroyInScene(sceneObjectId);
}

void BuildInGameDamage::OnDestroy()
{
    // Objects that vanish outside a battle, such as with their scene, do not explode, except while
    // observing in battle royale.
    if (!BattleController::IsBattleActive() && !BattleRoyale::BattleRoyaleController::isObserve)
        return;
    // An element that was still being placed goes quietly.
    const Ref<BuildInGameElement> element = Object().Root()->Get<BuildInGameElement>();
    // An object without a BuildInGameElement at its root was never being placed, so it explodes
    // like a finished one.
    if (!element || element->setuped)
        DoBigExplosion();
}
