#include "support/team_battle_journey.h"

#include "platform/base/json.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace {

/// A quest as the catalogue makes it: its class (empty for a plain quest), id, level, kind, target, title and
/// prize, with the progress it has so far and the fields of its class.
struct CatalogueQuest {
    const char* kindClass;
    int id, level, type, progress, target;
    const char* title;
    int prizeType, prizeAmount;
    const char* prizeId = "";
    const char* ownFields = "";
};

/// Ann plays with a quest list of her own, and what she does must finish every quest of it.
class CatalogueJourney : public TeamBattleJourney {
protected:
    CatalogueJourney()
    {
        server.Command("config ConnectSecondsAndroid 0");
        server.Command("data Vip0 RoomCreator 1");
    }

    static std::string Stored(const CatalogueQuest& quest)
    {
        const std::string kind =
            *quest.kindClass ? fmt::format(R"("$type":"SoftTasks.{}, Gorvash",)", quest.kindClass) : "";
        return fmt::format(R"({{{}"id":{},"level":{},"progressCurrent":{},"progressWin":{},"rewardCount":{},)"
                           R"("prizeType":{},"localization":"{}","activated":true,"replaced":false,)"
                           R"("compareResult":false,"type":{},"prizeId":"{}"{}}})",
            kind, quest.id, quest.level, quest.progress, quest.target, quest.prizeAmount, quest.prizeType, quest.title,
            quest.type, quest.prizeId, quest.ownFields);
    }

    /// Puts these quests in place of Ann's main or daily quests, on the server, whose copy the next start takes.
    void GiveAnn(const char* list, const std::vector<CatalogueQuest>& quests)
    {
        LaunchIntoGarage("ann").Quit();
        Json data = Json::Parse(Json::Parse(server.Command("get-record last SoftTask"))["data"].AsText());
        Json main = Json::Array();
        for (const CatalogueQuest& quest : quests)
            main.Add(Json::Parse(Stored(quest)));
        data.Set(list, main);
        server.Command(
            "set-record last SoftTask " + Json::Object({{"data", data.ToCompactString()}}).ToCompactString());
    }

    /// Which of these quests of the list are not yet finished, with their progress.
    static std::string Unfinished(Player& player, const char* list, const std::vector<CatalogueQuest>& quests)
    {
        std::string unfinished;
        const Json stored = Json::Parse(player.Do("pref SoftTaskData"));
        for (const Json& quest : stored[list].Elements()) {
            const bool given =
                std::ranges::any_of(quests, [&](const CatalogueQuest& one) { return one.id == quest["id"].AsInt(); });
            if (given && quest["progressCurrent"].AsInt() < quest["progressWin"].AsInt())
                unfinished += fmt::format("{} ({}/{}) ", quest["localization"].AsText(),
                    quest["progressCurrent"].AsInt(), quest["progressWin"].AsInt());
        }
        return unfinished;
    }

    /// Selects the item on the open page and buys it; a gun or a skin is then put on.
    static void Buy(Player& player, const std::string& item)
    {
        player.Do("click Goods/" + item + "\n run 0.1\n click Details/Buy\n run 0.6");
        const std::string state = player.Do("text Goods/" + item + "/State");
        EXPECT_TRUE(state == "Equipped" || state == "Owned") << item << " is still for " << state;
    }
};

