/*
 * Plays the story from the bed to the garage, then the garage and craft tutorials, by sending
 * command scripts to a launched game and checking widgets, stored values, poses and pixels. The
 * static helpers of each fixture are stages of one road: a stage waits for the widget or scene
 * that the stage before it leads to, so they cannot be reordered. TrainingState carries the garage
 * progress from one launch to the next, which is why tests wait for its value before they go on or
 * quit. Server settings are made in a fixture's constructor, ahead of the first launch.
 */
#include "journeys/character/pose.h"
#include "support/screen_pixels.h"
#include "support/widget_place.h"

#include <gmock/gmock.h>

namespace {

class TrainingJourney : public Journey {
protected:
    // Has to come first after a launch, since it waits for the Training scene and the Wake button.
    // The first look of 100 must leave the lesson open and a further 200 must finish it. The
    // second that runs in between gives a lesson that ends too early the time to vanish before it
    // is checked.
    static void GetUp(Player& player)
    {
        player.Do("wait scene Training\n wait shown Wake\n click Wake\n wait shown LessonLook\n look 100 0\n run 1");
        EXPECT_TRUE(player.Sees("LessonLook")) << "a small turn is not enough";
        player.Do("look 200 0\n wait shown UIHintMovement");
        ExpectNoBodyUnderTheEye(player);
    }

    /// Looking down in first person, the chest and the legs are not drawn under the eye; the arms are, for the cat.
    static void ExpectNoBodyUnderTheEye(Player& player)
    {
        // The tree marks a switched-off object with "(inactive)" after its name, so a hidden part
        // is found by name and suffix together. The 0.3 seconds let the body follow the look
        // before the tree is read.
        const std::string suit = player.Do("look 0 -400\n run 0.3\n tree Player0/Suit 6");
        for (const char* hidden : {"Torso (inactive)", "Leg_R (inactive)", "Leg_L (inactive)"})
            EXPECT_NE(suit.find(hidden), std::string::npos) << hidden << " in\n" << suit;
        EXPECT_EQ(suit.find("Arm_R (inactive)"), std::string::npos) << suit;
        // Turns the eye back up by the same 400, so that the stages that follow start from a level
        // view.
        player.Do("look 0 400");
    }

    /// Walking into the lounge's lamp stops the eye outside its shade, which is then seen whole from without.
    static void PressAgainstTheLamp(Player& player)
    {
        player.Do("aim FloorLamp 1.6\n press W\n run 2.5\n release W");
        const std::vector<float> eye = Pose(player, "Player0/Camera_fps"), lamp = Pose(player, "FloorLamp");
        // The larger of the two sideways offsets is measured, not the straight distance, so the
        // forbidden zone is a square around the lamp; the height, at index 1, is left out. Half of
        // 0.65 is 0.325, and 0.33 lies just beyond it. Offsets of 0.2 and 0.4 pass, while 0.3 and
        // 0.3 fail although the eye is then about 0.42 away.
        EXPECT_GT(std::max(std::abs(eye[0] - lamp[0]), std::abs(eye[2] - lamp[2])), 0.33f)
            << "the eye is inside the shade, 0.65 across";
        const PngImage shot = TakeShot(player);
        // The area is given by its centre and half its size, so these four halves take in the
        // whole picture. The upper bound on blue keeps pure white from counting as the warm glow
        // of the shade.
        const int shade = CountPixels(shot, shot.width / 2, shot.height / 2, shot.width / 2, shot.height / 2,
            [](int red, int green, int blue) { return red > 240 && green > 225 && blue > 190 && blue < 225; });
        EXPECT_GT(shade, shot.width * shot.height / 10) << "the glowing shade fills no part of the view";
    }

    // Expects the player to be out of bed, and ends with the name window open, which the name or a
    // bare Confirm must then answer. Each arrow is awaited before its trigger is walked to, so the
    // errands are done in the order in which the game gives them.
    static void FeedTheCat(Player& player)
    {
        player.Do("walk CatRoute/Landing\n walk CatRoute/Door\n walk CatRoute/Lounge");
        PressAgainstTheLamp(player);
        player.Do(R"(walk KitchenDoor
            wait shown ArrowFood
            walk TriggerFood 0.9
            wait shown ArrowBottle
            walk TriggerBottle 1.5
            wait shown ArrowFreezer
            walk TriggerFreezer 1.5
            wait shown Portraits/fairy
            tap Return
            wait shown NameWindow)");
    }

