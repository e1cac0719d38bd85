/*
 * Follows armour from the stored list of item numbers to the worn set, its bonuses and perks, and
 * the models hung on the character's bones. The fixture defines a small Guardian set and a battle
 * royale set, then has the controller read them. Equip changes the loadout, Stored shows what was
 * written, and PartsOn counts what hangs on a bone. Several tests turn on timing: outside a battle
 * a change is worn at once, during one it waits for the Replay broadcast.
 */
#include "character_test.h"

#include "game/character/armor/armor_controller.h"
#include "game/character/armor/armor_data.h"
#include "game/character/armor/armor_on_player.h"
#include "game/character/player/player_speed_controller.h"
#include "game/combat/perks/perk.h"
// The perk families build on the header above.
#include "game/combat/perks/armor_perks.h"
#include "game/core/events.h"
#include "game/player_data/db_catalog.h"
#include "game/player_data/items/user_suits.h"
#include "game/shop/add_to_player.h"
#include "platform/base/resources.h"
#include "platform/physics/character_motor.h"
#include "platform/render/content/model.h"
#include "platform/storage/game_data.h"

namespace {

using ArmorSystem::ArmorController;
using PerkType = ItemPerks::Perk::Type;

class Armour : public CharacterTest {
protected:
    Armour()
    {
        // The Guardian pieces have different AP values, so a total shows which of them were
        // counted. The Legs bonus cannot be read as a bonus and must add nothing.
        GameData::Define(R"(<GameData>
            <Armor SetName="Guardian">
              <Head_Guardian ItemID="4" Type="Head" AP="10" Bonus="HP_0.2"/>
              <Body_Guardian ItemID="5" Type="Body" AP="20" Bonus="SPEED_0.1"/>
              <Arms_Guardian ItemID="6" Type="Arms" AP="3" Bonus="SPEED_0.05"/>
              <Legs_Guardian ItemID="7" Type="Legs" AP="4" Bonus="nonsense"/>
            </Armor>
            <ArmorSets><Guardian Perk="102" BonusHalf="2" BonusFull="4"/></ArmorSets>
            <BR_Armor SetName="Nitro"><BR_Head ItemID="98" Type="Head" AP="30"/><BR_Body ItemID="101" Type="Body" AP="50"/></BR_Armor>
          </GameData>)");
        // The armor member is fetched before this constructor body runs, so Init has to come after
        // the definitions for the controller to use them.
        armor->Init();
    }

    void Equip(std::initializer_list<const char*> keys) const
    {
        // Each key must name a defined piece, since the result of Find is dereferenced directly.
        for (const char* key : keys)
            armor->EquipArmor(*ArmorController::Find(key));
    }

    int PartsOn(const char* bone) const { return me->Object().FindDescendant(bone)->ChildCount(); }
    static std::string Stored() { return Preferences::GetString("ArmorData"); }

