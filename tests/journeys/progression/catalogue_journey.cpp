#include "support/journey.h"

#include "platform/base/json.h"

#include <fmt/format.h>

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
class CatalogueJourney : public Journey {
protected:
    static std::string Stored(const CatalogueQuest& quest)
    {
        const std::string kind = *quest.kindClass ? fmt::format(R"("$type":"SoftTasks.{}, Gorvash",)", quest.kindClass) : "";
        return fmt::format(R"({{{}"id":{},"level":{},"progressCurrent":{},"progressWin":{},"rewardCount":{},)"
                           R"("prizeType":{},"localization":"{}","activated":true,"replaced":false,)"
                           R"("compareResult":false,"type":{},"prizeId":"{}"{}}})",
            kind, quest.id, quest.level, quest.progress, quest.target, quest.prizeAmount, quest.prizeType, quest.title,
            quest.type, quest.prizeId, quest.ownFields);
    }

    /// Puts these quests in place of Ann's main quests, on the server, whose copy the next start takes.
    void GiveAnnTheMainQuests(const std::vector<CatalogueQuest>& quests)
    {
        LaunchIntoGarage("ann").Quit();
        Json data = Json::Parse(Json::Parse(server.Command("get-record last SoftTask"))["data"].AsText());
        Json main = Json::Array();
        for (const CatalogueQuest& quest : quests)
            main.Add(Json::Parse(Stored(quest)));
        data.Set("mainTasks", main);
        server.Command("set-record last SoftTask " + Json::Object({{"data", data.ToCompactString()}}).ToCompactString());
    }

    /// The quests of Ann's main list that are not yet finished, with their progress.
    static std::string Unfinished(Player& player)
    {
        std::string unfinished;
        for (const Json& quest : Json::Parse(player.Do("pref SoftTaskData"))["mainTasks"].Elements()) {
            if (quest["progressCurrent"].AsInt() < quest["progressWin"].AsInt())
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
    GiveAnnTheMainQuests(quests);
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

    ann.Do("click Chests\n wait shown Panel_Chests\n run 0.5\n click Golden/Open\n wait shown Panel_Bank/keys_1\n run 0.5");
    ann.Do("click keys_1/Buy\n wait shown Accept\n run 0.5\n click Accept\n wait shown Panel_GetPrize\n run 0.6");
    ann.Do("click Collect\n wait hidden Panel_GetPrize\n click Panel_Bank/Back\n wait hidden Panel_Bank");
    ann.Do("click Wooden/Open\n wait shown Panel_GetPrize\n run 0.6\n click Collect\n wait hidden Panel_GetPrize");
    ann.Do("click Panel_Chests/Back\n wait hidden Panel_Chests\n run 0.5");

    EXPECT_EQ(Unfinished(ann), "") << ann.Do("pref Armors");
    ann.Do("click Main/Quests\n wait shown Panel_Task\n run 0.5\n click TasksTab\n run 0.5");
    for (int card = 1; card <= std::ssize(quests); ++card)
        EXPECT_TRUE(ann.Sees(fmt::format("Tasks{}/Get", card))) << ann.Do(fmt::format("text Tasks{}/Header", card));
}

} // namespace