    // Needs the name window open. Control and Backspace clear the field first, so that a refused
    // name is not left in front of the next one.
    static void EnterName(Player& player, const std::string& name)
    {
        player.Do("click NameField\n press LeftControl\n tap Backspace\n release LeftControl");
        // The name becomes part of a command line, so it must hold no line break. Nothing here
        // waits for the window to close, because the helper also serves names that must be
        // refused.
        player.Do("type " + name + "\n click Confirm\n run 0.2");
    }

    /// Repeats the action at each of three targets, from ever closer, until it has gone.
    static void Destroy(Player& player, const std::string& kind, const std::string& action)
    {
        for (const char* number : {"1", "2", "3"}) {
            const std::string target = kind + number;
            // Tries distances 9 down to 2, at most eight times for a target, and sends nothing for
            // one that is already gone. For Target1 the first round is "walk Target1 9", "aim
            // Target1 1.6" and then the action. Nothing is asserted here; LearnToFight waits for
            // the next arrow after each call.
            for (int distance = 9; distance > 1 && player.Sees(target); --distance)
                player.Do("walk " + target + " " + std::to_string(distance) + "\n aim " + target + " 1.6\n" + action);
        }
    }

    static void LearnToFight(Player& player)
    {
        player.Do("walk TriggerSergeant\n wait shown HintShoot");
        // Walking into the sergeant, the eye stops outside his big head and the sweep of his arms.
        player.Try("go 2.2 0 12 0.2"); // He stands in the way, so the walk cannot arrive.
        const std::vector<float> eye =
            Pose(player, "Player0/Camera_fps", "aim Sergeant 1.6\n press W\n run 1\n release W\n");
        EXPECT_GT(Distance(eye, Pose(player, "Sergeant")), 1.f);
        Destroy(player, "Target", "tap Mouse0 1.5");
        player.Do("wait shown ArrowFairy\n walk TriggerFairy 2\n wait shown HintGrenade");
        // The five seconds after each throw let the grenade do its work before Destroy looks
        // whether the scarecrow still stands; otherwise it would walk closer and throw again too
        // soon.
        Destroy(player, "Scarecrow", "tap G 0.6\n run 5");
        player.Do("wait shown ArrowGate");
    }

    /// The skin that the answer gave is one of the two figures on its card, and that figure is drawn: a face and hands.
    static void ExpectTheSkinOnTheCard(Player& player, const std::string& cardTree, const PngImage& shot)
    {
        // The number after "skin" also names the picture: "skin3" is looked for as
        // "picture=Story/starter_3". The prefix is asserted first because substr(4) throws on a
        // text shorter than four characters.
        const std::string skin = player.Do("pref Skin");
        ASSERT_TRUE(skin.starts_with("skin")) << skin;
        const std::string picture = "picture=Story/starter_" + skin.substr(4);
        const std::size_t line = cardTree.find(picture);
        ASSERT_NE(line, std::string::npos) << skin << " is not on the card:\n" << cardTree;
        // Cuts out the one line of the tree that holds the picture. If that is the first line,
        // rfind gives npos, and adding 1 wraps it round to 0, the start of the text. If no line
        // break follows, the length runs past the end and substr stops at the end by itself.
        const std::size_t start = cardTree.rfind('\n', line) + 1;
        const std::optional<ScreenBox> box = LineBox(cardTree.substr(start, cardTree.find('\n', line) - start));
        ASSERT_TRUE(box);
        // The box holds left, bottom, right and top with heights counted upwards, while rows of
        // the picture are counted from the top, hence the subtraction from the height. In a
        // picture 720 high, a box of 100, 200, 300, 600 gives the centre 200, 320 and the half
        // sizes 100 and 200.
        const int skinTone = CountPixels(shot, ((*box)[0] + (*box)[2]) / 2, shot.height - ((*box)[1] + (*box)[3]) / 2,
            ((*box)[2] - (*box)[0]) / 2, ((*box)[3] - (*box)[1]) / 2, [](int red, int green, int blue) {
                return red > 200 && green > 140 && green < 215 && blue > 100 && blue < 185;
            });
        EXPECT_GT(skinTone, 150) << skin << "'s figure is not drawn:\n" << cardTree;
    }

