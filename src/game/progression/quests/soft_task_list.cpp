/*
 * Builds the quest catalogues: main quests, daily quests for four tiers, daily blocks and marathon
 * days. Small factories make a quest with its target and title, and Append then stamps id, opening
 * level and prize on it, or drops it when a factory returned null because of what the player owns
 * or wears. The tier levels and the whole marathon come from configuration, and an unusable
 * setting gives an empty list and a warning. Nothing is cached, so omissions and starting progress
 * reflect the player's items at the moment of the call.
 */
#include "game/progression/quests/soft_task_list.h"

#include "game/core/config/config_readers.h"
#include "game/player_data/items/user_armors.h"
#include "game/player_data/items/user_weapons.h"
#include "game/player_data/items/weapon_data.h"
#include "game/progression/quests/task_kinds.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/base/record.h"
#include "platform/base/text.h"

#include <algorithm>

namespace SoftTasks::SoftTaskList {
namespace {

using Type = SoftTask::Type;

// The key stays empty for gold, gems and keys, which the type alone tells apart.
Prize Item(PrizeType type, int count, std::string key = {})
{
    return {.type = type, .prizeId = std::move(key), .count = count};
}
Prize Gold(int count) { return Item(PrizeType::GOLD, count); }
Prize Gems(int count) { return Item(PrizeType::GEM, count); }
Prize Keys(int count) { return Item(PrizeType::KEY, count); }

// Sets target and title alone; the event type stays as the kind's constructor left it.
template <class Kind = SoftTask>
std::shared_ptr<Kind> Make(int target, std::string title)
{
    auto quest = std::make_shared<Kind>();
    quest->progressWin = target;
    quest->localization = std::move(title);
    return quest;
}

// Overwrites the type after construction, which lets one class serve many events: the battle chest
// quest is a BattleRoyaleSoftTask whose type becomes GetBattleChest.
template <class Kind = SoftTask>
Quest Count(Type type, int target, std::string title)
{
    const Quest quest = Make<Kind>(target, std::move(title));
    quest->type = type;
    return quest;
}

/// The target must be reached within one battle.
Quest InOneBattle(Type type, int target, std::string title)
{
    const Quest quest = Count(type, target, std::move(title));
    quest->compareResult = true;
    return quest;
}

// The level goes into desiredLvl, the goal, and not into the quest's `level`, which Append fills
// in. Quest 12 is Reach(7) listed under level 3, so it ends with desiredLvl 7, level 3 and target
// 1.
template <class Kind>
std::shared_ptr<Kind> AtLevel(int level, std::string title)
{
    const auto quest = Make<Kind>(1, std::move(title));
    quest->desiredLvl = level;
    return quest;
}

Quest Reach(int level) { return AtLevel<ReachLevel>(level, "0957"); }
Quest Battles(int count) { return Count(Type::PlaySomeBattles, count, "0971"); }
Quest Chests(int count) { return Count(Type::OpenChest, count, "0958"); }
Quest SpendCoins(int count) { return Count(Type::SpendCoins, count, "0969"); }
Quest SpendGems(int count) { return Count(Type::SpendGems, count, "0970"); }

// The target is one success and the wave is a threshold. Waves(10) is finished by a single report
// of wave 10 or later; shorter runs do not add up.
Quest Waves(int wave)
{
    const auto quest = Make<WinArenaWaves>(1, "0991");
    quest->desiredWave = wave;
    return quest;
}

Quest Wins(int mode, int count, std::string title)
{
    const auto quest = Make<WinInMode>(count, std::move(title));
    quest->desiredMode = mode;
    return quest;
}

Quest FullSet() { return UserArmors::Instance().HaveAnyFullSet() ? nullptr : Make<GetFullArmorSet>(1, "0976"); }

// Slots changed before the quest was built count at once, so progress may start above zero.
Quest NewLoadout()
{
    if (!WeaponData::Instance().HaveDefaultEquipedGun())
        return nullptr;
    const auto quest = Make<ChangeWeaponsInAllSlots>(WeaponData::SLOT_COUNT, "1188");
    quest->CheckUserGuns();
    return quest;
}

// Item kind and level keep their defaults, ALL and 0, so a weapon or a piece of armour will do,
// whether or not it came from a chest.
Quest FirstLegendary()
{
    if (UserWeapons::Instance().HaveWeaponLegendary() || UserArmors::Instance().HaveArmorLegendary())
        return nullptr;
    const auto quest = Make<GetSpecificItem>(1, "0982");
    quest->legendary = true;
    return quest;
}

// Starts from the pieces already at this upgrade level, in line with later reports, which recount
// the owned pieces instead of adding to a sum.
Quest UpgradedArmor(int level)
{
    const auto quest = AtLevel<UpgradeArmor>(level, "0972");
    quest->progressCurrent = quest->CountUpgradedPieces();
    return quest;
}

/// A null quest is left out.
void Append(Quests& list, int id, int level, const Quest& quest, const Prize& prize)
{
    if (!quest)
        return;
    // Writes into the quest itself, so each entry needs an object of its own.
    quest->id = id;
    quest->level = level;
    quest->SetPrize(prize);
    list.push_back(quest);
}

// The id is the list's length before adding, hence the position: the first tier gets 0 to 16, the
// second 17 to 33. Inserting or removing a quest shifts the ids of those behind it, in later tiers
// too.
void AppendTier(Quests& list, int tier, int level)
{
    const auto add = [&](const Quest& quest, const Prize& prize) {
        Append(list, static_cast<int>(list.size()), level, quest, prize);
    };
    // For tier index 2 this gives 15 kills for each weapon kind, 30 for kills of any kind, 8 wins,
    // and a prize of 15 gems or 2 keys.
    const int kills = ByTier(tier, 5, 10, 15, 20), wins = ByTier(tier, 3, 5, 8, 10);
    const Prize gems = Gems(ByTier(tier, 5, 10, 15, 20)), keys = Keys(ByTier(tier, 1, 1, 2, 2));
    add(Count(Type::KillEnemiesWithAuto, kills, "0995"), gems);
    add(Count(Type::KillEnemiesWithShortGun, kills, "1291"), gems);
    add(Count(Type::KillEnemiesWithRifle, kills, "1290"), gems);
    add(Count(Type::KillEnemiesWithHeavy, kills, "0997"), gems);
    add(Count(Type::KillEnemiesWithPistol, kills, "0993"), gems);
    add(Count(Type::KillEnemiesWithMelee, kills, "0994"), gems);
    add(Count(Type::KillEnemies, 2 * kills, "0992"), gems);
    add(InOneBattle(Type::GetScoreForBattle, ByTier(tier, 2, 4, 6, 8), "1260"), gems);
    add(Battles(ByTier(tier, 5, 7, 10, 12)), gems);
    add(Wins(4, wins, "1002"), gems);
    add(Wins(6, wins, "1001"), gems);
    add(Chests(ByTier(tier, 3, 5, 7, 10)), gems);
    add(Count<BattleRoyaleSoftTask>(Type::GetBattleChest, ByTier(tier, 2, 2, 3, 3), "1259"), keys);
    add(Count(Type::KillEnemiesWithGrenade, ByTier(tier, 3, 5, 7, 10), "1262"), keys);
    add(Waves(ByTier(tier, 3, 6, 9, 12)), keys);
    add(InOneBattle(Type::RepairOurArmore, ByTier(tier, 100, 300, 500, 700), "1264"), keys);
    add(Count(Type::UseHealthPack, ByTier(tier, 2, 5, 7, 10), "1185"), keys);
}

} // namespace

// Ids are written by hand and do not follow the position, so a quest left out as null does not
// renumber the others. They must stay unique, because rewards are requested by id. The order of
// these lines sets the order of the list.
Quests GetAllMainTasks()
{
    Quests list;
    const auto add = [&](int id, int level, const Quest& quest, const Prize& prize) {
        Append(list, id, level, quest, prize);
    };
    add(1, 1, Reach(3), Item(PrizeType::GUN, 0, "Weapon_41"));
    add(2, 1, Chests(1), Gold(10));
    add(4, 1, Count(Type::BuyZuridivs, 1, "0960"), Gold(15));
    add(12, 3, Reach(7), Gold(50));
    add(11, 3, Battles(10), Gems(20));
    add(6, 3, Count(Type::KillEnemiesWithHeavy, 5, "0997"), Item(PrizeType::GUN, 1, "Weapon_44"));
    add(10, 3, Count(Type::BuyArmor, 1, "0968"), Item(PrizeType::HEALTH, 5, "First-aid_2"));
    // No level is set, so buying a weapon of any opening level counts.
    add(8, 3, Make<BuyGun>(1, "0964"), Gold(30));
    add(7, 3, Count(Type::ChangeSkin, 1, "0963"), Keys(3));
    add(14, 4, SpendCoins(700), Gems(25));
    add(15, 4, SpendGems(300), Gold(50));
    add(19, 5, Count(Type::ChangeArmor, 1, "0975"), Gold(40));
    add(20, 5, FullSet(), Gems(40));
    add(43, 5, Count(Type::UseHealthPack, 30, "1185"), Keys(3));
    add(21, 5, Chests(20), Gems(30));
    add(26, 6, Battles(30), Gold(50));
    add(18, 6, Chests(30), Gems(50));
    add(27, 7, Reach(9), Gems(80));
    add(45, 7, NewLoadout(), Gems(50));
    add(23, 8, Chests(50), Gems(100));
    add(46, 8, Count(Type::UseArmorPack, 30, "1186"), Keys(5));
    add(31, 8, SpendCoins(1500), Gems(100));
    add(32, 8, SpendGems(400), Gold(150));
    add(28, 9, FirstLegendary(), Gold(100));
    add(33, 9, Battles(50), Keys(10));
    add(34, 9, Reach(11), Gold(200));
    add(42, 11, Reach(15), Gems(150));
    add(48, 11, Battles(70), Keys(20));
    add(41, 11, Waves(10), Item(PrizeType::HEALTH, 15, "First-aid_3"));
    add(49, 11, SpendCoins(3500), Gems(250));
    add(50, 11, SpendGems(900), Gold(400));
    add(39, 11, UpgradedArmor(9), Gold(150));
    add(35, 11, AtLevel<UpgradeGun>(9, "0959"), Gold(150));
    add(51, 15, Reach(20), Gold(500));
    add(52, 15, Battles(100), Item(PrizeType::HEALTH, 25, "First-aid_3"));
    add(62, 15, Count(Type::SpendKeys, 100, "1256"), Gems(200));
    add(54, 15, SpendCoins(7000), Gems(400));
    add(55, 15, SpendGems(2500), Gold(800));
    return list;
}

Quests GetAllDailyTasks()
{
    constexpr size_t tierCount = 4;
    const std::vector<std::string> levels = Split(PropManager::GetConfigurationStringByPlatform("TierList"), ',');
    Quests list;
    for (size_t tier = 0; tier < tierCount; ++tier) {
        // A missing entry and one that is not a number both end as nullopt. Entries after the
        // fourth are ignored.
        const std::optional<int> level = tier < levels.size() ? TryParseInt(levels[tier]) : std::nullopt;
        // All or nothing: with three good levels the 51 quests built so far are discarded.
        if (!level) {
            Log::Warning("No daily quests: TierList needs four levels");
            return {};
        }
        AppendTier(list, static_cast<int>(tier), *level);
    }
    return list;
}

// Order matters, because completedDailyBlocks doubles as the position of the current block. Ids
// equal positions, 0 to 6. Make is not needed, since DailyBlock's constructor sets target and
// title.
Quests GetAllDailyBlockTasks()
{
    using enum PrizeType;
    Quests list;
    for (const Prize& prize :
        {Item(GRENADE, 2, "Weapon_266"), Item(HEALTH, 2, "First-aid_1"), Item(GRENADE, 2, "Weapon_260"),
            Item(HEALTH, 2, "First-aid_2"), Item(GRENADE, 2, "Weapon_264"), Gold(10), Gems(10)})
        Append(list, static_cast<int>(list.size()), 1, std::make_shared<DailyBlock>(), prize);
    return list;
}

Quests GetAllMarathonTasks()
{
    const auto list = TryFromJson<Quests>(PropManager::GetConfigurationStringByPlatform("NewMarathonPrizes"));
    // One null entry rejects the whole list, so callers never receive a null quest. An empty list
    // passes and is returned without a warning.
    if (list && std::ranges::count(*list, Quest()) == 0)
        return *list;
    Log::Warning("No marathon: NewMarathonPrizes is not a list of quests");
    return {};
}

Quest ReplaceMarathonTask()
{
    // Only prizes that can be received again and again, so the replacement cannot itself be
    // something already owned.
    const std::vector<Prize> prizes{Gold(10), Keys(8), Gems(8)};
    const Quest quest = std::make_shared<MarathonTask>();
    quest->SetPrize(Random::Element(prizes));
    return quest;
}

// Tiers count from 0. Any value other than 0, 1 or 2, even a negative one, takes the fourth
// amount.
int ByTier(int tier, int first, int second, int third, int fourth)
{
    return tier == 0 ? first : tier == 1 ? second : tier == 2 ? third : fourth;
}

} // namespace SoftTasks::SoftTaskList
