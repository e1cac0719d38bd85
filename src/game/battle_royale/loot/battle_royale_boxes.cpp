/*
 * Takes hit points from the game data by the name of the child object, lets damage through for one
 * weapon slot only, and on breaking credits resources, a container count and, for a meteorite, a
 * quest. The base class does the rest of the damage and death handling.
 */
#include "game/battle_royale/loot/battle_royale_boxes.h"

#include "game/battle_royale/match/battle_royale_controller.h"
#include "game/battle_royale/resources/battle_royale_resources.h"
#include "game/core/config/game_data_readers.h"
#include "game/player_data/items/weapon_data.h"
#include "game/progression/quests/soft_task_controller.h"

using BattleRoyale::BattleRoyaleController;

namespace {

constexpr int breakingSlot = 2;

} // namespace

void BattleRoyaleBoxes::Describe(Fields& fields)
{
    BuildInGameDamage::Describe(fields);
    fields.Add("child", child);
}

void BattleRoyaleBoxes::OnStart()
{
    BuildInGameDamage::OnStart();
    const int hitPoints = child ? PropManager::GDEGetInt(child->Name(), HP) : 0;
    // Set after the base start, so that these values are the ones that stay. A missing child or a
    // record value of 0 gives 270.
    _maxLife = life = hitPoints == 0 ? DEFAULT_HP : static_cast<float>(hitPoints);
}

void BattleRoyaleBoxes::TakeDamage(
    float damage, const VirtualPlayerPtr& killer, const RayHit& hit, const std::string& weaponName)
{
    if (PropManager::GDEGetInt(weaponName, "Slot") == breakingSlot)
        BuildInGameDamage::TakeDamage(damage, killer, hit, weaponName);
}

// `lastSlot` is compared one below the record's slot number: 1 here goes with slot 2 in
// `TakeDamage`.
bool BattleRoyaleBoxes::IsEnemy() const { return WeaponData::Instance().lastSlot == breakingSlot - 1; }

void BattleRoyaleBoxes::Death()
{
    BuildInGameDamage::Death();
    const std::string name = child ? child->Name() : std::string();
    if (name == METEORITE)
        SoftTasks::Report(SoftTasks::SoftTask::Type::BattleRoyale_GetMeterith);
    BattleRoyaleController::Resource().AddResByBox(name);
    if (BattleRoyaleController::instance)
        ++BattleRoyaleController::instance->myMinedContainers;
}

void BattleRoyaleBoxes::OnDestroy() { BuildInGameDamage::OnDestroy(); }