TEST_F(CatalogueJourney, EveryGarageQuestOfTheCatalogueFinishesByWhatThePlayerDoesInTheShopAndAtTheChests)
{
    // Prize kinds: 0 gun, 3 coins, 4 gems, 5 keys, 11 first-aid.
    const std::vector<CatalogueQuest> quests = {
        {"", 2, 1, 4, 0, 1, "0958", 3, 10},
        {"", 62, 15, 40, 99, 100, "1256", 4, 200},
        {"", 4, 1, 7, 0, 1, "0960", 3, 15},
        {"", 10, 3, 9, 0, 1, "0968", 11, 5, "First-aid_2"},
        {"BuyGun", 8, 3, 8, 0, 1, "0964", 3, 30, "", R"(,"desiredLvl":0)"},
        {"", 7, 3, 10, 0, 1, "0963", 5, 3},
        {"", 14, 4, 1, 0, 700, "0969", 4, 25},
        {"", 15, 4, 2, 299, 300, "0970", 3, 50},
        {"", 19, 5, 15, 0, 1, "0975", 3, 40},
        {"GetFullArmorSet", 20, 5, 16, 0, 1, "0976", 4, 40, "", R"(,"desiredLvl":0,"needLegendary":false)"},
        {"ChangeWeaponsInAllSlots", 45, 7, 20, 0, 5, "1188", 4, 50},
        {"GetSpecificItem", 28, 9, 19, 0, 1, "0982", 3, 100, "",
            R"(,"desiredLvl":0,"itemType":0,"legendary":true,"fromChest":false)"},
        {"UpgradeArmor", 39, 11, 6, 0, 1, "0972", 3, 150, "", R"(,"desiredLvl":9)"},
    };
    server.Command("set default Level 20");
    server.Command("set default Coins 100000");
    server.Command("set default Energy 100000");
    GiveAnn("mainTasks", quests);
    Player ann = Launch("ann");
    ann.Do("wait scene GaragePlayer\n run 2");
    ASSERT_EQ(Json::Parse(ann.Do("pref SoftTaskData"))["mainTasks"].Count(), std::ssize(quests));

    ann.Do("click Shop\n wait shown ShopPlayer\n run 0.5");
    // A gun of every slot: the third is legendary.
    const char* guns[] = {"Weapon_2", "Weapon_6", "Weapon_11", "Weapon_41", "Weapon_18"};
    for (int page = 1; page <= 5; ++page) {
        ann.Do(fmt::format("click Page{}\n run 0.3", page));
        Buy(ann, guns[page - 1]);
    }
    ann.Do("click Categories/Armor\n run 0.3");
    for (const char* part : {"Head", "Body", "Arms", "Legs"}) {
        ann.Do(fmt::format("click Page{}\n run 0.3", part));
        Buy(ann, std::string(part) + "_Guardian");
    }
    ann.Do("click Details/Upgrade\n wait shown Panel_Upgrade\n run 0.5");
    // The legs to their last step. The button waits for the server's answer to the step before, so a press may
    // come too early and is made again.
    for (const char* stored : {"\"Level\":2,", "\"Level\":5,", "\"Level\":8,"}) {
        for (int press = 0; press < 10 && ann.Do("pref Armors").find(stored) == std::string::npos; ++press)
            ann.Do("click Panel_Upgrade/Pay\n run 1");
    }
    ann.Do("click Panel_Upgrade/Close\n wait hidden Panel_Upgrade");
    ann.Do("click Categories/Consumable\n run 0.3\n click Goods/Consumable_1\n run 0.1\n click Details/Buy\n run 0.6");
    ann.Do("click Categories/Hero\n run 0.3");
    Buy(ann, "skin2");
    ann.Do("click Page2\n run 0.3\n click Goods/Suits1\n run 0.1\n click Details/Buy\n run 0.6");
    ann.Do("click ShopPlayer/Back\n wait hidden ShopPlayer\n run 0.5");

    ann.Do(
        "click Chests\n wait shown Panel_Chests\n run 0.5\n click Golden/Open\n wait shown Panel_Bank/keys_1\n run 0.5");
    ann.Do("click keys_1/Buy\n wait shown Accept\n run 0.5\n click Accept\n wait shown Panel_GetPrize\n run 0.6");
    ann.Do("click Collect\n wait hidden Panel_GetPrize\n click Panel_Bank/Back\n wait hidden Panel_Bank");
    ann.Do("click Wooden/Open\n wait shown Panel_GetPrize\n run 0.6\n click Collect\n wait hidden Panel_GetPrize");
    ann.Do("click Panel_Chests/Back\n wait hidden Panel_Chests\n run 0.5");

    EXPECT_EQ(Unfinished(ann, "mainTasks", quests), "");
    ann.Do("click Main/Quests\n wait shown Panel_Task\n run 0.5\n click TasksTab\n run 0.5");
    for (int card = 1; card <= std::ssize(quests); ++card)
        EXPECT_TRUE(ann.Sees(fmt::format("Tasks{}/Get", card))) << ann.Do(fmt::format("text Tasks{}/Header", card));
}

TEST_F(CatalogueJourney, EveryBattleQuestOfTheCatalogueFinishesInAnOnlineWin)
{
    // Prize kinds: 4 gems, 5 keys. Each quest is one step from its end; the score quest takes the battle's experience.
    const std::vector<CatalogueQuest> quests = {
        {"", 6, 1, 26, 9, 10, "0992", 4, 5},
        {"", 0, 1, 29, 4, 5, "0995", 4, 5},
        {"", 8, 1, 12, 4, 5, "0971", 4, 5},
        {"", 7, 1, 44, 0, 2, "1260", 4, 5},
        {"WinInMode", 9, 1, 24, 2, 3, "1002", 4, 5, "", R"(,"desiredMode":4)"},
        {"BattleRoyaleSoftTask", 12, 1, 43, 1, 2, "1259", 5, 1},
    };
    LaunchIntoGarage("ben").Quit();
    GiveAnn("dailyTasks", quests);
    Player ann = Launch("ann"), ben = Launch("ben");
    ann.Do("wait scene GaragePlayer\n run 2");
    // Ben never strikes back: with auto-fire on, his knife might fell Ann when she comes close.
    ben.Do("wait scene GaragePlayer\n run 2\n click Main/Settings\n click AutoFire/Switch\n tap Escape\n run 0.5");
    MeetInARoomForTwo(ann, ben);
    KillInTheOpen(ann, ben);
    ann.Do("run 1");
    ben.Do("tap Escape\n wait shown Panel_Pause\n run 0.4\n click Panel_Pause/Leave\n run 0.4\n click Quit");
    ben.Do("wait scene GaragePlayer");
    ann.Do("wait shown PanelPlayerList\n wait text PanelPlayerList/Result Victory\n wait shown PanelPlayerList/Next");
    ann.Do("run 0.5\n click PanelPlayerList/Next\n wait shown PanelFinish/Exit\n run 1");
    EXPECT_EQ(Unfinished(ann, "dailyTasks", quests), "");
}

