#pragma once

#include "game/rewards/prize.h"
#include "platform/base/json.h"

#include <memory>
#include <string>
#include <vector>

class Texture;
template <class Base>
struct RecordSubtype;

/// The place where a quest can be done.
enum class QuestPlace {
    Shop,
    Bank,
    BattleArena,
    Stamina,
    Chest,
    MapEditor,
    Setting,
    Craft,
    Arena,
    Web,
    OnlineBattle,
    CustomMapsBattle,
    MyMapBattle,
    Battle,
    BattleRoyale,
    BattleRoyaleShop,
};

namespace SoftTasks {

/// What a report says besides its amount. Each kind of quest knows what to expect.
using Extras = std::vector<Json>;

/// A quest: what to do, how far the player has come, and what it pays.
struct SoftTask {
    /// Stored by number.
    enum class Type {
        ReachLevel,
        SpendCoins,
        SpendGems,
        ConnectGooglePlay,
        OpenChest,
        UpgradeWeapon,
        UpgradeArmor,
        BuyZuridivs,
        BuyWeapon,
        BuyArmor,
        ChangeSkin,
        GoToWeb,
        PlaySomeBattles,
        CompleteEveryMode,
        CreateMap,
        ChangeArmor,
        GetFullArmorSet,
        PlaceObjectsOnMap,
        CraftMapObject,
        GetSpecificItem,
        GetAllWeaponsTypes,
        Win,
        WinInARow,
        WinOnMap,
        WinInMode,
        WinArenaWave,
        KillEnemies,
        KillEnemiesWithPistol,
        KillEnemiesWithMelee,
        KillEnemiesWithAuto,
        KillEnemiesWithRifle,
        KillEnemiesWithHeavy,
        ThrowZuridiv,
        DailyBlock,
        MarathonTask,
        UseHealthPack,
        UseArmorPack,
        ThrowGrenade,
        BattleRoyale_GetPlaceinMode,
        BattleRoyale_UpgradeBluePrint,
        SpendKeys,
        BattleRoyale_GetAllGuns,
        BattleRoyale_GetAllArmor,
        GetBattleChest,
        GetScoreForBattle,
        KillEnemiesWithGrenade,
        UpgradeGrenade,
        RepairOurArmore,
        UpgradeHealthPack,
        BattleRoyale_GetBlueprintAfterBattle,
        BattleRoyale_GetMeterith,
        BattleRoyale_KillEnemiesWithVioletGun,
        BattleRoyale_Ringing,
        BattleRoyale_KillEnemies,
        BattleRoyale_Buildings,
        BattleRoyale_WearArmor,
        BattleRoyale_WearGun,
        KillEnemiesWithShortGun,
    };

    /// The only classes that a stored text may name.
    static const std::vector<RecordSubtype<SoftTask>>& Subtypes();

    virtual ~SoftTask() = default;
    virtual void Describe(RecordFields& fields);

    virtual void AddProgress(int value, const Extras& extras);
    void ResetProgress() { progressCurrent = 0; }
    /// Also cuts the progress down to the target.
    bool CheckProgressDone();
    /// False, with nothing changed, when the prize cannot be granted.
    bool GetReward(bool showPrizePanel);
    virtual QuestPlace GetPadType() const;
    std::shared_ptr<Texture> GetTexture() const;
    virtual std::string GetLocalizedTitle() const;

    bool IsReady() const { return progressCurrent >= progressWin; }
    bool IsRewardWaiting() const { return IsReady() && activated; }
    Prize GetPrize() const { return {.type = prizeType, .prizeId = prizeId, .count = rewardCount}; }
    void SetPrize(const Prize& prize);

    int id = 0;
    int level = 0; ///< From which it may open.
    int progressCurrent = 0;
    int progressWin = 0;
    int rewardCount = 0;
    PrizeType prizeType{};
    std::string localization; ///< The key of the title.
    bool activated = true; ///< Until the reward is taken.
    bool replaced = false;
    bool compareResult = false; ///< A report replaces the progress instead of adding to it.
    Type type{};
    std::string prizeId;

protected:
    /// Tells the player when this finishes the quest.
    void SetProgress(int progress);
    void CountOne() { SetProgress(progressCurrent + 1); }
    std::string Text() const;
    /// The text for a count of `count`: English has a singular title beside a plural one where the noun changes.
    std::string Text(int count) const;
    /// Writes the number wherever the text has "$$".
    static std::string Fill(std::string_view text, int number);
    static std::string MarkOnline(std::string_view text);
    static std::string MarkRoyale(std::string_view text);
};

using Quest = std::shared_ptr<SoftTask>;
using Quests = std::vector<Quest>;

} // namespace SoftTasks