    Ref<ArmorController> armor = ArmorController::Instance();
};

TEST_F(Armour, PiecesAddUpAndAPairArmsThePerkAndTheHighJump)
{
    // Outside a battle each Equip takes effect at once, which the checks after each step rely on.
    ModeController::IsInBattle = false;
    Equip({"Head_Guardian"});
    armor->CalculateArmorBonus();
    // One piece is below BonusHalf = 2, so there is no perk and the jump stays low.
    EXPECT_FLOAT_EQ(armor->jumpCoeff, 0.8f);
    EXPECT_TRUE(armor->curSet().GetActivePerks().empty());

    Equip({"Arms_Guardian", "Body_Guardian"});
    // Equipped as 4, 6, 5 but written as 6, 5, 4, so the text does not follow the order of
    // equipping.
    EXPECT_EQ(Stored(), R"({"used":[6,5,4]})");
    EXPECT_TRUE(armor->curSet().HaveHalfBonus(PerkType::SurpriseArmor));
    EXPECT_FALSE(armor->curSet().HaveFullBonus(PerkType::SurpriseArmor));
    Equip({"Legs_Guardian"});
    EXPECT_TRUE(armor->curSet().HaveFullBonus(PerkType::SurpriseArmor));

    // What is checked from here on has to outlast a second Init and the entry of the player.
    armor->Init();
    Enter();
    RunFor(0.3);
    // 10 + 20 + 3 + 4 = 37 armour. Health gains 0.2 of 100, and the two speed bonuses add up to
    // 0.1 + 0.05 = 0.15.
    EXPECT_FLOAT_EQ(GlobalVariables::playerArmor(), 37);
    EXPECT_FLOAT_EQ(GlobalVariables::playerHealth(), 120);
    EXPECT_FLOAT_EQ(armor->speedCoeff, 1.15f);
    EXPECT_FLOAT_EQ(me->motor->jumpHeight, 1.5f);
    EXPECT_EQ(ItemPerks::ArmorPerk::ActivePerks().size(), 1u);
    EXPECT_EQ(PartsOn("ARMOR_LEG_R2"), 1);
}

TEST_F(Armour, TheActivePerkOfAKindIsFoundOnlyWhileEnoughOfItsSetIsWorn)
{
    GameData::Define(
        R"(<GameData><ArmorSets><Guardian Perk="103" BonusHalf="2" BonusFull="4"/></ArmorSets></GameData>)");
    // The controller has to read the list again before it knows that Guardian now carries another
    // perk.
    armor->LoadArmorList();
    ModeController::IsInBattle = false;
    Equip({"Head_Guardian"});
    EXPECT_FALSE(ItemPerks::ArmorPerk::GetActivePerk<ItemPerks::VulkanEdge>());
    Equip({"Body_Guardian"});
    EXPECT_TRUE(ItemPerks::ArmorPerk::GetActivePerk<ItemPerks::VulkanEdge>());
    // Two pieces arm the set's perk, but asking for another kind must still find nothing, so the
    // lookup goes by type and not by whether some perk is active.
    EXPECT_FALSE(ItemPerks::ArmorPerk::GetActivePerk<ItemPerks::Healer>());
}

TEST_F(Armour, TheStoredLoadoutKeepsTheLastPieceOfASlotAndSkipsUnknownNumbers)
{
    GameData::Define(
        R"(<GameData><Armor><Head_Knight ItemID="9001" Type="Head" SetName="Knight"/></Armor></GameData>)");
    // Items 4 and 9001 are both heads, so the later one in the list wins and the earlier one is
    // also gone from what is written back. The number 77777 matches no piece and is dropped while
    // its neighbours stay. Text that cannot be read gives an empty loadout.
    const struct {
        const char* stored;
        ArmorSet worn;
        const char* written;
    } cases[] = {
        {R"({"used":[4,9001]})", {"Knight", "None", "None", "None"}, R"({"used":[9001]})"},
        {R"({"used":[9001,4]})", {"Guardian", "None", "None", "None"}, R"({"used":[4]})"},
        {R"({"used":[6,77777,7]})", {"None", "None", "Guardian", "Guardian"}, R"({"used":[7,6]})"},
        {"nonsense", {"None", "None", "None", "None"}, R"({"used":[]})"},
        {"", {"None", "None", "None", "None"}, R"({"used":[]})"},
    };
    ArmorData& data = ArmorData::Instance();
    for (const auto& c : cases) {
        Preferences::SetString("ArmorData", c.stored);
        data.LoadFromPrefs();
        const ArmorSet worn = data.GetUsedSet();
        // The names run head, body, arms, legs, so 6 and 7 fill the last two.
        EXPECT_EQ(worn.AllSetNames(), c.worn.AllSetNames()) << c.stored;
        EXPECT_EQ(data.GetJson().ToCompactString(), c.written) << c.stored;
    }
}

TEST_F(Armour, AChangeDuringABattleWaitsForTheNextLife)
{
    Enter();
    // Set after entering, so the player begins this life bare and the helmet arrives in the middle
    // of the fight.
    ModeController::IsInBattle = true;
    Equip({"Head_Guardian"});
    RunFor(0.3);
    EXPECT_TRUE(armor->IsCurrentSetEmpty());
    EXPECT_EQ(PartsOn("ARMOR_HEAD"), 0);

    // Stands for the next life: only now may the waiting piece be put on and its 10 armour be
    // given.
    Events::BroadcastString("Replay");
    RunFor(0.3);
    EXPECT_EQ(PartsOn("ARMOR_HEAD"), 1);
    EXPECT_EQ(Stored(), R"({"used":[4]})");
    EXPECT_FLOAT_EQ(GlobalVariables::playerArmor(), 10);
}

TEST_F(Armour, ASuitHidesTheArmourButTakesAChangeAtTheNextLife)
{
    // The suit is chosen before Enter, so the player comes in wearing it.
    UserSuits::Instance().CurrentSuit = 1;
    Enter();
    const Ref<SuitOnPlayer> suit = me->Object().GetInChildren<SuitOnPlayer>();
    ASSERT_TRUE(suit);
    ModeController::IsInBattle = true;
    Equip({"Head_Guardian"});
    RunFor(0.3);
    EXPECT_TRUE(armor->IsCurrentSetEmpty());

    Events::BroadcastString("Replay");
    RunFor(0.3);
    // The suit takes over the set while the bone stays empty, yet the armour points still count.
    // Hiding the models must not cost the player the protection.
    EXPECT_EQ(suit->CurSet.setHead, "Guardian");
    EXPECT_EQ(PartsOn("ARMOR_HEAD"), 0);
    EXPECT_FLOAT_EQ(GlobalVariables::playerArmor(), 10);
}

TEST_F(Armour, TheLoadoutSurvivesTwoBattleRoyalesInARow)
{
    ModeController::IsInBattle = false;
    Equip({"Head_Guardian"});
    ModeController::isBattleRoyale = true;
    // The second match matters because undressing happens again after battle royale gear was worn.
    // If that gear were taken for the player's own loadout, the check for Guardian after the loop
    // would fail.
    for (int match = 0; match < 2; ++match) {
        armor->UndressForBattleRoyale();
        armor->CalculateArmorBonus();
        armor->ChangeCurrentPlayerArmor(1);
        AddToPlayer::GiveArmorInBattle("BR_Head");
        // The head gave 30 and 10 of it are lost. The body then adds its 50 to the remaining 20,
        // which makes 70; a fresh sum of the pieces would wrongly give 80.
        GlobalVariables::SetPlayerArmor(20);
        AddToPlayer::GiveArmorInBattle("BR_Body");
        EXPECT_FLOAT_EQ(GlobalVariables::playerArmor(), 70) << "the 10 that were lost stay lost";
        armor->ApplyNewSet();
        EXPECT_EQ(armor->curSet().setHead, "Nitro");
    }
    ModeController::isBattleRoyale = false;
    // With the mode over, the same call brings back the player's own set, and the stored text
    // never changed.
    armor->ApplyNewSet();
    EXPECT_EQ(armor->curSet(), ArmorSet{.setHead = "Guardian"});
    EXPECT_EQ(Stored(), R"({"used":[4]})");
}

TEST_F(Armour, EveryShippedPieceShowsAndAPeersUnknownSetDoesNot)
{
    const Ref<SceneObject> body =
        BuildFromXml(R"(<Object><Model name="character" skin="Skins/skin1"/><ArmorOnCabine/></Object>)");
    const Ref<ArmorWearer> wearer = body->Get<ArmorWearer>();
    const auto countParts = [&](const ArmorSet& set) {
        wearer->ClearArmor();
        // Counted after clearing, because the character has models of its own and the previous
        // piece must not be included.
        const auto bare = body->GetAllInChildren<Model>().size();
        wearer->WearArmor(set);
        return body->GetAllInChildren<Model>().size() - bare;
    };
    for (const auto& piece : ArmorController::AllArmor()) {
        const bool isPair = piece->slot == ArmorSlot::Arms || piece->slot == ArmorSlot::Legs;
        // Arms and legs cover two limbs with two models each, so four; head and body are one
        // model.
        EXPECT_EQ(countParts(ArmorSet().With(piece->slot, piece->setName)), isPair ? 4u : 1u) << piece->ItemId;
        // The catalogue and the armour list must agree on the number, or one id would mean two
        // different items.
        EXPECT_EQ(SynchronizationDb::DbCatalog::GetByName("Armors", piece->ItemId)->id, piece->id);
    }
    for (const auto& piece : ArmorController::BRArmor()) {
        const bool isPair = piece->slot == ArmorSlot::Arms || piece->slot == ArmorSlot::Legs;
        EXPECT_EQ(countParts(ArmorSet().With(piece->slot, piece->setName)), isPair ? 4u : 1u) << piece->ItemId;
    }
    // The first two names contain a path, the third is empty and the last marks a bare slot. None
    // of them may bring up a model.
    EXPECT_EQ(countParts({"../Guardian", "Suits/Robot", "", "None"}), 0u);
}

TEST_F(Armour, TheShopsDummyWearsWhatIsTriedOnAndThePlayerWhatIsEquipped)
{
    Equip({"Head_Guardian"});
    // The tried-on set uses a different slot from the equipped one, so the number of models shows
    // which of the two was worn.
    armor->tempSet = ArmorSet{.setArms = "Guardian"};
    const auto partsOn = [&](const char* wearer) {
        const Ref<SceneObject> body = BuildFromXml(fmt::format(
            R"(<Object><Model name="character" skin="Skins/skin1"/><{} isShopDummy="true"/></Object>)", wearer));
        Step();
        // Counted after a frame has run, so anything the wearer adds on starting is not taken for
        // the result of UpdateArmor.
        const auto bare = body->GetAllInChildren<Model>().size();
        body->Get<ArmorOnPlayer>()->UpdateArmor(false);
        return body->GetAllInChildren<Model>().size() - bare;
    };
    EXPECT_EQ(partsOn("TempArmorOnPlayer"), 4u) << "both arms, as tried on";
    EXPECT_EQ(partsOn("ArmorOnPlayer"), 1u) << "the equipped helmet";
}

TEST_F(Armour, AModelOfNoCharacterFollowsTheBroadcastsThatNeedNoShop)
{
    Equip({"Head_Guardian"});
    const Ref<SceneObject> body =
        BuildFromXml(R"(<Object><Model name="character" skin="Skins/skin1"/><ArmorOnPlayer/></Object>)");
    Step();
    const auto headParts = [&] { return body->FindDescendant("ARMOR_HEAD")->ChildCount(); };
    ASSERT_EQ(headParts(), 0);
    // Each row starts from the state the last one left. ClearShopArmor is sent while the helmet is
    // on and WearShopArmor while it is off, so a wearer that wrongly obeyed either would show a
    // different count.
    const struct {
        const char* broadcast;
        int parts;
    } steps[] = {{"WearArmor", 1}, {"ClearShopArmor", 1}, {"ClearArmor", 0}, {"WearShopArmor", 0}, {"WearArmor", 1}};
    for (const auto& step : steps) {
        Events::BroadcastString(step.broadcast);
        EXPECT_EQ(headParts(), step.parts) << step.broadcast;
    }
}

TEST_F(Armour, OfTwoBonesOfOneNameTheLaterCarriesThePartWhichSitsOnItWithoutAnOffsetOfItsOwn)
{
    GameData::Define(R"(<GameData><Armor><Head_Tilted ItemID="9001" Type="Head" SetName="Tilted"/>
        <Body_Tilted ItemID="9002" Type="Body" SetName="Tilted"/></Armor></GameData>)");
    // The templates are given an offset, and the head also a turn and a scale, so that a part
    // which kept its own placement would fail the checks at the end.
    Resources::Define("templates", "tilted", R"(<Group>
        <Object name="Tilted_head" position="1 2 3" rotation="0 30 0" scale="2 2 2"/>
        <Object name="Tilted_body" position="1 2 3"/></Group>)");
    // The search goes depth first, and at each object looks at its own children before theirs.
    const Ref<SceneObject> body = BuildFromXml(R"(<Object><ArmorOnCabine/>
        <Object name="ARMOR_HEAD"/><Object name="ARMOR_BODY"/>
        <Object name="Deeper"><Object name="ARMOR_BODY"/></Object>
        <Object name="Later"><Object name="ARMOR_HEAD"/></Object></Object>)");
    body->Get<ArmorWearer>()->WearArmor({"Tilted", "Tilted", "None", "None"});
    const auto partsOn = [&](int child) { return body->Child(child)->ChildCount(); };
    // Children 0 and 1 are the bones directly under the body. Both must stay bare, since a later
    // bone of the same name exists deeper down.
    EXPECT_EQ(partsOn(0) + partsOn(1), 0) << "the first bones of each name";
    ASSERT_EQ(body->FindDescendant("Deeper")->Child(0)->ChildCount(), 1);
    const Ref<SceneObject> helmet = body->FindDescendant("Later")->Child(0)->Child(0);
    // The template's 1 2 3, its 30 degrees and its scale of 2 are all replaced, so the bone alone
    // decides where the helmet sits.
    EXPECT_EQ(helmet->LocalPosition(), Vec3());
    EXPECT_TRUE(IsNear(helmet->LocalEuler(), {}));
    EXPECT_EQ(helmet->LocalScale(), Vec3(1));
}

} // namespace