    // Serves both roads into the garage, the battle and the skipped training, so it assumes no
    // fixed sum of coins. It ends with the bank open and the tutorial's panel gone.
    static void UpgradeAndVisitTheBank(Player& player)
    {
        player.Do(R"(wait scene GaragePlayer
            wait shown Panel_GarageTraining/Shop
            click Panel_GarageTraining/Shop
            wait shown Panel_GarageTraining/Upgrade
            run 0.5)");
        EXPECT_FALSE(Overlap(
            WidgetBox(player, "Panel_GarageTraining/Arrow/Picture"), WidgetBox(player, "ShopPlayer/Details/Figures")))
            << "the arrow to the upgrade leaves the gun's figures in sight";
        for (const char* part :
            {"ShopPlayer/TopBar/Title", "ShopPlayer/Pages", "ShopPlayer/Details", "ShopPlayer/Guns"})
            EXPECT_FALSE(Overlap(WidgetBox(player, "Panel_GarageTraining/Message"), WidgetBox(player, part)))
                << "the sergeant's word leaves " << part << " in sight";
        player.Do(R"(click Panel_GarageTraining/Upgrade
            wait shown Panel_GarageTraining/Pay)");
        // The gun's first upgrade costs 50 coins, which a new account has on every road through the training.
        const int coins = player.Pref("Coins");
        EXPECT_GE(coins, 50);
        // The stored state is awaited before the coins are read again, so that the payment is
        // complete by then.
        player.Do("click Panel_GarageTraining/Pay\n wait pref TrainingState 4\n wait shown Panel_GarageTraining/Gems");
        EXPECT_FALSE(player.Sees("Panel_Upgrade")) << "the upgrade window is done with before the bank is pointed at";
        // Compared with the balance read before paying: 100 coins must become 50, and any other
        // sum must drop by the same 50.
        EXPECT_EQ(player.Pref("Coins"), coins - 50);
        EXPECT_FALSE(player.Sees("Panel_Bank")) << "the bank opens only from the button that the tutorial points at";
        EXPECT_EQ(player.Do("text Panel_GarageTraining/Message/Line"),
            "Much better! When your pockets run dry, this button opens the bank. Have a look!");
        player.Do("click Panel_GarageTraining/Gems\n wait shown Panel_Bank\n wait hidden Panel_GarageTraining");
    }
};

TEST_F(TrainingJourney, ANewPlayerGetsFromTheBedToTheEndOfTheGarageTutorial)
{
    Player player = Launch();
    GetUp(player);
    FeedTheCat(player);
    // The first name has nothing but tags around a space, the second is an insult. The window must
    // stay open after both, or the later steps would have nothing to answer, so the test stops at
    // once if it does not.
    for (const char* refused : {"[b] [/b]", "big idiot"}) {
        EnterName(player, refused);
        ASSERT_TRUE(player.Sees("NameWindow")) << refused;
    }
    player.Do("click Gender1\n run 0.3");
    // The picture and the tree are taken while the card is still up, since the skin is known only
    // after the name is confirmed and the card is then gone.
    const PngImage whoAreYou = TakeShot(player);
    const std::string card = player.Do("tree Gender1 1");
    EnterName(player, "Ann");
    ExpectTheSkinOnTheCard(player, card, whoAreYou);
    EXPECT_EQ(player.Do("pref myName"), "Ann");
    EXPECT_EQ(player.Pref("Gender"), 1);

    LearnToFight(player);
    // W is held through the jump until the garage has loaded, so that the run carries the player
    // on, and is released only there.
    player.Do(R"(walk TriggerGate
        run 2
        walk TriggerStatue
        wait shown HintJump
        walk Log 1
        press W
        tap Space 0.2
        wait scene GaragePlayer
        release W
        wait shown Panel_GarageTraining/Play)");
    EXPECT_FALSE(player.Try("click Settings")) << "the shade covers everything else";
    // The limit is raised before the wait for Next, because the whole bot battle has to be played
    // out before that button appears.
    player.Do(R"(click Play
        wait shown Panel_GarageTraining/BotDeathmatch
        click BotDeathmatch
        wait pref TrainingState 3
        limit 150
        wait shown Next
        click Next
        wait shown Exit
        click Exit
        wait shown Panel_Exit_Battle
        click Panel_Exit_Battle/Quit)");
    UpgradeAndVisitTheBank(player);
}

TEST_F(TrainingJourney, QuittingResumesInTheHouseOrAtTheFirstBattle)
{
    Player first = Launch();
    GetUp(first);
    first.Quit();

    // Getting up again proves that leaving the house halfway starts it from the bed, as GetUp
    // fails without the Wake button.
    Player second = Launch();
    GetUp(second);
    FeedTheCat(second);
    second.Do("click Confirm");
    LearnToFight(second);
    second.Quit();
    // The second player quit after the fighting lessons but before walking to the gate, and the
    // next launch must still open in the garage at the first battle.
    Launch().Do("wait scene GaragePlayer\n wait shown Panel_GarageTraining/Play");
}

TEST_F(TrainingJourney, SkippingLeadsToTheShopStep)
{
    Player player = Launch();
    GetUp(player);
    FeedTheCat(player);
    player.Do("click Confirm\n wait shown Skip\n tap Escape\n wait shown SkipWindow");
    EXPECT_THAT(player.Do("cursor"), testing::HasSubstr("free"));
    // After Stay the walk to the sergeant shows that the controls are back in the player's hands;
    // only the second Escape leads to leaving.
    player.Do("click Stay\n walk TriggerSergeant\n tap Escape\n wait shown SkipWindow\n click SkipWindow/Leave");
    player.Do("wait scene GaragePlayer");
    EXPECT_EQ(player.Pref("Coins"), 100) << "what a new account starts with";
    EXPECT_THAT(player.Do("pref Chests"), testing::HasSubstr(R"("myKeys":0)"));
    UpgradeAndVisitTheBank(player);
}

/// An account that has finished the garage tutorial but not the craft one.
class CraftTutorialJourney : public Journey {
protected:
    // The defaults are set before a test launches its player, so that the account made for it
    // starts at level 4 with the garage tutorial behind it.
    CraftTutorialJourney()
    {
        server.Command("set default Level 4");
        server.Command("new-accounts known");
        server.Command("set default TrainingState 4");
    }