TEST_F(CatalogueJourney, TheFirstAidAndArmourKitQuestsFinishWhenAHurtPlayerUsesThem)
{
    // Ann wears a breastplate and owns both kits, of which one goes into a battle.
    server.Command(R"(set default Armors {"have":[{"Id":5,"Level":0,"Chance":0}]})");
    server.Command(R"(set default ArmorData {"used":[5]})");
    server.Command(
        R"(set default Consumables [{"Id":2,"Amount":3,"Level":0,"Chance":0},{"Id":3,"Amount":3,"Level":0,"Chance":0}])");
    server.Command(R"(set default ConsumableData {"used":[2]})");
    const std::vector<CatalogueQuest> quests = {
        {"", 43, 5, 35, 29, 30, "1185", 5, 3}, {"", 46, 8, 36, 29, 30, "1186", 5, 5}};
    GiveAnn("mainTasks", quests);
    Player ann = Launch("ann");
    ann.Do("wait scene GaragePlayer\n run 2");
    for (const char* kit : {"", "Consumable_3"}) {
        if (*kit) {
            ann.Do("click Shop\n wait shown ShopPlayer\n run 0.5\n click Categories/Consumable\n run 0.3");
            ann.Do(std::string("click PageHealth\n run 0.3\n click Goods/") + kit + "\n run 0.1\n click Details/Equip");
            ann.Do("run 0.3\n click ShopPlayer/Back\n wait hidden ShopPlayer\n run 0.5");
        }
        ann.Do("click Main/Play\n click BotDeathmatch\n run 0.1");
        if (ann.Sees("AdvPropositionPanel"))
            ann.Do("run 0.5\n click AdvPropositionPanel/Skip");
        ann.Do("wait shown StartMessage\n run 1");
        // The bots take the armour first; standing still, she waits to be hurt.
        const std::string whole = ann.Do("text HPBarBack/Amount");
        for (int wait = 0; wait < 1200 && ann.Do("text HPBarBack/Amount") == whole; ++wait)
            ann.Do("run 0.1");
        ASSERT_NE(ann.Do("text HPBarBack/Amount"), whole);
        ann.Do("tap B\n run 0.5\n tap Escape\n wait shown Panel_Pause\n run 0.4\n click Panel_Pause/Leave\n run 0.4");
        ann.Do("click Quit\n wait scene GaragePlayer\n run 1");
    }
    EXPECT_EQ(Unfinished(ann, "mainTasks", quests), "");
}

TEST_F(CatalogueJourney, OnIosCoinsSpentInTheShopAreAnAchievement)
{
    server.Command("set default Coins 5000");
    LaunchIntoGarage("ann", {"--platform", "ios"}).Quit();
    Player ann = Launch("ann", {"--platform", "ios"});
    ann.Do("wait scene GaragePlayer\n run 1\n click Shop\n wait shown ShopPlayer\n run 0.5");
    Buy(ann, "Weapon_2");
    ann.Do(
        "click ShopPlayer/Back\n wait hidden ShopPlayer\n run 0.5\n click Main/Awards\n wait shown Panel_Achievements\n run 0.5");
    // The first of the coin group's three is won; the row shows the second.
    EXPECT_NE(ann.Do("pref achieveProgressIOS").find("idSpend100Coins_True"), std::string::npos);
    EXPECT_EQ(ann.Do("text 3AchievementRow/ProgressLabel"), "230/500");
    EXPECT_NE(ann.Do("tree 3AchievementRow/Star1 0").find("color=#ffe14a"), std::string::npos) << "earned";
    EXPECT_NE(ann.Do("tree 3AchievementRow/Star2 0").find("color=#3a5aa8"), std::string::npos) << "not yet";
}

} // namespace