    static void OpenBuilding(Player& player)
    {
        player.Do("click Play\n wait shown Panel_Quick_Battle\n run 0.5\n click Building\n wait shown Building/Cards");
    }

    /// Follows the tutorial from the garage's building screen to the workshop's bank button.
    static void FollowTheTutorial(Player& player)
    {
        // Each Continue is answered by a click on the shade, and the half seconds let one step
        // settle before the next click. TrainingState stays at 4 throughout; it moves on only in
        // TakeThePrize.
        OpenBuilding(player);
        player.Do("wait shown Panel_GarageTraining\n run 0.5\n click Workshop\n wait shown Panel_Craft");
        player.Do("wait shown Panel_GarageTraining/Continue\n click Panel_GarageTraining/Shade\n run 0.5");
        player.Do("click Tab1\n wait shown Panel_GarageTraining/Continue\n click Panel_GarageTraining/Shade\n run 0.5");
    }

    static void TakeThePrize(Player& player)
    {
        player.Do("click More\n wait shown Panel_GetPrize\n run 0.6");
        EXPECT_EQ(player.Do("text Panel_GetPrize/Title"), "300 Modules");
        player.Do("wait shown Panel_GarageTraining/Continue\n click Panel_GarageTraining/Shade");
        player.Do(
            "wait hidden Panel_GarageTraining\n click Collect\n wait hidden Panel_GetPrize\n wait pref TrainingState 5");
    }
};

TEST_F(CraftTutorialJourney, AtTheBuildersLevelTheCraftTutorialPaysItsModulesOnce)
{
    Player ann = Launch();
    Recover(ann);
    ann.Do("wait pref TrainingState 4");
    FollowTheTutorial(ann);
    TakeThePrize(ann);
    // On top of the 100 that a new account starts with.
    const std::string craft = server.Await("get-record last NeoCraftInfoGet", R"("Modules":400)");
    EXPECT_NE(craft.find(R"("Modules":400)"), std::string::npos) << craft;
    ann.Quit();

    Player again = Launch();
    again.Do("wait scene GaragePlayer\n run 2");
    OpenBuilding(again);
    // Gives the tutorial time to appear wrongly before its absence is checked.
    again.Do("run 1");
    EXPECT_FALSE(again.Sees("Panel_GarageTraining"));
}

TEST_F(CraftTutorialJourney, WithoutANetworkTheGarageIsCoveredUntilItComesBackAndThenThePrizeIsPaid)
{
    Player ann = Launch();
    Recover(ann);
    FollowTheTutorial(ann);
    // Names under .invalid are reserved and never resolve, so the connection check must fail
    // whatever network the machine has.
    ann.Do("setting connectivityHost=nowhere.invalid\n limit 12\n wait shown NoInternetMenu\n run 0.5");
    EXPECT_FALSE(ann.Try("click More"));
    // The refused click must not have moved the tutorial on, or the prize could no longer be taken
    // once the network is back.
    EXPECT_EQ(ann.Pref("TrainingState"), 4);
    ann.Do("setting connectivityHost=localhost\n limit 12\n wait hidden NoInternetMenu\n run 0.5");
    TakeThePrize(ann);
}

} // namespace
